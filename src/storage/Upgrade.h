#pragma once
// Opening the tables at start and bringing a data folder of an older program version up to the
// current layout on the way. There is no stored version number: every step looks at the table
// itself (does it exist, does it have the field, is there an index on these fields) and changes
// only what is missing, so a folder passes each step once and a second start changes nothing.
// A table that exists but cannot be opened is reported and left alone; it is never created anew.

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

class Database;
class Table;

// What one run of the start steps did.
struct UpgradeResult {
    QStringList opened;         // file names of the tables opened (in the order they were opened)
    QStringList failed;         // file names handed to the error reporter
    QStringList changes;        // one line per change of structure or data
    QList<int> messages;        // numbered error messages handed to the message callback, in order
    bool ownDataFailed = false; // the own data is unusable: the program must end
    bool programEnd() const { return ownDataFailed; }
    bool changed() const { return !changes.isEmpty(); }
};

class Upgrade {
public:
    // Receives a storage error and the file name of the table it concerns (the error dialog).
    using ErrorReporter = std::function<void(const std::exception&, const QString& fileName)>;
    // Shows a numbered message (6, 7, 8, 9) from the message table as an error with an OK button.
    using MessageCallback = std::function<void(int number)>;
    // Brings reference data of the folder up to date (language and message texts, seed data).
    using DataRefresh = std::function<void(Database&)>;

    // The views of the main window. A null entry is opened on a view of the upgrade's own, which
    // stays open as long as the Upgrade object lives.
    struct MainTables {
        Table* sprmel = nullptr;      // M1 message table
        Table* language = nullptr;    // M2 language table
        Table* topAnimal = nullptr;   // M3
        Table* merkmale = nullptr;    // M4 (left read-only)
        Table* animalTrait = nullptr; // M5
        Table* animalList = nullptr;  // M8 animal list (catstamm)
        Table* zusatz = nullptr;      // M9 club data
    };
    // The views of the global data module, in the order they are opened.
    struct GlobalTables {
        Table* animals = nullptr;      // catstamm
        Table* animalTitles = nullptr; // catstamm, for titles
        Table* colour = nullptr;
        Table* breed = nullptr;
        Table* eyeColours = nullptr;
        Table* bilder = nullptr;
        Table* bewert = nullptr;
        Table* verkauft = nullptr;
        Table* animalTrait = nullptr;
        Table* merkmale = nullptr;
        Table* addresses = nullptr; // adr_dat
        Table* coat = nullptr;
        Table* titleName = nullptr;
        Table* titleDog = nullptr;
    };
    // The two shared tables the animal window upgrades.
    struct AnimalWindowTables {
        Table* wurfbuch = nullptr;
        Table* deckbuch = nullptr;
    };

    Upgrade(Database& db, ErrorReporter reporter = {}, MessageCallback message = {});
    ~Upgrade();
    Upgrade(const Upgrade&) = delete;
    Upgrade& operator=(const Upgrade&) = delete;

    // Called before the main window's tables open (the texts of this start's messages should be
    // there) and once more after every step of the start, when every shared table has its current
    // layout (seed reference data may then fill the newer fields).
    void setLanguageRefresh(DataRefresh f) { m_languageRefresh = std::move(f); }
    void setReferenceRefresh(DataRefresh f) { m_referenceRefresh = std::move(f); }

    // The main window's tables, steps M1 to M9 (runs the language refresh first).
    void openMainWindowTables(const MainTables& tables);
    void openMainWindowTables();
    // The user's own data (EIGEN.DB). False when the program must end; the message is given.
    bool openOwnData(Table* ownAddress = nullptr);
    // The global data module's tables, steps G1 to G3, with the hair kinds of an upgraded breeds table.
    void openGlobalDataTables(const GlobalTables& tables);
    void openGlobalDataTables();
    // The animal window's litter book and mating book, steps W1 and W2.
    void openAnimalWindowTables(const AnimalWindowTables& tables);
    void openAnimalWindowTables();
    // Runs the reference refresh, if one is set.
    void refreshReferenceData();

    // The whole start in the program's order: main window tables, own data, and unless the own data
    // failed, the global data module, the animal window and the reference refresh.
    UpgradeResult runStart();

    // Fills Haarart (and with the reference table also Haarlos and Faltohr) of every breed of an
    // open, writable breeds table. Returns the number of breeds changed.
    int HaarartErgaenzen(Table& breed);

    // Adds the index name on fields (";"-separated) unless the table has an index, the primary key
    // included, on exactly these fields (compared without regard to case). An open view is closed
    // for the change and opened again. Errors are reported; returns true when the index is there.
    bool ensureIndex(Table& table, const QString& name, const QString& fields);
    bool ensureIndex(const QString& table, const QString& name, const QString& fields);

    const UpgradeResult& result() const { return m_result; }
    Database& database() const { return m_db; }

private:
    Table& view(Table* given, const QString& table);
    bool tryOpen(Table& t); // open with reporting
    void openOrAddFields(Table& t, const QString& name, const QString& marker, const QString& alterSql,
                         const QString& change);
    void report(const std::exception& e, const QString& table);
    void message(int number);
    void note(const QString& change);
    bool hasField(const QString& table, const QString& field) const;
    void alter(const QString& sql, const QString& what);
    QString fileName(const QString& table) const;

    void openTopAnimal(Table& t);
    void openTraits(Table& t);
    void openAnimalTrait(Table& t);
    void openAnimalList(Table& t);
    void openExtra(Table& t);
    void openRating(Table& t);
    void openBreed(Table& t);
    void openLitterBook(Table& t);
    void openMatingBook(Table& t);
    void rebuildLitterBookIndexes();

    Database& m_db;
    ErrorReporter m_reporter;
    MessageCallback m_message;
    DataRefresh m_languageRefresh;
    DataRefresh m_referenceRefresh;
    UpgradeResult m_result;
    std::vector<std::unique_ptr<Table>> m_own; // views opened for null entries
};

} // namespace qv
