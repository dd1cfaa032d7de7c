#pragma once
// The medical page "&Med.Daten" of the animal window: vaccinations and dewormings in two grids edited in
// place, the vet visits and the health sheet one record at a time with a navigator, and for females and
// neutered females the pregnancies. Every table is a detail of the current animal.

#include <QWidget>
#include <memory>

class AnimalDetail;
class QPushButton;
class QTabWidget;
class TDBNavigatorSpec;

namespace qv {
class DataSource;
class DBGrid;
class ProgramServices;
} // namespace qv

class MedicalPage : public QWidget {
    Q_OBJECT
public:
    enum Tab { TabVaccination, TabVetVisit, TabHealthSheet, TabPregnancy };

    MedicalPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~MedicalPage() override;

    // Pending input of every table posted (with the save question; a No drops it); false when input
    // stays because its post failed.
    bool postPending();
    // The pregnancy tab is there for females ("2") and neutered females ("4") only.
    void followSex();

    void vetVisitAdd();
    void vetVisitDelete();
    void vetVisitUndo();
    void sheetNewPage();
    void sheetDelete();
    void sheetUndo();
    void pregnancyAdd();
    void pregnancyDelete();
    void pregnancyUndo();

    AnimalDetail& vaccinations() const { return *m_vaccinations; }
    AnimalDetail& dewormings() const { return *m_dewormings; }
    AnimalDetail& vetVisits() const { return *m_visits; }
    AnimalDetail& healthSheet() const { return *m_sheet; }
    AnimalDetail& pregnancies() const { return *m_pregnancies; }

    QTabWidget* TabSetMed;
    qv::DBGrid* DBGridImpfung;
    qv::DBGrid* DBGridWurmkur;
    TDBNavigatorSpec* DBNavigatorArzt;
    TDBNavigatorSpec* DBNavigatorKrankenblatt;
    TDBNavigatorSpec* DBNavigatorSchwanger;
    QPushButton* BitBtnArztNeu;
    QPushButton* BitBtnArztLoeschen;
    QPushButton* BitBtnArztRueckgaengig;
    QPushButton* BitBtnKrblattNeu;
    QPushButton* BitBtnKrblattLoeschen;
    QPushButton* BitBtnKrblattRueckgaengig;
    QPushButton* BitBtnSchwangerNeu;
    QPushButton* BitBtnSchwangerLoeschen;
    QPushButton* BitBtnSchwangerRueckgaengig;

private:
    QWidget* vaccinationTab();
    QWidget* vetVisitTab();
    QWidget* healthSheetTab();
    QWidget* pregnancyTab();
    QString title(int tag, const QString& german) const;
    // Editing enables the undo button; a refused save question disables it.
    void undoFollows(AnimalDetail& detail, QPushButton* undo);

    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    std::unique_ptr<AnimalDetail> m_vaccinations;
    std::unique_ptr<AnimalDetail> m_dewormings;
    std::unique_ptr<AnimalDetail> m_visits;
    std::unique_ptr<AnimalDetail> m_sheet;
    std::unique_ptr<AnimalDetail> m_pregnancies;
    QWidget* m_pregnancyTab = nullptr;
};
