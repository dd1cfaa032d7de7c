#pragma once
// The main window's rules that need no screen: the exclusive windows and their guard numbers, the
// window groups fitted to the client area, the recent-animals list and the start-up texts.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

namespace qv {

// An exclusive window as the guard knows it: its object name and the message number it answers with.
struct ExclusiveWindow {
    QString name;
    int number;
};

// The exclusive windows in the guard's order; a later open window replaces an earlier one's number.
const QVector<ExclusiveWindow>& exclusiveWindows();

// The guard's result without its side effects: 0 when no exclusive window other than mode is open,
// else the number of the last open one in the list. isOpen is asked by window name.
int exclusiveResult(const std::function<bool(const QString& name)>& isOpen, const QString& mode);
// The window name that belongs to a guard number ("FormBuchfuehrung" for 2); empty when none.
QString exclusiveWindowName(int number);

// Windows the fitting creates by name, and the two groups it sizes.
const QStringList& fittableWindows();
const QStringList& fitWidthAndHeight(); // height and width follow the client area
const QStringList& fitHeightOnly();     // only the height follows

// The print code of a print menu item, or -1 when the item sets none.
int printCodeFor(const QString& itemCaption);

// Recent animals: five entries "name {LaufendeNummer}", newest first, "{}" for an empty slot.
using LastAnimals = std::array<QString, 5>;
namespace RecentAnimals {
QString listEntry(const QString& name, int number);
// The number between the last "{" and the final character; 0 when the entry holds none.
int numberFrom(const QString& entry);
// Whether an animal is listed. An animal counts as listed by its record number in braces, never by
// its name being part of an entry, so that "Asta" is not taken for "Asta vom Hof" or a namesake.
bool contains(const LastAnimals& list, int number);
// Puts the animal at the top unless it is listed; returns whether the list changed. The others
// move down by one (the last drops out), except into an empty first slot, which is simply filled.
bool add(LastAnimals& list, const QString& name, int number);
} // namespace RecentAnimals

// The error shown when the data folder holds no animal register; German, then English, each with
// the program's path.
QString missingDatabaseText(const QString& programPath);

} // namespace qv
