#pragma once
// TFormBuchfuehrung ("Buchführung"): the breeder's cash book. Three pages: "Buchen" (the postings of one
// account, entered one at a time and never edited afterwards), "Auswertungen" (balances, the postings of a
// category, profit and loss) and "Konten / Kategorien" (the accounts, categories and VAT rates).
//
// The postings table is only read here: a new posting is typed into the page's fields and saved through
// the cash book's core in one transaction with its counter posting and both balances.

#include "controls/RecordWindow.h"
#include "office/Bookkeeping.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace qv {
class DBGrid;
class DBText;
class Table;
class BookkeepingAccountsPage;
class BookkeepingEvaluationPage;
} // namespace qv

class TFormBuchfuehrung : public qv::RecordWindow {
    Q_OBJECT
public:
    explicit TFormBuchfuehrung(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormBuchfuehrung() override;

    // Commands.
    void BitBtnKontoaendernClick();
    void chooseAccount(); // the account choice list's double click
    void BitBtnHinzufuegenClick();
    bool BitBtnSpeichernClick(); // false when the posting was refused and stays open
    void BitBtnAbbruchClick();
    void BitBtnLoeschenClick();
    void BitBtnBuchungKalenderClick();
    void BitBtnHilfeClick();
    void BitBtnZurueckClick();

    bool postPending() override;
    bool entering() const { return m_entering; }
    // The current account's number (0 without accounts).
    int currentAccount() const;
    qv::Table& accounts() const { return *m_accounts; }
    qv::Table& postings() const { return *m_postings; }
    // Re-reads accounts and postings after the core changed them, on the given account's last posting.
    void reloadAfterChange(int account);

    QTabWidget* PageControl;
    QPushButton* BitBtnKontoaendern;
    QPushButton* BitBtnHinzufuegen;
    QPushButton* BitBtnSpeichern;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnLoeschen;
    QToolButton* BitBtnBuchungKalender;
    QLabel* LabelKontoWaehlen;
    qv::DBGrid* GridKontoAuswahl;
    qv::DBText* DBTextKonto;
    qv::DBText* DBTextKontostand;
    QTabBar* TabSet1;
    QStackedWidget* PostingViews;
    QLineEdit* EditBuchungsdatum;
    QComboBox* ComboKategorie;
    QLineEdit* EditBetrag;
    QPlainTextEdit* MemoBeschreibung;
    QLabel* LabelBuchungsNr;
    qv::DBGrid* GridBuchungen;
    qv::BookkeepingAccountsPage* ListsPage;
    qv::BookkeepingEvaluationPage* EvaluationPage;

protected:
    void recordMoved() override;
    bool mayClose() override;

private:
    QWidget* buildPostingPage();
    void showPosting();
    void setEntering(bool on);
    void fillCategories();
    void rangePostings(int account);
    void updateButtons();
    void pageChanged(int index);
    bool postAllPending();
    QPushButton* button(const QString& text, int tag, const char* name);

    std::unique_ptr<qv::Table> m_accounts;
    std::unique_ptr<qv::Table> m_postings;
    qv::DataSource* m_accountSource = nullptr;
    bool m_entering = false;
    bool m_choosing = false;
    int m_previousPage = 0;
    bool m_switchingBack = false;
};
