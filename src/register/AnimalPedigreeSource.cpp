/*
 * Reads pedigree animals for the quick inbreeding figures on demand and caches them. Each cache
 * lives until synchronise sees a new database change count. animal() reads one catstamm row and
 * its trait links through two queries prepared on first use. traitColour and topAnimals cache
 * trait colours and the top-animal list. clear empties all three caches; the prepared queries
 * stay.
 */
#include "AnimalPedigreeSource.h"
#include "storage/TableNames.h"

#include "storage/Database.h"
#include "storage/Query.h"

namespace qv {

AnimalPedigreeSource::AnimalPedigreeSource(Database& db) : m_db(db) {}

AnimalPedigreeSource::~AnimalPedigreeSource() = default;

void AnimalPedigreeSource::synchronise() {
    // m_stand starts at the highest quint64, so the first call nearly always clears the
    // still-empty cache and records the count.
    if (m_stand == m_db.changeCount()) return;
    clear();
    m_stand = m_db.changeCount();
}

void AnimalPedigreeSource::clear() {
    m_animals.clear();
    m_colours.clear();
    m_top.reset();
}

const PedigreeAnimal* AnimalPedigreeSource::animal(int number) const {
    if (number <= 0) return nullptr;
    // Missing animals are cached as null, so an unknown number is queried once only.
    if (auto it = m_animals.find(number); it != m_animals.end()) return it->second.get();
    if (!m_animal) {
        m_animal = std::make_unique<Query>(
            m_db, QStringLiteral("SELECT Name, Vater, Mutter, Geschlecht FROM %1 WHERE LaufendeNummer = :n")
                      .arg(tables::catstamm));
        m_traits = std::make_unique<Query>(
            m_db, QStringLiteral("SELECT Merkmal FROM %1 WHERE Katze = :n ORDER BY LaufendeNummer")
                      .arg(tables::katzemerkmal));
    }
    // Counts real table reads; cache hits do not count.
    ++m_read;
    m_animal->bindValue(QStringLiteral("n"), number);
    m_animal->open();
    std::unique_ptr<PedigreeAnimal> a;
    if (!m_animal->isEmpty()) {
        a = std::make_unique<PedigreeAnimal>();
        a->number = number;
        a->name = m_animal->value(0).toString();
        a->father = m_animal->value(1).toInt();
        a->mother = m_animal->value(2).toInt();
        a->sex = m_animal->value(3).toString();
        m_traits->bindValue(QStringLiteral("n"), number);
        m_traits->open();
        for (const auto& z : m_traits->rows())
            a->merkmale << z.value(0).toInt();
        m_traits->close();
    }
    m_animal->close();
    // The null pointer is stored too, so a number with no catstamm row returns null from then on
    // without a new read.
    return m_animals.emplace(number, std::move(a)).first->second.get();
}

std::optional<int> AnimalPedigreeSource::traitColour(int trait) const {
    if (auto it = m_colours.find(trait); it != m_colours.end()) return it->second;
    Query q(m_db, QStringLiteral("SELECT farbe FROM %1 WHERE LaufendeNummer = :n").arg(tables::merkmale));
    q.bindValue(QStringLiteral("n"), trait);
    q.open();
    std::optional<int> colour;
    // Both a missing trait and a NULL colour are cached as no colour.
    if (!q.isEmpty() && !q.value(0).isNull()) colour = q.value(0).toInt();
    m_colours.emplace(trait, colour);
    return colour;
}

std::array<TopAnimalSlot, 5> AnimalPedigreeSource::topAnimals() const {
    if (!m_top) {
        std::array<TopAnimalSlot, 5> top{};
        Query q(m_db,
                QStringLiteral("SELECT Katze, Farbe FROM %1 ORDER BY LaufendeNummer").arg(tables::topkatze));
        q.open();
        // Slots are filled in topkatze row order; with fewer than five rows the remaining slots
        // keep their default values.
        for (int i = 0; i < q.recordCount() && i < 5; ++i) {
            top[i].animal = q.value(i, 0).toInt();
            if (!q.value(i, 1).isNull()) top[i].colour = q.value(i, 1).toInt();
        }
        m_top = top;
    }
    return *m_top;
}

} // namespace qv
