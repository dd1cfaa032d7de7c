/*
 * Runs the backup and restore commands on a home folder through DataBackup, writes one result or
 * error line, and returns the exit status. Both refuse a home folder without a register file.
 * Restore also takes the home folder's SingleInstance lock before anything else, and turns each
 * restore outcome into its own message.
 */
#include "BackupCommand.h"

#include "maintenance/DataBackup.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "storage/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace qv {

namespace {

void say(std::FILE* to, const QString& text) {
    std::fprintf(to, "%s\n", text.toUtf8().constData());
}
// Errors carry the program's prefix and go to stderr, so stdout holds only the result line.
void fail(const QString& text) {
    say(stderr, QStringLiteral("quenvora-cli: %1").arg(text));
}

// Both commands use the same three locations: the data folder, the settings file and the folder
// Datensik inside the home folder.
DataBackup::Locations locationsFor(const Paths& paths) {
    return {paths.dataDir(), paths.settingsFile(), paths.inHome(QStringLiteral("Datensik"))};
}

} // namespace

int backupHome(const Paths& paths, const QString& to) {
    if (!QFileInfo::exists(Database::filePathFor(paths.dataDir()))) {
        fail(QStringLiteral("%1 holds no register").arg(QDir::toNativeSeparators(paths.homeDir())));
        return 1;
    }
    QString file = to;
    // A folder as target gets a new archive name built from the current time; any other path is
    // used as the archive itself.
    if (QFileInfo(to).isDir()) file = DataBackup::newArchiveIn(to, QDateTime::currentDateTime());
    DataBackup engine(locationsFor(paths));
    const DataBackup::Result r = engine.backup(file);
    if (!r.ok()) {
        fail(QStringLiteral("backup failed: %1").arg(r.error));
        return 1;
    }
    // Prints the archive's path and the number of files it holds.
    say(stdout, QStringLiteral("%1: %2 files").arg(QDir::toNativeSeparators(r.archive)).arg(r.files));
    return 0;
}

int restoreHome(const Paths& paths, const QString& from) {
    if (!QFileInfo(from).isFile()) {
        fail(QStringLiteral("%1 is no file").arg(QDir::toNativeSeparators(from)));
        return 1;
    }
    // Replacing the files under the running program would leave it working on data it does not know.
    SingleInstance lock(paths.homeDir());
    // The lock is taken before the register is even checked, and the lock object lives until the
    // function returns, through the whole restore.
    if (!lock.tryAcquire()) {
        fail(QStringLiteral("%1 is in use by the program; close it first").arg(paths.homeDir()));
        return 1;
    }
    if (!QFileInfo::exists(Database::filePathFor(paths.dataDir()))) {
        fail(QStringLiteral("%1 holds no register").arg(QDir::toNativeSeparators(paths.homeDir())));
        return 1;
    }
    DataBackup engine(locationsFor(paths));
    const DataBackup::Result r = engine.restore(from);
    // Each outcome says where the data are: restored with the earlier data in r.archive, put back
    // as they were, left in r.archive after a failed rollback, or untouched. Every outcome but Ok
    // ends with exit status 1.
    switch (r.outcome) {
    case DataBackup::Outcome::Ok:
        say(stdout, QStringLiteral("%1 restored: %2 files; the data before are in %3")
                        .arg(QDir::toNativeSeparators(from))
                        .arg(r.files)
                        .arg(QDir::toNativeSeparators(r.archive)));
        return 0;
    case DataBackup::Outcome::RolledBack:
        fail(QStringLiteral("restore failed: %1; the data were put back as they were").arg(r.error));
        return 1;
    case DataBackup::Outcome::RollbackFailed:
        fail(QStringLiteral("restore failed: %1; the data before the restore are in %2")
                 .arg(r.error, QDir::toNativeSeparators(r.archive)));
        return 1;
    case DataBackup::Outcome::NotAnArchive:
        fail(QStringLiteral("%1; nothing was changed").arg(r.error));
        return 1;
    default:
        fail(QStringLiteral("restore failed: %1; nothing was changed").arg(r.error));
        return 1;
    }
}

} // namespace qv
