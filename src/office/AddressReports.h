#pragma once
// The two printouts of the address book on the band report engine: one address (TReportAdresse) and
// the address list (TReportAdressenListe). Built from plain address rows, so tests inspect the page
// model and the window previews it or writes it as PDF.

#include "office/AddressSearch.h"
#include "reports/ReportDefinition.h"

#include <QDate>

namespace qv {

struct AddressReportOptions {
    double printLeft = 10.0; // left margin (mm), setting Drucklinks
    double printTop = 7.0;   // top margin (mm), setting Druckoben
    QString makerPage;       // the maker's web site named in the footer credit line
    QDate datum = QDate::currentDate();
    // Language base the labels are translated with; Dutch keeps the German captions, and nothing is
    // translated while the language table is not open.
    int languageBase = 0;
};

// The maker's web address shown under an empty homepage and in the footers.
QString makerAddress(const QString& makerPage);
QString adrFooterText(const QString& makerPage);

// One address, A4 portrait: the framed block with "Name, Vorname" and the labelled values.
ReportDefinition TReportAdresse(const AddressHit& address, const AddressReportOptions& options);
// The addresses found, A4 landscape, one line each, with column header and numbered pages.
ReportDefinition TReportAdressenListe(const QVector<AddressHit>& addresses,
                                      const AddressReportOptions& options);

// A report's rows as the engine reads them.
QVariantMap addressReportLine(const AddressHit& a);

} // namespace qv
