#pragma once
// TSuchenAdrDlg: the address search dialog shared by the address book and the animal window. Created
// once and reused: the caller shows it modally and on OK reads the chosen address (the current row of
// the result). In multi-selection mode (group e-mail) rows are marked in the grid.

#include "controls/ProgramServices.h"
#include "office/AddressSearch.h"
#include "storage/BackgroundReader.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qv {
class Database;
}

// The result grid's rows.
class AdrErgebnisModell : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Spalte {
        QString feld, titel;
        int breite;
    };
    explicit AdrErgebnisModell(const qv::AdrSuche& suche, QObject* parent = nullptr);
    static const QVector<Spalte>& spalten();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void neuLaden();

private:
    const qv::AdrSuche& m_suche;
};

class TSuchenAdrDlg : public QDialog, public qv::AddressPicker {
    Q_OBJECT
public:
    static constexpr int KleinBreite = 430, KleinHoehe = 330;
    static constexpr int GrossBreite = 980, GrossHoehe = 560;

    explicit TSuchenAdrDlg(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TSuchenAdrDlg() override;

    // Shows the dialog modally (through the services' modal seam).
    int oeffnen();

    // The whole call as the animal window makes it: focus on the name, modal; the chosen address on
    // OK, nothing on cancel or when no search found an address.
    std::optional<qv::AdrTreffer> adresseWaehlen();
    // The search as the services offer it to every window.
    std::optional<qv::AddressChoice> pickAddress(QWidget* parent) override;

    // The chosen address: the current row of the result; nullptr without one.
    const qv::AdrTreffer* gewaehlt() const { return m_suche.currentHit(); }
    const qv::AdrSuche& Query1() const { return m_suche; }

    // Multi-selection (group e-mail): panel "alle Markieren" and whole-row, multi-row selection.
    void setMehrfachauswahl(bool on);
    bool mehrfachauswahl() const { return m_mehrfach; }
    QList<int> markierteZeilen() const; // in result order
    void markieren(const QList<int>& zeilen);

    // Handlers.
    void BitBtnSuchenClick();
    void DBGrid1DblClick();
    void BitBtnAlleMarkierenClick();
    void BitBtnHilfeClick();
    void FormActivate();
    void FormDeactivate();

    qv::AdrSuchKriterien kriterien() const;
    bool ergebnisSichtbar() const;
    // Whether a search runs (off the window's thread; "Abbruch" stops it).
    bool searchRunning() const { return m_reader.running(); }
    // While a search runs, "Abbruch", Escape and closing the window stop the search and leave the
    // dialog open.
    void reject() override;

    QLineEdit* EName;
    QLineEdit* EZwinger;
    QLineEdit* Evorname;
    QLineEdit* ETelefon;
    QLineEdit* ERasse;
    QLineEdit* EPLZ;
    QLineEdit* EOrt;
    QLineEdit* ELand;
    QComboBox* ComboBoxStatus;
    QLabel* LabelAnzSaetze;
    QPushButton* BitBtnSuchen;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnHilfe;
    QFrame* PanelMarkieren;
    QPushButton* BitBtnAlleMarkieren;
    QTableView* DBGrid1;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void aufbauen();
    void ergebnisZeigen(bool zeigen);
    void zeileUebernehmen(int row);

    qv::ProgramServices& m_services;
    qv::AdrSuche m_suche;
    qv::BackgroundReader m_reader; // runs the search's statement off the window's thread
    AdrErgebnisModell* m_modell;
    bool m_mehrfach = false;
};
