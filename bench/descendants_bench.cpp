// Opening the descendant tree of the sire with the most offspring in a large sample register: the
// window lists the root's children and reads a child's offspring only when it is opened. Against it,
// reading the whole descendant tree at once (every generation, one query per animal, as an eager tree
// would). Prints milliseconds and the ratio; a further line shows one opened entry.

#include "SampleRegister.h"
#include "controls/ProgramServices.h"
#include "pedigree/Descendants.h"
#include "pedigree/FormListeNachkommen.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

using namespace qv;

namespace {
double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int animals = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Daten"));
    DataFolder::create(data, [animals](Database& db) { SampleRegister::fill(db, animals); });
    Database db;
    db.open(data);
    tsysteminfo info(dir.path());

    Query top(db, QStringLiteral("SELECT Vater, COUNT(*) AS n FROM catstamm WHERE Vater > 0 GROUP BY Vater "
                                 "ORDER BY n DESC LIMIT 1"));
    top.open();
    const int sire = top.value(0).toInt();
    const int offspring = top.value(1).toInt();

    // The whole tree at once: every descendant over all generations, each read once.
    QElapsedTimer t;
    t.start();
    QSet<int> seen;
    QList<descendants::Child> queue{descendants::Child{sire, {}, QStringLiteral("1")}};
    int queries = 0;
    while (!queue.isEmpty()) {
        const descendants::Child c = queue.takeFirst();
        ++queries;
        for (const descendants::Child& k : descendants::offspringOf(db, c.number, c.sex))
            if (!seen.contains(k.number)) {
                seen.insert(k.number);
                queue << k;
            }
    }
    const double eager = ms(t);

    ProgramServices services(db, info);
    t.restart();
    TFormListeNachkommen window(services);
    window.Baumanlegen(sire);
    window.show();
    QCoreApplication::processEvents();
    const double lazy = ms(t);
    const int lazyQueries = window.queriesRun();
    QTreeWidgetItem* root = window.tree()->topLevelItem(0);
    t.restart();
    root->child(0)->setExpanded(true);
    QCoreApplication::processEvents();
    const double open = ms(t);

    std::printf("descendant tree of the top sire in %d animals: %d offspring, %d descendants in all\n",
                animals, offspring, int(seen.size()));
    std::printf("whole tree at once: %.1f ms (%d queries)\n", eager, queries);
    std::printf("lazy tree shown:    %.1f ms (%d query), %d entries\n", lazy, lazyQueries,
                root->childCount());
    std::printf("one entry opened:   %.2f ms\n", open);
    std::printf("ratio whole/lazy: %.1f\n", lazy > 0 ? eager / lazy : 0.0);
    return 0;
}
