#pragma once
// TFormInzuchtgrad: the inbreeding dialog. Runs the full analysis for a registered animal ("Katze") or
// for a planned mating of two parents ("Eltern") over G generations, shows every result on six pages,
// stores results under a name in the four result tables and loads them again, and prints them with
// TReportInzucht.
//
// The dialog reaches the rest of the program through the services: the register, the shared engine, the
// animal window's current animal, the animal search, the main window's busy flag, the printer and help.

#include "FormInzuchtberechnung.h"
#include "InbreedingResultStore.h"
#include "controls/ProgramServices.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class InbreedingPedigreeView;
class InbreedingAncestorModel;
class TReportInzucht;
class tsysteminfo;

namespace qv {
class Database;
}

class TFormInzuchtgrad : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormInzuchtgrad";
    static constexpr int HelpTopic = 181;

    explicit TFormInzuchtgrad(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormInzuchtgrad() override;

    // The main window's way in: nullptr (and nothing opened) while a computation runs.
    static TFormInzuchtgrad* openDialog(qv::ProgramServices& services, QWidget* parent = nullptr);

    // --- fields ----------------------------------------------------------------------------------------
    qint32 SatznummerKatze = 0;
    qint32 SatznummerVater = 0;
    qint32 SatznummerMutter = 0;
    bool berechneStart = false;

    int Berechnungsart() const; // 0 "Katze", 1 "Eltern"
    void setCalculationMode(int art);
    bool isComputing() const { return m_computing; }
    enum class TopState { Detached, Live, Stored };
    TopState topState() const { return m_topState; }
    // The ancestor grid's model (connected, order, rows).
    InbreedingAncestorModel* ancestors() const { return m_ancestors; }
    InbreedingPedigreeView* pedigree() const { return m_pedigree; }
    QFrame* namePanel() const { return PanelName; }
    QFrame* ladePanel() const { return PanelLaden; }
    QFrame* printPanel() const { return PanelPrint; }
    QFrame* progressPanel() const { return PanelProgress; }

    // --- handlers ------------------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void BerechnungsartClick();
    void SucheClick(QPushButton* knopf);
    void KatzenameChange();
    void GenerationExit();
    void BitBtnBerechnungClick();
    void Clearing();
    void DBGrid1TitleClick(int column);
    void SaveLoadClick(bool speichern);
    void Button1Click(); // OK of the name panel
    void Button2Click(); // Abbruch of the name panel
    void BitBtn5Click(); // load the selected stored result
    void BitBtn4Click(); // Abbruch of the load panel
    void DruckenClick();
    void BitBtn1Click(); // build and preview the report
    void ButtonBackClick();
    void ButtonCloseClick() { close(); }
    // The animal window moved to another animal: in mode "Eltern" a male becomes the father and any other
    // animal the mother; otherwise it becomes the proband and the computation starts.
    void currentAnimalChanged(int number);
    // The report as the print options ask for it (used by BitBtn1Click; tests read its page model).
    std::unique_ptr<TReportInzucht> createReport();

    // --- controls, named as the program names them -----------------------------------------------------
    QRadioButton* RadioAnimal;
    QRadioButton* RadioParents;
    QLineEdit* Katzename;
    QLineEdit* Vatername;
    QLineEdit* Muttername;
    QPushButton* sucheKatze;
    QPushButton* SucheVater;
    QPushButton* SucheMutter;
    QLineEdit* Generation;
    QPushButton* ButtonCalculate;
    QPushButton* BitBtn2; // Speichern
    QPushButton* BitBtn3; // Laden
    QPushButton* ButtonPrint;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnEnde;
    QTabWidget* PageControl1;
    QPlainTextEdit* Memo3; // path lines
    QLineEdit* Edit1;      // coefficient
    QLineEdit* EditExact;  // Wright's coefficient over all known generations
    QPlainTextEdit* Memo1; // ancestor loss
    QTableView* DBGrid1;   // ancestor list
    QLabel* LabelStammbaumkomplett;
    QPlainTextEdit* Memo2; // Info
    QTableWidget* TopAnimalsGrid;
    QTableWidget* StringGridClone;
    QFrame* PanelName;
    QLineEdit* EditName;
    QPushButton* Button1;
    QPushButton* Button2;
    QFrame* PanelLaden;
    QTableView* DBGridLaden;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QFrame* PanelPrint;
    QCheckBox* CheckBoxInzucht;
    QCheckBox* CheckBoxVorfahren;
    QCheckBox* CheckBoxCloneTopKatzen;
    QPushButton* BitBtn1;
    QPushButton* BitBtnZurueck;
    QFrame* PanelProgress;
    QLabel* LabelStep;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtnAbbruch;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Writes the ancestor list into its scratch table (errors go to the storage error dialog).
    void saveAncestorList(const QList<TFormInzuchtberechnung::AncestorRow>& rows);
    void buildLayout();
    QWidget* coefficientPage();
    QWidget* topAnimalsPage();
    QFrame* buildPanels(const QString& name, const QString& title, int tag);
    void showPanel(QFrame* panel);
    void closePanel(QFrame* panel);
    void placePanel(QFrame* panel);
    void clearClones();
    void setCloneRow(int row, const QString& share, const QString& name);
    void liveTopAnimals();
    void storedTopAnimals(const QList<qv::InbreedingTopRow>& rows);
    void splitTopEntry();
    QList<qv::InbreedingTopRow> topRows() const;
    QList<QPair<QString, QString>> cloneRows() const;
    void saveUnderName(const QString& name);
    void progress(int message, double pos, double max);
    struct Tier {
        QString name;
        int father = 0, mother = 0;
        QString sex;
        bool gefunden = false;
    };
    Tier readAnimal(int number) const;
    tsysteminfo& inbreedingSettings() const;
    qv::Database& db() const { return m_services.database(); }
    TFormInzuchtberechnung& engine() const { return *m_services.inbreedingEngine(); }

    qv::ProgramServices& m_services;
    InbreedingAncestorModel* m_ancestors;
    InbreedingPedigreeView* m_pedigree;
    QWidget* m_content = nullptr;
    TopState m_topState = TopState::Detached;
    QList<qv::StoredResult> m_stored;
    bool m_computing = false;
    bool m_firstActivation = true;
    bool m_setting = false; // inputs set by the program: their change handlers stay quiet
    qint64 m_lastEvents = 0;
};
