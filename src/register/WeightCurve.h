#pragma once
// The weights of a litter's puppies as the weight curve draws them: one series per puppy column (up to
// ten), the litter's mean per day of life, the weight texts the breeder types read as grams.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace qv::breeding {

constexpr int PuppyColumns = 10;

// A weight text in grams: "412", "412 g", "412,5", "0,41 kg", "1.2kg". None for an empty text or
// anything that is not a weight.
std::optional<double> parseWeightGrams(const QString& text);

// One weighing row: the day and the texts of the puppy columns in order (missing columns are empty).
struct Weighing {
    QDate date;
    QStringList weights;
};

struct WeightPoint {
    int day = 0; // days of life: days since the litter's birth day
    double grams = 0;
};

struct WeightCurveData {
    QVector<QVector<WeightPoint>> puppies; // one series per puppy column, sorted by day
    QVector<WeightPoint> mean;             // the mean of all weights of each day, sorted by day
    int lastDay = 0;
    double heaviest = 0;
    bool isEmpty() const { return mean.isEmpty(); }
};

// The curve of a litter born on `birth`. Rows without a date or before the birth day and texts that are
// no weight are left out; without a birth day the curve is empty.
WeightCurveData weightCurve(const QDate& birth, const QVector<Weighing>& rows);

} // namespace qv::breeding
