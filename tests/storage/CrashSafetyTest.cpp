// A program killed in the middle of a large write: the register opens sound and holds exactly what
// was committed before the kill.

#include "TestDataFolder.h"
#include "storage/Database.h"
#include "storage/IndexRebuild.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

TEST(CrashSafety, KillDuringALargeWriteKeepsEveryCommitAndNothingElse) {
    constexpr int RowsPerCommit = 2000;
    constexpr int CommitsBeforeKill = 3;
    QTemporaryDir tmp;
    const QString dataDir = tmp.path();
    {
        Database db;
        db.open(dataDir, true);
        TableDef t;
        t.name = QStringLiteral("tiere");
        t.fileName = QStringLiteral("Tiere.db");
        t.fields = {{QStringLiteral("Nummer"), FieldType::AutoInc, 0, true},
                    {QStringLiteral("Name"), FieldType::String, 200, true},
                    {QStringLiteral("Charge"), FieldType::Integer}};
        t.primaryKey = {QStringLiteral("Nummer")};
        t.indexes = {{QStringLiteral("Nameidx"), {QStringLiteral("Name")}}};
        db.createTable(t);
    }
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFd[0]);
        // The child writes batches through the program's own cursor until it is killed, telling the
        // parent after each commit and when a batch is a quarter written.
        Database db;
        db.open(dataDir);
        Table t(db, QStringLiteral("tiere"));
        t.open();
        auto tell = [&](char what) {
            if (write(pipeFd[1], &what, 1) != 1) _exit(2);
        };
        for (int batch = 1;; ++batch) {
            db.begin();
            for (int i = 0; i < RowsPerCommit; ++i) {
                if (i == RowsPerCommit / 4) tell('w'); // well inside the batch
                t.append();
                t.fieldByName(QStringLiteral("Name"))
                    .setAsString(QStringLiteral("Tier %1/%2 ").arg(batch).arg(i) + QString(150, u'x'));
                t.fieldByName(QStringLiteral("Charge")).setValue(batch);
                t.post();
            }
            db.commit();
            tell('c');
        }
    }
    close(pipeFd[1]);
    // Kill the child a quarter into the batch after the last awaited commit: most of that batch
    // is still to be written, so the kill lands in the middle of a transaction.
    int commits = 0;
    char what = 0;
    while (commits < CommitsBeforeKill || what != 'w') {
        ASSERT_EQ(read(pipeFd[0], &what, 1), 1);
        if (what == 'c') ++commits;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeFd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    Database db;
    db.open(dataDir);
    EXPECT_TRUE(db.uncleanStart());
    Query check(db, QStringLiteral("PRAGMA integrity_check"));
    check.open();
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
    Query q(db, QStringLiteral("SELECT count(*), max(Charge), count(DISTINCT Charge) FROM tiere"));
    q.open();
    const int rows = q.value(0).toInt();
    const int lastBatch = q.value(1).toInt();
    // Every batch committed before the kill, and nothing of the one it interrupted.
    EXPECT_EQ(rows, CommitsBeforeKill * RowsPerCommit);
    EXPECT_EQ(lastBatch, CommitsBeforeKill);
    EXPECT_EQ(q.value(2).toInt(), CommitsBeforeKill);
    EXPECT_TRUE(integrityProblems(db, QStringLiteral("tiere")).isEmpty());
}
