/*
 * Counts animals by their traits in a window. The user builds a query from the trait list and the
 * operator buttons, or types it in the memo, narrows it by sex, age and colour, and runs it.
 * m_criteria holds the query, and updateOperators enables the buttons from its state.
 * BitBtnAuswertenClick picks a plain, simple or extended statement and passes it to run, which
 * waits for evaluateInBackground while a timer copies m_progress into the progress bar. showRows
 * fills StatisticsResultModel and TraitChart. The inputs stay locked after a run until
 * Zurücksetzen is clicked, and report prints the last run's filter and rows.
 */
#include "FormStatistikMerkmaleDatei.h"

#include "StatisticsReports.h"
#include "TraitChart.h"
#include "controls/Colours.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::statistics;
using Kind = qv::MessageService::Kind;

namespace {

// Object tags, which are also used as text numbers: TagForm is 6550 and TagTraits is 6551. Each
// enumerator counts on from the one before it unless it is set explicitly.
enum Tag {
    TagForm = 6550,
    TagTraits,
    // Leaves five unused numbers after TagTraits, so TagExtended is 6557. From there TagSimple
    // through TagEditSql are 6558 to 6560.
    TagExtended = TagTraits + 6,
    TagSimple,
    TagClear,
    TagEditSql,
    // TagSex is 6561 and the four sex check boxes take 6561 to 6564. TagFrom therefore starts at
    // TagSex + 4, which is 6565.
    TagSex, // four boxes
    TagFrom = TagSex + 4,
    TagTo,
    TagUnitCaption,
    TagColourCaption,
    TagRun,
    TagReset,
    TagPrint,
    TagHelp,
    TagBack,
    TagWait,
    TagCancel,
    TagCount,
    TagFilterBox,
    TagQueryBox,
    TagAgeCaption,
    // TagColumns is 6580. The title texts of the grid columns are read as TagColumns + n. For
    // example, the title of the trait column is 6582, or 6591 ("Merkmale") for an extended run.
    TagColumns, // the grid's column titles
};
// Column titles of the grid (language texts where the program names them).
enum Column {
    // Column numbers of the grid, in display order. StatisticsResultModel::data switches on them.
    ColName,
    ColSex,
    ColTrait,
    ColBorn,
    ColAge,
    ColDead,
    ColColour,
    ColFather,
    ColMother,
    ColIK,
    ColAVK
};
// Must equal the number of Column enumerators, which is 11, from ColName to ColAVK.
constexpr int kColumnCount = 11;
constexpr int kTextKatze = 453;
constexpr int kTextAllColours = 1508;
constexpr int kTextYears = 1485, kTextMonths = 1486;
constexpr int kHelpTopic = 211;
constexpr int msgNoSex = 191, msgNoResult = 119, msgExtendedFailed = 120;
constexpr int msgWriteRefused = 420, msgUnknownTrait = 421;

} // namespace

// The rows of the last run as the grid shows them; everything shown was computed when the rows arrived.
class StatisticsResultModel : public QAbstractTableModel {
public:
    // Holds the rows of a run. ages and sexes run parallel to rows, entry for entry, and all three
    // are set together by reset. titles is filled by the window.
    StatisticsResultModel(QObject* parent) : QAbstractTableModel(parent) {}
    QVector<StatisticsRow> rows;
    QStringList ages, sexes;
    QStringList titles;
    bool withTrait = false;

    // Takes over all three lists inside one begin/end reset, so the view never sees rows without
    // their matching age and sex texts.
    void reset(QVector<StatisticsRow> r, QStringList a, QStringList s, bool trait) {
        beginResetModel();
        rows = std::move(r);
        ages = std::move(a);
        sexes = std::move(s);
        withTrait = trait;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kColumnCount; }
    // Only the horizontal display titles come from titles. value() gives an empty title for a
    // section the list lacks.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return titles.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Guards against rows the model has already dropped.
        if (!index.isValid() || index.row() >= rows.size()) return {};
        const StatisticsRow& r = rows[index.row()];
        // A row with a paint colour number of 0 keeps the view's own background.
        if (role == Qt::BackgroundRole && r.paintColour != 0) return qv::colourFromNumber(r.paintColour);
        // The IK and AVK values are aligned to the right.
        if (role == Qt::TextAlignmentRole && (index.column() == ColIK || index.column() == ColAVK))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        case ColName:
            return r.name;
        case ColSex:
            // ages and sexes are read by row number, so they must stay the same length as rows.
            // value() gives an empty text for any row they lack.
            return sexes.value(index.row());
        case ColTrait:
            return r.trait;
        case ColBorn:
            return qv::Field::dateText(r.born);
        case ColAge:
            return ages.value(index.row());
        case ColDead:
            // A valid date of death shows as a cross. Otherwise the cell stays empty.
            return r.died.isValid() ? QStringLiteral("✝") : QString();
        case ColColour:
            return r.colour;
        case ColFather:
            return r.fatherName;
        case ColMother:
            return r.motherName;
        case ColIK:
            return r.ik;
        case ColAVK:
            return r.avk;
        }
        return {};
    }
};

// Builds the widgets, lays them out and wires their signals. It then loads the trait and colour
// lists and sets the starting state: Zurücksetzen and Druck are disabled, and the operators are
// disabled because the query is still empty.
TFormStatistikMerkmaleDatei::TFormStatistikMerkmaleDatei(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_model(new StatisticsResultModel(this)) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Statistik der Merkmale aller Tiere"));
    qv::setTag(this, TagForm);
    // The window deletes itself when it is closed. closeEvent therefore has to defer the close
    // while a run is still working.
    setAttribute(Qt::WA_DeleteOnClose);

    using qv::tagged;
    const auto button = [this](const char* text, int tag, const char* name) {
        return qv::makeButton(QString::fromUtf8(text), tag, name, this);
    };
    ListBoxMerkmale = tagged(new QListWidget(this), TagTraits, "ListBoxMerkmale");
    ListBoxMerkmale->setMinimumWidth(170);
    MemoSQL = tagged(new QPlainTextEdit(this), 0, "MemoSQL");
    // The memo shows m_criteria's text and is read-only until "SQL bearbeiten" is clicked. The
    // textChanged handler relies on this to tell typing apart from text the program sets.
    MemoSQL->setReadOnly(true);
    MemoSQL->setMaximumHeight(90);
    BitBtnAnd = button("and", 0, "BitBtnAnd");
    BitBtnOr = button("or", 0, "BitBtnOr");
    BitBtnNot = button("not", 0, "BitBtnNot");
    BitBtnOpen = button("(", 0, "BitBtnKlammerAuf");
    BitBtnClose = button(")", 0, "BitBtnKlammerZu");
    BitBtnErweitert = button("erweiterte Abfrage", TagExtended, "BitBtnErweitert");
    BitBtnEinfach = button("einfache Abfrage", TagSimple, "BitBtnEinfach");
    BitBtnLoeschen = button("Abfrage löschen", TagClear, "BitBtnLoeschen");
    BitBtnSQL = button("SQL bearbeiten", TagEditSql, "BitBtnSQL");
    // The index into these arrays is the sex box index 0 to 3. filter() copies the boxes in that
    // order into f.sex.
    const char* sexNames[4] = {"männlich", "weiblich", "männlich/kastrat", "weiblich/kastrat"};
    const char* sexObjects[4] = {"CheckBoxMaennlich", "CheckBoxWeiblich", "CheckBoxMKastrat",
                                 "CheckBoxWKastrat"};
    for (int i = 0; i < 4; ++i) {
        CheckSex[i] = tagged(new QCheckBox(QString::fromUtf8(sexNames[i]), this), TagSex + i, sexObjects[i]);
        CheckSex[i]->setChecked(true);
    }
    // The validator accepts whole numbers from 0 to 999 in both age edits. An empty edit is left
    // out of the filter.
    auto* digits = new QIntValidator(0, 999, this);
    EditAb = tagged(new QLineEdit(this), 0, "EditAb");
    EditBis = tagged(new QLineEdit(this), 0, "EditBis");
    for (QLineEdit* e : {EditAb, EditBis}) {
        e->setValidator(digits);
        e->setMaximumWidth(60);
    }
    ComboEinheit = tagged(new QComboBox(this), 0, "ComboEinheit");
    ComboEinheit->addItems({m_services.text(kTextYears, QStringLiteral("Jahre")),
                            m_services.text(kTextMonths, QStringLiteral("Monate"))});
    LabelEinheit = tagged(new QLabel(ComboEinheit->currentText(), this), 0, "LabelEinheit");
    ComboFarbe = tagged(new QComboBox(this), 0, "ComboFarbe");
    ComboFarbe->setMinimumWidth(200);
    BitBtnAuswerten = button("Auswerten", TagRun, "BitBtnAuswerten");
    BitBtnZuruecksetzen = button("Zurücksetzen", TagReset, "BitBtnZuruecksetzen");
    BitBtnDruck = button("Druck", TagPrint, "BitBtnDruck");
    BitBtnHilfe = button("Hilfe", TagHelp, "BitBtnHilfe");
    BitBtnZurueck = button("&Zurück", TagBack, "BitBtnZurueck");
    PanelWarten = new QWidget(this);
    PanelWarten->setObjectName(QStringLiteral("PanelWarten"));
    auto* waitText = tagged(new QLabel(QStringLiteral("Bitte warten, Auswertung läuft!"), PanelWarten),
                            TagWait, "LabelWarten");
    ProgressBar = new QProgressBar(PanelWarten);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    BitBtnAbbruch = qv::makeButton(QStringLiteral("Abbruch"), TagCancel, "BitBtnAbbruch", PanelWarten);
    auto* waitLayout = new QHBoxLayout(PanelWarten);
    waitLayout->setContentsMargins(0, 0, 0, 0);
    waitLayout->addWidget(waitText);
    waitLayout->addWidget(ProgressBar, 1);
    waitLayout->addWidget(BitBtnAbbruch);
    // The wait panel is visible only while run is working.
    PanelWarten->hide();

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setModel(m_model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    const QStringList titles{m_services.text(kTextKatze, QStringLiteral("Katze")),
                             m_services.text(TagColumns + 1, QStringLiteral("Geschl.")),
                             m_services.text(TagColumns + 2, QStringLiteral("Merkmal")),
                             m_services.text(TagColumns + 3, QStringLiteral("GebDatum")),
                             m_services.text(TagColumns + 4, QStringLiteral("Alter")),
                             QStringLiteral("✝"),
                             m_services.text(TagColumns + 6, QStringLiteral("Farbe")),
                             m_services.text(TagColumns + 7, QStringLiteral("Vater")),
                             m_services.text(TagColumns + 8, QStringLiteral("Mutter")),
                             QStringLiteral("IK"),
                             QStringLiteral("AVK")};
    // The model keeps a copy of the titles. showRows later replaces the trait column's title
    // depending on the kind of run.
    m_model->titles = titles;
    Chart = new TraitChart(this);
    LabelAnzahl = tagged(new QLabel(this), 0, "LabelAnzahl");

    // Layout: the query on top (traits, operators, memo, filters), the result with its chart below.
    auto* operators = new QGridLayout;
    int col = 0;
    for (QPushButton* b : {BitBtnAnd, BitBtnOr, BitBtnNot, BitBtnOpen, BitBtnClose})
        operators->addWidget(b, 0, col++);
    operators->addWidget(BitBtnErweitert, 1, 0, 1, 2);
    operators->addWidget(BitBtnEinfach, 1, 2, 1, 3);
    operators->addWidget(BitBtnLoeschen, 2, 0, 1, 2);
    operators->addWidget(BitBtnSQL, 2, 2, 1, 3);
    auto* queryBox = tagged(new QGroupBox(QStringLiteral("Abfrage"), this), TagQueryBox, "GroupBoxAbfrage");
    auto* q = new QVBoxLayout(queryBox);
    q->addLayout(operators);
    q->addWidget(MemoSQL);

    auto* filterBox = tagged(new QGroupBox(QStringLiteral("Auswahl"), this), TagFilterBox, "GroupBoxAuswahl");
    auto* f = new QGridLayout(filterBox);
    for (int i = 0; i < 4; ++i)
        f->addWidget(CheckSex[i], i / 2, i % 2);
    auto* ages = new QHBoxLayout;
    ages->addWidget(tagged(new QLabel(QStringLiteral("Alter ab"), this), TagAgeCaption, "LabelAb"));
    ages->addWidget(EditAb);
    ages->addWidget(tagged(new QLabel(QStringLiteral("bis"), this), TagTo, "LabelBis"));
    ages->addWidget(EditBis);
    ages->addWidget(LabelEinheit);
    ages->addWidget(ComboEinheit);
    ages->addStretch();
    f->addLayout(ages, 2, 0, 1, 2);
    f->addWidget(tagged(new QLabel(QStringLiteral("Farbe"), this), TagColourCaption, "LabelFarbe"), 3, 0);
    f->addWidget(ComboFarbe, 3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(ListBoxMerkmale);
    top->addWidget(queryBox, 1);
    top->addWidget(filterBox, 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(Grid);
    split->addWidget(Chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnAuswerten);
    buttons->addWidget(BitBtnZuruecksetzen);
    buttons->addWidget(BitBtnDruck);
    buttons->addWidget(LabelAnzahl, 1);
    buttons->addWidget(BitBtnHilfe);
    buttons->addWidget(BitBtnZurueck);

    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(PanelWarten);
    l->addWidget(split, 1);
    l->addLayout(buttons);

    // The row of the clicked item is used as the index into m_traits. This works because loadLists
    // adds one list item for each trait, in the same order.
    connect(ListBoxMerkmale, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBoxMerkmaleDblClick(ListBoxMerkmale->row(item)); });
    using Op = TraitCriteria::Op;
    connect(BitBtnAnd, &QPushButton::clicked, this, [this] { operatorClick(Op::And); });
    connect(BitBtnOr, &QPushButton::clicked, this, [this] { operatorClick(Op::Or); });
    connect(BitBtnNot, &QPushButton::clicked, this, [this] { operatorClick(Op::Not); });
    connect(BitBtnOpen, &QPushButton::clicked, this, [this] { operatorClick(Op::Open); });
    connect(BitBtnClose, &QPushButton::clicked, this, [this] { operatorClick(Op::Close); });
    connect(BitBtnErweitert, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnErweitertClick);
    connect(BitBtnEinfach, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnEinfachClick);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnLoeschenClick);
    connect(BitBtnSQL, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnSQLClick);
    connect(BitBtnAuswerten, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnAuswertenClick);
    connect(BitBtnZuruecksetzen, &QPushButton::clicked, this,
            &TFormStatistikMerkmaleDatei::BitBtnZuruecksetzenClick);
    connect(BitBtnDruck, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnDruckClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &TFormStatistikMerkmaleDatei::BitBtnAbbruchClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(kHelpTopic, this); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, &QWidget::close);
    connect(ComboEinheit, &QComboBox::currentTextChanged, LabelEinheit, &QLabel::setText);
    // Only typing in a writable memo counts as an edit. Text the program puts in while the memo is
    // read-only leaves m_edited alone.
    connect(MemoSQL, &QPlainTextEdit::textChanged, this, [this] {
        if (!MemoSQL->isReadOnly()) m_edited = true;
    });
    // A click on a column title may rerun the plain query (see DBGrid1TitleClick).
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormStatistikMerkmaleDatei::DBGrid1TitleClick);

    loadLists();
    BitBtnZuruecksetzen->setEnabled(false);
    BitBtnDruck->setEnabled(false);
    // With an empty query, updateOperators leaves only the trait list usable.
    updateOperators();
    setMinimumSize(900, 560);
    // Translation comes last, so it reaches every widget and tag made above.
    m_services.translate(this);
}

TFormStatistikMerkmaleDatei::~TFormStatistikMerkmaleDatei() = default;

const QVector<StatisticsRow>& TFormStatistikMerkmaleDatei::resultRows() const {
    return m_model->rows;
}

// Fills the trait list from loadTraits and the colour box from the colour table. Any storage
// exception is reported as a storage error on the traits table. The lists keep whatever was added
// before the exception.
void TFormStatistikMerkmaleDatei::loadLists() {
    try {
        m_traits = loadTraits(m_services.database());
        for (const TraitDef& t : m_traits) {
            auto* item = new QListWidgetItem(t.name, ListBoxMerkmale);
            if (t.colour != 0) {
                const QColor c = qv::colourFromNumber(t.colour);
                item->setBackground(c);
                // Dark trait colours take white text.
                const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
                item->setForeground(luma < 140 ? Qt::white : Qt::black);
            }
        }
        // The first entry means all colours. filter() skips index 0, so this entry never becomes a
        // colour condition.
        ComboFarbe->addItem(m_services.text(kTextAllColours, QStringLiteral("alle Farben")));
        qv::Query colours(
            m_services.database(),
            QStringLiteral("SELECT Farbname, Rasseinfo FROM %1 ORDER BY Farbname, LaufendeNummer")
                .arg(qv::tables::farbe));
        colours.open();
        for (const auto& r : colours.rows()) {
            const QString breed = r[1].toString().trimmed();
            // Emptiness is tested on the trimmed breed text, but the untrimmed text is shown.
            // Farbname "schwarz" with Rasseinfo "X" gives "(X) schwarz".
            ComboFarbe->addItem(breed.isEmpty() ? r[0].toString()
                                                : QLatin1Char('(') + r[1].toString() + QStringLiteral(") ") +
                                                      r[0].toString());
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::merkmale, this);
    }
}

// Enables controls from the query's mode and state. While the memo is writable, every operator and
// the trait list are disabled. In simple mode the trait list is always usable. "erweiterte
// Abfrage" needs simple mode and a non-empty query.
void TFormStatistikMerkmaleDatei::updateOperators() {
    const bool extended = m_criteria.extended();
    const CriteriaState s = m_criteria.state();
    const bool editing = !MemoSQL->isReadOnly();
    BitBtnAnd->setEnabled(extended && s.andOp && !editing);
    BitBtnOr->setEnabled(extended && s.orOp && !editing);
    BitBtnNot->setEnabled(extended && s.notOp && !editing);
    BitBtnOpen->setEnabled(extended && s.open && !editing);
    BitBtnClose->setEnabled(extended && s.close && !editing);
    ListBoxMerkmale->setEnabled(!editing && (!extended || s.traitList));
    BitBtnErweitert->setEnabled(!extended && !m_criteria.text().isEmpty());
    BitBtnEinfach->setEnabled(extended);
}

void TFormStatistikMerkmaleDatei::ListBoxMerkmaleDblClick(int row) {
    // The row check also covers a row of -1, which QListWidget::row returns for an item it does
    // not hold.
    if (row < 0 || row >= m_traits.size() || !ListBoxMerkmale->isEnabled()) return;
    m_criteria.addTrait(m_traits[row].name);
    // The memo is rewritten from m_criteria after each change, so it always shows the query as
    // m_criteria builds it.
    MemoSQL->setPlainText(m_criteria.text());
    updateOperators();
}

void TFormStatistikMerkmaleDatei::operatorClick(TraitCriteria::Op op) {
    m_criteria.addOperator(op);
    MemoSQL->setPlainText(m_criteria.text());
    updateOperators();
}

void TFormStatistikMerkmaleDatei::BitBtnErweitertClick() {
    // Extended mode needs at least one trait or operator already in the query.
    if (m_criteria.text().isEmpty()) return;
    m_criteria.setExtended(true);
    updateOperators();
}

void TFormStatistikMerkmaleDatei::BitBtnEinfachClick() {
    m_criteria.setExtended(false);
    MemoSQL->setReadOnly(true);
    MemoSQL->clear();
    // Dropping m_edited stops a later run from taking over the emptied memo text as the query.
    m_edited = false;
    updateOperators();
}

void TFormStatistikMerkmaleDatei::BitBtnLoeschenClick() {
    m_criteria.clear();
    MemoSQL->clear();
    m_edited = false;
    updateOperators();
}

void TFormStatistikMerkmaleDatei::BitBtnSQLClick() {
    // Opening the memo for typing also disables the operators and the trait list through
    // updateOperators. Any typing then sets m_edited.
    MemoSQL->setReadOnly(false);
    MemoSQL->setFocus();
    updateOperators();
}

// Reads the current widgets into a StatisticsFilter.
StatisticsFilter TFormStatistikMerkmaleDatei::filter() const {
    StatisticsFilter f;
    // Index 0 is the all-colours entry. The two literal texts also keep an "all colours" text at a
    // later index out of the filter.
    if (ComboFarbe->currentIndex() > 0) {
        const QString c = ComboFarbe->currentText();
        if (c != QLatin1String("all colours") && c != QLatin1String("alle Farben")) f.colour = c;
    }
    for (int i = 0; i < 4; ++i)
        f.sex[i] = CheckSex[i]->isChecked();
    bool ok = false;
    // An edit whose text does not parse as a number, including an empty edit, leaves f.from or
    // f.to at the filter's default.
    if (const int n = EditAb->text().toInt(&ok); ok) f.from = n;
    if (const int n = EditBis->text().toInt(&ok); ok) f.to = n;
    // Index 1 of the unit box is months and index 0 is years, in the order the constructor added
    // them.
    f.months = ComboEinheit->currentIndex() == 1;
    return f;
}

void TFormStatistikMerkmaleDatei::setInputsLocked(bool locked) {
    QList<QWidget*> inputs{ListBoxMerkmale, BitBtnAnd,       BitBtnOr,      BitBtnNot,      BitBtnOpen,
                           BitBtnClose,     BitBtnErweitert, BitBtnEinfach, BitBtnLoeschen, BitBtnSQL,
                           EditAb,          EditBis,         ComboEinheit,  ComboFarbe,     BitBtnAuswerten};
    for (QCheckBox* c : CheckSex)
        inputs << c;
    // Locked during and after a run; a reset unlocks everything and the operators follow the cleared
    // query again.
    for (QWidget* w : inputs)
        w->setEnabled(!locked);
    // Locking also forces the memo back to read-only, so no edit can happen during a run or on its
    // result.
    if (locked) MemoSQL->setReadOnly(true);
}

void TFormStatistikMerkmaleDatei::BitBtnAuswertenClick() {
    // Ignores a second click while run is still waiting for the evaluation.
    if (m_running) return;
    if (!CheckSex[0]->isChecked() && !CheckSex[1]->isChecked() && !CheckSex[2]->isChecked() &&
        !CheckSex[3]->isChecked()) {
        m_services.message(msgNoSex, Kind::Information, qv::MessageService::Ok, {}, this);
        return;
    }
    // The memo's lines joined without separators are the working text.
    const QString working = MemoSQL->toPlainText().remove(u'\n').remove(u'\r');
    // Typed text replaces the query in m_criteria only after the memo was actually edited.
    if (m_edited) m_criteria.setText(working);
    const StatisticsFilter f = filter();
    m_lastFilter = f;
    m_lastCriteria = working;
    // From here on the inputs stay locked whatever the outcome. In the simple and plain cases they
    // stay locked until Zurücksetzen is clicked, which is now enabled.
    setInputsLocked(true);
    BitBtnZuruecksetzen->setEnabled(true);
    BitBtnDruck->setEnabled(true);

    const bool extended = m_criteria.extended();
    if (!extended) {
        // A simple query without trait names runs the plain statement on the filter alone.
        if (traitNamesIn(working).isEmpty()) {
            run(StatisticsKind::Plain, plainStatement(f));
            return;
        }
        Statement s;
        try {
            s = simpleStatement(f, working, m_traits);
        } catch (const UnknownTrait& e) {
            // An unknown trait name is shown after the message with a leading space. The run does
            // not start, and the inputs stay locked.
            m_services.message(msgUnknownTrait, Kind::Error, qv::MessageService::Ok,
                               QLatin1Char(' ') + e.name(), this);
            return;
        }
        run(StatisticsKind::Simple, s);
        return;
    }
    try {
        const Statement s = extendedStatement(f, working, m_traits);
        // The extended run needs its result table built before evaluation starts. A failure in
        // either step shows the message and resets the window.
        buildResultTable(m_services.database(), working, m_traits, m_services.settings().TablePassword);
        run(StatisticsKind::Extended, s);
    } catch (const std::exception&) {
        m_services.message(msgExtendedFailed, Kind::Error, qv::MessageService::Ok, {}, this);
        BitBtnZuruecksetzenClick();
    }
}

// Runs one evaluation and shows its outcome. The progress counters are reset first. A busy bar
// (range 0 to 0) is shown until the worker reports a total greater than 0, after which the bar
// shows done out of total.
void TFormStatistikMerkmaleDatei::run(StatisticsKind kind, const Statement& statement) {
    m_kind = kind;
    m_progress.cancel = false;
    m_progress.done = 0;
    m_progress.total = 0;
    ProgressBar->setRange(0, 0);
    PanelWarten->show();
    m_running = true;
    // The timer lives only for this call, so its polling ends when run returns.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [this] {
        const int total = m_progress.total;
        if (total > 0) {
            ProgressBar->setRange(0, total);
            ProgressBar->setValue(m_progress.done);
        }
    });
    poll.start(100);
    EvaluationResult result;
    bool failed = false;
    try {
        result = evaluateInBackground(m_reader, m_services.database(), kind, statement, m_traits,
                                      m_services.settings().InzuchtStdgenerationen, m_progress);
    } catch (const std::exception& e) {
        failed = true;
        // A refused write gets its own message. Extended runs get the extended-failure message.
        // Any other exception shows its own text.
        if (writeRefused(e))
            m_services.message(msgWriteRefused, Kind::Error, qv::MessageService::Ok, {}, this);
        else if (kind == StatisticsKind::Extended)
            m_services.message(msgExtendedFailed, Kind::Error, qv::MessageService::Ok, {}, this);
        else
            m_services.messageBox(QString::fromUtf8(e.what()), Kind::Error, qv::MessageService::Ok, this);
    }
    poll.stop();
    m_running = false;
    PanelWarten->hide();
    // A close that was asked for during the run is carried out now. Nothing else is shown, since
    // the window deletes itself on close.
    if (m_closeAfterRun) {
        close();
        return;
    }
    if (failed) {
        // A failed extended run resets the window. A failed plain or simple run keeps the inputs
        // locked.
        if (kind == StatisticsKind::Extended) BitBtnZuruecksetzenClick();
        return;
    }
    if (result.cancelled) {
        // A cancelled run clears the grid and the chart instead of showing partial rows.
        showRows(kind, {});
        return;
    }
    if (result.rows.isEmpty())
        m_services.message(msgNoResult, Kind::Information, qv::MessageService::Ok, {}, this);
    showRows(kind, std::move(result.rows));
}

// Turns a sex code from "1" to "4" into its language text, such as "3" to text 1579 ("m/k"). Any
// other code, including text that is not a number (toInt gives 0, so i is -1), is returned
// unchanged.
QString TFormStatistikMerkmaleDatei::sexText(const QString& code) const {
    static const int numbers[4] = {1280, 1281, 1579, 1580};
    static const char* german[4] = {"m", "w", "m/k", "w/k"};
    const int i = code.toInt() - 1;
    if (i < 0 || i > 3) return code;
    return m_services.text(numbers[i], QString::fromLatin1(german[i]));
}

// Builds the age and sex text for each row against today's date. It then sets the trait column
// title for the kind of run, fills the chart and the model, and shows the number of rows.
void TFormStatistikMerkmaleDatei::showRows(StatisticsKind kind, QVector<StatisticsRow> rows) {
    const QDate today = QDate::currentDate();
    QStringList ages, sexes;
    const auto word = [this](int n) { return m_services.text(n); };
    for (const StatisticsRow& r : rows) {
        ages << TDatenGlobal::alterText(0, r.died, today, r.born, word);
        sexes << sexText(r.sex);
    }
    // Plain runs have no trait column, so it is hidden for them.
    const bool withTrait = kind != StatisticsKind::Plain;
    m_model->titles[ColTrait] = kind == StatisticsKind::Extended
                                    ? m_services.text(TagColumns + 11, QStringLiteral("Merkmale"))
                                    : m_services.text(TagColumns + 2, QStringLiteral("Merkmal"));
    // The chart counts must be read from rows before the next line moves rows into the model.
    Chart->setCounts(countsPerValue(rows, m_traits));
    m_model->reset(std::move(rows), ages, sexes, withTrait);
    Grid->setColumnHidden(ColTrait, !withTrait);
    Grid->resizeColumnsToContents();
    // For example, 12 rows give "12 Tiere". An empty result leaves the label empty.
    LabelAnzahl->setText(
        m_model->rows.isEmpty()
            ? QString()
            : m_services.text(TagCount, QStringLiteral("%1 Tiere")).arg(m_model->rows.size()));
}

void TFormStatistikMerkmaleDatei::DBGrid1TitleClick(int column) {
    // The name column's title reopens the plain query, in name order.
    if (column != ColName || m_running || !BitBtnZuruecksetzen->isEnabled()) return;
    run(StatisticsKind::Plain, plainStatement(m_lastFilter));
}

void TFormStatistikMerkmaleDatei::BitBtnAbbruchClick() {
    // Sets the flag that run's worker watches and stops the reader. run then gets result.cancelled
    // or an exception back.
    m_progress.cancel = true;
    m_reader.stop();
}

// Puts every input back to its start. Unlocking enables all operators, so updateOperators must
// come after setInputsLocked(false) to disable the ones the cleared query does not allow.
void TFormStatistikMerkmaleDatei::BitBtnZuruecksetzenClick() {
    ComboFarbe->setCurrentIndex(0);
    setInputsLocked(false);
    for (QCheckBox* c : CheckSex)
        c->setChecked(true);
    EditAb->clear();
    EditBis->clear();
    ComboEinheit->setCurrentIndex(0);
    m_criteria.setExtended(false);
    m_criteria.clear();
    MemoSQL->setReadOnly(true);
    MemoSQL->clear();
    m_edited = false;
    updateOperators();
    BitBtnZuruecksetzen->setEnabled(false);
    BitBtnDruck->setEnabled(false);
    BitBtnAuswerten->setEnabled(true);
}

// Describes the print of the last run. It uses the filter and criteria saved when Auswerten was
// clicked, and the model's rows and texts, not the current widget values.
qv::ReportDefinition TFormStatistikMerkmaleDatei::report() const {
    StatisticsReportData d;
    d.kind = m_kind;
    d.filter = m_lastFilter;
    d.colourText = m_lastFilter.colour;
    d.criteria = m_lastCriteria;
    d.chosenNames = m_criteria.chosenNames();
    d.extended = m_criteria.extended();
    d.rows = m_model->rows;
    d.ages = m_model->ages;
    d.sexes = m_model->sexes;
    d.printLeft = m_services.settings().Drucklinks;
    d.printTop = m_services.settings().Druckoben;
    d.makerSite = m_services.settings().MakerPage;
    d.languageBase = m_services.languageBase();
    // The lambda captures this, so the report definition must not outlive the window.
    d.text = [this](int n, const QString& german) { return m_services.text(n, german); };
    return registerStatisticsReport(d);
}

void TFormStatistikMerkmaleDatei::BitBtnDruckClick() {
    try {
        m_services.preview(report().layout(), this);
    } catch (const std::exception& e) {
        m_services.messageBox(QString::fromUtf8(e.what()), Kind::Error, qv::MessageService::Ok, this);
    }
}

// While a run is going on, closing cancels it and refuses this close. run calls close() again once
// the evaluation returns and m_running is false, so the second close goes through.
void TFormStatistikMerkmaleDatei::closeEvent(QCloseEvent* event) {
    // A running evaluation is stopped first; the window closes when the worker has ended.
    if (m_running) {
        m_closeAfterRun = true;
        BitBtnAbbruchClick();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
