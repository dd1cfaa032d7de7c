#include "LiteralWalk.h"

#include <QSet>

namespace {

struct Lauf {
    const qv::PedigreeSource& src;
    int G;
    bool voll, mitListe;
    TBinaerbaum baum;
    LiteralErgebnis r;
    int gen2 = 1, gen3 = 1, gen4 = 1;
    std::array<int, 5> topNr{};

    template <size_t N> void setze(std::array<QString, N>& g, int& k, const QString& name) {
        if (k >= 1 && k <= int(N)) g[k - 1] = name;
        ++k;
    }
    void nameSpeichern(int kindGen, const QString& name) {
        if (kindGen == 2) setze(r.g2, gen2, name);
        if (kindGen == 3) setze(r.g3, gen3, name);
        if (kindGen == 4) setze(r.g4, gen4, name);
    }
    void ueberspringen(int kindGen) {
        if (kindGen == 2) {
            gen2 += 1;
            gen3 += 2;
            gen4 += 4;
        }
        if (kindGen == 3) {
            gen3 += 1;
            gen4 += 2;
        }
        if (kindGen == 4) {
            gen4 += 1;
        }
    }
    void klonBesuch(const QString& name) {
        bool hit = false;
        for (auto& e : r.klone)
            if (QStringLiteral("%1/%2").arg(e.first).arg(e.second).contains(name)) {
                ++e.first;
                hit = true;
            }
        if (!hit) r.klone.append({1, name});
    }
    bool besuchen(const qv::PedigreeAnimal* a, quint8 geschl) {
        if (!baum.Anlegen(geschl)) return false;
        Satz* n = baum.ZeigerAktuell;
        n->Satznummer = a->nummer;
        n->SatzNrVater = a->vater;
        n->SatzNrMutter = a->mutter;
        if (mitListe) r.vorfahren[a->nummer] += 1;
        if (voll)
            for (int m : a->merkmale)
                if (m == qv::MerkmalKlon) {
                    klonBesuch(a->name);
                    break;
                }
        ++r.P;
        const int g = n->Generation;
        if (a->merkmale.contains(qv::MerkmalFoundation)) {
            if (mitListe) r.info << QStringLiteral("%1 <39>%2 <107>").arg(g).arg(a->name);
            ueberspringen(g);
            ueberspringen(g);
            baum.ZeigerAktuell = n->Vorgaenger;
            return true;
        }
        if (g < G) {
            for (int seite = 1; seite <= 2; ++seite) {
                const qv::PedigreeAnimal* p = src.animal(seite == 1 ? a->vater : a->mutter);
                if (p) {
                    nameSpeichern(g, p->name);
                    if (!besuchen(p, quint8(seite))) return false;
                } else {
                    ueberspringen(g);
                    r.komplett = false;
                    if (mitListe)
                        r.info
                            << QStringLiteral("%1 <39>%2 <%3>").arg(g).arg(a->name).arg(seite == 1 ? 40 : 41);
                }
            }
        }
        baum.ZeigerAktuell = n->Vorgaenger;
        return true;
    }

    static QSet<int> zweig(Satz* s) {
        QSet<int> z;
        for (Satz* p = s->Vorgaenger; p && p->Vorgaenger; p = p->Vorgaenger)
            z.insert(p->Satznummer);
        return z;
    }

    void vergleichen(Satz* x, Satz* y, richtung zw, richtung zwv) {
        if (x->Satznummer != y->Satznummer) return;
        if (!x->gefunden || !y->gefunden) {
            x->gefunden = y->gefunden = true;
            ++r.D;
        }
        if (zw != richtung::links || zwv != richtung::rechts) return;
        Satz* bx = x->Vorgaenger;
        Satz* by = y->Vorgaenger;
        if (bx == by || bx->Satznummer == by->Satznummer) return;
        QSet<int> gemeinsam = zweig(x) & zweig(y);
        gemeinsam.remove(x->Satznummer);
        if (!gemeinsam.isEmpty()) return; // Wright's rule
        LiteralPfad p{x->Satznummer, x->Generation - 2, y->Generation - 2, 0.5};
        for (int i = 0; i < p.a + p.b; ++i)
            p.wert *= 0.5;
        r.pfade.push_back(p);
    }

    void laufen() {
        Satz* root = baum.Zeigeranfang;
        Satz* c = root;
        bool v = false;
        richtung zw = richtung::links;
        auto offen = [](Satz* s) { return s && !s->kontrolle && s->Satznummer != 0; };
        for (;;) {
            if (offen(c->Links)) {
                c = c->Links;
                continue;
            }
            if (offen(c->Rechts)) {
                if (c == root) zw = richtung::rechts;
                c = c->Rechts;
                continue;
            }
            c->kontrolle = true;
            if (c == root) break;
            // comparison pass
            Satz* y = c->Vorgaenger;
            richtung zwv = zw;
            auto klettern = [v](Satz* s) {
                return s && !s->kontrolle && s->Satznummer != 0 && s->vergleich != v;
            };
            for (;;) {
                if (klettern(y->Links)) {
                    y = y->Links;
                } else if (klettern(y->Rechts)) {
                    if (y == root) zwv = richtung::rechts;
                    y = y->Rechts;
                } else {
                    y->vergleich = v;
                    if (y == root) break;
                    vergleichen(c, y, zw, zwv);
                    y = y->Vorgaenger;
                }
            }
            if (voll)
                for (int i = 0; i < 5; ++i)
                    if (topNr[i] == c->Satznummer) ++r.top[i];
            v = !v;
            c = c->Vorgaenger;
        }
    }
};

} // namespace

LiteralErgebnis literalBerechnen(const qv::PedigreeSource& src, int tier, int vater, int mutter, int G,
                                 bool voll, bool mitListe) {
    Lauf l{src, G, voll, mitListe && voll, {}, {}};
    const auto top = src.topKatzen();
    for (int i = 0; i < 5; ++i)
        l.topNr[i] = top[i].katze;
    const qv::PedigreeAnimal* v = src.animal(vater);
    const qv::PedigreeAnimal* m = src.animal(mutter);
    if (!v || !m) return l.r;
    l.baum.Anlegen(0);
    Satz* root = l.baum.Zeigeranfang;
    root->Satznummer = tier;
    root->SatzNrVater = vater;
    root->SatzNrMutter = mutter;
    l.r.g1[0] = v->name;
    if (!l.besuchen(v, 1)) return l.r;
    l.r.g1[1] = m->name;
    if (!l.besuchen(m, 2)) return l.r;
    l.laufen();
    for (const auto& p : l.r.pfade)
        l.r.F += p.wert;
    l.r.Z = l.baum.zaehler;
    l.r.ok = true;
    return l.r;
}
