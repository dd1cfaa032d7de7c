// The pictures' rules: fitting into a frame, the print picture after deletions and typed numbers, and
// the stored paths that keep pictures inside the data folder movable with it.

#include "register/AnimalPictures.h"

#include <gtest/gtest.h>

using namespace qv::pictures;

TEST(AnimalPictures, FittingKeepsProportionsAndCentres) {
    struct Case {
        QSize natural, frame;
        int margin;
        bool fit;
        QRect expected;
    };
    const Case cases[] = {
        // Landscape into a square thumbnail: the width binds.
        {{400, 200}, {67, 67}, 3, true, {3, 18, 61, 31}},
        // Portrait: the height binds.
        {{300, 600}, {100, 100}, 0, true, {25, 0, 50, 100}},
        // A small picture grows to the frame when fitting is asked for.
        {{10, 10}, {50, 40}, 0, true, {5, 0, 40, 40}},
        // Without fitting the natural size stays, centred (and may stand out of the frame).
        {{80, 40}, {100, 100}, 0, false, {10, 30, 80, 40}},
        {{200, 100}, {100, 100}, 0, false, {-50, 0, 200, 100}},
        // Nothing to show.
        {{0, 0}, {100, 100}, 0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitIntoFrame(c.natural, c.frame, c.margin, c.fit), c.expected)
            << c.natural.width() << "x" << c.natural.height();
}

TEST(AnimalPictures, PrintPictureFollowsDeletionsAndTypedNumbers) {
    // Deleting picture 1 of 3 with the third printed keeps the same file printed.
    EXPECT_EQ(printPictureAfterDelete(3, 1), 2);
    EXPECT_EQ(printPictureAfterDelete(2, 2), 0);
    EXPECT_EQ(printPictureAfterDelete(2, 3), 2);
    EXPECT_EQ(printPictureAfterDelete(0, 1), 0);

    using K = PrintEntry::Kind;
    struct Case {
        const char* text;
        int count;
        K kind;
        int number;
    };
    const Case cases[] = {{"", 3, K::Nothing, 0},  {"2", 0, K::Clear, 0}, {"0", 3, K::Refused, 0},
                          {"4", 3, K::Refused, 0}, {"3", 3, K::Set, 3},   {" 1 ", 3, K::Set, 1}};
    for (const Case& c : cases) {
        const PrintEntry e = checkPrintEntry(QString::fromLatin1(c.text), c.count);
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.number, c.number) << c.text;
    }

    // With `Feld2` empty (or its file gone) the first picture whose file exists is printed.
    EXPECT_EQ(printPictureIndex({false, true, true}, 0), 1);
    EXPECT_EQ(printPictureIndex({true, true, false}, 3), 0);
    EXPECT_EQ(printPictureIndex({true, true, true}, 3), 2);
    EXPECT_EQ(printPictureIndex({false, false}, 1), -1);
}

TEST(AnimalPictures, PathsInsideTheDataFolderAreStoredRelative) {
    const QString data = QStringLiteral("/home/anna/Quenvora/Daten");
    EXPECT_EQ(storedPath(data + QStringLiteral("/Bilder/aika.jpg"), data), QStringLiteral("Bilder/aika.jpg"));
    EXPECT_EQ(storedPath(QStringLiteral("/home/anna/Fotos/aika.jpg"), data),
              QStringLiteral("/home/anna/Fotos/aika.jpg"));
    // A neighbour whose name only begins like the data folder is outside it.
    EXPECT_EQ(storedPath(QStringLiteral("/home/anna/Quenvora/Daten2/a.jpg"), data),
              QStringLiteral("/home/anna/Quenvora/Daten2/a.jpg"));
    // The folder moved: relative paths follow it, absolute ones stay.
    EXPECT_EQ(resolvedPath(QStringLiteral("Bilder/aika.jpg"), QStringLiteral("/media/usb/Daten")),
              QStringLiteral("/media/usb/Daten/Bilder/aika.jpg"));
    EXPECT_EQ(resolvedPath(QStringLiteral("/home/anna/Fotos/a.jpg"), QStringLiteral("/media/usb/Daten")),
              QStringLiteral("/home/anna/Fotos/a.jpg"));
}
