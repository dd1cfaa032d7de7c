/*
 * Turns a laid-out report document into plain text, with a header of title, paper, orientation and
 * page count, then one line per placed item on each page. Every number is rounded to a fixed
 * precision, strings are quoted with escapes and colours are written as hex names. Equal layouts
 * therefore give equal text. Text items also report how far their text runs past their box.
 */
#include "reports/PageModelDump.h"

#include "reports/ReportMetrics.h"

#include <QStringList>

#include <cmath>

namespace qv {

namespace {

// Millimetres to one decimal. QString::number never uses the locale; -0.0 prints as 0.0.
QString mm(double value) {
    double rounded = std::round(value * 10.0) / 10.0;
    // Rounding -0.04 gives -0.0. The comparison is true for -0.0 and replaces it with positive
    // zero, so "0.0" is printed.
    if (rounded == 0.0) rounded = 0.0;
    return QString::number(rounded, 'f', 1);
}

// Pens are given to a hundredth: 0.25 mm is a common width.
QString pen(double value) {
    // Pens are rounded to hundredths, with the same negative-zero handling.
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;
    return QString::number(rounded, 'f', 2);
}

QString quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        // The quote, backslash, newline, carriage return and tab characters get named escapes.
        // Other characters below 0x20 become \x and two hex digits, for example 0x01 as "\x01".
        // Everything else, including non-ASCII, is copied as it is.
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString colour(const QColor& c) {
    if (!c.isValid()) return QStringLiteral("none");
    const QColor rgb = c.toRgb();
    // Opaque colours are written as #rrggbb and all others as #aarrggbb; an invalid colour is
    // written as "none".
    return rgb.alpha() == 255 ? rgb.name(QColor::HexRgb) : rgb.name(QColor::HexArgb);
}

QString bandName(BandKind band) {
    switch (band) {
    case BandKind::Title:
        return QStringLiteral("title");
    case BandKind::PageHeader:
        return QStringLiteral("page-header");
    case BandKind::ColumnHeader:
        return QStringLiteral("column-header");
    case BandKind::GroupHeader:
        return QStringLiteral("group-header");
    case BandKind::Detail:
        return QStringLiteral("detail");
    case BandKind::GroupFooter:
        return QStringLiteral("group-footer");
    case BandKind::Summary:
        return QStringLiteral("summary");
    case BandKind::PageFooter:
        return QStringLiteral("page-footer");
    case BandKind::Child:
        return QStringLiteral("child");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("?");
}

QString kindName(PlacedItem::Kind kind) {
    switch (kind) {
    case PlacedItem::Kind::Text:
        return QStringLiteral("text");
    case PlacedItem::Kind::Line:
        return QStringLiteral("line");
    case PlacedItem::Kind::Rect:
        return QStringLiteral("rect");
    case PlacedItem::Kind::Picture:
        return QStringLiteral("picture");
    }
    return QStringLiteral("?");
}

QString alignmentName(Qt::Alignment a) {
    QString h = QStringLiteral("left");
    // Checked in order: right, then hcenter, then justify. So AlignRight|AlignHCenter is written
    // as "right", and with no flag the text is "left|top".
    if (a & Qt::AlignRight)
        h = QStringLiteral("right");
    else if (a & Qt::AlignHCenter)
        h = QStringLiteral("hcenter");
    else if (a & Qt::AlignJustify)
        h = QStringLiteral("justify");
    QString v = QStringLiteral("top");
    if (a & Qt::AlignBottom)
        v = QStringLiteral("bottom");
    else if (a & Qt::AlignVCenter)
        v = QStringLiteral("vcenter");
    else if (a & Qt::AlignBaseline)
        v = QStringLiteral("baseline");
    return h + QLatin1Char('|') + v;
}

// The requested family, not the one the font system resolved: the tests check separately that the
// requested families are installed, so the dump does not depend on the machine's fallback fonts.
QString fontText(const QFont& f) {
    // The point size is used when it is set; otherwise the pixel size. For example, the output is
    // "Sans",10.0pt,bold.
    QString size = f.pointSizeF() > 0 ? QString::number(f.pointSizeF(), 'f', 1) + QStringLiteral("pt")
                                      : QString::number(f.pixelSize()) + QStringLiteral("px");
    QString out = quoted(f.family()) + QLatin1Char(',') + size;
    if (f.bold()) out += QStringLiteral(",bold");
    if (f.italic()) out += QStringLiteral(",italic");
    if (f.underline()) out += QStringLiteral(",underline");
    if (f.strikeOut()) out += QStringLiteral(",strikeout");
    return out;
}

QString rectText(const QRectF& r) {
    // Written as x,y widthxheight, for example 2.0,1.2 29.0x5.0.
    return mm(r.left()) + QLatin1Char(',') + mm(r.top()) + QLatin1Char(' ') + mm(r.width()) +
           QLatin1Char('x') + mm(r.height());
}

} // namespace

QString dumpPlacedItem(const PlacedItem& item) {
    QStringList parts;
    parts << kindName(item.kind) << QStringLiteral("name=") + quoted(item.name)
          << QStringLiteral("band=") + bandName(item.band);
    switch (item.kind) {
    case PlacedItem::Kind::Text:
        parts << QStringLiteral("rect=") + rectText(item.rectMm)
              << QStringLiteral("font=") + fontText(item.font)
              << QStringLiteral("color=") + colour(item.color)
              << QStringLiteral("align=") + alignmentName(item.alignment);
        // Text lists its fill only when the fill is valid; a Rect always lists it, as "none" when
        // invalid.
        if (item.fill.isValid()) parts << QStringLiteral("fill=") + colour(item.fill);
        parts << QStringLiteral("text=") + quoted(item.text);
        // Texts are drawn unclipped, so a text wider than its box runs into its neighbours.
        if (const double over = ReportMetrics::textWidthMm(item.font, item.text) - item.rectMm.width();
            over > 0.05)
            parts << QStringLiteral("OVERFLOW=") + mm(over);
        break;
    case PlacedItem::Kind::Line:
        // A line runs from the top-left to the bottom-right of rectMm.
        parts << QStringLiteral("from=") + mm(item.rectMm.left()) + QLatin1Char(',') + mm(item.rectMm.top())
              << QStringLiteral("to=") + mm(item.rectMm.right()) + QLatin1Char(',') + mm(item.rectMm.bottom())
              << QStringLiteral("pen=") + pen(item.penMm) << QStringLiteral("color=") + colour(item.color);
        break;
    case PlacedItem::Kind::Rect:
        parts << QStringLiteral("rect=") + rectText(item.rectMm) << QStringLiteral("pen=") + pen(item.penMm)
              << QStringLiteral("color=") + colour(item.color) << QStringLiteral("fill=") + colour(item.fill);
        break;
    case PlacedItem::Kind::Picture:
        parts << QStringLiteral("rect=") + rectText(item.rectMm)
              << QStringLiteral("image=") +
                     (item.image.isNull()
                          ? QStringLiteral("none")
                          : QStringLiteral("%1x%2px").arg(item.image.width()).arg(item.image.height()));
        break;
    }
    return parts.join(QLatin1Char(' '));
}

QString dumpPageModel(const ReportDocument& doc) {
    QString out;
    out += QStringLiteral("# page model: millimetres from the paper's top left, rect=x,y widthxheight\n");
    out += QStringLiteral("title: ") + quoted(doc.title) + QLatin1Char('\n');
    out += QStringLiteral("paper: ") + mm(doc.paperMm.width()) + QLatin1Char('x') + mm(doc.paperMm.height()) +
           QStringLiteral(" mm\n");
    out += QStringLiteral("orientation: ") +
           (doc.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                      : QStringLiteral("portrait")) +
           QLatin1Char('\n');
    out += QStringLiteral("pages: %1\n").arg(doc.pageCount());
    for (const ReportPage& page : doc.pages) {
        // Each page begins with its own number and its item count; each item line is indented by
        // two spaces.
        out += QStringLiteral("\npage %1 (%2 items)\n").arg(page.number).arg(page.items.size());
        for (const PlacedItem& item : page.items)
            out += QStringLiteral("  ") + dumpPlacedItem(item) + QLatin1Char('\n');
    }
    return out;
}

} // namespace qv
