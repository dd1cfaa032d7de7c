// The picture and document pages on a fresh register, driven as the breeder drives them: adding
// pictures (stored relative to the data folder), the print picture when pictures go or a number is typed,
// a missing picture file, a phone photo turned upright, and documents that are added, never overwritten.

#include "register/PicturePage.h"
#include "ServicesFixture.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "language/MessageService.h"
#include "register/DocumentsPage.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

namespace {

// A JPEG whose camera stored "turn 90° clockwise to view" (EXIF orientation 6).
QByteArray jpegTurnedBy90(const QSize& stored) {
    QImage image(stored, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    const QByteArray tiff = QByteArray("II*\0\x08\0\0\0", 8) + QByteArray("\x01\0", 2) +
                            QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12) + QByteArray(4, '\0');
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    const int length = int(payload.size()) + 2;
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    app1 += payload;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

} // namespace

class PicturePageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    std::unique_ptr<Table> m_animals;
    DataSource* m_ds = nullptr;
    QList<MessageService::Request> m_messages;
    QStringList m_files; // what the file picker answers, in order
    qint64 m_animal = 0;

    QString data() const { return m_dir.path() + QStringLiteral("/Daten"); }
    QString picture(const QString& folder, const QString& name, const QColor& colour) {
        QImage image(QSize(120, 80), QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(folder).filePath(name);
        QDir().mkpath(folder);
        image.save(path, "PNG");
        return path;
    }
    QVariant value(const QString& sql) {
        Query q(*m_db, sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    QList<int> numbers() const {
        QList<int> out;
        for (const auto& m : m_messages)
            out << m.number;
        return out;
    }

private slots:
    void initTestCase() {
        DataFolder::create(data());
        m_db = std::make_unique<Database>();
        m_db->open(data());
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->settings.speichern = true;
        m_fx->fileAnswer = [this](const FileRequest&) {
            return m_files.isEmpty() ? QString() : m_files.takeFirst();
        };
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r;
            return r.buttons & MessageService::Yes ? int(MessageService::Yes) : int(MessageService::Ok);
        });
        m_db->exec(QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES ('Aika', '2')"));
        m_animal = value(QStringLiteral("SELECT MAX(LaufendeNummer) FROM catstamm")).toLongLong();
        m_animals = std::make_unique<Table>(*m_db, QStringLiteral("catstamm"));
        m_animals->open();
        m_ds = new DataSource(m_animals.get(), this);
    }
    void cleanupTestCase() { MessageService::setPresenter({}); }
    void init() { m_messages.clear(); }

    void picturesAddDeleteAndThePrintPicture() {
        PicturePage page(m_fx->services, m_ds);
        page.resize(800, 600);
        page.show();
        page.loadPictures();
        QCOMPARE(page.ZaehlerBilder, 0);
        const QString a = picture(data() + QStringLiteral("/Bilder"), QStringLiteral("a.png"), Qt::red);
        const QString b = picture(m_outside.path(), QStringLiteral("b.png"), Qt::green);
        const QString c = picture(data() + QStringLiteral("/Bilder"), QStringLiteral("c.png"), Qt::blue);
        m_files = {a, b, c};
        for (int i = 0; i < 3; ++i)
            page.BitBtnBildClick();
        QCOMPARE(page.ZaehlerBilder, 3);
        QCOMPARE(page.Strip->count(), 3);
        QCOMPARE(page.aktBild, 3);
        QVERIFY(page.LabelAnzahl->text().contains(QStringLiteral("3")));
        QVERIFY(!page.LargePicture->pixmap().isNull());
        // Inside the data folder the path is kept relative to it, outside as chosen.
        QCOMPARE(value(QStringLiteral("SELECT Bildpfad FROM bilder ORDER BY LaufendeNr LIMIT 1")).toString(),
                 QStringLiteral("Bilder/a.png"));
        QCOMPARE(value(QStringLiteral("SELECT Bildpfad FROM bilder ORDER BY LaufendeNr LIMIT 1 OFFSET 1"))
                     .toString(),
                 b);
        // Without a print picture the first one is used.
        QCOMPARE(page.BildFuerDruck, a);

        // The third picture printed; deleting the first keeps the same file printed.
        page.choosePicture(2);
        page.AuswahlfrDruck1Click();
        QVERIFY(m_ds->post());
        QCOMPARE(page.BildFuerDruck, c);
        page.choosePicture(0);
        page.BitBtnBildLClick();
        QCOMPARE(numbers(), QList<int>{27});
        QVERIFY(m_ds->post());
        QCOMPARE(value(QStringLiteral("SELECT Feld2 FROM catstamm WHERE LaufendeNummer = %1").arg(m_animal))
                     .toInt(),
                 2);
        QCOMPARE(page.ZaehlerBilder, 2);
        QCOMPARE(page.BildFuerDruck, c);

        // A number beyond the pictures is refused and clears the choice.
        m_messages.clear();
        page.DBEdit11->setText(QStringLiteral("5"));
        page.DBEdit11Exit();
        QCOMPARE(numbers(), QList<int>{13});
        QVERIFY(m_ds->post());
        QVERIFY(value(QStringLiteral("SELECT Feld2 FROM catstamm WHERE LaufendeNummer = %1").arg(m_animal))
                    .isNull());

        // A picture file that is gone: a placeholder, no message, and the print picture is the next one.
        m_messages.clear();
        QVERIFY(QFile::remove(b));
        page.loadPictures();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(page.ZaehlerBilder, 2);
        QCOMPARE(page.BildFuerDruck, c);
        page.choosePicture(0);
        QVERIFY(page.LargePicture->pixmap().isNull());

        // A chosen file that vanished before it was stored: message 24, nothing stored.
        m_files = {data() + QStringLiteral("/Bilder/fehlt.png")};
        page.BitBtnBildClick();
        QCOMPARE(numbers(), QList<int>{24});
        QCOMPARE(page.ZaehlerBilder, 2);
    }

    void phonePhotosStandUpright() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("phone.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpegTurnedBy90(QSize(200, 100)));
        f.close();
        const QImage thumb = PictureReader::thumbnail(path, QSize(67, 67));
        QVERIFY(!thumb.isNull());
        QVERIFY2(thumb.height() > thumb.width(),
                 "the stored landscape is shown as the portrait it was taken as");
        const QImage large = PictureReader::picture(path);
        QCOMPARE(large.size(), QSize(100, 200));
    }

    void documentsAreAddedNotOverwritten() {
        // A register without the documents' table gets it with the page.
        m_db->exec(QStringLiteral("DROP TABLE IF EXISTS dokumente"));
        m_db->noteSchemaChange();
        QVERIFY(!m_db->tableExists(QStringLiteral("dokumente")));
        DocumentsPage page(m_fx->services, m_ds);
        QVERIFY(m_db->tableExists(QStringLiteral("dokumente")));
        page.show();
        const QString first = picture(m_outside.path(), QStringLiteral("ahnentafel.png"), Qt::gray);
        const QString second =
            picture(data() + QStringLiteral("/Dokumente"), QStringLiteral("hd.png"), Qt::gray);
        m_files = {first, second};
        page.BitBtnDokLadenClick();
        page.BitBtnDokLadenClick();
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM dokumente WHERE KatzeNr = %1").arg(m_animal)).toInt(),
            2);
        QCOMPARE(value(QStringLiteral("SELECT DokPfad FROM dokumente ORDER BY LaufendeNr DESC LIMIT 1"))
                     .toString(),
                 QStringLiteral("Dokumente/hd.png"));
        page.BitBtnDokShowClick();
        QCOMPARE(m_fx->openedUrls, QList<QUrl>{QUrl::fromLocalFile(second)});
        // A document whose file is gone is said, not opened.
        QVERIFY(QFile::remove(second));
        m_fx->openedUrls.clear();
        page.BitBtnDokShowClick();
        QVERIFY(m_fx->openedUrls.isEmpty());
        QCOMPARE(m_messages.size(), 1);
    }
};

QV_QTEST(PicturePageTest)
#include "PicturePageTest.moc"
