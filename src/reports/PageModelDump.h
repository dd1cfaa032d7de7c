#pragma once
// A stable text form of a laid-out report, for golden-file tests and for reading a page model by eye.
// The same page model gives the same text on every run and machine: no addresses, numbers in a fixed
// format with a '.' decimal point whatever the locale, millimetres rounded to 0.1, items in the order
// they were placed. Pictures are given by their size in pixels, not their content. A text wider than
// its box (measured as the layout measures) is marked OVERFLOW=<mm it is too wide>.

#include "reports/ReportPage.h"

#include <QString>

namespace qv {

// The whole document: a head (title, paper, orientation, page count), then per page one line per
// placed item. Ends with a line break.
QString dumpPageModel(const ReportDocument& doc);

// One placed item as its line in the dump (without indentation or line break).
QString dumpPlacedItem(const PlacedItem& item);

} // namespace qv
