#pragma once
// BackupArchive: the one file a data backup is written into. The layout is our own and simple:
//
//   "QVBACKUP" (8 bytes), format version (quint32, big endian)
//   the entries' bytes, one after the other, uncompressed
//   the manifest (QDataStream, Qt 6.0, big endian): program name, creation time (ms since the epoch),
//       entry count, then per entry: name, offset, size, modification time (ms since the epoch), SHA-256
//   the trailer (56 bytes): manifest offset (qint64), manifest size (qint64), SHA-256 of the manifest,
//       "QVBEND01"
//
// Entry names are relative paths with "/" ("data/quenvora.sqlite", "data/Bilder/a.jpg",
// "settings/Quenvora.ini"). A reader checks the trailer, the manifest's sum, every name (no absolute
// path, no "..", no backslash) and that the entries lie inside the file without overlapping, before any
// entry is used; extracting an entry checks its sum.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QVector>
#include <functional>

namespace qv {

struct ArchiveEntry {
    QString name;
    qint64 offset = 0;
    qint64 size = 0;
    qint64 modifiedMs = 0; // 0: not known
    QByteArray sha256;
};

// Asked between blocks of work; true stops the work (cancel).
using CancelCheck = std::function<bool()>;
// Told the bytes of each block copied (progress within large files).
using BlockDone = std::function<void(qint64 bytes)>;

class BackupArchiveWriter {
public:
    explicit BackupArchiveWriter(const QString& fileName);
    ~BackupArchiveWriter(); // an unfinished archive is removed

    // Creates the file; fails when it exists.
    bool open();
    // Copies a file into the archive under name, with the given modification time. False on a read or
    // write failure (error()) or when cancelled (cancelled()).
    bool addFile(const QString& name, const QString& sourcePath, qint64 modifiedMs,
                 const CancelCheck& cancel = {});
    bool finish(); // writes the manifest and the trailer and closes the file
    void setBlockDone(BlockDone done) { m_blockDone = std::move(done); }
    void discard(); // closes and removes the unfinished file

    QString error() const { return m_error; }
    bool cancelled() const { return m_cancelled; }
    const QVector<ArchiveEntry>& entries() const { return m_entries; }

private:
    QString m_fileName;
    QFile m_file;
    BlockDone m_blockDone;
    QVector<ArchiveEntry> m_entries;
    QString m_error;
    bool m_cancelled = false;
    bool m_finished = false;
};

class BackupArchive {
public:
    static constexpr const char* Extension = "qvb";
    static constexpr quint32 Version = 1;
    static constexpr const char* RegisterEntry = "data/quenvora.sqlite";
    static constexpr const char* DataPrefix = "data/";
    static constexpr const char* SettingsPrefix = "settings/";

    // Reads and checks the manifest. False when the file is no archive of ours or is damaged (error()).
    bool open(const QString& fileName);
    const QVector<ArchiveEntry>& entries() const { return m_entries; }
    const ArchiveEntry* find(const QString& name) const;
    qint64 createdMs() const { return m_createdMs; }
    QString fileName() const { return m_fileName; }

    // Reads every entry and checks its sum. progress gets (entry index, count).
    bool verify(const CancelCheck& cancel = {}, const std::function<void(int, int)>& progress = {});
    // Writes one entry to a file (which must not exist), checks its sum and sets its time; a failed
    // extraction leaves no file.
    bool extract(const ArchiveEntry& entry, const QString& targetPath, const CancelCheck& cancel = {});

    QString error() const { return m_error; }
    bool cancelled() const { return m_cancelled; }
    void setBlockDone(BlockDone done) { m_blockDone = std::move(done); }

    // Whether an entry name is one a reader accepts.
    static bool validName(const QString& name);

private:
    bool copyEntry(const ArchiveEntry& entry, QIODevice* target, const CancelCheck& cancel);
    QString m_fileName;
    QVector<ArchiveEntry> m_entries;
    qint64 m_createdMs = 0;
    BlockDone m_blockDone;
    QString m_error;
    bool m_cancelled = false;
};

} // namespace qv
