/*
 * Checks that LanguageData::load copies the tab-separated files sprache.tsv and sprmel.tsv into a
 * data folder's tables. A fresh folder gets every row, and a repeated load counts nothing. An
 * older folder has its outdated texts replaced while rows the files do not name stay. A faulty
 * file throws DatabaseError and writes no language rows. Small helpers write the files into a
 * temporary directory and read results back with SQL, and the last test reads the real shipped
 * files through readFile to check that each number exists in German, English and Dutch.
 */
#include "language/LanguageData.h"
#include "LanguageFixture.h"
#include "TestDataFolder.h"
#include "language/LanguageService.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A failing ASSERT_TRUE here ends only this void helper, not the calling test; the failure is
// still recorded. The text is written as UTF-8, so umlauts reach the file as UTF-8 bytes.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A shipped-data folder with the two files.
struct ShippedFiles {
    // QTemporaryDir removes the folder when the struct is destroyed, so the ShippedFiles object
    // must outlive every load that is given path().
    QTemporaryDir dir;
    // The two file names are fixed, because the tests pass only the folder to load.
    ShippedFiles(const QString& language, const QString& sprmel) {
        writeFile(dir.filePath("sprache.tsv"), language);
        writeFile(dir.filePath("sprmel.tsv"), sprmel);
    }
    QString path() const { return dir.path(); }
};

// Returns the marker "<fehlt>" when no row has the number, so a missing row fails a comparison
// with a readable value rather than an empty string.
QString message(Database& db, int number) {
    Query q(db, QStringLiteral("SELECT Meldung FROM sprmel WHERE Nummer = :n"));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    return q.isEmpty() ? QStringLiteral("<fehlt>") : q.value(0).toString();
}

// The table name is spliced into the SQL text because a name cannot be bound as a parameter;
// callers pass literals only.
int rowCount(Database& db, const char* table) {
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    q.open();
    return q.value(0).toInt();
}

// One number, 626, in German, English (10626) and Dutch (20626), with an empty Dutch FeldHilfe.
// Together with kSprmel's three rows this gives the 6 rows the first test expects as added.
const QString kLanguage = QStringLiteral("Nummer\tFeldName\tFeldHilfe\n"
                                         "626\tRasse\tRasse des Hundes\n"
                                         "10626\tBreed\tBreed of the dog\n"
                                         "20626\tRas\t\n");
const QString kSprmel = QStringLiteral("Nummer\tMeldung\n"
                                       "16\tProgramm beenden?\n"
                                       "10016\tExit program?\n"
                                       "20016\tProgramma afsluiten?\n");

} // namespace

TEST(LanguageData, FillsAFreshFolderAndASecondLoadChangesNothing) {
    qv::test::TestDataFolder folder;
    ShippedFiles files(kLanguage, kSprmel);
    const LanguageData::Result first = LanguageData::load(*folder.db, files.path());
    EXPECT_EQ(first.added, 6);
    EXPECT_EQ(first.updated, 0);
    EXPECT_EQ(message(*folder.db, 10016), "Exit program?");

    // Every row now matches the files, so the second load counts neither added nor updated rows.
    const LanguageData::Result second = LanguageData::load(*folder.db, files.path());
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.updated, 0);
}

TEST(LanguageData, UpgradeBringsShippedTextsAndKeepsOtherRows) {
    // A data folder of an older release: one message with an outdated text, one row of the
    // breeder's own that the shipped files do not name.
    qv::test::LanguageFixture f({{626, "Alte Rasse", ""}}, {{16, "Beenden"}, {999, "Eigene Meldung"}});
    ShippedFiles files(kLanguage, kSprmel);
    // Worked count: the fixture holds 626, 16 and 999. Rows 626 and 16 exist with other texts
    // (updated = 2), and 10626, 20626, 10016 and 20016 are new (added = 4). Row 999 is named by no
    // file and stays.
    const LanguageData::Result r = LanguageData::load(f.db(), files.path());
    EXPECT_EQ(r.updated, 2); // 626 and 16
    EXPECT_EQ(r.added, 4);
    EXPECT_EQ(message(f.db(), 16), "Programm beenden?");
    EXPECT_EQ(message(f.db(), 999), "Eigene Meldung");
    // The open service shows the new texts at once.
    EXPECT_EQ(MeldungHolen(16), "Programm beenden?");
    EXPECT_EQ(SprachTextFuer(626, "Englisch"), "Breed");
}

TEST(LanguageData, FaultyFileChangesNothing) {
    // 81 characters, which the first case names as longer than the Meldung field.
    const QString tooLong = QString(81, u'x');
    const struct {
        const char* what;
        QString sprmel;
    } cases[] = {
        {"text longer than the field", QStringLiteral("Nummer\tMeldung\n16\tok\n17\t") + tooLong + u'\n'},
        {"number given twice", QStringLiteral("Nummer\tMeldung\n16\ta\n16\tb\n")},
        {"not a number", QStringLiteral("Nummer\tMeldung\nsechzehn\ta\n")},
        {"wrong cell count", QStringLiteral("Nummer\tMeldung\n16\ta\tb\n")},
        {"unknown field", QStringLiteral("Nummer\tText\n16\ta\n")},
    };
    // Each case gets a fresh folder, so rows written by one case cannot hide a failure in the
    // next.
    for (const auto& c : cases) {
        qv::test::TestDataFolder folder;
        ShippedFiles files(kLanguage, c.sprmel);
        EXPECT_THROW(LanguageData::load(*folder.db, files.path()), DatabaseError) << c.what;
        // Only sprmel is faulty and kLanguage is valid, so an empty or absent sprache table shows
        // that the load fails as a whole rather than writing the valid file first.
        EXPECT_FALSE(folder.db->tableExists("sprache") && rowCount(*folder.db, "sprache") > 0) << c.what;
    }
}

// The files shipped with the program: every row exists in German, English and Dutch, none is empty,
// and they load into a new data folder (which checks the field sizes).
TEST(LanguageData, ShippedFilesAreCompleteInAllThreeLanguages) {
    // Reads the real files from languageDir() rather than temporary ones.
    for (const char* table : {"sprache", "sprmel"}) {
        const QString path =
            QDir(LanguageData::languageDir()).filePath(QLatin1String(table) + QStringLiteral(".tsv"));
        const QVector<LanguageData::Row> rows = LanguageData::readFile(QLatin1String(table), path);
        ASSERT_FALSE(rows.isEmpty()) << table;
        QSet<int> numbers;
        for (const auto& r : rows)
            numbers.insert(r.number);
        for (const auto& r : rows) {
            // Only the first text column (FeldName or Meldung) must be non-empty; help texts may
            // be empty.
            EXPECT_FALSE(r.texts.first().trimmed().isEmpty()) << table << " " << r.number;
            // The number within a language: 10626 % 10000 = 626. The loop below then requires 626,
            // 10626 and 20626 to exist, and the upper bound keeps each row inside the three
            // language ranges.
            const int own = r.number % 10000;
            EXPECT_LT(r.number, 30000) << table << " " << r.number;
            for (int base : {BaseGerman, BaseEnglish, BaseDutch})
                EXPECT_TRUE(numbers.contains(base + own)) << table << ": " << base + own << " missing";
        }
    }
    qv::test::TestDataFolder folder;
    // Without a path, load uses the shipped folder. Only added > 0 is checked, since the exact
    // count follows the shipped files.
    const LanguageData::Result r = LanguageData::load(*folder.db);
    EXPECT_GT(r.added, 0);
}
