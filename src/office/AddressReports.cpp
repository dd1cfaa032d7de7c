#include "AddressReports.h"

#include "language/LanguageService.h"
#include "language/Translator.h"
#include "reports/ReportMetrics.h"

namespace qv {
namespace {

// Numbers of the report texts in the language table.
enum Tag {
    TagStrasse = 5181,
    TagPlz,
    TagOrt,
    TagLand,
    TagTelefon,
    TagTelefax,
    TagGeburtstag,
    TagStatus,
    TagZwinger,
    TagRasse,
    TagHandy,
    TagEmail,
    TagHomepage,
    TagBemerkung,
    TagAdressdaten,
    TagListeTitel = 5200,
    TagLName,
    TagLStrasse,
    TagLTelefon,
    TagLOrt,
    TagLZwinger,
    TagLGeburtstag,
    TagLLand,
    TagLStatus,
    TagLFax,
    TagLEmail,
    TagLHomepage,
    TagSeite,
    TagAdresseTitel = 5220, // 5180 is the status window's "&Zurück"
};

const QColor kAccent(0x2f, 0x4f, 0x6f);
const QColor kRule(0xb0, 0xb8, 0xc0);
const QColor kHeaderFill(0xe6, 0xec, 0xf2);

QString datumText(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A value cut with "…" to the width of its column, so neighbouring columns never overlap.
ReportValueFn passend(const QString& field, const QFont& font, double widthMm) {
    return [field, font, widthMm](const ReportContext& ctx) -> QVariant {
        QString t = ctx.field(field).toString();
        if (ReportMetrics::textWidthMm(font, t) <= widthMm) return t;
        while (!t.isEmpty() && ReportMetrics::textWidthMm(font, t + QStringLiteral("…")) > widthMm)
            t.chop(1);
        return t + QStringLiteral("…");
    };
}

void uebersetzen(ReportDefinition& r, int basis) {
    if (basis == BasisHollaendisch || !LanguageService::instance().isSpracheOpen()) return;
    ReportUebersetzen(r, basis);
}

void footer(ReportDefinition& r, const AdrReportOptionen& o, bool seitenzahl) {
    if (seitenzahl) {
        r.addStandardPageFooter(adrFooterText(o.herstellerseite), TagSeite);
        return;
    }
    const double w = r.paper.contentWidthMm();
    r.pageFooter.heightMm = 8.0;
    r.pageFooter.addLine(0.0, 1.0, w, 1.0, 0.3).setName(QStringLiteral("FooterRule"));
    r.pageFooter.addLabel(0.0, 2.5, w, 5.0, adrFooterText(o.herstellerseite))
        .setName(QStringLiteral("FooterSite"))
        .setPointSize(8.0);
}

} // namespace

QString herstellerAdresse(const QString& herstellerseite) {
    return herstellerseite.trimmed();
}

QString adrFooterText(const QString& herstellerseite) {
    // The maker's web address is a setting; without one the line names the program alone.
    const QString seite = herstellerAdresse(herstellerseite);
    return seite.isEmpty() ? QStringLiteral("Erstellt mit Quenvora")
                           : QStringLiteral("Erstellt mit Quenvora – %1").arg(seite);
}

QVariantMap adrReportZeile(const AdrTreffer& a) {
    QVariantMap m;
    for (const char* f : {"LaufendeNr", "Anzeige", "NameVorname", "Name", "Vorname", "Zwinger", "Strasse",
                          "Plz", "Ort", "Telefon", "Telefax", "Land", "Status", "email", "Homepage", "Handy",
                          "Bemerkung", "Geburtstag", "RasseName"})
        m.insert(QString::fromLatin1(f), a.value(QString::fromLatin1(f)));
    return m;
}

ReportDefinition TReportAdresse(const AdrTreffer& adresse, const AdrReportOptionen& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Adresse");
    r.titleTag = TagAdresseTitel;
    r.paper.orientation = QPageLayout::Portrait;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    r.setRows(QVector<QVariantMap>{adrReportZeile(adresse)});
    const double w = r.paper.contentWidthMm();

    r.titleBand.heightMm = 14.0;
    r.titleBand.addLabel(0.0, 0.0, w / 2, 7.0, QStringLiteral("Adressdaten"), TagAdressdaten)
        .setName(QStringLiteral("Kopf"))
        .setPointSize(11.0)
        .setColor(kAccent);
    r.titleBand.addText(w / 2, 0.0, w / 2, 7.0, [d = o.datum](const ReportContext&) { return QVariant(d); })
        .setFormat(datumText)
        .setName(QStringLiteral("Datum"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setPointSize(9.0);
    r.titleBand.addLine(0.0, 8.0, w, 8.0, 0.4).setColor(kAccent);

    ReportBand& d = r.detail;
    d.heightMm = 124.0;
    d.addFrame(0.0, 0.0, w, 124.0, 0.4).setName(QStringLiteral("Rahmen")).setStretch();
    d.addFrame(0.0, 0.0, w, 14.0, 0.0).setFill(kHeaderFill).setName(QStringLiteral("NameHintergrund"));
    d.addField(5.0, 3.0, w - 10.0, 9.0, QStringLiteral("NameVorname"))
        .setName(QStringLiteral("NameVorname"))
        .setPointSize(16.0)
        .setBold();

    struct Zeile {
        const char* label;
        int tag;
        const char* field;
    };
    const Zeile zeilen[] = {
        {"Straße", TagStrasse, "Strasse"},
        {"PLZ", TagPlz, "Plz"},
        {"Ort", TagOrt, "Ort"},
        {"Land", TagLand, "Land"},
        {"Telefon", TagTelefon, "Telefon"},
        {"Telefax", TagTelefax, "Telefax"},
        {"Geburtstag", TagGeburtstag, "Geburtstag"},
        {"Status", TagStatus, "Status"},
        {"Zwinger", TagZwinger, "Zwinger"},
        {"Rasse", TagRasse, "RasseName"},
        {"Handy", TagHandy, "Handy"},
        {"E-Mail", TagEmail, "email"},
        {"Homepage", TagHomepage, "Homepage"},
    };
    double y = 20.0;
    for (const Zeile& z : zeilen) {
        d.addLabel(5.0, y, 35.0, 6.0, QString::fromUtf8(z.label), z.tag)
            .setName(QStringLiteral("L") + QString::fromLatin1(z.field))
            .setColor(kAccent);
        ReportItem& v = d.addField(42.0, y, w - 47.0, 6.0, QString::fromLatin1(z.field));
        v.setName(QString::fromLatin1(z.field));
        if (QByteArray(z.field) == "Geburtstag") v.setFormat(datumText);
        y += 7.0;
    }
    d.addLine(5.0, y + 1.0, w - 5.0, y + 1.0, 0.2).setColor(kRule);
    d.addLabel(5.0, y + 3.0, 35.0, 6.0, QStringLiteral("Bemerkung:"), TagBemerkung)
        .setName(QStringLiteral("LBemerkung"))
        .setColor(kAccent);
    d.addMemoField(42.0, y + 3.0, w - 47.0, 6.0, QStringLiteral("Bemerkung"))
        .setName(QStringLiteral("Bemerkung"));

    footer(r, o, false);
    uebersetzen(r, o.sprachBasis);
    return r;
}

ReportDefinition TReportAdressenListe(const QVector<AdrTreffer>& adressen, const AdrReportOptionen& o) {
    ReportDefinition r;
    r.title = QStringLiteral("Adressenliste");
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(o.drucklinks, o.druckoben);
    QVector<QVariantMap> rows;
    rows.reserve(adressen.size());
    for (const AdrTreffer& a : adressen)
        rows << adrReportZeile(a);
    r.setRows(rows);
    const double w = r.paper.contentWidthMm();

    r.titleBand.heightMm = 12.0;
    QFont titelFont = r.font;
    titelFont.setPointSizeF(14.0);
    titelFont.setBold(true);
    // The date follows the caption directly, whatever length the translated caption has.
    ReportItem& titel =
        r.titleBand.addLabel(0.0, 0.0, 120.0, 8.0, QStringLiteral(" Adressenliste vom "), TagListeTitel);
    titel.setName(QStringLiteral("Titel")).setFont(titelFont).setColor(kAccent);
    uebersetzen(r, o.sprachBasis);
    const double datumX = ReportMetrics::textWidthMm(titelFont, titel.text) + 1.0;
    r.titleBand.addText(datumX, 0.0, 60.0, 8.0, [d = o.datum](const ReportContext&) { return QVariant(d); })
        .setFormat(datumText)
        .setName(QStringLiteral("Datum"))
        .setPointSize(14.0)
        .setBold()
        .setColor(kAccent);
    r.titleBand
        .addText(w - 60.0, 2.0, 60.0, 6.0,
                 [n = adressen.size()](const ReportContext&) {
                     return QVariant(QStringLiteral("%1 Adressen").arg(n));
                 })
        .setName(QStringLiteral("Anzahl"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setPointSize(9.0);

    // Columns: header caption, tag, field, x, width (mm); widths fill the 277 mm of landscape A4.
    struct Spalte {
        const char* titel;
        int tag;
        const char* field;
        double x, breite;
        double pt;
    };
    const Spalte spalten[] = {
        {"Name", TagLName, "Anzeige", 0, 36, 9},
        {"Straße", TagLStrasse, "Strasse", 36, 34, 8},
        {"Telefon", TagLTelefon, "Telefon", 70, 24, 8},
        {"Ort", TagLOrt, "Plz", 94, 11, 8},
        {nullptr, 0, "Ort", 105, 23, 8},
        {"Zwinger", TagLZwinger, "Zwinger", 128, 22, 8},
        {"Geburtstag", TagLGeburtstag, "Geburtstag", 150, 19, 8},
        {"Land", TagLLand, "Land", 169, 12, 8},
        {"Status", TagLStatus, "Status", 181, 18, 8},
        {"Fax", TagLFax, "Telefax", 199, 22, 8},
        {"E-Mail", TagLEmail, "email", 221, 32, 8},
        {"Homepage", TagLHomepage, "Homepage", 253, 24, 8},
    };

    const double scale = w / 277.0; // margins other than 10 mm narrow or widen every column alike
    r.columnHeader.heightMm = 7.0;
    r.columnHeader.addFrame(0.0, 0.0, w, 6.0, 0.0)
        .setFill(kHeaderFill)
        .setName(QStringLiteral("KopfHintergrund"));
    r.columnHeader.addLine(0.0, 6.0, w, 6.0, 0.3).setColor(kAccent);
    r.detail.heightMm = 5.0;
    for (const Spalte& s : spalten) {
        const double x = s.x * scale, b = s.breite * scale;
        if (s.titel) {
            const double kopfBreite = QByteArray(s.field) == "Plz" ? (11 + 23) * scale : b;
            r.columnHeader.addLabel(x + 0.5, 1.0, kopfBreite - 1.0, 5.0, QString::fromUtf8(s.titel), s.tag)
                .setName(QStringLiteral("K") + QString::fromLatin1(s.field))
                .setPointSize(8.0)
                .setBold()
                .setColor(kAccent);
        }
        QFont f = r.font;
        f.setPointSizeF(s.pt);
        ReportItem& v = QByteArray(s.field) == "Geburtstag"
                            ? r.detail.addField(x + 0.5, 0.6, b - 1.0, 4.4, QStringLiteral("Geburtstag"))
                            : r.detail.addText(x + 0.5, 0.6, b - 1.0, 4.4,
                                               passend(QString::fromLatin1(s.field), f, b - 1.5));
        v.setName(QString::fromLatin1(s.field)).setPointSize(s.pt);
        if (QByteArray(s.field) == "Geburtstag") v.setFormat(datumText);
    }
    r.detail.addLine(0.0, 4.9, w, 4.9, 0.1).setColor(kRule);

    footer(r, o, true);
    uebersetzen(r, o.sprachBasis);
    return r;
}

} // namespace qv
