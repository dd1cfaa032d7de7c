/*
 * Lays out the mating certificate (portrait) and the mating book print (landscape) as report
 * definitions, and provides the program's entry points that read the data and open a preview. The
 * certificate hangs entirely from the title band as a stack of child bands, one per row built by
 * CertificateRows, so a value that wraps pushes the rows below it down. The book feeds one value
 * map per mating into a detail band under a column header. Both reports go through finish, which
 * adds the page footer and translates the captions; the book then moves its title and stud name to
 * fit the translated title. The preview functions take the current animal as the stud and report
 * storage errors against the mating book table.
 */
#include "printouts/MatingPrintouts.h"

#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "register/AnimalDetail.h"
#include "register/BreedingBookPage.h"
#include "reports/ReportLayout.h"
#include "reports/ReportMetrics.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QDir>
#include <QFileInfo>

namespace qv {
namespace {

// Captions whose numbers the language table shares with the program's other windows.
enum SharedTag {
    TagMatingDate = 44,
    TagExpectedBirth = 45,
    TagResult = 49,
    TagFemaleColumn = 50,
    TagRemark = 51,
    TagBorn = 715,
    TagPage = 722,
    TagBreed = 757,
    TagStudBook = 758,
    TagColour = 761,
    TagDate = 795,
    TagChip = 835,
    TagTattoo = 1437,
    TagBookTitle = 1638,
    TagHeading = 1642,
    TagTitles = 1643,
    TagApproved = 1644,
    TagMatedOn = 1645,
    TagMated = 1646,
    TagSignature = 1647,
    TagMale = 1648,
    TagFemale = 1649,
};

// Captions of these printouts.
enum OwnTag {
    TagOwner = 7050,
    TagBirthDay = 7051,
};

// kAccent colours the headings, the title rulings and the book's column captions. kRule colours
// the thin separators. kHeaderFill fills the book's column header. kMuted colours the
// certificate's captions.
const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);
const QColor kMuted(0x60, 0x68, 0x70);
constexpr double kSmallest = 6.0; // one-line texts shrink down to this size before they are cut

// A null or invalid date gives empty text. A valid date is formatted by reportValueText like any
// other report value.
QString dateText(const QDate& d) {
    return d.isValid() ? reportValueText(QVariant(d)) : QString();
}

// The text is captured by value, so the value function still works after the caller's string is
// gone. It ignores the context, so every evaluation yields the same text.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// The callback runs after translateReport, so it sees the captions in their final language.
void finish(ReportDefinition& r, const MatingReportOptions& o, const std::function<void()>& translated = {}) {
    r.addStandardPageFooter(makerFooterText(o.makerSite), TagPage);
    // The German captions come from the language table as well: it gives the dog edition its words for
    // the male and the female.
    translateReport(r, o.languageBase);
    if (translated) translated();
}

// The certificate's rows: a caption on the left, the value beside it. Each row is a band of its own so
// that a value that wraps pushes the rows below it down.
class CertificateRows {
public:
    // The rows object holds a reference to `parent`, which must outlive it. `width` is the content
    // width that every row spans.
    CertificateRows(ReportBand& parent, double width) : m_parent(parent), m_w(width) {}

    // Values start at 55 mm. Captions get 53 mm of that, which leaves a 2 mm gap before the value.
    static constexpr double LabelW = 55.0;
    static constexpr double RowH = 6.0;
    static constexpr double Pt = 10.5;

    // The caption's item name is the value's name with an "L" in front, for example "LName" beside
    // "Name", so the two never clash. Captions shrink to 6 pt before they are cut.
    ReportItem& caption(ReportBand& b, double x, double w, const QString& text, int tag,
                        const QString& name) {
        return b.addLabel(x, 0.8, w, 5.0, text, tag)
            .setName(QStringLiteral("L") + name)
            .setPointSize(9.5)
            .setColor(kMuted)
            .setShrink(kSmallest);
    }

    // A value that wraps (names, addresses, titles, the declaration).
    ReportBand& wrapped(const QString& label, int tag, const QString& name, const QString& value,
                        bool bold = false) {
        // The band starts 6 mm tall and grows with its memo text. Its name is "Zeile" plus the
        // value's name.
        ReportBand& b = m_parent.addChild(RowH, QStringLiteral("Zeile") + name);
        caption(b, 0.0, LabelW - 2.0, label, tag, name);
        ReportItem& v = b.addMemoText(LabelW, 0.5, m_w - LabelW, 5.0, constant(value)).setName(name);
        // Bold is used for the animals' names, which are set in 12 pt instead of 10.5 pt.
        v.setPointSize(bold ? 12.0 : Pt);
        if (bold) v.setBold();
        return b;
    }

    // Two values side by side (numbers and dates); a long number wraps in its column.
    void pair(const QString& label1, int tag1, const QString& name1, const QString& value1,
              const QString& label2, int tag2, const QString& name2, const QString& value2) {
        ReportBand& b = m_parent.addChild(RowH, QStringLiteral("Zeile") + name1);
        // The second caption starts 45 % of the way into the value area. With a content width of
        // 180 mm: split = 55 + 125 × 0.45 = 111.25, the first value is 53.25 mm wide, the second
        // caption is 22 mm wide, and the second value starts at 135.25 mm with a width of 44.75
        // mm.
        const double split = LabelW + (m_w - LabelW) * 0.45;
        caption(b, 0.0, LabelW - 2.0, label1, tag1, name1);
        b.addMemoText(LabelW, 0.5, split - LabelW - 3.0, 5.0, constant(value1))
            .setName(name1)
            .setPointSize(Pt);
        constexpr double rightLabelW = 24.0;
        caption(b, split, rightLabelW - 2.0, label2, tag2, name2);
        b.addMemoText(split + rightLabelW, 0.5, m_w - split - rightLabelW, 5.0, constant(value2))
            .setName(name2)
            .setPointSize(Pt);
    }

    // A one-line value (the breed, the approval date, the mating date) that shrinks instead of
    // wrapping.
    void single(const QString& label, int tag, const QString& name, const QString& value) {
        ReportBand& b = m_parent.addChild(RowH, QStringLiteral("Zeile") + name);
        caption(b, 0.0, LabelW - 2.0, label, tag, name);
        b.addText(LabelW, 0.5, m_w - LabelW, 5.0, constant(value))
            .setName(name)
            .setPointSize(Pt)
            .setShrink(kSmallest);
    }

    // The band is twice the gap tall and the line sits at its middle. With the default gap of 3 mm
    // the band is 6 mm and the 0.2 mm line lies at 3 mm.
    void rule(const QString& name, double gap = 3.0) {
        ReportBand& b = m_parent.addChild(gap * 2.0, name);
        b.addLine(0.0, gap, m_w, gap, 0.2).setColor(kRule);
    }

    // An empty band used only as vertical space.
    void space(const QString& name, double mm) { m_parent.addChild(mm, name); }

    // The rows of one animal; `prefix` tells the stud's items ("") from the female's ("Katze").
    void animal(const MatingAnimal& a, const QString& nameLabel, int nameTag, const QString& prefix) {
        // Every item name is the prefix plus a field name, for example "Name" for the stud and
        // "KatzeName" for the female, so the two animals' items keep distinct names.
        wrapped(nameLabel, nameTag, prefix + QStringLiteral("Name"), a.name, true);
        pair(QStringLiteral("Zuchtbuch-Nr"), TagStudBook, prefix + QStringLiteral("Zuchtbuchnummer1"),
             a.studBook, QStringLiteral("Täto-Nr"), TagTattoo, prefix + QStringLiteral("TaetoNr"), a.tattoo);
        pair(QStringLiteral("Chip-Nr"), TagChip, prefix + QStringLiteral("ChipNr"), a.chip,
             QStringLiteral("Geb."), TagBorn, prefix + QStringLiteral("GebDatum"), dateText(a.born));
        wrapped(QStringLiteral("Farbe"), TagColour, prefix + QStringLiteral("FellFarbe"), a.colour);
        wrapped(QStringLiteral("Titel und Auszeichnungen"), TagTitles, prefix + QStringLiteral("Titel"),
                a.titles);
        single(QStringLiteral("Zuchtzulassung erteilt am"), TagApproved, prefix + QStringLiteral("zzlDatum"),
               dateText(a.approved));
        // Leaves 2 mm of space between the approval row and the owner row.
        space(prefix + QStringLiteral("AbstandBesitzer"), 2.0);
        wrapped(QStringLiteral("Besitzer"), TagOwner, prefix + QStringLiteral("Besitzer"), a.owner);
    }

private:
    ReportBand& m_parent;
    double m_w;
};

} // namespace

// --- the certificate ----------------------------------------------------------------------------------

ReportDefinition matingCertificateReport(const MatingCertificate& c, const MatingReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Deckschein");
    r.titleTag = 2074; // the print menu's name of the printout
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();

    // The certificate sets no rows; all of its content is built from the title band and its
    // children.
    ReportBand& t = r.titleBand;
    t.heightMm = 16.0;
    t.addLabel(0.0, 0.0, w, 10.0, QStringLiteral("DECKSCHEIN"), TagHeading)
        .setName(QStringLiteral("Ueberschrift"))
        .setPointSize(20.0)
        .setBold()
        .setColor(kAccent)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setShrink(kSmallest);
    // The accent ruling sits at 12 mm, below the 10 mm heading and inside the 16 mm band.
    t.addLine(0.0, 12.0, w, 12.0, 0.5).setColor(kAccent);

    CertificateRows rows(t, w);
    rows.single(QStringLiteral("Rasse"), TagBreed, QStringLiteral("RName"), c.stud.breed);
    rows.animal(c.stud, QStringLiteral("Kater"), TagMale, QString());
    // The captions read as one sentence down the page: the stud's rows, "hat am" with the date,
    // the female's rows, then "gedeckt.".
    rows.single(QStringLiteral("hat am"), TagMatedOn, QStringLiteral("Decktermin"), dateText(c.mating));
    rows.rule(QStringLiteral("Trenner"));
    // The female's breed is never printed: the stud's breed stands for the mating.
    rows.animal(c.female, QStringLiteral("Katze"), TagFemale, QStringLiteral("Katze"));
    {
        // "gedeckt." starts at the value column, LabelW, under the female's values. It ends that
        // sentence.
        ReportBand& b = t.addChild(8.0, QStringLiteral("Gedeckt"));
        b.addLabel(CertificateRows::LabelW, 1.5, w - CertificateRows::LabelW, 5.5, QStringLiteral("gedeckt."),
                   TagMated)
            .setName(QStringLiteral("LGedeckt"))
            .setPointSize(CertificateRows::Pt)
            .setShrink(kSmallest);
    }
    rows.rule(QStringLiteral("TrennerText"));

    // The declaration, line by line as the user keeps it.
    {
        ReportBand& b = t.addChild(5.0, QStringLiteral("Freitext"));
        // The lines are joined back with line breaks into one memo, so the user's line breaks stay
        // and long lines wrap. No declaration gives an empty memo.
        b.addMemoText(0.0, 0.0, w, 5.0, constant(c.freeText.join(u'\n')))
            .setName(QStringLiteral("Freitext"))
            .setPointSize(10.0);
    }

    // Date and signature.
    {
        // The band is 30 mm tall. The date and the signature caption sit at 16 mm, just under the
        // signature line at 15 mm.
        ReportBand& b = t.addChild(30.0, QStringLiteral("Unterschrift"));
        b.addLabel(0.0, 16.0, 18.0, 5.0, QStringLiteral("Datum"), TagDate)
            .setName(QStringLiteral("LDatum"))
            .setPointSize(CertificateRows::Pt)
            .setShrink(kSmallest);
        // `o.today` is printed; an invalid date prints as nothing.
        b.addText(18.0, 16.0, 40.0, 5.0, constant(dateText(o.today)))
            .setName(QStringLiteral("Datum"))
            .setPointSize(CertificateRows::Pt)
            .setShrink(kSmallest);
        // The signature line runs from 5 mm left of the middle to the right edge. With w = 180 it
        // starts at 85 mm.
        const double x = w / 2.0 - 5.0;
        b.addLine(x, 15.0, w, 15.0, 0.3);
        b.addLabel(x, 16.0, w - x, 5.0, QStringLiteral("Unterschrift des Deckkaterbesitzers:"), TagSignature)
            .setName(QStringLiteral("LUnterschrift"))
            .setPointSize(9.5)
            .setShrink(kSmallest);
    }

    finish(r, o);
    return r;
}

// --- the mating book print ----------------------------------------------------------------------------

ReportDefinition matingBookReport(const MatingBook& b, const MatingReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Deckbuch");
    r.titleTag = 2073;
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    const double w = r.paper.contentWidthMm();

    // One map per mating. The keys match the field names of the columns below, and the dates are
    // already text.
    QVector<QVariantMap> rows;
    for (const MatingBookRow& m : b.rows)
        rows << QVariantMap{{QStringLiteral("Decktermin"), dateText(m.mating)},
                            {QStringLiteral("KatzeAnz"), m.female},
                            {QStringLiteral("Wurftermin"), dateText(m.expected)},
                            {QStringLiteral("Wurftag"), dateText(m.birth)},
                            {QStringLiteral("Erfolge"), m.result},
                            {QStringLiteral("Bemerkung"), m.remark}};
    r.setRows(rows);

    // The width kept at the right of the title band for today's date; the stud name ends before
    // it.
    const double dateW = 40.0;
    ReportBand& t = r.titleBand;
    t.heightMm = 8.5;
    // The 45 mm width is only a start; the finish callback resizes it to the translated title.
    t.addLabel(0.0, 0.0, 45.0, 8.0, QStringLiteral("Deckbuch von :"), TagBookTitle)
        .setName(QStringLiteral("Titel"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent)
        .setShrink(kSmallest);
    // A long name wraps under itself; the ruling follows it.
    t.addMemoText(45.0, 0.0, w - 45.0 - dateW, 8.0, constant(b.studName))
        .setName(QStringLiteral("Name"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent);
    t.addText(w - dateW, 1.5, dateW, 6.0, constant(dateText(o.today)))
        .setName(QStringLiteral("Datum"))
        .setPointSize(10.0)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // A 4 mm band under the title with a 0.4 mm accent ruling at 1.5 mm. It follows the name band
    // however far the name wraps.
    t.addChild(4.0, QStringLiteral("Linie")).addLine(0.0, 1.5, w, 1.5, 0.4).setColor(kAccent);

    struct Column {
        const char* field;
        const char* caption;
        int tag;
        double width; // 0: the rest
        bool wraps;
    };
    // The fixed widths add up to 195 mm. Bemerkung, with width 0, gets what remains of the content
    // width.
    const Column columns[] = {{"Decktermin", "Decktermin", TagMatingDate, 26.0, false},
                              {"KatzeAnz", "Katze", TagFemaleColumn, 72.0, true},
                              {"Wurftermin", "Wurftermin", TagExpectedBirth, 26.0, false},
                              {"Wurftag", "Wurftag", TagBirthDay, 26.0, false},
                              {"Erfolge", "Erfolge", TagResult, 45.0, true},
                              {"Bemerkung", "Bemerkung", TagRemark, 0.0, true}};
    ReportBand& h = r.columnHeader;
    h.heightMm = 7.0;
    // The filled frame lies behind the header captions; it is 6.5 mm tall inside the 7 mm band.
    h.addFrame(0.0, 0.0, w, 6.5, 0.0).setFill(kHeaderFill).setName(QStringLiteral("KopfHintergrund"));
    ReportBand& d = r.detail;
    d.heightMm = 6.0;
    double x = 0.0;
    for (const Column& col : columns) {
        // The column with width 0 takes the rest, measured from the current x.
        const double cw = col.width > 0.0 ? col.width : w - x;
        const QString field = QString::fromLatin1(col.field);
        // Captions and fields are inset by 1 mm on each side of their column.
        h.addLabel(x + 1.0, 1.0, cw - 2.0, 4.5, QString::fromUtf8(col.caption), col.tag)
            .setName(QStringLiteral("K") + field)
            .setPointSize(9.5)
            .setBold()
            .setColor(kAccent)
            .setShrink(kSmallest);
        // Wrapping columns use memo fields that make the row taller. The others stay on one line
        // and shrink.
        if (col.wraps)
            d.addMemoField(x + 1.0, 1.0, cw - 2.0, 4.5, field).setName(field).setPointSize(9.5);
        else
            d.addField(x + 1.0, 1.0, cw - 2.0, 4.5, field)
                .setName(field)
                .setPointSize(9.5)
                .setShrink(kSmallest);
        x += cw;
    }
    // The ruling above each row stays in place however far the row's texts wrap.
    d.addLine(0.0, 0.0, w, 0.0, 0.1).setColor(kRule);

    // The title gets its measured width plus 3 mm, capped at half the space left of the date, and
    // the name takes the rest up to the date. With w = 267 and a title measuring 38 mm: right =
    // 227, at = 41, and the name runs from 41 mm with a width of 186 mm. A very long title is
    // capped at 113.5 mm.
    finish(r, o, [&r, dateW, w] {
        // The name follows the title, whatever its language.
        ReportItem* title = r.item(QStringLiteral("Titel"));
        ReportItem* name = r.item(QStringLiteral("Name"));
        // If either item is not found, the layout keeps its initial positions.
        if (!title || !name) return;
        const double right = w - dateW;
        const double at = std::min(
            right / 2.0, ReportMetrics::textWidthMm(title->effectiveFont(r.font), title->text) + 3.0);
        title->rectMm.setWidth(at);
        name->rectMm = QRectF(at, name->rectMm.top(), right - at, name->rectMm.height());
    });
    return r;
}

// --- the program's entry points -----------------------------------------------------------------------

qint64 shownMating(ProgramServices& services) {
    AnimalWindow* animals = services.animalWindow();
    QWidget* window = animals ? animals->window() : nullptr;
    auto* page = window ? window->findChild<BreedingBookPage*>() : nullptr;
    if (!page || page->view() != BreedingBookPage::MaleView || !page->matings().isOpen()) return 0;
    Table& matings = page->matings().table();
    if (matings.isEmpty()) return 0;
    return matings.fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
}

// The titles callback is set only when global data exists. GetTitel takes an int, so the animal
// number is narrowed to int.
MatingReadOptions matingReadOptions(ProgramServices& services) {
    MatingReadOptions o;
    if (TDatenGlobal* global = services.globalData())
        o.titles = [global](qint64 animal) { return global->GetTitel(int(animal)); };
    o.declarationFile = declarationFile(services.database().dataDir());
    return o;
}

MatingReportOptions matingReportOptions(ProgramServices& services) {
    MatingReportOptions o;
    o.drucklinks = services.settings().Drucklinks;
    o.druckoben = services.settings().Druckoben;
    o.makerSite = services.settings().MakerPage;
    o.languageBase = services.languageBase();
    return o;
}

// Returns false when there is no current animal, on a storage error (which is reported), or when
// the stud or the mating is missing. An unreadable declaration file is reported, but the preview
// still opens without the text.
bool previewMatingCertificate(ProgramServices& services, QWidget* parent, qint64 entry) {
    const int stud = services.currentAnimal();
    if (stud <= 0) return false;
    if (entry <= 0) entry = shownMating(services);
    std::optional<MatingCertificate> data;
    const MatingReadOptions read = matingReadOptions(services);
    try {
        data = readMatingCertificate(services.database(), stud, entry, read);
    } catch (const std::exception& e) {
        // Any std::exception from reading is reported against the mating book table's file name,
        // even if it came from the animal or address tables.
        services.storageError(e, catalogue::fileNameOf(tables::deckbuch), parent);
        return false;
    }
    if (!data) return false;
    // The message adds the file path in native separators and the read error in parentheses.
    if (!data->freeTextError.isEmpty())
        services.message(matingmessages::DeclarationUnreadable, MessageService::Kind::Error,
                         MessageService::Ok,
                         QStringLiteral(" %1 (%2)")
                             .arg(QDir::toNativeSeparators(read.declarationFile), data->freeTextError),
                         parent);
    services.preview(matingCertificateReport(*data, matingReportOptions(services)).layout(), parent);
    return true;
}

// The expected birth dates use the gestation days from the settings. There is no entry choice: the
// book lists every mating of the current animal.
bool previewMatingBook(ProgramServices& services, QWidget* parent) {
    const int stud = services.currentAnimal();
    if (stud <= 0) return false;
    std::optional<MatingBook> data;
    try {
        data = readMatingBook(services.database(), stud, services.settings().TageTraechtigkeit);
    } catch (const std::exception& e) {
        services.storageError(e, catalogue::fileNameOf(tables::deckbuch), parent);
        return false;
    }
    if (!data) return false;
    services.preview(matingBookReport(*data, matingReportOptions(services)).layout(), parent);
    return true;
}

} // namespace qv
