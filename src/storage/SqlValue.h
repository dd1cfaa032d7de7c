#pragma once
// Values between the program and SQLite statements: one binding and one reading rule for every
// statement the storage layer runs.

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace qv {

// Binds a value: null for an empty variant, integers and booleans as integers, dates as ISO text,
// byte arrays as blobs, everything else as text.
void bindSqlValue(sqlite3_stmt* st, int index, const QVariant& value);
// An identifier in double quotes, inner quotes doubled (names come from the catalogue, never from input).
QString quoted(const QString& identifier);
// Reads a column in its stored form (qint64, double, QString, QByteArray or null).
QVariant sqlColumnValue(sqlite3_stmt* st, int column);

} // namespace qv
