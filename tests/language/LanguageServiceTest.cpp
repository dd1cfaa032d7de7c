/*
 * Tests the global lookups over LanguageService. MeldungHolen and SprachText add the current
 * SprachBasis to the row number, SprachTextFuer chooses the base from a language name, and closed
 * or missing tables give empty texts. Each test builds its own fixture, whose destruction closes
 * the service and restores SprachBasis.
 */
#include "language/LanguageService.h"
#include "LanguageFixture.h"
#include "storage/StorageError.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::LanguageFixture;

namespace {

// Returns an owning raw pointer; each caller wraps it in a unique_ptr so the fixture is torn down
// at the end of the test.
LanguageFixture* threeLanguages() {
    return new LanguageFixture(
        {{626, "Rasse", "Rasse des Hundes"},
         {10626, "Breed", "Breed of the dog"},
         {20626, "Ras", "Ras van de hond"}},
        {{16, "Programm beenden?"}, {10016, "Exit program?"}, {20016, "Programma afsluiten?"}});
}

} // namespace

TEST(LanguageService, MessageOfTheCurrentLanguageIsRowNumberPlusBase) {
    std::unique_ptr<LanguageFixture> f(threeLanguages());
    const struct {
        int base;
        const char* expected;
    } cases[] = {{BaseGerman, "Programm beenden?"},
                 {BaseEnglish, "Exit program?"},
                 {BaseDutch, "Programma afsluiten?"}};
    // Row number plus base: with BaseEnglish, MeldungHolen(16) reads row 10016, and with BaseDutch
    // it reads row 20016.
    for (const auto& c : cases) {
        SprachBasis = c.base;
        EXPECT_EQ(MeldungHolen(16), QString::fromUtf8(c.expected)) << c.base;
    }
    SprachBasis = BaseEnglish;
    EXPECT_EQ(SprachText(626), "Breed");
}

TEST(LanguageService, MissingRowGivesEmptyTextAndLeavesTheCallersText) {
    std::unique_ptr<LanguageFixture> f(threeLanguages());
    SprachBasis = BaseEnglish;
    EXPECT_TRUE(MeldungHolen(17).isEmpty());
    QString text = QStringLiteral("vorher");
    // The two-argument form writes its out parameter only when the row exists, so "vorher"
    // survives for 17 and is replaced for 16.
    MeldungHolen(17, text);
    EXPECT_EQ(text, "vorher");
    MeldungHolen(16, text);
    EXPECT_EQ(text, "Exit program?");
    EXPECT_TRUE(SprachText(627).isEmpty());
}

TEST(LanguageService, ClosedTablesGiveNoTexts) {
    std::unique_ptr<LanguageFixture> f(threeLanguages());
    LanguageService::instance().close();
    EXPECT_TRUE(MeldungHolen(16).isEmpty());
    QString text = QStringLiteral("vorher");
    MeldungHolen(16, text);
    EXPECT_EQ(text, "vorher");
    EXPECT_TRUE(SprachText(626).isEmpty());
    // With the tables closed, row() gives nullptr, which the text lookups turn into empty strings.
    EXPECT_EQ(LanguageService::instance().row(626), nullptr);
}

TEST(LanguageService, MissingTablesCannotBeOpenedAndStayClosed) {
    qv::test::TestDataFolder folder;
    LanguageService& service = LanguageService::instance();
    // No fixture here, so the folder has no language tables. openLanguage reports this by throwing
    // StorageError, while open() returns false and leaves both tables closed.
    EXPECT_THROW(service.openLanguage(*folder.db), StorageError);
    EXPECT_FALSE(service.open(*folder.db));
    EXPECT_FALSE(service.isLanguageOpen());
    EXPECT_FALSE(service.isMessagesOpen());
    EXPECT_TRUE(MeldungHolen(16).isEmpty());
}

TEST(LanguageService, TextForANamedLanguage) {
    std::unique_ptr<LanguageFixture> f(threeLanguages());
    SprachBasis = BaseEnglish; // the current language plays no part
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {{"Englisch", "Breed"},
                 {"ENGLISCH", "Breed"},
                 {"hollaendisch", "Ras"},
                 {"Hollaendisch", "Ras"},
                 {"Deutsch", "Rasse"},
                 {"Französisch", "Rasse"},
                 {"", "Rasse"}};
    // Name matching ignores case ("ENGLISCH" and "hollaendisch" both match). Any other name, the
    // empty one included, falls back to the German row 626.
    for (const auto& c : cases)
        EXPECT_EQ(SprachTextFuer(626, QString::fromUtf8(c.language)), QString::fromUtf8(c.expected))
            << c.language;
}

// Only the first '&' goes: "R&ück&gängig" keeps its second one, and a trailing "A&" becomes "A".
TEST(LanguageService, WithoutShortcutMarkRemovesOnlyTheFirstAmpersand) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"&Datei", "Datei"}, {"R&ück&gängig", "Rück&gängig"}, {"ohne", "ohne"}, {"", ""}, {"A&", "A"}};
    for (const auto& c : cases)
        EXPECT_EQ(OhneKuerzelzeichen(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
