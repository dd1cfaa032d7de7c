// The reference lists' rules on a fresh register: the status slots and their positional save, the usage
// counts asked before an entry goes, and the unique title abbreviations.

#include "register/ReferenceRules.h"
#include "register/AnimalTitles.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
namespace ref = qv::reference;

namespace {

// Each test gets its own temporary data folder and database, and the status table starts empty so
// the helpers below decide exactly which status numbers exist.
class ReferenceRulesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    void SetUp() override {
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db = std::make_unique<Database>();
        db->open(dir.path() + QStringLiteral("/Daten"));
        db->exec(QStringLiteral("DELETE FROM status"));
        // Resetting the sequence makes the next status inserted get number 1 again, so statuses(n)
        // yields numbers 1 to n that match the texts S1 to Sn.
        db->exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'status'"));
    }
    // Inserts the statuses one by one, in order, so with the reset sequence S1 gets number 1 and
    // Sn gets number n.
    void statuses(int n) {
        for (int i = 1; i <= n; ++i) {
            Query q(*db, QStringLiteral("INSERT INTO status (Status) VALUES (:s)"));
            q.bindValue(QStringLiteral("s"), QStringLiteral("S%1").arg(i));
            q.exec();
        }
    }
    // "number:text" of every status, in number order.
    QStringList stored() {
        Query q(*db, QStringLiteral("SELECT Nummer, Status FROM status ORDER BY Nummer"));
        q.open();
        QStringList out;
        for (const auto& r : q.rows())
            out << QStringLiteral("%1:%2").arg(r[0].toInt()).arg(r[1].toString());
        return out;
    }
    // A breed of 0 and an empty colour are bound as NULL, not as 0 or an empty text, so such an
    // animal counts for no breed and no colour.
    void animal(const QString& name, int status, int breed = 0, const QString& colour = {}) {
        Query q(*db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Status, Rasse, FellFarbe) "
                                    "VALUES (:n, 2, :s, :r, :f)"));
        q.bindValue(QStringLiteral("n"), name);
        q.bindValue(QStringLiteral("s"), status);
        q.bindValue(QStringLiteral("r"), breed ? QVariant(breed) : QVariant());
        q.bindValue(QStringLiteral("f"), colour.isEmpty() ? QVariant() : QVariant(colour));
        q.exec();
    }
};

} // namespace

TEST_F(ReferenceRulesTest, SlotsShowTheStatusesInTableOrderAtMostNine) {
    // Eleven statuses exist, but only StatusSlotCount slots come back; the ninth slot holds S9, so
    // S10 and S11 get no slot.
    statuses(11);
    const QVector<ref::StatusSlot> s = ref::statusSlots(*db);
    ASSERT_EQ(s.size(), ref::StatusSlotCount);
    EXPECT_TRUE(s[8].visible);
    EXPECT_EQ(s[0].text, QStringLiteral("S1"));
    EXPECT_EQ(s[8].text, QStringLiteral("S9"));
}

TEST_F(ReferenceRulesTest, SavingKeepsInnerEmptySlotsAndDropsTrailingOnes) {
    struct Case {
        const char* what;
        int rows;
        QList<int> cleared; // slots (1-based) whose text is emptied before saving
        QStringList expected;
    };
    // Empty slots before a filled one keep their row with an empty text, and trailing empty slots
    // are dropped. With nine rows and slots 8 and 9 cleared, seven rows remain. In the last case
    // slots 1 and 2 stay as empty rows because slot 3 is filled after them.
    const Case cases[] = {
        {"eight, slot 5 cleared: row 5 keeps an empty text",
         8,
         {5},
         {"1:S1", "2:S2", "3:S3", "4:S4", "5:", "6:S6", "7:S7", "8:S8"}},
        {"nine, slots 8 and 9 cleared: seven remain",
         9,
         {8, 9},
         {"1:S1", "2:S2", "3:S3", "4:S4", "5:S5", "6:S6", "7:S7"}},
        {"three, all cleared: none remain", 3, {1, 2, 3}, {}},
        {"two, slots 1 and 2 cleared then slot 3 added with text", 2, {1, 2}, {"1:", "2:", "3:neu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the table and its sequence, so numbering restarts at 1 and the expected
        // lists can name the numbers.
        db->exec(QStringLiteral("DELETE FROM status"));
        db->exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'status'"));
        statuses(c.rows);
        QVector<ref::StatusSlot> s = ref::statusSlots(*db);
        for (int k : c.cleared)
            s[k - 1].text.clear();
        // Only the case whose description contains "added" fills the third slot, making it visible
        // with the text "neu".
        if (QByteArray(c.what).contains("added")) s[2] = {true, QStringLiteral("neu")};
        // The check below counts visible slots in s after the save, so the number of visible slots
        // must equal the number of saved rows.
        const QStringList texts = ref::trimStatusSlots(s);
        ref::saveStatuses(*db, texts);
        EXPECT_EQ(stored(), c.expected);
        // What is left visible is what was saved.
        EXPECT_EQ(std::count_if(s.begin(), s.end(), [](const ref::StatusSlot& x) { return x.visible; }),
                  c.expected.size());
    }
}

TEST_F(ReferenceRulesTest, StatusesAnimalsUseAreCountedBeforeTheyGo) {
    statuses(5);
    animal(QStringLiteral("Aron"), 4);
    animal(QStringLiteral("Bella"), 5);
    animal(QStringLiteral("Cora"), 1);
    // Statuses numbered above 3 are 4 and 5; Aron and Bella hold them, so 2 animals. Nothing lies
    // above 5, so the empty list counts 0.
    EXPECT_EQ(ref::statusesBeyond(*db, 3), (QList<qint64>{4, 5}));
    EXPECT_EQ(ref::animalsWithStatus(*db, ref::statusesBeyond(*db, 3)), 2);
    EXPECT_EQ(ref::animalsWithStatus(*db, ref::statusesBeyond(*db, 5)), 0);
}

TEST_F(ReferenceRulesTest, UsageCountsOfBreedsColoursTraits) {
    animal(QStringLiteral("Aron"), 2, 7, QStringLiteral("(BRI) blau"));
    animal(QStringLiteral("Bella"), 2, 7, QStringLiteral("schwarz"));
    animal(QStringLiteral("Cora"), 2, 8);
    EXPECT_EQ(ref::animalsWithBreed(*db, 7), 2);
    EXPECT_EQ(ref::animalsWithBreed(*db, 9), 0);
    // Aron's colour is stored as "(BRI) blau", so only the entry text built with the code BRI
    // matches it; plain "blau" matches nobody.
    EXPECT_EQ(
        ref::animalsWithColour(*db, ref::colourEntryText(QStringLiteral("blau"), QStringLiteral("BRI"))), 1);
    EXPECT_EQ(ref::animalsWithColour(*db, ref::colourEntryText(QStringLiteral("blau"), {})), 0);
    EXPECT_EQ(ref::animalsWithColour(*db, QStringLiteral("SCHWARZ")), 1); // as the register compares texts
    // Animal 1 holds trait 3 twice, yet trait 3 counts 2 animals, so each animal is counted once.
    db->exec(
        QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (1, 3), (1, 3), (2, 3), (2, 1)"));
    EXPECT_EQ(ref::animalsWithTrait(*db, 3), 2);
    EXPECT_EQ(ref::animalsWithTrait(*db, 4), 0);
}

TEST_F(ReferenceRulesTest, TitleAbbreviationsAreUnique) {
    Query q(*db,
            QStringLiteral("SELECT LaufendeNummer, Kuerzel FROM titelbez ORDER BY LaufendeNummer LIMIT 1"));
    q.open();
    const qint64 first = q.value(0).toLongLong();
    const QString abbreviation = q.value(1).toString();
    // Passing the title's own number leaves its own row out of the check; 0 stands for a title not
    // yet stored.
    EXPECT_FALSE(ref::abbreviationTaken(*db, abbreviation, first)); // its own
    EXPECT_TRUE(ref::abbreviationTaken(*db, abbreviation, 0));      // a new title
    // Lower case with a trailing space still counts as taken, so the comparison ignores case and
    // trailing blanks.
    EXPECT_TRUE(ref::abbreviationTaken(*db, abbreviation.toLower() + QStringLiteral(" "), 0));
    EXPECT_FALSE(ref::abbreviationTaken(*db, QStringLiteral("Neu.Ch."), 0));
    EXPECT_FALSE(ref::abbreviationTaken(*db, QString(), 0));
}

TEST_F(ReferenceRulesTest, TitlesAreSavedAsTheDifferenceToWhatTheAnimalHolds) {
    // Two titles with one abbreviation (a catalogue from before abbreviations were unique): each box is
    // tied to its own title.
    db->exec(QStringLiteral("DELETE FROM titelbez"));
    db->exec(QStringLiteral("INSERT INTO titelbez (LaufendeNummer, Sortierung, Titel, Kuerzel) VALUES "
                            "(1, 20, 'Champion', 'Ch.'), (2, 10, 'Jugendchampion', 'JCh.'), "
                            "(3, 30, 'Champion (alt)', 'Ch.'), (4, 40, 'Veteran', 'Vet.')"));
    // The catalogue follows Sortierung, so title 2 with Sortierung 10 comes first although its
    // number is higher.
    const auto cat = titles::catalogue(*db);
    ASSERT_EQ(cat.size(), 4);
    EXPECT_EQ(cat.first().number, 2); // in Sortierung order
    // Title 4 is held but has no box (it was removed from the catalogue since the boxes were built).
    db->exec(QStringLiteral("INSERT INTO titelhund (Hund, Titel) VALUES (7, 1), (7, 4)"));
    const QSet<qint64> shown{1, 2, 3};

    // Only titles among the shown boxes are changed. Title 4 is held but not shown, so it
    // survives, and the result is {2, 3, 4}.
    titles::save(*db, 7, shown, {2, 3}); // untick 1, tick 2 and the second "Ch."
    EXPECT_EQ(titles::titlesOf(*db, 7), (QSet<qint64>{2, 3, 4}));
    // Saving the same ticks again adds no duplicate link, so the animal keeps exactly 3 rows.
    titles::save(*db, 7, shown, {2, 3}); // nothing changed: no second link
    Query n(*db, QStringLiteral("SELECT COUNT(*) FROM titelhund WHERE Hund = 7"));
    n.open();
    EXPECT_EQ(n.value(0).toInt(), 3);
    // Unticking every shown box removes titles 1 to 3, while the unshown title 4 stays.
    titles::save(*db, 7, shown, {});
    EXPECT_EQ(titles::titlesOf(*db, 7), (QSet<qint64>{4}));
    EXPECT_TRUE(titles::titlesOf(*db, 8).isEmpty());
}
