#pragma once

#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"

namespace qv {

// Lays a report definition out into pages. Order of the bands on paper: page header (every page),
// title (first page), column header (first page after the title, then on every page while detail
// rows are printed), per row the group headers whose key changed, the detail band and its
// children, the group footers when a key is about to change, the summary, and the page footer at
// the bottom of every page. A band that does not fit moves to the next page; a band grown by its
// memos is split between two memo lines instead, so long texts run on over pages. A band marked
// newPageBefore starts a page of its own.
class ReportLayout {
public:
    explicit ReportLayout(const ReportDefinition& definition) : m_def(definition) {}
    ReportDocument run() const;

private:
    const ReportDefinition& m_def;
};

// Value to text as a report prints it: dates in the locale's short form, numbers without group
// separators, nothing for null values.
QString reportValueText(const QVariant& value);
// The locale's short date format with a four-digit year, as every printout shows dates.
QString reportDateFormat(const QLocale& locale);

} // namespace qv
