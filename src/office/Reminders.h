#pragma once
// What the program reminds of at start: medicines whose expiry date is today or past, and
// vaccinations and dewormings due within six days either side of today, each as the settings ask. The
// reminder window shows them panel by panel; its "OK" goes to the next panel that has something.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace qv {

class Database;

struct ReminderRow {
    QDate date;
    QString text; // the medicine, or the animal's name
};

struct ReminderSettings {
    bool expiry = true;       // WarnungVerfallsdatum
    bool vaccinations = true; // WarnungImpfung
    bool dewormings = true;   // WarnungWurmkur
};

struct Reminders {
    QVector<ReminderRow> expired, vaccinations, dewormings;
    enum class Panel { None, Expiry, Vaccinations, Dewormings };
    bool any() const { return !expired.isEmpty() || !vaccinations.isEmpty() || !dewormings.isEmpty(); }
    Panel first() const { return next(Panel::None); }
    // The panel "OK" leads to from `current`: the next one with something to show, else None.
    Panel next(Panel current) const;
    int count() const { return int(expired.size() + vaccinations.size() + dewormings.size()); }
};

// Looks for what is due on `today`. A table that cannot be read is passed to `unreadable` with its file
// name, and its check is skipped.
Reminders findReminders(Database& db, const QDate& today, const ReminderSettings& settings,
                        const std::function<void(const QString& file)>& unreadable = {});

} // namespace qv
