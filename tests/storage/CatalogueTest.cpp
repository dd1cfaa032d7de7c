// The catalogue against an independently written list of the shared table layouts, and a new data
// folder against both: its stored tables, indexes and seeded reference records.

#include "storage/Catalogue.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Gives std::string, so that gtest prints readable text when a comparison fails and runtime_error
// can carry the name.
std::string s(const QString& q) {
    return q.toStdString();
}

// The layouts read from the written list. order keeps the sequence of its table lines, because
// iterating a QHash gives no defined order.
struct Fixture {
    QStringList order;
    QHash<QString, TableDef> tables;
};

// An unknown word throws instead of falling back to a default type, so a typo in the list fails
// the test run instead of comparing the wrong type.
FieldType typeFromWord(const QString& w) {
    static const QHash<QString, FieldType> types{
        {"auto-increment", FieldType::AutoInc},
        {"string", FieldType::String},
        {"integer", FieldType::Integer},
        {"short", FieldType::Short},
        {"date", FieldType::Date},
        {"date-time", FieldType::DateTime},
        {"boolean", FieldType::Boolean},
        {"currency", FieldType::Currency},
        {"float", FieldType::Float},
        {"memo", FieldType::Memo},
    };
    if (!types.contains(w)) throw std::runtime_error("unknown type word in fixture: " + s(w));
    return types.value(w);
}

// Parsed once on first use through a function-local static, and later calls return the same
// object. If parsing throws, the static stays uninitialised and the next call parses again.
const Fixture& sharedFixture() {
    static const Fixture fx = [] {
        Fixture f;
        // Resolved next to this source file through __FILE__, so the list is found whatever
        // directory the tests run from.
        const QString path =
            QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("data/shared_tables.txt"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("cannot read " + s(path));
        // The table whose field, primary and index lines follow. Each "table" line switches to a
        // new entry.
        TableDef* cur = nullptr;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            // Tab-separated columns. For example, "field", "Name", "string", "70", "required"
            // becomes a required String field named Name of size 70.
            const QStringList c = line.split(u'\t');
            if (c[0] == QLatin1String("table")) {
                f.order << c[1];
                cur = &f.tables[c[1]];
                cur->name = c[1];
                cur->fileName = c[2];
            } else if (c[0] == QLatin1String("field")) {
                // Only the exact word "required" in the fifth column sets the flag. Any other
                // text, including an empty column, gives an optional field.
                cur->fields.push_back(
                    FieldDef{c[1], typeFromWord(c[2]), c[3].toInt(), c[4] == QLatin1String("required")});
            } else if (c[0] == QLatin1String("primary")) {
                // Key and index field lists are separated by semicolons, for example
                // "Name;Vorname" gives two fields in that order.
                cur->primaryKey = c[1].split(u';');
            } else if (c[0] == QLatin1String("index")) {
                cur->indexes.push_back(IndexDef{c[1], c[2].split(u';')});
            } else {
                // Any other first column stops the parse, so a line of unknown kind is never
                // silently skipped.
                throw std::runtime_error("bad fixture line: " + s(line));
            }
        }
        return f;
    }();
    return fx;
}

// One line per field, for example "Name <type name>(70) required". A field that is not required
// gives no suffix.
QString describe(const FieldDef& f) {
    return QStringLiteral("%1 %2(%3)%4")
        .arg(f.name, fieldTypeName(f.type))
        .arg(f.size)
        .arg(f.required ? " required" : "");
}

// Layout parts as multi-line text, so that a failure shows the differing lines.
std::string describeFields(const TableDef& t, bool requiredOfAutoInc = true) {
    QStringList out;
    // Taken by value, so clearing required on the AutoInc field changes only this copy and not the
    // layout being described.
    for (FieldDef f : t.fields) {
        if (!requiredOfAutoInc && f.type == FieldType::AutoInc)
            f.required = false; // the stored table cannot tell whether its row number was declared required
        out << describe(f);
    }
    return s(out.join(u'\n'));
}

std::string describeIndexes(const TableDef& t) {
    // The primary key comes first, then one line per index in declared order. An index present on
    // one side only, or in a different order, therefore shows as a differing line.
    QStringList out{QStringLiteral("primary:") + t.primaryKey.join(u';')};
    for (const IndexDef& ix : t.indexes)
        out << ix.name + u':' + ix.fields.join(u';');
    return s(out.join(u'\n'));
}

// One stored record as "a|b|c", an empty value as "<null>".
std::string row(const QVector<QVariant>& r) {
    QStringList out;
    for (const QVariant& v : r)
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return s(out.join(u'|'));
}

// The single-use tables whose indexes the rebuild window restores; each needs a layout.
const char* const rebuildTables[] = {"Arztbes.db",        "Kausstel.db",       "Jungtier.db", "Krblatt.db",
                                     "Schwang.db",        "Laeufigkeit.db",    "Gewicht.db",  "Dokumente.db",
                                     "Katzname.db",       "Ausstelt.db",       "Vereine.db",  "Buchung.db",
                                     "Mehrwert.db",       "Kontoart.db",       "zwingreg.db", "Zwinginf.db",
                                     "ZWINGREGPRIVAT.db", "Zwinginfprivat.db", "Sprache.DB",  "Sprmel.db"};

} // namespace

// For every table of the written list, the catalogue entry found by its file name must match name,
// file name, each field and each index, and the table must be listed as shared.
TEST(Catalogue, SharedTablesMatchTheirWrittenLayouts) {
    const Fixture& fx = sharedFixture();
    // Guards against the list losing or gaining table lines unnoticed, since the loop below only
    // checks what the list holds.
    ASSERT_EQ(fx.order.size(), 30);
    const QStringList shared = catalogue::sharedTables();
    for (const QString& name : fx.order) {
        SCOPED_TRACE(s(name));
        const TableDef& want = fx.tables[name];
        const TableDef* got = catalogue::find(want.fileName);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(s(got->name), s(want.name));
        EXPECT_EQ(s(got->fileName), s(want.fileName));
        EXPECT_EQ(describeFields(*got), describeFields(want));
        EXPECT_EQ(describeIndexes(*got), describeIndexes(want));
        EXPECT_TRUE(shared.contains(name));
    }
}

TEST(Catalogue, EveryLayoutIsConsistent) {
    QSet<QString> names;
    // Checks the rules every layout keeps: unique table names, a name equal to the canonical form
    // of its file name, unique field and index names regardless of case, and key and index fields
    // that exist.
    for (const TableDef& t : catalogue::all()) {
        SCOPED_TRACE(s(t.name));
        EXPECT_FALSE(names.contains(t.name));
        names.insert(t.name);
        EXPECT_EQ(s(t.name), s(canonicalTableName(t.fileName)));
        // Comparing addresses proves that the lookup ignores case and returns the catalogue's own
        // entry rather than an equal copy.
        EXPECT_EQ(catalogue::find(t.fileName.toUpper()), &t);
        QSet<QString> fields, indexNames;
        for (const FieldDef& f : t.fields) {
            EXPECT_FALSE(fields.contains(f.name.toLower())) << s(f.name);
            fields.insert(f.name.toLower());
            // A String must have a size above zero, a Memo may have any size, and every other type
            // must have size 0.
            if (f.type == FieldType::String) {
                EXPECT_GT(f.size, 0) << s(f.name);
            } else if (f.type != FieldType::Memo) {
                EXPECT_EQ(f.size, 0) << s(f.name);
            }
        }
        for (const QString& k : t.primaryKey)
            EXPECT_GE(t.fieldIndex(k), 0) << "key field " << s(k);
        for (const IndexDef& ix : t.indexes) {
            EXPECT_FALSE(indexNames.contains(ix.name.toLower())) << s(ix.name);
            indexNames.insert(ix.name.toLower());
            EXPECT_FALSE(ix.fields.isEmpty()) << s(ix.name);
            for (const QString& f : ix.fields)
                EXPECT_GE(t.fieldIndex(f), 0) << s(ix.name) << ": " << s(f);
        }
    }
    // Every table whose indexes the rebuild window restores must have a layout, or the rebuild
    // would have nothing to create them from.
    for (const char* file : rebuildTables)
        EXPECT_NE(catalogue::find(QString::fromUtf8(file)), nullptr) << file;
    EXPECT_EQ(catalogue::find(QStringLiteral("nosuchtable")), nullptr);
    // The private kennel register has the same layout as the shared one.
    const TableDef* reg = catalogue::find(QStringLiteral("zwingreg"));
    const TableDef* priv = catalogue::find(QStringLiteral("ZWINGREGPRIVAT.DB"));
    ASSERT_TRUE(reg && priv);
    EXPECT_EQ(describeFields(*priv), describeFields(*reg));
    EXPECT_EQ(describeIndexes(*priv), describeIndexes(*reg));
}

// Creates a fresh folder named "Daten" inside a temporary directory and opens it before each test.
// db is declared after tmp, so it is destroyed first and the connection closes before the
// directory is removed.
class NewDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dataDir = tmp.filePath(QStringLiteral("Daten"));
        DataFolder::create(dataDir);
        db.open(dataDir);
    }

    QVector<QVector<QVariant>> select(const QString& sql) {
        Query q(db, sql);
        q.open();
        return q.rows();
    }
    int count(const QString& table) {
        // If the query returns no row, QVector::value gives default values, so the result is 0
        // instead of an out-of-range access.
        return select(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).value(0).value(0).toInt();
    }

    QTemporaryDir tmp;
    QString dataDir;
    Database db;
};

TEST_F(NewDataFolder, HoldsEveryTableWithExactlyItsFieldsAndIndexes) {
    const Fixture& fx = sharedFixture();
    for (const QString& name : fx.order) {
        SCOPED_TRACE(s(name));
        const TableDef& want = fx.tables[name];
        ASSERT_TRUE(db.tableExists(want.fileName));
        // Read back from the stored database, not from the catalogue. It is compared with required
        // cleared on AutoInc, since the stored table cannot carry that flag.
        const TableDef got = db.physicalLayout(want.fileName);
        EXPECT_EQ(describeFields(got), describeFields(want, false));
        EXPECT_EQ(describeIndexes(got), describeIndexes(want));
    }
    // The single-use tables are there as the catalogue declares them, and nothing else is.
    QStringList expected;
    for (const TableDef& t : catalogue::all()) {
        SCOPED_TRACE(s(t.name));
        expected << t.name;
        ASSERT_TRUE(db.tableExists(t.name));
        const TableDef got = db.physicalLayout(t.name);
        EXPECT_EQ(describeFields(got), describeFields(t, false));
        EXPECT_EQ(describeIndexes(got), describeIndexes(t));
        // and the table layer opens each of them without finding an older layout.
        Table table(db, t.fileName);
        EXPECT_NO_THROW(table.open());
    }
    // Stored names are made canonical, and both lists are sorted and joined line by line. A
    // missing or extra table therefore shows as one differing line.
    QStringList stored = db.tableNames();
    for (QString& n : stored)
        n = canonicalTableName(n);
    stored.sort();
    expected.sort();
    EXPECT_EQ(s(stored.join(u'\n')), s(expected.join(u'\n')));
    // Asked by file name with extension, and without an open connection.
    EXPECT_TRUE(Database::dataFolderHasTable(dataDir, QStringLiteral("catstamm.db")));
}

TEST_F(NewDataFolder, HoldsTheFixedRecordsTheProgramReliesOn) {
    const auto top = select(QStringLiteral("SELECT LaufendeNummer, Katze, Farbe FROM topkatze ORDER BY 1"));
    ASSERT_EQ(top.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // The five placeholder rows are numbered 1 to 5 with no cat set and the same colour value
        // in each.
        EXPECT_EQ(top[i][0].toInt(), i + 1);
        EXPECT_TRUE(top[i][1].isNull());
        EXPECT_EQ(top[i][2].toLongLong(), 16777215);
    }

    const auto traits =
        select(QStringLiteral("SELECT LaufendeNummer, Bezeichnung, Kuerzel, farbe FROM merkmale ORDER BY 1"));
    ASSERT_EQ(traits.size(), 2);
    EXPECT_EQ(row(traits[0]), "1|Klon|Klon|16711680");
    EXPECT_EQ(row(traits[1]), "2|Foundation|Fd|255");

    EXPECT_EQ(count(QStringLiteral("eigen")), 1);
    // The own name is required, so the placeholder holds an empty text rather than no value.
    EXPECT_EQ(row(select(QStringLiteral("SELECT Name, Vorname, \"Update\" FROM eigen"))[0]),
              "|<null>|<null>");
    EXPECT_EQ(count(QStringLiteral("titel")), 1);
    EXPECT_EQ(count(QStringLiteral("tmp")), 1);

    const auto status = select(QStringLiteral("SELECT Nummer, Status FROM status ORDER BY 1"));
    // Keyed by number, so only the three checked states must exist and other rows do not affect
    // the test.
    QHash<int, QString> byNumber;
    for (const auto& r : status)
        byNumber.insert(r[0].toInt(), r[1].toString());
    EXPECT_EQ(byNumber.value(1), QStringLiteral("Eigene"));
    EXPECT_EQ(byNumber.value(2), QStringLiteral("Neu"));
    EXPECT_EQ(byNumber.value(4), QStringLiteral("Verstorben"));

    // Nothing is seeded into the register itself.
    for (const char* empty : {"catstamm", "adr_dat", "katzemerkmal", "titelhund", "wurfbuch", "sprache"})
        EXPECT_EQ(count(QString::fromUtf8(empty)), 0) << empty;
}

TEST_F(NewDataFolder, OffersTheReferenceDataOfADogBreeder) {
    // Lower bounds rather than exact counts, so adding reference records does not break the test.
    EXPECT_GE(count(QStringLiteral("rasse")), 200);
    EXPECT_GE(count(QStringLiteral("farbe")), 30);
    EXPECT_GE(count(QStringLiteral("augen")), 8);
    EXPECT_GE(count(QStringLiteral("fellart")), 5);
    EXPECT_GE(count(QStringLiteral("titelbez")), 30);

    // Breeds are found by German name without regard to case and umlaut spelling.
    Query q(db, QStringLiteral("SELECT RKurzname, RNameEng FROM rasse WHERE RName = :n"));
    // Bound in lower case with an umlaut against names stored in their own spelling. Exactly one
    // row must match through the column's comparison.
    q.bindValue(QStringLiteral("n"), QStringLiteral("deutscher schäferhund"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("German Shepherd Dog"));

    // Breed names with the hair kind in them carry it, as the upgrade of older folders would set it.
    const auto hair = select(QStringLiteral("SELECT RName, Haarart FROM rasse WHERE RName LIKE '%haar%'"));
    // Counted so that the test fails if no breed name contains "langhaar" at all, instead of
    // passing with nothing checked.
    int longHair = 0;
    for (const auto& r : hair) {
        const QString n = r[0].toString().toLower();
        if (n.contains(QLatin1String("langhaar"))) {
            EXPECT_EQ(r[1].toString(), QStringLiteral("1")) << s(n);
            ++longHair;
        } else if (n.contains(QLatin1String("kurzhaar"))) {
            EXPECT_EQ(r[1].toString(), QStringLiteral("2")) << s(n);
        }
    }
    EXPECT_GT(longHair, 0);

    // Only the presence of each short title is checked, not its place in the Sortierung order.
    const QStringList titles = [&] {
        QStringList out;
        for (const auto& r : select(QStringLiteral("SELECT Kuerzel FROM titelbez ORDER BY Sortierung")))
            out << r[0].toString();
        return out;
    }();
    for (const char* t : {"Int. Ch.", "VDH Ch.", "Dt. Ch.", "Jgd. Ch.", "BOB", "CACIB", "CAC", "BH", "IPO 1"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(t))) << t;
    // Eye colours are copied into the animal's 15-character field.
    for (const auto& r : select(QStringLiteral("SELECT Augenfarbe FROM augen")))
        EXPECT_LE(r[0].toString().size(), 15) << s(r[0].toString());
}

TEST_F(NewDataFolder, IsNeverCreatedOverAnExistingDatabase) {
    Query add(db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES ('Asta vom Hof', '2')"));
    add.exec();
    // Closed first, so the second create meets the folder as it lies on disk with its database
    // file present.
    db.close();
    EXPECT_THROW(DataFolder::create(dataDir), DatabaseError);
    db.open(dataDir);
    // The added record and all five seeded rows survive, so the refused create changed nothing.
    EXPECT_EQ(count(QStringLiteral("catstamm")), 1);
    EXPECT_EQ(count(QStringLiteral("topkatze")), 5);
}

TEST_F(NewDataFolder, RejectsFaultySeedFilesWithoutAddingAnything) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Each case but the second (an unknown field) has at least one valid record. An unchanged
    // count therefore also proves that no record before or after the faulty one was kept.
    const Case cases[] = {
        {"text longer than the field", "Farbnummer\tFarbname\nTOOLONGCODE12345\trot\n"},
        {"unknown field", "Farbnummer\tFarbe\nR\trot\n"},
        {"missing cell", "Farbnummer\tFarbname\nR\trot\nS\n"},
        {"number that is none", "Farbnummer\tLaufendeNummer\nR\tzwei\n"},
        {"empty line between records", "Farbnummer\tFarbname\nR\trot\n\nS\tschwarz\n"},
    };
    const int before = count(QStringLiteral("farbe"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is reused, and Truncate clears the previous case's text before the next is
        // written.
        const QString path = tmp.filePath(QStringLiteral("farbe.tsv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_THROW(DataFolder::loadSeedFile(db, QStringLiteral("Farbe.db"), path), DatabaseError);
        EXPECT_EQ(count(QStringLiteral("farbe")), before);
    }
}

TEST(DataFolderSeeds, ASeedFileOfNoTableStopsTheSetUpAndLeavesNoDatabase) {
    QTemporaryDir tmp;
    // Seed files are looked up in the directory that QV_DATA_DIR points to, under data/seed. The
    // file below is named for no table.
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("data/seed")));
    QFile bad(tmp.filePath(QStringLiteral("data/seed/rassen.tsv")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("RName\nBeagle\n");
    bad.close();
    QFile good(tmp.filePath(QStringLiteral("data/seed/tmp.tsv")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    // A header and one empty line: a single record of one field with no text, which the later
    // count shows is stored as null.
    good.write("Rasse\n\n");
    good.close();

    // Both the value and whether the variable was set at all are kept, so the environment can be
    // put back exactly.
    const QByteArray saved = qgetenv("QV_DATA_DIR");
    const bool hadSaved = qEnvironmentVariableIsSet("QV_DATA_DIR");
    qputenv("QV_DATA_DIR", tmp.filePath(QStringLiteral("data")).toUtf8());
    const QString dataDir = tmp.filePath(QStringLiteral("Daten"));
    EXPECT_THROW(DataFolder::create(dataDir), DatabaseError);
    // The refused set-up leaves no database file behind.
    EXPECT_FALSE(QFileInfo::exists(Database::filePathFor(dataDir)));

    // With only the good file the set-up works, and the one-field empty record is there.
    QFile::remove(bad.fileName());
    DataFolder::create(dataDir);
    hadSaved ? qputenv("QV_DATA_DIR", saved) : qunsetenv("QV_DATA_DIR");
    Database db;
    db.open(dataDir);
    Query q(db, QStringLiteral("SELECT COUNT(*), COUNT(Rasse) FROM tmp"));
    q.open();
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 0);
    Query r(db, QStringLiteral("SELECT COUNT(*) FROM rasse"));
    r.open();
    // No breed records, since the only seed file left fills tmp.
    EXPECT_EQ(r.value(0).toInt(), 0);
}
