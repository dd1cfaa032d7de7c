#pragma once
// "quenvora-cli inbreeding": the inbreeding figures of an animal or a planned mating as one JSON object.

#include <QString>
#include <QStringList>

namespace qv {

class Database;

struct InbreedingRequest {
    int animal = 0; // with animal: its own parents are used
    int father = 0;
    int mother = 0;
    int generations = 5;
    bool full = false;
};

// Computes and returns the JSON text; throws qv::StorageError for storage failures and
// std::invalid_argument with a clear message for a missing animal or parent.
QString inbreedingJson(Database& db, const InbreedingRequest& request);

} // namespace qv
