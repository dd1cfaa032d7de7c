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

    // Without its shipped data (language texts, seed data) the program can neither set up nor start.
    if (const QString problem = qv::Paths::shippedDataProblem(); !problem.isEmpty()) {
        qv::MessageService::showText(problem, qv::MessageService::Kind::Error);
        return 1;
    }

    // First use: the program makes its home with an empty register.
    const auto kind = qv::HomeFolder::inspect(paths.homeDir());
    if (kind == qv::HomeFolder::Kind::Missing || kind == qv::HomeFolder::Kind::Empty ||
        kind == qv::HomeFolder::Kind::Unfinished) {
        try {
            qv::HomeFolder::create(paths);
        } catch (const qv::StorageError& e) {
            qv::MessageService::showText(e.message(), qv::MessageService::Kind::Error);
            return 1;
        }
    }

    qv::SingleInstance instance(paths.homeDir());
    if (!instance.tryAcquire()) {
        // A home folder that cannot be written cannot hold the lock either: say that, not "running".
        // Before the settings are read the messages speak both languages.
        const QString problem = qv::HomeFolder::writeProblem(paths.homeDir());
        qv::MessageService::showText(
            problem.isEmpty()
                ? QStringLiteral("Quenvora wird bereits ausgeführt!\nQuenvora is already running.")
                : problem,
            problem.isEmpty() ? qv::MessageService::Kind::Plain : qv::MessageService::Kind::Error);
        return problem.isEmpty() ? 0 : 1;
    }

    std::unique_ptr<TPelvora> main;
    {
        qv::StartupSequence start(paths, &instance);
        main = start.run();
    }
    if (!main) return 0;
    return app.exec();
}
