#pragma once
// The register-wide trait statistics without a screen: the folded result table of the extended
// evaluation, and the evaluation itself, which runs a statement on a read-only connection and gives each
// row its parents' names and its inbreeding figures (the engine's quick mode over the standard number
// of generations), computed once per row when the rows are read, not whenever they are shown.

#include "TraitQuery.h"

#include <QVector>
#include <atomic>
#include <functional>

namespace qv {

class Database;
class BackgroundReader;

namespace statistics {

struct StatisticsRow {
    int number = 0;
    QString name;
    int father = 0;
    int mother = 0;
    QString fatherName;
    QString motherName;
    QString colour;
    QString sex; // "1".."4"
    QDate born;
    QDate died;
    QString trait;           // the trait (simple query) or the trait list (extended query)
    QList<int> traitNumbers; // the traits behind the row
    int paintColour = 0;     // 0: none
    QString ik;              // short inbreeding coefficient; empty without both parents
    QString avk;             // ancestor-loss coefficient
};

// Shared between the window and the worker: how far the evaluation is, and the request to stop.
struct RunProgress {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> cancel{false};
};

// The inbreeding figures of one animal from its parents: (coefficient, ancestor loss), or nothing when
// the engine gave up.
struct Figures {
    QString ik;
    QString avk;
};
using FiguresFunction = std::function<std::optional<Figures>(int animal, int father, int mother)>;

struct EvaluationResult {
    QVector<StatisticsRow> rows;
    bool cancelled = false;
};

// Re-creates the folded table (one row per animal with its comma-enclosed trait numbers and its trait
// names) on a read-write connection, protected with the table password. Returns the number of rows.
int buildResultTable(Database& db, const QString& criteria, const QList<TraitDef>& traits,
                     const QString& password);

// Runs the statement and computes each row's figures once. Without figures the engine's quick mode runs
// over `generations`. A statement that tries to write fails on a read-only connection with the engine's
// error; the register is unchanged.
EvaluationResult evaluate(Database& db, StatisticsKind kind, const Statement& statement,
                          const QList<TraitDef>& traits, int generations, RunProgress& progress,
                          const FiguresFunction& figures = {});

// The same on a read-only connection of its own in a worker thread, while the calling thread goes on
// handling its events (its progress display and stop button). Errors of the work are thrown here.
EvaluationResult evaluateInBackground(BackgroundReader& reader, const Database& source, StatisticsKind kind,
                                      const Statement& statement, const QList<TraitDef>& traits,
                                      int generations, RunProgress& progress,
                                      const FiguresFunction& figures = {});

// Whether a statement text holds a second statement after a semicolon (blanks and comments aside); such
// a text is refused as a whole.
bool holdsFurtherStatement(const QString& sql);

// Whether an error is the refusal of a write on the read-only connection (a hand-edited statement that
// tried to change the register).
bool writeRefused(const std::exception& error);

// How many result rows carry each trait (or, for rows without traits, each coat colour), for the chart;
// in the order of the trait list, then colours by name.
QList<QPair<QString, int>> countsPerValue(const QVector<StatisticsRow>& rows, const QList<TraitDef>& traits);

// The trait list of the register in name order.
QList<TraitDef> loadTraits(Database& db);

} // namespace statistics
} // namespace qv
