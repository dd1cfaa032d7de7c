#pragma once
// A temporary data folder with an open database for tests; removed afterwards.

#include "storage/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace qv::test {

struct TestDataFolder {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = std::make_unique<Database>();

    TestDataFolder() { db->open(path(), true); }
    QString path() const { return dir.path() + QStringLiteral("/Daten"); }
};

} // namespace qv::test
