#pragma once
// German dictionary order without regard to case: ä sorts with a, ö with o, ü with u, ß as ss,
// other accented letters with their base letter. Registered on every connection as the collation
// "GERMAN" (used by every text column) and as the LIKE and UPPER/LOWER functions.

#include <QString>

struct sqlite3;

namespace qv {

// Compares two UTF-8 texts in German dictionary order without regard to case.
int germanCompare(const char* a, int lenA, const char* b, int lenB);
int germanCompare(const QString& a, const QString& b);
// The folded form both sides are compared in ("Mühle" -> "muhle", "Straße" -> "strasse").
QString germanFold(const QString& s);
// LIKE with % and _ (and the user's own * and ?) folded the same way.
bool germanLike(const QString& pattern, const QString& text, QChar escape = QChar());
// Whether text starts with prefix under the same folding.
bool germanStartsWith(const QString& text, const QString& prefix);

void registerGermanCollation(sqlite3* db);

} // namespace qv
