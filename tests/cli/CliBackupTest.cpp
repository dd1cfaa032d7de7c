// "backup" and "restore" on the command line: the exit status, and that a restore is refused while the
// program holds the home folder.

#include "CliCommands.h"
#include "platform/SingleInstance.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Puts a program name in front of the arguments, so the command word comes second, as it does in a
// real argument vector.
int run(const QStringList& args) {
    return cli::run(QStringList{QStringLiteral("quenvora-cli")} + args);
}

} // namespace

// The exit codes as this test reads them: 0 when a command did its work, 1 when it was refused or
// failed, and 2 when its arguments were wrong or missing.
TEST(CliBackup, BackupAndRestoreWithTheirExitStatus) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("cfg"));
    const QString out = tmp.filePath(QStringLiteral("out"));
    const QStringList where{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
    ASSERT_EQ(run(QStringList{QStringLiteral("init")} + where), 0);
    QDir().mkpath(out);
    const QString picture = QDir(home).filePath(QStringLiteral("Daten/Bilder/a.jpg"));
    QDir().mkpath(QFileInfo(picture).absolutePath());
    // An empty file is enough. The test only checks whether the picture is there again after a
    // restore.
    QFile(picture).open(QIODevice::WriteOnly);

    ASSERT_EQ(run(QStringList{QStringLiteral("backup")} + where + QStringList{QStringLiteral("--to"), out}),
              0);
    // The archive name is not fixed in advance, so the test takes it from the listing, which must
    // hold exactly one file.
    const QStringList written = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QString archive = QDir(out).filePath(written.first());
    EXPECT_TRUE(archive.endsWith(QLatin1String(".qvb")));
    // Giving the existing archive file as --to, where a folder is expected, must end with 1.
    EXPECT_EQ(
        run(QStringList{QStringLiteral("backup")} + where + QStringList{QStringLiteral("--to"), archive}), 1);

    // The picture is removed, so that its presence after the restore shows that the archive
    // brought it back.
    QFile::remove(picture);
    {
        // This lock on the home folder lasts until the end of the block. While it is held, restore
        // must return 1, must not bring the picture back and must not write the .qvb copy into the
        // home folder.
        SingleInstance program(home);
        ASSERT_TRUE(program.tryAcquire());
        EXPECT_EQ(run(QStringList{QStringLiteral("restore")} + where +
                      QStringList{QStringLiteral("--from"), archive}),
                  1);
        EXPECT_FALSE(QFileInfo::exists(picture));
        EXPECT_FALSE(QFileInfo::exists(QDir(home).filePath(QStringLiteral("Datensik/Sicherheitskopie.qvb"))));
    }
    // Once the block has released the lock, the same restore succeeds.
    EXPECT_EQ(
        run(QStringList{QStringLiteral("restore")} + where + QStringList{QStringLiteral("--from"), archive}),
        0);
    EXPECT_TRUE(QFileInfo::exists(picture));

    // The home folder itself is not an archive, so restoring from it is refused with 1.
    EXPECT_EQ(
        run(QStringList{QStringLiteral("restore")} + where + QStringList{QStringLiteral("--from"), home}), 1);
    // Without --from, or without --home and --config, the argument check fails and returns 2.
    EXPECT_EQ(run(QStringList{QStringLiteral("restore")} + where), 2);
    EXPECT_EQ(run(QStringList{QStringLiteral("backup"), QStringLiteral("--to"), out}), 2);
}
