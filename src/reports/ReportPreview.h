#pragma once

#include "reports/ReportPage.h"

#include <functional>

class QWidget;

namespace qv {

// Opening a report on screen or sending it to the printer. Both go through replaceable functions so
// tests (and headless runs) can take the laid-out document instead of opening a dialog or a printer.
class ReportPreview {
public:
    using Opener = std::function<void(const ReportDocument& doc, QWidget* parent)>;

    // Shows the report in the print preview, from which the user prints.
    static void show(const ReportDocument& doc, QWidget* parent = nullptr);
    // Prints to the default printer without a dialog (forms that print directly).
    static void printDirect(const ReportDocument& doc);

    // Replace what show() / printDirect() do; an empty function restores the real behaviour.
    static void setOpener(Opener opener);
    static void setPrinter(Opener printer);

    // The real behaviour: a maximised QPrintPreviewDialog showing the whole page.
    static void openDialog(const ReportDocument& doc, QWidget* parent);
    static void printToDefaultPrinter(const ReportDocument& doc);
};

} // namespace qv
