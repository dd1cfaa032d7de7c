/*
 * Tests the module that opens the animal tables and composes an animal's display lines. A fixture
 * creates a German-locale data folder with seed data and inserts a breed, colours, addresses,
 * titles, traits and two animals: Asta with nearly every detail and Bello with almost none. The
 * module is built lazily, so each test can first set the item order through order() and the
 * language. rows() runs Katzendaten for a kind, an animal number and a generation, and returns the
 * module's daten list, which each test compares line by line. Parameterised cases check the age
 * text directly against the words() lookup.
 */
#include "globaldata/DatenGlobal.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Language-text lookup handed to the module. Four numbers map to German unit words, and any other
// number comes back as its digits, so an unexpected lookup shows up as a bare number in the
// output.
QString words(int number) {
    switch (number) {
    case 1485:
        return QStringLiteral("Jahre");
    case 1486:
        return QStringLiteral("Monate");
    case 1487:
        return QStringLiteral("Tage");
    case 1488:
        return QStringLiteral("Wochen");
    }
    return QString::number(number);
}

// Inserts one row from a name-to-value map and returns its new rowid. Field names are
// double-quoted, so names such as Züchter work. The placeholders :p0, :p1, ... are bound in a
// second walk over the same map; both walks go in the map's sorted key order, so each value meets
// its own field.
qint64 insert(qv::Database& db, const QString& table, const QVariantMap& values) {
    QStringList fields, place;
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
        fields << QLatin1Char('"') + it.key() + QLatin1Char('"');
        place << QStringLiteral(":p%1").arg(i);
    }
    qv::Query q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, fields.join(QLatin1Char(',')), place.join(QLatin1Char(','))));
    i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i)
        q.bindValue(QStringLiteral("p%1").arg(i), it.value());
    q.exec();
    // The rowid is read from the SQLite connection handle right after exec, on the same
    // connection.
    return sqlite3_last_insert_rowid(db.handle());
}

// A data folder with seed data and a few animals of one breed; the module is created on demand so
// that each test can set the order arrays and the language first.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The German default locale makes dates appear as 15.01.2010 in every expected line, even
        // in the English tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(dir.isValid());
        daten = dir.path() + QStringLiteral("/Daten");
        // The created folder already holds seed rows that later lookups find by name, such as the
        // Kurzhaar coat type and the C.I.B. title.
        qv::DataFolder::create(daten);
        db.open(daten);
        info = std::make_unique<tsysteminfo>(dir.path() + QStringLiteral("/cfg"));

        breed = int(insert(db, QStringLiteral("rasse"),
                           {{"RName", "Testrasse"}, {"RKurzname", "TR"}, {"RNameEng", "Test breed"}}));
        // Two colours share the name blau and differ only in Rasseinfo and number, so the
        // per-breed form "(Lh) blau" must pick B2 and "(Kh) blau" must pick B1. The third colour
        // has no number at all.
        insert(db, QStringLiteral("farbe"),
               {{"Farbname", "blau"}, {"Rasseinfo", "Kh"}, {"Farbnummer", "B1"}});
        insert(db, QStringLiteral("farbe"),
               {{"Farbname", "blau"}, {"Rasseinfo", "Lh"}, {"Farbnummer", "B2"}});
        insert(db, QStringLiteral("farbe"), {{"Farbname", "ohne Nummer"}});
        const qint64 breeder =
            insert(db, QStringLiteral("adr_dat"), {{"Vorname", "Eva"}, {"Name", "Muster"}});
        const qint64 owner = insert(db, QStringLiteral("adr_dat"), {{"Name", "Huber"}});
        const qint64 shortHair =
            firstId(QStringLiteral("SELECT LaufendeNummer FROM fellart WHERE Bezeichnung = "
                                   "'Kurzhaar'"));

        // Asta has nearly every item filled in, with status 2 and the address Huber as owner, so
        // the owner line shows that address.
        asta = int(insert(db, QStringLiteral("catstamm"),
                          {{"Name", "Asta vom Berg"},
                           {"Geschlecht", "2"},
                           {"Rasse", breed},
                           {"FellFarbe", "schwarz"},
                           {"Augenfarbe", "braun"},
                           {"Zuchtbuchnummer1", "VDH 123"},
                           {"Zuchtbuchnummer2", "ZB 2"},
                           {"GebDatum", "2010-01-15"},
                           {QStringLiteral("Züchter"), breeder},
                           {"Besitzer", owner},
                           {"Status", 2},
                           {"Blutgruppe", "DEA 1"},
                           {"Tests", "HD A"},
                           {"ChipNr", "276000"},
                           {"Toddatum", "2020-02-01"},
                           {"TaetoNr", "T1"},
                           {"Fellart", shortHair},
                           {"TitelUSA1", "3"}}));
        // Entered in reverse title order: the composed title follows the title number.
        const qint64 intCh =
            insert(db, QStringLiteral("titelbez"), {{"Titel", "Int. Champion"}, {"Kuerzel", "Int. Ch."}});
        // A title without an abbreviation adds nothing to the composed title, which is why it
        // never appears in the expected strings.
        const qint64 leer = insert(db, QStringLiteral("titelbez"), {{"Titel", "ohne Kürzel"}});
        cib = firstId(QStringLiteral("SELECT LaufendeNummer FROM titelbez WHERE Kuerzel = 'C.I.B.'"));
        insert(db, QStringLiteral("titelhund"), {{"Hund", asta}, {"Titel", intCh}});
        insert(db, QStringLiteral("titelhund"), {{"Hund", asta}, {"Titel", leer}});
        insert(db, QStringLiteral("titelhund"), {{"Hund", asta}, {"Titel", cib}});

        const qint64 stb = insert(db, QStringLiteral("merkmale"),
                                  {{"Bezeichnung", "Stammbaum"}, {"Kuerzel", "Stb"}, {"farbe", 0}});
        insert(db, QStringLiteral("katzemerkmal"), {{"Katze", asta}, {"Merkmal", 1}});
        insert(db, QStringLiteral("katzemerkmal"), {{"Katze", asta}, {"Merkmal", stb}});
        insert(db, QStringLiteral("katzemerkmal"), {{"Katze", asta}, {"Merkmal", 2}});
        insert(db, QStringLiteral("bewert"), {{"Katze", asta}, {"Bewertung", "V1 CAC"}});
        // The purchase and sale dates surface only in the matings kind, through the Gekauft and
        // Verkauft items.
        insert(db, QStringLiteral("verkauft"),
               {{"Katze", asta}, {"Gekauftam", "2010-03-01"}, {"Verkauftam", "2011-06-05"}});

        // A plain animal: no title, no breed, colour in the per-breed form.
        bello = int(insert(db, QStringLiteral("catstamm"),
                           {{"Name", "Bello"}, {"Geschlecht", "1"}, {"FellFarbe", "(Lh) blau"}}));
    }

    // Returns the first column of the first row, or 0 when the query finds nothing.
    qint64 firstId(const QString& sql) {
        qv::Query q(db, sql);
        q.open();
        return q.isEmpty() ? 0 : q.value(0).toLongLong();
    }

    // Sets the item order for screen, print and matings. An empty print or matings order falls
    // back to the pedigree order, and applyWithoutWindow applies the settings without opening a
    // window.
    void order(const QString& pedigree, const QString& druck = {}, const QString& mating = {}) {
        info->stammbaumAnzeige = pedigree;
        info->stammbaumDrucken = druck.isEmpty() ? pedigree : druck;
        info->verpaarungAnzeige = mating.isEmpty() ? pedigree : mating;
        info->applyWithoutWindow();
    }

    // Builds the module on first use, with words() as the language lookup and a hook that collects
    // reported file names. Order and language must therefore be set before the first call. Later
    // changes to info are still seen, as the matings test shows when it switches to English.
    TDatenGlobal& module() {
        if (!dg) {
            TDatenGlobal::Hooks a;
            a.languageText = words;
            a.reportError = [this](const std::exception&, const QString& file) { reported << file; };
            dg = std::make_unique<TDatenGlobal>(db, *info, a);
        }
        return *dg;
    }

    // Runs Katzendaten and returns a copy of daten. The title outputs are discarded; tests that
    // need them call Katzendaten themselves.
    QStringList rows(int typ, int num, int generation = 1, bool changeLanguage = false,
                     const QString& zusatz = {}) {
        quint8 titleNumber = 0;
        bool titlePresent = false;
        module().Katzendaten(typ, num, titleNumber, changeLanguage, generation, titlePresent, zusatz);
        return module().daten;
    }

    QTemporaryDir dir;
    QString daten;
    qv::Database db;
    std::unique_ptr<tsysteminfo> info;
    std::unique_ptr<TDatenGlobal> dg;
    QStringList reported;
    int breed = 0, asta = 0, bello = 0;
    qint64 cib = 0;
};

// All 22 item names in one order. With this order Asta yields 20 lines, because items without
// data, such as Zuchtbuchnr3, add no line.
const QString AllItems = QStringLiteral(
    "Titel,Farbe,Augenfarbe,Zuchtbuchnr1,Zuchtbuchnr2,Zuchtbuchnr3,Geburtsdatum,Züchter,Besitzer,Farbcode,"
    "Rasse,Rassecode,Showerfolge,RF-Code,Blutgruppe,Tests,Chipnummer,Gestorben,IK - AVK,Merkmale,Täto-Nr.,"
    "Fellart");

TEST_F(GlobalDataTest, OpensEveryTableAndStartsWithEmptyState) {
    order(QStringLiteral("Titel"));
    TDatenGlobal& g = module();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char(',')).toStdString();
    for (qv::Table* t : {&g.dbKatze, &g.dbKatzeTitel, &g.dbTitel, &g.dbFarbe, &g.dbRasse, &g.dbAugen,
                         &g.dbBewertung, &g.dbKatzeMerkmal, &g.dbMerkmale, &g.dbAdrDat, &g.dbGekVerk,
                         &g.TableFellart, &g.dbTitelName, &g.dbTitelHund, &g.DBBild, &g.DBFarbeGen})
        EXPECT_TRUE(t->isOpen()) << t->tableName().toStdString();
    // Initial state: no new-pedigree flag, no animal number, an empty name and a blank pointer
    // character.
    EXPECT_FALSE(g.NeuausStb);
    EXPECT_EQ(g.CatNr, 0);
    EXPECT_TRUE(g.CatNameVM.isEmpty());
    EXPECT_EQ(g.VMZeiger, QLatin1Char(' '));
}

TEST_F(GlobalDataTest, ScreenKindsListEveryItemInTheOrderOfTheSettings) {
    order(AllItems);
    const QString num = QString::number(asta);
    // The title line joins the abbreviations with a slash, then the name and the record number in
    // braces. In this kind the labelled items use "Label:" with no space.
    const QStringList expected = {
        QStringLiteral("C.I.B./Int. Ch. Asta vom Berg {") + num + QLatin1Char('}'),
        QStringLiteral("schwarz"),
        QStringLiteral("Augen:braun"),
        QStringLiteral("VDH 123"),
        QStringLiteral("ZB 2"),
        QStringLiteral("gew.:15.01.2010"),
        QStringLiteral("Züchter:Eva Muster"),
        QStringLiteral("Besitzer:Huber"),
        QStringLiteral("Farb-Code:S"),
        QStringLiteral("Testrasse"),
        QStringLiteral("TR"),
        QStringLiteral("V1 CAC"),
        QStringLiteral("TR S"),
        QStringLiteral("Blutgruppe:DEA 1"),
        QStringLiteral("HD A"),
        QStringLiteral("Chip-Nr.:276000"),
        QStringLiteral("gest.:01.02.2020"),
        QStringLiteral("Klon / Fd"),
        QStringLiteral("Täto-Nr.:T1"),
        QStringLiteral("Haarart:Kurzhaar"),
    };
    EXPECT_EQ(rows(1, asta), expected);
    // Kind 3 yields exactly the same lines as kind 1.
    EXPECT_EQ(rows(3, asta), expected);

    quint8 titleNumber = 0;
    bool titlePresent = false;
    // Besides the lines, Katzendaten reports through its out-parameters that a title exists and
    // that the title number is 3. It also sets rasseOK, because Asta has a breed.
    module().Katzendaten(1, asta, titleNumber, false, 1, titlePresent, {});
    EXPECT_TRUE(titlePresent);
    EXPECT_EQ(titleNumber, 3);
    EXPECT_TRUE(module().rasseOK);
}

TEST_F(GlobalDataTest, OrderOfTheSettingsDecidesLineOrderAndChoice) {
    order(QStringLiteral("Chipnummer,Farbe,Tests"));
    // Without the Titel item the title is neither fetched nor shown.
    EXPECT_EQ(rows(1, asta),
              (QStringList{QStringLiteral("Asta vom Berg {%1}").arg(asta), QStringLiteral("Chip-Nr.:276000"),
                           QStringLiteral("schwarz"), QStringLiteral("HD A")}));
}

TEST_F(GlobalDataTest, PopupKindPrefixesTheFirstEightLines) {
    order(AllItems);
    const QStringList without = rows(1, asta);
    // Kind 2 with ">>" as the extra text prefixes only the first eight lines; generation 3 changes
    // neither the count nor the remaining lines.
    const QStringList mit = rows(2, asta, 3, false, QStringLiteral(">>"));
    ASSERT_EQ(mit.size(), without.size());
    for (int i = 0; i < mit.size(); ++i)
        EXPECT_EQ(mit[i], i < 8 ? QStringLiteral(">>") + without[i] : without[i]) << i;
}

TEST_F(GlobalDataTest, EnglishLabels) {
    info->Sprache = TSprache::Englisch;
    order(QStringLiteral("Augenfarbe,Geburtsdatum,Züchter,Besitzer,Farbcode,Blutgruppe,Chipnummer,Gestorben,"
                         "Täto-Nr.,Fellart"));
    // Kind 1 writes "Label:value" and kind 4 adds a space after the colon; only the labels turn
    // English.
    EXPECT_EQ(rows(1, asta).mid(1),
              (QStringList{"Eye-Colour:braun", "Born:15.01.2010", "Breeder:Eva Muster", "Owner:Huber",
                           "Colour-Code:S", "Blood group:DEA 1", "Chip-No.:276000", "died:01.02.2020",
                           "Tattoo-No.:T1", "Type of coat:Kurzhaar"}));
    EXPECT_EQ(rows(4, asta, 3).mid(1),
              (QStringList{"Eye-Colour: braun", "Born: 15.01.2010", "Breeder: Eva Muster", "Owner: Huber",
                           "Colour-Code: S", "Blood group: DEA 1", "Chip-No.: 276000", "died: 01.02.2020",
                           "Tattoo-No.: T1", "Type of coat: Kurzhaar"}));
}

TEST_F(GlobalDataTest, OwnAnimalShowsTheUsersOwnName) {
    // With status 1, the owner line shows the user's own name from eigen as "Name, Vorname"
    // instead of the owner address. Kind 6 writes it as ",  B.: ...".
    qv::Query(db, QStringLiteral("UPDATE eigen SET Name = 'Meier', Vorname = 'Jan'")).exec();
    qv::Query(db, QStringLiteral("UPDATE catstamm SET Status = 1 WHERE LaufendeNummer = %1").arg(asta))
        .exec();
    order(QStringLiteral("Besitzer"), {}, QStringLiteral("Besitzer"));
    EXPECT_EQ(rows(1, asta).value(1), QStringLiteral("Besitzer:Meier, Jan"));
    EXPECT_EQ(rows(6, asta).value(1), QStringLiteral(",  B.: Meier, Jan"));
}

TEST_F(GlobalDataTest, PrintedPedigreeByGeneration) {
    order(QStringLiteral("Titel,Farbe,Augenfarbe,Zuchtbuchnr1,Rasse,Rassecode,Geburtsdatum"));
    const QString title = QStringLiteral("C.I.B./Int. Ch. Asta vom Berg");
    // Generation 1: blank line after the name, the colour and the first stud book number.
    EXPECT_EQ(rows(4, asta, 1), (QStringList{title, " ", "schwarz", " ", "Augen: braun", "VDH 123", " ",
                                             "Rasse: Testrasse", "gew.: 15.01.2010"}));
    // Generation 2 keeps only the blank line after the name.
    EXPECT_EQ(rows(4, asta, 2), (QStringList{title, " ", "schwarz", "Augen: braun", "VDH 123",
                                             "Rasse: Testrasse", "gew.: 15.01.2010"}));
    // From generation 3 the breed code goes before the colour and the breed line is left out.
    EXPECT_EQ(rows(4, asta, 3),
              (QStringList{title, "TR schwarz", "Augen: braun", "VDH 123", "gew.: 15.01.2010"}));
    // At generation 6 the name and colour share one line, separated by three spaces; only that
    // first line is checked.
    EXPECT_EQ(rows(4, asta, 6).value(0), QStringLiteral("Asta vom Berg   schwarz"));
    // English eye colour where the eye colour table holds one.
    EXPECT_EQ(rows(4, asta, 3, true).value(2), QStringLiteral("Augen: brown"));
    EXPECT_EQ(rows(1, asta, 1, true).value(2), QStringLiteral("Augen:braun"));
}

TEST_F(GlobalDataTest, PrintedPedigreeWithoutBreedCodeKeepsPlainColour) {
    order(QStringLiteral("Farbe"));
    // Without Rassecode in the order, generation 3 has no code to put before the colour.
    EXPECT_EQ(rows(4, asta, 3), (QStringList{"Asta vom Berg", "schwarz"}));
}

TEST_F(GlobalDataTest, HtmlLines) {
    order(QStringLiteral("Titel,Farbe,Augenfarbe,Zuchtbuchnr1,Tests,Chipnummer"));
    TDatenGlobal& g = module();
    // HtmlFontColour keeps red in the low byte, so 0xFF0000 is written as #0000FF. With TitelRot
    // the title line uses red, #FF0000, instead.
    g.HtmlFontColour = 0xFF0000; // blue
    info->TitelRot = true;
    // In generation 1 the title, colour and stud book lines end with </P> and the others with
    // <BR>; from generation 3 the colour line ends with <BR>.
    EXPECT_EQ(
        rows(5, asta, 1),
        (QStringList{"<font color=\"#FF0000\"> <strong>C.I.B./Int. Ch. Asta vom Berg</strong></P>",
                     "schwarz</P>", "Augen: braun<BR>", "VDH 123</P>", "HD A<BR>", "Chip-Nr.: 276000<BR>"}));
    EXPECT_EQ(rows(5, asta, 3).value(1), QStringLiteral("schwarz<BR>"));
    info->TitelRot = false;
    EXPECT_EQ(rows(5, asta, 2).value(0),
              QStringLiteral("<font color=\"#0000FF\"> <strong>C.I.B./Int. Ch. Asta vom Berg</strong><BR>"));
    // Bello has no title, so no space comes before <strong>.
    EXPECT_EQ(rows(5, bello, 2).value(0),
              QStringLiteral("<font color=\"#0000FF\"><strong>Bello</strong><BR>"));

    // Generation 4 shows as many lines as the page's depth allows; generation 5 none.
    const struct {
        int pageGenerations;
        int rows;
    } cases[] = {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 0}, {12, 0}};
    for (const auto& f : cases) {
        g.HtmlGenerations = f.pageGenerations;
        EXPECT_EQ(rows(5, asta, 4).size(), 1 + f.rows) << f.pageGenerations;
    }
    g.HtmlGenerations = 6;
    // Generation 5 on a six-generation page yields only the title line.
    EXPECT_EQ(rows(5, asta, 5).size(), 1);
}

TEST_F(GlobalDataTest, MatingsKindPrefixesEveryItemForJoining) {
    order(QStringLiteral("Titel"), {},
          QStringLiteral("Titel,Farbe,Augenfarbe,Züchter,Besitzer,Rasse,Rassecode,Gekauft,Verkauft,Merkmale,"
                         "Täto-Nr.,Fellart"));
    bool titlePresent = false;
    // KatzendatenVerp uses the matings order. Every line after the title starts with ",  " so the
    // lines can be joined into one. Eye colour uses "A.:", breeder "Z.: " and owner "B.: ", and
    // the purchase and sale dates appear bare.
    module().KatzendatenVerp(asta, {}, titlePresent);
    EXPECT_TRUE(titlePresent);
    EXPECT_EQ(module().daten,
              (QStringList{"C.I.B./Int. Ch. Asta vom Berg", ",  schwarz", ",  A.:braun", ",  Z.: Eva Muster",
                           ",  B.: Huber", ",  Testrasse", ",  TR", ",  01.03.2010", ",  05.06.2011",
                           ",  Klon / Fd", ",  Täto-Nr.:T1", ",  Haarart:Kurzhaar"}));
    info->Sprache = TSprache::Englisch;
    module().KatzendatenVerp(asta, {}, titlePresent);
    // In English, the third to fifth lines become "Eye:", and "B.:" and "O.:" for breeder and
    // owner.
    EXPECT_EQ(module().daten.mid(2, 3), (QStringList{",  Eye:braun", ",  B.: Eva Muster", ",  O.: Huber"}));
}

TEST_F(GlobalDataTest, AnimalWithoutTitleBreedOrDataGivesOnlyTheNameLine) {
    order(AllItems);
    quint8 titleNumber = 9;
    bool titlePresent = true;
    // The caller's title number 9 and flag true are overwritten with 0 and false, because Bello
    // has no title.
    module().Katzendaten(1, bello, titleNumber, false, 1, titlePresent, {});
    // The per-breed colour finds its code without the breed; the plain colour code does not match.
    EXPECT_EQ(module().daten, (QStringList{QStringLiteral("Bello {%1}").arg(bello), "(Lh) blau", "B2"}));
    EXPECT_FALSE(titlePresent);
    EXPECT_EQ(titleNumber, 0);
    EXPECT_FALSE(module().rasseOK);
}

TEST_F(GlobalDataTest, MissingAnimalClearsTheLines) {
    order(AllItems);
    rows(1, asta);
    quint8 titleNumber = 0;
    bool titlePresent = true;
    // An unknown animal number empties daten and clears titlePresent and the picture path, even
    // after Asta's lines had filled them. Number 0 also gives no lines.
    module().Katzendaten(1, 99999, titleNumber, false, 1, titlePresent, {});
    EXPECT_TRUE(module().daten.isEmpty());
    EXPECT_FALSE(titlePresent);
    EXPECT_TRUE(module().bild.isEmpty());
    module().Katzendaten(1, 0, titleNumber, false, 1, titlePresent, {});
    EXPECT_TRUE(module().daten.isEmpty());
}

TEST_F(GlobalDataTest, RfCode) {
    order(QStringLiteral("RF-Code"));
    // Changes Bello's colour and breed in place, then returns the second line. value(1) gives an
    // empty string when only the name line exists, i.e. when no RF code is produced.
    auto rf = [this](const QString& colour, bool withBreed) {
        qv::Query q(
            db, QStringLiteral("UPDATE catstamm SET FellFarbe = :f, Rasse = :r WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("f"), colour);
        q.bindValue(QStringLiteral("r"), withBreed ? QVariant(breed) : QVariant());
        q.bindValue(QStringLiteral("n"), bello);
        q.exec();
        return rows(1, bello).value(1);
    };
    // "(Lh) blau" with the breed gives the breed short name TR plus the colour number B2, and
    // without the breed just B2. An unknown breed tag, a colour without a number and an unknown
    // colour give nothing.
    EXPECT_EQ(rf(QStringLiteral("(Lh) blau"), true), QStringLiteral("TR B2"));
    EXPECT_EQ(rf(QStringLiteral("(Kh) blau"), true), QStringLiteral("TR B1"));
    EXPECT_EQ(rf(QStringLiteral("(Lh) blau"), false), QStringLiteral("B2"));
    EXPECT_EQ(rf(QStringLiteral("(Xx) blau"), true), QString());
    EXPECT_EQ(rf(QStringLiteral("schwarz"), true), QStringLiteral("TR S"));
    EXPECT_EQ(rf(QStringLiteral("schwarz"), false), QString()); // plain colour needs the breed
    EXPECT_EQ(rf(QStringLiteral("ohne Nummer"), true), QString());
    EXPECT_EQ(rf(QStringLiteral("unbekannt"), true), QString());
}

TEST_F(GlobalDataTest, PictureChoice) {
    // Three picture rows for Asta in insertion order: the first path has no file, and file()
    // creates the other two as empty files.
    QDir(dir.path()).mkdir(QStringLiteral("bilder"));
    auto file = [this](const char* name) {
        const QString p = dir.path() + QStringLiteral("/bilder/") + QLatin1String(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        return p;
    };
    const QString lacks = dir.path() + QStringLiteral("/bilder/fehlt.jpg");
    const QString two = file("zwei.jpg"), three = file("drei.jpg");
    for (const QString& p : {lacks, two, three})
        insert(db, QStringLiteral("bilder"), {{"KatzeNr", asta}, {"Bildpfad", p}});
    order(QStringLiteral("Farbe"));

    const struct {
        QVariant field2;
        QString bild;
    } cases[] = {
        {QVariant(), two},             // first picture whose file exists
        {2, two},                      // the chosen picture although the first is missing
        {3, three},        {1, lacks}, // the chosen position wins even without its file
        {7, two},                      // beyond the pictures: the first existing one
    };
    // Each case writes Feld2, redisplays Asta and checks which path ends up in bild.
    for (const auto& f : cases) {
        qv::Query q(db, QStringLiteral("UPDATE catstamm SET Feld2 = :f WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("f"), f.field2);
        q.bindValue(QStringLiteral("n"), asta);
        q.exec();
        rows(1, asta);
        EXPECT_EQ(module().bild, f.bild) << f.field2.toString().toStdString();
    }
    // The next animal without pictures does not keep the previous picture.
    rows(1, bello);
    EXPECT_TRUE(module().bild.isEmpty());
}

TEST_F(GlobalDataTest, GetTitelJoinsAbbreviationsByTitleNumber) {
    order(QStringLiteral("Titel"));
    // Abbreviations are joined with a slash in title-number order. An animal without titles,
    // number 0 and an unknown number all give an empty string.
    EXPECT_EQ(module().GetTitel(asta), QStringLiteral("C.I.B./Int. Ch."));
    EXPECT_EQ(module().GetTitel(bello), QString());
    EXPECT_EQ(module().GetTitel(0), QString());
    EXPECT_EQ(module().GetTitel(123456), QString());
    // The out-parameter form replaces what the caller held.
    QString t = QStringLiteral("alt");
    module().GetTitel(bello, t);
    EXPECT_TRUE(t.isEmpty());
    // One title alone has no separator.
    insert(db, QStringLiteral("titelhund"), {{"Hund", bello}, {"Titel", cib}});
    EXPECT_EQ(module().GetTitel(bello), QStringLiteral("C.I.B."));
}

TEST_F(GlobalDataTest, AddressDisplayName) {
    // Anzeige joins first and last name with one space. An empty first name drops the space, but
    // an empty last name keeps it, giving "Eva ".
    EXPECT_EQ(TDatenGlobal::Anzeige(QStringLiteral("Eva"), QStringLiteral("Muster")),
              QStringLiteral("Eva Muster"));
    EXPECT_EQ(TDatenGlobal::Anzeige(QString(), QStringLiteral("Muster")), QStringLiteral("Muster"));
    EXPECT_EQ(TDatenGlobal::Anzeige(QStringLiteral("Eva"), QString()), QStringLiteral("Eva "));
    order(QStringLiteral("Titel"));
    // dbAdrDat exposes Anzeige as a field: the first record gives Eva Muster, the next gives Huber
    // with no first name.
    qv::Table& adr = module().dbAdrDat;
    adr.first();
    EXPECT_EQ(adr.fieldByName(QStringLiteral("Anzeige")).asString(), QStringLiteral("Eva Muster"));
    adr.next();
    EXPECT_EQ(adr.fieldByName(QStringLiteral("Anzeige")).asString(), QStringLiteral("Huber"));
}

TEST_F(GlobalDataTest, HtmlColourHasRedFirst) {
    // htmlColour reverses the byte order, so the low byte becomes the first hex pair: 0x123456
    // gives #563412.
    EXPECT_EQ(TDatenGlobal::htmlColour(0x0000FF), QStringLiteral("#FF0000"));
    EXPECT_EQ(TDatenGlobal::htmlColour(0x123456), QStringLiteral("#563412"));
    EXPECT_EQ(TDatenGlobal::htmlColour(0), QStringLiteral("#000000"));
}

TEST_F(GlobalDataTest, FailedTableIsReportedAndTheOthersOpen) {
    // Dropping bewert makes that one table fail to open. reportError receives its file name
    // Bewert.db, the other tables still open, and the Showerfolge line is simply missing.
    db.dropTable(QStringLiteral("bewert"));
    order(QStringLiteral("Showerfolge,Farbe"));
    module();
    EXPECT_EQ(reported, QStringList{QStringLiteral("Bewert.db")});
    EXPECT_FALSE(module().dbBewertung.isOpen());
    EXPECT_EQ(rows(1, asta).mid(1), QStringList{QStringLiteral("schwarz")});
}

TEST_F(GlobalDataTest, UpgradeHookMayRepairAFailedTable) {
    db.dropTable(QStringLiteral("bewert"));
    order(QStringLiteral("Showerfolge"));
    QStringList afterOpen;
    TDatenGlobal::Hooks a;
    a.reportError = [this](const std::exception&, const QString& file) { reported << file; };
    // openFailed is asked about each table that fails to open; returning true after recreating and
    // reopening bewert prevents the report. afterOpen sees each opened table in order, catstamm
    // twice first, and the repaired bewert as well.
    a.openFailed = [](TDatenGlobal&, qv::Table& t, const std::exception&) {
        if (t.tableName() != QLatin1String("bewert")) return false;
        t.database().createTable(QStringLiteral("bewert"));
        t.open();
        return true;
    };
    a.afterOpen = [&afterOpen](TDatenGlobal&, qv::Table& t) { afterOpen << t.tableName(); };
    TDatenGlobal g(db, *info, a);
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(g.dbBewertung.isOpen());
    EXPECT_EQ(afterOpen.mid(0, 4), (QStringList{"catstamm", "catstamm", "farbe", "rasse"}));
    EXPECT_TRUE(afterOpen.contains(QStringLiteral("bewert")));
}

// --- age -----------------------------------------------------------------------------------------

struct AgeCase {
    // art selects the form of the text, von is the start, bis the end and tod the death date; a
    // null pointer means no date.
    int art;
    const char* von;
    const char* bis;
    const char* tod;
    const char* text;
};

class AlterTest : public ::testing::TestWithParam<AgeCase> {};

// Parses an ISO date. A null pointer gives an invalid QDate, which is how the cases express a
// missing date.
QDate d(const char* s) {
    return s ? QDate::fromString(QLatin1String(s), Qt::ISODate) : QDate();
}

TEST_P(AlterTest, Text) {
    const AgeCase& f = GetParam();
    // alterText takes death, end and start in that order, the reverse of the struct's field order.
    EXPECT_EQ(TDatenGlobal::alterText(f.art, d(f.tod), d(f.bis), d(f.von), words), QString::fromUtf8(f.text));
}

// Worked trace: 2010-01-15 to 2012-03-14 is 2 years and 2 months, but day 14 comes before day 15,
// so one month is borrowed and the days become 14 + 31 - 15 = 30; with years present only years
// and months show. Form 1 shows days where form 0 shows weeks (14 days versus 2 weeks). Form 3
// abbreviates to J and M, drops zero parts and is empty below one month.
INSTANTIATE_TEST_SUITE_P(Cases, AlterTest,
                         ::testing::Values(
                             // Remaining days are not shown once there are years.
                             AgeCase{0, "2010-01-15", "2012-03-14", nullptr, "2 Jahre 1 Monate"},
                             // The day borrow uses the start month's length (January 31): 1 day, one month.
                             AgeCase{0, "2011-01-31", "2011-03-01", nullptr, "1 Monate 0 Wochen"},
                             AgeCase{1, "2011-01-31", "2011-03-01", nullptr, "1 Monate 1 Tage"},
                             // February by the leap-year rule of the start year.
                             AgeCase{0, "2012-02-28", "2012-03-01", nullptr, "0 Wochen 2 Tage"},
                             AgeCase{0, "2011-02-28", "2011-03-01", nullptr, "0 Wochen 1 Tage"},
                             AgeCase{1, "2010-04-30", "2010-06-01", nullptr, "1 Monate 1 Tage"},
                             // Borrowing in December moves into the next year.
                             AgeCase{0, "2010-12-20", "2011-01-05", nullptr, "2 Wochen 2 Tage"},
                             AgeCase{0, "2010-11-10", "2011-02-10", nullptr, "3 Monate 0 Wochen"},
                             AgeCase{1, "2010-11-10", "2011-02-24", nullptr, "3 Monate 14 Tage"},
                             AgeCase{0, "2010-11-10", "2011-02-24", nullptr, "3 Monate 2 Wochen"},
                             AgeCase{1, "2010-01-01", "2010-01-17", nullptr, "2 Wochen 2 Tage"},
                             AgeCase{0, "2009-05-05", "2012-05-05", nullptr, "3 Jahre 0 Monate"},
                             // Start on or after the end: every part 0.
                             AgeCase{0, "2012-01-01", "2011-01-01", nullptr, "0 Wochen 0 Tage"},
                             AgeCase{0, "2012-01-01", "2012-01-01", nullptr, "0 Wochen 0 Tage"},
                             AgeCase{3, "2012-01-01", "2011-01-01", nullptr, ""},
                             // The age ends at death; a death after the end changes nothing.
                             AgeCase{0, "2010-01-01", "2015-01-01", "2012-06-01", "2 Jahre 5 Monate"},
                             AgeCase{0, "2010-01-01", "2012-06-01", "2015-01-01", "2 Jahre 5 Monate"},
                             AgeCase{0, "2010-01-01", nullptr, "2012-06-01", ""},
                             // Missing dates give no text.
                             AgeCase{0, nullptr, "2012-06-01", nullptr, ""},
                             AgeCase{3, "2010-01-01", nullptr, nullptr, ""},
                             // Short form.
                             AgeCase{3, "2010-01-15", "2012-03-14", nullptr, "2J 1M"},
                             AgeCase{3, "2010-01-15", "2012-01-20", nullptr, "2J"},
                             AgeCase{3, "2010-01-15", "2010-04-20", nullptr, "3M"},
                             AgeCase{3, "2010-01-15", "2010-01-20", nullptr, ""}));

TEST_F(GlobalDataTest, AgeWordsComeFromTheLanguageTexts) {
    order(QStringLiteral("Titel"));
    // The module passes its languageText hook to the age text, so the words come from words(). The
    // out-parameter form replaces "alt" with an empty string when the end date is missing.
    EXPECT_EQ(module().alterBerechnen(0, QDate(), QDate(2012, 3, 14), QDate(2010, 1, 15)),
              QStringLiteral("2 Jahre 1 Monate"));
    QString t = QStringLiteral("alt");
    module().alterBerechnen(0, t, QDate(), QDate(), QDate(2010, 1, 15));
    EXPECT_TRUE(t.isEmpty());
}

} // namespace
