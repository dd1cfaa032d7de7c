/*
 * Carries out the services a window reaches the program through. Most members forward to an
 * implementation registered later (the host, the pickers, the animal window, the name questions,
 * the options dialog) and return a fixed default when none is set. Every modal dialog and file
 * picker passes through exec or chooseFile, where a test's answer can stand in for the user. The
 * printer is made once on first use and shared by page setup, preview, print and PDF. Storage
 * errors go to the error dialog, and a repair there leads to endForRestart, which sets a flag,
 * emits programEndRequested and tells the host.
 */
#include "ProgramServices.h"
#include "storage/Catalogue.h"

#include "DBError.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "pedigree/StoragePedigreeSource.h"
#include "platform/Help.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "settings/SystemInfo.h"
#include "storage/StorageError.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace qv {

// The database and settings are held by reference, so both must outlive this object.
ProgramServices::ProgramServices(Database& db, tsysteminfo& settings, QObject* parent)
    : QObject(parent), m_db(db), m_settings(settings) {}

// Defined here, where QPrinter is a complete type, because the unique_ptr member needs that type
// to delete it.
ProgramServices::~ProgramServices() = default;

// --- the register, the settings, the language ------------------------------------------------------------

int ProgramServices::languageBase() const {
    // Read from the program's global language base.
    return SprachBasis;
}

bool ProgramServices::german() const {
    return SprachBasis == BaseGerman;
}

void ProgramServices::translate(QWidget* window) const {
    FormularUebersetzen(window, SprachBasis);
}

QString ProgramServices::text(int number) const {
    return SprachText(number);
}

QString ProgramServices::text(int number, const QString& german) const {
    const QString t = SprachText(number);
    // An empty row in the language table falls back to the German text given.
    return t.isEmpty() ? german : t;
}

QString ProgramServices::messageText(int number) const {
    return MeldungHolen(number);
}

// --- messages ---------------------------------------------------------------------------------------------

int ProgramServices::message(int number, MessageService::Kind kind, MessageService::Buttons buttons,
                             const QString& extra, QWidget* parent) const {
    return MessageService::show(number, kind, buttons, extra, parent);
}

int ProgramServices::messageBox(const QString& text, MessageService::Kind kind,
                                MessageService::Buttons buttons, QWidget* parent) const {
    return MessageService::showText(text, kind, buttons, parent);
}

// --- storage errors ---------------------------------------------------------------------------------------

void ProgramServices::storageError(const std::exception& error, const QString& table, QWidget* parent) {
    // An Abort returns before any dialog is built.
    if (dynamic_cast<const Abort*>(&error)) return;
    bool repairRan = false;
    {
        // The dialog is scoped so it is destroyed before the program is asked to end; repairRan is
        // read while it still exists.
        TDBError dialog(*this, parent);
        dialog.HandleException(error, table);
        repairRan = dialog.repairRan();
    }
    // The indexes were rebuilt (or could not be): the program starts again on them, whatever the outcome.
    if (repairRan) endForRestart();
}

void ProgramServices::endForRestart() {
    // The flag is set before the signal so listeners already see repairEnded() as true.
    m_repairEnded = true;
    emit programEndRequested();
    if (m_host) m_host->endAfterRepair();
}

DataSource::ErrorHandler ProgramServices::storageErrorHandler(QWidget* parent) {
    // QPointer turns a destroyed parent into null instead of a dangling pointer. The handler also
    // captures this, so the services must outlive every source using it.
    QPointer<QWidget> owner = parent;
    return [this, owner](const std::exception& e, const QString& table) { storageError(e, table, owner); };
}

DataSource* ProgramServices::dataSource(Table* table, QWidget* owner) {
    auto* source = new DataSource(table, owner);
    source->setErrorHandler(storageErrorHandler(owner));
    return source;
}

// --- modal dialogs and file pickers -----------------------------------------------------------------------

int ProgramServices::exec(QDialog& dialog) {
    // With no test answer the dialog runs modally as usual.
    if (!m_dialogAnswer) return dialog.exec();
    // The test's answer sees the dialog as the user would: shown, its set-up on showing done. When the
    // answer closes it (a button clicked), that result counts; otherwise the returned code closes it.
    dialog.setResult(QDialog::Rejected);
    // The preset Rejected is what comes back if the answer hides the dialog without giving it a
    // result.
    dialog.show();
    const int code = m_dialogAnswer(dialog);
    if (dialog.isVisible()) dialog.done(code);
    return dialog.result();
}

QString ProgramServices::chooseFile(const FileRequest& request, QWidget* parent) {
    // A test's file answer replaces all three kinds of picker.
    if (m_fileAnswer) return m_fileAnswer(request);
    switch (request.kind) {
    case FileRequest::Kind::Open:
        return QFileDialog::getOpenFileName(parent, request.caption, request.start, request.filter);
    case FileRequest::Kind::Save:
        return QFileDialog::getSaveFileName(parent, request.caption, request.start, request.filter);
    case FileRequest::Kind::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.start);
    }
    // Reached only for a kind outside the three handled.
    return {};
}

// --- the shared dialogs -----------------------------------------------------------------------------------

std::optional<AnimalChoice> ProgramServices::searchAnimal(const AnimalSearchRequest& request,
                                                          QWidget* parent) {
    // Without a registered picker there is no choice.
    return m_animalPicker ? m_animalPicker->pickAnimal(request, parent) : std::nullopt;
}

std::optional<AddressChoice> ProgramServices::searchAddress(QWidget* parent) {
    return m_addressPicker ? m_addressPicker->pickAddress(parent) : std::nullopt;
}

std::optional<QDate> ProgramServices::chooseDate(const QDate& start, QWidget* parent) {
    // A registered program calendar takes precedence over the plain dialog below.
    if (m_datePicker) return m_datePicker->pickDate(start, parent);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PlainCalendar"));
    dialog.setWindowTitle(QStringLiteral("Kalender"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setGridVisible(true);
    // An invalid start leaves the calendar on its default selection.
    if (start.isValid()) calendar->setSelectedDate(start);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a date (double-click or Enter) accepts like OK.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    // Through exec, so a test answer can pick the date before the selection is read.
    if (exec(dialog) != QDialog::Accepted) return std::nullopt;
    return calendar->selectedDate();
}

std::optional<QColor> ProgramServices::chooseColour(const QColor& start, QWidget* parent) {
    QColorDialog dialog(start, parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog); // the program's dialogs all go through exec()
    if (exec(dialog) != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.currentColor();
    // An invalid colour counts as no choice.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

bool ProgramServices::keepNewAnimal(bool newAncestor, QWidget* parent) {
    // Without the question the new record goes on (true).
    return m_animalFound ? m_animalFound->keepNewRecord(newAncestor, parent) : true;
}

void ProgramServices::findAnimal() {
    if (m_host) m_host->findAnimal();
}

bool ProgramServices::keepNewAddress(QWidget* parent) {
    return m_addressFound ? m_addressFound->keepNewRecord(false, parent) : true;
}

bool ProgramServices::showOptions(const QString& page, QWidget* parent) {
    // False when no options dialog is registered.
    return m_options && m_options->showOptions(page, parent);
}

// --- printing ---------------------------------------------------------------------------------------------

QPrinter& ProgramServices::printer() {
    // Made on first use only, at high resolution on A4; later page setup changes stay on this one
    // object.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
    return *m_printer;
}

bool ProgramServices::pageSetup(QWidget* parent) {
    // The dialog edits the shared printer in place, so an accepted setup holds for every later
    // print and PDF.
    QPageSetupDialog dialog(&printer(), parent);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    return exec(dialog) == QDialog::Accepted;
}

namespace {
constexpr int kTagSavePdf = 6800;          // the preview's "save as PDF"
constexpr int kMessagePdfNotWritten = 482; // the PDF file could not be written
} // namespace

void ProgramServices::preview(const ReportDocument& doc, QWidget* parent) {
    ReportPreviewDialog dialog(doc, printer(), parent);
    dialog.setPdfSaver(text(kTagSavePdf, QStringLiteral("Als PDF speichern")),
                       [this, &doc, &dialog](const QString& name) {
                           FileRequest request;
                           request.kind = FileRequest::Kind::Save;
                           request.caption = text(kTagSavePdf, QStringLiteral("Als PDF speichern"));
                           // Proposes the given name in the home folder.
                           request.start = QDir(QDir::homePath()).filePath(name);
                           request.filter = QStringLiteral("PDF (*.pdf)");
                           QString file = chooseFile(request, &dialog);
                           if (file.isEmpty()) return;
                           // The suffix check ignores case: "Wurf" becomes "Wurf.pdf", while
                           // "Wurf.PDF" is kept as it is.
                           if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                               file += QStringLiteral(".pdf");
                           // A failed write shows the message with the file name on a new line,
                           // over the preview.
                           if (!savePdf(doc, file))
                               message(kMessagePdfNotWritten, MessageService::Kind::Error, MessageService::Ok,
                                       QStringLiteral("\n") + file, &dialog);
                       });
    exec(dialog);
}

bool ProgramServices::printDirect(const ReportDocument& doc) {
    // The printer is prepared for the document before printing.
    ReportRenderer::preparePrinter(doc, printer());
    return ReportRenderer::print(doc, printer());
}

bool ProgramServices::savePdf(const ReportDocument& doc, const QString& fileName) {
    // The PDF takes the printer's page size, so page setup applies to it too.
    return ReportRenderer::writePdf(doc, fileName, printer().pageLayout().pageSize());
}

// --- own data, help, desktop ------------------------------------------------------------------------------

OwnData ProgramServices::ownData() const {
    try {
        // A read error goes to the storage error dialog under the own-data table's file name, and
        // an empty OwnData is returned. const_cast is needed because storageError is not const.
        return readOwnData(m_db);
    } catch (const std::exception& e) {
        const_cast<ProgramServices*>(this)->storageError(e, catalogue::fileNameOf(tables::eigen));
        return {};
    }
}

bool ProgramServices::openUrl(const QUrl& url) {
    // Invalid or empty addresses fail at once, without reaching the opener.
    if (!url.isValid() || url.isEmpty()) return false;
    return m_urlOpener ? m_urlOpener(url) : QDesktopServices::openUrl(url);
}

bool ProgramServices::showHelp(int topic, QWidget* parent) {
    const QUrl page = Help::topicUrl(topic);
    // No page for the topic: message 179, with the help index page appended.
    if (page.isEmpty()) {
        message(179, MessageService::Kind::Error, MessageService::Ok,
                QStringLiteral("\n") + Help::indexPage(), parent);
        return false;
    }
    // True only when the page was actually opened.
    if (openUrl(page)) return true;
    // The page is there, but nothing on this desktop opens it: say so and where it is.
    messageBox(MessageService::bilingual(
                   QStringLiteral("Es konnte kein Browser gestartet werden, um die Hilfe zu zeigen.\n"
                                  "Sie können die Seite selbst öffnen:\n%1"),
                   QStringLiteral("No web browser could be started to show the help.\n"
                                  "You can open the page yourself:\n%1"))
                   .arg(QDir::toNativeSeparators(page.toLocalFile())),
               MessageService::Kind::Warning, MessageService::Ok, parent);
    return false;
}

// --- the main window's part -------------------------------------------------------------------------------

int ProgramServices::guardWindows(const QString& mode) {
    // 0 without a main window.
    return m_host ? m_host->guardWindows(mode) : 0;
}

void ProgramServices::windowActivated(QWidget* window) {
    if (m_host) m_host->windowActivated(window);
}

QWidget* ProgramServices::openWindow(const QString& name) {
    return m_host ? m_host->openWindow(name) : nullptr;
}

void ProgramServices::fitWindows() {
    if (m_host) m_host->fitWindows();
}

void ProgramServices::showAnimalList(bool visible) {
    if (m_host) m_host->showAnimalList(visible);
}

std::optional<QSize> ProgramServices::clientSize() const {
    // No size without a main window.
    if (!m_host) return std::nullopt;
    return m_host->clientSize();
}

void ProgramServices::animalShown(const QString& name, int number) {
    if (m_host) m_host->animalShown(name, number);
}

void ProgramServices::animalCountChanged(int count) {
    if (m_host) m_host->animalCountChanged(count);
}

void ProgramServices::animalListChanged(int number) {
    if (m_host) m_host->animalListChanged(number);
}

std::optional<int> ProgramServices::topAnimalColour(int number) {
    return m_host ? m_host->topAnimalColour(number) : std::nullopt;
}

void ProgramServices::topAnimalsChanged() {
    if (m_host) m_host->topAnimalsChanged();
}

void ProgramServices::ownDataChanged() {
    if (m_host) m_host->ownDataChanged();
}

void ProgramServices::referenceTableChanged(const QString& table) {
    if (m_animalWindow) {
        // The table name is matched case-insensitively; the title catalogue gets its own rebuild.
        if (table.compare(tables::titelbez, Qt::CaseInsensitive) == 0)
            m_animalWindow->titleCatalogueChanged();
        else
            m_animalWindow->referenceTableChanged(table);
    }
    // Emitted even without an animal window.
    emit referenceTableSaved(table);
}

bool ProgramServices::inbreedingRunning() const {
    // The host's flag is preferred; the local one answers only without a host, and the setter
    // keeps both in step.
    return m_host ? m_host->inbreedingRunning() : m_inbreedingRunning;
}

void ProgramServices::setInbreedingRunning(bool running) {
    m_inbreedingRunning = running;
    if (m_host) m_host->setInbreedingRunning(running);
}

// --- the animal window, the engine, the global data -------------------------------------------------------

int ProgramServices::currentAnimal() const {
    // 0 without an animal window.
    return m_animalWindow ? m_animalWindow->currentAnimal() : 0;
}

void ProgramServices::announceCurrentAnimal(int number) {
    emit currentAnimalChanged(number);
}

void ProgramServices::setInbreedingEngine(TFormInzuchtberechnung* engine, StoragePedigreeSource* source) {
    m_engine = engine;
    m_pedigreeSource = source;
}

void ProgramServices::reloadPedigreeSource() {
    // Does nothing until an engine's pedigree source is set.
    if (m_pedigreeSource) m_pedigreeSource->laden(m_db);
}

bool ProgramServices::newAncestorLock(QWidget* parent) {
    // False without global data or while the flag is clear. Otherwise messages 223 and 224 are
    // shown joined by a space, and true tells the caller to refuse.
    if (!m_globalData || !m_globalData->NeuausStb) return false;
    messageBox(messageText(223) + QLatin1Char(' ') + messageText(224), MessageService::Kind::Information,
               MessageService::Ok, parent);
    return true;
}

} // namespace qv
