/*
 * Reads the trait table into rows and builds the printable definition of the trait list from them.
 * readTraits fetches number, name, abbreviation and colour in number order. traitListReport turns
 * each row into a map keyed by the column names, and the detail band's fields and colour square
 * read those keys back by name. The report has a title band, a shaded column header and a ruled
 * detail line per trait. The standard page footer is added last, and translation runs only on the
 * finished definition.
 */
#include "TraitListReport.h"

#include "controls/Colours.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv {
namespace {

// Consecutive tags starting at TagTitle: the title, the column headers and the page footer each
// get their own tag. translateReport then receives the whole report together with the language
// base.
enum Tag { TagTitle = 5460, TagAbbreviation, TagNumber, TagColour, TagName, TagPage };

const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);

} // namespace

QVector<TraitRow> readTraits(Database& db) {
    Query q(db, QStringLiteral(
                    "SELECT LaufendeNummer, Bezeichnung, Kuerzel, farbe FROM %1 ORDER BY LaufendeNummer")
                    .arg(tables::merkmale));
    q.open();
    QVector<TraitRow> out;
    // A NULL colour becomes 0xFFFFFF, the same value TraitRow holds by default. Rows keep the
    // ORDER BY LaufendeNummer of the query.
    for (const auto& r : q.rows())
        out << TraitRow{r[0].toLongLong(), r[1].toString(), r[2].toString(),
                        r[3].isNull() ? 0xFFFFFF : r[3].toInt()};
    return out;
}

ReportDefinition traitListReport(const QVector<TraitRow>& traits, const TraitReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Merkmale für Katzen");
    r.titleTag = TagTitle;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    // The map keys must match the field names used below: "Kuerzel", "LaufendeNummer" and
    // "Bezeichnung" by addField and addMemoField, and "farbe" by the colour square's fill.
    QVector<QVariantMap> rows;
    for (const TraitRow& t : traits)
        rows << QVariantMap{{QStringLiteral("LaufendeNummer"), t.number},
                            {QStringLiteral("Bezeichnung"), t.name},
                            {QStringLiteral("Kuerzel"), t.abbreviation},
                            {QStringLiteral("farbe"), t.colour}};
    r.setRows(rows);
    // Every band spans this content width, which is the paper's width less its margins.
    const double w = r.paper.contentWidthMm();

    r.titleBand.heightMm = 14.0;
    r.titleBand.addLabel(0.0, 0.0, w, 9.0, QStringLiteral("Merkmale für Katzen"), TagTitle)
        .setName(QStringLiteral("Titel"))
        .setPointSize(16.0)
        .setBold()
        .setColor(kAccent);
    r.titleBand.addLine(0.0, 10.0, w, 10.0, 0.4).setColor(kAccent);

    // Columns: abbreviation, number, colour square, name.
    const double xAbbr = 2.0, xNumber = 32.0, xColour = 50.0, xName = 72.0;
    r.columnHeader.heightMm = 8.0;
    r.columnHeader.addFrame(0.0, 0.0, w, 6.5, 0.0)
        .setFill(kHeaderFill)
        .setName(QStringLiteral("KopfHintergrund"));
    auto header = [&](double x, double width, const QString& text, int tag, const char* name) {
        r.columnHeader.addLabel(x, 1.0, width, 5.0, text, tag)
            .setName(QString::fromLatin1(name))
            .setPointSize(9.0)
            .setBold()
            .setColor(kAccent);
    };
    // A column's width is the next column's x minus its own x minus a 1 mm gap. For example, the
    // abbreviation column is 32 - 2 - 1 = 29 mm wide. The name column takes whatever remains of w.
    header(xAbbr, xNumber - xAbbr - 1.0, QStringLiteral("Kürzel"), TagAbbreviation, "KKuerzel");
    header(xNumber, xColour - xNumber - 1.0, QStringLiteral("Nr."), TagNumber, "KNummer");
    header(xColour, xName - xColour - 1.0, QStringLiteral("Farbe"), TagColour, "KFarbe");
    header(xName, w - xName, QStringLiteral("Bezeichnung"), TagName, "KBezeichnung");

    ReportBand& d = r.detail;
    d.heightMm = 7.0;
    d.addField(xAbbr, 1.2, xNumber - xAbbr - 1.0, 5.0, QStringLiteral("Kuerzel"))
        .setName(QStringLiteral("Kuerzel"))
        .setPointSize(10.0);
    d.addField(xNumber, 1.2, xColour - xNumber - 1.0, 5.0, QStringLiteral("LaufendeNummer"))
        .setName(QStringLiteral("Nummer"))
        .setPointSize(10.0);
    // The square's fill is worked out per row from that row's "farbe" value through
    // colourFromNumber. It is 12 mm of the 21 mm colour column (72 - 50 - 1).
    d.addFrame(xColour, 1.0, 12.0, 5.0, 0.2)
        .setName(QStringLiteral("Farbquadrat"))
        .setFillValue([](const ReportContext& ctx) {
            return colourFromNumber(ctx.field(QStringLiteral("farbe")).toInt());
        });
    d.addMemoField(xName, 1.2, w - xName, 5.0, QStringLiteral("Bezeichnung"))
        .setName(QStringLiteral("Bezeichnung"))
        .setPointSize(10.0);
    // The rule lies on the band's lower edge, at the 7 mm band height, and separates one trait
    // from the next.
    d.addLine(0.0, 7.0, w, 7.0, 0.1).setColor(kRule);

    r.addStandardPageFooter(makerFooterText(o.makerSite), TagPage);
    // Labels are translated only when a language base is given and the language table is open.
    // Otherwise the German texts stay as written.
    if (o.languageBase != 0 && LanguageService::instance().isLanguageOpen())
        translateReport(r, o.languageBase);
    return r;
}

} // namespace qv
