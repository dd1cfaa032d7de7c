#pragma once
// Filter expressions of a table ("Status=1 OR Status=2", "Name<>'x'", "Name='Mü*'", "NOT (a=1 AND b=2)"):
// comparisons of a field with a constant, joined by AND / OR, with parentheses. The result is SQL text
// over the table's own column names with one '?' per value; the values are bound, never pasted.

#include "TableLayout.h"

#include <QString>
#include <QVariantList>

namespace qv {

class FilterParser {
public:
    // Deeper nesting of parentheses or NOT is refused with a DatabaseError instead of exhausting the
    // stack. SQLite's own parser takes about 25 levels of "(a OR (b OR ...))" inside the conditions a
    // table adds around a filter; no filter a person writes comes near either.
    static constexpr int MaxDepth = 20;

    // Returns the condition and appends its values to params; a DatabaseError names the filter and
    // what is wrong with it (unknown field, missing comparison, unclosed text or parenthesis).
    static QString parse(const QString& text, const TableDef& def, QVariantList& params);

private:
    FilterParser(const QString& text, const TableDef& def, QVariantList& params)
        : s(text), def(def), out(params) {}

    [[noreturn]] void fail(const QString& why) const;
    void skip();
    bool keyword(const char* kw);
    void enter();
    QString orExpr();
    QString andExpr();
    QString term();
    QString comparison();
    QString identifier();
    QVariant constant();

    const QString& s;
    const TableDef& def;
    QVariantList& out;
    int pos = 0;
    int depth = 0;
};

} // namespace qv
