/*
 * An inbreeding dialog built in code: inputs and command buttons sit above six result pages, and
 * four hidden frames (name, load, print options, progress) are laid over the window as modal boxes
 * by disabling the content widget while any of them shows. Opening reads the settings, fills the
 * generation field, puts the dialog into animal mode and takes the program's current animal, whose
 * parents are read from the register. In animal mode the father and mother follow the chosen
 * animal; in parents mode each is picked on its own. The m_setting flag silences the change
 * handlers while fields are filled by code. The engine comes from the program services, and a
 * close during a computation only cancels it.
 */
#include "FormInzuchtgrad.h"
#include "storage/TableNames.h"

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
    // The enumerators after TagAnimal count on from 2402, so TagFather is 2403 and TagBack 2412;
    // inserting or reordering one shifts the text number of every later tag.
    TagForm = 2400,
    TagAnimal = 2402,
    TagFather,
    TagMother,
    TagGeneration,
    TagSearch,
    TagCalculation,
    TagSave,
    TagLoad,
    TagPrint,
    TagHelp,
    TagBack,
    TagPages, // the six page names follow as items
    // TagPages is 2413 and its six page items take 2414-2419, so adding 7 puts TagCoefficient at
    // 2420, the first free row after them.
    TagCoefficient = TagPages + 7,
    TagTopAnimals,
    TagCloneAnalysis,
    TagNamePanel,
    TagOK,
    TagAbort,
    TagLoadPanel,
    TagLoadButton,
    TagPrintOptions,
    TagWithInbreeding,
    TagWithAncestors,
    TagWithClonesTop,
    TagPleaseWait,
    TagRunning,
    // TagPedigreeComplete comes out at 2434, which stays below the separate block that starts at
    // 2440.
    TagPedigreeComplete,
    // The radio group takes the rows after its own for its two items, so it has a block of its own.
    TagCalculationMode = 2440, // items 2441-2442
};

// Initial tab captions; their order must match the order of the addTab calls, because the saved
// page index in the settings selects a tab by position.
const QStringList kPages{QStringLiteral("Inzuchtkoeffizient"),
                         QStringLiteral("Ahnenverlust"),
                         QStringLiteral("Vorfahren"),
                         QStringLiteral("Info"),
                         QStringLiteral("Top Katzen / Klonanalyse"),
                         QStringLiteral("Stammbaum")};

// Stores the language-table number on the widget and, when a name is given, its object name; the
// pointer is returned unchanged so that construction, tagging and assignment fit in one
// expression.
template <class W> W* withTag(W* w, int tag, const QString& name = {}) {
    qv::setTag(w, tag);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

// When the message table has no text for num, the built-in fallback is used, so headers are never
// blank.
QString message(int num, const char* ersatz) {
    const QString t = qv::MeldungHolen(num);
    return t.isEmpty() ? QString::fromUtf8(ersatz) : t;
}

// Read-only name fields: white where the mode lets the user choose the animal, grey otherwise.
void fieldActive(QLineEdit* e, bool active) {
    e->setStyleSheet(active ? QStringLiteral("QLineEdit { background: white; }")
                            : QStringLiteral("QLineEdit { background: #e4e4e4; color: #555; }"));
}

} // namespace

// The models are created before buildLayout because it hands m_ancestors to the ancestor grid and
// adds m_pedigree as a tab, which also gives the parentless view its owner; FormCreate comes last
// because it writes into the widgets.
TFormInzuchtgrad::TFormInzuchtgrad(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    // The window deletes itself once a close is accepted, so no caller may keep the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    qv::setTag(this, TagForm);
    setWindowTitle(QStringLiteral("Inzuchtgradberechnung"));
    m_ancestors = new InbreedingAncestorModel(this);
    m_pedigree = new InbreedingPedigreeView;
    buildLayout();
    FormCreate();
}

TFormInzuchtgrad::~TFormInzuchtgrad() = default;

// Gives nullptr while the services report an inbreeding run or have no engine; otherwise a new
// window the caller has to show.
TFormInzuchtgrad* TFormInzuchtgrad::openDialog(qv::ProgramServices& services, QWidget* parent) {
    if (services.inbreedingRunning() || !services.inbreedingEngine()) return nullptr;
    return new TFormInzuchtgrad(services, parent);
}

tsysteminfo& TFormInzuchtgrad::inbreedingSettings() const {
    return m_services.settings();
}

// --- building --------------------------------------------------------------------------------------

void TFormInzuchtgrad::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Everything except the overlay panels goes into m_content, and the panels are children of the
    // window itself, so disabling m_content while a panel shows leaves that panel usable.
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    auto* mainLayout = new QVBoxLayout(m_content);

    // Inputs on the left, commands on the right.
    auto* top = new QHBoxLayout;
    auto* inputs = new QGridLayout;
    auto* art =
        withTag(new QGroupBox(QStringLiteral("Berechnungsart")), TagCalculationMode, "Berechnungsart");
    auto* kindLayout = new QHBoxLayout(art);
    RadioAnimal = new QRadioButton(QStringLiteral("Katze"));
    RadioParents = new QRadioButton(QStringLiteral("Eltern"));
    RadioAnimal->setChecked(true);
    kindLayout->addWidget(RadioAnimal);
    kindLayout->addWidget(RadioParents);
    kindLayout->addStretch();
    inputs->addWidget(art, 0, 0, 1, 3);

    // feld and knopf are references to the member pointers, so each call stores its row's field
    // and search button in the members passed in; the name fields are read-only and are filled
    // only from the register.
    auto addRow = [&](int r, const char* text, int tag, QLineEdit*& feld, QPushButton*& knopf,
                      const char* name, const char* knopfName) {
        inputs->addWidget(withTag(new QLabel(QString::fromUtf8(text)), tag), r, 0);
        feld = new QLineEdit;
        feld->setObjectName(QLatin1String(name));
        feld->setReadOnly(true);
        feld->setMinimumWidth(320);
        inputs->addWidget(feld, r, 1);
        // The button's object name matters: SucheClick passes it to the animal search, which tells
        // the search which slot it fills.
        knopf = withTag(new QPushButton(QStringLiteral("Suchen…")), TagSearch, QLatin1String(knopfName));
        inputs->addWidget(knopf, r, 2);
    };
    addRow(1, "Katze :", TagAnimal, Katzename, sucheKatze, "Katzename", "sucheKatze");
    addRow(2, "Vater :", TagFather, Vatername, SucheVater, "Vatername", "SucheVater");
    addRow(3, "Mutter :", TagMother, Muttername, SucheMutter, "Muttername", "SucheMutter");
    inputs->addWidget(withTag(new QLabel(QStringLiteral("Generationen (>2) :")), TagGeneration), 4, 0);
    Generation = new QLineEdit;
    Generation->setObjectName(QStringLiteral("Generation"));
    Generation->setMaximumWidth(70);
    inputs->addWidget(Generation, 4, 1, Qt::AlignLeft);
    inputs->setColumnStretch(1, 1);
    top->addLayout(inputs, 1);

    auto* buttons = new QGridLayout;
    auto knopf = [&](const char* text, int tag, const char* name, int r, int c) {
        auto* b = withTag(new QPushButton(QString::fromUtf8(text)), tag, QLatin1String(name));
        b->setMinimumWidth(120);
        buttons->addWidget(b, r, c);
        return b;
    };
    ButtonCalculate = knopf("&Berechnung", TagCalculation, "BitBtnBerechnung", 0, 0);
    BitBtn2 = knopf("&Speichern", TagSave, "BitBtn2", 1, 0);
    BitBtn3 = knopf("&Laden", TagLoad, "BitBtn3", 2, 0);
    ButtonPrint = knopf("&Drucken", TagPrint, "Drucken", 0, 1);
    BitBtnHilfe = knopf("&Hilfe", TagHelp, "BitBtnHilfe", 1, 1);
    BitBtnEnde = knopf("&Zurück", TagBack, "BitBtnEnde", 2, 1);
    QFont bold = ButtonCalculate->font();
    bold.setBold(true);
    ButtonCalculate->setFont(bold);
    buttons->setRowStretch(3, 1);
    top->addSpacing(12);
    top->addLayout(buttons);
    mainLayout->addLayout(top);

    // The six result pages.
    PageControl1 = withTag(new QTabWidget, TagPages, "PageControl1");
    PageControl1->addTab(coefficientPage(), kPages[0]);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    PageControl1->addTab(Memo1, kPages[1]);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_ancestors);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Clickable sections are needed for sectionClicked to be emitted, which drives the sorting in
    // DBGrid1TitleClick.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setToolTip(QStringLiteral("Klick auf den Spaltentitel sortiert"));
    PageControl1->addTab(DBGrid1, kPages[2]);
    auto* info = new QWidget;
    auto* infoLayout = new QVBoxLayout(info);
    LabelStammbaumkomplett = new QLabel;
    LabelStammbaumkomplett->setObjectName(QStringLiteral("LabelStammbaumkomplett"));
    QFont larger = LabelStammbaumkomplett->font();
    larger.setBold(true);
    LabelStammbaumkomplett->setFont(larger);
    Memo2 = new QPlainTextEdit;
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    infoLayout->addWidget(LabelStammbaumkomplett);
    infoLayout->addWidget(Memo2);
    PageControl1->addTab(info, kPages[3]);
    PageControl1->addTab(topAnimalsPage(), kPages[4]);
    PageControl1->addTab(m_pedigree, kPages[5]);
    mainLayout->addWidget(PageControl1, 1);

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
        Button1 = withTag(new QPushButton(QStringLiteral("OK")), TagOK, "Button1");
        Button2 = withTag(new QPushButton(QStringLiteral("Abbruch")), TagAbort, "Button2");
        Button1->setDefault(true);
        k->addWidget(Button1);
        k->addWidget(Button2);
        // The cast holds because buildPanels creates a QVBoxLayout for every panel; addLayout
        // exists on box layouts, not on QLayout.
        static_cast<QVBoxLayout*>(PanelName->layout())->addLayout(k);
    }

    // Load panel.
    PanelLaden = buildPanels(QStringLiteral("PanelLaden"),
                             QStringLiteral("Laden einer Inzuchtgradberechnung"), TagLoadPanel);
    DBGridLaden = new QTableView;
    DBGridLaden->setObjectName(QStringLiteral("DBGridLaden"));
    // An empty two-column model owned by the view; its rows are filled when the load panel is
    // used.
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
        BitBtn5 = withTag(new QPushButton(QStringLiteral("Laden")), TagLoadButton, "BitBtn5");
        BitBtn4 = withTag(new QPushButton(QStringLiteral("Abbruch")), TagAbort, "BitBtn4");
        k->addWidget(BitBtn5);
        k->addWidget(BitBtn4);
        static_cast<QVBoxLayout*>(PanelLaden->layout())->addLayout(k);
    }

    // Print options panel.
    PanelPrint = buildPanels(QStringLiteral("PanelDruck"), QStringLiteral(" Druckoptionen"), TagPrintOptions);
    CheckBoxInzucht = withTag(new QCheckBox(QStringLiteral("mit Inzuchtliste drucken")), TagWithInbreeding,
                              "CheckBoxInzucht");
    CheckBoxVorfahren = withTag(new QCheckBox(QStringLiteral("mit Vorfahrenliste drucken")), TagWithAncestors,
                                "CheckBoxVorfahren");
    CheckBoxCloneTopKatzen = withTag(new QCheckBox(QStringLiteral("mit Klonliste /Top Katzen drucken")),
                                     TagWithClonesTop, "CheckBoxCloneTopKatzen");
    for (QCheckBox* c : {CheckBoxInzucht, CheckBoxVorfahren, CheckBoxCloneTopKatzen})
        PanelPrint->layout()->addWidget(c);
    {
        auto* k = new QHBoxLayout;
        k->addStretch();
        BitBtn1 = withTag(new QPushButton(QStringLiteral("&Drucken")), TagPrint, "BitBtn1");
        BitBtnZurueck = withTag(new QPushButton(QStringLiteral("&Zurück")), TagBack, "BitBtnZurueck");
        k->addWidget(BitBtn1);
        k->addWidget(BitBtnZurueck);
        static_cast<QVBoxLayout*>(PanelPrint->layout())->addLayout(k);
    }

    // Progress of a running computation, with cancel.
    PanelProgress =
        buildPanels(QStringLiteral("PanelFortschritt"), QStringLiteral("Bitte warten!"), TagPleaseWait);
    PanelProgress->layout()->addWidget(
        withTag(new QLabel(QStringLiteral("Inzuchtgradberechnung läuft!")), TagRunning, "LabelLaeuft"));
    LabelStep = new QLabel;
    LabelStep->setObjectName(QStringLiteral("LabelSchritt"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimumWidth(340);
    ProgressBar1->setRange(0, 1000);
    BitBtnAbbruch = withTag(new QPushButton(QStringLiteral("Abbruch")), TagAbort, "BitBtnAbbruch");
    PanelProgress->layout()->addWidget(LabelStep);
    PanelProgress->layout()->addWidget(ProgressBar1);
    PanelProgress->layout()->addWidget(BitBtnAbbruch);
    PanelProgress->layout()->setAlignment(BitBtnAbbruch, Qt::AlignHCenter);

    // Wiring.
    connect(RadioAnimal, &QRadioButton::toggled, this, [this](bool an) {
        if (an && !m_setting) BerechnungsartClick();
    });
    connect(RadioParents, &QRadioButton::toggled, this, [this](bool an) {
        if (an && !m_setting) BerechnungsartClick();
    });
    // Capturing b lets one handler serve all three search buttons and still tell them apart.
    for (QPushButton* b : {sucheKatze, SucheVater, SucheMutter})
        connect(b, &QPushButton::clicked, this, [this, b] { SucheClick(b); });
    // textChanged also fires on setText, so filling the animal's name by code refreshes the
    // parents unless m_setting is set; setting the same text again emits nothing.
    connect(Katzename, &QLineEdit::textChanged, this, [this] { KatzenameChange(); });
    connect(Generation, &QLineEdit::editingFinished, this, [this] { GenerationExit(); });
    // Any edit of the generation count empties the results, since they belong to the old count;
    // the initial value written in FormCreate is exempt through m_setting.
    connect(Generation, &QLineEdit::textChanged, this, [this] {
        if (!m_setting) Clearing();
    });
    connect(ButtonCalculate, &QPushButton::clicked, this, [this] { BitBtnBerechnungClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SaveLoadClick(true); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SaveLoadClick(false); });
    connect(ButtonPrint, &QPushButton::clicked, this, [this] { DruckenClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpTopic, this); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { DBGrid1TitleClick(s); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Return in the name field acts like the OK button.
    connect(EditName, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(DBGridLaden, &QTableView::doubleClicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { ButtonBackClick(); });
    // The cancel only raises the engine's flag, which the running computation checks; the click
    // can arrive during the run because the engine's progress callback lets pending input through.
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] {
        if (m_services.inbreedingEngine()) engine().BitBtnAbbruchClick();
    });
    resize(980, 700);
}

namespace {
constexpr int kTagExactCoefficient = 5853; // "Über alle Generationen (nach Wright)"
}

QWidget* TFormInzuchtgrad::coefficientPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    auto* header = new QHBoxLayout;
    auto* caption = withTag(new QLabel(QStringLiteral("Der Inzuchtkoeffizient beträgt")), TagCoefficient,
                            "LabelKoeffizient");
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFont(f);
    Edit1->setMinimumWidth(260);
    header->addWidget(caption);
    header->addWidget(Edit1);
    header->addStretch();
    // Beside the path count over the chosen generations, the figure breed clubs give: every known
    // generation, with the ancestors' own inbreeding.
    auto* exactRow = new QHBoxLayout;
    auto* exactCaption = withTag(new QLabel(QStringLiteral("Über alle Generationen (nach Wright)")),
                                 kTagExactCoefficient, "LabelExakt");
    exactCaption->setFont(f);
    EditExact = new QLineEdit;
    EditExact->setObjectName(QStringLiteral("EditExakt"));
    EditExact->setReadOnly(true);
    EditExact->setFont(f);
    EditExact->setMinimumWidth(120);
    exactRow->addWidget(exactCaption);
    exactRow->addWidget(EditExact);
    exactRow->addStretch();
    Memo3 = new QPlainTextEdit;
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    l->addLayout(header);
    l->addLayout(exactRow);
    // Only the text area takes extra height, so the two figure rows keep their natural size.
    l->addWidget(Memo3, 1);
    return page;
}

QWidget* TFormInzuchtgrad::topAnimalsPage() {
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    auto* top = withTag(new QGroupBox(QStringLiteral("Top Katzen")), TagTopAnimals, "GroupTopKatzen");
    auto* tl = new QVBoxLayout(top);
    // Five fixed rows, one for each of the engine's five top animals.
    TopAnimalsGrid = new QTableWidget(5, 3);
    TopAnimalsGrid->setObjectName(QStringLiteral("TopKatzenGrid"));
    TopAnimalsGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Nr."), message(96, "Name"), message(95, "Anteil")});
    TopAnimalsGrid->verticalHeader()->hide();
    TopAnimalsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TopAnimalsGrid->setSelectionMode(QAbstractItemView::NoSelection);
    TopAnimalsGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    TopAnimalsGrid->setColumnWidth(0, 40);
    TopAnimalsGrid->setColumnWidth(2, 100);
    tl->addWidget(TopAnimalsGrid);
    auto* clone = withTag(new QGroupBox(QStringLiteral("Klonanalyse")), TagCloneAnalysis, "GroupKlonanalyse");
    auto* kl = new QVBoxLayout(clone);
    // Starts with one empty row; the column headers are set in FormCreate, after the window is
    // translated.
    StringGridClone = new QTableWidget(1, 2);
    StringGridClone->setObjectName(QStringLiteral("StringGridClone"));
    StringGridClone->verticalHeader()->hide();
    StringGridClone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridClone->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGridClone->setColumnWidth(0, 100);
    kl->addWidget(StringGridClone);
    l->addWidget(top, 1);
    l->addWidget(clone, 1);
    return page;
}

QFrame* TFormInzuchtgrad::buildPanels(const QString& name, const QString& title, int tag) {
    auto* p = new QFrame(this);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    // The #name selector limits the background and border to the frame itself, so the buttons and
    // labels inside keep their own style.
    p->setStyleSheet(QStringLiteral("QFrame#%1 { background: #eef2f7; border: 2px solid #5a6e8c;"
                                    " border-radius: 6px; }")
                         .arg(name));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(16, 12, 16, 12);
    auto* t = withTag(new QLabel(title), tag);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.1);
    t->setFont(f);
    l->addWidget(t);
    // Panels start hidden; showPanel places and shows them when needed.
    p->hide();
    return p;
}

void TFormInzuchtgrad::placePanel(QFrame* p) {
    p->adjustSize();
    const QSize s = p->sizeHint().expandedTo(p->minimumSizeHint());
    // Centred across and at a third of the free height, at least 10 px from the top: a 400×200
    // panel in a 980×700 window lands at x = 290, y = max(10, 166) = 166, while a panel taller
    // than the window sticks to y = 10.
    p->setGeometry(QRect(QPoint((width() - s.width()) / 2, std::max(10, (height() - s.height()) / 3)), s));
}

// A panel stands over the window like a modal box: the rest is disabled while it shows.
void TFormInzuchtgrad::showPanel(QFrame* p) {
    // Disabling first and raising last keeps the panel on top of the greyed content and the only
    // part that takes input.
    m_content->setEnabled(false);
    placePanel(p);
    p->show();
    p->raise();
}

void TFormInzuchtgrad::closePanel(QFrame* p) {
    p->hide();
    // Re-enabling waits until all four panels are hidden, so closing one while another still shows
    // leaves the content locked.
    if (!PanelName->isVisible() && !PanelLaden->isVisible() && !PanelPrint->isVisible() &&
        !PanelProgress->isVisible())
        m_content->setEnabled(true);
}

void TFormInzuchtgrad::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Visible panels are re-centred after each resize, since their position was computed from the
    // old window size.
    for (QFrame* p : {PanelName, PanelLaden, PanelPrint, PanelProgress})
        if (p->isVisible()) placePanel(p);
}

// --- opening ---------------------------------------------------------------------------------------

void TFormInzuchtgrad::FormCreate() {
    tsysteminfo& s = inbreedingSettings();
    // The running flag takes the auto-start setting, so while it is set openDialog gives no second
    // window.
    m_services.setInbreedingRunning(s.InzuchtBerechnungAuto);
    // Translation runs before the clone headers and other texts are set below, so those are not
    // replaced by it.
    m_services.translate(this);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With m_setting set, writing the generation count does not call Clearing a second time
    // through the textChanged handler.
    m_setting = true;
    Clearing();
    Generation->setText(QString::number(s.Inzuchtgenerationen));
    m_setting = false;
    StringGridClone->setHorizontalHeaderLabels({message(95, "Anteil"), message(96, "Name")});
    clearClones();
    // Must pair with the setOverrideCursor above, or the wait cursor would stay.
    QApplication::restoreOverrideCursor();

    // RadioAnimal was checked in buildLayout, so this takes the equal-mode branch and calls
    // BerechnungsartClick directly, which applies the mode's field states and clears.
    setCalculationMode(0);
    SatznummerKatze = m_services.currentAnimal();
    const Tier t = readAnimal(SatznummerKatze);
    // An unknown current animal is stored as 0, so later reads of its parents find nothing.
    if (!t.gefunden) SatznummerKatze = 0;
    Katzename->setText(t.name);
    KatzenameChange(); // also when the name did not change
    // A saved page index outside 0..5 is clamped onto the first or last tab.
    PageControl1->setCurrentIndex(std::clamp(s.InzuchtFenster, 0, PageControl1->count() - 1));
    berechneStart = s.InzuchtBerechnungAuto;
}

void TFormInzuchtgrad::FormActivate() {
    // The main window's guard is asked when any child window becomes active.
    if (m_firstActivation) {
        m_firstActivation = false;
        // The auto start fires once, on the first activation only.
        if (berechneStart) {
            berechneStart = false;
            // The zero-delay timer starts the computation after the current event is handled, so
            // the window has finished showing before the long run begins.
            QTimer::singleShot(0, this, [this] { BitBtnBerechnungClick(); });
        }
    }
}

void TFormInzuchtgrad::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The first show triggers the activation handling itself; later activations come through
    // changeEvent, which skips the first one so it is not run twice.
    if (m_firstActivation) FormActivate();
}

void TFormInzuchtgrad::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_firstActivation) FormActivate();
}

void TFormInzuchtgrad::closeEvent(QCloseEvent* e) {
    // The engine is in use: cancel it first, the window closes afterwards.
    if (m_computing) {
        if (m_services.inbreedingEngine()) engine().BitBtnAbbruchClick();
        // Ignoring the event keeps the window, which would otherwise delete itself on close, alive
        // while m_computing is set; the user has to close it again once the run has ended.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// --- inputs ----------------------------------------------------------------------------------------

TFormInzuchtgrad::Tier TFormInzuchtgrad::readAnimal(int number) const {
    Tier t;
    // Number 0 means no animal and returns the default record without a database query.
    if (number == 0) return t;
    qv::Query q(db(),
                QStringLiteral("SELECT Name, Vater, Mutter, Geschlecht FROM %1 WHERE LaufendeNummer = :n")
                    .arg(qv::tables::catstamm));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    // No matching row leaves gefunden false and the other fields at their defaults, which callers
    // write into the name fields as they are.
    if (q.isEmpty()) return t;
    t.gefunden = true;
    t.name = q.value(0).toString();
    t.father = q.value(1).toInt();
    t.mother = q.value(2).toInt();
    t.sex = q.value(3).toString();
    return t;
}

int TFormInzuchtgrad::Berechnungsart() const {
    // 1 is parents mode and 0 animal mode, taken from the radio buttons rather than from a stored
    // field.
    return RadioParents->isChecked() ? 1 : 0;
}

void TFormInzuchtgrad::setCalculationMode(int art) {
    // setChecked on an already checked button emits no toggled signal, so the handler is called
    // here directly to get the same effect.
    if (art == Berechnungsart()) {
        BerechnungsartClick(); // the mode's settings and the clearing happen in any case
        return;
    }
    (art == 1 ? RadioParents : RadioAnimal)->setChecked(true); // runs BerechnungsartClick
}

void TFormInzuchtgrad::BerechnungsartClick() {
    if (Berechnungsart() == 1) {
        // The order matters: clearing the name while SatznummerKatze still holds the old animal
        // makes the change handler fill in that animal's parents before the number is reset to 0.
        Katzename->clear(); // the change handler takes the parents of the animal chosen so far
        SucheVater->setEnabled(true);
        SucheMutter->setEnabled(true);
        sucheKatze->setEnabled(false);
        SatznummerKatze = 0;
    } else {
        SucheVater->setEnabled(false);
        SucheMutter->setEnabled(false);
        sucheKatze->setEnabled(true);
        // In animal mode the parents come only from the chosen animal, so a father or mother
        // picked in parents mode is dropped.
        SatznummerVater = 0;
        SatznummerMutter = 0;
        Vatername->clear();
        Muttername->clear();
    }
    fieldActive(Katzename, Berechnungsart() == 0);
    fieldActive(Vatername, Berechnungsart() == 1);
    fieldActive(Muttername, Berechnungsart() == 1);
    Clearing();
}

void TFormInzuchtgrad::SucheClick(QPushButton* knopf) {
    // The search looks at the button it was opened from (father, mother or animal).
    const std::optional<qv::AnimalChoice> hit =
        m_services.searchAnimal({1, knopf ? knopf->objectName() : QString(), 0, QString()}, this);
    // A cancelled search or a non-positive number returns with the inputs and results untouched.
    const int num = hit ? hit->number : 0;
    if (num <= 0) return;
    // Results are cleared before any slot changes, because they belong to the previous choice.
    Clearing();
    const Tier t = readAnimal(num);
    if (knopf == sucheKatze) {
        SatznummerKatze = num;
        Katzename->setText(t.name);
        KatzenameChange();
    } else if (knopf == SucheVater) {
        SatznummerVater = num;
        Vatername->setText(t.name);
    } else {
        SatznummerMutter = num;
        Muttername->setText(t.name);
    }
}

void TFormInzuchtgrad::KatzenameChange() {
    if (m_setting) return;
    // The parents come from the register record of SatznummerKatze, so in animal mode they cannot
    // be set apart from the animal.
    const Tier t = readAnimal(SatznummerKatze);
    SatznummerVater = t.father;
    SatznummerMutter = t.mother;
    const Tier v = readAnimal(t.father), m = readAnimal(t.mother);
    Vatername->setText(v.name);
    Muttername->setText(m.name);
}

void TFormInzuchtgrad::GenerationExit() {
    const QString corrected = qv::correctedGeneration(Generation->text());
    // The text is rewritten only when the correction differs, so a valid entry does not fire
    // textChanged and clear the results.
    if (corrected != Generation->text()) Generation->setText(corrected);
}

void TFormInzuchtgrad::currentAnimalChanged(int number) {
    // During a computation a change of the program's current animal is ignored and the inputs stay
    // as they are.
    if (m_computing) return;
    Clearing();
    const Tier t = readAnimal(number);
    if (!t.gefunden) return;
    if (Berechnungsart() != 0) {
        // In parents mode the animal goes into one slot by its sex: the values "1" and "3" fill
        // the father's slot, any other value the mother's, and no computation starts.
        if (t.sex == QLatin1String("1") || t.sex == QLatin1String("3")) {
            SatznummerVater = number;
            Vatername->setText(t.name);
        } else {
            SatznummerMutter = number;
            Muttername->setText(t.name);
        }
        return;
    }
    SatznummerKatze = number;
    Katzename->setText(t.name);
    KatzenameChange();
    // In animal mode choosing an animal in the program fills the dialog and starts the computation
    // at once.
    BitBtnBerechnungClick();
}
