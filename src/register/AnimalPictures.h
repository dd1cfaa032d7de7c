#pragma once
// The rules of an animal's pictures without a screen: fitting a picture into its frame, the print
// picture (`Feld2`, counted from 1 in picture order) when pictures are deleted or a number is typed, and
// where a picture's path is stored. A picture inside the data folder is stored relative to it, so a
// backup and restore of the folder, or a move to another machine, keeps every picture.

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace qv::pictures {

// Where a picture of natural size goes in a frame, centred. With `fit` (always for thumbnails and the
// master-data picture, for the large picture when the setting asks for it) it is scaled to the frame's
// width less twice the margin keeping its proportions, or to the frame's height less twice the margin
// when that is the tighter bound; without it the picture keeps its natural size.
QRect fitIntoFrame(const QSize& natural, const QSize& frame, int margin, bool fit);

// `Feld2` after picture `deleted` (1-based) was deleted: 0 (none) when it was the print picture, one
// less when it lay before it, else unchanged.
int printPictureAfterDelete(int printPicture, int deleted);

// What typing a number into "Druck  von Bild" does when the box is left.
struct PrintEntry {
    enum class Kind {
        Nothing, // empty box
        Clear,   // no pictures: the box is cleared
        Refused, // out of range: message 13, `Feld2` cleared
        Set,     // `Feld2` = number
    };
    Kind kind = Kind::Nothing;
    int number = 0;
};
PrintEntry checkPrintEntry(const QString& text, int pictureCount);

// The picture printouts use: the one numbered `Feld2` when its file exists, else the first whose file
// exists; -1 when none (0-based index).
int printPictureIndex(const QVector<bool>& fileExists, int printPicture);

// The path stored for a picture chosen at `absolute`: relative to the data folder when inside it.
QString storedPath(const QString& absolute, const QString& dataFolder);
// The file a stored path stands for.
QString resolvedPath(const QString& stored, const QString& dataFolder);

} // namespace qv::pictures
