#pragma once

#include "reports/ReportPage.h"

#include <QImage>
#include <QPageSize>
#include <QString>

class QPainter;
class QPrinter;

namespace qv {

// Renders the page model. Every output (screen preview, printer, PDF, image) goes through
// renderPage, so what the tests read from a PDF is what the user sees in the preview.
class ReportRenderer {
public:
    // Paints one page. The painter's origin must be the paper's top left corner (full-page printers,
    // PDF writers without margins, images).
    static void renderPage(const ReportDocument& doc, int pageIndex, QPainter& painter);

    // One page as a white image at the given resolution.
    static QImage renderImage(const ReportDocument& doc, int pageIndex, double dpi = 150.0);

    // Writes every page to a PDF file on the given paper (the document's own when invalid); false when
    // the file cannot be written.
    static bool writePdf(const ReportDocument& doc, const QString& fileName, const QPageSize& paper = {});

    // Keeps the printer's paper (chosen in the page setup), sets the document's orientation, full page,
    // no margins (the layout carries them).
    static void preparePrinter(const ReportDocument& doc, QPrinter& printer);
    // Prints every page to an already set-up printer; false when the printer cannot be opened. A page
    // larger than the paper is shrunk to fit it, so nothing is cut off.
    static bool print(const ReportDocument& doc, QPrinter& printer);
    // The factor a document's pages are drawn with on a paper of that size (at most 1).
    static double fitFactor(const ReportDocument& doc, const QSizeF& paperMm);
};

} // namespace qv
