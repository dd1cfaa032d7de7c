/*
 * Sets up and classifies a program home folder. inspect sorts a folder into one of five kinds by
 * what it holds. create uses inspect and hasDatabase to refuse foreign folders and existing
 * registers, and uses writeProblem to refuse a folder it cannot write. It then builds the
 * subfolders, copies the shipped pictures and help pages through installPictures, and writes a
 * default settings file. It creates the data folder with its register last, so an interrupted run
 * leaves a folder that inspect reports as Unfinished.
 */
#include "HomeFolder.h"

#include "language/LanguageData.h"
#include "settings/IniFile.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace qv {

HomeFolder::Kind HomeFolder::inspect(const QString& homeDir) {
    QFileInfo info(homeDir);
    if (!info.exists()) return Kind::Missing;
    if (!info.isDir()) return Kind::Foreign;
    QDir dir(homeDir);
    // A finished data folder is checked first, so a home that still holds a leftover partial
    // folder beside it counts as Ours.
    if (dir.exists(QLatin1String(Paths::DataFolderName))) return Kind::Ours;
    // The partial folder is looked for by its own file name inside the home, taken from the path
    // DataFolder gives for the data folder.
    if (dir.exists(
            QFileInfo(DataFolder::partialDir(dir.filePath(QLatin1String(Paths::DataFolderName)))).fileName()))
        return Kind::Unfinished;
    // Hidden entries count too, so a folder that holds only a dot file is Foreign and is never
    // written into.
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty() ? Kind::Empty
                                                                                           : Kind::Foreign;
}

bool HomeFolder::hasDatabase(const Paths& paths) {
    return QFileInfo::exists(Database::filePathFor(paths.dataDir()));
}

bool HomeFolder::create(const Paths& paths, const std::function<void(Database&)>& fill) {
    const QString home = paths.homeDir();
    const Kind kind = inspect(home);
    // Only Foreign stops here; Missing, Empty and Unfinished go on.
    if (kind == Kind::Foreign)
        throw DatabaseError(
            QStringLiteral("%1 ist kein Quenvora-Verzeichnis und nicht leer; es wird nichts angelegt. "
                           "(%1 is not a Quenvora folder and not empty; nothing was created.)")
                .arg(home));
    // This check comes before any write, so an existing register is left untouched even when the
    // rest of the folder looks unfinished.
    if (hasDatabase(paths))
        throw DatabaseError(
            QStringLiteral("Im Datenverzeichnis %1 gibt es bereits eine Tierdatenbank; sie bleibt "
                           "unverändert. (The data folder already holds a register; it is left as it is.)")
                .arg(paths.dataDir()));
    // writeProblem also creates a missing home folder, so a Missing home exists from here on.
    const QString problem = writeProblem(home);
    if (!problem.isEmpty()) throw DatabaseError(problem);
    // The partial data folder comes first: from here on the home folder is recognised as an
    // unfinished set-up, which a later set-up completes, until the register moves into place last.
    QDir().mkpath(DataFolder::partialDir(paths.dataDir()));
    // mkpath succeeds on folders that already exist, so setting up an Unfinished home again passes
    // here.
    for (const char* sub : {"Help", "Bmp", "Datensik"})
        QDir(home).mkpath(QLatin1String(sub));
    installPictures(home);
    QDir().mkpath(paths.configDir());
    tsysteminfo settings(paths.configDir());
    // An existing settings file is kept as it is; only a newly written one is trimmed below.
    if (!settings.settingsFileExists()) {
        if (!settings.saveAll()) {
            QFile probe(settings.settingsFilePath());
            // The file did not exist before, so opening it in append mode is only a probe for the
            // system's reason; the reason stays empty when the open succeeds.
            const QString why = probe.open(QIODevice::Append) ? QString() : probe.errorString();
            // The probe is removed so that a failed set-up leaves no settings file behind.
            probe.remove();
            throw DatabaseError(
                QStringLiteral(
                    "Die Einstellungsdatei %1 kann nicht geschrieben werden (%2); es wurde keine "
                    "Tierdatenbank angelegt. (The settings file %1 cannot be written (%2); no "
                    "register was created.) (Het instellingenbestand %1 kan niet worden geschreven "
                    "(%2); er is geen database aangemaakt.)")
                    .arg(QDir::toNativeSeparators(settings.settingsFilePath()), why));
        }
        // The window size is left to the first start, which takes it from its screen's work area.
        IniFile(paths.settingsFile()).deleteKey(QStringLiteral("System"), QStringLiteral("Aufloesung"));
    }
    // The register is made only after the settings file exists; a failure before this leaves just
    // the partial folder.
    DataFolder::create(paths.dataDir(), [&fill](Database& db) {
        // The language and message texts ship as text files; a new register gets them at once.
        LanguageData::load(db);
        if (fill) fill(db);
    });
    // True only when the folder was Unfinished at the start, whatever the set-up found in it.
    return kind == Kind::Unfinished;
}

QString HomeFolder::writeProblem(const QString& homeDir) {
    QString why;
    // The reason given is "mkdir" when the folder itself cannot be created.
    if (!QDir().mkpath(homeDir)) {
        why = QStringLiteral("mkdir");
    } else {
        // The temporary file is removed when probe goes out of scope, so a successful check leaves
        // nothing behind; a failed open gives the reason.
        QTemporaryFile probe(QDir(homeDir).filePath(QStringLiteral(".write-test-XXXXXX")));
        if (probe.open()) return {};
        why = probe.errorString();
    }
    return QStringLiteral("In das Programmverzeichnis %1 kann nicht geschrieben werden (%2). (The program "
                          "folder %1 cannot be written (%2).) (In de programmamap %1 kan niet worden "
                          "geschreven (%2).)")
        .arg(QDir::toNativeSeparators(homeDir), why);
}

namespace {

// Copies the files of a shipped folder into the home folder; files already there stay as they are.
void copyShipped(const QString& shippedFolder, const QString& target) {
    // Only plain files at the top of the shipped folder are taken; a file already in the target is
    // not overwritten, so running this again changes nothing that is already there.
    const QDir dir(Paths::shippedData(shippedFolder));
    QDir().mkpath(target);
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString to = QDir(target).filePath(name);
        if (!QFile::exists(to)) QFile::copy(dir.filePath(name), to);
    }
}

} // namespace

void HomeFolder::installPictures(const QString& homeDir) {
    // Pictures go into the home folder itself, help pages into its Help folder.
    copyShipped(QStringLiteral("pictures"), homeDir);
    copyShipped(QStringLiteral("help"), QDir(homeDir).filePath(QStringLiteral("Help")));
}

} // namespace qv
