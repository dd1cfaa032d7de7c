/*
 * Turns inbreeding figures into text without the rounding of printf. fixedPoint takes the exact
 * decimal digits of a double, rounds them half away from zero at the coarser of the two limits,
 * and lays them out in integer and fraction places with the locale's separator and sign. countText
 * and possibleAncestorsText build decimal digit strings by hand, for values that no 64-bit integer
 * or double holds exactly. possibleAncestors gives the same ancestor count as a double.
 */
#include "InbreedingFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv {

QString fixedPoint(double value, int signif, int decimals, const QLocale& locale) {
    const bool negative = value < 0;
    std::string digits;
    int exp10 = 0; // wert = 0.d1d2d3... * 10^(exp10 + 1)
    if (value != 0 && std::isfinite(value)) {
        char buf[96];
        // Forty digits after the point keep digits[kept] inside the string for the rounding step.
        // The text is split into the leading digit, the rest (point skipped) and the exponent
        // after 'e'.
        std::snprintf(buf, sizeof buf, "%.40e", std::fabs(value)); // glibc prints exact digits
        const std::string s(buf);
        const auto e = s.find('e');
        digits = s.substr(0, 1) + s.substr(2, e - 2);
        exp10 = std::atoi(s.c_str() + e + 1);
    }
    std::string rounded; // kept digits after rounding
    if (!digits.empty()) {
        // Example: 0.0123456 with signif 3 and decimals 4 gives exp10 = -2 and kept = min(3, 3) =
        // 3, so rounded = "123" and the text is 0.0123. A negative kept means the value lies below
        // half a unit of the last decimal.
        const int kept = std::min(signif, exp10 + 1 + decimals);
        if (kept < 0) {
            digits.clear();
        } else {
            rounded = digits.substr(0, kept);
            const bool roundUp = digits[kept] >= '5';
            if (roundUp) {
                int i = kept - 1;
                while (i >= 0 && rounded[i] == '9')
                    rounded[i--] = '0';
                if (i >= 0) {
                    ++rounded[i];
                } else {
                    rounded.insert(rounded.begin(), '1');
                    ++exp10;
                    // A carry through all nines adds a leading digit, and this drops the extra
                    // last one. Example 9.996 with (3, 2): "999" becomes "1000", exp10 becomes 1,
                    // the digits are trimmed to "100" and the text is 10.00. With kept 0, e.g.
                    // 0.006 and 2 decimals, the lone "1" stays and gives 0.01.
                    if (int(rounded.size()) > std::max(kept, 1)) rounded.pop_back();
                }
            }
            if (rounded.find_first_not_of('0') == std::string::npos) rounded.clear();
        }
    }
    if (!rounded.empty() && exp10 + 1 > signif) // more integer digits than significant ones
        return locale.toString(value, 'g', signif);
    std::string integral, fraction;
    if (rounded.empty()) {
        integral = "0";
    } else {
        for (int pos = exp10; pos >= 0; --pos) {
            const int idx = exp10 - pos;
            integral += idx < int(rounded.size()) ? rounded[idx] : '0';
        }
        if (integral.empty()) integral = "0";
    }
    for (int d = 1; d <= decimals; ++d) {
        const int idx = exp10 + d; // digit at 10^-d
        fraction += (!rounded.empty() && idx >= 0 && idx < int(rounded.size())) ? rounded[idx] : '0';
    }
    QString text = QString::fromLatin1(integral.c_str());
    if (decimals > 0) text += locale.decimalPoint() + QString::fromLatin1(fraction.c_str());
    if (negative && !rounded.empty()) text.prepend(locale.negativeSign());
    return text;
}

QString countText(Anzahl n) {
    if (n == 0) return QStringLiteral("0");
    std::string s;
    while (n > 0) {
        // std::to_string has no unsigned __int128 overload, so the digits are taken off with % 10
        // and prepended.
        s.insert(s.begin(), char('0' + int(n % 10)));
        n /= 10;
    }
    return QString::fromLatin1(s.c_str());
}

QString possibleAncestorsText(int generations) {
    if (generations < 2) return QStringLiteral("0");
    // Decimal digits of 2^G, least significant first, then minus 2 (2^G ends in 2, 4, 6 or 8).
    std::string d = "1";
    for (int i = 0; i < generations; ++i) {
        int carry = 0;
        for (char& c : d) {
            int v = (c - '0') * 2 + carry;
            c = char('0' + v % 10);
            carry = v / 10;
        }
        if (carry) d.push_back(char('0' + carry));
    }
    // No borrow is needed, because the lowest digit of 2^G is at least 2. For G = 4 the digits are
    // "61", which reverses to 16, and the result is 14.
    d[0] = char(d[0] - 2);
    return QString::fromLatin1(std::string(d.rbegin(), d.rend()).c_str());
}

double possibleAncestors(int generations) {
    return generations < 2 ? 0.0 : std::ldexp(1.0, generations) - 2.0;
}

} // namespace qv
