/*
 * Lays out the litter registration as a report definition and, for callers without a window, reads
 * the data and lays it out in one step. litterRegistrationReport() places the heading, the litter
 * boxes, both parents and the signature row in bands. It also gives the puppies a column header
 * and a detail band fed by one data row each. box() and grid() are the building blocks: every
 * value sits in a framed, labelled box of height BoxH, and grid() flows boxes into two or four
 * columns. The form number picks the heading text, the parents' arrangement and whether the stud
 * owner signs.
 */
#include "LitterRegistrationReport.h"

#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QColor>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>

namespace qv {
using namespace registrationtags;
namespace {

const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0x90, 0x98, 0xa0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);
const QColor kMuted(0x60, 0x68, 0x70);

// Inside a box the label takes 0.4 to 3.8 mm and the value 3.6 to 8.8 mm from its top, both within
// these 9 mm.
constexpr double BoxH = 9.0;  // a labelled box
constexpr double MinPt = 6.0; // the least size a value is set in before it is cut

// The text is captured by value, so the function stays valid after the caller's string is gone.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// A framed box: its label small at the top, its value below, set smaller when it is too wide.
void box(ReportBand& band, double x, double y, double w, const QString& label, int tag, const QString& name,
         const QString& value) {
    // The frame is named R plus the box name and the label L plus it, while the value keeps the
    // bare name, so each box's three elements have distinct names.
    band.addFrame(x, y, w, BoxH, 0.2).setColor(kRule).setName(QStringLiteral("R") + name);
    band.addLabel(x + 1.0, y + 0.4, w - 2.0, 3.4, label, tag)
        .setName(QStringLiteral("L") + name)
        .setPointSize(6.5)
        .setColor(kMuted)
        .setShrink(5.0);
    band.addText(x + 1.0, y + 3.6, w - 2.0, 5.2, constant(value))
        .setName(name)
        .setPointSize(10.0)
        .setShrink(MinPt);
}

// A parent box with its column spans for the four-column layout (clubs' forms) and the two-column
// layout (general form).
struct Cell {
    const char* label;
    int tag;
    const char* name;
    QString value;
    int wide;   // columns taken in the grid of four
    int narrow; // columns taken in the grid of two
};

// Boxes placed row by row into `columns` columns from (x, y); returns the height taken.
double grid(ReportBand& band, double x, double y, double w, int columns, const QVector<Cell>& cells,
            const QString& prefix) {
    const double cw = w / columns;
    int col = 0;
    double row = y;
    for (const Cell& c : cells) {
        // Spans larger than the column count are cut to it, and a cell that would pass the right
        // edge starts a new row. Example with parentCells in two columns: Name; Rasse and Farbe;
        // stud book and birth date; chip and kennel number; owner, street and town each alone;
        // telephone with fax or member number. That is eight rows, 72 mm, and the same cells take
        // five rows, 45 mm, in four columns.
        const int span = std::min(columns, columns == 4 ? c.wide : c.narrow);
        if (col + span > columns) {
            col = 0;
            row += BoxH;
        }
        box(band, x + col * cw, row, span * cw, QString::fromUtf8(c.label), c.tag,
            prefix + QLatin1String(c.name), c.value);
        col += span;
    }
    // Height from y to the bottom of the last row; even an empty list reports one row.
    return row + BoxH - y;
}

// The order matters, since grid() fills the rows in this order.
QVector<Cell> parentCells(const RegistrationParent& p, bool mother) {
    QVector<Cell> cells{
        {"Name", TagName, "Name", p.name, 4, 2},
        {"Rasse", TagBreed, "Rasse", p.breed, 2, 1},
        {"Farbe", TagColour, "Farbe", p.colour, 2, 1},
        {"Zuchtb.-Nr.", TagStudBook, "Zuchtbuch", p.studBook, 1, 1},
        {"Geb.Dat.", TagBorn, "GebDat", p.born, 1, 1},
        {"Chip-Nr.", TagChip, "Chip", p.chip, 1, 1},
        {"Zwinger-Nr.", TagKennelNumber, "ZwingerNr", p.kennelNumber, 1, 1},
        {"Besitzer", TagOwner, "Besitzer", p.owner, 2, 2},
        {"Straße", TagStreet, "Strasse", p.street, 2, 2},
        {"Plz/Ort", TagTown, "PlzOrt", p.town, 2, 2},
        {"Telefon", TagPhone, "Telefon", p.phone, 1, 1},
    };
    // Twelve cells per parent, matching the dialog's boxes.
    if (mother)
        cells << Cell{"Fax", TagFax, "Fax", p.fax, 1, 1};
    else
        cells << Cell{"Mitgl.Nr.", TagMemberNumber, "MitglNr", p.memberNumber, 1, 1};
    return cells;
}

// A parent's heading bar; returns its height.
double parentHeading(ReportBand& band, double x, double y, double w, bool mother) {
    // A filled bar 6 mm high without a frame line.
    band.addFrame(x, y, w, 6.0, 0.0).setFill(kHeaderFill);
    band.addLabel(x + 1.5, y + 1.0, w - 3.0, 4.5, mother ? QStringLiteral("Mutter") : QStringLiteral("Vater"),
                  mother ? TagMother : TagFather)
        .setName(mother ? QStringLiteral("LMutter") : QStringLiteral("LVater"))
        .setPointSize(10.0)
        .setBold()
        .setColor(kAccent)
        .setShrink(MinPt);
    return 6.0;
}

void parentBlock(ReportBand& band, double x, double y, double w, int columns, const RegistrationParent& p,
                 bool mother) {
    const double h = parentHeading(band, x, y, w, mother);
    const double used = grid(band, x, y + h, w, columns, parentCells(p, mother),
                             mother ? QStringLiteral("M") : QStringLiteral("V"));
    // The band grows to the lowest block plus 3 mm. So with two blocks on one band (general form)
    // it gets the taller one's height, here 6 + 72 + 3 = 81 mm.
    band.heightMm = std::max(band.heightMm, y + h + used + 3.0);
}

QString heading(int form, const QString& club) {
    switch (form) {
    case registrationforms::Dekzv:
        return QStringLiteral("1. DEKZV");
    case registrationforms::Dru:
        return QStringLiteral("D.R.U.");
    default:
        // The general form is headed by the user's own club, which is empty when none is stored.
        return club;
    }
}

} // namespace

QString ownClubName(Database& db) {
    // Read from the first row of the extra table, like the member number; empty without that
    // table.
    if (!db.tableExists(tables::zusatz)) return {};
    Query q(db, QStringLiteral("SELECT Verein FROM %1 LIMIT 1").arg(tables::zusatz));
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

ReportDefinition litterRegistrationReport(const LitterRegistration& p, int form, const QString& club,
                                          const LitterReportOptions& o) {
    // Any other form number is printed as the general form.
    if (form != registrationforms::Dekzv && form != registrationforms::Dru) form = registrationforms::General;
    ReportDefinition r;
    r.title = QStringLiteral("Wurfmeldung und Antrag auf Ahnentafel");
    r.titleTag = TagTitle;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();
    const double half = w / 2.0;

    // Heading: the club, the form's name, the user's membership number and kennel.
    ReportBand& t = r.titleBand;
    // Club name from 0 to 8 mm, the title from 8 to 14 mm, and the rule at 15 mm.
    t.heightMm = 17.0;
    t.addText(0.0, 0.0, w, 8.0, constant(heading(form, club)))
        .setName(QStringLiteral("Verein"))
        .setPointSize(16.0)
        .setBold()
        .setColor(kAccent)
        .setShrink(9.0);
    t.addLabel(0.0, 8.0, w, 6.0, r.title, TagTitle)
        .setName(QStringLiteral("Titel"))
        .setPointSize(12.0)
        .setBold()
        .setShrink(8.0);
    t.addLine(0.0, 15.0, w, 15.0, 0.5).setColor(kAccent);

    // The litter: dates, counts and the breeder's numbers.
    ReportBand& litter = t.addChild(2 * BoxH + 4.0, QStringLiteral("Wurf"));
    const double q = w / 4.0;
    box(litter, 0.0, 0.0, q, QStringLiteral("Deckdatum"), TagMating, QStringLiteral("Deckdatum"), p.mating);
    box(litter, q, 0.0, q, QStringLiteral("Geburtsdatum"), TagBirth, QStringLiteral("Geburtsdatum"), p.birth);
    box(litter, 2 * q, 0.0, q, QStringLiteral("Jungtiere m./w."), TagCount, QStringLiteral("Anzahl"),
        p.count);
    box(litter, 3 * q, 0.0, q, QStringLiteral("Mitgliedsnummer"), TagMembership,
        QStringLiteral("Mitgliedsnummer"), p.membership);
    box(litter, 0.0, BoxH, w, QStringLiteral("Zwingername"), TagKennel, QStringLiteral("Zwingername"),
        p.kennel);

    // The parents: side by side on the general form, one below the other (the club's order) on the
    // clubs' forms.
    if (form == registrationforms::General) {
        ReportBand& parents = t.addChild(0.0, QStringLiteral("Eltern"));
        // Each block is half - 2 wide and the mother's starts at half + 2, leaving a 4 mm gap in
        // the middle.
        parentBlock(parents, 0.0, 0.0, half - 2.0, 2, p.father, false);
        parentBlock(parents, half + 2.0, 0.0, half - 2.0, 2, p.mother, true);
    } else {
        // The 1. DEKZV form lists the mother first and D.R.U. the father first; each parent gets
        // its own full-width band in four columns.
        const bool motherFirst = form == registrationforms::Dekzv;
        for (const bool mother : {motherFirst, !motherFirst}) {
            // Height 0, which parentBlock raises to what the block needs.
            ReportBand& b = t.addChild(0.0, mother ? QStringLiteral("Mutter") : QStringLiteral("Vater"));
            parentBlock(b, 0.0, 0.0, w, 4, mother ? p.mother : p.father, mother);
        }
    }

    // The puppies, one row each; the heading comes again on every page the list goes on to.
    QVector<QVariantMap> rows;
    for (int i = 0; i < p.puppies.size(); ++i) {
        const RegistrationPuppy& puppy = p.puppies[i];
        // Nr counts the puppies from 1 in list order.
        rows << QVariantMap{
            {QStringLiteral("Nr"), QString::number(i + 1)}, {QStringLiteral("Name"), puppy.name},
            {QStringLiteral("Geschlecht"), puppy.sex},      {QStringLiteral("Rasse"), puppy.breed},
            {QStringLiteral("Augenfarbe"), puppy.eyes},     {QStringLiteral("Fellfarbe"), puppy.colour}};
    }
    r.setRows(rows);
    struct Column {
        const char* label;
        int tag;
        const char* field;
        double width;
    };
    // The coat column takes what the fixed columns leave: for a content width of 180 mm that is
    // 180 - 134 = 46 mm.
    const double rest = w - 8.0 - 52.0 - 18.0 - 32.0 - 24.0;
    const Column columns[] = {{"Nr.", TagNumber, "Nr", 8.0},
                              {"Name", TagName, "Name", 52.0},
                              {"Geschl.", TagSex, "Geschlecht", 18.0},
                              {"Rasse", TagBreed, "Rasse", 32.0},
                              {"Augenfarbe", TagEyes, "Augenfarbe", 24.0},
                              {"Fellfarbe und Zeichnung", TagCoat, "Fellfarbe", rest}};
    ReportBand& c = r.columnHeader;
    c.heightMm = 14.0;
    c.addLabel(0.0, 1.0, w, 5.5, QStringLiteral("Jungtiere"), TagPuppies)
        .setName(QStringLiteral("LJungtiere"))
        .setPointSize(10.5)
        .setBold()
        .setColor(kAccent)
        .setShrink(MinPt);
    c.addFrame(0.0, 7.5, w, 6.5, 0.0).setFill(kHeaderFill).setName(QStringLiteral("KopfHintergrund"));
    ReportBand& d = r.detail;
    d.heightMm = 6.0;
    double x = 0.0;
    for (const Column& col : columns) {
        c.addLabel(x + 1.0, 8.5, col.width - 2.0, 4.5, QString::fromUtf8(col.label), col.tag)
            .setName(QStringLiteral("K") + QLatin1String(col.field))
            .setPointSize(8.5)
            .setBold()
            .setColor(kAccent)
            .setShrink(MinPt);
        const QString field = QLatin1String(col.field);
        // The coat column is a memo field and is not shrunk; the other columns shrink down to
        // MinPt.
        if (field == QLatin1String("Fellfarbe"))
            d.addMemoField(x + 1.0, 1.0, col.width - 2.0, 4.5, field).setName(field).setPointSize(9.0);
        else
            d.addField(x + 1.0, 1.0, col.width - 2.0, 4.5, field)
                .setName(field)
                .setPointSize(9.0)
                .setShrink(MinPt);
        // x accumulates, so header labels and detail fields share the same column edges.
        x += col.width;
    }
    d.addLine(0.0, 6.0, w, 6.0, 0.1).setColor(kRule).setStretch();

    // Place, date and signatures; the clubs' forms have the stud owner confirm the mating.
    ReportBand& s = r.summary;
    s.heightMm = 22.0;
    // The clubs' forms add the stud owner's signature, so the row splits into thirds instead of
    // halves; signs[2] is used only then.
    const bool studOwner = form != registrationforms::General;
    const double sw = studOwner ? w / 3.0 : half;
    const struct {
        const char* label;
        int tag;
        const char* name;
    } signs[] = {{"Ort, Datum", TagPlaceDate, "OrtDatum"},
                 {"Unterschrift des Züchters", TagBreederSignature, "UnterschriftZuechter"},
                 {"Unterschrift des Deckkaterbesitzers", TagStudOwnerSignature, "UnterschriftDeckkater"}};
    for (int i = 0; i < (studOwner ? 3 : 2); ++i) {
        const double sx = i * sw;
        // Each signature line leaves 2 mm on the left and 4 mm on the right of its share.
        s.addLine(sx + 2.0, 15.0, sx + sw - 4.0, 15.0, 0.2);
        s.addLabel(sx + 2.0, 16.0, sw - 6.0, 4.0, QString::fromUtf8(signs[i].label), signs[i].tag)
            .setName(QLatin1String(signs[i].name))
            .setPointSize(7.5)
            .setColor(kMuted)
            .setShrink(5.0);
    }

    r.addStandardPageFooter(makerFooterText(o.makerSite), TagPage);
    // The report is translated only when a language base is given and a language is open.
    if (o.languageBase != 0 && LanguageService::instance().isLanguageOpen())
        translateReport(r, o.languageBase);
    return r;
}

std::optional<ReportDocument> litterRegistrationDocument(Database& db, tsysteminfo& settings, qint64 female,
                                                         qint64 litter, int form) {
    // Dates as the German program shows them.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Restores the locale on every way out: nullopt, an exception or the normal return. On the
    // normal return the report is laid out while the German locale is still set.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    TDatenGlobal global(db, settings);
    LitterRegistrationOptions read;
    // The title reader refers to the local global data; readLitterRegistration calls it only while
    // this function runs.
    read.composedTitle = [&global](qint64 animal) { return global.GetTitel(int(animal)); };
    // read.english stays false, so the puppies' sexes are in German.
    const std::optional<LitterRegistration> data = readLitterRegistration(db, female, litter, read);
    if (!data) return std::nullopt;
    LitterReportOptions report;
    report.drucklinks = settings.Drucklinks;
    report.druckoben = settings.Druckoben;
    report.makerSite = settings.MakerPage;
    // The club name heads only the general form.
    return litterRegistrationReport(*data, form, ownClubName(db), report).layout();
}

} // namespace qv
