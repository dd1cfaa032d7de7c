#pragma once
// The address block lines the animal window shows for a breeder or an owner, read from the register:
// an entry of the address book, or the user's own data for an own animal. The printouts print these
// lines, so the lines come from one place.

#include <QStringList>

namespace qv {

class Database;
struct OwnData;

// The lines of the address book entry `address` (name with first name, street, town line, telephone,
// country); empty when there is no such entry.
QStringList addressBookLines(Database& db, qint64 address);
// The lines of the user's own data; empty without them.
QStringList ownAddressLines(const OwnData& own);

} // namespace qv
