// The animal list and the show result lists: what they print from a small register (the search's
// display fields, the rows of the three show tables with the TICA sum and the CFA points), the heading
// with the status sought and the translated traditional heading, the column header on every page, long
// values kept inside their columns, the page models against golden files, the animal list behind the
// search dialog, and the command line writing the lists as PDF files.

#include "CliCommands.h"
#include "GoldenFile.h"
#include "PrintoutChecks.h"
#include "ServicesFixture.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "printouts/AnimalLists.h"
#include "register/SuchenDlg.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include "TestDataFolder.h"
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using qv::test::checkTextsStayInside;
using qv::test::textsNamed;

namespace {

// A name far wider than the name column: animalList expects it cut with an ellipsis, and the show
// list heading expects it in a smaller font.
const QString kLongName = QStringLiteral(
    "Aurelia Filomena Henriette vom sehr langen Namen des Hauses am Waldrand hinter der Heide");

// Options shared by every list: the fixed date keeps the printed Datum at 13.12.2026, so page
// models can be compared with the golden files; drucklinks and druckoben are set to the same
// values each time for the same reason.
ListOptions options() {
    ListOptions o;
    o.drucklinks = 12.0;
    o.druckoben = 8.0;
    o.makerSite = QStringLiteral("www.example.org");
    o.date = QDate(2026, 12, 13);
    return o;
}

} // namespace

// Every slot works on one register, built once by initTestCase in a temporary folder; later slots
// read the ids that initTestCase keeps in m_bello and m_long.
class ListsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The database on the temporary data folder; all slots share it and the rows initTestCase
    // wrote.
    std::unique_ptr<Database> m_db;
    // Ids of Bello, the animal with shows in all three systems, and of the animal with long
    // values; both stay zero until initTestCase inserts them.
    qint64 m_bello = 0, m_long = 0;

    // Runs one statement with named bindings; the insert helpers return its result as the id of
    // the new row, which later inserts use as foreign keys.
    qint64 exec(const QString& sql, const QVariantMap& values = {}) {
        return test::execBound(*m_db, sql, values);
    }
    // Binds every placeholder of the catstamm INSERT from a default, so a caller only names the
    // fields it needs.
    qint64 animal(const QString& name, const QVariantMap& more = {}) {
        QVariantMap v{{QStringLiteral("n"), name},
                      {QStringLiteral("z"), QString()},
                      {QStringLiteral("g"), QString("1")},
                      {QStringLiteral("v"), 0},
                      {QStringLiteral("m"), 0},
                      {QStringLiteral("s"), 2},
                      {QStringLiteral("b"), 0},
                      {QStringLiteral("zu"), 0},
                      {QStringLiteral("r"), 0},
                      {QStringLiteral("d"), QVariant()},
                      {QStringLiteral("f"), QString()},
                      {QStringLiteral("zb"), QString()},
                      {QStringLiteral("bg"), QString()},
                      {QStringLiteral("chip"), QString()}};
        // QVariantMap::insert replaces an existing key, so {"s", 1} in more turns the default
        // status 2 into 1.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return exec(QStringLiteral("INSERT INTO catstamm (Name, Zwinger, Geschlecht, Vater, Mutter, Status, "
                                   "Besitzer, \"Züchter\", Rasse, GebDatum, FellFarbe, Zuchtbuchnummer1, "
                                   "Blutgruppe, ChipNr) VALUES (:n, :z, :g, :v, :m, :s, :b, :zu, :r, :d, :f, "
                                   ":zb, :bg, :chip)"),
                    v);
    }
    // Returns the new breed's id for an animal's r field.
    qint64 breed(const QString& name) {
        return exec(QStringLiteral("INSERT INTO rasse (RName) VALUES (:n)"), {{QStringLiteral("n"), name}});
    }
    // Returns the new address id, used below as breeder (zu) or owner (b).
    qint64 address(const QString& name, const QString& first) {
        return exec(QStringLiteral("INSERT INTO adr_dat (Name, Vorname) VALUES (:n, :v)"),
                    {{QStringLiteral("n"), name}, {QStringLiteral("v"), first}});
    }

private slots:
    // Builds the shared register before the other slots run: the golden layout settings, a fresh
    // data folder, the own name, two breeds, two addresses, 26 animals and Bello's shows in three
    // systems.
    void initTestCase() {
        const QString problem = test::prepareGoldenLayout();
        // A non-empty text from prepareGoldenLayout names what keeps the golden comparisons from
        // working, and stops the whole test class.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        // animalList expects this name, "Ebert, Jana", in Bello's owner column, although Bello is
        // inserted without a Besitzer.
        exec(QStringLiteral("UPDATE eigen SET Name = 'Ebert', Vorname = 'Jana'"));

        // The second breed's name is long enough to test the breed column of the long animal.
        const qint64 shepherd = breed(QStringLiteral("Schäferhund"));
        const qint64 longBreed = breed(QStringLiteral("Altdeutscher Hütehund Tiger"));
        // A hyphenated surname and first name; the list joins them as "Oberhausen-Lindenberg,
        // Maria-Theresia".
        const qint64 breeder =
            address(QStringLiteral("Oberhausen-Lindenberg"), QStringLiteral("Maria-Theresia"));
        const qint64 owner = address(QStringLiteral("Krause"), QString());
        // Arko is Bello's sire and also the long animal's sire, so his name fills the father
        // column of two rows.
        const qint64 sire = animal(QStringLiteral("Arko vom Eichenhain"),
                                   {{QStringLiteral("z"), QStringLiteral("vom Eichenhain")},
                                    {QStringLiteral("r"), shepherd},
                                    {QStringLiteral("d"), QStringLiteral("2018-04-01")},
                                    {QStringLiteral("f"), QStringLiteral("schwarz-braun")},
                                    {QStringLiteral("zb"), QStringLiteral("SZ 2201234")},
                                    {QStringLiteral("bg"), QStringLiteral("DEA 1.1 neg")}});
        // Bella is Bello's dam; with status 1 she is, with Bello, one of the two animals the
        // status search "Eig" finds.
        const qint64 dam = animal(QStringLiteral("Bella vom Eichenhain"),
                                  {{QStringLiteral("g"), QStringLiteral("2")},
                                   {QStringLiteral("z"), QStringLiteral("vom Eichenhain")},
                                   {QStringLiteral("r"), shepherd},
                                   {QStringLiteral("s"), 1}});
        // Bello has parents, breeder, birth date and chip but no owner; animalList reads his
        // columns at the position of his name.
        m_bello = animal(QStringLiteral("Bello vom Eichenhain"),
                         {{QStringLiteral("z"), QStringLiteral("vom Eichenhain")},
                          {QStringLiteral("v"), sire},
                          {QStringLiteral("m"), dam},
                          {QStringLiteral("s"), 1},
                          {QStringLiteral("zu"), breeder},
                          {QStringLiteral("r"), shepherd},
                          {QStringLiteral("d"), QStringLiteral("2022-05-17")},
                          {QStringLiteral("chip"), QStringLiteral("276098106543210")}});
        // Long values in every column.
        m_long =
            animal(kLongName, {{QStringLiteral("z"), QStringLiteral("vom Lindenberger Hochwald am Rhein")},
                               {QStringLiteral("g"), QStringLiteral("4")},
                               {QStringLiteral("v"), sire},
                               {QStringLiteral("m"), m_bello},
                               {QStringLiteral("s"), 3},
                               {QStringLiteral("b"), owner},
                               {QStringLiteral("zu"), breeder},
                               {QStringLiteral("r"), longBreed},
                               {QStringLiteral("d"), QStringLiteral("2023-01-02")},
                               {QStringLiteral("f"), QStringLiteral("schwarz mit braunen Abzeichen")},
                               {QStringLiteral("zb"), QStringLiteral("VDH/SZ 2301234567-A")},
                               {QStringLiteral("bg"), QStringLiteral("DEA 1.1 pos, DEA 7")},
                               {QStringLiteral("chip"), QStringLiteral("276098106543211 / 27609")}});
        // Enough animals for a second page.
        for (int i = 1; i <= 22; ++i)
            animal(QStringLiteral("Cita %1").arg(i, 2, 10, QLatin1Char('0')),
                   {{QStringLiteral("g"), QStringLiteral("2")}, {QStringLiteral("s"), 5}});

        // Shows of Bello in all three systems; the traditional rows out of date order.
        auto show = [&](const char* date, const QString& place, const QString& club, const QString& judge,
                        const QString& rating) {
            // Each call adds one traditional show of Bello; the date is given as an ISO text.
            exec(QStringLiteral(
                     "INSERT INTO kausstel (Katze, Datum, Ausstellungsort, Verein, Richter, Bewertung) "
                     "VALUES (:k, :d, :o, :v, :r, :b)"),
                 {{QStringLiteral("k"), m_bello},
                  {QStringLiteral("d"), QString::fromLatin1(date)},
                  {QStringLiteral("o"), place},
                  {QStringLiteral("v"), club},
                  {QStringLiteral("r"), judge},
                  {QStringLiteral("b"), rating}});
        };
        // The 2024 show is inserted before the 2023 show, so the list starts with 10.09.2023 only
        // if it sorts by date.
        show("2024-06-01", QStringLiteral("Dortmund"), QStringLiteral("VDH"), QStringLiteral("Meier"),
             QStringLiteral("V1, CAC"));
        // Place, club, judge and rating are all longer than their columns and have to wrap inside
        // them.
        show("2023-09-10", QStringLiteral("Wolfratshausen-Waldram Süd"),
             QStringLiteral("Schäferhundverein Isartal"), QStringLiteral("Hannelore Brunnmeier"),
             QStringLiteral("Vorzüglich 1, Anwartschaft, BOB, BIS 2"));
        // TICA row with BOC 5, BOD 10 and Finale NULL: the expected Summe is 5 + 10 = 15, and
        // Finale prints empty.
        exec(QStringLiteral(
                 "INSERT INTO cfatica (Katze, Datum, Vereinsname, Richter, ABorSP, CatEntryNr, BOC, "
                 "BOD, Finale) VALUES (:k, '2024-03-02', 'Cat Club of the Lower Rhine Valley', "
                 "'Mary Ann Jones', 'AB', '123456', 5, 10, NULL)"),
             {{QStringLiteral("k"), m_bello}});
        // CFA row: GrandPunkte 12.5 is expected as "12,50", with a decimal comma and two decimals,
        // and ShowPunkte NULL as an empty text.
        exec(QStringLiteral("INSERT INTO cfa (Katze, Datum, Vereinsname, Richter, ABorSP, CatEntryNr, "
                            "Ringergebnis, DivisionErgebnis, GrandPunkte, ShowPunkte, Anmerkung) VALUES (:k, "
                            "'2024-04-06', 'Rhein-Main Cat Fanciers', 'J. Smith', 'SP', '42', '2nd', "
                            "'Best of Division', 12.5, NULL, 'ring 4 of 6')"),
             {{QStringLiteral("k"), m_bello}});
    }

    // The whole register in name order with the search's display fields; two pages with the column
    // header on each; long values set smaller or cut, never into the next column.
    void animalList() {
        // An empty prefix returns the whole register: Arko, Bella, Bello, the long name and Cita
        // 01 to Cita 22 make 26.
        const QVector<AnimalHit> hits = animalsByName(*m_db, {});
        QCOMPARE(hits.size(), 26);
        const ReportDocument doc = animalListReport(hits, {}, options()).layout();
        QVERIFY(doc.pageCount() >= 2);
        // Every page has to repeat the column headers KName and KZuechter and carry its own "Seite
        // n".
        for (const ReportPage& page : doc.pages) {
            QVERIFY(page.find(QStringLiteral("KName")));
            QVERIFY(page.find(QStringLiteral("KZuechter")));
            QVERIFY(page.hasText(QStringLiteral("Seite %1").arg(page.number)));
        }
        const ReportPage& first = doc.pages.first();
        // Without a status the heading is "Katzendaten" followed by one space.
        QCOMPARE(first.find(QStringLiteral("Ueberschrift"))->text, QStringLiteral("Katzendaten "));
        QCOMPARE(first.find(QStringLiteral("Datum"))->text, QStringLiteral("13.12.2026"));
        // textsNamed collects the items named Name over all pages in order; "Aurelia…" sorts
        // between "Arko…" and "Bella…", so the long name is second.
        const QStringList names = textsNamed(doc, QStringLiteral("Name"));
        QCOMPARE(names.first(), QStringLiteral("Arko vom Eichenhain"));
        QVERIFY(names.at(1).endsWith(QChar(0x2026))); // the long name, cut
        QCOMPARE(names.last(), QStringLiteral("Cita 22"));
        // Bello: own animal (the user is the owner), parents, breeder with first name, sex, chip.
        const int bello = int(names.indexOf(QStringLiteral("Bello vom Eichenhain")));
        auto at = [&](const QString& name) { return textsNamed(doc, name).at(bello); };
        QCOMPARE(at(QStringLiteral("BesitzerAnzeige")), QStringLiteral("Ebert, Jana"));
        QCOMPARE(at(QStringLiteral("ZuechterAnzeige")),
                 QStringLiteral("Oberhausen-Lindenberg, Maria-Theresia"));
        QCOMPARE(at(QStringLiteral("VaterAnzeige")), QStringLiteral("Arko vom Eichenhain"));
        QCOMPARE(at(QStringLiteral("MutterAnzeige")), QStringLiteral("Bella vom Eichenhain"));
        QCOMPARE(at(QStringLiteral("Rasse1")), QStringLiteral("Schäferhund"));
        QCOMPARE(at(QStringLiteral("GebDatum")), QStringLiteral("17.05.2022"));
        // Bello's Geschlecht "1" is expected as "m".
        QCOMPARE(at(QStringLiteral("GeschlAnzeige")), QStringLiteral("m"));
        QCOMPARE(at(QStringLiteral("ChipNr")), QStringLiteral("276098106543210"));
        // Fails if any placed text runs past its box.
        checkTextsStayInside(doc);
        // Compares the whole page model with the golden file, so any change in layout shows up.
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("lists-animals"));

        // A name prefix; the heading names the status sought.
        const ReportDocument some =
            animalListReport(animalsByName(*m_db, QStringLiteral("b")), QStringLiteral("Eigene"), options())
                .layout();
        // The lower-case prefix "b" still matches Bella and Bello, and no other name in the
        // register starts with b.
        QCOMPARE(
            textsNamed(some, QStringLiteral("Name")),
            (QStringList{QStringLiteral("Bella vom Eichenhain"), QStringLiteral("Bello vom Eichenhain")}));
        // With a status, the heading adds three spaces, "mit Status:" and the status.
        QCOMPARE(some.pages.first().find(QStringLiteral("Ueberschrift"))->text,
                 QStringLiteral("Katzendaten   mit Status: Eigene"));
    }

    // Form 9 in the program: the search dialog, then the list of its whole result; the status of a
    // status criterion follows the heading; a cancelled search shows nothing.
    void animalListFromTheSearchDialog() {
        // The fixture's answer callback stands in for every modal exec, so dialogs neither block
        // nor need a user.
        test::ServicesFixture fx(*m_db);
        TSuchenDlg dialog(fx.services);
        // previewAnimalList calls this to run the search dialog and take its result.
        auto search = [&dialog] { return dialog.pickResult(); };
        QList<ReportDocument> shown;
        // Only "Eig" is typed as the status, yet the heading checked below expects the full
        // "Eigene".
        QString status = QStringLiteral("Eig");
        bool focusOnName = false;
        // Called for each modal dialog: the search dialog is filled and answered, and a preview
        // has its document recorded.
        fx.answer = [&](QDialog& d) -> int {
            if (auto* s = qobject_cast<TSuchenDlg*>(&d)) {
                // Taken before anything is typed, so it shows where the dialog put the focus when
                // it opened; checked at 244.
                focusOnName = s->focusWidget() == s->EName;
                s->EStatus->setEditText(status);
                QTest::mouseClick(s->Suchen, Qt::LeftButton);
                // An empty status plays a user who cancels: the dialog returns Rejected after the
                // search.
                return int(status.isEmpty() ? QDialog::Rejected : QDialog::Accepted); // Abbruch or OK
            }
            // Records each preview; with a cancelled search no preview may appear.
            if (auto* p = qobject_cast<ReportPreviewDialog*>(&d)) shown << p->document();
            return int(QDialog::Accepted);
        };
        QVERIFY(previewAnimalList(fx.services, nullptr, search));
        QVERIFY(focusOnName);
        QCOMPARE(shown.size(), 1);
        // Status "Eig" leaves just the two animals inserted with status 1, in name order.
        QCOMPARE(
            textsNamed(shown.first(), QStringLiteral("Name")),
            (QStringList{QStringLiteral("Bella vom Eichenhain"), QStringLiteral("Bello vom Eichenhain")}));
        QCOMPARE(shown.first().pages.first().find(QStringLiteral("Ueberschrift"))->text,
                 QStringLiteral("Katzendaten   mit Status: Eigene"));

        // From here the search dialog is rejected.
        status.clear();
        // A cancelled search makes previewAnimalList return false and open no preview, so shown
        // still has the single document from before.
        QVERIFY(!previewAnimalList(fx.services, nullptr, search));
        QCOMPARE(shown.size(), 1);
    }

    // The three show lists: rows in date order, the TICA sum, the CFA points with two decimals, the
    // traditional heading replaced, the animal's name after the heading, long texts wrapped in their
    // columns.
    void showResultLists_data() {
        // The form number picks the show system; firstRow holds the expected texts of the first
        // detail row, in the order of the fields chosen at 289.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("firstRow");
        // The 2023 show comes first although it was inserted second.
        QTest::newRow("traditional") << 7 << QStringLiteral("Ausstellungsergebnisse von:")
                                     << QStringList{QStringLiteral("10.09.2023"),
                                                    QStringLiteral("Wolfratshausen-Waldram Süd")};
        // Date, BOC 5, BOD 10, empty Finale, and the Summe 5 + 10 = 15.
        QTest::newRow("tica") << 8 << QStringLiteral("Ausstellungsergebnisse TICA-Ringrichten von :")
                              << QStringList{QStringLiteral("02.03.2024"), QStringLiteral("5"),
                                             QStringLiteral("10"), QString(), QStringLiteral("15")};
        // Date, GrandPunkte with two decimals, empty ShowPunkte and the remark.
        QTest::newRow("cfa") << 11 << QStringLiteral("Ausstellungsergebnisse CFA von :")
                             << QStringList{QStringLiteral("06.04.2024"), QStringLiteral("12,50"), QString(),
                                            QStringLiteral("ring 4 of 6")};
    }
    void showResultLists() {
        QFETCH(int, form);
        QFETCH(QString, heading);
        QFETCH(QStringList, firstRow);
        // Dereferenced without a check: each form in the data rows has to map to a show system.
        const ShowSystem system = *showSystemOfForm(form);
        // Reads Bello's rows of that system; QVERIFY stops the row before the empty optional could
        // be used.
        const std::optional<ShowResultList> list = readShowResults(*m_db, m_bello, system);
        QVERIFY(list);
        const ReportDocument doc = showResultsReport(*list, options()).layout();
        const ReportPage& page = doc.pages.first();
        QCOMPARE(page.find(QStringLiteral("Ueberschrift"))->text, heading);
        const PlacedItem* name = page.find(QStringLiteral("Katze"));
        QCOMPARE(name->text, QStringLiteral("Bello vom Eichenhain"));
        // The animal's name must start right of where the heading's text ends: the heading's left
        // edge plus the width of the heading in its own font.
        QVERIFY(name->rectMm.left() >
                page.find(QStringLiteral("Ueberschrift"))->rectMm.left() +
                    ReportMetrics::textWidthMm(page.find(QStringLiteral("Ueberschrift"))->font, heading));
        // Fields in the order of firstRow; form 7 checks only date and place, form 8 the TICA
        // points and their sum, and the other form the CFA fields.
        const QStringList fields =
            form == 7   ? QStringList{QStringLiteral("Datum"), QStringLiteral("Ausstellungsort")}
            : form == 8 ? QStringList{QStringLiteral("Datum"), QStringLiteral("BOC"), QStringLiteral("BOD"),
                                      QStringLiteral("Finale"), QStringLiteral("Summe")}
                        : QStringList{QStringLiteral("Datum"), QStringLiteral("GrandPunkte"),
                                      QStringLiteral("ShowPunkte"), QStringLiteral("Anmerkung")};
        QStringList row;
        for (const QString& f : fields) {
            // The first detail line of the field (the title's date is another item).
            const QVector<const PlacedItem*> all = page.findAll(f);
            const PlacedItem* detail = nullptr;
            for (const PlacedItem* it : all)
                if (it->band == BandKind::Detail) {
                    detail = it;
                    break;
                }
            row << (detail ? detail->text : QStringLiteral("<none>"));
        }
        QCOMPARE(row, firstRow);
        checkTextsStayInside(doc);
        // One golden file per data tag, for example lists-shows-tica.
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("lists-shows-%1").arg(QTest::currentDataTag()));
    }

    // A long result list repeats its column header on every page; the heading in English.
    void showResultsOverPagesAndInEnglish() {
        // The rows are built in memory, so this list needs no database rows.
        ShowResultList list;
        list.animalName = kLongName;
        // 45 rows a week apart from 1 January 2020, more than fit on one page.
        for (int i = 0; i < 45; ++i)
            list.rows << QVariantMap{{QStringLiteral("Datum"), QDate(2020, 1, 1).addDays(i * 7)},
                                     {QStringLiteral("Ausstellungsort"), QStringLiteral("Ort %1").arg(i)},
                                     {QStringLiteral("Bewertung"), QStringLiteral("V%1").arg(i)}};
        // Loads the language texts into the database and opens them, so that the report with
        // languageBase set is expected to print English.
        LanguageData::load(*m_db);
        LanguageService::instance().openLanguage(*m_db);
        ListOptions o = options();
        o.languageBase = 10000;
        const ReportDocument doc = showResultsReport(list, o).layout();
        // Closed right after the layout, because the other slots expect the German texts.
        LanguageService::instance().closeLanguage();
        QVERIFY(doc.pageCount() >= 2);
        for (const ReportPage& page : doc.pages) {
            // The English column header "Date" and "Page n" must be on every page.
            QCOMPARE(page.find(QStringLiteral("KDatum"))->text, QStringLiteral("Date"));
            QVERIFY(page.hasText(QStringLiteral("Page %1").arg(page.number)));
        }
        // Each of the 45 ratings appears exactly once across the page break.
        QCOMPARE(textsNamed(doc, QStringLiteral("Bewertung")).size(), 45);
        QCOMPARE(doc.pages.first().find(QStringLiteral("Ueberschrift"))->text,
                 QStringLiteral("Show results of:"));
        // The long name after the heading is set smaller to stay on the heading's line.
        const PlacedItem* name = doc.pages.first().find(QStringLiteral("Katze"));
        QCOMPARE(name->text, kLongName);
        // The long name is expected below 14 pt, so that it stays on the heading's line.
        QVERIFY(name->font.pointSizeF() < 14.0);
        checkTextsStayInside(doc);
    }

    // quenvora-cli print --form 9 / 7 / 8 writes the lists; an animal without results is refused.
    void commandLine() {
        // A home and config of its own, separate from m_db and its register.
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        // Puts the program name in front, as argv[0] would be; run returns the exit code.
        auto cli = [](QStringList args) {
            args.prepend(QStringLiteral("quenvora-cli"));
            return cli::run(args);
        };
        // init creates the data folder under home that the block below opens.
        QCOMPARE(cli(QStringList{QStringLiteral("init")} + at), 0);
        {
            // The block ends db's lifetime before the cli calls open the same data folder.
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            // The show inserted below with Katze 1 is expected under Rex, the first animal
            // inserted into the fresh register.
            for (const char* name : {"Rex", "Ida", "Rosa"})
                Query(db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES ('%1', '1')")
                              .arg(QLatin1String(name)))
                    .exec();
            Query(db, QStringLiteral("INSERT INTO kausstel (Katze, Datum, Ausstellungsort, Bewertung) "
                                     "VALUES (1, '2024-05-04', 'Dortmund', 'V1')"))
                .exec();
        }
        // pdftotext with -layout and "-" writes the PDF's text to standard output, keeping the
        // order of the lines.
        auto pdfText = [](const QString& pdf) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString list = tmp.filePath(QStringLiteral("list.pdf")),
                      shows = tmp.filePath(QStringLiteral("s.pdf"));
        // Form 9 with --name r writes the animal list of the names starting with r.
        QCOMPARE(cli(QStringList{QStringLiteral("print")} + at +
                     QStringList{QStringLiteral("--animal"), QStringLiteral("2"), QStringLiteral("--form"),
                                 QStringLiteral("9"), QStringLiteral("--name"), QStringLiteral("r"),
                                 QStringLiteral("--pdf"), list}),
                 0);
        const QString listText = pdfText(list);
        QVERIFY2(listText.contains(QStringLiteral("Rex")) && listText.contains(QStringLiteral("Rosa")),
                 qPrintable(listText));
        // Ida does not start with r, and Rex comes before Rosa in name order.
        QVERIFY(!listText.contains(QStringLiteral("Ida")));
        QVERIFY(listText.indexOf(QStringLiteral("Rex")) < listText.indexOf(QStringLiteral("Rosa")));
        // Form 7 writes the traditional show list of animal 1.
        QCOMPARE(cli(QStringList{QStringLiteral("print")} + at +
                     QStringList{QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                                 QStringLiteral("7"), QStringLiteral("--pdf"), shows}),
                 0);
        const QString showText = pdfText(shows);
        // \s+ allows the spaces or line breaks that pdftotext puts between the heading and the
        // name.
        QVERIFY2(showText.contains(QRegularExpression(QStringLiteral("Ausstellungsergebnisse von:\\s+Rex"))),
                 qPrintable(showText));
        QVERIFY(showText.contains(QStringLiteral("Dortmund")));
        // Form 8 is the TICA list, and Rex has no TICA rows, so the command is expected to end
        // with exit code 2.
        QCOMPARE(cli(QStringList{QStringLiteral("print")} + at +
                     QStringList{QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                                 QStringLiteral("8"), QStringLiteral("--pdf"), shows}),
                 2);
    }
};

QV_QTEST(ListsTest)
#include "ListsTest.moc"
