/*
 * Builds the two band-report printouts of the trait statistics. One is the landscape result list
 * of the register-wide statistics, with title lines describing the chosen sexes, colour, ages and
 * traits, and a table of columns. The other is the pedigree statistics, with one memo row per
 * output line. Texts pass through t, which falls back to the given German text. Both reports get
 * the standard footer and are translated only when a language base is set.
 */
#include "StatisticsReports.h"

#include "language/Translator.h"
#include "storage/Field.h"

namespace qv::statistics {

namespace {

const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);

// Returns the German text when no text function is given or when the function answers with an
// empty string.
QString t(const TextFunction& text, int number, const char* german) {
    const QString g = QString::fromUtf8(german);
    if (!text) return g;
    const QString s = text(number, g);
    return s.isEmpty() ? g : s;
}

// Title lines under each other in the title band.
void titleLines(ReportDefinition& r, const QString& title, const QStringList& lines) {
    // The band grows 6 mm per line. With 3 lines it is 32 mm high, the lines sit at 10, 16 and 22
    // mm, and the rule under them is at 29 mm.
    const double w = r.paper.contentWidthMm();
    r.titleBand.heightMm = 14.0 + 6.0 * lines.size();
    r.titleBand.addLabel(0.0, 0.0, w, 9.0, title)
        .setName(QStringLiteral("Titel"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent);
    double y = 10.0;
    for (int i = 0; i < lines.size(); ++i, y += 6.0)
        r.titleBand.addLabel(0.0, y, w, 5.5, lines[i])
            .setName(QStringLiteral("Zeile%1").arg(i + 1))
            .setPointSize(10.0);
    r.titleBand.addLine(0.0, y + 1.0, w, y + 1.0, 0.4).setColor(kAccent);
}

} // namespace

// With no names the result is empty, and with one name it is that name alone. ["a","b","c"] and
// "und" give "a, b und c".
QString joinedWithLast(const QStringList& names, const QString& word) {
    if (names.size() < 2) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + word +
           QLatin1Char(' ') + names.last();
}

ReportDefinition registerStatisticsReport(const StatisticsReportData& d) {
    ReportDefinition r;
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(d.printLeft, d.printTop);
    const QString date = Field::dateText(d.date);
    r.title = t(d.text, 6631, "Merkmalstatistik aller Tiere");
    QStringList lines;
    // With no rows the band shows only the "no animals" message, and the detail band is switched
    // off further down.
    if (d.rows.isEmpty()) {
        titleLines(r, t(d.text, 6620, "Keine Tiere gefunden!"), {});
    } else {
        // Which sexes, colour, ages and traits were chosen.
        if (d.filter.allSexes()) {
            lines << t(d.text, 6621, "Alle") + QLatin1Char(' ') + t(d.text, 6622, "Tiere");
        } else {
            // The indexes 0 to 3 follow filter.sex, the same order as the sex codes 1 to 4 in
            // filterConditions.
            static const int numbers[4] = {1581, 1582, 1583, 1584};
            static const char* german[4] = {"Rüden", "Hündinnen", "kastrierte Rüden", "kastrierte Hündinnen"};
            QStringList sexes;
            for (int i = 0; i < 4; ++i)
                if (d.filter.sex[i]) sexes << t(d.text, numbers[i], german[i]);
            lines << joinedWithLast(sexes, t(d.text, 1391, "und")) + QLatin1Char(' ') +
                         t(d.text, 6622, "Tiere");
        }
        if (!d.colourText.isEmpty()) lines << t(d.text, 1506, "Farbe:") + QLatin1Char(' ') + d.colourText;
        // The upper age appears only when it is above 0, and ageRange has already put the bounds
        // in order. From 2 to 0 in years gives "ab 2 Jahren"; 1 uses the singular unit.
        if (d.filter.hasAge()) {
            const auto [from, to] = d.filter.ageRange();
            const auto unit = [&](int n) {
                if (d.filter.months) return n == 1 ? t(d.text, 1510, "Monat") : t(d.text, 562, "Monaten");
                return n == 1 ? t(d.text, 1493, "Jahr") : t(d.text, 563, "Jahren");
            };
            QString age = t(d.text, 1492, "ab") + QStringLiteral(" %1 ").arg(from) + unit(from);
            if (to > 0)
                age += QLatin1Char(' ') + t(d.text, 694, "bis") + QStringLiteral(" %1 ").arg(to) + unit(to);
            lines << age;
        }
        // Extended mode prints the typed criteria. Otherwise the chosen traits are joined with
        // "oder", the way the simple criteria combine them.
        if (d.kind != StatisticsKind::Plain) {
            if (d.extended)
                lines << t(d.text, 1507, "Abfrage:") + QLatin1Char(' ') + d.criteria.trimmed();
            else
                lines << t(d.text, 1497, "Merkmale:") + QLatin1Char(' ') +
                             joinedWithLast(d.chosenNames, t(d.text, 1585, "oder"));
        }
        titleLines(r, r.title + QStringLiteral("   ") + date, lines);
    }

    QVector<QVariantMap> rows;
    for (int i = 0; i < d.rows.size(); ++i) {
        const StatisticsRow& s = d.rows[i];
        // The keys match the field names of the detail columns below. Ages and sexes are lists
        // parallel to rows, and value gives an empty string where a list is shorter.
        rows << QVariantMap{{QStringLiteral("Name"), s.name},
                            {QStringLiteral("Merkmal"), s.trait},
                            {QStringLiteral("Farbe"), s.colour},
                            {QStringLiteral("GebDatum"), Field::dateText(s.born)},
                            {QStringLiteral("Alter"), d.ages.value(i)},
                            {QStringLiteral("Geschlecht"), d.sexes.value(i)},
                            {QStringLiteral("Vater"), s.fatherName},
                            {QStringLiteral("Mutter"), s.motherName},
                            {QStringLiteral("IK"), s.ik},
                            {QStringLiteral("AVK"), s.avk},
                            {QStringLiteral("Tot"), s.died.isValid() ? QStringLiteral("✝") : QString()}};
    }
    r.setRows(rows);
    if (d.rows.isEmpty()) r.detail.enabled = false;

    const double w = r.paper.contentWidthMm();
    const bool trait = d.kind != StatisticsKind::Plain;
    struct Col {
        const char* field;
        const char* title;
        int tag;
        double width;
    };
    // Widths are in mm, and 0 marks a flexible column. The Merkmal column exists only for trait
    // statistics.
    QList<Col> cols{{"Name", "Name", 6623, d.extended ? 42.0 : 46.0}};
    if (trait) cols.append({"Merkmal", "Merkmal", 6624, d.extended ? 44.0 : 30.0});
    cols.append({{"Farbe", "Farbe", 6625, 22},
                 {"GebDatum", "GebDatum", 6626, 19},
                 {"Alter", "Alter", 6627, 29},
                 {"Geschlecht", "Geschl.", 6628, 12},
                 {"Vater", "Vater", 6629, 0},
                 {"Mutter", "Mutter", 6630, 0},
                 {"IK", "IK", 0, 15},
                 {"AVK", "AVK", 0, 15},
                 {"Tot", "", 0, 5}});
    // Flexible columns share what the fixed ones leave, at least 15 mm each. Without the trait
    // column and not extended, the fixed columns sum to 163 mm, so a 270 mm page gives Vater and
    // Mutter 53.5 mm each.
    double fixed = 0;
    int flexible = 0;
    for (const Col& c : cols)
        c.width > 0 ? fixed += c.width : ++flexible;
    const double rest = flexible ? std::max(15.0, (w - fixed) / flexible) : 0;
    r.columnHeader.heightMm = 7.0;
    r.columnHeader.addFrame(0.0, 0.0, w, 6.0, 0.0)
        .setFill(kHeaderFill)
        .setName(QStringLiteral("KopfHintergrund"));
    r.detail.heightMm = 5.5;
    double x = 0;
    // Header label and detail field share the column's x and width, inset 0.5 mm on each side.
    // Each detail field is named like its row key.
    for (const Col& c : cols) {
        const double cw = c.width > 0 ? c.width : rest;
        r.columnHeader.addLabel(x + 0.5, 0.8, cw - 1.0, 4.5, t(d.text, c.tag, c.title))
            .setName(QStringLiteral("K") + QLatin1String(c.field))
            .setPointSize(8.5)
            .setBold()
            .setColor(kAccent);
        r.detail.addField(x + 0.5, 0.5, cw - 1.0, 4.5, QLatin1String(c.field))
            .setName(QLatin1String(c.field))
            .setPointSize(8.0);
        x += cw;
    }
    // A thin rule under every detail row.
    r.detail.addLine(0.0, 5.5, w, 5.5, 0.1).setColor(kRule);
    r.addStandardPageFooter(makerFooterText(d.makerSite), 6632);
    if (d.languageBase != 0) translateReport(r, d.languageBase);
    return r;
}

ReportDefinition pedigreeStatisticsReport(const PedigreeReportData& d) {
    ReportDefinition r;
    r.paper.setPrintOffsets(d.printLeft, d.printTop);
    // The title is followed by date, colour, optional traits, generation count and a selection
    // line, in that order.
    r.title = t(d.text, 1625, "Stammbaumstatistik von") + QLatin1Char(' ') + d.animal;
    QStringList lines;
    lines << t(d.text, 1499, "vom:") + QLatin1Char(' ') + Field::dateText(d.date);
    lines << t(d.text, 1624, "Farbe:") + QLatin1Char(' ') + d.colour;
    if (!d.traits.isEmpty()) lines << t(d.text, 1623, "Merkmale:") + QLatin1Char(' ') + d.traits;
    lines << t(d.text, 1620, "Ausgewertet über") + QStringLiteral(" %1 ").arg(d.generations) +
                 t(d.text, 1621, "Generationen");
    // For example, colour "black" with all traits gives "black Tiere des Stammbaumes mit allen
    // Merkmalen". In colour-only mode the trait part is left out.
    QString selection = t(d.text, 1622, "Tiere des Stammbaumes");
    if (!d.chosenColour.isEmpty()) selection = d.chosenColour + QLatin1Char(' ') + selection;
    if (!d.colourOnly)
        selection += QLatin1Char(' ') + (d.allTraits ? t(d.text, 1619, "mit allen Merkmalen")
                                                     : t(d.text, 1497, "Merkmale:") + QLatin1Char(' ') +
                                                           d.chosenTraits.join(QStringLiteral(", ")));
    lines << selection;
    titleLines(r, r.title, lines);
    QVector<QVariantMap> rows;
    // Each output line becomes one row, printed by a stretching memo field so long lines can grow.
    for (const QString& line : d.output)
        rows << QVariantMap{{QStringLiteral("Zeile"), line}};
    r.setRows(rows);
    r.detail.heightMm = 5.0;
    r.detail.addMemoField(0.0, 0.5, r.paper.contentWidthMm(), 4.5, QStringLiteral("Zeile"))
        .setName(QStringLiteral("Ausgabe"))
        .setPointSize(9.5)
        .setStretch();
    r.addStandardPageFooter(makerFooterText(d.makerSite), 6632);
    if (d.languageBase != 0) translateReport(r, d.languageBase);
    return r;
}

} // namespace qv::statistics
