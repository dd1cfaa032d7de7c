#include "storage/Collation.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(Collation, GermanDictionaryOrderWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"Mühle", "MÜHLE", 0},  {"mühle", "Muhle", 0},  {"Straße", "STRASSE", 0}, {"Äpfel", "Apfel", 0},
        {"apfel", "Birne", -1}, {"Zander", "Äsche", 1}, {"Müller", "Mueller", 1}, {"Ohm", "Öl", -1},
        {"", "a", -1},          {"Ab", "abc", -1},      {"Ærø", "aero", 0},       {"Łódź", "lodz", 0},
    };
    for (const Case& c : cases) {
        int r = germanCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(Collation, LikeFoldsGermanLettersAndCase) {
    EXPECT_TRUE(germanLike(QStringLiteral("mü%"), QStringLiteral("MÜHLE")));
    EXPECT_TRUE(germanLike(QStringLiteral("MU%"), QStringLiteral("Mühlenbach")));
    EXPECT_TRUE(germanLike(QStringLiteral("%strasse%"), QStringLiteral("Lange Straße 5")));
    EXPECT_TRUE(germanLike(QStringLiteral("M_ier"), QStringLiteral("MEIER")));
    EXPECT_FALSE(germanLike(QStringLiteral("mei%"), QStringLiteral("Maier")));
    EXPECT_TRUE(germanLike(QStringLiteral("100\\%"), QStringLiteral("100%"), u'\\'));
    EXPECT_FALSE(germanLike(QStringLiteral("100\\%"), QStringLiteral("1000"), u'\\'));
}
