// The inbreeding dialog's entry rules and the storing and loading of its results.

#include "pedigree/InbreedingResultStore.h"
#include "pedigree/InbreedingTables.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using Row = TFormInzuchtberechnung::AncestorRow;

// Checks the dialog's pure helpers first: correcting the generation entry, the proposed name,
// splitting and converting clone share cells, and ordering ancestors. It then tests
// InbreedingResultStore on a temporary database whose tables SetUp creates. Results are saved with
// speichern, which is given a callback asked before a result with the same name and generation is
// overwritten. They are read back with list, find and laden, while detail table rows are counted
// directly with SQL.
TEST(InbreedingRules, GenerationEntryIsCorrectedByItsLowestByte) {
    // The entry is judged by its lowest byte: 258 gives 2 and 256 gives 0, both below 3, so "3" is
    // returned. 259 gives 3, and 255 and -1 give 255, so these are kept as typed. Text that is not
    // a whole number, the empty entry and "3.5" also become "3".
    const QList<QPair<QString, QString>> cases{
        {"258", "3"}, {"256", "3"}, {"2", "3"},     {"0", "3"},     {"abc", "3"}, {"", "3"}, {"3.5", "3"},
        {"3", "3"},   {"5", "5"},   {"255", "255"}, {"259", "259"}, {"-1", "-1"}, // its lowest byte is 255
    };
    for (const auto& [input, aus] : cases)
        EXPECT_EQ(correctedGeneration(input), aus) << input.toStdString();
}

TEST(InbreedingRules, ProposedNameAndCloneCells) {
    // The proposed name joins the father's and mother's names with "_".
    EXPECT_EQ(proposedName("Aron vom Hof", "Bella"), "Aron vom Hof_Bella");
    // cloneCells splits at the first "/" only, so "Kora/II" stays whole as the name; with no "/"
    // the name is empty.
    EXPECT_EQ(cloneCells("12,50 %/Kora/II"), (QPair<QString, QString>{"12,50 %", "Kora/II"}));
    EXPECT_EQ(cloneCells("0 %"), (QPair<QString, QString>{"0 %", ""}));
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(cloneShare("12,50 %", de), 12.5);
    EXPECT_DOUBLE_EQ(cloneShare("0", de), 0.0); // the empty first row: nothing left after the cut
    // cloneCell writes the locale's decimal comma, drops the trailing zero and appends " %": 12.5
    // gives "12,5 %".
    EXPECT_EQ(cloneCell(12.5, de), "12,5 %");
    // Written and read back in the same locale, 33.33 comes out unchanged.
    EXPECT_DOUBLE_EQ(cloneShare(cloneCell(33.33, de), de), 33.33);
}

TEST(InbreedingRules, AncestorOrdersByNameAndByCountDescending) {
    // Rows are Nummer, Name, Anzahl and Farbe; the two with Anzahl 3 show how equal counts are
    // ordered.
    QList<Row> l{{4, "Zorro", 1, {}}, {2, "Ärger", 3, {}}, {3, "anton", 3, {}}, {1, "Berta", 2, {}}};
    sortAncestors(l, AncestorOrder::Name);
    QStringList names;
    for (const Row& z : l)
        names << z.Name;
    EXPECT_EQ(names, (QStringList{"anton", "Ärger", "Berta", "Zorro"})); // ä with a, no regard to case
    sortAncestors(l, AncestorOrder::Anzahl);
    names.clear();
    for (const Row& z : l)
        names << z.Name;
    // The whole key descends: most frequent first, equal counts by name from the end.
    EXPECT_EQ(names, (QStringList{"Ärger", "anton", "Berta", "Zorro"}));
}

namespace {

// Each test gets its own temporary folder and database, so the row counts start from zero.
struct StoreTest : ::testing::Test {
    QTemporaryDir tmp;
    Database db;
    void SetUp() override {
        db.open(tmp.path(), true);
        InbreedingResultStore(db).createTables();
    }
    // Fills every field with fixed values; only the name, the generation and the ancestor rows
    // vary between calls.
    static InbreedingResult result(const QString& name, int g, QList<Row> ancestors = {}) {
        InbreedingResult e;
        e.Art = 1;
        e.Name = name;
        e.Vater = "Aron";
        e.VaterNr = 1;
        e.Mutter = "Bella";
        e.MutterNr = 2;
        e.Generation = g;
        e.Inzucht = QStringList{"Cäsar : 0 : 1 = 0.25000"};
        e.Prozent = " 0.25000 = 25.00%";
        e.Ahnenverlust = QStringList{"", "Mögliche Vorfahren 6"};
        e.Stammbaumkomplett = "Stammbaum ist vollständig";
        e.Info = QStringList{"2 Vater fehlt"};
        // Two top rows, the second with an empty name and " 0 %", both of which are stored and
        // loaded.
        e.top = {{1, "Cäsar", "16,67 %"}, {2, "", " 0 %"}};
        e.clone = {{cloneCell(33.33), "Cäsar"}}; // share cells are written in the system locale
        e.ancestors = ancestors;
        return e;
    }
    // The table name is pasted into the SQL as it stands; only fixed table names from these tests
    // are passed.
    int anzahl(const char* table) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        q.open();
        return q.value(0).toInt();
    }
};

} // namespace

TEST_F(StoreTest, TablesAreCreatedOnceWithTheirIndexes) {
    // A second createTables on the tables SetUp made returns 0.
    EXPECT_EQ(inbreeding::createTables(db), 0);
    for (const TableDef& t : inbreeding::resultTables())
        EXPECT_TRUE(db.tableExists(t.name)) << t.name.toStdString();
    const TableDef stored = db.physicalLayout("Inzuchtgrad");
    // ASSERT stops the test before the next line would use a missing index.
    ASSERT_NE(stored.index("NameGen"), nullptr);
    EXPECT_EQ(stored.index("NameGen")->fields, (QStringList{"Name", "Generation"}));
    EXPECT_TRUE(InbreedingResultStore(db).leer());
}

TEST_F(StoreTest, SameNameWithOtherGenerationIsASeparateResult) {
    InbreedingResultStore s(db);
    int asked = 0;
    auto question = [&] {
        ++asked;
        return true;
    };
    // No pair of name and generation repeats, so the question is never asked and three separate
    // results are stored.
    const int a = s.speichern(result("Aron_Bella", 5), true, question);
    const int b = s.speichern(result("Aron_Bella", 6), true, question);
    const int c = s.speichern(result("Adam_Eva", 6), true, question);
    EXPECT_EQ(asked, 0);
    EXPECT_NE(a, b);
    EXPECT_FALSE(s.leer());
    const QList<StoredResult> l = s.list();
    ASSERT_EQ(l.size(), 3);
    // list follows the NameGen index: "Adam_Eva" first, then the two "Aron_Bella" results by
    // generation, 5 before 6.
    EXPECT_EQ(l[0].LaufendeNummer, c); // NameGen order
    EXPECT_EQ(l[1].Generation, 5);
    EXPECT_EQ(l[2].Generation, 6);
    EXPECT_EQ(s.find("Aron_Bella", 6), b);
    // find gives 0 when no result has that name and generation.
    EXPECT_EQ(s.find("Aron_Bella", 7), 0);
}

TEST_F(StoreTest, OverwritingAsksAndReplacesTheDetailRows) {
    InbreedingResultStore s(db);
    // An empty callback does for a first save, where nothing is overwritten; the first ancestor
    // has colour 255 and the second none.
    const int id = s.speichern(result("Aron_Bella", 5, {{7, "Cäsar", 2, 255}, {8, "Dora", 1, {}}}), true, {});
    ASSERT_GT(id, 0);

    int asked = 0;
    // Declining the question makes speichern return 0 and leaves the stored rows as they were.
    EXPECT_EQ(s.speichern(result("Aron_Bella", 5), true,
                          [&] {
                              ++asked;
                              return false;
                          }),
              0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(anzahl("InzuchtgradVorf"), 2); // declined: untouched

    // Replaced while the panel shows stored top rows: the top rows of the result stay as they were.
    InbreedingResult neu = result("Aron_Bella", 5, {{9, "Emil", 4, {}}});
    neu.Prozent = " 0%";
    neu.top.clear();
    // Accepting returns the same number: the result row stays single while the ancestor rows are
    // replaced, one instead of two; the clone row is rewritten once.
    EXPECT_EQ(s.speichern(neu, false,
                          [&] {
                              ++asked;
                              return true;
                          }),
              id);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(anzahl("Inzuchtgrad"), 1);
    EXPECT_EQ(anzahl("InzuchtgradVorf"), 1);
    EXPECT_EQ(anzahl("InzuchtSpeicherClone"), 1);
    // Because of the false flag the cleared top list is not written, so the two earlier top rows
    // remain and load back.
    EXPECT_EQ(anzahl("InzuchtgradSpeicherungTopKatzen"), 2);
    const InbreedingResult loaded = s.laden(id);
    EXPECT_EQ(loaded.Prozent, " 0%");
    ASSERT_EQ(loaded.ancestors.size(), 1);
    EXPECT_EQ(loaded.ancestors[0].Name, "Emil");
    EXPECT_EQ(loaded.top.size(), 2);
}

TEST_F(StoreTest, LoadGivesEveryFieldBackWithAncestorsByName) {
    InbreedingResultStore s(db);
    // The ancestors go in out of name order and with one colour missing, to check how laden orders
    // and restores them.
    const int id = s.speichern(
        result("Aron_Bella", 5, {{7, "Zenta", 2, 255}, {3, "Ärger", 1, {}}, {9, "Bodo", 5, 65280}}), true,
        {});
    const InbreedingResult e = s.laden(id);
    EXPECT_EQ(e.Art, 1);
    EXPECT_EQ(e.Name, "Aron_Bella");
    EXPECT_EQ(e.Vater, "Aron");
    EXPECT_EQ(e.VaterNr, 1);
    EXPECT_EQ(e.MutterNr, 2);
    EXPECT_EQ(e.Generation, 5);
    EXPECT_EQ(e.Inzucht, QStringList{"Cäsar : 0 : 1 = 0.25000"});
    EXPECT_EQ(e.Ahnenverlust, (QStringList{"", "Mögliche Vorfahren 6"}));
    EXPECT_EQ(e.Info, QStringList{"2 Vater fehlt"});
    EXPECT_EQ(e.Stammbaumkomplett, "Stammbaum ist vollständig");
    ASSERT_EQ(e.top.size(), 2);
    EXPECT_EQ(e.top[0].Nummern, 1);
    EXPECT_EQ(e.top[0].Anzahl, "16,67 %");
    ASSERT_EQ(e.clone.size(), 1);
    EXPECT_EQ(e.clone[0].second, "Cäsar");
    // The one-argument cloneCell and cloneShare are used on both sides, so the share survives
    // storage as 33.33.
    EXPECT_DOUBLE_EQ(cloneShare(e.clone[0].first), 33.33);
    ASSERT_EQ(e.ancestors.size(), 3);
    // Loaded ancestors come sorted by name, "Ärger", "Bodo", "Zenta", whatever their numbers; the
    // missing colour loads as no value.
    EXPECT_EQ(e.ancestors[0].Name, "Ärger");
    EXPECT_FALSE(e.ancestors[0].Farbe.has_value());
    EXPECT_EQ(e.ancestors[1].Name, "Bodo");
    EXPECT_EQ(e.ancestors[1].Farbe, 65280);
    EXPECT_EQ(int(e.ancestors[1].Anzahl), 5);
    EXPECT_EQ(e.ancestors[2].Nummer, 7);
}
