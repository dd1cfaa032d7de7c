/*
 * Reads and checks the text of the options dialog without touching any window. Number text is
 * parsed into whole or decimal values, and firstInvalid applies those parsers to a list of fields,
 * checking each against optional inclusive bounds. The generation, currency and status helpers
 * build on the same parsers or on plain string tests. The item-order and resolution helpers
 * translate between stored setting text and the entries the dialog lists.
 */
#include "OptionsValidation.h"

#include "settings/SystemInfo.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace qv::options {

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // The text is trimmed before conversion, so " 12 " gives 12, while "12.0", an empty text or a
    // value beyond int range gives nothing.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(const QString& text) {
    // Accepts forms such as "1,5", "-3.", ".5" and "7"; exponents and a second separator are
    // refused before conversion.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString t = text.trimmed();
    if (!decimal.match(t).hasMatch()) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<FieldError> firstInvalid(const QVector<NumberField>& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        const NumberField& f = fields[i];
        std::optional<double> value;
        if (f.kind == NumberField::Kind::Whole) {
            // The int is widened to double so that a single range test serves both kinds of field.
            if (const std::optional<int> n = wholeNumber(f.text)) value = *n;
        } else {
            value = decimalNumber(f.text);
        }
        // An unreadable text is reported before any range test; an unset bound is never compared,
        // and both bounds are inclusive.
        if (!value) return FieldError{i, FieldError::Reason::NotANumber};
        if ((f.min && *value < *f.min) || (f.max && *value > *f.max))
            return FieldError{i, FieldError::Reason::OutOfRange};
    }
    return std::nullopt;
}

bool printGenerationsValid(const QString& text) {
    const std::optional<int> n = wholeNumber(text);
    return n && *n >= PrintGenerationsMin && *n <= PrintGenerationsMax;
}

int inbreedingGenerations(const QString& text) {
    const std::optional<int> n = wholeNumber(text);
    // There is no upper bound here: "2" and "abc" give 3, and "12" stays 12.
    return n && *n >= 3 ? *n : 3;
}

int pedigreeInbreedingGenerations(const QString& text) {
    const std::optional<int> n = wholeNumber(text);
    // For example, "15" gives 10, "1" gives 3 and "x" gives 3.
    return n ? std::clamp(*n, 3, 10) : 3;
}

std::optional<double> currencyFactor(const QString& text) {
    const std::optional<double> f = decimalNumber(text);
    // Zero and negative factors are refused, as well as any text that is not a decimal.
    if (!f || *f <= 0) return std::nullopt;
    return f;
}

QString statusText(bool all, const QVector<bool>& boxes) {
    if (all) return QStringLiteral("alle");
    QString text;
    // Only the first nine boxes count, and box index i writes the digit i+1, so {true, false,
    // true} gives "13".
    for (int i = 0; i < boxes.size() && i < 9; ++i)
        if (boxes[i]) text += QChar(u'1' + i);
    // An empty filter would be refused when the settings are read again; it means every animal.
    return text.isEmpty() ? QStringLiteral("alle") : text;
}

bool statusBoxChecked(const QString& status, int box) {
    // This is a plain containment test, so status "13" checks box 1 and box 3.
    return status != QLatin1String("alle") && box >= 1 && box <= 9 && status.contains(QChar(u'0' + box));
}

QStringList chosenKeys(const QString& stored, const QStringList& items) {
    QStringList keys;
    for (const quint8 n : tsysteminfo::order(stored, items))
        if (n > 0) keys << items[n - 1];
    return keys;
}

QString orderText(const QStringList& keys) {
    return keys.join(QString());
}

QStringList pedigreeItemNames(bool german) {
    if (german) return tsysteminfo::pedigreeItems();
    return {QStringLiteral("Titel"),       QStringLiteral("Color"),
            QStringLiteral("Eyes"),        QStringLiteral("Reg.No1"),
            QStringLiteral("Reg.No2"),     QStringLiteral("Reg.No3"),
            QStringLiteral("Birthdate"),   QStringLiteral("Breeder"),
            QStringLiteral("Owner"),       QStringLiteral("Color Code"),
            QStringLiteral("Breed"),       QStringLiteral("Breed Code"),
            QStringLiteral("Showresult"),  QStringLiteral("Breed-/Colorcode"),
            QStringLiteral("Blood group"), QStringLiteral("Test"),
            QStringLiteral("Chipnumber"),  QStringLiteral("Date of death"),
            QStringLiteral("IK - AVK"),    QStringLiteral("Mark"),
            QStringLiteral("Tattoo-No."),  QStringLiteral("Type of coat")};
}

QStringList matingItemNames(bool german) {
    if (german) return tsysteminfo::matingItems();
    // Keeps the first 18 pedigree names, "Titel" through "Date of death", and then adds the
    // mating-only names.
    QStringList names = pedigreeItemNames(false).mid(0, 18);
    names << QStringLiteral("Bought") << QStringLiteral("Sold") << QStringLiteral("Mark")
          << QStringLiteral("Tattoo-No.") << QStringLiteral("Type of coat");
    return names;
}

QStringList resolutionChoices(const QSize& workArea) {
    QStringList list = {QStringLiteral("Maximized"), QStringLiteral("Angepasst"), QStringLiteral("640x480")};
    const int w = workArea.width(), h = workArea.height();
    // Each size is offered only when the area is strictly larger than the size before it, so a
    // 1024x768 area offers 800x600 and 1024x768 but not 1152x864.
    if (w > 640 && h > 480) list << QStringLiteral("800x600");
    if (w > 800 && h > 600) list << QStringLiteral("1024x768");
    if (w > 1024 && h > 768) list << QStringLiteral("1152x864");
    if (w > 1152 && h > 864) list << QStringLiteral("1280x1024");
    return list;
}

QString resolutionShown(const QString& value) {
    return value.contains(QLatin1String("Angepasst")) ? QStringLiteral("Angepasst") : value;
}

QString resolutionStored(const QString& chosen, const QString& previous) {
    // Choosing "Angepasst" again keeps the whole previous stored text, so a fitted size already
    // saved is not replaced by the bare word.
    if (chosen == QLatin1String("Angepasst") && previous.contains(QLatin1String("Angepasst")))
        return previous;
    return chosen;
}

} // namespace qv::options
