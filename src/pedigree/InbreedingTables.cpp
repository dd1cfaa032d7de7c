#include "InbreedingTables.h"

#include "storage/Catalogue.h"
#include "storage/Database.h"

namespace qv::inbreeding {

namespace {

// The layouts are declared in the program's table catalogue.
TableDef ausKatalog(const char* name) {
    return *catalogue::find(QLatin1String(name));
}

} // namespace

TableDef inzuchtgrad() {
    return ausKatalog("inzuchtgrad");
}
TableDef inzuchtgradVorf() {
    return ausKatalog("inzuchtgradvorf");
}
TableDef inzuchtSpeicherClone() {
    return ausKatalog("inzuchtspeicherclone");
}
TableDef inzuchtgradSpeicherungTopKatzen() {
    return ausKatalog("inzuchtgradspeicherungtopkatzen");
}

const QVector<TableDef>& ergebnisTabellen() {
    static const QVector<TableDef> alle{inzuchtgrad(), inzuchtgradVorf(), inzuchtSpeicherClone(),
                                        inzuchtgradSpeicherungTopKatzen()};
    return alle;
}

int tabellenAnlegen(Database& db) {
    int angelegt = 0;
    for (const TableDef& t : ergebnisTabellen()) {
        if (db.tableExists(t.name)) continue;
        db.createTable(t);
        ++angelegt;
    }
    return angelegt;
}

} // namespace qv::inbreeding
