/*
 * Describes the show calendar for ReferenceWindow and hides the address columns in its grid. After
 * the table is opened, it moves to the first show on or after a given day. When the table closes,
 * the animal list is shown again according to the settings, and windows are fitted if
 * Fenstergroesse is set.
 */
#include "FormAusstellungstermine.h"

#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using qv::MessageService;

namespace {
// The tags are consecutive from TagForm: one for the window, one for each field and one for the
// sort control.
enum Tag {
    TagForm = 5775,
    TagFrom,
    TagTo,
    TagClub,
    TagStreet,
    TagPostcode,
    TagCity,
    TagCountry,
    TagInfo,
    TagSort
};
constexpr int HelpTopic = 50;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FormAusstellungstermine");
    l.caption = QStringLiteral("Ausstellungstermine");
    l.formTag = TagForm;
    l.table = qv::tables::ausstelt;
    l.index = QStringLiteral("DatumIdx");
    l.fields = {{QStringLiteral("Datum"), QStringLiteral("von"), TagFrom, 90},
                {QStringLiteral("Datum2"), QStringLiteral("bis"), TagTo, 90},
                {QStringLiteral("Verein"), QStringLiteral("Verein"), TagClub, 220},
                {QStringLiteral("Strasse"), QStringLiteral("Straße"), TagStreet, 0},
                {QStringLiteral("Plz"), QStringLiteral("PLZ"), TagPostcode, 0},
                {QStringLiteral("Ort"), QStringLiteral("Ort"), TagCity, 160},
                {QStringLiteral("Land"), QStringLiteral("Land"), TagCountry, 100},
                {QStringLiteral("Info"), QStringLiteral("Info"), TagInfo, 0}};
    l.helpTopic = HelpTopic;
    l.size = QSize(720, 520);
    // Rows are keyed by LaufendeNummer, which positionOnNextShow also uses to find the show it
    // selects.
    l.numberedKey = QStringLiteral("LaufendeNummer");
    // 0 date, 1 club, 2 place.
    l.sortChoices = {{QStringLiteral("Datum"), QStringLiteral("Date"), QStringLiteral("Datum"),
                      QStringLiteral("DatumIdx")},
                     {QStringLiteral("Verein"), QStringLiteral("Association"), QStringLiteral("Verein"),
                      QStringLiteral("VereinDatum")},
                     {QStringLiteral("Ort"), QStringLiteral("Location"), QStringLiteral("Ort"),
                      QStringLiteral("OrtDatum")}};
    l.sortTag = TagSort;
    return l;
}
} // namespace

TFormAusstellungstermine::TFormAusstellungstermine(qv::ProgramServices& services, const QDate& today,
                                                   QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    // The table page shows date, last day, club, place and country.
    if (grid())
        for (const char* hidden : {"Strasse", "Plz", "Info"})
            for (int c = 0; c < grid()->columns().size(); ++c)
                if (grid()->columnField(c) == QLatin1String(hidden)) grid()->setColumnHidden(c, true);
    // Positioning needs an open table, so it runs after openTable.
    openTable();
    positionOnNextShow(today);
    services.translate(this);
}

void TFormAusstellungstermine::positionOnNextShow(const QDate& day) {
    // A closed or empty table is left where it is, and no query is run.
    if (!table().isOpen() || table().isEmpty()) return;
    try {
        // The query picks the earliest show on or after the given day; if two shows share that
        // date, the one whose Ort sorts first is chosen.
        qv::Query q(
            services().database(),
            QStringLiteral("SELECT LaufendeNummer FROM %1 WHERE Datum >= :d ORDER BY Datum, Ort LIMIT 1")
                .arg(qv::tables::ausstelt));
        q.bindValue(QStringLiteral("d"), day);
        q.open();
        // With no show on or after the day, the cursor goes to the last row in the table's current
        // order.
        if (!q.isEmpty())
            table().locate(QStringLiteral("LaufendeNummer"), QVariantList{q.value(0)});
        else
            table().last();
    } catch (const std::exception& e) {
        // Errors are reported here with the table's file name and not passed on, so the
        // constructor still finishes and the window opens.
        reportError(e, qv::catalogue::fileNameOf(qv::tables::ausstelt));
    }
}

void TFormAusstellungstermine::tableClosed() {
    // The base handling runs first. Then the animal list is shown with the Anzeigen setting, and
    // windows are fitted only when Fenstergroesse is set.
    qv::ReferenceWindow::tableClosed();
    services().showAnimalList(services().settings().Anzeigen);
    if (services().settings().Fenstergroesse) services().fitWindows();
}
