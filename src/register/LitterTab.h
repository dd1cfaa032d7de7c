#pragma once
// The litters of a female on the breeding book page: the litter book rows with their fields and
// navigator, and below them the litter data, the puppies' weighings with their weight curve, and the
// puppies themselves (the animals whose mother is the female and whose birth date is the litter's birth
// day) with the selected puppy's birth weight, hand-over weight and defects and its print picture.

#include "PuppySummary.h"

#include <QWidget>
#include <memory>

class AnimalDetail;
class QLabel;
class QPushButton;
class QTabWidget;
class TDBNavigatorSpec;
class WeightCurveView;

namespace qv {
class DataSource;
class DBComboBox;
class DBEdit;
class DBGrid;
class ProgramServices;
class Table;
} // namespace qv

class LitterTab : public QWidget {
    Q_OBJECT
public:
    enum SubTab { TabLitterData, TabWeights, TabPuppies };

    LitterTab(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~LitterTab() override;

    bool postPending();
    // The gestation of the expected birth dates (from the settings, read on every calculation).
    int gestation() const;

    void litterAdd();
    void litterDelete();
    void litterUndo();
    void chooseMale();
    void weighingAdd();
    void weighingDelete();
    // Reads the weighings of the current litter again into the curve.
    void updateCurve();
    // The summary line of a puppy, measured with the given width function (the display font when unset).
    void setTextWidth(qv::breeding::TextWidth width) { m_width = std::move(width); }
    QString summaryOf(int puppy, const QString& colour, const QString& remark);

    AnimalDetail& litters() const { return *m_litters; }
    AnimalDetail& weighings() const { return *m_weighings; }
    AnimalDetail& additions() const { return *m_additions; }
    qv::Table& puppies() const { return *m_puppies; }
    WeightCurveView* curve() const { return m_curve; }

    TDBNavigatorSpec* DBNavigatorWurfbuch;
    QPushButton* BitBtnWurfNeu;
    QPushButton* BitBtnWurfLoeschen;
    QPushButton* BitBtnWurfRueckgaengig;
    QPushButton* WurfbuchSuche;
    qv::DBEdit* DBEditKater;
    QTabWidget* TabSetWurf;
    qv::DBGrid* DBGridGewichte;
    QPushButton* BitBtnGewichtNeu;
    QPushButton* BitBtnGewichtLoeschen;
    qv::DBGrid* DBGridJungtiere;
    QWidget* PanelJungtier;
    QLabel* ImageJungtier;

private:
    QWidget* litterFields();
    QWidget* litterDataTab();
    QWidget* weightsTab();
    QWidget* puppiesTab();
    QString title(int tag, const QString& german) const;
    void preparePuppies();
    void puppyCalcFields(qv::Table& t);
    // Refuses weighings of a litter without birth day (message 30).
    bool litterHasBirthDay();
    void showPuppies(bool visible);
    void showPuppyPicture();

    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    std::unique_ptr<AnimalDetail> m_litters;
    std::unique_ptr<AnimalDetail> m_weighings;
    std::unique_ptr<qv::Table> m_puppies;
    qv::DataSource* m_dsPuppies = nullptr;
    std::unique_ptr<AnimalDetail> m_additions;
    WeightCurveView* m_curve = nullptr;
    qv::breeding::TextWidth m_width;
};
