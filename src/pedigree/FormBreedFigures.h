#pragma once
// TFormBreedFigures ("Inzucht im Zuchtgeschehen"): the breed's inbreeding over the years. Per birth year and
// breed the mean inbreeding over all known generations and the mean kinship between the animals of that
// year, as a plot and a table (saved as CSV for a breed club), and each living animal's mean kinship to
// the living animals of its breed: the lower it is, the more an animal adds to the breed's diversity.

#include "RegisterKinship.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qv {
class ProgramServices;
}

// The plot of the mean inbreeding and mean kinship per year of one breed.
class BreedTrendChart : public QWidget {
public:
    explicit BreedTrendChart(QWidget* parent = nullptr);
    void setYears(std::vector<qv::YearFigures> years, const QString& inbreeding, const QString& kinship);
    QSize sizeHint() const override { return {640, 300}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<qv::YearFigures> m_years;
    QString m_inbreeding, m_kinship;
};

class TFormBreedFigures : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormBreedFigures";

    explicit TFormBreedFigures(qv::ProgramServices& services, QWidget* parent = nullptr);

    void BitBtnComputeClick(); // reads the register and computes every figure
    void ComboBreedChange();   // shows the chosen breed
    void BitBtnCsvClick();     // the table as CSV

    QComboBox* ComboBreed;
    QPushButton* BitBtnCompute;
    QTabWidget* Pages;
    BreedTrendChart* Chart;
    QTableWidget* GridYears;
    QTableWidget* GridAnimals; // living animals by mean kinship
    QCheckBox* CheckComma;
    QPushButton* BitBtnCsv;
    QLabel* LabelResult;
    QPushButton* BitBtnHelp;
    QPushButton* BitBtnBack;

    const std::vector<qv::YearFigures>& shownYears() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    qv::ProgramServices& m_services;
    bool m_computed = false;
    std::vector<qv::YearFigures> m_years, m_shown;
    struct Living {
        int breed;
        QString name;
        QDate born;
        QString sex;
        double f, meanKinship;
    };
    std::vector<Living> m_living;
};
