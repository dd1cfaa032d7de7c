#pragma once
// TFormAusstellungstermine ("Ausstellungstermine"): the calendar of shows. It opens on the next show
// from today; "Sortierung nach" orders the list by date, club or place.

#include "controls/ReferenceWindow.h"

class TFormAusstellungstermine : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFormAusstellungstermine(qv::ProgramServices& services,
                                      const QDate& today = QDate::currentDate(), QWidget* parent = nullptr);

    // The first show from that day on, else the last one.
    void positionOnNextShow(const QDate& day);

protected:
    void tableClosed() override;
};
