#pragma once
// German dictionary order without regard to case: ä sorts with a, ö with o, ü with u, ß as ss,
// other accented letters with their base letter. Registered on every connection as the collation
// "GERMAN" (used by every text column) and as the LIKE and UPPER/LOWER functions.

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <vector>

struct sqlite3;

namespace qv {

// Compares two UTF-8 texts in German dictionary order without regard to case.
// The version of the German order below. Text indexes are built in it; the register stores it, and a
// register whose indexes were built in another version has them rebuilt when it is opened. Raise it with
// every change of germanCompare.
inline constexpr int GermanCollationVersion = 1;

int germanCompare(const char* a, int lenA, const char* b, int lenB);
int germanCompare(const QString& a, const QString& b);
// The folded form both sides are compared in ("Mühle" -> "muhle", "Straße" -> "strasse").
QString germanFold(const QString& s);
// LIKE with % and _ folded the same way; "_" stands for one unit of the folded text.
bool germanLike(const QString& pattern, const QString& text, QChar escape = QChar());

// A LIKE pattern folded once, to be matched against many texts.
class GermanLikePattern {
public:
    explicit GermanLikePattern(const QString& pattern, QChar escape = QChar());
    bool matches(const char* utf8, int len) const;
    bool matches(const QString& text) const;
    // The folded literal text before the pattern's first wildcard (empty when it starts with one).
    const QString& foldedLead() const { return m_lead; }

private:
    enum Kind : char16_t { Literal, AnyText, OneUnit };
    struct Token {
        Kind kind;
        char16_t unit;
    };
    std::vector<Token> m_tokens;
    QString m_lead;
};

// Bounds in the collation's order around every text the pattern can match: low <= text < high (no upper
// bound when high is null). Only a superset: the LIKE itself must still be applied to what lies
// between. None when the pattern starts with a wildcard.
struct GermanRange {
    QString low;
    QString high;
};
std::optional<GermanRange> germanLikeRange(const QString& pattern, QChar escape = QChar());
// Whether text starts with prefix under the same folding.
bool germanStartsWith(const QString& text, const QString& prefix);

// The condition "field LIKE :param ESCAPE '\'" for a pattern escaped with "\", led by the range of
// germanLikeRange on the field (":param_from", ":param_to") where the pattern starts with text, so that
// an index on the field narrows the rows and the LIKE decides on those alone. The field is an
// identifier of the program's own; the pattern and the bounds are appended to params, never to the text.
QString germanLikeCondition(const QString& field, const QString& param, const QString& pattern,
                            QVector<QPair<QString, QVariant>>& params);

void registerGermanCollation(sqlite3* db);

} // namespace qv
