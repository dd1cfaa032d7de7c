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

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDatenGlobal;
class TDBNavigatorSpec;
class TFormInzuchtberechnung;
class MasterDataPage;
class PicturePage;
class DocumentsPage;
class MedicalPage;
class ShowPage;
class BreedingValuePage;
class BreedingBookPage;
class OwnNotesPanel;
class TraitsPanel;
class LitterDataPage;
class PurchaseSalePanel;
class PedigreePage;
class QFrame;
class tsysteminfo;
class NameEntryWatch;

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
    void setInbreedingEngine(TFormInzuchtberechnung* engine);

    // --- record commands (started from the main window) ----------------------------------------------
    void KatzeNew();
    void Katzekopieren1Click();
    void loeschenClick();
    void SpeichernClick();
    void BitBtnRueckgaengigClick();
    // Posts pending input (the automatic save); false when the post was refused or abandoned.
    bool saveInput();
    // Moves to an animal by its record number (pending input posted first) and shows it; false when the
    // animal is missing or the post was refused (the window keeps its animal and input).
    bool position(int number);
    int currentNumber() const;

    // --- as the rest of the program drives it -------------------------------------------------------------
    QWidget* window() override { return this; }
    bool showAnimal(int number) override { return position(number); }
    bool postInput() override { return saveInput(); }
    int currentAnimal() const override { return currentNumber(); }
    void refreshPage() override { TitelKatzeNeu(false); }
    void setOrder(const QString& indexName) override;
    void adaptToEdition() override { dogLayout(true); }
    void newAnimal() override { KatzeNew(); }
    void duplicateAnimal() override { Katzekopieren1Click(); }
    void deleteAnimal() override { loeschenClick(); }
    int currentPage() const override;
    QString pictureForPrint() const override;
    bool postPending() override { return saveInput(); }
    void referenceTableChanged(const QString& table) override;
    void titleCatalogueChanged() override { TitelLaden(); }
    void clearCatTitles() override;
    bool takeExistingAsParent(int number) override;

    // --- dog titles ---------------------------------------------------------------------------------------
    // Builds the title boxes from the catalogue (two per row, in catalogue order) and ticks the animal's.
    void TitelLaden();
    // Ticks the boxes of the current animal's titles; clears TitelEingabe.
    void TitelEintragen();
    // Unticks every box (a new record).
    void Titelloeschen();
    // A box was clicked.
    void TitelClick();
    // Stores the ticked boxes when they changed: without asking when the record was saved in the same
    // action or the setting `speichern` is on, else after message 29; "No" shows the stored titles again.
    void Titelspeichern();
    QList<QCheckBox*> titleBoxes() const { return m_titleBoxes; }
    int zaehlerTitel = 0;

    // --- ancestors: the pedigree page, the parent info panels, the new ancestor ---------------------------
    // Starts a new ancestor for the animal CatNr of the global data (VMZeiger "V" father, "M" mother): a
    // new record with the sex preset, the save button relabelled, the picture hidden; pending afterwards.
    void KatzeNewausStb();
    // Links the current (saved) animal as the pending parent of CatNr and ends the pending state: after
    // "Speichern" the child is shown again on its pedigree page, after leaving page 0 the new animal stays.
    // Refused (and still pending) when the animal would become its own ancestor or the link cannot be
    // stored; both are reported.
    bool linkNewAncestor(bool afterSave);
    // An animal already registered taken as the pending parent instead of the new record: the new record
    // is cancelled and the animal becomes the current one, ready to be linked by "Speichern". Refused with
    // a message when it is the child itself or one of its descendants.
    bool takeExistingAsAncestor(int number);
    // The pop-up panels with the data of the father and of the mother.
    void DBVaterClick() { showParentInfo(true); }
    void DBMutterClick() { showParentInfo(false); }
    PedigreePage* pedigreePage() const { return m_pedigreePage; }
    QFrame* PanelParentInfo = nullptr;
    QPlainTextEdit* MemoParentInfo = nullptr;

    // --- showing ----------------------------------------------------------------------------------------
    // Refreshes every derived display of the current animal. withLast: update the recent animals.
    void TitelKatzeNeu(bool withLast = true);
    void SucheClick(bool father);
    void AdrSucheClick(bool breeder);
    void AdrNeuClick(bool breeder);
    void KalenderClick(const QString& feld);
    void ButtonInfoClick();
    void dogLayout(bool dog);
    // The breed/colour code of the cat edition: shown from breed and colour, typed to choose them.
    void SetRFCodeAnz();
    void RFCodeEditExit();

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
    int inbreedingRuns() const { return m_inbreedingRuns; } // computations run (tests)

    // --- tables and controls ----------------------------------------------------------------------------
    qv::Table* DBCatStamm() const { return m_catStamm.get(); }
    qv::DataSource* animalDataSource() const { return dataSource(); }
    qv::Table* DBVaterTable() const { return m_father.get(); }
    qv::Table* DBMutterTable() const { return m_mother.get(); }
    qv::Table* TableKatzeMerkmal() const { return m_animalTrait.get(); }
    MasterDataPage* masterDataPage() const { return m_page; }
    PicturePage* picturePage() const { return m_picturePage; }
    DocumentsPage* documentsPage() const { return m_documentsPage; }
    MedicalPage* medicalPage() const { return m_medicalPage; }
    ShowPage* showPage() const { return m_showPage; }
    BreedingValuePage* breedingValuePage() const { return m_breedingValuePage; }
    BreedingBookPage* breedingBookPage() const { return m_breedingBookPage; }
    OwnNotesPanel* ownNotes() const { return m_ownNotes; }
    TraitsPanel* traitsPanel() const { return m_traitsPanel; }
    LitterDataPage* litterDataPage() const { return m_litterPage; }
    PurchaseSalePanel* purchaseSale() const { return m_purchaseSale; }
    QTabWidget* TabbedNotebook1 = nullptr;
    TDBNavigatorSpec* DBNavigatorSpec1 = nullptr;
    QPushButton* Speichern = nullptr;
    QPushButton* ButtonUndo = nullptr;
    QLabel* LabelReachedAge = nullptr;
    QLineEdit* Alter = nullptr;
    QPlainTextEdit* Info = nullptr;

    NameEntryWatch* nameEntry() const { return m_nameEntry.get(); }

protected:
    void recordMoved() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class NameEntryWatch;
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
    QList<qv::animalrules::Merkmal> traitsOf(int number);
    qv::animalrules::Mark markingOf(int number);
    QString animalName(int number);
    QStringList addressLines(int number);
    void showAddress(QPlainTextEdit* memo, const QStringList& rows);
    bool commandLocked();
    bool beginNewRecord();
    bool ensureEditing();
    void reportStorageError(const std::exception& e, const QString& table) { reportError(e, table); }
    int languageBase() const;
    void reportCount();

    qv::ProgramServices& m_services;
    qv::Database& m_db;
    tsysteminfo& m_info;
    TDatenGlobal* m_globalData;

    std::unique_ptr<qv::Table> m_catStamm, m_father, m_mother, m_pedigree, m_animalTrait, m_adrDat;
    std::unique_ptr<qv::Table> m_breed, m_status, m_colour, m_eyes, m_coat, m_colourGenetics,
        m_pedigreeColour;
    std::unique_ptr<qv::Table> m_litterBook, m_matingBook;
    qv::DataSource* m_ds = nullptr; // the window's data source on catstamm
    qv::DataSource *m_dsBreed = nullptr, *m_dsStatus = nullptr, *m_dsCoat = nullptr, *m_dsGenotype = nullptr;
    MasterDataPage* m_page = nullptr;

    std::unique_ptr<qv::AnimalPedigreeSource> m_pedigreeSource;
    std::unique_ptr<TFormInzuchtberechnung> m_ownEngine;
    TFormInzuchtberechnung* m_engine = nullptr;
    int m_inbreedingRuns = 0;
    bool m_discard = false; // the post checks cancelled the input
    QList<QCheckBox*> m_titleBoxes;
    PicturePage* m_picturePage = nullptr;
    DocumentsPage* m_documentsPage = nullptr;
    MedicalPage* m_medicalPage = nullptr;
    ShowPage* m_showPage = nullptr;
    BreedingValuePage* m_breedingValuePage = nullptr;
    BreedingBookPage* m_breedingBookPage = nullptr;
    OwnNotesPanel* m_ownNotes = nullptr;
    TraitsPanel* m_traitsPanel = nullptr;
    LitterDataPage* m_litterPage = nullptr;
    PurchaseSalePanel* m_purchaseSale = nullptr;
    void showPrintPicture(const QString& path);
    void showParentInfo(bool father);
    void endNewAncestor();
    void pageShown(int index);
    bool refuseOwnAncestor(int child, int candidate);
    PedigreePage* m_pedigreePage = nullptr;
    QString m_saveLabel;     // the save button's text while no ancestor is pending
    int m_shownPage = 0;     // the page shown before the current one
    int m_pendingParent = 0; // the saved or taken animal waiting to be linked as the new ancestor
    bool m_postingNew = false;
    bool m_savedInAction = false; // the record was posted in the save action now running
    bool m_saveAgreed = false;    // the record's save question was answered already (copy of the litter size)
    // The checks of a typed name, kennel and stud book number; gone before the controls it watches.
    std::unique_ptr<NameEntryWatch> m_nameEntry;
};
