#include "BinaerbaumTemp.h"

#include <new>

TBinaerbaumTemp::TBinaerbaumTemp(qv::TextNachNummer text, qv::MeldungZeigen meldung)
    : m_text(std::move(text)), m_meldung(std::move(meldung)) {
    Zeiger = new (std::nothrow) Satz;
}

bool TBinaerbaumTemp::Anlegen(quint8 Geschl) {
    if (!Zeiger || (Geschl != 1 && Geschl != 2)) return false;
    Satz* neu = new (std::nothrow) Satz;
    if (!neu) {
        if (m_meldung) m_meldung(qv::MeldungArt::Fehler, qv::speicherMeldung(m_text));
        return false;
    }
    neu->Vorgaenger = Zeiger;
    neu->Gen = Zeiger->Gen + 1;
    (Geschl == 1 ? Zeiger->Vater : Zeiger->Mutter) = neu;
    Zeiger = neu;
    return true;
}

void TBinaerbaumTemp::zurueck() {
    if (Zeiger && Zeiger->Vorgaenger) Zeiger = Zeiger->Vorgaenger;
}

void TBinaerbaumTemp::entf_akt() {
    if (!Zeiger) return;
    Satz* unten = Zeiger->Vorgaenger;
    if (unten) {
        if (unten->Vater == Zeiger) unten->Vater = nullptr;
        if (unten->Mutter == Zeiger) unten->Mutter = nullptr;
    }
    delete Zeiger;
    Zeiger = unten;
}

void TBinaerbaumTemp::destroy() {
    while (Zeiger)
        entf_akt();
}
