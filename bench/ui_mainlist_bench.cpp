// The main window's animal list on 100,000 animals: opening it, re-sorting it by another index and a
// typing search, each against a plain SQLite query doing the same work on the same file.
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Returns the fastest of runs calls of f, in milliseconds.
double timeMs(const std::function<void()>& f, int runs = 5) {
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char* what, double ours, double plain) {
    std::printf("%-34s %9.2f ms   plain SQLite %8.2f ms   ratio %.2f\n", what, ours, plain, ours / plain);
}

// The rows a list pane of 40 visible lines reads.
void readVisible(qv::DBGrid& grid) {
    // Reading every column's data of up to 40 rows forces the model to fetch those records, as
    // painting a pane would. Fewer rows are read when the table has fewer.
    for (int r = 0; r < 40 && r < grid.model()->rowCount(); ++r)
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            grid.model()->index(r, c).data();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number gives 0 animals.
    const int animals = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Daten");
    qv::DataFolder::create(data);
    qv::Database db;
    db.open(data);
    {
        // There are 14 syllables, which matches rng.bounded(14) below.
        const char* syll[] = {"an", "be", "ca", "do", "el", "fi", "ga",
                              "ho", "ir", "ju", "ka", "lo", "mi", "no"};
        QRandomGenerator rng(1979);
        db.begin();
        qv::Query q(db, QStringLiteral("INSERT INTO catstamm (Name, Rufname, Geschlecht, Status, GebDatum) "
                                       "VALUES (:n, :r, :g, :s, :d)"));
        for (int i = 0; i < animals; ++i) {
            QString name;
            for (int k = 0; k < 3; ++k)
                name += QLatin1String(syll[rng.bounded(14)]);
            name[0] = name[0].toUpper();
            // The name is three syllables plus a farm number i % 977. For example i = 1000 gives
            // "... vom Hof 23".
            q.bindValue(QStringLiteral("n"), name + QStringLiteral(" vom Hof %1").arg(i % 977));
            q.bindValue(QStringLiteral("r"), QLatin1String(syll[rng.bounded(14)]) + QString::number(i % 89));
            q.bindValue(QStringLiteral("g"), QString::number(1 + rng.bounded(2)));
            // Status is 1..5, so the filter keeps about two fifths of the animals.
            q.bindValue(QStringLiteral("s"), 1 + rng.bounded(5));
            q.bindValue(QStringLiteral("d"),
                        QDate(2000, 1, 1).addDays(rng.bounded(8000)).toString(Qt::ISODate));
            q.exec();
        }
        db.commit();
    }
    std::printf("main list on %d animals\n", animals);

    qv::Table table(db, QStringLiteral("catstamm"));
    qv::DataSource source(&table);
    // This is a read-only grid with two columns bound through the data source, so readVisible
    // reads through the measured table.
    qv::DBGrid grid;
    grid.setReadOnly(true);
    grid.setColumns({qv::DBGridColumn{QStringLiteral("Name")}, qv::DBGridColumn{QStringLiteral("Status")}});
    grid.setDataSource(&source);

    const double open = timeMs([&] {
        // Closing first makes every timed run a full reopen, with index and filter set before
        // open.
        table.close();
        table.setIndexName(QStringLiteral("Nameidx"));
        table.setFilter(QStringLiteral("Status=1 OR Status=2"));
        table.setFiltered(true);
        table.open();
        readVisible(grid);
    });
    const double openPlain = timeMs([&] {
        // The plain side only selects the record number in the same filter and order, as the
        // counterpart of opening the list.
        qv::Query q(db, QStringLiteral("SELECT LaufendeNummer FROM catstamm WHERE Status = 1 OR Status = 2 "
                                       "ORDER BY Name, GebDatum, LaufendeNummer"));
        q.open();
    });
    report("open (filtered, name order)", open, openPlain);

    // Each run re-sorts twice, to call name and back to name order. Halving gives the time of one
    // re-sort. The filter stays on, and the table ends on Nameidx for the search below.
    const double sort = timeMs([&] {
                            table.close();
                            table.setIndexName(QStringLiteral("Rufnaidx"));
                            table.open();
                            readVisible(grid);
                            table.close();
                            table.setIndexName(QStringLiteral("Nameidx"));
                            table.open();
                            readVisible(grid);
                        }) /
                        2;
    const double sortPlain = timeMs([&] {
        qv::Query q(db, QStringLiteral("SELECT LaufendeNummer FROM catstamm WHERE Status = 1 OR Status = 2 "
                                       "ORDER BY Rufname, Zwinger"));
        q.open();
    });
    report("re-sort by call name", sort, sortPlain);

    // The three strings stand for successive keystrokes, and the result is divided by 3 to give
    // the time per key.
    const QStringList typed = {QStringLiteral("K"), QStringLiteral("Ka"), QStringLiteral("Kab")};
    const double search = timeMs([&] {
                              for (const QString& s : typed) {
                                  table.findNearest({s});
                                  readVisible(grid);
                              }
                          }) /
                          typed.size();
    const double searchPlain =
        timeMs([&] {
            for (const QString& s : typed) {
                // The plain query is prepared anew for every key, inside the timed run.
                qv::Query q(
                    db, QStringLiteral("SELECT LaufendeNummer FROM catstamm WHERE (Status = 1 OR Status = 2) "
                                       "AND Name >= :n ORDER BY Name, GebDatum, LaufendeNummer LIMIT 1"));
                q.bindValue(QStringLiteral("n"), s);
                q.open();
            }
        }) /
        typed.size();
    report("typing search (one key)", search, searchPlain);
    return 0;
}
