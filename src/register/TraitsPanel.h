#pragma once
// The traits of the current animal on the page "&Zusatzinfo": a grid with each trait's colour square,
// abbreviation and name, the trait chosen from the list of all traits, and "Hinzufügen", "Löschen" and
// "R&ückgängig". A trait row is saved with the program's save question; a row without a trait goes
// without a word. After a save the animal list takes the new colours.

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;

namespace qv {
class DataSource;
class DBGrid;
class DBLookupComboBox;
class ProgramServices;
class Table;
} // namespace qv

class TraitsPanel : public QWidget {
    Q_OBJECT
public:
    // traits: the animal window's katzemerkmal table, a detail of its animal (with the lookups
    // MerkmalLookup, Kuerzel and Farbe); animalNumber gives the current animal.
    TraitsPanel(qv::ProgramServices& services, qv::Table* traits, std::function<int()> animalNumber,
                QWidget* parent = nullptr);
    ~TraitsPanel() override;

    void BitBtnMerkmalNeuClick();
    void BitBtnMerkmalLoeschenClick();
    void BitBtnMerkmalRueckgaengigClick();
    // Pending input posted; false when it was refused and stays.
    bool postPending();

    qv::DataSource* dataSource() const { return m_ds; }
    qv::DBGrid* DBGridMerkmale;
    qv::DBLookupComboBox* DBLookupComboBoxMerkmal;
    QPushButton* BitBtnMerkmalNeu;
    QPushButton* BitBtnMerkmalLoeschen;
    QPushButton* BitBtnMerkmalRueckgaengig;

signals:
    // A trait of the animal was saved or deleted: its colour marks may have changed.
    void traitsChanged();

private:
    qv::ProgramServices& m_services;
    qv::Table* m_traits;
    std::function<int()> m_animalNumber;
    qv::DataSource* m_ds;
    std::unique_ptr<qv::Table> m_list;
    qv::DataSource* m_dsList;
};
