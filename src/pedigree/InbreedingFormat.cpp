#include "InbreedingFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv {

QString festkomma(double wert, int signif, int decimals, const QLocale& locale) {
    const bool negativ = wert < 0;
    std::string ziffern;
    int exp10 = 0; // wert = 0.d1d2d3... * 10^(exp10 + 1)
    if (wert != 0 && std::isfinite(wert)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.40e", std::fabs(wert)); // glibc prints exact digits
        const std::string s(buf);
        const auto e = s.find('e');
        ziffern = s.substr(0, 1) + s.substr(2, e - 2);
        exp10 = std::atoi(s.c_str() + e + 1);
    }
    std::string gerundet; // kept digits after rounding
    if (!ziffern.empty()) {
        const int behalten = std::min(signif, exp10 + 1 + decimals);
        if (behalten < 0) {
            ziffern.clear();
        } else {
            gerundet = ziffern.substr(0, behalten);
            const bool auf = ziffern[behalten] >= '5';
            if (auf) {
                int i = behalten - 1;
                while (i >= 0 && gerundet[i] == '9')
                    gerundet[i--] = '0';
                if (i >= 0) {
                    ++gerundet[i];
                } else {
                    gerundet.insert(gerundet.begin(), '1');
                    ++exp10;
                    if (int(gerundet.size()) > std::max(behalten, 1)) gerundet.pop_back();
                }
            }
            if (gerundet.find_first_not_of('0') == std::string::npos) gerundet.clear();
        }
    }
    if (!gerundet.empty() && exp10 + 1 > signif) // more integer digits than significant ones
        return locale.toString(wert, 'g', signif);
    std::string ganz, bruch;
    if (gerundet.empty()) {
        ganz = "0";
    } else {
        for (int pos = exp10; pos >= 0; --pos) {
            const int idx = exp10 - pos;
            ganz += idx < int(gerundet.size()) ? gerundet[idx] : '0';
        }
        if (ganz.empty()) ganz = "0";
    }
    for (int d = 1; d <= decimals; ++d) {
        const int idx = exp10 + d; // digit at 10^-d
        bruch += (!gerundet.empty() && idx >= 0 && idx < int(gerundet.size())) ? gerundet[idx] : '0';
    }
    QString text = QString::fromLatin1(ganz.c_str());
    if (decimals > 0) text += locale.decimalPoint() + QString::fromLatin1(bruch.c_str());
    if (negativ && !gerundet.empty()) text.prepend(locale.negativeSign());
    return text;
}

QString anzahlText(Anzahl n) {
    if (n == 0) return QStringLiteral("0");
    std::string s;
    while (n > 0) {
        s.insert(s.begin(), char('0' + int(n % 10)));
        n /= 10;
    }
    return QString::fromLatin1(s.c_str());
}

QString moeglicheVorfahrenText(int generationen) {
    if (generationen < 2) return QStringLiteral("0");
    // Decimal digits of 2^G, least significant first, then minus 2 (2^G ends in 2, 4, 6 or 8).
    std::string d = "1";
    for (int i = 0; i < generationen; ++i) {
        int carry = 0;
        for (char& c : d) {
            int v = (c - '0') * 2 + carry;
            c = char('0' + v % 10);
            carry = v / 10;
        }
        if (carry) d.push_back(char('0' + carry));
    }
    d[0] = char(d[0] - 2);
    return QString::fromLatin1(std::string(d.rbegin(), d.rend()).c_str());
}

double moeglicheVorfahren(int generationen) {
    return generationen < 2 ? 0.0 : std::ldexp(1.0, generationen) - 2.0;
}

} // namespace qv
