#pragma once
// Result grids show whole values: each visible column as wide as its values in view, never narrower than
// designed and never wider than a third of the grid (at least 200 pixels).

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QVector>
#include <algorithm>

namespace qv {

inline void fitColumnsToValues(QTableView* grid, const QVector<int>& designedWidths) {
    if (!grid || !grid->model()) return;
    const int widest = std::max(200, grid->viewport()->width() / 3);
    for (int i = 0; i < designedWidths.size() && i < grid->model()->columnCount(); ++i) {
        if (grid->isColumnHidden(i)) continue;
        grid->resizeColumnToContents(i);
        grid->setColumnWidth(
            i, std::clamp(grid->columnWidth(i) + 8, designedWidths[i], std::max(widest, designedWidths[i])));
    }
}

} // namespace qv
