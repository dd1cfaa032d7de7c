#pragma once
// The purchase and sale of the current animal on the page "&Zusatzinfo": the day it was bought and its
// price, the day it was sold and its price (one row per animal, made by the first input). Prices are
// stored as exact amounts and shown with two decimals in the locale. Editing enables the page's common
// undo button, which then also drops the purchase and sale input; a post disables it again.

#include <QWidget>
#include <memory>

class AnimalDetail;
class QPushButton;

namespace qv {
class DataSource;
class DBDateEdit;
class DBEdit;
class ProgramServices;
} // namespace qv

class PurchaseSalePanel : public QWidget {
    Q_OBJECT
public:
    PurchaseSalePanel(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~PurchaseSalePanel() override;

    // The page's undo button (shared with the traits).
    void setUndoButton(QPushButton* undo);
    // Pending input posted (with the save question; a No drops it); false when input stays because its
    // post failed.
    bool postPending();
    void cancel();

    AnimalDetail& sales() const { return *m_sales; }
    qv::DBDateEdit* DBEditGekauftam;
    qv::DBEdit* DBEditPreisgekauft;
    qv::DBDateEdit* DBEditVerkauftam;
    qv::DBEdit* DBEditPreisverkauft;

private:
    std::unique_ptr<AnimalDetail> m_sales;
    QPushButton* m_undo = nullptr;
};
