/*
 * Reads the shipped tab-separated files of the language and message tables into rows and merges
 * them into the database. readFile maps each file's header columns onto the catalogue's text
 * fields and checks numbers and lengths. load reads both files first. apply then writes each table
 * inside one transaction, inserting new numbers and updating only rows whose texts differ. After
 * the commit, a LanguageService already read from the same database is reloaded so the new texts
 * show at once.
 */
#include "LanguageData.h"

#include "storage/TsvFile.h"

#include "LanguageService.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace qv {

namespace {

// Declared noreturn. Per the header it raises a DatabaseError naming file and line, so each failed
// check ends the read.
[[noreturn]] void fail(const QString& path, int line, const QString& what) {
    TsvFile::fail(path, line, what);
}

// Both readFile and apply take this from layoutOf, so a row's texts and the SQL column lists share
// one order.
struct Layout {
    const TableDef* def;
    QStringList textFields; // every field after Nummer, in catalogue order
};

// An unknown table name throws before any file is read or any table is touched. Nummer is dropped
// without regard to case, and every other field becomes a text field in catalogue order.
Layout layoutOf(const QString& table) {
    const TableDef* def = catalogue::find(table);
    if (!def) throw DatabaseError(QStringLiteral("Tabelle %1 ist nicht bekannt").arg(table));
    Layout l{def, {}};
    for (const FieldDef& f : def->fields)
        if (f.name.compare(QLatin1String("Nummer"), Qt::CaseInsensitive) != 0) l.textFields << f.name;
    return l;
}

// Empty text is stored as NULL. Stored values are read back with toString, so NULL compares as an
// empty string, and a row with an empty cell still matches on a second run.
QVariant cell(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Writes the rows of one table; returns added and updated counts.
LanguageData::Result apply(Database& db, const QString& table, const QVector<LanguageData::Row>& rows) {
    const Layout l = layoutOf(table);
    if (!db.tableExists(l.def->name)) db.createTable(l.def->name);

    // The stored texts, to update only what differs: a second run changes nothing.
    QHash<int, QStringList> stored;
    {
        // The columns come back in text-field order, so a stored QStringList equals a row's texts
        // only when every field matches.
        Query q(db, QStringLiteral("SELECT Nummer, %1 FROM %2").arg(l.textFields.join(u','), l.def->name));
        q.open();
        for (const auto& r : q.rows()) {
            QStringList texts;
            for (int i = 1; i < r.size(); ++i)
                texts << r[i].toString();
            stored.insert(r[0].toInt(), texts);
        }
    }

    // Placeholders are numbered by text-field index. For text fields A and B the update reads
    // "UPDATE table SET A = :t0, B = :t1 WHERE Nummer = :n".
    QStringList params;
    QStringList assignments;
    for (int i = 0; i < l.textFields.size(); ++i) {
        params << QStringLiteral(":t%1").arg(i);
        assignments << QStringLiteral("%1 = :t%2").arg(l.textFields[i]).arg(i);
    }
    const QString insertSql = QStringLiteral("INSERT INTO %1 (Nummer, %2) VALUES (:n, %3)")
                                  .arg(l.def->name, l.textFields.join(u','), params.join(u','));
    const QString updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE Nummer = :n")
                                  .arg(l.def->name, assignments.join(QStringLiteral(", ")));

    LanguageData::Result result;
    for (const LanguageData::Row& row : rows) {
        const auto it = stored.constFind(row.number);
        // A number whose stored texts equal the shipped ones is skipped. A number not yet stored
        // is inserted, and any other is updated.
        if (it != stored.cend() && it.value() == row.texts) continue;
        Query q(db, it == stored.cend() ? insertSql : updateSql);
        q.bindValue(QStringLiteral("n"), row.number);
        for (int i = 0; i < row.texts.size(); ++i)
            q.bindValue(QStringLiteral("t%1").arg(i), cell(row.texts[i]));
        q.exec();
        // The conditional yields a reference to the counter to bump. Example: stored 5 = [x, y]
        // and file rows 5 = [x, z] and 6 = [w, v] give updated 1 and added 1.
        ++(it == stored.cend() ? result.added : result.updated);
    }
    // noteChange is called only when at least one row was written.
    if (result.added + result.updated > 0) db.noteChange();
    return result;
}

} // namespace

QString LanguageData::languageDir() {
    return Paths::shippedData(QStringLiteral("language"));
}

QVector<LanguageData::Row> LanguageData::readFile(const QString& table, const QString& path) {
    const Layout l = layoutOf(table);
    const TsvFile tsv = TsvFile::read(path, true);

    // The header may order the fields freely; map each column onto the catalogue's field.
    const QStringList& header = tsv.header;
    int numberColumn = -1;
    QVector<int> textColumn(l.textFields.size(), -1);
    // Every header column must name Nummer or a text field of the table. An unknown name fails at
    // the header line.
    for (int c = 0; c < header.size(); ++c) {
        const QString& name = header[c];
        if (name.compare(QLatin1String("Nummer"), Qt::CaseInsensitive) == 0) {
            numberColumn = c;
            continue;
        }
        int f = -1;
        for (int k = 0; k < l.textFields.size(); ++k)
            if (l.textFields[k].compare(name, Qt::CaseInsensitive) == 0) f = k;
        if (f < 0) fail(path, 1, QStringLiteral("Das Feld %1 gibt es in %2 nicht").arg(name, l.def->name));
        textColumn[f] = c;
    }
    // Text fields the header omits keep column -1 and read as empty in every row.
    if (numberColumn < 0) fail(path, 1, QStringLiteral("Die Spalte Nummer fehlt"));

    QVector<Row> rows;
    QSet<int> seen;
    for (const TsvFile::Record& record : tsv.records) {
        const int lineNo = record.line;
        const QStringList& cells = record.cells;
        bool ok = false;
        // Nummer is trimmed before parsing, so " 12 " reads as 12. A non-number, or a number
        // already seen in this file, stops the read.
        const int number = cells[numberColumn].trimmed().toInt(&ok);
        if (!ok) fail(path, lineNo, QStringLiteral("'%1' ist keine Nummer").arg(cells[numberColumn]));
        if (seen.contains(number))
            fail(path, lineNo, QStringLiteral("Die Nummer %1 steht doppelt").arg(number));
        seen.insert(number);
        Row row{number, {}, lineNo};
        for (int f = 0; f < l.textFields.size(); ++f) {
            const QString value = textColumn[f] < 0 ? QString() : cells[textColumn[f]];
            const FieldDef* def = l.def->field(l.textFields[f]);
            // A field size of 0 or less means no length check. Lengths count QString characters.
            if (def && def->size > 0 && value.size() > def->size)
                fail(path, lineNo,
                     QStringLiteral("'%1' ist länger als die %2 Zeichen des Feldes %3")
                         .arg(value)
                         .arg(def->size)
                         .arg(def->name));
            row.texts << value;
        }
        rows << row;
    }
    return rows;
}

LanguageData::Result LanguageData::load(Database& db) {
    return load(db, languageDir());
}

LanguageData::Result LanguageData::load(Database& db, const QString& dir) {
    // Read both files before writing anything, so that a faulty file changes nothing.
    const QDir d(dir);
    const QVector<Row> language =
        readFile(QStringLiteral("sprache"), d.filePath(QStringLiteral("sprache.tsv")));
    const QVector<Row> sprmel = readFile(QStringLiteral("sprmel"), d.filePath(QStringLiteral("sprmel.tsv")));

    Result total;
    // An exception from either table rolls both back and is rethrown, so sprache and sprmel change
    // together or not at all.
    db.begin();
    try {
        const Result a = apply(db, QStringLiteral("sprache"), language);
        const Result b = apply(db, QStringLiteral("sprmel"), sprmel);
        total.added = a.added + b.added;
        total.updated = a.updated + b.updated;
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }

    LanguageService& service = LanguageService::instance();
    // Only a service loaded from this database file is refreshed. Each table is reopened only if
    // it was open, so a closed table stays closed.
    if (!service.isFrom(db)) return total;
    if (service.isLanguageOpen()) service.openLanguage(db);
    if (service.isMessagesOpen()) service.openMessages(db);
    return total;
}

} // namespace qv
