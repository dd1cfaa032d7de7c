/*
 * Backs up the data folder into one archive and restores it, with each step feeding progress
 * through report() and blockDone() into the shared m_current record. A backup takes the register
 * through SQLite's online backup into a temporary snapshot. It then streams that snapshot, every
 * other data file and the settings file into a ".part" file, which is renamed only when complete.
 * A restore unpacks and checks the archive into a staging folder and writes a safety copy of the
 * current state with the same writer. After reading that copy back, it applies the staging folder.
 * If applying fails, rollback() unpacks and applies the safety copy with cancel checks and
 * injected faults turned off. The m_cancel flag is polled between steps and passed into the
 * archive calls so they can stop inside large files.
 */
#include "DataBackup.h"

#include "storage/Database.h"
#include "storage/TableNames.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace qv {

namespace {

// Paths in error messages are shown with the platform's separators.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Matches only the register and its SQLite side files at the top of the data folder, since
// relative paths of files in subfolders carry their folder. These files are left out of plain file
// copies because the register travels through the online backup instead.
bool isRegisterFile(const QString& relative) {
    const QString reg = QLatin1String(Database::FileName);
    return relative == reg || relative == reg + QLatin1String("-wal") ||
           relative == reg + QLatin1String("-shm") || relative == reg + QLatin1String("-journal");
}

// A missing file counts as 0, so registerModifiedMs() still works when there is no "-wal" file.
qint64 modifiedMs(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
}

// Removes the folders below root that are empty, deepest first; root itself stays.
void removeEmptyFolders(const QString& root) {
    QStringList dirs;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        dirs << it.next();
    // A subfolder's path is always longer than its parent's, so sorting by length, longest first,
    // tries children before parents. A parent emptied by removing its children can then go in the
    // same pass.
    std::sort(dirs.begin(), dirs.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& d : dirs)
        QDir().rmdir(d); // fails, as it should, on a folder that still holds something
}

// Closes the connection on every return path of copyRegister(); the backup object is finished
// before those returns.
struct SqliteHandle {
    sqlite3* db = nullptr;
    ~SqliteHandle() {
        if (db) sqlite3_close_v2(db);
    }
};

// Moves a file into place; across file systems it is copied with its time.
bool moveFile(const QString& from, const QString& to) {
    // QFile::copy does not overwrite an existing target, so callers must clear the target first. A
    // failure to set the time does not make the move fail.
    if (QFile::rename(from, to)) return true;
    if (!QFile::copy(from, to)) return false;
    QFile out(to);
    if (out.open(QIODevice::ReadWrite))
        out.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    QFile::remove(from);
    return true;
}

} // namespace

DataBackup::DataBackup(Locations locations) : m_loc(std::move(locations)) {}

// Minute resolution: two backups in the same minute get the same name, which newArchiveIn()
// resolves.
QString DataBackup::datedFileName(const QDateTime& when) {
    return QStringLiteral("Quenvora-Sicherung-%1.%2")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd-HHmm")), QLatin1String(BackupArchive::Extension));
}

QString DataBackup::newArchiveIn(const QString& folder, const QDateTime& when) {
    const QDir dir(folder);
    const QString name = datedFileName(when);
    QString file = dir.filePath(name);
    const QString stem = QFileInfo(name).completeBaseName(), suffix = QFileInfo(name).suffix();
    // With "X.ext" taken, the loop tries "X-2.ext", then "X-3.ext", and so on. A name whose
    // ".part" file exists is also skipped, so an archive still being written is never chosen.
    for (int n = 2; QFileInfo::exists(file) || QFileInfo::exists(file + QLatin1String(".part")); ++n)
        file = dir.filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(suffix));
    return file;
}

qint64 DataBackup::registerModifiedMs(const QString& dataDir) {
    const QString file = Database::filePathFor(dataDir);
    // In WAL mode, writes land in the "-wal" file until a checkpoint, so the main file's time
    // alone can lag behind the register's real last change.
    return std::max(modifiedMs(file), modifiedMs(file + QLatin1String("-wal")));
}

QStringList DataBackup::dataFiles(const QString& dataDir) {
    QStringList out;
    const QDir root(dataDir);
    // Hidden and system files are included so none is left out; symbolic links are not followed.
    QDirIterator it(dataDir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (!isRegisterFile(relative)) out << relative;
    }
    // The sorted order keeps the file indices used for progress and fault injection stable between
    // runs.
    out.sort();
    return out;
}

// The byte counters in m_current are kept, so each callback carries both the file count and the
// bytes so far.
void DataBackup::report(Phase phase, const QString& file, int done, int total) {
    m_current.phase = phase;
    m_current.file = file;
    m_current.done = done;
    m_current.total = total;
    if (m_progress) m_progress(m_current);
}

// Reports nothing by itself; the next report() or blockDone() carries the new totals.
void DataBackup::startBytes(qint64 total) {
    m_current.bytesDone = 0;
    m_current.bytesTotal = total;
}

void DataBackup::blockDone(qint64 bytes) {
    m_current.bytesDone += bytes;
    if (m_progress) m_progress(m_current);
}

bool DataBackup::copyRegister(const QString& sourceFile, const QString& targetFile, QString* error) {
    SqliteHandle src, dst;
    const QByteArray s = QFile::encodeName(sourceFile), t = QFile::encodeName(targetFile);
    // The source is opened read-only. The target is created when absent, and its whole content is
    // replaced by the backup.
    int rc = sqlite3_open_v2(s.constData(), &src.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(t.constData(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // dst.db is set only once the source has opened, so its presence tells which open failed and
    // which handle holds the message.
    if (rc != SQLITE_OK) {
        *error = QStringLiteral("cannot open %1: %2")
                     .arg(native(dst.db ? targetFile : sourceFile),
                          QString::fromUtf8(sqlite3_errmsg(dst.db ? dst.db : src.db)));
        return false;
    }
    // Each step waits up to this long for locks held by other connections before returning
    // SQLITE_BUSY.
    sqlite3_busy_timeout(src.db, Database::BusyTimeoutMs);
    sqlite3_busy_timeout(dst.db, Database::BusyTimeoutMs);
    sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!b) {
        *error =
            QStringLiteral("cannot copy the register: %1").arg(QString::fromUtf8(sqlite3_errmsg(dst.db)));
        return false;
    }
    // A write by another connection between two steps makes the backup start again, so what it holds in
    // the end is one consistent state of the register.
    int waits = 0;
    do {
        // Progress is counted in pages. With 1000 pages and 256 per step, the first report is 256
        // of 1000: pagecount minus remaining.
        rc = sqlite3_backup_step(b, m_pagesPerStep);
        const int total = sqlite3_backup_pagecount(b);
        report(Phase::Register, QLatin1String(Database::FileName), total - sqlite3_backup_remaining(b),
               total);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // waits is never reset, so the copy gives up after 600 busy or locked steps in total.
            // At 25 ms each, that is about 15 seconds of waiting. The loop then ends with rc still
            // BUSY or LOCKED, which is reported as an error.
            if (++waits > 600) break;
            sqlite3_sleep(25);
        }
        if (cancelled()) {
            // error is left untouched on a cancel; callers tell a cancel from a failure through
            // cancelled().
            sqlite3_backup_finish(b);
            return false;
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        *error = QStringLiteral("cannot copy the register: %1").arg(QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

DataBackup::Result DataBackup::writeArchive(const QString& archiveFile, Phase phase) {
    Result r;
    r.archive = archiveFile;
    // Each failure returns a copy of r with the archive name already filled in.
    const auto fail = [&r](Outcome o, const QString& error) {
        r.outcome = o;
        r.error = error;
        return r;
    };
    if (QFileInfo::exists(archiveFile))
        return fail(Outcome::Failed, QStringLiteral("%1 exists already").arg(native(archiveFile)));
    const QString registerFile = Database::filePathFor(m_loc.dataDir);
    if (!QFileInfo::exists(registerFile))
        return fail(Outcome::Failed, QStringLiteral("%1 holds no register").arg(native(m_loc.dataDir)));

    const QString part = archiveFile + QLatin1String(".part");
    // Deleted up front so a stale part from an earlier pass cannot end up inside the new archive.
    QFile::remove(part); // left behind by an interrupted pass
    // The register copy reports pages with no byte total; byte counting starts once the total is
    // known.
    startBytes(0);
    // The temporary folder and the snapshot inside it are deleted when temp goes out of scope, on
    // every return.
    QTemporaryDir temp;
    if (!temp.isValid())
        return fail(Outcome::Failed, QStringLiteral("no temporary folder: %1").arg(temp.errorString()));
    const QString snapshot = temp.filePath(QLatin1String(Database::FileName));
    QString error;
    if (failsAt(Step::RegisterCopy)) return fail(Outcome::Failed, QStringLiteral("cannot copy the register"));
    if (!copyRegister(registerFile, snapshot, &error))
        return cancelled() ? fail(Outcome::Cancelled, {}) : fail(Outcome::Failed, error);

    // Listed before the archive exists: an archive written into the data folder does not take itself in.
    const QStringList files = dataFiles(m_loc.dataDir);
    BackupArchiveWriter writer(part);
    if (!writer.open()) return fail(Outcome::Failed, writer.error());
    writer.setBlockDone([this](qint64 bytes) { blockDone(bytes); });
    const bool withSettings = !m_loc.settingsFile.isEmpty() && QFileInfo::exists(m_loc.settingsFile);
    qint64 bytes = QFileInfo(snapshot).size() + (withSettings ? QFileInfo(m_loc.settingsFile).size() : 0);
    for (const QString& f : files)
        bytes += QFileInfo(QDir(m_loc.dataDir).filePath(f)).size();
    startBytes(bytes);
    // One entry per data file, plus the register, plus the settings file when present. For
    // example, 3 files with settings give 5. Progress then reads 0 for the register, 1 to 3 for
    // the files, 4 for the settings and 5 at the end.
    const int total = int(files.size()) + 1 + (withSettings ? 1 : 0);
    const CancelCheck stop = [this] { return cancelled(); };

    report(phase, QLatin1String(Database::FileName), 0, total);
    // The entry carries the live register's time rather than the snapshot's, which would only show
    // when the copy was taken.
    if (!writer.addFile(QLatin1String(BackupArchive::RegisterEntry), snapshot,
                        registerModifiedMs(m_loc.dataDir), stop))
        return writer.cancelled() ? fail(Outcome::Cancelled, {}) : fail(Outcome::Failed, writer.error());
    const QDir root(m_loc.dataDir);
    for (int i = 0; i < files.size(); ++i) {
        // Checked between files; stop lets addFile() end a large file part-way.
        if (cancelled()) return fail(Outcome::Cancelled, {});
        report(phase, files[i], i + 1, total);
        const QString path = root.filePath(files[i]);
        if (failsAt(Step::FileCopy, i))
            return fail(Outcome::Failed, QStringLiteral("cannot read %1").arg(native(path)));
        if (!writer.addFile(QLatin1String(BackupArchive::DataPrefix) + files[i], path, modifiedMs(path),
                            stop))
            return writer.cancelled() ? fail(Outcome::Cancelled, {}) : fail(Outcome::Failed, writer.error());
    }
    if (withSettings) {
        report(phase, QFileInfo(m_loc.settingsFile).fileName(), total - 1, total);
        if (!writer.addFile(QLatin1String(BackupArchive::SettingsPrefix) +
                                QFileInfo(m_loc.settingsFile).fileName(),
                            m_loc.settingsFile, modifiedMs(m_loc.settingsFile), stop))
            return writer.cancelled() ? fail(Outcome::Cancelled, {}) : fail(Outcome::Failed, writer.error());
    }
    if (cancelled()) return fail(Outcome::Cancelled, {});
    if (failsAt(Step::ArchiveFinish))
        return fail(Outcome::Failed, QStringLiteral("cannot write %1").arg(native(part)));
    if (!writer.finish()) return fail(Outcome::Failed, writer.error());
    report(phase, {}, total, total);
    // Only a complete archive gets its name; a name that appeared meanwhile is not overwritten.
    if (!QFile::rename(part, archiveFile)) {
        QFile::remove(part);
        return fail(Outcome::Failed, QStringLiteral("cannot create %1").arg(native(archiveFile)));
    }
    // files is set only on success; failures leave it 0.
    r.files = total;
    return r;
}

DataBackup::Result DataBackup::backup(const QString& archiveFile) {
    return writeArchive(archiveFile, Phase::Copying);
}

DataBackup::ArchiveInfo DataBackup::inspect(const QString& archiveFile) {
    ArchiveInfo info;
    BackupArchive a;
    if (!a.open(archiveFile)) {
        info.error = a.error();
        return info;
    }
    const ArchiveEntry* reg = a.find(QLatin1String(BackupArchive::RegisterEntry));
    if (!reg) {
        info.error = QStringLiteral("%1 holds no register").arg(native(archiveFile));
        return info;
    }
    info.valid = true;
    info.createdMs = a.createdMs();
    info.registerModifiedMs = reg->modifiedMs;
    // Counts every entry, the register and settings included.
    info.files = int(a.entries().size());
    return info;
}

DataBackup::Result DataBackup::unpack(const QString& archiveFile, const QString& staging, bool useFaults) {
    Result r;
    r.archive = archiveFile;
    const auto fail = [&r](Outcome o, const QString& error) {
        r.outcome = o;
        r.error = error;
        return r;
    };
    BackupArchive a;
    // A file that cannot be opened as an archive, or has no register, is refused before the
    // staging folder is touched.
    if (!a.open(archiveFile)) return fail(Outcome::NotAnArchive, a.error());
    if (!a.find(QLatin1String(BackupArchive::RegisterEntry)))
        return fail(Outcome::NotAnArchive, QStringLiteral("%1 holds no register").arg(native(archiveFile)));
    // Whatever an earlier, interrupted restore left here is cleared so it cannot mix with this
    // archive's entries.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return fail(Outcome::Failed, QStringLiteral("cannot create %1").arg(native(staging)));
    const QVector<ArchiveEntry>& entries = a.entries();
    const CancelCheck stop = [this] { return cancelled(); };
    qint64 bytes = 0;
    for (const ArchiveEntry& e : entries)
        bytes += e.size;
    startBytes(bytes);
    a.setBlockDone([this](qint64 n) { blockDone(n); });
    for (int i = 0; i < entries.size(); ++i) {
        if (cancelled()) return fail(Outcome::Cancelled, {});
        // done is the number of entries finished before this one.
        report(Phase::Unpacking, entries[i].name, i, int(entries.size()));
        // Only when useFaults is set, so injected faults never hit a rollback.
        if (useFaults && failsAt(Step::Unpack, i))
            return fail(Outcome::Failed, QStringLiteral("cannot unpack %1").arg(entries[i].name));
        if (!a.extract(entries[i], QDir(staging).filePath(entries[i].name), stop)) {
            if (a.cancelled()) return fail(Outcome::Cancelled, {});
            // A sum that does not match is a damaged archive; anything else a failure of this machine.
            return fail(a.error().contains(QLatin1String("check sum")) ||
                                a.error().contains(QLatin1String("cut off"))
                            ? Outcome::NotAnArchive
                            : Outcome::Failed,
                        a.error());
        }
    }
    // The register unpacked under staging's "data" folder must hold the tables::catstamm table; an
    // archive without it is refused as NotAnArchive before anything current changes.
    if (!Database::dataFolderHasTable(QDir(staging).filePath(QStringLiteral("data")), tables::catstamm))
        return fail(Outcome::NotAnArchive,
                    QStringLiteral("%1 holds no animal register").arg(native(archiveFile)));
    r.files = int(entries.size());
    return r;
}

DataBackup::Result DataBackup::apply(const QString& staging, bool useFaults) {
    Result r;
    const auto fail = [&r](Outcome o, const QString& error) {
        r.outcome = o;
        r.error = error;
        return r;
    };
    const QDir stage(staging);
    const QString stagedRegister = stage.filePath(QLatin1String(BackupArchive::RegisterEntry));
    const QString registerFile = Database::filePathFor(m_loc.dataDir);
    QString error;

    // apply() reports file counts only; no byte total is given.
    startBytes(0);
    // The register first: the online backup writes it in one transaction, so it is either replaced
    // completely or not at all, and the program's open connection sees the new content.
    report(Phase::Restoring, QLatin1String(Database::FileName), 0, 1);
    if (useFaults && failsAt(Step::ReplaceRegister))
        return fail(Outcome::Failed, QStringLiteral("cannot replace the register"));
    // An existing register is overwritten through the online backup, so its open connections stay
    // valid. When there is none, the staged file is simply copied in.
    if (QFileInfo::exists(registerFile)) {
        if (!copyRegister(stagedRegister, registerFile, &error)) return fail(Outcome::Failed, error);
    } else if (!QDir().mkpath(m_loc.dataDir) || !QFile::copy(stagedRegister, registerFile)) {
        return fail(Outcome::Failed, QStringLiteral("cannot create %1").arg(native(registerFile)));
    }

    const QStringList current = dataFiles(m_loc.dataDir);
    const QDir root(m_loc.dataDir);
    for (int i = 0; i < current.size(); ++i) {
        // Cancels are honoured only when useFaults is set; during a rollback nothing may stop the
        // restore of the safety copy.
        if (useFaults && cancelled()) return fail(Outcome::Cancelled, {});
        report(Phase::Deleting, current[i], i, int(current.size()));
        // The first file that cannot be deleted stops apply(); restore() then puts the safety copy
        // back.
        if ((useFaults && failsAt(Step::DeleteFile, i)) || !QFile::remove(root.filePath(current[i])))
            return fail(Outcome::Failed,
                        QStringLiteral("cannot delete %1").arg(native(root.filePath(current[i]))));
    }
    // Folders emptied by the deletions go too, so only the archive's folder layout remains.
    removeEmptyFolders(m_loc.dataDir);

    QStringList staged;
    QDirIterator it(staging, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = stage.relativeFilePath(it.next());
        if (relative.startsWith(QLatin1String(BackupArchive::DataPrefix)) &&
            isRegisterFile(relative.mid(int(qstrlen(BackupArchive::DataPrefix)))))
            continue; // the register and what opening it for the check left beside it
        staged << relative;
    }
    staged.sort();
    for (int i = 0; i < staged.size(); ++i) {
        if (useFaults && cancelled()) return fail(Outcome::Cancelled, {});
        report(Phase::Restoring, staged[i], i, int(staged.size()));
        QString target;
        // Entries under DataPrefix go to the same relative path in the data folder. Any other
        // entry is placed as the configured settings file, and is skipped when no settings file is
        // configured.
        if (staged[i].startsWith(QLatin1String(BackupArchive::DataPrefix))) {
            target = root.filePath(staged[i].mid(int(qstrlen(BackupArchive::DataPrefix))));
        } else {
            if (m_loc.settingsFile.isEmpty()) continue;
            target = m_loc.settingsFile;
            // Cleared first because moveFile() cannot copy onto an existing file across file
            // systems; data targets were already deleted above.
            QFile::remove(target);
        }
        // Recreates subfolders that removeEmptyFolders() took away.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if ((useFaults && failsAt(Step::PlaceFile, i)) || !moveFile(stage.filePath(staged[i]), target))
            return fail(Outcome::Failed, QStringLiteral("cannot create %1").arg(native(target)));
    }
    // The staged files plus the register.
    r.files = int(staged.size()) + 1;
    return r;
}

DataBackup::Result DataBackup::rollback(const QString& safetyArchive, const QString& why) {
    // Nothing stops putting the safety copy back, not even a cancel.
    m_cancel = false;
    // A folder of its own, apart from the restore's staging folder, which restore() is still
    // holding and will delete.
    const QString staging = m_loc.dataDir + QLatin1String(".rollback");
    report(Phase::RollingBack, {}, 0, 1);
    Result r = unpack(safetyArchive, staging, false);
    if (r.ok()) r = apply(staging, false);
    QDir(staging).removeRecursively();
    Result out;
    out.archive = safetyArchive;
    // A successful rollback still reports RolledBack and keeps why, so the caller learns the
    // restore did not go through. A failed one adds the rollback's own error on a new line.
    out.outcome = r.ok() ? Outcome::RolledBack : Outcome::RollbackFailed;
    out.error = r.ok() ? why : why + QLatin1Char('\n') + r.error;
    return out;
}

DataBackup::Result DataBackup::restore(const QString& archiveFile) {
    const QString staging = m_loc.dataDir + QLatin1String(StagingSuffix);
    // Removes the staging folder on every return, after a rollback too.
    struct Cleanup {
        QString dir;
        ~Cleanup() { QDir(dir).removeRecursively(); }
    } cleanup{staging};

    Result r = unpack(archiveFile, staging, true);
    if (!r.ok()) return r;

    // The safety copy: written under a new name, read back, and only then put in place of the old one.
    const QDir safety(m_loc.safetyDir);
    if (!QDir().mkpath(m_loc.safetyDir)) {
        r.outcome = Outcome::Failed;
        r.error = QStringLiteral("cannot create %1").arg(native(m_loc.safetyDir));
        return r;
    }
    const QString finalCopy = safety.filePath(QLatin1String(SafetyFileName));
    const QString newCopy = finalCopy + QLatin1String(".new");
    // A leftover from an interrupted earlier restore; writeArchive() refuses an existing target.
    QFile::remove(newCopy);
    Result copy = writeArchive(newCopy, Phase::SafetyCopy);
    if (!copy.ok()) {
        // Only failures get the prefix; a cancel passes through unchanged.
        if (copy.outcome == Outcome::Failed)
            copy.error = QStringLiteral("the safety copy could not be written: %1").arg(copy.error);
        return copy;
    }
    BackupArchive check;
    check.setBlockDone([this](qint64 n) { blockDone(n); });
    // The read-back counts the safety copy's bytes, so its progress is measured against its file
    // size.
    startBytes(QFileInfo(newCopy).size());
    const bool verified =
        !failsAt(Step::SafetyVerify) && check.open(newCopy) &&
        check.verify([this] { return cancelled(); },
                     [this](int done, int total) { report(Phase::Checking, {}, done, total); });
    if (!verified) {
        QFile::remove(newCopy);
        Result out;
        out.outcome = check.cancelled() ? Outcome::Cancelled : Outcome::Failed;
        if (!check.cancelled())
            out.error = QStringLiteral("the safety copy could not be read back: %1")
                            .arg(check.error().isEmpty() ? native(newCopy) : check.error());
        return out;
    }
    const QString oldCopy = finalCopy + QLatin1String(".old");
    QFile::remove(oldCopy);
    const bool hadOld = QFileInfo::exists(finalCopy);
    // The old copy is moved aside before the new one takes its name. If the second rename fails,
    // the old copy is renamed back, so a verified safety copy always stays under finalCopy.
    if ((hadOld && !QFile::rename(finalCopy, oldCopy)) || !QFile::rename(newCopy, finalCopy)) {
        if (hadOld && !QFileInfo::exists(finalCopy)) QFile::rename(oldCopy, finalCopy);
        QFile::remove(newCopy);
        Result out;
        out.outcome = Outcome::Failed;
        out.error = QStringLiteral("cannot create %1").arg(native(finalCopy));
        return out;
    }
    QFile::remove(oldCopy);

    Result done = apply(staging, true);
    if (!done.ok()) {
        // A cancel has no error text of its own to pass on.
        const QString why = done.outcome == Outcome::Cancelled ? QString() : done.error;
        Result back = rollback(finalCopy, why);
        // A cancelled apply whose rollback succeeded left the data as it was, so it is reported as
        // a plain cancel.
        if (done.outcome == Outcome::Cancelled && back.outcome == Outcome::RolledBack)
            back.outcome = Outcome::Cancelled;
        return back;
    }
    // For a restore, archive names the safety copy rather than the archive restored from.
    done.archive = finalCopy;
    return done;
}

} // namespace qv
