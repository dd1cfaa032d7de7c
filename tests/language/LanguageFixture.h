/*
 * Fixture that creates the sprache and sprmel tables in a temporary data folder and inserts the
 * given rows. It opens the LanguageService singleton on them only after every row is in. Its
 * destructor closes the service and sets SprachBasis back to BaseGerman, so a test that changes
 * the current language does not pass it on to later tests.
 */
#pragma once
// Small language and message tables in a temporary data folder, opened by the language service.

#include "TestDataFolder.h"
#include "language/LanguageService.h"
#include "storage/Query.h"

#include <QString>
#include <initializer_list>

namespace qv::test {

struct LanguageRow {
    int number;
    QString fieldName;
    QString fieldHelp;
};

struct MessageRow {
    int number;
    QString message;
};

// folder is a member, so it is built before the constructor body uses it and destroyed only after
// the destructor body has closed the service.
struct LanguageFixture {
    TestDataFolder folder;

    LanguageFixture(std::initializer_list<LanguageRow> language, std::initializer_list<MessageRow> messages) {
        Database& db = *folder.db;
        db.createTable(QStringLiteral("sprache"));
        db.createTable(QStringLiteral("sprmel"));
        for (const LanguageRow& r : language) {
            Query q(db,
                    QStringLiteral("INSERT INTO sprache (Nummer, FeldName, FeldHilfe) VALUES (:n, :f, :h)"));
            q.bindValue(QStringLiteral("n"), r.number);
            q.bindValue(QStringLiteral("f"), r.fieldName);
            q.bindValue(QStringLiteral("h"), r.fieldHelp);
            q.exec();
        }
        for (const MessageRow& r : messages) {
            Query q(db, QStringLiteral("INSERT INTO sprmel (Nummer, Meldung) VALUES (:n, :m)"));
            q.bindValue(QStringLiteral("n"), r.number);
            q.bindValue(QStringLiteral("m"), r.message);
            q.exec();
        }
        LanguageService::instance().open(db);
    }
    ~LanguageFixture() {
        LanguageService::instance().close();
        SprachBasis = BaseGerman;
    }
    Database& db() { return *folder.db; }
};

} // namespace qv::test
