#pragma once
// What the animal data sheet prints about one animal, read from the register without a page: the name
// line with the titles, the master data, the parents' lines, the first lines of the breeder's and the
// owner's address blocks, the coat type, the traits, the breeding value assessments and the picture
// chosen for printing. Also the geometry of a breeding value block, which follows the line counts of its
// four texts.

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace qv {

class Database;

namespace datasheet {

// The sex text of the sheet: German "männlich", "weiblich", "Kastrat männlich", "Kastrat weiblich";
// English and Dutch "male", "female", "Kastrat male", "Kastrat female"; empty for any other code.
QString sexText(const QString& code, bool german);

// The parent's line: the titled name and, with a colour, ", " and the colour.
QString parentLine(const QString& titledName, const QString& colour);

// One breeding value assessment (row of zuchtwert): temperament, health, conformation, further.
struct BreedingValue {
    std::array<QString, 4> texts; // Wesen, Gesundheit, Exterieur, Weiteres
    // No text has anything to print: the block is left out.
    bool isEmpty() const;
};

// The block's layout in report units (1/96 inch) for the line counts of its four texts: each text is
// 22 units a line (at least one line); "Wesen" at 48, "Gesundheit" 3 units below the end of "Wesen",
// "Exterieur" and "Weiteres" 5 units below the text above; the block is 5 units taller than its last
// text.
struct BreedingValueGeometry {
    std::array<int, 4> top{};
    std::array<int, 4> height{};
    int blockHeight = 0;
};
BreedingValueGeometry breedingValueGeometry(const std::array<int, 4>& lineCounts);

// Report units (1/96 inch) in millimetres.
inline double unitsToMm(double units) {
    return units * 25.4 / 96.0;
}

// The picture box for a picture of `width` x `height` pixels, in report units: 178 units wide and the
// height following, or 178 high and the width following when it would be taller; one unit added to
// both. An empty size gives an empty box.
struct PictureBox {
    int width = 0;
    int height = 0;
};
PictureBox pictureBox(int width, int height);

} // namespace datasheet

struct AnimalDataSheet {
    qint64 animal = 0;
    QString name;
    QString nameLine; // titles and name
    QString breed;    // RName
    QString studBook1, studBook2;
    QString sex; // the sex text
    QDate birth;
    QString colour, eyeColour;
    QString fatherLine, motherLine;
    QString breeder, owner; // the first lines of their address blocks
    QString chip, bloodGroup, tests;
    QString coatType; // Bezeichnung of the coat type; empty without one
    QString tattoo;   // TaetoNr
    QString weight, size;
    QDate breedingBan;                                // zzlDatum
    QString traits;                                   // trait names joined with " / "
    QVector<datasheet::BreedingValue> breedingValues; // every row, in table order
    QString picture; // the file of the picture for printing; empty when none is printed
};

struct DataSheetReadOptions {
    bool german = true; // the sex text
    // The animal's titles joined with "/" (GetTitel); unset: no titles.
    std::function<QString(qint64 animal)> titles;
    bool printPicture = true; // setting StammbaumBild
    // The picture chosen for printing by the animal window (BildFuerDruck); when unset, the one the
    // register names (the animal's `Feld2`, else its first picture whose file exists).
    std::optional<QString> picture;
};

// The sheet of `animal`; nothing when the animal does not exist. Storage errors propagate.
std::optional<AnimalDataSheet> readAnimalDataSheet(Database& db, qint64 animal,
                                                   const DataSheetReadOptions& o);

} // namespace qv
