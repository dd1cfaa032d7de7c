#include "ShowPage.h"

#include "AnimalDetail.h"
#include "controls/DBGrid.h"
#include "controls/DBMemo.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/TableNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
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

    // The show systems of the cat edition would be further tabs; the traditional judging alone needs no
    // tab bar.
    TabSetAusstellung = new QTabWidget(this);
    TabSetAusstellung->setObjectName(QStringLiteral("TabSetAusstellung"));
    qv::setTag(traditional, TagTraditional);
    TabSetAusstellung->addTab(traditional, QStringLiteral("T&radit. Richten"));
    TabSetAusstellung->tabBar()->hide();

    qv::FieldEditors f(services, m_assessment->dataSource(), this);
    DBMemoBewertung = f.memo(QStringLiteral("Bewertung"), QStringLiteral("DBMemoBewertung"));
    auto* label = f.label(QStringLiteral("Ausstellungsbewertung "), TagAssessment, DBMemoBewertung);
    auto* forPedigree = new QLabel(QStringLiteral("für Druck auf Stammbaum"), this);
    forPedigree->setObjectName(QStringLiteral("LabelFuerStammbaum"));
    qv::setTag(forPedigree, TagForPedigree);

    auto* main = new QVBoxLayout(this);
    main->addWidget(TabSetAusstellung, 3);
    auto* caption = new QHBoxLayout;
    caption->addWidget(label);
    caption->addWidget(forPedigree);
    caption->addStretch();
    main->addLayout(caption);
    main->addWidget(DBMemoBewertung, 1);
}

ShowPage::~ShowPage() = default;

bool ShowPage::postPending() {
    return m_shows->postPending() && m_assessment->postPending();
}
