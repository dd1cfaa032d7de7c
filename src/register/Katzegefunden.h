#pragma once
// TFormKatzegefunden: asked when a new animal's name already exists in the register. OK goes on with
// the new animal ("Neuaufnehmen"); cancel uses the existing one, labelled "Tier laden" while an
// ancestor is being entered from the pedigree and "&Abbrechen" otherwise.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class TFormKatzegefunden : public QDialog {
    Q_OBJECT
public:
    explicit TFormKatzegefunden(QWidget* parent = nullptr);
    ~TFormKatzegefunden() override;

    // Labels the cancel button for the state and shows the dialog modally (through execHook when
    // one is set). QDialog::Accepted: new animal; QDialog::Rejected: the existing animal.
    int zeigen(bool neuerVorfahre);
    static std::function<int(TFormKatzegefunden&)> execHook;

    QLabel* Label1;
    QPushButton* BtnNeu;
    QPushButton* BtnAbbrechen;
};

// The one dialog of the program, set while it exists.
extern TFormKatzegefunden* FormKatzegefunden;
