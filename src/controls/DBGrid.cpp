/*
 * Shows a table in a QTableView through a model that holds only the ordered record identities and
 * reads rows on demand into a bounded cache. A DataLink subclass forwards the table's events:
 * opening and data set changes reload the model, scrolls make the view follow the current record,
 * and record changes repaint the current row. Picking another row in the view moves the table
 * there by identity, posting or dropping pending input first, and cell edits are written through
 * writeCell into the table's fields. m_syncing marks moves the grid makes itself, so
 * currentChanged does not send them back to the table.
 */
#include "DBGrid.h"

#include "storage/StorageError.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>

namespace qv {

QVariant DBGridRow::value(const QString& field) const {
    // A row without a table, or a field the table lacks, gives an invalid QVariant.
    const int i = m_table ? m_table->fieldIndex(field) : -1;
    return i >= 0 ? m_values.value(i) : QVariant();
}

// ---------------------------------------------------------------------------------------------

class DBGrid::Link : public DataLink {
public:
    explicit Link(DBGrid* grid) : m_grid(grid) {}

protected:
    void activeChanged() override { m_grid->m_model->reload(); }
    void dataSetChanged() override { m_grid->m_model->reload(); }
    void dataSetScrolled() override { m_grid->followTable(); }
    // Only the current row's indicator changes between browse, edit and insert, so only its header
    // is repainted.
    void editingChanged() override {
        const int r = m_grid->m_model->currentRow();
        if (r >= 0 && r < m_grid->m_model->rowCount())
            emit m_grid->m_model->headerDataChanged(Qt::Vertical, r, r);
    }
    // The current row's cached values are dropped and its cells repainted.
    void recordChanged(int) override { m_grid->m_model->rowChanged(m_grid->m_model->currentRow()); }
    // Before the table posts, an open cell editor is committed so its text reaches the field.
    void updateData() override { m_grid->commitOpenEditor(); }

private:
    DBGrid* m_grid;
};

// ---------------------------------------------------------------------------------------------

DBGridModel::DBGridModel(DBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int DBGridModel::rowCount(const QModelIndex& parent) const {
    // In insert state one row after the stored records stands for the new record: 10 identities
    // give 11 rows.
    return parent.isValid() ? 0 : int(m_ids.size()) + (m_insertRow ? 1 : 0);
}

int DBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_grid->m_shown.size());
}

void DBGridModel::reload() {
    beginResetModel();
    m_cache.clear();
    m_ids.clear();
    m_insertRow = false;
    Table* t = m_grid->table();
    QList<DBGridColumn> shown = m_grid->m_columns;
    m_fieldIdx.clear();
    if (t && t->isOpen()) {
        // With no columns set, every data field is shown in field order; fields of other kinds are
        // left out.
        if (shown.isEmpty())
            for (int i = 0; i < t->fieldCount(); ++i)
                if (t->field(i).kind() == Field::Kind::Data) shown << DBGridColumn(t->field(i).name());
        try {
            m_ids = t->orderedIds();
        } catch (const std::exception&) {
            m_ids.clear();
        }
        m_insertRow = t->state() == Table::State::Insert;
        for (const DBGridColumn& c : shown)
            m_fieldIdx << t->fieldIndex(c.field);
    } else {
        // A closed table keeps the columns, each with field index -1, so its cells stay empty.
        for (int i = 0; i < shown.size(); ++i)
            m_fieldIdx << -1;
    }
    m_grid->m_shown = shown;
    endResetModel();
    // Widths are applied once the reset has rebuilt the header sections; followTable then marks
    // the current record.
    m_grid->applyWidths();
    m_grid->followTable();
}

int DBGridModel::currentRow() const {
    Table* t = m_grid->table();
    if (!t || !t->isOpen()) return -1;
    if (m_insertRow && t->state() == Table::State::Insert) return int(m_ids.size());
    const qint64 id = t->currentId();
    // Identity 0 means no current record; idAt also gives 0 for rows out of range.
    if (id == 0) return -1;
    // A plain scan: 100,000 identities take well under a millisecond.
    auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

qint64 DBGridModel::idAt(int row) const {
    return row >= 0 && row < int(m_ids.size()) ? m_ids[size_t(row)] : 0;
}

QVector<QVariant> DBGridModel::rowValues(int row) const {
    Table* t = m_grid->table();
    if (!t || !t->isOpen()) return {};
    const qint64 id = idAt(row);
    // With 10 identities in insert state, row 10 shows the field buffer; in edit state, the row
    // whose identity is the current one does.
    const bool editingThis = t->state() == Table::State::Insert ? row == int(m_ids.size())
                             : t->state() == Table::State::Edit ? id == t->currentId()
                                                                : false;
    if (editingThis) {
        // The record being edited shows its input, not what is stored.
        QVector<QVariant> v;
        for (int i = 0; i < t->fieldCount(); ++i)
            v << t->field(i).value();
        return v;
    }
    if (id == 0) return {};
    auto it = m_cache.constFind(id);
    if (it != m_cache.constEnd()) return *it;
    // Past 4000 cached rows the whole cache is emptied instead of trimmed; m_reads counts the real
    // reads.
    if (m_cache.size() > 4000) m_cache.clear();
    ++m_reads;
    QVector<QVariant> v = t->readRecord(id);
    m_cache.insert(id, v);
    return v;
}

void DBGridModel::rowChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    m_cache.remove(idAt(row));
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_fieldIdx.size()) return {};
    // A column with a text callback shows its text for the row's identity instead of a field, and
    // nothing on the insert row, whose identity is 0.
    if (role == Qt::DisplayRole && index.column() < m_grid->m_shown.size() &&
        m_grid->m_shown[index.column()].text) {
        const qint64 id = idAt(index.row());
        return id ? m_grid->m_shown[index.column()].text(id) : QString();
    }
    const int fi = m_fieldIdx[index.column()];
    Table* t = m_grid->table();
    // A computed column has no field of its own but is coloured like the others.
    const bool style = role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole;
    // A column with no field (index -1) still answers the style roles, so it takes its row's
    // colours.
    if ((fi < 0 && !style) || !t) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVector<QVariant> v = rowValues(index.row());
        if (fi >= v.size()) return {};
        return displayText(t->field(fi).type(), v[fi]);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!m_grid->m_styleCb) return {};
        const DBGridCellStyle s = m_grid->styleFor(index.row(), index.column());
        // An invalid colour returns no value, leaving the view's own palette.
        if (role == Qt::BackgroundRole) return s.background.isValid() ? QVariant(s.background) : QVariant();
        if (role == Qt::ForegroundRole) return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
        if (!s.bold) return {};
        QFont f = m_grid->font();
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole: {
        const FieldType ft = t->field(fi).type();
        const bool number = ft == FieldType::Integer || ft == FieldType::Short || ft == FieldType::AutoInc ||
                            ft == FieldType::Float || ft == FieldType::Currency;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    return m_grid->writeCell(index, value);
}

QVariant DBGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) {
        if (section < 0 || section >= m_grid->m_shown.size()) return {};
        const DBGridColumn& c = m_grid->m_shown[section];
        return c.title.isEmpty() ? c.field : c.title;
    }
    // The indicator: the current record, with the editing state the table is in.
    if (section != currentRow()) return QString();
    switch (m_grid->table()->state()) {
    case Table::State::Edit:
        return QStringLiteral("I");
    case Table::State::Insert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    Table* t = m_grid->table();
    // A cell is editable only when neither grid nor table is read-only and its column names a data
    // field that is not auto-increment and not marked read-only.
    if (!index.isValid() || !t || m_grid->m_readOnly || t->isReadOnly()) return f;
    const int fi = m_fieldIdx.value(index.column(), -1);
    if (fi < 0 || m_grid->m_shown[index.column()].readOnly || t->field(fi).kind() != Field::Kind::Data ||
        t->field(fi).type() == FieldType::AutoInc)
        return f;
    return f | Qt::ItemIsEditable;
}

// ---------------------------------------------------------------------------------------------

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), m_link(new Link(this)), m_model(new DBGridModel(this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one text line plus 4 pixels high, and the indicator column is 16 pixels wide.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { emit titleClick(columnField(col), col); });
    setReadOnly(false);
}

DBGrid::~DBGrid() {
    delete m_link;
}

void DBGrid::setDataSource(DataSource* source) {
    m_link->setDataSource(source);
}
DataSource* DBGrid::dataSource() const {
    return m_link->dataSource();
}
Table* DBGrid::table() const {
    // While the link is inactive the grid acts as if it had no table, so the model answers empty.
    return m_link->active() ? m_link->table() : nullptr;
}

void DBGrid::setColumns(const QList<DBGridColumn>& columns) {
    m_columns = columns;
    m_model->reload();
}

QList<DBGridColumn> DBGrid::columns() const {
    return m_shown;
}
QString DBGrid::columnField(int column) const {
    return m_shown.value(column).field;
}

void DBGrid::setReadOnly(bool on) {
    m_readOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

void DBGrid::setRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::setIndicator(bool on) {
    verticalHeader()->setVisible(on);
}

void DBGrid::setCellStyleCallback(CellStyleCallback cb) {
    m_styleCb = std::move(cb);
    viewport()->update();
}

void DBGrid::applyWidths() {
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown[i].width > 0) horizontalHeader()->resizeSection(i, m_shown[i].width);
}

DBGridCellStyle DBGrid::styleFor(int row, int column) const {
    DBGridCellStyle s;
    Table* t = table();
    if (!m_styleCb || !t) return s;
    const int cur = m_model->currentRow();
    m_styleCb(DBGridRow(t, m_model->idAt(row), row, row == cur, m_model->rowValues(row)), m_shown[column], s);
    return s;
}

void DBGrid::followTable() {
    const int row = m_model->currentRow();
    const int old = m_markedRow;
    m_markedRow = row;
    // The old marked row is repainted to clear its indicator; after a reload it may lie past the
    // end, hence the range check.
    if (old >= 0 && old < m_model->rowCount()) emit m_model->headerDataChanged(Qt::Vertical, old, old);
    if (row < 0) return;
    emit m_model->headerDataChanged(Qt::Vertical, row, row);
    const int col = qMax(0, currentIndex().column());
    if (col >= m_model->columnCount()) return;
    const QModelIndex idx = m_model->index(row, col);
    if (currentIndex() != idx) {
        // m_syncing keeps currentChanged from moving the table back while the view follows it.
        m_syncing = true;
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                   (selectionBehavior() == SelectRows
                                                        ? QItemSelectionModel::Rows
                                                        : QItemSelectionModel::NoUpdate));
        m_syncing = false;
    }
    scrollTo(idx);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A move within the same row, such as a column change, leaves the table where it is.
    if (m_syncing || !current.isValid() || current.row() == previous.row()) return;
    moveTableTo(current.row());
}

// Leaving a row posts its input (an untouched new row is dropped); a failed post keeps the row.
void DBGrid::moveTableTo(int row) {
    Table* t = table();
    DataSource* ds = dataSource();
    if (!t || row == m_model->currentRow()) return;
    const qint64 id = m_model->idAt(row);
    // Any current-index change the post causes is then not taken as a new move.
    m_syncing = true;
    const bool left = ds->checkBrowseMode();
    m_syncing = false;
    // A failed post, or the insert row with identity 0, keeps the table in place and puts the view
    // back on its current row.
    if (!left || id == 0) {
        followTable();
        return;
    }
    try {
        // If the record can't be reached, the view returns to the table's current row.
        if (!t->gotoId(id)) followTable();
    } catch (const std::exception& e) {
        ds->handleError(e);
        followTable();
    }
}

bool DBGrid::writeCell(const QModelIndex& index, const QVariant& value) {
    Table* t = table();
    DataSource* ds = dataSource();
    const int fi = m_model->m_fieldIdx.value(index.column(), -1);
    if (!t || fi < 0) return false;
    // An edit in another row first moves the table there; if the move or the edit fails, the value
    // is refused.
    if (index.row() != m_model->currentRow()) moveTableTo(index.row());
    if (index.row() != m_model->currentRow() || !ds->edit()) return false;
    try {
        t->field(fi).setAsString(value.toString());
    } catch (const std::exception& e) {
        ds->handleError(e);
        return false;
    }
    return true;
}

void DBGrid::commitOpenEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* ed = QApplication::focusWidget();
    // Only an editor that holds focus inside the grid is committed.
    if (ed && ed != this && isAncestorOf(ed)) commitData(ed);
}

void DBGrid::keyPressEvent(QKeyEvent* e) {
    Table* t = table();
    DataSource* ds = dataSource();
    if (t && ds) {
        const bool editable = !m_readOnly && !t->isReadOnly();
        // Escape cancels the table's edit or insert, and the view never gets the key.
        if (e->key() == Qt::Key_Escape && ds->isEditing()) {
            ds->cancel();
            return;
        }
        try {
            if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier && editable) {
                // Insert first posts any pending input and inserts only when that succeeds; the
                // key is used up either way.
                if (ds->checkBrowseMode()) t->insert();
                return;
            }
            // Down on the last row appends a record, as in every editable grid of the program.
            if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && editable &&
                t->state() != Table::State::Insert && currentIndex().row() == m_model->rowCount() - 1 &&
                m_model->rowCount() > 0) {
                // The row count check keeps Down on an empty grid from appending; the append also
                // posts pending input first.
                if (ds->checkBrowseMode()) t->append();
                return;
            }
        } catch (const std::exception& ex) {
            ds->handleError(ex);
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

} // namespace qv
