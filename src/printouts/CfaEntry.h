#pragma once
// The CFA show entry of the cat edition without a window: what the entry window shows and prints, the
// values it opens with (read from the register for one animal) and its one rule, the club copied to
// the membership line. The window (FormMeldeformularCFA) and its printout (CfaEntryReport) work on it,
// and so does the command line.

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qv {

class Database;

namespace cfa {

// The classes in their three columns, as the window and the printout name them.
inline constexpr std::array<const char*, 6> NonChampionshipClasses{
    "Kitten", "Provisional breed", "Miscellaneous breed", "Exhibition only", "Household pet", "AOV"};
inline constexpr std::array<const char*, 4> ChampionshipClasses{"Open", "Champion", "Grand Champion",
                                                                "Novice"};
inline constexpr std::array<const char*, 4> PremiershipClasses{"Open", "Premior", "Grand Premior", "Novice"};
inline constexpr std::array<const char*, 9> Regions{"1 North Atlantic", "2 North West", "3 Golf Shore",
                                                    "4 Great Lakes",    "5 South West", "6 Mid West",
                                                    "7 Southern",       "8 Japan",      "9 International"};

// A yes/no choice of the form; None until the user picks one.
enum class YesNo { None, Yes, No };

// The birth date as the CFA forms write it: MM/DD/YYYY; empty without a date.
QString birthDateText(const QDate& date);

// The sex text for the codes "1" to "4" in the interface language (base 0, 10000 or 20000); empty for
// Dutch, an empty field or an unknown code.
QString sexText(const QString& code, int languageBase);

} // namespace cfa

struct CfaEntry {
    // The show.
    QString showDate, showPlace, club;

    // The exhibitor (the user's own data).
    QString exhibitor, phone, fax, street, zip, city, country;

    // The cat.
    QString catName, birthDate, breed, registration, colour, colourClass, breeder, eyeColour, sex;
    QString father, mother;

    // The agent.
    QString agent, agentPhone, agentStreet, agentZip, agentCity, agentCountry;

    // The classes, by column.
    std::array<bool, cfa::NonChampionshipClasses.size()> nonChampionship{};
    std::array<bool, cfa::ChampionshipClasses.size()> championship{};
    std::array<bool, cfa::PremiershipClasses.size()> premiership{};

    cfa::YesNo forSale = cfa::YesNo::None;   // "Verkäuflich"
    cfa::YesNo extraCage = cfa::YesNo::None; // "Extrakäfig"
    cfa::YesNo carePlace = cfa::YesNo::None; // "Pflegeplatz"
    QString cageNext;                        // "Käfig neben:"
    int region = 0;                          // 1 to 9; 0: none chosen

    // "Ich bin Vereinsmitglied beim" ...
    QString membershipClub;
    cfa::YesNo member = cfa::YesNo::None;
    QString idNumber; // "Idnr.:"

    // Typing the club fills the membership line with the same text.
    void setClub(const QString& text);
};

struct CfaReadOptions {
    int languageBase = 0;               // the sex text's language
    std::function<QString(int)> titles; // an animal's titles joined with "/"; none when unset
};

// The entry for the animal as the window opens: exhibitor from the own data, the cat block from the
// animal, its breed, colour class, breeder and parents; everything else empty. Nothing when the animal is
// missing; storage errors propagate.
std::optional<CfaEntry> readCfaEntry(Database& db, int animal, const CfaReadOptions& options);

} // namespace qv
