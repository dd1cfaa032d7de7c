#pragma once
// "Statistik der Merkmale aller Tiere": the user combines traits with filters on sex, age and coat colour
// and gets the animals of the whole register with their age, parents and inbreeding figures, a bar chart
// of the traits among them, and a printout. The figures are computed once per row by a worker on a
// read-only connection, with progress and a stop button; a hand-edited query runs on that connection
// too, so it can never change the register.

#include "TraitQuery.h"
#include "TraitStatistics.h"
#include "storage/BackgroundReader.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TraitChart;

namespace qv {
class ProgramServices;
class ReportDefinition;
} // namespace qv

class StatisticsResultModel;

class TFormStatistikMerkmaleDatei : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormStatistikMerkmaleDatei";
    explicit TFormStatistikMerkmaleDatei(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormStatistikMerkmaleDatei() override;

    // Handlers of the window's commands.
    void ListBoxMerkmaleDblClick(int row);
    void operatorClick(qv::statistics::TraitCriteria::Op op);
    void BitBtnErweitertClick();
    void BitBtnEinfachClick();
    void BitBtnLoeschenClick();
    void BitBtnSQLClick();
    void BitBtnAuswertenClick();
    void BitBtnZuruecksetzenClick();
    void BitBtnDruckClick();
    void BitBtnAbbruchClick();
    void DBGrid1TitleClick(int column);

    // What the window shows, for its tests.
    const QVector<qv::statistics::StatisticsRow>& resultRows() const;
    QTableView* grid() const { return Grid; }
    TraitChart* chart() const { return Chart; }
    QPlainTextEdit* memo() const { return MemoSQL; }
    qv::statistics::RunProgress& progress() { return m_progress; }
    bool running() const { return m_running; }
    // The printout of the shown result.
    qv::ReportDefinition report() const;

    // Controls, named as the window names them.
    QListWidget* ListBoxMerkmale;
    QPlainTextEdit* MemoSQL;
    QPushButton* BitBtnAnd;
    QPushButton* BitBtnOr;
    QPushButton* BitBtnNot;
    QPushButton* BitBtnOpen;
    QPushButton* BitBtnClose;
    QPushButton* BitBtnErweitert;
    QPushButton* BitBtnEinfach;
    QPushButton* BitBtnLoeschen;
    QPushButton* BitBtnSQL;
    QCheckBox* CheckSex[4];
    QLineEdit* EditAb;
    QLineEdit* EditBis;
    QComboBox* ComboEinheit;
    QLabel* LabelEinheit;
    QComboBox* ComboFarbe;
    QPushButton* BitBtnAuswerten;
    QPushButton* BitBtnZuruecksetzen;
    QPushButton* BitBtnDruck;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;
    QWidget* PanelWarten;
    QProgressBar* ProgressBar;
    QPushButton* BitBtnAbbruch;
    QTableView* Grid;
    TraitChart* Chart;
    QLabel* LabelAnzahl;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadLists();
    void updateOperators();
    void setInputsLocked(bool locked);
    qv::statistics::StatisticsFilter filter() const;
    void run(qv::statistics::StatisticsKind kind, const qv::statistics::Statement& statement);
    void showRows(qv::statistics::StatisticsKind kind, QVector<qv::statistics::StatisticsRow> rows);
    QString sexText(const QString& code) const;

    qv::ProgramServices& m_services;
    qv::statistics::TraitCriteria m_criteria;
    QList<qv::statistics::TraitDef> m_traits;
    qv::statistics::RunProgress m_progress;
    qv::BackgroundReader m_reader;
    qv::statistics::StatisticsKind m_kind = qv::statistics::StatisticsKind::Plain;
    qv::statistics::StatisticsFilter m_lastFilter;
    QString m_lastCriteria;
    StatisticsResultModel* m_model;
    bool m_running = false;
    bool m_closeAfterRun = false;
    bool m_edited = false;
};
