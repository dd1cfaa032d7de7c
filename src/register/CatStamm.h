#pragma once
// TCatStamm: the animal record window. One child window, created once at start and kept for the whole
// run, showing and editing one animal of catstamm at a time. Its animal table's current record is the
// current animal of the whole program. It owns the record lifecycle (new, duplicate, save, undo,
// delete, posting on page change, move and close) and the master-data page; the further pages are
// filled by their own classes.
//
// The window reaches the rest of the program through the services: the main window's list, status line
// and recent animals, the searches, the calendar, the address book and the error dialog.

#include "AnimalRecordRules.h"
#include "controls/ProgramServices.h"
#include "controls/RecordWindow.h"

#include <QDate>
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
class MasterDataPage;
class tsysteminfo;

namespace qv {
class AnimalPedigreeSource;
class DataSource;
class Database;
class Table;
} // namespace qv

class TCatStamm : public qv::RecordWindow, public qv::AnimalWindow {
    Q_OBJECT
public:
    explicit TCatStamm(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TCatStamm() override;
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

    // --- as the rest of the program drives it -------------------------------------------------------------
    QWidget* window() override { return this; }
    bool showAnimal(int number) override { return positionieren(number); }
    bool postInput() override { return eingabeSpeichern(); }
    int currentAnimal() const override { return aktuelleNummer(); }
    void refreshPage() override { TitelKatzeNeu(false); }
    void setOrder(const QString& indexName) override;
    void adaptToEdition() override { hundLayout(true); }
    void newAnimal() override { KatzeNew(); }
    void duplicateAnimal() override { Katzekopieren1Click(); }
    void deleteAnimal() override { loeschenClick(); }
    int currentPage() const override;
    bool postPending() override { return eingabeSpeichern(); }

    // --- showing ----------------------------------------------------------------------------------------
    // Refreshes every derived display of the current animal. mitLetzten: update the recent animals.
    void TitelKatzeNeu(bool mitLetzten = true);
    void SucheClick(bool vater);
    void AdrSucheClick(bool zuechter);
    void AdrNeuClick(bool zuechter);
    void KalenderClick(const QString& feld);
    void ButtonInfoClick();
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
    qv::DataSource* DSCatStamm() const { return dataSource(); }
    qv::Table* DBVaterTable() const { return m_vater.get(); }
    qv::Table* DBMutterTable() const { return m_mutter.get(); }
    qv::Table* TableKatzeMerkmal() const { return m_katzeMerkmal.get(); }
    MasterDataPage* Stammdaten() const { return m_page; }
    QTabWidget* TabbedNotebook1 = nullptr;
    TDBNavigatorSpec* DBNavigatorSpec1 = nullptr;
    QPushButton* Speichern = nullptr;
    QPushButton* Rueckgaengig = nullptr;
    QLabel* LabelErreichtesAlter = nullptr;
    QLineEdit* Alter = nullptr;
    QPlainTextEdit* Info = nullptr;

protected:
    void recordMoved() override;

private:
    void openTables();
    void buildLayout();
    QWidget* additionalInfoPage();
    void connectSignals();
    void loadLists();
    void setButtons(bool an);
    void beforePost();
    void afterPost();
    void beforeScroll();
    void afterScroll();
    void showAge();
    void calcFields(qv::Table& t);
    void showInbreeding();
    void clearInbreeding();
    void showParents();
    void showAddresses();
    void showRemarks();
    void setWindowCaption();
    void showTraits();
    QList<qv::animalrules::Merkmal> traitsOf(int nummer);
    qv::animalrules::Markierung markingOf(int nummer);
    QString animalName(int nummer);
    QStringList addressLines(int nummer);
    void showAddress(QPlainTextEdit* memo, const QStringList& zeilen);
    bool commandLocked();
    bool beginNewRecord();
    bool ensureEditing();
    void reportStorageError(const std::exception& e, const QString& tabelle) { reportError(e, tabelle); }
    int languageBase() const;
    void reportCount();

    qv::ProgramServices& m_services;
    qv::Database& m_db;
    tsysteminfo& m_info;
    TDatenGlobal* m_datenGlobal;

    std::unique_ptr<qv::Table> m_catStamm, m_vater, m_mutter, m_stammbaum, m_katzeMerkmal, m_adrDat;
    std::unique_ptr<qv::Table> m_rasse, m_status, m_farbe, m_augen, m_fellart, m_farbeGen, m_stbFarbe;
    std::unique_ptr<qv::Table> m_wurfbuch, m_deckbuch;
    qv::DataSource* m_ds = nullptr; // the window's data source on catstamm
    qv::DataSource *m_dsRasse = nullptr, *m_dsStatus = nullptr, *m_dsFellart = nullptr,
                   *m_dsGenoTyp = nullptr;
    MasterDataPage* m_page = nullptr;

    std::unique_ptr<qv::AnimalPedigreeSource> m_pedigreeSource;
    std::unique_ptr<TFormInzuchtberechnung> m_ownEngine;
    TFormInzuchtberechnung* m_engine = nullptr;
    int m_inzuchtLaeufe = 0;
    bool m_discard = false; // the post checks cancelled the input
};
