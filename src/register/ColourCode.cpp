/*
 * Splits a stored colour text into breed information and colour name, builds the code box text
 * from it, and turns a typed code back into a breed and a colour name. display uses split to find
 * the colour entry matching both name and breed information. parse goes the other way: it finds
 * the breed by its short name, then looks up the colour number among that breed's colours, or
 * among the colours without breed information.
 */
#include "ColourCode.h"

namespace qv::colourcode {

ColourText split(const QString& text) {
    const int close = text.indexOf(QLatin1Char(')'));
    // Only a text that starts with "(" and has a ")" carries breed information. For "(BRI) blue",
    // close is 4, so the name is "blue" after its one leading blank and the information is "BRI".
    if (!text.startsWith(QLatin1Char('(')) || close < 0) return {QString(), text};
    QString name = text.mid(close + 1);
    if (name.startsWith(QLatin1Char(' '))) name.remove(0, 1);
    return {text.mid(1, close - 1), name};
}

QString display(const QString& breedShortName, const QString& colourText, const QVector<Colour>& colours) {
    QString out = breedShortName;
    const ColourText c = split(colourText);
    for (const Colour& colour : colours) {
        if (colour.name != c.name || colour.breedInfo != c.breedInfo) continue;
        // A matching colour with no number leaves just the short name, for example "BRI".
        if (!colour.code.isEmpty()) out += QLatin1Char(' ') + colour.code;
        break;
    }
    return out;
}

Choice parse(const QString& typed, const QVector<Breed>& breeds, const QVector<Colour>& colours) {
    const QString text = typed.trimmed();
    // The first blank splits the input, so "bri a" gives breedPart "BRI" and colourPart "a"; input
    // without a blank has an empty colour part.
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString breedPart = (blank < 0 ? text : text.left(blank)).toUpper();
    const QString colourPart = blank < 0 ? QString() : text.mid(blank + 1).toLower();
    Choice choice;
    auto findColour = [&](auto accept, const QString& code) -> std::optional<QString> {
        for (const Colour& c : colours)
            if (accept(c) && c.code.compare(code, Qt::CaseInsensitive) == 0) return c.name;
        return std::nullopt;
    };
    auto withoutInfo = [](const Colour& c) { return c.breedInfo.isEmpty(); };
    for (const Breed& b : breeds) {
        if (b.shortName.compare(breedPart, Qt::CaseInsensitive) != 0) continue;
        choice.breed = b.code;
        // A colour belongs to the breed when its information equals the short name, with or
        // without one "*" before or after it.
        auto ofBreed = [&](const Colour& c) {
            return c.breedInfo.compare(breedPart, Qt::CaseInsensitive) == 0 ||
                   c.breedInfo.compare(QLatin1Char('*') + breedPart, Qt::CaseInsensitive) == 0 ||
                   c.breedInfo.compare(breedPart + QLatin1Char('*'), Qt::CaseInsensitive) == 0;
        };
        // Colours without breed information are searched only when the breed has no colours of its
        // own.
        const bool anyOfBreed = std::any_of(colours.begin(), colours.end(), ofBreed);
        choice.colourName =
            anyOfBreed ? findColour(ofBreed, colourPart) : findColour(withoutInfo, colourPart);
        return choice;
    }
    // When no breed matches, the colour part is tried first, then the whole input with a blank,
    // for example "N 21".
    choice.colourName = findColour(withoutInfo, colourPart);
    if (!choice.colourName)
        choice.colourName = findColour(withoutInfo, breedPart + QLatin1Char(' ') + colourPart);
    return choice;
}

} // namespace qv::colourcode
