/*
 * Translates tagged Qt objects from the in-memory language table. Each object's integer tag plus a
 * language base selects a LanguageRow: its fieldName becomes caption or item text, and its
 * fieldHelp the hint. classify sorts an object into a Kind by name, property and Qt type.
 * translate then writes caption, hint and items, taking items from the rows right after the
 * element's own row. collect visits once each of a window's children, the actions of its widgets
 * and those actions' menus. The same walk feeds the completeness checks taggedElements and
 * missingTags. The file also sets a default locale and date format and installs Qt's own
 * translations for the chosen language.
 */
#include "Translator.h"

#include "LanguageService.h"
#include "storage/Field.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTranslator>

namespace qv {

namespace {

// How an element takes its texts; each value names the parts of the row it uses.
enum class Kind {
    Skip,       // never translated
    Action,     // menu item
    Menu,       // menu (its title is the menu item's caption)
    Navigator,  // navigator bar hints
    Field,      // display label of a table field
    Window,     // caption from the hint
    TabWidget,  // hint + page names
    TabBar,     // hint + tab names
    TabPage,    // caption and hint in the owning tab widget
    RadioGroup, // caption + hint + items
    Caption,    // text or title + hint
    HintOnly,   // hint
    ComboBox,   // hint, items only for some boxes
};

// Object names compare without regard to case.
bool nameIs(const QObject* o, const char* name) {
    return o->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Walks the whole superclass chain, so a subclass of a matching class also matches. The part is a
// case-insensitive substring of the class name.
bool classNameContains(const QObject* o, const char* part) {
    for (const QMetaObject* m = o->metaObject(); m; m = m->superClass())
        if (QLatin1String(m->className()).contains(QLatin1String(part), Qt::CaseInsensitive)) return true;
    return false;
}

// Declared properties and dynamic properties set with setProperty count alike.
bool hasProperty(const QObject* o, const char* name) {
    return o->metaObject()->indexOfProperty(name) >= 0 || o->dynamicPropertyNames().contains(name);
}

// A QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that stack and
// the stack's parent is the tab widget. indexOf confirms the widget really is one of its pages.
QTabWidget* owningTabWidget(const QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (!stack) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

// Only direct children count, so the radio buttons of a nested group belong to that group.
QList<QRadioButton*> radioButtonsOf(QWidget* box) {
    return box->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

bool isRadioGroup(QObject* o) {
    if (classNameContains(o, "RadioGroup")) return true;
    auto* box = qobject_cast<QGroupBox*>(o);
    return box && !radioButtonsOf(box).isEmpty();
}

// Tests run in order and the first match wins. The two named colour boxes are never translated.
// Actions, menus and property-marked elements come before any widget test. A top-level window wins
// over its own widget type. A combo box whose class chain mentions Lookup gets only its hint. A
// non-widget object without a matching property falls back to Caption.
Kind classify(QObject* o) {
    if (nameIs(o, "DBComboBoxFarbe") || nameIs(o, "DBComboBoxAugenfarbe")) return Kind::Skip;
    if (qobject_cast<QAction*>(o)) return Kind::Action;
    if (qobject_cast<QMenu*>(o)) return Kind::Menu;
    if (hasProperty(o, "navigatorHints")) return Kind::Navigator;
    if (hasProperty(o, "displayLabel")) return Kind::Field;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return Kind::Caption;
    if (w->isWindow()) return Kind::Window;
    if (qobject_cast<QTabWidget*>(w)) return Kind::TabWidget;
    if (qobject_cast<QTabBar*>(w)) return Kind::TabBar;
    if (owningTabWidget(w)) return Kind::TabPage;
    if (isRadioGroup(w)) return Kind::RadioGroup;
    if (qobject_cast<QComboBox*>(w)) return classNameContains(w, "Lookup") ? Kind::HintOnly : Kind::ComboBox;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        return Kind::HintOnly;
    return Kind::Caption;
}

// Only combo boxes named ComboBoxInzuchtFenster, or whose class chain contains DBComboBox, have
// their items translated; others keep theirs.
bool comboTakesItems(QObject* o) {
    return nameIs(o, "ComboBoxInzuchtFenster") || classNameContains(o, "DBComboBox");
}

// The item texts a list element has now, in order; empty for elements without items.
QStringList itemsOf(QObject* o, Kind kind) {
    QStringList items;
    switch (kind) {
    case Kind::Navigator:
        return o->property("navigatorHints").toStringList();
    case Kind::TabWidget: {
        auto* t = static_cast<QTabWidget*>(o);
        for (int i = 0; i < t->count(); ++i)
            items << t->tabText(i);
        break;
    }
    case Kind::TabBar: {
        auto* t = static_cast<QTabBar*>(o);
        for (int i = 0; i < t->count(); ++i)
            items << t->tabText(i);
        break;
    }
    case Kind::RadioGroup:
        // DBStatus keeps its items: returning none makes translateItems leave it alone.
        if (nameIs(o, "DBStatus")) break;
        // A radio group with an items property uses that list; otherwise the texts of its direct
        // radio buttons.
        if (hasProperty(o, "items")) return o->property("items").toStringList();
        if (auto* w = qobject_cast<QWidget*>(o))
            for (QRadioButton* b : radioButtonsOf(w))
                items << b->text();
        break;
    case Kind::ComboBox:
        if (!comboTakesItems(o)) break;
        for (int i = 0; i < static_cast<QComboBox*>(o)->count(); ++i)
            items << static_cast<QComboBox*>(o)->itemText(i);
        break;
    default:
        break;
    }
    return items;
}

void setItems(QObject* o, Kind kind, const QStringList& items) {
    switch (kind) {
    case Kind::Navigator:
        o->setProperty("navigatorHints", items);
        // Hints just translated are also switched on where the element has a showHints property.
        if (hasProperty(o, "showHints")) o->setProperty("showHints", true);
        break;
    case Kind::TabWidget:
        // itemsOf gave one item per tab, so the counts match.
        for (int i = 0; i < items.size(); ++i)
            static_cast<QTabWidget*>(o)->setTabText(i, items[i]);
        break;
    case Kind::TabBar:
        for (int i = 0; i < items.size(); ++i)
            static_cast<QTabBar*>(o)->setTabText(i, items[i]);
        break;
    case Kind::RadioGroup:
        if (hasProperty(o, "items")) {
            o->setProperty("items", items);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            const QList<QRadioButton*> buttons = radioButtonsOf(w);
            // Stops at the shorter of items and buttons.
            for (int i = 0; i < items.size() && i < buttons.size(); ++i)
                buttons[i]->setText(items[i]);
        }
        break;
    case Kind::ComboBox:
        for (int i = 0; i < items.size(); ++i)
            static_cast<QComboBox*>(o)->setItemText(i, items[i]);
        break;
    default:
        break;
    }
}

// Items from the rows after the element's own row; an item whose row is missing keeps its text.
void translateItems(QObject* o, Kind kind, int row) {
    QStringList items = itemsOf(o, kind);
    if (items.isEmpty()) return;
    const LanguageService& service = LanguageService::instance();
    bool changed = false;
    for (int i = 0; i < items.size(); ++i) {
        // Item i takes row + 1 + i. Example: tag 300 under base 10000 reads its own row 10300 and
        // its items from 10301, 10302 and onward.
        if (const LanguageRow* z = service.row(row + 1 + i)) {
            items[i] = z->fieldName;
            changed = true;
        }
    }
    // Nothing is written when no item row exists, so an untranslated list is not reset.
    if (changed) setItems(o, kind, items);
}

// Caption of an element without a class of its own: its "text" or "title" property.
void setCaption(QObject* o, const QString& text) {
    // Known widget types come first. Otherwise the first writable property among text, title and
    // caption is used, and an object with none keeps its caption.
    if (auto* l = qobject_cast<QLabel*>(o)) return l->setText(text);
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->setText(text);
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->setTitle(text);
    for (const char* name : {"text", "title", "caption"}) {
        const int i = o->metaObject()->indexOfProperty(name);
        if (i >= 0 && o->metaObject()->property(i).isWritable()) {
            o->setProperty(name, text);
            return;
        }
    }
}

void setHint(QObject* o, const QString& hint) {
    // Hints go to the tool tip; non-widget objects get none.
    if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(hint);
}

void translate(QObject* o, int base) {
    // Untagged objects (tag 0) are left alone.
    const int tag = tagOf(o);
    if (tag == 0) return;
    const Kind kind = classify(o);
    if (kind == Kind::Skip) return;
    const int row = base + tag;
    // z may be null, and each case decides what a missing row leaves untouched.
    const LanguageRow* z = LanguageService::instance().row(row);

    switch (kind) {
    case Kind::Action: {
        // A missing row keeps the hint: taking the hint of whatever row was found last would show
        // an unrelated text in the status line.
        if (!z) return;
        auto* a = static_cast<QAction*>(o);
        // A separator's row holds "-": given as its text, the menu would draw it as a heading.
        if (a->isSeparator()) return;
        a->setText(z->fieldName);
        a->setStatusTip(z->fieldHelp);
        return;
    }
    case Kind::Menu: {
        if (!z) return;
        auto* m = static_cast<QMenu*>(o);
        m->setTitle(z->fieldName);
        m->menuAction()->setStatusTip(z->fieldHelp);
        return;
    }
    case Kind::Navigator:
        translateItems(o, kind, row);
        return;
    case Kind::Field:
        // The label drops the accelerator mark, so "&Name" becomes "Name".
        if (z) o->setProperty("displayLabel", OhneKuerzelzeichen(z->fieldName));
        return;
    case Kind::Window:
        // Windows take their caption from the hint column, not from fieldName.
        if (z) static_cast<QWidget*>(o)->setWindowTitle(z->fieldHelp);
        return;
    case Kind::TabPage: {
        if (!z) return;
        auto* page = static_cast<QWidget*>(o);
        QTabWidget* tabs = owningTabWidget(page);
        // Caption and hint go onto the owning tab, not onto the page widget.
        const int index = tabs->indexOf(page);
        tabs->setTabText(index, z->fieldName);
        tabs->setTabToolTip(index, z->fieldHelp);
        return;
    }
    case Kind::TabWidget:
    case Kind::TabBar:
    case Kind::ComboBox:
        // Without the element's own row, its items are not translated either.
        if (!z) return;
        setHint(o, z->fieldHelp);
        translateItems(o, kind, row);
        return;
    case Kind::RadioGroup:
        if (!z) return;
        setCaption(o, z->fieldName);
        setHint(o, z->fieldHelp);
        translateItems(o, kind, row);
        return;
    case Kind::HintOnly:
        if (z) setHint(o, z->fieldHelp);
        return;
    case Kind::Caption:
        if (!z) return;
        setCaption(o, z->fieldName);
        setHint(o, z->fieldHelp);
        return;
    case Kind::Skip:
        return;
    }
}

// Everything that belongs to a window: its children, the actions added to its widgets (which may
// live elsewhere) and the menus of those actions.
void collect(QObject* o, QList<QObject*>& out, QSet<QObject*>& seen) {
    // The seen set stops a shared action, or a menu that is also a child, from being visited
    // twice. Each element is listed before its descendants, so the form comes first.
    if (seen.contains(o)) return;
    seen.insert(o);
    out << o;
    for (QObject* child : o->children())
        collect(child, out, seen);
    if (auto* w = qobject_cast<QWidget*>(o))
        for (QAction* a : w->actions())
            collect(a, out, seen);
    if (auto* a = qobject_cast<QAction*>(o))
        if (QMenu* m = a->menu()) collect(m, out, seen);
}

QList<QObject*> elementsOf(QWidget* form) {
    QList<QObject*> out;
    QSet<QObject*> seen;
    collect(form, out, seen);
    return out;
}

QString pathOf(QObject* o, QWidget* form) {
    QStringList parts;
    // Walks up from the object to the form, naming each level by object name or, when unnamed, by
    // class name. Example: an unnamed label in group "box" of form "Haupt" gives
    // "Haupt/box/QLabel".
    for (QObject* p = o; p && p != form; p = p->parent())
        parts.prepend(p->objectName().isEmpty() ? QLatin1String(p->metaObject()->className())
                                                : p->objectName());
    parts.prepend(form->objectName().isEmpty() ? QLatin1String(form->metaObject()->className())
                                               : form->objectName());
    return parts.join(u'/');
}

// Completeness is checked in all three languages, whatever the current one is.
constexpr int kBases[] = {BaseGerman, BaseEnglish, BaseDutch};

// Checks the element's own row and one row per item in each base. Example: tag 50 with 2 items
// tests 50 to 52, 10050 to 10052 and 20050 to 20052, giving up to nine entries.
void addMissing(QVector<MissingTag>& out, const QString& element, int tag, int items) {
    const LanguageService& service = LanguageService::instance();
    for (int base : kBases)
        for (int n = tag; n <= tag + items; ++n)
            if (!service.row(base + n)) out.append(MissingTag{element, tag, base + n});
}

// The Qt translator currently installed, deleted here when replaced; null until the first install.
QTranslator*& installedTranslator() {
    static QTranslator* translator = nullptr;
    return translator;
}

// The language code of the last install request; ensureQtTranslations compares against it.
QString& installedLanguage() {
    static QString lang;
    return lang;
}

} // namespace

int tagOf(const QObject* object) {
    // The tag lives in a property. A null object, or a missing or non-numeric property, gives 0,
    // which means untagged.
    return object ? object->property(TagProperty).toInt() : 0;
}

void setTag(QObject* object, int tag) {
    object->setProperty(TagProperty, tag);
}

void KomponenteUebersetzen(QObject* component, int base) {
    if (component) translate(component, base);
}

void FormularUebersetzen(QWidget* form, int base) {
    // Does nothing until the language table is open, so a form keeps its designed texts.
    if (!form || !LanguageService::instance().isLanguageOpen()) return;
    for (QObject* o : elementsOf(form)) {
        // The form itself takes only its window title from the hint, whatever classify would make
        // of it.
        if (o == form) {
            const int tag = tagOf(form);
            if (tag == 0) continue;
            if (const LanguageRow* z = LanguageService::instance().row(base + tag))
                form->setWindowTitle(z->fieldHelp);
            continue;
        }
        translate(o, base);
    }
}

// Translates the first top-level widget whose object name matches without regard to case; false
// when none does.
bool FormularUebersetzen(const QString& name, int base) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            FormularUebersetzen(w, base);
            return true;
        }
    }
    return false;
}

void FormulareUebersetzen(int base) {
    // Menus and dialogs with a parent window are translated with that window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget() && !qobject_cast<QMenu*>(w)) FormularUebersetzen(w, base);
}

ReportTranslateFn reportTranslator(int base) {
    // The text argument is not used. A missing row gives a null string, while a row with a null
    // fieldName gives an empty but non-null string, so report.translate can tell the two apart.
    return [base](int tag, const QString&) -> QString {
        const LanguageRow* z = LanguageService::instance().row(base + tag);
        if (!z) return QString();
        return z->fieldName.isNull() ? QString(QLatin1String("")) : z->fieldName;
    };
}

void translateReport(ReportDefinition& report, int base) {
    // Without an open language table the report keeps its texts.
    if (!LanguageService::instance().isLanguageOpen()) return;
    report.translate(reportTranslator(base));
}

QVector<TaggedElement> taggedElements(QWidget* window) {
    QVector<TaggedElement> out;
    if (!window) return out;
    for (QObject* o : elementsOf(window)) {
        const int tag = tagOf(o);
        if (tag == 0) continue;
        // The window itself counts as a Window, as in FormularUebersetzen, and its item list is
        // empty.
        const Kind kind = o == window ? Kind::Window : classify(o);
        if (kind == Kind::Skip) continue;
        out.append(TaggedElement{o, pathOf(o, window), tag, itemsOf(o, kind)});
    }
    return out;
}

QVector<MissingTag> missingTags(QWidget* window) {
    QVector<MissingTag> out;
    for (const TaggedElement& e : taggedElements(window))
        addMissing(out, e.path, e.tag, int(e.items.size()));
    return out;
}

QVector<MissingTag> missingTags(ReportDefinition& report) {
    QVector<MissingTag> out;
    // A report title has no items, hence 0.
    if (report.titleTag != 0) addMissing(out, QStringLiteral("title"), report.titleTag, 0);
    report.forEachBand([&](ReportBand& band) {
        // Bands nest, so walk recurses into children. Only labels and page numbers are checked,
        // each named by its name or, without one, its text.
        std::function<void(ReportBand&)> walk = [&](ReportBand& b) {
            for (const ReportItem& item : b.items) {
                if (item.tag == 0) continue;
                if (item.kind != ReportItem::Kind::Label && item.kind != ReportItem::Kind::PageNumber)
                    continue;
                addMissing(out, item.name.isEmpty() ? item.text : item.name, item.tag, 0);
            }
            for (ReportBand& child : b.children)
                walk(child);
        };
        walk(band);
    });
    return out;
}

void applyInterfaceLocale(int base) {
    const QLocale system = QLocale::system();
    // Goes on only when the system locale is C; any other system locale is kept.
    if (system.language() != QLocale::C && system.name() != QLatin1String("C")) return;
    const QLocale wanted = base == BaseEnglish ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                           : base == BaseDutch ? QLocale(QLocale::Dutch, QLocale::Netherlands)
                                               : QLocale(QLocale::German, QLocale::Germany);
    // setDefault runs only when the current default differs.
    if (QLocale() != wanted) QLocale::setDefault(wanted);
    // German and Dutch users read day.month.year.
    Field::setDateFormat(base == BaseEnglish ? QString() : QStringLiteral("dd.MM.yyyy"));
}

QString languageCodeFor(int base) {
    // Any base other than English or Dutch gives "de".
    if (base == BaseEnglish) return QStringLiteral("en");
    if (base == BaseDutch) return QStringLiteral("nl");
    return QStringLiteral("de");
}

// The previous translator is removed and deleted before loading, so at most one installed by this
// code is active. If qtbase_ plus the code is not found in Qt's translations folder, none is
// installed and false is returned.
bool installQtTranslations(const QString& lang) {
    QTranslator*& current = installedTranslator();
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    installedLanguage() = lang;
    auto* translator = new QTranslator;
    if (!translator->load(QStringLiteral("qtbase_") + lang,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}

// Reinstalls only when the code changes, so showBox can call this before every box.
void ensureQtTranslations(int base) {
    const QString lang = languageCodeFor(base);
    if (installedLanguage() != lang) installQtTranslations(lang);
}

} // namespace qv
