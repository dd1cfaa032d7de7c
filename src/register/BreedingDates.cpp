/*
 * Pure date arithmetic for the breeding pages. Each function takes dates and day counts and
 * returns new values without touching storage, so the mating book, the litter book and the heat
 * calendar get the same results from the same settings. forecastHeats reuses fromMating for its
 * birth and hand-over, so the typed mating date and the forecast mating are counted alike.
 */
#include "BreedingDates.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace qv::breeding {

QDate expectedBirth(const QDate& mating, int gestation) {
    return mating.isValid() ? mating.addDays(gestation) : QDate();
}

LitterDates litterDates(const QDate& mating, const QDate& mating2, const QDate& birth, int gestation) {
    LitterDates d;
    d.expected = expectedBirth(mating, gestation);
    d.expected2 = expectedBirth(mating2, gestation);
    if (mating.isValid() && birth.isValid()) {
        const QDate from = mating2.isValid() ? mating2 : mating;
        // Example: second mating on 1 March and birth on 5 May give 65; llabs keeps the count
        // positive when the birth lies before the mating date.
        d.gestation = int(std::llabs(from.daysTo(birth)));
    }
    return d;
}

BirthAndHandOver fromMating(const QDate& mating, const BreedingDays& days) {
    BirthAndHandOver r;
    if (!mating.isValid()) return r;
    r.birth = mating.addDays(days.gestation);
    r.handOver = r.birth.addDays(days.handOver);
    return r;
}

HeatForecast forecastHeats(const QVector<QDate>& heats, const BreedingDays& days, const QDate& today) {
    QVector<QDate> sorted;
    for (const QDate& d : heats)
        if (d.isValid()) sorted << d;
    std::sort(sorted.begin(), sorted.end());

    HeatForecast f;
    if (sorted.size() < 2) {
        f.average = days.nextHeat;
    } else {
        // The sum of the intervals between neighbours in date order is the span from first to last.
        const qint64 span = sorted.first().daysTo(sorted.last());
        // Integer division truncates. Heats on 1 Jan, 1 Jun and 1 Dec of a non-leap year span 334
        // days over two intervals, giving 167.
        f.average = int(span / (sorted.size() - 1));
    }
    if (sorted.isEmpty()) {
        // Without any heat the mating falls back to the given day, so birth and hand-over are
        // still counted from it.
        f.mating = today;
    } else {
        f.lastHeat = sorted.last();
        f.nextHeat = f.lastHeat.addDays(f.average);
        f.mating = f.nextHeat.addDays(days.ovulation);
    }
    const BirthAndHandOver b = fromMating(f.mating, days);
    f.birth = b.birth;
    f.handOver = b.handOver;
    return f;
}

QVector<std::optional<int>> daysSincePreviousHeat(const QVector<QDate>& rows) {
    QVector<std::optional<int>> out(rows.size());
    QVector<int> order;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].isValid()) order << i;
    // Equal dates keep the order they were entered in.
    std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) { return rows[a] < rows[b]; });
    for (int k = 1; k < order.size(); ++k)
        out[order[k]] = int(rows[order[k - 1]].daysTo(rows[order[k]]));
    return out;
}

} // namespace qv::breeding
