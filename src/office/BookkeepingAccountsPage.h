#pragma once
// The cash book's page "Konten / Kategorien": the accounts with the editor of their kind (bank account or
// cash box), and the categories with their VAT rate and direction beside the grid of VAT rates.
// An account's balance is never typed: saving an account sets it to the opening balance plus its postings.

#include <QWidget>
#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace qv {

class DataSource;
class DBGrid;
class ProgramServices;
class Table;

class BookkeepingAccountsPage : public QWidget {
    Q_OBJECT
public:
    // accounts: the window's cursor on the accounts (the account of the posting page).
    BookkeepingAccountsPage(ProgramServices& services, Table& accounts, DataSource* accountSource,
                            QWidget* window);
    ~BookkeepingAccountsPage() override;

    // Opens the categories and VAT rates; shows the kind choice when there is no account yet.
    void start();
    // Posts pending edits of accounts, categories and VAT rates; false when one was refused and stays.
    bool postPending();
    // Closes the page's tables (pending edits posted); false when a post was refused.
    bool closeTables();

    void BitBtnNeuKontoClick();
    void RadioGroupKontoartClick(int kind); // 1 bank account, 2 cash box
    void BitBtnRueckgaengigClick();
    void BitBtnKontoSpeichernClick();
    void BitBtnKontoLoeschenClick();
    void BitBtnNeueKategorieClick();
    void BitBtnKategorieLoeschenClick();

    Table& categories() const { return *m_categories; }

    QTabBar* TabSetListen;
    QStackedWidget* ListStack;
    DBGrid* GridKonten;
    QPushButton* BitBtnNeuKonto;
    QGroupBox* RadioGroupKontoart;
    QRadioButton* RadioBank;
    QRadioButton* RadioCash;
    QStackedWidget* EditorStack; // 0 none, 1 bank account, 2 cash box
    QPushButton* BitBtnRueckgaengigBankkonto;
    QPushButton* BitBtnBargeldRueckgaengig;
    QPushButton* BitBtnKontoSpeichern;
    QPushButton* BitBtnKontoLoeschen;
    DBGrid* GridKategorien;
    DBGrid* GridMwst;
    QPushButton* BitBtnNeueKategorie;
    QPushButton* BitBtnKategorieLoeschen;

signals:
    // An account or category was saved or deleted (names and balances may differ).
    void accountsChanged();

private:
    QWidget* buildAccounts();
    QWidget* buildCategories();
    QWidget* accountEditor(bool bank);
    QPushButton* button(const QString& text, int tag, const char* name);
    void showEditor();
    bool askSave(Table& t);
    void report(const std::exception& e, const QString& table);

    ProgramServices& m_services;
    Table& m_accounts;
    DataSource* m_accountSource;
    QWidget* m_window;
    std::unique_ptr<Table> m_categories;
    std::unique_ptr<Table> m_vat;
    DataSource* m_categorySource = nullptr;
    DataSource* m_vatSource = nullptr;
};

} // namespace qv
