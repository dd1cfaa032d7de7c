/*
 * Sets up the medicine stock window entirely from a description handed to ReferenceWindow, giving
 * its table, its fields, its default index and its sort choices.
 */
#include "FormApotheke.h"

#include "controls/ProgramServices.h"
#include "storage/TableNames.h"

namespace {
// The tags run on from TagForm and go to the window, to each field and to the sort control.
enum Tag { TagForm = 5800, TagMedicine, TagExpiry, TagGroup, TagDisease, TagNotes, TagSort };
constexpr int HelpTopic = 140;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FormApotheke");
    l.caption = QStringLiteral("Apotheke");
    l.formTag = TagForm;
    l.table = qv::tables::apotheke;
    l.index = QStringLiteral("BereichKrankheitIdx");
    // Each field entry gives the column name, its caption, its tag and a number; the Bereich
    // column is captioned Gruppe.
    l.fields = {{QStringLiteral("Medikament"), QStringLiteral("Medikament"), TagMedicine, 200},
                {QStringLiteral("Verfallsdatum"), QStringLiteral("Verfallsdatum"), TagExpiry, 100},
                {QStringLiteral("Bereich"), QStringLiteral("Gruppe"), TagGroup, 160},
                {QStringLiteral("Krankheit"), QStringLiteral("Krankheit"), TagDisease, 200},
                {QStringLiteral("Info"), QStringLiteral("Info"), TagNotes, 0}};
    l.insertRows = true;
    l.helpTopic = HelpTopic;
    l.size = QSize(720, 480);
    // The Gruppe choice uses the same index as l.index, so the default order and the first sort
    // choice agree.
    l.sortChoices = {{QStringLiteral("Gruppe"), QStringLiteral("group"), QStringLiteral("Gruppe"),
                      QStringLiteral("BereichKrankheitIdx")},
                     {QStringLiteral("Medikament"), QStringLiteral("medicine"), QStringLiteral("Medikament"),
                      QStringLiteral("Medikament")},
                     {QStringLiteral("Verfallsdatum"), QStringLiteral("best-before date"),
                      QStringLiteral("Verfallsdatum"), QStringLiteral("VerfallsdatumIdx")}};
    l.sortTag = TagSort;
    return l;
}
} // namespace

TFormApotheke::TFormApotheke(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    // The base class is built from the layout first; the table is then opened, and only after that
    // are the texts translated.
    openTable();
    services.translate(this);
}
