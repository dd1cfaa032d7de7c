// The visible set as SQL: key comparisons that moving relies on, ranges, master links and filters,
// checked on stored rows with duplicates and empty values.

#include "storage/VisibleSet.h"
#include "SqlFixture.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

TableDef litters() {
    TableDef t;
    t.name = QStringLiteral("wuerfe");
    t.fileName = QStringLiteral("Wuerfe.db");
    t.fields = {{QStringLiteral("Tag"), FieldType::String, 4},
                {QStringLiteral("Mutter"), FieldType::Integer},
                {QStringLiteral("Name"), FieldType::String, 20}};
    return t;
}

struct VisibleSetTest : ::testing::Test {
    test::SqlTable table{litters()};
    const QStringList keys{QStringLiteral("Mutter"), QStringLiteral("Name")};

    void SetUp() override {
        // Tag names each row; duplicates of the whole key, empty values on both key fields, and names
        // that differ only in case or umlaut (German order: "Ämmi" before "Anka" = "anka").
        const QVariantList rows[] = {
            {"r1", 5, "Bella"}, {"r2", 3, "Anka"},  {"r3", QVariant(), "Cora"},     {"r4", 5, QVariant()},
            {"r5", 3, "anka"},  {"r6", 5, "Bella"}, {"r7", QVariant(), QVariant()}, {"r8", 3, "Ämmi"},
        };
        for (const QVariantList& r : rows)
            table.insert(r);
    }
    QStringList tags(const SqlCondition& c, bool descending = false) {
        return table.select(QStringLiteral("Tag"), c.sql, c.params, VisibleSet::orderBy(keys, descending));
    }
    QVariantList row(const QString& tag) {
        const QStringList v = table.run(
            QStringLiteral("SELECT rowid || '|' || ifnull(Mutter,'~') || '|' || ifnull(Name,'~') FROM wuerfe "
                           "WHERE Tag = ?"),
            {tag});
        const QStringList p = v.value(0).split(u'|');
        auto val = [](const QString& s) { return s == QLatin1String("~") ? QVariant() : QVariant(s); };
        return {p[0].toLongLong(), val(p[1]), val(p[2])};
    }
};

} // namespace

TEST_F(VisibleSetTest, KeyComparisonsSplitTheOrderAtEveryRecord) {
    // For every record, "after it" and "before it" must give exactly the records that follow and
    // precede it in the index order, whatever is empty or repeated.
    const QStringList order = tags({});
    EXPECT_EQ(order, (QStringList{"r7", "r3", "r8", "r2", "r5", "r4", "r1", "r6"}));
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QVariantList r = row(order[i]);
        const QVariantList key{r[1], r[2]};
        SqlCondition after, before;
        after.sql = VisibleSet::keyCompare(keys, key, ">", after.params, true, r[0].toLongLong());
        before.sql = VisibleSet::keyCompare(keys, key, "<", before.params, true, r[0].toLongLong());
        EXPECT_EQ(tags(after), order.mid(i + 1)) << order[i].toStdString();
        QStringList preceding = order.mid(0, i);
        std::reverse(preceding.begin(), preceding.end());
        EXPECT_EQ(tags(before, true), preceding) << order[i].toStdString();
    }
}

TEST_F(VisibleSetTest, RangesMastersAndFiltersCombine) {
    const struct {
        const char* name;
        VisibleSet set;
        QStringList visible;
    } cases[] = {
        {"everything", {}, {"r7", "r3", "r8", "r2", "r5", "r4", "r1", "r6"}},
        {"equal ends on one field", {keys, true, {3}, {3}}, {"r8", "r2", "r5"}},
        {"equal ends on both fields", {keys, true, {5, "bella"}, {5, "bella"}}, {"r1", "r6"}},
        {"empty key as a range", {keys, true, {QVariant()}, {QVariant()}}, {"r7", "r3"}},
        {"from..to", {keys, true, {3, "B"}, {5, "Bella"}}, {"r4", "r1", "r6"}},
        {"open start", {keys, true, {QVariant()}, {3}}, {"r7", "r3", "r8", "r2", "r5"}},
        {"range on identity", {{}, true, {2}, {4}}, {"r3", "r2", "r4"}},
        {"master record", {keys, false, {}, {}, true, true, {"Mutter"}, {5}}, {"r4", "r1", "r6"}},
        {"master with empty field",
         {keys, false, {}, {}, true, true, {"Mutter"}, {QVariant()}},
         {"r7", "r3"}},
        {"master without record", {keys, false, {}, {}, true, false, {"Mutter"}, {}}, {}},
        {"filter", {keys, false, {}, {}, false, false, {}, {}, {"+\"Name\" = ?", {"ANKA"}}}, {"r2", "r5"}},
        {"range, master and filter",
         {keys, true, {3}, {5}, true, true, {"Mutter"}, {3}, {"+\"Tag\" <> ?", {"r5"}}},
         {"r8", "r2"}},
    };
    for (const auto& c : cases) {
        const SqlCondition where = c.set.where();
        EXPECT_EQ(tags(where), c.visible) << c.name;
    }
}
