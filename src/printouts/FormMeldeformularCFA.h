#pragma once
// TFormMeldeformularCFA: the CFA show entry of the cat edition for the current animal. It opens filled
// from the animal, its parents, breeder and colour and the user's own data, lets every field be changed
// and prints or previews the entry form. Nothing it shows is stored. Opened modally by the printing
// object (form 10).

#include "CfaEntry.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qv {
class ProgramServices;
}

class TFormMeldeformularCFA : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormMeldeformularCFA";
    static constexpr int HelpTopic = 170;

    // Posts the animal window's pending input first, then fills the fields for the current animal.
    explicit TFormMeldeformularCFA(qv::ProgramServices& services, QWidget* parent = nullptr);

    // What the fields hold now.
    qv::CfaEntry entry() const;
    // Shows an entry in the fields.
    void setEntry(const qv::CfaEntry& entry);

    QLineEdit *EditADatum, *EditAOrt, *EditVerein;
    QLineEdit *EditAussteller, *EditTelefon, *EditFax, *EditStrasse, *EditPLZ, *EditOrt, *EditLand;
    QLineEdit *EditName, *EditGebDatum, *EditRasse, *EditRegNr, *EditFarbe, *EditFarbklasse, *EditZuechter,
        *EditAugenfarbe, *EditGeschlecht, *EditVater, *EditMutter;
    QLineEdit *EditVertreter, *EditVTelefon, *EditVStrasse, *EditVPLZ, *EditVOrt, *EditVLand;
    std::array<QCheckBox*, qv::cfa::NonChampionshipClasses.size()> CheckNonChampionship{};
    std::array<QCheckBox*, qv::cfa::ChampionshipClasses.size()> CheckChampionship{};
    std::array<QCheckBox*, qv::cfa::PremiershipClasses.size()> CheckPremiership{};
    QButtonGroup *Verkaeuflich, *Extrakaefig, *Pflegeplatz, *RadioRegion, *Mitglied;
    QLineEdit *EditKaefigNeben, *EditMitgliedschaft, *EditIdnr;
    QPushButton *BitBtnPreview, *BitBtnPrint, *BitBtnHelp, *BitBtnBack;

    void BitBtnPreviewClick();
    void BitBtnPrintClick();

private:
    qv::ProgramServices& m_services;

    QGroupBox* yesNoGroup(const QString& title, int tag, const char* name, QButtonGroup*& group);
};
