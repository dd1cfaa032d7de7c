/*
 * Loads every animal and breed name from the register, or takes them from the caller. build() then
 * indexes the animals by number, derives a PedigreeOrder from their parent links, and creates an
 * ExactInbreeding engine on that order. The engine's vectors are indexed by order position, not by
 * position in m_animals, so each query maps numbers through m_order->index. Animals without an
 * order index are skipped by every query. Among these queries are mate ranking, figures per birth
 * year and breed, and mean kinship to the living animals of each breed.
 */
#include "RegisterKinship.h"

#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QMap>
#include <algorithm>
#include <stdexcept>

namespace qv {

RegisterKinship::RegisterKinship(Database& db) {
    Query q(db,
            QStringLiteral("SELECT LaufendeNummer, Vater, Mutter, Name, Geschlecht, Rasse, GebDatum, Status, "
                           "Toddatum FROM %1")
                .arg(tables::catstamm));
    q.open();
    m_animals.reserve(q.recordCount());
    for (const auto& r : q.rows()) {
        KinshipAnimal a;
        a.number = r[0].toInt();
        a.father = r[1].toInt();
        a.mother = r[2].toInt();
        a.name = r[3].toString();
        a.sex = r[4].toString();
        a.breed = r[5].toInt();
        // An unparseable date stays invalid, which leaves the animal out of age filters and out of
        // the population figures.
        a.born = QDate::fromString(r[6].toString().left(10), Qt::ISODate);
        a.status = r[7].toInt();
        // An animal counts as alive when its death date is null or empty.
        a.alive = r[8].isNull() || r[8].toString().isEmpty();
        m_animals.push_back(std::move(a));
    }
    Query b(db, QStringLiteral("SELECT RCode, RName FROM %1").arg(tables::rasse));
    b.open();
    for (const auto& r : b.rows())
        m_breedNames.insert(r[0].toInt(), r[1].toString());
    build();
}

RegisterKinship::RegisterKinship(std::vector<KinshipAnimal> animals, QHash<int, QString> breedNames)
    : m_animals(std::move(animals)), m_breedNames(std::move(breedNames)) {
    build();
}

void RegisterKinship::build() {
    std::vector<ParentLinks> links;
    links.reserve(m_animals.size());
    for (int i = 0; i < int(m_animals.size()); ++i) {
        const KinshipAnimal& a = m_animals[i];
        // With a duplicate number, the later insert replaces the earlier one, so animal() returns
        // the last record with that number.
        m_byNumber.insert(a.number, i);
        links.push_back({a.number, a.father, a.mother});
    }
    // The order is built first because the engine is constructed from it.
    m_order = std::make_unique<PedigreeOrder>(links);
    m_engine = std::make_unique<ExactInbreeding>(*m_order);
}

const KinshipAnimal* RegisterKinship::animal(int number) const {
    const int i = m_byNumber.value(number, -1);
    return i < 0 ? nullptr : &m_animals[i];
}

std::vector<MateCandidate> RegisterKinship::rankMates(int number, const MateFilter& filter) {
    const KinshipAnimal* self = animal(number);
    if (!self)
        throw std::invalid_argument(
            QStringLiteral("animal %1 is not in the register").arg(number).toStdString());
    // The candidates must be of the opposite sex, which cannot be decided for an animal that is
    // neither male nor female.
    if (!self->male() && !self->female())
        throw std::invalid_argument(QStringLiteral("animal %1 (%2) has no sex; partners cannot be chosen")
                                        .arg(number)
                                        .arg(self->name)
                                        .toStdString());
    // An index below 0 means the order has no place for the animal.
    if (m_order->index(number) < 0)
        throw std::invalid_argument(
            QStringLiteral("animal %1 (%2) is in a loop of parent links or descends from one")
                .arg(number)
                .arg(self->name)
                .toStdString());
    // One column of kinships gives every candidate's offspring coefficient at once.
    const std::vector<double> column = m_engine->kinshipColumn(number);
    std::vector<MateCandidate> result;
    for (const KinshipAnimal& c : m_animals) {
        // Skips the animal itself and every candidate not of the opposite sex.
        if (c.number == number || (self->male() ? !c.female() : !c.male())) continue;
        if (filter.sameBreed && c.breed != self->breed) continue;
        if (filter.status && c.status != *filter.status) continue;
        if (filter.aliveOnly && !c.alive) continue;
        if (filter.minAge || filter.maxAge) {
            // Undated candidates are dropped only when an age bound is set.
            if (!c.born.isValid()) continue;
            // Age in completed years. Example: today 2024-03-10 and born 2021-05-01 gives 3, then
            // (3, 10) < (5, 1) lowers it to 2.
            int age = filter.today.year() - c.born.year();
            if (std::pair(filter.today.month(), filter.today.day()) < std::pair(c.born.month(), c.born.day()))
                --age;
            if ((filter.minAge && age < *filter.minAge) || (filter.maxAge && age > *filter.maxAge)) continue;
        }
        const int i = m_order->index(c.number);
        if (i < 0) continue;
        result.push_back({c.number, c.name, column[i]});
    }
    // Lowest kinship first; ties are ordered by name using locale-aware comparison, and the stable
    // sort keeps register order for equal names.
    std::stable_sort(result.begin(), result.end(), [](const MateCandidate& a, const MateCandidate& b) {
        if (a.exact != b.exact) return a.exact < b.exact;
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return result;
}

std::vector<YearFigures> RegisterKinship::population() {
    const std::vector<double>& f = m_engine->inbreedingAll();
    // Grouped by (year, breed number); the result is sorted again below by year and breed name.
    QMap<std::pair<int, int>, std::vector<int>> cohorts;
    for (const KinshipAnimal& a : m_animals) {
        const int i = m_order->index(a.number);
        if (i < 0 || !a.born.isValid()) continue;
        cohorts[{a.born.year(), a.breed}].push_back(i);
    }
    std::vector<YearFigures> result;
    for (auto it = cohorts.cbegin(); it != cohorts.cend(); ++it) {
        YearFigures y;
        y.year = it.key().first;
        y.breed = it.key().second;
        y.breedName = m_breedNames.value(y.breed);
        y.animals = int(it.value().size());
        double sum = 0.0;
        for (int i : it.value())
            sum += f[i];
        // Each group has at least one animal, so the division is never by zero.
        y.meanInbreeding = sum / y.animals;
        y.meanKinship = m_engine->meanKinshipWithin(it.value());
        result.push_back(y);
    }
    std::stable_sort(result.begin(), result.end(), [](const YearFigures& a, const YearFigures& b) {
        if (a.year != b.year) return a.year < b.year;
        return QString::localeAwareCompare(a.breedName, b.breedName) < 0;
    });
    return result;
}

std::vector<double> RegisterKinship::meanKinshipToLiving() {
    // Every slot starts as unknown; the animals of a breed with no living member keep that value.
    std::vector<double> result(m_order->size(), ExactInbreeding::unknown);
    QMap<int, std::vector<int>> living, members;
    for (const KinshipAnimal& a : m_animals) {
        const int i = m_order->index(a.number);
        if (i < 0) continue;
        members[a.breed].push_back(i);
        if (a.alive) living[a.breed].push_back(i);
    }
    for (auto it = living.cbegin(); it != living.cend(); ++it) {
        // mk covers all order positions, but only this breed's members are copied from it.
        const std::vector<double> mk = m_engine->meanKinshipTo(it.value());
        for (int i : members.value(it.key()))
            result[i] = mk[i];
    }
    return result;
}

} // namespace qv
