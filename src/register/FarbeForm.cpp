/*
 * Sets up the coat-colour window: windowLayout describes the farbe table in FarbnameIndex order
 * with number, name and breed-info fields, and insertRows is set. The constructor hides the
 * Rasseinfo editor, its label and its grid column before the table opens. usageCount counts the
 * animals that use the current colour.
 */
#include "FarbeForm.h"

#include "ReferenceRules.h"
#include "controls/DBGrid.h"
#include "controls/ProgramServices.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QLabel>

namespace {
// TagNumber, TagName and TagBreedInfo follow TagForm as 5436 to 5438.
enum Tag { TagForm = 5435, TagNumber, TagName, TagBreedInfo };
constexpr int HelpTopic = 111;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FarbeForm");
    l.caption = QStringLiteral("Farbe");
    l.formTag = TagForm;
    l.table = qv::tables::farbe;
    l.index = QStringLiteral("FarbnameIndex");
    l.fields = {{QStringLiteral("Farbnummer"), QStringLiteral("Farbnummer"), TagNumber, 110},
                {QStringLiteral("Farbname"), QStringLiteral("Farbname"), TagName, 280},
                {QStringLiteral("Rasseinfo"), QStringLiteral("Rasseinfo"), TagBreedInfo, 90}};
    l.insertRows = true;
    l.helpTopic = HelpTopic;
    return l;
}
} // namespace

TFarbeForm::TFarbeForm(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    // The breed information belongs to the cat edition's breed/colour codes.
    if (QWidget* edit = editorOf(QStringLiteral("Rasseinfo"))) {
        edit->hide();
        // The label is hidden only when the editor exists, and only if a label of that name is
        // found.
        if (auto* label = findChild<QLabel*>(QStringLiteral("LabelRasseinfo"))) label->hide();
    }
    // Column 2 is the third field of the layout, Rasseinfo.
    if (grid()) grid()->setColumnHidden(2, true);
    // The table opens only after the hiding, and the window is translated last.
    openTable();
    services.translate(this);
}

// The colour is looked up by the text that colourEntryText builds from the row's Farbname and
// Rasseinfo, not by its number.
int TFarbeForm::usageCount() {
    const QString entry =
        qv::reference::colourEntryText(table().fieldByName(QStringLiteral("Farbname")).asString(),
                                       table().fieldByName(QStringLiteral("Rasseinfo")).asString());
    return qv::reference::animalsWithColour(services().database(), entry);
}
