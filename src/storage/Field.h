#pragma once
// A field of the current record of a Table.

#include "TableLayout.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <utility>

namespace qv {

class Table;

class Field {
public:
    enum class Kind { Data, Lookup, Calculated };

    Field(Table* table, int index, const FieldDef& def, Kind kind = Kind::Data);

    const QString& name() const { return m_def.name; }
    FieldType type() const { return m_def.type; }
    int size() const { return m_def.size; }
    bool required() const { return m_def.required; }
    Kind kind() const { return m_kind; }
    int index() const { return m_index; }
    const FieldDef& def() const { return m_def; }
    Table* table() const { return m_table; }

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    // Assigning needs the table in edit or insert state (calculated fields only while calculating).
    // Text longer than the declared size is cut.
    void setValue(const QVariant& v);
    void setAsString(const QString& s);
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDate(const QDate& d) { setValue(d); }
    void clear() { setValue(QVariant()); }

    // Storage form: converts a program value to what the table holds (QString, qint64, double, null).
    // A number outside the field's range, or text that is no number for a number field, is a
    // DatabaseError.
    static QVariant toStorage(FieldType type, int size, const QVariant& v);
    // Smallest and largest value of an integer field type (integer and auto-increment: 32 bits).
    static std::pair<qint64, qint64> integerRange(FieldType type);
    // Program form of a stored value: dates as QDate, booleans as bool, currency as double.
    static QVariant fromStorage(FieldType type, const QVariant& stored);
    // How the program shows a value of a field type (program form), as asString does.
    static QString displayText(FieldType type, const QVariant& value);
    // The locale's short date, always with a four-digit year.
    static QString dateText(const QDate& date);
    // The short date format of every date the program shows: the locale's, with a four-digit year, or
    // the one set for the interface language where the machine has no locale of its own.
    static QString dateFormat();
    static void setDateFormat(const QString& format); // empty: the locale's

private:
    Table* m_table;
    int m_index;
    FieldDef m_def;
    Kind m_kind;
};

} // namespace qv
