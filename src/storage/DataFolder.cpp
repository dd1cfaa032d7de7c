#include "DataFolder.h"
#include "SqlValue.h"
#include "TsvFile.h"

#include "Catalogue.h"
#include "Database.h"
#include "Field.h"
#include "Query.h"
#include "StorageError.h"

#include "platform/Paths.h"
#include <QDate>
#include <QDateTime>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {

namespace {

[[noreturn]] void fail(const QString& path, int line, const QString& what) {
    TsvFile::fail(path, line, what);
}

// Converts one cell of a seed file into the value the table stores. Seed files are written in one
// fixed notation (decimal point, ISO dates) whatever the user's locale is.
QVariant seedValue(const FieldDef& f, const QString& cell, const QString& path, int line) {
    if (cell.isEmpty()) {
        if (f.required && (f.type == FieldType::String || f.type == FieldType::Memo))
            return QString(QLatin1String(""));
        return {};
    }
    switch (f.type) {
    case FieldType::String:
        if (cell.size() > f.size)
            fail(path, line,
                 QStringLiteral("'%1' ist länger als die %2 Zeichen des Feldes %3")
                     .arg(cell)
                     .arg(f.size)
                     .arg(f.name));
        return cell;
    case FieldType::Memo:
        return cell;
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoInc: {
        bool ok = false;
        const qint64 n = cell.toLongLong(&ok);
        const auto [low, high] = Field::integerRange(f.type);
        const bool inRange = n >= low && n <= high;
        if (!ok || !inRange)
            fail(path, line, QStringLiteral("'%1' ist keine gültige Zahl für das Feld %2").arg(cell, f.name));
        return n;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        bool ok = false;
        const double d = cell.toDouble(&ok);
        if (!ok)
            fail(path, line, QStringLiteral("'%1' ist keine gültige Zahl für das Feld %2").arg(cell, f.name));
        return Field::toStorage(f.type, f.size, d);
    }
    case FieldType::Boolean:
        if (cell == QLatin1String("1") || cell == QLatin1String("0"))
            return qint64(cell == QLatin1String("1"));
        fail(path, line,
             QStringLiteral("'%1' ist kein Wahrheitswert (0 oder 1) für das Feld %2").arg(cell, f.name));
    case FieldType::Date:
        if (!QDate::fromString(cell, Qt::ISODate).isValid())
            fail(path, line,
                 QStringLiteral("'%1' ist kein Datum (JJJJ-MM-TT) für das Feld %2").arg(cell, f.name));
        return cell;
    case FieldType::DateTime:
        if (!QDateTime::fromString(cell, Qt::ISODate).isValid())
            fail(path, line, QStringLiteral("'%1' ist kein Zeitpunkt für das Feld %2").arg(cell, f.name));
        return cell;
    case FieldType::Time:
    case FieldType::Blob:
        break;
    }
    fail(path, line, QStringLiteral("Das Feld %1 kann nicht aus einer Textdatei gefüllt werden").arg(f.name));
}

} // namespace

QString DataFolder::seedDir() {
    return Paths::shippedData(QStringLiteral("seed"));
}

QString DataFolder::seedFile(const QString& table) {
    return QDir(seedDir()).filePath(canonicalTableName(table) + QStringLiteral(".tsv"));
}

int DataFolder::loadSeedFile(Database& db, const QString& table, const QString& path) {
    const TableDef* def = catalogue::find(table);
    if (!def) throw DatabaseError(QStringLiteral("Tabelle %1 ist nicht bekannt").arg(table));
    const TsvFile tsv = TsvFile::read(path, false);

    // Field names come from the catalogue's spelling, never from the file, before they reach SQL.
    QVector<const FieldDef*> columns;
    QStringList names, params;
    for (const QString& header : tsv.header) {
        const FieldDef* f = def->field(header);
        if (!f) fail(path, 1, QStringLiteral("Das Feld '%1' gibt es in %2 nicht").arg(header, def->fileName));
        if (columns.contains(f))
            fail(path, 1, QStringLiteral("Das Feld %1 steht doppelt in der Kopfzeile").arg(f->name));
        params << QStringLiteral(":p%1").arg(columns.size());
        columns << f;
        names << quoted(f->name);
    }

    Query insert(
        db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(def->name), names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    int added = 0;
    db.begin();
    try {
        for (const TsvFile::Record& record : tsv.records) {
            insert.clearBindings();
            for (int c = 0; c < columns.size(); ++c)
                insert.bindValue(params[c], seedValue(*columns[c], record.cells[c], path, record.line));
            insert.exec();
            ++added;
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    return added;
}

QString DataFolder::partialDir(const QString& dataDir) {
    return QDir::cleanPath(dataDir) + QStringLiteral(".partial");
}

namespace {

const QStringList registerFiles{QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                QStringLiteral("-journal")};

// Removes what an interrupted set-up left in the partial folder: only the register and its journals,
// which only this program writes there; anything else stops the set-up.
void clearPartial(const QString& partial) {
    QDir dir(partial);
    if (!dir.exists()) return;
    const QString db = Database::filePathFor(partial);
    for (const QString& suffix : registerFiles)
        QFile::remove(db + suffix);
    if (!dir.isEmpty())
        throw DatabaseError(
            QStringLiteral("Der Ordner %1 einer unterbrochenen Einrichtung enthält fremde Dateien; es wird "
                           "nichts angelegt. (The folder %1 of an interrupted set-up holds other files; "
                           "nothing was created.) (De map %1 van een onderbroken installatie bevat andere "
                           "bestanden; er is niets aangemaakt.)")
                .arg(QDir::toNativeSeparators(partial)));
    QDir().rmdir(partial);
}

} // namespace

void DataFolder::create(const QString& dataDir, const std::function<void(Database&)>& complete) {
    const QString dbFile = Database::filePathFor(dataDir);
    if (QFileInfo::exists(dbFile))
        throw DatabaseError(QStringLiteral("Im Datenverzeichnis %1 gibt es bereits eine Datenbank; "
                                           "sie wird nicht verändert")
                                .arg(QDir::toNativeSeparators(dataDir)));

    // Every seed file must belong to a catalogued table: a misspelt file name would otherwise leave a
    // reference table empty without anyone noticing.
    const QDir seeds(seedDir());
    QStringList seedTables;
    for (const QFileInfo& fi : seeds.entryInfoList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        if (!catalogue::find(fi.completeBaseName()))
            throw DatabaseError(QStringLiteral("Die Datei %1 gehört zu keiner Tabelle")
                                    .arg(QDir::toNativeSeparators(fi.filePath())));
        seedTables << fi.completeBaseName();
    }

    // The register is built beside the data folder and moved into place only when it is complete, so
    // that a set-up killed half-way never leaves a data folder that looks like a register.
    const QString partial = partialDir(dataDir);
    clearPartial(partial);
    if (!QDir().mkpath(partial))
        throw DatabaseError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden. (The folder %1 cannot "
                                           "be created.) (De map %1 kan niet worden aangemaakt.)")
                                .arg(QDir::toNativeSeparators(partial)));
    const QString partialFile = Database::filePathFor(partial);
    Database db;
    try {
        db.open(partial, true);
        db.begin();
        try {
            db.setStateValue(QStringLiteral("unfinished"), QStringLiteral("1"));
            for (const TableDef& def : catalogue::all())
                db.createTable(def);
            for (const QString& table : seedTables)
                loadSeedFile(db, table, seedFile(table));
            db.commit();
        } catch (...) {
            db.rollback();
            throw;
        }
        if (complete) complete(db);
        db.setStateValue(QStringLiteral("unfinished"), QString());
        db.close(); // the last connection writes the journal into the file and removes it
        if (QFileInfo::exists(partialFile + QStringLiteral("-wal")))
            throw DatabaseError(
                QStringLiteral("Das Journal von %1 wurde nicht geschrieben").arg(partialFile));
        // One rename puts the finished register in place: the whole folder when the data folder is
        // not there yet (or empty), else the file alone.
        QDir target(dataDir);
        bool moved = false;
        if (!target.exists() || (target.isEmpty() && QDir().rmdir(dataDir)))
            moved = QDir().rename(partial, dataDir);
        else if ((moved = QFile::rename(partialFile, dbFile)))
            QDir().rmdir(partial);
        if (!moved)
            throw DatabaseError(QStringLiteral("Die Tierdatenbank kann nicht nach %1 verschoben werden. (The "
                                               "register cannot be moved to %1.) (De database kan niet naar "
                                               "%1 worden verplaatst.)")
                                    .arg(QDir::toNativeSeparators(dataDir)));
    } catch (...) {
        // Leave nothing half-made behind, so that the folder can be set up again.
        db.close();
        try {
            clearPartial(partial);
        } catch (...) {
        }
        throw;
    }
}

} // namespace qv
