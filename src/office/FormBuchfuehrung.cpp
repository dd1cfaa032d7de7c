/*
 * Runs the cash-book window. The constructor opens an accounts table limited to a range of account
 * kinds and a read-only postings table limited to one account, then builds three tab pages that
 * share the accounts table and its data source. showPosting copies the current posting into plain
 * widgets. A new posting is typed there while m_entering is set, handed to Bookkeeping::post, and
 * then reloadAfterChange re-reads both tables. m_choosing marks the account choice list as open,
 * and chooseAccount closes it and re-ranges the postings. Page switches, account changes and
 * closing all call postPending first, so an open posting is saved, dropped or kept before anything
 * moves.
 */
#include "FormBuchfuehrung.h"

#include "controls/DBGrid.h"
#include "controls/DBText.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/BookkeepingAccountsPage.h"
#include "office/BookkeepingEvaluationPage.h"
#include "office/BookkeepingTags.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using qv::MessageService;
using namespace qv::books;

namespace {
// Passed to showHelp by the help button.
constexpr int HelpTopic = 60;
// These values must match the order in which the constructor adds the tabs (posting 0, evaluations
// 1, lists 2), because pageChanged compares tab indices against them.
enum Page { PagePosting, PageEvaluations, PageLists };

// Names the postings file in error reports from the posting commands.
QString postingsFile() {
    return qv::catalogue::fileNameOf(qv::tables::buchung);
}
} // namespace

TFormBuchfuehrung::TFormBuchfuehrung(qv::ProgramServices& services, QWidget* parent)
    : qv::RecordWindow(services, parent) {
    setObjectName(QStringLiteral("FormBuchfuehrung"));
    setCaption(QStringLiteral("Buchführung"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    // Accounts only (bank accounts and cash boxes), in the order of kind and name.
    m_accounts = std::make_unique<qv::Table>(services.database(), qv::tables::konten);
    // The range set below works on the first key of this index.
    m_accounts->setIndexName(QStringLiteral("KontoartName"));
    // The same data source is shared by the account header, the choice grid and the lists page, so
    // moving in one shows in all.
    m_accountSource = services.dataSource(m_accounts.get(), this);
    // One account's postings by date; only read here.
    m_postings = std::make_unique<qv::Table>(services.database(), qv::tables::buchung);
    // rangePostings limits this index to one account's key. last() then makes the final posting in
    // index order the current one.
    m_postings->setIndexName(QStringLiteral("BuchungsdatumKontoname"));
    m_postings->setReadOnly(true);
    // Registers the postings as the window's record table. dataSource() and navigator() then work
    // on them, and recordMoved is called when the current posting changes.
    setRecordTable(m_postings.get());

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    QWidget* posting = buildPostingPage();
    qv::setTag(posting, TagPagePosting);
    PageControl->addTab(posting, QStringLiteral("Buchen"));
    EvaluationPage = new qv::BookkeepingEvaluationPage(services, this);
    qv::setTag(EvaluationPage, TagPageEvaluations);
    PageControl->addTab(EvaluationPage, QStringLiteral("Auswertungen"));
    ListsPage = new qv::BookkeepingAccountsPage(services, *m_accounts, m_accountSource, this);
    qv::setTag(ListsPage, TagPageLists);
    PageControl->addTab(ListsPage, QStringLiteral("Konten / Kategorien"));
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl);
    // Every tab change goes through pageChanged. That function may refuse the change and switch
    // back.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) { pageChanged(i); });
    // New balances from the evaluation page re-read both tables and stay on the current account.
    connect(EvaluationPage, &qv::BookkeepingEvaluationPage::balancesChanged, this,
            [this] { reloadAfterChange(currentAccount()); });
    // A changed account list can add or drop category names, and it can also change whether any
    // account exists at all.
    connect(ListsPage, &qv::BookkeepingAccountsPage::accountsChanged, this, [this] {
        fillCategories();
        updateButtons();
    });

    try {
        m_accounts->open();
        // Limits accounts to the key range from Kind::Bank to 3 on the index's first field. The
        // refresh and last that follow make the last account in that range current.
        m_accounts->setRange({int(Kind::Bank)}, {3});
        m_accounts->refresh(); // the grids read the ranged set
        m_accounts->last();
        m_postings->open();
        // The starting postings belong to whichever account last() selected; with no accounts this
        // is account 0.
        rangePostings(currentAccount());
    } catch (const std::exception& e) {
        // An opening failure is only reported, and construction goes on. The pages still start,
        // and currentAccount then yields 0 for a closed table.
        reportError(e, qv::catalogue::fileNameOf(qv::tables::konten));
    }
    ListsPage->start();
    EvaluationPage->start();
    fillCategories();
    // Starts in browse mode with the entry fields disabled. This must come before showPosting,
    // which does nothing while entering.
    setEntering(false);
    showPosting();
    resize(980, 640);
    services.translate(this);
}

// Members are destroyed after this body runs but before the QWidget base deletes its children.
// Without this delete, the pages would still exist after the tables they use are gone.
TFormBuchfuehrung::~TFormBuchfuehrung() {
    // The pages hold the window's tables (hooks, cursors): they go before the tables do.
    delete PageControl;
}

// Builds a push button that carries a translation tag and an object name, with this window as
// parent.
QPushButton* TFormBuchfuehrung::button(const QString& text, int tag, const char* name) {
    return qv::makeButton(text, tag, name, this);
}

QWidget* TFormBuchfuehrung::buildPostingPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheetBuchen"));

    auto* head = new QHBoxLayout;
    auto* accountLabel = new QLabel(QStringLiteral("Konto:"), page);
    qv::setTag(accountLabel, TagAccount);
    DBTextKonto = new qv::DBText(page);
    DBTextKonto->setObjectName(QStringLiteral("DBTextKonto"));
    DBTextKonto->setDataSource(m_accountSource);
    DBTextKonto->setDataField(QStringLiteral("Name"));
    QFont bold = DBTextKonto->font();
    bold.setBold(true);
    DBTextKonto->setFont(bold);
    auto* balanceLabel = new QLabel(QStringLiteral("Kontostand:"), page);
    qv::setTag(balanceLabel, TagBalance);
    DBTextKontostand = new qv::DBText(page);
    DBTextKontostand->setObjectName(QStringLiteral("DBTextKontostand"));
    DBTextKontostand->setDataSource(m_accountSource);
    DBTextKontostand->setDataField(QStringLiteral("Kontostand"));
    DBTextKontostand->setFont(bold);
    head->addWidget(accountLabel);
    head->addWidget(DBTextKonto);
    head->addSpacing(24);
    head->addWidget(balanceLabel);
    head->addWidget(DBTextKontostand);
    head->addStretch(1);

    // The hint and the choice grid stay hidden until BitBtnKontoaendernClick shows them, and
    // chooseAccount hides them again.
    LabelKontoWaehlen = new QLabel(QStringLiteral("Bitte Konto durch Doppelklick auswählen"), page);
    LabelKontoWaehlen->setObjectName(QStringLiteral("LabelKontoWaehlen"));
    qv::setTag(LabelKontoWaehlen, TagChooseHint);
    GridKontoAuswahl = new qv::DBGrid(page);
    GridKontoAuswahl->setObjectName(QStringLiteral("GridKontoAuswahl"));
    GridKontoAuswahl->setDataSource(m_accountSource);
    GridKontoAuswahl->setColumns(
        {{QStringLiteral("Name"), services().text(TagAccountName, QStringLiteral("Kontoname")), 220},
         {QStringLiteral("Kontostand"), services().text(TagEvalBalance, QStringLiteral("Kontostand")), 120}});
    GridKontoAuswahl->setReadOnly(true);
    GridKontoAuswahl->setRowSelect(true);
    GridKontoAuswahl->setMaximumHeight(160);
    // A double click can also emit activated, so chooseAccount may run twice; its m_choosing check
    // makes the second call do nothing.
    connect(GridKontoAuswahl, &QAbstractItemView::doubleClicked, this, [this] { chooseAccount(); });
    connect(GridKontoAuswahl, &QAbstractItemView::activated, this, [this] { chooseAccount(); });
    LabelKontoWaehlen->hide();
    GridKontoAuswahl->hide();

    TabSet1 = new QTabBar(page);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    qv::setTag(TabSet1, TagViewTabs);
    TabSet1->addTab(QStringLiteral("Buchen"));
    TabSet1->addTab(QStringLiteral("Tabellenansicht"));
    TabSet1->setDrawBase(false);
    TabSet1->setExpanding(false);
    PostingViews = new QStackedWidget(page);
    // Tab index equals stack index. That is why the single-posting view is added first (0) and the
    // grid second (1).
    connect(TabSet1, &QTabBar::currentChanged, PostingViews, &QStackedWidget::setCurrentIndex);

    // The single posting.
    auto* single = new QWidget(PostingViews);
    auto* form = new QGridLayout(single);
    // The buddy lets the mnemonic in the label text, such as the D in "&Datum", move focus to its
    // field.
    auto label = [single](const QString& text, int tag, QWidget* buddy) {
        auto* l = new QLabel(text, single);
        qv::setTag(l, tag);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    LabelBuchungsNr = new QLabel(single);
    LabelBuchungsNr->setObjectName(QStringLiteral("LabelBuchungsNr"));
    EditBuchungsdatum = new QLineEdit(single);
    EditBuchungsdatum->setObjectName(QStringLiteral("EditBuchungsdatum"));
    EditBuchungsdatum->setMaxLength(10);
    // Sized to a sample date of the field's maximum length plus 16 pixels for the frame.
    EditBuchungsdatum->setFixedWidth(
        EditBuchungsdatum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    BitBtnBuchungKalender = new QToolButton(single);
    BitBtnBuchungKalender->setObjectName(QStringLiteral("BitBtnBuchungKalender"));
    BitBtnBuchungKalender->setText(QStringLiteral("..."));
    BitBtnBuchungKalender->setToolTip(QStringLiteral("Kalender"));
    qv::setTag(BitBtnBuchungKalender, TagCalendar);
    connect(BitBtnBuchungKalender, &QToolButton::clicked, this, [this] { BitBtnBuchungKalenderClick(); });
    ComboKategorie = new QComboBox(single);
    ComboKategorie->setObjectName(QStringLiteral("DBLookupComboBoxKategorie"));
    ComboKategorie->setMinimumWidth(240);
    EditBetrag = new QLineEdit(single);
    EditBetrag->setObjectName(QStringLiteral("EditBetrag"));
    EditBetrag->setMaxLength(20);
    EditBetrag->setAlignment(Qt::AlignRight);
    EditBetrag->setFixedWidth(EditBetrag->fontMetrics().horizontalAdvance(QStringLiteral("-000.000.000,00")) +
                              16);
    MemoBeschreibung = new QPlainTextEdit(single);
    MemoBeschreibung->setObjectName(QStringLiteral("DBMemoBeschreibung"));
    MemoBeschreibung->setMaximumHeight(MemoBeschreibung->fontMetrics().lineSpacing() * 6 + 12);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(EditBuchungsdatum);
    dateRow->addWidget(BitBtnBuchungKalender);
    dateRow->addStretch(1);
    int row = 0;
    form->addWidget(label(QStringLiteral("Buchungs Nr."), TagNumber, nullptr), row, 0);
    form->addWidget(LabelBuchungsNr, row++, 1);
    form->addWidget(label(QStringLiteral("&Datum"), TagDate, EditBuchungsdatum), row, 0);
    form->addLayout(dateRow, row++, 1);
    form->addWidget(label(QStringLiteral("&Kategorie"), TagCategory, ComboKategorie), row, 0);
    form->addWidget(ComboKategorie, row++, 1, Qt::AlignLeft);
    form->addWidget(label(QStringLiteral("&Betrag"), TagAmount, EditBetrag), row, 0);
    form->addWidget(EditBetrag, row++, 1, Qt::AlignLeft);
    form->addWidget(label(QStringLiteral("B&eschreibung"), TagDescription, MemoBeschreibung), row, 0,
                    Qt::AlignTop);
    form->addWidget(MemoBeschreibung, row++, 1);
    form->setColumnStretch(1, 1);
    form->setRowStretch(row, 1);
    PostingViews->addWidget(single);

    // The account's postings as a table.
    GridBuchungen = new qv::DBGrid(PostingViews);
    GridBuchungen->setObjectName(QStringLiteral("DBGridBuchungen"));
    // dataSource() is the record window's source for m_postings, so this grid shows the same
    // ranged postings as the single view.
    GridBuchungen->setDataSource(dataSource());
    // The headers reuse the form labels' translated texts. remove('&') drops their mnemonic marks,
    // so "&Datum" becomes "Datum".
    GridBuchungen->setColumns(
        {{QStringLiteral("BuchungsNr"), services().text(TagNumber, QStringLiteral("Buchungs Nr.")), 90},
         {QStringLiteral("Buchungsdatum"), services().text(TagDate, QStringLiteral("Datum")).remove(u'&'),
          90},
         {QStringLiteral("Kategorie"), services().text(TagCategory, QStringLiteral("Kategorie")).remove(u'&'),
          200},
         {QStringLiteral("Betrag"), services().text(TagAmount, QStringLiteral("Betrag")).remove(u'&'), 100},
         {QStringLiteral("Beschreibung"),
          services().text(TagDescription, QStringLiteral("Beschreibung")).remove(u'&'), 260}});
    GridBuchungen->setReadOnly(true);
    GridBuchungen->setRowSelect(true);
    PostingViews->addWidget(GridBuchungen);

    BitBtnKontoaendern = button(QStringLiteral("&Konto wählen"), TagChooseAccount, "BitBtnKontoaendern");
    BitBtnHinzufuegen = button(QStringLiteral("Buchung neu"), TagNewPosting, "BitBtnHinzufuegen");
    BitBtnSpeichern = button(QStringLiteral("Speichern"), TagSave, "BitBtnSpeichern");
    BitBtnAbbruch = button(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnAbbruch");
    BitBtnLoeschen = button(QStringLiteral("L&öschen"), TagDelete, "BitBtnLoeschen");
    QPushButton* help = button(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    QPushButton* back = button(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck");
    connect(BitBtnKontoaendern, &QPushButton::clicked, this, [this] { BitBtnKontoaendernClick(); });
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { BitBtnHinzufuegenClick(); });
    connect(BitBtnSpeichern, &QPushButton::clicked, this, [this] { BitBtnSpeichernClick(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { BitBtnAbbruchClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(help, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(back, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b :
         {BitBtnKontoaendern, BitBtnHinzufuegen, BitBtnSpeichern, BitBtnAbbruch, BitBtnLoeschen})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(back);

    auto* left = new QVBoxLayout;
    left->addLayout(head);
    left->addWidget(LabelKontoWaehlen);
    left->addWidget(GridKontoAuswahl);
    left->addWidget(TabSet1);
    left->addWidget(PostingViews, 1);
    // The record window's navigator moves through the postings. setEntering disables it while a
    // posting is being typed.
    left->addWidget(navigator());
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    return page;
}

// Returns 0 when the accounts table is closed or empty. Callers use 0 to mean "no account", and
// updateButtons turns off "Buchung neu" for it.
int TFormBuchfuehrung::currentAccount() const {
    if (!m_accounts->isOpen() || m_accounts->isEmpty()) return 0;
    return m_accounts->fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
}

void TFormBuchfuehrung::rangePostings(int account) {
    // The lower and upper bounds are both the account, so only that account's postings remain.
    // With account 0, the postings shown are those keyed 0.
    m_postings->setRange({account}, {account});
    m_postings->refresh(); // the grids read the ranged set
    m_postings->last();
}

// Even when re-reading fails and is reported, the evaluation page, the shown posting and the
// buttons are still updated.
void TFormBuchfuehrung::reloadAfterChange(int account) {
    try {
        // Refreshing the accounts shows balances that the core changed. Without gotoId, the
        // current account after a refresh would not be guaranteed.
        m_accounts->refresh();
        if (account) m_accounts->gotoId(account);
        rangePostings(account);
    } catch (const std::exception& e) {
        reportError(e, postingsFile());
    }
    EvaluationPage->refresh();
    showPosting();
    updateButtons();
}

void TFormBuchfuehrung::fillCategories() {
    // The selected text is kept and chosen again after refilling. If it is no longer in the list,
    // findText gives -1 and nothing is selected.
    const QString keep = ComboKategorie->currentText();
    ComboKategorie->clear();
    // Categories and accounts alike (a transfer names the other account), not the account itself.
    qv::Query q(services().database(),
                QStringLiteral("SELECT Name FROM %1 WHERE LaufendeNummer <> :own AND Name IS NOT NULL "
                               "ORDER BY Name, LaufendeNummer")
                    .arg(qv::tables::konten));
    // When currentAccount() is 0, this condition excludes only a row numbered 0, so every named
    // account is listed.
    q.bindValue(QStringLiteral("own"), currentAccount());
    try {
        q.open();
        for (const auto& r : q.rows())
            ComboKategorie->addItem(r[0].toString());
    } catch (const std::exception& e) {
        reportError(e, qv::catalogue::fileNameOf(qv::tables::konten));
    }
    ComboKategorie->setCurrentIndex(ComboKategorie->findText(keep));
}

void TFormBuchfuehrung::showPosting() {
    // While a new posting is being typed, record moves must not overwrite the input.
    if (m_entering) return;
    const bool any = m_postings->isOpen() && !m_postings->isEmpty();
    auto text = [this, any](const char* field) {
        return any ? m_postings->fieldByName(QLatin1String(field)).asString() : QString();
    };
    LabelBuchungsNr->setText(text("BuchungsNr"));
    EditBuchungsdatum->setText(text("Buchungsdatum"));
    const QString category = text("Kategorie");
    int i = ComboKategorie->findText(category);
    // With an empty category, i stays -1, and setCurrentIndex(-1) leaves the combo empty.
    if (i < 0 && !category.isEmpty()) {
        // A posting on a name no longer in the list (or the account itself) still shows it.
        ComboKategorie->addItem(category);
        i = ComboKategorie->count() - 1;
    }
    ComboKategorie->setCurrentIndex(i);
    const QVariant stored =
        any ? m_postings->bufferValue(m_postings->fieldIndex(QStringLiteral("Betrag"))) : QVariant();
    EditBetrag->setText(stored.isNull() || !stored.isValid() ? QString() : formatAmount(stored.toLongLong()));
    MemoBeschreibung->setPlainText(text("Beschreibung"));
    updateButtons();
}

void TFormBuchfuehrung::recordMoved() {
    showPosting();
}

void TFormBuchfuehrung::setEntering(bool on) {
    m_entering = on;
    // In browse mode the fields are disabled as well as read-only, so the shown posting cannot be
    // edited.
    for (QWidget* w : std::initializer_list<QWidget*>{EditBuchungsdatum, ComboKategorie, EditBetrag,
                                                      MemoBeschreibung, BitBtnBuchungKalender})
        w->setEnabled(on);
    EditBuchungsdatum->setReadOnly(!on);
    EditBetrag->setReadOnly(!on);
    MemoBeschreibung->setReadOnly(!on);
    // While entering, the navigator and the table view are locked, so the current posting cannot
    // change under the input.
    navigator()->setEnabled(!on);
    GridBuchungen->setEnabled(!on);
    updateButtons();
}

void TFormBuchfuehrung::updateButtons() {
    const bool account = currentAccount() != 0;
    const bool any = m_postings->isOpen() && !m_postings->isEmpty();
    // A new posting needs an account and is blocked while choosing or entering. Delete also needs
    // at least one posting. Save and undo are enabled only while entering.
    BitBtnHinzufuegen->setEnabled(account && !m_choosing && !m_entering);
    BitBtnLoeschen->setEnabled(any && !m_choosing && !m_entering);
    BitBtnSpeichern->setEnabled(m_entering);
    BitBtnAbbruch->setEnabled(m_entering);
}

void TFormBuchfuehrung::BitBtnKontoaendernClick() {
    // An open posting is saved, dropped or kept first. If it stays open because it was refused,
    // the chooser does not appear.
    if (!postPending()) return;
    m_choosing = true;
    LabelKontoWaehlen->show();
    GridKontoAuswahl->show();
    GridKontoAuswahl->setFocus();
    updateButtons();
}

void TFormBuchfuehrung::chooseAccount() {
    if (!m_choosing) return;
    m_choosing = false;
    LabelKontoWaehlen->hide();
    GridKontoAuswahl->hide();
    try {
        // Re-ranges the postings to the account now current in the shared accounts table, which
        // the choice grid moved to.
        rangePostings(currentAccount());
    } catch (const std::exception& e) {
        reportError(e, postingsFile());
    }
    // The category list is refilled because it excludes the newly chosen account and includes the
    // previous one.
    fillCategories();
    showPosting();
}

void TFormBuchfuehrung::BitBtnHinzufuegenClick() {
    if (!currentAccount() || m_entering) return;
    // Refreshed first so that categories added meanwhile on the lists page can be chosen.
    fillCategories();
    setEntering(true);
    LabelBuchungsNr->clear();
    EditBuchungsdatum->clear();
    ComboKategorie->setCurrentIndex(-1);
    EditBetrag->clear();
    MemoBeschreibung->clear();
    // Switches to the single-posting view, because only that view holds the input fields.
    TabSet1->setCurrentIndex(0);
    EditBuchungsdatum->setFocus();
}

bool TFormBuchfuehrung::BitBtnSpeichernClick() {
    // Returning true when nothing is being entered lets postPending and pageChanged go on.
    if (!m_entering) return true;
    // When the save setting is off, the user is asked first. Any answer other than Yes drops the
    // input and still returns true, so the caller proceeds.
    if (!services().settings().speichern &&
        services().message(MsgSave, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                           {}, this) != MessageService::Yes) {
        BitBtnAbbruchClick();
        return true;
    }
    PostingInput in;
    in.account = currentAccount();
    in.category = ComboKategorie->currentText();
    in.description = MemoBeschreibung->toPlainText();
    try {
        // The typed date goes through the storage conversion for date fields, and the result is
        // read back as an ISO date. A conversion failure is reported and the input stays open.
        const QVariant date = qv::Field::toStorage(qv::FieldType::Date, 0, EditBuchungsdatum->text());
        in.date = QDate::fromString(date.toString(), Qt::ISODate);
    } catch (const std::exception& e) {
        reportError(e, postingsFile());
        EditBuchungsdatum->setFocus();
        return false;
    }
    // An empty amount field leaves in.amount as PostingInput sets it. Typed text that parses to a
    // value testing false is refused, and the message quotes the text after a space.
    if (!EditBetrag->text().trimmed().isEmpty()) {
        in.amount = parseAmount(EditBetrag->text());
        if (!in.amount) {
            services().message(MsgNoAmount, MessageService::Kind::Error, MessageService::Ok,
                               QStringLiteral(" ") + EditBetrag->text(), this);
            EditBetrag->setFocus();
            return false;
        }
    }
    try {
        // The core writes the posting. The window's own postings table stays read-only and is
        // re-read afterwards.
        Bookkeeping(services().database()).post(in);
    } catch (const std::exception& e) {
        reportError(e, postingsFile());
        return false;
    }
    // Leaving entry mode before the reload lets reloadAfterChange's showPosting fill the fields
    // again.
    setEntering(false);
    reloadAfterChange(in.account);
    return true;
}

void TFormBuchfuehrung::BitBtnAbbruchClick() {
    if (!m_entering) return;
    setEntering(false);
    try {
        // After undo, the last posting of the account is shown again, not necessarily the one
        // current before the entry started.
        m_postings->refresh();
        m_postings->last();
    } catch (const std::exception& e) {
        reportError(e, postingsFile());
    }
    showPosting();
}

void TFormBuchfuehrung::BitBtnLoeschenClick() {
    // Requires browse mode and a current posting. The posting is identified by its BuchungsNr.
    if (m_entering || !m_postings->isOpen() || m_postings->isEmpty()) return;
    if (services().message(MsgDelete, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                           {}, this) != MessageService::Yes)
        return;
    // Captured before deleting, so the reload returns to this account. The reload also runs when
    // the delete failed and was reported.
    const int account = currentAccount();
    try {
        Bookkeeping(services().database())
            .deletePosting(m_postings->fieldByName(QStringLiteral("BuchungsNr")).asLargeInt());
    } catch (const std::exception& e) {
        reportError(e, postingsFile());
    }
    reloadAfterChange(account);
}

void TFormBuchfuehrung::BitBtnBuchungKalenderClick() {
    if (!m_entering) return;
    QDate start;
    // An unreadable date is ignored here, and the calendar then opens on today.
    try {
        start = QDate::fromString(
            qv::Field::toStorage(qv::FieldType::Date, 0, EditBuchungsdatum->text()).toString(), Qt::ISODate);
    } catch (const std::exception&) {
    }
    if (!start.isValid()) start = QDate::currentDate();
    // The field changes only when the chooser returns a date.
    if (const auto d = services().chooseDate(start, this))
        EditBuchungsdatum->setText(qv::Field::dateText(*d));
}

void TFormBuchfuehrung::BitBtnHilfeClick() {
    services().showHelp(HelpTopic, this);
}

void TFormBuchfuehrung::BitBtnZurueckClick() {
    close();
}

// Saves the open posting first. The base class's pending work runs only when that did not refuse.
bool TFormBuchfuehrung::postPending() {
    return BitBtnSpeichernClick() && qv::RecordWindow::postPending();
}

// The lists page must also succeed. If either refuses, the page change or the close is blocked.
bool TFormBuchfuehrung::postAllPending() {
    return postPending() && ListsPage->postPending();
}

void TFormBuchfuehrung::pageChanged(int index) {
    // setCurrentIndex below emits currentChanged again, and this flag makes that nested call
    // return at once.
    if (m_switchingBack) return;
    if (!postAllPending()) {
        // The refused input stays on its page.
        m_switchingBack = true;
        PageControl->setCurrentIndex(m_previousPage);
        m_switchingBack = false;
        return;
    }
    // The new index is remembered only after a switch succeeds, so a refused switch goes back to
    // the last accepted page.
    m_previousPage = index;
    if (index == PagePosting) {
        fillCategories();
        // Coming back to the posting page opens the account choice right away.
        BitBtnKontoaendernClick();
    } else if (index == PageEvaluations) {
        EvaluationPage->refresh();
    }
}

// The window may close only when nothing is pending on either page and the lists page has closed
// its tables.
bool TFormBuchfuehrung::mayClose() {
    if (!postAllPending()) return false;
    return ListsPage->closeTables();
}
