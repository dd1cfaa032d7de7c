// The print dispatcher's decisions for every form and sex code, the facts it reads from the register,
// and the colours of repeated ancestors on the printed pedigree.

#include "printouts/PrintDispatch.h"
#include "printouts/PedigreePrintData.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using Action = PrintDecision::Action;

namespace {

PrintDecision decide(int form, const char* sex, int entries = 1) {
    PrintFacts f;
    f.animal = 7;
    f.sex = QString::fromLatin1(sex);
    f.showResults = f.litterEntries = f.matingEntries = entries;
    return decidePrint(form, f);
}

PrintDecision message(int form, int number) {
    return {Action::Message, number, form};
}

PrintDecision printout(int form) {
    return {Action::Printout, 0, form};
}

} // namespace

TEST(PrintDispatch, FemaleAndMaleFormsRefuseTheOtherSex) {
    // Sex codes 1 and 3 are male, 2 and 4 female.
    struct Case {
        int form;
        const char* sex;
        PrintDecision expected;
    };
    const Case cases[] = {
        {3, "1", message(3, 195)},   {3, "2", printout(3)},       {3, "3", message(3, 195)},
        {3, "4", printout(3)},       {6, "1", message(6, 195)},   {6, "2", printout(6)},
        {6, "3", message(6, 195)},   {6, "4", printout(6)},       {13, "1", message(13, 195)},
        {13, "2", printout(13)},     {13, "3", message(13, 195)}, {13, "4", printout(13)},
        {15, "1", printout(15)},     {15, "2", message(15, 219)}, {15, "3", printout(15)},
        {15, "4", message(15, 219)}, {16, "1", printout(16)},     {16, "2", message(16, 219)},
        {16, "3", printout(16)},     {16, "4", message(16, 219)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decide(c.form, c.sex), c.expected) << "form " << c.form << " sex " << c.sex;
}

TEST(PrintDispatch, FormsWithoutEntriesSayWhy) {
    // The sex check comes first: a male gets 195 for the litter data even without entries.
    EXPECT_EQ(decide(13, "2", 0), message(13, 165));
    EXPECT_EQ(decide(13, "1", 0), message(13, 195));
    EXPECT_EQ(decide(15, "1", 0), message(15, 220));
    EXPECT_EQ(decide(16, "3", 0), message(16, 220));
    EXPECT_EQ(decide(16, "4", 0), message(16, 219));
    for (int form : {7, 8, 11}) {
        EXPECT_EQ(decide(form, "1", 0), message(form, 73));
        EXPECT_EQ(decide(form, "2", 1), printout(form));
    }
    // The litter book itself needs no entries.
    EXPECT_EQ(decide(6, "2", 0), printout(6));
}

TEST(PrintDispatch, OtherFormsTheirActionWithoutChecks) {
    for (int form : {0, 5, 12, 14, 17, 255})
        EXPECT_EQ(decide(form, "1").action, Action::Nothing) << form;
    EXPECT_EQ(decide(2, "1").action, Action::Picture);
    for (int form : {1, 4, 10})
        EXPECT_EQ(decide(form, "1"), printout(form));
    // Without a current animal nothing about it can be printed, but the list starts from a search.
    PrintFacts none;
    EXPECT_EQ(decidePrint(1, none), message(1, 481));
    EXPECT_EQ(decidePrint(3, none), message(3, 481));
    EXPECT_EQ(decidePrint(9, none), printout(9));
    // An animal without a sex code is refused by neither check.
    EXPECT_EQ(decide(3, ""), printout(3));
    EXPECT_EQ(decide(15, " "), printout(15));
}

TEST(PrintDispatch, ReadsTheFactsTheFormChecks) {
    QTemporaryDir dir;
    const QString daten = dir.filePath(QStringLiteral("Daten"));
    DataFolder::create(daten);
    Database db;
    db.open(daten);
    Query(db,
          QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Rex', '3')"))
        .exec();
    Query(db,
          QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (2, 'Ida', '4')"))
        .exec();
    Query(db, QStringLiteral("INSERT INTO deckbuch (Kater, Katze) VALUES (1, 2)")).exec();
    Query(db, QStringLiteral("INSERT INTO deckbuch (Kater, Katze) VALUES (1, 2)")).exec();
    Query(db, QStringLiteral("INSERT INTO wurfbuch (Kater, Katze) VALUES (1, 2)")).exec();
    Query(db, QStringLiteral("INSERT INTO kausstel (LaufendeNummer, Katze) VALUES (1, 2)")).exec();

    const PrintFacts rex = readPrintFacts(db, 1, 15);
    EXPECT_EQ(rex.animal, 1);
    EXPECT_EQ(rex.sex, QStringLiteral("3"));
    EXPECT_EQ(rex.matingEntries, 2);
    EXPECT_EQ(readPrintFacts(db, 2, 13).litterEntries, 1);
    EXPECT_EQ(readPrintFacts(db, 2, 7).showResults, 1);
    EXPECT_EQ(readPrintFacts(db, 1, 7).showResults, 0);
    EXPECT_EQ(readPrintFacts(db, 99, 1).animal, 0); // no such animal
    // A table the register lacks counts as empty.
    Query(db, QStringLiteral("DROP TABLE cfa")).exec();
    EXPECT_EQ(readPrintFacts(db, 2, 11).showResults, 0);
    EXPECT_EQ(decidePrint(11, readPrintFacts(db, 2, 11)), message(11, 73));
}

TEST(PedigreePrint, RepeatedAncestorsShareOneColourInReadingOrder) {
    auto boxes = [](std::initializer_list<int> animals) {
        QVector<PedigreePrintBox> out;
        for (int a : animals) {
            PedigreePrintBox b;
            b.animal = a;
            out << b;
        }
        return out;
    };
    auto colours = [](const QVector<PedigreePrintBox>& bs) {
        QVector<int> out;
        for (const PedigreePrintBox& b : bs)
            out << b.repeatColour;
        return out;
    };
    QVector<PedigreePrintBox> b = boxes({4, 3, 2, 3, 0, 0, 4, 2});
    markRepeatedAncestors(b, {10, 20, 30});
    EXPECT_EQ(colours(b), (QVector<int>{10, 20, 30, 20, -1, -1, 10, 30}));
    // After the palette's last colour the last one is kept; without a palette nothing is coloured.
    b = boxes({1, 2, 3, 1, 2, 3});
    markRepeatedAncestors(b, {10, 20});
    EXPECT_EQ(colours(b), (QVector<int>{10, 20, 20, 10, 20, 20}));
    markRepeatedAncestors(b, {});
    EXPECT_EQ(colours(b), (QVector<int>(6, -1)));
    EXPECT_EQ(printableGenerations(2), 3);
    EXPECT_EQ(printableGenerations(8), 6);
    EXPECT_EQ(printableGenerations(5), 5);
}
