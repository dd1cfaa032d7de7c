#pragma once
// The options dialog's rules that need no window: reading and checking the numbers typed into its
// edits, the status text of the list's status boxes, the item orders of pedigree and matings, the
// resolutions offered for the main window and the currency factor.
//
// Every number field of the dialog is checked before any setting is taken: the first bad field stops
// the save, so a refused save changes nothing.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace qv::options {

// A whole number, blanks around it allowed; nothing for any other text.
std::optional<int> wholeNumber(const QString& text);
// A decimal with "," or "." as separator; nothing for any other text.
std::optional<double> decimalNumber(const QString& text);

// One number field as the dialog hands it to the check.
struct NumberField {
    enum class Kind { Whole, Decimal };
    QString name; // the caption that names the field in a message
    QString text;
    Kind kind = Kind::Whole;
    std::optional<double> min, max;
};

struct FieldError {
    enum class Reason { NotANumber, OutOfRange };
    int index = -1; // of the field in the list
    Reason reason = Reason::NotANumber;
};

// The first field whose text is not a number of its kind or lies outside its range; nothing when all
// are good.
std::optional<FieldError> firstInvalid(const QVector<NumberField>& fields);

// Generations of the printed pedigree: a number from 3 to 6 (compared as numbers, so "10" is refused).
constexpr int PrintGenerationsMin = 3;
constexpr int PrintGenerationsMax = 6;
bool printGenerationsValid(const QString& text);
// Generations of the inbreeding computation: below 3, or not a number, becomes 3.
int inbreedingGenerations(const QString& text);
// Generations of the inbreeding value shown with pedigrees: kept within 3 to 10.
int pedigreeInbreedingGenerations(const QString& text);

// The factor of a currency conversion: a positive number, nothing otherwise.
std::optional<double> currencyFactor(const QString& text);

// The status filter of the animal list: "alle", or the numbers (1 to 9) of the checked boxes in order.
// No box checked shows every animal, as "alle" does.
QString statusText(bool all, const QVector<bool>& boxes);
// Whether the box of that number (1 to 9) is checked by a status text.
bool statusBoxChecked(const QString& status, int box);

// The keys of the chosen items of an item order, in the order of the stored text.
QStringList chosenKeys(const QString& stored, const QStringList& items);
// The stored text of an item order: the keys joined without separator.
QString orderText(const QStringList& keys);
// The names the lists show for the item keys: the keys in German, the English names otherwise.
QStringList pedigreeItemNames(bool german);
QStringList matingItemNames(bool german);

// The main window sizes offered for a work area: "Maximized", "Angepasst", "640x480" and the larger
// sizes that fit.
QStringList resolutionChoices(const QSize& workArea);
// The entry of the list that shows a stored value: "Angepasst" for any fitted size, else the value.
QString resolutionShown(const QString& value);
// The value stored for a chosen entry: a fitted size stays as it was when it was fitted already.
QString resolutionStored(const QString& chosen, const QString& previous);

} // namespace qv::options
