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
class AddressResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString feld, title;
        int width;
    };
    explicit AddressResultModel(const qv::AddressSearch& search, QObject* parent = nullptr);
    static const QVector<Column>& columns();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reload();

private:
    const qv::AddressSearch& m_search;
};

class TSuchenAdrDlg : public QDialog, public qv::AddressPicker {
    Q_OBJECT
public:
    static constexpr int SmallWidth = 430, SmallHeight = 330;
    static constexpr int LargeWidth = 980, LargeHeight = 560;

    explicit TSuchenAdrDlg(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TSuchenAdrDlg() override;

    // Shows the dialog modally (through the services' modal seam).
    int openDialog();

    // The whole call as the animal window makes it: focus on the name, modal; the chosen address on
    // OK, nothing on cancel or when no search found an address.
    std::optional<qv::AddressHit> chooseAddress();
    // The search as the services offer it to every window.
    std::optional<qv::AddressChoice> pickAddress(QWidget* parent) override;

    // The chosen address: the current row of the result; nullptr without one.
    const qv::AddressHit* chosen() const { return m_search.currentHit(); }
    const qv::AddressSearch& Query1() const { return m_search; }

    // Multi-selection (group e-mail): panel "alle Markieren" and whole-row, multi-row selection.
    void setMultipleSelection(bool on);
    bool multipleSelection() const { return m_multiple; }
    QList<int> markedRows() const; // in result order
    void mark(const QList<int>& rows);

    // Handlers.
    void ButtonSearchClick();
    void DBGrid1DblClick();
    void ButtonMarkAllClick();
    void ButtonHelpClick();
    void FormActivate();
    void FormDeactivate();

    qv::AddressSearchCriteria criteria() const;
    bool resultVisible() const;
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
    QFrame* PanelMark;
    QPushButton* ButtonMarkAll;
    QTableView* DBGrid1;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void build();
    void showResult(bool present);
    void takeRow(int row);

    qv::ProgramServices& m_services;
    qv::AddressSearch m_search;
    qv::BackgroundReader m_reader; // runs the search's statement off the window's thread
    AddressResultModel* m_model;
    bool m_multiple = false;
};
