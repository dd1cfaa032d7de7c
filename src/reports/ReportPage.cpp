/*
 * Answers questions about laid-out pages: lookups by the defining item's name, and text lists in
 * reading order, gathered per page and joined in page order for the whole document.
 */
#include "reports/ReportPage.h"

#include <algorithm>
#include <cmath>

namespace qv {

QStringList ReportPage::texts() const {
    QVector<const PlacedItem*> list;
    for (const PlacedItem& item : items)
        if (item.kind == PlacedItem::Kind::Text) list.append(&item);
    // Items on one visual line may differ by rounding; half a millimetre counts as the same line.
    std::stable_sort(list.begin(), list.end(), [](const PlacedItem* a, const PlacedItem* b) {
        // Example: tops 20.0 and 20.3 count as one line and sort by left edge, while tops 20.0 and
        // 21.0 sort by top; the stable sort keeps ties in placement order.
        if (std::abs(a->rectMm.top() - b->rectMm.top()) > 0.5) return a->rectMm.top() < b->rectMm.top();
        return a->rectMm.left() < b->rectMm.left();
    });
    QStringList out;
    for (const PlacedItem* item : list)
        out.append(item->text);
    return out;
}

const PlacedItem* ReportPage::find(const QString& name) const {
    for (const PlacedItem& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

QVector<const PlacedItem*> ReportPage::findAll(const QString& name) const {
    QVector<const PlacedItem*> out;
    for (const PlacedItem& item : items)
        if (item.name == name) out.append(&item);
    return out;
}

// Compares case-sensitively against one placed line, so a memo wrapped over several lines matches
// only line by line.
bool ReportPage::hasText(const QString& text) const {
    return std::any_of(items.begin(), items.end(), [&](const PlacedItem& item) {
        return item.kind == PlacedItem::Kind::Text && item.text == text;
    });
}

QStringList ReportDocument::allTexts() const {
    QStringList out;
    for (const ReportPage& page : pages)
        out += page.texts();
    return out;
}

} // namespace qv
