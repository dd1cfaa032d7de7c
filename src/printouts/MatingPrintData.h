#pragma once
// What the mating certificate ("Deckschein") and the mating book print ("Deckbuch") of a stud show,
// read from the register without a page: the stud and the mated female with their titles, rating and
// owner addresses, the user's declaration text, and the stud's matings with the expected birth dates.
// MatingPrintouts lays them out.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace qv {

class Database;

// An owner's address as the certificate prints it.
struct OwnerAddress {
    QString firstName, name, street, zip, town, phone;
};

// Up to three lines: "first name name" (the name alone without a first name); the street on a line of
// its own; ", postcode town" after the last line when either is given; "Tel.: " and the number.
QString ownerAddressText(const OwnerAddress& a);

// The titles, then " / " and the rating when both are given; either alone when the other is empty.
QString titlesAndRating(const QString& titles, const QString& rating);

// One animal of the certificate. `present` is false for a mated female no longer in the register: every
// field stays empty.
struct MatingAnimal {
    bool present = false;
    qint64 number = 0;
    QString name, breed, studBook, tattoo, chip, colour;
    QDate born, approved; // GebDatum, zzlDatum
    QString titles;       // titles and rating
    QString owner;        // the owner address text
};

struct MatingCertificate {
    qint64 entry = 0; // the mating book row
    QDate mating;
    MatingAnimal stud, female;
    QStringList freeText;  // the declaration text, line by line
    QString freeTextError; // why an existing declaration file could not be read; empty otherwise
};

struct MatingReadOptions {
    // The animal's titles joined with "/" (the global data's GetTitel); none when unset.
    std::function<QString(qint64 animal)> titles;
    // The declaration text file; empty: none.
    QString declarationFile;
};

// The certificate for the mating book row `entry` of the stud (0: the stud's latest mating by date).
// None when the stud or the row (of this stud) is missing. Storage errors propagate.
std::optional<MatingCertificate> readMatingCertificate(Database& db, qint64 stud, qint64 entry,
                                                       const MatingReadOptions& options);

// The declaration text file of a data folder.
QString declarationFile(const QString& dataDir);

// The lines of a declaration text file, decoded as UTF-8 or, when that is not valid, as Windows-1252.
struct DeclarationText {
    QStringList lines;
    QString error; // the file exists and could not be read; lines stay empty
};
// A missing file is no text and no error.
DeclarationText readDeclarationText(const QString& file);

struct MatingBookRow {
    qint64 entry = 0;
    QDate mating;
    QString female; // the mated female's name; empty when she is missing
    QDate expected; // mating + gestation; null without a mating date
    QDate birth;
    QString result, remark;
};

struct MatingBook {
    qint64 stud = 0;
    QString studName;
    QVector<MatingBookRow> rows; // by mating date, rows without a date first
};

// The stud's mating book; none when the stud is missing. Storage errors propagate.
std::optional<MatingBook> readMatingBook(Database& db, qint64 stud, int gestation);

} // namespace qv
