/*
 * Searches a register's kennels, joined with its entries when one category is asked for. prepare
 * turns each non-empty criterion into a condition on the text before its first wildcard and
 * collects the bound values; that statement ignores letter case. run executes it, then checks
 * every row again in code with a case-sensitive LIKE, so letter case and the criterion's own
 * wildcards both count. The hits are kept with a current row, and run starts with close, so no
 * hits of an earlier search remain.
 */
#include "KennelSearch.h"

#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Query.h"

namespace qv {
namespace {

// Result columns, in this order; the category last when one is asked for. Fixed text only.
const char* const kColumns = "z.LaufendeNummer,z.Zwinger,z.Züchter,z.PLZ,z.Ort,z.Land,z.Rasse,z.Verein,"
                             "z.Strasse,z.Zuchtfarbe";

// Each criterion points at a string inside the criteria, so it is valid only while those criteria
// live. field is the column and param the bind name.
struct Criterion {
    const QString* value;
    const char* field;
    const char* param;
};

// The criteria in the order of their conditions.
QVector<Criterion> criteriaOf(const KennelSearchCriteria& c) {
    return {{&c.breeder, "z.Züchter", "zuechter"},
            {&c.kennel, "z.Zwinger", "zwinger"},
            {&c.postcode, "z.PLZ", "plz"},
            {&c.city, "z.Ort", "ort"},
            {&c.breed, "z.Rasse", "rasse"}};
}

// The criterion's text before its first wildcard, as a LIKE prefix pattern escaped with "\".
QString leadPattern(const QString& criterion) {
    // "Mü_ller" gives "Mü%" and "a\b" gives "a\\b%"; run checks whatever follows the wildcard.
    QString p;
    for (QChar ch : criterion) {
        if (ch == u'%' || ch == u'_') break;
        if (ch == u'\\') p += u'\\';
        p += ch;
    }
    return p + u'%';
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool KennelSearchCriteria::isEmpty() const {
    for (const QString* s : {&breeder, &kennel, &postcode, &city, &breed})
        if (!s->isEmpty()) return false;
    return category == 0;
}

KennelSearch::KennelSearch(Database& db) : m_db(db) {}

// % matches any run and _ matches one character; on a mismatch, the last % takes one more
// character. Against "abc", "ab%" matches a and b, and the % is remembered at c. The pattern then
// runs out, and the fallback lets the % take c, so the match holds.
bool KennelSearch::likeWithCase(const QString& pattern, const QString& text) {
    // Iterative match with one remembered "%" to fall back to.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

// This is a prefix match: the criterion "Kat" takes "Katzen" but not "katzen". An empty criterion
// passes every row, and a null value fails any other.
bool KennelSearch::matches(const QString& criterion, const QVariant& value) {
    if (criterion.isEmpty()) return true;
    if (value.isNull() || !value.isValid()) return false;
    return likeWithCase(criterion + u'%', value.toString());
}

KennelSearchStatement KennelSearch::prepare(const KennelSearchCriteria& c,
                                            const kennel::RegisterTables& reg) {
    KennelSearchStatement st;
    // Only categories 1 to 3 add the join, the category column and the grouping.
    const bool withCategory = c.category >= kennel::StudMale && c.category <= kennel::YoungAnimals;
    QStringList lines;
    lines << QStringLiteral("SELECT %1%2")
                 .arg(QString::fromUtf8(kColumns), withCategory ? QStringLiteral(",i.KatzeArt") : QString());
    lines << (withCategory ? QStringLiteral("FROM %1 z,%2 i").arg(reg.kennels, reg.entries)
                           : QStringLiteral("FROM %1 z").arg(reg.kennels));
    QStringList conds;
    for (const Criterion& k : criteriaOf(c))
        if (!k.value->isEmpty())
            conds << germanLikeCondition(QString::fromUtf8(k.field), QLatin1String(k.param),
                                         leadPattern(*k.value), st.params);
    if (withCategory) {
        conds << QStringLiteral("i.KatzeArt = :kategorie AND z.LaufendeNummer = i.Zwinger");
        st.params.append({QStringLiteral("kategorie"), c.category});
    }
    // Without any condition, every kennel is returned.
    if (!conds.isEmpty()) {
        lines << QStringLiteral(" WHERE ");
        lines << conds.join(QStringLiteral("\n AND\n"));
    }
    // Each kennel once per category.
    if (withCategory)
        lines << QStringLiteral("GROUP BY z.LaufendeNummer,i.KatzeArt,z.Zwinger,z.Züchter,z.PLZ,z.Ort,z.Land,"
                                "z.Rasse,z.Verein,z.Strasse,z.Zuchtfarbe");
    // The number breaks ties between equal kennel names.
    lines << QStringLiteral("ORDER BY z.Zwinger, z.LaufendeNummer");
    st.sql = lines.join(u'\n');
    return st;
}

int KennelSearch::run(const KennelSearchCriteria& c, const kennel::RegisterTables& reg) {
    close();
    const KennelSearchStatement st = prepare(c, reg);
    Query q(m_db, st.sql);
    for (const auto& [name, value] : st.params)
        q.bindValue(name, value);
    q.open();
    // kColumns has ten columns, so an eleventh can only be KatzeArt; this count must follow
    // kColumns.
    const bool withCategory = q.fieldNames().size() > 10;
    for (const auto& r : q.rows()) {
        // The statement ignores letter case; the criteria do not.
        if (!matches(c.breeder, r.value(2)) || !matches(c.kennel, r.value(1)) ||
            !matches(c.postcode, r.value(3)) || !matches(c.city, r.value(4)) || !matches(c.breed, r.value(6)))
            continue;
        KennelHit h;
        h.number = r.value(0).toLongLong();
        h.kennel = text(r.value(1));
        h.breeder = text(r.value(2));
        h.postcode = text(r.value(3));
        h.city = text(r.value(4));
        h.land = text(r.value(5));
        h.breed = text(r.value(6));
        h.club = text(r.value(7));
        h.street = text(r.value(8));
        h.colours = text(r.value(9));
        h.category = withCategory ? r.value(10).toInt() : 0;
        m_hits << h;
    }
    q.close();
    m_open = true;
    // The first hit becomes current, or -1 when there is none. setCurrent ignores rows out of
    // range, and currentHit then returns null.
    m_current = m_hits.isEmpty() ? -1 : 0;
    return count();
}

void KennelSearch::close() {
    m_hits.clear();
    m_current = -1;
    m_open = false;
}

void KennelSearch::setCurrent(int row) {
    if (row >= 0 && row < m_hits.size()) m_current = row;
}

const KennelHit* KennelSearch::currentHit() const {
    return m_current >= 0 && m_current < m_hits.size() ? &m_hits[m_current] : nullptr;
}

} // namespace qv
