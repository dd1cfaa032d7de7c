#pragma once
// TformWurfmeldung ("Wurfmeldung"): the litter registration of the current female and her litter (the
// litter shown on the animal window's litter page, else her latest). The form is filled when the window
// opens and every box may still be changed; the buttons print or preview it as the general form or as
// the form of the clubs "1. DEKZV" and "D.R.U." with what the boxes hold then. Modal, freed on close.

#include "LitterRegistration.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv {
class ProgramServices;
}

class TformWurfmeldung : public QDialog {
    Q_OBJECT
public:
    // `litter` 0: the litter shown in the animal window, else the female's latest.
    explicit TformWurfmeldung(qv::ProgramServices& services, QWidget* parent = nullptr, qint64 litter = 0);

    // What the boxes hold now, as the printed forms show it.
    qv::LitterRegistration values() const;
    // The box of a field by its object name ("EditDeckdatum", "EditVaterBesitzer", ...).
    QLineEdit* edit(const QString& name) const;

    void print(int form);
    void preview(int form);

    QLabel* LabelDeckdatum;
    QLabel* LabelGeburtsdatum;
    QTableWidget* GridJungtiere;
    QPushButton* ButtonDrucken;
    QPushButton* ButtonDruckvorschau;
    QPushButton* ButtonDruckvorschauDEKZV;
    QPushButton* ButtonDruckenDEKZV;
    QPushButton* ButtonDruckenDRU;
    QPushButton* ButtonDruckvorschauDRU;
    QPushButton* ButtonZurueck;
    QPushButton* ButtonHilfe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const qv::LitterRegistration& data);

    qv::ProgramServices& m_services;
    QMap<QString, QLineEdit*> m_edits;
    QString m_club;
};
