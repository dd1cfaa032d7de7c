/*
 * The address search dialog. The criteria fields feed AddressSearch::run, and BackgroundReader
 * carries out the statement through the runner set in the constructor. AddressResultModel keeps a
 * reference to that search and reads its hits directly, so reload() is needed whenever the search
 * closes or fills. The search button switches between entering criteria and the result grid. The
 * grid's current row is fed back into the search, and chosen() and OK then read it. Each
 * programmatic show clears the criteria and reloads the status list. In multi-selection mode rows
 * are marked instead of taken, and markedRows() reads the marks.
 */
#include "SuchenAdrDlg.h"
#include "controls/GridColumns.h"
#include "controls/SearchRunning.h"

#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/AddressTabs.h"
#include "storage/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using qv::MessageService;
using qv::SearchRunning;

namespace {

// Passed to showHelp by ButtonHelpClick.
constexpr int HelpTopic = 130;
// Message shown by ButtonSearchClick when a search finds no address.
constexpr int MsgNoAddress = 49;

// The values run on from 5150 one by one, so inserting a member shifts every tag after it.
enum Tag {
    TagForm = 5150,
    TagName,
    TagKennel,
    TagFirstName,
    TagPhone,
    TagBreed,
    TagPostcode,
    TagCity,
    TagCountry,
    TagStatus,
    TagSearchButton,
    TagOK,
    TagAbort,
    TagHelp,
    TagMarkAll,
    TagFound,
};

} // namespace

// ---------------------------------------------------------------------------------------------------

AddressResultModel::AddressResultModel(const qv::AddressSearch& search, QObject* parent)
    : QAbstractTableModel(parent), m_search(search) {}

// Built once on first use. The vector's order is the grid's column order. `feld` is the key used
// to look up a hit's value, `title` is the header text, and `width` is the starting width in
// pixels.
const QVector<AddressResultModel::Column>& AddressResultModel::columns() {
    static const QVector<Column> s{
        {QStringLiteral("Anzeige"), QStringLiteral("Name"), 190},
        {QStringLiteral("Strasse"), QStringLiteral("Straße"), 150},
        {QStringLiteral("Plz"), QStringLiteral("PLZ"), 55},
        {QStringLiteral("Ort"), QStringLiteral("Ort"), 120},
        {QStringLiteral("Zwinger"), QStringLiteral("Zwinger"), 120},
        {QStringLiteral("RasseName"), QStringLiteral("Rasse"), 120},
        {QStringLiteral("email"), QStringLiteral("E-Mail"), 150},
        {QStringLiteral("Land"), QStringLiteral("Land"), 60},
    };
    return s;
}

int AddressResultModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_search.count();
}
int AddressResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns().size();
}

QVariant AddressResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // QVector::value returns an empty Column for an index outside the list instead of failing.
    return m_search.hits().value(index.row()).value(columns().value(index.column()).feld);
}

QVariant AddressResultModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return columns().value(section).title;
    return QAbstractTableModel::headerData(section, o, role);
}

// Nothing happens between begin and end because the data already sits in the search. The reset
// only makes views ask again for row counts and values.
void AddressResultModel::reload() {
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------------------

TSuchenAdrDlg::TSuchenAdrDlg(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_search(services.database()) {
    setObjectName(QStringLiteral("SuchenAdrDlg"));
    setWindowTitle(QStringLiteral("Suche aus der Adressendatei"));
    qv::setTag(this, TagForm);
    // The statement runs on a connection of its own while the window keeps painting and answers
    // "Abbruch".
    m_search.runner = [this](const std::function<void(qv::Database&)>& work) {
        return m_reader.run(m_services.database(), work);
    };
    build();
    m_services.translate(this);
}

TSuchenAdrDlg::~TSuchenAdrDlg() = default;

void TSuchenAdrDlg::build() {
    auto* criteriaBox = new QFrame(this);
    criteriaBox->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(criteriaBox);
    // The label sits in column `col` and its field in `col + 1`. The buddy makes the label's "&"
    // shortcut move focus to that field.
    auto feld = [&](int row, int col, const QString& text, int tag, QWidget* w) {
        auto* l = new QLabel(text, criteriaBox);
        qv::setTag(l, tag);
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1);
    };
    auto edit = [&](const char* name) {
        auto* e = new QLineEdit(criteriaBox);
        e->setObjectName(QString::fromLatin1(name));
        e->setClearButtonEnabled(true);
        return e;
    };
    EName = edit("EName");
    EZwinger = edit("EZwinger");
    Evorname = edit("Evorname");
    ETelefon = edit("ETelefon");
    ERasse = edit("ERasse");
    EPLZ = edit("EPLZ");
    EOrt = edit("EOrt");
    ELand = edit("ELand");
    ComboBoxStatus = new QComboBox(criteriaBox);
    ComboBoxStatus->setObjectName(QStringLiteral("ComboBoxStatus"));
    // Editable, so a status that is not in the list can still be typed. criteria() reads
    // currentText().
    ComboBoxStatus->setEditable(true);
    feld(0, 0, QStringLiteral("&Name"), TagName, EName);
    feld(1, 0, QStringLiteral("&Vorname"), TagFirstName, Evorname);
    feld(2, 0, QStringLiteral("&Zwinger"), TagKennel, EZwinger);
    feld(3, 0, QStringLiteral("&Rasse"), TagBreed, ERasse);
    feld(4, 0, QStringLiteral("&Telefon"), TagPhone, ETelefon);
    feld(5, 0, QStringLiteral("&PLZ"), TagPostcode, EPLZ);
    feld(6, 0, QStringLiteral("&Ort"), TagCity, EOrt);
    feld(7, 0, QStringLiteral("&Land"), TagCountry, ELand);
    feld(8, 0, QStringLiteral("&Status"), TagStatus, ComboBoxStatus);
    // The membership and kennel number criteria of the table are not offered.

    auto* gefunden = new QLabel(QStringLiteral("Gefunden:"), this);
    qv::setTag(gefunden, TagFound);
    LabelAnzSaetze = new QLabel(QStringLiteral("0"), this);
    LabelAnzSaetze->setObjectName(QStringLiteral("LabelAnzSaetze"));

    auto knopf = [&](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnSuchen = knopf(QStringLiteral("&Suchen"), TagSearchButton, "BitBtnSuchen");
    BitBtnOK = knopf(QStringLiteral("&OK"), TagOK, "BitBtnOK");
    BitBtnAbbruch = knopf(QStringLiteral("&Abbruch"), TagAbort, "BitBtnAbbruch");
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    // Makes Enter in a criteria field start a search.
    BitBtnSuchen->setDefault(true);
    connect(BitBtnSuchen, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });

    PanelMark = new QFrame(this);
    PanelMark->setObjectName(QStringLiteral("PanelMarkieren"));
    auto* pm = new QHBoxLayout(PanelMark);
    pm->setContentsMargins(0, 0, 0, 0);
    ButtonMarkAll = knopf(QStringLiteral("alle Markieren"), TagMarkAll, "BitBtnAlleMarkieren");
    // Placed in PanelMark, so hiding the panel also hides the button.
    ButtonMarkAll->setParent(PanelMark);
    pm->addWidget(ButtonMarkAll);
    PanelMark->hide();
    connect(ButtonMarkAll, &QPushButton::clicked, this, [this] { ButtonMarkAllClick(); });

    auto* buttons = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(BitBtnSuchen), static_cast<QWidget*>(BitBtnOK),
                       static_cast<QWidget*>(BitBtnAbbruch), static_cast<QWidget*>(BitBtnHilfe)})
        buttons->addWidget(w);
    buttons->addSpacing(12);
    buttons->addWidget(PanelMark);
    buttons->addStretch();
    auto* zaehler = new QHBoxLayout;
    zaehler->addWidget(gefunden);
    zaehler->addWidget(LabelAnzSaetze);
    zaehler->addStretch();
    buttons->addLayout(zaehler);

    m_model = new AddressResultModel(m_search, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    for (int c = 0; c < AddressResultModel::columns().size(); ++c)
        DBGrid1->setColumnWidth(c, AddressResultModel::columns()[c].width);
    // The grid stays hidden until a search shows it through showResult(true).
    DBGrid1->hide();
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // Connected after setModel, because setModel swaps in a new selection model. This keeps the
    // search's current row, and with it chosen(), in step with the grid.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { m_search.setCurrent(cur.row()); });

    auto* top = new QHBoxLayout;
    top->addWidget(criteriaBox, 0);
    top->addLayout(buttons);
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addLayout(top);
    mainLayout->addWidget(DBGrid1, 1);
    resize(SmallWidth, SmallHeight);
}

int TSuchenAdrDlg::openDialog() {
    return m_services.exec(*this);
}

// OK without a search, or with no current row, yields nothing, because chosen() is then null.
std::optional<qv::AddressHit> TSuchenAdrDlg::chooseAddress() {
    EName->setFocus();
    if (openDialog() != QDialog::Accepted || !chosen()) return std::nullopt;
    return *chosen();
}

std::optional<qv::AddressChoice> TSuchenAdrDlg::pickAddress(QWidget*) {
    const std::optional<qv::AddressHit> hit = chooseAddress();
    if (!hit) return std::nullopt;
    return qv::AddressChoice{int(hit->serialNumber), hit->name, hit->firstName, hit->street,
                             hit->postcode,          hit->city, hit->land,      hit->phone};
}

qv::AddressSearchCriteria TSuchenAdrDlg::criteria() const {
    qv::AddressSearchCriteria k;
    k.name = EName->text();
    k.kennel = EZwinger->text();
    k.firstName = Evorname->text();
    k.phone = ETelefon->text();
    k.breed = ERasse->text();
    k.postcode = EPLZ->text();
    k.city = EOrt->text();
    k.land = ELand->text();
    k.status = ComboBoxStatus->currentText();
    return k;
}

// Uses isHidden rather than isVisible, so the answer reflects showResult even while the dialog
// itself is hidden.
bool TSuchenAdrDlg::resultVisible() const {
    return !DBGrid1->isHidden();
}

void TSuchenAdrDlg::showResult(bool present) {
    DBGrid1->setVisible(present);
    resize(present ? LargeWidth : SmallWidth, present ? LargeHeight : SmallHeight);
    if (present) {
        QVector<int> widths;
        for (const auto& column : AddressResultModel::columns())
            widths << column.width;
        qv::fitColumnsToValues(DBGrid1, widths);
    }
}

// The same button serves both states. While the result is shown it only goes back to the criteria
// and does not search.
void TSuchenAdrDlg::ButtonSearchClick() {
    if (resultVisible()) { // back to criteria entry
        showResult(false);
        EName->setFocus();
        return;
    }
    int n = 0;
    // Closed and reset before running, so the grid drops the old rows before the search starts.
    m_search.close();
    m_model->reload();
    try {
        // Exists only for the run. Its destructor runs when the try block ends, whether run()
        // returns or throws.
        SearchRunning running{EName->parentWidget(), BitBtnSuchen, BitBtnOK, BitBtnHilfe, PanelMark, DBGrid1};
        n = m_search.run(criteria());
    } catch (const std::exception& e) {
        // Returns with the result already closed and the model reset, so the grid shows no rows.
        m_services.storageError(e, QStringLiteral("adr_dat"), this);
        return;
    }
    m_model->reload();
    if (m_search.cancelled()) { // stopped by the user: no result, no message
        LabelAnzSaetze->setText(QStringLiteral("0"));
        ButtonMarkAll->setEnabled(false);
        return;
    }
    LabelAnzSaetze->setText(QString::number(n));
    // "alle Markieren" is usable only while a result is open.
    ButtonMarkAll->setEnabled(m_search.isOpen());
    if (n == 0) {
        m_services.message(MsgNoAddress, MessageService::Kind::Warning, MessageService::Ok, {}, this);
    } else if (n == 1 && !m_multiple) { // while marking, even one address is shown to be marked
        // A single hit fills the criteria fields and the grid stays hidden.
        takeRow(0);
    } else {
        showResult(true);
        // Only the current row; while marking, the user decides which rows are marked.
        DBGrid1->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                   m_multiple ? QItemSelectionModel::NoUpdate
                                                              : QItemSelectionModel::ClearAndSelect);
        DBGrid1->setFocus();
    }
}

// When there is no current hit the fields stay untouched. The hit's breed name goes into ERasse.
void TSuchenAdrDlg::takeRow(int row) {
    m_search.setCurrent(row);
    const qv::AddressHit* t = m_search.currentHit();
    if (!t) return;
    EName->setText(t->name);
    EZwinger->setText(t->kennel);
    Evorname->setText(t->firstName);
    ETelefon->setText(t->phone);
    ERasse->setText(t->breedName);
    EOrt->setText(t->city);
    EPLZ->setText(t->postcode);
    ELand->setText(t->land);
    ComboBoxStatus->setCurrentText(t->status);
}

void TSuchenAdrDlg::DBGrid1DblClick() {
    const int row = DBGrid1->currentIndex().row();
    // The row is -1 when the grid has no current index.
    if (row < 0 || m_multiple) return; // while marking, a double click only marks
    takeRow(row);
    showResult(false);
}

void TSuchenAdrDlg::setMultipleSelection(bool on) {
    m_multiple = on;
    PanelMark->setVisible(on);
    ButtonMarkAll->setEnabled(m_search.isOpen());
    DBGrid1->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // Clearing the selection when leaving the mode means no marks carry over into single
    // selection.
    if (!on) DBGrid1->clearSelection();
}

// selectedRows() only counts rows selected in every column. The result is sorted by row: marks
// made on rows 5 and then 2 give [2, 5]. With no open result the list is empty.
QList<int> TSuchenAdrDlg::markedRows() const {
    QList<int> rows;
    if (!m_search.isOpen()) return rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TSuchenAdrDlg::mark(const QList<int>& rows) {
    auto* sel = DBGrid1->selectionModel();
    for (int r : rows)
        sel->select(m_model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TSuchenAdrDlg::ButtonMarkAllClick() {
    if (!m_search.isOpen()) return;
    DBGrid1->selectAll();
    if (m_search.count() > 0) {
        // NoUpdate moves the current row without undoing selectAll. setCurrent(0) is called
        // directly, because currentRowChanged does not fire when row 0 was already current.
        DBGrid1->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
        m_search.setCurrent(0);
    }
}

void TSuchenAdrDlg::ButtonHelpClick() {
    m_services.showHelp(HelpTopic, this);
}

// Runs on every programmatic show. Criteria, result and count are reset, and the status list is
// read again.
void TSuchenAdrDlg::FormActivate() {
    for (QLineEdit* e : {EName, EZwinger, Evorname, ETelefon, ERasse, EPLZ, EOrt, ELand})
        e->clear();
    LabelAnzSaetze->setText(QStringLiteral("0"));
    m_search.close();
    m_model->reload();
    ButtonMarkAll->setEnabled(false);
    ComboBoxStatus->clear();
    // An empty first entry, selected below, so the status criterion starts out blank.
    ComboBoxStatus->addItem(QString());
    try {
        ComboBoxStatus->addItems(qv::readStatusGroups(m_services.database()));
    } catch (const std::exception&) {
        // Without the status table the search still works on the other criteria.
    }
    ComboBoxStatus->setCurrentIndex(0);
    showResult(false);
}

void TSuchenAdrDlg::FormDeactivate() {
    showResult(false);
}

// While the reader runs, "Abbruch", Escape and closing only stop it, and QDialog::reject is not
// reached.
void TSuchenAdrDlg::reject() {
    if (m_reader.running()) {
        m_reader.stop();
        return;
    }
    QDialog::reject();
}

void TSuchenAdrDlg::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, for example when the window is
    // restored. These keep the entered criteria, and only show() called from code resets them.
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TSuchenAdrDlg::hideEvent(QHideEvent* e) {
    // As in showEvent, only a hide made by code collapses the result grid.
    if (!e->spontaneous()) FormDeactivate();
    QDialog::hideEvent(e);
}
