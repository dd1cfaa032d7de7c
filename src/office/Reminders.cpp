/*
 * Gathers the start-up reminders in three independent reads: medicines whose expiry date is on or
 * before today, and vaccinations and dewormings dated within six days before or after today. Each
 * read runs only when its setting is on, and each fills one list of the Reminders result, sorted
 * by date. A read that fails leaves its list empty and reports the table's file name through the
 * callback. next() then walks the lists in a fixed order to pick the panel shown after "OK".
 */
#include "Reminders.h"

#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv {

// Searches the fixed order Expiry, Vaccinations, Dewormings. Panels up to and including `current`
// are skipped, so there is no wrap-around: from Dewormings the result is always None. With None
// every panel is a candidate, which is how first() works.
Reminders::Panel Reminders::next(Panel current) const {
    const Panel order[] = {Panel::Expiry, Panel::Vaccinations, Panel::Dewormings};
    bool after = current == Panel::None;
    for (Panel p : order) {
        if (!after) {
            after = p == current;
            continue;
        }
        const bool has = p == Panel::Expiry         ? !expired.isEmpty()
                         : p == Panel::Vaccinations ? !vaccinations.isEmpty()
                                                    : !dewormings.isEmpty();
        if (has) return p;
    }
    return Panel::None;
}

namespace {

// A missing table and any exception from the query end up in the same catch block. The list stays
// as far as it got, and the callback gets the table's file name.
QVector<ReminderRow> read(Database& db, const QString& table, const QString& sql, const QDate& from,
                          const QDate& to, const std::function<void(const QString&)>& unreadable) {
    QVector<ReminderRow> out;
    try {
        if (!db.tableExists(table)) throw std::runtime_error("missing");
        Query q(db, sql);
        // The expiry read passes a default QDate, which is invalid, so only ":to" is bound; its
        // statement has no ":from".
        if (from.isValid()) q.bindValue(QStringLiteral("from"), from);
        q.bindValue(QStringLiteral("to"), to);
        q.open();
        for (const auto& r : q.rows())
            out << ReminderRow{r[0].toDate(), r[1].toString()};
    } catch (const std::exception&) {
        if (unreadable) unreadable(catalogue::fileNameOf(table));
    }
    return out;
}

} // namespace

Reminders findReminders(Database& db, const QDate& today, const ReminderSettings& settings,
                        const std::function<void(const QString& file)>& unreadable) {
    Reminders r;
    if (settings.expiry)
        r.expired = read(db, tables::apotheke,
                         QStringLiteral("SELECT Verfallsdatum, Medikament FROM %1 WHERE Verfallsdatum <= :to "
                                        "ORDER BY Verfallsdatum, LaufendeNummer")
                             .arg(tables::apotheke),
                         {}, today, unreadable);
    // BETWEEN includes both ends. Today 10 March gives 4 March to 16 March, thirteen days in all.
    const QDate from = today.addDays(-6), to = today.addDays(6);
    if (settings.vaccinations)
        r.vaccinations = read(
            db, tables::impfung,
            QStringLiteral("SELECT i.NeuAm, c.Name FROM %1 i LEFT JOIN %2 c ON c.LaufendeNummer = i.Katze "
                           "WHERE i.NeuAm BETWEEN :from AND :to ORDER BY i.NeuAm, i.Katze")
                .arg(tables::impfung, tables::catstamm),
            from, to, unreadable);
    if (settings.dewormings)
        r.dewormings = read(
            db, tables::wurmkur,
            QStringLiteral("SELECT w.Naechste, c.Name FROM %1 w LEFT JOIN %2 c ON c.LaufendeNummer = w.Katze "
                           "WHERE w.Naechste BETWEEN :from AND :to ORDER BY w.Naechste, w.Katze")
                .arg(tables::wurmkur, tables::catstamm),
            from, to, unreadable);
    return r;
}

} // namespace qv
