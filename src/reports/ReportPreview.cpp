/*
 * Wraps the standard print preview dialog around its own copy of a laid-out document. The printer
 * is prepared once at construction, and each paint request renders all pages again through the
 * renderer. An optional tool bar action hands a proposed PDF file name to a caller-supplied
 * handler.
 */
#include "reports/ReportPreview.h"

#include "reports/ReportRenderer.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>

namespace qv {

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument& doc, QPrinter& printer, QWidget* parent)
    : QPrintPreviewDialog(&printer, parent), m_doc(doc), m_printer(printer) {
    setObjectName(QStringLiteral("ReportPreview"));
    ReportRenderer::preparePrinter(m_doc, printer);
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Druckvorschau") : m_doc.title);
    // The lambda paints the dialog's copy m_doc, so the caller's document need not outlive the
    // dialog; the printer reference must.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { ReportRenderer::print(m_doc, *target); });
    if (auto* widget = findChild<QPrintPreviewWidget*>()) widget->fitInView();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ReportPreviewDialog::setPdfSaver(const QString& label, std::function<void(const QString&)> saver) {
    // The action is added only when no handler was held before; later calls just swap the handler,
    // which savePdf reads at the moment it runs.
    const bool first = !m_pdfSaver;
    m_pdfSaver = std::move(saver);
    if (!first) return;
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* action = bar->addAction(label);
        action->setObjectName(QStringLiteral("SavePdf"));
        action->setToolTip(label);
        connect(action, &QAction::triggered, this, &ReportPreviewDialog::savePdf);
    }
}

void ReportPreviewDialog::savePdf() {
    if (m_pdfSaver) m_pdfSaver(pdfFileName(m_doc.title));
}

QString pdfFileName(const QString& title) {
    QString base = title;
    // Control characters become underscores before simplified() runs, so only the remaining blanks
    // are trimmed and collapsed; for example, "A/B: C" gives "A_B_ C.pdf", and a title of dots
    // only gets the default name.
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    base.replace(unfit, QStringLiteral("_"));
    base = base.simplified();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    if (base.isEmpty()) base = QStringLiteral("Druck");
    return base + QStringLiteral(".pdf");
}

} // namespace qv
