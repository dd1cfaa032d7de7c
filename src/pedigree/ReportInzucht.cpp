/*
 * Builds the printed inbreeding result once, in the constructor: a title band with three child
 * bands, a column header, one detail row per ancestor and a page footer. Text items do not hold
 * text. They hold callbacks that read m_data each time the report evaluates them, so fill() only
 * has to replace m_data, switch the optional bands and hand over the ancestor rows. build() keeps
 * pointers to two child bands so that fill() can enable them. The column header and detail band
 * are switched together by the ancestor option.
 */
#include "ReportInzucht.h"
#include "reports/ReportLayout.h"
#include "settings/SystemInfo.h"

#include "language/Translator.h"

#include <QLocale>

using qv::ReportBand;
using qv::ReportContext;

namespace {

// Shared colours: kBlue for headings, rules and frame borders, kLight for the title frame and the
// column-header fill.
const QColor kBlue(40, 70, 120);
const QColor kLight(232, 238, 247);

} // namespace

// Each row gives two memo lines, so n rows give 2n lines in the rows' order; e.g. {7, {"Mira",
// "12.5 %"}} gives "7 - Mira" and "     12.5 %".
QStringList topAnimalsMemo(const QList<QPair<int, QPair<QString, QString>>>& rows) {
    QStringList l;
    for (const auto& [num, row] : rows) {
        l << QString::number(num) + QStringLiteral(" - ") + row.first;
        l << QStringLiteral("     ") + row.second;
    }
    return l;
}

// Paper, margins and font are set before build(), because build() takes every width from the
// paper's content width.
TReportInzucht::TReportInzucht(double printLeft, double printTop, const QString& makerSite) {
    QRLabel.title = QStringLiteral("Inzuchtgradberechnung");
    QRLabel.titleTag = TagTitle;
    QRLabel.paper.orientation = QPageLayout::Portrait;
    QRLabel.paper.setPrintOffsets(printLeft, printTop);
    QRLabel.paper.rightMm = 10.0;
    QRLabel.paper.bottomMm = 10.0;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9.5);
    QRLabel.font = f;
    build(makerSite);
}

// Positions and sizes are in millimetres. Everything right-aligned or full-width is computed from
// w, so it follows the margins the constructor set.
void TReportInzucht::build(const QString& makerSite) {
    const double w = QRLabel.paper.contentWidthMm();
    // text() and list() turn a pointer to a member of InbreedingReportData into a callback that
    // reads m_data at evaluation time. list() joins the lines with newlines for a memo, e.g. {"a",
    // "b"} becomes "a\nb".
    auto text = [this](QString InbreedingReportData::*feld) {
        return [this, feld](const ReportContext&) { return QVariant(m_data.*feld); };
    };
    auto list = [this](QStringList InbreedingReportData::*feld) {
        return
            [this, feld](const ReportContext&) { return QVariant((m_data.*feld).join(QLatin1Char('\n'))); };
    };

    // Title: proband, date, G, parents.
    ReportBand& t = QRLabel.titleBand;
    t.name = QStringLiteral("TitleBand");
    t.heightMm = 36.0;
    t.addFrame(0, 0, w, 12, 0.3).setFill(kLight).setColor(kBlue);
    t.addLabel(3, 2.5, 38, 8, QStringLiteral("Inzucht von : "), TagInbreedingOf)
        .setName(QStringLiteral("QRLabelInzuchtVon"))
        .setPointSize(14)
        .setBold()
        .setColor(kBlue);
    t.addText(41, 2.5, w - 80, 8, text(&InbreedingReportData::Katze))
        .setName(QStringLiteral("QRLabelKatze"))
        .setPointSize(14)
        .setBold()
        .setColor(kBlue);
    t.addText(w - 38, 4, 35, 6,
              [this](const ReportContext&) {
                  // Formatted with the current locale and that locale's report date format when
                  // the report is evaluated, not when it is built.
                  return QVariant(QLocale().toString(m_data.Datum, qv::reportDateFormat(QLocale())));
              })
        .setName(QStringLiteral("QRLabelDatum"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    t.addLabel(0, 15, 38, 6, QStringLiteral("Berechnung über "), TagCalculationOver).setName("LabelUeber");
    // Generation is an int, so it gets its own callback instead of text(), which only takes
    // QString members.
    t.addText(38, 15, 12, 6,
              [this](const ReportContext&) { return QVariant(QString::number(m_data.Generation)); })
        .setName(QStringLiteral("QRLabelGeneration"))
        .setBold()
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t.addLabel(50, 15, 40, 6, QStringLiteral("Generationen"), TagGenerations).setName("LabelGenerationen");
    t.addLabel(0, 22, 20, 6, QStringLiteral("Vater :"), TagFather).setName("LabelVater");
    t.addText(20, 22, w - 20, 6, text(&InbreedingReportData::Vater))
        .setName(QStringLiteral("QRLabelVater"))
        .setBold();
    t.addLabel(0, 28, 20, 6, QStringLiteral("Mutter :"), TagMother).setName("LabelMutter");
    t.addText(20, 28, w - 20, 6, text(&InbreedingReportData::Mutter))
        .setName(QStringLiteral("QRLabelMutter"))
        .setBold();

    // Path lines (option).
    ReportBand& inbreeding = t.addChild(16, QStringLiteral("BandInzucht"));
    inbreeding.addLine(0, 2, w, 2, 0.3).setColor(kBlue);
    inbreeding.addLabel(0, 4, w, 6, QStringLiteral("Auflistung aller Katzen mit Inzucht"), TagListing)
        .setName(QStringLiteral("LabelAuflistung"))
        .setBold()
        .setColor(kBlue);
    inbreeding.addMemoText(0, 10.5, w, 5, list(&InbreedingReportData::Inzucht))
        .setName(QStringLiteral("QRMemoInzucht"))
        .setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));

    // Coefficient and ancestor loss (always).
    ReportBand& coeff = t.addChild(26, QStringLiteral("BandKoeffizient"));
    coeff.addLine(0, 2, w, 2, 0.3).setColor(kBlue);
    coeff.addLabel(0, 5, 62, 7, QStringLiteral("Der Inzuchtkoeffizient beträgt"), TagCoefficient)
        .setName(QStringLiteral("LabelKoeffizient"))
        .setBold();
    coeff.addText(62, 4.5, w - 62, 7, text(&InbreedingReportData::Coefficient))
        .setName(QStringLiteral("QRLabelKoeffizient"))
        .setPointSize(12)
        .setBold()
        .setColor(kBlue);
    coeff.addLabel(0, 13, w, 6, QStringLiteral("Ahnenverlust des Tieres"), TagAncestorLoss)
        .setName(QStringLiteral("LabelAhnenverlust"))
        .setBold();
    coeff.addMemoText(0, 19, w, 5, list(&InbreedingReportData::Ahnenverlust))
        .setName(QStringLiteral("QRMemoAhnenverlust"));

    // Top animals and clones (option). The three memos start at the same height: a memo pushes down
    // only what stands below it.
    ReportBand& top = t.addChild(22, QStringLiteral("BandCloneTopKatzen"));
    top.addLine(0, 2, w, 2, 0.3).setColor(kBlue);
    top.addLabel(0, 4, 85, 6, QStringLiteral("TopKatzen"), TagTopAnimals)
        .setName(QStringLiteral("LabelTopKatzen"))
        .setBold()
        .setColor(kBlue);
    top.addMemoText(0, 16, 85, 5, list(&InbreedingReportData::TopAnimals))
        .setName(QStringLiteral("QRMemoTopKatzen"));
    top.addLabel(95, 4, 80, 6, QStringLiteral("Klonanalyse"), TagCloneAnalysis)
        .setName(QStringLiteral("LabelKlonanalyse"))
        .setBold()
        .setColor(kBlue);
    // The clone grid is two parallel memos at x 95 and x 122, and line i of each forms one row.
    // The share and name columns line up only while CloneShares and CloneNames have the same
    // number of lines.
    top.addLabel(95, 10.5, 25, 5, QStringLiteral("Prozent"), TagPercent).setName("LabelProzent").setItalic();
    top.addLabel(122, 10.5, w - 122, 5, QStringLiteral("Name"), TagName).setName("LabelName").setItalic();
    top.addMemoText(95, 16, 25, 5, list(&InbreedingReportData::CloneShares))
        .setName(QStringLiteral("QRMemoClonProzent"));
    top.addMemoText(122, 16, w - 122, 5, list(&InbreedingReportData::CloneNames))
        .setName(QStringLiteral("QRMemoClonName"));

    // Ancestor list (option): column headings and one row per ancestor.
    ReportBand& header = QRLabel.columnHeader;
    header.name = QStringLiteral("ColumnHeaderBand");
    header.heightMm = 9.0;
    header.addFrame(0, 2, w, 6.5, 0).setFill(kLight);
    // The count's caption is longer than its column: it takes the free room of the name's caption.
    header.addLabel(1.5, 3.2, 70, 5, QStringLiteral("Name des Vorfahren"), TagAncestorName)
        .setName(QStringLiteral("LabelNameVorfahre"))
        .setBold();
    // The caption ends at 72 + (w - 73.5) = w - 1.5, the same 1.5 mm inset from the right that the
    // name caption keeps from the left.
    header
        .addLabel(72, 3.2, w - 73.5, 5, QStringLiteral("Anzahl des Vorkommens im Stammbaum"), TagOccurrences)
        .setName(QStringLiteral("LabelAnzahlVorkommen"))
        .setBold()
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The field names "Name" and "Anzahl" must match the keys that fill() puts in each row map.
    // The count column also ends 1.5 mm before w, under its heading.
    ReportBand& d = QRLabel.detail;
    d.name = QStringLiteral("DetailBand");
    d.heightMm = 5.2;
    // A long ancestor name wraps inside its column; the row grows with it.
    d.addLine(0, 0, w, 0, 0.1).setColor(QColor(190, 190, 190));
    d.addMemoField(1.5, 0.6, 110, 4.5, QStringLiteral("Name")).setName(QStringLiteral("QRDBTextName"));
    d.addField(112, 0.6, w - 113.5, 4.5, QStringLiteral("Anzahl"))
        .setName(QStringLiteral("QRDBTextAnzahl"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The site is trimmed first, so a blank or whitespace-only site gives the bare program name;
    // otherwise the name is followed by a dash and the trimmed site.
    const QString page = makerSite.trimmed();
    QRLabel.addStandardPageFooter(
        page.isEmpty() ? QStringLiteral("Quenvora") : QStringLiteral("Quenvora – ") + page, TagPage);

    // Set last, after all bands exist; fill() writes through these pointers and so depends on the
    // constructor having run build().
    BandInbreeding = &inbreeding;
    BandClonesTopAnimals = &top;
}

// Copies the data whole, so every callback sees the new values, and enables each optional band
// from its flag. Each ancestor becomes a row map whose keys match the detail fields, in the order
// of daten.Ancestors.
void TReportInzucht::fill(const InbreedingReportData& daten) {
    m_data = daten;
    BandInbreeding->enabled = daten.withInbreeding;
    BandClonesTopAnimals->enabled = daten.withClonesTopAnimals;
    QRLabel.columnHeader.enabled = daten.withAncestors;
    QRLabel.detail.enabled = daten.withAncestors;
    QVector<QVariantMap> rows;
    rows.reserve(daten.Ancestors.size());
    for (const auto& v : daten.Ancestors)
        rows.append(QVariantMap{{QStringLiteral("Name"), v.Name},
                                {QStringLiteral("Anzahl"), qv::countText(v.Anzahl)}});
    QRLabel.setRows(std::move(rows));
}

void TReportInzucht::translate(int base) {
    qv::translateReport(QRLabel, base);
}
