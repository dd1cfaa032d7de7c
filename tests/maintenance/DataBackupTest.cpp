// Backup and restore of a data folder: the round trip brings back every table row, every file with its
// time and the settings; a backup taken while another connection writes is consistent; a restore that is
// cancelled or fails at any step leaves the data as it was; a damaged archive is refused untouched.
#include "maintenance/DataBackup.h"
#include "TestDataFolder.h"
#include "storage/Collation.h"
#include "storage/Query.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace qv;

namespace {

// Holds a data file's bytes and its modification time in milliseconds since the epoch. A restore
// that brings back the content but not the time therefore still compares as different.
struct FileState {
    QByteArray content;
    qint64 modifiedMs = 0;
    bool operator==(const FileState& o) const { return content == o.content && modifiedMs == o.modifiedMs; }
};

// Holds everything a restore must bring back, flattened so two snapshots compare with ==. rows is
// one text: each table's name followed by its rows, cells joined with '|'. files maps each path
// from DataBackup::dataFiles to its FileState. settings holds the raw bytes of the settings file
// and stays empty when that file cannot be opened.
struct State {
    QString rows; // every table's rows
    QMap<QString, FileState> files;
    QByteArray settings;
    bool operator==(const State& o) const {
        return rows == o.rows && files == o.files && settings == o.settings;
    }
};

// Creates the parent folders first so that nested paths such as Bilder/asta.jpg can be written,
// and truncates any earlier content. The time is set only after writing, because the write itself
// stamps the current time.
void writeFile(const QString& path, const QByteArray& content, const QDateTime& time) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.setFileTime(time, QFileDevice::FileModificationTime);
}

// A data folder with two filled tables, four files and a settings file, plus the separate folder
// out for archives. The settings file and the safety folder sit beside the data folder, not inside
// it.
struct Home {
    test::TestDataFolder folder; // dir/Daten with an open register, as the running program holds it
    QString settingsFile() const { return folder.dir.filePath(QStringLiteral("config/Quenvora.ini")); }
    QString safetyDir() const { return folder.dir.filePath(QStringLiteral("Datensik")); }
    QString data(const QString& rel) const { return QDir(folder.path()).filePath(rel); }
    QTemporaryDir out;

    Home() {
        Database& db = *folder.db;
        db.createTable(QStringLiteral("catstamm"));
        db.createTable(QStringLiteral("rasse"));
        db.exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES "
                               "(1, 'Asta vom Lindenhof', '2'), (2, 'Bruno', '1');"
                               "INSERT INTO rasse (RCode, RName) VALUES (1, 'Beagle')"));
        // Each file below gets its own day after this time, so State can tell the files' times
        // apart and sees a time given to the wrong file.
        const QDateTime old(QDate(2021, 3, 4), QTime(5, 6, 7));
        writeFile(data(QStringLiteral("Bilder/asta.jpg")), QByteArray(70000, 'j'), old);
        writeFile(data(QStringLiteral("Dokumente/Ahnentafel.pdf")), "%PDF-1.4 pedigree", old.addDays(1));
        writeFile(data(QStringLiteral("Rassenliste.txt")), "Beagle\n", old.addDays(2));
        // The round trip expects four data files with this one among them, so a name with no
        // extension still goes into the backup.
        writeFile(data(QStringLiteral("LIESMICH")), "no dot in its name", old.addDays(3));
        writeFile(settingsFile(), "[Allgemein]\nSprache=0\n", old.addDays(4));
    }

    // Builds a fresh engine on each call. A test that sets a hook, a page count or a progress
    // callback keeps its own copy, so nothing carries over to the next call.
    DataBackup engine() const { return DataBackup({folder.path(), settingsFile(), safetyDir()}); }
    QString archive(const QString& name = QStringLiteral("b.qvb")) const { return out.filePath(name); }

    // Reads through the test's own open connection, so after a restore it shows what that
    // connection sees. Ordering each table by its first column keeps the text stable between
    // calls.
    State state() {
        State s;
        Database& db = *folder.db;
        for (const QString& table : db.tableNames()) {
            Query q(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
            q.open();
            s.rows += table + QLatin1Char('\n');
            for (const auto& row : q.rows()) {
                QStringList cells;
                for (const QVariant& v : row)
                    cells << v.toString();
                s.rows += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        // The file list comes from DataBackup::dataFiles itself. A file that a restore leaves
        // behind, such as cora.jpg, would appear as an extra key and make the states differ.
        for (const QString& rel : DataBackup::dataFiles(folder.path())) {
            QFile f(data(rel));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            s.files.insert(rel, {f.readAll(), QFileInfo(f).lastModified().toMSecsSinceEpoch()});
        }
        QFile settings(settingsFile());
        if (settings.open(QIODevice::ReadOnly)) s.settings = settings.readAll();
        return s;
    }

    // Changes every kind of content, so that a restore has something to undo.
    void change() {
        folder.db->exec(
            QStringLiteral("UPDATE catstamm SET Name = 'Asta' WHERE LaufendeNummer = 1;"
                           "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (3, 'Cora', '2');"
                           "DELETE FROM rasse"));
        // Deleting asta.jpg and adding cora.jpg means a restore must both bring back a file and
        // remove one the archive does not hold.
        QFile::remove(data(QStringLiteral("Bilder/asta.jpg")));
        writeFile(data(QStringLiteral("Bilder/cora.jpg")), "new picture", QDateTime::currentDateTime());
        writeFile(data(QStringLiteral("Rassenliste.txt")), "Beagle\nBasset\n", QDateTime::currentDateTime());
        writeFile(settingsFile(), "[Allgemein]\nSprache=1\n", QDateTime::currentDateTime());
    }
};

TEST(DataBackup, RoundTripBringsBackRowsFilesTimesAndSettings) {
    Home home;
    const State before = home.state();
    // These are asta.jpg, Ahnentafel.pdf, Rassenliste.txt and LIESMICH. The register and the
    // settings file are not among dataFiles, yet the archive counts them.
    ASSERT_EQ(before.files.size(), 4);
    DataBackup::Result b = home.engine().backup(home.archive());
    ASSERT_TRUE(b.ok()) << b.error.toStdString();
    EXPECT_EQ(b.files, 6); // register, four files, settings
    // After a successful backup, no file with .part appended to the archive name may remain.
    EXPECT_FALSE(QFileInfo::exists(home.archive() + QStringLiteral(".part")));

    home.change();
    const State changed = home.state();
    // Guards that the restore below has something to undo, so a restore that did nothing could not
    // pass.
    ASSERT_FALSE(changed == before);

    DataBackup::Result r = home.engine().restore(home.archive());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Read through the connection that stayed open during the restore.
    EXPECT_EQ(home.state().rows, before.rows);
    EXPECT_TRUE(home.state() == before);
    EXPECT_FALSE(QFileInfo::exists(home.data(QStringLiteral("Bilder/cora.jpg"))));
    // The staging folder beside the data folder must be gone after a successful restore.
    EXPECT_FALSE(QFileInfo::exists(home.folder.path() + QLatin1String(DataBackup::StagingSuffix)));

    // The safety copy holds the state before the restore, and restoring it brings that back.
    const QString safety = QDir(home.safetyDir()).filePath(QLatin1String(DataBackup::SafetyFileName));
    // The restore first saved the changed state under the safety name. Restoring that archive must
    // give back exactly changed, so a safety copy is an ordinary restorable archive.
    ASSERT_TRUE(QFileInfo::exists(safety));
    ASSERT_TRUE(home.engine().restore(safety).ok());
    EXPECT_TRUE(home.state() == changed);
}

TEST(DataBackup, BackupRefusesAnExistingFileAndLeavesNothingWhenItFails) {
    Home home;
    // A foreign file already has the target name. The backup must fail and leave its content byte
    // for byte.
    writeFile(home.archive(), "someone else's file", QDateTime::currentDateTime());
    DataBackup::Result r = home.engine().backup(home.archive());
    EXPECT_EQ(r.outcome, DataBackup::Outcome::Failed);
    QFile f(home.archive());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("someone else's file"));

    // Each pass uses a fresh engine whose hook fails only at one step; for FileCopy it fails only
    // when the hook's counter n is 1. Afterwards neither c.qvb nor any leftover file of it may
    // exist in out.
    for (DataBackup::Step step :
         {DataBackup::Step::RegisterCopy, DataBackup::Step::FileCopy, DataBackup::Step::ArchiveFinish}) {
        DataBackup engine = home.engine();
        engine.setFault([step](DataBackup::Step s, int n) {
            return s == step && (s != DataBackup::Step::FileCopy || n == 1);
        });
        EXPECT_EQ(engine.backup(home.archive(QStringLiteral("c.qvb"))).outcome, DataBackup::Outcome::Failed);
        EXPECT_EQ(QDir(home.out.path()).entryList(QDir::Files).size(), 1); // only the foreign file
    }
}

TEST(DataBackup, AnArchiveWrittenIntoTheDataFolderDoesNotTakeItselfIn) {
    Home home;
    const QString inside = home.data(QStringLiteral("Sicherung.qvb"));
    // The archive is written inside the data folder it backs up. Six entries, as in the round
    // trip, means it did not take in its own half-written file.
    ASSERT_TRUE(home.engine().backup(inside).ok());
    DataBackup::ArchiveInfo info = home.engine().inspect(inside);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.files, 6);
}

TEST(DataBackup, BackupWhileAnotherConnectionWritesIsConsistent) {
    Home home;
    Database& db = *home.folder.db;
    // 2990 rows with 200-character remarks, in one transaction, make the register big enough that
    // copying five pages per step yields many progress reports.
    db.begin();
    for (int i = 10; i < 3000; ++i) {
        Query q(db, QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Bemerkung) "
                                   "VALUES (:n, :name, '1', :b)"));
        q.bindValue(QStringLiteral("n"), i);
        q.bindValue(QStringLiteral("name"), QStringLiteral("Hund %1").arg(i));
        q.bindValue(QStringLiteral("b"), QString(200, QLatin1Char('x')));
        q.exec();
    }
    db.commit();

    // A second connection writes while the register is copied page by page.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.filePath()).constData(), &writer), SQLITE_OK);
    // The busy timeout of 5000 ms makes the writer's statements wait for locks rather than fail at
    // once with SQLITE_BUSY while the backup reads.
    sqlite3_busy_timeout(writer, 5000);
    registerGermanCollation(writer);
    int writes = 0;
    DataBackup engine = home.engine();
    engine.setPagesPerStep(5);
    engine.setProgress([&](const DataBackup::Progress& p) {
        // Writes only during the Register phase, only once at least 20 units are done, and at most
        // three times.
        if (p.phase != DataBackup::Phase::Register || writes >= 3 || p.done < 20) return;
        // QString::arg fills %1 first, so write 0 inserts row 10000 and renames every row to
        // 'geändert 0'. A copy mixing pages from different moments would show a wrong count or
        // more than one name.
        const QByteArray sql =
            QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (%2, 'neu', '1'); "
                           "UPDATE catstamm SET Name = 'geändert %1'")
                .arg(writes)
                .arg(10000 + writes)
                .toUtf8();
        ++writes;
        ASSERT_EQ(sqlite3_exec(writer, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(writer);
    });
    ASSERT_TRUE(engine.backup(home.archive()).ok());
    sqlite3_close(writer);
    // Proves the callback really wrote three times during the copy, so the checks below are not
    // run on an untouched register.
    ASSERT_EQ(writes, 3);

    // The register in the archive is one state: the last, since every write made the copy start again.
    BackupArchive a;
    ASSERT_TRUE(a.open(home.archive()));
    QTemporaryDir x;
    const QString copy = x.filePath(QStringLiteral("r.sqlite"));
    // Extracts the register entry to a file of its own, so the archive's copy is opened apart from
    // the live database.
    ASSERT_TRUE(a.extract(*a.find(QLatin1String(BackupArchive::RegisterEntry)), copy));
    sqlite3* check = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(copy).constData(), &check), SQLITE_OK);
    registerGermanCollation(check);
    // Returns the first column of the first result row as text, for the one-value queries below.
    const auto scalar = [check](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(check, sql, -1, &st, nullptr);
        sqlite3_step(st);
        const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
    // 2 rows from Home, 2990 from LaufendeNummer 10 to 2999, and the 3 rows inserted during the
    // copy make 2995.
    EXPECT_EQ(scalar("SELECT count(*) FROM catstamm"), QString::number(2 + 2990 + 3));
    // The last update renamed every row to 'geändert 2', so exactly one distinct name shows the
    // archive holds the state after all three writes.
    EXPECT_EQ(scalar("SELECT count(DISTINCT Name) FROM catstamm"), QStringLiteral("1"));
    sqlite3_close(check);
}

// A restore that fails or is cancelled anywhere leaves the data as it was before it; the earlier safety
// copy is replaced only by a verified one.
TEST(DataBackup, FailedOrCancelledRestoreLosesNothing) {
    // Failures up to and including verifying the safety copy are expected to give Failed. Failures
    // once the register or files are being replaced are expected to give RolledBack. n is the
    // counter value at which the hook makes that step fail.
    struct Case {
        const char* name;
        DataBackup::Step step;
        int n;
        DataBackup::Outcome expected;
    };
    const Case faults[] = {
        {"unpack", DataBackup::Step::Unpack, 2, DataBackup::Outcome::Failed},
        {"safety register", DataBackup::Step::RegisterCopy, 0, DataBackup::Outcome::Failed},
        {"safety file", DataBackup::Step::FileCopy, 1, DataBackup::Outcome::Failed},
        {"safety finish", DataBackup::Step::ArchiveFinish, 0, DataBackup::Outcome::Failed},
        {"safety verify", DataBackup::Step::SafetyVerify, 0, DataBackup::Outcome::Failed},
        {"register", DataBackup::Step::ReplaceRegister, 0, DataBackup::Outcome::RolledBack},
        {"delete", DataBackup::Step::DeleteFile, 2, DataBackup::Outcome::RolledBack},
        {"place", DataBackup::Step::PlaceFile, 2, DataBackup::Outcome::RolledBack},
    };
    Home home;
    // The archive holds Home's first state; change() then makes current differ from it, so a
    // partly done restore would show.
    ASSERT_TRUE(home.engine().backup(home.archive()).ok());
    home.change();
    // An earlier safety copy, which a failed restore must not lose.
    QDir().mkpath(home.safetyDir());
    const QString safety = QDir(home.safetyDir()).filePath(QLatin1String(DataBackup::SafetyFileName));
    // An ordinary backup of the changed state under the safety name serves as the earlier safety
    // copy.
    ASSERT_TRUE(home.engine().backup(safety).ok());
    const State current = home.state();

    for (const Case& c : faults) {
        SCOPED_TRACE(c.name);
        DataBackup engine = home.engine();
        engine.setFault([&c](DataBackup::Step s, int n) { return s == c.step && n == c.n; });
        const DataBackup::Result r = engine.restore(home.archive());
        EXPECT_EQ(r.outcome, c.expected) << r.error.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(home.state() == current);
        // An engine with empty locations still inspects the file, so inspect needs only the path.
        // The earlier safety copy must stay valid and be the only file in the safety folder.
        EXPECT_TRUE(DataBackup(DataBackup::Locations{}).inspect(safety).valid);
        EXPECT_EQ(QDir(home.safetyDir()).entryList(QDir::Files),
                  QStringList{QLatin1String(DataBackup::SafetyFileName)});
    }

    for (DataBackup::Phase phase :
         {DataBackup::Phase::Unpacking, DataBackup::Phase::SafetyCopy, DataBackup::Phase::Checking,
          DataBackup::Phase::Deleting, DataBackup::Phase::Restoring}) {
        SCOPED_TRACE(int(phase));
        DataBackup engine = home.engine();
        bool asked = false;
        // Calls cancel() on the engine from inside its own progress report, once, at the first
        // report of the phase with done at least 1. asked proves the phase was reached.
        engine.setProgress([&](const DataBackup::Progress& p) {
            if (p.phase == phase && p.done >= 1 && !asked) {
                asked = true;
                engine.cancel();
            }
        });
        const DataBackup::Result r = engine.restore(home.archive());
        EXPECT_TRUE(asked);
        EXPECT_EQ(r.outcome, DataBackup::Outcome::Cancelled) << r.error.toStdString();
        EXPECT_TRUE(home.state() == current);
    }
}

TEST(DataBackup, DamagedArchiveIsRefusedBeforeAnythingIsTouched) {
    Home home;
    ASSERT_TRUE(home.engine().backup(home.archive()).ok());
    home.change();
    const State current = home.state();
    QFile f(home.archive());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    QByteArray flipped = good;
    flipped[good.indexOf("pedigree")] = 'P'; // inside an entry: its sum no longer matches
    QByteArray badManifest = good;
    badManifest[good.size() - 70] = badManifest[good.size() - 70] ^ 1; // the manifest's sum no longer matches
    // foreign begins with the ZIP local-header signature yet must be refused too; empty and cut
    // test a missing or halved file.
    const QMap<QString, QByteArray> damaged = {
        {QStringLiteral("entry"), flipped},
        {QStringLiteral("manifest"), badManifest},
        {QStringLiteral("cut"), good.left(good.size() / 2)},
        {QStringLiteral("foreign"),
         QByteArray("PK\x03\x04 not ours at all, not ours at all, not ours at all, ...")},
        {QStringLiteral("empty"), QByteArray()},
    };
    for (auto it = damaged.cbegin(); it != damaged.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString file = home.archive(it.key() + QStringLiteral(".qvb"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(it.value());
        out.close();
        const DataBackup::Result r = home.engine().restore(file);
        EXPECT_EQ(r.outcome, DataBackup::Outcome::NotAnArchive);
        EXPECT_TRUE(home.state() == current);
        // No safety folder may be created, so every one of these archives is refused before any
        // safety copy starts.
        EXPECT_FALSE(QFileInfo::exists(home.safetyDir()));
        EXPECT_FALSE(QFileInfo::exists(home.folder.path() + QLatin1String(DataBackup::StagingSuffix)));
    }
}

TEST(DataBackup, EntryNamesOutsideTheDataAreRefused) {
    // Empty parts, '.' or '..' parts, absolute or drive paths, other top folders and bare "data"
    // are refused. Also refused is "data/a\\..\\..\\x", where '..' sits between backslashes. A
    // colon or backslash elsewhere inside a name is still accepted.
    for (const char* bad : {"", "data", "data/", "/etc/passwd", "data/../../x", "data/./a",
                            "data/a\\..\\..\\x", "settings/../data/x", "other/a", "data//a", "C:/x"})
        EXPECT_FALSE(BackupArchive::validName(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"data/quenvora.sqlite", "data/Bilder/a b.jpg", "settings/Quenvora.ini",
                             "data/.x", "data/Bilder/a:b\\c.jpg"})
        EXPECT_TRUE(BackupArchive::validName(QString::fromUtf8(good))) << good;
}

} // namespace
