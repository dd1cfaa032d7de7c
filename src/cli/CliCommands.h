#pragma once
#include <QStringList>

namespace qv::cli {
// Runs one command line (arguments including the program name); returns the exit code.
int run(const QStringList& arguments);
} // namespace qv::cli
