#pragma once
// The printed list of traits ("Merkmale für Katzen"): per trait its abbreviation, number, a square in
// its colour and its name; numbered pages and the credit line in the footer.

#include "reports/ReportDefinition.h"

#include <QVector>

namespace qv {

class Database;

struct TraitRow {
    qint64 number = 0; // LaufendeNummer
    QString name;      // Bezeichnung
    QString abbreviation;
    int colour = 0xFFFFFF; // as stored: red in the low byte
};

struct TraitReportOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 7.0;   // top margin (mm), setting Druckoben
    QString makerSite;        // setting Herstellerseite, named in the footer
    int languageBase = 0;     // the labels' language; nothing is translated while the table is closed
};

// The traits in their number order.
QVector<TraitRow> readTraits(Database& db);
ReportDefinition traitListReport(const QVector<TraitRow>& traits, const TraitReportOptions& options);

} // namespace qv
