/*
 * Runs the modal animal search. The criteria boxes are read into an AnimalSearchCriteria, and
 * qv::AnimalSearch runs them through a BackgroundReader on a connection of its own.
 * SearchResultModel shows the hits by reading the search directly, so every change to the search's
 * result is followed by reload(). One hit is copied straight into the boxes; several open the
 * result grid and enlarge the dialog, and a second press on "Suchen", a double click, OK or
 * Abbruch shrink it back. Callers set formular and call before showing, because showing clears the
 * boxes and may start a search at once. The chosen animal is the search's current hit, which
 * follows the grid's current row.
 */
#include "SuchenDlg.h"
#include "controls/GridColumns.h"
#include "controls/SearchRunning.h"
#include "storage/Catalogue.h"

#include <algorithm>

#include "KalenderDlg.h"

#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "storage/Database.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using qv::MessageService;
using qv::SearchRunning;

namespace {

// Numbers of the dialog's texts in the language table.
enum Tag {
    // TagName to TagDate take 3501 to 3510 in declaration order, and TagSearchButton goes on at
    // 3511, so TagOK to TagCalendar are 3512 to 3515.
    TagForm = 3500,
    TagName = 3501,
    TagKennel,
    TagCallName,
    TagBreed,
    TagColour,
    TagBreeder,
    TagOwner,
    TagStudBookNumber,
    TagStatus,
    TagDate,
    TagSearchButton = 3511,
    TagOK,
    TagAbort,
    TagFound,
    TagCalendar,
};

// The animal window's own search buttons; a search opened while a new ancestor is entered from any
// other control was started by typing a name with a wildcard.
bool isSearchButtonOfAnimalWindow(const QString& s) {
    return s == QLatin1String("Suchem") || s == QLatin1String("Suchew") ||
           s == QLatin1String("WurfbuchSuche") || s == QLatin1String("DeckbuchSuche");
}

} // namespace

// ---------------------------------------------------------------------------------------------------

SearchResultModel::SearchResultModel(const qv::AnimalSearch& search, QObject* parent)
    : QAbstractTableModel(parent), m_search(search) {}

// A fixed column list, built once: feld is the key read from each hit, title is the header text
// and width is the starting width in pixels. The last entry, StatusAnzeige, is the column
// Suchenklick hides when no status was given, so it must stay last.
const QVector<SearchResultModel::Column>& SearchResultModel::columns() {
    static const QVector<Column> s{
        {QStringLiteral("Name"), QStringLiteral("Name"), 170},
        {QStringLiteral("Zwinger"), QStringLiteral("Zwinger/Cattery"), 130},
        {QStringLiteral("FellFarbe"), QStringLiteral("Farbe/Colour"), 90},
        {QStringLiteral("GebDatum"), QStringLiteral("GebDat./Born"), 95},
        {QStringLiteral("GeschlAnzeige"), QStringLiteral("Geschl./Sex"), 85},
        {QStringLiteral("MutterAnzeige"), QStringLiteral("Mutter/Dam"), 150},
        {QStringLiteral("VaterAnzeige"), QStringLiteral("Vater/Sire"), 150},
        {QStringLiteral("Zuchtbuchnummer1"), QStringLiteral("Zuchtbuchnr./Reg.No."), 130},
        {QStringLiteral("ZuechterAnzeige"), QStringLiteral("Züchter/Breeder"), 140},
        {QStringLiteral("BesitzerAnzeige"), QStringLiteral("Besitzer/Owner"), 140},
        {QStringLiteral("Rasse1"), QStringLiteral("Rasse/Breed"), 140},
        {QStringLiteral("Rufname"), QStringLiteral("Rufname/AKA"), 90},
        {QStringLiteral("StatusAnzeige"), QStringLiteral("Status"), 90},
    };
    return s;
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, one per hit of the search.
    return parent.isValid() ? 0 : m_search.count();
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    // Rows past the search's count can be asked for between a change of the search and the next
    // reload(); they give no value.
    if (!index.isValid() || index.row() >= m_search.count()) return {};
    // Tooltips show the same value as the cell, so a cut-off text can be read in full; every other
    // role gives nothing.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const QVariant v = m_search.hits()[index.row()].value(columns()[index.column()].feld);
    // Dates are shown in the calendar dialog's short form rather than QDate's own text; other
    // values pass unchanged.
    if (v.typeId() == QMetaType::QDate) return TKalenderDlg::shortDate(v.toDate());
    return v;
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns().size())
        return columns()[section].title;
    return QAbstractTableModel::headerData(section, o, role);
}

// Nothing is copied into the model. The empty reset only makes the views ask rowCount and data
// again after the search's result was closed, run or resorted.
void SearchResultModel::reload() {
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------------------

TSuchenDlg::TSuchenDlg(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_search(services.database()) {
    // The statements run on a connection of their own while the window keeps painting and answers
    // "Abbruch"; a search of the whole register no longer freezes it.
    m_search.runner = [this](const std::function<void(qv::Database&)>& work) {
        return m_reader.run(m_services.database(), work);
    };
    // build() must come first, because FormCreate fills the status box that build() creates.
    build();
    FormCreate();
}

TSuchenDlg::~TSuchenDlg() = default;

void TSuchenDlg::build() {
    setObjectName(QStringLiteral("SuchenDlg"));
    setWindowTitle(QStringLiteral("Suche"));
    qv::setTag(this, TagForm);
    setModal(true);

    // Each criterion box is a child of the dialog with its object name and a maximum input length,
    // for example 70 characters for the name.
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };
    EName = edit("EName", 70);
    EZwinger = edit("EZwinger", 40);
    Erufname = edit("Erufname", 15);
    ERasse = edit("ERasse", 30);
    EFarbe = edit("EFarbe", 60);
    EZuechter = edit("EZuechter", 40);
    EBesitzer = edit("EBesitzer", 40);
    EZbNr = edit("EZbNr", 30);
    EStatus = new QComboBox(this);
    EStatus->setObjectName(QStringLiteral("EStatus"));
    EStatus->setEditable(true); // a start of a status text may be typed as well
    // NoInsert keeps typed text out of the list, so the list holds only the statuses read in
    // FormCreate.
    EStatus->setInsertPolicy(QComboBox::NoInsert);
    EDatum = edit("EDatum", 10);
    Kalender = new QToolButton(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setText(QStringLiteral("..."));
    Kalender->setToolTip(QStringLiteral("Kalender"));
    qv::setTag(Kalender, TagCalendar);
    // The calendar button takes no focus, so Tab goes from the date box straight on.
    Kalender->setFocusPolicy(Qt::NoFocus);

    auto* criteria = new QGridLayout;
    criteria->setHorizontalSpacing(6);
    criteria->setVerticalSpacing(7);
    // Adds a label and its box in two grid columns. The label's name is "Label" plus the box's
    // name without its first letter (EName gives LabelName). Its buddy is the box, so its & key
    // focuses the box. An extra widget shares the box's cell on its right, and the box takes the
    // free width.
    auto addRow = [&](int row, int col, const char* text, int tag, QWidget* feld, QWidget* extra = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("Label%1").arg(feld->objectName().mid(1)));
        l->setBuddy(feld);
        qv::setTag(l, tag);
        criteria->addWidget(l, row, col);
        if (extra) {
            auto* h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(feld, 1);
            h->addWidget(extra);
            criteria->addLayout(h, row, col + 1);
        } else {
            criteria->addWidget(feld, row, col + 1);
        }
    };
    addRow(0, 0, "&Name", TagName, EName);
    addRow(1, 0, "&Zwinger", TagKennel, EZwinger);
    addRow(2, 0, "&Rufname", TagCallName, Erufname);
    addRow(3, 0, "Rasse", TagBreed, ERasse);
    addRow(4, 0, "Farbe", TagColour, EFarbe);
    addRow(0, 2, "Züchter", TagBreeder, EZuechter);
    addRow(1, 2, "Besitzer", TagOwner, EBesitzer);
    addRow(2, 2, "Zb.-Nr.", TagStudBookNumber, EZbNr);
    addRow(3, 2, "Status", TagStatus, EStatus);
    addRow(4, 2, "Geb.", TagDate, EDatum, Kalender);
    // Box columns 1 and 3 share spare width 3 to 2; column 2, holding the right-hand labels, keeps
    // at least 52 pixels.
    criteria->setColumnStretch(1, 3);
    criteria->setColumnStretch(3, 2);
    criteria->setColumnMinimumWidth(2, 52);

    auto* gefunden = new QLabel(QStringLiteral("gefundene Datensätze:"), this);
    gefunden->setObjectName(QStringLiteral("LabelGefunden"));
    qv::setTag(gefunden, TagFound);
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelAnzahl"));
    LabelCount->setMinimumWidth(50);
    QFont bold = LabelCount->font();
    bold.setBold(true);
    LabelCount->setFont(bold);

    Suchen = new QPushButton(QStringLiteral("&Suchen"), this);
    Suchen->setObjectName(QStringLiteral("Suchen"));
    qv::setTag(Suchen, TagSearchButton);
    Suchen->setDefault(true);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    qv::setTag(OKBtn, TagOK);
    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    qv::setTag(CancelBtn, TagAbort);
    // No button is an auto-default, so Return presses only the default, "Suchen", even while OK or
    // Abbruch has the focus.
    for (QPushButton* b : {Suchen, OKBtn, CancelBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    Suchen->setDefault(true);

    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(gefunden);
    anzahl->addWidget(LabelCount);
    anzahl->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Suchen);
    buttons->addSpacing(12);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    m_model = new SearchResultModel(m_search, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    // Only one whole row can be chosen at a time and cells cannot be edited; the current row is
    // what OK hands back.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    // Row height follows the font: its height plus 6 pixels.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto& columns = SearchResultModel::columns();
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->setColumnWidth(i, columns[i].width);
    // Hidden until a search finds more than one animal.
    DBGrid1->hide();

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 10, 10, 10);
    mainLayout->setSpacing(8);
    mainLayout->addLayout(criteria);
    mainLayout->addLayout(anzahl);
    mainLayout->addWidget(DBGrid1, 1);
    mainLayout->addStretch(0); // takes the free height while the grid is hidden
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    mainLayout->addWidget(line);
    mainLayout->addLayout(buttons);

    connect(Suchen, &QPushButton::clicked, this, [this] { Suchenklick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { BtnClick(true); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { BtnClick(false); });
    connect(Kalender, &QToolButton::clicked, this, [this] { KalenderClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { DBGrid1TitleClick(column); });
    // Each change of the grid's current row, by mouse or by keys, moves the search's current hit
    // with it, and Query1LaufendeNummer and Query1Name read that hit.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { gridRowChosen(); });

    // Starts small at the remembered position, which is StartLeft 343 and StartTop 243 at first.
    resize(SmallWidth, SmallHeight);
    move(m_rememberedPosition);
}

void TSuchenDlg::FormCreate() {
    // The status box lists every status text; the table gets its name index when it lacks one.
    const QString file = qv::catalogue::fileNameOf(qv::tables::status);
    try {
        m_status = std::make_unique<qv::Table>(m_services.database(), file);
        m_status->open();
        const auto indexes = m_status->indexDefs();
        bool withName = false;
        for (const auto& i : indexes)
            if (i.fields.join(u';').compare(QLatin1String("Status;Nummer"), Qt::CaseInsensitive) == 0)
                withName = true;
        // The index is added only when the table has indexes and none of them is on Status then
        // Nummer, compared without case. A table with no index at all is left as it is.
        if (indexes.size() > 0 && !withName) {
            m_status->close();
            // The table is closed and reopened twice: exclusively for adding the index, then
            // shared again.
            m_status->setExclusive(true);
            m_status->open();
            m_status->addIndex(QStringLiteral("Name"), QStringLiteral("Status;Nummer"));
            m_status->close();
            m_status->setExclusive(false);
            m_status->open();
        }
        EStatus->clear();
        // One list entry per status row, in the table's current order.
        for (m_status->first(); !m_status->eof(); m_status->next())
            EStatus->addItem(m_status->fieldByName(QStringLiteral("Status")).asString());
        EStatus->setCurrentIndex(-1);
        EStatus->setEditText({});
    } catch (const std::exception&) {
        // A failed open leaves m_status empty, and FormDeactivate checks for that before closing.
        // Message 11 names the file after a leading blank.
        if (m_status) m_status.reset();
        m_services.message(11, MessageService::Kind::Error, MessageService::Ok, QStringLiteral(" ") + file,
                           this);
    }
}

void TSuchenDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show by the program counts. A spontaneous show from the window system, such as
    // restoring from minimised, keeps the criteria and the result.
    if (!e->spontaneous()) FormActivate();
}

void TSuchenDlg::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // Likewise, a hide by the window system, such as minimising, keeps the result open.
    if (!e->spontaneous()) FormDeactivate();
}

void TSuchenDlg::FormActivate() {
    // Texts are translated on every show, so a language changed while the dialog was hidden takes
    // effect.
    m_services.translate(this);
    for (QLineEdit* e : {EName, EZwinger, Erufname, ERasse, EFarbe, EZuechter, EBesitzer, EZbNr, EDatum})
        e->clear();
    EStatus->setCurrentIndex(-1);
    EStatus->setEditText({});
    LabelCount->clear();
    // Every show starts at StartLeft and StartTop, whatever position was remembered before.
    m_rememberedPosition = QPoint(StartLeft, StartTop);
    // The last result is dropped and the grid is told, so no old hits show.
    m_search.close();
    m_model->reload();
    showResult(false);
    smallAtRememberedPosition();
    // A new ancestor typed with a wildcard ("Ast%") in the animal window: search for it at once. The
    // "%" typed there is the animal window's wildcard; here the user's wildcard is "*".
    if (call.newAncestor && !isSearchButtonOfAnimalWindow(call.activeControl)) {
        QString name = call.animalName;
        name.replace(u'%', u'*');
        EName->setText(name);
        // Runs as if "Suchen" were pressed. If the search finds no animal, no message appears,
        // because Suchenklick stays silent while call.newAncestor is set.
        Suchenklick();
    }
}

void TSuchenDlg::FormDeactivate() {
    // Only the grid is hidden. The search keeps its result, which pickResult hands to its caller
    // after the dialog is closed, until the next show closes it.
    showResult(false);
    m_rememberedPosition.setX(StartLeft);
    smallAtRememberedPosition();
    if (m_status) m_status->close();
}

int TSuchenDlg::openDialog() {
    return m_services.exec(*this);
}

std::optional<qv::AnimalHit> TSuchenDlg::searchFor(quint8 mode, const qv::SearchCall& von) {
    // Both must be set before the dialog opens, because showing it runs FormActivate, which reads
    // call and may start a search with formular at once.
    formular = mode;
    call = von;
    EName->setFocus();
    // Only OK counts, and even then an animal comes back only when the search has a current hit.
    if (openDialog() != QDialog::Accepted) return std::nullopt;
    if (const qv::AnimalHit* h = m_search.currentHit()) return *h;
    return std::nullopt;
}

namespace {

qv::SearchCall callFor(qv::ProgramServices& services, const qv::AnimalSearchRequest& request) {
    qv::SearchCall von;
    von.activeControl = request.activeControl;
    von.animalNumber = request.animalNumber;
    von.animalName = request.animalName;
    // While an ancestor is entered from the pedigree the search knows which parent is sought.
    if (TDatenGlobal* global = services.globalData()) {
        von.newAncestor = global->NeuausStb;
        von.vmPointer = global->VMZeiger;
    }
    return von;
}

} // namespace

// The parent argument is not used; the serial number is narrowed to int for the choice.
std::optional<qv::AnimalChoice> TSuchenDlg::pickAnimal(const qv::AnimalSearchRequest& request, QWidget*) {
    const std::optional<qv::AnimalHit> hit = searchFor(request.mode, callFor(m_services, request));
    if (!hit) return std::nullopt;
    return qv::AnimalChoice{int(hit->serialNumber), hit->name};
}

const qv::AnimalSearch* TSuchenDlg::pickResult() {
    // An empty request still takes the new-ancestor state from the global data through callFor. On
    // OK the search itself is returned with its result open, not a copy of a hit.
    if (!searchFor(0, callFor(m_services, {}))) return nullptr;
    return &m_search;
}

qint64 TSuchenDlg::Query1LaufendeNummer() const {
    const qv::AnimalHit* h = m_search.currentHit();
    // 0 stands for no chosen animal.
    return h ? h->serialNumber : 0;
}

QString TSuchenDlg::Query1Name() const {
    const qv::AnimalHit* h = m_search.currentHit();
    return h ? h->name : QString();
}

qv::AnimalSearchCriteria TSuchenDlg::criteria() const {
    qv::AnimalSearchCriteria c;
    c.name = EName->text();
    c.kennel = EZwinger->text();
    c.callName = Erufname->text();
    c.breed = ERasse->text();
    c.colour = EFarbe->text();
    c.breeder = EZuechter->text();
    c.owner = EBesitzer->text();
    c.studBookNumber = EZbNr->text();
    // For the editable status box this is the edit text, so a typed start of a status counts even
    // when it matches no list entry.
    c.status = EStatus->currentText();
    c.datum = EDatum->text();
    return c;
}

bool TSuchenDlg::resultVisible() const {
    // isVisibleTo checks the grid relative to the dialog, so the answer holds even while the
    // dialog itself is hidden.
    return DBGrid1->isVisibleTo(const_cast<TSuchenDlg*>(this));
}

void TSuchenDlg::Suchenklick() {
    if (resultVisible()) {
        // A second press leaves the result for a new search.
        showResult(false);
        smallAtRememberedPosition();
        return;
    }
    // The criteria are read before the old result is closed. Closing and reloading first keeps the
    // grid from reading hits that no longer exist while the search runs.
    const qv::AnimalSearchCriteria c = criteria();
    bool ran = false;
    m_search.close();
    m_model->reload();
    try {
        // The guard lives only for the run and is released when the block is left, by an exception
        // too. All criterion controls, Suchen, OK and the grid are handed to it.
        SearchRunning running{EName, EZwinger, Erufname, ERasse,   EFarbe, EZuechter, EBesitzer,
                              EZbNr, EStatus,  EDatum,   Kalender, Suchen, OKBtn,     DBGrid1};
        // filterFor narrows the search by mode and caller. A false answer gets the same message 50
        // as an empty result.
        ran = m_search.run(c, qv::filterFor(formular, call));
    } catch (const std::exception& e) {
        // Errors of the query itself go to the database error report.
        m_search.close();
        m_model->reload();
        LabelCount->clear();
        m_services.storageError(e, qv::tables::catstamm, this);
        return;
    }
    m_model->reload();
    if (m_search.cancelled()) { // stopped by the user: no result, no message
        LabelCount->clear();
        return;
    }
    if (!ran) {
        LabelCount->clear();
        m_services.message(50, MessageService::Kind::Warning, MessageService::Ok, {}, this);
        return;
    }
    LabelCount->setText(QString::number(m_search.count()));
    // A single hit goes straight into the boxes and the grid stays hidden; OK then returns that
    // hit.
    if (m_search.count() == 1) {
        takeRow();
    } else if (m_search.count() > 1) {
        // The status column, last in the list, shows only when a status was asked for.
        DBGrid1->setColumnHidden(SearchResultModel::columns().size() - 1, c.status.isEmpty());
        showResult(true);
        resize(LargeWidth, LargeHeight);
        // The larger dialog moves 150 pixels to the left: at x 343 it goes to 193, and at x 150 or
        // less it goes to 1.
        const int x = pos().x() < 151 ? 1 : pos().x() - 150;
        move(x, pos().y());
        // The first row becomes current, and through gridRowChosen so does the search's first hit.
        DBGrid1->selectRow(0);
        DBGrid1->setFocus();
    } else if (!call.newAncestor) {
        m_services.message(50, MessageService::Kind::Warning, MessageService::Ok, {}, this);
    }
}

// Fills every box from the search's current hit. The status is set as edit text because it need
// not be a list entry. With no current hit nothing changes.
void TSuchenDlg::takeRow() {
    const qv::AnimalHit* h = m_search.currentHit();
    if (!h) return;
    EName->setText(h->name);
    EZwinger->setText(h->kennel);
    Erufname->setText(h->callName);
    ERasse->setText(h->breed1);
    EFarbe->setText(h->coatColour);
    EZuechter->setText(h->breederDisplay);
    EBesitzer->setText(h->ownerDisplay);
    EZbNr->setText(h->studBook1);
    EStatus->setEditText(h->statusDisplay);
    EDatum->setText(TKalenderDlg::shortDate(h->birthDate));
    // Long names show from their start.
    for (QLineEdit* e : {EName, EZwinger, Erufname, ERasse, EFarbe, EZuechter, EBesitzer, EZbNr, EDatum})
        e->setCursorPosition(0);
}

void TSuchenDlg::gridRowChosen() {
    const QModelIndex i = DBGrid1->currentIndex();
    // Invalid indexes, such as during a model reset, leave the current hit unchanged.
    if (i.isValid()) m_search.setCurrent(i.row());
}

void TSuchenDlg::DBGrid1DblClick() {
    // The double-clicked row is made current first. Its animal then shows in the boxes, and the
    // dialog shrinks but stays open for OK.
    gridRowChosen();
    if (!m_search.currentHit()) return;
    takeRow();
    showResult(false);
    smallAtRememberedPosition();
}

void TSuchenDlg::DBGrid1TitleClick(int column) {
    const auto& columns = SearchResultModel::columns();
    // Only columns the search can order by respond; any other column, or a section number outside
    // the list, does nothing.
    if (column < 0 || column >= columns.size() ||
        qv::AnimalSearch::orderClause(columns[column].feld).isEmpty())
        return;
    try {
        SearchRunning running{EName, EZwinger, Erufname, ERasse,   EFarbe, EZuechter, EBesitzer,
                              EZbNr, EStatus,  EDatum,   Kalender, Suchen, OKBtn,     DBGrid1};
        // A false answer from resort leaves the grid as it is, without a reload.
        if (!m_search.resort(columns[column].feld)) return;
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::catstamm, this);
        return;
    }
    m_model->reload();
    if (m_search.cancelled()) { // stopped by the user: the result is gone
        LabelCount->clear();
        return;
    }
    // After a resort the first row is current again, not the animal chosen before.
    DBGrid1->selectRow(0);
}

void TSuchenDlg::BtnClick(bool ok) {
    // While a search runs, "Abbruch" only stops it. The dialog stays open, and Suchenklick clears
    // the count once the run returns.
    if (!ok && m_reader.running()) { // "Abbruch" while a search runs stops the search
        m_reader.stop();
        return;
    }
    // The dialog closes in its small form, so it opens small the next time.
    showResult(false);
    smallAtRememberedPosition();
    if (ok)
        accept();
    else
        reject();
}

void TSuchenDlg::reject() {
    // Escape and closing the window go through reject, so they too only stop a running search.
    if (m_reader.running()) {
        m_reader.stop();
        return;
    }
    QDialog::reject();
}

void TSuchenDlg::KalenderClick() {
    // The box is read as dd.MM.yyyy first and then in the locale's short form; the calendar starts
    // from the date if either reading gives a valid one.
    QDate start = QDate::fromString(EDatum->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!start.isValid()) start = QLocale().toDate(EDatum->text().trimmed(), QLocale::ShortFormat);
    // Cancelling the calendar leaves the box as it was.
    if (const std::optional<QDate> d = m_services.chooseDate(start, this))
        EDatum->setText(TKalenderDlg::shortDate(*d));
}

void TSuchenDlg::showResult(bool present) {
    DBGrid1->setVisible(present);
    if (!present) return;
    // Each time the grid opens, its columns are fitted again, starting from the declared widths.
    QVector<int> widths;
    for (const auto& column : SearchResultModel::columns())
        widths << column.width;
    qv::fitColumnsToValues(DBGrid1, widths);
}

void TSuchenDlg::smallAtRememberedPosition() {
    // The minimum height still counts the grid until the layout is brought up to date.
    if (layout()) layout()->activate();
    resize(SmallWidth, SmallHeight);
    move(m_rememberedPosition);
}
