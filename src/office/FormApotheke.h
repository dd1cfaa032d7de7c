#pragma once
// TFormApotheke ("Apotheke"): the breeder's stock of medicines with group, disease, expiry date and
// notes, ordered by group, medicine or expiry date.

#include "controls/ReferenceWindow.h"

class TFormApotheke : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFormApotheke(qv::ProgramServices& services, QWidget* parent = nullptr);
};
