/*
 * Builds a two-sided show entry form as report definitions: the front takes the classes, the dog,
 * the owner, the fees, the competitions and the declarations, and the back takes the cropping ban,
 * the group entries and junior handling. Each side fills the title band of one definition through
 * the Side helper, placing every item at absolute millimetre positions while a running y moves
 * down the page. The order per side is fixed: start() sets up paper and font, head() draws the
 * shared top and returns the first free y, the side adds its items, and finish() adds the footer
 * and sets the font family on every item. showEntryDocument() lays out the front, the back, or
 * both one after the other, and showEntryLogo() supplies the logo pictures.
 */
#include "ReportMeldeHund.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace qv {
namespace {

using namespace showentry;

// box() draws the frame at this side length, and choice() starts its caption kBox + 1 mm to the
// right of the box.
constexpr double kBox = 3.4;     // side of an "X" box
constexpr double kLabelPt = 7.0; // static texts
constexpr double kSmallPt = 6.0; // notes
constexpr double kValuePt = 9.0; // filled values
constexpr double kLeastPt = 5.0; // values shrink down to this size
// Passed to addStandardPageFooter together with the maker footer text when finish() runs.
constexpr int kPageTag = 722;    // "Seite"
const QColor kRule(0x70, 0x70, 0x70);

// The lambda captures its own copy of the text and ignores the context, so the item prints the
// same text wherever it is laid out.
ReportValueFn constant(const QString& text) {
    return [text](const ReportContext&) { return QVariant(text); };
}

// The builder of one side: one band covering the page, items at fixed positions.
struct Side {
    // A reference into the definition's band, so a Side is only usable while that ReportDefinition
    // is alive and its band is not moved.
    ReportBand& band;
    // The content width in millimetres, used for full-width headings, rules and notes and as the
    // right edge of most rows.
    double width;

    // Every fixed caption goes through here with a shrink floor of 4.5, so callers only choose
    // position, size and point size.
    ReportItem& label(double x, double y, double w, double h, const QString& text, double pt = kLabelPt) {
        return band.addLabel(x, y, w, h, text).setPointSize(pt).setShrink(4.5);
    }
    // Static text over several lines.
    ReportItem& note(double x, double y, double w, double h, const QString& text, double pt = kSmallPt) {
        // Memo items take texts long enough to need several lines, such as the declarations and
        // the legal notes.
        return band.addMemo(x, y, w, h, text).setPointSize(pt);
    }
    // A filled value printed as typed on a ruled line.
    ReportItem& value(double x, double y, double w, const QString& name, const QString& text,
                      double pt = kValuePt) {
        // The rule sits 4.6 mm below the top, just under the 4.5 mm high text, and gets "Linie"
        // plus the value's name, so each value produces two named items. The text is inset 0.5 mm
        // on both sides, which makes it w - 1 mm wide.
        band.addLine(x, y + 4.6, x + w, y + 4.6, 0.1).setColor(kRule).setName(QStringLiteral("Linie") + name);
        return band.addText(x + 0.5, y, w - 1.0, 4.5, constant(text))
            .setName(name)
            .setPointSize(pt)
            .setShrink(kLeastPt);
    }
    // A caption and its value on one line.
    ReportItem& field(double x, double y, double labelW, double w, const QString& caption,
                      const QString& name, const QString& text) {
        // The caption sits 0.6 mm lower so that it lines up with the larger value font, and it
        // stops 1 mm before the value. w is the width of caption and value together: field(0, y,
        // 42, left, …) gives a caption 41 mm wide and a value from 42 mm to left.
        label(x, y + 0.6, labelW - 1.0, 4.0, caption).setName(QStringLiteral("L") + name);
        return value(x + labelW, y, w - labelW, name, text);
    }
    // An "X" box: a small frame, with the "X" inside when ticked.
    void box(double x, double y, const QString& name, bool ticked) {
        // The frame is always drawn; the "X" is added only when ticked. The frame is named
        // "Kasten" plus name, while the "X" carries the bare name, so an unticked box has no item
        // with that name.
        band.addFrame(x, y, kBox, kBox, 0.2).setName(QStringLiteral("Kasten") + name);
        if (ticked)
            band.addLabel(x, y - 0.3, kBox, kBox + 0.3, QStringLiteral("X"))
                .setName(name)
                .setPointSize(8.0)
                .setBold()
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // A box followed by its caption.
    void choice(double x, double y, double w, const QString& name, bool ticked, const QString& caption,
                double pt = kLabelPt) {
        box(x, y, name, ticked);
        // The caption starts 1 mm right of the box and 0.2 mm higher, and its width is w minus the
        // box and that gap.
        label(x + kBox + 1.0, y - 0.2, w - kBox - 1.0, 4.0, caption, pt).setName(QStringLiteral("L") + name);
    }
    ReportItem& heading(double y, const QString& text, double pt = 8.0) {
        // Headings always span the full width and are bold; the caller names them.
        return label(0.0, y, width, 4.5, text, pt).setBold();
    }
    // A rule from the left edge to the full content width; the callers use 0.2 between sections
    // and the default 0.3 under the back's cropping ban.
    void rule(double y, double pen = 0.3) { band.addLine(0.0, y, width, y, pen); }
};

// Looks for folder/name.png, then .bmp, .jpg and .jpeg, and returns the first that exists as a
// regular file. An empty folder or no match gives an empty string, which sends showEntryLogo to
// its drawn placeholder.
QString logoFile(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return {};
    const QDir dir(folder);
    for (const char* ext : {"png", "bmp", "jpg", "jpeg"}) {
        const QFileInfo file(dir.filePath(name + u'.' + QLatin1String(ext)));
        if (file.isFile()) return file.filePath();
    }
    return {};
}

// Report units of 1/96 inch to millimetres.
double unitsMm(int units) {
    // At 96 units per inch, the 113 units of the VDH logo width give 113 × 25.4 / 96 ≈ 29.9 mm.
    return units * 25.4 / 96.0;
}

// Heading, club, logos: the top of both sides.
double head(ReportDefinition& r, Side& s, const Form& f, int variant, const ShowEntryReportOptions& o,
            bool back) {
    // Only variant 2 draws the two logos, and only that variant leaves the club value empty.
    const bool national = variant == 2;
    // These logo sizes match the pixel sizes passed to showEntryLogo below, so a placeholder keeps
    // the aspect of the printed box.
    const double vdhW = unitsMm(113), vdhH = unitsMm(69), fciW = unitsMm(71), fciH = unitsMm(71);
    // The heading column lies between the two logo areas with 3 mm on each side. This space is
    // kept even when no logos are drawn, so the heading sits in the same place in every variant.
    const double textX = vdhW + 3.0, textW = s.width - vdhW - fciW - 6.0;
    if (national) {
        s.band.addPicture(0.0, 0.0, vdhW, vdhH, showEntryLogo(o.logoFolder, QStringLiteral("vdh"), {113, 69}))
            .setName(QStringLiteral("LogoVDH"));
        s.band
            .addPicture(s.width - fciW, 0.0, fciW, fciH,
                        showEntryLogo(o.logoFolder, QStringLiteral("fci"), {71, 71}))
            .setName(QStringLiteral("LogoFCI"));
    }
    s.note(textX, 0.0, textW, 9.5,
           QStringLiteral("Neutraler Meldeschein für alle Internationalen- und Nationalen Zuchtschauen"),
           10.5)
        .setName(QStringLiteral("Ueberschrift"))
        .setBold()
        .setAlignment(Qt::AlignHCenter);
    s.note(textX, 9.5, textW, 5.6,
           QStringLiteral("Entry form for all international and national shows / Feuille d'inscription pour "
                          "toutes les expositions internationales et nationales"),
           kSmallPt)
        .setName(QStringLiteral("UeberschriftEF"))
        .setAlignment(Qt::AlignHCenter);
    // The back gets an extra line here, which pushes the association line down by 4 mm (15.5 to
    // 19.5) and the returned start by the same amount (21 to 25).
    if (back)
        s.label(textX, 15.3, textW, 4.0, QStringLiteral("-Rückseite- / -Reverse- / -Verso-"), 8.0)
            .setName(QStringLiteral("Rueckseite"))
            .setBold()
            .setAlignment(Qt::AlignHCenter);
    // The fixed caption takes 62 % of the heading column and the club value takes the remaining 38
    // %, starting 1 mm after it.
    s.label(textX, back ? 19.5 : 15.5, textW * 0.62, 4.0,
            QStringLiteral("Meldeschein für alle Intern. u. Allg. Zuchtschauen des"))
        .setName(QStringLiteral("LVerband"))
        .setAlignment(Qt::AlignRight);
    // The club value is raised 0.4 mm against its caption, matching the offset field() uses
    // between a caption and its value.
    s.band
        .addText(textX + textW * 0.62 + 1.0, back ? 19.1 : 15.1, textW * 0.38 - 1.0, 4.5,
                 constant(national ? QString() : f.club))
        .setName(QStringLiteral("Verband"))
        .setPointSize(kValuePt)
        .setBold()
        .setShrink(kLeastPt);
    // head() also sets the definition's title, so each side carries its own name.
    r.title = back ? QStringLiteral("Meldeschein Rückseite") : QStringLiteral("Meldeschein");
    // The y where the caller places its first section.
    return back ? 25.0 : 21.0;
}

// Must run after every item of the side is added, because the font loop only reaches items that
// exist at that point.
void finish(ReportDefinition& r, const ShowEntryReportOptions& o) {
    r.addStandardPageFooter(makerFooterText(o.makerSite), kPageTag);
    // The whole form in the serif face, whatever the item's own font says of its size and weight.
    r.forEachBand([&r](ReportBand& band) {
        for (ReportItem& item : band.items) {
            // Keeps the size and weight the item resolves to and replaces only the family.
            QFont f = item.effectiveFont(r.font);
            f.setFamily(r.font.family());
            item.font = f;
        }
    });
}

// Every side starts here: a portrait page with print offsets from o.drucklinks and o.druckoben,
// and a 7 pt serif base font that items without their own size inherit.
ReportDefinition start(const ShowEntryReportOptions& o) {
    ReportDefinition r;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    QFont font(QStringLiteral("DejaVu Serif"));
    // The style hint lets Qt substitute another serif face when DejaVu Serif is not installed.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(kLabelPt);
    r.font = font;
    return r;
}

} // namespace

// Returns the logo file's image when one is found and decodes. Otherwise it draws a placeholder, a
// white frame with the upper-cased name in the middle, so the form always has a picture in that
// place.
QImage showEntryLogo(const QString& folder, const QString& name, QSize pixels) {
    const QString file = logoFile(folder, name);
    if (!file.isEmpty()) {
        QImage image(file);
        if (!image.isNull()) return image;
    }
    // Four times the report units, so that the letters stay sharp in print.
    QImage image(pixels * 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    pen.setWidth(6);
    p.setPen(pen);
    // With a 6 pixel pen, a rectangle starting at 3 and 7 pixels smaller than the image keeps the
    // stroke inside it: for a 452 pixel width it runs from 3 to 448.
    p.drawRect(QRect(QPoint(3, 3), image.size() - QSize(7, 7)));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    // Letters a third of the image height: 276 / 3 = 92 pixels for the VDH placeholder.
    font.setPixelSize(image.height() / 3);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, name.toUpper());
    return image;
}

// Builds the front side top to bottom in the single title band; each section advances y by its own
// height plus a gap, so moving a section shifts everything below it.
ReportDefinition reportMeldeHund(const Form& f, int variant, const ShowEntryReportOptions& o) {
    ReportDefinition r = start(o);
    ReportBand& b = r.titleBand;
    // The width is read after start() has set orientation and offsets, so it reflects that paper
    // setup.
    Side s{b, r.paper.contentWidthMm()};
    const double w = s.width;
    double y = head(r, s, f, variant, o, false);

    // Show place and date; the box the show office fills in.
    const double officeW = 52.0, left = w - officeW - 3.0;
    // The show place and date stop at left, 3 mm before the office box, which is 52 mm wide at the
    // right edge.
    s.field(0.0, y, 42.0, left, QStringLiteral("Zuchtschau / Show / Exposition:"), QStringLiteral("AOrt"),
            f.showPlace);
    s.field(0.0, y + 6.0, 42.0, left, QStringLiteral("Datum / Date / Date:"), QStringLiteral("ADatum"),
            f.showDate);
    // The office box starts 1 mm above y and is 13 mm high, matching the y += 13 below; it only
    // holds captions for the show office.
    b.addFrame(w - officeW, y - 1.0, officeW, 13.0, 0.3).setName(QStringLiteral("RahmenBuero"));
    s.label(w - officeW + 1.0, y - 0.5, officeW - 2.0, 3.5,
            QStringLiteral("Bitte nicht ausfüllen! / Do not fill in! / Ne pas remplir!"), kSmallPt)
        .setName(QStringLiteral("LNichtAusfuellen"))
        .setBold();
    s.label(w - officeW + 1.0, y + 3.5, officeW - 2.0, 4.0, QStringLiteral("Einlauf Nr.:"))
        .setName(QStringLiteral("LEinlauf"));
    s.label(w - officeW + 1.0, y + 7.5, officeW - 2.0, 4.0, QStringLiteral("Rassen Nr.:"))
        .setName(QStringLiteral("LRassenNr"));
    y += 13.0;

    // Classes: the first four take part in the CACIB competition.
    s.heading(y, QStringLiteral("Meldung in / Entries for / Inscription en:"))
        .setName(QStringLiteral("LKlassen"));
    // The class list and several rows below split the width at this middle line.
    const double half = w / 2.0;
    s.label(
         0.0, y + 4.5, w, 3.5,
         QStringLiteral("Nur diese Klassen nehmen am CACIB-Wettbewerb teil / Only these classes compete for "
                        "the CACIB / Seules ces classes concourent pour le CACIB"),
         kSmallPt)
        .setName(QStringLiteral("LCacib"))
        .setItalic();
    // The order has to match ClassNames and f.classes, because all three are read with the same
    // index.
    const QString classTexts[Classes] = {
        QStringLiteral("Championklasse, mit Ch.Titel ab 15 Monate / Champion Class with recognized Ch.Title "
                       "from 15 months / Classe champion"),
        QStringLiteral(
            "Gebrauchshund-Klasse, mit Ausbildungskennzeichen ab 15 Monate / Working Class from 15 "
            "months / Classe travail"),
        QStringLiteral("Offene Klasse, ab 15 Monate / Open Class from 15 months / Classe ouverte"),
        QStringLiteral("Jüngstenklasse, 6-9 Monate / Puppy-Class 6-9 months / Classe puppy"),
        QStringLiteral("Jugendklasse, 9-18 Monate / Youth Class 9-18 months / Classe jeune"),
        QStringLiteral("Ehrenklasse / Honorary Class / Classe d'honneur"),
        QStringLiteral("Veteranenklasse, ab 8 Jahre / Veteran Class from 8 years old / Classe vétéran"),
        QStringLiteral("Zwischenklasse 15 - 24 Monate / Interim Class 15-24 months / Classe intermédiaire"),
    };
    for (int i = 0; i < Classes; ++i) {
        // Indices 0–3 fill the left column, the rest fill the right column. i % 4 aligns the rows:
        // i = 5 lands in the right column at y + 8.5 + 5.7.
        const double x = i < 4 ? 0.0 : half + 1.0;
        const double cy = y + 8.5 + (i % 4) * 5.7;
        const QString name = QStringLiteral("X") + QLatin1String(ClassNames[i]);
        s.box(x, cy, name, f.classes[i]);
        s.note(x + kBox + 1.0, cy - 0.3, half - kBox - 3.0, 5.6, classTexts[i])
            .setName(QStringLiteral("L") + QLatin1String(ClassNames[i]));
    }
    // Advances past four rows of 5.7 mm, the height of one column.
    y += 8.5 + 4 * 5.7;
    s.rule(y, 0.2);
    y += 1.5;

    // Breed, cropping, colour and sex, coat type, size.
    s.field(0.0, y, 30.0, w, QStringLiteral("Rasse / Breed / Race:"), QStringLiteral("Rasse"), f.breed);
    y += 6.5;
    s.label(0.0, y, 40.0, 4.0, QStringLiteral("Kupiert / cropped, docked / coupé:"))
        .setName(QStringLiteral("LKupiert"))
        .setBold();
    // The three cropping choices sit at fixed x positions after the bold caption; each is ticked
    // from its own flag, so any combination can print.
    s.choice(42.0, y, 30.0, QStringLiteral("XKupiertNein"), f.notCropped, QStringLiteral("Nein / no / non"));
    s.choice(74.0, y, 36.0, QStringLiteral("XOhren"), f.ears, QStringLiteral("Ohren / ears / oreilles"));
    s.choice(112.0, y, 34.0, QStringLiteral("XRute"), f.tail, QStringLiteral("Rute / tail / queue"));
    y += 5.0;
    // The medical and hunting lines are each 4.2 mm apart, with a 3.2 mm high note beside the box.
    s.box(0.0, y, QStringLiteral("XMedizin"), f.medical);
    s.note(kBox + 1.0, y - 0.3, w - kBox - 1.0, 3.2,
           QStringLiteral("Medizinische Indikation (Bescheinigung ist beizufügen) / Medical indication "
                          "(Certificate must be enclosed) / Indication médicale (joindre le certificat)"),
           kSmallPt)
        .setName(QStringLiteral("LXMedizin"));
    y += 4.2;
    s.box(0.0, y, QStringLiteral("XJagd"), f.hunting);
    s.note(kBox + 1.0, y - 0.3, w - kBox - 1.0, 3.2,
           QStringLiteral("Jagdliche Verwendung gemäß deutschem Tierschutzgesetz / Used for hunting under "
                          "the German animal welfare act / Utilisé pour la chasse selon la loi allemande sur "
                          "la protection des animaux"),
           kSmallPt)
        .setName(QStringLiteral("LXJagd"));
    y += 4.2;
    s.note(
         0.0, y, w, 5.8,
         QStringLiteral("Kupierte Hunde werden nur mit tierärztlicher Bescheinigung zugelassen; sie muss bis "
                        "zum Meldeschluss vorliegen. / Cropped or docked dogs are admitted only with a "
                        "veterinary certificate, to be received by the closing date. / Les chiens coupés ne "
                        "sont admis qu'avec un certificat vétérinaire, à remettre avant la clôture des "
                        "inscriptions."),
         kSmallPt)
        .setName(QStringLiteral("LKupierverbot"))
        .setItalic();
    y += 6.2;
    s.field(0.0, y, 30.0, half, QStringLiteral("Farbe / Color / Couleur:"), QStringLiteral("Farbe"),
            f.colour);
    s.label(half + 2.0, y + 0.6, 29.0, 4.0, QStringLiteral("Geschlecht / Sex / Sexe:"))
        .setName(QStringLiteral("LGeschlecht"));
    // The dog box is ticked when sex is Dog and the bitch box for any other value, so exactly one
    // of the two always shows an "X".
    s.choice(half + 31.0, y + 0.8, 28.0, QStringLiteral("XRuede"), f.sex == Dog,
             QStringLiteral("Rüde / Dog / Mâle"));
    s.choice(half + 60.0, y + 0.8, w - half - 60.0, QStringLiteral("XHuendin"), f.sex != Dog,
             QStringLiteral("Hündin / Bitch / Femelle"));
    y += 6.5;
    // Choices start at 27 + i × 29 mm and are 28 mm wide; the last one takes what is left, w − 27
    // − 4 × 29 = w − 143 mm.
    const double rowLabel = 27.0, cell = 29.0; // the last item takes the rest
    s.label(0.0, y, rowLabel - 1.0, 4.0, QStringLiteral("Haarart / Hair / Poil:"))
        .setName(QStringLiteral("LHaarart"));
    const QString coats[CoatTypes] = {
        QStringLiteral("kurzh. / short / court"), QStringLiteral("langh. / long / long"),
        QStringLiteral("rauh. / rough / dur"), QStringLiteral("stockh. / rough / dur"),
        QStringLiteral("drahth. / rough / dur")};
    // Parallel to coats: entry i names the box of coat type i.
    const char* coatNames[CoatTypes] = {"XKurzh", "XLangh", "XRauh", "XStockh", "XDrahth"};
    // A box is ticked only when f.coat equals its index, so a coat value outside 0 … CoatTypes − 1
    // leaves every box empty.
    for (int i = 0; i < CoatTypes; ++i)
        s.choice(rowLabel + i * cell, y + 0.2, i == CoatTypes - 1 ? w - rowLabel - i * cell : cell - 1.0,
                 QLatin1String(coatNames[i]), f.coat == i, coats[i]);
    y += 5.0;
    s.label(0.0, y, rowLabel - 1.0, 4.0, QStringLiteral("Größe / Size / Taille:"))
        .setName(QStringLiteral("LGroesse"));
    const QString sizes[Sizes] = {
        QStringLiteral("groß / large / grand"), QStringLiteral("mittel / medium / moyen"),
        QStringLiteral("klein / small / petit"), QStringLiteral("Zwerg / dwarf / nain"),
        QStringLiteral("Kaninchenteckel / rabbit / lapin")};
    const char* sizeNames[Sizes] = {"XGross", "XMittel", "XKlein", "XZwerg", "XKaninchenteckel"};
    // The same layout and rule as the coat row: one box per size index, none ticked when f.size
    // matches no index.
    for (int i = 0; i < Sizes; ++i)
        s.choice(rowLabel + i * cell, y + 0.2, i == Sizes - 1 ? w - rowLabel - i * cell : cell - 1.0,
                 QLatin1String(sizeNames[i]), f.size == i, sizes[i]);
    y += 5.5;
    s.rule(y, 0.2);
    y += 1.0;

    // The dog.
    const double lw = 52.0, row = 5.1;
    // Captions are UTF-8 literals read with fromUtf8, while names are plain ASCII read as Latin-1.
    struct Line {
        const char* caption;
        const char* name;
        QString text;
    };
    const Line dog[] = {
        {"Name / Name of dog / Nom du chien:", "Name", f.name},
        {"Zuchtbuch-Nr. / Pedigree-No / No. d'inscription:", "ZuchtbuchNr", f.studBook},
        {"geworfen am / Date of Birth / Date de naissance:", "geworfen", f.born},
        {"Titel, Ausbild.kennz. / Title, Working Certificate / Titres:", "Titel", f.titles},
        {"Vater / Father / Père:", "Vater", f.father},
        {"Mutter / Mother / Mère:", "Mutter", f.mother},
        {"Züchter / Breeder / Éleveur:", "Zuechter", f.breeder},
    };
    // Seven dog lines, each a full-width field with a 52 mm caption, stepping 5.1 mm.
    for (const Line& l : dog) {
        s.field(0.0, y, lw, w, QString::fromUtf8(l.caption), QLatin1String(l.name), l.text);
        y += row;
    }
    y += 1.0;

    // The owner and the fax question.
    s.field(0.0, y, lw, w, QStringLiteral("Eigentümer / Owner / Propriétaire:"),
            QStringLiteral("Eigentuemer"), f.owner);
    y += row;
    s.field(0.0, y, lw, w, QStringLiteral("Straße / Street / Rue:"), QStringLiteral("Strasse"), f.street);
    y += row;
    // Residence and country share a row: residence ends at half + 30 mm, and country starts 3 mm
    // later with a 26 mm caption.
    s.field(0.0, y, lw, half + 30.0, QStringLiteral("PLZ, Wohnort / Residence / Domicile:"),
            QStringLiteral("Wohnort"), f.residence);
    s.field(half + 33.0, y, 26.0, w - half - 33.0, QStringLiteral("Staat / Country / Pays:"),
            QStringLiteral("Staat"), f.country);
    y += row;
    s.field(0.0, y, lw, half - 4.0, QStringLiteral("Tel.-Nr. / Tel.No. / Tél.:"), QStringLiteral("Telefon"),
            f.phone);
    s.label(half - 2.0, y + 0.6, 65.0, 4.0,
            QStringLiteral("Per Fax bereits gemeldet / Sent a fax before / Déjà envoyé par fax:"), kSmallPt)
        .setName(QStringLiteral("LFax"));
    // The yes box is ticked only for Yes and the no box for any other value, so one of them is
    // always ticked.
    s.choice(half + 64.0, y + 0.8, 13.0, QStringLiteral("XFaxJa"), f.fax == Yes, QStringLiteral("Ja / Yes"));
    s.choice(half + 78.0, y + 0.8, w - half - 78.0, QStringLiteral("XFaxNein"), f.fax != Yes,
             QStringLiteral("Nein / No"));
    y += row + 1.0;

    // The entry fees.
    s.heading(y, QStringLiteral("Meldegebühren / Entry Fees / Droits d'inscription"))
        .setName(QStringLiteral("LGebuehren"));
    const double feeLabel = 58.0, feeCol = 44.0;
    y += 4.8;
    // Two deadline columns at x = 58 and 58 + 48 = 106 mm, each with a 23 mm note and the date
    // value starting 24 mm in.
    for (int c = 0; c < 2; ++c) {
        const double x = feeLabel + c * (feeCol + 4.0);
        s.note(x, y - 0.8, 23.0, 5.6, QStringLiteral("Bei Meldung bis / Entry until / Jusqu'au"), kSmallPt)
            .setName(QStringLiteral("LMeldungbis%1").arg(c + 1));
        s.value(x + 24.0, y, feeCol - 24.0, QStringLiteral("Meldungbis%1").arg(c + 1),
                c == 0 ? f.deadline1 : f.deadline2);
    }
    // The fee row captions; the two rows sit 5 mm apart below the deadlines.
    const char* feeRows[2] = {"1. Hund / 1st dog / 1er chien:",
                              "weitere Hunde / aditional dogs / autres chiens:"};
    // The fee index is rIdx × 2 + c, so row one holds fees[0] and fees[1] and row two holds
    // fees[2] and fees[3], each under the deadline of its column.
    for (int rIdx = 0; rIdx < 2; ++rIdx) {
        const double ry = y + 5.2 + rIdx * 5.0;
        s.label(0.0, ry + 0.6, feeLabel - 1.0, 4.0, QString::fromUtf8(feeRows[rIdx]))
            .setName(QStringLiteral("LGebuehrZeile%1").arg(rIdx + 1));
        for (int c = 0; c < 2; ++c) {
            const double x = feeLabel + c * (feeCol + 4.0) + 24.0;
            const int i = rIdx * 2 + c;
            // The value is 44 − 24 − 5 = 15 mm wide and right-aligned, and the euro sign follows
            // 0.5 mm after it.
            s.value(x, ry, feeCol - 24.0 - 5.0, QStringLiteral("Gebuehr%1").arg(i + 1), f.fees[i])
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
            s.label(x + feeCol - 24.0 - 4.5, ry + 0.6, 4.0, 4.0, QStringLiteral("€"))
                .setName(QStringLiteral("LEuro%1").arg(i + 1));
        }
    }
    // The rabies note starts after both fee columns, at 58 + 2 × 48 = 154 mm, and runs to the
    // right edge.
    const double rabiesX = feeLabel + 2 * (feeCol + 4.0);
    s.note(rabiesX, y, w - rabiesX, 14.0,
           QStringLiteral("Der Impfpass mit gültiger Tollwutimpfung ist mitzubringen. / The vaccination "
                          "certificate with a valid rabies vaccination must be presented. / Le certificat de "
                          "vaccination antirabique valable doit être présenté."),
           kSmallPt)
        .setName(QStringLiteral("LTollwut"));
    // Skips the deadline line and both fee rows, 5.2 + 2 × 5 mm, plus a 0.5 mm gap.
    y += 5.2 + 2 * 5.0 + 0.5;
    s.rule(y, 0.2);
    y += 1.0;

    // The competitions with their fees and the total.
    s.heading(y, QStringLiteral("Wettbewerbe / Competitions / Concours"))
        .setName(QStringLiteral("LWettbewerbe"));
    y += 4.8;
    const QString competitionTexts[Competitions] = {
        QStringLiteral("Zuchtgruppen-Wettbewerb / Breeders group (team) / Groupe d'élevage"),
        QStringLiteral("Nachzuchtgruppen-Wettbewerb / Progeny Group / Groupe de reproducteur"),
        QStringLiteral("Paarklassen-Wettbewerb / Brace/couple class / Classe de couple"),
        QStringLiteral("Vorführwettbewerb für Jugendliche / Junior-Handling / Jeunes présentateurs"),
        QStringLiteral("Sonderraum / Special locking kennel Gate / Box spécial"),
    };
    // The fee column is 30 mm from the right edge: 24 mm for the value, then the euro sign 1 mm
    // after it.
    const double feeX = w - 30.0;
    // Each competition row is 4.4 mm: a choice spanning up to the fee column and the fee value
    // beside it.
    for (int i = 0; i < Competitions; ++i) {
        const QString name = QStringLiteral("XWettbewerb%1").arg(i + 1);
        s.choice(0.0, y + 0.5, feeX - 2.0, name, f.competitions[i], competitionTexts[i]);
        s.value(feeX, y, 24.0, QStringLiteral("WettbewerbGebuehr%1").arg(i + 1), f.competitionFees[i])
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        s.label(feeX + 25.0, y + 0.6, 4.0, 4.0, QStringLiteral("€"))
            .setName(QStringLiteral("LWEuro%1").arg(i + 1));
        y += 4.4;
    }
    // The total caption is right-aligned and ends 2 mm before the fee column, so it stands
    // directly left of the total value.
    s.label(feeX - 42.0, y + 0.6, 40.0, 4.0, QStringLiteral("insgesamt / total / total:"))
        .setName(QStringLiteral("LInsgesamt"))
        .setBold()
        .setAlignment(Qt::AlignRight);
    s.value(feeX, y, 24.0, QStringLiteral("Insgesamt"), f.total)
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setBold();
    s.label(feeX + 25.0, y + 0.6, 4.0, 4.0, QStringLiteral("€")).setName(QStringLiteral("LWEuroGesamt"));
    y += 5.5;
    s.rule(y, 0.2);
    y += 1.0;

    // The declarations.
    s.note(0.0, y, w, 3.0, germanDeclaration(variant, f.club), kSmallPt)
        .setName(QStringLiteral("ErklaerungD"));
    // The three declarations are stacked 3.2 mm apart. The German and French texts depend on the
    // variant and the club, while the English one is fixed; y then skips 11 mm for all three.
    s.note(
         0.0, y + 3.2, w, 3.0,
         QStringLiteral("With the entry the exhibitor declares to know the show regulations (see programme) "
                        "and to observe them."),
         kSmallPt)
        .setName(QStringLiteral("ErklaerungE"));
    s.note(0.0, y + 6.4, w, 3.0, frenchDeclaration(variant, f.club), kSmallPt)
        .setName(QStringLiteral("ErklaerungF"));
    y += 11.0;

    // Place and date, signature.
    s.field(0.0, y + 3.0, 36.0, half - 4.0, QStringLiteral("Ort/Datum / Place/Date / Lieu/Date:"),
            QStringLiteral("OrtDatum"), f.place + QStringLiteral(" / ") + f.date);
    // The signature line takes the right half from half + 4 mm to the edge, with its caption
    // centred 0.4 mm below it.
    b.addLine(half + 4.0, y + 7.6, w, y + 7.6, 0.2).setName(QStringLiteral("LinieUnterschrift"));
    s.label(half + 4.0, y + 8.0, w - half - 4.0, 3.5, QStringLiteral("Unterschrift / Signature / Signature"),
            kSmallPt)
        .setName(QStringLiteral("LUnterschrift"))
        .setAlignment(Qt::AlignHCenter);
    // The band height is set from the last y before finish(), covering the signature caption.
    b.heightMm = y + 12.0;
    finish(r, o);
    return r;
}

// Builds the back side the same way as the front: cropping ban, three competition groups, then
// junior handling.
ReportDefinition reportMeldeHundR(const Form& f, int variant, const ShowEntryReportOptions& o) {
    ReportDefinition r = start(o);
    ReportBand& b = r.titleBand;
    Side s{b, r.paper.contentWidthMm()};
    const double w = s.width;
    double y = head(r, s, f, variant, o, true);

    // The cropping ban in three columns.
    const double col = (w - 4.0) / 3.0;
    const QString ban[3] = {
        QStringLiteral("Kupierverbot: Hunde, die entgegen den Bestimmungen des Tierschutzgesetzes kupiert "
                       "wurden, sind von der Ausstellung ausgeschlossen. Ausgenommen sind Hunde mit "
                       "medizinischer Indikation (Bescheinigung beifügen) und jagdlich geführte Hunde."),
        QStringLiteral(
            "Cropping ban: dogs cropped or docked against the animal welfare act are excluded from "
            "the show. Excepted are dogs with a medical indication (enclose the certificate) and "
            "dogs used for hunting."),
        QStringLiteral(
            "Interdiction de coupe: les chiens coupés contrairement à la loi sur la protection des "
            "animaux sont exclus de l'exposition, sauf indication médicale (joindre le certificat) "
            "et chiens de chasse."),
    };
    const char* banNames[3] = {"KupierverbotD", "KupierverbotE", "KupierverbotF"};
    for (int i = 0; i < 3; ++i)
        s.note(i * (col + 2.0), y, col, 14.0, ban[i], kSmallPt).setName(QLatin1String(banNames[i]));
    // The columns are 14 mm high, and y moves 16 mm to leave a 2 mm gap above the rule.
    y += 16.0;
    s.rule(y);
    y += 1.0;
    s.heading(y, QStringLiteral("Wettbewerbe / Competitions / Concours:"), 9.0)
        .setName(QStringLiteral("LWettbewerbe"));
    y += 6.0;

    const double half = w / 2.0, lw = 40.0, row = 5.8;
    auto signature = [&](double yy, const QString& name) {
        b.addLine(half + 4.0, yy + 5.0, w, yy + 5.0, 0.2).setName(QStringLiteral("Linie") + name);
        s.label(half + 4.0, yy + 5.3, w - half - 4.0, 3.5,
                QStringLiteral("Unterschrift / Signature / Signature"), kSmallPt)
            .setName(QStringLiteral("L") + name)
            .setAlignment(Qt::AlignHCenter);
    };
    struct Entry {
        const char* caption;
        const char* name;
        QString text;
    };
    // Captures y by reference and moves it: 5 mm for the heading, 5.8 mm per entry, then the
    // signature and 10 mm. The breeder group, with five entries, takes 5 + 5 × 5.8 + 10 = 44 mm.
    auto group = [&](const QString& title, const QString& name, std::initializer_list<Entry> entries) {
        s.heading(y, title).setName(QStringLiteral("L") + name);
        y += 5.0;
        for (const Entry& e : entries) {
            s.field(0.0, y, lw, w, QString::fromUtf8(e.caption), QLatin1String(e.name), e.text);
            y += row;
        }
        // The signature goes below the last entry, and its name is "Unterschrift" plus the group's
        // name.
        signature(y, QStringLiteral("Unterschrift") + name);
        y += 10.0;
    };
    group(
        QStringLiteral("Meldung zum Zuchtgruppenwettbewerb / Entry for Breeder's Group (team) / Inscription "
                       "au groupe d'élevage:"),
        QStringLiteral("Zuchtgruppe"),
        {{"Rasse / Breed / Race:", "ZRasse", f.groupBreed},
         {"Züchter / Breeder / Éleveur:", "ZZuechter", f.groupBreeder},
         {"Zwingername / Kennel name / Affixe:", "ZZwinger", f.groupKennel},
         {"Straße / Street / Rue:", "ZStrasse", f.groupStreet},
         {"PLZ, Ort / Residence / Domicile:", "ZOrt", f.groupPlace}});
    group(QStringLiteral("Meldung zum Nachzuchtgruppenwettbewerb / Entry for progeny group / Inscription au "
                         "groupe de reproducteur:"),
          QStringLiteral("Nachzucht"),
          {{"Rasse / Breed / Race:", "NRasse", f.progenyBreed},
           {"Eigentümer / Owner / Propriétaire:", "NEigentuemer", f.progenyOwner},
           {"Name des Elterntieres / Parent / Reproducteur:", "NElterntier", f.progenyParent},
           {"Name der Hunde / Dogs / Chiens:", "NHunde", f.progenyDogs},
           {"Straße / Street / Rue:", "NStrasse", f.progenyStreet},
           {"PLZ, Ort / Residence / Domicile:", "NOrt", f.progenyPlace}});
    group(
        QStringLiteral("Meldung zum Paar-Klassen-Wettbewerb / Entry for the brace/couple class / Inscription "
                       "en classe de couple:"),
        QStringLiteral("Paar"),
        {{"Rasse / Breed / Race:", "PRasse", f.braceBreed},
         {"Eigentümer / Owner / Propriétaire:", "PEigentuemer", f.braceOwner},
         {"Name des Rüden / Dog / Mâle:", "PRuede", f.braceDog},
         {"Name der Hündin / Bitch / Femelle:", "PHuendin", f.braceBitch},
         {"Straße / Street / Rue:", "PStrasse", f.braceStreet},
         {"PLZ, Ort / Residence / Domicile:", "POrt", f.bracePlace}});

    // Junior handling.
    s.heading(y, QStringLiteral("Vorführwettbewerb für Jugendliche (Junior-Handling) / Jeunes présentateurs"))
        .setName(QStringLiteral("LJunior"));
    y += 5.0;
    s.field(0.0, y, lw, w, QStringLiteral("Name des Jugendlichen / Name / Nom:"), QStringLiteral("JName"),
            f.juniorName);
    y += row;
    s.field(0.0, y, lw, w, QStringLiteral("Adresse / Address / Adresse:"), QStringLiteral("JAdresse"),
            f.juniorAddress);
    y += row;
    s.field(0.0, y, lw, half, QStringLiteral("Tel. / Phone / Tél.:"), QStringLiteral("JTelefon"),
            f.juniorPhone);
    s.field(half + 3.0, y, 36.0, w - half - 3.0, QStringLiteral("Geb.-Dat. / Born / Né(e) le:"),
            QStringLiteral("JGebDat"), f.juniorBorn);
    y += row;
    s.field(0.0, y, lw, half, QStringLiteral("Rasse / Breed / Race:"), QStringLiteral("JRasse"),
            f.juniorBreed);
    s.label(half + 3.0, y + 0.6, 36.0, 4.0, QStringLiteral("Geschlecht / Sex / Sexe:"))
        .setName(QStringLiteral("LJGeschlecht"));
    // As on the front: the dog box is ticked for Dog, the bitch box for any other value.
    s.choice(half + 39.0, y + 0.8, 24.0, QStringLiteral("XJRuede"), f.juniorSex == Dog,
             QStringLiteral("Rüde / Dog"));
    s.choice(half + 64.0, y + 0.8, w - half - 64.0, QStringLiteral("XJHuendin"), f.juniorSex != Dog,
             QStringLiteral("Hündin / Bitch"));
    y += row;
    s.field(0.0, y, lw, w, QStringLiteral("Name des Hundes / Dog / Chien:"), QStringLiteral("JHund"),
            f.juniorDog);
    y += row;
    s.label(0.0, y + 0.6, w - 40.0, 4.0,
            QStringLiteral(
                "Der vorzuführende Hund ist bereits gemeldet / The dog to be presented has already been "
                "registered / Le chien est déjà inscrit:"))
        .setName(QStringLiteral("LJGemeldet"));
    // The two boxes at the right edge: yes only for Yes, no for anything else.
    s.choice(w - 38.0, y + 0.8, 18.0, QStringLiteral("XJJa"), f.juniorRegistered == Yes,
             QStringLiteral("ja / yes"));
    s.choice(w - 19.0, y + 0.8, 19.0, QStringLiteral("XJNein"), f.juniorRegistered != Yes,
             QStringLiteral("nein / no"));
    y += row + 1.0;
    // The parents' consent note is 6 mm high; y moves 7 mm to leave a gap before the parent's name
    // field.
    s.note(0.0, y, w, 6.0,
           QStringLiteral(
               "Einverständniserklärung der Eltern / Parents' declaration / Déclaration des parents: "
               "Wir sind damit einverstanden, dass unser Kind am Vorführwettbewerb teilnimmt. / We "
               "agree that our child takes part in junior handling. / Nous acceptons que notre enfant "
               "participe au concours des jeunes présentateurs."),
           kSmallPt)
        .setName(QStringLiteral("LEltern"));
    y += 7.0;
    s.field(0.0, y, lw, w, QStringLiteral("Name / Name / Nom:"), QStringLiteral("JEltern"), f.juniorParent);
    y += row;
    s.note(0.0, y, w, 3.0,
           QStringLiteral(
               "Für Schäden, die der Hund verursacht, haftet der Eigentümer; eine Haftpflichtversicherung "
               "muss bestehen. / The owner is liable for damage caused by the dog; a liability "
               "insurance is required. / Le propriétaire est responsable des dommages causés par le "
               "chien; une assurance responsabilité civile est obligatoire."),
           kSmallPt)
        .setName(QStringLiteral("LHaftpflicht"))
        .setItalic();
    y += 6.0;
    // Place and date of the junior entry, joined like the front's; the parent's signature line
    // sits on the right half at the same height.
    s.field(0.0, y + 2.0, 36.0, half - 4.0, QStringLiteral("Ort/Datum / Place/Date / Lieu/Date:"),
            QStringLiteral("JOrtDatum"), f.juniorPlace + QStringLiteral(" / ") + f.juniorDate);
    b.addLine(half + 4.0, y + 6.6, w, y + 6.6, 0.2).setName(QStringLiteral("LinieErziehungsberechtigter"));
    s.label(half + 4.0, y + 7.0, w - half - 4.0, 3.5,
            QStringLiteral(
                "Unterschrift des Erziehungsberechtigten / Signature of parent / Signature des parents"),
            kSmallPt)
        .setName(QStringLiteral("LErziehungsberechtigter"))
        .setAlignment(Qt::AlignHCenter);
    // The band ends 11 mm below y, covering the guardian's signature caption.
    b.heightMm = y + 11.0;
    finish(r, o);
    return r;
}

// "front" and "back" lay out one side. Any other string lays out both: the front first, then the
// back's pages appended.
ReportDocument showEntryDocument(const Form& form, const QString& side, int variant,
                                 const ShowEntryReportOptions& options) {
    if (side == QLatin1String("front")) return reportMeldeHund(form, variant, options).layout();
    if (side == QLatin1String("back")) return reportMeldeHundR(form, variant, options).layout();
    ReportDocument doc = reportMeldeHund(form, variant, options).layout();
    const ReportDocument back = reportMeldeHundR(form, variant, options).layout();
    // Only the back's pages are taken over; every other property of the result comes from the
    // front document.
    doc.pages += back.pages;
    return doc;
}

} // namespace qv
