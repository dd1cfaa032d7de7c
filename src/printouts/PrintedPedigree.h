#pragma once
// The printed pedigree as a page model: one A4 landscape page with the proband on the left (logo,
// heading, name, data, picture, the breeder below) and the ancestors in one column per generation, each
// box joined to its parents by a bracket. Texts are fitted to their boxes: a name is set smaller down to
// a minimum size, then wrapped onto a second line where the box is tall enough, and only then shortened
// with a mark; data lines that do not fit are left out from the bottom. Repeated ancestors get their
// colour as a light fill and a frame, titled animals their name in red when the settings ask for it.

#include "printouts/PedigreePrintData.h"
#include "reports/ReportPage.h"

#include <QRectF>
#include <QString>

namespace qv {

struct PedigreeLayoutOptions {
    QString fontFamily = QStringLiteral("Times New Roman"); // the printer font
};

class PrintedPedigree {
public:
    // The mark of a shortened text.
    static QString ellipsis() { return QString(QChar(0x2026)); }
    // The safe border every printer can print, to which the settings' margins are added.
    static constexpr double kBorderMm = 8.0;

    // The area the settings' margins leave on the paper (margins in tenths of a millimetre); the full
    // page where they leave nothing.
    static QRectF contentRect(const PedigreePrintData& data, const QSizeF& paperMm);
    // The box of an ancestor on the page (frame), for a content area.
    static QRectF boxRect(const QRectF& content, int generations, int generation, int position);

    // A text fitted into a width: its font size, and its lines (one, two when wrapping was needed and
    // allowed, the last shortened with the mark when even that was too long).
    struct Fit {
        double pointSize = 0.0;
        QStringList lines;
    };
    static Fit fitText(const QString& text, QFont font, double widthMm, double maxPt, double minPt,
                       int maxLines);

    static ReportDocument layout(const PedigreePrintData& data, const PedigreeLayoutOptions& options = {});
    // The document's title: the name and the form ("Stammbaum"/"Pedigree").
    static QString title(const PedigreePrintData& data);
};

} // namespace qv
