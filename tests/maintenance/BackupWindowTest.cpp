// The backup and restore windows driven as the user drives them: a backup into a chosen folder, its
// restore with the two questions and the restart notice, a refused foreign file, and a cancelled and a
// failing restore that leave the data as they were.

#include "QtTestMain.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "language/MessageService.h"
#include "maintenance/FormDatenruecksicherung.h"
#include "maintenance/FormDatensicherung.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace {

// Records the boxes shown and answers every question with Yes.
struct Answers {
    // Every request handed to the presenter, in the order shown. Tests check both the numbers and
    // the texts.
    QVector<MessageService::Request> shown;
    Answers() {
        // Returns Yes when the request offers a Yes button and Ok otherwise. Each question is
        // therefore affirmed and each notice acknowledged without a user. The lambda captures
        // this, so the Answers must live as long as any box may be shown.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            shown << r;
            return int(r.buttons & MessageService::Yes ? MessageService::Yes : MessageService::Ok);
        });
    }
    // Removing the presenter here keeps the capturing lambda from reaching a destroyed object in
    // later tests.
    ~Answers() { MessageService::setPresenter({}); }
    // Reduces the recorded requests to their numbers, so a whole sequence can be compared with a
    // list such as {380}.
    QList<int> numbers() const {
        QList<int> out;
        for (const auto& r : shown)
            out << r.number;
        return out;
    }
};

// A data folder with one animal named Asta as record 1 and one picture file under Bilder, plus a
// temporary folder that receives backups.
struct Home {
    test::TestDataFolder folder;
    QTemporaryDir out;
    Home() {
        // The table must exist before setName's INSERT OR REPLACE.
        folder.db->createTable(QStringLiteral("catstamm"));
        setName(QStringLiteral("Asta"));
        // picture(QString()) is the Bilder folder itself, so mkpath creates it before the file is
        // written.
        QDir().mkpath(picture(QString()));
        QFile f(picture(QStringLiteral("asta.jpg")));
        f.open(QIODevice::WriteOnly);
        f.write("jpeg");
    }
    QString picture(const QString& name) const {
        return QDir(folder.path()).filePath(QStringLiteral("Bilder/") + name);
    }
    // INSERT OR REPLACE on record 1 keeps exactly one row. A call after the backup therefore
    // changes the name instead of adding a second animal.
    void setName(const QString& name) {
        Query q(*folder.db,
                QStringLiteral("INSERT OR REPLACE INTO catstamm (LaufendeNummer, Name, Geschlecht) "
                               "VALUES (1, :n, '2')"));
        q.bindValue(QStringLiteral("n"), name);
        q.exec();
    }
    // After a restore, the name read here shows whether the database content came back from the
    // archive.
    QString name() {
        Query q(*folder.db, QStringLiteral("SELECT Name FROM catstamm WHERE LaufendeNummer = 1"));
        q.open();
        return q.value(0).toString();
    }
    // The tests check whether this file exists to tell whether a restore got past its checks. It
    // exists after a full restore and is absent after a refused file.
    QString safetyCopy() const {
        return folder.dir.filePath(QStringLiteral("Datensik/") + QLatin1String(DataBackup::SafetyFileName));
    }
    // A backup of the current state through the backup window.
    QString backup(test::ServicesFixture& s) {
        TFormDatensicherung w(s.services);
        // Switching off WA_DeleteOnClose keeps a close from deleting a window that lives on the
        // stack, which its scope will destroy anyway.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The file dialog answer: a folder request gets the temporary out folder, and any other
        // kind gets an empty string, as a cancelled dialog would. The lambda captures this, so it
        // must not outlive the Home.
        s.fileAnswer = [this](const FileRequest& r) {
            return r.kind == FileRequest::Kind::Folder ? out.path() : QString();
        };
        // Choose fills the path through the folder answer above, so it must come before Start.
        w.BitBtnChoose->click();
        w.BitBtnStart->click();
        // An empty result covers both a pass that never started and one still running after 20
        // seconds. Callers then fail on an empty or missing archive path.
        if (!w.isRunning() || !QTest::qWaitFor([&w] { return !w.isRunning(); }, 20000)) return {};
        return w.lastArchive();
    }
};

} // namespace

class BackupWindowTest : public QObject {
    Q_OBJECT

private slots:
    void backupAndRestoreThroughTheWindows() {
        Home home;
        test::ServicesFixture s(*home.folder.db);
        Answers answers;
        // Answers is installed before the backup, so the backup's box is the first entry and the
        // restore's boxes start at index 1.
        const QString archive = home.backup(s);
        QVERIFY(QFileInfo(archive).isFile());
        QCOMPARE(QFileInfo(archive).absolutePath(), QDir(home.out.path()).absolutePath());
        QCOMPARE(answers.numbers(), QList<int>{380});

        // The name and the picture are changed after the backup, so the final checks can tell the
        // restored state from the current one.
        home.setName(QStringLiteral("Bella"));
        QFile::remove(home.picture(QStringLiteral("asta.jpg")));
        TFormDatenruecksicherung w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.EditPath->setText(archive);
        w.BitBtnStart->click();
        // Straight after the click, Start is disabled and Abbruch enabled, so the pass runs
        // without blocking inside the click.
        QVERIFY(!w.BitBtnStart->isEnabled());
        QVERIFY(w.BitBtnAbbruch->isEnabled());
        // QTRY keeps the event loop running, so the pass can deliver its completion. It fails if
        // the pass still runs after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 20000);
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
        // The question, then the end message; the program then ends with the restart notice.
        QCOMPARE(answers.shown.at(1).number, 0);
        QCOMPARE(answers.shown.at(1).text, QStringLiteral("Wirklich zurückspielen?"));
        QCOMPARE(answers.numbers().last(), 383);
        // s.ended counts requests to end the program; exactly one means the restart was asked for
        // once.
        QCOMPARE(s.ended, 1);
        // Asta and the picture both come back, so the database and the Bilder folder were both
        // restored.
        QCOMPARE(home.name(), QStringLiteral("Asta"));
        QVERIFY(QFileInfo::exists(home.picture(QStringLiteral("asta.jpg"))));
        QVERIFY(QFileInfo::exists(home.safetyCopy()));
    }

    void aForeignFileIsRefusedBeforeAnyQuestion() {
        Home home;
        test::ServicesFixture s(*home.folder.db);
        Answers answers;
        const QString foreign = home.out.filePath(QStringLiteral("x.qvb"));
        QFile f(foreign);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a backup");
        f.close();
        TFormDatenruecksicherung w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.EditPath->setText(foreign);
        w.BitBtnStart->click();
        // The refusal happens synchronously inside the click: no pass starts, exactly one error
        // box appears and no safety copy is made, so nothing has been changed.
        QVERIFY(!w.isRunning());
        QCOMPARE(answers.shown.size(), 1);
        QVERIFY(answers.shown.first().text.startsWith(
            QStringLiteral("Dies ist keine Quenvora Sicherungsdatei!")));
        QCOMPARE(answers.shown.first().kind, MessageService::Kind::Error);
        QVERIFY(!QFileInfo::exists(home.safetyCopy()));
        QCOMPARE(s.ended, 0);
    }

    // A cancelled restore and one that fails part-way keep the current data, and the program goes on.
    void cancelledOrFailedRestoreKeepsTheData() {
        Home home;
        test::ServicesFixture s(*home.folder.db);
        Answers answers;
        const QString archive = home.backup(s);
        QVERIFY(!archive.isEmpty());
        home.setName(QStringLiteral("Bella"));

        TFormDatenruecksicherung w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.EditPath->setText(archive);
        w.runner().engine().cancel(); // as if "&Abbruch" came at once
        w.BitBtnStart->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 20000);
        // The cancel is set before the start, so the whole pass ends at once with box 387.
        QCOMPARE(answers.numbers().last(), 387);

        // The fault predicate receives the step and an int. Returning true only for DeleteFile
        // makes the second run fail inside that step.
        w.runner().engine().setFault(
            [](DataBackup::Step step, int) { return step == DataBackup::Step::DeleteFile; });
        // The same window starts a second time, so a cancelled pass leaves it ready to run again.
        w.BitBtnStart->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 20000);
        QCOMPARE(answers.numbers().last(), 385);
        QCOMPARE(s.ended, 0);
        // Bella and the picture remain, and s.ended is still 0: the failed restore changed neither
        // the data nor the program's run.
        QCOMPARE(home.name(), QStringLiteral("Bella"));
        QVERIFY(QFileInfo::exists(home.picture(QStringLiteral("asta.jpg"))));
    }

    // A new folder is made inside the chosen one and chosen; a name that is no plain name, or a folder that
    // exists, is refused with message 34.
    void newFolderInsideTheChosenOne() {
        Home home;
        test::ServicesFixture s(*home.folder.db);
        Answers answers;
        TFormDatensicherung w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        const QString parent = home.out.path();
        // The four refused names are empty, a parent reference, a path with a slash and an
        // existing folder. The last is created in the loop just before its turn.
        for (const char* bad : {"", "..", "a/b", "Sicherung"}) {
            w.EditPath->setText(parent);
            if (QLatin1String(bad) == QLatin1String("Sicherung"))
                QDir(parent).mkdir(QStringLiteral("Sicherung"));
            w.BitBtnNeu->click();
            // Neu shows the panel; OK hides it again whether or not the name is accepted.
            QVERIFY(!w.PanelNeu->isHidden());
            w.EditNeu->setText(QString::fromUtf8(bad));
            w.BitBtnNeuOk->click();
            QVERIFY(w.PanelNeu->isHidden());
            QCOMPARE(answers.numbers().last(), 34);
            QCOMPARE(w.EditPath->text(), parent);
        }
        // Refusing "a/b" must also leave no intermediate folder a behind.
        QVERIFY(!QFileInfo::exists(QDir(parent).filePath(QStringLiteral("a"))));
        w.BitBtnNeu->click();
        w.EditNeu->setText(QStringLiteral("Dezember"));
        w.BitBtnNeuOk->click();
        // Four boxes, one for each refused name; the accepted Dezember adds none.
        QCOMPARE(answers.shown.size(), 4);
        // fromNativeSeparators makes the comparison hold where the field shows native separators.
        QCOMPARE(QDir::fromNativeSeparators(w.EditPath->text()),
                 QDir(parent).filePath(QStringLiteral("Dezember")));
        QVERIFY(QFileInfo(w.EditPath->text()).isDir());
    }

    void cancelButtonStopsAndTheWindowWaitsForThePass() {
        Home home;
        test::ServicesFixture s(*home.folder.db);
        Answers answers;
        TFormDatensicherung w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.EditPath->setText(home.out.path());
        w.BitBtnStart->click();
        QVERIFY(w.isRunning());
        w.close(); // refused while the pass runs: it is asked to stop instead
        // Close disables Abbruch as it requests the stop, so the stop cannot be requested twice.
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 20000);
        // The pass may finish before it sees the stop, so both numbers are accepted. With 382, no
        // archive is left in the out folder.
        QVERIFY(answers.numbers().last() == 382 || answers.numbers().last() == 380);
        if (answers.numbers().last() == 382) QCOMPARE(QDir(home.out.path()).entryList(QDir::Files).size(), 0);
    }
};

QV_QTEST(BackupWindowTest)
#include "BackupWindowTest.moc"
