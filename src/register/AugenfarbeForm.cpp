/*
 * Sets up the generic reference window for the eye-colour table. windowLayout names the table, its
 * index, two 220-wide fields and the help topic. The constructor opens the table and translates
 * the window, and usageCount reports how many animals use the current record's colour.
 */
#include "AugenfarbeForm.h"

#include "ReferenceRules.h"
#include "controls/ProgramServices.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

namespace {
enum Tag { TagForm = 5440, TagEyeColour, TagEnglishName };
constexpr int HelpTopic = 112;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("AugenfarbeForm");
    l.caption = QStringLiteral("Augenfarbe");
    l.formTag = TagForm;
    l.table = qv::tables::augen;
    l.index = QStringLiteral("Augenfarbeidx");
    l.fields = {
        {QStringLiteral("Augenfarbe"), QStringLiteral("Augenfarbe"), TagEyeColour, 220},
        {QStringLiteral("AugenfarbeEng"), QStringLiteral("Augenfarbe englisch"), TagEnglishName, 220}};
    l.helpTopic = HelpTopic;
    return l;
}
} // namespace

TAugenfarbeForm::TAugenfarbeForm(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    openTable();
    services.translate(this);
}

int TAugenfarbeForm::usageCount() {
    // The count is looked up by the record's eye-colour text, not by a record number.
    return qv::reference::animalsWithEyeColour(services().database(),
                                               table().fieldByName(QStringLiteral("Augenfarbe")).asString());
}
