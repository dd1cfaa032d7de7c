// The program's start and end and the main window, driven through the real start-up sequence on a
// temporary home folder.
#include "AppFixture.h"

#include "app/HomeFolder.h"
#include "app/ReminderIndicator.h"
#include "controls/DBGrid.h"
#include "controls/ProgramServices.h"
#include "office/FormWarnungen.h"
#include "platform/SingleInstance.h"
#include "register/CatStamm.h"
#include "settings/IniFile.h"
#include "storage/Table.h"
#include <QTemporaryDir>
#include <QToolBar>

#include "QtTestMain.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

using namespace qv;
using qv::test::AppHome;

// QtTest runs these slots in the order declared here, not the order of their definitions below;
// each builds its own AppHome, so none depends on another.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void gaugeRunsThroughEveryValueInOrder();
    void badSettingsAreReportedOnceAndTheDefaultsUsed();
    void helpPageNamesTheMenusOfEachLanguage();
    void helpWithoutBrowserSaysSoAndNamesThePage();
    void emptyRegisterStartsWithANewAnimal();
    void newHomeTakesTheWindowSizeFromTheScreen();
    void windowsCarryTheProgramsIcons();
    void missingRegisterEndsWithTheBilingualMessage();
    void missingSettingsFileEndsWithMessage25();
    void busyHomeFolderEndsTheStart();
    void exitQuestion();
    void exitQuestionInDutchWithoutMessageTable();
    void guardWithStandInWindows();
    void windowsAreCreatedOnceAndForgottenWhenFreed();
    void recentAnimalsRoundTripThroughTheSettingsFile();
    void listFilterSortAndTypingSearch();
    void rowColoursFollowMerkmalvorTop();
    void remindersAreCountedAndOpenFromTheMenu();
};

// The start reports each step through the gauge list; the window title joins the program name with
// the first and last name from the eigen table.
void MainWindowTest::gaugeRunsThroughEveryValueInOrder() {
    AppHome home(true, true, false); // no help pages: told, and the start goes on
    home.exec(QStringLiteral("UPDATE eigen SET Vorname = 'Erika', Name = 'Muster'"));
    QList<int> gauge;
    auto main = home.start(&gauge);
    QVERIFY(main);
    // Steps of 5 up to 60, then steps of 10 up to 100: sixteen values, each once and rising.
    QCOMPARE(gauge, (QList<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100}));
    QCOMPARE(main->windowTitle(), QStringLiteral("Quenvora  <Erika Muster>"));
    // Message 179 tells that the help pages are missing; the start still ends with a window.
    QVERIFY(home.numbers().contains(179));
    QVERIFY(main->globalData());
    // Any busy cursor set during the start has been removed again.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Without a register the start stops after the first step with one error written in German and in
// English.
void MainWindowTest::missingRegisterEndsWithTheBilingualMessage() {
    AppHome home(false);
    QList<int> gauge;
    auto main = home.start(&gauge);
    QVERIFY(!main);
    QCOMPARE(gauge, QList<int>{5});
    QCOMPARE(home.messages.size(), 1);
    const QString text = home.messages.first().text;
    QVERIFY(text.contains(QStringLiteral("keine Tierdatenbank vorhanden")));
    QVERIFY(text.contains(QStringLiteral("the animal database does not exists")));
    // Each language's part names the program's own path once, so it appears twice.
    QCOMPARE(text.count(QCoreApplication::applicationFilePath()), 2);
    QCOMPARE(home.messages.first().kind, MessageService::Kind::Error);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// With the register but no settings file the start reaches 55 and ends on message 25 alone.
void MainWindowTest::missingSettingsFileEndsWithMessage25() {
    AppHome home(true, false);
    QList<int> gauge;
    auto main = home.start(&gauge);
    QVERIFY(!main);
    QCOMPARE(gauge.last(), 55);
    QCOMPARE(home.numbers(), QList<int>{25});
}

void MainWindowTest::busyHomeFolderEndsTheStart() {
    AppHome home;
    // A first holder takes the lock on the home folder, so a second holder on the same folder
    // cannot.
    SingleInstance other(home.paths.homeDir());
    QVERIFY(other.tryAcquire());
    SingleInstance ours(home.paths.homeDir());
    StartupSequence seq(home.paths, &ours);
    // run returns false and the user is told that the folder is in use.
    QVERIFY(!seq.run(false));
    QCOMPARE(home.texts(), QStringList{QStringLiteral("Verzeichnis ist in Benutzung!")});
}

// Closing asks message 16 with Yes and No; answering No keeps the window open and running.
void MainWindowTest::exitQuestion() {
    AppHome home;
    auto main = home.start();
    QVERIFY(main);
    main->show();
    home.messages.clear();
    home.answer = MessageService::No;
    QVERIFY(!main->close());
    QVERIFY(main->isVisible());
    QVERIFY(!main->ProgrammEnde);
    QCOMPARE(home.numbers(), QList<int>{16});
    QCOMPARE(home.messages.first().buttons, MessageService::Yes | MessageService::No);

    // After an index reconstruction nothing is asked; the user is told to start again.
    home.messages.clear();
    // With this flag set the close goes through without asking, marks ProgrammEnde, and the guard
    // then answers 10.
    main->indexrekonstruktion = true;
    QVERIFY(main->close());
    QCOMPARE(home.texts(), QStringList{QStringLiteral("Programm wird beendet! Bitte neu starten!")});
    QVERIFY(main->ProgrammEnde);
    QCOMPARE(main->CheckFormOpen(), 10);
}

void MainWindowTest::exitQuestionInDutchWithoutMessageTable() {
    AppHome home;
    auto main = home.start();
    QVERIFY(main);
    // Closing the message table leaves only the built-in texts; with the Dutch base the exit
    // question then comes as the English text compared below.
    LanguageService::instance().closeMessages();
    SprachBasis = BaseDutch;
    home.messages.clear();
    home.answer = MessageService::No;
    QVERIFY(!main->close());
    QCOMPARE(home.texts(), QStringList{QStringLiteral("Exit program!")});
}

void MainWindowTest::guardWithStandInWindows() {
    AppHome home;
    auto main = home.start();
    QVERIFY(main);
    home.messages.clear();
    main->registerChildWindow(new QWidget, QStringLiteral("FormBuchfuehrung"));
    QCOMPARE(main->CheckFormOpen(), 2);
    // Here the message shown has the same number as the code returned.
    QCOMPARE(home.numbers(), QList<int>{2});
    main->registerChildWindow(new QWidget, QStringLiteral("FormZwingerregister"));
    QCOMPARE(main->CheckFormOpen(), 2); // bookkeeping comes later in the list
    QCOMPARE(main->CheckFormOpen(QStringLiteral("FormBuchfuehrung")), 1);
    home.messages.clear();
    // The ohneMeldung argument gets the code without any message being shown.
    QCOMPARE(main->CheckFormOpen(QStringLiteral("ohneMeldung")), 2);
    QVERIFY(home.messages.isEmpty());

    // With the address book open, "Rassen" tells 138 and opens nothing.
    int created = 0;
    // A counting factory replaces the real window, so the test can see whether the command would
    // have opened anything.
    main->setWindowFactory(QStringLiteral("Rassen"), [&created](qv::ProgramServices&) {
        ++created;
        return new QWidget;
    });
    // Deleting the registered widgets must remove them from the guard, which then reports nothing
    // open.
    delete main->childWindow(QStringLiteral("FormBuchfuehrung"));
    delete main->childWindow(QStringLiteral("FormZwingerregister"));
    QCOMPARE(main->CheckFormOpen(), 0);
    main->registerChildWindow(new QWidget, QStringLiteral("Adressenverwaltung"));
    home.messages.clear();
    // The action stays enabled; the refusal comes only when it is triggered, as message 138.
    QVERIFY(main->action(QStringLiteral("Rassen1"))->isEnabled());
    main->action(QStringLiteral("Rassen1"))->trigger();
    QCOMPARE(home.numbers(), QList<int>{138});
    QCOMPARE(created, 0);
}

// The command opens its window through the factory once; a second trigger while that window is
// open neither blocks nor creates another.
void MainWindowTest::windowsAreCreatedOnceAndForgottenWhenFreed() {
    AppHome home;
    auto main = home.start();
    QVERIFY(main);
    int created = 0;
    main->setWindowFactory(QStringLiteral("FormStatistikMerkmaleDatei"), [&created](qv::ProgramServices&) {
        ++created;
        return new QWidget;
    });
    QVERIFY(main->action(QStringLiteral("MerkmaleAllerTiere"))->isEnabled());
    main->action(QStringLiteral("MerkmaleAllerTiere"))->trigger();
    main->action(QStringLiteral("MerkmaleAllerTiere"))->trigger(); // own window: does not block itself
    QCOMPARE(created, 1);
    QVERIFY(!main->pShowCats->isVisible() || !main->isVisible());
    // The lookup by name ignores case.
    QWidget* w = main->childWindow(QStringLiteral("formstatistikmerkmaledatei"));
    QVERIFY(w);
    // Deleting the window must drop it from the open windows, so the next trigger builds a new
    // one.
    delete w;
    QVERIFY(!main->isFormOpen(QStringLiteral("FormStatistikMerkmaleDatei")));
    main->action(QStringLiteral("MerkmaleAllerTiere"))->trigger();
    QCOMPARE(created, 2);
}

void MainWindowTest::recentAnimalsRoundTripThroughTheSettingsFile() {
    AppHome home;
    home.exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Status) VALUES "
                             "(5, 'Asta', '2', 1), (6, 'Asta vom Hof', '2', 1)"));
    auto main = home.start();
    QVERIFY(main);
    // The animal window has shown its first animal at the start; begin with an empty list.
    tsysteminfo::instance().LastCats.fill(QStringLiteral("{}"));
    // Rebuilding the menus from the emptied list clears the entries left by the first animal shown
    // at the start.
    main->AktualisiereLastCatsMenues();
    main->onAnimalShown(QStringLiteral("Asta vom Hof"), 6);
    main->onAnimalShown(QStringLiteral("Asta"), 5); // part of the other name, still another animal
    main->onAnimalShown(QStringLiteral("Asta"), 5); // listed: nothing changes
    // Two entries: the name Asta inside "Asta vom Hof" does not count as the same animal, and
    // repeating number 5 adds nothing.
    QCOMPARE(main->NewItems.size(), 2);
    QCOMPARE(main->NewItems.first()->text(), QStringLiteral("Asta {5}"));

    // A second settings object reads the file from disk, which shows that each change was saved at
    // once without a save call in the test.
    tsysteminfo reread(home.paths.configDir());
    reread.loadFile(QRect(0, 0, 1280, 1024));
    QCOMPARE(reread.LastCats[0], QStringLiteral("Asta {5}"));
    QCOMPARE(reread.LastCats[1], QStringLiteral("Asta vom Hof {6}"));
    QCOMPARE(reread.LastCats[2], QStringLiteral("{}"));

    // A new start builds the menu from the file; choosing an entry positions the list on it.
    main.reset();
    main = home.start();
    QCOMPARE(main->NewItems.size(), 2);
    int moved = 0;
    connect(&main->services(), &qv::ProgramServices::currentAnimalChanged, this,
            [&moved](int num) { moved = num; });
    // Triggering entry 1 announces animal 6 and moves the list to it.
    main->NewItems[1]->trigger();
    QCOMPARE(moved, 6);
    QCOMPARE(main->listNumber(), 6);

    // A deleted animal positions nothing.
    moved = 0;
    QVERIFY(main->positionList(6));
    const int before = main->listNumber();
    // The row is deleted directly in the database; noteChange and refresh let the list drop it
    // before its menu entry is tried.
    main->database().exec(QStringLiteral("DELETE FROM catstamm WHERE LaufendeNummer = 5"));
    main->database().noteChange();
    main->TableAnzeige->refresh();
    // Entry 0 names the deleted animal 5, so neither a signal nor a move may follow.
    main->NewItems[0]->trigger();
    QCOMPARE(moved, 0);
    QCOMPARE(main->listNumber(), before);
}

void MainWindowTest::listFilterSortAndTypingSearch() {
    AppHome home;
    home.exec(
        QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Rufname, Geschlecht, Status) VALUES "
                       "(1, 'Bella vom Bach', 'Zora', '2', 1), (2, 'Anton vom Berg', 'Yogi', '1', 2),"
                       "(3, 'Cäsar aus der Au', 'Xaver', '1', 4), (4, 'Benno vom Bach', 'Amigo', '1', 1)"));
    {
        // Written and saved in its own scope before the start, so the start reads status filter
        // "12", which lets in statuses 1 and 2 and keeps out Cäsar with status 4.
        tsysteminfo s(home.paths.configDir());
        s.loadFile({});
        s.Status = QStringLiteral("12");
        s.saveAll();
    }
    auto main = home.start();
    QVERIFY(main);
    DBGrid* grid = main->DBGrid1;
    auto column = [grid](int col) {
        QStringList v;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            v << grid->model()->index(r, col).data().toString();
        return v;
    };
    QCOMPARE(column(0), (QStringList{QStringLiteral("Anton vom Berg"), QStringLiteral("Bella vom Bach"),
                                     QStringLiteral("Benno vom Bach")}));
    QCOMPARE(grid->columnField(0), QStringLiteral("Name"));

    // Typing moves to the nearest name; Escape starts a new search.
    grid->setFocus();
    // "ben" goes to Benno vom Bach, number 4, on row 2 of the three rows shown.
    QTest::keyClicks(grid, QStringLiteral("ben"));
    QCOMPARE(main->listNumber(), 4);
    QCOMPARE(grid->currentIndex().row(), 2);
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(main->suchName.isEmpty());
    // After Escape the search starts over, so "a" finds Anton vom Berg, number 2.
    QTest::keyClicks(grid, QStringLiteral("a"));
    QCOMPARE(main->listNumber(), 2);

    // Sorted by call name, all status values: the call name column is shown.
    tsysteminfo::instance().index = QStringLiteral("RufnaIdx");
    tsysteminfo::instance().Status = QStringLiteral("alle");
    // setzen applies the changed index and status filter to the list; with RufnaIdx the first
    // column becomes the call name and all four animals come back.
    main->setzen();
    QCOMPARE(grid->columnField(0), QStringLiteral("Rufname"));
    QCOMPARE(column(0), (QStringList{QStringLiteral("Amigo"), QStringLiteral("Xaver"), QStringLiteral("Yogi"),
                                     QStringLiteral("Zora")}));

    // Double click tells the followers of the current animal.
    int moved = 0;
    connect(&main->services(), &qv::ProgramServices::currentAnimalChanged, this,
            [&moved](int num) { moved = num; });
    // First by call name is Amigo, which is Benno vom Bach, number 4.
    main->TableAnzeige->first();
    main->DBGrid1DblClick();
    QCOMPARE(moved, 4);
}

void MainWindowTest::rowColoursFollowMerkmalvorTop() {
    AppHome home;
    // Colour numbers keep red in the low byte: 0x0000FF is red, 0xFF0000 blue.
    home.exec(QStringLiteral(
        "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Status) VALUES (1, 'Beide', '1', 1),"
        "(2, 'Nur Top', '1', 1), (3, 'Keine', '1', 1);"
        "DELETE FROM topkatze; DELETE FROM katzemerkmal;"
        "INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe) VALUES (90, 'Testmerkmal', 16711680);"
        "INSERT INTO topkatze (Katze, Farbe) VALUES (1, 255), (2, 65280);"
        "INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (1, 90)"));
    auto main = home.start();
    QVERIFY(main);
    tsysteminfo::instance().MerkmalvorTop = true;
    // With MerkmalvorTop the trait colour 16711680 (0xFF0000, blue by the rule above) beats the
    // top-animal colour 255, which is red.
    QCOMPARE(main->rowColour(1), QColor(0, 0, 255)); // trait colour wins
    // Animal 2 has only a top colour, 65280 = 0x00FF00, which is green.
    QCOMPARE(main->rowColour(2), QColor(0, 255, 0));
    // Animal 3 has neither, which yields an invalid colour.
    QVERIFY(!main->rowColour(3).isValid());
    tsysteminfo::instance().MerkmalvorTop = false;
    QCOMPARE(main->rowColour(1), QColor(255, 0, 0)); // top-animal colour wins
    // TableTopKatzeLaden returns the stored number as it is, and 0 for an animal without a top
    // entry.
    QCOMPARE(main->TableTopKatzeLaden(1), 255);
    QCOMPARE(main->TableTopKatzeLaden(3), 0);
}

void MainWindowTest::remindersAreCountedAndOpenFromTheMenu() {
    AppHome home;
    home.exec(
        QStringLiteral(
            "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Status) VALUES (1, 'Bella', '2', 1);"
            "INSERT INTO impfung (Katze, Datum, Impfung, NeuAm) VALUES (1, '2025-01-01', 'SHPPi', '%1')")
            .arg(QDate::currentDate().addDays(2).toString(Qt::ISODate)));
    auto main = home.start();
    QVERIFY(main);
    main->updateReminderCount();
    QCOMPARE(main->Reminders->count(), 1);
    QVERIFY(!main->Reminders->isHidden());
    QCOMPARE(main->Reminders->LabelDue->text(), QStringLiteral("1"));

    // With a vaccination due, the menu opens the reminder window on its vaccination panel.
    main->action(QStringLiteral("Erinnerungen"))->trigger();
    auto* window = main->findChild<TFormWarnungen*>();
    QVERIFY(window);
    QCOMPARE(window->panel(), Reminders::Panel::Vaccinations);
    delete window;

    // Once the vaccination is given, the menu says that nothing is due and the count goes.
    main->services().database().exec(QStringLiteral("DELETE FROM impfung"));
    home.messages.clear();
    main->action(QStringLiteral("Erinnerungen"))->trigger();
    // The same trigger also recounts: no window, message 350, and the indicator hidden.
    QCOMPARE(home.numbers(), QList<int>{350});
    QVERIFY(!main->findChild<TFormWarnungen*>());
    QCOMPARE(main->Reminders->count(), 0);
    QVERIFY(main->Reminders->isHidden());

    // The program icon carries the count in a red disc.
    QPixmap white(32, 32);
    white.fill(Qt::white);
    // Pixel (30, 9) lies in the top-right area where the disc is drawn; with count 3 it must be
    // clearly red.
    const QImage badge = ReminderIndicator::badged(QIcon(white), 3).pixmap(32, 32).toImage();
    const QColor corner = badge.pixelColor(30, 9);
    QVERIFY(corner.red() > 150 && corner.green() < 100);
    // A count of 0 leaves the icon unchanged, so the same pixel stays white.
    QCOMPARE(ReminderIndicator::badged(QIcon(white), 0).pixmap(32, 32).toImage().pixelColor(30, 9),
             QColor(Qt::white));
}

QV_QTEST(MainWindowTest)

// A settings file with an order that is no index of the register and a pedigree depth out of range: the
// program starts on the defaults and says so once.
void MainWindowTest::badSettingsAreReportedOnceAndTheDefaultsUsed() {
    // Three bad values go into the settings file before the start: two sort orders and a pedigree
    // depth of 9.
    test::AppHome home;
    IniFile ini(home.paths.settingsFile());
    ini.writeString(QStringLiteral("Stammdaten"), QStringLiteral("Sortierung"), QStringLiteral("KeinIndex"));
    ini.writeString(QStringLiteral("Auswahlfenster"), QStringLiteral("Sortierung"), QStringLiteral("Kaputt"));
    ini.writeString(QStringLiteral("Stammbaum"), QStringLiteral("Generation"), QStringLiteral("9"));
    auto main = home.start();
    QVERIFY(main);
    // All three are gathered into one warning rather than one message each.
    QCOMPARE(home.messages.size(), 1);
    QCOMPARE(home.messages.first().kind, MessageService::Kind::Warning);
    const QString text = home.messages.first().text;
    for (const char* part : {"KeinIndex", "Kaputt", "Generation"})
        QVERIFY2(text.contains(QLatin1String(part)), qPrintable(text));
    // Warnungen ends up empty, so nothing of this is kept for a later report.
    QVERIFY(tsysteminfo::instance().Warnungen.isEmpty());
    // Falling back to the defaults still leaves the animal window with a current animal.
    QVERIFY(main->animalWindow() && main->animalWindow()->currentAnimal() >= 0);
}

// The help page's menu paths ("Hund / Suchen") lead to commands of the menu in the section's language.
void MainWindowTest::helpPageNamesTheMenusOfEachLanguage() {
    QFile page(Paths::shippedData(QStringLiteral("help/index.html")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Captures each section's language code and its body across line breaks, thanks to
    // DotMatchesEverythingOption; the lazy .*? stops at the first closing tag.
    const QRegularExpression section(QStringLiteral(R"re(<section lang="(\w+)">(.*?)</section>)re"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression menuPath(QStringLiteral(R"re(<em class="menu">([^<]+)</em>)re"));
    // Section codes map to the settings' language names; each section gets its own home started in
    // that language.
    const QMap<QString, QString> languages{{QStringLiteral("de"), QStringLiteral("Deutsch")},
                                           {QStringLiteral("en"), QStringLiteral("Englisch")},
                                           {QStringLiteral("nl"), QStringLiteral("Holländisch")}};
    int checked = 0;
    for (auto s = section.globalMatch(html); s.hasNext();) {
        const auto m = s.next();
        test::AppHome home;
        IniFile(home.paths.settingsFile())
            .writeString(QStringLiteral("System"), QStringLiteral("Sprache"), languages.value(m.captured(1)));
        auto main = home.start();
        QVERIFY(main);
        for (auto p = menuPath.globalMatch(m.captured(2)); p.hasNext();) {
            // A path such as "Hund / Suchen" is walked from the menu bar, one menu level per step.
            const QStringList steps = p.next().captured(1).split(QStringLiteral(" / "));
            QList<QAction*> level = main->menuBar()->actions();
            QAction* found = nullptr;
            for (const QString& step : steps) {
                found = nullptr;
                for (QAction* a : level)
                    if (a->isVisible() && QString(a->text()).remove(u'&') == step) found = a;
                QVERIFY2(found, qPrintable(m.captured(1) + QStringLiteral(": ") + step +
                                           QStringLiteral(" of ") + steps.join(QStringLiteral(" / "))));
                // A step whose action has no submenu leaves nothing to search, so any further step
                // fails.
                level = found->menu() ? found->menu()->actions() : QList<QAction*>();
            }
            ++checked;
        }
    }
    // At least 12 menu paths across all sections must have been checked, so a page whose markup no
    // longer matches cannot pass empty.
    QVERIFY(checked >= 12);
}

// The help page exists but no browser opens it: the user is told so, with the page's path; a missing
// page is message 179.
void MainWindowTest::helpWithoutBrowserSaysSoAndNamesThePage() {
    test::AppHome home;
    auto main = home.start();
    QVERIFY(main);
    home.messages.clear();
    // An opener that always fails stands for a system without a browser.
    main->services().setUrlOpener([](const QUrl&) { return false; });
    QVERIFY(!main->services().showHelp(1001));
    QCOMPARE(home.messages.size(), 1);
    QVERIFY(home.messages.first().text.contains(QStringLiteral("kein Browser")));
    QVERIFY(home.messages.first().text.contains(QStringLiteral("index.html")));
    home.messages.clear();
    // Removing the page itself turns the same call into message 179.
    QFile::remove(home.paths.inHome(QStringLiteral("Help/index.html")));
    QVERIFY(!main->services().showHelp(1001));
    QCOMPARE(home.numbers(), QList<int>{179});
}

// An empty register starts in the new-animal state with its defaults: typing a name and saving stores a
// real animal (with a status), and the caption says that a new animal is being entered.
void MainWindowTest::emptyRegisterStartsWithANewAnimal() {
    test::AppHome home;
    auto main = home.start();
    QVERIFY(main);
    // The animal window is registered under CatStamm at the start.
    auto* tier = qobject_cast<TCatStamm*>(main->childWindow(QStringLiteral("CatStamm")));
    QVERIFY(tier);
    // With no animals it waits in Insert state, and its caption is message 14.
    QVERIFY(tier->DBCatStamm()->state() == Table::State::Insert);
    QCOMPARE(tier->caption(), MeldungHolen(14));
    tier->DBCatStamm()->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Erste Hündin"));
    tier->DBCatStamm()->fieldByName(QStringLiteral("Geschlecht")).setAsString(QStringLiteral("2"));
    // postInput stores the record; the status is filled in by the defaults, not by the test.
    QVERIFY(tier->postInput());
    // A separate connection reads the data folder, so the check sees what reached the stored data
    // rather than the window's own record.
    Database db;
    db.open(home.paths.dataDir());
    Query q(db, QStringLiteral("SELECT Name, Status FROM catstamm"));
    q.open();
    QCOMPARE(q.rows().size(), 1);
    QCOMPARE(q.value(0).toString(), QStringLiteral("Erste Hündin"));
    QVERIFY(!q.value(1).isNull());
}

// A new home folder leaves the window size to the first start, which takes it from the screen's work area
// (the settings' default for a 1600 x 1000 screen, not 800 x 600).
void MainWindowTest::newHomeTakesTheWindowSizeFromTheScreen() {
    QTemporaryDir dir;
    const Paths paths(dir.path() + QStringLiteral("/home"), dir.path() + QStringLiteral("/cfg"));
    HomeFolder::create(paths);
    QVERIFY(QFile::exists(paths.settingsFile()));
    QVERIFY(
        !IniFile(paths.settingsFile()).valueExists(QStringLiteral("System"), QStringLiteral("Aufloesung")));
    tsysteminfo settings(paths.configDir());
    settings.loadFile(QRect(0, 0, 1600, 1000));
    QCOMPARE(settings.Aufloesung, QStringLiteral("1152x864"));
}

// The program's icon on its windows and a drawn picture on every tool-bar button.
void MainWindowTest::windowsCarryTheProgramsIcons() {
    test::AppHome home;
    auto main = home.start();
    QVERIFY(main);
    QVERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull());
    int buttons = 0;
    // Separators carry no picture and are skipped; every other action must yield a 24 x 24 pixmap,
    // and a failure names it by its object name.
    for (QAction* a : main->ToolBar->actions()) {
        if (a->isSeparator()) continue;
        ++buttons;
        QVERIFY2(!a->icon().pixmap(24, 24).isNull(), qPrintable(a->objectName()));
    }
    // At least 19 buttons, so a tool bar that came up empty fails.
    QVERIFY(buttons >= 19);
}

#include "MainWindowTest.moc"
