#pragma once
// "quenvora-cli export": the register written as the program's CSV files, without sending anything.

#include <QString>

class tsysteminfo;

namespace qv {

class Database;

// Mode 1: the animals as the CSV export writes them ("Tiere.csv"); mode 2: the online database's files
// (all data sets, every option), named after the customer number. Returns a JSON object with the files
// written and their line counts; a wrong mode, an unusable customer number or an unwritable folder throws
// std::invalid_argument.
QString exportJson(Database& db, const tsysteminfo& settings, int mode, const QString& outDir);

} // namespace qv
