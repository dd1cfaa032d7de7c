/*
 * Turns the typed weight texts of a litter's weighings into grams, grouped into one series per
 * puppy column and one series of daily means. Each parsed weight goes into its puppy's series and
 * into a running sum and count for its day of life.
 */
#include "WeightCurve.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace qv::breeding {

std::optional<double> parseWeightGrams(const QString& text) {
    // Digits with an optional decimal part after a point or comma, then an optional kg or g in any
    // case, with surrounding spaces allowed. For example, "0,41 kg" becomes "0.41" and then 410
    // grams.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(kg|g)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString number = m.captured(1);
    number.replace(u',', u'.');
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    if (m.captured(2).compare(QLatin1String("kg"), Qt::CaseInsensitive) == 0) value *= 1000.0;
    return value;
}

WeightCurveData weightCurve(const QDate& birth, const QVector<Weighing>& rows) {
    WeightCurveData d;
    d.puppies.resize(PuppyColumns);
    if (!birth.isValid()) return d;
    // QMap keeps its days in order, so the mean series comes out sorted by day.
    QMap<int, QPair<double, int>> perDay; // sum and count
    for (const Weighing& w : rows) {
        if (!w.date.isValid()) continue;
        const int day = int(birth.daysTo(w.date));
        if (day < 0) continue;
        // Columns beyond PuppyColumns are ignored, and shorter rows stop at their last text.
        for (int c = 0; c < PuppyColumns && c < w.weights.size(); ++c) {
            const std::optional<double> g = parseWeightGrams(w.weights[c]);
            if (!g) continue;
            d.puppies[c] << WeightPoint{day, *g};
            auto& s = perDay[day];
            s.first += *g;
            ++s.second;
            d.heaviest = std::max(d.heaviest, *g);
            d.lastDay = std::max(d.lastDay, day);
        }
    }
    // Rows can arrive in any date order. Each day's count is at least 1, so the division below is
    // always valid.
    for (auto& series : d.puppies)
        std::stable_sort(series.begin(), series.end(),
                         [](const WeightPoint& a, const WeightPoint& b) { return a.day < b.day; });
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
        d.mean << WeightPoint{it.key(), it.value().first / it.value().second};
    return d;
}

} // namespace qv::breeding
