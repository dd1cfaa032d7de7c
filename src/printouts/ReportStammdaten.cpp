/*
 * Builds the printed data sheet of one animal and opens it as a page model or in the preview.
 * dataSheetReport puts the name line and an optional picture in the title band, then adds one
 * child band per caption and value. It then adds one detail band per non-empty breeding value
 * assessment, each starting a new page, plus a footer and an optional translation.
 * dataSheetDocument and previewDataSheet first read the sheet, either straight from the database
 * and settings or through dataSheetReadOptions and dataSheetReportOptions, and then lay it out.
 * The row lambdas share a running `top`, the planned position of the next band, which decides
 * whether a value must stay clear of the picture.
 */
#include "ReportStammdaten.h"

#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "reports/ReportLayout.h"
#include "reports/ReportMetrics.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/TableNames.h"

#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>

namespace qv {

namespace {

// Captions of the sheet. The numbers below 6950 are the language table's rows for these captions.
enum Tag {
    TagBreed = 757,
    TagStudBook1 = 1232,
    TagStudBook2 = 1233,
    TagSex = 759,
    TagBirth = 760,
    TagColour = 761,
    TagEyeColour = 762,
    TagFather = 763,
    TagMother = 764,
    TagChip = 835,
    TagBloodGroup = 836,
    TagTests = 837,
    TagWeight = 1651,
    TagSize = 1652,
    TagBreedingBan = 1653,
    TagTraits = 1088,
    TagBreedingValue = 1234,
    TagTemperament = 1228,
    TagHealth = 1229,
    TagConformation = 1230,
    TagFurther = 1231,
    TagPage = 722,
    // Captions whose rows the table holds under other texts, and the sheet's title.
    TagBreeder = 6950,
    TagOwner = 6951,
    TagTitle = 6952,
    TagCoatType = 6953,
    TagTattoo = 6954,
};

// Accent is for the name line and breeding value headings, muted for captions and the animal's
// name on breeding pages, and rule for the closing line of each breeding value block.
const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kMuted(0x50, 0x58, 0x60);
const QColor kRule(0xb0, 0xb8, 0xc0);

// The name line starts at 18 pt and may shrink to 12 pt; values start at 11 pt and may shrink to
// 8.5 pt before they wrap instead.
constexpr double kNamePt = 18.0;
constexpr double kNameMinPt = 12.0;
constexpr double kValueMinPt = 8.5;
constexpr double kCaptionPt = 10.5;
constexpr double kValuePt = 11.0;
constexpr double kRowMm = 6.5;
constexpr double kCaptionMm = 44.0; // caption column; the values start behind it
// Values begin 2 mm behind the 44 mm caption column, at 46 mm.
constexpr double kValueX = kCaptionMm + 2.0;
constexpr double kNameMm = 11.0; // the name line's band
// Breeding value texts start at 36 mm; their labels get the 34 mm before that.
constexpr double kBreedingTextX = 36.0;

// The text is captured by value, so the returned function does not depend on the caller's string
// and ignores the context.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// An invalid (unset) date prints as an empty value rather than being formatted.
QString dateText(const QDate& d) {
    return d.isValid() ? reportValueText(QVariant(d)) : QString();
}

QFont sized(const QFont& base, double pt) {
    QFont f = base;
    f.setPointSizeF(pt);
    return f;
}

// The largest size from `pt` down to `minPt`, in half points, at which the text fits on one line;
// 0 when it is too long even at the least size and must wrap.
double fittingSize(QFont font, const QString& text, double widthMm, double pt, double minPt) {
    // For 18 pt down to 12 pt this tries 18, 17.5, … 12, thirteen sizes; the small tolerance keeps
    // the least size among them despite floating-point steps.
    for (double size = pt; size >= minPt - 1e-9; size -= 0.5) {
        font.setPointSizeF(size);
        if (ReportMetrics::textWidthMm(font, text) <= widthMm) return size;
    }
    // Callers read 0 as "use a wrapping memo at the least size".
    return 0.0;
}

} // namespace

// Counts the wrapped lines at the value size in the report's default font, the font
// dataSheetReport also uses; it is at least 1, so an empty text still keeps one row.
int breedingValueLines(const QString& text, double widthMm) {
    const ReportDefinition r;
    return std::max(1, int(ReportMetrics::wrap(text, sized(r.font, kValuePt), widthMm).size()));
}

ReportDefinition dataSheetReport(const AnimalDataSheet& s, const DataSheetReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Hundedaten");
    r.titleTag = TagTitle;
    r.paper.orientation = QPageLayout::Portrait;
    // The margins from the settings shrink the content width `w`, which places everything that is
    // aligned to the right edge.
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();

    // The picture at the top right, scaled into a box of at most 179 units; the name line beside it.
    QImage picture;
    datasheet::PictureBox box;
    if (!s.picture.isEmpty()) {
        QImageReader reader(s.picture);
        reader.setAutoTransform(true);
        // Auto-transform applies the image's orientation metadata; a failed read leaves the image
        // null, and it is then treated as no picture at all.
        picture = reader.read();
        if (!picture.isNull()) box = datasheet::pictureBox(picture.width(), picture.height());
    }
    const double boxW = datasheet::unitsToMm(box.width), boxH = datasheet::unitsToMm(box.height);
    // The name line gets 695 units without a picture and 510 beside one, never more than the
    // content width.
    const double nameW = std::min(w, datasheet::unitsToMm(picture.isNull() ? 695 : 510));

    ReportBand& t = r.titleBand;
    t.heightMm = kNameMm;
    // The name line is set smaller when it is long, and wraps when it is longer still.
    {
        QFont bold = r.font;
        bold.setBold(true);
        // If the name fits, it becomes one 9 mm text line at the fitted size; otherwise it becomes
        // an 8 mm memo from 1 mm down at 12 pt.
        const double pt = fittingSize(bold, s.nameLine, nameW, kNamePt, kNameMinPt);
        ReportItem& name = pt > 0.0 ? t.addText(0.0, 0.0, nameW, 9.0, constant(s.nameLine))
                                    : t.addMemoText(0.0, 1.0, nameW, 8.0, constant(s.nameLine));
        name.setName(QStringLiteral("Name"))
            .setPointSize(pt > 0.0 ? pt : kNameMinPt)
            .setBold()
            .setColor(kAccent);
    }
    if (!picture.isNull())
        t.addPicture(w - boxW, 0.0, boxW, boxH, picture, PictureMode::Stretch)
            .setName(QStringLiteral("Bild"));

    // One line per value; values beside the picture stop short of it.
    double top = kNameMm;
    // Example: with a 40 mm high picture, rows whose top lies above 41 mm get w − boxW − 3 − 46
    // mm, and later rows get the full w − 46 mm.
    auto valueWidth = [&](double rowTop) {
        const double full = w - kValueX;
        return !picture.isNull() && rowTop < boxH + 1.0 ? std::min(full, w - boxW - 3.0 - kValueX) : full;
    };
    // Each caption carries its language tag so that translateReport can replace the German text;
    // the item is named "L" plus the field name.
    auto caption = [&](ReportBand& b, const QString& text, int tag, const QString& name) {
        b.addLabel(0.0, 1.0, kCaptionMm, 5.0, text, tag)
            .setName(QStringLiteral("L") + name)
            .setPointSize(kCaptionPt)
            .setBold()
            .setColor(kMuted)
            .setShrink(7.0);
    };
    // A value on one line, set smaller when it is long; one too long even then wraps and grows its line.
    auto row = [&](const QString& text, int tag, const QString& name, const QString& value) {
        ReportBand& b = t.addChild(kRowMm, name);
        caption(b, text, tag, name);
        const double width = valueWidth(top);
        const double pt = fittingSize(r.font, value, width, kValuePt, kValueMinPt);
        // Both kinds of item start at 1 mm in a 6.5 mm band; only the memo may grow the band when
        // its text wraps.
        ReportItem& item = pt > 0.0 ? b.addText(kValueX, 1.0, width, 5.0, constant(value))
                                    : b.addMemoText(kValueX, 1.0, width, 5.0, constant(value));
        item.setName(name).setPointSize(pt > 0.0 ? pt : kValueMinPt);
        // Only the nominal 6.5 mm is added, so the picture test uses planned positions, not the
        // heights after layout.
        top += kRowMm;
    };
    // Values that wrap: the band grows with them, `lines` is the room kept for them.
    auto memoRow = [&](const QString& text, int tag, const QString& name, const QString& value, int lines) {
        const double lineMm = ReportMetrics::lineHeightMm(sized(r.font, kValuePt));
        // The band keeps `lines` value lines plus the remaining row margin; if a line were 4.5 mm,
        // two lines would give 9 + 2 = 11 mm.
        ReportBand& b = t.addChild(lines * lineMm + kRowMm - lineMm, name);
        caption(b, text, tag, name);
        b.addMemoText(kValueX, 1.0, valueWidth(top), lines * lineMm, constant(value))
            .setName(name)
            .setPointSize(kValuePt);
        top += b.heightMm;
    };
    // This 2 mm gap between the name line and the first row is also counted in `top`, so
    // valueWidth stays in step with the bands.
    t.addChild(2.0, QStringLiteral("Abstand"));
    top += 2.0;
    row(QStringLiteral("Rasse:"), TagBreed, QStringLiteral("Rasse"), s.breed);
    row(QStringLiteral("Zuchtbuch-Nr.1:"), TagStudBook1, QStringLiteral("Zuchtbuchnummer1"), s.studBook1);
    row(QStringLiteral("Zuchtbuch-Nr.2:"), TagStudBook2, QStringLiteral("Zuchtbuchnummer2"), s.studBook2);
    row(QStringLiteral("Geschlecht:"), TagSex, QStringLiteral("Geschlecht"), s.sex);
    row(QStringLiteral("Geburtsdatum:"), TagBirth, QStringLiteral("GebDatum"), dateText(s.birth));
    row(QStringLiteral("Farbe:"), TagColour, QStringLiteral("FellFarbe"), s.colour);
    row(QStringLiteral("Augenfarbe:"), TagEyeColour, QStringLiteral("Augenfarbe"), s.eyeColour);
    // Father and mother lines reserve two lines, while tests and traits reserve one.
    memoRow(QStringLiteral("Vater:"), TagFather, QStringLiteral("Vater"), s.fatherLine, 2);
    memoRow(QStringLiteral("Mutter:"), TagMother, QStringLiteral("Mutter"), s.motherLine, 2);
    row(QStringLiteral("Züchter:"), TagBreeder, QStringLiteral("Zuechter"), s.breeder);
    row(QStringLiteral("Besitzer:"), TagOwner, QStringLiteral("Besitzer"), s.owner);
    row(QStringLiteral("Chip-Nr.:"), TagChip, QStringLiteral("ChipNr"), s.chip);
    row(QStringLiteral("Blutgruppe:"), TagBloodGroup, QStringLiteral("Blutgruppe"), s.bloodGroup);
    memoRow(QStringLiteral("Tests:"), TagTests, QStringLiteral("Tests"), s.tests, 1);
    row(QStringLiteral("Haarart:"), TagCoatType, QStringLiteral("Haarart"), s.coatType);
    row(QStringLiteral("Tätonummer:"), TagTattoo, QStringLiteral("TaetoNr"), s.tattoo);
    row(QStringLiteral("Gewicht:"), TagWeight, QStringLiteral("Gewicht"), s.weight);
    row(QStringLiteral("Größe:"), TagSize, QStringLiteral("Groesse"), s.size);
    row(QStringLiteral("Zuchtsperre:"), TagBreedingBan, QStringLiteral("zzlDatum"), dateText(s.breedingBan));
    memoRow(QStringLiteral("Merkmale:"), TagTraits, QStringLiteral("Merkmale"), s.traits, 1);

    // A breeding value block per assessment, each on a page of its own; its texts' boxes follow their
    // line counts. A block longer than a page runs on over the next between two lines of its texts.
    static const char* const labels[] = {"Wesen:", "Gesundheit:", "Exterieur:", "Weiteres:"};
    static const char* const names[] = {"Wesen", "Gesundheit", "Exterieur", "Weiteres"};
    static const int tags[] = {TagTemperament, TagHealth, TagConformation, TagFurther};
    const double textW = w - kBreedingTextX;
    int block = 0;
    for (const datasheet::BreedingValue& value : s.breedingValues) {
        // Empty assessments are skipped and do not count, so the bands are named Zuchtwert1,
        // Zuchtwert2, … without gaps.
        if (value.isEmpty()) continue;
        ++block;
        std::array<int, 4> lines{};
        for (std::size_t i = 0; i < 4; ++i)
            lines[i] = breedingValueLines(value.texts[i], textW);
        // The geometry is computed in units from the four line counts and converted to mm wherever
        // it is used.
        const datasheet::BreedingValueGeometry g = datasheet::breedingValueGeometry(lines);
        ReportBand& b =
            r.detail.addChild(datasheet::unitsToMm(g.blockHeight), QStringLiteral("Zuchtwert%1").arg(block));
        // Every block starts on a page of its own.
        b.newPageBefore = true;
        b.addLabel(0.0, 0.0, 60.0, 8.0, QStringLiteral("Zuchtwert"), TagBreedingValue)
            .setName(QStringLiteral("LZuchtwert"))
            .setPointSize(14.0)
            .setBold()
            .setColor(kAccent)
            .setShrink(9.0);
        b.addText(62.0, 1.5, w - 62.0, 6.0, constant(s.name))
            .setName(QStringLiteral("ZuchtwertName"))
            .setPointSize(kValuePt)
            .setColor(kMuted)
            .setAlignment(Qt::AlignRight | Qt::AlignTop)
            .setShrink(7.0);
        // A 0.3 mm accent rule under the 8 mm heading separates it from the four texts.
        b.addLine(0.0, 9.0, w, 9.0, 0.3).setColor(kAccent);
        for (std::size_t i = 0; i < 4; ++i) {
            const double y = datasheet::unitsToMm(g.top[i]);
            b.addLabel(0.0, y, kBreedingTextX - 2.0, 5.0, QString::fromUtf8(labels[i]), tags[i])
                .setName(QStringLiteral("L") + QLatin1String(names[i]))
                .setPointSize(kCaptionPt)
                .setBold()
                .setColor(kMuted)
                .setShrink(7.0);
            ReportItem& text = b.addMemoText(kBreedingTextX, y, textW, datasheet::unitsToMm(g.height[i]),
                                             constant(value.texts[i]))
                                   .setName(QLatin1String(names[i]))
                                   .setPointSize(kValuePt);
            // A fixed 22-unit line pitch keeps the wrapped text on the same spacing the geometry
            // assumed for its line counts.
            text.lineMm = datasheet::unitsToMm(22);
        }
        // The closing rule lies 1 mm above the block's bottom edge.
        b.addLine(0.0, datasheet::unitsToMm(g.blockHeight) - 1.0, w,
                  datasheet::unitsToMm(g.blockHeight) - 1.0, 0.1)
            .setColor(kRule)
            .setName(QStringLiteral("ZuchtwertEnde"));
    }

    r.addStandardPageFooter(makerFooterText(o.makerSite), TagPage);
    // The report is translated only when a language base is given and a language is open;
    // otherwise the German captions remain.
    if (o.languageBase != 0 && LanguageService::instance().isLanguageOpen())
        translateReport(r, o.languageBase);
    return r;
}

std::optional<ReportDocument> dataSheetDocument(Database& db, tsysteminfo& settings, int animal) {
    // Dates as the German program shows them.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    TDatenGlobal data(db, settings);
    DataSheetReadOptions read;
    // The lambda holds `data` by reference, which is valid only because the read happens before
    // this function returns.
    read.titles = [&data](qint64 number) { return data.GetTitel(int(number)); };
    read.printPicture = settings.StammbaumBild;
    const std::optional<AnimalDataSheet> sheet = readAnimalDataSheet(db, animal, read);
    if (!sheet) return std::nullopt;
    DataSheetReportOptions report;
    report.drucklinks = settings.Drucklinks;
    report.druckoben = settings.Druckoben;
    // Options built here set no language base, unlike dataSheetReportOptions.
    report.makerSite = settings.MakerPage;
    return dataSheetReport(*sheet, report).layout();
}

DataSheetReadOptions dataSheetReadOptions(ProgramServices& services) {
    DataSheetReadOptions o;
    o.german = services.german();
    // Titles are looked up only when global data exists; the lambda keeps the pointer, so the
    // options must not outlive that object.
    if (TDatenGlobal* global = services.globalData())
        o.titles = [global](qint64 number) { return global->GetTitel(int(number)); };
    o.printPicture = services.settings().StammbaumBild;
    if (AnimalWindow* animals = services.animalWindow()) {
        const QString chosen = animals->pictureForPrint();
        // The picture chosen in the animal window replaces the default only when one was chosen.
        if (!chosen.isEmpty()) o.picture = chosen;
    }
    return o;
}

DataSheetReportOptions dataSheetReportOptions(ProgramServices& services) {
    DataSheetReportOptions o;
    o.drucklinks = services.settings().Drucklinks;
    o.druckoben = services.settings().Druckoben;
    o.makerSite = services.settings().MakerPage;
    o.languageBase = services.languageBase();
    return o;
}

bool previewDataSheet(ProgramServices& services, QWidget* parent) {
    // Pending input in the animal window is posted first, so the sheet is read with it; if posting
    // fails, no preview is shown.
    if (AnimalWindow* animals = services.animalWindow())
        if (!animals->postInput()) return false;
    const int animal = services.currentAnimal();
    // A non-positive number means that no animal is current.
    if (animal <= 0) return false;
    try {
        const std::optional<AnimalDataSheet> sheet =
            readAnimalDataSheet(services.database(), animal, dataSheetReadOptions(services));
        if (!sheet) return false;
        services.preview(dataSheetReport(*sheet, dataSheetReportOptions(services)).layout(), parent);
        return true;
    } catch (const std::exception& e) {
        // Storage errors from reading or laying out are reported against the file of the catstamm
        // table, and the call returns false.
        services.storageError(e, catalogue::fileNameOf(tables::catstamm), parent);
        return false;
    }
}

} // namespace qv
