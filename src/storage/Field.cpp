/*
 * Converts field values between what callers pass in or read out and what the table buffer stores,
 * and renders them as text, numbers or dates. Each Field holds its Table and a column index:
 * value() and setValue() go through the table's bufferValue/setBufferValue, using the static
 * toStorage and fromStorage. Storage keeps dates as ISO text, currency as integer ten-thousandths,
 * booleans as 0/1, and empty text as null. setValue needs the table in Edit or Insert state
 * (CalcFields for calculated fields) and refuses lookup fields. A process-wide date format
 * override shapes every displayed date.
 */
#include "Field.h"

#include "StorageError.h"
#include "Table.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Returns an invalid QDate when nothing fits, and callers treat that as failure; ISO is tried
// first on the first ten characters, so ISO text with a time appended still reads as its date.
QDate parseDate(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return {};
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (d.isValid()) return d;
    // Patterns are tried in order, so text that fits both d/M/yyyy and M/d/yyyy takes the
    // day-first reading.
    for (const char* f : {"d.M.yyyy", "d.M.yy", "d/M/yyyy", "M/d/yyyy", "d-M-yyyy"}) {
        d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // A two-digit year parses into the 1900s, so years below 1930 are moved a century on:
            // year 25 becomes 2025, year 45 stays 1945.
            if (QLatin1String(f).endsWith(QLatin1String(".yy")) && d.year() < 1930) d = d.addYears(100);
            return d;
        }
    }
    // Last resort is the locale's short format.
    return QLocale().toDate(s, QLocale::ShortFormat);
}

} // namespace

Field::Field(Table* table, int index, const FieldDef& def, Kind kind)
    : m_table(table), m_index(index), m_def(def), m_kind(kind) {}

// Short is 16-bit; Integer and AutoInc share the 32-bit range.
std::pair<qint64, qint64> Field::integerRange(FieldType type) {
    if (type == FieldType::Short) return {-32768, 32767};
    return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

// Null or invalid input stores null for every type; bad text throws DatabaseError, which setValue
// prefixes with the field name.
QVariant Field::toStorage(FieldType type, int size, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString s = v.toString();
        // Strings are cut to the declared size (size 0 or less means no limit); memos are never
        // cut. Empty text then stores null, so "" and null are stored alike.
        if (type == FieldType::String && size > 0 && s.size() > size) s.truncate(size);
        if (s.isEmpty()) return {};
        return s;
    }
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoInc: {
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            // Trimmed first, so " 42 " gives 42, while "12abc" fails and throws.
            n = s.toLongLong(&ok);
            if (!ok) throw DatabaseError(QStringLiteral("'%1' ist keine gültige Zahl").arg(s));
        } else {
            n = v.toLongLong(&ok);
            if (!ok) throw DatabaseError(QStringLiteral("'%1' ist keine gültige Zahl").arg(v.toString()));
        }
        // Stored wider, read back as the field's width: a value outside it would come back as
        // another number (another animal's key), so it is refused here.
        const auto [low, high] = integerRange(type);
        // Example: 40000 in a Short field exceeds 32767 and throws.
        if (n < low || n > high)
            throw DatabaseError(QStringLiteral("%1 liegt außerhalb des erlaubten Bereichs (%2 bis %3)")
                                    .arg(n)
                                    .arg(low)
                                    .arg(high));
        return n;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            bool ok = false;
            // The current locale's number format is tried first, then the C-locale form with a dot
            // decimal.
            d = QLocale().toDouble(s, &ok);
            if (!ok) d = s.toDouble(&ok);
            if (!ok) throw DatabaseError(QStringLiteral("'%1' ist kein gültiger Wert").arg(s));
        } else {
            d = v.toDouble();
        }
        // Currency is kept as a rounded integer: 12.34567 becomes 123456.7 and is stored as
        // 123457.
        if (type == FieldType::Currency) return qint64(std::llround(d * 10000.0));
        return d;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed().toLower();
            if (s.isEmpty()) return {};
            // Any other non-empty text, such as "nein", stores 0.
            return qint64(s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("ja") ||
                          s == QLatin1String("yes"));
        }
        return qint64(v.toBool() ? 1 : 0);
    case FieldType::Date: {
        QDate d;
        if (v.typeId() == QMetaType::QDate)
            d = v.toDate();
        else if (v.typeId() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return {};
            d = parseDate(s);
            if (!d.isValid()) throw DatabaseError(QStringLiteral("'%1' ist kein gültiges Datum").arg(s));
        }
        // Only an invalid QDate or QDateTime passed in reaches here invalid; it stores null
        // instead of throwing.
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            // ISO is tried first; otherwise the text is split at its first space into a date and a
            // time.
            dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid()) {
                // As shown: the date, and the time when it is not midnight.
                const QString datePart = s.section(u' ', 0, 0), timePart = s.section(u' ', 1).trimmed();
                QDate d = parseDate(datePart);
                QTime t =
                    timePart.isEmpty() ? QTime(0, 0) : QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
                // Time with seconds is tried, then without; a time part matching neither leaves
                // the value invalid, and it throws below.
                if (!t.isValid()) t = QTime::fromString(timePart, QStringLiteral("H:mm"));
                if (d.isValid() && t.isValid()) dt = QDateTime(d, t);
            }
            if (!dt.isValid()) throw DatabaseError(QStringLiteral("'%1' ist kein gültiger Zeitpunkt").arg(s));
        }
        // Stored without zone or milliseconds.
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) : QVariant();
    }
    case FieldType::Time: {
        // Text uses QTime's default text format; unparsable text stores null instead of raising an
        // error.
        QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(v.toString().trimmed());
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    }
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

// Reverses toStorage; stored null comes back as an invalid QVariant for every type.
QVariant Field::fromStorage(FieldType type, const QVariant& s) {
    if (!s.isValid() || s.isNull()) return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return s.toString();
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoInc: {
        // A stored value beyond the field's width (written by other means) is shown as it is,
        // never wrapped into another number.
        const qint64 n = s.toLongLong();
        const auto [low, high] = integerRange(type);
        // Example: 70000 stored in a Short field comes back as the qint64 70000.
        if (n < low || n > high) return n;
        return int(n);
    }
    case FieldType::Float:
        return s.toDouble();
    case FieldType::Currency:
        // 123457 stored reads as 12.3457.
        return double(s.toLongLong()) / 10000.0;
    case FieldType::Boolean:
        return s.toLongLong() != 0;
    case FieldType::Date:
        // Only the first ten characters are read, so stored text with a time still yields its
        // date.
        return QDate::fromString(s.toString().left(10), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(s.toString(), Qt::ISODate);
    case FieldType::Time:
        return QTime::fromString(s.toString(), Qt::ISODate);
    case FieldType::Blob:
        return s.toByteArray();
    }
    return s;
}

// Converts the buffer's raw value on each call; nothing is cached.
QVariant Field::value() const {
    return fromStorage(m_def.type, m_table->bufferValue(m_index));
}

// Checks the raw buffer, so a field set to empty text counts as null.
bool Field::isNull() const {
    QVariant v = m_table->bufferValue(m_index);
    return !v.isValid() || v.isNull();
}

namespace {
// One static shared by all fields; empty means the locale's format is used.
QString& dateFormatOverride() {
    static QString format;
    return format;
}
} // namespace

QString Field::dateFormat() {
    if (!dateFormatOverride().isEmpty()) return dateFormatOverride();
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // A short locale format with a two-digit year is widened: "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

void Field::setDateFormat(const QString& format) {
    dateFormatOverride() = format;
}

QString Field::dateText(const QDate& d) {
    if (!d.isValid()) return {};
    return QLocale().toString(d, dateFormat());
}

QString Field::asString() const {
    // A picture or other binary value reads as its bytes; everything else as it is shown.
    return m_def.type == FieldType::Blob ? value().toString() : displayText(m_def.type, value());
}

QString Field::displayText(FieldType type, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (type) {
    case FieldType::Date:
        return dateText(v.toDate());
    case FieldType::DateTime: {
        // A moment at midnight is a day (a heat date, say): shown as the date alone.
        const QTime t = v.toDateTime().time();
        // Seconds appear only when they are not zero.
        if (t == QTime(0, 0)) return dateText(v.toDateTime().date());
        return dateText(v.toDateTime().date()) + u' ' +
               t.toString(t.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    }
    case FieldType::Float:
        // Up to 15 significant digits, in the locale's notation.
        return QLocale().toString(v.toDouble(), 'g', 15);
    case FieldType::Currency:
        return QLocale().toString(v.toDouble(), 'f', 2);
    case FieldType::Boolean:
        // Fixed words, not translated by the locale.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

// Text fields are parsed: empty text gives 0, and non-numeric text throws.
int Field::asInteger() const {
    QVariant v = value();
    if (m_def.type == FieldType::String || m_def.type == FieldType::Memo) {
        bool ok = false;
        int n = v.toString().trimmed().toInt(&ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            throw DatabaseError(QStringLiteral("'%1' ist keine gültige Zahl").arg(v.toString()));
        return n;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // A value outside int's range throws rather than being returned.
    if (ok && (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()))
        throw DatabaseError(
            QStringLiteral("Feld '%1': %2 liegt außerhalb des erlaubten Bereichs").arg(m_def.name).arg(n));
    return v.toInt();
}

qint64 Field::asLargeInt() const {
    return value().toLongLong();
}
double Field::asFloat() const {
    return value().toDouble();
}
bool Field::asBoolean() const {
    return value().toBool();
}

QDate Field::asDate() const {
    QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // Any other value goes through the same parser used for input.
    return parseDate(v.toString());
}

QDateTime Field::asDateTime() const {
    QVariant v = value();
    // A date becomes that day at midnight.
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

void Field::setValue(const QVariant& v) {
    // Lookup fields are refused in every state; calculated fields are writable only while the
    // table computes them.
    const Table::State st = m_table->state();
    if (m_kind == Kind::Lookup)
        throw DatabaseError(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(m_def.name));
    if (m_kind == Kind::Calculated) {
        if (st != Table::State::CalcFields)
            throw DatabaseError(QStringLiteral("Feld '%1' wird berechnet").arg(m_def.name));
    } else if (st != Table::State::Edit && st != Table::State::Insert) {
        throw DatabaseError(QStringLiteral("Tabelle %1 ist nicht im Bearbeitungs- oder Einfügemodus")
                                .arg(m_table->tableName()));
    }
    QVariant stored;
    try {
        stored = toStorage(m_def.type, m_def.size, v);
    } catch (const DatabaseError& e) {
        // Adds the field name to the conversion error.
        throw DatabaseError(QStringLiteral("Feld '%1': %2").arg(m_def.name, e.message()));
    }
    // Reached only after a successful conversion, so a throw leaves the buffer unchanged.
    m_table->setBufferValue(m_index, stored);
}

void Field::setAsString(const QString& s) {
    // Gets the same state checks as setValue; toStorage parses the text according to the field's
    // type.
    setValue(s);
}

} // namespace qv
