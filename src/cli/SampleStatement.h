#pragma once
// A prepared insert or update of the sample register, bound by position and run many times. The sample
// writes tens of thousands of rows inside one transaction, so it talks to SQLite directly.

#include <QString>
#include <QVariant>
#include <sqlite3.h>

#include "storage/Database.h"
#include "storage/SqlValue.h"

namespace qv {

class SampleStatement {
public:
    SampleStatement(Database& db, const char* sql) : m_db(db) {
        int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &m_st, nullptr);
        if (rc != SQLITE_OK) db.raise(rc, QStringLiteral("sample"));
    }
    ~SampleStatement() { sqlite3_finalize(m_st); }
    SampleStatement(const SampleStatement&) = delete;
    SampleStatement& operator=(const SampleStatement&) = delete;

    SampleStatement& bind(int i, const QVariant& v) {
        bindSqlValue(m_st, i, v);
        return *this;
    }
    // Runs the statement and returns the row identity of an insert.
    qint64 run() {
        int rc = sqlite3_step(m_st);
        sqlite3_reset(m_st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) m_db.raise(rc, QStringLiteral("sample"));
        return sqlite3_last_insert_rowid(m_db.handle());
    }

private:
    Database& m_db;
    sqlite3_stmt* m_st = nullptr;
};

} // namespace qv
