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

QString woerter(int nummer) {
    switch (nummer) {
    case 1485:
        return QStringLiteral("Jahre");
    case 1486:
        return QStringLiteral("Monate");
    case 1487:
        return QStringLiteral("Tage");
    case 1488:
        return QStringLiteral("Wochen");
    }
    return QString::number(nummer);
}

qint64 einfuegen(qv::Database& db, const QString& tabelle, const QVariantMap& werte) {
    QStringList felder, platz;
    int i = 0;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it, ++i) {
        felder << QLatin1Char('"') + it.key() + QLatin1Char('"');
        platz << QStringLiteral(":p%1").arg(i);
    }
    qv::Query q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tabelle, felder.join(QLatin1Char(',')), platz.join(QLatin1Char(','))));
    i = 0;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it, ++i)
        q.bindValue(QStringLiteral("p%1").arg(i), it.value());
    q.exec();
    return sqlite3_last_insert_rowid(db.handle());
}

// A data folder with seed data and a few animals of one breed; the module is created on demand so
// that each test can set the order arrays and the language first.
class DatenGlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(dir.isValid());
        daten = dir.path() + QStringLiteral("/Daten");
        qv::DataFolder::create(daten);
        db.open(daten);
        info = std::make_unique<tsysteminfo>(dir.path() + QStringLiteral("/cfg"));

        rasse = int(einfuegen(db, QStringLiteral("rasse"),
                              {{"RName", "Testrasse"}, {"RKurzname", "TR"}, {"RNameEng", "Test breed"}}));
        einfuegen(db, QStringLiteral("farbe"),
                  {{"Farbname", "blau"}, {"Rasseinfo", "Kh"}, {"Farbnummer", "B1"}});
        einfuegen(db, QStringLiteral("farbe"),
                  {{"Farbname", "blau"}, {"Rasseinfo", "Lh"}, {"Farbnummer", "B2"}});
        einfuegen(db, QStringLiteral("farbe"), {{"Farbname", "ohne Nummer"}});
        const qint64 zuechter =
            einfuegen(db, QStringLiteral("adr_dat"), {{"Vorname", "Eva"}, {"Name", "Muster"}});
        const qint64 besitzer = einfuegen(db, QStringLiteral("adr_dat"), {{"Name", "Huber"}});
        const qint64 kurzhaar =
            firstId(QStringLiteral("SELECT LaufendeNummer FROM fellart WHERE Bezeichnung = "
                                   "'Kurzhaar'"));

        asta = int(einfuegen(db, QStringLiteral("catstamm"),
                             {{"Name", "Asta vom Berg"},
                              {"Geschlecht", "2"},
                              {"Rasse", rasse},
                              {"FellFarbe", "schwarz"},
                              {"Augenfarbe", "braun"},
                              {"Zuchtbuchnummer1", "VDH 123"},
                              {"Zuchtbuchnummer2", "ZB 2"},
                              {"GebDatum", "2010-01-15"},
                              {QStringLiteral("Züchter"), zuechter},
                              {"Besitzer", besitzer},
                              {"Status", 2},
                              {"Blutgruppe", "DEA 1"},
                              {"Tests", "HD A"},
                              {"ChipNr", "276000"},
                              {"Toddatum", "2020-02-01"},
                              {"TaetoNr", "T1"},
                              {"Fellart", kurzhaar},
                              {"TitelUSA1", "3"}}));
        // Entered in reverse title order: the composed title follows the title number.
        const qint64 intCh =
            einfuegen(db, QStringLiteral("titelbez"), {{"Titel", "Int. Champion"}, {"Kuerzel", "Int. Ch."}});
        const qint64 leer = einfuegen(db, QStringLiteral("titelbez"), {{"Titel", "ohne Kürzel"}});
        cib = firstId(QStringLiteral("SELECT LaufendeNummer FROM titelbez WHERE Kuerzel = 'C.I.B.'"));
        einfuegen(db, QStringLiteral("titelhund"), {{"Hund", asta}, {"Titel", intCh}});
        einfuegen(db, QStringLiteral("titelhund"), {{"Hund", asta}, {"Titel", leer}});
        einfuegen(db, QStringLiteral("titelhund"), {{"Hund", asta}, {"Titel", cib}});

        const qint64 stb = einfuegen(db, QStringLiteral("merkmale"),
                                     {{"Bezeichnung", "Stammbaum"}, {"Kuerzel", "Stb"}, {"farbe", 0}});
        einfuegen(db, QStringLiteral("katzemerkmal"), {{"Katze", asta}, {"Merkmal", 1}});
        einfuegen(db, QStringLiteral("katzemerkmal"), {{"Katze", asta}, {"Merkmal", stb}});
        einfuegen(db, QStringLiteral("katzemerkmal"), {{"Katze", asta}, {"Merkmal", 2}});
        einfuegen(db, QStringLiteral("bewert"), {{"Katze", asta}, {"Bewertung", "V1 CAC"}});
        einfuegen(db, QStringLiteral("verkauft"),
                  {{"Katze", asta}, {"Gekauftam", "2010-03-01"}, {"Verkauftam", "2011-06-05"}});

        // A plain animal: no title, no breed, colour in the per-breed form.
        bello = int(einfuegen(db, QStringLiteral("catstamm"),
                              {{"Name", "Bello"}, {"Geschlecht", "1"}, {"FellFarbe", "(Lh) blau"}}));
    }

    qint64 firstId(const QString& sql) {
        qv::Query q(db, sql);
        q.open();
        return q.isEmpty() ? 0 : q.value(0).toLongLong();
    }

    void ordnung(const QString& stammbaum, const QString& druck = {}, const QString& verpaarung = {}) {
        info->stammbaumAnzeige = stammbaum;
        info->stammbaumDrucken = druck.isEmpty() ? stammbaum : druck;
        info->verpaarungAnzeige = verpaarung.isEmpty() ? stammbaum : verpaarung;
        info->setzenOhneFenster();
    }

    TDatenGlobal& modul() {
        if (!dg) {
            TDatenGlobal::Anbindung a;
            a.sprachText = woerter;
            a.fehlerMelden = [this](const std::exception&, const QString& datei) { gemeldet << datei; };
            dg = std::make_unique<TDatenGlobal>(db, *info, a);
        }
        return *dg;
    }

    QStringList zeilen(int typ, int nr, int generation = 1, bool changeSprache = false,
                       const QString& zusatz = {}) {
        quint8 titelNr = 0;
        bool titelVorh = false;
        modul().Katzendaten(typ, nr, titelNr, changeSprache, generation, titelVorh, zusatz);
        return modul().daten;
    }

    QTemporaryDir dir;
    QString daten;
    qv::Database db;
    std::unique_ptr<tsysteminfo> info;
    std::unique_ptr<TDatenGlobal> dg;
    QStringList gemeldet;
    int rasse = 0, asta = 0, bello = 0;
    qint64 cib = 0;
};

const QString AlleItems = QStringLiteral(
    "Titel,Farbe,Augenfarbe,Zuchtbuchnr1,Zuchtbuchnr2,Zuchtbuchnr3,Geburtsdatum,Züchter,Besitzer,Farbcode,"
    "Rasse,Rassecode,Showerfolge,RF-Code,Blutgruppe,Tests,Chipnummer,Gestorben,IK - AVK,Merkmale,Täto-Nr.,"
    "Fellart");

TEST_F(DatenGlobalTest, OpensEveryTableAndStartsWithEmptyState) {
    ordnung(QStringLiteral("Titel"));
    TDatenGlobal& g = modul();
    EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(QLatin1Char(',')).toStdString();
    for (qv::Table* t : {&g.dbKatze, &g.dbKatzeTitel, &g.dbTitel, &g.dbFarbe, &g.dbRasse, &g.dbAugen,
                         &g.dbBewertung, &g.dbKatzeMerkmal, &g.dbMerkmale, &g.dbAdrDat, &g.dbGekVerk,
                         &g.TableFellart, &g.dbTitelName, &g.dbTitelHund, &g.DBBild, &g.DBFarbeGen})
        EXPECT_TRUE(t->isOpen()) << t->tableName().toStdString();
    EXPECT_FALSE(g.NeuausStb);
    EXPECT_EQ(g.CatNr, 0);
    EXPECT_TRUE(g.CatNameVM.isEmpty());
    EXPECT_EQ(g.VMZeiger, QLatin1Char(' '));
}

TEST_F(DatenGlobalTest, ScreenKindsListEveryItemInTheOrderOfTheSettings) {
    ordnung(AlleItems);
    const QString nr = QString::number(asta);
    const QStringList erwartet = {
        QStringLiteral("C.I.B./Int. Ch. Asta vom Berg {") + nr + QLatin1Char('}'),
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
    EXPECT_EQ(zeilen(1, asta), erwartet);
    EXPECT_EQ(zeilen(3, asta), erwartet);

    quint8 titelNr = 0;
    bool titelVorh = false;
    modul().Katzendaten(1, asta, titelNr, false, 1, titelVorh, {});
    EXPECT_TRUE(titelVorh);
    EXPECT_EQ(titelNr, 3);
    EXPECT_TRUE(modul().rasseOK);
}

TEST_F(DatenGlobalTest, OrderOfTheSettingsDecidesLineOrderAndChoice) {
    ordnung(QStringLiteral("Chipnummer,Farbe,Tests"));
    // Without the Titel item the title is neither fetched nor shown.
    EXPECT_EQ(zeilen(1, asta),
              (QStringList{QStringLiteral("Asta vom Berg {%1}").arg(asta), QStringLiteral("Chip-Nr.:276000"),
                           QStringLiteral("schwarz"), QStringLiteral("HD A")}));
}

TEST_F(DatenGlobalTest, PopupKindPrefixesTheFirstEightLines) {
    ordnung(AlleItems);
    const QStringList ohne = zeilen(1, asta);
    const QStringList mit = zeilen(2, asta, 3, false, QStringLiteral(">>"));
    ASSERT_EQ(mit.size(), ohne.size());
    for (int i = 0; i < mit.size(); ++i)
        EXPECT_EQ(mit[i], i < 8 ? QStringLiteral(">>") + ohne[i] : ohne[i]) << i;
}

TEST_F(DatenGlobalTest, EnglishLabels) {
    info->Sprache = TSprache::Englisch;
    ordnung(
        QStringLiteral("Augenfarbe,Geburtsdatum,Züchter,Besitzer,Farbcode,Blutgruppe,Chipnummer,Gestorben,"
                       "Täto-Nr.,Fellart"));
    EXPECT_EQ(zeilen(1, asta).mid(1),
              (QStringList{"Eye-Colour:braun", "Born:15.01.2010", "Breeder:Eva Muster", "Owner:Huber",
                           "Colour-Code:S", "Blood group:DEA 1", "Chip-No.:276000", "died:01.02.2020",
                           "Tattoo-No.:T1", "Type of coat:Kurzhaar"}));
    EXPECT_EQ(zeilen(4, asta, 3).mid(1),
              (QStringList{"Eye-Colour: braun", "Born: 15.01.2010", "Breeder: Eva Muster", "Owner: Huber",
                           "Colour-Code: S", "Blood group: DEA 1", "Chip-No.: 276000", "died: 01.02.2020",
                           "Tattoo-No.: T1", "Type of coat: Kurzhaar"}));
}

TEST_F(DatenGlobalTest, OwnAnimalShowsTheUsersOwnName) {
    qv::Query(db, QStringLiteral("UPDATE eigen SET Name = 'Meier', Vorname = 'Jan'")).exec();
    qv::Query(db, QStringLiteral("UPDATE catstamm SET Status = 1 WHERE LaufendeNummer = %1").arg(asta))
        .exec();
    ordnung(QStringLiteral("Besitzer"), {}, QStringLiteral("Besitzer"));
    EXPECT_EQ(zeilen(1, asta).value(1), QStringLiteral("Besitzer:Meier, Jan"));
    EXPECT_EQ(zeilen(6, asta).value(1), QStringLiteral(",  B.: Meier, Jan"));
}

TEST_F(DatenGlobalTest, PrintedPedigreeByGeneration) {
    ordnung(QStringLiteral("Titel,Farbe,Augenfarbe,Zuchtbuchnr1,Rasse,Rassecode,Geburtsdatum"));
    const QString titel = QStringLiteral("C.I.B./Int. Ch. Asta vom Berg");
    // Generation 1: blank line after the name, the colour and the first stud book number.
    EXPECT_EQ(zeilen(4, asta, 1), (QStringList{titel, " ", "schwarz", " ", "Augen: braun", "VDH 123", " ",
                                               "Rasse: Testrasse", "gew.: 15.01.2010"}));
    EXPECT_EQ(zeilen(4, asta, 2), (QStringList{titel, " ", "schwarz", "Augen: braun", "VDH 123",
                                               "Rasse: Testrasse", "gew.: 15.01.2010"}));
    // From generation 3 the breed code goes before the colour and the breed line is left out.
    EXPECT_EQ(zeilen(4, asta, 3),
              (QStringList{titel, "TR schwarz", "Augen: braun", "VDH 123", "gew.: 15.01.2010"}));
    EXPECT_EQ(zeilen(4, asta, 6).value(0), QStringLiteral("Asta vom Berg   schwarz"));
    // English eye colour where the eye colour table holds one.
    EXPECT_EQ(zeilen(4, asta, 3, true).value(2), QStringLiteral("Augen: brown"));
    EXPECT_EQ(zeilen(1, asta, 1, true).value(2), QStringLiteral("Augen:braun"));
}

TEST_F(DatenGlobalTest, PrintedPedigreeWithoutBreedCodeKeepsPlainColour) {
    ordnung(QStringLiteral("Farbe"));
    EXPECT_EQ(zeilen(4, asta, 3), (QStringList{"Asta vom Berg", "schwarz"}));
}

TEST_F(DatenGlobalTest, HtmlLines) {
    ordnung(QStringLiteral("Titel,Farbe,Augenfarbe,Zuchtbuchnr1,Tests,Chipnummer"));
    TDatenGlobal& g = modul();
    g.HTMLSchriftfarbe = 0xFF0000; // blue
    info->TitelRot = true;
    EXPECT_EQ(
        zeilen(5, asta, 1),
        (QStringList{"<font color=\"#FF0000\"> <strong>C.I.B./Int. Ch. Asta vom Berg</strong></P>",
                     "schwarz</P>", "Augen: braun<BR>", "VDH 123</P>", "HD A<BR>", "Chip-Nr.: 276000<BR>"}));
    EXPECT_EQ(zeilen(5, asta, 3).value(1), QStringLiteral("schwarz<BR>"));
    info->TitelRot = false;
    EXPECT_EQ(zeilen(5, asta, 2).value(0),
              QStringLiteral("<font color=\"#0000FF\"> <strong>C.I.B./Int. Ch. Asta vom Berg</strong><BR>"));
    EXPECT_EQ(zeilen(5, bello, 2).value(0),
              QStringLiteral("<font color=\"#0000FF\"><strong>Bello</strong><BR>"));

    // Generation 4 shows as many lines as the page's depth allows; generation 5 none.
    const struct {
        int seitenGenerationen;
        int zeilen;
    } faelle[] = {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 0}, {12, 0}};
    for (const auto& f : faelle) {
        g.HTMLGenerationen = f.seitenGenerationen;
        EXPECT_EQ(zeilen(5, asta, 4).size(), 1 + f.zeilen) << f.seitenGenerationen;
    }
    g.HTMLGenerationen = 6;
    EXPECT_EQ(zeilen(5, asta, 5).size(), 1);
}

TEST_F(DatenGlobalTest, MatingsKindPrefixesEveryItemForJoining) {
    ordnung(
        QStringLiteral("Titel"), {},
        QStringLiteral("Titel,Farbe,Augenfarbe,Züchter,Besitzer,Rasse,Rassecode,Gekauft,Verkauft,Merkmale,"
                       "Täto-Nr.,Fellart"));
    bool titelVorh = false;
    modul().KatzendatenVerp(asta, {}, titelVorh);
    EXPECT_TRUE(titelVorh);
    EXPECT_EQ(modul().daten,
              (QStringList{"C.I.B./Int. Ch. Asta vom Berg", ",  schwarz", ",  A.:braun", ",  Z.: Eva Muster",
                           ",  B.: Huber", ",  Testrasse", ",  TR", ",  01.03.2010", ",  05.06.2011",
                           ",  Klon / Fd", ",  Täto-Nr.:T1", ",  Haarart:Kurzhaar"}));
    info->Sprache = TSprache::Englisch;
    modul().KatzendatenVerp(asta, {}, titelVorh);
    EXPECT_EQ(modul().daten.mid(2, 3), (QStringList{",  Eye:braun", ",  B.: Eva Muster", ",  O.: Huber"}));
}

TEST_F(DatenGlobalTest, AnimalWithoutTitleBreedOrDataGivesOnlyTheNameLine) {
    ordnung(AlleItems);
    quint8 titelNr = 9;
    bool titelVorh = true;
    modul().Katzendaten(1, bello, titelNr, false, 1, titelVorh, {});
    // The per-breed colour finds its code without the breed; the plain colour code does not match.
    EXPECT_EQ(modul().daten, (QStringList{QStringLiteral("Bello {%1}").arg(bello), "(Lh) blau", "B2"}));
    EXPECT_FALSE(titelVorh);
    EXPECT_EQ(titelNr, 0);
    EXPECT_FALSE(modul().rasseOK);
}

TEST_F(DatenGlobalTest, MissingAnimalClearsTheLines) {
    ordnung(AlleItems);
    zeilen(1, asta);
    quint8 titelNr = 0;
    bool titelVorh = true;
    modul().Katzendaten(1, 99999, titelNr, false, 1, titelVorh, {});
    EXPECT_TRUE(modul().daten.isEmpty());
    EXPECT_FALSE(titelVorh);
    EXPECT_TRUE(modul().bild.isEmpty());
    modul().Katzendaten(1, 0, titelNr, false, 1, titelVorh, {});
    EXPECT_TRUE(modul().daten.isEmpty());
}

TEST_F(DatenGlobalTest, RfCode) {
    ordnung(QStringLiteral("RF-Code"));
    auto rf = [this](const QString& farbe, bool mitRasse) {
        qv::Query q(
            db, QStringLiteral("UPDATE catstamm SET FellFarbe = :f, Rasse = :r WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("f"), farbe);
        q.bindValue(QStringLiteral("r"), mitRasse ? QVariant(rasse) : QVariant());
        q.bindValue(QStringLiteral("n"), bello);
        q.exec();
        return zeilen(1, bello).value(1);
    };
    EXPECT_EQ(rf(QStringLiteral("(Lh) blau"), true), QStringLiteral("TR B2"));
    EXPECT_EQ(rf(QStringLiteral("(Kh) blau"), true), QStringLiteral("TR B1"));
    EXPECT_EQ(rf(QStringLiteral("(Lh) blau"), false), QStringLiteral("B2"));
    EXPECT_EQ(rf(QStringLiteral("(Xx) blau"), true), QString());
    EXPECT_EQ(rf(QStringLiteral("schwarz"), true), QStringLiteral("TR S"));
    EXPECT_EQ(rf(QStringLiteral("schwarz"), false), QString()); // plain colour needs the breed
    EXPECT_EQ(rf(QStringLiteral("ohne Nummer"), true), QString());
    EXPECT_EQ(rf(QStringLiteral("unbekannt"), true), QString());
}

TEST_F(DatenGlobalTest, PictureChoice) {
    QDir(dir.path()).mkdir(QStringLiteral("bilder"));
    auto datei = [this](const char* name) {
        const QString p = dir.path() + QStringLiteral("/bilder/") + QLatin1String(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        return p;
    };
    const QString fehlt = dir.path() + QStringLiteral("/bilder/fehlt.jpg");
    const QString zwei = datei("zwei.jpg"), drei = datei("drei.jpg");
    for (const QString& p : {fehlt, zwei, drei})
        einfuegen(db, QStringLiteral("bilder"), {{"KatzeNr", asta}, {"Bildpfad", p}});
    ordnung(QStringLiteral("Farbe"));

    const struct {
        QVariant feld2;
        QString bild;
    } faelle[] = {
        {QVariant(), zwei},             // first picture whose file exists
        {2, zwei},                      // the chosen picture although the first is missing
        {3, drei},          {1, fehlt}, // the chosen position wins even without its file
        {7, zwei},                      // beyond the pictures: the first existing one
    };
    for (const auto& f : faelle) {
        qv::Query q(db, QStringLiteral("UPDATE catstamm SET Feld2 = :f WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("f"), f.feld2);
        q.bindValue(QStringLiteral("n"), asta);
        q.exec();
        zeilen(1, asta);
        EXPECT_EQ(modul().bild, f.bild) << f.feld2.toString().toStdString();
    }
    // The next animal without pictures does not keep the previous picture.
    zeilen(1, bello);
    EXPECT_TRUE(modul().bild.isEmpty());
}

TEST_F(DatenGlobalTest, GetTitelJoinsAbbreviationsByTitleNumber) {
    ordnung(QStringLiteral("Titel"));
    EXPECT_EQ(modul().GetTitel(asta), QStringLiteral("C.I.B./Int. Ch."));
    EXPECT_EQ(modul().GetTitel(bello), QString());
    EXPECT_EQ(modul().GetTitel(0), QString());
    EXPECT_EQ(modul().GetTitel(123456), QString());
    // The out-parameter form replaces what the caller held.
    QString t = QStringLiteral("alt");
    modul().GetTitel(bello, t);
    EXPECT_TRUE(t.isEmpty());
    // One title alone has no separator.
    einfuegen(db, QStringLiteral("titelhund"), {{"Hund", bello}, {"Titel", cib}});
    EXPECT_EQ(modul().GetTitel(bello), QStringLiteral("C.I.B."));
}

TEST_F(DatenGlobalTest, AddressDisplayName) {
    EXPECT_EQ(TDatenGlobal::Anzeige(QStringLiteral("Eva"), QStringLiteral("Muster")),
              QStringLiteral("Eva Muster"));
    EXPECT_EQ(TDatenGlobal::Anzeige(QString(), QStringLiteral("Muster")), QStringLiteral("Muster"));
    EXPECT_EQ(TDatenGlobal::Anzeige(QStringLiteral("Eva"), QString()), QStringLiteral("Eva "));
    ordnung(QStringLiteral("Titel"));
    qv::Table& adr = modul().dbAdrDat;
    adr.first();
    EXPECT_EQ(adr.fieldByName(QStringLiteral("Anzeige")).asString(), QStringLiteral("Eva Muster"));
    adr.next();
    EXPECT_EQ(adr.fieldByName(QStringLiteral("Anzeige")).asString(), QStringLiteral("Huber"));
}

TEST_F(DatenGlobalTest, HtmlColourHasRedFirst) {
    EXPECT_EQ(TDatenGlobal::htmlFarbe(0x0000FF), QStringLiteral("#FF0000"));
    EXPECT_EQ(TDatenGlobal::htmlFarbe(0x123456), QStringLiteral("#563412"));
    EXPECT_EQ(TDatenGlobal::htmlFarbe(0), QStringLiteral("#000000"));
}

TEST_F(DatenGlobalTest, FailedTableIsReportedAndTheOthersOpen) {
    db.dropTable(QStringLiteral("bewert"));
    ordnung(QStringLiteral("Showerfolge,Farbe"));
    modul();
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("Bewert.db")});
    EXPECT_FALSE(modul().dbBewertung.isOpen());
    EXPECT_EQ(zeilen(1, asta).mid(1), QStringList{QStringLiteral("schwarz")});
}

TEST_F(DatenGlobalTest, UpgradeHookMayRepairAFailedTable) {
    db.dropTable(QStringLiteral("bewert"));
    ordnung(QStringLiteral("Showerfolge"));
    QStringList nachOeffnen;
    TDatenGlobal::Anbindung a;
    a.fehlerMelden = [this](const std::exception&, const QString& datei) { gemeldet << datei; };
    a.oeffnenFehlgeschlagen = [](TDatenGlobal&, qv::Table& t, const std::exception&) {
        if (t.tableName() != QLatin1String("bewert")) return false;
        t.database().createTable(QStringLiteral("bewert"));
        t.open();
        return true;
    };
    a.nachOeffnen = [&nachOeffnen](TDatenGlobal&, qv::Table& t) { nachOeffnen << t.tableName(); };
    TDatenGlobal g(db, *info, a);
    EXPECT_TRUE(gemeldet.isEmpty());
    EXPECT_TRUE(g.dbBewertung.isOpen());
    EXPECT_EQ(nachOeffnen.mid(0, 4), (QStringList{"catstamm", "catstamm", "farbe", "rasse"}));
    EXPECT_TRUE(nachOeffnen.contains(QStringLiteral("bewert")));
}

// --- age -----------------------------------------------------------------------------------------

struct AlterFall {
    int art;
    const char* von;
    const char* bis;
    const char* tod;
    const char* text;
};

class AlterTest : public ::testing::TestWithParam<AlterFall> {};

QDate d(const char* s) {
    return s ? QDate::fromString(QLatin1String(s), Qt::ISODate) : QDate();
}

TEST_P(AlterTest, Text) {
    const AlterFall& f = GetParam();
    EXPECT_EQ(TDatenGlobal::alterText(f.art, d(f.tod), d(f.bis), d(f.von), woerter),
              QString::fromUtf8(f.text));
}

INSTANTIATE_TEST_SUITE_P(Faelle, AlterTest,
                         ::testing::Values(
                             // Remaining days are not shown once there are years.
                             AlterFall{0, "2010-01-15", "2012-03-14", nullptr, "2 Jahre 1 Monate"},
                             // The day borrow uses the start month's length (January 31): 1 day, one month.
                             AlterFall{0, "2011-01-31", "2011-03-01", nullptr, "1 Monate 0 Wochen"},
                             AlterFall{1, "2011-01-31", "2011-03-01", nullptr, "1 Monate 1 Tage"},
                             // February by the leap-year rule of the start year.
                             AlterFall{0, "2012-02-28", "2012-03-01", nullptr, "0 Wochen 2 Tage"},
                             AlterFall{0, "2011-02-28", "2011-03-01", nullptr, "0 Wochen 1 Tage"},
                             AlterFall{1, "2010-04-30", "2010-06-01", nullptr, "1 Monate 1 Tage"},
                             // Borrowing in December moves into the next year.
                             AlterFall{0, "2010-12-20", "2011-01-05", nullptr, "2 Wochen 2 Tage"},
                             AlterFall{0, "2010-11-10", "2011-02-10", nullptr, "3 Monate 0 Wochen"},
                             AlterFall{1, "2010-11-10", "2011-02-24", nullptr, "3 Monate 14 Tage"},
                             AlterFall{0, "2010-11-10", "2011-02-24", nullptr, "3 Monate 2 Wochen"},
                             AlterFall{1, "2010-01-01", "2010-01-17", nullptr, "2 Wochen 2 Tage"},
                             AlterFall{0, "2009-05-05", "2012-05-05", nullptr, "3 Jahre 0 Monate"},
                             // Start on or after the end: every part 0.
                             AlterFall{0, "2012-01-01", "2011-01-01", nullptr, "0 Wochen 0 Tage"},
                             AlterFall{0, "2012-01-01", "2012-01-01", nullptr, "0 Wochen 0 Tage"},
                             AlterFall{3, "2012-01-01", "2011-01-01", nullptr, ""},
                             // The age ends at death; a death after the end changes nothing.
                             AlterFall{0, "2010-01-01", "2015-01-01", "2012-06-01", "2 Jahre 5 Monate"},
                             AlterFall{0, "2010-01-01", "2012-06-01", "2015-01-01", "2 Jahre 5 Monate"},
                             AlterFall{0, "2010-01-01", nullptr, "2012-06-01", ""},
                             // Missing dates give no text.
                             AlterFall{0, nullptr, "2012-06-01", nullptr, ""},
                             AlterFall{3, "2010-01-01", nullptr, nullptr, ""},
                             // Short form.
                             AlterFall{3, "2010-01-15", "2012-03-14", nullptr, "2J 1M"},
                             AlterFall{3, "2010-01-15", "2012-01-20", nullptr, "2J"},
                             AlterFall{3, "2010-01-15", "2010-04-20", nullptr, "3M"},
                             AlterFall{3, "2010-01-15", "2010-01-20", nullptr, ""}));

TEST_F(DatenGlobalTest, AgeWordsComeFromTheLanguageTexts) {
    ordnung(QStringLiteral("Titel"));
    EXPECT_EQ(modul().alterBerechnen(0, QDate(), QDate(2012, 3, 14), QDate(2010, 1, 15)),
              QStringLiteral("2 Jahre 1 Monate"));
    QString t = QStringLiteral("alt");
    modul().alterBerechnen(0, t, QDate(), QDate(), QDate(2010, 1, 15));
    EXPECT_TRUE(t.isEmpty());
}

} // namespace
