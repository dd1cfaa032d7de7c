/*
 * Measures fonts and wraps text against one private 1x1 image whose resolution is set to kDpi.
 * Line heights, widths and wrap points therefore come out in the same dots whatever screen or
 * printer is attached, and each result is converted to millimetres with dotsToMm.
 */
#include "reports/ReportMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace qv {

namespace {

const QImage& device() {
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // 1200 dpi divided by 0.0254 metres per inch is 47244.09, which rounds to 47244 dots per
        // metre.
        const int dpm = qRound(ReportMetrics::kDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

} // namespace

double ReportMetrics::lineHeightMm(const QFont& font) {
    return dotsToMm(QFontMetricsF(font, &device()).lineSpacing());
}

double ReportMetrics::textWidthMm(const QFont& font, const QString& text) {
    return dotsToMm(QFontMetricsF(font, &device()).horizontalAdvance(text));
}

QStringList ReportMetrics::wrap(const QString& text, const QFont& font, double widthMm) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double width = mmToDots(widthMm);
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph, as between two consecutive line breaks, stays as an empty line so
        // blank lines inside a memo keep their height.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, &device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is in measuring-device dots, and the line reports only a range of the
            // paragraph, so the text is cut out with mid.
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Wrapping leaves the blank at a break on the end of the line; it is dropped so the
            // stored line carries no trailing blanks.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    // A memo ending in a line break does not print an extra empty line.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace qv
