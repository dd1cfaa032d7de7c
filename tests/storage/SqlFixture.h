#pragma once
// A small stored table for tests of generated SQL: the conditions run against real rows, so a test
// states which records a condition selects rather than how its text looks.

#include "TestDataFolder.h"
#include "storage/SqlValue.h"
#include "storage/StorageError.h"
#include "storage/TableLayout.h"

#include <sqlite3.h>

namespace qv::test {

struct SqlTable {
    TestDataFolder folder;
    TableDef def;

    explicit SqlTable(const TableDef& d) : def(d) { folder.db->createTable(def); }

    void insert(const QVariantList& values) {
        QStringList cols, marks;
        for (int i = 0; i < values.size(); ++i) {
            cols << quoted(def.fields[i].name);
            marks << QStringLiteral("?");
        }
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(def.name), cols.join(u','), marks.join(u',')),
            values);
    }

    // The first column of every row the statement returns, as text ("" for empty).
    QStringList run(const QString& sql, const QVariantList& params = {}) {
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        int rc = sqlite3_prepare_v2(folder.db->handle(), u.constData(), int(u.size()), &st, nullptr);
        if (rc != SQLITE_OK) folder.db->raise(rc, sql);
        for (int i = 0; i < params.size(); ++i)
            bindSqlValue(st, i + 1, params[i]);
        QStringList out;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << sqlColumnValue(st, 0).toString();
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) folder.db->raise(rc, sql);
        return out;
    }

    // Values of column of the rows matching the condition, in the given order.
    QStringList select(const QString& column, const QString& where, const QVariantList& params,
                       const QString& orderBy = QStringLiteral(" ORDER BY rowid")) {
        return run(QStringLiteral("SELECT %1 FROM %2%3%4")
                       .arg(quoted(column), quoted(def.name),
                            where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, orderBy),
                   params);
    }
};

} // namespace qv::test
