#include "reports/ReportPreview.h"

#include "reports/ReportRenderer.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace qv {

namespace {

ReportPreview::Opener& opener() {
    static ReportPreview::Opener fn;
    return fn;
}

ReportPreview::Opener& printer() {
    static ReportPreview::Opener fn;
    return fn;
}

} // namespace

void ReportPreview::show(const ReportDocument& doc, QWidget* parent) {
    if (opener())
        opener()(doc, parent);
    else
        openDialog(doc, parent);
}

void ReportPreview::printDirect(const ReportDocument& doc) {
    if (printer())
        printer()(doc, nullptr);
    else
        printToDefaultPrinter(doc);
}

void ReportPreview::setOpener(Opener fn) {
    opener() = std::move(fn);
}

void ReportPreview::setPrinter(Opener fn) {
    printer() = std::move(fn);
}

void ReportPreview::openDialog(const ReportDocument& doc, QWidget* parent) {
    QPrinter qprinter(QPrinter::HighResolution);
    ReportRenderer::preparePrinter(doc, qprinter);
    QPrintPreviewDialog dialog(&qprinter, parent);
    dialog.setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Druckvorschau") : doc.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* target) { ReportRenderer::print(doc, *target); });
    if (auto* widget = dialog.findChild<QPrintPreviewWidget*>()) widget->fitInView();
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

void ReportPreview::printToDefaultPrinter(const ReportDocument& doc) {
    QPrinter qprinter(QPrinter::HighResolution);
    ReportRenderer::preparePrinter(doc, qprinter);
    ReportRenderer::print(doc, qprinter);
}

} // namespace qv
