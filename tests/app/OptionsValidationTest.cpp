// The options dialog's checks: number fields of both kinds with their ranges, the generation counts
// (compared as numbers), the currency factor, the status text, the item orders and the resolutions.

#include "app/OptionsValidation.h"
#include "settings/SystemInfo.h"

#include <gtest/gtest.h>

using namespace qv::options;

namespace {

// One row of the field table: the typed text, the field kind, the optional bounds, and the reason
// the check must report, or no reason when the field must pass.
struct FieldCase {
    const char* text;
    NumberField::Kind kind;
    std::optional<double> min, max;
    std::optional<FieldError::Reason> error;
};

} // namespace

TEST(OptionsValidation, NumberFieldsAreCheckedByKindAndRange) {
    using K = NumberField::Kind;
    using R = FieldError::Reason;
    // Surrounding spaces pass (" 14 "). A comma fails a Whole field but passes a Decimal one, and
    // so does a point, while "1,2,3" still fails. Bounds are inclusive: "6" passes 3..6 and "256"
    // fails 0..255.
    const FieldCase cases[] = {
        {"65", K::Whole, {}, {}, {}},
        {" 14 ", K::Whole, {}, {}, {}},
        {"", K::Whole, {}, {}, R::NotANumber},
        {"6a", K::Whole, {}, {}, R::NotANumber},
        {"7,5", K::Whole, {}, {}, R::NotANumber},
        {"7,5", K::Decimal, {}, {}, {}},
        {"7.5", K::Decimal, {}, {}, {}},
        {"10", K::Decimal, {}, {}, {}},
        {"1,2,3", K::Decimal, {}, {}, R::NotANumber},
        {"abc", K::Decimal, {}, {}, R::NotANumber},
        // Ranges compare numbers: "10" lies above 6 although it sorts before "6" as text.
        {"9", K::Whole, 3, 6, R::OutOfRange},
        {"10", K::Whole, 3, 6, R::OutOfRange},
        {"2", K::Whole, 3, 6, R::OutOfRange},
        {"6", K::Whole, 3, 6, {}},
        {"9", K::Whole, 3, 10, {}},
        {"10", K::Whole, 3, 10, {}},
        {"256", K::Whole, 0, 255, R::OutOfRange},
    };
    // Each text is checked as a one-field list. ASSERT_EQ ends the test on the first pass/fail
    // mismatch, so *c.error is only read when both sides hold a value.
    for (const FieldCase& c : cases) {
        const auto error =
            firstInvalid({{QStringLiteral("Feld"), QString::fromUtf8(c.text), c.kind, c.min, c.max}});
        ASSERT_EQ(error.has_value(), c.error.has_value()) << c.text;
        if (error) {
            EXPECT_EQ(error->reason, *c.error) << c.text;
        }
    }
}

// Only the first failing field is reported: "b" at zero-based index 1, even though "c" fails too.
TEST(OptionsValidation, TheFirstBadFieldIsNamed) {
    const QVector<NumberField> fields = {
        {QStringLiteral("a"), QStringLiteral("1"), NumberField::Kind::Whole, {}, {}},
        {QStringLiteral("b"), QStringLiteral("x"), NumberField::Kind::Whole, {}, {}},
        {QStringLiteral("c"), QStringLiteral("y"), NumberField::Kind::Whole, {}, {}},
    };
    const auto error = firstInvalid(fields);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->index, 1);
    // mid(0, 1) keeps only "a" = "1", so the result must be empty.
    EXPECT_FALSE(firstInvalid(fields.mid(0, 1)));
}

// Traced from the table: print is true only for 3 to 6. Text below 3, negative, non-numeric or
// empty gives 3 for both counts. Above that, inbreeding takes the number as it is (12 gives 12),
// while the pedigree count stops at 10 (12 gives 10).
TEST(OptionsValidation, GenerationCounts) {
    struct Case {
        const char* text;
        bool print;     // taken for the printed pedigree (3 to 6)
        int inbreeding; // the inbreeding computation's count
        int pedigree;   // the count shown with pedigrees
    } const cases[] = {
        {"4", true, 4, 4},   {"3", true, 3, 3},     {"6", true, 6, 6},     {"7", false, 7, 7},
        {"9", false, 9, 9},  {"10", false, 10, 10}, {"12", false, 12, 10}, {"2", false, 3, 3},
        {"-1", false, 3, 3}, {"abc", false, 3, 3},  {"", false, 3, 3},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(printGenerationsValid(t), c.print) << c.text;
        EXPECT_EQ(inbreedingGenerations(t), c.inbreeding) << c.text;
        EXPECT_EQ(pedigreeInbreedingGenerations(t), c.pedigree) << c.text;
    }
}

// A comma decimal such as "1,95583" is read as a number. value_or(0) turns a refused text into a
// failed comparison rather than a crash.
TEST(OptionsValidation, CurrencyFactorMustBePositive) {
    EXPECT_DOUBLE_EQ(currencyFactor(QStringLiteral("1,95583")).value_or(0), 1.95583);
    EXPECT_DOUBLE_EQ(currencyFactor(QStringLiteral("2")).value_or(0), 2.0);
    EXPECT_DOUBLE_EQ(currencyFactor(QStringLiteral("1")).value_or(0), 1.0);
    // Zero in any form, negatives, non-numbers, empty text and a lone comma all give no factor.
    for (const char* bad : {"0", "0,0", "-1", "abc", "", ","})
        EXPECT_FALSE(currencyFactor(QString::fromLatin1(bad))) << bad;
}

TEST(OptionsValidation, StatusText) {
    // Checked boxes become their 1-based positions written one after another: boxes 1 and 3 give
    // "13". A true first argument gives "alle" whatever the boxes are.
    EXPECT_EQ(statusText(false, {true, false, true, false}), QStringLiteral("13"));
    EXPECT_EQ(statusText(true, {true, false, true}), QStringLiteral("alle"));
    // No box checked shows every animal; an empty text would be refused when the settings are read.
    EXPECT_EQ(statusText(false, {false, false}), QStringLiteral("alle"));
    // A box counts as checked when its number appears in the text, so "13" checks 3 but not 2, and
    // "alle" checks no single box.
    EXPECT_TRUE(statusBoxChecked(QStringLiteral("13"), 3));
    EXPECT_FALSE(statusBoxChecked(QStringLiteral("13"), 2));
    EXPECT_FALSE(statusBoxChecked(QStringLiteral("alle"), 1));
}

TEST(OptionsValidation, ItemOrdersRoundTrip) {
    const QStringList& items = tsysteminfo::pedigreeItems();
    // A comma-separated text gives back the listed keys in their written order.
    EXPECT_EQ(chosenKeys(QStringLiteral("Titel,Farbe"), items), (QStringList{"Titel", "Farbe"}));
    const QStringList keys = {"Geburtsdatum", "Titel", "Täto-Nr.", "Züchter"};
    const QString stored = orderText(keys);
    EXPECT_EQ(stored, QStringLiteral("GeburtsdatumTitelTäto-Nr.Züchter"));
    // orderText's result, read back by chosenKeys, gives the same four keys in the same order,
    // including those with umlauts and a point.
    EXPECT_EQ(chosenKeys(stored, items), keys);
    // Without the first flag, there is one name per pedigree item and per mating item, and the
    // second pedigree name is "Color".
    EXPECT_EQ(pedigreeItemNames(false).size(), items.size());
    EXPECT_EQ(matingItemNames(false).size(), tsysteminfo::matingItems().size());
    EXPECT_EQ(pedigreeItemNames(false).at(1), QStringLiteral("Color"));
}

TEST(OptionsValidation, ResolutionsThatFitTheWorkArea) {
    // The list always starts with "Maximized" and "Angepasst", then the fixed sizes. A 640x480
    // area offers only 640x480, a 1100x800 area ends at 1152x864, and even 1920x1080 stops at
    // 1280x1024.
    EXPECT_EQ(resolutionChoices(QSize(640, 480)), (QStringList{"Maximized", "Angepasst", "640x480"}));
    EXPECT_EQ(resolutionChoices(QSize(1100, 800)).last(), QStringLiteral("1152x864"));
    EXPECT_EQ(resolutionChoices(QSize(1920, 1080)).last(), QStringLiteral("1280x1024"));
    // The shown text drops the size that follows "Angepasst". A plain size is shown unchanged.
    EXPECT_EQ(resolutionShown(QStringLiteral("Angepasst 1000x700")), QStringLiteral("Angepasst"));
    EXPECT_EQ(resolutionShown(QStringLiteral("800x600")), QStringLiteral("800x600"));
    // Keeping the choice "Angepasst" keeps the stored text with its size. Any other choice
    // replaces it with the chosen size.
    EXPECT_EQ(resolutionStored(QStringLiteral("Angepasst"), QStringLiteral("Angepasst 1000x700")),
              QStringLiteral("Angepasst 1000x700"));
    EXPECT_EQ(resolutionStored(QStringLiteral("1024x768"), QStringLiteral("Angepasst 1000x700")),
              QStringLiteral("1024x768"));
}
