#pragma once
// A temporary data folder with an open database for tests; removed afterwards.

#include "storage/Database.h"
#include "storage/Query.h"

#include <QVariantMap>

#include <QTemporaryDir>
#include <memory>

namespace qv::test {

struct TestDataFolder {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = std::make_unique<Database>();

    TestDataFolder() { db->open(path(), true); }
    QString path() const { return dir.path() + QStringLiteral("/Daten"); }
};

// Runs a statement with its values bound by name (":n" takes values["n"]); the new row's key.
inline qint64 execBound(Database& db, const QString& sql, const QVariantMap& values = {}) {
    Query q(db, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
    return q.lastInsertId();
}

} // namespace qv::test
