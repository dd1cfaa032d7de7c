/*
 * Loads the one record of the own-data table into an OwnData value and builds the caption name
 * from it. readOwnData fills each field by column name, and displayName joins first name and name
 * once a record was found.
 */
#include "OwnData.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv {

QString OwnData::displayName() const {
    if (!present) return QStringLiteral(" ");
    return firstName + QLatin1Char(' ') + name;
}

OwnData readOwnData(Database& db) {
    OwnData d;
    if (!db.tableExists(qv::tables::eigen)) return d;
    // Registers of older versions may lack the fields a later upgrade added; they read as empty.
    Query q(db, QStringLiteral("SELECT * FROM %1").arg(tables::eigen));
    q.open();
    // Only the first row is read. An empty table leaves present false, so displayName gives the
    // single blank.
    if (q.isEmpty()) return d;
    auto field = [&q](const char* name) {
        const int i = q.fieldIndex(QLatin1String(name));
        // The column is looked up by name on each call, so a column the table lacks gives an empty
        // string.
        return i < 0 ? QString() : q.value(i).toString();
    };
    d.present = true;
    d.name = field("Name");
    d.firstName = field("Vorname");
    d.street = field("Strasse");
    d.zip = field("PLZ");
    d.city = field("Ort");
    d.country = field("Land");
    d.phone = field("Telefon");
    d.email = field("EMail");
    d.customerNumber = field("Update");
    d.kennel = field("Zwinger");
    d.fax = field("Telefax");
    return d;
}

} // namespace qv
