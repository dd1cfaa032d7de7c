/*
 * Tests the inbreeding engine TFormInzuchtberechnung on in-memory pedigrees. There are hand-built
 * cases with known paths and coefficients, and special cases: foundation animals, missing and
 * unknown parents, clones and top animals, list limits, cancelling, work and count limits and
 * loops in the data. Thousands of random pedigrees follow. Most tests end in sameAsTree, which
 * runs the engine again and compares every figure with computeLiterally, a plain tree walk over
 * the same data. Message texts come from a lookup that returns "<n>" for number n, so expected
 * strings name messages by number, and messages are collected instead of shown.
 */
#include "LiteralWalk.h"
#include "pedigree/FormInzuchtberechnung.h"

#include <gtest/gtest.h>

#include <random>

using qv::MemoryPedigreeSource;

// PrintTo sits in Qt's namespace so gtest finds it by argument-dependent lookup and prints QString
// values as quoted text.
QT_BEGIN_NAMESPACE
// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

QString text(int n) {
    return QStringLiteral("<%1>").arg(n);
}
// Counts reach 2^120 in these tests, so they are compared as decimal text.
QString number(qv::Anzahl n) {
    return qv::countText(n);
}

// src is declared before e, so it exists when e is built from it.
struct Engine {
    MemoryPedigreeSource src;
    QStringList messages;
    TFormInzuchtberechnung e{src, text, QLocale::c()};
    Engine() {
        // Every message is recorded as its text, whatever its kind.
        e.message = [this](qv::MessageKind, const QString& t) { messages << t; };
    }
};

// The engine gave up naming a loop: message 640, the animals each a parent of the next, back to the
// first, and message 641.
void loopNamed(const Engine& x, int length) {
    // The message reads "<640> " + chain + "\n<641>"; both markers are six characters, so mid(6,
    // size - 12) is the chain.
    ASSERT_EQ(x.messages.size(), 1);
    const QString& m = x.messages[0];
    ASSERT_TRUE(m.startsWith("<640> ") && m.endsWith("\n<641>")) << m.toStdString();
    const QStringList chain = m.mid(6, m.size() - 6 - 6).split(QStringLiteral(" → "));
    // A loop of n animals names n + 1 entries because the first is repeated at the end.
    ASSERT_EQ(chain.size(), length + 1) << m.toStdString();
    EXPECT_EQ(chain.first(), chain.last());
    for (int i = 0; i + 1 < chain.size(); ++i) {
        // Each entry ends in "(number)": "A (1)" gives "1)" after section, then "1" after chopped.
        const int parents = chain[i].section('(', 1).chopped(1).toInt();
        const qv::PedigreeAnimal* kind = x.src.animal(chain[i + 1].section('(', 1).chopped(1).toInt());
        ASSERT_TRUE(kind) << m.toStdString();
        // Each named animal must be the father or mother of the next, so the chain runs from
        // parent to child.
        EXPECT_TRUE(kind->father == parents || kind->mother == parents) << m.toStdString();
    }
}

// Compares every figure and list of the engine with the plain tree walk.
void sameAsTree(Engine& x, int tier, int v, int m, int G, bool full, bool withList, const QString& testCase) {
    SCOPED_TRACE(testCase.toStdString());
    x.e.InzuchtmitVorfahren = withList;
    // Both walks get the same input and must agree on success before any figure is compared.
    const bool ok = x.e.Berechne(tier, v, m, G, full);
    const LiteralResult r = computeLiterally(x.src, tier, v, m, G, full, withList);
    ASSERT_EQ(ok, r.ok);
    if (!ok) return;
    EXPECT_EQ(number(x.e.existingAncestors()), QString::number(r.P));
    EXPECT_EQ(number(x.e.duplicates()), QString::number(r.D));
    EXPECT_EQ(r.Z, r.P + 1);
    EXPECT_EQ(x.e.komplett(), r.komplett);
    EXPECT_NEAR(x.e.coefficient(), r.F, 1e-12);
    EXPECT_EQ(number(x.e.pathCount()), QString::number(r.paths.size()));
    // Ancestor loss is 100 - 100/P × D, rounded to three significant digits and written with two
    // decimals: P = 6, D = 2 gives 66.666…, written "66.70".
    const QString L = qv::fixedPoint(100.0 - (100.0 / double(r.P)) * double(r.D), 3, 2, QLocale::c());
    EXPECT_EQ(x.e.Ahnenverlustkoeffizient, L + "%");
    // Row 6 of Ahnenverlust carries message 47 and the same figure without "%".
    EXPECT_EQ(x.e.Ahnenverlust.value(6), "<47> " + L);
    // Without paths the coefficient reads " 0%" and the list holds only message 48.
    if (r.paths.empty()) {
        EXPECT_EQ(x.e.Inzuchtkoeffizient, " 0%");
        EXPECT_EQ(x.e.Inzucht, QStringList{"<48>"});
    } else {
        // The short form is 100 × F at four significant digits with two decimals: F = 0.25 gives
        // "25.00%".
        EXPECT_EQ(x.e.Inzuchtkoeffizientkurz, qv::fixedPoint(100 * r.F, 4, 2, QLocale::c()) + "%");
    }
    EXPECT_EQ(x.e.g1, r.g1);
    EXPECT_EQ(x.e.g2, r.g2);
    EXPECT_EQ(x.e.g3, r.g3);
    EXPECT_EQ(x.e.g4, r.g4);
    // The path list, Info and ancestor counts are compared only when both full and withList are
    // set.
    if (full && withList) {
        std::vector<LiteralPath> list;
        x.e.ketteInzucht.geheAnfang();
        for (tKetteInzucht* k = x.e.ketteInzucht.Kette; k; k = k->Next)
            list.push_back({k->satz, k->GenerationLinks, k->GenerationRechts, k->berechnung});
        ASSERT_EQ(list.size(), r.paths.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].satz, r.paths[i].satz) << i;
            EXPECT_EQ(list[i].a, r.paths[i].a) << i;
            EXPECT_EQ(list[i].b, r.paths[i].b) << i;
            EXPECT_EQ(list[i].value, r.paths[i].value) << i;
        }
        EXPECT_EQ(x.e.Info, r.info);
        QMap<int, long long> ancestors;
        for (const auto& z : x.e.Vorfahrenliste)
            ancestors[z.Nummer] = (long long)z.Anzahl;
        EXPECT_EQ(ancestors, r.ancestors);
    }
    if (full) {
        // M is the number of possible ancestors for G generations, 2^G - 2, so 0 when G = 1.
        const double M = qv::possibleAncestors(G);
        QStringList clone;
        // Each clone cell is its count × 100 / M, worked in long double at four significant
        // digits, then " %/" and the name: 2 of M = 6 gives "33.33 %/Klon".
        for (const auto& k : r.clones)
            clone << (M == 0
                          ? QStringLiteral("0 %")
                          : qv::fixedPoint(double((long double)k.first * (100.0L / M)), 4, 2, QLocale::c()) +
                                " %/" + k.second);
        // With no clones the list is the single cell "0 %".
        if (clone.isEmpty()) clone << "0 %";
        EXPECT_EQ(x.e.Clon, clone);
        // The five top animals' counters must match the walk's counts.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(number(x.e.TopAnimals[i].zaehler), QString::number(r.top[i])) << i;
    }
}

// A complete pedigree of `tiefe` generations above a new animal; returns its number.
int complete(MemoryPedigreeSource& s, int& next, int depth) {
    // Numbers are handed out depth-first: the new animal takes next before its parents, so depth 3
    // gives it the first number and adds 1 + 2 + 4 + 8 = 15 animals.
    const int num = next++;
    int v = 0, m = 0;
    // At depth 0 the animal is added with no parents (0, 0).
    if (depth > 0) {
        v = complete(s, next, depth - 1);
        m = complete(s, next, depth - 1);
    }
    s.add(num, QStringLiteral("T%1").arg(num), v, m);
    return num;
}

} // namespace

// One hand-checked mating: the data builder, proband, father, mother and G, the expected paths, F,
// the short coefficient text, and P, D and the ancestor-loss text, where a negative P or a null L
// skips those checks.
struct Case {
    const char* name;
    std::function<void(MemoryPedigreeSource&)> daten;
    int tier, father, mother, G;
    QList<QList<int>> paths; // ancestor, a, b
    double F;
    const char* shortName;
    int P, D;
    const char* L;
};

// Failure output names only the case.
void PrintTo(const Case& f, std::ostream* os) {
    *os << f.name;
}

class Edges : public ::testing::TestWithParam<Case> {};

// Each path (a, b) adds 0.5^(a + b + 1): a father mated to his daughter is (0, 1), giving 0.25;
// half siblings are (1, 1), giving 0.125.
TEST_P(Edges, AsInTheText) {
    const Case& f = GetParam();
    Engine x;
    f.daten(x.src);
    ASSERT_TRUE(x.e.Berechne(f.tier, f.father, f.mother, f.G, true));
    QList<QList<int>> paths;
    x.e.ketteInzucht.geheAnfang();
    for (tKetteInzucht* k = x.e.ketteInzucht.Kette; k; k = k->Next)
        paths.append({k->satz, k->GenerationLinks, k->GenerationRechts});
    EXPECT_EQ(paths, f.paths);
    EXPECT_DOUBLE_EQ(x.e.coefficient(), f.F);
    EXPECT_EQ(x.e.Inzuchtkoeffizientkurz, QString::fromUtf8(f.shortName));
    if (f.P >= 0) {
        EXPECT_EQ(number(x.e.existingAncestors()), QString::number(f.P));
        EXPECT_EQ(number(x.e.duplicates()), QString::number(f.D));
    }
    if (f.L) {
        EXPECT_EQ(x.e.Ahnenverlustkoeffizient, QString::fromUtf8(f.L));
    }
    sameAsTree(x, f.tier, f.father, f.mother, f.G, true, true, f.name);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inzucht, Edges,
    ::testing::Values(
        Case{"VaterTochter",
             [](MemoryPedigreeSource& s) {
                 // Father 1 mated to his daughter 3: one path through 1, reached directly on the
                 // father's side and one generation up on the mother's.
                 s.add(1, "Sire");
                 s.add(2, "Dam");
                 s.add(3, "Tochter", 1, 2);
             },
             0, 1, 3, 3, {{1, 0, 1}}, 0.25, "25.00%", -1, -1, nullptr},
        Case{"Halbgeschwister",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "Sire");
                 s.add(2, "A");
                 s.add(3, "B");
                 s.add(4, "Sohn", 1, 2);
                 s.add(5, "Tochter", 1, 3);
             },
             0, 4, 5, 3, {{1, 1, 1}}, 0.125, "12.50%", -1, -1, nullptr},
        Case{"Vollgeschwister",
             [](MemoryPedigreeSource& s) {
                 // Full siblings share both parents: two paths of 0.125 each; with G = 3 the six
                 // ancestors hold two duplicates, so the loss is 100 - 100/6 × 2, written
                 // "66.70%".
                 s.add(1, "Sire");
                 s.add(2, "Dam");
                 s.add(4, "Sohn", 1, 2);
                 s.add(5, "Tochter", 1, 2);
             },
             0, 4, 5, 3, {{1, 1, 1}, {2, 1, 1}}, 0.25, "25.00%", 6, 2, "66.70%"},
        Case{"KeinGemeinsamerVorfahr",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "A");
                 s.add(2, "B");
                 s.add(4, "C", 1, 2);
                 s.add(5, "D");
             },
             0, 4, 5, 3, {}, 0.0, " 0%", 4, 0, "100.00%"},
        Case{"DreimalNurVaterseite",
             [](MemoryPedigreeSource& s) {
                 // Ancestor 20 appears three times but only on the father's side: no paths and F =
                 // 0, yet 7 ancestors with 2 duplicates.
                 s.add(20, "Ahn");
                 s.add(12, "X", 20, 0);
                 s.add(11, "Y", 20, 12);
                 s.add(10, "Vater", 20, 11);
                 s.add(30, "Mutter");
             },
             0, 10, 30, 5, {}, 0.0, " 0%", 7, 2, nullptr},
        Case{"VaterGleichMutter",
             [](MemoryPedigreeSource& s) {
                 // With the same animal as father and mother the engine finds no path; its six
                 // ancestors hold three duplicates.
                 s.add(1, "A");
                 s.add(2, "B");
                 s.add(3, "C", 1, 2);
             },
             0, 3, 3, 4, {}, 0.0, " 0%", 6, 3, nullptr},
        Case{"VaterUrgrossvaterZweimal",
             [](MemoryPedigreeSource& s) {
                 // Both parents of the mother are children of the father, so he is reached twice,
                 // two generations up on her side.
                 s.add(1, "Stamm");
                 s.add(2, "Dam");
                 s.add(3, "Sohn", 1, 2);
                 s.add(4, "Tochter", 1, 2);
                 s.add(5, "Enkelin", 3, 4);
             },
             0, 1, 5, 4, {{1, 0, 2}, {1, 0, 2}}, 0.25, "25.00%", -1, -1, nullptr},
        // Both parents are children of S, whose parents P and Q are full siblings. The paths through
        // P's and Q's parents reach them by different nodes directly below, but both branches run
        // through S: only the path through S counts (0.125, not 0.140625).
        Case{"GemeinsamesTierTieferImZweig",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "A");
                 s.add(2, "B");
                 s.add(3, "P", 1, 2);
                 s.add(4, "Q", 1, 2);
                 s.add(5, "S", 3, 4);
                 s.add(7, "Dam1");
                 s.add(9, "Dam2");
                 s.add(6, "Vater", 5, 7);
                 s.add(8, "Mutter", 5, 9);
             },
             0, 6, 8, 5, {{5, 1, 1}}, 0.125, "12.50%", -1, -1, nullptr}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
// clang-format on

TEST(Inzucht, FoundationEndsBranchWithoutMakingItIncomplete) {
    Engine x;
    int n = 1;
    // Number n starts at 1, so the father is 1 and the mother 16.
    const int v = complete(x.src, n, 3); // 4 generations above the father
    const int m = complete(x.src, n, 3);
    const int lineAnimal = x.src.animal(v)->father; // generation 3
    // Adding the same number again with the foundation trait replaces the record but keeps its
    // parents.
    x.src.add(lineAnimal, "Gruender", x.src.animal(lineAnimal)->father, x.src.animal(lineAnimal)->mother, {},
              {qv::TraitFoundation});
    ASSERT_TRUE(x.e.Berechne(0, v, m, 5, true));
    // The pedigree is still reported complete (message 42, not the 43 of a missing parent).
    EXPECT_EQ(x.e.Stammbaumkomplett, "<42>");
    EXPECT_EQ(x.e.g2[0], "Gruender");
    EXPECT_TRUE(x.e.g3[0].isEmpty() && x.e.g3[1].isEmpty());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(x.e.g4[i].isEmpty()) << i;
    EXPECT_FALSE(x.e.g4[4].isEmpty());
    EXPECT_EQ(number(x.e.existingAncestors()), "24"); // 30 minus the 6 above the foundation animal
    // Info gives the generation, 3, and the foundation animal between messages 39 and 107.
    EXPECT_EQ(x.e.Info, QStringList{"3 <39>Gruender <107>"});
    sameAsTree(x, 0, v, m, 5, true, true, "foundation");
}

TEST(Inzucht, DeletedParentCountsAsMissing) {
    Engine x;
    // Father 999 has no record, so he is reported like the missing mother: four Info rows, A and B
    // each missing both parents.
    x.src.add(1, "A", 999, 0);
    x.src.add(2, "B");
    ASSERT_TRUE(x.e.Berechne(0, 1, 2, 3, true));
    EXPECT_FALSE(x.e.komplett());
    EXPECT_EQ(x.e.Stammbaumkomplett, "<43>");
    EXPECT_EQ(x.e.Info, (QStringList{"2 <39>A <40>", "2 <39>A <41>", "2 <39>B <40>", "2 <39>B <41>"}));
}

TEST(Inzucht, MissingParentLeavesEarlierResults) {
    Engine x;
    x.src.add(1, "A");
    x.src.add(2, "B");
    ASSERT_TRUE(x.e.Berechne(0, 1, 2, 3, true));
    const QStringList previous = x.e.Ahnenverlust;
    // Mother 77 has no record: message 83, the earlier Ahnenverlust stays and InzuchtBerechne is
    // cleared.
    EXPECT_FALSE(x.e.Berechne(0, 1, 77, 3, true));
    EXPECT_EQ(x.messages, QStringList{"<83>"});
    EXPECT_EQ(x.e.Ahnenverlust, previous);
    EXPECT_FALSE(x.e.InzuchtBerechne);
}

TEST(Inzucht, PossibleAncestorsAndProbandOnPaper) {
    Engine x;
    int n = 1;
    // Both parents carry full pedigrees two generations deep.
    const int v = complete(x.src, n, 2), m = complete(x.src, n, 2);
    // Possible ancestors are 2^G - 2, written in full even for G = 255; G = 1 gives 0.
    for (auto [G, M] :
         {std::pair{1, "0"},
          {3, "6"},
          {4, "14"},
          {5, "30"},
          {255, "57896044618658097711785492504343953926634992332820282019728792003956564819966"}}) {
        ASSERT_TRUE(x.e.Berechne(0, v, m, G, false));
        EXPECT_EQ(x.e.Ahnenverlust.value(1), QStringLiteral("<44> ") + M);
    }
    ASSERT_TRUE(x.e.Berechne(0, v, m, 4, true));
    const QStringList paper = x.e.Ahnenverlust;
    // Proband 500 has no record, and Ahnenverlust stays the same as with proband 0.
    ASSERT_TRUE(x.e.Berechne(500, v, m, 4, true));
    EXPECT_EQ(x.e.Ahnenverlust, paper);
}

TEST(Inzucht, LocaleDecimalSeparatorAndRounding) {
    EXPECT_EQ(qv::fixedPoint(66.66666, 3, 2, QLocale::c()), "66.70");
    EXPECT_EQ(qv::fixedPoint(93.3333, 3, 2, QLocale::c()), "93.30");
    EXPECT_EQ(qv::fixedPoint(100, 3, 2, QLocale::c()), "100.00");
    EXPECT_EQ(qv::fixedPoint(0.03125, 3, 5, QLocale::c()), "0.03130"); // half away from zero
    // 2^-200 rounds to zero at five decimals.
    EXPECT_EQ(qv::fixedPoint(std::ldexp(1.0, -200), 3, 5, QLocale::c()), "0.00000");
    // Four significant digits carry 0.99996 over to 1.00000.
    EXPECT_EQ(qv::fixedPoint(0.99996, 4, 5, QLocale::c()), "1.00000");
    MemoryPedigreeSource s;
    s.add(1, "Sire");
    s.add(2, "Dam");
    s.add(3, "Tochter", 1, 2);
    // The German locale gives the same figures with decimal commas.
    TFormInzuchtberechnung e(s, text, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(e.Berechne(0, 1, 3, 3, true));
    EXPECT_EQ(e.Inzuchtkoeffizient, " 0,25000 = 25,00%");
    EXPECT_EQ(e.Inzucht, QStringList{"Sire : 0 : 1 = 0,25000"});
}

TEST(Inzucht, ClonesTopAnimalsAndColours) {
    Engine x;
    // Animal 1 carries the clone trait and trait 7, is top animal 1 with its own colour, and is a
    // parent of both mating partners.
    x.src.add(1, "Klon", 0, 0, {}, {qv::TraitClone, 7});
    x.src.add(2, "Dam");
    x.src.add(3, "Sohn", 1, 2);
    x.src.add(4, "Tochter", 1, 2);
    x.src.setTraitColour(qv::TraitClone, 0x0000FF);
    x.src.setTopAnimal(1, 1, 0x00FF00);
    x.src.setTopAnimal(2, 2);
    ASSERT_TRUE(x.e.Berechne(0, 3, 4, 3, true));
    EXPECT_EQ(x.e.Clon, QStringList{"33.33 %/Klon"}); // 2 of M = 6
    EXPECT_EQ(x.e.TopAnimals[0].Anzahl, "33.33 %");
    EXPECT_EQ(x.e.TopAnimals[0].Name, "Klon");
    EXPECT_EQ(x.e.TopAnimals[1].Anzahl, "33.33 %");
    // Top animal 3 has no animal in the pedigree and shows "0.00 %".
    EXPECT_EQ(x.e.TopAnimals[2].Anzahl, "0.00 %");
    ASSERT_EQ(x.e.Vorfahrenliste.size(), 4);
    EXPECT_EQ(x.e.Vorfahrenliste[0].Farbe, 0x00FF00); // the top animal's colour wins...
    x.e.MerkmalvorTop = true;
    ASSERT_TRUE(x.e.Berechne(0, 3, 4, 3, true));
    EXPECT_EQ(x.e.Vorfahrenliste[0].Farbe, 0x0000FF); // ...unless traits come first
    EXPECT_FALSE(x.e.Vorfahrenliste[1].Farbe.has_value());
    ASSERT_TRUE(x.e.Berechne(0, 3, 4, 1, true));
    EXPECT_EQ(x.e.Clon, QStringList{"0 %"}); // M = 0
    // With M = 0 the top shares read " 0 %", with a leading space.
    EXPECT_EQ(x.e.TopAnimals[0].Anzahl, " 0 %");
}

TEST(Inzucht, LongListsShowTheirStartAndTheNumberLeftOut) {
    Engine x;
    x.src.add(1, "S");
    x.src.add(2, "D");
    // Six full siblings of S and D; V and M each have two of them as parents, so S and D are each
    // reached by two routes per side: 2 × 2 × 2 = 8 paths of 0.5^5 each.
    for (int i = 0; i < 6; ++i)
        x.src.add(10 + i, QStringLiteral("K%1").arg(i), 1, 2);
    x.src.add(20, "V", 10, 11);
    x.src.add(21, "M", 12, 13);
    // Three rows are listed, then one row telling how many were left out: 8 - 3 = 5.
    x.e.maxListRows = 3;
    ASSERT_TRUE(x.e.Berechne(0, 20, 21, 4, true));
    EXPECT_EQ(number(x.e.pathCount()), "8");
    EXPECT_EQ(x.e.Inzucht.size(), 4);
    EXPECT_EQ(x.e.Inzucht.last(), "(5 <645>)"); // further paths not listed
    EXPECT_DOUBLE_EQ(x.e.coefficient(), 8 * 0.125 * 0.25);
    x.e.maxListRows = 1'000'000;
    x.e.maxListWork = 6; // listing cut short by its work budget: the figures stay exact
    ASSERT_TRUE(x.e.Berechne(0, 20, 21, 4, true));
    EXPECT_LT(x.e.Inzucht.size(), 9);
    EXPECT_TRUE(x.e.Inzucht.last().endsWith(" <645>)"));
    // Listed rows plus the left-out count in the last row still add up to the 8 paths.
    EXPECT_EQ(x.e.Inzucht.size() - 1 + x.e.Inzucht.last().mid(1).section(' ', 0, 0).toInt(), 8);
    EXPECT_DOUBLE_EQ(x.e.coefficient(), 8 * 0.125 * 0.25);
    EXPECT_EQ(x.e.Inzuchtkoeffizientkurz, "25.00%");
}

TEST(Inzucht, CancelStopsTheComputation) {
    Engine x;
    int n = 1;
    const int v = complete(x.src, n, 4), m = complete(x.src, n, 4);
    // The hook cancels at the first progress report, so Berechne returns false and busyChanged
    // ends at false; the same run succeeds without the hook.
    x.e.progressHook = [&](int, double, double) { x.e.BitBtnAbbruchClick(); };
    bool occupied = false;
    x.e.busyChanged = [&](bool an) { occupied = an; };
    EXPECT_FALSE(x.e.Berechne(0, v, m, 6, true));
    EXPECT_FALSE(occupied);
    x.e.progressHook = nullptr;
    EXPECT_TRUE(x.e.Berechne(0, v, m, 6, true));
}

TEST(Inzucht, DeepLineBreedingFinishesAndStaysBelowOne) {
    // 40 generations of full-sib matings: the unmended rule passes 100 % here.
    Engine x;
    x.src.add(1, "S0");
    x.src.add(2, "D0");
    // Generation g takes both its animals from the pair of generation g - 1; 79 and 80 are the
    // pair of generation 39.
    for (int g = 1; g < 40; ++g) {
        x.src.add(2 * g + 1, QStringLiteral("S%1").arg(g), 2 * g - 1, 2 * g);
        x.src.add(2 * g + 2, QStringLiteral("D%1").arg(g), 2 * g - 1, 2 * g);
    }
    for (int G : {10, 31, 255}) {
        ASSERT_TRUE(x.e.Berechne(0, 79, 80, G, false)) << G;
        EXPECT_GT(x.e.coefficient(), 0.0);
        EXPECT_LT(x.e.coefficient(), 1.0) << G;
    }
    // Above parents 79 and 80 lie 40 full generations down to the founders: 2 + 4 + … + 2^40 =
    // 2^41 - 2.
    EXPECT_EQ(number(x.e.existingAncestors()), number((qv::Anzahl(1) << 41) - 2));
    // A shallower pair at G = 8 keeps the tree walk feasible.
    sameAsTree(x, 0, 19, 20, 8, true, true, "line breeding G=8");
}

TEST(Inzucht, EightyGenerationsKeepTheCoefficientWhenThePathCountStops) {
    // A closed line of ten animals per generation from two sires: paths grow with the square of the
    // occurrences and pass 2^120 long before the occurrences do.
    Engine x;
    std::mt19937 rnd(5);
    const int perGeneration = 10, generations = 80;
    for (int i = 1; i <= perGeneration; ++i)
        x.src.add(i, QStringLiteral("F%1").arg(i));
    for (int g = 1; g < generations; ++g)
        for (int i = 0; i < perGeneration; ++i)
            x.src.add(g * perGeneration + 1 + i, QStringLiteral("N%1").arg(g * perGeneration + 1 + i),
                      (g - 1) * perGeneration + 1 + int(rnd() % 2),
                      (g - 1) * perGeneration + 1 + int(rnd() % perGeneration));
    // The parents are the first two animals of the last generation.
    const int v = (generations - 1) * perGeneration + 1, m = v + 1;
    x.e.maxListRows = 10;
    ASSERT_TRUE(x.e.Berechne(0, v, m, 255, true));
    EXPECT_TRUE(x.e.pathCountCapped());
    // 80 full generations above the parents give 2 + … + 2^80 = 2^81 - 2 ancestors.
    EXPECT_EQ(number(x.e.existingAncestors()), number((qv::Anzahl(1) << 81) - 2));
    EXPECT_GT(x.e.coefficient(), 0.3);
    EXPECT_LT(x.e.coefficient(), 1.0);
    // Ten listed rows plus a last row starting with message 647.
    EXPECT_EQ(x.e.Inzucht.size(), 11);
    EXPECT_TRUE(x.e.Inzucht.last().startsWith("(<647> ")); // more than
    const double F = x.e.coefficient();
    // Quick mode gives the exact same coefficient, compared without tolerance.
    ASSERT_TRUE(x.e.Berechne(0, v, m, 255, false)); // quick mode: the same figure
    EXPECT_EQ(x.e.coefficient(), F);
}

TEST(Inzucht, LoopInTheDataIsWalkedUpToGOrRefused) {
    Engine x;
    x.src.add(1, "A", 2, 5);
    x.src.add(2, "B", 1, 0); // B and E are A's parents and A is their father
    x.src.add(5, "E", 1, 0);
    x.src.add(3, "C");
    x.src.add(4, "D", 1, 3);
    // Up to G = 7 the loop is walked and matches the tree walk, which also follows it.
    sameAsTree(x, 0, 2, 4, 7, true, true, "loop");
    EXPECT_TRUE(x.e.loop());
    x.messages.clear();
    // With G = 255 the engine refuses and names a loop of two animals.
    EXPECT_FALSE(x.e.Berechne(0, 2, 4, 255, true));
    loopNamed(x, 2);
    // The proband among its own ancestors: the line from it to its parent closes the loop.
    x.messages.clear();
    // Proband 1 is A itself, with parents 2 and 5, so the named chain begins at A.
    EXPECT_FALSE(x.e.Berechne(1, 2, 5, 255, false));
    loopNamed(x, 2);
    EXPECT_TRUE(x.messages.value(0).startsWith("<640> A (1) → ")) << x.messages.value(0).toStdString();
}

TEST(Inzucht, GivingUpSaysWhyWithoutBlamingMemory) {
    // Full-sibling matings over 130 generations.
    Engine x;
    x.src.add(1, "S0");
    x.src.add(2, "D0");
    for (int g = 1; g < 130; ++g) {
        x.src.add(2 * g + 1, QStringLiteral("S%1").arg(g), 2 * g - 1, 2 * g);
        x.src.add(2 * g + 2, QStringLiteral("D%1").arg(g), 2 * g - 1, 2 * g);
    }
    // Too much work for the generations asked: the work budget, not the memory.
    x.e.maxWork = 20;
    EXPECT_FALSE(x.e.Berechne(0, 39, 40, 30, false));
    // Message 642 with the generations asked, then 643.
    EXPECT_EQ(x.messages, QStringList{"<642> 30\n<643>"});
    // A complete pedigree deeper than 120 generations passes the count limit of 2^120 occurrences.
    x.e.maxWork = 50'000'000;
    x.messages.clear();
    // Parents 259 and 260 are the pair of generation 129, beyond the 120 that can be counted.
    EXPECT_FALSE(x.e.Berechne(0, 259, 260, 255, false));
    EXPECT_EQ(x.messages, QStringList{"<644>\n<643>"});
    // Up to 120 generations the counts are exact.
    ASSERT_TRUE(x.e.Berechne(0, 239, 240, 120, false));
    EXPECT_EQ(number(x.e.existingAncestors()), number((qv::Anzahl(1) << 120) - 2));
}

TEST(Inzucht, RandomPedigreesEqualTheTreeWalk) {
    int compared = 0, withPaths = 0, loops = 0, longPaths = 0;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rnd(seed);
        auto random = [&](int n) { return int(rnd() % unsigned(n)); };
        Engine x;
        const int n = 8 + random(24);
        static const char* names[] = {"Ax", "A", "Bo", "Box", "1", "12", "C/1", "Dina"};
        for (int i = 1; i <= n; ++i) {
            auto parent = [&]() {
                const int w = random(10);
                // The first three animals and one in ten of the rest are founders; one in ten
                // points at a number 900 to 904 with no record; otherwise an earlier animal is
                // chosen.
                if (i <= 3 || w == 0) return 0;
                if (w == 1) return 900 + random(5); // a record that does not exist
                return 1 + random(i - 1);
            };
            QList<int> merkmale;
            if (random(12) == 0) merkmale << qv::TraitFoundation;
            if (random(6) == 0) merkmale << qv::TraitClone;
            if (random(8) == 0) merkmale.prepend(5);
            const int v = parent(), m = parent();
            x.src.add(i, random(3) ? QStringLiteral("T%1").arg(i) : QString::fromLatin1(names[random(8)]), v,
                      m, {}, merkmale);
        }
        if (seed % 7 == 0) // an animal that is its own ancestor
            x.src.add(2, "Kreis", n - random(3), 1);
        for (int p = 1; p <= 5; ++p)
            x.src.setTopAnimal(p, 1 + random(n));
        x.src.setTraitColour(5, 0x123456);
        // Seeds pick the edge cases: every 13th mates an animal with itself, every 5th uses
        // proband 0, every 11th otherwise a proband from the pedigree, else one past the last
        // animal; every 17th G = 1, every 4th quick mode and every 3rd no list.
        const int v = n - random(std::min(n, 6)), m = seed % 13 == 0 ? v : n - random(std::min(n, 8));
        const int tier = seed % 5 == 0 ? 0 : (seed % 11 == 0 ? 1 + random(n) : n + 1);
        const int G = seed % 17 == 0 ? 1 : 2 + random(7);
        const bool full = seed % 4 != 0;
        sameAsTree(x, tier, v, m, G, full, seed % 3 != 0, QStringLiteral("seed %1").arg(seed));
        // The loop stops at the first failing seed, so only that seed is reported.
        if (::testing::Test::HasFailure()) break;
        ++compared;
        withPaths += x.e.pathCount() > 0;
        longPaths += x.e.pathCount() > 10;
        loops += x.e.loop();
    }
    EXPECT_EQ(compared, 3000);
    // The seeds must cover what the comparison is for.
    EXPECT_GT(withPaths, 500);
    EXPECT_GT(longPaths, 50);
    EXPECT_GT(loops, 100);
    std::printf("compared %d pedigrees: %d with paths, %d with more than 10, %d with a loop\n", compared,
                withPaths, longPaths, loops);
}

TEST(Inzucht, RandomClosedPopulationsEqualTheTreeWalk) {
    // Few sires per generation: ancestors repeat on both sides at many depths, the case line breeders
    // care about.
    long long paths = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 rnd(seed);
        auto random = [&](int n) { return int(rnd() % unsigned(n)); };
        Engine x;
        const int generations = 3 + random(8), perGeneration = 4 + random(6), fathers = 1 + random(3);
        int first = 1;
        for (int i = 0; i < perGeneration; ++i)
            x.src.add(1 + i, QStringLiteral("F%1").arg(1 + i));
        for (int g = 1; g < generations; ++g) {
            const int previous = first;
            first += perGeneration;
            for (int i = 0; i < perGeneration; ++i) {
                // One parent in 25 is missing; fathers come from the first one to three animals of
                // the previous generation, mothers from any of it.
                const int v = random(25) == 0 ? 0 : previous + random(fathers);
                const int m = random(25) == 0 ? 0 : previous + random(perGeneration);
                QList<int> merkmale;
                if (random(30) == 0) merkmale << qv::TraitFoundation;
                if (random(10) == 0) merkmale << qv::TraitClone;
                x.src.add(first + i, QStringLiteral("N%1").arg(first + i), v, m, {}, merkmale);
            }
        }
        // Top animal 1 is the first animal of the next-to-last generation.
        x.src.setTopAnimal(1, first - perGeneration);
        const int v = first + random(perGeneration), m = first + random(perGeneration);
        sameAsTree(x, 0, v, m, 3 + random(7), true, true, QStringLiteral("population seed %1").arg(seed));
        if (::testing::Test::HasFailure()) break;
        paths += (long long)x.e.pathCount();
    }
    // The 400 populations must yield more than 10000 paths in all.
    EXPECT_GT(paths, 10000);
}
