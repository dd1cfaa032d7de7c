#include "pedigree/HtmlPedigree.h"
#include "globaldata/DatenGlobal.h"
#include "settings/IniFile.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qv::html;

namespace {

QString texts(int number) {
    switch (number) {
    case 413:
        return QStringLiteral("Eltern");
    case 1273:
        return QStringLiteral("Großeltern");
    case 1274:
        return QStringLiteral("Urgroßeltern");
    case 1484:
        return QStringLiteral("Ururgroßeltern");
    case 1483:
        return QStringLiteral("Generation");
    case 1429:
        return QStringLiteral("Rüde");
    case 1430:
        return QStringLiteral("Hündin");
    case 1431:
        return QStringLiteral("kastriert");
    case 1459:
        return QStringLiteral("Benutzerfarbe");
    }
    return QStringLiteral("L%1:").arg(number);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    return q.lastInsertId();
}

// Cells of each table row of the pedigree (the rows between the two heading rows).
QList<int> cellsPerRow(const QString& page) {
    const qsizetype start = page.indexOf(QStringLiteral("  </tr>"));
    const qsizetype end = page.lastIndexOf(QStringLiteral("   <tr>"));
    QList<int> cells;
    for (const QString& row : page.mid(start, end - start).split(QStringLiteral("   </tr>")))
        if (row.contains(QStringLiteral("   <tr>"))) cells << int(row.count(QStringLiteral("rowspan=")));
    return cells;
}

// A register with a small pedigree: a bitch whose name needs escaping and characters beyond
// Latin-1, her sire and dam, one grandsire; the other ancestors are unknown.
class HtmlPedigreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString daten = dir.path() + QStringLiteral("/Daten");
        qv::DataFolder::create(daten);
        db.open(daten);
        info = std::make_unique<tsysteminfo>(dir.path() + QStringLiteral("/cfg"));
        info->stammbaumDrucken = QStringLiteral("Titel,Farbe");
        info->applyWithoutWindow();
        const qint64 breed =
            insert(db, QStringLiteral("rasse"), {{"RName", "Testrasse"}, {"RKurzname", "TR"}});
        const qint64 grandsire =
            insert(db, QStringLiteral("catstamm"),
                   {{"Name", QStringLiteral("Ōkami 狼")}, {"Geschlecht", "1"}, {"FellFarbe", "grau"}});
        const qint64 sire = insert(
            db, QStringLiteral("catstamm"),
            {{"Name", "Rex & Co <1>"}, {"Geschlecht", "1"}, {"Vater", grandsire}, {"FellFarbe", "schwarz"}});
        const qint64 dam = insert(db, QStringLiteral("catstamm"),
                                  {{"Name", QStringLiteral("Ära vom Tal")}, {"Geschlecht", "2"}});
        animal = int(insert(db, QStringLiteral("catstamm"),
                            {{"Name", QStringLiteral("Bella <&> Łajka")},
                             {"Geschlecht", "2"},
                             {"Rasse", breed},
                             {"FellFarbe", "rot"},
                             {"GebDatum", "2020-05-04"},
                             {"Zuchtbuchnummer1", "ZB 1"},
                             {"Zuchtbuchnummer3", "ZB 3"},
                             {"Vater", sire},
                             {"Mutter", dam}}));
        global = std::make_unique<TDatenGlobal>(db, *info);
        settings.AnzahlGenerationen = 3;
        out = dir.path() + QStringLiteral("/out");
        QDir().mkpath(out);
    }

    HtmlPageData data() { return readPageData(db, *global, animal, settings, false, true, texts); }

    QString write(const HtmlPageData& d) {
        const QString path = out + QStringLiteral("/page.htm");
        const PageResult r = writePage(path, settings, d, texts, {});
        EXPECT_EQ(r.outcome, PageResult::Written);
        return QString::fromLatin1(readAll(path));
    }

    QTemporaryDir dir;
    qv::Database db;
    std::unique_ptr<tsysteminfo> info;
    std::unique_ptr<TDatenGlobal> global;
    THTMLINI settings;
    QString out;
    int animal = 0;
};

TEST_F(HtmlPedigreeTest, PageMatchesGoldenFileByteForByte) {
    const QString path = out + QStringLiteral("/page.htm");
    PageOptions options;
    options.makerSite = QStringLiteral("https://example.org/?a=1&b=2");
    ASSERT_EQ(writePage(path, settings, data(), texts, options).outcome, PageResult::Written);
    const QByteArray page = readAll(path);
    const QString golden = QStringLiteral(QV_GOLDEN_DIR "/html_pedigree_page.htm");
    if (qEnvironmentVariableIsSet("QV_REGENERATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page);
    }
    EXPECT_EQ(page, readAll(golden)) << "regenerate with QV_REGENERATE_GOLDEN=1 and review the diff";
}

TEST_F(HtmlPedigreeTest, NamesAreEscapedAndWideCharactersBecomeReferences) {
    const QByteArray page = write(data()).toLatin1();
    // The markup stays whole: the animal's and the sire's names are text, not tags.
    EXPECT_TRUE(page.contains("Bella &lt;&amp;&gt; &#321;ajka"));
    EXPECT_TRUE(page.contains("<title>Stammbaum f\xfcr Bella &lt;&amp;&gt; &#321;ajka</title>"));
    EXPECT_TRUE(page.contains("Rex &amp; Co &lt;1&gt;"));
    EXPECT_TRUE(page.contains("&#332;kami &#29436;"));
    EXPECT_TRUE(page.contains("\xc4ra vom Tal")); // Latin-1 stays a single byte
    EXPECT_FALSE(page.contains("<1>"));
    // The opening and closing tags once each.
    EXPECT_EQ(page.count("<HTML>"), 1);
    EXPECT_EQ(page.count("</HTML>"), 1);
    EXPECT_TRUE(page.startsWith("<HTML>\n"));
    EXPECT_TRUE(page.endsWith("</body>\n</HTML>\n"));
}

TEST_F(HtmlPedigreeTest, AncestorRowsFollowTheStandardLayout) {
    EXPECT_EQ(cellsPerRow(write(data())), (QList<int>{3, 1, 2, 1, 3, 1, 2, 1}));
    settings.AnzahlGenerationen = 5;
    const QString page = write(data());
    EXPECT_EQ(cellsPerRow(page).size(), 32);
    EXPECT_EQ(page.count(QStringLiteral("rowspan=\"16\" width=\"20%\"")), 2);
    EXPECT_TRUE(page.contains(QStringLiteral("5. Generation")));
    // Unknown ancestors in the pedigree colour: 62 places, 3 ancestors known.
    EXPECT_EQ(page.count(QStringLiteral("\">unbekannt")), 59);
    settings.Sprache = QStringLiteral("english");
    EXPECT_EQ(write(data()).count(QStringLiteral("\">unknown")), 59);
}

TEST_F(HtmlPedigreeTest, InbreedingFieldCarriesBothFigures) {
    const QString value = inbreedingValue(db, animal, 5, texts);
    EXPECT_TRUE(value.contains(QStringLiteral(" / L1439: "))) << value.toStdString();
    EXPECT_TRUE(value.startsWith(QStringLiteral("0%"))) << value.toStdString(); // unrelated parents
    // Without both parents there is nothing to show.
    qv::Query q(db, QStringLiteral("SELECT Vater FROM catstamm WHERE LaufendeNummer = :n"));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    EXPECT_EQ(inbreedingValue(db, q.value(0).toInt(), 5, texts), QString());
}

TEST_F(HtmlPedigreeTest, PedigreeBackgroundOpacity) {
    const struct {
        const char* transparency;
        const char* expected;
    } cases[] = {
        {"0", "background-color:#FFFFFF;\">"},
        {"95", "background-color:#FFFFFF;-moz-opacity:0.05; opacity:0.05; filter:alpha(opacity=5);\">"},
        {"40", "background-color:#FFFFFF;-moz-opacity:0.60; opacity:0.60; filter:alpha(opacity=60);\">"},
    };
    for (const auto& c : cases) {
        settings.StbTransparenz = QString::fromLatin1(c.transparency);
        EXPECT_TRUE(write(data()).contains(QString::fromLatin1(c.expected))) << c.transparency;
    }
}

TEST_F(HtmlPedigreeTest, HeadFieldsFollowTheirOptions) {
    HtmlPageData d = data();
    // Field 6 (eye colour) is empty: left out, or its label alone.
    settings.fields[5].outputEmpty = false;
    HeadLines lines = headLines(settings, d, texts);
    EXPECT_EQ(lines.column1.first(), QStringLiteral("L758: ZB 1 / ZB 3"));
    EXPECT_FALSE(lines.column1.contains(QStringLiteral("L762:")));
    settings.fields[5].outputEmpty = true;
    EXPECT_TRUE(headLines(settings, d, texts).column1.contains(QStringLiteral("L762:")));
    // Without label, reordered, the name escaped; column 2 is not offered beside a side picture.
    settings.fields[4].withoutLabel = true;
    settings.fields[4].pos = 0;
    lines = headLines(settings, d, texts);
    EXPECT_EQ(lines.column1.first(), QStringLiteral("Hündin"));
    EXPECT_FALSE(lines.column2.isEmpty());
    settings.BildPos = PictureLeft;
    EXPECT_TRUE(headLines(settings, d, texts).column2.isEmpty());
    d.values[2] = QStringLiteral("rot & <b>");
    EXPECT_TRUE(headLines(settings, d, texts).column1.contains(QStringLiteral("L761: rot &amp; &lt;b&gt;")));
}

TEST_F(HtmlPedigreeTest, TitledNameIsRedOnlyWithATitle) {
    HtmlPageData d = data();
    EXPECT_TRUE(write(d).contains(QStringLiteral("<font color=\"#000000\">\nBella")));
    d.titles = QStringLiteral("Ch.");
    d.titleRed = true;
    EXPECT_TRUE(write(d).contains(QStringLiteral("<font color=\"#FF0000\">\nCh. Bella")));
}

TEST_F(HtmlPedigreeTest, PicturesAreNamedInsideThePageFolder) {
    HtmlPageData d = data();
    // A 200 x 100 picture in the page's folder is fitted into the box; a path that tries to leave
    // the folder is reduced to its file name.
    QFile png(out + QStringLiteral("/wide.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000c80000006408020000000000000000"));
    png.close();
    d.picture = QStringLiteral("C:\\Bilder\\wide.png");
    settings.BildPos = PictureAbove;
    EXPECT_TRUE(
        write(d).contains(QStringLiteral("\" width=\"400\" height=\"200\" style=\"border:none;\"></a>")));
    // Ancestors of the first two generations show theirs when asked to, fitted into their box.
    settings.BildGen = true;
    d.ancestors[2].picture = out + QStringLiteral("/wide.png");
    d.ancestors[4].picture = out + QStringLiteral("/wide.png"); // the sire's sire, generation 2
    d.ancestors[8].picture = out + QStringLiteral("/wide.png"); // generation 3: never
    EXPECT_EQ(
        write(d).count(QStringLiteral("<BR><a href=\"wide.png\"> <img src=\"wide.png\" alt=\"wide.png not "
                                      "found\n\" width=\"100\" height=\"50\"   align=\"right\"></a><BR>")),
        2);
    d.picture = QStringLiteral("../../etc/\"evil<x>.jpg");
    const QString page = write(d);
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"evilx.jpg\" alt=\"evilx.jpg not found")));
    EXPECT_TRUE(page.contains(QStringLiteral("\" width=\"400\" height=\"400\" style=\"border:none;\"></a>")));
}

TEST_F(HtmlPedigreeTest, FailuresAreReportedNotHidden) {
    EXPECT_EQ(writePage(out + QStringLiteral("/missing/page.htm"), settings, data(), texts, {}).outcome,
              PageResult::MissingFolder);
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/missing")));
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        const PageResult r = writePage(QStringLiteral("/dev/full"), settings, data(), texts, {});
        EXPECT_EQ(r.outcome, PageResult::WriteError);
        EXPECT_NE(r.errorCode, 0);
    }
}

TEST_F(HtmlPedigreeTest, RendersInAHeadlessBrowser) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/test.sh installs it)";
    settings.AnzahlGenerationen = 4;
    write(data());
    QProcess p;
    p.start(browser,
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--user-data-dir=") + dir.path() + QStringLiteral("/profile"),
             QStringLiteral("--dump-dom"), QStringLiteral("file://") + out + QStringLiteral("/page.htm")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString dom = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& name :
         {QStringLiteral("Bella &lt;&amp;&gt; Łajka"), QStringLiteral("Rex &amp; Co &lt;1&gt;"),
          QStringLiteral("Ōkami 狼"), QStringLiteral("Ära vom Tal"), QStringLiteral("Urgroßeltern")})
        EXPECT_TRUE(dom.contains(name)) << name.toStdString();
}

// --- rules without a register -------------------------------------------------------------------------

TEST(HtmlRules, ColoursAndFontSizes) {
    const struct {
        const char* entry;
        int rgb;
    } colours[] = {{"black", 0x000000},
                   {"Rot", 0xFF0000},
                   {"moneygreen", 0xC0DCC0},
                   {"skyblue", 0xA6CAF0},
                   {"cream", 0xFFFBF0},
                   {"medgray", 0xA0A0A4},
                   {"ltgray", 0xC0C0C0},
                   {"dkgray", 0x808080},
                   {"Benutzerfarbe 255", 0xFF0000},
                   {"Benutzerfarbe 16711680", 0x0000FF},
                   {"something", 0xFFFFFF},
                   {"Benutzerfarbe x", 0xFFFFFF}};
    for (const auto& c : colours)
        EXPECT_EQ(colourValue(QString::fromUtf8(c.entry), QStringLiteral("Benutzerfarbe")), c.rgb) << c.entry;
    EXPECT_EQ(colourHex(0xA6CAF0), QStringLiteral("#A6CAF0"));
    EXPECT_EQ(colourValue(customColourEntry(0x123456, QStringLiteral("Benutzerfarbe")),
                          QStringLiteral("Benutzerfarbe")),
              0x123456);
    const QList<QPair<int, const char*>> sizes{{0, "\"1\""},  {9, "\"1\""},  {10, "\"2\""}, {11, "\"2\""},
                                               {13, "\"3\""}, {14, "\"4\""}, {17, "\"4\""}, {18, "\"5\""},
                                               {23, "\"5\""}, {24, "\"6\""}, {35, "\"6\""}, {36, "\"7\""}};
    for (const auto& s : sizes)
        EXPECT_EQ(fontSize(s.first), QLatin1String(s.second)) << s.first;
}

TEST(HtmlRules, PathsAndPictureNames) {
    EXPECT_EQ(cleanPath(QStringLiteral("/home/a*b?/x\"<>|/Na:me*.htm")),
              QStringLiteral("/home/ab/x/Name.htm"));
    EXPECT_EQ(cleanPath(QStringLiteral("C:\\pages\\Rex.htm")), QStringLiteral("CpagesRex.htm"));
    EXPECT_EQ(proposedPath(QStringLiteral("LEER"), QStringLiteral("/h/Bmp"), QStringLiteral("A/B: C")),
              QStringLiteral("/h/Bmp/AB C.htm"));
    EXPECT_EQ(proposedPath(QStringLiteral("/p/"), QStringLiteral("/h/Bmp"), QStringLiteral("Rex")),
              QStringLiteral("/p/Rex.htm"));
    EXPECT_EQ(safePictureName(QStringLiteral("C:\\Bilder\\rex.jpg")), QStringLiteral("rex.jpg"));
    EXPECT_EQ(safePictureName(QStringLiteral("../../etc/passwd")), QStringLiteral("passwd"));
    EXPECT_EQ(safePictureName(QStringLiteral("/a/..")), QString());
    EXPECT_EQ(safePictureName(QStringLiteral("x/.hidden.png")), QStringLiteral("hidden.png"));
    EXPECT_EQ(fitInto(QSize(200, 100), QSize(100, 100)), QSize(100, 50));
    EXPECT_EQ(fitInto(QSize(), QSize(100, 80)), QSize(100, 80));
}

TEST(HtmlRules, SettingsLoadOldKeysAndRoundTrip) {
    QTemporaryDir dir;
    qv::IniFile ini(dir.filePath(QStringLiteral("HTMLQuenvora.ini")));
    THTMLINI s;
    s.load(ini, true);
    EXPECT_EQ(s.Sprache, QStringLiteral("english"));
    EXPECT_EQ(s.BildPos, PictureNone);
    EXPECT_EQ(s.fields[12].column, 1);
    EXPECT_EQ(s.fields[7].column, 2);
    ini.writeBool(QStringLiteral("HTML"), QStringLiteral("Bild"), true);
    ini.writeInteger(QStringLiteral("HTMLKopf"), QStringLiteral("feld3mitBez"), -1);
    ini.writeInteger(QStringLiteral("HTMLKopf"), QStringLiteral("feld3weglassen"), -1);
    s.load(ini, false);
    EXPECT_EQ(s.BildPos, PictureAbove);
    EXPECT_EQ(s.Sprache, QStringLiteral("deutsch"));
    EXPECT_FALSE(s.fields[2].withoutLabel);
    EXPECT_TRUE(s.fields[2].outputEmpty);

    s.Seitenbreite = 800;
    s.BildPos = PictureRight;
    s.Rahmenfarbe = QStringLiteral("Benutzerfarbe 255");
    s.fields[4] = HeadField{3, 9, true, false};
    ASSERT_TRUE(s.save(ini));
    THTMLINI t;
    t.load(ini, false);
    EXPECT_EQ(t.Seitenbreite, 800);
    EXPECT_EQ(t.BildPos, PictureRight);
    EXPECT_EQ(t.Rahmenfarbe, s.Rahmenfarbe);
    EXPECT_EQ(t.fields[4].column, 3);
    EXPECT_EQ(t.fields[4].pos, 9);
    EXPECT_TRUE(t.fields[4].withoutLabel);
    EXPECT_FALSE(t.fields[4].outputEmpty);
}

} // namespace
