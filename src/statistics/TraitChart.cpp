/*
 * Paints a horizontal bar chart from a list of label and count pairs. setCounts stores the list,
 * updates the geometry so layouts see the new size hint, and repaints. The hint grows with the
 * number of rows. The paint event scales each bar to the largest count, with the label
 * right-aligned on the left and the number after the bar's end.
 */
#include "TraitChart.h"

#include <QPainter>
#include <algorithm>

TraitChart::TraitChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartMerkmale"));
    setMinimumWidth(220);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TraitChart::setCounts(const QList<QPair<QString, int>>& counts) {
    m_counts = counts;
    updateGeometry();
    update();
}

QSize TraitChart::sizeHint() const {
    // Each row needs the font height plus 6 px, plus 12 px of margin, and the hint is at least 120
    // px high.
    const int line = fontMetrics().height() + 6;
    return {320, std::max(120, int(m_counts.size()) * line + 12)};
}

void TraitChart::paintEvent(QPaintEvent*) {
    // With no counts only the auto-filled background shows.
    if (m_counts.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    const int margin = 6;
    // Starting max at 1 keeps the bar division defined even when every count is 0.
    int labelWidth = 0, countWidth = 0, max = 1;
    for (const auto& c : m_counts) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(c.first));
        countWidth = std::max(countWidth, fm.horizontalAdvance(QString::number(c.second)));
        max = std::max(max, c.second);
    }
    // Labels are cut to at most half the widget width and elided to fit.
    labelWidth = std::min(labelWidth + 4, width() / 2);
    // Rows stretch to fill the height, up to 40 px each, but never shrink below the font height
    // plus 6. Many rows can therefore run past the bottom edge.
    const int line = std::max(fm.height() + 6, std::min(40, (height() - 2 * margin) / int(m_counts.size())));
    const int barLeft = margin + labelWidth + margin;
    const int barSpace = std::max(10, width() - barLeft - countWidth - 2 * margin);
    const QColor bar = palette().color(QPalette::Highlight);
    int y = margin;
    for (const auto& c : m_counts) {
        const QRect label(margin, y, labelWidth, line);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(c.first, Qt::ElideRight, labelWidth));
        // Bars are at least 1 px wide, and the 64-bit product avoids overflow. With 200 px of bar
        // space, count 3 and max 12, the bar is 50 px.
        const int w = std::max(1, int(qint64(barSpace) * c.second / max));
        const QRect r(barLeft, y + 3, w, line - 6);
        p.fillRect(r, bar);
        p.drawText(QRect(r.right() + margin, y, countWidth + margin, line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(c.second));
        y += line;
    }
}
