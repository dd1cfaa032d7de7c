#pragma once
// Checks the printout tests share: every text stays inside its box and the paper's margins, the texts
// placed from one defining item, and the text of a written PDF file.

#include "reports/ReportMetrics.h"
#include "reports/ReportPage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

namespace qv::test {

// The first text that is wider than its box or whose box runs past the right margin (and, when asked,
// the bottom margin) of the paper; empty when every text fits.
inline QString textOutsideItsBox(const ReportDocument& doc, double marginMm = 10.0, bool bottom = false) {
    for (const ReportPage& page : doc.pages)
        for (const PlacedItem& it : page.items) {
            if (it.kind != PlacedItem::Kind::Text || it.text.isEmpty()) continue;
            const double width = ReportMetrics::textWidthMm(it.font, it.text);
            if (width > it.rectMm.width() + 0.3)
                return QStringLiteral("page %1: %2 \"%3\" is %4 mm in %5 mm")
                    .arg(page.number)
                    .arg(it.name, it.text)
                    .arg(width)
                    .arg(it.rectMm.width());
            if (it.rectMm.right() > doc.paperMm.width() - marginMm + 0.1)
                return QStringLiteral("page %1: %2 runs past the right margin").arg(page.number).arg(it.name);
            if (bottom && it.rectMm.bottom() > doc.paperMm.height() - marginMm + 0.1)
                return QStringLiteral("page %1: %2 runs past the bottom margin")
                    .arg(page.number)
                    .arg(it.name);
        }
    return {};
}

inline void checkTextsStayInside(const ReportDocument& doc, double marginMm = 10.0, bool bottom = false) {
    const QString fault = textOutsideItsBox(doc, marginMm, bottom);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The texts placed from the item of that name, page by page.
inline QStringList textsNamed(const ReportDocument& doc, const QString& name) {
    QStringList out;
    for (const ReportPage& page : doc.pages)
        for (const PlacedItem* it : page.findAll(name))
            out << it->text;
    return out;
}

// The text of a PDF file as pdftotext lays it out; empty when pdftotext is not installed.
inline QString pdfText(const QString& file) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace qv::test
