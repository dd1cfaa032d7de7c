#pragma once
// TFormAdressegefunden ("Name gefunden"): asked when a new address has the name and first name of an
// existing one. "Neuaufnehmen" goes on with the new address; "Abbrechen" drops it and shows the
// existing one.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class TFormAdressegefunden : public QDialog {
    Q_OBJECT
public:
    explicit TFormAdressegefunden(QWidget* parent = nullptr);
    ~TFormAdressegefunden() override;

    // Shows the dialog modally (through execHook when one is set). Accepted: new address.
    int zeigen();
    static std::function<int(TFormAdressegefunden&)> execHook;

    QLabel* Label1;
    QPushButton* BitBtnNeu;
    QPushButton* BitBtnAbbrechen;
};

// The one dialog of the program, set while it exists.
extern TFormAdressegefunden* FormAdressegefunden;
