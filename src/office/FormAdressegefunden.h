#pragma once
// TFormAdressegefunden ("Name gefunden"): asked when a new address has the name and first name of an
// existing one. "Neuaufnehmen" goes on with the new address; "Abbrechen" drops it and shows the
// existing one.

#include "controls/ProgramServices.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFormAdressegefunden : public QDialog, public qv::NameFoundQuestion {
    Q_OBJECT
public:
    explicit TFormAdressegefunden(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormAdressegefunden() override;

    // Shows the dialog modally (through the services' modal seam). Accepted: new address.
    int present();
    // The question as the services offer it: true goes on with the new record.
    bool keepNewRecord(bool newAncestor, QWidget* parent) override;

    QLabel* Label1;
    QPushButton* ButtonNew;
    QPushButton* ButtonCancel;

private:
    qv::ProgramServices& m_services;
};
