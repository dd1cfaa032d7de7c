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

namespace qv {

HomeFolder::Kind HomeFolder::inspect(const QString& homeDir) {
    QFileInfo info(homeDir);
    if (!info.exists()) return Kind::Missing;
    if (!info.isDir()) return Kind::Foreign;
    QDir dir(homeDir);
    if (dir.exists(QLatin1String(Paths::DataFolderName))) return Kind::Ours;
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty() ? Kind::Empty
                                                                                           : Kind::Foreign;
}

bool HomeFolder::hasDatabase(const Paths& paths) {
    return QFileInfo::exists(Database::filePathFor(paths.dataDir()));
}

void HomeFolder::create(const Paths& paths) {
    const QString home = paths.homeDir();
    const Kind kind = inspect(home);
    if (kind == Kind::Foreign)
        throw DatabaseError(
            QStringLiteral("%1 ist kein Quenvora-Verzeichnis und nicht leer; es wird nichts angelegt. "
                           "(%1 is not a Quenvora folder and not empty; nothing was created.)")
                .arg(home));
    if (hasDatabase(paths))
        throw DatabaseError(
            QStringLiteral("Im Datenverzeichnis %1 gibt es bereits eine Tierdatenbank; sie bleibt "
                           "unverändert. (The data folder already holds a register; it is left as it is.)")
                .arg(paths.dataDir()));
    QDir().mkpath(home);
    for (const char* sub : {"Help", "Bmp", "Datensik"})
        QDir(home).mkpath(QLatin1String(sub));
    DataFolder::create(paths.dataDir());
    {
        // The language and message texts ship as text files; a new register gets them at once.
        Database db;
        db.open(paths.dataDir());
        LanguageData::load(db);
    }
    installPictures(home);
    QDir().mkpath(paths.configDir());
    tsysteminfo settings(paths.configDir());
    if (!settings.settingsFileExists()) {
        settings.speichernAlle();
        // The window size is left to the first start, which takes it from its screen's work area.
        IniFile(paths.settingsFile()).deleteKey(QStringLiteral("System"), QStringLiteral("Aufloesung"));
    }
}

namespace {

// Copies the files of a shipped folder into the home folder; files already there stay as they are.
void copyShipped(const QString& shippedFolder, const QString& target) {
    const QDir dir(Paths::shippedData(shippedFolder));
    QDir().mkpath(target);
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString to = QDir(target).filePath(name);
        if (!QFile::exists(to)) QFile::copy(dir.filePath(name), to);
    }
}

} // namespace

void HomeFolder::installPictures(const QString& homeDir) {
    copyShipped(QStringLiteral("pictures"), homeDir);
    copyShipped(QStringLiteral("help"), QDir(homeDir).filePath(QStringLiteral("Help")));
}

} // namespace qv
