/*
 * Builds a cached register of animals with their parents, colour and trait names, and walks one
 * animal's ancestors depth first on an explicit stack. Each ancestor is tested against the options
 * and, when it matches, becomes a line carrying its generation. The lines are then grouped by name
 * and colour with a count per generation, and turned into the text of the output memo. The steps
 * are load, then walkPedigree, then outputLines, which calls groupLines itself.
 */
#include "PedigreeTraitWalk.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <vector>

namespace qv::statistics {

// Reads into a local hash and move-assigns it at the end, so any entries made earlier through add
// are replaced rather than merged.
void WalkRegister::load(Database& db) {
    QHash<int, WalkAnimal> animals;
    Query a(db, QStringLiteral("SELECT LaufendeNummer, Name, Vater, Mutter, FellFarbe FROM %1")
                    .arg(tables::catstamm));
    a.open();
    animals.reserve(a.recordCount());
    for (const auto& r : a.rows())
        animals.insert(r[0].toInt(),
                       WalkAnimal{r[1].toString(), r[2].toInt(), r[3].toInt(), r[4].toString(), {}});
    // Links to a trait that no longer exists are left out by the join.
    Query t(db,
            QStringLiteral("SELECT K.Katze, M.Bezeichnung FROM %1 K, %2 M WHERE K.Merkmal = M.LaufendeNummer "
                           "ORDER BY K.Katze, K.LaufendeNummer")
                .arg(tables::katzemerkmal, tables::merkmale));
    t.open();
    // Rows come ordered by animal and link number, so each animal's traits stay in link order.
    // Links of animals that are missing from the first query are dropped.
    for (const auto& r : t.rows()) {
        auto it = animals.find(r[0].toInt());
        if (it != animals.end()) it->traits << r[1].toString();
    }
    m_animals = std::move(animals);
}

const WalkAnimal* WalkRegister::animal(int number) const {
    // Parent fields hold 0 for an unknown parent, so the walk never follows them.
    if (number == 0) return nullptr;
    auto it = m_animals.constFind(number);
    return it == m_animals.cend() ? nullptr : &*it;
}

WalkAnimal& WalkRegister::add(int number, const WalkAnimal& animal) {
    // Overwrites any entry with the same number and returns a reference to the stored entry.
    return m_animals[number] = animal;
}

QString WalkLine::text() const {
    // For example, generation 2, name "Asta", colour "black" and rest " - A - " give "2{Asta,
    // black} - A - ".
    return QString::number(generation) + QLatin1Char('{') + key() + QLatin1Char('}') + rest;
}

namespace {

// The line an ancestor contributes, if any.
bool evaluateAncestor(const WalkAnimal& a, int generation, const WalkOptions& o, WalkLine& line) {
    // The colour filter is an exact, case-sensitive comparison, so a different spelling of the
    // same colour rejects the ancestor.
    if (!o.colour.isEmpty() && a.colour != o.colour) return false;
    line = WalkLine{generation, a.name, a.colour, {}};
    // Colour-only mode lists every trait, whether or not it was chosen, and always yields a line.
    // Traits A and B give " - A - B - ", and an ancestor without traits gives an empty rest.
    if (o.colourOnly) {
        for (const QString& t : a.traits)
            line.rest += QStringLiteral(" - ") + t;
        if (!a.traits.isEmpty()) line.rest += QStringLiteral(" - ");
        return true;
    }
    // Only counted traits are added. The first one adds a leading " - ", so A and B also give " -
    // A - B - ", and an ancestor with no counted trait yields no line.
    for (const QString& t : a.traits) {
        if (!o.allTraits && !o.chosen.contains(t)) continue;
        line.rest += (line.rest.isEmpty() ? QStringLiteral(" - ") : QString()) + t + QStringLiteral(" - ");
    }
    return !line.rest.isEmpty();
}

} // namespace

WalkResult walkPedigree(int father, int mother, const WalkRegister& animals, const WalkOptions& options,
                        const std::function<bool()>& poll) {
    WalkResult result;
    struct Pending {
        int number;
        int generation;
    };
    // Mother pushed before father: the father's side is walked completely first.
    std::vector<Pending> stack;
    // A parent is pushed only if it exists in the register, so the dereference of the popped entry
    // below always has an animal.
    if (animals.animal(mother)) stack.push_back({mother, 1});
    if (animals.animal(father)) stack.push_back({father, 1});
    while (!stack.empty()) {
        // Polls when visited is a multiple of 256, including before the first ancestor. A true
        // answer ends the whole walk and keeps the lines found so far.
        if (poll && (result.visited & 0xFF) == 0 && poll()) {
            result.cancelled = true;
            break;
        }
        const Pending p = stack.back();
        stack.pop_back();
        const WalkAnimal* a = animals.animal(p.number);
        // Counts every popped occurrence: an ancestor reached along two paths is counted twice,
        // and ancestors without a line count as well.
        ++result.visited;
        WalkLine line;
        if (evaluateAncestor(*a, p.generation, options, line)) result.lines.append(line);
        // The parents are generation 1, so a limit of 0 or 1 visits only the parents. A limit of 3
        // visits the great-grandparents but goes no further.
        if (p.generation >= options.generations) continue;
        // Pushing the mother before the father means the father is popped first, so his side is
        // always walked before hers.
        if (animals.animal(a->mother)) stack.push_back({a->mother, p.generation + 1});
        if (animals.animal(a->father)) stack.push_back({a->father, p.generation + 1});
    }
    return result;
}

QList<WalkGroup> groupLines(const QList<WalkLine>& lines) {
    QList<WalkGroup> groups;
    // Groups are keyed by name and colour, not by number, so two animals sharing both are counted
    // as one ancestor.
    QHash<QPair<QString, QString>, int> byAncestor; // (name, colour) -> group
    for (const WalkLine& l : lines) {
        const QPair<QString, QString> id{l.name, l.colour};
        auto it = byAncestor.find(id);
        if (it == byAncestor.end()) {
            it = byAncestor.insert(id, int(groups.size()));
            // A group keeps the rest of its first occurrence, and the rest of later occurrences is
            // ignored.
            groups.append(WalkGroup{l.key(), l.rest, {}});
        }
        QList<QPair<int, int>>& counts = groups[*it].counts;
        // Keeps the counts sorted by generation. Occurrences in generations 3, 1 and 3 give (1,1),
        // (3,2).
        auto pos = std::lower_bound(counts.begin(), counts.end(), l.generation,
                                    [](const QPair<int, int>& c, int g) { return c.first < g; });
        if (pos != counts.end() && pos->first == l.generation)
            ++pos->second;
        else
            counts.insert(pos, {l.generation, 1});
    }
    return groups;
}

QStringList outputLines(const WalkResult& result, const std::function<QString(int)>& message) {
    QStringList out;
    // The first memo line is the visited count placed between two message texts.
    out << message(129) + QLatin1Char(' ') + QString::number(result.visited) + QLatin1Char(' ') +
               message(130);
    if (result.lines.isEmpty()) {
        out << message(125);
        return out;
    }
    for (const WalkGroup& g : groupLines(result.lines)) {
        // For counts (1,2) and (3,1) the line ends in "2x1 , 1x3 , ": each count is written before
        // its generation, with a trailing separator.
        QString line = QStringLiteral(" » ") + g.key;
        if (!g.rest.isEmpty()) line += QStringLiteral("    ") + g.rest;
        line += QStringLiteral("  ") + message(128);
        for (const auto& c : g.counts)
            line += QString::number(c.second) + QLatin1Char('x') + QString::number(c.first) +
                    QStringLiteral(" , ");
        out << line;
    }
    return out;
}

} // namespace qv::statistics
