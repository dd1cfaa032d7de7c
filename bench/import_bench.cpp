// Importing 100,000 animals from CSV into an empty register: the full import (matching, parents by stud
// book number, one transaction) against a dry run of the same file (reading, checking and matching only),
// and against the minute a breeder may wait. Lines end in "ratio R".

#include "maintenance/CsvImport.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace qv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    QByteArray csv = "Name;Geschlecht;Geburtsdatum;Rasse;Zuchtbuch-Nr.;Vater;Mutter\n";
    for (int i = 0; i < rows; ++i) {
        // Parents from earlier rows (by stud book number), the first two hundred are founders.
        const int sire = i < 200 ? -1 : (i - 200 + (i * 7) % 150) / 2 * 2;
        const int dam = i < 200 ? -1 : (i - 199 + (i * 11) % 150) / 2 * 2 + 1;
        csv += QStringLiteral("Hund %1;%2;%3;Berner Sennenhund;ZB %1;%4;%5\n")
                   .arg(i)
                   .arg(i % 2 ? QStringLiteral("w") : QStringLiteral("m"))
                   .arg(QDate(1990, 1, 1).addDays(i / 10).toString(QStringLiteral("dd.MM.yyyy")))
                   .arg(sire >= 0 ? QStringLiteral("ZB %1").arg(sire) : QString())
                   .arg(dam >= 0 ? QStringLiteral("ZB %1").arg(dam) : QString())
                   .toUtf8();
    }
    const auto once = [&csv](bool dry) {
        QTemporaryDir dir;
        DataFolder::create(dir.filePath(QStringLiteral("Daten")));
        Database db;
        db.open(dir.filePath(QStringLiteral("Daten")));
        ImportOptions o;
        o.dryRun = dry;
        QElapsedTimer t;
        t.start();
        const ImportReport r = CsvImport(db, o).run(csv);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (!r.ok || r.created != csv.count('\n') - 1)
            std::printf("import failed: %s\n", qPrintable(r.error));
        return ms;
    };
    const double dry = once(true);
    const double full = once(false);
    std::printf("%d rows: dry run %.0f ms, import %.0f ms: ratio %.2f; of the minute allowed: ratio %.3f\n",
                rows, dry, full, full / dry, full / 60000.0);
    return 0;
}
