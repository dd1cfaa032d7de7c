// Address book rules on a real data folder: tab ranges, search, duplicate check, links, group e-mail.

#include "office/AddressLinks.h"
#include "office/AddressSearch.h"
#include "office/AddressTabs.h"
#include "storage/BackgroundReader.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Plain C strings let test cases be written as brace lists. The defaulted fields are empty
// strings, and add() leaves a field unset when its first character is the terminator.
struct Adr {
    const char* name;
    const char* firstName;
    const char* status;
    const char* phone = "";
    const char* breed = ""; // breed name
    const char* email = "";
};

class AddressFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Database db;

    // Each test gets a freshly created data folder in its own temporary directory. The breed tests
    // rely on the rasse rows that the new folder holds.
    void SetUp() override {
        DataFolder::create(dir.path());
        db.open(dir.path());
    }
    // Looks up a breed code by exact name through a bound parameter. It returns 0 when no row
    // matches.
    qint64 breedCode(const QString& name) {
        Query q(db, QStringLiteral("SELECT RCode FROM rasse WHERE RName = :n"));
        q.bindValue(QStringLiteral("n"), name);
        q.open();
        return q.isEmpty() ? 0 : q.value(0).toLongLong();
    }
    // Appends one adr_dat row through Table, setting the optional fields only when they are
    // non-empty. LaufendeNr is read after post() and returned, so tests can compare it with what
    // lookups find.
    qint64 add(const Adr& a) {
        Table t(db, QStringLiteral("adr_dat"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("Name")).setAsString(QString::fromUtf8(a.name));
        if (*a.firstName)
            t.fieldByName(QStringLiteral("Vorname")).setAsString(QString::fromUtf8(a.firstName));
        t.fieldByName(QStringLiteral("Status")).setAsString(QString::fromUtf8(a.status));
        if (*a.phone) t.fieldByName(QStringLiteral("Telefon")).setAsString(QString::fromUtf8(a.phone));
        if (*a.breed) t.fieldByName(QStringLiteral("Rasse")).setValue(breedCode(QString::fromUtf8(a.breed)));
        if (*a.email) t.fieldByName(QStringLiteral("email")).setAsString(QString::fromUtf8(a.email));
        t.post();
        const qint64 num = t.fieldByName(QStringLiteral("LaufendeNr")).asLargeInt();
        t.close();
        return num;
    }
    // Returns the hit names in the order the search delivers them, so the tests check ordering as
    // well as membership.
    QStringList names(const AddressSearchCriteria& k) {
        AddressSearch s(db);
        s.run(k);
        QStringList r;
        for (const auto& h : s.hits())
            r << h.name;
        return r;
    }
};

} // namespace

TEST_F(AddressFixture, LetterAndStatusTabsShowTheirAddresses) {
    // The single letters "D", "G", "V" and "Z" sit on tab boundaries. "Ähre", "Zöllner" and the
    // lower-case "zz Kleinschrift" test how umlauts and case are sorted into letter tabs.
    for (const char* n : {"Adler", "Ähre", "Bauer", "D", "Dachs", "Fuchs", "G", "Schmidt", "Ulm", "V",
                          "Vogel", "Wolf", "Z", "Zander", "zz Kleinschrift", "Zöllner"})
        add({n, "", "Züchter"});
    add({"Käufer Karl", "", "Käufer"});
    const QStringList groups = readStatusGroups(db);
    ASSERT_GE(groups.size(), 2);
    EXPECT_EQ(groups.first(), QStringLiteral("Züchter"));

    struct Case {
        int tab;
        QStringList expected;
    };
    // A boundary letter shows on both neighbouring tabs: "D" appears on tabs 0 and 1, and "V" on
    // tabs 6 and 7. Tab 7 must hold every name from V on, including the umlaut and lower-case
    // ones, in the listed order.
    const Case cases[] = {
        {0, {"Adler", "Ähre", "Bauer", "D"}}, // "D" exactly falls in ABC as well
        {1, {"D", "Dachs", "Fuchs", "G"}},
        {6, {"Schmidt", "Ulm", "V"}},
        {7, {"V", "Vogel", "Wolf", "Z", "Zander", "Zöllner", "zz Kleinschrift"}}, // every Z name
        {addresstab::AZ, {}},
        {addresstab::FirstStatus + int(groups.indexOf(QStringLiteral("Käufer"))), {"Käufer Karl"}},
    };
    Table t(db, QStringLiteral("adr_dat"));
    t.open();
    for (const Case& c : cases) {
        applyAddressTab(t, adrTab(c.tab, groups));
        QStringList got;
        for (t.first(); !t.eof(); t.next())
            got << t.fieldByName(QStringLiteral("Name")).asString();
        // A-Z has no list to compare with; the count of 17 is the sixteen breeder names plus the
        // one buyer.
        if (c.tab == addresstab::AZ)
            EXPECT_EQ(got.size(), 17) << "A-Z shows the whole list";
        else
            EXPECT_EQ(got, c.expected) << "tab " << c.tab;
    }
    // The real groups plus nine extra names go beyond the status tab limit. The texts are capped
    // at FirstStatus + MaxStatusGroups, and index 7 is the V-Z letter tab.
    const QStringList texts =
        addressTabTexts(groups + QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    EXPECT_EQ(texts.size(), addresstab::FirstStatus + addresstab::MaxStatusGroups)
        << "at most ten status tabs";
    EXPECT_EQ(texts.value(7), QStringLiteral("V-Z"));
}

TEST_F(AddressFixture, SearchIsAPrefixMatchWithBoundCriteria) {
    // The rows are two Meier spellings that differ only in case, an umlaut name, a name containing
    // "meier" after its start, and a name with a single quote, double quotes and a percent sign.
    add({"Meier", "Hans", "Züchter", "0421 55 66"});
    add({"MEIER", "Anna", "Käufer", "030 0421"});
    add({"Mühle", "Otto", "Züchter"});
    add({"Obermeier", "Eva", "Züchter"});
    add({"O'Neil \"x\" %", "Pat", "Züchter"});

    AddressSearchCriteria k;
    // "mei" finds only names that begin with it, so Obermeier is left out. "MEIER, Anna" comes
    // before "Meier, Hans".
    k.name = QStringLiteral("mei");
    EXPECT_EQ(names(k), (QStringList{"MEIER", "Meier"}))
        << "case folds, prefix only, ordered by Name, Vorname";
    k = {};
    k.name = QStringLiteral("mu");
    EXPECT_EQ(names(k), QStringList{"Mühle"}) << "German letters fold as in the storage layer";
    k = {};
    // With a leading * the text may start anywhere, so Obermeier joins the two Meier rows for a
    // count of 3.
    k.name = QStringLiteral("*meier");
    EXPECT_EQ(names(k).size(), 3) << "the user's wildcard * stands for any text";
    k = {};
    // With ? in place of the e, "M?ier" matches both Meier spellings but neither Obermeier nor
    // Mühle.
    k.name = QStringLiteral("M?ier");
    EXPECT_EQ(names(k).size(), 2);
    k = {};
    // "030 0421" contains 0421 but does not begin with it, so only the first Meier matches.
    k.phone = QStringLiteral("0421");
    EXPECT_EQ(names(k), QStringList{"Meier"}) << "telephone numbers beginning with 0421 only";
    k = {};
    // The criterion holds both kinds of quote. Exactly one match shows that they are compared as
    // text.
    k.name = QStringLiteral("O'Neil \"x\"");
    EXPECT_EQ(names(k).size(), 1) << "quotes in a criterion are data, not SQL";
    k = {};
    k.name = QStringLiteral("mei");
    k.firstName = QStringLiteral("an");
    k.status = QStringLiteral("käu");
    EXPECT_EQ(names(k), QStringList{"MEIER"}) << "criteria are joined by AND";

    // prepare builds the statement without running it. The criterion text must not appear in the
    // SQL, which means it travels as a bound parameter.
    AddressSearch s(db);
    const auto st = s.prepare(k);
    EXPECT_FALSE(st.sql.contains(QStringLiteral("mei"))) << st.sql.toStdString();
    // run returns the number of hits, here every one of the five rows.
    EXPECT_EQ(s.run(AddressSearchCriteria{}), 5) << "no criterion lists every address";
    k = {};
    k.name = QStringLiteral("Xaver");
    EXPECT_EQ(s.run(k), 0);
    EXPECT_EQ(s.currentHit(), nullptr) << "no hit leaves nothing to take";
}

TEST_F(AddressFixture, BreedCriterionTakesEveryBreedStartingWithIt) {
    AddressSearch s(db);
    // The search's own breed lookup for "Ma" is compared with a direct count. SQLite's LIKE
    // ignores ASCII case, so 'ma%' counts names beginning with "Ma".
    const QVector<qint64> codes = s.breedCodes(QStringLiteral("Ma"));
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM rasse WHERE RName LIKE 'ma%'"));
    q.open();
    ASSERT_GE(codes.size(), 2);
    EXPECT_EQ(codes.size(), q.value(0).toInt());

    // Two breeds beginning with "Ma" from the seed list, one address each.
    Query breeds(db, QStringLiteral("SELECT RName FROM rasse WHERE RName LIKE 'ma%' ORDER BY RName"));
    breeds.open();
    // The two names are held in QByteArrays that outlive the add calls, because Adr keeps only raw
    // pointers into them.
    const QString r1 = breeds.value(0, 0).toString(), r2 = breeds.value(1, 0).toString();
    const QByteArray b1 = r1.toUtf8(), b2 = r2.toUtf8();
    add({"Erster", "", "Züchter", "", b1.constData()});
    add({"Zweiter", "", "Züchter", "", b2.constData()});
    add({"Dritter", "", "Züchter", "", "Affenpinscher"});

    AddressSearchCriteria k;
    k.breed = QStringLiteral("Ma");
    EXPECT_EQ(names(k), (QStringList{"Erster", "Zweiter"}));
    EXPECT_EQ(s.run(k), 2);
    // The first hit reports the breed of the first matching name, so a hit carries the breed name
    // as well as the code stored in the address.
    EXPECT_EQ(s.hits().first().breedName, r1);

    // The breed criterion stays set with a new text. "E" alone would find Erster, but "Qqq" begins
    // no breed name, and because criteria are joined by AND the result is empty.
    k.breed = QStringLiteral("Qqq");
    k.name = QStringLiteral("E");
    EXPECT_EQ(s.run(k), 0) << "a breed text that begins no breed name finds no address";
}

TEST_F(AddressFixture, ThousandsOfMatchingBreedsStayOneCondition) {
    // Every matching breed used to become a bound term of its own; past about a thousand SQLite
    // refused the statement ("Expression tree is too large").
    Query many(db,
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                              " INSERT INTO rasse (RName) SELECT 'Massenrasse ' || i FROM n"));
    // Adds 3000 breeds named "Massenrasse 1" to "Massenrasse 3000". All of them begin with
    // "massen", yet only one address uses one of them.
    many.exec();
    add({"Vielfalt", "", "Züchter", "", "Massenrasse 2999"});
    add({"Einfalt", "", "Züchter", "", "Affenpinscher"});
    AddressSearchCriteria k;
    k.breed = QStringLiteral("massen");
    AddressSearch s(db);
    EXPECT_EQ(s.run(k), 1);
    EXPECT_EQ(s.hits().value(0).name, QStringLiteral("Vielfalt"));
    // Fewer than five parameters with 3000 matching breeds shows that the breed prefix is matched
    // in one condition rather than code by code.
    EXPECT_LT(s.statement().params.size(), 5) << "the breed text is bound once";
    EXPECT_EQ(s.breedCodes(QStringLiteral("massen")).size(), 3000);
}

TEST_F(AddressFixture, CriteriaAreCutToTheirFieldsSize) {
    // What an unlimited text box takes, on a book of many addresses: the criterion counts as far as
    // the field reaches.
    Query many(db,
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1700)"
                              " INSERT INTO adr_dat (Name, Status) SELECT 'Adresse ' || i, 'Käufer' FROM n"));
    // Fills the book with 1700 buyer addresses, so a criterion that failed to match would show up
    // as many hits or none.
    many.exec();
    // The stored name is exactly 40 characters: one M and 39 ü.
    const QString longName = QStringLiteral("M") + QString(39, u'ü'); // the 40 of the field
    add({longName.toUtf8().constData(), "", "Züchter"});
    AddressSearchCriteria k;
    // The criterion is the stored name followed by 32727 x. One hit proves that only its first 40
    // characters were compared. The status criterion is nothing but wildcards, so it excludes no
    // address.
    k.name = longName + QString(32767 - 40, u'x');
    k.status = QString(32767, u'*');
    AddressSearch s(db);
    EXPECT_EQ(s.run(k), 1);
    EXPECT_EQ(s.hits().value(0).name, longName);
    // Every bound value must stay within 41 characters, one more than the 40 of the field, however
    // long the typed text was.
    for (const auto& [name, value] : s.statement().params)
        EXPECT_LE(value.toString().size(), 41) << name.toStdString();
}

TEST_F(AddressFixture, AStoppedSearchEndsClosedAndCancelled) {
    add({"Meier", "Hans", "Züchter"});
    BackgroundReader reader;
    AddressSearch s(db);
    // The runner stops the reader before the work starts, so the search sees an immediate stop.
    s.runner = [&](const std::function<void(Database&)>& work) {
        return reader.run(db, [&](Database& c) {
            reader.stop(); // as if the user pressed "Abbruch" at once
            work(c);
        });
    };
    // A stopped search returns 0 hits, reports cancelled, and leaves its result closed.
    EXPECT_EQ(s.run({}), 0);
    EXPECT_TRUE(s.cancelled());
    EXPECT_FALSE(s.isOpen());
    // With a plain runner the same object searches normally again, and the cancelled flag is
    // cleared.
    s.runner = [&](const std::function<void(Database&)>& work) { return reader.run(db, work); };
    EXPECT_EQ(s.run({}), 1);
    EXPECT_FALSE(s.cancelled());
    EXPECT_EQ(s.hits().value(0).name, QStringLiteral("Meier"));
}

TEST_F(AddressFixture, DuplicateCheckFindsTheSameNameOnly) {
    const qint64 hans = add({"Müller", "Hans", "Züchter"});
    add({"Müller", "Heike", "Züchter"});
    // Only an exact name and first name pair counts. A different first name, or a name that merely
    // begins with the same text, returns 0.
    EXPECT_EQ(addressWithSameName(db, QStringLiteral("Müller"), QStringLiteral("Hans")), hans);
    EXPECT_EQ(addressWithSameName(db, QStringLiteral("Müller"), QStringLiteral("Hanna")), 0);
    EXPECT_EQ(addressWithSameName(db, QStringLiteral("Müllerin"), QStringLiteral("Hans")), 0);
}

// A breeder or an owner with status 2 is positioned on the given address, or gets the New tab when
// the address is 0. An owner with status 1 always gets the whole list without positioning,
// whatever address is passed.
TEST(AddressRules, OpeningForAnAnimal) {
    struct Case {
        AddressPurpose purpose;
        qint64 address;
        int status;
        int tab;
        qint64 pos;
    } cases[] = {
        {AddressPurpose::Breeder, 7, 1, addresstab::AZ, 7},
        {AddressPurpose::Breeder, 0, 1, addresstab::New, 0},
        {AddressPurpose::Besitzer, 9, 2, addresstab::AZ, 9},
        {AddressPurpose::Besitzer, 0, 2, addresstab::New, 0},
        {AddressPurpose::Besitzer, 9, 1, addresstab::AZ, 0}, // own animal: the user is the owner
        {AddressPurpose::Besitzer, 0, 1, addresstab::AZ, 0},
    };
    for (const auto& c : cases) {
        const auto e = addressForAnimal(c.purpose, c.address, c.status);
        EXPECT_EQ(e.tab, c.tab);
        EXPECT_EQ(e.position, c.pos);
    }
}

TEST(AddressLinks, HomepageOpensWebAddressesOnly) {
    struct Case {
        const char* text;
        const char* url; // nullptr: refused
    } cases[] = {
        {"www.zwinger-vom-bach.de", "http://www.zwinger-vom-bach.de"},
        {"  https://example.org/hunde ", "https://example.org/hunde"},
        {"HTTP://Example.org", "http://example.org"},
        {"www.example.de:8080/a", "http://www.example.de:8080/a"},
        {"file:///usr/bin/xterm", nullptr},
        {"javascript:alert(1)", nullptr},
        {"C:\\Programme\\x.exe", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"mailto:a@b.de", nullptr},
        {"smb://server/share", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto u = homepageUrl(QString::fromUtf8(c.text));
        if (!c.url) {
            EXPECT_FALSE(u.has_value()) << c.text;
        } else {
            ASSERT_TRUE(u.has_value()) << c.text;
            EXPECT_EQ(u->toString(), QString::fromUtf8(c.url)) << c.text;
        }
    }
}

TEST(AddressLinks, GroupMailListsMarkedAddressesAndSkipsThoseWithout) {
    // Addresses keep their input order and lose surrounding spaces. A blank or whitespace-only
    // address puts the entry's display name on the without-e-mail list.
    const GroupMail g = collectGroupMail({{"Meier, Hans", "a@x.de"},
                                          {"Ohne, Mail", ""},
                                          {"Schulz, Eva", "b@y.de "},
                                          {"Leer, Auch", "  "},
                                          {"Wolf, Udo", "c@z.de"}});
    EXPECT_EQ(g.addresses, (QStringList{"a@x.de", "b@y.de", "c@z.de"}));
    EXPECT_EQ(g.withoutEmail, (QStringList{"Ohne, Mail", "Leer, Auch"}));
    EXPECT_EQ(noEmailText("Ohne, Mail"), QStringLiteral("Keine eMail hinterlegt bei: Ohne, Mail"));

    // The addresses are joined by ';'. The subject is a single encoded space, and the body is a
    // line break, a closing greeting and the user's first and last name, percent-encoded as UTF-8.
    const QUrl u = groupMailUrl(g.addresses, QStringLiteral("Jörg"), QStringLiteral("Brandt"));
    EXPECT_EQ(
        QString::fromLatin1(u.toEncoded()),
        QStringLiteral("mailto:a@x.de;b@y.de;c@z.de?subject=%20&body=%0AMit%20freundlichen%20Gr%C3%BC%C3%9F"
                       "en%20%0AJ%C3%B6rg%20Brandt"));
    EXPECT_EQ(u.scheme(), QStringLiteral("mailto"));
}

TEST(AddressLinks, StoredTextCannotAddMailParameters) {
    // Query and fragment text inside a stored address must not become URL parts, so the result has
    // neither.
    const QUrl one = mailUrl(QStringLiteral("a@x.de?attach=/etc/passwd&cc=evil@z.de#x"));
    EXPECT_EQ(one.scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(one.hasQuery());
    EXPECT_FALSE(one.hasFragment());
    // "&cc=" in the first name and "?bcc=" in an address both stay inside their own values. The
    // URL keeps exactly two query items, with body second.
    const QUrl group = groupMailUrl({QStringLiteral("a@x.de?bcc=evil@z.de"), QStringLiteral("b@y.de")},
                                    QStringLiteral("A&cc=evil"), QStringLiteral("B"));
    const QUrlQuery items(group);
    ASSERT_EQ(items.queryItems().size(), 2) << "only the program's own subject and body";
    EXPECT_EQ(items.queryItems().at(1).first, QStringLiteral("body"));
    EXPECT_TRUE(group.path().contains(QStringLiteral("a@x.de?bcc=evil@z.de")))
        << "kept as part of the address";
    // A blank address gives an empty URL, not a bare mailto.
    EXPECT_TRUE(mailUrl(QStringLiteral(" ")).isEmpty());
}
