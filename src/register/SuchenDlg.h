#pragma once
// TSuchenDlg: the animal search dialog every window uses to pick an animal. Created once at start-up
// and reused: the caller sets the mode (formular) and where it was opened from, shows it modally and
// on OK reads the chosen animal (Query1LaufendeNummer, Query1Name).

#include "controls/ProgramServices.h"
#include "register/AnimalSearch.h"
#include "storage/BackgroundReader.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace qv {
class Database;
class Table;
} // namespace qv

// The result grid's rows: the animals found, in the search's current order.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString feld;
        QString title;
        int width;
    };
    explicit SearchResultModel(const qv::AnimalSearch& search, QObject* parent = nullptr);
    static const QVector<Column>& columns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reload();

private:
    const qv::AnimalSearch& m_search;
};

class TSuchenDlg : public QDialog, public qv::AnimalPicker {
    Q_OBJECT
public:
    // Sizes and the remembered position of the dialog.
    static constexpr int SmallWidth = 401, SmallHeight = 255;
    static constexpr int LargeWidth = 780, LargeHeight = 480;
    static constexpr int StartLeft = 343, StartTop = 243;

    explicit TSuchenDlg(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TSuchenDlg() override;

    // Mode set by the caller: 0 general, 1 inbreeding dialog, 2 litter-book and mating-book searches,
    // 3 parent search of the animal window.
    quint8 formular = 0;
    // Where the search was opened from (the caller's active control, its animal, the new-ancestor
    // state). Read when the dialog is shown and when a search runs.
    qv::SearchCall call;

    // Shows the dialog modally (through the services' modal seam).
    int openDialog();

    // The whole call as a caller makes it: mode, where from, focus on the name, modal; the chosen
    // animal on OK, nothing on Abbruch or when no animal is current.
    std::optional<qv::AnimalHit> searchFor(quint8 mode, const qv::SearchCall& von = {});
    // The search as the services offer it to every window.
    std::optional<qv::AnimalChoice> pickAnimal(const qv::AnimalSearchRequest& request,
                                               QWidget* parent) override;
    // A list over the whole result: the search in mode 0 with the focus on the name; on OK the search
    // with its open result (kept until the dialog is shown again), nothing on Abbruch.
    const qv::AnimalSearch* pickResult();

    // The chosen animal: the current row of the result.
    qint64 Query1LaufendeNummer() const;
    QString Query1Name() const;
    const qv::AnimalSearch& Query1() const { return m_search; }

    // Handlers.
    void Suchenklick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void BtnClick(bool ok);
    void KalenderClick();
    void FormActivate();
    void FormDeactivate();
    void FormCreate();

    // Whether a search runs (off the window's thread; "Abbruch" stops it).
    bool searchRunning() const { return m_reader.running(); }
    // While a search runs, Escape and closing the window stop the search and leave the dialog open.
    void reject() override;

    // The criteria as the boxes hold them.
    qv::AnimalSearchCriteria criteria() const;
    bool resultVisible() const;

    // Controls, named as the program names them.
    QLineEdit* EName;
    QLineEdit* EZwinger;
    QLineEdit* Erufname;
    QLineEdit* ERasse;
    QLineEdit* EFarbe;
    QLineEdit* EZuechter;
    QLineEdit* EBesitzer;
    QLineEdit* EZbNr;
    QComboBox* EStatus;
    QLineEdit* EDatum;
    QToolButton* Kalender;
    QLabel* LabelCount;
    QPushButton* Suchen;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QTableView* DBGrid1;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void build();
    void takeRow();
    void showResult(bool present);
    void smallAtRememberedPosition();
    void gridRowChosen();

    qv::ProgramServices& m_services;
    qv::AnimalSearch m_search;
    qv::BackgroundReader m_reader; // runs the search's statements off the window's thread
    SearchResultModel* m_model;
    std::unique_ptr<qv::Table> m_status; // Status.db, open from creation until the dialog is left
    QPoint m_rememberedPosition{StartLeft, StartTop};
};
