// Wright's coefficient over all generations: textbook pedigrees with known values, agreement of the
// whole-register pass, the one-animal trace and the kinship column with a plain recursive computation on
// random pedigrees, loops in the data, and the ranking of partners.
#include "pedigree/ExactInbreeding.h"
#include "pedigree/PedigreeSource.h"
#include "pedigree/RegisterKinship.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>

using namespace qv;

namespace {

// Animals as (number, father, mother).
std::vector<ParentLinks> links(std::initializer_list<ParentLinks> l) {
    return l;
}

// The tabular definition, recursively: the kinship of two animals is half the sum of the kinships of the
// older one with the parents of the younger one.
class Reference {
public:
    explicit Reference(const PedigreeOrder& order) : o(order) {}
    double f(int i) { return k(o.sire(i), o.dam(i)); }
    double k(int a, int b) {
        if (a < 0 || b < 0) return 0.0;
        if (a == b) return 0.5 * (1.0 + f(a));
        if (a < b) std::swap(a, b); // a is the younger
        const auto key = std::pair(a, b);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        const double v = 0.5 * (k(o.sire(a), b) + k(o.dam(a), b));
        memo[key] = v;
        return v;
    }

private:
    const PedigreeOrder& o;
    std::map<std::pair<int, int>, double> memo;
};

double exactOf(const std::vector<ParentLinks>& animals, int number) {
    PedigreeOrder order(animals);
    ExactInbreeding e(order);
    return e.inbreeding(number);
}

} // namespace

TEST(ExactInbreedingTest, TextbookMatings) {
    struct Case {
        const char* name;
        std::vector<ParentLinks> animals;
        int animal;
        double expected;
    };
    const Case cases[] = {
        // 1 x 2 -> 3; 1 x 3 -> 4 (father on daughter)
        {"parent x offspring", links({{1, 0, 0}, {2, 0, 0}, {3, 1, 2}, {4, 1, 3}}), 4, 0.25},
        // 3 and 4 are full siblings
        {"full siblings", links({{1, 0, 0}, {2, 0, 0}, {3, 1, 2}, {4, 1, 2}, {5, 3, 4}}), 5, 0.25},
        // 4 and 5 share the father 1
        {"half siblings", links({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 2}, {5, 1, 3}, {6, 4, 5}}), 6,
         0.125},
        // as above, but the common father 1 is himself the son of full siblings (F 0.25)
        {"inbred common ancestor",
         links({{10, 0, 0},
                {11, 0, 0},
                {12, 10, 11},
                {13, 10, 11},
                {1, 12, 13},
                {2, 0, 0},
                {3, 0, 0},
                {4, 1, 2},
                {5, 1, 3},
                {6, 4, 5}}),
         6, 0.125 * 1.25},
        {"no common ancestor", links({{1, 0, 0}, {2, 0, 0}, {3, 1, 2}}), 3, 0.0},
        {"one parent unknown", links({{1, 0, 0}, {3, 1, 0}, {4, 1, 3}}), 4, 0.25},
        // a parent number that is not in the register counts as unknown
        {"missing parent record", links({{1, 0, 0}, {3, 1, 99}}), 3, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(exactOf(c.animals, c.animal), c.expected) << c.name;
}

TEST(ExactInbreedingTest, RepeatedFullSibMatingFollowsWrightsRecurrence) {
    // Two founders, then each generation a brother and a sister of the previous litter are mated.
    std::vector<ParentLinks> animals{{1, 0, 0}, {2, 0, 0}};
    int sire = 1, dam = 2, next = 3;
    std::vector<double> expected{0.0, 0.0}; // F of generation 0 (founders) and its predecessor
    std::vector<int> litters;
    for (int g = 1; g <= 12; ++g) {
        animals.push_back({next, sire, dam});
        animals.push_back({next + 1, sire, dam});
        litters.push_back(next);
        sire = next;
        dam = next + 1;
        next += 2;
        const size_t t = expected.size();
        expected.push_back(g == 1 ? 0.0 : 0.25 * (1.0 + 2.0 * expected[t - 1] + expected[t - 2]));
    }
    PedigreeOrder order(animals);
    ExactInbreeding e(order);
    const std::vector<double>& all = e.inbreedingAll();
    for (size_t g = 0; g < litters.size(); ++g) {
        EXPECT_NEAR(all[order.index(litters[g])], expected[g + 2], 1e-12) << "generation " << g + 1;
        EXPECT_NEAR(exactOf(animals, litters[g] + 1), expected[g + 2], 1e-12);
    }
}

TEST(ExactInbreedingTest, AllMethodsAgreeWithTheRecursiveDefinitionOnRandomPedigrees) {
    for (quint32 seed : {1u, 7u, 42u}) {
        QRandomGenerator rng(seed);
        // Twelve founders, then animals whose parents are drawn from the last 40 (close breeding), given
        // in shuffled order so that the ordering matters; a few parents are unknown.
        std::vector<ParentLinks> animals;
        for (int i = 1; i <= 12; ++i)
            animals.push_back({i, 0, 0});
        for (int i = 13; i <= 400; ++i) {
            const int lo = qMax(1, i - 40);
            const int s = rng.bounded(10) == 0 ? 0 : lo + int(rng.bounded(i - lo));
            int d = lo + int(rng.bounded(i - lo));
            if (d == s) d = 0;
            animals.push_back({i, s, d});
        }
        for (int i = int(animals.size()) - 1; i > 0; --i)
            std::swap(animals[i], animals[rng.bounded(i + 1)]);
        PedigreeOrder order(animals);
        ASSERT_EQ(order.size(), 400);
        Reference ref(order);
        ExactInbreeding whole(order);
        const std::vector<double> all = whole.inbreedingAll();
        for (int i = 0; i < order.size(); ++i) {
            ASSERT_NEAR(all[i], ref.f(i), 1e-12) << "seed " << seed << " animal " << order.number(i);
            if (i % 37 == 0) {
                ExactInbreeding single(order);
                ASSERT_NEAR(single.inbreeding(order.number(i)), ref.f(i), 1e-12);
            }
        }
        // One column against the pairwise kinships, before and after the whole register is known.
        for (int x : {390, 250}) {
            ExactInbreeding fresh(order);
            const std::vector<double> column = fresh.kinshipColumn(x);
            for (int j = 0; j < order.size(); j += 7)
                ASSERT_NEAR(column[j], ref.k(order.index(x), j), 1e-12) << "seed " << seed;
            ASSERT_NEAR(whole.kinship(x, order.number(3)), ref.k(order.index(x), 3), 1e-12);
        }
        std::vector<int> group;
        double sum = 0.0;
        for (int i = 300; i < 340; ++i)
            group.push_back(i);
        for (int a : group)
            for (int b : group)
                if (a != b) sum += ref.k(a, b);
        EXPECT_NEAR(whole.meanKinshipWithin(group), sum / (40.0 * 39.0), 1e-12);
        const std::vector<double> mk = whole.meanKinshipTo(group);
        double toGroup = 0.0;
        for (int b : group)
            toGroup += ref.k(5, b);
        EXPECT_NEAR(mk[5], toGroup / 40.0, 1e-12);
    }
}

TEST(ExactInbreedingTest, LoopsAreReportedAndTheirAnimalsGetNoFigure) {
    // 2 is the father of 3, 3 the father of 4, and 4 is entered as the father of 2; 5 descends from the
    // loop; 6 is its own mother. 1 and 7 are sound.
    const auto animals = links({{1, 0, 0}, {2, 4, 1}, {3, 2, 1}, {4, 3, 1}, {5, 4, 1}, {6, 1, 6}, {7, 1, 0}});
    PedigreeOrder order(animals);
    EXPECT_EQ(order.size(), 2);
    ASSERT_EQ(order.loops().size(), 2u);
    std::vector<int> chain = order.loops()[0];
    EXPECT_EQ(chain.front(), chain.back());
    EXPECT_EQ(chain.size(), 4u); // three animals and back to the first
    EXPECT_EQ(order.loops()[1], (std::vector<int>{6, 6}));
    std::vector<int> excluded = order.excluded();
    std::sort(excluded.begin(), excluded.end());
    EXPECT_EQ(excluded, (std::vector<int>{2, 3, 4, 5, 6}));
    ExactInbreeding e(order);
    EXPECT_TRUE(std::isnan(e.inbreeding(5)));
    EXPECT_TRUE(std::isnan(e.kinship(5, 1)));
    EXPECT_DOUBLE_EQ(e.inbreeding(7), 0.0);
}

TEST(ExactInbreedingTest, PartnersAreRankedByTheOffspringsCoefficientAndFiltered) {
    const QDate today(2026, 6, 1);
    auto dog = [](int n, const char* name, const char* sex, int father, int mother, int breed, QDate born,
                  bool alive = true) {
        KinshipAnimal a;
        a.number = n;
        a.name = QString::fromUtf8(name);
        a.sex = QString::fromLatin1(sex);
        a.father = father;
        a.mother = mother;
        a.breed = breed;
        a.born = born;
        a.alive = alive;
        return a;
    };
    RegisterKinship reg({
        dog(1, "Arko", "1", 0, 0, 1, QDate(2015, 1, 1)), dog(2, "Bella", "2", 0, 0, 1, QDate(2015, 1, 1)),
        dog(3, "Cora", "2", 0, 0, 1, QDate(2016, 1, 1)),
        dog(4, "Dino", "1", 1, 2, 1, QDate(2020, 7, 1)),        // the chosen sire
        dog(5, "Elli", "2", 1, 2, 1, QDate(2020, 7, 1)),        // his full sister: 0.25
        dog(6, "Fee", "2", 1, 3, 1, QDate(2021, 5, 1)),         // half sister: 0.125
        dog(7, "Gina", "2", 0, 0, 1, QDate(2023, 6, 2)),        // unrelated, not yet three
        dog(8, "Hanna", "2", 0, 0, 2, QDate(2020, 1, 1)),       // unrelated, other breed
        dog(9, "Ilka", "2", 4, 0, 1, QDate(2022, 1, 1), false), // his daughter, dead
        dog(10, "Jago", "1", 0, 0, 1, QDate(2020, 1, 1)),       // a male: never a candidate
    });
    const auto names = [](const std::vector<MateCandidate>& c) {
        QStringList n;
        for (const MateCandidate& m : c)
            n << m.name;
        return n.join(u',');
    };
    MateFilter all;
    all.today = today;
    const std::vector<MateCandidate> ranked = reg.rankMates(4, all);
    // Unrelated first (by name), then the half sister, then mother, full sister and daughter at 0.25.
    EXPECT_EQ(names(ranked), QStringLiteral("Cora,Gina,Hanna,Fee,Bella,Elli,Ilka"));
    EXPECT_DOUBLE_EQ(ranked[3].exact, 0.125);
    EXPECT_DOUBLE_EQ(ranked[4].exact, 0.25);

    MateFilter narrow = all;
    narrow.sameBreed = true;
    narrow.aliveOnly = true;
    narrow.minAge = 3;
    narrow.maxAge = 8;
    EXPECT_EQ(names(reg.rankMates(4, narrow)), QStringLiteral("Fee,Elli"));
    EXPECT_THROW(reg.rankMates(99, all), std::invalid_argument);
}

TEST(ExactInbreedingTest, PopulationFiguresPerYearAndBreed) {
    auto dog = [](int n, int father, int mother, int year, int breed) {
        KinshipAnimal a;
        a.number = n;
        a.father = father;
        a.mother = mother;
        a.sex = QStringLiteral("1");
        a.breed = breed;
        a.born = QDate(year, 3, 1);
        return a;
    };
    RegisterKinship reg({dog(1, 0, 0, 2010, 1), dog(2, 0, 0, 2010, 1), dog(3, 1, 2, 2012, 1),
                         dog(4, 1, 2, 2012, 1), dog(5, 3, 4, 2014, 1), dog(6, 0, 0, 2014, 2)},
                        {{1, QStringLiteral("Berner Sennenhund")}, {2, QStringLiteral("Golden Retriever")}});
    const std::vector<YearFigures> years = reg.population();
    ASSERT_EQ(years.size(), 4u);
    EXPECT_EQ(years[0].year, 2010);
    EXPECT_EQ(years[0].animals, 2);
    EXPECT_DOUBLE_EQ(years[0].meanKinship, 0.0);
    EXPECT_EQ(years[1].year, 2012);
    EXPECT_DOUBLE_EQ(years[1].meanKinship, 0.25); // full siblings
    EXPECT_EQ(years[2].breedName, QStringLiteral("Berner Sennenhund"));
    EXPECT_DOUBLE_EQ(years[2].meanInbreeding, 0.25);
    EXPECT_EQ(years[3].breedName, QStringLiteral("Golden Retriever"));
    // Everyone is alive: the mean kinship of 5 to the five animals of its breed.
    const std::vector<double> mk = reg.meanKinshipToLiving();
    const double k5 = (0.25 + 0.25 + 0.375 + 0.375 + 0.5 * 1.25) / 5.0;
    EXPECT_NEAR(mk[reg.order().index(5)], k5, 1e-12);
}

TEST(ExactInbreedingTest, FromThePedigreeSourceTheWindowsRead) {
    MemoryPedigreeSource s;
    s.add(1, QStringLiteral("Vater"), 0, 0, QStringLiteral("1"));
    s.add(2, QStringLiteral("Mutter"), 0, 0, QStringLiteral("2"));
    s.add(3, QStringLiteral("Bruder"), 1, 2, QStringLiteral("1"));
    s.add(4, QStringLiteral("Schwester"), 1, 2, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(exactInbreeding(s, 3, 4), 0.25);
    EXPECT_DOUBLE_EQ(exactInbreeding(s, 1, 4), 0.25);
    EXPECT_TRUE(std::isnan(exactInbreeding(s, 3, 99)));
    // 1 entered as a son of 3: the figure is left empty rather than a hang or a wrong number.
    s.editable(1)->father = 3;
    EXPECT_TRUE(std::isnan(exactInbreeding(s, 3, 4)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(exactInbreedingText(0.1875), QStringLiteral("18,75%"));
    EXPECT_EQ(exactInbreedingText(ExactInbreeding::unknown), QString());
    QLocale::setDefault(QLocale::c());
}
