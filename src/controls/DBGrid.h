#pragma once
// DBGrid: a table view over the visible records of a Table. The model reads only the rows the view
// asks for (by record identity, without moving the cursor), so a register of 100,000 animals opens
// at once. The current row follows the table's cursor and moving in the grid moves the cursor.

#include "DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>
#include <vector>

namespace qv {

struct DBGridColumn {
    DBGridColumn() = default;
    DBGridColumn(QString fieldName, QString columnTitle = {}, int pixels = 0, bool locked = false)
        : field(std::move(fieldName)), title(std::move(columnTitle)), width(pixels), readOnly(locked) {}
    QString field;
    QString title; // the field name when empty
    int width = 0; // pixels; 0 keeps the default
    bool readOnly = false;
    // A column the window computes for each record (a calculated field): the text for the record's
    // identity. Unset: the field's stored value.
    std::function<QString(qint64 id)> text;
};

// One row as a colouring callback sees it.
class DBGridRow {
public:
    DBGridRow(const Table* table, qint64 id, int row, bool current, QVector<QVariant> values)
        : m_table(table), m_id(id), m_row(row), m_current(current), m_values(std::move(values)) {}
    qint64 id() const { return m_id; }
    int row() const { return m_row; }
    bool isCurrent() const { return m_current; }
    QVariant value(const QString& field) const;
    const QVector<QVariant>& values() const { return m_values; }

private:
    const Table* m_table;
    qint64 m_id;
    int m_row;
    bool m_current;
    QVector<QVariant> m_values;
};

struct DBGridCellStyle {
    QColor background; // invalid: the grid's own colours
    QColor foreground;
    bool bold = false;
};

class DBGrid;

class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DBGridModel(DBGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void reload();
    int currentRow() const;     // the row of the table's current record, -1 when none
    qint64 idAt(int row) const; // 0 for the row of a record being inserted
    QVector<QVariant> rowValues(int row) const;
    void rowChanged(int row);
    int recordsRead() const { return m_reads; } // records read from the table so far
    void resetReadCount() { m_reads = 0; }

private:
    friend class DBGrid;
    DBGrid* m_grid;
    std::vector<qint64> m_ids;
    bool m_insertRow = false;
    QVector<int> m_fieldIdx; // per column
    mutable QHash<qint64, QVector<QVariant>> m_cache;
    mutable int m_reads = 0;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    using CellStyleCallback = std::function<void(const DBGridRow&, const DBGridColumn&, DBGridCellStyle&)>;

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    Table* table() const;

    // Columns by field name; without columns every data field of the table is shown.
    void setColumns(const QList<DBGridColumn>& columns);
    QList<DBGridColumn> columns() const;
    QString columnField(int column) const;
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setRowSelect(bool on);
    void setIndicator(bool on); // the current-row marker column
    void setCellStyleCallback(CellStyleCallback cb);
    DBGridModel* gridModel() const { return m_model; }

signals:
    void titleClick(const QString& field, int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DBGridModel;
    class Link;
    void followTable();
    void moveTableTo(int row);
    bool writeCell(const QModelIndex& index, const QVariant& value);
    void commitOpenEditor();
    DBGridCellStyle styleFor(int row, int column) const;
    void applyWidths();

    Link* m_link;
    DBGridModel* m_model;
    QList<DBGridColumn> m_columns;
    QList<DBGridColumn> m_shown; // the columns in use (the given ones, or every field)
    CellStyleCallback m_styleCb;
    bool m_readOnly = false;
    bool m_syncing = false;
    int m_markedRow = -1;
};

} // namespace qv
