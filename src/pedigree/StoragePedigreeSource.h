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

    const PedigreeAnimal* animal(int nummer) const override { return m_daten.animal(nummer); }
    std::optional<int> merkmalFarbe(int merkmal) const override { return m_daten.merkmalFarbe(merkmal); }
    std::array<TopKatzeSlot, 5> topKatzen() const override { return m_daten.topKatzen(); }
    int size() const { return m_daten.size(); }

private:
    MemoryPedigreeSource m_daten;
};

} // namespace qv
