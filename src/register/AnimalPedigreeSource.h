#pragma once
// The register as the animal window's quick inbreeding figures read it: an animal is read from
// catstamm and its trait links only when the engine asks for it, and kept until the database changes.
// Showing one animal thus costs the animal's ancestors, not the whole register, so moving through the
// register with the navigator stays smooth also on deep pedigrees.

#include "pedigree/PedigreeSource.h"

#include <memory>
#include <unordered_map>

namespace qv {

class Database;
class Query;

class AnimalPedigreeSource : public PedigreeSource {
public:
    explicit AnimalPedigreeSource(Database& db);
    ~AnimalPedigreeSource() override;

    // Drops what was read when the database changed since (any post, delete or structure change).
    // Call before a computation, never during one: the engine holds the animals it was given.
    void synchronise();
    void clear();

    const PedigreeAnimal* animal(int number) const override;
    std::optional<int> traitColour(int trait) const override;
    std::array<TopAnimalSlot, 5> topAnimals() const override;

    int read() const { return m_read; } // animals read from the tables (tests)

private:
    Database& m_db;
    quint64 m_stand = ~quint64(0);
    // Node-based, so the pointers handed to the engine stay valid while others are added.
    mutable std::unordered_map<int, std::unique_ptr<PedigreeAnimal>> m_animals; // null: not in the register
    mutable std::unordered_map<int, std::optional<int>> m_colours;
    mutable std::optional<std::array<TopAnimalSlot, 5>> m_top;
    mutable std::unique_ptr<Query> m_animal, m_traits;
    mutable int m_read = 0;
};

} // namespace qv
