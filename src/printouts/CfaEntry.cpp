/*
 * Reads the CFA show entry for one animal from the register and formats the pieces the form needs.
 * readCfaEntry reads the animal's row joined with its breed and fills the exhibitor block from the
 * own data. It then asks the local helpers for the colour class and each parent's titled name, and
 * formats the birth date and sex through the cfa functions. setClub keeps the club and the
 * membership line equal.
 */
#include "CfaEntry.h"

#include "globaldata/OwnData.h"
#include "register/AddressLines.h"
#include "register/AnimalRecordRules.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv {

namespace cfa {

// An invalid date, including one that failed to parse, gives an empty text; 7 March 2019 gives
// "03/07/2019".
QString birthDateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString sexText(const QString& code, int languageBase) {
    static const char* const german[] = {"männlich", "weiblich", "Kastrat männlich", "Kastrat weiblich"};
    static const char* const english[] = {"Englisch männlich", "Englisch weiblich",
                                          "Englisch Kastrat männlich", "Englisch Kastrat weiblich"};
    const QString c = code.trimmed();
    // Only a single character from 1 to 4 after trimming is accepted; " 2 " passes, while "12",
    // "0" or an empty field give an empty text.
    if (c.size() != 1 || c[0] < u'1' || c[0] > u'4') return {};
    // Code "1" maps to index 0 and code "4" to index 3 in both tables.
    const int i = c[0].unicode() - u'1';
    if (languageBase == 0) return QString::fromUtf8(german[i]);
    if (languageBase == 10000) return QString::fromUtf8(english[i]);
    // Any other language base, such as 20000, gives an empty text.
    return {};
}

} // namespace cfa

// Whatever was typed into the membership line before is overwritten by the club text.
void CfaEntry::setClub(const QString& text) {
    club = text;
    membershipClub = text;
}

namespace {

QString parentOf(Database& db, qint64 number, const CfaReadOptions& o) {
    // Zero or a negative number means no parent is recorded and gives an empty name without a
    // query.
    if (number <= 0) return {};
    Query q(
        db,
        QStringLiteral("SELECT Name, Geschlecht FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (q.isEmpty()) return {};
    // Without a titles function the name is built with an empty title text.
    const QString titles = o.titles ? o.titles(int(number)) : QString();
    return animalrules::titledName(titles, q.value(0).toString(), q.value(1).toString());
}

// The colour class number of a colour name; empty when the colour table does not know the name.
QString colourClass(Database& db, const QString& colour) {
    if (colour.trimmed().isEmpty()) return {};
    // When several rows carry the same colour name, the one with the lowest running number gives
    // the class.
    Query q(db, QStringLiteral("SELECT Farbnummer FROM %1 WHERE Farbname = :name ORDER BY LaufendeNummer")
                    .arg(tables::farbe));
    q.bindValue(QStringLiteral("name"), colour);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

} // namespace

std::optional<CfaEntry> readCfaEntry(Database& db, int animal, const CfaReadOptions& o) {
    if (animal <= 0) return std::nullopt;
    // The left join keeps the animal when its breed code has no row in the breed table; the breed
    // is then empty.
    Query q(db, QStringLiteral("SELECT c.Name, c.GebDatum, r.RName, c.Zuchtbuchnummer1, c.FellFarbe, "
                               "c.\"Züchter\", c.Augenfarbe, c.Geschlecht, c.Vater, c.Mutter "
                               "FROM %1 c LEFT JOIN %2 r ON r.RCode = c.Rasse WHERE c.LaufendeNummer = :n")
                    .arg(tables::catstamm, tables::rasse));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    if (q.isEmpty()) return std::nullopt;

    CfaEntry e;
    const OwnData own = readOwnData(db);
    // Without own data the exhibitor block stays empty.
    if (own.present) {
        e.exhibitor = animalrules::nameFirstName(own.name, own.firstName);
        e.phone = own.phone;
        e.fax = own.fax;
        e.street = own.street;
        e.zip = own.zip;
        e.city = own.city;
        e.country = own.country;
    }

    e.catName = q.value(0).toString();
    // Only the first ten characters are parsed as an ISO date, so a stored value with a time part
    // such as "2019-03-07T00:00:00" still gives "03/07/2019".
    e.birthDate = cfa::birthDateText(QDate::fromString(q.value(1).toString().left(10), Qt::ISODate));
    e.breed = q.value(2).toString();
    e.registration = q.value(3).toString();
    e.colour = q.value(4).toString();
    e.colourClass = colourClass(db, e.colour);
    // Only the first line of the breeder's address book entry is used; value(0) gives an empty
    // string when there are no lines.
    e.breeder = addressBookLines(db, q.value(5).toLongLong()).value(0);
    e.eyeColour = q.value(6).toString();
    e.sex = cfa::sexText(q.value(7).toString(), o.languageBase);
    e.father = parentOf(db, q.value(8).toLongLong(), o);
    e.mother = parentOf(db, q.value(9).toLongLong(), o);
    return e;
}

} // namespace qv
