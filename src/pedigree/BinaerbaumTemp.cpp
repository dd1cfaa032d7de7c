/*
 * The branch kept during a depth-first walk. The constructor makes the root, which is the cursor.
 * Anlegen pushes a parent node, and zurueck or entf_akt go back down. destroy frees from the
 * cursor down through the root.
 */
#include "BinaerbaumTemp.h"

#include <new>

TBinaerbaumTemp::TBinaerbaumTemp(qv::TextByNumber text, qv::ShowMessage message)
    : m_text(std::move(text)), m_message(std::move(message)) {
    Zeiger = new (std::nothrow) Satz;
}

bool TBinaerbaumTemp::Anlegen(quint8 Geschl) {
    // Only 1 (father) or 2 (mother); 0 is refused because the root already exists.
    if (!Zeiger || (Geschl != 1 && Geschl != 2)) return false;
    Satz* neu = new (std::nothrow) Satz;
    if (!neu) {
        if (m_message) m_message(qv::MessageKind::Error, qv::memoryMessage(m_text));
        return false;
    }
    neu->Vorgaenger = Zeiger;
    neu->Gen = Zeiger->Gen + 1;
    (Geschl == 1 ? Zeiger->Vater : Zeiger->Mutter) = neu;
    Zeiger = neu;
    return true;
}

void TBinaerbaumTemp::zurueck() {
    // At the root the cursor stays put.
    if (Zeiger && Zeiger->Vorgaenger) Zeiger = Zeiger->Vorgaenger;
}

void TBinaerbaumTemp::entf_akt() {
    if (!Zeiger) return;
    Satz* lower = Zeiger->Vorgaenger;
    if (lower) {
        // Both links are checked so the node is unhooked from whichever parent slot holds it.
        if (lower->Vater == Zeiger) lower->Vater = nullptr;
        if (lower->Mutter == Zeiger) lower->Mutter = nullptr;
    }
    delete Zeiger;
    Zeiger = lower;
}

void TBinaerbaumTemp::destroy() {
    // Frees the cursor and each node below it until the root is gone and Zeiger is null.
    while (Zeiger)
        entf_akt();
}
