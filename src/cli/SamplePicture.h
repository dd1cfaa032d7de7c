#pragma once
// The sample's photos: a plain 24-bit BMP (readable everywhere, written without a picture library) of a
// dog-coloured figure on a meadow under the sky, different per coat and position.

#include <QByteArray>

namespace qv {

// width x height pixels; `coat` picks one of four coat colours, `shift` moves the dog to the right.
QByteArray sampleDogPicture(int width, int height, int coat, int shift);

} // namespace qv
