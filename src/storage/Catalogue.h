#pragma once
// The catalogue: every table layout of the program, declared once. Creation of new data folders,
// the upgrade checks and the index rebuilds all read it.

#include "TableLayout.h"

namespace qv::catalogue {

// All declared tables, shared tables first in the order they are listed.
const QVector<TableDef>& all();
// The layout of a table by any spelling of its name, or nullptr.
const TableDef* find(const QString& name);
// The file name the program gives a table ("Farbe.db" for farbe), as storage errors name it; a table
// outside the catalogue is its name with ".db".
QString fileNameOf(const QString& table);
// Tables every new data folder gets.
QStringList sharedTables();

} // namespace qv::catalogue
