#include "FormInzuchtberechnung.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

using qv::Anzahl;

namespace {

constexpr Anzahl kCountLimit = Anzahl(1) << 120; // far below the 128-bit limit of the counts
constexpr int msgBuilding = 134;
constexpr int msgEvaluation = 132;
// Why a computation was given up, and the lines left out of long lists.
constexpr int msgLoop = 640;             // the data hold a loop: ... (names follow)
constexpr int msgLoopAdvice = 641;       // correct the parents or choose fewer generations
constexpr int msgTooLarge = 642;         // too large for this number of generations: (G follows)
constexpr int msgFewerGenerations = 643; // choose fewer generations
constexpr int msgCountLimit = 644;       // the count of ancestors passes 2^120
constexpr int msgPathsOmitted = 645;     // further paths not listed
constexpr int msgInfoOmitted = 646;      // further remarks not listed
constexpr int msgMoreThan = 647;         // more than

quint64 state(int idx, int gen) {
    return (quint64(quint32(idx)) << 8) | quint8(gen);
}

quint64 paar(int x, int a, int y, int b) {
    return (quint64(quint32(x)) << 40) | (quint64(quint8(a)) << 32) | (quint64(quint32(y)) << 8) | quint8(b);
}

} // namespace

// One computation: the ancestors reachable within G generations as a compact graph, and the passes
// over it. Animals are numbered 0..n-1 in the order they were reached.
class TFormInzuchtberechnung::Run {
public:
    explicit Run(TFormInzuchtberechnung& engine) : e(engine) {}

    bool execute();

private:
    TFormInzuchtberechnung& e;
    int G = 0;
    bool full = false;
    bool withList = false;
    double M = 0;

    std::vector<const qv::PedigreeAnimal*> tier;
    std::vector<int> father, mother, minGen, rang;
    std::vector<char> foundation, clone;
    QHash<int, int> index;
    std::vector<std::vector<int>> children; // reverse edges: the children through which an animal is reached
    int vIdx = -1, mIdx = -1;
    bool loop = false;
    bool error = false;
    // Why the computation was given up: the memory of the path list, the count limit of the ancestors,
    // or the work budget (with a loop in the data, the loop is named instead).
    enum class Reason { Memory, CountLimit, Work };
    Reason reason = Reason::Work;
    void giveUp(Reason g) {
        error = true;
        reason = g;
    }
    qint64 work = 0;
    std::vector<Anzahl> total; // occurrences per animal
    std::vector<char> inC, relevant;

    // Listing of paths.
    qint64 listedCount = 0;
    bool listFull = false;
    std::vector<int> branchX; // counts of animals on the current father-side branch
    std::vector<int> stackF, stackM;
    QHash<int, std::vector<char>> reached;
    long double sumF = 0;
    std::array<QString, 512> valueTexts; // the text of (1/2)^(k+1), by k
    Anzahl paths = 0;
    // Path counts of pedigrees deeper than about 60 recorded generations can pass 2^120; they stop
    // there (the coefficient is summed from weights and stays exact).
    bool pathsCapped = false;
    Anzahl plus(Anzahl l, Anzahl r) {
        if (l + r > kCountLimit) {
            pathsCapped = true;
            return kCountLimit;
        }
        return l + r;
    }

    // Remarks and clones in the order of the tree.
    QHash<quint64, Anzahl> memoInfo, memoClone;
    qint64 infoListed = 0;
    qint64 preorderWork = 0;
    bool preorderCut = false;
    bool cloneSequence = true;
    QList<QPair<Anzahl, QString>> clones;

    bool cancelled() const { return e.abbruch; }
    bool step(int caption, double pos, double max) {
        if (e.progressHook) e.progressHook(caption, pos, max);
        return !e.abbruch;
    }
    // Listing in an ordinary pedigree: past the budget the list is cut short (the figures are exact
    // anyway); with a loop in the data the listing is the computation, so the budget ends it.
    qint64 listWork = 0;
    bool listStep() {
        if (loop) return workThrough();
        if (++listWork > e.maxListWork) {
            listFull = true;
            return false;
        }
        if ((listWork & 0xFFF) == 0 && !step(msgEvaluation, 0, 0)) return false;
        return true;
    }
    bool workThrough() {
        if (++work > e.maxWork) {
            giveUp(Reason::Work);
            return false;
        }
        if ((work & 0xFFF) == 0 && !step(msgEvaluation, 0, 0)) return false;
        return true;
    }
    int laden(int number, int gen, std::deque<int>& queue);
    void buildGraph();
    bool rankOrder();
    bool countOccurrences();
    void commonAncestors();
    void followPairs();
    void enumeratePaths(int x, int g);
    void motherSide(int y, int g, int ca, int a, int belowX);
    const std::vector<char>& reached_(int ca);
    void pathFound(int ca, int a, int b);
    Anzahl infoCount(int x, int g);
    Anzahl cloneCount(int x, int g);
    void preorder(int x, int g);
    void cloneVisit(const QString& name);
    void namePlaces(int x, int g, int k);
    QStringList findLoop() const;
    QString errorText() const;
    void results();
    QString nameOf(int number) const {
        const qv::PedigreeAnimal* a = e.m_source.animal(number);
        return a ? a->name : QString();
    }
};

int TFormInzuchtberechnung::Run::laden(int number, int gen, std::deque<int>& queue) {
    const qv::PedigreeAnimal* a = e.m_source.animal(number);
    if (!a) return -1;
    auto it = index.constFind(number);
    if (it != index.constEnd()) return it.value();
    const int idx = int(tier.size());
    index.insert(number, idx);
    tier.push_back(a);
    father.push_back(-1);
    mother.push_back(-1);
    minGen.push_back(gen);
    foundation.push_back(a->merkmale.contains(qv::TraitFoundation));
    clone.push_back(a->merkmale.contains(qv::TraitClone));
    children.emplace_back();
    queue.push_back(idx);
    return idx;
}

void TFormInzuchtberechnung::Run::buildGraph() {
    std::deque<int> queue;
    vIdx = laden(e.SatznummerVater, 2, queue);
    mIdx = laden(e.SatznummerMutter, 2, queue);
    // Breadth first, so an animal is first met at its lowest generation; only animals below G that are
    // not foundation animals have their parents asked for, as in the tree.
    while (!queue.empty()) {
        const int idx = queue.front();
        queue.pop_front();
        if (foundation[idx] || minGen[idx] >= G) continue;
        const int v = laden(tier[idx]->father, minGen[idx] + 1, queue);
        const int m = laden(tier[idx]->mother, minGen[idx] + 1, queue);
        father[idx] = v;
        mother[idx] = m;
        if (v >= 0) children[v].push_back(idx);
        if (m >= 0) children[m].push_back(idx);
    }
}

bool TFormInzuchtberechnung::Run::rankOrder() {
    // Every animal ranks above all its ancestors (birth dates are not reliable for this). Where no such
    // order exists the data holds a loop.
    const int n = int(tier.size());
    rang.assign(n, -1);
    std::vector<int> open(n);
    for (int i = 0; i < n; ++i)
        open[i] = int(children[i].size());
    std::vector<int> ready;
    for (int i = 0; i < n; ++i)
        if (open[i] == 0) ready.push_back(i);
    int nextIndex = n - 1;
    while (!ready.empty()) {
        const int i = ready.back();
        ready.pop_back();
        rang[i] = nextIndex--;
        for (int p : {father[i], mother[i]})
            if (p >= 0 && --open[p] == 0) ready.push_back(p);
    }
    return nextIndex < 0;
}

bool TFormInzuchtberechnung::Run::countOccurrences() {
    const int n = int(tier.size());
    total.assign(n, 0);
    std::vector<Anzahl> level(n, 0), next(n, 0);
    std::vector<int> occupied{vIdx}, newlyOccupied;
    level[vIdx] += 1;
    if (mIdx != vIdx) occupied.push_back(mIdx);
    level[mIdx] += 1;
    for (int g = 2; !occupied.empty(); ++g) {
        for (int x : occupied) {
            const Anzahl c = level[x];
            level[x] = 0;
            e.m_P += c;
            total[x] += c;
            if (e.m_P > kCountLimit) {
                giveUp(Reason::CountLimit);
                return false;
            }
            if (loop && e.m_P > Anzahl(e.maxWork)) {
                giveUp(Reason::Work);
                return false;
            }
            if (foundation[x] || g >= G) continue;
            for (int p : {father[x], mother[x]}) {
                if (p < 0) {
                    e.m_complete = false;
                    continue;
                }
                if (next[p] == 0) newlyOccupied.push_back(p);
                next[p] += c;
            }
        }
        occupied.swap(newlyOccupied);
        newlyOccupied.clear();
        level.swap(next);
        if (!step(msgBuilding, double(e.m_P), M)) return false;
    }
    Anzahl distinct = 0;
    for (Anzahl c : total)
        distinct += c > 0 ? 1 : 0;
    e.m_D = e.m_P - distinct;
    return true;
}

void TFormInzuchtberechnung::Run::commonAncestors() {
    const int n = int(tier.size());
    auto reachable = [&](int start) {
        std::vector<char> r(n, 0);
        std::vector<int> st{start};
        r[start] = 1;
        while (!st.empty()) {
            const int i = st.back();
            st.pop_back();
            for (int p : {father[i], mother[i]})
                if (p >= 0 && !r[p]) {
                    r[p] = 1;
                    st.push_back(p);
                }
        }
        return r;
    };
    const std::vector<char> sf = reachable(vIdx), sm = reachable(mIdx);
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
        for (int k : children[i])
            if (!relevant[k]) {
                relevant[k] = 1;
                st.push_back(k);
            }
    }
}

void TFormInzuchtberechnung::Run::followPairs() {
    // Trace the father's and the mother's lineage pairwise, each pair with its generations, stepping
    // back from the animal of higher rank; a pair ends where both lineages meet in one animal. Pairs are
    // merged by animal and generation, so the work does not grow with the number of paths.
    const int n = int(tier.size());
    // Height of every animal: the longest line of ancestors above it (parents before children).
    std::vector<int> order(n), height(n, 0);
    for (int i = 0; i < n; ++i)
        order[rang[i]] = i;
    for (int i : order)
        for (int p : {father[i], mother[i]})
            if (p >= 0) height[i] = std::max(height[i], height[p] + 1);
    // Once everything above both animals lies within G, the generations no longer matter: such pairs
    // are merged regardless of their generations and carry their weight (1/2)^(a+b) instead.
    constexpr int kFree = 0xFF;
    struct Eintrag {
        quint64 k;
        Anzahl c;
        long double w;
    };
    std::vector<std::vector<Eintrag>> buckets(n);
    auto push = [&](int x, int a, int y, int b, Anzahl c, long double w) {
        if (!relevant[x] || !relevant[y]) return;
        if (x == y) {
            paths = plus(paths, c);
            sumF += w / 2;
            return;
        }
        const bool free = (a == kFree || a + 2 + height[x] <= G) && (b == kFree || b + 2 + height[y] <= G);
        buckets[std::max(rang[x], rang[y])].push_back(
            {free ? paar(x, kFree, y, kFree) : paar(x, a, y, b), c, w});
    };
    if (vIdx == mIdx) return; // both parents one animal: the two nodes below meet in the proband
    push(vIdx, 0, mIdx, 0, 1, 1);
    std::vector<Eintrag> current;
    for (int r = n - 1; r >= 0; --r) {
        current.swap(buckets[r]);
        buckets[r].clear();
        buckets[r].shrink_to_fit();
        std::sort(current.begin(), current.end(),
                  [](const Eintrag& l, const Eintrag& rechts) { return l.k < rechts.k; });
        for (size_t i = 0; i < current.size();) {
            const quint64 k = current[i].k;
            Anzahl c = 0;
            long double w = 0;
            for (; i < current.size() && current[i].k == k; ++i) {
                c = plus(c, current[i].c);
                w += current[i].w;
            }
            const int x = int(k >> 40), a = int((k >> 32) & 0xFF), y = int((k >> 8) & 0xFFFFFF),
                      b = int(k & 0xFF);
            if (!workThrough()) return;
            if (rang[x] == r) {
                if (foundation[x] || (a != kFree && a + 2 >= G)) continue;
                for (int p : {father[x], mother[x]})
                    if (p >= 0) push(p, a == kFree ? kFree : a + 1, y, b, c, w / 2);
            } else {
                if (foundation[y] || (b != kFree && b + 2 >= G)) continue;
                for (int p : {father[y], mother[y]})
                    if (p >= 0) push(x, a, p, b == kFree ? kFree : b + 1, c, w / 2);
            }
        }
        current.clear();
    }
}

const std::vector<char>& TFormInzuchtberechnung::Run::reached_(int ca) {
    auto it = reached.find(ca);
    if (it != reached.end()) return it.value();
    std::vector<char> r(tier.size(), 0);
    std::vector<int> st{ca};
    r[ca] = 1;
    while (!st.empty()) {
        const int i = st.back();
        st.pop_back();
        for (int k : children[i])
            if (!r[k]) {
                r[k] = 1;
                st.push_back(k);
            }
    }
    return reached.insert(ca, std::move(r)).value();
}

void TFormInzuchtberechnung::Run::pathFound(int ca, int a, int b) {
    const double value = std::ldexp(1.0, -(a + b + 1));
    if (loop) {
        paths += 1;
        sumF += value;
    }
    if (!(full && withList)) return;
    if (listedCount < e.maxListRows) {
        if (!e.ketteInzucht.anhaengen()) {
            giveUp(Reason::Memory);
            return;
        }
        tKetteInzucht* k = e.ketteInzucht.Kette;
        k->satz = tier[ca]->number;
        k->GenerationLinks = quint8(a);
        k->GenerationRechts = quint8(b);
        k->berechnung = value;
        QString& w = valueTexts[a + b];
        if (w.isNull()) w = qv::fixedPoint(value, 3, 5, e.m_locale);
        e.Inzucht << tier[ca]->name + QStringLiteral(" : ") + QString::number(a) + QStringLiteral(" : ") +
                         QString::number(b) + QStringLiteral(" = ") + w;
    }
    ++listedCount;
    if (!loop && (listedCount >= e.maxListRows || Anzahl(listedCount) >= paths)) listFull = true;
}

void TFormInzuchtberechnung::Run::motherSide(int y, int g, int ca, int a, int belowX) {
    if (listFull || error || cancelled() || !listStep()) return;
    // An animal on the father's branch ends every mother-side branch through it (Wright's rule).
    if (y != ca && branchX[y] > 0) return;
    if (!reached_(ca)[y]) return;
    if (!foundation[y] && g < G) {
        stackM.push_back(y);
        for (int p : {father[y], mother[y]})
            if (p >= 0) motherSide(p, g + 1, ca, a, belowX);
        stackM.pop_back();
    }
    if (y == ca) {
        const int b = g - 2;
        const int belowY = stackM.empty() ? e.SatznummerKatze : tier[stackM.back()]->number;
        // The nodes below both occurrences must be different nodes holding different animals.
        if ((a == 0 && b == 0) || belowX == belowY) return;
        pathFound(ca, a, b);
    }
}

void TFormInzuchtberechnung::Run::enumeratePaths(int x, int g) {
    // Father's side in post-order, father first: the order in which the tree walk processes the nodes.
    if (listFull || error || cancelled() || !listStep()) return;
    if (!relevant[x]) return;
    if (!foundation[x] && g < G) {
        ++branchX[x];
        stackF.push_back(x);
        for (int p : {father[x], mother[x]})
            if (p >= 0) enumeratePaths(p, g + 1);
        stackF.pop_back();
        --branchX[x];
    }
    if (inC[x]) {
        const int belowX = stackF.empty() ? e.SatznummerKatze : tier[stackF.back()]->number;
        motherSide(mIdx, 2, x, g - 2, belowX);
    }
}

Anzahl TFormInzuchtberechnung::Run::infoCount(int x, int g) {
    if (!withList) return 0;
    const quint64 k = state(x, g);
    auto it = memoInfo.constFind(k);
    if (it != memoInfo.constEnd()) return it.value();
    Anzahl n = 0;
    if (foundation[x])
        n = 1;
    else if (g < G)
        for (int p : {father[x], mother[x]})
            n += p >= 0 ? infoCount(p, g + 1) : 1;
    memoInfo.insert(k, n);
    return n;
}

Anzahl TFormInzuchtberechnung::Run::cloneCount(int x, int g) {
    const quint64 k = state(x, g);
    auto it = memoClone.constFind(k);
    if (it != memoClone.constEnd()) return it.value();
    Anzahl n = clone[x] ? 1 : 0;
    if (!foundation[x] && g < G)
        for (int p : {father[x], mother[x]})
            if (p >= 0) n += cloneCount(p, g + 1);
    memoClone.insert(k, n);
    return n;
}

void TFormInzuchtberechnung::Run::cloneVisit(const QString& name) {
    // Every entry whose text contains the name counts the visit, else a new entry starts.
    bool hit = false;
    for (auto& listEntry : clones) {
        if (QStringLiteral("%1/%2").arg(qv::countText(listEntry.first), listEntry.second).contains(name)) {
            listEntry.first += 1;
            hit = true;
        }
    }
    if (!hit) clones.append({1, name});
}

void TFormInzuchtberechnung::Run::preorder(int x, int g) {
    const bool infoOpen = infoListed < e.maxListRows && infoCount(x, g) > 0;
    const bool cloneOpen = cloneSequence && cloneCount(x, g) > 0;
    if ((!infoOpen && !cloneOpen) || preorderCut || cancelled()) return;
    if (++preorderWork > e.maxListWork) {
        preorderCut = true;
        return;
    }
    if ((preorderWork & 0xFFF) == 0 && !step(msgBuilding, 0, 0)) return;
    const qv::PedigreeAnimal* a = tier[x];
    auto info = [&](int message) {
        if (withList && infoListed++ < e.maxListRows)
            e.Info << QStringLiteral("%1 %2%3 %4").arg(g).arg(e.t(39), a->name, e.t(message));
    };
    if (clone[x] && cloneSequence) cloneVisit(a->name);
    if (foundation[x]) {
        info(107);
        return;
    }
    if (g >= G) return;
    if (father[x] >= 0)
        preorder(father[x], g + 1);
    else
        info(40);
    if (mother[x] >= 0)
        preorder(mother[x], g + 1);
    else
        info(41);
}

void TFormInzuchtberechnung::Run::namePlaces(int x, int g, int k) {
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
    if (father[x] >= 0) namePlaces(father[x], g + 1, 2 * k);
    if (mother[x] >= 0) namePlaces(mother[x], g + 1, 2 * k + 1);
}

QStringList TFormInzuchtberechnung::Run::findLoop() const {
    const int n = int(tier.size());
    auto names = [&](const std::vector<int>& chain) {
        QStringList l;
        for (int i : chain)
            l << QStringLiteral("%1 (%2)").arg(tier[i]->name, QString::number(tier[i]->number));
        return l;
    };
    // The proband among its parents' ancestors: the line of children from it down to a parent.
    const auto proband = index.constFind(e.SatznummerKatze);
    if (e.SatznummerKatze != 0 && proband != index.constEnd()) {
        std::vector<int> previous(n, -2);
        std::deque<int> queue{proband.value()};
        previous[proband.value()] = -1;
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            if (i == vIdx || i == mIdx) {
                std::vector<int> chain;
                for (int k = i; k >= 0; k = previous[k])
                    chain.insert(chain.begin(), k);
                QStringList l = names(chain);
                return l << l.first();
            }
            for (int k : children[i])
                if (previous[k] == -2) {
                    previous[k] = i;
                    queue.push_back(k);
                }
        }
    }
    // An animal without a rank has a child without one; following such children comes back round.
    for (int start = 0; start < n; ++start) {
        if (rang.empty() || rang[start] >= 0) continue;
        std::vector<int> position(n, -1), weg;
        int x = start;
        while (x >= 0 && position[x] < 0) {
            position[x] = int(weg.size());
            weg.push_back(x);
            int further = -1;
            for (int k : children[x])
                if (rang[k] < 0) {
                    further = k;
                    break;
                }
            x = further;
        }
        if (x < 0) continue;
        QStringList l = names(std::vector<int>(weg.begin() + position[x], weg.end()));
        return l << l.first();
    }
    return {};
}

QString TFormInzuchtberechnung::Run::errorText() const {
    if (reason == Reason::Memory) return qv::memoryMessage(e.m_text);
    if (loop) {
        const QStringList chain = findLoop();
        if (!chain.isEmpty())
            return e.t(msgLoop) + QLatin1Char(' ') + chain.join(QStringLiteral(" → ")) + QLatin1Char('\n') +
                   e.t(msgLoopAdvice);
    }
    if (reason == Reason::CountLimit)
        return e.t(msgCountLimit) + QLatin1Char('\n') + e.t(msgFewerGenerations);
    return e.t(msgTooLarge) + QLatin1Char(' ') + QString::number(G) + QLatin1Char('\n') +
           e.t(msgFewerGenerations);
}

bool TFormInzuchtberechnung::Run::execute() {
    G = e.GenerationenBerechnung;
    full = e.ausInzucht;
    withList = full && e.InzuchtmitVorfahren;
    M = qv::possibleAncestors(G);

    if (!step(msgBuilding, 0, M)) return false;
    buildGraph();
    loop = !rankOrder() || (e.SatznummerKatze != 0 && index.contains(e.SatznummerKatze));
    e.m_loop = loop;
    if (!countOccurrences()) {
        if (error && e.message) e.message(qv::MessageKind::Error, errorText());
        return false;
    }
    namePlaces(vIdx, 2, 0);
    namePlaces(mIdx, 2, 1);
    e.Stammbaumkomplett = e.t(e.m_complete ? 42 : 43);
    if (full) {
        const Anzahl infoTotal = infoCount(vIdx, 2) + infoCount(mIdx, 2);
        cloneSequence = cloneCount(vIdx, 2) + cloneCount(mIdx, 2) <= 2'000'000;
        preorder(vIdx, 2);
        preorder(mIdx, 2);
        const Anzahl notes = Anzahl(std::min(infoListed, e.maxListRows));
        if (infoTotal > notes)
            e.Info << QStringLiteral("(%1 %2)").arg(qv::countText(infoTotal - notes), e.t(msgInfoOmitted));
        if (!cloneSequence || preorderCut) {
            clones.clear();
            // Too many clone occurrences to count one by one: one entry per clone animal.
            for (int i = 0; i < int(tier.size()); ++i)
                if (clone[i]) clones.append({total[i], tier[i]->name});
        }
        if (withList) {
            for (int i = 0; i < int(tier.size()); ++i) {
                AncestorRow z{tier[i]->number, tier[i]->name, total[i], std::nullopt};
                std::optional<int> top, trait;
                for (const auto& slot : e.m_source.topAnimals())
                    if (slot.animal == z.Nummer) {
                        top = slot.colour;
                        break;
                    }
                if (!tier[i]->merkmale.isEmpty()) trait = e.m_source.traitColour(tier[i]->merkmale.first());
                z.Farbe = e.MerkmalvorTop ? (trait ? trait : top) : (top ? top : trait);
                e.Vorfahrenliste.append(z);
            }
            std::sort(e.Vorfahrenliste.begin(), e.Vorfahrenliste.end(),
                      [](const AncestorRow& l, const AncestorRow& r) { return l.Nummer < r.Nummer; });
        }
    }
    if (error || cancelled()) return false;

    if (!step(msgEvaluation, 0, double(e.m_P))) return false;
    commonAncestors();
    if (!loop) followPairs();
    if (loop || (withList && paths > 0)) {
        branchX.assign(tier.size(), 0);
        enumeratePaths(vIdx, 2);
    }
    if (error) {
        if (e.message) e.message(qv::MessageKind::Error, errorText());
        return false;
    }
    if (cancelled()) return false;
    e.m_paths = paths;
    e.m_pathsCapped = pathsCapped;
    e.m_F = double(sumF);
    const Anzahl listed = Anzahl(std::min(listedCount, e.maxListRows));
    if (withList && paths > listed)
        e.Inzucht << QStringLiteral("(%1%2 %3)")
                         .arg(pathsCapped ? e.t(msgMoreThan) + QLatin1Char(' ') : QString(),
                              qv::countText(paths - listed), e.t(msgPathsOmitted));
    results();
    for (int i = 0; i < 5 && full; ++i) {
        TopAnimalRow& z = e.TopAnimals[i];
        auto it = index.constFind(z.Katze);
        z.zaehler = (z.Katze != 0 && it != index.constEnd()) ? total[it.value()] : 0;
        z.Anzahl = e.TableTopKatzenCalcFields(z.zaehler);
    }
    if (full) {
        if (clones.isEmpty()) {
            e.Clon << QStringLiteral("0 %");
        } else {
            for (const auto& k : clones)
                e.Clon << (M == 0 ? QStringLiteral("0 %")
                                  : qv::fixedPoint(double((long double)k.first * (100.0L / M)), 4, 2,
                                                   e.m_locale) +
                                        QStringLiteral(" %/") + k.second);
        }
    }
    return step(msgEvaluation, double(e.m_P), double(e.m_P));
}

void TFormInzuchtberechnung::Run::results() {
    const Anzahl P = e.m_P, D = e.m_D;
    e.m_L = 100.0 - (100.0 / double(P)) * double(D);
    const QString L = qv::fixedPoint(e.m_L, 3, 2, e.m_locale);
    e.Ahnenverlust << QString() << e.t(44) + QLatin1Char(' ') + qv::possibleAncestorsText(G)
                   << e.t(93) + QLatin1Char(' ') + qv::countText(P)
                   << e.t(45) + QLatin1Char(' ') + qv::countText(P - D) << QString()
                   << e.t(46) + QLatin1Char(' ') + qv::countText(D) << e.t(47) + QLatin1Char(' ') + L;
    e.Ahnenverlustkoeffizient = L + QLatin1Char('%');
    if (paths == 0) {
        e.Inzucht.clear();
        e.Inzucht << e.t(48);
        e.Inzuchtkoeffizient = e.Inzuchtkoeffizientkurz = QStringLiteral(" 0%");
        return;
    }
    const double F = e.m_F;
    const QString percent = qv::fixedPoint(100 * F, 4, 2, e.m_locale) + QLatin1Char('%');
    e.Inzuchtkoeffizient =
        QLatin1Char(' ') + qv::fixedPoint(F, 4, 5, e.m_locale) + QStringLiteral(" = ") + percent;
    e.Inzuchtkoeffizientkurz = percent;
}

TFormInzuchtberechnung::TFormInzuchtberechnung(const qv::PedigreeSource& source, qv::TextByNumber text,
                                               const QLocale& locale)
    : m_source(source), m_text(std::move(text)), m_locale(locale) {}

QString TFormInzuchtberechnung::TableTopKatzenCalcFields(qv::Anzahl zaehler) const {
    const double M = qv::possibleAncestors(GenerationenBerechnung);
    if (M == 0) return QStringLiteral(" 0 %");
    return qv::fixedPoint(double((long double)zaehler * (100.0L / M)), 6, 2, m_locale) + QStringLiteral(" %");
}

void TFormInzuchtberechnung::reset() {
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
    m_P = m_D = m_paths = 0;
    m_complete = true;
    m_loop = false;
    m_pathsCapped = false;
    if (ausInzucht) {
        Vorfahrenlisteopen();
        const auto top = m_source.topAnimals();
        for (int i = 0; i < 5; ++i) {
            TopAnimalRow& z = TopAnimals[i];
            z = TopAnimalRow{};
            z.LaufendeNummer = i + 1;
            z.Katze = top[i].animal;
            z.Farbe = top[i].colour;
            const qv::PedigreeAnimal* a = m_source.animal(top[i].animal);
            z.Name = a ? a->name : QString();
        }
    }
}

bool TFormInzuchtberechnung::Berechne(int Tier, int Vater, int Mutter, int Generationen, bool Inzucht) {
    InzuchtBerechne = true;
    if (busyChanged) busyChanged(true);
    auto end = [this](bool result) {
        InzuchtBerechne = false;
        if (busyChanged) busyChanged(false);
        return result;
    };
    if (!m_source.exists(Vater) || !m_source.exists(Mutter)) {
        if (message) message(qv::MessageKind::Information, t(83));
        return end(false);
    }
    SatznummerKatze = Tier;
    SatznummerVater = Vater;
    SatznummerMutter = Mutter;
    // G is held in one byte; the dialog allows up to 255.
    GenerationenBerechnung = quint8(std::clamp(Generationen, 0, 255));
    ausInzucht = Inzucht;
    abbruch = false;
    reset();
    Run run(*this);
    return end(run.execute());
}
