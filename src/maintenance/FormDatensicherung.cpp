#include "FormDatensicherung.h"

#include "controls/ProgramServices.h"
#include "language/MessageService.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

namespace {

constexpr int kTagForm = 6400; // + 1 the folder's label, + 2 its button
constexpr int kHelpTopic = 195;

enum Message {
    MessageDone = 380,
    MessageFailed = 381,
    MessageCancelled = 382,
    MessageNoFolder = 389,
};

} // namespace

TFormDatensicherung::TFormDatensicherung(ProgramServices& services, QWidget* parent)
    : BackupWindow(services,
                   {kTagForm, "Datensicherung", "&Sicherungsordner:", "Ordner &wählen …", kHelpTopic},
                   parent) {
    setObjectName(QLatin1String(WindowName));
    connect(BitBtnStart, &QPushButton::clicked, this, &TFormDatensicherung::BitBtnStartClick);
    m_services.translate(this);
}

void TFormDatensicherung::choosePath() {
    FileRequest request;
    request.kind = FileRequest::Kind::Folder;
    request.caption = windowTitle();
    request.start = EditPath->text().isEmpty() ? QDir::homePath() : EditPath->text();
    const QString folder = m_services.chooseFile(request, this);
    if (!folder.isEmpty()) EditPath->setText(QDir::toNativeSeparators(folder));
}

void TFormDatensicherung::BitBtnStartClick() {
    const QString folder = QDir::fromNativeSeparators(EditPath->text().trimmed());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_services.message(MessageNoFolder, MessageService::Kind::Error, MessageService::Ok, {}, this);
        return;
    }
    // Pending input belongs in the backup.
    if (AnimalWindow* animals = m_services.animalWindow(); animals && !animals->postInput()) return;
    const QString file = DataBackup::newArchiveIn(folder, QDateTime::currentDateTime());
    run([file](DataBackup& engine) { return engine.backup(file); });
}

void TFormDatensicherung::passFinished(const DataBackup::Result& result) {
    switch (result.outcome) {
    case DataBackup::Outcome::Ok:
        m_lastArchive = result.archive;
        m_services.message(MessageDone, MessageService::Kind::Information, MessageService::Ok,
                           QLatin1Char('\n') + QDir::toNativeSeparators(result.archive), this);
        break;
    case DataBackup::Outcome::Cancelled:
        m_services.message(MessageCancelled, MessageService::Kind::Information, MessageService::Ok, {}, this);
        break;
    default:
        m_services.message(MessageFailed, MessageService::Kind::Error, MessageService::Ok,
                           QLatin1Char('\n') + result.error, this);
        break;
    }
}

} // namespace qv
