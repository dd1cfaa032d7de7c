/*
 * Lists the direct offspring of the program's current animal as one fixed-height panel per
 * offspring and prints the same list as a report. listeOeffnen rebuilds m_rows and m_panels
 * whenever the current animal changes, and makePanel tags each panel with its row index.
 * eventFilter turns a double click on a panel or any of its labels into springeZu, which moves the
 * animal window to that offspring and closes this window. report builds a landscape report from
 * m_rows plus the parent's own data, and DruckenClick previews it. The parent's sex decides
 * whether the other parent is labelled father or mother in both panels and report.
 */
#include "FormNachkommen.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "reports/ReportDefinition.h"
#include "settings/SystemInfo.h"
#include "storage/Query.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace qv::descendants;

namespace {

// Translation tags of the window and of the printed list; every value is given explicitly, so
// entries can be reordered without moving tags.
enum Tag {
    TagForm = 6700,
    TagKatze = 6701,
    TagDrucken = 6702,
    TagZurueck = 6703,
    TagHilfe = 6704,
    TagGeb = 6705,
    TagGeschl = 6706,
    TagZuechter = 6707,
    TagBesitzer = 6708,
    // The printed list.
    TagReportTitle = 6711,
    TagRGeb = 6712,
    TagRRasse = 6713,
    TagRName = 6714,
    TagRGeschl = 6715,
    TagRFarbe = 6716,
    TagRMerkmale = 6717,
    TagRZuechter = 6718,
    TagRBesitzer = 6719,
    TagRSeite = 6720,
};

// Language-text numbers for the report title, the other parent's column header and the panel's
// other-parent label.
constexpr int TextNachkommenVon = 720;
constexpr int TextVater = 716, TextMutter = 717;
constexpr int TextVaterLabel = 763, TextMutterLabel = 764;

// A tag of 0 leaves the label untagged, so its text is not translated.
QLabel* label(const QString& text, QWidget* parent, int tag = 0) {
    auto* l = new QLabel(text, parent);
    if (tag) qv::setTag(l, tag);
    return l;
}

} // namespace

TFormNachkommen::TFormNachkommen(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("FormNachkommen"));
    setWindowTitle(QStringLiteral("Nachkommen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* top = new QHBoxLayout;
    auto* katze = label(QStringLiteral("Katze:"), this, TagKatze);
    katze->setObjectName(QStringLiteral("LabelKatze"));
    m_name = label({}, this);
    m_name->setObjectName(QStringLiteral("DBTextName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    top->addWidget(katze);
    top->addWidget(m_name, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_scroll->setWidgetResizable(true);
    m_grid = new QWidget;
    m_gridLayout = new QVBoxLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(1);
    // The stretch stays last; listeOeffnen inserts panels before it, so they stack at the top.
    m_gridLayout->addStretch();
    m_scroll->setWidget(m_grid);

    auto* drucken = qv::makeButton(QStringLiteral("Drucken"), TagDrucken, "BitBtnDrucken", this);
    auto* hilfe = qv::makeButton(QStringLiteral("&Hilfe"), TagHilfe, "BitBtnHilfe", this);
    auto* zurueck = qv::makeButton(QStringLiteral("&Zurück"), TagZurueck, "BitBtnZurueck", this);
    connect(drucken, &QPushButton::clicked, this, &TFormNachkommen::DruckenClick);
    connect(hilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(HilfeThema, this); });
    connect(zurueck, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(drucken);
    buttons->addWidget(hilfe);
    buttons->addWidget(zurueck);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);
    // Sized to show four panels: 4 × (59 + 1) + 90 = 330 pixels high.
    resize(760, 4 * (PanelHoehe + 1) + 90);

    // The list follows each change of the current animal.
    connect(&services, &qv::ProgramServices::currentAnimalChanged, this, [this] { listeOeffnen(); });
    m_services.translate(this);
    listeOeffnen();
}

// Maps the program language to the offspring language; any language other than English or Dutch
// falls back to German.
Language TFormNachkommen::language() const {
    switch (m_services.settings().Sprache) {
    case TSprache::Englisch:
        return Language::English;
    case TSprache::Hollaendisch:
        return Language::Dutch;
    default:
        return Language::German;
    }
}

// Rebuilds the list for the current animal, first dropping every old panel and row.
void TFormNachkommen::listeOeffnen() {
    for (QWidget* p : m_panels)
        delete p;
    m_panels.clear();
    m_rows.clear();
    m_animal = m_services.currentAnimal();
    // No animal, or one that cannot be found, leaves an empty list and an empty name.
    const std::optional<Child> self = m_animal > 0 ? animalOf(m_services.database(), m_animal) : std::nullopt;
    m_animalSex = self ? self->sex : QString();
    m_animalName = self ? self->name : QString();
    m_name->setText(m_animalName);
    if (!self) return;
    try {
        // m_rows was cleared above, so after a failed read the list stays empty.
        m_rows = offspringRows(m_services.database(), m_animal, m_animalSex, language());
    } catch (const std::exception&) {
        // The list could not be read: message 11 with the table's name; the window stays open.
        m_services.message(11, qv::MessageService::Kind::Error, qv::MessageService::Ok,
                           QStringLiteral("catstamm"), this);
        return;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* p = makePanel(m_rows[i], i);
        // Index i keeps the panels in row order ahead of the trailing stretch.
        m_gridLayout->insertWidget(i, p);
        m_panels << p;
    }
}

// Builds one offspring panel of three lines; the "row" property links it back to m_rows for
// eventFilter.
QWidget* TFormNachkommen::makePanel(const OffspringRow& row, int index) {
    auto* panel = new QFrame(m_grid);
    panel->setObjectName(QStringLiteral("Panel%1").arg(index + 1));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedHeight(PanelHoehe);
    panel->setProperty("row", index);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(0);
    auto* name = label(row.Name, panel);
    QFont f = name->font();
    f.setBold(true);
    name->setFont(f);
    // If the shown animal is a sire the offspring's other parent is the mother, else the father.
    const bool sire = sires(m_animalSex);
    const QString other = m_services.text(sire ? TextMutterLabel : TextVaterLabel,
                                          sire ? QStringLiteral("Mutter:") : QStringLiteral("Vater:"));
    g->addWidget(name, 0, 0, 1, 2);
    g->addWidget(label(QStringLiteral("geb.:"), panel, TagGeb), 0, 2);
    g->addWidget(label(QLocale().toString(row.GebDatum, QLocale::ShortFormat), panel), 0, 3);
    g->addWidget(label(QStringLiteral("Geschl.:"), panel, TagGeschl), 0, 4);
    g->addWidget(label(row.Geschl, panel), 0, 5);
    g->addWidget(label(row.RasseFarbe, panel), 1, 0, 1, 2);
    g->addWidget(label(other, panel), 1, 2);
    g->addWidget(label(row.VaterMutter, panel), 1, 3, 1, 3);
    g->addWidget(label(QStringLiteral("Züchter:"), panel, TagZuechter), 2, 0);
    g->addWidget(label(row.ZuechterAnzeige, panel), 2, 1);
    g->addWidget(label(QStringLiteral("Besitzer:"), panel, TagBesitzer), 2, 2);
    g->addWidget(label(row.BesitzerAnzeige, panel), 2, 3, 1, 2);
    g->addWidget(label(row.Merkmale, panel), 2, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    // The same columns in every panel.
    g->setColumnMinimumWidth(0, 70);
    g->setColumnMinimumWidth(1, 250);
    g->setColumnMinimumWidth(2, 70);
    g->setColumnMinimumWidth(3, 220);
    g->setColumnMinimumWidth(4, 60);
    g->setColumnMinimumWidth(5, 40);
    // The filter goes on every label as well, because a double click on a label reaches the label,
    // not the panel.
    panel->installEventFilter(this);
    for (QLabel* l : panel->findChildren<QLabel*>())
        l->installEventFilter(this);
    // Panels are created after the constructor's translation, so their tagged captions are
    // translated here.
    m_services.translate(panel);
    return panel;
}

// Finds the row of a double-clicked panel by walking up the parent chain to the first object with
// a "row" property.
bool TFormNachkommen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QObject* o = watched; o; o = o->parent())
            if (o->property("row").isValid()) {
                springeZu(o->property("row").toInt());
                // The double click is consumed once a row is found.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// Moves the animal window to the offspring of that row, keeps the main list and current animal in
// step, and closes this window.
void TFormNachkommen::springeZu(int row) {
    // An index outside m_rows does nothing, not even closing.
    if (row < 0 || row >= m_rows.size()) return;
    const int number = m_rows[row].number;
    qv::AnimalWindow* animal = m_services.animalWindow();
    // The page refresh and announcements happen only when the animal window exists and accepts the
    // number.
    if (animal && animal->showAnimal(number)) {
        animal->refreshPage();
        m_services.animalListChanged(number); // the main window's list follows
        m_services.announceCurrentAnimal(number);
    }
    // The window closes even when the move failed; with WA_DeleteOnClose it is then deleted.
    close();
}

// Builds the printed offspring list: a title band with the parent's data, a two-line column header
// and a two-line detail row per offspring.
qv::ReportDefinition TFormNachkommen::report() const {
    using qv::ReportBand;
    qv::ReportDefinition r;
    r.title = QStringLiteral("Nachkommen");
    r.titleTag = TagReportTitle;
    r.paper.orientation = QPageLayout::Landscape;
    r.paper.setPrintOffsets(m_services.settings().Drucklinks, m_services.settings().Druckoben);
    // Content width in millimetres; the rightmost columns and all lines extend to it.
    const double w = r.paper.contentWidthMm();

    // The animal's own data for the title.
    QString colour, breed;
    QDate born;
    {
        qv::Query q(
            m_services.database(),
            QStringLiteral("SELECT c.FellFarbe, c.GebDatum, r.RName FROM catstamm c LEFT JOIN rasse r ON "
                           "r.RCode = c.Rasse WHERE c.LaufendeNummer = :n"));
        q.bindValue(QStringLiteral("n"), m_animal);
        q.open();
        // An unknown animal leaves colour, birth date and breed empty; the LEFT JOIN gives an
        // empty breed when the breed code has no entry.
        if (!q.isEmpty()) {
            colour = q.value(0).toString();
            born = q.value(1).toDate();
            breed = q.value(2).toString();
        }
    }
    QVector<QVariantMap> rows;
    for (const OffspringRow& o : m_rows)
        rows << QVariantMap{{QStringLiteral("Name"), o.Name},
                            {QStringLiteral("GebDatum"), o.GebDatum},
                            {QStringLiteral("Geschl"), o.Geschl},
                            {QStringLiteral("FellFarbe"), o.FellFarbe},
                            {QStringLiteral("VaterMutter"), o.VaterMutter},
                            {QStringLiteral("RasseAnzeige"), o.RasseAnzeige},
                            {QStringLiteral("Merkmale"), o.Merkmale},
                            {QStringLiteral("ZuechterAnzeige"), o.ZuechterAnzeige},
                            {QStringLiteral("BesitzerAnzeige"), o.BesitzerAnzeige}};
    r.setRows(rows);

    const Language lang = language();
    const int base = lang == Language::English ? qv::BaseEnglish : qv::BaseGerman;
    // Dutch uses the German defaults; otherwise the language text is looked up and an empty result
    // falls back to German.
    const auto text = [&](int number, const QString& german) {
        if (lang == Language::Dutch) return german;
        const QString t = qv::SprachTextFuer(number, base == qv::BaseEnglish ? QStringLiteral("englisch")
                                                                             : QStringLiteral("deutsch"));
        return t.isEmpty() ? german : t;
    };

    ReportBand& t = r.titleBand;
    t.heightMm = 26.0;
    t.addLabel(0.0, 0.0, 60.0, 6.0, text(TextNachkommenVon, QStringLiteral("Nachkommen von :")))
        .setName(QStringLiteral("QRLabelTitel"))
        .setPointSize(12.0)
        .setBold();
    t.addLabel(62.0, 0.0, 120.0, 6.0, m_animalName)
        .setName(QStringLiteral("QRDBTextName"))
        .setPointSize(12.0)
        .setBold()
        .setItalic();
    t.addLabel(62.0, 6.5, 120.0, 5.0, colour).setName(QStringLiteral("QRDBTextFarbe"));
    // The title date is formatted by the local short format, as in the panels.
    t.addLabel(0.0, 13.0, 20.0, 5.0, QStringLiteral("Geb."), TagRGeb).setName(QStringLiteral("QRLabelGeb"));
    t.addLabel(22.0, 13.0, 40.0, 5.0, QLocale().toString(born, QLocale::ShortFormat))
        .setName(QStringLiteral("QRDBTextGeb"));
    t.addLabel(0.0, 19.0, 20.0, 5.0, QStringLiteral("Rasse"), TagRRasse)
        .setName(QStringLiteral("QRLabelRasse"));
    t.addLabel(22.0, 19.0, 100.0, 5.0, breed).setName(QStringLiteral("QRDBTextRasse"));
    // The print date sits right-aligned in the last 40 mm of the line.
    t.addLabel(w - 40.0, 0.0, 40.0, 5.0, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))
        .setName(QStringLiteral("QRSysDataDatum"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Columns of both lines.
    const double xName = 0.0, xGeb = 60.0, xGeschl = 85.0, xFarbe = 100.0, xEltern = 150.0, xRasse = 210.0;
    // The Dutch header is a fixed text, and its tag 0 keeps translateReport from replacing it.
    const QString otherHeader = lang == Language::Dutch ? QStringLiteral("Vater/Mutter")
                                : sires(m_animalSex)    ? text(TextMutter, QStringLiteral("Mutter"))
                                                        : text(TextVater, QStringLiteral("Vater"));
    ReportBand& h = r.columnHeader;
    h.heightMm = 12.0;
    h.addLine(0.0, 0.5, w, 0.5, 0.3);
    const auto head = [&](double x, double y, double width, const QString& s, int tag, const char* name) {
        h.addLabel(x, y, width, 5.0, s, tag).setName(QString::fromLatin1(name)).setPointSize(9.0).setBold();
    };
    head(xName, 1.5, xGeb - xName, QStringLiteral("Name"), TagRName, "QRLabelName");
    head(xGeb, 1.5, xGeschl - xGeb, QStringLiteral("Geb."), TagRGeb, "QRLabelGebDatum");
    head(xGeschl, 1.5, xFarbe - xGeschl, QStringLiteral("Geschl."), TagRGeschl, "QRLabelGeschl");
    head(xFarbe, 1.5, xEltern - xFarbe, QStringLiteral("Farbe"), TagRFarbe, "QRLabelFarbe");
    head(xEltern, 1.5, xRasse - xEltern, otherHeader, 0, "QRLabelVaterMutter");
    head(xRasse, 1.5, w - xRasse, QStringLiteral("Rasse"), TagRRasse, "QRLabelRasseSpalte");
    // The second header line puts Merkmale under Geb. through Farbe, and Züchter and Besitzer
    // under the parent and breed columns.
    head(xGeb, 6.5, xEltern - xGeb, QStringLiteral("Merkmale"), TagRMerkmale, "QRLabelMerkmale");
    head(xEltern, 6.5, xRasse - xEltern, QStringLiteral("Züchter"), TagRZuechter, "QRLabelZuechter");
    head(xRasse, 6.5, w - xRasse, QStringLiteral("Besitzer"), TagRBesitzer, "QRLabelBesitzer");
    h.addLine(0.0, 11.8, w, 11.8, 0.2);

    ReportBand& d = r.detail;
    d.heightMm = 10.5;
    // Each field is 1 mm narrower than its column for a gap, and is named "QRDB" plus its field
    // name.
    const auto field = [&](double x, double y, double width, const char* name) -> qv::ReportItem& {
        return d.addField(x, y, width - 1.0, 4.5, QString::fromLatin1(name))
            .setName(QStringLiteral("QRDB") + QString::fromLatin1(name))
            .setPointSize(9.0);
    };
    field(xName, 0.5, xGeb - xName, "Name").setItalic();
    // Birth dates are printed in the local short format, not the stored form.
    field(xGeb, 0.5, xGeschl - xGeb, "GebDatum").setFormat([](const QVariant& v) {
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    });
    field(xGeschl, 0.5, xFarbe - xGeschl, "Geschl");
    field(xFarbe, 0.5, xEltern - xFarbe, "FellFarbe");
    field(xEltern, 0.5, xRasse - xEltern, "VaterMutter");
    field(xRasse, 0.5, w - xRasse, "RasseAnzeige");
    field(xGeb, 5.5, xEltern - xGeb, "Merkmale");
    field(xEltern, 5.5, xRasse - xEltern, "ZuechterAnzeige");
    field(xRasse, 5.5, w - xRasse, "BesitzerAnzeige");
    // A light grey line closes each two-line detail row.
    d.addLine(0.0, 10.3, w, 10.3, 0.1).setColor(QColor(0xc0, 0xc0, 0xc0));

    r.addStandardPageFooter(qv::makerFooterText(m_services.settings().MakerPage), TagRSeite);
    // Tagged report texts are translated only for English or German and only while the language
    // table is open.
    if (lang != Language::Dutch && qv::LanguageService::instance().isLanguageOpen())
        qv::translateReport(r, base);
    return r;
}

void TFormNachkommen::DruckenClick() {
    m_services.preview(report().layout(), this);
}
