// Work on a connection of its own in a worker thread: it sees what was committed, hands its errors
// back, and stops at once when asked while the caller's events go on.

#include "storage/BackgroundReader.h"

#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class BackgroundReaderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Database db;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DataFolder::create(dir.path());
        db.open(dir.path());
        Query q(db, QStringLiteral(
                        "INSERT INTO catstamm (Name, Geschlecht) VALUES ('Arko', '1'), ('Bella', '2')"));
        q.exec();
    }
};

} // namespace

TEST_F(BackgroundReaderTest, WorkReadsOnItsOwnConnectionAndHandsBackItsErrors) {
    BackgroundReader reader;
    int count = 0;
    bool ownConnection = false;
    EXPECT_TRUE(reader.run(db, [&](Database& c) {
        ownConnection = &c != &db && c.handle() != db.handle();
        Query q(c, QStringLiteral("SELECT count(*) FROM catstamm"));
        q.open();
        count = q.value(0, 0).toInt();
    }));
    EXPECT_TRUE(ownConnection);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(reader.running());

    EXPECT_THROW(reader.run(db,
                            [](Database& c) {
                                Query q(c, QStringLiteral("SELECT * FROM gibtsnicht"));
                                q.open();
                            }),
                 EngineError);
}

TEST_F(BackgroundReaderTest, StopEndsALongStatementWhileTheCallersEventsGoOn) {
    BackgroundReader reader;
    bool runningWhenAsked = false;
    // The caller's timer fires while the statement runs, as a button's click would.
    QTimer::singleShot(50, [&] {
        runningWhenAsked = reader.running();
        reader.stop();
    });
    QElapsedTimer t;
    t.start();
    const bool done = reader.run(db, [](Database& c) {
        Query q(c, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                  " WHERE i < 5000000000) SELECT count(*) FROM n"));
        q.open();
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(runningWhenAsked);
    EXPECT_LT(t.elapsed(), 30000) << "stopped, not run to its end";
    reader.stop(); // nothing runs: nothing happens
    EXPECT_TRUE(reader.run(db, [](Database&) {}));
}

TEST_F(BackgroundReaderTest, TheCallerStillWritesWhileItsOwnCursorsRead) {
    // A cursor of the caller stays on its record (its read goes on) while a search runs beside it; the
    // search writes nothing, so the caller's next post is not refused as coming after someone else's.
    Table animals(db, QStringLiteral("catstamm"));
    animals.open();
    animals.first();
    BackgroundReader reader;
    EXPECT_TRUE(reader.run(db, [](Database& c) {
        Query q(c, QStringLiteral("SELECT count(*) FROM catstamm"));
        q.open();
    }));
    animals.edit();
    animals.fieldByName(QStringLiteral("Rufname")).setAsString(QStringLiteral("Ari"));
    EXPECT_NO_THROW(animals.post());
    Query q(db, QStringLiteral("SELECT count(*) FROM catstamm WHERE Rufname = 'Ari'"));
    q.open();
    EXPECT_EQ(q.value(0, 0).toInt(), 1);
}
