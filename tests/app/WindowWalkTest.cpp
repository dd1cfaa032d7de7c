// The window walk: the real program on the sample register, in German, English and Dutch, driven as a
// user drives it. Every enabled command of the menu and the tool bar is run; a window it opens is
// checked to fit the client area at 1280 x 800, brought to the front after another program was in
// front, left through a message box, and closed by its own button and by its frame. After each step no
// message may have appeared that was not asked for, and no empty frame may remain.
//
// It runs on a real display when the test is started through with-display.sh (Xvfb and a window
// manager), otherwise on the offscreen platform.

#include "AppFixture.h"
#include "QtTestMain.h"
#include "SampleRegister.h"
#include "app/Pelvora.h"
#include "controls/DBNavigatorBar.h"
#include "controls/ProgramServices.h"
#include "settings/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace qv;

namespace {

// Commands that leave the program or start another one: not part of the walk.
const QStringList kNotWalked = {
    QStringLiteral("Beenden"),
    QStringLiteral("Textverarbeitung"),
    QStringLiteral("UpdateDownload"),
    // Record operations of the animal window, tested with it.
    QStringLiteral("Neuaufnahme"),
    QStringLiteral("Duplizieren"),
    QStringLiteral("Speichern"),
    QStringLiteral("KatzeLoeschen"),
};

// A printout's own refusals: the animal shown lacks what the form prints (its sex, show results, litter
// or mating book entries) or the printout is not part of the program yet. They answer a print command.
const QList<int> kPrintRefusals = {73, 165, 195, 219, 220, 480};

bool onlyPrintRefusals(const QList<MessageService::Request>& messages, qsizetype from) {
    for (qsizetype i = from; i < messages.size(); ++i)
        if (!kPrintRefusals.contains(messages[i].number)) return false;
    return true;
}

QString describe(const QList<MessageService::Request>& messages, qsizetype from) {
    QStringList out;
    for (qsizetype i = from; i < messages.size(); ++i)
        out << QStringLiteral("%1 \"%2\"").arg(messages[i].number).arg(messages[i].text);
    return out.join(QStringLiteral("; "));
}

} // namespace

class WindowWalkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppHome> m_home;
    std::unique_ptr<TPelvora> m_main;
    QMap<QString, QStringList> m_visibleCommands; // per language
    QStringList m_opened;                         // windows the walk opened

    QMdiArea* area() const { return m_main->mdiArea(); }

    // Frames without a shown window inside.
    QStringList emptyFrames() const {
        QStringList out;
        for (QMdiSubWindow* sub : area()->subWindowList())
            if (!sub->widget() || (sub->isVisible() && !sub->widget()->isVisible()))
                out << sub->windowTitle();
        return out;
    }
    QList<QMdiSubWindow*> frames() const { return area()->subWindowList(); }

    void settle(int ms = 30) {
        QTest::qWait(ms);
        QCoreApplication::processEvents();
    }

    // Another program comes to the front and goes again.
    void otherProgramInFrontAndBack() {
        QWidget other;
        other.setWindowTitle(QStringLiteral("Other program"));
        other.resize(300, 200);
        other.show();
        other.activateWindow();
        settle(60);
        other.close();
        m_main->activateWindow();
        settle(60);
    }

    // A modal message box over the window, answered by the user.
    void messageBoxAnswered() {
        QTimer::singleShot(80, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        QMessageBox::information(m_main.get(), QStringLiteral("Walk"), QStringLiteral("A message"));
        settle(60);
    }

    // The button that closes the window: its name ends with the word ("BitBtnZurueck", "BitBtnEnde"), so a
    // calendar button ("...Kalender") is never taken for it.
    QAbstractButton* ownCloseButton(QWidget* w) const {
        static const QRegularExpression name(QStringLiteral("(Zurueck|Schliessen|Schließen|Close|Ende)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (name.match(b->objectName()).hasMatch() && b->isVisibleTo(w) && b->isEnabled()) return b;
        return nullptr;
    }

    // Every navigator bar shows first, previous, next, last, mark and go to mark.
    static QStringList navigatorProblems(QWidget* w, const QString& command) {
        QStringList out;
        const TButtonSet six = navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto});
        for (TDBNavigatorSpec* bar : w->findChildren<TDBNavigatorSpec*>())
            if (bar->VisibleButtons() != six)
                out << QStringLiteral("%1: %2 shows navigator buttons %3")
                           .arg(command, w->objectName(),
                                QString::fromStdString(bar->VisibleButtons().to_string()));
        return out;
    }

    void startIn(const char* language) {
        m_main.reset();
        m_home.reset(); // the old home's message presenter goes before the new one comes
        m_home = std::make_unique<test::AppHome>();
        m_home->answer = MessageService::No;
        {
            Database db;
            db.open(m_home->paths.dataDir());
            SampleRegister::fill(db);
        }
        IniFile ini(m_home->paths.settingsFile());
        ini.writeString(QStringLiteral("System"), QStringLiteral("Sprache"), QString::fromUtf8(language));
        // The maker's pages and mailbox, so that the internet commands open them.
        ini.writeString(QStringLiteral("System"), QStringLiteral("Herstellerseite"),
                        QStringLiteral("https://www.example.org/"));
        ini.writeString(QStringLiteral("System"), QStringLiteral("Supportadresse"),
                        QStringLiteral("support@example.org"));
        m_main = m_home->start();
        QVERIFY(m_main);
        ProgramServices& services = m_main->services();
        services.setUrlOpener([](const QUrl&) { return true; });
        services.setDialogAnswer([](QDialog&) { return int(QDialog::Rejected); });
        services.setFileAnswer([](const FileRequest&) { return QString(); });
        m_main->resize(1280, 800);
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->FensterAnpassen();
        settle(100);
        m_home->messages.clear();
    }

    void walkOne(const QString& language) {
        QStringList visible;
        QStringList problems;
        const QList<QAction*> actions = m_main->commandActions();
        QStringList names;
        for (QAction* a : actions)
            if (!a->isSeparator()) names << a->objectName();
        names.sort();
        for (const QString& name : names) {
            QAction* a = m_main->action(name);
            if (!a || !a->isVisible()) continue;
            visible << name;
            if (!a->isEnabled() || kNotWalked.contains(name)) continue;
            const int before = int(frames().size());
            const qsizetype messagesBefore = m_home->messages.size();
            a->trigger();
            settle();
            if (m_home->messages.size() != messagesBefore &&
                !onlyPrintRefusals(m_home->messages, messagesBefore))
                problems << QStringLiteral("%1: message on opening: %2")
                                .arg(name, describe(m_home->messages, messagesBefore));
            const QList<QMdiSubWindow*> now = frames();
            if (now.size() <= before) {
                if (!emptyFrames().isEmpty())
                    problems << QStringLiteral("%1: empty frame %2").arg(name, emptyFrames().join(u','));
                continue;
            }
            QMdiSubWindow* sub = now.last();
            QWidget* w = sub->widget();
            const QString title = w ? w->objectName() : QStringLiteral("?");
            m_opened << title;
            const QSize client = area()->viewport()->size();
            if (sub->geometry().right() > client.width() + 2 ||
                sub->geometry().bottom() > client.height() + 2)
                problems << QStringLiteral("%1: %2 (%3x%4 at %5,%6) leaves the client area %7x%8")
                                .arg(name, title)
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(client.width())
                                .arg(client.height());
            if (w && (w->minimumSizeHint().width() > client.width() ||
                      w->minimumSizeHint().height() > client.height()))
                problems << QStringLiteral("%1: %2 needs %3x%4, more than the client area")
                                .arg(name, title)
                                .arg(w->minimumSizeHint().width())
                                .arg(w->minimumSizeHint().height());

            if (w) problems << navigatorProblems(w, name);

            qsizetype mark = m_home->messages.size();
            otherProgramInFrontAndBack();
            area()->setActiveSubWindow(sub);
            settle();
            messageBoxAnswered();
            if (m_home->messages.size() != mark)
                problems << QStringLiteral("%1: message on activation: %2")
                                .arg(name, describe(m_home->messages, mark));

            // Leave it by its own button, then open it again and close its frame.
            mark = m_home->messages.size();
            if (QAbstractButton* own = w ? ownCloseButton(w) : nullptr) {
                own->click();
                settle(80);
                if (frames().size() != before)
                    problems << QStringLiteral("%1: %2 stays after its own close button (%3 frames)")
                                    .arg(name, title)
                                    .arg(frames().size());
                a->trigger();
                settle();
            }
            if (frames().size() > before) {
                frames().last()->close();
                settle(80);
            }
            if (frames().size() != before)
                problems << QStringLiteral("%1: %2 stays after its frame was closed").arg(name, title);
            if (!emptyFrames().isEmpty())
                problems << QStringLiteral("%1: empty frame %2").arg(name, emptyFrames().join(u','));
            if (m_home->messages.size() != mark)
                problems << QStringLiteral("%1: message on closing: %2")
                                .arg(name, describe(m_home->messages, mark));
        }
        if (QWidget* animal = m_main->childWindow(QStringLiteral("CatStamm")))
            problems << navigatorProblems(animal, QStringLiteral("animal window"));
        // The cat edition's commands are not there; a command whose window or printout is still to
        // come is disabled and says so.
        for (const char* cat : {"Wurfmeldung", "AusstellungsanmeldungCFA", "Genetik1", "Gentabelle",
                                "FarbGencodes", "TICARichten", "CFARichten"})
            if (visible.contains(QLatin1String(cat)))
                problems << QStringLiteral("%1 is shown in the dog edition").arg(QLatin1String(cat));
        for (const QString& name : visible) {
            QAction* a = m_main->action(name);
            if (a && !a->isEnabled() && name != QLatin1String("Speichern") &&
                a->toolTip() != TPelvora::notYetAvailable())
                problems
                    << QStringLiteral("%1 is disabled without saying why (\"%2\")").arg(name, a->toolTip());
        }
        // Dogs, not cats, in every language.
        for (const QString& title : {m_main->MenuAnimal->title(), m_main->LabelCount->text()})
            if (title.contains(QLatin1String("Katze"), Qt::CaseInsensitive) ||
                title.contains(QLatin1String("cat"), Qt::CaseInsensitive) ||
                title.contains(QLatin1String("kat"), Qt::CaseInsensitive))
                problems << QStringLiteral("names cats: %1").arg(title);
        m_visibleCommands.insert(language, visible);
        QVERIFY2(problems.isEmpty(), qPrintable(language + QStringLiteral(":\n") + problems.join(u'\n')));
    }

private slots:
    void walk_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("Deutsch");
        QTest::newRow("English") << QStringLiteral("Englisch");
        QTest::newRow("Dutch") << QStringLiteral("Holländisch");
    }
    void walk() {
        QFETCH(QString, language);
        startIn(language.toUtf8().constData());
        if (QTest::currentTestFailed()) return;
        walkOne(language);
    }

    // The main menu's letters win over a child window's: Alt+B opens "Büro" while the animal window has
    // the focus (its page "Stammbaum" uses the same letter), and F10 opens the first menu.
    void menuLettersWinInEveryWindow() {
        startIn("Deutsch");
        QWidget* animal = m_main->childWindow(QStringLiteral("CatStamm"));
        QVERIFY(animal);
        QWidget* focus = animal->findChild<QLineEdit*>(QStringLiteral("DBName"));
        QVERIFY(focus);
        focus->setFocus();
        settle();
        auto* pages = animal->findChild<QTabWidget*>();
        QVERIFY(pages);
        const int page = pages->currentIndex();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_B,
                        Qt::AltModifier);
        settle(60);
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(open);
        QCOMPARE(open->objectName(), QStringLiteral("Buero1"));
        QCOMPARE(pages->currentIndex(), page);
        open->close();
        settle();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_F10);
        settle(60);
        open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(open);
        QCOMPARE(open->objectName(), QStringLiteral("Katze1"));
        open->close();
    }

    // Every command of the dog edition is there in every language.
    void sameCommandsInEveryLanguage() {
        QVERIFY(m_visibleCommands.size() == 3);
        const QStringList german = m_visibleCommands.value(QStringLiteral("Deutsch"));
        QCOMPARE(m_visibleCommands.value(QStringLiteral("Englisch")), german);
        QCOMPARE(m_visibleCommands.value(QStringLiteral("Holländisch")), german);
        QVERIFY(german.contains(QStringLiteral("Inzuchtgrad")));
        // The walk reached the windows that exist.
        for (const char* w :
             {"Adressenverwaltung", "FormInzuchtgrad", "FormIndexrekonstruktion", "FormStatusAdressen"})
            QVERIFY2(m_opened.contains(QLatin1String(w)), w);
    }

    void cleanupTestCase() {
        m_main.reset();
        m_home.reset();
    }
};

QV_QTEST(WindowWalkTest)

#include "WindowWalkTest.moc"
