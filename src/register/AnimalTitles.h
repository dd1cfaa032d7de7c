#pragma once
// The dog titles of an animal without a screen: the catalogue in the order of the animal window's title
// boxes, the titles an animal holds, and the save of the ticked boxes as a difference (a link added for
// each newly ticked title, removed for each unticked one). Boxes are tied to their title by its record
// number, so two titles with the same abbreviation can never be mixed up.

#include <QSet>
#include <QString>
#include <QVector>

namespace qv {

class Database;

namespace titles {

struct CatalogueTitle {
    qint64 number = 0; // titelbez.LaufendeNummer
    QString abbreviation;
    QString title;
};

// The catalogue in its `Sortierung` order (title number second).
QVector<CatalogueTitle> catalogue(Database& db);
// The titles the animal holds (titelhund.Titel of its rows).
QSet<qint64> titlesOf(Database& db, qint64 animal);
// Makes the animal hold exactly the ticked titles among `shown` (the titles that had a box); links to
// titles without a box (removed from the catalogue since) stay as they are. One transaction.
void save(Database& db, qint64 animal, const QSet<qint64>& shown, const QSet<qint64>& ticked);

} // namespace titles
} // namespace qv
