// Order, search, ranges, master and detail, filters, moving and bookmarks.

#include "TestDataFolder.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each test gets a fresh data folder and a cursor opened on "hunde". The member db is a reference
// bound through folder.db, so folder must stay declared before db, because members are initialised
// in declaration order.
struct Nav : ::testing::Test {
    test::TestDataFolder folder;
    Database& db = *folder.db;
    std::unique_ptr<Table> t;

    void SetUp() override {
        TableDef d;
        d.name = QStringLiteral("hunde");
        // Nr is the auto-increment primary key and Name holds up to 40 characters. The tests
        // depend on the field order of the two indexes below: Nameidx sorts by Name then GebDatum,
        // and IdxMutter sorts by Mutter, GebDatum, Name.
        d.fields = {{QStringLiteral("Nr"), FieldType::AutoInc},
                    {QStringLiteral("Name"), FieldType::String, 40},
                    {QStringLiteral("GebDatum"), FieldType::Date},
                    {QStringLiteral("Mutter"), FieldType::Integer},
                    {QStringLiteral("Status"), FieldType::Integer}};
        d.primaryKey = {QStringLiteral("Nr")};
        d.indexes = {{QStringLiteral("Nameidx"), {QStringLiteral("Name"), QStringLiteral("GebDatum")}},
                     {QStringLiteral("IdxMutter"),
                      {QStringLiteral("Mutter"), QStringLiteral("GebDatum"), QStringLiteral("Name")}}};
        db.createTable(d);
        t = std::make_unique<Table>(db, QStringLiteral("hunde"));
        t->open();
    }
    // Appends and posts one record. An empty QVariant for born or mother leaves that field empty,
    // which the tests use as an empty key. Status defaults to 1.
    void add(const QString& name, const QVariant& born = {}, const QVariant& mother = {}, int status = 1) {
        t->append();
        t->fieldByName(QStringLiteral("Name")).setValue(name);
        t->fieldByName(QStringLiteral("GebDatum")).setValue(born);
        t->fieldByName(QStringLiteral("Mutter")).setValue(mother);
        t->fieldByName(QStringLiteral("Status")).setValue(status);
        t->post();
    }
    QString name() { return t->fieldByName(QStringLiteral("Name")).asString(); }
    // Walks from first() until eof and collects the names in cursor order.
    QStringList forward() {
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << name();
        return out;
    }
    // Walks from last() back to bof and prepends each name, so the result reads in forward order
    // and can be compared directly with forward().
    QStringList backward() {
        QStringList out;
        for (t->last(); !t->bof(); t->prior())
            out.prepend(name());
        return out;
    }
};

} // namespace

TEST_F(Nav, GermanOrderAndSearchInIndexes) {
    for (const char* n : {"Zorro", "MÜHLE", "Mueller", "apfel", "Äsche", "Straße", "Mühlbach", "Bär"})
        add(QString::fromUtf8(n));
    // The expected order ignores case, sorts Ä and ü with a and u, and treats ß as ss. For example
    // "Mueller" comes before "Mühlbach" because "mue" < "muh", and "Mühlbach" comes before "MÜHLE"
    // because "muhlb" < "muhle".
    t->setIndexName(QStringLiteral("Nameidx"));
    EXPECT_EQ(forward(),
              QString::fromUtf8("apfel,Äsche,Bär,Mueller,Mühlbach,MÜHLE,Straße,Zorro").split(u','));
    // ü sorts with u: "mü" stands where "mu" does, "müh" finds the first name beginning with it.
    EXPECT_TRUE(t->findNearest({QString::fromUtf8("mü")}));
    EXPECT_EQ(name(), QStringLiteral("Mueller"));
    EXPECT_TRUE(t->findNearest({QString::fromUtf8("MÜH")}));
    EXPECT_EQ(name(), QString::fromUtf8("Mühlbach"));
    t->next();
    EXPECT_EQ(name(), QString::fromUtf8("MÜHLE"));
    // The exact search matches "Straße" because case is ignored and ß equals ss. recNo is
    // zero-based, so the seventh name in the order is 6.
    EXPECT_TRUE(t->findKey({QStringLiteral("strasse")}));
    EXPECT_EQ(name(), QString::fromUtf8("Straße"));
    EXPECT_EQ(t->recNo(), 6);
    // "Strass" is only a prefix of the folded key "strasse", so the exact search fails.
    EXPECT_FALSE(t->findKey({QStringLiteral("Strass")}));
    EXPECT_EQ(name(), QString::fromUtf8("Straße")); // a failed exact search does not move
    // The nearest search for a key above every stored name finds nothing, returns false and leaves
    // the cursor at eof.
    EXPECT_FALSE(t->findNearest({QStringLiteral("zz")}));
    EXPECT_TRUE(t->eof());
    // Range on the index: every name from "M" up to "Mz".
    t->setRange({QStringLiteral("M")}, {QStringLiteral("Mz")});
    EXPECT_EQ(forward(), QString::fromUtf8("Mueller,Mühlbach,MÜHLE").split(u','));
    EXPECT_EQ(t->recordCount(), 3);
    t->cancelRange();
    EXPECT_EQ(t->recordCount(), 8);
    // LIKE in SQL folds the same way.
    Query q(db, QStringLiteral("SELECT Name FROM hunde WHERE Name LIKE :p ORDER BY Name"));
    q.bindValue(QStringLiteral(":p"), QString::fromUtf8("mü%"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("Mueller"));
    EXPECT_EQ(q.value(2, 0).toString(), QString::fromUtf8("MÜHLE"));
}

TEST_F(Nav, EmptyKeysSortFirstAndMovingIsConsistentBothWays) {
    add(QStringLiteral("B"), QDate(2020, 1, 1), 7);
    add(QStringLiteral("A"), {}, 7);
    add(QStringLiteral("C"), QDate(2019, 5, 5), {});
    add(QStringLiteral("D"), {}, {});
    add(QStringLiteral("E"), QDate(2019, 5, 5), 7);
    add(QStringLiteral("F"), QDate(2019, 5, 5), {});
    t->setIndexName(QStringLiteral("IdxMutter"));
    // Under IdxMutter (Mutter, GebDatum, Name) with empty values first: the records without a
    // mother come first, D (no date), then C and F (both 2019, ordered by name). The mother-7
    // records follow: A (no date), E (2019), B (2020).
    const QStringList expected = QStringLiteral("D,C,F,A,E,B").split(u',');
    EXPECT_EQ(forward(), expected);
    EXPECT_EQ(backward(), expected);
    // recNo and setRecNo agree with the order.
    for (int i = 0; i < expected.size(); ++i) {
        t->setRecNo(i);
        EXPECT_EQ(name(), expected[i]);
        ASSERT_TRUE(t->locate(QStringLiteral("Name"), {expected[i]}));
        EXPECT_EQ(t->recNo(), i) << expected[i].toStdString();
        if (i + 1 < expected.size()) {
            t->next();
            EXPECT_EQ(name(), expected[i + 1]);
        }
    }
    t->first();
    // moveBy returns the number of steps actually taken. From 0, +3 reaches A at 3. +10 can only
    // take 2 steps to the last record and then sets eof. -10 takes 5 steps back to position 0 and
    // sets bof.
    EXPECT_EQ(t->moveBy(3), 3);
    EXPECT_EQ(name(), QStringLiteral("A"));
    EXPECT_EQ(t->moveBy(10), 2);
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->moveBy(-10), -5);
    EXPECT_TRUE(t->bof());
    // Exact search with an empty key value.
    EXPECT_TRUE(t->findKey({QVariant(), QDate(2019, 5, 5)}));
    EXPECT_EQ(name(), QStringLiteral("C"));
    // A nearest search on the first field alone lands on the first record with mother 7, which is
    // A.
    EXPECT_TRUE(t->findNearest({7}));
    EXPECT_EQ(name(), QStringLiteral("A"));
    // Equal range on an empty key: the animals without mother.
    t->setRange({QVariant()}, {QVariant()});
    EXPECT_EQ(forward(), QStringLiteral("D,C,F").split(u','));
}

TEST_F(Nav, MasterDetailFollowsTheMasterAndFillsLinks) {
    add(QStringLiteral("Mama"));
    add(QStringLiteral("Welpe 1"), QDate(2022, 3, 1), 1);
    add(QStringLiteral("Welpe 2"), QDate(2022, 3, 1), 1);
    add(QStringLiteral("Fremd"), QDate(2022, 3, 1), 9);
    // Both cursors work on the same table. "Mama" was appended first, so its Nr is 1, which is the
    // Mutter value of both pups; "Fremd" has mother 9.
    Table master(db, QStringLiteral("hunde")), detail(db, QStringLiteral("hunde"));
    master.open();
    detail.setIndexName(QStringLiteral("IdxMutter"));
    // This links the master's Nr to the detail's Mutter, so detail shows only the rows whose
    // Mutter equals the current master Nr.
    detail.setMasterSource(&master, QStringLiteral("Nr"), QStringLiteral("Mutter"));
    detail.open();
    ASSERT_TRUE(master.locate(QStringLiteral("Name"), {QStringLiteral("Mama")}));
    EXPECT_EQ(detail.recordCount(), 2);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Welpe 1"));
    detail.append();
    // append on the detail fills the link field from the master before any input.
    EXPECT_EQ(detail.fieldByName(QStringLiteral("Mutter")).asInteger(), 1);
    detail.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Welpe 3"));
    detail.post();
    EXPECT_EQ(detail.recordCount(), 3);
    // "Welpe 1" is nobody's mother, so following the master empties the detail.
    master.locate(QStringLiteral("Name"), {QStringLiteral("Welpe 1")});
    EXPECT_TRUE(detail.isEmpty());
}

TEST_F(Nav, FilterIsParsedAndBound) {
    add(QStringLiteral("A"), {}, {}, 1);
    add(QStringLiteral("B"), {}, {}, 2);
    add(QStringLiteral("C"), {}, {}, 4);
    add(QStringLiteral("O'Neil"), {}, {}, 3);
    t->setIndexName(QStringLiteral("Nameidx"));
    // The filter text is parsed, and the values in it are bound as parameters. It applies only
    // once setFiltered(true) is set, and each later setFilter takes effect at once.
    t->setFilter(QStringLiteral("Status=1 OR Status=2"));
    t->setFiltered(true);
    EXPECT_EQ(forward(), QStringLiteral("A,B").split(u','));
    t->setFilter(QStringLiteral("Status <> 4 AND Name <> 'A'"));
    EXPECT_EQ(forward(), QStringLiteral("B,O'Neil").split(u','));
    // A doubled quote inside a literal stands for one quote.
    t->setFilter(QStringLiteral("Name = 'O''Neil'"));
    EXPECT_EQ(forward(), QStringList{QStringLiteral("O'Neil")});
    // A value is a value: text that looks like SQL selects nothing and harms nothing.
    t->setFilter(QStringLiteral("Name = 'x'' OR 1=1 --'"));
    EXPECT_TRUE(forward().isEmpty());
    // The star works as a wildcard, and the match ignores case, so 'b*' selects only B.
    t->setFilter(QStringLiteral("Name = 'b*'"));
    EXPECT_EQ(forward(), QStringList{QStringLiteral("B")});
    // An unknown field or a second statement is rejected with DatabaseError.
    EXPECT_THROW(t->setFilter(QStringLiteral("Farbe = 1")), DatabaseError);
    EXPECT_THROW(t->setFilter(QStringLiteral("Status = 1; DROP TABLE hunde")), DatabaseError);
    t->setFiltered(false);
    EXPECT_EQ(t->recordCount(), 4);
}

TEST_F(Nav, BookmarksReturnAndFailWhenTheRecordIsGone) {
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    add(QStringLiteral("C"));
    t->setIndexName(QStringLiteral("Nameidx"));
    // Case-folded exact search puts the cursor on B, and the bookmark records that position.
    t->findKey({QStringLiteral("B")});
    const Table::Bookmark b = t->bookmark();
    t->first();
    EXPECT_TRUE(t->bookmarkValid(b));
    t->gotoBookmark(b);
    EXPECT_EQ(name(), QStringLiteral("B"));
    t->next();
    EXPECT_EQ(name(), QStringLiteral("C"));
    // After B is deleted its bookmark is no longer valid. gotoBookmark then throws and the cursor
    // stays on C, the record that followed B.
    t->gotoBookmark(b);
    t->deleteRecord();
    EXPECT_FALSE(t->bookmarkValid(b));
    EXPECT_THROW(t->gotoBookmark(b), DatabaseError);
    EXPECT_EQ(name(), QStringLiteral("C"));
}

// Random registers with many equal and empty keys: walking forward, walking backward, the grid's
// order and the record numbers must all describe the same order.
TEST_F(Nav, RandomRegistersWalkInOneOrder) {
    // The fixed seed makes every run build the same register. Mothers fall in 0..3, birth dates in
    // January or February of three years, and about a third of each is left empty.
    QRandomGenerator rng(4711);
    // The stems include case and umlaut variants and an empty name, so many keys compare equal
    // after folding.
    const char* stems[] = {"Anna", "anna", "Änne", "Bodo", "", "Zora"};
    // All 300 posts run inside one transaction.
    db.begin();
    for (int i = 0; i < 300; ++i) {
        QVariant born =
            rng.bounded(3) == 0 ? QVariant() : QVariant(QDate(2015 + rng.bounded(3), 1 + rng.bounded(2), 1));
        QVariant mother = rng.bounded(3) == 0 ? QVariant() : QVariant(rng.bounded(4));
        add(QString::fromUtf8(stems[rng.bounded(6)]), born, mother);
    }
    db.commit();
    // The empty name selects the cursor's order without an index.
    for (const char* index : {"Nameidx", "IdxMutter", ""}) {
        t->setIndexName(QString::fromLatin1(index));
        std::vector<qint64> fwd, bwd;
        for (t->first(); !t->eof(); t->next())
            fwd.push_back(t->currentId());
        for (t->last(); !t->bof(); t->prior())
            bwd.insert(bwd.begin(), t->currentId());
        ASSERT_EQ(fwd.size(), 300u) << index;
        EXPECT_EQ(fwd, bwd) << index;
        EXPECT_EQ(fwd, t->orderedIds()) << index;
        // For 20 random positions: gotoId must report the position as recNo, and prior must reach
        // the record just before it. Position 0 has no predecessor to check.
        for (int k = 0; k < 20; ++k) {
            int pos = rng.bounded(300);
            ASSERT_TRUE(t->gotoId(fwd[pos]));
            EXPECT_EQ(t->recNo(), pos) << index;
            t->prior();
            if (pos > 0) {
                EXPECT_EQ(t->currentId(), fwd[pos - 1]) << index;
            }
        }
    }
}

TEST_F(Nav, IndexByFieldListAndFlush) {
    add(QStringLiteral("B"), QDate(2021, 1, 1), 2);
    add(QStringLiteral("A"), QDate(2020, 1, 1), 2);
    add(QStringLiteral("C"), QDate(2019, 1, 1), 1);
    // Fields are separated by semicolons. Sorting by Mutter then GebDatum gives C (mother 1), then
    // A and B by date.
    t->setIndexFieldNames(QStringLiteral("Mutter;GebDatum"));
    EXPECT_EQ(forward(), QStringLiteral("C,A,B").split(u','));
    EXPECT_TRUE(t->findKey({2, QDate(2021, 1, 1)}));
    EXPECT_EQ(name(), QStringLiteral("B"));
    EXPECT_THROW(t->setIndexFieldNames(QStringLiteral("Mutter;Farbe")), DatabaseError);
    // An empty field list returns to the order without an index, which is insertion order here.
    t->setIndexFieldNames(QString());
    EXPECT_EQ(forward(), QStringLiteral("B,A,C").split(u','));
    t->edit();
    t->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("B2"));
    t->post();
    t->flushBuffers();
    // After the flush the database file itself holds the change, not only the journal.
    Database other;
    other.open(folder.path());
    Query q(other, QStringLiteral("SELECT count(*) FROM hunde WHERE Name = 'B2'"));
    q.open();
    EXPECT_EQ(q.value(0).toInt(), 1);
}
