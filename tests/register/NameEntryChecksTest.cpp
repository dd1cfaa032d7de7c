// The name entry checks without a screen: the kennel name taken from a registered name by its
// connector word, the breeder by kennel name, the animal of the same name, the stud book number held by
// another animal and the refusal of an existing animal as a parent.

#include "register/NameEntryChecks.h"
#include "register/PedigreeBoxes.h"

#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::nameentry;

namespace {

struct KennelCase {
    const char* name;
    const char* withoutConnector; // ZusatzBeiZwinger off
    const char* withConnector;    // ZusatzBeiZwinger on
};

const KennelCase kennelCases[] = {
    {"Aramis vom Sonnenhof", "Sonnenhof", "vom Sonnenhof"},
    {"ARAMIS VOM SONNENHOF", "SONNENHOF", "VOM SONNENHOF"},
    {"Sonnenhof's Aramis", "Sonnenhof", "Sonnenhof"},
    {"Aramis", "", ""},
    {"", "", ""},
    // The longer connector wins over the shorter ones it contains.
    {"Aramis van den Berg", "Berg", "van den Berg"},
    {"Aramis van het Bos", "Bos", "van het Bos"},
    {"Astor von der Heide", "Heide", "von der Heide"},
    {"Aramis de la Roche", "Roche", "de la Roche"},
    // The first connector of the list decides, not the first one in the name.
    {"Aramis vom Haus des Berges", "Haus des Berges", "vom Haus des Berges"},
    {"Aramis of the Valley", "the Valley", "of the Valley"},
    {"Aramis v.d. Heide", "Heide", "v.d. Heide"},
    {"Aramis d' Artagnan", "Artagnan", "d' Artagnan"},
    {"Aramis vom O'Hara", "Aramis vom O", "Aramis vom O"},
    // Kennel names in front: " A " keeps the "A", the point and the accent stay, the first blank goes.
    {"Bella A Tuesday", "Bella A", "Bella A"},
    {"St. Bernhard", "St.", "St."},
    {"Hof`s Aramis", "Hof`", "Hof`"},
    {"Sonnenhof Aramis Junior", "Sonnenhof", "Sonnenhof"},
    // Letters whose capitals are longer do not shift the positions.
    {"Weißer Blitz vom Straßenrand", "Straßenrand", "vom Straßenrand"},
};

TEST(KennelFromName, ConnectorTable) {
    for (const KennelCase& c : kennelCases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(kennelFromName(name, false), QString::fromUtf8(c.withoutConnector)) << c.name;
        EXPECT_EQ(kennelFromName(name, true), QString::fromUtf8(c.withConnector)) << c.name;
    }
}

class NameEntryRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DataFolder::create(dir.path());
        db.open(dir.path());
    }
    qint64 insert(const QString& table, const QString& columns, const QVariantList& values) {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral(":v%1").arg(i);
        Query q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(u',')));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(QStringLiteral("v%1").arg(i), values[i]);
        q.exec();
        return q.lastInsertId();
    }
    int animal(const QString& name, const QString& sex, int father = 0, int mother = 0,
               const QString& studBook = {}) {
        return int(insert(QStringLiteral("catstamm"),
                          QStringLiteral("Name, Geschlecht, Vater, Mutter, Zuchtbuchnummer1"),
                          {name, sex, father, mother, studBook.isEmpty() ? QVariant() : QVariant(studBook)}));
    }
    void link(int number, int father, int mother) {
        Query q(db, QStringLiteral("UPDATE catstamm SET Vater = :f, Mutter = :m WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("f"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.bindValue(QStringLiteral("n"), number);
        q.exec();
    }

    QTemporaryDir dir;
    Database db;
};

TEST_F(NameEntryRegisterTest, BreederByKennel) {
    insert(QStringLiteral("adr_dat"), QStringLiteral("Name"), {QStringLiteral("Ohne Zwinger")});
    const int brandt = int(insert(QStringLiteral("adr_dat"), QStringLiteral("Name, Zwinger"),
                                  {QStringLiteral("Brandt"), QStringLiteral("Sonnenhof")}));
    insert(QStringLiteral("adr_dat"), QStringLiteral("Name, Zwinger"),
           {QStringLiteral("Zander"), QStringLiteral("vom Sonnenhof")});
    EXPECT_EQ(breederOfKennel(db, QStringLiteral("Sonnenhof")), brandt);
    EXPECT_EQ(breederOfKennel(db, QStringLiteral("Sonnen")), 0);
    // An animal without a kennel name never gets the address without one.
    EXPECT_EQ(breederOfKennel(db, QString()), 0);
}

TEST_F(NameEntryRegisterTest, AnimalByWholeNameWithoutRegardToCase) {
    const int aramis = animal(QStringLiteral("Aramis vom Sonnenhof"), QStringLiteral("1"));
    EXPECT_EQ(animalByName(db, QStringLiteral("aramis VOM sonnenhof")), aramis);
    EXPECT_EQ(animalByName(db, QStringLiteral("Aramis")), 0);
    EXPECT_EQ(animalByName(db, QStringLiteral("Aramis vom Sonnenhof II")), 0);
    EXPECT_EQ(animalByName(db, QString()), 0);
}

TEST_F(NameEntryRegisterTest, StudBookNumberOfAnotherAnimal) {
    const int asta =
        animal(QStringLiteral("Asta"), QStringLiteral("2"), 0, 0, QStringLiteral("VDH 12345/21"));
    const int bruno = animal(QStringLiteral("Bruno"), QStringLiteral("1"));
    EXPECT_EQ(otherWithStudBookNumber(db, QStringLiteral("VDH 12345/21"), bruno), asta);
    EXPECT_EQ(otherWithStudBookNumber(db, QStringLiteral("VDH 12345/21"), 0), asta); // a new record
    EXPECT_EQ(otherWithStudBookNumber(db, QStringLiteral("VDH 12345/21"), asta), 0); // its own number
    EXPECT_EQ(otherWithStudBookNumber(db, QStringLiteral("VDH 12345"), bruno), 0);
    EXPECT_EQ(otherWithStudBookNumber(db, QString(), bruno), 0);
}

TEST_F(NameEntryRegisterTest, OwnAncestorGuardOnTheRegister) {
    const int grandfather = animal(QStringLiteral("Urahn"), QStringLiteral("1"));
    const int child = animal(QStringLiteral("Kind"), QStringLiteral("1"), grandfather);
    const int daughter = animal(QStringLiteral("Tochter"), QStringLiteral("2"), child);
    const int grandson = animal(QStringLiteral("Enkel"), QStringLiteral("1"), 0, daughter);
    const int stranger = animal(QStringLiteral("Fremder"), QStringLiteral("1"));
    EXPECT_TRUE(qv::pedboxes::wouldBeOwnAncestor(db, child, child));
    EXPECT_TRUE(qv::pedboxes::wouldBeOwnAncestor(db, child, daughter));
    EXPECT_TRUE(qv::pedboxes::wouldBeOwnAncestor(db, child, grandson)); // through the mother
    EXPECT_FALSE(qv::pedboxes::wouldBeOwnAncestor(db, child, grandfather));
    EXPECT_FALSE(qv::pedboxes::wouldBeOwnAncestor(db, child, stranger));
    // Links that already run in a circle end the walk.
    link(grandfather, grandson, 0);
    EXPECT_TRUE(qv::pedboxes::wouldBeOwnAncestor(db, child, grandfather));
    EXPECT_FALSE(qv::pedboxes::wouldBeOwnAncestor(db, child, stranger));
}

TEST_F(NameEntryRegisterTest, TakingAnExistingAnimalAsParent) {
    const int child = animal(QStringLiteral("Kind"), QStringLiteral("2"));
    const int son = animal(QStringLiteral("Sohn"), QStringLiteral("3"), 0, child);
    const int female = animal(QStringLiteral("Hündin"), QStringLiteral("4"));
    const int male = animal(QStringLiteral("Rüde"), QStringLiteral("1"));
    struct Case {
        int candidate;
        char parent;
        TakeRefusal expected;
    } cases[] = {
        {female, 'M', TakeRefusal::None},       {male, 'V', TakeRefusal::None},
        {male, 'M', TakeRefusal::WrongSex},     {female, 'V', TakeRefusal::WrongSex},
        {child, 'M', TakeRefusal::OwnAncestor}, {son, 'V', TakeRefusal::OwnAncestor},
        {child, 'V', TakeRefusal::WrongSex}, // the sex is asked first
        {child, ' ', TakeRefusal::None},     // no parent being entered: nothing refused
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkTake(db, c.candidate, QLatin1Char(c.parent), child), c.expected)
            << c.candidate << " " << c.parent;
}

} // namespace
