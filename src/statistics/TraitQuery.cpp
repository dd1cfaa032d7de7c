/*
 * Assembles the trait criteria and the SQL statements of the register statistics. TraitCriteria
 * builds a criteria text from traits and operators and records its last token, and state derives
 * from that token which inputs may come next. The statement builders combine the filter conditions
 * for colour, sex and age with the criteria. bindTraits replaces each quoted trait condition with
 * a named parameter that holds the trait's number. Every value goes into the Statement's value
 * list under its parameter name rather than into the SQL text.
 */
#include "TraitQuery.h"

#include "storage/Collation.h"
#include "storage/TableNames.h"

#include <QRegularExpression>

namespace qv::statistics {

namespace {

// A trait condition of the criteria text; the name is quoted with doubled single quotes.
const QRegularExpression& traitCondition() {
    // Matches Merkmal='name' in any letter case, with quotes inside the name doubled. Capture 1
    // still holds the doubled quotes.
    static const QRegularExpression re(QStringLiteral("Merkmal\\s*=\\s*'((?:[^']|'')*)'"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString unquoted(const QString& quoted) {
    QString s = quoted;
    // "a''b" becomes "a'b".
    return s.replace(QStringLiteral("''"), QStringLiteral("'"));
}

// An exact name wins first. Only after that is the trimmed, folded form compared, and the first
// trait that matches is taken.
const TraitDef* findTrait(const QList<TraitDef>& traits, const QString& name) {
    for (const TraitDef& t : traits)
        if (t.name == name) return &t;
    const QString folded = germanFold(name.trimmed());
    for (const TraitDef& t : traits)
        if (germanFold(t.name.trimmed()) == folded) return &t;
    return nullptr;
}

QString whereClause(const QStringList& conditions) {
    // No conditions give no WHERE at all, so the statement selects every row.
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace

// --- criteria -------------------------------------------------------------------------------------------

QString quotedName(const QString& name) {
    // "x'y" gives " (Merkmal='x''y')", with a leading blank so successive parts stay separated.
    QString s = name;
    return QStringLiteral(" (Merkmal='") + s.replace(QStringLiteral("'"), QStringLiteral("''")) +
           QStringLiteral("')");
}

// The trailing return is reached only for a value outside the listed operators.
QString TraitCriteria::caption(Op op) {
    switch (op) {
    case Op::And:
        return QStringLiteral("and");
    case Op::Or:
        return QStringLiteral("or");
    case Op::Not:
        return QStringLiteral("not");
    case Op::Open:
        return QStringLiteral("(");
    case Op::Close:
        return QStringLiteral(")");
    }
    return {};
}

void TraitCriteria::setExtended(bool extended) {
    // Leaving extended mode clears the text and the chosen list. Entering it keeps the current
    // text, so the simple criteria can be edited further.
    if (m_extended == extended) return;
    m_extended = extended;
    if (!extended) clear();
}

void TraitCriteria::addTrait(const QString& name) {
    // In extended mode a trait is appended only where state allows one: at the start or after an
    // operator or "(". The chosen list is not updated here.
    if (m_extended) {
        if (!state().traitList) return;
        m_text += quotedName(name);
        m_last = Last::Trait;
        return;
    }
    // Simple mode joins the traits with "or". Adding A and then B gives " (Merkmal='A') or
    // (Merkmal='B')", and a name added twice appears twice.
    if (!m_chosen.isEmpty()) m_text += QStringLiteral(" or");
    m_text += quotedName(name);
    m_chosen << name;
    m_last = Last::Trait;
}

void TraitCriteria::addOperator(Op op) {
    // An operator that the current state does not allow is ignored without any message.
    const CriteriaState s = state();
    const bool allowed = (op == Op::And && s.andOp) || (op == Op::Or && s.orOp) ||
                         (op == Op::Not && s.notOp) || (op == Op::Open && s.open) ||
                         (op == Op::Close && s.close);
    if (!allowed) return;
    m_text += QLatin1Char(' ') + caption(op);
    switch (op) {
    case Op::And:
        m_last = Last::And;
        break;
    case Op::Or:
        m_last = Last::Or;
        break;
    case Op::Not:
        m_last = Last::Not;
        break;
    case Op::Open:
        m_last = Last::Open;
        break;
    case Op::Close:
        m_last = Last::Close;
        break;
    }
}

void TraitCriteria::clear() {
    m_text.clear();
    m_chosen.clear();
    m_last = Last::Nothing;
}

// Works out the last token from the end of the typed text, so the allowed inputs follow what was
// typed; the chosen list is left unchanged. Because ")" is checked first, text ending in
// "(Merkmal='A')" counts as Close, while "... and" counts as And. The operator words need a
// leading blank, so "hand" counts as Trait.
void TraitCriteria::setText(const QString& text) {
    m_text = text;
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        m_last = Last::Nothing;
    else if (t.endsWith(u')'))
        m_last = Last::Close;
    else if (t.endsWith(u'('))
        m_last = Last::Open;
    else if (t.endsWith(QLatin1String(" not")) || t == QLatin1String("not"))
        m_last = Last::Not;
    else if (t.endsWith(QLatin1String(" and")) || t == QLatin1String("and"))
        m_last = Last::And;
    else if (t.endsWith(QLatin1String(" or")) || t == QLatin1String("or"))
        m_last = Last::Or;
    else
        m_last = Last::Trait;
}

// After a trait or ")" only and, or and ")" may follow. After nothing, an operator or "(" a trait,
// "(" or not may follow, except that not may not follow another not.
CriteriaState TraitCriteria::state() const {
    CriteriaState s;
    switch (m_last) {
    case Last::Trait:
    case Last::Close:
        s.traitList = false;
        s.open = false;
        s.notOp = false;
        s.andOp = s.orOp = s.close = true;
        break;
    case Last::Nothing:
    case Last::And:
    case Last::Or:
    case Last::Open:
    case Last::Not:
        s.traitList = s.open = true;
        s.andOp = s.orOp = s.close = false;
        s.notOp = m_last != Last::Not;
        break;
    }
    return s;
}

// --- statements -----------------------------------------------------------------------------------------

QPair<int, int> StatisticsFilter::ageRange() const {
    // A missing bound counts as 0. An upper bound below the lower one is swapped, so 5 to 2 gives
    // (2,5), and an upper bound of 0 means none.
    int a = from.value_or(0), b = to.value_or(0);
    if (b < a && b != 0) std::swap(a, b);
    return {a, b};
}

// Returns the first value with that name, or an invalid QVariant if there is none.
QVariant Statement::value(const QString& name) const {
    for (const auto& v : values)
        if (v.first == name) return v.second;
    return {};
}

// The prefix qualifies the columns, for example "C." for the joined queries or empty for the
// single-table query. Each bound value is appended to values under the name used in its condition.
QStringList filterConditions(const StatisticsFilter& filter, const QString& prefix,
                             QList<QPair<QString, QVariant>>& values) {
    QStringList c;
    if (!filter.colour.isEmpty()) {
        // The colour is compared case-insensitively on both sides.
        c << QStringLiteral("(UPPER(%1FellFarbe) = UPPER(:farbe))").arg(prefix);
        values.append({QStringLiteral("farbe"), filter.colour});
    }
    if (!filter.allSexes()) {
        QStringList codes;
        for (int i = 0; i < 4; ++i) {
            if (!filter.sex[i]) continue;
            const QString name = QStringLiteral("sex%1").arg(i + 1);
            codes << QStringLiteral("(%1Geschlecht = :%2)").arg(prefix, name);
            values.append({name, QString::number(i + 1)});
        }
        // The chosen sexes are ORed in one parenthesised condition. If none is set, no sex
        // condition is added at all.
        if (!codes.isEmpty()) c << QLatin1Char('(') + codes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // Ages are turned into birth-date bounds. From 2 to 5 years means born on or before today
    // minus 2 years and on or after today minus 5 years. Any age filter also limits the result to
    // animals without a death date.
    if (filter.hasAge()) {
        const auto [a, b] = filter.ageRange();
        const auto back = [&](int n) {
            return filter.months ? filter.today.addMonths(-n) : filter.today.addYears(-n);
        };
        c << QStringLiteral("(%1GebDatum <= :bornBy)").arg(prefix);
        values.append({QStringLiteral("bornBy"), back(a)});
        if (b > 0) {
            c << QStringLiteral("(%1GebDatum >= :bornFrom)").arg(prefix);
            values.append({QStringLiteral("bornFrom"), back(b)});
        }
        c << QStringLiteral("(%1Toddatum IS NULL)").arg(prefix);
    }
    return c;
}

bool criteriaNegates(const QString& criteria) {
    // Trait conditions are blanked out first, so a "not" inside a trait name is not taken for a
    // negation.
    QString outsideNames = criteria;
    outsideNames.replace(traitCondition(), QStringLiteral("M"));
    static const QRegularExpression negation(QStringLiteral("\\bnot(\\s|\\()"),
                                             QRegularExpression::CaseInsensitiveOption);
    return negation.match(outsideNames).hasMatch();
}

// Names come back unquoted and in text order, duplicates included.
QStringList traitNamesIn(const QString& criteria) {
    QStringList names;
    auto it = traitCondition().globalMatch(criteria);
    while (it.hasNext())
        names << unquoted(it.next().captured(1));
    return names;
}

// Replaces each trait condition with a parameter m1, m2 and so on, and copies the text between
// conditions unchanged. A name that matches no trait throws UnknownTrait.
QString bindTraits(const QString& criteria, const QList<TraitDef>& traits, bool pattern,
                   QList<QPair<QString, QVariant>>& values) {
    QString out;
    qsizetype pos = 0;
    int n = 0;
    auto it = traitCondition().globalMatch(criteria);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = unquoted(m.captured(1));
        const TraitDef* t = findTrait(traits, name);
        if (!t) throw UnknownTrait(name);
        const QString param = QStringLiteral("m%1").arg(++n);
        out += criteria.mid(pos, m.capturedStart() - pos);
        if (pattern) {
            // Pattern mode matches a Nummer text containing the number between commas: trait
            // number 7 binds "%,7,%".
            out += QStringLiteral("Nummer LIKE :") + param;
            values.append({param, QStringLiteral("%,%1,%").arg(t->number)});
        } else {
            out += QStringLiteral("K.Merkmal = :") + param;
            values.append({param, t->number});
        }
        pos = m.capturedEnd();
    }
    out += criteria.mid(pos);
    return out;
}

// Uses no trait tables and orders the rows by name.
Statement plainStatement(const StatisticsFilter& filter) {
    Statement s;
    const QStringList c = filterConditions(filter, QStringLiteral("C."), s.values);
    s.sql = QStringLiteral("SELECT C.LaufendeNummer, C.Name, C.Vater, C.Mutter, C.FellFarbe, C.Geschlecht, "
                           "C.GebDatum, C.Toddatum FROM %1 C")
                .arg(tables::catstamm) +
            whereClause(c) + QStringLiteral(" ORDER BY C.Name");
    return s;
}

Statement simpleStatement(const StatisticsFilter& filter, const QString& criteria,
                          const QList<TraitDef>& traits) {
    Statement s;
    QStringList c = filterConditions(filter, QStringLiteral("C."), s.values);
    // The criteria are parenthesised so that their "or" does not bind looser than the filter's
    // "AND" conditions.
    c << QLatin1Char('(') + bindTraits(criteria, traits, false, s.values) + QLatin1Char(')');
    c << QStringLiteral("(C.LaufendeNummer = K.Katze)") << QStringLiteral("(K.Merkmal = M.LaufendeNummer)");
    // Joins each animal with its trait links and trait rows, giving one row per link that meets
    // the criteria.
    s.sql = QStringLiteral("SELECT C.LaufendeNummer, C.Name, C.Vater, C.Mutter, C.FellFarbe, C.Geschlecht, "
                           "C.GebDatum, C.Toddatum, K.Merkmal, M.Farbe FROM %1 C, %2 K, %3 M")
                .arg(tables::catstamm, tables::katzemerkmal, tables::merkmale) +
            whereClause(c) + QStringLiteral(" ORDER BY C.Name, C.LaufendeNummer, K.LaufendeNummer");
    return s;
}

// Does not apply the filter; it selects the source rows with each animal's trait numbers.
Statement extendedSourceStatement(const QString& criteria) {
    Statement s;
    const QString head = QStringLiteral("SELECT C.LaufendeNummer, C.Name, C.Vater, C.Mutter, K.Merkmal, "
                                        "C.FellFarbe, C.Geschlecht, C.GebDatum, C.Toddatum ");
    // With a negation, animals without any trait take part too.
    if (criteriaNegates(criteria))
        s.sql = head + QStringLiteral("FROM %1 C LEFT JOIN %2 K ON C.LaufendeNummer = K.Katze")
                           .arg(tables::catstamm, tables::katzemerkmal);
    else
        s.sql = head + QStringLiteral("FROM %1 C, %2 K WHERE C.LaufendeNummer = K.Katze")
                           .arg(tables::catstamm, tables::katzemerkmal);
    // Each animal's rows in a run, its trait links in the order they were given.
    s.sql += QStringLiteral(" ORDER BY C.Name, C.LaufendeNummer, K.LaufendeNummer");
    return s;
}

// Queries the result table alone, so the columns are unprefixed and the traits are matched by
// pattern.
Statement extendedStatement(const StatisticsFilter& filter, const QString& criteria,
                            const QList<TraitDef>& traits) {
    Statement s;
    QStringList c = filterConditions(filter, QString(), s.values);
    c << QLatin1Char('(') + bindTraits(criteria, traits, true, s.values) + QLatin1Char(')');
    s.sql = QStringLiteral("SELECT * FROM %1").arg(tables::ergebnistmp) + whereClause(c) +
            QStringLiteral(" ORDER BY Name, LaufendeNummer");
    return s;
}

} // namespace qv::statistics
