#include "Collation.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <array>

namespace qv {
namespace {

// Folding of U+00C0..U+017F onto base letters (lower case); 0 = no single-letter folding.
// Expansions (ß, æ, œ, þ) are handled separately.
struct Latin {
    std::array<char32_t, 0x180 - 0xC0> map{};
    constexpr Latin() {
        const char* l1 = "aaaaaa\0ceeeeiiii"
                         "dnooooo\0ouuuuy\0\0"
                         "aaaaaa\0ceeeeiiii"
                         "dnooooo\0ouuuuy\0y";
        for (int i = 0; i < 64; ++i)
            map[i] = char32_t(static_cast<unsigned char>(l1[i]));
        // Latin Extended-A, U+0100..U+017F, pairs of upper/lower case.
        const char* ea = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkkkllllllllllnnnnnnnnnooooo"
                         "o\0\0rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
        for (int i = 0; i < 0x80; ++i)
            map[0x40 + i] = char32_t(static_cast<unsigned char>(ea[i]));
    }
};
constexpr Latin kLatin;

// Reads UTF-8 code points and yields the folded sequence.
class Folder {
public:
    Folder(const char* s, int len) : p(reinterpret_cast<const unsigned char*>(s)), end(p + len) {}

    // Returns the next folded code point, or 0 at the end.
    char32_t next() {
        if (pendingCount > 0) {
            --pendingCount;
            return pending[pendingCount];
        }
        if (p >= end) return 0;
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
        }
        char32_t cp = decode();
        return fold(cp);
    }

private:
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
            if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFD;
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        return cp;
    }
    char32_t expand(char32_t first, char32_t second) {
        pending[0] = second;
        pendingCount = 1;
        return first;
    }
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

int collate(void*, int lenA, const void* a, int lenB, const void* b) {
    return germanCompare(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

QString argText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString pattern = argText(argv[0]);
    QString text = argText(argv[1]);
    QChar esc;
    if (argc == 3) {
        QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.at(0);
    }
    sqlite3_result_int(ctx, germanLike(pattern, text, esc) ? 1 : 0);
}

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

int germanCompare(const char* a, int lenA, const char* b, int lenB) {
    // Fast path: the plain ASCII prefix is compared byte by byte after case folding; each such byte
    // folds to exactly one letter, so the general walk can start where the first other byte stands.
    const int n = lenA < lenB ? lenA : lenB;
    int i = 0;
    for (; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) & 0x80) break;
        if (ca != cb) {
            if (ca >= 'A' && ca <= 'Z') ca += 32;
            if (cb >= 'A' && cb <= 'Z') cb += 32;
            if (ca != cb) return ca < cb ? -1 : 1;
        }
    }
    if (i == n) return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    Folder fa(a + i, lenA - i), fb(b + i, lenB - i);
    for (;;) {
        char32_t ca = fa.next();
        char32_t cb = fb.next();
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

int germanCompare(const QString& a, const QString& b) {
    QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return germanCompare(ua.constData(), ua.size(), ub.constData(), ub.size());
}

QString germanFold(const QString& s) {
    QByteArray u = s.toUtf8();
    Folder f(u.constData(), u.size());
    QString out;
    out.reserve(s.size());
    for (char32_t c = f.next(); c != 0; c = f.next())
        out.append(QString::fromUcs4(&c, 1));
    return out;
}

bool germanLike(const QString& pattern, const QString& text, QChar escape) {
    // Fold both, then match % and _ with backtracking over the folded text.
    const QString t = germanFold(text);
    // Fold the pattern piecewise so that wildcards and escapes survive folding.
    struct Tok {
        enum Kind { Lit, Any, One } kind;
        QString lit;
    };
    QVector<Tok> toks;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            toks.push_back({Tok::Lit, germanFold(pattern.mid(++i, 1))});
        } else if (c == u'%') {
            toks.push_back({Tok::Any, {}});
        } else if (c == u'_') {
            toks.push_back({Tok::One, {}});
        } else {
            toks.push_back({Tok::Lit, germanFold(QString(c))});
        }
    }
    // Flatten literals to single characters.
    QVector<Tok> flat;
    for (const Tok& k : toks) {
        if (k.kind != Tok::Lit) {
            flat.push_back(k);
            continue;
        }
        for (QChar ch : k.lit)
            flat.push_back({Tok::Lit, QString(ch)});
    }
    // Iterative wildcard match.
    int ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < flat.size() &&
            (flat[pi].kind == Tok::One || (flat[pi].kind == Tok::Lit && flat[pi].lit.at(0) == t.at(ti)))) {
            ++ti;
            ++pi;
        } else if (pi < flat.size() && flat[pi].kind == Tok::Any) {
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < flat.size() && flat[pi].kind == Tok::Any)
        ++pi;
    return pi == flat.size();
}

bool germanStartsWith(const QString& text, const QString& prefix) {
    return germanFold(text).startsWith(germanFold(prefix));
}

void registerGermanCollation(sqlite3* db) {
    sqlite3_create_collation(db, "GERMAN", SQLITE_UTF8, nullptr, collate);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr);
}

} // namespace qv
