/*
 * Runs one caller-supplied work function against a DataBackup engine on a freshly created QThread
 * and stores its result in m_result. Progress callbacks from the worker are queued back to the
 * runner's thread as the progress signal. When the thread finishes, the runner drops it, replaces
 * the engine with a new one and emits finished, so only one pass runs at a time.
 */
#include "BackupRunner.h"

#include <QPointer>

namespace qv {

BackupRunner::BackupRunner(const DataBackup::Locations& locations, QObject* parent)
    : QObject(parent), m_locations(locations), m_engine(std::make_unique<DataBackup>(locations)) {}

BackupRunner::~BackupRunner() {
    // Cancels the pass and blocks until the worker returns, so the work never touches a destroyed
    // engine or m_result.
    if (m_thread) {
        m_engine->cancel();
        m_thread->wait();
        delete m_thread;
    }
}

bool BackupRunner::start(Work work) {
    // A second start while a pass runs is refused, and the running engine and its progress
    // callback stay untouched.
    if (m_thread) return false;
    DataBackup* engine = m_engine.get();
    QPointer<BackupRunner> self(this);
    engine->setProgress([this, self](const DataBackup::Progress& p) {
        // Queued to the runner's thread; dropped when the runner is gone.
        QMetaObject::invokeMethod(
            this,
            [self, p] {
                if (self)
                    emit self->progress(int(p.phase), p.file, p.done, p.total, p.bytesDone, p.bytesTotal);
            },
            Qt::QueuedConnection);
    });
    // m_result is written on the worker thread; BackupWindow reads it from its finished handler,
    // which runs on the runner's thread.
    m_thread = QThread::create([this, engine, work = std::move(work)] { m_result = work(*engine); });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        // A fresh engine for the next pass: the finished one keeps its cancel request.
        auto next = std::make_unique<DataBackup>(m_locations);
        m_engine.swap(next);
        next.reset();
        emit finished();
    });
    m_thread->start();
    return true;
}

void BackupRunner::cancel() {
    if (m_thread) m_engine->cancel();
}

} // namespace qv
