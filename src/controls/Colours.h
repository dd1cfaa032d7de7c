#pragma once
// Colour numbers as the program stores them: 24 bits with red in the low byte and blue in the high byte.

#include <QColor>

namespace qv {

inline QColor colourFromNumber(int number) {
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

inline int numberFromColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace qv
