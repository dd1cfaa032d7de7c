/*
 * Supplies the table layouts for stored inbreeding results by looking each one up by name in the
 * program's table catalogue, and creates whichever of them a database lacks. resultTables builds
 * the four layouts once, on its first call, and createTables walks them in that order.
 */
#include "InbreedingTables.h"

#include "storage/Catalogue.h"
#include "storage/Database.h"

namespace qv::inbreeding {

namespace {

// The layouts are declared in the program's table catalogue.
TableDef fromCatalogue(const char* name) {
    // The lookup result is dereferenced without a check, so every name passed here must exist in
    // the catalogue.
    return *catalogue::find(QLatin1String(name));
}

} // namespace

TableDef inzuchtgrad() {
    return fromCatalogue("inzuchtgrad");
}
TableDef inbreedingAncestors() {
    return fromCatalogue("inzuchtgradvorf");
}
TableDef inbreedingStoreClone() {
    return fromCatalogue("inzuchtspeicherclone");
}
TableDef inbreedingStoreTopAnimals() {
    return fromCatalogue("inzuchtgradspeicherungtopkatzen");
}

const QVector<TableDef>& resultTables() {
    static const QVector<TableDef> all{inzuchtgrad(), inbreedingAncestors(), inbreedingStoreClone(),
                                       inbreedingStoreTopAnimals()};
    return all;
}

int createTables(Database& db) {
    int created = 0;
    for (const TableDef& t : resultTables()) {
        if (db.tableExists(t.name)) continue;
        db.createTable(t);
        ++created;
    }
    return created;
}

} // namespace qv::inbreeding
