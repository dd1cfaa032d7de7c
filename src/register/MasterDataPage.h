#pragma once
// The master-data page "&Stammdaten" of the animal record window: every catstamm field of the page
// bound through the data-aware widgets, the parent boxes with their search buttons, the breeder and
// owner address blocks, the inbreeding figures, the trait line, the age and death display and the
// remarks preview. The page only builds and lays out its controls; TCatStamm drives them.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qv {
class DataSource;
class ProgramServices;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
} // namespace qv

class QBoxLayout;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

class MasterDataPage : public QWidget {
    Q_OBJECT
public:
    // A scroll area holding the page for its tab. The page lays its two halves side by side when the
    // area is wide enough and one above the other when it is not, so it fits any window it is in.
    QScrollArea* scroller();
    void fitToWidth(int width);

    // Where the lookup lists come from.
    struct Listen {
        qv::DataSource* breed = nullptr;    // rasse: RCode, RName
        qv::DataSource* status = nullptr;   // status: Nummer, Status
        qv::DataSource* coat = nullptr;     // fellart: LaufendeNummer, Bezeichnung
        qv::DataSource* genotype = nullptr; // FarbeGen: LaufendeNummer, Farbname (cat edition)
    };

    MasterDataPage(qv::ProgramServices& services, qv::DataSource* tier, const Listen& listen,
                   QWidget* parent = nullptr);

    // Switches between the dog layout (cat-only controls hidden) and the cat layout.
    void dogLayout(bool dog);
    // Shows the age beside the birth date, or the death date with the death mark.
    void showAge(const QString& currentAge, bool tod);

    // Animal.
    qv::DBEdit* DBName;
    qv::DBEdit* DBzwinger;
    qv::DBEdit* DBRufname;
    qv::DBEdit* DBZuchtbuchNr;
    qv::DBCheckBox* DBAndereRegistrierung;
    qv::DBRadioGroup* Geschlecht;
    qv::DBEdit* DBGebDatum;
    QToolButton* Kalender;
    QLabel* LabelCurrentAge;    // current age
    QLabel* LabelDeathMark;     // death mark
    qv::DBText* DBDeathDisplay; // death date beside the birth date
    qv::DBEdit* DBzzlDatum;
    QToolButton* zzlDatum;
    QLabel* LabelBreedingBanDate;
    qv::DBLookupComboBox* DBLookupComboBoxRasse;
    qv::DBComboBox* DBComboBoxFarbe;
    qv::DBComboBox* DBComboBoxAugenfarbe;
    qv::DBLookupComboBox* DBLookupComboBoxFellart;
    qv::DBEdit* DBRute;
    qv::DBEdit* DBTattoo;
    qv::DBEdit* DBChipNumber;
    qv::DBEdit* DBTests;
    qv::DBEdit* DBSize;
    qv::DBEdit* DBWeight;
    qv::DBLookupComboBox* DBLookupComboStatus;
    QLabel* LabelTitles; // the animal's titles (page "Titel", filled by the titles)
    QWidget* PanelDogTitles;
    // The dog titles: one check box per catalogue title, two per row, built by the animal window.
    QScrollArea* ScrollBoxTitel;
    QWidget* TitleBoxHost;

    // Cat edition only: the title grades per show organisation, entire and neutered.
    QTabWidget* PageControlTitel;
    qv::DBRadioGroup* TitleGrades[6]; // TitelGer1, TitelUSA1, TitelUSA3, TitelGer2, TitelUSA2, TitelUSA4

    // Cat edition only.
    QGroupBox* GroupBoxGenetics;
    qv::DBLookupComboBox* DBLookUpComboBoxGenoTyp;
    qv::DBEdit* DBGencode;
    qv::DBEdit* DBBlutgruppe;
    QLineEdit* RFCodeEdit;
    QLabel* LabelRFCode;

    // Parents.
    QLineEdit* DBVater;
    QLineEdit* DBMutter;
    QPushButton* Suchem;
    QPushButton* Suchew;

    // Inbreeding and traits.
    QLineEdit* InzuchtAnz;
    QLineEdit* AhnenverlustAnz;
    QLineEdit* InzuchtExakt; // Wright's coefficient over all known generations
    QPlainTextEdit* MemoMerkmale;
    QGroupBox* GroupBoxInbreeding;

    // Breeder and owner.
    QPlainTextEdit* AdresseZuechter;
    QPlainTextEdit* AdresseBesitzer;
    QPushButton* AdrSucheZuechter;
    QPushButton* AdrSuchenBesitzer;
    QPushButton* ButtonNewBreeder;
    QPushButton* ButtonNewOwner;

    // Remarks preview and the small picture.
    QPushButton* ButtonInfo;
    QLabel* ImageStammdaten;

private:
    QLabel* caption(const QString& text, int tag, QWidget* buddy);

private:
    QBoxLayout* m_mainLayout = nullptr;
    QWidget* m_animalGroup = nullptr;
    QVBoxLayout* m_rightColumn = nullptr;
};
