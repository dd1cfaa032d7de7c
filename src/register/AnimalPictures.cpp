/*
 * Pure helpers for the animal window's pictures. They size a picture in its frame, keep the chosen
 * print picture valid when pictures are deleted or entered by hand, and store picture paths
 * relative to the data folder when they lie inside it. Print picture numbers are 1-based with 0
 * meaning none, while the index returned by printPictureIndex is 0-based.
 */
#include "AnimalPictures.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace qv::pictures {

QRect fitIntoFrame(const QSize& natural, const QSize& frame, int margin, bool fit) {
    if (natural.isEmpty() || frame.isEmpty()) return {};
    QSize size = natural;
    if (fit) {
        const int width = std::max(1, frame.width() - 2 * margin);
        const int height = std::max(1, frame.height() - 2 * margin);
        // The picture is scaled to the inner width first, and to the inner height when too tall.
        // For 400x300 in a 220x120 frame with margin 10, 200x150 is too tall, so it becomes
        // 133x100 at (43, 10).
        size = QSize(width, int(std::lround(double(natural.height()) * width / natural.width())));
        if (size.height() > height)
            size = QSize(int(std::lround(double(natural.width()) * height / natural.height())), height);
        // Extreme aspect ratios can round a side to 0; the minimum of 1x1 keeps the rectangle
        // non-empty.
        size = size.expandedTo(QSize(1, 1));
    }
    // Unfitted pictures keep their natural size, so offsets go negative when the picture is larger
    // than the frame.
    return QRect(QPoint((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size);
}

int printPictureAfterDelete(int printPicture, int deleted) {
    if (printPicture <= 0) return 0;
    if (deleted == printPicture) return 0;
    // Deleting an earlier picture shifts the chosen one down: chosen 3, deleted 1 gives 2;
    // deleting the chosen one clears the choice.
    if (deleted < printPicture) return printPicture - 1;
    return printPicture;
}

PrintEntry checkPrintEntry(const QString& text, int pictureCount) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {PrintEntry::Kind::Nothing, 0};
    if (pictureCount <= 0) return {PrintEntry::Kind::Clear, 0};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1 || n > pictureCount) return {PrintEntry::Kind::Refused, 0};
    return {PrintEntry::Kind::Set, n};
}

// Falls back to the first picture whose file exists; for {false, true, true} with choice 1, index
// 1 is returned.
int printPictureIndex(const QVector<bool>& fileExists, int printPicture) {
    if (printPicture >= 1 && printPicture <= fileExists.size() && fileExists[printPicture - 1])
        return printPicture - 1;
    for (int i = 0; i < fileExists.size(); ++i)
        if (fileExists[i]) return i;
    return -1;
}

QString storedPath(const QString& absolute, const QString& dataFolder) {
    if (absolute.isEmpty() || dataFolder.isEmpty()) return absolute;
    const QString file = QFileInfo(absolute).absoluteFilePath();
    const QString folder = QDir(dataFolder).absolutePath();
    const QString relative = QDir(folder).relativeFilePath(file);
    // Paths outside the data folder, or on another drive where no relative path exists, stay
    // absolute.
    if (relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative)) return absolute;
    return relative;
}

QString resolvedPath(const QString& stored, const QString& dataFolder) {
    if (stored.isEmpty() || QDir::isAbsolutePath(stored) || dataFolder.isEmpty()) return stored;
    return QDir(dataFolder).absoluteFilePath(stored);
}

} // namespace qv::pictures
