#include "platform/Paths.h"

#include <QDir>
#include <gtest/gtest.h>

using qv::Paths;

namespace {
QProcessEnvironment env(std::initializer_list<std::pair<const char*, const char*>> vars) {
    QProcessEnvironment e;
    e.insert(QStringLiteral("HOME"), QStringLiteral("/home/zuechter"));
    for (const auto& [k, v] : vars)
        e.insert(QString::fromUtf8(k), QString::fromUtf8(v));
    return e;
}
} // namespace

TEST(Paths, FallsBackThroughOptionEnvironmentXdgAndHome) {
    struct Case {
        const char* name;
        QStringList args;
        QProcessEnvironment env;
        QString home, config;
    };
    const Case cases[] = {
        {"defaults",
         {"quenvora"},
         env({}),
         "/home/zuechter/.local/share/Quenvora",
         "/home/zuechter/.config/Quenvora"},
        {"xdg",
         {"quenvora"},
         env({{"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc"}}),
         "/xd/Quenvora",
         "/xc/Quenvora"},
        {"relative xdg ignored",
         {"quenvora"},
         env({{"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", "rel"}}),
         "/home/zuechter/.local/share/Quenvora",
         "/home/zuechter/.config/Quenvora"},
        {"environment over xdg",
         {"quenvora"},
         env({{"XDG_DATA_HOME", "/xd"}, {"QUENVORA_HOME", "/qh"}, {"QUENVORA_CONFIG", "/qc/"}}),
         "/qh",
         "/qc"},
        {"options over environment",
         {"quenvora", "--home", "/oh", "--config=/oc"},
         env({{"QUENVORA_HOME", "/qh"}, {"QUENVORA_CONFIG", "/qc"}}),
         "/oh",
         "/oc"},
    };
    for (const Case& c : cases) {
        const Paths p = Paths::fromArguments(c.args, c.env);
        EXPECT_EQ(p.homeDir(), c.home) << c.name;
        EXPECT_EQ(p.configDir(), c.config) << c.name;
    }
}

TEST(Paths, FilesBelowTheFolders) {
    const Paths p(QStringLiteral("/h/q"), QStringLiteral("/c/q"));
    EXPECT_EQ(p.dataDir(), QStringLiteral("/h/q/Daten"));
    EXPECT_EQ(p.settingsFile(), QStringLiteral("/c/q/Quenvora.ini"));
    EXPECT_EQ(p.updateFile(), QStringLiteral("/c/q/QVUPD.ini"));
}

TEST(Paths, RelativeOptionIsMadeAbsolute) {
    const Paths p = Paths::fromArguments({"quenvora", "--home", "hier"}, env({}));
    EXPECT_EQ(p.homeDir(), QDir::current().absoluteFilePath(QStringLiteral("hier")));
}

TEST(Paths, CurrentIsWhatWasSet) {
    Paths::setCurrent(Paths(QStringLiteral("/t/h"), QStringLiteral("/t/c")));
    EXPECT_EQ(Paths::current().homeDir(), QStringLiteral("/t/h"));
    EXPECT_EQ(Paths::current().configDir(), QStringLiteral("/t/c"));
}
