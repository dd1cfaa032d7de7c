#pragma once
// The user's own data: the one record of EIGEN.DB (name and address of the breeder who uses the program,
// the customer number). Every part of the program reads it here.

#include <QString>

namespace qv {

class Database;

struct OwnData {
    bool present = false; // the table holds a record
    QString firstName, name, street, zip, city, country, phone, email, customerNumber;
    QString kennel, fax; // Zwinger, Telefax

    // "first name name" for the main window's caption; a blank without a record.
    QString displayName() const;
};

// Reads the record; a register without it (or without the table) gives an empty OwnData. Storage errors
// propagate.
OwnData readOwnData(Database& db);

} // namespace qv
