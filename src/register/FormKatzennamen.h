#pragma once
// TFormKatzennamen ("Katzennamen"): a free list of name ideas for puppies with a note each, kept in a
// grid. It works alone in the main window's client area; closing it brings back the animal list.

#include "controls/ReferenceWindow.h"

class TFormKatzennamen : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFormKatzennamen(qv::ProgramServices& services, QWidget* parent = nullptr);

protected:
    void tableClosed() override;
};
