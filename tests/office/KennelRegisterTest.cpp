// Kennel register rules on a real data folder: the case-keeping search with its bound criteria, the
// category marks, the private tables made on first use, the breeder's name and the copy into the
// address book.

#include "office/KennelRegister.h"
#include "office/KennelSearch.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
namespace kennel = qv::kennel;

namespace {

// One register row. An empty field is stored as NULL through KennelFixture::text.
struct Kennel {
    const char* kennel;
    const char* breeder;
    const char* postcode = "";
    const char* city = "";
    const char* breed = "";
};

// gtest creates a new fixture for each test, so each test gets a fresh data folder.
class KennelFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Database db;

    void SetUp() override {
        DataFolder::create(dir.path());
        db.open(dir.path());
    }
    // Empty text becomes NULL rather than an empty string, so "" in a Kennel means no value.
    static QVariant text(const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); }
    // Only the table name goes into the SQL text; every value is bound. The default is the shared
    // register, and the returned row id serves as the kennel number of entries.
    qint64 addKennel(const Kennel& k, const QString& table = tables::zwingreg) {
        Query q(db, QStringLiteral("INSERT INTO %1 (Zwinger, Züchter, PLZ, Ort, Rasse) "
                                   "VALUES (:z, :b, :p, :o, :r)")
                        .arg(table));
        q.bindValue(QStringLiteral("z"), text(k.kennel));
        q.bindValue(QStringLiteral("b"), text(k.breeder));
        q.bindValue(QStringLiteral("p"), text(k.postcode));
        q.bindValue(QStringLiteral("o"), text(k.city));
        q.bindValue(QStringLiteral("r"), text(k.breed));
        q.exec();
        return q.lastInsertId();
    }
    // Adds an entry of the given category for a kennel. With picture true, Bild gets a few
    // placeholder bytes; otherwise it is NULL.
    void addEntry(qint64 kennelNumber, int category, const char* name, bool picture,
                  const QString& table = tables::zwinginf) {
        Query q(db, QStringLiteral("INSERT INTO %1 (Zwinger, KatzeArt, Name, Bild) VALUES (:k, :a, :n, :b)")
                        .arg(table));
        q.bindValue(QStringLiteral("k"), kennelNumber);
        q.bindValue(QStringLiteral("a"), category);
        q.bindValue(QStringLiteral("n"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("b"), picture ? QVariant(QByteArray("BM-picture")) : QVariant());
        q.exec();
    }
    int count(const QString& sql) {
        Query q(db, sql);
        q.open();
        return q.value(0).toInt();
    }
};

// ---------------------------------------------------------------------------------------------------
// search

class KennelSearchTest : public KennelFixture {
protected:
    void SetUp() override {
        KennelFixture::SetUp();
        // The names hold quotes, a percent sign, an underscore and a backslash to test how the
        // search treats those characters. Two breeders differ in letter case, Meier and meisner.
        const qint64 auenwald =
            addKennel({"vom Auenwald", "Meier, Hans", "29303", "Bergen", "Berner Sennenhund"});
        addKennel({"vom Heidehof", "meisner, karl", "29614", "Soltau", "Berner Sennenhund"});
        addKennel({"O'Briens Hof", "O'Brien, Pat", "10115", "Berlin", "Golden Retriever"});
        addKennel({"100% Gold", "Gold, Anna", "50667", "Köln", "Golden Retriever"});
        addKennel({"1000 Seen", "Seeberg, Uwe", "24103", "Kiel", ""});
        addKennel({"Haus \"Am See\"", "Seeler, Jan", "24105", "Kiel", ""});
        addKennel({"A\\B Zucht", "Backslash, Bea", "", "", ""});
        addKennel({"Goldgrube", "Grube, Gerd", "", "", ""});
        // Two stud males and a young animal: the kennel is found once per category.
        addEntry(auenwald, kennel::StudMale, "Arko", true);
        addEntry(auenwald, kennel::StudMale, "Bruno", false);
        addEntry(auenwald, kennel::YoungAnimals, "A-Wurf", false);
    }
    // Runs the search on the shared register tables and returns the kennel names of the hits in
    // the order the search gives them.
    QStringList found(const KennelSearchCriteria& c) {
        KennelSearch s(db);
        s.run(c, kennel::RegisterTables::shared());
        QStringList names;
        for (const KennelHit& h : s.hits())
            names << h.kennel;
        return names;
    }
};

TEST_F(KennelSearchTest, CriteriaArePrefixesThatKeepLetterCaseAndTakeQuotesAndWildcards) {
    struct Case {
        const char* what;
        KennelSearchCriteria criteria;
        QStringList expected;
    };
    // Builds criteria with a single field set and all others left empty.
    const auto breeder = [](const char* s) {
        KennelSearchCriteria c;
        c.breeder = QString::fromUtf8(s);
        return c;
    };
    const auto kennelName = [](const char* s) {
        KennelSearchCriteria c;
        c.kennel = QString::fromUtf8(s);
        return c;
    };
    KennelSearchCriteria postcodeAndCity;
    postcodeAndCity.postcode = QStringLiteral("24");
    postcodeAndCity.city = QStringLiteral("Ki");
    KennelSearchCriteria breedAndPlace;
    breedAndPlace.breed = QStringLiteral("Berner");
    breedAndPlace.city = QStringLiteral("So");
    // Each criterion matches as a case-sensitive prefix, so "Mei" finds Meier but not meisner. A %
    // matches any text, so "100%" also finds "1000 Seen" and "%Gold" finds Goldgrube. A _ is
    // exactly one character, so "1_00 " covers "1000 ". A backslash stands for itself. Several
    // criteria must all hold: postcode 24 and city Ki leave the two Kiel kennels.
    const Case cases[] = {
        {"exact breeder", breeder("Meier, Hans"), {QStringLiteral("vom Auenwald")}},
        {"prefix keeps case", breeder("Mei"), {QStringLiteral("vom Auenwald")}},
        {"lower case finds lower case only", breeder("mei"), {QStringLiteral("vom Heidehof")}},
        {"kennel prefix",
         kennelName("vom"),
         {QStringLiteral("vom Auenwald"), QStringLiteral("vom Heidehof")}},
        {"kennel prefix in other case", kennelName("Vom"), {}},
        {"single quote", breeder("O'B"), {QStringLiteral("O'Briens Hof")}},
        {"double quote", kennelName("Haus \"Am"), {QStringLiteral("Haus \"Am See\"")}},
        {"percent is any text",
         kennelName("100%"),
         {QStringLiteral("100% Gold"), QStringLiteral("1000 Seen")}},
        {"leading percent", kennelName("%Gold"), {QStringLiteral("100% Gold"), QStringLiteral("Goldgrube")}},
        {"underscore is one character", kennelName("1_00 "), {QStringLiteral("1000 Seen")}},
        {"backslash as it stands", kennelName("A\\B"), {QStringLiteral("A\\B Zucht")}},
        {"criteria together",
         postcodeAndCity,
         {QStringLiteral("1000 Seen"), QStringLiteral("Haus \"Am See\"")}},
        {"breed and place", breedAndPlace, {QStringLiteral("vom Heidehof")}},
        {"nothing", breeder("Zander"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.criteria), c.expected) << c.what;
}

// The criteria hold statement-like text. Because they are bound, none of it appears in prepare's
// SQL, the search finds nothing and zwingreg still holds all eight rows.
TEST_F(KennelSearchTest, CriteriaAreBoundNeverPartOfTheStatement) {
    KennelSearchCriteria c;
    c.breeder = QStringLiteral("x'); DROP TABLE zwingreg; --");
    c.kennel = QStringLiteral("\" OR 1=1 --");
    const KennelSearchStatement st = KennelSearch::prepare(c, kennel::RegisterTables::shared());
    EXPECT_FALSE(st.sql.contains(QStringLiteral("DROP")));
    EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1")));
    EXPECT_TRUE(found(c).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zwingreg")), 8);
}

TEST_F(KennelSearchTest, ACategoryFindsEachKennelOncePerCategoryInThePrivateRegisterToo) {
    KennelSearchCriteria c;
    c.category = kennel::StudMale;
    // Auenwald has two stud males but is listed once for that category. No kennel in the shared
    // register has a breeding female.
    EXPECT_EQ(found(c), QStringList{QStringLiteral("vom Auenwald")});
    c.category = kennel::BreedingFemale;
    EXPECT_TRUE(found(c).isEmpty());

    // The private register is searched in its own tables.
    const qint64 own = addKennel({"vom Lindenhain", "Ahrens, Claudia"}, tables::zwingregprivat);
    addEntry(own, kennel::BreedingFemale, "Cora", false, tables::zwinginfprivat);
    KennelSearch s(db);
    // run returns the number of hits. The current hit carries the kennel's row id and the category
    // searched.
    EXPECT_EQ(s.run(c, kennel::RegisterTables::privateRegister()), 1);
    EXPECT_EQ(s.currentHit()->number, own);
    EXPECT_EQ(s.currentHit()->category, int(kennel::BreedingFemale));
}

TEST(KennelSearchLike, WildcardsKeepLetterCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // A % matches any run of characters, including none, and a _ exactly one character. Letters
    // compare case-sensitively, umlauts included. "%" matches empty text but "_" does not.
    const Case cases[] = {
        {"Mei%", "Meier", true},    {"mei%", "Meier", false}, {"M_ier", "Meier", true},
        {"%ü%", "Müller", true},    {"%Ü%", "Müller", false}, {"a%b%c", "axxbyyc", true},
        {"a%b%c", "axxbyy", false}, {"%", "", true},          {"_", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KennelSearch::likeWithCase(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)),
                  c.match)
            << c.pattern << " / " << c.text;
}

// ---------------------------------------------------------------------------------------------------
// marks, private tables, start parameter

TEST_F(KennelFixture, CategoryMarksTellEntriesAndPictures) {
    const qint64 two = addKennel({"vom Auenwald", "Meier, Hans"});
    const qint64 none = addKennel({"vom Heidehof", "Heide, Karl"});
    addEntry(two, kennel::StudMale, "Arko", false);
    addEntry(two, kennel::StudMale, "Bruno", true);
    addEntry(two, kennel::YoungAnimals, "A-Wurf", false);
    // There is one flag per category slot. Stud males and young animals set entries in slots 0 and
    // 2. Bruno's picture marks slot 0 in pictures even though Arko has none.
    const kennel::CategoryMarks m = kennel::categoryMarks(db, tables::zwinginf, two);
    EXPECT_EQ(m.entries, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(m.pictures, (std::array<bool, 3>{true, false, false}));
    const kennel::CategoryMarks empty = kennel::categoryMarks(db, tables::zwinginf, none);
    EXPECT_FALSE(empty.anyEntry());
    EXPECT_FALSE(empty.anyPicture());
}

TEST_F(KennelFixture, PrivateTablesAreMadeOnceWhenMissing) {
    // createWhenMissing returns true when it made the table and false when the table already
    // exists. The tables it makes carry the ZwingerName and ZwingerRasse indexes, and here the
    // entry table is made before the register table.
    db.dropTable(tables::zwingregprivat);
    db.dropTable(tables::zwinginfprivat);
    EXPECT_TRUE(kennel::createWhenMissing(db, tables::zwinginfprivat));
    EXPECT_TRUE(kennel::createWhenMissing(db, tables::zwingregprivat));
    EXPECT_FALSE(kennel::createWhenMissing(db, tables::zwingregprivat));
    EXPECT_TRUE(db.physicalLayout(tables::zwinginfprivat).index(QStringLiteral("ZwingerName")));
    EXPECT_TRUE(db.physicalLayout(tables::zwingregprivat).index(QStringLiteral("ZwingerRasse")));
}

TEST(KennelStart, DataEntryOnlyWithTheExactParameter) {
    // The first argument is the program itself and is not checked. "Dateneingabe" is recognised
    // after other arguments, but only when spelled exactly, not in another letter case or with a
    // suffix.
    EXPECT_TRUE(kennel::dataEntryRequested({QStringLiteral("quenvora"), QStringLiteral("--home"),
                                            QStringLiteral("/x"), QStringLiteral("Dateneingabe")}));
    EXPECT_FALSE(kennel::dataEntryRequested({QStringLiteral("quenvora"), QStringLiteral("dateneingabe")}));
    EXPECT_FALSE(kennel::dataEntryRequested({QStringLiteral("quenvora"), QStringLiteral("Dateneingabe2")}));
    EXPECT_FALSE(kennel::dataEntryRequested({QStringLiteral("Dateneingabe")})); // the program itself
}

// ---------------------------------------------------------------------------------------------------
// address book

TEST(KennelBreeder, SplitAtTheFirstComma) {
    struct Case {
        const char* breeder;
        const char* last;
        const char* first;
    };
    // The split is at the first comma: the last name is before it and the first name after it,
    // without leading spaces. Later commas stay in the first name. Without a comma, the whole text
    // is the first name and the last name is empty.
    const Case cases[] = {{"Meier, Hans", "Meier", "Hans"},
                          {"Meier,   Hans", "Meier", "Hans"},
                          {"Meier", "", "Meier"},
                          {"Meier, Hans, jun.", "Meier", "Hans, jun."},
                          {"Meier,", "Meier", ""}};
    for (const Case& c : cases) {
        const kennel::BreederName n = kennel::splitBreeder(QString::fromUtf8(c.breeder));
        EXPECT_EQ(n.lastName, QString::fromUtf8(c.last)) << c.breeder;
        EXPECT_EQ(n.firstName, QString::fromUtf8(c.first)) << c.breeder;
    }
}

TEST_F(KennelFixture, CopyToTheAddressBookAsksWhenTheBreederExists) {
    kennel::KennelAddress k;
    // Two spaces after the comma, yet the copied first name is still Hans.
    k.breeder = QStringLiteral("Meier,  Hans");
    k.kennel = QStringLiteral("vom Auenwald");
    k.email = QStringLiteral("auenwald@example.org");
    k.postcode = QStringLiteral("29303");
    k.breed = QStringLiteral("Berner Sennenhund");
    int asked = 0;
    // Returns a question callback that counts how often it is asked and gives the fixed answer.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes] {
            ++asked;
            return yes;
        };
    };

    // A breeder not yet in the address book is copied without a question. The new row's number
    // comes back in address, the status is Züchter, and the breed is stored as the code of the
    // rasse row with exactly that name.
    const kennel::CopyResult first = kennel::copyToAddressBook(db, k, answer(false));
    ASSERT_EQ(first.outcome, kennel::CopyOutcome::Copied);
    EXPECT_EQ(asked, 0);
    Query a(db,
            QStringLiteral("SELECT a.Name, a.Vorname, a.Status, a.email, a.Zwinger, a.Plz, r.RName "
                           "FROM adr_dat a LEFT JOIN rasse r ON r.RCode = a.Rasse WHERE a.LaufendeNr = :n"));
    a.bindValue(QStringLiteral("n"), first.address);
    a.open();
    EXPECT_EQ(a.value(0).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(a.value(1).toString(), QStringLiteral("Hans"));
    EXPECT_EQ(a.value(2).toString(), QStringLiteral("Züchter"));
    EXPECT_EQ(a.value(3).toString(), QStringLiteral("auenwald@example.org"));
    EXPECT_EQ(a.value(4).toString(), QStringLiteral("vom Auenwald"));
    EXPECT_EQ(a.value(5).toString(), QStringLiteral("29303"));
    EXPECT_EQ(a.value(6).toString(), QStringLiteral("Berner Sennenhund"));

    // The same breeder again: No adds nothing, Yes a second address.
    EXPECT_EQ(kennel::copyToAddressBook(db, k, answer(false)).outcome, kennel::CopyOutcome::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(kennel::copyToAddressBook(db, k, answer(true)).outcome, kennel::CopyOutcome::Copied);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM adr_dat WHERE Name = 'Meier'")), 2);

    // A breed text that is no breed's name letter for letter leaves the breed empty; no breeder, no copy.
    k.breeder = QStringLiteral("Solo");
    k.breed = QStringLiteral("berner sennenhund");
    const kennel::CopyResult solo = kennel::copyToAddressBook(db, k, answer(true));
    ASSERT_EQ(solo.outcome, kennel::CopyOutcome::Copied);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM adr_dat WHERE Vorname = 'Solo' AND Name IS NULL "
                                   "AND Rasse IS NULL")),
              1);
    k.breeder.clear();
    // An empty breeder gives NoBreeder.
    EXPECT_EQ(kennel::copyToAddressBook(db, k, answer(true)).outcome, kennel::CopyOutcome::NoBreeder);
}

} // namespace
