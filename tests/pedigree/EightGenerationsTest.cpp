// The eight-generation chart without a screen: where fields, pictures and captions stand, the filling
// from the parents' numbers with empty branches for unknown parents, repeated ancestors read once and
// shown everywhere, the picture chosen by Feld2, the number read back from a field, the pop-up's
// placement and the one step back.

#include "pedigree/EightGenerations.h"
#include "TestDataFolder.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::ChartAnimal;
using qv::EightGenerations;

namespace {

// Animals in memory; counts how often each number is asked for.
struct FakeSource : qv::ChartAnimalSource {
    // Only animals stored here come back from read, so any other number behaves like an animal the
    // register does not have.
    QHash<int, ChartAnimal> animals;
    // Counts requests per animal number over all read calls; the line-bred test needs every count
    // to stay at 1.
    QHash<int, int> asked;
    // Number of read calls; the tests expect 0 when both parents are 0, and at most one call per
    // generation.
    int calls = 0;
    // The pictures flag of each read call, in call order.
    QList<bool> withPictures;

    // feld2 fills ChartAnimal's last member, the picture the chart should show; titles is the
    // already joined abbreviation string.
    void add(int number, const QString& name, int father, int mother, QStringList pictures = {},
             int feld2 = 0, const QString& titles = {}) {
        animals.insert(number, ChartAnimal{number, father, mother, name, titles, pictures, feld2});
    }
    // Returns only the known numbers among those asked, and still counts the unknown ones in
    // asked.
    QHash<int, ChartAnimal> read(const QVector<int>& numbers, bool pictures) override {
        ++calls;
        withPictures << pictures;
        QHash<int, ChartAnimal> out;
        for (int n : numbers) {
            ++asked[n];
            if (animals.contains(n)) out.insert(n, animals.value(n));
        }
        return out;
    }
};

// Sums over every generation's positions(g) fields, so a chart filled to the last generation gives
// 2 + 4 + … + 256 = 510.
int filledFields(const EightGenerations& chart) {
    int n = 0;
    for (int g = 1; g <= EightGenerations::Generations; ++g)
        for (int k = 1; k <= EightGenerations::positions(g); ++k)
            n += chart.field(g, k).number != 0;
    return n;
}

} // namespace

TEST(EightGenerations, FieldsPicturesAndCaptionsStandWhereTheLayoutPutsThem) {
    struct Case {
        int g, k;
        // The field's expected rectangle in chart coordinates.
        QRect field;
    };
    for (const Case& c :
         {Case{1, 1, {72, 952, 300, 15}}, Case{1, 2, {72, 2872, 300, 15}}, Case{2, 4, {155, 3352, 300, 15}},
          Case{5, 1, {468, 52, 300, 15}}, Case{7, 1, {894, 7, 300, 15}}, Case{8, 1, {1204, 1, 300, 13}},
          Case{8, 256, {1204, 3826, 300, 13}}})
        EXPECT_EQ(EightGenerations::fieldRect(c.g, c.k), c.field) << c.g << "_" << c.k;

    // Every field lies midway between its father's and its mother's field.
    for (int g = 1; g < EightGenerations::Generations; ++g)
        for (int k = 1; k <= EightGenerations::positions(g); ++k) {
            const double child = EightGenerations::fieldRect(g, k).center().y();
            const double father = EightGenerations::fieldRect(g + 1, 2 * k - 1).center().y();
            const double mother = EightGenerations::fieldRect(g + 1, 2 * k).center().y();
            // The tolerance of one pixel covers the integer rounding of QRect::center.
            EXPECT_NEAR(child, (father + mother) / 2, 1.0) << g << "_" << k;
        }

    // Picture top is 952 - 13 - 90 = 849, so its bottom row 938 leaves 13 empty rows above the
    // field at 952.
    EXPECT_EQ(EightGenerations::pictureRect(1, 1), QRect(13, 952 - 13 - 90, 90, 90));
    EXPECT_EQ(EightGenerations::pictureRect(2, 1).left(), 47);
    EXPECT_NEAR(EightGenerations::pictureRect(4, 3).center().y(),
                EightGenerations::fieldRect(4, 3).center().y(), 1);
    EXPECT_EQ(EightGenerations::pictureRect(5, 9).size(), QSize(80, 80));
    // From generation 6 on there is no picture place, matching the reads that ask for pictures in
    // generations 1 to 5 only.
    EXPECT_TRUE(EightGenerations::pictureRect(6, 1).isEmpty());

    struct CaptionCase {
        // text is the caption's text number; 0 means the position has no caption.
        int g, k, text;
    };
    for (const CaptionCase& c : {CaptionCase{1, 1, 1126},
                                 {1, 2, 1127},
                                 {2, 2, 1128},
                                 {2, 3, 1129},
                                 {5, 16, 1134},
                                 {5, 17, 1135},
                                 {6, 1, 1136},
                                 {6, 5, 1136},
                                 {6, 6, 0},
                                 {6, 33, 1137},
                                 {7, 1, 1138},
                                 {7, 2, 0},
                                 {7, 65, 1139},
                                 {8, 1, 0}})
        EXPECT_EQ(EightGenerations::captionText(c.g, c.k), c.text) << c.g << "_" << c.k;
    // A caption stands directly on top of its field, with no gap between them.
    EXPECT_EQ(EightGenerations::captionRect(3, 2).bottom() + 1, EightGenerations::fieldRect(3, 2).top());
}

TEST(EightGenerations, ChartTextAndTheNumberReadBackFromIt) {
    // The layout is a space, the titles, a space, the name and the number in braces, so empty
    // titles leave two leading spaces.
    EXPECT_EQ(EightGenerations::chartText(QStringLiteral("Ch./JCh."), QStringLiteral("Asta"), 12),
              QStringLiteral(" Ch./JCh. Asta{12}"));
    EXPECT_EQ(EightGenerations::chartText({}, QStringLiteral("Bello"), 7), QStringLiteral("  Bello{7}"));

    // Empty text, text without braces, empty braces and {0} give no number; the last brace group
    // is read, and a missing closing brace still gives 33.
    const QList<QPair<QString, std::optional<int>>> cases = {
        {QString(), std::nullopt},
        {QStringLiteral("  Bello{7}"), 7},
        {QStringLiteral(" Ch. Asta {vom Berg}{12}"), 12}, // the number stands last
        {QStringLiteral("Bello"), std::nullopt},
        {QStringLiteral(" Bello{}"), std::nullopt},
        {QStringLiteral(" Bello{0}"), std::nullopt},
        {QStringLiteral(" Bello{33"), 33},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EightGenerations::numberInText(c.first), c.second) << c.first.toStdString();
}

TEST(EightGenerations, FillingPlacesFathersAtOddAndMothersAtEvenPositions) {
    FakeSource s;
    s.add(2, QStringLiteral("Vater"), 4, 5, {}, 0, QStringLiteral("Ch."));
    s.add(3, QStringLiteral("Mutter"), 6, 7);
    s.add(4, QStringLiteral("GV"), 0, 0);
    s.add(5, QStringLiteral("GM"), 8, 0);
    s.add(6, QStringLiteral("MV"), 0, 0);
    s.add(7, QStringLiteral("MM"), 99, 9); // 99: no animal has it
    s.add(8, QStringLiteral("UGV"), 0, 0);
    s.add(9, QStringLiteral("UGM"), 0, 0);
    EightGenerations chart;
    // The arguments are father, mother, source, whether pictures are shown, and the path resolver,
    // left empty here because pictures are off.
    ASSERT_EQ(chart.fill(2, 3, s, false, {}), EightGenerations::Result::Filled);

    EXPECT_EQ(chart.field(1, 1).text, QStringLiteral(" Ch. Vater{2}"));
    EXPECT_EQ(chart.field(1, 2).text, QStringLiteral("  Mutter{3}"));
    EXPECT_EQ(chart.field(2, 1).number, 4);
    EXPECT_EQ(chart.field(2, 2).number, 5);
    EXPECT_EQ(chart.field(2, 3).number, 6);
    EXPECT_EQ(chart.field(2, 4).number, 7);
    // Position k in one generation has its father at 2k-1 and its mother at 2k in the next, so GM
    // at (2,2) has her father at (3,3) and her unknown mother at (3,4).
    EXPECT_EQ(chart.field(3, 3).number, 8); // father of position 2
    EXPECT_EQ(chart.field(3, 4).number, 0);
    // MM's father 99 is asked for but never returned, so position (3,7) stays empty, and so does
    // every position above it.
    EXPECT_TRUE(chart.field(3, 7).text.isEmpty()); // unknown animal: field and branch empty
    EXPECT_EQ(chart.field(3, 8).number, 9);
    // Eight fields: 2 parents, 4 grandparents, and UGV and UGM in generation 3.
    EXPECT_EQ(filledFields(chart), 8);
}

TEST(EightGenerations, UnknownParentsLeaveTheWholeChartEmpty) {
    FakeSource s;
    EightGenerations chart;
    // Both parents 0: nothing is read at all.
    chart.fill(0, 0, s, true, {});
    EXPECT_EQ(filledFields(chart), 0);
    EXPECT_EQ(s.calls, 0);

    // One read is made for 41, and because it returns nothing, no field is filled.
    chart.fill(41, 0, s, true, {}); // a father that no animal has
    EXPECT_EQ(filledFields(chart), 0);
    EXPECT_EQ(s.calls, 1);
}

TEST(EightGenerations, ALineBredAncestorIsReadOnceAndShownAtEveryPosition) {
    // Every animal is the child of the two before it: the pedigree holds few animals many times.
    FakeSource s;
    s.add(1, QStringLiteral("A1"), 0, 0);
    s.add(2, QStringLiteral("A2"), 0, 0);
    for (int n = 3; n <= 40; ++n)
        s.add(n, QStringLiteral("A%1").arg(n), n - 2, n - 1);
    EightGenerations chart;
    chart.fill(39, 40, s, true, {});

    // Every one of the 510 positions holds an animal.
    EXPECT_EQ(filledFields(chart), 510);
    for (auto it = s.asked.cbegin(); it != s.asked.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "animal " << it.key() << " read more than once";
    // animalsRead counts distinct animals, matching the distinct numbers the source was asked for.
    EXPECT_EQ(chart.animalsRead(), s.asked.size());
    EXPECT_LE(s.calls, EightGenerations::Generations);
    // Pictures are asked for in generations 1 to 5 only.
    EXPECT_EQ(s.withPictures, (QList<bool>{true, true, true, true, true, false, false, false}));

    // Animal 37, the father's father, comes back further up, each time with its own text.
    int places = 0;
    for (int g = 1; g <= EightGenerations::Generations; ++g)
        for (int k = 1; k <= EightGenerations::positions(g); ++k)
            if (chart.field(g, k).number == 37) {
                ++places;
                EXPECT_EQ(chart.field(g, k).text, QStringLiteral("  A37{37}"));
            }
    EXPECT_GT(places, 1);
    // The father's parents are 37 and 38, as built by the loop above.
    EXPECT_EQ(chart.field(2, 1).number, 37);
    EXPECT_EQ(chart.field(2, 2).number, 38);
}

TEST(EightGenerations, ThePictureFollowsFeld2AndTheSetting) {
    // With no pictures the index is -1; Feld2 0 picks the first, Feld2 is otherwise one-based, and
    // a value past the count clamps to the last: 7 with three pictures gives 2.
    EXPECT_EQ(EightGenerations::pictureIndex(0, 0), -1);
    EXPECT_EQ(EightGenerations::pictureIndex(0, 2), -1);
    EXPECT_EQ(EightGenerations::pictureIndex(3, 0), 0);
    EXPECT_EQ(EightGenerations::pictureIndex(3, 2), 1);
    EXPECT_EQ(EightGenerations::pictureIndex(3, 7), 2); // beyond the count: the last

    QTemporaryDir dir;
    // The files must exist on disk; fehlt.png is never created, so GV gets no picture.
    for (const char* f : {"a.png", "b.png", "c.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Stored picture names are resolved against the temporary folder.
    const auto resolve = [&dir](const QString& stored) { return dir.filePath(stored); };
    FakeSource s;
    const QStringList three = {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
    s.add(2, QStringLiteral("Vater"), 4, 5, three, 9);                      // Feld2 beyond the count
    s.add(3, QStringLiteral("Mutter"), 0, 0, three, 2);                     // Feld2 chosen
    s.add(4, QStringLiteral("GV"), 0, 0, {QStringLiteral("fehlt.png")}, 0); // file missing
    s.add(5, QStringLiteral("GM"), 0, 0, three, 0);                         // no Feld2: the first

    EightGenerations chart;
    chart.fill(2, 3, s, true, resolve);
    EXPECT_EQ(chart.field(1, 1).picture, dir.filePath(QStringLiteral("c.png")));
    EXPECT_EQ(chart.field(1, 2).picture, dir.filePath(QStringLiteral("b.png")));
    EXPECT_TRUE(chart.field(2, 1).picture.isEmpty());
    EXPECT_EQ(chart.field(2, 2).picture, dir.filePath(QStringLiteral("a.png")));

    // Refilling with the flag off clears the pictures left from the first fill.
    chart.fill(2, 3, s, false, resolve); // the setting off: no picture anywhere
    for (int k : {1, 2})
        EXPECT_TRUE(chart.field(1, k).picture.isEmpty());
    EXPECT_TRUE(chart.field(2, 2).picture.isEmpty());
}

TEST(EightGenerations, RunningOutOfMemoryLeavesThePartFilledSoFar) {
    FakeSource s;
    s.add(2, QStringLiteral("V"), 4, 0);
    s.add(3, QStringLiteral("M"), 0, 0);
    s.add(4, QStringLiteral("GV"), 0, 0);
    EightGenerations chart;
    // The third field fails: the two parents are kept, and GV's field at (2,1) stays empty
    // although GV exists.
    chart.failAfterFields(2);
    EXPECT_EQ(chart.fill(2, 3, s, false, {}), EightGenerations::Result::OutOfMemory);
    EXPECT_EQ(chart.field(1, 1).number, 2);
    EXPECT_EQ(chart.field(1, 2).number, 3);
    EXPECT_EQ(chart.field(2, 1).number, 0);
}

TEST(EightGenerations, ThePopupStaysInsideTheVisibleArea) {
    const QRect visible(0, 1678, 1000, 600);
    const QSize popup(400, 136);
    // A field whose popup fits is covered from 6 pixels left of and above its top-left corner: 155
    // - 6 = 149 and 1800 - 6 = 1794.
    EXPECT_EQ(EightGenerations::popupPosition(QRect(155, 1800, 300, 15), popup, visible), QPoint(149, 1794));
    // At the right and bottom edges it is shifted left and up.
    EXPECT_EQ(EightGenerations::popupPosition(QRect(894, 2270, 300, 15), popup, visible),
              QPoint(600, 1678 + 600 - 136));
}

TEST(ProbandMemory, OneStepBackToTheProbandBeforeTheLastLoad) {
    qv::ProbandMemory m;
    m.show(10);
    EXPECT_FALSE(m.canGoBack());
    m.remember();
    m.show(20);
    m.remember();
    m.show(30);
    // remember stored 10 and then 20; showing 30 and going back lands on 20, and no further step
    // is kept.
    ASSERT_TRUE(m.goBack());
    EXPECT_EQ(m.current(), 20); // not the first proband
    EXPECT_FALSE(m.canGoBack());
    EXPECT_FALSE(m.goBack());
    EXPECT_EQ(m.current(), 20);
}

TEST(RegisterChartSource, ReadsAnimalsTitlesAndPicturesInTheirOrder) {
    qv::test::TestDataFolder folder;
    qv::Database& db = *folder.db;
    for (const char* t : {"catstamm", "titelhund", "titelbez", "bilder"})
        db.createTable(QString::fromLatin1(t));
    db.exec(
        QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, Feld2) VALUES "
                       "(1, 'Asta', '2', NULL, NULL, 2), (2, 'Bello', '1', 1, 0, NULL)"));
    db.exec(QStringLiteral("INSERT INTO titelbez (LaufendeNummer, Titel, Kuerzel) VALUES "
                           "(1, 'Champion', 'Ch.'), (2, 'ohne', ''), (3, 'Jugend', 'JCh.')"));
    // Entered in reverse: the titles follow their numbers; one without abbreviation is left out.
    db.exec(QStringLiteral("INSERT INTO titelhund (Hund, Titel) VALUES (1, 3), (1, 2), (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO bilder (LaufendeNr, KatzeNr, Bildpfad) VALUES "
                           "(5, 1, 'zwei.jpg'), (3, 1, 'eins.jpg'), (7, 2, 'bello.jpg')"));

    qv::RegisterChartSource source(db);
    // Number 77 has no row, so the result holds only two animals.
    const QHash<int, ChartAnimal> got = source.read({1, 2, 77}, true);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[1].titles, QStringLiteral("Ch./JCh."));
    EXPECT_EQ(got[1].pictures, (QStringList{QStringLiteral("eins.jpg"), QStringLiteral("zwei.jpg")}));
    // Feld2 comes back as printPicture.
    EXPECT_EQ(got[1].printPicture, 2);
    EXPECT_EQ(got[1].father, 0);
    EXPECT_EQ(got[2].father, 1);
    EXPECT_TRUE(got[2].titles.isEmpty());
    // With pictures off, the picture list stays empty even for an animal that has one.
    EXPECT_TRUE(source.read({2}, false)[2].pictures.isEmpty());
    // firstPicture returns the picture with the lowest LaufendeNr, and an empty string for an
    // unknown animal.
    EXPECT_EQ(source.firstPicture(1), QStringLiteral("eins.jpg"));
    EXPECT_TRUE(source.firstPicture(77).isEmpty());
}
