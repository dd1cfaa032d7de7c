/*
 * Builds the SQL condition and sort order that select a table's visible records. where() joins the
 * key range, the master link and the filter into one AND condition, using keyCompare() when the
 * range has two different ends. orderBy() sorts the same keys with rowid last. Parameters are
 * collected in the order their placeholders appear, so callers bind them by position.
 */
#include "VisibleSet.h"

#include "SqlValue.h"

#include <utility>

namespace qv {

namespace {

bool isEmptyValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// An empty value becomes IS NULL and adds no parameter, because = ? never matches NULL in SQL.
QString equalTo(const QString& field, const QVariant& v, QVariantList& params) {
    if (isEmptyValue(v)) return quoted(field) + QStringLiteral(" IS NULL");
    params << v;
    return quoted(field) + QStringLiteral(" = ?");
}

} // namespace

QString VisibleSet::keyCompare(const QStringList& fields, const QVariantList& values, const char* op,
                               QVariantList& params, bool withId, qint64 id) {
    // Parameters are appended in the order their placeholders appear in the text.
    const QString o = QLatin1String(op);
    const bool greater = o.startsWith(u'>');
    const bool orEqual = o.endsWith(u'=');
    const int n = int(fields.size());
    auto isNull = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
    auto equalTerm = [&](int j) {
        if (isNull(values[j])) return quoted(fields[j]) + QStringLiteral(" IS NULL");
        params << values[j];
        return quoted(fields[j]) + QStringLiteral(" = ?");
    };
    QString out;
    // A leading bound lets SQLite seek in the index instead of scanning from the start.
    const bool bound = greater && n > 0 && !isNull(values[0]);
    if (bound) {
        out = quoted(fields[0]) + QStringLiteral(" >= ? AND (");
        params << values[0];
    }
    QStringList alternatives;
    // Each i adds one alternative: the first i fields equal and field i past its value. For ">" on
    // fields a,b with values 1,2 and id 7 this gives a >= ? AND ((a > ?) OR (a = ? AND b > ?) OR
    // (a = ? AND b = ? AND rowid > 7)), with parameters 1, 1, 1, 2.
    for (int i = 0; i <= n; ++i) {
        const bool idStep = i == n;
        if (idStep && !withId) break;
        if (!idStep && !greater && isNull(values[i])) continue; // nothing sorts below an empty value
        QStringList term;
        for (int j = 0; j < i; ++j)
            term << equalTerm(j);
        if (idStep) {
            term << QStringLiteral("rowid %1 %2")
                        .arg(greater ? QStringLiteral(">") : QStringLiteral("<"))
                        .arg(id);
        } else if (greater) {
            // Every non-empty value sorts above an empty one, so the step only needs the field to
            // be filled.
            if (isNull(values[i])) {
                term << quoted(fields[i]) + QStringLiteral(" IS NOT NULL");
            } else {
                term << quoted(fields[i]) + QStringLiteral(" > ?");
                params << values[i];
            }
        } else {
            // Below a non-empty value lie the smaller values and the empty ones, because NULL
            // sorts first.
            term << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(quoted(fields[i]));
            params << values[i];
        }
        alternatives << u'(' + term.join(QStringLiteral(" AND ")) + u')';
    }
    // Adds the all-equal alternative for >= and <=. Without identity it is also added for the
    // other operators, so records equal on the whole prefix stay inside. With no fields it becomes
    // 1.
    if (orEqual || (!withId && n > 0)) {
        QStringList term;
        for (int j = 0; j < n; ++j)
            term << equalTerm(j);
        alternatives << u'(' + (term.isEmpty() ? QStringLiteral("1") : term.join(QStringLiteral(" AND "))) +
                            u')';
    }
    // With no alternative, for example "<" on all-empty values without identity, the condition
    // matches nothing.
    out += alternatives.isEmpty() ? QStringLiteral("0") : alternatives.join(QStringLiteral(" OR "));
    if (bound) out += u')';
    return out;
}

QString VisibleSet::orderBy(const QStringList& fields, bool descending) {
    QStringList parts;
    const char* dir = descending ? " DESC" : "";
    for (const QString& f : fields)
        parts << quoted(f) + QLatin1String(dir);
    // rowid breaks ties, matching the identity step of keyCompare.
    parts << QStringLiteral("rowid") + QLatin1String(dir);
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

SqlCondition VisibleSet::where() const {
    QStringList parts;
    QVariantList params;
    if (hasRange) {
        const QStringList k = keys.isEmpty() ? QStringList{QStringLiteral("rowid")} : keys;
        // With equal ends each leading key must equal its value. Values beyond the number of keys
        // are dropped.
        if (rangeStart == rangeEnd) {
            for (int i = 0; i < rangeStart.size() && i < k.size(); ++i)
                parts << equalTo(k[i], rangeStart[i], params);
        } else {
            auto prefix = [&](const QVariantList& vals) {
                QStringList f;
                QVariantList v;
                for (int i = 0; i < vals.size() && i < k.size(); ++i) {
                    f << k[i];
                    v << vals[i];
                }
                return std::make_pair(f, v);
            };
            auto [fs, vs] = prefix(rangeStart);
            // Each end is compared only on as many leading keys as it has values.
            if (!fs.isEmpty()) parts << u'(' + keyCompare(fs, vs, ">=", params, false, 0) + u')';
            auto [fe, ve] = prefix(rangeEnd);
            if (!fe.isEmpty()) parts << u'(' + keyCompare(fe, ve, "<=", params, false, 0) + u')';
        }
    }
    if (hasMaster) {
        if (!masterHasRecord) {
            // Without a master record nothing is visible, unless there are no detail fields to
            // link.
            if (!detailFields.isEmpty()) parts << QStringLiteral("0");
        } else {
            for (int i = 0; i < detailFields.size(); ++i)
                parts << equalTo(detailFields[i], masterValues.value(i), params);
        }
    }
    if (!filter.sql.isEmpty()) {
        // The filter comes last and its parameters are appended last, which keeps the positional
        // order.
        parts << u'(' + filter.sql + u')';
        params += filter.params;
    }
    return {parts.join(QStringLiteral(" AND ")), params};
}

} // namespace qv
