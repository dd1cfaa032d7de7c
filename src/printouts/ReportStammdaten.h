#pragma once
// The animal data sheet (form 1, "Katzendaten"): A4 portrait, the name line with the titles at the top
// left and the picture chosen for printing at the top right, then the animal's data one per line with
// its caption, and for every breeding value assessment a block of its own on a new page. Every page ends
// with the maker's web site and the page number.

#include "AnimalDataSheet.h"
#include "reports/ReportDefinition.h"

#include <optional>

class QWidget;
class tsysteminfo;

namespace qv {

class Database;
class ProgramServices;

struct DataSheetReportOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 10.0;  // top margin (mm), setting Druckoben
    QString makerSite;        // setting MakerPage, named in the footer
    int languageBase = 0;     // the captions' language; nothing is translated while the table is closed
};

// Lines a breeding value text takes in a box `widthMm` wide in the sheet's text font (at least one).
int breedingValueLines(const QString& text, double widthMm);

ReportDefinition dataSheetReport(const AnimalDataSheet& sheet, const DataSheetReportOptions& options);

// The sheet of `animal` in German as the command line prints it; nothing for an unknown animal.
std::optional<ReportDocument> dataSheetDocument(Database& db, tsysteminfo& settings, int animal);

DataSheetReadOptions dataSheetReadOptions(ProgramServices& services);
DataSheetReportOptions dataSheetReportOptions(ProgramServices& services);

// Posts the animal window's pending input and previews the sheet of the current animal; false when there
// is no current animal or the post was refused. Storage errors go to the error dialog.
bool previewDataSheet(ProgramServices& services, QWidget* parent);

} // namespace qv
