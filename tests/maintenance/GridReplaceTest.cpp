// Search and replace in a table field: the whole-word rule at every occurrence, case, several occurrences
// in one cell, records already changed, and replace-all over a table whose order changes as it replaces.
#include "maintenance/GridReplace.h"
#include "TestDataFolder.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

struct TextCase {
    const char* text;
    const char* search;
    const char* replacement;
    bool ignoreCase;
    bool wholeWord;
    int position;      // of the first counting occurrence, -1 none
    bool matches;      // the record counts (the replacement rule included)
    const char* every; // the text with every counting occurrence replaced
};

const TextCase kTexts[] = {
    {"Maxi Max", "Max", "Moritz", false, true, 5, true, "Maxi Moritz"}, // the first is no whole word
    {"Maxi Max", "Max", "Moritz", false, false, 0, true, "Moritzi Moritz"},
    {"Max und Max", "Max", "Moritz", false, true, 0, true, "Moritz und Moritz"},
    {"max Max", "Max", "Mo", false, false, 4, true, "max Mo"}, // case counts
    {"max Max", "Max", "Mo", true, false, 0, true, "Mo Mo"},
    {"Maximilian", "Max", "Mo", false, true, -1, false, "Maximilian"},
    {"Maximus", "Max", "Maximus", false, false, 0, false, "Maximusimus"}, // already changed: no match
    {"Bello", "ll", "l", false, false, 2, true, "Belo"}, // the replacement is part of the search text
    {"vom Hof-Max", "Max", "X", false, true, -1, false, "vom Hof-Max"}, // only a blank separates words
    {"", "Max", "X", false, false, -1, false, ""},
};

TEST(GridReplace, TextRules) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.search);
        const ReplaceOptions o{QString::fromUtf8(c.search), QString::fromUtf8(c.replacement), c.ignoreCase,
                               c.wholeWord};
        int pos = -2;
        EXPECT_EQ(GridReplace::matches(QString::fromUtf8(c.text), o, &pos), c.matches);
        EXPECT_EQ(pos, c.position);
        EXPECT_EQ(GridReplace::replaceEvery(QString::fromUtf8(c.text), o), QString::fromUtf8(c.every));
    }
}

struct Animals {
    test::TestDataFolder folder;
    Table table{*folder.db, QStringLiteral("catstamm")};
    explicit Animals(const QStringList& names) {
        folder.db->createTable(QStringLiteral("catstamm"));
        int n = 0;
        for (const QString& name : names) {
            Query q(*folder.db,
                    QStringLiteral(
                        "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (:n, :name, '1')"));
            q.bindValue(QStringLiteral("n"), ++n);
            q.bindValue(QStringLiteral("name"), name);
            q.exec();
        }
        table.open();
        table.setIndexName(QStringLiteral("Nameidx")); // the order moves as names change
    }
    QStringList names() {
        Query q(*folder.db, QStringLiteral("SELECT Name FROM catstamm ORDER BY LaufendeNummer"));
        q.open();
        QStringList out;
        for (const auto& r : q.rows())
            out << r[0].toString();
        return out;
    }
};

TEST(GridReplace, ReplaceAllChangesEveryMatchingRecordOnceWhileTheOrderMoves) {
    Animals a({QStringLiteral("Max"), QStringLiteral("Aaron Max"), QStringLiteral("Maximus"),
               QStringLiteral("Zorro Max und Max"), QStringLiteral("Bruno"), QStringLiteral("Maxi Max")});
    GridReplace r(a.table, QStringLiteral("Name"));
    r.setOptions({QStringLiteral("Max"), QStringLiteral("Maximus"), false, true});
    ASSERT_EQ(r.search(), GridReplace::Outcome::Found);
    EXPECT_EQ(r.replaceAll(), GridReplace::Outcome::AllReplaced);
    EXPECT_EQ(r.replacements(), 4);
    EXPECT_EQ(a.names(), (QStringList{QStringLiteral("Maximus"), QStringLiteral("Aaron Maximus"),
                                      QStringLiteral("Maximus"), QStringLiteral("Zorro Maximus und Maximus"),
                                      QStringLiteral("Bruno"), QStringLiteral("Maxi Maximus")}));
    EXPECT_FALSE(r.started());

    // Replacing a name so that it sorts before all others, from the first place on, skips nothing.
    Animals b({QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("Cilli")});
    GridReplace s(b.table, QStringLiteral("Name"));
    s.setOptions({QStringLiteral("a"), QStringLiteral("Zz"), true, false});
    ASSERT_EQ(s.search(), GridReplace::Outcome::Found);
    EXPECT_EQ(s.replaceAll(), GridReplace::Outcome::AllReplaced);
    EXPECT_EQ(b.names(),
              (QStringList{QStringLiteral("ZznnZz"), QStringLiteral("BertZz"), QStringLiteral("Cilli")}));
}

TEST(GridReplace, SearchReplaceOneAndTheEndMessages) {
    Animals a(
        {QStringLiteral("Asta"), QStringLiteral("Bello"), QStringLiteral("Cora"), QStringLiteral("Bella")});
    GridReplace r(a.table, QStringLiteral("Name"));
    r.setOptions({QStringLiteral("Xaver"), {}, false, false});
    EXPECT_EQ(r.search(), GridReplace::Outcome::NothingFound);

    r.setOptions({QStringLiteral("bell"), QStringLiteral("Wuff"), true, false});
    ASSERT_EQ(r.search(), GridReplace::Outcome::Found);
    EXPECT_EQ(a.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bella"));
    EXPECT_TRUE(r.replace());
    EXPECT_FALSE(r.replace()); // once per find
    ASSERT_EQ(r.search(), GridReplace::Outcome::Found);
    EXPECT_EQ(a.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bello"));
    EXPECT_EQ(r.search(), GridReplace::Outcome::EndReached);
    EXPECT_EQ(a.names(), (QStringList{QStringLiteral("Asta"), QStringLiteral("Bello"), QStringLiteral("Cora"),
                                      QStringLiteral("Wuffa")}));

    int asked = 0;
    r.setOptions({QStringLiteral("a"), {}, true, false});
    EXPECT_EQ(r.search([&asked] { return ++asked > 1; }), GridReplace::Outcome::Found);
    EXPECT_EQ(r.search([] { return true; }), GridReplace::Outcome::Cancelled);
    EXPECT_FALSE(r.started());
}

} // namespace
