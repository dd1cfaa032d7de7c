/*
 * Draws a litter's weight curve onto any painter and rectangle. paintWeightCurve picks axis steps,
 * maps days and grams into a plot area, and draws gridlines, axes, one coloured line per puppy,
 * the dashed mean and a legend. WeightCurveView keeps the data and texts, repaints whenever either
 * is set, and paints through the same function into its inset rectangle.
 */
#include "WeightCurveView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

using qv::breeding::WeightCurveData;
using qv::breeding::WeightPoint;

namespace {

// A step for the axis marks: 1, 2 or 5 times a power of ten, giving about `marks` marks up to `top`.
double niceStep(double top, int marks) {
    // A top of zero or less gives a step of 1.
    if (top <= 0) return 1;
    const double raw = top / std::max(1, marks);
    // For example, with top 1230 and 5 marks: raw is 246 and power is 100. 246 is over 100 and
    // over 200, but within 500, so the step is 500.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * power) return f * power;
    return 10 * power;
}

} // namespace

QColor weightCurveColour(int puppy) {
    static const QColor colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                                     QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                                     QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf),
                                     QColor(0xbc, 0xbd, 0x22), QColor(0x7f, 0x7f, 0x7f)};
    // An index above 9 reuses the last colour, and a negative index uses the first.
    return colours[std::clamp(puppy, 0, 9)];
}

void paintWeightCurve(QPainter& p, const QRectF& area, const WeightCurveData& data,
                      const WeightCurveTexts& texts) {
    // The painter state is saved here and restored on every return, so the caller's painter is
    // left unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    // The curve counts as empty only when the mean is empty, that is, when no weight was parsed at
    // all.
    if (data.isEmpty()) {
        p.setPen(Qt::gray);
        p.drawText(area, Qt::AlignCenter, texts.empty);
        p.restore();
        return;
    }

    // The legend on the right: one row per puppy with weights, then the mean.
    QStringList names;
    QVector<int> shown;
    // Only columns that have weights get a legend row. names[i] belongs to column shown[i].
    for (int c = 0; c < data.puppies.size(); ++c)
        if (!data.puppies[c].isEmpty()) {
            shown << c;
            names << texts.puppy.arg(c + 1);
        }
    double legendWidth = fm.horizontalAdvance(texts.mean);
    for (const QString& n : names)
        legendWidth = std::max(legendWidth, fm.horizontalAdvance(n));
    // The extra 30 leaves room for the 20-wide line sample, the 4-wide gap before the text and a
    // small margin.
    legendWidth += 30;

    // Kept at least 1 so that at() never divides by zero.
    const double topDay = std::max(1, data.lastDay);
    const double yStep = niceStep(data.heaviest, 5);
    // The top is rounded up to a whole step. For example, heaviest 1230 with step 500 gives 1500.
    // When every weight is 0, the top is the step of 1.
    const double topGrams = std::max(yStep, std::ceil(data.heaviest / yStep) * yStep);
    const double labelWidth = fm.horizontalAdvance(QString::number(topGrams, 'f', 0)) + 6;
    // Above the plot are 1.6 lines for the grams label. Below it are 2 lines for the day numbers
    // and the days caption.
    const QRectF plot(area.left() + labelWidth + 4, area.top() + 1.6 * line,
                      area.width() - labelWidth - legendWidth - 16, area.height() - 3.6 * line);
    // If the area is too small, nothing is drawn at all, not even the empty text.
    if (plot.width() < 20 || plot.height() < 20) {
        p.restore();
        return;
    }
    // Maps a day and weight to a point in the plot; the y axis runs upward from the bottom.
    auto at = [&](double day, double grams) {
        return QPointF(plot.left() + plot.width() * day / topDay,
                       plot.bottom() - plot.height() * grams / topGrams);
    };

    // Axes with their marks and labels.
    p.setPen(QPen(Qt::lightGray, 0));
    // The 0.5 tolerance keeps the top gridline from being lost to rounding as the step is added
    // up.
    for (double g = yStep; g <= topGrams + 0.5; g += yStep)
        p.drawLine(at(0, g), at(topDay, g));
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (double g = 0; g <= topGrams + 0.5; g += yStep) {
        const QPointF q = at(0, g);
        p.drawText(QRectF(area.left(), q.y() - line / 2, labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(g, 'f', 0));
    }
    // Steps are at least one whole day. For example, lastDay 40 gives raw 5, so the step is 5.
    const double xStep = std::max(1.0, niceStep(topDay, 8));
    for (double d = 0; d <= topDay + 0.5; d += xStep) {
        const QPointF q = at(d, 0);
        p.drawLine(q, q + QPointF(0, 3));
        p.drawText(QRectF(q.x() - 20, q.y() + 3, 40, line), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(int(d)));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + line + 2, plot.width(), line), Qt::AlignHCenter,
               texts.days);
    p.drawText(QRectF(area.left(), area.top(), labelWidth + 40, line), Qt::AlignLeft | Qt::AlignTop,
               texts.grams);

    auto polyline = [&](const QVector<WeightPoint>& points) {
        QPainterPath path;
        for (int i = 0; i < points.size(); ++i) {
            const QPointF q = at(points[i].day, points[i].grams);
            // A series with one point draws only its dot.
            if (i == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        p.drawPath(path);
        for (const WeightPoint& w : points)
            p.drawEllipse(at(w.day, w.grams), 1.8, 1.8);
    };
    p.setBrush(Qt::NoBrush);
    for (int c : shown) {
        // The colour follows the column index, so a puppy keeps its colour even when earlier
        // columns have no weights.
        p.setPen(QPen(weightCurveColour(c), 1.5));
        polyline(data.puppies[c]);
    }
    // The mean is drawn last so it lies on top of the puppy lines.
    p.setPen(QPen(Qt::black, 2, Qt::DashLine));
    polyline(data.mean);

    // Legend.
    double y = plot.top();
    const double x = plot.right() + 12;
    auto legendRow = [&](const QPen& pen, const QString& text) {
        p.setPen(pen);
        p.drawLine(QPointF(x, y + line / 2), QPointF(x + 20, y + line / 2));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 24, y, legendWidth, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
    };
    for (int i = 0; i < shown.size(); ++i)
        legendRow(QPen(weightCurveColour(shown[i]), 2), names[i]);
    legendRow(QPen(Qt::black, 2, Qt::DashLine), texts.mean);
    p.restore();
}

WeightCurveView::WeightCurveView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WeightCurve"));
    setMinimumSize(260, 160);
    // Auto-fill with a white Window colour gives the curve a white background whatever the style.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void WeightCurveView::setData(WeightCurveData data) {
    m_data = std::move(data);
    update();
}

void WeightCurveView::setTexts(const WeightCurveTexts& texts) {
    m_texts = texts;
    update();
}

void WeightCurveView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The curve is inset by 6 on the sides and 4 at the top and bottom.
    paintWeightCurve(p, QRectF(rect()).adjusted(6, 4, -6, -4), m_data, m_texts);
}
