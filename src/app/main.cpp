// The desktop program: chooses its folders, sets up a new home folder on first use, keeps to one
// running program per home folder, and runs the start-up sequence into the main window.
#include "Pelvora.h"
#include "StartupSequence.h"
#include "app/HomeFolder.h"
#include "language/MessageService.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "storage/StorageError.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenvora"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));

    const qv::Paths paths = qv::Paths::fromArguments(QApplication::arguments());
    qv::Paths::setCurrent(paths);

    // First use: the program makes its home with an empty register.
    const auto kind = qv::HomeFolder::inspect(paths.homeDir());
    if (kind == qv::HomeFolder::Kind::Missing || kind == qv::HomeFolder::Kind::Empty) {
        try {
            qv::HomeFolder::create(paths);
        } catch (const qv::StorageError& e) {
            qv::MessageService::showText(e.message(), qv::MessageService::Kind::Error);
            return 1;
        }
    }

    qv::SingleInstance instance(paths.homeDir());
    if (!instance.tryAcquire()) {
        // Before the settings are read the message speaks both languages.
        qv::MessageService::showText(QStringLiteral("Quenvora wird bereits ausgeführt!\n"
                                                    "Quenvora is already running."),
                                     qv::MessageService::Kind::Plain);
        return 0;
    }

    std::unique_ptr<TPelvora> main;
    {
        qv::StartupSequence start(paths, &instance);
        main = start.run();
    }
    if (!main) return 0;
    return app.exec();
}
