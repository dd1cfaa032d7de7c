/*
 * Checks the query building for trait statistics. TraitCriteria builds the condition text as
 * traits and operators are clicked, and its state tells which inputs may come next. The statement
 * builders turn a StatisticsFilter and that text into SQL with named parameters and an ordered
 * value list. filterConditions derives birth-date bounds from an age range. bindTraits rewrites
 * trait names in hand-edited text into number matches, and criteriaNegates detects a leading
 * negation.
 */
#include "statistics/TraitQuery.h"

#include <gtest/gtest.h>

using namespace qv::statistics;

namespace {

// Each entry gives a trait number, a name and a paint colour. "Hüft'gut" holds a quote to check
// quoting.
const QList<TraitDef> kTraits = {
    {3, QStringLiteral("HD frei"), 255}, {7, QStringLiteral("Klon"), 0}, {37, QStringLiteral("Hüft'gut"), 0}};

// A fixed today makes the age bounds predictable. Otherwise the filter adds no conditions, as the
// plain case with no WHERE shows.
StatisticsFilter allAnimals() {
    StatisticsFilter f;
    f.today = QDate(2024, 3, 15);
    return f;
}

} // namespace

TEST(TraitCriteria, SimpleModeOrsTheTraitsAndKeepsTheChosenNames) {
    TraitCriteria c;
    c.addTrait(QStringLiteral("HD frei"));
    c.addTrait(QStringLiteral("Klon"));
    EXPECT_EQ(c.text(), QStringLiteral(" (Merkmal='HD frei') or (Merkmal='Klon')"));
    EXPECT_EQ(c.chosenNames(), (QStringList{QStringLiteral("HD frei"), QStringLiteral("Klon")}));
    // Switching to extended mode keeps the text built so far.
    c.setExtended(true);
    EXPECT_EQ(c.text(), QStringLiteral(" (Merkmal='HD frei') or (Merkmal='Klon')"));
    c.setExtended(false); // back to simple mode clears the query
    EXPECT_TRUE(c.text().isEmpty());
    EXPECT_TRUE(c.chosenNames().isEmpty());
}

// In extended mode, addTrait and addOperator ignore inputs that would break the text, and state
// reports which inputs are allowed next.
TEST(TraitCriteria, ExtendedModeKeepsTheTextWellFormed) {
    using Op = TraitCriteria::Op;
    TraitCriteria c;
    c.setExtended(true);
    CriteriaState s = c.state(); // after clearing: "(", "not" and the trait list
    EXPECT_TRUE(s.traitList && s.open && s.notOp);
    EXPECT_FALSE(s.andOp || s.orOp || s.close);
    c.addOperator(Op::And); // refused
    c.addOperator(Op::Not);
    s = c.state();
    EXPECT_FALSE(s.notOp); // never "not not"
    EXPECT_TRUE(s.traitList && s.open);
    c.addOperator(Op::Open);
    c.addTrait(QStringLiteral("Klon"));
    s = c.state();
    EXPECT_FALSE(s.traitList || s.open || s.notOp);
    EXPECT_TRUE(s.andOp && s.orOp && s.close);
    c.addTrait(QStringLiteral("HD frei")); // refused right after a trait
    c.addOperator(Op::Or);
    c.addTrait(QStringLiteral("HD frei"));
    c.addOperator(Op::Close);
    // Each trait becomes "(Merkmal='name')", and operators are joined with single spaces.
    EXPECT_EQ(c.text(), QStringLiteral(" not ( (Merkmal='Klon') or (Merkmal='HD frei') )"));
}

TEST(TraitQuery, StatementsBindEveryValue) {
    struct Case {
        const char* what;
        Statement statement;
        QString sql;
        QList<QPair<QString, QVariant>> values;
    };
    StatisticsFilter males = allAnimals();
    // Clearing entries 1 and 3 leaves two sexes. They are bound as :sex1 and :sex3 with the values
    // "1" and "3" and joined by OR.
    males.sex[1] = males.sex[3] = false;
    males.colour = QStringLiteral("(DSH) schwarz'rot");
    TraitCriteria simple;
    simple.addTrait(QStringLiteral("Hüft'gut"));
    simple.addTrait(QStringLiteral("Klon"));
    // In simple mode, trait names become numbers looked up in kTraits, so "Hüft'gut" is bound as
    // 37. The extended case instead matches a comma-wrapped number list in ergebnistmp with LIKE
    // "%,3,%", so 3 does not match 37.
    const Case cases[] = {
        {"plain, no filter",
         plainStatement(allAnimals()),
         "SELECT C.LaufendeNummer, C.Name, C.Vater, C.Mutter, C.FellFarbe, C.Geschlecht, C.GebDatum, "
         "C.Toddatum FROM catstamm C ORDER BY C.Name",
         {}},
        {"plain, colour with a quote and two sexes",
         plainStatement(males),
         "SELECT C.LaufendeNummer, C.Name, C.Vater, C.Mutter, C.FellFarbe, C.Geschlecht, C.GebDatum, "
         "C.Toddatum FROM catstamm C WHERE (UPPER(C.FellFarbe) = UPPER(:farbe)) AND ((C.Geschlecht = :sex1) "
         "OR (C.Geschlecht = :sex3)) ORDER BY C.Name",
         {{"farbe", QStringLiteral("(DSH) schwarz'rot")}, {"sex1", "1"}, {"sex3", "3"}}},
        {"simple with a trait name holding a quote",
         simpleStatement(allAnimals(), simple.text(), kTraits),
         "SELECT C.LaufendeNummer, C.Name, C.Vater, C.Mutter, C.FellFarbe, C.Geschlecht, C.GebDatum, "
         "C.Toddatum, K.Merkmal, M.Farbe FROM catstamm C, katzemerkmal K, merkmale M WHERE ( (K.Merkmal = "
         ":m1) "
         "or (K.Merkmal = :m2)) AND (C.LaufendeNummer = K.Katze) AND (K.Merkmal = M.LaufendeNummer) "
         "ORDER BY C.Name, C.LaufendeNummer, K.LaufendeNummer",
         {{"m1", 37}, {"m2", 7}}},
        {"extended over the folded table",
         extendedStatement(males, QStringLiteral(" not (Merkmal='HD frei')"), kTraits),
         "SELECT * FROM ergebnistmp WHERE (UPPER(FellFarbe) = UPPER(:farbe)) AND ((Geschlecht = :sex1) OR "
         "(Geschlecht = :sex3)) AND ( not (Nummer LIKE :m1)) ORDER BY Name, LaufendeNummer",
         {{"farbe", QStringLiteral("(DSH) schwarz'rot")}, {"sex1", "1"}, {"sex3", "3"}, {"m1", "%,3,%"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The SQL must match exactly, and the values must match in order, name and text.
        EXPECT_EQ(c.statement.sql.toStdString(), c.sql.toStdString());
        ASSERT_EQ(c.statement.values.size(), c.values.size());
        for (int i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(c.statement.values[i].first, c.values[i].first);
            EXPECT_EQ(c.statement.values[i].second.toString(), c.values[i].second.toString());
        }
        EXPECT_FALSE(c.statement.sql.contains(u'\'')); // no value pasted in
    }
}

TEST(TraitQuery, AgeRangeInYearsOrMonthsExcludesDeadAnimals) {
    struct Case {
        std::optional<int> from, to;
        bool months;
        QDate bornBy, bornFrom;
    };
    // With today 2024-03-15, an age of 2 to 5 years gives bornBy 2022-03-15 and bornFrom
    // 2019-03-15. A missing upper bound leaves bornFrom unbound.
    const Case cases[] = {
        {2, 5, false, QDate(2022, 3, 15), QDate(2019, 3, 15)},
        {5, 2, false, QDate(2022, 3, 15), QDate(2019, 3, 15)},            // reversed: swapped
        {std::nullopt, 3, false, QDate(2024, 3, 15), QDate(2021, 3, 15)}, // empty counts as 0
        {4, std::nullopt, false, QDate(2020, 3, 15), QDate()},            // no upper bound
        {1, 13, true, QDate(2024, 2, 15), QDate(2023, 2, 15)},
    };
    for (const Case& c : cases) {
        StatisticsFilter f = allAnimals();
        f.from = c.from;
        f.to = c.to;
        f.months = c.months;
        QList<QPair<QString, QVariant>> values;
        const QStringList conditions = filterConditions(f, QStringLiteral("C."), values);
        // Statement::value looks up a bound value by name. A missing name reads as an invalid
        // QDate, which the open-ended case expects.
        Statement s{QString(), values};
        EXPECT_EQ(s.value(QStringLiteral("bornBy")).toDate(), c.bornBy);
        EXPECT_EQ(s.value(QStringLiteral("bornFrom")).toDate(), c.bornFrom);
        // Every age range also excludes animals with a death date.
        EXPECT_TRUE(conditions.contains(QStringLiteral("(C.Toddatum IS NULL)")));
    }
}

TEST(TraitQuery, TraitNamesAndNegationsInHandEditedText) {
    QList<QPair<QString, QVariant>> values;
    // A trait name absent from the list throws UnknownTrait and does not pass through.
    EXPECT_THROW(bindTraits(QStringLiteral("(Merkmal='Unbekannt')"), kTraits, true, values), UnknownTrait);
    // A name is matched without regard to case, and a quote in it is doubled in the text.
    values.clear();
    EXPECT_EQ(bindTraits(QStringLiteral("merkmal = 'klon' and (Merkmal='Hüft''gut')"), kTraits, true, values),
              QStringLiteral("Nummer LIKE :m1 and (Nummer LIKE :m2)"));
    // The doubled quote reads as one quote, so "Hüft'gut" is found and bound as "%,37,%".
    EXPECT_EQ(values[1].second.toString(), QStringLiteral("%,37,%"));
    EXPECT_TRUE(criteriaNegates(QStringLiteral(" not (Merkmal='Klon')")));
    EXPECT_TRUE(criteriaNegates(QStringLiteral("NOT(Merkmal='Klon')")));
    // A "not" inside a quoted name is no negation, while upper case and a missing space before the
    // parenthesis still count.
    EXPECT_FALSE(criteriaNegates(QStringLiteral(" (Merkmal='not bad') and (Merkmal='Klon')")));
}
