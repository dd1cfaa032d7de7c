// The export's files byte for byte against golden files of a small register (every layout, both modes),
// the cleaning of values, the choice of an animal's picture, and the round trip through the CSV import.
#include "maintenance/CsvExport.h"
#include "TestDataFolder.h"
#include "maintenance/CsvImport.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Compares bytes with tests/maintenance/golden/<name>; QV_REGENERATE_GOLDEN=1 writes the file instead.
::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& name) {
    // QStringLiteral requires a literal, so QV_GOLDEN_DIR must be a string macro supplied by the
    // build.
    const QString path = QDir(QStringLiteral(QV_GOLDEN_DIR)).filePath(name);
    // In this mode nothing is compared, so every check passes once the write succeeds. QSaveFile
    // replaces the golden file only on commit, so a failed write leaves the old one intact.
    if (qEnvironmentVariable("QV_REGENERATE_GOLDEN") == QLatin1String("1")) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual) < 0 || !out.commit())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing " << path.toStdString();
    const QByteArray want = in.readAll();
    if (want == actual) return ::testing::AssertionSuccess();
    // Finds the first differing byte, or the shorter length when one array is a prefix of the
    // other. For example, want "abc" and actual "abd" give 2, and the message then shows up to 60
    // bytes of each from there.
    qsizetype at = 0;
    while (at < want.size() && at < actual.size() && want[at] == actual[at])
        ++at;
    return ::testing::AssertionFailure() << path.toStdString() << " differs at byte " << at
                                         << "\n  expected: " << want.mid(at, 60).toStdString()
                                         << "\n  actual:   " << actual.mid(at, 60).toStdString()
                                         << "\n  (QV_REGENERATE_GOLDEN=1 rewrites it)";
}

// The tests use these files only for their size and name; the content is filler.
void writeBytes(const QString& path, qsizetype size) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'x'));
}

// A small register whose animals, addresses, breeds, colours, traits, titles, litters and matings
// feed every export step.
struct Register {
    test::TestDataFolder folder;
    QString pictures() const { return folder.dir.filePath(QStringLiteral("Bilder")); }

    Register() {
        // The default locale is process-wide and set before any export, so locale-dependent output
        // does not vary with the machine running the test. It is not reset afterwards.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        for (const char* t : {"catstamm", "rasse", "adr_dat", "farbe", "merkmale", "katzemerkmal", "titelbez",
                              "titelhund", "bilder", "bewert", "fellart", "wurfbuch", "deckbuch"})
            folder.db->createTable(QString::fromLatin1(t));
        QDir().mkpath(pictures());
        // Three pictures: a 100-byte PNG, a 2 MiB JPEG (2 * 1024 * 1024 = 2097152 bytes) and a
        // 500-byte JPEG.
        writeBytes(pictures() + QStringLiteral("/a.png"), 100);
        writeBytes(pictures() + QStringLiteral("/b.jpg"), 2 * 1024 * 1024);
        writeBytes(pictures() + QStringLiteral("/c.jpg"), 500);
        // The values carry quotes, semicolons, CR LF breaks, umlauts, a euro sign and Ł to
        // exercise cleaning and encoding. NULL cells exercise empty fields. Animals 3 and 4 both
        // have 1 and 2 as parents.
        folder.db->exec(QStringLiteral(
            "INSERT INTO rasse (RCode, RName, RKurzname, RNameEng) VALUES (1, 'Berner Sennenhund', 'BSH', "
            "'Bernese \"Mountain\" Dog'), (2, 'Laika; Ost', 'LO', 'Laika');"
            "INSERT INTO adr_dat (LaufendeNr, Name, Vorname, Strasse, Plz, Ort, Land, email, Zwinger, "
            "Geburtstag, "
            "Bemerkung, Status, Rasse, Abonnent, Eintritt) VALUES (7, 'Ahrens', 'Anna', 'Mühlweg 3', "
            "'12345', "
            "'Köln', 'D', 'a@b.de', 'vom Bach', '1970-05-01', 'Zeile 1\r\nZeile 2', 'Züchter', 1, 1, "
            "'2001-01-01'), (8, 'Brandt', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, "
            "NULL);"
            "INSERT INTO farbe (LaufendeNummer, Farbnummer, Farbname, Rasseinfo) VALUES (1, '10', "
            "'tricolor', 'BSH'), (2, '11', 'rot; weiß', NULL);"
            "INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe, Kuerzel) VALUES (1, 'HD frei', 255, "
            "'HD-A'), (2, 'Stammbaum', 0, 'Stb'), (3, 'ED frei', 65280, 'ED-0');"
            "INSERT INTO titelbez (LaufendeNummer, Titel, Kuerzel) VALUES (1, 'Champion', 'CH'), (2, "
            "'Jugendchampion', 'JCH');"
            "INSERT INTO fellart (LaufendeNummer, Bezeichnung) VALUES (1, 'Langhaar');"
            "INSERT INTO catstamm (LaufendeNummer, Name, Zwinger, Geschlecht, GebDatum, Rasse, Rufname, "
            "FellFarbe, Zuchtbuchnummer1, Vater, Mutter, Status, \"Züchter\", Besitzer, ChipNr, Toddatum, "
            "Fellart, Rute, Gencode, IDCode, Tests, Bemerkung, Feld2, zzlDatum, Gewicht, Groesse) VALUES "
            "(1, 'Aron', 'vom Bach', '1', '2018-02-01', 1, 'Łoś', 'tricolor', 'ZB 100', NULL, NULL, 0, 7, 8, "
            "'276000', '1899-12-30', 1, 'lang', 'Bb', 'X1', 'HD', 'ruhig\r\n\"lieb\"', 0, '2019-01-02', "
            "'45', "
            "'68'),"
            "(2, 'Bella', 'vom Bach', '2', '2019-03-04', 1, NULL, 'tricolor', 'ZB 101', NULL, NULL, 1, 7, 8, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),"
            "(3, 'Tom \"Big\" Cat; Jr.', 'vom Bach', '3', '2021-06-05', 2, NULL, 'rot; weiß', 'ZB 102', 1, "
            "2, "
            "0, 7, NULL, NULL, '2024-07-08', NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),"
            "(4, 'Cora €', NULL, '4', NULL, NULL, NULL, NULL, NULL, 1, 2, 0, NULL, NULL, NULL, NULL, NULL, "
            "NULL, "
            "NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL);"
            "INSERT INTO titelhund (Hund, Titel) VALUES (1, 2), (1, 1);"
            "INSERT INTO katzemerkmal (LaufendeNummer, Katze, Merkmal) VALUES (1, 1, 1), (2, 2, 1), (3, 1, "
            "2), "
            "(4, 1, 3);"
            "INSERT INTO bewert (Katze, Bewertung) VALUES (1, '  sehr gut;\r\nkräftig');"
            "INSERT INTO wurfbuch (LaufendeNummer, Katze, BeginnRollig, Decktermin, Wurftag, Kater, "
            "Bemerkung, "
            "Wurfstaerke, Verfassung, Wurfbez, Kennzeichen) VALUES (1, 2, '2020-12-01', '2020-12-10', "
            "'2021-06-05', 1, 'gut\r\n', '6', 'fit', 'A', 1);"
            "INSERT INTO deckbuch (LaufendeNummer, Kater, Decktermin, Katze, Erfolge, Bemerkung, Wurftag) "
            "VALUES "
            "(1, 1, '2022-01-10', 2, 'tragend', 'zweiter \"Versuch\"', NULL);"));
        // Aron: a PNG, a JPEG over the online size limit, a small JPEG.
        Query pic(*folder.db, QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (1, :p)"));
        // One prepared query, rebound three times, gives animal 1 its pictures in the order a, b,
        // c.
        for (const char* name : {"a.png", "b.jpg", "c.jpg"}) {
            pic.bindValue(QStringLiteral("p"), pictures() + u'/' + QLatin1String(name));
            pic.exec();
        }
    }

    // Both own names are set, because file() treats an empty ownName as "no options given".
    ExportOptions options(ExportMode mode) const {
        ExportOptions o;
        o.mode = mode;
        o.ownFirstName = QStringLiteral("Ida");
        o.ownName = QStringLiteral("Eigner");
        return o;
    }

    QByteArray file(ExportMode mode, const std::vector<ExportStep>& steps, ExportOptions o = {},
                    QStringList* sent = nullptr) {
        // Custom options must therefore set ownName, or they are silently replaced by the defaults
        // for the mode.
        if (o.ownName.isEmpty()) o = options(mode);
        CsvExport e(*folder.db, o);
        const QString path = folder.dir.filePath(QStringLiteral("out.csv"));
        // Removing the old output makes each call start fresh. writeFile gets true only for the
        // Matings step, which the online-zb case runs after Litters into the same path.
        QFile::remove(path);
        for (ExportStep s : steps)
            EXPECT_TRUE(CsvExport::writeFile(path, e.lines(s, sent), s == ExportStep::Matings));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // The raw bytes are returned undecoded, so the golden comparison is byte for byte.
        return f.readAll();
    }
};

} // namespace

TEST(CsvExportTest, FilesMatchTheGoldenFiles) {
    Register reg;
    using S = ExportStep;
    // CSV with the defaults, then English with breeder and owner, traits, remarks and pictures all
    // off. Each variant has its own golden file.
    EXPECT_TRUE(matchesGolden(reg.file(ExportMode::Csv, {S::Animals}), QStringLiteral("csv-animals.csv")));
    ExportOptions english = reg.options(ExportMode::Csv);
    english.language = ExportLanguage::English;
    english.breederOwner = english.traits = english.remarks = english.pictures = false;
    EXPECT_TRUE(matchesGolden(reg.file(ExportMode::Csv, {S::Animals}, english),
                              QStringLiteral("csv-animals-english-without-options.csv")));
    // The online mode writes one file per step. Litters and Matings share online-zb.csv.
    const std::pair<std::vector<S>, const char*> online[] = {
        {{S::Animals}, "online-ID.csv"},
        {{S::Addresses}, "online-ad.csv"},
        {{S::Breeds}, "online-ra.csv"},
        {{S::Colours}, "online-fa.csv"},
        {{S::Traits}, "online-me.csv"},
        {{S::AnimalTraits}, "online-mk.csv"},
        {{S::Litters, S::Matings}, "online-zb.csv"},
    };
    for (const auto& [steps, name] : online)
        EXPECT_TRUE(matchesGolden(reg.file(ExportMode::Online, steps), QString::fromLatin1(name)));
}

TEST(CsvExportTest, ValuesAreCleanedAndEncoded) {
    // Each quote becomes a space and the semicolon a hyphen. "Tom \"Big\" Cat; Jr." therefore
    // gives "Tom  Big  Cat- Jr.", with a doubled space where the quote followed a space.
    EXPECT_EQ(CsvExport::clean(QStringLiteral("Tom \"Big\" Cat; Jr.")), QStringLiteral("Tom  Big  Cat- Jr."));
    // CR, LF and U+00FF each become one space, so "a\r\nb\xFFc" gives "a  b c".
    EXPECT_EQ(CsvExport::flatten(QStringLiteral("a\r\nb") + QChar(0xFF) + u'c'), QStringLiteral("a  b c"));
    // One byte per character in Windows-1252: ü FC, ß DF, € 80 and the en dash 96. Ł and the emoji
    // each become a single '?'. The literal is split after \xDF so that the following "e" is not
    // read as a hex digit.
    EXPECT_EQ(CsvExport::encode(QStringLiteral("Grüße €–Ł😀")), QByteArray("Gr\xFC\xDF"
                                                                          "e \x80\x96??"));
    // Empty numbers and letters or digits up to 20 characters pass. 21 digits, a path, a space and
    // an umlaut are refused.
    for (const auto& [number, ok] : {std::pair{"", true},
                                     {"K12345", true},
                                     {"../x", false},
                                     {"a b", false},
                                     {"12345678901234567890", true},
                                     {"123456789012345678901", false},
                                     {"Kü1", false}})
        EXPECT_EQ(CsvExport::validCustomerNumber(QString::fromUtf8(number)), ok) << number;
}

TEST(CsvExportTest, PictureChoiceByModeAndWhatIsAlreadyOnTheServer) {
    Register reg;
    // x.jpg is never written, so gone is a listed picture whose file is missing.
    const QString a = reg.pictures() + QStringLiteral("/a.png"),
                  b = reg.pictures() + QStringLiteral("/b.jpg"),
                  c = reg.pictures() + QStringLiteral("/c.jpg"),
                  gone = reg.pictures() + QStringLiteral("/x.jpg");
    // CSV: the first existing file; online: the third, the others are no JPEG or too large.
    PictureChoice p =
        CsvExport(*reg.folder.db, reg.options(ExportMode::Csv)).choosePicture({gone, a, b, c}, 0);
    // CSV mode passes over the missing file and returns a as an absolute path.
    EXPECT_EQ(p.path, QFileInfo(a).absoluteFilePath());
    ExportOptions online = reg.options(ExportMode::Online);
    p = CsvExport(*reg.folder.db, online).choosePicture({a, b, c}, 0);
    // Online mode returns c's path as given and shows only its file name.
    EXPECT_EQ(p.path, c);
    EXPECT_EQ(p.shown, QStringLiteral("c.jpg"));
    // The preferred position wins when its picture may be sent.
    p = CsvExport(*reg.folder.db, reg.options(ExportMode::Csv)).choosePicture({a, b, c}, 2);
    // In CSV mode the 2 MiB size of b does not stop the preferred position 2 from choosing it.
    EXPECT_EQ(p.path, b);
    // Already on the server with this size and time: named, not sent; a new time stamp sends it again.
    QDateTime stamp = QFileInfo(c).lastModified();
    // uploaded is asked about a candidate's name, size and modification time. Here it reports c as
    // present only when all three match.
    online.uploaded = [&stamp](const QString& name, qint64 size, const QDateTime& t) {
        return name == QLatin1String("c.jpg") && size == 500 && t == stamp;
    };
    p = CsvExport(*reg.folder.db, online).choosePicture({a, b, c}, 0);
    EXPECT_EQ(p.shown, QStringLiteral("c.jpg"));
    EXPECT_TRUE(p.path.isEmpty());
    // stamp is captured by reference, so moving it 60 seconds back makes the callback answer false
    // and c is sent again.
    stamp = stamp.addSecs(-60);
    EXPECT_EQ(CsvExport(*reg.folder.db, online).choosePicture({a, b, c}, 0).path, c);
}

// sent collects the paths of the pictures to be sent: in online mode only the small JPEG c, in CSV
// mode a, the first existing one.
TEST(CsvExportTest, OnlineAnimalFileListsThePicturesToSend) {
    Register reg;
    QStringList sent;
    reg.file(ExportMode::Online, {ExportStep::Animals}, {}, &sent);
    EXPECT_EQ(sent, QStringList{reg.pictures() + QStringLiteral("/c.jpg")});
    sent.clear();
    reg.file(ExportMode::Csv, {ExportStep::Animals}, {}, &sent);
    EXPECT_EQ(sent, QStringList{reg.pictures() + QStringLiteral("/a.png")});
}

TEST(CsvExportTest, ExportedFileImportsBackIntoAnEmptyRegister) {
    Register reg;
    // The target's breeds have codes 5 and 6, not 1 and 2, so breeds must be found by name. The
    // second breed is stored as the cleaned "Laika- Ost" because the export wrote it that way.
    const QByteArray csv = reg.file(ExportMode::Csv, {ExportStep::Animals});
    test::TestDataFolder target;
    for (const char* t : {"catstamm", "rasse", "adr_dat"})
        target.db->createTable(QString::fromLatin1(t));
    target.db->exec(QStringLiteral("INSERT INTO rasse (RCode, RName) VALUES (5, 'Berner Sennenhund'), (6, "
                                   "'Laika- Ost')"));
    ImportOptions options;
    CsvImport import(*target.db, options);
    const ImportReport r = import.run(csv);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.refused.isEmpty()) << r.refused.join(u'\n').toStdString();
    // All four animals are created and none as ancestors, since Aron and Bella, the parents of the
    // others, are in the file themselves.
    EXPECT_EQ(r.created, 4);
    EXPECT_EQ(r.ancestors, 0);
    // Joins each row with '|'. NULL comes out empty, so Cora, who has no breed, date or stud book
    // number, shows empty cells.
    const auto animals = [&target] {
        Query q(*target.db,
                QStringLiteral("SELECT c.Name, c.Geschlecht, c.GebDatum, r.RName, v.Name, m.Name, "
                               "c.Zuchtbuchnummer1 FROM catstamm c LEFT JOIN rasse r ON r.RCode = "
                               "c.Rasse LEFT JOIN catstamm v ON v.LaufendeNummer = c.Vater LEFT JOIN "
                               "catstamm m ON m.LaufendeNummer = c.Mutter ORDER BY c.Name"));
        q.open();
        QStringList out;
        for (const auto& row : q.rows()) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    };
    // The name's quotes and semicolon were cleaned on the way out; the rest comes back as it was.
    EXPECT_EQ(animals(), (QStringList{
                             QStringLiteral("Aron|1|2018-02-01|Berner Sennenhund|||ZB 100"),
                             QStringLiteral("Bella|2|2019-03-04|Berner Sennenhund|||ZB 101"),
                             QStringLiteral("Cora €|4|||Aron|Bella|"),
                             QStringLiteral("Tom  Big  Cat- Jr.|3|2021-06-05|Laika- Ost|Aron|Bella|ZB 102"),
                         }));
    // A second import finds every animal and makes nothing new.
    const ImportReport again = CsvImport(*target.db, options).run(csv);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.created, 0);
    EXPECT_EQ(again.matched, 4);
    EXPECT_EQ(animals().size(), 4);
}
