#pragma once
// The weight curve of a litter: each puppy's weight over its days of life as a coloured line, the
// litter's mean dashed, with axes, labels and a legend. The drawing takes any painter and rectangle, so
// the litter weight printout draws the same curve on paper.

#include "WeightCurve.h"

#include <QRectF>
#include <QWidget>

class QPainter;

struct WeightCurveTexts {
    QString days = QStringLiteral("Tage");
    QString grams = QStringLiteral("g");
    QString mean = QStringLiteral("Mittel");
    QString puppy = QStringLiteral("Katze %1"); // %1: the puppy column
    QString empty = QStringLiteral("Keine Gewichte");
};

// The colour of a puppy column's line (0-based).
QColor weightCurveColour(int puppy);
void paintWeightCurve(QPainter& p, const QRectF& area, const qv::breeding::WeightCurveData& data,
                      const WeightCurveTexts& texts);

class WeightCurveView : public QWidget {
    Q_OBJECT
public:
    explicit WeightCurveView(QWidget* parent = nullptr);
    void setData(qv::breeding::WeightCurveData data);
    const qv::breeding::WeightCurveData& data() const { return m_data; }
    void setTexts(const WeightCurveTexts& texts);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    qv::breeding::WeightCurveData m_data;
    WeightCurveTexts m_texts;
};
