/*
 * A modal search dialog over the kennel register. The criteria edits, the category radio buttons
 * and the result grid all read and write one KennelSearch. KennelResultModel keeps no rows of its
 * own and shows that search through a reference, so reload must follow every run or close of the
 * search. Search shows a warning for no hit, copies a single hit into the criteria, and widens the
 * dialog to show the grid for several hits. The grid's current row is kept as the search's current
 * hit, which chooseKennel reads once exec returns.
 */
#include "ZwinSuchDlg.h"

#include "controls/GridColumns.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "storage/Catalogue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

constexpr int HelpTopic = 20;
constexpr int MsgNothingFound = 79;

// Tag values given to the form and its controls through qv::setTag. They count up from TagForm,
// and TagSearch is set explicitly so that it comes after the numbers of the category items.
enum Tag {
    TagForm = 6140,
    TagBreeder,
    TagKennel,
    TagPostcode,
    TagCity,
    TagBreed,
    TagCategory, // items 6147-6150
    TagSearch = 6151,
    TagOK,
    TagAbort,
    TagHelp,
};

struct Column {
    const char* title;
    int width;
};
// The array index is the column number. Titles and widths must stay in the same order as the
// switch in cell().
const Column kColumns[] = {{"Zwinger", 170}, {"Züchter", 150}, {"PLZ", 55},
                           {"Ort", 120},     {"Land", 60},     {"Rasse", 140},
                           {"Verein", 140},  {"Straße", 140},  {"Zuchtfarbe", 160}};
// Nine columns, which is also the range that cell() answers.
constexpr int ColumnCount = int(sizeof kColumns / sizeof kColumns[0]);

// Any column outside 0..8 gives an empty string.
QString cell(const qv::KennelHit& h, int column) {
    switch (column) {
    case 0:
        return h.kennel;
    case 1:
        return h.breeder;
    case 2:
        return h.postcode;
    case 3:
        return h.city;
    case 4:
        return h.land;
    case 5:
        return h.breed;
    case 6:
        return h.club;
    case 7:
        return h.street;
    case 8:
        return h.colours;
    default:
        return {};
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------

KennelResultModel::KennelResultModel(const qv::KennelSearch& search, QObject* parent)
    : QAbstractTableModel(parent), m_search(search) {}

// A flat table: a valid parent has no children.
int KennelResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_search.count();
}

int KennelResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KennelResultModel::data(const QModelIndex& index, int role) const {
    // The row check keeps the at() below inside the hits when the view asks before a reload.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_search.count()) return {};
    return cell(m_search.hits().at(index.row()), index.column());
}

// Only horizontal display titles come from kColumns; everything else comes from the base class.
QVariant KennelResultModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(kColumns[section].title);
    return QAbstractTableModel::headerData(section, o, role);
}

// The model holds no copy of the hits, so an empty reset makes every view read the rows and the
// count again from m_search.
void KennelResultModel::reload() {
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------------------

TZwinSuchDlg::TZwinSuchDlg(qv::ProgramServices& services, const qv::kennel::RegisterTables& register_,
                           QWidget* parent)
    : QDialog(parent), m_services(services), m_tables(register_), m_search(services.database()) {
    setObjectName(QStringLiteral("ZwinSuchDlg"));
    setWindowTitle(QStringLiteral("Suche im Zwingerregister"));
    qv::setTag(this, TagForm);
    // Controls must exist and be tagged before translate runs over them, and FormActivate needs
    // the edits and the model.
    build();
    m_services.translate(this);
    FormActivate();
}

void TZwinSuchDlg::build() {
    auto* criteriaBox = new QWidget(this);
    auto* g = new QGridLayout(criteriaBox);
    g->setContentsMargins(0, 0, 0, 0);
    // Creates a label and edit pair in the given grid row. The edit's maximum length is the
    // catalogue size of the same kennel field, so a criterion cannot be longer than the field it
    // is matched against. A missing table, a missing field or a size of 0 leaves the length
    // unlimited.
    const auto edit = [&](const char* name, const char* field, int row, const QString& caption, int tag) {
        auto* e = new QLineEdit(criteriaBox);
        e->setObjectName(QString::fromLatin1(name));
        // As long as the field it is matched against.
        const qv::TableDef* t = qv::catalogue::find(m_tables.kennels);
        const qv::FieldDef* f = t ? t->field(QString::fromUtf8(field)) : nullptr;
        if (f && f->size > 0) e->setMaxLength(f->size);
        auto* l = new QLabel(caption, criteriaBox);
        qv::setTag(l, tag);
        l->setBuddy(e);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        return e;
    };
    EZuechter = edit("EZuechter", "Züchter", 0, QStringLiteral("Z&üchter"), TagBreeder);
    EZwinger = edit("EZwinger", "Zwinger", 1, QStringLiteral("&Zwinger"), TagKennel);
    EPLZ = edit("EPLZ", "PLZ", 2, QStringLiteral("&PLZ"), TagPostcode);
    EOrt = edit("EOrt", "Ort", 3, QStringLiteral("&Ort"), TagCity);
    ERasse = edit("ERasse", "Rasse", 4, QStringLiteral("&Rasse"), TagBreed);

    Katzenauswahl = new QGroupBox(QStringLiteral("Katzenauswahl"), criteriaBox);
    Katzenauswahl->setObjectName(QStringLiteral("Katzenauswahl"));
    qv::setTag(Katzenauswahl, TagCategory);
    auto* radios = new QHBoxLayout(Katzenauswahl);
    // Button order gives the category number that criteria() reports: 0 "alle" through 3
    // "Jungtiere".
    for (const char* item : {"alle", "Deckkater", "Zuchtkatze", "Jungtiere"}) {
        auto* r = new QRadioButton(QString::fromUtf8(item), Katzenauswahl);
        radios->addWidget(r);
        CategoryButtons << r;
    }
    Katzenauswahl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    g->addWidget(Katzenauswahl, 5, 0, 1, 2);
    g->setRowStretch(6, 1);

    const auto button = [this](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnSuchen = button(QStringLiteral("&Suchen"), TagSearch, "BitBtnSuchen");
    BitBtnOK = button(QStringLiteral("&OK"), TagOK, "BitBtnOK");
    BitBtnAbbruch = button(QStringLiteral("&Abbruch"), TagAbort, "BitBtnAbbruch");
    BitBtnHilfe = button(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    // As the default button, Search also runs on Enter in any criterion edit.
    BitBtnSuchen->setDefault(true);
    connect(BitBtnSuchen, &QPushButton::clicked, this, [this] { BitBtnSuchenClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtnSuchen, BitBtnOK, BitBtnAbbruch, BitBtnHilfe})
        buttons->addWidget(b);
    buttons->addStretch();

    m_model = new KennelResultModel(m_search, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    for (int c = 0; c < ColumnCount; ++c)
        DBGrid1->setColumnWidth(c, kColumns[c].width);
    // Hidden until a search returns more than one hit; showResult toggles it.
    DBGrid1->hide();
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // Keeps the search's current hit on the grid's current row. chooseKennel and OK depend on this
    // link.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { m_search.setCurrent(cur.row()); });

    auto* top = new QHBoxLayout;
    top->addWidget(criteriaBox, 1);
    top->addLayout(buttons);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(DBGrid1, 1);
    resize(SmallWidth, SmallHeight);
}

qint64 TZwinSuchDlg::chooseKennel() {
    // Each use starts from empty criteria and a closed search.
    FormActivate();
    EZwinger->setFocus();
    const int result = m_services.exec(*this);
    const qv::KennelHit* hit = m_search.currentHit();
    // 0 on cancel, and also on OK when no hit is current.
    const qint64 number = result == QDialog::Accepted && hit ? hit->number : 0;
    // The hit is read before close, because close makes currentHit unusable for the next use.
    m_search.close();
    m_model->reload();
    return number;
}

qv::KennelSearchCriteria TZwinSuchDlg::criteria() const {
    qv::KennelSearchCriteria c;
    c.breeder = EZuechter->text();
    c.kennel = EZwinger->text();
    c.postcode = EPLZ->text();
    c.city = EOrt->text();
    c.breed = ERasse->text();
    // The radios share one group box, so at most one is checked. With none checked, c.category
    // keeps its default.
    for (int i = 0; i < CategoryButtons.size(); ++i)
        if (CategoryButtons[i]->isChecked()) c.category = i;
    return c;
}

bool TZwinSuchDlg::resultVisible() const {
    return m_wide;
}

void TZwinSuchDlg::showResult(bool wide) {
    // Returning early when the state does not change also stops a second widening from overwriting
    // m_smallPlace.
    if (wide == m_wide) return;
    m_wide = wide;
    DBGrid1->setVisible(wide);
    if (wide) {
        m_smallPlace = pos();
        resize(WideWidth, WideHeight);
        // Wider to the left, so that the criteria stay where they were; never past the screen's edge.
        move(m_smallPlace.x() < ShiftLeft + 1 ? 1 : m_smallPlace.x() - ShiftLeft, m_smallPlace.y());
        QVector<int> widths;
        for (const Column& c : kColumns)
            widths << c.width;
        qv::fitColumnsToValues(DBGrid1, widths);
    } else {
        resize(SmallWidth, SmallHeight);
        move(m_smallPlace);
    }
}

void TZwinSuchDlg::BitBtnSuchenClick() {
    // The Search button also serves as "back" while the grid is showing.
    if (m_wide) { // back to the criteria
        showResult(false);
        EZwinger->setFocus();
        return;
    }
    int found = 0;
    try {
        found = m_search.run(criteria(), m_tables);
    } catch (const std::exception& e) {
        // The model is reset before the error is shown so the grid cannot show rows of a failed
        // run. The error names the kennel table's file.
        m_model->reload();
        m_services.storageError(e, qv::catalogue::fileNameOf(m_tables.kennels), this);
        return;
    }
    m_model->reload();
    if (found == 0) {
        m_services.message(MsgNothingFound, MessageService::Kind::Warning, MessageService::Ok, {}, this);
    } else if (found == 1) {
        // A single hit fills the criteria and the dialog stays small, so OK can take it at once.
        takeRow(0);
    } else {
        showResult(true);
        // Selecting row 0 fires currentRowChanged, which makes the first hit current, so OK
        // without a click returns it.
        DBGrid1->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
        DBGrid1->setFocus();
    }
}

void TZwinSuchDlg::takeRow(int row) {
    // The current hit is set directly because the grid may be hidden and its selection is not
    // involved.
    m_search.setCurrent(row);
    const qv::KennelHit* h = m_search.currentHit();
    if (!h) return;
    EZuechter->setText(h->breeder);
    EZwinger->setText(h->kennel);
    EPLZ->setText(h->postcode);
    EOrt->setText(h->city);
    ERasse->setText(h->breed);
}

void TZwinSuchDlg::DBGrid1DblClick() {
    const int row = DBGrid1->currentIndex().row();
    // The row is −1 when the grid has no current index.
    if (row < 0) return;
    takeRow(row);
    showResult(false);
}

void TZwinSuchDlg::BitBtnHilfeClick() {
    m_services.showHelp(HelpTopic, this);
}

void TZwinSuchDlg::FormActivate() {
    for (QLineEdit* e : {EZuechter, EZwinger, EPLZ, EOrt, ERasse})
        e->clear();
    // "alle" is the default category.
    CategoryButtons.first()->setChecked(true);
    m_search.close();
    m_model->reload();
    showResult(false);
}

// accept and reject both end here, so the next show starts small in its old place.
void TZwinSuchDlg::done(int result) {
    // OK and cancel leave the dialog small for its next use.
    showResult(false);
    QDialog::done(result);
}
