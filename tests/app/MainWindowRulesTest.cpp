/*
 * Unit tests, with no window, for rules the main window uses: the list of recent animals held as
 * five "Name {number}" strings, the guard that reports which open window blocks a command, and the
 * print code chosen from a menu item's text. An animal is identified by the number in its last
 * braces, "{}" marks an empty slot, and adding puts the newest entry first.
 */
#include "app/MainWindowRules.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(RecentAnimals, ANamesakeOrAPartOfANameIsNotTakenForTheAnimal) {
    LastAnimals list{QStringLiteral("Asta vom Hof {6}"), QStringLiteral("{}"), QStringLiteral("{}"),
                     QStringLiteral("{}"), QStringLiteral("{}")};
    // "Asta" is part of the listed entry, but it is another animal.
    EXPECT_TRUE(RecentAnimals::add(list, QStringLiteral("Asta"), 5));
    EXPECT_EQ(list[0], QStringLiteral("Asta {5}"));
    EXPECT_EQ(list[1], QStringLiteral("Asta vom Hof {6}"));
    // A namesake with another number is listed again; the same number is not.
    EXPECT_TRUE(RecentAnimals::add(list, QStringLiteral("Asta"), 7));
    EXPECT_FALSE(RecentAnimals::add(list, QStringLiteral("Asta"), 5));
    EXPECT_EQ(list[0], QStringLiteral("Asta {7}"));
}

TEST(RecentAnimals, AnEmptyFirstSlotIsFilledWithoutMovingAndTheFifthDropsOut) {
    LastAnimals list{QStringLiteral("{}"), QStringLiteral("B {2}"), QStringLiteral("{}"),
                     QStringLiteral("{}"), QStringLiteral("{}")};
    RecentAnimals::add(list, QStringLiteral("A"), 1);
    EXPECT_EQ(list[0], QStringLiteral("A {1}"));
    EXPECT_EQ(list[1], QStringLiteral("B {2}"));
    // Trace: after A the list is A, B, {}, {}, {}; T3 to T6 each go to the front and push the rest
    // down, ending as T6, T5, T4, T3, A.
    for (int n = 3; n <= 6; ++n)
        RecentAnimals::add(list, QStringLiteral("T%1").arg(n), n);
    EXPECT_EQ(list[0], QStringLiteral("T6 {6}"));
    EXPECT_EQ(list[4], QStringLiteral("A {1}")); // "B {2}" dropped out
    EXPECT_FALSE(RecentAnimals::contains(list, 2));
}

TEST(RecentAnimals, NumberIsTakenFromTheLastBraces) {
    EXPECT_EQ(RecentAnimals::numberFrom(QStringLiteral("Rex {aus} Hof {42}")), 42);
    EXPECT_EQ(RecentAnimals::numberFrom(QStringLiteral("{}")), 0);
    EXPECT_EQ(RecentAnimals::numberFrom(QStringLiteral("Rex")), 0);
}

TEST(Guard, LaterWindowOfTheListWinsAndOwnWindowDoesNotBlock) {
    QStringList open{QStringLiteral("FormZwingerregister"), QStringLiteral("FormBuchfuehrung")};
    auto isOpen = [&open](const QString& n) { return open.contains(n); };
    // Both windows are open and the later one in the guard's list gives 2; naming it as the own
    // window leaves the other's 1.
    EXPECT_EQ(exclusiveResult(isOpen, {}), 2);
    EXPECT_EQ(exclusiveResult(isOpen, QStringLiteral("FormBuchfuehrung")), 1);
    open.clear();
    EXPECT_EQ(exclusiveResult(isOpen, {}), 0);
}

TEST(PrintCodes, ItemsSetTheirCodesAndOthersNone) {
    EXPECT_EQ(printCodeFor(QStringLiteral("Katzendaten")), 1);
    EXPECT_EQ(printCodeFor(QStringLiteral("Katzendaten - Liste")), 9);
    EXPECT_EQ(printCodeFor(QStringLiteral("&Deckschein")), 16);
    // A text that is no print item gives -1.
    EXPECT_EQ(printCodeFor(QStringLiteral("Hundenamenliste")), -1);
}
