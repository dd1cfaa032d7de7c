#pragma once
// A home folder with a fresh register and a settings file in a temporary folder, a recording
// message presenter, and the main window started on it through the real start-up sequence.

#include "app/Pelvora.h"
#include "app/StartupSequence.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "platform/Paths.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace qv::test {

struct AppHome {
    QTemporaryDir dir;
    Paths paths;
    QList<MessageService::Request> messages;
    int answer = MessageService::Yes;

    explicit AppHome(bool withRegister = true, bool withSettings = true, bool withHelp = true)
        : paths(dir.path() + QStringLiteral("/home"), dir.path() + QStringLiteral("/cfg")) {
        QDir().mkpath(paths.homeDir());
        QDir().mkpath(paths.configDir());
        if (withRegister) DataFolder::create(paths.dataDir());
        if (withSettings) tsysteminfo(paths.configDir()).saveAll();
        if (withHelp) {
            QDir().mkpath(paths.inHome(QStringLiteral("Help")));
            QFile f(paths.inHome(QStringLiteral("Help/index.html")));
            f.open(QIODevice::WriteOnly);
            f.write("<html><body>Hilfe</body></html>");
        }
        Paths::setCurrent(paths);
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            messages << r;
            return answer;
        });
    }
    ~AppHome() {
        MessageService::setPresenter({});
        LanguageService::instance().close();
        SprachBasis = BaseGerman;
    }

    // Runs statements on the register while the program is not holding it in a transaction.
    void exec(const QString& sql) {
        Database db;
        db.open(paths.dataDir());
        db.exec(sql);
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : messages)
            t << m.text;
        return t;
    }
    QList<int> numbers() const {
        QList<int> n;
        for (const auto& m : messages)
            n << m.number;
        return n;
    }

    std::unique_ptr<TPelvora> start(QList<int>* gauge = nullptr) {
        StartupSequence seq(paths);
        auto main = seq.run(false);
        if (gauge) *gauge = seq.gaugeValues();
        return main;
    }
};

} // namespace qv::test
