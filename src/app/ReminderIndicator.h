#pragma once
// The status line's count of what is due (expired medicines, vaccinations and dewormings within the
// reminder window), which opens the reminders on a click, and the program icon with that count on it.
// The count is taken again when the main window becomes active and every minute, so that a vaccination
// entered in the animal window or a new day shows without a restart.

#include <QIcon>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace qv {

class ProgramServices;

class ReminderIndicator : public QWidget {
    Q_OBJECT
public:
    ReminderIndicator(ProgramServices& services, QWidget* parent = nullptr);

    // Counts what is due today as the settings ask; hidden when nothing is. Returns the count.
    int refresh();
    int count() const { return m_count; }

    // The icon with a red disc holding the count in its upper right corner (the icon itself for 0).
    static QIcon badged(const QIcon& base, int count);

    QToolButton* ButtonReminders; // "Fällig:", opens the reminders
    QLabel* LabelDue;             // the count

signals:
    void countChanged(int count);
    void clicked();

private:
    ProgramServices& m_services;
    QTimer* m_timer;
    int m_count = -1;
};

} // namespace qv
