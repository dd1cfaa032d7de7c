#pragma once
// The show entry form of a dog ("Meldeschein") without widgets: the values of its front and back side,
// how they are filled from the register when the form is opened, and the rules the form applies while it
// is filled in (fee input, competition total, the "Daten übernehmen" copies) and when it is printed (which
// boxes get an "X").

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qv {

class Database;
struct OwnData;

namespace showentry {

// Choices of a radio group: -1 none, otherwise the position of the chosen item.
constexpr int NoChoice = -1;
constexpr int Dog = 0; // "Rüde/Dog"
constexpr int Bitch = 1;
constexpr int Yes = 0; // "Ja/Yes"
constexpr int No = 1;

constexpr int CoatTypes = 5;    // kurzh., langh., rauh., stockh., drahth.
constexpr int Sizes = 5;        // groß, mittel, klein, Zwerg, Dachshound
constexpr int Classes = 8;      // in the order of the form, see ClassNames
constexpr int Competitions = 5; // breeder's group, progeny group, brace, junior handling, special kennel
constexpr int EntryFees = 4;    // 1st dog until date 1, until date 2; further dogs until date 1, until 2

// The classes' object names in the form's order.
inline constexpr std::array<const char*, Classes> ClassNames{
    "Championklasse", "Gebrauchshundklasse", "Offeneklasse",    "Juengstenklasse",
    "JugendKlasse",   "Ehrenklasse",         "Veteranenklasse", "Zwischenklasse"};

// Sex code of the animal ("1"/"3" male, "2"/"4" female) to the sex choice; none for other codes.
int sexChoice(const QString& code);
// Coat type number (Fellart, 1 = first item) to the coat choice; none for 0, empty or out of range.
int coatChoice(const QString& fellart);

// Whether a fee field takes the typed character: only the digits 0 to 9, and only while the field's value
// before the character, read as a whole number, is at most 99 (an empty or unreadable value reads as 0).
bool feeKeyAccepted(const QString& current, QChar typed);
// A competition fee field that has been emptied shows "0".
QString normalisedFee(const QString& fee);
// The total of the competition fees: their sum as a whole number followed by ",-".
QString competitionTotal(const std::array<QString, Competitions>& fees);

struct Form {
    // Front side.
    QString name, studBook, born, titles, father, mother, breeder, owner, street, residence, phone, country;
    int fax = NoChoice;
    QString breed, colour;
    int coat = NoChoice, sex = NoChoice, size = NoChoice;
    QString deadline1, deadline2;
    std::array<QString, EntryFees> fees{"0", "0", "0", "0"};
    std::array<bool, Competitions> competitions{};
    std::array<QString, Competitions> competitionFees{"0", "0", "0", "0", "0"};
    QString total = QStringLiteral("0");
    QString date, place; // Datum, EditOrt: the signature line
    std::array<bool, Classes> classes{};
    QString showDate, showPlace; // ADatum, AOrt
    QString club = QStringLiteral("VDH");
    bool notCropped = false, ears = false, tail = false, medical = false, hunting = false;

    // Back side: breeder's group.
    QString groupBreed, groupBreeder, groupKennel, groupStreet, groupPlace;
    // Progeny group.
    QString progenyBreed, progenyOwner, progenyParent, progenyDogs, progenyStreet, progenyPlace;
    // Brace / couple class.
    QString braceBreed, braceOwner, braceDog, braceBitch, braceStreet, bracePlace;
    // Junior handling.
    QString juniorName, juniorAddress, juniorPhone, juniorBreed, juniorDog, juniorBorn;
    int juniorSex = NoChoice, juniorRegistered = NoChoice;
    QString juniorParent, juniorDate, juniorPlace;

    // What the copies of the back side take from the animal: its kennel name and its breeder's address
    // lines (name, street, town line; empty parts left out).
    QString kennel;
    QStringList breederLines;
    QString ownPlace; // own Ort
    QString today;    // today in the short date format
};

// Fills the form for an animal as the window opens: from the animal, its breed, its parents, its breeder
// and the user's own data. `titles` gives an animal's titles as one text; `today` the date of "Datum".
// An unknown animal gives a form with the own data only. Storage errors propagate.
Form readForm(Database& db, int animal, const OwnData& own, const std::function<QString(int)>& titles,
              const QDate& today = QDate::currentDate());

// The "Daten übernehmen" copies of the back side's groups.
void takeOverBreederGroup(Form& f);
void takeOverProgenyGroup(Form& f);
void takeOverBraceGroup(Form& f);
void takeOverJuniorHandling(Form& f);

// The printed boxes that get an "X", by their names on the printed sides (front: classes, competitions,
// cropping, sex, fax, coat type, size; back: the junior handler's sex and "bereits gemeldet").
QMap<QString, bool> frontMarks(const Form& f);
QMap<QString, bool> backMarks(const Form& f);

// The club text of the declarations and the club label: variant 1 (neutral) names `club`, variant 2 the
// national club.
QString germanDeclaration(int variant, const QString& club);
QString frenchDeclaration(int variant, const QString& club);

} // namespace showentry
} // namespace qv
