// Bringing a register in from CSV: parents linked by stud book number and by name, ancestors made for the
// others, the same file twice, the refusals with their line numbers, the encodings, and that a refused or
// cancelled import writes nothing.
#include "maintenance/CsvImport.h"
#include "TestDataFolder.h"
#include "storage/Query.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// One breed and one address (7, Anna Ahrens), against which imported breeds and breeders are
// resolved.
struct Register {
    test::TestDataFolder folder;
    Register() {
        for (const char* t : {"catstamm", "rasse", "adr_dat"})
            folder.db->createTable(QString::fromLatin1(t));
        folder.db->exec(
            QStringLiteral("INSERT INTO rasse (RCode, RName) VALUES (1, 'Berner Sennenhund');"
                           "INSERT INTO adr_dat (LaufendeNr, Name, Vorname) VALUES (7, 'Ahrens', 'Anna')"));
    }
    // Each call builds a fresh CsvImport on the same database, so a repeated import sees the rows
    // of earlier ones.
    ImportReport import(const QByteArray& csv, ImportOptions options = {},
                        std::function<bool(int)> progress = {}) {
        CsvImport i(*folder.db, options);
        return i.run(csv, progress);
    }
    int count() {
        Query q(*folder.db, QStringLiteral("SELECT count(*) FROM catstamm"));
        q.open();
        return q.value(0).toInt();
    }
    // "name:sex:father's name:mother's name" of an animal.
    QString row(const QString& name) {
        Query q(
            *folder.db,
            QStringLiteral("SELECT c.Geschlecht, v.Name, m.Name, c.GebDatum, c.\"Züchter\" FROM catstamm c "
                           "LEFT JOIN catstamm v ON v.LaufendeNummer = c.Vater "
                           "LEFT JOIN catstamm m ON m.LaufendeNummer = c.Mutter WHERE c.Name = :n"));
        q.bindValue(QStringLiteral("n"), name);
        q.open();
        // An unknown name gives an empty string, which differs from the "::::" of an animal that
        // exists with all fields empty.
        if (q.isEmpty()) return {};
        // The result actually has five parts: sex, sire, dam, birth date and breeder number. For
        // example, "2::::" is a female with no parents, date or breeder.
        return QStringLiteral("%1:%2:%3:%4:%5")
            .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 q.value(4).toString());
    }
};

// Cäsar names his sire by stud book number ZB 100, which appears only on a later line, and his dam
// by name. Sex appears as m, Rüde and Hündin, and dates in two formats. One breed differs only in
// case. Aron's parents Gero and Hella appear nowhere else.
const QByteArray kKennel =
    "Name;Zwinger;Geschlecht;Geburtsdatum;Rasse;Zuchtbuch-Nr.;Vater;Mutter;Züchter\n"
    "Cäsar vom Bach;vom Bach;m;05.06.2021;Berner Sennenhund;ZB 102;ZB 100;Bella vom Bach;Anna Ahrens\n"
    "Aron vom Bach;vom Bach;Rüde;01.02.2018;berner sennenhund;ZB 100;Gero;Hella;\n"
    "\"Bella vom Bach\";vom Bach;Hündin;2019-03-04;Berner Sennenhund;ZB 101;;;\n";

} // namespace

TEST(CsvImportTest, ParentsAreLinkedAndMissingOnesBecomeAncestors) {
    Register reg;
    const ImportReport r = reg.import(kKennel);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Three rows are created, and Gero and Hella are made as ancestors, giving 5 animals.
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.created, 3);
    EXPECT_EQ(r.ancestors, 2);
    EXPECT_EQ(r.separator, QChar(u';'));
    EXPECT_EQ(reg.count(), 5);
    // The sire by his stud book number on a later line, the dam by her name; the breeder by the address.
    EXPECT_EQ(reg.row(QStringLiteral("Cäsar vom Bach")),
              QStringLiteral("1:Aron vom Bach:Bella vom Bach:2021-06-05:7"));
    EXPECT_EQ(reg.row(QStringLiteral("Aron vom Bach")), QStringLiteral("1:Gero:Hella:2018-02-01:"));
    // Hella, made only from her name as a dam, gets sex 2 and nothing else.
    EXPECT_EQ(reg.row(QStringLiteral("Hella")), QStringLiteral("2::::"));
    EXPECT_TRUE(r.notes.isEmpty()); // Anna Ahrens is in the address book

    Register other;
    // A separate register keeps this owner check from touching the counts of the first.
    const ImportReport unknown = other.import("Name;Geschlecht;Besitzer\nArko;m;Otto Unbekannt\n");
    EXPECT_EQ(unknown.notes,
              QStringList{QStringLiteral("line 2: \"Otto Unbekannt\" is not in the address book")});

    // The same file again: everything is matched, nothing made.
    const ImportReport again = reg.import(kKennel);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.created, 0);
    EXPECT_EQ(again.matched, 3);
    EXPECT_EQ(again.ancestors, 0);
    EXPECT_EQ(reg.count(), 5);
}

TEST(CsvImportTest, BadRowsAreRefusedWithTheirLine) {
    Register reg;
    const ImportReport r = reg.import("name,sex,born,breed\n"
                                      "Dora,w,31.02.2020,Berner Sennenhund\n"
                                      "Emil,x,,Berner Sennenhund\n"
                                      ",m,,\n"
                                      "Fritz,m,,Pudelpointer\n"
                                      "Gina,f,1.3.2020,\n");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.created, 1);
    EXPECT_EQ(r.refused,
              (QStringList{QStringLiteral("line 2: the birth date \"31.02.2020\" is not a possible date"),
                           QStringLiteral("line 3: the sex \"x\" is neither male nor female"),
                           QStringLiteral("line 4: no name"),
                           QStringLiteral("line 5: the breed \"Pudelpointer\" is not in the breed list")}));
    ImportOptions add;
    add.addUnknownBreeds = true;
    // With addUnknownBreeds, Pudelpointer is added and Fritz is made, giving Gina and Fritz as the
    // 2 animals.
    const ImportReport added = reg.import("name,sex,breed\nFritz,m,Pudelpointer\n", add);
    ASSERT_TRUE(added.ok);
    EXPECT_EQ(added.breedsAdded, 1);
    EXPECT_EQ(reg.count(), 2);
}

TEST(CsvImportTest, AFaultyFileWritesNothing) {
    // Each case runs on a fresh register and must fail without writing a single animal.
    struct Case {
        const char* name;
        QByteArray csv;
        ImportOptions options;
        const char* error;
    } cases[] = {
        {"no sex column", "Name;Rasse\nA;Berner Sennenhund\n", {}, "line 1: no column for sex"},
        {"mapped column missing",
         "Name;Geschlecht\nA;m\n",
         {{}, {}, {{QStringLiteral("born"), QStringLiteral("Wurftag")}}},
         "line 1: the column \"Wurftag\""},
        {"own parent", "Name;Geschlecht;Vater\nA;m;A\n", {}, "line 2: A is named as its own parent"},
        {"a loop of parents",
         "Name;Geschlecht;Vater\nA;m;B\nB;m;C\nC;m;A\n",
         {},
         "would make an animal its own ancestor"},
        {"not UTF-8 as asked",
         "Name;Geschlecht\nA;m\nB\xe4r;m\n",
         {ImportOptions::Encoding::Utf8},
         "line 3: the file is not UTF-8"},
        {"empty", "", {}, "line 1: the file is empty"},
    };
    for (Case& c : cases) {
        Register reg;
        const ImportReport r = reg.import(c.csv, c.options);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(reg.count(), 0) << c.name;
    }
    // Cancelled while writing, and a dry run: nothing either.
    Register reg;
    // The progress callback returns false from 80 percent on, which cancels the run. The count of
    // 0 shows that nothing written before is kept.
    EXPECT_FALSE(reg.import(kKennel, {}, [](int percent) { return percent < 80; }).ok);
    EXPECT_EQ(reg.count(), 0);
    ImportOptions dry;
    dry.dryRun = true;
    const ImportReport r = reg.import(kKennel, dry);
    EXPECT_TRUE(r.ok);
    // The dry run reports the 3 animals it would create but writes none.
    EXPECT_EQ(r.created, 3);
    EXPECT_EQ(reg.count(), 0);
}

TEST(CsvImportTest, EncodingsSeparatorsAndTitles) {
    Register reg;
    // Windows-1252 with a comma and quoted cells holding the separator and a line break.
    const ImportReport r = reg.import("Name,Sex,Born,Breed,Colour\n"
                                      "\"B\xe4r, der Gro\xdf"
                                      "e\",male,2020-01-02,Berner Sennenhund,\"schwarz\nwei\xdf\"\n");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.encoding, QStringLiteral("Windows-1252"));
    EXPECT_EQ(r.separator, QChar(u','));
    // The comma in the quoted name survives, and "male" is stored as sex 1.
    EXPECT_EQ(reg.row(QStringLiteral("Bär, der Große")), QStringLiteral("1:::2020-01-02:"));
    // German and English titles map to the same field names; a title with no field, such as
    // Bemerkung, gives an empty string.
    EXPECT_EQ(CsvImport::fieldForTitle(QStringLiteral("Geb.-Datum")), QStringLiteral("born"));
    EXPECT_EQ(CsvImport::fieldForTitle(QStringLiteral("Bemerkung")), QString());
    EXPECT_EQ(CsvImport::fieldForTitle(QStringLiteral("Zuchtbuch-Nr.")), QStringLiteral("studBook"));
    EXPECT_EQ(CsvImport::fieldForTitle(QStringLiteral("date of birth")), QStringLiteral("born"));
    QString error;
    // Lines starting with # are skipped and spaces around '=' are trimmed. A single bad key, such
    // as farbe, empties the whole mapping and names its line in the error.
    EXPECT_EQ(CsvImport::readMapping(QStringLiteral("# mine\nname = Hund\nsire=V\n"), &error)
                  .value(QStringLiteral("name")),
              QStringLiteral("Hund"));
    EXPECT_TRUE(CsvImport::readMapping(QStringLiteral("farbe=X\n"), &error).isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("mapping line 1")));
}
