// The whole program started on a sample register: the windows of the main parts open from the main
// window and show the register. With QV_SCREENSHOT_DIR set, each window is also saved as a picture.

#include "AppFixture.h"
#include "SampleRegister.h"
#include "app/Pelvora.h"
#include "register/CatStamm.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace qv;

class ProgramTest : public QObject {
    Q_OBJECT

    void shot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (dir.isEmpty() || !w)
            return;
        QDir().mkpath(dir);
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void startsIntoTheMainWindowAndOpensItsParts() {
        test::AppHome home;
        {
            Database db;
            db.open(home.paths.dataDir());
            SampleRegister::fill(db);
        }
        auto main = home.start();
        QVERIFY(main);
        main->resize(1280, 860);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->FensterAnpassen();
        // The animal window exists from the start and shows an animal of the register.
        QVERIFY(main->childWindow(QStringLiteral("CatStamm")));
        QVERIFY(main->tierfenster().aktuelleNummer);
        QVERIFY(main->tierfenster().aktuelleNummer() > 0);
        QVERIFY(main->LabelAnzahl->text().contains(QStringLiteral("360")));
        // Its quick inbreeding figures are computed for the animal shown.
        auto* tier = qobject_cast<TCatStamm*>(main->childWindow(QStringLiteral("CatStamm")));
        QVERIFY(tier);
        QVERIFY(main->tierfenster().positionieren(350));
        QTest::qWait(20);
        QVERIFY(tier->Inzucht);
        QVERIFY2(tier->Inzucht->text().contains(u'%'), qPrintable(tier->Inzucht->text()));
        QTest::qWait(50);
        shot(main.get(), QStringLiteral("main-window"));
        // The windows the main window opens by name.
        for (const char* name : {"Adressenverwaltung", "FormInzuchtgrad"}) {
            main->InzuchtBerechne = false;
            QWidget* w = main->FensterOeffnen(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QTest::qWait(50);
            shot(main.get(), QStringLiteral("window-") + QString::fromLatin1(name));
            w->close();
            QTest::qWait(10);
        }
        QVERIFY(home.messages.isEmpty() || home.numbers().count(16) == home.messages.size());
    }
};

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
