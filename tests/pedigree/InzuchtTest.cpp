#include "LiteralWalk.h"
#include "pedigree/FormInzuchtberechnung.h"

#include <gtest/gtest.h>

#include <random>

using qv::MemoryPedigreeSource;

QT_BEGIN_NAMESPACE
// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

QString text(int n) {
    return QStringLiteral("<%1>").arg(n);
}
QString zahl(qv::Anzahl n) {
    return qv::anzahlText(n);
}

struct Engine {
    MemoryPedigreeSource src;
    QStringList meldungen;
    TFormInzuchtberechnung e{src, text, QLocale::c()};
    Engine() {
        e.meldung = [this](qv::MeldungArt, const QString& t) { meldungen << t; };
    }
};

// The engine gave up naming a loop: message 640, the animals each a parent of the next, back to the
// first, and message 641.
void schleifeGenannt(const Engine& x, int laenge) {
    ASSERT_EQ(x.meldungen.size(), 1);
    const QString& m = x.meldungen[0];
    ASSERT_TRUE(m.startsWith("<640> ") && m.endsWith("\n<641>")) << m.toStdString();
    const QStringList kette = m.mid(6, m.size() - 6 - 6).split(QStringLiteral(" → "));
    ASSERT_EQ(kette.size(), laenge + 1) << m.toStdString();
    EXPECT_EQ(kette.first(), kette.last());
    for (int i = 0; i + 1 < kette.size(); ++i) {
        const int eltern = kette[i].section('(', 1).chopped(1).toInt();
        const qv::PedigreeAnimal* kind = x.src.animal(kette[i + 1].section('(', 1).chopped(1).toInt());
        ASSERT_TRUE(kind) << m.toStdString();
        EXPECT_TRUE(kind->vater == eltern || kind->mutter == eltern) << m.toStdString();
    }
}

// Compares every figure and list of the engine with the plain tree walk.
void gleichWieBaum(Engine& x, int tier, int v, int m, int G, bool voll, bool mitListe, const QString& fall) {
    SCOPED_TRACE(fall.toStdString());
    x.e.InzuchtmitVorfahren = mitListe;
    const bool ok = x.e.Berechne(tier, v, m, G, voll);
    const LiteralErgebnis r = literalBerechnen(x.src, tier, v, m, G, voll, mitListe);
    ASSERT_EQ(ok, r.ok);
    if (!ok) return;
    EXPECT_EQ(zahl(x.e.vorhandeneVorfahren()), QString::number(r.P));
    EXPECT_EQ(zahl(x.e.doppelte()), QString::number(r.D));
    EXPECT_EQ(r.Z, r.P + 1);
    EXPECT_EQ(x.e.komplett(), r.komplett);
    EXPECT_NEAR(x.e.koeffizient(), r.F, 1e-12);
    EXPECT_EQ(zahl(x.e.anzahlPfade()), QString::number(r.pfade.size()));
    const QString L = qv::festkomma(100.0 - (100.0 / double(r.P)) * double(r.D), 3, 2, QLocale::c());
    EXPECT_EQ(x.e.Ahnenverlustkoeffizient, L + "%");
    EXPECT_EQ(x.e.Ahnenverlust.value(6), "<47> " + L);
    if (r.pfade.empty()) {
        EXPECT_EQ(x.e.Inzuchtkoeffizient, " 0%");
        EXPECT_EQ(x.e.Inzucht, QStringList{"<48>"});
    } else {
        EXPECT_EQ(x.e.Inzuchtkoeffizientkurz, qv::festkomma(100 * r.F, 4, 2, QLocale::c()) + "%");
    }
    EXPECT_EQ(x.e.g1, r.g1);
    EXPECT_EQ(x.e.g2, r.g2);
    EXPECT_EQ(x.e.g3, r.g3);
    EXPECT_EQ(x.e.g4, r.g4);
    if (voll && mitListe) {
        std::vector<LiteralPfad> liste;
        x.e.ketteInzucht.geheAnfang();
        for (tKetteInzucht* k = x.e.ketteInzucht.Kette; k; k = k->Next)
            liste.push_back({k->satz, k->GenerationLinks, k->GenerationRechts, k->berechnung});
        ASSERT_EQ(liste.size(), r.pfade.size());
        for (size_t i = 0; i < liste.size(); ++i) {
            EXPECT_EQ(liste[i].satz, r.pfade[i].satz) << i;
            EXPECT_EQ(liste[i].a, r.pfade[i].a) << i;
            EXPECT_EQ(liste[i].b, r.pfade[i].b) << i;
            EXPECT_EQ(liste[i].wert, r.pfade[i].wert) << i;
        }
        EXPECT_EQ(x.e.Info, r.info);
        QMap<int, long long> vorfahren;
        for (const auto& z : x.e.Vorfahrenliste)
            vorfahren[z.Nummer] = (long long)z.Anzahl;
        EXPECT_EQ(vorfahren, r.vorfahren);
    }
    if (voll) {
        const double M = qv::moeglicheVorfahren(G);
        QStringList clon;
        for (const auto& k : r.klone)
            clon << (M == 0 ? QStringLiteral("0 %")
                            : qv::festkomma(double((long double)k.first * (100.0L / M)), 4, 2, QLocale::c()) +
                                  " %/" + k.second);
        if (clon.isEmpty()) clon << "0 %";
        EXPECT_EQ(x.e.Clon, clon);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(zahl(x.e.TopKatzen[i].zaehler), QString::number(r.top[i])) << i;
    }
}

// A complete pedigree of `tiefe` generations above a new animal; returns its number.
int vollstaendig(MemoryPedigreeSource& s, int& naechste, int tiefe) {
    const int nr = naechste++;
    int v = 0, m = 0;
    if (tiefe > 0) {
        v = vollstaendig(s, naechste, tiefe - 1);
        m = vollstaendig(s, naechste, tiefe - 1);
    }
    s.add(nr, QStringLiteral("T%1").arg(nr), v, m);
    return nr;
}

} // namespace

struct Fall {
    const char* name;
    std::function<void(MemoryPedigreeSource&)> daten;
    int tier, vater, mutter, G;
    QList<QList<int>> pfade; // ancestor, a, b
    double F;
    const char* kurz;
    int P, D;
    const char* L;
};

void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.name;
}

class Kanten : public ::testing::TestWithParam<Fall> {};

TEST_P(Kanten, WieImText) {
    const Fall& f = GetParam();
    Engine x;
    f.daten(x.src);
    ASSERT_TRUE(x.e.Berechne(f.tier, f.vater, f.mutter, f.G, true));
    QList<QList<int>> pfade;
    x.e.ketteInzucht.geheAnfang();
    for (tKetteInzucht* k = x.e.ketteInzucht.Kette; k; k = k->Next)
        pfade.append({k->satz, k->GenerationLinks, k->GenerationRechts});
    EXPECT_EQ(pfade, f.pfade);
    EXPECT_DOUBLE_EQ(x.e.koeffizient(), f.F);
    EXPECT_EQ(x.e.Inzuchtkoeffizientkurz, QString::fromUtf8(f.kurz));
    if (f.P >= 0) {
        EXPECT_EQ(zahl(x.e.vorhandeneVorfahren()), QString::number(f.P));
        EXPECT_EQ(zahl(x.e.doppelte()), QString::number(f.D));
    }
    if (f.L) {
        EXPECT_EQ(x.e.Ahnenverlustkoeffizient, QString::fromUtf8(f.L));
    }
    gleichWieBaum(x, f.tier, f.vater, f.mutter, f.G, true, true, f.name);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inzucht, Kanten,
    ::testing::Values(
        Fall{"VaterTochter",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "Sire");
                 s.add(2, "Dam");
                 s.add(3, "Tochter", 1, 2);
             },
             0, 1, 3, 3, {{1, 0, 1}}, 0.25, "25.00%", -1, -1, nullptr},
        Fall{"Halbgeschwister",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "Sire");
                 s.add(2, "A");
                 s.add(3, "B");
                 s.add(4, "Sohn", 1, 2);
                 s.add(5, "Tochter", 1, 3);
             },
             0, 4, 5, 3, {{1, 1, 1}}, 0.125, "12.50%", -1, -1, nullptr},
        Fall{"Vollgeschwister",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "Sire");
                 s.add(2, "Dam");
                 s.add(4, "Sohn", 1, 2);
                 s.add(5, "Tochter", 1, 2);
             },
             0, 4, 5, 3, {{1, 1, 1}, {2, 1, 1}}, 0.25, "25.00%", 6, 2, "66.70%"},
        Fall{"KeinGemeinsamerVorfahr",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "A");
                 s.add(2, "B");
                 s.add(4, "C", 1, 2);
                 s.add(5, "D");
             },
             0, 4, 5, 3, {}, 0.0, " 0%", 4, 0, "100.00%"},
        Fall{"DreimalNurVaterseite",
             [](MemoryPedigreeSource& s) {
                 s.add(20, "Ahn");
                 s.add(12, "X", 20, 0);
                 s.add(11, "Y", 20, 12);
                 s.add(10, "Vater", 20, 11);
                 s.add(30, "Mutter");
             },
             0, 10, 30, 5, {}, 0.0, " 0%", 7, 2, nullptr},
        Fall{"VaterGleichMutter",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "A");
                 s.add(2, "B");
                 s.add(3, "C", 1, 2);
             },
             0, 3, 3, 4, {}, 0.0, " 0%", 6, 3, nullptr},
        Fall{"VaterUrgrossvaterZweimal",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "Stamm");
                 s.add(2, "Dam");
                 s.add(3, "Sohn", 1, 2);
                 s.add(4, "Tochter", 1, 2);
                 s.add(5, "Enkelin", 3, 4);
             },
             0, 1, 5, 4, {{1, 0, 2}, {1, 0, 2}}, 0.25, "25.00%", -1, -1, nullptr},
        // Both parents are children of S, whose parents P and Q are full siblings. The paths through
        // P's and Q's parents reach them by different nodes directly below, but both branches run
        // through S: only the path through S counts (0.125, not 0.140625).
        Fall{"GemeinsamesTierTieferImZweig",
             [](MemoryPedigreeSource& s) {
                 s.add(1, "A");
                 s.add(2, "B");
                 s.add(3, "P", 1, 2);
                 s.add(4, "Q", 1, 2);
                 s.add(5, "S", 3, 4);
                 s.add(7, "Dam1");
                 s.add(9, "Dam2");
                 s.add(6, "Vater", 5, 7);
                 s.add(8, "Mutter", 5, 9);
             },
             0, 6, 8, 5, {{5, 1, 1}}, 0.125, "12.50%", -1, -1, nullptr}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
// clang-format on

TEST(Inzucht, FoundationEndsBranchWithoutMakingItIncomplete) {
    Engine x;
    int n = 1;
    const int v = vollstaendig(x.src, n, 3); // 4 generations above the father
    const int m = vollstaendig(x.src, n, 3);
    const int stamm = x.src.animal(v)->vater; // generation 3
    x.src.add(stamm, "Gruender", x.src.animal(stamm)->vater, x.src.animal(stamm)->mutter, {},
              {qv::MerkmalFoundation});
    ASSERT_TRUE(x.e.Berechne(0, v, m, 5, true));
    EXPECT_EQ(x.e.Stammbaumkomplett, "<42>");
    EXPECT_EQ(x.e.g2[0], "Gruender");
    EXPECT_TRUE(x.e.g3[0].isEmpty() && x.e.g3[1].isEmpty());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(x.e.g4[i].isEmpty()) << i;
    EXPECT_FALSE(x.e.g4[4].isEmpty());
    EXPECT_EQ(zahl(x.e.vorhandeneVorfahren()), "24"); // 30 minus the 6 above the foundation animal
    EXPECT_EQ(x.e.Info, QStringList{"3 <39>Gruender <107>"});
    gleichWieBaum(x, 0, v, m, 5, true, true, "foundation");
}

TEST(Inzucht, DeletedParentCountsAsMissing) {
    Engine x;
    x.src.add(1, "A", 999, 0);
    x.src.add(2, "B");
    ASSERT_TRUE(x.e.Berechne(0, 1, 2, 3, true));
    EXPECT_FALSE(x.e.komplett());
    EXPECT_EQ(x.e.Stammbaumkomplett, "<43>");
    EXPECT_EQ(x.e.Info, (QStringList{"2 <39>A <40>", "2 <39>A <41>", "2 <39>B <40>", "2 <39>B <41>"}));
}

TEST(Inzucht, MissingParentLeavesEarlierResults) {
    Engine x;
    x.src.add(1, "A");
    x.src.add(2, "B");
    ASSERT_TRUE(x.e.Berechne(0, 1, 2, 3, true));
    const QStringList vorher = x.e.Ahnenverlust;
    EXPECT_FALSE(x.e.Berechne(0, 1, 77, 3, true));
    EXPECT_EQ(x.meldungen, QStringList{"<83>"});
    EXPECT_EQ(x.e.Ahnenverlust, vorher);
    EXPECT_FALSE(x.e.InzuchtBerechne);
}

TEST(Inzucht, PossibleAncestorsAndProbandOnPaper) {
    Engine x;
    int n = 1;
    const int v = vollstaendig(x.src, n, 2), m = vollstaendig(x.src, n, 2);
    for (auto [G, M] :
         {std::pair{1, "0"},
          {3, "6"},
          {4, "14"},
          {5, "30"},
          {255, "57896044618658097711785492504343953926634992332820282019728792003956564819966"}}) {
        ASSERT_TRUE(x.e.Berechne(0, v, m, G, false));
        EXPECT_EQ(x.e.Ahnenverlust.value(1), QStringLiteral("<44> ") + M);
    }
    ASSERT_TRUE(x.e.Berechne(0, v, m, 4, true));
    const QStringList papier = x.e.Ahnenverlust;
    ASSERT_TRUE(x.e.Berechne(500, v, m, 4, true));
    EXPECT_EQ(x.e.Ahnenverlust, papier);
}

TEST(Inzucht, LocaleDecimalSeparatorAndRounding) {
    EXPECT_EQ(qv::festkomma(66.66666, 3, 2, QLocale::c()), "66.70");
    EXPECT_EQ(qv::festkomma(93.3333, 3, 2, QLocale::c()), "93.30");
    EXPECT_EQ(qv::festkomma(100, 3, 2, QLocale::c()), "100.00");
    EXPECT_EQ(qv::festkomma(0.03125, 3, 5, QLocale::c()), "0.03130"); // half away from zero
    EXPECT_EQ(qv::festkomma(std::ldexp(1.0, -200), 3, 5, QLocale::c()), "0.00000");
    EXPECT_EQ(qv::festkomma(0.99996, 4, 5, QLocale::c()), "1.00000");
    MemoryPedigreeSource s;
    s.add(1, "Sire");
    s.add(2, "Dam");
    s.add(3, "Tochter", 1, 2);
    TFormInzuchtberechnung e(s, text, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(e.Berechne(0, 1, 3, 3, true));
    EXPECT_EQ(e.Inzuchtkoeffizient, " 0,25000 = 25,00%");
    EXPECT_EQ(e.Inzucht, QStringList{"Sire : 0 : 1 = 0,25000"});
}

TEST(Inzucht, ClonesTopAnimalsAndColours) {
    Engine x;
    x.src.add(1, "Klon", 0, 0, {}, {qv::MerkmalKlon, 7});
    x.src.add(2, "Dam");
    x.src.add(3, "Sohn", 1, 2);
    x.src.add(4, "Tochter", 1, 2);
    x.src.setMerkmalFarbe(qv::MerkmalKlon, 0x0000FF);
    x.src.setTopKatze(1, 1, 0x00FF00);
    x.src.setTopKatze(2, 2);
    ASSERT_TRUE(x.e.Berechne(0, 3, 4, 3, true));
    EXPECT_EQ(x.e.Clon, QStringList{"33.33 %/Klon"}); // 2 of M = 6
    EXPECT_EQ(x.e.TopKatzen[0].Anzahl, "33.33 %");
    EXPECT_EQ(x.e.TopKatzen[0].Name, "Klon");
    EXPECT_EQ(x.e.TopKatzen[1].Anzahl, "33.33 %");
    EXPECT_EQ(x.e.TopKatzen[2].Anzahl, "0.00 %");
    ASSERT_EQ(x.e.Vorfahrenliste.size(), 4);
    EXPECT_EQ(x.e.Vorfahrenliste[0].Farbe, 0x00FF00); // the top animal's colour wins...
    x.e.MerkmalvorTop = true;
    ASSERT_TRUE(x.e.Berechne(0, 3, 4, 3, true));
    EXPECT_EQ(x.e.Vorfahrenliste[0].Farbe, 0x0000FF); // ...unless traits come first
    EXPECT_FALSE(x.e.Vorfahrenliste[1].Farbe.has_value());
    ASSERT_TRUE(x.e.Berechne(0, 3, 4, 1, true));
    EXPECT_EQ(x.e.Clon, QStringList{"0 %"}); // M = 0
    EXPECT_EQ(x.e.TopKatzen[0].Anzahl, " 0 %");
}

TEST(Inzucht, LongListsShowTheirStartAndTheNumberLeftOut) {
    Engine x;
    x.src.add(1, "S");
    x.src.add(2, "D");
    for (int i = 0; i < 6; ++i)
        x.src.add(10 + i, QStringLiteral("K%1").arg(i), 1, 2);
    x.src.add(20, "V", 10, 11);
    x.src.add(21, "M", 12, 13);
    x.e.maxListenzeilen = 3;
    ASSERT_TRUE(x.e.Berechne(0, 20, 21, 4, true));
    EXPECT_EQ(zahl(x.e.anzahlPfade()), "8");
    EXPECT_EQ(x.e.Inzucht.size(), 4);
    EXPECT_EQ(x.e.Inzucht.last(), "(5 <645>)"); // further paths not listed
    EXPECT_DOUBLE_EQ(x.e.koeffizient(), 8 * 0.125 * 0.25);
    x.e.maxListenzeilen = 1'000'000;
    x.e.maxListenArbeit = 6; // listing cut short by its work budget: the figures stay exact
    ASSERT_TRUE(x.e.Berechne(0, 20, 21, 4, true));
    EXPECT_LT(x.e.Inzucht.size(), 9);
    EXPECT_TRUE(x.e.Inzucht.last().endsWith(" <645>)"));
    EXPECT_EQ(x.e.Inzucht.size() - 1 + x.e.Inzucht.last().mid(1).section(' ', 0, 0).toInt(), 8);
    EXPECT_DOUBLE_EQ(x.e.koeffizient(), 8 * 0.125 * 0.25);
    EXPECT_EQ(x.e.Inzuchtkoeffizientkurz, "25.00%");
}

TEST(Inzucht, CancelStopsTheComputation) {
    Engine x;
    int n = 1;
    const int v = vollstaendig(x.src, n, 4), m = vollstaendig(x.src, n, 4);
    x.e.fortschritt = [&](int, double, double) { x.e.BitBtnAbbruchClick(); };
    bool belegt = false;
    x.e.InzuchtBerechneGeaendert = [&](bool an) { belegt = an; };
    EXPECT_FALSE(x.e.Berechne(0, v, m, 6, true));
    EXPECT_FALSE(belegt);
    x.e.fortschritt = nullptr;
    EXPECT_TRUE(x.e.Berechne(0, v, m, 6, true));
}

TEST(Inzucht, DeepLineBreedingFinishesAndStaysBelowOne) {
    // 40 generations of full-sib matings: the unmended rule passes 100 % here.
    Engine x;
    x.src.add(1, "S0");
    x.src.add(2, "D0");
    for (int g = 1; g < 40; ++g) {
        x.src.add(2 * g + 1, QStringLiteral("S%1").arg(g), 2 * g - 1, 2 * g);
        x.src.add(2 * g + 2, QStringLiteral("D%1").arg(g), 2 * g - 1, 2 * g);
    }
    for (int G : {10, 31, 255}) {
        ASSERT_TRUE(x.e.Berechne(0, 79, 80, G, false)) << G;
        EXPECT_GT(x.e.koeffizient(), 0.0);
        EXPECT_LT(x.e.koeffizient(), 1.0) << G;
    }
    EXPECT_EQ(zahl(x.e.vorhandeneVorfahren()), zahl((qv::Anzahl(1) << 41) - 2));
    gleichWieBaum(x, 0, 19, 20, 8, true, true, "line breeding G=8");
}

TEST(Inzucht, EightyGenerationsKeepTheCoefficientWhenThePathCountStops) {
    // A closed line of ten animals per generation from two sires: paths grow with the square of the
    // occurrences and pass 2^120 long before the occurrences do.
    Engine x;
    std::mt19937 rnd(5);
    const int proGen = 10, generationen = 80;
    for (int i = 1; i <= proGen; ++i)
        x.src.add(i, QStringLiteral("F%1").arg(i));
    for (int g = 1; g < generationen; ++g)
        for (int i = 0; i < proGen; ++i)
            x.src.add(g * proGen + 1 + i, QStringLiteral("N%1").arg(g * proGen + 1 + i),
                      (g - 1) * proGen + 1 + int(rnd() % 2), (g - 1) * proGen + 1 + int(rnd() % proGen));
    const int v = (generationen - 1) * proGen + 1, m = v + 1;
    x.e.maxListenzeilen = 10;
    ASSERT_TRUE(x.e.Berechne(0, v, m, 255, true));
    EXPECT_TRUE(x.e.anzahlPfadeGekappt());
    EXPECT_EQ(zahl(x.e.vorhandeneVorfahren()), zahl((qv::Anzahl(1) << 81) - 2));
    EXPECT_GT(x.e.koeffizient(), 0.3);
    EXPECT_LT(x.e.koeffizient(), 1.0);
    EXPECT_EQ(x.e.Inzucht.size(), 11);
    EXPECT_TRUE(x.e.Inzucht.last().startsWith("(<647> ")); // more than
    const double F = x.e.koeffizient();
    ASSERT_TRUE(x.e.Berechne(0, v, m, 255, false)); // quick mode: the same figure
    EXPECT_EQ(x.e.koeffizient(), F);
}

TEST(Inzucht, LoopInTheDataIsWalkedUpToGOrRefused) {
    Engine x;
    x.src.add(1, "A", 2, 5);
    x.src.add(2, "B", 1, 0); // B and E are A's parents and A is their father
    x.src.add(5, "E", 1, 0);
    x.src.add(3, "C");
    x.src.add(4, "D", 1, 3);
    gleichWieBaum(x, 0, 2, 4, 7, true, true, "loop");
    EXPECT_TRUE(x.e.schleife());
    x.meldungen.clear();
    EXPECT_FALSE(x.e.Berechne(0, 2, 4, 255, true));
    schleifeGenannt(x, 2);
    // The proband among its own ancestors: the line from it to its parent closes the loop.
    x.meldungen.clear();
    EXPECT_FALSE(x.e.Berechne(1, 2, 5, 255, false));
    schleifeGenannt(x, 2);
    EXPECT_TRUE(x.meldungen.value(0).startsWith("<640> A (1) → ")) << x.meldungen.value(0).toStdString();
}

TEST(Inzucht, GivingUpSaysWhyWithoutBlamingMemory) {
    // Full-sibling matings over 130 generations.
    Engine x;
    x.src.add(1, "S0");
    x.src.add(2, "D0");
    for (int g = 1; g < 130; ++g) {
        x.src.add(2 * g + 1, QStringLiteral("S%1").arg(g), 2 * g - 1, 2 * g);
        x.src.add(2 * g + 2, QStringLiteral("D%1").arg(g), 2 * g - 1, 2 * g);
    }
    // Too much work for the generations asked: the work budget, not the memory.
    x.e.maxArbeit = 20;
    EXPECT_FALSE(x.e.Berechne(0, 39, 40, 30, false));
    EXPECT_EQ(x.meldungen, QStringList{"<642> 30\n<643>"});
    // A complete pedigree deeper than 120 generations passes the count limit of 2^120 occurrences.
    x.e.maxArbeit = 50'000'000;
    x.meldungen.clear();
    EXPECT_FALSE(x.e.Berechne(0, 259, 260, 255, false));
    EXPECT_EQ(x.meldungen, QStringList{"<644>\n<643>"});
    // Up to 120 generations the counts are exact.
    ASSERT_TRUE(x.e.Berechne(0, 239, 240, 120, false));
    EXPECT_EQ(zahl(x.e.vorhandeneVorfahren()), zahl((qv::Anzahl(1) << 120) - 2));
}

TEST(Inzucht, RandomPedigreesEqualTheTreeWalk) {
    int verglichen = 0, mitPfaden = 0, schleifen = 0, langePfade = 0;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rnd(seed);
        auto zufall = [&](int n) { return int(rnd() % unsigned(n)); };
        Engine x;
        const int n = 8 + zufall(24);
        static const char* namen[] = {"Ax", "A", "Bo", "Box", "1", "12", "C/1", "Dina"};
        for (int i = 1; i <= n; ++i) {
            auto elter = [&]() {
                const int w = zufall(10);
                if (i <= 3 || w == 0) return 0;
                if (w == 1) return 900 + zufall(5); // a record that does not exist
                return 1 + zufall(i - 1);
            };
            QList<int> merkmale;
            if (zufall(12) == 0) merkmale << qv::MerkmalFoundation;
            if (zufall(6) == 0) merkmale << qv::MerkmalKlon;
            if (zufall(8) == 0) merkmale.prepend(5);
            const int v = elter(), m = elter();
            x.src.add(i, zufall(3) ? QStringLiteral("T%1").arg(i) : QString::fromLatin1(namen[zufall(8)]), v,
                      m, {}, merkmale);
        }
        if (seed % 7 == 0) // an animal that is its own ancestor
            x.src.add(2, "Kreis", n - zufall(3), 1);
        for (int p = 1; p <= 5; ++p)
            x.src.setTopKatze(p, 1 + zufall(n));
        x.src.setMerkmalFarbe(5, 0x123456);
        const int v = n - zufall(std::min(n, 6)), m = seed % 13 == 0 ? v : n - zufall(std::min(n, 8));
        const int tier = seed % 5 == 0 ? 0 : (seed % 11 == 0 ? 1 + zufall(n) : n + 1);
        const int G = seed % 17 == 0 ? 1 : 2 + zufall(7);
        const bool voll = seed % 4 != 0;
        gleichWieBaum(x, tier, v, m, G, voll, seed % 3 != 0, QStringLiteral("seed %1").arg(seed));
        if (::testing::Test::HasFailure()) break;
        ++verglichen;
        mitPfaden += x.e.anzahlPfade() > 0;
        langePfade += x.e.anzahlPfade() > 10;
        schleifen += x.e.schleife();
    }
    EXPECT_EQ(verglichen, 3000);
    // The seeds must cover what the comparison is for.
    EXPECT_GT(mitPfaden, 500);
    EXPECT_GT(langePfade, 50);
    EXPECT_GT(schleifen, 100);
    std::printf("compared %d pedigrees: %d with paths, %d with more than 10, %d with a loop\n", verglichen,
                mitPfaden, langePfade, schleifen);
}

TEST(Inzucht, RandomClosedPopulationsEqualTheTreeWalk) {
    // Few sires per generation: ancestors repeat on both sides at many depths, the case line breeders
    // care about.
    long long pfade = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 rnd(seed);
        auto zufall = [&](int n) { return int(rnd() % unsigned(n)); };
        Engine x;
        const int generationen = 3 + zufall(8), proGen = 4 + zufall(6), vaeter = 1 + zufall(3);
        int erste = 1;
        for (int i = 0; i < proGen; ++i)
            x.src.add(1 + i, QStringLiteral("F%1").arg(1 + i));
        for (int g = 1; g < generationen; ++g) {
            const int vorher = erste;
            erste += proGen;
            for (int i = 0; i < proGen; ++i) {
                const int v = zufall(25) == 0 ? 0 : vorher + zufall(vaeter);
                const int m = zufall(25) == 0 ? 0 : vorher + zufall(proGen);
                QList<int> merkmale;
                if (zufall(30) == 0) merkmale << qv::MerkmalFoundation;
                if (zufall(10) == 0) merkmale << qv::MerkmalKlon;
                x.src.add(erste + i, QStringLiteral("N%1").arg(erste + i), v, m, {}, merkmale);
            }
        }
        x.src.setTopKatze(1, erste - proGen);
        const int v = erste + zufall(proGen), m = erste + zufall(proGen);
        gleichWieBaum(x, 0, v, m, 3 + zufall(7), true, true, QStringLiteral("population seed %1").arg(seed));
        if (::testing::Test::HasFailure()) break;
        pfade += (long long)x.e.anzahlPfade();
    }
    EXPECT_GT(pfade, 10000);
}
