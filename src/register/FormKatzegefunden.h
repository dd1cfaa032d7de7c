#pragma once
// TFormKatzegefunden: asked when a new animal's name already exists in the register. OK goes on with
// the new animal ("Neuaufnehmen"); cancel uses the existing one, labelled "Tier laden" while an
// ancestor is being entered from the pedigree and "&Abbrechen" otherwise.

#include "controls/ProgramServices.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFormKatzegefunden : public QDialog, public qv::NameFoundQuestion {
    Q_OBJECT
public:
    explicit TFormKatzegefunden(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormKatzegefunden() override;

    // Labels the cancel button for the state and shows the dialog modally (through the services' modal seam).
    // QDialog::Accepted: new animal; QDialog::Rejected: the existing animal.
    int present(bool newAncestor);
    // The question as the services offer it: true goes on with the new record.
    bool keepNewRecord(bool newAncestor, QWidget* parent) override;

    QLabel* Label1;
    QPushButton* ButtonNew;
    QPushButton* ButtonCancel;

private:
    qv::ProgramServices& m_services;
};
