#pragma once
// Fetching the maker's breed list (a CSV file) into the data folder. The file on disk is replaced
// only by a complete download: the body goes to a temporary file beside it, and only an HTTP 200
// answer whose body arrived in full (as long as its Content-Length says, when it says) is renamed
// over the old file. Anything else leaves the old file as it was.

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QSaveFile;

namespace qv {

class BreedListDownload : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Success, NoConnection, Failed };

    explicit BreedListDownload(QObject* parent = nullptr);
    ~BreedListDownload() override;

    // Starts the download of url into targetFile; finished() follows.
    void start(const QUrl& url, const QString& targetFile);
    // Starts and waits (processing events) until it is over; returns the outcome.
    Outcome run(const QUrl& url, const QString& targetFile, int timeoutMs = 60000);

    Outcome outcome() const { return m_outcome; }
    QString errorText() const { return m_error; } // what went wrong, for the curious; not shown
    qint64 bytesWritten() const { return m_written; }

    static constexpr const char* FileName = "rasse.csv";

signals:
    void finished(qv::BreedListDownload::Outcome outcome);

private:
    void onReadyRead();
    void onFinished();
    void finish(Outcome outcome, const QString& error = {});

    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr;
    QSaveFile* m_file = nullptr;
    Outcome m_outcome = Outcome::Failed;
    QString m_error;
    qint64 m_written = 0;
};

} // namespace qv
