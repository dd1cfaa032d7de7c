// Set-up that is interrupted or cannot write: the home folder is never left looking like a register.

#include "CliCommands.h"
#include "app/HomeFolder.h"
#include "platform/Paths.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

namespace {

int run(QStringList args) {
    args.prepend(QStringLiteral("quenvora-cli"));
    return cli::run(args);
}

int animals(const QString& dataDir) {
    Database db;
    db.open(dataDir);
    Query q(db, QStringLiteral("SELECT count(*) FROM catstamm"));
    q.open();
    return q.value(0).toInt();
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

TEST(CliSetup, SampleKilledHalfWayLeavesAnUnfinishedHomeThatIsMadeAgain) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("cfg"));
    const QString data = home + QStringLiteral("/Daten");
    const QString journal = Database::filePathFor(DataFolder::partialDir(data)) + QStringLiteral("-wal");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        _exit(run({QStringLiteral("sample"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                   config, QStringLiteral("--animals"), QStringLiteral("500000")}));
    }
    // Kill it while the sample animals are being written.
    QElapsedTimer timer;
    timer.start();
    while (QFileInfo(journal).size() < 4 * 1024 * 1024 && timer.elapsed() < 120000) {
        ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the set-up ended before it was killed";
        usleep(5000);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Recognised as unfinished: no data folder that a start would take for a register (empty or
    // refused for ever), and the commands that read say what happened.
    EXPECT_EQ(HomeFolder::inspect(home), HomeFolder::Kind::Unfinished);
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(Database::inspect(data, QStringLiteral("catstamm")).kind, RegisterStatus::Kind::Missing);
    EXPECT_EQ(run({QStringLiteral("inbreeding"), QStringLiteral("--home"), home, QStringLiteral("--animal"),
                   QStringLiteral("1"), QStringLiteral("--generations"), QStringLiteral("3")}),
              1);
    // Made again by the same command, with nothing deleted by hand.
    ASSERT_EQ(run({QStringLiteral("sample"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                   config, QStringLiteral("--animals"), QStringLiteral("300")}),
              0);
    EXPECT_EQ(HomeFolder::inspect(home), HomeFolder::Kind::Ours);
    EXPECT_FALSE(QFileInfo::exists(DataFolder::partialDir(data)));
    EXPECT_EQ(animals(data), 300);
    EXPECT_TRUE(QFile::exists(config + QStringLiteral("/Quenvora.ini")));
    EXPECT_EQ(Database::inspect(data, QStringLiteral("catstamm")).kind, RegisterStatus::Kind::Ready);
    // The inbreeding command only reads (it works on a read-only register): the file stays as it is.
    const QByteArray before = fileHash(Database::filePathFor(data));
    EXPECT_EQ(run({QStringLiteral("inbreeding"), QStringLiteral("--home"), home, QStringLiteral("--animal"),
                   QStringLiteral("300"), QStringLiteral("--generations"), QStringLiteral("3")}),
              0);
    EXPECT_EQ(fileHash(Database::filePathFor(data)), before);
}

TEST(CliSetup, ASettingsFileThatCannotBeWrittenFailsTheSetUp) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    // Nobody, not even the superuser, can create a folder below /proc.
    const QString config = QStringLiteral("/proc/quenvora-test/cfg");
    EXPECT_EQ(
        run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}), 1);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Daten")));
    try {
        HomeFolder::create(Paths::resolve(home, config));
        ADD_FAILURE() << "set up without settings";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Quenvora.ini"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("cannot be written"))) << e.what();
    }
    // Once the settings can be written, the same home folder is set up.
    EXPECT_EQ(run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                   tmp.filePath(QStringLiteral("cfg"))}),
              0);
    EXPECT_EQ(animals(home + QStringLiteral("/Daten")), 0);
}

TEST(CliSetup, AHomeFolderThatCannotBeWrittenIsNamedAsSuch) {
    QTemporaryDir tmp;
    EXPECT_TRUE(HomeFolder::writeProblem(tmp.path()).isEmpty());
    const QString problem = HomeFolder::writeProblem(QStringLiteral("/proc/quenvora-test"));
    EXPECT_TRUE(problem.contains(QStringLiteral("/proc/quenvora-test"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("cannot be written")));
    EXPECT_FALSE(problem.contains(QStringLiteral("ausgeführt")));
}
