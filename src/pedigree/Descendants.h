#pragma once
// The descendants of an animal: its offspring in birth order (one indexed query per parent), the
// rows of the direct-offspring window with their computed texts, the entries of the descendant tree
// and the data memo beside it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class TDatenGlobal;

namespace qv {

class Database;

namespace descendants {

// Sex "1" (male) and "3" (neutered male) sire offspring; every other code is treated as a dam.
bool sires(const QString& sex);

struct Child {
    int number = 0;
    QString name;
    QString sex;
};

// The offspring of an animal in the order birth date, name: through Vater for a sire, Mutter
// otherwise. One query on the parent's index.
QVector<Child> offspringOf(Database& db, int parent, const QString& parentSex);
// The animal's own entry data; nothing when the number is not in the register.
std::optional<Child> animalOf(Database& db, int number);

// Tree entries: "Name {number}"; the number in braces ties the entry to its animal.
QString entryText(const QString& name, int number);
// The number of an entry: the text after the first "{" without its last character; nothing without
// a "{" or when that is not a number.
std::optional<int> entryNumber(const QString& text);
// Icons: 1 male, 0 female, 3 placeholder and "no descendants", 2 an unknown sex code.
enum Icon { IconFemale = 0, IconMale = 1, IconUnknown = 2, IconNone = 3 };
Icon iconFor(const QString& sex);
// The placeholder child of an entry not yet opened.
inline QString placeholderText() {
    return QStringLiteral("neu");
}

// The texts chosen by interface language (German and Dutch share the German ones).
struct TreeTexts {
    QString KeineVorhanden;
    QString Vater;
    QString Mutter;
};
TreeTexts treeTexts(bool english);

// The memo beside the tree: the first line of the animal's description (kind 3), the mother's and the
// father's line (when the parent exists), then the remaining lines.
QStringList memoLines(Database& db, TDatenGlobal& global, int number, const TreeTexts& texts);

// --- the direct-offspring window ------------------------------------------------------------------

enum class Language { German, English, Dutch };

struct OffspringRow {
    int number = 0;
    QString Name;
    QDate GebDatum;
    QString Geschl; // sex abbreviation
    QString FellFarbe;
    QString RasseAnzeige;
    QString RasseFarbe;
    QString BesitzerAnzeige;
    QString ZuechterAnzeige;
    QString VaterMutter; // the other parent's name
    QString Merkmale;    // trait abbreviations joined by "/"
};

// Sex abbreviation: German m, w, m/k, w/k; English m, f, m/k, f/k; Dutch and other codes empty.
QString sexAbbreviation(const QString& code, Language language);
// Breed name, " / ", colour; the colour alone without a breed name.
QString breedAndColour(const QString& breed, const QString& colour);
// "Name, Vorname"; the name alone without a first name.
QString addressDisplay(const QString& name, const QString& firstName);

// The offspring rows of an animal with their computed texts (three queries in all, none per row).
QVector<OffspringRow> offspringRows(Database& db, int parent, const QString& parentSex, Language language);

} // namespace descendants
} // namespace qv
