#pragma once
// The kennel register without a screen: which tables a register uses, its sort orders, the category
// marks of a kennel (entries and pictures of stud males, breeding females and young animals), the
// private tables made on first use, and the copy of a kennel into the address book.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace qv {

class Database;
class Table;

namespace kennel {

// The categories of a kennel's animal entries (`KatzeArt`).
enum Category { StudMale = 1, BreedingFemale = 2, YoungAnimals = 3 };
inline constexpr int CategoryCount = 3;

// The two tables of a register: the shared one or the private one.
struct RegisterTables {
    QString kennels; // zwingreg / zwingregprivat
    QString entries; // zwinginf / zwinginfprivat
    static RegisterTables shared();
    static RegisterTables privateRegister();
};

// The start parameter that makes the shared register editable: an argument equal to it, exactly.
inline constexpr const char* DataEntryParameter = "Dateneingabe";
bool dataEntryRequested(const QStringList& arguments);

// The sort choices in the interface language (German and Dutch the German words) and the index each
// maps to, in the same order.
QStringList sortChoices(int languageBase);
QStringList sortIndexes();
// The index of a sort choice by its text, empty when the text is none of them.
QString sortIndexFor(const QString& choice, int languageBase);

// "ja"/"nein", in English "yes"/"no": how the register shows its two calculated columns.
QString yesNo(bool value, int languageBase);

// What a kennel's entries hold per category (index 0 = stud males).
struct CategoryMarks {
    std::array<bool, CategoryCount> entries{};
    std::array<bool, CategoryCount> pictures{};
    bool anyEntry() const { return entries[0] || entries[1] || entries[2]; }
    bool anyPicture() const { return pictures[0] || pictures[1] || pictures[2]; }
};
CategoryMarks categoryMarks(Database& db, const QString& entryTable, qint64 kennel);

// Creates a table of the register from the catalogue when the register lacks it; true when it was made.
bool createWhenMissing(Database& db, const QString& table);

// The breeder text "last name, first name" split at its first comma; without a comma the whole text is
// the first name and the last name stays empty.
struct BreederName {
    QString lastName;
    QString firstName;
};
BreederName splitBreeder(const QString& breeder);

// The fields of a kennel the address book takes.
struct KennelAddress {
    QString breeder, street, postcode, city, land, phone, fax, email, homepage, mobile, kennel, breed;
};
// The current kennel of an open kennel table.
KennelAddress kennelAddress(Table& kennels);

// The code of the breed whose name is the text exactly (letter case included); 0 when there is none.
qint64 breedCodeByName(Database& db, const QString& breedName);

enum class CopyOutcome { NoBreeder, Declined, Copied };
struct CopyResult {
    CopyOutcome outcome = CopyOutcome::NoBreeder;
    qint64 address = 0; // the new address's number when copied
};
// Appends the kennel's breeder to the address book with status "Züchter". When an address of that
// last and first name exists, copyAnyway decides (false: nothing is added).
CopyResult copyToAddressBook(Database& db, const KennelAddress& kennel,
                             const std::function<bool()>& copyAnyway);

} // namespace kennel
} // namespace qv
