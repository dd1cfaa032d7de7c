/*
 * The backup window builds on BackupWindow and adds a row below the path for creating a new
 * subfolder. choosePath and the hidden panel (BitBtnNeu, EditNeu, OK, Abbruch) put a folder into
 * EditPath. BitBtnStartClick checks that the folder exists, writes pending input and passes
 * DataBackup::backup, with an archive path from newArchiveIn, to run(). passFinished reports the
 * outcome and, after a success, keeps the written archive's path in m_lastArchive.
 */
#include "FormDatensicherung.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

namespace {

constexpr int kTagForm = 6400; // + 1 the folder's label, + 2 its button
enum Tag { TagNew = 6403, TagNewPrompt, TagNewOk, TagNewCancel };
constexpr int kHelpTopic = 195;

enum Message {
    MessageDone = 380,
    MessageFailed = 381,
    MessageCancelled = 382,
    MessageNoFolder = 389,
    MessageFolderNotCreated = 34,
};

} // namespace

// Passes the form tag, title, path caption, button text and help topic to BackupWindow.
TFormDatensicherung::TFormDatensicherung(ProgramServices& services, QWidget* parent)
    : BackupWindow(services,
                   {kTagForm, "Datensicherung", "&Sicherungsordner:", "Ordner &wählen …", kHelpTopic},
                   parent) {
    setObjectName(QLatin1String(WindowName));
    connect(BitBtnStart, &QPushButton::clicked, this, &TFormDatensicherung::BitBtnStartClick);

    // The panel starts hidden: BitBtnNeu shows it, its OK button or Return in the field creates
    // the folder, and Abbruch only hides it.
    BitBtnNeu = makeButton(QStringLiteral("Neues Verzeichnis anlegen"), TagNew, "BitBtnNeu", this);
    PanelNeu = new QWidget(this);
    PanelNeu->setObjectName(QStringLiteral("PanelNeu"));
    auto* prompt = new QLabel(QStringLiteral("Geben Sie den neuen Verzeichnisnamen an!"), PanelNeu);
    prompt->setObjectName(QStringLiteral("LabelNeu"));
    setTag(prompt, TagNewPrompt);
    EditNeu = new QLineEdit(PanelNeu);
    EditNeu->setObjectName(QStringLiteral("EditNeu"));
    BitBtnNeuOk = makeButton(QStringLiteral("&OK"), TagNewOk, "BitBtnNeuOk", PanelNeu);
    BitBtnNeuAbbruch = makeButton(QStringLiteral("&Abbruch"), TagNewCancel, "BitBtnNeuAbbruch", PanelNeu);
    auto* panel = new QHBoxLayout(PanelNeu);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(prompt);
    panel->addWidget(EditNeu, 1);
    panel->addWidget(BitBtnNeuOk);
    panel->addWidget(BitBtnNeuAbbruch);
    PanelNeu->hide();
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(BitBtnNeu);
    rowLayout->addWidget(PanelNeu, 1);
    rowLayout->addStretch(0);
    addBelowPath(row);
    connect(BitBtnNeu, &QPushButton::clicked, this, &TFormDatensicherung::BitBtnNeuClick);
    connect(BitBtnNeuOk, &QPushButton::clicked, this, &TFormDatensicherung::BitBtnNeuOkClick);
    connect(BitBtnNeuAbbruch, &QPushButton::clicked, PanelNeu, &QWidget::hide);
    connect(EditNeu, &QLineEdit::returnPressed, this, &TFormDatensicherung::BitBtnNeuOkClick);
    m_services.translate(this);
}

void TFormDatensicherung::choosePath() {
    FileRequest request;
    request.kind = FileRequest::Kind::Folder;
    request.caption = windowTitle();
    // A folder dialog that starts at the typed path, or at the home folder if none is typed.
    request.start = EditPath->text().isEmpty() ? QDir::homePath() : EditPath->text();
    const QString folder = m_services.chooseFile(request, this);
    if (!folder.isEmpty()) EditPath->setText(QDir::toNativeSeparators(folder));
}

void TFormDatensicherung::BitBtnNeuClick() {
    // Each opening clears the name typed before.
    EditNeu->clear();
    PanelNeu->show();
    EditNeu->setFocus();
}

void TFormDatensicherung::BitBtnNeuOkClick() {
    // The panel closes whatever the outcome.
    PanelNeu->hide();
    const QString parent = QDir::fromNativeSeparators(EditPath->text().trimmed());
    const QString name = EditNeu->text().trimmed();
    // One new folder inside the chosen one: a name, not a path.
    const bool plainName = !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
                           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
                           name != QLatin1String("..");
    const QString folder = QDir(parent).filePath(name);
    // Every failed check, including a folder that already exists (mkdir then returns false), gives
    // the same message with the intended path; parent D and name Verein give D/Verein.
    if (parent.isEmpty() || !QFileInfo(parent).isDir() || !plainName || !QDir(parent).mkdir(name)) {
        m_services.message(MessageFolderNotCreated, MessageService::Kind::Error, MessageService::Ok,
                           QLatin1Char(' ') + QDir::toNativeSeparators(folder), this);
        return;
    }
    // On success the new folder becomes the backup target.
    EditPath->setText(QDir::toNativeSeparators(folder));
}

void TFormDatensicherung::BitBtnStartClick() {
    const QString folder = QDir::fromNativeSeparators(EditPath->text().trimmed());
    // The folder must already exist, since Start creates none.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_services.message(MessageNoFolder, MessageService::Kind::Error, MessageService::Ok, {}, this);
        return;
    }
    // Pending input belongs in the backup.
    if (AnimalWindow* animals = m_services.animalWindow(); animals && !animals->postInput()) return;
    // The archive's path comes from the folder and the current time, through newArchiveIn.
    const QString file = DataBackup::newArchiveIn(folder, QDateTime::currentDateTime());
    run([file](DataBackup& engine) { return engine.backup(file); });
}

void TFormDatensicherung::passFinished(const DataBackup::Result& result) {
    switch (result.outcome) {
    case DataBackup::Outcome::Ok:
        // Only a success records the archive path.
        m_lastArchive = result.archive;
        m_services.message(MessageDone, MessageService::Kind::Information, MessageService::Ok,
                           QLatin1Char('\n') + QDir::toNativeSeparators(result.archive), this);
        break;
    case DataBackup::Outcome::Cancelled:
        m_services.message(MessageCancelled, MessageService::Kind::Information, MessageService::Ok, {}, this);
        break;
    // Every other outcome is reported as a failure, with the engine's error on a new line.
    default:
        m_services.message(MessageFailed, MessageService::Kind::Error, MessageService::Ok,
                           QLatin1Char('\n') + result.error, this);
        break;
    }
}

} // namespace qv
