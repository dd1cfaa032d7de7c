/*
 * Builds the picture page of the animal window and keeps its shown state in step with the picture
 * table. The constructor opens that table as the detail of the animal's table, linked from
 * LaufendeNummer to KatzeNr. loadPictures reads the visible rows into m_paths and m_exists, fills
 * the strip with thumbnails and marks the print picture taken from the animal's Feld2.
 * choosePicture moves the table's cursor to the chosen row, so the two caption memos bound to
 * m_dsPictures show that row, and then draws the picture large. Adding and deleting change the
 * table first and then call loadPictures again, so the lists, the counters and the strip are
 * always rebuilt together. PictureReader holds static helpers and one thumbnail cache for the
 * whole program.
 */
#include "PicturePage.h"

#include "AnimalPictures.h"
#include "controls/DBMemo.h"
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

#include <QAction>
#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;
namespace pic = qv::pictures;

namespace {
// Numbers attached to widgets with qv::setTag. Enum counting makes TagDelete 3301 and so on up to
// TagChoosePrint 3305.
enum Tag { TagAdd = 3300, TagDelete, TagPrint, TagCaption1, TagCaption2, TagChoosePrint };
// Message numbers handed to the message service for the refused print number, the missing file and
// the delete question.
constexpr int MsgOutOfRange = 13;
constexpr int MsgNotFound = 24;
constexpr int MsgDelete = 27;
// Thumbnail size. It also sets the strip's icon size and the strip's fixed height of 67 + 40 = 107
// pixels.
const QSize ThumbSize(67, 67);

// Shown in the strip for a picture whose file is missing or can't be decoded. Lines end at width-1
// and height-1 because those are the last pixels of the image.
QImage placeholder(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter p(&image);
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

// With no pictures the page shows this text with 0 and 0.
QString countText(int current, int count) {
    return MessageService::inLanguage(QStringLiteral("Bild %1 von %2"), QStringLiteral("Picture %1 of %2"),
                                      QStringLiteral("Foto %1 van %2"))
        .arg(current)
        .arg(count);
}
} // namespace

namespace qv {

namespace {
// Created on first use and shared by every page. Its cost is counted in bytes, so it holds at most
// 64 MiB of images. When full, QCache drops the least recently used entries and deletes the images
// it owns.
QCache<QString, QImage>& thumbnailCache() {
    static QCache<QString, QImage> cache(64 * 1024 * 1024); // cost: bytes
    return cache;
}
} // namespace

// Returns a null image when the path is not a file or can't be decoded. The key holds the
// modification time, so a file changed on disk is read again. The key also holds the box, so each
// thumbnail size is cached on its own.
QImage PictureReader::thumbnail(const QString& path, const QSize& box) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    const QString key = QStringLiteral("%1|%2|%3x%4")
                            .arg(info.absoluteFilePath())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(box.width())
                            .arg(box.height());
    // A hit returns a copy of the cached image; QImage shares its data implicitly, so the copy is
    // cheap.
    if (QImage* cached = thumbnailCache().object(key)) return *cached;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size comes from the file header without decoding. When the format can't report it, the
    // size is invalid and the image is decoded at full size.
    const QSize natural = reader.size();
    if (natural.isValid()) {
        // Decode no larger than needed (twice the box keeps it sharp on dense screens); the orientation
        // turn that follows keeps the scale.
        const QSize wanted = natural.scaled(box * 2, Qt::KeepAspectRatio);
        if (wanted.width() < natural.width()) reader.setScaledSize(wanted);
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Scales both ways, so a picture smaller than the box is enlarged to fill it.
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The cache takes ownership of the heap copy, with its byte size as cost. If one image costs
    // more than the cache's maximum, QCache deletes it instead of keeping it.
    thumbnailCache().insert(key, new QImage(image), int(image.sizeInBytes()));
    return image;
}

// Not cached. An invalid fitInto (the default) decodes at natural size. Otherwise the decode
// shrinks to fit, but never enlarges. Returns a null image on failure.
QImage PictureReader::picture(const QString& path, const QSize& fitInto) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (fitInto.isValid() && natural.isValid()) {
        const QSize wanted = natural.scaled(fitInto, Qt::KeepAspectRatio);
        if (wanted.width() < natural.width()) reader.setScaledSize(wanted);
    }
    return reader.read();
}

// Format names are lowercased before the duplicate check, so jpg, jpeg and png appear only once,
// at the front.
QString PictureReader::openFilter() {
    QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString p = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!patterns.contains(p)) patterns << p;
    }
    const QString all = patterns.join(QLatin1Char(' '));
    return MessageService::inLanguage(QStringLiteral("Bilder"), QStringLiteral("Pictures"),
                                      QStringLiteral("Foto's")) +
           QStringLiteral(" (%1);;JPEG (*.jpg *.jpeg);;PNG (*.png)").arg(all);
}

// The next thumbnail call decodes from the file again.
void PictureReader::clearCache() {
    thumbnailCache().clear();
}

} // namespace qv

// A storage error while opening is reported and the page is still built. loadPictures checks
// isOpen before reading.
PicturePage::PicturePage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services), m_animal(animal) {
    setObjectName(QStringLiteral("TabBild"));
    m_pictures = std::make_unique<qv::Table>(services.database(), qv::tables::bilder);
    // Created before the table is opened, so the memos can bind to it even if opening fails.
    m_dsPictures = services.dataSource(m_pictures.get(), this);
    try {
        m_pictures->setIndexName(QStringLiteral("IndexKatzeNr"));
        m_pictures->open();
        if (animal && animal->table())
            m_pictures->setMasterSource(animal->table(), QStringLiteral("LaufendeNummer"),
                                        QStringLiteral("KatzeNr"));
    } catch (const std::exception& e) {
        services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
    }

    Strip = new QListWidget(this);
    Strip->setObjectName(QStringLiteral("ScrollBoxBilder"));
    // A single row of icons that does not wrap and scrolls sideways. Static movement stops the
    // user from dragging items.
    Strip->setViewMode(QListView::IconMode);
    Strip->setFlow(QListView::LeftToRight);
    Strip->setWrapping(false);
    Strip->setMovement(QListView::Static);
    Strip->setIconSize(ThumbSize);
    Strip->setSpacing(6);
    Strip->setFixedHeight(ThumbSize.height() + 40);
    Strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A right click shows the choosePrint action. The same action is added to the large picture
    // below.
    Strip->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* choosePrint = new QAction(QStringLiteral("Auswahl für Druck"), Strip);
    choosePrint->setObjectName(QStringLiteral("AuswahlfrDruck1"));
    qv::setTag(choosePrint, TagChoosePrint);
    Strip->addAction(choosePrint);
    connect(choosePrint, &QAction::triggered, this, [this] { AuswahlfrDruck1Click(); });
    // A row of -1 comes from clearing the strip. A row equal to the current picture is ignored, so
    // selecting a row from code never calls choosePicture a second time.
    connect(Strip, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != aktBild - 1) choosePicture(row);
    });

    LargePicture = new QLabel(this);
    LargePicture->setObjectName(QStringLiteral("KatzeImage"));
    LargePicture->setAlignment(Qt::AlignCenter);
    LargePicture->setMinimumSize(200, 150);
    // Ignored keeps the pixmap from setting the label's size. The layout gives the label its
    // space, and showLarge scales into it.
    LargePicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    LargePicture->setContextMenuPolicy(Qt::ActionsContextMenu);
    LargePicture->addAction(choosePrint);
    LabelAnzahl = new QLabel(countText(0, 0), this);
    LabelAnzahl->setObjectName(QStringLiteral("LabelAnzahl"));
    LabelPfad = new QLabel(this);
    LabelPfad->setObjectName(QStringLiteral("LabelPfad"));
    LabelPfad->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Both captions bind to the picture data source, so they show the fields of the current
    // picture row. The height is three text lines plus 10 pixels.
    auto memo = [this](const char* name, const char* field) {
        auto* m = new qv::DBMemo(this);
        m->setObjectName(QLatin1String(name));
        m->setDataSource(m_dsPictures);
        m->setDataField(QLatin1String(field));
        m->setFixedHeight(fontMetrics().lineSpacing() * 3 + 10);
        return m;
    };
    BildMemo1 = memo("BildMemo1", "BildMemo1");
    BildMemo2 = memo("BildMemo2", "BildMemo2");

    DBEdit11 = new QLineEdit(this);
    DBEdit11->setObjectName(QStringLiteral("DBEdit11"));
    // Accepts 0 to 999 only. DBEdit11Exit checks the number again against the picture count.
    DBEdit11->setValidator(new QIntValidator(0, 999, DBEdit11));
    DBEdit11->setMaximumWidth(60);
    // editingFinished fires on Enter and when the field loses focus.
    connect(DBEdit11, &QLineEdit::editingFinished, this, [this] { DBEdit11Exit(); });
    auto* printLabel = new QLabel(QStringLiteral("Druck  von Bild"), this);
    qv::setTag(printLabel, TagPrint);
    printLabel->setBuddy(DBEdit11);

    BitBtnBild = new QPushButton(QStringLiteral("Bi&ld laden"), this);
    BitBtnBild->setObjectName(QStringLiteral("BitBtnBild"));
    qv::setTag(BitBtnBild, TagAdd);
    BitBtnBildL = new QPushButton(QStringLiteral("B&ild löschen"), this);
    BitBtnBildL->setObjectName(QStringLiteral("BitBtnBildL"));
    qv::setTag(BitBtnBildL, TagDelete);
    connect(BitBtnBild, &QPushButton::clicked, this, [this] { BitBtnBildClick(); });
    connect(BitBtnBildL, &QPushButton::clicked, this, [this] { BitBtnBildLClick(); });

    auto* captions = new QVBoxLayout;
    auto* c1 = new QLabel(QStringLiteral("Bildunterschrift 1"), this);
    qv::setTag(c1, TagCaption1);
    auto* c2 = new QLabel(QStringLiteral("Bildunterschrift 2"), this);
    qv::setTag(c2, TagCaption2);
    captions->addWidget(c1);
    captions->addWidget(BildMemo1);
    captions->addWidget(c2);
    captions->addWidget(BildMemo2);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(printLabel);
    printRow->addWidget(DBEdit11);
    printRow->addStretch();
    captions->addLayout(printRow);
    captions->addStretch();
    captions->addWidget(BitBtnBild);
    captions->addWidget(BitBtnBildL);

    auto* large = new QVBoxLayout;
    large->addWidget(LargePicture, 1);
    large->addWidget(LabelAnzahl);
    large->addWidget(LabelPfad);
    auto* lower = new QHBoxLayout;
    lower->addLayout(large, 3);
    lower->addLayout(captions, 1);
    // The strip sits on top. Below it, the large picture takes three parts of the width and the
    // captions one part.
    auto* main = new QVBoxLayout(this);
    main->addWidget(Strip);
    main->addLayout(lower, 1);
}

// Exceptions may not leave a destructor, so a failing close is swallowed.
PicturePage::~PicturePage() {
    try {
        if (m_pictures->isOpen()) m_pictures->close();
    } catch (...) {
        // Captions were posted when the animal moved; an error then was reported.
    }
}

// Picture paths are resolved against the database's data folder and checked for length against it.
QString PicturePage::dataFolder() const {
    return m_services.database().dataDir();
}

// A 1-based picture number taken from the animal's Feld2. It is 0 when there is no animal table,
// or when that table is closed or empty.
int PicturePage::printPictureNumber() const {
    qv::Table* t = m_animal ? m_animal->table() : nullptr;
    if (!t || !t->isOpen() || t->isEmpty()) return 0;
    return t->fieldByName(QStringLiteral("Feld2")).asInteger();
}

// All shown state is reset first, so a storage error leaves an empty page. Signals are blocked
// while the strip is cleared, so currentRowChanged can't reach choosePicture with stale lists.
void PicturePage::loadPictures() {
    Strip->blockSignals(true);
    Strip->clear();
    Strip->blockSignals(false);
    m_paths.clear();
    m_exists.clear();
    ZaehlerBilder = 0;
    aktBild = 0;
    BildFuerDruck.clear();
    try {
        // Pending caption input is posted before refresh, so it is not lost when the rows are read
        // again.
        if (m_pictures->isOpen() && m_dsPictures->isEditing()) m_dsPictures->post();
        if (m_pictures->isOpen()) {
            m_pictures->refresh();
            for (m_pictures->first(); !m_pictures->eof(); m_pictures->next()) {
                const QString path = pic::resolvedPath(
                    m_pictures->fieldByName(QStringLiteral("Bildpfad")).asString(), dataFolder());
                m_paths << path;
                // Existence is remembered, so missing files get the placeholder and showLarge
                // skips them without an error box.
                m_exists << QFileInfo(path).isFile();
            }
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
    }
    // Taken from the lists, so after an error partway through reading it counts only the rows read
    // so far.
    ZaehlerBilder = int(m_paths.size());
    Strip->blockSignals(true);
    for (int i = 0; i < m_paths.size(); ++i) {
        // Missing files are not read; a failed read also falls back to the placeholder.
        QImage thumb = m_exists[i] ? qv::PictureReader::thumbnail(m_paths[i], ThumbSize) : QImage();
        if (thumb.isNull()) thumb = placeholder(ThumbSize);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1), Strip);
        item->setToolTip(m_paths[i]);
    }
    Strip->blockSignals(false);
    // The print mark is set before a picture is chosen. Without pictures, the large picture and
    // path are cleared and the count shows 0 of 0.
    markPrintPicture();
    if (ZaehlerBilder > 0)
        choosePicture(0);
    else {
        LargePicture->clear();
        LabelPfad->clear();
        updateCount();
    }
}

// BildFuerDruck is empty when pic::printPictureIndex returns a negative index. The strip marks the
// item whose 1-based number equals Feld2 with a bullet and blue text. The signal is emitted on
// every call, even when nothing changed.
void PicturePage::markPrintPicture() {
    const int index = pic::printPictureIndex(m_exists, printPictureNumber());
    BildFuerDruck = index >= 0 ? m_paths[index] : QString();
    const int printNumber = printPictureNumber();
    for (int i = 0; i < Strip->count(); ++i) {
        QListWidgetItem* item = Strip->item(i);
        const bool marked = i + 1 == printNumber;
        item->setText(marked ? QStringLiteral("%1 •").arg(i + 1) : QString::number(i + 1));
        item->setForeground(marked ? QBrush(Qt::blue) : QBrush());
    }
    // An empty field stands for no print picture, that is Feld2 equal to 0.
    DBEdit11->setText(printNumber > 0 ? QString::number(printNumber) : QString());
    emit printPictureChanged(BildFuerDruck);
}

void PicturePage::updateCount() {
    LabelAnzahl->setText(countText(aktBild, ZaehlerBilder));
}

// An out-of-range index is ignored. If posting the pending caption input fails, the page stays on
// the current picture. The cursor is moved by counting from the first row, in the order the strip
// was filled. For example, index 2 reaches the third row and sets aktBild to 3.
void PicturePage::choosePicture(int index) {
    if (index < 0 || index >= ZaehlerBilder) return;
    try {
        if (m_dsPictures->isEditing() && !m_dsPictures->post()) return;
        m_pictures->first();
        m_pictures->moveBy(index);
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
    }
    aktBild = index + 1;
    Strip->blockSignals(true);
    // Blocked so the strip's handler is not fired by this selection.
    Strip->setCurrentRow(index);
    Strip->blockSignals(false);
    LabelPfad->setText(m_paths[index]);
    LabelPfad->setToolTip(m_paths[index]);
    showLarge();
    updateCount();
}

// The label is cleared first, so a missing or unreadable file leaves it blank. With the
// BildAnpassen setting on, the picture is decoded near the label's size and scaled to the
// rectangle pic::fitIntoFrame returns. With the setting off, the picture keeps its natural size.
void PicturePage::showLarge() {
    LargePicture->clear();
    if (aktBild < 1 || aktBild > ZaehlerBilder || !m_exists[aktBild - 1]) return;
    const bool fit = m_services.settings().BildAnpassen;
    const QSize frame = LargePicture->size();
    QImage image = qv::PictureReader::picture(m_paths[aktBild - 1], fit ? frame : QSize());
    if (image.isNull()) return;
    const QRect target = pic::fitIntoFrame(image.size(), frame, 0, fit);
    if (fit && target.isValid())
        image = image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    LargePicture->setPixmap(QPixmap::fromImage(image));
}

void PicturePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Reads the picture again at the new frame size, but only while the page can be seen.
    if (isVisible()) showLarge();
}

void PicturePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page was filled while hidden: the large picture takes the frame it has now.
    showLarge();
}

// Works only when the animal table is open and not empty, and not while a new animal is being
// inserted. An empty file name means the dialog was cancelled.
void PicturePage::BitBtnBildClick() {
    qv::Table* animal = m_animal ? m_animal->table() : nullptr;
    if (!animal || !animal->isOpen() || animal->isEmpty() || animal->state() == qv::Table::State::Insert)
        return;
    const QString file = m_services.chooseFile({qv::FileRequest::Kind::Open, QStringLiteral("Bild laden"),
                                                QString(), qv::PictureReader::openFilter()},
                                               this);
    if (file.isEmpty()) return;
    if (!QFileInfo(file).isFile()) {
        m_services.message(MsgNotFound, MessageService::Kind::Error, MessageService::Ok,
                           QStringLiteral(" ") + file, this);
        return;
    }
    // The length check is skipped when the catalogue has no definition for the field or gives it
    // size 0.
    const QString stored = pic::storedPath(file, dataFolder());
    const qv::TableDef* def = qv::catalogue::find(qv::tables::bilder);
    const qv::FieldDef* field = def ? def->field(QStringLiteral("Bildpfad")) : nullptr;
    if (field && field->size > 0 && stored.size() > field->size) {
        // The register keeps paths of limited length; a cut path would lose the picture.
        m_services.messageBox(
            MessageService::inLanguage(
                QStringLiteral(
                    "Der Pfad des Bildes ist länger als %1 Zeichen. Bitte legen Sie das Bild in einen "
                    "Ordner mit kürzerem Pfad, zum Beispiel in den Datenordner.")
                    .arg(field->size),
                QStringLiteral(
                    "The picture's path is longer than %1 characters. Please put the picture in a folder "
                    "with a shorter path, for example the data folder.")
                    .arg(field->size),
                QStringLiteral(
                    "Het pad van de foto is langer dan %1 tekens. Zet de foto in een map met een korter "
                    "pad, bijvoorbeeld de gegevensmap.")
                    .arg(field->size)),
            MessageService::Kind::Error, MessageService::Ok, this);
        return;
    }
    // Pending caption input is posted first. Then a new row takes the path, and it is posted and
    // flushed before the page is rebuilt. On failure the page stays as it was.
    try {
        if (m_dsPictures->isEditing()) m_dsPictures->post();
        m_pictures->append();
        m_pictures->fieldByName(QStringLiteral("Bildpfad")).setAsString(stored);
        m_pictures->post();
        m_pictures->flushBuffers();
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
        return;
    }
    loadPictures();
    // Shows the last picture of the rebuilt strip.
    choosePicture(ZaehlerBilder - 1);
}

// Needs a current picture and a Yes to the question. Caption input is cancelled, not posted,
// because its row is about to go.
void PicturePage::BitBtnBildLClick() {
    if (aktBild < 1 || ZaehlerBilder == 0) return;
    if (m_services.message(MsgDelete, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                           {}, this) != MessageService::Yes)
        return;
    const int deleted = aktBild;
    try {
        m_dsPictures->cancel();
        m_pictures->first();
        m_pictures->moveBy(deleted - 1);
        m_pictures->deleteRecord();
        m_pictures->flushBuffers();
        // The print number is recomputed by pic::printPictureAfterDelete for the deleted position.
        // It is written to Feld2 only when it changed and the animal can be edited; 0 clears the
        // field.
        const int before = printPictureNumber();
        const int after = pic::printPictureAfterDelete(before, deleted);
        if (after != before && m_animal->edit()) {
            qv::Field& f = m_animal->table()->fieldByName(QStringLiteral("Feld2"));
            if (after > 0)
                f.setAsInteger(after);
            else
                f.clear();
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
    }
    loadPictures();
    // Keeps the same position, or the new last picture. Deleting picture 3 of 3 gives min(3,2)-1 =
    // 1, so picture 2 is shown. Deleting the only picture gives -1, which choosePicture ignores.
    choosePicture(std::min(deleted, ZaehlerBilder) - 1);
}

// pic::checkPrintEntry sorts the text against the picture count. Nothing changes nothing, and a
// Set equal to the current number changes nothing either. Every other kind, Refused included after
// its message, clears Feld2; only Set writes the number. Errors go to the animal data source's
// handler, and the strip mark is refreshed afterwards.
void PicturePage::DBEdit11Exit() {
    qv::Table* animal = m_animal ? m_animal->table() : nullptr;
    if (!animal || !animal->isOpen() || animal->isEmpty()) return;
    const pic::PrintEntry entry = pic::checkPrintEntry(DBEdit11->text(), ZaehlerBilder);
    using K = pic::PrintEntry::Kind;
    if (entry.kind == K::Nothing) return;
    if (entry.number == printPictureNumber() && entry.kind == K::Set) return;
    if (entry.kind == K::Refused)
        m_services.message(MsgOutOfRange, MessageService::Kind::Information, MessageService::Ok, {}, this);
    if (!m_animal->edit()) return;
    try {
        qv::Field& f = animal->fieldByName(QStringLiteral("Feld2"));
        if (entry.kind == K::Set)
            f.setAsInteger(entry.number);
        else
            f.clear();
    } catch (const std::exception& e) {
        m_animal->handleError(e);
    }
    markPrintPicture();
}

// The current picture's number is put into the field and handled as if it had been typed.
void PicturePage::AuswahlfrDruck1Click() {
    if (aktBild < 1) return;
    DBEdit11->setText(QString::number(aktBild));
    DBEdit11Exit();
}
