#pragma once
// The print dispatcher's decisions (tDruckenKatzen.druck) without a window: a form number and the facts
// about the current animal in, what to do out: nothing, an information message, the picture print, or
// the printout of that form. The window side (DruckenKatzen) carries the decision out.

#include "globaldata/SexCodes.h"

#include <QString>

namespace qv {

class Database;

// Form numbers of the print menu and the print tool button.
namespace forms {
constexpr int AnimalData = 1;         // "Katzendaten"
constexpr int Picture = 2;            // print tool button on the picture page
constexpr int LitterRegistration = 3; // "Wurfmeldung"
constexpr int ShowEntry = 4;          // "Ausstellungsanmeldung"
constexpr int LitterBook = 6;         // "Gewichtstabelle", print tool button on the litter page
constexpr int ShowResults = 7;        // "Trad. Richten"
constexpr int TicaResults = 8;        // "TICA-Richten"
constexpr int AnimalList = 9;         // "Katzendaten - Liste"
constexpr int CfaShowEntry = 10;      // "Ausstellungsanmeldung CFA"
constexpr int CfaResults = 11;        // "CFA-Richten"
constexpr int YoungAnimals = 12;      // "Jungtierliste": nothing
constexpr int LitterData = 13;        // "Wurfdaten"
constexpr int MatingBook = 15;        // "Deckbuch"
constexpr int MatingCertificate = 16; // "Deckschein"
} // namespace forms

// Messages of the checks.
namespace printmessages {
constexpr int NoShowResults = 73;
constexpr int NoLitterEntries = 165;
constexpr int NotForMales = 195;
constexpr int NotForFemales = 219;
constexpr int NoMatingEntries = 220;
constexpr int NotAvailableYet = 480; // the printout is not part of the program yet
constexpr int NoAnimal = 481;        // no current animal to print
} // namespace printmessages

// What the dispatcher needs to know about the animal. Counts are only read for the forms that check them.
struct PrintFacts {
    int animal = 0;      // 0: no current animal
    QString sex;         // Geschlecht: "1"/"3" male, "2"/"4" female
    int showResults = 0; // rows of the show table of the form (traditional, TICA or CFA)
    int litterEntries = 0;
    int matingEntries = 0;
};

struct PrintDecision {
    enum class Action {
        Nothing,  // unknown form numbers and the hidden young-animal list
        Message,  // an information message, nothing printed
        Picture,  // the animal's picture straight to the printer
        Printout, // the printout (report or form window) of the form
    };
    Action action = Action::Nothing;
    int message = 0; // Message: its number
    int form = 0;

    bool operator==(const PrintDecision&) const = default;
};

PrintDecision decidePrint(int form, const PrintFacts& facts);

// Reads the facts for a form from the register: the sex and, where the form checks it, the number of
// show results, litter book or mating book entries.
PrintFacts readPrintFacts(Database& db, int animal, int form);

} // namespace qv
