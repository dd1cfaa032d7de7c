/*
 * A growable ancestor tree with one node per occurrence. Anlegen adds the root or a parent of the
 * cursor and moves the cursor to it. It also tracks the node count and the highest generation.
 * Wechsel navigates from a node. destroy frees all nodes iteratively.
 */
#include "Binaerbaum.h"

#include <new>

bool TBinaerbaum::storeError() {
    if (message) message(qv::MessageKind::Error, qv::memoryMessage(messageText));
    return false;
}

bool TBinaerbaum::Anlegen(quint8 Geschl) {
    // Parent nodes need a cursor. Any Geschl above 2 is refused without a message.
    if (Geschl > 2 || (Geschl != 0 && !ZeigerAktuell)) return false;
    // The limit is checked before allocating, so a full tree gives the same error as a failed new.
    if (zaehler >= maxNodes) return storeError();
    Satz* neu = new (std::nothrow) Satz;
    if (!neu) return storeError();
    if (Geschl == 0) {
        neu->Generation = 1;
        Zeigeranfang = neu;
    } else {
        neu->Vorgaenger = ZeigerAktuell;
        // Worked example: a cursor in generation 3 gives a parent node in generation 4, and
        // Generationen rises to 4 if it was lower.
        neu->Generation = quint8(ZeigerAktuell->Generation + 1);
        (Geschl == 1 ? ZeigerAktuell->Links : ZeigerAktuell->Rechts) = neu;
    }
    ZeigerAktuell = neu;
    ++zaehler;
    if (neu->Generation > Generationen) Generationen = neu->Generation;
    return true;
}

Satz* TBinaerbaum::Wechsel(richtung weg, Satz* zeiger) const {
    switch (weg) {
    case richtung::zurueck:
        return zeiger ? zeiger->Vorgaenger : nullptr;
    case richtung::links:
        return zeiger ? zeiger->Links : nullptr;
    case richtung::rechts:
        return zeiger ? zeiger->Rechts : nullptr;
    case richtung::root:
        // root ignores zeiger and always returns the tree's first node.
        return Zeigeranfang;
    }
    return nullptr;
}

void TBinaerbaum::destroy() {
    if (!Zeigeranfang) return;
    if (hourglass) hourglass(true);
    // Climb to a node without parent nodes (father's side first), free it, clear the link to it below
    // and go on from there; no recursion, so deep trees cannot exhaust the stack.
    Satz* p = Zeigeranfang;
    while (p) {
        if (p->Links) {
            p = p->Links;
        } else if (p->Rechts) {
            p = p->Rechts;
        } else {
            Satz* lower = p->Vorgaenger;
            // Clearing the child's link stops the climb from returning to the node just freed.
            if (lower) (lower->Links == p ? lower->Links : lower->Rechts) = nullptr;
            delete p;
            p = lower;
        }
    }
    Zeigeranfang = nullptr;
    ZeigerAktuell = nullptr;
    Generationen = 0;
    zaehler = 0;
    if (hourglass) hourglass(false);
}
