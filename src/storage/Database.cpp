/*
 * Opens, prepares and closes the SQLite register file behind the tables, and creates, reads back
 * and changes their tables and indexes. open inspects the file before writing anything, registers
 * the German collation and sets the journal settings. It then either prepares the register (state
 * table, check after an unclean end, rebuild for a new collation version, the "open" mark) or,
 * when read-only or companion, only checks the collation version. Failures become EngineError
 * through raise and engineCodeFor; nested begin/commit/rollback map onto savepoints counted in
 * m_txDepth. Table layouts and the presence of qv_protection are cached and dropped on each schema
 * change, and acquire and release count the shared and exclusive users of each table.
 */
#include "Database.h"

#include "Catalogue.h"
#include "Collation.h"
#include "IndexRebuild.h"
#include "RegisterCheck.h"
#include "SqlValue.h"
#include "StorageError.h"
#include "Table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

namespace qv {

namespace {

// Writes the declared column type used by CREATE TABLE and ALTER TABLE; parseColumnType reads
// these declarations back, so the two must stay matched. Every text column gets COLLATE GERMAN, so
// its comparisons and indexes use the collation registered in open. Example: a String field of
// size 30 becomes "VARCHAR(30) COLLATE GERMAN".
QString columnType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::String:
        return QStringLiteral("VARCHAR(%1) COLLATE GERMAN").arg(f.size);
    case FieldType::Memo:
        return f.size > 0 ? QStringLiteral("MEMO TEXT(%1) COLLATE GERMAN").arg(f.size)
                          : QStringLiteral("MEMO TEXT COLLATE GERMAN");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Short:
        return QStringLiteral("SMALLINT");
    case FieldType::AutoInc:
        // This makes the column the rowid itself, which is why createTable and addIndex build no
        // separate key index for a single auto-increment key.
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Date:
        return QStringLiteral("DATE TEXT");
    case FieldType::DateTime:
        return QStringLiteral("DATETIME TEXT");
    case FieldType::Time:
        return QStringLiteral("TIME TEXT");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN INTEGER");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY INTEGER");
    case FieldType::Float:
        return QStringLiteral("FLOAT");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    }
    // Reached only when f.type holds a value that is none of the enumerators.
    return QStringLiteral("BLOB");
}

// Reads a declared column type back into a field type and size.
void parseColumnType(const QString& declared, bool autoinc, FieldDef& f) {
    // The first parenthesised number is taken as the size: "VARCHAR(30) COLLATE GERMAN" gives 30,
    // and a declaration without one gives 0.
    static const QRegularExpression sized(QStringLiteral("\\((\\d+)"));
    const QString t = declared.toUpper();
    auto m = sized.match(t);
    int size = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR"))) {
        f.type = FieldType::String;
        f.size = size;
    } else if (t.startsWith(QLatin1String("MEMO"))) {
        f.type = FieldType::Memo;
        f.size = size;
    } else if (t.startsWith(QLatin1String("DATETIME")) || t.startsWith(QLatin1String("TIMESTAMP"))) {
        // DATETIME and TIMESTAMP are tested before DATE and TIME because "DATETIME" also starts
        // with "DATE" and "TIMESTAMP" with "TIME".
        f.type = FieldType::DateTime;
    } else if (t.startsWith(QLatin1String("DATE"))) {
        f.type = FieldType::Date;
    } else if (t.startsWith(QLatin1String("TIME"))) {
        f.type = FieldType::Time;
    } else if (t.startsWith(QLatin1String("BOOL"))) {
        // "BOOLEAN INTEGER" and "CURRENCY INTEGER" are caught by their first word here, before the
        // INT test below could take them as Integer.
        f.type = FieldType::Boolean;
    } else if (t.startsWith(QLatin1String("CURRENCY")) || t.startsWith(QLatin1String("MONEY"))) {
        f.type = FieldType::Currency;
    } else if (t.startsWith(QLatin1String("SMALLINT"))) {
        f.type = FieldType::Short;
    } else if (t.startsWith(QLatin1String("INT"))) {
        // autoinc is true only for a primary-key column of a table whose CREATE statement contains
        // AUTOINCREMENT.
        f.type = autoinc ? FieldType::AutoInc : FieldType::Integer;
    } else if (t.startsWith(QLatin1String("FLOAT")) || t.startsWith(QLatin1String("REAL")) ||
               t.startsWith(QLatin1String("DOUBLE"))) {
        f.type = FieldType::Float;
    } else if (t.contains(QLatin1String("TEXT"))) {
        f.type = FieldType::Memo;
    } else {
        // Everything else, an empty declaration included, reads back as Blob.
        f.type = FieldType::Blob;
    }
}

// Prepares one statement when it is constructed and finalizes it when it is destroyed, so a
// statement never outlives its scope. A failed prepare leaves the handle null and shows only in
// rc().
class Stmt {
public:
    Stmt(sqlite3* db, const QString& sql) : m_db(db) {
        QByteArray u = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, u.constData(), u.size(), &m_st, nullptr);
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    int rc() const { return m_rc; }
    sqlite3_stmt* get() const { return m_st; }
    void bind(int i, const QString& s) {
        QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed as
        // soon as bind returns.
        sqlite3_bind_text(m_st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
    // True only while a row is available: both the end of the rows and any error give false.
    // Callers that must tell these apart call sqlite3_step on get() themselves, as setStateValue
    // does.
    bool step() { return sqlite3_step(m_st) == SQLITE_ROW; }
    QString text(int c) const {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        // A SQL NULL gives a null QString. The length comes from sqlite3_column_bytes, so the text
        // is not cut at an embedded zero byte.
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_st, c)) : QString();
    }
    int integer(int c) const { return sqlite3_column_int(m_st, c); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    int m_rc;
};

// The stored hash is the hex SHA-256 of the salt followed by the UTF-8 password. setMasterPassword
// writes it, and acquire recomputes it with the stored salt and compares.
QByteArray passwordHash(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace

// The exact constraint kinds are matched on the extended code first; every other code falls back
// to its primary part in the low byte. Example: SQLITE_CONSTRAINT_NOTNULL gives RequiredField,
// while another constraint kind falls through to primary SQLITE_CONSTRAINT and gives KeyViolation.
int engineCodeFor(int code, const QString& message) {
    const int primary = code & 0xFF;
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return EngineCode::KeyViolation;
    case SQLITE_CONSTRAINT_NOTNULL:
        return EngineCode::RequiredField;
    default:
        break;
    }
    switch (primary) {
    case SQLITE_CORRUPT:
        // Corruption counts as index damage when the extended code says so or the message mentions
        // an index, so the caller can offer a rebuild instead of refusing the file.
        return (code == SQLITE_CORRUPT_INDEX || message.contains(QLatin1String("index"), Qt::CaseInsensitive))
                   ? EngineCode::IndexDamaged
                   : EngineCode::FileCorrupt;
    case SQLITE_NOTADB:
        return EngineCode::FileCorrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return EngineCode::TableBusy;
    case SQLITE_READONLY:
        return EngineCode::ReadOnly;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // A full disk, an I/O error and a file that cannot be opened are all reported as DiskFull.
        return EngineCode::DiskFull;
    case SQLITE_CONSTRAINT:
        return EngineCode::KeyViolation;
    case SQLITE_ERROR:
        // A plain SQLITE_ERROR is told apart only by the engine's English message text.
        if (message.contains(QLatin1String("no such table"))) return EngineCode::TableNotFound;
        if (message.contains(QLatin1String("no such index"))) return EngineCode::IndexNotFound;
        // A collation missing from the connection makes the indexes that use it unusable, so it is
        // reported as index damage.
        if (message.contains(QLatin1String("no such collation"))) return EngineCode::IndexDamaged;
        return EngineCode::SqlError;
    default:
        return EngineCode::General;
    }
}

Database::Database() = default;

// Closing here rolls back any open transaction and removes the "open" mark, as close does.
Database::~Database() {
    close();
}

QString Database::filePathFor(const QString& dataDir) {
    return QDir(dataDir).filePath(QLatin1String(FileName));
}

QString Database::filePath() const {
    return filePathFor(m_dataDir);
}

// Delegates to inspect; the table counts only when the status is ready.
bool Database::dataFolderHasTable(const QString& dataDir, const QString& table) {
    return inspect(dataDir, table).isReady();
}

RegisterStatus Database::inspect(const QString& dataDir, const QString& table, int busyTimeoutMs) {
    return registerfile::inspect(filePathFor(dataDir), table, busyTimeoutMs);
}

void Database::open(const QString& dataDir, bool create, OpenMode mode) {
    // Closing first lets the same object be reopened on another folder; any transaction still open
    // on the previous file is rolled back.
    close();
    const QString file = filePathFor(dataDir);
    // Nothing is written to a file before it is known to be a register: a foreign, cut-off or empty
    // file stays exactly as it was.
    RegisterStatus status = registerfile::inspect(file, {}, BusyTimeoutMs);
    // With no file yet, a register is created only when create is set and the mode is ReadWrite;
    // otherwise the missing file is refused with the status.
    const bool fresh = status.kind == RegisterStatus::Kind::Missing;
    if (fresh && (!create || mode != OpenMode::ReadWrite)) throw RegisterError(status);
    if (!fresh && !status.isReady()) throw RegisterError(status);
    // A file that inspect reports as read-only is opened read-only even when ReadWrite was asked
    // for.
    m_readOnly = mode == OpenMode::ReadOnly || status.readOnly;
    if (fresh) QDir().mkpath(dataDir);

    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    if (m_readOnly) {
        // The URI form is needed to pass mode=ro and, below, immutable=1.
        QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro"));
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        rc = sqlite3_open_v2(url.toEncoded().constData(), &db, flags, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if ((rc & 0xFF) == SQLITE_CANTOPEN) {
            // The folder cannot take the journal's index file either: read the file as it is.
            sqlite3_close(db);
            db = nullptr;
            // immutable=1 reads the file without locks or journal files, so changes made by
            // another writer while it is open are not seen.
            url.setQuery(QStringLiteral("mode=ro&immutable=1"));
            rc = sqlite3_open_v2(url.toEncoded().constData(), &db, flags, nullptr);
        }
    } else {
        // Without SQLITE_OPEN_CREATE, an existing file that vanished after inspect gives an error
        // instead of a new empty file.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (fresh ? SQLITE_OPEN_CREATE : 0);
        rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
    }
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("open failed");
        sqlite3_close(db);
        throw EngineError(engineCodeFor(rc, msg), QStringLiteral("Datenbank %1: %2").arg(file, msg), rc, msg);
    }
    m_db = db;
    m_dataDir = dataDir;
    // Extended result codes let engineCodeFor tell the constraint kinds and index corruption
    // apart.
    sqlite3_extended_result_codes(m_db, 1);
    // A lock held by another connection is waited on for up to BusyTimeoutMs before the call
    // reports busy.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // Registered before any statement runs, since text columns and their indexes use GERMAN;
    // without it those statements fail with "no such collation".
    registerGermanCollation(m_db);
    try {
        if (!m_readOnly) {
            // Skipped when read-only, because changing the journal mode writes to the file.
            exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        // A negative cache size counts in KiB, so this asks for about 32 MB.
        exec(QStringLiteral("PRAGMA cache_size=-32000"));
        exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
        // Read-only and companion connections write no state: they neither mark the register open
        // nor rebuild indexes, and only refuse indexes built in another collation version.
        if (!m_readOnly && mode != OpenMode::Companion)
            prepareRegister(fresh);
        else
            checkCollationReadOnly();
    } catch (...) {
        // On any failure the connection is closed and the fields are reset, so the object is left
        // closed before the error is passed on.
        sqlite3_close(m_db);
        m_db = nullptr;
        m_dataDir.clear();
        m_readOnly = false;
        throw;
    }
}

// Gives a null QString when the database is not open, when qv_state is missing (a register opened
// read-only before it was ever prepared) or when the key is absent.
QString Database::stateValue(const QString& key) const {
    if (!m_db || !tableExists(QLatin1String(registerfile::StateTable))) return {};
    Stmt st(m_db, QStringLiteral("SELECT value FROM qv_state WHERE key=?1"));
    st.bind(1, key);
    return st.step() ? st.text(0) : QString();
}

void Database::setStateValue(const QString& key, const QString& value) {
    // A null value deletes the key, while an empty but non-null value is stored;
    // DataFolder::create clears "unfinished" by passing QString().
    Stmt st(m_db, value.isNull()
                      ? QStringLiteral("DELETE FROM qv_state WHERE key=?1")
                      : QStringLiteral("INSERT OR REPLACE INTO qv_state (key, value) VALUES (?1, ?2)"));
    st.bind(1, key);
    if (!value.isNull()) st.bind(2, value);
    const int rc = sqlite3_step(st.get());
    // raise reads the connection's own latest error message and extended code for the text.
    if (rc != SQLITE_DONE) raise(rc, QStringLiteral("qv_state"));
}

// Runs in two transactions: the first makes sure qv_state exists, so the second can read and write
// the state. application_id is stamped only on a new file.
void Database::prepareRegister(bool fresh) {
    begin();
    try {
        if (fresh) exec(QStringLiteral("PRAGMA application_id=%1").arg(registerfile::ApplicationId));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS qv_state (key TEXT PRIMARY KEY, value TEXT)"));
        commit();
    } catch (...) {
        rollback();
        throw;
    }
    // A program that did not close the register (killed, crashed, power lost) may have left it
    // damaged; the quick check reads every page once, so it runs only then.
    m_uncleanStart = stateValue(QStringLiteral("open")) == QLatin1String("1");
    if (m_uncleanStart) quickCheck();
    // Indexes over text are in the order of the German collation that built them: after a change of
    // that order they are rebuilt before anything reads them, or searches would miss records.
    const QString version = QString::number(CollationVersion);
    // A new file has no text indexes yet, so it only records the version. Example: stored "1" with
    // CollationVersion 2 runs REINDEX GERMAN in the same transaction that stores "2", so a failed
    // rebuild keeps "1" and is retried at the next open.
    const bool rebuild = !fresh && stateValue(QStringLiteral("collation")) != version;
    begin();
    try {
        if (rebuild) exec(QStringLiteral("REINDEX GERMAN"));
        setStateValue(QStringLiteral("collation"), version);
        // close removes this mark only when m_markedOpen is set, so only the connection that set
        // it clears it.
        setStateValue(QStringLiteral("open"), QStringLiteral("1"));
        commit();
    } catch (...) {
        rollback();
        throw;
    }
    m_markedOpen = true;
}

// An empty stored version (never recorded) is accepted. A read-only connection cannot rebuild, so
// a different version is refused as index damage.
void Database::checkCollationReadOnly() {
    const QString stored = stateValue(QStringLiteral("collation"));
    if (!stored.isEmpty() && stored != QString::number(CollationVersion))
        throw EngineError(EngineCode::IndexDamaged,
                          QStringLiteral("Die Indizes von %1 wurden mit einer anderen Sortierung angelegt; "
                                         "die Tierdatenbank muss einmal mit Schreibrecht geöffnet werden.")
                              .arg(filePath()));
}

void Database::quickCheck() {
    QStringList problems;
    {
        // Lists at most 20 problems, or a single "ok" row when there are none.
        Stmt st(m_db, QStringLiteral("PRAGMA quick_check(20)"));
        while (st.step())
            problems << st.text(0);
    }
    if (problems == QStringList{QStringLiteral("ok")}) return;
    // Find the tables concerned: each is refused when it is opened, with an index error when only its
    // indexes are damaged (the error dialog offers the rebuild) and a file error otherwise.
    for (const QString& table : tableNames()) {
        QStringList found;
        try {
            // An error thrown by the check of a table counts as one more problem of that table.
            found = integrityProblems(*this, table);
        } catch (const EngineError& e) {
            found << e.message();
        }
        if (found.isEmpty()) continue;
        bool rowsReadable = true;
        {
            // NOT INDEXED reads the rows without any index: if the scan reaches the end, the rows
            // are readable and only the indexes are damaged.
            Stmt scan(m_db, QStringLiteral("SELECT * FROM %1 NOT INDEXED").arg(quoted(table)));
            int rc = scan.rc();
            if (rc == SQLITE_OK)
                while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
                }
            rowsReadable = rc == SQLITE_OK || rc == SQLITE_DONE;
        }
        const int code = rowsReadable ? EngineCode::IndexDamaged : EngineCode::FileCorrupt;
        const int native = rowsReadable ? SQLITE_CORRUPT_INDEX : SQLITE_CORRUPT;
        const QString fileName = catalogue::find(table) ? catalogue::find(table)->fileName : table;
        QVector<EngineErrorEntry> entries;
        // At most the first four problems of each table are kept for the error.
        for (const QString& p : found.mid(0, 4))
            entries.push_back({code, code / 256, native, QStringLiteral("%1: %2").arg(fileName, p), p});
        m_damage.insert(table, entries);
    }
    // When damage was traced to tables, the open succeeds and each damaged table is refused later
    // by raiseIfDamaged. Only damage that no table accounts for stops the open, as a file error.
    if (!m_damage.isEmpty()) return;
    QVector<EngineErrorEntry> entries;
    for (const QString& p : problems.mid(0, 4))
        entries.push_back({EngineCode::FileCorrupt, EngineCode::FileCorrupt / 256, SQLITE_CORRUPT,
                           QStringLiteral("%1: %2").arg(filePath(), p), p});
    throw EngineError(entries);
}

void Database::raiseIfDamaged(const QString& table) const {
    // Throws the entries stored by quickCheck for this table; tables without entries pass.
    auto it = m_damage.constFind(canonicalTableName(table));
    if (it != m_damage.constEnd()) throw EngineError(*it);
}

void Database::clearDamage(const QString& table) {
    // Once the last entry is removed, close clears the "open" mark again, so the next start skips
    // the check.
    m_damage.remove(canonicalTableName(table));
}

void Database::close() {
    // The caches are dropped even when nothing is open.
    m_layouts.clear();
    m_protectionKnown = false;
    if (!m_db) return;
    // Work not yet committed is lost here; the error of the ROLLBACK is ignored.
    if (m_txDepth > 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_txDepth = 0;
    if (m_markedOpen && m_damage.isEmpty()) {
        // A clean end: the next start need not check the file. While damage is known, every start
        // checks again, so that it is reported until it is repaired.
        releaseStatements();
        // Removing the mark and the passive checkpoint run only after a clean session, and the
        // errors of both are ignored.
        sqlite3_exec(m_db, "DELETE FROM qv_state WHERE key='open'", nullptr, nullptr, nullptr);
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    m_markedOpen = false;
    m_uncleanStart = false;
    m_readOnly = false;
    m_damage.clear();
    // sqlite3_close_v2 does not fail while statements are still unfinalized; it defers the close
    // until they are.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_use.clear();
}

// The extended code is kept only when its primary part matches rc; otherwise the connection's last
// error belongs to another call and rc is used itself. Example: rc SQLITE_BUSY with a left-over
// extended SQLITE_CONSTRAINT_UNIQUE gives TableBusy, not KeyViolation.
void Database::raise(int rc, const QString& context) const {
    QString native = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    if ((ext & 0xFF) != (rc & 0xFF)) ext = rc;
    int code = engineCodeFor(ext, native);
    QString msg = context.isEmpty() ? native : context + QStringLiteral(": ") + native;
    throw EngineError(code, msg, ext, native);
}

void Database::exec(const QString& sql) {
    if (!m_db) throw EngineError(EngineCode::General, QStringLiteral("Datenbank ist nicht geöffnet"));
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    // A statement that starts with CREATE, DROP or ALTER may change a table layout or create
    // qv_protection, so both caches are dropped before it runs.
    if (ddl.match(sql).hasMatch()) {
        m_layouts.clear();
        m_protectionKnown = false;
    }
    char* err = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The text returned by sqlite3_exec is freed unread; raise takes the message from the
    // connection instead.
    sqlite3_free(err);
    if (rc != SQLITE_OK) raise(rc);
}

// Nested transactions are savepoints: a failed inner step (a post inside a larger change) undoes only
// itself, and the outer transaction goes on with everything it did before.
void Database::begin() {
    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer is met here (after the
    // busy timeout) and not at the first write. Savepoints are named by depth: begin at depth 1
    // opens qv_1, and commit at depth 2 releases it.
    if (m_txDepth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT qv_%1").arg(m_txDepth));
    ++m_txDepth;
}

void Database::commit() {
    // Committing with no transaction open does nothing. When COMMIT or RELEASE throws, the depth
    // stays as it was, so the caller's rollback undoes the same level.
    if (m_txDepth <= 0) return;
    if (m_txDepth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE qv_%1").arg(m_txDepth - 1));
    --m_txDepth;
}

void Database::rollback() {
    if (m_txDepth <= 0) return;
    if (sqlite3_get_autocommit(m_db)) {
        // SQLite ended the transaction itself (a full disk, a lost lock): nothing is left to undo.
        m_txDepth = 0;
        return;
    }
    // The errors of ROLLBACK are ignored because rollback runs in catch handlers that pass on the
    // first error.
    if (m_txDepth == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = "qv_" + QByteArray::number(m_txDepth - 1);
        // ROLLBACK TO undoes the savepoint's work but leaves it open, so RELEASE then removes it.
        // Example: at depth 3 this undoes and removes qv_2, leaving depth 2.
        sqlite3_exec(m_db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    }
    --m_txDepth;
}

void Database::checkpoint() {
    // A checkpoint is skipped inside a transaction; PASSIVE copies only what it can without
    // waiting for readers.
    if (m_db && m_txDepth == 0)
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool Database::tableExists(const QString& table) const {
    if (!m_db) return false;
    // Matched against lower(name), so a table stored as "Tiere" is found for "tiere".
    Stmt st(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=?1"));
    st.bind(1, canonicalTableName(table));
    return st.step();
}

QStringList Database::tableNames() const {
    QStringList out;
    if (!m_db) return out;
    // The engine's own tables and the program's qv_ tables (state, protection) are left out of the
    // list.
    Stmt st(m_db,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                           "AND name NOT LIKE 'qv\\_%' ESCAPE '\\' ORDER BY name"));
    while (st.step())
        out << st.text(0);
    return out;
}

// Example: table "tiere" with index "name" gives "tiere__name", and the primary index gives
// "tiere__pk"; physicalLayout strips the prefix again.
QString Database::physicalIndexName(const QString& table, const QString& indexName) {
    return canonicalTableName(table) + QStringLiteral("__") +
           (indexName.isEmpty() ? QStringLiteral("pk") : indexName);
}

// Reads the table back from the file itself, not from the catalogue, and caches the result by
// canonical name until a schema change or close.
TableDef Database::physicalLayout(const QString& table) const {
    const QString name = canonicalTableName(table);
    auto cached = m_layouts.constFind(name);
    if (cached != m_layouts.constEnd()) return *cached;
    TableDef def;
    def.name = name;
    if (const TableDef* cat = catalogue::find(name))
        def.fileName = cat->fileName;
    else
        def.fileName = name + QStringLiteral(".db");
    if (!tableExists(name))
        throw EngineError(EngineCode::TableNotFound,
                          QStringLiteral("Tabelle %1 existiert nicht").arg(def.fileName));
    QString createSql;
    {
        Stmt st(m_db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND lower(name)=?1"));
        st.bind(1, name);
        if (st.step()) createSql = st.text(0);
    }
    const bool autoinc = createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    {
        Stmt st(m_db, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"));
        st.bind(1, name);
        while (st.step()) {
            FieldDef f;
            f.name = st.text(0);
            const bool pk = st.integer(3) > 0;
            parseColumnType(st.text(1), autoinc && pk, f);
            f.required = st.integer(2) != 0 || (pk && f.type == FieldType::AutoInc && false);
            def.fields.push_back(f);
            if (pk) def.primaryKey << f.name;
        }
    }
    // Indexes in the order they were created.
    Stmt st(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND lower(tbl_name)=?1 "
                                 "AND sql IS NOT NULL ORDER BY rowid"));
    st.bind(1, name);
    const QString prefix = name + QStringLiteral("__");
    while (st.step()) {
        const QString physical = st.text(0);
        IndexDef ix;
        ix.name = physical.startsWith(prefix, Qt::CaseInsensitive) ? physical.mid(prefix.size()) : physical;
        Stmt info(m_db, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        info.bind(1, physical);
        while (info.step())
            ix.fields << info.text(0);
        Stmt uq(m_db, QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?1) WHERE name=?2"));
        uq.bind(1, name);
        uq.bind(2, physical);
        ix.unique = uq.step() && uq.integer(0) != 0;
        // The index named "pk" carries the primary key: its fields replace the key taken from the
        // columns, and it is not listed among the indexes.
        if (ix.name == QLatin1String("pk")) {
            def.primaryKey = ix.fields;
            continue;
        }
        def.indexes.push_back(ix);
    }
    m_layouts.insert(name, def);
    return def;
}

bool Database::protectionTableExists() const {
    // Computed once and kept until exec or setMasterPassword resets m_protectionKnown.
    if (!m_protectionKnown) {
        m_hasProtection = tableExists(QStringLiteral("qv_protection"));
        m_protectionKnown = true;
    }
    return m_hasProtection;
}

void Database::createTable(const QString& catalogueName) {
    const TableDef* def = catalogue::find(catalogueName);
    if (!def) throw DatabaseError(QStringLiteral("Tabelle %1 ist nicht bekannt").arg(catalogueName));
    createTable(*def);
}

void Database::createTable(const TableDef& def) {
    // Named after def.name, or after fileName when the definition has no name.
    const QString name = canonicalTableName(def.name.isEmpty() ? def.fileName : def.name);
    if (tableExists(name))
        throw EngineError(EngineCode::General, QStringLiteral("Tabelle %1 existiert bereits").arg(name));
    if (def.fields.isEmpty()) throw DatabaseError(QStringLiteral("Tabelle %1 hat keine Felder").arg(name));
    QStringList cols;
    for (const FieldDef& f : def.fields) {
        QString c = quoted(f.name) + u' ' + columnType(f);
        // The auto-increment key gets no NOT NULL because SQLite fills it itself.
        if (f.required && f.type != FieldType::AutoInc) c += QStringLiteral(" NOT NULL");
        cols << c;
    }
    // The table and all its indexes are created in one transaction, or in a savepoint when the
    // caller already has one open, so a failed index leaves no half-made table.
    begin();
    try {
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), cols.join(QStringLiteral(", "))));
        // Only a key made of a single auto-increment field is the rowid; any other key becomes the
        // unique index "pk".
        const bool pkIsRowid = def.primaryKey.size() == 1 && def.field(def.primaryKey.first()) &&
                               def.field(def.primaryKey.first())->type == FieldType::AutoInc;
        if (!def.primaryKey.isEmpty() && !pkIsRowid)
            addIndex(name, IndexDef{QString(), def.primaryKey, true, true});
        for (const IndexDef& ix : def.indexes)
            addIndex(name, ix);
        commit();
    } catch (...) {
        rollback();
        throw;
    }
    noteSchemaChange();
}

void Database::dropTable(const QString& table) {
    releaseStatements();
    const QString name = canonicalTableName(table);
    // Refused while any Table has it open; the table's protection entry is removed with it.
    if (openCount(name) > 0)
        throw EngineError(EngineCode::TableBusy, QStringLiteral("Tabelle %1 ist geöffnet").arg(name));
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(name)));
    if (tableExists(QStringLiteral("qv_protection"))) {
        Stmt st(m_db, QStringLiteral("DELETE FROM qv_protection WHERE name=?1"));
        st.bind(1, name);
        st.step();
    }
    noteSchemaChange();
}

void Database::addIndex(const QString& table, const IndexDef& index) {
    releaseStatements();
    const QString name = canonicalTableName(table);
    if (index.fields.isEmpty()) throw DatabaseError(QStringLiteral("Index ohne Felder für %1").arg(name));
    // Field names are matched against the physical layout and written in the spelling stored in
    // the file.
    const TableDef layout = physicalLayout(name);
    QStringList cols;
    for (const QString& f : index.fields) {
        int i = layout.fieldIndex(f);
        if (i < 0)
            throw DatabaseError(QStringLiteral("Feld '%1' nicht gefunden in %2").arg(f, layout.fileName));
        cols << quoted(layout.fields[i].name);
    }
    // An index without a name is taken as the primary index and is made unique under the name
    // "pk".
    const bool primary = index.primary || index.name.isEmpty();
    if (primary && layout.fields[layout.fieldIndex(index.fields.first())].type == FieldType::AutoInc &&
        index.fields.size() == 1)
        return; // the auto-increment key is the row identity itself
    exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
             .arg(primary || index.unique ? QStringLiteral("UNIQUE ") : QString(),
                  quoted(physicalIndexName(name, primary ? QString() : index.name)), quoted(name),
                  cols.join(QStringLiteral(", "))));
    noteSchemaChange();
}

void Database::deleteIndex(const QString& table, const QString& indexName) {
    releaseStatements();
    const QString name = canonicalTableName(table);
    // An empty indexName addresses the primary index "pk"; the name is looked up without regard to
    // case.
    const QString physical = physicalIndexName(name, indexName);
    bool found = false;
    {
        Stmt st(m_db,
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND lower(name)=lower(?1)"));
        st.bind(1, physical);
        found = st.step();
    }
    if (!found)
        throw EngineError(EngineCode::IndexNotFound,
                          QStringLiteral("Index %1 nicht gefunden in %2").arg(indexName, name));
    exec(QStringLiteral("DROP INDEX %1").arg(quoted(physical)));
    noteSchemaChange();
}

void Database::deletePrimaryIndex(const QString& table) {
    releaseStatements();
    const QString name = canonicalTableName(table);
    QStringList names;
    {
        Stmt st(m_db,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND lower(tbl_name)=?1 "
                               "AND sql IS NOT NULL"));
        st.bind(1, name);
        while (st.step())
            names << st.text(0);
    }
    for (const QString& n : names)
        exec(QStringLiteral("DROP INDEX %1").arg(quoted(n)));
    noteSchemaChange();
}

void Database::addColumn(const QString& table, const FieldDef& field) {
    releaseStatements();
    const QString name = canonicalTableName(table);
    FieldDef f = field;
    // Existing rows get no value in the new column, so it is added as optional, and an
    // auto-increment field becomes a plain integer since columnType would write PRIMARY KEY
    // AUTOINCREMENT for it.
    f.required = false;
    if (f.type == FieldType::AutoInc) f.type = FieldType::Integer;
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(name), quoted(f.name), columnType(f)));
    noteSchemaChange();
}

void Database::setMasterPassword(Table& table, const QString& password) {
    const QString name = canonicalTableName(table.tableName());
    // Only the Table that holds the table exclusively may set its password.
    if (!table.isOpen() || !table.isExclusive())
        throw EngineError(EngineCode::ExclusiveNeeded,
                          QStringLiteral("Table must be opened in exclusive mode"));
    exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS qv_protection (name TEXT PRIMARY KEY, salt TEXT, hash TEXT)"));
    m_protectionKnown = false;
    // A random 64-bit number written in hex serves as the salt; INSERT OR REPLACE swaps out any
    // earlier password of the table.
    QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    Stmt st(m_db,
            QStringLiteral("INSERT OR REPLACE INTO qv_protection (name, salt, hash) VALUES (?1, ?2, ?3)"));
    st.bind(1, name);
    st.bind(2, QString::fromLatin1(salt));
    st.bind(3, QString::fromLatin1(passwordHash(salt, password)));
    if (sqlite3_step(st.get()) != SQLITE_DONE) raise(sqlite3_errcode(m_db));
}

bool Database::tableHasPassword(const QString& table) const {
    // True when the table has an entry in qv_protection, whatever the password is.
    if (!m_db || !protectionTableExists()) return false;
    Stmt st(m_db, QStringLiteral("SELECT salt, hash FROM qv_protection WHERE name=?1"));
    st.bind(1, canonicalTableName(table));
    return st.step();
}

void Database::acquire(const QString& table, bool exclusive, Table* who) {
    const QString name = canonicalTableName(table);
    Use& u = m_use[name];
    // A table held exclusively opens only for the same Table that holds it, and an exclusive open
    // is refused while there are shared users.
    if (u.exclusive && u.exclusive != who)
        throw EngineError(
            EngineCode::TableBusy,
            QStringLiteral("Tabelle %1 ist von einem anderen Benutzer exklusiv geöffnet").arg(name));
    if (exclusive && u.shared > 0)
        throw EngineError(EngineCode::TableBusy, QStringLiteral("Tabelle %1 ist in Benutzung").arg(name));
    // A protected table opens only with the registered password.
    if (protectionTableExists()) {
        Stmt st(m_db, QStringLiteral("SELECT salt, hash FROM qv_protection WHERE name=?1"));
        st.bind(1, name);
        // A table without an entry opens freely; one with an entry opens only when the hash of
        // m_password with the stored salt matches the stored hash.
        if (st.step() && passwordHash(st.text(0).toLatin1(), m_password) != st.text(1).toLatin1())
            throw EngineError(EngineCode::PasswordNeeded, QStringLiteral("Kennwort für %1 fehlt").arg(name));
    }
    // The counts change only after every check has passed, so a refused open adds no user.
    if (exclusive)
        u.exclusive = who;
    else
        ++u.shared;
    // Each acquiring Table is recorded so that releaseStatements can reach it before schema
    // changes and close.
    m_tables.append(who);
}

void Database::releaseStatements() {
    for (Table* t : m_tables)
        t->releaseStatements();
}

void Database::release(const QString& table, Table* who) {
    m_tables.removeOne(who);
    const QString name = canonicalTableName(table);
    auto it = m_use.find(name);
    // A table with no recorded use is ignored. The entry is erased once it has neither an
    // exclusive holder nor shared users.
    if (it == m_use.end()) return;
    if (it->exclusive == who)
        it->exclusive = nullptr;
    else if (it->shared > 0)
        --it->shared;
    if (!it->exclusive && it->shared == 0) m_use.erase(it);
}

bool Database::isOpenExclusively(const QString& table) const {
    auto it = m_use.constFind(canonicalTableName(table));
    return it != m_use.constEnd() && it->exclusive;
}

int Database::openCount(const QString& table) const {
    auto it = m_use.constFind(canonicalTableName(table));
    // The exclusive holder counts as one user besides the shared ones.
    return it == m_use.constEnd() ? 0 : it->shared + (it->exclusive ? 1 : 0);
}

} // namespace qv
