// The page-model dump that golden files are made of: every kind of item, the fixed number format
// whatever the locale, rounding to 0.1 mm without "-0.0", escaping, and pictures by size only.

#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"

#include "QtTestMain.h"
#include <QtTest>

using namespace qv;

// Builds one page with one item of each kind, plus a copy of the text item narrowed to 2 mm, and
// compares the whole dump with one fixed string while the default locale is German. The expected
// text shows the rules the dump keeps: quotes, tabs and backslashes escaped; numbers to 0.1 mm
// with a point; colours as #rrggbb, or #aarrggbb when translucent; pictures by pixel size only.
class PageModelDumpTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindInAFixedFormat() {
        // A default-constructed QLocale takes the current default, so this keeps it for restoring
        // at the end.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // decimal comma must not leak in
        ReportDocument doc;
        doc.title = QStringLiteral("Liste \"A\"");
        doc.paperMm = {297.0, 210.0};
        doc.orientation = QPageLayout::Landscape;
        ReportPage page;
        page.number = 1;
        PlacedItem text;
        // These values test rounding: 10.04 must give 10.0, -0.04 must print as 0.0 rather than
        // -0.0, and 4.449 must give 4.4.
        text.rectMm = QRectF(10.04, -0.04, 50.0, 4.449);
        text.name = QStringLiteral("Titel");
        text.text = QStringLiteral("Müller\tA\\B");
        text.font = QFont(QStringLiteral("DejaVu Sans"));
        text.font.setPointSizeF(9.5);
        text.font.setBold(true);
        text.font.setItalic(true);
        text.color = QColor(0x2f, 0x4f, 0x6f);
        text.alignment = Qt::AlignRight | Qt::AlignVCenter;
        text.band = BandKind::Title;
        // A copy of the text item cut to a 2 mm width, far narrower than its text, so its line in
        // the dump ends with OVERFLOW and the excess width.
        PlacedItem narrow = text;
        narrow.name = QStringLiteral("Eng");
        narrow.rectMm.setWidth(2.0);
        narrow.band = BandKind::PageFooter;
        PlacedItem line;
        line.kind = PlacedItem::Kind::Line;
        // A line keeps its end points as the rect's corners, here a zero-height rect at y = 5,
        // dumped as from= and to=.
        line.rectMm = QRectF(QPointF(0.0, 5.0), QPointF(277.0, 5.0));
        line.penMm = 0.25;
        PlacedItem frame;
        frame.kind = PlacedItem::Kind::Rect;
        frame.rectMm = QRectF(0.0, 0.0, 277.0, 6.0);
        frame.fill = QColor(0xe6, 0xec, 0xf2);
        // Alpha 128 is below 255, so the expected colour carries the alpha byte first (#80000000);
        // penMm is not set here, and the expected pen=0.20 follows from that.
        frame.color = QColor(0, 0, 0, 128);
        PlacedItem picture;
        picture.kind = PlacedItem::Kind::Picture;
        picture.rectMm = QRectF(1.0, 2.0, 30.0, 20.0);
        // The pixels are never filled; only the 120x80 size reaches the dump, so their content
        // cannot change the result.
        picture.image = QImage(120, 80, QImage::Format_RGB32);
        page.items = {text, narrow, line, frame, picture};
        doc.pages = {page};

        // The overflow amount is text width minus the 2 mm box, measured with
        // ReportMetrics::textWidthMm and rounded to 0.1 mm, so the expectation follows whichever
        // font is installed.
        const QString expected =
            QStringLiteral(
                "# page model: millimetres from the paper's top left, rect=x,y widthxheight\n"
                "title: \"Liste \\\"A\\\"\"\n"
                "paper: 297.0x210.0 mm\n"
                "orientation: landscape\n"
                "pages: 1\n"
                "\n"
                "page 1 (5 items)\n"
                "  text name=\"Titel\" band=title rect=10.0,0.0 50.0x4.4 font=\"DejaVu "
                "Sans\",9.5pt,bold,italic "
                "color=#2f4f6f align=right|vcenter text=\"Müller\\tA\\\\B\"\n"
                "  text name=\"Eng\" band=page-footer rect=10.0,0.0 2.0x4.4 font=\"DejaVu "
                "Sans\",9.5pt,bold,italic "
                "color=#2f4f6f align=right|vcenter text=\"Müller\\tA\\\\B\" OVERFLOW=%1\n"
                "  line name=\"\" band=detail from=0.0,5.0 to=277.0,5.0 pen=0.25 color=#000000\n"
                "  rect name=\"\" band=detail rect=0.0,0.0 277.0x6.0 pen=0.20 color=#80000000 fill=#e6ecf2\n"
                "  picture name=\"\" band=detail rect=1.0,2.0 30.0x20.0 image=120x80px\n")
                .arg(QString::number(
                    std::round((ReportMetrics::textWidthMm(text.font, text.text) - 2.0) * 10) / 10, 'f', 1));
        QCOMPARE(dumpPageModel(doc), expected);
        // Puts back the default locale saved at the start.
        QLocale::setDefault(before);
    }
};

QV_QTEST(PageModelDumpTest)
#include "PageModelDumpTest.moc"
