#pragma once
// TFormMeldeformularHund: the show entry form of the current animal ("Anmeldeformular"). It opens filled
// from the animal, its parents, its breeder and the user's own data, lets every field be changed, and
// prints the front or the back side, neutral or with the national club's logos. Nothing is stored.

#include "printouts/ShowEntry.h"
#include "reports/ReportPage.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qv {

class ProgramServices;

// A radio group: a box of buttons with "no choice" as a state of its own.
struct ChoiceGroup {
    QGroupBox* box = nullptr;
    QButtonGroup* buttons = nullptr;
    int choice() const;
    void setChoice(int index);
};

class TFormMeldeformularHund : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 170;

    explicit TFormMeldeformularHund(ProgramServices& services, QWidget* parent = nullptr);

    // What the form shows now.
    showentry::Form values() const;
    void setValues(const showentry::Form& form);

    // The print buttons: variant 1 neutral, 2 the national club's; the side of the page shown.
    ReportDocument document(int variant) const;
    void BitBtnPreviewMeldeClick() { printShown(1, true); }
    void BitBtnOKMeldeClick() { printShown(1, false); }
    void BitBtn5Click() { printShown(2, true); }
    void BitBtn6Click() { printShown(2, false); }
    void BitBtnDatenZuchtgruppeClick();
    void BitBtnDatenNachzuchtClick();
    void BitBtnDatenPaarKlassenClick();
    void BitBtnDatenJugendlicheClick();

    QTabWidget* PageControl = nullptr;
    // Front page.
    QLineEdit *EditName, *EditZuchtbuchNr, *Editgeworfen, *EditTitel, *EditVater, *EditMutter, *EditZuechter,
        *EditEigentuemer, *EditStrasse, *EditWohnort, *EditTelefon, *EditStaat, *RasseEdit, *FarbeEdit;
    ChoiceGroup perfax, Haarart, Geschlecht, Groesse;
    QLineEdit *Meldungbis1, *Meldungbis2;
    std::array<QLineEdit*, showentry::EntryFees> EditGebuehr{};
    std::array<QCheckBox*, showentry::Competitions> Wettbewerb{};
    std::array<QLineEdit*, showentry::Competitions> EditWettbewerb{};
    QLabel* LabelInsgesamt = nullptr;
    QLineEdit *Datum, *EditOrt, *ADatum, *AOrt, *EditVerband;
    std::array<QCheckBox*, showentry::Classes> Klassen{};
    QCheckBox *Kupiert, *Ohren, *Rute, *MedizinischeIndik, *JagdlVerwendung;
    // Back page.
    QLineEdit *ZRasse, *ZZuechter, *ZZwinger, *ZStrasse, *ZOrt;
    QLineEdit *NRasse, *NEigentuemer, *NElterntier, *NHunde, *NStrasse, *NOrt;
    QLineEdit *PRasse, *PEigentuemer, *PRuede, *PHuendin, *PStrasse, *POrt;
    QLineEdit *JName, *JAdresse, *JTelefon, *JRasse, *JHund, *JGebDat, *JEltern, *JDatum, *JOrt;
    ChoiceGroup JGeschlecht, JGemeldet;
    QPushButton *BitBtnPreviewMelde, *BitBtnOKMelde, *BitBtn5, *BitBtn6, *BitBtnHilfe, *BitBtnZurueck;
    QPushButton *BitBtnDatenZuchtgruppe, *BitBtnDatenNachzucht, *BitBtnDatenPaarKlassen,
        *BitBtnDatenJugendliche;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFront();
    QWidget* buildBack();
    void ZuchtgruppenClick(int competition);
    void competitionFeeChanged(QLineEdit* edit);
    void printShown(int variant, bool preview);

    ProgramServices& m_services;
    showentry::Form m_opened; // what the copies of the back side take from the animal
};

} // namespace qv
