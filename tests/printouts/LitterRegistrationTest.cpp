// The litter registration's values from the register: the puppies and their count by sex (every puppy,
// none without a birth date), the father's cat grades, the owners' lines from their address fields, the
// user's own address for an own father, and the user's membership number and kennel.

#include "printouts/LitterRegistration.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Formats a date through Field::displayText with the Date type, so the expected mating and birth
// values follow whatever display format the field uses rather than a fixed pattern.
QString date(int y, int m, int d) {
    return Field::displayText(FieldType::Date, QDate(y, m, d));
}

// Every test starts from a fresh data folder in its own temporary directory. SetUp gives it one
// breed, the user's own row and membership, an address-book owner, a dam owned by that owner and a
// sire of status 1 with grades.
class LitterRegistrationTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Database db;
    // Row ids returned by the inserts in SetUp: dam is the animal every read looks up, and sire is
    // the father handed to litter().
    qint64 breed = 0, stranger = 0, dam = 0, sire = 0;

    void SetUp() override {
        // The folder has to exist before open works in it; both calls use the same path.
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db.open(dir.path() + QStringLiteral("/Daten"));
        breed = exec("INSERT INTO rasse (RName) VALUES ('Britisch Kurzhaar')");
        // Clears eigen and zusatz before inserting, so each table holds just the one row whose
        // values the owner and membership checks expect.
        exec("DELETE FROM eigen");
        exec("INSERT INTO eigen (Name, Vorname, Zwinger, Strasse, PLZ, Ort, Telefon, Telefax) VALUES "
             "('Ebert', 'Jana', 'von der Eigenheide', 'Heideweg 1', '54321', 'Heidestadt', '0111', '0112')");
        exec("DELETE FROM zusatz");
        exec("INSERT INTO zusatz (Verein, Mitgliedsnummer) VALUES ('Katzenfreunde', 'M-4711')");
        // An owner without a street: the town still goes to its own line.
        stranger = exec("INSERT INTO adr_dat (Name, Vorname, Strasse, Plz, Ort, Telefon, Telefax) VALUES "
                        "('Lindner', 'Maria', '', '12345', 'Lindenberg', '0222', '0223')");
        // Status 2 with Besitzer pointing at the address-book row, so her owner lines come from
        // adr_dat and not from the user's own address.
        dam = animal("Bella", "2",
                     {{"Status", 2},
                      {"Besitzer", stranger},
                      {"Rasse", breed},
                      {"FellFarbe", "blau"},
                      {"Zuchtbuchnummer1", "ZB 1"},
                      {"ChipNr", "276000"},
                      {"GebDatum", "2022-04-01"}});
        // Status 1 marks the sire as the user's own animal. TitelGer1 "2" and TitelUSA1 "3" are
        // the grades behind the "Int.Ch./ DGC" prefix expected for his name when the litter is
        // read.
        sire = animal("Arko", "1", {{"Status", 1}, {"TitelGer1", "2"}, {"TitelUSA1", "3"}, {"Rasse", breed}});
    }

    // Binds each map entry by its key, runs the statement and returns lastInsertId. For an INSERT
    // that is the new row id the fixture keeps; for a DELETE the result is ignored.
    qint64 exec(const char* sql, const QVariantMap& values = {}) {
        Query q(db, QString::fromUtf8(sql));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.exec();
        return q.lastInsertId();
    }
    // Builds the column list and the ":column" placeholders from the same names, so every key in
    // more must be a catstamm column. For example, animal("Rex", "1", {{"Status", 1}}) runs INSERT
    // INTO catstamm (Name, Geschlecht, Status) VALUES (:Name, :Geschlecht, :Status).
    qint64 animal(const char* name, const char* sex, const QVariantMap& more = {}) {
        QStringList fields{QStringLiteral("Name"), QStringLiteral("Geschlecht")};
        QVariantMap values{{QStringLiteral("Name"), QString::fromUtf8(name)},
                           {QStringLiteral("Geschlecht"), QString::fromLatin1(sex)}};
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            fields << it.key();
            values.insert(it.key(), it.value());
        }
        QStringList marks;
        for (const QString& f : fields)
            marks << u':' + f;
        Query q(db, QStringLiteral("INSERT INTO catstamm (%1) VALUES (%2)")
                        .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.exec();
        return q.lastInsertId();
    }
    // Adds a wurfbuch row for the dam. A null born leaves Wurftag empty, which the test for a
    // litter without a birth date needs; a male of 0 gives a litter whose father name reads back
    // empty.
    qint64 litter(const QString& mating, const QVariant& born, qint64 male) {
        return exec("INSERT INTO wurfbuch (Katze, Decktermin, Wurftag, Kater) VALUES (:k, :d, :w, :m)",
                    {{QStringLiteral("k"), dam},
                     {QStringLiteral("d"), mating},
                     {QStringLiteral("w"), born},
                     {QStringLiteral("m"), male}});
    }
    // The default birth date equals the Wurftag the tests give their litter, so such a puppy
    // counts; a puppy born on another day, like Older, is left out of the list.
    void puppy(const QString& name, const char* sex, const QString& born = QStringLiteral("2026-03-02")) {
        animal(name.toUtf8().constData(), sex,
               {{"Mutter", dam},
                {"GebDatum", born},
                {"Rasse", breed},
                {"Augenfarbe", "kupfer"},
                {"FellFarbe", "blau"}});
    }
    // Row 0 asks for the dam's latest litter. EXPECT_TRUE only records a failure, so a missing
    // result becomes a default LitterRegistration and the test's own checks still run and report.
    LitterRegistration read(qint64 row = 0, bool english = false) {
        LitterRegistrationOptions o;
        o.english = english;
        const auto r = readLitterRegistration(db, dam, row, o);
        EXPECT_TRUE(r.has_value());
        return r.value_or(LitterRegistration{});
    }
};

TEST_F(LitterRegistrationTest, CountsEveryPuppyBySexAndListsThemAll) {
    litter(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-02"), sire);
    // Three males (one neutered), two females, one without sex; a puppy of another day is not counted.
    puppy(QStringLiteral("Cleo"), "2");
    puppy(QStringLiteral("Carlo"), "1");
    puppy(QStringLiteral("Cäsar"), "3");
    puppy(QStringLiteral("Cora"), "4");
    puppy(QStringLiteral("Chico"), "1");
    puppy(QStringLiteral("Candy"), "");
    puppy(QStringLiteral("Older"), "1", QStringLiteral("2025-03-02"));
    const LitterRegistration r = read();
    EXPECT_EQ(r.count, QStringLiteral("3/3"));
    QStringList shown;
    for (const RegistrationPuppy& p : r.puppies)
        shown << p.name + u':' + p.sex;
    // In the order of sex (none first), record order within.
    EXPECT_EQ(shown, (QStringList{"Candy:weiblich", "Carlo:männlich", "Chico:männlich", "Cleo:weiblich",
                                  "Cäsar:männlich", "Cora:weiblich"}));
    EXPECT_EQ(r.puppies.first().breed, QStringLiteral("Britisch Kurzhaar"));
    EXPECT_EQ(r.puppies.first().eyes, QStringLiteral("kupfer"));
    EXPECT_EQ(r.puppies.first().colour, QStringLiteral("blau"));
    // Index 1 is Carlo, the first male in the sorted list, and in the English reading his sex
    // reads "male".
    EXPECT_EQ(read(0, true).puppies.at(1).sex, QStringLiteral("male"));
}

TEST_F(LitterRegistrationTest, TwelvePuppiesAreAllListedAndCounted) {
    litter(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-02"), sire);
    for (int i = 1; i <= 12; ++i)
        puppy(QStringLiteral("Welpe %1").arg(i), i <= 7 ? "1" : "2");
    const LitterRegistration r = read();
    EXPECT_EQ(r.puppies.size(), 12);
    EXPECT_EQ(r.count, QStringLiteral("7/5"));
    EXPECT_EQ(r.puppies.last().name, QStringLiteral("Welpe 12"));
}

TEST_F(LitterRegistrationTest, ALitterWithoutBirthDateListsNoPuppies) {
    // A null Wurftag matches no puppy's birth date, so Cleo is not listed. The mating date and the
    // father with his grades are still filled in.
    litter(QStringLiteral("2026-01-01"), QVariant(), sire);
    puppy(QStringLiteral("Cleo"), "2");
    const LitterRegistration r = read();
    EXPECT_TRUE(r.puppies.isEmpty());
    EXPECT_EQ(r.count, QStringLiteral("0/0"));
    EXPECT_EQ(r.mating, date(2026, 1, 1));
    EXPECT_TRUE(r.birth.isEmpty());
    EXPECT_EQ(r.father.name, QStringLiteral("Int.Ch./ DGC Arko"));
}

TEST_F(LitterRegistrationTest, OwnersComeFromTheAddressFields) {
    litter(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-02"), sire);
    // The dam's owner row has an empty Strasse, while the sire is status 1, so the two owner
    // blocks come from different sources.
    const LitterRegistration r = read();
    // The mother's owner has no street: the street line stays empty, the others keep their places.
    EXPECT_EQ(r.mother.owner, QStringLiteral("Lindner, Maria"));
    EXPECT_EQ(r.mother.street, QString());
    EXPECT_EQ(r.mother.town, QStringLiteral("12345 Lindenberg"));
    EXPECT_EQ(r.mother.phone, QStringLiteral("0222"));
    EXPECT_EQ(r.mother.fax, QStringLiteral("0223"));
    EXPECT_EQ(r.mother.name, QStringLiteral("Bella"));
    EXPECT_EQ(r.mother.breed, QStringLiteral("Britisch Kurzhaar"));
    EXPECT_EQ(r.mother.studBook, QStringLiteral("ZB 1"));
    EXPECT_EQ(r.mother.chip, QStringLiteral("276000"));
    EXPECT_EQ(r.mother.born, date(2022, 4, 1));
    // The father is the user's own animal: the user's address.
    EXPECT_EQ(r.father.owner, QStringLiteral("Ebert, Jana"));
    EXPECT_EQ(r.father.street, QStringLiteral("Heideweg 1"));
    EXPECT_EQ(r.father.town, QStringLiteral("54321 Heidestadt"));
    EXPECT_EQ(r.father.phone, QStringLiteral("0111"));
    EXPECT_EQ(r.membership, QStringLiteral("M-4711"));
    EXPECT_EQ(r.kennel, QStringLiteral("von der Eigenheide"));
    EXPECT_EQ(r.birth, date(2026, 3, 2));
}

TEST_F(LitterRegistrationTest, TheEntryChoosesTheLitterAndTheLatestIsTheDefault) {
    // The older litter has no father (Kater 0) and is inserted first; its row id is kept to choose
    // it explicitly.
    const qint64 first = litter(QStringLiteral("2025-01-01"), QStringLiteral("2025-03-02"), 0);
    litter(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-02"), sire);
    // With row 0 the 2026 litter is returned, the one with the later mating date.
    EXPECT_EQ(read().mating, date(2026, 1, 1));
    const LitterRegistration older = read(first);
    EXPECT_EQ(older.mating, date(2025, 1, 1));
    EXPECT_TRUE(older.father.name.isEmpty());
    // The mother's composed title stands before her name.
    LitterRegistrationOptions o;
    // The callback gets the animal id and returns the title to put before the name. Only the dam
    // gets "CH"; every other id gets an empty string.
    o.composedTitle = [this](qint64 animal) { return animal == dam ? QStringLiteral("CH") : QString(); };
    EXPECT_EQ(readLitterRegistration(db, dam, 0, o)->mother.name, QStringLiteral("CH Bella"));
    // An animal id with no catstamm row gives no registration at all rather than an empty one.
    EXPECT_FALSE(readLitterRegistration(db, 9999, 0, o).has_value());
}

TEST(LitterRegistration, CatGradesOfTheFather) {
    // Each case is the sex, then the German and USA grade fields of the first and second sets,
    // then the title text expected from catGradeTitle.
    struct Case {
        const char *sex, *ger1, *usa1, *ger2, *usa2, *expected;
    };
    const Case cases[] = {
        {"1", "1", "2", "", "", "Ch./ GRC"}, {"1", "6", "", "3", "3", "World Ch."},
        {"1", "", "6", "", "", "SGC"},       {"3", "1", "1", "4", "2", "Euro.Ch./GRC"},
        {"3", "", "", "", "5", "QGC"},       {"1", "", "", "", "", ""},
        {"1", "7", "0", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catGradeTitle(QString::fromLatin1(c.sex), QString::fromLatin1(c.ger1),
                                QString::fromLatin1(c.usa1), QString::fromLatin1(c.ger2),
                                QString::fromLatin1(c.usa2)),
                  QString::fromLatin1(c.expected))
            << c.sex << c.ger1 << c.usa1 << c.ger2 << c.usa2;
}

TEST(LitterRegistration, PuppyCountBySex) {
    // Neutered males count as males; a puppy without sex counts as female.
    EXPECT_EQ(puppyCount({"1", "3", "1", "2", "4"}), QStringLiteral("3/2"));
    // Both the empty and the blank sex count as female here, giving one male and two females.
    EXPECT_EQ(puppyCount({"", " ", "1"}), QStringLiteral("1/2"));
    // No sexes at all still gives a count of "0/0" and not an empty string.
    EXPECT_EQ(puppyCount({}), QStringLiteral("0/0"));
}

} // namespace
