/*
 * Builds the breeding value page: one group box per area with a points edit and a memo, all bound
 * to the zuchtwert table through an AnimalDetail that follows the current animal by the field
 * Hund. A label under the grid shows the sum of the points. pointsSum is used both for the table's
 * calculated field Summe and for that label. showSum refreshes the label on every data, field or
 * state change of the detail's data source.
 */
#include "BreedingValuePage.h"

#include "AnimalDetail.h"
#include "controls/DBEdit.h"
#include "controls/DBMemo.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Consecutive tags from 3460: TagHealth is 3461, and so on up to TagSum at 3465; qv::setTag
// attaches them to the widgets below.
enum Tag { TagTemperament = 3460, TagHealth, TagConformation, TagFurther, TagPoints, TagSum };

// Same order as the groups and the points members in the constructor, so index i names the same
// area in all three arrays.
const QString pointFields[] = {QStringLiteral("WesenPunkte"), QStringLiteral("GesundheitPunkte"),
                               QStringLiteral("ExterieurPunkte"), QStringLiteral("WeiteresPunkte")};
} // namespace

BreedingValuePage::BreedingValuePage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("TabZuchtwert"));
    AnimalDetail::Layout layout{qv::tables::zuchtwert, QStringLiteral("Hund"), QStringLiteral("Hund"), {}};
    // The calculated field Summe is filled by onCalcFields with the same sum that the label shows.
    layout.prepare = [](qv::Table& t) {
        t.addCalculatedField(QStringLiteral("Summe"), qv::FieldType::Integer);
        t.onCalcFields = [](qv::Table& table) {
            table.fieldByName(QStringLiteral("Summe")).setAsInteger(pointsSum(table));
        };
    };
    m_values = std::make_unique<AnimalDetail>(services, animal, layout, this);

    qv::FieldEditors f(services, m_values->dataSource(), this);
    struct Group {
        const char* title;
        int tag;
        const char* name;
        const char* memo;
        int digits;
    };
    const Group groups[] = {{"Wesen", TagTemperament, "Wesen", "DBMemoWesen", 2},
                            {"Gesundheit", TagHealth, "Gesundheit", "DBMemoGesundheit", 2},
                            {"Exterieur", TagConformation, "Exterieur", "DBMemoExterieur", 2},
                            {"Weiteres", TagFurther, "Weiteres", "DBMemoWeiteres", 1}};
    // Addresses of the public edit members, so the loop stores each created edit in its named
    // member.
    qv::DBEdit** points[] = {&DBEditWesenPunkte, &DBEditGesundheitPunkte, &DBEditExterieurPunkte,
                             &DBEditWeiteresPunkte};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const Group& g = groups[i];
        auto* box = new QGroupBox(QString::fromUtf8(g.title), this);
        box->setObjectName(QStringLiteral("GroupBox") + QLatin1String(g.name));
        qv::setTag(box, g.tag);
        qv::DBEdit* edit = f.edit(pointFields[i], QStringLiteral("DBEdit") + QLatin1String(g.name) +
                                                      QStringLiteral("Punkte"));
        // Digits only (backspace stays), at most two; "Weiteres" one.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(g.digits)), edit));
        // The length limit matches the validator's digit count: two for three areas, one for
        // Weiteres.
        edit->setMaxLength(g.digits);
        // The width fits three zeros plus 16 pixels, whatever the digit count, so all four boxes
        // are equally wide.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
        *points[i] = edit;
        qv::DBMemo* memo = f.memo(QLatin1String(g.name), QLatin1String(g.memo));
        auto* inner = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        row->addWidget(f.label(QStringLiteral("Punkte"), TagPoints, edit));
        row->addWidget(edit);
        row->addStretch();
        inner->addLayout(row);
        inner->addWidget(memo, 1);
        // Two columns: i = 0 and 1 fill row 0, i = 2 and 3 fill row 1.
        grid->addWidget(box, i / 2, i % 2);
    }
    auto* sumLabel = new QLabel(QStringLiteral("Summe"), this);
    sumLabel->setObjectName(QStringLiteral("LabelSumme"));
    qv::setTag(sumLabel, TagSum);
    LabelSummeWert = new QLabel(this);
    LabelSummeWert->setObjectName(QStringLiteral("LabelSummeWert"));
    LabelSummeWert->setFrameShape(QFrame::Panel);
    LabelSummeWert->setFrameShadow(QFrame::Sunken);
    LabelSummeWert->setMinimumWidth(50);
    LabelSummeWert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* sum = new QHBoxLayout;
    sum->addStretch();
    sum->addWidget(sumLabel);
    sum->addWidget(LabelSummeWert);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid, 1);
    main->addLayout(sum);

    // All three signals are needed: a typed point changes a field, a move to another animal
    // changes the data, and entering or leaving insert decides whether a sum is shown at all.
    connect(m_values->dataSource(), &qv::DataSource::dataChanged, this, [this] { showSum(); });
    connect(m_values->dataSource(), &qv::DataSource::fieldChanged, this, [this] { showSum(); });
    connect(m_values->dataSource(), &qv::DataSource::stateChanged, this, [this] { showSum(); });
    showSum();
}

BreedingValuePage::~BreedingValuePage() = default;

// Missing or empty fields add nothing: points 5, empty, 3 and 1 give 9.
int BreedingValuePage::pointsSum(qv::Table& table) {
    int sum = 0;
    for (const QString& name : pointFields)
        if (qv::Field* f = table.findField(name); f && !f->isNull()) sum += f->asInteger();
    return sum;
}

void BreedingValuePage::showSum() {
    qv::Table& t = m_values->table();
    // An empty table shows no sum unless a new record is being inserted, so a fresh record shows 0
    // rather than a blank.
    const bool shown = t.isOpen() && (t.state() == qv::Table::State::Insert || !t.isEmpty());
    LabelSummeWert->setText(shown ? QString::number(pointsSum(t)) : QString());
}

// The detail owns the zuchtwert input, so its result is passed on unchanged.
bool BreedingValuePage::postPending() {
    return m_values->postPending();
}
