/*
 * Builds the breeding-book page of the animal window: a male view with the mating book and a
 * female view with litter and heat tabs, switched from the current animal's sex whenever the
 * animal source changes. Two AnimalDetail tables, matings and heats, follow the animal source;
 * their calculated fields read the page's day counts and the m_heatDays map. heatsChanged rebuilds
 * that map from a fresh query before it refreshes the heat table, and fills the forecast labels.
 * The settings dialog or the options page supplies the day counts that all these calculations
 * read.
 */
#include "BreedingBookPage.h"

#include "AnimalDetail.h"
#include "LitterTab.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qv::breeding;

namespace {
// Consecutive numbers from 3600 on; title() and setTag hand them to the program services as text
// keys, so putting a new tag in the middle shifts every later key.
enum Tag {
    TagTabLitters = 3600,
    TagTabHeats,
    TagMatingDate,
    TagResult,
    TagMatedFemale,
    TagSearchFemale,
    TagExpectedBirth,
    TagBirthDay,
    TagRemark,
    TagAdd,
    TagDelete,
    TagUndo,
    TagHelp,
    TagDate,
    TagDays,
    TagHeatAdd,
    TagHeatDelete,
    TagNextHeat,
    TagPlusMinus,
    TagAverage,
    TagOvulation,
    TagHeatMating,
    TagHandOver,
    TagSystem,
    TagSettingsCaption,
    TagGestationDays,
    TagNextHeatDays,
    TagToleranceDays,
    TagHandOverDays,
    TagOvulationDays,
};
constexpr int TagNavigator = 3180; // the animal window's navigator hints
constexpr int HelpBreedingBook = 143;

// The bar only moves, marks and jumps between records; adding, deleting and undoing go through the
// page's own buttons.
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

// Only the first ten characters are parsed as an ISO date, so a stored time part is dropped; a
// null or non-date value gives an invalid QDate, which the forecast and label code then receive.
QDate dateOf(const QVariant& stored) {
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// A framed read-only display for one forecast value, filled by heatsChanged or
// showBirthAndHandOver.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}
} // namespace

// --- the day counts
// -----------------------------------------------------------------------------------------

LitterBookSettingsDialog::LitterBookSettingsDialog(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("FOptionenWurfbuch"));
    qv::setTag(this, TagSettingsCaption);
    setWindowTitle(QStringLiteral("Wurfbuch"));
    // The boxes start from the current settings; nothing is written back until take() is called.
    const tsysteminfo& s = services.settings();
    auto spin = [this](const char* name, int value, int top) {
        auto* b = new QSpinBox(this);
        b->setObjectName(QLatin1String(name));
        b->setRange(0, top);
        b->setValue(value);
        return b;
    };
    gestation = spin("SpinTraechtigkeit", s.TageTraechtigkeit, 999);
    nextHeat = spin("SpinRolligkeit", s.TageNaechsteRolligkeit, 999);
    // The 0 to 255 range keeps the quint8 cast in take() from wrapping.
    tolerance = spin("SpinPlusMinus", s.TageNRplusMinus, 255);
    handOver = spin("SpinAbgabetermin", s.TagebisAbgabetermin, 999);
    ovulation = spin("SpinOvulation", s.TagebisOvulation, 999);
    auto* form = new QFormLayout;
    auto row = [this, form](const QString& text, int tag, QSpinBox* box) {
        auto* l = new QLabel(text, this);
        // Each label is named after its box, for example SpinTraechtigkeitLabel, and is its buddy,
        // so the label's mnemonic focuses the box.
        l->setObjectName(box->objectName() + QStringLiteral("Label"));
        qv::setTag(l, tag);
        l->setBuddy(box);
        form->addRow(l, box);
    };
    row(QStringLiteral("Trächtigkeit (Tage)"), TagGestationDays, gestation);
    row(QStringLiteral("Nächste Rolligkeit (Tage)"), TagNextHeatDays, nextHeat);
    row(QStringLiteral("+/- (Tage)"), TagToleranceDays, tolerance);
    row(QStringLiteral("Abgabetermin nach (Tage)"), TagHandOverDays, handOver);
    row(QStringLiteral("Ovulation nach (Tage)"), TagOvulationDays, ovulation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    services.translate(this);
    // The caption is looked up again by its tag after translate, with the German text passed
    // along.
    setWindowTitle(services.text(TagSettingsCaption, QStringLiteral("Wurfbuch")));
}

// Writes the five values into the shared settings; openSettings calls it only after the dialog was
// accepted, so Cancel leaves the settings as they were.
void LitterBookSettingsDialog::take() {
    tsysteminfo& s = m_services.settings();
    s.TageTraechtigkeit = gestation->value();
    s.TageNaechsteRolligkeit = nextHeat->value();
    s.TageNRplusMinus = quint8(tolerance->value());
    s.TagebisAbgabetermin = handOver->value();
    s.TagebisOvulation = ovulation->value();
}

// --- the page
// -----------------------------------------------------------------------------------------------

BreedingBookPage::BreedingBookPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services), m_animal(animal) {
    setObjectName(QStringLiteral("TabZuchtbuch"));
    m_matings = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{
            qv::tables::deckbuch,
            QStringLiteral("KaterDecktermin"),
            QStringLiteral("Kater"),
            {},
            [this](qv::Table& t) {
                // KatzeName shows the female's name from catstamm for the record number stored in
                // Katze, so grid and edit show a name rather than a number.
                t.addLookupField(QStringLiteral("KatzeName"), QStringLiteral("Katze"), qv::tables::catstamm,
                                 QStringLiteral("LaufendeNummer"), QStringLiteral("Name"));
                t.addCalculatedField(QStringLiteral("Wurftermin"), qv::FieldType::Date);
                t.onCalcFields = [this](qv::Table& m) {
                    // days() is read at calculation time, so a new gestation count only shows
                    // after the table is refreshed, which openSettings does.
                    const QDate birth =
                        expectedBirth(m.fieldByName(QStringLiteral("Decktermin")).asDate(), days().gestation);
                    // An invalid result, for example from an empty mating date, leaves Wurftermin
                    // empty.
                    if (birth.isValid()) m.fieldByName(QStringLiteral("Wurftermin")).setAsDate(birth);
                };
            }},
        this);
    m_heats = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::laeufigkeit,
                             QStringLiteral("Katze"),
                             QStringLiteral("Katze"),
                             {},
                             [this](qv::Table& t) {
                                 t.addCalculatedField(QStringLiteral("Tage"), qv::FieldType::Integer);
                                 t.onCalcFields = [this](qv::Table& h) {
                                     // Tage comes from m_heatDays, keyed by the heat row's number;
                                     // rows missing from the map stay empty, so the map has to be
                                     // rebuilt before the table is refreshed, the order
                                     // heatsChanged keeps.
                                     const auto it = m_heatDays.constFind(
                                         h.fieldByName(QStringLiteral("LaufendeNummer")).asInteger());
                                     if (it != m_heatDays.constEnd())
                                         h.fieldByName(QStringLiteral("Tage")).setAsInteger(*it);
                                 };
                             }},
        this);
    // A heat row without a date is no input: it goes without a question.
    if (auto inner = m_heats->table().beforePost) {
        // The wrapper is installed only when a beforePost handler already exists; it runs ahead of
        // that handler.
        m_heats->table().beforePost = [inner](qv::Table& t) {
            if (t.fieldByName(QStringLiteral("Datum")).isNull()) {
                // The edit is cancelled before the Abort is thrown, so the undated row disappears
                // instead of staying in edit mode.
                t.cancel();
                throw qv::Abort();
            }
            inner(t);
        };
    }
    // Every posted heat recomputes the intervals and the forecast.
    m_heats->onPosted = [this] { heatsChanged(); };

    Views = new QStackedWidget(this);
    Views->setObjectName(QStringLiteral("ViewsZuchtbuch"));
    m_maleView = maleView();
    Views->addWidget(m_maleView);
    TabSetZucht = new QTabWidget;
    TabSetZucht->setObjectName(QStringLiteral("TabSetZucht"));
    // The litter tab is created without a parent; addTab gives it one.
    m_litterTab = new LitterTab(services, animal);
    qv::setTag(m_litterTab, TagTabLitters);
    TabSetZucht->addTab(m_litterTab, QStringLiteral("Wuerfe"));
    QWidget* heats = heatTab();
    qv::setTag(heats, TagTabHeats);
    TabSetZucht->addTab(heats, QStringLiteral("Laeufigkeit"));
    // view() compares the stacked widget's current page with these pointers, not with indexes.
    m_femaleView = TabSetZucht;
    Views->addWidget(m_femaleView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Views);

    // Every dataChanged from the animal source checks the sex again; the direct call makes the
    // first view match the current record.
    if (animal) connect(animal, &qv::DataSource::dataChanged, this, [this] { followSex(); });
    followSex();
}

// Defaulted in this file, where AnimalDetail's definition is included, so the unique_ptr members
// can destroy it.
BreedingBookPage::~BreedingBookPage() = default;

QString BreedingBookPage::title(int tag, const QString& german) const {
    return m_services.text(tag, german);
}

// The settings are read on every call, so calculated fields and forecasts see new day counts
// without caching.
BreedingDays BreedingBookPage::days() const {
    const tsysteminfo& s = m_services.settings();
    return BreedingDays{s.TageTraechtigkeit, s.TageNaechsteRolligkeit, s.TageNRplusMinus, s.TagebisOvulation,
                        s.TagebisAbgabetermin};
}

QWidget* BreedingBookPage::maleView() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PanelZuchtkater"));
    qv::DataSource* ds = m_matings->dataSource();
    DBGridDeckbuch = new qv::DBGrid(page);
    DBGridDeckbuch->setObjectName(QStringLiteral("DBGridDeckbuch"));
    DBGridDeckbuch->setDataSource(ds);
    DBGridDeckbuch->setReadOnly(true);
    DBGridDeckbuch->setColumns(
        {qv::DBGridColumn(QStringLiteral("Decktermin"), title(TagMatingDate, QStringLiteral("Decktermin")),
                          90),
         qv::DBGridColumn(QStringLiteral("KatzeName"),
                          title(TagMatedFemale, QStringLiteral("gedeckte Katze")), 220),
         qv::DBGridColumn(QStringLiteral("Wurftermin"), title(TagExpectedBirth, QStringLiteral("Wurftermin")),
                          90),
         qv::DBGridColumn(QStringLiteral("Wurftag"), title(TagBirthDay, QStringLiteral("Wurftag")), 90),
         qv::DBGridColumn(QStringLiteral("Erfolge"), title(TagResult, QStringLiteral("Erfolge")), 150)});
    DBGridDeckbuch->horizontalHeader()->setStretchLastSection(true);

    qv::FieldEditors f(m_services, ds, page);
    qv::DBDateEdit* date = f.date(QStringLiteral("Decktermin"), QStringLiteral("DBEditDecktermin"),
                                  QStringLiteral("BitBtnDeckbuch"));
    qv::DBEdit* result = f.edit(QStringLiteral("Erfolge"), QStringLiteral("DBEditErfolge"));
    // KatzeName is a lookup, so this edit is read-only; the female is set through DeckbuchSuche
    // instead.
    DBEditKatzeDeckbuch = new qv::DBEdit(page);
    DBEditKatzeDeckbuch->setObjectName(QStringLiteral("DBEditKatzeDeckbuch"));
    DBEditKatzeDeckbuch->setDataSource(ds);
    DBEditKatzeDeckbuch->setDataField(QStringLiteral("KatzeName"));
    DBEditKatzeDeckbuch->setReadOnly(true);
    DeckbuchSuche =
        qv::makeButton(QStringLiteral("gedeckte Katze suchen"), TagSearchFemale, "DeckbuchSuche", page);
    // Wurftermin is a calculated field, so it can only be shown.
    auto* expected = new qv::DBEdit(page);
    expected->setObjectName(QStringLiteral("DBEditWurftermin"));
    expected->setDataSource(ds);
    expected->setDataField(QStringLiteral("Wurftermin"));
    expected->setReadOnly(true);
    expected->setMaximumWidth(110);
    qv::DBDateEdit* birth = f.date(QStringLiteral("Wurftag"), QStringLiteral("DBEditWurftagDeck"),
                                   QStringLiteral("BitBtnWurftag"));
    QWidget* remark = f.memo(QStringLiteral("Bemerkung"), QStringLiteral("DBMemoDeckbuch"));

    auto* fields = new QGridLayout;
    fields->addWidget(f.label(QStringLiteral("Decktermin"), TagMatingDate, date), 0, 0);
    fields->addWidget(date, 0, 1, Qt::AlignLeft);
    fields->addWidget(f.label(QStringLiteral("Erfolge"), TagResult, result), 0, 2);
    fields->addWidget(result, 0, 3);
    fields->addWidget(f.label(QStringLiteral("gedeckte Katze"), TagMatedFemale, DBEditKatzeDeckbuch), 1, 0);
    auto* female = new QHBoxLayout;
    female->addWidget(DBEditKatzeDeckbuch, 1);
    female->addWidget(DeckbuchSuche);
    fields->addLayout(female, 1, 1, 1, 3);
    fields->addWidget(f.label(QStringLiteral("Wurftermin"), TagExpectedBirth, expected), 2, 0);
    fields->addWidget(expected, 2, 1, Qt::AlignLeft);
    fields->addWidget(f.label(QStringLiteral("Wurftag"), TagBirthDay, birth), 2, 2);
    fields->addWidget(birth, 2, 3, Qt::AlignLeft);
    fields->addWidget(f.label(QStringLiteral("Bemerkung"), TagRemark, remark), 3, 0, Qt::AlignTop);
    fields->addWidget(remark, 3, 1, 1, 3);
    fields->setColumnStretch(3, 1);

    DBNavigatorDeckbuch = recordBar(ds, "DBNavigatorDeckbuch", page);
    BitBtnDeckNeu = qv::makeButton(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnDeckNeu", page);
    BitBtnDeckLoeschen = qv::makeButton(QStringLiteral("L&öschen"), TagDelete, "BitBtnDeckLoeschen", page);
    BitBtnDeckRueckgaengig =
        qv::makeButton(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnDeckRueckgaengig", page);
    auto* help = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnDeckHilfe", page);
    connect(BitBtnDeckNeu, &QPushButton::clicked, this, [this] { matingAdd(); });
    connect(BitBtnDeckLoeschen, &QPushButton::clicked, this, [this] { matingDelete(); });
    connect(BitBtnDeckRueckgaengig, &QPushButton::clicked, this, [this] { matingUndo(); });
    connect(DeckbuchSuche, &QPushButton::clicked, this, [this] { chooseMatedFemale(); });
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpBreedingBook, this); });
    BitBtnDeckRueckgaengig->setEnabled(false);
    // The undo button is on only while a mating edit is pending: it is switched on when the source
    // starts editing and off by the post and refusal callbacks.
    connect(ds, &qv::DataSource::stateChanged, BitBtnDeckRueckgaengig, [this] {
        if (m_matings->dataSource()->isEditing()) BitBtnDeckRueckgaengig->setEnabled(true);
    });
    m_matings->onRefused = [this] { BitBtnDeckRueckgaengig->setEnabled(false); };
    m_matings->onPosted = [this] { BitBtnDeckRueckgaengig->setEnabled(false); };

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorDeckbuch);
    buttons->addStretch();
    for (QPushButton* b : {BitBtnDeckNeu, BitBtnDeckLoeschen, BitBtnDeckRueckgaengig, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGridDeckbuch, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    return page;
}

QWidget* BreedingBookPage::heatTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabLaeufigkeit"));
    DBGridLaeufigkeit = new qv::DBGrid(page);
    DBGridLaeufigkeit->setObjectName(QStringLiteral("DBGridLaeufigkeit"));
    DBGridLaeufigkeit->setDataSource(m_heats->dataSource());
    DBGridLaeufigkeit->setColumns(
        {qv::DBGridColumn(QStringLiteral("Datum"), title(TagDate, QStringLiteral("Datum")), 150),
         qv::DBGridColumn(QStringLiteral("Tage"), title(TagDays, QStringLiteral("Tage")), 60, true)});
    // The grid holds just two narrow columns; the remaining width goes to the forecast beside it.
    DBGridLaeufigkeit->setMaximumWidth(290);
    BitBtnRolligNeu = qv::makeButton(QStringLiteral("Hinzufügen"), TagHeatAdd, "BitBtnRolligNeu", page);
    BitBtnRolligLoeschen =
        qv::makeButton(QStringLiteral("Löschen"), TagHeatDelete, "BitBtnRolligLoeschen", page);
    connect(BitBtnRolligNeu, &QPushButton::clicked, this, [this] { heatAdd(); });
    connect(BitBtnRolligLoeschen, &QPushButton::clicked, this, [this] { heatDelete(); });

    LabelNaechste = valueLabel("LabelNaechste", page);
    LabelPlusMinus = valueLabel("LabelPlusMinus", page);
    LabelPlusMinus->setMinimumWidth(40);
    LabelPlusMinus->setMaximumWidth(60);
    LabelDurchschnitt = valueLabel("LabelDurchschnitt", page);
    LabelOvulation = valueLabel("LabelOvulation", page);
    EditDecktermin = new QLineEdit(page);
    EditDecktermin->setObjectName(QStringLiteral("EditDecktermin"));
    EditDecktermin->setMaximumWidth(120);
    LabelWurftermin = valueLabel("LabelWurftermin", page);
    LabelAbgabetermin = valueLabel("LabelAbgabetermin", page);
    BitBtnSystem = qv::makeButton(QStringLiteral("Systemparameter"), TagSystem, "BitBtnSystem", page);
    // Typing clears birth and hand-over at once; they are filled again only when editing finishes,
    // so old results never stand beside a changed date.
    connect(EditDecktermin, &QLineEdit::textEdited, this, [this] { matingDateEdited(); });
    connect(EditDecktermin, &QLineEdit::editingFinished, this, [this] { matingDateLeft(); });
    connect(BitBtnSystem, &QPushButton::clicked, this, [this] { openSettings(); });

    // Only the editable mating date gets a buddy, so its &D mnemonic moves focus into
    // EditDecktermin.
    auto caption = [page](const QString& text, int tag, const char* name, QWidget* buddy) {
        auto* l = new QLabel(text, page);
        l->setObjectName(QLatin1String(name));
        qv::setTag(l, tag);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    auto* forecast = new QGridLayout;
    // r moves on after each completed row; the row it ends on is empty and stretched, pushing the
    // forecast to the top.
    int r = 0;
    forecast->addWidget(
        caption(QStringLiteral("Nächste Rolligkeit"), TagNextHeat, "LabelNaechsteText", nullptr), r, 0);
    forecast->addWidget(LabelNaechste, r, 1);
    forecast->addWidget(caption(QStringLiteral("+/-"), TagPlusMinus, "LabelPlusMinusText", nullptr), r, 2);
    forecast->addWidget(LabelPlusMinus, r++, 3);
    forecast->addWidget(caption(QStringLiteral("Durchschnitt"), TagAverage, "LabelDurchschnittText", nullptr),
                        r, 0);
    forecast->addWidget(LabelDurchschnitt, r++, 1);
    forecast->addWidget(
        caption(QStringLiteral("Ovulation nach"), TagOvulation, "LabelOvulationText", nullptr), r, 0);
    forecast->addWidget(LabelOvulation, r++, 1);
    forecast->addWidget(
        caption(QStringLiteral("&Decktermin"), TagHeatMating, "LabelDeckterminText", EditDecktermin), r, 0);
    forecast->addWidget(EditDecktermin, r++, 1);
    forecast->addWidget(
        caption(QStringLiteral("Wurftermin"), TagExpectedBirth, "LabelWurfterminText", nullptr), r, 0);
    forecast->addWidget(LabelWurftermin, r++, 1);
    forecast->addWidget(
        caption(QStringLiteral("Abgabetermin"), TagHandOver, "LabelAbgabeterminText", nullptr), r, 0);
    forecast->addWidget(LabelAbgabetermin, r++, 1);
    forecast->addWidget(BitBtnSystem, r++, 0, 1, 2, Qt::AlignLeft);
    forecast->setRowStretch(r, 1);
    // The unused column 4 takes the spare width, so columns 0 to 3 keep their natural size.
    forecast->setColumnStretch(4, 1);

    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(BitBtnRolligNeu);
    gridButtons->addWidget(BitBtnRolligLoeschen);
    gridButtons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(DBGridLaeufigkeit, 1);
    left->addLayout(gridButtons);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(16);
    layout->addLayout(forecast, 1);
    return page;
}

BreedingBookPage::View BreedingBookPage::view() const {
    return Views->currentWidget() == m_femaleView ? FemaleView : MaleView;
}

// Asks the litter tab, then matings, then heats, stopping at the first one that returns false, so
// later parts are not asked; true only when all three agree.
bool BreedingBookPage::postPending() {
    if (!m_litterTab->postPending()) return false;
    for (AnimalDetail* d : {m_matings.get(), m_heats.get()})
        if (!d->postPending()) return false;
    return true;
}

void BreedingBookPage::followSex() {
    QString sex;
    if (m_animal && m_animal->table() && m_animal->table()->isOpen() && !m_animal->table()->isEmpty())
        sex = m_animal->table()->fieldByName(QStringLiteral("Geschlecht")).asString();
    // Without an open, non-empty animal table the sex stays empty and the male view is shown; only
    // the codes "2" and "4" select the female view.
    const bool female = sex == QStringLiteral("2") || sex == QStringLiteral("4");
    Views->setCurrentWidget(female ? m_femaleView : m_maleView);
    // Heat data belongs to the current animal, so it is recomputed whenever the female view is
    // chosen.
    if (female) heatsChanged();
}

// --- mating book ----------------------------------------------------------------------------------------

void BreedingBookPage::matingAdd() {
    // Undo is offered only if a new row was actually appended.
    if (m_matings->append()) BitBtnDeckRueckgaengig->setEnabled(true);
}

void BreedingBookPage::matingDelete() {
    m_matings->deleteCurrent();
    // Undo is switched off whatever the delete returned.
    BitBtnDeckRueckgaengig->setEnabled(false);
}

void BreedingBookPage::matingUndo() {
    m_matings->cancel();
    BitBtnDeckRueckgaengig->setEnabled(false);
}

void BreedingBookPage::chooseMatedFemale() {
    // An empty result, for example a cancelled search, leaves the row and the undo button
    // unchanged.
    const auto choice = m_matings->chooseAnimalInto(QStringLiteral("Katze"), QStringLiteral("DeckbuchSuche"));
    if (!choice) return;
    // The name is written straight into the read-only edit so the chosen female shows before the
    // row is posted.
    DBEditKatzeDeckbuch->setText(choice->name);
    BitBtnDeckRueckgaengig->setEnabled(true);
}

// --- heat calendar
// --------------------------------------------------------------------------------------------

void BreedingBookPage::heatAdd() {
    // Nothing is recomputed here; onPosted does that once the new row is saved.
    m_heats->append();
}

void BreedingBookPage::heatDelete() {
    // Intervals and forecast change only when a row was really deleted.
    if (m_heats->deleteCurrent()) heatsChanged();
}

void BreedingBookPage::heatsChanged() {
    // The map is cleared first, so a failed query leaves no intervals from the previous animal or
    // state.
    m_heatDays.clear();
    QVector<QDate> dates;
    QVector<int> keys;
    const int animal =
        m_animal && m_animal->table() && m_animal->table()->isOpen() && !m_animal->table()->isEmpty()
            ? m_animal->table()->fieldByName(QStringLiteral("LaufendeNummer")).asInteger()
            : 0;
    // A separate query reads every heat of the animal in key order, apart from the detail table's
    // current row or edit state; with no current animal it reads nothing and the forecast gets no
    // dates.
    if (animal > 0 && m_heats->isOpen()) {
        try {
            qv::Query q(m_services.database(),
                        QStringLiteral(
                            "SELECT LaufendeNummer, Datum FROM %1 WHERE Katze = :k ORDER BY LaufendeNummer")
                            .arg(qv::tables::laeufigkeit));
            q.bindValue(QStringLiteral("k"), animal);
            q.open();
            for (const auto& row : q.rows()) {
                keys << row.value(0).toInt();
                dates << dateOf(row.value(1));
            }
        } catch (const std::exception& e) {
            // After a storage error the dates read so far, possibly none, still go into the
            // intervals and forecast below.
            m_services.storageError(e, m_heats->fileName(), this);
        }
    }
    // intervals is index-aligned with dates and keys; an entry without a value gets no map entry,
    // so its Tage cell stays empty.
    const auto intervals = daysSincePreviousHeat(dates);
    for (int i = 0; i < keys.size(); ++i)
        if (intervals[i]) m_heatDays.insert(keys[i], *intervals[i]);
    qv::Table& t = m_heats->table();
    // Refreshing only in Browse recalculates Tage without discarding a row being edited; during an
    // edit the column keeps its old values until the next refresh.
    if (t.isOpen() && t.state() == qv::Table::State::Browse) {
        try {
            t.refresh();
        } catch (const std::exception& e) {
            m_services.storageError(e, m_heats->fileName(), this);
        }
    }
    // The forecast is measured from today's date, so the same data can give other results on
    // another day.
    const HeatForecast f = forecastHeats(dates, days(), QDate::currentDate());
    LabelNaechste->setText(qv::Field::dateText(f.nextHeat));
    LabelPlusMinus->setText(QString::number(days().tolerance));
    LabelDurchschnitt->setText(QString::number(f.average));
    LabelOvulation->setText(QString::number(days().ovulation));
    // The suggested mating date overwrites whatever was typed; birth and hand-over come from the
    // same forecast.
    EditDecktermin->setText(qv::Field::dateText(f.mating));
    LabelWurftermin->setText(qv::Field::dateText(f.birth));
    LabelAbgabetermin->setText(qv::Field::dateText(f.handOver));
}

void BreedingBookPage::calculateHeats() {
    heatsChanged();
}

void BreedingBookPage::matingDateEdited() {
    LabelWurftermin->clear();
    LabelAbgabetermin->clear();
}

void BreedingBookPage::matingDateLeft() {
    QDate mating;
    try {
        // toStorage turns the typed text into the stored date form and throws on text it cannot
        // read; dateOf then parses that stored form.
        mating = dateOf(qv::Field::toStorage(qv::FieldType::Date, 0, EditDecktermin->text()));
    } catch (const std::exception&) {
        // Not a date: birth and hand-over stay empty.
    }
    showBirthAndHandOver(mating);
}

void BreedingBookPage::showBirthAndHandOver(const QDate& mating) {
    // Birth and hand-over are derived from the given mating date and the current day counts.
    const BirthAndHandOver b = fromMating(mating, days());
    LabelWurftermin->setText(qv::Field::dateText(b.birth));
    LabelAbgabetermin->setText(qv::Field::dateText(b.handOver));
}

void BreedingBookPage::openSettings() {
    // The program's options dialog on its page "Wurfbuch"; the page's own day counts while it has none.
    if (!m_services.showOptions(QStringLiteral("Wurfbuch"), this)) {
        LitterBookSettingsDialog dialog(m_services, this);
        if (m_services.exec(dialog) != QDialog::Accepted) return;
        dialog.take();
    }
    // New day counts change the intervals' forecast, so it is rebuilt first.
    heatsChanged();
    // The expected birth dates follow the new gestation.
    for (qv::Table* t : {&m_matings->table(), &m_litterTab->litters().table()})
        if (t->isOpen() && t->state() == qv::Table::State::Browse) t->refresh();
}
