/*
 * Keeps the single conversion between QVariant and SQLite values used by the storage layer's
 * statements, plus quoting of identifiers.
 */
#include "SqlValue.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

namespace qv {

// Example: the name Ab"c becomes "Ab""c".
QString quoted(const QString& identifier) {
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

void bindSqlValue(sqlite3_stmt* st, int i, const QVariant& v) {
    // Invalid and null variants both bind SQL NULL.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    // Booleans bind as 1 or 0.
    case QMetaType::Bool:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QDate: {
        QByteArray u = v.toDate().toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local buffer dies on return.
        sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        // Seconds precision with no zone, so milliseconds are not stored.
        QByteArray u = v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
        return;
    }
    default: {
        QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
    }
}

QVariant sqlColumnValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        // Integers always come back as qint64, never as int.
        return qint64(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, c);
    case SQLITE_TEXT:
        // The length comes from column_bytes, read after column_text, so the whole stored text is
        // taken.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
    default:
        return {};
    }
}

} // namespace qv
