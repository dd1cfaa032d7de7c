/*
 * The restore window builds on BackupWindow, which supplies the path field, BitBtnStart and run().
 * choosePath picks an archive file. BitBtnStartClick checks the path and the archive's manifest
 * and asks for confirmation, asking once more if the archive's register is older than the current
 * one. It then writes pending input, ends the database's open statements, disables the animal
 * window and hands DataBackup::restore to run(). passFinished enables that window again and
 * reports the outcome, ending the program for a restart after a successful restore or a failed
 * rollback.
 */
#include "FormDatenruecksicherung.h"

#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "storage/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

namespace {

constexpr int kTagForm = 6410; // + 1 the file's label, + 2 its button
constexpr int kHelpTopic = 194;

enum Message {
    MessageDone = 383,
    MessageFailed = 384,
    MessageRolledBack = 385,
    MessageRollbackFailed = 386,
    MessageCancelled = 387,
    MessageNoFile = 388,
};

// The window's own texts: German, English, and German for Dutch.
QString text(const char* german, const char* english) {
    return MessageService::inLanguage(QString::fromUtf8(german), QString::fromUtf8(english),
                                      QString::fromUtf8(german));
}

} // namespace

// Passes the form tag, title, path caption, button text and help topic to BackupWindow.
TFormDatenruecksicherung::TFormDatenruecksicherung(ProgramServices& services, QWidget* parent)
    : BackupWindow(services,
                   {kTagForm, "Datenrücksicherung", "&Sicherungsdatei:", "Datei &wählen …", kHelpTopic},
                   parent) {
    setObjectName(QLatin1String(WindowName));
    connect(BitBtnStart, &QPushButton::clicked, this, &TFormDatenruecksicherung::BitBtnStartClick);
    m_services.translate(this);
}

void TFormDatenruecksicherung::choosePath() {
    FileRequest request;
    request.kind = FileRequest::Kind::Open;
    request.caption = windowTitle();
    // The dialog starts at the typed path, or at the home folder if none is typed.
    request.start = EditPath->text().isEmpty() ? QDir::homePath() : EditPath->text();
    // Only files with the extension BackupArchive::Extension are offered.
    request.filter = QStringLiteral("Quenvora (*.%1)").arg(QLatin1String(BackupArchive::Extension));
    const QString file = m_services.chooseFile(request, this);
    if (!file.isEmpty()) EditPath->setText(QDir::toNativeSeparators(file));
}

void TFormDatenruecksicherung::BitBtnStartClick() {
    // The typed path may use native separators; it is trimmed and normalised before any check.
    const QString file = QDir::fromNativeSeparators(EditPath->text().trimmed());
    if (file.isEmpty()) {
        // An empty field stops here, before any archive is opened.
        m_services.message(MessageNoFile, MessageService::Kind::Error, MessageService::Ok, {}, this);
        return;
    }
    // Only the manifest is read here; every sum is checked before anything is changed.
    const DataBackup::ArchiveInfo info = DataBackup({}).inspect(file);
    // An invalid manifest stops here, with its error below the message and before any question.
    if (!info.valid) {
        m_services.messageBox(
            text("Dies ist keine Quenvora Sicherungsdatei!", "This is not a Quenvora back-up file!") +
                QLatin1Char('\n') + info.error,
            MessageService::Kind::Error, MessageService::Ok, this);
        return;
    }
    if (m_services.messageBox(text("Wirklich zurückspielen?", "Are you sure to restore the files?"),
                              MessageService::Kind::Information, MessageService::Yes | MessageService::No,
                              this) != MessageService::Yes)
        return;
    const QString dataDir = m_services.database().dataDir();
    const qint64 current = DataBackup::registerModifiedMs(dataDir);
    // The second question comes only when both times are known (above 0) and the archive's
    // register is older: archive 1000 and current 2000 asks, archive 3000 does not. Answering No
    // ends the method before any change.
    if (info.registerModifiedMs > 0 && current > 0 && info.registerModifiedMs < current &&
        m_services.messageBox(
            text("Tierdatenbank ist älter als aktuelle Datei! Wirklich ersetzen?",
                 "Animal Database file is older as the current one! Are you sure to remove?"),
            MessageService::Kind::Information, MessageService::Yes | MessageService::No,
            this) != MessageService::Yes)
        return;
    // Pending input is written first; the program's open statements end, so that the register can be
    // replaced under its connection.
    if (AnimalWindow* animals = m_services.animalWindow(); animals && !animals->postInput()) return;
    m_services.database().releaseStatements();
    // The animal window must not write into the register while it is being replaced.
    if (AnimalWindow* animals = m_services.animalWindow(); animals && animals->window())
        animals->window()->setEnabled(false);
    run([file](DataBackup& engine) { return engine.restore(file); });
}

void TFormDatenruecksicherung::passFinished(const DataBackup::Result& result) {
    // Re-enabled first for every outcome, since BitBtnStartClick disabled it.
    if (AnimalWindow* animals = m_services.animalWindow(); animals && animals->window())
        animals->window()->setEnabled(true);
    // detail puts the engine's error on its own line below the message.
    const QString detail = QLatin1Char('\n') + result.error;
    switch (result.outcome) {
    case DataBackup::Outcome::Ok:
        m_services.message(MessageDone, MessageService::Kind::Information, MessageService::Ok, {}, this);
        // Every window reads the restored register afresh after the start.
        m_services.endForRestart();
        break;
    case DataBackup::Outcome::Cancelled:
        m_services.message(MessageCancelled, MessageService::Kind::Information, MessageService::Ok, {}, this);
        break;
    case DataBackup::Outcome::NotAnArchive:
        m_services.messageBox(
            text("Dies ist keine Quenvora Sicherungsdatei!", "This is not a Quenvora back-up file!") + detail,
            MessageService::Kind::Error, MessageService::Ok, this);
        break;
    case DataBackup::Outcome::RolledBack:
        m_services.message(MessageRolledBack, MessageService::Kind::Error, MessageService::Ok, detail, this);
        break;
    case DataBackup::Outcome::RollbackFailed:
        // A failed rollback names the archive path as well as the error and, as after a success,
        // ends the program for a restart.
        m_services.message(MessageRollbackFailed, MessageService::Kind::Error, MessageService::Ok,
                           QLatin1Char('\n') + QDir::toNativeSeparators(result.archive) + detail, this);
        m_services.endForRestart();
        break;
    case DataBackup::Outcome::Failed:
        m_services.message(MessageFailed, MessageService::Kind::Error, MessageService::Ok, detail, this);
        break;
    }
}

} // namespace qv
