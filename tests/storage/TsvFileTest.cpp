// The one reader of the shipped tab-separated files.

#include "storage/TsvFile.h"
#include "storage/StorageError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Writes the bytes unchanged into a file named t.tsv inside the given temporary folder and returns
// its path. QFile closes the file when f goes out of scope, so the bytes are on disk before the
// caller reads them. The fault test below expects that file name in each message.
QString write(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("t.tsv"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Every case must give the header A and B, whatever the line ends. The record count shows how the
// rest was split: "no end" still yields its last record, the byte order mark and CR never reach
// the first field name, and with skipEmpty set the blank line drops out (3 lines after the header,
// 2 records).
TEST(TsvFile, ReadsHeaderAndRecordsWhateverTheLineEnds) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool skipEmpty;
        int records;
    } cases[] = {
        {"plain", "A\tB\n1\tx\n2\ty\n", false, 2},
        {"no end", "A\tB\n1\tx\n2\ty", false, 2},
        {"crlf and bom",
         "\xEF\xBB\xBF"
         "A\tB\r\n1\tx\r\n",
         false, 1},
        {"empty lines skipped", "A\tB\n1\tx\n\n2\ty\n", true, 2},
        {"header only", "A\tB\n", false, 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const TsvFile tsv = TsvFile::read(write(dir, c.bytes), c.skipEmpty);
        EXPECT_EQ(tsv.header, (QStringList{QStringLiteral("A"), QStringLiteral("B")})) << c.name;
        EXPECT_EQ(tsv.records.size(), c.records) << c.name;
    }
    QTemporaryDir dir;
    const TsvFile tsv = TsvFile::read(write(dir, "A\tB\n1\tx\n\n2\ty\n"), true);
    EXPECT_EQ(tsv.records.at(1).line, 4); // lines count in the file, header included
    EXPECT_EQ(tsv.records.at(1).cells, (QStringList{QStringLiteral("2"), QStringLiteral("y")}));
}

TEST(TsvFile, FaultsNameTheFileAndTheLine) {
    const struct {
        QByteArray bytes;
        bool skipEmpty;
        const char* expected;
    } cases[] = {
        {"", false, "Zeile 1: Die erste Zeile muss die Feldnamen nennen"},
        {"A\tB\n1\tx\n2\n", false, "Zeile 3: 1 Spalten statt 2"},
        {"A\tB\n1\tx\n\n", false, "Zeile 3: 1 Spalten statt 2"}, // an empty record where two fields are
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = write(dir, c.bytes);
        try {
            TsvFile::read(path, c.skipEmpty);
            // Reached only when read returned instead of throwing; the expected text is printed as
            // the failure.
            ADD_FAILURE() << c.expected;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.expected))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("t.tsv")));
        }
    }
    // An unreadable path raises the same DatabaseError as malformed content.
    EXPECT_THROW(TsvFile::read(QStringLiteral("/nonexistent/x.tsv"), false), DatabaseError);
}
