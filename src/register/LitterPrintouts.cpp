/*
 * Reads one female's litter from the database into a LitterPrint and builds two reports from it:
 * the litter book (dates, counts, a weighing table and a weight curve) and the litter data sheet
 * (breeder, counts by sex, three generations of ancestors and the puppies). readLitterPrint is the
 * only reader; litterBookReport and litterDataReport only lay out what it collected, with the
 * translatable labels identified by their tags. Both reports end in finish, which adds the footer,
 * translates, runs a report-specific fix-up and then shrinks overlong one-line texts. The entry
 * points at the end take the female and the shown litter from the program's services, build the
 * options and open the preview.
 */
#include "LitterPrintouts.h"

#include "AnimalDetail.h"
#include "BreedingDates.h"
#include "LitterTab.h"
#include "Siblings.h"
#include "WeightCurve.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "reports/ReportLayout.h"
#include "reports/ReportMetrics.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/TableNames.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace qv {
namespace {

// Labels of the litter book page.
enum BookTag {
    // The book's label tags number on from 6850 to 6872, and the data sheet's continue at 6873;
    // inserting or moving a member shifts every later tag, in both enums.
    TagBookTitle = 6850,
    TagHeatStart,
    TagMating,
    TagFirst,
    TagSecond,
    TagExpected,
    TagBirth,
    TagMale,
    TagRemark,
    TagDesignation,
    TagCondition,
    TagBorn,
    TagStillborn,
    TagDied,
    TagPuppyRemarks,
    TagDate,
    TagPuppyColumn,
    TagAge,
    TagBookPage,
    TagCurve,
    TagCurveDays,
    TagCurveMean,
    TagCurveEmpty,
};

// Labels of the litter data sheet.
enum DataTag {
    // Continues right after the last book tag, so the two ranges do not overlap; TagUnknown ends
    // at 6899.
    TagDataTitle = 6873,
    TagMatingDay,
    TagBirthDay,
    TagMales,
    TagFemales,
    TagCountBorn,
    TagCountDead,
    TagCountPutDown,
    TagCountDied,
    TagCountFostered,
    TagCountRemaining,
    TagCountFinal,
    TagLitterRemark,
    TagMotherCondition,
    TagInspected,
    TagBy,
    TagAccepted,
    TagParents,
    TagGrandparents,
    TagGreatGrandparents,
    TagPuppies,
    TagPuppyName,
    TagPuppySex,
    TagPuppyStudBook,
    TagPuppySummary,
    TagDataPage,
    TagUnknown,
};

// Accent for titles, headings and header texts, rule for thin separator lines, header fill behind
// the column headers, and muted for the labels in front of values.
const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);
const QColor kMuted(0x60, 0x68, 0x70);

// Only the first 10 characters are read as an ISO day, so a stored value with a time part after
// the day still gives its date; anything else gives an invalid QDate.
QDate dateOf(const QVariant& stored) {
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// An invalid date prints as empty text, so a missing date leaves its field blank instead of
// showing a placeholder.
QString dateText(const QDate& d) {
    return d.isValid() ? reportValueText(QVariant(d)) : QString();
}

// The captured text is the value for every row, so report items that print litter data ignore the
// row context.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// The abbreviations of the animal's traits, in the order the trait links were stored; a trait
// without an abbreviation gives an empty entry.
QStringList traitAbbreviations(Database& db, qint64 animal) {
    Query q(db, QStringLiteral("SELECT m.Kuerzel FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                               "WHERE k.Katze = :n ORDER BY k.LaufendeNummer")
                    .arg(tables::katzemerkmal, tables::merkmale));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    QStringList out;
    for (const auto& row : q.rows())
        out << row.value(0).toString();
    return out;
}

// The parents' numbers are kept only to find the next generation; they are not printed.
struct AncestorRecord {
    LitterAncestor shown;
    qint64 father = 0, mother = 0;
};

// Numbers of 0 or less mean "no animal" and give nothing without a query, as does a number with no
// row in catstamm.
std::optional<AncestorRecord> ancestorRecord(Database& db, qint64 number) {
    if (number <= 0) return std::nullopt;
    Query q(db, QStringLiteral("SELECT Name, Zuchtbuchnummer1, FellFarbe, Vater, Mutter FROM %1 "
                               "WHERE LaufendeNummer = :n")
                    .arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    AncestorRecord r;
    r.shown.present = true;
    r.shown.name = q.value(0).toString();
    r.shown.studBook = q.value(1).toString();
    r.shown.colour = q.value(2).toString();
    QStringList traits = traitAbbreviations(db, number);
    // Empty abbreviations are dropped before joining, so ["A", "", "B"] becomes "A / B" and not "A
    // /  / B".
    traits.removeAll(QString());
    r.shown.traits = traits.join(QStringLiteral(" / "));
    r.father = q.value(3).toLongLong();
    r.mother = q.value(4).toLongLong();
    return r;
}

// The ancestors by path: a missing animal leaves its own position and those behind it empty and moves
// nothing else.
void readAncestors(Database& db, LitterPrint& p) {
    // known holds each found ancestor by its path; a child path is only looked up when its parent
    // path came earlier in AncestorPaths and was found.
    QHash<QString, AncestorRecord> known;
    for (std::size_t i = 0; i < AncestorPaths.size(); ++i) {
        const QString path = QString::fromLatin1(AncestorPaths[i]);
        qint64 number = 0;
        // "V" is the litter's male and "M" the female herself. Longer paths take their parent
        // path's record: "MV" chops to "M", ends in 'V' and so takes the mother's father.
        if (path == QLatin1String("V"))
            number = p.male;
        else if (path == QLatin1String("M"))
            number = p.female;
        else if (const auto parent = known.constFind(path.chopped(1)); parent != known.cend())
            number = path.endsWith(u'V') ? parent->father : parent->mother;
        // Only found ancestors enter known, so a missing parent leaves all paths behind it
        // unfilled.
        if (auto r = ancestorRecord(db, number)) {
            p.ancestors[i] = r->shown;
            known.insert(path, *r);
        }
    }
}

// Status 1 takes the program's own breeder data from the first row of eigen; otherwise the owner's
// address from adr_dat, when an owner number is set.
void readBreeder(Database& db, LitterPrint& p, int status, qint64 owner, const QString& unknown) {
    if (status == 1) {
        Query q(
            db,
            QStringLiteral("SELECT Zwinger, Vorname, Name, Strasse, PLZ, Ort FROM %1").arg(tables::eigen));
        q.open();
        if (!q.isEmpty()) {
            p.kennel = q.value(0).toString();
            // Trimmed so an empty first name does not leave a leading space.
            p.breederName = (q.value(1).toString() + u' ' + q.value(2).toString()).trimmed();
            p.street = q.value(3).toString();
            p.zip = q.value(4).toString();
            p.town = q.value(5).toString();
        }
    } else if (owner > 0) {
        Query q(db, QStringLiteral(
                        "SELECT Zwinger, Vorname, Name, Strasse, Plz, Ort FROM %1 WHERE LaufendeNr = :n")
                        .arg(tables::adr_dat));
        q.bindValue(QStringLiteral("n"), owner);
        q.open();
        if (!q.isEmpty()) {
            p.kennel = q.value(0).toString();
            // The owner's name is formatted by TDatenGlobal::Anzeige, and trimmed in the same way
            // as the own breeder's name.
            p.breederName = TDatenGlobal::Anzeige(q.value(1).toString(), q.value(2).toString()).trimmed();
            p.street = q.value(3).toString();
            p.zip = q.value(4).toString();
            p.town = q.value(5).toString();
        }
    }
    // Any path that leaves the name empty (no own data, no owner, no address row, a blank name)
    // prints the "unbekannt" text from the options.
    if (p.breederName.isEmpty()) p.breederName = unknown;
}

} // namespace

// Splits a "males/females" count at the first slash, trimming both parts, and prints a missing
// part as 0: "3/2" gives ("3","2"), "4" gives ("4","0"), " /5" gives ("0","5") and an empty text
// gives ("0","0").
std::pair<QString, QString> splitLitterCount(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype slash = t.indexOf(u'/');
    QString males = slash < 0 ? t : t.left(slash).trimmed();
    QString females = slash < 0 ? QString() : t.mid(slash + 1).trimmed();
    if (males.isEmpty()) males = QStringLiteral("0");
    if (females.isEmpty()) females = QStringLiteral("0");
    return {males, females};
}

// An unknown path gets a static default with present false, so the reference returned is valid
// after the call in either case.
const LitterAncestor& LitterPrint::ancestor(const QString& path) const {
    static const LitterAncestor none;
    for (std::size_t i = 0; i < AncestorPaths.size(); ++i)
        if (path == QLatin1String(AncestorPaths[i])) return ancestors[i];
    return none;
}

// Reads the female, the breeder, the chosen litter and the ancestors; the weighings and puppies
// only when the litter has a birth day. A litter number of 0 or less picks the female's latest
// litter.
std::optional<LitterPrint> readLitterPrint(Database& db, qint64 female, qint64 litter,
                                           const LitterReadOptions& o) {
    LitterPrint p;
    p.female = female;
    int status = 0;
    qint64 owner = 0;
    {
        Query q(db,
                QStringLiteral("SELECT Name, Geschlecht, Status, Besitzer FROM %1 WHERE LaufendeNummer = :n")
                    .arg(tables::catstamm));
        q.bindValue(QStringLiteral("n"), female);
        q.open();
        // The only case without a result: a female number that has no row. Everything after this
        // point fills what it finds and leaves the rest empty.
        if (q.isEmpty()) return std::nullopt;
        p.femaleName = q.value(0).toString();
        p.femaleSex = q.value(1).toString();
        status = q.value(2).toInt();
        owner = q.value(3).toLongLong();
    }
    readBreeder(db, p, status, owner, o.unknownBreeder);

    {
        // The order of these 21 columns must match the reads below, which take them one by one
        // through the counter c.
        const QString fields = QStringLiteral(
            "l.LaufendeNummer, l.BeginnRollig, l.Decktermin, l.Decktermin2, l.Wurftag, l.Kater, k.Name, "
            "l.Bemerkung, l.Wurfbez, l.Verfassung, l.Wurfstaerke, l.Totgeboren, l.Eingeschlaefert, "
            "l.Verendet, "
            "l.Ammenaufzucht, l.Verblieben, l.Endabnahme, l.Besichtam, l.Besichtvon, l.Abnahmeam, "
            "l.Abnahmevon");
        Query q(db);
        // The given litter must also belong to this female; the number of another female's litter
        // finds no row and hasLitter stays false.
        if (litter > 0) {
            q.setSql(QStringLiteral("SELECT %1 FROM %2 l LEFT JOIN %3 k ON k.LaufendeNummer = l.Kater "
                                    "WHERE l.Katze = :f AND l.LaufendeNummer = :l")
                         .arg(fields, tables::wurfbuch, tables::catstamm));
            q.bindValue(QStringLiteral("l"), litter);
        } else {
            // Latest by mating day; litters with the same mating day are ranked by the higher
            // record number.
            q.setSql(
                QStringLiteral("SELECT %1 FROM %2 l LEFT JOIN %3 k ON k.LaufendeNummer = l.Kater "
                               "WHERE l.Katze = :f ORDER BY l.Decktermin DESC, l.LaufendeNummer DESC LIMIT 1")
                    .arg(fields, tables::wurfbuch, tables::catstamm));
        }
        // Bound after the branch because both statements filter on :f.
        q.bindValue(QStringLiteral("f"), female);
        q.open();
        if (!q.isEmpty()) {
            p.hasLitter = true;
            int c = 0;
            p.litter = q.value(c++).toLongLong();
            p.heatStart = dateOf(q.value(c++));
            p.mating = dateOf(q.value(c++));
            p.mating2 = dateOf(q.value(c++));
            p.birth = dateOf(q.value(c++));
            p.male = q.value(c++).toLongLong();
            p.maleName = q.value(c++).toString();
            p.remark = q.value(c++).toString();
            p.designation = q.value(c++).toString();
            p.condition = q.value(c++).toString();
            p.born = q.value(c++).toString();
            p.stillborn = q.value(c++).toString();
            p.putDown = q.value(c++).toString();
            p.died = q.value(c++).toString();
            p.fostered = q.value(c++).toString();
            p.remaining = q.value(c++).toString();
            p.finalCount = q.value(c++).toString();
            p.inspectedOn = dateOf(q.value(c++));
            p.inspectedBy = q.value(c++).toString();
            p.acceptedOn = dateOf(q.value(c++));
            p.acceptedBy = q.value(c++).toString();
            // The expected birth days follow from the one or two mating days and the gestation
            // days from the options.
            const breeding::LitterDates d = breeding::litterDates(p.mating, p.mating2, p.birth, o.gestation);
            p.expected = d.expected;
            p.expected2 = d.expected2;
        }
    }
    // Ancestors are read even without a litter; then p.male stays 0, so the father's side stays
    // empty and only the mother's side is filled.
    readAncestors(db, p);
    // Weighings and puppies are found by the birth day, so without one the print carries the dates
    // and counts only.
    if (!p.hasLitter || !p.birth.isValid()) return p;

    // The birth day is bound as its ISO text, both to the weighings' Wurfdatum and to the puppies'
    // GebDatum.
    const QString born = p.birth.toString(Qt::ISODate);
    {
        QStringList columns;
        // One weight column per puppy column, named Katze1 to Katze<PuppyColumns>.
        for (int i = 1; i <= breeding::PuppyColumns; ++i)
            columns << QStringLiteral("Katze%1").arg(i);
        Query q(db, QStringLiteral("SELECT Wiegedatum, %1 FROM %2 WHERE Mutterkatze = :m AND Wurfdatum = :d "
                                   "ORDER BY Wiegedatum, LaufendeNummer")
                        .arg(columns.join(QStringLiteral(", ")), tables::jungtier));
        q.bindValue(QStringLiteral("m"), female);
        q.bindValue(QStringLiteral("d"), born);
        q.open();
        for (const auto& row : q.rows()) {
            LitterWeighing w;
            w.date = dateOf(row.value(0));
            for (int i = 1; i <= breeding::PuppyColumns; ++i)
                w.weights << row.value(i).toString();
            // The options' age function is used when set (litterReadOptions sets it when global
            // data exists); otherwise TDatenGlobal::alterText is called without a text function.
            w.age = o.age ? o.age(w.date, p.birth) : TDatenGlobal::alterText(3, {}, w.date, p.birth, {});
            p.weighings << w;
        }
    }
    {
        Query q(db, QStringLiteral(
                        "SELECT LaufendeNummer, Name, Geschlecht, Zuchtbuchnummer1, FellFarbe, Bemerkung "
                        "FROM %1 WHERE Mutter = :m AND GebDatum = :d ORDER BY Geschlecht, LaufendeNummer")
                        .arg(tables::catstamm));
        q.bindValue(QStringLiteral("m"), female);
        q.bindValue(QStringLiteral("d"), born);
        q.open();
        // Without a width function from the options the application font's metrics measure the
        // summary, in pixels; fm is captured by value so the lambda outlives this block.
        breeding::TextWidth width = o.width;
        if (!width) {
            const QFontMetrics fm(QGuiApplication::font());
            width = [fm](const QString& s) { return fm.horizontalAdvance(s); };
        }
        for (const auto& row : q.rows()) {
            LitterPuppy puppy;
            puppy.number = row.value(0).toLongLong();
            puppy.name = row.value(1).toString();
            // The stored sex code becomes its display text, the English one when o.english is set.
            puppy.sex = siblings::sexDisplay(row.value(2).toString(), o.english);
            puppy.studBook = row.value(3).toString();
            puppy.summary =
                breeding::puppySummary(row.value(4).toString(), traitAbbreviations(db, puppy.number),
                                       row.value(5).toString().split(u'\n'), width);
            p.puppies << puppy;
        }
    }
    return p;
}

// --- the litter book page ---------------------------------------------------------------------------

namespace {

// Renders the weight curve into a bitmap at 200 dpi: 95 mm high gives 95 / 25.4 × 200 ≈ 748
// pixels, and the stored resolution is 200 / 0.0254 ≈ 7874 dots per metre, so the image keeps its
// size in millimetres.
QImage curveImage(const LitterPrint& p, const WeightCurveTexts& texts, QSizeF sizeMm) {
    constexpr double dpi = 200.0;
    const QSize px(qRound(sizeMm.width() / 25.4 * dpi), qRound(sizeMm.height() / 25.4 * dpi));
    QImage image(px, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels, so it is filled white before drawing.
    image.fill(Qt::white);
    QVector<breeding::Weighing> rows;
    for (const LitterWeighing& w : p.weighings)
        rows << breeding::Weighing{w.date, w.weights};
    QPainter painter(&image);
    QFont font(QGuiApplication::font());
    font.setPointSizeF(8.0);
    painter.setFont(font);
    // The curve uses the whole image, with the birth day as its start and one weighing per table
    // row.
    paintWeightCurve(painter, QRectF(QPointF(0, 0), QSizeF(px)), breeding::weightCurve(p.birth, rows), texts);
    return image;
}

// A label and its value side by side; the value wraps and pushes what lies below.
void labelled(ReportBand& band, double x, double y, double labelW, double valueW, const QString& label,
              int tag, const QString& name, const QString& value, double pt = 9.0) {
    // The label is muted and the value is a memo text, both 4.5 mm high; pt sets both to the same
    // size.
    band.addLabel(x, y, labelW, 4.5, label, tag)
        .setName(QStringLiteral("L") + name)
        .setPointSize(pt)
        .setColor(kMuted);
    band.addMemoText(x + labelW, y, valueW, 4.5, constant(value)).setName(name).setPointSize(pt);
}

// One-line texts that are wider than their box (a long translation, a long date format) are set smaller
// until they fit, down to a size still legible.
void shrinkToFit(const ReportDefinition& r, ReportBand& band) {
    // Fonts are reduced in 0.5 pt steps while the text is wider than its box: 9 pt goes 8.5, 8.0 …
    // and stops at 6.0 at most; the max keeps an odd start such as 6.2 from going below 6.0.
    constexpr double smallest = 6.0;
    for (ReportItem& item : band.items) {
        if (item.kind != ReportItem::Kind::Label && item.kind != ReportItem::Kind::Text) continue;
        // A text with no value function is filled from the row, so it has no text to measure here
        // and keeps its size.
        if (item.kind == ReportItem::Kind::Text && !item.value) continue; // a row's value: unknown here
        const QString text = item.kind == ReportItem::Kind::Label ? item.text : item.value({}).toString();
        QFont font = item.effectiveFont(r.font);
        while (font.pointSizeF() > smallest && ReportMetrics::textWidthMm(font, text) > item.rectMm.width())
            font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.5));
        item.setPointSize(font.pointSizeF());
    }
    // Nested bands are shrunk too, since the title band's rows are its children.
    for (ReportBand& child : band.children)
        shrinkToFit(r, child);
}

// The footer is added before translating so its texts are translated with the rest; the fix-up
// runs on the translated texts, and shrinking comes last so it measures the final texts, including
// anything the fix-up added.
void finish(ReportDefinition& r, const QString& site, int pageTag, int languageBase,
            const std::function<void()>& translated = {}) {
    r.addStandardPageFooter(makerFooterText(site), pageTag);
    if (languageBase != 0 && LanguageService::instance().isLanguageOpen()) translateReport(r, languageBase);
    if (translated) translated();
    r.forEachBand([&r](ReportBand& band) { shrinkToFit(r, band); });
}

} // namespace

// The litter book page: landscape, the female's name in the title, the litter's dates and counts
// in child bands of the title band, one detail row per weighing and the weight curve in the
// summary.
ReportDefinition litterBookReport(const LitterPrint& p, const LitterReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Wurfbuch von");
    r.titleTag = TagBookTitle;
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();

    // One row per weighing, keyed by the detail's field names; a weighing with fewer weights than
    // PuppyColumns gets empty text for the missing columns through value(i).
    QVector<QVariantMap> rows;
    for (const LitterWeighing& wg : p.weighings) {
        QVariantMap m{{QStringLiteral("Wiegedatum"), wg.date}, {QStringLiteral("Alter"), wg.age}};
        for (int i = 0; i < breeding::PuppyColumns; ++i)
            m.insert(QStringLiteral("Katze%1").arg(i + 1), wg.weights.value(i));
        rows << m;
    }
    r.setRows(rows);

    ReportBand& t = r.titleBand;
    t.heightMm = 12.0;
    t.addLabel(0.0, 0.0, 48.0, 8.0, QStringLiteral("Wurfbuch von"), TagBookTitle)
        .setName(QStringLiteral("Titel"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent);
    t.addMemoText(48.0, 0.0, w - 48.0, 8.0, constant(p.femaleName))
        .setName(QStringLiteral("Katze"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent);
    t.addLine(0.0, 9.5, w, 9.5, 0.4).setColor(kAccent);

    // Mating and birth data in four columns.
    const double col = w / 4.0, lw = 30.0, vw = col - lw - 2.0;
    ReportBand& dates = t.addChild(6.0, QStringLiteral("Termine"));
    // The mating column holds two dates: the columns of this line are set apart from the others.
    const double xMating = 54.0, xExpected = 137.0, xBirth = 214.0;
    labelled(dates, 0.0, 0.5, 29.0, xMating - 31.0, QStringLiteral("Beginn Rolligkeit"), TagHeatStart,
             QStringLiteral("BeginnRollig"), dateText(p.heatStart));
    dates.addLabel(xMating, 0.5, 22.0, 4.5, QStringLiteral("Decktermin"), TagMating)
        .setName(QStringLiteral("LDecktermin"))
        .setPointSize(9.0)
        .setColor(kMuted);
    dates.addLabel(xMating + 22.0, 0.5, 6.5, 4.5, QStringLiteral("1."), TagFirst)
        .setName(QStringLiteral("LDeck1"))
        .setPointSize(9.0);
    dates.addText(xMating + 28.5, 0.5, 20.0, 4.5, constant(dateText(p.mating)))
        .setName(QStringLiteral("Decktermin"))
        .setPointSize(9.0);
    dates.addLabel(xMating + 49.5, 0.5, 6.5, 4.5, QStringLiteral("2."), TagSecond)
        .setName(QStringLiteral("LDeck2"))
        .setPointSize(9.0);
    // The second mating day starts at 54 + 56 = 110 mm and is 137 − 54 − 58 = 25 mm wide, ending 2
    // mm before the expected column.
    dates.addText(xMating + 56.0, 0.5, xExpected - xMating - 58.0, 4.5, constant(dateText(p.mating2)))
        .setName(QStringLiteral("Decktermin2"))
        .setPointSize(9.0);
    // Either expected day may be missing; the " / " is only put between two days, so an expected2
    // alone prints without a separator.
    QString expected = dateText(p.expected);
    if (p.expected2.isValid())
        expected += (expected.isEmpty() ? QString() : QStringLiteral(" / ")) + dateText(p.expected2);
    // After the 27 mm label the value is 214 − 137 − 29 = 48 mm wide, ending 2 mm before the birth
    // day column.
    labelled(dates, xExpected, 0.5, 27.0, xBirth - xExpected - 29.0, QStringLiteral("Wurftermin"),
             TagExpected, QStringLiteral("Wurftermin"), expected);
    labelled(dates, xBirth, 0.5, 20.0, w - xBirth - 20.0, QStringLiteral("Wurftag"), TagBirth,
             QStringLiteral("Wurftag"), dateText(p.birth));

    ReportBand& male = t.addChild(6.0, QStringLiteral("Kater"));
    // The male's name takes the first two columns and the designation the last two.
    labelled(male, 0.0, 0.5, lw, 2 * col - lw - 2.0, QStringLiteral("Deckkater"), TagMale,
             QStringLiteral("Deckkater"), p.maleName);
    labelled(male, 2 * col, 0.5, 24.0, 2 * col - 24.0, QStringLiteral("Wurfbez."), TagDesignation,
             QStringLiteral("Wurfbez"), p.designation);

    ReportBand& counts = t.addChild(6.0, QStringLiteral("Zahlen"));
    labelled(counts, 0.0, 0.5, lw, vw, QStringLiteral("Wurfstärke"), TagBorn, QStringLiteral("Wurfstaerke"),
             p.born);
    labelled(counts, col, 0.5, 22.0, col - 24.0, QStringLiteral("Totgeboren"), TagStillborn,
             QStringLiteral("Totgeboren"), p.stillborn);
    labelled(counts, 2 * col, 0.5, 24.0, col - 26.0, QStringLiteral("Gestorben"), TagDied,
             QStringLiteral("Verendet"), p.died);

    ReportBand& remark = t.addChild(6.0, QStringLiteral("Bemerkung"));
    labelled(remark, 0.0, 0.5, lw, w - lw, QStringLiteral("Bemerkung"), TagRemark,
             QStringLiteral("Bemerkung"), p.remark);
    ReportBand& condition = t.addChild(6.0, QStringLiteral("Verfassung"));
    labelled(condition, 0.0, 0.5, 40.0, w - 40.0, QStringLiteral("Verfassung der Mutter"), TagCondition,
             QStringLiteral("Verfassung"), p.condition);

    // Room to write remarks on the puppies by hand.
    ReportBand& notes = t.addChild(22.0, QStringLiteral("Welpen"));
    notes.addLabel(0.0, 1.0, w, 5.0, QStringLiteral("Bemerkungen zu den Welpen"), TagPuppyRemarks)
        .setName(QStringLiteral("LWelpen"))
        .setPointSize(10.0)
        .setBold()
        .setColor(kAccent);
    // Three ruled writing lines at 11.5, 16.5 and 21.5 mm, inside the 22 mm band.
    for (int i = 0; i < 3; ++i)
        notes.addLine(0.0, 11.5 + i * 5.0, w, 11.5 + i * 5.0, 0.1).setColor(kRule);

    // The weighing table: date, the ten puppy columns, age; a ruled grid.
    const double dateW = 24.0, ageW = 30.0;
    // The width left after the 24 mm date and the 30 mm age column is split evenly over the puppy
    // columns.
    const double puppyW = (w - dateW - ageW) / breeding::PuppyColumns;
    auto columnX = [&](int i) { return dateW + i * puppyW; }; // i: 0-based puppy column
    r.columnHeader.heightMm = 6.5;
    r.columnHeader.addFrame(0.0, 0.0, w, 6.5, 0.2)
        .setFill(kHeaderFill)
        .setName(QStringLiteral("KopfHintergrund"));
    // Each header text is inset 1 mm on both sides, and a rule is drawn at the left edge of its
    // column; the last line closes the right edge.
    auto header = [&](double x, double width, const QString& text, int tag, const QString& name) {
        r.columnHeader.addLabel(x + 1.0, 1.0, width - 2.0, 4.5, text, tag)
            .setName(name)
            .setPointSize(9.0)
            .setBold()
            .setColor(kAccent)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        r.columnHeader.addLine(x, 0.0, x, 6.5, 0.2);
    };
    header(0.0, dateW, QStringLiteral("Datum"), TagDate, QStringLiteral("KDatum"));
    for (int i = 0; i < breeding::PuppyColumns; ++i)
        header(columnX(i), puppyW, QStringLiteral("Katze"), TagPuppyColumn,
               QStringLiteral("KKatze%1").arg(i + 1));
    header(w - ageW, ageW, QStringLiteral("Alter"), TagAge, QStringLiteral("KAlter"));
    r.columnHeader.addLine(w, 0.0, w, 6.5, 0.2);

    ReportBand& d = r.detail;
    d.heightMm = 6.0;
    // The frames stretch with their row, so a memo value that wraps makes the whole row taller and
    // the grid stays closed.
    auto cell = [&](double x, double width, const QString& field) {
        d.addFrame(x, 0.0, width, 6.0, 0.15).setStretch().setName(QStringLiteral("Zelle") + field);
        d.addMemoField(x + 1.0, 1.0, width - 2.0, 4.5, field)
            .setName(field)
            .setPointSize(9.0)
            .setAlignment(Qt::AlignHCenter);
    };
    cell(0.0, dateW, QStringLiteral("Wiegedatum"));
    for (int i = 0; i < breeding::PuppyColumns; ++i)
        cell(columnX(i), puppyW, QStringLiteral("Katze%1").arg(i + 1));
    cell(w - ageW, ageW, QStringLiteral("Alter"));

    // The weight curve under the table.
    const QSizeF curveMm(w, 95.0);
    // 95 mm of curve plus 9 mm: the heading starts at 2 mm and the picture at 8 mm, ending 1 mm
    // above the band's bottom at 104 mm.
    r.summary.heightMm = curveMm.height() + 9.0;
    r.summary.addLabel(0.0, 2.0, w, 5.0, QStringLiteral("Gewichtskurve"), TagCurve)
        .setName(QStringLiteral("LKurve"))
        .setPointSize(10.0)
        .setBold()
        .setColor(kAccent);
    // The image is rendered once while the report is built; the curve texts come from the options.
    r.summary.addPicture(0.0, 8.0, curveMm.width(), curveMm.height(), curveImage(p, o.curveTexts, curveMm))
        .setName(QStringLiteral("Kurve"));

    finish(r, o.makerSite, TagBookPage, o.languageBase, [&r] {
        // One text serves all ten puppy columns: they are numbered after translation.
        for (int i = 1; i <= breeding::PuppyColumns; ++i)
            if (ReportItem* item = r.item(QStringLiteral("KKatze%1").arg(i)))
                item->text = item->text + u' ' + QString::number(i);
    });
    return r;
}

// --- the litter data sheet --------------------------------------------------------------------------

ReportDefinition litterDataReport(const LitterPrint& p, const LitterReportOptions& o) {
    // The litter data sheet: portrait, the breeder and dates in the title band, counts by sex,
    // remarks, inspection and acceptance, three ancestor generations, then one detail row per
    // puppy.
    ReportDefinition r;
    r.title = QStringLiteral("Wurfdaten");
    r.titleTag = TagDataTitle;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();
    const double half = w / 2.0;

    QVector<QVariantMap> rows;
    // One row per puppy, in the order readLitterPrint found them (by sex, then record number); the
    // keys are the detail's field names.
    for (const LitterPuppy& puppy : p.puppies)
        rows << QVariantMap{{QStringLiteral("Name"), puppy.name},
                            {QStringLiteral("GeschlAnzeige"), puppy.sex},
                            {QStringLiteral("Zuchtbuchnummer1"), puppy.studBook},
                            {QStringLiteral("AnzeigefuerDruck"), puppy.summary}};
    r.setRows(rows);

    ReportBand& t = r.titleBand;
    t.heightMm = 12.0;
    t.addLabel(0.0, 0.0, 40.0, 8.0, QStringLiteral("Wurfdaten"), TagDataTitle)
        .setName(QStringLiteral("Titel"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent);
    t.addMemoText(40.0, 0.0, w - 40.0, 8.0, constant(p.femaleName))
        .setName(QStringLiteral("Katze"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent);
    t.addLine(0.0, 9.5, w, 9.5, 0.4).setColor(kAccent);

    // Breeder on the left, mating and birth day on the right.
    ReportBand& breeder = t.addChild(24.0, QStringLiteral("Zuechter"));
    breeder.addMemoText(0.0, 0.5, half - 4.0, 5.0, constant(p.kennel))
        .setName(QStringLiteral("Zwinger"))
        .setPointSize(11.0)
        .setBold();
    // Zip and town share one line; trimmed so a missing part leaves no stray space.
    const QString lines[] = {p.breederName, p.street, (p.zip + u' ' + p.town).trimmed()};
    const char* names[] = {"ZName", "ZStrasse", "ZOrt"};
    for (int i = 0; i < 3; ++i)
        breeder.addMemoText(0.0, 6.0 + i * 4.5, half - 4.0, 4.5, constant(lines[i]))
            .setName(QString::fromLatin1(names[i]))
            .setPointSize(10.0);
    QString matingDay = dateText(p.mating);
    // The second mating day is only added when the first is valid, so a second day alone is not
    // printed here.
    if (p.mating.isValid() && p.mating2.isValid()) matingDay += QStringLiteral(" / ") + dateText(p.mating2);
    labelled(breeder, half, 0.5, 25.0, half - 25.0, QStringLiteral("Decktag:"), TagMatingDay,
             QStringLiteral("Decktag"), matingDay, 10.0);
    labelled(breeder, half, 6.0, 25.0, half - 25.0, QStringLiteral("Wurftag:"), TagBirthDay,
             QStringLiteral("Wurftag"), dateText(p.birth), 10.0);

    // The counts by sex: one column per count, the males and the females in two rows.
    struct Count {
        const char* label;
        int tag;
        const char* field;
        QString text;
    };
    const Count countList[] = {{"geworfen", TagCountBorn, "Wurfstaerke", p.born},
                               {"davon tot", TagCountDead, "Totgeboren", p.stillborn},
                               {"eingeschläfert", TagCountPutDown, "Eingeschlaefert", p.putDown},
                               {"gestorben", TagCountDied, "Verendet", p.died},
                               {"Ammenaufzucht", TagCountFostered, "Ammenaufzucht", p.fostered},
                               {"verblieben", TagCountRemaining, "Verblieben", p.remaining},
                               {"Endabnahme", TagCountFinal, "Endabnahme", p.finalCount}};
    // Seven equal count columns after a 10 mm column for the sex letters: countW = (w − 10) / 7.
    const double sexW = 10.0, countW = (w - sexW) / 7.0;
    ReportBand& countHead = t.addChild(6.0, QStringLiteral("ZahlenKopf"));
    // A fill with no frame line, stretched with its band, behind the count headings.
    countHead.addFrame(0.0, 0.0, w, 6.0, 0.0)
        .setFill(kHeaderFill)
        .setStretch()
        .setName(QStringLiteral("ZahlenHintergrund"));
    ReportBand& countRows = t.addChild(11.0, QStringLiteral("Zahlen"));
    countRows.addLabel(1.0, 0.5, sexW - 1.0, 4.5, QStringLiteral("m"), TagMales)
        .setName(QStringLiteral("Lm"))
        .setPointSize(10.0)
        .setBold();
    countRows.addLabel(1.0, 5.5, sexW - 1.0, 4.5, QStringLiteral("w"), TagFemales)
        .setName(QStringLiteral("Lw"))
        .setPointSize(10.0)
        .setBold();
    countRows.addLine(0.0, 11.0, w, 11.0, 0.2).setColor(kRule);
    for (int i = 0; i < 7; ++i) {
        const Count& c = countList[i];
        const double x = sexW + i * countW;
        countHead.addLabel(x, 1.0, countW - 1.0, 4.5, QString::fromUtf8(c.label), c.tag)
            .setName(QStringLiteral("L") + QLatin1String(c.field))
            .setPointSize(8.0)
            .setBold()
            .setColor(kAccent)
            .setAlignment(Qt::AlignHCenter);
        // Each count splits into a males and a females row: "3/2" prints 3 in the m row and 2 in
        // the w row, and an empty count prints 0 in both.
        const auto [males, females] = splitLitterCount(c.text);
        countRows.addText(x, 0.5, countW - 1.0, 4.5, constant(males))
            .setName(QLatin1String(c.field) + QStringLiteral("m"))
            .setPointSize(10.0)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        countRows.addText(x, 5.5, countW - 1.0, 4.5, constant(females))
            .setName(QLatin1String(c.field) + QStringLiteral("w"))
            .setPointSize(10.0)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    // The labels of the remark and by-rows are 45 mm wide, so all their values start in one
    // column.
    const double lw = 45.0;
    auto remarkRow = [&](const QString& label, int tag, const QString& name, const QString& value) {
        ReportBand& b = t.addChild(5.5, name);
        labelled(b, 0.0, 1.0, lw, w - lw, label, tag, name, value, 10.0);
    };
    remarkRow(QStringLiteral("Bemerkung zum Wurf:"), TagLitterRemark, QStringLiteral("Bemerkung"), p.remark);
    remarkRow(QStringLiteral("Verfassung der Mutter:"), TagMotherCondition, QStringLiteral("Verfassung"),
              p.condition);
    auto byRow = [&](const QString& label, int tag, const QString& name, const QDate& on, const QString& by) {
        ReportBand& b = t.addChild(5.5, name);
        // The date takes 30 mm after the label, then "von:" follows at 75 mm with a 12 mm label,
        // and the name uses the rest, w − 87 mm.
        labelled(b, 0.0, 1.0, lw, 30.0, label, tag, name + QStringLiteral("am"), dateText(on), 10.0);
        labelled(b, lw + 30.0, 1.0, 12.0, w - lw - 42.0, QStringLiteral("von:"), TagBy,
                 name + QStringLiteral("von"), by, 10.0);
    };
    byRow(QStringLiteral("Besichtigt am:"), TagInspected, QStringLiteral("Besicht"), p.inspectedOn,
          p.inspectedBy);
    byRow(QStringLiteral("Abnahme am:"), TagAccepted, QStringLiteral("Abnahme"), p.acceptedOn, p.acceptedBy);

    // Three generations: the father's side on the left, the mother's on the right, one row per pair.
    auto generation = [&](const QString& label, int tag, const QString& name,
                          const QVector<std::pair<const char*, const char*>>& pairs) {
        ReportBand& head = t.addChild(8.0, name);
        head.addLabel(0.0, 2.5, w, 5.0, label, tag)
            .setName(QStringLiteral("L") + name)
            .setPointSize(10.5)
            .setBold()
            .setColor(kAccent);
        head.addLine(0.0, 7.5, w, 7.5, 0.2).setColor(kAccent);
        for (const auto& [left, right] : pairs) {
            ReportBand& row = t.addChild(9.0, QStringLiteral("Ahnen") + QLatin1String(left));
            for (const char* path : {left, right}) {
                const QString code = QString::fromLatin1(path);
                const LitterAncestor& a = p.ancestor(code);
                // Paths starting with V (the father's side) go on the left half, all others on the
                // right, each half − 2 mm wide.
                const double x = code.startsWith(u'V') ? 0.0 : half + 2.0;
                const double width = half - 2.0;
                row.addLabel(x, 0.5, 10.0, 4.0, code)
                    .setName(QStringLiteral("Pos") + code)
                    .setPointSize(7.5)
                    .setColor(kMuted);
                // The position code is printed for every path, so a missing ancestor leaves its
                // labelled slot empty instead of closing up.
                if (!a.present) continue;
                row.addMemoText(x + 10.0, 0.5, width - 10.0, 4.0, constant(a.name))
                    .setName(QStringLiteral("Name") + code)
                    .setPointSize(9.0)
                    .setBold();
                QStringList details;
                // Blank stud book, colour or trait values are skipped, so the details never show
                // empty entries between commas.
                for (const QString& s : {a.studBook, a.colour, a.traits})
                    if (!s.trimmed().isEmpty()) details << s.trimmed();
                row.addMemoText(x + 10.0, 4.5, width - 10.0, 3.8,
                                constant(details.join(QStringLiteral(", "))))
                    .setName(QStringLiteral("Daten") + code)
                    .setPointSize(8.0);
            }
            row.addLine(0.0, 9.0, w, 9.0, 0.1).setColor(kRule);
        }
    };
    // The pairs put each father's-side path beside its mother's-side counterpart: VV beside MV, VM
    // beside MM, and so on.
    generation(QStringLiteral("Eltern"), TagParents, QStringLiteral("Eltern"), {{"V", "M"}});
    generation(QStringLiteral("Großeltern"), TagGrandparents, QStringLiteral("Grosseltern"),
               {{"VV", "MV"}, {"VM", "MM"}});
    generation(QStringLiteral("Urgroßeltern"), TagGreatGrandparents, QStringLiteral("Urgrosseltern"),
               {{"VVV", "MVV"}, {"VVM", "MVM"}, {"VMV", "MMV"}, {"VMM", "MMM"}});
    // An empty 4 mm band before the puppy table.
    t.addChild(4.0, QStringLiteral("Abstand"));

    // The puppies: heading with the litter's designation, then one line each.
    const double nameW = 58.0, sexW2 = 17.0, bookW = 34.0;
    // The summary column starts at 58 + 17 + 34 = 109 mm and takes the rest of the width.
    const double summaryX = nameW + sexW2 + bookW;
    ReportBand& c = r.columnHeader;
    c.heightMm = 14.0;
    c.addLabel(0.0, 0.5, 50.0, 6.0, QStringLiteral("Jungtiere"), TagPuppies)
        .setName(QStringLiteral("LJungtiere"))
        .setPointSize(10.5)
        .setBold()
        .setColor(kAccent);
    c.addText(50.0, 0.5, w - 50.0, 6.0, constant(p.designation))
        .setName(QStringLiteral("Wurfbez"))
        .setPointSize(10.5)
        .setBold()
        .setColor(kAccent);
    // A 6.5 mm fill behind the column headings, under the 7.5 mm line taken by the heading and
    // designation.
    c.addFrame(0.0, 7.5, w, 6.5, 0.0).setFill(kHeaderFill).setName(QStringLiteral("KopfHintergrund"));
    auto header = [&](double x, double width, const QString& text, int tag, const QString& name) {
        c.addLabel(x + 1.0, 8.5, width - 2.0, 4.5, text, tag)
            .setName(name)
            .setPointSize(9.0)
            .setBold()
            .setColor(kAccent);
    };
    header(0.0, nameW, QStringLiteral("Name"), TagPuppyName, QStringLiteral("KName"));
    header(nameW, sexW2, QStringLiteral("Geschl."), TagPuppySex, QStringLiteral("KGeschlecht"));
    header(nameW + sexW2, bookW, QStringLiteral("Zuchtbuch-Nr."), TagPuppyStudBook,
           QStringLiteral("KZuchtbuch"));
    header(summaryX, w - summaryX, QStringLiteral("Farbe, Merkmale, Bemerkung"), TagPuppySummary,
           QStringLiteral("KDruck"));

    ReportBand& d = r.detail;
    d.heightMm = 6.0;
    d.addMemoField(1.0, 1.0, nameW - 2.0, 4.5, QStringLiteral("Name"))
        .setName(QStringLiteral("Name"))
        .setPointSize(9.0);
    d.addMemoField(nameW + 1.0, 1.0, sexW2 - 2.0, 4.5, QStringLiteral("GeschlAnzeige"))
        .setName(QStringLiteral("GeschlAnzeige"))
        .setPointSize(9.0);
    d.addMemoField(nameW + sexW2 + 1.0, 1.0, bookW - 2.0, 4.5, QStringLiteral("Zuchtbuchnummer1"))
        .setName(QStringLiteral("Zuchtbuchnummer1"))
        .setPointSize(9.0);
    d.addMemoField(summaryX + 1.0, 1.0, w - summaryX - 1.0, 4.5, QStringLiteral("AnzeigefuerDruck"))
        .setName(QStringLiteral("AnzeigefuerDruck"))
        .setPointSize(9.0);
    d.addLine(0.0, 6.0, w, 6.0, 0.1).setColor(kRule);

    // The designation's left edge is placed 3 mm after the translated heading text, but never past
    // the heading's own 50 mm box: a 20 mm heading puts it at 23 mm, and a 60 mm one at 50 mm.
    finish(r, o.makerSite, TagDataPage, o.languageBase, [&r] {
        // The designation follows the heading, whatever its language.
        ReportItem* heading = r.item(QStringLiteral("LJungtiere"));
        ReportItem* designation = r.item(QStringLiteral("Wurfbez"));
        if (!heading || !designation) return;
        const double x =
            std::min(heading->rectMm.width(),
                     ReportMetrics::textWidthMm(heading->effectiveFont(r.font), heading->text) + 3.0);
        designation->rectMm.setLeft(x);
    });
    return r;
}

// --- the program's entry points ----------------------------------------------------------------------

qint64 shownLitter(ProgramServices& services) {
    // The shown litter is the current row of the LitterTab found in the animal window's top
    // window; no window, no tab, a closed or an empty litter list all give 0.
    AnimalWindow* animals = services.animalWindow();
    QWidget* window = animals ? animals->window() : nullptr;
    auto* tab = window ? window->findChild<LitterTab*>() : nullptr;
    if (!tab || !tab->litters().isOpen()) return 0;
    Table& litters = tab->litters().table();
    if (litters.isEmpty()) return 0;
    return litters.fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
}

// Collects what readLitterPrint needs from the program: the language for the sex texts, the
// fallback breeder name, the gestation days and, when global data exists, its age calculation.
LitterReadOptions litterReadOptions(ProgramServices& services) {
    LitterReadOptions o;
    o.english = !services.german();
    o.unknownBreeder = services.text(TagUnknown, QStringLiteral("unbekannt"));
    o.gestation = services.settings().TageTraechtigkeit;
    if (TDatenGlobal* global = services.globalData())
        o.age = [global](const QDate& weighed, const QDate& born) {
            return global->alterBerechnen(3, {}, weighed, born);
        };
    return o;
}

// Print offsets, the footer site, the language base for translation, and the curve's texts
// translated with their current texts as fallback; the puppy text gets a " %1" so the curve can
// number each puppy.
LitterReportOptions litterReportOptions(ProgramServices& services) {
    LitterReportOptions o;
    o.drucklinks = services.settings().Drucklinks;
    o.druckoben = services.settings().Druckoben;
    o.makerSite = services.settings().MakerPage;
    o.languageBase = services.languageBase();
    o.curveTexts.days = services.text(TagCurveDays, o.curveTexts.days);
    o.curveTexts.mean = services.text(TagCurveMean, o.curveTexts.mean);
    o.curveTexts.empty = services.text(TagCurveEmpty, o.curveTexts.empty);
    o.curveTexts.puppy = services.text(TagPuppyColumn, QStringLiteral("Katze")) + QStringLiteral(" %1");
    return o;
}

namespace {

// Uses the program's current animal as the female; without one nothing is shown and false is
// returned.
bool previewLitter(ProgramServices& services, QWidget* parent, qint64 litter, bool dataSheet) {
    const int female = services.currentAnimal();
    if (female <= 0) return false;
    // Without a given litter the shown one is used; if that is 0 too, readLitterPrint takes the
    // female's latest litter.
    if (litter <= 0) litter = shownLitter(services);
    try {
        const std::optional<LitterPrint> data =
            readLitterPrint(services.database(), female, litter, litterReadOptions(services));
        // The data sheet needs a litter; the book is shown even without one, with empty dates and
        // an empty weighing table.
        if (!data || (dataSheet && !data->hasLitter)) return false;
        const LitterReportOptions o = litterReportOptions(services);
        // Builds the chosen report and passes its layout to the preview.
        services.preview((dataSheet ? litterDataReport(*data, o) : litterBookReport(*data, o)).layout(),
                         parent);
        return true;
    } catch (const std::exception& e) {
        // Any storage error from reading is reported with the litter book table's file name, and
        // false is returned.
        services.storageError(e, catalogue::fileNameOf(tables::wurfbuch), parent);
        return false;
    }
}

} // namespace

// The litter book of the given litter, or of the shown or latest one when litter is 0 or less;
// false when nothing was shown.
bool previewLitterBook(ProgramServices& services, QWidget* parent, qint64 litter) {
    return previewLitter(services, parent, litter, false);
}

// The same for the data sheet, which is also not shown when the female has no litter.
bool previewLitterData(ProgramServices& services, QWidget* parent, qint64 litter) {
    return previewLitter(services, parent, litter, true);
}

} // namespace qv
