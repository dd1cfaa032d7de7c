// The ancestor list's scratch table: re-created for every analysis with its indexes.

#include "pedigree/Vorfahrenliste.h"
#include "TestDataFolder.h"
#include "storage/Query.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(Vorfahrenliste, IsRecreatedWithItsIndexesForEveryAnalysis) {
    test::TestDataFolder f;
    QList<TFormInzuchtberechnung::AncestorRow> rows;
    rows << TFormInzuchtberechnung::AncestorRow{7, QStringLiteral("Zorro"), 3, 255}
         << TFormInzuchtberechnung::AncestorRow{4, QStringLiteral("Anka"), Anzahl(1) << 70, std::nullopt};
    writeAncestorList(*f.db, rows);
    // Ordered by name, so Anka is row 0 and Zorro row 1.
    Query q(*f.db, QStringLiteral("SELECT Nummer, Name, Anzahl, Farbe FROM vorfahrenliste ORDER BY Name"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("Anka"));
    // The field holds 2147483647, the largest 32-bit value, and the nullopt colour is stored as
    // NULL.
    EXPECT_EQ(q.value(0, 2).toLongLong(), 2147483647); // a count beyond the field's range
    EXPECT_TRUE(q.value(0, 3).isNull());
    EXPECT_EQ(q.value(1, 3).toInt(), 255);
    // The layout is looked up by the table's file name.
    const TableDef layout = f.db->physicalLayout(QStringLiteral("Vorfahrenliste.db"));
    EXPECT_EQ(layout.primaryKey, QStringList{QStringLiteral("Nummer")});
    ASSERT_NE(layout.index(QStringLiteral("IndexName")), nullptr);
    EXPECT_TRUE(layout.index(QStringLiteral("IndexAnzahl"))->unique);
    // The next analysis starts from an empty table.
    writeAncestorList(*f.db,
                      {TFormInzuchtberechnung::AncestorRow{9, QStringLiteral("Bodo"), 1, std::nullopt}});
    // Only Bodo's row is left, so the rows of the earlier analysis were dropped.
    Query c(*f.db, QStringLiteral("SELECT count(*) FROM vorfahrenliste"));
    c.open();
    EXPECT_EQ(c.value(0).toInt(), 1);
}
