/*
 * Shows three read-only evaluations of the cash book, one per tab: account balances, the postings
 * of one category in a period, and income against expenses for all accounts or one. Two cursors on
 * the same accounts table, ranged apart by kind, feed the grids. The category and profit
 * evaluations each keep their own Choice of months, year and Period, and their last result, which
 * printing and CSV export reuse without querying again. start() must run before the tables are
 * read. Balance checks and recomputation go through Bookkeeping, then refresh the cursors and emit
 * balancesChanged.
 */
#include "BookkeepingEvaluationPage.h"

#include "controls/DBGrid.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/BookkeepingTags.h"
#include "office/StatistikDlg.h"
#include "reports/ReportDefinition.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Field.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qv::books;

namespace qv {

namespace {
constexpr int HelpTopic = 60;

// Gives an empty string until a period has been accepted, so the period label stays blank before
// the first successful dialog.
QString periodText(const BookkeepingEvaluationPage::Choice& c) {
    if (!c.period) return {};
    return QStringLiteral("%1 - %2").arg(Field::dateText(c.period->from), Field::dateText(c.period->to));
}

// Rebuilds the whole table from rows. With withNumber the columns are number, date, account name,
// amount. Without it they are date, category, amount, account name, which is the layout of the
// profit tables, whose column 3 evaluateProfit hides.
void fill(QTableWidget* table, const QVector<PostingRow>& rows, bool withNumber) {
    // Setting the row count first replaces every item, so a shorter result leaves no stale rows
    // behind.
    table->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const PostingRow& r = rows[i];
        QStringList cells;
        if (withNumber)
            cells << QString::number(r.number) << Field::dateText(r.date) << r.accountName
                  << formatAmount(r.amount);
        else
            cells << Field::dateText(r.date) << r.category << formatAmount(r.amount) << r.accountName;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Items are enabled and selectable but not editable, on top of the table's
            // NoEditTriggers.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The amount sits at index 3 with a number column and at index 2 without one. For a
            // category row, cells 0 (number) and 3 (amount) are right-aligned. For a profit row
            // only cell 2 is.
            const bool amount = withNumber ? c == 3 : c == 2;
            if (amount || (withNumber && c == 0)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(i, c, item);
        }
    }
    // Column widths follow the new contents, including an empty result.
    table->resizeColumnsToContents();
}
} // namespace

// Both cursors are read-only, and ranges are only set in start(). Until start() runs the grids are
// bound to unopened tables.
BookkeepingEvaluationPage::BookkeepingEvaluationPage(ProgramServices& services, QWidget* window)
    : QWidget(window), m_services(services), m_window(window) {
    setObjectName(QStringLiteral("TabSheetAuswertungen"));
    // Accounts and categories are two Table objects on the same table with the same index. Each
    // gets its own range in start(), so moving one grid's cursor never moves the other's.
    m_accounts = std::make_unique<Table>(services.database(), tables::konten);
    m_accounts->setIndexName(QStringLiteral("KontoartName"));
    m_accounts->setReadOnly(true);
    m_accountSource = services.dataSource(m_accounts.get(), this);
    m_categories = std::make_unique<Table>(services.database(), tables::konten);
    m_categories->setIndexName(QStringLiteral("KontoartName"));
    m_categories->setReadOnly(true);
    m_categorySource = services.dataSource(m_categories.get(), this);

    // Tab order must match the order of the pages added to EvalStack below, because showEvaluation
    // uses one index for both.
    TabSet2 = new QTabBar(this);
    TabSet2->setObjectName(QStringLiteral("TabSet2"));
    setTag(TabSet2, TagEvalTabs);
    TabSet2->addTab(QStringLiteral("Kontostand"));
    TabSet2->addTab(QStringLiteral("Statistik nach Kategorie"));
    TabSet2->addTab(QStringLiteral("Statistik Gewinn / Verlust"));
    TabSet2->setDrawBase(false);
    TabSet2->setExpanding(false);
    EvalStack = new QStackedWidget(this);
    EvalStack->addWidget(buildBalances());
    EvalStack->addWidget(buildCategory());
    EvalStack->addWidget(buildProfit());
    // m_switching suppresses the handler while code sets the tab itself. Without it each
    // programmatic tab change would rerun showEvaluation and open the period dialog a second time.
    connect(TabSet2, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_switching) showEvaluation(i);
    });

    LabelZeitraum = new QLabel(this);
    LabelZeitraum->setObjectName(QStringLiteral("LabelZeitraum"));
    BitBtnStatistikAuswahl = button(QStringLiteral("&Neu"), TagNewPeriod, "BitBtnStatistikAuswahl");
    BitBtnDrucken = button(QStringLiteral("&Drucken"), TagPrint, "BitBtnDrucken");
    BitBtnCsv = button(QStringLiteral("CSV-Export"), TagCsv, "BitBtnCsv");
    BitBtnCsv->setToolTip(QStringLiteral("Auswertung als CSV-Datei für den Steuerberater speichern"));
    CheckBoxDezimalkomma = new QCheckBox(QStringLiteral("Dezimalkomma"), this);
    CheckBoxDezimalkomma->setObjectName(QStringLiteral("CheckBoxDezimalkomma"));
    setTag(CheckBoxDezimalkomma, TagDecimalComma);
    // The decimal-comma export option starts checked whenever the language base differs from
    // 10000.
    CheckBoxDezimalkomma->setChecked(services.languageBase() != 10000);
    QPushButton* help = button(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfeAuswertung");
    QPushButton* back = button(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueckAuswertung");
    connect(BitBtnStatistikAuswahl, &QPushButton::clicked, this, [this] { BitBtnStatistikAuswahlClick(); });
    connect(BitBtnDrucken, &QPushButton::clicked, this, [this] { BitBtnDruckenClick(); });
    connect(BitBtnCsv, &QPushButton::clicked, this, [this] { BitBtnCsvClick(); });
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpTopic, m_window); });
    // Back closes the whole window, not only this page.
    connect(back, &QPushButton::clicked, m_window, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelZeitraum);
    bottom->addStretch(1);
    bottom->addWidget(BitBtnStatistikAuswahl);
    bottom->addWidget(BitBtnDrucken);
    bottom->addWidget(CheckBoxDezimalkomma);
    bottom->addWidget(BitBtnCsv);
    bottom->addSpacing(16);
    bottom->addWidget(help);
    bottom->addWidget(back);

    auto* main = new QVBoxLayout(this);
    main->addWidget(TabSet2);
    main->addWidget(EvalStack, 1);
    main->addLayout(bottom);
}

BookkeepingEvaluationPage::~BookkeepingEvaluationPage() = default;

QString BookkeepingEvaluationPage::t(int tag, const QString& german) const {
    return m_services.text(tag, german);
}

QPushButton* BookkeepingEvaluationPage::button(const QString& text, int tag, const char* name) {
    return qv::makeButton(text, tag, name, this);
}

// Builds a read-only, row-selecting result table with no row header. It has one column per title,
// and the last column stretches.
QTableWidget* BookkeepingEvaluationPage::resultTable(const char* name, const QStringList& titles) {
    auto* table = new QTableWidget(0, int(titles.size()), this);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(titles);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QWidget* BookkeepingEvaluationPage::buildBalances() {
    auto* page = new QWidget(this);
    // GridKontostand and GridKontenGV share m_accountSource, so the account selected on the
    // balances tab is also the one used by the single-account profit evaluation.
    GridKontostand = new DBGrid(page);
    GridKontostand->setObjectName(QStringLiteral("GridKontostand"));
    GridKontostand->setDataSource(m_accountSource);
    GridKontostand->setColumns(
        {{QStringLiteral("Name"), t(TagAccountName, QStringLiteral("Kontoname")), 220},
         {QStringLiteral("Kontostand"), t(TagEvalBalance, QStringLiteral("Kontostand")), 120}});
    GridKontostand->setReadOnly(true);
    GridKontostand->setRowSelect(true);
    BitBtnSaldenPruefen =
        button(QStringLiteral("Kontostände prüfen"), TagCheckBalances, "BitBtnSaldenPruefen");
    BitBtnSaldenNeu = button(QStringLiteral("Kontostände neu berechnen"), TagRecompute, "BitBtnSaldenNeu");
    connect(BitBtnSaldenPruefen, &QPushButton::clicked, this, [this] { BitBtnSaldenPruefenClick(); });
    connect(BitBtnSaldenNeu, &QPushButton::clicked, this, [this] { BitBtnSaldenNeuClick(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtnSaldenPruefen);
    buttons->addWidget(BitBtnSaldenNeu);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(GridKontostand, 1);
    layout->addLayout(buttons);
    return page;
}

// The left grid lists the categories. Double-click or activation (e.g. Enter) picks the category
// whose postings fill the table on the right.
QWidget* BookkeepingEvaluationPage::buildCategory() {
    auto* page = new QWidget(this);
    GridKategorieAuswahl = new DBGrid(page);
    GridKategorieAuswahl->setObjectName(QStringLiteral("GridKategorieAuswahl"));
    GridKategorieAuswahl->setDataSource(m_categorySource);
    GridKategorieAuswahl->setColumns(
        {{QStringLiteral("Name"), t(TagCategoryName, QStringLiteral("Kategorie")), 200},
         {QStringLiteral("EinAus"), t(TagDirection, QStringLiteral("Einnahme / Ausgabe")), 140}});
    GridKategorieAuswahl->setReadOnly(true);
    GridKategorieAuswahl->setRowSelect(true);
    GridKategorieAuswahl->setToolTip(QStringLiteral("Kategorie durch Doppelklick auswählen"));
    setTag(GridKategorieAuswahl, TagPickCategory);
    connect(GridKategorieAuswahl, &QAbstractItemView::doubleClicked, this, [this] { chooseCategory(); });
    connect(GridKategorieAuswahl, &QAbstractItemView::activated, this, [this] { chooseCategory(); });

    LabelKategorie = new QLabel(page);
    LabelKategorie->setObjectName(QStringLiteral("LabelKategorie"));
    QFont bold = LabelKategorie->font();
    bold.setBold(true);
    LabelKategorie->setFont(bold);
    // Titles come from the translator with '&' removed, because those captions are shared with
    // elements where '&' marks a shortcut.
    TableKategorie = resultTable("TableKategorie", {t(TagNumber, QStringLiteral("Buchungs Nr.")),
                                                    t(TagDate, QStringLiteral("Datum")).remove(u'&'),
                                                    t(TagAccountNameColumn, QStringLiteral("Kontoname")),
                                                    t(TagAmount, QStringLiteral("Betrag")).remove(u'&')});
    LabelGesamt = new QLabel(page);
    LabelGesamt->setObjectName(QStringLiteral("LabelGesamt"));
    LabelGesamt->setFont(bold);
    auto* total = new QHBoxLayout;
    auto* totalCaption = new QLabel(QStringLiteral("Gesamt"), page);
    setTag(totalCaption, TagTotal);
    total->addStretch(1);
    total->addWidget(totalCaption);
    total->addWidget(LabelGesamt);

    auto* right = new QVBoxLayout;
    right->addWidget(LabelKategorie);
    right->addWidget(TableKategorie, 1);
    right->addLayout(total);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(GridKategorieAuswahl, 2);
    layout->addLayout(right, 3);
    return page;
}

QWidget* BookkeepingEvaluationPage::buildProfit() {
    auto* page = new QWidget(this);
    GridKontenGV = new DBGrid(page);
    GridKontenGV->setObjectName(QStringLiteral("GridKontenGV"));
    GridKontenGV->setDataSource(m_accountSource);
    GridKontenGV->setColumns({{QStringLiteral("Name"), t(TagAccountName, QStringLiteral("Kontoname")), 180}});
    GridKontenGV->setReadOnly(true);
    GridKontenGV->setRowSelect(true);
    GridKontenGV->setMaximumWidth(240);
    // Moving the account cursor re-runs the profit evaluation only while that tab is shown and
    // "alle Konten" is off. In all-accounts mode the current account does not affect the result.
    connect(m_accountSource, &DataSource::dataChanged, this, [this] {
        if (evaluation() == ProfitLoss && !CheckBoxalleKonten->isChecked()) evaluateProfit();
    });
    CheckBoxalleKonten = new QCheckBox(QStringLiteral("alle Konten"), page);
    CheckBoxalleKonten->setObjectName(QStringLiteral("CheckBoxalleKonten"));
    setTag(CheckBoxalleKonten, TagAllAccounts);
    // Starts in all-accounts mode, so the account panel stays hidden until the box is cleared.
    CheckBoxalleKonten->setChecked(true);
    connect(CheckBoxalleKonten, &QCheckBox::clicked, this, [this] { CheckBoxalleKontenClick(); });

    // Holds the opening balance and the current balance of the single evaluated account.
    // evaluateProfit shows it only when an account was found.
    PanelKonto = new QWidget(page);
    PanelKonto->setObjectName(QStringLiteral("PanelKonto"));
    auto* panel = new QGridLayout(PanelKonto);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* openingCaption = new QLabel(QStringLiteral("Eröffnungssaldo"), PanelKonto);
    setTag(openingCaption, TagOpeningBalance);
    LabelEroeffnung = new QLabel(PanelKonto);
    LabelEroeffnung->setObjectName(QStringLiteral("LabelEroeffnung"));
    auto* currentCaption = new QLabel(QStringLiteral("Kontostand"), PanelKonto);
    setTag(currentCaption, TagCurrentBalance);
    LabelKontostandHeute = new QLabel(PanelKonto);
    LabelKontostandHeute->setObjectName(QStringLiteral("LabelKontostandHeute"));
    panel->addWidget(openingCaption, 0, 0);
    panel->addWidget(LabelEroeffnung, 0, 1);
    panel->addWidget(currentCaption, 1, 0);
    panel->addWidget(LabelKontostandHeute, 1, 1);
    panel->setRowStretch(2, 1);

    const QStringList titles{t(TagDate, QStringLiteral("Datum")).remove(u'&'),
                             t(TagCategory, QStringLiteral("Kategorie")).remove(u'&'),
                             t(TagAmount, QStringLiteral("Betrag")).remove(u'&'),
                             t(TagAccountNameColumn, QStringLiteral("Kontoname"))};
    TableEinnahmen = resultTable("TableEinnahmen", titles);
    TableAusgaben = resultTable("TableAusgaben", titles);
    auto* incomeCaption = new QLabel(QStringLiteral("Einnahmen"), page);
    setTag(incomeCaption, TagIncome);
    auto* expenseCaption = new QLabel(QStringLiteral("Ausgaben"), page);
    setTag(expenseCaption, TagExpenses);

    // Builds one total row: a translated caption and a bold, right-aligned value label at least
    // 100 px wide. The new value label is written through the reference so the caller's member
    // pointer is set.
    auto total = [page](const QString& caption, int tag, const char* name, QLabel*& value) {
        auto* row = new QHBoxLayout;
        auto* c = new QLabel(caption, page);
        setTag(c, tag);
        value = new QLabel(page);
        value->setObjectName(QLatin1String(name));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setMinimumWidth(100);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addStretch(1);
        row->addWidget(c);
        row->addWidget(value);
        return row;
    };
    auto* lists = new QGridLayout;
    lists->addWidget(incomeCaption, 0, 0);
    lists->addWidget(expenseCaption, 0, 1);
    lists->addWidget(TableEinnahmen, 1, 0);
    lists->addWidget(TableAusgaben, 1, 1);
    lists->addLayout(total(QStringLiteral("Einnahmen gesamt"), TagIncomeTotal, "LabelEinnahmenGesamt",
                           LabelEinnahmenGesamt),
                     2, 0);
    lists->addLayout(
        total(QStringLiteral("Ausgaben gesamt"), TagExpenseTotal, "LabelAusgabenGesamt", LabelAusgabenGesamt),
        2, 1);
    // The overall balance sits below the expense total, in the right column of row 3.
    lists->addLayout(total(QStringLiteral("Saldo Einnahmen/Ausgaben"), TagResult, "LabelSaldo", LabelSaldo),
                     3, 1);
    lists->setRowStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(CheckBoxalleKonten);
    left->addWidget(GridKontenGV, 1);
    left->addWidget(PanelKonto);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(lists, 1);
    return page;
}

// Every evaluation's default months run from January to the current month of the current year. The
// Period itself stays unset, so no category or profit result exists until the dialog is accepted.
void BookkeepingEvaluationPage::start() {
    const QDate today = QDate::currentDate();
    for (Choice* c : {&m_category, &m_profit}) {
        c->fromMonth = 1;
        c->toMonth = today.month();
        c->year = today.year();
    }
    try {
        m_accounts->open();
        // The account cursor is limited by kind so the categories, which live in the same table,
        // are left out. The category cursor below keeps only the category kind.
        m_accounts->setRange({int(Kind::Bank)}, {3});
        m_accounts->refresh(); // the grids read the ranged set
        // Leaves the account cursor on the last row in index order.
        m_accounts->last();
        m_categories->open();
        m_categories->setRange({int(Kind::Category)}, {int(Kind::Category)});
        m_categories->refresh(); // the grids read the ranged set
    } catch (const std::exception& e) {
        report(e);
    }
    // The tab is set under the guard and then shown directly. The balances tab needs no period, so
    // showEvaluation asks nothing here.
    m_switching = true;
    TabSet2->setCurrentIndex(Balances);
    m_switching = false;
    showEvaluation(Balances);
}

int BookkeepingEvaluationPage::evaluation() const {
    return EvalStack->currentIndex();
}

// Every storage error on this page is reported under the postings table's file name, whichever
// table failed.
void BookkeepingEvaluationPage::report(const std::exception& e) {
    m_services.storageError(e, catalogue::fileNameOf(tables::buchung), m_window);
}

// Only tables that are open are refreshed, so a call before start() or after a failed open does no
// harm. Then the visible evaluation is recomputed. The balances tab needs nothing more because its
// grid reads the refreshed cursor.
void BookkeepingEvaluationPage::refresh() {
    try {
        if (m_accounts->isOpen()) m_accounts->refresh();
        if (m_categories->isOpen()) m_categories->refresh();
    } catch (const std::exception& e) {
        report(e);
    }
    if (evaluation() == ByCategory) evaluateCategory();
    if (evaluation() == ProfitLoss) evaluateProfit();
}

// Each switch to the category or profit tab opens the period dialog again. If it is cancelled or
// refused, the evaluation runs with its previous period, or gives an empty result when it has
// none.
void BookkeepingEvaluationPage::showEvaluation(int which) {
    EvalStack->setCurrentIndex(which);
    if (TabSet2->currentIndex() != which) {
        m_switching = true;
        TabSet2->setCurrentIndex(which);
        m_switching = false;
    }
    if (which == ByCategory) {
        askPeriod(m_category);
        evaluateCategory();
    } else if (which == ProfitLoss) {
        askPeriod(m_profit);
        evaluateProfit();
    }
    showPeriod();
    updateButtons();
}

// The dialog opens with the choice's last months and year. Returns true only when all three values
// were given and periodFor accepts them. In every other case the choice, including its period, is
// left unchanged.
bool BookkeepingEvaluationPage::askPeriod(Choice& choice) {
    TStatistikDlg dialog(m_services, choice.fromMonth, choice.toMonth, choice.year, m_window);
    if (m_services.exec(dialog) != QDialog::Accepted) return false;
    const auto from = dialog.fromMonth(), to = dialog.toMonth(), year = dialog.year();
    // A missing month or year counts the same as a range that periodFor rejects.
    const std::optional<Period> period = from && to && year ? periodFor(*from, *to, *year) : std::nullopt;
    if (!period) {
        // The evaluation keeps its previous period.
        m_services.message(
            MsgNoPeriod, MessageService::Kind::Error, MessageService::Ok,
            QStringLiteral(" %1 - %2 / %3")
                .arg(dialog.EditVonMonat->text(), dialog.EditBisMonat->text(), dialog.EditJahr->text()),
            m_window);
        return false;
    }
    choice.fromMonth = *from;
    choice.toMonth = *to;
    choice.year = *year;
    choice.period = period;
    return true;
}

// The evaluation is recomputed only when a new period was accepted. Cancel keeps the shown result.
// On the balances tab nothing is asked, and the button is disabled there anyway.
void BookkeepingEvaluationPage::BitBtnStatistikAuswahlClick() {
    if (evaluation() == ByCategory && askPeriod(m_category)) evaluateCategory();
    if (evaluation() == ProfitLoss && askPeriod(m_profit)) evaluateProfit();
    showPeriod();
}

void BookkeepingEvaluationPage::showPeriod() {
    const int e = evaluation();
    LabelZeitraum->setText(e == ByCategory   ? periodText(m_category)
                           : e == ProfitLoss ? periodText(m_profit)
                                             : QString());
}

// Printing needs the profit tab with a period. CSV needs the shown evaluation to have a period.
// The decimal-comma box follows the CSV button, since it only affects the export.
void BookkeepingEvaluationPage::updateButtons() {
    const int e = evaluation();
    BitBtnStatistikAuswahl->setEnabled(e != Balances);
    BitBtnDrucken->setEnabled(e == ProfitLoss && m_profit.period.has_value());
    BitBtnCsv->setEnabled((e == ProfitLoss && m_profit.period) || (e == ByCategory && m_category.period));
    CheckBoxDezimalkomma->setEnabled(BitBtnCsv->isEnabled());
}

// Takes the category under the grid cursor. An empty or closed category table leaves the current
// choice alone.
void BookkeepingEvaluationPage::chooseCategory() {
    if (!m_categories->isOpen() || m_categories->isEmpty()) return;
    m_chosenCategory = m_categories->fieldByName(QStringLiteral("Name")).asString();
    evaluateCategory();
}

// The result is cleared first, so the table and total show an empty result whenever there is no
// period, no category or a failed query.
void BookkeepingEvaluationPage::evaluateCategory() {
    m_categoryResult = {};
    // Until the user picks a category, the one under the grid cursor is used, so the first visit
    // shows a result without a double-click.
    if (m_chosenCategory.isEmpty() && m_categories->isOpen() && !m_categories->isEmpty())
        m_chosenCategory = m_categories->fieldByName(QStringLiteral("Name")).asString();
    LabelKategorie->setText(m_chosenCategory);
    if (m_category.period && !m_chosenCategory.isEmpty()) {
        try {
            m_categoryResult =
                Bookkeeping(m_services.database()).categoryEvaluation(m_chosenCategory, *m_category.period);
        } catch (const std::exception& e) {
            report(e);
        }
    }
    fill(TableKategorie, m_categoryResult.rows, true);
    LabelGesamt->setText(formatAmount(m_categoryResult.total));
    // Button state is updated here too, because a period may have been accepted since the last
    // update.
    updateButtons();
}

void BookkeepingEvaluationPage::CheckBoxalleKontenClick() {
    evaluateProfit();
}

// m_resultAccount 0 stands for all accounts. In single-account mode it becomes the id under the
// account cursor, and profitAndLoss receives it. With an empty account table it stays 0, and no
// query runs.
void BookkeepingEvaluationPage::evaluateProfit() {
    const bool all = CheckBoxalleKonten->isChecked();
    m_resultAccount = 0;
    std::optional<Account> account;
    if (!all && m_accounts->isOpen() && !m_accounts->isEmpty()) {
        m_resultAccount = int(m_accounts->currentId());
        account = Bookkeeping(m_services.database()).account(m_resultAccount);
    }
    m_result = {};
    // Nothing is queried without a period, or in single-account mode without a current account.
    // The tables and totals then show the cleared result.
    if (m_profit.period && (all || m_resultAccount)) {
        try {
            m_result = Bookkeeping(m_services.database()).profitAndLoss(*m_profit.period, m_resultAccount);
        } catch (const std::exception& e) {
            report(e);
        }
    }
    fill(TableEinnahmen, m_result.income, false);
    fill(TableAusgaben, m_result.expenses, false);
    // Column 3 is the account name. It is hidden for a single account, where every row would
    // repeat the same name.
    TableEinnahmen->setColumnHidden(3, !all);
    TableAusgaben->setColumnHidden(3, !all);
    LabelEinnahmenGesamt->setText(formatAmount(m_result.incomeTotal));
    LabelAusgabenGesamt->setText(formatAmount(m_result.expenseTotal));
    // The overall balance comes from the result itself, not from the two labels above.
    LabelSaldo->setText(formatAmount(m_result.balance()));
    // The panel stays hidden when the account lookup finds nothing, even in single-account mode.
    PanelKonto->setVisible(!all && account.has_value());
    if (account) {
        LabelEroeffnung->setText(QStringLiteral("%1 %2 %3")
                                     .arg(formatAmount(account->opening),
                                          t(TagOpenedAt, QStringLiteral("zum")),
                                          Field::dateText(account->openedOn)));
        LabelKontostandHeute->setText(QStringLiteral("%1 %2 %3")
                                          .arg(formatAmount(account->balance),
                                               t(TagAt, QStringLiteral("zum")),
                                               Field::dateText(QDate::currentDate())));
    }
    updateButtons();
}

// Positions are in millimetres within the paper's content width w. For w = 180 the amount column
// spans 140 to 180, the "Saldo:" label 100 to 138, and the summary rule 120 to 180. Each detail
// row has date, category and amount, all as preformatted text.
ReportDefinition BookkeepingEvaluationPage::listReport(const QString& title, int titleTag,
                                                       const QString& subtitle,
                                                       const QVector<PostingRow>& rows, Amount sum,
                                                       double printLeft, double printTop) {
    ReportDefinition r;
    // The print offsets come from the caller, which passes the program's left and top print
    // settings.
    r.paper.setPrintOffsets(printLeft, printTop);
    r.title = title;
    r.titleTag = titleTag;
    const double w = r.paper.contentWidthMm();
    r.titleBand.heightMm = 16.0;
    r.titleBand.addLabel(0.0, 0.0, w, 8.0, title, titleTag)
        .setName(QStringLiteral("Title"))
        .setPointSize(14.0)
        .setBold();
    r.titleBand.addText(0.0, 9.0, w, 5.0, [subtitle](const ReportContext&) { return QVariant(subtitle); })
        .setName(QStringLiteral("Period"));
    r.columnHeader.heightMm = 7.0;
    r.columnHeader.addLabel(0.0, 0.0, 25.0, 5.0, QStringLiteral("Datum"), TagReportDate).setBold();
    r.columnHeader.addLabel(27.0, 0.0, 90.0, 5.0, QStringLiteral("Kategorie"), TagReportCategory).setBold();
    r.columnHeader.addLabel(w - 40.0, 0.0, 40.0, 5.0, QStringLiteral("Betrag"), TagReportAmount)
        .setBold()
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    r.columnHeader.addLine(0.0, 6.0, w, 6.0);
    QVector<QVariantMap> data;
    for (const PostingRow& p : rows)
        data << QVariantMap{{QStringLiteral("Datum"), Field::dateText(p.date)},
                            {QStringLiteral("Kategorie"), p.category},
                            {QStringLiteral("Betrag"), formatAmount(p.amount)}};
    // Rows are handed over as maps whose keys match the field names used by the detail band below.
    r.setRows(std::move(data));
    r.detail.heightMm = 5.5;
    r.detail.addField(0.0, 0.0, 25.0, 5.0, QStringLiteral("Datum")).setName(QStringLiteral("Datum"));
    r.detail.addField(27.0, 0.0, 90.0, 5.0, QStringLiteral("Kategorie")).setName(QStringLiteral("Kategorie"));
    r.detail.addField(w - 40.0, 0.0, 40.0, 5.0, QStringLiteral("Betrag"))
        .setName(QStringLiteral("Betrag"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    r.summary.heightMm = 9.0;
    r.summary.addLine(w - 60.0, 1.0, w, 1.0);
    r.summary.addLabel(w - 80.0, 2.5, 38.0, 5.0, QStringLiteral("Saldo:"), TagReportBalance)
        .setBold()
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    r.summary
        .addText(w - 40.0, 2.5, 40.0, 5.0,
                 [sum](const ReportContext&) { return QVariant(formatAmount(sum)); })
        .setName(QStringLiteral("Saldo"))
        .setBold()
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    r.pageFooter.heightMm = 8.0;
    r.pageFooter.addLine(0.0, 1.0, w, 1.0);
    r.pageFooter.addPageNumber(w - 40.0, 2.5, 40.0, 5.0, QStringLiteral("Seite"), TagReportPage)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

// Income and expenses are laid out as two separate reports, each with its own title, column header
// and sum. The expense pages are appended after the income pages in one document.
ReportDocument BookkeepingEvaluationPage::profitAndLossDocument() const {
    QString subtitle = periodText(m_profit);
    // In single-account mode the account's name follows the period in the subtitle. If the account
    // no longer exists the subtitle is the period alone.
    if (m_resultAccount)
        if (const auto a = Bookkeeping(m_services.database()).account(m_resultAccount))
            subtitle += QStringLiteral(", ") + a->name;
    // Each definition is translated before layout only when a language is open. Otherwise the
    // German captions print as they are.
    const auto layout = [&](ReportDefinition r) {
        if (LanguageService::instance().isLanguageOpen()) translateReport(r, m_services.languageBase());
        return r.layout();
    };
    ReportDocument doc = layout(
        listReport(QStringLiteral("Einnahmen"), TagReportIncome, subtitle, m_result.income,
                   m_result.incomeTotal, m_services.settings().Drucklinks, m_services.settings().Druckoben));
    // The expense report receives the negated expense total, so its printed sum has the opposite
    // sign of m_result.expenseTotal.
    const ReportDocument expenses = layout(listReport(
        QStringLiteral("Ausgaben"), TagReportExpenses, subtitle, m_result.expenses, -m_result.expenseTotal,
        m_services.settings().Drucklinks, m_services.settings().Druckoben));
    doc.pages += expenses.pages;
    return doc;
}

void BookkeepingEvaluationPage::BitBtnDruckenClick() {
    // The same guard as updateButtons, so a call while the button should be disabled does nothing.
    if (evaluation() != ProfitLoss || !m_profit.period) return;
    m_services.preview(profitAndLossDocument(), m_window);
}

// Exports the result already shown and does not query again. The balances tab and any evaluation
// without a period are refused.
void BookkeepingEvaluationPage::BitBtnCsvClick() {
    const int e = evaluation();
    if ((e == ProfitLoss && !m_profit.period) || (e == ByCategory && !m_category.period) || e == Balances)
        return;
    const Choice& c = e == ProfitLoss ? m_profit : m_category;
    // The proposed file lies in the home directory and is named after the evaluation, year and end
    // month with two digits, e.g. "Kategorie-<year>-03.csv" for an end month of 3.
    const QString proposal = QDir::home().filePath(
        QStringLiteral("%1-%2-%3.csv")
            .arg(e == ProfitLoss ? QStringLiteral("Gewinn-Verlust") : QStringLiteral("Kategorie"))
            .arg(c.year)
            .arg(c.toMonth, 2, 10, QChar(u'0')));
    const QString file =
        m_services.chooseFile({FileRequest::Kind::Save, t(TagCsv, QStringLiteral("CSV-Export")), proposal,
                               QStringLiteral("CSV (*.csv)")},
                              m_window);
    // An empty file name means the user cancelled, and no message is shown.
    if (file.isEmpty()) return;
    CsvOptions o;
    o.decimalComma = CheckBoxDezimalkomma->isChecked();
    o.header = {t(TagKind, QStringLiteral("Art")),
                t(TagNumber, QStringLiteral("Buchungs Nr.")),
                t(TagDate, QStringLiteral("Datum")).remove(u'&'),
                t(TagAccountNameColumn, QStringLiteral("Kontoname")),
                t(TagCategory, QStringLiteral("Kategorie")).remove(u'&'),
                t(TagAmount, QStringLiteral("Betrag")).remove(u'&'),
                t(TagDescription, QStringLiteral("Beschreibung")).remove(u'&')};
    // Income and Expense are the untranslated defaults for the kind column's two values.
    o.incomeText = t(TagCsvIncome, Income);
    o.expenseText = t(TagCsvExpense, Expense);
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // export never leaves a half-written CSV under the chosen name.
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        if (e == ProfitLoss)
            writeCsv(out, m_result, o);
        else
            writeCsv(out, m_categoryResult, m_chosenCategory, o);
        // A write error also shows up here as a failed commit, so ok covers both opening and
        // writing.
        ok = out.commit();
    }
    m_services.message(ok ? MsgExported : MsgExportFailed,
                       ok ? MessageService::Kind::Information : MessageService::Kind::Error,
                       MessageService::Ok, QStringLiteral(" ") + QDir::toNativeSeparators(file), m_window);
}

// Checks first and recomputes only when the user agrees. If all balances agree, or the user says
// No, the method returns before refresh and balancesChanged. An exception is reported but still
// falls through to the refresh and the signal.
void BookkeepingEvaluationPage::BitBtnSaldenPruefenClick() {
    try {
        Bookkeeping books(m_services.database());
        const QVector<BalanceCheck> wrong = books.checkBalances();
        if (wrong.isEmpty()) {
            m_services.message(MsgBalancesAgree, MessageService::Kind::Information, MessageService::Ok, {},
                               m_window);
            return;
        }
        QStringList names;
        // Each differing account is listed as "name (stored / computed)", joined with commas into
        // one message.
        for (const BalanceCheck& c : wrong)
            names << QStringLiteral("%1 (%2 / %3)")
                         .arg(c.name, formatAmount(c.stored), formatAmount(c.computed));
        if (m_services.message(
                MsgBalancesDiffer, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                QStringLiteral(" ") + names.join(QStringLiteral(", ")), m_window) != MessageService::Yes)
            return;
        books.recomputeBalances();
    } catch (const std::exception& e) {
        report(e);
    }
    refresh();
    emit balancesChanged();
}

// Recomputes without asking and reports how many balances changed, as the count returned by
// recomputeBalances. On an exception it returns at once, with no message, refresh or signal.
void BookkeepingEvaluationPage::BitBtnSaldenNeuClick() {
    int changed = 0;
    try {
        changed = Bookkeeping(m_services.database()).recomputeBalances();
    } catch (const std::exception& e) {
        report(e);
        return;
    }
    m_services.message(MsgBalancesRecomputed, MessageService::Kind::Information, MessageService::Ok,
                       QStringLiteral(" %1").arg(changed), m_window);
    refresh();
    // Other pages showing balances are told through this signal, since they hold their own
    // cursors.
    emit balancesChanged();
}

} // namespace qv
