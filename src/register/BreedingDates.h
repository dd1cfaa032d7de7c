#pragma once
// The date rules of the breeding book: the expected birth of a mating, the computed dates of a litter,
// the heat calendar's forecast and the days between heats. All day counts come from the settings; every
// date is counted on the true calendar, so the mating book, the litter book and the heat calendar agree.

#include <QDate>
#include <QVector>
#include <optional>

namespace qv::breeding {

// The day counts of the settings the forecasts use.
struct BreedingDays {
    int gestation = 65; // mating to birth
    int nextHeat = 165; // heat to heat while fewer than two heats are recorded
    int tolerance = 14; // shown beside the next heat
    int ovulation = 14; // heat to mating
    int handOver = 60;  // birth to hand-over
};

// The mating date plus the gestation; null without a mating date.
QDate expectedBirth(const QDate& mating, int gestation);

// The computed fields of a litter.
struct LitterDates {
    QDate expected;  // from the first mating
    QDate expected2; // from the second mating
    // Whole days between birth and the second mating when there is one, else the first; only when the
    // first mating and the birth are both known.
    std::optional<int> gestation;
};
LitterDates litterDates(const QDate& mating, const QDate& mating2, const QDate& birth, int gestation);

// What the heat calendar shows.
struct HeatForecast {
    int average = 0; // days between heats
    QDate lastHeat;  // the latest heat recorded
    QDate nextHeat;  // null without heats
    QDate mating;    // next heat + ovulation, or the given day without heats
    QDate birth;     // mating + gestation
    QDate handOver;  // birth + hand-over days
};
// heats: the animal's heat dates in any order (null entries are ignored). The average and the last heat
// follow the dates' order, so a heat entered late counts where it belongs.
HeatForecast forecastHeats(const QVector<QDate>& heats, const BreedingDays& days, const QDate& today);

// Birth and hand-over from a mating date typed by the user; both null for a null date.
struct BirthAndHandOver {
    QDate birth, handOver;
};
BirthAndHandOver fromMating(const QDate& mating, const BreedingDays& days);

// The days since the previous heat, per row in the order given: the previous heat is the one before
// it in date order; none for the earliest heat and for rows without a date.
QVector<std::optional<int>> daysSincePreviousHeat(const QVector<QDate>& rows);

} // namespace qv::breeding
