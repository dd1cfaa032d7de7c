// The export window in its three modes: the CSV file written where the user chose, the online run with its
// questions and closing message, the refusals before anything is sent, and the editable grid.
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "controls/DBGrid.h"
#include "maintenance/FormOnlineDBInterface.h"
#include "maintenance/FormSuchen_Ersetzen.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using qv::MessageService;

namespace {

// Installs a message presenter that lives as long as this object and records each request's number
// and text. A request whose buttons include Yes is a question and gets `answer`; any other message
// gets Ok. Each test makes one `Answered` before it clicks, so that every message shown is
// recorded.
struct Answered {
    QList<int> numbers;
    QStringList texts;
    int answer = MessageService::Yes;
    Answered() {
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            numbers << r.number;
            texts << r.text;
            // `&` binds tighter than `?:`, so this tests for the Yes button first. A plain notice
            // gets Ok, while a Yes/No question gets whatever the test put into `answer`.
            return r.buttons & MessageService::Yes ? answer : int(MessageService::Ok);
        });
    }
    // The presenter lambda captures `this`, so it must be removed before the object dies.
    // Otherwise a later message would write into freed lists.
    ~Answered() { MessageService::setPresenter({}); }
};

// Builds a register with the tables the window reads, two animals of breed 1, and one owner row in
// `eigen`. The customer number passed in is stored in that row's `Update` column, and the window
// names its files from it.
struct Register {
    qv::test::TestDataFolder folder;
    Register(const char* customer) {
        // These tables are created empty; only `rasse`, `catstamm` and `eigen` get rows below.
        for (const char* t : {"catstamm", "rasse", "adr_dat", "farbe", "merkmale", "katzemerkmal", "titelbez",
                              "titelhund", "bilder", "bewert", "fellart", "wurfbuch", "deckbuch", "eigen"})
            folder.db->createTable(QString::fromLatin1(t));
        // Aron has Status 1 and Bella Status 0. Geschlecht '1' comes out as "m" in the CSV line
        // checked further down.
        folder.db->exec(
            QStringLiteral("INSERT INTO rasse (RCode, RName) VALUES (1, 'Berner Sennenhund');"
                           "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Rasse, Status) "
                           "VALUES (1, 'Aron', '1', 1, 1), (2, 'Bella', '2', 1, 0)"));
        // `Update` is quoted because it is an SQL keyword. The customer number is bound rather
        // than spliced in, so a value such as "../K42" is stored exactly as given.
        qv::Query own(*folder.db,
                      QStringLiteral("INSERT INTO eigen (Name, Vorname, \"Update\") VALUES ('Eigner', "
                                     "'Ida', :c)"));
        own.bindValue(QStringLiteral("c"), QString::fromLatin1(customer));
        own.exec();
    }
};

} // namespace

class OnlineDBInterfaceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void csvExportWritesTheChosenFile() {
        Register reg("K42");
        qv::test::ServicesFixture fx(*reg.folder.db);
        Answered messages;
        QTemporaryDir dir;
        TFormOnlineDBInterface w(fx.services);
        // The mode is set through the dynamic property "Modus"; the string "export" is mapped to
        // `Mode::Export`.
        w.setProperty("Modus", QStringLiteral("export"));
        QCOMPARE(w.mode(), TFormOnlineDBInterface::Mode::Export);
        QCOMPARE(w.windowTitle(), QStringLiteral("Export CSV-File"));
        QVERIFY(!w.BitBtnCSV->isHidden());
        QVERIFY(w.BitBtnUpload->isHidden());
        QVERIFY(w.GroupData->isHidden());
        QVERIFY(w.CheckPictures->isHidden() && !w.CheckPictures->isChecked());
        // Once a mode is set it stays: this later call is ignored and the window remains in
        // Export.
        w.setMode(TFormOnlineDBInterface::Mode::Upload); // fixed once
        QCOMPARE(w.mode(), TFormOnlineDBInterface::Mode::Export);

        // Cancelled: nothing written, the user is told.
        w.BitBtnCSVClick();
        // The fixture has no file answer yet, so the save dialog counts as cancelled. Message 171
        // is recorded and nothing is written.
        QCOMPARE(messages.numbers, QList<int>{171});
        // A name without extension gets ".CSV"; the owner of an own animal is the user.
        fx.fileAnswer = [&dir](const qv::FileRequest&) { return dir.filePath(QStringLiteral("hunde")); };
        w.BitBtnCSVClick();
        QFile f(dir.filePath(QStringLiteral("hunde.CSV")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        // Two CRLF line ends mean two records: Aron and Bella, with no header line. This shows
        // that Bella, whose Status is 0, is exported too.
        QCOMPARE(data.count("\r\n"), 2);
        // Aron's fields are the name, an empty field, "m" for sex '1', two empty fields, and then
        // the breed name looked up from `rasse` by code 1.
        QVERIFY(data.startsWith("Aron;;m;;;Berner Sennenhund;"));
        QVERIFY(data.contains(";Ida Eigner;"));
        // The list still holds only the cancel message, so a successful export shows no message at
        // all.
        QCOMPARE(messages.numbers, QList<int>{171});
    }

    void uploadAsksSendsAndReports() {
        Register reg("K42");
        qv::test::ServicesFixture fx(*reg.folder.db);
        Answered messages;
        TFormOnlineDBInterface w(fx.services);
        w.setProperty("Modus", QStringLiteral("upload"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Online - Datenbank"));
        QVERIFY(!w.BitBtnUpload->isHidden() && !w.BitBtnExample->isHidden() && w.BitBtnCSV->isHidden());
        // Switching to upload mode creates the `bilderupload` table, which `Register` did not
        // create.
        QVERIFY(reg.folder.db->tableExists(QStringLiteral("bilderupload")));
        // The example database's address is a setting.
        fx.settings.settingsFile().writeString(QStringLiteral("OnlineDatenbank"),
                                               QStringLiteral("Beispieldatenbank"),
                                               QStringLiteral("https://beispiel.invalid/db"));
        // The example button opens the address stored under section OnlineDatenbank, key
        // Beispieldatenbank. The fixture records the URL instead of opening it.
        w.BitBtnExampleClick();
        QCOMPARE(fx.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://beispiel.invalid/db"))});
        QStringList sent, folders;
        // This replaces the real transfer. It records each file's name and folder, and it fails
        // only for the address file adK42, which is used at the end of the test.
        w.transferSource = [&sent, &folders](const QString& file, QString*) {
            sent << QFileInfo(file).fileName();
            folders << QFileInfo(file).absolutePath();
            return !file.contains(QLatin1String("adK42"));
        };

        // In upload mode the same slot starts the online run. With no data box checked, message
        // 184 is shown and nothing else happens.
        w.BitBtnCSVClick(); // nothing chosen
        QCOMPARE(messages.numbers, QList<int>{184});
        w.CheckAnimals->setChecked(true);
        w.CheckPictures->setChecked(false);
        messages.answer = MessageService::No;
        w.BitBtnCSVClick(); // the question answered No
        QVERIFY(sent.isEmpty());
        messages.answer = MessageService::Yes;
        // The list is cleared so that `last()` below refers to this run only.
        messages.numbers.clear();
        w.BitBtnCSVClick();
        // Animals alone gives three files, each ending in K42, the customer number taken from the
        // owner row's `Update` field.
        QCOMPARE(sent, (QStringList{QStringLiteral("IDK42.csv"), QStringLiteral("mkK42.csv"),
                                    QStringLiteral("zbK42.csv")}));
        // 182 closes a run in which every transfer returned true.
        QCOMPARE(messages.numbers.last(), 182);
        // Made in the home folder and deleted once sent.
        QCOMPARE(folders.first(), QFileInfo(reg.folder.dir.path()).absoluteFilePath());
        QVERIFY(QDir(reg.folder.dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());

        // One file refused by the server: the closing message is the failure.
        w.CheckAddresses->setChecked(true);
        sent.clear();
        w.BitBtnCSVClick();
        // Checking addresses adds adK42, making four files. It is refused by the hook, but the
        // other three are still sent.
        QCOMPARE(sent.size(), 4);
        QCOMPARE(messages.numbers.last(), 183);
    }

    void customerNumberIsCheckedBeforeAnyFile() {
        // A customer number that contains path separators.
        Register reg("../K42");
        qv::test::ServicesFixture fx(*reg.folder.db);
        Answered messages;
        TFormOnlineDBInterface w(fx.services);
        w.setMode(TFormOnlineDBInterface::Mode::Upload);
        bool called = false;
        // `return called = true` both sets the flag and reports success, so any call at all would
        // show up.
        w.transferSource = [&called](const QString&, QString*) { return called = true; };
        w.CheckAnimals->setChecked(true);
        w.BitBtnCSVClick();
        QVERIFY(!called);
        // 441 is shown before any file is written or handed to the transfer.
        QCOMPARE(messages.numbers.last(), 441);
    }

    void editModeMakesTheGridEditableAfterTheQuestion() {
        Register reg("K42");
        qv::test::ServicesFixture fx(*reg.folder.db);
        Answered messages;
        TFormOnlineDBInterface w(fx.services);
        w.setProperty("Modus", QStringLiteral("edit"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tierdatenbank editieren"));
        QVERIFY(w.GroupOptions->isHidden() && w.GroupData->isHidden());
        QVERIFY(!w.BitBtnEdit->isHidden() && !w.BitBtnSearch->isHidden());
        // The grid starts read-only in edit mode; only the question asked by the edit button
        // unlocks it.
        QVERIFY(w.Grid->isReadOnly());
        messages.answer = MessageService::No;
        w.BitBtnEditClick();
        QVERIFY(w.Grid->isReadOnly());
        messages.answer = MessageService::Yes;
        w.BitBtnEditClick();
        QVERIFY(!w.Grid->isReadOnly());
        QCOMPARE(w.BitBtnEdit->text(), QStringLiteral("Editieren beenden"));
        // The computed columns cannot be changed and look so; the stored ones keep the grid's colours.
        const auto background = [&w](const char* field) {
            for (int c = 0; c < w.Grid->columns().size(); ++c)
                if (w.Grid->columnField(c) == QLatin1String(field))
                    return w.Grid->model()->data(w.Grid->model()->index(0, c), Qt::BackgroundRole);
            return QVariant();
        };
        // RasseAnz is a computed column, so it gets its own background.
        QVERIFY(background("RasseAnz").isValid());
        QVERIFY(!background("Name").isValid());
        // An edit goes straight to the animal table.
        const QModelIndex name = w.Grid->model()->index(0, 1);
        QCOMPARE(w.Grid->columnField(1), QStringLiteral("Name"));
        // `setData` succeeds only because the grid is editable at this point.
        QVERIFY(w.Grid->model()->setData(name, QStringLiteral("Arko"), Qt::EditRole));
        w.BitBtnEditClick(); // back to read-only: the pending edit is posted
        // The stored value is read with a separate query, so this checks the table itself and not
        // just the grid's model.
        qv::Query q(*reg.folder.db, QStringLiteral("SELECT Name FROM catstamm WHERE LaufendeNummer = 1"));
        q.open();
        QCOMPARE(q.value(0).toString(), QStringLiteral("Arko"));
        QVERIFY(w.Grid->isReadOnly());
        QCOMPARE(w.BitBtnSearch->text(), QStringLiteral("Suchen"));
        // Sorting by a column title; a column without an index leaves the order.
        w.GridTitleClick(QStringLiteral("Name"));
        // Clicking the Name title switches the table to the index Nameidx.
        QCOMPARE(w.Grid->table()->indexName(), QStringLiteral("Nameidx"));
        w.GridTitleClick(QStringLiteral("ChipNr"));
        // ChipNr has no index, so the click is ignored and Nameidx stays in use.
        QCOMPARE(w.Grid->table()->indexName(), QStringLiteral("Nameidx"));
        // The button opens the grid's search window, searching only while the table is not edited.
        w.BitBtnSearchClick();
        QVERIFY(w.searchWindow() && w.searchWindow()->isVisible());
        // 1 is the same mode the search dialog reports when replacing is not offered.
        QCOMPARE(w.searchWindow()->mode(), 1);
        w.searchWindow()->close();
    }
};

QV_QTEST(OnlineDBInterfaceWindowTest)
#include "OnlineDBInterfaceWindowTest.moc"
