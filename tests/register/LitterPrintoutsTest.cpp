// The litter book page and the litter data sheet: what is read from the register (counts by sex,
// ancestors by their path, the breeder, all puppies of a large litter), that long texts stay inside
// their boxes, and the page models against golden files (a dam with twelve puppies weighed over eight
// weeks and long names).

#include "register/LitterPrintouts.h"
#include "GoldenFile.h"
#include "ServicesFixture.h"
#include "controls/DataSource.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "register/AnimalDetail.h"
#include "register/BreedingBookPage.h"
#include "register/LitterTab.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include "TestDataFolder.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

namespace {

// The dam's name, long enough that it has to wrap or be cut to stay inside its box on both
// printouts.
const QString kLongName = QStringLiteral(
    "Aurelia Filomena Henriette vom sehr langen Namen des Hauses am Waldrand hinter der Heide");

} // namespace

class LitterPrintoutsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened in initTestCase, which Qt Test runs before every other slot; all slots then read the
    // same register.
    std::unique_ptr<Database> m_db;
    // Record numbers of the rows that initTestCase inserts; they stay 0 until it has run.
    qint64 m_dam = 0, m_sire = 0, m_litter = 0, m_ownDam = 0, m_strayDam = 0, m_emptyLitter = 0;
    // Birth day of the large litter; each puppy's GebDatum and the weighing dates (week 0 to week
    // 8) are counted from it.
    const QDate m_birth{2026, 3, 2};

    // The result of execBound is used by callers as the number of the inserted row, e.g. the trait
    // and address numbers below.
    qint64 exec(const QString& sql, const QVariantMap& values) { return test::execBound(*m_db, sql, values); }
    qint64 animal(const QString& name, const QString& sex, qint64 father = 0, qint64 mother = 0,
                  const QVariantMap& more = {}) {
        // Defaults for every catstamm column: no stud book number, colour or remark, status 0,
        // owner 0, no birth date. A key given in `more` replaces its default.
        QVariantMap v{{QStringLiteral("n"), name},       {QStringLiteral("g"), sex},
                      {QStringLiteral("v"), father},     {QStringLiteral("m"), mother},
                      {QStringLiteral("zb"), QString()}, {QStringLiteral("f"), QString()},
                      {QStringLiteral("s"), 0},          {QStringLiteral("b"), 0},
                      {QStringLiteral("d"), QVariant()}, {QStringLiteral("r"), QString()}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        // Each key of the map feeds the named parameter of the same letter.
        return exec(QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter, Zuchtbuchnummer1, "
                                   "FellFarbe, Status, Besitzer, GebDatum, Bemerkung) "
                                   "VALUES (:n, :g, :v, :m, :zb, :f, :s, :b, :d, :r)"),
                    v);
    }
    // Links an animal to a trait through the katzemerkmal table; the trait codes later appear
    // joined in summaries such as "HD-A / AU".
    void trait(qint64 animal, qint64 trait) {
        exec(QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (:k, :m)"),
             {{QStringLiteral("k"), animal}, {QStringLiteral("m"), trait}});
    }
    // Reads the printout data of a female's litter; qFatal ends the whole run when readLitterPrint
    // gives nothing back.
    LitterPrint read(qint64 female, qint64 litter) {
        LitterReadOptions o;
        // A fixed width of 6 per character makes wrapping independent of installed fonts: "B-Welpe
        // 1" (9 characters) measures 54.
        o.width = [](const QString& s) { return int(s.size()) * 6; };
        const std::optional<LitterPrint> p = readLitterPrint(*m_db, female, litter, o);
        if (!p) qFatal("female %lld missing", female);
        return *p;
    }
    // Fixed margins (12 left, 8 top) and a fixed site text, so the page-model dumps compare equal
    // to the golden files on every run.
    static LitterReportOptions reportOptions() {
        LitterReportOptions o;
        o.drucklinks = 12.0;
        o.druckoben = 8.0;
        o.makerSite = QStringLiteral("www.example.org");
        return o;
    }
    // Every text on every page: its wrapped or single line no wider than its box, its box inside the
    // paper's printable width.
    static void checkTextsStayInside(const ReportDocument& doc, double rightMm) {
        // Allows 0.3 mm of rounding on a text's width and 0.1 mm on the right edge. On paper 210
        // mm wide with rightMm 10, a box may end at 200.1 mm at most.
        for (const ReportPage& page : doc.pages)
            for (const PlacedItem& it : page.items) {
                // Pictures and empty texts have no width to check.
                if (it.kind != PlacedItem::Kind::Text || it.text.isEmpty()) continue;
                const double width = ReportMetrics::textWidthMm(it.font, it.text);
                QVERIFY2(width <= it.rectMm.width() + 0.3,
                         qPrintable(QStringLiteral("%1 \"%2\" is %3 mm in %4 mm")
                                        .arg(it.name, it.text)
                                        .arg(width)
                                        .arg(it.rectMm.width())));
                QVERIFY2(it.rectMm.right() <= doc.paperMm.width() - rightMm + 0.1, qPrintable(it.name));
            }
    }

private slots:
    // The golden layout must be prepared (an empty problem text) before any page is laid out; the
    // data folder is then created and opened under the temporary directory.
    void initTestCase() {
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));

        // Two traits whose codes HD-A and AU are checked in the ancestors' and puppies' summaries.
        const qint64 hd = exec(QStringLiteral("INSERT INTO merkmale (Bezeichnung, farbe, Kuerzel) VALUES "
                                              "('HD-frei', 255, 'HD-A')"),
                               {});
        const qint64 eyes = exec(QStringLiteral("INSERT INTO merkmale (Bezeichnung, farbe, Kuerzel) VALUES "
                                                "('Augen frei', 65280, 'AU')"),
                                 {});
        // The dam's owner; with her address this row is the breeder of the main litter, and its
        // long names test the box widths.
        const qint64 owner =
            exec(QStringLiteral("INSERT INTO adr_dat (Name, Vorname, Zwinger, Strasse, Plz, Ort) "
                                "VALUES (:n, :v, :z, :s, :p, :o)"),
                 {{QStringLiteral("n"), QStringLiteral("Oberhausen-Lindenberg")},
                  {QStringLiteral("v"), QStringLiteral("Maria-Theresia")},
                  {QStringLiteral("z"), QStringLiteral("vom Lindenberger Hochwald")},
                  {QStringLiteral("s"), QStringLiteral("Am alten Forsthaus 12")},
                  {QStringLiteral("p"), QStringLiteral("12345")},
                  {QStringLiteral("o"), QStringLiteral("Lindenberg im Allgäu")}});
        // Emptying eigen leaves the inserted row as the only one, so an own animal (status 1) gets
        // this kennel and breeder.
        exec(QStringLiteral("DELETE FROM eigen"), {});
        exec(QStringLiteral("INSERT INTO eigen (Name, Vorname, Zwinger, Strasse, PLZ, Ort) VALUES "
                            "('Ebert', 'Jana', 'von der Eigenheide', 'Heideweg 1', '54321', 'Heidestadt')"),
             {});

        // The dam's side: her mother and that mother's mother are known, her father is not.
        const qint64 mmm = animal(QStringLiteral("Cora vom Eichenhain"), QStringLiteral("2"));
        // The dam's mother; she has no father, and her own mother is mmm, so the paths MM and MMM
        // are filled while MV stays empty.
        const qint64 mm = animal(QStringLiteral("Bella vom Eichenhain"), QStringLiteral("2"), 0, mmm,
                                 {{QStringLiteral("zb"), QStringLiteral("VDH 11/22")},
                                  {QStringLiteral("f"), QStringLiteral("schwarz-loh")}});
        trait(mm, hd);
        trait(mm, eyes);
        // The dam has no father and her mother is mm. Her owner is the address above, which makes
        // that address the breeder.
        m_dam = animal(kLongName, QStringLiteral("2"), 0, mm,
                       {{QStringLiteral("b"), owner}, {QStringLiteral("zb"), QStringLiteral("VDH 12/345")}});
        // The sire has no recorded parents.
        m_sire =
            animal(QStringLiteral("Balthasar Maximilian von der Burg Hohenstein am Rhein und an der Mosel"),
                   QStringLiteral("1"), 0, 0, {{QStringLiteral("f"), QStringLiteral("rot")}});

        // Counts are stored as "males/females": '7/5' gives 7 and 5, '/1' gives 0 and 1, '1' gives
        // 1 and 0, '' gives 0 and 0, as litterDataSheet expects. The two mating dates are printed
        // as "29.12.2025 / 31.12.2025".
        m_litter =
            exec(QStringLiteral(
                     "INSERT INTO wurfbuch (Katze, BeginnRollig, Decktermin, Decktermin2, Wurftag, Kater, "
                     "Bemerkung, Wurfstaerke, Totgeboren, Verendet, Ammenaufzucht, Endabnahme, Verfassung, "
                     "Besichtam, Besichtvon, Abnahmeam, Abnahmevon, Wurfbez, Verblieben, Eingeschlaefert) "
                     "VALUES (:k, '2025-12-20', '2025-12-29', '2025-12-31', :w, :s, :b, '7/5', '/1', '1', "
                     "'', '6/5', :c, '2026-03-20', 'Dr. Hildegard Sonnenschein-Wetterhahn', '2026-04-25', "
                     "'Zuchtwart', 'B', '6/5', '')"),
                 {{QStringLiteral("k"), m_dam},
                  {QStringLiteral("w"), m_birth.toString(Qt::ISODate)},
                  {QStringLiteral("s"), m_sire},
                  {QStringLiteral("b"),
                   QStringLiteral("Die Geburt verlief ohne Komplikationen, alle Welpen tranken "
                                  "schon nach wenigen Stunden selbständig; der zwölfte Welpe "
                                  "kam erst am Morgen des folgenden Tages.")},
                  {QStringLiteral("c"), QStringLiteral("gut")}});
        // An older litter without puppies.
        m_emptyLitter =
            exec(QStringLiteral("INSERT INTO wurfbuch (Katze, Decktermin, Wurftag, Kater, Wurfbez) "
                                "VALUES (:k, '2024-01-02', '2024-03-05', :s, 'A')"),
                 {{QStringLiteral("k"), m_dam}, {QStringLiteral("s"), m_sire}});

        // Twelve puppies: seven males, five females; weighings of the first ten over eight weeks.
        for (int i = 1; i <= 12; ++i) {
            // Puppies 1–7 are male ("1") and 8–12 female ("2"). Odd numbers are schwarz-loh and
            // even ones rot. Puppy 3 has the long name and puppy 5 a remark. Stud book numbers run
            // VDH 26/101 to 26/112.
            const qint64 puppy = animal(
                i == 3 ? QStringLiteral("B-Lindenbergs Bartholomäus Konstantin der Unerschrockene")
                       : QStringLiteral("B-Welpe %1").arg(i),
                i <= 7 ? QStringLiteral("1") : QStringLiteral("2"), m_sire, m_dam,
                {{QStringLiteral("d"), m_birth.toString(Qt::ISODate)},
                 {QStringLiteral("zb"), QStringLiteral("VDH 26/%1").arg(100 + i)},
                 {QStringLiteral("f"), i % 2 ? QStringLiteral("schwarz-loh") : QStringLiteral("rot")},
                 {QStringLiteral("r"), i == 5 ? QStringLiteral("kleiner Knick in der Rute") : QString()}});
            // Only puppy 2 gets a trait, so its summary reads "rot, HD-A".
            if (i == 2) trait(puppy, hd);
        }
        // Nine weighing rows, weeks 0 to 8. The weight is 380 + 15p + week·(420 + 20p): puppy 1 in
        // week 0 weighs 395, puppy 10 in week 8 weighs 530 + 4960 = 5490.
        for (int week = 0; week <= 8; ++week) {
            QVariantMap v{{QStringLiteral("n"), week + 1},
                          {QStringLiteral("m"), m_dam},
                          {QStringLiteral("w"), m_birth.toString(Qt::ISODate)},
                          {QStringLiteral("d"), m_birth.addDays(7 * week).toString(Qt::ISODate)}};
            // Only columns Katze1 to Katze10 are filled, so puppies 11 and 12 have no weights and
            // each weighing holds ten values.
            QStringList columns, params;
            for (int p = 1; p <= 10; ++p) {
                columns << QStringLiteral("Katze%1").arg(p);
                params << QStringLiteral(":k%1").arg(p);
                v.insert(QStringLiteral("k%1").arg(p), QString::number(380 + p * 15 + week * (420 + p * 20)));
            }
            // %1 and %2 take the column and parameter lists, which are built in the same order.
            exec(QStringLiteral(
                     "INSERT INTO jungtier (LaufendeNummer, Mutterkatze, Wurfdatum, Wiegedatum, %1) "
                     "VALUES (:n, :m, :w, :d, %2)")
                     .arg(columns.join(u','), params.join(u',')),
                 v);
        }

        // Breeder cases: own animal, no owner.
        m_ownDam = animal(QStringLiteral("Eigene"), QStringLiteral("2"), 0, 0, {{QStringLiteral("s"), 1}});
        // Owner number 999, for which breederByStatusAndOwner expects the breeder "unbekannt" and
        // no kennel.
        m_strayDam =
            animal(QStringLiteral("Fremde"), QStringLiteral("2"), 0, 0, {{QStringLiteral("b"), 999}});
    }

    void countsAreSplitIntoMalesAndFemales() {
        // Each case holds the stored text and the expected male and female counts. Blanks around
        // the parts are dropped: " 3 / " gives 3 and 0.
        const struct {
            const char* text;
            const char* males;
            const char* females;
        } cases[] = {{"3/2", "3", "2"}, {"5", "5", "0"},     {"/4", "0", "4"},
                     {"", "0", "0"},    {" 3 / ", "3", "0"}, {"12/10", "12", "10"}};
        for (const auto& c : cases) {
            const auto [m, f] = splitLitterCount(QString::fromLatin1(c.text));
            QCOMPARE(m, QString::fromLatin1(c.males));
            QCOMPARE(f, QString::fromLatin1(c.females));
        }
    }

    // The i-th entry of p.ancestors belongs to the i-th path in AncestorPaths, so a missing father
    // leaves a gap rather than shifting the line up.
    void ancestorsKeepTheirPositions() {
        const LitterPrint p = read(m_dam, m_litter);
        // The sire without parents fills only V; the dam's unknown father leaves MV and its line empty
        // while her mother's line stays where it belongs.
        QStringList present;
        for (std::size_t i = 0; i < AncestorPaths.size(); ++i)
            if (p.ancestors[i].present) present << QString::fromLatin1(AncestorPaths[i]);
        QCOMPARE(present, (QStringList{"V", "M", "MM", "MMM"}));
        QCOMPARE(p.ancestor("MMM").name, QStringLiteral("Cora vom Eichenhain"));
        QCOMPARE(p.ancestor("MM").traits, QStringLiteral("HD-A / AU"));
        QCOMPARE(p.ancestor("MM").studBook, QStringLiteral("VDH 11/22"));
    }

    // The first puppy is male and the last female, which follows the order of insertion used
    // above.
    void everyPuppyOfALargeLitterIsRead() {
        const LitterPrint p = read(m_dam, m_litter);
        QCOMPARE(p.puppies.size(), 12);
        QCOMPARE(p.puppies.first().sex, QStringLiteral("m"));
        QCOMPARE(p.puppies.last().sex, QStringLiteral("w"));
        QCOMPARE(p.puppies[1].summary, QStringLiteral("rot, HD-A"));
        QCOMPARE(p.weighings.size(), 9);
        QCOMPARE(p.weighings.last().weights.size(), 10);
        QVERIFY(!p.weighings.last().age.isEmpty());
        // Without a litter number the latest litter by mating date is read.
        QCOMPARE(read(m_dam, 0).litter, m_litter);
    }

    // Three sources of the breeder: the owner's address, the own kennel for status 1, and neither.
    void breederByStatusAndOwner() {
        const LitterPrint owned = read(m_dam, m_litter);
        QCOMPARE(owned.kennel, QStringLiteral("vom Lindenberger Hochwald"));
        QCOMPARE(owned.breederName, QStringLiteral("Maria-Theresia Oberhausen-Lindenberg"));
        const LitterPrint own = read(m_ownDam, 0);
        QCOMPARE(own.kennel, QStringLiteral("von der Eigenheide"));
        QCOMPARE(own.breederName, QStringLiteral("Jana Ebert"));
        // This female has no wurfbuch row, so hasLitter is false.
        QVERIFY(!own.hasLitter);
        const LitterPrint stray = read(m_strayDam, 0);
        QCOMPARE(stray.breederName, QStringLiteral("unbekannt"));
        QVERIFY(stray.kennel.isEmpty());
    }

    // Puppy names must appear on some page, whichever page they land on.
    void litterDataSheet() {
        const ReportDefinition report = litterDataReport(read(m_dam, m_litter), reportOptions());
        const ReportDocument doc = report.layout();
        const QStringList texts = doc.allTexts();
        for (int i : {1, 2, 4, 12})
            QVERIFY2(texts.contains(QStringLiteral("B-Welpe %1").arg(i)), qPrintable(QString::number(i)));
        const ReportPage& first = doc.pages.first();
        for (const auto& [field, males, females] :
             {std::tuple{"Wurfstaerke", "7", "5"}, std::tuple{"Totgeboren", "0", "1"},
              std::tuple{"Verendet", "1", "0"}, std::tuple{"Ammenaufzucht", "0", "0"}}) {
            // Each count field is printed as two items whose names end in "m" and "w".
            QCOMPARE(first.find(QLatin1String(field) + QStringLiteral("m"))->text,
                     QString::fromLatin1(males));
            QCOMPARE(first.find(QLatin1String(field) + QStringLiteral("w"))->text,
                     QString::fromLatin1(females));
        }
        QCOMPARE(first.find(QStringLiteral("Decktag"))->text, QStringLiteral("29.12.2025 / 31.12.2025"));
        // 10 mm is the right margin that the printable width leaves.
        checkTextsStayInside(doc, 10.0);
        // The page model must match the golden file. The PDF is only checked for being written.
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("litter-data"));
        renderPdf(doc, QStringLiteral("litter-data.pdf"));
    }

    // For a litter without puppies, the last page keeps the item KName but has no Name item, and
    // the designation "A" is still printed.
    void litterDataSheetWithoutPuppies() {
        const ReportDocument doc = litterDataReport(read(m_dam, m_emptyLitter), reportOptions()).layout();
        const ReportPage& last = doc.pages.last();
        QVERIFY(last.find(QStringLiteral("KName")));
        QVERIFY(!last.find(QStringLiteral("Name")));
        QCOMPARE(doc.pages.first().find(QStringLiteral("Wurfbez"))->text, QStringLiteral("A"));
    }

    // The book page is landscape. It has one Wiegedatum item per weighing row (9) and a puppy
    // column heading up to "Katze 10".
    void litterBookPage() {
        const ReportDefinition report = litterBookReport(read(m_dam, m_litter), reportOptions());
        const ReportDocument doc = report.layout();
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        const ReportPage& first = doc.pages.first();
        QCOMPARE(first.findAll(QStringLiteral("Wiegedatum")).size(), 9);
        QCOMPARE(first.find(QStringLiteral("KKatze10"))->text, QStringLiteral("Katze 10"));
        QVERIFY(first.find(QStringLiteral("Deckkater")));
        // The weight curve may fall on any page, so every page is searched.
        bool curve = false;
        for (const ReportPage& page : doc.pages)
            for (const PlacedItem& it : page.items)
                curve = curve || (it.kind == PlacedItem::Kind::Picture && it.name == QStringLiteral("Kurve"));
        QVERIFY(curve);
        checkTextsStayInside(doc, 10.0);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("litter-book"));
        renderPdf(doc, QStringLiteral("litter-book.pdf"));
    }

    // In English and Dutch the puppy columns keep their numbers and the longer texts their boxes.
    void translatedPrintouts() {
        // Texts are loaded into the register and a language is opened; it is closed at the end so
        // the slots that follow run without it.
        LanguageData::load(*m_db);
        LanguageService::instance().openLanguage(*m_db);
        QVERIFY(LanguageService::instance().isLanguageOpen());
        const LitterPrint p = read(m_dam, m_litter);
        // Base 10000 gives the English texts and 20000 the Dutch ones, as the expected headings
        // show.
        for (const auto& [base, puppy3, born] :
             {std::tuple{10000, "Puppy 3", "born"}, std::tuple{20000, "Pup 3", "geworpen"}}) {
            LitterReportOptions o = reportOptions();
            o.languageBase = base;
            const ReportDocument book = litterBookReport(p, o).layout();
            QCOMPARE(book.pages.first().find(QStringLiteral("KKatze3"))->text, QString::fromUtf8(puppy3));
            checkTextsStayInside(book, 10.0);
            const ReportDocument data = litterDataReport(p, o).layout();
            QCOMPARE(data.pages.first().find(QStringLiteral("LWurfstaerke"))->text, QString::fromUtf8(born));
            checkTextsStayInside(data, 10.0);
            // Only the English PDFs are written.
            if (base == 10000) {
                renderPdf(book, QStringLiteral("litter-book-en.pdf"));
                renderPdf(data, QStringLiteral("litter-data-en.pdf"));
            }
        }
        LanguageService::instance().closeLanguage();
    }

    // The program's entry points: the current animal's litter in the preview; the data sheet of a
    // female without litter shows nothing (the caller has told the user), her litter book an empty form.
    void previewOfTheCurrentAnimal() {
        // The answer callback collects the document of each preview dialog and rejects the dialog,
        // so the preview returns at once without a user.
        test::ServicesFixture fx(*m_db);
        QVector<ReportDocument> previews;
        fx.answer = [&](QDialog& d) {
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) previews << v->document();
            return int(QDialog::Rejected);
        };
        // With no animal window there is no current animal, so nothing is previewed.
        QVERIFY(!previewLitterData(fx.services, nullptr));
        fx.useAnimalWindow(int(m_dam));
        QVERIFY(previewLitterData(fx.services, nullptr));
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].allTexts().contains(QStringLiteral("B-Welpe 12")));
        // Naming the older litter directly prints its birth day 2024-03-05 as 05.03.2024.
        QVERIFY(previewLitterBook(fx.services, nullptr, m_emptyLitter));
        QCOMPARE(previews.size(), 2);
        QVERIFY(previews[1].allTexts().contains(QStringLiteral("05.03.2024")));

        // A female without litter: the data sheet shows no preview (the count stays 2), while the
        // litter book still opens with her name.
        fx.animalWindow.current = int(m_ownDam);
        QVERIFY(!previewLitterData(fx.services, nullptr));
        QCOMPARE(previews.size(), 2);
        QVERIFY(previewLitterBook(fx.services, nullptr));
        QCOMPARE(previews.size(), 3);
        QVERIFY(previews[2].allTexts().contains(QStringLiteral("Eigene")));
    }

    // Without a litter named, the preview takes the litter shown on the animal window's breeding page.
    void previewFollowsTheShownLitter() {
        // A real breeding page is built over catstamm, positioned on the dam; the shown litter is
        // read from the litter table's current row.
        test::ServicesFixture fx(*m_db);
        QString designation;
        fx.answer = [&](QDialog& d) {
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d))
                designation = v->document().pages.first().find(QStringLiteral("Wurfbez"))->text;
            return int(QDialog::Rejected);
        };
        Table animals(*m_db, QStringLiteral("catstamm"));
        animals.open();
        QVERIFY(animals.locate(QStringLiteral("LaufendeNummer"), {m_dam}));
        QWidget window;
        // The data source and the page are children of window and are deleted with it.
        auto* ds = new DataSource(&animals, &window);
        auto* page = new BreedingBookPage(fx.services, ds, &window);
        // window() hands back the widget that holds the breeding page, so the services can find
        // its LitterTab.
        struct ShownAnimal : test::StubAnimalWindow {
            QWidget* shown = nullptr;
            QWidget* window() override { return shown; }
        } animalWindow;
        animalWindow.current = int(m_dam);
        animalWindow.shown = &window;
        fx.services.setAnimalWindow(&animalWindow);
        auto* tab = page->findChild<LitterTab*>();
        QVERIFY(tab);
        Table& litters = tab->litters().table();
        // Moving the litters table to a row changes the shown litter: the empty litter prints "A",
        // the large one "B".
        for (const auto& [litter, shown] : {std::pair{m_emptyLitter, "A"}, std::pair{m_litter, "B"}}) {
            QVERIFY(litters.locate(QStringLiteral("LaufendeNummer"), {litter}));
            QCOMPARE(shownLitter(fx.services), litter);
            QVERIFY(previewLitterData(fx.services, nullptr));
            QCOMPARE(designation, QString::fromLatin1(shown));
        }
        // The stub is a local object; the services drop it here before it goes out of scope.
        fx.services.setAnimalWindow(nullptr);
    }

private:
    // Writes to QV_SCREENSHOT_DIR when that is set, so the PDFs can be looked at. Otherwise it
    // writes to a temporary folder removed on return; only the success of writePdf is checked.
    void renderPdf(const ReportDocument& doc, const QString& name) {
        QTemporaryDir pdf;
        const QString folder = qEnvironmentVariableIsSet("QV_SCREENSHOT_DIR")
                                   ? qEnvironmentVariable("QV_SCREENSHOT_DIR")
                                   : pdf.path();
        QVERIFY(ReportRenderer::writePdf(doc, QDir(folder).filePath(name)));
    }
};

QV_QTEST(LitterPrintoutsTest)
#include "LitterPrintoutsTest.moc"
