#pragma once
// The criteria of the register-wide trait statistics and the statements built from them.
//
// The criteria are a short text of conditions such as " (Merkmal='Klon') and not (Merkmal='HD frei')",
// filled by the trait list and the operator buttons or typed by hand. Before a statement runs, every
// Merkmal='name' in it becomes a condition with a bound value (the trait's number, or the number
// pattern of the folded result table); nothing the user typed or a table holds is pasted into the SQL
// as a value. Whatever else a hand-edited text holds stays the user's own condition: such statements run
// on a read-only connection (see TraitStatistics.h), so they can read but never change the register.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace qv::statistics {

// One trait of the reference list.
struct TraitDef {
    int number = 0;
    QString name;
    int colour = 0; // display colour, red in the low byte
};

// A trait named in the criteria that the trait list does not hold.
class UnknownTrait : public std::runtime_error {
public:
    explicit UnknownTrait(const QString& name) : std::runtime_error(name.toStdString()), m_name(name) {}
    QString name() const { return m_name; }

private:
    QString m_name;
};

// What the criteria text may be extended with next, for the operator buttons and the trait list.
struct CriteriaState {
    bool traitList = true;
    bool andOp = false;
    bool orOp = false;
    bool notOp = true;
    bool open = true;
    bool close = false;
};

class TraitCriteria {
public:
    enum class Op { And, Or, Not, Open, Close };

    bool extended() const { return m_extended; }
    // Switching to extended mode keeps the text; back to simple mode clears it.
    void setExtended(bool extended);
    // Simple mode ORs the traits; extended mode appends the trait after the last operator.
    void addTrait(const QString& name);
    void addOperator(Op op);
    void clear();
    // A text typed by hand replaces the generated one; the buttons then follow its last word.
    void setText(const QString& text);

    QString text() const { return m_text; }
    QStringList chosenNames() const { return m_chosen; }
    CriteriaState state() const;
    static QString caption(Op op);

private:
    enum class Last { Nothing, Trait, And, Or, Not, Open, Close };
    bool m_extended = false;
    QString m_text;
    QStringList m_chosen;
    Last m_last = Last::Nothing;
};

// Filters on coat colour, sex and age, the same for every evaluation.
struct StatisticsFilter {
    QString colour;                         // empty: all colours
    bool sex[4] = {true, true, true, true}; // codes "1" to "4"
    std::optional<int> from;                // "ab": at least this old
    std::optional<int> to;                  // "bis": at most this old (0: no upper bound)
    bool months = false;                    // the age unit
    QDate today = QDate::currentDate();

    bool anySex() const { return sex[0] || sex[1] || sex[2] || sex[3]; }
    bool allSexes() const { return sex[0] && sex[1] && sex[2] && sex[3]; }
    bool hasAge() const { return from.has_value() || to.has_value(); }
    // The age range with an empty bound as 0 and a reversed range swapped.
    QPair<int, int> ageRange() const;
};

// A statement with its values bound by name.
struct Statement {
    QString sql;
    QList<QPair<QString, QVariant>> values;

    QVariant value(const QString& name) const;
};

enum class StatisticsKind {
    Plain,    // no traits: every animal matching the filters
    Simple,   // one row per carried trait among the chosen ones
    Extended, // one row per animal, the criteria over its folded trait list
};

// The conditions of the filters on a table whose columns are reached with prefix ("C." or empty).
QStringList filterConditions(const StatisticsFilter& filter, const QString& prefix,
                             QList<QPair<QString, QVariant>>& values);

// Whether a criteria text holds a negation (then animals without traits take part).
bool criteriaNegates(const QString& criteria);

// Every Merkmal='name' of the criteria becomes `column` compared with a bound value: the trait's
// number (simple mode) or its comma-enclosed pattern for the folded number list (extended mode).
// Raises UnknownTrait for a name the list does not hold.
QString bindTraits(const QString& criteria, const QList<TraitDef>& traits, bool pattern,
                   QList<QPair<QString, QVariant>>& values);
// The names a criteria text refers to, in order.
QStringList traitNamesIn(const QString& criteria);

Statement plainStatement(const StatisticsFilter& filter);
Statement simpleStatement(const StatisticsFilter& filter, const QString& criteria,
                          const QList<TraitDef>& traits);
// The read of every animal with its trait links that the folded table is built from.
Statement extendedSourceStatement(const QString& criteria);
// The final query over the folded table.
Statement extendedStatement(const StatisticsFilter& filter, const QString& criteria,
                            const QList<TraitDef>& traits);

// Quotes a trait name as the criteria text writes it.
QString quotedName(const QString& name);

} // namespace qv::statistics
