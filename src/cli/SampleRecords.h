#pragma once
// The breeding and health records of the sample kennel: heats, matings, weighings of the puppies,
// their birth and hand-over weights, vaccinations, dewormings, vet visits, shows, sales and the
// weights of growing dogs, so that every page of the animal window has something to show.

#include <QString>

namespace qv {

class Database;

// Adds the records to the animals of the own kennel `ownKennel` (already in the register).
void addSampleRecords(Database& db, quint32 seed, const QString& ownKennel);

} // namespace qv
