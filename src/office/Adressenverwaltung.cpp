/*
 * Runs the address book window: a tab bar choosing which addresses the address cursor shows, a
 * fields page and a grid over that cursor, and buttons for editing, printing and group mail. Tab
 * changes go through TabSet1Change, which turns the tab into a range with adrTab and
 * applyAddressTab, opens the search dialog, or appends a record. The table hooks wired in
 * connectSignals keep the edit buttons, the chosen tab and a pending animal request in step with
 * insert, post, cancel and delete. Opened for an animal, it can emit addressForAnimalPosted once
 * the new address is posted.
 */
#include "Adressenverwaltung.h"
#include "storage/TableNames.h"

#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DBRadioGroup.h"
#include "controls/DataSource.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/AddressLinks.h"
#include "office/AddressReports.h"
#include "office/FormAdressegefunden.h"
#include "office/SuchenAdrDlg.h"
#include "settings/SystemInfo.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

// Keys passed to showHelp and message; what they select lies with the services.
constexpr int HelpTopic = 130;
constexpr int MsgDelete = 28;
constexpr int MsgSave = 29;
constexpr int MsgNothingMarked = 161;

// The tab bar and the navigator take the rows after their own for their tabs and hints, so each has a
// block of its own, large enough for every tab (eleven fixed ones and up to ten status groups).
enum Tag {
    TagForm = 5100,
    TagPageFields = 5102,
    TagPageTable,
    TagSalutation,
    TagName,
    TagFirstName,
    TagKennel,
    TagBreed,
    TagStreet,
    TagPostcodeCity,
    TagCountry,
    TagBirthday,
    TagPhone,
    TagFax,
    TagMobile,
    TagEmail,
    TagHomepage,
    TagStatus,
    // An explicit value restarts the count, so TagStatus ends at 5118, TagRemark jumps to 5120 and
    // TagBack is 5131; inserting a member shifts only the tags up to the next explicit value.
    TagRemark = 5120,
    TagClose,
    TagEMail,
    TagAdd,
    TagSave,
    TagAbort,
    TagDelete,
    TagPrintRecord,
    TagPrintList,
    TagZip,
    TagHelp,
    TagBack,
    TagCalendar = 5133,
    TagPreview,
    TagPdf,
    TagTabSet = 5300,    // tabs 5301-5321
    TagNavigator = 5330, // hints 5331-5344
};

// A field of the cursor's current record as text, by its Latin-1 name; used where the window reads
// a value directly instead of through a control.
QString feld(qv::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

} // namespace

Tadressenverwaltung::Tadressenverwaltung(qv::ProgramServices& services, QWidget* parent)
    : qv::RecordWindow(services, parent), m_services(services), m_db(services.database()) {
    qv::Database& db = m_db;
    setObjectName(QStringLiteral("adressenverwaltung"));
    setWindowTitle(QStringLiteral("Adressenverwaltung"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);
    // The program's address search; a window made without one (alone in a test) makes its own.
    m_search = dynamic_cast<TSuchenAdrDlg*>(services.addressPicker());
    if (!m_search) {
        m_ownSearch = std::make_unique<TSuchenAdrDlg>(services, this);
        m_search = m_ownSearch.get();
    }
    // A failed read is reported and leaves the list empty, so the window then has no status tabs
    // and the status radio group no items; at most the first ten are kept, matching the tabs
    // addressTabTexts makes for them.
    try {
        m_statusGroups = qv::readStatusGroups(db).mid(0, qv::addresstab::MaxStatusGroups);
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    // Both cursors exist before buildLayout, which binds the data sources and controls to them;
    // they are opened only in openTables, after connectSignals has set the table hooks.
    m_addresses = std::make_unique<qv::Table>(db, qv::tables::adr_dat);
    m_breeds = std::make_unique<qv::Table>(db, qv::tables::rasse);
    buildLayout();
    connectSignals();
    openTables();
    m_services.translate(this);
    // The status tabs carry the breeder's own group names, which no language row may replace.
    for (int i = 0; i < m_statusGroups.size(); ++i)
        TabSet1->setTabText(qv::addresstab::FirstStatus + i, m_statusGroups[i]);

    // With a client size from the main window, the book takes that size less 7 by 59 pixels;
    // without one it starts at 940 by 600.
    if (const std::optional<QSize> s = m_services.clientSize())
        resize(s->width() - 7, s->height() - 59);
    else
        resize(940, 600);
    // With the Anzeigen setting on, the main window's animal list is hidden while the book is
    // open; mayClose shows it again under the same setting.
    if (m_services.settings().Anzeigen) m_services.showAnimalList(false);
    DBEditName->setFocus();
}

Tadressenverwaltung::~Tadressenverwaltung() {
    // The dialogs made here are children of the window; the unique_ptrs release them before Qt would.
    m_ownSearch.reset();
}

// ---------------------------------------------------------------------------------------------------
// building

void Tadressenverwaltung::buildLayout() {
    // setRecordTable comes first because dataSource() below is the base's source for this table,
    // and every control on both pages binds to it.
    setRecordTable(m_addresses.get());
    DataSourceAddresses = dataSource();
    DataSourceBreed = m_services.dataSource(m_breeds.get(), this);

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setShape(QTabBar::RoundedNorth);
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(true);
    qv::setTag(TabSet1, TagTabSet);
    for (const QString& t : qv::addressTabTexts(m_statusGroups))
        TabSet1->addTab(t);
    // The AZ index is set before the currentChanged connection, so building the bar runs no
    // TabSet1Change while the tables are still closed.
    TabSet1->setCurrentIndex(qv::addresstab::AZ);
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int i) {
        // Tab changes by the user and by setCurrentIndex in chooseTab both arrive here; while
        // m_switchingTab is set they are ignored.
        if (!m_switchingTab) TabSet1Change(i);
    });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* fields = fieldsPage();
    QWidget* table = tablePage();
    PageControl1->addTab(fields, QStringLiteral("&Felder"));
    PageControl1->addTab(table, QStringLiteral("&Tabelle"));
    qv::setTag(fields, TagPageFields);
    qv::setTag(table, TagPageTable);

    DBNavigatorSpec1 = navigator();
    qv::setTag(DBNavigatorSpec1, TagNavigator);
    DBNavigatorSpec1->setFixedHeight(26);
    // Moving with the navigator closes the remark panel and refreshes the remark marker for the
    // new record.
    connect(DBNavigatorSpec1, &TDBNavigatorSpec::OnClick, this, [this](TNavigateBtn) {
        PanelRemark->hide();
        updateRemarksButton();
    });

    auto knopf = [&](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    // A button with a drop-down: a plain click and the Vorschau item run the report with false
    // (preview), the PDF item with true (save as PDF).
    auto printButton = [&](const QString& text, int tag, const char* name, std::function<void(bool)> run) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setMinimumHeight(26);
        qv::setTag(b, tag);
        auto* menu = new QMenu(b);
        QAction* preview = menu->addAction(QStringLiteral("Vorschau"));
        QAction* pdf = menu->addAction(QStringLiteral("Als PDF speichern …"));
        qv::setTag(preview, TagPreview);
        qv::setTag(pdf, TagPdf);
        connect(preview, &QAction::triggered, this, [run] { run(false); });
        connect(pdf, &QAction::triggered, this, [run] { run(true); });
        b->setMenu(menu);
        connect(b, &QToolButton::clicked, this, [run] { run(false); });
        return b;
    };
    BitBtnHinzufuegen = knopf(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnHinzufuegen");
    BitBtnSpeichern = knopf(QStringLiteral("Speichern"), TagSave, "BitBtnSpeichern");
    BitBtnAbbruch = knopf(QStringLiteral("R&ückgängig"), TagAbort, "BitBtnAbbruch");
    BitBtnLoeschen = knopf(QStringLiteral("L&öschen"), TagDelete, "BitBtnLoeschen");
    BitBtnDruckenSatz =
        printButton(QStringLiteral("Adresse"), TagPrintRecord, "BitBtnDruckenSatz", [this](bool pdf) {
            try {
                // checkBrowseMode runs first because reportAddress reads the address from the
                // database by its number through readOne, not from the controls.
                DataSourceAddresses->checkBrowseMode();
                showReport(reportAddress(), pdf);
            } catch (const std::exception& e) {
                reportStorageError(e);
            }
        });
    BitBtnDruckenliste =
        printButton(QStringLiteral("Liste"), TagPrintList, "BitBtnDruckenliste", [this](bool pdf) {
            try {
                DataSourceAddresses->checkBrowseMode();
                // The list prints every hit of the search dialog's result, not the marked rows; a
                // cancelled dialog, a closed result or no hits prints nothing.
                if (m_search->openDialog() != QDialog::Accepted || !m_search->Query1().isOpen() ||
                    m_search->Query1().count() == 0)
                    return;
                showReport(reportList(m_search->Query1().hits()), pdf);
            } catch (const std::exception& e) {
                reportStorageError(e);
            }
        });
    BitBtnzip = knopf(QStringLiteral("eMail Gruppe"), TagZip, "BitBtnzip");
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    BitBtnZurueck = knopf(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck");
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(BitBtnSpeichern, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { BitBtnAbbruchClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(BitBtnzip, &QPushButton::clicked, this, [this] { ButtonZipClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { ButtonBackClick(); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(DBNavigatorSpec1, 0);
    bar->addSpacing(10);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtnHinzufuegen, BitBtnSpeichern, BitBtnAbbruch, BitBtnLoeschen})
        bar->addWidget(w);
    bar->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnDruckenSatz, BitBtnDruckenliste, BitBtnzip})
        bar->addWidget(w);
    bar->addSpacing(10);
    bar->addWidget(BitBtnHilfe);
    bar->addWidget(BitBtnZurueck);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(4);
    mainLayout->addWidget(TabSet1);
    mainLayout->addWidget(PageControl1, 1);
    mainLayout->addLayout(bar);
    // Rückgängig and Speichern are handed to the base, which switches them with the input state;
    // setEditState sets them as well.
    setEditButtons({BitBtnAbbruch, BitBtnSpeichern});
}

QWidget* Tadressenverwaltung::fieldsPage() {
    auto* page = new QWidget;
    auto edit = [&](const char* name, const char* field, int maxWidth = 0) {
        auto* e = new qv::DBEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(DataSourceAddresses);
        e->setDataField(QString::fromLatin1(field));
        if (maxWidth) e->setMaximumWidth(maxWidth);
        return e;
    };
    DBComboBoxSalutation = new qv::DBComboBox(page);
    DBComboBoxSalutation->setObjectName(QStringLiteral("DBComboBoxAnrede"));
    DBComboBoxSalutation->setEditable(true);
    DBComboBoxSalutation->setDataSource(DataSourceAddresses);
    DBComboBoxSalutation->setDataField(QStringLiteral("Anrede"));
    // The salutation list follows german(); the combo stays editable, so any other text can be
    // stored too.
    DBComboBoxSalutation->setItems(m_services.german() ? QStringList{"Frau", "Herr", "Familie", "Firma"}
                                                       : QStringList{"Mrs.", "Mr.", "Mr. & Mrs.", "Company"});
    DBComboBoxSalutation->setMaximumWidth(180);
    DBEditName = edit("DBEditName", "Name");
    DBEditFirstName = edit("DBEditVorname", "Vorname");
    DBEditKennel = edit("DBEditZwinger", "Zwinger");
    DBEditStreet = edit("DBEditStrasse", "Strasse");
    DBEditPostcode = edit("DBEditPlz", "Plz", 80);
    DBEditCity = edit("DBEditOrt", "Ort");
    DBEditLand = edit("DBEditLand", "Land");
    DBEditBirthday = edit("DBEditGeburtstag", "Geburtstag", 110);
    DBEditPhone = edit("DBEditTelefon", "Telefon");
    DBEditFax = edit("DBEditTelefax", "Telefax");
    DBEditHandy = edit("DBEditHandy", "Handy");
    DBEditEmail = edit("DBEditEmail", "email");
    DBEditHomepage = edit("DBEditHomepage", "Homepage");
    // Focus leaving either edit reaches eventFilter, which runs the duplicate check in NameExit.
    DBEditName->installEventFilter(this);
    DBEditFirstName->installEventFilter(this);

    // Stores the breed code RCode in the address's Rasse field and shows the breed name; the list
    // comes from the breed cursor, which openTables puts on its RasseName index.
    DBLookupComboBoxRasse = new qv::DBLookupComboBox(page);
    DBLookupComboBoxRasse->setObjectName(QStringLiteral("DBLookupComboBoxRasse"));
    DBLookupComboBoxRasse->setDataSource(DataSourceAddresses);
    DBLookupComboBoxRasse->setDataField(QStringLiteral("Rasse"));
    DBLookupComboBoxRasse->setListSource(DataSourceBreed);
    DBLookupComboBoxRasse->setKeyField(QStringLiteral("RCode"));
    DBLookupComboBoxRasse->setListField(QStringLiteral("RName"));

    BitBtn1 = new QPushButton(QStringLiteral("…"), page);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Kalender"));
    qv::setTag(BitBtn1, TagCalendar);
    BitBtn1->setFixedWidth(30);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    BitBtnEMail = new QPushButton(QStringLiteral("E-Mail schreiben"), page);
    BitBtnEMail->setObjectName(QStringLiteral("BitBtnEMail"));
    qv::setTag(BitBtnEMail, TagEMail);
    connect(BitBtnEMail, &QPushButton::clicked, this, [this] { BitBtnEMailClick(); });

    Label1 = new QLabel(page);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::RichText);
    Label1->setCursor(Qt::PointingHandCursor);
    // The link only signals a click; Label1Click reads the homepage again from the record rather
    // than from the link text.
    connect(Label1, &QLabel::linkActivated, this, [this] { Label1Click(); });
    // The link text follows typing in the homepage edit before anything is posted.
    connect(DBEditHomepage, &QLineEdit::textChanged, this, [this] { showHomepage(); });

    DBStatus = new qv::DBRadioGroup(QStringLiteral("Status"), page);
    DBStatus->setObjectName(QStringLiteral("DBStatus"));
    qv::setTag(DBStatus, TagStatus);
    DBStatus->setDataSource(DataSourceAddresses);
    DBStatus->setDataField(QStringLiteral("Status"));
    DBStatus->setColumns(3);
    DBStatus->setItems(m_statusGroups);

    ButtonBemerkung = new QPushButton(QStringLiteral("&Bemerkung"), page);
    ButtonBemerkung->setObjectName(QStringLiteral("ButtonBemerkung"));
    qv::setTag(ButtonBemerkung, TagRemark);
    connect(ButtonBemerkung, &QPushButton::clicked, this, [this] { ButtonRemarkClick(); });

    // The remark panel sits beside the two field columns and starts hidden; ButtonBemerkung shows
    // it, and its own Zurück button, the navigator and every tab change hide it.
    PanelRemark = new QFrame(page);
    PanelRemark->setObjectName(QStringLiteral("PanelBemerkung"));
    PanelRemark->setFrameShape(QFrame::StyledPanel);
    PanelRemark->setAutoFillBackground(true);
    DBMemoRemark = new qv::DBMemo(PanelRemark);
    DBMemoRemark->setObjectName(QStringLiteral("DBMemoBemerkung"));
    DBMemoRemark->setDataSource(DataSourceAddresses);
    DBMemoRemark->setDataField(QStringLiteral("Bemerkung"));
    ButtonEnde = new QPushButton(QStringLiteral("&Zurück"), PanelRemark);
    ButtonEnde->setObjectName(QStringLiteral("ButtonEnde"));
    qv::setTag(ButtonEnde, TagClose);
    connect(ButtonEnde, &QPushButton::clicked, this, [this] { ButtonEndClick(); });
    auto* pb = new QVBoxLayout(PanelRemark);
    auto* remarkTitle = new QLabel(QStringLiteral("<b>Bemerkung</b>"), PanelRemark);
    pb->addWidget(remarkTitle);
    pb->addWidget(DBMemoRemark, 1);
    auto* pbk = new QHBoxLayout;
    pbk->addStretch();
    pbk->addWidget(ButtonEnde);
    pb->addLayout(pbk);
    PanelRemark->hide();

    auto label = [&](const QString& text, int tag, QWidget* buddy) {
        auto* l = new QLabel(text, page);
        qv::setTag(l, tag);
        l->setBuddy(buddy);
        return l;
    };
    auto* links = new QFormLayout;
    links->setLabelAlignment(Qt::AlignRight);
    links->addRow(label(QStringLiteral("&Anrede"), TagSalutation, DBComboBoxSalutation),
                  DBComboBoxSalutation);
    links->addRow(label(QStringLiteral("&Name"), TagName, DBEditName), DBEditName);
    links->addRow(label(QStringLiteral("&Vorname"), TagFirstName, DBEditFirstName), DBEditFirstName);
    links->addRow(label(QStringLiteral("&Zwinger"), TagKennel, DBEditKennel), DBEditKennel);
    links->addRow(label(QStringLiteral("&Rasse"), TagBreed, DBLookupComboBoxRasse), DBLookupComboBoxRasse);
    links->addRow(label(QStringLiteral("&Straße"), TagStreet, DBEditStreet), DBEditStreet);
    auto* postcodeCity = new QHBoxLayout;
    postcodeCity->addWidget(DBEditPostcode);
    postcodeCity->addWidget(DBEditCity, 1);
    links->addRow(label(QStringLiteral("&PLZ / Ort"), TagPostcodeCity, DBEditPostcode), postcodeCity);
    links->addRow(label(QStringLiteral("&Land"), TagCountry, DBEditLand), DBEditLand);
    auto* born = new QHBoxLayout;
    born->addWidget(DBEditBirthday);
    born->addWidget(BitBtn1);
    born->addStretch();
    links->addRow(label(QStringLiteral("&Geburtstag"), TagBirthday, DBEditBirthday), born);

    auto* rechts = new QFormLayout;
    rechts->setLabelAlignment(Qt::AlignRight);
    rechts->addRow(label(QStringLiteral("&Telefon"), TagPhone, DBEditPhone), DBEditPhone);
    rechts->addRow(label(QStringLiteral("Tele&fax"), TagFax, DBEditFax), DBEditFax);
    rechts->addRow(label(QStringLiteral("&Handy"), TagMobile, DBEditHandy), DBEditHandy);
    rechts->addRow(label(QStringLiteral("&E-Mail"), TagEmail, DBEditEmail), DBEditEmail);
    auto* mail = new QHBoxLayout;
    mail->addStretch();
    mail->addWidget(BitBtnEMail);
    rechts->addRow(QString(), mail);
    rechts->addRow(label(QStringLiteral("Home&page"), TagHomepage, DBEditHomepage), DBEditHomepage);
    rechts->addRow(QString(), Label1);
    auto* bem = new QHBoxLayout;
    bem->addStretch();
    bem->addWidget(ButtonBemerkung);
    rechts->addRow(QString(), bem);

    auto* columns = new QHBoxLayout;
    columns->addLayout(links, 1);
    columns->addSpacing(16);
    columns->addLayout(rechts, 1);
    columns->addWidget(PanelRemark, 1);

    auto* l = new QVBoxLayout(page);
    l->addLayout(columns);
    l->addWidget(DBStatus);
    l->addStretch();
    return page;
}

QWidget* Tadressenverwaltung::tablePage() {
    auto* page = new QWidget;
    DBGrid1 = new qv::DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSourceAddresses);
    // Each column is field, caption and width.
    DBGrid1->setColumns({
        {QStringLiteral("Name"), QStringLiteral("Name"), 140},
        {QStringLiteral("Vorname"), QStringLiteral("Vorname"), 110},
        {QStringLiteral("Zwinger"), QStringLiteral("Zwinger"), 130},
        {QStringLiteral("Strasse"), QStringLiteral("Straße"), 140},
        {QStringLiteral("Plz"), QStringLiteral("PLZ"), 55},
        {QStringLiteral("Ort"), QStringLiteral("Ort"), 110},
        {QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag"), 85},
        {QStringLiteral("Telefon"), QStringLiteral("Telefon"), 100},
        {QStringLiteral("Telefax"), QStringLiteral("Telefax"), 100},
        {QStringLiteral("Land"), QStringLiteral("Land"), 50},
        {QStringLiteral("Status"), QStringLiteral("Status"), 100},
    });
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBGrid1);
    return page;
}

void Tadressenverwaltung::openTables() {
    // Each table is opened in its own try block, so a failing breed table still leaves the
    // addresses usable, and both errors are reported.
    try {
        m_breeds->open();
        m_breeds->setIndexName(QStringLiteral("RasseName"));
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    try {
        m_addresses->open();
        // The cursor starts on AdrName, the index of the letter and AZ tabs; applyAddressTab
        // switches it only when a tab needs another.
        m_addresses->setIndexName(QStringLiteral("AdrName"));
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    updateRemarksButton();
    showHomepage();
}

void Tadressenverwaltung::connectSignals() {
    qv::Table& t = *m_addresses;
    t.beforeInsert = [this](qv::Table& tab) {
        // A new address must be visible whatever range was chosen.
        Q_UNUSED(tab);
        // It runs for every insert, the Neu tab's append included, so the cursor holds the whole
        // list while the bar still shows Neu.
        qv::applyAddressTab(*m_addresses, qv::adrTab(qv::addresstab::AZ, m_statusGroups));
    };
    connect(&t, &qv::Table::afterInsert, this, [this] {
        // A new address gets the first status group as its status; without groups the field keeps
        // whatever the insert left in it.
        if (!m_statusGroups.isEmpty())
            m_addresses->fieldByName(QStringLiteral("Status")).setAsString(m_statusGroups.first());
        setEditState(true);
        DBEditName->setFocus();
    });
    connect(&t, &qv::Table::afterEdit, this, [this] { setEditState(true); });
    // Throwing qv::Abort stops the post; the record is then either cancelled with the book back on
    // AZ, or left in edit for more input.
    t.beforePost = [this](qv::Table& tab) {
        // With the speichern setting off, each save is asked for, and any answer but Yes drops the
        // input.
        if (!m_services.settings().speichern &&
            m_services.message(MsgSave, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, this) != MessageService::Yes) {
            tab.cancel();
            chooseTab(qv::addresstab::AZ);
            setEditState(false);
            throw qv::Abort();
        }
        // A name of only blanks counts as missing. Yes cancels the input and returns to AZ; No
        // keeps the record in edit so the name can be typed; both abort this post.
        if (feld(tab, "Name").trimmed().isEmpty()) {
            const QString question = QStringLiteral("Name fehlt! Eingabe abbrechen");
            if (m_services.messageBox(question, MessageService::Kind::Error,
                                      MessageService::Yes | MessageService::No,
                                      this) == MessageService::Yes) {
                tab.cancel();
                chooseTab(qv::addresstab::AZ);
                setEditState(false);
            }
            throw qv::Abort();
        }
        // After the post the state is no longer Insert, so whether this was a new record is left
        // on the table for afterPost to read.
        tab.setProperty("qvEinfuegen", tab.state() == qv::Table::State::Insert);
    };
    connect(&t, &qv::Table::afterPost, this, [this] {
        // The flag is read and cleared at once, so the post of a later edit does not count as an
        // insert.
        const bool neu = m_addresses->property("qvEinfuegen").toBool();
        m_addresses->setProperty("qvEinfuegen", false);
        // Leaving Neu after the post puts the bar back on AZ and applies its range.
        if (tabIndex() == qv::addresstab::New) chooseTab(qv::addresstab::AZ);
        setEditState(false);
        m_addresses->flushBuffers();
        // Only a new address posted while an animal request is pending is reported, and the
        // request is cleared before the signal. Example: openForAnimalAs with address 0 opens Neu
        // and remembers Breeder; posting the new record emits Breeder with the current address
        // number.
        if (neu && m_animalPurpose) {
            const auto purpose = *m_animalPurpose;
            m_animalPurpose.reset();
            emit addressForAnimalPosted(purpose, currentAddress());
        }
    });
    connect(&t, &qv::Table::afterCancel, this, [this] {
        setEditState(false);
        // Cancelling also drops any pending animal request, so a later insert is not reported to
        // the animal window.
        m_animalPurpose.reset();
    });
    connect(&t, &qv::Table::afterDelete, this, [this] { setEditState(false); });
    connect(DataSourceAddresses, &qv::DataSource::dataChanged, this, [this] {
        updateRemarksButton();
        showHomepage();
    });
}

// ---------------------------------------------------------------------------------------------------
// state

int Tadressenverwaltung::tabIndex() const {
    return TabSet1->currentIndex();
}

qint64 Tadressenverwaltung::currentAddress() const {
    // 0 for a closed or empty cursor; moveTo ignores 0.
    if (!m_addresses->isOpen() || m_addresses->isEmpty()) return 0;
    return m_addresses->fieldByName(QStringLiteral("LaufendeNr")).asLargeInt();
}

bool Tadressenverwaltung::remarkVisible() const {
    return !PanelRemark->isHidden();
}

void Tadressenverwaltung::setEditState(bool an) {
    // The record-window base enables them while there is input; a new record has some at once.
    BitBtnAbbruch->setEnabled(an || DataSourceAddresses->isEditing());
    BitBtnSpeichern->setEnabled(an || DataSourceAddresses->isEditing());
}

void Tadressenverwaltung::updateRemarksButton() {
    // A remark of only blanks counts as none; an existing remark is flagged by the arrow prefix on
    // the button text.
    const bool has = m_addresses->isOpen() && !feld(*m_addresses, "Bemerkung").trimmed().isEmpty();
    ButtonBemerkung->setText(has ? QStringLiteral("->Bemerkung") : QStringLiteral("Bemerkung"));
}

void Tadressenverwaltung::showHomepage() {
    QString text = DBEditHomepage->text().trimmed();
    // Without a homepage, the maker page from the settings is shown instead; the text is
    // HTML-escaped because the label renders rich text.
    if (text.isEmpty()) text = qv::makerAddress(m_services.settings().MakerPage);
    Label1->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
}

void Tadressenverwaltung::reportStorageError(const std::exception& e) {
    reportError(e, QStringLiteral("adr_dat"));
}

void Tadressenverwaltung::moveTo(qint64 num) {
    // Numbers of 0 or below are ignored.
    if (num > 0) m_addresses->locate(QStringLiteral("LaufendeNr"), {num});
}

void Tadressenverwaltung::chooseTab(int index) {
    // setCurrentIndex emits no currentChanged for the tab already shown, so TabSet1Change is run
    // directly; this applies the range again, for example AZ again after posting from AZ.
    if (TabSet1->currentIndex() == index) {
        TabSet1Change(index);
        return;
    }
    TabSet1->setCurrentIndex(index); // runs TabSet1Change
}

// ---------------------------------------------------------------------------------------------------
// opening

void Tadressenverwaltung::FormActivate() {
    // Each activation drops any pending animal request and shows the whole list.
    m_animalPurpose.reset();
    chooseTab(qv::addresstab::AZ);
}

// Example: Besitzer with animalStatus 1 gives AZ with no position and returns 0; Breeder with
// address 42 gives AZ, moves to 42 and returns the current address number; address 0 opens Neu,
// remembers the purpose and returns 0.
qint64 Tadressenverwaltung::openForAnimalAs(qv::AddressPurpose purpose, qint64 address, int animalStatus) {
    const qv::AddressAnimalDecision e = qv::addressForAnimal(purpose, address, animalStatus);
    // An older request is dropped first, so only the Neu branch leaves one pending.
    m_animalPurpose.reset();
    if (e.tab == qv::addresstab::New) {
        chooseTab(qv::addresstab::New);
        m_animalPurpose = purpose;
        return 0;
    }
    chooseTab(qv::addresstab::AZ);
    if (e.position) moveTo(e.position);
    return e.position ? currentAddress() : 0;
}

// ---------------------------------------------------------------------------------------------------
// tab bar and commands

void Tadressenverwaltung::TabSet1Change(int index) {
    try {
        // Pending input is settled before the range changes; a failure is reported, and the tab is
        // still applied.
        DataSourceAddresses->checkBrowseMode();
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    PanelRemark->hide();
    const qv::AdrTab tab = qv::adrTab(index, m_statusGroups);
    // Controls are disabled while the cursor changes range and enabled again on every path,
    // including after an error.
    DataSourceAddresses->disableControls();
    try {
        switch (tab.art) {
        case qv::AdrTab::Art::Bereich:
        case qv::AdrTab::Art::Status:
        case qv::AdrTab::Art::All:
            qv::applyAddressTab(*m_addresses, tab);
            break;
        case qv::AdrTab::Art::Search: {
            // Controls are on while the search dialog runs and off again while the cursor moves.
            DataSourceAddresses->enableControls();
            const bool ok = m_search->openDialog() == QDialog::Accepted && m_search->chosen();
            DataSourceAddresses->disableControls();
            // A search always ends on the whole list, moved to the chosen address when the dialog
            // was accepted with one.
            qv::applyAddressTab(*m_addresses, qv::adrTab(qv::addresstab::AZ, m_statusGroups));
            if (ok) moveTo(m_search->chosen()->serialNumber);
            DataSourceAddresses->enableControls();
            // The bar still shows Suche here; chooseTab switches it to AZ, which runs this method
            // again through currentChanged with the AZ range and the remark refresh, so this
            // branch returns early.
            chooseTab(qv::addresstab::AZ);
            return;
        }
        case qv::AdrTab::Art::New:
            // append starts a new record through beforeInsert and afterInsert, which show the
            // whole list and set the first status group.
            m_addresses->append();
            break;
        }
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    DataSourceAddresses->enableControls();
    updateRemarksButton();
}

void Tadressenverwaltung::ButtonAddClick() {
    chooseTab(qv::addresstab::New);
}

void Tadressenverwaltung::ButtonSaveClick() {
    try {
        // flushBuffers runs only when post returns without throwing.
        DataSourceAddresses->post();
        m_addresses->flushBuffers();
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
}

void Tadressenverwaltung::BitBtnAbbruchClick() {
    // cancel fires afterCancel, which also drops a pending animal request.
    DataSourceAddresses->cancel();
    if (tabIndex() == qv::addresstab::New) chooseTab(qv::addresstab::AZ);
    setEditState(false);
}

void Tadressenverwaltung::ButtonDeleteClick() {
    if (m_services.message(MsgDelete, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                           {}, this) == MessageService::Yes) {
        try {
            // An unposted new record is only cancelled, and an empty table deletes nothing; after
            // either, a Neu tab returns to AZ.
            if (DataSourceAddresses->isEditing() && m_addresses->state() == qv::Table::State::Insert)
                m_addresses->cancel();
            else if (!m_addresses->isEmpty())
                m_addresses->deleteRecord();
        } catch (const std::exception& e) {
            reportStorageError(e);
        }
        if (tabIndex() == qv::addresstab::New) chooseTab(qv::addresstab::AZ);
    }
    // This runs even when the deletion was declined, so Rückgängig matches the data source's edit
    // state.
    BitBtnAbbruch->setEnabled(DataSourceAddresses->isEditing());
}

void Tadressenverwaltung::ButtonHelpClick() {
    m_services.showHelp(HelpTopic, this);
}

void Tadressenverwaltung::ButtonBackClick() {
    close();
}

void Tadressenverwaltung::ButtonRemarkClick() {
    PanelRemark->show();
    DBMemoRemark->setFocus();
}

void Tadressenverwaltung::ButtonEndClick() {
    PanelRemark->hide();
    updateRemarksButton();
}

void Tadressenverwaltung::BitBtn1Click() {
    // The calendar starts at the stored birthday, or at today when none is valid; a cancelled
    // dialog changes nothing.
    const QDate start = m_addresses->fieldByName(QStringLiteral("Geburtstag")).asDate();
    const auto datum = m_services.chooseDate(start.isValid() ? start : QDate::currentDate(), this);
    if (!datum) return;
    try {
        // Entering edit fires afterEdit, which enables Speichern and Rückgängig.
        if (!DataSourceAddresses->isEditing()) m_addresses->edit();
        m_addresses->fieldByName(QStringLiteral("Geburtstag")).setAsDate(*datum);
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
}

void Tadressenverwaltung::NameExit() {
    // The check runs only for an unposted new record with SuchebeiNeuaufnahmeAdresse on and a name
    // typed; m_checkName prevents a nested run while the check is working, for example when its
    // own steps move focus out of a name field.
    if (m_checkName || m_addresses->state() != qv::Table::State::Insert ||
        !m_services.settings().SuchebeiNeuaufnahmeAdresse)
        return;
    const QString name = feld(*m_addresses, "Name");
    const QString firstName = feld(*m_addresses, "Vorname");
    if (name.isEmpty()) return;
    m_checkName = true;
    try {
        // addressWithSameName uses a cursor of its own, so the record being typed stays current.
        // When an address with this name and first name exists and the user does not keep the new
        // one, the input is dropped and the book moves to the existing address.
        const qint64 existing = qv::addressWithSameName(m_db, name, firstName);
        if (existing && !m_services.keepNewAddress(this)) {
            m_addresses->cancel();
            setEditState(false);
            chooseTab(qv::addresstab::AZ);
            moveTo(existing);
        }
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    m_checkName = false;
}

// ---------------------------------------------------------------------------------------------------
// links and mail

void Tadressenverwaltung::Label1Click() {
    QString text = feld(*m_addresses, "Homepage").trimmed();
    if (text.isEmpty()) text = qv::makerAddress(m_services.settings().MakerPage);
    // homepageUrl gives nothing for text that is not a web address; that case is reported in
    // German and English, and nothing opens.
    const auto url = qv::homepageUrl(text);
    if (!url) {
        m_services.messageBox(MessageService::bilingual(QStringLiteral("Keine Internetadresse: ") + text,
                                                        QStringLiteral("Not a web address: ") + text),
                              MessageService::Kind::Warning, MessageService::Ok, this);
        return;
    }
    m_services.openUrl(*url);
}

void Tadressenverwaltung::BitBtnEMailClick() {
    const QUrl url = qv::mailUrl(feld(*m_addresses, "email"));
    // When mailUrl makes no URL from the e-mail field, nothing opens.
    if (!url.isEmpty()) m_services.openUrl(url);
}

void Tadressenverwaltung::ButtonZipClick() {
    try {
        DataSourceAddresses->checkBrowseMode();
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    // Multiple selection is on for this dialog only and is turned off again whatever the outcome.
    m_search->setMultipleSelection(true);
    if (m_search->openDialog() == QDialog::Accepted) {
        const QList<int> rows = m_search->markedRows();
        if (rows.isEmpty()) {
            m_services.message(MsgNothingMarked, MessageService::Kind::Information, MessageService::Ok, {},
                               this);
        } else {
            QStringList addresses;
            // Each marked row indexes the search result's hits. Each address is collected alone,
            // so every entry of withoutEmail gets its own message box, and processEvents keeps the
            // window painting between them.
            for (int z : rows) {
                const qv::AddressHit& t = m_search->Query1().hits().at(z);
                const qv::GroupMail g = qv::collectGroupMail({{t.display, t.email}});
                addresses += g.addresses;
                for (const QString& without : g.withoutEmail)
                    m_services.messageBox(qv::noEmailText(without), MessageService::Kind::Information,
                                          MessageService::Ok, this);
                QApplication::processEvents();
            }
            // All collected addresses go into one mail, built with the user's own first name and
            // name; with none collected, no mail opens.
            if (!addresses.isEmpty()) {
                const qv::OwnData ownAddress = m_services.ownData();
                m_services.openUrl(qv::groupMailUrl(addresses, ownAddress.firstName, ownAddress.name));
            }
        }
    }
    m_search->setMultipleSelection(false);
}

// ---------------------------------------------------------------------------------------------------
// printouts

namespace {
// Report options from the settings: the print offsets, the maker page and the language base.
qv::AddressReportOptions options(const qv::ProgramServices& services) {
    const tsysteminfo& info = services.settings();
    qv::AddressReportOptions o;
    o.printLeft = info.Drucklinks;
    o.printTop = info.Druckoben;
    o.makerPage = info.MakerPage;
    o.languageBase = services.languageBase();
    return o;
}
} // namespace

qv::ReportDocument Tadressenverwaltung::reportAddress() {
    // The current address is read again from the database by its number; with a closed or empty
    // cursor the number is 0 and readOne gives an empty hit.
    const qv::AddressHit a = qv::AddressSearch::readOne(m_db, currentAddress());
    return qv::TReportAdresse(a, options(m_services)).layout();
}

qv::ReportDocument Tadressenverwaltung::reportList(const QVector<qv::AddressHit>& addresses) {
    return qv::TReportAdressenListe(addresses, options(m_services)).layout();
}

// false previews; true asks for a PDF file named after the report title in the home directory.
// Cancelling the file choice saves nothing, and a failed write is reported in both languages.
void Tadressenverwaltung::showReport(const qv::ReportDocument& doc, bool pdf) {
    if (!pdf) {
        m_services.preview(doc, this);
        return;
    }
    const QString suggestion = QDir::home().filePath(doc.title + QStringLiteral(".pdf"));
    const QString file =
        m_services.chooseFile({qv::FileRequest::Kind::Save, QStringLiteral("Als PDF speichern"), suggestion,
                               QStringLiteral("PDF (*.pdf)")},
                              this);
    if (file.isEmpty()) return;
    if (!m_services.savePdf(doc, file))
        m_services.messageBox(
            MessageService::bilingual(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file,
                                      QStringLiteral("The file cannot be written: ") + file),
            MessageService::Kind::Error, MessageService::Ok, this);
}

// ---------------------------------------------------------------------------------------------------
// window events

bool Tadressenverwaltung::eventFilter(QObject* watched, QEvent* e) {
    // Focus leaving the name or first name edit runs the duplicate check; the event is passed on
    // either way, so the edit still handles it.
    if (e->type() == QEvent::FocusOut && (watched == DBEditName || watched == DBEditFirstName)) NameExit();
    return QWidget::eventFilter(watched, e);
}

bool Tadressenverwaltung::mayClose() {
    // Pending input is posted; a refused post keeps the window.
    if (!postPending()) return false;
    try {
        // Errors while closing the tables are reported but do not keep the window open.
        if (m_breeds->isOpen()) m_breeds->close();
        if (m_addresses->isOpen()) m_addresses->close();
    } catch (const std::exception& ex) {
        reportStorageError(ex);
    }
    // Shows the animal list again under the same Anzeigen setting the constructor used to hide it,
    // and refits the child windows unless Fenstergroesse is set.
    if (m_services.settings().Anzeigen) m_services.showAnimalList(true);
    if (!m_services.settings().Fenstergroesse) m_services.fitWindows();
    return true;
}
