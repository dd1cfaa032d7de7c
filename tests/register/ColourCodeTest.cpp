// The colour text with its breed information and the breed/colour code of the cat edition.

#include "register/ColourCode.h"

#include <gtest/gtest.h>

using namespace qv::colourcode;

namespace {
const QVector<Colour> colours = {
    {1, QStringLiteral("a"), QStringLiteral("blue"), QStringLiteral("BRI")},
    {2, QStringLiteral("a"), QStringLiteral("black"), QStringLiteral("*PER")},
    {3, QStringLiteral("n"), QStringLiteral("black"), QString()},
    {4, QStringLiteral("a"), QStringLiteral("blue"), QString()},
    {5, QStringLiteral("x y"), QStringLiteral("special"), QString()},
};
const QVector<Breed> breeds = {
    {7, QStringLiteral("BRI")}, {8, QStringLiteral("PER")}, {9, QStringLiteral("MCO")}};
} // namespace

TEST(ColourCode, ColourTextSplitsAtTheBrackets) {
    EXPECT_EQ(split(QStringLiteral("(BRI) blue")).breedInfo, QStringLiteral("BRI"));
    EXPECT_EQ(split(QStringLiteral("(BRI) blue")).name, QStringLiteral("blue"));
    EXPECT_EQ(split(QStringLiteral("blue")).breedInfo, QString());
    EXPECT_EQ(split(QStringLiteral("blue (dilute)")).name, QStringLiteral("blue (dilute)"));
    EXPECT_EQ(display(QStringLiteral("BRI"), QStringLiteral("(BRI) blue"), colours), QStringLiteral("BRI a"));
    EXPECT_EQ(display(QString(), QStringLiteral("black"), colours), QStringLiteral(" n"));
    EXPECT_EQ(display(QStringLiteral("MCO"), QStringLiteral("unknown"), colours), QStringLiteral("MCO"));
}

TEST(ColourCode, TypedCodeChoosesBreedAndColour) {
    struct Case {
        const char* typed;
        std::optional<qint64> breed;
        std::optional<QString> colour;
    };
    const Case cases[] = {
        {"BRI a", 7, QStringLiteral("blue")},  // a colour of the breed
        {"per a", 8, QStringLiteral("black")}, // "*PER" counts, case does not matter
        {"MCO a", 9, QStringLiteral("blue")},  // no colour of the breed: the ones without breed information
        {"XXX n", std::nullopt, QStringLiteral("black")},
        {"x y", std::nullopt, QStringLiteral("special")}, // the whole text as a number
        {"BRI", 7, std::nullopt},
    };
    for (const Case& c : cases) {
        const Choice choice = parse(QString::fromLatin1(c.typed), breeds, colours);
        EXPECT_EQ(choice.breed, c.breed) << c.typed;
        EXPECT_EQ(choice.colourName, c.colour) << c.typed;
    }
}
