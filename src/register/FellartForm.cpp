/*
 * Sets up the coat-type window: one Bezeichnung field on the fellart table, with no index named,
 * in a 480 by 320 window. usageCount counts the animals that refer to the current row's
 * LaufendeNummer.
 */
#include "FellartForm.h"

#include "ReferenceRules.h"
#include "controls/ProgramServices.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

namespace {
// TagName is 5446, one after TagForm.
enum Tag { TagForm = 5445, TagName };
constexpr int HelpTopic = 113;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FellartForm");
    l.caption = QStringLiteral("Fellart");
    l.formTag = TagForm;
    l.table = qv::tables::fellart;
    l.fields = {{QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), TagName, 220}};
    l.helpTopic = HelpTopic;
    // The size is given here, which the colour window leaves out.
    l.size = QSize(480, 320);
    return l;
}
} // namespace

TFellartForm::TFellartForm(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    openTable();
    services.translate(this);
}

// Coat types are matched by the row's running number, not by their name.
int TFellartForm::usageCount() {
    return qv::reference::animalsWithCoatType(
        services().database(), table().fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt());
}
