#pragma once
// Translation of windows, menus and reports through the language table. Every element that takes
// part carries its number as the dynamic property "tag" (int); 0 or no property means the element
// keeps its designed German text. Texts come from row base + tag; list controls take their item
// texts from the rows that follow (base + tag + 1, + 2, ...), one per item the control already has.
//
// How the kinds of elements are translated:
//   QAction (menu item)          caption when the row exists; status tip from the row's hint
//   QMenu                        title; status tip of its menu action
//   QLabel, QAbstractButton      text and tool tip
//   QGroupBox                    title and tool tip; a box of radio buttons (or a class named like a
//                                radio group) also takes the buttons' texts as items, except the
//                                group named "DBStatus"
//   page of a QTabWidget         tab text and tab tool tip
//   QTabWidget, QTabBar          tool tip and the page (tab) names as items
//   QLineEdit, text edits, item views, spin boxes, lookup combo boxes   tool tip only
//   combo box                    tool tip; items only for "ComboBoxInbreedingWindow", and for data combo
//                                boxes (class named like "DBComboBox"), except "DBComboBoxFarbe" and
//                                "DBComboBoxAugenfarbe", which are not translated at all
//   navigator bar                an object with the property "navigatorHints" (QStringList): one row
//                                per hint; its property "showHints", when present, is switched on
//   field of a table             an object with the property "displayLabel": text without its first "&"
//   window                       caption from the row's hint
//   any other widget             tool tip, and its "text" or "title" property when it has one
// A missing row leaves the element unchanged.

#include "reports/ReportDefinition.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QObject;
class QWidget;

namespace qv {

// The dynamic property carrying an element's number.
inline constexpr const char* TagProperty = "tag";
int tagOf(const QObject* object);
void setTag(QObject* object, int tag);
// Gives an element its number and, when one is given, its object name; returns it, so that a window
// builds an element in one expression.
template <typename T> T* tagged(T* element, int tag, const char* name = nullptr) {
    setTag(element, tag);
    if (name) element->setObjectName(QLatin1String(name));
    return element;
}

// Translates one element with the given language base.
void KomponenteUebersetzen(QObject* component, int base);
// Translates a window: its caption (row hint) when it has a tag, then every element on it with a tag,
// including its menus and actions.
void FormularUebersetzen(QWidget* form, int base);
// The window of that object name (without regard to case) among the top-level windows; false when none.
bool FormularUebersetzen(const QString& name, int base);
// Every top-level window of the application.
void FormulareUebersetzen(int base);

// Report translation for ReportDefinition::translate: FeldName of row base + tag, or a null text when
// the row is missing (the report drops the first "&" itself).
ReportTranslateFn reportTranslator(int base);
void translateReport(ReportDefinition& report, int base);

// A number an element needs that the language table lacks in one of the three languages.
struct MissingTag {
    QString element; // object path "Form/Control" or report item name
    int tag = 0;     // the element's tag
    int number = 0;  // the missing row (base included)
};
// An element of a window with its tag, as the translator walks the window: its object path
// ("Form/Control") and the item texts it has now (the rows base + tag + 1, ... translate them).
struct TaggedElement {
    QObject* object = nullptr;
    QString path;
    int tag = 0;
    QStringList items;
};
// Every element of a window the translator translates, the window itself first when it has a tag.
QVector<TaggedElement> taggedElements(QWidget* window);

// Every row the tagged elements of a window (or report) need, missing in German, English or Dutch.
QVector<MissingTag> missingTags(QWidget* window);
QVector<MissingTag> missingTags(ReportDefinition& report);

// "de", "en" or "nl" for a language base.
QString languageCodeFor(int base);
// Installs Qt's own translations of its standard texts (dialog buttons such as "Ja", "Nein",
// "Abbrechen") for "de", "en" or "nl", replacing the ones installed before. False when the
// translation file cannot be loaded (the buttons then stay English).
bool installQtTranslations(const QString& lang);
// Installs them for the language of a base unless they are already installed.
void ensureQtTranslations(int base);
// Where the machine's locale is C/POSIX, dates and numbers follow the interface language (German and
// Dutch day.month.year); a real locale of the machine stays.
void applyInterfaceLocale(int base);

} // namespace qv
