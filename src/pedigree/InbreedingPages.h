#pragma once
// Parts of the inbreeding dialog's result pages: the ancestor grid's model (colours of the rows, the
// two sort orders) and the four-generation pedigree diagram.

#include "FormInzuchtberechnung.h"
#include "InbreedingResultStore.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QLabel>
#include <QWidget>
#include <array>

// A colour number as the program stores it (red in the low byte) as a colour.
QColor inbreedingColour(int colour);

// The ancestor list as the grid shows it: columns "Name" and "Anzahl"; each row painted in its Farbe.
class InbreedingAncestorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = TFormInzuchtberechnung::AncestorRow;
    explicit InbreedingAncestorModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Connects the grid to a list (sorted by the given order) or disconnects it.
    void attach(QList<Row> rows, qv::AncestorOrder order = qv::AncestorOrder::Name);
    void detach();
    bool attached() const { return m_attached; }
    // Re-sorts (the title click); keeps nothing else.
    void sortBy(qv::AncestorOrder order);
    qv::AncestorOrder order() const { return m_order; }
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<Row> m_rows;
    bool m_attached = false;
    qv::AncestorOrder m_order = qv::AncestorOrder::Name;
};

// The pedigree page: labels g11, g12 (parents), g21..g24, g31..g38, g41..g416 in four columns, joined
// by bracket lines from each animal to its two parents.
class InbreedingPedigreeView : public QWidget {
    Q_OBJECT
public:
    explicit InbreedingPedigreeView(QWidget* parent = nullptr);

    // Label gNK: generation n 1..4, position k 1..2^n.
    QLabel* label(int n, int k) const { return m_labels[n - 1][k - 1]; }
    void clear();
    void fill(const TFormInzuchtberechnung& engine);
    QSize sizeHint() const override { return {880, 520}; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QRect feld(int n, int k) const;
    std::array<std::array<QLabel*, 16>, 4> m_labels{};
};
