// Window tests: while a long search runs, the animal and address search dialogs show the busy cursor,
// keep only "Abbruch" enabled, and "Abbruch" stops the search without closing the dialog.

#include "office/SuchenAdrDlg.h"
#include "register/SuchenDlg.h"

#include "ServicesFixture.h"
#include "language/MessageService.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using qv::MessageService;

// One database with 60000 animals and 60000 addresses is filled once and shared by both tests.
// Each test starts a full search, has a zero-delay timer inspect the dialog and press the stop
// button while the search runs, then checks the dialog after the stop and after a second, complete
// search.
class SearchCancelTest : public QObject {
    Q_OBJECT

private:
    // The same count is written into the recursive inserts in initTestCase, and the full-search
    // counts are compared against this constant.
    static constexpr int Many = 60000; // enough rows that a search of all of them takes a while
    QTemporaryDir m_dir;
    std::unique_ptr<qv::Database> m_db;
    std::unique_ptr<qv::test::ServicesFixture> m_fx;
    // Numbers of every message shown. A stopped search must leave this empty.
    QList<int> m_messages;

    // What a timer saw inside a running search, before it pressed the stop button.
    struct DuringSearch {
        // Filled inside the timer and checked only after the click returns, so the checks run in
        // the test function itself and not inside the lambda.
        bool busyCursor = false, running = false, othersDisabled = false, stopEnabled = false;
    };

    // The statement's result is not checked.
    void exec(const char* sql) {
        qv::Query q(*m_db, QString::fromUtf8(sql));
        q.exec();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qv::DataFolder::create(m_dir.path());
        m_db = std::make_unique<qv::Database>();
        m_db->open(m_dir.path());
        // A recursive CTE counts i from 1 to 60000 and inserts "Tier 1" to "Tier 60000" in a
        // single statement. The address insert below does the same for "Halter 1" onwards.
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)"
             " INSERT INTO catstamm (Name, Zwinger, Geschlecht) SELECT 'Tier ' || i, 'vom Hof', '1' FROM n");
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)"
             " INSERT INTO adr_dat (Name, Vorname) SELECT 'Halter ' || i, 'Hans' FROM n");
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            return int(MessageService::Ok);
        });
        m_fx = std::make_unique<qv::test::ServicesFixture>(*m_db);
    }
    void init() { m_messages.clear(); }
    // The fixture, built on *m_db, is dropped before the presenter is removed.
    void cleanupTestCase() {
        m_fx.reset();
        MessageService::setPresenter({});
    }

    void animalSearchStopsOnCancelAndStaysOpen() {
        TSuchenDlg d(m_fx->services);
        d.show();
        DuringSearch w;
        // A zero-delay timer fires only when the event loop runs. The test relies on that
        // happening inside the search the click below starts. The timer records the mid-search
        // state and then presses CancelBtn.
        QTimer::singleShot(0, &d, [&] {
            const QCursor* c = QApplication::overrideCursor();
            w.busyCursor = c && c->shape() == Qt::WaitCursor;
            w.running = d.searchRunning();
            w.othersDisabled = !d.Suchen->isEnabled() && !d.EName->isEnabled() && !d.OKBtn->isEnabled();
            w.stopEnabled = d.CancelBtn->isEnabled();
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        });
        // A sentinel result. If stopping the search closed the dialog, the result would no longer
        // be 42.
        d.setResult(42);
        // The click returns only after the search has ended, so the checks below see its final
        // state.
        QTest::mouseClick(d.Suchen, Qt::LeftButton); // no criterion: the whole register
        QVERIFY(w.busyCursor);
        QVERIFY(w.running);
        QVERIFY(w.othersDisabled);
        QVERIFY(w.stopEnabled);
        QVERIFY(d.Query1().cancelled());
        QCOMPARE(d.Query1().count(), 0);
        QCOMPARE(d.result(), 42); // "Abbruch" stopped the search, not the dialog
        QVERIFY(d.isVisible());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(d.LabelCount->text(), QString());

        // Afterwards everything is as before, and a search runs to its end.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(d.Suchen->isEnabled() && d.EName->isEnabled() && d.OKBtn->isEnabled());
        QTest::mouseClick(d.Suchen, Qt::LeftButton);
        QVERIFY(!d.Query1().cancelled());
        QCOMPARE(d.Query1().count(), Many);
        QCOMPARE(d.LabelCount->text(), QString::number(Many));
        // With no search running, reject() closes the dialog as usual.
        d.reject();
        QVERIFY(!d.isVisible()); // no search runs: Escape closes the dialog again
    }

    // Same sequence as the animal search, using the address dialog's button names. There is no
    // count label to check here.
    void addressSearchStopsOnCancelAndStaysOpen() {
        TSuchenAdrDlg d(m_fx->services);
        d.show();
        DuringSearch w;
        QTimer::singleShot(0, &d, [&] {
            const QCursor* c = QApplication::overrideCursor();
            w.busyCursor = c && c->shape() == Qt::WaitCursor;
            w.running = d.searchRunning();
            w.othersDisabled =
                !d.BitBtnSuchen->isEnabled() && !d.EName->isEnabled() && !d.BitBtnOK->isEnabled();
            w.stopEnabled = d.BitBtnAbbruch->isEnabled();
            QTest::mouseClick(d.BitBtnAbbruch, Qt::LeftButton);
        });
        d.setResult(42);
        QTest::mouseClick(d.BitBtnSuchen, Qt::LeftButton);
        QVERIFY(w.busyCursor);
        QVERIFY(w.running);
        QVERIFY(w.othersDisabled);
        QVERIFY(w.stopEnabled);
        QVERIFY(d.Query1().cancelled());
        QCOMPARE(d.Query1().count(), 0);
        QCOMPARE(d.result(), 42);
        QVERIFY(d.isVisible());
        QVERIFY(m_messages.isEmpty());

        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Only the search button and the name box are checked for being enabled again.
        QVERIFY(d.BitBtnSuchen->isEnabled() && d.EName->isEnabled());
        QTest::mouseClick(d.BitBtnSuchen, Qt::LeftButton);
        QVERIFY(!d.Query1().cancelled());
        QCOMPARE(d.Query1().count(), Many);
        d.reject();
        QVERIFY(!d.isVisible());
    }
};

QV_QTEST(SearchCancelTest)
#include "SearchCancelTest.moc"
