#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace qv {

// Text measuring for the layout. Everything is measured against one fixed high-resolution device so
// that the page model is the same on every screen, and the painter draws with the same metrics.
class ReportMetrics {
public:
    // Dots per inch of the measuring device; the painter maps these dots onto the real device.
    static constexpr double kDpi = 1200.0;

    static double mmToDots(double mm) { return mm * kDpi / 25.4; }
    static double dotsToMm(double dots) { return dots * 25.4 / kDpi; }

    static double lineHeightMm(const QFont& font);
    static double textWidthMm(const QFont& font, const QString& text);
    // Word-wraps text into lines no wider than widthMm; line breaks in the text are kept and an empty
    // text gives no lines. A word longer than the width is broken where it must.
    static QStringList wrap(const QString& text, const QFont& font, double widthMm);
};

} // namespace qv
