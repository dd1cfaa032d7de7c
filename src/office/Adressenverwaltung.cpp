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

constexpr int HilfeThema = 130;
constexpr int MeldungLoeschen = 28;
constexpr int MeldungSpeichern = 29;
constexpr int MeldungNichtsMarkiert = 161;

// The tab bar and the navigator take the rows after their own for their tabs and hints, so each has a
// block of its own, large enough for every tab (eleven fixed ones and up to ten status groups).
enum Tag {
    TagForm = 5100,
    TagSeiteFelder = 5102,
    TagSeiteTabelle,
    TagAnrede,
    TagName,
    TagVorname,
    TagZwinger,
    TagRasse,
    TagStrasse,
    TagPlzOrt,
    TagLand,
    TagGeburtstag,
    TagTelefon,
    TagTelefax,
    TagHandy,
    TagEmail,
    TagHomepage,
    TagStatus,
    TagBemerkung = 5120,
    TagEnde,
    TagEMail,
    TagHinzufuegen,
    TagSpeichern,
    TagAbbruch,
    TagLoeschen,
    TagDruckenSatz,
    TagDruckenListe,
    TagZip,
    TagHilfe,
    TagZurueck,
    TagKalender = 5133,
    TagVorschau,
    TagPdf,
    TagTabSet = 5300,    // tabs 5301-5321
    TagNavigator = 5330, // hints 5331-5344
};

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
    try {
        m_statusGroups = qv::statusGruppenLesen(db).mid(0, qv::adrtab::MaxStatusGruppen);
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    m_addresses = std::make_unique<qv::Table>(db, qv::tables::adr_dat);
    m_breeds = std::make_unique<qv::Table>(db, qv::tables::rasse);
    buildLayout();
    connectSignals();
    openTables();
    m_services.translate(this);
    // The status tabs carry the breeder's own group names, which no language row may replace.
    for (int i = 0; i < m_statusGroups.size(); ++i)
        TabSet1->setTabText(qv::adrtab::ErsterStatus + i, m_statusGroups[i]);

    if (const std::optional<QSize> s = m_services.clientSize())
        resize(s->width() - 7, s->height() - 59);
    else
        resize(940, 600);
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
    setRecordTable(m_addresses.get());
    DataSourceAdressen = dataSource();
    DataSourceRasse = m_services.dataSource(m_breeds.get(), this);

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setShape(QTabBar::RoundedNorth);
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(true);
    qv::setTag(TabSet1, TagTabSet);
    for (const QString& t : qv::adrTabTexte(m_statusGroups))
        TabSet1->addTab(t);
    TabSet1->setCurrentIndex(qv::adrtab::AZ);
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_switchingTab) TabSet1Change(i);
    });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* felder = fieldsPage();
    QWidget* tabelle = tablePage();
    PageControl1->addTab(felder, QStringLiteral("&Felder"));
    PageControl1->addTab(tabelle, QStringLiteral("&Tabelle"));
    qv::setTag(felder, TagSeiteFelder);
    qv::setTag(tabelle, TagSeiteTabelle);

    DBNavigatorSpec1 = navigator();
    qv::setTag(DBNavigatorSpec1, TagNavigator);
    DBNavigatorSpec1->setFixedHeight(26);
    connect(DBNavigatorSpec1, &TDBNavigatorSpec::OnClick, this, [this](TNavigateBtn) {
        PanelBemerkung->hide();
        updateRemarksButton();
    });

    auto knopf = [&](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    auto druckKnopf = [&](const QString& text, int tag, const char* name, std::function<void(bool)> run) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setMinimumHeight(26);
        qv::setTag(b, tag);
        auto* menu = new QMenu(b);
        QAction* vorschau = menu->addAction(QStringLiteral("Vorschau"));
        QAction* pdf = menu->addAction(QStringLiteral("Als PDF speichern …"));
        qv::setTag(vorschau, TagVorschau);
        qv::setTag(pdf, TagPdf);
        connect(vorschau, &QAction::triggered, this, [run] { run(false); });
        connect(pdf, &QAction::triggered, this, [run] { run(true); });
        b->setMenu(menu);
        connect(b, &QToolButton::clicked, this, [run] { run(false); });
        return b;
    };
    BitBtnHinzufuegen = knopf(QStringLiteral("H&inzufügen"), TagHinzufuegen, "BitBtnHinzufuegen");
    BitBtnSpeichern = knopf(QStringLiteral("Speichern"), TagSpeichern, "BitBtnSpeichern");
    BitBtnAbbruch = knopf(QStringLiteral("R&ückgängig"), TagAbbruch, "BitBtnAbbruch");
    BitBtnLoeschen = knopf(QStringLiteral("L&öschen"), TagLoeschen, "BitBtnLoeschen");
    BitBtnDruckenSatz =
        druckKnopf(QStringLiteral("Adresse"), TagDruckenSatz, "BitBtnDruckenSatz", [this](bool pdf) {
            try {
                DataSourceAdressen->checkBrowseMode();
                showReport(berichtAdresse(), pdf);
            } catch (const std::exception& e) {
                reportStorageError(e);
            }
        });
    BitBtnDruckenliste =
        druckKnopf(QStringLiteral("Liste"), TagDruckenListe, "BitBtnDruckenliste", [this](bool pdf) {
            try {
                DataSourceAdressen->checkBrowseMode();
                if (m_search->oeffnen() != QDialog::Accepted || !m_search->Query1().isOpen() ||
                    m_search->Query1().count() == 0)
                    return;
                showReport(berichtListe(m_search->Query1().hits()), pdf);
            } catch (const std::exception& e) {
                reportStorageError(e);
            }
        });
    BitBtnzip = knopf(QStringLiteral("eMail Gruppe"), TagZip, "BitBtnzip");
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHilfe, "BitBtnHilfe");
    BitBtnZurueck = knopf(QStringLiteral("&Zurück"), TagZurueck, "BitBtnZurueck");
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { BitBtnHinzufuegenClick(); });
    connect(BitBtnSpeichern, &QPushButton::clicked, this, [this] { BitBtnSpeichernClick(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { BitBtnAbbruchClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(BitBtnzip, &QPushButton::clicked, this, [this] { BitBtnzipClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(DBNavigatorSpec1, 0);
    leiste->addSpacing(10);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtnHinzufuegen, BitBtnSpeichern, BitBtnAbbruch, BitBtnLoeschen})
        leiste->addWidget(w);
    leiste->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnDruckenSatz, BitBtnDruckenliste, BitBtnzip})
        leiste->addWidget(w);
    leiste->addSpacing(10);
    leiste->addWidget(BitBtnHilfe);
    leiste->addWidget(BitBtnZurueck);

    auto* haupt = new QVBoxLayout(this);
    haupt->setSpacing(4);
    haupt->addWidget(TabSet1);
    haupt->addWidget(PageControl1, 1);
    haupt->addLayout(leiste);
    setEditButtons({BitBtnAbbruch, BitBtnSpeichern});
}

QWidget* Tadressenverwaltung::fieldsPage() {
    auto* seite = new QWidget;
    auto edit = [&](const char* name, const char* field, int maxWidth = 0) {
        auto* e = new qv::DBEdit(seite);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(DataSourceAdressen);
        e->setDataField(QString::fromLatin1(field));
        if (maxWidth) e->setMaximumWidth(maxWidth);
        return e;
    };
    DBComboBoxAnrede = new qv::DBComboBox(seite);
    DBComboBoxAnrede->setObjectName(QStringLiteral("DBComboBoxAnrede"));
    DBComboBoxAnrede->setEditable(true);
    DBComboBoxAnrede->setDataSource(DataSourceAdressen);
    DBComboBoxAnrede->setDataField(QStringLiteral("Anrede"));
    DBComboBoxAnrede->setItems(m_services.german() ? QStringList{"Frau", "Herr", "Familie", "Firma"}
                                                   : QStringList{"Mrs.", "Mr.", "Mr. & Mrs.", "Company"});
    DBComboBoxAnrede->setMaximumWidth(180);
    DBEditName = edit("DBEditName", "Name");
    DBEditVorname = edit("DBEditVorname", "Vorname");
    DBEditZwinger = edit("DBEditZwinger", "Zwinger");
    DBEditStrasse = edit("DBEditStrasse", "Strasse");
    DBEditPlz = edit("DBEditPlz", "Plz", 80);
    DBEditOrt = edit("DBEditOrt", "Ort");
    DBEditLand = edit("DBEditLand", "Land");
    DBEditGeburtstag = edit("DBEditGeburtstag", "Geburtstag", 110);
    DBEditTelefon = edit("DBEditTelefon", "Telefon");
    DBEditTelefax = edit("DBEditTelefax", "Telefax");
    DBEditHandy = edit("DBEditHandy", "Handy");
    DBEditEmail = edit("DBEditEmail", "email");
    DBEditHomepage = edit("DBEditHomepage", "Homepage");
    DBEditName->installEventFilter(this);
    DBEditVorname->installEventFilter(this);

    DBLookupComboBoxRasse = new qv::DBLookupComboBox(seite);
    DBLookupComboBoxRasse->setObjectName(QStringLiteral("DBLookupComboBoxRasse"));
    DBLookupComboBoxRasse->setDataSource(DataSourceAdressen);
    DBLookupComboBoxRasse->setDataField(QStringLiteral("Rasse"));
    DBLookupComboBoxRasse->setListSource(DataSourceRasse);
    DBLookupComboBoxRasse->setKeyField(QStringLiteral("RCode"));
    DBLookupComboBoxRasse->setListField(QStringLiteral("RName"));

    BitBtn1 = new QPushButton(QStringLiteral("…"), seite);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Kalender"));
    qv::setTag(BitBtn1, TagKalender);
    BitBtn1->setFixedWidth(30);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    BitBtnEMail = new QPushButton(QStringLiteral("E-Mail schreiben"), seite);
    BitBtnEMail->setObjectName(QStringLiteral("BitBtnEMail"));
    qv::setTag(BitBtnEMail, TagEMail);
    connect(BitBtnEMail, &QPushButton::clicked, this, [this] { BitBtnEMailClick(); });

    Label1 = new QLabel(seite);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::RichText);
    Label1->setCursor(Qt::PointingHandCursor);
    connect(Label1, &QLabel::linkActivated, this, [this] { Label1Click(); });
    connect(DBEditHomepage, &QLineEdit::textChanged, this, [this] { showHomepage(); });

    DBStatus = new qv::DBRadioGroup(QStringLiteral("Status"), seite);
    DBStatus->setObjectName(QStringLiteral("DBStatus"));
    qv::setTag(DBStatus, TagStatus);
    DBStatus->setDataSource(DataSourceAdressen);
    DBStatus->setDataField(QStringLiteral("Status"));
    DBStatus->setColumns(3);
    DBStatus->setItems(m_statusGroups);

    ButtonBemerkung = new QPushButton(QStringLiteral("&Bemerkung"), seite);
    ButtonBemerkung->setObjectName(QStringLiteral("ButtonBemerkung"));
    qv::setTag(ButtonBemerkung, TagBemerkung);
    connect(ButtonBemerkung, &QPushButton::clicked, this, [this] { ButtonBemerkungClick(); });

    PanelBemerkung = new QFrame(seite);
    PanelBemerkung->setObjectName(QStringLiteral("PanelBemerkung"));
    PanelBemerkung->setFrameShape(QFrame::StyledPanel);
    PanelBemerkung->setAutoFillBackground(true);
    DBMemoBemerkung = new qv::DBMemo(PanelBemerkung);
    DBMemoBemerkung->setObjectName(QStringLiteral("DBMemoBemerkung"));
    DBMemoBemerkung->setDataSource(DataSourceAdressen);
    DBMemoBemerkung->setDataField(QStringLiteral("Bemerkung"));
    ButtonEnde = new QPushButton(QStringLiteral("&Zurück"), PanelBemerkung);
    ButtonEnde->setObjectName(QStringLiteral("ButtonEnde"));
    qv::setTag(ButtonEnde, TagEnde);
    connect(ButtonEnde, &QPushButton::clicked, this, [this] { ButtonEndeClick(); });
    auto* pb = new QVBoxLayout(PanelBemerkung);
    auto* bemTitel = new QLabel(QStringLiteral("<b>Bemerkung</b>"), PanelBemerkung);
    pb->addWidget(bemTitel);
    pb->addWidget(DBMemoBemerkung, 1);
    auto* pbk = new QHBoxLayout;
    pbk->addStretch();
    pbk->addWidget(ButtonEnde);
    pb->addLayout(pbk);
    PanelBemerkung->hide();

    auto label = [&](const QString& text, int tag, QWidget* buddy) {
        auto* l = new QLabel(text, seite);
        qv::setTag(l, tag);
        l->setBuddy(buddy);
        return l;
    };
    auto* links = new QFormLayout;
    links->setLabelAlignment(Qt::AlignRight);
    links->addRow(label(QStringLiteral("&Anrede"), TagAnrede, DBComboBoxAnrede), DBComboBoxAnrede);
    links->addRow(label(QStringLiteral("&Name"), TagName, DBEditName), DBEditName);
    links->addRow(label(QStringLiteral("&Vorname"), TagVorname, DBEditVorname), DBEditVorname);
    links->addRow(label(QStringLiteral("&Zwinger"), TagZwinger, DBEditZwinger), DBEditZwinger);
    links->addRow(label(QStringLiteral("&Rasse"), TagRasse, DBLookupComboBoxRasse), DBLookupComboBoxRasse);
    links->addRow(label(QStringLiteral("&Straße"), TagStrasse, DBEditStrasse), DBEditStrasse);
    auto* plzOrt = new QHBoxLayout;
    plzOrt->addWidget(DBEditPlz);
    plzOrt->addWidget(DBEditOrt, 1);
    links->addRow(label(QStringLiteral("&PLZ / Ort"), TagPlzOrt, DBEditPlz), plzOrt);
    links->addRow(label(QStringLiteral("&Land"), TagLand, DBEditLand), DBEditLand);
    auto* geb = new QHBoxLayout;
    geb->addWidget(DBEditGeburtstag);
    geb->addWidget(BitBtn1);
    geb->addStretch();
    links->addRow(label(QStringLiteral("&Geburtstag"), TagGeburtstag, DBEditGeburtstag), geb);

    auto* rechts = new QFormLayout;
    rechts->setLabelAlignment(Qt::AlignRight);
    rechts->addRow(label(QStringLiteral("&Telefon"), TagTelefon, DBEditTelefon), DBEditTelefon);
    rechts->addRow(label(QStringLiteral("Tele&fax"), TagTelefax, DBEditTelefax), DBEditTelefax);
    rechts->addRow(label(QStringLiteral("&Handy"), TagHandy, DBEditHandy), DBEditHandy);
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

    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addSpacing(16);
    spalten->addLayout(rechts, 1);
    spalten->addWidget(PanelBemerkung, 1);

    auto* l = new QVBoxLayout(seite);
    l->addLayout(spalten);
    l->addWidget(DBStatus);
    l->addStretch();
    return seite;
}

QWidget* Tadressenverwaltung::tablePage() {
    auto* seite = new QWidget;
    DBGrid1 = new qv::DBGrid(seite);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSourceAdressen);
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
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBGrid1);
    return seite;
}

void Tadressenverwaltung::openTables() {
    try {
        m_breeds->open();
        m_breeds->setIndexName(QStringLiteral("RasseName"));
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    try {
        m_addresses->open();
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
        qv::adrTabAnwenden(*m_addresses, qv::adrTab(qv::adrtab::AZ, m_statusGroups));
    };
    connect(&t, &qv::Table::afterInsert, this, [this] {
        if (!m_statusGroups.isEmpty())
            m_addresses->fieldByName(QStringLiteral("Status")).setAsString(m_statusGroups.first());
        setEditState(true);
        DBEditName->setFocus();
    });
    connect(&t, &qv::Table::afterEdit, this, [this] { setEditState(true); });
    t.beforePost = [this](qv::Table& tab) {
        if (!m_services.settings().speichern &&
            m_services.message(MeldungSpeichern, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, this) != MessageService::Yes) {
            tab.cancel();
            chooseTab(qv::adrtab::AZ);
            setEditState(false);
            throw qv::Abort();
        }
        if (feld(tab, "Name").trimmed().isEmpty()) {
            const QString frage = QStringLiteral("Name fehlt! Eingabe abbrechen");
            if (m_services.messageBox(frage, MessageService::Kind::Error,
                                      MessageService::Yes | MessageService::No,
                                      this) == MessageService::Yes) {
                tab.cancel();
                chooseTab(qv::adrtab::AZ);
                setEditState(false);
            }
            throw qv::Abort();
        }
        tab.setProperty("qvEinfuegen", tab.state() == qv::Table::State::Insert);
    };
    connect(&t, &qv::Table::afterPost, this, [this] {
        const bool neu = m_addresses->property("qvEinfuegen").toBool();
        m_addresses->setProperty("qvEinfuegen", false);
        if (tabIndex() == qv::adrtab::Neu) chooseTab(qv::adrtab::AZ);
        setEditState(false);
        m_addresses->flushBuffers();
        if (neu && m_animalPurpose) {
            const auto absicht = *m_animalPurpose;
            m_animalPurpose.reset();
            emit adresseFuerTier(absicht, aktuelleAdresse());
        }
    });
    connect(&t, &qv::Table::afterCancel, this, [this] {
        setEditState(false);
        m_animalPurpose.reset();
    });
    connect(&t, &qv::Table::afterDelete, this, [this] { setEditState(false); });
    connect(DataSourceAdressen, &qv::DataSource::dataChanged, this, [this] {
        updateRemarksButton();
        showHomepage();
    });
}

// ---------------------------------------------------------------------------------------------------
// state

int Tadressenverwaltung::tabIndex() const {
    return TabSet1->currentIndex();
}

qint64 Tadressenverwaltung::aktuelleAdresse() const {
    if (!m_addresses->isOpen() || m_addresses->isEmpty()) return 0;
    return m_addresses->fieldByName(QStringLiteral("LaufendeNr")).asLargeInt();
}

bool Tadressenverwaltung::bemerkungSichtbar() const {
    return !PanelBemerkung->isHidden();
}

void Tadressenverwaltung::setEditState(bool an) {
    // The record-window base enables them while there is input; a new record has some at once.
    BitBtnAbbruch->setEnabled(an || DataSourceAdressen->isEditing());
    BitBtnSpeichern->setEnabled(an || DataSourceAdressen->isEditing());
}

void Tadressenverwaltung::updateRemarksButton() {
    const bool hat = m_addresses->isOpen() && !feld(*m_addresses, "Bemerkung").trimmed().isEmpty();
    ButtonBemerkung->setText(hat ? QStringLiteral("->Bemerkung") : QStringLiteral("Bemerkung"));
}

void Tadressenverwaltung::showHomepage() {
    QString text = DBEditHomepage->text().trimmed();
    if (text.isEmpty()) text = qv::herstellerAdresse(m_services.settings().Herstellerseite);
    Label1->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
}

void Tadressenverwaltung::reportStorageError(const std::exception& e) {
    reportError(e, QStringLiteral("adr_dat"));
}

void Tadressenverwaltung::moveTo(qint64 nr) {
    if (nr > 0) m_addresses->locate(QStringLiteral("LaufendeNr"), {nr});
}

void Tadressenverwaltung::chooseTab(int index) {
    if (TabSet1->currentIndex() == index) {
        TabSet1Change(index);
        return;
    }
    TabSet1->setCurrentIndex(index); // runs TabSet1Change
}

// ---------------------------------------------------------------------------------------------------
// opening

void Tadressenverwaltung::FormActivate() {
    m_animalPurpose.reset();
    chooseTab(qv::adrtab::AZ);
}

qint64 Tadressenverwaltung::fuerTierOeffnen(qv::AdressAbsicht absicht, qint64 adresse, int tierStatus) {
    const qv::AdrTierEntscheidung e = qv::adrFuerTier(absicht, adresse, tierStatus);
    m_animalPurpose.reset();
    if (e.tab == qv::adrtab::Neu) {
        chooseTab(qv::adrtab::Neu);
        m_animalPurpose = absicht;
        return 0;
    }
    chooseTab(qv::adrtab::AZ);
    if (e.positionieren) moveTo(e.positionieren);
    return e.positionieren ? aktuelleAdresse() : 0;
}

// ---------------------------------------------------------------------------------------------------
// tab bar and commands

void Tadressenverwaltung::TabSet1Change(int index) {
    try {
        DataSourceAdressen->checkBrowseMode();
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    PanelBemerkung->hide();
    const qv::AdrTab tab = qv::adrTab(index, m_statusGroups);
    DataSourceAdressen->disableControls();
    try {
        switch (tab.art) {
        case qv::AdrTab::Art::Bereich:
        case qv::AdrTab::Art::Status:
        case qv::AdrTab::Art::Alle:
            qv::adrTabAnwenden(*m_addresses, tab);
            break;
        case qv::AdrTab::Art::Suche: {
            DataSourceAdressen->enableControls();
            const bool ok = m_search->oeffnen() == QDialog::Accepted && m_search->gewaehlt();
            DataSourceAdressen->disableControls();
            qv::adrTabAnwenden(*m_addresses, qv::adrTab(qv::adrtab::AZ, m_statusGroups));
            if (ok) moveTo(m_search->gewaehlt()->laufendeNr);
            DataSourceAdressen->enableControls();
            chooseTab(qv::adrtab::AZ);
            return;
        }
        case qv::AdrTab::Art::Neu:
            m_addresses->append();
            break;
        }
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    DataSourceAdressen->enableControls();
    updateRemarksButton();
}

void Tadressenverwaltung::BitBtnHinzufuegenClick() {
    chooseTab(qv::adrtab::Neu);
}

void Tadressenverwaltung::BitBtnSpeichernClick() {
    try {
        DataSourceAdressen->post();
        m_addresses->flushBuffers();
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
}

void Tadressenverwaltung::BitBtnAbbruchClick() {
    DataSourceAdressen->cancel();
    if (tabIndex() == qv::adrtab::Neu) chooseTab(qv::adrtab::AZ);
    setEditState(false);
}

void Tadressenverwaltung::BitBtnLoeschenClick() {
    if (m_services.message(MeldungLoeschen, MessageService::Kind::Warning,
                           MessageService::Yes | MessageService::No, {}, this) == MessageService::Yes) {
        try {
            if (DataSourceAdressen->isEditing() && m_addresses->state() == qv::Table::State::Insert)
                m_addresses->cancel();
            else if (!m_addresses->isEmpty())
                m_addresses->deleteRecord();
        } catch (const std::exception& e) {
            reportStorageError(e);
        }
        if (tabIndex() == qv::adrtab::Neu) chooseTab(qv::adrtab::AZ);
    }
    BitBtnAbbruch->setEnabled(DataSourceAdressen->isEditing());
}

void Tadressenverwaltung::BitBtnHilfeClick() {
    m_services.showHelp(HilfeThema, this);
}

void Tadressenverwaltung::BitBtnZurueckClick() {
    close();
}

void Tadressenverwaltung::ButtonBemerkungClick() {
    PanelBemerkung->show();
    DBMemoBemerkung->setFocus();
}

void Tadressenverwaltung::ButtonEndeClick() {
    PanelBemerkung->hide();
    updateRemarksButton();
}

void Tadressenverwaltung::BitBtn1Click() {
    const QDate start = m_addresses->fieldByName(QStringLiteral("Geburtstag")).asDate();
    const auto datum = m_services.chooseDate(start.isValid() ? start : QDate::currentDate(), this);
    if (!datum) return;
    try {
        if (!DataSourceAdressen->isEditing()) m_addresses->edit();
        m_addresses->fieldByName(QStringLiteral("Geburtstag")).setAsDate(*datum);
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
}

void Tadressenverwaltung::NameExit() {
    if (m_checkName || m_addresses->state() != qv::Table::State::Insert ||
        !m_services.settings().SuchebeiNeuaufnahmeAdresse)
        return;
    const QString name = feld(*m_addresses, "Name");
    const QString vorname = feld(*m_addresses, "Vorname");
    if (name.isEmpty()) return;
    m_checkName = true;
    try {
        const qint64 vorhanden = qv::adresseGleichenNamens(m_db, name, vorname);
        if (vorhanden && !m_services.keepNewAddress(this)) {
            m_addresses->cancel();
            setEditState(false);
            chooseTab(qv::adrtab::AZ);
            moveTo(vorhanden);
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
    if (text.isEmpty()) text = qv::herstellerAdresse(m_services.settings().Herstellerseite);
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
    if (!url.isEmpty()) m_services.openUrl(url);
}

void Tadressenverwaltung::BitBtnzipClick() {
    try {
        DataSourceAdressen->checkBrowseMode();
    } catch (const std::exception& e) {
        reportStorageError(e);
    }
    m_search->setMehrfachauswahl(true);
    if (m_search->oeffnen() == QDialog::Accepted) {
        const QList<int> zeilen = m_search->markierteZeilen();
        if (zeilen.isEmpty()) {
            m_services.message(MeldungNichtsMarkiert, MessageService::Kind::Information, MessageService::Ok,
                               {}, this);
        } else {
            QStringList adressen;
            for (int z : zeilen) {
                const qv::AdrTreffer& t = m_search->Query1().hits().at(z);
                const qv::GruppenMail g = qv::gruppenMailSammeln({{t.anzeige, t.email}});
                adressen += g.adressen;
                for (const QString& ohne : g.ohneEmail)
                    m_services.messageBox(qv::keineEmailText(ohne), MessageService::Kind::Information,
                                          MessageService::Ok, this);
                QApplication::processEvents();
            }
            if (!adressen.isEmpty()) {
                const qv::OwnData eigen = m_services.ownData();
                m_services.openUrl(qv::gruppenMailUrl(adressen, eigen.firstName, eigen.name));
            }
        }
    }
    m_search->setMehrfachauswahl(false);
}

// ---------------------------------------------------------------------------------------------------
// printouts

namespace {
qv::AdrReportOptionen optionen(const qv::ProgramServices& services) {
    const tsysteminfo& info = services.settings();
    qv::AdrReportOptionen o;
    o.drucklinks = info.Drucklinks;
    o.druckoben = info.Druckoben;
    o.herstellerseite = info.Herstellerseite;
    o.sprachBasis = services.languageBase();
    return o;
}
} // namespace

qv::ReportDocument Tadressenverwaltung::berichtAdresse() {
    const qv::AdrTreffer a = qv::AdrSuche::lesen(m_db, aktuelleAdresse());
    return qv::TReportAdresse(a, optionen(m_services)).layout();
}

qv::ReportDocument Tadressenverwaltung::berichtListe(const QVector<qv::AdrTreffer>& adressen) {
    return qv::TReportAdressenListe(adressen, optionen(m_services)).layout();
}

void Tadressenverwaltung::showReport(const qv::ReportDocument& doc, bool pdf) {
    if (!pdf) {
        m_services.preview(doc, this);
        return;
    }
    const QString vorschlag = QDir::home().filePath(doc.title + QStringLiteral(".pdf"));
    const QString datei =
        m_services.chooseFile({qv::FileRequest::Kind::Save, QStringLiteral("Als PDF speichern"), vorschlag,
                               QStringLiteral("PDF (*.pdf)")},
                              this);
    if (datei.isEmpty()) return;
    if (!m_services.savePdf(doc, datei))
        m_services.messageBox(
            MessageService::bilingual(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + datei,
                                      QStringLiteral("The file cannot be written: ") + datei),
            MessageService::Kind::Error, MessageService::Ok, this);
}

// ---------------------------------------------------------------------------------------------------
// window events

bool Tadressenverwaltung::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (watched == DBEditName || watched == DBEditVorname)) NameExit();
    return QWidget::eventFilter(watched, e);
}

bool Tadressenverwaltung::mayClose() {
    // Pending input is posted; a refused post keeps the window.
    if (!postPending()) return false;
    try {
        if (m_breeds->isOpen()) m_breeds->close();
        if (m_addresses->isOpen()) m_addresses->close();
    } catch (const std::exception& ex) {
        reportStorageError(ex);
    }
    if (m_services.settings().Anzeigen) m_services.showAnimalList(true);
    if (!m_services.settings().Fenstergroesse) m_services.fitWindows();
    return true;
}
