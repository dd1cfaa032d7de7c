/*
 * Runs the animal register window. TCatStamm opens the animal table, read-only father and mother
 * cursors, a pedigree cursor and the reference tables, builds ten tab pages that share one data
 * source, and keeps the shown parents, traits, titles, age, addresses and inbreeding figures in
 * step with the current record. Moves and posts go through table hooks: beforeScroll refuses a
 * move while input is pending, beforePost asks the save questions and may discard, afterPost
 * reports a changed list. saveInput posts each page's pending input before the record itself, and
 * a separate flow creates or picks an ancestor from the pedigree page and links it to the child.
 */
#include "CatStamm.h"

#include "AddressLines.h"
#include "storage/Catalogue.h"
#include "storage/TableNames.h"

#include "AnimalPedigreeSource.h"
#include "AnimalTitles.h"
#include "BreedingBookPage.h"
#include "BreedingValuePage.h"
#include "ColourCode.h"
#include "DocumentsPage.h"
#include "LitterDataPage.h"
#include "MasterDataPage.h"
#include "MedicalPage.h"
#include "NameEntryWatch.h"
#include "OwnNotesPanel.h"
#include "PedigreeBoxes.h"
#include "PedigreePage.h"
#include "PicturePage.h"
#include "PurchaseSalePanel.h"
#include "ReferenceRules.h"
#include "ShowPage.h"
#include "TraitsPanel.h"
#include "controls/Colours.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "pedigree/ExactInbreeding.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/Upgrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace qv;
using MS = qv::MessageService;

namespace {

// The ten pages take tags 3101 to 3110, just below TagSave at 3111; the entries after TagSave
// count up to TagInfo at 3117.
enum Tag {
    TagForm = 3100,
    TagNavigator = 3180, // hints 3181-3194
    TagPage0 = 3101,     // pages 3101..3110
    TagSave = 3111,
    TagUndo,
    TagDeath,
    TagReached,
    TagInbreeding,
    TagAncestorLoss,
    TagInfo,
};

struct Page {
    const char* name;
    const char* title;
};
// Ten pages in tab order. buildLayout uses index i both for this array and for the page it
// creates, so this order must match the chain of cases there; the & marks the mnemonic letter.
const Page pages[] = {
    {"TabStammdaten", "&Stammdaten"}, {"TabStammbaum", "Stamm&baum"},          {"TabBild", "B&ild"},
    {"TabZusatzinfo", "&Zusatzinfo"}, {"TabWurfdaten", "&Wurfdaten/Gewichte"}, {"TabMedDaten", "&Med.Daten"},
    {"TabZuchtbuch", "Z&uchtbuch"},   {"TabAusstellung", "&Ausstellung"},      {"TabDokumente", "Dokumente"},
    {"TabZuchtwert", "Zuchtwert"},
};

// Only the Base role changes: a colour paints the box, no colour restores the application's colour
// of the given role, so a box tinted for one animal is reset for the next.
void background(QWidget* w, std::optional<QColor> colour, QPalette::ColorRole standard) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour ? *colour : QApplication::palette().color(standard));
    w->setPalette(p);
}

} // namespace

// The order of steps matters: tables open before the layout binds data sources to them, signals
// connect to widgets the layout created, and the name watch, lists and titles need the pages
// built.
TCatStamm::TCatStamm(ProgramServices& services, QWidget* parent)
    : RecordWindow(services, parent), m_services(services), m_db(services.database()),
      m_info(services.settings()), m_globalData(services.globalData()) {
    setObjectName(QStringLiteral("CatStamm"));
    setTag(this, TagForm);
    setCaption(QStringLiteral("Stammdaten"));
    m_pedigreeSource = std::make_unique<AnimalPedigreeSource>(m_db);
    // The window owns this engine; setInbreedingEngine may point m_engine at another one, and a
    // null engine returns to this one.
    m_ownEngine =
        std::make_unique<TFormInzuchtberechnung>(*m_pedigreeSource, [](int n) { return MeldungHolen(n); });
    m_engine = m_ownEngine.get();
    // The busy flag goes to the program, so showInbreeding in any window skips its run while a
    // computation is going on.
    m_engine->busyChanged = [this](bool an) { m_services.setInbreedingRunning(an); };
    openTables();
    buildLayout();
    connectSignals();
    m_nameEntry = std::make_unique<NameEntryWatch>(*this, m_services);
    loadLists();
    TitelLaden();
    dogLayout(true);
    m_services.translate(this);
    TabbedNotebook1->setCurrentIndex(0);
    if (m_catStamm->isOpen()) m_catStamm->first();
    // false: the first animal is shown without reporting it through animalShown.
    TitelKatzeNeu(false);
    reportCount();
    // An empty register starts with a new animal and its defaults, so the first input is a real record.
    if (m_catStamm->isOpen() && m_catStamm->isEmpty()) KatzeNew();
}

TCatStamm::~TCatStamm() {
    // Pending input is posted when the tables close; details before their masters.
    for (auto* t : {m_animalTrait.get(), m_father.get(), m_mother.get(), m_catStamm.get()})
        if (t && t->isOpen()) {
            try {
                // Each table closes in its own try, so one failing close is reported and the
                // others still close.
                t->close();
            } catch (const std::exception& e) {
                reportStorageError(e, t->tableName());
            }
        }
}

void TCatStamm::setInbreedingEngine(TFormInzuchtberechnung* engine) {
    // A null engine means the window's own engine again.
    m_engine = engine ? engine : m_ownEngine.get();
}

// --- tables --------------------------------------------------------------------------------------------

void TCatStamm::openTables() {
    auto report = [this](const std::exception& e, const QString& file) { reportStorageError(e, file); };
    // The mothers' index by birth date and sex; added only when no index has exactly these fields.
    Upgrade upgrade(m_db, report);
    upgrade.ensureIndex(qv::tables::catstamm, QStringLiteral("IdxMutterGebDatum"),
                        QStringLiteral("Mutter;GebDatum;Geschlecht"));

    auto table = [this](const QString& name) { return std::make_unique<Table>(m_db, name); };
    m_catStamm = table(qv::tables::catstamm);
    m_catStamm->setIndexName(QStringLiteral("Nameidx"));
    // Alter and AlterAkt are calculated string fields of 60 characters; calcFields fills them for
    // each record.
    m_catStamm->addCalculatedField(QStringLiteral("Alter"), FieldType::String, 60);
    m_catStamm->addCalculatedField(QStringLiteral("AlterAkt"), FieldType::String, 60);
    m_catStamm->onCalcFields = [this](Table& t) { calcFields(t); };
    // Father, mother and pedigree are further cursors on the same animal table; father and mother
    // become details of the animal below, the pedigree cursor is searched by key for names and
    // links.
    m_father = table(qv::tables::catstamm);
    m_father->setReadOnly(true);
    m_mother = table(qv::tables::catstamm);
    m_mother->setReadOnly(true);
    m_pedigree = table(qv::tables::catstamm);
    m_animalTrait = table(qv::tables::katzemerkmal);
    m_animalTrait->setIndexName(QStringLiteral("Katze"));
    m_animalTrait->addLookupField(QStringLiteral("Farbe"), QStringLiteral("Merkmal"),
                                  QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                  QStringLiteral("farbe"));
    m_animalTrait->addLookupField(QStringLiteral("Kuerzel"), QStringLiteral("Merkmal"),
                                  QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                  QStringLiteral("Kuerzel"));
    m_animalTrait->addLookupField(QStringLiteral("MerkmalLookup"), QStringLiteral("Merkmal"),
                                  QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                  QStringLiteral("Bezeichnung"));
    m_adrDat = table(qv::tables::adr_dat);
    m_breed = table(qv::tables::rasse);
    m_breed->setIndexName(QStringLiteral("RasseName"));
    m_status = table(qv::tables::status);
    m_colour = table(qv::tables::farbe);
    m_colour->setIndexName(QStringLiteral("FarbnameIndex"));
    m_eyes = table(qv::tables::augen);
    m_eyes->setIndexName(QStringLiteral("Augenfarbeidx"));
    m_coat = table(qv::tables::fellart);
    m_colourGenetics = table(qv::tables::farbegen);
    m_pedigreeColour = table(qv::tables::stbfarbe);
    m_litterBook = table(qv::tables::wurfbuch);
    m_matingBook = table(qv::tables::deckbuch);

    // Each table opens in its own try; a failure is reported and the window goes on with that
    // table closed, which the isOpen checks below and in the other methods allow for.
    for (Table* t : {m_catStamm.get(), m_father.get(), m_mother.get(), m_pedigree.get(), m_animalTrait.get(),
                     m_adrDat.get(), m_breed.get(), m_status.get(), m_colour.get(), m_eyes.get(),
                     m_coat.get(), m_colourGenetics.get(), m_pedigreeColour.get()}) {
        try {
            t->open();
        } catch (const std::exception& e) {
            reportStorageError(e, t->tableName());
        }
    }
    if (m_catStamm->isOpen()) {
        // The father cursor follows the animal's Vater onto LaufendeNummer, so it sits on the
        // father's record; the mother follows Mutter, the traits follow the animal's number
        // through Katze.
        if (m_father->isOpen())
            m_father->setMasterSource(m_catStamm.get(), QStringLiteral("Vater"),
                                      QStringLiteral("LaufendeNummer"));
        if (m_mother->isOpen())
            m_mother->setMasterSource(m_catStamm.get(), QStringLiteral("Mutter"),
                                      QStringLiteral("LaufendeNummer"));
        if (m_animalTrait->isOpen())
            m_animalTrait->setMasterSource(m_catStamm.get(), QStringLiteral("LaufendeNummer"),
                                           QStringLiteral("Katze"));
    }
    // The litter book and mating book of the breeding pages, brought up to date on the way.
    upgrade.openAnimalWindowTables({m_litterBook.get(), m_matingBook.get()});
}

void TCatStamm::loadLists() {
    // The colour list shows a colour's breed note in front; the entry text is what FellFarbe stores.
    QStringList colours, eyeColours;
    try {
        colours = reference::colourEntries(m_db);
        Query a(m_db, QStringLiteral("SELECT Augenfarbe FROM %1 ORDER BY Augenfarbe, LaufendeNummer")
                          .arg(qv::tables::augen));
        a.open();
        for (const auto& z : a.rows())
            eyeColours << z.value(0).toString();
    } catch (const std::exception& e) {
        // A failure in either query is reported against the colour file; a list read before the
        // failure is still set, an unread one stays empty.
        reportStorageError(e, qv::catalogue::fileNameOf(qv::tables::farbe));
    }
    m_page->DBComboBoxFarbe->setItems(colours);
    m_page->DBComboBoxAugenfarbe->setItems(eyeColours);
}

// --- layout ----------------------------------------------------------------------------------------------

void TCatStamm::buildLayout() {
    // m_ds is taken after setRecordTable hands the animal table to the record-window base; every
    // page below binds to this one source.
    setRecordTable(m_catStamm.get());
    m_ds = dataSource();
    m_dsBreed = m_services.dataSource(m_breed.get(), this);
    m_dsStatus = m_services.dataSource(m_status.get(), this);
    m_dsCoat = m_services.dataSource(m_coat.get(), this);
    m_dsGenotype = m_services.dataSource(m_colourGenetics.get(), this);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    m_page = new MasterDataPage(m_services, m_ds, {m_dsBreed, m_dsStatus, m_dsCoat, m_dsGenotype});
    // Page i gets its name and title from pages[i] and tag 3101 + i; the chain creates the page
    // for each index and keeps the pointer in its member.
    for (int i = 0; i < 10; ++i) {
        QWidget* page = i == 0   ? static_cast<QWidget*>(m_page->scroller())
                        : i == 1 ? (m_pedigreePage = new PedigreePage(m_services, *this))
                        : i == 2 ? (m_picturePage = new PicturePage(m_services, m_ds))
                        : i == 3 ? additionalInfoPage()
                        : i == 4 ? (m_litterPage = new LitterDataPage(m_services, m_ds))
                        : i == 5 ? (m_medicalPage = new MedicalPage(m_services, m_ds))
                        : i == 6 ? (m_breedingBookPage = new BreedingBookPage(m_services, m_ds))
                        : i == 7 ? (m_showPage = new ShowPage(m_services, m_ds))
                        : i == 8 ? (m_documentsPage = new DocumentsPage(m_services, m_ds))
                        : i == 9 ? (m_breedingValuePage = new BreedingValuePage(m_services, m_ds))
                                 : new QWidget;
        page->setObjectName(QLatin1String(pages[i].name));
        setTag(page, TagPage0 + i);
        TabbedNotebook1->addTab(page, QString::fromUtf8(pages[i].title));
    }

    // The breed/colour code of the cat edition (hidden for dogs).
    connect(m_page->RFCodeEdit, &QLineEdit::editingFinished, this, [this] { RFCodeEditExit(); });
    // The Delete key in the coat-type box clears the coat type.
    m_page->DBLookupComboBoxFellart->installEventFilter(this);
    // The copy of the litter size saves the animal first; the save question was asked already.
    m_litterPage->postAnimal = [this] {
        // QScopedValueRollback sets m_saveAgreed only for this call, so beforePost passes
        // speichern as true and the flag returns to its old value afterwards.
        QScopedValueRollback<bool> agreed(m_saveAgreed, true);
        return saveInput();
    };
    connect(m_picturePage, &PicturePage::printPictureChanged, this,
            [this](const QString& path) { showPrintPicture(path); });

    DBNavigatorSpec1 = navigator();
    setTag(DBNavigatorSpec1, TagNavigator);
    DBNavigatorSpec1->setMinimumWidth(260);
    Speichern = new QPushButton(QStringLiteral("Speichern"), this);
    Speichern->setObjectName(QStringLiteral("Speichern"));
    setTag(Speichern, TagSave);
    ButtonUndo = new QPushButton(QStringLiteral("Rückgängig"), this);
    ButtonUndo->setObjectName(QStringLiteral("BitBtnRueckgaengig"));
    setTag(ButtonUndo, TagUndo);

    auto* bar = new QHBoxLayout;
    bar->addWidget(DBNavigatorSpec1);
    bar->addStretch(1);
    bar->addWidget(Speichern);
    bar->addWidget(ButtonUndo);
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addWidget(TabbedNotebook1, 1);
    mainLayout->addLayout(bar);
    // Both buttons are handed to the base, which enables them while there is input; setButtons
    // adds the case of a new record.
    setEditButtons({Speichern, ButtonUndo});
    watchPages(TabbedNotebook1);
    // After the base posted the input of the page left: the pedigree is built, a new ancestor linked.
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, &TCatStamm::pageShown);
}

QWidget* TCatStamm::additionalInfoPage() {
    auto* page = new QWidget;
    FieldEditors editors(m_services, m_ds, page);
    DBDateEdit* tod = editors.date(QStringLiteral("Toddatum"), QStringLiteral("DBToddatum"),
                                   QStringLiteral("BitBtngestorben"));
    LabelReachedAge = new QLabel(QStringLiteral("erreichtes Alter"));
    LabelReachedAge->setObjectName(QStringLiteral("LabelErreichtesAlter"));
    setTag(LabelReachedAge, TagReached);
    // Read-only boxes without focus: Alter is filled by showAge, Inzucht and Ahnenverlust by
    // showInbreeding.
    auto display = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    Alter = display("Alter");
    Inzucht = display("Inzucht");
    Ahnenverlust = display("Ahnenverlust");
    auto* info = new DBMemo;
    info->setObjectName(QStringLiteral("Info"));
    info->setDataSource(m_ds);
    info->setDataField(QStringLiteral("Bemerkung"));
    Info = info;

    auto label = [](const QString& text, int tag) {
        auto* l = new QLabel(text);
        setTag(l, tag);
        return l;
    };
    auto* g = new QGridLayout(page);
    auto* deathLine = new QHBoxLayout;
    deathLine->addWidget(tod);
    deathLine->addStretch(1);
    g->addWidget(label(QStringLiteral("gestorben"), TagDeath), 0, 0);
    g->addLayout(deathLine, 0, 1);
    g->addWidget(LabelReachedAge, 0, 2);
    g->addWidget(Alter, 0, 3);
    g->addWidget(label(QStringLiteral("Inzucht"), TagInbreeding), 1, 0);
    g->addWidget(Inzucht, 1, 1);
    g->addWidget(label(QStringLiteral("Ahnenverlust"), TagAncestorLoss), 1, 2);
    g->addWidget(Ahnenverlust, 1, 3);
    g->addWidget(label(QStringLiteral("Bemerkung"), TagInfo), 2, 0, 1, 2);
    g->addWidget(Info, 3, 0, 1, 2);
    // The own notes take rows 2 and 3 of the right half, beside the remark label and memo.
    m_ownNotes = new OwnNotesPanel(m_services, m_ds, page);
    g->addWidget(m_ownNotes, 2, 2, 2, 2);
    // The panel gets the current number as a function, so it reads the number anew on each use
    // rather than once here.
    m_traitsPanel = new TraitsPanel(
        m_services, m_animalTrait.get(), [this] { return currentNumber(); }, page);
    // A change of traits recolours the name box and refreshes the traits memo.
    connect(m_traitsPanel, &TraitsPanel::traitsChanged, this, [this] { showTraits(); });
    g->addWidget(m_traitsPanel, 4, 0, 1, 4);
    m_purchaseSale = new PurchaseSalePanel(m_services, m_ds, page);
    // The purchase and sale panel uses the traits panel's undo button.
    m_purchaseSale->setUndoButton(m_traitsPanel->BitBtnMerkmalRueckgaengig);
    g->addWidget(m_purchaseSale, 5, 0, 1, 4);
    // Row 3 (remark memo) and row 4 (traits) take the spare height, the traits twice as much.
    g->setRowStretch(3, 1);
    g->setRowStretch(4, 2);
    return page;
}

void TCatStamm::connectSignals() {
    MasterDataPage* s = m_page;
    connect(Speichern, &QPushButton::clicked, this, &TCatStamm::SpeichernClick);
    connect(ButtonUndo, &QPushButton::clicked, this, &TCatStamm::BitBtnRueckgaengigClick);
    connect(s->Suchem, &QPushButton::clicked, this, [this] { SucheClick(true); });
    connect(s->Suchew, &QPushButton::clicked, this, [this] { SucheClick(false); });
    connect(s->AdrSucheZuechter, &QPushButton::clicked, this, [this] { AdrSucheClick(true); });
    connect(s->AdrSuchenBesitzer, &QPushButton::clicked, this, [this] { AdrSucheClick(false); });
    connect(s->ButtonNewBreeder, &QPushButton::clicked, this, [this] { AdrNeuClick(true); });
    connect(s->ButtonNewOwner, &QPushButton::clicked, this, [this] { AdrNeuClick(false); });
    connect(s->ButtonInfo, &QPushButton::clicked, this, &TCatStamm::ButtonInfoClick);
    // The parent boxes are filtered so that a click on them opens the parent info panel.
    s->DBVater->installEventFilter(this);
    s->DBMutter->installEventFilter(this);

    // beforePost and beforeScroll are plain callbacks that may throw Abort to stop the post or
    // move; afterPost and afterScroll are signals that run after it happened.
    m_catStamm->beforePost = [this](Table&) { beforePost(); };
    m_catStamm->beforeScroll = [this](Table&) { beforeScroll(); };
    connect(m_catStamm.get(), &Table::afterPost, this, &TCatStamm::afterPost);
    connect(m_catStamm.get(), &Table::afterScroll, this, &TCatStamm::afterScroll);
    // A changed Name sets NeuerIndex, which afterPost turns into a list change; birth date, death
    // date and status redraw the age at once.
    connect(m_ds, &DataSource::fieldChanged, this, [this](int index) {
        const QString feld = m_catStamm->field(index).name();
        if (feld == QLatin1String("Name")) NeuerIndex = true;
        if (feld == QLatin1String("GebDatum") || feld == QLatin1String("Toddatum") ||
            feld == QLatin1String("Status"))
            showAge();
        if (feld == QLatin1String("Bemerkung")) showRemarks();
    });
    // A whole new record, after a move or a cancel, redraws age and remark preview.
    connect(m_ds, &DataSource::dataChanged, this, [this] {
        showAge();
        showRemarks();
    });
}

void TCatStamm::dogLayout(bool dog) {
    m_page->dogLayout(dog);
    if (m_showPage) m_showPage->dogLayout(dog);
}

void TCatStamm::setButtons(bool an) {
    // The record-window base enables the buttons while there is input; a new record has some at once.
    Speichern->setEnabled(an || m_ds->isEditing());
    ButtonUndo->setEnabled(an || m_ds->isEditing());
}

// Each move shows the new animal and announces its number to the program.
void TCatStamm::recordMoved() {
    TitelKatzeNeu();
    m_services.announceCurrentAnimal(currentNumber());
}

// A closed table or an empty index name leaves the order as it is; a failing index change is
// reported.
void TCatStamm::setOrder(const QString& indexName) {
    if (m_catStamm->isOpen() && !indexName.isEmpty()) {
        try {
            m_catStamm->setIndexName(indexName);
        } catch (const std::exception& e) {
            reportStorageError(e, qv::tables::catstamm);
        }
    }
}

int TCatStamm::currentPage() const {
    return TabbedNotebook1->currentIndex();
}

// Empty until the picture page exists.
QString TCatStamm::pictureForPrint() const {
    return m_picturePage ? m_picturePage->BildFuerDruck : QString();
}

// --- showing an animal -----------------------------------------------------------------------------------

int TCatStamm::currentNumber() const {
    // 0 stands for no saved animal: no table, a closed one, or a record being inserted, so a new
    // record is never taken for the one before it.
    if (!m_catStamm || !m_catStamm->isOpen() || m_catStamm->state() == Table::State::Insert) return 0;
    return m_catStamm->fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
}

QString TCatStamm::animalName(int number) {
    // The lookup moves the pedigree cursor onto the number; 0 or less and unknown numbers give an
    // empty name.
    if (number <= 0 || !m_pedigree->isOpen() || !m_pedigree->findKey({number})) return {};
    return m_pedigree->fieldByName(QStringLiteral("Name")).asString();
}

QList<animalrules::Merkmal> TCatStamm::traitsOf(int number) {
    QList<animalrules::Merkmal> list;
    if (number <= 0) return list;
    try {
        // The LEFT JOIN keeps trait rows whose Merkmal has no catalogue entry; their colour then
        // reads 0 and their abbreviation empty. Rows come in entry order.
        Query q(m_db,
                QStringLiteral("SELECT m.farbe, m.Kuerzel FROM %1 k LEFT JOIN %2 m "
                               "ON m.LaufendeNummer = k.Merkmal WHERE k.Katze = :n ORDER BY k.LaufendeNummer")
                    .arg(tables::katzemerkmal, tables::merkmale));
        q.bindValue(QStringLiteral("n"), number);
        q.open();
        for (const auto& z : q.rows())
            list << animalrules::Merkmal{z.value(0).toInt(), z.value(1).toString()};
    } catch (const std::exception& e) {
        reportStorageError(e, qv::catalogue::fileNameOf(qv::tables::katzemerkmal));
    }
    return list;
}

animalrules::Mark TCatStamm::markingOf(int number) {
    // The mark is built from the traits read fresh from storage, the program's top colour for the
    // number and the MerkmalvorTop setting.
    const std::optional<int> top = m_services.topAnimalColour(number);
    return animalrules::marking(traitsOf(number), top, m_info.MerkmalvorTop);
}

void TCatStamm::showParents() {
    if (!m_catStamm->isOpen()) return;
    const int father = m_catStamm->fieldByName(QStringLiteral("Vater")).asInteger();
    const int mother = m_catStamm->fieldByName(QStringLiteral("Mutter")).asInteger();
    // Each box shows the parent's name plus " -- " and the mark text, tinted with the mark's
    // colour; an unknown parent leaves the box empty in the button colour. The cursor goes to 0 so
    // a long text shows its start.
    auto present = [this](QLineEdit* box, int number) {
        QString text = animalName(number);
        std::optional<QColor> colour;
        if (number > 0 && !text.isEmpty()) {
            const animalrules::Mark m = markingOf(number);
            if (m.colour) colour = colourFromNumber(*m.colour);
            if (!m.text.isEmpty()) text += QStringLiteral(" -- ") + m.text;
        }
        box->setText(text);
        box->setCursorPosition(0);
        background(box, colour, QPalette::Button);
    };
    present(m_page->DBVater, father);
    present(m_page->DBMutter, mother);
}

void TCatStamm::showTraits() {
    const int number = currentNumber();
    const animalrules::Mark m = markingOf(number);
    background(m_page->DBName, m.colour ? std::optional<QColor>(colourFromNumber(*m.colour)) : std::nullopt,
               QPalette::Base);
    m_page->MemoMerkmale->setPlainText(m.text);
}

void TCatStamm::setWindowCaption() {
    if (!m_catStamm->isOpen() || m_catStamm->isEmpty()) {
        setCaption(QStringLiteral("Stammdaten"));
        return;
    }
    const QVariant born = m_catStamm->fieldByName(QStringLiteral("GebDatum")).value();
    setCaption(animalrules::windowTitle(m_catStamm->fieldByName(QStringLiteral("Name")).asString(),
                                        displayText(FieldType::Date, born),
                                        m_catStamm->fieldByName(QStringLiteral("FellFarbe")).asString()));
}

QStringList TCatStamm::addressLines(int number) {
    // The address cursor moves onto the number; 0 or an unknown number gives no lines.
    if (number <= 0 || !m_adrDat->isOpen() || !m_adrDat->findKey({number})) return {};
    auto f = [this](const char* name) { return m_adrDat->fieldByName(QString::fromUtf8(name)).asString(); };
    return animalrules::addressBlock({animalrules::nameFirstName(f("Name"), f("Vorname")), f("Strasse"),
                                      f("Plz"), f("Ort"), f("Land"), f("Telefon")});
}

void TCatStamm::showAddress(QPlainTextEdit* memo, const QStringList& rows) {
    memo->setPlainText(rows.join(QLatin1Char('\n')));
}

void TCatStamm::showAddresses() {
    if (!m_catStamm->isOpen()) return;
    showAddress(m_page->AdresseZuechter,
                addressLines(m_catStamm->fieldByName(QStringLiteral("Züchter")).asInteger()));
    // Status 1 shows the program's own address as owner instead of the Besitzer address.
    if (m_catStamm->fieldByName(QStringLiteral("Status")).asInteger() == 1) {
        showAddress(m_page->AdresseBesitzer, ownAddressLines(m_services.ownData()));
    } else {
        showAddress(m_page->AdresseBesitzer,
                    addressLines(m_catStamm->fieldByName(QStringLiteral("Besitzer")).asInteger()));
    }
}

void TCatStamm::showRemarks() {
    if (!m_catStamm->isOpen()) return;
    const QString preview =
        animalrules::remarkPreview(m_catStamm->fieldByName(QStringLiteral("Bemerkung")).asString());
    m_page->ButtonInfo->setText(preview);
    m_page->ButtonInfo->setVisible(!preview.isEmpty());
}

// Runs for each record the table computes, so Alter and AlterAkt come from the stored dates and
// status against today's date.
void TCatStamm::calcFields(Table& t) {
    const animalrules::AgeDisplay a =
        animalrules::ageDisplay(t.fieldByName(QStringLiteral("GebDatum")).asDate(),
                                t.fieldByName(QStringLiteral("Toddatum")).asDate(),
                                t.fieldByName(QStringLiteral("Status")).asInteger(), QDate::currentDate(),
                                [](int n) { return SprachText(n); });
    t.fieldByName(QStringLiteral("Alter")).setAsString(a.alter);
    t.fieldByName(QStringLiteral("AlterAkt")).setAsString(a.currentAge);
}

void TCatStamm::showAge() {
    if (!m_catStamm->isOpen()) return;
    // Computed from the buffer, so that typing a date shows its age at once.
    const animalrules::AgeDisplay a =
        animalrules::ageDisplay(m_catStamm->fieldByName(QStringLiteral("GebDatum")).asDate(),
                                m_catStamm->fieldByName(QStringLiteral("Toddatum")).asDate(),
                                m_catStamm->fieldByName(QStringLiteral("Status")).asInteger(),
                                QDate::currentDate(), [](int n) { return SprachText(n); });
    // The death-related parts (reached age and its label) show only when ageDisplay says so.
    m_page->showAge(a.currentAge, a.showDeath);
    Alter->setText(a.alter);
    LabelReachedAge->setVisible(a.showDeath);
    Alter->setVisible(a.showDeath);
}

void TCatStamm::clearInbreeding() {
    for (QLineEdit* e :
         {Inzucht, Ahnenverlust, m_page->InzuchtAnz, m_page->AhnenverlustAnz, m_page->InzuchtExakt})
        e->clear();
}

void TCatStamm::showInbreeding() {
    clearInbreeding();
    if (!m_catStamm->isOpen()) return;
    const int father = m_catStamm->fieldByName(QStringLiteral("Vater")).asInteger();
    const int mother = m_catStamm->fieldByName(QStringLiteral("Mutter")).asInteger();
    // Without both parents nothing is computed; the boxes stay empty from clearInbreeding.
    if (father <= 0 || mother <= 0) return;
    // The engine is not re-entrant: while another window computes, the figures stay empty.
    if (m_engine->InzuchtBerechne || m_services.inbreedingRunning()) return;
    try {
        // Only the window's own engine resynchronises its pedigree source; an engine set from
        // outside is left as it is.
        if (m_engine == m_ownEngine.get()) m_pedigreeSource->synchronise();
        // Both parents must exist as records; a number whose animal is gone stops here with empty
        // figures.
        auto da = [this](int n) { return m_pedigree->isOpen() && m_pedigree->findKey({n}); };
        if (!da(father) || !da(mother)) return;
        ++m_inbreedingRuns;
        // The engine's text fields are copied only when Berechne returns true; otherwise those
        // boxes stay cleared.
        if (m_engine->Berechne(currentNumber(), father, mother, m_info.InzuchtStdgenerationen, false)) {
            Inzucht->setText(m_engine->Inzuchtkoeffizient);
            Ahnenverlust->setText(m_engine->Ahnenverlustkoeffizient);
            m_page->AhnenverlustAnz->setText(m_engine->Ahnenverlustkoeffizient);
            m_page->InzuchtAnz->setText(m_engine->Inzuchtkoeffizientkurz);
        }
        // NaN with both parents present: their parent links run in a circle somewhere (see the register
        // check).
        const double exact = qv::exactInbreeding(m_engine->source(), father, mother);
        m_page->InzuchtExakt->setText(std::isnan(exact)
                                          ? m_services.text(5854, QStringLiteral("Schleife in den Ahnen"))
                                          : qv::exactInbreedingText(exact));
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
    }
}

// Shows the current animal on every page: parents and traits, titles and caption, the pages that
// follow the sex, addresses, age and remarks, then inbreeding and, on the pedigree page, the
// pedigree.
void TCatStamm::TitelKatzeNeu(bool withLast) {
    if (!m_catStamm->isOpen()) return;
    showParents();
    showTraits();
    const int number = currentNumber();
    TitelEintragen();
    setWindowCaption();
    if (m_picturePage) m_picturePage->loadPictures();
    if (m_medicalPage) m_medicalPage->followSex();
    if (m_breedingBookPage) m_breedingBookPage->followSex();
    showAddresses();
    if (m_nameEntry) m_nameEntry->kennelLeft(); // an animal without a breeder gets its kennel's
    showAge();
    showRemarks();
    // The guard of SetRFCodeAnz is reset first, so the breed/colour code is read for this animal.
    RasseFarbeLaden = false;
    SetRFCodeAnz();
    setButtons(m_ds->isEditing());
    // animalShown gets the animal only when withLast is set and the record has a number.
    if (withLast && number > 0)
        m_services.animalShown(m_catStamm->fieldByName(QStringLiteral("Name")).asString(), number);
    showInbreeding();
    // The pedigree is built only while its page is showing; pageShown builds it when the page is
    // opened later.
    if (m_pedigreePage && TabbedNotebook1->currentIndex() == 1) m_pedigreePage->build();
}

// --- moving ----------------------------------------------------------------------------------------------

void TCatStamm::beforeScroll() {
    // A refused post keeps the animal and its input on screen: the move does not happen.
    if (m_catStamm->state() == Table::State::Edit || m_catStamm->state() == Table::State::Insert)
        throw Abort();
    // Titles ticked for the animal being left are saved for it before the move.
    if (TitelEingabe) Titelspeichern();
    // Geneingabe stays false while the move runs; afterScroll sets it again.
    Geneingabe = false;
    // The parent boxes are emptied and untinted before the move, so no parent of the old animal
    // stays shown.
    for (QLineEdit* box : {m_page->DBVater, m_page->DBMutter}) {
        box->clear();
        background(box, std::nullopt, QPalette::Button);
    }
}

void TCatStamm::afterScroll() {
    m_savedInAction = false; // the save action that moved here is over
    neuesTier = true;
    Geneingabe = true;
    showRemarks();
    showAge();
}

// Pending input is saved first; a refused save, an unknown number or a move aborted by
// beforeScroll returns false before TitelKatzeNeu.
bool TCatStamm::position(int number) {
    if (!saveInput()) return false;
    try {
        if (!m_catStamm->locate(QStringLiteral("LaufendeNummer"), {number})) return false;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
        return false;
    }
    TitelKatzeNeu();
    return true;
}

// --- saving ----------------------------------------------------------------------------------------------

void TCatStamm::beforePost() {
    // Collects what postCheck needs: new or existing, name, sex, whether this is a pending
    // ancestor and whether saving is already agreed.
    animalrules::PostInput e;
    e.neu = m_catStamm->state() == Table::State::Insert;
    // afterPost reads this flag, since the table is no longer in insert state by then.
    m_postingNew = e.neu;
    e.name = m_catStamm->fieldByName(QStringLiteral("Name")).asString();
    e.sex = m_catStamm->fieldByName(QStringLiteral("Geschlecht")).asString();
    e.neuausStb = m_globalData && m_globalData->NeuausStb;
    e.speichern = m_info.speichern || m_saveAgreed;
    const animalrules::PostStep step = animalrules::postCheck(e);
    const int number = animalrules::messageNumber(step);
    // Discarding inside the check leaves the table in browse state, so the move or close that asked
    // for the post goes on with the animal as it was.
    auto discard = [this] {
        // saveInput reads m_discard after post() returns to tell a dropped input from a failed
        // post.
        m_discard = true;
        m_catStamm->cancel();
        setButtons(false);
    };
    // Only Post and a Yes to Confirm let the post go on; every other path throws Abort, so the
    // record is not written.
    switch (step) {
    case animalrules::PostStep::NoNameAncestor:
        m_services.message(number, MS::Kind::Information, MS::Ok, {}, this);
        // The first page holds the name box the message is about.
        TabbedNotebook1->setCurrentIndex(0);
        throw Abort();
    case animalrules::PostStep::NoName:
        // Yes drops the nameless input; No keeps it and shows the first page for a name. Either
        // way the post stops.
        if (m_services.message(number, MS::Kind::Warning, MS::Yes | MS::No, {}, this) == MS::Yes)
            discard();
        else
            TabbedNotebook1->setCurrentIndex(0);
        throw Abort();
    case animalrules::PostStep::NoSex:
        // Unlike NoName, a No keeps the input without changing the page.
        if (m_services.message(number, MS::Kind::Warning, MS::Yes | MS::No, {}, this) == MS::Yes) discard();
        throw Abort();
    case animalrules::PostStep::Confirm:
        if (m_services.message(number, MS::Kind::Warning, MS::Yes | MS::No, {}, this) != MS::Yes) {
            discard();
            throw Abort();
        }
        break;
    case animalrules::PostStep::Post:
        break;
    }
}

void TCatStamm::afterPost() {
    // The new record of a pending ancestor is the parent to be linked, wherever the user goes next.
    if (m_postingNew && m_globalData && m_globalData->NeuausStb) m_pendingParent = currentNumber();
    m_postingNew = false;
    // The new record is saved, so Undo no longer goes back to the animal shown before it.
    tagTmpNeueKatze = 0;
    HundGespeichert = true;
    // Titelspeichern stores ticked titles without asking again when the record was saved in the
    // same action.
    m_savedInAction = true;
    setButtons(false);
    try {
        // The post itself already happened; a failing flush is only reported.
        m_catStamm->flushBuffers();
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
    }
    setWindowCaption();
    // NeuerIndex is set by the Name watch in connectSignals; only then are the list change and the
    // count reported.
    if (NeuerIndex) {
        m_services.animalListChanged(currentNumber());
        reportCount();
        NeuerIndex = false;
    }
    showRemarks();
}

bool TCatStamm::saveInput() {
    // One save action: the record first (with its question), then the titles, which ask only when the
    // record was not saved in this action.
    m_savedInAction = false;
    // A closed table has nothing to save and counts as success.
    if (!m_catStamm->isOpen()) return true;
    // Each page and panel posts its own input first, in this order; the first refusal ends the
    // action with the animal record unposted.
    if (m_documentsPage && !m_documentsPage->postPending()) return false;
    if (m_medicalPage && !m_medicalPage->postPending()) return false;
    if (m_showPage && !m_showPage->postPending()) return false;
    if (m_breedingValuePage && !m_breedingValuePage->postPending()) return false;
    if (m_breedingBookPage && !m_breedingBookPage->postPending()) return false;
    if (m_ownNotes && !m_ownNotes->postPending()) return false;
    if (m_traitsPanel && !m_traitsPanel->postPending()) return false;
    if (m_purchaseSale && !m_purchaseSale->postPending()) return false;
    if (m_litterPage && !m_litterPage->postPending()) return false;
    // Without record input only the ticked titles can be pending.
    if (!m_ds->isEditing()) {
        Titelspeichern();
        return true;
    }
    m_discard = false;
    m_ds->post();
    if (m_discard) {
        // The input was discarded by the answer, titles included: show the animal as it is stored.
        TitelEingabe = false;
        // A dropped new record returns to the animal shown before New or Duplicate.
        if (tagTmpNeueKatze == 1 && tmpTiervorNeuaufnahme > 0)
            m_catStamm->locate(QStringLiteral("LaufendeNummer"), {tmpTiervorNeuaufnahme});
        tagTmpNeueKatze = 0;
        TitelKatzeNeu(false);
        return true;
    }
    // Still editing after post means the post stopped without a discard, so the input stays and
    // the caller must not move on.
    if (m_ds->isEditing()) return false;
    Titelspeichern();
    TitelKatzeNeu(false);
    return true;
}

void TCatStamm::SpeichernClick() {
    if (!saveInput()) return;
    // After a save a pending ancestor without input is linked to its child, and the pedigree page
    // shown.
    if (m_globalData && m_globalData->NeuausStb && !m_ds->isEditing()) linkNewAncestor(true);
}

// Drops the record input and ticked titles, returns from a new record to the animal before it, and
// ends a pending ancestor, going back to the pedigree page.
void TCatStamm::BitBtnRueckgaengigClick() {
    m_ds->cancel();
    TitelEingabe = false;
    setButtons(false);
    if (tagTmpNeueKatze == 1) {
        try {
            if (tmpTiervorNeuaufnahme > 0)
                m_catStamm->locate(QStringLiteral("LaufendeNummer"), {tmpTiervorNeuaufnahme});
        } catch (const std::exception& e) {
            reportStorageError(e, qv::tables::catstamm);
        }
        tagTmpNeueKatze = 0;
    }
    if (m_globalData && m_globalData->NeuausStb) {
        endNewAncestor();
        TabbedNotebook1->setCurrentIndex(1);
    }
    TitelKatzeNeu(false);
}

// --- new, duplicate, delete ------------------------------------------------------------------------------

bool TCatStamm::commandLocked() {
    // New, Duplicate and Delete are refused while newAncestorLock reports a lock for this window
    // or guardWindows is not 0.
    if (m_services.newAncestorLock(this)) return true;
    return m_services.guardWindows() != 0;
}

// The shared start of New and Duplicate: input saved, first page shown, and the current number
// kept in tmpTiervorNeuaufnahme for Undo and a dropped post.
bool TCatStamm::beginNewRecord() {
    if (commandLocked() || !m_catStamm->isOpen()) return false;
    if (!saveInput()) return false;
    TabbedNotebook1->setCurrentIndex(0);
    show();
    tmpTiervorNeuaufnahme = currentNumber();
    return true;
}

void TCatStamm::KatzeNew() {
    if (!beginNewRecord()) return;
    try {
        // Defaults from the settings are set only when present: an empty colour or a breed or coat
        // number of 0 leaves the field empty.
        m_catStamm->append();
        auto f = [this](const char* name) -> Field& {
            return m_catStamm->fieldByName(QString::fromUtf8(name));
        };
        f("AndereRegistrierung").setAsBoolean(false);
        if (!m_info.FarbeStandardeinstellung.isEmpty())
            f("FellFarbe").setAsString(m_info.FarbeStandardeinstellung);
        if (m_info.RasseStandardeinstellung > 0) f("Rasse").setAsInteger(m_info.RasseStandardeinstellung);
        if (m_info.HaarartStandardeinstellung > 0)
            f("Fellart").setAsInteger(m_info.HaarartStandardeinstellung);
        // Each new animal starts with status 2.
        f("Status").setAsInteger(2);
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
        return;
    }
    setCaption(m_services.messageText(14));
    for (QPlainTextEdit* m : {m_page->AdresseZuechter, m_page->AdresseBesitzer, m_page->MemoMerkmale})
        m->clear();
    clearInbreeding();
    showParents();
    RasseFarbeLaden = false;
    setButtons(true);
    // Marks a new record, so Undo and a dropped post return to tmpTiervorNeuaufnahme.
    tagTmpNeueKatze = 1;
    background(m_page->DBName, std::nullopt, QPalette::Base);
    Titelloeschen();
    m_page->DBName->setFocus();
}

void TCatStamm::Katzekopieren1Click() {
    if (!m_catStamm->isOpen() || m_catStamm->isEmpty() || !beginNewRecord()) return;
    // The values are read before append, which leaves the record being copied.
    QVector<QVariant> values;
    for (const QString& feld : animalrules::duplicateFields())
        values << m_catStamm->fieldByName(feld).value();
    try {
        m_catStamm->append();
        RasseFarbeLaden = false;
        const QStringList& fields = animalrules::duplicateFields();
        for (int i = 0; i < fields.size(); ++i) {
            // Null values and an invalid birth date are skipped, so the new record keeps its empty
            // fields there.
            if (values[i].isNull()) continue;
            if (fields[i] == QLatin1String("GebDatum") && !values[i].toDate().isValid()) continue;
            m_catStamm->fieldByName(fields[i]).setValue(values[i]);
        }
        Field& name = m_catStamm->fieldByName(QStringLiteral("Name"));
        name.setAsString(animalrules::copyName(name.asString(), m_services.languageBase()));
        // As for a new animal, the copy never keeps AndereRegistrierung.
        m_catStamm->fieldByName(QStringLiteral("AndereRegistrierung")).setAsBoolean(false);
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
        return;
    }
    showParents();
    showAddresses();
    setCaption(m_services.messageText(14));
    m_page->MemoMerkmale->clear();
    Titelloeschen();
    clearInbreeding();
    setButtons(true);
    tagTmpNeueKatze = 1;
    m_page->DBName->setFocus();
}

void TCatStamm::loeschenClick() {
    if (commandLocked() || !m_catStamm->isOpen() || m_catStamm->isEmpty()) return;
    // A new record still being entered is not deleted; Undo is the way to drop it.
    if (m_ds->isEditing() && m_catStamm->state() == Table::State::Insert) return;
    const QString name = m_catStamm->fieldByName(QStringLiteral("Name")).asString();
    const QString question =
        QStringLiteral("<<") + name + QStringLiteral(">>\n") + m_services.messageText(15);
    if (m_services.messageBox(question, MS::Kind::Warning, MS::Yes | MS::No, this) != MS::Yes) return;
    try {
        // Pending edits of an existing record are cancelled before the delete.
        if (m_ds->isEditing()) m_ds->cancel();
        m_catStamm->deleteRecord();
        m_catStamm->flushBuffers();
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
        return;
    }
    // After the delete the table sits on another record, whose number goes to the program.
    m_services.animalListChanged(currentNumber());
    reportCount();
    TitelKatzeNeu(false);
    m_services.announceCurrentAnimal(currentNumber());
}

void TCatStamm::reportCount() {
    if (m_catStamm->isOpen()) m_services.animalCountChanged(m_catStamm->recordCount());
}

// --- searches, calendar, remarks --------------------------------------------------------------------------

bool TCatStamm::ensureEditing() {
    if (m_ds->isEditing()) return true;
    return m_ds->edit();
}

void TCatStamm::SucheClick(bool father) {
    const QString knopf = father ? QStringLiteral("Suchem") : QStringLiteral("Suchew");
    const int number = currentNumber();
    const QString name = m_catStamm->fieldByName(QStringLiteral("Name")).asString();
    const std::optional<AnimalChoice> choice = m_services.searchAnimal({3, knopf, number, name}, this);
    // A parent is set only for a picked number above 0 that would not make the animal its own
    // ancestor and once editing has started; inbreeding is shown again in every case.
    if (choice && choice->number > 0 && !refuseOwnAncestor(number, choice->number) && ensureEditing()) {
        m_catStamm->fieldByName(father ? QStringLiteral("Vater") : QStringLiteral("Mutter"))
            .setAsInteger(choice->number);
        showParents();
    }
    showInbreeding();
}

void TCatStamm::AdrSucheClick(bool breeder) {
    const std::optional<AddressChoice> choice = m_services.searchAddress(this);
    if (!choice || !ensureEditing()) return;
    m_catStamm->fieldByName(breeder ? QStringLiteral("Züchter") : QStringLiteral("Besitzer"))
        .setAsInteger(choice->number);
    // The address shows from the search result at once, before the record is posted.
    showAddress(breeder ? m_page->AdresseZuechter : m_page->AdresseBesitzer,
                animalrules::addressBlock({animalrules::nameFirstName(choice->name, choice->firstName),
                                           choice->street, choice->zip, choice->city, choice->country,
                                           choice->phone}));
}

void TCatStamm::AdrNeuClick(bool breeder) {
    // The address book opens on the animal's breeder or owner, or on a new address when it has none.
    if (!postPending()) return;
    // A closed table gives address 0 and status 0.
    const qint64 address =
        m_catStamm->isOpen()
            ? m_catStamm->fieldByName(breeder ? QStringLiteral("Züchter") : QStringLiteral("Besitzer"))
                  .asLargeInt()
            : 0;
    const int status =
        m_catStamm->isOpen() ? m_catStamm->fieldByName(QStringLiteral("Status")).asInteger() : 0;
    QWidget* w = m_services.openWindow(QStringLiteral("Adressenverwaltung"));
    // Only an address book window is opened on the animal; any other window is left as opened.
    if (auto* book = dynamic_cast<qv::AddressBook*>(w)) book->openForAnimal(breeder, address, status);
}

void TCatStamm::KalenderClick(const QString& feld) {
    Field* f = m_catStamm->isOpen() ? m_catStamm->findField(feld) : nullptr;
    // A closed table or an unknown field name does nothing; a cancelled date choice changes
    // nothing either.
    if (!f) return;
    const std::optional<QDate> datum = m_services.chooseDate(f->asDate(), this);
    if (datum && ensureEditing()) f->setAsDate(*datum);
}

void TCatStamm::ButtonInfoClick() {
    // The memo edits Bemerkung through the shared data source, so the text becomes the animal's
    // input like any other field.
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("DBInfoZusatz"));
    dlg.setWindowTitle(QStringLiteral("Bemerkung"));
    auto* memo = new DBMemo(&dlg);
    memo->setDataSource(m_ds);
    memo->setDataField(QStringLiteral("Bemerkung"));
    auto* setButtons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    // Close reports rejected, which is wired to accept, so the dialog closes either way.
    connect(setButtons, &QDialogButtonBox::rejected, &dlg, &QDialog::accept);
    auto* l = new QVBoxLayout(&dlg);
    l->addWidget(memo);
    l->addWidget(setButtons);
    dlg.resize(420, 260);
    m_services.exec(dlg);
}

// --- pages, closing ----------------------------------------------------------------------------------------

int TCatStamm::languageBase() const {
    return m_services.languageBase();
}

// --- dog titles ------------------------------------------------------------------------------------------

void TCatStamm::TitelLaden() {
    // The boxes of the previous build go; each new box is tied to its title by the title's number.
    for (QCheckBox* box : m_titleBoxes)
        delete box;
    m_titleBoxes.clear();
    // zaehlerTitel numbers the boxes from 1 in catalogue order and places them in two columns: box
    // 3 goes to row 1, column 0.
    zaehlerTitel = 0;
    auto* grid = static_cast<QGridLayout*>(m_page->TitleBoxHost->layout());
    QVector<titles::CatalogueTitle> catalogue;
    try {
        catalogue = titles::catalogue(m_db);
    } catch (const std::exception& e) {
        reportStorageError(e, catalogue::fileNameOf(tables::titelbez));
    }
    for (const titles::CatalogueTitle& t : catalogue) {
        auto* box = new QCheckBox(t.abbreviation, m_page->TitleBoxHost);
        ++zaehlerTitel;
        box->setObjectName(QStringLiteral("Titel_%1").arg(zaehlerTitel));
        box->setToolTip(t.title.isEmpty() ? t.abbreviation
                                          : t.abbreviation + QStringLiteral(" – ") + t.title);
        // The title's number rides on the box as titleNumber; TitelEintragen and Titelspeichern
        // match boxes to titles through it.
        box->setProperty("titleNumber", t.number);
        connect(box, &QCheckBox::clicked, this, [this] { TitelClick(); });
        grid->addWidget(box, (zaehlerTitel - 1) / 2, (zaehlerTitel - 1) % 2);
        m_titleBoxes << box;
    }
    TitelEintragen();
}

void TCatStamm::TitelEintragen() {
    // Showing the stored titles ends any title input of the animal before.
    TitelEingabe = false;
    const int number = currentNumber();
    QSet<qint64> held;
    try {
        // A record being inserted has no stored titles, so every box is cleared.
        if (number > 0 && m_catStamm->state() != Table::State::Insert) held = titles::titlesOf(m_db, number);
    } catch (const std::exception& e) {
        reportStorageError(e, catalogue::fileNameOf(tables::titelhund));
    }
    for (QCheckBox* box : m_titleBoxes)
        box->setChecked(held.contains(box->property("titleNumber").toLongLong()));
    m_page->LabelTitles->setText(m_globalData && number > 0 && m_catStamm->state() != Table::State::Insert
                                     ? m_globalData->GetTitel(number)
                                     : QString());
}

void TCatStamm::Titelloeschen() {
    TitelEingabe = false;
    for (QCheckBox* box : m_titleBoxes)
        box->setChecked(false);
    m_page->LabelTitles->clear();
}

void TCatStamm::TitelClick() {
    // A click counts as title input and enables Save and Undo even while the record itself has
    // none.
    TitelEingabe = true;
    setButtons(true);
}

void TCatStamm::Titelspeichern() {
    if (!TitelEingabe) return;
    // No question when saving without asking is set or the record was just saved in this action;
    // otherwise message 29 asks.
    bool store = m_info.speichern || m_savedInAction;
    if (!store) store = m_services.message(29, MS::Kind::Warning, MS::Yes | MS::No, {}, this) == MS::Yes;
    const int number = currentNumber();
    // Without a saved number no titles are stored, whatever the answer.
    if (store && number > 0) {
        QSet<qint64> shown, ticked;
        for (QCheckBox* box : m_titleBoxes) {
            const qint64 title = box->property("titleNumber").toLongLong();
            shown.insert(title);
            if (box->isChecked()) ticked.insert(title);
        }
        try {
            titles::save(m_db, number, shown, ticked);
        } catch (const std::exception& e) {
            reportStorageError(e, catalogue::fileNameOf(tables::titelhund));
        }
    }
    TitelEingabe = false;
    HundGespeichert = false;
    m_savedInAction = false;
    setButtons(false);
    // The boxes show what is stored: after "No" the titles as they were.
    TitelEintragen();
}

void TCatStamm::clearCatTitles() {
    // The six title fields are emptied in edit mode and written with the next post.
    if (!m_catStamm->isOpen() || m_catStamm->isEmpty() || !m_ds->edit()) return;
    try {
        for (const char* field :
             {"TitelGer1", "TitelUSA1", "TitelUSA3", "TitelGer2", "TitelUSA2", "TitelUSA4"})
            m_catStamm->fieldByName(QLatin1String(field)).clear();
    } catch (const std::exception& e) {
        m_ds->handleError(e);
    }
    setButtons(true);
}

void TCatStamm::referenceTableChanged(const QString& table) {
    // Both names go through canonicalTableName before they are compared.
    const QString name = canonicalTableName(table);
    if (name == tables::farbe || name == tables::augen) loadLists();
    // Lookups read their lists again; the animal's texts and traits are shown anew.
    for (Table* t : {m_breed.get(), m_status.get(), m_coat.get()}) {
        if (!t || !t->isOpen() || canonicalTableName(t->tableName()) != name) continue;
        try {
            t->refresh();
        } catch (const std::exception& e) {
            reportStorageError(e, t->tableName());
        }
    }
    // The animal is shown anew only without pending input, so typed values stay.
    if (!m_ds->isEditing()) TitelKatzeNeu(false);
}

// --- pictures ----------------------------------------------------------------------------------------------

void TCatStamm::showPrintPicture(const QString& path) {
    QLabel* small = m_page->ImageStammdaten;
    const QImage image = path.isEmpty() ? QImage() : PictureReader::thumbnail(path, small->size());
    // An empty path or an unreadable picture shows the fixed text and disables the label.
    if (image.isNull()) {
        small->setPixmap(QPixmap());
        small->setText(QStringLiteral("kein Bild -      no picture"));
        small->setEnabled(false);
        return;
    }
    small->setEnabled(true);
    small->setPixmap(QPixmap::fromImage(image));
}

bool TCatStamm::eventFilter(QObject* watched, QEvent* event) {
    // Delete in the coat-type box empties Fellart and is consumed even when editing could not
    // start.
    if (watched == m_page->DBLookupComboBoxFellart && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (m_ds->edit()) {
            try {
                m_catStamm->fieldByName(QStringLiteral("Fellart")).clear();
            } catch (const std::exception& e) {
                m_ds->handleError(e);
            }
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A click on a parent box opens its info panel and is passed on, so the box still gets
        // focus and cursor.
        if (watched == m_page->DBVater || watched == m_page->DBMutter) {
            showParentInfo(watched == m_page->DBVater);
            return false;
        }
        // A click into the panel's text closes it and is consumed.
        if (MemoParentInfo && watched == MemoParentInfo->viewport()) {
            PanelParentInfo->hide();
            return true;
        }
    }
    // A mouse move over the panel's frame, tracked since it was built, closes it too.
    if (watched == PanelParentInfo && event->type() == QEvent::MouseMove) PanelParentInfo->hide();
    return RecordWindow::eventFilter(watched, event);
}

// --- breed/colour code (cat edition) -----------------------------------------------------------------------

namespace {
// Every colour in entry order, read afresh for each display and each parse.
QVector<colourcode::Colour> readColours(Database& db) {
    Query q(db, QStringLiteral(
                    "SELECT LaufendeNummer, Farbnummer, Farbname, Rasseinfo FROM %1 ORDER BY LaufendeNummer")
                    .arg(tables::farbe));
    q.open();
    QVector<colourcode::Colour> out;
    for (const auto& r : q.rows())
        out << colourcode::Colour{r[0].toLongLong(), r[1].toString(), r[2].toString(), r[3].toString()};
    return out;
}
} // namespace

void TCatStamm::SetRFCodeAnz() {
    // RasseFarbeLaden stops a second load until TitelKatzeNeu or a new record resets it; a hidden
    // code box skips the query.
    if (RasseFarbeLaden || m_page->RFCodeEdit->isHidden() || !m_catStamm->isOpen()) return;
    RasseFarbeLaden = true;
    try {
        QString shortName;
        Query b(m_db, QStringLiteral("SELECT RKurzname FROM %1 WHERE RCode = :r").arg(tables::rasse));
        b.bindValue(QStringLiteral("r"), m_catStamm->fieldByName(QStringLiteral("Rasse")).asInteger());
        b.open();
        // An unknown breed code leaves the short name empty.
        if (!b.isEmpty()) shortName = b.value(0).toString();
        m_page->RFCodeEdit->setText(colourcode::display(
            shortName, m_catStamm->fieldByName(QStringLiteral("FellFarbe")).asString(), readColours(m_db)));
    } catch (const std::exception& e) {
        reportStorageError(e, catalogue::fileNameOf(tables::farbe));
    }
}

void TCatStamm::RFCodeEditExit() {
    // Only text the user changed is parsed; the flag is cleared first, so leaving again without
    // typing does nothing.
    if (m_page->RFCodeEdit->isHidden() || !m_page->RFCodeEdit->isModified()) return;
    m_page->RFCodeEdit->setModified(false);
    try {
        QVector<colourcode::Breed> breeds;
        Query b(m_db, QStringLiteral("SELECT RCode, RKurzname FROM %1").arg(tables::rasse));
        b.open();
        for (const auto& r : b.rows())
            breeds << colourcode::Breed{r[0].toLongLong(), r[1].toString()};
        const colourcode::Choice choice =
            colourcode::parse(m_page->RFCodeEdit->text(), breeds, readColours(m_db));
        // Nothing is written when the code names neither a breed nor a colour, or editing cannot
        // start.
        if ((!choice.breed && !choice.colourName) || !m_ds->edit()) return;
        if (choice.breed) m_catStamm->fieldByName(QStringLiteral("Rasse")).setAsInteger(int(*choice.breed));
        if (choice.colourName)
            m_catStamm->fieldByName(QStringLiteral("FellFarbe")).setAsString(*choice.colourName);
    } catch (const std::exception& e) {
        m_ds->handleError(e);
    }
}

// --- ancestors -------------------------------------------------------------------------------------------

namespace {
constexpr int TagSaveBack = 6336; // "&Speichern->Zurück Stammbaum"
constexpr int MsgOwnAncestor = 365;
constexpr int MsgLinkFailed = 366;
} // namespace

bool TCatStamm::refuseOwnAncestor(int child, int candidate) {
    // Numbers of 0 or less are never refused; a storage error counts as a refusal, so a failed
    // check links nothing.
    if (child <= 0 || candidate <= 0) return false;
    bool own = false;
    try {
        own = pedboxes::wouldBeOwnAncestor(m_db, child, candidate);
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
        return true;
    }
    if (own) m_services.message(MsgOwnAncestor, MS::Kind::Error, MS::Ok, {}, this);
    return own;
}

void TCatStamm::KatzeNewausStb() {
    // One ancestor at a time: with NeuausStb already set the call returns at once.
    if (!m_globalData || m_globalData->NeuausStb) return;
    const QChar vm = m_globalData->VMZeiger;
    KatzeNew();
    if (m_catStamm->state() != Table::State::Insert) {
        // The new record was refused (a guard, a refused post): nothing is pending.
        m_globalData->VMZeiger = QLatin1Char(' ');
        return;
    }
    // The Save caption is kept, so endNewAncestor can restore it.
    m_saveLabel = Speichern->text();
    Speichern->setText(m_services.text(TagSaveBack, QStringLiteral("&Speichern->Zurück Stammbaum")));
    QFont small = Speichern->font();
    small.setPointSize(8);
    Speichern->setFont(small);
    Speichern->setMinimumWidth(168);
    m_page->ImageStammdaten->hide();
    // From here the window is in ancestor mode: Save, Undo and pageShown act on NeuausStb.
    m_globalData->NeuausStb = true;
    m_pendingParent = 0;
    try {
        // VMZeiger "M" sets Geschlecht to "2", anything else to "1".
        m_catStamm->fieldByName(QStringLiteral("Geschlecht"))
            .setAsString(vm == QLatin1Char('M') ? QStringLiteral("2") : QStringLiteral("1"));
    } catch (const std::exception& e) {
        m_ds->handleError(e);
    }
    setButtons(true);
}

// Undoes the marks of ancestor mode set by KatzeNewausStb and clears the shared flags.
void TCatStamm::endNewAncestor() {
    m_pendingParent = 0;
    if (!m_saveLabel.isEmpty()) Speichern->setText(m_saveLabel);
    m_saveLabel.clear();
    Speichern->setFont(QFont());
    Speichern->setMinimumWidth(0);
    m_page->ImageStammdaten->show();
    if (m_globalData) {
        m_globalData->NeuausStb = false;
        m_globalData->VMZeiger = QLatin1Char(' ');
    }
}

bool TCatStamm::linkNewAncestor(bool afterSave) {
    // Nothing is linked while the record still has input; the parent must be saved first.
    if (!m_globalData || !m_globalData->NeuausStb || m_ds->isEditing()) return false;
    const int parent = m_pendingParent;
    // CatNr is the child of the pedigree; VMZeiger "M" links the parent as mother, anything else
    // as father.
    const int child = m_globalData->CatNr;
    const bool mother = m_globalData->VMZeiger == QLatin1Char('M');
    if (parent <= 0 || child <= 0) return false;
    if (refuseOwnAncestor(child, parent)) return false;
    // The link goes through the pedigree cursor, which asks nothing: the user saved already.
    QString failure;
    try {
        if (m_pedigree->isOpen() && m_pedigree->findKey({child})) {
            m_pedigree->edit();
            m_pedigree->fieldByName(mother ? QStringLiteral("Mutter") : QStringLiteral("Vater"))
                .setAsInteger(parent);
            m_pedigree->post();
            m_pedigree->flushBuffers();
        } else {
            // A child not found gives the failure text "{number}", for example "{42}".
            failure = QStringLiteral("{%1}").arg(child);
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        try {
            // The cursor goes back to browse; a second failure here is ignored so the first one is
            // the one reported.
            if (m_pedigree->state() != Table::State::Browse) m_pedigree->cancel();
        } catch (const std::exception&) {
        }
    }
    if (!failure.isNull()) {
        // The ancestor is saved but not linked: said so, and still pending so that it can be tried again.
        m_services.message(MsgLinkFailed, MS::Kind::Error, MS::Ok, failure, this);
        return false;
    }
    // After Save the window returns to the animal shown before the new ancestor, otherwise it
    // shows the parent.
    const int show = afterSave && tmpTiervorNeuaufnahme > 0 ? tmpTiervorNeuaufnahme : parent;
    endNewAncestor();
    tagTmpNeueKatze = 0;
    try {
        m_catStamm->locate(QStringLiteral("LaufendeNummer"), {show});
        // refresh reloads the table, so the parent link written through the pedigree cursor shows
        // in the main cursor.
        m_catStamm->refresh();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
    }
    m_services.animalListChanged(currentNumber());
    TitelKatzeNeu(false);
    m_services.announceCurrentAnimal(currentNumber());
    if (afterSave) {
        // The pedigree page opens with focus on its box 1.
        TabbedNotebook1->setCurrentIndex(1);
        if (m_pedigreePage && m_pedigreePage->box(1)) m_pedigreePage->box(1)->setFocus();
    }
    return true;
}

bool TCatStamm::takeExistingAsParent(int number) {
    return m_nameEntry && m_nameEntry->takeExisting(number);
}

bool TCatStamm::takeExistingAsAncestor(int number) {
    // Takes an existing animal as ancestor: input is dropped, the window moves onto it and it
    // becomes the pending parent, linked on Save or when the first page is left.
    if (!m_globalData || !m_globalData->NeuausStb || number <= 0) return false;
    if (refuseOwnAncestor(m_globalData->CatNr, number)) return false;
    try {
        if (m_ds->isEditing()) m_ds->cancel();
        tagTmpNeueKatze = 0;
        if (!m_catStamm->locate(QStringLiteral("LaufendeNummer"), {number})) {
            TitelKatzeNeu(false);
            return false;
        }
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        reportStorageError(e, qv::tables::catstamm);
        return false;
    }
    m_pendingParent = number;
    TitelKatzeNeu(false);
    setButtons(true);
    return true;
}

void TCatStamm::pageShown(int index) {
    // The page being left is read before m_shownPage is overwritten.
    const int left = m_shownPage;
    m_shownPage = TabbedNotebook1->currentIndex();
    if (index != TabbedNotebook1->currentIndex()) return; // the base kept the page of refused input
    // Leaving the first page with a pending ancestor and no input links it without going back to
    // the pedigree page.
    if (left == 0 && index != 0 && m_globalData && m_globalData->NeuausStb && !m_ds->isEditing())
        linkNewAncestor(false);
    if (PanelParentInfo) PanelParentInfo->hide();
    if (m_pedigreePage && TabbedNotebook1->currentIndex() == 1) m_pedigreePage->build();
}

void TCatStamm::showParentInfo(bool father) {
    if (!PanelParentInfo) {
        // On the window, so that it may reach over the page's scroll area.
        PanelParentInfo = new QFrame(this);
        PanelParentInfo->setObjectName(QStringLiteral("PanelElternInfo"));
        PanelParentInfo->setFrameShape(QFrame::Panel);
        PanelParentInfo->setFrameShadow(QFrame::Raised);
        PanelParentInfo->setAutoFillBackground(true);
        PanelParentInfo->setMouseTracking(true);
        MemoParentInfo = new QPlainTextEdit(PanelParentInfo);
        MemoParentInfo->setObjectName(QStringLiteral("MemoElternInfo"));
        MemoParentInfo->setReadOnly(true);
        MemoParentInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
        MemoParentInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* l = new QVBoxLayout(PanelParentInfo);
        l->setContentsMargins(8, 8, 8, 8);
        l->addWidget(MemoParentInfo);
        // The panel and the memo's viewport are filtered, so a click or a mouse move there hides
        // the panel.
        PanelParentInfo->installEventFilter(this);
        MemoParentInfo->viewport()->installEventFilter(this);
        PanelParentInfo->hide();
    }
    MemoParentInfo->clear();
    const int number =
        m_catStamm->isOpen() && !m_catStamm->isEmpty()
            ? m_catStamm->fieldByName(father ? QStringLiteral("Vater") : QStringLiteral("Mutter")).asInteger()
            : 0;
    QStringList lines;
    if (number > 0) {
        try {
            // ORDER BY f.LaufendeNummer LIMIT 1 keeps one row when several colours share the
            // FellFarbe name.
            Query q(m_db,
                    QStringLiteral("SELECT c.Name, c.Geschlecht, r.RCode, r.RName, r.RKurzname, c.FellFarbe, "
                                   "f.Farbnummer, c.GebDatum, c.Augenfarbe, c.Zuchtbuchnummer1, "
                                   "c.Zuchtbuchnummer2, c.Zuchtbuchnummer3, b.Name, b.Vorname, o.Name, "
                                   "o.Vorname, c.Gencode, c.Blutgruppe, c.Tests, c.ChipNr FROM %1 c "
                                   "LEFT JOIN %2 r ON r.RCode = c.Rasse "
                                   "LEFT JOIN %3 f ON f.Farbname = c.FellFarbe "
                                   "LEFT JOIN %4 b ON b.LaufendeNr = c.\"Züchter\" "
                                   "LEFT JOIN %4 o ON o.LaufendeNr = c.Besitzer "
                                   "WHERE c.LaufendeNummer = :n ORDER BY f.LaufendeNummer LIMIT 1")
                        .arg(tables::catstamm, tables::rasse, tables::farbe, tables::adr_dat));
            q.bindValue(QStringLiteral("n"), number);
            q.open();
            if (!q.isEmpty()) {
                auto v = [&q](int c) { return q.value(0, c).toString(); };
                pedboxes::ParentInfo p;
                p.name = v(0);
                p.sex = v(1).trimmed();
                // A title is looked up only when the sex is set.
                if (!p.sex.isEmpty() && m_globalData) p.title = m_globalData->GetTitel(number);
                p.breedFound = !q.value(0, 2).isNull();
                p.breedName = v(3);
                p.breedShortName = v(4);
                p.colour = v(5);
                p.colourNumber = v(6).trimmed();
                // Only the first ten characters are read as an ISO date, so a stored time part is
                // ignored.
                const QDate born = QDate::fromString(v(7).left(10), Qt::ISODate);
                p.birthDate = born.isValid() ? displayText(FieldType::Date, born) : QString();
                p.eyeColour = v(8);
                p.studBook1 = v(9);
                p.studBook2 = v(10);
                p.studBook3 = v(11);
                p.breederName = v(12);
                p.breederFirstName = v(13);
                p.ownerName = v(14);
                p.ownerFirstName = v(15);
                p.genCode = v(16);
                p.bloodGroup = v(17);
                p.tests = v(18);
                p.chipNumber = v(19);
                // English lines unless the program runs in German.
                lines = pedboxes::parentInfoLines(p, !m_services.german());
            }
        } catch (const std::exception& e) {
            reportStorageError(e, qv::tables::catstamm);
        }
    }
    if (lines.isEmpty()) {
        PanelParentInfo->hide();
        return;
    }
    MemoParentInfo->setPlainText(lines.join(QLatin1Char('\n')));
    QLineEdit* box = father ? m_page->DBVater : m_page->DBMutter;
    const QFontMetrics fm(MemoParentInfo->font());
    int textWidth = 0;
    // The widest line sets the width: 300 px in a 500 px window gives min(360, 490) = 360; eight
    // lines at 16 px spacing give 9 × 16 + 40 = 184 high.
    for (const QString& line : lines)
        textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    // Every line in view: the memo's frame and margins and the panel's own margins with room to spare.
    PanelParentInfo->resize(std::min(textWidth + 60, std::max(200, this->width() - 10)),
                            (int(lines.size()) + 1) * fm.lineSpacing() + 40);
    // Below the parent's box, or above it when the window ends first.
    QPoint at = box->mapTo(this, QPoint(0, box->height()));
    // Above the box when it would reach past the window's bottom, but never above its top.
    if (at.y() + PanelParentInfo->height() > height())
        at.setY(std::max(0, box->mapTo(this, QPoint(0, 0)).y() - PanelParentInfo->height()));
    // Shifted left when it would pass the right edge, but never past the left one.
    if (at.x() + PanelParentInfo->width() > width()) at.setX(std::max(0, width() - PanelParentInfo->width()));
    PanelParentInfo->move(at);
    PanelParentInfo->raise();
    PanelParentInfo->show();
}
