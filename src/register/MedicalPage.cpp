/*
 * Builds the animal window's medical tab widget from five AnimalDetail objects, each binding one
 * detail table to the animal data source. One page is laid out per tab from their data sources:
 * two grids on the first page, and single-record field editors with a navigator bar and add,
 * delete and undo buttons on the other three. The constructor creates every AnimalDetail before
 * the tab builders run, because the builders dereference them. Each undo button is enabled by the
 * first edit in its table, and disabled by posting, refusing, deleting or cancelling. followSex
 * runs on each change of the animal data source and shows the pregnancy tab only for the sexes "2"
 * and "4".
 */
#include "MedicalPage.h"

#include "AnimalDetail.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Numbers run on from 3400 in declaration order, so TagTabVetVisit is 3401 and TagDeletePregnancy
// 3423. Each is handed to qv::setTag or to title(), so inserting a name in the middle shifts every
// number after it.
enum Tag {
    TagTabVaccination = 3400,
    TagTabVetVisit,
    TagTabHealthSheet,
    TagTabPregnancy,
    TagVaccinations,
    TagDewormings,
    TagDate,
    TagVaccine,
    TagNextOn,
    TagMedicine,
    TagVisitDate,
    TagVet,
    TagReason,
    TagFindings,
    TagAdd,
    TagDelete,
    TagUndo,
    TagHelp,
    TagNewPage,
    TagPregnantSince,
    TagDuringPregnancy,
    TagComplications,
    TagIllnesses,
    TagDeletePregnancy,
};
constexpr int TagNavigator = 3180; // the animal window's navigator hints
// Help topic numbers passed to showHelp by the help buttons of the vet visit, health sheet and
// pregnancy tabs; the vaccination tab has no help button.
constexpr int HelpVetVisit = 140;
constexpr int HelpHealthSheet = 141;
constexpr int HelpPregnancy = 142;

// Builds the navigator bar for one single-record tab. It only moves through and marks records
// (first, prior, next, last, mark, goto), so adding and deleting go through the tab's own buttons
// and their undo handling.
TDBNavigatorSpec* recordBar(qv::DataSource* source, const char* name, QWidget* parent) {
    auto* bar = new TDBNavigatorSpec(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setHints(TDBNavigatorSpec::programHints());
    bar->setVisibleButtons(navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto}));
    bar->setAligned(true);
    bar->setDataSource(source);
    qv::setTag(bar, TagNavigator);
    return bar;
}
} // namespace

MedicalPage::MedicalPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services), m_animal(animal) {
    setObjectName(QStringLiteral("TabMedDaten"));
    // Every layout names "Katze" as its third value; only the vet visits give a fourth,
    // "LaufendeNummer".
    m_vaccinations = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{
            qv::tables::impfung, QStringLiteral("ImpfungKatze"), QStringLiteral("Katze"), {}},
        this);
    m_dewormings = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::wurmkur, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"), {}},
        this);
    m_visits = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::arztbes, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"),
                             QStringLiteral("LaufendeNummer")},
        this);
    m_sheet = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{
            qv::tables::krblatt, QStringLiteral("Krankenblatt"), QStringLiteral("Katze"), {}},
        this);
    m_pregnancies = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::schwang, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"), {}},
        this);

    TabSetMed = new QTabWidget(this);
    TabSetMed->setObjectName(QStringLiteral("TabSetMed"));
    // Tags the page before adding it, so each tab page carries its TagTab number. Tabs are added
    // in the order of the header's Tab enum, so index 0 is TabVaccination.
    auto addTab = [this](QWidget* page, const QString& text, int tag) {
        qv::setTag(page, tag);
        TabSetMed->addTab(page, text);
    };
    addTab(vaccinationTab(), QStringLiteral("&Entwurmung/Impfung"), TagTabVaccination);
    addTab(vetVisitTab(), QStringLiteral("&Arztbesuch"), TagTabVetVisit);
    addTab(healthSheetTab(), QStringLiteral("&Krankenblatt"), TagTabHealthSheet);
    // Kept so followSex can find the page's index with indexOf and hide or show it.
    m_pregnancyTab = pregnancyTab();
    addTab(m_pregnancyTab, QStringLiteral("Sch&wangerschaft"), TagTabPregnancy);
    auto* main = new QVBoxLayout(this);
    main->addWidget(TabSetMed);

    // Runs followSex on each change of the animal data source, and once now so the pregnancy tab
    // already fits the animal shown at start. Without an animal source only this first call
    // happens, the sex stays empty and the tab stays hidden.
    if (animal) connect(animal, &qv::DataSource::dataChanged, this, [this] { followSex(); });
    followSex();
}

MedicalPage::~MedicalPage() = default;

// Looks up the caption for a tag through the program services, passing the German text along.
QString MedicalPage::title(int tag, const QString& german) const {
    return m_services.text(tag, german);
}

// Starts disabled. Only the switch into editing enables the button, and other state changes leave
// it alone; a successful post disables it too. The lambdas capture detail by reference, which
// relies on detail being one of this page's own AnimalDetail members.
void MedicalPage::undoFollows(AnimalDetail& detail, QPushButton* undo) {
    undo->setEnabled(false);
    connect(detail.dataSource(), &qv::DataSource::stateChanged, undo, [&detail, undo] {
        if (detail.dataSource()->isEditing()) undo->setEnabled(true);
    });
    detail.onRefused = [undo] { undo->setEnabled(false); };
    detail.onPosted = [undo] { undo->setEnabled(false); };
}

// The page is created without a parent; addTab in the constructor gives it the tab widget as
// parent. Both tables are edited directly in their grids, so this page has no navigator or
// buttons.
QWidget* MedicalPage::vaccinationTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabImpfung"));
    // Builds one grid of three columns with widths 90, 240 and 90: the date field "Datum", the
    // entry field and the next-date field. For vaccinations that is Datum, Impfung, NeuAm; for
    // dewormings it is Datum, Medikament, Naechste. The last column stretches to the grid's width.
    auto grid = [this, page](AnimalDetail& detail, const char* name, const QString& what, int whatTag,
                             const QString& whatField, const QString& nextField) {
        auto* g = new qv::DBGrid(page);
        g->setObjectName(QLatin1String(name));
        g->setDataSource(detail.dataSource());
        g->setColumns({qv::DBGridColumn(QStringLiteral("Datum"), title(TagDate, QStringLiteral("Datum")), 90),
                       qv::DBGridColumn(whatField, title(whatTag, what), 240),
                       qv::DBGridColumn(nextField, title(TagNextOn, QStringLiteral("nächste am")), 90)});
        g->horizontalHeader()->setStretchLastSection(true);
        return g;
    };
    DBGridImpfung = grid(*m_vaccinations, "DBGridImpfung", QStringLiteral("Impfung"), TagVaccine,
                         QStringLiteral("Impfung"), QStringLiteral("NeuAm"));
    DBGridWurmkur = grid(*m_dewormings, "DBGridWurmkur", QStringLiteral("Medikament"), TagMedicine,
                         QStringLiteral("Medikament"), QStringLiteral("Naechste"));
    auto* vaccinations = new QLabel(QStringLiteral("&Impfungen"), page);
    vaccinations->setObjectName(QStringLiteral("LabelImpfungen"));
    qv::setTag(vaccinations, TagVaccinations);
    vaccinations->setBuddy(DBGridImpfung);
    auto* dewormings = new QLabel(QStringLiteral("E&ntwurmung"), page);
    dewormings->setObjectName(QStringLiteral("LabelEntwurmung"));
    qv::setTag(dewormings, TagDewormings);
    dewormings->setBuddy(DBGridWurmkur);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(vaccinations);
    // The equal stretch of 1 on both grids splits the spare height evenly between them.
    layout->addWidget(DBGridImpfung, 1);
    layout->addWidget(dewormings);
    layout->addWidget(DBGridWurmkur, 1);
    return page;
}

QWidget* MedicalPage::vetVisitTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabArztbesuch"));
    // Every editor made through f uses the vet visit data source and this page.
    qv::FieldEditors f(m_services, m_visits->dataSource(), page);
    qv::DBDateEdit* date =
        f.date(QStringLiteral("Datum"), QStringLiteral("DBArztDatum"), QStringLiteral("ArztKalender"));
    QWidget* vet = f.edit(QStringLiteral("Arzt"), QStringLiteral("DBArzt"));
    QWidget* reason = f.memo(QStringLiteral("Wegen"), QStringLiteral("DBMemoWegen"));
    QWidget* findings = f.memo(QStringLiteral("Befund"), QStringLiteral("DBMemoBefund"));
    // Four rows: date, vet, reason and findings. The two memo rows (2 and 3) share all spare
    // height, and column 1 takes all spare width.
    auto* fields = new QGridLayout;
    fields->addWidget(f.label(QStringLiteral("Am"), TagVisitDate, date), 0, 0);
    fields->addWidget(date, 0, 1, Qt::AlignLeft);
    qv::FieldEditors::addRow(fields, 1, {{f.label(QStringLiteral("Arzt"), TagVet, vet), vet}});
    fields->addWidget(f.label(QStringLiteral("Grund"), TagReason, reason), 2, 0, Qt::AlignTop);
    fields->addWidget(reason, 2, 1);
    fields->addWidget(f.label(QStringLiteral("Befund"), TagFindings, findings), 3, 0, Qt::AlignTop);
    fields->addWidget(findings, 3, 1);
    fields->setRowStretch(2, 1);
    fields->setRowStretch(3, 1);
    fields->setColumnStretch(1, 1);

    DBNavigatorArzt = recordBar(m_visits->dataSource(), "DBNavigatorArzt", page);
    BitBtnArztNeu = qv::makeButton(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnArztNeu", page);
    BitBtnArztLoeschen = qv::makeButton(QStringLiteral("L&öschen"), TagDelete, "BitBtnArztLoeschen", page);
    BitBtnArztRueckgaengig =
        qv::makeButton(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnArztRueckgaengig", page);
    auto* help = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnArztHilfe", page);
    connect(BitBtnArztNeu, &QPushButton::clicked, this, [this] { vetVisitAdd(); });
    connect(BitBtnArztLoeschen, &QPushButton::clicked, this, [this] { vetVisitDelete(); });
    connect(BitBtnArztRueckgaengig, &QPushButton::clicked, this, [this] { vetVisitUndo(); });
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpVetVisit, this); });
    // Wired after the undo button exists, and it starts disabled here.
    undoFollows(*m_visits, BitBtnArztRueckgaengig);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorArzt);
    buttons->addStretch();
    for (QPushButton* b : {BitBtnArztNeu, BitBtnArztLoeschen, BitBtnArztRueckgaengig, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* MedicalPage::healthSheetTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabKrankenblatt"));
    qv::FieldEditors f(m_services, m_sheet->dataSource(), page);
    auto* fields = new QGridLayout;
    // Four date and memo pairs per record, fields Datum1/Text1 to Datum4/Text4 on rows 0 to 3. For
    // i = 3 that is Datum3 in DBKrDatum3 with calendar KrKalender3, and Text3 in DBMemoKrText3.
    // Every row stretches equally, and every label carries TagDate.
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        qv::DBDateEdit* date = f.date(QStringLiteral("Datum") + n, QStringLiteral("DBKrDatum") + n,
                                      QStringLiteral("KrKalender") + n);
        qv::DBMemo* text = f.memo(QStringLiteral("Text") + n, QStringLiteral("DBMemoKrText") + n);
        QLabel* label = f.label(QStringLiteral("Datum"), TagDate, date);
        fields->addWidget(label, i - 1, 0, Qt::AlignTop);
        fields->addWidget(date, i - 1, 1, Qt::AlignTop);
        fields->addWidget(text, i - 1, 2);
        fields->setRowStretch(i - 1, 1);
    }
    // Only the memo column takes spare width.
    fields->setColumnStretch(2, 1);

    DBNavigatorKrankenblatt = recordBar(m_sheet->dataSource(), "DBNavigatorKrankenblatt", page);
    BitBtnKrblattNeu = qv::makeButton(QStringLiteral("&Neue Seite"), TagNewPage, "BitBtnKrblattNeu", page);
    BitBtnKrblattLoeschen =
        qv::makeButton(QStringLiteral("L&öschen"), TagDelete, "BitBtnKrblattLoeschen", page);
    BitBtnKrblattRueckgaengig =
        qv::makeButton(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnKrblattRueckgaengig", page);
    auto* help = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnKrblattHilfe", page);
    connect(BitBtnKrblattNeu, &QPushButton::clicked, this, [this] { sheetNewPage(); });
    connect(BitBtnKrblattLoeschen, &QPushButton::clicked, this, [this] { sheetDelete(); });
    connect(BitBtnKrblattRueckgaengig, &QPushButton::clicked, this, [this] { sheetUndo(); });
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpHealthSheet, this); });
    undoFollows(*m_sheet, BitBtnKrblattRueckgaengig);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorKrankenblatt);
    buttons->addStretch();
    for (QPushButton* b : {BitBtnKrblattNeu, BitBtnKrblattLoeschen, BitBtnKrblattRueckgaengig, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    return page;
}

// The date "Datum" sits on top, and the memos Text1 and Text2 sit side by side in a group box that
// takes all spare height.
QWidget* MedicalPage::pregnancyTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSchwangerschaft"));
    qv::FieldEditors f(m_services, m_pregnancies->dataSource(), page);
    qv::DBDateEdit* date = f.date(QStringLiteral("Datum"), QStringLiteral("DBSchwangerDatum"),
                                  QStringLiteral("SchwangerKalender"));
    QWidget* complications = f.memo(QStringLiteral("Text1"), QStringLiteral("DBMemoKomplikationen"));
    QWidget* illnesses = f.memo(QStringLiteral("Text2"), QStringLiteral("DBMemoKrankheiten"));
    auto* top = new QGridLayout;
    top->addWidget(f.label(QStringLiteral("Schwanger seit"), TagPregnantSince, date), 0, 0);
    top->addWidget(date, 0, 1, Qt::AlignLeft);
    top->setColumnStretch(1, 1);
    auto* during = new QGroupBox(QStringLiteral("Während der Schwangerschaft"), page);
    during->setObjectName(QStringLiteral("GroupBoxSchwangerschaft"));
    qv::setTag(during, TagDuringPregnancy);
    auto* memos = new QGridLayout(during);
    memos->addWidget(f.label(QStringLiteral("Komplikationen"), TagComplications, complications), 0, 0);
    memos->addWidget(f.label(QStringLiteral("Krankheiten"), TagIllnesses, illnesses), 0, 1);
    memos->addWidget(complications, 1, 0);
    memos->addWidget(illnesses, 1, 1);

    DBNavigatorSchwanger = recordBar(m_pregnancies->dataSource(), "DBNavigatorSchwanger", page);
    BitBtnSchwangerNeu = qv::makeButton(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnSchwangerNeu", page);
    BitBtnSchwangerLoeschen =
        qv::makeButton(QStringLiteral("&Löschen"), TagDeletePregnancy, "BitBtnSchwangerLoeschen", page);
    BitBtnSchwangerRueckgaengig =
        qv::makeButton(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnSchwangerRueckgaengig", page);
    auto* help = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnSchwangerHilfe", page);
    connect(BitBtnSchwangerNeu, &QPushButton::clicked, this, [this] { pregnancyAdd(); });
    connect(BitBtnSchwangerLoeschen, &QPushButton::clicked, this, [this] { pregnancyDelete(); });
    connect(BitBtnSchwangerRueckgaengig, &QPushButton::clicked, this, [this] { pregnancyUndo(); });
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpPregnancy, this); });
    undoFollows(*m_pregnancies, BitBtnSchwangerRueckgaengig);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorSchwanger);
    buttons->addStretch();
    for (QPushButton* b : {BitBtnSchwangerNeu, BitBtnSchwangerLoeschen, BitBtnSchwangerRueckgaengig, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(during, 1);
    layout->addLayout(buttons);
    return page;
}

// Posts the details in a fixed order (vaccinations, dewormings, vet visits, health sheet,
// pregnancies) and stops at the first that returns false, so the later details are not asked that
// time.
bool MedicalPage::postPending() {
    for (AnimalDetail* d :
         {m_vaccinations.get(), m_dewormings.get(), m_visits.get(), m_sheet.get(), m_pregnancies.get()})
        if (!d->postPending()) return false;
    return true;
}

void MedicalPage::followSex() {
    // Reads "Geschlecht" only when the animal table is open and holds a record. Otherwise sex
    // stays empty and counts as not female.
    QString sex;
    if (m_animal && m_animal->table() && m_animal->table()->isOpen() && !m_animal->table()->isEmpty())
        sex = m_animal->table()->fieldByName(QStringLiteral("Geschlecht")).asString();
    const bool female = sex == QStringLiteral("2") || sex == QStringLiteral("4");
    const int index = TabSetMed->indexOf(m_pregnancyTab);
    // Leaves the pregnancy tab before hiding it, so the tab widget is not left with a hidden
    // current page.
    if (!female && TabSetMed->currentIndex() == index) TabSetMed->setCurrentIndex(TabVaccination);
    TabSetMed->setTabVisible(index, female);
}

// Undo is enabled only when the append succeeds; a failed append leaves the button as it was.
void MedicalPage::vetVisitAdd() {
    if (m_visits->append()) BitBtnArztRueckgaengig->setEnabled(true);
}

// A successful delete leaves nothing to undo, so the button goes off; a failed delete leaves it
// unchanged.
void MedicalPage::vetVisitDelete() {
    if (m_visits->deleteCurrent()) BitBtnArztRueckgaengig->setEnabled(false);
}

// Cancels whatever is pending and disables the button whatever cancel did.
void MedicalPage::vetVisitUndo() {
    m_visits->cancel();
    BitBtnArztRueckgaengig->setEnabled(false);
}

// Same rules as the vet visit buttons above, for the health sheet table.
void MedicalPage::sheetNewPage() {
    if (m_sheet->append()) BitBtnKrblattRueckgaengig->setEnabled(true);
}

void MedicalPage::sheetDelete() {
    if (m_sheet->deleteCurrent()) BitBtnKrblattRueckgaengig->setEnabled(false);
}

void MedicalPage::sheetUndo() {
    m_sheet->cancel();
    BitBtnKrblattRueckgaengig->setEnabled(false);
}

// Same rules again, for the pregnancy table.
void MedicalPage::pregnancyAdd() {
    if (m_pregnancies->append()) BitBtnSchwangerRueckgaengig->setEnabled(true);
}

void MedicalPage::pregnancyDelete() {
    if (m_pregnancies->deleteCurrent()) BitBtnSchwangerRueckgaengig->setEnabled(false);
}

void MedicalPage::pregnancyUndo() {
    m_pregnancies->cancel();
    BitBtnSchwangerRueckgaengig->setEnabled(false);
}
