#pragma once
// SingleInstance: at most one running program per home folder, held by a lock file in that folder.
// A lock left behind by a program that died is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace qv {

class SingleInstance {
public:
    explicit SingleInstance(const QString& homeDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object now holds the home folder (or already held it); false when another
    // running program holds it or the lock file cannot be created.
    bool tryAcquire();
    void release();
    bool isHeld() const { return m_held; }
    QString lockFilePath() const { return m_path; }

    static constexpr const char* LockFileName = "Quenvora.lock";

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace qv
