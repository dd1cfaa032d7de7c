/*
 * A window that deletes itself on close and lists the records of the stbfarbe table: the record
 * number in the first column, a swatch of the stored colour in the second. The constructor builds
 * the grid and buttons, creates the table when it is absent, opens it and fills the grid.
 * showRows() rebuilds the whole grid after each change. Adding a colour or clicking a row goes
 * through the colour dialog and posts one record, cancelling a pending insert or edit when storage
 * throws. Storage errors thrown as std::exception are reported through the services, and closing
 * the window closes the table.
 */
#include "StbFarbeForm.h"

#include "controls/Colours.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Text numbers of the window, the three buttons and the two column headings, counting up from
// TagForm. They are attached with qv::setTag or passed to services.text with the German fallback.
enum Tag { TagForm = 6310, TagHinzufuegen, TagHilfe, TagZurueck, TagNummer, TagFarbe };
constexpr int HilfeThema = 18;

const QString FeldNummer = QStringLiteral("LaufendeNummer");
const QString FeldFarbe = QStringLiteral("Farbe");

} // namespace

TStbFarbeForm::TStbFarbeForm(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("StbFarbeForm"));
    setWindowTitle(QStringLiteral("Farbe doppelte Tiere im Stammbaumdruck"));
    qv::setTag(this, TagForm);
    // The window deletes itself after closing, and m_table with it, once closeEvent has closed the
    // table.
    setAttribute(Qt::WA_DeleteOnClose);

    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {services.text(TagNummer, QStringLiteral("Nr.")), services.text(TagFarbe, QStringLiteral("Farbe"))});
    DBGrid1->verticalHeader()->hide();
    // Cells are never edited in place; a click opens the colour dialog instead.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A click on either column calls RowClick with the row, which finds the record through the id
    // stored in column 0.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { RowClick(row); });

    auto knopf = [this](const QString& text, int tag, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(true);
        qv::setTag(b, tag);
        return b;
    };
    BitBtnHinzufuegen =
        knopf(QStringLiteral("H&inzufügen"), TagHinzufuegen, QStringLiteral("BitBtnHinzufuegen"));
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHilfe, QStringLiteral("BitBtnHilfe"));
    BitBtnZurueck = knopf(QStringLiteral("&Zurück"), TagZurueck, QStringLiteral("BitBtnZurueck"));
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { HinzufuegenClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtnHinzufuegen);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnHilfe);
    knoepfe->addWidget(BitBtnZurueck);
    layout->addLayout(knoepfe);
    resize(360, 420);

    qv::Database& db = services.database();
    m_table = std::make_unique<qv::Table>(db, qv::tables::stbfarbe);
    // If creating or opening fails, the error is reported and the table stays closed. showRows()
    // and the add and click handlers then do nothing, since each checks isOpen() first.
    try {
        if (!db.tableExists(qv::tables::stbfarbe)) db.createTable(qv::tables::stbfarbe);
        m_table->open();
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::stbfarbe, this);
    }
    showRows();
    // Runs last, so every tagged child already exists when its text is replaced.
    services.translate(this);
}

TStbFarbeForm::~TStbFarbeForm() = default;

void TStbFarbeForm::showRows() {
    // Cleared first, so a closed table shows an empty grid and a failure part-way leaves only the
    // rows read so far, never stale ones.
    DBGrid1->setRowCount(0);
    if (!m_table->isOpen()) return;
    try {
        const std::vector<qint64> ids = m_table->orderedIds();
        DBGrid1->setRowCount(int(ids.size()));
        for (int row = 0; row < int(ids.size()); ++row) {
            m_table->gotoId(ids[row]);
            auto* number = new QTableWidgetItem(m_table->fieldByName(FeldNummer).asString());
            // The record id travels with the number cell, so RowClick can go back to the record
            // after any reload.
            number->setData(Qt::UserRole, ids[row]);
            DBGrid1->setItem(row, 0, number);
            auto* swatch = new QTableWidgetItem;
            swatch->setFlags(Qt::ItemIsEnabled); // never covered by the selection
            swatch->setBackground(qv::colourFromNumber(m_table->fieldByName(FeldFarbe).asInteger()));
            DBGrid1->setItem(row, 1, swatch);
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::stbfarbe, this);
    }
}

// Cancelling the dialog adds nothing. Records are listed in the order of their record numbers, so
// the new one is expected in the last row and selected there; on an empty grid the index is -1 and
// Qt selects nothing.
void TStbFarbeForm::HinzufuegenClick() {
    if (!m_table->isOpen()) return;
    const std::optional<QColor> colour = m_services.chooseColour(Qt::white, this);
    if (!colour) return;
    try {
        m_table->append();
        m_table->fieldByName(FeldFarbe).setAsInteger(qv::numberFromColour(*colour));
        m_table->post();
    } catch (const std::exception& e) {
        // Cancels only when append or edit left the table out of browse state, so the half-written
        // record is dropped before the error is shown.
        if (m_table->state() != qv::Table::State::Browse) m_table->cancel();
        m_services.storageError(e, qv::tables::stbfarbe, this);
    }
    showRows();
    DBGrid1->selectRow(DBGrid1->rowCount() - 1);
}

// Opens the dialog with the stored colour preselected. A record that can no longer be found, or a
// cancelled dialog, returns before edit(): nothing is written and the grid is not reloaded.
void TStbFarbeForm::RowClick(int row) {
    QTableWidgetItem* item = DBGrid1->item(row, 0);
    if (!item || !m_table->isOpen()) return;
    try {
        if (!m_table->gotoId(item->data(Qt::UserRole).toLongLong())) return;
        const QColor current = qv::colourFromNumber(m_table->fieldByName(FeldFarbe).asInteger());
        const std::optional<QColor> colour = m_services.chooseColour(current, this);
        if (!colour) return;
        m_table->edit();
        m_table->fieldByName(FeldFarbe).setAsInteger(qv::numberFromColour(*colour));
        m_table->post();
    } catch (const std::exception& e) {
        if (m_table->state() != qv::Table::State::Browse) m_table->cancel();
        m_services.storageError(e, qv::tables::stbfarbe, this);
    }
    showRows();
    // The same row index stays valid after the reload, because this window never removes rows.
    DBGrid1->selectRow(row);
}

void TStbFarbeForm::BitBtnHilfeClick() {
    m_services.showHelp(HilfeThema, this);
}

void TStbFarbeForm::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same help as the Help button; every other key goes on to QWidget.
    if (event->key() == Qt::Key_F1) {
        BitBtnHilfeClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closes the table before the window goes. A storage error is reported but does not stop the
// close, since the event is passed on in any case.
void TStbFarbeForm::closeEvent(QCloseEvent* event) {
    try {
        if (m_table->isOpen()) m_table->close();
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::stbfarbe, this);
    }
    QWidget::closeEvent(event);
}
