/*
 * Starts another program either detached or by waiting for it to end. The command-line overload
 * splits the line with QProcess::splitCommand, takes the first part as the program and hands the
 * rest as arguments to the list overload, which does the actual start; no shell is involved at any
 * point.
 */
#include "ProgramStarter.h"

#include <QProcess>

namespace qv {

QStringList ProgramStarter::split(const QString& commandLine) {
    return QProcess::splitCommand(commandLine);
}

bool ProgramStarter::start(const QString& commandLine, Mode mode, const QString& workingDir) {
    QStringList parts = split(commandLine);
    // A blank line, or one holding only spaces, splits into nothing and starts nothing.
    if (parts.isEmpty()) return false;
    const QString program = parts.takeFirst();
    return start(program, parts, mode, workingDir);
}

bool ProgramStarter::start(const QString& program, const QStringList& arguments, Mode mode,
                           const QString& workingDir) {
    if (program.isEmpty()) return false;
    if (mode == Mode::Detached) return QProcess::startDetached(program, arguments, workingDir);

    QProcess process;
    if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
    // The started program shares our terminal, as a program started from a desktop would.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments);
    // waitForStarted(-1) waits without a time limit. A program that cannot be started gives false
    // here; one that did start gives true whatever its exit code, since the result of
    // waitForFinished is not looked at.
    if (!process.waitForStarted(-1)) return false;
    process.waitForFinished(-1);
    return true;
}

} // namespace qv
