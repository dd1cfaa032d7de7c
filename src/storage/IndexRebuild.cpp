/*
 * Rebuilds the indexes of the catalogue's tables, group by group. IndexReconstruction::run
 * reconnects the database for each checked group and hands the group to rebuildGroup. rebuildGroup
 * sends each table listed in kRoutines to its member routine, all of which end in routine(), and
 * every other table to reindex. Both paths call deletePrimaryIndex, add the catalogue's indexes
 * back and finish with checkTableIntegrity. routine also probes that the table takes a record, and
 * it turns errors into a false result, lastError and the optional reporter, where reindex throws.
 * The names of failed groups come back in the Result.
 */
#include "IndexRebuild.h"
#include "SqlValue.h"

#include "Catalogue.h"
#include "Database.h"
#include "StorageError.h"

#include <QDate>
#include <algorithm>
#include <sqlite3.h>

namespace qv {

namespace {

QString errorText(const std::exception& e) {
    // Storage errors carry their own message; any other exception falls back to what(), read in
    // the local 8-bit encoding.
    if (auto s = dynamic_cast<const StorageError*>(&e)) return s->message();
    return QString::fromLocal8Bit(e.what());
}

// A value a required field accepts, for the probe record that is rolled back again.
QString probeLiteral(FieldType type) {
    // Text and memo get an empty string, date and date-time get today's date, time gets midnight
    // and blob gets an empty blob; every other type takes 0.
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return QStringLiteral("''");
    case FieldType::Date:
        return u'\'' + QDate::currentDate().toString(Qt::ISODate) + u'\'';
    case FieldType::DateTime:
        return u'\'' + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00'");
    case FieldType::Time:
        return QStringLiteral("'00:00:00'");
    case FieldType::Blob:
        return QStringLiteral("x''");
    default:
        return QStringLiteral("0");
    }
}

// Writes and deletes a record inside a transaction that is rolled back, so that a table that
// cannot be written is found before its indexes are built, and no auto-increment number is used up.
void probe(Database& db, const TableDef& def) {
    QStringList cols, values;
    for (const FieldDef& f : def.fields) {
        // Only required fields are named and the rest take their defaults; auto-increment fields
        // are left for the engine to number.
        if (!f.required || f.type == FieldType::AutoInc) continue;
        cols << quoted(f.name);
        values << probeLiteral(f.type);
    }
    const QString table = quoted(def.name);
    const QString insert =
        cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    // Both the success path and the failure path end in rollback, so the probe leaves neither a
    // record nor a used number behind. A failing insert or delete is rethrown with the engine's
    // reason.
    db.begin();
    try {
        db.exec(insert);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = last_insert_rowid()").arg(table));
    } catch (...) {
        db.rollback();
        throw;
    }
    db.rollback();
}

struct RoutineEntry {
    const char* table;
    bool (TDataModuleIndex::*routine)();
};

// Maps canonical table names to their member routines. hasRoutine, routineTables and runRoutine
// all read this table, so a new routine needs an entry here too.
const RoutineEntry kRoutines[] = {
    {"catstamm", &TDataModuleIndex::CatstammIndex},
    {"bilder", &TDataModuleIndex::BilderIndex},
    {"wurfbuch", &TDataModuleIndex::WurfbuchIndex},
    {"wurmkur", &TDataModuleIndex::WurmkurIndex},
    {"katzemerkmal", &TDataModuleIndex::KatzemerkmalIndex},
    {"impfung", &TDataModuleIndex::ImpfungIndex},
    {"titelhund", &TDataModuleIndex::TitelHundIndex},
    {"zuchtwert", &TDataModuleIndex::ZuchtwertIndex},
    {"adr_dat", &TDataModuleIndex::AdressenIndex},
    {"sprache", &TDataModuleIndex::SpracheIndex},
    {"sprmel", &TDataModuleIndex::MeldungIndex},
    {"merkmale", &TDataModuleIndex::MerkmaleIndex},
};

// Every index of the catalogue's layout, primary key first.
QVector<IndexDef> catalogueIndexes(const TableDef& def) {
    QVector<IndexDef> out;
    // The primary key, when the layout has one, goes first as an unnamed entry, followed by the
    // layout's other indexes in their order.
    if (!def.primaryKey.isEmpty()) out << IndexDef{QString(), def.primaryKey, true, true};
    out += def.indexes;
    return out;
}

} // namespace

QStringList integrityProblems(Database& db, const QString& table) {
    QStringList problems;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql("SELECT * FROM pragma_integrity_check(?1)");
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), sql.size(), &st, nullptr) != SQLITE_OK)
        db.raise(sqlite3_extended_errcode(db.handle()), catalogue::fileNameOf(table));
    const QByteArray name = canonicalTableName(table).toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (line != QLatin1String("ok")) problems << line;
    }
    // The statement is finalized before any raise. A step that ends with anything other than
    // SQLITE_DONE is raised under the table's file name.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) db.raise(rc, catalogue::fileNameOf(table));
    return problems;
}

void checkTableIntegrity(Database& db, const QString& table) {
    const QStringList problems = integrityProblems(db, table);
    if (problems.isEmpty()) return;
    QVector<EngineErrorEntry> entries;
    for (const QString& p : problems) {
        // Only the first four problems become entries; later ones are dropped.
        if (entries.size() == 4) break;
        // A problem counts as an index problem only because the word "index" appears in its text,
        // in any case.
        const bool index = p.contains(QLatin1String("index"), Qt::CaseInsensitive);
        const int code = index ? EngineCode::IndexDamaged : EngineCode::FileCorrupt;
        const int native = index ? SQLITE_CORRUPT_INDEX : SQLITE_CORRUPT;
        entries.push_back(
            {code, code / 256, native, QStringLiteral("%1: %2").arg(catalogue::fileNameOf(table), p), p});
    }
    // An index problem anywhere in the table makes the whole report an index error, so that the
    // error dialog offers the rebuild.
    auto firstIndex = std::find_if(entries.begin(), entries.end(), [](const EngineErrorEntry& e) {
        return e.code == EngineCode::IndexDamaged;
    });
    // rotate moves only the first index entry to the front and keeps the rest in order: [file,
    // file, index, file] becomes [index, file, file, file].
    if (firstIndex != entries.end()) std::rotate(entries.begin(), firstIndex, firstIndex + 1);
    throw EngineError(entries);
}

const QVector<IndexGroup>& indexGroups() {
    // The list is built once, on the first call. Group order is rebuild order, and the tables
    // within a group are rebuilt in the order listed.
    static const QVector<IndexGroup> groups = {
        {QStringLiteral("Katzen"),
         {"catstamm", "arztbes",  "kausstel",    "bilder",      "deckbuch", "jungtier",     "krblatt",
          "schwang",  "wurfbuch", "stammzusatz", "laeufigkeit", "wurmkur",  "katzemerkmal", "impfung",
          "bewert",   "gewicht",  "titelhund",   "zuchtwert",   "verkauft", "dokumente",    "eigeneinfo"}},
        {QStringLiteral("Adressenverwaltung"), {"adr_dat"}},
        {QStringLiteral("Augenfarbe"), {"augen"}},
        {QStringLiteral("Farbe"), {"farbe"}},
        {QStringLiteral("Rasse"), {"rasse"}},
        {QStringLiteral("Apotheke"), {"apotheke"}},
        {QStringLiteral("Katzennamen"), {"katzname"}},
        {QStringLiteral("Ausstellungen"), {"ausstelt"}},
        {QStringLiteral("Vereine"), {"vereine"}},
        {QStringLiteral("Buchführung"), {"buchung", "mehrwert", "kontoart", "konten"}},
        {QStringLiteral("Zwingerregister"), {"zwingreg", "zwinginf", "zwingregprivat", "zwinginfprivat"}},
        {QStringLiteral("Sprache"), {"sprache", "sprmel"}},
        {QStringLiteral("Top Katzen"), {"topkatze"}},
        {QStringLiteral("Merkmale"), {"merkmale"}},
        {QStringLiteral("Farb-/Gencode"), {"farbegen"}},
        {QStringLiteral("Status"), {"status"}},
        {QStringLiteral("Titel"), {"titelbez"}},
    };
    return groups;
}

const IndexGroup* findIndexGroup(const QString& name) {
    for (const IndexGroup& g : indexGroups())
        if (g.name == name) return &g;
    return nullptr;
}

TDataModuleIndex::TDataModuleIndex(Database& db) : m_db(db), m_dataDir(db.dataDir()) {}

void TDataModuleIndex::reconnect() {
    // The directory of the open database is preferred. When the database is closed, for example
    // after a failed reopen, the directory remembered from the last call or from construction is
    // used.
    const QString dir = m_db.isOpen() ? m_db.dataDir() : m_dataDir;
    if (dir.isEmpty()) throw EngineError(EngineCode::General, QStringLiteral("Kein Datenverzeichnis"));
    m_dataDir = dir;
    // Statements are released before closing so that none holds a table across the reopen.
    m_db.releaseStatements();
    m_db.close();
    m_db.open(dir);
}

// Each of these routines delegates to routine with its canonical table name.
bool TDataModuleIndex::CatstammIndex() {
    return routine(QStringLiteral("catstamm"));
}
bool TDataModuleIndex::BilderIndex() {
    return routine(QStringLiteral("bilder"));
}
bool TDataModuleIndex::WurfbuchIndex() {
    return routine(QStringLiteral("wurfbuch"));
}
bool TDataModuleIndex::WurmkurIndex() {
    return routine(QStringLiteral("wurmkur"));
}
bool TDataModuleIndex::KatzemerkmalIndex() {
    return routine(QStringLiteral("katzemerkmal"));
}
bool TDataModuleIndex::ImpfungIndex() {
    return routine(QStringLiteral("impfung"));
}
bool TDataModuleIndex::TitelHundIndex() {
    return routine(QStringLiteral("titelhund"));
}
bool TDataModuleIndex::ZuchtwertIndex() {
    return routine(QStringLiteral("zuchtwert"));
}
bool TDataModuleIndex::AdressenIndex() {
    return routine(QStringLiteral("adr_dat"));
}
bool TDataModuleIndex::SpracheIndex() {
    return routine(QStringLiteral("sprache"));
}
bool TDataModuleIndex::MeldungIndex() {
    return routine(QStringLiteral("sprmel"));
}
bool TDataModuleIndex::MerkmaleIndex() {
    return routine(QStringLiteral("merkmale"));
}

bool TDataModuleIndex::hasRoutine(const QString& table) {
    // Names are canonicalized first, so "Bilder.db" finds the entry "bilder".
    const QString name = canonicalTableName(table);
    for (const RoutineEntry& r : kRoutines)
        if (name == QLatin1String(r.table)) return true;
    return false;
}

QStringList TDataModuleIndex::routineTables() {
    QStringList out;
    for (const RoutineEntry& r : kRoutines)
        out << QLatin1String(r.table);
    return out;
}

bool TDataModuleIndex::runRoutine(const QString& table) {
    const QString name = canonicalTableName(table);
    for (const RoutineEntry& r : kRoutines)
        if (name == QLatin1String(r.table)) return (this->*r.routine)();
    // A table without an entry counts as a failed routine, with its reason in lastError.
    m_lastError = QStringLiteral("Für %1 gibt es keine Indexrekonstruktion").arg(catalogue::fileNameOf(name));
    return false;
}

void TDataModuleIndex::report(const std::exception& e, const QString& table) {
    m_lastError = errorText(e);
    // The reporter is optional; lastError is set either way.
    if (m_reporter) m_reporter(e, catalogue::fileNameOf(table));
}

bool TDataModuleIndex::routine(const QString& table) {
    // Failures in steps 1 and 2 set only lastError and return at once. Failures in step 3 and in
    // the integrity check also pass through report.
    m_lastError.clear();
    const TableDef* def = catalogue::find(table);
    if (!def) {
        m_lastError = QStringLiteral("Tabelle %1 ist nicht bekannt").arg(table);
        return false;
    }
    // 1. Free the table of its indexes. A table still open here cannot give them up.
    try {
        if (m_db.openCount(def->name) > 0)
            throw EngineError(EngineCode::TableBusy,
                              QStringLiteral("Tabelle %1 ist geöffnet").arg(def->fileName));
        if (!m_db.tableExists(def->name))
            throw EngineError(EngineCode::TableNotFound,
                              QStringLiteral("Tabelle %1 existiert nicht").arg(def->fileName));
        m_db.deletePrimaryIndex(def->name);
    } catch (const std::exception& e) {
        m_lastError = errorText(e);
        return false;
    }
    // 2. The table must take a record. The stored layout counts here: an older table may lack
    // fields the catalogue requires.
    try {
        probe(m_db, m_db.physicalLayout(def->name));
    } catch (const std::exception& e) {
        m_lastError = errorText(e);
        return false;
    }
    // 3. Build every index again. An index that cannot be built makes the routine fail (the table
    // would otherwise be left without it while the rebuild reports success); the others are still built.
    bool ok = true;
    for (const IndexDef& ix : catalogueIndexes(*def)) {
        try {
            m_db.addIndex(def->name, ix);
        } catch (const std::exception& e) {
            report(e, def->name);
            ok = false;
        }
    }
    try {
        checkTableIntegrity(m_db, def->name);
        // Damage marks are cleared only when every index was built and the integrity check raised
        // nothing.
        if (ok) m_db.clearDamage(def->name);
    } catch (const std::exception& e) {
        report(e, def->name);
        ok = false;
    }
    return ok;
}

void TDataModuleIndex::reindex(const QString& table) {
    // Runs the same checks and steps as routine, but without the probe, and lets every error
    // escape to the caller; an unknown table is a DatabaseError.
    const TableDef* def = catalogue::find(table);
    if (!def) throw DatabaseError(QStringLiteral("Tabelle %1 ist nicht bekannt").arg(table));
    if (m_db.openCount(def->name) > 0)
        throw EngineError(EngineCode::TableBusy,
                          QStringLiteral("Tabelle %1 ist geöffnet").arg(def->fileName));
    if (!m_db.tableExists(def->name))
        throw EngineError(EngineCode::TableNotFound,
                          QStringLiteral("Tabelle %1 existiert nicht").arg(def->fileName));
    m_db.deletePrimaryIndex(def->name);
    for (const IndexDef& ix : catalogueIndexes(*def))
        m_db.addIndex(def->name, ix);
    checkTableIntegrity(m_db, def->name);
}

bool TDataModuleIndex::rebuildGroup(const IndexGroup& group) {
    // chain tracks the routine tables and others the reindexed ones. In "Katzen", if the catstamm
    // routine fails, the routines of bilder, wurfbuch and the later routine tables are skipped,
    // while arztbes and the other tables without a routine are still reindexed.
    bool chain = true;
    bool others = true;
    for (const QString& table : group.tables) {
        if (hasRoutine(table)) {
            if (chain) chain = runRoutine(table);
            continue;
        }
        try {
            reindex(table);
        } catch (const std::exception& e) {
            report(e, table);
            others = false;
        }
    }
    return chain && others;
}

IndexReconstruction::Result IndexReconstruction::run(const QSet<QString>& checked) {
    Result result;
    // Groups run in indexGroups order, whatever the order of the set, and each starts with a fresh
    // reconnect.
    for (const IndexGroup& group : indexGroups()) {
        if (!checked.contains(group.name)) continue;
        if (onGroup) onGroup(group.name, true);
        bool ok = false;
        try {
            m_module.reconnect();
            ok = m_module.rebuildGroup(group);
        } catch (const std::exception& e) {
            // The database could not be opened again: report it under the group's first table.
            m_module.report(e, group.tables.value(0));
            ok = false;
        } catch (...) {
            ok = false;
        }
        // rebuilt is set for every checked group that was attempted, whether or not it succeeded.
        result.rebuilt = true;
        if (!ok) result.failedGroups << group.name;
        if (onGroup) onGroup(group.name, false);
    }
    return result;
}

QString IndexReconstruction::finalMessage(const Result& result, bool english) {
    // Any failed group produces the not-possible message, which lists the failed groups in rebuild
    // order, joined by commas.
    if (result.ok())
        return english ? QStringLiteral("Index reconstruction finished!")
                       : QStringLiteral("Indexrekonstruktion beendet!");
    const QString groups = result.failedGroups.join(QStringLiteral(", "));
    return english ? QStringLiteral(
                         "Index reconstruction not possible! There are still files open!\nNot rebuilt: %1")
                         .arg(groups)
                   : QStringLiteral("Indexrekonstruktion nicht möglich! Es sind noch Dateien geöffnet!\n"
                                    "Nicht neu aufgebaut: %1")
                         .arg(groups);
}

} // namespace qv
