#pragma once
// The two printed sides of the dog show entry form, A4 portrait: TReportMeldeHund (the entry itself) and
// TReportMeldeHundR (the competitions on the back). Every static text stands in German, English and
// French; the filled values are printed as typed and set smaller where they are wider than their boxes.
// Variant 1 is the neutral form naming the club typed into the form; variant 2 the national club's form
// with its two logos.

#include "printouts/ShowEntry.h"
#include "reports/ReportDefinition.h"

#include <QString>

namespace qv {

struct ShowEntryReportOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 7.0;   // top margin (mm), setting Druckoben
    QString makerSite;        // setting Herstellerseite, named in the footer
    QString logoFolder;       // where the user may put vdh.png and fci.png (.bmp, .jpg); empty: none
};

// Variant 1 (neutral) or 2 (national club); any other number prints the neutral form.
ReportDefinition reportMeldeHund(const showentry::Form& form, int variant,
                                 const ShowEntryReportOptions& options);
ReportDefinition reportMeldeHundR(const showentry::Form& form, int variant,
                                  const ShowEntryReportOptions& options);

// The page model of one side ("front", "back") or of both (empty: front page, then back page).
ReportDocument showEntryDocument(const showentry::Form& form, const QString& side, int variant,
                                 const ShowEntryReportOptions& options);

// The logo of that name ("vdh", "fci") from the folder, or a framed box with the letters in capitals.
QImage showEntryLogo(const QString& folder, const QString& name, QSize pixels);

} // namespace qv
