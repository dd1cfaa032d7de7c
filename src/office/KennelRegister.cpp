/*
 * Does the kennel register's work that needs no screen: naming the two tables of a register,
 * reading the start arguments and pairing sort choices with index names by position. It also
 * summarises a kennel's entries per category with one grouped query, makes missing tables and
 * copies a kennel's breeder into the address book. Text fields go through two small helpers, and
 * an empty text clears a field instead of storing an empty string.
 */
#include "KennelRegister.h"

#include "office/AddressTabs.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

namespace qv::kennel {

namespace {

// Only this language base gets English words; every other base gets the German ones.
constexpr int EnglishBase = 10000;

QString text(Table& t, const char* field) {
    return t.fieldByName(QString::fromUtf8(field)).asString();
}

void setText(Table& t, const char* field, const QString& value) {
    Field& f = t.fieldByName(QString::fromUtf8(field));
    if (value.isEmpty())
        f.clear();
    else
        f.setAsString(value);
}

} // namespace

RegisterTables RegisterTables::shared() {
    return {tables::zwingreg, tables::zwinginf};
}

RegisterTables RegisterTables::privateRegister() {
    return {tables::zwingregprivat, tables::zwinginfprivat};
}

// The match is exact and case-sensitive, so "dateneingabe" does not count.
bool dataEntryRequested(const QStringList& arguments) {
    // The first argument is the program itself.
    for (int i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String(DataEntryParameter)) return true;
    return false;
}

// The order must match sortIndexes, since sortIndexFor pairs the two lists by position: "Ort" at
// position 4 maps to "OrtZwinger".
QStringList sortChoices(int languageBase) {
    if (languageBase == EnglishBase)
        return {QStringLiteral("Cattery"),     QStringLiteral("Breed"),    QStringLiteral("Breeder"),
                QStringLiteral("Association"), QStringLiteral("Location"), QStringLiteral("Postcode")};
    return {QStringLiteral("Zwinger"), QStringLiteral("Rasse"), QStringLiteral("Züchter"),
            QStringLiteral("Verein"),  QStringLiteral("Ort"),   QStringLiteral("PLZ")};
}

QStringList sortIndexes() {
    return {QStringLiteral("ZwingerRasse"),  QStringLiteral("IDXRasse"),   QStringLiteral("IDXZüchter"),
            QStringLiteral("VereinZwinger"), QStringLiteral("OrtZwinger"), QStringLiteral("PLZZwinger")};
}

QString sortIndexFor(const QString& choice, int languageBase) {
    // With the English base, "Breed" is at position 1 and gives "IDXRasse". With any other base it
    // is not found, and the result is empty.
    const int i = sortChoices(languageBase).indexOf(choice);
    return i < 0 ? QString() : sortIndexes().at(i);
}

QString yesNo(bool value, int languageBase) {
    if (languageBase == EnglishBase) return value ? QStringLiteral("yes") : QStringLiteral("no");
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

// The MAX of the 0/1 picture flag tells whether any entry of a category has a picture. For
// example, three stud males with one picture set entries[0] and pictures[0]. Categories without
// rows stay false.
CategoryMarks categoryMarks(Database& db, const QString& entryTable, qint64 kennel) {
    CategoryMarks marks;
    // The entry index begins with the kennel, so this reads only the kennel's own entries.
    Query q(db, QStringLiteral("SELECT KatzeArt, MAX(CASE WHEN Bild IS NULL THEN 0 ELSE 1 END) FROM %1 "
                               "WHERE Zwinger = :kennel GROUP BY KatzeArt")
                    .arg(entryTable));
    q.bindValue(QStringLiteral("kennel"), kennel);
    q.open();
    for (const auto& row : q.rows()) {
        const int category = row.value(0).toInt();
        // Values outside 1 to 3 are skipped so that category - 1 stays a valid array index.
        if (category < StudMale || category > YoungAnimals) continue;
        marks.entries[category - 1] = true;
        marks.pictures[category - 1] = row.value(1).toInt() != 0;
    }
    return marks;
}

bool createWhenMissing(Database& db, const QString& table) {
    // An existing table is kept as it is, whatever its structure.
    if (db.tableExists(table)) return false;
    db.createTable(table);
    return true;
}

// "Last,  First" gives "Last" and "First". Only spaces after the comma are stripped, and any later
// commas stay in the first name.
BreederName splitBreeder(const QString& breeder) {
    const int comma = breeder.indexOf(u',');
    if (comma < 0) return {QString(), breeder};
    QString first = breeder.mid(comma + 1);
    int lead = 0;
    while (lead < first.size() && first[lead] == u' ')
        ++lead;
    return {breeder.left(comma), first.mid(lead)};
}

KennelAddress kennelAddress(Table& k) {
    KennelAddress a;
    a.breeder = text(k, "Züchter");
    a.street = text(k, "Strasse");
    a.postcode = text(k, "PLZ");
    a.city = text(k, "Ort");
    a.land = text(k, "Land");
    a.phone = text(k, "Telefon");
    a.fax = text(k, "Telefax");
    a.email = text(k, "EMail");
    a.homepage = text(k, "Homepage");
    a.mobile = text(k, "Handy");
    a.kennel = text(k, "Zwinger");
    a.breed = text(k, "Rasse");
    return a;
}

qint64 breedCodeByName(Database& db, const QString& breedName) {
    if (breedName.isEmpty()) return 0;
    // The register compares names without regard to case; the breed must match letter for letter.
    Query q(
        db,
        QStringLiteral("SELECT RCode, RName FROM %1 WHERE RName = :name ORDER BY RCode").arg(tables::rasse));
    q.bindValue(QStringLiteral("name"), breedName);
    q.open();
    // Rows are checked again in code, and ORDER BY RCode makes the lowest exact-match code win.
    for (const auto& row : q.rows())
        if (row.value(1).toString() == breedName) return row.value(0).toLongLong();
    return 0;
}

CopyResult copyToAddressBook(Database& db, const KennelAddress& kennel,
                             const std::function<bool()>& copyAnyway) {
    // A missing breeder is caught before any lookup. An empty copyAnyway counts as No, so a name
    // clash then gives Declined.
    if (kennel.breeder.isEmpty()) return {CopyOutcome::NoBreeder, 0};
    const BreederName name = splitBreeder(kennel.breeder);
    if (addressWithSameName(db, name.lastName, name.firstName) && !(copyAnyway && copyAnyway()))
        return {CopyOutcome::Declined, 0};

    const qint64 breed = breedCodeByName(db, kennel.breed);
    // Errors from the table are not caught here and reach the caller.
    Table t(db, tables::adr_dat);
    t.open();
    t.append();
    setText(t, "Name", name.lastName);
    setText(t, "Vorname", name.firstName);
    setText(t, "Strasse", kennel.street);
    setText(t, "Plz", kennel.postcode);
    setText(t, "Ort", kennel.city);
    setText(t, "Land", kennel.land);
    setText(t, "Telefon", kennel.phone);
    setText(t, "Telefax", kennel.fax);
    setText(t, "email", kennel.email);
    setText(t, "Homepage", kennel.homepage);
    setText(t, "Handy", kennel.mobile);
    setText(t, "Zwinger", kennel.kennel);
    // Breed 0 means there was no exact match, and the address's Rasse field is then left
    // untouched.
    if (breed) t.fieldByName(QStringLiteral("Rasse")).setValue(breed);
    setText(t, "Status", QStringLiteral("Züchter"));
    t.post();
    // The number is read after the post and before the table is flushed and closed.
    const qint64 number = t.fieldByName(QStringLiteral("LaufendeNr")).asLargeInt();
    t.flushBuffers();
    t.close();
    return {CopyOutcome::Copied, number};
}

} // namespace qv::kennel
