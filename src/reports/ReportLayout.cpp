/*
 * Turns a ReportDefinition into pages of placed items. A Pass walks the bands in print order:
 * title band, column header, then for each row the group footers, group headers and detail band,
 * and finally the summary. It keeps a running y position and starts a new page when a band does
 * not fit above the footer. Page headers and the repeated column header are placed as each page
 * starts, and page footers are added to every page after the flow ends. measure sizes each band
 * from its memos' growth and records where the band may be split; placeBand uses those split
 * points. ReportLayout::run adds a second pass only when a band shows the page count.
 */
#include "reports/ReportLayout.h"

#include "reports/ReportMetrics.h"
#include "storage/Field.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// A one-line text made to fit its box: set smaller in half points down to the item's least size, then
// cut with "…" at that size.
void fitIntoWidth(PlacedItem& placed, double widthMm, double minPt) {
    // A text that already fits is left alone.
    if (ReportMetrics::textWidthMm(placed.font, placed.text) <= widthMm) return;
    QFont font = placed.font;
    double pt = font.pointSizeF();
    // Steps down half a point at a time while the result stays at or above the least size; the
    // epsilon absorbs floating-point rounding. For example, 10 pt with a least size of 8 tries
    // 9.5, 9, 8.5 and 8.
    while (pt - 0.5 >= minPt - 1e-9) {
        pt -= 0.5;
        font.setPointSizeF(pt);
        if (ReportMetrics::textWidthMm(font, placed.text) <= widthMm) {
            placed.font = font;
            return;
        }
    }
    // At the least size, characters are chopped from the end until the trimmed text plus "…" fits.
    // If even "…" alone is too wide, the text becomes null.
    placed.font = font;
    const QString mark = QString(QChar(0x2026));
    QString s = placed.text;
    while (!s.isEmpty() && ReportMetrics::textWidthMm(font, s.trimmed() + mark) > widthMm)
        s.chop(1);
    placed.text = s.isEmpty() ? QString() : s.trimmed() + mark;
}

// Tolerance in millimetres for position comparisons, so rounding errors do not push a band onto a
// new page or block a break.
constexpr double kEps = 1e-6;

struct FitResult {
    QFont font;
    QString text;
};

// A band measured and ready to be put on a page: item positions relative to the band's top.
struct LaidBand {
    QVector<PlacedItem> items;
    double height = 0.0;
    QVector<double> breaks; // offsets where the band may be split, ascending
};

// Frames and vertical rulings (zero width) may be cut at a break. Every other item blocks any
// break that passes through it.
bool clippable(const PlacedItem& item) {
    if (item.kind == PlacedItem::Kind::Rect) return true;
    return item.kind == PlacedItem::Kind::Line && std::abs(item.rectMm.width()) < kEps;
}

bool usesPageCount(const ReportBand& band) {
    for (const ReportItem& item : band.items)
        if (item.kind == ReportItem::Kind::PageCount) return true;
    for (const ReportBand& child : band.children)
        if (usesPageCount(child)) return true;
    return false;
}

// Accepts a QImage, encoded image bytes, or a non-empty string read as an image file. Anything
// else gives a null image, and the picture is then skipped.
QImage imageFrom(const QVariant& value) {
    if (value.typeId() == QMetaType::QImage) return value.value<QImage>();
    if (value.typeId() == QMetaType::QByteArray) return QImage::fromData(value.toByteArray());
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) return QImage(value.toString());
    return {};
}

class Pass {
public:
    // m_footerTop is the lowest y for flowing bands: paper height minus bottom margin, minus the
    // footer height when the footer is enabled. Portrait paper with a 10 mm margin and an 8 mm
    // footer gives 297 − 10 − 8 = 279. Only enabled is checked here, not printIf.
    Pass(const ReportDefinition& def, int pageCount) : m_def(def) {
        m_ctx.rows = def.rows();
        m_ctx.pageCount = pageCount;
        const ReportPaper& paper = def.paper;
        m_footerTop = paper.heightMm() - paper.bottomMm;
        if (def.pageFooter.enabled) m_footerTop -= def.pageFooter.heightMm;
    }

    ReportDocument run() {
        const ReportPaper& paper = m_def.paper;
        m_doc.title = m_def.title;
        m_doc.orientation = paper.orientation;
        m_doc.paperMm = QSizeF(paper.widthMm(), paper.heightMm());

        const ReportRowSource* rows = m_def.rows();
        const int rowCount = rows ? rows->count() : 0;
        // Set before the title and column header are placed, so those bands see the first row, or
        // -1 when there are no rows.
        m_ctx.row = rowCount > 0 ? 0 : -1;

        newPage();
        placeBand(m_def.titleBand);
        // Keeps the column header together with room for one detail band. ensureSpace only breaks
        // a page that already has content.
        if (isPrinted(m_def.columnHeader)) ensureSpace(m_def.columnHeader.heightMm + m_def.detail.heightMm);
        placeBand(m_def.columnHeader);
        // From now on, every new page repeats the column header.
        m_repeatColumnHeader = true;

        const QVector<const ReportGroup*> groups = [&] {
            QVector<const ReportGroup*> list;
            for (const ReportGroup& group : m_def.groups)
                list.append(&group);
            return list;
        }();
        // This applies only when there is no row source at all. A source with zero rows prints
        // neither the detail band nor any group band.
        if (!rows) {
            // A report without rows is a form: its detail band prints once.
            placeBand(m_def.detail);
        } else {
            QVector<QVariant> previous;
            for (int row = 0; row < rowCount; ++row) {
                m_ctx.row = row;
                QVector<QVariant> keys;
                for (const ReportGroup* group : groups)
                    keys.append(group->keyFor(m_ctx));
                // changed becomes the index of the outermost group whose key differs. Keys going
                // from (A,1) to (A,2) give 1: group 1's footer closes and its header reopens,
                // while group 0 carries on. Once an outer key changes, every inner group restarts,
                // even if its own key is equal.
                qsizetype changed = 0;
                if (row > 0) {
                    while (changed < keys.size() && keys[changed] == previous[changed])
                        ++changed;
                    // Footers are evaluated on the last row of the run they close.
                    m_ctx.row = row - 1;
                    for (qsizetype g = groups.size() - 1; g >= changed; --g)
                        placeBand(groups[g]->footer);
                    m_ctx.row = row;
                }
                for (qsizetype g = changed; g < groups.size(); ++g) {
                    // A group header never stands alone at the foot of a page.
                    if (isPrinted(groups[g]->header))
                        ensureSpace(groups[g]->header.heightMm + m_def.detail.heightMm);
                    placeBand(groups[g]->header);
                }
                placeBand(m_def.detail);
                previous = keys;
            }
            // Closes every group, innermost first, on the last row.
            if (rowCount > 0) {
                m_ctx.row = rowCount - 1;
                for (qsizetype g = groups.size() - 1; g >= 0; --g)
                    placeBand(groups[g]->footer);
            }
        }
        // Cleared so that a page break caused by the summary does not repeat the column header.
        m_repeatColumnHeader = false;
        placeBand(m_def.summary);

        // Footers are placed only after all pages exist, at a fixed position, each with its own
        // page number.
        for (ReportPage& page : m_doc.pages) {
            m_ctx.pageNumber = page.number;
            placeFixed(m_def.pageFooter, page,
                       m_def.paper.heightMm() - m_def.paper.bottomMm - m_def.pageFooter.heightMm);
        }
        return m_doc;
    }

private:
    bool isPrinted(const ReportBand& band) const {
        return band.enabled && (!band.printIf || band.printIf(m_ctx));
    }

    // The page header sits at the top margin. m_pageHasContent stays false, so headers alone do
    // not count as content for ensureSpace or newPageBefore.
    void newPage() {
        ReportPage page;
        page.number = int(m_doc.pages.size()) + 1;
        m_doc.pages.append(page);
        m_ctx.pageNumber = page.number;
        m_y = m_def.paper.topMm;
        m_pageHasContent = false;
        m_y = placeFixed(m_def.pageHeader, m_doc.pages.back(), m_y);
        if (m_repeatColumnHeader) m_y = placeFixed(m_def.columnHeader, m_doc.pages.back(), m_y);
    }

    // Never breaks an empty page, so a band too tall for any page cannot start page after page.
    void ensureSpace(double heightMm) {
        if (m_pageHasContent && m_y + heightMm > m_footerTop + kEps) newPage();
    }

    // Headers and footers: put where they belong without moving to another page.
    double placeFixed(const ReportBand& band, ReportPage& page, double y) {
        if (!isPrinted(band)) return y;
        LaidBand laid = measure(band);
        put(laid, page, y);
        y += laid.height;
        for (const ReportBand& child : band.children)
            y = placeFixed(child, page, y);
        return y;
    }

    void placeBand(const ReportBand& band) {
        if (!isPrinted(band)) return;
        if (band.newPageBefore && m_pageHasContent) newPage();
        LaidBand laid = measure(band);
        for (;;) {
            // Each round either places the whole band, places the part above a usable break, or
            // moves to a fresh page and tries again.
            const double room = m_footerTop - m_y;
            if (laid.height <= room + kEps) {
                put(laid, m_doc.pages.back(), m_y);
                m_y += laid.height;
                m_pageHasContent = true;
                break;
            }
            // Picks the lowest break that still fits. With breaks at 5, 10 and 15 mm and 12 mm of
            // room, the cut is at 10.
            double cut = 0.0;
            for (double b : laid.breaks)
                if (b <= room + kEps) cut = b;
            if (cut > kEps) {
                LaidBand rest = split(laid, cut);
                put(laid, m_doc.pages.back(), m_y);
                m_pageHasContent = true;
                newPage();
                laid = rest;
                continue;
            }
            // The band was measured once before this loop, so its texts keep the values they had
            // at measure time.
            if (!m_pageHasContent) {
                // Taller than a page and not breakable: print it anyway rather than loop forever.
                put(laid, m_doc.pages.back(), m_y);
                m_y += laid.height;
                m_pageHasContent = true;
                break;
            }
            newPage();
        }
        // Children flow after their parent, each checked for room and printIf on its own.
        for (const ReportBand& child : band.children)
            placeBand(child);
    }

    // Keeps the part above `cut` in `laid` and returns the part below, moved up to start at 0.
    static LaidBand split(LaidBand& laid, double cut) {
        // A frame from 0 to 20 mm cut at 12 gives an upper part of 0 to 12 and a lower part of 0
        // to 8. The first part keeps no breaks, and the remaining breaks move up by the cut.
        LaidBand rest;
        QVector<PlacedItem> first;
        for (const PlacedItem& item : laid.items) {
            const QRectF r = item.rectMm.normalized();
            if (r.bottom() <= cut + kEps) {
                first.append(item);
            } else if (r.top() >= cut - kEps) {
                PlacedItem moved = item;
                moved.rectMm.translate(0.0, -cut);
                rest.items.append(moved);
            } else {
                // Only frames and vertical rulings reach over a break; each page gets its part.
                PlacedItem upper = item;
                upper.rectMm = QRectF(r.left(), r.top(), r.width(), cut - r.top());
                first.append(upper);
                PlacedItem lower = item;
                lower.rectMm = QRectF(r.left(), 0.0, r.width(), r.bottom() - cut);
                rest.items.append(lower);
            }
        }
        for (double b : laid.breaks)
            if (b > cut + kEps) rest.breaks.append(b - cut);
        rest.height = laid.height - cut;
        laid.items = first;
        laid.height = cut;
        laid.breaks.clear();
        return rest;
    }

    // Items are copied and offset, so a laid band can be put again without change.
    static void put(const LaidBand& laid, ReportPage& page, double y) {
        for (PlacedItem item : laid.items) {
            item.rectMm.translate(0.0, y);
            page.items.append(item);
        }
    }

    // Page number with prefix "Seite" on page 3 gives "Seite 3"; an empty prefix gives just "3".
    // For data items a callback wins over a field. With neither, the static text is used (memo
    // text), which is never formatted.
    QString textOf(const ReportItem& item) const {
        switch (item.kind) {
        case ReportItem::Kind::Label:
            return item.text;
        case ReportItem::Kind::PageNumber: {
            const QString number = QString::number(m_ctx.pageNumber);
            return item.text.isEmpty() ? number : item.text + QLatin1Char(' ') + number;
        }
        case ReportItem::Kind::PageCount:
            return QString::number(m_ctx.pageCount);
        default:
            break;
        }
        QVariant value;
        if (item.value)
            value = item.value(m_ctx);
        else if (!item.fieldName.isEmpty())
            value = m_ctx.field(item.fieldName);
        else
            return item.text;
        return item.format ? item.format(value) : reportValueText(value);
    }

    struct Measured {
        const ReportItem* item;
        QFont font;
        QStringList lines; // memos
        double lineMm = 0.0;
        double growth = 0.0;
        double shift = 0.0;
    };

    // Memo growth is its wrapped height beyond the box: 3 lines at 4.5 mm in a 10 mm box grow by
    // 3.5 mm.
    LaidBand measure(const ReportBand& band) const {
        QVector<Measured> measured;
        for (const ReportItem& item : band.items) {
            if (!item.visible) continue;
            Measured m{&item, item.effectiveFont(m_def.font), {}, 0.0, 0.0, 0.0};
            if (item.kind == ReportItem::Kind::Memo) {
                m.lines = ReportMetrics::wrap(textOf(item), m.font, item.rectMm.width());
                m.lineMm = item.lineMm > 0.0 ? item.lineMm : ReportMetrics::lineHeightMm(m.font);
                m.growth = std::max(0.0, m.lines.size() * m.lineMm - item.rectMm.height());
            }
            measured.append(m);
        }
        // Items below a growing memo are pushed down by its growth (and by whatever pushed the memo).
        std::stable_sort(measured.begin(), measured.end(), [](const Measured& a, const Measured& b) {
            return a.item->rectMm.top() < b.item->rectMm.top();
        });
        double bandGrowth = 0.0;
        // An item's shift is the largest shift plus growth of any growing item ending at or above
        // its top, so pushes accumulate down a chain of memos. bandGrowth is how far the lowest
        // grown or pushed item reaches.
        for (qsizetype i = 0; i < measured.size(); ++i) {
            Measured& m = measured[i];
            const double top = m.item->rectMm.normalized().top();
            for (qsizetype j = 0; j < i; ++j) {
                const Measured& above = measured[j];
                if (above.growth > 0.0 && above.item->rectMm.bottom() <= top + kEps)
                    m.shift = std::max(m.shift, above.shift + above.growth);
            }
            bandGrowth = std::max(bandGrowth, m.shift + m.growth);
        }

        LaidBand laid;
        laid.height = band.heightMm + bandGrowth;
        const double left = m_def.paper.leftMm;
        QVector<double> candidates;
        for (const Measured& m : measured) {
            const ReportItem& item = *m.item;
            // Moves the item right by the left margin and down by its shift. A stretching item
            // keeps its top but its bottom moves with the band's growth.
            QRectF r = item.rectMm.translated(left, m.shift);
            if (item.stretchWithBand) r.setHeight(r.height() + bandGrowth - m.shift);
            PlacedItem placed;
            placed.name = item.name;
            placed.band = band.kind;
            placed.font = m.font;
            placed.color = item.color;
            placed.alignment = item.alignment;
            placed.penMm = item.penMm;
            switch (item.kind) {
            case ReportItem::Kind::Line:
                placed.kind = PlacedItem::Kind::Line;
                placed.rectMm = r;
                laid.items.append(placed);
                break;
            case ReportItem::Kind::Frame:
                placed.kind = PlacedItem::Kind::Rect;
                placed.rectMm = r;
                // A per-row fill is evaluated on the current row.
                placed.fill = item.fillValue ? item.fillValue(m_ctx) : item.fill;
                laid.items.append(placed);
                break;
            case ReportItem::Kind::Picture: {
                QImage image = item.picture;
                if (item.value)
                    image = imageFrom(item.value(m_ctx));
                else if (!item.fieldName.isEmpty())
                    image = imageFrom(m_ctx.field(item.fieldName));
                if (image.isNull()) break;
                placed.kind = PlacedItem::Kind::Picture;
                placed.image = image;
                placed.rectMm = r;
                // Scales the image to fit the box and centres it: 200×100 px into 40×40 mm gives
                // 40×20 mm, starting 10 mm below the box top.
                if (item.pictureMode == PictureMode::KeepAspect) {
                    QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    placed.rectMm = QRectF(r.center().x() - size.width() / 2.0,
                                           r.center().y() - size.height() / 2.0, size.width(), size.height());
                }
                laid.items.append(placed);
                break;
            }
            case ReportItem::Kind::Memo: {
                // The background covers the grown height, not just the box.
                const double grownHeight = std::max(r.height(), m.lines.size() * m.lineMm);
                if (item.fill.isValid()) {
                    PlacedItem back = placed;
                    back.kind = PlacedItem::Kind::Rect;
                    back.rectMm = QRectF(r.left(), r.top(), r.width(), grownHeight);
                    back.fill = item.fill;
                    back.penMm = 0.0;
                    laid.items.append(back);
                }
                placed.kind = PlacedItem::Kind::Text;
                // Each line gets its own line-high box, so vertical alignment is dropped and only
                // horizontal alignment is kept.
                placed.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                for (qsizetype k = 0; k < m.lines.size(); ++k) {
                    placed.text = m.lines[k];
                    placed.rectMm = QRectF(r.left(), r.top() + k * m.lineMm, r.width(), m.lineMm);
                    laid.items.append(placed);
                    // Every line start after the first is a possible break; memo lines are the
                    // only source of breaks.
                    if (k > 0) candidates.append(r.top() + k * m.lineMm);
                }
                break;
            }
            default: {
                placed.kind = PlacedItem::Kind::Text;
                placed.text = textOf(item);
                // Fits only boxes with a positive width and non-empty text. A zero width or height
                // then takes the measured text width or line height.
                if (item.shrinkToPt > 0.0 && r.width() > 0.0 && !placed.text.isEmpty())
                    fitted(item, placed, r);
                if (r.width() <= 0.0) r.setWidth(ReportMetrics::textWidthMm(m.font, placed.text));
                if (r.height() <= 0.0) r.setHeight(ReportMetrics::lineHeightMm(m.font));
                placed.rectMm = r;
                // The background comes before its text in the item list and carries no text of its
                // own.
                if (item.fill.isValid()) {
                    PlacedItem back = placed;
                    back.kind = PlacedItem::Kind::Rect;
                    back.fill = item.fill;
                    back.penMm = 0.0;
                    back.text.clear();
                    laid.items.append(back);
                }
                laid.items.append(placed);
                break;
            }
            }
        }
        // A break is usable only where no text, picture or horizontal item is cut through.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](double a, double b) { return std::abs(a - b) < kEps; }),
                         candidates.end());
        for (double b : candidates) {
            // A candidate is dropped if any non-clippable item reaches strictly above and below
            // it.
            const bool cutsThrough =
                std::any_of(laid.items.begin(), laid.items.end(), [&](const PlacedItem& it) {
                    const QRectF n = it.rectMm.normalized();
                    return !clippable(it) && n.top() < b - kEps && n.bottom() > b + kEps;
                });
            if (!cutsThrough) laid.breaks.append(b);
        }
        return laid;
    }

    // A one-line text fitted into its item's box. Long lists print the same texts over and over (parents,
    // breeds, owners, dates); each is measured once per item and font.
    void fitted(const ReportItem& item, PlacedItem& placed, const QRectF& r) const {
        // The key is the item's address and its text, valid for as long as the definition lives
        // through this Pass.
        const auto key = std::make_pair(&item, placed.text);
        if (const auto it = m_fits.constFind(key); it != m_fits.cend()) {
            placed.font = it->font;
            placed.text = it->text;
            return;
        }
        fitIntoWidth(placed, r.width(), item.shrinkToPt);
        // Clears the whole cache once it exceeds 200000 entries, then starts filling again.
        if (m_fits.size() > 200000) m_fits.clear(); // a bound on memory for lists of unique texts
        m_fits.insert(key, {placed.font, placed.text});
    }

    const ReportDefinition& m_def;
    // Mutable so that the const measure() can fill the cache.
    mutable QHash<std::pair<const ReportItem*, QString>, FitResult> m_fits;
    ReportDocument m_doc;
    ReportContext m_ctx;
    // Top of the next flowing band, in mm from the paper's top edge.
    double m_y = 0.0;
    double m_footerTop = 0.0;
    bool m_pageHasContent = false;
    bool m_repeatColumnHeader = false;
};

} // namespace

QString reportDateFormat(const QLocale& locale) {
    // The program's short date with a four-digit year (the locale's, or the interface language's where
    // the machine has none).
    if (locale == QLocale()) return qv::Field::dateFormat();
    // A short format with a two-digit year is widened, so "dd.MM.yy" becomes "dd.MM.yyyy". A
    // format that already has "yyyy", or has no "yy", is kept as it is.
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

// Invalid or null values give an empty string.
QString reportValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    QLocale locale;
    // No group separators: 1234.5 in a German locale gives "1234,5". Shortest representation
    // prints 0.1 as "0.1" rather than with padded digits.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return locale.toString(value.toDate(), reportDateFormat(locale));
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), reportDateFormat(locale) + QStringLiteral(" HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

ReportDocument ReportLayout::run() const {
    // The first pass runs with a page count of 0.
    ReportDocument doc = Pass(m_def, 0).run();
    // usesPageCount also searches child bands, so a page count in any child triggers the second
    // pass too.
    bool needsCount = usesPageCount(m_def.pageHeader) || usesPageCount(m_def.titleBand) ||
                      usesPageCount(m_def.columnHeader) || usesPageCount(m_def.detail) ||
                      usesPageCount(m_def.summary) || usesPageCount(m_def.pageFooter);
    for (const ReportGroup& group : m_def.groups)
        needsCount = needsCount || usesPageCount(group.header) || usesPageCount(group.footer);
    // "Page n of m" needs the page count, known only after one full pass; layouts do not depend on it.
    if (needsCount) doc = Pass(m_def, doc.pageCount()).run();
    return doc;
}

} // namespace qv
