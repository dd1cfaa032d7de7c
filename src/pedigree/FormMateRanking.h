#pragma once
// TFormMateRanking ("Partnerwahl"): every possible partner of a chosen animal ranked by the inbreeding of
// their offspring over all known generations, with the quick figure over the standard generations beside
// it for the rows shown. Filters: the animal's breed, living partners, a status, an age range. A row opens
// the planned mating in the inbreeding window.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace qv {
class ProgramServices;
}

class TFormMateRanking : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormMateRanking";

    explicit TFormMateRanking(qv::ProgramServices& services, QWidget* parent = nullptr);

    void setAnimal(int number); // the animal whose partners are ranked
    int animal() const { return m_animal; }
    void BitBtnRankClick();   // "Berechnen"
    void BitBtnMatingClick(); // "Verpaarung berechnen": the selected row in the inbreeding window
    void BitBtnChooseClick(); // "Tier wählen"

    QLineEdit* EditAnimal;
    QPushButton* BitBtnChoose;
    QCheckBox* CheckBreed;
    QCheckBox* CheckAlive;
    QComboBox* ComboStatus; // "alle" or a status of the register
    QSpinBox* SpinMinAge;
    QSpinBox* SpinMaxAge; // 0: no upper limit
    QSpinBox* SpinLimit;
    QPushButton* BitBtnRank;
    QTableWidget* Grid; // Rang, Name, Geb.-Datum, alle Generationen, Standardgenerationen
    QLabel* LabelResult;
    QPushButton* BitBtnMating;
    QPushButton* BitBtnHelp;
    QPushButton* BitBtnBack;

private:
    qv::ProgramServices& m_services;
    int m_animal = 0;
    bool m_male = true;
};
