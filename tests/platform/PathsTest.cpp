/*
 * Checks how Paths chooses the home and configuration folders from command-line options,
 * environment variables, XDG locations and HOME. It also checks which file names Paths builds
 * below those folders. A further group checks how Paths finds and tests the folder of shipped
 * data. fromArguments takes an explicit environment, so each case supplies the whole environment
 * itself. setCurrent stores a Paths that current returns afterwards.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::Paths;

namespace {
// Every environment carries HOME, so the default folders below derive from /home/zuechter.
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
    // Precedence, highest first: --home/--config options, QUENVORA_HOME/QUENVORA_CONFIG, absolute
    // XDG_DATA_HOME/XDG_CONFIG_HOME with Quenvora appended, then HOME with .local/share or
    // .config. Relative XDG values are skipped, and a trailing slash is dropped, as /qc/ becoming
    // /qc shows. Both the spaced and the = form of an option are accepted.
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
    // Built from a home and a config folder: data lives in Daten below home, and both ini files
    // lie below config.
    const Paths p(QStringLiteral("/h/q"), QStringLiteral("/c/q"));
    EXPECT_EQ(p.dataDir(), QStringLiteral("/h/q/Daten"));
    EXPECT_EQ(p.settingsFile(), QStringLiteral("/c/q/Quenvora.ini"));
    EXPECT_EQ(p.updateFile(), QStringLiteral("/c/q/QVUPD.ini"));
}

TEST(Paths, RelativeOptionIsMadeAbsolute) {
    // A relative --home is resolved against the working directory.
    const Paths p = Paths::fromArguments({"quenvora", "--home", "hier"}, env({}));
    EXPECT_EQ(p.homeDir(), QDir::current().absoluteFilePath(QStringLiteral("hier")));
}

TEST(Paths, CurrentIsWhatWasSet) {
    // setCurrent changes process-wide state that later tests in the same run also see.
    Paths::setCurrent(Paths(QStringLiteral("/t/h"), QStringLiteral("/t/c")));
    EXPECT_EQ(Paths::current().homeDir(), QStringLiteral("/t/h"));
    EXPECT_EQ(Paths::current().configDir(), QStringLiteral("/t/c"));
}

TEST(Paths, ShippedDataComesFromTheEnvironmentTheInstalledLayoutOrTheBuildFolder) {
    QTemporaryDir tmp;
    const QString t = tmp.path();
    // A fake tree: an installed prefix, a build folder with its own staged install, a sibling
    // whose name only starts with build, and a folder without share.
    for (const char* dir : {"prefix/bin", "prefix/share/quenvora", "build/src/cli", "build/stage/bin",
                            "build/stage/share/quenvora", "build2/src/cli", "other/bin"})
        ASSERT_TRUE(QDir().mkpath(t + u'/' + QLatin1String(dir)));
    const QString build = t + QStringLiteral("/build"), source = QStringLiteral("/src/tree/data");
    struct Case {
        const char* name;
        QString environment, programDir, sourceData, expected;
    };
    // Order: the environment path, minus its trailing slash. Next, share/quenvora beside the
    // program's folder, when it exists. Next, for a program inside the build folder, the source
    // tree's data. build2 is not inside build, so it falls through. When nothing matches, or no
    // source tree is known, the installed place is returned although it does not exist.
    const Case cases[] = {
        {"environment first", "/elsewhere/data/", t + "/prefix/bin", source, "/elsewhere/data"},
        {"installed layout", "", t + "/prefix/bin", source, t + "/prefix/share/quenvora"},
        {"installed inside the build folder", "", t + "/build/stage/bin", source,
         t + "/build/stage/share/quenvora"},
        {"run from the build folder", "", t + "/build/src/cli", source, source},
        {"a folder whose name only begins like the build folder's", "", t + "/build2/src/cli", source,
         t + "/build2/src/share/quenvora"},
        {"neither: the installed place, to be named as missing", "", t + "/other/bin", source,
         t + "/other/share/quenvora"},
        {"no source tree known", "", t + "/build/src/cli", "", t + "/build/src/share/quenvora"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::chooseShippedDataDir(c.environment, c.programDir, build, c.sourceData), c.expected)
            << c.name;
}

TEST(Paths, AShippedDataFolderWithoutLanguageTextsIsMissingThem) {
    QTemporaryDir tmp;
    // The result names the missing language file; once that file exists, even empty, the result is
    // an empty string.
    EXPECT_EQ(Paths::missingShippedData(tmp.path()), tmp.filePath(QStringLiteral("language/sprache.tsv")));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("language"))));
    QFile texts(tmp.filePath(QStringLiteral("language/sprache.tsv")));
    ASSERT_TRUE(texts.open(QIODevice::WriteOnly));
    texts.close();
    EXPECT_EQ(Paths::missingShippedData(tmp.path()), QString());
}
