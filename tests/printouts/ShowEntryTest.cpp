// The show entry form without its window: filling from the register (sex, coat type, parents with and
// without titles, the breeder's lines, the own data), the fee key filter and the total, the copies of the
// back side, the printed "X" marks and the declarations of the neutral and the national club's form.

#include "printouts/ShowEntry.h"
#include "TestDataFolder.h"
#include "globaldata/OwnData.h"
#include "register/AnimalRecordRules.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::showentry;

namespace {

// Tests the show entry form's rules without a window: the code-to-choice mappings, the fee key
// filter and totals, the mark names printed for ticked boxes, the back-side copy functions and the
// declaration texts. ShowEntryRegister gives the database tests a fresh data folder, fixed own
// data and a titles map; read() fills a Form through readForm with a fixed date and looks titles
// up in that map. The plain tests call the rule functions directly on strings or on a Form built
// in place. The global date format is set in SetUp and cleared in TearDown, so no test sees
// another's format.
class ShowEntryRegister : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Database db;
    OwnData own;
    // Titles by animal number; read() looks them up, and a number without an entry gives an empty
    // string.
    QMap<int, QString> titles;

    void SetUp() override {
        // Dates in a Form come out in this format, so the stored 2024-05-06 reads as 06.05.2024.
        Field::setDateFormat(QStringLiteral("dd.MM.yyyy"));
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db.open(dir.path() + QStringLiteral("/Daten"));
        own.present = true;
        own.firstName = QStringLiteral("Jana");
        own.name = QStringLiteral("Ebert");
        own.street = QStringLiteral("Heideweg 1");
        own.zip = QStringLiteral("54321");
        own.city = QStringLiteral("Heidestadt");
        own.phone = QStringLiteral("0123 4567");
    }
    // The format is global to Field, so it is reset for the tests that follow.
    void TearDown() override { Field::setDateFormat(QString()); }

    // Returns what test::execBound gives, which the tests below use as the number of the inserted
    // row.
    qint64 exec(const QString& sql, const QVariantMap& values = {}) {
        return test::execBound(db, sql, values);
    }
    // Defaults: no parents, coat, breed, breeder, kennel or birth date; keys in more replace them,
    // and every row gets the same stud book number and colour.
    qint64 animal(const QString& name, const QString& sex, const QVariantMap& more = {}) {
        QVariantMap v{{QStringLiteral("n"), name},        {QStringLiteral("g"), sex},
                      {QStringLiteral("v"), 0},           {QStringLiteral("m"), 0},
                      {QStringLiteral("fa"), QVariant()}, {QStringLiteral("r"), 0},
                      {QStringLiteral("z"), 0},           {QStringLiteral("zw"), QString()},
                      {QStringLiteral("d"), QVariant()}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return exec(
            QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter, Fellart, Rasse, "
                           "\"Züchter\", Zwinger, GebDatum, Zuchtbuchnummer1, FellFarbe) "
                           "VALUES (:n, :g, :v, :m, :fa, :r, :z, :zw, :d, 'VDH 12/345', 'schwarz-loh')"),
            v);
    }
    Form read(qint64 number) {
        // The date is fixed at 13 December 2026 so the date fields are the same on every run.
        return readForm(
            db, int(number), own, [this](int n) { return titles.value(n); }, QDate(2026, 12, 13));
    }
};

} // namespace

TEST(ShowEntryRules, SexChoiceFromTheCode) {
    const struct {
        const char* code;
        int choice;
    } cases[] = {{"1", Dog}, {"3", Dog}, {"2", Bitch}, {"4", Bitch}, {"", NoChoice}, {"7", NoChoice}};
    for (const auto& c : cases)
        EXPECT_EQ(sexChoice(QString::fromLatin1(c.code)), c.choice) << c.code;
}

TEST(ShowEntryRules, CoatTypeIsThePositionOfFellart) {
    EXPECT_EQ(coatChoice(QStringLiteral("1")), 0);
    EXPECT_EQ(coatChoice(QStringLiteral("2")), 1); // "langh./long"
    EXPECT_EQ(coatChoice(QStringLiteral("5")), 4);
    // Code n from 1 to 5 gives position n - 1; 0, empty, 6 and -1 lie outside and give NoChoice.
    for (const char* none : {"0", "", "6", "-1"})
        EXPECT_EQ(coatChoice(QString::fromLatin1(none)), NoChoice) << none;
}

TEST(ShowEntryRules, ParentLineHasTitlesOnlyWhenThereAreAny) {
    EXPECT_EQ(animalrules::titledName(QStringLiteral("Ch/JCh"), QStringLiteral("Bruno"), QStringLiteral("1")),
              QStringLiteral("Ch/JCh Bruno"));
    EXPECT_EQ(animalrules::titledName(QString(), QStringLiteral("Bruno"), QStringLiteral("1")),
              QStringLiteral("Bruno"));
    // Titles are left out when the sex code is empty, even if titles are given.
    EXPECT_EQ(animalrules::titledName(QStringLiteral("Ch"), QStringLiteral("Bruno"), QString()),
              QStringLiteral("Bruno"));
}

TEST(ShowEntryRules, FeeKeysAreDigitsWhileTheValueIsAtMost99) {
    EXPECT_TRUE(feeKeyAccepted(QStringLiteral("99"), QChar(u'5'))); // gives 995
    // The value typed so far must be at most 99 for a digit to be added: 99 takes a fifth key to
    // 995, but 995 and 100 take none; anything but a digit is refused, the backspace character 8
    // too.
    EXPECT_FALSE(feeKeyAccepted(QStringLiteral("995"), QChar(u'1')));
    EXPECT_FALSE(feeKeyAccepted(QStringLiteral("100"), QChar(u'0')));
    EXPECT_TRUE(feeKeyAccepted(QString(), QChar(u'0')));
    EXPECT_TRUE(feeKeyAccepted(QStringLiteral("0"), QChar(u'9')));
    for (QChar refused : {QChar(u'a'), QChar(u'-'), QChar(u' '), QChar(u','), QChar(8)})
        EXPECT_FALSE(feeKeyAccepted(QStringLiteral("1"), refused)) << int(refused.unicode());
}

TEST(ShowEntryRules, TotalOfTheCompetitionFees) {
    EXPECT_EQ(competitionTotal({"0", "0", "0", "0", "0"}), QStringLiteral("0,-"));
    // Empty fees count as 0 and the sum gets the ending ",-": 25 + 0 + 995 + 5 + 0 = 1025.
    EXPECT_EQ(competitionTotal({"25", "0", "995", "5", ""}), QStringLiteral("1025,-"));
    EXPECT_EQ(normalisedFee(QString()), QStringLiteral("0"));
    EXPECT_EQ(normalisedFee(QStringLiteral("12")), QStringLiteral("12"));
}

TEST_F(ShowEntryRegister, FilledFromTheAnimalItsParentsBreederAndOwnData) {
    // The numbers of the inserted rows link the dog to its breed, breeder and parents below.
    const qint64 breed = exec(QStringLiteral("INSERT INTO rasse (RName) VALUES ('Dackel')"));
    const qint64 breeder =
        exec(QStringLiteral("INSERT INTO adr_dat (Name, Vorname, Strasse, Plz, Ort) VALUES "
                            "('Lindner', 'Maria', 'Am Forst 2', '12345', 'Waldheim')"));
    const qint64 father = animal(QStringLiteral("Bruno vom Forst"), QStringLiteral("1"));
    const qint64 mother = animal(QStringLiteral("Cora vom Forst"), QStringLiteral("2"));
    // Only the father has titles, so the mother's line has none.
    titles.insert(int(father), QStringLiteral("Ch/JCh"));
    const qint64 dog = animal(QStringLiteral("Arko vom Forst"), QStringLiteral("3"),
                              {{QStringLiteral("v"), father},
                               {QStringLiteral("m"), mother},
                               {QStringLiteral("fa"), 2},
                               {QStringLiteral("r"), breed},
                               {QStringLiteral("z"), breeder},
                               {QStringLiteral("zw"), QStringLiteral("vom Forst")},
                               {QStringLiteral("d"), QStringLiteral("2024-05-06")}});
    titles.insert(int(dog), QStringLiteral("VDH-Ch"));
    const Form f = read(dog);
    EXPECT_EQ(f.name, QStringLiteral("Arko vom Forst"));
    EXPECT_EQ(f.studBook, QStringLiteral("VDH 12/345"));
    EXPECT_EQ(f.born, QStringLiteral("06.05.2024"));
    EXPECT_EQ(f.colour, QStringLiteral("schwarz-loh"));
    EXPECT_EQ(f.breed, QStringLiteral("Dackel"));
    EXPECT_EQ(f.sex, Dog); // code 3
    EXPECT_EQ(f.coat, 1);  // "langh./long"
    EXPECT_EQ(f.titles, QStringLiteral("VDH-Ch"));
    EXPECT_EQ(f.father, QStringLiteral("Ch/JCh Bruno vom Forst"));
    EXPECT_EQ(f.mother, QStringLiteral("Cora vom Forst")); // no titles: no leading blank
    // The breeder is name then first name with a comma, the owner first name then name, and the
    // residence zip then city from the own data.
    EXPECT_EQ(f.breeder, QStringLiteral("Lindner, Maria"));
    EXPECT_EQ(f.owner, QStringLiteral("Jana Ebert"));
    EXPECT_EQ(f.street, QStringLiteral("Heideweg 1"));
    EXPECT_EQ(f.residence, QStringLiteral("54321 Heidestadt"));
    EXPECT_EQ(f.phone, QStringLiteral("0123 4567"));
    // Place is the own city and the date the fixed reading date; the club is VDH and the fees 0
    // when nothing else is given.
    EXPECT_EQ(f.place, QStringLiteral("Heidestadt"));
    EXPECT_EQ(f.date, QStringLiteral("13.12.2026"));
    EXPECT_EQ(f.club, QStringLiteral("VDH"));
    EXPECT_EQ(f.total, QStringLiteral("0"));
    EXPECT_EQ(f.fees[3], QStringLiteral("0"));
    EXPECT_EQ(f.competitionFees[4], QStringLiteral("0"));
    EXPECT_EQ(f.fax, NoChoice);
    EXPECT_EQ(f.size, NoChoice);
    EXPECT_TRUE(f.country.isEmpty());

    // The copies of the back side: the breeder's group from the breeder's lines and the kennel.
    Form g = f;
    // Copies breed, breeder and kennel from the front and street and place from the breeder's
    // lines.
    takeOverBreederGroup(g);
    EXPECT_EQ(g.groupBreed, QStringLiteral("Dackel"));
    EXPECT_EQ(g.groupBreeder, QStringLiteral("Lindner, Maria"));
    EXPECT_EQ(g.groupKennel, QStringLiteral("vom Forst"));
    EXPECT_EQ(g.groupStreet, QStringLiteral("Am Forst 2"));
    EXPECT_EQ(g.groupPlace, QStringLiteral("12345 Waldheim"));
    // Takes over the dog's name and the owner's lines but leaves the list of progeny dogs empty.
    takeOverProgenyGroup(g);
    EXPECT_EQ(g.progenyParent, QStringLiteral("Arko vom Forst"));
    EXPECT_EQ(g.progenyOwner, QStringLiteral("Jana Ebert"));
    EXPECT_EQ(g.progenyPlace, QStringLiteral("54321 Heidestadt"));
    EXPECT_TRUE(g.progenyDogs.isEmpty());
    // The junior handling group gets the name, sex choice, date and place of the front.
    takeOverJuniorHandling(g);
    EXPECT_EQ(g.juniorDog, QStringLiteral("Arko vom Forst"));
    EXPECT_EQ(g.juniorSex, Dog);
    EXPECT_EQ(g.juniorDate, QStringLiteral("13.12.2026"));
    EXPECT_EQ(g.juniorPlace, QStringLiteral("Heidestadt"));
}

TEST_F(ShowEntryRegister, EmptySexOpensWithoutChoiceTitlesOrCoat) {
    // Empty sex and coat code 0; no breeder row is linked, so the breeder line stays empty.
    const qint64 dog = animal(QStringLiteral("Ohne"), QString(), {{QStringLiteral("fa"), 0}});
    titles.insert(int(dog), QStringLiteral("Ch"));
    const Form f = read(dog);
    EXPECT_EQ(f.sex, NoChoice);
    EXPECT_EQ(f.coat, NoChoice);
    EXPECT_TRUE(f.titles.isEmpty()); // titles only with a sex
    EXPECT_TRUE(f.breeder.isEmpty());
    // Printed, no choice marks "Hündin" and "Nein" of the fax question.
    const QMap<QString, bool> marks = frontMarks(f);
    EXPECT_TRUE(marks.value(QStringLiteral("XHuendin")));
    EXPECT_FALSE(marks.value(QStringLiteral("XRuede")));
    EXPECT_TRUE(marks.value(QStringLiteral("XFaxNein")));
    EXPECT_FALSE(marks.value(QStringLiteral("XFaxJa")));
    // Coat NoChoice marks none of the five coat boxes.
    for (const char* coat : {"XKurzh", "XLangh", "XRauh", "XStockh", "XDrahth"})
        EXPECT_FALSE(marks.value(QLatin1String(coat))) << coat;
}

TEST_F(ShowEntryRegister, UnknownAnimalGivesTheOwnDataOnly) {
    // No row 999: the animal fields stay empty while the own data is still filled in.
    const Form f = read(999);
    EXPECT_TRUE(f.name.isEmpty());
    EXPECT_EQ(f.owner, QStringLiteral("Jana Ebert"));
    EXPECT_EQ(f.sex, NoChoice);
}

TEST(ShowEntryRules, BraceNameGoesByTheSexChoice) {
    Form f;
    f.name = QStringLiteral("Arko");
    // Dog puts the name in the dog's field; Bitch and NoChoice both put it in the bitch's.
    for (const auto& [sex, dog, bitch] :
         {std::tuple{Dog, "Arko", ""}, std::tuple{Bitch, "", "Arko"}, std::tuple{NoChoice, "", "Arko"}}) {
        Form g = f;
        g.sex = sex;
        takeOverBraceGroup(g);
        EXPECT_EQ(g.braceDog, QLatin1String(dog)) << sex;
        EXPECT_EQ(g.braceBitch, QLatin1String(bitch)) << sex;
    }
}

TEST(ShowEntryRules, MarksFollowTheTickedBoxesAndChoices) {
    Form f;
    // Index 2 of classes gives XOffeneklasse and index 4 of competitions XWettbewerb5, one above
    // the index; coat 4 gives XDrahth and size 4 XKaninchenteckel.
    f.classes[2] = true;
    f.competitions[4] = true;
    f.ears = true;
    f.sex = Dog;
    f.fax = Yes;
    f.coat = 4;
    f.size = 4; // "Dachshound"
    f.juniorSex = Dog;
    f.juniorRegistered = Yes;
    QStringList ticked;
    const QMap<QString, bool> front = frontMarks(f);
    // QMap iterates its keys in sorted order, so the ticked names come out sorted as listed below.
    for (auto it = front.cbegin(); it != front.cend(); ++it)
        if (it.value()) ticked << it.key();
    EXPECT_EQ(ticked, (QStringList{"XDrahth", "XFaxJa", "XKaninchenteckel", "XOffeneklasse", "XOhren",
                                   "XRuede", "XWettbewerb5"}));
    const QMap<QString, bool> back = backMarks(f);
    EXPECT_TRUE(back.value(QStringLiteral("XJRuede")));
    EXPECT_TRUE(back.value(QStringLiteral("XJJa")));
    // NoChoice and No mark the bitch and the no boxes, as on the front.
    f.juniorSex = NoChoice;
    f.juniorRegistered = No;
    EXPECT_TRUE(backMarks(f).value(QStringLiteral("XJHuendin")));
    EXPECT_TRUE(backMarks(f).value(QStringLiteral("XJNein")));
}

TEST(ShowEntryRules, DeclarationsNameTheClubInTheNeutralForm) {
    const QString club = QStringLiteral("Dackelclub Nord");
    // Variant 1 puts the given club into both declarations; variant 2 names VDH whatever club is
    // passed.
    EXPECT_TRUE(germanDeclaration(1, club).contains(
        QStringLiteral("Zuchtschau-Bestimmungen des Dackelclub Nord zu kennen(siehe Programmheft)")));
    EXPECT_TRUE(germanDeclaration(1, club).endsWith(QStringLiteral(" und diese zu beachten.")));
    EXPECT_TRUE(frenchDeclaration(1, club).endsWith(QStringLiteral("de la Dackelclub Nord")));
    // The national club's form has fixed texts whatever is typed.
    EXPECT_FALSE(germanDeclaration(2, club).contains(club));
    EXPECT_TRUE(germanDeclaration(2, club).contains(QStringLiteral("des VDH zu kennen")));
    EXPECT_TRUE(frenchDeclaration(2, club).endsWith(QStringLiteral("de la VDH")));
}
