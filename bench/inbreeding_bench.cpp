// Inbreeding engine against the plain tree walk, quick-mode throughput over a large register, and deep
// line-bred pedigrees. Every line ends in "ratio R"; the baseline is measured in the same run.

#include "../tests/pedigree/LiteralWalk.cpp"
#include "../tests/pedigree/LiteralWalk.h"
#include "pedigree/FormInzuchtberechnung.h"

#include <QElapsedTimer>
#include <cstdio>
#include <random>

using qv::MemoryPedigreeSource;

namespace {

QString text(int n) {
    return QString::number(n);
}

// A closed population: `perGeneration` animals per generation, sires drawn from a few males of the generation
// before, so ancestors repeat within a handful of generations. Returns the first number of the last
// generation.
int population(MemoryPedigreeSource& s, int generations, int perGeneration, int fathers, unsigned seed,
               int start = 1) {
    std::mt19937 rnd(seed);
    int first = start;
    for (int i = 0; i < perGeneration; ++i)
        s.add(start + i, QStringLiteral("F%1").arg(start + i), 0, 0, i % 2 ? "2" : "1");
    for (int g = 1; g < generations; ++g) {
        const int previous = first;
        first += perGeneration;
        for (int i = 0; i < perGeneration; ++i) {
            const int v = previous + 2 * int(rnd() % unsigned(fathers));
            const int m = previous + 1 + 2 * int(rnd() % unsigned(perGeneration / 2));
            s.add(first + i, QStringLiteral("N%1").arg(first + i), v, m, i % 2 ? "2" : "1");
        }
    }
    return first;
}

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main() {
    // 1. The tree walk against the engine, full analysis with all lists, G = 6 to 12.
    {
        MemoryPedigreeSource s;
        const int last = population(s, 16, 40, 4, 7);
        TFormInzuchtberechnung e(s, text, QLocale::c());
        for (int G = 6; G <= 12; ++G) {
            const int v = last, m = last + 1;
            const int wdh = G <= 9 ? 5 : 1;
            QElapsedTimer t;
            t.start();
            LiteralResult r;
            for (int i = 0; i < wdh; ++i)
                r = computeLiterally(s, 0, v, m, G, true, true);
            const double literal = ms(t) / wdh;
            t.restart();
            for (int i = 0; i < wdh * 20; ++i)
                e.Berechne(0, v, m, G, true);
            const double engine = ms(t) / (wdh * 20);
            const bool equal =
                std::abs(r.F - e.coefficient()) < 1e-12 && qv::Anzahl(r.paths.size()) == e.pathCount();
            std::printf("full analysis G=%d: tree walk %.3f ms, engine %.3f ms (%lld nodes, %zu paths, F "
                        "%s)%s ratio %.1f\n",
                        G, literal, engine, r.Z, r.paths.size(), qPrintable(e.Inzuchtkoeffizientkurz),
                        equal ? "" : " MISMATCH", literal / engine);
        }
    }

    // 2. Quick mode over every animal of a 100,000-animal register; baseline: the tree walk on a sample.
    {
        MemoryPedigreeSource s;
        const int perGeneration = 5000, generations = 20;
        population(s, generations, perGeneration, 40, 11);
        TFormInzuchtberechnung e(s, text, QLocale::c());
        for (int G : {5, 10}) {
            // Every animal at G = 5; at G = 10 as many as fit in 20 seconds, so the bench stays short on a
            // shared machine.
            const double limit = G == 5 ? 1e12 : 20000.0;
            QElapsedTimer t;
            t.start();
            int n = 0;
            for (int num = perGeneration * generations; num > perGeneration && ms(t) < limit;
                 --num) { // deepest first
                const qv::PedigreeAnimal* a = s.animal(num);
                if (e.Berechne(num, a->father, a->mother, G, false)) ++n;
            }
            const double enginePerAnimal = ms(t) / n;
            t.restart();
            const int probe = 200;
            for (int i = 0; i < probe; ++i) {
                const qv::PedigreeAnimal* a = s.animal(perGeneration * generations - i * 97);
                computeLiterally(s, a->number, a->father, a->mother, G, false, false);
            }
            const double literalPerAnimal = ms(t) / probe;
            std::printf(
                "quick mode G=%d over %d animals: %.0f animals/s (tree walk %.0f animals/s) ratio %.1f\n", G,
                n, 1000.0 / enginePerAnimal, 1000.0 / literalPerAnimal, literalPerAnimal / enginePerAnimal);
        }
    }

    // 3. A 40-generation line-bred pedigree at G = 31 and G = 255; goal: under 50 ms each.
    {
        MemoryPedigreeSource s;
        const int last = population(s, 40, 10, 2, 3);
        TFormInzuchtberechnung e(s, text, QLocale::c());
        for (int G : {31, 255}) {
            for (bool full : {false, true}) {
                bool ok = false;
                double time = 1e9;
                for (int wdh = 0; wdh < 3; ++wdh) { // best of three: the machine is shared
                    QElapsedTimer t;
                    t.start();
                    ok = e.Berechne(0, last, last + 1, G, full);
                    time = std::min(time, ms(t));
                }
                std::printf(
                    "line-bred 40 generations G=%d %s: %.1f ms, ok %d, F %s, P %s, paths %s, listed %lld "
                    "(goal 50 ms) ratio %.2f\n",
                    G, full ? "full analysis" : "quick mode", time, int(ok),
                    qPrintable(e.Inzuchtkoeffizientkurz), qPrintable(qv::countText(e.existingAncestors())),
                    qPrintable(qv::countText(e.pathCount())), (long long)e.Inzucht.size(), 50.0 / time);
            }
        }
    }
    return 0;
}
