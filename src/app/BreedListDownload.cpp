/*
 * Downloads one file over HTTP into a QSaveFile, so the target file changes only when the download
 * is committed. start opens the save file and sends the GET request. onReadyRead streams each
 * chunk into the file and counts the bytes. onFinished reads any leftover data, sorts the network
 * error, then checks the HTTP status, the Content-Length against the bytes written, and whether
 * the body was empty, before it commits. Every ending goes through finish, which cancels an
 * uncommitted file, keeps the first error text and emits finished; run wraps start in a local
 * event loop with a timeout.
 */
#include "BreedListDownload.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace qv {

BreedListDownload::BreedListDownload(QObject* parent) : QObject(parent) {}

// The reply is disconnected before abort, so the finished() that abort triggers cannot reach
// onFinished on an object being destroyed; cancelWriting drops the temporary file and leaves the
// target untouched.
BreedListDownload::~BreedListDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (m_file) m_file->cancelWriting();
    delete m_file;
}

void BreedListDownload::start(const QUrl& url, const QString& targetFile) {
    m_outcome = Outcome::Running;
    m_error.clear();
    m_written = 0;
    delete m_file;
    m_file = new QSaveFile(targetFile);
    if (!m_file->open(QIODevice::WriteOnly)) {
        finish(Outcome::Failed, m_file->errorString());
        return;
    }
    QNetworkRequest request(url);
    // Redirects are followed, except those that go from HTTPS to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // If no bytes move for 30 seconds, the reply ends with an error and lands in the Failed branch
    // of onFinished.
    request.setTransferTimeout(30000);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &BreedListDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &BreedListDownload::onFinished);
}

BreedListDownload::Outcome BreedListDownload::run(const QUrl& url, const QString& targetFile, int timeoutMs) {
    QEventLoop loop;
    connect(this, &BreedListDownload::finished, &loop, &QEventLoop::quit);
    start(url, targetFile);
    // If the file could not be opened, finish has already emitted before the loop runs, so exec
    // would never return; the loop is skipped in that case.
    if (m_outcome == Outcome::Running) {
        // The timer's context is the loop, so it cannot fire after run has returned; the abort
        // ends as a Failed outcome.
        QTimer::singleShot(timeoutMs, &loop, [this] {
            if (m_reply) m_reply->abort(); // finished() follows with an error
        });
        loop.exec();
    }
    return m_outcome;
}

void BreedListDownload::onReadyRead() {
    if (!m_reply || !m_file) return;
    const QByteArray chunk = m_reply->readAll();
    // On a short write the reason is kept in m_error and the transfer is stopped; finish keeps
    // this text rather than the abort message that follows.
    if (m_file->write(chunk) != chunk.size()) {
        m_error = m_file->errorString();
        m_reply->abort();
        return;
    }
    m_written += chunk.size();
}

void BreedListDownload::onFinished() {
    // m_reply is cleared first, so the destructor and the timeout no longer touch a reply that is
    // queued for deletion; deleteLater keeps it readable until this method returns.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // Data that arrived after the last readyRead is still waiting in the reply's buffer.
    if (reply->bytesAvailable() > 0 && m_file) {
        const QByteArray rest = reply->readAll();
        if (m_file->write(rest) == rest.size()) m_written += rest.size();
    }
    const QNetworkReply::NetworkError error = reply->error();
    // Failed lookups, refused connections and general network failures count as NoConnection;
    // every other error, including an abort from the timeout or a write failure, counts as Failed.
    switch (error) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        finish(Outcome::NoConnection, reply->errorString());
        return;
    default:
        finish(Outcome::Failed, reply->errorString());
        return;
    }
    // A missing status reads as 0, and every code other than 200 fails, for example a 304 or a
    // 206.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        finish(Outcome::Failed, QStringLiteral("HTTP %1").arg(status));
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Example: a Content-Length of 5000 with 4096 bytes written gives "4096 of 5000 bytes".
    // Without the header, only the empty check applies.
    if (length.isValid() && length.toLongLong() != m_written) {
        finish(Outcome::Failed, QStringLiteral("%1 of %2 bytes").arg(m_written).arg(length.toLongLong()));
        return;
    }
    if (m_written == 0) {
        finish(Outcome::Failed, QStringLiteral("empty answer"));
        return;
    }
    if (!m_error.isEmpty()) {
        finish(Outcome::Failed, m_error);
        return;
    }
    // commit renames the temporary file over the target. m_file is deleted before finish is
    // called, so finish does not cancel a second time.
    if (!m_file->commit()) {
        const QString why = m_file->errorString();
        delete m_file;
        m_file = nullptr;
        finish(Outcome::Failed, why);
        return;
    }
    delete m_file;
    m_file = nullptr;
    finish(Outcome::Success);
}

void BreedListDownload::finish(Outcome outcome, const QString& error) {
    if (m_file) {
        m_file->cancelWriting(); // the old file stays as it was
        delete m_file;
        m_file = nullptr;
    }
    m_outcome = outcome;
    if (m_error.isEmpty()) m_error = error;
    emit finished(outcome);
}

} // namespace qv
