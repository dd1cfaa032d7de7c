#pragma once
// TFormWarnungen ("Warnungen"): what is due at start, panel by panel — expired medicines, vaccinations
// due, dewormings due. It stays on top, centred on the screen; "OK" goes to the next panel that has
// something and closes after the last.

#include "office/Reminders.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace qv {
class ProgramServices;
}

class TFormWarnungen : public QWidget {
    Q_OBJECT
public:
    TFormWarnungen(qv::ProgramServices& services, qv::Reminders reminders, QWidget* parent = nullptr);

    // Shows the window when there is something to remind of (FensterZeigen); false when there is none.
    bool FensterZeigen();
    void BitBtnOKClick();
    qv::Reminders::Panel panel() const { return m_panel; }

    QStackedWidget* Panels;
    QTreeWidget* ListExpired;
    QTreeWidget* ListVaccinations;
    QTreeWidget* ListDewormings;
    QPushButton* BitBtnOK;

private:
    void showPanel(qv::Reminders::Panel panel);

    qv::Reminders m_reminders;
    qv::Reminders::Panel m_panel = qv::Reminders::Panel::None;
};
