// The CFA show entry: the values its window opens with (exhibitor, birth date month first, colour class
// found or not, breeder line, sex texts per language, parents with titles), the club copied to the
// membership line, the boxes marked "X" on the printout, the page model against a golden file, long
// values that stay inside their boxes, and the command line writing the form.

#include "printouts/CfaEntry.h"
#include "CliCommands.h"
#include "GoldenFile.h"
#include "PrintoutChecks.h"
#include "ServicesFixture.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "printouts/CfaEntryReport.h"
#include "printouts/FormMeldeformularCFA.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include "TestDataFolder.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using qv::test::checkTextsStayInside;

namespace {

// Longer than any box on the form, so wrapping can be checked; the joined lines of a wrapped value
// must give back this exact text.
const QString kLongName = QStringLiteral(
    "Grand Champion Aurelia Filomena Henriette vom sehr langen Namen des Hauses am Waldrand hinter der Heide "
    "und noch ein gutes Stück weiter");

// A fresh data folder with one owner, two breeder addresses, a breed, two colours, two titles and
// six animals, plus the services fixture and global data the form window reads.
struct Register {
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<test::ServicesFixture> fx;
    std::unique_ptr<TDatenGlobal> global;
    // Row numbers of the three animals the tests read, 0 until the constructor inserts them.
    qint64 amber = 0, lila = 0, longCat = 0;

    // Runs one bound statement; the returned number serves as the new row's key, as the breeder,
    // breed and animal references below show.
    qint64 exec(const QString& sql, const QVariantMap& values = {}) {
        return test::execBound(db, sql, values);
    }
    // Every column starts NULL and both parents 0; entries in more replace defaults by key, so d,
    // r, zb, f, z and a set GebDatum, Rasse, Zuchtbuchnummer1, FellFarbe, Züchter and Augenfarbe.
    qint64 animal(const QString& name, const QString& sex, QVariantMap more = {}) {
        QVariantMap v{{QStringLiteral("n"), name},        {QStringLiteral("g"), sex},
                      {QStringLiteral("d"), QVariant()},  {QStringLiteral("r"), QVariant()},
                      {QStringLiteral("zb"), QVariant()}, {QStringLiteral("f"), QVariant()},
                      {QStringLiteral("z"), QVariant()},  {QStringLiteral("a"), QVariant()},
                      {QStringLiteral("v"), 0},           {QStringLiteral("m"), 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return exec(
            QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, GebDatum, Rasse, Zuchtbuchnummer1, "
                           "FellFarbe, \"Züchter\", Augenfarbe, Vater, Mutter) "
                           "VALUES (:n, :g, :d, :r, :zb, :f, :z, :a, :v, :m)"),
            v);
    }
    // Links the title with this abbreviation to the animal; the INSERT ... SELECT adds nothing
    // when no title has that abbreviation.
    void title(qint64 animal, const QString& abbreviation) {
        Query q(db,
                QStringLiteral("INSERT INTO titelhund (Hund, Titel) SELECT :h, LaufendeNummer FROM titelbez "
                               "WHERE Kuerzel = :k"));
        q.bindValue(QStringLiteral("h"), animal);
        q.bindValue(QStringLiteral("k"), abbreviation);
        q.exec();
    }

    Register() {
        // The data folder is created with its tables before it is opened.
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db.open(dir.path() + QStringLiteral("/Daten"));
        // The owner table is emptied, so the single row below is the exhibitor the form shows.
        exec(QStringLiteral("DELETE FROM eigen"));
        exec(QStringLiteral(
            "INSERT INTO eigen (Name, Vorname, Strasse, PLZ, Ort, Telefon, Telefax, Land) VALUES "
            "('Ebert', 'Jana', 'Heideweg 1', '54321', 'Heidestadt', '0123 4567', '0123 4568', "
            "'Deutschland')"));
        const qint64 breeder =
            exec(QStringLiteral("INSERT INTO adr_dat (Name, Vorname, Strasse, Plz, Ort) VALUES "
                                "('Oberhausen', 'Maria', 'Am Forsthaus 12', '12345', 'Linden')"));
        // An address without a name: its street is the memo's first line.
        const qint64 nameless =
            exec(QStringLiteral("INSERT INTO adr_dat (Strasse, Ort) VALUES ('Mühlenweg 3', 'Auen')"));
        const qint64 breed = exec(QStringLiteral("INSERT INTO rasse (RName) VALUES ('Maine Coon')"));
        // Colour names with class numbers: Amber's colour finds 0900 and the long-named animal's
        // finds 0411. Lila's Mondscheinblau is absent, so its class stays empty.
        exec(QStringLiteral("INSERT INTO farbe (Farbnummer, Farbname) VALUES ('0900', 'Rot getigert')"));
        exec(QStringLiteral(
            "INSERT INTO farbe (Farbnummer, Farbname) VALUES ('0411', 'Creme-Silber getupft')"));
        exec(QStringLiteral(
            "INSERT INTO titelbez (Kuerzel, Titel, Sortierung) VALUES ('CH', 'Champion', 10)"));
        exec(QStringLiteral(
            "INSERT INTO titelbez (Kuerzel, Titel, Sortierung) VALUES ('GC', 'Grand Champion', 20)"));

        // Leo gets both titles and appears on the form as CH/GC Leo.
        const qint64 leo = animal(QStringLiteral("Leo"), QStringLiteral("1"));
        title(leo, QStringLiteral("CH"));
        title(leo, QStringLiteral("GC"));
        const qint64 mia = animal(QStringLiteral("Mia"), QStringLiteral("2")); // no titles
        // Titles, but no sex: the name alone.
        const qint64 max = animal(QStringLiteral("Max"), QStringLiteral(""));
        title(max, QStringLiteral("CH"));

        // Amber fills every field: sex 4 shows as Kastrat weiblich, and 2024-03-07 shows month
        // first as 03/07/2024.
        amber = animal(QStringLiteral("Amber"), QStringLiteral("4"),
                       {{QStringLiteral("d"), QStringLiteral("2024-03-07")},
                        {QStringLiteral("r"), breed},
                        {QStringLiteral("zb"), QStringLiteral("CFA 1234-567")},
                        {QStringLiteral("f"), QStringLiteral("Rot getigert")},
                        {QStringLiteral("z"), breeder},
                        {QStringLiteral("a"), QStringLiteral("kupfer")},
                        {QStringLiteral("v"), leo},
                        {QStringLiteral("m"), mia}});
        // Lila lacks birth date, breed, mother and sex, and her breeder is the nameless address.
        lila = animal(QStringLiteral("Lila"), QStringLiteral(""),
                      {{QStringLiteral("f"), QStringLiteral("Mondscheinblau")},
                       {QStringLiteral("z"), nameless},
                       {QStringLiteral("v"), max}});
        // The long-named animal has Leo and Mia as parents and a colour found in the table.
        longCat = animal(kLongName, QStringLiteral("1"),
                         {{QStringLiteral("d"), QStringLiteral("2023-12-24")},
                          {QStringLiteral("f"), QStringLiteral("Creme-Silber getupft")},
                          {QStringLiteral("v"), leo},
                          {QStringLiteral("m"), mia}});

        // The fixture wraps this database; the global data is built on the fixture's settings and
        // then handed to its services.
        fx = std::make_unique<test::ServicesFixture>(db);
        global = std::make_unique<TDatenGlobal>(db, fx->settings);
        fx->services.setGlobalData(global.get());
    }

    // Reads an animal as the form does: base 0 selects German texts, and titles are resolved
    // through the global data. A missing animal ends the whole run through qFatal.
    CfaEntry read(qint64 number, int base = 0) {
        CfaReadOptions o;
        o.languageBase = base;
        o.titles = [this](int n) { return global->GetTitel(n); };
        const std::optional<CfaEntry> e = readCfaEntry(db, int(number), o);
        if (!e) qFatal("animal %lld missing", number);
        return *e;
    }
};

// An animal window whose pending input is a new colour: posting it writes the colour.
struct PendingColourWindow : test::StubAnimalWindow {
    Database* db = nullptr;
    // Counts postInput calls, so a test can check that the form posted exactly once.
    int posts = 0;
    // Writes a colour from the table to the current animal, so the form shows it only if it reads
    // after posting.
    bool postInput() override {
        ++posts;
        Query q(*db, QStringLiteral(
                         "UPDATE catstamm SET FellFarbe = 'Creme-Silber getupft' WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("n"), current);
        q.exec();
        return true;
    }
};

// Fixed margins and maker site, shared by every printout here so the golden page models stay
// comparable.
CfaReportOptions reportOptions() {
    CfaReportOptions o;
    o.drucklinks = 12.0;
    o.druckoben = 8.0;
    o.makerSite = QStringLiteral("www.example.org");
    return o;
}

// Names of the placed items that carry an "X".
QStringList marked(const ReportDocument& doc) {
    QStringList out;
    for (const ReportPage& page : doc.pages)
        for (const PlacedItem& it : page.items)
            if (it.kind == PlacedItem::Kind::Text && it.text == QLatin1String("X")) out << it.name;
    return out;
}

// The texts of the items of that name on every page, joined with blanks (a wrapped value's lines).
QString joined(const ReportDocument& doc, const QString& name) {
    QStringList parts;
    for (const ReportPage& page : doc.pages)
        for (const PlacedItem& it : page.items)
            if (it.name == name && !it.text.isEmpty()) parts << it.text;
    return parts.join(u' ');
}

} // namespace

class CfaEntryTest : public QObject {
    Q_OBJECT

private slots:
    // Prepares the golden-file layout once; a non-empty result describes the problem and fails the
    // run.
    void initTestCase() {
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void windowOpensWithTheAnimal() {
        Register r;
        // The animal window's current animal becomes Amber, and the form reads it when
        // constructed.
        r.fx->useAnimalWindow(int(r.amber));
        TFormMeldeformularCFA w(r.fx->services);
        QCOMPARE(w.windowTitle(), QStringLiteral("Anmeldeformular"));
        // Each field with the text expected from the register: exhibitor as surname and first
        // name, date month first, colour class looked up by colour name, father with his titles.
        const QList<std::pair<QLineEdit*, QString>> expected{
            {w.EditAussteller, QStringLiteral("Ebert, Jana")},
            {w.EditTelefon, QStringLiteral("0123 4567")},
            {w.EditFax, QStringLiteral("0123 4568")},
            {w.EditStrasse, QStringLiteral("Heideweg 1")},
            {w.EditPLZ, QStringLiteral("54321")},
            {w.EditOrt, QStringLiteral("Heidestadt")},
            {w.EditLand, QStringLiteral("Deutschland")},
            {w.EditName, QStringLiteral("Amber")},
            {w.EditGebDatum, QStringLiteral("03/07/2024")},
            {w.EditRasse, QStringLiteral("Maine Coon")},
            {w.EditRegNr, QStringLiteral("CFA 1234-567")},
            {w.EditFarbe, QStringLiteral("Rot getigert")},
            {w.EditFarbklasse, QStringLiteral("0900")},
            {w.EditZuechter, QStringLiteral("Oberhausen, Maria")},
            {w.EditAugenfarbe, QStringLiteral("kupfer")},
            {w.EditGeschlecht, QStringLiteral("Kastrat weiblich")},
            {w.EditVater, QStringLiteral("CH/GC Leo")},
            {w.EditMutter, QStringLiteral("Mia")},
        };
        for (const auto& [edit, text] : expected)
            QVERIFY2(edit->text() == text,
                     qPrintable(edit->objectName() + QStringLiteral(": ") + edit->text()));
        QVERIFY(w.EditAussteller->isReadOnly());
        // The show, the agent and every choice start empty.
        for (QLineEdit* e :
             {w.EditADatum, w.EditAOrt, w.EditVerein, w.EditVertreter, w.EditVTelefon, w.EditVStrasse,
              w.EditVPLZ, w.EditVOrt, w.EditVLand, w.EditKaefigNeben, w.EditMitgliedschaft, w.EditIdnr})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        const CfaEntry e = w.entry();
        // No class box ticked, region 0, and no answer given to the yes-or-no questions.
        QVERIFY(std::none_of(e.nonChampionship.begin(), e.nonChampionship.end(), [](bool b) { return b; }));
        QCOMPARE(e.region, 0);
        QCOMPARE(e.forSale, cfa::YesNo::None);
        QCOMPARE(e.member, cfa::YesNo::None);
    }

    // The animal window's pending input is posted before the form reads the animal.
    void pendingInputIsPostedFirst() {
        Register r;
        PendingColourWindow animals;
        animals.db = &r.db;
        animals.current = int(r.amber);
        r.fx->services.setAnimalWindow(&animals);
        TFormMeldeformularCFA w(r.fx->services);
        // Posted exactly once during construction and before reading, so both the new colour and
        // its class 0411 show.
        QCOMPARE(animals.posts, 1);
        QCOMPARE(w.EditFarbe->text(), QStringLiteral("Creme-Silber getupft"));
        QCOMPARE(w.EditFarbklasse->text(), QStringLiteral("0411"));
    }

    // What the register does not know stays empty: a colour outside the colour table, a missing birth date
    // and sex; a parent with titles but no sex shows its name alone; the breeder memo's first line is the
    // street when the address has no name.
    void missingValuesStayEmpty() {
        Register r;
        const CfaEntry e = r.read(r.lila);
        QCOMPARE(e.colour, QStringLiteral("Mondscheinblau"));
        QCOMPARE(e.colourClass, QString());
        QCOMPARE(e.birthDate, QString());
        QCOMPARE(e.sex, QString());
        QCOMPARE(e.father, QStringLiteral("Max"));
        QCOMPARE(e.mother, QString());
        QCOMPARE(e.breed, QString());
        QCOMPARE(e.breeder, QStringLiteral("Mühlenweg 3"));
        // An unknown animal number gives no entry.
        QVERIFY(!readCfaEntry(r.db, 999, {}));
    }

    // Base 0 is German, 10000 English and 20000 Dutch; Dutch has no sex texts here, and an empty
    // or unknown code gives an empty text.
    void sexTextsByLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 de") << "1" << 0 << "männlich";
        QTest::newRow("2 de") << "2" << 0 << "weiblich";
        QTest::newRow("3 de") << "3" << 0 << "Kastrat männlich";
        QTest::newRow("4 de") << "4" << 0 << "Kastrat weiblich";
        QTest::newRow("1 en") << "1" << 10000 << "Englisch männlich";
        QTest::newRow("4 en") << "4" << 10000 << "Englisch Kastrat weiblich";
        QTest::newRow("2 nl") << "2" << 20000 << "";
        QTest::newRow("empty de") << "" << 0 << "";
        QTest::newRow("unknown de") << "7" << 0 << "";
    }
    void sexTextsByLanguage() {
        QFETCH(QString, code);
        QFETCH(int, base);
        QFETCH(QString, expected);
        QCOMPARE(cfa::sexText(code, base), expected);
    }

    // Typing the club fills the membership line, whatever it held.
    void clubIsCopiedToTheMembershipLine() {
        Register r;
        r.fx->useAnimalWindow(int(r.amber));
        TFormMeldeformularCFA w(r.fx->services);
        // A value that differs from the club gets overwritten.
        w.EditMitgliedschaft->setText(QStringLiteral("anderer Verein"));
        // Typed key by key, as a user would.
        QTest::keyClicks(w.EditVerein, QStringLiteral("Cat Fanciers Nord"));
        QCOMPARE(w.EditMitgliedschaft->text(), QStringLiteral("Cat Fanciers Nord"));
        // The entry carries the same text as both club and membership club.
        QCOMPARE(w.entry().membershipClub, QStringLiteral("Cat Fanciers Nord"));
        QCOMPARE(w.entry().club, QStringLiteral("Cat Fanciers Nord"));
    }

    // The boxes ticked in the window carry an "X" on the printout and no other box does; the preview
    // button shows it.
    void tickedBoxesArePrintedAsX() {
        Register r;
        r.fx->useAnimalWindow(int(r.amber));
        TFormMeldeformularCFA w(r.fx->services);
        // Box index i of each group prints as XKlasse<group>_<i+1>: non-championship index 0 is
        // XKlasse1_1, championship index 2 is XKlasse2_3, and premiership index 3 is XKlasse3_4.
        w.CheckNonChampionship[0]->setChecked(true); // Kitten
        w.CheckChampionship[2]->setChecked(true);    // Grand Champion
        w.CheckPremiership[3]->setChecked(true);     // Novice
        // Button ids map to boxes: Verkaeuflich 1 is XVerkaeuflichJa, Extrakaefig 2 is
        // XExtrakaefigNein, region 4 is XRegion4, and Mitglied 1 is XMitgliedJa.
        w.Verkaeuflich->button(1)->setChecked(true);
        w.Extrakaefig->button(2)->setChecked(true);
        w.RadioRegion->button(4)->setChecked(true);
        w.Mitglied->button(1)->setChecked(true);
        std::optional<ReportDocument> shown;
        // The preview dialog is answered without being shown: its document is kept and Accepted
        // returned.
        r.fx->answerWith<ReportPreviewDialog>([&](ReportPreviewDialog& d) {
            shown = d.document();
            return int(QDialog::Accepted);
        });
        w.BitBtnPreview->click();
        QVERIFY(shown);
        QStringList x = marked(*shown);
        x.sort();
        QCOMPARE(x, (QStringList{QStringLiteral("XExtrakaefigNein"), QStringLiteral("XKlasse1_1"),
                                 QStringLiteral("XKlasse2_3"), QStringLiteral("XKlasse3_4"),
                                 QStringLiteral("XMitgliedJa"), QStringLiteral("XRegion4"),
                                 QStringLiteral("XVerkaeuflichJa")}));
        // Nothing chosen: no "X" anywhere, yet every box is drawn.
        const ReportDocument empty = cfaEntryReport(CfaEntry{}, reportOptions()).layout();
        QVERIFY(marked(empty).isEmpty());
        // Box frames carry a B prefix and are placed even when unticked.
        QVERIFY(empty.pages.first().find(QStringLiteral("BPflegeplatzNein")));
        QVERIFY(empty.pages.first().find(QStringLiteral("BRegion9")));
    }

    void pageModel() {
        Register r;
        CfaEntry e = r.read(r.amber);
        // Show, club, agent and choices are fixed so the page model matches the golden file.
        e.showDate = QStringLiteral("04/12/2026");
        e.showPlace = QStringLiteral("Hannover");
        // setClub also fills the membership line, as the Mitgliedschaft check below expects.
        e.setClub(QStringLiteral("Cat Fanciers Nord"));
        e.agent = QStringLiteral("Petra Vogt");
        e.nonChampionship[5] = true;
        e.championship[1] = true;
        e.carePlace = cfa::YesNo::Yes;
        e.cageNext = QStringLiteral("Müller");
        e.region = 9;
        e.member = cfa::YesNo::No;
        e.idNumber = QStringLiteral("A-77");
        const ReportDocument doc = cfaEntryReport(e, reportOptions()).layout();
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.orientation, QPageLayout::Portrait);
        const ReportPage& page = doc.pages.first();
        QCOMPARE(page.find(QStringLiteral("GebDatum"))->text, QStringLiteral("03/07/2024"));
        QCOMPARE(page.find(QStringLiteral("Mitgliedschaft"))->text, QStringLiteral("Cat Fanciers Nord"));
        QVERIFY(page.find(QStringLiteral("FooterSite"))->text.contains(QStringLiteral("www.example.org")));
        // No text may run outside its box.
        checkTextsStayInside(doc, 10.0);
        // Compared against the stored page model named cfaentry-filled.
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("cfaentry-filled"));
    }

    // Long names and addresses wrap in their boxes and push the rows below; nothing is cut from them.
    void longValuesStayInTheirBoxes() {
        Register r;
        CfaEntry e = r.read(r.longCat);
        // 2023-12-24 becomes 12/24/2023, and Creme-Silber getupft finds class 0411.
        QCOMPARE(e.birthDate, QStringLiteral("12/24/2023"));
        QCOMPARE(e.colourClass, QStringLiteral("0411"));
        e.exhibitor = QStringLiteral("Oberhausen-Lindenberg-Hohenstein, Maria-Theresia Friederike Anneliese");
        e.street = QStringLiteral("Am alten Forsthaus hinter der großen Mühle am Bach 12a");
        e.city = QStringLiteral("Lindenberg im Allgäu an der Oberen Argen");
        e.phone = QStringLiteral("+49 (0) 8381 / 123 456 789 - 0");
        e.setClub(QStringLiteral(
            "Verein der Katzenfreunde für Langhaar- und Halblanghaarkatzen Süddeutschland e.V."));
        e.father = kLongName + QStringLiteral(" der Zweite");
        const ReportDocument doc = cfaEntryReport(e, reportOptions()).layout();
        checkTextsStayInside(doc, 10.0);
        // Joining every line of a wrapped value with blanks must rebuild it, so lines break only
        // at blanks and nothing is dropped.
        QCOMPARE(joined(doc, QStringLiteral("Katze")), kLongName);
        QCOMPARE(joined(doc, QStringLiteral("Vater")), e.father);
        QCOMPARE(joined(doc, QStringLiteral("Mitgliedschaft")), e.membershipClub);
        QCOMPARE(joined(doc, QStringLiteral("Aussteller")), e.exhibitor);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("cfaentry-long"));
    }

    // In English and Dutch the window and the printout take their texts from the language table, and the
    // longer captions stay in their boxes.
    void translated() {
        Register r;
        // Language texts are loaded into the database and the language opened; the service is a
        // single shared instance, so it is closed again at the end.
        LanguageData::load(r.db);
        LanguageService::instance().openLanguage(r.db);
        QVERIFY(LanguageService::instance().isLanguageOpen());
        r.fx->useAnimalWindow(int(r.amber));
        TFormMeldeformularCFA w(r.fx->services);
        for (const auto& [base, caption, exhibitor, no] :
             {std::tuple{10000, "Show entry", "Exhibitor:", "No"},
              std::tuple{20000, "Inschrijfformulier", "Exposant:", "Nee"}}) {
            // Retranslates the open window to this language base, and the entry is then printed
            // with the same base.
            FormularUebersetzen(&w, base);
            QCOMPARE(w.windowTitle(), QString::fromUtf8(caption));
            QCOMPARE(w.Verkaeuflich->button(2)->text(), QString::fromUtf8(no));
            CfaReportOptions o = reportOptions();
            o.languageBase = base;
            const ReportDocument doc = cfaEntryReport(w.entry(), o).layout();
            QCOMPARE(doc.pages.first().find(QStringLiteral("LAussteller"))->text,
                     QString::fromUtf8(exhibitor));
            checkTextsStayInside(doc, 10.0);
        }
        LanguageService::instance().closeLanguage();
    }

    void commandLineWritesTheForm() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        // init creates the data folder and settings below the given folders; 0 means success.
        QCOMPARE(cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("init")} + at), 0);
        {
            // The block closes this connection before the command line opens the same folder.
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            Query(db,
                  QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, GebDatum) VALUES "
                                 "(1, 'Rex', '1', '2022-11-05')"))
                .exec();
        }
        const QString pdf = tmp.filePath(QStringLiteral("cfa.pdf"));
        // Prints an animal's form 10 to a PDF through the command line, using the same folders.
        const auto print = [&](const QString& animal, const QString& file) {
            return cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("print")} + at +
                            QStringList{QStringLiteral("--animal"), animal, QStringLiteral("--form"),
                                        QStringLiteral("10"), QStringLiteral("--pdf"), file});
        };
        QCOMPARE(print(QStringLiteral("1"), pdf), 0);
        QProcess text;
        // pdftotext must be installed; it writes the PDF's text, keeping the layout, to standard
        // output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // The form's heading, the animal's name, its month-first birth date and German sex text,
        // fixed labels and the page footer.
        for (const char* expected : {"Anmeldeformular - Katzenausstellung CFA", "Rex", "11/05/2022",
                                     "männlich", "Grand Premior", "Nummer Ihrer Region", "Seite 1"})
            QVERIFY2(out.contains(QString::fromUtf8(expected)), expected);
        // An animal that is not there writes nothing.
        const QString none = tmp.filePath(QStringLiteral("none.pdf"));
        // Exit code 2 for an unknown animal, and no file is created.
        QCOMPARE(print(QStringLiteral("9"), none), 2);
        QVERIFY(!QFile::exists(none));
    }
};

QV_QTEST(CfaEntryTest)
#include "CfaEntryTest.moc"
