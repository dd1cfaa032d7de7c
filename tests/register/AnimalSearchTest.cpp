// The animal search without a screen: statement building, criteria turned into numbers, the mode
// restrictions and the computed fields, on a real data folder with seed data and a few animals.

#include "register/AnimalSearch.h"

#include "storage/BackgroundReader.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using G = AnimalSearchFilter::Geschlecht;

namespace {

// One animal for the animal() helper, in the INSERT's column order; empty strings and default
// QVariants are stored as NULL, and the three trailing strings default to empty so short
// initialisers leave them NULL.
struct Tier {
    QString name, kennel, callName, sex;
    QVariant breed, status, breeder, owner, father, mother;
    QString birthDate = {}, colour = {}, studBookNumber = {};
};

class AnimalSearchTest : public ::testing::Test {
protected:
    // Every test gets a new data folder with seed data, and breed keys are looked up by name in
    // the seeded rasse table; the user's own entry in eigen is named so that animals without an
    // owner display "Eigner, Erna".
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DataFolder::create(dir.path());
        db.open(dir.path());
        exec("UPDATE eigen SET Name = 'Eigner', Vorname = 'Erna'");
        mueller = address("Müller", "Hans");
        muehlbach = address("Mühlbach", "");
        meier = address("Meier", "Eva");
        afghanBreed = number("SELECT RCode FROM rasse WHERE RName = 'Afghanischer Windhund'");
        airedaleBreed = number("SELECT RCode FROM rasse WHERE RName = 'Airedale Terrier'");

        // Arko has no owner, so searches later show the user's own name as his owner.
        father = animal({"Arko", "vom Bach", "Arko", "1", afghanBreed, 1, mueller, {}, {}, {}, "2015-04-01"});
        mother =
            animal({"Bella", "vom Bach", "Bella", "2", afghanBreed, 2, mueller, meier, {}, {}, "2016-05-02"});
        muellersAnka = animal({"Müller's Anka", "Ährenfeld", "Anka", "2", airedaleBreed, 3, meier, meier,
                               father, mother, "2020-03-12", "schwarz", "VDH 123"});
        muehle = animal({"MÜHLE", "Zauberwald", "", "4", airedaleBreed, 4, {}, {}, {}, {}, {}, "Rot"});
        ankaMueller = animal({"Anka Müller", "", "", "3", {}, 2, muehlbach, {}, {}, {}, {}, "rot-weiß"});
        percent = animal({"100% Mühle", "", "", "1", {}, {}, {}, {}, {}, {}, {}});
        thousand = animal({"1000 Nächte", "", "", "1", {}, {}, {}, {}, {}, {}, {}});
        quote = animal({"O'Brien \"Bo\"", "", "", "2", {}, {}, {}, {}, {}, {}, {}});
    }

    // Runs a statement that returns no rows; success is not checked here.
    void exec(const char* sql) {
        Query q(db, QString::fromUtf8(sql));
        q.exec();
    }
    // Returns the first column of the first row as an integer and is used for keys, counts and
    // maxima.
    qint64 number(const char* sql) {
        Query q(db, QString::fromUtf8(sql));
        q.open();
        return q.value(0, 0).toLongLong();
    }
    // An empty first name is stored as NULL, which is why Mühlbach later displays without a comma;
    // the new key is read back as the highest LaufendeNr.
    qint64 address(const QString& name, const QString& firstName) {
        Query q(db, QStringLiteral("INSERT INTO adr_dat (Name, Vorname) VALUES (:n, :v)"));
        q.bindValue("n", name);
        q.bindValue("v", firstName.isEmpty() ? QVariant() : QVariant(firstName));
        q.exec();
        return number("SELECT max(LaufendeNr) FROM adr_dat");
    }
    // The column "Züchter" is quoted in the statement, and the new animal's key is read back as
    // the highest LaufendeNummer.
    qint64 animal(const Tier& t) {
        Query q(db, QStringLiteral("INSERT INTO catstamm (Name, Zwinger, Rufname, Geschlecht, Rasse, Status, "
                                   "\"Züchter\", Besitzer,"
                                   " Vater, Mutter, GebDatum, FellFarbe, Zuchtbuchnummer1)"
                                   " VALUES (:n, :z, :r, :g, :ra, :s, :zu, :b, :v, :m, :d, :f, :zb)"));
        auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        q.bindValue("n", t.name);
        q.bindValue("z", orNull(t.kennel));
        q.bindValue("r", orNull(t.callName));
        q.bindValue("g", t.sex);
        q.bindValue("ra", t.breed);
        q.bindValue("s", t.status);
        q.bindValue("zu", t.breeder);
        q.bindValue("b", t.owner);
        q.bindValue("v", t.father);
        q.bindValue("m", t.mother);
        q.bindValue("d", orNull(t.birthDate));
        q.bindValue("f", orNull(t.colour));
        q.bindValue("zb", orNull(t.studBookNumber));
        q.exec();
        return number("SELECT max(LaufendeNummer) FROM catstamm");
    }

    // Each call runs a fresh search and prints the statement on failure; the names come back in
    // hit order, so the expected lists also check the sort order.
    QStringList names(const AnimalSearchCriteria& c, const AnimalSearchFilter& f = {}) {
        AnimalSearch s(db);
        EXPECT_TRUE(s.run(c, f)) << s.statement().sql().toStdString();
        QStringList out;
        for (const AnimalHit& h : s.hits())
            out << h.name;
        return out;
    }
    // Criteria with only the name set; every other criterion stays empty.
    static AnimalSearchCriteria byName(const QString& n) {
        AnimalSearchCriteria c;
        c.name = n;
        return c;
    }

    QTemporaryDir dir;
    Database db;
    // Keys of the seeded addresses, breeds and animals, filled in by SetUp.
    qint64 mueller = 0, muehlbach = 0, meier = 0, afghanBreed = 0, airedaleBreed = 0;
    qint64 father = 0, mother = 0, muellersAnka = 0, muehle = 0, ankaMueller = 0, percent = 0, thousand = 0,
           quote = 0;
};

// Matching is a prefix from the first letter, ignores case, and lets "u" match "ü", so "MU" finds
// the same two animals as "mü".
TEST_F(AnimalSearchTest, NamePrefixIgnoresCaseAndGermanLetters) {
    // "mü" is a prefix of "Müller's Anka" and "MÜHLE", only contained in "Anka Müller".
    EXPECT_EQ(names(byName("mü")), (QStringList{"Müller's Anka", "MÜHLE"}));
    EXPECT_EQ(names(byName("MU")), (QStringList{"Müller's Anka", "MÜHLE"}));
}

// A leading "*" turns the prefix into a match anywhere in the name, "?" matches one letter, and a
// typed "%" or "_" only matches itself; a lone backslash finds nothing but the search still runs.
TEST_F(AnimalSearchTest, UserWildcardsAndLiteralSpecialCharacters) {
    struct Case {
        const char* criterion;
        QStringList expected;
    } cases[] = {
        {"*müller", {"Anka Müller", "Müller's Anka"}}, // "*" stands for any text
        {"M?HLE", {"MÜHLE"}},                          // "?" for one letter
        {"100%", {"100% Mühle"}},                      // "%" typed is a percent sign, not a wildcard
        {"1_0", {}},                                   // "_" typed is an underscore
        {"O'Brien \"B", {"O'Brien \"Bo\""}},           // quotes are just characters of the name
        {"\\", {}},
    };
    // Each criterion runs a search of its own and is printed on failure.
    for (const Case& c : cases)
        EXPECT_EQ(names(byName(QString::fromUtf8(c.criterion))), c.expected) << c.criterion;
}

// Typed text with quotes and statement fragments must not reach the SQL text, not even the breed
// prefix, the status prefix or a part of the date; the table still existing after the run shows
// nothing was executed from the input.
TEST_F(AnimalSearchTest, CriteriaAreBoundNeverPartOfTheStatement) {
    AnimalSearchCriteria c;
    c.name = QStringLiteral("x' OR 1=1 --");
    c.kennel = QStringLiteral("\"; DROP TABLE catstamm; --");
    c.breed = QStringLiteral("Afgh");
    c.status = QStringLiteral("Neu");
    c.datum = QStringLiteral("12.03.2020");
    AnimalSearch s(db);
    ASSERT_TRUE(s.run(c));
    EXPECT_EQ(s.count(), 0);
    const QString sql = s.statement().sql();
    for (const char* typed : {"OR 1=1", "DROP", "Afgh", "Neu", "2020"})
        EXPECT_FALSE(sql.contains(QLatin1String(typed))) << typed;
    EXPECT_TRUE(db.tableExists("catstamm"));
}

// Breed and status criteria that match no table row must still yield an empty but open result,
// even for an animal carrying a number one past the highest existing one.
TEST_F(AnimalSearchTest, EmptyBreedOrStatusMatchSelectsNothingEvenForTheNextNumber) {
    // Animals carrying the number one past the highest breed and status: the old "no match"
    // condition used exactly these numbers.
    const qint64 nextBreed = number("SELECT count(*) FROM rasse") + 1;
    const qint64 nextStatus = number("SELECT max(Nummer) FROM status") + 1;
    animal({"Mira", "", "", "2", nextBreed, nextStatus, {}, {}, {}, {}, {}});

    AnimalSearchCriteria breed;
    breed.breed = QStringLiteral("Xylophon");
    breed.name = QStringLiteral("M");
    AnimalSearchCriteria status;
    status.status = QStringLiteral("Xylophon");
    // The breed case also sets name "M", which Mira matches, so only the failed breed match can
    // exclude her; isOpen shows an empty match still opens the result.
    for (const AnimalSearchCriteria& c : {breed, status}) {
        AnimalSearch s(db);
        ASSERT_TRUE(s.run(c));
        EXPECT_TRUE(s.isOpen());
        EXPECT_EQ(s.count(), 0) << s.statement().sql().toStdString();
    }
}

// These criteria match prefixes of the breed, status and address tables' text, ignoring case and
// umlauts; the hits come back ordered by kennel and then name.
TEST_F(AnimalSearchTest, BreedStatusAndAddressCriteriaMatchPrefixesOfTheirTables) {
    AnimalSearchCriteria c;
    c.breed = QStringLiteral("afgh");
    EXPECT_EQ(names(c), (QStringList{"Arko", "Bella"}));
    c.breed = QStringLiteral("A"); // every breed starting with A
    EXPECT_EQ(names(c), (QStringList{"Müller's Anka", "Arko", "Bella", "MÜHLE"}));

    AnimalSearchCriteria st;
    st.status = QStringLiteral("ver"); // "Verkauft" and "Verstorben"
    EXPECT_EQ(names(st), (QStringList{"Müller's Anka", "MÜHLE"}));

    AnimalSearchCriteria br;
    br.breeder = QStringLiteral("mü"); // Müller and Mühlbach
    EXPECT_EQ(names(br), (QStringList{"Anka Müller", "Arko", "Bella"}));
    AnimalSearchCriteria ow;
    ow.owner = QStringLiteral("MEI");
    EXPECT_EQ(names(ow), (QStringList{"Müller's Anka", "Bella"}));
}

// 3000 addresses and breeds share each prefix; the search must still run as one condition and bind
// fewer than 20 values.
TEST_F(AnimalSearchTest, ThousandsOfMatchingBreedsAndAddressesStayOneCondition) {
    // Every match used to become a bound term of its own; past about a thousand SQLite refused the
    // statement ("Expression tree is too large").
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
         " INSERT INTO adr_dat (Name) SELECT 'Massenhalter ' || i FROM n");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
         " INSERT INTO rasse (RName) SELECT 'Massenrasse ' || i FROM n");
    // The last address and breed inserted above, given to Zora; Zorro shares the breeder only.
    const qint64 halter = number("SELECT max(LaufendeNr) FROM adr_dat");
    const qint64 breed = number("SELECT max(RCode) FROM rasse");
    animal({"Zora", "", "", "2", breed, {}, halter, halter, {}, {}, {}});
    animal({"Zorro", "", "", "1", airedaleBreed, {}, halter, meier, {}, {}, {}});

    AnimalSearchCriteria c;
    c.breed = QStringLiteral("massen");
    EXPECT_EQ(names(c), QStringList{"Zora"});
    c = {};
    c.breeder = QStringLiteral("MASSEN");
    EXPECT_EQ(names(c), (QStringList{"Zora", "Zorro"}));
    // The owner and breed prefixes together leave only Zora, found by her key.
    c.owner = QStringLiteral("Massenh");
    c.breed = QStringLiteral("Massenrasse");
    AnimalSearch s(db);
    ASSERT_TRUE(s.run(c));
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.currentHit()->serialNumber,
              number("SELECT LaufendeNummer FROM catstamm WHERE Name = 'Zora'"));
    EXPECT_LT(s.statement().params.size(), 20);
}

// A criterion of more than 32000 characters on a register of 1700 extra animals: the bound values
// stay at 71 characters or fewer, yet the 70-character name is still found.
TEST_F(AnimalSearchTest, CriteriaAreCutToTheirFieldsSize) {
    // A criterion as long as an unlimited text box takes, on a register of many animals.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1700)"
         " INSERT INTO catstamm (Name, Geschlecht) SELECT 'Tier ' || i, '1' FROM n");
    // "M" plus 69 "ü" is 70 characters, the full width of the name field.
    const QString longName = QStringLiteral("M") + QString(69, u'ü'); // exactly the 70 of the field
    animal({longName, "", "", "2", {}, {}, {}, {}, {}, {}, {}});
    AnimalSearch s(db);
    ASSERT_TRUE(s.run(byName(longName + QString(32767 - 70, u'x'))));
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.currentHit()->name, longName);
    for (const auto& [name, value] : s.statement().params)
        EXPECT_LE(value.toString().size(), 71) << name.toStdString();
}

// For each single criterion, EXPLAIN QUERY PLAN runs on the prepared statement with its bound
// values; column 3 of each plan row holds the detail text, which must name a search of alias c
// through the expected index.
TEST_F(AnimalSearchTest, PrefixCriteriaSearchTheirIndexes) {
    // Each text criterion narrows the rows by its index, the LIKE decides on those alone.
    struct Case {
        const char* index;
        AnimalSearchCriteria criteria;
    } cases[] = {
        {"catstamm__Nameidx", byName("mü")},
        {"catstamm__ZwinName",
         [] {
             AnimalSearchCriteria c;
             c.kennel = QStringLiteral("vom");
             return c;
         }()},
        {"catstamm__Farbe",
         [] {
             AnimalSearchCriteria c;
             c.colour = QStringLiteral("schw");
             return c;
         }()},
        {"catstamm__RasseName",
         [] {
             AnimalSearchCriteria c;
             c.breed = QStringLiteral("afgh");
             return c;
         }()},
    };
    for (const Case& c : cases) {
        AnimalSearch s(db);
        // prepare builds the statement and its values without running the search.
        const AnimalSearchStatement st = s.prepare(c.criteria, {});
        Query plan(db, QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql());
        for (const auto& [name, value] : st.params)
            plan.bindValue(name, value);
        plan.open();
        QStringList details;
        for (const auto& row : plan.rows())
            details << row.value(3).toString();
        const QString all = details.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QStringLiteral("SEARCH c USING INDEX %1").arg(QLatin1String(c.index))))
            << all.toStdString();
    }
}

// The runner routes the search's work through a BackgroundReader; stopping it before the work runs
// makes run() return true but leaves the search cancelled, closed and without hits.
TEST_F(AnimalSearchTest, AStoppedSearchEndsClosedAndCancelled) {
    BackgroundReader reader;
    AnimalSearch s(db);
    // The runner receives the work to run on a connection and returns whatever the reader's run
    // returns.
    s.runner = [&](const std::function<void(Database&)>& work) {
        return reader.run(db, [&](Database& c) {
            reader.stop(); // as if the user pressed "Abbruch" at once
            work(c);
        });
    };
    ASSERT_TRUE(s.run({}));
    EXPECT_TRUE(s.cancelled());
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.count(), 0);

    // Run to its end on the reader's own connection, the result is the one of the search's own.
    s.runner = [&](const std::function<void(Database&)>& work) { return reader.run(db, work); };
    ASSERT_TRUE(s.run(byName("mü")));
    EXPECT_FALSE(s.cancelled());
    // names() uses a separate search without a runner, so the reader's result is compared with a
    // plain one.
    EXPECT_EQ(names(byName("mü")), (QStringList{"Müller's Anka", "MÜHLE"}));
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.hits().first().name, "Müller's Anka");
    EXPECT_EQ(s.hits().first().breederDisplay, "Meier, Eva");
}

// A breeder or owner prefix that matches no address makes run() fail and leaves the statement
// failed and the search closed, unlike an unmatched breed or status, which runs with an empty
// result.
TEST_F(AnimalSearchTest, UnknownBreederFailsWithoutRunning) {
    AnimalSearchCriteria c;
    c.name = QStringLiteral("A");
    c.breeder = QStringLiteral("Niemand");
    AnimalSearch s(db);
    EXPECT_FALSE(s.run(c));
    EXPECT_TRUE(s.statement().failed);
    EXPECT_FALSE(s.isOpen());
    c.breeder.clear();
    c.owner = QStringLiteral("Niemand");
    EXPECT_FALSE(s.run(c));
}

// With empty criteria every animal is listed; no-kennel animals come first, and "Ährenfeld" sorts
// before "vom Bach".
TEST_F(AnimalSearchTest, NoCriterionListsTheRegisterByKennelAndName) {
    AnimalSearch s(db);
    ASSERT_TRUE(s.run({}));
    QStringList got;
    for (const AnimalHit& h : s.hits())
        got << h.name;
    // No kennel first, then "Ährenfeld" with the a's, "vom Bach", "Zauberwald".
    EXPECT_EQ(got, (QStringList{"100% Mühle", "1000 Nächte", "Anka Müller", "O'Brien \"Bo\"", "Müller's Anka",
                                "Arko", "Bella", "MÜHLE"}));
}

TEST_F(AnimalSearchTest, TextAndDateCriteria) {
    AnimalSearchCriteria c;
    c.colour = QStringLiteral("rot");
    EXPECT_EQ(names(c), (QStringList{"Anka Müller", "MÜHLE"}));
    c = {};
    c.studBookNumber = QStringLiteral("vdh");
    EXPECT_EQ(names(c), QStringList{"Müller's Anka"});
    c = {};
    c.callName = QStringLiteral("an");
    EXPECT_EQ(names(c), QStringList{"Müller's Anka"});
    for (const char* d : {"12.03.2020", "2020-03-12"}) {
        c = {};
        c.datum = QLatin1String(d);
        EXPECT_EQ(names(c), QStringList{"Müller's Anka"}) << d;
    }
    c = {};
    c.datum = QStringLiteral("kein Datum");
    EXPECT_EQ(names(c), QStringList{});
}

// filterFor picks the sex limit from the mode and the call: in mode 0 a new ancestor's pointer 'M'
// gives females and 'V' males, while in mode 3 the control decides even for a new ancestor; only
// mode 3 excludes the animal itself, here number 42.
TEST_F(AnimalSearchTest, ModesRestrictTheSexAsTheCallerAsks) {
    struct Case {
        quint8 formular;
        const char* control;
        bool newAncestor;
        char vm;
        G expected;
    } cases[] = {
        {0, "", false, ' ', G::All},
        {0, "", true, 'M', G::Female},
        {0, "", true, 'V', G::Male},
        {1, "SucheVater", false, ' ', G::Male},
        {1, "SucheMutter", false, ' ', G::Female},
        {1, "sucheKatze", false, ' ', G::All},
        {2, "WurfbuchSuche", false, ' ', G::Male},
        {2, "DeckbuchSuche", false, ' ', G::Female},
        {3, "Suchem", false, ' ', G::Male},
        {3, "Suchew", false, ' ', G::Female},
        {3, "Suchew", true, 'V', G::Female},
    };
    for (const Case& c : cases) {
        SearchCall a;
        a.activeControl = QLatin1String(c.control);
        a.newAncestor = c.newAncestor;
        // A space stands for no pointer.
        a.vmPointer = QLatin1Char(c.vm);
        a.animalNumber = 42;
        const AnimalSearchFilter f = filterFor(c.formular, a);
        EXPECT_EQ(f.sex, c.expected) << int(c.formular) << c.control;
        EXPECT_EQ(f.withoutAnimal, c.formular == 3 ? 42 : 0) << int(c.formular) << c.control;
    }
}

// The mother search keeps sexes "2" and "4" and excludes the animal by its key, not its name:
// Bella, Müller's Anka, MÜHLE and O'Brien give the 4 hits; the father search with "a" counts sex
// "3" as male.
TEST_F(AnimalSearchTest, MotherSearchOffersFemalesButNotTheAnimalItself) {
    // A namesake of the animal whose mother is sought: a different animal, so it may be the mother.
    const qint64 self = animal({"Bella", "Namensvetter", "", "2", {}, {}, {}, {}, {}, {}, {}});
    SearchCall a;
    a.activeControl = QStringLiteral("Suchew");
    a.animalNumber = self;
    a.animalName = QStringLiteral("Bella");
    AnimalSearch s(db);
    ASSERT_TRUE(s.run({}, filterFor(3, a)));
    QVector<qint64> got;
    for (const AnimalHit& h : s.hits()) {
        EXPECT_TRUE(h.sex == "2" || h.sex == "4") << h.name.toStdString();
        got << h.serialNumber;
    }
    EXPECT_FALSE(got.contains(self));
    EXPECT_TRUE(got.contains(mother)); // the other "Bella"
    EXPECT_TRUE(got.contains(muehle)); // neutered female
    EXPECT_EQ(got.size(), 4);

    a.activeControl = QStringLiteral("Suchem");
    ASSERT_TRUE(s.run(byName("a"), filterFor(3, a)));
    QStringList males;
    for (const AnimalHit& h : s.hits())
        males << h.name;
    EXPECT_EQ(males, (QStringList{"Anka Müller", "Arko"}));
}

// A single hit has its lookups resolved: the display joins name and call name with " / ", sex "2"
// shows "w", and breed, parents, addresses and status show their names.
TEST_F(AnimalSearchTest, SingleHitCarriesTheLookedUpFields) {
    AnimalSearch s(db);
    ASSERT_TRUE(s.run(byName("müller's")));
    ASSERT_EQ(s.count(), 1);
    const AnimalHit* h = s.currentHit();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->serialNumber, muellersAnka);
    EXPECT_EQ(h->display, "Müller's Anka / Anka");
    EXPECT_EQ(h->sexDisplay, "w");
    EXPECT_EQ(h->breed1, "Airedale Terrier");
    EXPECT_EQ(h->fatherDisplay, "Arko");
    EXPECT_EQ(h->motherDisplay, "Bella");
    EXPECT_EQ(h->breederDisplay, "Meier, Eva");
    EXPECT_EQ(h->ownerDisplay, "Meier, Eva");
    EXPECT_EQ(h->statusDisplay, "Verkauft");
    EXPECT_EQ(h->birthDate, QDate(2020, 3, 12));

    // Own animals name the user as owner; an address without first name stands alone.
    ASSERT_TRUE(s.run(byName("arko")));
    EXPECT_EQ(s.currentHit()->ownerDisplay, "Eigner, Erna");
    ASSERT_TRUE(s.run(byName("anka m")));
    EXPECT_EQ(s.currentHit()->breederDisplay, "Mühlbach");
    EXPECT_EQ(s.currentHit()->sexDisplay, "m/k");
}

// resort takes a column title; "GeschlAnzeige" sorts by sex and puts Arko ("1") before Anka Müller
// ("3"); a title with no sort order, such as "MutterAnzeige", returns false and keeps the previous
// order clause.
TEST_F(AnimalSearchTest, ColumnTitlesResortTheResult) {
    AnimalSearch s(db);
    ASSERT_TRUE(s.run(byName("a")));
    auto order = [&] {
        QStringList out;
        for (const AnimalHit& h : s.hits())
            out << h.name;
        return out;
    };
    EXPECT_EQ(order(), (QStringList{"Anka Müller", "Arko"}));
    ASSERT_TRUE(s.resort("Name"));
    EXPECT_EQ(s.statement().orderBy, "ORDER BY Name");
    EXPECT_EQ(order(), (QStringList{"Anka Müller", "Arko"}));
    ASSERT_TRUE(s.resort("GeschlAnzeige"));
    EXPECT_EQ(order(), (QStringList{"Arko", "Anka Müller"}));
    EXPECT_FALSE(s.resort("MutterAnzeige"));
    EXPECT_EQ(s.statement().orderBy, "ORDER BY Geschlecht,Zwinger,Name");
    EXPECT_EQ(AnimalSearch::orderClause("Rasse1"), "ORDER BY Rasse,Zwinger,Name");
    EXPECT_EQ(AnimalSearch::orderClause("StatusAnzeige"), "");
}

} // namespace
