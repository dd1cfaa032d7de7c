/*
 * Shows the current animal's documents in a grid over a documents table that the constructor
 * creates if needed, opens in IndexKatzeNr order and ties to the animal table (its LaufendeNummer
 * to the documents' KatzeNr). Every post passes the beforePost hook, which asks message 29 unless
 * the speichern setting is on, and afterPost then flushes the table's buffers. Loading appends one
 * row per chosen file with today's date, the file's base name and its stored path. Showing turns
 * the stored path back into a file and hands it to the desktop. Deleting asks message 28 first.
 * Storage failures go to the services' storageError with the table's file name.
 */
#include "DocumentsPage.h"

#include "AnimalPictures.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using qv::MessageService;

namespace {
// The values after TagLoad count on from 3310, so TagShow is 3311 and TagPath is 3315; the buttons
// and grid titles are keyed by these numbers.
enum Tag { TagLoad = 3310, TagShow, TagDelete, TagDate, TagText, TagPath };
// Shared by loading and showing; inLanguage picks one of the German, English and Dutch texts, and
// the path is filled into %1.
void fileMissing(qv::ProgramServices& services, const QString& path, QWidget* parent) {
    services.messageBox(MessageService::inLanguage(QStringLiteral("Die Datei wurde nicht gefunden: %1"),
                                                   QStringLiteral("The file was not found: %1"),
                                                   QStringLiteral("Het bestand is niet gevonden: %1"))
                            .arg(path),
                        MessageService::Kind::Error, MessageService::Ok, parent);
}

// The catalogue's file name for the documents table, so each storage error names the file that
// failed.
QString fileName() {
    return qv::catalogue::fileNameOf(qv::tables::dokumente);
}
} // namespace

DocumentsPage::DocumentsPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services), m_animal(animal) {
    setObjectName(QStringLiteral("TabDokumente"));
    m_documents = std::make_unique<qv::Table>(services.database(), qv::tables::dokumente);
    m_ds = services.dataSource(m_documents.get(), this);
    // When speichern is set the post goes on without a question; otherwise any answer but Yes
    // undoes the edit and throws qv::Abort, which stops the post that called this hook.
    m_documents->beforePost = [this](qv::Table& t) {
        if (m_services.settings().speichern) return;
        if (m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                               {}, this) != MessageService::Yes) {
            t.cancel();
            throw qv::Abort();
        }
    };
    // Runs only after a successful post; a flush failure is reported and goes no further, so the
    // slot never lets an exception escape.
    connect(m_documents.get(), &qv::Table::afterPost, this, [this] {
        try {
            m_documents->flushBuffers();
        } catch (const std::exception& e) {
            m_services.storageError(e, fileName(), this);
        }
    });
    try {
        // The documents' table is the page's own; a register from before it gets it now.
        if (!services.database().tableExists(qv::tables::dokumente))
            services.database().createTable(qv::tables::dokumente);
        // The index is chosen before open(), and the master link comes after it, so the rows are
        // already in KatzeNr order when they are tied to the animal.
        m_documents->setIndexName(QStringLiteral("IndexKatzeNr"));
        m_documents->open();
        // Without an animal source or a table behind it, the documents stay open without a master
        // link.
        if (animal && animal->table())
            m_documents->setMasterSource(animal->table(), QStringLiteral("LaufendeNummer"),
                                         QStringLiteral("KatzeNr"));
    } catch (const std::exception& e) {
        // A failure is reported and construction goes on, so the grid and buttons are built over
        // the data source even when the table did not open.
        services.storageError(e, fileName(), this);
    }

    DBGridDokumente = new qv::DBGrid(this);
    DBGridDokumente->setObjectName(QStringLiteral("DBGridDokumente"));
    DBGridDokumente->setDataSource(m_ds);
    // Column titles come from the services' text for each tag; the German caption is passed along
    // with the tag.
    auto title = [this](int tag, const QString& german) { return m_services.text(tag, german); };
    // Date is 90 wide, text and path 300 each, and the path column takes the extra true argument.
    DBGridDokumente->setColumns(
        {qv::DBGridColumn(QStringLiteral("DokDatum"), title(TagDate, QStringLiteral("Datum")), 90),
         qv::DBGridColumn(QStringLiteral("DokTxt"), title(TagText, QStringLiteral("Text")), 300),
         qv::DBGridColumn(QStringLiteral("DokPfad"), title(TagPath, QStringLiteral("Pfad")), 300, true)});
    DBGridDokumente->horizontalHeader()->setStretchLastSection(true);

    // Each button gets its German caption, an object name and a tag, so it can be found and
    // translated later.
    auto button = [this](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnDokLaden = button(QStringLiteral("Dokument laden"), TagLoad, "BitBtnDokLaden");
    BitBtnDokShow = button(QStringLiteral("Dokument ansehen"), TagShow, "BitBtnDokShow");
    BitBtnDokLoeschen = button(QStringLiteral("Dokument löschen"), TagDelete, "BitBtnDokLoeschen");
    connect(BitBtnDokLaden, &QPushButton::clicked, this, [this] { BitBtnDokLadenClick(); });
    connect(BitBtnDokShow, &QPushButton::clicked, this, [this] { BitBtnDokShowClick(); });
    connect(BitBtnDokLoeschen, &QPushButton::clicked, this, [this] { BitBtnDokLoeschenClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnDokLaden);
    buttons->addWidget(BitBtnDokShow);
    buttons->addWidget(BitBtnDokLoeschen);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    // Stretch factor 1 gives the grid all the spare height; the button row keeps its natural
    // height.
    main->addWidget(DBGridDokumente, 1);
    main->addLayout(buttons);
}

DocumentsPage::~DocumentsPage() {
    try {
        // Exceptions from the close are swallowed because letting one leave a destructor would end
        // the program.
        if (m_documents->isOpen()) m_documents->close(); // posts pending input
    } catch (...) {
    }
}

bool DocumentsPage::postPending() {
    // Nothing to post counts as success; otherwise the result of the post is returned, and that
    // post runs beforePost and may ask the save question.
    if (!m_documents->isOpen() || !m_ds->isEditing()) return true;
    return m_ds->post();
}

void DocumentsPage::BitBtnDokLadenClick() {
    qv::Table* animal = m_animal ? m_animal->table() : nullptr;
    // A document needs a stored animal to belong to, so an empty, closed or still-inserted animal
    // record ends the click silently.
    if (!animal || !animal->isOpen() || animal->isEmpty() || animal->state() == qv::Table::State::Insert)
        return;
    // A refused or failed post of pending document input stops the load before the file dialog
    // opens.
    if (!postPending()) return;
    const QString file = m_services.chooseFile(
        {qv::FileRequest::Kind::Open, QStringLiteral("Dokument laden"), QString(), QString()}, this);
    // An empty name from the file dialog ends the click without a message.
    if (file.isEmpty()) return;
    // A name that is not an existing regular file gets the missing-file box, and no row is added.
    if (!QFileInfo(file).isFile()) {
        fileMissing(m_services, file, this);
        return;
    }
    // Every chosen file becomes a document of its own; the documents already listed keep their files.
    try {
        m_documents->append();
        m_documents->fieldByName(QStringLiteral("DokDatum")).setAsDate(QDate::currentDate());
        // completeBaseName drops only the last suffix, so "Befund.scan.pdf" becomes the text
        // "Befund.scan".
        m_documents->fieldByName(QStringLiteral("DokTxt")).setAsString(QFileInfo(file).completeBaseName());
        // The path is stored as storedPath gives it against the database's data directory;
        // resolvedPath in the show handler reverses it.
        m_documents->fieldByName(QStringLiteral("DokPfad"))
            .setAsString(qv::pictures::storedPath(file, m_services.database().dataDir()));
        // Posting through the data source runs beforePost, so the save question can still refuse
        // the new row.
        m_ds->post();
    } catch (const std::exception& e) {
        m_services.storageError(e, fileName(), this);
    }
}

void DocumentsPage::BitBtnDokShowClick() {
    // With no current document there is nothing to open.
    if (!m_documents->isOpen() || m_documents->isEmpty()) return;
    const QString path = qv::pictures::resolvedPath(
        m_documents->fieldByName(QStringLiteral("DokPfad")).asString(), m_services.database().dataDir());
    // An empty resolved path ends the click without a message.
    if (path.isEmpty()) return;
    if (!QFileInfo(path).isFile()) {
        fileMissing(m_services, path, this);
        return;
    }
    // The file is opened as a local-file URL through the services, not through a command line.
    m_services.openUrl(QUrl::fromLocalFile(path));
}

void DocumentsPage::BitBtnDokLoeschenClick() {
    if (!m_documents->isOpen() || m_documents->isEmpty()) return;
    // Only Yes goes on to delete; any other answer leaves the row.
    if (m_services.message(28, MessageService::Kind::Warning, MessageService::Yes | MessageService::No, {},
                           this) != MessageService::Yes)
        return;
    try {
        // A pending edit is dropped, not posted, before the current row is deleted.
        if (m_ds->isEditing()) m_documents->cancel();
        m_documents->deleteRecord();
        // A deletion does not pass through afterPost, so the buffers are flushed here.
        m_documents->flushBuffers();
    } catch (const std::exception& e) {
        m_services.storageError(e, fileName(), this);
    }
}
