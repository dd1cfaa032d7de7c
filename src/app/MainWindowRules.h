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
struct ExklusivFenster {
    QString name;
    int nummer;
};

// The exclusive windows in the guard's order; a later open window replaces an earlier one's number.
const QVector<ExklusivFenster>& exklusiveFenster();

// The guard's result without its side effects: 0 when no exclusive window other than mode is open,
// else the number of the last open one in the list. isOpen is asked by window name.
int exklusivErgebnis(const std::function<bool(const QString& name)>& isOpen, const QString& mode);
// The window name that belongs to a guard number ("FormBuchfuehrung" for 2); empty when none.
QString exklusivFensterName(int nummer);

// Windows the fitting creates by name, and the two groups it sizes.
const QStringList& anpassbareFenster();
const QStringList& anpassenBreiteUndHoehe(); // height and width follow the client area
const QStringList& anpassenNurHoehe();       // only the height follows

// The print code of a print menu item, or -1 when the item sets none.
int druckCodeFuer(const QString& itemCaption);

// Recent animals: five entries "name {LaufendeNummer}", newest first, "{}" for an empty slot.
using LetzteKatzen = std::array<QString, 5>;
namespace RecentAnimals {
QString eintrag(const QString& name, int nummer);
// The number between the last "{" and the final character; 0 when the entry holds none.
int nummerAus(const QString& entry);
// Whether an animal is listed. An animal counts as listed by its record number in braces, never by
// its name being part of an entry, so that "Asta" is not taken for "Asta vom Hof" or a namesake.
bool enthaelt(const LetzteKatzen& list, int nummer);
// Puts the animal at the top unless it is listed; returns whether the list changed. The others
// move down by one (the last drops out), except into an empty first slot, which is simply filled.
bool hinzufuegen(LetzteKatzen& list, const QString& name, int nummer);
} // namespace RecentAnimals

// The error shown when the data folder holds no animal register; German, then English, each with
// the program's path.
QString fehlendeDatenbankText(const QString& programPath);

} // namespace qv
