/*
 * Declares the form for the trait statistics of one animal's pedigree. It holds the chosen
 * animal's number and colour, the widgets for generations, colour, mode and trait choice, and the
 * output memo. Its button handlers search for the animal, run and cancel the evaluation, and print
 * it. It is built on the walk in PedigreeTraitWalk, and the flags m_running, m_cancel and
 * m_closeAfterRun track an evaluation while it runs.
 */
#pragma once
// "Statistik der Merkmale eines Stammbaumes": which ancestors of one animal carry traits (all or chosen
// ones) and/or a coat colour, how often and in which generations, as a grouped text with a printout.

#include "PedigreeTraitWalk.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qv {
class ProgramServices;
class ReportDefinition;
} // namespace qv

class TFormStatistikMerkmaleStammbaum : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormStatistikMerkmaleStammbaum";
    explicit TFormStatistikMerkmaleStammbaum(qv::ProgramServices& services, QWidget* parent = nullptr);

    // Sets the animal whose ancestors are evaluated; the value can be read back through animal().
    void setAnimal(int number);
    int animal() const { return m_animal; }
    void BitBtnSuchenClick();
    void BitBtnAuswertungClick();
    void BitBtnAbbruchClick();
    void BitBtnDruckClick();
    void RadioModusClick();
    void currentAnimalChanged(int number);
    // The printout definition for the current result.
    qv::ReportDefinition report() const;
    bool running() const { return m_running; }

    QLabel* LabelName;
    QLabel* LabelFarbe;
    QLabel* LabelMerkmale;
    QPushButton* BitBtnSuchen;
    QSpinBox* SpinGenerationen;
    QComboBox* ComboFarbe;
    QRadioButton* RadioMerkmalFarbe;
    QRadioButton* RadioNurFarbe;
    QCheckBox* CheckAlleMerkmale;
    QListWidget* ListMerkmale;
    QPushButton* BitBtnAuswertung;
    QPushButton* BitBtnDruck;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;
    QWidget* PanelWarten;
    QPushButton* BitBtnAbbruch;
    QPlainTextEdit* MemoAusgabe;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadLists();
    void clearOutput();

    qv::ProgramServices& m_services;
    // Starts at 0; the walk register treats 0 as no animal.
    int m_animal = 0;
    QString m_colour;
    bool m_running = false;
    // Read back through running() while an evaluation is in progress.
    bool m_cancel = false;
    bool m_closeAfterRun = false;
    // The trait names chosen in the list, used when not all traits count.
    QStringList m_chosen;
};
