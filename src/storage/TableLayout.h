#pragma once
// Table layouts: fields with type and size, primary key and named secondary indexes.
// Every layout the program uses is declared once, in the catalogue (Catalogue.h).

#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

enum class FieldType {
    String,   // string(n): text of at most n characters
    Integer,  // 32-bit signed
    Short,    // 16-bit signed
    AutoInc,  // assigned by the storage at post, never reused
    Date,     // ISO "YYYY-MM-DD"
    DateTime, // ISO "YYYY-MM-DDTHH:MM:SS"
    Time,     // ISO "HH:MM:SS"
    Boolean,  // 0/1, empty reads false
    Currency, // stored as a 64-bit count of 1/10000
    Float,    // double
    Memo,     // text of any length; size is the part kept in the record
    Blob,     // binary (pictures)
};

QString fieldTypeName(FieldType t);

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // declared size (string, memo); 0 otherwise
    bool required = false;
};

struct IndexDef {
    QString name;       // the index's own name ("Nameidx"); empty for the primary key
    QStringList fields; // in order
    bool primary = false;
    bool unique = false;
};

struct TableDef {
    QString name;     // canonical name: file name without ".db", lower case ("catstamm")
    QString fileName; // as the program names the file ("catstamm.db", "Farbe.db")
    QVector<FieldDef> fields;
    QStringList primaryKey;    // empty: no key
    QVector<IndexDef> indexes; // secondary indexes, in catalogue order

    int fieldIndex(const QString& field) const; // -1 when missing (case-insensitive)
    const FieldDef* field(const QString& name) const;
    const IndexDef* index(const QString& name) const; // case-insensitive
    // The field of type AutoInc (the row identity), or empty.
    QString autoIncField() const;
};

// Canonical table name: lower case, without directory and without a ".db" suffix.
QString canonicalTableName(const QString& name);
// Splits "a;b;c" into field names.
QStringList splitFieldList(const QString& fields);

} // namespace qv
