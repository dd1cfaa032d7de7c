// Posts into the cash book of a data folder until it is killed. "pause": one transfer that stops inside
// its transaction (after the counter posting, before the other account's balance) and says "inside".
// "loop": expenses and transfers one after another, saying "posted N" after each.

#include "office/Bookkeeping.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace qv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    Database db;
    db.open(args[1]);
    Query q(db,
            QStringLiteral("SELECT LaufendeNummer FROM konten WHERE Kontoart > 0 ORDER BY LaufendeNummer"));
    q.open();
    if (q.recordCount() < 2) return 3;
    const int bank = q.value(0, 0).toInt();
    books::Bookkeeping b(db);
    books::PostingInput in;
    in.account = bank;
    in.date = QDate(2026, 6, 1);
    if (args[2] == QLatin1String("pause")) {
        b.stepHook = [](int step) {
            if (step < 3) return;
            std::printf("inside\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        };
        in.category = QStringLiteral("Kasse");
        in.amount = -1000000;
        b.post(in);
        return 4; // never reached
    }
    for (int n = 1;; ++n) {
        in.category = n % 2 ? QStringLiteral("Kasse") : QStringLiteral("Futter");
        in.amount = 10000 + n;
        b.post(in);
        std::printf("posted %d\n", n);
        std::fflush(stdout);
    }
}
