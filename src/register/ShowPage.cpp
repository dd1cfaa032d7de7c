/*
 * Builds the animal window's show page. Four `AnimalDetail` objects are each tied to the animal's
 * data source and to one table. Three of them feed grids in a tab widget: traditional shows, TICA
 * and CFA. The fourth feeds the assessment memo below the tabs. Column captions are translated by
 * tag through the services. The constructor ends in the dog layout. `postPending` hands the
 * posting of pending input to the details one after another.
 */
#include "ShowPage.h"

#include "AnimalDetail.h"
#include "controls/DBGrid.h"
#include "controls/DBMemo.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Consecutive tag numbers from the first value; each identifies a caption for translation through
// `m_services.text` or `qv::setTag`.
enum Tag {
    TagTraditional = 3440,
    TagDate,
    TagPlace,
    TagClub,
    TagJudge,
    TagResult,
    TagAssessment,
    TagForPedigree,
};

enum CatTag {
    TagTica = 3740,
    TagCfa,
    TagCatDate,
    TagClubName,
    TagCatJudge,
    TagAbOrSp,
    TagEntry,
    TagBoc,
    TagBod,
    TagFinal,
    TagSum,
    TagRing,
    TagDivision,
    TagGrandPoints,
    TagShowPoints,
    TagNote,
};

// Points shown with two decimals ("0.00") in the locale.
class TwoDecimals : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Parses the text with the given locale and writes it back with two decimals; for example in
    // an English locale "3.5" becomes "3.50". Text that does not parse is shown unchanged.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        const QString text = value.toString();
        bool ok = false;
        const double d = locale.toDouble(text, &ok);
        return ok ? locale.toString(d, 'f', 2) : text;
    }
};
} // namespace

ShowPage::ShowPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("TabAusstellung"));
    m_shows = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::kausstel, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"),
                             QStringLiteral("LaufendeNummer")},
        this);
    m_assessment = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::bewert, QStringLiteral("KatzeIDX"), QStringLiteral("Katze"), {}},
        this);

    // Every column caption is looked up with its tag together with the German text.
    auto title = [this](int tag, const QString& german) { return m_services.text(tag, german); };
    auto* traditional = new QWidget;
    traditional->setObjectName(QStringLiteral("TabTraditionell"));
    DBGridAusstellung = new qv::DBGrid(traditional);
    DBGridAusstellung->setObjectName(QStringLiteral("DBGridAusstellung"));
    DBGridAusstellung->setDataSource(m_shows->dataSource());
    DBGridAusstellung->setColumns(
        {qv::DBGridColumn(QStringLiteral("Datum"), title(TagDate, QStringLiteral("Datum")), 90),
         qv::DBGridColumn(QStringLiteral("Ausstellungsort"),
                          title(TagPlace, QStringLiteral("Ausstellungsort")), 160),
         qv::DBGridColumn(QStringLiteral("Verein"), title(TagClub, QStringLiteral("Verein")), 150),
         qv::DBGridColumn(QStringLiteral("Richter"), title(TagJudge, QStringLiteral("Richter")), 110),
         qv::DBGridColumn(QStringLiteral("Bewertung"), title(TagResult, QStringLiteral("Bewertung")), 200)});
    DBGridAusstellung->horizontalHeader()->setStretchLastSection(true);
    auto* traditionalLayout = new QVBoxLayout(traditional);
    traditionalLayout->setContentsMargins(0, 0, 0, 0);
    traditionalLayout->addWidget(DBGridAusstellung);

    // The cat edition's show systems: the sum of the points is computed for every row.
    AnimalDetail::Layout tica{qv::tables::cfatica, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"), {}};
    // The prepare hook adds the calculated integer field `Summe`; `onCalcFields` fills it for each
    // row from BOC, BOD and Finale, so 2, 3 and 5 give 10.
    tica.prepare = [](qv::Table& t) {
        t.addCalculatedField(QStringLiteral("Summe"), qv::FieldType::Integer);
        t.onCalcFields = [](qv::Table& row) {
            int sum = 0;
            for (const char* points : {"BOC", "BOD", "Finale"})
                sum += row.fieldByName(QLatin1String(points)).asInteger();
            row.fieldByName(QStringLiteral("Summe")).setAsInteger(sum);
        };
    };
    m_tica = std::make_unique<AnimalDetail>(services, animal, tica, this);
    m_cfa = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::cfa, QStringLiteral("KatzeDatum"), QStringLiteral("Katze"), {}},
        this);
    // Every cat grid gets the same five leading columns (0 to 4), followed by the columns of its
    // own system.
    auto catGrid = [&](AnimalDetail& detail, const char* name, QList<qv::DBGridColumn> own) {
        auto* g = new qv::DBGrid;
        g->setObjectName(QLatin1String(name));
        g->setDataSource(detail.dataSource());
        QList<qv::DBGridColumn> columns{
            qv::DBGridColumn(QStringLiteral("Datum"), title(TagCatDate, QStringLiteral("Datum")), 90),
            qv::DBGridColumn(QStringLiteral("Vereinsname"), title(TagClubName, QStringLiteral("Verein")),
                             150),
            qv::DBGridColumn(QStringLiteral("Richter"), title(TagCatJudge, QStringLiteral("Richter")), 110),
            qv::DBGridColumn(QStringLiteral("ABorSP"), title(TagAbOrSp, QStringLiteral("AB or SP")), 60),
            qv::DBGridColumn(QStringLiteral("CatEntryNr"), title(TagEntry, QStringLiteral("Cat Entry Nr")),
                             80)};
        g->setColumns(columns + own);
        g->horizontalHeader()->setStretchLastSection(true);
        return g;
    };
    DBGridTICA = catGrid(
        *m_tica, "DBGridTICA",
        {qv::DBGridColumn(QStringLiteral("BOC"), title(TagBoc, QStringLiteral("BOC")), 50),
         qv::DBGridColumn(QStringLiteral("BOD"), title(TagBod, QStringLiteral("BOD")), 50),
         qv::DBGridColumn(QStringLiteral("Finale"), title(TagFinal, QStringLiteral("Finale")), 50),
         qv::DBGridColumn(QStringLiteral("Summe"), title(TagSum, QStringLiteral("Summe")), 60, true)});
    DBGridCFA = catGrid(
        *m_cfa, "DBGridCFA",
        {qv::DBGridColumn(QStringLiteral("Ringergebnis"), title(TagRing, QStringLiteral("Ringergebnis")), 80),
         qv::DBGridColumn(QStringLiteral("DivisionErgebnis"), title(TagDivision, QStringLiteral("Division")),
                          110),
         qv::DBGridColumn(QStringLiteral("GrandPunkte"),
                          title(TagGrandPoints, QStringLiteral("Grand Punkte")), 80),
         qv::DBGridColumn(QStringLiteral("ShowPunkte"), title(TagShowPoints, QStringLiteral("Show Punkte")),
                          80),
         qv::DBGridColumn(QStringLiteral("Anmerkung"), title(TagNote, QStringLiteral("Anmerkung")), 150)});
    // Parented to the CFA grid, so the delegate lives exactly as long as the grid.
    auto* twoDecimals = new TwoDecimals(DBGridCFA);
    // Columns 7 and 8 are GrandPunkte and ShowPunkte: the five shared columns come first, then
    // Ringergebnis (5), DivisionErgebnis (6), GrandPunkte (7) and ShowPunkte (8).
    DBGridCFA->setItemDelegateForColumn(7, twoDecimals);
    DBGridCFA->setItemDelegateForColumn(8, twoDecimals);

    TabSetAusstellung = new QTabWidget(this);
    TabSetAusstellung->setObjectName(QStringLiteral("TabSetAusstellung"));
    qv::setTag(traditional, TagTraditional);
    TabSetAusstellung->addTab(traditional, QStringLiteral("T&radit. Richten"));
    DBGridTICA->setObjectName(QStringLiteral("DBGridTICA"));
    qv::setTag(DBGridTICA, TagTica);
    TabSetAusstellung->addTab(DBGridTICA, QStringLiteral("&TICA"));
    qv::setTag(DBGridCFA, TagCfa);
    TabSetAusstellung->addTab(DBGridCFA, QStringLiteral("&CFA"));

    // The memo is bound to the assessment detail, not to the shows grid's detail.
    qv::FieldEditors f(services, m_assessment->dataSource(), this);
    DBMemoBewertung = f.memo(QStringLiteral("Bewertung"), QStringLiteral("DBMemoBewertung"));
    auto* label = f.label(QStringLiteral("Ausstellungsbewertung "), TagAssessment, DBMemoBewertung);
    auto* forPedigree = new QLabel(QStringLiteral("für Druck auf Stammbaum"), this);
    forPedigree->setObjectName(QStringLiteral("LabelFuerStammbaum"));
    qv::setTag(forPedigree, TagForPedigree);

    auto* main = new QVBoxLayout(this);
    // The tab widget and the memo share the height 3 to 1.
    main->addWidget(TabSetAusstellung, 3);
    auto* caption = new QHBoxLayout;
    caption->addWidget(label);
    caption->addWidget(forPedigree);
    caption->addStretch();
    main->addLayout(caption);
    main->addWidget(DBMemoBewertung, 1);
    // The page starts in the dog layout; a caller switches to the cat layout with
    // `dogLayout(false)`.
    dogLayout(true);
}

ShowPage::~ShowPage() = default;

bool ShowPage::postPending() {
    // The `&&` chain stops at the first detail whose post fails, so the later details keep their
    // input untouched.
    return m_shows->postPending() && m_assessment->postPending() && m_tica->postPending() &&
           m_cfa->postPending();
}

void ShowPage::dogLayout(bool dog) {
    // The traditional judging alone needs no tab bar.
    if (dog) TabSetAusstellung->setCurrentIndex(0);
    TabSetAusstellung->setTabVisible(1, !dog);
    TabSetAusstellung->setTabVisible(2, !dog);
    // With only one tab left, the tab bar itself is hidden as well.
    TabSetAusstellung->tabBar()->setVisible(!dog);
}
