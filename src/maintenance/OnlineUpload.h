#pragma once
// Sending the export's files to the online database: each CSV file as an HTTP(S) multipart request (one
// file part "bild"), the animals' pictures over FTP by a worker thread with its own register connection.
// Server addresses and the user name are settings; the password is handed in by the caller and never
// written anywhere by this code.

#include "CsvExport.h"

#include <QAtomicInt>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <functional>

namespace qv {

class IniFile;

// The connection settings (section "OnlineDatenbank" of the settings file).
struct OnlineSettings {
    QUrl uploadUrl;  // where the CSV files go
    QString ftpHost; // "host" or "host:port"
    QString ftpUser;
    bool ftpPassive = true;
    QString ftpTargetPath; // empty: the configuration name ("id" + customer number + "/bilder")
    QUrl exampleUrl;       // the example online database

    static OnlineSettings read(const IniFile& file);
};

// Sends one file as multipart/form-data (part "bild", content type from the file name) and waits for the
// reply; false with the reason on a network error, an HTTP status outside 2xx or after `timeoutMs`.
bool httpUpload(const QUrl& url, const QString& filePath, const QString& user, const QString& password,
                QString* error = nullptr, int timeoutMs = 60000);

// The FTP connection of a picture run.
struct TFtpConfig {
    QString Hostname, Username, Password;
    bool Passive = true;
    QString TargetPath;
};

enum TFtpAction { ftpCONNECTING, ftpCHANGEDIR, ftpUPLOADING, ftpREADY, ftpBREAK };

// The picture upload worker. Each run connects, changes to the target folder, sends the listed files under
// their own names and notes each sent file in bilderupload through a connection of its own to the register
// in `dataDir`. The state after a run tells how far it came.
class TFtpUpload : public QThread {
    Q_OBJECT
public:
    explicit TFtpUpload(QString dataDir, QObject* parent = nullptr);
    ~TFtpUpload() override;

    TFtpConfig Config;

    void AddFileToListe(const QString& path);
    int datei_anzahl() const;
    // The connection settings for a configuration name; the password is the caller's.
    void LoadConfig(const QString& name, const OnlineSettings& settings, const QString& password);
    // False while a run is going on; else starts one.
    bool StartUpload();
    // Asks a running transfer to stop; the run ends in ftpBREAK.
    void Abort() { m_abort.storeRelaxed(1); }

    TFtpAction IState() const { return TFtpAction(m_state.loadRelaxed()); }
    int IFileCnt() const { return m_sent.loadRelaxed(); }
    bool HasJob() const { return m_hasJob.loadRelaxed() != 0; }
    QString lastError() const;

protected:
    void run() override;

private:
    QString m_dataDir;
    mutable QMutex m_semaphore; // guards FileList
    QStringList FileList;
    QAtomicInt m_state{ftpREADY};
    QAtomicInt m_sent{0};
    QAtomicInt m_hasJob{0};
    QAtomicInt m_abort{0};
    mutable QMutex m_errorLock;
    QString m_error;
};

// Which data sets go online (panel "Upload von").
struct OnlineSelection {
    bool animals = false, addresses = false, breeds = false, colours = false, traits = false;
    bool any() const { return animals || addresses || breeds || colours || traits; }
};

// How a picture run ended.
enum class PictureRun { Sent, NothingToSend, Failed };

struct OnlineRunResult {
    int message = 0;      // the closing message: 182, 183, 211 or 440 (data sent, no new pictures)
    QStringList failures; // file names (or "pictures") that did not arrive
};

// The online export's steps: writes each selected file in `folder`, hands it to `transfer`, deletes it.
class OnlineExport {
public:
    struct Hooks {
        std::function<bool(const QString& file, QString* error)> transfer;
        // Runs the picture upload after a sent animal file (picture option ticked).
        std::function<PictureRun(const QStringList& pictures)> pictures;
        std::function<void(bool)> waiting;          // the "please wait" panel
        std::function<void(int, int)> progress;     // rows written
        std::function<void(int message)> fileError; // 168: a file could not be written
    };

    // The customer number must pass CsvExport::validCustomerNumber.
    static OnlineRunResult run(Database& db, ExportOptions options, const OnlineSelection& selection,
                               const QString& folder, const QString& customer, const Hooks& hooks);
    // The file a step writes: prefix + customer number + ".csv" in `folder`.
    static QString fileName(const QString& folder, ExportStep step, const QString& customer);
    // The configuration name of the picture server: "id" + customer number + "/bilder", empty without one.
    static QString configName(const QString& customer);
};

} // namespace qv
