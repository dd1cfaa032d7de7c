#pragma once
// The print preview of a report: a maximised preview of every page on the program's printer, from which
// the user prints. The services show it through their modal seam; a test answering the seam finds the
// laid-out document in it.

#include "reports/ReportPage.h"

#include <QPrintPreviewDialog>

#include <functional>

class QPrinter;

namespace qv {

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // The printer is prepared for the document (its paper kept, the document's orientation set).
    ReportPreviewDialog(const ReportDocument& doc, QPrinter& printer, QWidget* parent = nullptr);

    const ReportDocument& document() const { return m_doc; }
    // Offers "save as PDF" in the tool bar under `label`; the handler gets the proposed file name (from the
    // title).
    void setPdfSaver(const QString& label, std::function<void(const QString& proposedName)> saver);
    // Triggers the tool bar's "save as PDF" (tests).
    void savePdf();
    QPrinter& targetPrinter() const { return m_printer; }

private:
    ReportDocument m_doc;
    QPrinter& m_printer;
    std::function<void(const QString&)> m_pdfSaver;
};

// A file name for a document saved as PDF: its title (the animal's name and the form) with the characters
// a file name cannot hold replaced, and ".pdf".
QString pdfFileName(const QString& title);

} // namespace qv
