#pragma once
// The printout of the CFA show entry: an A4 portrait form with the show, the exhibitor, the cat, the
// agent, the classes as boxes marked "X", the yes/no choices, the region and the membership, filled as
// the entry window holds it. Every value stays in its box: names and addresses wrap and push the rows
// below, short values are set smaller and cut as a last resort.

#include "CfaEntry.h"
#include "reports/ReportDefinition.h"

class tsysteminfo;

namespace qv {

struct CfaReportOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 7.0;   // top margin (mm), setting Druckoben
    QString makerSite;        // setting Herstellerseite, named in the footer
    int languageBase = 0;     // the labels' language; nothing is translated while the table is closed
};

CfaReportOptions cfaReportOptions(const tsysteminfo& settings, int languageBase);

ReportDefinition cfaEntryReport(const CfaEntry& entry, const CfaReportOptions& options);

} // namespace qv
