/*
 * Supplies the ancestor grid and the four-generation pedigree picture of the inbreeding result
 * pages. The table model holds its own list of ancestor rows and re-sorts it inside a model reset.
 * It turns each row's 128-bit count and stored colour into cell text, background and a readable
 * text colour. The pedigree widget owns 30 labels placed by hand: feld computes each label's
 * rectangle from the widget size, resizeEvent moves the labels there, and paintEvent draws the
 * connecting brackets from the same rectangles, so lines and labels stay aligned.
 */
#include "InbreedingPages.h"

#include <QPainter>

QColor inbreedingColour(int colour) {
    // Example: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the third byte are
    // ignored.
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

void InbreedingAncestorModel::attach(QList<Row> rows, qv::AncestorOrder order) {
    beginResetModel();
    m_rows = std::move(rows);
    m_order = order;
    qv::sortAncestors(m_rows, order);
    m_attached = true;
    endResetModel();
}

void InbreedingAncestorModel::detach() {
    beginResetModel();
    m_rows.clear();
    m_attached = false;
    endResetModel();
}

void InbreedingAncestorModel::sortBy(qv::AncestorOrder order) {
    // Without an attached list the call does nothing, and m_order keeps its old value.
    if (!m_attached) return;
    beginResetModel();
    m_order = order;
    qv::sortAncestors(m_rows, order);
    endResetModel();
}

int InbreedingAncestorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InbreedingAncestorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant InbreedingAncestorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& z = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        // The 128-bit count is shown as its decimal text from countText.
        return index.column() == 0 ? QVariant(z.Name) : QVariant(qv::countText(z.Anzahl));
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::BackgroundRole:
        return z.Farbe ? QVariant(inbreedingColour(*z.Farbe)) : QVariant();
    case Qt::ForegroundRole:
        // Lightness runs from 0 to 255. Backgrounds darker than 110 get white text, so the name
        // stays legible.
        if (z.Farbe)
            return inbreedingColour(*z.Farbe).lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant InbreedingAncestorModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    return section == 0 ? QStringLiteral("Name") : QStringLiteral("Anzahl");
}

InbreedingPedigreeView::InbreedingPedigreeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Stammbaum"));
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k) {
            auto* l = new QLabel(this);
            l->setObjectName(QStringLiteral("g%1%2").arg(n).arg(k));
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            l->setStyleSheet(QStringLiteral("QLabel { background: #fbfaf5; border: 1px solid #9aa7b8;"
                                            " border-radius: 3px; padding: 1px 4px; }"));
            QFont f = l->font();
            if (n <= 2) f.setBold(true);
            if (n == 4) f.setPointSizeF(f.pointSizeF() * 0.9);
            l->setFont(f);
            // Only column 4 fills all 16 slots of its array. The slots past 2^n stay null, which
            // is why every loop stops at 1 << n.
            m_labels[n - 1][k - 1] = l;
        }
    setMinimumSize(640, 400);
}

void InbreedingPedigreeView::clear() {
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            label(n, k)->clear();
}

void InbreedingPedigreeView::fill(const TFormInzuchtberechnung& e) {
    for (int k = 0; k < 2; ++k)
        label(1, k + 1)->setText(e.g1[k]);
    for (int k = 0; k < 4; ++k)
        label(2, k + 1)->setText(e.g2[k]);
    for (int k = 0; k < 8; ++k)
        label(3, k + 1)->setText(e.g3[k]);
    for (int k = 0; k < 16; ++k)
        label(4, k + 1)->setText(e.g4[k]);
    // The tooltip repeats the full text, which a narrow label may cut off.
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            label(n, k)->setToolTip(label(n, k)->text());
}

// Column n takes a share of the width; each of its 2^n labels is centred in its slice of the height.
QRect InbreedingPedigreeView::feld(int n, int k) const {
    const int margin = 8, gap = 22;
    // Example at 880 × 520: columnWidth = (880 − 16 − 66) / 4 = 199. In column 4 the slice is 504
    // / 16 = 31.5 and h = min(27, 26) = 26, so label 1 sits at y = 8 + 2 = 10.
    const int columnWidth = (width() - 2 * margin - 3 * gap) / 4;
    const double slice = double(height() - 2 * margin) / (1 << n);
    const int h = std::min(int(slice) - 4, n == 4 ? 26 : 30);
    const int x = margin + (n - 1) * (columnWidth + gap);
    const int y = margin + int(slice * (k - 1) + (slice - h) / 2);
    return QRect(x, y, columnWidth, h);
}

// The labels sit in no layout, so their geometry has to be recomputed on every resize.
void InbreedingPedigreeView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            label(n, k)->setGeometry(feld(n, k));
}

void InbreedingPedigreeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(QColor(90, 110, 140), 1.4));
    // From each animal of generation n to its father (2k-1) and mother (2k) in generation n+1.
    for (int n = 1; n < 4; ++n)
        for (int k = 1; k <= (1 << n); ++k) {
            const QRect kind = feld(n, k);
            const QRect father = feld(n + 1, 2 * k - 1), mother = feld(n + 1, 2 * k);
            // xm is the middle of the gap between two columns. The vertical stroke there runs from
            // the father's centre to the mother's; for example, animal 3 of generation 2 joins
            // labels 5 and 6 of generation 3.
            const int xm = (kind.right() + father.left()) / 2;
            p.drawLine(kind.right(), kind.center().y(), xm, kind.center().y());
            p.drawLine(xm, father.center().y(), xm, mother.center().y());
            p.drawLine(xm, father.center().y(), father.left(), father.center().y());
            p.drawLine(xm, mother.center().y(), mother.left(), mother.center().y());
        }
}
