/*
 * Runs SQL text against the connection of a Database and keeps every result row in memory, so a
 * Query is a plain cursor once open returns. translate rewrites file-style table names into quoted
 * identifiers before each statement is prepared. bindValue collects named parameters, which open
 * matches by lower-cased name to the statement's placeholders. exec sends "ALTER TABLE ... ADD" to
 * execAlter, which parses the field types itself through alterField and adds the columns through
 * the Database in one transaction; every other statement goes through open. close, also called by
 * setSql and at the start of open, drops the kept rows and column names.
 */
#include "Query.h"

#include "Database.h"
#include "SqlValue.h"
#include "StorageError.h"
#include "TableLayout.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace qv {

namespace {

// Field type of an "ALTER TABLE ... ADD" clause as the program writes it.
FieldDef alterField(const QString& clause) {
    // Accepts an optional COLUMN, a bare or double-quoted name, a type word and up to two numbers
    // in parentheses; "ADD COLUMN "Nr Tier" CHAR(40)" captures the quoted name, CHAR and 40.
    static const QRegularExpression re(
        QStringLiteral("^\\s*ADD\\s+(?:COLUMN\\s+)?(\"[^\"]+\"|\\S+)\\s+(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*(?:,"
                       "\\s*(\\d+)\\s*)?\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(clause);
    if (!m.hasMatch())
        throw DatabaseError(QStringLiteral("ALTER TABLE: nicht verstanden: %1").arg(clause.trimmed()));
    FieldDef f;
    f.name = m.captured(1);
    // Quotes are stripped only when the name starts with one; the pattern makes a quoted name end
    // with one too.
    if (f.name.startsWith(u'"')) f.name = f.name.mid(1, f.name.size() - 2);
    const QString type = m.captured(2).toUpper();
    // Missing numbers capture as empty and become 0 through toInt, so "DATE" gives n = 0 and sub =
    // 0.
    const int n = m.captured(3).toInt();
    const int sub = m.captured(4).toInt();
    if (type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR")) {
        f.type = FieldType::String;
        f.size = n;
    } else if (type == QLatin1String("DATE")) {
        f.type = FieldType::Date;
    } else if (type == QLatin1String("TIME")) {
        f.type = FieldType::Time;
    } else if (type == QLatin1String("TIMESTAMP")) {
        f.type = FieldType::DateTime;
    } else if (type == QLatin1String("BOOLEAN")) {
        f.type = FieldType::Boolean;
    } else if (type == QLatin1String("BLOB")) {
        // BLOB(n,1) is a memo keeping n characters in the record; other sub-types are binary.
        f.type = sub == 1 || sub == 0 ? FieldType::Memo : FieldType::Blob;
        // A bare "BLOB" or "BLOB(n)" has sub 0 and so becomes a Memo as well; "BLOB(240,1)" keeps
        // size 240, a bare "BLOB" size 0.
        f.size = n;
    } else if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
        f.type = FieldType::Integer;
    } else if (type == QLatin1String("SMALLINT")) {
        f.type = FieldType::Short;
    } else if (type == QLatin1String("MONEY")) {
        f.type = FieldType::Currency;
    } else if (type == QLatin1String("FLOAT") || type == QLatin1String("NUMERIC") ||
               type == QLatin1String("DECIMAL")) {
        f.type = FieldType::Float;
    } else {
        // Throws before any column is added, because execAlter parses every clause before touching
        // the table.
        throw DatabaseError(QStringLiteral("ALTER TABLE: Typ %1 nicht unterstützt").arg(type));
    }
    return f;
}

} // namespace

Query::Query(Database& db, const QString& sql) : m_db(db), m_sql(sql) {}

void Query::setSql(const QString& sql) {
    close();
    m_sql = sql;
}

void Query::bindValue(const QString& name, const QVariant& value) {
    // The leading colon is dropped and the name lower-cased, so ":Name", "name" and "NAME" set the
    // same value; binding a name again replaces the earlier value.
    QString n = name.startsWith(u':') ? name.mid(1) : name;
    m_params.insert(n.toLower(), value);
}

QString Query::translate(const QString& sql) {
    // Table names written as files: "catstamm.db", catstamm.db, "Farbe.DB".
    static const QRegularExpression quotedFile(QStringLiteral("\"([^\"]+)\\.db\""),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareFile(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\.db\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(quotedFile, QStringLiteral("\"\\1\""));
    out.replace(bareFile, QStringLiteral("\"\\1\""));
    return out;
}

// The table name is unquoted and made canonical before the existence check.
int Query::execAlter(const QString& sql) {
    static const QRegularExpression head(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\"[^\"]+\"|\\S+)\\s+(ADD\\b.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = head.match(sql);
    QString table = m.captured(1);
    if (table.startsWith(u'"')) table = table.mid(1, table.size() - 2);
    table = canonicalTableName(table);
    // Split the clauses at commas outside parentheses.
    QStringList clauses;
    QString cur;
    // Example: "ADD A CHAR(10), ADD B BLOB(20,1)" splits into two clauses; the comma in BLOB(20,1)
    // stays because depth is 1 there.
    int depth = 0;
    for (QChar c : m.captured(2)) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            clauses << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A trailing comma adds no empty clause; an empty clause in the middle reaches alterField and
    // is rejected there.
    if (!cur.trimmed().isEmpty()) clauses << cur;
    // Every clause is parsed before the table is checked or changed, so one unknown type leaves
    // the table as it was.
    QVector<FieldDef> fields;
    for (const QString& c : clauses)
        fields << alterField(c);
    if (!m_db.tableExists(table))
        throw EngineError(EngineCode::TableNotFound, QStringLiteral("Tabelle nicht gefunden: %1").arg(table));
    // Either every field is added or, through the rollback, none; the original exception is
    // rethrown.
    m_db.begin();
    try {
        for (const FieldDef& f : fields)
            m_db.addColumn(table, f);
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    // An ALTER always reports 0 changed rows.
    return 0;
}

int Query::exec() {
    static const QRegularExpression alter(QStringLiteral("^\\s*ALTER\\s+TABLE\\b.*\\bADD\\b"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // Matched on the raw text, before translate; such statements are not prepared here.
    if (alter.match(m_sql).hasMatch()) return execAlter(m_sql);
    open();
    // sqlite3_changes counts the rows changed by the connection's most recent INSERT, UPDATE or
    // DELETE.
    int changes = sqlite3_changes(m_db.handle());
    return changes;
}

// Closes first and clears the last inserted identity, so a failing statement leaves the query
// closed with no rows and identity 0.
void Query::open() {
    close();
    m_lastInsertId = 0;
    if (!m_db.isOpen())
        throw EngineError(EngineCode::General, QStringLiteral("Datenbank ist nicht geöffnet"));
    // Only text beginning with SELECT counts as reading; for anything else the database releases
    // its prepared statements and notes a schema change before the statement runs and again after
    // it.
    const bool reading = translate(m_sql).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    if (!reading) {
        m_db.releaseStatements();
        m_db.noteSchemaChange();
    }
    const QByteArray u = translate(m_sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, QStringLiteral("SQL"));
    const int n = sqlite3_bind_parameter_count(st);
    // Placeholders are numbered from 1. A nameless one such as a bare ? is skipped and stays
    // unbound; a named one without a value finalizes the statement and throws. The name loses its
    // first character, the prefix sign, and is lower-cased to match bindValue.
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(st, i);
        if (!raw) continue;
        QString name = QString::fromUtf8(raw).mid(1).toLower();
        auto it = m_params.constFind(name);
        if (it == m_params.constEnd()) {
            sqlite3_finalize(st);
            throw DatabaseError(
                QStringLiteral("Parameter '%1' hat keinen Wert").arg(QString::fromUtf8(raw + 1)));
        }
        bindSqlValue(st, i, *it);
    }
    const int cols = sqlite3_column_count(st);
    for (int c = 0; c < cols; ++c)
        m_columns << QString::fromUtf8(sqlite3_column_name(st, c));
    // All rows are read into memory before open returns; each column keeps its stored type through
    // sqlColumnValue.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c)
            row[c] = sqlColumnValue(st, c);
        m_rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    // A step error discards the rows gathered so far and raises, leaving m_open false.
    if (rc != SQLITE_DONE) {
        m_rows.clear();
        m_db.raise(rc, QStringLiteral("SQL"));
    }
    // SQLite keeps the last inserted identity per connection, also across later updates: take it
    // only when this statement inserted a row.
    static const QRegularExpression inserting(QStringLiteral("^\\s*(INSERT|REPLACE)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    m_lastInsertId = 0;
    // Example: an INSERT OR IGNORE that hits a duplicate changes 0 rows, so the identity stays 0
    // instead of the connection's earlier one.
    if (inserting.match(translate(m_sql)).hasMatch() && sqlite3_changes(m_db.handle()) > 0)
        m_lastInsertId = sqlite3_last_insert_rowid(m_db.handle());
    if (!reading) m_db.noteSchemaChange();
    // m_pos 0 stands on the first row; for an empty result eof is true at once.
    m_open = true;
    m_pos = 0;
}

void Query::close() {
    m_rows.clear();
    m_columns.clear();
    m_open = false;
    m_pos = 0;
}

// Linear, case-insensitive search over the result's column names; with repeated names the first
// wins.
int Query::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Query::value(int column) const {
    return value(m_pos, column);
}

QVariant Query::value(const QString& column) const {
    int c = fieldIndex(column);
    if (c < 0) throw DatabaseError(QStringLiteral("Feld '%1' nicht gefunden").arg(column));
    return value(m_pos, c);
}

QVariant Query::value(int row, int column) const {
    // Out-of-range rows or columns give an invalid QVariant, so reading past the last row yields
    // empty instead of throwing.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size()) return {};
    return m_rows[row][column];
}

// COALESCE turns the MAX of an empty table into 0. Example: highest stored value 17 and step 1
// give 18; an empty table gives 1.
qint64 nextNumber(Database& db, const QString& table, const QString& field, int step) {
    Query q(db, QStringLiteral("SELECT COALESCE(MAX(\"%1\"), 0) FROM \"%2\"").arg(field, table));
    q.open();
    return q.value(0).toLongLong() + step;
}

} // namespace qv
