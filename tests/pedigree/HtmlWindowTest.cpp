// The HTML pedigree window on a small register: writing the page, the messages of its failures, showing
// it in the browser whatever the outcome, the page language switching the interface while the window is
// open (and back however it closes) and the settings kept across openings.

#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "pedigree/FormHTMLStammbaum.h"
#include "settings/IniFile.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Register {
    QTemporaryDir dir;
    qv::Database db;
    std::unique_ptr<qv::test::ServicesFixture> fx;
    std::unique_ptr<TDatenGlobal> global;
    qv::test::RecordedMessages messages;
    int animal = 0;
    QString out;

    // Each step uses what the one before set up: the folder is created before the database opens
    // in it, the language data is loaded into that database before the language service opens it,
    // and the global data is built on the fixture's settings before being handed to its services.
    Register() {
        const QString daten = dir.path() + QStringLiteral("/Daten");
        qv::DataFolder::create(daten);
        db.open(daten);
        qv::LanguageData::load(db);
        qv::LanguageService::instance().open(db);
        fx = std::make_unique<qv::test::ServicesFixture>(db);
        global = std::make_unique<TDatenGlobal>(db, fx->settings);
        fx->services.setGlobalData(global.get());
        // The names carry "&" and "<1>" so the page test can see them written as HTML entities.
        db.exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES "
                               "(901, 'Vater & Sohn', '1'), (902, 'Mama', '2')"));
        // The child row names 901 and 902 as Vater and Mutter, so the pedigree page has parents to
        // show.
        db.exec(
            QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES "
                           "(903, 'Welpe <1>', '2', 901, 902)"));
        animal = 903;
        fx->useAnimalWindow(animal);
        out = dir.path() + QStringLiteral("/seiten");
        QDir().mkpath(out);
        // Both the global language base and the settings start German, the state the language test
        // expects back once the window is gone.
        qv::SprachBasis = qv::BaseGerman;
        fx->settings.Sprache = TSprache::Deutsch;
    }
    ~Register() { qv::SprachBasis = qv::BaseGerman; }

    // The window's kept settings file lies in the fixture's config directory, so each Register
    // starts without it.
    QString ini() const { return fx->settings.configDir() + QStringLiteral("/HTMLQuenvora.ini"); }
};

} // namespace

class HtmlWindowTest : public QObject {
    Q_OBJECT
private slots:
    void writesThePageAndReportsIt() {
        Register r;
        TFormHTMLStammbaum w(r.fx->services);
        w.setPath(r.out + QStringLiteral("/Welpe:*.htm"));
        QCOMPARE(w.path(), r.out + QStringLiteral("/Welpe.htm")); // cleaned
        // false creates without showing, so the list of opened URLs stays empty.
        QVERIFY(w.HTMLErstellen(false));
        // A file that cannot be opened gives an empty array, so the contains checks fail instead
        // of the test stopping.
        const QByteArray page = [&] {
            QFile f(w.path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Both names are escaped: "<1>" becomes "&lt;1&gt;" and "&" becomes "&amp;".
        QVERIFY(page.contains("Welpe &lt;1&gt;"));
        QVERIFY(page.contains("Vater &amp; Sohn"));
        // Exactly one message, numbered 76, follows a successful create-only run.
        QCOMPARE(r.messages.shown.size(), 1);
        QCOMPARE(r.messages.shown[0].number, 76);
        QVERIFY(r.fx->openedUrls.isEmpty());
    }

    void missingFolderWritesNothingButStillShows() {
        Register r;
        TFormHTMLStammbaum w(r.fx->services);
        // The subfolder "fehlt" does not exist; writing into it fails with message 77 and the
        // folder is not created.
        w.setPath(r.out + QStringLiteral("/fehlt/Welpe.htm"));
        QVERIFY(!w.HTMLErstellen(true));
        QCOMPARE(r.messages.shown.size(), 1);
        QCOMPARE(r.messages.shown[0].number, 77);
        QVERIFY(!QFile::exists(r.out + QStringLiteral("/fehlt")));
        // "Create and show" opens the browser whatever the outcome, and says nothing on success.
        QCOMPARE(r.fx->openedUrls.size(), 1);
        // Into the existing folder the second call succeeds; the message count stays at one and
        // the last opened URL is the local file URL of the page.
        w.setPath(r.out + QStringLiteral("/Welpe.htm"));
        QVERIFY(w.HTMLErstellen(true));
        QCOMPARE(r.messages.shown.size(), 1);
        QCOMPARE(r.fx->openedUrls.last(), QUrl::fromLocalFile(r.out + QStringLiteral("/Welpe.htm")));
    }

    void pageLanguageSwitchesTheInterfaceUntilTheWindowGoes() {
        // Closed normally, and destroyed after a failed write without closing: both restore.
        for (const bool closeNormally : {true, false}) {
            Register r;
            {
                // Made on the heap so it can go either by close or by delete; the QPointer turns
                // null when the window is destroyed.
                auto* w = new TFormHTMLStammbaum(r.fx->services);
                QPointer<TFormHTMLStammbaum> guard(w);
                // Index 1 switches both the settings' Sprache and the global SprachBasis to
                // English at once, and the create button's text follows.
                w->setPageLanguage(1);
                QCOMPARE(r.fx->settings.Sprache, TSprache::Englisch);
                QCOMPARE(qv::SprachBasis, qv::BaseEnglish);
                QCOMPARE(w->createButton()->text(), QStringLiteral("Create HTML-file"));
                // A failed write in between shows that the failure does not skip the restore.
                w->setPath(r.out + QStringLiteral("/fehlt/x.htm"));
                QVERIFY(!w->HTMLErstellen(false));
                if (closeNormally) {
                    w->close();
                    // QTRY_VERIFY keeps the event loop running until the pointer is null, so a
                    // deletion that happens after close returns is waited for.
                    QTRY_VERIFY(guard.isNull());
                } else {
                    delete w;
                }
            }
            QCOMPARE(r.fx->settings.Sprache, TSprache::Deutsch);
            QCOMPARE(qv::SprachBasis, qv::BaseGerman);
            // The page language was kept for the next opening, which switches again.
            qv::IniFile ini(r.ini());
            // The language is kept as the word "english", not as the index 1 passed in.
            QCOMPARE(ini.readString(QStringLiteral("HTML"), QStringLiteral("Sprache")),
                     QStringLiteral("english"));
        }
    }

    void settingsAndHeadLayoutAreKept() {
        Register r;
        {
            TFormHTMLStammbaum w(r.fx->services);
            w.generationsBox()->setValue(6);
            QListWidget* available = w.column(3);
            QCOMPARE(w.column(1)->count(), 9);
            // The first of the nine fields of column 1 moves to column 3; the reloaded
            // fields[0].column of 3 checks that this move was saved.
            available->addItem(w.column(1)->takeItem(0)); // stud book numbers not shown
            // Choosing a side picture empties column 2, leaving column 3 with 10 entries.
            w.picturePositionBox()->setCurrentIndex(qv::html::PictureLeft);
            QCOMPARE(w.column(2)->count(), 0); // beside a side picture there is no second column
            QCOMPARE(available->count(), 10);
            w.setPath(r.out + QStringLiteral("/Welpe.htm"));
            // close writes the settings; the window is destroyed at the end of the scope, before
            // the ini is read.
            w.close();
        }
        qv::html::THTMLINI s;
        s.load(qv::IniFile(r.ini()), false);
        QCOMPARE(s.AnzahlGenerationen, 6);
        QCOMPARE(s.BildPos, int(qv::html::PictureLeft));
        QCOMPARE(s.fields[0].column, 3);
        QCOMPARE(s.fields[7].column, 3);
        // HTMLPfad keeps only the folder, with a trailing slash, not the file name.
        QCOMPARE(s.HTMLPfad, r.out + QLatin1Char('/'));
        TFormHTMLStammbaum again(r.fx->services);
        // The reopened window proposes "Welpe 1.htm" in the kept folder and restores the column
        // contents and the generation count.
        QCOMPARE(again.path(), r.out + QStringLiteral("/Welpe 1.htm"));
        QCOMPARE(again.column(3)->count(), 10);
        QCOMPARE(again.generationsBox()->value(), 6);
    }
};

QV_QTEST(HtmlWindowTest)
#include "HtmlWindowTest.moc"
