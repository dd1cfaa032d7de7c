#pragma once
// Which records of a table are visible and in what order, as SQL: the range on the leading fields of
// the current index, the link to a master record and the filter, joined into one condition, and the
// comparisons of a key with the records' keys that moving and searching use. Every value is a bound
// parameter; field names come from the table's layout.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qv {

struct SqlCondition {
    QString sql; // empty: every record
    QVariantList params;
};

struct VisibleSet {
    // Fields of the current order; "rowid" stands for the record identity.
    QStringList keys;
    // Range of keys on the leading fields (both ends inclusive; equal ends compare for equality).
    bool hasRange = false;
    QVariantList rangeStart, rangeEnd;
    // Master link: the detail fields must equal the master's values; without a master record
    // nothing is visible.
    bool hasMaster = false;
    bool masterHasRecord = false;
    QStringList detailFields;
    QVariantList masterValues;
    // Parsed filter (FilterParser), already switched on.
    SqlCondition filter;

    SqlCondition where() const;

    // Lexicographic comparison of (fields..., rowid) with values, aware that empty (NULL) sorts first.
    // op is one of ">", ">=", "<", "<=" (with identity) or ">=" / "<=" on a key prefix (without).
    // Parameters are appended to params in the order their placeholders appear.
    static QString keyCompare(const QStringList& fields, const QVariantList& values, const char* op,
                              QVariantList& params, bool withId, qint64 id);
    // " ORDER BY f1, f2, rowid" (each DESC when descending); identity last, so the order is total.
    static QString orderBy(const QStringList& fields, bool descending);
};

} // namespace qv
