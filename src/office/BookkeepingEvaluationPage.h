#pragma once
// The cash book's page "Auswertungen": the accounts' balances (with their check against the postings),
// the postings of one category in a month range, and profit and loss over all accounts or one, each
// period asked with TStatistikDlg. Profit and loss prints (income and expenses in one job); both
// evaluations export to CSV for the tax adviser.

#include "office/Bookkeeping.h"
#include "reports/ReportDefinition.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace qv {

class DataSource;
class DBGrid;
class ProgramServices;
class Table;

class BookkeepingEvaluationPage : public QWidget {
    Q_OBJECT
public:
    enum Evaluation { Balances, ByCategory, ProfitLoss };
    struct Choice {
        int fromMonth = 1, toMonth = 1, year = 2000;
        std::optional<books::Period> period; // nothing until a period was taken
    };

    BookkeepingEvaluationPage(ProgramServices& services, QWidget* window);
    ~BookkeepingEvaluationPage() override;

    // Opens the page's cursors, sets both periods to January to this month, shows the balances.
    void start();
    // Reads accounts and categories again and evaluates the shown evaluation again.
    void refresh();
    // Shows an evaluation; the two statistics ask their period first.
    void showEvaluation(int evaluation);

    void BitBtnStatistikAuswahlClick(); // "&Neu": a new period for the shown evaluation
    void chooseCategory();              // double click in the category list
    void CheckBoxalleKontenClick();
    void BitBtnDruckenClick();
    void BitBtnCsvClick();
    void BitBtnSaldenPruefenClick();
    void BitBtnSaldenNeuClick();

    int evaluation() const;
    const Choice& categoryChoice() const { return m_category; }
    const Choice& profitChoice() const { return m_profit; }
    const books::ProfitAndLoss& profitAndLoss() const { return m_result; }
    const books::CategoryEvaluation& categoryResult() const { return m_categoryResult; }
    // The printed profit and loss: income then expenses.
    ReportDocument profitAndLossDocument() const;
    // One of its two lists ("Einnahmen" or "Ausgaben") with its sum, at the printer's offsets.
    static ReportDefinition listReport(const QString& title, int titleTag, const QString& subtitle,
                                       const QVector<books::PostingRow>& rows, books::Amount sum,
                                       double printLeft = 10.0, double printTop = 10.0);

    QTabBar* TabSet2;
    QStackedWidget* EvalStack;
    DBGrid* GridKontostand;
    QPushButton* BitBtnSaldenPruefen;
    QPushButton* BitBtnSaldenNeu;
    DBGrid* GridKategorieAuswahl;
    QLabel* LabelKategorie;
    QTableWidget* TableKategorie;
    QLabel* LabelGesamt;
    DBGrid* GridKontenGV;
    QCheckBox* CheckBoxalleKonten;
    QWidget* PanelKonto;
    QLabel* LabelEroeffnung;
    QLabel* LabelKontostandHeute;
    QTableWidget* TableEinnahmen;
    QTableWidget* TableAusgaben;
    QLabel* LabelEinnahmenGesamt;
    QLabel* LabelAusgabenGesamt;
    QLabel* LabelSaldo;
    QLabel* LabelZeitraum;
    QPushButton* BitBtnStatistikAuswahl;
    QPushButton* BitBtnDrucken;
    QPushButton* BitBtnCsv;
    QCheckBox* CheckBoxDezimalkomma;

signals:
    // The stored balances were recomputed.
    void balancesChanged();

private:
    QWidget* buildBalances();
    QWidget* buildCategory();
    QWidget* buildProfit();
    QPushButton* button(const QString& text, int tag, const char* name);
    QTableWidget* resultTable(const char* name, const QStringList& titles);
    bool askPeriod(Choice& choice);
    void evaluateCategory();
    void evaluateProfit();
    void showPeriod();
    void updateButtons();
    void report(const std::exception& e);
    QString t(int tag, const QString& german) const;

    ProgramServices& m_services;
    QWidget* m_window;
    std::unique_ptr<Table> m_accounts;   // the evaluation's account cursor
    std::unique_ptr<Table> m_categories; // the category list
    DataSource* m_accountSource = nullptr;
    DataSource* m_categorySource = nullptr;
    Choice m_category, m_profit;
    QString m_chosenCategory;
    books::CategoryEvaluation m_categoryResult;
    books::ProfitAndLoss m_result;
    int m_resultAccount = 0;
    bool m_switching = false;
};

} // namespace qv
