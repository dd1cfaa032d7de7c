/*
 * Gathers everything the animal data sheet prints about one animal and computes the numbers of the
 * sheet's layout. readAnimalDataSheet reads the animal's catstamm row once, then resolves its keys
 * through small lookups: the breed and coat type names, the parents' titled lines via parent(),
 * the first lines of the breeder's and owner's addresses, the joined trait names, every breeding
 * value row and the picture file. The datasheet helpers are pure functions of the texts and sizes
 * they are given.
 */
#include "AnimalDataSheet.h"

#include "globaldata/OwnData.h"
#include "register/AddressLines.h"
#include "register/AnimalRecordRules.h"
#include "register/Siblings.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qv {

namespace datasheet {

QString sexText(const QString& code, bool german) {
    static const char* const germanTexts[] = {"männlich", "weiblich", "Kastrat männlich", "Kastrat weiblich"};
    static const char* const otherTexts[] = {"male", "female", "Kastrat male", "Kastrat female"};
    const QString c = code.trimmed();
    // Only the codes '1' to '4' index the tables, after trimming. For example, " 3 " becomes "3",
    // giving index 2 and "Kastrat männlich" in German. Longer codes such as "12", and any other
    // character, give empty.
    if (c.size() != 1 || c[0] < u'1' || c[0] > u'4') return {};
    const int i = c[0].unicode() - u'1';
    return QString::fromUtf8(german ? germanTexts[i] : otherTexts[i]);
}

QString parentLine(const QString& titledName, const QString& colour) {
    return colour.isEmpty() ? titledName : titledName + QStringLiteral(", ") + colour;
}

bool BreedingValue::isEmpty() const {
    for (const QString& t : texts)
        if (!t.trimmed().isEmpty()) return false;
    return true;
}

// Worked example for line counts {2, 1, 0, 3}: the heights are 44, 22, 22 and 66. The tops are 48
// (ending at 92), 95 (ending at 117), 122 (ending at 144) and 149 (ending at 215). The block
// height is 220.
BreedingValueGeometry breedingValueGeometry(const std::array<int, 4>& lineCounts) {
    // Gaps above each text: the heading takes the first 48 units.
    constexpr std::array<int, 4> gap{48, 3, 5, 5};
    BreedingValueGeometry g;
    int y = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // A text with zero lines still takes one line, so an empty text keeps its place in the
        // block.
        g.height[i] = std::max(1, lineCounts[i]) * 22;
        g.top[i] = y + gap[i];
        y = g.top[i] + g.height[i];
    }
    g.blockHeight = y + 5;
    return g;
}

PictureBox pictureBox(int width, int height) {
    // A zero or negative side gives an empty box, which also keeps the divisions below from
    // dividing by zero.
    if (width <= 0 || height <= 0) return {};
    constexpr int side = 178;
    int w = side;
    // For 800 x 600 pixels, h = lround(133.5) = 134, so the box is {179, 135}. For 600 x 800
    // pixels, h would be 237, which exceeds 178; h then becomes 178 and w = lround(133.5) = 134,
    // so the box is {135, 179}.
    int h = int(std::lround(double(height) * side / width));
    if (h > side) {
        h = side;
        w = int(std::lround(double(width) * side / height));
    }
    return {w + 1, h + 1};
}

} // namespace datasheet

namespace {

QString parent(Database& db, qint64 number, const DataSheetReadOptions& o) {
    // A number of zero or below means no parent is recorded and gives an empty line without a
    // query. A number with no matching row also gives empty. The parent's titles come from the
    // same titles callback as the animal's.
    if (number <= 0) return {};
    Query q(db, QStringLiteral("SELECT Name, Geschlecht, FellFarbe FROM %1 WHERE LaufendeNummer = :n")
                    .arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (q.isEmpty()) return {};
    const QString titles = o.titles ? o.titles(number) : QString();
    return datasheet::parentLine(
        animalrules::titledName(titles, q.value(0).toString(), q.value(1).toString()), q.value(2).toString());
}

// Shared by the breed and coat type lookups. The SQL must bind its key as :n and return the text
// in its first column. Keys of zero or below give empty without running the query.
QString lookupText(Database& db, const QString& sql, qint64 key) {
    if (key <= 0) return {};
    Query q(db, sql);
    q.bindValue(QStringLiteral("n"), key);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

QDate dateOf(const QVariant& stored) {
    // Only the first ten characters are parsed as an ISO date, so a stored value that carries a
    // time after the date still gives the day. Anything unparsable gives an invalid QDate.
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

} // namespace

std::optional<AnimalDataSheet> readAnimalDataSheet(Database& db, qint64 animal,
                                                   const DataSheetReadOptions& o) {
    if (animal <= 0) return std::nullopt;
    Query q(db,
            QStringLiteral("SELECT Name, Geschlecht, Rasse, Zuchtbuchnummer1, Zuchtbuchnummer2, GebDatum, "
                           "FellFarbe, Augenfarbe, Vater, Mutter, \"Züchter\", Besitzer, Status, ChipNr, "
                           "Blutgruppe, Tests, Fellart, TaetoNr, Gewicht, Groesse, zzlDatum, Feld2 "
                           "FROM %1 WHERE LaufendeNummer = :n")
                .arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    // An animal number with no row gives nothing, the same as a number of zero or below.
    if (q.isEmpty()) return std::nullopt;

    AnimalDataSheet s;
    s.animal = animal;
    // c walks the select list in order. Each read below must stay at the same position as its
    // column in the SELECT; a column added there needs a read added here at the same place.
    int c = 0;
    s.name = q.value(c++).toString();
    const QString sex = q.value(c++).toString();
    const qint64 breed = q.value(c++).toLongLong();
    s.studBook1 = q.value(c++).toString();
    s.studBook2 = q.value(c++).toString();
    s.birth = dateOf(q.value(c++));
    s.colour = q.value(c++).toString();
    s.eyeColour = q.value(c++).toString();
    const qint64 father = q.value(c++).toLongLong();
    const qint64 mother = q.value(c++).toLongLong();
    const qint64 breeder = q.value(c++).toLongLong();
    const qint64 owner = q.value(c++).toLongLong();
    const int status = q.value(c++).toInt();
    s.chip = q.value(c++).toString();
    s.bloodGroup = q.value(c++).toString();
    s.tests = q.value(c++).toString();
    const qint64 coat = q.value(c++).toLongLong();
    s.tattoo = q.value(c++).toString();
    s.weight = q.value(c++).toString();
    s.size = q.value(c++).toString();
    s.breedingBan = dateOf(q.value(c++));
    const int printPicture = q.value(c++).toInt();

    // The raw sex code, not the translated text, goes to titledName.
    s.nameLine = animalrules::titledName(o.titles ? o.titles(animal) : QString(), s.name, sex);
    s.sex = datasheet::sexText(sex, o.german);
    s.breed =
        lookupText(db, QStringLiteral("SELECT RName FROM %1 WHERE RCode = :n").arg(tables::rasse), breed);
    s.coatType = lookupText(
        db, QStringLiteral("SELECT Bezeichnung FROM %1 WHERE LaufendeNummer = :n").arg(tables::fellart),
        coat);
    s.fatherLine = parent(db, father, o);
    s.motherLine = parent(db, mother, o);
    // The owner memo shows the user's own address for the own animals.
    s.breeder = addressBookLines(db, breeder).value(0);
    // Status 1 takes the owner from the user's own data instead of the Besitzer column. value(0)
    // gives empty when the address has no lines.
    s.owner = (status == 1 ? ownAddressLines(readOwnData(db)) : addressBookLines(db, owner)).value(0);

    {
        Query t(db, QStringLiteral("SELECT m.Bezeichnung FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                                   "WHERE k.Katze = :n ORDER BY k.LaufendeNummer")
                        .arg(tables::katzemerkmal, tables::merkmale));
        t.bindValue(QStringLiteral("n"), animal);
        t.open();
        QStringList names;
        for (const auto& row : t.rows())
            names << row.value(0).toString();
        // Names follow the order of the katzemerkmal rows; no traits give an empty string.
        s.traits = names.join(QStringLiteral(" / "));
    }
    {
        Query z(db, QStringLiteral("SELECT Wesen, Gesundheit, Exterieur, Weiteres FROM %1 WHERE Hund = :n "
                                   "ORDER BY LaufendeNummer")
                        .arg(tables::zuchtwert));
        z.bindValue(QStringLiteral("n"), animal);
        z.open();
        for (const auto& row : z.rows()) {
            datasheet::BreedingValue v;
            for (int i = 0; i < 4; ++i)
                v.texts[std::size_t(i)] = row.value(i).toString();
            s.breedingValues << v;
        }
    }
    if (o.printPicture) {
        // A picture given in the options wins over the register's choice. In either case the file
        // is kept only when it exists as a file, so a missing picture leaves the field empty and
        // nothing is printed.
        const QString file = o.picture ? *o.picture : siblings::printPicturePath(db, animal, printPicture);
        if (!file.isEmpty() && QFileInfo(file).isFile()) s.picture = file;
    }
    return s;
}

} // namespace qv
