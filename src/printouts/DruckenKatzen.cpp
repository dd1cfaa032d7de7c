/*
 * Carries out the print commands for the current animal. `druck` reads the print facts for a form
 * and lets `decidePrint` choose one of four outcomes: nothing, a message, the picture print, or a
 * printout registered for that form. `printPedigree` lays out the pedigree and hands it to the
 * preview. Storage failures while reading are reported through the services against the file of
 * the table involved, and they end the command. The picture print passes through the print dialog
 * and then `printPictureJobs`, which draws one job per copy.
 */
#include "printouts/DruckenKatzen.h"

#include "controls/ProgramServices.h"
#include "printouts/PedigreePrintData.h"
#include "printouts/PrintDispatch.h"
#include "printouts/PrintedPedigree.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace qv {

TDruckenKatzen::TDruckenKatzen(ProgramServices& services, QWidget* window)
    : QObject(window), m_services(services), m_window(window) {
    setObjectName(QStringLiteral("tDruckenKatzen"));
}

// Looks the animal up by its running number and returns the name trimmed, or an empty string when
// no row matches; only `printPicture` uses it, for the job title and the printed heading.
QString TDruckenKatzen::animalName(int animal) const {
    Query q(m_services.database(),
            QStringLiteral("SELECT Name FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString().trimmed();
}

void TDruckenKatzen::druck(int Formular) {
    AnimalWindow* animals = m_services.animalWindow();
    // Without an animal window the animal is 0, and `decidePrint` makes the decision with that
    // value.
    const int animal = animals ? animals->currentAnimal() : 0;
    PrintDecision decision;
    try {
        // Only reading and deciding sit inside the try; an exception from either is reported
        // against the animal table's file, and nothing prints.
        decision = decidePrint(Formular, readPrintFacts(m_services.database(), animal, Formular));
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::catstamm), m_window);
        return;
    }
    switch (decision.action) {
    case PrintDecision::Action::Nothing:
        return;
    case PrintDecision::Action::Message:
        m_services.message(decision.message, MessageService::Kind::Information, MessageService::Ok, {},
                           m_window);
        return;
    case PrintDecision::Action::Picture:
        printPicture(animal);
        return;
    case PrintDecision::Action::Printout:
        // A form whose `decidePrint` outcome is a printout but which has no function registered
        // through `setPrintout` gets the "not available yet" message instead.
        if (auto it = m_printouts.find(Formular); it != m_printouts.end())
            it->second(Formular, animal);
        else
            m_services.message(printmessages::NotAvailableYet, MessageService::Kind::Information,
                               MessageService::Ok, {}, m_window);
        return;
    }
}

void TDruckenKatzen::printPedigree(bool english) {
    // When the ancestor lock reports true, the command ends before anything is read or created.
    if (m_services.newAncestorLock(m_window)) return;
    Database& db = m_services.database();
    try {
        // The colours of repeated ancestors live in their own table; a register without it gets it.
        if (!db.tableExists(tables::stbfarbe)) db.createTable(tables::stbfarbe);
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::stbfarbe), m_window);
        return;
    }
    AnimalWindow* animals = m_services.animalWindow();
    // Pending input is saved first so the pedigree reads what the window shows; if saving fails,
    // nothing prints.
    if (animals && !animals->postInput()) return;
    const int animal = animals ? animals->currentAnimal() : 0;
    TDatenGlobal* data = m_services.globalData();
    // An animal number of zero or below counts as no animal, the same as a missing global data
    // object.
    if (animal <= 0 || !data) {
        m_services.message(printmessages::NoAnimal, MessageService::Kind::Information, MessageService::Ok, {},
                           m_window);
        return;
    }
    ReportDocument doc;
    try {
        doc =
            PrintedPedigree::layout(collectPedigreePrint(db, *data, m_services.settings(), animal, english));
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::catstamm), m_window);
        return;
    }
    m_services.preview(doc, m_window);
}

void TDruckenKatzen::printPicture(int animal) {
    AnimalWindow* animals = m_services.animalWindow();
    const QString file = animals ? animals->pictureForPrint() : QString();
    // No picture file, or a file that is not a readable image, ends the print silently with no
    // message.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    const QImage picture(file);
    if (picture.isNull()) return;
    QPrinter& printer = m_services.printer();
    QPrintDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (m_services.exec(dialog) != QDialog::Accepted) return;
    // The dialog's copy count becomes that many separate jobs, never fewer than one.
    const int copies = qMax(1, printer.copyCount());
    printPictureJobs(printer, animalName(animal), picture, copies, m_services.german());
}

int TDruckenKatzen::printPictureJobs(QPrinter& printer, const QString& name, const QImage& picture,
                                     int copies, bool german, const std::function<void(int)>& beforeJob) {
    const tsysteminfo& info = tsysteminfo::instance();
    // The printer's own copy count is set to 1 because the loop below makes the copies; otherwise
    // every job would repeat its page.
    printer.setCopyCount(1);
    printer.setFullPage(false);
    int printed = 0;
    for (int job = 0; job < copies; ++job) {
        if (beforeJob) beforeJob(job);
        printer.setDocName(name + (german ? QStringLiteral(" - Bild") : QStringLiteral(" - Picture")));
        // The printable width and height of the page (Horizontal, vertikal) in printer pixels.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const int horizontal = page.width();
        const int vertikal = page.height();
        QPainter painter;
        // A painter that cannot begin or end stops the loop, so the count returned is the number
        // of jobs that went through.
        if (!painter.begin(&printer)) break;
        QFont font(info.Schriftart);
        font.setPointSize(qMax(1, info.Schriftgroesse) + 4);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(0, painter.fontMetrics().ascent()), name);
        // For a printable area of 4000 × 5600 pixels the side is 3999, so the square runs from (2,
        // 301) to (4000, 4299).
        const int side = qMin(horizontal, vertikal) - 1;
        const QRect square(2, 301, side, side);
        painter.drawImage(square, picture);
        painter.setBrush(Qt::NoBrush);
        // The frame lies one pixel outside the picture on every side.
        painter.drawRect(square.adjusted(-1, -1, 1, 1));
        if (!painter.end()) break;
        ++printed;
    }
    return printed;
}

} // namespace qv
