// The whole program started on a sample register: the windows of the main parts open from the main
// window and show the register. With QV_SCREENSHOT_DIR set, each window is also saved as a picture.

#include "AppFixture.h"
#include "SampleRegister.h"
#include "app/Pelvora.h"
#include "office/AddressTabs.h"
#include "office/Adressenverwaltung.h"
#include "pedigree/FormInzuchtgrad.h"
#include "pedigree/ReportInzucht.h"
#include "register/CatStamm.h"
#include "register/MasterDataPage.h"
#include "reports/ReportRenderer.h"
#include "settings/IniFile.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace qv;

// Each slot builds its own test::AppHome, so no register or settings file carries over from one
// slot to the next.
class ProgramTest : public QObject {
    Q_OBJECT

    void shot(QWidget* w, const QString& name) {
        // Without QV_SCREENSHOT_DIR, or with a null widget, nothing is saved. Otherwise the
        // directory is created if needed and the widget is saved as name.png there.
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (dir.isEmpty() || !w) return;
        QDir().mkpath(dir);
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

private slots:
    // This runs once before the slots, so any locale-dependent formatting follows German rules
    // whatever the machine's locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void startsIntoTheMainWindowAndOpensItsParts() {
        test::AppHome home;
        {
            // The database lives in its own scope, so it is closed before home.start() opens the
            // same data directory.
            Database db;
            db.open(home.paths.dataDir());
            SampleRegister::fill(db);
        }
        auto main = home.start();
        QVERIFY(main);
        main->resize(1280, 860);
        main->show();
        // The wait ensures the window is actually shown before FensterAnpassen runs and before the
        // later screenshot grab.
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->FensterAnpassen();
        // The animal window exists from the start and shows an animal of the register.
        QVERIFY(main->childWindow(QStringLiteral("CatStamm")));
        QVERIFY(main->animalWindow());
        QVERIFY(main->animalWindow()->currentAnimal() > 0);
        // The count label must mention 360, the number expected from the sample register.
        QVERIFY(main->LabelCount->text().contains(QStringLiteral("360")));
        // Its quick inbreeding figures are computed for the animal shown.
        auto* tier = qobject_cast<TCatStamm*>(main->childWindow(QStringLiteral("CatStamm")));
        QVERIFY(tier);
        // Showing animal 350 starts its quick inbreeding figure. The short wait lets that text
        // update before it is read, and it must contain a percent sign.
        QVERIFY(main->animalWindow()->showAnimal(350));
        QTest::qWait(20);
        QVERIFY(tier->Inzucht);
        QVERIFY2(tier->Inzucht->text().contains(u'%'), qPrintable(tier->Inzucht->text()));
        QTest::qWait(50);
        shot(main.get(), QStringLiteral("main-window"));
        // The windows the main window opens by name.
        for (const char* name : {"Adressenverwaltung", "FormInzuchtgrad"}) {
            main->InzuchtBerechne = false;
            QWidget* w = main->openWindowNamed(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QTest::qWait(50);
            shot(main.get(), QStringLiteral("window-") + QString::fromLatin1(name));
            // Only the inbreeding form gets the report check; every other named window is just
            // shown, saved and closed.
            if (auto* inbreeding = qobject_cast<TFormInzuchtgrad*>(w)) {
                // The report of the analysis of the animal shown, with the program's own texts.
                inbreeding->BitBtnBerechnungClick();
                auto report = inbreeding->createReport();
                QVERIFY(report);
                const ReportDocument doc = report->layout();
                QVERIFY(doc.pageCount() >= 1);
                QVERIFY(!doc.allTexts().join(u' ').contains(QStringLiteral("M44")));
                const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
                // The PDF is written only when a screenshot directory is set; the layout checks
                // above run either way.
                if (!dir.isEmpty())
                    ReportRenderer::writePdf(doc, dir + QStringLiteral("/inzucht-report.pdf"));
            }
            w->close();
            QTest::qWait(10);
        }
        // The slot passes when no message appeared, or when every recorded message has number 16.
        QVERIFY(home.messages.isEmpty() || home.numbers().count(16) == home.messages.size());
    }

    // The "Adressen" buttons of the animal window open the address book on the animal's breeder, or on a
    // new address for an animal without owner.
    void addressButtonsOpenTheAddressBookOnTheAnimalsAddress() {
        test::AppHome home;
        // Any question the program asks during this slot is answered No.
        home.answer = MessageService::No;
        qint64 animal = 0, breeder = 0, withoutOwner = 0;
        {
            Database db;
            db.open(home.paths.dataDir());
            SampleRegister::fill(db);
            // This picks the lowest-numbered animal that has a breeder and reads its number and
            // its breeder's number.
            Query q(db,
                    QStringLiteral("SELECT LaufendeNummer, \"Züchter\" FROM catstamm WHERE \"Züchter\" > 0 "
                                   "ORDER BY LaufendeNummer LIMIT 1"));
            q.open();
            animal = q.value(0).toLongLong();
            breeder = q.value(1).toLongLong();
            // The new animal has no breeder or owner. Its number is taken as the highest
            // LaufendeNummer after the insert.
            db.exec(QStringLiteral(
                "INSERT INTO catstamm (Name, Geschlecht, Status) VALUES ('Ohne Besitzer', '1', 2)"));
            Query n(db, QStringLiteral("SELECT max(LaufendeNummer) FROM catstamm"));
            n.open();
            withoutOwner = n.value(0).toLongLong();
        }
        // This stops early if the sample register holds no animal with a breeder, before the
        // window is even started.
        QVERIFY(animal > 0 && breeder > 0);
        auto main = home.start();
        QVERIFY(main);
        main->resize(1280, 800);
        main->show();
        auto* tier = qobject_cast<TCatStamm*>(main->childWindow(QStringLiteral("CatStamm")));
        QVERIFY(tier && tier->showAnimal(int(animal)));
        // The breeder button must open the address book on that breeder's address, on the AZ tab.
        tier->masterDataPage()->ButtonNewBreeder->click();
        auto* book =
            qobject_cast<Tadressenverwaltung*>(main->childWindow(QStringLiteral("Adressenverwaltung")));
        QVERIFY(book);
        QCOMPARE(book->currentAddress(), breeder);
        QCOMPARE(book->tabIndex(), int(addresstab::AZ));
        book->close();
        // The close may be processed later, so QTRY_VERIFY polls until the frame is gone.
        QTRY_VERIFY(!main->childWindow(QStringLiteral("Adressenverwaltung")));

        QVERIFY(tier->showAnimal(int(withoutOwner)));
        // For an animal without owner, the owner button opens the New tab with the address table
        // in Insert state. BitBtnAbbruchClick then leaves that open insert.
        tier->masterDataPage()->ButtonNewOwner->click();
        book = qobject_cast<Tadressenverwaltung*>(main->childWindow(QStringLiteral("Adressenverwaltung")));
        QVERIFY(book);
        QCOMPARE(book->tabIndex(), int(addresstab::New));
        QVERIFY(book->TableAddresses().state() == Table::State::Insert);
        book->BitBtnAbbruchClick();
    }

    // The settings file chooses the interface language of every window.
    void startsInTheLanguageOfTheSettingsFile() {
        // Each case gives the value written to System/Sprache and the expected menu title, first
        // page tab and count label. The count is 0 because no sample register is filled in this
        // slot.
        struct Case {
            const char* language;
            const char* menuName;
            const char* page;
            const char* anzahl;
        } cases[] = {{"Englisch", "&Dog", "&Master data", "Number of dogs : 0"},
                     {"Holländisch", "&Hond", "&Stamgegevens", "Aantal honden : 0"}};
        for (const Case& f : cases) {
            test::AppHome home;
            // The setting is written before home.start(), so the program reads it while starting.
            IniFile(home.paths.settingsFile())
                .writeString(QStringLiteral("System"), QStringLiteral("Sprache"),
                             QString::fromUtf8(f.language));
            auto main = home.start();
            QVERIFY(main);
            QCOMPARE(main->MenuAnimal->title(), QString::fromLatin1(f.menuName));
            auto* tier = qobject_cast<TCatStamm*>(main->childWindow(QStringLiteral("CatStamm")));
            QVERIFY(tier);
            auto* pages = tier->findChild<QTabWidget*>();
            QVERIFY(pages);
            QCOMPARE(pages->tabText(0), QString::fromUtf8(f.page));
            QCOMPARE(main->LabelCount->text(), QString::fromUtf8(f.anzahl));
            // Where the machine has no locale, dates follow the interface language: English day/month/year,
            // Dutch day.month.year, always with four-digit years.
            if (QLocale::system().language() == QLocale::C)
                QCOMPARE(
                    Field::dateText(QDate(2006, 3, 5)),
                    QString::fromLatin1(QByteArray(f.language) == "Englisch" ? "05/03/2006" : "05.03.2006"));
            // This is saved only when QV_SCREENSHOT_DIR is set, once per language.
            shot(main.get(), QStringLiteral("main-window-") + QString::fromUtf8(f.language));
        }
    }

    // A register of an older program version: one start brings it to the current layout, a second
    // start changes nothing.
    void startsOnAnOlderRegisterAndUpgradesItOnce() {
        // The register is made to look older: an animal and a breed are added, then columns, two
        // tables and two indexes that the current layout has are removed.
        test::AppHome home;
        for (const char* sql :
             {"INSERT INTO catstamm (Name, Geschlecht) VALUES ('Alter Hund', '1')",
              "INSERT INTO rasse (RName) VALUES ('Testrasse Langhaar')",
              "ALTER TABLE catstamm DROP COLUMN zzlDatum", "ALTER TABLE catstamm DROP COLUMN Groesse",
              "ALTER TABLE catstamm DROP COLUMN Gewicht", "ALTER TABLE merkmale DROP COLUMN Kuerzel",
              "ALTER TABLE katzemerkmal DROP COLUMN Kennzeichen", "ALTER TABLE rasse DROP COLUMN Haarart",
              "ALTER TABLE rasse DROP COLUMN Haarlos", "ALTER TABLE rasse DROP COLUMN Faltohr",
              "ALTER TABLE deckbuch DROP COLUMN Wurftag", "ALTER TABLE eigen DROP COLUMN Land",
              "ALTER TABLE eigen DROP COLUMN EMail", "DROP TABLE topkatze", "DROP TABLE zusatz",
              "DROP INDEX catstamm__GebDatum", "DROP INDEX catstamm__Farbe"})
            home.exec(QString::fromLatin1(sql));
        // The lambda lists every schema object as "name sql", sorted by name. It then appends
        // three values, which are always the last three entries: the number of animals, the number
        // of topkatze rows and the test breed's Haarart.
        auto layout = [&home] {
            Database db;
            db.open(home.paths.dataDir());
            Query q(db, QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
            q.open();
            QStringList out;
            for (const auto& row : q.rows())
                out << row[0].toString() + u' ' + row[1].toString();
            Query c(db,
                    QStringLiteral("SELECT (SELECT count(*) FROM catstamm), (SELECT count(*) FROM topkatze), "
                                   "(SELECT Haarart FROM rasse WHERE RName = 'Testrasse Langhaar')"));
            c.open();
            out << c.value(0).toString() << c.value(1).toString() << c.value(2).toString();
            return out;
        };
        {
            // The program lives in its own scope, so it is destroyed before layout() opens the
            // register itself.
            auto main = home.start();
            QVERIFY(main);
        }
        const QStringList first = layout();
        // Each dropped catstamm column must be back in the table's CREATE statement.
        for (const char* field : {"zzlDatum", "Groesse", "Gewicht"})
            QVERIFY2(
                first.filter(QStringLiteral("catstamm CREATE")).join(u' ').contains(QLatin1String(field)),
                field);
        // The dropped GebDatum index must exist again, found either as a whole entry or within
        // one.
        QVERIFY(first.contains(QStringLiteral("catstamm__GebDatum"), Qt::CaseInsensitive) ||
                !first.filter(QStringLiteral("catstamm__GebDatum")).isEmpty());
        QCOMPARE(first.at(first.size() - 3), QStringLiteral("1")); // the animal is still there
        QCOMPARE(first.at(first.size() - 2), QStringLiteral("5")); // five top-animal slots
        QCOMPARE(first.at(first.size() - 1), QStringLiteral("1")); // hair kind from the breed name
        {
            // A second start must leave the schema and the three values exactly as after the
            // first, so the upgrade adds nothing twice, such as extra top-animal slots.
            auto main = home.start();
            QVERIFY(main);
        }
        QCOMPARE(layout(), first);
    }
};

QV_QTEST(ProgramTest)
#include "ProgramTest.moc"
