#include "FormInzuchtberechnung.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

using qv::Anzahl;

namespace {

constexpr Anzahl kZaehlgrenze = Anzahl(1) << 120; // far below the 128-bit limit of the counts
constexpr int kMeldungAufbau = 134;
constexpr int kMeldungAuswertung = 132;
// Why a computation was given up, and the lines left out of long lists.
constexpr int kMeldungSchleife = 640;         // the data hold a loop: ... (names follow)
constexpr int kMeldungSchleifeRat = 641;      // correct the parents or choose fewer generations
constexpr int kMeldungZuUmfangreich = 642;    // too large for this number of generations: (G follows)
constexpr int kMeldungWenigerGen = 643;       // choose fewer generations
constexpr int kMeldungZaehlgrenze = 644;      // the count of ancestors passes 2^120
constexpr int kMeldungPfadeWeggelassen = 645; // further paths not listed
constexpr int kMeldungInfoWeggelassen = 646;  // further remarks not listed
constexpr int kMeldungMehrAls = 647;          // more than

quint64 zustand(int idx, int gen) {
    return (quint64(quint32(idx)) << 8) | quint8(gen);
}

quint64 paar(int x, int a, int y, int b) {
    return (quint64(quint32(x)) << 40) | (quint64(quint8(a)) << 32) | (quint64(quint32(y)) << 8) | quint8(b);
}

} // namespace

// One computation: the ancestors reachable within G generations as a compact graph, and the passes
// over it. Animals are numbered 0..n-1 in the order they were reached.
class TFormInzuchtberechnung::Lauf {
public:
    explicit Lauf(TFormInzuchtberechnung& engine) : e(engine) {}

    bool ausfuehren();

private:
    TFormInzuchtberechnung& e;
    int G = 0;
    bool voll = false;
    bool mitListe = false;
    double M = 0;

    std::vector<const qv::PedigreeAnimal*> tier;
    std::vector<int> vater, mutter, minGen, rang;
    std::vector<char> foundation, klon;
    QHash<int, int> index;
    std::vector<std::vector<int>> kinder; // reverse edges: the children through which an animal is reached
    int vIdx = -1, mIdx = -1;
    bool schleife = false;
    bool fehler = false;
    // Why the computation was given up: the memory of the path list, the count limit of the ancestors,
    // or the work budget (with a loop in the data, the loop is named instead).
    enum class Grund { Speicher, Zaehlgrenze, Arbeit };
    Grund grund = Grund::Arbeit;
    void aufgeben(Grund g) {
        fehler = true;
        grund = g;
    }
    qint64 arbeit = 0;
    std::vector<Anzahl> gesamt; // occurrences per animal
    std::vector<char> inC, relevant;

    // Listing of paths.
    qint64 gelistet = 0;
    bool listeVoll = false;
    std::vector<int> zweigX; // counts of animals on the current father-side branch
    std::vector<int> stapelF, stapelM;
    QHash<int, std::vector<char>> erreicht;
    long double summeF = 0;
    std::array<QString, 512> wertTexte; // the text of (1/2)^(k+1), by k
    Anzahl pfade = 0;
    // Path counts of pedigrees deeper than about 60 recorded generations can pass 2^120; they stop
    // there (the coefficient is summed from weights and stays exact).
    bool pfadeGekappt = false;
    Anzahl plus(Anzahl l, Anzahl r) {
        if (l + r > kZaehlgrenze) {
            pfadeGekappt = true;
            return kZaehlgrenze;
        }
        return l + r;
    }

    // Remarks and clones in the order of the tree.
    QHash<quint64, Anzahl> memoInfo, memoKlon;
    qint64 infoGelistet = 0;
    qint64 vorordnungArbeit = 0;
    bool vorordnungGekuerzt = false;
    bool klonFolge = true;
    QList<QPair<Anzahl, QString>> klone;

    bool abgebrochen() const { return e.abbruch; }
    bool schritt(int caption, double pos, double max) {
        if (e.fortschritt) e.fortschritt(caption, pos, max);
        return !e.abbruch;
    }
    // Listing in an ordinary pedigree: past the budget the list is cut short (the figures are exact
    // anyway); with a loop in the data the listing is the computation, so the budget ends it.
    qint64 listenArbeit = 0;
    bool listenSchritt() {
        if (schleife) return arbeiten();
        if (++listenArbeit > e.maxListenArbeit) {
            listeVoll = true;
            return false;
        }
        if ((listenArbeit & 0xFFF) == 0 && !schritt(kMeldungAuswertung, 0, 0)) return false;
        return true;
    }
    bool arbeiten() {
        if (++arbeit > e.maxArbeit) {
            aufgeben(Grund::Arbeit);
            return false;
        }
        if ((arbeit & 0xFFF) == 0 && !schritt(kMeldungAuswertung, 0, 0)) return false;
        return true;
    }
    int laden(int nummer, int gen, std::deque<int>& warte);
    void graphAufbauen();
    bool rangOrdnen();
    bool vorkommenZaehlen();
    void gemeinsameVorfahren();
    void paareVerfolgen();
    void pfadeAufzaehlen(int x, int g);
    void mutterSeite(int y, int g, int ca, int a, int unterX);
    const std::vector<char>& erreicht_(int ca);
    void pfadGefunden(int ca, int a, int b);
    Anzahl infoAnzahl(int x, int g);
    Anzahl klonAnzahl(int x, int g);
    void vorordnung(int x, int g);
    void klonBesuch(const QString& name);
    void namensPlaetze(int x, int g, int k);
    QStringList schleifeFinden() const;
    QString fehlerText() const;
    void ergebnisse();
    QString nameVon(int nummer) const {
        const qv::PedigreeAnimal* a = e.m_source.animal(nummer);
        return a ? a->name : QString();
    }
};

int TFormInzuchtberechnung::Lauf::laden(int nummer, int gen, std::deque<int>& warte) {
    const qv::PedigreeAnimal* a = e.m_source.animal(nummer);
    if (!a) return -1;
    auto it = index.constFind(nummer);
    if (it != index.constEnd()) return it.value();
    const int idx = int(tier.size());
    index.insert(nummer, idx);
    tier.push_back(a);
    vater.push_back(-1);
    mutter.push_back(-1);
    minGen.push_back(gen);
    foundation.push_back(a->merkmale.contains(qv::MerkmalFoundation));
    klon.push_back(a->merkmale.contains(qv::MerkmalKlon));
    kinder.emplace_back();
    warte.push_back(idx);
    return idx;
}

void TFormInzuchtberechnung::Lauf::graphAufbauen() {
    std::deque<int> warte;
    vIdx = laden(e.SatznummerVater, 2, warte);
    mIdx = laden(e.SatznummerMutter, 2, warte);
    // Breadth first, so an animal is first met at its lowest generation; only animals below G that are
    // not foundation animals have their parents asked for, as in the tree.
    while (!warte.empty()) {
        const int idx = warte.front();
        warte.pop_front();
        if (foundation[idx] || minGen[idx] >= G) continue;
        const int v = laden(tier[idx]->vater, minGen[idx] + 1, warte);
        const int m = laden(tier[idx]->mutter, minGen[idx] + 1, warte);
        vater[idx] = v;
        mutter[idx] = m;
        if (v >= 0) kinder[v].push_back(idx);
        if (m >= 0) kinder[m].push_back(idx);
    }
}

bool TFormInzuchtberechnung::Lauf::rangOrdnen() {
    // Every animal ranks above all its ancestors (birth dates are not reliable for this). Where no such
    // order exists the data holds a loop.
    const int n = int(tier.size());
    rang.assign(n, -1);
    std::vector<int> offen(n);
    for (int i = 0; i < n; ++i)
        offen[i] = int(kinder[i].size());
    std::vector<int> bereit;
    for (int i = 0; i < n; ++i)
        if (offen[i] == 0) bereit.push_back(i);
    int naechster = n - 1;
    while (!bereit.empty()) {
        const int i = bereit.back();
        bereit.pop_back();
        rang[i] = naechster--;
        for (int p : {vater[i], mutter[i]})
            if (p >= 0 && --offen[p] == 0) bereit.push_back(p);
    }
    return naechster < 0;
}

bool TFormInzuchtberechnung::Lauf::vorkommenZaehlen() {
    const int n = int(tier.size());
    gesamt.assign(n, 0);
    std::vector<Anzahl> ebene(n, 0), naechste(n, 0);
    std::vector<int> belegt{vIdx}, neuBelegt;
    ebene[vIdx] += 1;
    if (mIdx != vIdx) belegt.push_back(mIdx);
    ebene[mIdx] += 1;
    for (int g = 2; !belegt.empty(); ++g) {
        for (int x : belegt) {
            const Anzahl c = ebene[x];
            ebene[x] = 0;
            e.m_P += c;
            gesamt[x] += c;
            if (e.m_P > kZaehlgrenze) {
                aufgeben(Grund::Zaehlgrenze);
                return false;
            }
            if (schleife && e.m_P > Anzahl(e.maxArbeit)) {
                aufgeben(Grund::Arbeit);
                return false;
            }
            if (foundation[x] || g >= G) continue;
            for (int p : {vater[x], mutter[x]}) {
                if (p < 0) {
                    e.m_komplett = false;
                    continue;
                }
                if (naechste[p] == 0) neuBelegt.push_back(p);
                naechste[p] += c;
            }
        }
        belegt.swap(neuBelegt);
        neuBelegt.clear();
        ebene.swap(naechste);
        if (!schritt(kMeldungAufbau, double(e.m_P), M)) return false;
    }
    Anzahl verschieden = 0;
    for (Anzahl c : gesamt)
        verschieden += c > 0 ? 1 : 0;
    e.m_D = e.m_P - verschieden;
    return true;
}

void TFormInzuchtberechnung::Lauf::gemeinsameVorfahren() {
    const int n = int(tier.size());
    auto erreichbar = [&](int start) {
        std::vector<char> r(n, 0);
        std::vector<int> st{start};
        r[start] = 1;
        while (!st.empty()) {
            const int i = st.back();
            st.pop_back();
            for (int p : {vater[i], mutter[i]})
                if (p >= 0 && !r[p]) {
                    r[p] = 1;
                    st.push_back(p);
                }
        }
        return r;
    };
    const std::vector<char> sf = erreichbar(vIdx), sm = erreichbar(mIdx);
    inC.assign(n, 0);
    relevant.assign(n, 0);
    std::vector<int> st;
    for (int i = 0; i < n; ++i)
        if (sf[i] && sm[i]) {
            inC[i] = relevant[i] = 1;
            st.push_back(i);
        }
    // An animal matters for a path only when a common ancestor lies at or above it.
    while (!st.empty()) {
        const int i = st.back();
        st.pop_back();
        for (int k : kinder[i])
            if (!relevant[k]) {
                relevant[k] = 1;
                st.push_back(k);
            }
    }
}

void TFormInzuchtberechnung::Lauf::paareVerfolgen() {
    // Trace the father's and the mother's lineage pairwise, each pair with its generations, stepping
    // back from the animal of higher rank; a pair ends where both lineages meet in one animal. Pairs are
    // merged by animal and generation, so the work does not grow with the number of paths.
    const int n = int(tier.size());
    // Height of every animal: the longest line of ancestors above it (parents before children).
    std::vector<int> ordnung(n), hoehe(n, 0);
    for (int i = 0; i < n; ++i)
        ordnung[rang[i]] = i;
    for (int i : ordnung)
        for (int p : {vater[i], mutter[i]})
            if (p >= 0) hoehe[i] = std::max(hoehe[i], hoehe[p] + 1);
    // Once everything above both animals lies within G, the generations no longer matter: such pairs
    // are merged regardless of their generations and carry their weight (1/2)^(a+b) instead.
    constexpr int kFrei = 0xFF;
    struct Eintrag {
        quint64 k;
        Anzahl c;
        long double w;
    };
    std::vector<std::vector<Eintrag>> eimer(n);
    auto schieben = [&](int x, int a, int y, int b, Anzahl c, long double w) {
        if (!relevant[x] || !relevant[y]) return;
        if (x == y) {
            pfade = plus(pfade, c);
            summeF += w / 2;
            return;
        }
        const bool frei = (a == kFrei || a + 2 + hoehe[x] <= G) && (b == kFrei || b + 2 + hoehe[y] <= G);
        eimer[std::max(rang[x], rang[y])].push_back(
            {frei ? paar(x, kFrei, y, kFrei) : paar(x, a, y, b), c, w});
    };
    if (vIdx == mIdx) return; // both parents one animal: the two nodes below meet in the proband
    schieben(vIdx, 0, mIdx, 0, 1, 1);
    std::vector<Eintrag> jetzt;
    for (int r = n - 1; r >= 0; --r) {
        jetzt.swap(eimer[r]);
        eimer[r].clear();
        eimer[r].shrink_to_fit();
        std::sort(jetzt.begin(), jetzt.end(),
                  [](const Eintrag& l, const Eintrag& rechts) { return l.k < rechts.k; });
        for (size_t i = 0; i < jetzt.size();) {
            const quint64 k = jetzt[i].k;
            Anzahl c = 0;
            long double w = 0;
            for (; i < jetzt.size() && jetzt[i].k == k; ++i) {
                c = plus(c, jetzt[i].c);
                w += jetzt[i].w;
            }
            const int x = int(k >> 40), a = int((k >> 32) & 0xFF), y = int((k >> 8) & 0xFFFFFF),
                      b = int(k & 0xFF);
            if (!arbeiten()) return;
            if (rang[x] == r) {
                if (foundation[x] || (a != kFrei && a + 2 >= G)) continue;
                for (int p : {vater[x], mutter[x]})
                    if (p >= 0) schieben(p, a == kFrei ? kFrei : a + 1, y, b, c, w / 2);
            } else {
                if (foundation[y] || (b != kFrei && b + 2 >= G)) continue;
                for (int p : {vater[y], mutter[y]})
                    if (p >= 0) schieben(x, a, p, b == kFrei ? kFrei : b + 1, c, w / 2);
            }
        }
        jetzt.clear();
    }
}

const std::vector<char>& TFormInzuchtberechnung::Lauf::erreicht_(int ca) {
    auto it = erreicht.find(ca);
    if (it != erreicht.end()) return it.value();
    std::vector<char> r(tier.size(), 0);
    std::vector<int> st{ca};
    r[ca] = 1;
    while (!st.empty()) {
        const int i = st.back();
        st.pop_back();
        for (int k : kinder[i])
            if (!r[k]) {
                r[k] = 1;
                st.push_back(k);
            }
    }
    return erreicht.insert(ca, std::move(r)).value();
}

void TFormInzuchtberechnung::Lauf::pfadGefunden(int ca, int a, int b) {
    const double wert = std::ldexp(1.0, -(a + b + 1));
    if (schleife) {
        pfade += 1;
        summeF += wert;
    }
    if (!(voll && mitListe)) return;
    if (gelistet < e.maxListenzeilen) {
        if (!e.ketteInzucht.anhaengen()) {
            aufgeben(Grund::Speicher);
            return;
        }
        tKetteInzucht* k = e.ketteInzucht.Kette;
        k->satz = tier[ca]->nummer;
        k->GenerationLinks = quint8(a);
        k->GenerationRechts = quint8(b);
        k->berechnung = wert;
        QString& w = wertTexte[a + b];
        if (w.isNull()) w = qv::festkomma(wert, 3, 5, e.m_locale);
        e.Inzucht << tier[ca]->name + QStringLiteral(" : ") + QString::number(a) + QStringLiteral(" : ") +
                         QString::number(b) + QStringLiteral(" = ") + w;
    }
    ++gelistet;
    if (!schleife && (gelistet >= e.maxListenzeilen || Anzahl(gelistet) >= pfade)) listeVoll = true;
}

void TFormInzuchtberechnung::Lauf::mutterSeite(int y, int g, int ca, int a, int unterX) {
    if (listeVoll || fehler || abgebrochen() || !listenSchritt()) return;
    // An animal on the father's branch ends every mother-side branch through it (Wright's rule).
    if (y != ca && zweigX[y] > 0) return;
    if (!erreicht_(ca)[y]) return;
    if (!foundation[y] && g < G) {
        stapelM.push_back(y);
        for (int p : {vater[y], mutter[y]})
            if (p >= 0) mutterSeite(p, g + 1, ca, a, unterX);
        stapelM.pop_back();
    }
    if (y == ca) {
        const int b = g - 2;
        const int unterY = stapelM.empty() ? e.SatznummerKatze : tier[stapelM.back()]->nummer;
        // The nodes below both occurrences must be different nodes holding different animals.
        if ((a == 0 && b == 0) || unterX == unterY) return;
        pfadGefunden(ca, a, b);
    }
}

void TFormInzuchtberechnung::Lauf::pfadeAufzaehlen(int x, int g) {
    // Father's side in post-order, father first: the order in which the tree walk processes the nodes.
    if (listeVoll || fehler || abgebrochen() || !listenSchritt()) return;
    if (!relevant[x]) return;
    if (!foundation[x] && g < G) {
        ++zweigX[x];
        stapelF.push_back(x);
        for (int p : {vater[x], mutter[x]})
            if (p >= 0) pfadeAufzaehlen(p, g + 1);
        stapelF.pop_back();
        --zweigX[x];
    }
    if (inC[x]) {
        const int unterX = stapelF.empty() ? e.SatznummerKatze : tier[stapelF.back()]->nummer;
        mutterSeite(mIdx, 2, x, g - 2, unterX);
    }
}

Anzahl TFormInzuchtberechnung::Lauf::infoAnzahl(int x, int g) {
    if (!mitListe) return 0;
    const quint64 k = zustand(x, g);
    auto it = memoInfo.constFind(k);
    if (it != memoInfo.constEnd()) return it.value();
    Anzahl n = 0;
    if (foundation[x])
        n = 1;
    else if (g < G)
        for (int p : {vater[x], mutter[x]})
            n += p >= 0 ? infoAnzahl(p, g + 1) : 1;
    memoInfo.insert(k, n);
    return n;
}

Anzahl TFormInzuchtberechnung::Lauf::klonAnzahl(int x, int g) {
    const quint64 k = zustand(x, g);
    auto it = memoKlon.constFind(k);
    if (it != memoKlon.constEnd()) return it.value();
    Anzahl n = klon[x] ? 1 : 0;
    if (!foundation[x] && g < G)
        for (int p : {vater[x], mutter[x]})
            if (p >= 0) n += klonAnzahl(p, g + 1);
    memoKlon.insert(k, n);
    return n;
}

void TFormInzuchtberechnung::Lauf::klonBesuch(const QString& name) {
    // Every entry whose text contains the name counts the visit, else a new entry starts.
    bool getroffen = false;
    for (auto& eintrag : klone) {
        if (QStringLiteral("%1/%2").arg(qv::anzahlText(eintrag.first), eintrag.second).contains(name)) {
            eintrag.first += 1;
            getroffen = true;
        }
    }
    if (!getroffen) klone.append({1, name});
}

void TFormInzuchtberechnung::Lauf::vorordnung(int x, int g) {
    const bool infoOffen = infoGelistet < e.maxListenzeilen && infoAnzahl(x, g) > 0;
    const bool klonOffen = klonFolge && klonAnzahl(x, g) > 0;
    if ((!infoOffen && !klonOffen) || vorordnungGekuerzt || abgebrochen()) return;
    if (++vorordnungArbeit > e.maxListenArbeit) {
        vorordnungGekuerzt = true;
        return;
    }
    if ((vorordnungArbeit & 0xFFF) == 0 && !schritt(kMeldungAufbau, 0, 0)) return;
    const qv::PedigreeAnimal* a = tier[x];
    auto info = [&](int meldung) {
        if (mitListe && infoGelistet++ < e.maxListenzeilen)
            e.Info << QStringLiteral("%1 %2%3 %4").arg(g).arg(e.t(39), a->name, e.t(meldung));
    };
    if (klon[x] && klonFolge) klonBesuch(a->name);
    if (foundation[x]) {
        info(107);
        return;
    }
    if (g >= G) return;
    if (vater[x] >= 0)
        vorordnung(vater[x], g + 1);
    else
        info(40);
    if (mutter[x] >= 0)
        vorordnung(mutter[x], g + 1);
    else
        info(41);
}

void TFormInzuchtberechnung::Lauf::namensPlaetze(int x, int g, int k) {
    // Slot k of generation g: the path from the proband read as a binary number, father = 0.
    const QString& name = tier[x]->name;
    switch (g) {
    case 2:
        e.g1[k] = name;
        break;
    case 3:
        e.g2[k] = name;
        break;
    case 4:
        e.g3[k] = name;
        break;
    case 5:
        e.g4[k] = name;
        break;
    default:
        return;
    }
    if (foundation[x] || g >= G) return;
    if (vater[x] >= 0) namensPlaetze(vater[x], g + 1, 2 * k);
    if (mutter[x] >= 0) namensPlaetze(mutter[x], g + 1, 2 * k + 1);
}

QStringList TFormInzuchtberechnung::Lauf::schleifeFinden() const {
    const int n = int(tier.size());
    auto namen = [&](const std::vector<int>& kette) {
        QStringList l;
        for (int i : kette)
            l << QStringLiteral("%1 (%2)").arg(tier[i]->name, QString::number(tier[i]->nummer));
        return l;
    };
    // The proband among its parents' ancestors: the line of children from it down to a parent.
    const auto proband = index.constFind(e.SatznummerKatze);
    if (e.SatznummerKatze != 0 && proband != index.constEnd()) {
        std::vector<int> vorher(n, -2);
        std::deque<int> warte{proband.value()};
        vorher[proband.value()] = -1;
        while (!warte.empty()) {
            const int i = warte.front();
            warte.pop_front();
            if (i == vIdx || i == mIdx) {
                std::vector<int> kette;
                for (int k = i; k >= 0; k = vorher[k])
                    kette.insert(kette.begin(), k);
                QStringList l = namen(kette);
                return l << l.first();
            }
            for (int k : kinder[i])
                if (vorher[k] == -2) {
                    vorher[k] = i;
                    warte.push_back(k);
                }
        }
    }
    // An animal without a rank has a child without one; following such children comes back round.
    for (int start = 0; start < n; ++start) {
        if (rang.empty() || rang[start] >= 0) continue;
        std::vector<int> stelle(n, -1), weg;
        int x = start;
        while (x >= 0 && stelle[x] < 0) {
            stelle[x] = int(weg.size());
            weg.push_back(x);
            int weiter = -1;
            for (int k : kinder[x])
                if (rang[k] < 0) {
                    weiter = k;
                    break;
                }
            x = weiter;
        }
        if (x < 0) continue;
        QStringList l = namen(std::vector<int>(weg.begin() + stelle[x], weg.end()));
        return l << l.first();
    }
    return {};
}

QString TFormInzuchtberechnung::Lauf::fehlerText() const {
    if (grund == Grund::Speicher) return qv::speicherMeldung(e.m_text);
    if (schleife) {
        const QStringList kette = schleifeFinden();
        if (!kette.isEmpty())
            return e.t(kMeldungSchleife) + QLatin1Char(' ') + kette.join(QStringLiteral(" → ")) +
                   QLatin1Char('\n') + e.t(kMeldungSchleifeRat);
    }
    if (grund == Grund::Zaehlgrenze)
        return e.t(kMeldungZaehlgrenze) + QLatin1Char('\n') + e.t(kMeldungWenigerGen);
    return e.t(kMeldungZuUmfangreich) + QLatin1Char(' ') + QString::number(G) + QLatin1Char('\n') +
           e.t(kMeldungWenigerGen);
}

bool TFormInzuchtberechnung::Lauf::ausfuehren() {
    G = e.GenerationenBerechnung;
    voll = e.ausInzucht;
    mitListe = voll && e.InzuchtmitVorfahren;
    M = qv::moeglicheVorfahren(G);

    if (!schritt(kMeldungAufbau, 0, M)) return false;
    graphAufbauen();
    schleife = !rangOrdnen() || (e.SatznummerKatze != 0 && index.contains(e.SatznummerKatze));
    e.m_schleife = schleife;
    if (!vorkommenZaehlen()) {
        if (fehler && e.meldung) e.meldung(qv::MeldungArt::Fehler, fehlerText());
        return false;
    }
    namensPlaetze(vIdx, 2, 0);
    namensPlaetze(mIdx, 2, 1);
    e.Stammbaumkomplett = e.t(e.m_komplett ? 42 : 43);
    if (voll) {
        const Anzahl infoGesamt = infoAnzahl(vIdx, 2) + infoAnzahl(mIdx, 2);
        klonFolge = klonAnzahl(vIdx, 2) + klonAnzahl(mIdx, 2) <= 2'000'000;
        vorordnung(vIdx, 2);
        vorordnung(mIdx, 2);
        const Anzahl hinweise = Anzahl(std::min(infoGelistet, e.maxListenzeilen));
        if (infoGesamt > hinweise)
            e.Info << QStringLiteral("(%1 %2)").arg(qv::anzahlText(infoGesamt - hinweise),
                                                    e.t(kMeldungInfoWeggelassen));
        if (!klonFolge || vorordnungGekuerzt) {
            klone.clear();
            // Too many clone occurrences to count one by one: one entry per clone animal.
            for (int i = 0; i < int(tier.size()); ++i)
                if (klon[i]) klone.append({gesamt[i], tier[i]->name});
        }
        if (mitListe) {
            for (int i = 0; i < int(tier.size()); ++i) {
                VorfahrenZeile z{tier[i]->nummer, tier[i]->name, gesamt[i], std::nullopt};
                std::optional<int> top, merkmal;
                for (const auto& slot : e.m_source.topKatzen())
                    if (slot.katze == z.Nummer) {
                        top = slot.farbe;
                        break;
                    }
                if (!tier[i]->merkmale.isEmpty())
                    merkmal = e.m_source.merkmalFarbe(tier[i]->merkmale.first());
                z.Farbe = e.MerkmalvorTop ? (merkmal ? merkmal : top) : (top ? top : merkmal);
                e.Vorfahrenliste.append(z);
            }
            std::sort(e.Vorfahrenliste.begin(), e.Vorfahrenliste.end(),
                      [](const VorfahrenZeile& l, const VorfahrenZeile& r) { return l.Nummer < r.Nummer; });
        }
    }
    if (fehler || abgebrochen()) return false;

    if (!schritt(kMeldungAuswertung, 0, double(e.m_P))) return false;
    gemeinsameVorfahren();
    if (!schleife) paareVerfolgen();
    if (schleife || (mitListe && pfade > 0)) {
        zweigX.assign(tier.size(), 0);
        pfadeAufzaehlen(vIdx, 2);
    }
    if (fehler) {
        if (e.meldung) e.meldung(qv::MeldungArt::Fehler, fehlerText());
        return false;
    }
    if (abgebrochen()) return false;
    e.m_pfade = pfade;
    e.m_pfadeGekappt = pfadeGekappt;
    e.m_F = double(summeF);
    const Anzahl aufgefuehrt = Anzahl(std::min(gelistet, e.maxListenzeilen));
    if (mitListe && pfade > aufgefuehrt)
        e.Inzucht << QStringLiteral("(%1%2 %3)")
                         .arg(pfadeGekappt ? e.t(kMeldungMehrAls) + QLatin1Char(' ') : QString(),
                              qv::anzahlText(pfade - aufgefuehrt), e.t(kMeldungPfadeWeggelassen));
    ergebnisse();
    for (int i = 0; i < 5 && voll; ++i) {
        TopKatzeZeile& z = e.TopKatzen[i];
        auto it = index.constFind(z.Katze);
        z.zaehler = (z.Katze != 0 && it != index.constEnd()) ? gesamt[it.value()] : 0;
        z.Anzahl = e.TableTopKatzenCalcFields(z.zaehler);
    }
    if (voll) {
        if (klone.isEmpty()) {
            e.Clon << QStringLiteral("0 %");
        } else {
            for (const auto& k : klone)
                e.Clon << (M == 0 ? QStringLiteral("0 %")
                                  : qv::festkomma(double((long double)k.first * (100.0L / M)), 4, 2,
                                                  e.m_locale) +
                                        QStringLiteral(" %/") + k.second);
        }
    }
    return schritt(kMeldungAuswertung, double(e.m_P), double(e.m_P));
}

void TFormInzuchtberechnung::Lauf::ergebnisse() {
    const Anzahl P = e.m_P, D = e.m_D;
    e.m_L = 100.0 - (100.0 / double(P)) * double(D);
    const QString L = qv::festkomma(e.m_L, 3, 2, e.m_locale);
    e.Ahnenverlust << QString() << e.t(44) + QLatin1Char(' ') + qv::moeglicheVorfahrenText(G)
                   << e.t(93) + QLatin1Char(' ') + qv::anzahlText(P)
                   << e.t(45) + QLatin1Char(' ') + qv::anzahlText(P - D) << QString()
                   << e.t(46) + QLatin1Char(' ') + qv::anzahlText(D) << e.t(47) + QLatin1Char(' ') + L;
    e.Ahnenverlustkoeffizient = L + QLatin1Char('%');
    if (pfade == 0) {
        e.Inzucht.clear();
        e.Inzucht << e.t(48);
        e.Inzuchtkoeffizient = e.Inzuchtkoeffizientkurz = QStringLiteral(" 0%");
        return;
    }
    const double F = e.m_F;
    const QString prozent = qv::festkomma(100 * F, 4, 2, e.m_locale) + QLatin1Char('%');
    e.Inzuchtkoeffizient =
        QLatin1Char(' ') + qv::festkomma(F, 4, 5, e.m_locale) + QStringLiteral(" = ") + prozent;
    e.Inzuchtkoeffizientkurz = prozent;
}

TFormInzuchtberechnung::TFormInzuchtberechnung(const qv::PedigreeSource& source, qv::TextNachNummer text,
                                               const QLocale& locale)
    : m_source(source), m_text(std::move(text)), m_locale(locale) {}

QString TFormInzuchtberechnung::TableTopKatzenCalcFields(qv::Anzahl zaehler) const {
    const double M = qv::moeglicheVorfahren(GenerationenBerechnung);
    if (M == 0) return QStringLiteral(" 0 %");
    return qv::festkomma(double((long double)zaehler * (100.0L / M)), 6, 2, m_locale) + QStringLiteral(" %");
}

void TFormInzuchtberechnung::zuruecksetzen() {
    ketteInzucht.freigeben();
    Inzuchtkoeffizient.clear();
    Inzuchtkoeffizientkurz.clear();
    Ahnenverlustkoeffizient.clear();
    Stammbaumkomplett.clear();
    Ahnenverlust.clear();
    Inzucht.clear();
    Info.clear();
    Clon.clear();
    g1.fill({});
    g2.fill({});
    g3.fill({});
    g4.fill({});
    m_F = m_L = 0;
    m_P = m_D = m_pfade = 0;
    m_komplett = true;
    m_schleife = false;
    m_pfadeGekappt = false;
    if (ausInzucht) {
        Vorfahrenlisteopen();
        const auto top = m_source.topKatzen();
        for (int i = 0; i < 5; ++i) {
            TopKatzeZeile& z = TopKatzen[i];
            z = TopKatzeZeile{};
            z.LaufendeNummer = i + 1;
            z.Katze = top[i].katze;
            z.Farbe = top[i].farbe;
            const qv::PedigreeAnimal* a = m_source.animal(top[i].katze);
            z.Name = a ? a->name : QString();
        }
    }
}

bool TFormInzuchtberechnung::Berechne(int Tier, int Vater, int Mutter, int Generationen, bool Inzucht) {
    InzuchtBerechne = true;
    if (InzuchtBerechneGeaendert) InzuchtBerechneGeaendert(true);
    auto ende = [this](bool ergebnis) {
        InzuchtBerechne = false;
        if (InzuchtBerechneGeaendert) InzuchtBerechneGeaendert(false);
        return ergebnis;
    };
    if (!m_source.exists(Vater) || !m_source.exists(Mutter)) {
        if (meldung) meldung(qv::MeldungArt::Information, t(83));
        return ende(false);
    }
    SatznummerKatze = Tier;
    SatznummerVater = Vater;
    SatznummerMutter = Mutter;
    // G is held in one byte; the dialog allows up to 255.
    GenerationenBerechnung = quint8(std::clamp(Generationen, 0, 255));
    ausInzucht = Inzucht;
    abbruch = false;
    zuruecksetzen();
    Lauf lauf(*this);
    return ende(lauf.ausfuehren());
}
