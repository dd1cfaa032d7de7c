// The printed pedigree's page: boxes per generation and their brackets, names fitted to their boxes at
// 3 to 6 generations (smaller, wrapped, shortened with a mark, never wider than the box), red titles,
// repeat colours, the breeder block, the margins; golden page models of all four sizes.

#include "printouts/PrintedPedigree.h"
#include "GoldenFile.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"

#include "QtTestMain.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

namespace {

// Long enough that a 60 mm box at 11 pt needs a smaller size and two lines, but it still fits
// whole in two lines; squeezed into one line it is shortened with the mark.
const QString kLong = QStringLiteral("Gräfin Konstanze Wilhelmina Amalie von der Hohen Lindenhainer Mühle");
// Too long for two lines even at the smallest size, so it always ends in the ellipsis mark.
const QString kLongest = QStringLiteral(
    "Int. Ch. Dt. Ch. VDH Ch. Bundessieger Maximilian Aurelius Friedrich Wilhelm vom Sonnenhügel über dem "
    "Tal der sieben Mühlen am Rande des Schwarzwaldes");

// A fixed font family keeps text measurements, and with them the golden page dumps, the same on
// every machine.
PedigreeLayoutOptions options() {
    PedigreeLayoutOptions o;
    o.fontFamily = QStringLiteral("DejaVu Serif"); // installed everywhere the golden files are made
    return o;
}

// A pedigree in which every third ancestor has a long name, every seventh the longest, the first
// grandfather is repeated in generation 3, one great-grandparent is unknown and some have titles.
PedigreePrintData sample(int generations, bool english = false) {
    // The proband is animal 1; ancestors are numbered from 2 in reading order, generation by
    // generation, so generation 1 holds 2 and 3, generation 2 holds 4 to 7, and generation 3 holds
    // 8 to 15.
    PedigreePrintData d;
    d.generations = generations;
    d.english = english;
    d.proband.animal = 1;
    d.proband.hasTitle = true;
    d.proband.lines = {QStringLiteral("Jgd. Ch. ") + kLong,
                       QStringLiteral(" "),
                       QStringLiteral("Rasse: Deutscher Langhaariger Vorstehhund"),
                       QStringLiteral("braunschimmel"),
                       QStringLiteral(" "),
                       QStringLiteral("DLV 12345/2021")};
    int number = 2;
    for (int g = 1; g <= generations; ++g) {
        // Generation g has 1 << g boxes, e.g. 2, 4, 8 and so on up to 64 in generation 6.
        for (int k = 1; k <= (1 << g); ++k, ++number) {
            PedigreePrintBox b;
            b.generation = g;
            b.position = k;
            // Position 3 of generation 3 is number 10; it becomes an unknown ancestor with no
            // lines. The continue still advances number through the loop's increment, so later
            // numbers do not shift.
            b.animal = (g == 3 && k == 3) ? 0 : number;
            // Position 5 of generation 3 is number 12. It gets animal 4, the same animal as
            // generation 2 position 1, but its name is still taken from number 12, which gives
            // kLong.
            if (g == 3 && k == 5) b.animal = 4; // the first grandfather again
            if (b.animal == 0) {
                d.boxes << b;
                continue;
            }
            // Sevens take precedence over threes, e.g. 21 gets kLongest; 14 gets kLongest and 9
            // gets kLong.
            const QString name = number % 7 == 0   ? kLongest
                                 : number % 3 == 0 ? kLong
                                                   : QStringLiteral("Asta vom Hof %1").arg(number);
            // Multiples of 5 carry a title, but number 10 is the unknown box and keeps none.
            b.hasTitle = number % 5 == 0;
            const QString title = b.hasTitle ? QStringLiteral("Int. Ch. ") : QString();
            // Generation 6 boxes get one line with name and colour joined. Earlier generations get
            // the name, colour and registration number as separate lines, and generations 1 and 2
            // also get blank spacer lines and a health line.
            if (g == 6) {
                b.lines = {name + QStringLiteral("   schwarz mit braunen Abzeichen")};
            } else {
                b.lines = {title + name};
                if (g <= 2) b.lines << QStringLiteral(" ");
                b.lines << QStringLiteral("braunschimmel mit Platten")
                        << QStringLiteral("DLV 9%1/2015").arg(number);
                if (g <= 2)
                    b.lines << QStringLiteral(" ") << QStringLiteral("HD-A1, ED 0, SchH 3, Zuchtwert 98");
            }
            d.boxes << b;
        }
    }
    // Set after all boxes exist so that both boxes of animal 4 get it. The colour check expects it
    // back as QColor(0xFF, 0xC0, 0x00), so the lowest byte is read as red.
    for (PedigreePrintBox& b : d.boxes)
        if (b.animal == 4) b.repeatColour = 0x00C0FF; // orange
    d.breeder.present = true;
    d.breeder.firstName = QStringLiteral("Anna");
    d.breeder.name = QStringLiteral("Ahrens");
    d.breeder.street = QStringLiteral("Lindenweg 3");
    d.breeder.zip = QStringLiteral("12345");
    d.breeder.city = QStringLiteral("Lindenhain an der sehr langen Landstraße im Oberland");
    return d;
}

// Frames are named after their box id plus " box"; a missing frame gives a null QRectF, whose
// isValid() is false, so callers can detect it.
QRectF boxOf(const ReportPage& page, const QString& id) {
    const PlacedItem* box = page.find(id + QStringLiteral(" box"));
    return box ? box->rectMm : QRectF();
}

} // namespace

class PrintedPedigreeTest : public QObject {
    Q_OBJECT

private slots:
    // prepareGoldenLayout returns a non-empty text naming what it could not set up. Skipping in
    // initTestCase skips every test of the class.
    void initTestCase() {
        const QString missing =
            test::prepareGoldenLayout({QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")});
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
    }

    // For every total G from 3 to 6, each generation forms one column of 1 << g boxes stacked top
    // to bottom inside the content area. Each child is centred between its parents at positions
    // 2k-1 and 2k of the next column; for example, g=2, k=2 sits between positions 3 and 4 of
    // generation 3.
    void boxesHalveAndBracketTheirParents() {
        const PedigreePrintData d = sample(6);
        // 297 by 210 mm is an A4 page in landscape.
        const QRectF content = PrintedPedigree::contentRect(d, {297.0, 210.0});
        for (int G = 3; G <= 6; ++G) {
            for (int g = 1; g <= G; ++g) {
                double previousBottom = content.top();
                double left = -1.0;
                for (int k = 1; k <= (1 << g); ++k) {
                    const QRectF r = PrintedPedigree::boxRect(content, G, g, k);
                    // The 1e-9 slack absorbs rounding at the content edges.
                    QVERIFY2(content.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(r),
                             qPrintable(QStringLiteral("%1 %2.%3").arg(G).arg(g).arg(k)));
                    QVERIFY(r.top() >= previousBottom - 1e-9); // in order, never overlapping
                    if (left >= 0) QCOMPARE(r.left(), left);   // one column per generation
                    left = r.left();
                    previousBottom = r.bottom();
                    if (g < G) {
                        // The child stands exactly between its parents, whose column lies to its right.
                        const QRectF father = PrintedPedigree::boxRect(content, G, g + 1, 2 * k - 1);
                        const QRectF mother = PrintedPedigree::boxRect(content, G, g + 1, 2 * k);
                        QVERIFY(qAbs(r.center().y() - (father.center().y() + mother.center().y()) / 2) <
                                1e-6);
                        QVERIFY(father.left() > r.right());
                    }
                }
            }
        }
    }

    // At every size the pedigree must fit one landscape page with no OVERFLOW in the dump. Every
    // text of a known box must lie inside its frame, be no wider than its own rectangle, and use
    // at least 5 pt.
    void namesStayInsideTheirBoxes() {
        for (int G = 3; G <= 6; ++G) {
            const PedigreePrintData d = sample(G);
            const ReportDocument doc = PrintedPedigree::layout(d, options());
            QCOMPARE(doc.pageCount(), 1);
            QCOMPARE(doc.orientation, QPageLayout::Landscape);
            const ReportPage& page = doc.pages.first();
            QVERIFY2(!dumpPageModel(doc).contains(QStringLiteral("OVERFLOW")),
                     qPrintable(QString::number(G)));
            for (const PedigreePrintBox& b : d.boxes) {
                const QString id = QStringLiteral("g%1.%2").arg(b.generation).arg(b.position);
                const QRectF box = boxOf(page, id);
                QVERIFY(box.isValid());
                // An unknown ancestor (animal 0) must get its frame but no text.
                const auto texts = page.findAll(id);
                if (b.animal == 0) {
                    QVERIFY(texts.isEmpty());
                    continue;
                }
                QVERIFY2(!texts.isEmpty(), qPrintable(id));
                // The name is there, from its first word on.
                QVERIFY(texts.first()->text.startsWith(b.lines.first().section(u' ', 0, 0)));
                for (const PlacedItem* t : texts) {
                    QVERIFY2(box.contains(t->rectMm), qPrintable(id + QStringLiteral(": ") + t->text));
                    QVERIFY(ReportMetrics::textWidthMm(t->font, t->text) <= t->rectMm.width() + 1e-6);
                    QVERIFY(t->font.pointSizeF() >= 5.0);
                }
            }
            // The longest names are shortened with the mark, never cut silently.
            bool marked = false;
            // At least one text on the page must end in the mark; the kLongest names cannot fit
            // otherwise.
            for (const PlacedItem& i : page.items)
                marked = marked || i.text.endsWith(PrintedPedigree::ellipsis());
            QVERIFY(marked);
            // The breeder and the proband.
            QVERIFY(page.hasText(QStringLiteral("Anna Ahrens")));
            QVERIFY(page.find(QStringLiteral("breeder label")));
            QVERIFY(page.find(QStringLiteral("proband"))->text.startsWith(QStringLiteral("Jgd. Ch.")));
        }
    }

    // The proband has a title and is drawn red. Box g1.1 is number 2, no multiple of 5, so it is
    // near-black. Exactly two rectangles carry the repeat colour, one for each box of animal 4.
    // With redTitles off, the proband falls back to near-black.
    void titlesRedAndRepeatsColoured() {
        PedigreePrintData d = sample(4);
        ReportDocument doc = PrintedPedigree::layout(d, options());
        const ReportPage& page = doc.pages.first();
        const QColor red = page.find(QStringLiteral("proband"))->color;
        QVERIFY(red.red() > 150 && red.green() < 50);
        QCOMPARE(page.find(QStringLiteral("g1.1"))->color, QColor(20, 20, 20)); // number 2: no title
        // Both boxes of animal 4 (generation 2, position 1 and generation 3, position 3 of the sample
        // numbering) carry its colour as frame and as a light fill.
        int coloured = 0;
        for (const PlacedItem& i : page.items)
            if (i.kind == PlacedItem::Kind::Rect && i.color == QColor(0xFF, 0xC0, 0x00)) {
                ++coloured;
                QVERIFY(i.fill.isValid() && i.fill.lightness() > 200);
            }
        QCOMPARE(coloured, 2);
        d.redTitles = false;
        doc = PrintedPedigree::layout(d, options());
        QCOMPARE(doc.pages.first().find(QStringLiteral("proband"))->color, QColor(20, 20, 20));
    }

    // One 80 by 60 image serves as background, logo, proband picture and the picture of every
    // known box in generations 1 and 2. Each box picture must stay inside its frame, keep the 4:3
    // ratio within 0.01, and overlap none of the box's texts.
    void picturesInsideTheirBoxesApartFromTheText() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dog.png"));
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(file));
        PedigreePrintData d = sample(5);
        d.proband.picture = file;
        d.logo = file;
        d.background = file;
        for (PedigreePrintBox& b : d.boxes)
            if (b.generation <= 2 && b.animal > 0) b.picture = file;
        const ReportDocument doc = PrintedPedigree::layout(d, options());
        const ReportPage& page = doc.pages.first();
        QCOMPARE(page.items.first().name, QStringLiteral("background")); // beneath everything
        QVERIFY(page.find(QStringLiteral("logo")));
        QVERIFY(page.find(QStringLiteral("proband picture")));
        for (const PedigreePrintBox& b : d.boxes) {
            if (b.picture.isEmpty()) continue;
            const QString id = QStringLiteral("g%1.%2").arg(b.generation).arg(b.position);
            const QRectF box = boxOf(page, id);
            const PlacedItem* picture = nullptr;
            for (const PlacedItem& i : page.items)
                if (i.name == id + QStringLiteral(" picture")) picture = &i;
            QVERIFY2(picture, qPrintable(id));
            QVERIFY(box.contains(picture->rectMm));
            // Kept in proportion.
            QVERIFY(qAbs(picture->rectMm.width() / picture->rectMm.height() - 80.0 / 60.0) < 0.01);
            for (const PlacedItem* t : page.findAll(id)) {
                QVERIFY2(!t->rectMm.intersects(picture->rectMm),
                         qPrintable(id + QStringLiteral(": ") + t->text));
                QVERIFY(box.contains(t->rectMm));
            }
        }
        QVERIFY(!dumpPageModel(doc).contains(QStringLiteral("OVERFLOW")));
    }

    // Each case fits a bold name into 60 mm, starting at 11 pt with 7 pt as the floor, within
    // maxLines lines. For example, "Asta" fits unchanged, while kLong limited to one line shrinks
    // and is marked.
    void fittingShrinksThenWrapsThenShortens() {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setBold(true);
        const double width = 60.0;
        struct Case {
            QString text;
            int maxLines;
            bool shrunk, wrapped, marked;
        };
        const QList<Case> cases = {
            {QStringLiteral("Asta"), 2, false, false, false},
            {QStringLiteral("Asta vom Lindenhainer Hof am See"), 2, true, false, false},
            {kLong, 2, true, true, false},
            {kLong, 1, true, false, true},
            {kLongest, 2, true, true, true},
        };
        for (const Case& c : cases) {
            const PrintedPedigree::Fit fit =
                PrintedPedigree::fitText(c.text, f, width, 11.0, 7.0, c.maxLines);
            QCOMPARE(fit.pointSize < 11.0, c.shrunk);
            QCOMPARE(fit.lines.size() > 1, c.wrapped);
            QCOMPARE(fit.lines.last().endsWith(PrintedPedigree::ellipsis()), c.marked);
            QVERIFY(fit.lines.size() <= c.maxLines);
            // Lines are measured at the size the fit chose, not at 11 pt.
            f.setPointSizeF(fit.pointSize);
            for (const QString& l : fit.lines)
                QVERIFY2(ReportMetrics::textWidthMm(f, l) <= width, qPrintable(l));
            // An unmarked fit may only move line breaks: rejoining the lines with single spaces
            // must give back the input.
            if (!c.marked) QCOMPARE(fit.lines.join(u' '), c.text); // nothing lost
        }
    }

    // Margins are tenths of a millimetre, and each side gains 8 mm. For example, left 100 gives 10
    // + 8 = 18 mm, right 50 gives 13, top 0 gives 8, and bottom 200 gives 28.
    void marginsOfTheSettings() {
        PedigreePrintData d;
        d.leftMargin = 100; // tenths of a millimetre
        d.rightMargin = 50;
        d.topMargin = 0;
        d.bottomMargin = 200;
        QCOMPARE(PrintedPedigree::contentRect(d, {297.0, 210.0}),
                 QRectF(18.0, 8.0, 297.0 - 18.0 - 13.0, 210.0 - 8.0 - 28.0));
        // Margins that leave nothing give the whole page.
        d.leftMargin = 2000;
        d.rightMargin = 1500;
        const QRectF r = PrintedPedigree::contentRect(d, {297.0, 210.0});
        QCOMPARE(r.left(), 0.0);
        QCOMPARE(r.width(), 297.0);
    }

    // One row per printable size; only the five-generation row is in English.
    void golden_data() {
        QTest::addColumn<int>("generations");
        QTest::addColumn<bool>("english");
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("5") << 5 << true;
        QTest::newRow("6") << 6 << false;
    }
    void golden() {
        QFETCH(int, generations);
        QFETCH(bool, english);
        const ReportDocument doc = PrintedPedigree::layout(sample(generations, english), options());
        // The dump of the laid-out page is compared with the golden file named after the
        // generation count, e.g. pedigree-4.
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("pedigree-%1").arg(generations));
    }
};

QV_QTEST(PrintedPedigreeTest)
#include "PrintedPedigreeTest.moc"
