/*
 * Computes an inbreeding coefficient literally, for comparison with the engine. computeLiterally
 * seeds the root with the proband and its two parents. Run::visit then recurses, father before
 * mother, adding one tree node per occurrence and filling the name slots and lists as it goes.
 * walk visits the nodes in post-order, and for each one runs a comparison pass over the nodes not
 * yet processed. compare turns each qualifying sire-side and dam-side pair into a LiteralPath, and
 * F is the sum of the path values. The Run object holds the tree, the result and the slot counters
 * throughout.
 */
#include "LiteralWalk.h"

#include <QSet>

namespace {

struct Run {
    const qv::PedigreeSource& src;
    int G;
    bool full, withList;
    TBinaerbaum baum;
    LiteralResult r;
    int gen2 = 1, gen3 = 1, gen4 = 1;
    std::array<int, 5> topNumber{};

    // Slots are 1-based and only those inside the array are written, but the counter always
    // advances, so positions beyond the array are still counted.
    template <size_t N> void place(std::array<QString, N>& g, int& k, const QString& name) {
        if (k >= 1 && k <= int(N)) g[k - 1] = name;
        ++k;
    }
    void saveName(int childGeneration, const QString& name) {
        if (childGeneration == 2) place(r.g2, gen2, name);
        if (childGeneration == 3) place(r.g3, gen3, name);
        if (childGeneration == 4) place(r.g4, gen4, name);
    }
    // A missing parent also vacates its ancestors' slots in the later arrays, so the positions
    // stay aligned; at level 2 the counters jump 1, 2 and 4.
    void skip(int childGeneration) {
        if (childGeneration == 2) {
            gen2 += 1;
            gen3 += 2;
            gen4 += 4;
        }
        if (childGeneration == 3) {
            gen3 += 1;
            gen4 += 2;
        }
        if (childGeneration == 4) {
            gen4 += 1;
        }
    }
    // The count goes up on every entry whose "count/name" text contains the name; only when no
    // entry matches is a new entry with count 1 appended.
    void cloneVisit(const QString& name) {
        bool hit = false;
        for (auto& e : r.clones)
            if (QStringLiteral("%1/%2").arg(e.first).arg(e.second).contains(name)) {
                ++e.first;
                hit = true;
            }
        if (!hit) r.clones.append({1, name});
    }
    bool visit(const qv::PedigreeAnimal* a, quint8 sex) {
        // Returns false when the tree cannot take another node, and the whole walk stops.
        if (!baum.Anlegen(sex)) return false;
        Satz* n = baum.ZeigerAktuell;
        n->Satznummer = a->number;
        n->SatzNrVater = a->father;
        n->SatzNrMutter = a->mother;
        if (withList) r.ancestors[a->number] += 1;
        if (full)
            for (int m : a->merkmale)
                if (m == qv::TraitClone) {
                    cloneVisit(a->name);
                    break;
                }
        ++r.P;
        const int g = n->Generation;
        // The parents of a foundation animal are not followed, so both of its parent slots are
        // skipped.
        if (a->merkmale.contains(qv::TraitFoundation)) {
            if (withList) r.info << QStringLiteral("%1 <39>%2 <107>").arg(g).arg(a->name);
            skip(g);
            skip(g);
            baum.ZeigerAktuell = n->Vorgaenger;
            return true;
        }
        if (g < G) {
            for (int page = 1; page <= 2; ++page) {
                const qv::PedigreeAnimal* p = src.animal(page == 1 ? a->father : a->mother);
                if (p) {
                    saveName(g, p->name);
                    if (!visit(p, quint8(page))) return false;
                } else {
                    skip(g);
                    r.komplett = false;
                    if (withList)
                        r.info
                            << QStringLiteral("%1 <39>%2 <%3>").arg(g).arg(a->name).arg(page == 1 ? 40 : 41);
                }
            }
        }
        // The current pointer moves back up so that the next Anlegen call attaches to this node's
        // parent.
        baum.ZeigerAktuell = n->Vorgaenger;
        return true;
    }

    // Collects the animal numbers on the branch between s and the root, leaving out both s itself
    // and the root.
    static QSet<int> zweig(Satz* s) {
        QSet<int> z;
        for (Satz* p = s->Vorgaenger; p && p->Vorgaenger; p = p->Vorgaenger)
            z.insert(p->Satznummer);
        return z;
    }

    void compare(Satz* x, Satz* y, richtung zw, richtung zwv) {
        if (x->Satznummer != y->Satznummer) return;
        // D counts a pair of occurrences only when one of the two has not already been found.
        if (!x->gefunden || !y->gefunden) {
            x->gefunden = y->gefunden = true;
            ++r.D;
        }
        // A path needs one occurrence under the root's left (sire) side and the other under its
        // right (dam) side.
        if (zw != richtung::links || zwv != richtung::rechts) return;
        Satz* bx = x->Vorgaenger;
        Satz* by = y->Vorgaenger;
        if (bx == by || bx->Satznummer == by->Satznummer) return;
        QSet<int> common = zweig(x) & zweig(y);
        common.remove(x->Satznummer);
        if (!common.isEmpty()) return; // Wright's rule
        // The value is 0.5^(a+b+1); for example, a=1 and b=1 give 0.5·0.25 = 0.125.
        LiteralPath p{x->Satznummer, x->Generation - 2, y->Generation - 2, 0.5};
        for (int i = 0; i < p.a + p.b; ++i)
            p.value *= 0.5;
        r.paths.push_back(p);
    }

    void walk() {
        Satz* root = baum.Zeigeranfang;
        Satz* c = root;
        bool v = false;
        richtung zw = richtung::links;
        // The kontrolle mark flags nodes whose comparison pass is done, so each pair is compared
        // only from its first-finished member.
        auto open = [](Satz* s) { return s && !s->kontrolle && s->Satznummer != 0; };
        for (;;) {
            if (open(c->Links)) {
                c = c->Links;
                continue;
            }
            if (open(c->Rechts)) {
                // The left subtree finishes before the root's right child is entered, so zw stays
                // rechts from this point on.
                if (c == root) zw = richtung::rechts;
                c = c->Rechts;
                continue;
            }
            c->kontrolle = true;
            if (c == root) break;
            // comparison pass
            Satz* y = c->Vorgaenger;
            richtung zwv = zw;
            auto climb = [v](Satz* s) {
                return s && !s->kontrolle && s->Satznummer != 0 && s->vergleich != v;
            };
            for (;;) {
                if (climb(y->Links)) {
                    y = y->Links;
                } else if (climb(y->Rechts)) {
                    if (y == root) zwv = richtung::rechts;
                    y = y->Rechts;
                } else {
                    y->vergleich = v;
                    if (y == root) break;
                    compare(c, y, zw, zwv);
                    y = y->Vorgaenger;
                }
            }
            if (full)
                for (int i = 0; i < 5; ++i)
                    if (topNumber[i] == c->Satznummer) ++r.top[i];
            // Flipping v makes the marks left by the last pass read as unvisited, so the marks
            // never need resetting.
            v = !v;
            c = c->Vorgaenger;
        }
    }
};

} // namespace

LiteralResult computeLiterally(const qv::PedigreeSource& src, int tier, int father, int mother, int G,
                               bool full, bool withList) {
    // The ancestor list and the info remarks are kept only for a full run.
    Run l{src, G, full, withList && full, {}, {}};
    const auto top = src.topAnimals();
    for (int i = 0; i < 5; ++i)
        l.topNumber[i] = top[i].animal;
    const qv::PedigreeAnimal* v = src.animal(father);
    const qv::PedigreeAnimal* m = src.animal(mother);
    // A missing parent returns ok=false with empty figures.
    if (!v || !m) return l.r;
    l.baum.Anlegen(0);
    Satz* root = l.baum.Zeigeranfang;
    root->Satznummer = tier;
    root->SatzNrVater = father;
    root->SatzNrMutter = mother;
    l.r.g1[0] = v->name;
    if (!l.visit(v, 1)) return l.r;
    l.r.g1[1] = m->name;
    if (!l.visit(m, 2)) return l.r;
    l.walk();
    for (const auto& p : l.r.paths)
        l.r.F += p.value;
    l.r.Z = l.baum.zaehler;
    l.r.ok = true;
    return l.r;
}
