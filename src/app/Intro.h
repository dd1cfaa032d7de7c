#pragma once
// TIntro: the splash window shown while the program starts, with the product's picture, its version
// and the start-up gauge.

#include <QWidget>

class QLabel;
class QProgressBar;

class TIntro : public QWidget {
    Q_OBJECT
public:
    // Loads the picture from iconFile; a picture of its own is drawn when the file is missing.
    explicit TIntro(const QString& iconFile, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Image1;
    QLabel* Version;
    QProgressBar* Gauge1;

    // Sets the gauge and paints at once (the start-up does not return to the event loop meanwhile).
    void setGauge(int value);

    static QPixmap fallbackPicture(int size);
};
