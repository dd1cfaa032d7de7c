#pragma once
// TReportInzucht: the printed inbreeding result. A4 portrait: a title band with proband, date, G and
// parents; optional path lines; the coefficient and the ancestor loss; optional top animals and
// clones; optional ancestor list (column headings and one detail row per ancestor); page footer.

#include "FormInzuchtberechnung.h"
#include "reports/ReportDefinition.h"

#include <QDate>
#include <QStringList>

// What the report shows, filled by the inbreeding dialog.
struct ReportInzuchtDaten {
    QString Katze;
    QString Vater;
    QString Mutter;
    int Generation = 0;
    QString Koeffizient;
    QStringList Inzucht;                                     // path lines
    QStringList Ahnenverlust;                                // ancestor-loss lines
    QStringList TopKatzen;                                   // two lines per top animal
    QStringList ClonProzent;                                 // share cells of the clone grid
    QStringList ClonName;                                    // name cells of the clone grid
    QList<TFormInzuchtberechnung::VorfahrenZeile> Vorfahren; // in the grid's current order
    QDate Datum = QDate::currentDate();
    // The three print options.
    bool mitInzucht = false;
    bool mitVorfahren = false;
    bool mitCloneTopKatzen = false;
};

class TReportInzucht {
public:
    // Numbers of the report's texts in the language table.
    enum Tag {
        TagTitel = 2470,
        TagInzuchtVon,
        TagBerechnungUeber,
        TagGenerationen,
        TagVater,
        TagMutter,
        TagAuflistung,
        TagKoeffizient,
        TagAhnenverlust,
        TagTopKatzen,
        TagKlonanalyse,
        TagProzent,
        TagName,
        TagNameVorfahre,
        TagAnzahlVorkommen,
        TagSeite,
    };

    // Left and top margins are the settings Drucklinks and Druckoben.
    // makerSite: the maker's web address the footer names (none when empty).
    explicit TReportInzucht(double drucklinks = 10.0, double druckoben = 7.0, const QString& makerSite = {});

    // Fills texts, switches the optional bands and sets the rows (the ancestor list).
    void fuellen(const ReportInzuchtDaten& daten);
    // German, English or Dutch through the language table.
    void uebersetzen(int base);
    qv::ReportDocument layout() const { return QRLabel.layout(); }

    qv::ReportDefinition QRLabel; // the layout
    // The optional bands, as the dialog switches them.
    qv::ReportBand* BandInzucht = nullptr;
    qv::ReportBand* BandCloneTopKatzen = nullptr;

private:
    void aufbauen(const QString& makerSite);
    ReportInzuchtDaten m_daten;
};

// The top-animal memo: per row the number, " - ", the name; then five blanks and the share text.
QStringList topKatzenMemo(const QList<QPair<int, QPair<QString, QString>>>& zeilen);
