#pragma once
// "quenvora-cli inbreeding": the inbreeding figures of an animal or a planned mating as one JSON object.

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace qv {

class Database;

struct InbreedingRequest {
    int animal = 0; // with animal: its own parents are used
    int father = 0;
    int mother = 0;
    int generations = 5;
    bool full = false;
    bool exact = false; // add Wright's coefficient over all known generations
    // Settings of the inbreeding dialog (tsysteminfo MerkmalvorTop, InzuchtmitVorfahren).
    bool traitBeforeTop = true;
    bool withAncestors = true;
};

// A mating the command refuses to compute: a father that is female or a mother that is male.
class RefusedMating : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Computes and returns the JSON text; throws qv::StorageError for storage failures, RefusedMating for a
// planned mating with swapped sexes and std::invalid_argument with a clear message for a missing
// animal or parent.
QString inbreedingJson(Database& db, const InbreedingRequest& request);

struct MatesRequest {
    int animal = 0;
    bool sameBreed = false;
    std::optional<int> status;
    bool aliveOnly = false;
    std::optional<int> minAge, maxAge;
    int limit = 20;
    int generations = 5; // of the quick figure beside the exact one (InzuchtStdgenerationen)
};

// The possible partners of an animal, best first, as a JSON array (candidate, name, exact, coefficient).
QString matesJson(Database& db, const MatesRequest& request);
// Mean inbreeding and mean kinship per birth year and breed as a JSON array.
QString populationJson(Database& db);

} // namespace qv
