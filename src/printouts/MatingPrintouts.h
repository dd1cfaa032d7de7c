#pragma once
// The two printouts of a stud's mating book: the mating certificate ("Deckschein", A4 portrait, one
// page) that confirms one mating to the female's owner, and the mating book print ("Deckbuch", A4
// landscape) listing all his matings with the expected birth dates.
//
// MatingPrintData reads what they show; the functions here lay it out, and the preview functions do
// both for the animal window's stud and its shown mating.

#include "printouts/MatingPrintData.h"
#include "reports/ReportDefinition.h"

#include <QDate>

class QWidget;

namespace qv {

class ProgramServices;

// Messages of the certificate.
namespace matingmessages {
constexpr int DeclarationUnreadable = 530; // the declaration text file could not be read: file and reason
} // namespace matingmessages

struct MatingReportOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 7.0;   // top margin (mm), setting Druckoben
    QString makerSite;        // setting Herstellerseite, named in the footer
    int languageBase = 0;     // the labels' language; nothing is translated while the table is closed
    QDate today = QDate::currentDate();
};

ReportDefinition matingCertificateReport(const MatingCertificate& data, const MatingReportOptions& options);
ReportDefinition matingBookReport(const MatingBook& data, const MatingReportOptions& options);

// The mating selected on the animal window's breeding page; 0 when none is shown.
qint64 shownMating(ProgramServices& services);
MatingReadOptions matingReadOptions(ProgramServices& services);
MatingReportOptions matingReportOptions(ProgramServices& services);

// Preview of the certificate for the current animal and the mating `entry` (0: the mating shown on the
// breeding page, else the latest). A declaration file that cannot be read is reported (message 530) and
// the certificate shows without it. The caller has refused females and studs without matings; false when
// nothing was shown. Storage errors go to the error dialog.
bool previewMatingCertificate(ProgramServices& services, QWidget* parent, qint64 entry = 0);
bool previewMatingBook(ProgramServices& services, QWidget* parent);

} // namespace qv
