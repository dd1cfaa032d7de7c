#include "FormInzuchtgrad.h"

#include "InbreedingPages.h"
#include "ReportInzucht.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

// Numbers of the dialog's texts in the language table.
enum Tag {
    TagForm = 2400,
    TagKatze = 2402,
    TagVater,
    TagMutter,
    TagGeneration,
    TagSuche,
    TagBerechnung,
    TagSpeichern,
    TagLaden,
    TagDrucken,
    TagHilfe,
    TagZurueck,
    TagSeiten, // the six page names follow as items
    TagKoeffizient = TagSeiten + 7,
    TagTopKatzen,
    TagKlonanalyse,
    TagNamePanel,
    TagOK,
    TagAbbruch,
    TagLadePanel,
    TagLadenKnopf,
    TagDruckoptionen,
    TagMitInzucht,
    TagMitVorfahren,
    TagMitCloneTop,
    TagBitteWarten,
    TagLaeuft,
    TagStammbaumkomplett,
    // The radio group takes the rows after its own for its two items, so it has a block of its own.
    TagBerechnungsart = 2440, // items 2441-2442
};

const QStringList kSeiten{QStringLiteral("Inzuchtkoeffizient"),
                          QStringLiteral("Ahnenverlust"),
                          QStringLiteral("Vorfahren"),
                          QStringLiteral("Info"),
                          QStringLiteral("Top Katzen / Klonanalyse"),
                          QStringLiteral("Stammbaum")};

template <class W> W* mitTag(W* w, int tag, const QString& name = {}) {
    qv::setTag(w, tag);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

QString meldung(int nr, const char* ersatz) {
    const QString t = qv::MeldungHolen(nr);
    return t.isEmpty() ? QString::fromUtf8(ersatz) : t;
}

// Read-only name fields: white where the mode lets the user choose the animal, grey otherwise.
void feldAktiv(QLineEdit* e, bool aktiv) {
    e->setStyleSheet(aktiv ? QStringLiteral("QLineEdit { background: white; }")
                           : QStringLiteral("QLineEdit { background: #e4e4e4; color: #555; }"));
}

} // namespace

TFormInzuchtgrad::TFormInzuchtgrad(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(FensterName));
    setAttribute(Qt::WA_DeleteOnClose);
    qv::setTag(this, TagForm);
    setWindowTitle(QStringLiteral("Inzuchtgradberechnung"));
    m_vorfahren = new InbreedingAncestorModel(this);
    m_stammbaum = new InbreedingPedigreeView;
    buildLayout();
    FormCreate();
}

TFormInzuchtgrad::~TFormInzuchtgrad() = default;

TFormInzuchtgrad* TFormInzuchtgrad::oeffnen(qv::ProgramServices& services, QWidget* parent) {
    if (services.inbreedingRunning() || !services.inbreedingEngine()) return nullptr;
    return new TFormInzuchtgrad(services, parent);
}

tsysteminfo& TFormInzuchtgrad::inbreedingSettings() const {
    return m_services.settings();
}

// --- building --------------------------------------------------------------------------------------

void TFormInzuchtgrad::buildLayout() {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_inhalt = new QWidget(this);
    aussen->addWidget(m_inhalt);
    auto* haupt = new QVBoxLayout(m_inhalt);

    // Inputs on the left, commands on the right.
    auto* oben = new QHBoxLayout;
    auto* eingaben = new QGridLayout;
    auto* art = mitTag(new QGroupBox(QStringLiteral("Berechnungsart")), TagBerechnungsart, "Berechnungsart");
    auto* artLayout = new QHBoxLayout(art);
    RadioKatze = new QRadioButton(QStringLiteral("Katze"));
    RadioEltern = new QRadioButton(QStringLiteral("Eltern"));
    RadioKatze->setChecked(true);
    artLayout->addWidget(RadioKatze);
    artLayout->addWidget(RadioEltern);
    artLayout->addStretch();
    eingaben->addWidget(art, 0, 0, 1, 3);

    auto zeile = [&](int r, const char* text, int tag, QLineEdit*& feld, QPushButton*& knopf,
                     const char* name, const char* knopfName) {
        eingaben->addWidget(mitTag(new QLabel(QString::fromUtf8(text)), tag), r, 0);
        feld = new QLineEdit;
        feld->setObjectName(QLatin1String(name));
        feld->setReadOnly(true);
        feld->setMinimumWidth(320);
        eingaben->addWidget(feld, r, 1);
        knopf = mitTag(new QPushButton(QStringLiteral("Suchen…")), TagSuche, QLatin1String(knopfName));
        eingaben->addWidget(knopf, r, 2);
    };
    zeile(1, "Katze :", TagKatze, Katzename, sucheKatze, "Katzename", "sucheKatze");
    zeile(2, "Vater :", TagVater, Vatername, SucheVater, "Vatername", "SucheVater");
    zeile(3, "Mutter :", TagMutter, Muttername, SucheMutter, "Muttername", "SucheMutter");
    eingaben->addWidget(mitTag(new QLabel(QStringLiteral("Generationen (>2) :")), TagGeneration), 4, 0);
    Generation = new QLineEdit;
    Generation->setObjectName(QStringLiteral("Generation"));
    Generation->setMaximumWidth(70);
    eingaben->addWidget(Generation, 4, 1, Qt::AlignLeft);
    eingaben->setColumnStretch(1, 1);
    oben->addLayout(eingaben, 1);

    auto* knoepfe = new QGridLayout;
    auto knopf = [&](const char* text, int tag, const char* name, int r, int c) {
        auto* b = mitTag(new QPushButton(QString::fromUtf8(text)), tag, QLatin1String(name));
        b->setMinimumWidth(120);
        knoepfe->addWidget(b, r, c);
        return b;
    };
    BitBtnBerechnung = knopf("&Berechnung", TagBerechnung, "BitBtnBerechnung", 0, 0);
    BitBtn2 = knopf("&Speichern", TagSpeichern, "BitBtn2", 1, 0);
    BitBtn3 = knopf("&Laden", TagLaden, "BitBtn3", 2, 0);
    BitBtnDrucken = knopf("&Drucken", TagDrucken, "Drucken", 0, 1);
    BitBtnHilfe = knopf("&Hilfe", TagHilfe, "BitBtnHilfe", 1, 1);
    BitBtnEnde = knopf("&Zurück", TagZurueck, "BitBtnEnde", 2, 1);
    QFont fett = BitBtnBerechnung->font();
    fett.setBold(true);
    BitBtnBerechnung->setFont(fett);
    knoepfe->setRowStretch(3, 1);
    oben->addSpacing(12);
    oben->addLayout(knoepfe);
    haupt->addLayout(oben);

    // The six result pages.
    PageControl1 = mitTag(new QTabWidget, TagSeiten, "PageControl1");
    PageControl1->addTab(coefficientPage(), kSeiten[0]);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    PageControl1->addTab(Memo1, kSeiten[1]);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_vorfahren);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setToolTip(QStringLiteral("Klick auf den Spaltentitel sortiert"));
    PageControl1->addTab(DBGrid1, kSeiten[2]);
    auto* info = new QWidget;
    auto* infoLayout = new QVBoxLayout(info);
    LabelStammbaumkomplett = new QLabel;
    LabelStammbaumkomplett->setObjectName(QStringLiteral("LabelStammbaumkomplett"));
    QFont groesser = LabelStammbaumkomplett->font();
    groesser.setBold(true);
    LabelStammbaumkomplett->setFont(groesser);
    Memo2 = new QPlainTextEdit;
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    infoLayout->addWidget(LabelStammbaumkomplett);
    infoLayout->addWidget(Memo2);
    PageControl1->addTab(info, kSeiten[3]);
    PageControl1->addTab(topAnimalsPage(), kSeiten[4]);
    PageControl1->addTab(m_stammbaum, kSeiten[5]);
    haupt->addWidget(PageControl1, 1);

    // Name panel (storing a planned mating).
    PanelName = buildPanels(QStringLiteral("PanelName"),
                            QStringLiteral("Bitte Name für Speicherung eingeben"), TagNamePanel);
    EditName = new QLineEdit;
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(70);
    EditName->setMinimumWidth(360);
    PanelName->layout()->addWidget(EditName);
    {
        auto* k = new QHBoxLayout;
        k->addStretch();
        Button1 = mitTag(new QPushButton(QStringLiteral("OK")), TagOK, "Button1");
        Button2 = mitTag(new QPushButton(QStringLiteral("Abbruch")), TagAbbruch, "Button2");
        Button1->setDefault(true);
        k->addWidget(Button1);
        k->addWidget(Button2);
        static_cast<QVBoxLayout*>(PanelName->layout())->addLayout(k);
    }

    // Load panel.
    PanelLaden = buildPanels(QStringLiteral("PanelLaden"),
                             QStringLiteral("Laden einer Inzuchtgradberechnung"), TagLadePanel);
    DBGridLaden = new QTableView;
    DBGridLaden->setObjectName(QStringLiteral("DBGridLaden"));
    DBGridLaden->setModel(new QStandardItemModel(0, 2, DBGridLaden));
    DBGridLaden->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLaden->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridLaden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLaden->verticalHeader()->hide();
    DBGridLaden->verticalHeader()->setDefaultSectionSize(22);
    DBGridLaden->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGridLaden->setMinimumSize(440, 240);
    PanelLaden->layout()->addWidget(DBGridLaden);
    {
        auto* k = new QHBoxLayout;
        k->addStretch();
        BitBtn5 = mitTag(new QPushButton(QStringLiteral("Laden")), TagLadenKnopf, "BitBtn5");
        BitBtn4 = mitTag(new QPushButton(QStringLiteral("Abbruch")), TagAbbruch, "BitBtn4");
        k->addWidget(BitBtn5);
        k->addWidget(BitBtn4);
        static_cast<QVBoxLayout*>(PanelLaden->layout())->addLayout(k);
    }

    // Print options panel.
    PanelDruck =
        buildPanels(QStringLiteral("PanelDruck"), QStringLiteral(" Druckoptionen"), TagDruckoptionen);
    CheckBoxInzucht =
        mitTag(new QCheckBox(QStringLiteral("mit Inzuchtliste drucken")), TagMitInzucht, "CheckBoxInzucht");
    CheckBoxVorfahren = mitTag(new QCheckBox(QStringLiteral("mit Vorfahrenliste drucken")), TagMitVorfahren,
                               "CheckBoxVorfahren");
    CheckBoxCloneTopKatzen = mitTag(new QCheckBox(QStringLiteral("mit Klonliste /Top Katzen drucken")),
                                    TagMitCloneTop, "CheckBoxCloneTopKatzen");
    for (QCheckBox* c : {CheckBoxInzucht, CheckBoxVorfahren, CheckBoxCloneTopKatzen})
        PanelDruck->layout()->addWidget(c);
    {
        auto* k = new QHBoxLayout;
        k->addStretch();
        BitBtn1 = mitTag(new QPushButton(QStringLiteral("&Drucken")), TagDrucken, "BitBtn1");
        BitBtnZurueck = mitTag(new QPushButton(QStringLiteral("&Zurück")), TagZurueck, "BitBtnZurueck");
        k->addWidget(BitBtn1);
        k->addWidget(BitBtnZurueck);
        static_cast<QVBoxLayout*>(PanelDruck->layout())->addLayout(k);
    }

    // Progress of a running computation, with cancel.
    PanelFortschritt =
        buildPanels(QStringLiteral("PanelFortschritt"), QStringLiteral("Bitte warten!"), TagBitteWarten);
    PanelFortschritt->layout()->addWidget(
        mitTag(new QLabel(QStringLiteral("Inzuchtgradberechnung läuft!")), TagLaeuft, "LabelLaeuft"));
    LabelSchritt = new QLabel;
    LabelSchritt->setObjectName(QStringLiteral("LabelSchritt"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimumWidth(340);
    ProgressBar1->setRange(0, 1000);
    BitBtnAbbruch = mitTag(new QPushButton(QStringLiteral("Abbruch")), TagAbbruch, "BitBtnAbbruch");
    PanelFortschritt->layout()->addWidget(LabelSchritt);
    PanelFortschritt->layout()->addWidget(ProgressBar1);
    PanelFortschritt->layout()->addWidget(BitBtnAbbruch);
    PanelFortschritt->layout()->setAlignment(BitBtnAbbruch, Qt::AlignHCenter);

    // Wiring.
    connect(RadioKatze, &QRadioButton::toggled, this, [this](bool an) {
        if (an && !m_setzt) BerechnungsartClick();
    });
    connect(RadioEltern, &QRadioButton::toggled, this, [this](bool an) {
        if (an && !m_setzt) BerechnungsartClick();
    });
    for (QPushButton* b : {sucheKatze, SucheVater, SucheMutter})
        connect(b, &QPushButton::clicked, this, [this, b] { SucheClick(b); });
    connect(Katzename, &QLineEdit::textChanged, this, [this] { KatzenameChange(); });
    connect(Generation, &QLineEdit::editingFinished, this, [this] { GenerationExit(); });
    connect(Generation, &QLineEdit::textChanged, this, [this] {
        if (!m_setzt) Clearing();
    });
    connect(BitBtnBerechnung, &QPushButton::clicked, this, [this] { BitBtnBerechnungClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SpeichernLadenClick(true); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SpeichernLadenClick(false); });
    connect(BitBtnDrucken, &QPushButton::clicked, this, [this] { DruckenClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(HilfeThema, this); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { BitBtnEndeClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { DBGrid1TitleClick(s); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(EditName, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(DBGridLaden, &QTableView::doubleClicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] {
        if (m_services.inbreedingEngine()) engine().BitBtnAbbruchClick();
    });
    resize(980, 700);
}

QWidget* TFormInzuchtgrad::coefficientPage() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    auto* kopf = new QHBoxLayout;
    auto* caption = mitTag(new QLabel(QStringLiteral("Der Inzuchtkoeffizient beträgt")), TagKoeffizient,
                           "LabelKoeffizient");
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFont(f);
    Edit1->setMinimumWidth(260);
    kopf->addWidget(caption);
    kopf->addWidget(Edit1);
    kopf->addStretch();
    Memo3 = new QPlainTextEdit;
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    l->addLayout(kopf);
    l->addWidget(Memo3, 1);
    return seite;
}

QWidget* TFormInzuchtgrad::topAnimalsPage() {
    auto* seite = new QWidget;
    auto* l = new QHBoxLayout(seite);
    auto* top = mitTag(new QGroupBox(QStringLiteral("Top Katzen")), TagTopKatzen, "GroupTopKatzen");
    auto* tl = new QVBoxLayout(top);
    TopKatzenGrid = new QTableWidget(5, 3);
    TopKatzenGrid->setObjectName(QStringLiteral("TopKatzenGrid"));
    TopKatzenGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Nr."), meldung(96, "Name"), meldung(95, "Anteil")});
    TopKatzenGrid->verticalHeader()->hide();
    TopKatzenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TopKatzenGrid->setSelectionMode(QAbstractItemView::NoSelection);
    TopKatzenGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    TopKatzenGrid->setColumnWidth(0, 40);
    TopKatzenGrid->setColumnWidth(2, 100);
    tl->addWidget(TopKatzenGrid);
    auto* klon = mitTag(new QGroupBox(QStringLiteral("Klonanalyse")), TagKlonanalyse, "GroupKlonanalyse");
    auto* kl = new QVBoxLayout(klon);
    StringGridClone = new QTableWidget(1, 2);
    StringGridClone->setObjectName(QStringLiteral("StringGridClone"));
    StringGridClone->verticalHeader()->hide();
    StringGridClone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridClone->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGridClone->setColumnWidth(0, 100);
    kl->addWidget(StringGridClone);
    l->addWidget(top, 1);
    l->addWidget(klon, 1);
    return seite;
}

QFrame* TFormInzuchtgrad::buildPanels(const QString& name, const QString& titel, int tag) {
    auto* p = new QFrame(this);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    p->setStyleSheet(QStringLiteral("QFrame#%1 { background: #eef2f7; border: 2px solid #5a6e8c;"
                                    " border-radius: 6px; }")
                         .arg(name));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(16, 12, 16, 12);
    auto* t = mitTag(new QLabel(titel), tag);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.1);
    t->setFont(f);
    l->addWidget(t);
    p->hide();
    return p;
}

void TFormInzuchtgrad::placePanel(QFrame* p) {
    p->adjustSize();
    const QSize s = p->sizeHint().expandedTo(p->minimumSizeHint());
    p->setGeometry(QRect(QPoint((width() - s.width()) / 2, std::max(10, (height() - s.height()) / 3)), s));
}

// A panel stands over the window like a modal box: the rest is disabled while it shows.
void TFormInzuchtgrad::showPanel(QFrame* p) {
    m_inhalt->setEnabled(false);
    placePanel(p);
    p->show();
    p->raise();
}

void TFormInzuchtgrad::closePanel(QFrame* p) {
    p->hide();
    if (!PanelName->isVisible() && !PanelLaden->isVisible() && !PanelDruck->isVisible() &&
        !PanelFortschritt->isVisible())
        m_inhalt->setEnabled(true);
}

void TFormInzuchtgrad::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (QFrame* p : {PanelName, PanelLaden, PanelDruck, PanelFortschritt})
        if (p->isVisible()) placePanel(p);
}

// --- opening ---------------------------------------------------------------------------------------

void TFormInzuchtgrad::FormCreate() {
    tsysteminfo& s = inbreedingSettings();
    m_services.setInbreedingRunning(s.InzuchtBerechnungAuto);
    m_services.translate(this);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_setzt = true;
    Clearing();
    Generation->setText(QString::number(s.Inzuchtgenerationen));
    m_setzt = false;
    StringGridClone->setHorizontalHeaderLabels({meldung(95, "Anteil"), meldung(96, "Name")});
    clearClones();
    QApplication::restoreOverrideCursor();

    setBerechnungsart(0);
    SatznummerKatze = m_services.currentAnimal();
    const Tier t = readAnimal(SatznummerKatze);
    if (!t.gefunden) SatznummerKatze = 0;
    Katzename->setText(t.name);
    KatzenameChange(); // also when the name did not change
    PageControl1->setCurrentIndex(std::clamp(s.InzuchtFenster, 0, PageControl1->count() - 1));
    berechneStart = s.InzuchtBerechnungAuto;
}

void TFormInzuchtgrad::FormActivate() {
    // The main window's guard is asked when any child window becomes active.
    if (m_ersteAktivierung) {
        m_ersteAktivierung = false;
        if (berechneStart) {
            berechneStart = false;
            QTimer::singleShot(0, this, [this] { BitBtnBerechnungClick(); });
        }
    }
}

void TFormInzuchtgrad::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_ersteAktivierung) FormActivate();
}

void TFormInzuchtgrad::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_ersteAktivierung) FormActivate();
}

void TFormInzuchtgrad::closeEvent(QCloseEvent* e) {
    // The engine is in use: cancel it first, the window closes afterwards.
    if (m_rechnet) {
        if (m_services.inbreedingEngine()) engine().BitBtnAbbruchClick();
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// --- inputs ----------------------------------------------------------------------------------------

TFormInzuchtgrad::Tier TFormInzuchtgrad::readAnimal(int nummer) const {
    Tier t;
    if (nummer == 0) return t;
    qv::Query q(db(), QStringLiteral(
                          "SELECT Name, Vater, Mutter, Geschlecht FROM catstamm WHERE LaufendeNummer = :n"));
    q.bindValue(QStringLiteral("n"), nummer);
    q.open();
    if (q.isEmpty()) return t;
    t.gefunden = true;
    t.name = q.value(0).toString();
    t.vater = q.value(1).toInt();
    t.mutter = q.value(2).toInt();
    t.geschlecht = q.value(3).toString();
    return t;
}

int TFormInzuchtgrad::Berechnungsart() const {
    return RadioEltern->isChecked() ? 1 : 0;
}

void TFormInzuchtgrad::setBerechnungsart(int art) {
    if (art == Berechnungsart()) {
        BerechnungsartClick(); // the mode's settings and the clearing happen in any case
        return;
    }
    (art == 1 ? RadioEltern : RadioKatze)->setChecked(true); // runs BerechnungsartClick
}

void TFormInzuchtgrad::BerechnungsartClick() {
    if (Berechnungsart() == 1) {
        Katzename->clear(); // the change handler takes the parents of the animal chosen so far
        SucheVater->setEnabled(true);
        SucheMutter->setEnabled(true);
        sucheKatze->setEnabled(false);
        SatznummerKatze = 0;
    } else {
        SucheVater->setEnabled(false);
        SucheMutter->setEnabled(false);
        sucheKatze->setEnabled(true);
        SatznummerVater = 0;
        SatznummerMutter = 0;
        Vatername->clear();
        Muttername->clear();
    }
    feldAktiv(Katzename, Berechnungsart() == 0);
    feldAktiv(Vatername, Berechnungsart() == 1);
    feldAktiv(Muttername, Berechnungsart() == 1);
    Clearing();
}

void TFormInzuchtgrad::SucheClick(QPushButton* knopf) {
    // The search looks at the button it was opened from (father, mother or animal).
    const std::optional<qv::AnimalChoice> hit =
        m_services.searchAnimal({1, knopf ? knopf->objectName() : QString(), 0, QString()}, this);
    const int nr = hit ? hit->number : 0;
    if (nr <= 0) return;
    Clearing();
    const Tier t = readAnimal(nr);
    if (knopf == sucheKatze) {
        SatznummerKatze = nr;
        Katzename->setText(t.name);
        KatzenameChange();
    } else if (knopf == SucheVater) {
        SatznummerVater = nr;
        Vatername->setText(t.name);
    } else {
        SatznummerMutter = nr;
        Muttername->setText(t.name);
    }
}

void TFormInzuchtgrad::KatzenameChange() {
    if (m_setzt) return;
    const Tier t = readAnimal(SatznummerKatze);
    SatznummerVater = t.vater;
    SatznummerMutter = t.mutter;
    const Tier v = readAnimal(t.vater), m = readAnimal(t.mutter);
    Vatername->setText(v.name);
    Muttername->setText(m.name);
}

void TFormInzuchtgrad::GenerationExit() {
    const QString korrigiert = qv::generationKorrigiert(Generation->text());
    if (korrigiert != Generation->text()) Generation->setText(korrigiert);
}

void TFormInzuchtgrad::aktuellesTierGeaendert(int nummer) {
    if (m_rechnet) return;
    Clearing();
    const Tier t = readAnimal(nummer);
    if (!t.gefunden) return;
    if (Berechnungsart() != 0) {
        if (t.geschlecht == QLatin1String("1") || t.geschlecht == QLatin1String("3")) {
            SatznummerVater = nummer;
            Vatername->setText(t.name);
        } else {
            SatznummerMutter = nummer;
            Muttername->setText(t.name);
        }
        return;
    }
    SatznummerKatze = nummer;
    Katzename->setText(t.name);
    KatzenameChange();
    BitBtnBerechnungClick();
}
