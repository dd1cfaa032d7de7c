/*
 * Supports the layout types with four kinds of helper: a fixed text name for each field type,
 * case-insensitive lookups of fields and indexes inside a TableDef, and normalisers that turn any
 * table spelling or ';'-separated field list into the form the storage compares.
 */
#include "TableLayout.h"

namespace qv {

QString fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::String:
        return QStringLiteral("string");
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Short:
        return QStringLiteral("short");
    case FieldType::AutoInc:
        return QStringLiteral("autoinc");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::DateTime:
        return QStringLiteral("datetime");
    case FieldType::Time:
        return QStringLiteral("time");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Currency:
        return QStringLiteral("currency");
    case FieldType::Float:
        return QStringLiteral("float");
    case FieldType::Memo:
        return QStringLiteral("memo");
    case FieldType::Blob:
        return QStringLiteral("blob");
    }
    // Reached only for a value that matches no enumerator, and then the name is empty.
    return {};
}

int TableDef::fieldIndex(const QString& f) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(f, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const FieldDef* TableDef::field(const QString& n) const {
    int i = fieldIndex(n);
    return i < 0 ? nullptr : &fields[i];
}

const IndexDef* TableDef::index(const QString& n) const {
    for (const IndexDef& ix : indexes)
        if (ix.name.compare(n, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

QString TableDef::autoIncField() const {
    for (const FieldDef& f : fields)
        if (f.type == FieldType::AutoInc) return f.name;
    return {};
}

QString canonicalTableName(const QString& name) {
    QString n = name.trimmed();
    // Both separators are searched, so "C:\data\Farbe.DB" is cut at the last backslash to
    // "Farbe.DB", loses ".DB" and becomes "farbe".
    int slash = qMax(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\'));
    if (slash >= 0) n = n.mid(slash + 1);
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) n.chop(3);
    return n.toLower();
}

QStringList splitFieldList(const QString& fields) {
    QStringList out;
    // "a; ;b;" gives [a, b]: SkipEmptyParts drops the empty pieces and the trim check drops pieces
    // made only of spaces.
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts)) {
        QString t = f.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

} // namespace qv
