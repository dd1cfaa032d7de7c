// The pedigree page's boxes without a screen: numbering, the walk with its new-entry boxes, reading the
// lines back, the colouring of repeated ancestors, the parent info lines and the own-ancestor guard.

#include "register/PedigreeBoxes.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace qv::pedboxes;

namespace {

// A small register: number -> parents.
struct Register {
    QHash<int, Parents> animals;
    ParentsOf parents() const {
        return [this](int n) -> std::optional<Parents> {
            if (!animals.contains(n)) return std::nullopt;
            return animals.value(n);
        };
    }
};

QVector<Box> animalsAt(const QHash<int, int>& filled) {
    QVector<Box> boxes(BoxCount);
    for (auto it = filled.begin(); it != filled.end(); ++it)
        boxes[it.key() - 1].animal = it.value();
    return boxes;
}

} // namespace

TEST(PedigreeBoxes, NumberingAndGenerations) {
    EXPECT_EQ(fatherBox(0), 1);
    EXPECT_EQ(motherBox(0), 2);
    EXPECT_EQ(motherBox(fatherBox(fatherBox(0))), 8); // the mother of the father's father
    EXPECT_EQ(childBox(8), 3);
    EXPECT_EQ(childBox(2), 0);
    const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {2, 1},  {3, 2},  {6, 2},  {7, 3},
                                         {14, 3}, {15, 4}, {30, 4}, {31, 5}, {62, 5}, {63, 0}};
    for (const auto& [box, g] : cases)
        EXPECT_EQ(generation(box), g) << box;
}

TEST(PedigreeBoxes, AnimalWithoutParentsOffersExactlyTwoNewEntries) {
    Register r;
    r.animals[5] = {};
    const QVector<Box> boxes = walk(5, {}, r.parents());
    ASSERT_EQ(boxes.size(), BoxCount);
    EXPECT_EQ(boxes[0].newEntry, QLatin1Char('V'));
    EXPECT_EQ(boxes[0].child, 5);
    EXPECT_EQ(boxes[1].newEntry, QLatin1Char('M'));
    EXPECT_EQ(boxes[1].child, 5);
    for (int i = 2; i < BoxCount; ++i)
        EXPECT_TRUE(!boxes[i].isAnimal() && !boxes[i].isNewEntry()) << "box " << i + 1;
}

TEST(PedigreeBoxes, WalkFillsAncestorsAndOffersTheirMissingParents) {
    Register r;
    r.animals[1] = {2, 0}; // the animal; its mother is missing
    r.animals[2] = {3, 9}; // father, with a mother that is not in the register
    r.animals[3] = {};     // father's father without parents
    // The animal's own parents come from the caller (input not yet saved counts).
    const QVector<Box> boxes = walk(1, {2, 0}, r.parents());
    EXPECT_EQ(boxes[0].animal, 2);
    EXPECT_EQ(boxes[1].newEntry, QLatin1Char('M'));
    EXPECT_EQ(boxes[1].child, 1);
    EXPECT_EQ(boxes[2].animal, 3);                              // box 3
    EXPECT_FALSE(boxes[3].isAnimal() || boxes[3].isNewEntry()); // box 4: link to a missing animal
    EXPECT_EQ(boxes[6].newEntry, QLatin1Char('V'));             // box 7: father of box 3
    EXPECT_EQ(boxes[7].newEntry, QLatin1Char('M'));             // box 8
    EXPECT_EQ(boxes[7].child, 3);
    EXPECT_FALSE(boxes[4].isAnimal() || boxes[4].isNewEntry()); // below an empty box nothing is offered

    // Without an animal (a new record) every box stays empty.
    for (const Box& b : walk(0, {}, r.parents()))
        EXPECT_FALSE(b.isAnimal() || b.isNewEntry());
}

TEST(PedigreeBoxes, WalkStopsAtTheFifthGenerationWithParentLinksInACircle) {
    Register r;
    r.animals[1] = {1, 1}; // an animal that is its own parent (damaged data)
    const QVector<Box> boxes = walk(1, {1, 1}, r.parents());
    for (const Box& b : boxes)
        EXPECT_EQ(b.animal, 1);
}

TEST(PedigreeBoxes, NewEntryLinesAndNumbersReadBack) {
    EXPECT_EQ(newEntryLine(newEntryMarker(true), QLatin1Char('V'), 123), QStringLiteral("NEUAUFNAHME{V123}"));
    EXPECT_EQ(newEntryLine(newEntryMarker(false), QLatin1Char('M'), 7), QStringLiteral("NEW RECORD{M7}"));

    struct Case {
        QString line;
        bool ok;
        QChar vm;
        int child;
    };
    const Case cases[] = {
        {"NEUAUFNAHME{V123}", true, 'V', 123}, {"NEW RECORD{M7}", true, 'M', 7},
        {"NEUAUFNAHME", false, {}, 0},         {"NEUAUFNAHME{X12}", false, {}, 0},
        {"NEUAUFNAHME{V}", false, {}, 0},      {"NEUAUFNAHME{Vx}", false, {}, 0},
    };
    for (const Case& c : cases) {
        const auto ref = parseNewEntry(c.line);
        ASSERT_EQ(ref.has_value(), c.ok) << c.line.toStdString();
        if (ref) {
            EXPECT_EQ(ref->vm, c.vm);
            EXPECT_EQ(ref->child, c.child);
        }
    }

    EXPECT_EQ(numberFromLines({"CH Arko vom Deich {17}", "schwarz"}), 17);
    EXPECT_EQ(numberFromLines({"NEUAUFNAHME{V5}"}), 0);
    EXPECT_EQ(numberFromLines({"Zeile ohne", "Meta{M3}", "Name {42}"}), 42);
    EXPECT_EQ(numberFromLines({}), 0);
}

TEST(PedigreeBoxes, RepeatedAncestorsAdvanceTheColourRowPerBoxExamined) {
    struct Case {
        const char* what;
        QHash<int, int> filled; // box -> animal
        QVector<int> colours;
        QHash<int, int> expected; // box -> colour; every other box white
        bool found;
    };
    const Case cases[] = {
        {"no repeat", {{1, 10}, {2, 11}, {3, 12}}, {100, 200}, {}, false},
        {"one repeat takes the first row", {{3, 50}, {5, 50}}, {100, 200, 300}, {{3, 100}, {5, 100}}, true},
        {"a triple shares one colour",
         {{7, 60}, {9, 60}, {11, 60}},
         {100, 200},
         {{7, 100}, {9, 100}, {11, 100}},
         true},
        // After the repeat in box 3 the row advances at boxes 3, 4, 5, 6: box 7 gets the fifth row.
        {"the row advances after each position",
         {{3, 50}, {5, 50}, {7, 70}, {11, 70}},
         {100, 200, 300, 400, 500, 600},
         {{3, 100}, {5, 100}, {7, 500}, {11, 500}},
         true},
        {"the row stays on the table's last",
         {{3, 50}, {5, 50}, {7, 70}, {11, 70}},
         {100, 200},
         {{3, 100}, {5, 100}, {7, 200}, {11, 200}},
         true},
        {"boxes 61 and 62 are not compared", {{61, 80}, {62, 80}}, {100}, {}, false},
    };
    for (const Case& c : cases) {
        const RepeatColours r = repeatColours(animalsAt(c.filled), c.colours);
        EXPECT_EQ(r.found, c.found) << c.what;
        for (int box = 1; box <= BoxCount; ++box) {
            const std::optional<int> want =
                c.expected.contains(box) ? std::optional<int>(c.expected.value(box)) : std::nullopt;
            EXPECT_EQ(r.colour[box - 1], want) << c.what << ", box " << box;
        }
    }
}

TEST(PedigreeBoxes, ParentInfoLinesFollowTheirRules) {
    ParentInfo p;
    p.title = "CH/VDH-CH";
    p.name = "Arko vom Deich";
    p.sex = "1";
    p.breedFound = true;
    p.breedName = "Hovawart";
    p.breedShortName = "HW";
    p.colour = "schwarz";
    p.colourNumber = "S1";
    p.birthDate = "01.04.2015";
    p.studBook1 = "VDH 123";
    p.studBook3 = "FCI 9";
    p.breederName = "Brandt";
    p.breederFirstName = "Helga";
    p.bloodGroup = "DEA 1.1";
    p.chipNumber = "276000";
    EXPECT_EQ(parentInfoLines(p, false),
              QStringList({"CH/VDH-CH Arko vom Deich", "Hovawart     HW", "schwarz     S1",
                           "GEB.: 01.04.2015      Augen: ", "VDH 123", "FCI 9", "Züchter: Brandt, Helga",
                           "Blutgruppe: DEA 1.1", "Chip-Nr.: 276000"}));

    // English labels; no sex: no title; a colour without number; an owner; eye colour alone.
    p.sex.clear();
    p.colourNumber.clear();
    p.birthDate.clear();
    p.eyeColour = "braun";
    p.breedFound = false;
    p.breederName.clear();
    p.ownerName = "Kowalski";
    p.ownerFirstName = "Jan";
    p.genCode = "aa Bb";
    p.tests = "HD-A";
    EXPECT_EQ(
        parentInfoLines(p, true),
        QStringList({"Arko vom Deich", "schwarz", "BORN:       Eye-Color: braun", "VDH 123", "FCI 9",
                     "Owner: Kowalski, Jan", "aa Bb", "Blood group: DEA 1.1", "HD-A", "Chip-No.: 276000"}));

    EXPECT_TRUE(parentInfoLines({}, false).isEmpty());
}

TEST(PedigreeBoxes, OwnAncestorGuard) {
    Register r;
    // 1 and 2 are the parents of 3; 3 is the father of 4; 4 the mother of 5; 6 unrelated; 7 and 8 a
    // circle of parent links.
    r.animals[1] = {};
    r.animals[2] = {};
    r.animals[3] = {1, 2};
    r.animals[4] = {3, 0};
    r.animals[5] = {0, 4};
    r.animals[6] = {};
    r.animals[7] = {8, 0};
    r.animals[8] = {7, 0};
    struct Case {
        int child, candidate;
        bool own;
    };
    const Case cases[] = {
        {3, 3, true},  // the child itself
        {3, 4, true},  // its son
        {3, 5, true},  // its grandchild through a mother
        {3, 1, false}, // its own father
        {3, 6, false}, // unrelated
        {4, 1, false}, // an ancestor of the child is no descendant
        {6, 7, false}, // a circle elsewhere ends the walk
        {7, 8, true},  // inside the circle: 7 is an ancestor of 8
        {0, 4, false}, // a new record has no descendants
    };
    for (const Case& c : cases)
        EXPECT_EQ(wouldBeOwnAncestor(c.child, c.candidate, r.parents()), c.own)
            << c.child << " <- " << c.candidate;
}
