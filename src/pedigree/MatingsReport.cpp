/*
 * Builds the report definition for matings and litters. The title band holds a heading, a block of
 * captions and values, an optional summary and remark, a separator, and a notice when there are no
 * matings. Each data line becomes one row with its level, text and sex flag. The child bands of
 * the detail band print only the rows their printIf accepts: a partner row goes to the band for
 * its sex, and litter and offspring rows go to their own bands. A page footer closes it, followed
 * by a translation when a language is chosen and open.
 */
#include "MatingsReport.h"

#include "language/LanguageService.h"
#include "language/Translator.h"

namespace qv {
namespace {

enum Tag { TagTitle = 6900, TagPage = 6935 };

const QColor kSkyBlue(0x4a, 0x90, 0xd9);
const QColor kRed(0xc0, 0x20, 0x20);
const QColor kRule(0xb0, 0xb8, 0xc0);

QString lineField(const ReportContext& ctx, const char* name) {
    return ctx.field(QLatin1String(name)).toString();
}

} // namespace

ReportDefinition matingsReport(const MatingsReportData& data, const MatingsReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Verpaarungen und Würfe");
    r.titleTag = TagTitle;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.printLeft, o.printTop);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    r.font = font;
    // Every width is taken from the printable content width after the offsets, so lines and memos
    // span the page between the offsets.
    const double w = r.paper.contentWidthMm();

    ReportBand& t = r.titleBand;
    t.name = QStringLiteral("TitleBand");
    t.heightMm = 12.0;
    t.addMemo(0, 0, w, 7, data.title)
        .setName(QStringLiteral("QRLabelTitel"))
        .setPointSize(13)
        .setBold()
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ReportBand& block = t.addChild(10.0, QStringLiteral("BandKopf"));
    block.addLine(0, 1, w, 1, 0.3);
    QStringList captions, values;
    // The figures are split into two memos whose lines match by index. Captions sit at 2 mm and
    // values in bold from 64 mm. For example, the pairs ("Würfe","3") and ("Jungtiere","12") give
    // "Würfe\nJungtiere" and "3\n12".
    for (const auto& [caption, value] : data.figures) {
        captions << caption;
        values << value;
    }
    block.addMemo(2, 3, 60, 5, captions.join(QLatin1Char('\n')))
        .setName(QStringLiteral("QRMemoBezeichnungen"));
    block.addMemo(64, 3, w - 66, 5, values.join(QLatin1Char('\n')))
        .setName(QStringLiteral("QRMemoZahlen"))
        .setBold();
    if (!data.summary.isEmpty()) {
        ReportBand& summary = t.addChild(8.0, QStringLiteral("BandUebersicht"));
        summary.addMemo(2, 1, w - 4, 5, data.summary.join(QLatin1Char('\n')))
            .setName(QStringLiteral("QRMemoUebersicht"))
            .setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    }
    // A remark of spaces only adds no band; otherwise the trimmed text is printed in italics.
    if (!data.remark.trimmed().isEmpty()) {
        ReportBand& remark = t.addChild(8.0, QStringLiteral("BandBemerkung"));
        remark.addMemo(2, 1, w - 4, 5, data.remark.trimmed())
            .setName(QStringLiteral("QRMemoBemerkung"))
            .setItalic();
    }
    ReportBand& end = t.addChild(4.0, QStringLiteral("BandTrenner"));
    end.addLine(0, 1.5, w, 1.5, 0.3);
    if (data.noMatings) {
        ReportBand& none = t.addChild(12.0, QStringLiteral("BandKeine"));
        none.addLabel(0, 4, w, 7, data.noMatingsText)
            .setName(QStringLiteral("QRLabelKeine"))
            .setPointSize(12)
            .setBold()
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    QVector<QVariantMap> rows;
    for (const MatingsReportLine& l : data.lines)
        rows << QVariantMap{{QStringLiteral("Ebene"), l.level},
                            {QStringLiteral("Text"), l.text},
                            {QStringLiteral("Maennlich"), l.male}};
    r.setRows(std::move(rows));
    ReportBand& d = r.detail;
    d.name = QStringLiteral("DetailBand");
    // The detail band itself takes no height, so each row uses only the space of the child bands
    // whose printIf accepts it.
    d.heightMm = 0.0;
    // level(n) makes a predicate that is true for rows whose Ebene equals n.
    const auto level = [](int n) {
        return [n](const ReportContext& ctx) { return ctx.field(QStringLiteral("Ebene")).toInt() == n; };
    };
    // Partner lines are framed, in the colour of the partner's sex: one band for each colour.
    for (const bool male : {true, false}) {
        ReportBand& partner =
            d.addChild(10.0, male ? QStringLiteral("BandPartnerM") : QStringLiteral("BandPartnerW"));
        partner.printIf = [male](const ReportContext& ctx) {
            return ctx.field(QStringLiteral("Ebene")).toInt() == MatingsReportLine::Partner &&
                   ctx.field(QStringLiteral("Maennlich")).toBool() == male;
        };
        const QColor colour = male ? kSkyBlue : kRed;
        partner.addFrame(0, 2, w, 7, 0.3)
            .setName(QStringLiteral("QRShapePartner"))
            .setColor(colour)
            .setStretch();
        partner
            .addMemoText(2, 2.8, w - 4, 6,
                         [](const ReportContext& ctx) { return QVariant(lineField(ctx, "Text")); })
            .setName(QStringLiteral("QRLabelPartner"))
            .setPointSize(12)
            .setBold()
            .setColor(colour);
    }
    ReportBand& litter = d.addChild(7.0, QStringLiteral("BandWurf"));
    litter.printIf = level(MatingsReportLine::Litter);
    litter
        .addMemoText(8, 1.5, w - 8, 5,
                     [](const ReportContext& ctx) { return QVariant(lineField(ctx, "Text")); })
        .setName(QStringLiteral("QRLabelWurf"))
        .setPointSize(11)
        .setBold();
    ReportBand& young = d.addChild(5.5, QStringLiteral("BandJungtier"));
    young.printIf = level(MatingsReportLine::Offspring);
    young
        .addMemoText(16, 0.5, w - 16, 4.5,
                     [](const ReportContext& ctx) {
                         const bool male = ctx.field(QStringLiteral("Maennlich")).toBool();
                         // An offspring line is prefixed with "1/0" when male and "0/1" otherwise,
                         // followed by spaces before the text.
                         return QVariant((male ? QStringLiteral("1/0   ") : QStringLiteral("0/1   ")) +
                                         lineField(ctx, "Text"));
                     })
        .setName(QStringLiteral("QRLabelJungtier"))
        .setPointSize(10);
    // A thin light rule under each offspring line separates one young animal from the next.
    young.addLine(16, 5.3, w, 5.3, 0.1).setColor(kRule);

    r.addStandardPageFooter(makerFooterText(o.makerSite), TagPage);
    // A language base of 0, or no open language, leaves the report untranslated.
    if (o.languageBase != 0 && LanguageService::instance().isLanguageOpen())
        translateReport(r, o.languageBase);
    return r;
}

} // namespace qv
