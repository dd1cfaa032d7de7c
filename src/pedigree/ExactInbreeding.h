#pragma once
// Wright's inbreeding coefficient over every known generation, with the common ancestors' own
// inbreeding, and the kinships it rests on. This stands beside the program's quick figure (paths over a
// chosen number of generations without the ancestors' inbreeding), which breed clubs' tools do not give.
//
// Animals are held in an order where parents come before their offspring. The coefficient of every
// animal is found with the method of Meuwissen and Luo (1992): the row of the pedigree's triangular factor
// is traced through the ancestors from the youngest to the oldest, so the work is linear in the number of
// ancestors; full siblings share one trace. A column of kinships (one animal against all) and the mean
// kinship to a group take two passes over the register (Colleau's indirect method).
//
// A parent link that makes an animal its own ancestor is a fault in the data: the animals of such a loop
// are reported as a chain, and they and their descendants get no figure (NaN) instead of a hang or a
// wrong one.

#include <QHash>
#include <QString>
#include <cmath>
#include <limits>
#include <vector>

namespace qv {

class PedigreeSource;

struct ParentLinks {
    int number = 0; // record number
    int father = 0; // 0 or a number not in the register: unknown
    int mother = 0;
};

class PedigreeOrder {
public:
    explicit PedigreeOrder(const std::vector<ParentLinks>& animals);

    int size() const { return int(m_number.size()); }
    // The position of a record, -1 when it is unknown or left out because of a loop.
    int index(int number) const { return m_index.value(number, -1); }
    int number(int index) const { return m_number[index]; }
    int sire(int index) const { return m_sire[index]; } // -1 unknown
    int dam(int index) const { return m_dam[index]; }

    // Each loop as the chain of record numbers from an animal through its parent links back to it.
    const std::vector<std::vector<int>>& loops() const { return m_loops; }
    // Every animal left out: in a loop or descending from one.
    const std::vector<int>& excluded() const { return m_excluded; }

private:
    std::vector<int> m_number, m_sire, m_dam;
    QHash<int, int> m_index;
    std::vector<std::vector<int>> m_loops;
    std::vector<int> m_excluded;
};

class ExactInbreeding {
public:
    static constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

    explicit ExactInbreeding(const PedigreeOrder& order);

    const PedigreeOrder& order() const { return m_order; }

    // F of one animal (record number); NaN for an animal not in the register or left out.
    double inbreeding(int number);
    // The kinship of two animals: the F of their offspring. NaN when either is unknown.
    double kinship(int first, int second);
    // F of every animal, by position.
    const std::vector<double>& inbreedingAll();

    // The kinship of one animal to every animal, by position (0.5 (1 + F) for itself). Only the animal's
    // ancestors need their F, so this is quick before the whole register was computed.
    std::vector<double> kinshipColumn(int number);
    // For every animal the mean kinship to the animals of `group` (positions); computes every F first.
    std::vector<double> meanKinshipTo(const std::vector<int>& group);
    // The mean kinship between distinct members of the group (0 for fewer than two).
    double meanKinshipWithin(const std::vector<int>& group);

private:
    void ensureAncestors(int index);
    double traceRow(int sire, int dam); // F of an offspring of sire and dam (positions, -1 unknown)
    void computeOne(int index);
    double dValue(int index) const;
    // A x for a vector x given by position, with every F known: T D T' x.
    std::vector<double> relationshipTimes(std::vector<double> x);

    const PedigreeOrder& m_order;
    std::vector<double> m_f;
    std::vector<char> m_done;
    std::vector<double> m_work;
    std::vector<char> m_queued;
    bool m_all = false;
};

// The F of an offspring of father and mother over every ancestor the source knows (an animal's own F when
// they are its parents); NaN when a parent is unknown or the parent links run in a circle.
double exactInbreeding(const PedigreeSource& source, int father, int mother);

// The figure as the windows show it beside the quick one: "12,50%" in the locale, empty for NaN.
QString exactInbreedingText(double f);

} // namespace qv
