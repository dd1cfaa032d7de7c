#pragma once
// The ancestor list of the last full analysis as the scratch table "Vorfahrenliste.db": re-created
// empty for every analysis (and for every stored result that is loaded) and filled in one step.

#include "FormInzuchtberechnung.h"

namespace qv {

class Database;

// Re-creates the table with its indexes and writes the rows; counts beyond the field's range are
// stored as its largest value. Storage errors go to the caller.
void writeAncestorList(Database& db, const QList<TFormInzuchtberechnung::AncestorRow>& rows);

} // namespace qv
