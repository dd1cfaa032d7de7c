#pragma once
// The all-generation figures of a register: each animal's exact inbreeding, the ranking of possible
// partners of an animal by the exact inbreeding of their offspring, and per birth year and breed the mean
// inbreeding and mean kinship, with each animal's mean kinship to the living animals of its breed (the
// figure conservation breeding uses to choose parents). The register is read once, in one query.

#include "ExactInbreeding.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class Database;

struct KinshipAnimal {
    int number = 0;
    int father = 0, mother = 0;
    QString name;
    QString sex; // "1".."4"
    int breed = 0;
    QDate born;
    int status = 0;
    bool alive = true; // no date of death
    bool male() const { return sex == u'1' || sex == u'3'; }
    bool female() const { return sex == u'2' || sex == u'4'; }
};

struct MateFilter {
    bool sameBreed = false;
    std::optional<int> status;
    bool aliveOnly = false;
    std::optional<int> minAge, maxAge; // in whole years on `today`
    QDate today = QDate::currentDate();
};

struct MateCandidate {
    int number = 0;
    QString name;
    double exact = 0.0; // F of the offspring
};

struct YearFigures {
    int year = 0;
    int breed = 0;
    QString breedName;
    int animals = 0;
    double meanInbreeding = 0.0;
    double meanKinship = 0.0; // between distinct animals of the year and breed
};

class RegisterKinship {
public:
    explicit RegisterKinship(Database& db);
    // For tests and benchmarks: a register held in memory.
    explicit RegisterKinship(std::vector<KinshipAnimal> animals, QHash<int, QString> breedNames = {});

    const std::vector<KinshipAnimal>& animals() const { return m_animals; }
    const KinshipAnimal* animal(int number) const;
    const PedigreeOrder& order() const { return *m_order; }
    ExactInbreeding& engine() { return *m_engine; }

    // Candidates of the other sex, best first (lowest offspring F, then name). An unknown animal, or one
    // without a sex, is refused with std::invalid_argument.
    std::vector<MateCandidate> rankMates(int number, const MateFilter& filter);
    // Per birth year and breed, in order of year and breed name; animals without a birth date are left out.
    std::vector<YearFigures> population();
    // Each animal's (by position) mean kinship to the living animals of its breed (NaN for none).
    std::vector<double> meanKinshipToLiving();

private:
    void build();

    std::vector<KinshipAnimal> m_animals;
    QHash<int, int> m_byNumber;
    QHash<int, QString> m_breedNames;
    std::unique_ptr<PedigreeOrder> m_order;
    std::unique_ptr<ExactInbreeding> m_engine;
};

} // namespace qv
