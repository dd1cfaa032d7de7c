#pragma once
// BackupWindow: what the backup and the restore window share: the line with the archive (a folder for a
// backup, a file for a restore) and its choose button, the progress panel (bar and the line "Kopiere
// <file>  Datei n von m"), the buttons "&Start", "&Abbruch", "&Hilfe", "&Zurück", and the pass that runs
// on a worker thread. While a pass runs, "&Start" is disabled and "&Abbruch" enabled, and the window
// does not close.

#include "BackupRunner.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;
class QPushButton;

namespace qv {

class ProgramServices;

class BackupWindow : public QWidget {
    Q_OBJECT
public:
    QLineEdit* EditPath;
    QPushButton* BitBtnChoose;
    QWidget* PanelProgress;
    QProgressBar* ProgressBar;
    QLabel* LabelProgress;
    QPushButton* BitBtnStart;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;

    BackupRunner& runner() { return *m_runner; }
    bool isRunning() const { return m_runner->isRunning(); }

    void BitBtnAbbruchClick();
    void BitBtnZurueckClick();

protected:
    struct Texts {
        int formTag;
        const char* caption;
        const char* pathLabel;
        const char* chooseLabel;
        int helpTopic;
    };
    BackupWindow(ProgramServices& services, const Texts& texts, QWidget* parent);
    // The data folder, the settings file and the safety folder of the running program.
    DataBackup::Locations locations() const;
    // Starts a pass: the buttons switch and the progress panel shows.
    void run(BackupRunner::Work work);
    virtual void choosePath() = 0;
    virtual void passFinished(const DataBackup::Result& result) = 0;
    void closeEvent(QCloseEvent* event) override;
    // Places a window's own row below the path line.
    void addBelowPath(QWidget* row);

    ProgramServices& m_services;

private:
    void showProgress(int phase, const QString& file, int done, int total, qint64 bytesDone,
                      qint64 bytesTotal);
    void endPass();
    BackupRunner* m_runner;
    int m_helpTopic;
    QVBoxLayout* m_layout;
};

} // namespace qv
