#pragma once
// TFarbeForm ("Farbe"): the coat colours. The breed information stays hidden in the dog edition; new
// colours are inserted at the current row. Closing makes the animal window rebuild its colour list.

#include "controls/ReferenceWindow.h"

class TFarbeForm : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFarbeForm(qv::ProgramServices& services, QWidget* parent = nullptr);

protected:
    int usageCount() override;
};
