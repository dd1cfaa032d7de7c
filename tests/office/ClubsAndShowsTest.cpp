// The clubs and the show calendar on a fresh register: the show calendar opens on the next show (or
// the last one when all lie in the past), an order whose index a register lacks makes it once, new
// rows number themselves, and the club's e-mail and homepage are opened through the desktop.

#include "ServicesFixture.h"
#include "controls/DataSource.h"
#include "language/MessageService.h"
#include "office/FormAusstellungstermine.h"
#include "office/FormVereine.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

// The slots share one register: closesByItsOwnButton empties ausstelt and refills it from a
// temporary copy, and orderByPlaceMakesAMissingIndexOnce drops an index that the window then makes
// again.
class ClubsAndShowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;

    // Reads a field of the record that the window's table is positioned on.
    QString current(ReferenceWindow& w, const char* field) {
        return w.table().fieldByName(QLatin1String(field)).asString();
    }

private slots:
    // Every question is answered Yes. The three shows lie on 1 March, 10 June and 20 September
    // 2026.
    void initTestCase() {
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->settings.speichern = true;
        MessageService::setPresenter(
            [](const MessageService::Request&, QWidget*) { return int(MessageService::Yes); });
        m_db->exec(QStringLiteral(
            "INSERT INTO ausstelt (LaufendeNummer, Datum, Verein, Ort) VALUES "
            "(1, '2026-03-01', 'VDH', 'Dortmund'), (2, '2026-06-10', 'Retriever-Club', 'Aachen'), "
            "(3, '2026-09-20', 'VDH', 'Berlin')"));
    }
    void cleanupTestCase() { MessageService::setPresenter({}); }

    // Each window is given its own today. On 1 May the next show is 10 June in Aachen, and on 10
    // June that day's show still counts. On 1 January 2027 all shows are past, so the window opens
    // on the last one, Berlin.
    void showCalendarOpensOnTheNextShow() {
        struct Case {
            QDate today;
            const char* place;
        };
        const Case cases[] = {
            {QDate(2026, 5, 1), "Aachen"}, {QDate(2026, 6, 10), "Aachen"}, {QDate(2027, 1, 1), "Berlin"}};
        for (const Case& c : cases) {
            TFormAusstellungstermine w(m_fx->services, c.today);
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            QCOMPARE(current(w, "Ort"), QString::fromLatin1(c.place));
        }
    }

    void closesByItsOwnButton() {
        // The rows are kept in a temporary table and put back at the end, so the window opens on
        // an empty calendar without the later slots losing data.
        m_db->exec(QStringLiteral("CREATE TEMP TABLE keep AS SELECT * FROM ausstelt"));
        m_db->exec(QStringLiteral("DELETE FROM ausstelt"));
        QPointer<TFormAusstellungstermine> w =
            new TFormAusstellungstermine(m_fx->services, QDate(2026, 1, 1));
        // This window keeps delete-on-close, so the QPointer becomes null once the back button has
        // closed it. qWait lets activation and focus arrive before the click.
        w->show();
        QApplication::setActiveWindow(w);
        w->editorOf(QStringLiteral("Datum"))->setFocus();
        QTest::qWait(20);
        w->BitBtnZurueck->click();
        QTRY_VERIFY(!w);
        m_db->exec(QStringLiteral("INSERT INTO ausstelt SELECT * FROM keep"));
    }

    void orderByPlaceMakesAMissingIndexOnce() {
        // noteSchemaChange lets the database see the dropped index before the window asks for it.
        m_db->exec(QStringLiteral("DROP INDEX IF EXISTS \"ausstelt__OrtDatum\""));
        m_db->noteSchemaChange();
        TFormAusstellungstermine w(m_fx->services, QDate(2026, 1, 1));
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // Sort order 2 is by place and date. The index is made, the first row is Aachen, and
        // sqlite_master holds exactly one index of that name.
        w.sortBy(2);
        QCOMPARE(w.table().indexName(), QStringLiteral("OrtDatum"));
        w.table().first();
        QCOMPARE(current(w, "Ort"), QStringLiteral("Aachen"));
        Query q(
            *m_db,
            QStringLiteral(
                "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'ausstelt__OrtDatum'"));
        q.open();
        QCOMPARE(q.value(0).toInt(), 1);
        // Order 1 sorts by club, where Retriever-Club comes before VDH.
        w.sortBy(1);
        w.table().first();
        QCOMPARE(current(w, "Verein"), QStringLiteral("Retriever-Club"));
    }

    void clubsNumberThemselvesAndOpenMailAndHomepage() {
        TFormVereine w(m_fx->services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // Each added club gets its own LaufendeNummer, as the count of distinct numbers shows.
        for (const char* club : {"Deutscher Retriever Club", "Golden Retriever Club"}) {
            w.BitBtnHinzufuegenClick();
            w.table().fieldByName(QStringLiteral("Verein")).setAsString(QString::fromUtf8(club));
            QVERIFY(w.dataSource()->post());
        }
        Query q(*m_db, QStringLiteral("SELECT COUNT(DISTINCT LaufendeNummer) FROM vereine"));
        q.open();
        QCOMPARE(q.value(0).toInt(), 2);
        // The last posted club gets the addresses. The fixture records opened URLs: the mail
        // address gains mailto and the homepage without a scheme gains https.
        w.table().edit();
        w.table().fieldByName(QStringLiteral("EMail")).setAsString(QStringLiteral("info@grc.example"));
        w.table().fieldByName(QStringLiteral("Homepage")).setAsString(QStringLiteral("www.grc.example"));
        QVERIFY(w.dataSource()->post());
        w.BitBtnEMailClick();
        w.LabelHomepageClick();
        QCOMPARE(m_fx->openedUrls, (QList<QUrl>{QUrl(QStringLiteral("mailto:info@grc.example")),
                                                QUrl(QStringLiteral("https://www.grc.example"))}));
        QVERIFY(w.LabelHomepage->text().contains(QStringLiteral("www.grc.example")));
    }
};

QV_QTEST(ClubsAndShowsTest)
#include "ClubsAndShowsTest.moc"
