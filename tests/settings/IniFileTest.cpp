/*
 * Tests the INI reader and writer against real files in a temporary folder. Each test seeds the
 * file with raw bytes through put and opens an IniFile on the path. It then checks either the
 * values read back or, through content, the exact bytes a write leaves behind. Together the tests
 * pin down lookup that ignores case, the first occurrence winning, defaults for missing or
 * unreadable values, and writes that keep comments, line endings and the order of lines.
 */
#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::IniFile;

namespace {

// Each test gets a fresh temporary folder, so test.ini does not exist until put or a write creates
// it.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This must stay declared after dir, because it calls dir.filePath while the fixture is being
    // built.
    QString path = dir.filePath(QStringLiteral("test.ini"));

    void put(const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray content() const {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    IniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("A", "b", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.readInteger("A", "b", 42), 42);
    EXPECT_TRUE(ini.readBool("A", "b", true));
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "b", 1.5), 1.5);
    EXPECT_FALSE(ini.readDate("A", "b").isValid());
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutRegardToCase) {
    // The file has a lower-case section and an upper-case key with a non-ASCII letter, and the
    // calls ask in mixed case. The spaces around 24 do not stop the integer read.
    put("[drucken]\nBILDAUFLÖSUNG = 24 \n[System]\nSprache=Englisch\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readInteger("Drucken", "Bildauflösung", 18), 24);
    EXPECT_EQ(ini.readString("SYSTEM", "sprache"), QStringLiteral("Englisch"));
    // A key of another section is not found.
    EXPECT_EQ(ini.readString("Drucken", "Sprache", "x"), QStringLiteral("x"));
}

TEST_F(IniFileTest, FirstOccurrenceWinsAndCommentsAreNoKeys) {
    // The first line is a comment before any section, and the commented key inside [System] is not
    // a key. Of the two Sprache lines, the first one, Deutsch, is returned.
    put("; "
        "Sprache=Comment\n[System]\n;Sprache=Kommentar\nSprache=Deutsch\nSprache=Englisch\n[System]\nHilfe="
        "0\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("System", "Sprache"), QStringLiteral("Deutsch"));
    EXPECT_EQ(ini.readString("System", ";Sprache", "-"), QStringLiteral("-"));
}

TEST_F(IniFileTest, WritingKeepsEverythingElse) {
    put("; Einstellungen\r\n[System]\r\nsprache=Deutsch\r\n; Fenster kommt "
        "noch\r\n\r\n[Druck]\r\nObereRand=7\r\n");
    IniFile ini(path);
    // The existing key keeps its place but takes its spelling from the call. Hilfe goes after the
    // last non-blank line of [System], so it lands before the blank line. The new section Neu is
    // appended after a blank line, and every added line uses the file's CRLF ending.
    ASSERT_TRUE(ini.write(
        {{"SYSTEM", "Sprache", "Englisch"}, {"system", "Hilfe", "0"}, {"Neu", "Schluessel", "Wert"}}));
    EXPECT_EQ(content(),
              QByteArray("; Einstellungen\r\n[System]\r\nSprache=Englisch\r\n; Fenster kommt noch\r\n"
                         "Hilfe=0\r\n\r\n[Druck]\r\nObereRand=7\r\n\r\n[Neu]\r\nSchluessel=Wert\r\n"));
}

TEST_F(IniFileTest, CreatesFileAndFolder) {
    // Neither neu nor sub exists yet, so the first write must create both folders and the file.
    // Booleans are stored as 1 and 0.
    IniFile ini(dir.filePath(QStringLiteral("neu/sub/x.ini")));
    ASSERT_TRUE(ini.writeBool("A", "an", true));
    ASSERT_TRUE(ini.writeBool("A", "aus", false));
    ASSERT_TRUE(ini.writeFloat("A", "f", 7.25));
    ASSERT_TRUE(ini.writeDate("A", "d", QDate(2024, 2, 29)));
    EXPECT_EQ(ini.readString("A", "an"), QStringLiteral("1"));
    EXPECT_EQ(ini.readString("A", "aus"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "f", 0), 7.25);
    EXPECT_EQ(ini.readDate("A", "d"), QDate(2024, 2, 29));
}

TEST_F(IniFileTest, ValueCannotStartANewKey) {
    IniFile ini(path);
    // The line breaks in the value are stored as spaces, so the file keeps one section holding one
    // key.
    ASSERT_TRUE(ini.writeString("LASTCATS", "Cat1", "Bello\n[System]\nTextverarbeitung=rm {1}"));
    EXPECT_EQ(ini.sectionNames(), QStringList{"LASTCATS"});
    EXPECT_EQ(ini.keyNames("LASTCATS"), QStringList{"Cat1"});
    EXPECT_EQ(ini.readString("LASTCATS", "Cat1"), QStringLiteral("Bello [System] Textverarbeitung=rm {1}"));
}

TEST_F(IniFileTest, UnicodeValuesRoundTrip) {
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString("System", "Sprache", "Holländisch"));
    EXPECT_EQ(ini.readString("system", "SPRACHE"), QStringLiteral("Holländisch"));
    EXPECT_TRUE(content().contains("Holl\xC3\xA4ndisch"));
}

TEST_F(IniFileTest, NumbersThatCannotBeReadGiveTheDefault) {
    // i2 has a leading letter and i3 is empty, so both fall back to 5. A nonzero integer such as 2
    // reads as true. f1 shows a comma is accepted as the decimal mark. f3, with trailing text, and
    // f4, with a thousands group, give the default with ok false. An empty f5 gives the default
    // with ok left true.
    put("[A]\ni1=12\ni2=x12\ni3=\nb1=1\nb2=0\nb3=2\nb4=ja\nf1=7,5\nf2=7.5\nf3=7,5x\nf4=1.234,5\nf5=\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readInteger("A", "i1", 5), 12);
    EXPECT_EQ(ini.readInteger("A", "i2", 5), 5);
    EXPECT_EQ(ini.readInteger("A", "i3", 5), 5);
    EXPECT_TRUE(ini.readBool("A", "b1", false));
    EXPECT_FALSE(ini.readBool("A", "b2", true));
    EXPECT_TRUE(ini.readBool("A", "b3", false));
    EXPECT_FALSE(ini.readBool("A", "b4", false));
    bool ok = false;
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "f1", 0, &ok), 7.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "f2", 0, &ok), 7.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "f3", 3, &ok), 3);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "f4", 3, &ok), 3);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "f5", 3, &ok), 3);
    EXPECT_TRUE(ok);
}

TEST_F(IniFileTest, DeleteKeyAndSection) {
    put("[A]\nx=1\ny=2\n[B]\nz=3\n");
    IniFile ini(path);
    // Both names differ in case from the file. Erasing the last section leaves neither its header
    // nor a blank line behind.
    ASSERT_TRUE(ini.deleteKey("a", "X"));
    ASSERT_TRUE(ini.eraseSection("b"));
    EXPECT_EQ(content(), QByteArray("[A]\ny=2\n"));
}
