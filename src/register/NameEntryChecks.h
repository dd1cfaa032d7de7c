#pragma once
// What the animal window derives from a typed name, kennel name or stud book number: the kennel name
// taken from the registered name by its connector word, the breeder found by the kennel name, an
// animal already registered under the same name, and the one animal a stud book number belongs to.
// No widgets: the animal window asks and shows.

#include <QChar>
#include <QString>

namespace qv {
class Database;
}

namespace qv::nameentry {

// The kennel name in a registered name, found by the first connector word of the list (in its order,
// without regard to case); empty when the name has none. keepConnector keeps the connector word in
// front of a kennel name that follows the animal's own name ("vom Sonnenhof" instead of "Sonnenhof").
QString kennelFromName(const QString& name, bool keepConnector);

// The address whose kennel field holds this kennel name (LaufendeNr); 0 for none or an empty name.
int breederOfKennel(Database& db, const QString& kennel);

// The first animal (in name order) registered under this whole name, without regard to case; 0 for none.
int animalByName(Database& db, const QString& name);

// Another animal than `self` holding this stud book number; 0 for none or an empty number.
int otherWithStudBookNumber(Database& db, const QString& number, int self);

// Whether an animal of this sex can be the parent asked for: "V" a father ("1" or "3"), "M" a mother
// ("2" or "4"); any sex when no parent is asked for.
bool sexFitsParent(QChar parent, const QString& sex);

// Why an existing animal may not be taken for the new record.
enum class TakeRefusal {
    None,
    WrongSex,   // not of the parent's sex
    OwnAncestor // the child itself or one of its descendants
};
// parent: "V", "M" or blank (no parent being entered, nothing refused); child: the animal whose parent is
// entered.
TakeRefusal checkTake(Database& db, int candidate, QChar parent, int child);

} // namespace qv::nameentry
