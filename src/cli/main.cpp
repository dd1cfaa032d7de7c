#include "CliCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quenvora-cli"));
    return qv::cli::run(QCoreApplication::arguments());
}
