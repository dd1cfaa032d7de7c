/*
 * Runs ReportDefinition::layout end to end and checks the ReportDocument it returns. The tests
 * cover pagination of a list report, memos that grow, wrap and break across pages, nested groups,
 * forms and empty lists, child bands and print conditions, translation by tag, pictures, page
 * counts and value formatting, and text that shrinks to fit. The helpers build numbered rows and a
 * standard list report, then read placed items back by name through findAll and find. Most checks
 * compare millimetre positions with the paper offsets and with the top of the page footer.
 */
#include "reports/ReportDefinition.h"
#include "reports/ReportMetrics.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QTest>

using namespace qv;

namespace {

// Rows are numbered from 1, so row i has Name "Hund i" and Ort "Ort i"; a count of 0 gives an
// empty vector.
QVector<QVariantMap> nameRows(int count) {
    QVector<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantMap{{QStringLiteral("Name"), QStringLiteral("Hund %1").arg(i)},
                                {QStringLiteral("Ort"), QStringLiteral("Ort %1").arg(i)}});
    return rows;
}

// A list report as the program's printouts build them: title, column header, one line per row,
// footer with the web site and the page number.
ReportDefinition listReport(int rowCount, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    ReportDefinition def;
    def.title = QStringLiteral("Liste");
    def.paper.orientation = orientation;
    // Left 15 mm and top 7 mm; pagination expects the title's top left at exactly (15, 7).
    def.paper.setPrintOffsets(15.0, 7.0);
    def.titleBand.heightMm = 15.0;
    // The last argument of addLabel is the tag that translationByTag looks up: 5 for the title and
    // 6 for KopfName, while the Ort header has none.
    def.titleBand.addLabel(0, 0, 120, 8, QStringLiteral("Hundeliste"), 5).setName("Titel").setPointSize(14);
    def.columnHeader.heightMm = 7.0;
    def.columnHeader.addLabel(0, 1, 60, 5, QStringLiteral("Name"), 6).setName("KopfName").setBold();
    def.columnHeader.addLabel(70, 1, 60, 5, QStringLiteral("Ort")).setName("KopfOrt").setBold();
    // A rule at 6.5 mm, inside the 7 mm header, across the full content width.
    def.columnHeader.addLine(0, 6.5, def.paper.contentWidthMm(), 6.5);
    // Rows are 6 mm high; the row counts in pagination_data come from dividing the free body
    // height by this.
    def.detail.heightMm = 6.0;
    def.detail.addField(0, 0.5, 60, 5, QStringLiteral("Name"));
    def.detail.addField(70, 0.5, 60, 5, QStringLiteral("Ort"));
    def.addStandardPageFooter(QStringLiteral("www.quenvora.example"));
    def.setRows(nameRows(rowCount));
    return def;
}

// The top of the page footer on the paper: height minus bottom margin minus footer height, e.g.
// 297 - 10 - 8 = 279 in portrait. No body item may end below it.
double footerTop(const ReportDefinition& def) {
    return def.paper.heightMm() - def.paper.bottomMm - def.pageFooter.heightMm;
}

// Texts of every item placed under that name on the page, in findAll's order; the list is empty if
// there are none.
QStringList textsOf(const ReportPage& page, const QString& name) {
    QStringList out;
    for (const PlacedItem* item : page.findAll(name))
        out.append(item->text);
    return out;
}

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void pagination_data();
    void pagination();
    void growingMemoBreaksAcrossPages();
    void memoPushesItemsBelowAndStretchesFrame();
    void groupsNestAndCloseInOrder();
    void groupHeaderDoesNotStandAloneAtPageFoot();
    void formsAndEmptyLists();
    void childBandsAndConditions();
    void translationByTag();
    void picturesKeepAspectOrStretch();
    void pageCountAndValueFormatting();
    void shrinkingTextsStayInTheirBoxes();
};

void ReportLayoutTest::pagination_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // Portrait: 297 - 7 top - 10 bottom - 8 footer = 272 mm body; page 1 loses 15 + 7 to title and
    // header (41 rows of 6 mm), later pages 7 (44 rows).
    QTest::newRow("portrait one page") << int(QPageLayout::Portrait) << 41 << 1;
    QTest::newRow("portrait spills") << int(QPageLayout::Portrait) << 42 << 2;
    // 41 rows fill page 1 and 44 fill page 2, so one more row opens page 3.
    QTest::newRow("portrait three pages") << int(QPageLayout::Portrait) << 41 + 44 + 1 << 3;
    // The landscape body is 210 - 7 - 10 - 8 = 185 mm, so page 1 holds (185 - 22) / 6 = 27 rows
    // and 40 rows must spill.
    QTest::newRow("landscape spills") << int(QPageLayout::Landscape) << 40 << 2;
}

void ReportLayoutTest::pagination() {
    QFETCH(int, orientation);
    QFETCH(int, rows);
    QFETCH(int, pages);
    // The orientation is carried as an int through the data table and cast back here.
    const ReportDefinition def = listReport(rows, QPageLayout::Orientation(orientation));
    const ReportDocument doc = def.layout();

    QCOMPARE(doc.pageCount(), pages);
    QCOMPARE(doc.paperMm, QSizeF(def.paper.widthMm(), def.paper.heightMm()));
    QStringList names;
    for (const ReportPage& page : doc.pages) {
        // Column header on every page, title only on the first, "Seite n" in every footer.
        QCOMPARE(textsOf(page, "KopfName"), QStringList{"Name"});
        QCOMPARE(page.findAll("Titel").size(), page.number == 1 ? 1 : 0);
        QCOMPARE(textsOf(page, "PageNumber"), QStringList{QStringLiteral("Seite %1").arg(page.number)});
        QVERIFY(page.hasText("www.quenvora.example"));
        const double headerBottom = page.find("KopfName")->rectMm.bottom();
        for (const PlacedItem* item : page.findAll("Name")) {
            // The 1e-6 tolerance covers rounding in the sums of 6 mm rows, so a row that ends
            // exactly on the footer top still counts as fitting.
            QVERIFY2(item->rectMm.bottom() <= footerTop(def) + 1e-6, qPrintable(item->text));
            // Strictly below: KopfName ends 1 mm before the 7 mm header does, and the detail field
            // starts 0.5 mm into its band.
            QVERIFY(item->rectMm.top() > headerBottom);
            names.append(item->text);
        }
        const PlacedItem* footer = page.find("PageNumber");
        // The page number label sits 2.5 mm into the footer band.
        QCOMPARE(footer->rectMm.top(), footerTop(def) + 2.5);
    }
    // Every row exactly once, in order.
    QStringList expected;
    for (int i = 1; i <= rows; ++i)
        expected.append(QStringLiteral("Hund %1").arg(i));
    // The comparison catches rows dropped or repeated at a page break as well as rows out of
    // order.
    QCOMPARE(names, expected);

    // The margins from Drucklinks and Druckoben shift the whole layout.
    const PlacedItem* title = doc.pages[0].find("Titel");
    // The title label sits at (0, 0) in its band, so on the paper it lands exactly on the left and
    // top offsets.
    QCOMPARE(title->rectMm.topLeft(), QPointF(15.0, 7.0));
    // On later pages the column header comes first, so KopfName's 1 mm offset sits directly under
    // the 7 mm top margin.
    if (pages > 1) QCOMPARE(doc.pages[1].find("KopfName")->rectMm.top(), 7.0 + 1.0);
}

void ReportLayoutTest::growingMemoBreaksAcrossPages() {
    ReportDefinition def;
    def.addStandardPageFooter(QStringLiteral("www.quenvora.example"));
    // A 100 mm title band takes most of page 1, so the memo has to break.
    def.titleBand.heightMm = 100.0;
    def.titleBand.addLabel(0, 0, 100, 8, QStringLiteral("Kopf"));
    QStringList paragraphs;
    for (int i = 1; i <= 60; ++i)
        paragraphs.append(
            QStringLiteral("Absatz %1: Der Rüde zeigte bei der Ausstellung ein sehr gutes Gangwerk "
                           "und einen ausgeglichenen Charakter.")
                .arg(i));
    const QString memoText = paragraphs.join('\n');
    def.detail.heightMm = 20.0;
    def.detail.addLabel(0, 0, 40, 5, QStringLiteral("Bemerkung:")).setName("Label");
    // The memo's 10 mm design height grows to hold every wrapped line; each line is placed as its
    // own "Memo" item.
    def.detail.addMemo(0, 6, 120, 10, memoText).setName("Memo");
    // setStretch makes the frame follow the grown band; the loop below expects one piece of it on
    // each page.
    def.detail.addFrame(0, 0, 130, 20).setName("Rahmen").setStretch();
    // Ende sits at 16 mm, below the memo's design bottom, so it must move down with the memo's
    // growth.
    def.detail.addLabel(0, 16, 40, 4, QStringLiteral("Ende")).setName("Ende");
    const ReportDocument doc = def.layout();

    const QFont font = def.font;
    // The reference wrap at the memo's 120 mm width in the definition's font; the lines gathered
    // over all pages must equal it line for line.
    const QStringList expected = ReportMetrics::wrap(memoText, font, 120.0);
    QVERIFY(expected.size() > 60); // paragraphs wrap
    QVERIFY(doc.pageCount() >= 2);

    QStringList lines;
    for (const ReportPage& page : doc.pages) {
        for (const PlacedItem* item : page.findAll("Memo")) {
            QVERIFY(item->rectMm.bottom() <= footerTop(def) + 1e-6);
            QVERIFY(ReportMetrics::textWidthMm(item->font, item->text) <= 120.0 + 1e-6);
            lines.append(item->text);
        }
        // The frame is cut at the break: one piece on every page the memo runs over.
        const auto frames = page.findAll("Rahmen");
        QCOMPARE(frames.size(), 1);
        QVERIFY(frames[0]->rectMm.bottom() <= footerTop(def) + 1e-6);
    }
    QCOMPARE(lines, expected);
    // Page 1 is filled before breaking, the memo continues at the top of page 2.
    const auto firstPage = doc.pages[0].findAll("Memo");
    // Page 1 is full: the gap left above the footer is smaller than one memo line, or else another
    // line would have fitted.
    QVERIFY(footerTop(def) - firstPage.last()->rectMm.bottom() < firstPage.last()->rectMm.height());
    // Nothing repeats above the body on page 2 in this definition, so the memo goes on right at
    // the top margin.
    QCOMPARE(doc.pages[1].findAll("Memo").first()->rectMm.top(), def.paper.topMm);
    // The label below the memo follows the memo's last line on the last page.
    const ReportPage& last = doc.pages.last();
    QCOMPARE(last.findAll("Ende").size(), 1);
    QVERIFY(last.find("Ende")->rectMm.top() >= last.findAll("Memo").last()->rectMm.bottom() - 1e-6);
    // The label above the memo prints once, on page 1, and is not repeated after the break.
    QCOMPARE(doc.pages[0].findAll("Label").size(), 1);
}

void ReportLayoutTest::memoPushesItemsBelowAndStretchesFrame() {
    ReportDefinition def;
    // The first row's text has five lines and the second has one, so only the first row's band
    // grows.
    def.setRows(QVector<QVariantMap>{{{"Text", "eins\nzwei\ndrei\nvier\nfünf"}}, {{"Text", "kurz"}}});
    def.detail.heightMm = 12.0;
    def.detail.addMemoField(0, 2, 80, 5, "Text");
    def.detail.addLabel(90, 2, 20, 5, QStringLiteral("rechts")).setName("Rechts"); // beside: stays
    def.detail.addLabel(0, 7, 20, 4, QStringLiteral("unten")).setName("Unten");    // below: pushed
    def.detail.addFrame(0, 0, 120, 12).setName("Rahmen").setStretch();
    const ReportDocument doc = def.layout();
    const ReportPage& page = doc.pages[0];

    const double line = ReportMetrics::lineHeightMm(def.font);
    // Growth is five lines minus the 5 mm design height; with a 4 mm line, for example, it would
    // be 20 - 5 = 15 mm.
    const double growth = 5 * line - 5.0;
    const auto memo = page.findAll("Text");
    // Each memo line is its own item: five for the first row plus one for the second make six.
    QCOMPARE(memo.size(), 6);
    const auto right = page.findAll("Rechts");
    const auto below = page.findAll("Unten");
    const auto frames = page.findAll("Rahmen");
    // Rechts shares the memo's top, so it stands beside the memo rather than below it and does not
    // move.
    QCOMPARE(right[0]->rectMm.top(), memo[0]->rectMm.top());
    // Unten starts at 7 mm, below the memo's 2 mm top, so it is pushed down by the full growth.
    QVERIFY(qAbs(below[0]->rectMm.top() - (def.paper.topMm + 7.0 + growth)) < 1e-6);
    QVERIFY(qAbs(frames[0]->rectMm.height() - (12.0 + growth)) < 1e-6);
    // The second row starts below the grown first one and keeps its design height.
    QVERIFY(qAbs(frames[1]->rectMm.top() - frames[0]->rectMm.bottom()) < 1e-6);
    QCOMPARE(frames[1]->rectMm.height(), 12.0);
    QCOMPARE(memo[5]->text, QStringLiteral("kurz"));
}

void ReportLayoutTest::groupsNestAndCloseInOrder() {
    ReportDefinition def;
    QVector<QVariantMap> rows;
    const QList<QStringList> data = {{"Boxer", "m", "Ajax"},
                                     {"Boxer", "m", "Bruno"},
                                     {"Boxer", "w", "Cora"},
                                     {"Pudel", "w", "Dina"},
                                     {"Pudel", "w", "Ella"}};
    for (const QStringList& r : data)
        rows.append(QVariantMap{{"Rasse", r[0]}, {"Geschlecht", r[1]}, {"Name", r[2]}});
    def.setRows(rows);
    int count = 0;
    // Groups are added outermost first; the breed group is keyed by a field name.
    ReportGroup& breed = def.addGroup(QStringLiteral("Rasse"), 6, 6);
    breed.header.addText(0, 0, 80, 5,
                         [](const ReportContext& c) { return "Rasse " + c.field("Rasse").toString(); });
    breed.footer.addText(0, 0, 80, 5,
                         [&](const ReportContext& c) { return "Ende " + c.field("Rasse").toString(); });
    // The inner group is keyed by a function of the row, so any change of its value opens a new
    // Geschlecht section.
    ReportGroup& sex = def.addGroup([](const ReportContext& c) { return c.field("Geschlecht"); }, 5, 5);
    sex.header.addText(5, 0, 80, 5, [&](const ReportContext& c) {
        // count is reset when the sex header is laid out and raised for each detail row, so Anzahl
        // is right only if bands are evaluated in print order.
        count = 0;
        return "Geschlecht " + c.field("Geschlecht").toString();
    });
    sex.footer.addText(5, 0, 80, 5,
                       [&](const ReportContext&) { return QStringLiteral("Anzahl %1").arg(count); });
    def.detail.heightMm = 5;
    def.detail.addText(10, 0, 80, 5, [&](const ReportContext& c) {
        ++count;
        return c.field("Name");
    });
    def.summary.heightMm = 6;
    def.summary.addLabel(0, 0, 80, 5, QStringLiteral("Schluss"));

    // Boxer's last row and Pudel's first are both "w", yet a new Geschlecht header follows "Ende
    // Boxer": a change in the outer group closes and reopens the inner one.
    const QStringList expected = {"Rasse Boxer", "Geschlecht m", "Ajax",         "Bruno",
                                  "Anzahl 2",    "Geschlecht w", "Cora",         "Anzahl 1",
                                  "Ende Boxer",  "Rasse Pudel",  "Geschlecht w", "Dina",
                                  "Ella",        "Anzahl 2",     "Ende Pudel",   "Schluss"};
    QCOMPARE(def.layout().allTexts(), expected);
}

void ReportLayoutTest::groupHeaderDoesNotStandAloneAtPageFoot() {
    ReportDefinition def;
    QVector<QVariantMap> rows;
    for (int i = 0; i < 60; ++i)
        rows.append(QVariantMap{{"Key", i < 45 ? "A" : "B"}, {"Name", QString::number(i)}});
    def.setRows(rows);
    ReportGroup& group = def.addGroup(QStringLiteral("Key"), 8);
    group.header.addField(0, 0, 50, 6, "Key").setName("Kopf");
    def.detail.heightMm = 6.0;
    def.detail.addField(0, 0, 50, 5, "Name");
    // Body 297 - 10 - 10 = 277: A header 8 + 44 rows of 6 leave 5 mm, too little for B's header and
    // a first row, so header B opens page 2 together with its row.
    const ReportDocument doc = def.layout();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(textsOf(doc.pages[1], "Kopf"), QStringList{"B"});
    // Header A plus 45 rows would need 8 + 45 × 6 = 278 mm, so row "44", the last A row, opens
    // page 2 and header B follows directly after it.
    QCOMPARE(doc.pages[1].texts().first(), QStringLiteral("44"));
    QCOMPARE(doc.pages[1].texts().at(1), QStringLiteral("B"));
}

void ReportLayoutTest::formsAndEmptyLists() {
    // Without a row source the detail band is a form and prints once.
    ReportDefinition form;
    form.detail.heightMm = 10;
    // With no rows, c.row is -1; any other value would print "?".
    form.detail.addText(0, 0, 50, 5, [](const ReportContext& c) { return c.row == -1 ? "Formular" : "?"; });
    QCOMPARE(form.layout().allTexts(), QStringList{"Formular"});

    // An empty list still prints its title, column header, summary and footer.
    ReportDefinition list = listReport(0);
    list.summary.heightMm = 6;
    list.summary.addLabel(0, 0, 50, 5, QStringLiteral("Keine weiteren"));
    const ReportDocument doc = list.layout();
    QCOMPARE(doc.pageCount(), 1);
    // The order is title, the two header labels, summary, then footer; there are no detail texts
    // because there are no rows.
    QCOMPARE(doc.pages[0].texts(),
             (QStringList{"Hundeliste", "Name", "Ort", "Keine weiteren", "www.quenvora.example", "Seite 1"}));
}

void ReportLayoutTest::childBandsAndConditions() {
    ReportDefinition def = listReport(3);
    // With the column header disabled, its Name and Ort labels are missing from the expected
    // texts.
    def.columnHeader.enabled = false;
    // Rows are counted from 0 here, so row 1 is "Hund 2", the row that is suppressed.
    def.detail.printIf = [](const ReportContext& c) { return c.row != 1; };
    // The expected texts show the child printing after each printed parent row and staying out
    // when its parent is suppressed.
    ReportBand& child = def.detail.addChild(5, "Kind");
    child.addText(5, 0, 50, 5,
                  [](const ReportContext& c) { return "Kind von " + c.field("Name").toString(); });
    const ReportDocument doc = def.layout();
    QCOMPARE(doc.pages[0].texts(),
             (QStringList{"Hundeliste", "Hund 1", "Ort 1", "Kind von Hund 1", "Hund 3", "Ort 3",
                          "Kind von Hund 3", "www.quenvora.example", "Seite 1"}));
}

void ReportLayoutTest::translationByTag() {
    ReportDefinition def = listReport(1);
    def.title = QStringLiteral("Liste");
    def.titleTag = 4;
    def.pageFooter.item("PageNumber")->tag = 7;
    // The callback gets each tag with the current text; returning an empty string keeps the text.
    def.translate([](int tag, const QString& current) -> QString {
        switch (tag) {
        case 4:
            return QStringLiteral("List");
        case 5:
            // The placed title drops the "&" before "D" but keeps "& ", as the check on Titel
            // expects.
            return QStringLiteral("&Dog list & more");
        case 7:
            // Only the word is replaced; the page number is still appended, giving "Page 1".
            return QStringLiteral("Page");
        default:
            return QString(); // no row in the language table: unchanged
        }
    });
    const ReportDocument doc = def.layout();
    QCOMPARE(doc.title, QStringLiteral("List"));
    QCOMPARE(doc.pages[0].find("Titel")->text, QStringLiteral("Dog list & more"));
    QCOMPARE(doc.pages[0].find("KopfName")->text, QStringLiteral("Name")); // tag 6 has no row
    QCOMPARE(doc.pages[0].find("PageNumber")->text, QStringLiteral("Page 1"));
    QCOMPARE(doc.pages[0].find("KopfOrt")->text, QStringLiteral("Ort")); // tag 0: never asked
}

void ReportLayoutTest::picturesKeepAspectOrStretch() {
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ReportDefinition def;
    // With offsets of 10 and 10, the band origin maps to (10, 10) mm on the paper.
    def.paper.setPrintOffsets(10, 10);
    def.detail.heightMm = 50;
    def.detail.addPicture(0, 0, 40, 40, wide).setName("Aspect");
    def.detail.addPicture(50, 0, 40, 40, wide, PictureMode::Stretch).setName("Stretch");
    def.detail.addPictureField(100, 0, 40, 40, "Bild").setName("Missing"); // no value: nothing placed
    const ReportPage page = def.layout().pages[0];
    // A 200x100 image in a 40x40 box keeps its 2:1 ratio: 40 wide and 20 high, centred at 10 + (40
    // - 20) / 2 = 20.
    QCOMPARE(page.find("Aspect")->rectMm, QRectF(10, 20, 40, 20));
    // Stretch fills the whole box, at x = 50 + 10 = 60.
    QCOMPARE(page.find("Stretch")->rectMm, QRectF(60, 10, 40, 40));
    QVERIFY(!page.find("Missing"));
}

void ReportLayoutTest::pageCountAndValueFormatting() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ReportDefinition def = listReport(50);
    // PageCount shows the total number of pages, which is known only after the whole layout; here
    // 50 rows give 2.
    def.pageFooter.addPageCount(170, 2.5, 10, 5);
    def.detail.addField(140, 0.5, 20, 5, "Gewicht");
    def.detail.addField(160, 0.5, 20, 5, "Datum");
    def.detail.addField(180, 0.5, 20, 5, "Anzahl").setFormat([](const QVariant& v) {
        return "#" + v.toString();
    });
    QVector<QVariantMap> rows = nameRows(50);
    // Only row 0 gets the extra fields; the other rows lack them, so row 1's Gewicht prints empty.
    rows[0]["Gewicht"] = 1234.5;
    rows[0]["Datum"] = QDate(2024, 3, 9);
    rows[0]["Anzahl"] = 7;
    def.setRows(rows);
    const ReportDocument doc = def.layout();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages[0].find("PageCount")->text, QStringLiteral("2"));
    // Under the German default locale a double prints with a decimal comma and no group separator.
    QCOMPARE(doc.pages[0].find("Gewicht")->text, QStringLiteral("1234,5"));
    QCOMPARE(doc.pages[0].find("Datum")->text, QStringLiteral("09.03.2024")); // four-digit years
    QCOMPARE(doc.pages[0].find("Anzahl")->text, QStringLiteral("#7"));
    QCOMPARE(doc.pages[0].findAll("Gewicht")[1]->text, QString()); // missing field prints nothing
    QLocale::setDefault(QLocale::c());
}

// A text with a least size is set smaller until it fits its box and cut with "…" below that size; a
// text that fits keeps its size, and a text without a least size is left as it is.
void ReportLayoutTest::shrinkingTextsStayInTheirBoxes() {
    ReportDefinition def;
    def.detail.heightMm = 20.0;
    const QString longName = QStringLiteral("Ch. Amadeus vom Schwarzwaldhof zu Hohenlimburg-Letmathe");
    // setShrink(6) sets the least size; the short name fits in 80 mm and keeps 10 pt.
    def.detail.addLabel(0, 0, 80, 5, QStringLiteral("Bello")).setName("fits").setPointSize(10).setShrink(6);
    def.detail.addLabel(0, 5, 80, 5, longName).setName("smaller").setPointSize(10).setShrink(6);
    // In 30 mm the long name does not fit even at 6 pt, so it stays at 6 pt and is cut.
    def.detail.addLabel(0, 10, 30, 5, longName).setName("cut").setPointSize(10).setShrink(6);
    def.detail.addLabel(0, 15, 30, 5, longName).setName("as is").setPointSize(10);
    // value(0) gives a default page instead of indexing an empty page list.
    const ReportPage page = def.layout().pages.value(0);
    const PlacedItem* fits = page.find("fits");
    const PlacedItem* smaller = page.find("smaller");
    const PlacedItem* cut = page.find("cut");
    QCOMPARE(fits->font.pointSizeF(), 10.0);
    QVERIFY(smaller->font.pointSizeF() < 10.0 && smaller->font.pointSizeF() >= 6.0);
    QCOMPARE(smaller->text, longName);
    QVERIFY(ReportMetrics::textWidthMm(smaller->font, smaller->text) <= 80.0);
    QCOMPARE(cut->font.pointSizeF(), 6.0);
    QVERIFY(cut->text.endsWith(QChar(0x2026)));
    QVERIFY(ReportMetrics::textWidthMm(cut->font, cut->text) <= 30.0);
    QCOMPARE(page.find("as is")->text, longName);
}

QV_QTEST(ReportLayoutTest)

#include "ReportLayoutTest.moc"
