#pragma once
// The sex codes of the animal table's field Geschlecht: "1" male, "2" female, "3" neutered male, "4"
// neutered female.

#include <QString>

namespace qv {

// Whether a sex code belongs to a male ("1", "3") or a female ("2", "4"); other codes are neither.
inline bool isMaleCode(const QString& sex) {
    const QString s = sex.trimmed();
    return s == QLatin1String("1") || s == QLatin1String("3");
}

inline bool isFemaleCode(const QString& sex) {
    const QString s = sex.trimmed();
    return s == QLatin1String("2") || s == QLatin1String("4");
}

} // namespace qv
