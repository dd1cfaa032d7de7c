#include "AddressLines.h"

#include "AnimalRecordRules.h"
#include "globaldata/OwnData.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv {

// Record numbers of 0 or below mean no address and return no lines without querying.
QStringList addressBookLines(Database& db, qint64 address) {
    if (address <= 0) return {};
    Query q(db, QStringLiteral("SELECT Name, Vorname, Strasse, Plz, Ort, Land, Telefon FROM %1 "
                               "WHERE LaufendeNr = :n")
                    .arg(tables::adr_dat));
    q.bindValue(QStringLiteral("n"), address);
    q.open();
    if (q.isEmpty()) return {};
    auto f = [&q](int i) { return q.value(i).toString(); };
    // Fields go to addressBlock in a fixed order: joined name, street, zip, city, country, phone.
    // ownAddressLines uses the same order, so both kinds of address print alike.
    return animalrules::addressBlock({animalrules::nameFirstName(f(0), f(1)), f(2), f(3), f(4), f(5), f(6)});
}

QStringList ownAddressLines(const OwnData& own) {
    // Without own data the result is empty, the same as for a missing address-book entry.
    if (!own.present) return {};
    return animalrules::addressBlock({animalrules::nameFirstName(own.name, own.firstName), own.street,
                                      own.zip, own.city, own.country, own.phone});
}

} // namespace qv
