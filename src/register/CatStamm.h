#pragma once
// TCatStamm: the animal record window. One child window, created once at start and kept for the whole
// run, showing and editing one animal of catstamm at a time. Its animal table's current record is the
// current animal of the whole program. It owns the record lifecycle (new, duplicate, save, undo,
// delete, posting on page change, move and close) and the master-data page; the further pages are
// filled by their own classes.
//
// What the window needs from the main window and from dialogs that other parts own comes in through
// Umgebung, so that the window runs (and is tested) without them; CatStammPelvora.cpp wires it to the
// main window.

#include "CatStammLogik.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDatenGlobal;
class TDBNavigatorSpec;
class TFormInzuchtberechnung;
class TStammdatenSeite;
class tsysteminfo;

namespace qv {
class CatStammAhnenQuelle;
class DataSource;
class Database;
class Table;
} // namespace qv

class TCatStamm : public QWidget {
    Q_OBJECT
public:
    // A chosen address: its number and its block.
    struct AdressWahl {
        int laufendeNr = 0;
        qv::catstamm::Adresse adresse;
    };
    // An animal chosen by the animal search.
    struct TierWahl {
        int laufendeNummer = 0;
        QString name;
    };
    // The window's ties to the rest of the program. Every member may stay empty.
    struct Umgebung {
        // Main window.
        std::function<void(const QString& name, int nummer)> tierAngezeigt; // recent animals
        std::function<void(int anzahl)> anzahlKatzen;                       // status line count
        std::function<void(int nummer)> listeAktualisieren;     // re-read the list and position it
        std::function<void(int nummer)> tierGewechselt;         // open analysis windows reload
        std::function<std::optional<int>(int nummer)> topFarbe; // colour of a top animal
        std::function<bool()> inzuchtLaeuft;                    // the engine is busy elsewhere
        std::function<void(bool)> inzuchtBerechneSetzen;        // main window's InzuchtBerechne
        std::function<bool()> befehlGesperrt; // new/duplicate/delete refused (open-window check)
        std::function<qv::catstamm::Adresse()> eigeneAdresse; // own data for status 1
        // Dialogs: the animal search in mode 3 (Suchem/Suchew, the animal's number and name), the
        // address search (true: breeder) and the address book, the calendar.
        std::function<std::optional<TierWahl>(const QString& knopf, int nummer, const QString& name)>
            tierSuchen;
        std::function<std::optional<AdressWahl>(bool zuechter)> adresseSuchen;
        std::function<void()> adressbuchOeffnen;
        std::function<std::optional<QDate>(const QDate& start)> kalender;
        // Storage errors of a post (the error dialog); empty: the data source's default.
        std::function<void(const std::exception&, const QString& tabelle)> fehler;
    };

    TCatStamm(qv::Database& db, tsysteminfo& info, TDatenGlobal* datenGlobal, Umgebung umgebung = {},
              QWidget* parent = nullptr);
    ~TCatStamm() override;

    void setUmgebung(Umgebung u) { m_umgebung = std::move(u); }
    Umgebung& umgebung() { return m_umgebung; }
    // An engine shared with other windows; without one the window uses its own.
    void setInzuchtEngine(TFormInzuchtberechnung* engine);

    // --- record commands (started from the main window) ----------------------------------------------
    void KatzeNew();
    void Katzekopieren1Click();
    void loeschenClick();
    void SpeichernClick();
    void BitBtnRueckgaengigClick();
    // Posts pending input (the automatic save); false when the post was refused or abandoned.
    bool eingabeSpeichern();
    // Moves to an animal by its record number (pending input posted first) and shows it; false when the
    // animal is missing or the post was refused (the window keeps its animal and input).
    bool positionieren(int nummer);
    int aktuelleNummer() const;

    // --- showing ----------------------------------------------------------------------------------------
    // Refreshes every derived display of the current animal. mitLetzten: update the recent animals.
    void TitelKatzeNeu(bool mitLetzten = true);
    void SucheClick(bool vater);
    void AdrSucheClick(bool zuechter);
    void AdrNeuClick();
    void KalenderClick(const QString& feld);
    void ButtonInfoClick();
    void TabbedNotebook1Click(int index);
    void hundLayout(bool hund);

    // --- state --------------------------------------------------------------------------------------------
    quint8 tagTmpNeueKatze = 0;
    bool TitelEingabe = false;
    bool NeuerIndex = false;
    bool HundGespeichert = false;
    bool neuesTier = false;
    bool Geneingabe = false;
    bool RasseFarbeLaden = false;
    quint8 MemoNr = 0;
    int tmpTiervorNeuaufnahme = 0;
    // Fields set by the quick inbreeding display (the Zusatzinfo page's boxes).
    QLineEdit* Inzucht = nullptr;
    QLineEdit* Ahnenverlust = nullptr;
    int inzuchtLaeufe() const { return m_inzuchtLaeufe; } // computations run (tests)

    // --- tables and controls ----------------------------------------------------------------------------
    qv::Table* DBCatStamm() const { return m_catStamm.get(); }
    qv::DataSource* DSCatStamm() const { return m_ds; }
    qv::Table* DBVaterTable() const { return m_vater.get(); }
    qv::Table* DBMutterTable() const { return m_mutter.get(); }
    qv::Table* TableKatzeMerkmal() const { return m_katzeMerkmal.get(); }
    TStammdatenSeite* Stammdaten() const { return m_seite; }
    QTabWidget* TabbedNotebook1 = nullptr;
    TDBNavigatorSpec* DBNavigatorSpec1 = nullptr;
    QPushButton* Speichern = nullptr;
    QPushButton* Rueckgaengig = nullptr;
    QLabel* LabelErreichtesAlter = nullptr;
    QLineEdit* Alter = nullptr;
    QPlainTextEdit* Info = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void tabellenOeffnen();
    void aufbauen();
    QWidget* zusatzSeite();
    void verbinden();
    void listenLaden();
    void knoepfe(bool an);
    void beforePost();
    void afterPost();
    void beforeScroll();
    void afterScroll();
    void alterAnzeigen();
    void calcFields(qv::Table& t);
    void inzuchtAnzeigen();
    void inzuchtLeeren();
    void elternAnzeigen();
    void adressenAnzeigen();
    void bemerkungAnzeigen();
    void titelSetzen();
    void merkmaleZeigen();
    QList<qv::catstamm::Merkmal> merkmaleVon(int nummer);
    qv::catstamm::Markierung markierungVon(int nummer);
    QString tierName(int nummer);
    QStringList adresse(int nummer);
    void zeigeAdresse(QPlainTextEdit* memo, const QStringList& zeilen);
    bool befehlGesperrt();
    bool beginnNeu();
    bool sicherEditieren();
    void fehlerMelden(const std::exception& e, const QString& tabelle);
    int sprachBasis() const;
    void anzahlMelden();

    qv::Database& m_db;
    tsysteminfo& m_info;
    TDatenGlobal* m_datenGlobal;
    Umgebung m_umgebung;

    std::unique_ptr<qv::Table> m_catStamm, m_vater, m_mutter, m_stammbaum, m_katzeMerkmal, m_adrDat;
    std::unique_ptr<qv::Table> m_rasse, m_status, m_farbe, m_augen, m_fellart, m_farbeGen, m_stbFarbe;
    std::unique_ptr<qv::Table> m_wurfbuch, m_deckbuch;
    qv::DataSource* m_ds = nullptr;
    qv::DataSource *m_dsRasse = nullptr, *m_dsStatus = nullptr, *m_dsFellart = nullptr,
                   *m_dsGenoTyp = nullptr;
    TStammdatenSeite* m_seite = nullptr;

    std::unique_ptr<qv::CatStammAhnenQuelle> m_quelle;
    std::unique_ptr<TFormInzuchtberechnung> m_eigeneEngine;
    TFormInzuchtberechnung* m_engine = nullptr;
    int m_inzuchtLaeufe = 0;
    int m_seiteVorher = 0;
    bool m_seiteWechsel = false;
    bool m_verwerfen = false; // the post checks cancelled the input
};
