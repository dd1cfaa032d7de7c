#pragma once
// TDatenGlobal: the global data module. Created once at start, it holds read-only views of the
// shared tables and describes animals for every pedigree-like view (Katzendaten), joins an animal's
// titles (GetTitel), computes ages (alterBerechnen) and names addresses (Anzeige). It also carries
// the new-ancestor state that the pedigree window and the animal window hand between them.

#include "storage/Table.h"

#include <QDate>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class tsysteminfo;

namespace qv {
class Database;
}

class TDatenGlobal : public QObject {
    Q_OBJECT
public:
    // Output kinds of Katzendaten.
    enum Art {
        KindPedigree = 1,      // pedigree window, proband
        KindPedigreePopup = 2, // pedigree window, ancestor (lines get a prefix)
        KindPedigreeBox = 3,   // descendant lists and the pedigree page of the animal window
        KindPrint = 4,         // printed pedigrees
        KindHtml = 5,          // HTML pedigrees
        KindMating = 6,        // matings and litters window
    };

    // What the module needs from outside that is not a table. Every member may stay empty.
    struct Hooks {
        // Texts of the language table by number (base of the interface language added by the
        // provider). Empty: the language service of the run.
        std::function<QString(int)> languageText;
        // Reports a table that failed to open, with its file name (the database error dialog).
        // Empty: a warning on the console.
        std::function<void(const std::exception&, const QString& file)> reportError;
        // Upgrade steps of the module's tables, supplied by the storage upgrade. afterOpen runs
        // after each table opened (index checks); openFailed runs when a table failed to
        // open and returns whether it repaired and opened it (a missing judgings table, an old
        // breeds layout). completeCoat fills the breeds' hair kind.
        std::function<void(TDatenGlobal&, qv::Table&)> afterOpen;
        std::function<bool(TDatenGlobal&, qv::Table&, const std::exception&)> openFailed;
        std::function<void(TDatenGlobal&)> completeCoat;
        // The user's own name and first name (own data of the main window). Empty: read from the
        // own-data table of the database.
        std::function<QPair<QString, QString>()> ownNameSource;
    };

    // Opens the tables at once (Dateienoeffnen). The settings object must outlive the module.
    TDatenGlobal(qv::Database& db, tsysteminfo& info, Hooks hooks = {}, QObject* parent = nullptr);
    ~TDatenGlobal() override;

    // --- tables --------------------------------------------------------------------------------
    // Declared masters first so that details are released before their masters.
    qv::Table dbKatze;        // catstamm; lookups FellartAnzeige, gekauft, verkauft
    qv::Table dbKatzeTitel;   // catstamm, for the titles
    qv::Table dbTitel;        // Titel.db
    qv::Table dbFarbe;        // Farbe.db on "FarbnameIndex"
    qv::Table dbRasse;        // rasse.db on its primary key
    qv::Table dbAugen;        // augen.db on "Augenfarbeidx"
    qv::Table dbBewertung;    // Bewert.db, detail of dbKatze
    qv::Table dbKatzeMerkmal; // KatzeMerkmal.db, detail of dbKatze; lookups Farbe, Kuerzel
    qv::Table dbMerkmale;     // Merkmale.db on "Bezeichnung"
    qv::Table dbAdrDat;       // adr_dat.db; calculated Anzeige
    qv::Table dbGekVerk;      // Verkauft.db
    qv::Table TableFellart;   // Fellart.db
    qv::Table dbTitelName;    // TitelBez.db
    qv::Table dbTitelHund;    // TitelHund.db, detail of dbKatzeTitel; lookup Kuerzel
    qv::Table DBBild;         // Bilder.db, detail of dbKatze
    qv::Table DBFarbeGen;     // FarbeGen.db
    qv::Table dbTMP;          // scratch: the breeds' hair-kind reference table of the upgrade

    // --- state ---------------------------------------------------------------------------------
    QStringList daten; // lines of the last Katzendaten; callers copy them before the next call
    QString bild;      // picture path chosen by the last Katzendaten
    bool rasseOK = false;
    // An animal is being entered from the pedigree window; the main window refuses to close and
    // to jump to a recent animal while it is set.
    bool NeuausStb = false;
    int CatNr = 0; // animal handed between the pedigree window and the animal window
    QString CatNameVM;
    QChar VMZeiger = QLatin1Char(' ');

    // Settings of the HTML pedigree window that its lines (kind 5) depend on: the font colour
    // (colour number, red in the low byte) and the number of generations of the page.
    int HtmlFontColour = 0;
    int HtmlGenerations = 4;

    // --- operations ----------------------------------------------------------------------------
    // Opens the module's tables, each reported on its own when it fails (the others still open).
    void Dateienoeffnen();
    void closeFiles();
    // Fills the breeds' hair kind; the work is done by the storage upgrade (Anbindung).
    void HaarartErgaenzen();

    // Fills daten with the lines describing animal KatzeNr in kind typ and sets bild.
    void Katzendaten(int typ, int KatzeNr, quint8& TitelNr, bool ChangeSprache, int Generation,
                     bool& TitelVorh, const QString& Zusatz = {});
    // The same for the matings and litters window (kind 6); the caller joins the lines.
    void KatzendatenVerp(int KatzeNr, const QString& Zusatz, bool& TitelVorh);

    // The animal's title abbreviations joined by "/"; empty without titles.
    void GetTitel(int tier, QString& text);
    QString GetTitel(int tier);

    // The age from von to bis, ended at tod when the animal died before bis. Null dates mean none.
    // art 0: adults, 1: young animals, 3: the short form "2J 1M".
    void alterBerechnen(int art, QString& text, const QDate& tod, const QDate& bis, const QDate& von);
    QString alterBerechnen(int art, const QDate& tod, const QDate& bis, const QDate& von);
    // The same with the words supplied by the caller (1485 years, 1486 months, 1487 days, 1488 weeks).
    static QString alterText(int art, const QDate& tod, const QDate& bis, const QDate& von,
                             const std::function<QString(int)>& word);

    // Display name of an address: the first name and a blank when there is one, then the name.
    static QString Anzeige(const QString& firstName, const QString& name);
    void dbAdrDatCalcFields(qv::Table& table);
    // Post errors of the module's tables are left to the storage's own error.
    void PostError(qv::Table& table) {}

    // Colour number (red in the low byte) as an HTML colour "#RRGGBB".
    static QString htmlColour(int colour);

    qv::Database& database() const { return m_db; }

private:
    QString text(int number) const;
    bool english() const;
    void openTable(qv::Table& table);
    void choosePicture(bool gefunden);
    QString itemText(int typ, int item, int Generation, bool ChangeSprache, bool breedCodeChosen);
    QString address(const QVariant& number);
    QString owner();
    QString merkmale();
    QString colourCode(const QString& coatColour);
    QString rfCode(const QString& coatColour);
    QString eyeColour(bool ChangeSprache);
    QString datum(const char* feld);
    QString feld(const char* name);

    qv::Database& m_db;
    tsysteminfo& m_info;
    Hooks m_hooks;
    // Breed of the animal being described.
    QString m_rName;
    QString m_rShortName;
};
