/*
 * Looks up field values by row for the in-memory and callback sources; rows out of range give an
 * invalid QVariant.
 */
#include "reports/ReportRows.h"

namespace qv {

QVariant ListRowSource::value(int row, const QString& fieldName) const {
    if (row < 0 || row >= m_rows.size()) return {};
    const QVariantMap& map = m_rows.at(row);
    auto it = map.constFind(fieldName);
    if (it != map.constEnd()) return it.value();
    // Otherwise the first key equal to fieldName regardless of case wins, in the map's key order.
    for (auto i = map.constBegin(); i != map.constEnd(); ++i)
        if (i.key().compare(fieldName, Qt::CaseInsensitive) == 0) return i.value();
    return {};
}

QVariant CallbackRowSource::value(int row, const QString& fieldName) const {
    if (!m_value || row < 0 || row >= count()) return {};
    return m_value(row, fieldName);
}

} // namespace qv
