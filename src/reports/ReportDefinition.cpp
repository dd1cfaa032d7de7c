/*
 * Builds report definitions in code and prepares them for layout. Each add* helper appends an item
 * to a band's std::list and returns a reference, so setters can be chained. Groups get their own
 * header and footer bands, and the definition also holds the title, paper, font and row source.
 * translate and item reach every band through forEachBand and recurse into child bands, so nested
 * items are found and translated too. Translation rewrites item texts in place, so it has to run
 * before layout() for the translated texts to be placed.
 */
#include "reports/ReportDefinition.h"

#include "language/LanguageService.h"

#include "reports/ReportLayout.h"

namespace qv {

namespace {

// Sets only the kind and the rectangle of a default item; each caller fills in the fields its kind
// needs. Returning the list element by reference keeps chained setters valid after later adds.
ReportItem& add(ReportBand& band, ReportItem::Kind kind, double x, double y, double w, double h) {
    ReportItem& item = band.items.emplace_back();
    item.kind = kind;
    item.rectMm = QRectF(x, y, w, h);
    return item;
}

// Removes only the first '&': "&&Save" becomes "&Save" and "A&B&C" becomes "AB&C". Text without an
// '&' comes back unchanged.
QString withoutFirstAmpersand(QString text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at >= 0) text.remove(at, 1);
    return text;
}

// Only labels and page-number prefixes with a nonzero tag are touched. A null result keeps the
// current text, but an empty non-null result blanks it. A band's own items are handled before its
// children.
void translateBand(ReportBand& band, const ReportTranslateFn& fn) {
    for (ReportItem& item : band.items) {
        if (item.tag == 0) continue;
        if (item.kind != ReportItem::Kind::Label && item.kind != ReportItem::Kind::PageNumber) continue;
        const QString text = fn(item.tag, item.text);
        if (!text.isNull()) item.text = withoutFirstAmpersand(text);
    }
    for (ReportBand& child : band.children)
        translateBand(child, fn);
}

// Depth-first search: the band's own items win over its children, and an earlier child subtree
// wins over a later one. Returns nullptr when no item has the name.
ReportItem* findItem(ReportBand& band, const QString& name) {
    for (ReportItem& item : band.items)
        if (item.name == name) return &item;
    for (ReportBand& child : band.children)
        if (ReportItem* found = findItem(child, name)) return found;
    return nullptr;
}

} // namespace

// Starts from the item's own font, or from a default QFont when it has none, so only the size is
// marked as set. effectiveFont can then still take the family and other attributes from the report
// font. The bold and italic setters below work the same way.
ReportItem& ReportItem::setPointSize(double pt) {
    QFont f = font.value_or(QFont());
    f.setPointSizeF(pt);
    font = f;
    return *this;
}

ReportItem& ReportItem::setBold(bool on) {
    QFont f = font.value_or(QFont());
    f.setBold(on);
    font = f;
    return *this;
}

ReportItem& ReportItem::setItalic(bool on) {
    QFont f = font.value_or(QFont());
    f.setItalic(on);
    font = f;
    return *this;
}

// An item without a font of its own uses the report font unchanged.
QFont ReportItem::effectiveFont(const QFont& reportFont) const {
    if (!font) return reportFont;
    // resolve() keeps the attributes set on the item's font and takes the rest from the report's.
    return font->resolve(reportFont);
}

ReportItem& ReportBand::addLabel(double x, double y, double w, double h, const QString& text, int tag) {
    ReportItem& item = add(*this, ReportItem::Kind::Label, x, y, w, h);
    item.text = text;
    item.tag = tag;
    return item;
}

// The item is named after its field, so item(fieldName) finds it. addText leaves the name empty.
ReportItem& ReportBand::addField(double x, double y, double w, double h, const QString& fieldName) {
    ReportItem& item = add(*this, ReportItem::Kind::Text, x, y, w, h);
    item.fieldName = fieldName;
    item.name = fieldName;
    return item;
}

ReportItem& ReportBand::addText(double x, double y, double w, double h, ReportValueFn value) {
    ReportItem& item = add(*this, ReportItem::Kind::Text, x, y, w, h);
    item.value = std::move(value);
    return item;
}

ReportItem& ReportBand::addMemo(double x, double y, double w, double h, const QString& text) {
    ReportItem& item = add(*this, ReportItem::Kind::Memo, x, y, w, h);
    item.text = text;
    return item;
}

ReportItem& ReportBand::addMemoField(double x, double y, double w, double h, const QString& fieldName) {
    ReportItem& item = add(*this, ReportItem::Kind::Memo, x, y, w, h);
    item.fieldName = fieldName;
    item.name = fieldName;
    return item;
}

ReportItem& ReportBand::addMemoText(double x, double y, double w, double h, ReportValueFn value) {
    ReportItem& item = add(*this, ReportItem::Kind::Memo, x, y, w, h);
    item.value = std::move(value);
    return item;
}

// The line is stored as a rectangle from start to end, so width and height may be negative. For
// example, (50,10) to (10,10) gives x = 50 and width = -40.
ReportItem& ReportBand::addLine(double x1, double y1, double x2, double y2, double penMm) {
    ReportItem& item = add(*this, ReportItem::Kind::Line, x1, y1, x2 - x1, y2 - y1);
    item.penMm = penMm;
    return item;
}

ReportItem& ReportBand::addFrame(double x, double y, double w, double h, double penMm) {
    ReportItem& item = add(*this, ReportItem::Kind::Frame, x, y, w, h);
    item.penMm = penMm;
    return item;
}

ReportItem& ReportBand::addPicture(double x, double y, double w, double h, const QImage& image,
                                   PictureMode mode) {
    ReportItem& item = add(*this, ReportItem::Kind::Picture, x, y, w, h);
    item.picture = image;
    item.pictureMode = mode;
    return item;
}

ReportItem& ReportBand::addPictureField(double x, double y, double w, double h, const QString& fieldName,
                                        PictureMode mode) {
    ReportItem& item = add(*this, ReportItem::Kind::Picture, x, y, w, h);
    item.fieldName = fieldName;
    item.name = fieldName;
    item.pictureMode = mode;
    return item;
}

ReportItem& ReportBand::addPageNumber(double x, double y, double w, double h, const QString& prefix,
                                      int tag) {
    ReportItem& item = add(*this, ReportItem::Kind::PageNumber, x, y, w, h);
    item.text = prefix;
    item.tag = tag;
    item.name = QStringLiteral("PageNumber");
    return item;
}

// The name "PageCount" allows lookups, and the kind makes the layout run a second pass.
ReportItem& ReportBand::addPageCount(double x, double y, double w, double h) {
    ReportItem& item = add(*this, ReportItem::Kind::PageCount, x, y, w, h);
    item.name = QStringLiteral("PageCount");
    return item;
}

// The child gets kind Child and prints right after its parent band.
ReportBand& ReportBand::addChild(double height, const QString& childName) {
    ReportBand& child = children.emplace_back();
    child.kind = BandKind::Child;
    child.heightMm = height;
    child.name = childName;
    return child;
}

ReportItem* ReportBand::item(const QString& itemName) {
    return findItem(*this, itemName);
}

// Each standard band gets its kind here, so every placed item can report which band it came from.
ReportDefinition::ReportDefinition() {
    // DejaVu ships with the program's required packages; a named family keeps the metrics the same
    // on every machine that renders the report.
    font = QFont(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.0);
    titleBand.kind = BandKind::Title;
    pageHeader.kind = BandKind::PageHeader;
    columnHeader.kind = BandKind::ColumnHeader;
    detail.kind = BandKind::Detail;
    summary.kind = BandKind::Summary;
    pageFooter.kind = BandKind::PageFooter;
}

ReportGroup& ReportDefinition::addGroup(const QString& keyField, double headerMm, double footerMm) {
    ReportGroup& group = groups.emplace_back();
    group.keyField = keyField;
    group.header.kind = BandKind::GroupHeader;
    group.header.heightMm = headerMm;
    group.footer.kind = BandKind::GroupFooter;
    group.footer.heightMm = footerMm;
    return group;
}

// Leaves keyField empty; keyFor uses the callback whenever it is set.
ReportGroup& ReportDefinition::addGroup(ReportValueFn key, double headerMm, double footerMm) {
    ReportGroup& group = addGroup(QString(), headerMm, footerMm);
    group.key = std::move(key);
    return group;
}

// Replaces any earlier row source with a list-backed one.
void ReportDefinition::setRows(QVector<QVariantMap> rows) {
    m_rows = std::make_shared<ListRowSource>(std::move(rows));
}

// With the site "  shop  ", the result is the credit, an en dash and "shop". A blank site gives
// the credit alone.
QString makerFooterText(const QString& makerSite) {
    // The credit in the interface language; German while the language table is not read.
    QString credit = SprachText(kMakerCreditTag);
    if (credit.isEmpty()) credit = QStringLiteral("Erstellt mit Quenvora");
    const QString site = makerSite.trimmed();
    return site.isEmpty() ? credit : QStringLiteral("%1 – %2").arg(credit, site);
}

// Raises the footer height to at least 8 mm but never lowers it. With portrait paper and 10 mm
// margins, the content width is 190, so the site text spans 0 to 150 mm and the page number 150 to
// 190 mm. Each call appends another set of three items.
void ReportDefinition::addStandardPageFooter(const QString& siteText, int pageTag, const QString& pageLabel) {
    const double width = paper.contentWidthMm();
    if (pageFooter.heightMm < 8.0) pageFooter.heightMm = 8.0;
    pageFooter.addLine(0.0, 1.0, width, 1.0, 0.3).setName(QStringLiteral("FooterRule"));
    pageFooter.addLabel(0.0, 2.5, width - 40.0, 5.0, siteText)
        .setName(QStringLiteral("FooterSite"))
        .setPointSize(8.0);
    pageFooter.addPageNumber(width - 40.0, 2.5, 40.0, 5.0, pageLabel, pageTag)
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setPointSize(8.0);
}

// Page headers come before the title. Group headers are visited outermost first, then the detail
// band, then group footers, also outermost first. This order decides which match item() returns,
// but it is not the print order.
void ReportDefinition::forEachBand(const std::function<void(ReportBand&)>& fn) {
    fn(pageHeader);
    fn(titleBand);
    fn(columnHeader);
    for (ReportGroup& group : groups)
        fn(group.header);
    fn(detail);
    for (ReportGroup& group : groups)
        fn(group.footer);
    fn(summary);
    fn(pageFooter);
}

// Does nothing for an empty function. Unlike labels, a translated title keeps any '&'.
void ReportDefinition::translate(const ReportTranslateFn& fn) {
    if (!fn) return;
    if (titleTag != 0) {
        const QString text = fn(titleTag, title);
        if (!text.isNull()) title = text;
    }
    forEachBand([&](ReportBand& band) { translateBand(band, fn); });
}

// After the first match, the remaining bands are still visited but no longer searched.
ReportItem* ReportDefinition::item(const QString& itemName) {
    ReportItem* found = nullptr;
    forEachBand([&](ReportBand& band) {
        if (!found) found = findItem(band, itemName);
    });
    return found;
}

// Each call runs a fresh layout over the current state, and the definition itself is left
// unchanged.
ReportDocument ReportDefinition::layout() const {
    return ReportLayout(*this).run();
}

} // namespace qv
