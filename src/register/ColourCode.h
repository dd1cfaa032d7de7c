#pragma once
// The colour text of an animal and the breed/colour code of the cat edition, without a screen. A colour
// with breed information is listed and stored as "(BRI) blue"; the code box shows the breed's short name
// and the colour's number ("BRI a"), and a code typed there chooses breed and colour.

#include <QString>
#include <QVector>
#include <optional>

namespace qv::colourcode {

struct ColourText {
    QString breedInfo; // between the brackets; empty without
    QString name;
};
// "(BRI) blue" -> {BRI, blue}; "blue" -> {"", blue}.
ColourText split(const QString& text);

struct Colour {
    qint64 number = 0; // LaufendeNummer
    QString code;      // Farbnummer
    QString name;      // Farbname
    QString breedInfo; // Rasseinfo
};
struct Breed {
    qint64 code = 0; // RCode
    QString shortName;
};

// The code box's text for a breed short name and a colour text: the short name, then " " and the
// number of the first colour with that name and breed information.
QString display(const QString& breedShortName, const QString& colourText, const QVector<Colour>& colours);

// What a typed code chooses: the breed (when its short name exists) and the colour name to store.
struct Choice {
    std::optional<qint64> breed;
    std::optional<QString> colourName;
};
Choice parse(const QString& typed, const QVector<Breed>& breeds, const QVector<Colour>& colours);

} // namespace qv::colourcode
