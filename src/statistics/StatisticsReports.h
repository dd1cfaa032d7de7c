#pragma once
// The printouts of the trait statistics: the result list of the register-wide statistics and the
// grouped ancestors of one pedigree, laid out as band reports.

#include "TraitStatistics.h"
#include "reports/ReportDefinition.h"

#include <functional>

namespace qv::statistics {

using TextFunction = std::function<QString(int number, const QString& german)>;

struct StatisticsReportData {
    StatisticsKind kind = StatisticsKind::Plain;
    StatisticsFilter filter;
    QString colourText;
    QString criteria;
    QStringList chosenNames;
    bool extended = false;
    QVector<StatisticsRow> rows;
    QStringList ages;
    QStringList sexes;
    double printLeft = 10.0;
    double printTop = 7.0;
    QString makerSite;
    int languageBase = 0;
    TextFunction text; // language texts; the German of the design when empty
    QDate date = QDate::currentDate();
};
ReportDefinition registerStatisticsReport(const StatisticsReportData& data);

struct PedigreeReportData {
    QString animal;
    QString colour;
    QString traits;
    int generations = 0;
    QString chosenColour; // empty: all colours
    bool colourOnly = false;
    bool allTraits = true;
    QStringList chosenTraits;
    QStringList output;
    double printLeft = 10.0;
    double printTop = 7.0;
    QString makerSite;
    int languageBase = 0;
    TextFunction text;
    QDate date = QDate::currentDate();
};
ReportDefinition pedigreeStatisticsReport(const PedigreeReportData& data);

// "a, b und c": the names joined by ", " with the last ", " replaced by a blank, the word and a blank.
QString joinedWithLast(const QStringList& names, const QString& word);

} // namespace qv::statistics
