#pragma once
// The five-generation pedigree of the animal window's page "Stamm&baum" without a screen: the numbering
// of its 62 boxes, the walk that fills them (ancestors and new-entry lines for missing parents), the
// colouring of repeated ancestors, reading record numbers back from a box's lines, the lines of the
// parent info panels of the master-data page, and the guard that keeps an animal from becoming its own
// ancestor.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace qv {
class Database;
}

namespace qv::pedboxes {

constexpr int BoxCount = 62;
constexpr int MarkedBoxes = 30; // boxes 1 to 30 carry the top-animal and trait markers

// Box 0 is the animal itself; the father of box n is box 2n + 1, its mother box 2n + 2.
constexpr int fatherBox(int box) {
    return 2 * box + 1;
}
constexpr int motherBox(int box) {
    return 2 * box + 2;
}
// The box below box n (the animal whose parent it holds); 0 for boxes 1 and 2.
constexpr int childBox(int box) {
    return (box - 1) / 2;
}
// Generation 1 (boxes 1-2) to 5 (boxes 31-62); 0 outside.
int generation(int box);
// Whether box n holds a father (odd boxes).
constexpr bool isFatherBox(int box) {
    return box % 2 == 1;
}

// The parents of an animal by record number (0 when unknown).
struct Parents {
    int father = 0;
    int mother = 0;
};
using ParentsOf = std::function<std::optional<Parents>(int number)>; // nothing when the animal is missing

// What one box shows: an ancestor, or the place for a new one (the parent of `child` missing).
struct Box {
    int animal = 0; // record number of the ancestor; 0 for none
    QChar newEntry; // 'V' or 'M' when the box offers a new ancestor, null otherwise
    int child = 0;  // the animal that gets the new parent
    bool isAnimal() const { return animal > 0; }
    bool isNewEntry() const { return !newEntry.isNull(); }
};

// Boxes 1 to 62 (index 0 is box 1) for the animal `number` with its parents. Every existing animal of
// generations 0 to 4 gets a new-entry box for each missing parent; an animal number that is not found
// leaves its box empty. Without an animal (number 0) every box is empty.
QVector<Box> walk(int number, const Parents& parents, const ParentsOf& parentsOf);

// "NEUAUFNAHME" for German, "NEW RECORD" otherwise.
QString newEntryMarker(bool german);
// The marker + "{" + 'V' or 'M' + the child's record number + "}".
QString newEntryLine(const QString& marker, QChar vm, int child);
// The letter and number between "{" and "}" of a new-entry line; nothing without braces or when the
// text between them is not a letter V/M followed by a number.
struct NewEntryRef {
    QChar vm;
    int child = 0;
};
std::optional<NewEntryRef> parseNewEntry(const QString& line);
// The record number in a filled box's lines: the first line holding "{" and "}" whose first character
// after "{" is not "V" or "M"; 0 without one.
int numberFromLines(const QStringList& lines);

// Repeated ancestors. colours are the rows of the pedigree colour table in order. Returns the colour of
// each box (index 0 is box 1; nothing for white) and whether any repeat was found. For each box 1 to 60
// holding an animal and still white, every later white box with the same animal gets, like it, the
// colour of the current row; the row starts at the first and, from the first repeat on, advances after
// every box position examined, staying on the last row at the table's end.
struct RepeatColours {
    QVector<std::optional<int>> colour;
    bool found = false;
};
RepeatColours repeatColours(const QVector<Box>& boxes, const QVector<int>& colours);

// --- the parent info panels of the master-data page ----------------------------------------------------

struct ParentInfo {
    QString title; // titles joined by "/" (only asked for when the sex is set)
    QString name;
    QString sex;
    bool breedFound = false;
    QString breedName, breedShortName;
    QString colour;
    QString colourNumber; // of the colour table, when the colour is found there
    QString birthDate;    // already formatted
    QString eyeColour;
    QString studBook1, studBook2, studBook3;
    QString breederName, breederFirstName; // empty name: no breeder line
    QString ownerName, ownerFirstName;
    QString genCode;
    QString bloodGroup;
    QString tests;
    QString chipNumber;
};
// The panel's lines, each only when its field is not empty (German labels unless english).
QStringList parentInfoLines(const ParentInfo& p, bool english);

// --- the own-ancestor guard ----------------------------------------------------------------------------

// Whether making `candidate` a parent of `child` would make an animal its own ancestor: the candidate is
// the child itself or one of its descendants (the child is among the candidate's ancestors). The walk
// goes up from the candidate, visits each animal once (parent links running in a circle end it) and
// stops after `limit` animals.
bool wouldBeOwnAncestor(int child, int candidate, const ParentsOf& parentsOf, int limit = 200000);
// The same on the register's catstamm (parents read by record number).
bool wouldBeOwnAncestor(Database& db, int child, int candidate);
// The parents of an animal read from the register's catstamm.
ParentsOf registerParents(Database& db);

} // namespace qv::pedboxes
