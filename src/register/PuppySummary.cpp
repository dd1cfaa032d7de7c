#include "PuppySummary.h"

namespace qv::breeding {

QString puppySummary(const QString& colour, const QStringList& abbreviations, const QStringList& remarkLines,
                     const TextWidth& width, int limit) {
    // Without a colour the line starts with what follows, not with a separator.
    auto joined = [&colour](const QString& rest) {
        return colour.isEmpty() ? rest : colour + QStringLiteral(", ") + rest;
    };
    QString line = colour;
    QString taken; // the abbreviations so far, each followed by ", "
    for (const QString& a : abbreviations) {
        if (a.isEmpty()) continue;
        const QString next = taken + a + QStringLiteral(", ");
        if (width(joined(next)) >= limit) break;
        taken = next;
    }
    if (!taken.isEmpty()) line = joined(taken.chopped(2));

    QStringList parts;
    for (const QString& l : remarkLines)
        if (!l.trimmed().isEmpty()) parts << l.trimmed();
    if (!parts.isEmpty()) {
        const QString remark = parts.join(u' ');
        const QString withRemark = line.isEmpty() ? remark : line + QStringLiteral(", ") + remark;
        if (width(withRemark) < limit) line = withRemark;
    }
    return line.left(SummaryLength);
}

} // namespace qv::breeding
