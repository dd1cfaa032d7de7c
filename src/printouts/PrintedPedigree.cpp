/*
 * Lays out a PedigreePrintData on one A4 landscape page of placed items. The proband's column sits
 * on the left with logo, heading, proband frame and breeder; the ancestor columns stand to its
 * right, each generation in twice as many boxes as the one before. boxRect fixes every box from
 * the content rectangle alone, so boxes, captions and brackets agree on positions. fitText and
 * fitBox shrink fonts step by step and then wrap or shorten text to fit. PageBuilder appends every
 * item to the page in the order the layout calls it.
 */
#include "printouts/PrintedPedigree.h"

#include "controls/Colours.h"
#include "reports/ReportMetrics.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double kProbandGapMm = 5.0; // between the proband's column and the parents
constexpr double kColumnGapMm = 3.5;  // between generations: the brackets run here
constexpr double kCaptionMm = 6.0;    // the generation captions above the columns
constexpr double kLinePen = 0.2;
const QColor kRed(190, 0, 0);
const QColor kInk(20, 20, 20);
const QColor kGrey(150, 150, 150);
const QColor kCaption(90, 90, 90);

struct GenerationStyle {
    double namePt, nameMinPt, dataPt, dataMinPt, padMm;
};

// Deeper generations get smaller sizes and padding because each generation halves the box height;
// generation 6 and above share the last style.
GenerationStyle styleFor(int generation) {
    switch (generation) {
    case 1:
        return {11.0, 7.0, 9.0, 6.5, 1.2};
    case 2:
        return {10.0, 7.0, 8.5, 6.0, 1.0};
    case 3:
        return {9.0, 6.5, 8.0, 6.0, 0.9};
    case 4:
        return {8.5, 6.0, 7.5, 5.5, 0.8};
    case 5:
        return {7.5, 5.5, 6.5, 5.0, 0.6};
    default:
        return {6.5, 5.0, 6.0, 5.0, 0.5};
    }
}

QFont fontOf(const PedigreeLayoutOptions& o, double pt, bool bold = false) {
    QFont f(o.fontFamily);
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// Returns the text unchanged when it fits. Otherwise it drops characters from the end until the
// trimmed rest plus the ellipsis fits, and returns an empty string when not even one character
// does.
QString elided(const QString& text, const QFont& font, double widthMm) {
    if (ReportMetrics::textWidthMm(font, text) <= widthMm) return text;
    QString s = text;
    while (!s.isEmpty() &&
           ReportMetrics::textWidthMm(font, s.trimmed() + PrintedPedigree::ellipsis()) > widthMm)
        s.chop(1);
    return s.isEmpty() ? QString() : s.trimmed() + PrintedPedigree::ellipsis();
}

// The column widths of the generations: equal, the last one a little wider from five generations on,
// since it carries the long one-line entries.
QVector<double> columnWidths(double chartWidth, int generations) {
    // Example: 200 mm over 5 generations leaves 200 - 4 x 3.5 = 186 mm. The weights sum to 5.3,
    // giving four columns of about 35.1 mm and a last one of about 45.6 mm.
    QVector<double> weight(generations, 1.0);
    if (generations >= 5) weight.last() = 1.3;
    double sum = 0.0;
    for (double w : weight)
        sum += w;
    const double usable = chartWidth - kColumnGapMm * (generations - 1);
    QVector<double> widths;
    for (double w : weight)
        widths << usable * w / sum;
    return widths;
}

double probandColumnWidth(int generations) {
    return generations <= 4 ? 70.0 : 58.0;
}

QImage loadPicture(const QString& file) {
    // An empty name or an unreadable file gives a null image; callers test isNull before placing
    // anything.
    if (file.isEmpty()) return {};
    QImage image(file);
    if (image.isNull()) return {};
    // Enough for print at the sizes used here; keeps the PDF small.
    if (image.width() > 900 || image.height() > 900)
        image = image.scaled(900, 900, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The rectangle of an image scaled to fit `box` keeping its aspect ratio, at the box's top left.
QRectF fitted(const QImage& image, const QRectF& box) {
    // A null image or an empty box gives a null rectangle, which callers test with isValid.
    // Example: a 400 x 200 image in a 30 x 20 box scales by min(0.075, 0.1) to 30 x 15 mm.
    if (image.isNull() || box.width() <= 0 || box.height() <= 0) return {};
    const double scale = qMin(box.width() / image.width(), box.height() / image.height());
    return QRectF(box.topLeft(), QSizeF(image.width() * scale, image.height() * scale));
}

// Wraps a ReportPage and appends one PlacedItem per call, in call order; rectangles and pens are
// in millimetres.
class PageBuilder {
public:
    explicit PageBuilder(ReportPage& page) : m_page(page) {}

    void text(const QString& name, const QRectF& r, const QString& t, const QFont& f, const QColor& c = kInk,
              Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop) {
        PlacedItem i;
        i.kind = PlacedItem::Kind::Text;
        i.rectMm = r;
        i.text = t;
        i.font = f;
        i.color = c;
        i.alignment = a;
        i.name = name;
        m_page.items << i;
    }
    void line(double x1, double y1, double x2, double y2, double pen = kLinePen, const QColor& c = kInk) {
        PlacedItem i;
        i.kind = PlacedItem::Kind::Line;
        i.rectMm = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        i.penMm = pen;
        i.color = c;
        i.name = QStringLiteral("bracket");
        m_page.items << i;
    }
    void rect(const QString& name, const QRectF& r, double pen, const QColor& c, const QColor& fill = {}) {
        PlacedItem i;
        i.kind = PlacedItem::Kind::Rect;
        i.rectMm = r;
        i.penMm = pen;
        i.color = c;
        i.fill = fill;
        i.name = name;
        m_page.items << i;
    }
    void picture(const QString& name, const QRectF& r, const QImage& image) {
        PlacedItem i;
        i.kind = PlacedItem::Kind::Picture;
        i.rectMm = r;
        i.image = image;
        i.name = name;
        m_page.items << i;
    }

private:
    ReportPage& m_page;
};

struct Labels {
    QString heading, breeder;
    QStringList generations;
};

Labels labelsFor(bool english) {
    if (english)
        return {QStringLiteral("Pedigree"),
                QStringLiteral("Breeder"),
                {QStringLiteral("Parents"), QStringLiteral("Grandparents"),
                 QStringLiteral("Great-grandparents"), QStringLiteral("Great-great-grandparents"),
                 QStringLiteral("5th generation"), QStringLiteral("6th generation")}};
    return {QStringLiteral("Ahnentafel"),
            QStringLiteral("Züchter"),
            {QStringLiteral("Eltern"), QStringLiteral("Großeltern"), QStringLiteral("Urgroßeltern"),
             QStringLiteral("Ururgroßeltern"), QStringLiteral("5. Generation"),
             QStringLiteral("6. Generation")}};
}

// The lines of a box's text, placed top down inside `area`, then centred vertically.
struct PlacedLine {
    QString text;
    QFont font;
    QColor colour;
    double y = 0.0, height = 0.0;
};

QVector<PlacedLine> fitBox(const PedigreePrintBox& box, const GenerationStyle& s, const QRectF& area,
                           bool redTitles, const PedigreeLayoutOptions& o, int nameMaxLines) {
    QVector<PlacedLine> out;
    if (box.lines.isEmpty() || area.width() <= 0) return out;
    const QFont nameMin = fontOf(o, s.nameMinPt, true);
    const double nameMinHeight = ReportMetrics::lineHeightMm(nameMin);
    // The name may use only as many lines as fit the area at its smallest size, never fewer than
    // one; name lines are never dropped, even if they overflow.
    const int roomForName = qMax(1, int(std::floor(area.height() / nameMinHeight)));
    const PrintedPedigree::Fit name =
        PrintedPedigree::fitText(box.lines.first().trimmed(), fontOf(o, s.namePt, true), area.width(),
                                 s.namePt, s.nameMinPt, qMin(nameMaxLines, roomForName));
    const QFont nameFont = fontOf(o, name.pointSize, true);
    const double nameHeight = ReportMetrics::lineHeightMm(nameFont);
    const QColor nameColour = box.hasTitle && redTitles ? kRed : kInk;
    double y = 0.0;
    for (const QString& l : name.lines) {
        out << PlacedLine{l, nameFont, nameColour, y, nameHeight};
        y += nameHeight;
    }
    // Data lines: one size for the box, the largest at which the widest line fits, but no smaller than
    // the minimum; a line still too wide is shortened.
    const QStringList data = box.lines.mid(1);
    double pt = s.dataPt;
    auto widest = [&](double size) {
        double w = 0.0;
        const QFont f = fontOf(o, size);
        for (const QString& l : data)
            w = qMax(w, ReportMetrics::textWidthMm(f, l.trimmed()));
        return w;
    };
    // Example: data at 8 pt with a 6 pt minimum tries 8, 7.5, 7 and 6.5, and stops at 6 at the
    // latest.
    while (pt > s.dataMinPt && widest(pt) > area.width())
        pt -= 0.5;
    const QFont dataFont = fontOf(o, pt);
    const double dataHeight = ReportMetrics::lineHeightMm(dataFont);
    bool gap = false;
    for (const QString& l : data) {
        // A blank line, or a run of them, becomes one gap of 0.4 line heights before the next
        // printed line; a trailing blank adds nothing.
        if (l.trimmed().isEmpty()) {
            gap = !out.isEmpty();
            continue;
        }
        const double space = gap ? dataHeight * 0.4 : 0.0;
        // The first data line that would overflow the area ends the loop, dropping it and every
        // later line; the 0.01 mm absorbs rounding.
        if (y + space + dataHeight > area.height() + 0.01) break;
        y += space;
        gap = false;
        out << PlacedLine{elided(l.trimmed(), dataFont, area.width()), dataFont, kInk, y, dataHeight};
        y += dataHeight;
    }
    // Lines were placed from 0; half of the unused height is then added to centre them, and the
    // shift is never negative when they overflow.
    const double shift = qMax(0.0, (area.height() - y) / 2.0);
    for (PlacedLine& p : out)
        p.y += area.top() + shift;
    return out;
}

// Moves each channel toward white, keeping `share` of its distance from white: kRed (190, 0, 0) at
// 0.28 gives (236, 183, 183).
QColor tint(const QColor& c, double share) {
    return QColor(int(255 - (255 - c.red()) * share), int(255 - (255 - c.green()) * share),
                  int(255 - (255 - c.blue()) * share));
}

} // namespace

QRectF PrintedPedigree::contentRect(const PedigreePrintData& d, const QSizeF& paper) {
    // Margins are stored in tenths of a millimetre, and negative ones count as 0; for example, a
    // left margin of 10 adds 1 mm to the border.
    const double left = kBorderMm + qMax(0, d.leftMargin) / 10.0;
    const double right = kBorderMm + qMax(0, d.rightMargin) / 10.0;
    const double top = kBorderMm + qMax(0, d.topMargin) / 10.0;
    const double bottom = kBorderMm + qMax(0, d.bottomMargin) / 10.0;
    double w = paper.width() - left - right;
    double h = paper.height() - top - bottom;
    QRectF r(left, top, w, h);
    // When the margins leave no width or no height, that dimension falls back to the whole paper.
    if (w <= 0) r.setLeft(0), r.setWidth(paper.width());
    if (h <= 0) r.setTop(0), r.setHeight(paper.height());
    return r;
}

QRectF PrintedPedigree::boxRect(const QRectF& content, int generations, int generation, int position) {
    const double chartLeft = content.left() + probandColumnWidth(generations) + kProbandGapMm;
    const QVector<double> widths = columnWidths(content.right() - chartLeft, generations);
    double x = chartLeft;
    for (int g = 1; g < generation; ++g)
        x += widths[g - 1] + kColumnGapMm;
    const double top = content.top() + kCaptionMm;
    // Each generation splits the height below the captions into 2^generation slots. The parents of
    // slot k take slots 2k-1 and 2k one column right, so a child's centre lies midway between its
    // parents' centres, which the brackets rely on.
    const double slot = (content.bottom() - top) / (1 << generation);
    // The gap above and below a box is 1.2 mm, or 6 % of a small slot. A chart 174 mm high gives
    // 87 mm slots with 1.2 mm gaps in generation 1, and 2.72 mm slots with about 0.16 mm gaps in
    // generation 6.
    const double gap = qMin(1.2, slot * 0.06);
    return QRectF(x, top + slot * (position - 1) + gap, widths[generation - 1], slot - 2 * gap);
}

PrintedPedigree::Fit PrintedPedigree::fitText(const QString& text, QFont font, double widthMm, double maxPt,
                                              double minPt, int maxLines) {
    Fit fit;
    // Tries a single line from maxPt down in 0.5 pt steps; the 0.001 tolerance keeps minPt itself
    // among the tries despite rounding.
    for (double pt = maxPt; pt >= minPt - 0.001; pt -= 0.5) {
        font.setPointSizeF(pt);
        if (ReportMetrics::textWidthMm(font, text) <= widthMm) {
            fit.pointSize = pt;
            fit.lines = {text};
            return fit;
        }
    }
    fit.pointSize = minPt;
    font.setPointSizeF(minPt);
    // Reached only when no size fits on one line: at minPt, the text is wrapped if at least two
    // lines are allowed.
    QStringList lines = maxLines >= 2 ? ReportMetrics::wrap(text, font, widthMm) : QStringList{text};
    if (lines.size() <= maxLines && maxLines >= 2) {
        fit.lines = lines;
        return fit;
    }
    // With too many lines, the first maxLines - 1 stay and the rest is joined into one shortened
    // last line. Example: maxLines 3 with five wrapped lines keeps two and shortens lines three to
    // five into one. A maxLines of 1 or less shortens the whole text.
    const int keep = qMax(1, maxLines) - 1;
    fit.lines = lines.mid(0, keep);
    fit.lines << elided(lines.mid(keep).join(QLatin1Char(' ')), font, widthMm);
    return fit;
}

QString PrintedPedigree::title(const PedigreePrintData& d) {
    const QString name = d.proband.lines.isEmpty() ? QString() : d.proband.lines.first().trimmed();
    const QString form = d.english ? QStringLiteral("Pedigree") : QStringLiteral("Stammbaum");
    return name.isEmpty() ? form : name + QStringLiteral(" - ") + form;
}

ReportDocument PrintedPedigree::layout(const PedigreePrintData& d, const PedigreeLayoutOptions& o) {
    ReportDocument doc;
    doc.title = title(d);
    doc.paperMm = QSizeF(297.0, 210.0);
    doc.orientation = QPageLayout::Landscape;
    doc.pages.resize(1);
    ReportPage& page = doc.pages.first();
    PageBuilder b(page);
    const Labels labels = labelsFor(d.english);
    const int G = printableGenerations(d.generations);
    const QRectF content = contentRect(d, doc.paperMm);

    const QImage background = loadPicture(d.background);
    if (!background.isNull()) b.picture(QStringLiteral("background"), content, background);
    // With a background, frames get a white fill; without one, the fill is the default QColor()
    // that rect() also uses.
    const QColor boxFill = background.isNull() ? QColor() : QColor(Qt::white);

    // Ancestors.
    for (int g = 1; g <= G; ++g) {
        const QRectF first = boxRect(content, G, g, 1);
        // The caption must fit the first box's width on one line, from 8 down to 5.5 pt, and is
        // shortened if it is still too wide.
        const Fit caption =
            fitText(labels.generations[g - 1], fontOf(o, 8.0, true), first.width(), 8.0, 5.5, 1);
        const QFont captionFont = fontOf(o, caption.pointSize, true);
        b.text(QStringLiteral("caption%1").arg(g),
               QRectF(first.left(), content.top(), first.width(), ReportMetrics::lineHeightMm(captionFont)),
               caption.lines.first(), captionFont, kCaption, Qt::AlignHCenter | Qt::AlignTop);
        const GenerationStyle s = styleFor(g);
        for (int k = 1; k <= (1 << g); ++k) {
            const PedigreePrintBox& box = d.box(g, k);
            const QRectF r = boxRect(content, G, g, k);
            const QString id = QStringLiteral("g%1.%2").arg(g).arg(k);
            if (box.animal <= 0) {
                b.rect(id + QStringLiteral(" box"), r, 0.15, kGrey, boxFill);
                continue;
            }
            // Repeated ancestors get a thicker frame in their colour, filled with a light tint of
            // it, even over a background.
            if (box.repeatColour >= 0) {
                const QColor c = colourFromNumber(box.repeatColour);
                b.rect(id + QStringLiteral(" box"), r, 0.5, c, tint(c, 0.28));
            } else {
                b.rect(id + QStringLiteral(" box"), r, 0.25, kInk, boxFill);
            }
            // The vertical padding is capped at 5 % of the box height, so shallow deep-generation
            // boxes keep room for text.
            QRectF area = r.adjusted(s.padMm, qMin(s.padMm, r.height() * 0.05), -s.padMm,
                                     -qMin(s.padMm, r.height() * 0.05));
            const QImage image = loadPicture(box.picture);
            if (!image.isNull()) {
                // A tall box takes the picture above the text, keeping the text its full width; a low one
                // beside it.
                constexpr double textRoom = 14.0;
                // Picture sizes in the settings are tenths of a millimetre; the smaller side
                // limits a square.
                const double maxSide = qMin(d.ancestorPictureWidth, d.ancestorPictureHeight) / 10.0;
                const double above = std::min({maxSide, area.width(), area.height() * 0.5});
                // The picture goes above the text when it can be at least 8 mm high and still
                // leave 14 mm for text; otherwise it goes beside the text, at most 30 % of the box
                // width.
                if (above >= 8.0 && area.height() - above >= textRoom) {
                    const QRectF pr = fitted(image, QRectF(area.topLeft(), QSizeF(area.width(), above)));
                    b.picture(id + QStringLiteral(" picture"),
                              pr.translated((area.width() - pr.width()) / 2.0, 0.0), image);
                    area.setTop(area.top() + pr.height() + 1.5);
                } else {
                    const double side = std::min({maxSide, area.height(), area.width() * 0.3});
                    const QRectF pr = fitted(image, QRectF(area.topLeft(), QSizeF(side, side)));
                    if (pr.isValid()) {
                        b.picture(id + QStringLiteral(" picture"),
                                  pr.translated(0, (area.height() - pr.height()) / 2.0), image);
                        area.setLeft(area.left() + pr.width() + 1.5);
                    }
                }
            }
            // Parents and grandparents may wrap the name over three lines; deeper generations may
            // use two.
            for (const PlacedLine& l : fitBox(box, s, area, d.redTitles, o, g <= 2 ? 3 : 2))
                b.text(id, QRectF(area.left(), l.y, area.width(), l.height), l.text, l.font, l.colour);
        }
    }
    // Brackets from each animal to its parents.
    for (int g = 1; g < G; ++g) {
        for (int k = 1; k <= (1 << g); ++k) {
            const QRectF child = boxRect(content, G, g, k);
            const QRectF father = boxRect(content, G, g + 1, 2 * k - 1);
            const QRectF mother = boxRect(content, G, g + 1, 2 * k);
            // The joint sits midway between a box's right edge and the next column, in the 3.5 mm
            // gap. The last generation draws no brackets since it has no parents shown.
            const double joint = (child.right() + father.left()) / 2.0;
            b.line(child.right(), child.center().y(), joint, child.center().y());
            b.line(joint, father.center().y(), joint, mother.center().y());
            b.line(joint, father.center().y(), father.left(), father.center().y());
            b.line(joint, mother.center().y(), mother.left(), mother.center().y());
        }
    }

    // The proband's column: logo, heading, the breeder at the bottom, the proband between.
    const double columnWidth = probandColumnWidth(G);
    const double x = content.left();
    double top = content.top();
    const QImage logo = loadPicture(d.logo);
    if (!logo.isNull()) {
        // The logo stays within the column width and 30 mm of height; the column's content starts
        // 2 mm below it.
        const QRectF lr = fitted(
            logo, QRectF(x, top, qMin(columnWidth, d.logoWidth / 10.0), qMin(30.0, d.logoHeight / 10.0)));
        if (lr.isValid()) {
            b.picture(QStringLiteral("logo"), lr, logo);
            top = lr.bottom() + 2.0;
        }
    }
    const Fit heading = fitText(labels.heading, fontOf(o, 20.0, true), columnWidth, 20.0, 12.0, 1);
    const QFont headingFont = fontOf(o, heading.pointSize, true);
    const double headingHeight = ReportMetrics::lineHeightMm(headingFont);
    b.text(QStringLiteral("heading"), QRectF(x, top, columnWidth, headingHeight), heading.lines.first(),
           headingFont);
    top += headingHeight + 1.0;
    b.line(x, top, x + columnWidth, top, 0.4);
    top += 3.0;

    double bottom = content.bottom();
    // The breeder block is built up from the content's bottom, and the proband's room ends 3 mm
    // above its rule.
    if (d.breeder.present) {
        const QFont labelFont = fontOf(o, 8.5, true);
        const QFont f = fontOf(o, 8.5);
        QStringList lines;
        // The parts are joined and then trimmed, so a missing first name or surname leaves no
        // stray space; empty lines are skipped below.
        const QString person =
            (d.breeder.firstName.trimmed() + QLatin1Char(' ') + d.breeder.name.trimmed()).trimmed();
        const QString place =
            (d.breeder.zip.trimmed() + QLatin1Char(' ') + d.breeder.city.trimmed()).trimmed();
        for (const QString& l : {person, d.breeder.street.trimmed(), place, d.breeder.country.trimmed(),
                                 d.breeder.phone.trimmed(), d.breeder.email.trimmed()})
            if (!l.isEmpty()) lines << l;
        const double lh = ReportMetrics::lineHeightMm(f);
        const double labelHeight = ReportMetrics::lineHeightMm(labelFont);
        double y = bottom - lh * lines.size() - labelHeight - 1.0;
        bottom = y - 3.0;
        b.line(x, y, x + columnWidth, y, 0.4);
        y += 1.0;
        b.text(QStringLiteral("breeder label"), QRectF(x, y, columnWidth, labelHeight), labels.breeder,
               labelFont);
        y += labelHeight;
        for (const QString& l : lines) {
            b.text(QStringLiteral("breeder"), QRectF(x, y, columnWidth, lh), elided(l, f, columnWidth), f);
            y += lh;
        }
    }

    // The proband: name, data, picture, in a frame centred on the parents' bracket where there is room.
    const QRectF fatherBox = boxRect(content, G, 1, 1);
    const QRectF motherBox = boxRect(content, G, 1, 2);
    const double room = bottom - top;
    // The proband frame is drawn only when there is more than 5 mm between heading and breeder and
    // the proband is known.
    if (room > 5.0 && d.proband.animal > 0) {
        const double pad = 1.5;
        const QRectF inner(x + pad, 0.0, columnWidth - 2 * pad, room - 2 * pad);
        GenerationStyle s{13.0, 8.0, 9.0, 6.5, pad};
        QImage picture = loadPicture(d.proband.picture);
        QRectF pictureRect;
        if (!picture.isNull()) {
            // The picture may take at most 45 % of the room, and no more than the settings' size.
            const double maxHeight = qMin(d.pictureHeight / 10.0, room * 0.45);
            pictureRect =
                fitted(picture, QRectF(0, 0, qMin(inner.width(), d.pictureWidth / 10.0), maxHeight));
        }
        const double pictureSpace = pictureRect.isValid() ? pictureRect.height() + 2.0 : 0.0;
        QVector<PlacedLine> lines =
            fitBox(d.proband, s, QRectF(inner.left(), 0.0, inner.width(), inner.height() - pictureSpace),
                   d.redTitles, o, 3);
        // The text's own height (fitBox centred it in the area).
        double textTop = lines.isEmpty() ? 0.0 : lines.first().y;
        double textHeight = lines.isEmpty() ? 0.0 : lines.last().y + lines.last().height - textTop;
        const double frameHeight = textHeight + pictureSpace + 2 * pad;
        const double centre = (fatherBox.center().y() + motherBox.center().y()) / 2.0;
        // The frame centres on the midpoint between the parents' box centres. It is moved down to
        // stay below the heading, or up to end above the breeder.
        double frameTop = qBound(top, centre - frameHeight / 2.0, bottom - frameHeight);
        const QRectF frame(x, frameTop, columnWidth, frameHeight);
        b.rect(QStringLiteral("proband box"), frame, 0.5, kInk, boxFill);
        double y = frameTop + pad;
        for (const PlacedLine& l : lines) {
            // Each line keeps its offset from the first line, which undoes fitBox's centring; the
            // text starts at the frame's padding.
            b.text(QStringLiteral("proband"),
                   QRectF(inner.left(), y + (l.y - textTop), inner.width(), l.height), l.text, l.font,
                   l.colour);
        }
        y += textHeight;
        if (pictureRect.isValid()) {
            y += 2.0;
            b.picture(QStringLiteral("proband picture"),
                      QRectF(x + (columnWidth - pictureRect.width()) / 2.0, y, pictureRect.width(),
                             pictureRect.height()),
                      picture);
        }
        // Bracket from the proband to the parents.
        const double joint = (frame.right() + fatherBox.left()) / 2.0;
        // The horizontal bracket starts at the frame's centre, clamped between the parents'
        // centres so that it always meets the vertical line.
        const double mid = qBound(fatherBox.center().y(), frame.center().y(), motherBox.center().y());
        b.line(frame.right(), mid, joint, mid);
        b.line(joint, fatherBox.center().y(), joint, motherBox.center().y());
        b.line(joint, fatherBox.center().y(), fatherBox.left(), fatherBox.center().y());
        b.line(joint, motherBox.center().y(), motherBox.left(), motherBox.center().y());
    }
    return doc;
}

} // namespace qv
