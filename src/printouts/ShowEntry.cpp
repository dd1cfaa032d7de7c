/*
 * Fills the show entry form from the register and turns the form's values into printed marks.
 * readForm builds a Form from the animal's catstamm row, its breed, its parents, its breeder's
 * address-book lines and the user's own data. The takeOver functions later copy front-side values
 * into the back side's groups. They read kennel, breederLines, ownPlace and today, which readForm
 * sets, so readForm must run first. frontMarks and backMarks map the radio and check values to the
 * box names that get an "X". The remaining helpers turn stored codes into radio choices and check
 * the fee fields while the user types.
 */
#include "ShowEntry.h"

#include "globaldata/OwnData.h"
#include "globaldata/SexCodes.h"
#include "register/AddressLines.h"
#include "register/AnimalRecordRules.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv::showentry {

// Male codes are tested first; a code that both tests accept would count as Dog.
int sexChoice(const QString& code) {
    if (isMaleCode(code)) return Dog;
    if (isFemaleCode(code)) return Bitch;
    return NoChoice;
}

// Fellart numbers start at 1 and choices at 0, so "3" gives 2; "0", "6" or text gives NoChoice.
int coatChoice(const QString& fellart) {
    bool ok = false;
    const int n = fellart.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= CoatTypes ? n - 1 : NoChoice;
}

// The check runs on the value before the keystroke, so "12" still takes a digit and "100" takes
// none; a field that is empty or unreadable reads as 0 and takes one.
bool feeKeyAccepted(const QString& current, QChar typed) {
    if (typed < u'0' || typed > u'9') return false;
    bool ok = false;
    const qlonglong value = current.trimmed().toLongLong(&ok);
    return !ok || value <= 99;
}

QString normalisedFee(const QString& fee) {
    return fee.isEmpty() ? QStringLiteral("0") : fee;
}

// A fee that does not read as a number adds 0, so {"10", "5", "0", "", "x"} totals "15,-".
QString competitionTotal(const std::array<QString, Competitions>& fees) {
    qlonglong sum = 0;
    for (const QString& fee : fees)
        sum += fee.trimmed().toLongLong();
    return QString::number(sum) + QStringLiteral(",-");
}

namespace {

// Only the first ten characters are parsed, the ISO yyyy-MM-dd part, so a stored value that also
// carries a time still reads as its date.
QString dateText(const QVariant& stored) {
    return Field::dateText(QDate::fromString(stored.toString().left(10), Qt::ISODate));
}

struct Parent {
    QString name, sex;
};

// A number of 0 or below means no parent; both that and a number with no catstamm row give an
// empty name and sex.
Parent readParent(Database& db, qint64 number) {
    if (number <= 0) return {};
    Query q(
        db,
        QStringLiteral("SELECT Name, Geschlecht FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (q.isEmpty()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

} // namespace

Form readForm(Database& db, int animal, const OwnData& own, const std::function<QString(int)>& titles,
              const QDate& today) {
    // The own data is filled before the animal is read, so an unknown animal still gets owner,
    // address, place and today's date.
    Form f;
    f.owner = own.firstName + u' ' + own.name;
    f.street = own.street;
    f.residence = own.zip + u' ' + own.city;
    f.phone = own.phone;
    f.place = own.city;
    f.ownPlace = own.city;
    f.today = Field::dateText(today);
    f.date = f.today;

    // The LEFT JOIN keeps the animal when its breed code has no rasse row; the breed then reads as
    // empty.
    Query q(db, QStringLiteral("SELECT c.Name, c.Zuchtbuchnummer1, c.GebDatum, c.FellFarbe, c.Geschlecht, "
                               "c.Fellart, c.Zwinger, r.RName, c.Vater, c.Mutter, c.\"Züchter\" "
                               "FROM %1 c LEFT JOIN %2 r ON r.RCode = c.Rasse WHERE c.LaufendeNummer = :n")
                    .arg(tables::catstamm, tables::rasse));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    if (q.isEmpty()) return f;
    auto s = [&q](int i) { return q.value(i).toString(); };
    f.name = s(0);
    f.studBook = s(1);
    f.born = dateText(q.value(2));
    f.colour = s(3);
    const QString sex = s(4);
    f.sex = sexChoice(sex);
    f.coat = coatChoice(s(5));
    f.kennel = s(6);
    f.breed = s(7);
    // Titles are asked for only when the animal has a sex code and a titles callback was given.
    if (!sex.trimmed().isEmpty() && titles) f.titles = titles(animal);
    const qint64 father = q.value(8).toLongLong(), mother = q.value(9).toLongLong();
    // readParent reads the parents' names and sex codes; their titles come from the callback and
    // only for parent numbers above 0.
    const Parent v = readParent(db, father), m = readParent(db, mother);
    f.father = animalrules::titledName(titles && father > 0 ? titles(int(father)) : QString(), v.name, v.sex);
    f.mother = animalrules::titledName(titles && mother > 0 ? titles(int(mother)) : QString(), m.name, m.sex);
    // The breeder's address lines are kept whole for the breeder's-group copy; the front side
    // shows only the first, the name line.
    f.breederLines = addressBookLines(db, q.value(10).toLongLong());
    f.breeder = f.breederLines.value(0);
    return f;
}

// The breeder's lines are name, street and town line; when a part is missing, value() returns an
// empty string and no index error occurs.
void takeOverBreederGroup(Form& f) {
    f.groupBreed = f.breed;
    f.groupBreeder = f.breederLines.value(0);
    f.groupKennel = f.kennel;
    f.groupStreet = f.breederLines.value(1);
    f.groupPlace = f.breederLines.value(2);
}

void takeOverProgenyGroup(Form& f) {
    f.progenyBreed = f.breed;
    f.progenyOwner = f.owner;
    f.progenyParent = f.name;
    f.progenyStreet = f.street;
    f.progenyPlace = f.residence;
}

// Any sex other than Dog, including NoChoice, puts the animal's name into the bitch slot.
void takeOverBraceGroup(Form& f) {
    f.braceBreed = f.breed;
    f.braceOwner = f.owner;
    f.braceStreet = f.street;
    f.bracePlace = f.residence;
    (f.sex == Dog ? f.braceDog : f.braceBitch) = f.name;
}

void takeOverJuniorHandling(Form& f) {
    f.juniorBreed = f.breed;
    f.juniorDog = f.name;
    f.juniorSex = f.sex;
    f.juniorDate = f.today;
    f.juniorPlace = f.ownPlace;
}

// Keys are the box names of the printed front side, each class prefixed with "X"; the map holds
// every box with true or false.
QMap<QString, bool> frontMarks(const Form& f) {
    QMap<QString, bool> m;
    for (int i = 0; i < Classes; ++i)
        m.insert(QStringLiteral("X") + QLatin1String(ClassNames[i]), f.classes[i]);
    for (int i = 0; i < Competitions; ++i)
        m.insert(QStringLiteral("XWettbewerb%1").arg(i + 1), f.competitions[i]);
    m.insert(QStringLiteral("XKupiertNein"), f.notCropped);
    m.insert(QStringLiteral("XOhren"), f.ears);
    m.insert(QStringLiteral("XRute"), f.tail);
    m.insert(QStringLiteral("XMedizin"), f.medical);
    m.insert(QStringLiteral("XJagd"), f.hunting);
    // Dog and its negation make exactly one of the two sex boxes true; with no sex chosen,
    // "XHuendin" is the one marked. The fax pair works the same way with Yes.
    m.insert(QStringLiteral("XRuede"), f.sex == Dog);
    m.insert(QStringLiteral("XHuendin"), f.sex != Dog);
    m.insert(QStringLiteral("XFaxJa"), f.fax == Yes);
    m.insert(QStringLiteral("XFaxNein"), f.fax != Yes);
    // With coat or size at NoChoice (-1), no box of that group equals i, so none is marked.
    const char* coats[CoatTypes] = {"XKurzh", "XLangh", "XRauh", "XStockh", "XDrahth"};
    for (int i = 0; i < CoatTypes; ++i)
        m.insert(QLatin1String(coats[i]), f.coat == i);
    const char* sizes[Sizes] = {"XGross", "XMittel", "XKlein", "XZwerg", "XKaninchenteckel"};
    for (int i = 0; i < Sizes; ++i)
        m.insert(QLatin1String(sizes[i]), f.size == i);
    return m;
}

// Like the front side, the sex and "bereits gemeldet" pairs always mark one box each; NoChoice
// marks the second one.
QMap<QString, bool> backMarks(const Form& f) {
    return {{QStringLiteral("XJRuede"), f.juniorSex == Dog},
            {QStringLiteral("XJHuendin"), f.juniorSex != Dog},
            {QStringLiteral("XJJa"), f.juniorRegistered == Yes},
            {QStringLiteral("XJNein"), f.juniorRegistered != Yes}};
}

// Variant 2 gives a fixed text; any other variant puts `club` into the sentence.
QString germanDeclaration(int variant, const QString& club) {
    if (variant == 2)
        return QStringLiteral(
            "Mit der Anmeldung erklärt der Aussteller, die Zuchtschau-Bestimmungen des VDH zu "
            "kennen(siehe Programmheft) und diese zu beachten.");
    return QStringLiteral("Mit der Anmeldung erklärt der Aussteller, die Zuchtschau-Bestimmungen des ") +
           club + QStringLiteral(" zu kennen(siehe Programmheft)") +
           QStringLiteral(" und diese zu beachten.");
}

QString frenchDeclaration(int variant, const QString& club) {
    if (variant == 2)
        return QStringLiteral(
            "En s'inscrivant, l'exposant déclare qu'il connail et qu'il appique le réglement "
            "de la revue d'élevage de la VDH");
    return QStringLiteral(
               "En s'inscrivant, l'exposant déclare qu'il connait et qu'il appique le réglement de la "
               "revue d'élevage de la ") +
           club;
}

} // namespace qv::showentry
