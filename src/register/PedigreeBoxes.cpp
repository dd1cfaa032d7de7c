/*
 * Computes the pedigree without widgets. walk fills the 62 boxes from the animal's parents through
 * a ParentsOf lookup, and repeatColours colours animals met in more than one box. newEntryLine and
 * parseNewEntry write and read the new-entry lines, while numberFromLines gets an ancestor's
 * number back from a filled box. parentInfoLines builds the panel text, and wouldBeOwnAncestor
 * walks up the parents through the same kind of lookup, which registerParents reads from catstamm.
 */
#include "PedigreeBoxes.h"

#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QSet>

namespace qv::pedboxes {

// Counts how often box + 1 can be halved before reaching 1: box 1 gives 2→1, generation 1; box 6
// gives 7→3→1, generation 2; box 62 gives 63→31→15→7→3→1, generation 5.
int generation(int box) {
    if (box < 1 || box > BoxCount) return 0;
    int g = 0;
    for (int n = box + 1; n > 1; n /= 2)
        ++g;
    return g;
}

QVector<Box> walk(int number, const Parents& parents, const ParentsOf& parentsOf) {
    QVector<Box> boxes(BoxCount);
    if (number <= 0) return boxes;
    // Each box's animal and its parents; box 0 is the animal itself (parents as given by the caller,
    // which may hold input not yet saved).
    QVector<std::optional<Parents>> known(BoxCount + 1);
    known[0] = parents;
    // Ascending order works because a box's parents (2n + 1, 2n + 2) always have higher numbers,
    // so known[box] is set before the loop gets there; an empty, new-entry or missing box ends its
    // branch.
    for (int box = 0; box <= BoxCount; ++box) {
        if (!known[box]) continue;
        const int child = box == 0 ? number : boxes[box - 1].animal;
        const Parents& p = *known[box];
        const std::pair<int, int> sides[] = {{fatherBox(box), p.father}, {motherBox(box), p.mother}};
        for (const auto& [slot, parent] : sides) {
            // Boxes 31 to 62 would have parents in 63 and up, so the fifth generation never gets
            // new-entry boxes.
            if (slot > BoxCount) continue;
            Box& b = boxes[slot - 1];
            if (parent > 0) {
                const std::optional<Parents> pp = parentsOf(parent);
                if (!pp) continue; // a link to a missing animal leaves the box empty
                b.animal = parent;
                known[slot] = *pp;
            } else {
                b.newEntry = isFatherBox(slot) ? QLatin1Char('V') : QLatin1Char('M');
                b.child = child;
            }
        }
    }
    return boxes;
}

QString newEntryMarker(bool german) {
    return german ? QStringLiteral("NEUAUFNAHME") : QStringLiteral("NEW RECORD");
}

// For example, marker "NEW RECORD", 'V' and child 57 give "NEW RECORD{V57}", which parseNewEntry
// reads back as 'V' and 57.
QString newEntryLine(const QString& marker, QChar vm, int child) {
    return marker + QLatin1Char('{') + vm + QString::number(child) + QLatin1Char('}');
}

std::optional<NewEntryRef> parseNewEntry(const QString& line) {
    const int open = line.indexOf(QLatin1Char('{'));
    const int close = line.indexOf(QLatin1Char('}'), open + 1);
    if (open < 0 || close < 0) return std::nullopt;
    const QString inner = line.mid(open + 1, close - open - 1);
    if (inner.size() < 2) return std::nullopt;
    const QChar vm = inner.at(0);
    if (vm != QLatin1Char('V') && vm != QLatin1Char('M')) return std::nullopt;
    bool ok = false;
    const int child = inner.mid(1).toInt(&ok);
    if (!ok || child <= 0) return std::nullopt;
    return NewEntryRef{vm, child};
}

int numberFromLines(const QStringList& lines) {
    for (const QString& line : lines) {
        const int open = line.indexOf(QLatin1Char('{'));
        const int close = line.indexOf(QLatin1Char('}'), open + 1);
        if (open < 0 || close < 0) continue;
        const QString inner = line.mid(open + 1, close - open - 1);
        if (inner.startsWith(QLatin1Char('V')) || inner.startsWith(QLatin1Char('M'))) continue;
        // The first braced line not starting with V or M decides even when it holds no number:
        // "{57}" gives 57, "{abc}" gives 0 without looking at later lines.
        return inner.trimmed().toInt();
    }
    return 0;
}

RepeatColours repeatColours(const QVector<Box>& boxes, const QVector<int>& colours) {
    RepeatColours r;
    const int n = int(boxes.size());
    r.colour.resize(n);
    int row = 0;
    auto current = [&]() -> std::optional<int> {
        if (colours.isEmpty()) return 0xC0C0C0; // an empty colour table: one grey for every repeat
        return colours[row];
    };
    // Only boxes 1 to 60 start a search; 61 and 62 are coloured only as later matches. A box
    // already coloured as a match is skipped, so a third occurrence gets the first one's colour.
    for (int i = 0; i < std::min(n, BoxCount - 2); ++i) {
        if (boxes[i].isAnimal() && !r.colour[i]) {
            for (int j = i + 1; j < n; ++j) {
                if (r.colour[j] || boxes[j].animal != boxes[i].animal) continue;
                r.colour[i] = current();
                r.colour[j] = current();
                r.found = true;
            }
        }
        // Example with rows A, B, C: boxes 3 and 9 with the same animal both get A at i = 2, the
        // row then moves to B, to C after i = 3 whether or not box 4 repeats, and stays on C.
        if (r.found && row + 1 < colours.size()) ++row;
    }
    return r;
}

// --- parent info ------------------------------------------------------------------------------------------

QStringList parentInfoLines(const ParentInfo& p, bool english) {
    QStringList out;
    auto add = [&out](const QString& line) {
        if (!line.isEmpty()) out << line;
    };
    // A title is shown only with a set sex: name "Mia" and title "CH" give "CH Mia", without a sex
    // just "Mia".
    if (!p.name.isEmpty() || !p.title.isEmpty()) {
        const QString title = p.sex.isEmpty() ? QString() : p.title;
        add(title.isEmpty() ? p.name : title + QLatin1Char(' ') + p.name);
    }
    if (p.breedFound) add(p.breedName + QStringLiteral("     ") + p.breedShortName);
    if (!p.colour.isEmpty())
        add(p.colourNumber.isEmpty() ? p.colour : p.colour + QStringLiteral("     ") + p.colourNumber);
    if (!p.birthDate.isEmpty() || !p.eyeColour.isEmpty())
        add((english ? QStringLiteral("BORN: ") : QStringLiteral("GEB.: ")) + p.birthDate +
            (english ? QStringLiteral("      Eye-Color: ") : QStringLiteral("      Augen: ")) + p.eyeColour);
    add(p.studBook1);
    add(p.studBook2);
    add(p.studBook3);
    if (!p.breederName.isEmpty())
        add((english ? QStringLiteral("Breeder: ") : QStringLiteral("Züchter: ")) + p.breederName +
            QStringLiteral(", ") + p.breederFirstName);
    if (!p.ownerName.isEmpty())
        add((english ? QStringLiteral("Owner: ") : QStringLiteral("Besitzer: ")) + p.ownerName +
            QStringLiteral(", ") + p.ownerFirstName);
    add(p.genCode);
    if (!p.bloodGroup.isEmpty())
        add((english ? QStringLiteral("Blood group: ") : QStringLiteral("Blutgruppe: ")) + p.bloodGroup);
    add(p.tests);
    if (!p.chipNumber.isEmpty())
        add((english ? QStringLiteral("Chip-No.: ") : QStringLiteral("Chip-Nr.: ")) + p.chipNumber);
    return out;
}

// --- own-ancestor guard -------------------------------------------------------------------------------

bool wouldBeOwnAncestor(int child, int candidate, const ParentsOf& parentsOf, int limit) {
    if (child <= 0 || candidate <= 0) return false;
    if (candidate == child) return true;
    // A depth-first walk on a stack; seen stops circular parent links and bounds the walk, which
    // gives up with false once more than limit animals were queued.
    QSet<int> seen{candidate};
    QVector<int> open{candidate};
    while (!open.isEmpty() && seen.size() <= limit) {
        const int animal = open.takeLast();
        const std::optional<Parents> p = parentsOf(animal);
        if (!p) continue;
        for (int parent : {p->father, p->mother}) {
            if (parent <= 0) continue;
            if (parent == child) return true;
            if (!seen.contains(parent)) {
                seen.insert(parent);
                open << parent;
            }
        }
    }
    return false;
}

ParentsOf registerParents(Database& db) {
    // The returned function keeps a reference to db, so db must outlive it; each call runs one
    // query by record number, and no row means the animal is missing.
    return [&db](int number) -> std::optional<Parents> {
        Query q(
            db,
            QStringLiteral("SELECT Vater, Mutter FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
        q.bindValue(QStringLiteral("n"), number);
        q.open();
        if (q.isEmpty()) return std::nullopt;
        return Parents{q.value(0, 0).toInt(), q.value(0, 1).toInt()};
    };
}

bool wouldBeOwnAncestor(Database& db, int child, int candidate) {
    return wouldBeOwnAncestor(child, candidate, registerParents(db));
}

} // namespace qv::pedboxes
