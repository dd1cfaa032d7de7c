// The register check on small registers, one fault each: what is found, on which animal, and that a sound
// register gives nothing.
#include "maintenance/PedigreeCheck.h"
#include "TestDataFolder.h"
#include "storage/Database.h"

#include <gtest/gtest.h>
#include <set>

using namespace qv;
using Kind = CheckFinding::Kind;

namespace {

// Every animal: number, name, sex, birth date, father, mother, breed, stud book number.
const char* kSound = "(1, 'Arko', '1', '2015-01-01', NULL, NULL, 1, 'ZB 1'),"
                     "(2, 'Bella', '2', '2016-01-01', NULL, NULL, 1, 'ZB 2'),"
                     "(3, 'Cora', '2', '2019-05-01', 1, 2, 1, 'ZB 3'),"
                     "(4, 'Dino', '1', '2019-05-01', 1, 2, 1, NULL)";

// Makes a fresh register for each call from the four sound rows, plus optional extra rows and an
// optional update. It then reduces the findings to (kind, animal) pairs, so their order and any
// repeats do not matter.
std::set<std::pair<Kind, int>> findingsOf(const QString& extraRows, const QString& update = {}) {
    test::TestDataFolder folder;
    folder.db->createTable(QStringLiteral("catstamm"));
    QString rows = QString::fromLatin1(kSound);
    // The extra rows are joined into the same VALUES list with a comma.
    if (!extraRows.isEmpty()) rows += u',' + extraRows;
    folder.db->exec(
        QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, GebDatum, Vater, Mutter, "
                       "Rasse, Zuchtbuchnummer1) VALUES ") +
        rows);
    if (!update.isEmpty()) folder.db->exec(update);
    PedigreeCheck check(*folder.db);
    std::set<std::pair<Kind, int>> found;
    for (const CheckFinding& f : check.run())
        found.insert({f.kind, f.animal});
    return found;
}

} // namespace

TEST(PedigreeCheckTest, EachFaultIsFoundOnItsAnimal) {
    // In the sound rows, Cora and Dino (2019-05-01) are children of Arko (2015) and Bella (2016).
    // In "own ancestor", Arko's father becomes his daughter Cora, which gives a loop, a father
    // born after him and a female sire, all on animal 1. Gina (2019-08-01) has Dino, three months
    // older, as father. ' zb  3' differs from 'ZB 3' only in case and spacing and is reported on
    // animal 3. 'cora' with the same data is reported on 3, but not when the breed differs.
    struct Case {
        const char* name;
        QString rows, update;
        std::set<std::pair<Kind, int>> expected;
    } cases[] = {
        {"sound register", {}, {}, {}},
        {"own ancestor",
         {},
         QStringLiteral("UPDATE catstamm SET Vater = 3 WHERE LaufendeNummer = 1"),
         {{Kind::Loop, 1}, {Kind::ParentBornAfter, 1}, {Kind::SireFemale, 1}}},
        {"sire entered as female",
         QStringLiteral("(5, 'Emma', '2', '2021-01-01', 3, 2, 1, NULL)"),
         {},
         {{Kind::SireFemale, 5}}},
        {"dam entered as male",
         QStringLiteral("(5, 'Emil', '1', '2021-01-01', 1, 4, 1, NULL)"),
         {},
         {{Kind::DamMale, 5}}},
        {"parent born after the child",
         QStringLiteral("(5, 'Fee', '2', '2018-01-01', 4, 2, 1, NULL)"),
         {},
         {{Kind::ParentBornAfter, 5}}},
        {"parent too young",
         QStringLiteral("(5, 'Gina', '2', '2019-08-01', 4, 2, 1, NULL)"),
         {},
         {{Kind::ParentTooYoung, 5}}},
        {"dam too old",
         QStringLiteral("(5, 'Hanna', '2', '2029-01-01', 4, 2, 1, NULL)"),
         {},
         {{Kind::ParentTooOld, 5}}},
        {"missing parent record",
         QStringLiteral("(5, 'Ilka', '2', '2021-01-01', 77, 2, 1, NULL)"),
         {},
         {{Kind::MissingParent, 5}}},
        {"one stud book number twice",
         QStringLiteral("(5, 'Jule', '2', '2021-01-01', 1, 2, 1, ' zb  3')"),
         {},
         {{Kind::DuplicateStudBook, 3}}},
        {"entered twice",
         QStringLiteral("(5, 'cora', '2', '2019-05-01', 1, 2, 1, NULL)"),
         {},
         {{Kind::ProbableDuplicate, 3}}},
        {"same name, other breed", QStringLiteral("(5, 'Cora', '2', '2019-05-01', 1, 2, 2, NULL)"), {}, {}},
    };
    // Each case builds its own register; the case name is printed when it fails.
    for (const Case& c : cases)
        EXPECT_EQ(findingsOf(c.rows, c.update), c.expected) << c.name;
}

TEST(PedigreeCheckTest, TheLoopIsNamedAsAChainAndTheTextsSayWhat) {
    test::TestDataFolder folder;
    folder.db->createTable(QStringLiteral("catstamm"));
    // Each animal's father is another: 1 by 3, 3 by 2, 2 by 1. That closes one loop of three
    // animals.
    folder.db->exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater) VALUES "
                                   "(1, 'Arko', '1', 3), (2, 'Bodo', '1', 1), (3, 'Carlo', '1', 2)"));
    PedigreeCheck check(*folder.db);
    const std::vector<CheckFinding> found = check.run();
    ASSERT_EQ(found.size(), 1u);
    // The chain names the start animal again at its end, so three animals give four entries.
    EXPECT_EQ(found[0].animals.size(), 4u);
    EXPECT_EQ(found[0].animals.front(), found[0].animals.back());
    // Names are resolved by the check itself; the English text then shows them as "Carlo (#3)".
    const auto name = [&check](int n) { return check.animalName(n); };
    const QString english = describeFinding(found[0], CheckLanguage::English, name);
    EXPECT_TRUE(english.contains(QStringLiteral("is its own ancestor"))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Carlo (#3)")));
    EXPECT_TRUE(
        describeFinding(found[0], CheckLanguage::German, name).contains(QStringLiteral("eigener Vorfahr")));
    // The kind name is a lower camel case identifier.
    EXPECT_EQ(checkKindName(Kind::DuplicateStudBook), QStringLiteral("duplicateStudBook"));
}
