#pragma once
// The breeding value page "Zuchtwert" of the animal window: temperament, health, conformation and
// further remarks, each with its points, and the sum of the points.

#include <QWidget>
#include <memory>

class AnimalDetail;
class QLabel;

namespace qv {
class DataSource;
class DBEdit;
class ProgramServices;
class Table;
} // namespace qv

class BreedingValuePage : public QWidget {
    Q_OBJECT
public:
    BreedingValuePage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~BreedingValuePage() override;

    // The sum of the four points of the current record (empty points count nothing).
    static int pointsSum(qv::Table& table);
    // Pending input posted (with the save question; a No drops it); false when input stays because its
    // post failed.
    bool postPending();

    AnimalDetail& values() const { return *m_values; }

    qv::DBEdit* DBEditWesenPunkte;
    qv::DBEdit* DBEditGesundheitPunkte;
    qv::DBEdit* DBEditExterieurPunkte;
    qv::DBEdit* DBEditWeiteresPunkte;
    QLabel* LabelSummeWert;

private:
    void showSum();

    qv::ProgramServices& m_services;
    std::unique_ptr<AnimalDetail> m_values;
};
