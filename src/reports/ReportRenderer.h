#pragma once

#include "reports/ReportPage.h"

#include <QImage>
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

    // Writes every page to a PDF file; false when the file cannot be written.
    static bool writePdf(const ReportDocument& doc, const QString& fileName);

    // Sets A4 in the document's orientation, full page, no margins (the layout carries them).
    static void preparePrinter(const ReportDocument& doc, QPrinter& printer);
    // Prints every page to an already set-up printer; false when the printer cannot be opened.
    static bool print(const ReportDocument& doc, QPrinter& printer);
};

} // namespace qv
