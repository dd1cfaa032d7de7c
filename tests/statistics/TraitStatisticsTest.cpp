/*
 * Runs trait statistics against a real database in a temporary folder. Register fills catstamm,
 * merkmale and katzemerkmal with six animals and four trait links. The tests run evaluate on the
 * plain, simple and extended statements built by TraitQuery. In extended mode, buildResultTable
 * must first fold each animal's traits into ergebnistmp. evaluateInBackground runs through a
 * BackgroundReader, where writing statements are refused. RunProgress carries the count of rows
 * done and the cancel flag the worker checks. countsPerValue produces the chart counts.
 */
#include "statistics/TraitStatistics.h"

#include "storage/BackgroundReader.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::statistics;

namespace {

// Two unrelated parents, two children with traits, an animal without traits and a dead one.
struct Register {
    // Declared before db, so the database opens inside the folder and, with members destroyed in
    // reverse order, closes before the folder goes.
    QTemporaryDir dir;
    Database db;
    QList<TraitDef> traits;

    Register() {
        db.open(dir.path(), true);
        for (const char* t : {"catstamm", "katzemerkmal", "merkmale", "topkatze"})
            db.createTable(QString::fromLatin1(t));
        // Animals 1 and 2 are the parents of 3, 4 and 6. Cäsar has none, and Dora died in 2023.
        animal(1, "Vater", "1", 0, 0, "2015-01-01");
        animal(2, "Mutter", "2", 0, 0, "2016-01-01");
        animal(3, "Anton", "1", 1, 2, "2020-05-01");
        animal(4, "Berta", "2", 1, 2, "2020-05-01");
        animal(5, "Cäsar", "3", 0, 0, "2021-01-01");
        animal(6, "Dora", "2", 1, 2, "2019-01-01", "2023-01-01");
        // The third value is the paint colour, which later appears as a row's paintColour and as
        // MerkmFarbe.
        trait(3, "HD frei", 255);
        trait(7, "Klon", 0);
        trait(37, "Ruhig", 65280);
        // Anton carries "HD frei" and "Klon", Berta carries "Ruhig", Dora carries "HD frei", and
        // the rest carry none.
        link(3, 3);
        link(3, 7);
        link(4, 37);
        link(6, 3);
        // Read only after the trait inserts, because it loads the merkmale table.
        traits = loadTraits(db);
    }
    void animal(int nr, const char* name, const char* sex, int father, int mother, const char* born,
                const char* died = nullptr) {
        Query q(db, QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, "
                                   "GebDatum, Toddatum) VALUES (:n, :name, :g, :v, :m, :b, :d)"));
        q.bindValue("n", nr);
        q.bindValue("name", QString::fromUtf8(name));
        q.bindValue("g", sex);
        q.bindValue("v", father);
        q.bindValue("m", mother);
        q.bindValue("b", born);
        // A living animal gets a null death date, which the age filter's "Toddatum IS NULL"
        // condition relies on.
        q.bindValue("d", died ? QVariant(died) : QVariant());
        q.exec();
    }
    void trait(int nr, const char* name, int colour) {
        Query q(db, QStringLiteral(
                        "INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe) VALUES (:n, :b, :f)"));
        q.bindValue("n", nr);
        q.bindValue("b", name);
        q.bindValue("f", colour);
        q.exec();
    }
    void link(int animal, int trait) {
        Query q(db, QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (:k, :m)"));
        q.bindValue("k", animal);
        q.bindValue("m", trait);
        q.exec();
    }
    int count() {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM catstamm"));
        q.open();
        return q.value(0).toInt();
    }
};

StatisticsFilter everyone() {
    StatisticsFilter f;
    f.today = QDate(2024, 3, 15);
    return f;
}

QStringList names(const EvaluationResult& r) {
    QStringList n;
    for (const StatisticsRow& row : r.rows)
        n << row.name;
    return n;
}

// Counts its calls and returns fixed figures, so a test can see how often figures are computed and
// where the first value ends up.
FiguresFunction counting(int& calls) {
    return [&calls](int, int, int) -> std::optional<Figures> {
        ++calls;
        return Figures{QStringLiteral("1%"), QStringLiteral("0,9")};
    };
}

} // namespace

TEST(TraitStatistics, SimpleQueryListsAnAnimalOncePerCarriedTrait) {
    Register r;
    RunProgress p;
    int calls = 0;
    const auto result = evaluate(
        r.db, StatisticsKind::Simple,
        simpleStatement(everyone(), QStringLiteral(" (Merkmal='HD frei') or (Merkmal='Klon')"), r.traits),
        r.traits, 5, p, counting(calls));
    // The simple kind gives one row per carried trait, so Anton appears once for "HD frei" and
    // once for "Klon".
    EXPECT_EQ(names(result), (QStringList{"Anton", "Anton", "Dora"}));
    EXPECT_EQ(result.rows[0].trait, QStringLiteral("HD frei"));
    EXPECT_EQ(result.rows[0].paintColour, 255);
    EXPECT_EQ(result.rows[1].trait, QStringLiteral("Klon"));
    // The father's name is filled from the father number in the same row.
    EXPECT_EQ(result.rows[0].fatherName, QStringLiteral("Vater"));
    // The figures are computed once per row while the rows are read, and kept with them.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(result.rows[2].ik, QStringLiteral("1%"));
}

TEST(TraitStatistics, ExtendedQueryOverTheFoldedNumberList) {
    Register r;
    struct Case {
        const char* criteria;
        StatisticsFilter filter;
        QStringList expected;
    };
    StatisticsFilter alive2to5 = everyone();
    alive2to5.from = 2;
    alive2to5.to = 5;
    const Case cases[] = {
        // 3 is in ",3,7," but 37 is not.
        {" (Merkmal='HD frei')", everyone(), {"Anton", "Dora"}},
        {" (Merkmal='Ruhig')", everyone(), {"Berta"}},
        {" (Merkmal='HD frei') and (Merkmal='Klon')", everyone(), {"Anton"}},
        // A negation lets animals without any trait take part.
        {" not (Merkmal='HD frei')", everyone(), {"Berta", "Cäsar", "Mutter", "Vater"}},
        // The age filter leaves out the dead.
        {" (Merkmal='HD frei') or (Merkmal='Ruhig')", alive2to5, {"Anton", "Berta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criteria);
        const QString criteria = QString::fromUtf8(c.criteria);
        // The table is rebuilt for each case. "geheim" is handed over as the table password that
        // the final check expects.
        buildResultTable(r.db, criteria, r.traits, QStringLiteral("geheim"));
        RunProgress p;
        int calls = 0;
        const auto result =
            evaluate(r.db, StatisticsKind::Extended, extendedStatement(c.filter, criteria, r.traits),
                     r.traits, 5, p, counting(calls));
        EXPECT_EQ(names(result), c.expected);
    }
    buildResultTable(r.db, QStringLiteral(" (Merkmal='Klon')"), r.traits, QStringLiteral("geheim"));
    Query q(r.db,
            QStringLiteral("SELECT Nummer, Text, MerkmFarbe FROM ergebnistmp WHERE LaufendeNummer = 3"));
    q.open();
    // Numbers are wrapped in commas on both sides, so a LIKE on ",3," cannot hit 37.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral(",3,7,"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("- HD frei -- Klon -"));
    // It holds HD frei's colour, 255, not Klon's 0.
    EXPECT_EQ(q.value(2).toInt(), 255);
    // The table carries the table password.
    EXPECT_TRUE(r.db.tableHasPassword(QStringLiteral("ergebnistmp")));
}

TEST(TraitStatistics, AStatementThatWritesIsRefusedOnTheReadOnlyConnection) {
    Register r;
    const int before = r.count();
    BackgroundReader reader;
    for (const char* sql :
         {"DELETE FROM catstamm", "INSERT INTO catstamm (Name, Geschlecht) VALUES ('x', '1')",
          "DROP TABLE catstamm"}) {
        SCOPED_TRACE(sql);
        RunProgress p;
        try {
            // These statements write, and the reader's connection is read-only, so each one must
            // throw an exception that writeRefused recognises. Running through is a failure.
            evaluateInBackground(reader, r.db, StatisticsKind::Plain, Statement{QString::fromLatin1(sql), {}},
                                 r.traits, 5, p);
            ADD_FAILURE() << "the statement ran";
        } catch (const std::exception& e) {
            EXPECT_TRUE(writeRefused(e)) << e.what();
        }
    }
    // The row count and the table's presence prove that nothing was deleted, inserted or dropped.
    EXPECT_EQ(r.count(), before);
    EXPECT_TRUE(r.db.tableExists(QStringLiteral("catstamm")));
    // A semicolon inside a value or a comment after the statement is no second statement.
    EXPECT_FALSE(holdsFurtherStatement(QStringLiteral("SELECT * FROM catstamm WHERE Name = 'a;b'; -- note")));
    EXPECT_FALSE(holdsFurtherStatement(QStringLiteral("SELECT 1 /* ; DELETE */ ;")));
}

TEST(TraitStatistics, WorkerComputesRealFiguresAndStopsWhenCancelled) {
    Register r;
    BackgroundReader reader;
    {
        RunProgress p;
        // Without a figures callback the worker computes the figures itself.
        const auto result = evaluateInBackground(reader, r.db, StatisticsKind::Plain,
                                                 plainStatement(everyone()), r.traits, 5, p);
        ASSERT_FALSE(result.cancelled);
        ASSERT_EQ(names(result), (QStringList{"Anton", "Berta", "Cäsar", "Dora", "Mutter", "Vater"}));
        EXPECT_FALSE(result.rows[0].ik.isEmpty()); // both parents known
        EXPECT_FALSE(result.rows[0].avk.isEmpty());
        // Rows are in name order, so index 2 is Cäsar. He has no parents and gets no figures.
        EXPECT_TRUE(result.rows[2].ik.isEmpty()); // no parents
        // done counts every row read, six here.
        EXPECT_EQ(p.done.load(), 6);
    }
    {
        RunProgress p;
        int calls = 0;
        const auto result =
            evaluateInBackground(reader, r.db, StatisticsKind::Plain, plainStatement(everyone()), r.traits, 5,
                                 p, [&](int, int, int) -> std::optional<Figures> {
                                     ++calls;
                                     // The flag is set during the first row's figures. The worker
                                     // then stops before a second call and keeps fewer than six
                                     // rows.
                                     p.cancel = true; // the stop button, pressed meanwhile
                                     return Figures{};
                                 });
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(calls, 1);
        EXPECT_LT(result.rows.size(), 6);
    }
}

TEST(TraitStatistics, CountsPerTraitForTheChart) {
    Register r;
    QVector<StatisticsRow> rows(3);
    rows[0].traitNumbers = {3, 7};
    // Row 1 lists trait 3 twice but adds only one to "HD frei". That gives a total of 2, so a
    // trait counts at most once per row.
    rows[1].traitNumbers = {3, 3};
    // A row without traits is counted by its colour instead, after the trait counts.
    rows[2].colour = QStringLiteral("schwarz");
    const auto counts = countsPerValue(rows, r.traits);
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts[0], (QPair<QString, int>{"HD frei", 2}));
    EXPECT_EQ(counts[1], (QPair<QString, int>{"Klon", 1}));
    EXPECT_EQ(counts[2], (QPair<QString, int>{"schwarz", 1}));
}
