// The breeding book's rules without a screen: expected birth dates on the true calendar, the litter's
// computed fields, the heat forecast in date order, the days between heats, the puppy summary line with
// a measured width, and the weight curve read from the typed weights.

#include "register/BreedingDates.h"
#include "register/PuppySummary.h"
#include "register/WeightCurve.h"

#include <gtest/gtest.h>

using namespace qv::breeding;

namespace {
QDate d(int y, int m, int day) {
    return QDate(y, m, day);
}
} // namespace

TEST(BreedingDates, ExpectedBirthCountsTheTrueCalendar) {
    struct Case {
        QDate mating;
        int days;
        QDate birth;
    };
    const Case cases[] = {
        {d(2023, 12, 28), 63, d(2024, 2, 29)}, // across a leap day
        {d(2022, 12, 28), 63, d(2023, 3, 1)},  // the same without one
        {d(2024, 2, 29), 1, d(2024, 3, 1)},    // from a leap day
        {d(2024, 1, 31), 1, d(2024, 2, 1)},    // month ends
        {d(2024, 4, 30), 1, d(2024, 5, 1)},    {d(2024, 12, 31), 1, d(2025, 1, 1)},
        {d(2024, 3, 1), 0, d(2024, 3, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expectedBirth(c.mating, c.days), c.birth) << c.mating.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(expectedBirth(QDate(), 63).isValid());
}

TEST(BreedingDates, MatingBookLitterBookAndHeatPageAgree) {
    BreedingDays days;
    days.gestation = 63;
    days.handOver = 60;
    const QDate mating = d(2023, 12, 28);
    const LitterDates litter = litterDates(mating, {}, {}, days.gestation);
    EXPECT_EQ(litter.expected, d(2024, 2, 29));
    EXPECT_EQ(expectedBirth(mating, days.gestation), litter.expected);
    EXPECT_EQ(fromMating(mating, days).birth, litter.expected);
    EXPECT_EQ(fromMating(mating, days).handOver, d(2024, 4, 29));
    EXPECT_FALSE(fromMating(QDate(), days).birth.isValid());
}

TEST(BreedingDates, LitterGestationFromTheSecondMatingWhenSet) {
    // Only the first mating and the birth day together give a gestation.
    EXPECT_EQ(litterDates(d(2024, 1, 1), {}, d(2024, 3, 4), 63).gestation, 63);
    EXPECT_EQ(litterDates(d(2024, 1, 1), d(2024, 1, 3), d(2024, 3, 4), 63).gestation, 61);
    EXPECT_EQ(litterDates(d(2024, 1, 1), d(2024, 1, 3), {}, 63).gestation, std::nullopt);
    EXPECT_EQ(litterDates({}, d(2024, 1, 3), d(2024, 3, 4), 63).gestation, std::nullopt);
    const LitterDates both = litterDates(d(2024, 1, 1), d(2024, 1, 3), {}, 63);
    EXPECT_EQ(both.expected, d(2024, 3, 4));
    EXPECT_EQ(both.expected2, d(2024, 3, 6));
}

TEST(HeatCalendar, ForecastFollowsTheHeatDates) {
    BreedingDays days;
    days.nextHeat = 165;
    days.ovulation = 12;
    days.gestation = 63;
    days.handOver = 56;
    const QDate today = d(2024, 6, 1);

    // 1 March, 20 March, 1 May: intervals 19 and 42, average 61 div 2.
    const HeatForecast three = forecastHeats({d(2024, 3, 1), d(2024, 3, 20), d(2024, 5, 1)}, days, today);
    EXPECT_EQ(three.average, 30);
    EXPECT_EQ(three.nextHeat, d(2024, 5, 31));
    EXPECT_EQ(three.mating, d(2024, 6, 12));
    EXPECT_EQ(three.birth, d(2024, 8, 14));
    EXPECT_EQ(three.handOver, d(2024, 10, 9));

    // An older heat entered later counts where it belongs in time.
    const HeatForecast late = forecastHeats({d(2024, 3, 20), d(2024, 5, 1), d(2024, 3, 1)}, days, today);
    EXPECT_EQ(late.average, 30);
    EXPECT_EQ(late.lastHeat, d(2024, 5, 1));
    EXPECT_EQ(late.nextHeat, d(2024, 5, 31));

    // One heat: the interval of the settings.
    const HeatForecast one = forecastHeats({d(2024, 3, 1), QDate()}, days, today);
    EXPECT_EQ(one.average, 165);
    EXPECT_EQ(one.nextHeat, d(2024, 3, 1).addDays(165));

    // None: the mating date is today, no next heat.
    const HeatForecast none = forecastHeats({}, days, today);
    EXPECT_FALSE(none.nextHeat.isValid());
    EXPECT_EQ(none.mating, today);
    EXPECT_EQ(none.birth, today.addDays(63));
}

TEST(HeatCalendar, DaysSinceThePreviousHeatInDateOrder) {
    const auto rows = daysSincePreviousHeat({d(2024, 3, 1), d(2024, 5, 1), QDate(), d(2024, 3, 20)});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], std::nullopt); // the earliest
    EXPECT_EQ(rows[1], 42);           // after 20 March, though entered before it
    EXPECT_EQ(rows[2], std::nullopt); // no date
    EXPECT_EQ(rows[3], 19);
}

TEST(PuppySummary, TraitsAsFarAsTheyFitThenTheRemark) {
    // One pixel per character: the limit is easy to see.
    const TextWidth chars = [](const QString& s) { return int(s.size()); };
    const QStringList traits{QStringLiteral("HD-A"), QStringLiteral("ED0"), QStringLiteral("PRA-frei")};

    EXPECT_EQ(puppySummary(QStringLiteral("schwarz"), traits, {QStringLiteral("lebhaft")}, chars),
              QStringLiteral("schwarz, HD-A, ED0, PRA-frei, lebhaft"));
    // "schwarz, HD-A, ED0, " is 20 wide: it fits below 21, the next trait does not.
    EXPECT_EQ(puppySummary(QStringLiteral("schwarz"), traits, {}, chars, 21),
              QStringLiteral("schwarz, HD-A, ED0"));
    EXPECT_EQ(puppySummary(QStringLiteral("schwarz"), traits, {}, chars, 20),
              QStringLiteral("schwarz, HD-A"));
    // A remark that does not fit is left out; its lines are joined with blanks.
    EXPECT_EQ(
        puppySummary(QStringLiteral("rot"), {}, {QStringLiteral("sehr"), QStringLiteral("ruhig")}, chars, 30),
        QStringLiteral("rot, sehr ruhig"));
    EXPECT_EQ(
        puppySummary(QStringLiteral("rot"), {}, {QStringLiteral("sehr"), QStringLiteral("ruhig")}, chars, 10),
        QStringLiteral("rot"));
    // The first trait that does not fit ends the list even when a later one would.
    EXPECT_EQ(puppySummary(QStringLiteral("rot"), {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("X")}, {},
                           chars, 12),
              QStringLiteral("rot"));
    // Never longer than the field.
    const TextWidth narrow = [](const QString&) { return 0; };
    EXPECT_EQ(puppySummary(QString(120, u'a'), {}, {}, narrow).size(), SummaryLength);
}

TEST(WeightCurve, WeightTextsReadAsGrams) {
    struct Case {
        const char* text;
        std::optional<double> grams;
    };
    const Case cases[] = {{"412", 412},        {"412 g", 412},         {"412,5", 412.5},
                          {"0,41 kg", 410},    {"1.2kg", 1200},        {" 380G ", 380},
                          {"", std::nullopt},  {"n.g.", std::nullopt}, {"12 lb", std::nullopt},
                          {"-5", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(parseWeightGrams(QString::fromUtf8(c.text)), c.grams) << c.text;
}

TEST(WeightCurve, SeriesPerPuppyAndTheMeanPerDay) {
    const QDate birth = d(2024, 3, 1);
    const QVector<Weighing> rows{
        {d(2024, 3, 8), {QStringLiteral("700 g"), QStringLiteral("0,9 kg"), QString(), QStringLiteral("?")}},
        {d(2024, 3, 1), {QStringLiteral("400"), QStringLiteral("500")}},
        {d(2024, 2, 28), {QStringLiteral("999")}}, // before the birth day
        {QDate(), {QStringLiteral("999")}},
    };
    const WeightCurveData c = weightCurve(birth, rows);
    ASSERT_EQ(c.puppies.size(), PuppyColumns);
    ASSERT_EQ(c.puppies[0].size(), 2);
    EXPECT_EQ(c.puppies[0][0].day, 0);
    EXPECT_EQ(c.puppies[0][1].day, 7);
    EXPECT_DOUBLE_EQ(c.puppies[1][1].grams, 900);
    EXPECT_TRUE(c.puppies[2].isEmpty());
    EXPECT_TRUE(c.puppies[3].isEmpty());
    ASSERT_EQ(c.mean.size(), 2);
    EXPECT_DOUBLE_EQ(c.mean[0].grams, 450);
    EXPECT_DOUBLE_EQ(c.mean[1].grams, 800);
    EXPECT_EQ(c.lastDay, 7);
    EXPECT_DOUBLE_EQ(c.heaviest, 900);
    EXPECT_TRUE(weightCurve(QDate(), rows).isEmpty());
}
