#pragma once
// TZwinSuchDlg ("Suche im Zwingerregister"): the kennel search of both kennel registers. The calling
// window shows it modally and on OK moves to the kennel of the current result row. One result fills
// the criteria with that kennel; several show the result grid, for which the dialog widens to the left.

#include "office/KennelSearch.h"

#include <QAbstractTableModel>
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qv {
class ProgramServices;
}

class KennelResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KennelResultModel(const qv::KennelSearch& search, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reload();

private:
    const qv::KennelSearch& m_search;
};

class TZwinSuchDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int SmallWidth = 420, SmallHeight = 300;
    static constexpr int WideWidth = 1000, WideHeight = 520;
    static constexpr int ShiftLeft = 198;

    TZwinSuchDlg(qv::ProgramServices& services, const qv::kennel::RegisterTables& register_,
                 QWidget* parent = nullptr);

    // Shown modally (through the services' seam) with the focus on the kennel criterion; the kennel
    // chosen on OK, 0 on cancel or without a result. The result is closed after every use.
    qint64 chooseKennel();

    qv::KennelSearchCriteria criteria() const;
    const qv::KennelSearch& search() const { return m_search; }
    bool resultVisible() const;

    // Handlers.
    void BitBtnSuchenClick();
    void DBGrid1DblClick();
    void BitBtnHilfeClick();
    void FormActivate();

    QLineEdit* EZuechter;
    QLineEdit* EZwinger;
    QLineEdit* EPLZ;
    QLineEdit* EOrt;
    QLineEdit* ERasse;
    QGroupBox* Katzenauswahl;
    QList<QRadioButton*> CategoryButtons; // "alle", "Deckkater", "Zuchtkatze", "Jungtiere"
    QPushButton* BitBtnSuchen;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnHilfe;
    QTableView* DBGrid1;

protected:
    void done(int result) override;

private:
    void build();
    void showResult(bool wide);
    void takeRow(int row);

    qv::ProgramServices& m_services;
    qv::kennel::RegisterTables m_tables;
    qv::KennelSearch m_search;
    KennelResultModel* m_model;
    QPoint m_smallPlace;
    bool m_wide = false;
};
