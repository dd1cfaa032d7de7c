#pragma once
// The breeding book page "Z&uchtbuch" of the animal window. For a female or neutered female it shows
// her litters (LitterTab) and her heat calendar; for any other animal the matings of the male. Every
// table is a detail of the current animal and follows it.

#include "BreedingDates.h"

#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>

class AnimalDetail;
class LitterTab;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TDBNavigatorSpec;

namespace qv {
class DataSource;
class DBEdit;
class DBGrid;
class ProgramServices;
class Table;
} // namespace qv

// The day counts of the breeding book, changed for the rest of the run (not written to the settings
// file): what the options dialog offers on its page "Wurfbuch", shown while the program has no options
// dialog of its own.
class LitterBookSettingsDialog : public QDialog {
    Q_OBJECT
public:
    LitterBookSettingsDialog(qv::ProgramServices& services, QWidget* parent = nullptr);
    // Takes the shown values into the settings.
    void take();
    QSpinBox *gestation, *nextHeat, *tolerance, *handOver, *ovulation;

private:
    qv::ProgramServices& m_services;
};

class BreedingBookPage : public QWidget {
    Q_OBJECT
public:
    enum View { MaleView, FemaleView };
    enum FemaleTab { TabLitters, TabHeats };

    BreedingBookPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~BreedingBookPage() override;

    // Pending input of every table posted (with the save question; a No drops it); false when input
    // stays because its post failed.
    bool postPending();
    // Females ("2") and neutered females ("4") get the litters and heats, every other animal the matings.
    void followSex();
    View view() const;

    // --- mating book (male view) ---
    void matingAdd();
    void matingDelete();
    void matingUndo();
    void chooseMatedFemale();
    AnimalDetail& matings() const { return *m_matings; }

    // --- heat calendar (female view) ---
    void heatAdd();
    void heatDelete();
    // Recomputes the forecast from the animal's heats and the settings.
    void calculateHeats();
    // The mating date box was typed in: birth and hand-over are cleared until it is left.
    void matingDateEdited();
    // The mating date box was left: birth and hand-over from the typed date (empty for no date).
    void matingDateLeft();
    void openSettings();
    AnimalDetail& heats() const { return *m_heats; }
    qv::breeding::BreedingDays days() const;

    LitterTab* litterTab() const { return m_litterTab; }

    QStackedWidget* Views;
    QTabWidget* TabSetZucht;
    // male view
    qv::DBGrid* DBGridDeckbuch;
    TDBNavigatorSpec* DBNavigatorDeckbuch;
    qv::DBEdit* DBEditKatzeDeckbuch;
    QPushButton* DeckbuchSuche;
    QPushButton* BitBtnDeckNeu;
    QPushButton* BitBtnDeckLoeschen;
    QPushButton* BitBtnDeckRueckgaengig;
    // heat tab
    qv::DBGrid* DBGridLaeufigkeit;
    QPushButton* BitBtnRolligNeu;
    QPushButton* BitBtnRolligLoeschen;
    QLabel* LabelNaechste;
    QLabel* LabelPlusMinus;
    QLabel* LabelDurchschnitt;
    QLabel* LabelOvulation;
    QLineEdit* EditDecktermin;
    QLabel* LabelWurftermin;
    QLabel* LabelAbgabetermin;
    QPushButton* BitBtnSystem;

private:
    QWidget* maleView();
    QWidget* heatTab();
    QString title(int tag, const QString& german) const;
    void heatsChanged();
    void showBirthAndHandOver(const QDate& mating);

    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    std::unique_ptr<AnimalDetail> m_matings;
    std::unique_ptr<AnimalDetail> m_heats;
    QHash<qint64, int> m_heatDays; // Tage of the heat rows by key
    LitterTab* m_litterTab = nullptr;
    QWidget* m_maleView = nullptr;
    QWidget* m_femaleView = nullptr;
};
