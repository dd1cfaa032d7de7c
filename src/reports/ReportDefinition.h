#pragma once

#include "reports/ReportPage.h"
#include "reports/ReportRows.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace qv {

// What a data-bound item or a group key sees while the report is laid out.
struct ReportContext {
    const ReportRowSource* rows = nullptr;
    int row = -1; // the current row: -1 when the report has no rows
    int pageNumber = 1;
    int pageCount = 0; // known only to items that ask for it (a second layout pass fills it)

    // The current row's value of a field; invalid without a current row.
    QVariant field(const QString& name) const {
        return rows && row >= 0 ? rows->value(row, name) : QVariant();
    }
};

using ReportValueFn = std::function<QVariant(const ReportContext&)>;
// Report label translation: the label's tag and its current text in, the new text out. A null
// QString leaves the label as it is (a missing row of the language table changes nothing).
using ReportTranslateFn = std::function<QString(int tag, const QString& current)>;

enum class PictureMode { KeepAspect, Stretch };

struct ReportItem {
    enum class Kind {
        Label,      // static text, translatable through its tag
        Text,       // one line bound to a field or a callback
        Memo,       // word-wrapped text (static, field or callback) that makes its band grow
        Line,       // from rect's top left to its bottom right
        Frame,      // rectangle, optionally filled
        Picture,    // image scaled into rect
        PageNumber, // prefix text (translatable through its tag) + " " + page number
        PageCount,  // the number of pages
    };

    Kind kind = Kind::Label;
    QString name;
    QRectF rectMm; // relative to the band's top and the page's left margin
    QString text;  // label text, memo text, page number prefix
    int tag = 0;
    QString fieldName;   // Text, Memo, Picture: value of this field of the current row
    ReportValueFn value; // or this callback (wins over fieldName)
    std::function<QString(const QVariant&)> format; // value to text; default: locale formatting
    std::optional<QFont> font;                      // default: the report's font
    QColor color = Qt::black;
    QColor fill;                                           // Frame and texts: background, invalid for none
    std::function<QColor(const ReportContext&)> fillValue; // Frame: a background per row (wins over fill)
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double penMm = 0.2;
    QImage picture;
    PictureMode pictureMode = PictureMode::KeepAspect;
    bool stretchWithBand = false; // bottom follows the band when the band grows (frames, rulings)
    bool visible = true;
    // Text: a text wider than its box is set smaller, down to this size in points, and what still does
    // not fit is cut with "…"; 0 leaves the text as it is.
    double shrinkToPt = 0.0;
    // Memo: the distance of its lines in millimetres; 0 takes the font's line height.
    double lineMm = 0.0;

    // Fluent setters for building layouts in code.
    ReportItem& setName(const QString& n) {
        name = n;
        return *this;
    }
    ReportItem& setFont(const QFont& f) {
        font = f;
        return *this;
    }
    ReportItem& setPointSize(double pt);
    ReportItem& setBold(bool on = true);
    ReportItem& setItalic(bool on = true);
    ReportItem& setColor(const QColor& c) {
        color = c;
        return *this;
    }
    ReportItem& setFill(const QColor& c) {
        fill = c;
        return *this;
    }
    ReportItem& setFillValue(std::function<QColor(const ReportContext&)> f) {
        fillValue = std::move(f);
        return *this;
    }
    ReportItem& setAlignment(Qt::Alignment a) {
        alignment = a;
        return *this;
    }
    ReportItem& setPen(double mm) {
        penMm = mm;
        return *this;
    }
    ReportItem& setTag(int t) {
        tag = t;
        return *this;
    }
    ReportItem& setStretch(bool on = true) {
        stretchWithBand = on;
        return *this;
    }
    ReportItem& setShrink(double minPt = 6.0) {
        shrinkToPt = minPt;
        return *this;
    }
    ReportItem& setFormat(std::function<QString(const QVariant&)> f) {
        format = std::move(f);
        return *this;
    }

    // Stored fonts may be partial (only a size or weight set); this resolves one against a base.
    QFont effectiveFont(const QFont& reportFont) const;
};

// A band: items laid out at fixed millimetre positions, growing with its memos. Child bands print
// right after their parent. Items are kept in a std::list so references returned by add*() stay
// valid while more items are added.
struct ReportBand {
    BandKind kind = BandKind::Detail;
    QString name;
    double heightMm = 0.0;
    bool enabled = true;
    bool newPageBefore = false;                        // starts a new page unless the page is still empty
    std::function<bool(const ReportContext&)> printIf; // unset: always
    std::list<ReportItem> items;
    std::list<ReportBand> children;

    ReportItem& addLabel(double x, double y, double w, double h, const QString& text, int tag = 0);
    ReportItem& addField(double x, double y, double w, double h, const QString& fieldName);
    ReportItem& addText(double x, double y, double w, double h, ReportValueFn value);
    ReportItem& addMemo(double x, double y, double w, double h, const QString& text);
    ReportItem& addMemoField(double x, double y, double w, double h, const QString& fieldName);
    ReportItem& addMemoText(double x, double y, double w, double h, ReportValueFn value);
    ReportItem& addLine(double x1, double y1, double x2, double y2, double penMm = 0.2);
    ReportItem& addFrame(double x, double y, double w, double h, double penMm = 0.2);
    ReportItem& addPicture(double x, double y, double w, double h, const QImage& image,
                           PictureMode mode = PictureMode::KeepAspect);
    ReportItem& addPictureField(double x, double y, double w, double h, const QString& fieldName,
                                PictureMode mode = PictureMode::KeepAspect);
    ReportItem& addPageNumber(double x, double y, double w, double h,
                              const QString& prefix = QStringLiteral("Seite"), int tag = 0);
    ReportItem& addPageCount(double x, double y, double w, double h);
    ReportBand& addChild(double heightMm, const QString& name = {});

    // The first item of that name, searched through the children too.
    ReportItem* item(const QString& name);
};

// A group: a header printed before the first row of each run of equal keys and a footer after
// its last row. Groups nest in the order they were added (the first is outermost).
struct ReportGroup {
    QString keyField;
    ReportValueFn key; // wins over keyField
    ReportBand header;
    ReportBand footer;

    QVariant keyFor(const ReportContext& ctx) const { return key ? key(ctx) : ctx.field(keyField); }
};

struct ReportPaper {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double leftMm = 10.0;
    double topMm = 10.0;
    double rightMm = 10.0;
    double bottomMm = 10.0;

    // Printouts take their left and top margins from the settings `Drucklinks` and `Druckoben`.
    void setPrintOffsets(double printLeft, double printTop) {
        leftMm = printLeft;
        topMm = printTop;
    }

    double widthMm() const { return orientation == QPageLayout::Portrait ? 210.0 : 297.0; }
    double heightMm() const { return orientation == QPageLayout::Portrait ? 297.0 : 210.0; }
    double contentWidthMm() const { return widthMm() - leftMm - rightMm; }
};

// The credit line of the printouts' footers: the program and, when the setting names one, the maker's
// web site.
QString makerFooterText(const QString& makerSite);
inline constexpr int kMakerCreditTag = 7600; // "Erstellt mit Quenvora"

class ReportDefinition {
public:
    ReportDefinition();

    QString title;
    int titleTag = 0;
    ReportPaper paper;
    QFont font;

    ReportBand titleBand;    // first page only, before the column header
    ReportBand pageHeader;   // top of every page
    ReportBand columnHeader; // after the title and at the top of every page
    ReportBand detail;       // once per row; once without a row source
    ReportBand summary;      // after the last row
    ReportBand pageFooter;   // bottom of every page, including the last
    std::list<ReportGroup> groups;

    ReportGroup& addGroup(const QString& keyField, double headerMm, double footerMm = 0.0);
    ReportGroup& addGroup(ReportValueFn key, double headerMm, double footerMm = 0.0);

    void setRows(std::shared_ptr<const ReportRowSource> rows) { m_rows = std::move(rows); }
    void setRows(QVector<QVariantMap> rows);
    const ReportRowSource* rows() const { return m_rows.get(); }

    // Fills the page footer with a ruling, the maker's web site text on the left and "Seite" with the
    // page number on the right. `pageTag` lets the language table translate "Seite".
    void addStandardPageFooter(const QString& siteText, int pageTag = 0,
                               const QString& pageLabel = QStringLiteral("Seite"));

    // Replaces the texts of labels and page-number prefixes with a tag, and the title by titleTag;
    // the first "&" of a translated label is dropped (it marks an accelerator in window captions).
    void translate(const ReportTranslateFn& fn);

    // Every band in definition order, for translation and lookups.
    void forEachBand(const std::function<void(ReportBand&)>& fn);
    ReportItem* item(const QString& name);

    ReportDocument layout() const;

private:
    std::shared_ptr<const ReportRowSource> m_rows;
};

} // namespace qv
