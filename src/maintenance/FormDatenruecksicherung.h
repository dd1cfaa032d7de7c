#pragma once
// The restore window: the user picks an archive written by a backup, and "&Start" brings it back after
// the two questions. The current data are first saved and checked in the safety folder "Datensik"; a
// restore that fails or is cancelled leaves them as they were. After a restore the program ends with the
// restart notice, so that every window reads the restored register afresh.

#include "BackupWindow.h"

namespace qv {

class TFormDatenruecksicherung : public BackupWindow {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormDatenruecksicherung";
    explicit TFormDatenruecksicherung(ProgramServices& services, QWidget* parent = nullptr);

    void BitBtnStartClick();

protected:
    void choosePath() override;
    void passFinished(const DataBackup::Result& result) override;
};

} // namespace qv
