// Opening, editing, structure and errors of the table cursor.

#include "storage/Table.h"
#include "TestDataFolder.h"
#include "storage/Catalogue.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

namespace {

// Layout shared by every TableFixture test. The fourth value marks Nummer and Name as required,
// which the RequiredField check below relies on. Name allows 20 characters and Notiz is a memo of
// size 60. fileName "Tiere.db" lets the table also be found by that name.
TableDef animals() {
    TableDef t;
    t.name = QStringLiteral("tiere");
    t.fileName = QStringLiteral("Tiere.db");
    t.fields = {{QStringLiteral("Nummer"), FieldType::AutoInc, 0, true},
                {QStringLiteral("Name"), FieldType::String, 20, true},
                {QStringLiteral("Status"), FieldType::Integer},
                {QStringLiteral("GebDatum"), FieldType::Date},
                {QStringLiteral("Mutter"), FieldType::Integer},
                {QStringLiteral("Preis"), FieldType::Currency},
                {QStringLiteral("Aktiv"), FieldType::Boolean},
                {QStringLiteral("Notiz"), FieldType::Memo, 60}};
    t.primaryKey = {QStringLiteral("Nummer")};
    t.indexes = {{QStringLiteral("Nameidx"), {QStringLiteral("Name"), QStringLiteral("GebDatum")}},
                 {QStringLiteral("IdxMutter"), {QStringLiteral("Mutter"), QStringLiteral("GebDatum")}}};
    return t;
}

// SetUp only creates the table; each test opens its own cursor on it.
struct TableFixture : ::testing::Test {
    test::TestDataFolder folder;
    Database& db = *folder.db;

    void SetUp() override { db.createTable(animals()); }

    // Passing mother 0 leaves Mutter untouched, so it stays empty; this helper cannot store the
    // value 0.
    void add(Table& t, const QString& name, int status = 1, const QVariant& born = {}, int mother = 0) {
        t.append();
        t.fieldByName(QStringLiteral("Name")).setAsString(name);
        t.fieldByName(QStringLiteral("Status")).setValue(status);
        t.fieldByName(QStringLiteral("GebDatum")).setValue(born);
        if (mother) t.fieldByName(QStringLiteral("Mutter")).setValue(mother);
        t.post();
    }
    QStringList names(Table& t) {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("Name")).asString();
        return out;
    }
};

} // namespace

TEST_F(TableFixture, NamesMatchWithoutCaseAndSuffix) {
    // Table names match without regard to case and with or without the ".db" suffix. tableName()
    // always reports the stored name "tiere".
    for (const char* n : {"TIERE.DB", "tiere", "Tiere.db"}) {
        Table t(db, QString::fromLatin1(n));
        EXPECT_TRUE(t.exists()) << n;
        t.open();
        EXPECT_EQ(t.tableName(), QStringLiteral("tiere"));
    }
    // A table that does not exist reports exists() false, and open() fails with the TableNotFound
    // engine code.
    Table missing(db, QStringLiteral("gibtsnicht.db"));
    EXPECT_FALSE(missing.exists());
    try {
        missing.open();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::TableNotFound);
    }
}

TEST_F(TableFixture, AppendPostAssignsIdentityAndKeepsValues) {
    Table t(db, QStringLiteral("tiere"));
    t.open();
    EXPECT_TRUE(t.isEmpty());
    // An empty table is at bof and eof at the same time.
    EXPECT_TRUE(t.bof() && t.eof());
    QSignalSpy posted(&t, &Table::afterPost);
    t.append();
    EXPECT_EQ(t.state(), Table::State::Insert);
    // Field lookup ignores case. The 32-character name is stored cut to the field's 20 characters.
    t.fieldByName(QStringLiteral("name")).setAsString(QStringLiteral("Ein sehr langer Name über zwanzig"));
    // The text "3.4.2021" is read day first, giving 3 April 2021.
    t.fieldByName(QStringLiteral("GebDatum")).setAsString(QStringLiteral("3.4.2021"));
    t.fieldByName(QStringLiteral("Preis")).setAsFloat(1234.5678);
    t.fieldByName(QStringLiteral("Aktiv")).setAsBoolean(true);
    t.post();
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(t.state(), Table::State::Browse);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).asInteger(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(),
              QStringLiteral("Ein sehr langer Name")); // cut to 20
    EXPECT_EQ(t.fieldByName(QStringLiteral("GebDatum")).asDate(), QDate(2021, 4, 3));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Preis")).asFloat(), 1234.5678);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Aktiv")).asBoolean());
    // Status was never set, so it is null and reads as false.
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Status")).asBoolean());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Status")).isNull());
    // Auto-increment numbers are never reused, even after the newest record is deleted.
    add(t, QStringLiteral("Zwei"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).asInteger(), 2);
    t.deleteRecord();
    add(t, QStringLiteral("Drei"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).asInteger(), 3);
}

TEST_F(TableFixture, FailedPostChangesNothingAndKeepsInput) {
    // The added index "Eindeutig" makes Name unique. Uniqueness ignores case, as the key violation
    // for "ANTON" against "Anton" shows.
    db.addIndex(QStringLiteral("tiere"),
                IndexDef{QStringLiteral("Eindeutig"), {QStringLiteral("Name")}, false, true});
    Table t(db, QStringLiteral("tiere"));
    t.open();
    add(t, QStringLiteral("Anton"));
    // Required field missing.
    t.append();
    try {
        t.post();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::RequiredField);
    }
    // A failed post keeps the cursor in Insert, so the input can be corrected and posted again.
    EXPECT_EQ(t.state(), Table::State::Insert);
    // Unique key violated: the key-violation code, the table unchanged, the input still there.
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("ANTON"));
    try {
        t.post();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::KeyViolation);
    }
    EXPECT_EQ(t.state(), Table::State::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("ANTON"));
    // Cancel discards the insert and returns to Anton. No transaction is left open by the failed
    // posts.
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Anton"));
    EXPECT_FALSE(db.inTransaction());
    // An update that fails leaves the stored record as it was.
    add(t, QStringLiteral("Berta"));
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("anton"));
    EXPECT_THROW(t.post(), EngineError);
    t.cancel();
    Query q(db, QStringLiteral("SELECT Name FROM tiere ORDER BY Nummer"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(1, 0).toString(), QStringLiteral("Berta"));
}

TEST_F(TableFixture, EditCancelDeleteWithEventsAndStates) {
    Table t(db, QStringLiteral("tiere"));
    t.open();
    add(t, QStringLiteral("A"));
    add(t, QStringLiteral("B"));
    add(t, QStringLiteral("C"));
    t.setIndexName(QStringLiteral("Nameidx"));
    QSignalSpy cancelled(&t, &Table::afterCancel), deleted(&t, &Table::afterDelete),
        states(&t, &Table::stateChanged);
    // Setting a field while browsing, without edit or append, throws.
    EXPECT_THROW(t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x")), DatabaseError);
    t.findKey({QStringLiteral("b")});
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Bx"));
    EXPECT_TRUE(t.isModified());
    // Cancel restores the stored value and fires afterCancel. stateChanged fires for at least
    // Browse→Edit and Edit→Browse.
    t.cancel();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("B"));
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_GE(states.count(), 2);
    // A "before" handler can stop an operation quietly.
    t.beforeDelete = [](Table&) { throw Abort(); };
    t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 3);
    t.beforeDelete = nullptr;
    // Deleting B moves the cursor to C, the next record. Deleting C, the last one, falls back to
    // A, the one before. Deleting from an empty table throws.
    t.deleteRecord();
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("C")); // the next record
    t.deleteRecord();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(),
              QStringLiteral("A")); // at the end: the one before
    t.deleteRecord();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_THROW(t.deleteRecord(), DatabaseError);
    // Moving with pending input posts it; edit on an empty table inserts.
    t.edit();
    EXPECT_EQ(t.state(), Table::State::Insert);
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("D"));
    t.first();
    EXPECT_EQ(t.state(), Table::State::Browse);
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(TableFixture, ExclusiveAndReadOnlyOpening) {
    Table a(db, QStringLiteral("tiere")), b(db, QStringLiteral("tiere"));
    a.open();
    // An exclusive open fails with TableBusy while another cursor has the table open. Once b holds
    // the table exclusively, a plain open of a fails as well.
    b.setExclusive(true);
    try {
        b.open();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::TableBusy);
    }
    a.close();
    b.open();
    EXPECT_THROW(a.open(), EngineError);
    b.close();
    Table r(db, QStringLiteral("tiere"));
    // A cursor opened read-only refuses append with the ReadOnly code.
    r.setReadOnly(true);
    r.open();
    try {
        r.append();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::ReadOnly);
    }
}

TEST_F(TableFixture, StructureFieldsIndexesAndSizes) {
    Table t(db, QStringLiteral("tiere"));
    t.open();
    // Field lookup ignores case and is zero-based, so GebDatum, the fourth field, is 3. fieldIndex
    // returns -1 for an unknown name, while fieldByName throws.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("GEBDATUM")), 3);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("zzlDatum")), -1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).size(), 20);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Notiz")).size(), 60);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Notiz")).type(), FieldType::Memo);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).type(), FieldType::AutoInc);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Preis")).type(), FieldType::Currency);
    EXPECT_THROW(t.fieldByName(QStringLiteral("Fehlt")), DatabaseError);
    // The primary index comes first, followed by the two declared indexes in their declared order.
    QVector<IndexDef> ix = t.indexDefs();
    ASSERT_EQ(ix.size(), 3);
    EXPECT_TRUE(ix[0].primary);
    EXPECT_EQ(ix[1].name, QStringLiteral("Nameidx"));
    EXPECT_EQ(ix[1].fields, (QStringList{QStringLiteral("Name"), QStringLiteral("GebDatum")}));
    // Adding and deleting an index needs the table opened exclusively.
    try {
        t.addIndex(QStringLiteral("StatusIdx"), QStringLiteral("Status;Name"));
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::ExclusiveNeeded);
        EXPECT_EQ(e.message(), QStringLiteral("Table must be opened in exclusive mode"));
    }
    t.close();
    t.setExclusive(true);
    t.open();
    // The index fields are given as a semicolon-separated list. After reopening, the new index
    // appears after the remaining ones and the deleted one can no longer be selected.
    t.addIndex(QStringLiteral("StatusIdx"), QStringLiteral("Status;Name"));
    t.deleteIndex(QStringLiteral("IdxMutter"));
    t.close();
    t.setExclusive(false);
    t.open();
    ix = t.indexDefs();
    ASSERT_EQ(ix.size(), 3);
    EXPECT_EQ(ix[2].name, QStringLiteral("StatusIdx"));
    EXPECT_THROW(t.setIndexName(QStringLiteral("IdxMutter")), EngineError);
    // Deleting the primary index removes every index.
    db.deletePrimaryIndex(QStringLiteral("tiere"));
    EXPECT_EQ(t.indexDefs().size(), 1); // the auto-increment key is the row identity and stays
}

TEST_F(TableFixture, OlderLayoutFailsToOpenWithDatabaseError) {
    // An animal register of an older layout: the catalogue's later fields are missing.
    const TableDef* cat = catalogue::find(QStringLiteral("catstamm"));
    ASSERT_NE(cat, nullptr);
    TableDef old = *cat;
    old.fields.erase(std::remove_if(old.fields.begin(), old.fields.end(),
                                    [](const FieldDef& f) {
                                        return f.name == QLatin1String("zzlDatum") ||
                                               f.name == QLatin1String("Groesse") ||
                                               f.name == QLatin1String("Gewicht");
                                    }),
                     old.fields.end());
    db.createTable(old);
    Table t(db, QStringLiteral("catstamm.db"));
    try {
        t.open();
        FAIL();
    } catch (const EngineError&) {
        FAIL() << "an older layout is a database error, not an engine error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zzlDatum")));
    }
    // The failed open leaves the cursor closed and no open count held on the table.
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(db.openCount(QStringLiteral("catstamm")), 0);
    // Adding the three columns at the end brings the stored table in line with the catalogue, and
    // opening then succeeds. zzlDatum, the first of the three added, sits at fieldCount - 3.
    Query alter(
        db, QStringLiteral(
                "ALTER TABLE \"catstamm.db\" ADD zzlDatum DATE, ADD Groesse CHAR(10), ADD Gewicht CHAR(10)"));
    alter.exec();
    t.open();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Groesse")).size(), 10);
    EXPECT_EQ(t.fieldByName(QStringLiteral("zzlDatum")).type(), FieldType::Date);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("zzlDatum")), t.fieldCount() - 3); // added at the end
}

TEST_F(TableFixture, LookupAndCalculatedFields) {
    TableDef breeds;
    breeds.name = QStringLiteral("rassen");
    breeds.fields = {{QStringLiteral("Code"), FieldType::AutoInc},
                     {QStringLiteral("RName"), FieldType::String, 30}};
    breeds.primaryKey = {QStringLiteral("Code")};
    db.createTable(breeds);
    // Beagle is the only breed and gets Code 1.
    Query(db, QStringLiteral("INSERT INTO rassen (RName) VALUES ('Beagle')")).exec();
    Table t(db, QStringLiteral("tiere"));
    // RassenName shows RName from the rassen row whose Code equals this record's Status. Both this
    // and the calculated field are added before open().
    t.addLookupField(QStringLiteral("RassenName"), QStringLiteral("Status"), QStringLiteral("rassen"),
                     QStringLiteral("Code"), QStringLiteral("RName"));
    t.addCalculatedField(QStringLiteral("Anzeige"), FieldType::String, 40);
    // onCalcFields builds Anzeige from Name and the lookup value. Bello has Status 1 and so shows
    // "Bello (Beagle)".
    t.onCalcFields = [](Table& tt) {
        tt.fieldByName(QStringLiteral("Anzeige"))
            .setAsString(tt.fieldByName(QStringLiteral("Name")).asString() + QStringLiteral(" (") +
                         tt.fieldByName(QStringLiteral("RassenName")).asString() + u')');
    };
    t.open();
    add(t, QStringLiteral("Bello"), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("RassenName")).asString(), QStringLiteral("Beagle"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Anzeige")).asString(), QStringLiteral("Bello (Beagle)"));
    // Calculated fields refuse direct input. A Status with no matching breed leaves the lookup
    // null.
    EXPECT_THROW(t.fieldByName(QStringLiteral("Anzeige")).setAsString(QStringLiteral("x")), DatabaseError);
    add(t, QStringLiteral("Fremd"), 7);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("RassenName")).isNull());
}

TEST_F(TableFixture, MasterPasswordProtectsTable) {
    Table t(db, QStringLiteral("tiere"));
    t.open();
    // Setting the master password needs the table opened exclusively.
    EXPECT_THROW(db.setMasterPassword(t, QStringLiteral("geheim")), EngineError);
    t.close();
    t.setExclusive(true);
    t.open();
    db.setMasterPassword(t, QStringLiteral("geheim"));
    t.close();
    EXPECT_TRUE(db.tableHasPassword(QStringLiteral("Tiere.db")));
    t.setExclusive(false);
    // Once the table has a password, opening it fails with PasswordNeeded until registerPassword
    // supplies the password on the Database.
    try {
        t.open();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::PasswordNeeded);
    }
    db.registerPassword(QStringLiteral("geheim"));
    t.open();
    EXPECT_TRUE(t.isOpen());
    // Only a salted hash is stored.
    Query q(db, QStringLiteral(
                    "SELECT count(*) FROM qv_protection WHERE hash LIKE '%geheim%' OR salt LIKE '%geheim%'"));
    q.open();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(TableFixture, PostedRecordSurvivesAKilledProcess) {
    const QString dir = folder.path();
    // The child process writes through its own Database. It ends with _exit, which skips
    // destructors and atexit handlers, so nothing is closed and the child does not go on to run
    // the remaining tests.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Database child;
        child.open(dir);
        Table t(child, QStringLiteral("tiere"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Überlebt"));
        t.post();
        _exit(0); // no close, no checkpoint
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // After the child has ended, a fresh Database must find the posted row.
    Database again;
    again.open(dir);
    Query q(again, QStringLiteral("SELECT Name FROM tiere"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Überlebt"));
}

TEST(DatabaseOpen, MissingOrForeignFileIsAnEngineError) {
    QTemporaryDir dir;
    Database db;
    // Opening an empty folder fails and creates no database file.
    EXPECT_THROW(db.open(dir.path()), EngineError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QLatin1String(Database::FileName)))); // nothing created
    // A file of 4096 'x' bytes in place of the database must be reported as FileCorrupt.
    QFile f(dir.filePath(QLatin1String(Database::FileName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        db.open(dir.path());
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.code(), EngineCode::FileCorrupt);
    }
    EXPECT_FALSE(Database::dataFolderHasTable(dir.path(), QStringLiteral("catstamm.db")));
}

TEST_F(TableFixture, FailedPostInsideALargerChangeUndoesOnlyItself) {
    db.addIndex(QStringLiteral("tiere"),
                IndexDef{QStringLiteral("Eindeutig"), {QStringLiteral("Name")}, false, true});
    Table t(db, QStringLiteral("tiere"));
    t.open();
    // The posts below run inside a transaction begun here.
    db.begin();
    Query(db, QStringLiteral("INSERT INTO tiere (Name) VALUES ('Vorher')")).exec();
    t.append(); // the same name again: the storage refuses this post
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("VORHER"));
    // The failed post undoes only its own insert. The outer transaction stays open and keeps
    // "Vorher", and commit then stores both rows.
    EXPECT_THROW(t.post(), EngineError);
    t.cancel();
    EXPECT_TRUE(db.inTransaction());
    Query(db, QStringLiteral("INSERT INTO tiere (Name) VALUES ('Nachher')")).exec();
    db.commit();
    EXPECT_FALSE(db.inTransaction());
    Query q(db, QStringLiteral("SELECT Name FROM tiere ORDER BY Nummer"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("Vorher"));
    EXPECT_EQ(q.value(1, 0).toString(), QStringLiteral("Nachher"));
}

TEST_F(TableFixture, IntegerOutsideItsFieldIsRefusedNotWrapped) {
    Table t(db, QStringLiteral("tiere"));
    t.open();
    add(t, QStringLiteral("Hera"));
    t.edit();
    // Edges of a 32-bit field are stored and read back exactly.
    for (const QVariant& v : {QVariant(qint64(2147483647)), QVariant(qint64(-2147483647 - 1)),
                              QVariant(QStringLiteral(" 2147483647 "))}) {
        t.fieldByName(QStringLiteral("Mutter")).setValue(v);
        EXPECT_EQ(t.fieldByName(QStringLiteral("Mutter")).asLargeInt(), v.toString().trimmed().toLongLong());
    }
    t.fieldByName(QStringLiteral("Mutter")).setValue(7);
    // Each value is outside 32 bits and must be refused with a message naming the field and the
    // range. The field keeps its previous 7.
    for (const QVariant& v : {QVariant(qint64(99999999999)), QVariant(QStringLiteral("99999999999")),
                              QVariant(qint64(2147483648)), QVariant(QStringLiteral("-2147483649"))}) {
        try {
            t.fieldByName(QStringLiteral("Mutter")).setValue(v);
            ADD_FAILURE() << v.toString().toStdString() << " accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Mutter"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("außerhalb des erlaubten Bereichs"))) << e.what();
        }
        EXPECT_EQ(t.fieldByName(QStringLiteral("Mutter")).asInteger(), 7); // the input is left as it was
    }
    t.post();
    // A value beyond 32 bits written by other means reads as itself, and asInteger refuses it
    // instead of handing out another animal's number.
    Query(db, QStringLiteral("UPDATE tiere SET Mutter = 99999999999")).exec();
    t.refresh();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Mutter")).value().toLongLong(), 99999999999);
    EXPECT_THROW(t.fieldByName(QStringLiteral("Mutter")).asInteger(), DatabaseError);
    // Short fields: the same rule for text input.
    EXPECT_THROW(Field::toStorage(FieldType::Short, 0, QStringLiteral("32768")), DatabaseError);
    EXPECT_EQ(Field::toStorage(FieldType::Short, 0, QStringLiteral("-32768")).toLongLong(), -32768);
}

// A moment is shown as the breeder enters it: a day at midnight as the date alone, otherwise with its time;
// the text shown reads back as the same moment.
TEST(FieldText, MomentsShowAndReadBackAsEntered) {
    // Sets German formatting for the display text. The last line restores the C locale so later
    // tests in the process do not see it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        QDateTime moment;
        const char* shown;
    } cases[] = {
        {QDateTime(QDate(2021, 6, 11), QTime(0, 0)), "11.06.2021"},
        {QDateTime(QDate(2021, 6, 11), QTime(14, 30)), "11.06.2021 14:30"},
        {QDateTime(QDate(2021, 6, 11), QTime(14, 30, 5)), "11.06.2021 14:30:05"},
    };
    // A midnight moment shows the date alone, and seconds appear only when they are not zero. Each
    // shown text must convert back to the same moment in ISO form.
    for (const Case& c : cases) {
        const QString shown = Field::displayText(FieldType::DateTime, c.moment);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(Field::toStorage(FieldType::DateTime, 0, shown).toString(),
                  c.moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    }
    // An hour of 25 is not a valid time and is refused.
    EXPECT_THROW(Field::toStorage(FieldType::DateTime, 0, QStringLiteral("11.06.2021 25:00")), DatabaseError);
    QLocale::setDefault(QLocale::c());
}
