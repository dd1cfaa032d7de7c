/*
 * Implements the path list as an append-only doubly linked list reached through the cursor Kette.
 * anhaengen walks to the end before linking, so each append walks forward from the cursor. Once
 * maxElements elements exist it refuses, just as when memory runs out. freigeben deletes the
 * elements backwards from the end.
 */
#include "ListeInzucht.h"

#include <new>

bool tListeInzucht::anhaengen() {
    tKetteInzucht* neu = m_count < maxElements ? new (std::nothrow) tKetteInzucht : nullptr;
    if (!neu) {
        if (message) message(qv::MessageKind::Error, QStringLiteral("Zu wenig Speicher vorhanden!"));
        return false;
    }
    geheEnde();
    if (Kette) {
        Kette->Next = neu;
        neu->First = Kette;
    }
    Kette = neu;
    // m_count limits appends and goes back to 0 only in freigeben.
    ++m_count;
    return true;
}

void tListeInzucht::next() {
    if (Kette && Kette->Next) Kette = Kette->Next;
}

void tListeInzucht::first() {
    if (Kette && Kette->First) Kette = Kette->First;
}

void tListeInzucht::geheEnde() {
    while (Kette && Kette->Next)
        Kette = Kette->Next;
}

void tListeInzucht::geheAnfang() {
    while (Kette && Kette->First)
        Kette = Kette->First;
}

void tListeInzucht::freigeben() {
    geheEnde();
    while (Kette) {
        tKetteInzucht* previous = Kette->First;
        delete Kette;
        Kette = previous;
    }
    m_count = 0;
}
