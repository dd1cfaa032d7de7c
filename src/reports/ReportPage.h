#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

// Where a band stands in a report; a placed item remembers the band it came from.
enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
    Child
};

// One thing put on a page: geometry in millimetres from the paper's top left corner.
struct PlacedItem {
    enum class Kind { Text, Line, Rect, Picture };

    Kind kind = Kind::Text;
    QRectF rectMm; // a line runs from rectMm.topLeft() to rectMm.bottomRight()
    QString text;  // one line of text; memos are placed line by line
    QFont font;    // size in points
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double penMm = 0.2;
    QImage image;
    QString name; // the defining item's name, for finding it again
    BandKind band = BandKind::Detail;
};

struct ReportPage {
    int number = 1;
    QVector<PlacedItem> items;

    // The texts of the page in reading order (top to bottom, left to right).
    QStringList texts() const;
    // The first text item placed from the defining item of that name, or nullptr.
    const PlacedItem* find(const QString& name) const;
    QVector<const PlacedItem*> findAll(const QString& name) const;
    // Whether some text item on the page reads exactly `text`.
    bool hasText(const QString& text) const;
};

// The laid-out report: what the painter renders and what tests inspect.
struct ReportDocument {
    QString title;
    QSizeF paperMm{210.0, 297.0};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    QStringList allTexts() const;
};

} // namespace qv
