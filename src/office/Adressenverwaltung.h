#pragma once
// Tadressenverwaltung ("Adressenverwaltung"): the address book, a child window of the main window.
// The tab bar chooses what the cursor shows (letter ranges, status groups, the whole list) and is the
// way to search and to add; the fields page and the table page show the same cursor. From here one
// address or a list is printed, and mail is written to one address or to a group.
//
// The animal window opens it for the breeder or owner of its animal with openForAnimalAs(); a new
// address entered from there is announced by addressForAnimalPosted() once it is posted.

#include "controls/ProgramServices.h"
#include "controls/RecordWindow.h"
#include "office/AddressSearch.h"
#include "office/AddressTabs.h"
#include "reports/ReportPage.h"

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;
class QToolButton;
class TDBNavigatorSpec;
class TSuchenAdrDlg;

namespace qv {
class Database;
class DataSource;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class Table;
} // namespace qv

class Tadressenverwaltung : public qv::RecordWindow, public qv::AddressBook {
    Q_OBJECT
public:
    explicit Tadressenverwaltung(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~Tadressenverwaltung() override;

    // --- opening ---------------------------------------------------------------------------------------
    // Opening from the main window: the whole list ("A-Z").
    void FormActivate();
    // Opening from the animal window's breeder or owner button: positions on the animal's address, or
    // starts a new address when the animal has none. Returns the address now current (0 while a new
    // one is being entered, or when the owner of an own animal was asked for).
    qint64 openForAnimalAs(qv::AddressPurpose purpose, qint64 address, int animalStatus);
    void openForAnimal(bool breeder, qint64 address, int animalStatus) override {
        openForAnimalAs(breeder ? qv::AddressPurpose::Breeder : qv::AddressPurpose::Besitzer, address,
                        animalStatus);
    }

    // --- state -----------------------------------------------------------------------------------------
    int tabIndex() const;
    QStringList statusGroups() const { return m_statusGroups; }
    qint64 currentAddress() const;
    qv::Table& TableAddresses() const { return *m_addresses; }
    bool remarkVisible() const;

    // --- handlers --------------------------------------------------------------------------------------
    void TabSet1Change(int index);
    void ButtonAddClick();
    void ButtonSaveClick();
    void BitBtnAbbruchClick();
    void ButtonDeleteClick();
    void ButtonHelpClick();
    void ButtonBackClick();
    void ButtonRemarkClick();
    void ButtonEndClick();
    void ButtonPrintRecordClick();
    void ButtonPrintListClick();
    void ButtonZipClick();
    void BitBtnEMailClick();
    void Label1Click();
    void BitBtn1Click();
    // Leaving the name or first-name field while a new address is entered: the duplicate check.
    void NameExit();

    // --- printouts -------------------------------------------------------------------------------------
    qv::ReportDocument reportAddress(); // the current address
    qv::ReportDocument reportList(const QVector<qv::AddressHit>& addresses);

    // --- controls --------------------------------------------------------------------------------------
    QTabBar* TabSet1;
    QTabWidget* PageControl1;
    qv::DataSource* DataSourceAddresses;
    qv::DataSource* DataSourceBreed;
    qv::DBComboBox* DBComboBoxSalutation;
    qv::DBEdit* DBEditName;
    qv::DBEdit* DBEditFirstName;
    qv::DBEdit* DBEditKennel;
    qv::DBEdit* DBEditStreet;
    qv::DBEdit* DBEditPostcode;
    qv::DBEdit* DBEditCity;
    qv::DBEdit* DBEditLand;
    qv::DBEdit* DBEditBirthday;
    qv::DBEdit* DBEditPhone;
    qv::DBEdit* DBEditFax;
    qv::DBEdit* DBEditHandy;
    qv::DBEdit* DBEditEmail;
    qv::DBEdit* DBEditHomepage;
    qv::DBLookupComboBox* DBLookupComboBoxRasse;
    qv::DBRadioGroup* DBStatus;
    QLabel* Label1;       // the homepage link
    QPushButton* BitBtn1; // calendar
    QPushButton* BitBtnEMail;
    QPushButton* ButtonBemerkung;
    QFrame* PanelRemark;
    qv::DBMemo* DBMemoRemark;
    QPushButton* ButtonEnde;
    qv::DBGrid* DBGrid1;
    TDBNavigatorSpec* DBNavigatorSpec1;
    QPushButton* BitBtnHinzufuegen;
    QPushButton* BitBtnSpeichern;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnLoeschen;
    QToolButton* BitBtnDruckenSatz;
    QToolButton* BitBtnDruckenliste;
    QPushButton* BitBtnzip;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;

signals:
    // A new address entered after openForAnimalAs was posted: the animal window may take it.
    void addressForAnimalPosted(qv::AddressPurpose purpose, qint64 serialNumber);

protected:
    bool mayClose() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    QWidget* fieldsPage();
    QWidget* tablePage();
    void openTables();
    void connectSignals();
    void setEditState(bool an);
    void updateRemarksButton();
    void showHomepage();
    void moveTo(qint64 num);
    void chooseTab(int index); // sets the tab (runs the change once)
    void finishEditing();
    void showReport(const qv::ReportDocument& doc, bool pdf);
    void reportStorageError(const std::exception& e);

    qv::ProgramServices& m_services;
    qv::Database& m_db;
    std::unique_ptr<qv::Table> m_addresses;
    std::unique_ptr<qv::Table> m_breeds;
    TSuchenAdrDlg* m_search = nullptr;
    std::unique_ptr<TSuchenAdrDlg> m_ownSearch;
    QStringList m_statusGroups;
    bool m_switchingTab = false;
    bool m_checkName = false;                          // duplicate check running
    std::optional<qv::AddressPurpose> m_animalPurpose; // opened for a new breeder/owner
};
