/*
 * Shows and edits the entries of one kennel and category. A name grid, a stretched picture and a
 * note memo all hang on one data source over the register's entry table, so they follow the same
 * current entry. showCategory and followKennel store the kennel and category and narrow the table
 * to that pair with a key range. The table's new-record hook stamps the same pair on each new
 * entry, which keeps new entries inside the range. A before-post hook discards nameless entries
 * and asks first when the speichern setting is off; storage errors are reported with the table's
 * file name.
 */
#include "KennelGallery.h"

#include "controls/DBGrid.h"
#include "controls/DBImage.h"
#include "controls/DBMemo.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

enum Tag {
    TagLoadPicture = 6130,
    TagClearPicture,
    TagDeleteEntry,
    TagBack,
    TagNote = 6135,
};
// These are message numbers handed to the program's message service: the post question, the delete
// question and the unreadable-picture error.
constexpr int MsgSave = 29;
constexpr int MsgDeleteEntry = 31;
constexpr int MsgPictureUnreadable = 340;

} // namespace

KennelGallery::KennelGallery(qv::ProgramServices& services, qv::Table& entries, QWidget* parent)
    : QFrame(parent), m_services(services), m_entries(entries) {
    setObjectName(QStringLiteral("PanelGalerie"));
    setFrameShape(QFrame::StyledPanel);
    DataSourceEntries = services.dataSource(&entries, this);
    LabelHeading = new QLabel(this);
    LabelHeading->setObjectName(QStringLiteral("LabelHeading"));
    QFont bold = LabelHeading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LabelHeading->setFont(bold);

    DBGridInfo = new qv::DBGrid(this);
    DBGridInfo->setObjectName(QStringLiteral("DBGridInfo"));
    DBGridInfo->setDataSource(DataSourceEntries);
    DBGridInfo->setColumns({{QStringLiteral("Name"), QStringLiteral("Name"), 220}});
    DBGridInfo->setMinimumWidth(240);

    DBImageBild = new qv::DBImage(this);
    DBImageBild->setObjectName(QStringLiteral("DBImageBild"));
    DBImageBild->setDataSource(DataSourceEntries);
    DBImageBild->setDataField(QStringLiteral("Bild"));
    DBImageBild->setStretch(true);
    DBImageBild->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    DBImageBild->setMinimumSize(240, 180);

    DBMemoInfo = new qv::DBMemo(this);
    DBMemoInfo->setObjectName(QStringLiteral("DBMemoInfo"));
    DBMemoInfo->setDataSource(DataSourceEntries);
    DBMemoInfo->setDataField(QStringLiteral("Memo1"));
    auto* note = new QLabel(QStringLiteral("&Bemerkung"), this);
    qv::setTag(note, TagNote);
    note->setBuddy(DBMemoInfo);

    // Each button gets its name and tag here. The back button's object name is BitBtnZurueckInfo,
    // and it gets no handler here because the register window closes the gallery.
    auto button = [this](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnBildladen = button(QStringLiteral("&Bild laden"), TagLoadPicture, "BitBtnBildladen");
    BitBtnBildloeschen = button(QStringLiteral("Bil&d löschen"), TagClearPicture, "BitBtnBildloeschen");
    BitBtnLoeschenInfo = button(QStringLiteral("Katze Löschen"), TagDeleteEntry, "BitBtnLoeschenInfo");
    BitBtnZurueck = button(QStringLiteral("Z&urück"), TagBack, "BitBtnZurueckInfo");
    connect(BitBtnBildladen, &QPushButton::clicked, this, [this] { BitBtnBildladenClick(); });
    connect(BitBtnBildloeschen, &QPushButton::clicked, this, [this] { BitBtnBildloeschenClick(); });
    connect(BitBtnLoeschenInfo, &QPushButton::clicked, this, [this] { BitBtnLoeschenInfoClick(); });

    // The picture takes three parts of the right column's height to the memo's one. The grid keeps
    // its own width while the right side takes the rest.
    auto* right = new QVBoxLayout;
    right->addWidget(DBImageBild, 3);
    right->addWidget(note);
    right->addWidget(DBMemoInfo, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtnBildladen, BitBtnBildloeschen, BitBtnLoeschenInfo})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtnZurueck);
    auto* top = new QHBoxLayout;
    top->addWidget(DBGridInfo, 0);
    top->addLayout(right, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelHeading);
    l->addLayout(top, 1);
    l->addLayout(buttons);
    connectEvents();
}

void KennelGallery::connectEvents() {
    // A new entry gets the gallery's current kennel and category, the same pair applyRange uses as
    // the range key, so the posted entry stays in the shown list.
    m_entries.onNewRecord = [this](qv::Table& t) {
        t.fieldByName(QStringLiteral("Zwinger")).setValue(m_kennel);
        t.fieldByName(QStringLiteral("KatzeArt")).setValue(m_category);
    };
    // Throwing qv::Abort after cancel stops the post and drops the input. The save question comes
    // first, so a nameless entry is discarded even after the user answered Yes; a name of only
    // spaces counts as empty.
    m_entries.beforePost = [this](qv::Table& t) {
        if (!m_services.settings().speichern &&
            m_services.message(MsgSave, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, this) != MessageService::Yes) {
            t.cancel();
            throw qv::Abort();
        }
        // An entry without a name is never kept.
        if (t.fieldByName(QStringLiteral("Name")).asString().trimmed().isEmpty()) {
            t.cancel();
            throw qv::Abort();
        }
    };
    // Closing posts pending input first; what was posted is written out.
    m_entries.beforeClose = [](qv::Table& t) { t.flushBuffers(); };
}

void KennelGallery::applyRange() {
    try {
        // This runs before the range moves, while the entry being edited still belongs to the old
        // kennel and category.
        DataSourceEntries->checkBrowseMode();
        // Both bounds are the same key, so only that pair is shown: kennel 42, category 2 gives
        // the range (42, 2) to (42, 2).
        const QVariantList key{m_kennel, m_category};
        m_entries.setRange(key, key);
        m_entries.first();
        // A new range only moves the cursor; the list shows the new entries.
        DBGridInfo->gridModel()->reload();
    } catch (const std::exception& e) {
        report(e);
    }
}

void KennelGallery::showCategory(qint64 kennel, int category) {
    m_kennel = kennel;
    m_category = category;
    applyRange();
}

void KennelGallery::followKennel(qint64 kennel) {
    // The category stays as it is, and an unchanged kennel leaves the range and cursor untouched.
    if (kennel == m_kennel) return;
    m_kennel = kennel;
    applyRange();
}

void KennelGallery::setHeading(const QString& text) {
    LabelHeading->setText(text);
}

void KennelGallery::setEntryButtonsVisible(bool visible) {
    for (QPushButton* b : {BitBtnBildladen, BitBtnBildloeschen, BitBtnLoeschenInfo})
        b->setVisible(visible);
}

// Returns false only when a pending post fails. A closed table counts as finished, and a failing
// write is reported but still returns true.
bool KennelGallery::finishEditing() {
    if (!m_entries.isOpen()) return true;
    if (DataSourceEntries->isEditing() && !DataSourceEntries->post()) return false;
    try {
        m_entries.flushBuffers();
    } catch (const std::exception& e) {
        report(e);
    }
    return true;
}

// Kennel 0 means there is no kennel to attach the picture to. An empty table is accepted only
// while a new entry is being inserted.
void KennelGallery::BitBtnBildladenClick() {
    // A picture belongs to an entry: there must be one, or one being entered.
    if (!m_entries.isOpen() || m_kennel == 0 ||
        (m_entries.isEmpty() && m_entries.state() != qv::Table::State::Insert))
        return;
    // The user's pictures folder when there is one, else the home folder.
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QDir(start).exists()) start = QDir::homePath();
    // The dialog caption is the button text without its mnemonic marker, so "&Bild laden" becomes
    // "Bild laden".
    QString caption = BitBtnBildladen->text();
    caption.remove(QLatin1Char('&'));
    const QString file = m_services.chooseFile(
        {qv::FileRequest::Kind::Open, caption, start, QStringLiteral("Bitmap (*.bmp)")}, this);
    if (file.isEmpty()) return;
    QFile in(file);
    QByteArray bytes;
    // A file that cannot be opened leaves the bytes empty and ends in the same error as data
    // QImage cannot decode, whatever the dialog's filter.
    if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
    // Only what shows as a picture is stored.
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        m_services.message(MsgPictureUnreadable, MessageService::Kind::Error, MessageService::Ok,
                           QStringLiteral(" ") + file, this);
        return;
    }
    try {
        // Edit is entered only when not already editing, so an insert in progress keeps its state.
        // The file's bytes are stored as read, and nothing is posted here.
        if (!DataSourceEntries->isEditing()) m_entries.edit();
        m_entries.fieldByName(QStringLiteral("Bild")).setValue(bytes);
    } catch (const std::exception& e) {
        report(e);
    }
}

void KennelGallery::BitBtnBildloeschenClick() {
    // Unlike loading, clearing needs a stored entry; an insert on an empty table is ignored.
    if (!m_entries.isOpen() || m_entries.isEmpty()) return;
    try {
        if (!DataSourceEntries->isEditing()) m_entries.edit();
        m_entries.fieldByName(QStringLiteral("Bild")).clear();
    } catch (const std::exception& e) {
        report(e);
    }
}

// The question comes first. Then an insert in progress is cancelled rather than deleted, and an
// empty table without an insert changes nothing.
void KennelGallery::BitBtnLoeschenInfoClick() {
    if (!m_entries.isOpen()) return;
    if (m_services.message(MsgDeleteEntry, MessageService::Kind::Warning,
                           MessageService::Yes | MessageService::No, {}, this) != MessageService::Yes)
        return;
    try {
        if (m_entries.state() == qv::Table::State::Insert)
            m_entries.cancel();
        else if (!m_entries.isEmpty())
            m_entries.deleteRecord();
    } catch (const std::exception& e) {
        report(e);
    }
}

void KennelGallery::report(const std::exception& e) {
    m_services.storageError(e, qv::catalogue::fileNameOf(m_entries.tableName()), this);
}
