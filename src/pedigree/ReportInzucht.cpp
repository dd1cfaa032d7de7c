#include "ReportInzucht.h"
#include "reports/ReportLayout.h"
#include "settings/SystemInfo.h"

#include "language/Translator.h"

#include <QLocale>

using qv::ReportBand;
using qv::ReportContext;

namespace {

const QColor kBlau(40, 70, 120);
const QColor kHell(232, 238, 247);

} // namespace

QStringList topKatzenMemo(const QList<QPair<int, QPair<QString, QString>>>& zeilen) {
    QStringList l;
    for (const auto& [nr, zeile] : zeilen) {
        l << QString::number(nr) + QStringLiteral(" - ") + zeile.first;
        l << QStringLiteral("     ") + zeile.second;
    }
    return l;
}

TReportInzucht::TReportInzucht(double drucklinks, double druckoben, const QString& makerSite) {
    QRLabel.title = QStringLiteral("Inzuchtgradberechnung");
    QRLabel.titleTag = TagTitel;
    QRLabel.paper.orientation = QPageLayout::Portrait;
    QRLabel.paper.setPrintOffsets(drucklinks, druckoben);
    QRLabel.paper.rightMm = 10.0;
    QRLabel.paper.bottomMm = 10.0;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9.5);
    QRLabel.font = f;
    aufbauen(makerSite);
}

void TReportInzucht::aufbauen(const QString& makerSite) {
    const double w = QRLabel.paper.contentWidthMm();
    auto text = [this](QString ReportInzuchtDaten::*feld) {
        return [this, feld](const ReportContext&) { return QVariant(m_daten.*feld); };
    };
    auto liste = [this](QStringList ReportInzuchtDaten::*feld) {
        return
            [this, feld](const ReportContext&) { return QVariant((m_daten.*feld).join(QLatin1Char('\n'))); };
    };

    // Title: proband, date, G, parents.
    ReportBand& t = QRLabel.titleBand;
    t.name = QStringLiteral("TitleBand");
    t.heightMm = 36.0;
    t.addFrame(0, 0, w, 12, 0.3).setFill(kHell).setColor(kBlau);
    t.addLabel(3, 2.5, 38, 8, QStringLiteral("Inzucht von : "), TagInzuchtVon)
        .setName(QStringLiteral("QRLabelInzuchtVon"))
        .setPointSize(14)
        .setBold()
        .setColor(kBlau);
    t.addText(41, 2.5, w - 80, 8, text(&ReportInzuchtDaten::Katze))
        .setName(QStringLiteral("QRLabelKatze"))
        .setPointSize(14)
        .setBold()
        .setColor(kBlau);
    t.addText(w - 38, 4, 35, 6,
              [this](const ReportContext&) {
                  return QVariant(QLocale().toString(m_daten.Datum, qv::reportDateFormat(QLocale())));
              })
        .setName(QStringLiteral("QRLabelDatum"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    t.addLabel(0, 15, 38, 6, QStringLiteral("Berechnung über "), TagBerechnungUeber).setName("LabelUeber");
    t.addText(38, 15, 12, 6,
              [this](const ReportContext&) { return QVariant(QString::number(m_daten.Generation)); })
        .setName(QStringLiteral("QRLabelGeneration"))
        .setBold()
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t.addLabel(50, 15, 40, 6, QStringLiteral("Generationen"), TagGenerationen).setName("LabelGenerationen");
    t.addLabel(0, 22, 20, 6, QStringLiteral("Vater :"), TagVater).setName("LabelVater");
    t.addText(20, 22, w - 20, 6, text(&ReportInzuchtDaten::Vater))
        .setName(QStringLiteral("QRLabelVater"))
        .setBold();
    t.addLabel(0, 28, 20, 6, QStringLiteral("Mutter :"), TagMutter).setName("LabelMutter");
    t.addText(20, 28, w - 20, 6, text(&ReportInzuchtDaten::Mutter))
        .setName(QStringLiteral("QRLabelMutter"))
        .setBold();

    // Path lines (option).
    ReportBand& inzucht = t.addChild(16, QStringLiteral("BandInzucht"));
    inzucht.addLine(0, 2, w, 2, 0.3).setColor(kBlau);
    inzucht.addLabel(0, 4, w, 6, QStringLiteral("Auflistung aller Katzen mit Inzucht"), TagAuflistung)
        .setName(QStringLiteral("LabelAuflistung"))
        .setBold()
        .setColor(kBlau);
    inzucht.addMemoText(0, 10.5, w, 5, liste(&ReportInzuchtDaten::Inzucht))
        .setName(QStringLiteral("QRMemoInzucht"))
        .setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));

    // Coefficient and ancestor loss (always).
    ReportBand& koeff = t.addChild(26, QStringLiteral("BandKoeffizient"));
    koeff.addLine(0, 2, w, 2, 0.3).setColor(kBlau);
    koeff.addLabel(0, 5, 62, 7, QStringLiteral("Der Inzuchtkoeffizient beträgt"), TagKoeffizient)
        .setName(QStringLiteral("LabelKoeffizient"))
        .setBold();
    koeff.addText(62, 4.5, w - 62, 7, text(&ReportInzuchtDaten::Koeffizient))
        .setName(QStringLiteral("QRLabelKoeffizient"))
        .setPointSize(12)
        .setBold()
        .setColor(kBlau);
    koeff.addLabel(0, 13, w, 6, QStringLiteral("Ahnenverlust des Tieres"), TagAhnenverlust)
        .setName(QStringLiteral("LabelAhnenverlust"))
        .setBold();
    koeff.addMemoText(0, 19, w, 5, liste(&ReportInzuchtDaten::Ahnenverlust))
        .setName(QStringLiteral("QRMemoAhnenverlust"));

    // Top animals and clones (option). The three memos start at the same height: a memo pushes down
    // only what stands below it.
    ReportBand& top = t.addChild(22, QStringLiteral("BandCloneTopKatzen"));
    top.addLine(0, 2, w, 2, 0.3).setColor(kBlau);
    top.addLabel(0, 4, 85, 6, QStringLiteral("TopKatzen"), TagTopKatzen)
        .setName(QStringLiteral("LabelTopKatzen"))
        .setBold()
        .setColor(kBlau);
    top.addMemoText(0, 16, 85, 5, liste(&ReportInzuchtDaten::TopKatzen))
        .setName(QStringLiteral("QRMemoTopKatzen"));
    top.addLabel(95, 4, 80, 6, QStringLiteral("Klonanalyse"), TagKlonanalyse)
        .setName(QStringLiteral("LabelKlonanalyse"))
        .setBold()
        .setColor(kBlau);
    top.addLabel(95, 10.5, 25, 5, QStringLiteral("Prozent"), TagProzent).setName("LabelProzent").setItalic();
    top.addLabel(122, 10.5, w - 122, 5, QStringLiteral("Name"), TagName).setName("LabelName").setItalic();
    top.addMemoText(95, 16, 25, 5, liste(&ReportInzuchtDaten::ClonProzent))
        .setName(QStringLiteral("QRMemoClonProzent"));
    top.addMemoText(122, 16, w - 122, 5, liste(&ReportInzuchtDaten::ClonName))
        .setName(QStringLiteral("QRMemoClonName"));

    // Ancestor list (option): column headings and one row per ancestor.
    ReportBand& kopf = QRLabel.columnHeader;
    kopf.name = QStringLiteral("ColumnHeaderBand");
    kopf.heightMm = 9.0;
    kopf.addFrame(0, 2, w, 6.5, 0).setFill(kHell);
    // The count's caption is longer than its column: it takes the free room of the name's caption.
    kopf.addLabel(1.5, 3.2, 70, 5, QStringLiteral("Name des Vorfahren"), TagNameVorfahre)
        .setName(QStringLiteral("LabelNameVorfahre"))
        .setBold();
    kopf.addLabel(72, 3.2, w - 73.5, 5, QStringLiteral("Anzahl des Vorkommens im Stammbaum"),
                  TagAnzahlVorkommen)
        .setName(QStringLiteral("LabelAnzahlVorkommen"))
        .setBold()
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    ReportBand& d = QRLabel.detail;
    d.name = QStringLiteral("DetailBand");
    d.heightMm = 5.2;
    // A long ancestor name wraps inside its column; the row grows with it.
    d.addLine(0, 0, w, 0, 0.1).setColor(QColor(190, 190, 190));
    d.addMemoField(1.5, 0.6, 110, 4.5, QStringLiteral("Name")).setName(QStringLiteral("QRDBTextName"));
    d.addField(112, 0.6, w - 113.5, 4.5, QStringLiteral("Anzahl"))
        .setName(QStringLiteral("QRDBTextAnzahl"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    const QString seite = makerSite.trimmed();
    QRLabel.addStandardPageFooter(
        seite.isEmpty() ? QStringLiteral("Quenvora") : QStringLiteral("Quenvora – ") + seite, TagSeite);

    BandInzucht = &inzucht;
    BandCloneTopKatzen = &top;
}

void TReportInzucht::fuellen(const ReportInzuchtDaten& daten) {
    m_daten = daten;
    BandInzucht->enabled = daten.mitInzucht;
    BandCloneTopKatzen->enabled = daten.mitCloneTopKatzen;
    QRLabel.columnHeader.enabled = daten.mitVorfahren;
    QRLabel.detail.enabled = daten.mitVorfahren;
    QVector<QVariantMap> rows;
    rows.reserve(daten.Vorfahren.size());
    for (const auto& v : daten.Vorfahren)
        rows.append(QVariantMap{{QStringLiteral("Name"), v.Name},
                                {QStringLiteral("Anzahl"), qv::anzahlText(v.Anzahl)}});
    QRLabel.setRows(std::move(rows));
}

void TReportInzucht::uebersetzen(int base) {
    qv::ReportUebersetzen(QRLabel, base);
}
