#pragma once
// BackupRunner: runs one backup or restore pass on a worker thread and reports its progress and end on
// the thread that owns the runner (the windows' thread), so the window stays responsive and can cancel.

#include "DataBackup.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

namespace qv {

class BackupRunner : public QObject {
    Q_OBJECT
public:
    using Work = std::function<DataBackup::Result(DataBackup&)>;

    explicit BackupRunner(const DataBackup::Locations& locations, QObject* parent = nullptr);
    ~BackupRunner() override; // a running pass is cancelled and waited for

    // The engine of the next pass (tests inject faults through it); valid until start.
    DataBackup& engine() { return *m_engine; }
    bool start(Work work); // false while a pass runs
    bool isRunning() const { return m_thread != nullptr; }
    void cancel();
    const DataBackup::Result& result() const { return m_result; }

signals:
    void progress(int phase, const QString& file, int done, int total, qint64 bytesDone, qint64 bytesTotal);
    void finished();

private:
    DataBackup::Locations m_locations;
    std::unique_ptr<DataBackup> m_engine;
    QThread* m_thread = nullptr;
    DataBackup::Result m_result;
};

} // namespace qv
