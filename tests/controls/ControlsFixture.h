/*
 * Gives the data-aware widget tests a database with two small tables and a record of every message
 * box. The constructor creates a breed table of three rows keyed by RCode and an animal table of
 * three rows whose Rasse holds one of those codes. It then installs a MessageService presenter
 * that stores each message text and answers with `answer`. The destructor removes that presenter
 * again.
 */
#pragma once
// Small tables for the data-aware widget tests: animals with a breed number, and the breeds.

#include "TestDataFolder.h"
#include "language/MessageService.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QStringList>

namespace qv::test {

inline TableDef animalsDef() {
    TableDef d;
    d.name = QStringLiteral("tiere");
    d.fileName = QStringLiteral("tiere.db");
    d.fields = {{QStringLiteral("Nr"), FieldType::AutoInc},
                {QStringLiteral("Name"), FieldType::String, 20, true},
                {QStringLiteral("GebDatum"), FieldType::Date},
                {QStringLiteral("Aktiv"), FieldType::Boolean},
                {QStringLiteral("Geschlecht"), FieldType::String, 1},
                {QStringLiteral("Rasse"), FieldType::Integer},
                {QStringLiteral("Farbe"), FieldType::String, 20},
                {QStringLiteral("Bemerkung"), FieldType::Memo, 240}};
    d.primaryKey = {QStringLiteral("Nr")};
    return d;
}

inline TableDef breedsDef() {
    TableDef d;
    d.name = QStringLiteral("rassen");
    d.fileName = QStringLiteral("rassen.db");
    d.fields = {{QStringLiteral("RCode"), FieldType::Integer, 0, true},
                {QStringLiteral("Rasse"), FieldType::String, 30}};
    d.primaryKey = {QStringLiteral("RCode")};
    return d;
}

struct ControlsFixture : TestDataFolder {
    QStringList messages;            // every message shown, as its text
    int answer = MessageService::Ok; // the answer to every message

    ControlsFixture() {
        // The inherited TestDataFolder constructor has already opened the database by this point,
        // so tables can be created here.
        db->createTable(animalsDef());
        db->createTable(breedsDef());
        db->exec(QStringLiteral(
            "INSERT INTO rassen (RCode, Rasse) VALUES (1, 'Beagle'), (2, 'Collie'), (3, 'Dackel')"));
        // Nr is AutoInc and is left out, so the database assigns the keys. Anton's Rasse 2 is
        // Collie, Berta's 1 is Beagle and Cäsar's 3 is Dackel.
        db->exec(QStringLiteral(
            "INSERT INTO tiere (Name, GebDatum, Aktiv, Geschlecht, Rasse, Farbe, Bemerkung) VALUES "
            "('Anton', '2021-04-03', 1, '1', 2, 'rot', 'ruhig'),"
            "('Berta', '2019-12-24', 0, '2', 1, 'schwarz', NULL),"
            "('Cäsar', NULL, 1, '1', 3, NULL, NULL)"));
        // The lambda captures `this`, so it appends to this fixture's own list for as long as the
        // fixture lives.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            messages << r.text;
            return answer;
        });
    }
    // An empty presenter is set back so that no later message reaches a destroyed fixture's list.
    ~ControlsFixture() { MessageService::setPresenter({}); }
};

} // namespace qv::test
