// The offspring of a sire and a dam grouped by partner and litter, with their figures, on a small register:
// two dams of one name, a litter of three born on one day, a dam with offspring without a birth date, the
// sex codes 3 and 4, an offspring whose other parent is not in the register, and the looked-up names.

#include "pedigree/MatingsTree.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class MatingsTreeTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    Database db;

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        db.open(tmp.path(), true);
        for (const char* t : {"catstamm", "rasse", "adr_dat", "verkauft"})
            db.createTable(QString::fromLatin1(t));
        // number, name, sex, father, mother, birth date, breed, owner, breeder, remark
        const QVariant none;
        animal(1, "Aron", "1", none, none, none);
        animal(2, "Bella", "2", none, none, none, none, none, none, "ruhig");
        animal(3, "Bella", "2", none, none, none); // another dam of the same name
        animal(4, "Cora", "4", none, none, none);
        animal(10, "Anton", "1", 1, 2, "2020-03-01", 1, 1, 2);
        animal(11, "Berta", "2", 1, 2, "2020-03-01");
        animal(12, "Cäsar", "3", 1, 2, "2020-03-01");
        animal(13, "Dora", "4", 1, 2, "2021-05-10");
        animal(14, "Emil", "1", 1, 3, "2020-03-01");
        animal(15, "Fritz", "1", 1, 4, none);
        animal(16, "Greta", "2", 1, 4, none);
        animal(17, "Hanna", "2", 1, 4, none);
        animal(18, "Ida", "2", 1, 99, "2022-01-01"); // its dam is not in the register
        exec("INSERT INTO rasse (RCode, RName) VALUES (1, 'Beagle')");
        exec("INSERT INTO adr_dat (LaufendeNr, Vorname, Name) VALUES (1, 'Eva', 'Berg'), (2, NULL, 'Zwinger "
             "Ost')");
        exec("INSERT INTO verkauft (LaufendeNummer, Katze, Gekauftam, Verkauftam) "
             "VALUES (1, 10, '2020-06-01', '2020-07-01')");
    }

    void exec(const char* sql) { db.exec(QString::fromUtf8(sql)); }

    void animal(int nr, const char* name, const char* sex, const QVariant& father, const QVariant& mother,
                const QVariant& born, const QVariant& breed = {}, const QVariant& owner = {},
                const QVariant& breeder = {}, const char* remark = "") {
        Query q(db, QStringLiteral(
                        "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, GebDatum, "
                        "Rasse, Besitzer, \"Züchter\", Bemerkung) "
                        "VALUES (:nr, :name, :sex, :v, :m, :geb, :rasse, :bes, :zue, :bem)"));
        q.bindValue(QStringLiteral("nr"), nr);
        q.bindValue(QStringLiteral("name"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("sex"), QString::fromLatin1(sex));
        q.bindValue(QStringLiteral("v"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.bindValue(QStringLiteral("geb"),
                    born.isNull() ? QVariant() : QVariant(QDate::fromString(born.toString(), Qt::ISODate)));
        q.bindValue(QStringLiteral("rasse"), breed);
        q.bindValue(QStringLiteral("bes"), owner);
        q.bindValue(QStringLiteral("zue"), breeder);
        q.bindValue(QStringLiteral("bem"), QString::fromUtf8(remark));
        q.exec();
    }

    // "figures" as one text: litters/offspring/largest/smallest/females/males/average.
    static std::string text(const MatingFigures& f) {
        return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
            .arg(f.litters)
            .arg(f.offspring)
            .arg(f.largest)
            .arg(f.smallest)
            .arg(f.females)
            .arg(f.males)
            .arg(f.average(QLocale(QLocale::German)))
            .toStdString();
    }

    // The tree as "partner:litter sizes" per partner.
    static std::string shape(const MatingsTree& t) {
        QStringList out;
        for (const MatingPartner& p : t.partners()) {
            QStringList litters;
            for (const MatingLitter& l : p.litters) {
                QStringList names;
                for (int row : l.rows)
                    names << t.rows()[row].name;
                litters << (l.born.isValid() ? l.born.toString(Qt::ISODate) : QStringLiteral("-")) +
                               QLatin1Char('=') + names.join(QLatin1Char(','));
            }
            out << QStringLiteral("%1#%2[%3]").arg(p.name).arg(p.number).arg(litters.join(QLatin1Char(' ')));
        }
        return out.join(QLatin1Char(';')).toStdString();
    }
};

TEST_F(MatingsTreeTest, GroupsASiresOffspringByPartnerRecordAndBirthDate) {
    const MatingsTree t(MatingsTree::readRows(db, 1, true));
    // The two dams named Bella stay apart; the newest litter first; offspring without a birth date
    // form one litter; the offspring of a dam missing from the register is left out.
    EXPECT_EQ(shape(t), "Bella#2[2021-05-10=Dora 2020-03-01=Anton,Berta,Cäsar];"
                        "Bella#3[2020-03-01=Emil];"
                        "Cora#4[-=Fritz,Greta,Hanna]");
    // Codes 1 and 3 count as male, 2 and 4 as female.
    EXPECT_EQ(text(t.animalFigures()), "4/8/3/1/4/4/2,0");
    EXPECT_EQ(text(t.partnerFigures(0)), "2/4/3/1/2/2/2,0");
    EXPECT_EQ(text(t.partnerFigures(1)), "1/1/1/1/0/1/1,0");
    // One litter of three: average 3,0, largest and smallest 3.
    EXPECT_EQ(text(t.partnerFigures(2)), "1/3/3/3/2/1/3,0");
    EXPECT_EQ(text(t.litterFigures(0, 1)), "1/3/3/3/1/2/3,0");
    EXPECT_EQ(t.litterSummary(QStringLiteral("  Wurf   mit  "), QStringLiteral("  Würfe mit  ")),
              (QStringList{QStringLiteral("  2  Würfe mit  Bella"), QStringLiteral("  1  Wurf   mit  Bella"),
                           QStringLiteral("  1  Wurf   mit  Cora")}));
}

TEST_F(MatingsTreeTest, ReadsTheLookedUpDataOfEachOffspring) {
    const QVector<MatingRow> rows = MatingsTree::readRows(db, 1, true);
    const auto anton =
        std::find_if(rows.begin(), rows.end(), [](const MatingRow& r) { return r.offspring == 10; });
    ASSERT_NE(anton, rows.end());
    EXPECT_EQ(anton->breedName, QStringLiteral("Beagle"));
    EXPECT_EQ(anton->owner, QStringLiteral("Eva Berg"));
    EXPECT_EQ(anton->breeder, QStringLiteral("Zwinger Ost")); // no first name: the name alone
    EXPECT_EQ(anton->bought, QDate(2020, 6, 1));
    EXPECT_EQ(anton->sold, QDate(2020, 7, 1));
    EXPECT_EQ(anton->partnerRemark, QStringLiteral("ruhig"));
    EXPECT_EQ(anton->born, QDate(2020, 3, 1));
}

TEST_F(MatingsTreeTest, ADamsPartnerIsTheFather) {
    const MatingsTree t(MatingsTree::readRows(db, 2, false));
    EXPECT_EQ(shape(t), "Aron#1[2021-05-10=Dora 2020-03-01=Anton,Berta,Cäsar]");
    // Read as a sire, a dam has no offspring.
    EXPECT_TRUE(MatingsTree(MatingsTree::readRows(db, 2, true)).empty());
}

TEST_F(MatingsTreeTest, AnAnimalWithoutOffspringHasEmptyFigures) {
    const MatingsTree t(MatingsTree::readRows(db, 10, true));
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(text(t.animalFigures()), "0/0/0/0/0/0/0");
    EXPECT_TRUE(t.litterSummary(QStringLiteral("a"), QStringLiteral("b")).isEmpty());
    // Out-of-range nodes give empty figures, not a crash.
    EXPECT_EQ(text(t.partnerFigures(0)), "0/0/0/0/0/0/0");
    EXPECT_EQ(text(t.litterFigures(0, 0)), "0/0/0/0/0/0/0");
}

} // namespace
