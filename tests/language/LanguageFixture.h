#pragma once
// Small language and message tables in a temporary data folder, opened by the language service.

#include "TestDataFolder.h"
#include "language/LanguageService.h"
#include "storage/Query.h"

#include <QString>
#include <initializer_list>

namespace qv::test {

struct SpracheRow {
    int nummer;
    QString feldName;
    QString feldHilfe;
};

struct MeldungRow {
    int nummer;
    QString meldung;
};

struct LanguageFixture {
    TestDataFolder folder;

    LanguageFixture(std::initializer_list<SpracheRow> sprache, std::initializer_list<MeldungRow> meldungen) {
        Database& db = *folder.db;
        db.createTable(QStringLiteral("sprache"));
        db.createTable(QStringLiteral("sprmel"));
        for (const SpracheRow& r : sprache) {
            Query q(db,
                    QStringLiteral("INSERT INTO sprache (Nummer, FeldName, FeldHilfe) VALUES (:n, :f, :h)"));
            q.bindValue(QStringLiteral("n"), r.nummer);
            q.bindValue(QStringLiteral("f"), r.feldName);
            q.bindValue(QStringLiteral("h"), r.feldHilfe);
            q.exec();
        }
        for (const MeldungRow& r : meldungen) {
            Query q(db, QStringLiteral("INSERT INTO sprmel (Nummer, Meldung) VALUES (:n, :m)"));
            q.bindValue(QStringLiteral("n"), r.nummer);
            q.bindValue(QStringLiteral("m"), r.meldung);
            q.exec();
        }
        LanguageService::instance().open(db);
    }
    ~LanguageFixture() {
        LanguageService::instance().close();
        SprachBasis = BasisDeutsch;
    }
    Database& db() { return *folder.db; }
};

} // namespace qv::test
