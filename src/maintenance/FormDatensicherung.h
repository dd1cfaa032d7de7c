#pragma once
// The backup window: the user picks a folder, and "&Start" writes the register, the other files of the
// data folder and the settings into one new dated archive there. The register is copied consistently
// while the program keeps it open.

#include "BackupWindow.h"

class QLineEdit;
class QPushButton;

namespace qv {

class TFormDatensicherung : public BackupWindow {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormDatensicherung";
    explicit TFormDatensicherung(ProgramServices& services, QWidget* parent = nullptr);

    void BitBtnStartClick();
    // "Neues Verzeichnis anlegen": the panel asks for the name; OK creates the folder inside the chosen one.
    void BitBtnNeuClick();
    void BitBtnNeuOkClick();

    QPushButton* BitBtnNeu;
    QWidget* PanelNeu;
    QLineEdit* EditNeu;
    QPushButton* BitBtnNeuOk;
    QPushButton* BitBtnNeuAbbruch;
    // The archive of the last pass (empty before).
    QString lastArchive() const { return m_lastArchive; }

protected:
    void choosePath() override;
    void passFinished(const DataBackup::Result& result) override;

private:
    QString m_lastArchive;
};

} // namespace qv
