/*
 * Builds the notes panel: an AnimalDetail over the eigeneinfo table, tied to the given animal
 * source, with one memo for its field "Info" under a label filling the panel. postPending passes
 * pending input on to that detail.
 */
#include "OwnNotesPanel.h"

#include "AnimalDetail.h"
#include "controls/DBMemo.h"
#include "controls/FieldEditors.h"
#include "storage/TableNames.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int TagOwnNotes = 3480;
} // namespace

OwnNotesPanel::OwnNotesPanel(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PanelEigeneInfo"));
    m_notes = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::eigeneinfo, QStringLiteral("KatzeIdx"), QStringLiteral("Katze"), {}},
        this);
    // The editors bind to m_notes's own data source, so m_notes must be made before them.
    qv::FieldEditors f(services, m_notes->dataSource(), this);
    DBMemoEigeneInfo = f.memo(QStringLiteral("Info"), QStringLiteral("DBMemoEigeneInfo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(f.label(QStringLiteral("Eigene Info"), TagOwnNotes, DBMemoEigeneInfo));
    layout->addWidget(DBMemoEigeneInfo, 1);
}

OwnNotesPanel::~OwnNotesPanel() = default;

bool OwnNotesPanel::postPending() {
    return m_notes->postPending();
}
