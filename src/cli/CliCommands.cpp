#include "CliCommands.h"

#include <cstdio>

namespace qv::cli {
int run(const QStringList& arguments) {
    std::fprintf(stderr, "usage: quenvora-cli <command> [options]\n");
    return arguments.size() > 1 ? 2 : 2;
}
}
