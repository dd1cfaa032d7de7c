#pragma once
// The four tables in which the inbreeding dialog keeps its stored results: the result itself
// (Inzuchtgrad), its ancestor rows, its clone rows and its top-animal rows. The dialog creates any
// of them that is missing before it stores or loads.

#include "storage/TableLayout.h"

#include <QVector>

namespace qv {

class Database;

namespace inbreeding {

TableDef inzuchtgrad();               // Inzuchtgrad.db, index NameGen on Name;Generation
TableDef inbreedingAncestors();       // InzuchtgradVorf.db, index Nummer (link to the result)
TableDef inbreedingStoreClone();      // InzuchtSpeicherClone.db, index Katze (link)
TableDef inbreedingStoreTopAnimals(); // InzuchtgradSpeicherungTopKatzen.db, index Katze (link)
const QVector<TableDef>& resultTables();

// Creates every result table that does not exist yet; returns how many were created.
int createTables(Database& db);

} // namespace inbreeding
} // namespace qv
