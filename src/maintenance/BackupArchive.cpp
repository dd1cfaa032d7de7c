/*
 * Writes and reads the single-file backup archive. The writer streams each source file into the
 * archive in blocks after a 12-byte header, hashing it with SHA-256, then appends a manifest and a
 * fixed-size trailer that locates and hashes that manifest. Calls go in the order open, any number
 * of addFile, then finish; a writer discarded or destroyed before finish removes its file. The
 * reader's open checks the header, version, trailer, manifest sum, names and entry layout, and
 * then fills the entry list. verify and extract then read entries again from disk through
 * copyEntry, which checks each entry's sum once more.
 */
#include "BackupArchive.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace qv {

namespace {

const QByteArray kMagic("QVBACKUP");
const QByteArray kEndMagic("QVBEND01");
// The header is the 8-byte magic followed by the quint32 version.
constexpr qint64 kHeaderSize = 12;
// Manifest offset (8), manifest size (8), manifest SHA-256 (32) and end magic (8): 56 bytes,
// always at the very end of the file.
constexpr qint64 kTrailerSize = 8 + 8 + 32 + 8;
// Copies run in blocks of 1 MiB; the cancel check and the block callback run once per block.
constexpr qint64 kBlock = 1 << 20;
// Rejects an absurd entry count read from a damaged manifest before the reading loop starts.
constexpr quint32 kMaxEntries = 10'000'000;

QString fileProblem(const QString& what, const QFile& file) {
    return QStringLiteral("%1 %2: %3")
        .arg(what, QDir::toNativeSeparators(file.fileName()), file.errorString());
}

} // namespace

// --- writing ----------------------------------------------------------------------------------------------

BackupArchiveWriter::BackupArchiveWriter(const QString& fileName) : m_fileName(fileName) {}

BackupArchiveWriter::~BackupArchiveWriter() {
    if (!m_finished) discard();
}

bool BackupArchiveWriter::open() {
    m_file.setFileName(m_fileName);
    // NewOnly makes the open fail when the file already exists.
    if (!m_file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        m_error = fileProblem(QStringLiteral("cannot create"), m_file);
        return false;
    }
    QByteArray header = kMagic;
    // Append mode puts the version right after the magic; QDataStream writes the quint32 big
    // endian, so the header is 12 bytes.
    QDataStream s(&header, QIODevice::Append);
    s << BackupArchive::Version;
    if (m_file.write(header) != header.size()) {
        m_error = fileProblem(QStringLiteral("cannot write"), m_file);
        return false;
    }
    return true;
}

bool BackupArchiveWriter::addFile(const QString& name, const QString& sourcePath, qint64 modifiedMs,
                                  const CancelCheck& cancel) {
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = fileProblem(QStringLiteral("cannot read"), in);
        return false;
    }
    ArchiveEntry e;
    e.name = name;
    // Each entry starts where the previous one ended, so entries lie back to back after the
    // header.
    e.offset = m_file.pos();
    e.modifiedMs = modifiedMs;
    QCryptographicHash sum(QCryptographicHash::Sha256);
    while (true) {
        if (cancel && cancel()) {
            m_cancelled = true;
            return false;
        }
        const QByteArray block = in.read(kBlock);
        // An empty read means either end of file or a read error; the device's error tells the two
        // apart.
        if (block.isEmpty()) {
            if (in.error() != QFileDevice::NoError) {
                m_error = fileProblem(QStringLiteral("cannot read"), in);
                return false;
            }
            break;
        }
        sum.addData(block);
        if (m_file.write(block) != block.size()) {
            m_error = fileProblem(QStringLiteral("cannot write"), m_file);
            return false;
        }
        e.size += block.size();
        if (m_blockDone) m_blockDone(block.size());
    }
    e.sha256 = sum.result();
    m_entries << e;
    return true;
}

bool BackupArchiveWriter::finish() {
    QByteArray manifest;
    {
        QDataStream s(&manifest, QIODevice::WriteOnly);
        // The reader sets the same stream version, so both sides encode the manifest the same way.
        s.setVersion(QDataStream::Qt_6_0);
        s << QStringLiteral("Quenvora") << QDateTime::currentMSecsSinceEpoch() << quint32(m_entries.size());
        for (const ArchiveEntry& e : m_entries)
            s << e.name << e.offset << e.size << e.modifiedMs << e.sha256;
    }
    QByteArray trailer;
    {
        QDataStream s(&trailer, QIODevice::WriteOnly);
        // The manifest starts right after the last entry. For example, if the entries end at byte
        // 1012 and the manifest is 200 bytes, the trailer holds 1012 and 200 and the file is 1268
        // bytes long, which is exactly what the reader demands.
        s << qint64(m_file.pos()) << qint64(manifest.size());
    }
    trailer += QCryptographicHash::hash(manifest, QCryptographicHash::Sha256);
    trailer += kEndMagic;
    if (m_file.write(manifest) != manifest.size() || m_file.write(trailer) != trailer.size() ||
        !m_file.flush()) {
        m_error = fileProblem(QStringLiteral("cannot write"), m_file);
        return false;
    }
    // Close is checked separately because a failure while closing shows only in the error
    // afterwards.
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        m_error = fileProblem(QStringLiteral("cannot write"), m_file);
        return false;
    }
    // Only a successful finish sets this, so the destructor keeps the file.
    m_finished = true;
    return true;
}

void BackupArchiveWriter::discard() {
    if (m_file.isOpen()) m_file.close();
    // After finish this removes nothing; setting the flag stops a second discard or the destructor
    // from removing the file.
    if (!m_finished && !m_fileName.isEmpty()) QFile::remove(m_fileName);
    m_finished = true;
}

// --- reading ----------------------------------------------------------------------------------------------

bool BackupArchive::validName(const QString& name) {
    if (name.isEmpty() || name.contains(QChar(0)) || name.startsWith(QLatin1Char('/'))) return false;
    if (!name.startsWith(QLatin1String(DataPrefix)) && !name.startsWith(QLatin1String(SettingsPrefix)))
        return false;
    // For example, "data/../x" yields the part ".." and "data/" yields an empty part, so both are
    // refused.
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() < 2) return false;
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")) return false;
    // A backslash is an ordinary character in a file name here, but a separator elsewhere: no step up.
    for (const QString& p : name.split(QLatin1Char('\\')))
        if (p == QLatin1String(".") || p == QLatin1String("..") || p.endsWith(QLatin1String("/..")) ||
            p.startsWith(QLatin1String("../")))
            return false;
    return true;
}

bool BackupArchive::open(const QString& fileName) {
    m_fileName = fileName;
    m_entries.clear();
    m_error.clear();
    // Every structural failure reports this same message.
    const QString damaged =
        QStringLiteral("%1 is no Quenvora backup or is damaged").arg(QDir::toNativeSeparators(fileName));
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = fileProblem(QStringLiteral("cannot read"), f);
        return false;
    }
    const qint64 total = f.size();
    // A file shorter than 68 bytes cannot hold both the header and the trailer.
    if (total < kHeaderSize + kTrailerSize || f.read(8) != kMagic) {
        m_error = damaged;
        return false;
    }
    {
        QDataStream s(f.read(4));
        quint32 version = 0;
        s >> version;
        if (version != Version) {
            m_error = QStringLiteral("%1 was written in another backup format (%2)")
                          .arg(QDir::toNativeSeparators(fileName))
                          .arg(version);
            return false;
        }
    }
    f.seek(total - kTrailerSize);
    const QByteArray trailer = f.read(kTrailerSize);
    if (trailer.size() != kTrailerSize || !trailer.endsWith(kEndMagic)) {
        m_error = damaged;
        return false;
    }
    qint64 manifestOffset = 0, manifestSize = 0;
    {
        // The first 16 trailer bytes are the two qint64 values; bytes 16 to 47 are the manifest's
        // SHA-256.
        QDataStream s(trailer.left(16));
        s >> manifestOffset >> manifestSize;
    }
    // The manifest must end exactly where the trailer begins, so no bytes may sit between them.
    if (manifestOffset < kHeaderSize || manifestSize <= 0 ||
        manifestOffset + manifestSize != total - kTrailerSize) {
        m_error = damaged;
        return false;
    }
    f.seek(manifestOffset);
    const QByteArray manifest = f.read(manifestSize);
    if (manifest.size() != manifestSize ||
        QCryptographicHash::hash(manifest, QCryptographicHash::Sha256) != trailer.mid(16, 32)) {
        m_error = damaged;
        return false;
    }
    QDataStream s(manifest);
    s.setVersion(QDataStream::Qt_6_0);
    QString program;
    quint32 count = 0;
    s >> program >> m_createdMs >> count;
    // The stream status catches a manifest that is cut short or malformed.
    if (s.status() != QDataStream::Ok || program != QLatin1String("Quenvora") || count > kMaxEntries) {
        m_error = damaged;
        return false;
    }
    QSet<QString> names;
    for (quint32 i = 0; i < count; ++i) {
        ArchiveEntry e;
        s >> e.name >> e.offset >> e.size >> e.modifiedMs >> e.sha256;
        // Each entry must be named validly and uniquely, carry a 32-byte sum, and lie between the
        // header and the manifest.
        if (s.status() != QDataStream::Ok || !validName(e.name) || names.contains(e.name) || e.size < 0 ||
            e.offset < kHeaderSize || e.offset + e.size > manifestOffset || e.sha256.size() != 32) {
            m_error = damaged;
            // A failed open leaves no partial entry list.
            m_entries.clear();
            return false;
        }
        names.insert(e.name);
        m_entries << e;
    }
    // The entries lie one after the other without overlapping.
    QVector<ArchiveEntry> byOffset = m_entries;
    // Once the entries are sorted by offset, comparing neighbours is enough. For example, entries
    // at 12 (size 100) and at 100 would fail because 112 > 100.
    std::sort(byOffset.begin(), byOffset.end(),
              [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.offset < b.offset; });
    for (int i = 1; i < byOffset.size(); ++i)
        if (byOffset[i - 1].offset + byOffset[i - 1].size > byOffset[i].offset) {
            m_error = damaged;
            m_entries.clear();
            return false;
        }
    return true;
}

// The search is linear. The pointer points into m_entries, which the next open clears.
const ArchiveEntry* BackupArchive::find(const QString& name) const {
    for (const ArchiveEntry& e : m_entries)
        if (e.name == name) return &e;
    return nullptr;
}

bool BackupArchive::copyEntry(const ArchiveEntry& entry, QIODevice* target, const CancelCheck& cancel) {
    // Each call opens its own handle, so the archive need not stay open between calls.
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(entry.offset)) {
        m_error = fileProblem(QStringLiteral("cannot read"), f);
        return false;
    }
    QCryptographicHash sum(QCryptographicHash::Sha256);
    qint64 left = entry.size;
    while (left > 0) {
        if (cancel && cancel()) {
            m_cancelled = true;
            return false;
        }
        // An empty read while bytes remain means the file is shorter than the manifest claims.
        const QByteArray block = f.read(std::min(left, kBlock));
        if (block.isEmpty()) {
            m_error = QStringLiteral("%1 is cut off").arg(QDir::toNativeSeparators(m_fileName));
            return false;
        }
        sum.addData(block);
        // With no target (as in verify), the bytes are only hashed.
        if (target && target->write(block) != block.size()) {
            m_error = QStringLiteral("cannot write: %1").arg(target->errorString());
            return false;
        }
        left -= block.size();
        if (m_blockDone) m_blockDone(block.size());
    }
    // The sum can be compared only after all bytes are written, so extract removes the target when
    // this fails.
    if (sum.result() != entry.sha256) {
        m_error = QStringLiteral("%1 is damaged: %2 does not match its check sum")
                      .arg(QDir::toNativeSeparators(m_fileName), entry.name);
        return false;
    }
    return true;
}

bool BackupArchive::verify(const CancelCheck& cancel, const std::function<void(int, int)>& progress) {
    for (int i = 0; i < m_entries.size(); ++i) {
        // Progress gets the index before each entry, then a final (count, count).
        if (progress) progress(i, int(m_entries.size()));
        if (!copyEntry(m_entries[i], nullptr, cancel)) return false;
    }
    if (progress) progress(int(m_entries.size()), int(m_entries.size()));
    return true;
}

bool BackupArchive::extract(const ArchiveEntry& entry, const QString& targetPath, const CancelCheck& cancel) {
    // Missing parent folders are created; NewOnly below refuses a target that already exists.
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    QFile out(targetPath);
    if (!out.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        m_error = fileProblem(QStringLiteral("cannot create"), out);
        return false;
    }
    bool ok = copyEntry(entry, &out, cancel) && out.flush();
    // The time is set only after a successful copy, and only when it is known (0 means not known).
    if (ok && entry.modifiedMs > 0)
        out.setFileTime(QDateTime::fromMSecsSinceEpoch(entry.modifiedMs), QFileDevice::FileModificationTime);
    out.close();
    if (ok && out.error() != QFileDevice::NoError) {
        m_error = fileProblem(QStringLiteral("cannot write"), out);
        ok = false;
    }
    // Because the file was created with NewOnly, this removes only the partial file that this call
    // made.
    if (!ok) out.remove();
    return ok;
}

} // namespace qv
