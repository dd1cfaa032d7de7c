#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

SingleInstance::SingleInstance(const QString& homeDir)
    : m_path(QDir(homeDir).filePath(QString::fromLatin1(LockFileName))), m_lock(new QLockFile(m_path)) {
    // The program runs for hours; only a lock whose process is gone counts as stale, never an old one.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::tryAcquire() {
    if (m_held) return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_held = m_lock->tryLock(0);
    return m_held;
}

void SingleInstance::release() {
    if (m_held) m_lock->unlock();
    m_held = false;
}

} // namespace qv
