#pragma once
// The print preview of a report: a maximised preview of every page on the program's printer, from which
// the user prints. The services show it through their modal seam; a test answering the seam finds the
// laid-out document in it.

#include "reports/ReportPage.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace qv {

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // The printer is prepared for the document (its paper kept, the document's orientation set).
    ReportPreviewDialog(const ReportDocument& doc, QPrinter& printer, QWidget* parent = nullptr);

    const ReportDocument& document() const { return m_doc; }
    QPrinter& targetPrinter() const { return m_printer; }

private:
    ReportDocument m_doc;
    QPrinter& m_printer;
};

} // namespace qv
