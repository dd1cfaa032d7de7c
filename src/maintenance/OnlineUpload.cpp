/*
 * Reads the online database settings and moves export files to the server. httpUpload posts one
 * file as a multipart form and blocks on a local event loop until the reply ends. TFtpUpload is a
 * thread that logs in with libcurl, opens the target folder, sends each listed file and records
 * each sent picture in a database it opens itself. OnlineExport::run writes the selected CSV steps
 * in a fixed order, hands each file to the caller's transfer hook, starts the picture hook after
 * the animal file, and condenses the outcome into one closing message number. The FTP worker
 * shares its file list with callers under m_semaphore and reports state, count, job flag and error
 * through atomics and a locked string.
 */
#include "OnlineUpload.h"

#include "settings/IniFile.h"
#include "storage/Database.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <cstdio>
#include <curl/curl.h>

namespace qv {

namespace {
const QString kSection = QStringLiteral("OnlineDatenbank");
}

OnlineSettings OnlineSettings::read(const IniFile& file) {
    OnlineSettings s;
    s.uploadUrl = QUrl(file.readString(kSection, QStringLiteral("UploadUrl")));
    s.ftpHost = file.readString(kSection, QStringLiteral("FtpHost"));
    s.ftpUser = file.readString(kSection, QStringLiteral("FtpBenutzer"));
    // Only passive mode has a default. The URLs are checked only when used: httpUpload refuses
    // anything that is not a valid http or https address.
    s.ftpPassive = file.readBool(kSection, QStringLiteral("FtpPassiv"), true);
    s.ftpTargetPath = file.readString(kSection, QStringLiteral("FtpZielordner"));
    s.exampleUrl = QUrl(file.readString(kSection, QStringLiteral("Beispieldatenbank")));
    return s;
}

// --- HTTP ----------------------------------------------------------------------------------------------

bool httpUpload(const QUrl& url, const QString& filePath, const QString& user, const QString& password,
                QString* error, int timeoutMs) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Only http and https are accepted, and any other scheme fails before the file is opened.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return fail(QStringLiteral("no valid address of the online database"));
    // If the file cannot be opened, it is deleted here. Otherwise it is parented to the multipart,
    // which is parented to the reply, so deleting the reply at the end frees all three.
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString why = file->errorString();
        delete file;
        return fail(why);
    }
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    const QString name = QFileInfo(filePath).fileName();
    // The content type is derived from the bare file name, not from the full path.
    part.setHeader(QNetworkRequest::ContentTypeHeader, QMimeDatabase().mimeTypeForFile(name).name());
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"bild\"; filename=\"%1\"").arg(name));
    part.setBodyDevice(file);
    file->setParent(multi);
    multi->append(part);

    QNetworkAccessManager manager;
    // Without a user name no credentials are given, so the server's refusal ends the request as an
    // error.
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired,
                     [&user, &password](QNetworkReply*, QAuthenticator* a) {
                         if (user.isEmpty() || !a->user().isEmpty()) return; // asked once only
                         a->setUser(user);
                         a->setPassword(password);
                     });
    QNetworkRequest request(url);
    // The reply is aborted when no data moves for timeoutMs, and that shows up below as a network
    // error.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.post(request, multi);
    multi->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The check avoids entering a loop whose quit signal has already fired.
    if (!reply->isFinished()) loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without a network error still fails when its status is outside 200–299, for example
    // 0 or 302. That case is reported as "HTTP status".
    bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (!ok)
        fail(reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                      : QStringLiteral("HTTP status %1").arg(status));
    delete reply;
    return ok;
}

// --- FTP -----------------------------------------------------------------------------------------------

TFtpUpload::TFtpUpload(QString dataDir, QObject* parent) : QThread(parent), m_dataDir(std::move(dataDir)) {}

// Asks a running transfer to stop and waits, so the thread does not outlive the members that run
// uses.
TFtpUpload::~TFtpUpload() {
    Abort();
    wait();
}

void TFtpUpload::AddFileToListe(const QString& path) {
    // run holds m_semaphore for its whole length, so this call waits until a running upload has
    // ended.
    QMutexLocker lock(&m_semaphore);
    FileList << path;
}

int TFtpUpload::datei_anzahl() const {
    QMutexLocker lock(&m_semaphore);
    return int(FileList.size());
}

void TFtpUpload::LoadConfig(const QString& name, const OnlineSettings& settings, const QString& password) {
    Config.Hostname = settings.ftpHost;
    Config.Username = settings.ftpUser;
    Config.Password = password;
    Config.Passive = settings.ftpPassive;
    // An empty target path falls back to the name passed in, such as OnlineExport::configName's
    // "id" + customer + "/bilder".
    Config.TargetPath = settings.ftpTargetPath.isEmpty() ? name : settings.ftpTargetPath;
}

bool TFtpUpload::StartUpload() {
    if (isRunning()) return false;
    // m_hasJob is raised before start, so HasJob is already true when this returns, until finish
    // clears it. m_abort is cleared so that an earlier Abort cannot stop the new run.
    m_hasJob.storeRelaxed(1);
    m_abort.storeRelaxed(0);
    start();
    return true;
}

QString TFtpUpload::lastError() const {
    QMutexLocker lock(&m_errorLock);
    return m_error;
}

namespace {

// The easy handle is cleaned up on every return from run. h is null when init fails, which run
// checks.
struct CurlHandle {
    CURL* h = curl_easy_init();
    ~CurlHandle() {
        if (h) curl_easy_cleanup(h);
    }
};

// This is libcurl's read callback. fread returns 0 at end of file, and that ends the upload of the
// file.
size_t readFile(char* buffer, size_t size, size_t items, void* stream) {
    return std::fread(buffer, size, items, static_cast<FILE*>(stream));
}

// Server replies are swallowed. Returning the full size tells libcurl they were taken, since a
// smaller value would fail the transfer.
size_t discard(char*, size_t size, size_t items, void*) {
    return size * items;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, so Abort also takes effect
// in the middle of a file.
int stopWhenAsked(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<QAtomicInt*>(flag)->loadRelaxed() ? 1 : 0;
}

QByteArray folderUrl(const QString& host, const QString& path) {
    QString folder = path.trimmed();
    while (folder.startsWith(u'/'))
        folder.remove(0, 1);
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return "ftp://" + host.toUtf8() + '/' + QUrl::toPercentEncoding(folder, "/");
}

} // namespace

void TFtpUpload::run() {
    // The function-local static runs the global init once per process, on the first run. A failure
    // is kept, and every later run ends at once.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // The list lock is held for the whole run, so the list cannot change while it is iterated
    // below.
    QMutexLocker lock(&m_semaphore);
    m_sent.storeRelaxed(0);
    m_state.storeRelaxed(ftpCONNECTING);
    // Every end of the run goes through finish, which stores the error (empty on success) and
    // clears m_hasJob. HasJob turning false is the sign that lastError and IState are final.
    const auto finish = [this](const QString& error) {
        QMutexLocker e(&m_errorLock);
        m_error = error;
        m_hasJob.storeRelaxed(0);
    };
    CurlHandle curl;
    if (!curlReady || !curl.h) return finish(QStringLiteral("libcurl could not be started"));
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray user = Config.Username.toUtf8(), password = Config.Password.toUtf8();
    curl_easy_setopt(curl.h, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl.h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl.h, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl.h, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.h, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, discard);
    // Progress has to be switched on, or the abort callback is never called.
    curl_easy_setopt(curl.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.h, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(curl.h, CURLOPT_XFERINFODATA, &m_abort);
    // Active mode is used when passive is off. "-" lets libcurl choose the local address.
    if (!Config.Passive) curl_easy_setopt(curl.h, CURLOPT_FTPPORT, "-");
    const auto failed = [&](CURLcode code) {
        if (code == CURLE_OK) return false;
        if (code == CURLE_ABORTED_BY_CALLBACK) m_state.storeRelaxed(ftpBREAK);
        // The error buffer text is preferred. When libcurl left it empty, the generic text for the
        // code is used.
        finish(QString::fromUtf8(*message ? message : curl_easy_strerror(code)));
        return true;
    };

    // Log in, then open the target folder: each stage fails on its own.
    const QByteArray root = folderUrl(Config.Hostname, {});
    curl_easy_setopt(curl.h, CURLOPT_URL, root.constData());
    // A body-less request on the root only logs in. The same request on the folder URL then checks
    // the folder, so a login failure ends in ftpCONNECTING and a missing folder ends in
    // ftpCHANGEDIR.
    curl_easy_setopt(curl.h, CURLOPT_NOBODY, 1L);
    if (failed(curl_easy_perform(curl.h))) return;
    const QByteArray folder = folderUrl(Config.Hostname, Config.TargetPath);
    if (!Config.TargetPath.trimmed().isEmpty()) {
        m_state.storeRelaxed(ftpCHANGEDIR);
        curl_easy_setopt(curl.h, CURLOPT_URL, folder.constData());
        if (failed(curl_easy_perform(curl.h))) return;
    }

    std::unique_ptr<Database> db;
    for (const QString& path : std::as_const(FileList)) {
        // This is checked before each file as well as in the progress callback, so a stop between
        // files also ends in ftpBREAK.
        if (m_abort.loadRelaxed() || isInterruptionRequested()) {
            m_state.storeRelaxed(ftpBREAK);
            return finish(QStringLiteral("cancelled"));
        }
        const QFileInfo fi(path);
        // Paths that are not regular files are skipped without being counted.
        if (!fi.isFile()) continue;
        // The count rises before the transfer. After a failure on the third file, for example,
        // IFileCnt reads 3.
        m_sent.fetchAndAddRelaxed(1);
        m_state.storeRelaxed(ftpUPLOADING);
        FILE* in = std::fopen(QFile::encodeName(fi.absoluteFilePath()).constData(), "rb");
        if (!in) return finish(QStringLiteral("%1 cannot be read").arg(fi.fileName()));
        const QByteArray url = folder + QUrl::toPercentEncoding(fi.fileName());
        curl_easy_setopt(curl.h, CURLOPT_URL, url.constData());
        // NOBODY was set for the login checks and has to be cleared here, or no data would be
        // sent.
        curl_easy_setopt(curl.h, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl.h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl.h, CURLOPT_READFUNCTION, readFile);
        curl_easy_setopt(curl.h, CURLOPT_READDATA, in);
        curl_easy_setopt(curl.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(fi.size()));
        const CURLcode code = curl_easy_perform(curl.h);
        // The file is closed before the result is checked, so it is closed on failure too.
        std::fclose(in);
        if (failed(code)) return;
        try {
            // The register is opened on the first sent file and kept for the rest of the run. A
            // run that sends nothing never opens it.
            if (!db) {
                db = std::make_unique<Database>();
                db->open(m_dataDir, false, Database::OpenMode::Companion);
            }
            // If noting the picture fails, the run ends with the file already on the server.
            CsvExport::notePictureUploaded(*db, fi.fileName(), fi.size(), fi.lastModified());
        } catch (const std::exception& e) {
            return finish(QString::fromUtf8(e.what()));
        }
    }
    m_state.storeRelaxed(ftpREADY);
    // The list is emptied only after a complete run. After a failure or cancel, the same files
    // stay listed.
    FileList.clear();
    finish({});
}

// --- the steps -----------------------------------------------------------------------------------------

QString OnlineExport::fileName(const QString& folder, ExportStep step, const QString& customer) {
    // For example, customer "123" gives the step's prefix + "123.csv" inside folder.
    return QDir(folder).filePath(CsvExport::onlinePrefix(step) + customer + QStringLiteral(".csv"));
}

QString OnlineExport::configName(const QString& customer) {
    // For example, "123" gives "id123/bilder".
    return customer.isEmpty() ? QString() : QStringLiteral("id") + customer + QStringLiteral("/bilder");
}

OnlineRunResult OnlineExport::run(Database& db, ExportOptions options, const OnlineSelection& selection,
                                  const QString& folder, const QString& customer, const Hooks& hooks) {
    OnlineRunResult result;
    // An invalid number stops the run before any file is written. The number itself is given as
    // the failure.
    if (!CsvExport::validCustomerNumber(customer)) {
        result.message = 183;
        result.failures << customer;
        return result;
    }
    options.mode = ExportMode::Online;
    // Unless the caller supplied a check, pictures are checked with CsvExport::pictureUploaded on
    // the same database.
    if (!options.uploaded)
        options.uploaded = [&db](const QString& name, qint64 size, const QDateTime& t) {
            return CsvExport::pictureUploaded(db, name, size, t);
        };
    CsvExport exporter(db, options);
    bool failed = false, flag = false;
    using S = ExportStep;
    for (S step : {S::Animals, S::Addresses, S::Breeds, S::Colours, S::Traits, S::AnimalTraits, S::Litters,
                   S::Matings}) {
        // The animal traits and the last two steps depend on the animal selection plus an export
        // option. For example, with animals ticked and studBook off, both Litters and Matings are
        // skipped.
        const bool wanted = step == S::Animals        ? selection.animals
                            : step == S::Addresses    ? selection.addresses
                            : step == S::Breeds       ? selection.breeds
                            : step == S::Colours      ? selection.colours
                            : step == S::Traits       ? selection.traits
                            : step == S::AnimalTraits ? selection.animals && options.traits
                                                      : selection.animals && options.studBook;
        if (!wanted) continue;
        const QString path = fileName(folder, step, customer);
        QStringList pictures;
        const QStringList lines = exporter.lines(step, &pictures, hooks.progress);
        // A write failure is reported through fileError and skips the transfer of that step.
        if (!CsvExport::writeFile(path, lines, step == S::Matings)) {
            if (hooks.fileError) hooks.fileError(168);
            if (step != S::Litters) continue;
        }
        if (step == S::Litters) continue; // sent together with the mating lines
        if (hooks.waiting) hooks.waiting(true);
        QString error;
        // A missing transfer hook counts as a failed send.
        const bool sent = hooks.transfer && hooks.transfer(path, &error);
        if (!sent) {
            failed = true;
            result.failures << QFileInfo(path).fileName() +
                                   (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
        } else if (step == S::Animals && options.pictures) {
            const PictureRun run = hooks.pictures ? hooks.pictures(pictures) : PictureRun::NothingToSend;
            // A failed picture run is a failed transfer: the closing message must not report success.
            if (run == PictureRun::Failed) {
                failed = true;
                result.failures << QStringLiteral("pictures");
            }
            flag = run == PictureRun::Sent;
        } else {
            flag = true;
        }
        // The CSV file is deleted after its transfer attempt, whether or not it was sent.
        QFile::remove(path);
        if (hooks.waiting) hooks.waiting(false);
    }
    // Any failure gives 183 whatever happened with the pictures. A clean run without the picture
    // option gives 182; otherwise flag chooses between 211 and 440.
    if (failed)
        result.message = 183;
    else if (!options.pictures)
        result.message = 182;
    else
        result.message = flag ? 211 : 440; // 440: the data went, but there were no new pictures
    return result;
}

} // namespace qv
