#pragma once
// TFormRegisterCheck ("Registerprüfung"): runs the register check with progress and cancel and lists what
// it found; a double click (or Enter) on a finding shows its animal in the animal window. Nothing in the
// register is changed here.

#include "PedigreeCheck.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qv {
class ProgramServices;
}

class TFormRegisterCheck : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormRegisterCheck";

    explicit TFormRegisterCheck(qv::ProgramServices& services, QWidget* parent = nullptr);

    void BitBtnCheckClick();   // "Prüfen"
    void BitBtnCancelClick();  // "Abbruch" while it runs
    void showFinding(int row); // the finding's animal in the animal window

    QPushButton* BitBtnCheck;
    QPushButton* BitBtnCancel;
    QProgressBar* Progress;
    QTableWidget* Grid; // Art, Tier, Befund
    QLabel* LabelResult;
    QPushButton* BitBtnHelp;
    QPushButton* BitBtnBack;

    const std::vector<qv::CheckFinding>& findings() const { return m_findings; }

private:
    qv::ProgramServices& m_services;
    std::vector<qv::CheckFinding> m_findings;
    bool m_cancel = false;
    bool m_running = false;
};
