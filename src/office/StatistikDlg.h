#pragma once
// TStatistikDlg ("Statistik "): asks the month range and year of an evaluation. The fields start with the
// evaluation's current values; period() reads them after OK.

#include "office/Bookkeeping.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {
class ProgramServices;
}

class TStatistikDlg : public QDialog {
    Q_OBJECT
public:
    TStatistikDlg(qv::ProgramServices& services, int fromMonth, int toMonth, int year,
                  QWidget* parent = nullptr);

    // The values as whole numbers; nothing when one is no number.
    std::optional<int> fromMonth() const;
    std::optional<int> toMonth() const;
    std::optional<int> year() const;

    QLineEdit* EditVonMonat;
    QLineEdit* EditBisMonat;
    QLineEdit* EditJahr;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
