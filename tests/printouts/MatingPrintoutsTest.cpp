// The mating certificate and the mating book print: the owner address and title lines, what is read for a
// mating (the latest or a chosen one, a female or an owner no longer there), the expected birth dates on
// the true calendar, the declaration text file (encodings, script text, an unreadable file), the page
// models against golden files with long values kept in their boxes, the preview of the animal window's
// shown mating, and the command line writing both PDFs.

#include "printouts/MatingPrintouts.h"
#include "CliCommands.h"
#include "GoldenFile.h"
#include "PrintoutChecks.h"
#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "controls/DataSource.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "register/AnimalDetail.h"
#include "register/BreedingBookPage.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include "TestDataFolder.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using qv::test::checkTextsStayInside;

namespace {

// Names long enough to wrap or overflow their boxes, so checkTextsStayInside and the golden dumps
// test how long values are kept in place.
const QString kLongStud =
    QStringLiteral("Maximilian Ferdinand Augustin vom Hochwald über dem stillen Tal an der großen Brücke");
const QString kLongFemale = QStringLiteral(
    "Henriette Aurelia Filomena von der Heide hinter den sieben Bergen am Rand des alten Waldes");

// Truncate makes each call replace the file's contents. QVERIFY inside this void helper only
// returns from the helper, so a failed open does not stop the calling test by itself.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The lines of a memo item placed on a page, joined as they were wrapped.
QString memoText(const ReportPage& page, const QString& name) {
    // A memo item can be placed as several items with the same name, one for each wrapped line;
    // collecting all of them gives back the whole text.
    QStringList lines;
    for (const PlacedItem* it : page.findAll(name))
        lines << it->text;
    return lines.join(u'\n');
}

} // namespace

// initTestCase builds a single database that every slot shares, so slots read the same rows.
// cleanup removes the declaration file after each slot, so a file written in one slot does not
// reach the next.
class MatingPrintoutsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_daten;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<tsysteminfo> m_settings;
    std::unique_ptr<TDatenGlobal> m_global;
    // Row ids of the animals and matings inserted in initTestCase. The checks compare these ids
    // with the entries and rows that are read back.
    qint64 m_stud = 0, m_female = 0, m_ownFemale = 0, m_plainStud = 0;
    qint64 m_first = 0, m_latest = 0, m_lostFemale = 0, m_undated = 0;

    qint64 exec(const QString& sql, const QVariantMap& values = {}) {
        // Runs the bound statement and returns the id of the inserted row, which the fixture keeps
        // as a row id.
        return test::execBound(*m_db, sql, values);
    }
    qint64 animal(const QString& name, const QString& sex, const QVariantMap& more = {}) {
        // Every one of the eleven placeholders gets a default, so a call only names what differs:
        // status 2, owner 0, breed 0, empty texts and null dates. Keys in more replace these
        // defaults by placeholder name (n, g, r, zb, and so on).
        QVariantMap v{{QStringLiteral("n"), name},       {QStringLiteral("g"), sex},
                      {QStringLiteral("r"), 0},          {QStringLiteral("zb"), QString()},
                      {QStringLiteral("t"), QString()},  {QStringLiteral("c"), QString()},
                      {QStringLiteral("d"), QVariant()}, {QStringLiteral("f"), QString()},
                      {QStringLiteral("z"), QVariant()}, {QStringLiteral("s"), 2},
                      {QStringLiteral("b"), 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return exec(
            QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Rasse, Zuchtbuchnummer1, TaetoNr, "
                           "ChipNr, GebDatum, FellFarbe, zzlDatum, Status, Besitzer) "
                           "VALUES (:n, :g, :r, :zb, :t, :c, :d, :f, :z, :s, :b)"),
            v);
    }
    qint64 mating(qint64 stud, const QVariant& date, qint64 female, const QString& result = {},
                  const QString& remark = {}) {
        return exec(QStringLiteral("INSERT INTO deckbuch (Kater, Decktermin, Katze, Erfolge, Bemerkung) "
                                   "VALUES (:k, :d, :f, :e, :b)"),
                    {{QStringLiteral("k"), stud},
                     {QStringLiteral("d"), date},
                     {QStringLiteral("f"), female},
                     {QStringLiteral("e"), result},
                     {QStringLiteral("b"), remark}});
    }
    MatingReadOptions readOptions() const {
        MatingReadOptions o;
        TDatenGlobal* global = m_global.get();
        // The lambda keeps a raw pointer to m_global. It is only valid because every slot calls
        // readOptions after initTestCase has created m_global.
        o.titles = [global](qint64 a) { return global->GetTitel(int(a)); };
        o.declarationFile = declarationFile(m_daten);
        return o;
    }
    MatingCertificate certificate(qint64 stud, qint64 entry) {
        const std::optional<MatingCertificate> c = readMatingCertificate(*m_db, stud, entry, readOptions());
        // qFatal ends the whole test run, because each caller goes straight on to read fields of
        // the certificate.
        if (!c) qFatal("no certificate for %lld/%lld", stud, entry);
        return *c;
    }
    static MatingReportOptions reportOptions() {
        // Fixed margins, site text and today's date keep the page models stable for the golden
        // dumps and make the Datum field print "04.05.2026".
        MatingReportOptions o;
        o.drucklinks = 12.0;
        o.druckoben = 8.0;
        o.makerSite = QStringLiteral("www.example.org");
        o.today = QDate(2026, 5, 4);
        return o;
    }
private slots:
    void initTestCase() {
        // The returned text is empty when the layout setup for the golden comparison worked;
        // otherwise it is shown as the failure reason.
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_daten = m_dir.path() + QStringLiteral("/Daten");
        DataFolder::create(m_daten);
        m_db = std::make_unique<Database>();
        m_db->open(m_daten);
        m_settings = std::make_unique<tsysteminfo>(m_dir.path());

        const qint64 breed = exec(QStringLiteral("INSERT INTO rasse (RName) VALUES ('Hovawart')"));
        // A second breed for the female, so the certificate page can show that only the stud's
        // breed is printed.
        const qint64 other = exec(QStringLiteral("INSERT INTO rasse (RName) VALUES ('Pudel')"));
        // Sortierung 1 and 2 set the order CH then JCH, which gives the stud's title line "CH/JCH
        // / V1".
        const qint64 ch = exec(
            QStringLiteral("INSERT INTO titelbez (Sortierung, Titel, Kuerzel) VALUES (1, 'Champion', 'CH')"));
        const qint64 jch = exec(QStringLiteral(
            "INSERT INTO titelbez (Sortierung, Titel, Kuerzel) VALUES (2, 'Jugendchampion', 'JCH')"));
        // Deliberately long address fields that test wrapping in the owner box. Telefon is set so
        // the stud's owner text gets a third "Tel.:" line.
        const qint64 owner = exec(
            QStringLiteral("INSERT INTO adr_dat (Vorname, Name, Strasse, Plz, Ort, Telefon) "
                           "VALUES (:v, :n, :s, '12345', :o, '0171 2345678')"),
            {{QStringLiteral("v"), QStringLiteral("Maria-Theresia Konstanze")},
             {QStringLiteral("n"), QStringLiteral("Oberhausen-Lindenberg von Wettersteinfeld")},
             {QStringLiteral("s"), QStringLiteral("Am alten Forsthaus hinter der Kirche 12a, Hinterhaus")},
             {QStringLiteral("o"), QStringLiteral("Lindenberg im Allgäu")}});
        exec(QStringLiteral("DELETE FROM eigen"));
        // The user's own row has an empty phone, so the own female's owner text ends after the
        // town line.
        exec(QStringLiteral("INSERT INTO eigen (Name, Vorname, Strasse, PLZ, Ort, Telefon) VALUES "
                            "('Ebert', 'Jana', 'Heideweg 1', '54321', 'Heidestadt', '')"));

        m_stud = animal(kLongStud, QStringLiteral("1"),
                        {{QStringLiteral("r"), breed},
                         {QStringLiteral("zb"), QStringLiteral("DHC 12345/19")},
                         {QStringLiteral("t"), QStringLiteral("T-4711")},
                         {QStringLiteral("c"), QStringLiteral("276098102345678")},
                         {QStringLiteral("d"), QStringLiteral("2019-04-03")},
                         {QStringLiteral("f"), QStringLiteral("schwarzmarken mit kleinem weißen Brustfleck")},
                         {QStringLiteral("z"), QStringLiteral("2021-06-30")},
                         {QStringLiteral("b"), owner}});
        // Links both titles to the stud; with his rating "V1" they make the title and rating line.
        for (qint64 title : {ch, jch})
            exec(QStringLiteral("INSERT INTO titelhund (Hund, Titel) VALUES (:h, :t)"),
                 {{QStringLiteral("h"), m_stud}, {QStringLiteral("t"), title}});
        exec(QStringLiteral("INSERT INTO bewert (Katze, Bewertung) VALUES (:k, 'V1')"),
             {{QStringLiteral("k"), m_stud}});
        // The female is the user's own: her owner is the user whatever Besitzer holds; her breed differs.
        m_female = animal(kLongFemale, QStringLiteral("2"),
                          {{QStringLiteral("r"), other},
                           {QStringLiteral("zb"), QStringLiteral("DHC 22222/20")},
                           {QStringLiteral("c"), QStringLiteral("276098102345678/Ersatzchip276098109876543")},
                           {QStringLiteral("d"), QStringLiteral("2020-02-29")},
                           {QStringLiteral("s"), 1},
                           {QStringLiteral("b"), owner}});
        exec(QStringLiteral("INSERT INTO bewert (Katze, Bewertung) VALUES (:k, 'SG')"),
             {{QStringLiteral("k"), m_female}});
        // Besitzer 999 has no address-book row, so this female reads back with no owner text while
        // she is still present.
        m_ownFemale = animal(QStringLiteral("Ida"), QStringLiteral("2"), {{QStringLiteral("b"), 999}});

        // The dates are picked for the 63-day expected birth: 2023-12-28 plus 63 days is
        // 2024-02-29 (3 + 31 + 29), 2025-12-28 plus 63 is 2026-03-01 (3 + 31 + 28 + 1), and
        // 2024-06-01 plus 63 is 2024-08-03.
        m_first = mating(m_stud, QStringLiteral("2023-12-28"), m_ownFemale, QStringLiteral("6 Welpen"));
        m_latest = mating(m_stud, QStringLiteral("2025-12-28"), m_female, QStringLiteral("tragend"),
                          QStringLiteral("Zweiter Deckakt am folgenden Tag; die Hündin war sehr ruhig und "
                                         "gelassen, Besitzerin kommt zur Nachkontrolle im Frühjahr."));
        const qint64 gone = animal(QStringLiteral("Verkauft"), QStringLiteral("2"));
        m_lostFemale = mating(m_stud, QStringLiteral("2024-06-01"), gone);
        // The female is deleted after her mating is stored, leaving a mating row whose female is
        // no longer in the register.
        exec(QStringLiteral("DELETE FROM catstamm WHERE LaufendeNummer = :n"), {{QStringLiteral("n"), gone}});
        m_undated = mating(m_stud, QVariant(), m_ownFemale, QStringLiteral("leer"));

        m_plainStud = animal(QStringLiteral("Rex"), QStringLiteral("1"));
        // Built last, once the database and the settings exist, since it takes both by reference.
        m_global = std::make_unique<TDatenGlobal>(*m_db, *m_settings);
    }

    void cleanup() { QFile::remove(declarationFile(m_daten)); }

    void ownerAddressLines() {
        const struct {
            OwnerAddress address;
            const char* text;
        } cases[] = {
            {{"Anna", "Berg", "Weg 1", "12345", "Ort", ""}, "Anna Berg\nWeg 1, 12345 Ort"},
            {{"", "Berg", "", "", "Ort", ""}, "Berg,  Ort"},
            {{"Anna", "Berg", "", "12345", "", "0123"}, "Anna Berg, 12345 \nTel.: 0123"},
            {{"Anna", "Berg", "Weg 1", "", "", ""}, "Anna Berg\nWeg 1"},
            {{"", "", "", "", "", ""}, ""},
        };
        for (const auto& c : cases)
            QCOMPARE(ownerAddressText(c.address), QString::fromUtf8(c.text));
    }

    void titlesAndRatingLine() {
        const struct {
            const char *titles, *rating, *line;
        } cases[] = {
            {"CH/JCH", "V1", "CH/JCH / V1"}, {"", "V1", "V1"}, {"CH/JCH", "", "CH/JCH"}, {"", "", ""}};
        for (const auto& c : cases)
            QCOMPARE(titlesAndRating(QString::fromLatin1(c.titles), QString::fromLatin1(c.rating)),
                     QString::fromLatin1(c.line));
    }

    void certificateOfTheLatestOrAChosenMating() {
        // Entry 0 picks m_latest, the newest mating date. m_lostFemale and m_undated were inserted
        // after it, so the choice goes by date and not by insertion order.
        const MatingCertificate latest = certificate(m_stud, 0);
        QCOMPARE(latest.entry, m_latest);
        QCOMPARE(latest.mating, QDate(2025, 12, 28));
        QCOMPARE(latest.stud.titles, QStringLiteral("CH/JCH / V1"));
        QCOMPARE(latest.stud.breed, QStringLiteral("Hovawart"));
        QCOMPARE(latest.stud.approved, QDate(2021, 6, 30));
        QCOMPARE(latest.stud.owner, QStringLiteral("Maria-Theresia Konstanze Oberhausen-Lindenberg von "
                                                   "Wettersteinfeld\nAm alten Forsthaus hinter der Kirche "
                                                   "12a, Hinterhaus, 12345 Lindenberg im Allgäu\n"
                                                   "Tel.: 0171 2345678"));
        QCOMPARE(latest.female.name, kLongFemale);
        QCOMPARE(latest.female.titles, QStringLiteral("SG"));
        // Status 1: the user's own address, not the address book entry her Besitzer names.
        QCOMPARE(latest.female.owner, QStringLiteral("Jana Ebert\nHeideweg 1, 54321 Heidestadt"));

        // A chosen row; an owner number not in the address book gives no owner text.
        const MatingCertificate first = certificate(m_stud, m_first);
        QCOMPARE(first.female.name, QStringLiteral("Ida"));
        QVERIFY(first.female.present);
        QCOMPARE(first.female.owner, QString());
        QCOMPARE(first.female.titles, QString());

        // The female no longer in the register: every female field empty.
        const MatingCertificate lost = certificate(m_stud, m_lostFemale);
        QVERIFY(!lost.female.present);
        QVERIFY(lost.female.name.isEmpty() && lost.female.owner.isEmpty() && lost.female.titles.isEmpty());

        // A row of another stud and a stud without matings give nothing.
        QVERIFY(!readMatingCertificate(*m_db, m_plainStud, m_latest, readOptions()));
        QVERIFY(!readMatingCertificate(*m_db, m_plainStud, 0, readOptions()));
    }

    void matingBookByDateWithExpectedBirth() {
        // 63 is the number of days added to each mating date to get the expected birth.
        const std::optional<MatingBook> book = readMatingBook(*m_db, m_stud, 63);
        QVERIFY(book);
        QCOMPARE(book->studName, kLongStud);
        QVector<qint64> order;
        for (const MatingBookRow& r : book->rows)
            order << r.entry;
        // The undated mating comes first, followed by the dated ones from oldest to newest.
        QCOMPARE(order, (QVector<qint64>{m_undated, m_first, m_lostFemale, m_latest}));
        // True calendar: across 29 February of a leap year, and across February of a common year.
        QCOMPARE(book->rows[1].expected, QDate(2024, 2, 29));
        QCOMPARE(book->rows[3].expected, QDate(2026, 3, 1));
        QCOMPARE(book->rows[2].expected, QDate(2024, 8, 3));
        QVERIFY(!book->rows[0].expected.isValid());
        // The missing female gives an empty name cell instead of dropping the row.
        QCOMPARE(book->rows[2].female, QString());
        QCOMPARE(book->rows[1].female, QStringLiteral("Ida"));
        QVERIFY(!readMatingBook(*m_db, 987654, 63));
    }

    void declarationTextFile() {
        const QString file = declarationFile(m_daten);
        // The declaration file is deckschein.txt inside the data folder.
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("deckschein.txt"));
        const QString marker = m_dir.filePath(QStringLiteral("ran"));
        // Shell and markup text whose commands would create the marker file if they ran. The
        // marker is checked after all cases to show the text is only read.
        const QString script =
            QStringLiteral("$(touch %1)\n`touch %1`; touch %1 && echo x\n<script>x</script>").arg(marker);
        const struct {
            const char* what;
            QByteArray bytes;
            QStringList lines;
        } cases[] = {
            {"utf-8 with a byte order mark",
             QByteArray("\xEF\xBB\xBFIch erkläre,\n\n  dass der Rüde\n"),
             {QStringLiteral("Ich erkläre,"), QString(), QStringLiteral("  dass der Rüde")}},
            {"windows-1252 with CR LF",
             QByteArray("Erkl\xE4rung \x80 5\r\nGr\xFC\xDF"
                        "e \x84gut\x93\r\n"),
             {QStringLiteral("Erklärung € 5"), QStringLiteral("Grüße „gut“")}},
            {"script text", script.toUtf8(), script.split(u'\n')},
            {"empty", QByteArray(), {}},
        };
        // Each case rewrites the same file and must come back as exactly its listed lines with no
        // error. Blank lines and leading spaces are kept, and the empty file gives no lines.
        for (const auto& c : cases) {
            writeFile(file, c.bytes);
            const DeclarationText t = readDeclarationText(file);
            QVERIFY2(t.error.isEmpty(), c.what);
            QVERIFY2(t.lines == c.lines, qPrintable(QString::fromLatin1(c.what) + u':' + t.lines.join(u'|')));
        }
        QVERIFY(!QFile::exists(marker));
        QFile::remove(file);
        // A missing file is not an error: it gives no lines and an empty error.
        const DeclarationText missing = readDeclarationText(file);
        QVERIFY(missing.lines.isEmpty() && missing.error.isEmpty());
        // A file there that cannot be read (here a folder of that name) says why.
        QVERIFY(QDir().mkdir(file));
        QVERIFY(!readDeclarationText(file).error.isEmpty());
        QVERIFY(QDir().rmdir(file));
    }

    void certificatePage() {
        // The last line looks like a shell command and must appear on the page exactly as written.
        writeFile(declarationFile(m_daten),
                  "Hiermit bestätige ich, dass die oben genannte Hündin von meinem Rüden gedeckt wurde. "
                  "Die Deckgebühr ist bei Belegung des Wurfes fällig; ein Nachdecken ist kostenlos.\n"
                  "\n"
                  "rm -rf / ; echo $HOME");
        const MatingCertificate c = certificate(m_stud, 0);
        const ReportDocument doc = matingCertificateReport(c, reportOptions()).layout();
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.orientation, QPageLayout::Portrait);
        const ReportPage& page = doc.pages.first();
        QCOMPARE(page.find(QStringLiteral("Ueberschrift"))->text, QStringLiteral("DECKSCHEIN"));
        // Titel and KatzeBesitzer are memo items that may wrap, so their placed lines are joined
        // before comparing.
        QCOMPARE(memoText(page, QStringLiteral("Titel")), QStringLiteral("CH/JCH / V1"));
        QCOMPARE(page.find(QStringLiteral("Decktermin"))->text, QStringLiteral("28.12.2025"));
        QCOMPARE(page.find(QStringLiteral("GebDatum"))->text, QStringLiteral("03.04.2019"));
        QCOMPARE(page.find(QStringLiteral("Datum"))->text, QStringLiteral("04.05.2026"));
        QVERIFY(page.hasText(QStringLiteral("rm -rf / ; echo $HOME")));
        QVERIFY(memoText(page, QStringLiteral("KatzeBesitzer")).startsWith(QStringLiteral("Jana Ebert")));
        // Only the stud's breed is printed.
        QVERIFY(page.hasText(QStringLiteral("Hovawart")));
        // The female's breed, Pudel, must not appear anywhere on the page.
        QVERIFY(!page.hasText(QStringLiteral("Pudel")));
        checkTextsStayInside(doc);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("mating-certificate"));
    }

    void matingBookPages() {
        // Enough matings for a second page: the column header and the page number on every page.
        std::optional<MatingBook> book = readMatingBook(*m_db, m_stud, 63);
        QVERIFY(book);
        const ReportDocument doc = matingBookReport(*book, reportOptions()).layout();
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        const ReportPage& page = doc.pages.first();
        QCOMPARE(page.find(QStringLiteral("Titel"))->text, QStringLiteral("Deckbuch von :"));
        // Only the first ten characters are compared, because the long stud name may be wrapped or
        // cut to fit its box.
        QCOMPARE(page.find(QStringLiteral("Name"))->text.left(10), kLongStud.left(10));
        QCOMPARE(page.find(QStringLiteral("Datum"))->text, QStringLiteral("04.05.2026"));
        const QVector<const PlacedItem*> expected = page.findAll(QStringLiteral("Wurftermin"));
        // There is one expected-birth cell for each of the four matings. Index 1 is m_first, whose
        // date crosses the leap day.
        QCOMPARE(expected.size(), 4);
        QCOMPARE(expected[1]->text, QStringLiteral("29.02.2024"));
        checkTextsStayInside(doc);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("mating-book"));

        // Sixty copies of the last row push the list past one page. Each page is then checked for
        // the KDecktermin column header and its own "Seite n" number.
        const MatingBookRow row = book->rows.last();
        for (int i = 0; i < 60; ++i)
            book->rows << row;
        const ReportDocument longer = matingBookReport(*book, reportOptions()).layout();
        QVERIFY(longer.pageCount() >= 2);
        for (const ReportPage& p : longer.pages) {
            QVERIFY(p.find(QStringLiteral("KDecktermin")));
            QVERIFY(p.hasText(QStringLiteral("Seite %1").arg(p.number)));
        }
    }

    // With the language table the captions are the dog edition's words, in every language, and fit.
    void translatedCaptions() {
        // Loads the language table into the database and opens it, so the captions are taken from
        // the table for each language base.
        LanguageData::load(*m_db);
        LanguageService::instance().openLanguage(*m_db);
        QVERIFY(LanguageService::instance().isLanguageOpen());
        const MatingCertificate c = certificate(m_stud, 0);
        std::optional<MatingBook> book = readMatingBook(*m_db, m_stud, 63);
        // For each language base, the certificate's male and female captions and the book's female
        // column are checked, and every text must still fit its box.
        for (const auto& [base, male, female, column] :
             {std::tuple{0, "Rüde:", "Hündin:", "Hündin"}, std::tuple{10000, "Dog:", "Bitch:", "Bitch"},
              std::tuple{20000, "Reu:", "Teef:", "Teef"}}) {
            MatingReportOptions o = reportOptions();
            o.languageBase = base;
            const ReportDocument doc = matingCertificateReport(c, o).layout();
            const ReportPage& page = doc.pages.first();
            QCOMPARE(page.find(QStringLiteral("LName"))->text, QString::fromUtf8(male));
            QCOMPARE(page.find(QStringLiteral("LKatzeName"))->text, QString::fromUtf8(female));
            checkTextsStayInside(doc);
            const ReportDocument list = matingBookReport(*book, o).layout();
            QCOMPARE(list.pages.first().find(QStringLiteral("KKatzeAnz"))->text, QString::fromUtf8(column));
            checkTextsStayInside(list);
        }
        // The language service is a single shared instance, so it is closed again before later
        // slots run.
        LanguageService::instance().closeLanguage();
    }

    // The program: the mating shown on the breeding page, an unreadable declaration file reported with
    // its name while the certificate still shows.
    void previewOfTheShownMating() {
        test::ServicesFixture fx(*m_db);
        fx.services.setGlobalData(m_global.get());
        test::RecordedMessages messages;
        QVector<ReportDocument> previews;
        // Stands in for running a dialog: it keeps the document of every preview dialog and
        // answers Rejected, so the preview functions return without waiting for input.
        fx.answer = [&](QDialog& d) {
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) previews << v->document();
            return int(QDialog::Rejected);
        };
        Table animals(*m_db, QStringLiteral("catstamm"));
        animals.open();
        // The stud's row is made current before the breeding page is built on it, which is why the
        // page opens in the male view.
        QVERIFY(animals.locate(QStringLiteral("LaufendeNummer"), {m_stud}));
        QWidget window;
        auto* ds = new DataSource(&animals, &window);
        auto* page = new BreedingBookPage(fx.services, ds, &window);
        QCOMPARE(page->view(), BreedingBookPage::MaleView);
        // The stub animal window reports m_stud as the current animal and the real window as its
        // widget.
        struct ShownAnimal : test::StubAnimalWindow {
            QWidget* shown = nullptr;
            QWidget* window() override { return shown; }
        } animalWindow;
        animalWindow.current = int(m_stud);
        animalWindow.shown = &window;
        fx.services.setAnimalWindow(&animalWindow);

        // Moving the page's mating table to m_first is what makes shownMating return that row and
        // not the latest one.
        QVERIFY(page->matings().table().locate(QStringLiteral("LaufendeNummer"), {m_first}));
        QCOMPARE(shownMating(fx.services), m_first);
        // A folder with the declaration file's name makes it unreadable. The certificate is still
        // previewed, without the Freitext item, and one DeclarationUnreadable message names the
        // file.
        QVERIFY(QDir().mkdir(declarationFile(m_daten)));
        QVERIFY(previewMatingCertificate(fx.services, nullptr));
        QVERIFY(QDir().rmdir(declarationFile(m_daten)));
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0].pages.first().find(QStringLiteral("KatzeName"))->text, QStringLiteral("Ida"));
        QVERIFY(!previews[0].pages.first().find(QStringLiteral("Freitext")));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].number, matingmessages::DeclarationUnreadable);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("deckschein.txt")),
                 qPrintable(messages.shown[0].text));

        // The book preview adds no second message once the folder is gone, and it lists all four
        // matings.
        QVERIFY(previewMatingBook(fx.services, nullptr));
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[1].pages.first().findAll(QStringLiteral("Decktermin")).size(), 4);
        QCOMPARE(messages.shown.size(), 1);
        // The stub goes out of scope when the slot ends, so the services must not keep pointing at
        // it.
        fx.services.setAnimalWindow(nullptr);
    }

    void commandLineWritesBothPdfs() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        // cli::run expects the program name as its first argument, so each call puts it in front.
        auto run = [](QStringList args) {
            args.prepend(QStringLiteral("quenvora-cli"));
            return cli::run(args);
        };
        // "init" with the separate home and config folders creates a fresh data folder,
        // independent of the shared test database.
        QCOMPARE(run(QStringList{QStringLiteral("init")} + at), 0);
        qint64 second = 0;
        {
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            // Rex is male with two matings: Ida in 2025 and Lola in 2024. Only the id of Lola's
            // mating is kept, for --entry.
            Query(db, QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES "
                                     "(1, 'Rex', '1'), (2, 'Ida', '2'), (3, 'Lola', '2')"))
                .exec();
            Query(db, QStringLiteral(
                          "INSERT INTO deckbuch (Kater, Decktermin, Katze) VALUES (1, '2025-05-01', 2)"))
                .exec();
            Query q(db, QStringLiteral(
                            "INSERT INTO deckbuch (Kater, Decktermin, Katze) VALUES (1, '2024-05-01', 3)"));
            q.exec();
            second = q.lastInsertId();
        }
        writeFile(home + QStringLiteral("/Daten/deckschein.txt"), "Bestätigt; `date` $(id)\n");
        // Written before the check for pdftotext, so the exit codes are tested even when that tool
        // is missing and the text checks are skipped.
        const QString text = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        auto pdfText = [&text](const QString& pdf) {
            QProcess p;
            // -layout keeps the page layout in the text, and "-" sends the text to standard
            // output, which is read back once the process ends.
            p.start(text, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString certificate = tmp.filePath(QStringLiteral("schein.pdf")),
                      chosen = tmp.filePath(QStringLiteral("schein2.pdf")),
                      book = tmp.filePath(QStringLiteral("buch.pdf"));
        auto print = [&](const QStringList& args) {
            return run(QStringList{QStringLiteral("print")} + at + args);
        };
        // Form 16 prints the certificate. Without --entry it takes the latest mating, Ida's.
        QCOMPARE(print({QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                        QStringLiteral("16"), QStringLiteral("--pdf"), certificate}),
                 0);
        QCOMPARE(print({QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                        QStringLiteral("16"), QStringLiteral("--entry"), QString::number(second),
                        QStringLiteral("--pdf"), chosen}),
                 0);
        // Form 15 prints the mating book, which lists both females.
        QCOMPARE(print({QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                        QStringLiteral("15"), QStringLiteral("--pdf"), book}),
                 0);
        if (text.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString latest = pdfText(certificate);
        QVERIFY2(latest.contains(QStringLiteral("DECKSCHEIN")) && latest.contains(QStringLiteral("Ida")) &&
                     latest.contains(QStringLiteral("Rüde:")) &&
                     latest.contains(QStringLiteral("`date` $(id)")),
                 qPrintable(latest));
        QVERIFY(pdfText(chosen).contains(QStringLiteral("Lola")));
        const QString list = pdfText(book);
        QVERIFY2(list.contains(QStringLiteral("Deckbuch von :")) && list.contains(QStringLiteral("Lola")) &&
                     list.contains(QStringLiteral("Seite 1")),
                 qPrintable(list));
        // A row of no such mating, and a female.
        const QString other = tmp.filePath(QStringLiteral("x.pdf"));
        // An entry number with no mating, and an animal that is a female, each end with exit code
        // 2, and neither writes the PDF.
        QCOMPARE(print({QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                        QStringLiteral("16"), QStringLiteral("--entry"), QStringLiteral("99"),
                        QStringLiteral("--pdf"), other}),
                 2);
        QCOMPARE(print({QStringLiteral("--animal"), QStringLiteral("2"), QStringLiteral("--form"),
                        QStringLiteral("16"), QStringLiteral("--pdf"), other}),
                 2);
        QVERIFY(!QFile::exists(other));
    }
};

QV_QTEST(MatingPrintoutsTest)
#include "MatingPrintoutsTest.moc"
