#pragma once
// TFellartForm ("Fellart"): the coat types, kept in the table's own order.

#include "controls/ReferenceWindow.h"

class TFellartForm : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFellartForm(qv::ProgramServices& services, QWidget* parent = nullptr);

protected:
    int usageCount() override;
};
