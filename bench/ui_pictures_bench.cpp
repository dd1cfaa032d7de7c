// The picture strip: twenty 12-megapixel photos (4000 x 3000 JPEG) read as thumbnails, as the picture
// page does (decoded at the size shown, then cached), against decoding them whole and scaling them
// down. Prints the milliseconds of each way and their ratio; a second strip load from the cache shows
// what switching back to an animal costs. The goal is a first strip well under a second.

#include "register/PicturePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 20; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter p(&photo);
        p.fillRect(photo.rect(), QColor(40 + i * 9, 120, 200 - i * 5));
        p.setBrush(QColor(60, 40, 30));
        p.drawEllipse(QRect(800 + i * 40, 900, 2000, 1200));
        p.end();
        const QString path = dir.filePath(QStringLiteral("photo-%1.jpg").arg(i));
        photo.save(path, "JPEG", 90);
        files << path;
    }
    const QSize box(67, 67);

    QElapsedTimer t;
    t.start();
    for (const QString& f : files) {
        QImage whole(f);
        volatile int w = whole.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation).width();
        (void)w;
    }
    const double wholeMs = double(t.nsecsElapsed()) / 1e6;

    qv::PictureReader::clearCache();
    t.restart();
    for (const QString& f : files)
        qv::PictureReader::thumbnail(f, box);
    const double stripMs = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    for (const QString& f : files)
        qv::PictureReader::thumbnail(f, box);
    const double cachedMs = double(t.nsecsElapsed()) / 1e6;

    std::printf("decode whole and scale, 20 photos: %.0f ms\n", wholeMs);
    std::printf("strip of 20 thumbnails, first load: %.0f ms  ratio %.3f\n", stripMs, stripMs / wholeMs);
    std::printf("strip of 20 thumbnails, from the cache: %.1f ms  ratio %.4f\n", cachedMs,
                cachedMs / wholeMs);
    return 0;
}
