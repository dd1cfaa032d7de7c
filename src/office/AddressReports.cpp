/*
 * Builds the two address-book printouts as band report models: a framed single-address card and a
 * landscape list. Each turns AddressHit records into rows with addressReportLine, places labels,
 * fields, frames and lines in millimetres measured from the paper's content width, adds a footer,
 * and translates tagged captions last. The list measures every column's text and divides the page
 * width among the columns from those measurements. The list translates its title before placing
 * the date, so the date follows the caption in whatever language it ends up in.
 */
#include "AddressReports.h"

#include <numeric>

#include "language/LanguageService.h"
#include "language/Translator.h"
#include "reports/ReportMetrics.h"

namespace qv {
namespace {

// Numbers of the report texts in the language table.
enum Tag {
    // Each enumerator without a value is one more than the one before it, so TagPostcode is 5182
    // and TagPage is 5212. Inserting or reordering an entry shifts the number of every entry after
    // it inside its block.
    TagStreet = 5181,
    TagPostcode,
    TagCity,
    TagCountry,
    TagPhone,
    TagFax,
    TagBirthday,
    TagStatus,
    TagKennel,
    TagBreed,
    TagMobile,
    TagEmail,
    TagHomepage,
    TagRemark,
    TagAddressData,
    TagListTitle = 5200,
    TagLName,
    TagListStreet,
    TagListPhone,
    TagListCity,
    TagListKennel,
    TagListBirthday,
    TagListCountry,
    TagLStatus,
    TagLFax,
    TagLEmail,
    TagLHomepage,
    TagPage,
    TagAddressTitle = 5220, // 5180 is the status window's "&Zurück"
};

const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);

// A value that does not convert to a valid date prints as an empty string rather than a
// placeholder. A valid date prints as two-digit day, two-digit month and four-digit year,
// separated by dots.
QString datumText(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A value cut with "…" to the width of its column, so neighbouring columns never overlap.
void translate(ReportDefinition& r, int basis) {
    // Leaves the report untouched for the Dutch base or while no language table is open, so the
    // German captions stay. Otherwise translateReport replaces captions by their tags.
    if (basis == BaseDutch || !LanguageService::instance().isLanguageOpen()) return;
    translateReport(r, basis);
}

// With page numbering, the engine's standard page footer carries the credit line and the TagPage
// text. Without it, an 8 mm band holds a 0.3 mm rule at 1 mm and the credit line in 8 pt below the
// rule.
void footer(ReportDefinition& r, const AddressReportOptions& o, bool pageNumber) {
    if (pageNumber) {
        r.addStandardPageFooter(adrFooterText(o.makerPage), TagPage);
        return;
    }
    const double w = r.paper.contentWidthMm();
    r.pageFooter.heightMm = 8.0;
    r.pageFooter.addLine(0.0, 1.0, w, 1.0, 0.3).setName(QStringLiteral("FooterRule"));
    r.pageFooter.addLabel(0.0, 2.5, w, 5.0, adrFooterText(o.makerPage))
        .setName(QStringLiteral("FooterSite"))
        .setPointSize(8.0);
}

} // namespace

QString makerAddress(const QString& makerPage) {
    return makerPage.trimmed();
}

QString adrFooterText(const QString& makerPage) {
    return makerFooterText(makerPage);
}

// Copies the listed names through AddressHit::value, which matches names without regard to case.
// These keys are the only names the report fields can read, so a field added to a layout must also
// be added here. "Anzeige" and "NameVorname" both carry the display text, and "Geburtstag" is null
// when the date is invalid.
QVariantMap addressReportLine(const AddressHit& a) {
    QVariantMap m;
    for (const char* f : {"LaufendeNr", "Anzeige", "NameVorname", "Name", "Vorname", "Zwinger", "Strasse",
                          "Plz", "Ort", "Telefon", "Telefax", "Land", "Status", "email", "Homepage", "Handy",
                          "Bemerkung", "Geburtstag", "RasseName"})
        m.insert(QString::fromLatin1(f), a.value(QString::fromLatin1(f)));
    return m;
}

ReportDefinition TReportAdresse(const AddressHit& address, const AddressReportOptions& o) {
    // The report has a single row, so the detail band prints once.
    ReportDefinition r;
    r.title = QStringLiteral("Adresse");
    r.titleTag = TagAddressTitle;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.printLeft, o.printTop);
    r.setRows(QVector<QVariantMap>{addressReportLine(address)});
    const double w = r.paper.contentWidthMm();

    r.titleBand.heightMm = 14.0;
    r.titleBand.addLabel(0.0, 0.0, w / 2, 7.0, QStringLiteral("Adressdaten"), TagAddressData)
        .setName(QStringLiteral("Kopf"))
        .setPointSize(11.0)
        .setColor(kAccent);
    // The date is copied into the lambda, so the printout shows the options' date even if it is
    // printed later.
    r.titleBand.addText(w / 2, 0.0, w / 2, 7.0, [d = o.datum](const ReportContext&) { return QVariant(d); })
        .setFormat(datumText)
        .setName(QStringLiteral("Datum"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setPointSize(9.0);
    r.titleBand.addLine(0.0, 8.0, w, 8.0, 0.4).setColor(kAccent);

    ReportBand& d = r.detail;
    d.heightMm = 124.0;
    // The outer frame stretches with the band. The shaded 14 mm strip behind the name is drawn
    // before the name field, so the name sits on top of it.
    d.addFrame(0.0, 0.0, w, 124.0, 0.4).setName(QStringLiteral("Rahmen")).setStretch();
    d.addFrame(0.0, 0.0, w, 14.0, 0.0).setFill(kHeaderFill).setName(QStringLiteral("NameHintergrund"));
    d.addField(5.0, 3.0, w - 10.0, 9.0, QStringLiteral("NameVorname"))
        .setName(QStringLiteral("NameVorname"))
        .setPointSize(16.0)
        .setBold();

    struct Row {
        const char* label;
        int tag;
        const char* field;
    };
    const Row rows[] = {
        {"Straße", TagStreet, "Strasse"},
        {"PLZ", TagPostcode, "Plz"},
        {"Ort", TagCity, "Ort"},
        {"Land", TagCountry, "Land"},
        {"Telefon", TagPhone, "Telefon"},
        {"Telefax", TagFax, "Telefax"},
        {"Geburtstag", TagBirthday, "Geburtstag"},
        {"Status", TagStatus, "Status"},
        {"Zwinger", TagKennel, "Zwinger"},
        {"Rasse", TagBreed, "RasseName"},
        {"Handy", TagMobile, "Handy"},
        {"E-Mail", TagEmail, "email"},
        {"Homepage", TagHomepage, "Homepage"},
    };
    // Rows start below the 14 mm name strip and advance 7 mm for each 6 mm row. Thirteen rows
    // leave y at 20 + 13 × 7 = 111, so the rule falls at 112 mm and the remark at 114 to 120 mm,
    // inside the 124 mm band.
    double y = 20.0;
    for (const Row& z : rows) {
        d.addLabel(5.0, y, 35.0, 6.0, QString::fromUtf8(z.label), z.tag)
            .setName(QStringLiteral("L") + QString::fromLatin1(z.field))
            .setColor(kAccent);
        // Values start at 42 mm, just right of the 35 mm labels that begin at 5 mm. A width of w −
        // 47 keeps the same 5 mm margin on the right.
        ReportItem& v = d.addField(42.0, y, w - 47.0, 6.0, QString::fromLatin1(z.field));
        v.setName(QString::fromLatin1(z.field));
        // Only the birthday goes through the date format; every other value prints as stored.
        if (QByteArray(z.field) == "Geburtstag") v.setFormat(datumText);
        y += 7.0;
    }
    d.addLine(5.0, y + 1.0, w - 5.0, y + 1.0, 0.2).setColor(kRule);
    d.addLabel(5.0, y + 3.0, 35.0, 6.0, QStringLiteral("Bemerkung:"), TagRemark)
        .setName(QStringLiteral("LBemerkung"))
        .setColor(kAccent);
    d.addMemoField(42.0, y + 3.0, w - 47.0, 6.0, QStringLiteral("Bemerkung"))
        .setName(QStringLiteral("Bemerkung"));

    // Translation runs after every item has been added, so every tagged label, including the
    // remark caption, is reached.
    footer(r, o, false);
    translate(r, o.languageBase);
    return r;
}

ReportDefinition TReportAdressenListe(const QVector<AddressHit>& addresses, const AddressReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Adressenliste");
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(o.printLeft, o.printTop);
    QVector<QVariantMap> rows;
    rows.reserve(addresses.size());
    for (const AddressHit& a : addresses)
        rows << addressReportLine(a);
    r.setRows(rows);
    const double w = r.paper.contentWidthMm();

    r.titleBand.heightMm = 12.0;
    QFont titleFont = r.font;
    titleFont.setPointSizeF(14.0);
    titleFont.setBold(true);
    // The date follows the caption directly, whatever length the translated caption has.
    ReportItem& caption =
        r.titleBand.addLabel(0.0, 0.0, 120.0, 8.0, QStringLiteral(" Adressenliste vom "), TagListTitle);
    caption.setName(QStringLiteral("Titel")).setFont(titleFont).setColor(kAccent);
    translate(r, o.languageBase);
    // The date starts 1 mm after the measured caption text. Measuring after translation means a
    // longer translated caption pushes the date to the right.
    const double datumX = ReportMetrics::textWidthMm(titleFont, caption.text) + 1.0;
    r.titleBand.addText(datumX, 0.0, 60.0, 8.0, [d = o.datum](const ReportContext&) { return QVariant(d); })
        .setFormat(datumText)
        .setName(QStringLiteral("Datum"))
        .setPointSize(14.0)
        .setBold()
        .setColor(kAccent);
    r.titleBand
        .addText(w - 60.0, 2.0, 60.0, 6.0,
                 [n = addresses.size()](const ReportContext&) {
                     // The count is taken when the report is built, from the number of hits passed
                     // in.
                     return QVariant(QStringLiteral("%1 Adressen").arg(n));
                 })
        .setName(QStringLiteral("Anzahl"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setPointSize(9.0);

    // Columns: header caption, tag, field, font size. The postcode shares the header "Ort" with the
    // place. Each column gets the width its longest value needs (a column nobody filled shrinks to its
    // caption); when the page is too narrow for all, the narrow columns keep their need and the wide
    // ones share the rest, and a long value wraps inside its column.
    struct Column {
        const char* caption;
        int tag;
        const char* field;
        double pt;
    };
    const Column columns[] = {
        {"Name", TagLName, "Anzeige", 9},
        {"Straße", TagListStreet, "Strasse", 8},
        {"Telefon", TagListPhone, "Telefon", 8},
        {"Ort", TagListCity, "Plz", 8},
        {nullptr, 0, "Ort", 8},
        {"Zwinger", TagListKennel, "Zwinger", 8},
        {"Geburtstag", TagListBirthday, "Geburtstag", 8},
        {"Land", TagListCountry, "Land", 8},
        {"Status", TagLStatus, "Status", 8},
        {"Fax", TagLFax, "Telefax", 8},
        {"E-Mail", TagLEmail, "email", 8},
        {"Homepage", TagLHomepage, "Homepage", 8},
    };
    // The need of each column starts from its caption's width in the bold 8 pt header font, or 4
    // mm for the uncaptioned place column. It is then raised to the widest row value in the
    // column's own font, and 2 mm of padding is added.
    const int n = int(std::size(columns));
    QFont headerFont = r.font;
    headerFont.setPointSizeF(8.0);
    headerFont.setBold(true);
    QVector<double> needed(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const Column& s = columns[i];
        QFont f = r.font;
        f.setPointSizeF(s.pt);
        double need = s.caption ? ReportMetrics::textWidthMm(headerFont, QString::fromUtf8(s.caption)) : 4.0;
        // The postcode's 4 mm replaces the width of its caption, because that caption spans both
        // the postcode and place columns.
        if (QByteArray(s.field) == "Plz") need = 4.0; // the caption "Ort" spans the postcode and the place
        for (const QVariantMap& row : rows) {
            const QVariant v = row.value(QString::fromLatin1(s.field));
            const QString t = QByteArray(s.field) == "Geburtstag" ? datumText(v) : v.toString();
            need = std::max(need, ReportMetrics::textWidthMm(f, t));
        }
        needed[i] = need + 2.0;
    }
    QVector<double> widths = needed;
    double total = std::accumulate(needed.begin(), needed.end(), 0.0);
    // When there is spare room, every width is scaled by the same factor. For example, needs
    // totalling 200 mm on a 260 mm page are each multiplied by 1.3, so the columns fill w exactly.
    if (total <= w) {
        // Room to spare: every column grows alike.
        for (double& b : widths)
            b *= w / total;
    } else {
        // Too narrow: columns up to the fair share keep their need, the others share what is left.
        QVector<bool> fixed(n, false);
        // For example, w = 100 mm with needs 10, 20 and 90. The first pass gives a share of 33.3
        // each, so 10 and 20 are fixed. The next pass has 70 mm left for one open column, and 90
        // exceeds that, so nothing changes and the 90 column gets 70 × 90 / 90 = 70. The loop ends
        // after a pass that fixes no column.
        for (bool changed = true; changed;) {
            changed = false;
            double left = w;
            int open = 0;
            for (int i = 0; i < n; ++i)
                fixed[i] ? left -= widths[i] : ++open;
            const double share = open ? left / open : 0.0;
            for (int i = 0; i < n; ++i)
                if (!fixed[i] && needed[i] <= share) {
                    fixed[i] = true;
                    widths[i] = needed[i];
                    changed = true;
                }
            if (!changed) {
                double openNeed = 0.0;
                for (int i = 0; i < n; ++i)
                    if (!fixed[i]) openNeed += needed[i];
                for (int i = 0; i < n; ++i)
                    if (!fixed[i]) widths[i] = left * needed[i] / openNeed;
            }
        }
    }

    // The column header band is 7 mm high, with a 6 mm shaded strip and a rule along its lower
    // edge.
    r.columnHeader.heightMm = 7.0;
    r.columnHeader.addFrame(0.0, 0.0, w, 6.0, 0.0)
        .setFill(kHeaderFill)
        .setName(QStringLiteral("KopfHintergrund"));
    r.columnHeader.addLine(0.0, 6.0, w, 6.0, 0.3).setColor(kAccent);
    // Each list line is 5 mm high and starts with a hairline rule, which separates it from the
    // line above.
    r.detail.heightMm = 5.0;
    r.detail.addLine(0.0, 0.0, w, 0.0, 0.1).setColor(kRule);
    double x = 0.0;
    for (int i = 0; i < n; ++i) {
        const Column& s = columns[i];
        const double b = widths[i];
        if (s.caption) {
            // The postcode caption spans its own width plus that of the next column. This relies
            // on the place column directly following "Plz" in the columns table.
            const double headerWidth = QByteArray(s.field) == "Plz" ? b + widths[i + 1] : b;
            r.columnHeader.addLabel(x + 0.5, 1.0, headerWidth - 1.0, 5.0, QString::fromUtf8(s.caption), s.tag)
                .setName(QStringLiteral("K") + QString::fromLatin1(s.field))
                .setPointSize(8.0)
                .setBold()
                .setColor(kAccent);
        }
        // The birthday is a plain field, so the date format can apply to it. Every other column is
        // memo text that reads its field through a lambda holding its own copy of the field name,
        // so long values can wrap inside the column.
        ReportItem& v =
            QByteArray(s.field) == "Geburtstag"
                ? r.detail.addField(x + 0.5, 0.6, b - 1.0, 4.4, QStringLiteral("Geburtstag"))
                : r.detail.addMemoText(x + 0.5, 0.6, b - 1.0, 4.4,
                                       [field = QString::fromLatin1(s.field)](const ReportContext& ctx) {
                                           return QVariant(ctx.field(field).toString());
                                       });
        v.setName(QString::fromLatin1(s.field)).setPointSize(s.pt);
        if (QByteArray(s.field) == "Geburtstag") v.setFormat(datumText);
        // Columns are placed edge to edge, so they end at the sum of the widths. Each item is
        // inset by 0.5 mm on both sides.
        x += b;
    }

    footer(r, o, true);
    // This second translation reaches the header captions and footer that were added after the
    // title was translated.
    translate(r, o.languageBase);
    return r;
}

} // namespace qv
