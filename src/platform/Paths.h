#pragma once
// Paths: where the program keeps its files at run time. The home folder (what the program's texts
// call the program directory) holds "Daten", "Help", "Bmp", "Datensik" and the program's pictures;
// the config folder holds the settings file and the update instruction file. Both are chosen once
// at start and are the same for the whole run.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qv {

class Paths {
public:
    Paths() = default;
    // Folders given directly (tests use temporary folders); made absolute.
    Paths(const QString& homeDir, const QString& configDir);

    // Chooses the folders: an explicit option wins, then $QUENVORA_HOME / $QUENVORA_CONFIG, then
    // $XDG_DATA_HOME/Quenvora / $XDG_CONFIG_HOME/Quenvora, then ~/.local/share/Quenvora and
    // ~/.config/Quenvora. An empty option counts as not given.
    static Paths resolve(const QString& homeOption, const QString& configOption,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    // Takes "--home DIR" / "--home=DIR" and "--config DIR" / "--config=DIR" from a command line
    // (the first element is the program itself, as in QCoreApplication::arguments()).
    static Paths fromArguments(const QStringList& arguments,
                               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    QString homeDir() const { return m_home; }
    QString configDir() const { return m_config; }
    QString dataDir() const;      // home/Daten
    QString settingsFile() const; // config/Quenvora.ini
    QString updateFile() const;   // config/QVUPD.ini
    // A file or folder below the home folder ("Help", "DOG.ICO", "Bmp/x.bmp").
    QString inHome(const QString& relative) const;

    // The folders of this run. Set once at start; when nothing was set, they are resolved from the
    // environment on first use.
    static const Paths& current();
    static void setCurrent(const Paths& paths);

    // The program's shipped data (language texts, seed data, help pages, pictures): $QV_DATA_DIR when
    // set; else share/quenvora beside the folder of the running program (bin/../share/quenvora, the
    // installed layout); else, only for a program that runs from the build folder it was built in,
    // the data folder of the source tree.
    static QString shippedDataDir();
    static QString shippedData(const QString& relative); // "seed", "language/sprache.tsv"
    // The rule of shippedDataDir with its inputs given: the environment's value, the folder of the
    // running program, the build folder and the source tree's data folder (empty: not known).
    static QString chooseShippedDataDir(const QString& fromEnvironment, const QString& programDir,
                                        const QString& buildDir, const QString& sourceDataDir);
    // The file that shows a shipped data folder is complete (the language texts); a set-up without
    // it cannot work.
    static QString missingShippedData(const QString& dir = shippedDataDir());
    // Empty when the shipped data folder is complete; else a message in German, English and Dutch
    // that names the folder and the missing file.
    static QString shippedDataProblem();

    static constexpr const char* DataFolderName = "Daten";
    static constexpr const char* SettingsFileName = "Quenvora.ini";
    static constexpr const char* UpdateFileName = "QVUPD.ini";

private:
    QString m_home;
    QString m_config;
};

} // namespace qv
