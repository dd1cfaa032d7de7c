#include "InbreedingPages.h"

#include <QPainter>

QColor inzuchtFarbe(int farbe) {
    return QColor(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff);
}

void InbreedingAncestorModel::verbinden(QList<Zeile> zeilen, qv::VorfahrenOrdnung ordnung) {
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_ordnung = ordnung;
    qv::vorfahrenSortieren(m_zeilen, ordnung);
    m_verbunden = true;
    endResetModel();
}

void InbreedingAncestorModel::trennen() {
    beginResetModel();
    m_zeilen.clear();
    m_verbunden = false;
    endResetModel();
}

void InbreedingAncestorModel::sortieren(qv::VorfahrenOrdnung ordnung) {
    if (!m_verbunden) return;
    beginResetModel();
    m_ordnung = ordnung;
    qv::vorfahrenSortieren(m_zeilen, ordnung);
    endResetModel();
}

int InbreedingAncestorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int InbreedingAncestorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant InbreedingAncestorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_zeilen.size()) return {};
    const Zeile& z = m_zeilen[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(z.Name) : QVariant(qv::anzahlText(z.Anzahl));
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::BackgroundRole:
        return z.Farbe ? QVariant(inzuchtFarbe(*z.Farbe)) : QVariant();
    case Qt::ForegroundRole:
        if (z.Farbe) return inzuchtFarbe(*z.Farbe).lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black);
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
            m_labels[n - 1][k - 1] = l;
        }
    setMinimumSize(640, 400);
}

void InbreedingPedigreeView::leeren() {
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            label(n, k)->clear();
}

void InbreedingPedigreeView::fuellen(const TFormInzuchtberechnung& e) {
    for (int k = 0; k < 2; ++k)
        label(1, k + 1)->setText(e.g1[k]);
    for (int k = 0; k < 4; ++k)
        label(2, k + 1)->setText(e.g2[k]);
    for (int k = 0; k < 8; ++k)
        label(3, k + 1)->setText(e.g3[k]);
    for (int k = 0; k < 16; ++k)
        label(4, k + 1)->setText(e.g4[k]);
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            label(n, k)->setToolTip(label(n, k)->text());
}

// Column n takes a share of the width; each of its 2^n labels is centred in its slice of the height.
QRect InbreedingPedigreeView::feld(int n, int k) const {
    const int rand = 8, luecke = 22;
    const int spaltenBreite = (width() - 2 * rand - 3 * luecke) / 4;
    const double scheibe = double(height() - 2 * rand) / (1 << n);
    const int h = std::min(int(scheibe) - 4, n == 4 ? 26 : 30);
    const int x = rand + (n - 1) * (spaltenBreite + luecke);
    const int y = rand + int(scheibe * (k - 1) + (scheibe - h) / 2);
    return QRect(x, y, spaltenBreite, h);
}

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
            const QRect vater = feld(n + 1, 2 * k - 1), mutter = feld(n + 1, 2 * k);
            const int xm = (kind.right() + vater.left()) / 2;
            p.drawLine(kind.right(), kind.center().y(), xm, kind.center().y());
            p.drawLine(xm, vater.center().y(), xm, mutter.center().y());
            p.drawLine(xm, vater.center().y(), vater.left(), vater.center().y());
            p.drawLine(xm, mutter.center().y(), mutter.left(), mutter.center().y());
        }
}
