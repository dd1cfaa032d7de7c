// The online upload against local servers (tests/maintenance/upload_servers.py): the multipart request, the
// FTP worker's stages and bookkeeping, and the whole run with its closing message when a transfer fails.
#include "maintenance/OnlineUpload.h"
#include "TestDataFolder.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// QV_TEST_DIR is a string literal from the build, joined to the script name at compile time.
const QString kScript = QStringLiteral(QV_TEST_DIR "/upload_servers.py");

// A python that can run the FTP server, or empty.
QString pythonWith(const char* module) {
    // Tries /usr/bin/python3 and then python3 from PATH, running `-c "import <module>"`. Only exit
    // code 0 counts: `QProcess::execute` returns -2 if the program cannot start and -1 if it
    // crashes. If neither candidate works, the empty string is returned.
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
        if (QProcess::execute(p, {QStringLiteral("-c"), QStringLiteral("import ") + QLatin1String(module)}) ==
            0)
            return p;
    return {};
}

// Runs the server script as a child process with a temporary root folder. The script's first line
// of output is the port it listens on.
struct Server {
    QTemporaryDir root;
    QProcess process;
    int port = 0;
    bool start(const QString& python, const QStringList& args) {
        process.start(python, QStringList{kScript} + args);
        // Allows 5 s for the process to start and 10 s for its first output. `toInt` yields 0 for
        // text that is not a number, so a garbled first line makes `start` fail instead of leaving
        // a wrong port.
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000)) return false;
        port = process.readLine().trimmed().toInt();
        return port > 0;
    }
    // The process is killed and reaped in the destructor, so the server is stopped even when an
    // assertion ends the test early.
    ~Server() {
        process.kill();
        process.waitForFinished(3000);
    }
    QString dir() const { return root.path(); }
};

// An unreadable or missing file yields the marker "<missing>" rather than an empty array, so a
// failed comparison shows why it failed.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Open errors are not checked here. A write that fails shows up later as "<missing>" or as wrong
// content.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

// Builds a register with the export tables plus `bilderupload`, and a Bilder folder holding a
// 3000-byte aron.jpg. It adds two animals, one address, one litter and one mating row (both with
// dam 2 and sire 1), and one picture row that stores the picture's absolute path.
struct Register {
    test::TestDataFolder folder;
    QString pictures() const { return folder.dir.filePath(QStringLiteral("Bilder")); }
    Register() {
        for (const char* t :
             {"catstamm", "rasse", "adr_dat", "farbe", "merkmale", "katzemerkmal", "titelbez", "titelhund",
              "bilder", "bewert", "fellart", "wurfbuch", "deckbuch", "bilderupload"})
            folder.db->createTable(QString::fromLatin1(t));
        QDir().mkpath(pictures());
        writeFile(pictures() + QStringLiteral("/aron.jpg"), QByteArray(3000, 'j'));
        folder.db->exec(QStringLiteral(
            "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Aron', '1'), (2, 'Bella', "
            "'2');"
            "INSERT INTO adr_dat (LaufendeNr, Name) VALUES (1, 'Ahrens');"
            "INSERT INTO wurfbuch (LaufendeNummer, Katze, Kater) VALUES (1, 2, 1);"
            "INSERT INTO deckbuch (LaufendeNummer, Katze, Kater, Erfolge) VALUES (1, 2, 1, 'tragend')"));
        Query pic(*folder.db, QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (1, :p)"));
        pic.bindValue(QStringLiteral("p"), pictures() + QStringLiteral("/aron.jpg"));
        pic.exec();
    }
    // Counts the upload bookkeeping rows, one per picture recorded as sent.
    int uploadedRows() {
        Query q(*folder.db, QStringLiteral("SELECT count(*) FROM bilderupload"));
        q.open();
        return q.value(0).toInt();
    }
};

OnlineSettings ftpSettings(int port, const QString& user = QStringLiteral("zuechter")) {
    OnlineSettings s;
    s.ftpHost = QStringLiteral("127.0.0.1:%1").arg(port);
    s.ftpUser = user;
    return s;
}

// Starts the worker thread, waits up to 30 s for it, expects no job to be left over, and returns
// the final state. EXPECT is used rather than ASSERT, so the state is still returned after a
// failed check.
TFtpAction runWorker(TFtpUpload& worker) {
    EXPECT_TRUE(worker.StartUpload());
    EXPECT_TRUE(worker.wait(30000));
    EXPECT_FALSE(worker.HasJob());
    return worker.IState();
}

} // namespace

TEST(OnlineUploadTest, HttpSendsTheFileAsPartBildAndReportsFailures) {
    // `email` is in Python's standard library, so any python3 qualifies here. That is why this
    // test asserts, while the FTP test skips when its module is missing.
    const QString python = pythonWith("email");
    ASSERT_FALSE(python.isEmpty());
    Server http;
    ASSERT_TRUE(http.start(python, {QStringLiteral("http"), http.root.path()}));
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("IDK42.csv"));
    writeFile(file, "1;Aron;\r\n");
    QString error;
    EXPECT_TRUE(
        httpUpload(QUrl(QStringLiteral("http://127.0.0.1:%1/upload").arg(http.port)), file, {}, {}, &error))
        << error.toStdString();
    // The server saves the uploaded part under the file's own name. It writes the part's declared
    // content type beside it in a .type file.
    EXPECT_EQ(contents(http.dir() + QStringLiteral("/IDK42.csv")), QByteArray("1;Aron;\r\n"));
    EXPECT_EQ(contents(http.dir() + QStringLiteral("/IDK42.csv.type")), QByteArray("text/csv"));

    // A server error, a port where nobody listens, and no address at all are failures.
    EXPECT_FALSE(
        httpUpload(QUrl(QStringLiteral("http://127.0.0.1:%1/fail").arg(http.port)), file, {}, {}, &error));
    // A failed upload must also fill in the error text.
    EXPECT_FALSE(error.isEmpty());
    // Listening on port 0 gets a free port from the system. Closing it again leaves a port number
    // with nothing listening on it.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const int unused = closed.serverPort();
    closed.close();
    EXPECT_FALSE(httpUpload(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(unused)), file, {}, {}, &error));
    // An empty URL fails without any network traffic.
    EXPECT_FALSE(httpUpload(QUrl(), file, {}, {}, &error));
}

TEST(OnlineUploadTest, FtpWorkerStagesAndBookkeeping) {
    const QString python = pythonWith("pyftpdlib");
    // pyftpdlib is optional, so the test is skipped rather than failed when it cannot be imported.
    if (python.isEmpty()) GTEST_SKIP() << "python3-pyftpdlib is not installed (scripts/setup.sh installs it)";
    Server ftp;
    ASSERT_TRUE(ftp.start(python, {QStringLiteral("ftp"), ftp.root.path(), QStringLiteral("zuechter"),
                                   QStringLiteral("geheim")}));
    Register reg;
    const QString picture = reg.pictures() + QStringLiteral("/aron.jpg");

    // Sent into the target folder and noted in bilderupload with name, size and time stamp.
    {
        // The worker gets the register folder's path and opens its own database connection from
        // it.
        TFtpUpload worker(reg.folder.path());
        // The configuration for K42 sets the target path to idK42/bilder. It is then replaced with
        // "bilder" for this server.
        worker.LoadConfig(OnlineExport::configName(QStringLiteral("K42")), ftpSettings(ftp.port),
                          QStringLiteral("geheim"));
        EXPECT_EQ(worker.Config.TargetPath, QStringLiteral("idK42/bilder"));
        worker.Config.TargetPath = QStringLiteral("bilder");
        worker.AddFileToListe(picture);
        // The missing file is dropped, so the counter below ends at 1.
        worker.AddFileToListe(reg.pictures() + QStringLiteral("/gone.jpg")); // missing: skipped
        EXPECT_EQ(runWorker(worker), ftpREADY) << worker.lastError().toStdString();
        EXPECT_EQ(worker.IFileCnt(), 1);
        // Of the two counters, one ends at 1 and the other at 0.
        EXPECT_EQ(worker.datei_anzahl(), 0);
        EXPECT_EQ(contents(ftp.dir() + QStringLiteral("/bilder/aron.jpg")), QByteArray(3000, 'j'));
        EXPECT_EQ(reg.uploadedRows(), 1);
        // The worker's connection leaves the register marked as in use by the program.
        Query mark(*reg.folder.db, QStringLiteral("SELECT value FROM qv_state WHERE key = 'open'"));
        mark.open();
        EXPECT_EQ(mark.value(0).toString(), QStringLiteral("1"));
        // An upload is matched by name, size (3000 bytes) and modification time, so a changed file
        // would count as not yet sent.
        const QFileInfo fi(picture);
        EXPECT_TRUE(
            CsvExport::pictureUploaded(*reg.folder.db, QStringLiteral("aron.jpg"), 3000, fi.lastModified()));
    }
    // Each failing stage is the state the run ends in.
    const struct {
        const char* password;
        const char* folder;
        TFtpAction state;
    } cases[] = {{"falsch", "bilder", ftpCONNECTING}, {"geheim", "nirgends", ftpCHANGEDIR}};
    for (const auto& c : cases) {
        TFtpUpload worker(reg.folder.path());
        // An empty configuration name is used here; the settings carry the host and user.
        worker.LoadConfig({}, ftpSettings(ftp.port), QString::fromLatin1(c.password));
        worker.Config.TargetPath = QString::fromLatin1(c.folder);
        worker.AddFileToListe(picture);
        EXPECT_EQ(runWorker(worker), c.state) << c.password << " " << c.folder;
        EXPECT_FALSE(worker.lastError().isEmpty());
    }
    // Cancelled while it runs: the run ends in ftpBREAK and notes nothing it did not send.
    {
        const QString big = reg.pictures() + QStringLiteral("/gross.jpg");
        // At 16 MiB the transfer is still running when `Abort` is called right after the start.
        writeFile(big, QByteArray(16 * 1024 * 1024, 'g'));
        TFtpUpload worker(reg.folder.path());
        worker.LoadConfig({}, ftpSettings(ftp.port), QStringLiteral("geheim"));
        worker.Config.TargetPath = QStringLiteral("bilder");
        worker.AddFileToListe(big);
        EXPECT_TRUE(worker.StartUpload());
        worker.Abort();
        EXPECT_TRUE(worker.wait(30000));
        EXPECT_EQ(worker.IState(), ftpBREAK);
    }
    // Still 1 row, from the first block: neither the failed runs nor the aborted one added
    // bookkeeping.
    EXPECT_EQ(reg.uploadedRows(), 1);
}

TEST(OnlineUploadTest, RunSendsEachFileOnceAndReportsFailure) {
    const QString python = pythonWith("email");
    ASSERT_FALSE(python.isEmpty());
    Server http;
    ASSERT_TRUE(http.start(python, {QStringLiteral("http"), http.root.path()}));
    Register reg;
    QTemporaryDir out;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(http.port));
    QStringList sentFiles, pictureLists;
    OnlineExport::Hooks hooks;
    // Sends each file to the HTTP server and records its name, so both the order and the count of
    // sends can be checked.
    hooks.transfer = [&](const QString& file, QString* error) {
        sentFiles << QFileInfo(file).fileName();
        return httpUpload(url, file, {}, {}, error);
    };
    // The picture hook receives the list of picture paths. An empty list means nothing to send.
    hooks.pictures = [&](const QStringList& list) {
        pictureLists << list.join(u',');
        return list.isEmpty() ? PictureRun::NothingToSend : PictureRun::Sent;
    };
    OnlineSelection selection;
    // The chained assignment checks both animals and addresses.
    selection.animals = selection.addresses = true;
    // With default options the run also yields the mk and zb files. Turning off traits and
    // studBook further down leaves only the ID file.
    ExportOptions options;

    OnlineRunResult r =
        OnlineExport::run(*reg.folder.db, options, selection, out.path(), QStringLiteral("K42"), hooks);
    // 211 closes a run where every file and the picture run succeeded.
    EXPECT_EQ(r.message, 211);
    EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join(u'\n').toStdString();
    // The litter and mating lines travel as one file, sent once; every local file is gone afterwards.
    EXPECT_EQ(sentFiles, (QStringList{QStringLiteral("IDK42.csv"), QStringLiteral("adK42.csv"),
                                      QStringLiteral("mkK42.csv"), QStringLiteral("zbK42.csv")}));
    // One litter line and one mating line make two CRLF line ends. ";tragend;" comes from the
    // mating row's Erfolge field.
    EXPECT_EQ(contents(http.dir() + QStringLiteral("/zbK42.csv")).count("\r\n"), 2);
    EXPECT_TRUE(contents(http.dir() + QStringLiteral("/zbK42.csv")).contains(";tragend;"));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(pictureLists, QStringList{reg.pictures() + QStringLiteral("/aron.jpg")});

    // A picture already on the server is named again but not sent; with only the animal file that ends in
    // the "no new pictures" message.
    CsvExport::notePictureUploaded(*reg.folder.db, QStringLiteral("aron.jpg"), 3000,
                                   QFileInfo(reg.pictures() + QStringLiteral("/aron.jpg")).lastModified());
    options.traits = options.studBook = false;
    selection.addresses = false;
    sentFiles.clear();
    pictureLists.clear();
    r = OnlineExport::run(*reg.folder.db, options, selection, out.path(), QStringLiteral("K42"), hooks);
    EXPECT_EQ(r.message, 440);
    // Joining an empty list gives one empty string, so the hook was called with no pictures. That
    // returned NothingToSend and led to message 440.
    EXPECT_EQ(pictureLists, QStringList{QString()});
    // The ID file still names the picture even though it is not sent again.
    EXPECT_TRUE(contents(http.dir() + QStringLiteral("/IDK42.csv")).contains(";aron.jpg;"));

    // One failed file or a failed picture run makes the closing message the failure; the other steps run.
    selection.addresses = true;
    sentFiles.clear();
    // Address files are sent to /fail, which makes the server answer with an error; all other
    // files go to the normal URL.
    hooks.transfer = [&](const QString& file, QString* error) {
        sentFiles << QFileInfo(file).fileName();
        const bool address = QFileInfo(file).fileName().startsWith(QLatin1String("ad"));
        return httpUpload(address ? url.resolved(QUrl(QStringLiteral("/fail"))) : url, file, {}, {}, error);
    };
    r = OnlineExport::run(*reg.folder.db, options, selection, out.path(), QStringLiteral("K42"), hooks);
    EXPECT_EQ(r.message, 183);
    // Two files, ID and ad: the failed address file does not stop the ID file from being sent.
    EXPECT_EQ(sentFiles.size(), 2);
    ASSERT_EQ(r.failures.size(), 1);
    // Each failure entry begins with the file's name.
    EXPECT_TRUE(r.failures.front().startsWith(QLatin1String("adK42.csv")));
    selection.addresses = false;
    // Every file goes through, but a failed picture run alone is enough for 183.
    hooks.pictures = [](const QStringList&) { return PictureRun::Failed; };
    EXPECT_EQ(OnlineExport::run(*reg.folder.db, options, selection, out.path(), QStringLiteral("K42"), hooks)
                  .message,
              183);

    // A customer number that is no plain word names no file.
    sentFiles.clear();
    // A customer number with path separators gives 183 before any file is made or sent.
    r = OnlineExport::run(*reg.folder.db, options, selection, out.path(), QStringLiteral("../K42"), hooks);
    EXPECT_EQ(r.message, 183);
    EXPECT_TRUE(sentFiles.isEmpty());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}
