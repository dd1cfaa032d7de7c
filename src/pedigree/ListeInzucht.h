#pragma once
// The path list: one element per inbreeding path found by the inbreeding computation.

#include "Meldungen.h"

#include <QtGlobal>

struct tKetteInzucht {
    qint32 satz = 0;             // the common ancestor
    quint8 GenerationLinks = 0;  // generations from the proband's father up to the ancestor
    quint8 GenerationRechts = 0; // the same on the mother's side
    double berechnung = 0.0;     // the path's contribution to the coefficient
    tKetteInzucht* Next = nullptr;
    tKetteInzucht* First = nullptr; // the preceding element, the name notwithstanding
};

class tListeInzucht {
public:
    tListeInzucht() = default;
    ~tListeInzucht() { freigeben(); }
    tListeInzucht(const tListeInzucht&) = delete;
    tListeInzucht& operator=(const tListeInzucht&) = delete;

    // Appends an element after the last one and makes it the cursor; the caller fills it at once.
    bool anhaengen();
    void next();
    void first();
    void geheEnde();
    void geheAnfang();
    // Frees every element from the last one backwards and empties the list.
    void freigeben();

    tKetteInzucht* Kette = nullptr;

    qv::ShowMessage message;
    qint64 maxElements = 50'000'000;

private:
    qint64 m_count = 0;
};
