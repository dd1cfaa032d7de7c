#pragma once
// ProgramStarter: starts another program the way the program starts its word processor and the
// update programs. A command line is split into program and arguments (double quotes group, no
// shell, so ";", "|", "$VAR" or "*" in it reach the program literally) and never run through a shell.

#include <QString>
#include <QStringList>

namespace qv {

class ProgramStarter {
public:
    enum class Mode { Detached, Wait };

    // Returns whether the program started. With Wait the call returns after the program ended
    // (no time limit).
    static bool start(const QString& commandLine, Mode mode = Mode::Detached, const QString& workingDir = {});
    static bool start(const QString& program, const QStringList& arguments, Mode mode = Mode::Detached,
                      const QString& workingDir = {});

    // The program and its arguments as start() would run them; empty when the line holds nothing.
    static QStringList split(const QString& commandLine);
};

} // namespace qv
