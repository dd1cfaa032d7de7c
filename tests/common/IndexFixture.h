#pragma once
// A data folder with every catalogued table, and the ways its indexes get damaged or lost.

#include "storage/Catalogue.h"
#include "storage/Collation.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace qv::test {

struct IndexFixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = std::make_unique<Database>();

    IndexFixture() {
        DataFolder::create(path());
        db->open(path());
    }
    QString path() const { return dir.path() + QStringLiteral("/Daten"); }

    // The physical index names of a table as stored.
    QStringList indexNames(const QString& table) const {
        QStringList out;
        Query q(*db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                    "AND lower(tbl_name)=:t ORDER BY name"));
        q.bindValue(QStringLiteral("t"), canonicalTableName(table));
        q.open();
        for (const auto& row : q.rows())
            out << row.value(0).toString();
        return out;
    }
    bool hasIndex(const QString& table, const QString& index) const {
        return indexNames(table).contains(Database::physicalIndexName(table, index));
    }

    void addAnimal(const QString& name) {
        Query q(*db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES (:n, '1')"));
        q.bindValue(QStringLiteral("n"), name);
        q.exec();
    }
    int count(const QString& table) const {
        Query q(*db, QStringLiteral("SELECT count(*) FROM ") + canonicalTableName(table));
        q.open();
        return q.value(0).toInt();
    }

    // Writes animals through a second connection whose text order is the reverse of the program's:
    // the name indexes of catstamm then hold entries out of order, as after a crash or a foreign tool.
    void damageCatstammIndexes(const QStringList& names) const {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(Database::filePathFor(path()).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the database a second time");
        sqlite3_busy_timeout(raw, 5000);
        sqlite3_create_collation(
            raw, "GERMAN", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
                return -germanCompare(static_cast<const char*>(a), la, static_cast<const char*>(b), lb);
            });
        for (const QString& n : names) {
            const QByteArray sql =
                QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES ('%1', '2')").arg(n).toUtf8();
            if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqlite3_close(raw);
                throw std::runtime_error("damaging insert failed");
            }
        }
        sqlite3_close(raw);
    }
    // The usual damage: three sound animals, then five written in the wrong order.
    void damageCatstamm() {
        for (const char* n : {"Bella", "Dora", "Fritz"})
            addAnimal(QString::fromLatin1(n));
        damageCatstammIndexes({"Anton", "Cäsar", "Emil", "Gustav", "Hektor"});
    }
};

} // namespace qv::test
