#pragma once
// The rules of the animal record window that need no screen: the age display with its 25-year rule,
// the window caption, the fields a duplicate takes over, the order of the checks before a post, the
// address block, the remarks preview and the trait marking of an animal and its parents.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qv::animalrules {

// --- age display -------------------------------------------------------------------------------------

// What the master-data page shows about the animal's age.
struct AgeDisplay {
    QString currentAge;     // current age beside the birth date (living animals up to 25 years)
    QString alter;          // age reached, only when a death date exists (page "Zusatzinfo")
    bool showDeath = false; // death date, death mark and "erreichtes Alter" instead of the current age
};

// Words of the language table by number (1485 years, 1486 months, 1487 days, 1488 weeks).
using WordByNumber = std::function<QString(int)>;

// Animals older than this without a death date are shown as deceased.
constexpr int MaxAgeYears = 25;

// No birth date: nothing. The end date is the death date, else today unless the status is 4
// (deceased), where it stays empty. The age is the adults' form of alterBerechnen.
AgeDisplay ageDisplay(const QDate& birthDate, const QDate& todDatum, int status, const QDate& today,
                      const WordByNumber& word);
// The number of years of an age text: the integer in front of " " + the word for years; 0 without.
int yearsFrom(const QString& alterText, const QString& yearsWord);

// --- caption, duplicate ------------------------------------------------------------------------------

// Name, then ", " and the birth date and ", " and the colour when they are not empty.
QString windowTitle(const QString& name, const QString& birthDateText, const QString& colour);

// The catstamm fields a duplicate takes over from its original, in the order they are copied. Titles,
// traits, pictures, stud book numbers, the chip number and every other record are left behind.
const QStringList& duplicateFields();
// The name of the copy: " Kopie" for German, " Copy" for every other language.
QString copyName(const QString& name, int languageBase);

// --- checks before a post ----------------------------------------------------------------------------

struct PostInput {
    bool neu = false; // the record is being inserted (new or duplicate)
    QString name;
    QString sex;
    bool neuausStb = false; // an ancestor is being entered from the pedigree page
    bool speichern = false; // setting: save without asking
};

// The question or note that comes before a post, in the order they are asked.
enum class PostStep {
    NoNameAncestor, // 217 (information, OK): a new ancestor without a name; post abandoned
    NoName,         // 148 (warning, Yes/No): Yes discards the new record; post abandoned
    NoSex,          // 169 (warning, Yes/No): Yes discards the input; post abandoned
    Confirm,        // 29 (warning, Yes/No): No discards the input; Yes posts
    Post,           // nothing to ask
};
PostStep postCheck(const PostInput& e);
int messageNumber(PostStep s); // 217, 148, 169, 29; 0 for Posten

// --- addresses, remarks, traits ----------------------------------------------------------------------

struct AddressBlock {
    QString name; // the ready "Name, Vorname" (or the search dialog's Anzeige)
    QString street;
    QString postcode;
    QString city;
    QString land;
    QString phone;
};
// "Name, Vorname", or the name alone without a first name.
QString nameFirstName(const QString& name, const QString& firstName);
// An animal's name as the printouts name it: its titles, a blank and the name; the name alone when it has
// no titles or its sex field is empty.
QString titledName(const QString& titles, const QString& name, const QString& sex);
// The lines of an address block, empty lines left out: name, street, town line (country of up to three
// characters in front: "D-12345 Town"), telephone, and a longer country on its own line.
QStringList addressBlock(const AddressBlock& a);

// The preview of the remarks: word by word, up to six blank-separated pieces, a last piece without a
// blank cut to 20 characters; " ..." when it is shorter than the whole text. Empty without remarks.
QString remarkPreview(const QString& remark);

struct Merkmal {
    int colour = 0; // colour number of the trait, red in the low byte
    QString abbreviation;
};
struct Mark {
    std::optional<int> colour; // colour number; none keeps the control's own colour
    QString text;              // trait abbreviations joined with " / "
};
// Marking of an animal by its traits and its top-animal colour: the first trait's colour when not 0,
// all abbreviations as text; the top-animal colour wins unless the animal has traits and the setting
// MerkmalvorTop is on.
Mark marking(const QList<Merkmal>& merkmale, std::optional<int> topColour, bool traitBeforeTop);

} // namespace qv::animalrules
