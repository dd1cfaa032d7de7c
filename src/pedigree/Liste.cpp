/*
 * Implements a doubly linked list that is reached only through the cursor Kette; there is no head
 * pointer, so geheAnfang walks the First links back to the start. anlegen links a new node before
 * or after the cursor and makes it the cursor. entf_akt unlinks the cursor node, and destroy frees
 * the whole list by removing nodes repeatedly.
 */
#include "Liste.h"

#include <new>

tListe::tListe(qv::ShowMessage message) : m_message(std::move(message)) {
    anlegen(art::neu);
}

bool tListe::anlegen(art pos) {
    // If the allocation fails, the message is shown and false is returned with the list unchanged.
    tKette* neu = new (std::nothrow) tKette;
    if (!neu) {
        if (m_message)
            m_message(qv::MessageKind::Error,
                      QStringLiteral("Speicher reicht nicht aus !\nBerechnung nicht möglich"));
        return false;
    }
    if (pos == art::neu || !Kette) {
        // A new one-element list; an old cursor chain is not expected here.
    } else if (pos == art::vor) {
        neu->Next = Kette;
        neu->First = Kette->First;
        if (Kette->First) Kette->First->Next = neu;
        Kette->First = neu;
    } else {
        neu->First = Kette;
        neu->Next = Kette->Next;
        if (Kette->Next) Kette->Next->First = neu;
        Kette->Next = neu;
    }
    Kette = neu;
    return true;
}

void tListe::next() {
    if (Kette && Kette->Next) Kette = Kette->Next;
}

void tListe::first() {
    if (Kette && Kette->First) Kette = Kette->First;
}

void tListe::geheAnfang() {
    while (Kette && Kette->First)
        Kette = Kette->First;
}

void tListe::entf_akt() {
    if (!Kette) return;
    tKette* previous = Kette->First;
    tKette* after = Kette->Next;
    if (previous) previous->Next = after;
    if (after) after->First = previous;
    delete Kette;
    Kette = after ? after : previous;
}

void tListe::destroy() {
    while (Kette)
        entf_akt();
}
