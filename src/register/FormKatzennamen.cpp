/*
 * Sets up the name-ideas window on the katzname table in NameIdx order, with Name and Info
 * columns, fieldsPage switched off and Laufendenummer as its numbered key. When its table closes,
 * it also brings back the animal list and may refit the windows.
 */
#include "FormKatzennamen.h"

#include "controls/ProgramServices.h"
#include "settings/SystemInfo.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

namespace {
enum Tag { TagForm = 5470, TagName, TagNote };
constexpr int HelpTopic = 116;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FormKatzennamen");
    l.caption = QStringLiteral("Katzennamen");
    l.formTag = TagForm;
    l.table = qv::tables::katzname;
    l.index = QStringLiteral("NameIdx");
    l.fields = {{QStringLiteral("Name"), QStringLiteral("Name"), TagName, 300},
                {QStringLiteral("Info"), QStringLiteral("Info"), TagNote, 300}};
    // fieldsPage is turned off here; Farbe, Fellart and Merkmale leave it at its default.
    l.fieldsPage = false;
    l.numberedKey = QStringLiteral("Laufendenummer");
    l.helpTopic = HelpTopic;
    l.size = QSize(700, 460);
    return l;
}
} // namespace

TFormKatzennamen::TFormKatzennamen(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    openTable();
    services.translate(this);
}

// The base class handles the close first; then the animal list is shown with the Anzeigen setting.
void TFormKatzennamen::tableClosed() {
    qv::ReferenceWindow::tableClosed();
    services().showAnimalList(services().settings().Anzeigen);
    // Windows are refitted only when Fenstergroesse is off.
    if (!services().settings().Fenstergroesse) services().fitWindows();
}
