#pragma once
// The branch tree: only the branch from the proband to the ancestor being visited during a depth-first
// walk. A node is created on the way up to an ancestor and freed on the way back.

#include "Meldungen.h"

#include <QtGlobal>

class TBinaerbaumTemp {
public:
    struct Satz {
        Satz* Vorgaenger = nullptr;
        qint32 Gen = 0;        // 0 for the proband
        Satz* Vater = nullptr; // written, never followed
        Satz* Mutter = nullptr;
        qint32 SatznrVater = 0;
        qint32 SatznrMutter = 0;
    };

    // Creates the root node (all fields zero) as the cursor; stays empty when that fails.
    explicit TBinaerbaumTemp(qv::TextByNumber text = {}, qv::ShowMessage message = {});
    ~TBinaerbaumTemp() { destroy(); }
    TBinaerbaumTemp(const TBinaerbaumTemp&) = delete;
    TBinaerbaumTemp& operator=(const TBinaerbaumTemp&) = delete;

    bool Anlegen(quint8 Geschl);
    void zurueck();
    // Frees the cursor node and moves to the node below; freeing the root empties the structure.
    void entf_akt();
    void destroy();

    Satz* Zeiger = nullptr;

private:
    qv::TextByNumber m_text;
    qv::ShowMessage m_message;
};
