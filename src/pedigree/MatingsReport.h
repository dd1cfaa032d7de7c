#pragma once
// The printed matings and litters of an animal: a centred title, a block with the figures of the part
// printed (and a remark), then the partner, litter and offspring lines of that part.

#include "reports/ReportDefinition.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

class ProgramServices;

struct MatingsReportLine {
    enum Level { Partner = 1, Litter = 2, Offspring = 3 };
    int level = Partner;
    QString text;
    bool male = false; // partners: blue for a male, red for a female; offspring: "1/0" or "0/1"
};

struct MatingsReportData {
    QString title;                            // may hold line breaks
    QVector<QPair<QString, QString>> figures; // caption and value
    QStringList summary;                      // the litters per partner (the animal's part)
    QString remark;
    QVector<MatingsReportLine> lines;
    bool noMatings = false; // the animal has no offspring: the report says so
    QString noMatingsText = QStringLiteral("Für dieses Tier sind keine Verpaarungen vorhanden!");
};

struct MatingsReportOptions {
    double printLeft = 10.0; // Drucklinks
    double printTop = 7.0;   // Druckoben
    QString makerSite;
    int languageBase = 0; // 0: German as built
};

ReportDefinition matingsReport(const MatingsReportData& data, const MatingsReportOptions& options);

// The matings of an animal as a whole, in the print preview (nothing when the animal is missing).
void printMatings(ProgramServices& services, int animal);
// The same as a PDF file; false when the animal is missing or the file could not be written.
bool saveMatingsPdf(ProgramServices& services, int animal, const QString& fileName);

} // namespace qv
