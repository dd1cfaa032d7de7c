#pragma once
// "quenvora-cli check": the register check's findings as one JSON object.

#include <QString>

namespace qv {

class Database;

// integrity ("ok" or SQLite's problems), findings (kind, animal, name, animals, text) and counts per kind.
QString checkJson(Database& db);

} // namespace qv
