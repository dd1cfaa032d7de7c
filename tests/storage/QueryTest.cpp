// SQL with parameters and joins, and "ALTER TABLE ... ADD" of the program's types.

#include "storage/Query.h"
#include "TestDataFolder.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <gtest/gtest.h>

using namespace qv;

// Parameters are bound by name with or without the colon and in any case ("nr", ":name",
// "MUTTER"). A mother of 0 is bound as a null QVariant, so Hera has no mother. Each exec returns
// 1, one row inserted.
TEST(Query, ParametersJoinsAndOrder) {
    test::TestDataFolder f;
    Database& db = *f.db;
    Query(db,
          QStringLiteral(
              "CREATE TABLE tier (Nr INTEGER PRIMARY KEY, Name VARCHAR(40) COLLATE GERMAN, Mutter INTEGER)"))
        .exec();
    Query ins(db, QStringLiteral("INSERT INTO tier (Nr, Name, Mutter) VALUES (:nr, :name, :mutter)"));
    struct Row {
        int num;
        const char* name;
        int mother;
    } rows[] = {{1, "Hera", 0}, {2, "Ajax", 1}, {3, "Zeus", 1}, {4, "Äolus", 1}};
    for (const Row& r : rows) {
        ins.bindValue(QStringLiteral("nr"), r.num);
        ins.bindValue(QStringLiteral(":name"), QString::fromUtf8(r.name));
        ins.bindValue(QStringLiteral("MUTTER"), r.mother ? QVariant(r.mother) : QVariant());
        EXPECT_EQ(ins.exec(), 1);
    }
    // "Tier.db" in quotes and tier.db without quotes both name the table tier, which is joined to
    // itself. Name uses COLLATE GERMAN, so 'HERA' matches Hera, and ORDER BY gives Ajax, Äolus,
    // Zeus, with Ä sorted next to A.
    Query q(db, QStringLiteral(
                    "SELECT k.Name, m.Name AS MName FROM \"Tier.db\" k JOIN tier.db m ON m.Nr = k.Mutter "
                    "WHERE m.Name = :mutter ORDER BY k.Name"));
    q.bindValue(QStringLiteral("mutter"), QStringLiteral("HERA"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    // Columns are found by name in any case ("Name", "name") or by their alias. An unknown column
    // name throws DatabaseError.
    EXPECT_EQ(q.value(QStringLiteral("Name")).toString(), QStringLiteral("Ajax"));
    q.next();
    EXPECT_EQ(q.value(QStringLiteral("name")).toString(), QString::fromUtf8("Äolus"));
    EXPECT_EQ(q.value(QStringLiteral("MName")).toString(), QStringLiteral("Hera"));
    EXPECT_THROW(q.value(QStringLiteral("Fehlt")), DatabaseError);
    // A parameter without a value is an error, not an empty match.
    Query missing(db, QStringLiteral("SELECT * FROM tier WHERE Name = :name"));
    EXPECT_THROW(missing.open(), DatabaseError);
    // A missing table is reported as an EngineError coded TableNotFound.
    Query bad(db, QStringLiteral("SELECT * FROM nirgends"));
    try {
        bad.open();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::TableNotFound);
    }
}

// One ALTER TABLE with four ADD clauses adds fields 2 to 5 after the two created ones. CHAR(5)
// becomes a String of size 5, BLOB(240,1) a Memo of size 240, and DATE and BOOLEAN their own
// types. The layout is looked up as "WURFBUCH", so table names are matched without regard to case.
TEST(Query, AlterTableAddsTheProgramsTypes) {
    test::TestDataFolder f;
    Database& db = *f.db;
    TableDef d;
    d.name = QStringLiteral("wurfbuch");
    d.fields = {{QStringLiteral("LaufendeNummer"), FieldType::AutoInc},
                {QStringLiteral("Katze"), FieldType::Integer}};
    d.primaryKey = {QStringLiteral("LaufendeNummer")};
    db.createTable(d);
    Query q(db,
            QStringLiteral("ALTER TABLE \"wurfbuch.db\" ADD Wurfstaerke CHAR(5), ADD Verfassung BLOB(240,1), "
                           "ADD Besichtam  DATE,  ADD Kennzeichen BOOLEAN"));
    q.exec();
    TableDef p = db.physicalLayout(QStringLiteral("WURFBUCH"));
    ASSERT_EQ(p.fields.size(), 6);
    EXPECT_EQ(p.fields[2].name, QStringLiteral("Wurfstaerke"));
    EXPECT_EQ(p.fields[2].type, FieldType::String);
    EXPECT_EQ(p.fields[2].size, 5);
    EXPECT_EQ(p.fields[3].type, FieldType::Memo);
    EXPECT_EQ(p.fields[3].size, 240);
    EXPECT_EQ(p.fields[4].type, FieldType::Date);
    EXPECT_EQ(p.fields[5].type, FieldType::Boolean);
    // A clause that cannot be read adds nothing at all.
    Query bad(db, QStringLiteral("ALTER TABLE wurfbuch.db ADD Gut CHAR(3), ADD Schlecht WOMBAT"));
    EXPECT_THROW(bad.exec(), DatabaseError);
    EXPECT_EQ(db.physicalLayout(QStringLiteral("wurfbuch")).fields.size(), 6);
}

// lastInsertId belongs to the statement: 1 and then 2 for the two inserts, and 0 for an UPDATE,
// for an INSERT OR IGNORE that skipped its row, and for an insert that failed, even after the same
// Query earlier returned 2.
TEST(Query, LastInsertIdIsTheRecordThisStatementInserted) {
    test::TestDataFolder f;
    Database& db = *f.db;
    Query(db,
          QStringLiteral("CREATE TABLE wurf (Nr INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(20) UNIQUE)"))
        .exec();
    Query ins(db, QStringLiteral("INSERT INTO wurf (Name) VALUES (:n)"));
    ins.bindValue(QStringLiteral("n"), QStringLiteral("A"));
    ins.exec();
    EXPECT_EQ(ins.lastInsertId(), 1);
    ins.bindValue(QStringLiteral("n"), QStringLiteral("B"));
    ins.exec();
    EXPECT_EQ(ins.lastInsertId(), 2);
    // Statements that insert nothing report no identity, not the connection's previous one.
    Query upd(db, QStringLiteral("UPDATE wurf SET Name = 'C' WHERE Nr = 1"));
    upd.exec();
    EXPECT_EQ(upd.lastInsertId(), 0);
    Query ignored(db, QStringLiteral("INSERT OR IGNORE INTO wurf (Name) VALUES ('B')"));
    ignored.exec();
    EXPECT_EQ(ignored.lastInsertId(), 0);
    // Row 2 still holds "B", because the update above only renamed row 1 from "A" to "C".
    EXPECT_THROW(ins.exec(), EngineError); // "B" again violates the unique key
    EXPECT_EQ(ins.lastInsertId(), 0);
}
