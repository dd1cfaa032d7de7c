// What the program reminds of at start, on a fresh register: expiry on the day itself, the six days
// either side for vaccinations and dewormings, the order of the panels, the settings, a missing table.

#include "office/Reminders.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// gtest runs SetUp for each test, so every test gets its own data folder with animal 1 (Aika) and
// animal 2 (Bruno). today is fixed, so all dates are relative to it.
class RemindersTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    const QDate today{2026, 12, 13};

    void SetUp() override {
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db = std::make_unique<Database>();
        db->open(dir.path() + QStringLiteral("/Daten"));
        db->exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Aika', "
                                "'2'), (2, 'Bruno', '1')"));
    }
    // Binds the date to :d and the animal, default 1 (Aika), to :k, then runs the statement.
    void add(const char* sql, const QDate& date, int animal = 1) {
        Query q(*db, QString::fromLatin1(sql));
        q.bindValue(QStringLiteral("d"), date);
        q.bindValue(QStringLiteral("k"), animal);
        q.exec();
    }
};

} // namespace

TEST_F(RemindersTest, DueWithinSixDaysEitherSideAndExpiredFromTheDayItself) {
    // Vaccinations fall 7 and 6 days before today (Aika) and on the day and 6 and 7 days after
    // (Bruno). Only −6, 0 and +6 come back, so the window is ±6 days inclusive, sorted by date.
    for (int days : {-7, -6, 0, 6, 7})
        add("INSERT INTO impfung (Katze, NeuAm) VALUES (:k, :d)", today.addDays(days), days < 0 ? 1 : 2);
    // Expiry counts from the day itself: today's tablets are listed, tomorrow's ointment is not.
    add("INSERT INTO apotheke (Medikament, Verfallsdatum) VALUES ('Wurmtabletten', :d)", today);
    add("INSERT INTO apotheke (Medikament, Verfallsdatum) VALUES ('Salbe', :d)", today.addDays(1));
    // An empty settings value behaves as all checks on: all three lists are searched.
    const Reminders r = findReminders(*db, today, {});
    ASSERT_EQ(r.vaccinations.size(), 3);
    EXPECT_EQ(r.vaccinations.first().date, today.addDays(-6));
    EXPECT_EQ(r.vaccinations.first().text, QStringLiteral("Aika"));
    EXPECT_EQ(r.vaccinations.last().date, today.addDays(6));
    ASSERT_EQ(r.expired.size(), 1);
    EXPECT_EQ(r.expired.first().text, QStringLiteral("Wurmtabletten"));
    EXPECT_TRUE(r.dewormings.isEmpty());
}

TEST_F(RemindersTest, OkGoesToTheNextPanelWithSomethingToShow) {
    // Expired 30 days ago and a deworming due in 2 days.
    add("INSERT INTO apotheke (Medikament, Verfallsdatum) VALUES ('Salbe', :d)", today.addDays(-30));
    add("INSERT INTO wurmkur (Katze, Naechste) VALUES (:k, :d)", today.addDays(2));
    const Reminders r = findReminders(*db, today, {});
    using P = Reminders::Panel;
    EXPECT_EQ(r.first(), P::Expiry);
    EXPECT_EQ(r.next(P::Expiry), P::Dewormings); // no vaccinations due: straight to the dewormings
    EXPECT_EQ(r.next(P::Dewormings), P::None);
    // With the checks switched off nothing is looked for and the window never shows.
    EXPECT_FALSE(findReminders(*db, today, {false, false, false}).any());
    EXPECT_EQ(findReminders(*db, today, {false, true, true}).first(), P::Dewormings);
}

TEST_F(RemindersTest, ATableThatCannotBeReadIsNamedAndSkipped) {
    // With wurmkur gone, the callback receives its file name once, and the vaccination check still
    // finds today's entry.
    db->exec(QStringLiteral("DROP TABLE wurmkur"));
    db->noteSchemaChange();
    add("INSERT INTO impfung (Katze, NeuAm) VALUES (:k, :d)", today);
    QStringList unreadable;
    const Reminders r = findReminders(*db, today, {}, [&](const QString& file) { unreadable << file; });
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("wurmkur.db")});
    EXPECT_EQ(r.vaccinations.size(), 1);
}
