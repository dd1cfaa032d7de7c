/*
 * Finds and replaces text in one field of a table, record by record. The static findIn, matches
 * and replaceEvery work on a single string, and a GridReplace object walks the table with them.
 * search starts at the first record or goes on after the current one, and stops on a match with
 * m_found set so that replace can change that record. replaceAll sets m_all, so the same loop
 * replaces and counts each match. replaceCurrent edits and posts the record, then repositions the
 * table, because the post can move the record in the order.
 */
#include "GridReplace.h"

#include "storage/Table.h"

namespace qv {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

} // namespace

// Each hit of indexOf is tested in turn, and a rejected one restarts the search one place further
// on. For example, "Max" in "Maxi Max" fails at 0 because "i" follows, and is found at 5.
int GridReplace::findIn(const QString& text, const ReplaceOptions& o, int from) {
    // An empty search never matches. Otherwise indexOf would find it at every place, and
    // replaceEvery would loop without end because from would never move.
    if (o.search.isEmpty()) return -1;
    const Qt::CaseSensitivity cs = o.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int pos = int(text.indexOf(o.search, from, cs)); pos >= 0;
         pos = int(text.indexOf(o.search, pos + 1, cs))) {
        if (!o.wholeWord) return pos;
        const int end = pos + int(o.search.size());
        if ((pos == 0 || isBlank(text[pos - 1])) && (end == text.size() || isBlank(text[end]))) return pos;
    }
    return -1;
}

bool GridReplace::matches(const QString& text, const ReplaceOptions& o, int* position) {
    const int pos = findIn(text, o);
    // The position is written even when the replacement rule below then rejects the record.
    if (position) *position = pos;
    if (pos < 0) return false;
    const Qt::CaseSensitivity cs = o.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // A record that was already changed is not changed again.
    if (!o.replacement.isEmpty() && text.contains(o.replacement, cs) && !o.search.contains(o.replacement, cs))
        return false;
    return true;
}

QString GridReplace::replaceEvery(const QString& text, const ReplaceOptions& o, int* count) {
    QString out;
    int n = 0, from = 0;
    for (int pos = findIn(text, o); pos >= 0; pos = findIn(text, o, from)) {
        // from moves past the whole occurrence, so occurrences never overlap. For example, "aaa"
        // with search "aa" gives one replacement.
        out += text.mid(from, pos - from) + o.replacement;
        from = pos + int(o.search.size());
        ++n;
    }
    out += text.mid(from);
    if (count) *count = n;
    return out;
}

GridReplace::GridReplace(Table& table, const QString& field) : m_table(table), m_field(field) {}

void GridReplace::setOptions(const ReplaceOptions& options) {
    m_options = options;
    reset();
}

void GridReplace::reset() {
    m_started = false;
    m_all = false;
    m_found = false;
}

bool GridReplace::testRecord() {
    return matches(m_table.fieldByName(m_field).asString(), m_options, &m_position);
}

void GridReplace::replaceCurrent() {
    const int before = m_table.recNo();
    Field& field = m_table.fieldByName(m_field);
    const QString text = field.asString();
    // A single replace splices in only the occurrence at m_position that testRecord found.
    // Replace-all rewrites every counting occurrence.
    const QString changed = m_all ? replaceEvery(text, m_options)
                                  : text.left(m_position) + m_options.replacement +
                                        text.mid(m_position + int(m_options.search.size()));
    m_table.edit();
    try {
        field.setAsString(changed);
        m_table.post();
    } catch (...) {
        m_table.cancel();
        throw;
    }
    // The post may have moved the record in the order: the search goes on after its former place.
    const int after = m_table.recNo();
    if (after == before) return;
    // If the record moved back from 5 to 2, the records between shift up, so standing on 5 lets
    // the next advance reach the record that followed it. If it moved on from 5 to 8, standing on
    // 4 does the same.
    if (after < before || before > 0) {
        m_table.setRecNo(after < before ? before : before - 1);
    } else {
        // Moved on from the first place: the record now first has not been looked at yet.
        m_table.setRecNo(0);
        m_stay = true;
    }
}

void GridReplace::advance() {
    if (m_stay)
        m_stay = false;
    else
        m_table.next();
}

// m_count is not reset here; only replaceAll resets it.
GridReplace::Outcome GridReplace::search(const std::function<bool()>& cancel) {
    m_found = false;
    if (m_started) {
        advance();
    } else {
        m_stay = false;
        m_nothingYet = true;
        m_started = true;
        m_table.first();
    }
    while (!m_table.eof()) {
        if (cancel && cancel()) {
            reset();
            return Outcome::Cancelled;
        }
        if (testRecord()) {
            m_nothingYet = false;
            if (!m_all) {
                m_found = true;
                return Outcome::Found;
            }
            // In replace-all mode each match is replaced here and the loop goes on, so the table
            // never stops on a match.
            replaceCurrent();
            ++m_count;
        }
        advance();
    }
    // m_all is read before reset clears it, to tell a replace-all end from a plain end.
    const bool all = m_all;
    reset();
    // m_nothingYet is set only when a search starts. An end reached after an earlier Found
    // therefore gives EndReached.
    if (m_nothingYet) return Outcome::NothingFound;
    return all ? Outcome::AllReplaced : Outcome::EndReached;
}

bool GridReplace::replace() {
    if (!m_started || !m_found) return false;
    replaceCurrent();
    if (m_all) ++m_count;
    m_found = false;
    return true;
}

GridReplace::Outcome GridReplace::replaceAll(const std::function<bool()>& cancel) {
    // Without a pending match this is a plain search, and the first match comes back as Found.
    // With a pending match, that match is replaced and counted first, then the loop replaces the
    // rest.
    if (!m_started || !m_found) return search(cancel);
    m_count = 0;
    m_all = true;
    replace();
    return search(cancel);
}

} // namespace qv
