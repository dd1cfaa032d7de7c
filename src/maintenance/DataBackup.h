#pragma once
// DataBackup: backing up the data folder into one archive and restoring it.
//
// A backup takes the register through SQLite's online backup, so it is consistent even while the program
// (or another connection) writes to it, and adds every other file of the data folder (pictures,
// documents, in subfolders too) and the settings file, each with its modification time.
//
// A restore never touches the current data before it is sure it can bring it back:
//  1. the archive is read completely and every sum checked; it is unpacked beside the data folder and its
//     register must hold the animal table;
//  2. the safety copy of the current state is written into the safety folder as an archive of the same
//     kind and read back; only a verified copy replaces the previous one;
//  3. the register is replaced (online backup into it, so open connections stay valid), then the other
//     files and the settings file.
// A cancel or a failure before step 3 leaves everything as it was; one during step 3 puts the safety copy
// back. Runs on any thread: it opens its own connections and never uses the program's.

#include "BackupArchive.h"

#include <QString>
#include <atomic>
#include <functional>

namespace qv {

class DataBackup {
public:
    struct Locations {
        QString dataDir;      // the data folder (home/Daten)
        QString settingsFile; // the settings file, when it belongs to the backup (may be empty)
        QString safetyDir;    // where the safety copy of a restore goes (home/Datensik)
    };

    // What a running pass is doing, for the progress display.
    enum class Phase {
        Register,    // copying the register
        Copying,     // copying files into the archive
        Checking,    // reading an archive back and checking its sums
        SafetyCopy,  // writing the safety copy
        Unpacking,   // unpacking the backup beside the data folder
        Deleting,    // deleting the current files
        Restoring,   // putting the backup's files in place
        RollingBack, // putting the safety copy back after a failure
    };
    struct Progress {
        Phase phase = Phase::Copying;
        QString file; // the entry or file being worked on
        int done = 0;
        int total = 0;
        qint64 bytesDone = 0; // within the whole pass, when known
        qint64 bytesTotal = 0;
    };

    // The steps at which a failure can be injected (tests).
    enum class Step {
        RegisterCopy,  // taking the register
        FileCopy,      // adding the n-th file to an archive
        ArchiveFinish, // writing the manifest
        Unpack,        // unpacking the n-th entry
        SafetyVerify,  // reading back the safety copy
        ReplaceRegister,
        DeleteFile, // deleting the n-th current file
        PlaceFile,  // putting the n-th file in place
    };

    enum class Outcome {
        Ok,
        Cancelled,      // nothing was changed
        NotAnArchive,   // refused before anything was touched
        Failed,         // nothing was changed (or, for a backup, no archive was left)
        RolledBack,     // the restore failed part-way; the safety copy was put back
        RollbackFailed, // the restore failed and the safety copy could not be put back completely
    };
    struct Result {
        Outcome outcome = Outcome::Ok;
        QString error;   // what went wrong, for the message
        QString archive; // the archive written (backup) or the safety copy (restore)
        int files = 0;   // entries written or restored
        bool ok() const { return outcome == Outcome::Ok; }
    };

    // What a restore would bring back, read before asking the user.
    struct ArchiveInfo {
        bool valid = false;
        QString error;
        qint64 createdMs = 0;
        qint64 registerModifiedMs = 0; // the register's time in the archive
        int files = 0;
    };

    static constexpr const char* SafetyFileName = "Sicherheitskopie.qvb";
    static constexpr const char* StagingSuffix = ".restore";

    explicit DataBackup(Locations locations);

    void setProgress(std::function<void(const Progress&)> progress) { m_progress = std::move(progress); }
    // Returns true to make the given step fail (tests).
    void setFault(std::function<bool(Step, int)> fault) { m_fault = std::move(fault); }
    // Pages copied per step of the register's online backup (smaller steps show progress more often).
    void setPagesPerStep(int pages) { m_pagesPerStep = pages; }
    // Asks the running pass to stop at its next step; may be called from any thread.
    void cancel() { m_cancel = true; }
    bool cancelRequested() const { return m_cancel; }

    // Writes a new archive; an existing file is never overwritten.
    Result backup(const QString& archiveFile);
    // The file name a backup taken now gets ("Quenvora-Sicherung-2026-12-13-1530.qvb").
    static QString datedFileName(const QDateTime& when);
    // A new archive in folder with the dated name; "-2", "-3" … added when a backup of that minute exists.
    static QString newArchiveIn(const QString& folder, const QDateTime& when);

    ArchiveInfo inspect(const QString& archiveFile);
    Result restore(const QString& archiveFile);

    // The register's modification time on disk (the later of the file and its journal), 0 when none.
    static qint64 registerModifiedMs(const QString& dataDir);
    // The files of the data folder other than the register, relative, in a fixed order.
    static QStringList dataFiles(const QString& dataDir);

private:
    bool failsAt(Step step, int n = 0) const { return m_fault && m_fault(step, n); }
    void report(Phase phase, const QString& file, int done, int total);
    // Starts counting the bytes of a pass; the blocks copied then report progress within large files.
    void startBytes(qint64 total);
    void blockDone(qint64 bytes);
    bool cancelled() const { return m_cancel; }
    // Copies the register of dataDir into a new file with SQLite's online backup.
    bool copyRegister(const QString& sourceFile, const QString& targetFile, QString* error);
    // Writes an archive of the current state (into a ".part" file that is renamed when complete).
    Result writeArchive(const QString& archiveFile, Phase phase);
    // Checks an archive completely and unpacks it into a staging folder.
    Result unpack(const QString& archiveFile, const QString& staging, bool useFaults);
    // Puts an unpacked archive in place of the current data.
    Result apply(const QString& staging, bool useFaults);
    Result rollback(const QString& safetyArchive, const QString& why);

    Locations m_loc;
    std::function<void(const Progress&)> m_progress;
    std::function<bool(Step, int)> m_fault;
    Progress m_current;
    int m_pagesPerStep = 256;
    std::atomic<bool> m_cancel{false};
};

} // namespace qv
