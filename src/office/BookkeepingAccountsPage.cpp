/*
 * Builds the list tab of the bookkeeping window. One page edits bank and cash accounts in the
 * accounts table and data source passed in; the other edits categories and VAT rates in tables the
 * page opens itself. The constructor hangs the save question on all three tables, required-field
 * checks and delete guards on accounts and categories, and the opening values and
 * Bookkeeping-computed balance on accounts. The destructor removes the account hooks again because
 * they capture the page. A new account is made in two steps: the new button shows the kind choice,
 * and picking a kind appends the record, after which showEditor picks the bank or cash editor by
 * Kontoart. postPending must succeed before a tab switch, a new record or closeTables; start opens
 * the page's own tables.
 */
#include "BookkeepingAccountsPage.h"

#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBLookupComboBox.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/Bookkeeping.h"
#include "office/BookkeepingTags.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qv::books;

namespace qv {

namespace {
constexpr int HelpTopic = 60;

// Throws the same required-field error as Bookkeeping, so the page and the posting code report
// missing fields alike.
[[noreturn]] void required(const QString& field) {
    throw EngineError(EngineCode::RequiredField,
                      QStringLiteral("Feld '%1' muss einen Wert haben").arg(field));
}

// A null field or one holding only whitespace counts as empty.
bool empty(Table& t, const char* field) {
    Field& f = t.fieldByName(QLatin1String(field));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Counts postings whose given column equals the bound value. The column name is pasted into the
// SQL; both callers pass a fixed name: Kontoname with an account number, or Kategorie with a
// category name.
int usedBy(Database& db, const QString& where, const QVariant& value) {
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v").arg(tables::buchung, where));
    q.bindValue(QStringLiteral("v"), value);
    q.open();
    return q.value(0).toInt();
}
} // namespace

BookkeepingAccountsPage::BookkeepingAccountsPage(ProgramServices& services, Table& accounts,
                                                 DataSource* accountSource, QWidget* window)
    : QWidget(window), m_services(services), m_accounts(accounts), m_accountSource(accountSource),
      m_window(window) {
    setObjectName(QStringLiteral("TabSheetListen"));
    // Categories are a second view on the konten table. The range set in start keeps it to
    // Kontoart 0 rows, and the lookup field shows the VAT percentage for the row's Mwst number.
    m_categories = std::make_unique<Table>(services.database(), tables::konten);
    m_categories->setIndexName(QStringLiteral("KontoartName"));
    m_categories->addLookupField(QStringLiteral("MwstProzent"), QStringLiteral("Mwst"), tables::mehrwert,
                                 QStringLiteral("LaufendeNummer"), QStringLiteral("Prozent"));
    m_categorySource = services.dataSource(m_categories.get(), this);
    m_vat = std::make_unique<Table>(services.database(), tables::mehrwert);
    m_vatSource = services.dataSource(m_vat.get(), this);

    // Accounts: the save question, the required fields, and the balance from the opening balance.
    m_accounts.onNewRecord = [](Table& t) {
        t.fieldByName(QStringLiteral("Eroeffnungssaldo")).setValue(0);
        t.fieldByName(QStringLiteral("Kontostand")).setValue(0);
    };
    // Runs on every account save. A "No" to the save question cancels the edit and aborts before
    // any check. Then name, Kontoart and opening balance are required, and Kontostand is set from
    // the opening balance in the edit buffer: a new account gets it unchanged, a saved one gets it
    // plus its postings. Example: opening 1000000 with postings +500000 and -200000 stores
    // 1300000.
    m_accounts.beforePost = [this](Table& t) {
        if (!askSave(t)) throw Abort();
        if (empty(t, "Name")) required(QStringLiteral("Name"));
        if (t.fieldByName(QStringLiteral("Kontoart")).isNull()) required(QStringLiteral("Kontoart"));
        Field& opening = t.fieldByName(QStringLiteral("Eroeffnungssaldo"));
        if (opening.isNull()) required(opening.name());
        const qint64 id = t.state() == Table::State::Insert ? 0 : t.currentId();
        const Amount stored = t.bufferValue(opening.index()).toLongLong();
        const Amount balance = id ? Bookkeeping(t.database()).computedBalance(int(id), stored) : stored;
        t.setBufferValue(t.fieldIndex(QStringLiteral("Kontostand")), balance);
    };
    // The delete question comes first. A "No", or an account that still has postings (after its
    // error message), throws Abort, which BitBtnKontoLoeschenClick catches silently.
    m_accounts.beforeDelete = [this](Table& t) {
        if (m_services.message(MsgDelete, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, m_window) != MessageService::Yes)
            throw Abort();
        // Postings without their account would leave the transfers' other halves without a partner.
        if (usedBy(t.database(), QStringLiteral("Kontoname"), t.currentId()) > 0) {
            m_services.message(MsgAccountHasPostings, MessageService::Kind::Error, MessageService::Ok, {},
                               m_window);
            throw Abort();
        }
    };
    // A flush error is reported, not thrown, and accountsChanged is emitted in either case.
    connect(&m_accounts, &Table::afterPost, this, [this] {
        // A saved account is on disk at once, as every posting is.
        try {
            m_accounts.flushBuffers();
        } catch (const std::exception& e) {
            report(e, catalogue::fileNameOf(tables::konten));
        }
        emit accountsChanged();
    });
    connect(&m_accounts, &Table::afterDelete, this, [this] { emit accountsChanged(); });

    // A new category row gets Kontoart 0. This keeps it inside the range start sets, and
    // Bookkeeping::post then treats its name as a category rather than an account.
    m_categories->onNewRecord = [](Table& t) { t.fieldByName(QStringLiteral("Kontoart")).setValue(0); };
    // Only the name is required; VAT and direction may stay empty, and a category without the
    // expense word keeps posted amounts as typed.
    m_categories->beforePost = [this](Table& t) {
        if (!askSave(t)) throw Abort();
        if (empty(t, "Name")) required(QStringLiteral("Name"));
    };
    // The delete is confirmed first. A category named by any posting is then refused with its own
    // message and Abort.
    m_categories->beforeDelete = [this](Table& t) {
        if (m_services.message(MsgDelete, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, m_window) != MessageService::Yes)
            throw Abort();
        // The evaluations find a posting's category by its name.
        if (usedBy(t.database(), QStringLiteral("Kategorie"),
                   t.fieldByName(QStringLiteral("Name")).asString()) > 0) {
            m_services.message(MsgCategoryHasPostings, MessageService::Kind::Error, MessageService::Ok, {},
                               m_window);
            throw Abort();
        }
    };
    connect(m_categories.get(), &Table::afterPost, this, [this] { emit accountsChanged(); });
    connect(m_categories.get(), &Table::afterDelete, this, [this] { emit accountsChanged(); });
    // VAT rows get only the save question, with no required fields.
    m_vat->beforePost = [this](Table& t) {
        if (!askSave(t)) throw Abort();
    };

    TabSetListen = new QTabBar(this);
    TabSetListen->setObjectName(QStringLiteral("TabSetListen"));
    setTag(TabSetListen, TagListTabs);
    TabSetListen->addTab(QStringLiteral("Konten"));
    TabSetListen->addTab(QStringLiteral("Kategorie / MwSt-Tabelle"));
    TabSetListen->setDrawBase(false);
    TabSetListen->setExpanding(false);
    ListStack = new QStackedWidget(this);
    ListStack->addWidget(buildAccounts());
    ListStack->addWidget(buildCategories());
    // A tab switch waits for pending edits to post. If one cannot be posted, the bar is set back
    // to the shown page with its signals blocked, so this handler does not run again for the
    // reset.
    connect(TabSetListen, &QTabBar::currentChanged, this, [this](int i) {
        if (!postPending()) {
            const QSignalBlocker block(TabSetListen);
            TabSetListen->setCurrentIndex(ListStack->currentIndex());
            return;
        }
        ListStack->setCurrentIndex(i);
    });

    QPushButton* help = button(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfeListen");
    QPushButton* back = button(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueckListen");
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpTopic, m_window); });
    connect(back, &QPushButton::clicked, m_window, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(help);
    bottom->addWidget(back);

    auto* main = new QVBoxLayout(this);
    main->addWidget(TabSetListen);
    main->addWidget(ListStack, 1);
    main->addLayout(bottom);
    // The editor follows the current account: moving to another row or changing the edit state
    // picks the bank or cash editor again and updates the undo buttons.
    connect(m_accountSource, &DataSource::dataChanged, this, [this] { showEditor(); });
    connect(m_accountSource, &DataSource::stateChanged, this, [this] { showEditor(); });
}

// These hooks capture this page while the accounts table comes from outside. Clearing them keeps
// the table from calling into a destroyed page.
BookkeepingAccountsPage::~BookkeepingAccountsPage() {
    m_accounts.onNewRecord = nullptr;
    m_accounts.beforePost = nullptr;
    m_accounts.beforeDelete = nullptr;
}

QPushButton* BookkeepingAccountsPage::button(const QString& text, int tag, const char* name) {
    return qv::makeButton(text, tag, name, this);
}

// Builds one of two editors over the same account data source; the bank editor also has account
// number, bank code and bank name. Object names get a Bank or Kasse suffix to tell the two
// editors' fields apart. The undo button lands in the member for its kind, which showEditor
// enables and disables.
QWidget* BookkeepingAccountsPage::accountEditor(bool bank) {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    FieldEditors f(m_services, m_accountSource, box);
    int row = 0;
    auto line = [&](const char* field, const char* caption, int tag) {
        DBEdit* e =
            f.edit(QLatin1String(field),
                   QStringLiteral("DBEdit%1%2")
                       .arg(QLatin1String(field), bank ? QStringLiteral("Bank") : QStringLiteral("Kasse")));
        FieldEditors::addRow(grid, row++, {{f.label(QString::fromUtf8(caption), tag, e), e}});
        return e;
    };
    line("Name", "Kontoname", TagAccountName);
    if (bank) {
        line("Kontonummer", "Kontonummer", TagAccountNumber);
        line("Bankleitzahl", "Bankleitzahl", TagBankCode);
        line("Bankname", "Bankname", TagBankName);
    }
    line("Eroeffnungssaldo", "Eröffnungssaldo", TagOpening);
    DBDateEdit* date = f.date(
        QStringLiteral("Zum"), bank ? QStringLiteral("DBEditZumBank") : QStringLiteral("DBEditZumKasse"),
        bank ? QStringLiteral("Kalender") : QStringLiteral("BitBtnBargeldEroeffnungDatum"));
    setTag(date->calendarButton(), bank ? TagCalendarBank : TagCalendarCash);
    grid->addWidget(f.label(QStringLiteral("Eröffnung zum"), TagOpenedOn, date->edit()), row, 0);
    grid->addWidget(date, row++, 1, Qt::AlignLeft);
    QPushButton* undo = bank
                            ? button(QStringLiteral("Rückgängig"), TagUndoBank, "BitBtnRueckgaengigBankkonto")
                            : button(QStringLiteral("Rückgängig"), TagUndoCash, "BitBtnBargeldRueckgaengig");
    (bank ? BitBtnRueckgaengigBankkonto : BitBtnBargeldRueckgaengig) = undo;
    // Both undo buttons cancel the same pending account edit.
    connect(undo, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    grid->addWidget(undo, row++, 1, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* BookkeepingAccountsPage::buildAccounts() {
    auto* page = new QWidget(this);
    GridKonten = new DBGrid(page);
    GridKonten->setObjectName(QStringLiteral("GridKonten"));
    GridKonten->setDataSource(m_accountSource);
    GridKonten->setColumns(
        {{QStringLiteral("Name"), m_services.text(TagAccountName, QStringLiteral("Kontoname")), 200},
         {QStringLiteral("Kontostand"), m_services.text(TagEvalBalance, QStringLiteral("Kontostand")), 110}});
    GridKonten->setReadOnly(true);
    GridKonten->setRowSelect(true);

    BitBtnNeuKonto = button(QStringLiteral("&NeuesKonto"), TagNewAccount, "BitBtnNeuKonto");
    connect(BitBtnNeuKonto, &QPushButton::clicked, this, [this] { BitBtnNeuKontoClick(); });
    RadioGroupKontoart = new QGroupBox(QStringLiteral("Kontoart"), page);
    RadioGroupKontoart->setObjectName(QStringLiteral("RadioGroupKontoart"));
    setTag(RadioGroupKontoart, TagKindGroup);
    RadioBank = new QRadioButton(QStringLiteral("Bankkonto"), RadioGroupKontoart);
    RadioCash = new QRadioButton(QStringLiteral("Bargeld / Kasse"), RadioGroupKontoart);
    RadioBank->setObjectName(QStringLiteral("RadioBankkonto"));
    RadioCash->setObjectName(QStringLiteral("RadioKasse"));
    auto* kinds = new QVBoxLayout(RadioGroupKontoart);
    kinds->addWidget(RadioBank);
    kinds->addWidget(RadioCash);
    // The button ids are the Kind values, so idClicked hands RadioGroupKontoartClick the Kontoart
    // to store directly.
    auto* group = new QButtonGroup(RadioGroupKontoart);
    group->addButton(RadioBank, int(Kind::Bank));
    group->addButton(RadioCash, int(Kind::Cash));
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { RadioGroupKontoartClick(id); });
    // Stays hidden until the new-account button asks for a kind.
    RadioGroupKontoart->hide();

    // Page 0 is an empty placeholder, 1 the bank editor and 2 the cash editor; showEditor relies
    // on this order.
    EditorStack = new QStackedWidget(page);
    EditorStack->addWidget(new QWidget(EditorStack));
    EditorStack->addWidget(accountEditor(true));
    EditorStack->addWidget(accountEditor(false));

    BitBtnKontoSpeichern = button(QStringLiteral("Speichern"), TagSaveAccount, "BitBtnKontoSpeichern");
    BitBtnKontoLoeschen = button(QStringLiteral("Konto löschen"), TagDeleteAccount, "BitBtnKontoLoeschen");
    connect(BitBtnKontoSpeichern, &QPushButton::clicked, this, [this] { BitBtnKontoSpeichernClick(); });
    connect(BitBtnKontoLoeschen, &QPushButton::clicked, this, [this] { BitBtnKontoLoeschenClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnNeuKonto);
    buttons->addWidget(BitBtnKontoSpeichern);
    buttons->addWidget(BitBtnKontoLoeschen);
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(RadioGroupKontoart);
    right->addWidget(EditorStack, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(GridKonten, 2);
    layout->addLayout(right, 3);
    return page;
}

QWidget* BookkeepingAccountsPage::buildCategories() {
    auto* page = new QWidget(this);
    GridKategorien = new DBGrid(page);
    GridKategorien->setObjectName(QStringLiteral("GridKategorien"));
    GridKategorien->setDataSource(m_categorySource);
    GridKategorien->setColumns(
        {{QStringLiteral("Name"), m_services.text(TagCategoryName, QStringLiteral("Kategorie")), 200},
         {QStringLiteral("MwstProzent"), m_services.text(TagVat, QStringLiteral("Mehrwertsteuer")), 110,
          true},
         {QStringLiteral("EinAus"), m_services.text(TagDirection, QStringLiteral("Einnahme / Ausgabe")), 130,
          true}});

    auto* editor = new QGridLayout;
    FieldEditors f(m_services, m_categorySource, page);
    DBEdit* name = f.edit(QStringLiteral("Name"), QStringLiteral("DBEditKategorie"));
    DBLookupComboBox* vat =
        f.lookup(QStringLiteral("Mwst"), QStringLiteral("DBLookupComboBoxMwst"), m_vatSource,
                 QStringLiteral("LaufendeNummer"), QStringLiteral("Prozent"));
    // The stored direction is the German word whatever the interface language; its list is not translated.
    DBComboBox* direction = f.choice(QStringLiteral("EinAus"), QStringLiteral("ComboEinAus"), false);
    direction->setItems({Income, Expense});
    FieldEditors::addRow(editor, 0, {{f.label(QStringLiteral("Kategorie"), TagCategoryName, name), name}});
    FieldEditors::addRow(editor, 1, {{f.label(QStringLiteral("Mehrwertsteuer"), TagVat, vat), vat}});
    FieldEditors::addRow(
        editor, 2, {{f.label(QStringLiteral("Einnahme / Ausgabe"), TagDirection, direction), direction}});
    editor->setColumnStretch(1, 1);

    BitBtnNeueKategorie = button(QStringLiteral("Neue Kategorie"), TagNewCategory, "BitBtnNeueKategorie");
    BitBtnKategorieLoeschen =
        button(QStringLiteral("Kategorie löschen"), TagDeleteCategory, "BitBtnKategorieLoeschen");
    QPushButton* save = button(QStringLiteral("Speichern"), TagSaveCategory, "BitBtnKategorieSpeichern");
    connect(BitBtnNeueKategorie, &QPushButton::clicked, this, [this] { BitBtnNeueKategorieClick(); });
    connect(BitBtnKategorieLoeschen, &QPushButton::clicked, this, [this] { BitBtnKategorieLoeschenClick(); });
    // Saving a category only posts the pending edit; its beforePost then asks and checks.
    connect(save, &QPushButton::clicked, this, [this] { m_categorySource->checkBrowseMode(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnNeueKategorie);
    buttons->addWidget(save);
    buttons->addWidget(BitBtnKategorieLoeschen);
    buttons->addStretch(1);

    GridMwst = new DBGrid(page);
    GridMwst->setObjectName(QStringLiteral("GridMwst"));
    GridMwst->setDataSource(m_vatSource);
    GridMwst->setColumns(
        {{QStringLiteral("Prozent"), m_services.text(TagVatGrid, QStringLiteral("MwSt %")), 90}});
    setTag(GridMwst, TagVatGrid);
    GridMwst->setMaximumWidth(160);

    auto* left = new QVBoxLayout;
    left->addWidget(GridKategorien, 1);
    left->addLayout(editor);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(GridMwst);
    return page;
}

void BookkeepingAccountsPage::start() {
    try {
        // The range Kontoart 0 to 0 leaves only categories in this view of konten. An open error
        // is reported and the page is still shown.
        m_vat->open();
        m_categories->open();
        m_categories->setRange({int(Kind::Category)}, {int(Kind::Category)});
        m_categories->refresh(); // the grids read the ranged set
    } catch (const std::exception& e) {
        report(e, catalogue::fileNameOf(tables::konten));
    }
    showEditor();
    // With an open but empty accounts table, the kind choice for a first account appears at once.
    if (m_accounts.isOpen() && m_accounts.isEmpty()) BitBtnNeuKontoClick();
}

bool BookkeepingAccountsPage::askSave(Table& t) {
    // With the speichern setting on, saves go through without asking. On "No" the table's edit is
    // cancelled and false is returned, and each beforePost then throws Abort.
    if (m_services.settings().speichern) return true;
    if (m_services.message(MsgSave, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                           {}, m_window) == MessageService::Yes)
        return true;
    t.cancel();
    return false;
}

void BookkeepingAccountsPage::report(const std::exception& e, const QString& table) {
    m_services.storageError(e, table, m_window);
}

void BookkeepingAccountsPage::showEditor() {
    // The empty page shows while the accounts table is closed, or empty with no insert in
    // progress. Otherwise Kontoart 2 picks the cash editor, 1 the bank editor and any other value
    // the empty page. The undo buttons are enabled only while the source is editing.
    if (!m_accounts.isOpen() || (m_accounts.isEmpty() && m_accounts.state() != Table::State::Insert)) {
        EditorStack->setCurrentIndex(0);
        return;
    }
    const int kind = m_accounts.fieldByName(QStringLiteral("Kontoart")).asInteger();
    EditorStack->setCurrentIndex(kind == int(Kind::Cash) ? 2 : kind == int(Kind::Bank) ? 1 : 0);
    const bool editing = m_accountSource->isEditing();
    BitBtnRueckgaengigBankkonto->setEnabled(editing);
    BitBtnBargeldRueckgaengig->setEnabled(editing);
}

void BookkeepingAccountsPage::BitBtnNeuKontoClick() {
    // Posts any pending edit first, then switches to the accounts tab. Exclusive radio buttons
    // cannot be unchecked directly, so auto-exclusive is turned off for each reset. The record is
    // appended only once a kind is picked.
    if (!postPending()) return;
    TabSetListen->setCurrentIndex(0);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(RadioBank), static_cast<QAbstractButton*>(RadioCash)}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    RadioGroupKontoart->show();
    EditorStack->setCurrentIndex(0);
}

void BookkeepingAccountsPage::RadioGroupKontoartClick(int kind) {
    // Appends the account, stores the chosen kind and today as the opening date, and hides the
    // choice only on success. An append error is reported and the choice stays visible. Focus then
    // goes to the first line edit found in the chosen editor.
    if (!postPending()) return;
    try {
        m_accounts.append();
        m_accounts.fieldByName(QStringLiteral("Kontoart")).setValue(kind);
        m_accounts.fieldByName(QStringLiteral("Zum")).setValue(QDate::currentDate());
    } catch (const std::exception& e) {
        report(e, catalogue::fileNameOf(tables::konten));
        return;
    }
    RadioGroupKontoart->hide();
    showEditor();
    if (QWidget* first = EditorStack->currentWidget()->findChild<DBEdit*>()) first->setFocus();
}

void BookkeepingAccountsPage::BitBtnRueckgaengigClick() {
    // Cancels the pending account edit, including a fresh insert, and closes a kind choice that is
    // still open.
    m_accountSource->cancel();
    RadioGroupKontoart->hide();
    showEditor();
}

void BookkeepingAccountsPage::BitBtnKontoSpeichernClick() {
    // Posting through the data source runs beforePost, so the save question and the checks apply
    // here too.
    m_accountSource->checkBrowseMode();
}

void BookkeepingAccountsPage::BitBtnKontoLoeschenClick() {
    if (!m_accounts.isOpen() || m_accounts.isEmpty()) return;
    // An unsaved new account is cancelled, not deleted. An Abort from the delete question or the
    // postings guard is swallowed because the user has already been told; other errors are
    // reported.
    if (m_accountSource->isEditing() && m_accounts.state() == Table::State::Insert) {
        m_accountSource->cancel();
        return;
    }
    try {
        m_accounts.deleteRecord();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        report(e, catalogue::fileNameOf(tables::konten));
    }
}

void BookkeepingAccountsPage::BitBtnNeueKategorieClick() {
    // Returns when a pending category edit could not be posted, so no second record is started
    // over it.
    if (!m_categorySource->checkBrowseMode() && m_categorySource->isEditing()) return;
    try {
        m_categories->append();
    } catch (const std::exception& e) {
        report(e, catalogue::fileNameOf(tables::konten));
    }
}

void BookkeepingAccountsPage::BitBtnKategorieLoeschenClick() {
    if (!m_categories->isOpen() || m_categories->isEmpty()) return;
    // A category still being inserted is cancelled instead of deleted.
    if (m_categories->state() == Table::State::Insert) {
        m_categorySource->cancel();
        return;
    }
    try {
        m_categories->deleteRecord();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        report(e, catalogue::fileNameOf(tables::konten));
    }
}

bool BookkeepingAccountsPage::postPending() {
    // Each source tries to post its pending edit. One still editing after a false result stops the
    // loop and reports failure, leaving later sources untouched.
    for (DataSource* s : {m_accountSource, m_categorySource, m_vatSource})
        if (!s->checkBrowseMode() && s->isEditing()) return false;
    return true;
}

bool BookkeepingAccountsPage::closeTables() {
    // Only the page's own category and VAT tables are closed; the accounts table passed in stays
    // open. Returns false when an edit cannot be posted, or when a close is aborted or fails.
    if (!postPending()) return false;
    try {
        for (Table* t : {m_categories.get(), m_vat.get()})
            if (t->isOpen()) t->close();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        report(e, catalogue::fileNameOf(tables::konten));
        return false;
    }
    return true;
}

} // namespace qv
