/*
 * Gives SQLite and Qt code one German-aware way to order and match text. Text is folded
 * case-insensitively: Latin accented letters become base letters, ß, æ, œ and þ expand to two
 * letters, and the results are compared code point by code point. Folder does this folding as a
 * stream over UTF-8 bytes. germanCompare, germanFold and GermanLikePattern all build on Folder, so
 * they agree on what counts as equal. registerGermanCollation installs the GERMAN collation and
 * replaces like, upper and lower on one connection. germanLikeCondition turns a LIKE pattern into
 * SQL that adds bounds derived from the pattern's literal lead, while the LIKE itself stays the
 * final test.
 */
#include "Collation.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

#include <QVarLengthArray>
#include <array>
#include <cstring>

namespace qv {
namespace {

// Folding of U+00C0..U+017F onto base letters (lower case); 0 = no single-letter folding.
// Expansions (ß, æ, œ, þ) are handled separately.
struct Latin {
    // Indexed by code point minus 0xC0; a 0 entry sends the code point on to Qt case folding.
    std::array<char32_t, 0x180 - 0xC0> map{};
    // Being constexpr, the table is built at compile time, so kLatin needs no runtime setup.
    constexpr Latin() {
        const char* l1 = "aaaaaa\0ceeeeiiii"
                         "dnooooo\0ouuuuy\0\0"
                         "aaaaaa\0ceeeeiiii"
                         "dnooooo\0ouuuuy\0y";
        // The first 64 entries cover U+00C0..U+00FF; the embedded \0 bytes leave those code points
        // to the switch in fold or to Qt.
        for (int i = 0; i < 64; ++i)
            map[i] = char32_t(static_cast<unsigned char>(l1[i]));
        // Latin Extended-A, U+0100..U+017F, pairs of upper/lower case.
        const char* ea = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkkkllllllllllnnnnnnnnnooooo"
                         "o\0\0rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
        // These 0x80 entries start at index 0x40, so the array ends exactly at its 0xC0 entries
        // (U+017F).
        for (int i = 0; i < 0x80; ++i)
            map[0x40 + i] = char32_t(static_cast<unsigned char>(ea[i]));
    }
};
constexpr Latin kLatin;

// Reads UTF-8 code points and yields the folded sequence.
class Folder {
public:
    // Only pointers are kept, so the bytes must outlive the Folder, as the local QByteArray does
    // in germanFold.
    Folder(const char* s, int len) : p(reinterpret_cast<const unsigned char*>(s)), end(p + len) {}

    // Returns the next folded code point, or 0 at the end.
    char32_t next() {
        // The second letter of an expansion is delivered before more input is read, so ß yields
        // 's' and then 's'.
        if (pendingCount > 0) {
            --pendingCount;
            return pending[pendingCount];
        }
        // Callers loop until this 0 and treat it as the end.
        if (p >= end) return 0;
        unsigned char c = *p;
        // ASCII path: only A–Z change, by +32; for example 'G' (0x47) becomes 'g' (0x67).
        if (c < 0x80) {
            ++p;
            return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
        }
        char32_t cp = decode();
        return fold(cp);
    }

private:
    // Decodes one 2–4 byte sequence. A bad lead byte, or a missing or wrong continuation byte,
    // yields U+FFFD, having consumed only the bytes read so far.
    char32_t decode() {
        unsigned char c = *p++;
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else
            return 0xFFFD;
        while (extra-- > 0) {
            // Checking end first keeps a truncated sequence from reading past the buffer.
            if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFD;
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        return cp;
    }
    // Stores the second letter so that the next call to next returns it.
    char32_t expand(char32_t first, char32_t second) {
        pending[0] = second;
        pendingCount = 1;
        return first;
    }
    // The switch cases take precedence over the table lookup below.
    char32_t fold(char32_t cp) {
        switch (cp) {
        case 0xDF:
        case 0x1E9E:
            return expand('s', 's');
        case 0xC6:
        case 0xE6:
            return expand('a', 'e');
        case 0x152:
        case 0x153:
            return expand('o', 'e');
        case 0xDE:
        case 0xFE:
            return expand('t', 'h');
        case 0xD8:
        case 0xF8:
            return 'o';
        case 0xD7:
            return cp; // multiplication sign
        case 0xF7:
            return cp; // division sign
        default:
            break;
        }
        if (cp >= 0xC0 && cp < 0x180) {
            char32_t m = kLatin.map[cp - 0xC0];
            if (m) return m;
        }
        // QChar holds one UTF-16 unit, so only code points below U+10000 go through Qt case
        // folding; higher ones are returned unchanged.
        if (cp < 0x10000) {
            const QChar q{char16_t(cp)};
            return q.toCaseFolded().unicode();
        }
        return cp;
    }

    const unsigned char* p;
    const unsigned char* end;
    char32_t pending[2]{};
    int pendingCount = 0;
};

// SQLite collation callback; the user data is the nullptr given at registration, and the lengths
// are UTF-8 byte counts.
int collate(void*, int lenA, const void* a, int lenB, const void* b) {
    return germanCompare(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

// A NULL value yields a null QString; the byte count keeps the text from being cut at an embedded
// NUL.
QString argText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

// A LIKE pattern as the LIKE function keeps it between rows of one statement: compiled once, keyed by
// the pattern's own bytes and the escape character.
struct CachedLike {
    QByteArray patternUtf8;
    QChar escape;
    GermanLikePattern compiled;
};

// Serves LIKE with the pattern in argv[0] and the text in argv[1]; a NULL in either gives NULL.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar esc;
    if (argc == 3) {
        QString e = argText(argv[2]);
        // The escape must be exactly one UTF-16 unit.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.at(0);
    }
    const char* pat = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int patLen = sqlite3_value_bytes(argv[0]);
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int textLen = sqlite3_value_bytes(argv[1]);
    // A null pointer after the non-NULL type check means the text conversion failed, which is
    // reported as out of memory.
    if (!pat || !text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }

    // The compiled pattern in aux slot 0 is reused only if both the escape and the pattern bytes
    // are unchanged.
    auto* cached = static_cast<CachedLike*>(sqlite3_get_auxdata(ctx, 0));
    if (cached && cached->escape == esc && cached->patternUtf8.size() == patLen &&
        std::memcmp(cached->patternUtf8.constData(), pat, size_t(patLen)) == 0) {
        sqlite3_result_int(ctx, cached->compiled.matches(text, textLen) ? 1 : 0);
        return;
    }
    // The match is done before sqlite3_set_auxdata, since after that call SQLite may already have
    // deleted fresh.
    auto* fresh =
        new CachedLike{QByteArray(pat, patLen), esc, GermanLikePattern(QString::fromUtf8(pat, patLen), esc)};
    sqlite3_result_int(ctx, fresh->compiled.matches(text, textLen) ? 1 : 0);
    // SQLite may drop the pattern at once (a pattern that changes from row to row); it is not used
    // after this call.
    sqlite3_set_auxdata(ctx, 0, fresh, [](void* p) { delete static_cast<CachedLike*>(p); });
}

// Uses Qt's Unicode case mapping; SQLITE_TRANSIENT makes SQLite copy r, which dies on return.
void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray r = argText(argv[0]).toUpper().toUtf8();
    sqlite3_result_text(ctx, r.constData(), r.size(), SQLITE_TRANSIENT);
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray r = argText(argv[0]).toLower().toUtf8();
    sqlite3_result_text(ctx, r.constData(), r.size(), SQLITE_TRANSIENT);
}

} // namespace

// Returns -1, 0 or 1.
int germanCompare(const char* a, int lenA, const char* b, int lenB) {
    // Fast path: the plain ASCII prefix is compared byte by byte after case folding; each such byte
    // folds to exactly one letter, so the general walk can start where the first other byte stands.
    const int n = lenA < lenB ? lenA : lenB;
    int i = 0;
    for (; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        // A byte with the high bit set ends the fast path at the start of a code point, because
        // every earlier byte is ASCII.
        if ((ca | cb) & 0x80) break;
        if (ca != cb) {
            if (ca >= 'A' && ca <= 'Z') ca += 32;
            if (cb >= 'A' && cb <= 'Z') cb += 32;
            if (ca != cb) return ca < cb ? -1 : 1;
        }
    }
    // Example: "abc" against "ABCd" matches for 3 bytes, so i == n == 3; lenA 3 < lenB 4 gives -1.
    if (i == n) return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    Folder fa(a + i, lenA - i), fb(b + i, lenB - i);
    for (;;) {
        char32_t ca = fa.next();
        char32_t cb = fb.next();
        // The side that runs out yields 0, which sorts before any code point, so a folded prefix
        // orders first.
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

int germanCompare(const QString& a, const QString& b) {
    // Going through UTF-8 gives QString callers exactly the order of the SQLite collation.
    QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return germanCompare(ua.constData(), ua.size(), ub.constData(), ub.size());
}

QString germanFold(const QString& s) {
    QByteArray u = s.toUtf8();
    Folder f(u.constData(), u.size());
    QString out;
    out.reserve(s.size());
    // For a code point above U+FFFF, fromUcs4 appends a surrogate pair.
    for (char32_t c = f.next(); c != 0; c = f.next())
        out.append(QString::fromUcs4(&c, 1));
    return out;
}

GermanLikePattern::GermanLikePattern(const QString& pattern, QChar escape) {
    // Fold the pattern piecewise so that wildcards and escapes survive folding; literals are then
    // single UTF-16 units of the folded text.
    auto literal = [this](const QString& piece) {
        for (QChar ch : germanFold(piece))
            m_tokens.push_back({Literal, ch.unicode()});
    };
    // lead stays true until the first % or _. The folded literals seen until then form m_lead, the
    // prefix every match must start with.
    bool lead = true;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const int before = int(m_tokens.size());
        // An escape character in the last position has no next character and is handled like any
        // other character.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            literal(pattern.mid(++i, 1));
        } else if (c == u'%') {
            m_tokens.push_back({AnyText, 0});
            lead = false;
        } else if (c == u'_') {
            m_tokens.push_back({OneUnit, 0});
            lead = false;
        } else {
            literal(QString(c));
        }
        // Starting at before appends only the tokens added in this step.
        if (lead)
            for (int t = before; t < int(m_tokens.size()); ++t)
                m_lead.append(QChar(m_tokens[size_t(t)].unit));
    }
}

bool GermanLikePattern::matches(const char* utf8, int len) const {
    // The text is folded into UTF-16 units and compared with Literal tokens unit by unit. Example:
    // "Straße" folds to "strasse", so "stra_e" fails at 'e' against 's', while "stra__e" matches.
    QVarLengthArray<char16_t, 256> t;
    Folder f(utf8, len);
    for (char32_t c = f.next(); c != 0; c = f.next()) {
        if (c >= 0x10000) {
            t.append(QChar::highSurrogate(c));
            t.append(QChar::lowSurrogate(c));
        } else {
            t.append(char16_t(c));
        }
    }
    // Iterative wildcard match with backtracking to the last "%".
    const int tn = int(t.size()), pn = int(m_tokens.size());
    int ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < tn) {
        if (pi < pn && (m_tokens[size_t(pi)].kind == OneUnit ||
                        (m_tokens[size_t(pi)].kind == Literal && m_tokens[size_t(pi)].unit == t[ti]))) {
            ++ti;
            ++pi;
        } else if (pi < pn && m_tokens[size_t(pi)].kind == AnyText) {
            // Remembers where the % stands; it first matches empty text.
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            // On a mismatch, the last % absorbs one more unit and matching resumes after it.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Trailing % tokens match empty text.
    while (pi < pn && m_tokens[size_t(pi)].kind == AnyText)
        ++pi;
    return pi == pn;
}

bool GermanLikePattern::matches(const QString& text) const {
    const QByteArray u = text.toUtf8();
    return matches(u.constData(), int(u.size()));
}

bool germanLike(const QString& pattern, const QString& text, QChar escape) {
    return GermanLikePattern(pattern, escape).matches(text);
}

std::optional<GermanRange> germanLikeRange(const QString& pattern, QChar escape) {
    const QString low = GermanLikePattern(pattern, escape).foldedLead();
    // The bounds are compared in folded form; a lead that does not fold to itself cannot serve as one.
    if (low.isEmpty() || germanFold(low) != low) return std::nullopt;
    GermanRange r{low, {}};
    QList<uint> points = low.toUcs4();
    const uint last = points.last();
    // The first code point after the lead's last one that folds to itself closes the range. Texts
    // between the lead and that bound that do not begin with the lead are left to the LIKE itself.
    for (uint c = last + 1; c <= 0x10FFFF && c <= last + 256; ++c) {
        // Surrogate values are not code points.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        points.last() = c;
        const QString high =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
        if (germanFold(high) == high) {
            r.high = high;
            break;
        }
    }
    return r;
}

bool germanStartsWith(const QString& text, const QString& prefix) {
    return germanFold(text).startsWith(germanFold(prefix));
}

QString germanLikeCondition(const QString& field, const QString& param, const QString& pattern,
                            QVector<QPair<QString, QVariant>>& params) {
    QStringList parts;
    // The range uses backslash as escape, matching the ESCAPE '\\' below. Example: field name,
    // param p and pattern "ab%" give "name >= :p_from AND name < :p_to AND name LIKE :p ESCAPE
    // '\\'" with p_from "ab" and p_to "ac".
    if (const auto range = germanLikeRange(pattern, u'\\')) {
        parts << QStringLiteral("%1 >= :%2_from").arg(field, param);
        params.append({param + QStringLiteral("_from"), range->low});
        if (!range->high.isNull()) {
            parts << QStringLiteral("%1 < :%2_to").arg(field, param);
            params.append({param + QStringLiteral("_to"), range->high});
        }
    }
    parts << QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(field, param);
    params.append({param, pattern});
    return parts.join(QStringLiteral(" AND "));
}

// Both like arities are replaced, covering LIKE with and without ESCAPE. SQLITE_DETERMINISTIC
// marks the functions as giving the same result for the same arguments.
void registerGermanCollation(sqlite3* db) {
    sqlite3_create_collation(db, "GERMAN", SQLITE_UTF8, nullptr, collate);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr);
}

} // namespace qv
