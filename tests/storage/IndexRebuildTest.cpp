// Index rebuild routines, the groups of the reconstruction and the integrity check behind the repair.

#include "storage/IndexRebuild.h"
#include "IndexFixture.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each test gets a fresh fixture; the members are initialised in declaration order, so db can bind
// to the fixture's database and module is built on db. reported collects the file name passed with
// every error the module reports, so a test can check both whether and where a failure was
// reported.
struct IndexRebuildTest : ::testing::Test {
    test::IndexFixture f;
    Database& db = *f.db;
    TDataModuleIndex module{db};
    QStringList reported; // file names the errors were reported under

    void SetUp() override {
        module.setErrorReporter([this](const std::exception&, const QString& file) { reported << file; });
    }
    // Collects the name of every group from indexGroups(), so run() can be asked to rebuild
    // everything at once.
    QSet<QString> allGroups() const {
        QSet<QString> all;
        for (const IndexGroup& g : indexGroups())
            all << g.name;
        return all;
    }
    // An older catstamm without the field NameDB: its index NameDB cannot be built.
    void replaceCatstammByOlderLayout() {
        // The copy of the catalogue definition loses its NameDB field and all index definitions,
        // so the recreated table has no indexes and the later catstamm routine cannot build the
        // index on the missing field.
        TableDef old = *catalogue::find(QStringLiteral("catstamm"));
        old.fields.removeAt(old.fieldIndex(QStringLiteral("NameDB")));
        old.indexes.clear();
        db.dropTable(QStringLiteral("catstamm"));
        db.createTable(old);
    }
};

// Every table of every group loses its primary index first, so a full rebuild must recreate each
// catalogue index with the same fields and primary key. It must also pass the integrity check
// without reporting an error, removing a file or losing the single animal.
TEST_F(IndexRebuildTest, EveryCatalogueIndexExistsUnderItsNameAfterRebuildingAllGroups) {
    f.addAnimal(QStringLiteral("Bella"));
    for (const IndexGroup& g : indexGroups())
        for (const QString& t : g.tables)
            db.deletePrimaryIndex(t);
    // The listing is taken before the run so that every file can be checked for afterwards.
    const QStringList filesBefore = QDir(f.path()).entryList(QDir::Files);

    IndexReconstruction run(module);
    const auto result = run.run(allGroups());

    EXPECT_TRUE(result.rebuilt);
    EXPECT_TRUE(result.ok()) << result.failedGroups.join(u',').toStdString()
                             << module.lastError().toStdString();
    EXPECT_TRUE(reported.isEmpty());
    for (const IndexGroup& g : indexGroups()) {
        for (const QString& t : g.tables) {
            const TableDef* def = catalogue::find(t);
            ASSERT_NE(def, nullptr) << t.toStdString();
            const TableDef stored = db.physicalLayout(t);
            for (const IndexDef& ix : def->indexes) {
                EXPECT_TRUE(f.hasIndex(t, ix.name)) << t.toStdString() << " " << ix.name.toStdString();
                const IndexDef* s = stored.index(ix.name);
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->fields, ix.fields) << t.toStdString() << " " << ix.name.toStdString();
            }
            // The primary key was deleted above, so equality here shows the rebuild restored it
            // from the catalogue.
            EXPECT_EQ(stored.primaryKey, def->primaryKey) << t.toStdString();
            EXPECT_TRUE(integrityProblems(db, t).isEmpty());
        }
    }
    // No file of the data folder went away and no record was lost.
    for (const QString& file : filesBefore)
        EXPECT_TRUE(QDir(f.path()).exists(file)) << file.toStdString();
    EXPECT_EQ(f.count(QStringLiteral("catstamm")), 1);
    EXPECT_EQ(IndexReconstruction::finalMessage(result, false),
              QStringLiteral("Indexrekonstruktion beendet!"));
}

// An empty set of groups runs nothing: rebuilt stays false, the deleted colour index stays
// missing, and the final message is the success text. The second argument of finalMessage selects
// the English text.
TEST_F(IndexRebuildTest, NoGroupCheckedRebuildsNothing) {
    db.deleteIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex"));
    IndexReconstruction run(module);
    const auto result = run.run({});
    EXPECT_FALSE(result.rebuilt);
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(f.hasIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex")));
    EXPECT_EQ(IndexReconstruction::finalMessage(result, false),
              QStringLiteral("Indexrekonstruktion beendet!"));
    EXPECT_EQ(IndexReconstruction::finalMessage(result, true),
              QStringLiteral("Index reconstruction finished!"));
}

TEST_F(IndexRebuildTest, OnlyColourRebuildsColourAlone) {
    db.deleteIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex"));
    db.deleteIndex(QStringLiteral("augen"), QStringLiteral("Augenfarbeidx"));
    const int colours = f.count(QStringLiteral("farbe"));
    QStringList seen;
    IndexReconstruction run(module);
    // The callback gets the group name and a flag; only calls with the flag set are recorded, so
    // seen lists exactly the groups that started.
    run.onGroup = [&](const QString& g, bool running) {
        if (running) seen << g;
    };
    // Only Farbe is requested, so both colour indexes exist afterwards while the eye-colour index
    // deleted above stays missing, and the number of colour records is unchanged.
    const auto result = run.run({QStringLiteral("Farbe")});
    EXPECT_TRUE(result.rebuilt);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(seen, QStringList{QStringLiteral("Farbe")});
    EXPECT_TRUE(f.hasIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex")));
    EXPECT_TRUE(f.hasIndex(QStringLiteral("farbe"), QStringLiteral("FarbnummerLaufendeNummer")));
    EXPECT_FALSE(f.hasIndex(QStringLiteral("augen"), QStringLiteral("Augenfarbeidx")));
    EXPECT_EQ(f.count(QStringLiteral("farbe")), colours);
}

// The older catstamm layout makes the Katzen group fail. Of the five deleted indexes, only those
// on arztbes, deckbuch and dokumente come back, which shows that a catstamm failure stops the
// routines that follow it but not the rest of the group.
TEST_F(IndexRebuildTest, FailingCatstammSkipsLaterRoutinesButRebuildsTheOtherTables) {
    replaceCatstammByOlderLayout();
    db.deleteIndex(QStringLiteral("bilder"), QStringLiteral("IndexKatzeNr"));
    db.deleteIndex(QStringLiteral("zuchtwert"), QStringLiteral("Hund"));
    db.deleteIndex(QStringLiteral("arztbes"), QStringLiteral("KatzeDatum"));
    db.deleteIndex(QStringLiteral("deckbuch"), QStringLiteral("KaterDecktermin"));
    db.deleteIndex(QStringLiteral("dokumente"), QStringLiteral("IndexKatzeNr"));

    IndexReconstruction run(module);
    const auto result = run.run({QStringLiteral("Katzen")});

    // Only the group is named as failed, not the table.
    EXPECT_EQ(result.failedGroups, QStringList{QStringLiteral("Katzen")});
    // The index that could not be built is reported under the table's file name, and the routine failed
    // although the other indexes of catstamm were built.
    EXPECT_EQ(reported, QStringList{QStringLiteral("catstamm.db")});
    // Nameidx exists while NameDB does not, so the routine built what it could before reporting
    // the failure.
    EXPECT_TRUE(f.hasIndex(QStringLiteral("catstamm"), QStringLiteral("Nameidx")));
    EXPECT_FALSE(f.hasIndex(QStringLiteral("catstamm"), QStringLiteral("NameDB")));
    // The routines after catstamm were skipped ...
    EXPECT_FALSE(f.hasIndex(QStringLiteral("bilder"), QStringLiteral("IndexKatzeNr")));
    EXPECT_FALSE(f.hasIndex(QStringLiteral("zuchtwert"), QStringLiteral("Hund")));
    // ... the plain tables were rebuilt.
    EXPECT_TRUE(f.hasIndex(QStringLiteral("arztbes"), QStringLiteral("KatzeDatum")));
    EXPECT_TRUE(f.hasIndex(QStringLiteral("deckbuch"), QStringLiteral("KaterDecktermin")));
    EXPECT_TRUE(f.hasIndex(QStringLiteral("dokumente"), QStringLiteral("IndexKatzeNr")));
}

TEST_F(IndexRebuildTest, FinalMessageNamesEveryFailedGroup) {
    // Dropping these tables makes both Sprache and Merkmale fail while Status succeeds.
    // failedGroups keeps the requested order and leaves out Status. The German message adds a
    // second line that joins the failed groups with ", ".
    db.dropTable(QStringLiteral("sprmel"));   // the language table rebuilds, the message table cannot
    db.dropTable(QStringLiteral("merkmale")); // a later group fails as well
    IndexReconstruction run(module);
    const auto result =
        run.run({QStringLiteral("Sprache"), QStringLiteral("Merkmale"), QStringLiteral("Status")});
    EXPECT_TRUE(result.rebuilt);
    EXPECT_EQ(result.failedGroups, (QStringList{QStringLiteral("Sprache"), QStringLiteral("Merkmale")}));
    EXPECT_TRUE(f.hasIndex(QStringLiteral("sprache"), QString()));
    EXPECT_EQ(IndexReconstruction::finalMessage(result, false),
              QStringLiteral("Indexrekonstruktion nicht möglich! Es sind noch Dateien geöffnet!\n"
                             "Nicht neu aufgebaut: Sprache, Merkmale"));
    // Only the first sentence of the English message is checked, not the list of groups after it.
    EXPECT_TRUE(
        IndexReconstruction::finalMessage(result, true)
            .startsWith(QStringLiteral("Index reconstruction not possible! There are still files open!")));
}

// While a Table holds Bilder.db open, BilderIndex returns false, sets lastError and leaves the
// existing index in place. Once the table is closed, the same call succeeds.
TEST_F(IndexRebuildTest, RoutineFailsWhileItsTableIsOpenAndLeavesTheIndexesAlone) {
    Table pictures(db, QStringLiteral("Bilder.db"));
    pictures.open();
    EXPECT_FALSE(module.BilderIndex());
    EXPECT_FALSE(module.lastError().isEmpty());
    EXPECT_TRUE(f.hasIndex(QStringLiteral("bilder"), QStringLiteral("IndexKatzeNr")));
    pictures.close();
    EXPECT_TRUE(module.BilderIndex());
}

// Bella gets number 1 and Dora number 2 even though two routines ran in between, so rebuilding
// catstamm does not advance its auto-increment counter.
TEST_F(IndexRebuildTest, RoutinesUseNoAutoIncrementNumber) {
    f.addAnimal(QStringLiteral("Bella"));
    ASSERT_TRUE(module.CatstammIndex());
    ASSERT_TRUE(module.MerkmaleIndex());
    f.addAnimal(QStringLiteral("Dora"));
    Query q(db, QStringLiteral("SELECT max(LaufendeNummer) FROM catstamm"));
    q.open();
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(f.count(QStringLiteral("catstamm")), 2);
}

// Every table returned by routineTables() must run without error. hasRoutine accepts a file name
// in any case, and a table without a routine makes both hasRoutine and runRoutine return false.
TEST_F(IndexRebuildTest, RoutineByTableName) {
    for (const QString& t : TDataModuleIndex::routineTables())
        EXPECT_TRUE(module.runRoutine(t)) << t.toStdString() << module.lastError().toStdString();
    EXPECT_TRUE(TDataModuleIndex::hasRoutine(QStringLiteral("IMPFUNG.DB")));
    EXPECT_FALSE(TDataModuleIndex::hasRoutine(QStringLiteral("Apotheke.db")));
    EXPECT_FALSE(module.runRoutine(QStringLiteral("apotheke")));
}

// The damage is found both by integrityProblems and by checkTableIntegrity. The latter throws an
// EngineError coded IndexDamaged, with at most four errors and a nonzero native code.
TEST_F(IndexRebuildTest, DamagedIndexIsAnIndexErrorAndTheRoutineMendsIt) {
    f.damageCatstamm();
    ASSERT_FALSE(integrityProblems(db, QStringLiteral("catstamm")).isEmpty());
    try {
        checkTableIntegrity(db, QStringLiteral("catstamm"));
        FAIL() << "damage not found";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::IndexDamaged);
        EXPECT_LE(e.errors().size(), 4);
        EXPECT_NE(e.nativeCode(), 0);
    }
    // Writing through the damaged index fails with the same code.
    try {
        Query q(db, QStringLiteral("UPDATE catstamm SET Name = 'Zacharias' WHERE LaufendeNummer = 4"));
        q.exec();
        ADD_FAILURE() << "update through the damaged index succeeded";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::IndexDamaged) << e.message().toStdString();
    }

    // The module reconnects before the repair. After CatstammIndex, the integrity check is clean
    // and all eight records remain.
    module.reconnect();
    ASSERT_TRUE(module.CatstammIndex()) << module.lastError().toStdString();
    EXPECT_TRUE(integrityProblems(db, QStringLiteral("catstamm")).isEmpty());
    EXPECT_EQ(f.count(QStringLiteral("catstamm")), 8);
    Table animals(db, QStringLiteral("catstamm"));
    animals.setIndexName(QStringLiteral("Nameidx"));
    animals.open();
    QStringList names;
    for (animals.first(); !animals.eof(); animals.next())
        names << animals.fieldByName(QStringLiteral("Name")).asString();
    // Reading in Nameidx order gives German order: Cäsar sorts as if it began with "Ca", between
    // Bella and Dora.
    EXPECT_EQ(names, (QStringList{"Anton", "Bella", "Cäsar", "Dora", "Emil", "Fritz", "Gustav", "Hektor"}));
}

} // namespace
