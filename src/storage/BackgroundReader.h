#pragma once
// Read-only work on a database connection of its own, in a worker thread, while the calling thread goes
// on handling its events: a window stays painted and its stop button works while a long search runs.
// The work reads what was committed; the program posts every change in its own transaction.

#include <QString>
#include <atomic>
#include <functional>

namespace qv {

class Database;

class BackgroundReader {
public:
    // Opens a second, read-only connection to the database of source, runs work(connection) in a worker
    // thread and returns when the work has ended; meanwhile the calling thread's events are processed.
    // Returns false when stop() ended the work first (or another run was still going on, which is left
    // alone). An error of the work is thrown here.
    bool run(const Database& source, const std::function<void(Database&)>& work);
    // Stops the running work at its statement's next step. For the calling thread (a button's handler
    // while run() waits); does nothing when no work runs.
    void stop();
    bool running() const { return m_running; }

private:
    std::atomic<bool> m_stop{false};
    bool m_running = false;
};

} // namespace qv
