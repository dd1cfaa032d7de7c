#pragma once
// TRassen ("Rassen"): the breeds. The coat-length and ear groups stay hidden; the Delete key clears the
// choice of the group that has the focus.

#include "controls/ReferenceWindow.h"

namespace qv {
class DBRadioGroup;
}

class TRassen : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TRassen(qv::ProgramServices& services, QWidget* parent = nullptr);

    qv::DBRadioGroup* DBRadioGroupHaarart;
    qv::DBRadioGroup* DBRadioGroupOhren;
    qv::DBRadioGroup* DBRadioGroupHaarlos;

    // The Delete key in one of the three groups: its field is emptied.
    void clearGroup(qv::DBRadioGroup* group);

protected:
    int usageCount() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
