#pragma once
// The tab bar of the address book as rules: which addresses a tab shows, and what opening the book
// for an animal's breeder or owner chooses. Applied to a cursor by adrTabAnwenden.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv {

class Database;
class Table;

namespace adrtab {
constexpr int ABC = 0;
constexpr int VZ = 7;
constexpr int Suche = 8;
constexpr int Neu = 9;
constexpr int AZ = 10;
constexpr int ErsterStatus = 11;
constexpr int MaxStatusGruppen = 10;
} // namespace adrtab

struct AdrTab {
    enum class Art { Bereich, Suche, Neu, Alle, Status };
    Art art = Art::Alle;
    QString index;         // "AdrName" or "AdrStatusName"
    QVariantList von, bis; // inclusive range on the index (Bereich, Status)
    QString text;          // the tab's caption
};

// The captions: eleven fixed tabs, then one per status group.
QStringList adrTabTexte(const QStringList& statusGruppen);
// What tab `index` selects; an index past the last tab selects the whole list.
AdrTab adrTab(int index, const QStringList& statusGruppen);
// Sets index and range of the address book's cursor for a tab that filters (Bereich, Status, Alle).
void adrTabAnwenden(Table& adressen, const AdrTab& tab);

// The status groups in table order (at most the first ten are used).
QStringList statusGruppenLesen(Database& db);

// Opening the address book from the animal window: which button asked, and what the book then does.
enum class AdressAbsicht { Zuechter, Besitzer };
struct AdrTierEntscheidung {
    int tab = adrtab::AZ;     // AZ or Neu
    qint64 positionieren = 0; // address to move to, 0: none
};
// adresse: the animal's breeder or owner number; tierStatus: the animal's status code (1 own animal).
AdrTierEntscheidung adrFuerTier(AdressAbsicht absicht, qint64 adresse, int tierStatus);

// The address with exactly this name and first name (as the name index compares), 0 when none. Opens
// a cursor of its own, so the caller's cursor does not move.
qint64 adresseGleichenNamens(Database& db, const QString& name, const QString& vorname);

} // namespace qv
