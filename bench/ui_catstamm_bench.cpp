// Moving through the register in the animal window while it computes each animal's quick inbreeding
// figures, on a line bred over 40 generations (every animal a child of the two before it), against the
// same moves with the figures switched off. Prints milliseconds per move and the ratio.

#include "controls/ProgramServices.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "register/CatStamm.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString daten = dir.path() + QStringLiteral("/Daten");
    qv::DataFolder::create(daten);
    qv::Database db;
    db.open(daten);
    // Language data is loaded and the language service opened before the animal window is built.
    qv::LanguageData::load(db);
    qv::LanguageService::instance().open(db);
    tsysteminfo info(dir.path());
    qv::MessageService::setPresenter(
        [](const qv::MessageService::Request&, QWidget*) { return int(qv::MessageService::Ok); });

    // Collects the numbers of the 40 bred animals (g = 2..41) that the moves visit.
    QList<int> line;
    {
        db.begin();
        qv::Query ins(
            db,
            QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter) VALUES (:n, :g, :v, :m)"));
        // A parent of 0 is bound as NULL. The new animal's number is read back with
        // last_insert_rowid on the same connection.
        auto add = [&](const QString& name, int sex, int v, int m) {
            ins.bindValue(QStringLiteral("n"), name);
            ins.bindValue(QStringLiteral("g"), QString::number(sex));
            ins.bindValue(QStringLiteral("v"), v ? QVariant(v) : QVariant());
            ins.bindValue(QStringLiteral("m"), m ? QVariant(m) : QVariant());
            ins.exec();
            qv::Query id(db, QStringLiteral("SELECT last_insert_rowid()"));
            id.open();
            return id.value(0).toInt();
        };
        int a = add(QStringLiteral("Linie 00"), 1, 0, 0);
        int b = add(QStringLiteral("Linie 01"), 2, 0, 0);
        // Each new animal takes the two animals before it as parents, and the father and mother
        // roles swap with g's parity. This builds the 40-generation line.
        for (int g = 2; g < 42; ++g) {
            const int c = add(QStringLiteral("Linie %1").arg(g, 2, 10, QChar(u'0')), g % 2 ? 2 : 1,
                              g % 2 ? a : b, g % 2 ? b : a);
            line << c;
            a = b;
            b = c;
        }
        db.commit();
    }

    qv::ProgramServices services(db, info);
    TCatStamm window(services);
    window.resize(1100, 700);
    window.show();

    // Visits every animal in the line three times and returns the mean milliseconds per move. The
    // divisor is 3 × 40 = 120.
    auto run = [&](int generations, bool off) {
        info.InzuchtStdgenerationen = generations;
        services.setInbreedingRunning(off); // a running engine leaves the quick figures out
        QElapsedTimer t;
        t.start();
        for (int round = 0; round < 3; ++round)
            for (int num : line)
                window.position(num);
        return t.nsecsElapsed() / 1e6 / (3.0 * line.size());
    };
    std::printf("animal window, moves along a line bred over 40 generations\n");
    // Both a shallow depth (5) and the full depth (40) are timed.
    for (int g : {5, 40}) {
        const double with = run(g, false);
        const double without = run(g, true);
        std::printf("move with quick figures at G=%-2d %8.2f ms   without figures %8.2f ms   ratio %.2f\n", g,
                    with, without, with / without);
        // A last run with the figures on ensures the field holds a computed figure before it is
        // read. The field is found by object name and skipped if absent.
        run(g, false);
        if (auto* f = window.findChild<QLineEdit*>(QStringLiteral("InzuchtAnz")))
            std::printf("  last animal's inbreeding coefficient at G=%d: %s\n", g, qPrintable(f->text()));
    }
    return 0;
}
