#pragma once
// TAugenfarbeForm: the eye colours with their English names. Closing makes the animal window rebuild its
// eye-colour list.

#include "controls/ReferenceWindow.h"

class TAugenfarbeForm : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TAugenfarbeForm(qv::ProgramServices& services, QWidget* parent = nullptr);

protected:
    int usageCount() override;
};
