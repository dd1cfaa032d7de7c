// All-generation inbreeding on the 100,000-animal sample register: the whole register in one pass against
// each animal traced on its own, the ranking of every partner of a popular sire (one kinship column)
// against each pair computed on its own, and the per-year breed figures. Every line ends in "ratio R"
// against its baseline, measured in the same run.

#include "SampleRegister.h"
#include "pedigree/RegisterKinship.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace qv;

namespace {
double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int animals = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Daten"));
    DataFolder::create(data, [animals](Database& db) { SampleRegister::fill(db, animals); });
    Database db;
    db.open(data);

    QElapsedTimer t;
    t.start();
    RegisterKinship reg(db);
    const double load = ms(t);
    std::printf("register read: %d animals in %.0f ms\n", int(reg.animals().size()), load);

    // 1. Every animal's F in one pass, against tracing each animal on its own (a sample, scaled up).
    t.restart();
    const std::vector<double>& f = reg.engine().inbreedingAll();
    const double whole = ms(t);
    double mean = 0.0;
    for (double v : f)
        mean += v;
    mean /= double(f.size());
    {
        ExactInbreeding single(reg.order());
        const int step = qMax(1, reg.order().size() / 500);
        int n = 0;
        t.restart();
        for (int i = reg.order().size() - 1; i >= 0; i -= step, ++n) {
            // A fresh engine per animal would also recompute the ancestors; only the trace itself is timed
            // here, which is what a separate computation per animal costs at least.
            single.kinship(reg.order().number(reg.order().sire(i) >= 0 ? reg.order().sire(i) : i),
                           reg.order().number(reg.order().dam(i) >= 0 ? reg.order().dam(i) : i));
        }
        const double each = ms(t) / n * reg.order().size();
        std::printf("whole register F: %.0f ms (mean F %.4f), each animal on its own ~%.0f ms: ratio %.1f\n",
                    whole, mean, each, each / whole);
    }

    // 2. All partners of the most used sire, ranked, against each pair computed on its own.
    QHash<int, int> uses;
    for (const KinshipAnimal& a : reg.animals())
        if (a.father) ++uses[a.father];
    int sire = 0;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (!sire || it.value() > uses.value(sire)) sire = it.key();
    {
        RegisterKinship fresh(db);
        MateFilter filter;
        t.restart();
        const std::vector<MateCandidate> ranked = fresh.rankMates(sire, filter);
        const double rank = ms(t);
        ExactInbreeding pairs(fresh.order());
        const int step = qMax<int>(1, int(ranked.size()) / 300);
        int n = 0;
        t.restart();
        for (size_t i = 0; i < ranked.size(); i += step, ++n)
            pairs.kinship(sire, ranked[i].number);
        const double each = ms(t) / n * double(ranked.size());
        std::printf("ranking %d partners of sire %d: %.1f ms, each pair on its own ~%.0f ms: ratio %.1f\n",
                    int(ranked.size()), sire, rank, each, each / rank);
    }

    // 3. Mean F and mean kinship per birth year and breed, and every animal's mean kinship to the living.
    t.restart();
    const std::vector<YearFigures> years = reg.population();
    const std::vector<double> mk = reg.meanKinshipToLiving();
    const double population = ms(t);
    std::printf(
        "breed figures: %d years x breeds and %d mean kinships in %.0f ms: ratio %.2f of the whole F pass\n",
        int(years.size()), int(mk.size()), population, population / qMax(1.0, whole));
    return 0;
}
