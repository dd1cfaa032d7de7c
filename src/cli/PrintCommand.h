#pragma once
// "quenvora-cli print": a printout about one animal written as a PDF file, the printed pedigree in
// German or English, the matings and litters overview, or a form of the print menu. Needs a QApplication
// (fonts; the overview is laid out by its window).

#include <QString>

class tsysteminfo;

namespace qv {

class Database;

struct PrintRequest {
    int animal = 0;
    int form = 0;         // a form number of the print menu, or 0 with a pedigree language
    QString pedigree;     // "de" or "en": the printed pedigree
    bool matings = false; // the matings and litters overview of the animal
    int generations = 0;  // of the pedigree; 0: the settings'
    QString pdf;          // the file to write

    // Choices a form's window would take; each form reads the ones that concern it.
    int variant = 0;  // the form's variant (club); 0: the form's first
    QString side;     // "front" or "back" of a two-sided form; empty: both sides
    qint64 entry = 0; // the row the form is about (a mating, a litter); 0: the animal's latest
    QString name;     // a list's name criterion: names beginning with this text; empty: every animal
};

// Writes the printout and returns the line that says so. A printout that cannot be made from the
// command line (the picture, the animal has the other sex, it has nothing to print, it is
// not part of the program yet) or an unknown animal throws std::invalid_argument; a file that cannot be
// written std::runtime_error.
QString printPdf(Database& db, tsysteminfo& settings, const PrintRequest& request);

} // namespace qv
