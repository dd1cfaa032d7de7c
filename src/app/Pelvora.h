#pragma once
// TPelvora: the main window. A frame holding every other window of the program as a child window,
// with the menu and tool bar from which everything is reached, the list of all animals on the left
// and the status line. It owns the named database and its own tables, guards the exclusive windows,
// fits child windows to its client area, keeps the recent animals and starts outside programs.
//
// Child windows: every window is known by its object name ("FormVereine"). A window that wants to be
// opened from the menu registers a factory (setWindowFactory); the main window then creates it on first
// use, shows it inside its client area, and forgets it when it is freed. Commands whose window has no
// factory yet stay disabled.
//
// The main window creates the program's services once the register is open and hands them to every
// window; it is their window host (the guard, opening and fitting windows, the animal list). The animal
// window is reached through the services; the windows that follow the current animal connect to the
// services' currentAnimalChanged.

#include "MainWindowRules.h"
#include "controls/ProgramServices.h"
#include "platform/Paths.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QCloseEvent;
class QKeyEvent;
class QMenu;
class QSplitter;
class QToolBar;
class TDatenGlobal;
class TFormInzuchtberechnung;

namespace qv {
class Database;
class DataSource;
class DBGrid;
class DBGridRow;
struct DBGridColumn;
struct DBGridCellStyle;
class ReminderIndicator;
class SingleInstance;
class StoragePedigreeSource;
class Table;
} // namespace qv

class TPelvora : public QMainWindow, public qv::WindowHost {
    Q_OBJECT
public:
    // Builds the frame, its menu, tool bar, list pane and status line; tables and settings come with
    // FormCreate.
    explicit TPelvora(const qv::Paths& paths, QWidget* parent = nullptr);
    ~TPelvora() override;

    // --- creation (start-up) ---------------------------------------------------------------------------
    // The main window's part of the start: settings, named database, own tables, help check, own data,
    // caption. programEnd: the data folder holds no register. Returns false when the program must end.
    // lock: the home folder's lock (taken here when not held yet; "Verzeichnis ist in Benutzung!").
    bool FormCreate(bool programEnd, qv::SingleInstance* lock = nullptr);
    // Opens and upgrades the main window's tables and the language texts.
    void Dateienoeffnen();
    // Applies the settings to the windows (main window steps; the animal window's through its hooks).
    void setzen();

    // --- fields ----------------------------------------------------------------------------------------
    bool InzuchtBerechne = false;
    bool indexrekonstruktion = false;
    int tmpTiervorNeuaufnahme = 0;
    int hoeheBalken = 0;
    bool StatusAdressen = false;
    int Druckentag = 0;
    bool ProgrammEnde = false;
    QString suchName;

    qv::Database& database() const { return *m_db; }
    bool hasDatabase() const { return m_db != nullptr; }
    const qv::Paths& paths() const { return m_paths; }
    // The program's services, once FormCreate opened the register.
    qv::ProgramServices& services() const { return *m_services; }
    bool hasServices() const { return m_services != nullptr; }

    // Tables (open after Dateienoeffnen).
    std::unique_ptr<qv::Table> TableAnzeige;
    std::unique_ptr<qv::Table> TableEigeneDaten;
    std::unique_ptr<qv::Table> TableZusatz;
    std::unique_ptr<qv::Table> TableTopKatze;
    std::unique_ptr<qv::Table> TableKatzeMerkmal;
    std::unique_ptr<qv::Table> TableMerkmale;
    std::unique_ptr<qv::Table> TableStbFarbe;
    std::unique_ptr<qv::Table> TableTitel;
    std::unique_ptr<qv::Table> TableTitelQV;

    // Controls.
    QMdiArea* mdiArea() const { return m_mdi; }
    QToolBar* ToolBar = nullptr;
    QWidget* pShowCats = nullptr;
    qv::DBGrid* DBGrid1 = nullptr;
    qv::DataSource* DataSourceList = nullptr;
    QSplitter* SplitterMain = nullptr;
    QLabel* StatusHint = nullptr;
    QLabel* LabelCount = nullptr;
    qv::ReminderIndicator* Reminders = nullptr; // what is due, in the status line
    QMenu* MenuAnimal = nullptr;
    QList<QAction*> NewItems; // the recent-animal entries of the menu "Katze"

    // A command by its object name ("Neuaufnahme", "Rassen1"); nullptr when unknown.
    QAction* action(const QString& name) const;
    QList<QAction*> commandActions() const;

    // --- the guard and child windows --------------------------------------------------------------------
    int CheckFormOpen(const QString& mode = {});
    void FensterAnpassen(const QString& name = {});

    using WindowFactory = std::function<QWidget*(qv::ProgramServices&)>;
    // Makes a window openable by name; the commands that open it are enabled from now on.
    void setWindowFactory(const QString& name, WindowFactory factory);
    bool hasWindowFactory(const QString& name) const { return m_factories.contains(name); }
    // Adds a window that exists as a child window under a name (its object name is set to it). It
    // counts as open until it is freed, and is then forgotten.
    QWidget* registerChildWindow(QWidget* window, const QString& name);
    // The open window of that name (compared without regard to case), or nullptr.
    QWidget* childWindow(const QString& name) const;
    bool isFormOpen(const QString& name) const { return childWindow(name) != nullptr; }
    QStringList openWindowNames() const;
    // Creates the window on first use (its factory), else brings the open one to the front.
    QWidget* openWindowNamed(const QString& name);
    void cascadeWindows(); // Fenster / Übereinander
    void arrangeIcons();   // Fenster / Symbole anordnen

    // --- the animal window -------------------------------------------------------------------------------
    // The animal window, once the start created it; nullptr before and after.
    qv::AnimalWindow* animalWindow() const;
    // The animal window shows an animal by user action: updates the recent animals.
    void onAnimalShown(const QString& name, int number);
    void setAnimalCount(int anzahl);

    // The global data module, once the start created it.
    void setGlobalData(TDatenGlobal* module);
    // The inbreeding engine shared by the inbreeding dialog and the animal window (not re-entrant), and
    // the register as it reads it.
    std::unique_ptr<qv::StoragePedigreeSource> ancestorSource;
    std::unique_ptr<TFormInzuchtberechnung> inbreedingEngine;
    TDatenGlobal* globalData() const { return m_globalData; }
    // An animal is being entered from the pedigree window: guarded commands refuse (223, 224).
    bool refusedWhileNewAncestor();

    // --- the animal list ---------------------------------------------------------------------------------
    // Double click: move the animal window to the list's animal and tell the followers.
    void DBGrid1DblClick();
    void DBGrid1KeyPress(const QString& text);
    void DBGrid1Escape() { suchName.clear(); }
    int TableTopKatzeLaden(int number);
    // Background of a row by top-animal and trait colours; invalid when the row keeps the grid's.
    QColor rowColour(int number);
    void reloadList();      // drops the colour caches and re-reads the list
    int listNumber() const; // the list's current animal, 0 when none
    bool positionList(int number);

    // --- recent animals ----------------------------------------------------------------------------------
    void Load_LastCats();
    void SaveLastCats();
    void Create_LastCatsMenues();
    void AktualisiereLastCatsMenues();
    void LastCatClick(int index); // 0..4

    // --- commands ----------------------------------------------------------------------------------------
    void FileExit();
    void KatzeSuchen(bool fromMenu);
    void WordProcessorClick();
    void openWebPage(const QString& which); // "Homepage", "News", "Clouding"
    void EMailClick();
    void UpdateDownloadClick();
    void DruckenClick(const QString& itemCaption);
    void PrinterPrintClick();
    void FontClick();
    void helpContents();
    void ShowHint(const QString& hint);
    // Counts again what is due and shows it in the status line and on the program icon.
    void updateReminderCount();
    // Where the breed list comes from and goes to.
    QString breedListFile() const;

    // The word processor is started through this; tests record instead. Empty: ProgramStarter.
    std::function<bool(const QString& commandLine)> startProgram;
    // The print dispatcher once it is part of the program: printing by form number; the pedigree print
    // comes with its own two codes. The print commands stay disabled until then.
    static constexpr int PedigreePrintGerman = 100, PedigreePrintEnglish = 101;
    std::function<void(int code)> printDispatch;
    void updateCommandStates();
    // The hint of a command whose window or printout is not part of the program yet.
    static QString notYetAvailable();
    // Sets the interface language of the settings (language base, Qt's own texts, the locale where the
    // machine has none) and returns its base.
    static int applyLanguage(const tsysteminfo& info);

    // --- the window host of the services -------------------------------------------------------------
    int guardWindows(const QString& mode) override { return CheckFormOpen(mode); }
    void windowActivated(QWidget* window) override;
    QWidget* openWindow(const QString& name) override;
    void fitWindows() override { FensterAnpassen(); }
    void showAnimalList(bool visible) override;
    QSize clientSize() const override;
    void endAfterRepair() override;
    void animalShown(const QString& name, int number) override { onAnimalShown(name, number); }
    void animalCountChanged(int count) override { setAnimalCount(count); }
    void animalListChanged(int number) override;
    std::optional<int> topAnimalColour(int number) override;
    void topAnimalsChanged() override;
    void ownDataChanged() override;
    void findAnimal() override { KatzeSuchen(false); }
    // "&Titel Löschen": the cat edition's title grades of the current animal.
    void clearCatTitles();
    bool inbreedingRunning() const override { return InzuchtBerechne; }
    void setInbreedingRunning(bool running) override { InzuchtBerechne = running; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool childWindowClosing(QObject* watched, QCloseEvent* event);
    bool menuMnemonic(QKeyEvent* key);
    void fitExclusiveWindows();
    int m_closingWindows = 0; // child windows whose close is under way

private:
    int m_animalCount = 0; // the count the status line shows
    QIcon m_plainIcon;     // the program icon without the count of what is due
    enum class Guard { None, Exclusive, Own };
    struct Command {
        QString name;    // object name of the action
        QString caption; // German caption with its accelerator mark
        int tag = 0;
        QKeySequence key;
        QString window; // window opened, or empty
        Guard guard = Guard::None;
        bool neuausStb = false; // refused while an ancestor is entered from the pedigree
        bool hidesList = false;
        bool postsAnimal = false;        // posts the animal window's input first
        QString button;                  // tool-bar button hint (empty: no button)
        std::function<void()> run;       // special handling instead of opening the window
        std::function<bool()> available; // whether the command can run at all (its parts exist)
        QString mode;                    // set as the window's property "Modus" (online interface)
        bool printing = false;           // a printout of the print dispatcher
        bool absent = false;             // not part of the dog edition: hidden
    };

    void buildMenus();
    void buildToolBar();
    void buildListPane();
    void addCommands(QMenu* menu, const QList<Command>& commands);
    QAction* makeAction(const Command& command);
    void runCommand(const QString& name);
    bool FormClose();
    void closeAll();
    void fitChildWindows();
    void loadListColours();
    void showResorted();
    void gridTitleClick(const QString& field);

    qv::Paths m_paths;
    std::unique_ptr<qv::Database> m_db;
    std::unique_ptr<qv::ProgramServices> m_services;
    QMdiArea* m_mdi = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, Command> m_commands;
    QHash<QString, WindowFactory> m_factories;
    QList<QPointer<QWidget>> m_children;
    TDatenGlobal* m_globalData = nullptr;
    QHash<int, int> m_topColours;   // animal → top-animal colour
    QHash<int, int> m_traitColours; // animal → colour of its (first) trait
    bool m_coloursLoaded = false;
    quint64 m_coloursVersion = 0;
    bool m_closeConfirmed = false;
};
