// Opening and upgrading the tables at start: data folders of older program versions, built here
// in code, reach the current layout in one start, and a second start changes nothing.

#include "storage/Upgrade.h"
#include "TestDataFolder.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Converts to std::string so gtest prints the text itself in failure output.
std::string s(const QString& q) {
    return q.toStdString();
}

// A catalogue layout with fields left out (and with them every index on them), as an older
// program version wrote the table.
TableDef older(const QString& table, const QStringList& dropFields, const QStringList& dropIndexes = {},
               const QVector<IndexDef>& extraIndexes = {}) {
    // Starts from the catalogue's current definition and strips it down to an older layout.
    TableDef t = *catalogue::find(table);
    for (const QString& f : dropFields) {
        const int i = t.fieldIndex(f);
        // A misspelled field name stops the test here instead of silently keeping the field.
        if (i < 0) throw std::runtime_error("no field " + s(f));
        t.fields.remove(i);
    }
    QVector<IndexDef> kept;
    for (const IndexDef& ix : t.indexes) {
        // An index goes if its name is listed, compared case-sensitively, or if any of its fields
        // is dropped, compared case-insensitively.
        bool onDropped = dropIndexes.contains(ix.name);
        for (const QString& f : ix.fields)
            onDropped = onDropped || dropFields.contains(f, Qt::CaseInsensitive);
        if (!onDropped) kept << ix;
    }
    // Extra indexes are appended after the kept ones, so an older index may reuse the name of one
    // removed above.
    t.indexes = kept + extraIndexes;
    return t;
}

// The layout with one field of another type: a table that exists but cannot be opened.
TableDef withFieldOfOtherType(TableDef t, const QString& field, FieldType type, int size = 0) {
    // The size is overwritten as well, so a type without a size gets 0 from the default argument.
    FieldDef& f = t.fields[t.fieldIndex(field)];
    f.type = type;
    f.size = size;
    return t;
}

// Builds an INSERT with each key as a quoted column and as a named parameter ":key". Both loops
// walk the map in its sorted key order, so the columns and the bound values stay in step. Fields
// not in the map get no value from the statement.
void insert(Database& db, const QString& table, const QVariantMap& values) {
    QStringList cols, params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << u'"' + it.key() + u'"';
        params << u':' + it.key();
    }
    Query q(
        db,
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, cols.join(u','), params.join(u',')));
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
}

// Runs the statement as a query and returns all result rows as vectors of values.
QVector<QVector<QVariant>> select(Database& db, const QString& sql) {
    Query q(db, sql);
    q.open();
    return q.rows();
}

int count(Database& db, const QString& table) {
    // QVector::value returns an empty QVariant when no row or column is there, so this yields 0
    // rather than failing.
    return select(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).value(0).value(0).toInt();
}

QString describeFields(const TableDef& t) {
    QStringList out;
    for (const FieldDef& f : t.fields)
        out << QStringLiteral("%1 %2(%3)").arg(f.name, fieldTypeName(f.type)).arg(f.size);
    return out.join(u'\n');
}

// Indexes as a set: the upgrade adds them in another order than a new folder has them.
QString describeIndexes(const TableDef& t) {
    QStringList out;
    for (const IndexDef& ix : t.indexes)
        out << ix.name + u':' + ix.fields.join(u';');
    out.sort();
    // Only the secondary indexes are sorted; the primary key fields keep their order, since their
    // order matters.
    return QStringLiteral("primary:") + t.primaryKey.join(u';') + u'\n' + out.join(u'\n');
}

// Every table of the folder with its layout and every record: what a start may not change twice.
QString snapshot(Database& db) {
    QStringList out;
    for (const QString& name : db.tableNames()) {
        // Uses the stored layout, and keeps the indexes unsorted. Both snapshots come from the
        // same folder, so their order should not differ between starts.
        const TableDef t = db.physicalLayout(name);
        out << QStringLiteral("== ") + name << describeFields(t);
        QStringList ix;
        for (const IndexDef& i : t.indexes)
            ix << i.name + u':' + i.fields.join(u';');
        out << QStringLiteral("primary:") + t.primaryKey.join(u';') << ix;
        // Rows are listed by rowid. Empty values are written as <null>, so they never compare
        // equal to an empty string.
        for (const auto& row : select(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(u'|');
        }
    }
    return out.join(u'\n');
}

// Collects what a start reports, as the error dialog and the message boxes would show it.
struct Start {
    QStringList reported; // file names handed to the error dialog
    QList<int> messages;
    UpgradeResult result;

    // The first callback collects the file name of each reported exception, the second each
    // message number. The result is kept for the assertions.
    void run(Database& db) {
        Upgrade up(
            db, [this](const std::exception&, const QString& file) { reported << file; },
            [this](int n) { messages << n; });
        result = up.runStart();
    }
};

void createAllBut(Database& db, const QStringList& skip) {
    // Every catalogue table not named in skip is created in its current layout.
    for (const TableDef& t : catalogue::all())
        if (!skip.contains(t.name)) db.createTable(t);
}

// Fields of the litter book that the older layout lacks.
const QStringList wurfbuchLaterFields{"Wurfstaerke", "Totgeboren", "Verendet",       "Ammenaufzucht",
                                      "Endabnahme",  "Verfassung", "Besichtam",      "Besichtvon",
                                      "Abnahmeam",   "Abnahmevon", "Decktermin2",    "Wurfbez",
                                      "Kennzeichen", "Verblieben", "Eingeschlaefert"};

// A data folder of an older program version, with a few records in the upgraded tables.
void buildOldFolder(Database& db, bool withOldTraits) {
    // Tables in changed are created below in an older layout. Tables in missing are not created at
    // all, so the start has to add them.
    QStringList changed{"catstamm", "merkmale", "katzemerkmal", "rasse",
                        "farbe",    "wurfbuch", "deckbuch",     "eigen"};
    QStringList missing{"topkatze", "zusatz", "bewert", "rasseergaenzen"};
    createAllBut(db, changed + missing);
    db.createTable(older("catstamm", {"zzlDatum", "Groesse", "Gewicht"}, {"GebDatum", "Farbe"}));
    // With false, merkmale does not exist at all and the start must create it, which makes the
    // second test instance.
    if (withOldTraits) db.createTable(older("merkmale", {"Kuerzel"}, {"Bezeichnung"}));
    db.createTable(older("katzemerkmal", {"Kennzeichen"}));
    db.createTable(older("rasse", {"Haarart", "Haarlos", "Faltohr"}, {"RKurznameRCode"}));
    db.createTable(older("farbe", {}, {"FarbnummerLaufendeNummer"}));
    // The litter book's older indexes all differ from today's.
    db.createTable(older("wurfbuch", wurfbuchLaterFields,
                         {"KatzeIdx", "KatzeKaterWurftag", "KaterKatzeWurftag"},
                         {IndexDef{"KatzeIdx", {"Katze", "LaufendeNummer"}}, IndexDef{"Wurftag", {"Wurftag"}},
                          IndexDef{"KaterIdx", {"Kater", "Decktermin"}}}));
    db.createTable(older("deckbuch", {"Wurftag"}));
    db.createTable(older("eigen", {"Land", "EMail"}));

    // Bello gets no birth date. Two breed names contain Langhaar or Kurzhaar and Boxer neither,
    // which the hair-kind check relies on.
    insert(db, "catstamm", {{"Name", "Asta vom Walde"}, {"Geschlecht", "2"}, {"GebDatum", "2001-04-02"}});
    insert(db, "catstamm", {{"Name", "Bello"}, {"Geschlecht", "1"}, {"FellFarbe", "braun"}});
    insert(db, "katzemerkmal", {{"Katze", 1}, {"Merkmal", 2}});
    insert(db, "rasse", {{"RName", "Deutsch Langhaar"}, {"RKurzname", "DL"}});
    insert(db, "rasse", {{"RName", "Deutsch Kurzhaar"}, {"RKurzname", "DK"}});
    insert(db, "rasse", {{"RName", "Boxer"}, {"RKurzname", "BX"}});
    insert(db, "farbe", {{"Farbnummer", "12"}, {"Farbname", "braun"}});
    insert(db, "wurfbuch",
           {{"Katze", 1}, {"Kater", 2}, {"Decktermin", "2003-01-05"}, {"Wurftag", "2003-03-09"}});
    insert(db, "deckbuch", {{"Kater", 2}, {"Katze", 1}, {"Decktermin", "2003-01-05"}});
    insert(db, "eigen", {{"Name", "Muster"}, {"Vorname", "Erika"}, {"Update", "3.1"}});
}

} // namespace

class OldDataFolder : public ::testing::TestWithParam<bool> {
protected:
    test::TestDataFolder folder;
    Database& db = *folder.db;
    // Closes the connection and reopens the same folder, so the next start works on what was
    // written rather than on state held by the old connection.
    void restart() {
        db.close();
        db.open(folder.path());
    }
};

TEST_P(OldDataFolder, OneStartBringsItToTheCurrentLayoutAndASecondChangesNothing) {
    buildOldFolder(db, GetParam());
    restart();
    Start first;
    first.run(db);
    EXPECT_TRUE(first.reported.isEmpty()) << s(first.reported.join(u','));
    EXPECT_TRUE(first.messages.isEmpty());
    EXPECT_FALSE(first.result.programEnd());
    // changed() is expected true here, while the second start must report no changes at all.
    EXPECT_TRUE(first.result.changed());

    // Every table the start works on has the catalogue's fields and indexes, the added tables too.
    for (const TableDef& want : catalogue::all()) {
        // rasseergaenzen is not required to exist after the start, so it is skipped before the
        // existence assertion.
        if (want.name == QLatin1String("rasseergaenzen")) continue;
        SCOPED_TRACE(s(want.name));
        ASSERT_TRUE(db.tableExists(want.name));
        const TableDef got = db.physicalLayout(want.name);
        EXPECT_EQ(s(describeFields(got)), s(describeFields(want)));
        EXPECT_EQ(s(describeIndexes(got)), s(describeIndexes(want)));
    }
    // The opened list holds the file names in the mixed case in which the views name them, not the
    // lower-case table names.
    for (const char* t : {"catstamm.db", "EIGEN.DB", "rasse.db", "wurfbuch.db", "deckbuch.db", "Merkmale.db",
                          "KatzeMerkmal.db", "TopKatze.db", "zusatz.db", "Bewert.db", "Farbe.db"})
        EXPECT_TRUE(first.result.opened.contains(QString::fromUtf8(t))) << t;

    // The records of the older tables are kept; the new tables hold their fixed records.
    EXPECT_EQ(count(db, "catstamm"), 2);
    EXPECT_EQ(count(db, "wurfbuch"), 1);
    EXPECT_EQ(count(db, "deckbuch"), 1);
    EXPECT_EQ(select(db, "SELECT Name, \"Update\" FROM eigen")[0][1].toString(), QStringLiteral("3.1"));
    const auto top = select(db, "SELECT Katze, Farbe FROM topkatze ORDER BY LaufendeNummer");
    // topkatze did not exist before; the start fills it with exactly five records, each with an
    // empty Katze and Farbe 16777215.
    ASSERT_EQ(top.size(), 5);
    for (const auto& r : top) {
        EXPECT_TRUE(r[0].isNull());
        EXPECT_EQ(r[1].toLongLong(), 16777215);
    }
    const auto traits =
        select(db, "SELECT LaufendeNummer, Kuerzel, Bezeichnung, farbe FROM merkmale ORDER BY 1");
    // The same two trait records with numbers 1 and 2 must appear whether merkmale was older or
    // missing; the Kuerzel field is filled in both cases.
    ASSERT_EQ(traits.size(), 2);
    EXPECT_EQ(traits[0][0].toInt(), 1);
    EXPECT_EQ(traits[0][1].toString() + '/' + traits[0][2].toString(), QStringLiteral("Klon/Klon"));
    EXPECT_EQ(traits[0][3].toLongLong(), 16711680);
    EXPECT_EQ(traits[1][0].toInt(), 2);
    EXPECT_EQ(traits[1][1].toString() + '/' + traits[1][2].toString(), QStringLiteral("Fd/Foundation"));
    EXPECT_EQ(traits[1][3].toLongLong(), 255);
    // The breeds got their hair kind from their names.
    const auto hair = select(db, "SELECT RName, Haarart FROM rasse ORDER BY RCode");
    EXPECT_EQ(hair[0][1].toString(), QStringLiteral("1"));
    EXPECT_EQ(hair[1][1].toString(), QStringLiteral("2"));
    EXPECT_TRUE(hair[2][1].isNull());

    // A second start finds nothing to do, and leaves what the user has changed since alone.
    Query(db, "UPDATE rasse SET Haarart = '3' WHERE RName = 'Deutsch Langhaar'").exec();
    restart();
    const QString before = snapshot(db);
    Start second;
    second.run(db);
    // Any entry in changes would mean the second start performed an upgrade step; the joined list
    // is printed on failure.
    EXPECT_TRUE(second.result.changes.isEmpty()) << s(second.result.changes.join(u'\n'));
    EXPECT_TRUE(second.reported.isEmpty());
    EXPECT_TRUE(second.messages.isEmpty());
    EXPECT_EQ(s(snapshot(db)), s(before));
}

// Names the two instances after the parameter, so a failure shows which folder variant broke.
INSTANTIATE_TEST_SUITE_P(Traits, OldDataFolder, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OlderTraitTable" : "NoTraitTable"; });

TEST(UpgradeStart, OpensTheCallersOwnViews) {
    test::TestDataFolder folder;
    Database& db = *folder.db;
    buildOldFolder(db, true);
    // Built without callbacks: failures are read from result().failed at the end instead.
    Upgrade up(db);
    Table merkmale(db, "Merkmale.db"), animals(db, "catstamm.db"), breeds(db, "rasse.db");
    animals.setIndexName("GebDatum"); // an index the start itself adds
    breeds.setReadOnly(true);         // the global data module reads only
    Upgrade::MainTables main;
    main.merkmale = &merkmale;
    main.animalList = &animals;
    // The three calls come in this order: main window tables, own data, then global data. Each
    // fills in the views the caller handed over in the structs.
    up.openMainWindowTables(main);
    ASSERT_TRUE(up.openOwnData());
    Upgrade::GlobalTables global;
    global.breed = &breeds;
    up.openGlobalDataTables(global);

    ASSERT_TRUE(merkmale.isOpen());
    EXPECT_TRUE(merkmale.isReadOnly()); // left read-only after the two traits were added
    EXPECT_EQ(merkmale.recordCount(), 2);
    ASSERT_TRUE(animals.isOpen());
    // The view sees zzlDatum, a field added by the start, so it was opened only after the table
    // was upgraded.
    EXPECT_NE(animals.findField("zzlDatum"), nullptr);
    EXPECT_EQ(animals.fieldByName("Name").asString(), QStringLiteral("Bello")); // no birth date sorts first
    ASSERT_TRUE(breeds.isOpen());
    EXPECT_TRUE(breeds.isReadOnly());
    // The first breed, Deutsch Langhaar, got hair kind 1 from its name, though the view it is read
    // through is read-only.
    EXPECT_EQ(breeds.fieldByName("Haarart").asString(), QStringLiteral("1"));
    EXPECT_TRUE(up.result().failed.isEmpty()) << s(up.result().failed.join(u','));
}

TEST(UpgradeStart, TablesThatExistButCannotBeOpenedAreReportedAndKept) {
    test::TestDataFolder folder;
    Database& db = *folder.db;
    // Five tables exist with one field of a type that differs from the catalogue. catstamm is also
    // older, so the start first adds its missing fields and then still cannot open it.
    createAllBut(db, {"topkatze", "zusatz", "bewert", "merkmale", "catstamm"});
    db.createTable(withFieldOfOtherType(*catalogue::find("topkatze"), "Farbe", FieldType::String, 10));
    db.createTable(withFieldOfOtherType(*catalogue::find("zusatz"), "Verein", FieldType::Integer));
    db.createTable(withFieldOfOtherType(*catalogue::find("bewert"), "Katze", FieldType::Date));
    db.createTable(withFieldOfOtherType(*catalogue::find("merkmale"), "farbe", FieldType::String, 8));
    // An older animal table that still fails once its new fields are there.
    db.createTable(withFieldOfOtherType(older("catstamm", {"zzlDatum", "Groesse", "Gewicht"}), "Rasse",
                                        FieldType::Date));
    insert(db, "topkatze", {{"Katze", 7}, {"Farbe", "weiss"}});
    insert(db, "zusatz", {{"Verein", 3}});
    insert(db, "bewert", {{"Katze", "2001-01-01"}});
    insert(db, "catstamm", {{"Name", "Asta"}, {"Geschlecht", "2"}});

    Start start;
    start.run(db);
    QStringList reported = start.reported;
    reported.removeDuplicates();
    reported.sort();
    // A table may be reported more than once, hence the removal of duplicates and the sort. zusatz
    // is not among the reported names, yet it is not opened either.
    EXPECT_EQ(s(reported.join(u',')), "Bewert.db,Merkmale.db,TopKatze.db,catstamm.db");
    // The whole start shows one message, number 9, and does not end the program.
    EXPECT_EQ(start.messages, QList<int>{9});
    EXPECT_FALSE(start.result.programEnd());
    for (const char* t : {"TopKatze.db", "zusatz.db", "Bewert.db", "Merkmale.db", "catstamm.db"})
        EXPECT_FALSE(start.result.opened.contains(QString::fromUtf8(t))) << t;

    // Nothing was created anew: the stored layouts and records are those of before.
    EXPECT_EQ(db.physicalLayout("topkatze").field("Farbe")->type, FieldType::String);
    EXPECT_EQ(db.physicalLayout("zusatz").field("Verein")->type, FieldType::Integer);
    EXPECT_EQ(db.physicalLayout("bewert").field("Katze")->type, FieldType::Date);
    EXPECT_EQ(count(db, "topkatze"), 1);
    EXPECT_EQ(count(db, "zusatz"), 1);
    EXPECT_EQ(count(db, "bewert"), 1);
    EXPECT_EQ(count(db, "merkmale"), 0); // not seeded while it cannot be opened
    EXPECT_EQ(count(db, "catstamm"), 1);
    // zzlDatum is present although the table could not be opened afterwards, so the added fields
    // stay.
    EXPECT_NE(db.physicalLayout("catstamm").field("zzlDatum"), nullptr);
}

// --- own data -----------------------------------------------------------------------------------

struct OwnDataCase {
    const char* name;
    std::function<void(Database&)> build;
    // The message numbers the start is expected to show, in order.
    QList<int> messages;
    // Expected return of openOwnData; false must also mean programEnd().
    bool ok;
    bool landAfter; // the table has the field Land afterwards
};

class OwnData : public ::testing::TestWithParam<OwnDataCase> {};

TEST_P(OwnData, OpensOrStopsTheProgramWithItsMessage) {
    const OwnDataCase& c = GetParam();
    test::TestDataFolder folder;
    Database& db = *folder.db;
    c.build(db);
    // One record is added so the test can check that no outcome loses or duplicates it.
    if (db.tableExists("eigen")) insert(db, "eigen", {{"Name", "Muster"}});
    QList<int> messages;
    QStringList reported;
    Upgrade up(
        db, [&](const std::exception&, const QString& f) { reported << f; }, [&](int n) { messages << n; });
    Table ownAddress(db, "EIGEN.DB");
    // Passes the caller's view of EIGEN.DB for openOwnData to open.
    EXPECT_EQ(up.openOwnData(&ownAddress), c.ok);
    EXPECT_EQ(up.result().programEnd(), !c.ok);
    EXPECT_EQ(messages, c.messages);
    EXPECT_TRUE(reported.isEmpty());
    if (db.tableExists("eigen")) {
        EXPECT_EQ(db.physicalLayout("eigen").field("Land") != nullptr, c.landAfter);
        EXPECT_EQ(count(db, "eigen"), 1);
    }
}

// Sets the width of Update. withLand chooses between the current layout and the older one without
// Land and EMail.
TableDef ownWithUpdate(int width, bool withLand) {
    TableDef t = withLand ? *catalogue::find("eigen") : older("eigen", {"Land", "EMail"});
    t.fields[t.fieldIndex("Update")].size = width;
    return t;
}

// Only a missing table gives 6, an Update of width 15 or no Update gives 7, and a field of another
// type gives 8. The width-15 case without Land still has Land afterwards, so that field is added
// before the start stops.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OwnData,
    ::testing::Values(
        OwnDataCase{"Current", [](Database& db) { db.createTable("eigen"); }, {}, true, true},
        OwnDataCase{
            "WithoutLand", [](Database& db) { db.createTable(ownWithUpdate(20, false)); }, {}, true, true},
        OwnDataCase{
            "UpdateWidth15", [](Database& db) { db.createTable(ownWithUpdate(15, true)); }, {7}, false, true},
        OwnDataCase{"UpdateWidth15WithoutLand",
                    [](Database& db) { db.createTable(ownWithUpdate(15, false)); },
                    {7},
                    false,
                    true},
        OwnDataCase{"WithoutUpdate",
                    [](Database& db) {
                        // Without Update the start stops before Land is added, so landAfter is
                        // false.
                        db.createTable(older("eigen", {"Update", "Land", "EMail"}));
                    },
                    {7},
                    false,
                    false},
        OwnDataCase{"FieldOfOtherType",
                    [](Database& db) {
                        // Zwinger stored as a date instead of its catalogue type makes the table
                        // unopenable.
                        db.createTable(
                            withFieldOfOtherType(*catalogue::find("eigen"), "Zwinger", FieldType::Date));
                    },
                    {8},
                    false,
                    true},
        OwnDataCase{"Missing", [](Database&) {}, {6}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeStart, OwnDataFailureEndsTheStartBeforeTheOtherModules) {
    test::TestDataFolder folder;
    Database& db = *folder.db;
    // rasse gets an older layout here so the assertion below can tell whether the global data step
    // ran.
    createAllBut(db, {"eigen", "rasse"});
    db.createTable(ownWithUpdate(15, true));
    db.createTable(older("rasse", {"Haarart", "Haarlos", "Faltohr"}));
    Start start;
    start.run(db);
    EXPECT_TRUE(start.result.programEnd());
    EXPECT_EQ(start.messages, QList<int>{7});
    // The global data module never ran: the breeds table keeps its older layout.
    EXPECT_EQ(db.physicalLayout("rasse").field("Haarart"), nullptr);
}

// --- indexes -------------------------------------------------------------------------------------

TEST(EnsureIndex, AddsAnIndexOnlyWhenNoIndexHasTheseFields) {
    test::TestDataFolder folder;
    Database& db = *folder.db;
    // The catalogue's FarbnummerLaufendeNummer is replaced by Nummern on the same two fields.
    TableDef colour = older("farbe", {}, {"FarbnummerLaufendeNummer"},
                            {IndexDef{"Nummern", {"Farbnummer", "LaufendeNummer"}}});
    db.createTable(colour);
    QStringList reported;
    Upgrade up(db, [&](const std::exception&, const QString& f) { reported << f; });

    // Same fields under another name and in another case: nothing to do.
    EXPECT_TRUE(up.ensureIndex("Farbe.db", "FarbnummerLaufendeNummer", "FARBNUMMER;laufendenummer"));
    // The primary key counts as an index.
    EXPECT_TRUE(up.ensureIndex("Farbe.db", "Nr", "LaufendeNummer"));
    // Neither call recorded a change, so both requests were met without adding an index.
    EXPECT_TRUE(up.result().changes.isEmpty());

    // A missing index is added on an open view, which is open again afterwards.
    Table view(db, "Farbe.db");
    view.open();
    // The view overload adds the index while the view is open and leaves it open afterwards.
    EXPECT_TRUE(up.ensureIndex(view, "NameNummer", "Farbname;Farbnummer"));
    EXPECT_TRUE(view.isOpen());
    EXPECT_NE(db.physicalLayout("farbe").index("NameNummer"), nullptr);
    EXPECT_EQ(up.result().changes.size(), 1);

    // While another view holds the table the index cannot be added: reported, the view stays.
    Table other(db, "Farbe.db");
    other.open();
    // With a second open view the index cannot be added: false is returned, Farbe.db is reported
    // once, and the table keeps its layout.
    EXPECT_FALSE(up.ensureIndex(view, "Rasseinfo", "Rasseinfo"));
    EXPECT_EQ(reported, QStringList{"Farbe.db"});
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(db.physicalLayout("farbe").index("Rasseinfo"), nullptr);
}

// --- hair kinds ----------------------------------------------------------------------------------

struct HairCase {
    const char* breed;
    QVariant withoutReference; // Haarart
    QVariant withReference;    // Haarart, Haarlos, Faltohr joined by '/'
};

class HaarartErgaenzen : public ::testing::Test {
protected:
    test::TestDataFolder folder;
    Database& db = *folder.db;
    QStringList reported;

    // Without the reference table a name with a long-hair word gives 1, with a short-hair word
    // gives 2, and with neither stays empty. "Langhaar und Kurzhaar" has both and gives 1.
    const QVector<HairCase> cases{
        {"Deutsch Langhaar", "1", "2//J"}, // the reference table wins over the name
        {"LANGHAARIGER Collie", "1", "1"},
        {"Persian Longhair", "1", "1"},
        {"Chihuahua Long-Hair", "1", "1"},
        {"Deutsch Kurzhaar", "2", "2"},
        {"kurzhaar-Dackel", "2", "2"},
        {"British Shorthair", "2", "2"},
        {"Short-Hair Pointer", "2", "2"},
        {"Langhaar und Kurzhaar", "1", "1"},
        {"Pudel", {}, "3/J/N"},
        {"Boxer", {}, {}},
    };

    void SetUp() override {
        // Created by name in its current layout, so all three hair fields start empty.
        db.createTable("rasse");
        for (const HairCase& c : cases)
            insert(db, "rasse", {{"RName", QString::fromUtf8(c.breed)}});
    }

    QStringList run() {
        Upgrade up(db, [&](const std::exception&, const QString& f) { reported << f; });
        Table breed(db, "rasse.db");
        breed.open();
        // HaarartErgaenzen works on an already open view of the breeds.
        up.HaarartErgaenzen(breed);
        QStringList out;
        for (const auto& r : select(db, "SELECT Haarart, Haarlos, Faltohr FROM rasse ORDER BY RCode")) {
            QStringList parts;
            for (const QVariant& v : r)
                parts << (v.isNull() ? QString() : v.toString());
            // Trailing empty parts are dropped but inner ones kept. A breed with only Haarart "1"
            // reads "1", while "2", empty, "J" reads "2//J".
            while (!parts.isEmpty() && parts.last().isEmpty())
                parts.removeLast();
            out << parts.join(u'/');
        }
        return out;
    }
};

TEST_F(HaarartErgaenzen, WithoutReferenceTableTakesTheKindFromTheBreedName) {
    const QStringList got = run();
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(s(got[i]), s(cases[i].withoutReference.toString())) << cases[i].breed;
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(HaarartErgaenzen, CopiesFromTheReferenceTableWhereItKnowsTheBreed) {
    db.createTable("rasseergaenzen");
    insert(db, "rasseergaenzen", {{"RName", "Deutsch Langhaar"}, {"Haarart", "2"}, {"Faltohr", "J"}});
    insert(db, "rasseergaenzen", {{"RName", "Pudel"}, {"Haarart", "3"}, {"Haarlos", "J"}, {"Faltohr", "N"}});
    // Pudel gets all three fields from the reference table. Breeds it does not list still fall
    // back to their names.
    const QStringList got = run();
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(s(got[i]), s(cases[i].withReference.toString())) << cases[i].breed;
    EXPECT_TRUE(reported.isEmpty());
}
