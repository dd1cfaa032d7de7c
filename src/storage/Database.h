#pragma once
// The program's named database: one SQLite file in the data folder holding every table.

#include "Collation.h"
#include "RegisterCheck.h"
#include "TableLayout.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class Table;

class Database {
public:
    static constexpr const char* FileName = "quenvora.sqlite";
    // How long an open or a statement waits for another program that holds the file locked.
    static constexpr int BusyTimeoutMs = 5000;
    // The version of the German order the text indexes are built in (see Collation.h).
    static constexpr int CollationVersion = GermanCollationVersion;

    // Companion: a second read-write connection beside the program's own (a worker's); the register's
    // open mark and the check at open stay with the program's connection.
    enum class OpenMode { ReadWrite, ReadOnly, Companion };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database of a data folder. With create = false a folder without the database file
    // raises a RegisterError instead of creating one; so do a file that is busy, damaged, foreign or
    // half-made (nothing is written to it). A register that cannot be written opens read-only, as
    // does every register with OpenMode::ReadOnly. A read-write open checks the file when the last
    // program using it did not close it, and rebuilds the text indexes when they were built in
    // another version of the German order; a damaged table raises an engine error naming it.
    void open(const QString& dataDir, bool create = false, OpenMode mode = OpenMode::ReadWrite);
    // Closes the database; a read-write connection notes the clean end in the register.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    // Whether the last program that used the register ended without closing it (found at open).
    bool uncleanStart() const { return m_uncleanStart; }
    // Damage the check at open found in a table: opening the table raises it (with the index
    // error 12034 when only its indexes are damaged). A rebuild that leaves the table sound clears it.
    void raiseIfDamaged(const QString& table) const;
    void clearDamage(const QString& table);
    // What the register file of a data folder is, found without writing to it (see RegisterStatus).
    static RegisterStatus inspect(const QString& dataDir, const QString& table = {},
                                  int busyTimeoutMs = BusyTimeoutMs);
    // The register's own bookkeeping (qv_state): a null value deletes the key.
    QString stateValue(const QString& key) const;
    void setStateValue(const QString& key, const QString& value);
    QString dataDir() const { return m_dataDir; }
    QString filePath() const;
    static QString filePathFor(const QString& dataDir);
    // Whether a data folder holds the database file with the table (the "catstamm.db exists" test).
    static bool dataFolderHasTable(const QString& dataDir, const QString& table);

    // The table password registered for this session; tables given a master password open only
    // when it matches. Only a salted hash is ever stored.
    void registerPassword(const QString& password) { m_password = password; }
    void setMasterPassword(Table& table, const QString& password);
    bool tableHasPassword(const QString& table) const;

    // Structure.
    bool tableExists(const QString& table) const;
    QStringList tableNames() const;                      // canonical names of the stored tables
    TableDef physicalLayout(const QString& table) const; // fields, declared sizes, indexes as stored
    void createTable(const TableDef& def);               // fails when the table exists
    void createTable(const QString& catalogueName);      // the catalogue's layout
    void dropTable(const QString& table);
    void addIndex(const QString& table, const IndexDef& index);
    void deleteIndex(const QString& table, const QString& indexName);
    // Drops the primary index and with it every secondary index (as the rebuild does).
    void deletePrimaryIndex(const QString& table);
    void addColumn(const QString& table, const FieldDef& field);
    static QString physicalIndexName(const QString& table, const QString& indexName);

    // Statements and transactions. A nested transaction is a savepoint: its rollback undoes only itself,
    // and only the outermost commit writes.
    void exec(const QString& sql);
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_txDepth > 0; }
    void checkpoint(); // writes the journal into the database file (flush)

    sqlite3* handle() const { return m_db; }
    // Raises the engine error for the last SQLite failure of this connection.
    [[noreturn]] void raise(int rc, const QString& context = {}) const;
    // Changes counter: every post, delete and structure change increments it.
    quint64 changeCount() const { return m_changes; }
    void noteChange() { ++m_changes; }
    // Structure changes (tables, fields, indexes) drop the cached layouts.
    void noteSchemaChange() {
        ++m_changes;
        m_layouts.clear();
        m_protectionKnown = false;
    }

    // Exclusive use is tracked per table within the process.
    void acquire(const QString& table, bool exclusive, Table* who);
    void release(const QString& table, Table* who);
    bool isOpenExclusively(const QString& table) const;
    // Ends the running statements of every open table before a structure change.
    void releaseStatements();
    int openCount(const QString& table) const;

private:
    struct Use {
        int shared = 0;
        const Table* exclusive = nullptr;
    };
    sqlite3* m_db = nullptr;
    QString m_dataDir;
    QString m_password;
    int m_txDepth = 0;
    quint64 m_changes = 0;
    QHash<QString, Use> m_use;
    QList<Table*> m_tables;
    mutable QHash<QString, TableDef> m_layouts;
    mutable bool m_protectionKnown = false;
    mutable bool m_hasProtection = false;
    bool protectionTableExists() const;
    void prepareRegister(bool fresh);
    void checkCollationReadOnly();
    void quickCheck();
    bool m_readOnly = false;
    bool m_markedOpen = false;
    bool m_uncleanStart = false;
    QHash<QString, QVector<EngineErrorEntry>> m_damage;
};

// Maps a SQLite result code onto the engine code the program reacts to.
int engineCodeFor(int sqliteExtendedCode, const QString& message);

} // namespace qv
