#pragma once
// The rules of the reference lists that need no screen: how many animals use an entry (asked before an
// entry is deleted), the colour entry text, the fixed traits, the unique title abbreviations and the
// positional save of the nine status slots.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

class Database;

namespace reference {

// Animals that use an entry of a reference list.
int animalsWithBreed(Database& db, qint64 code);            // catstamm.Rasse = RCode
int animalsWithColour(Database& db, const QString& entry);  // catstamm.FellFarbe = the entry's text
int animalsWithEyeColour(Database& db, const QString& eye); // catstamm.Augenfarbe
int animalsWithCoatType(Database& db, qint64 number);       // catstamm.Fellart
int animalsWithStatus(Database& db, const QList<qint64>& numbers);
int animalsWithTrait(Database& db, qint64 number); // animals with the trait in katzemerkmal

// The text a colour has in the animal window's list and in catstamm.FellFarbe: "(BRI) blue" when the
// colour carries breed information, else its name.
QString colourEntryText(const QString& name, const QString& breedInfo);
// Every colour's entry text in `Farbname` order, as the colour lists show them.
QStringList colourEntries(Database& db);

// Traits 1 and 2 are the program's own and can be neither changed nor deleted.
inline bool isFixedTrait(qint64 number) {
    return number == 1 || number == 2;
}

// Another title of the catalogue (not `exceptNumber`) has this abbreviation (compared as the register
// compares texts: without regard to case).
bool abbreviationTaken(Database& db, const QString& abbreviation, qint64 exceptNumber);

// The nine status slots of the status window.
struct StatusSlot {
    bool visible = false;
    QString text;
};
inline constexpr int StatusSlotCount = 9;

// Fills the slots from the statuses in table order (at most nine); the filled slots are visible.
QVector<StatusSlot> statusSlots(Database& db);
// What "&Speichern" keeps: trailing visible slots with an empty text are hidden (from slot 9 down to the
// first one with a text); a visible slot before them keeps its empty text. Returns the texts of the
// visible slots in order.
QStringList trimStatusSlots(QVector<StatusSlot>& slotList);
// The status numbers that saving `count` slots would remove (the rows after the count-th).
QList<qint64> statusesBeyond(Database& db, int count);
// Writes each text into the row at its position (a new row where the table has none) and removes the
// rows after the last text, in one transaction.
void saveStatuses(Database& db, const QStringList& texts);

} // namespace reference
} // namespace qv
