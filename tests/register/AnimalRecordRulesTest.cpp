// The animal window's rules without a screen: age display, caption, duplicate fields, post checks,
// address block, remarks preview and trait marking.

#include "register/AnimalRecordRules.h"

#include <gtest/gtest.h>

using namespace qv::animalrules;

namespace {

// Text lookup handed to ageDisplay: each of four numbers returns a German unit word and any other
// number returns an empty string, so the expected age texts only come out if ageDisplay asks for
// its units by exactly these numbers.
QString word(int n) {
    switch (n) {
    case 1485:
        return QStringLiteral("Jahre");
    case 1486:
        return QStringLiteral("Monate");
    case 1487:
        return QStringLiteral("Tage");
    case 1488:
        return QStringLiteral("Wochen");
    }
    return {};
}

// Fixed reference day for every age case, so the expectations do not move with the clock; for
// example, born 2020-03-15 gives "4 Jahre 3 Monate" on 2024-06-15.
const QDate today(2024, 6, 15);

// One row of the age table: the label printed by SCOPED_TRACE, the birth and death dates (a
// default QDate is null and means no date), the status number, and the expected currentAge text,
// alter text and showDeath flag.
struct AgeCase {
    const char* was;
    QDate born, tod;
    int status;
    QString currentAge, alter;
    bool showDeath;
};

} // namespace

// The table fixes where the display switches: born 1999-06-15 is exactly 25 years and still shows
// a current age, while born 1998-06-01 is 26 years and shows the death part with no age at all;
// status 4 shows it even without a death date.
TEST(AnimalAge, DisplayFollowsTheRule) {
    const AgeCase cases[] = {
        {"ohne Geburtsdatum", {}, {}, 2, "", "", false},
        {"ohne Geburtsdatum, Todesdatum", {}, QDate(2020, 1, 1), 4, "", "", false},
        {"lebend", QDate(2020, 3, 15), {}, 2, "4 Jahre 3 Monate", "", false},
        {"junges Tier", QDate(2024, 5, 1), {}, 1, "", "", false}, // filled below: weeks form
        {"genau 25 Jahre", QDate(1999, 6, 15), {}, 2, "25 Jahre 0 Monate", "", false},
        {"26 Jahre ohne Todesdatum", QDate(1998, 6, 1), {}, 2, "", "", true},
        {"Todesdatum", QDate(2010, 1, 10), QDate(2022, 4, 10), 2, "", "12 Jahre 3 Monate", true},
        {"Status 4 ohne Todesdatum", QDate(2010, 1, 10), {}, 4, "", "", true},
        {"Status 4 mit Todesdatum", QDate(2010, 1, 10), QDate(2020, 1, 10), 4, "", "10 Jahre 0 Monate", true},
    };
    for (const AgeCase& f : cases) {
        SCOPED_TRACE(f.was);
        const AgeDisplay a = ageDisplay(f.born, f.tod, f.status, today, word);
        // This row leaves currentAge empty in the table and is checked here instead: born
        // 2024-05-01 is 1 month and 14 days old on 2024-06-15, and a young animal gets months and
        // weeks instead of years and months.
        if (QLatin1String(f.was) == QLatin1String("junges Tier")) {
            EXPECT_EQ(a.currentAge, QStringLiteral("1 Monate 2 Wochen"));
        } else {
            EXPECT_EQ(a.currentAge, f.currentAge);
        }
        EXPECT_EQ(a.alter, f.alter);
        EXPECT_EQ(a.showDeath, f.showDeath);
    }
}

// yearsFrom takes the leading number only when the given year word is in the text, so a
// months-and-weeks text or an empty text gives 0; the word is a parameter, so English texts work
// too.
TEST(AnimalAge, YearsFromText) {
    EXPECT_EQ(yearsFrom(QStringLiteral("26 Jahre 2 Monate"), QStringLiteral("Jahre")), 26);
    EXPECT_EQ(yearsFrom(QStringLiteral("3 Monate 1 Wochen"), QStringLiteral("Jahre")), 0);
    EXPECT_EQ(yearsFrom(QString(), QStringLiteral("Jahre")), 0);
    EXPECT_EQ(yearsFrom(QStringLiteral("7 years 1 months"), QStringLiteral("years")), 7);
}

// Empty date or colour parts are left out together with their ", " separator, and a name alone
// gets no trailing comma.
TEST(AnimalTitles, NameDateColour) {
    EXPECT_EQ(windowTitle("Asta", "01.02.2020", "schwarz"), QStringLiteral("Asta, 01.02.2020, schwarz"));
    EXPECT_EQ(windowTitle("Asta", "", "schwarz"), QStringLiteral("Asta, schwarz"));
    EXPECT_EQ(windowTitle("Asta", "01.02.2020", ""), QStringLiteral("Asta, 01.02.2020"));
    EXPECT_EQ(windowTitle("Asta", "", ""), QStringLiteral("Asta"));
}

// duplicateFields fixes the 16 columns that a copy takes, in this order; copyName appends "Kopie"
// for 0 and "Copy" for 10000 and 20000.
TEST(AnimalDuplicate, FieldsAndName) {
    EXPECT_EQ(duplicateFields(), (QStringList{"Geschlecht", "GebDatum", "FellFarbe", "Augenfarbe", "Vater",
                                              "Mutter", "Züchter", "Besitzer", "Name", "Zwinger", "Rasse",
                                              "Status", "Wurfzahl", "TaetoNr", "Fellart", "Rute"}));
    EXPECT_EQ(copyName("Asta", 0), QStringLiteral("Asta Kopie"));
    EXPECT_EQ(copyName("Asta", 10000), QStringLiteral("Asta Copy"));
    EXPECT_EQ(copyName("Asta", 20000), QStringLiteral("Asta Copy"));
}

// postCheck returns the first check that fails, and messageNumber gives the message for that step
// (0 for Post); a name of only spaces counts as empty, and a missing name wins over a missing sex.
TEST(AnimalPost, OrderOfTheChecks) {
    struct Case {
        const char* was;
        PostInput e;
        PostStep s;
        int number;
    };
    const Case cases[] = {
        {"neu ohne Namen", {true, "", "1", false, true}, PostStep::NoName, 148},
        {"neu ohne Namen, nur Leerzeichen", {true, "  ", "1", false, true}, PostStep::NoName, 148},
        {"Vorfahre ohne Namen", {true, "", "1", true, false}, PostStep::NoNameAncestor, 217},
        {"neu ohne Namen und Geschlecht", {true, "", "", false, false}, PostStep::NoName, 148},
        {"ohne Geschlecht", {true, "Asta", "", false, true}, PostStep::NoSex, 169},
        {"Bearbeiten ohne Geschlecht", {false, "Asta", "", false, true}, PostStep::NoSex, 169},
        {"Rückfrage", {false, "Asta", "2", false, false}, PostStep::Confirm, 29},
        {"ohne Rückfrage", {true, "Asta", "2", false, true}, PostStep::Post, 0},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(postCheck(f.e), f.s);
        // Both calls see the same input, so for each case the step and its message number must
        // agree.
        EXPECT_EQ(messageNumber(postCheck(f.e)), f.number);
    }
}

// The postcode and town share a line, prefixed "D-" or "NL-" for a short country code; the long
// country name "Österreich" gets a line of its own instead, and empty parts leave no blank lines.
TEST(AnimalAddress, Block) {
    EXPECT_EQ(addressBlock({"Meier, Hans", "Weg 1", "12345", "Town", "D", "0301"}),
              (QStringList{"Meier, Hans", "Weg 1", "D-12345 Town", "0301"}));
    EXPECT_EQ(addressBlock({"Meier", "", "", "Town", "NL", ""}), (QStringList{"Meier", "NL-Town"}));
    EXPECT_EQ(addressBlock({"Meier", "Weg 1", "1010", "Wien", "Österreich", ""}),
              (QStringList{"Meier", "Weg 1", "1010 Wien", "Österreich"}));
    EXPECT_TRUE(addressBlock({}).isEmpty());
    EXPECT_EQ(nameFirstName("Meier", "Hans"), QStringLiteral("Meier, Hans"));
    EXPECT_EQ(nameFirstName("Meier", ""), QStringLiteral("Meier"));
}

// At most six words are kept and " ..." marks the cut; a word longer than 20 characters is cut to
// 20, for example "Donaudampfschifffahr", and ends the preview even after a shorter first word.
TEST(AnimalRemark, Preview) {
    EXPECT_EQ(remarkPreview(""), QString());
    EXPECT_EQ(remarkPreview("ruhig"), QStringLiteral("ruhig"));
    EXPECT_EQ(remarkPreview("sehr ruhig und lieb"), QStringLiteral("sehr ruhig und lieb"));
    EXPECT_EQ(remarkPreview("eins zwei drei vier fünf sechs sieben"),
              QStringLiteral("eins zwei drei vier fünf sechs ..."));
    EXPECT_EQ(remarkPreview("Donaudampfschifffahrtsgesellschaft"),
              QStringLiteral("Donaudampfschifffahr ..."));
    EXPECT_EQ(remarkPreview("kurz Donaudampfschifffahrtsgesellschaft"),
              QStringLiteral("kurz Donaudampfschifffahr ..."));
}

// The text joins the trait names with " / "; the colour comes from the first trait when the third
// argument is true, otherwise from the top animal's colour when there is one.
TEST(AnimalTraits, ColourAndText) {
    const QList<Merkmal> two{{0x0000FF, "HD"}, {0x00FF00, "ED"}};
    // No top-animal colour and traits first: the first trait's colour 0x0000FF is used.
    Mark m = marking(two, std::nullopt, true);
    EXPECT_EQ(m.colour, 0x0000FF);
    EXPECT_EQ(m.text, QStringLiteral("HD / ED"));
    // A top animal's colour wins unless the traits come first.
    EXPECT_EQ(marking(two, 0x123456, true).colour, 0x0000FF);
    EXPECT_EQ(marking(two, 0x123456, false).colour, 0x123456);
    EXPECT_EQ(marking({}, 0x123456, true).colour, 0x123456);
    // A first trait without colour leaves the colour to later rules only.
    m = marking({{0, "A"}, {0x00FF00, "B"}}, std::nullopt, true);
    EXPECT_FALSE(m.colour.has_value());
    EXPECT_EQ(m.text, QStringLiteral("A / B"));
    EXPECT_FALSE(marking({}, std::nullopt, false).colour.has_value());
}
