/*
 * Tests the settings object that loads the program's INI file from a folder into public fields,
 * checks each value against its allowed range and collects warnings. It also writes groups of keys
 * back through separate writers. The fixture writes Quenvora.ini into a temporary folder and loads
 * it. Table-driven tests tie each key to the field it fills through small str converters that
 * render any field type in the file's text form. Static helpers for resolutions, window placement,
 * status filters and display orders are tested without a file. The update runner is tested with a
 * script that records its arguments.
 */
#include "settings/SystemInfo.h"
#include "language/LanguageService.h"
#include "platform/Paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using qv::IniFile;

namespace {

// Wider than 1024 and taller than 768, so a missing Aufloesung defaults to 1152x864 here.
const QRect kWorkArea(0, 0, 1280, 1024);

class SystemInfoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void put(const char* name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Writes the given text as Quenvora.ini and loads it with the work area used for a default
    // resolution. The object is returned by value, so each call yields an independent object.
    tsysteminfo loaded(const QByteArray& ini, const QRect& workArea = kWorkArea) {
        put("Quenvora.ini", ini);
        tsysteminfo s(dir.path());
        s.loadFile(workArea);
        return s;
    }
    // A script that appends its arguments, one a line, to the file named first.
    QString argumentWriter() {
        // The script writes its arguments exactly as received, so a test can tell whether a shell
        // expanded or split them.
        const QString path = file("args.sh");
        put("args.sh",
            "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$out\"\n");
        // The update runner starts the program directly, so the script needs its execute bit.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    // A missing file reads as an empty string, which lets a test assert that nothing ran.
    QString readAll(const char* name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Each str overload renders one field type as the text the settings file holds, so one table can
// compare any field with its file text: booleans as 1 or 0, numbers in decimal, and dates in ISO
// form.
QString str(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}
QString str(int v) {
    return QString::number(v);
}
QString str(quint8 v) {
    return QString::number(v);
}
QString str(double v) {
    // Uses the same decimal formatting as the writers, so 7.5 compares equal to the file text 7.5.
    return IniFile::formatDecimal(v);
}
QString str(const QString& v) {
    return v;
}
QString str(const QDate& v) {
    return v.toString(Qt::ISODate);
}
// Only the two named languages map to their own text; any other value renders as Deutsch.
QString str(TSprache v) {
    return v == TSprache::Englisch       ? QStringLiteral("Englisch")
           : v == TSprache::Hollaendisch ? QStringLiteral("Holländisch")
                                         : "Deutsch";
}

// One key of the settings file: its section, its name, the text stored for it, and a getter that
// renders the field it fills.
struct Row {
    const char* section;
    const char* key;
    const char* text;
    std::function<QString(const tsysteminfo&)> field;
};
// Builds a captureless getter that passes the named field through the matching str overload, so a
// row can name an array element such as LastCats[0].
#define FIELD(name) [](const tsysteminfo& s) { return str(s.name); }

// Every key of the settings file with a value other than its default, and the field it fills.
const std::vector<Row> kEveryKey = {
    {"Auswahlfenster", "Anzeigen", "0", FIELD(Anzeigen)},
    {"Auswahlfenster", "Sortierung", "RufnaIdx", FIELD(index)},
    {"Auswahlfenster", "Status", "13", FIELD(Status)},
    {"Stammdaten", "Sortierung", "ZwinName", FIELD(indexStammdaten)},
    {"Stammdaten", "Rasse", "7", FIELD(RasseStandardeinstellung)},
    {"Stammdaten", "Farbe", "schwarz-loh", FIELD(FarbeStandardeinstellung)},
    {"Stammdaten", "Haarart", "3", FIELD(HaarartStandardeinstellung)},
    {"Stammdaten", "ZusatzBeiZwinger", "1", FIELD(ZusatzBeiZwinger)},
    {"Stammdaten", "SuchebeiNeuaufnahme", "0", FIELD(SuchebeiNeuaufnahme)},
    {"Stammdaten", "BildAnpassen", "0", FIELD(BildAnpassen)},
    {"Stammdaten", "Titel", "0", FIELD(alleTitel)},
    {"Stammdaten", "BerechnungGebtermin", "63", FIELD(TageTraechtigkeit)},
    {"Wurfbuch", "BerechnungRolligkeit", "180", FIELD(TageNaechsteRolligkeit)},
    {"Wurfbuch", "BerechnungPlusMinus", "10", FIELD(TageNRplusMinus)},
    {"Wurfbuch", "BerechnungAbgabetermin", "56", FIELD(TagebisAbgabetermin)},
    {"Wurfbuch", "BerechnungOvulation", "12", FIELD(TagebisOvulation)},
    {"Stammbaum", "Anzeige", "Farbe,Titel,Rassecode", FIELD(stammbaumAnzeige)},
    {"Stammbaum", "Druck", "Titel,Züchter", FIELD(stammbaumDrucken)},
    {"Stammbaum", "Generation", "6", FIELD(StammbaumGeneration)},
    {"Stammbaum", "Besitzer", "0", FIELD(stammbaumBesitzer)},
    {"Stammbaum", "LangBild", "0", FIELD(StammbaumlangBild)},
    {"Stammbaum", "Bild", "0", FIELD(StammbaumBild)},
    {"Stammbaum", "GenBild", "0", FIELD(StammbaumGenBild)},
    {"Stammbaum", "Logo", "/bilder/Zwinger Logo ä.jpg", FIELD(Stammbaumlogo)},
    {"Stammbaum", "LogoBildHorizontal", "300", FIELD(StammbaumLogoBildhorizontal)},
    {"Stammbaum", "LogoBildVertikal", "301", FIELD(StammbaumLogoBildvertikal)},
    {"Stammbaum", "Hintergrundbild", "/bilder/hg.bmp", FIELD(StammbaumHintergrundbild)},
    {"Stammbaum", "linkerRand", "11", FIELD(StammbaumLinkerRand)},
    {"Stammbaum", "rechterRand", "126", FIELD(StammbaumRechterRand)},
    {"Stammbaum", "untererRand", "41", FIELD(StammbaumUntererRand)},
    {"Stammbaum", "obererRand", "1", FIELD(StammbaumObererRand)},
    {"Stammbaum", "BildHorizontal", "251", FIELD(StammbaumBildhorizontal)},
    {"Stammbaum", "BildVertikal", "252", FIELD(StammbaumBildvertikal)},
    {"Stammbaum", "GenBildHorizontal", "201", FIELD(StammbaumGenBildhorizontal)},
    {"Stammbaum", "GenBildVertikal", "202", FIELD(StammbaumGenBildvertikal)},
    {"Druck", "ObereRand", "7.5", FIELD(Druckoben)},
    {"Druck", "LinkerRand", "12.25", FIELD(Drucklinks)},
    {"System", "Speichern", "0", FIELD(speichern)},
    {"System", "Hilfe", "0", FIELD(hilfe)},
    {"System", "Fenster", "0", FIELD(Fenstergroesse)},
    {"System", "Aufloesung", "Angepasst 1000x700", FIELD(Aufloesung)},
    {"System", "Sprache", "Englisch", FIELD(Sprache)},
    {"System", "MerkmalVorTop", "0", FIELD(MerkmalvorTop)},
    {"System", "WaehrungsumrechnungFaktor", "1.95583", FIELD(faktoram)},
    {"System", "WaehrungsumrechnungAm", "2002-01-01", FIELD(Umrechnungam)},
    {"System", "Textverarbeitung", "libreoffice --writer", FIELD(Textverarbeitung)},
    {"Warnung", "Verfallsdatum", "0", FIELD(WarnungVerfallsdatum)},
    {"Warnung", "Termine", "0", FIELD(WarnungTermine)},
    {"Warnung", "Impfung", "0", FIELD(WarnungImpfung)},
    {"Warnung", "Wurmkur", "0", FIELD(WarnungWurmkur)},
    {"Drucken", "TitelRot", "0", FIELD(TitelRot)},
    {"Drucken", "StbDoppelteFarbig", "0", FIELD(StbDoppelteFarbig)},
    {"Drucken", "Schriftart", "DejaVu Sans", FIELD(Schriftart)},
    {"Drucken", "Schriftgroese", "12", FIELD(Schriftgroesse)},
    {"Drucken", "Bildauflösung", "24", FIELD(BildAufloesung)},
    {"Adressen", "SuchebeiNeuaufnahme", "0", FIELD(SuchebeiNeuaufnahmeAdresse)},
    {"Verpaarung", "Anzeige", "Gekauft,Titel", FIELD(verpaarungAnzeige)},
    {"Inzucht", "Generationen", "8", FIELD(Inzuchtgenerationen)},
    {"Inzucht", "StbGenerationen", "6", FIELD(InzuchtStdgenerationen)},
    {"Inzucht", "BerechnungAuto", "0", FIELD(InzuchtBerechnungAuto)},
    {"Inzucht", "Fenster", "2", FIELD(InzuchtFenster)},
    {"Inzucht", "mitVorfahren", "0", FIELD(InzuchtmitVorfahren)},
    {"Statistiken", "MaxAnzGenerationen", "50", FIELD(StatistikGenerationen)},
    {"LASTCATS", "Cat1", "Bello vom Hof {12}", FIELD(LastCats[0])},
    {"LASTCATS", "Cat2", "Asta {7}", FIELD(LastCats[1])},
    {"LASTCATS", "Cat3", "Cora {3}", FIELD(LastCats[2])},
    {"LASTCATS", "Cat4", "Dina {4}", FIELD(LastCats[3])},
    {"LASTCATS", "Cat5", "Emma {5}", FIELD(LastCats[4])},
};

// Emits a section header only when the section differs from the previous row. Rows of one section
// must therefore be adjacent, or the header is written again. For example, rows A/x, A/y and B/z
// become "[A]\nx=…\ny=…\n[B]\nz=…\n".
QByteArray iniText(const std::vector<Row>& rows) {
    QByteArray text;
    QString section;
    for (const Row& r : rows) {
        if (section != QString::fromUtf8(r.section)) {
            section = QString::fromUtf8(r.section);
            text += "[" + section.toUtf8() + "]\n";
        }
        text += QByteArray(r.key) + "=" + r.text + "\n";
    }
    return text;
}

} // namespace

// Without a file every field holds its default. The resolution comes from kWorkArea, and no
// warnings are collected.
TEST_F(SystemInfoTest, NoFileGivesDefaults) {
    tsysteminfo s(dir.path());
    s.loadFile(kWorkArea);
    EXPECT_FALSE(s.settingsFileExists());
    EXPECT_TRUE(s.Warnungen.isEmpty());
    EXPECT_EQ(s.Sprache, TSprache::Deutsch);
    EXPECT_FALSE(s.SpracheGeaendert);
    EXPECT_EQ(s.Status, QStringLiteral("alle"));
    EXPECT_EQ(s.index, QStringLiteral("Nameidx"));
    EXPECT_EQ(s.TageTraechtigkeit, 65);
    EXPECT_EQ(s.TageNRplusMinus, 14);
    EXPECT_DOUBLE_EQ(s.Druckoben, 7);
    EXPECT_DOUBLE_EQ(s.Drucklinks, 10);
    EXPECT_EQ(s.Textverarbeitung, QStringLiteral("xdg-open"));
    // The table password has a built-in default even when no file exists.
    EXPECT_FALSE(s.TablePassword.isEmpty());
    EXPECT_TRUE(s.MakerPage.isEmpty());
    EXPECT_FALSE(s.Umrechnungam.isValid());
    EXPECT_EQ(s.LastCats[4], QStringLiteral("{}"));
    EXPECT_EQ(s.Aufloesung, QStringLiteral("1152x864"));
}

TEST(SystemInfo, DefaultResolutionFollowsTheWorkArea) {
    // A width of 800 stays at 800x600 whatever the height. 801x601 is enough for 1024x768, and
    // 1025x769 reaches 1152x864. An empty rect gives the smallest size.
    const std::pair<QRect, const char*> cases[] = {
        {QRect(), "800x600"},
        {QRect(0, 0, 800, 1000), "800x600"},
        {QRect(0, 0, 801, 601), "1024x768"},
        {QRect(0, 0, 1024, 1000), "1024x768"},
        {QRect(0, 0, 1025, 769), "1152x864"},
    };
    for (const auto& [area, expected] : cases)
        EXPECT_EQ(tsysteminfo::resolutionStandard(area), QString::fromLatin1(expected)) << expected;
}

TEST_F(SystemInfoTest, LanguageAndWhetherItChanged) {
    struct Case {
        const char* value;
        TSprache language;
        bool changed;
    };
    // SpracheGeaendert is set for any text other than exactly Deutsch, including lower-case
    // deutsch and the spelling without umlaut, even though both of those still give German.
    const Case cases[] = {
        {"Deutsch", TSprache::Deutsch, false},
        {"Englisch", TSprache::Englisch, true},
        {"Holländisch", TSprache::Hollaendisch, true},
        // Spelled without umlaut: German, but the German texts come from the language table.
        {"Hollaendisch", TSprache::Deutsch, true},
        {"deutsch", TSprache::Deutsch, true},
    };
    for (const Case& c : cases) {
        const tsysteminfo s = loaded(QByteArray("[System]\nSprache=") + c.value + "\n");
        EXPECT_EQ(s.Sprache, c.language) << c.value;
        EXPECT_EQ(s.SpracheGeaendert, c.changed) << c.value;
    }
}

TEST_F(SystemInfoTest, KeysAndSectionsMatchWithoutRegardToCase) {
    // Section and key names match regardless of case, including the non-ASCII letter in
    // BILDAUFLÖSUNG.
    const tsysteminfo s = loaded("[system]\nSPRACHE=Englisch\n[STAMMBAUM]\ngeneration=6\n[drucken]\n"
                                 "BILDAUFLÖSUNG=30\n[lastcats]\ncat2=Asta {7}\n");
    EXPECT_EQ(s.Sprache, TSprache::Englisch);
    EXPECT_EQ(s.StammbaumGeneration, 6);
    EXPECT_EQ(s.BildAufloesung, 30);
    EXPECT_EQ(s.LastCats[1], QStringLiteral("Asta {7}"));
}

TEST_F(SystemInfoTest, EveryKeyIsReadAndRoundTripsThroughTheFile) {
    // Every row holds a non-default value, so a key that is not read, or is read into the wrong
    // field, fails its row.
    tsysteminfo s = loaded(iniText(kEveryKey));
    for (const Row& r : kEveryKey)
        EXPECT_EQ(r.field(s), QString::fromUtf8(r.text)) << r.section << "/" << r.key;

    // Written back by the writers that own the keys, onto a new file, and read again.
    ASSERT_TRUE(QFile::remove(s.settingsFilePath()));
    ASSERT_TRUE(s.saveAll());
    ASSERT_TRUE(s.saveLastAnimals());
    // Besides the factor and date fields, this writer also stores the given date under "Umrechnung
    // bis", which is checked at the end.
    ASSERT_TRUE(s.saveCurrencyConversion(s.faktoram, s.Umrechnungam, QDate(2001, 12, 31)));
    tsysteminfo again(dir.path());
    // An empty work area is harmless here, because Aufloesung comes from the file.
    again.loadFile(QRect());
    for (const Row& r : kEveryKey)
        EXPECT_EQ(r.field(again), QString::fromUtf8(r.text)) << r.section << "/" << r.key;
    EXPECT_EQ(again.settingsFile().readDate("System", "Umrechnung bis"), QDate(2001, 12, 31));
}

TEST_F(SystemInfoTest, OptionsWriterLeavesInstallationKeysAndDutchAlone) {
    // The four installation keys are read into fields but are not written back by saveAll.
    tsysteminfo s = loaded("[System]\nSprache=Holländisch\nTabellenpasswort=Anders\n"
                           "Herstellerseite=https://zucht.example\nSupportadresse=hilfe@zucht.example\n"
                           "Rassenliste=https://zucht.example/rassen.txt\n");
    EXPECT_EQ(s.TablePassword, QStringLiteral("Anders"));
    EXPECT_EQ(s.MakerPage, QStringLiteral("https://zucht.example"));
    EXPECT_EQ(s.SupportAddress, QStringLiteral("hilfe@zucht.example"));
    EXPECT_EQ(s.BreedList, QStringLiteral("https://zucht.example/rassen.txt"));

    ASSERT_TRUE(QFile::remove(s.settingsFilePath()));
    ASSERT_TRUE(s.saveAll());
    const IniFile ini = s.settingsFile();
    // With Dutch selected, saveAll leaves Sprache out. It also leaves out the password, the last
    // animals and the currency keys, which belong to other writers.
    EXPECT_FALSE(ini.valueExists("System", "Sprache"));
    EXPECT_FALSE(ini.valueExists("System", "Tabellenpasswort"));
    EXPECT_FALSE(ini.valueExists("LASTCATS", "Cat1"));
    EXPECT_FALSE(ini.valueExists("System", "WaehrungsumrechnungFaktor"));
    // Speichern was absent from the loaded file, yet saveAll writes 1, so the field defaults to
    // true.
    EXPECT_EQ(ini.readString("System", "Speichern"), QStringLiteral("1"));

    s.Sprache = TSprache::Deutsch;
    ASSERT_TRUE(s.saveAll());
    // The IniFile taken before this second save reads the newly written value.
    EXPECT_EQ(ini.readString("System", "Sprache"), QStringLiteral("Deutsch"));
}

TEST_F(SystemInfoTest, UnreadableDecimalInPrintIsReportedAndDefaulted) {
    // 7,5 is accepted with a comma. zehn is refused, so LinkerRand keeps its default of 10 and
    // yields exactly one warning. The file names no language, so the warning is German.
    tsysteminfo s = loaded("[Druck]\nObereRand=7,5\nLinkerRand=zehn\n");
    EXPECT_DOUBLE_EQ(s.Druckoben, 7.5);
    EXPECT_DOUBLE_EQ(s.Drucklinks, 10);
    ASSERT_EQ(s.Warnungen.size(), 1);
    EXPECT_TRUE(
        s.Warnungen[0].startsWith(QStringLiteral("Ungültiger Wert \"zehn\" für LinkerRand in [Druck]")))
        << s.Warnungen[0].toStdString();
    EXPECT_TRUE(s.Warnungen[0].contains(QStringLiteral("Standardwert 10 wird verwendet")));

    // Sprache comes after [Druck] in this file, yet the warning is in English. The language is
    // therefore known before values are checked. The thousands-grouped number is refused, and
    // ObereRand falls back to 7.
    s = loaded("[Druck]\nObereRand=1.234,5\n[System]\nSprache=Englisch\n");
    EXPECT_DOUBLE_EQ(s.Druckoben, 7);
    ASSERT_EQ(s.Warnungen.size(), 1);
    EXPECT_TRUE(
        s.Warnungen[0].startsWith(QStringLiteral("Invalid value \"1.234,5\" for ObereRand in [Druck]")));
}

TEST_F(SystemInfoTest, NumbersThatAreNoNumbersTakeDefaultsAndTheByteWraps) {
    const tsysteminfo s =
        loaded("[Stammdaten]\nBerechnungGebtermin=zwei\n[Wurfbuch]\nBerechnungPlusMinus=300\n"
               "[System]\nWaehrungsumrechnungFaktor=x\nWaehrungsumrechnungAm=gestern\n");
    EXPECT_EQ(s.TageTraechtigkeit, 65);
    EXPECT_EQ(s.TageNRplusMinus, 44);
    EXPECT_DOUBLE_EQ(s.faktoram, 0);
    EXPECT_FALSE(s.Umrechnungam.isValid());
    // Each refused value is named once; the wrapping byte is no fault.
    ASSERT_EQ(s.Warnungen.size(), 3) << s.Warnungen.join(u'\n').toStdString();
    EXPECT_TRUE(s.Warnungen[0].contains(QStringLiteral("\"zwei\" für BerechnungGebtermin in [Stammdaten]")));
}

TEST_F(SystemInfoTest, ValuesOutsideTheirRangeTakeTheDefaultWithOneWarningEach) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        std::function<QString(const tsysteminfo&)> field;
        const char* standard;
    };
    // Each case holds one value outside its range. The edges accepted below show the ranges:
    // Generation 3 to 6, Inzucht Fenster 0 to 5, and the generation counts 1 to 255. Status must
    // be non-empty digits, sort orders must come from a fixed list, and print margins must be 0 to
    // 100. Hilfe takes 1 or 0, and resolutions must parse.
    const Case refused[] = {
        {"Stammbaum", "Generation", "7", FIELD(StammbaumGeneration), "4"},
        {"Stammbaum", "Generation", "2", FIELD(StammbaumGeneration), "4"},
        {"Stammbaum", "Generation", "vier", FIELD(StammbaumGeneration), "4"},
        {"Inzucht", "Fenster", "6", FIELD(InzuchtFenster), "0"},
        {"Inzucht", "Fenster", "-1", FIELD(InzuchtFenster), "0"},
        {"Inzucht", "Generationen", "0", FIELD(Inzuchtgenerationen), "5"},
        {"Inzucht", "Generationen", "256", FIELD(Inzuchtgenerationen), "5"},
        {"Inzucht", "StbGenerationen", "100000", FIELD(InzuchtStdgenerationen), "5"},
        {"System", "Aufloesung", "groß", FIELD(Aufloesung), "1152x864"},
        {"System", "Aufloesung", "50x50", FIELD(Aufloesung), "1152x864"},
        {"System", "Aufloesung", "Angepasst 1000x", FIELD(Aufloesung), "1152x864"},
        {"System", "Aufloesung", "99999999999999x9", FIELD(Aufloesung), "1152x864"},
        {"Auswahlfenster", "Status", "1a", FIELD(Status), "alle"},
        {"Auswahlfenster", "Status", "", FIELD(Status), "alle"},
        {"Auswahlfenster", "Sortierung", "", FIELD(index), "Nameidx"},
        {"Stammdaten", "Sortierung", "Zuchtbuchidx", FIELD(indexStammdaten), "Nameidx"},
        {"Stammdaten", "Sortierung", "Nameidx;Rasse", FIELD(indexStammdaten), "Nameidx"},
        {"Druck", "ObereRand", "-3", FIELD(Druckoben), "7"},
        {"Druck", "LinkerRand", "500", FIELD(Drucklinks), "10"},
        {"System", "Hilfe", "ja", FIELD(hilfe), "1"},
    };
    for (const Case& c : refused) {
        // [Warnung] Termine=0 follows the refused key, so the test can show that reading continues
        // after a refused value.
        const tsysteminfo s =
            loaded(QByteArray("[") + c.section + "]\n" + c.key + "=" + c.text + "\n[Warnung]\nTermine=0\n");
        const std::string what = std::string(c.key) + "=" + c.text;
        EXPECT_EQ(c.field(s), QString::fromUtf8(c.standard)) << what;
        ASSERT_EQ(s.Warnungen.size(), 1) << what << ": " << s.Warnungen.join(u'\n').toStdString();
        EXPECT_TRUE(s.Warnungen[0].startsWith(
            QStringLiteral("Ungültiger Wert \"%1\" für %2 in [%3]")
                .arg(QString::fromUtf8(c.text), QString::fromUtf8(c.key), QString::fromUtf8(c.section))))
            << s.Warnungen[0].toStdString();
        // Each warning names what is allowed, after the refused value, the key and the section.
        EXPECT_TRUE(s.Warnungen[0].contains(QStringLiteral("erlaubt: "))) << what;
        EXPECT_FALSE(s.WarnungTermine) << what; // the rest of the file is still read
    }

    // The edges of each range, and the forms the program itself writes, are accepted silently.
    const tsysteminfo s =
        loaded("[Stammbaum]\nGeneration=3\n[Inzucht]\nFenster=5\nGenerationen=1\nStbGenerationen=255\n"
               "[System]\nAufloesung=Maximized\n[Auswahlfenster]\nStatus=12\nSortierung=rufnaidx\n"
               "[Stammdaten]\nSortierung=Zuchtbuchnummer2\n[Druck]\nObereRand=0\nLinkerRand=100\n");
    EXPECT_TRUE(s.Warnungen.isEmpty()) << s.Warnungen.join(u'\n').toStdString();
    EXPECT_EQ(s.StammbaumGeneration, 3);
    EXPECT_EQ(s.InzuchtFenster, 5);
    EXPECT_EQ(s.Inzuchtgenerationen, 1); // raised to 3 when applied
    EXPECT_EQ(s.InzuchtStdgenerationen, 255);
    EXPECT_EQ(s.Aufloesung, QStringLiteral("Maximized"));
    EXPECT_EQ(s.Status, QStringLiteral("12"));
    EXPECT_EQ(s.index, QStringLiteral("rufnaidx"));
    EXPECT_EQ(s.indexStammdaten, QStringLiteral("Zuchtbuchnummer2"));
    EXPECT_DOUBLE_EQ(s.Drucklinks, 100);
    EXPECT_TRUE(tsysteminfo::resolutionValid(QStringLiteral("Angepasst 1000x700")));
    EXPECT_TRUE(tsysteminfo::animalIndexes().contains(QStringLiteral("Nameidx")));
}

TEST_F(SystemInfoTest, WarningsFollowTheLanguageOfTheFile) {
    // Dutch is selected, so the warning is in Dutch and shows the allowed range 3 … 6.
    tsysteminfo s = loaded("[Stammbaum]\nGeneration=9\n[System]\nSprache=Holländisch\n");
    ASSERT_EQ(s.Warnungen.size(), 1);
    EXPECT_TRUE(
        s.Warnungen[0].startsWith(QStringLiteral("Ongeldige waarde \"9\" voor Generation in [Stammbaum]")))
        << s.Warnungen[0].toStdString();
    EXPECT_TRUE(s.Warnungen[0].contains(QStringLiteral("3 … 6")));
    s = loaded("[Stammbaum]\nGeneration=9\n[System]\nSprache=Englisch\n");
    ASSERT_EQ(s.Warnungen.size(), 1);
    EXPECT_TRUE(
        s.Warnungen[0].startsWith(QStringLiteral("Invalid value \"9\" for Generation in [Stammbaum]")));
}

TEST_F(SystemInfoTest, LanguageBaseIsKnownFromTheSettingsAlone) {
    const std::pair<const char*, int> cases[] = {
        {"Deutsch", qv::BaseGerman},
        {"Englisch", qv::BaseEnglish},
        {"Holländisch", qv::BaseDutch},
        {"Hollaendisch", qv::BaseGerman},
    };
    for (const auto& [language, basis] : cases) {
        // The base follows Sprache. The spelling without umlaut counts as German.
        const tsysteminfo s = loaded(QByteArray("[System]\nSprache=") + language + "\n");
        EXPECT_EQ(s.languageBase(), basis) << language;
        // The static reader gets the same answer from the folder alone, without building a loaded
        // object.
        EXPECT_EQ(tsysteminfo::readLanguageBase(dir.path()), basis) << language;
    }
    ASSERT_TRUE(QFile::remove(file("Quenvora.ini")));
    // Without a settings file the base is German.
    EXPECT_EQ(tsysteminfo::readLanguageBase(dir.path()), qv::BaseGerman);
}

TEST_F(SystemInfoTest, TheFileIsReadOnceForAllKeys) {
    // A very long line (a pasted picture, say) must not be read again for every key.
    QByteArray text =
        "[Stammbaum]\nLogo=" + QByteArray(4 << 20, 'a') + "\nGeneration=5\n[System]\nSprache=Englisch\n";
    put("Quenvora.ini", text);
    tsysteminfo s(dir.path());
    const qint64 before = IniFile::fileReads();
    s.loadFile(kWorkArea);
    // fileReads is a process-wide counter, so only the difference across loadFile is compared.
    EXPECT_EQ(IniFile::fileReads() - before, 1);
    EXPECT_EQ(s.Stammbaumlogo.size(), 4 << 20);
    EXPECT_EQ(s.StammbaumGeneration, 5);
    EXPECT_EQ(s.Sprache, TSprache::Englisch);
}

TEST(SystemInfo, StatusFilter) {
    // alle means no filter, and the empty string is returned. Each digit otherwise becomes a
    // Status=d term joined with OR, so "134" gives three terms.
    EXPECT_EQ(tsysteminfo::statusFilter("alle"), QString());
    EXPECT_EQ(tsysteminfo::statusFilter("1"), QStringLiteral("Status=1"));
    EXPECT_EQ(tsysteminfo::statusFilter("12"), QStringLiteral("Status=1 OR Status=2"));
    EXPECT_EQ(tsysteminfo::statusFilter("134"), QStringLiteral("Status=1 OR Status=3 OR Status=4"));
    // Only the call-name sort order makes the list show call names.
    EXPECT_TRUE(tsysteminfo::listShowsCallName("RufnaIdx"));
    EXPECT_FALSE(tsysteminfo::listShowsCallName("Nameidx"));
}

TEST(SystemInfo, WindowPlacementFromResolution) {
    struct Case {
        const char* resolution;
        bool moved;
        QPoint pos;
        bool resized;
        QSize size;
    };
    // A size that fits is centred in the 1280x1024 area. For example, 1000x700 gives x = (1280 −
    // 1000) / 2 = 140 and y = (1024 − 700) / 2 = 162, and the Angepasst prefix is ignored. When
    // either side reaches the area, that side is capped and the window goes to the corner:
    // 1600x1200 becomes 1280x1024 at 0,0, and 1280x700 also goes to 0,0. Text without two numbers
    // moves nothing.
    const Case cases[] = {
        {"Angepasst 1000x700", true, {140, 162}, true, {1000, 700}},
        {"1000x700", true, {140, 162}, true, {1000, 700}},
        {"1600x1200", true, {0, 0}, true, {1280, 1024}},
        {"1280x700", true, {0, 0}, true, {1280, 700}},
        {"800x1024", true, {0, 0}, true, {800, 1024}},
        {"x", false, {}, false, {}},
        {"", false, {}, false, {}},
        {"1000", false, {}, false, {}},
        {"99999999999999x9", true, {0, 0}, true, {1280, 9}},
    };
    for (const Case& c : cases) {
        const qv::WindowPlacement p = tsysteminfo::windowPlacement(c.resolution, kWorkArea);
        EXPECT_FALSE(p.maximized) << c.resolution;
        EXPECT_EQ(p.movePosition, c.moved) << c.resolution;
        if (c.moved) {
            EXPECT_EQ(p.position, c.pos) << c.resolution;
        }
        EXPECT_EQ(p.resize, c.resized) << c.resolution;
        if (c.resized) {
            EXPECT_EQ(p.size, c.size) << c.resolution;
        }
    }
    // Maximized sets the flag and reports the whole work area as the size.
    const qv::WindowPlacement max = tsysteminfo::windowPlacement("Maximized", QRect(0, 30, 1920, 1050));
    EXPECT_TRUE(max.maximized);
    EXPECT_EQ(max.size, QSize(1920, 1050));
    // A work area below a top panel: the corner is the work area's.
    EXPECT_EQ(tsysteminfo::windowPlacement("2000x2000", QRect(0, 30, 1920, 1050)).position, QPoint(0, 30));
}

TEST(SystemInfo, OrderArrays) {
    tsysteminfo s(QString{});
    s.stammbaumAnzeige = "Farbe,Titel,Rassecode";
    s.stammbaumDrucken = "Titel,Farbe";
    s.verpaarungAnzeige = "Merkmale,Verkauft,Gekauft,Fellart";
    // applyWithoutWindow turns the three comma-separated texts into their order arrays without
    // needing a window.
    s.applyWithoutWindow();
    const tsysteminfo::PedigreeOrder display{2, 1, 11, 12};
    const tsysteminfo::PedigreeOrder print{1, 2};
    const tsysteminfo::MatingOrder mating{21, 20, 19, 23};
    EXPECT_EQ(s.stammbaumAnzeigeArray, display);
    EXPECT_EQ(s.StammbaumDruckenArray, print);
    EXPECT_EQ(s.verpaarungAnzeigeArray, mating);

    // Every item, in reverse order: the array is full and the text order is kept.
    QStringList all = tsysteminfo::pedigreeItems();
    std::reverse(all.begin(), all.end());
    // The array has one slot per item, 22 here. Each slot takes the 1-based item number in the
    // order of the text, so the last item, 22, comes first and no slot is left at 0.
    const QList<quint8> order = tsysteminfo::order(all.join(','), tsysteminfo::pedigreeItems());
    ASSERT_EQ(order.size(), 22);
    EXPECT_EQ(order.first(), 22);
    EXPECT_FALSE(order.contains(0));
    // Case matters: "farbe" names no item.
    EXPECT_EQ(tsysteminfo::order("farbe", tsysteminfo::pedigreeItems()), QList<quint8>(22, 0));
}

TEST(SystemInfo, InbreedingGenerationsAreRaisedToThree) {
    tsysteminfo s(QString{});
    s.Inzuchtgenerationen = 1;
    s.InzuchtStdgenerationen = 7;
    // Inzuchtgenerationen is raised to at least 3 when the settings are applied.
    // InzuchtStdgenerationen is not changed.
    s.applyWithoutWindow();
    EXPECT_EQ(s.Inzuchtgenerationen, 3);
    EXPECT_EQ(s.InzuchtStdgenerationen, 7);
}

TEST_F(SystemInfoTest, WritersTouchOnlyTheirKeys) {
    tsysteminfo s = loaded("; von Hand\n[System]\nAufloesung=Angepasst 800x600\nHilfe=0\n");
    // Stores the size with the Angepasst prefix and updates the field as well as the file.
    ASSERT_TRUE(s.AufloesungSpeichern(1000, 700));
    s.LastCats = {"Asta {7}", "{}", "{}", "{}", "{}"};
    ASSERT_TRUE(s.saveLastAnimals());
    s.Schriftart = "DejaVu Serif";
    s.Schriftgroesse = 11;
    ASSERT_TRUE(s.saveFont());
    s.RasseStandardeinstellung = 4;
    ASSERT_TRUE(s.saveDefaultBreed());
    EXPECT_EQ(s.Aufloesung, QStringLiteral("Angepasst 1000x700"));
    // The hand-written comment and Hilfe stay in place, and the resolution is replaced in its
    // line. Sections the file lacked are appended after a blank line, in the order the writers
    // ran. Each writer adds only its own keys.
    EXPECT_EQ(readAll("Quenvora.ini"),
              QStringLiteral("; von Hand\n[System]\nAufloesung=Angepasst 1000x700\nHilfe=0\n\n"
                             "[LASTCATS]\nCat1=Asta {7}\nCat2={}\nCat3={}\nCat4={}\nCat5={}\n\n"
                             "[Drucken]\nSchriftart=DejaVu Serif\nSchriftgroese=11\n\n"
                             "[Stammdaten]\nRasse=4\n"));
}

TEST_F(SystemInfoTest, UpdateProgramsRunInOrderWithoutShellAndWait) {
    const QString writer = argumentWriter();
    const QString out = file("out.txt");
    // Update2 names a program that does not exist. It still counts among the three tried, and it
    // does not stop Update3.
    put("QVUPD.ini",
        ("[Version]\nNummer=7.1.2\n[Programme]\nUpdate1=" + writer + " " + out +
         " \"a;b\" $HOME\nUpdate2=/kein/solches/programm\nUpdate3=" + writer + " " + out + " drei\n")
            .toUtf8());
    tsysteminfo s(dir.path());
    const QStringList tried = s.loadUpdate();
    EXPECT_EQ(tried.size(), 3);
    // Both ran, one after the other, and had ended when loadUpdate returned.
    EXPECT_EQ(readAll("out.txt"), QStringLiteral("a;b\n$HOME\ndrei\n"));
}

TEST_F(SystemInfoTest, UpdateVersionSevenOrEmptyRunsNothing) {
    const QString writer = argumentWriter();
    // Version 7.0, with or without trailing spaces, and an empty or blank version run nothing. The
    // file lists one update each time.
    for (const char* version : {"7.0", "7.0  ", "", "  "}) {
        put("QVUPD.ini", ("[Version]\nNummer=" + QString::fromLatin1(version) +
                          "\n[Programme]\nUpdate1=" + writer + " " + file("out.txt") + " lief\n")
                             .toUtf8());
        EXPECT_TRUE(tsysteminfo(dir.path()).loadUpdate().isEmpty()) << version;
    }
    // With the update file absent there is nothing to run, and out.txt never appears.
    EXPECT_TRUE(tsysteminfo(dir.path()).loadUpdate().isEmpty()) << "no file";
    EXPECT_FALSE(QFile::exists(file("out.txt")));
}

TEST_F(SystemInfoTest, TheObjectOfTheRunLivesOnTheConfigFolder) {
    put("Quenvora.ini", "[Inzucht]\nGenerationen=9\n");
    // Points the process-wide paths at a home folder and at the temporary folder, which load reads
    // the settings from.
    qv::Paths::setCurrent(qv::Paths(dir.filePath("home"), dir.path()));
    tsysteminfo& first = tsysteminfo::load(kWorkArea);
    EXPECT_EQ(first.Inzuchtgenerationen, 9);
    EXPECT_EQ(&tsysteminfo::instance(), &first);
    put("Quenvora.ini", "[Inzucht]\nGenerationen=4\n");
    // Reloading keeps the object windows refer to.
    EXPECT_EQ(&tsysteminfo::load(kWorkArea), &first);
    EXPECT_EQ(first.Inzuchtgenerationen, 4);
    // Clears the process-wide object so later tests do not see settings from this folder.
    tsysteminfo::setInstance(nullptr);
}
