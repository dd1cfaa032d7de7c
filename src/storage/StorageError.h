#pragma once
// The two error kinds the program tells apart: an engine error (codes the error dialog reacts to)
// and a general database error (missing field, field of another type, wrong state).

#include <QString>
#include <QVector>
#include <stdexcept>

namespace qv {

// Engine error codes the program reacts to. SQLite failures are mapped onto them.
namespace EngineCode {
constexpr int KeyViolation = 9729;     // duplicate key in a unique index
constexpr int IndexNotFound = 9997;    // index missing or unusable
constexpr int IndexDamaged = 12034;    // index out of date or damaged
constexpr int TableNotFound = 10024;   // table does not exist
constexpr int TableBusy = 10243;       // table is open exclusively elsewhere, or locked
constexpr int ExclusiveNeeded = 10253; // operation needs the table opened exclusively
constexpr int RequiredField = 9732;    // required field left empty
constexpr int ReadOnly = 10763;        // table opened read-only
constexpr int FileCorrupt = 8962;      // database file damaged
constexpr int DiskFull = 10255;        // disk full or write failed
constexpr int General = 8449;          // any other engine failure
constexpr int SqlError = 10498;        // SQL statement could not be prepared
constexpr int PasswordNeeded = 10015;  // table protected by a password not registered
} // namespace EngineCode

struct EngineErrorEntry {
    int code = 0;
    int category = 0;   // code / 256
    int nativeCode = 0; // SQLite's extended result code, 0 when none
    QString message;
    QString nativeMessage;
};

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

class EngineError : public StorageError {
public:
    EngineError(int code, const QString& message, int nativeCode = 0, const QString& nativeMessage = {});
    explicit EngineError(QVector<EngineErrorEntry> entries);
    const QVector<EngineErrorEntry>& errors() const { return m_entries; }
    int code() const { return m_entries.isEmpty() ? 0 : m_entries.first().code; }
    int nativeCode() const { return m_entries.isEmpty() ? 0 : m_entries.first().nativeCode; }

private:
    QVector<EngineErrorEntry> m_entries;
};

class DatabaseError : public StorageError {
public:
    using StorageError::StorageError;
};

// Thrown by a "before" event handler to stop the operation quietly.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

} // namespace qv
