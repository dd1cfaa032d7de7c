// Siblings, litter sizes and defect codes without a screen, on a small kennel: a mother with a litter
// by one father, a puppy born the same day to another father, and half-siblings of other litters.

#include "register/DefectCodes.h"
#include "register/Siblings.h"

#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using siblings::Mode;

namespace {

class LitterRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DataFolder::create(dir.path());
        db.open(dir.path());
        father = animal("Arko", "1", 0, 0, {}, "");
        otherFather = animal("Bodo", "1", 0, 0, {}, "");
        mother = animal("Cora", "2", 0, 0, {}, "");
        otherMother = animal("Dina", "2", 0, 0, {}, "");
        // The litter of 1 May 2024: three by Arko, one the same day by Bodo.
        anka = animal("Anka", "2", father, mother, born, "4");
        bello = animal("Bello", "1", father, mother, born, "");
        cleo = animal("Cleo", "4", father, mother, born, "");
        bodosPuppy = animal("Donar", "1", otherFather, mother, born, "");
        // Cora's earlier litter by Arko and Arko's litter with Dina.
        earlier = animal("Emma", "2", father, mother, QDate(2023, 3, 1), "");
        halfByFather = animal("Fips", "3", father, otherMother, born, "");
    }

    qint64 animal(const char* name, const char* sex, qint64 f, qint64 m, const QDate& birth,
                  const char* litterSize) {
        Query q(db,
                QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter, GebDatum, Wurfzahl) "
                               "VALUES (:n, :s, :f, :m, :b, :w)"));
        q.bindValue(QStringLiteral("n"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("s"), QString::fromLatin1(sex));
        q.bindValue(QStringLiteral("f"), f ? QVariant(f) : QVariant());
        q.bindValue(QStringLiteral("m"), m ? QVariant(m) : QVariant());
        q.bindValue(QStringLiteral("b"),
                    birth.isValid() ? QVariant(birth.toString(Qt::ISODate)) : QVariant());
        q.bindValue(QStringLiteral("w"),
                    *litterSize ? QVariant(QString::fromLatin1(litterSize)) : QVariant());
        q.exec();
        return q.lastInsertId();
    }
    QString litterSize(qint64 n) {
        Query q(db, QStringLiteral("SELECT Wurfzahl FROM catstamm WHERE LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("n"), n);
        q.open();
        return q.value(0, 0).toString();
    }

    QTemporaryDir dir;
    Database db;
    const QDate born{2024, 5, 1};
    qint64 father = 0, otherFather = 0, mother = 0, otherMother = 0;
    qint64 anka = 0, bello = 0, cleo = 0, bodosPuppy = 0, earlier = 0, halfByFather = 0;
};

TEST_F(LitterRecordsTest, SiblingsOfEachMode) {
    struct Case {
        const char* what;
        Mode mode;
        siblings::Animal animal;
        QVector<qint64> expected;
    };
    const Case cases[] = {
        // Same mother and day but another father: no littermate either way.
        {"littermates of Anka", Mode::Littermates, {anka, father, mother, born}, {bello, cleo}},
        {"littermates of Bodo's puppy", Mode::Littermates, {bodosPuppy, otherFather, mother, born}, {}},
        // A new record excludes nothing: every puppy of the litter is a littermate of the input.
        {"new record", Mode::Littermates, {0, father, mother, born}, {anka, bello, cleo}},
        {"no birth date", Mode::Littermates, {anka, father, mother, {}}, {}},
        {"no father", Mode::Littermates, {anka, 0, mother, born}, {}},
        {"father's side",
         Mode::FatherSide,
         {anka, father, mother, born},
         {earlier, bello, cleo, halfByFather}},
        {"mother's side", Mode::MotherSide, {anka, father, mother, born}, {earlier, bello, cleo, bodosPuppy}},
        {"mother's side without mother", Mode::MotherSide, {anka, father, 0, born}, {}},
    };
    // In order of birth, then by name.
    for (const Case& c : cases) {
        EXPECT_EQ(siblings::select(db, c.mode, c.animal), c.expected) << c.what;
        EXPECT_EQ(siblings::rows(db, c.mode, c.animal, false).size(), c.expected.size()) << c.what;
    }
}

TEST_F(LitterRecordsTest, RowsShowTitlesSexTraitsAndParents) {
    Query(db,
          QStringLiteral("INSERT INTO titelbez (Kuerzel, Titel, Sortierung) VALUES ('Ch', 'Champion', 10)"))
        .exec();
    Query t(db, QStringLiteral("INSERT INTO titelhund (Hund, Titel) SELECT :h, LaufendeNummer FROM titelbez "
                               "WHERE Kuerzel = 'Ch'"));
    t.bindValue(QStringLiteral("h"), cleo);
    t.exec();
    Query(db, QStringLiteral(
                  "INSERT INTO merkmale (Bezeichnung, farbe, Kuerzel) VALUES ('Zahnfehler', 255, 'ZF')"))
        .exec();
    Query m(db, QStringLiteral(
                    "INSERT INTO katzemerkmal (Katze, Merkmal) SELECT :k, LaufendeNummer FROM merkmale "
                    "WHERE Kuerzel = 'ZF'"));
    m.bindValue(QStringLiteral("k"), cleo);
    m.exec();

    const auto german = siblings::rows(db, Mode::MotherSide, {anka, father, mother, born}, false);
    ASSERT_EQ(german.size(), 4);
    const siblings::Row& c = german[2];
    EXPECT_EQ(c.number, cleo);
    EXPECT_EQ(c.nameTitle, QStringLiteral("Ch Cleo"));
    EXPECT_EQ(c.sex, QStringLiteral("w/k"));
    EXPECT_EQ(c.traits, QStringLiteral("ZF"));
    EXPECT_EQ(c.fatherName, QStringLiteral("Arko"));
    EXPECT_EQ(c.motherName, QStringLiteral("Cora"));
    EXPECT_EQ(c.born, born);
    EXPECT_EQ(german[1].nameTitle, QStringLiteral("Bello")); // no title: the name alone
    EXPECT_EQ(german[3].fatherName, QStringLiteral("Bodo"));
    const auto english = siblings::rows(db, Mode::MotherSide, {anka, father, mother, born}, true);
    EXPECT_EQ(english[2].sex, QStringLiteral("f/k"));
    EXPECT_EQ(english[0].sex, QStringLiteral("f"));
    EXPECT_EQ(english[1].sex, QStringLiteral("m"));
}

// The litter size goes to the littermates only: not to the puppy of the other father born the same
// day, nor to the half-siblings.
TEST_F(LitterRecordsTest, LitterSizeGoesToLittermatesOnly) {
    const auto littermates = siblings::select(db, Mode::Littermates, {anka, father, mother, born});
    EXPECT_EQ(siblings::copyLitterSize(db, littermates, QStringLiteral("4")), 2);
    EXPECT_EQ(litterSize(bello), QStringLiteral("4"));
    EXPECT_EQ(litterSize(cleo), QStringLiteral("4"));
    for (qint64 other : {bodosPuppy, earlier, halfByFather})
        EXPECT_TRUE(litterSize(other).isEmpty()) << other;
}

// The sibling's picture: the print picture when its file exists, else the first picture found; pictures
// inside the data folder are stored relative to it.
TEST_F(LitterRecordsTest, PrintPictureOfASibling) {
    QDir(dir.path()).mkpath(QStringLiteral("Bilder"));
    for (const char* name : {"Bilder/b.jpg", "Bilder/c.jpg"}) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const char* path : {"Bilder/a.jpg", "Bilder/b.jpg", "Bilder/c.jpg"}) {
        Query q(db, QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (:k, :p)"));
        q.bindValue(QStringLiteral("k"), bello);
        q.bindValue(QStringLiteral("p"), QString::fromLatin1(path));
        q.exec();
    }
    const QString b = QDir(dir.path()).filePath(QStringLiteral("Bilder/b.jpg"));
    const QString c = QDir(dir.path()).filePath(QStringLiteral("Bilder/c.jpg"));
    EXPECT_EQ(siblings::printPicturePath(db, bello, 3), c);
    EXPECT_EQ(siblings::printPicturePath(db, bello, 1), b); // its file is missing
    EXPECT_EQ(siblings::printPicturePath(db, bello, 0), b);
    EXPECT_TRUE(siblings::printPicturePath(db, cleo, 1).isEmpty());
}

TEST(DefectCodes, EveryListEntryMapsToItsCode) {
    const struct {
        QString (*code)(const QString&);
        QStringList (*choices)();
        QStringList expected; // per entry of the list, the empty entry first
    } lists[] = {
        {defects::jawCode, defects::jawChoices, {"", "", "", "", "1", "2", "3", "4"}},
        {defects::herniaCode, defects::herniaChoices, {"", "N1", "N2", "N3", "N4", "L1", "L2", "L3", "L4"}},
        {defects::testicleCode, defects::testicleChoices, {"", "1", "2"}},
    };
    for (const auto& l : lists) {
        const QStringList entries = l.choices();
        ASSERT_EQ(entries.size(), l.expected.size());
        EXPECT_TRUE(entries.first().isEmpty());
        for (int i = 0; i < entries.size(); ++i)
            EXPECT_EQ(l.code(entries[i]), l.expected[i]) << entries[i].toStdString();
    }
    // Text outside the lists has no code.
    EXPECT_TRUE(defects::herniaCode(QStringLiteral("Nabelbruch")).isEmpty());
    EXPECT_TRUE(defects::jawCode(QStringLiteral("vorbiss")).isEmpty());
}

} // namespace
