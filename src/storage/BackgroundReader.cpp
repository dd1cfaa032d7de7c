#include "BackgroundReader.h"

#include "Database.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>
#include <sqlite3.h>

namespace qv {

namespace {

// SQLite's progress handler: a non-zero answer interrupts the running statement.
int stopRequested(void* flag) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

} // namespace

bool BackgroundReader::run(const Database& source, const std::function<void(Database&)>& work) {
    if (m_running) return false;
    m_running = true;
    m_stop = false;
    const QString dataDir = source.dataDir();
    std::exception_ptr error;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            // Read-only: opening for writing marks the register open, and that write would make the
            // caller's next post fail while one of its cursors still reads from before it.
            Database own;
            own.open(dataDir, false, Database::OpenMode::ReadOnly);
            sqlite3_progress_handler(own.handle(), 1000, stopRequested, &m_stop);
            work(own);
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
    m_running = false;
    if (m_stop) return false; // whatever the interrupted statement threw on its way out
    if (error) std::rethrow_exception(error);
    return true;
}

void BackgroundReader::stop() {
    if (m_running) m_stop = true;
}

} // namespace qv
