#include "ListeInzucht.h"

#include <new>

bool tListeInzucht::anhaengen() {
    tKetteInzucht* neu = m_anzahl < maxElemente ? new (std::nothrow) tKetteInzucht : nullptr;
    if (!neu) {
        if (meldung) meldung(qv::MeldungArt::Fehler, QStringLiteral("Zu wenig Speicher vorhanden!"));
        return false;
    }
    geheEnde();
    if (Kette) {
        Kette->Next = neu;
        neu->First = Kette;
    }
    Kette = neu;
    ++m_anzahl;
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
        tKetteInzucht* vorher = Kette->First;
        delete Kette;
        Kette = vorher;
    }
    m_anzahl = 0;
}
