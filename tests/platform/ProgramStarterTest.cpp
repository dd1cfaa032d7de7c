/*
 * Starts a small shell script through ProgramStarter and reads what it wrote. It checks how a
 * command line is split into arguments, and that waiting returns only after the program ends. It
 * also checks that a detached start runs, and that input which cannot be started returns false.
 */
#include "platform/ProgramStarter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using qv::ProgramStarter;

namespace {

// A script that writes each of its arguments after the first on a line of the file named first.
QString argumentWriter(const QTemporaryDir& dir) {
    // The script writes to a .tmp file and renames it, so the output file appears only when
    // complete; the detached test relies on that when it polls.
    const QString path = dir.filePath(QStringLiteral("args.sh"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
            "mv \"$out.tmp\" \"$out\"\n");
    f.close();
    // Without the owner's execute bit the script could not be started directly.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

QString readAll(const QString& path) {
    QFile f(path);
    // An unreadable or absent file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(ProgramStarter, PassesShellCharactersLiterallyAndWaits) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // Double quotes group "x y" into one argument, while ;, $HOME, backquotes, * and | must reach
    // the script unchanged, so no shell expands the line.
    const QString line = argumentWriter(dir) + " " + out + R"( "a;b" $HOME "x y" `id` *|true)";
    ASSERT_TRUE(ProgramStarter::start(line, ProgramStarter::Mode::Wait));
    // Waiting means the output is complete when start returns.
    EXPECT_EQ(readAll(out), QStringLiteral("a;b\n$HOME\nx y\n`id`\n*|true\n"));
}

TEST(ProgramStarter, DetachedStartRuns) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // Program and arguments are given separately, without a Mode.
    ASSERT_TRUE(ProgramStarter::start(argumentWriter(dir), {out, QStringLiteral("eins")}));
    // Polls every 20 ms for up to ten seconds.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(out) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(readAll(out), QStringLiteral("eins\n"));
}

TEST(ProgramStarter, ReportsWhatDoesNotStart) {
    // An empty or blank line and a missing program report false, whether waiting or not.
    EXPECT_FALSE(ProgramStarter::start(QString(), ProgramStarter::Mode::Wait));
    EXPECT_FALSE(ProgramStarter::start(QStringLiteral("   "), ProgramStarter::Mode::Wait));
    EXPECT_FALSE(
        ProgramStarter::start(QStringLiteral("/kein/solches/programm arg"), ProgramStarter::Mode::Wait));
    EXPECT_FALSE(ProgramStarter::start(QStringLiteral("/kein/solches/programm")));
}
