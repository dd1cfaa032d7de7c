/*
 * Builds the same four result-table layouts in code, field by field, rather than taking them from
 * a catalogue. Each table starts with a required auto-increment LaufendeNummer as its primary key,
 * then its own fields and one index. ergebnisTabellen builds the four once and keeps them, and
 * tabellenAnlegen creates those a database lacks, in the order result, ancestors, clones, top
 * animals.
 */
#include "InzuchtTabellen.h"

#include "storage/Database.h"

namespace qv::inzucht {

namespace {

// A size of 0 is left for types that take no length.
FieldDef feld(const char* name, FieldType type, int size = 0, bool required = false) {
    return FieldDef{QLatin1String(name), type, size, required};
}

IndexDef index(const char* name, const char* fields) {
    IndexDef ix;
    ix.name = QLatin1String(name);
    // The field list is written as it appears in the layouts, for example "Name;Generation", and
    // splitFieldList turns it into field names.
    ix.fields = splitFieldList(QLatin1String(fields));
    return ix;
}

TableDef tabelle(const char* name, const char* file) {
    TableDef t;
    t.name = QLatin1String(name);
    t.fileName = QLatin1String(file);
    // Every table is keyed on LaufendeNummer, the first field, which is required.
    t.primaryKey = QStringList{QStringLiteral("LaufendeNummer")};
    t.fields.push_back(feld("LaufendeNummer", FieldType::AutoInc, 0, true));
    return t;
}

} // namespace

TableDef inzuchtgrad() {
    TableDef t = tabelle("inzuchtgrad", "Inzuchtgrad.db");
    t.fields << feld("Art", FieldType::Integer) << feld("Name", FieldType::String, 70)
             << feld("Nummer", FieldType::Integer) << feld("Vater", FieldType::String, 50)
             << feld("VaterNr", FieldType::Integer) << feld("Mutter", FieldType::String, 50)
             << feld("MutterNr", FieldType::Integer) << feld("Generation", FieldType::Integer)
             << feld("Inzucht", FieldType::Memo) << feld("Prozent", FieldType::String, 50)
             << feld("Ahnenverlust", FieldType::Memo) << feld("Stammbaumkomplett", FieldType::String, 50)
             << feld("Info", FieldType::Memo);
    // A stored result can be found by its name together with its generation count.
    t.indexes << index("NameGen", "Name;Generation");
    return t;
}

TableDef inzuchtgradVorf() {
    TableDef t = tabelle("inzuchtgradvorf", "InzuchtgradVorf.db");
    t.fields << feld("Nummer", FieldType::Integer) << feld("Katze", FieldType::Integer)
             << feld("Name", FieldType::String, 50) << feld("Anzahl", FieldType::Integer)
             << feld("Farbe", FieldType::Integer);
    t.indexes << index("Nummer", "Nummer");
    return t;
}

TableDef inzuchtSpeicherClone() {
    TableDef t = tabelle("inzuchtspeicherclone", "InzuchtSpeicherClone.db");
    // The clone table and the top-animal table are both indexed on Katze.
    t.fields << feld("Katze", FieldType::Integer) << feld("Prozent", FieldType::Float)
             << feld("Name", FieldType::String, 50);
    t.indexes << index("Katze", "Katze");
    return t;
}

TableDef inzuchtgradSpeicherungTopKatzen() {
    TableDef t = tabelle("inzuchtgradspeicherungtopkatzen", "InzuchtgradSpeicherungTopKatzen.db");
    t.fields << feld("Katze", FieldType::Integer) << feld("Nummern", FieldType::Integer)
             << feld("Name", FieldType::String, 50) << feld("Anzahl", FieldType::String, 20);
    t.indexes << index("Katze", "Katze");
    return t;
}

const QVector<TableDef>& ergebnisTabellen() {
    // The static list is built once, on the first call.
    static const QVector<TableDef> alle{inzuchtgrad(), inzuchtgradVorf(), inzuchtSpeicherClone(),
                                        inzuchtgradSpeicherungTopKatzen()};
    return alle;
}

// An existing table is skipped whatever its layout. The return value counts only the tables
// created now, so it is 0 when all four exist.
int tabellenAnlegen(Database& db) {
    int angelegt = 0;
    for (const TableDef& t : ergebnisTabellen()) {
        if (db.tableExists(t.name)) continue;
        db.createTable(t);
        ++angelegt;
    }
    return angelegt;
}

} // namespace qv::inzucht
