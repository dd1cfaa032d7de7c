#pragma once
// The siblings of an animal without a screen: its littermates (same mother, same birth date and same
// father: a half-sibling born the same day to another father is no littermate), its siblings on the
// father's side or on the mother's side, each row with what the siblings grid shows, and the copy of
// the animal's litter size to its littermates. Every value is bound into the statements.

#include <QDate>
#include <QString>
#include <QVector>

namespace qv {

class Database;

namespace siblings {

enum class Mode { Littermates, FatherSide, MotherSide };

// The animal whose siblings are wanted, as its record (or its unsaved input) holds it.
struct Animal {
    qint64 number = 0; // 0 for a new record: it excludes nothing
    qint64 father = 0;
    qint64 mother = 0;
    QDate born;
};

// Whether the animal has what the mode needs: both parents and the birth date for the littermates,
// the father or the mother for the half-siblings. Without it the grid stays empty.
bool hasParentsFor(Mode mode, const Animal& animal);

// The record numbers of the siblings, the animal itself left out, ordered by birth date and name.
QVector<qint64> select(Database& db, Mode mode, const Animal& animal);

struct Row {
    qint64 number = 0;
    QString name;
    QString nameTitle;  // the titles and the name ("Ch./JCh. Aika"), or the name alone
    QString sex;        // m, w (English f), m/k, w/k (f/k)
    QString breed;      // breed name
    QString colour;     // coat colour
    QString traits;     // trait abbreviations joined with "/"
    QString fatherName; // the names of the parents
    QString motherName;
    QDate born;
    QString litterSize;   // Wurfzahl
    int printPicture = 0; // Feld2
};

// The rows the siblings grid shows, in the order of select().
QVector<Row> rows(Database& db, Mode mode, const Animal& animal, bool english);

// The sex codes of the register as the grids show them; the English interface writes "f" for "w".
QString sexDisplay(const QString& code, bool english);

// Writes `litterSize` into every record of `littermates` in one transaction; returns the records
// changed.
int copyLitterSize(Database& db, const QVector<qint64>& littermates, const QString& litterSize);

// The path of the animal's print picture: the picture numbered `printPicture` when its file exists,
// else its first picture whose file exists; empty when it has none.
QString printPicturePath(Database& db, qint64 animal, int printPicture);

} // namespace siblings
} // namespace qv
