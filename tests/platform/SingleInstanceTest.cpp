/*
 * Checks SingleInstance, a lock held on a home folder. Each folder allows only one holder at a
 * time. The lock ends on release or when its object is destroyed. A lock file left by a process
 * that no longer runs is taken over, and a missing folder is created.
 */
#include "platform/SingleInstance.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::SingleInstance;

TEST(SingleInstance, OneHolderPerHomeFolder) {
    QTemporaryDir home, other;
    SingleInstance first(home.path());
    SingleInstance second(home.path());
    SingleInstance elsewhere(other.path());

    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(QFile::exists(first.lockFilePath()));
    EXPECT_FALSE(second.tryAcquire());
    // Locks on different folders do not block each other.
    EXPECT_TRUE(elsewhere.tryAcquire());

    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, LockEndsWithTheObject) {
    QTemporaryDir home;
    {
        SingleInstance first(home.path());
        ASSERT_TRUE(first.tryAcquire());
    }
    SingleInstance second(home.path());
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, LockOfAProgramThatDiedIsTakenOver) {
    QTemporaryDir home;
    SingleInstance probe(home.path());
    // A lock file as a crashed program leaves it: a process id that no longer runs.
    QFile f(probe.lockFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lock file contents: a process id, a program name and this machine's host name, one per line.
    f.write("999999999\nquenvora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    EXPECT_TRUE(probe.tryAcquire());
}

TEST(SingleInstance, CreatesAMissingHomeFolder) {
    QTemporaryDir base;
    // Neither neu nor home exists yet.
    SingleInstance s(base.filePath(QStringLiteral("neu/home")));
    EXPECT_TRUE(s.tryAcquire());
}
