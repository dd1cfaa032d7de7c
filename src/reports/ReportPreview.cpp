#include "reports/ReportPreview.h"

#include "reports/ReportRenderer.h"

#include <QPrintPreviewWidget>
#include <QPrinter>

namespace qv {

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument& doc, QPrinter& printer, QWidget* parent)
    : QPrintPreviewDialog(&printer, parent), m_doc(doc), m_printer(printer) {
    setObjectName(QStringLiteral("ReportPreview"));
    ReportRenderer::preparePrinter(m_doc, printer);
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Druckvorschau") : m_doc.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { ReportRenderer::print(m_doc, *target); });
    if (auto* widget = findChild<QPrintPreviewWidget*>()) widget->fitInView();
    setWindowState(windowState() | Qt::WindowMaximized);
}

} // namespace qv
