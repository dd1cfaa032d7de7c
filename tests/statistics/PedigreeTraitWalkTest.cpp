/*
 * Checks walkPedigree, which walks the ancestors of a start animal's father and mother in a
 * WalkRegister and records one WalkLine per matching ancestor, each carrying its generation. The
 * test also checks how outputLines and groupLines gather those lines by equal name and colour.
 * Parents count as generation 1, and each step back adds one. WalkOptions sets the depth, the
 * traits and the colour filter. An optional poll callback lets a caller stop the walk, and the
 * result then has its cancelled flag set.
 */
#include "statistics/PedigreeTraitWalk.h"

#include <gtest/gtest.h>

using namespace qv::statistics;

namespace {

// Renders a message number as "<n>", so the expected output shows which message numbers
// outputLines places without depending on their text.
QString message(int n) {
    return QStringLiteral("<%1>").arg(n);
}

// Parent numbers of 0 name no parent, so the walk ends at that animal on that side.
WalkAnimal dog(const char* name, int father, int mother, const char* colour, QStringList traits = {}) {
    return WalkAnimal{QString::fromUtf8(name), father, mother, QString::fromUtf8(colour), traits};
}

} // namespace

TEST(PedigreeTraitWalk, GroupsOccurrencesByEqualNameAndColourOnly) {
    // 1 and 2 are the parents of the start animal. "Asta" stands twice in generation 2 (father's and
    // mother's side) and once in generation 3; "Asta vom Hof" holds "Asta, braun" inside its key; another
    // animal also named "Asta" in the same colour counts with Asta.
    WalkRegister reg;
    reg.add(1, dog("Rex", 3, 4, "schwarz"));
    reg.add(2, dog("Bella", 3, 5, "gelb"));
    reg.add(3, dog("Asta", 0, 0, "braun", {"HD frei"}));
    reg.add(4, dog("Asta vom Hof", 6, 0, "braun", {"HD frei"}));
    reg.add(5, dog("Lotte", 7, 0, "braun"));
    reg.add(6, dog("Asta", 0, 0, "braun", {"HD frei", "Klon"}));
    reg.add(7, dog("Asta", 0, 0, "braun, hell", {"Klon"}));
    WalkOptions o;
    o.generations = 5;
    const WalkResult r = walkPedigree(1, 2, reg, o);
    EXPECT_EQ(r.visited, 8); // 1, 3, 4, 6, 2, 3, 5, 7
    QStringList lines;
    for (const WalkLine& l : r.lines)
        lines << l.text();
    // Only ancestors that carry a trait give a line, and the lines come in visiting order. Animal
    // 3 gives one line under each parent. Animal 7's colour "braun, hell" keeps it apart from the
    // other "Asta" animals.
    EXPECT_EQ(lines, (QStringList{"2{Asta, braun} - HD frei - ", "2{Asta vom Hof, braun} - HD frei - ",
                                  "3{Asta, braun} - HD frei - Klon - ", "2{Asta, braun} - HD frei - ",
                                  "3{Asta, braun, hell} - Klon - "}));
    // Each group line ends with counts per generation. "Asta, braun" has 2x2 from animal 3,
    // reached twice, and 1x3 from animal 6.
    EXPECT_EQ(outputLines(r, message),
              (QStringList{"<129> 8 <130>", " » Asta, braun     - HD frei -   <128>2x2 , 1x3 , ",
                           " » Asta vom Hof, braun     - HD frei -   <128>1x2 , ",
                           " » Asta, braun, hell     - Klon -   <128>1x3 , "}));
}

TEST(PedigreeTraitWalk, GenerationLimitModesAndNothingFound) {
    WalkRegister reg;
    reg.add(1, dog("Rex", 3, 0, "schwarz", {"Klon"}));
    reg.add(2, dog("Bella", 0, 0, "gelb"));
    reg.add(3, dog("Opa", 0, 0, "schwarz", {"HD frei", "Klon"}));
    struct Case {
        const char* what;
        WalkOptions options;
        qint64 visited;
        QStringList lines;
    };
    WalkOptions zero; // 0 generations still visits both parents
    WalkOptions chosen;
    chosen.generations = 2;
    // With allTraits off, only chosen traits count. Rex carries just "Klon" and drops out, and
    // Opa's line lists "HD frei" alone.
    chosen.allTraits = false;
    chosen.chosen = {"HD frei"};
    WalkOptions colourOnly;
    colourOnly.generations = 2;
    colourOnly.colourOnly = true;
    colourOnly.colour = "schwarz";
    WalkOptions noMatch;
    noMatch.generations = 2;
    // A colour that no animal has gives no lines even without colourOnly.
    noMatch.colour = "weiß";
    const Case cases[] = {
        {"zero generations", zero, 2, {"1{Rex, schwarz} - Klon - "}},
        {"chosen traits", chosen, 3, {"2{Opa, schwarz} - HD frei - "}},
        {"colour only", colourOnly, 3, {"1{Rex, schwarz} - Klon - ", "2{Opa, schwarz} - HD frei - Klon - "}},
        {"nothing", noMatch, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WalkResult r = walkPedigree(1, 2, reg, c.options);
        EXPECT_EQ(r.visited, c.visited);
        QStringList lines;
        for (const WalkLine& l : r.lines)
            lines << l.text();
        EXPECT_EQ(lines, c.lines);
    }
    WalkOptions bella;
    bella.colourOnly = true;
    bella.colour = "gelb";
    // In colour-only mode an animal without traits is still listed. Here Bella, a parent, is
    // counted as 1x1.
    EXPECT_EQ(outputLines(walkPedigree(1, 2, reg, bella), message),
              (QStringList{"<129> 2 <130>", " » Bella, gelb  <128>1x1 , "}));
    // When no line is found, the header is followed by message 125 alone.
    EXPECT_EQ(outputLines(walkPedigree(1, 2, reg, noMatch), message),
              (QStringList{"<129> 3 <130>", "<125>"}));
}

TEST(PedigreeTraitWalk, ChainOfTenThousandGenerationsAndCancel) {
    constexpr int depth = 10'000;
    WalkRegister reg;
    // Each animal's father is the next number, so the walk follows one chain 10,000 generations
    // deep, and the last animal ends it.
    for (int i = 1; i <= depth; ++i)
        reg.add(i, dog("Ahn", i < depth ? i + 1 : 0, 0, "rot", {"Klon"}));
    WalkOptions o;
    // The limit lies beyond the chain, so the chain's end stops the walk, not the limit.
    o.generations = depth + 5;
    const WalkResult r = walkPedigree(1, 0, reg, o);
    EXPECT_EQ(r.visited, depth);
    ASSERT_EQ(r.lines.size(), depth);
    EXPECT_EQ(r.lines.last().generation, depth);
    const QList<WalkGroup> groups = groupLines(r.lines);
    ASSERT_EQ(groups.size(), 1); // one name and colour
    EXPECT_EQ(groups[0].counts.size(), depth);

    int polls = 0;
    // The callback answers true on its third poll, so the walk stops early and reports cancelled.
    const WalkResult stopped = walkPedigree(1, 0, reg, o, [&polls] { return ++polls == 3; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LT(stopped.visited, depth);
}
