#pragma once
// The register as the inbreeding engine reads it, loaded from the tables in bulk: catstamm (number,
// name, parents, sex), the trait links of katzemerkmal in the order of their index on Katze, the trait
// colours of merkmale and the five rows of topkatze. One query per table, so a register-wide run in
// quick mode does not seek record by record.

#include "PedigreeSource.h"

namespace qv {

class Database;

class StoragePedigreeSource : public PedigreeSource {
public:
    StoragePedigreeSource() = default;
    explicit StoragePedigreeSource(Database& db) { laden(db); }

    // (Re)reads the four tables; storage errors are thrown to the caller as the storage layer raises
    // them. Call again after the register changed.
    void laden(Database& db);

    const PedigreeAnimal* animal(int number) const override { return m_data.animal(number); }
    std::optional<int> traitColour(int trait) const override { return m_data.traitColour(trait); }
    std::array<TopAnimalSlot, 5> topAnimals() const override { return m_data.topAnimals(); }
    int size() const { return m_data.size(); }

private:
    MemoryPedigreeSource m_data;
};

} // namespace qv
