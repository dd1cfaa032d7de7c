#pragma once
// The generation count list: a doubly linked list of (generation, count) pairs that its owner keeps in
// ascending order of generation.

#include "Meldungen.h"

#include <QtGlobal>

struct tKette {
    qint32 Gen = 0;
    qint32 anz = 1;
    tKette* Next = nullptr;
    tKette* First = nullptr; // the preceding element
};

enum class art { neu, vor, hinter };

class tListe {
public:
    // Creates the list with one element (anz 1) as the cursor; the caller sets its Gen at once.
    explicit tListe(qv::ShowMessage message = {});
    ~tListe() { destroy(); }
    tListe(const tListe&) = delete;
    tListe& operator=(const tListe&) = delete;

    bool anlegen(art pos);
    void next();
    void first();
    void geheAnfang();
    // Removes the cursor element; the cursor moves to the following element, at the end to the
    // preceding one; removing the only element empties the list.
    void entf_akt();
    void destroy();

    tKette* Kette = nullptr;

private:
    qv::ShowMessage m_message;
};
