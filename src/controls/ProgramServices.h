#pragma once
// ProgramServices: the one way a window reaches the rest of the program. The start creates one object
// and hands it to every window it creates; a test builds one on its own register and answers its modal
// seam. Through it a window finds
// - the register, the settings and the interface language;
// - message boxes (the message service) and storage errors (the error dialog; a repair there always ends
//   the program after the restart notice);
// - one seam for every modal dialog and file picker;
// - the shared dialogs: the calendar, the animal and address searches and their "name found" questions;
// - the program's one printer with its page setup, used by every preview, print and PDF;
// - the user's own data, help and the desktop (web and mail addresses);
// - the main window's part (WindowHost): the guard of exclusive windows, opening and fitting windows, the
//   animal list, the recent animals, the busy flag of the inbreeding engine;
// - the animal window (AnimalWindow), whose current animal is the current animal of the whole program.
//
// Everything that needs a part of the program that is not there (no main window in a test, no search
// dialog yet) has a plain default, named at each member.

#include "controls/DataSource.h"
#include "globaldata/OwnData.h"
#include "language/MessageService.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;
class TDatenGlobal;
class TFormInzuchtberechnung;
class tsysteminfo;

namespace qv {

class Database;
class StoragePedigreeSource;
struct ReportDocument;

// An animal chosen in the animal search.
struct AnimalChoice {
    int number = 0; // LaufendeNummer
    QString name;
};

// Where an animal search is started from: the search dialog's mode (0 general, 1 inbreeding window,
// 2 litter and mating books, 3 parents of the animal window), the caller's active control and its animal.
struct AnimalSearchRequest {
    quint8 mode = 0;
    QString activeControl;
    int animalNumber = 0;
    QString animalName;
};

// An address chosen in the address search.
struct AddressChoice {
    int number = 0; // LaufendeNr
    QString name, firstName, street, zip, city, country, phone;
};

// A file or folder to be chosen by the user.
struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString caption;
    QString start;  // folder or proposed file
    QString filter; // "PDF (*.pdf)"
};

// The shared dialogs implement these; the start registers them with the services.
class AnimalPicker {
public:
    virtual ~AnimalPicker() = default;
    virtual std::optional<AnimalChoice> pickAnimal(const AnimalSearchRequest& request, QWidget* parent) = 0;
};
class AddressPicker {
public:
    virtual ~AddressPicker() = default;
    virtual std::optional<AddressChoice> pickAddress(QWidget* parent) = 0;
};
class DatePicker {
public:
    virtual ~DatePicker() = default;
    virtual std::optional<QDate> pickDate(const QDate& start, QWidget* parent) = 0;
};
// Asked when a new record's name already exists; true goes on with the new record.
class NameFoundQuestion {
public:
    virtual ~NameFoundQuestion() = default;
    virtual bool keepNewRecord(bool newAncestor, QWidget* parent) = 0;
};

// The address book as the animal window opens it for the breeder or the owner of its animal: positioned
// on that address, or on a new address when the animal has none (an owner of an own animal, status 1,
// shows the whole list).
class AddressBook {
public:
    virtual ~AddressBook() = default;
    virtual void openForAnimal(bool breeder, qint64 address, int animalStatus) = 0;
};

// The options dialog with all its pages, or reduced to one page ("Wurfbuch", "Verpaarung") whose settings
// then hold for the rest of the run; true when it was shown.
class OptionsDialog {
public:
    virtual ~OptionsDialog() = default;
    virtual bool showOptions(const QString& page, QWidget* parent) = 0;
};

// The main window's part of the services, implemented by the main window.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The guard of the exclusive windows (CheckFormOpen): 0 or the number of the blocking window's message.
    virtual int guardWindows(const QString& mode) = 0;
    // A child window became active: the guard brings an open exclusive window to the front.
    virtual void windowActivated(QWidget* window) = 0;
    virtual QWidget* openWindow(const QString& name) = 0;
    virtual void fitWindows() = 0;
    virtual void showAnimalList(bool visible) = 0;
    virtual QSize clientSize() const = 0;
    // A storage repair ran: the program ends after the restart notice.
    virtual void endAfterRepair() = 0;
    // The animal window's ties: the recent animals, the status line's count, the list.
    virtual void animalShown(const QString& name, int number) = 0;
    virtual void animalCountChanged(int count) = 0;
    virtual void animalListChanged(int number) = 0;
    virtual std::optional<int> topAnimalColour(int number) = 0;
    virtual bool inbreedingRunning() const = 0;
    virtual void setInbreedingRunning(bool running) = 0;
    // The top animals were saved: the main window reads them again and recolours its animal list.
    virtual void topAnimalsChanged() {}
    // The user's own data or club data were saved: the main window reads them again.
    virtual void ownDataChanged() {}
    // The main window's animal search, as its tool button starts it.
    virtual void findAnimal() {}
};

// The animal window as the rest of the program drives it.
class AnimalWindow {
public:
    virtual ~AnimalWindow() = default;
    virtual QWidget* window() = 0;
    // Moves to an animal (pending input posted first) and shows it; false when it is missing or the post
    // was refused.
    virtual bool showAnimal(int number) = 0;
    // Posts pending input (the automatic save); false when the post was refused.
    virtual bool postInput() = 0;
    virtual int currentAnimal() const = 0;
    virtual void refreshPage() = 0;
    virtual void setOrder(const QString& indexName) = 0;
    virtual void adaptToEdition() = 0;
    virtual void newAnimal() = 0;
    virtual void duplicateAnimal() = 0;
    virtual void deleteAnimal() = 0;
    virtual int currentPage() const = 0;
    // A reference table (breeds, colours, eye colours, coat types, statuses, traits) was changed by its
    // window: the choice lists built from it are built again.
    virtual void referenceTableChanged(const QString& table) { Q_UNUSED(table); }
    // The title catalogue was changed: the title boxes are built again and the animal's titles ticked.
    virtual void titleCatalogueChanged() {}
    // Clears the cat edition's six title grades of the current animal (saved with the record).
    virtual void clearCatTitles() {}
    // An animal chosen in the animal search while a new ancestor is entered from the pedigree: it takes
    // the new record's place with every check (its sex, the child itself, the child's descendants);
    // false when refused.
    virtual bool takeExistingAsParent(int number) {
        Q_UNUSED(number);
        return false;
    }
    // The file of the picture chosen for printing on the picture page (BildFuerDruck); empty for none.
    virtual QString pictureForPrint() const { return {}; }
};

class ProgramServices : public QObject {
    Q_OBJECT
public:
    ProgramServices(Database& db, tsysteminfo& settings, QObject* parent = nullptr);
    ~ProgramServices() override;

    // --- the register, the settings, the language ------------------------------------------------------
    Database& database() const { return m_db; }
    tsysteminfo& settings() const { return m_settings; }
    int languageBase() const;
    bool german() const;
    void translate(QWidget* window) const; // the window's texts in the interface language
    QString text(int number) const;        // a row of the language table
    // The row, or the German text of the design when the language table has none.
    QString text(int number, const QString& german) const;
    QString messageText(int number) const; // a row of the message table

    // --- messages --------------------------------------------------------------------------------------
    int message(int number, MessageService::Kind kind, MessageService::Buttons buttons = MessageService::Ok,
                const QString& extra = {}, QWidget* parent = nullptr) const;
    int messageBox(const QString& text, MessageService::Kind kind,
                   MessageService::Buttons buttons = MessageService::Ok, QWidget* parent = nullptr) const;

    // --- storage errors --------------------------------------------------------------------------------
    // Shows the storage error dialog for an error of a table. A repair always ends the program after the
    // restart notice. A quiet stop (Abort) is no error and shows nothing.
    void storageError(const std::exception& error, const QString& table, QWidget* parent = nullptr);
    // The handler a data source reports its editing errors with.
    DataSource::ErrorHandler storageErrorHandler(QWidget* parent);
    // A data source on a table whose errors go to the error dialog.
    DataSource* dataSource(Table* table, QWidget* owner);
    // Indexes were rebuilt (or a rebuild failed): the program ends after the restart notice.
    void endForRestart();
    // Whether a repair asked the program to end (tests without a main window read it).
    bool repairEnded() const { return m_repairEnded; }

    // --- modal dialogs and file pickers: one seam ------------------------------------------------------
    // Every modal dialog is shown through exec(); a test answers instead. The answer gets the prepared
    // dialog (its fields can be read and set, its buttons clicked) and returns its result code.
    int exec(QDialog& dialog);
    // A file or folder chosen by the user; empty when cancelled.
    QString chooseFile(const FileRequest& request, QWidget* parent);
    using DialogAnswer = std::function<int(QDialog& dialog)>;
    using FileAnswer = std::function<QString(const FileRequest& request)>;
    void setDialogAnswer(DialogAnswer answer) { m_dialogAnswer = std::move(answer); } // empty: real dialogs
    void setFileAnswer(FileAnswer answer) { m_fileAnswer = std::move(answer); }

    // --- the shared dialogs ----------------------------------------------------------------------------
    void setAnimalPicker(AnimalPicker* picker) { m_animalPicker = picker; }
    void setAddressPicker(AddressPicker* picker) { m_addressPicker = picker; }
    void setDatePicker(DatePicker* picker) { m_datePicker = picker; }
    void setAnimalNameFound(NameFoundQuestion* q) { m_animalFound = q; }
    void setAddressNameFound(NameFoundQuestion* q) { m_addressFound = q; }
    bool hasAnimalSearch() const { return m_animalPicker != nullptr; }
    AddressPicker* addressPicker() const { return m_addressPicker; }
    // Nothing without the dialog.
    std::optional<AnimalChoice> searchAnimal(const AnimalSearchRequest& request, QWidget* parent);
    std::optional<AddressChoice> searchAddress(QWidget* parent);
    // Without the program's calendar a plain calendar dialog (through the seam).
    std::optional<QDate> chooseDate(const QDate& start, QWidget* parent);
    // The platform's colour dialog (through the seam); nothing when cancelled.
    std::optional<QColor> chooseColour(const QColor& start, QWidget* parent);
    // Without the dialog the new record goes on.
    bool keepNewAnimal(bool newAncestor, QWidget* parent);
    bool keepNewAddress(QWidget* parent);
    void setOptionsDialog(OptionsDialog* dialog) { m_options = dialog; }
    // False without the dialog: the caller offers its page itself.
    bool showOptions(const QString& page, QWidget* parent);

    // --- printing --------------------------------------------------------------------------------------
    // The program's one printer: page setup changes it, every preview, print and PDF uses it.
    QPrinter& printer();
    bool pageSetup(QWidget* parent);
    void preview(const ReportDocument& doc, QWidget* parent);
    bool printDirect(const ReportDocument& doc);
    bool savePdf(const ReportDocument& doc, const QString& fileName);

    // --- own data, help, desktop -----------------------------------------------------------------------
    OwnData ownData() const;
    // Opens a help topic; tells the user what went wrong when it cannot (no page, no browser).
    bool showHelp(int topic, QWidget* parent = nullptr);
    bool openUrl(const QUrl& url);
    using UrlOpener = std::function<bool(const QUrl&)>;
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); } // empty: the desktop

    // --- the main window's part ------------------------------------------------------------------------
    void setHost(WindowHost* host) { m_host = host; }
    WindowHost* host() const { return m_host; }
    int guardWindows(const QString& mode = {}); // 0 without a main window
    void windowActivated(QWidget* window);
    QWidget* openWindow(const QString& name); // nullptr without a main window
    void fitWindows();
    void showAnimalList(bool visible);
    std::optional<QSize> clientSize() const;
    void animalShown(const QString& name, int number);
    void animalCountChanged(int count);
    void animalListChanged(int number);
    std::optional<int> topAnimalColour(int number);
    bool inbreedingRunning() const;
    void setInbreedingRunning(bool running);
    void topAnimalsChanged();
    void ownDataChanged();
    // The main window's animal search (nothing without a main window).
    void findAnimal();

    // --- the animal window, the engine, the global data ------------------------------------------------
    void setAnimalWindow(AnimalWindow* window) { m_animalWindow = window; }
    AnimalWindow* animalWindow() const { return m_animalWindow; }
    int currentAnimal() const;
    // Tells every window that follows the current animal that it moved.
    void announceCurrentAnimal(int number);
    void setInbreedingEngine(TFormInzuchtberechnung* engine, StoragePedigreeSource* source);
    TFormInzuchtberechnung* inbreedingEngine() const { return m_engine; }
    // Reads the register again for the shared engine (before each full computation).
    void reloadPedigreeSource();
    void setGlobalData(TDatenGlobal* module) { m_globalData = module; }
    TDatenGlobal* globalData() const { return m_globalData; }
    // A reference table or the title catalogue was changed by its window: the animal window and every
    // window that listens rebuild what they show from it.
    void referenceTableChanged(const QString& table);
    // An animal is being entered from the pedigree: guarded commands refuse with 223 and 224.
    bool newAncestorLock(QWidget* parent);

signals:
    void currentAnimalChanged(int number);
    void referenceTableSaved(const QString& table);
    // A repair asked the program to end (emitted also when a main window ends it).
    void programEndRequested();

private:
    Database& m_db;
    tsysteminfo& m_settings;
    DialogAnswer m_dialogAnswer;
    FileAnswer m_fileAnswer;
    UrlOpener m_urlOpener;
    AnimalPicker* m_animalPicker = nullptr;
    AddressPicker* m_addressPicker = nullptr;
    DatePicker* m_datePicker = nullptr;
    NameFoundQuestion* m_animalFound = nullptr;
    NameFoundQuestion* m_addressFound = nullptr;
    OptionsDialog* m_options = nullptr;
    WindowHost* m_host = nullptr;
    AnimalWindow* m_animalWindow = nullptr;
    TFormInzuchtberechnung* m_engine = nullptr;
    StoragePedigreeSource* m_pedigreeSource = nullptr;
    TDatenGlobal* m_globalData = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_inbreedingRunning = false;
    bool m_repairEnded = false;
};

} // namespace qv
