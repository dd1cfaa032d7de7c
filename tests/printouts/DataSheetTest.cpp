// The animal data sheet: what is read about an animal (titled name, parents' lines, breeder and owner,
// coat type, traits, breeding values, the picture), the breeding value block's geometry and the picture
// box, the page models against golden files (a full sample and one with long texts whose breeding value
// block runs over more than a page), the English captions, the preview of the current animal and the
// command line writing the sheet as PDF.

#include "CliCommands.h"
#include "GoldenFile.h"
#include "PrintoutChecks.h"
#include "ServicesFixture.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "printouts/ReportStammdaten.h"
#include "register/AnimalRecordRules.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include "TestDataFolder.h"
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using qv::test::checkTextsStayInside;
using qv::test::textsNamed;

namespace {

// Far longer than any name box, this name makes the page model shrink or wrap the name line of
// `m_long` in longTexts.
const QString kLongName = QStringLiteral(
    "Aurelia Filomena Henriette vom sehr langen Namen des Hauses am Waldrand hinter der Heide");

// Converts the sheet's layout units to millimetres through datasheet::unitsToMm. This lets
// expectations written in units, such as 179 or 48, be compared with the millimetre rectangles of
// placed items.
double units(double u) {
    return datasheet::unitsToMm(u);
}

} // namespace

// All slots share one temporary data folder and database. QtTest runs initTestCase before any
// other slot, so the rows and ids it stores are in place for every test that reads the three
// animals.
class DataSheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened in initTestCase on the temporary folder's "Daten" directory and kept for the whole
    // run. Every helper and slot goes through it, except commandLine, which opens its own.
    std::unique_ptr<Database> m_db;
    // Path of a 400×200 PNG written in initTestCase and linked to `m_dog` through the bilder
    // table. reading expects it back unchanged as the sheet's picture.
    QString m_picture;
    // Ids of the three animals read by the slots: the full sample, one with almost nothing filled
    // in, and one with long texts everywhere.
    qint64 m_dog = 0, m_bare = 0, m_long = 0;
    // Title text per animal id, handed to the reader through the callback in readOptions.
    // `QHash::value` returns an empty string for ids not inserted, such as the plain father.
    QHash<qint64, QString> m_titles;

    // Callers use the returned value as the id of the row just inserted, e.g. `breed` and `coat`
    // are later stored as foreign keys in catstamm.
    qint64 exec(const QString& sql, const QVariantMap& values = {}) {
        return test::execBound(*m_db, sql, values);
    }
    // Builds one INSERT from the map: each key becomes both a column and a named parameter `:key`.
    // Both lists come from one pass over the map, so columns and parameters line up. The key
    // "Zuechter" is written to the quoted column "Züchter", while its parameter keeps the ASCII
    // key.
    qint64 animal(const QVariantMap& values) {
        QStringList fields, params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            fields << (it.key() == QLatin1String("Zuechter") ? QStringLiteral("\"Züchter\"") : it.key());
            params << u':' + it.key();
        }
        return exec(
            QStringLiteral("INSERT INTO catstamm (%1) VALUES (%2)").arg(fields.join(u','), params.join(u',')),
            values);
    }
    // Inserts one assessment row for `dog`. `texts.value(i)` yields a null string for a missing
    // index, so a one-element list such as {"ruhig und freundlich"} fills only Wesen and leaves
    // the other three columns null.
    void breedingValue(qint64 dog, const QStringList& texts) {
        exec(QStringLiteral("INSERT INTO zuchtwert (Hund, Wesen, Gesundheit, Exterieur, Weiteres) "
                            "VALUES (:h, :w, :g, :e, :x)"),
             {{QStringLiteral("h"), dog},
              {QStringLiteral("w"), texts.value(0)},
              {QStringLiteral("g"), texts.value(1)},
              {QStringLiteral("e"), texts.value(2)},
              {QStringLiteral("x"), texts.value(3)}});
    }
    // The returned options capture `this`, so they must not be used after the fixture is gone.
    // Slots copy them and change single fields, such as `printPicture`, `picture` or `german`.
    DataSheetReadOptions readOptions() const {
        DataSheetReadOptions o;
        o.titles = [this](qint64 n) { return m_titles.value(n); };
        return o;
    }
    // `qFatal` aborts the whole run instead of failing one slot, because every later check would
    // dereference the missing sheet.
    AnimalDataSheet read(qint64 dog, DataSheetReadOptions o) {
        const std::optional<AnimalDataSheet> s = readAnimalDataSheet(*m_db, dog, o);
        if (!s) qFatal("animal %lld missing", dog);
        return *s;
    }
    AnimalDataSheet read(qint64 dog) { return read(dog, readOptions()); }
    // `drucklinks` and `druckoben` shift the printout; `makerSite` must show up in the page
    // footer, which sampleSheet checks on the second page.
    static DataSheetReportOptions reportOptions() {
        DataSheetReportOptions o;
        o.drucklinks = 12.0;
        o.druckoben = 8.0;
        o.makerSite = QStringLiteral("www.example.org");
        return o;
    }
    // Writes a PDF only when the variable is set, so a normal run leaves no files behind. The page
    // model checks do not depend on it.
    static void renderPdf(const ReportDocument& doc, const QString& name) {
        // For looking at the pages: QV_PRINTOUT_DIR=/some/folder keeps the PDF.
        const QString dir = qEnvironmentVariable("QV_PRINTOUT_DIR");
        if (!dir.isEmpty()) ReportRenderer::writePdf(doc, dir + u'/' + name);
    }

private slots:
    // A non-empty text from prepareGoldenLayout explains why the golden comparisons cannot run,
    // and it fails the setup with that message.
    void initTestCase() {
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));

        // The 2:1 ratio makes pictureBox give 179×90 units, which sampleSheet expects for the
        // placed picture.
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(QColor(0x80, 0x60, 0x40));
        m_picture = m_dir.filePath(QStringLiteral("bild.png"));
        QVERIFY(image.save(m_picture));

        const qint64 breed = exec(QStringLiteral("INSERT INTO rasse (RName) VALUES ('Berner Sennenhund')"));
        const qint64 coat = exec(QStringLiteral("INSERT INTO fellart (Bezeichnung) VALUES ('Langhaar')"));
        const qint64 hd =
            exec(QStringLiteral("INSERT INTO merkmale (Bezeichnung, farbe) VALUES ('HD-frei', 0)"));
        const qint64 eyes =
            exec(QStringLiteral("INSERT INTO merkmale (Bezeichnung, farbe) VALUES ('Augen frei', 0)"));
        const qint64 breeder =
            exec(QStringLiteral("INSERT INTO adr_dat (Name, Vorname, Strasse, Plz, Ort) VALUES "
                                "('Oberhausen', 'Maria', 'Am Forsthaus 12', '12345', 'Lindenberg')"));
        const qint64 streetOnly =
            exec(QStringLiteral("INSERT INTO adr_dat (Strasse, Ort) VALUES ('Heideweg 1', 'Heidestadt')"));
        // Emptying the table first leaves exactly one own address. reading then expects the owner
        // of the own animal to be "Ebert, Jana".
        exec(QStringLiteral("DELETE FROM eigen"));
        exec(QStringLiteral("INSERT INTO eigen (Name, Vorname, Strasse) VALUES ('Ebert', 'Jana', 'Weg 1')"));

        // The colour given here is what appears after the comma in the dog's father line, "Bruno
        // vom Eichenhain, schwarz".
        const qint64 father = animal({{QStringLiteral("Name"), QStringLiteral("Bruno vom Eichenhain")},
                                      {QStringLiteral("Geschlecht"), QStringLiteral("1")},
                                      {QStringLiteral("FellFarbe"), QStringLiteral("schwarz")}});
        // A mother without sex prints her bare name even with titles.
        const qint64 mother = animal({{QStringLiteral("Name"), QStringLiteral("Cora vom Eichenhain")},
                                      {QStringLiteral("Geschlecht"), QStringLiteral("")}});
        // This title is registered, but reading still expects the bare mother line, which shows
        // that an empty sex code drops titles.
        m_titles.insert(mother, QStringLiteral("CH"));
        // The sample animal fills most master data fields. Title "CH/JCH" with sex "1" becomes the
        // name line "CH/JCH Dino vom Eichenhain", and `zzlDatum` is read back as the breeding ban
        // date 2025-06-30.
        m_dog = animal({{QStringLiteral("Name"), QStringLiteral("Dino vom Eichenhain")},
                        {QStringLiteral("Geschlecht"), QStringLiteral("1")},
                        {QStringLiteral("Rasse"), breed},
                        {QStringLiteral("Zuchtbuchnummer1"), QStringLiteral("SSV 12/345")},
                        {QStringLiteral("Zuchtbuchnummer2"), QStringLiteral("FCI 99")},
                        {QStringLiteral("GebDatum"), QStringLiteral("2024-03-02")},
                        {QStringLiteral("FellFarbe"), QStringLiteral("tricolor")},
                        {QStringLiteral("Augenfarbe"), QStringLiteral("braun")},
                        {QStringLiteral("Vater"), father},
                        {QStringLiteral("Mutter"), mother},
                        {QStringLiteral("Zuechter"), breeder},
                        {QStringLiteral("Status"), 1},
                        {QStringLiteral("ChipNr"), QStringLiteral("276098100012345")},
                        {QStringLiteral("Blutgruppe"), QStringLiteral("DEA 1.1")},
                        {QStringLiteral("Tests"), QStringLiteral("DM frei")},
                        {QStringLiteral("Fellart"), coat},
                        {QStringLiteral("TaetoNr"), QStringLiteral("T-77")},
                        {QStringLiteral("Gewicht"), QStringLiteral("48 kg")},
                        {QStringLiteral("Groesse"), QStringLiteral("68 cm")},
                        {QStringLiteral("zzlDatum"), QStringLiteral("2025-06-30")},
                        {QStringLiteral("Feld2"), 1}});
        // With this title and sex "1", the name line becomes "CH/JCH Dino vom Eichenhain", as
        // reading checks.
        m_titles.insert(m_dog, QStringLiteral("CH/JCH"));
        // The picture path is stored as given. The reader returns it only while the file exists
        // and printing pictures is on (see withoutPicture).
        exec(QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (:k, :p)"),
             {{QStringLiteral("k"), m_dog}, {QStringLiteral("p"), m_picture}});
        // reading expects the two traits joined as "HD-frei / Augen frei", in the order they are
        // linked here.
        for (qint64 t : {hd, eyes})
            exec(QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (:k, :m)"),
                 {{QStringLiteral("k"), m_dog}, {QStringLiteral("m"), t}});
        // Two assessments: one with a one-line text, one with nothing to print.
        breedingValue(m_dog, {QStringLiteral("ruhig und freundlich")});
        // Only a blank Gesundheit text: the reader reports this assessment as empty, and
        // sampleSheet expects it to add no page.
        breedingValue(m_dog, {QString(), QStringLiteral(" "), QString(), QString()});

        // Sex code "3" and an owner address with only street and town. reading expects the owner
        // "Heideweg 1" and empty breeder, coat type, traits and picture.
        m_bare = animal({{QStringLiteral("Name"), QStringLiteral("Emil")},
                         {QStringLiteral("Geschlecht"), QStringLiteral("3")},
                         {QStringLiteral("Besitzer"), streetOnly}});

        // Long values everywhere; one assessment far longer than a page.
        QString essay;
        // Ninety numbered sentences; longTexts looks for "Satz 90 der" to prove the last sentence
        // is printed, not dropped.
        for (int i = 1; i <= 90; ++i)
            essay += QStringLiteral("Satz %1 der sehr ausführlichen Beurteilung des Wesens. ").arg(i);
        // A second animal with the plain father's name but a very long title string, so the long
        // animal's father line has to wrap.
        const qint64 titledFather = animal({{QStringLiteral("Name"), QStringLiteral("Bruno vom Eichenhain")},
                                            {QStringLiteral("Geschlecht"), QStringLiteral("1")},
                                            {QStringLiteral("FellFarbe"), QStringLiteral("schwarz")}});
        m_titles.insert(titledFather,
                        QStringLiteral("Int.CH/VDH-CH/Klub-Sieger/Bundessieger/Weltsieger/Europasieger"));
        // Long values in name, breeder (inserted inline and used as its id), colour and tests, to
        // push every field past its box.
        m_long =
            animal({{QStringLiteral("Name"), kLongName},
                    {QStringLiteral("Geschlecht"), QStringLiteral("2")},
                    {QStringLiteral("Vater"), titledFather},
                    {QStringLiteral("Zuechter"),
                     exec(QStringLiteral(
                         "INSERT INTO adr_dat (Name, Vorname) VALUES ('Oberhausen-Lindenberg-Wetterstein "
                         "zu Hohenstaufen am Rhein', 'Maria-Theresia Henriette Friederike')"))},
                    {QStringLiteral("FellFarbe"), QStringLiteral("schwarz mit lohfarbenen und weißen "
                                                                 "Abzeichen an Kopf, Brust und Läufen")},
                    {QStringLiteral("Tests"), QStringLiteral("DM frei, DNA-Profil hinterlegt, "
                                                             "Degenerative Myelopathie N/N, "
                                                             "Hyperurikosurie N/N, von Willebrand N/N")}});
        // Fourteen trait links, seven to each trait, so the joined Merkmale text runs over more
        // than one printed line.
        for (qint64 t : {hd, eyes, hd, eyes, hd, eyes, hd, eyes, hd, eyes, hd, eyes, hd, eyes})
            exec(QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (:k, :m)"),
                 {{QStringLiteral("k"), m_long}, {QStringLiteral("m"), t}});
        // The newlines in Gesundheit become three separate printed lines, and Exterieur is left
        // null. longTexts checks both.
        breedingValue(m_long,
                      {essay, QStringLiteral("gesund\nHD A\nED 0"), QString(), QStringLiteral("Lorem")});
    }

    // Each case runs titledName and then parentLine. E.g. titles "CH", sex "3", colour "schwarz"
    // gives "CH Rex", then "CH Rex, schwarz". Titles with an empty sex give just "Rex", and an
    // empty colour adds no comma.
    void namesAndParentLines() {
        struct Case {
            const char *titles, *sex, *colour, *line;
        };
        for (const Case& c :
             {Case{"", "1", "", "Rex"}, Case{"CH/JCH", "2", "", "CH/JCH Rex"}, Case{"CH/JCH", "", "", "Rex"},
              Case{"", "1", "schwarz", "Rex, schwarz"}, Case{"CH", "3", "schwarz", "CH Rex, schwarz"}}) {
            const QString name = animalrules::titledName(QString::fromUtf8(c.titles), QStringLiteral("Rex"),
                                                         QString::fromUtf8(c.sex));
            QCOMPARE(datasheet::parentLine(name, QString::fromUtf8(c.colour)), QString::fromUtf8(c.line));
        }
    }

    // Codes "1" to "4" map by position. With the German flag off, only the words male and female
    // change, and "Kastrat" stays. Empty or out-of-range codes give an empty text.
    void sexTexts() {
        const QStringList german{QStringLiteral("männlich"), QStringLiteral("weiblich"),
                                 QStringLiteral("Kastrat männlich"), QStringLiteral("Kastrat weiblich")};
        const QStringList other{QStringLiteral("male"), QStringLiteral("female"),
                                QStringLiteral("Kastrat male"), QStringLiteral("Kastrat female")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(datasheet::sexText(QString::number(i + 1), true), german[i]);
            QCOMPARE(datasheet::sexText(QString::number(i + 1), false), other[i]);
        }
        for (const char* code : {"", "0", "5", "12"})
            QVERIFY(datasheet::sexText(QString::fromLatin1(code), true).isEmpty());
    }

    // One-line texts: 22 units each and a block of 154; longer texts are counted in full, never cut at 256.
    void breedingValueGeometry() {
        // Arguments are the line counts of Wesen, Gesundheit, Exterieur and Weiteres. A count of 0
        // still gets one line's height of 22. The tops step by 22 plus gaps of 3, 5 and 5: 48, 73,
        // 100, 127. The block is 4×22 + 66 = 154.
        const auto one = datasheet::breedingValueGeometry({1, 0, 1, 1});
        QCOMPARE(one.height, (std::array<int, 4>{22, 22, 22, 22}));
        QCOMPARE(one.top, (std::array<int, 4>{48, 73, 100, 127}));
        QCOMPARE(one.blockHeight, 154);
        // Three hundred Wesen lines: height 6600, top[1] = 48 + 6600 + 3 = 6651, and top[2] = 6651
        // + 2×22 + 5 = 6700. The block is 304×22 + 66.
        const auto many = datasheet::breedingValueGeometry({300, 2, 1, 1});
        QCOMPARE(many.height[0], 300 * 22);
        QCOMPARE(many.top[1], 300 * 22 + 51);
        QCOMPARE(many.top[2], 300 * 22 + 44 + 56);
        QCOMPARE(many.blockHeight, (300 + 2 + 1 + 1) * 22 + 66);
    }

    // The longer side becomes 179 units, and the other side is scaled by the aspect ratio. In the
    // tall case, 76.3 comes out as 77 units. A zero-sized image gives width 0.
    void pictureBox() {
        const auto wide = datasheet::pictureBox(400, 200);
        QCOMPARE(wide.width, 179);
        QCOMPARE(wide.height, 90);
        const auto tall = datasheet::pictureBox(300, 700);
        QCOMPARE(tall.width, 77); // 178 * 3 / 7 = 76.3
        QCOMPARE(tall.height, 179);
        QCOMPARE(datasheet::pictureBox(0, 0).width, 0);
    }

    // The reader works out each field from the database and the title callback: name and parent
    // lines, sex text, the breeder's "Name, Vorname", the coat type's label and the traits joined
    // with " / ".
    void reading() {
        const AnimalDataSheet s = read(m_dog);
        QCOMPARE(s.nameLine, QStringLiteral("CH/JCH Dino vom Eichenhain"));
        QCOMPARE(s.breed, QStringLiteral("Berner Sennenhund"));
        QCOMPARE(s.sex, QStringLiteral("männlich"));
        QCOMPARE(s.fatherLine, QStringLiteral("Bruno vom Eichenhain, schwarz"));
        QCOMPARE(s.motherLine, QStringLiteral("Cora vom Eichenhain"));
        QCOMPARE(s.breeder, QStringLiteral("Oberhausen, Maria"));
        QCOMPARE(s.owner, QStringLiteral("Ebert, Jana")); // an own animal: the user's own address
        QCOMPARE(s.coatType, QStringLiteral("Langhaar"));
        QCOMPARE(s.traits, QStringLiteral("HD-frei / Augen frei"));
        QCOMPARE(s.breedingBan, QDate(2025, 6, 30));
        QCOMPARE(s.breedingValues.size(), 2);
        QVERIFY(!s.breedingValues[0].isEmpty());
        QVERIFY(s.breedingValues[1].isEmpty());
        QCOMPARE(s.picture, m_picture);

        const AnimalDataSheet bare = read(m_bare);
        QCOMPARE(bare.nameLine, QStringLiteral("Emil"));
        // The owner is a foreign key to an address with no name, so the street is the first line
        // of the address block.
        QCOMPARE(bare.owner, QStringLiteral("Heideweg 1")); // the first line of the owner's address block
        QVERIFY(bare.breeder.isEmpty() && bare.coatType.isEmpty() && bare.traits.isEmpty());
        QVERIFY(bare.picture.isEmpty());
        // An id with no catstamm row gives an empty optional rather than an empty sheet.
        QVERIFY(!readAnimalDataSheet(*m_db, 9999, readOptions()));
    }

    void sampleSheet() {
        // Laying out the sample gives the master data on page one and the breeding value block on
        // page two.
        const ReportDocument doc = dataSheetReport(read(m_dog), reportOptions()).layout();
        QCOMPARE(doc.pageCount(), 2); // the empty assessment prints no page
        const ReportPage& first = doc.pages.first();
        const PlacedItem* picture = nullptr;
        for (const PlacedItem& it : first.items)
            if (it.kind == PlacedItem::Kind::Picture) picture = &it;
        QVERIFY(picture);
        // The 179×90 size from pictureBox(400, 200), converted to millimetres.
        QCOMPARE(picture->rectMm.width(), units(179));
        QCOMPARE(picture->rectMm.height(), units(90));
        QCOMPARE(picture->rectMm.right(), 200.0); // top right, inside the right margin
        // With a picture at the top right, the name box is 510 units wide; withoutPicture expects
        // 695 units when there is none.
        QCOMPARE(first.find(QStringLiteral("Name"))->rectMm.width(), units(510));
        QCOMPARE(first.find(QStringLiteral("Name"))->text, QStringLiteral("CH/JCH Dino vom Eichenhain"));
        QCOMPARE(first.find(QStringLiteral("Vater"))->text, QStringLiteral("Bruno vom Eichenhain, schwarz"));
        QCOMPARE(first.find(QStringLiteral("LHaarart"))->text, QStringLiteral("Haarart:"));
        QCOMPARE(first.find(QStringLiteral("LTaetoNr"))->text, QStringLiteral("Tätonummer:"));
        QCOMPARE(first.find(QStringLiteral("GebDatum"))->text, QStringLiteral("02.03.2024"));
        // The block caption is absent from page one because the whole block moves to the next
        // page.
        QVERIFY(!first.find(QStringLiteral("LZuchtwert")));

        // The block on its own page: texts 22 units apart plus the gaps.
        const ReportPage& second = doc.pages[1];
        // Label tops relative to Wesen follow the geometry's tops: Gesundheit 73 − 48 = 25 and
        // Weiteres 127 − 48 = 79 units below. The end line sits at the block height minus 48
        // units, less 1 mm. The sums go through millimetre conversions, so these comparisons allow
        // a 1e-6 tolerance.
        const double wesen = second.find(QStringLiteral("LWesen"))->rectMm.top();
        QCOMPARE(wesen - second.find(QStringLiteral("LZuchtwert"))->rectMm.top(), units(48));
        QVERIFY(qAbs(second.find(QStringLiteral("LGesundheit"))->rectMm.top() - wesen - units(25)) < 1e-6);
        QVERIFY(qAbs(second.find(QStringLiteral("LWeiteres"))->rectMm.top() - wesen - units(79)) < 1e-6);
        QVERIFY(qAbs(second.find(QStringLiteral("ZuchtwertEnde"))->rectMm.top() - wesen -
                     (units(154 - 48) - 1.0)) < 1e-6);
        QCOMPARE(second.find(QStringLiteral("Wesen"))->text, QStringLiteral("ruhig und freundlich"));
        QVERIFY(second.texts().join(u' ').contains(QStringLiteral("www.example.org")));
        QVERIFY(second.hasText(QStringLiteral("Seite 2")));
        // Every text item on every page must stay within the given margin. The whole page model
        // dump is then compared with the golden file "datasheet-sample".
        checkTextsStayInside(doc, 10.0, true);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("datasheet-sample"));
        renderPdf(doc, QStringLiteral("datasheet-sample.pdf"));
    }

    // No picture with the setting off or the file gone: the wide name line, nothing at the top right.
    void withoutPicture() {
        // The picture disappears in two ways: printing turned off, or a picture path overriding
        // the stored one with a file that does not exist. Either way the sheet's picture is empty,
        // and the name box takes the full 695 units.
        DataSheetReadOptions off = readOptions();
        off.printPicture = false;
        DataSheetReadOptions gone = readOptions();
        gone.picture = m_dir.filePath(QStringLiteral("weg.jpg"));
        for (const DataSheetReadOptions& o : {off, gone}) {
            const AnimalDataSheet s = read(m_dog, o);
            QVERIFY(s.picture.isEmpty());
            const ReportDocument doc = dataSheetReport(s, reportOptions()).layout();
            for (const PlacedItem& it : doc.pages.first().items)
                QVERIFY(it.kind != PlacedItem::Kind::Picture);
            QCOMPARE(doc.pages.first().find(QStringLiteral("Name"))->rectMm.width(), units(695));
        }
    }

    // Long names and addresses shrink or wrap in their boxes; an assessment longer than a page runs on
    // over the next pages with every line printed and none below the footer.
    void longTexts() {
        // The essay alone needs more than a page, so at least three pages result.
        const AnimalDataSheet s = read(m_long);
        const ReportDocument doc = dataSheetReport(s, reportOptions()).layout();
        QVERIFY(doc.pageCount() >= 3);
        const QStringList wesen = textsNamed(doc, QStringLiteral("Wesen"));
        // The printed Wesen lines must equal breedingValueLines for the whole text. The width
        // passed is 210 mm less 12 (the `drucklinks` from reportOptions), 10 and 36 mm.
        QCOMPARE(wesen.size(), breedingValueLines(s.breedingValues[0].texts[0], 210.0 - 12.0 - 10.0 - 36.0));
        QVERIFY(wesen.join(u' ').contains(QStringLiteral("Satz 90 der")));
        QCOMPARE(textsNamed(doc, QStringLiteral("Gesundheit")),
                 (QStringList{QStringLiteral("gesund"), QStringLiteral("HD A"), QStringLiteral("ED 0")}));
        QCOMPARE(textsNamed(doc, QStringLiteral("Weiteres")), QStringList{QStringLiteral("Lorem")});
        // The titled father line wraps into several items, but its last one still ends with the
        // colour.
        QVERIFY(textsNamed(doc, QStringLiteral("Vater")).join(u' ').endsWith(QStringLiteral(", schwarz")));
        QVERIFY(textsNamed(doc, QStringLiteral("Merkmale")).size() > 1);
        checkTextsStayInside(doc, 10.0, true);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("datasheet-long"));
        renderPdf(doc, QStringLiteral("datasheet-long.pdf"));
    }

    // Loads the language tables into the database and opens the language on the LanguageService
    // singleton. Captions are then looked up with `languageBase` 10000, and `german` set to false
    // gives the English sex text "male".
    void englishCaptions() {
        LanguageData::load(*m_db);
        LanguageService::instance().openLanguage(*m_db);
        QVERIFY(LanguageService::instance().isLanguageOpen());
        DataSheetReadOptions ro = readOptions();
        ro.german = false;
        DataSheetReportOptions o = reportOptions();
        o.languageBase = 10000;
        const ReportDocument doc = dataSheetReport(read(m_dog, ro), o).layout();
        const ReportPage& first = doc.pages.first();
        QCOMPARE(first.find(QStringLiteral("LZuechter"))->text, QStringLiteral("Breeder:"));
        QCOMPARE(first.find(QStringLiteral("LBesitzer"))->text, QStringLiteral("Owner:"));
        QCOMPARE(first.find(QStringLiteral("Geschlecht"))->text, QStringLiteral("male"));
        QCOMPARE(doc.pages[1].find(QStringLiteral("LWesen"))->text, QStringLiteral("Temperament:"));
        QVERIFY(doc.pages[1].hasText(QStringLiteral("Page 2")));
        checkTextsStayInside(doc, 10.0, true);
        renderPdf(doc, QStringLiteral("datasheet-en.pdf"));
        // The service is a process-wide singleton. Closing it stops English captions from reaching
        // the later slots, whose checks expect German texts such as "Seite 2".
        LanguageService::instance().closeLanguage();
    }

    // The print menu's entry: pending input posted first, then the current animal's sheet in the preview.
    void previewOfTheCurrentAnimal() {
        // Every dialog the services open goes to `answer`. It keeps the document of each preview
        // dialog and rejects the dialog, so nothing blocks.
        test::ServicesFixture fx(*m_db);
        QVector<ReportDocument> previews;
        fx.answer = [&](QDialog& d) {
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) previews << v->document();
            return int(QDialog::Rejected);
        };
        // No animal window is registered yet, so there is no current animal and the preview is
        // refused.
        QVERIFY(!previewDataSheet(fx.services, nullptr));
        // The stub counts postInput calls and fails the post when `refuse` is set. This shows that
        // input is posted before the preview opens.
        struct Posting : test::StubAnimalWindow {
            int posts = 0;
            bool refuse = false;
            bool postInput() override {
                ++posts;
                return !refuse;
            }
        } window;
        window.current = int(m_bare);
        fx.services.setAnimalWindow(&window);
        QVERIFY(previewDataSheet(fx.services, nullptr));
        QCOMPARE(window.posts, 1);
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0].pages.first().find(QStringLiteral("Name"))->text, QStringLiteral("Emil"));
        // A refused post makes previewDataSheet return false before a preview opens, so the
        // captured count stays at one.
        window.refuse = true;
        QVERIFY(!previewDataSheet(fx.services, nullptr));
        QCOMPARE(previews.size(), 1);
    }

    // Runs the command line tool in-process against its own home and config folders. "init"
    // creates the data folder first; its exit code 0 means success.
    void commandLine() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        QCOMPARE(cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("init")} + at), 0);
        {
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            Query(db, QStringLiteral(
                          "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Rex', '1')"))
                .exec();
            // The title abbreviation "CH" comes from titelbez through titelhund. The PDF is
            // expected to show "CH Rex", so titles here come from the database, not from
            // `m_titles`.
            Query title(db,
                        QStringLiteral("INSERT INTO titelbez (Titel, Kuerzel) VALUES ('Champion', 'CH')"));
            title.exec();
            Query held(db, QStringLiteral("INSERT INTO titelhund (Hund, Titel) VALUES (1, :t)"));
            held.bindValue(QStringLiteral("t"), title.lastInsertId());
            held.exec();
            Query(db, QStringLiteral("INSERT INTO zuchtwert (Hund, Wesen) VALUES (1, 'sehr ausgeglichen')"))
                .exec();
        }
        const QString pdf = tmp.filePath(QStringLiteral("Rex.pdf"));
        QCOMPARE(
            cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("print")} + at +
                     QStringList{QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                                 QStringLiteral("1"), QStringLiteral("--pdf"), pdf}),
            0);
        QFile file(pdf);
        // A PDF file begins with the bytes "%PDF-", which is enough to tell that the file was
        // written as PDF.
        QVERIFY(file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-");
        // Checking the text is optional: without pdftotext on the PATH, the slot passes after the
        // header check.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The single assessment moves to its own page, so "Zuchtwert", its text and "Seite 2" must
        // all appear in the extracted text.
        for (const char* s : {"CH Rex", "männlich", "Zuchtwert", "sehr ausgeglichen", "Seite 2"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    }
};

QV_QTEST(DataSheetTest)
#include "DataSheetTest.moc"
