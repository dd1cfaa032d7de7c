/*
 * Reads a female, the chosen or latest of her litters, its sire and its puppies from the register,
 * and turns them into the texts of the litter registration. readLitterRegistration() drives the
 * reading. The user's own data is read once and handed to readParent() for both parents, so an own
 * animal (status 1) shows the user's address. readParent() formats dates, breed names and owner
 * lines; for the mother, the grade title it puts in front is then replaced by the composed title.
 * Puppies are the animals with this mother and the litter's birth date, and their sexes yield the
 * count.
 */
#include "LitterRegistration.h"

#include "globaldata/OwnData.h"
#include "globaldata/SexCodes.h"
#include "register/AnimalRecordRules.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QDate>

namespace qv {
namespace {

// The choices of the animal window's WCF and TICA title groups, without their accelerators.
const char* const WcfGrades[] = {"Ch.", "Int.Ch.", "Gr.Int.Ch.", "Euro.Ch.", "Gr.Er.Ch.", "World Ch."};
const char* const TicaGrades[] = {"CH", "GRC", "DGC", "TGC", "QGC", "SGC"};

// Turns a grade "1" to "6" into its title. Example: " 3 " with WcfGrades gives "Gr.Int.Ch.", while
// "0", "7" or a non-number give an empty text.
QString gradeText(const char* const (&names)[6], const QString& grade) {
    bool ok = false;
    const int n = grade.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 6 ? QString::fromLatin1(names[n - 1]) : QString();
}

QString dateText(const QVariant& stored) {
    // Only the leading yyyy-MM-dd part of the stored value is parsed, so a trailing time is
    // ignored; a value that does not parse gives an empty text.
    const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? Field::displayText(FieldType::Date, d) : QString();
}

QString breedName(Database& db, qint64 breed) {
    // A code of 0 or less means no breed; an unknown code also gives an empty name.
    if (breed <= 0) return {};
    Query q(db, QStringLiteral("SELECT RName FROM %1 WHERE RCode = :r").arg(tables::rasse));
    q.bindValue(QStringLiteral("r"), breed);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

void ownerLines(RegistrationParent& p, const QString& name, const QString& firstName, const QString& street,
                const QString& zip, const QString& town, const QString& phone, const QString& fax) {
    p.owner = animalrules::nameFirstName(name, firstName);
    p.street = street;
    // Trimming after the join drops the space when one part is empty: a zip code alone gives just
    // the zip, with no trailing blank.
    p.town = (zip.trimmed() + u' ' + town.trimmed()).trimmed();
    p.phone = phone;
    p.fax = fax;
}

// The owner: the user for an own animal (status 1), else the owner's address record.
void readOwner(Database& db, RegistrationParent& p, int status, qint64 owner, const OwnData& own) {
    if (status == 1) {
        ownerLines(p, own.name, own.firstName, own.street, own.zip, own.city, own.phone, own.fax);
        return;
    }
    // An owner of 0 or less, or one without an address row, leaves all five owner fields empty.
    if (owner <= 0) return;
    Query q(db, QStringLiteral("SELECT Name, Vorname, Strasse, Plz, Ort, Telefon, Telefax FROM %1 "
                               "WHERE LaufendeNr = :n")
                    .arg(tables::adr_dat));
    q.bindValue(QStringLiteral("n"), owner);
    q.open();
    if (q.isEmpty()) return;
    auto v = [&q](int i) { return q.value(i).toString(); };
    ownerLines(p, v(0), v(1), v(2), v(3), v(4), v(5), v(6));
}

// readParent's result: the form texts plus the bare name and the sex code, which the caller needs
// to rebuild the mother's name.
struct ParentRecord {
    RegistrationParent shown;
    QString sex;
    QString name;
};

std::optional<ParentRecord> readParent(Database& db, qint64 number, const OwnData& own) {
    if (number <= 0) return std::nullopt;
    Query q(db,
            QStringLiteral("SELECT Name, Geschlecht, Rasse, FellFarbe, Zuchtbuchnummer1, GebDatum, ChipNr, "
                           "Status, Besitzer, TitelGer1, TitelUSA1, TitelGer2, TitelUSA2 FROM %1 "
                           "WHERE LaufendeNummer = :n")
                .arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    // Column indexes follow the SELECT: 0 name, 1 sex, 2 breed code, 7 status, 8 owner, and 9 to
    // 12 the grade fields.
    if (q.isEmpty()) return std::nullopt;
    ParentRecord r;
    r.shown.number = number;
    r.name = q.value(0).toString();
    r.sex = q.value(1).toString();
    r.shown.name = r.name;
    r.shown.breed = breedName(db, q.value(2).toLongLong());
    r.shown.colour = q.value(3).toString();
    r.shown.studBook = q.value(4).toString();
    r.shown.born = dateText(q.value(5));
    r.shown.chip = q.value(6).toString();
    readOwner(db, r.shown, q.value(7).toInt(), q.value(8).toLongLong(), own);
    const QString title = catGradeTitle(r.sex, q.value(9).toString(), q.value(10).toString(),
                                        q.value(11).toString(), q.value(12).toString());
    // The male's name carries his cat grades; the caller replaces this for the mother.
    if (!title.isEmpty()) r.shown.name = title + u' ' + r.name;
    return r;
}

QString membershipNumber(Database& db) {
    // Without the extra table there is no member number; otherwise it is taken from the first row
    // the query returns.
    if (!db.tableExists(tables::zusatz)) return {};
    Query q(db, QStringLiteral("SELECT Mitgliedsnummer FROM %1 LIMIT 1").arg(tables::zusatz));
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

} // namespace

QString catGradeTitle(const QString& sex, const QString& titelGer1, const QString& titelUsa1,
                      const QString& titelGer2, const QString& titelUsa2) {
    // Example: sex "1" with TitelGer1 "2" and TitelUSA1 "1" gives "Int.Ch./ CH". Sex "2" with only
    // TitelUSA2 "4" gives "TGC".
    const bool entire = sex.trimmed() == QLatin1String("1");
    const QString wcf = gradeText(WcfGrades, entire ? titelGer1 : titelGer2);
    const QString tica = gradeText(TicaGrades, entire ? titelUsa1 : titelUsa2);
    if (!wcf.isEmpty() && !tica.isEmpty())
        return wcf + (entire ? QStringLiteral("/ ") : QStringLiteral("/")) + tica;
    return wcf.isEmpty() ? tica : wcf;
}

QString puppyCount(const QStringList& sexes) {
    int males = 0;
    for (const QString& s : sexes)
        if (isMaleCode(s)) ++males;
    // Females are every sex not counted as male, so an empty or unknown code counts as female; an
    // empty list gives "0/0".
    return QStringLiteral("%1/%2").arg(males).arg(sexes.size() - males);
}

std::optional<LitterRegistration> readLitterRegistration(Database& db, qint64 female, qint64 litter,
                                                         const LitterRegistrationOptions& o) {
    const OwnData own = readOwnData(db);
    std::optional<ParentRecord> mother = readParent(db, female, own);
    if (!mother) return std::nullopt;

    LitterRegistration r;
    r.mother = mother->shown;
    // The mother's name carries the composed title, and only when her sex is set.
    r.mother.name = mother->name;
    if (!mother->sex.trimmed().isEmpty() && o.composedTitle) {
        const QString title = o.composedTitle(female);
        if (!title.isEmpty()) r.mother.name = title + u' ' + mother->name;
    }
    r.membership = membershipNumber(db);
    r.kennel = own.kennel;

    Query q(db);
    // With a litter number the row must also belong to this female; otherwise no row is found and
    // the form keeps only the mother's and the user's data.
    if (litter > 0) {
        q.setSql(QStringLiteral("SELECT LaufendeNummer, Decktermin, Wurftag, Kater FROM %1 "
                                "WHERE Katze = :f AND LaufendeNummer = :l")
                     .arg(tables::wurfbuch));
        q.bindValue(QStringLiteral("l"), litter);
    } else {
        // Her latest litter: the newest mating date, with ties broken by the higher row number.
        q.setSql(QStringLiteral("SELECT LaufendeNummer, Decktermin, Wurftag, Kater FROM %1 WHERE Katze = :f "
                                "ORDER BY Decktermin DESC, LaufendeNummer DESC LIMIT 1")
                     .arg(tables::wurfbuch));
    }
    q.bindValue(QStringLiteral("f"), female);
    q.open();
    // No litter: count "0/0", no father, no dates and no puppies.
    if (q.isEmpty()) {
        r.count = puppyCount({});
        return r;
    }
    r.litter = q.value(0).toLongLong();
    r.mating = dateText(q.value(1));
    // The raw ten-character date text is kept to bind it as the puppies' GebDatum below.
    const QString born = q.value(2).toString().left(10);
    r.birth = dateText(born);
    if (std::optional<ParentRecord> father = readParent(db, q.value(3).toLongLong(), own))
        r.father = father->shown;

    QStringList sexes;
    // Without a valid birth date no puppies are looked up, and the count stays "0/0".
    if (QDate::fromString(born, Qt::ISODate).isValid()) {
        Query p(db, QStringLiteral("SELECT Name, Geschlecht, Rasse, Augenfarbe, FellFarbe FROM %1 "
                                   "WHERE Mutter = :m AND GebDatum = :d ORDER BY Geschlecht, LaufendeNummer")
                        .arg(tables::catstamm));
        p.bindValue(QStringLiteral("m"), female);
        p.bindValue(QStringLiteral("d"), born);
        p.open();
        for (const auto& row : p.rows()) {
            const QString sex = row.value(1).toString();
            sexes << sex;
            RegistrationPuppy puppy;
            puppy.name = row.value(0).toString();
            puppy.sex = isMaleCode(sex) ? (o.english ? QStringLiteral("male") : QStringLiteral("männlich"))
                                        : (o.english ? QStringLiteral("female") : QStringLiteral("weiblich"));
            puppy.breed = breedName(db, row.value(2).toLongLong());
            puppy.eyes = row.value(3).toString();
            puppy.colour = row.value(4).toString();
            r.puppies << puppy;
        }
    }
    r.count = puppyCount(sexes);
    return r;
}

} // namespace qv
