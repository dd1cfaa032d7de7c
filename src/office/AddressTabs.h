#pragma once
// The tab bar of the address book as rules: which addresses a tab shows, and what opening the book
// for an animal's breeder or owner chooses. Applied to a cursor by applyAddressTab.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv {

class Database;
class Table;

namespace addresstab {
constexpr int ABC = 0;
constexpr int VZ = 7;
constexpr int Search = 8;
constexpr int New = 9;
constexpr int AZ = 10;
constexpr int FirstStatus = 11;
constexpr int MaxStatusGroups = 10;
} // namespace addresstab

struct AdrTab {
    enum class Art { Bereich, Search, New, All, Status };
    Art art = Art::All;
    QString index;         // "AdrName" or "AdrStatusName"
    QVariantList von, bis; // inclusive range on the index (Bereich, Status)
    QString text;          // the tab's caption
};

// The captions: eleven fixed tabs, then one per status group.
QStringList addressTabTexts(const QStringList& statusGroups);
// What tab `index` selects; an index past the last tab selects the whole list.
AdrTab adrTab(int index, const QStringList& statusGroups);
// Sets index and range of the address book's cursor for a tab that filters (Bereich, Status, Alle).
void applyAddressTab(Table& addresses, const AdrTab& tab);

// The status groups in table order (at most the first ten are used).
QStringList readStatusGroups(Database& db);

// Opening the address book from the animal window: which button asked, and what the book then does.
enum class AddressPurpose { Breeder, Besitzer };
struct AddressAnimalDecision {
    int tab = addresstab::AZ; // AZ or Neu
    qint64 position = 0;      // address to move to, 0: none
};
// adresse: the animal's breeder or owner number; animalStatus: the animal's status code (1 own animal).
AddressAnimalDecision addressForAnimal(AddressPurpose purpose, qint64 address, int animalStatus);

// The address with exactly this name and first name (as the name index compares), 0 when none. Opens
// a cursor of its own, so the caller's cursor does not move.
qint64 addressWithSameName(Database& db, const QString& name, const QString& firstName);

} // namespace qv
