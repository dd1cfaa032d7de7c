#pragma once
// Number formats of the inbreeding results: fixed-point values rounded to a number of significant
// digits (half away from zero, as the figures have always been printed), shown with a fixed number
// of decimals and the locale's decimal separator; exact decimal texts of counts beyond 64 bits.

#include <QLocale>
#include <QString>

namespace qv {

using Anzahl = unsigned __int128; // occurrence and path counts of deep pedigrees exceed 64 bits

// Rounded at the coarser of `signif` significant digits and `decimals` decimals.
QString fixedPoint(double value, int signif, int decimals, const QLocale& locale);
QString countText(Anzahl n);
// M = 2^G - 2 (0 for G below 2) exactly, for every G up to 255.
QString possibleAncestorsText(int generations);
double possibleAncestors(int generations);

} // namespace qv
