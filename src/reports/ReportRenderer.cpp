/*
 * Turns a laid-out document into painted output. renderPage maps millimetre geometry to measuring
 * dots and then onto the painter's device. paintAll drives renderPage over paged devices,
 * shrinking by fitFactor. writePdf and print open a painter on a zero-margin layout that takes its
 * orientation from the document, and renderImage paints one page onto a white bitmap.
 */
#include "reports/ReportRenderer.h"

#include "reports/ReportMetrics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace qv {

namespace {

// Example: 10 mm becomes 10 x 1200 / 25.4 = 472.44 dots.
QRectF dots(const QRectF& mm) {
    return QRectF(ReportMetrics::mmToDots(mm.left()), ReportMetrics::mmToDots(mm.top()),
                  ReportMetrics::mmToDots(mm.width()), ReportMetrics::mmToDots(mm.height()));
}

QPageLayout pageLayoutOf(const ReportDocument& doc, const QPageSize& paper) {
    // An invalid paper falls back to A4. The margins are zero because the layout already carries
    // them and renderPage expects its origin at the paper's corner.
    const QPageSize size = paper.isValid() ? paper : QPageSize(QPageSize::A4);
    return QPageLayout(size, doc.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF paperOf(const QPageLayout& layout) {
    // The full rect in millimetres follows the orientation, so A4 landscape gives 297 x 210.
    return layout.fullRect(QPageLayout::Millimeter).size();
}

// Every page of the document on a painter that is open on a paged device.
template <class Device> bool paintAll(const ReportDocument& doc, Device& device, QPainter& painter) {
    const double factor = ReportRenderer::fitFactor(doc, paperOf(device.pageLayout()));
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Opening the painter already started the first page, so a new page is requested only
        // between pages; a failing request stops with false.
        if (i > 0 && !device.newPage()) return false;
        painter.save();
        // The scale sits inside save/restore so the factor does not compound from page to page.
        painter.scale(factor, factor);
        ReportRenderer::renderPage(doc, i, painter);
        painter.restore();
    }
    return painter.end();
}

} // namespace

void ReportRenderer::renderPage(const ReportDocument& doc, int pageIndex, QPainter& painter) {
    if (pageIndex < 0 || pageIndex >= doc.pages.size()) return;
    const QPaintDevice* device = painter.device();
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // World coordinates are the measuring device's dots. Qt sizes fonts by the real device's
    // resolution before the world transform applies, so point sizes are scaled back by the same
    // factor; the glyphs then have the size the layout measured.
    painter.scale(dpiX / ReportMetrics::kDpi, dpiY / ReportMetrics::kDpi);
    // Example on a 600 dpi printer: the world scale is 0.5 and fontScale is 2. A 10 pt font is
    // therefore set to 20 pt, which Qt sizes at 600 dpi as 166.7 device pixels, and it is drawn at
    // half that size: 83.3 pixels, which is 10 pt at 600 dpi.
    const double fontScale = ReportMetrics::kDpi / dpiY;

    for (const PlacedItem& item : doc.pages.at(pageIndex).items) {
        const QRectF r = dots(item.rectMm);
        const double penWidth = ReportMetrics::mmToDots(item.penMm);
        switch (item.kind) {
        case PlacedItem::Kind::Text: {
            if (item.text.isEmpty()) break;
            QFont font = item.font;
            // A font sized in pixels reports a point size of -1 and is left unscaled.
            if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * fontScale);
            painter.setFont(font);
            painter.setPen(item.color);
            // Each text item holds one line; TextDontClip lets glyphs that overrun the measured
            // rectangle still show.
            painter.drawText(r, int(item.alignment) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
            break;
        }
        case PlacedItem::Kind::Line:
            painter.setPen(QPen(item.color, penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PlacedItem::Kind::Rect:
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.penMm > 0.0)
                painter.setPen(QPen(item.color, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            else
                painter.setPen(Qt::NoPen);
            painter.drawRect(r);
            // The brush is reset so this rectangle's fill does not stay set on the painter after
            // the item.
            painter.setBrush(Qt::NoBrush);
            break;
        case PlacedItem::Kind::Picture:
            painter.drawImage(r, item.image);
            break;
        }
    }
    painter.restore();
}

QImage ReportRenderer::renderImage(const ReportDocument& doc, int pageIndex, double dpi) {
    // Example: A4 at 150 dpi is 210 / 25.4 x 150 = 1240.2, giving 1240 pixels, by 297 / 25.4 x 150
    // = 1753.9, giving 1754 pixels.
    const int width = qRound(doc.paperMm.width() / 25.4 * dpi);
    const int height = qRound(doc.paperMm.height() / 25.4 * dpi);
    QImage image(width, height, QImage::Format_RGB32);
    // The image's resolution is what logicalDpi reports, and renderPage scales from measuring dots
    // by it.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(doc, pageIndex, painter);
    return image;
}

bool ReportRenderer::writePdf(const ReportDocument& doc, const QString& fileName, const QPageSize& paper) {
    QPdfWriter writer(fileName);
    // At kDpi the writer's resolution equals the measuring device's, so renderPage's world scale
    // and fontScale are both 1.
    writer.setResolution(int(ReportMetrics::kDpi));
    writer.setPageLayout(pageLayoutOf(doc, paper));
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Quenvora"));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    return paintAll(doc, writer, painter);
}

void ReportRenderer::preparePrinter(const ReportDocument& doc, QPrinter& printer) {
    // A full page puts the painter's origin at the paper's top left corner, as renderPage needs.
    // The printer's chosen page size is kept; only the orientation and the zero margins come from
    // the document.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc, printer.pageLayout().pageSize()));
    printer.setDocName(doc.title);
}

bool ReportRenderer::print(const ReportDocument& doc, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    return paintAll(doc, printer, painter);
}

double ReportRenderer::fitFactor(const ReportDocument& doc, const QSizeF& paperMm) {
    // Both sizes are as the page is turned (the document's orientation is set on the paper).
    const QSizeF page = doc.paperMm;
    if (page.isEmpty() || paperMm.isEmpty()) return 1.0;
    // The page is never enlarged. Example: A4 (210 x 297) on Letter (215.9 x 279.4) gives min(1,
    // 1.028, 0.941) = 0.941, so the page shrinks to fit the height.
    return std::min({1.0, paperMm.width() / page.width(), paperMm.height() / page.height()});
}

} // namespace qv
