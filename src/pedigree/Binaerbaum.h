#pragma once
// The inbreeding tree: the complete ancestor tree of one proband up to a generation limit, one node per
// occurrence of an ancestor (an animal that occurs three times has three nodes).

#include "Meldungen.h"

#include <QtGlobal>
#include <cstdint>

struct Satz {
    Satz* Vorgaenger = nullptr; // the child through which this ancestor was reached; empty for the root
    Satz* Links = nullptr;      // the father's node
    Satz* Rechts = nullptr;     // the mother's node
    quint8 Generation = 0;      // 1 for the proband
    qint32 Satznummer = 0;      // 0 for a proband that exists only on paper
    qint32 SatzNrVater = 0;
    qint32 SatzNrMutter = 0;
    bool kontrolle = false;
    bool vergleich = true;
    bool gefunden = false;
};

enum class richtung { zurueck, links, rechts, root };

class TBinaerbaum {
public:
    TBinaerbaum() = default;
    ~TBinaerbaum() { destroy(); }
    TBinaerbaum(const TBinaerbaum&) = delete;
    TBinaerbaum& operator=(const TBinaerbaum&) = delete;

    // Geschl 0 creates the root, 1 the cursor's father node, 2 its mother node; the cursor moves to the
    // new node. False (and messages 126/127) when no memory is left; the tree stays as it was.
    bool Anlegen(quint8 Geschl);
    Satz* Wechsel(richtung weg, Satz* zeiger) const;
    // Frees every node, each after the nodes of its parents, and leaves the tree empty.
    void destroy();

    Satz* Zeigeranfang = nullptr;
    Satz* ZeigerAktuell = nullptr;
    quint8 Generationen = 0;
    qint32 zaehler = 0;

    // Where the error dialog goes and where its texts come from.
    qv::TextByNumber messageText;
    qv::ShowMessage message;
    // The most nodes one tree may hold; beyond it Anlegen answers as if memory had run out. This keeps
    // a deep register from exhausting the machine.
    qint64 maxNodes = 50'000'000;
    // Called before and after destroy runs (the hourglass pointer of the window layer).
    std::function<void(bool)> hourglass;

private:
    bool storeError();
};
