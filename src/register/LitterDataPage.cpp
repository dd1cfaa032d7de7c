/*
 * Builds the "Wurfdaten/Gewichte" page from three record sets that follow the animal's data source
 * (weights, additions and hidden defect counts) and a siblings grid filled by the siblings module.
 * Changes of the animal's data source only mark the grid stale and reset the mode to littermates
 * when the animal's number changes; the grid is read at once when the page is visible and
 * otherwise on its next show. Reading fills the grid with its signals blocked and then loads the
 * chosen row's picture once. The transfer button posts the animal first, copies its litter size to
 * the stored littermates and reads the grid again.
 */
#include "LitterDataPage.h"

#include "AnimalDetail.h"
#include "DefectCodes.h"
#include "PicturePage.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::MessageService;
namespace sib = qv::siblings;

namespace {

// Tags by which the page's labels and headers are translated through m_services.text. They number
// on from 3700, so the order of the members fixes each label's tag: inserting or moving one shifts
// every tag after it.
enum Tag {
    TagLittermates = 3700,
    TagFatherSide,
    TagMotherSide,
    TagTransfer,
    TagSex,
    TagBreed,
    TagColour,
    TagTraits,
    TagFather,
    TagMother,
    TagBorn,
    TagNoPicture,
    TagWeights,
    TagDate,
    TagWeight,
    TagSize,
    TagAge,
    TagBirthWeight,
    TagHandOverWeight,
    TagJaw,
    TagHernia,
    TagTesticles,
    TagFurther,
    TagLitterSize,
    TagTesticleFaults,
    TagWhite,
    TagHareLip,
    TagCleftPalate,
    TagAdditions,
};

// The columns of the siblings grid: what tells half-siblings apart (the birth day and the other parent)
// comes before the breed and colour.
enum Column { ColName, ColSex, ColBorn, ColFather, ColMother, ColBreed, ColColour, ColTraits, ColumnCount };

// Both the fixed size of the picture box and the size the sibling's thumbnail is scaled to, so the
// picture always fits the box.
const QSize PictureSize(150, 150);

// Drops every '&', so a button text such as "&Wurfgeschwister" becomes a plain header
// "Wurfgeschwister"; a doubled "&&" is removed entirely as well.
QString withoutAccelerator(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The three AnimalDetail objects are made before the panels, because weightsPanel, additionsPanel
// and defectCountsPanel take their data sources from them.
LitterDataPage::LitterDataPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services), m_animal(animal) {
    setObjectName(QStringLiteral("TabWurfdaten"));

    // The weights come from the gewicht table; the prepare hook adds a calculated age column to
    // that table.
    AnimalDetail::Layout weights{
        qv::tables::gewicht, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"), {}};
    weights.prepare = [this](qv::Table& t) {
        // Wide enough for the age in words ("10 Monate 3 Tage").
        t.addCalculatedField(QStringLiteral("Alter"), qv::FieldType::String, 40);
        // Each weight row gets its age from its own Datum and the current animal's GebDatum. With
        // no animal, a closed table or an empty one, born stays a null QDate and is passed on to
        // alterText as it is.
        t.onCalcFields = [this](qv::Table& row) {
            QDate born;
            if (qv::Table* a = m_animal ? m_animal->table() : nullptr; a && a->isOpen() && !a->isEmpty())
                born = a->fieldByName(QStringLiteral("GebDatum")).asDate();
            row.fieldByName(QStringLiteral("Alter"))
                .setAsString(TDatenGlobal::alterText(1, {}, row.fieldByName(QStringLiteral("Datum")).asDate(),
                                                     born, [this](int n) { return m_services.text(n); }));
        };
    };
    // The page owns the details through unique_ptr, and they are destroyed with it; the widgets
    // they feed are children of this page.
    m_weights = std::make_unique<AnimalDetail>(services, animal, weights, this);
    m_additions = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::stammzusatz, QStringLiteral("TierIdx"), QStringLiteral("Tier"), {}},
        this);
    m_counts = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::stammzusatz1, QStringLiteral("Hund"), QStringLiteral("Hund"), {}},
        this);

    // The siblings panel spans both columns of the top row; below it the weights sit on the left,
    // and the additions with the hidden counts panel on the right. The rows share the height 3:2
    // and only the left column takes extra width.
    auto* main = new QGridLayout(this);
    main->addWidget(siblingsPanel(), 0, 0, 1, 2);
    main->addWidget(weightsPanel(), 1, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(additionsPanel());
    right->addWidget(defectCountsPanel());
    right->addStretch(1);
    main->addLayout(right, 1, 1);
    main->setRowStretch(0, 3);
    main->setRowStretch(1, 2);
    main->setColumnStretch(0, 1);

    // Both signals go to animalMoved, so an edit of the current record and a move to another
    // record are handled alike. Without a data source the grid is read only once, on the first
    // show, because m_stale starts true.
    if (animal) {
        connect(animal, &qv::DataSource::dataChanged, this, [this] { animalMoved(); });
        connect(animal, &qv::DataSource::stateChanged, this, [this] { animalMoved(); });
    }
}

LitterDataPage::~LitterDataPage() = default;

QWidget* LitterDataPage::siblingsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelGeschwister"));
    // Each button gets its tag so its text can be translated; its German text stays in place when
    // no translation exists.
    auto button = [panel](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, panel);
        b->setObjectName(QLatin1String(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnWurfgeschwister =
        button(QStringLiteral("Wurfgeschwister"), TagLittermates, "BitBtnWurfgeschwister");
    BitBtnGeschwVater =
        button(QStringLiteral("Geschwister väterlicherseits"), TagFatherSide, "BitBtnGeschwVater");
    BitBtnGeschwMutter =
        button(QStringLiteral("Geschwister mütterlicherseits"), TagMotherSide, "BitBtnGeschwMutter");
    BitBtnUebernahme =
        button(QStringLiteral("Übernahme zu Wurfgeschwistern"), TagTransfer, "BitBtnUebernahme");
    connect(BitBtnWurfgeschwister, &QPushButton::clicked, this, [this] { BitBtnWurfgeschwisterClick(); });
    connect(BitBtnGeschwVater, &QPushButton::clicked, this, [this] { BitBtnGeschwVaterClick(); });
    connect(BitBtnGeschwMutter, &QPushButton::clicked, this, [this] { BitBtnGeschwMutterClick(); });
    connect(BitBtnUebernahme, &QPushButton::clicked, this, [this] { BitBtnUebernahmeClick(); });

    DBGridGeschwister = new QTableWidget(0, ColumnCount, panel);
    DBGridGeschwister->setObjectName(QStringLiteral("DBGridGeschwister"));
    DBGridGeschwister->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridGeschwister->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridGeschwister->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows six pixels taller than the font, with no row numbers, since the grid can only be
    // selected by whole row and never edited.
    DBGridGeschwister->verticalHeader()->setDefaultSectionSize(DBGridGeschwister->fontMetrics().height() + 6);
    DBGridGeschwister->verticalHeader()->hide();
    // Every header is looked up by its tag with the German text as fallback; the first header
    // loses its accelerator because reloadSiblings later replaces it with the active button's text
    // in the same way.
    auto title = [this](int tag, const QString& german) { return m_services.text(tag, german); };
    DBGridGeschwister->setHorizontalHeaderLabels(
        {withoutAccelerator(title(TagLittermates, QStringLiteral("Wurfgeschwister"))),
         title(TagSex, QStringLiteral("Geschl.")), title(TagBorn, QStringLiteral("geb. am")),
         title(TagFather, QStringLiteral("Vater")), title(TagMother, QStringLiteral("Mutter")),
         title(TagBreed, QStringLiteral("Rasse")), title(TagColour, QStringLiteral("Farbe")),
         title(TagTraits, QStringLiteral("Merkmale"))});
    // Pixel widths in Column order; the array needs exactly ColumnCount entries, since the loop
    // reads one per column.
    const int widths[] = {210, 50, 80, 180, 180, 130, 100, 80};
    for (int c = 0; c < ColumnCount; ++c)
        DBGridGeschwister->setColumnWidth(c, widths[c]);
    DBGridGeschwister->horizontalHeader()->setStretchLastSection(true);
    // Moving the selection loads the chosen sibling's picture; reloadSiblings blocks this signal
    // while it fills the grid and then calls showSiblingPicture itself once.
    connect(DBGridGeschwister, &QTableWidget::currentCellChanged, this, [this] { showSiblingPicture(); });

    ImageGeschwister = new QLabel(panel);
    ImageGeschwister->setObjectName(QStringLiteral("ImageGeschwister"));
    ImageGeschwister->setFixedSize(PictureSize);
    ImageGeschwister->setAlignment(Qt::AlignCenter);
    ImageGeschwister->setWordWrap(true);
    ImageGeschwister->setFrameShape(QFrame::StyledPanel);

    auto* buttons = new QHBoxLayout;
    // The three mode buttons sit together on the left and the transfer button on the right, split
    // by the stretch.
    for (QPushButton* b : {BitBtnWurfgeschwister, BitBtnGeschwVater, BitBtnGeschwMutter})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnUebernahme);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(buttons, 0, 0, 1, 2);
    grid->addWidget(DBGridGeschwister, 1, 0);
    grid->addWidget(ImageGeschwister, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    return panel;
}

// The weights grid shows the gewicht rows of the current animal; its Alter column is the
// calculated field added by the prepare hook in the constructor.
QWidget* LitterDataPage::weightsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelGewicht"));
    auto title = [this](int tag, const QString& german) { return m_services.text(tag, german); };
    DBGridGewicht = new qv::DBGrid(panel);
    DBGridGewicht->setObjectName(QStringLiteral("DBGridGewicht"));
    DBGridGewicht->setDataSource(m_weights->dataSource());
    DBGridGewicht->setColumns(
        {qv::DBGridColumn(QStringLiteral("Datum"), title(TagDate, QStringLiteral("Datum")), 90),
         qv::DBGridColumn(QStringLiteral("Gewicht"), title(TagWeight, QStringLiteral("Gewicht")), 80),
         qv::DBGridColumn(QStringLiteral("Grösse"), title(TagSize, QStringLiteral("Grösse")), 80),
         qv::DBGridColumn(QStringLiteral("Alter"), title(TagAge, QStringLiteral("Alter")), 150, true)});
    DBGridGewicht->horizontalHeader()->setStretchLastSection(true);
    auto* label = new QLabel(QStringLiteral("Gewichtstabelle"), panel);
    label->setObjectName(QStringLiteral("LabelGewichtstabelle"));
    qv::setTag(label, TagWeights);
    label->setBuddy(DBGridGewicht);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(DBGridGewicht, 1);
    return panel;
}

// Two editor factories serve one box: f binds to the additions table, a to the animal itself,
// since the litter size (Wurfzahl) is a field of the animal record, not of the additions.
QWidget* LitterDataPage::additionsPanel() {
    auto* box = new QGroupBox(QStringLiteral("Zusatzdaten"), this);
    box->setObjectName(QStringLiteral("GroupBoxStammzusatz"));
    qv::setTag(box, TagAdditions);
    qv::FieldEditors f(m_services, m_additions->dataSource(), box);
    DBEditGebgewicht = f.edit(QStringLiteral("Gebgewicht"), QStringLiteral("DBEditGebgewicht"));
    DBEditAbggewicht = f.edit(QStringLiteral("Abggewicht"), QStringLiteral("DBEditAbggewicht"));
    DBComboBoxKieferfehler =
        f.choice(QStringLiteral("Kieferfehler"), QStringLiteral("DBComboBoxKieferfehler"), false);
    DBComboBoxKieferfehler->setItems(qv::defects::jawChoices());
    DBComboBoxBruch = f.choice(QStringLiteral("Bruch"), QStringLiteral("DBComboBoxBruch"), false);
    DBComboBoxBruch->setItems(qv::defects::herniaChoices());
    DBComboBoxHoden = f.choice(QStringLiteral("Hoden"), QStringLiteral("DBComboBoxHoden"), false);
    DBComboBoxHoden->setItems(qv::defects::testicleChoices());
    DBEditWeitereFehler = f.edit(QStringLiteral("WeitereFehler"), QStringLiteral("DBEditWeitereFehler"));
    qv::FieldEditors a(m_services, m_animal, box);
    DBEditWurfzahl = a.edit(QStringLiteral("Wurfzahl"), QStringLiteral("DBEditWurfzahl"));
    // The numeric fields are kept narrow so the combo boxes and the further-defects edit get the
    // spare width of column 1.
    for (qv::DBEdit* e : {DBEditGebgewicht, DBEditAbggewicht, DBEditWurfzahl})
        e->setMaximumWidth(90);

    auto* grid = new QGridLayout(box);
    qv::FieldEditors::addRow(
        grid, 0,
        {{f.label(QStringLiteral("Geburtsgewicht (g)"), TagBirthWeight, DBEditGebgewicht),
          DBEditGebgewicht}});
    qv::FieldEditors::addRow(
        grid, 1,
        {{f.label(QStringLiteral("Abgabegewicht (g)"), TagHandOverWeight, DBEditAbggewicht),
          DBEditAbggewicht}});
    qv::FieldEditors::addRow(
        grid, 2,
        {{f.label(QStringLiteral("Kieferfehler"), TagJaw, DBComboBoxKieferfehler), DBComboBoxKieferfehler}});
    qv::FieldEditors::addRow(
        grid, 3, {{f.label(QStringLiteral("Bruch"), TagHernia, DBComboBoxBruch), DBComboBoxBruch}});
    qv::FieldEditors::addRow(
        grid, 4, {{f.label(QStringLiteral("Hoden"), TagTesticles, DBComboBoxHoden), DBComboBoxHoden}});
    qv::FieldEditors::addRow(
        grid, 5,
        {{f.label(QStringLiteral("Weitere Fehler"), TagFurther, DBEditWeitereFehler), DBEditWeitereFehler}});
    qv::FieldEditors::addRow(
        grid, 6, {{a.label(QStringLiteral("Wurfstärke"), TagLitterSize, DBEditWurfzahl), DBEditWurfzahl}});
    grid->setColumnStretch(1, 1);
    return box;
}

// The panel is built and bound to m_counts like the visible ones, so its fields still load and
// post with the other details.
QWidget* LitterDataPage::defectCountsPanel() {
    // Kept for the defect counts of older registers; not shown.
    PanelStammzusatz1 = new QWidget(this);
    PanelStammzusatz1->setObjectName(QStringLiteral("Stammzusatz1"));
    qv::FieldEditors f(m_services, m_counts->dataSource(), PanelStammzusatz1);
    auto* grid = new QGridLayout(PanelStammzusatz1);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* field;
        const char* label;
        int tag;
    } counts[] = {{"HF", "Hodenfehler", TagTesticleFaults},
                  {"W", "Weiße", TagWhite},
                  {"HS", "Hasenscharte", TagHareLip},
                  {"WR", "Wolfsrachen", TagCleftPalate}};
    int row = 0;
    for (const auto& c : counts) {
        // Object names are built from the field name, e.g. "HF" gives "DBEditHF".
        qv::DBEdit* e = f.edit(QLatin1String(c.field), QStringLiteral("DBEdit") + QLatin1String(c.field));
        e->setMaximumWidth(60);
        // fromUtf8 because the German labels hold non-ASCII letters such as the ß in "Weiße".
        qv::FieldEditors::addRow(grid, row++, {{f.label(QString::fromUtf8(c.label), c.tag, e), e}});
    }
    PanelStammzusatz1->hide();
    return PanelStammzusatz1;
}

// Posts in order and stops at the first failure: if the weights cannot be posted, the additions
// and counts are not tried and keep their input.
bool LitterDataPage::postPending() {
    return m_weights->postPending() && m_additions->postPending() && m_counts->postPending();
}

// Returns an empty Animal when there is no open table, or when the table is empty and no record is
// being inserted. During an insert the number stays at its default and only the parents and birth
// day of the record being entered are taken.
sib::Animal LitterDataPage::currentAnimal() const {
    sib::Animal a;
    qv::Table* t = m_animal ? m_animal->table() : nullptr;
    if (!t || !t->isOpen() || (t->isEmpty() && t->state() != qv::Table::State::Insert)) return a;
    if (t->state() != qv::Table::State::Insert)
        a.number = t->fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt();
    a.father = t->fieldByName(QStringLiteral("Vater")).asLargeInt();
    a.mother = t->fieldByName(QStringLiteral("Mutter")).asLargeInt();
    a.born = t->fieldByName(QStringLiteral("GebDatum")).asDate();
    return a;
}

// Edits of the same animal keep the chosen mode; a different number, or a number of 0, goes back
// to littermates.
void LitterDataPage::animalMoved() {
    const qint64 number = currentAnimal().number;
    // Another animal (a new or duplicated record included) starts with its littermates.
    if (number != m_shownAnimal || number == 0) m_mode = sib::Mode::Littermates;
    // Always marks the grid stale, so a hidden page reads it on its next show rather than on every
    // move of the list.
    m_stale = true;
    if (isVisible()) reloadSiblings();
}

void LitterDataPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reads only when something changed since the last read; switching tabs back and forth alone
    // does no query.
    if (m_stale) reloadSiblings();
}

void LitterDataPage::showSiblings(sib::Mode mode) {
    m_mode = mode;
    reloadSiblings();
}

// m_stale is cleared before reading, so an error while reading does not make every later show
// retry; m_shownAnimal records whose siblings are now shown for the next animalMoved.
void LitterDataPage::reloadSiblings() {
    m_stale = false;
    const sib::Animal animal = currentAnimal();
    m_shownAnimal = animal.number;
    const QPushButton* active = m_mode == sib::Mode::Littermates  ? BitBtnWurfgeschwister
                                : m_mode == sib::Mode::FatherSide ? BitBtnGeschwVater
                                                                  : BitBtnGeschwMutter;
    // The active mode's button is set bold and the others plain again; the transfer applies to
    // littermates only.
    for (QPushButton* b : {BitBtnWurfgeschwister, BitBtnGeschwVater, BitBtnGeschwMutter}) {
        QFont font = b->font();
        font.setBold(b == active);
        b->setFont(font);
    }
    BitBtnUebernahme->setEnabled(m_mode == sib::Mode::Littermates);
    // The first column's title follows the active button, so it reads e.g. "Geschwister
    // väterlicherseits" on the father's side.
    DBGridGeschwister->horizontalHeaderItem(ColName)->setText(withoutAccelerator(active->text()));
    // Littermates share parents and birth day: only the half-siblings show the other parent and the date.
    DBGridGeschwister->setColumnHidden(ColFather, m_mode != sib::Mode::MotherSide);
    DBGridGeschwister->setColumnHidden(ColMother, m_mode != sib::Mode::FatherSide);
    DBGridGeschwister->setColumnHidden(ColBorn, m_mode == sib::Mode::Littermates);

    // Cleared first, so when the query throws, the grid ends up empty instead of showing the
    // previous animal's siblings.
    m_rows.clear();
    try {
        m_rows = sib::rows(m_services.database(), m_mode, animal, m_services.languageBase() == 10000);
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
    }
    // Signals are blocked while rows are rebuilt and the first row is selected, so
    // currentCellChanged does not load a picture for each intermediate state.
    DBGridGeschwister->blockSignals(true);
    DBGridGeschwister->clearContents();
    DBGridGeschwister->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const sib::Row& s = m_rows[r];
        const QString cells[] = {s.nameTitle,  s.sex,        qv::Field::dateText(s.born),
                                 s.fatherName, s.motherName, s.breed,
                                 s.colour,     s.traits};
        for (int c = 0; c < ColumnCount; ++c)
            DBGridGeschwister->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // With no rows nothing is selected, currentRow is -1, and showSiblingPicture then leaves the
    // box without text.
    if (!m_rows.isEmpty()) DBGridGeschwister->setCurrentCell(0, ColName);
    DBGridGeschwister->blockSignals(false);
    showSiblingPicture();
}

void LitterDataPage::showSiblingPicture() {
    // A row outside m_rows (e.g. -1) skips the lookup and leaves the path empty.
    const int row = DBGridGeschwister->currentRow();
    QString path;
    if (row >= 0 && row < m_rows.size()) {
        try {
            path = sib::printPicturePath(m_services.database(), m_rows[row].number, m_rows[row].printPicture);
        } catch (const std::exception& e) {
            m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
        }
    }
    // An empty path or an image that cannot be read both give a null image. Then the box shows
    // "Bild nicht gefunden" for a chosen row, but stays blank when no row is chosen.
    const QImage image = path.isEmpty() ? QImage() : qv::PictureReader::thumbnail(path, PictureSize);
    if (image.isNull()) {
        ImageGeschwister->setPixmap(QPixmap());
        ImageGeschwister->setText(
            row >= 0 ? m_services.text(TagNoPicture, QStringLiteral("Bild nicht gefunden")) : QString());
        return;
    }
    ImageGeschwister->setPixmap(QPixmap::fromImage(image));
}

// Only in littermates mode, matching the button's enabled state. When the speichern setting is off
// the user is asked first (message 29), and anything but Yes stops here.
void LitterDataPage::BitBtnUebernahmeClick() {
    if (m_mode != sib::Mode::Littermates) return;
    if (!m_services.settings().speichern &&
        m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No, {},
                           this) != MessageService::Yes)
        return;
    // The animal is posted first so its litter size and parents are the stored ones; postAnimal
    // saves without asking again. If the post fails or the record stays in edit, nothing is
    // copied.
    if (m_animal && m_animal->isEditing()) {
        const bool posted = postAnimal ? postAnimal() : m_animal->post();
        if (!posted || m_animal->isEditing()) return;
    }
    qv::Table* t = m_animal ? m_animal->table() : nullptr;
    // An empty or closed table gives nothing to copy.
    if (!t || !t->isOpen() || t->isEmpty()) return;
    try {
        const QString litterSize = t->fieldByName(QStringLiteral("Wurfzahl")).asString();
        // The littermates as they are stored now: the post may have changed the parents.
        sib::copyLitterSize(m_services.database(),
                            sib::select(m_services.database(), m_mode, currentAnimal()), litterSize);
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
    }
    // Reads the grid again so the copied litter sizes and any changed parents show; a storage
    // error above is reported first.
    reloadSiblings();
}
