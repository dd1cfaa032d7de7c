#pragma once
// The one-line summary of a puppy the puppy list and the litter data printout show: its colour, then as
// many trait abbreviations as fit into the width of the printout's column, then its remark when that
// still fits. The width is measured by the caller (the display font), so the rule holds for any font.

#include <QString>
#include <QStringList>
#include <functional>

namespace qv::breeding {

constexpr int SummaryWidth = 261;  // pixels
constexpr int SummaryLength = 100; // characters

using TextWidth = std::function<int(const QString&)>;

QString puppySummary(const QString& colour, const QStringList& abbreviations, const QStringList& remarkLines,
                     const TextWidth& width, int limit = SummaryWidth);

} // namespace qv::breeding
