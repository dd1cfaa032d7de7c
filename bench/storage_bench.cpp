// Storage layer against plain SQLite statements doing the same work, in one run on one register of
// 100,000 animals. Prints one line per measurement ending in "ratio R" (ours / plain SQLite).

#include "storage/Catalogue.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

using namespace qv;

namespace {

// Holds 25 syllables because randomName picks with rng.bounded(25), so the count and that bound
// must change together. Some entries are non-ASCII, so each one is converted with
// QString::fromUtf8.
const char* kSyllables[] = {"an", "bel", "cor", "da", "el",  "fin", "gar", "hel",  "is",
                            "jo", "ka",  "lu",  "mü", "nor", "ol",  "pe",  "quin", "ra",
                            "sö", "ta",  "ul",  "vä", "wi",  "xa",  "zo"};

// Joins 2 to 4 syllables (bounded(3) gives 0..2) and capitalises the first letter. It then adds "
// vom ", one more syllable upper-cased as a whole, and "hof". For example "ka","lu","ra" followed
// by "el" gives "Kalura vom ELhof".
QString randomName(QRandomGenerator& rng) {
    QString s;
    int n = 2 + rng.bounded(3);
    for (int i = 0; i < n; ++i)
        s += QString::fromUtf8(kSyllables[rng.bounded(25)]);
    // s is never empty here, since n is at least 2 and no syllable is empty.
    s[0] = s[0].toUpper();
    return s + QStringLiteral(" vom ") + QString::fromUtf8(kSyllables[rng.bounded(25)]).toUpper() +
           QStringLiteral("hof");
}

// Reading a record means reading every field of it, as a cursor does.
int readRecord(sqlite3_stmt* st, QVector<QVariant>& row) {
    // Every column is converted, so the plain side pays the same per-field cost as a cursor. The
    // return value is the length of column 2 in QString units, or 0 when that column is not text.
    const int n = sqlite3_column_count(st);
    row.resize(n);
    int nameLength = 0;
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            // The value is stored as qint64 so the QVariant holds the full 64-bit integer.
            row[c] = qint64(sqlite3_column_int64(st, c));
            break;
        case SQLITE_FLOAT:
            row[c] = sqlite3_column_double(st, c);
            break;
        case SQLITE_TEXT: {
            QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c));
            // With "SELECT rowid, *" the rowid is column 0, so column 2 is table field 1. That is
            // the field the scan in step 3 sums on our side, and n1 and n2 can only match because
            // of this offset.
            if (c == 2) nameLength = s.size();
            row[c] = s;
            break;
        }
        default:
            // NULL and blob columns become an invalid QVariant.
            row[c] = QVariant();
        }
    }
    return nameLength;
}

// Runs f repeat times and keeps the smallest time in milliseconds. Any results f writes come from
// its last run. With repeat 0 it returns 1e100.
double ms(const std::function<void()>& f, int repeat = 1) {
    // Best of a few runs: the machine is shared and noisy.
    double best = 1e100;
    for (int r = 0; r < repeat; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// The ratio is ours / plain, so values above 1 mean the storage layer is slower. A plain time of 0
// prints inf.
void report(const char* what, double ours, double plain) {
    std::printf("%-44s ours %9.2f ms  sqlite %9.2f ms  ratio %.2f\n", what, ours, plain, ours / plain);
    // Flushing makes each line appear at once even when stdout is piped and therefore
    // block-buffered.
    std::fflush(stdout);
}

// Wraps a raw SQLite connection to the same file the storage layer uses. The open flags lack
// SQLITE_OPEN_CREATE, so the file must already exist, which the insert block in main ensures.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& file) {
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // the plain side needs the same text order to read the same index
        qv::registerGermanCollation(db);
        // A negative cache_size is in KiB, so this asks for about 32 MB of page cache.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-32000",
                     nullptr, nullptr, nullptr);
    }
    ~Plain() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        // A length of -1 makes SQLite read the SQL up to its terminating NUL.
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An optional first argument sets the register size. Text that is not a number converts to 0.
    const int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Daten");
    // The fixed seed makes the register and the search prefixes repeat from run to run.
    QRandomGenerator rng(20261213);
    {
        Database db;
        db.open(data, true);
        db.createTable(QStringLiteral("catstamm"));
        Query ins(db, QStringLiteral(
                          "INSERT INTO catstamm (Name, Geschlecht, GebDatum, Vater, Mutter, Status, Rasse) "
                          "VALUES (:n, :g, :d, :v, :m, :s, :r)"));
        // All inserts go into one transaction, so filling the register is not paid per row.
        db.begin();
        for (int i = 1; i <= animals; ++i) {
            ins.bindValue(QStringLiteral("n"), randomName(rng));
            ins.bindValue(QStringLiteral("g"), QString::number(1 + rng.bounded(2)));
            // Birth dates fall between 1990-01-01 and 11,999 days later.
            ins.bindValue(QStringLiteral("d"), QDate(1990, 1, 1).addDays(rng.bounded(12000)));
            // From the eleventh record on, each parent is a number in 1..i-1 (bounded(i-1) gives
            // 0..i-2). The first ten records get 0.
            ins.bindValue(QStringLiteral("v"), i > 10 ? rng.bounded(i - 1) + 1 : 0);
            ins.bindValue(QStringLiteral("m"), i > 10 ? rng.bounded(i - 1) + 1 : 0);
            // Status is drawn from 1..6, so the filter in step 4 keeps about a third of the
            // register.
            ins.bindValue(QStringLiteral("s"), 1 + rng.bounded(6));
            ins.bindValue(QStringLiteral("r"), 1 + rng.bounded(300));
            ins.exec();
        }
        db.commit();
    }
    std::printf("register of %d animals\n", animals);

    Database db;
    db.open(data);
    // The plain connection stays open beside db on the same file for the whole run.
    Plain plain(Database::filePathFor(data));
    // This is the ordering the plain side uses in place of Nameidx. The last key breaks ties
    // between equal names and dates, and the sum checks in steps 2 and 3 rely on both sides
    // visiting rows in the same order.
    const char* order = " ORDER BY Name, GebDatum, LaufendeNummer";

    // 1. Open on "Nameidx" and count.
    {
        int c1 = 0, c2 = 0;
        double ours = ms(
            [&] {
                // A new Table is built, indexed and opened inside each timed run, so opening is
                // part of what is measured.
                Table t(db, QStringLiteral("catstamm"));
                t.setIndexName(QStringLiteral("Nameidx"));
                t.open();
                c1 = t.recordCount();
            },
            5);
        double base = ms(
            [&] {
                sqlite3_stmt* st = plain.prepare((QByteArray("SELECT * FROM catstamm") + order).constData());
                // Only the first row is stepped, so the plain side pays for starting the ordered
                // query and not for reading it all.
                sqlite3_step(st);
                sqlite3_finalize(st);
                st = plain.prepare("SELECT count(*) FROM catstamm");
                sqlite3_step(st);
                c2 = sqlite3_column_int(st, 0);
                sqlite3_finalize(st);
            },
            5);
        // A mismatch is only printed, and the benchmark goes on.
        if (c1 != c2) std::printf("count differs: %d vs %d\n", c1, c2);
        report("open catstamm on Nameidx + record count", ours, base);
        std::printf("open catstamm on Nameidx + record count: %.2f ms (goal under 50 ms)\n", ours);
    }

    // 2. 1,000 nearest-key searches on name prefixes.
    {
        QStringList prefixes;
        // The prefixes are 1 to 4 leading characters of new random names. They are drawn after the
        // inserts, so they are not names from the register.
        for (int i = 0; i < 1000; ++i)
            prefixes << randomName(rng).left(1 + rng.bounded(4));
        Table t(db, QStringLiteral("catstamm"));
        t.setIndexName(QStringLiteral("Nameidx"));
        t.open();
        qint64 sum1 = 0, sum2 = 0;
        double ours = ms(
            [&] {
                sum1 = 0;
                for (const QString& p : prefixes) {
                    t.findNearest({p});
                    // sum1 matches sum2 only if both sides land on the same rows and currentId
                    // reports the same number as SQLite's rowid.
                    sum1 += t.currentId();
                }
            },
            3);
        sqlite3_stmt* st = plain.prepare(
            (QByteArray("SELECT rowid, * FROM catstamm WHERE Name >= ?1") + order + " LIMIT 1").constData());
        QVector<QVariant> row;
        double base = ms(
            [&] {
                sum2 = 0;
                for (const QString& p : prefixes) {
                    QByteArray u = p.toUtf8();
                    // The statement must be reset before it can be rebound and stepped again.
                    sqlite3_reset(st);
                    // SQLITE_TRANSIENT makes SQLite copy the text, because u is destroyed at the
                    // end of each iteration.
                    sqlite3_bind_text(st, 1, u.constData(), u.size(), SQLITE_TRANSIENT);
                    // A prefix that sorts after every name finds no row and adds nothing to the
                    // sum.
                    if (sqlite3_step(st) == SQLITE_ROW) {
                        readRecord(st, row);
                        sum2 += sqlite3_column_int64(st, 0);
                    }
                }
            },
            3);
        sqlite3_finalize(st);
        if (sum1 != sum2) std::printf("search results differ\n");
        report("1,000 nearest-key searches on name prefixes", ours, base);
    }

    // 3. Full forward scan reading the name.
    {
        Table t(db, QStringLiteral("catstamm"));
        t.setIndexName(QStringLiteral("Nameidx"));
        t.open();
        qint64 n1 = 0, n2 = 0;
        double ours = ms(
            [&] {
                n1 = 0;
                // Sums the length of field 1 over every record, which readRecord mirrors with
                // column 2.
                for (t.first(); !t.eof(); t.next())
                    n1 += t.field(1).asString().size();
            },
            3);
        double base = ms(
            [&] {
                n2 = 0;
                sqlite3_stmt* st =
                    plain.prepare((QByteArray("SELECT rowid, * FROM catstamm") + order).constData());
                QVector<QVariant> row;
                while (sqlite3_step(st) == SQLITE_ROW)
                    n2 += readRecord(st, row);
                sqlite3_finalize(st);
            },
            3);
        if (n1 != n2) std::printf("scan results differ: %lld vs %lld\n", n1, n2);
        report("full forward scan on Nameidx", ours, base);
    }

    // 4. Status filter.
    {
        Table t(db, QStringLiteral("catstamm"));
        t.setIndexName(QStringLiteral("Nameidx"));
        t.open();
        int n1 = 0, n2 = 0;
        double ours = ms(
            [&] {
                // The filter is set inside the timed run, so each run pays for applying it.
                t.setFilter(QStringLiteral("Status=1 OR Status=2"));
                t.setFiltered(true);
                n1 = 0;
                for (t.first(); !t.eof(); t.next())
                    ++n1;
                // Switching the filter off leaves the table as found for the next run.
                t.setFiltered(false);
            },
            3);
        double base = ms(
            [&] {
                n2 = 0;
                sqlite3_stmt* st = plain.prepare(
                    (QByteArray("SELECT rowid, * FROM catstamm WHERE (Status = 1 OR Status = 2)") + order)
                        .constData());
                QVector<QVariant> row;
                while (sqlite3_step(st) == SQLITE_ROW) {
                    // Every row is fully read so that the plain side does the same work as the
                    // cursor.
                    readRecord(st, row);
                    ++n2;
                }
                sqlite3_finalize(st);
            },
            3);
        if (n1 != n2) std::printf("filter results differ: %d vs %d\n", n1, n2);
        report("status filter (Status=1 OR Status=2), scanned", ours, base);
    }

    // 5. 10,000 appends with post, each its own transaction.
    {
        // No index name is set, since only appending is measured here.
        Table t(db, QStringLiteral("catstamm"));
        t.open();
        double ours = ms([&] {
            for (int i = 0; i < 10000; ++i) {
                t.append();
                t.field(1).setAsString(QStringLiteral("Neu %1").arg(i));
                t.fieldByName(QStringLiteral("Geschlecht")).setAsString(QStringLiteral("1"));
                t.post();
            }
        });
        t.close();
        // With no explicit transaction, each sqlite3_step of this INSERT runs in autocommit as its
        // own transaction. Both sides add 10,000 rows each, 20,000 in all.
        sqlite3_stmt* st = plain.prepare("INSERT INTO catstamm (Name, Geschlecht) VALUES (?1, '1')");
        double base = ms([&] {
            for (int i = 0; i < 10000; ++i) {
                QByteArray u = QStringLiteral("Alt %1").arg(i).toUtf8();
                sqlite3_reset(st);
                sqlite3_bind_text(st, 1, u.constData(), u.size(), SQLITE_TRANSIENT);
                sqlite3_step(st);
            }
        });
        sqlite3_finalize(st);
        report("10,000 appends with post", ours, base);
    }
    return 0;
}
