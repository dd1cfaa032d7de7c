#pragma once
// Trait statistics over one pedigree without a screen: a depth-first walk over an animal's ancestors
// (father before mother) up to a number of generations, one line per ancestor occurrence that carries
// the traits and/or the coat colour asked for, and the lines grouped by ancestor with the generations
// it occurs in.
//
// The walk keeps its own stack of pending ancestors instead of recursing, so a pedigree of any depth
// (a chain of ten thousand generations, or a loop in the parent links up to the generation limit) costs
// memory in proportion to its depth, never the call stack. Occurrences are grouped by the ancestor's
// name and colour being equal, so "Asta" is never counted with "Asta vom Hof".

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class Database;

namespace statistics {

struct WalkAnimal {
    QString name;
    int father = 0;
    int mother = 0;
    QString colour;     // FellFarbe
    QStringList traits; // names of the animal's traits that exist, in the order of its links
};

// The register as the walk reads it: every animal with its parents, colour and trait names.
class WalkRegister {
public:
    void load(Database& db);
    const WalkAnimal* animal(int number) const;
    WalkAnimal& add(int number, const WalkAnimal& animal); // for tests and callers that hold the data

private:
    QHash<int, WalkAnimal> m_animals;
};

struct WalkOptions {
    int generations = 0;     // ancestors beyond generation max(1, this) are not visited
    QString colour;          // empty: all colours
    bool colourOnly = false; // "Suche nur nach Farbe"
    bool allTraits = true;   // else only the chosen traits count
    QStringList chosen;
};

// One matching occurrence: generation + "{" + name + ", " + colour + "}" + rest.
struct WalkLine {
    int generation = 0;
    QString name;
    QString colour;
    QString rest; // " - trait - trait - " or empty

    QString key() const { return name + QStringLiteral(", ") + colour; }
    QString text() const;
};

struct WalkResult {
    qint64 visited = 0;
    QList<WalkLine> lines;
    bool cancelled = false;
};

// Walks the ancestors of an animal with the given parents. `poll` is called every few hundred
// ancestors (to let the interface through); answering true stops the walk from going deeper.
WalkResult walkPedigree(int father, int mother, const WalkRegister& animals, const WalkOptions& options,
                        const std::function<bool()>& poll = {});

// One group per ancestor: its key, the text of its first occurrence and the count per generation in
// ascending order.
struct WalkGroup {
    QString key;
    QString rest;
    QList<QPair<int, int>> counts; // (generation, count)
};
QList<WalkGroup> groupLines(const QList<WalkLine>& lines);

// The output memo: the visited count between messages 129 and 130, then message 125 when nothing was
// found, else one line per group with message 128 before the counts.
QStringList outputLines(const WalkResult& result, const std::function<QString(int)>& message);

} // namespace statistics
} // namespace qv
