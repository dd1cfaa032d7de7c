#pragma once
// TReportInzucht: the printed inbreeding result. A4 portrait: a title band with proband, date, G and
// parents; optional path lines; the coefficient and the ancestor loss; optional top animals and
// clones; optional ancestor list (column headings and one detail row per ancestor); page footer.

#include "FormInzuchtberechnung.h"
#include "reports/ReportDefinition.h"

#include <QDate>
#include <QStringList>

// What the report shows, filled by the inbreeding dialog.
struct InbreedingReportData {
    QString Katze;
    QString Vater;
    QString Mutter;
    int Generation = 0;
    QString Coefficient;
    QStringList Inzucht;                                  // path lines
    QStringList Ahnenverlust;                             // ancestor-loss lines
    QStringList TopAnimals;                               // two lines per top animal
    QStringList CloneShares;                              // share cells of the clone grid
    QStringList CloneNames;                               // name cells of the clone grid
    QList<TFormInzuchtberechnung::AncestorRow> Ancestors; // in the grid's current order
    QDate Datum = QDate::currentDate();
    // The three print options.
    bool withInbreeding = false;
    bool withAncestors = false;
    bool withClonesTopAnimals = false;
};

class TReportInzucht {
public:
    // Numbers of the report's texts in the language table.
    enum Tag {
        TagTitle = 2470,
        TagInbreedingOf,
        TagCalculationOver,
        TagGenerations,
        TagFather,
        TagMother,
        TagListing,
        TagCoefficient,
        TagAncestorLoss,
        TagTopAnimals,
        TagCloneAnalysis,
        TagPercent,
        TagName,
        TagAncestorName,
        TagOccurrences,
        TagPage,
    };

    // Left and top margins are the settings Drucklinks and Druckoben.
    // makerSite: the maker's web address the footer names (none when empty).
    explicit TReportInzucht(double printLeft = 10.0, double printTop = 7.0, const QString& makerSite = {});

    // Fills texts, switches the optional bands and sets the rows (the ancestor list).
    void fill(const InbreedingReportData& daten);
    // German, English or Dutch through the language table.
    void translate(int base);
    qv::ReportDocument layout() const { return QRLabel.layout(); }

    qv::ReportDefinition QRLabel; // the layout
    // The optional bands, as the dialog switches them.
    qv::ReportBand* BandInbreeding = nullptr;
    qv::ReportBand* BandClonesTopAnimals = nullptr;

private:
    void build(const QString& makerSite);
    InbreedingReportData m_data;
};

// The top-animal memo: per row the number, " - ", the name; then five blanks and the share text.
QStringList topAnimalsMemo(const QList<QPair<int, QPair<QString, QString>>>& rows);
