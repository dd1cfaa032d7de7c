/*
 * Lays out the CFA entry form as a portrait report from a filled CfaEntry. cfaEntryReport writes
 * the title into the title band and then appends every section as child bands of it through
 * FormBuilder, one row band per line of fields, so the sections follow each other down the page in
 * call order. Each caption, box and heading carries a tag from the cfatags set and a name; the
 * tags let translateReport replace the German captions when another language is open. The typed
 * values are fixed into constant value functions when the report is built.
 */
#include "CfaEntryReport.h"

#include "CfaEntryTags.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"

namespace qv {

namespace {

using namespace cfatags;

// The heading and title colour, the box frame colour and the caption colour.
const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kMuted(0x50, 0x58, 0x60);

constexpr double kRow = 6.0;     // one row of fields
constexpr double kLabelPt = 8.5; // captions
constexpr double kValuePt = 9.5; // what was typed
// The smallest point size that shrinking text may reach.
constexpr double kSmallest = 6.0;

// The lambda holds its own copy of the text, so the report does not read the CfaEntry again after
// it is built.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// The pieces of the form, placed into the bands of one report.
class FormBuilder {
public:
    // The content width is read once; every x and width the builder takes is in millimetres inside
    // it.
    FormBuilder(ReportDefinition& r) : m_r(r), m_w(r.paper.contentWidthMm()) {}

    double width() const { return m_w; }

    // Each row is a new child of the title band, appended after the ones before it; the default
    // height is one 6 mm field row.
    ReportBand& row(const QString& name, double height = kRow) {
        return m_r.titleBand.addChild(height, name);
    }

    // A section heading with a rule under it; a second heading may share the band at `x2`.
    ReportBand& heading(const QString& text, int tag, const QString& name) {
        // The prefixes keep the heading's band ("Abschnitt") and label ("H") names apart from
        // field names built from the same word, as with Katze.
        ReportBand& b = row(QStringLiteral("Abschnitt") + name, 7.5);
        headingAt(b, 0.0, m_w, text, tag, name);
        return b;
    }
    void headingAt(ReportBand& b, double x, double w, const QString& text, int tag, const QString& name) {
        b.addLabel(x, 2.0, w, 5.0, text, tag)
            .setName(QStringLiteral("H") + name)
            .setPointSize(10.5)
            .setBold()
            .setColor(kAccent)
            .setShrink(kSmallest);
        // The rule sits at 7 mm, near the bottom of the 7.5 mm heading band.
        b.addLine(x, 7.0, x + w, 7.0, 0.25).setColor(kAccent);
    }

    // A caption and the value's box. Wide values wrap inside their box, which grows with the band; narrow
    // ones are set smaller.
    void field(ReportBand& b, double x, double labelW, double w, const QString& label, int tag,
               const QString& name, const QString& value, bool wraps = true) {
        // The caption takes labelW less 1 mm, leaving a gap before the value box.
        b.addLabel(x, 1.2, labelW - 1.0, 4.0, label, tag)
            .setName(QStringLiteral("L") + name)
            .setPointSize(kLabelPt)
            .setColor(kMuted)
            .setShrink(kSmallest);
        // Example: x 0, labelW 28 and w 90 put the value box at 28 mm with a width of 62 mm; the
        // text inside is inset 1 mm on each side, so it is 60 mm wide.
        const double vx = x + labelW, vw = w - labelW;
        // The frame stretches with the band, so when a memo value wraps onto more lines its box
        // grows with it.
        b.addFrame(vx, 0.5, vw, kRow - 0.5, 0.1)
            .setColor(kRule)
            .setStretch()
            .setName(QStringLiteral("F") + name);
        // wraps picks a memo that breaks lines; otherwise the value stays on one line and shrinks
        // down to kSmallest.
        if (wraps)
            b.addMemoText(vx + 1.0, 1.0, vw - 2.0, 4.5, constant(value)).setName(name).setPointSize(kValuePt);
        else
            b.addText(vx + 1.0, 1.0, vw - 2.0, 4.5, constant(value))
                .setName(name)
                .setPointSize(kValuePt)
                .setShrink(kSmallest);
    }

    // A box with "X" in it when ticked, and its caption.
    void box(ReportBand& b, double x, double y, double w, bool ticked, const QString& label, int tag,
             const QString& name) {
        // A 3.8 mm square; the caption starts 5 mm to the right of it, so w includes the box.
        b.addFrame(x, y + 0.5, 3.8, 3.8, 0.2).setName(QStringLiteral("B") + name);
        if (ticked)
            b.addText(x, y + 0.4, 3.8, 3.8, constant(QStringLiteral("X")))
                .setName(QStringLiteral("X") + name)
                .setPointSize(9.0)
                .setBold()
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        b.addLabel(x + 5.0, y + 0.3, w - 5.0, 4.0, label, tag)
            .setName(QStringLiteral("L") + name)
            .setPointSize(kLabelPt)
            .setShrink(kSmallest);
    }

    // A yes/no choice: its caption and the two boxes.
    void yesNo(ReportBand& b, double x, double labelW, const QString& label, int tag, const QString& name,
               cfa::YesNo value) {
        b.addLabel(x, 1.2, labelW - 1.0, 4.0, label, tag)
            .setName(QStringLiteral("L") + name)
            .setPointSize(kLabelPt)
            .setColor(kMuted)
            .setShrink(kSmallest);
        // The Ja box sits right after the caption and Nein 20 mm further on; None ticks neither
        // box.
        box(b, x + labelW, 0.8, 20.0, value == cfa::YesNo::Yes, QStringLiteral("Ja"), Yes,
            name + QStringLiteral("Ja"));
        box(b, x + labelW + 20.0, 0.8, 20.0, value == cfa::YesNo::No, QStringLiteral("Nein"), No,
            name + QStringLiteral("Nein"));
    }

private:
    ReportDefinition& m_r;
    double m_w;
};

} // namespace

// Copies the margins and the maker site from the settings; the language base is passed through
// unchanged.
CfaReportOptions cfaReportOptions(const tsysteminfo& settings, int languageBase) {
    CfaReportOptions o;
    o.drucklinks = settings.Drucklinks;
    o.druckoben = settings.Druckoben;
    o.makerSite = settings.MakerPage;
    o.languageBase = languageBase;
    return o;
}

ReportDefinition cfaEntryReport(const CfaEntry& e, const CfaReportOptions& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Anmeldeformular - Katzenausstellung CFA");
    r.titleTag = Heading;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    FormBuilder f(r);
    const double w = f.width();
    // Two half columns with a 3 mm gap: for a 190 mm content width half is 95, the right column
    // starts at 96.5 and each half is 93.5 wide.
    const double half = w / 2.0, gap = 3.0;
    const double right = half + gap / 2.0, halfW = half - gap / 2.0;

    ReportBand& t = r.titleBand;
    // The title band holds only the title and its rule; the rows added later become its children.
    t.heightMm = 11.0;
    t.addLabel(0.0, 0.0, w, 8.0, r.title, Heading)
        .setName(QStringLiteral("Titel"))
        .setPointSize(15.0)
        .setBold()
        .setColor(kAccent)
        .setShrink(9.0);
    // The rule lies at 9 mm, under the 8 mm title label.
    t.addLine(0.0, 9.0, w, 9.0, 0.4).setColor(kAccent);

    // The show.
    f.heading(QStringLiteral("Ausstellung"), ShowGroup, QStringLiteral("Ausstellung"));
    {
        ReportBand& b = f.row(QStringLiteral("Show"));
        f.field(b, 0.0, 32.0, halfW, QStringLiteral("Ausstellungsdatum:"), ShowDate, QStringLiteral("ADatum"),
                e.showDate, false);
        f.field(b, right, 30.0, halfW, QStringLiteral("Ausstellungsort:"), ShowPlace, QStringLiteral("AOrt"),
                e.showPlace);
        ReportBand& c = f.row(QStringLiteral("Verein"));
        f.field(c, 0.0, 32.0, w, QStringLiteral("Verein:"), Club, QStringLiteral("Verein"), e.club);
    }

    // The exhibitor.
    const double lw = 28.0;
    f.heading(QStringLiteral("Aussteller"), ExhibitorGroup, QStringLiteral("Aussteller"));
    {
        ReportBand& a = f.row(QStringLiteral("Aussteller"));
        f.field(a, 0.0, lw, w, QStringLiteral("Aussteller:"), Exhibitor, QStringLiteral("Aussteller"),
                e.exhibitor);
        ReportBand& s = f.row(QStringLiteral("AStrasse"));
        f.field(s, 0.0, lw, halfW, QStringLiteral("Straße:"), Street, QStringLiteral("Strasse"), e.street);
        f.field(s, right, lw, halfW, QStringLiteral("Telefon:"), Phone, QStringLiteral("Telefon"), e.phone,
                false);
        ReportBand& p = f.row(QStringLiteral("AOrt"));
        // PLZ gets a 22 mm value box after its 28 mm caption; Ort starts 2 mm later at 52 mm with
        // a 10 mm caption and fills the rest of the left half.
        f.field(p, 0.0, lw, lw + 22.0, QStringLiteral("PLZ:"), Zip, QStringLiteral("PLZ"), e.zip, false);
        f.field(p, lw + 24.0, 10.0, halfW - lw - 24.0, QStringLiteral("Ort:"), City, QStringLiteral("Ort"),
                e.city);
        f.field(p, right, lw, halfW, QStringLiteral("Fax:"), Fax, QStringLiteral("Fax"), e.fax, false);
        ReportBand& l = f.row(QStringLiteral("ALand"));
        f.field(l, 0.0, lw, halfW, QStringLiteral("Land:"), Country, QStringLiteral("Land"), e.country);
    }

    // The cat.
    f.heading(QStringLiteral("Katze"), CatGroup, QStringLiteral("Katze"));
    {
        ReportBand& n = f.row(QStringLiteral("KName"));
        f.field(n, 0.0, lw, w, QStringLiteral("Name der Katze:"), CatName, QStringLiteral("Katze"),
                e.catName);
        ReportBand& d = f.row(QStringLiteral("KGeb"));
        f.field(d, 0.0, lw, halfW, QStringLiteral("Geb.Datum:"), BirthDate, QStringLiteral("GebDatum"),
                e.birthDate, false);
        f.field(d, right, lw, halfW, QStringLiteral("CFA Reg.no.:"), Registration, QStringLiteral("RegNo"),
                e.registration);
        ReportBand& b = f.row(QStringLiteral("KRasse"));
        f.field(b, 0.0, lw, halfW, QStringLiteral("Rasse:"), Breed, QStringLiteral("Rasse"), e.breed);
        f.field(b, right, lw, halfW, QStringLiteral("Geschlecht:"), Sex, QStringLiteral("Geschlecht"), e.sex,
                false);
        ReportBand& c = f.row(QStringLiteral("KFarbe"));
        f.field(c, 0.0, lw, halfW, QStringLiteral("Farbe:"), Colour, QStringLiteral("Farbe"), e.colour);
        f.field(c, right, lw, halfW, QStringLiteral("Farbklassen no:"), ColourClass,
                QStringLiteral("Farbklasse"), e.colourClass, false);
        ReportBand& y = f.row(QStringLiteral("KAugen"));
        f.field(y, 0.0, lw, halfW, QStringLiteral("Augenfarbe:"), EyeColour, QStringLiteral("Augenfarbe"),
                e.eyeColour);
        ReportBand& z = f.row(QStringLiteral("KZuechter"));
        f.field(z, 0.0, lw, w, QStringLiteral("Züchter:"), Breeder, QStringLiteral("Zuechter"), e.breeder);
        ReportBand& v = f.row(QStringLiteral("KVater"));
        f.field(v, 0.0, lw, w, QStringLiteral("Vater:"), Father, QStringLiteral("Vater"), e.father);
        ReportBand& m = f.row(QStringLiteral("KMutter"));
        f.field(m, 0.0, lw, w, QStringLiteral("Mutter:"), Mother, QStringLiteral("Mutter"), e.mother);
    }

    // The agent.
    f.heading(QStringLiteral("Vertreter"), AgentGroup, QStringLiteral("VertreterBlock"));
    {
        ReportBand& a = f.row(QStringLiteral("Vertreter"));
        f.field(a, 0.0, lw, halfW, QStringLiteral("Vertreter:"), Agent, QStringLiteral("Vertreter"), e.agent);
        // The agent block reuses the exhibitor's caption tags (Phone, Street, Country, Zip, City)
        // under its own V-prefixed names, so both blocks are translated the same way.
        f.field(a, right, lw, halfW, QStringLiteral("Telefon:"), Phone, QStringLiteral("VTelefon"),
                e.agentPhone, false);
        ReportBand& s = f.row(QStringLiteral("VStrasse"));
        f.field(s, 0.0, lw, halfW, QStringLiteral("Straße:"), Street, QStringLiteral("VStrasse"),
                e.agentStreet);
        f.field(s, right, lw, halfW, QStringLiteral("Land:"), Country, QStringLiteral("VLand"),
                e.agentCountry);
        ReportBand& p = f.row(QStringLiteral("VOrt"));
        f.field(p, 0.0, lw, lw + 22.0, QStringLiteral("PLZ:"), Zip, QStringLiteral("VPLZ"), e.agentZip,
                false);
        // Unlike the exhibitor's Ort, the agent's runs to the full width because no field stands
        // to its right.
        f.field(p, lw + 24.0, 10.0, w - lw - 24.0, QStringLiteral("Ort:"), City, QStringLiteral("VOrt"),
                e.agentCity);
    }

    // The classes in three columns.
    f.heading(QStringLiteral("Klassen"), Classes, QStringLiteral("Klassen"));
    {
        // Three equal columns; each caption and box is 2 mm narrower than its column.
        const double colW = w / 3.0;
        ReportBand& head = f.row(QStringLiteral("KlassenKopf"), 6.0);
        const QString columns[] = {QStringLiteral("Non Championship"), QStringLiteral("Championship"),
                                   QStringLiteral("Premiership")};
        const int columnTags[] = {NonChampionship, Championship, Premiership};
        for (int c = 0; c < 3; ++c)
            head.addLabel(c * colW, 1.0, colW - 2.0, 4.5, columns[c], columnTags[c])
                .setName(QStringLiteral("LSpalte%1").arg(c + 1))
                .setPointSize(9.0)
                .setBold()
                .setShrink(kSmallest);
        // classTag gives the tag for a column and row; the names run from Klasse1_1 to Klasse3_6
        // where rows exist.
        const auto column = [&](int c, int row, const char* caption, bool ticked, ReportBand& b) {
            f.box(b, c * colW, 0.5, colW - 2.0, ticked, QString::fromLatin1(caption), classTag(c, row),
                  QStringLiteral("Klasse%1_%2").arg(c + 1).arg(row + 1));
        };
        // The six rows follow the longest column; Championship and Premiership have four classes
        // each, so rows 5 and 6 carry only the Non Championship box.
        for (int i = 0; i < int(cfa::NonChampionshipClasses.size()); ++i) {
            ReportBand& b = f.row(QStringLiteral("Klassen%1").arg(i + 1), 5.5);
            column(0, i, cfa::NonChampionshipClasses[i], e.nonChampionship[i], b);
            if (i < int(cfa::ChampionshipClasses.size()))
                column(1, i, cfa::ChampionshipClasses[i], e.championship[i], b);
            if (i < int(cfa::PremiershipClasses.size()))
                column(2, i, cfa::PremiershipClasses[i], e.premiership[i], b);
        }
    }

    // The yes/no choices and the cage on the left, the region on the right.
    {
        // This heading band is built by hand because two headings share it, Angaben on the left
        // half and the region on the right.
        ReportBand& head = f.row(QStringLiteral("AbschnittAngaben"), 7.5);
        f.headingAt(head, 0.0, halfW, QStringLiteral("Angaben"), ChoicesGroup, QStringLiteral("Angaben"));
        f.headingAt(head, right, halfW, QStringLiteral("Nummer Ihrer Region"), Region,
                    QStringLiteral("Region"));
        const double regionW = halfW / 3.0;
        const auto regions = [&](ReportBand& b, int line) {
            for (int c = 0; c < 3; ++c) {
                const int i = line * 3 + c;
                f.box(b, right + c * regionW, 0.8, regionW - 1.0, e.region == i + 1,
                      QString::fromLatin1(cfa::Regions[i]), Region + 1 + i,
                      QStringLiteral("Region%1").arg(i + 1));
            }
        };
        const double yw = 34.0;
        ReportBand& a = f.row(QStringLiteral("Verkaeuflich"));
        f.yesNo(a, 0.0, yw, QStringLiteral("Verkäuflich"), ForSale, QStringLiteral("Verkaeuflich"),
                e.forSale);
        // Each yes/no row also carries one line of three regions, so the three choice rows and the
        // region grid line up.
        regions(a, 0);
        ReportBand& b = f.row(QStringLiteral("Extrakaefig"));
        f.yesNo(b, 0.0, yw, QStringLiteral("Extrakäfig"), ExtraCage, QStringLiteral("Extrakaefig"),
                e.extraCage);
        regions(b, 1);
        ReportBand& c = f.row(QStringLiteral("Pflegeplatz"));
        f.yesNo(c, 0.0, yw, QStringLiteral("Pflegeplatz"), CarePlace, QStringLiteral("Pflegeplatz"),
                e.carePlace);
        regions(c, 2);
        // The cage field is only as wide as the left half, with nothing to its right.
        ReportBand& d = f.row(QStringLiteral("KaefigNeben"));
        f.field(d, 0.0, yw, halfW, QStringLiteral("Käfig neben:"), CageNext, QStringLiteral("KaefigNeben"),
                e.cageNext);
    }

    // The membership.
    f.heading(QStringLiteral("Mitgliedschaft"), MembershipGroup, QStringLiteral("Mitgliedschaft"));
    {
        ReportBand& a = f.row(QStringLiteral("Mitglied"));
        // A 50 mm caption makes room for the long membership text; the value is membershipClub,
        // which setClub fills from the club.
        f.field(a, 0.0, 50.0, w, QStringLiteral("Ich bin Vereinsmitglied beim"), MembershipLine,
                QStringLiteral("Mitgliedschaft"), e.membershipClub);
        ReportBand& b = f.row(QStringLiteral("MitgliedJaNein"));
        f.yesNo(b, 0.0, 50.0, QStringLiteral("Vereinsmitglied"), Member, QStringLiteral("Mitglied"),
                e.member);
        // The Idnr field shares the yes/no row, in the right half.
        f.field(b, right, lw, halfW, QStringLiteral("Idnr.:"), IdNumber, QStringLiteral("Idnr"), e.idNumber,
                false);
    }

    // Room to sign.
    {
        // The band is 14 mm tall so the caption at 8 mm and the line at 12 mm leave room above
        // them for a signature.
        ReportBand& s = f.row(QStringLiteral("Unterschrift"), 14.0);
        s.addLabel(0.0, 8.0, 50.0, 4.5, QStringLiteral("Datum, Unterschrift:"), Signature)
            .setName(QStringLiteral("LUnterschrift"))
            .setPointSize(kLabelPt)
            .setColor(kMuted)
            .setShrink(kSmallest);
        // The signature line starts where the 50 mm caption ends.
        s.addLine(50.0, 12.0, w, 12.0, 0.2).setName(QStringLiteral("UnterschriftLinie"));
    }

    r.addStandardPageFooter(makerFooterText(o.makerSite), Page);
    // Translation runs only for a non-German base with the language table open; otherwise the
    // German captions stay.
    if (o.languageBase != 0 && LanguageService::instance().isLanguageOpen())
        translateReport(r, o.languageBase);
    return r;
}

} // namespace qv
