/*
 * Lays out a two-page landscape address list and checks what each output path makes of it. The PDF
 * from ReportRenderer::writePdf is read back with the external pdftotext tool, a raster from
 * renderImage is sampled for ink inside and outside the margins, and the preview dialog is run
 * modally and closed from a zero-delay timer. addressList builds the shared definition: a coloured
 * title block with a painted logo, a grey column header, six fields per row, a summary memo, the
 * standard footer and 40 rows.
 */
#include "reports/ReportDefinition.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qv;

namespace {

// An address list like the address book prints it, with a coloured header block and a picture,
// long enough for two pages.
ReportDefinition addressList() {
    ReportDefinition def;
    def.title = QStringLiteral("Adressenliste");
    def.paper.orientation = QPageLayout::Landscape;
    def.paper.setPrintOffsets(10.0, 7.0);
    // The content width between the margins; the frames and the row rule span it, so they follow
    // the landscape width.
    const double width = def.paper.contentWidthMm();

    // The logo is painted in code, so the test needs no image file.
    QImage logo(120, 80, QImage::Format_RGB32);
    QPainter p(&logo);
    p.fillRect(logo.rect(), QColor(40, 90, 160));
    p.setBrush(QColor(240, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(30, 10, 60, 60));
    // Painting ends before the image goes to the title band.
    p.end();

    def.titleBand.heightMm = 20.0;
    def.titleBand.addFrame(0, 0, width, 16, 0.3).setFill(QColor(225, 235, 250)).setColor(QColor(40, 90, 160));
    def.titleBand.addPicture(2, 1, 21, 14, logo);
    // 101 is the label's tag; the text is searched for on page 1 of the PDF.
    def.titleBand.addLabel(28, 3, 150, 9, QStringLiteral(" Adressenliste vom ") + "01.02.2024", 101)
        .setName("Titel")
        .setPointSize(16)
        .setBold()
        .setColor(QColor(40, 90, 160));
    def.titleBand.addLabel(width - 80, 6, 78, 6, QStringLiteral("Zwinger vom Mühlenbach"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setItalic();

    // Column widths in mm; each header label starts 1 mm into its column and is 2 mm narrower than
    // it.
    const QList<QPair<QString, double>> columns = {{"Name", 55}, {"Straße", 50},  {"Telefon", 35},
                                                   {"Ort", 40},  {"Zwinger", 50}, {"Land", 30}};
    // Field names are matched to columns by index, so the "Straße" column reads the field
    // "Strasse".
    const QStringList fields = {"Anzeige", "Strasse", "Telefon", "Ort", "Zwinger", "Land"};
    def.columnHeader.heightMm = 7.0;
    def.columnHeader.addFrame(0, 0, width, 6.5, 0).setFill(QColor(220, 220, 220));
    double x = 1.0;
    for (const auto& [title, w] : columns) {
        def.columnHeader.addLabel(x, 1.2, w - 2, 5, title).setName("Kopf").setBold().setPointSize(9);
        x += w;
    }
    def.detail.heightMm = 5.5;
    x = 1.0;
    for (int i = 0; i < fields.size(); ++i) {
        def.detail.addField(x, 0.7, columns[i].second - 2, 4.5, fields[i]).setPointSize(i == 0 ? 9 : 8);
        x += columns[i].second;
    }
    def.detail.addLine(0, 5.5, width, 5.5, 0.1).setColor(QColor(170, 170, 170));
    def.summary.heightMm = 30.0;
    def.summary.addLabel(0, 4, 60, 5, QStringLiteral("Bemerkung:")).setBold();
    def.summary.addMemo(
        0, 10, 150, 10,
        QStringLiteral("Alle Adressen wurden aus dem Adressbuch übernommen. Änderungen bitte im "
                       "Adressbuch vornehmen, nicht in dieser Liste; die Liste wird bei jedem "
                       "Druck neu erstellt."));
    def.addStandardPageFooter(QStringLiteral("Erstellt mit Quenvora – www.quenvora.example"));

    const QStringList names = {"Müller", "Meier",  "Özdemir",  "Schäfer",
                               "Weiß",   "Becker", "Hoffmann", "Krüger"};
    QVector<QVariantMap> rows;
    // Names repeat every 8 rows, so i = 39 gives "Krüger, Anna 40", the last row that is looked
    // for on page 2.
    for (int i = 0; i < 40; ++i) {
        const QString name = names[i % names.size()];
        rows.append(QVariantMap{{"Anzeige", QStringLiteral("%1, Anna %2").arg(name).arg(i + 1)},
                                {"Strasse", QStringLiteral("Lindenweg %1").arg(i + 3)},
                                {"Telefon", QStringLiteral("0421 55%1").arg(i, 3, 10, QLatin1Char('0'))},
                                {"Ort", i % 3 ? QStringLiteral("Bremen") : QStringLiteral("Köln")},
                                {"Zwinger", QStringLiteral("vom Grünen Tal")},
                                {"Land", QStringLiteral("Deutschland")}});
    }
    def.setRows(rows);
    return def;
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void pdfTextReadsBack();
    void imageShowsTextInsideMargins();
    void realPreviewDialogShowsEveryPage();
};

void ReportOutputTest::pdfTextReadsBack() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skips rather than fails when the tool is not installed.
    if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    const ReportDocument doc = addressList().layout();
    QCOMPARE(doc.pageCount(), 2);

    QTemporaryDir dir;
    // QV_REPORT_KEEP names a folder to keep the PDF in, for looking at it.
    const QString keep = qEnvironmentVariable("QV_REPORT_KEEP");
    // Without QV_REPORT_KEEP the file lives in the temporary folder, which QTemporaryDir removes
    // when dir is destroyed.
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/adressen.pdf");
    QVERIFY(ReportRenderer::writePdf(doc, pdf));
    if (!keep.isEmpty())
        QVERIFY(ReportRenderer::renderImage(doc, 1, 100.0).save(keep + QStringLiteral("/adressen-2.png")));

    QStringList pages;
    for (int page = 1; page <= 2; ++page) {
        QProcess proc;
        // -f and -l with the same number extract that page alone; -layout keeps the columns side
        // by side, and "-" writes the text to stdout.
        proc.start(pdftotext,
                   {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        QVERIFY(proc.waitForFinished(30000));
        QCOMPARE(proc.exitCode(), 0);
        pages.append(QString::fromUtf8(proc.readAllStandardOutput()));
    }
    QVERIFY2(pages[0].contains("Adressenliste vom 01.02.2024"), qPrintable(pages[0]));
    QVERIFY(pages[0].contains("Müller, Anna 1"));
    QVERIFY(pages[0].contains("Straße"));
    QVERIFY(pages[0].contains("Seite 1"));
    QVERIFY(pages[0].contains("www.quenvora.example"));
    QVERIFY(!pages[0].contains("Seite 2"));
    // Page 2: the column header again, the last rows, the summary memo, its own page number.
    QVERIFY(pages[1].contains("Straße"));
    QVERIFY(pages[1].contains("Krüger, Anna 40"));
    QVERIFY(pages[1].contains("Änderungen"));
    QVERIFY(pages[1].contains("Seite 2"));
    // The title band prints only on page 1.
    QVERIFY(!pages[1].contains("Adressenliste vom"));
}

void ReportOutputTest::imageShowsTextInsideMargins() {
    ReportDefinition def;
    // Left 20 mm and top 30 mm, so the label at (0, 0) lands at (20, 30) mm.
    def.paper.setPrintOffsets(20.0, 30.0);
    def.detail.heightMm = 20;
    def.detail.addLabel(0, 0, 100, 15, QStringLiteral("MMMMMMMM")).setPointSize(30).setBold();
    const QImage image = ReportRenderer::renderImage(def.layout(), 0, 100.0);
    // At 100 dpi, A4 is 210 / 25.4 × 100 ≈ 827 by 297 / 25.4 × 100 ≈ 1169 pixels.
    QCOMPARE(image.size(), QSize(qRound(210 / 25.4 * 100), qRound(297 / 25.4 * 100)));
    // Counts pixels with a grey value below 128 inside a millimetre rectangle, with edges
    // converted at 100 dpi and truncated.
    auto darkIn = [&](const QRectF& mm) {
        int dark = 0;
        for (int y = int(mm.top() / 25.4 * 100); y < int(mm.bottom() / 25.4 * 100); ++y)
            for (int x = int(mm.left() / 25.4 * 100); x < int(mm.right() / 25.4 * 100); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    // Ink inside the label's place; nothing in the margins above and to the left of it.
    QVERIFY(darkIn(QRectF(20, 30, 100, 15)) > 500);
    // Both margin strips stop 0.5 mm short of the label's edges.
    QCOMPARE(darkIn(QRectF(0, 0, 210, 29.5)), 0);
    QCOMPARE(darkIn(QRectF(0, 0, 19.5, 297)), 0);
    // 30 pt capitals are about 7.5 mm high: the glyphs are scaled, not drawn at screen size.
    int lastInkRow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) lastInkRow = y;
    // The last row with ink must lie 6 to 12 mm below the 30 mm top, that is between about 141.7
    // and 165.4 pixels; the label is the only ink on the page.
    QVERIFY(lastInkRow > (30 + 6) / 25.4 * 100 && lastInkRow < (30 + 12) / 25.4 * 100);
}

void ReportOutputTest::realPreviewDialogShowsEveryPage() {
    const ReportDocument doc = addressList().layout();
    // The printer is set to A4; the checks at the end expect that size to survive while the
    // orientation comes from the document.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ReportPreviewDialog dialog(doc, printer);
    int pagesShown = -1;
    // exec blocks in its own event loop; this zero-delay timer runs inside that loop, reads the
    // preview widget's page count and rejects the dialog so exec returns. pagesShown stays -1 if
    // no preview widget is found.
    QTimer::singleShot(0, [&] {
        if (auto* widget = dialog.findChild<QPrintPreviewWidget*>()) pagesShown = widget->pageCount();
        dialog.reject();
    });
    dialog.exec();
    // The window title is the document's title.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Adressenliste"));
    QCOMPARE(pagesShown, 2);
    QCOMPARE(dialog.document().allTexts(), doc.allTexts());
    // The printer keeps its paper and takes the document's orientation.
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

QV_QTEST(ReportOutputTest)

#include "ReportOutputTest.moc"
