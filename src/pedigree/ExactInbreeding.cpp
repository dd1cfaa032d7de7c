/*
 * Puts the animals of a pedigree in an order where each parent stands before its offspring, then
 * computes inbreeding and kinship over that order. PedigreeOrder sorts the parent links once and
 * reports animals caught in circular links instead of placing them. ExactInbreeding keeps an F per
 * position and computes it lazily, either for one animal's ancestors or for all animals at once.
 * It uses m_work and m_queued as scratch arrays that each trace leaves zeroed. Single figures come
 * from tracing one row of the triangular factor; columns and group means come from passes up and
 * down the order.
 */
#include "ExactInbreeding.h"

#include "PedigreeSource.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>

namespace qv {

// --- order -------------------------------------------------------------------------------------------------

PedigreeOrder::PedigreeOrder(const std::vector<ParentLinks>& animals) {
    const int m = int(animals.size());
    // id maps a record number to its input index; a parent number not in the input becomes -1, the
    // same as 0.
    QHash<int, int> id;
    id.reserve(m);
    for (int i = 0; i < m; ++i)
        id.insert(animals[i].number, i);
    std::vector<int> father(m, -1), mother(m, -1), pending(m, 0);
    // Counts are stored shifted by one, so after the prefix sum childCount[p] to childCount[p + 1]
    // is the range of p's children; e.g. counts {2, 0, 1} become offsets {0, 2, 2, 3}.
    std::vector<int> childCount(m + 1, 0);
    for (int i = 0; i < m; ++i) {
        father[i] = animals[i].father ? id.value(animals[i].father, -1) : -1;
        mother[i] = animals[i].mother ? id.value(animals[i].mother, -1) : -1;
        for (int p : {father[i], mother[i]})
            if (p >= 0) {
                // An animal whose father and mother are the same known parent counts it twice here
                // and is listed twice among that parent's children, so it still reaches zero
                // pending.
                ++pending[i];
                ++childCount[p + 1];
            }
    }
    // Children of each animal in one array (offsets per animal).
    for (int i = 0; i < m; ++i)
        childCount[i + 1] += childCount[i];
    std::vector<int> children(childCount[m]);
    // fill starts at each parent's offset and advances as its children are written.
    std::vector<int> fill(childCount.begin(), childCount.end() - 1);
    for (int i = 0; i < m; ++i)
        for (int p : {father[i], mother[i]})
            if (p >= 0) children[fill[p]++] = i;

    // Parents before offspring: an animal is placed once both its parents are.
    std::vector<int> placed(m, -1);
    std::deque<int> ready;
    for (int i = 0; i < m; ++i)
        if (!pending[i]) ready.push_back(i);
    m_number.reserve(m);
    // Each placed animal releases its children, and a child whose last pending parent is placed
    // becomes ready; animals on a circle of parent links never reach zero, and neither do their
    // descendants.
    while (!ready.empty()) {
        const int i = ready.front();
        ready.pop_front();
        // Positions follow the queue order, so a parent's position is always lower than its
        // child's.
        placed[i] = int(m_number.size());
        m_number.push_back(animals[i].number);
        for (int c = childCount[i]; c < childCount[i + 1]; ++c)
            if (--pending[children[c]] == 0) ready.push_back(children[c]);
    }
    const int n = int(m_number.size());
    m_sire.resize(n);
    m_dam.resize(n);
    m_index.reserve(n);
    // A placed animal's known parents were placed before it, so placed[father[i]] is a valid
    // position.
    for (int i = 0; i < m; ++i) {
        if (placed[i] < 0) continue;
        m_index.insert(animals[i].number, placed[i]);
        m_sire[placed[i]] = father[i] >= 0 ? placed[father[i]] : -1;
        m_dam[placed[i]] = mother[i] >= 0 ? placed[mother[i]] : -1;
    }
    // Every animal placed: no loops and nothing excluded.
    if (n == m) return;

    // What was not placed is in a loop or descends from one. The loops themselves are found by following
    // parent links among those animals until one comes back on the path.
    std::vector<char> state(m, 0); // 0 not seen, 1 on the path, 2 finished
    // Each unplaced animal goes into m_excluded, even when an earlier walk already finished it;
    // state 1 marks the current path, so meeting a parent in state 1 closes a loop.
    for (int start = 0; start < m; ++start) {
        if (placed[start] >= 0) continue;
        m_excluded.push_back(animals[start].number);
        if (state[start]) continue;
        std::vector<std::pair<int, int>> path{{start, 0}};
        state[start] = 1;
        while (!path.empty()) {
            // next says which parent (0 father, 1 mother) to try next; the reference is not used
            // after path grows.
            auto& [v, next] = path.back();
            const int parents[2] = {father[v], mother[v]};
            if (next < 2) {
                const int p = parents[next++];
                if (p < 0 || placed[p] >= 0) continue;
                // The chain runs from p's place on the path through each child-to-parent step and
                // ends with p again: for A whose father is B and B whose father is A, walking from
                // A gives A, B, A. At most 100 loops are kept.
                if (state[p] == 1) {
                    if (m_loops.size() < 100) {
                        std::vector<int> chain;
                        auto it = std::find_if(path.begin(), path.end(),
                                               [p](const auto& e) { return e.first == p; });
                        for (; it != path.end(); ++it)
                            chain.push_back(animals[it->first].number);
                        chain.push_back(animals[p].number);
                        m_loops.push_back(std::move(chain));
                    }
                } else if (state[p] == 0) {
                    state[p] = 1;
                    path.push_back({p, 0});
                }
                continue;
            }
            // Both parents tried: the animal leaves the path and is never walked again.
            state[v] = 2;
            path.pop_back();
        }
    }
}

// --- coefficients ------------------------------------------------------------------------------------------

ExactInbreeding::ExactInbreeding(const PedigreeOrder& order)
    : m_order(order), m_f(order.size(), 0.0), m_done(order.size(), 0), m_work(order.size(), 0.0),
      m_queued(order.size(), 0) {}

// The diagonal D: the part of an animal's self-relationship its parents do not explain. It needs
// the parents' F already computed; e.g. two non-inbred parents give 0.5.
double ExactInbreeding::dValue(int i) const {
    const int s = m_order.sire(i), d = m_order.dam(i);
    if (s >= 0 && d >= 0) return 0.5 - 0.25 * (m_f[s] + m_f[d]);
    if (s >= 0) return 0.75 - 0.25 * m_f[s];
    if (d >= 0) return 0.75 - 0.25 * m_f[d];
    return 1.0;
}

double ExactInbreeding::traceRow(int sire, int dam) {
    // With a parent unknown the offspring counts as not inbred, so an animal with one or no known
    // parent gets 0.
    if (sire < 0 || dam < 0) return 0.0;
    // The row of the triangular factor for an offspring of sire and dam, from the youngest ancestor to
    // the oldest: positions put parents first, so the highest position has all its share once taken.
    std::vector<int> heap;
    // The share accumulates in m_work; m_queued keeps p in the heap only once, so a second path to
    // the same ancestor just adds to its share.
    const auto add = [&](int p, double share) {
        m_work[p] += share;
        if (!m_queued[p]) {
            m_queued[p] = 1;
            heap.push_back(p);
            std::push_heap(heap.begin(), heap.end());
        }
    };
    add(sire, 0.5);
    add(dam, 0.5);
    double sum = 0.0;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        const int j = heap.back();
        heap.pop_back();
        const double x = m_work[j];
        m_work[j] = 0.0;
        // Clearing each popped entry leaves m_work and m_queued zero for the next trace.
        m_queued[j] = 0;
        sum += x * x * dValue(j);
        if (m_order.sire(j) >= 0) add(m_order.sire(j), 0.5 * x);
        if (m_order.dam(j) >= 0) add(m_order.dam(j), 0.5 * x);
    }
    // sum adds x² D over the ancestors; the offspring's own term (1 times its D) is added and 1
    // subtracted. Example: parents s, d are full siblings of unrelated non-inbred grandparents: s
    // and d give 0.25 · 0.5 each, each grandparent gets 0.5 with D 1, so sum = 0.75 and F = 0.5 +
    // 0.75 - 1 = 0.25.
    return 0.5 - 0.25 * (m_f[sire] + m_f[dam]) + sum - 1.0;
}

void ExactInbreeding::computeOne(int i) {
    // Both parents' F must be known; ensureAncestors provides this by computing in position order.
    m_f[i] = traceRow(m_order.sire(i), m_order.dam(i));
    m_done[i] = 1;
}

void ExactInbreeding::ensureAncestors(int index) {
    if (m_done[index]) return;
    // Collects the animal and its uncomputed ancestors with m_queued as the visit mark, then
    // clears those marks, because traceRow needs m_queued to be zero.
    std::vector<int> todo{index}, stack{index};
    m_queued[index] = 1;
    while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        for (int p : {m_order.sire(v), m_order.dam(v)})
            if (p >= 0 && !m_done[p] && !m_queued[p]) {
                m_queued[p] = 1;
                todo.push_back(p);
                stack.push_back(p);
            }
    }
    for (int v : todo)
        m_queued[v] = 0;
    // Ascending position puts parents first, so each computeOne finds its parents' F ready.
    std::sort(todo.begin(), todo.end());
    for (int v : todo)
        computeOne(v);
}

double ExactInbreeding::inbreeding(int number) {
    const int i = m_order.index(number);
    // NaN also for animals left out because of a loop.
    if (i < 0) return unknown;
    ensureAncestors(i);
    return m_f[i];
}

double ExactInbreeding::kinship(int first, int second) {
    const int a = m_order.index(first), b = m_order.index(second);
    if (a < 0 || b < 0) return unknown;
    ensureAncestors(a);
    ensureAncestors(b);
    // An animal's kinship with itself is half its relationship to itself.
    if (a == b) return 0.5 * (1.0 + m_f[a]);
    // Otherwise the kinship is the F a trace yields for an offspring of a and b.
    return traceRow(a, b);
}

const std::vector<double>& ExactInbreeding::inbreedingAll() {
    // After the first full pass the cached vector is returned unchanged.
    if (m_all) return m_f;
    // Full siblings have one coefficient: the trace is made once per pair of parents.
    std::unordered_map<quint64, int> litters;
    // Positions ascend, so each parent's F is set before its offspring's, whether from an earlier
    // call or this loop.
    for (int i = 0; i < m_order.size(); ++i) {
        if (m_done[i]) continue;
        const int s = m_order.sire(i), d = m_order.dam(i);
        if (s >= 0 && d >= 0) {
            // Sire position in the high 32 bits and dam in the low, so the reciprocal matings (s,
            // d) and (d, s) are traced separately.
            const quint64 key = (quint64(quint32(s)) << 32) | quint32(d);
            const auto [it, added] = litters.try_emplace(key, i);
            m_f[i] = added ? traceRow(s, d) : m_f[it->second];
        } else {
            // One or no known parent: F is 0, as traceRow gives.
            m_f[i] = 0.0;
        }
        m_done[i] = 1;
    }
    m_all = true;
    return m_f;
}

std::vector<double> ExactInbreeding::kinshipColumn(int number) {
    const int x = m_order.index(number);
    const int n = m_order.size();
    if (x < 0) return std::vector<double>(n, unknown);
    ensureAncestors(x);
    // T' e: the animal's own row of the triangular factor, times D.
    std::vector<double> u(n, 0.0);
    // The same youngest-first trace as traceRow, starting at the animal with weight 1; positions
    // the trace never reaches stay 0 in u.
    std::vector<int> heap{x};
    m_work[x] = 1.0;
    m_queued[x] = 1;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        const int j = heap.back();
        heap.pop_back();
        const double w = m_work[j];
        m_work[j] = 0.0;
        m_queued[j] = 0;
        u[j] = w * dValue(j);
        for (int p : {m_order.sire(j), m_order.dam(j)})
            if (p >= 0) {
                m_work[p] += 0.5 * w;
                if (!m_queued[p]) {
                    m_queued[p] = 1;
                    heap.push_back(p);
                    std::push_heap(heap.begin(), heap.end());
                }
            }
    }
    // T (D T' e), down the generations; half of a relationship is the kinship.
    for (int i = 0; i < n; ++i) {
        const int s = m_order.sire(i), d = m_order.dam(i);
        u[i] += 0.5 * ((s >= 0 ? u[s] : 0.0) + (d >= 0 ? u[d] : 0.0));
    }
    // Example: an animal with unrelated non-inbred parents gets 0.5 for itself and 0.25 for each
    // parent.
    for (double& v : u)
        v *= 0.5;
    return u;
}

std::vector<double> ExactInbreeding::relationshipTimes(std::vector<double> v) {
    // D needs every F.
    inbreedingAll();
    const int n = m_order.size();
    // From the youngest to the oldest each entry passes half of itself to each parent, giving T'
    // v; zero entries pass nothing and are skipped.
    for (int i = n - 1; i >= 0; --i) {
        if (v[i] == 0.0) continue;
        const int s = m_order.sire(i), d = m_order.dam(i);
        if (s >= 0) v[s] += 0.5 * v[i];
        if (d >= 0) v[d] += 0.5 * v[i];
    }
    // Scaled by D and passed down the generations in position order: the result is the
    // relationship matrix times v.
    for (int i = 0; i < n; ++i)
        v[i] *= dValue(i);
    for (int i = 0; i < n; ++i) {
        const int s = m_order.sire(i), d = m_order.dam(i);
        v[i] += 0.5 * ((s >= 0 ? v[s] : 0.0) + (d >= 0 ? v[d] : 0.0));
    }
    return v;
}

std::vector<double> ExactInbreeding::meanKinshipTo(const std::vector<int>& group) {
    const int n = m_order.size();
    // An empty group has no mean: every entry is NaN.
    if (group.empty()) return std::vector<double>(n, unknown);
    std::vector<double> x(n, 0.0);
    // Each member weighs 1 / size, so the product is the mean relationship to the group and half
    // of it the mean kinship; a position listed twice weighs twice.
    for (int g : group)
        x[g] += 1.0 / double(group.size());
    std::vector<double> a = relationshipTimes(std::move(x));
    for (double& v : a)
        v *= 0.5;
    return a;
}

double ExactInbreeding::meanKinshipWithin(const std::vector<int>& group) {
    const double size = double(group.size());
    // Fewer than two members have no pair and give 0.
    if (group.size() < 2) return 0.0;
    std::vector<double> x(m_order.size(), 0.0);
    for (int g : group)
        x[g] = 1.0;
    const std::vector<double> a = relationshipTimes(std::move(x));
    double total = 0.0, self = 0.0;
    // a[g] sums g's relationships to every member including itself; subtracting each 1 + F leaves
    // the pairs of distinct members. Example: two full siblings from unrelated non-inbred parents
    // give a = 1.5 each, total 3, self 2, so 0.5 · 1 / 2 = 0.25.
    for (int g : group) {
        total += a[g];
        self += 1.0 + m_f[g];
    }
    return 0.5 * (total - self) / (size * (size - 1.0));
}

// --- from a pedigree source --------------------------------------------------------------------------------

double exactInbreeding(const PedigreeSource& source, int father, int mother) {
    // An unknown parent gives NaN before anything is built.
    if (!source.animal(father) || !source.animal(mother)) return ExactInbreeding::unknown;
    std::vector<ParentLinks> links;
    // Each ancestor number is visited once, however often it recurs; a number the source does not
    // know gets no link and becomes an unknown parent in the order.
    QSet<int> seen{father, mother};
    std::vector<int> stack{father, mother};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        const PedigreeAnimal* a = source.animal(n);
        if (!a) continue;
        links.push_back({n, a->father, a->mother});
        for (int p : {a->father, a->mother})
            if (p > 0 && !seen.contains(p)) {
                seen.insert(p);
                stack.push_back(p);
            }
    }
    PedigreeOrder order(links);
    ExactInbreeding engine(order);
    // NaN when a parent was left out of the order because of a loop.
    return engine.kinship(father, mother);
}

QString exactInbreedingText(double f) {
    // Example: 0.125 shows as 12,50% in a German locale and 12.50% in an English one.
    if (std::isnan(f)) return {};
    return QLocale().toString(f * 100.0, 'f', 2) + QLatin1Char('%');
}

} // namespace qv
