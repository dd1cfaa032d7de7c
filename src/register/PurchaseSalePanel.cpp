/*
 * Builds the purchase and sale editors for the current animal, all bound to the data source of an
 * AnimalDetail on the verkauft table, linked through KatzeIdx and Katze. The page's undo button is
 * handed in later with setUndoButton. Until then m_undo is null and every handler that touches it
 * does nothing. Entering edit mode enables the button; a post, a refused post, or cancel disables
 * it again.
 */
#include "PurchaseSalePanel.h"

#include "AnimalDetail.h"
#include "controls/DBEdit.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "storage/TableNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Numbers attached to the labels through FieldEditors::label, from 3730 to 3733.
enum Tag { TagBought = 3730, TagBoughtPrice, TagSold, TagSoldPrice };
} // namespace

PurchaseSalePanel::PurchaseSalePanel(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PanelKaufVerkauf"));
    // The AnimalDetail is given the table, index and link field names. Every editor below works on
    // its data source.
    m_sales = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{qv::tables::verkauft, QStringLiteral("KatzeIdx"), QStringLiteral("Katze"), {}},
        this);
    qv::FieldEditors f(services, m_sales->dataSource(), this);
    DBEditGekauftam = f.date(QStringLiteral("Gekauftam"), QStringLiteral("DBEditGekauftam"),
                             QStringLiteral("BitBtnGekauftam"));
    DBEditPreisgekauft = f.edit(QStringLiteral("Preisgekauft"), QStringLiteral("DBEditPreisgekauft"));
    DBEditVerkauftam = f.date(QStringLiteral("Verkauftam"), QStringLiteral("DBEditVerkauftam"),
                              QStringLiteral("BitBtnVerkauftam"));
    DBEditPreisverkauft = f.edit(QStringLiteral("Preisverkauft"), QStringLiteral("DBEditPreisverkauft"));
    // Price editors are right-aligned and kept narrow.
    for (qv::DBEdit* e : {DBEditPreisgekauft, DBEditPreisverkauft}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each row pairs a label with its editor. For date editors, the label is tied to the inner
    // line edit.
    qv::FieldEditors::addRow(
        grid, 0,
        {{f.label(QStringLiteral("gekauft am"), TagBought, DBEditGekauftam->edit()), DBEditGekauftam},
         {f.label(QStringLiteral("Preis"), TagBoughtPrice, DBEditPreisgekauft), DBEditPreisgekauft}});
    qv::FieldEditors::addRow(
        grid, 1,
        {{f.label(QStringLiteral("Verkauft am"), TagSold, DBEditVerkauftam->edit()), DBEditVerkauftam},
         {f.label(QStringLiteral("Preis"), TagSoldPrice, DBEditPreisverkauft), DBEditPreisverkauft}});
    // The stretch column takes the spare width, so the editors stay at their own widths.
    grid->setColumnStretch(4, 1);

    qv::DataSource* ds = m_sales->dataSource();
    // Enables the button only when editing starts. Leaving edit mode is handled by onPosted,
    // onRefused and cancel.
    connect(ds, &qv::DataSource::stateChanged, this, [this, ds] {
        if (m_undo && ds->isEditing()) m_undo->setEnabled(true);
    });
    m_sales->onPosted = [this] {
        if (m_undo) m_undo->setEnabled(false);
    };
    m_sales->onRefused = [this] {
        if (m_undo) m_undo->setEnabled(false);
    };
}

PurchaseSalePanel::~PurchaseSalePanel() = default;

// A null button is accepted and leaves the panel without an undo button.
void PurchaseSalePanel::setUndoButton(QPushButton* undo) {
    m_undo = undo;
    if (undo) connect(undo, &QPushButton::clicked, this, [this] { cancel(); });
}

bool PurchaseSalePanel::postPending() {
    return m_sales->postPending();
}

// Drops the pending input and disables the shared button, since nothing is left to undo.
void PurchaseSalePanel::cancel() {
    m_sales->cancel();
    if (m_undo) m_undo->setEnabled(false);
}
