#pragma once
// The page "&Wurfdaten/Gewichte" of the animal window: the animal's littermates or its half-siblings on
// the father's or the mother's side with the chosen sibling's print picture, the copy of the litter
// size to the littermates, the animal's own weight table, and its additions (birth and hand-over
// weight, jaw, hernia and testicle defects, further defects) with its litter size. The defect counts
// of the additions' second table have their panel here too, kept hidden.
//
// The page follows the animal window's current record: when another animal becomes current (or a new
// or duplicated record is begun) it shows the littermates again. The siblings are read when the page is
// shown, not on every move of the animal list.

#include "Siblings.h"

#include <QWidget>
#include <functional>
#include <memory>

class AnimalDetail;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qv {
class DataSource;
class DBComboBox;
class DBEdit;
class DBGrid;
class ProgramServices;
} // namespace qv

class LitterDataPage : public QWidget {
    Q_OBJECT
public:
    // animal: the animal window's data source on catstamm.
    LitterDataPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~LitterDataPage() override;

    // Pending input of the weights and additions posted (with the save question; a No drops it); false
    // when input stays because its post failed.
    bool postPending();

    // The siblings buttons; each switches the grid and reads it anew.
    void BitBtnWurfgeschwisterClick() { showSiblings(qv::siblings::Mode::Littermates); }
    void BitBtnGeschwVaterClick() { showSiblings(qv::siblings::Mode::FatherSide); }
    void BitBtnGeschwMutterClick() { showSiblings(qv::siblings::Mode::MotherSide); }
    // "Übernahme zu Wurfgeschwistern": the animal's litter size to every littermate shown.
    void BitBtnUebernahmeClick();
    void showSiblings(qv::siblings::Mode mode);
    // Reads the siblings of the current mode again (the grid and the picture).
    void reloadSiblings();

    // Posts the animal's pending input without asking again (the window's save); the plain post of the
    // data source when unset.
    std::function<bool()> postAnimal;

    qv::siblings::Mode mode() const { return m_mode; }
    const QVector<qv::siblings::Row>& siblingRows() const { return m_rows; }
    AnimalDetail& weights() const { return *m_weights; }
    AnimalDetail& additions() const { return *m_additions; }
    AnimalDetail& defectCounts() const { return *m_counts; }

    QPushButton* BitBtnWurfgeschwister;
    QPushButton* BitBtnGeschwVater;
    QPushButton* BitBtnGeschwMutter;
    QPushButton* BitBtnUebernahme;
    QTableWidget* DBGridGeschwister;
    QLabel* ImageGeschwister;
    qv::DBGrid* DBGridGewicht;
    qv::DBEdit* DBEditGebgewicht;
    qv::DBEdit* DBEditAbggewicht;
    qv::DBComboBox* DBComboBoxKieferfehler;
    qv::DBComboBox* DBComboBoxBruch;
    qv::DBComboBox* DBComboBoxHoden;
    qv::DBEdit* DBEditWeitereFehler;
    qv::DBEdit* DBEditWurfzahl;
    QWidget* PanelStammzusatz1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    qv::siblings::Animal currentAnimal() const;
    void animalMoved();
    void showSiblingPicture();
    QWidget* siblingsPanel();
    QWidget* weightsPanel();
    QWidget* additionsPanel();
    QWidget* defectCountsPanel();

    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    std::unique_ptr<AnimalDetail> m_weights;
    std::unique_ptr<AnimalDetail> m_additions;
    std::unique_ptr<AnimalDetail> m_counts;
    qv::siblings::Mode m_mode = qv::siblings::Mode::Littermates;
    QVector<qv::siblings::Row> m_rows;
    qint64 m_shownAnimal = -1; // the animal whose siblings the grid holds
    bool m_stale = true;       // the grid needs reading when the page is shown
};
