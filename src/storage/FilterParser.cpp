/*
 * Translates a filter text into an SQL condition by recursive descent. orExpr, andExpr, term and
 * comparison call one another downward, identifier and constant read the leaves, and all of them
 * advance the shared position pos. Comparisons append their bound values to out, which parse
 * points at a local list. Nesting through parentheses and NOT is counted in depth by enter and
 * undone by DepthGuard, and every error leaves through fail.
 */
#include "FilterParser.h"

#include "Field.h"
#include "SqlValue.h"
#include "StorageError.h"

namespace qv {

namespace {

bool isText(FieldType t) {
    return t == FieldType::String || t == FieldType::Memo;
}

// Counts one level of nesting for as long as it lives.
struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

} // namespace

QString FilterParser::parse(const QString& text, const TableDef& def, QVariantList& params) {
    // Values are gathered here first, so when fail throws halfway the caller's params keeps none
    // of the values already read.
    QVariantList values;
    FilterParser p(text, def, values);
    QString r = p.orExpr();
    p.skip();
    // A complete expression followed by more text is refused: in "a=1 b=2" parsing stops before
    // "b".
    if (p.pos < text.size()) p.fail(QStringLiteral("unerwartetes Zeichen '%1'").arg(text.mid(p.pos, 10)));
    params += values;
    return r;
}

void FilterParser::fail(const QString& why) const {
    // Very long filters (a generated one) are cut in the message; the reason stays readable.
    const QString shown = s.size() > 200 ? s.left(200) + QStringLiteral("…") : s;
    throw DatabaseError(QStringLiteral("Filter '%1': %2").arg(shown, why));
}

void FilterParser::skip() {
    while (pos < s.size() && s.at(pos).isSpace())
        ++pos;
}

bool FilterParser::keyword(const char* kw) {
    skip();
    const QLatin1String k(kw);
    // The keyword must end at a character that is not a letter or digit, so a field such as
    // "Notiz" is not read as NOT. Leading whitespace is consumed even when nothing matches.
    if (s.mid(pos, k.size()).compare(k, Qt::CaseInsensitive) == 0 &&
        (pos + k.size() >= s.size() || !s.at(pos + k.size()).isLetterOrNumber())) {
        pos += k.size();
        return true;
    }
    return false;
}

void FilterParser::enter() {
    if (++depth > MaxDepth) fail(QStringLiteral("zu tief geschachtelt (mehr als %1 Ebenen)").arg(MaxDepth));
}

QString FilterParser::orExpr() {
    QStringList parts{andExpr()};
    while (keyword("OR"))
        parts << andExpr();
    // Joined parts come back in parentheses so their grouping survives inside a larger condition.
    // With a, b and c standing for comparisons, "a OR b AND c" yields "(a OR (b AND c))", and AND
    // binds tighter because andExpr sits below orExpr.
    return parts.size() == 1 ? parts.first() : u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

QString FilterParser::andExpr() {
    QStringList parts{term()};
    while (keyword("AND"))
        parts << term();
    return parts.size() == 1 ? parts.first() : u'(' + parts.join(QStringLiteral(" AND ")) + u')';
}

QString FilterParser::term() {
    skip();
    if (keyword("NOT")) {
        enter();
        DepthGuard guard{depth};
        return QStringLiteral("NOT ") + term();
    }
    if (pos < s.size() && s.at(pos) == u'(') {
        enter();
        DepthGuard guard{depth};
        ++pos;
        QString r = orExpr();
        skip();
        if (pos >= s.size() || s.at(pos) != u')') fail(QStringLiteral("')' fehlt"));
        ++pos;
        return r; // a joined expression comes back in parentheses already; one term needs none
    }
    return comparison();
}

QString FilterParser::comparison() {
    QString field = identifier();
    const FieldDef* fd = def.field(field);
    if (!fd) fail(QStringLiteral("Feld '%1' nicht gefunden").arg(field));
    skip();
    QString op;
    // Two-character operators are tried first; otherwise "<=" would match as "<" and leave "=" in
    // front of the constant.
    for (const char* o : {"<>", "<=", ">=", "=", "<", ">"}) {
        if (s.mid(pos).startsWith(QLatin1String(o))) {
            op = QLatin1String(o);
            break;
        }
    }
    if (op.isEmpty()) fail(QStringLiteral("Vergleich fehlt nach '%1'").arg(field));
    pos += op.size();
    skip();
    QVariant raw = constant();
    // A filter is checked on the records as the current index delivers them (the leading "+"
    // keeps SQLite from reading by another index and sorting everything before the first record).
    const QString col = QStringLiteral("+") + quoted(fd->name);
    // An empty value, quoted '' or bare NULL, becomes a null test: "Name=''" gives IS NULL and
    // "Name<>NULL" gives IS NOT NULL. Any other operator with such a value fails.
    if (!raw.isValid() || raw.isNull() || (raw.typeId() == QMetaType::QString && raw.toString().isEmpty())) {
        if (op == QLatin1String("=")) return col + QStringLiteral(" IS NULL");
        if (op == QLatin1String("<>")) return col + QStringLiteral(" IS NOT NULL");
        fail(QStringLiteral("leerer Wert"));
    }
    // A trailing '*' on a text value compares the beginning of the field.
    if (isText(fd->type) && (op == QLatin1String("=") || op == QLatin1String("<>")) &&
        raw.toString().endsWith(u'*')) {
        // For "Name='Mü*'" the bound value is "Mü%". Backslash is escaped first so the escapes
        // added for % and _ are not doubled; those characters then match only themselves.
        QString prefix = raw.toString();
        prefix.chop(1);
        prefix.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'%', QStringLiteral("\\%"))
            .replace(u'_', QStringLiteral("\\_"));
        out << prefix + u'%';
        return QStringLiteral("%1%2 LIKE ? ESCAPE '\\'")
            .arg(op == QLatin1String("<>") ? QStringLiteral("NOT ") : QString(), col);
    }
    // Non-text fields, and values without a trailing '*', go through the storage conversion; its
    // error is rethrown through fail so the message names the filter and the field.
    try {
        out << Field::toStorage(fd->type, fd->size, raw);
    } catch (const DatabaseError& e) {
        fail(QStringLiteral("Feld '%1': %2").arg(fd->name, e.message()));
    }
    return QStringLiteral("%1 %2 ?").arg(col, op);
}

QString FilterParser::identifier() {
    skip();
    // A bracketed or double-quoted name may hold spaces and ends at the first closing character.
    if (pos < s.size() && (s.at(pos) == u'[' || s.at(pos) == u'"')) {
        QChar close = s.at(pos) == u'[' ? u']' : u'"';
        int end = int(s.indexOf(close, pos + 1));
        if (end < 0) fail(QStringLiteral("Feldname nicht abgeschlossen"));
        QString id = s.mid(pos + 1, end - pos - 1);
        pos = end + 1;
        return id;
    }
    int start = pos;
    while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == u'_'))
        ++pos;
    if (start == pos) fail(QStringLiteral("Feldname erwartet"));
    return s.mid(start, pos - start);
}

QVariant FilterParser::constant() {
    skip();
    // A doubled quote stands for one quote, so 'O''Brien' reads as O'Brien. Quoted 'NULL' stays
    // text, unlike bare NULL.
    if (pos < s.size() && (s.at(pos) == u'\'' || s.at(pos) == u'"')) {
        QChar q = s.at(pos++);
        QString v;
        while (pos < s.size()) {
            if (s.at(pos) == q) {
                if (pos + 1 < s.size() && s.at(pos + 1) == q) {
                    v += q;
                    pos += 2;
                    continue;
                }
                ++pos;
                return v;
            }
            v += s.at(pos++);
        }
        fail(QStringLiteral("Text nicht abgeschlossen"));
    }
    int start = pos;
    // A bare value ends at whitespace or ')', so "(Status=1)" reads "1" and leaves the parenthesis
    // to term.
    while (pos < s.size() && !s.at(pos).isSpace() && s.at(pos) != u')')
        ++pos;
    QString v = s.mid(start, pos - start);
    if (v.isEmpty()) fail(QStringLiteral("Wert fehlt"));
    if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
    return v;
}

} // namespace qv
