#pragma once
// Index reconstruction: drops the indexes of a table and builds them again from the catalogue, then
// checks the table. Serves the index reconstruction window and the repair of the error dialog.
//
// Nothing here deletes a file of the data folder: every table lives in the one database file, and its
// journal files hold committed data that is not yet written into it.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>

namespace qv {

class Database;

// The problems PRAGMA integrity_check finds in one table and its indexes; empty when sound.
QStringList integrityProblems(Database& db, const QString& table);
// Raises an engine error when the table is not sound: code 12034 (index damaged) when a problem
// concerns an index, else 8962 (file damaged). One entry per problem, at most four.
void checkTableIntegrity(Database& db, const QString& table);

// A check box of the reconstruction window and the tables it rebuilds, in rebuild order.
struct IndexGroup {
    QString name;       // as the check box reads ("Katzen", "Farb-/Gencode")
    QStringList tables; // canonical table names
};
// The groups in the order they are rebuilt.
const QVector<IndexGroup>& indexGroups();
const IndexGroup* findIndexGroup(const QString& name);

class TDataModuleIndex {
public:
    // Receives an error met while indexes are added, with the table's file name ("catstamm.db").
    using ErrorReporter = std::function<void(const std::exception& error, const QString& fileName)>;

    explicit TDataModuleIndex(Database& db);

    void setErrorReporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }
    // The reason the last routine or table failed (empty after a success).
    QString lastError() const { return m_lastError; }

    // Closes and reopens the named database so that no statement of the program holds a table.
    // Raises when the database cannot be opened again.
    void reconnect();

    // The rebuild routines, one per table; each returns success.
    bool CatstammIndex();
    bool BilderIndex();
    bool WurfbuchIndex();
    bool WurmkurIndex();
    bool KatzemerkmalIndex();
    bool ImpfungIndex();
    bool TitelHundIndex();
    bool ZuchtwertIndex();
    bool AdressenIndex();
    bool SpracheIndex();
    bool MeldungIndex();
    bool MerkmaleIndex();

    // Whether a table (any spelling: "Bilder.db", "bilder") has a rebuild routine.
    static bool hasRoutine(const QString& table);
    static QStringList routineTables();
    // Runs the routine of a table; false when it has none.
    bool runRoutine(const QString& table);

    // Rebuild of a table without routine: drops every index, adds the catalogue's and checks the table.
    // Raises on the first error.
    void reindex(const QString& table);

    // Rebuilds one group. The routine tables of a group form a chain: once one fails the following
    // routines are skipped. The other tables are always rebuilt; an error there is reported and the
    // group fails, but the next table is still rebuilt.
    bool rebuildGroup(const IndexGroup& group);

    // Hands an error to the reporter under the table's file name and keeps it as lastError().
    void report(const std::exception& e, const QString& table);

private:
    bool routine(const QString& table);

    Database& m_db;
    QString m_dataDir;
    ErrorReporter m_reporter;
    QString m_lastError;
};

// The "Start" of the reconstruction window without the window.
class IndexReconstruction {
public:
    struct Result {
        bool rebuilt = false;     // at least one group was rebuilt: the program must end
        QStringList failedGroups; // in rebuild order
        bool ok() const { return failedGroups.isEmpty(); }
    };

    explicit IndexReconstruction(TDataModuleIndex& module) : m_module(module) {}

    // Called before (running = true) and after each group.
    std::function<void(const QString& group, bool running)> onGroup;

    // Rebuilds the checked groups (names as in indexGroups()) in their order.
    Result run(const QSet<QString>& checked);

    // The closing message: finished, or not possible with the groups that failed.
    static QString finalMessage(const Result& result, bool english);

private:
    TDataModuleIndex& m_module;
};

} // namespace qv
