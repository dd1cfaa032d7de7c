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

// A closed population: `proGen` animals per generation, sires drawn from a few males of the generation
// before, so ancestors repeat within a handful of generations. Returns the first number of the last
// generation.
int population(MemoryPedigreeSource& s, int generationen, int proGen, int vaeter, unsigned seed,
               int start = 1) {
    std::mt19937 rnd(seed);
    int erste = start;
    for (int i = 0; i < proGen; ++i)
        s.add(start + i, QStringLiteral("F%1").arg(start + i), 0, 0, i % 2 ? "2" : "1");
    for (int g = 1; g < generationen; ++g) {
        const int vorher = erste;
        erste += proGen;
        for (int i = 0; i < proGen; ++i) {
            const int v = vorher + 2 * int(rnd() % unsigned(vaeter));
            const int m = vorher + 1 + 2 * int(rnd() % unsigned(proGen / 2));
            s.add(erste + i, QStringLiteral("N%1").arg(erste + i), v, m, i % 2 ? "2" : "1");
        }
    }
    return erste;
}

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main() {
    // 1. The tree walk against the engine, full analysis with all lists, G = 6 to 12.
    {
        MemoryPedigreeSource s;
        const int letzte = population(s, 16, 40, 4, 7);
        TFormInzuchtberechnung e(s, text, QLocale::c());
        for (int G = 6; G <= 12; ++G) {
            const int v = letzte, m = letzte + 1;
            const int wdh = G <= 9 ? 5 : 1;
            QElapsedTimer t;
            t.start();
            LiteralErgebnis r;
            for (int i = 0; i < wdh; ++i)
                r = literalBerechnen(s, 0, v, m, G, true, true);
            const double literal = ms(t) / wdh;
            t.restart();
            for (int i = 0; i < wdh * 20; ++i)
                e.Berechne(0, v, m, G, true);
            const double engine = ms(t) / (wdh * 20);
            const bool gleich =
                std::abs(r.F - e.koeffizient()) < 1e-12 && qv::Anzahl(r.pfade.size()) == e.anzahlPfade();
            std::printf("full analysis G=%d: tree walk %.3f ms, engine %.3f ms (%lld nodes, %zu paths, F "
                        "%s)%s ratio %.1f\n",
                        G, literal, engine, r.Z, r.pfade.size(), qPrintable(e.Inzuchtkoeffizientkurz),
                        gleich ? "" : " MISMATCH", literal / engine);
        }
    }

    // 2. Quick mode over every animal of a 100,000-animal register; baseline: the tree walk on a sample.
    {
        MemoryPedigreeSource s;
        const int proGen = 5000, generationen = 20;
        population(s, generationen, proGen, 40, 11);
        TFormInzuchtberechnung e(s, text, QLocale::c());
        for (int G : {5, 10}) {
            // Every animal at G = 5; at G = 10 as many as fit in 20 seconds, so the bench stays short on a
            // shared machine.
            const double grenze = G == 5 ? 1e12 : 20000.0;
            QElapsedTimer t;
            t.start();
            int n = 0;
            for (int nr = proGen * generationen; nr > proGen && ms(t) < grenze; --nr) { // deepest first
                const qv::PedigreeAnimal* a = s.animal(nr);
                if (e.Berechne(nr, a->vater, a->mutter, G, false)) ++n;
            }
            const double engineProTier = ms(t) / n;
            t.restart();
            const int probe = 200;
            for (int i = 0; i < probe; ++i) {
                const qv::PedigreeAnimal* a = s.animal(proGen * generationen - i * 97);
                literalBerechnen(s, a->nummer, a->vater, a->mutter, G, false, false);
            }
            const double literalProTier = ms(t) / probe;
            std::printf(
                "quick mode G=%d over %d animals: %.0f animals/s (tree walk %.0f animals/s) ratio %.1f\n", G,
                n, 1000.0 / engineProTier, 1000.0 / literalProTier, literalProTier / engineProTier);
        }
    }

    // 3. A 40-generation line-bred pedigree at G = 31 and G = 255; goal: under 50 ms each.
    {
        MemoryPedigreeSource s;
        const int letzte = population(s, 40, 10, 2, 3);
        TFormInzuchtberechnung e(s, text, QLocale::c());
        for (int G : {31, 255}) {
            for (bool voll : {false, true}) {
                bool ok = false;
                double zeit = 1e9;
                for (int wdh = 0; wdh < 3; ++wdh) { // best of three: the machine is shared
                    QElapsedTimer t;
                    t.start();
                    ok = e.Berechne(0, letzte, letzte + 1, G, voll);
                    zeit = std::min(zeit, ms(t));
                }
                std::printf(
                    "line-bred 40 generations G=%d %s: %.1f ms, ok %d, F %s, P %s, paths %s, listed %lld "
                    "(goal 50 ms) ratio %.2f\n",
                    G, voll ? "full analysis" : "quick mode", zeit, int(ok),
                    qPrintable(e.Inzuchtkoeffizientkurz), qPrintable(qv::anzahlText(e.vorhandeneVorfahren())),
                    qPrintable(qv::anzahlText(e.anzahlPfade())), (long long)e.Inzucht.size(), 50.0 / zeit);
            }
        }
    }
    return 0;
}
