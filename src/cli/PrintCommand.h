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
};

// Writes the printout and returns the line that says so. A printout that cannot be made from the
// command line (it needs a window's input, the animal has the other sex, it has nothing to print, it is
// not part of the program yet) or an unknown animal throws std::invalid_argument; a file that cannot be
// written std::runtime_error.
QString printPdf(Database& db, tsysteminfo& settings, const PrintRequest& request);

} // namespace qv
