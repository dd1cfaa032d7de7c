#pragma once
// SQL on the named database with bound parameters (":Name"). Table names may be written as the
// program names its files ("catstamm.db", "KatzeMerkmal.db"); "ALTER TABLE x ADD ..." with the
// types CHAR(n), DATE, BOOLEAN, BLOB(n,1) adds the fields in one step.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qv {

class Database;

class Query {
public:
    explicit Query(Database& db, const QString& sql = {});

    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void bindValue(const QString& name, const QVariant& value); // name with or without ':'
    void clearBindings() { m_params.clear(); }

    // Runs a statement that returns no rows; returns the number of changed rows.
    int exec();
    // The identity (auto-increment key or row identity) of the record the last exec inserted;
    // 0 when it inserted none (an update, a delete, an ignored insert).
    qint64 lastInsertId() const { return m_lastInsertId; }
    // Runs a SELECT and keeps its rows.
    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Cursor over the kept rows.
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void first() { m_pos = 0; }
    void next() {
        if (m_pos < m_rows.size()) ++m_pos;
    }
    bool eof() const { return m_pos >= m_rows.size(); }
    int recNo() const { return m_pos; }
    void setRecNo(int n) { m_pos = n; }
    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const; // -1 when missing
    QVariant value(int column) const;
    QVariant value(const QString& column) const; // database error when the column is missing
    QVariant value(int row, int column) const;
    const QVector<QVector<QVariant>>& rows() const { return m_rows; }

    // The statement as it is handed to SQLite (table names resolved).
    static QString translate(const QString& sql);

private:
    int execAlter(const QString& sql);

    Database& m_db;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
    bool m_open = false;
    qint64 m_lastInsertId = 0;
};

// The number after the highest of a numbered field (`step` more; 1 for an empty table): for key fields
// the program numbers itself. Table and field come from the catalogue, never from input.
qint64 nextNumber(Database& db, const QString& table, const QString& field, int step = 1);

} // namespace qv
