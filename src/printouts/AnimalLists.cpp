/*
 * Builds the printable animal list and the show result lists as report definitions and opens them
 * in the preview. Both reports follow the same steps: a title band with the heading and date, a
 * column header and a detail band laid out on column shares of the page width, then finish(),
 * which adds the footer and translates the report. Text added after translation, such as the
 * status or the animal name, is appended to the translated heading or placed after it.
 * readShowResults picks the table and columns by show system and turns each row into a field map
 * that the report reads by name.
 */
#include "printouts/AnimalLists.h"

#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "reports/ReportLayout.h"
#include "reports/ReportMetrics.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QLocale>
#include <memory>

namespace qv {

namespace {

// Numbers of the language table.
enum Tag {
    // Each label is passed its German text together with one of these tags, and finish() then
    // translates the report.
    TagName = 1,
    TagFather = 15,
    TagMother = 16,
    TagKennel = 476,
    TagClub = 611,
    TagPlace = 696,
    TagBreed = 712,
    TagColour = 713,
    TagSex = 714,
    TagBorn = 715,
    TagOwner = 718,
    TagBreeder = 719,
    TagPage = 722,
    TagTradHeading = 726,
    TagDate = 727,
    TagJudge = 728,
    TagRating = 729,
    TagSum = 730,
    TagTicaHeading = 731,
    TagStudBook = 734,
    TagListHeading = 736,
    TagChip = 799,
    TagBloodGroup = 800,
    TagRemark = 1103,
    TagRingResult = 1104,
    TagDivisionResult = 1105,
    TagGrandPoints = 1106,
    TagShowPoints = 1107,
    TagCfaHeading = 1108,
    TagListTitle = 2062, // the print menu's "Katzendaten - Liste": the preview's caption
};

const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);

constexpr double kLeastPt = 6.0; // texts in fixed boxes are set smaller down to this, then cut

// Wraps a fixed text as a value function so that a computed text item can show it; the text is
// captured by value.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// The heading and, at the right, the date; the heading's text may be followed by more (the animal's
// name, the status) once it is translated, see placeAfterHeading().
void titleBand(ReportDefinition& r, const QString& heading, int tag, const ListOptions& o) {
    const double w = r.paper.contentWidthMm();
    constexpr double dateW = 32.0;
    ReportBand& t = r.titleBand;
    t.heightMm = 13.0;
    // The heading takes the content width less the 32 mm date box and a 2 mm gap; for example, a
    // content width of 277 mm leaves 243 mm for it.
    t.addLabel(0.0, 0.0, w - dateW - 2.0, 7.5, heading, tag)
        .setName(QStringLiteral("Ueberschrift"))
        .setPointSize(14.0)
        .setBold()
        .setColor(kAccent)
        .setShrink(8.0);
    // Without a date in the options the band shows today's date, fixed when the band is built.
    const QDate date = o.date.isValid() ? o.date : QDate::currentDate();
    t.addText(w - dateW, 1.0, dateW, 6.0, constant(reportValueText(date)))
        .setName(QStringLiteral("Datum"))
        .setPointSize(10.0)
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setShrink(kLeastPt);
    t.addLine(0.0, 9.0, w, 9.0, 0.4).setColor(kAccent);
}

// A text that follows the (translated) heading on its line: placed right after the heading's text and
// set smaller or cut where it would reach the date.
void placeAfterHeading(ReportDefinition& r, const QString& name, const QString& text) {
    ReportItem* heading = r.item(QStringLiteral("Ueberschrift"));
    // Nothing is added when there is no heading item. The heading must already be translated,
    // because its measured text decides where the new text starts.
    if (!heading) return;
    const QFont font = heading->effectiveFont(r.font);
    const double width = heading->rectMm.width();
    // For example, a 243 mm heading whose text measures 80 mm gives used = 82.5. The new text then
    // starts at 82.5 mm with a width of 160.5 mm. A heading text wider than its box gives used =
    // width, leaving the new text no width.
    const double used = std::min(width, ReportMetrics::textWidthMm(font, heading->text) + 2.5);
    r.titleBand.addText(used, 0.0, width - used, 7.5, constant(text))
        .setName(name)
        .setPointSize(14.0)
        .setBold()
        .setColor(kAccent)
        .setShrink(8.0);
    // Narrowing the heading to its text keeps the two items from overlapping.
    heading->rectMm.setWidth(used);
}

void finish(ReportDefinition& r, const ListOptions& o) {
    r.addStandardPageFooter(makerFooterText(o.makerSite), TagPage);
    // Translated in every language, German included: the German rows speak of dogs.
    translateReport(r, o.languageBase);
}

struct Column {
    // In millimetres from the left edge of the printable area.
    double x, width;
};

// A column header label, bold and set smaller when its translation is longer than its column.
void headerLabel(ReportBand& band, const Column& c, double y, const QString& text, int tag,
                 const QString& name, Qt::Alignment align = Qt::AlignLeft) {
    // Inset 1 mm on each side, so the texts of neighbouring columns keep a 2 mm gap.
    band.addLabel(c.x + 1.0, y, c.width - 2.0, 4.5, text, tag)
        .setName(name)
        .setPointSize(8.5)
        .setBold()
        .setColor(kAccent)
        .setAlignment(align | Qt::AlignTop)
        .setShrink(kLeastPt);
}

} // namespace

ListOptions listOptions(const tsysteminfo& settings, int languageBase) {
    ListOptions o;
    // Only the print offsets, the maker page for the footer and the language base are taken from
    // the settings.
    o.drucklinks = settings.Drucklinks;
    o.druckoben = settings.Druckoben;
    o.makerSite = settings.MakerPage;
    o.languageBase = languageBase;
    return o;
}

ListOptions listOptions(ProgramServices& services) {
    return listOptions(services.settings(), services.languageBase());
}

// --- the animal list -----------------------------------------------------------------------------------

ReportDefinition animalListReport(QVector<AnimalHit> hits, const QString& statusName, const ListOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Katzendaten - Liste");
    r.titleTag = TagListTitle;
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();

    // The hits are shared by the row source and the items; each item reads its member straight from the
    // row (a list of the whole register has a hundred thousand rows).
    const auto rows = std::make_shared<const QVector<AnimalHit>>(std::move(hits));
    r.setRows(std::make_shared<CallbackRowSource>([rows] { return int(rows->size()); },
                                                  [rows](int row, const QString& field) {
                                                      // Rows outside the vector give an invalid QVariant
                                                      // instead of being read.
                                                      return row >= 0 && row < rows->size()
                                                                 ? (*rows)[row].value(field)
                                                                 : QVariant();
                                                  }));
    // Builds a value function for one AnimalHit data member. The pointer to member lets each
    // column bind its member directly rather than looking up a field name per cell.
    auto member = [rows](auto AnimalHit::*m) -> ReportValueFn {
        return [rows, m](const ReportContext& c) {
            return c.row >= 0 && c.row < rows->size() ? QVariant((*rows)[c.row].*m) : QVariant();
        };
    };

    titleBand(r, QStringLiteral("Katzendaten "), TagListHeading, o);

    // Eight columns; their shares of the printable width.
    const double shares[] = {48, 36, 20, 19, 27, 32, 47, 48};
    double total = 0.0;
    for (double s : shares)
        total += s;
    Column col[8];
    double x = 0.0;
    for (int i = 0; i < 8; ++i) {
        col[i] = {x, w * shares[i] / total};
        x += col[i].width;
    }
    // The tops of the two text lines, in millimetres. Header labels sit 0.5 mm lower to match the
    // top of the filled frame.
    constexpr double line1 = 0.8, line2 = 5.0;

    ReportBand& h = r.columnHeader;
    h.heightMm = 10.5;
    h.addFrame(0.0, 0.5, w, 9.5, 0.0).setFill(kHeaderFill).setName(QStringLiteral("KopfHintergrund"));
    headerLabel(h, col[0], line1 + 0.5, QStringLiteral("Name"), TagName, QStringLiteral("KName"));
    headerLabel(h, col[1], line1 + 0.5, QStringLiteral("Zwinger"), TagKennel, QStringLiteral("KZwinger"));
    headerLabel(h, col[1], line2 + 0.5, QStringLiteral("Rasse"), TagBreed, QStringLiteral("KRasse"));
    headerLabel(h, col[2], line1 + 0.5, QStringLiteral("Geb."), TagBorn, QStringLiteral("KGeb"));
    headerLabel(h, col[3], line1 + 0.5, QStringLiteral("Geschl."), TagSex, QStringLiteral("KGeschl"));
    headerLabel(h, col[3], line2 + 0.5, QStringLiteral("Blutgr."), TagBloodGroup, QStringLiteral("KBlutgr"));
    headerLabel(h, col[4], line1 + 0.5, QStringLiteral("Farbe"), TagColour, QStringLiteral("KFarbe"));
    headerLabel(h, col[5], line1 + 0.5, QStringLiteral("Zuchtbuchnr. "), TagStudBook,
                QStringLiteral("KZuchtbuch"));
    headerLabel(h, col[5], line2 + 0.5, QStringLiteral("Chip-Nr."), TagChip, QStringLiteral("KChip"));
    headerLabel(h, col[6], line1 + 0.5, QStringLiteral("Vater"), TagFather, QStringLiteral("KVater"));
    headerLabel(h, col[6], line2 + 0.5, QStringLiteral("Mutter"), TagMother, QStringLiteral("KMutter"));
    headerLabel(h, col[7], line1 + 0.5, QStringLiteral("Besitzer"), TagOwner, QStringLiteral("KBesitzer"));
    headerLabel(h, col[7], line2 + 0.5, QStringLiteral("Züchter"), TagBreeder, QStringLiteral("KZuechter"));

    // Two lines per animal; every value stays on its line in its column (set smaller, then cut).
    ReportBand& d = r.detail;
    // 9.6 mm holds two 4 mm lines starting at 0.8 and 5.0, plus the separator at 9.4.
    d.heightMm = 9.6;
    auto value = [&](const Column& c, double y, ReportValueFn fn, const QString& name, bool bold = false) {
        ReportItem& item = d.addText(c.x + 1.0, y, c.width - 2.0, 4.0, std::move(fn));
        item.setName(name).setPointSize(8.5).setShrink(kLeastPt);
        if (bold) item.setBold();
    };
    value(col[0], line1, member(&AnimalHit::name), QStringLiteral("Name"), true);
    value(col[1], line1, member(&AnimalHit::kennel), QStringLiteral("Zwinger"));
    value(col[1], line2, member(&AnimalHit::breed1), QStringLiteral("Rasse1"));
    value(col[2], line1, member(&AnimalHit::birthDate), QStringLiteral("GebDatum"));
    value(col[3], line1, member(&AnimalHit::sexDisplay), QStringLiteral("GeschlAnzeige"));
    value(col[3], line2, member(&AnimalHit::bloodGroup), QStringLiteral("Blutgruppe"));
    value(col[4], line1, member(&AnimalHit::coatColour), QStringLiteral("FellFarbe"));
    value(col[5], line1, member(&AnimalHit::studBook1), QStringLiteral("Zuchtbuchnummer1"));
    value(col[5], line2, member(&AnimalHit::chipNumber), QStringLiteral("ChipNr"));
    value(col[6], line1, member(&AnimalHit::fatherDisplay), QStringLiteral("VaterAnzeige"));
    value(col[6], line2, member(&AnimalHit::motherDisplay), QStringLiteral("MutterAnzeige"));
    value(col[7], line1, member(&AnimalHit::ownerDisplay), QStringLiteral("BesitzerAnzeige"));
    value(col[7], line2, member(&AnimalHit::breederDisplay), QStringLiteral("ZuechterAnzeige"));
    // A thin grey rule at the bottom of every row separates the animals.
    d.addLine(0.0, 9.4, w, 9.4, 0.1).setColor(kRule).setName(QStringLiteral("Trennlinie"));

    finish(r, o);
    // The status is appended only after finish() has translated the heading, so the translation
    // does not replace it.
    if (!statusName.isEmpty()) {
        ReportItem* heading = r.item(QStringLiteral("Ueberschrift"));
        heading->text += QStringLiteral("  mit Status: ") + statusName;
    }
    return r;
}

QVector<AnimalHit> animalsByName(Database& db, const QString& namePrefix) {
    AnimalSearch search(db);
    AnimalSearchCriteria criteria;
    criteria.name = namePrefix;
    // Only the name criterion is set; the order is replaced by the name order before the statement
    // runs.
    AnimalSearchStatement statement = search.prepare(criteria, {});
    statement.orderBy = AnimalSearch::orderClause(QStringLiteral("Name"));
    search.runStatement(statement);
    return search.hits();
}

bool previewAnimalList(ProgramServices& services, QWidget* parent,
                       const std::function<const AnimalSearch*()>& searchDialog) {
    const AnimalSearch* search = searchDialog ? searchDialog() : nullptr;
    // Returns false when no search dialog is given, the search is not open or it found no animals;
    // nothing is previewed then.
    if (!search || !search->isOpen() || search->count() == 0) return false;
    // The status of the result's current row names the status that was sought.
    QString status;
    // The status is named only when the search had a status criterion and has a current row.
    if (search->statement().statusCriterion)
        if (const AnimalHit* current = search->currentHit()) status = current->statusDisplay;
    services.preview(animalListReport(search->hits(), status, listOptions(services)).layout(), parent);
    return true;
}

// --- the show results ------------------------------------------------------------------------------------

std::optional<ShowSystem> showSystemOfForm(int form) {
    switch (form) {
    case 7:
        return ShowSystem::Traditional;
    case 8:
        return ShowSystem::Tica;
    case 11:
        return ShowSystem::Cfa;
    // Any other form number has no show list.
    default:
        return std::nullopt;
    }
}

namespace {

// field is both the table column read and the key in the row map; share is the column's part of
// the width; kind decides alignment and whether the cell wraps, is shrunk or is formatted as
// points.
struct ShowColumn {
    const char* header;
    int tag;
    const char* field;
    double share;
    enum Kind { Date, Text, Number, Points } kind;
};

// Each set's shares sum to 277, like the animal list's. "Summe" is not a table column; it is
// computed in readShowResults.
const QVector<ShowColumn>& showColumns(ShowSystem s) {
    static const QVector<ShowColumn> trad{
        {"Datum", TagDate, "Datum", 24, ShowColumn::Date},
        {"Ausstellungsort", TagPlace, "Ausstellungsort", 62, ShowColumn::Text},
        {"Verein", TagClub, "Verein", 62, ShowColumn::Text},
        {"Richter", TagJudge, "Richter", 50, ShowColumn::Text},
        {"Bewertung", TagRating, "Bewertung", 79, ShowColumn::Text},
    };
    static const QVector<ShowColumn> tica{
        {"Datum", TagDate, "Datum", 24, ShowColumn::Date},
        {"Verein", TagClub, "Vereinsname", 70, ShowColumn::Text},
        {"Richter", TagJudge, "Richter", 56, ShowColumn::Text},
        {"AB or SP", 0, "ABorSP", 18, ShowColumn::Text},
        {"Cat Entry Nr.", 0, "CatEntryNr", 26, ShowColumn::Text},
        {"BOC", 0, "BOC", 18, ShowColumn::Number},
        {"BOD", 0, "BOD", 18, ShowColumn::Number},
        {"Finale", 0, "Finale", 18, ShowColumn::Number},
        {"Summe", TagSum, "Summe", 29, ShowColumn::Number},
    };
    static const QVector<ShowColumn> cfa{
        {"Datum", TagDate, "Datum", 24, ShowColumn::Date},
        {"Verein", TagClub, "Vereinsname", 46, ShowColumn::Text},
        {"Richter", TagJudge, "Richter", 38, ShowColumn::Text},
        {"AB or SP", 0, "ABorSP", 16, ShowColumn::Text},
        {"Cat Entry Nr.", 0, "CatEntryNr", 22, ShowColumn::Text},
        {"Ringerg.", TagRingResult, "Ringergebnis", 20, ShowColumn::Text},
        {"DivisionErg.", TagDivisionResult, "DivisionErgebnis", 32, ShowColumn::Text},
        {"Gr.-Pkt.", TagGrandPoints, "GrandPunkte", 18, ShowColumn::Points},
        {"Show-Pkt.", TagShowPoints, "ShowPunkte", 18, ShowColumn::Points},
        {"Anmerkung", TagRemark, "Anmerkung", 43, ShowColumn::Text},
    };
    switch (s) {
    case ShowSystem::Tica:
        return tica;
    case ShowSystem::Cfa:
        return cfa;
    default:
        // Traditional, and any other value, uses the traditional columns and table.
        return trad;
    }
}

const QString& showTable(ShowSystem s) {
    switch (s) {
    case ShowSystem::Tica:
        return tables::cfatica;
    case ShowSystem::Cfa:
        return tables::cfa;
    default:
        return tables::kausstel;
    }
}

} // namespace

// Gives nothing when the animal does not exist. When the show table is missing, it gives a list
// with the name and no rows, so the preview still shows the heading.
std::optional<ShowResultList> readShowResults(Database& db, qint64 animal, ShowSystem system) {
    ShowResultList list;
    list.system = system;
    list.animal = animal;
    {
        Query q(db, QStringLiteral("SELECT Name FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
        q.bindValue(QStringLiteral("n"), animal);
        q.open();
        if (q.isEmpty()) return std::nullopt;
        list.animalName = q.value(0).toString();
    }
    const QString& table = showTable(system);
    if (!db.tableExists(table)) return list;
    QStringList fields;
    for (const ShowColumn& c : showColumns(system))
        if (QLatin1String(c.field) != QLatin1String("Summe")) fields << QString::fromLatin1(c.field);
    // The window shows the rows in the order of its index on animal and date.
    Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE Katze = :n ORDER BY Datum, LaufendeNummer")
                    .arg(fields.join(QStringLiteral(", ")), table));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    for (const auto& row : q.rows()) {
        QVariantMap m;
        for (int i = 0; i < fields.size(); ++i)
            m.insert(fields[i], row.value(i));
        // "Datum" is the first field in every column set, so row.value(0) is the date; its raw
        // value is replaced by a QDate parsed from its first ten characters.
        m.insert(QStringLiteral("Datum"), QDate::fromString(row.value(0).toString().left(10), Qt::ISODate));
        // For example, BOC 3, BOD 2 and an empty Finale give Summe 5, since an empty value
        // converts to 0.
        if (system == ShowSystem::Tica)
            m.insert(QStringLiteral("Summe"), m.value(QStringLiteral("BOC")).toInt() +
                                                  m.value(QStringLiteral("BOD")).toInt() +
                                                  m.value(QStringLiteral("Finale")).toInt());
        list.rows << m;
    }
    return list;
}

ReportDefinition showResultsReport(const ShowResultList& list, const ListOptions& o) {
    ReportDefinition r;
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();
    r.setRows(list.rows);

    switch (list.system) {
    case ShowSystem::Traditional:
        r.title = QStringLiteral("Ausstellungsergebnisse");
        // Each system's report carries its own title and tag for the preview's caption.
        r.titleTag = 2065; // the print menu's names of the lists
        titleBand(r, QStringLiteral("Ausstellungsergebnisse Trad. Richten von :"), TagTradHeading, o);
        break;
    case ShowSystem::Tica:
        r.title = QStringLiteral("Ausstellungsergebnisse TICA");
        r.titleTag = 2066;
        titleBand(r, QStringLiteral("Ausstellungsergebnisse TICA-Ringrichten von :"), TagTicaHeading, o);
        break;
    case ShowSystem::Cfa:
        r.title = QStringLiteral("Ausstellungsergebnisse CFA");
        r.titleTag = 2067;
        titleBand(r, QStringLiteral("Ausstellungsergebnisse CFA von :"), TagCfaHeading, o);
        break;
    }

    const QVector<ShowColumn>& columns = showColumns(list.system);
    double total = 0.0;
    for (const ShowColumn& c : columns)
        total += c.share;
    ReportBand& h = r.columnHeader;
    h.heightMm = 7.5;
    h.addFrame(0.0, 0.5, w, 6.5, 0.0).setFill(kHeaderFill).setName(QStringLiteral("KopfHintergrund"));
    ReportBand& d = r.detail;
    d.heightMm = 6.0;
    double x = 0.0;
    for (const ShowColumn& c : columns) {
        const Column col{x, w * c.share / total};
        x += col.width;
        const QString field = QString::fromLatin1(c.field);
        // Number and points columns are right-aligned in both the header and the detail row.
        const bool right = c.kind == ShowColumn::Number || c.kind == ShowColumn::Points;
        headerLabel(h, col, 1.5, QString::fromUtf8(c.header), c.tag, QStringLiteral("K") + field,
                    right ? Qt::AlignRight : Qt::AlignLeft);
        if (c.kind == ShowColumn::Text) {
            // Place, club, judge and rating wrap inside their column; the row grows with them.
            d.addMemoField(col.x + 1.0, 1.0, col.width - 2.0, 4.5, field).setName(field).setPointSize(9.0);
            continue;
        }
        ReportItem& item = d.addField(col.x + 1.0, 1.0, col.width - 2.0, 4.5, field);
        item.setName(field).setPointSize(9.0).setShrink(kLeastPt);
        if (right) item.setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Points show two decimals in the current locale: 12.5 prints as "12.50" in an English
        // locale and "12,50" in a German one. A null value prints nothing.
        if (c.kind == ShowColumn::Points)
            item.setFormat([](const QVariant& v) {
                return v.isNull() || !v.isValid() ? QString() : QLocale().toString(v.toDouble(), 'f', 2);
            });
    }
    d.addLine(0.0, 6.0, w, 6.0, 0.1).setColor(kRule).setName(QStringLiteral("Trennlinie"));

    finish(r, o);
    if (list.system == ShowSystem::Traditional) {
        // One heading for every show system's list: the traditional one says only "show results".
        ReportItem* heading = r.item(QStringLiteral("Ueberschrift"));
        // This runs after translation, so language base 0 gets the German text and base 10000 the
        // English one; any other base keeps its translated heading.
        if (o.languageBase == 0)
            heading->text = QStringLiteral("Ausstellungsergebnisse von:");
        else if (o.languageBase == 10000)
            heading->text = QStringLiteral("Show results of:");
    }
    // The animal's name follows whatever heading text is now in place, translated or replaced.
    placeAfterHeading(r, QStringLiteral("Katze"), list.animalName);
    return r;
}

bool previewShowResults(ProgramServices& services, QWidget* parent, ShowSystem system) {
    AnimalWindow* animals = services.animalWindow();
    // When the animal window exists and its postInput() returns false, no preview is made.
    if (animals && !animals->postInput()) return false;
    const int animal = services.currentAnimal();
    // Without a current animal there is nothing to list.
    if (animal <= 0) return false;
    try {
        const std::optional<ShowResultList> list = readShowResults(services.database(), animal, system);
        if (!list) return false;
        services.preview(showResultsReport(*list, listOptions(services)).layout(), parent);
        return true;
    } catch (const std::exception& e) {
        services.storageError(e, catalogue::fileNameOf(showTable(system)), parent);
        return false;
    }
}

} // namespace qv
