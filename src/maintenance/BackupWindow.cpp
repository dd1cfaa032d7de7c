/*
 * Builds the layout shared by the backup and restore windows and drives one pass. run switches the
 * buttons, shows the progress panel and hands the work to a BackupRunner. The runner's progress
 * signal updates the bar and the text line. Its finished signal restores the buttons through
 * endPass before the subclass's passFinished sees the result. Closing while a pass runs only
 * requests cancellation and refuses the close, so the window must be closed again after finished.
 */
#include "BackupWindow.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Numbers of the shared elements; each window adds its own from its form number on.
enum Tag {
    // TagPhase reserves eight consecutive numbers, one per phase word, so TagFileOf comes right
    // after them.
    TagStart = 6430,
    TagCancel,
    TagHelp,
    TagBack,
    TagPhase,                 // the phase words, in the order of DataBackup::Phase
    TagFileOf = TagPhase + 8, // "Datei %1 von %2"
};

// Fallback words indexed by phase number, used when the text service has no entry for TagPhase +
// phase; indices 1 and 6 share the same word.
const char* const kPhases[] = {"Datenbank", "Kopiere", "Prüfe",   "Sicherheitskopie",
                               "Entpacke",  "Lösche",  "Kopiere", "Stelle wieder her"};

} // namespace

BackupWindow::BackupWindow(ProgramServices& services, const Texts& texts, QWidget* parent)
    : QWidget(parent), m_services(services), m_helpTopic(texts.helpTopic) {
    setWindowTitle(QString::fromUtf8(texts.caption));
    // The window's own tags start at texts.formTag: the form itself, then +1 for the path label
    // and +2 for the choose button.
    setTag(this, texts.formTag);
    // An accepted close deletes the window and with it the runner child; closeEvent refuses the
    // close while a pass runs.
    setAttribute(Qt::WA_DeleteOnClose);
    // Created before the widgets so the connects below can use it; locations() is read once, here,
    // from the program's current data folder.
    m_runner = new BackupRunner(locations(), this);

    auto* pathLabel = new QLabel(QString::fromUtf8(texts.pathLabel), this);
    pathLabel->setObjectName(QStringLiteral("LabelPfad"));
    setTag(pathLabel, texts.formTag + 1);
    EditPath = new QLineEdit(this);
    EditPath->setObjectName(QStringLiteral("EditPfad"));
    EditPath->setMinimumWidth(380);
    pathLabel->setBuddy(EditPath);
    BitBtnChoose = makeButton(QString::fromUtf8(texts.chooseLabel), texts.formTag + 2, "BitBtnWaehlen", this);

    PanelProgress = new QWidget(this);
    PanelProgress->setObjectName(QStringLiteral("PanelFortschritt"));
    ProgressBar = new QProgressBar(PanelProgress);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    LabelProgress = new QLabel(PanelProgress);
    LabelProgress->setObjectName(QStringLiteral("LabelFortschritt"));
    LabelProgress->setMinimumWidth(380);
    auto* progressLayout = new QVBoxLayout(PanelProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(ProgressBar);
    progressLayout->addWidget(LabelProgress);
    // Keeps its room while hidden, so the window does not change its size during a pass.
    QSizePolicy keep = PanelProgress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    PanelProgress->setSizePolicy(keep);
    PanelProgress->hide();

    BitBtnStart = makeButton(QStringLiteral("&Start"), TagStart, "BitBtnStart", this);
    BitBtnAbbruch = makeButton(QStringLiteral("&Abbruch"), TagCancel, "BitBtnAbbruch", this);
    BitBtnAbbruch->setEnabled(false);
    BitBtnHilfe = makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe", this);
    BitBtnZurueck = makeButton(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck", this);
    connect(BitBtnChoose, &QPushButton::clicked, this, [this] { choosePath(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &BackupWindow::BitBtnAbbruchClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(m_helpTopic, this); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, &BackupWindow::BitBtnZurueckClick);
    connect(m_runner, &BackupRunner::progress, this, &BackupWindow::showProgress);
    // endPass runs before passFinished, so the buttons are already back in their idle state when
    // the subclass handles the result.
    connect(m_runner, &BackupRunner::finished, this, [this] {
        endPass();
        passFinished(m_runner->result());
    });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(EditPath, 1);
    pathRow->addWidget(BitBtnChoose);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtnStart, BitBtnAbbruch, BitBtnHilfe, BitBtnZurueck})
        buttons->addWidget(b);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(pathLabel);
    m_layout->addLayout(pathRow);
    m_layout->addWidget(PanelProgress);
    m_layout->addStretch(1);
    m_layout->addLayout(buttons);
}

// The safety folder sits beside the data folder: a data folder C:/Prog/Daten gives the safety
// folder C:/Prog/Datensik.
DataBackup::Locations BackupWindow::locations() const {
    const QString dataDir = m_services.database().dataDir();
    // The home folder holds the data folder and the safety folder beside each other.
    const QString home = QFileInfo(dataDir).absolutePath();
    return {dataDir, m_services.settings().settingsFilePath(),
            QDir(home).filePath(QStringLiteral("Datensik"))};
}

void BackupWindow::addBelowPath(QWidget* row) {
    // Index 2 is the slot after the label and the path row, so the row lands above the progress
    // panel; each later call puts its row above the earlier ones.
    m_layout->insertWidget(2, row);
}

void BackupWindow::run(BackupRunner::Work work) {
    BitBtnStart->setEnabled(false);
    BitBtnAbbruch->setEnabled(true);
    BitBtnChoose->setEnabled(false);
    // The bar starts at 0 of 1, so it shows empty and not as a busy indicator until the first
    // progress report sets its range.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    LabelProgress->clear();
    PanelProgress->show();
    m_runner->start(std::move(work));
}

void BackupWindow::showProgress(int phase, const QString& file, int done, int total, qint64 bytesDone,
                                qint64 bytesTotal) {
    // The bytes, where they are known, move the bar within large files; the register shows its pages.
    if (phase != int(DataBackup::Phase::Register) && bytesTotal > 0) {
        ProgressBar->setRange(0, 1000);
        ProgressBar->setValue(int(std::min<qint64>(1000, bytesDone * 1000 / bytesTotal)));
    } else {
        ProgressBar->setRange(0, std::max(total, 1));
        ProgressBar->setValue(std::min(done, std::max(total, 1)));
    }
    const QString word =
        m_services.text(TagPhase + phase, QString::fromUtf8(kPhases[std::clamp(phase, 0, 7)]));
    QString line = word;
    if (!file.isEmpty()) line += QLatin1Char(' ') + file;
    // done counts finished files, so the line names the one in progress: done 2 of total 5 reads
    // Datei 3 von 5, and done 5 stays at 5 von 5.
    if (total > 0)
        line += QStringLiteral("   ") + m_services.text(TagFileOf, QStringLiteral("Datei %1 von %2"))
                                            .arg(std::min(done + 1, total))
                                            .arg(total);
    LabelProgress->setText(line);
}

void BackupWindow::endPass() {
    PanelProgress->hide();
    BitBtnStart->setEnabled(true);
    BitBtnAbbruch->setEnabled(false);
    BitBtnChoose->setEnabled(true);
}

void BackupWindow::BitBtnAbbruchClick() {
    // Disabled at once so repeated clicks do not re-send the request; endPass leaves it disabled
    // after the pass.
    BitBtnAbbruch->setEnabled(false);
    m_runner->cancel();
}

void BackupWindow::BitBtnZurueckClick() {
    close();
}

void BackupWindow::closeEvent(QCloseEvent* event) {
    // A running pass is asked to stop; the window stays until it has.
    if (m_runner->isRunning()) {
        BitBtnAbbruchClick();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace qv
