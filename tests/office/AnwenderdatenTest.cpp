// The user-data window on a fresh register: the defaults of new animals are written to the settings
// file only when they change, the Delete key empties the colour, club data alone are saved without the
// own-data question, and "No" to that question keeps the window open with the stored data.

#include "office/Anwenderdaten.h"
#include "ServicesFixture.h"
#include "controls/DataSource.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

// Shares one register across all test functions. initTestCase opens the database and fixture once,
// and init resets the recorded messages, the answer and the speichern flag before each function.
// So the functions see each other's stored data but not each other's messages.
class AnwenderdatenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before m_fx, so it is destroyed after the fixture that was built from *m_db.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    QList<int> m_messages;
    int m_answer = MessageService::Yes;

    // Reads the whole settings file as UTF-8. A missing or unopenable file gives an empty string,
    // so a before/after comparison still works when nothing has been written yet.
    QString ini() {
        QFile f(QDir(m_fx->configDir.path()).filePath(QStringLiteral("Quenvora.ini")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Returns the first column of the first row, or a null QVariant when the query returns no
    // rows.
    QVariant value(const QString& sql) {
        Query q(*m_db, sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Each call builds and shows a new window, which the tests then close through
    // BitBtnZurueckClick.
    TAnwenderdaten* open() {
        auto* w = new TAnwenderdaten(m_fx->services);
        w->show();
        return w;
    }

private slots:
    void initTestCase() {
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_db->exec(QStringLiteral("UPDATE eigen SET Name = 'Ahrens', Vorname = 'Anna'"));
        // Every message shown goes through this presenter. It records the number, then returns
        // m_answer for questions that offer Yes and Ok for everything else.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            return r.buttons & MessageService::Yes ? m_answer : int(MessageService::Ok);
        });
    }
    // An empty function removes the presenter again.
    void cleanupTestCase() { MessageService::setPresenter({}); }
    void init() {
        m_messages.clear();
        m_answer = MessageService::Yes;
        m_fx->settings.speichern = false;
    }

    void defaultsAreWrittenOnlyWhenChanged() {
        m_fx->settings.FarbeStandardeinstellung = QStringLiteral("schwarz");
        const QString before = ini();
        TAnwenderdaten* w = open();
        QCOMPARE(w->ComboBoxFarbe->currentText(), QStringLiteral("schwarz"));
        w->BitBtnZurueckClick();
        QCOMPARE(ini(), before);
        QVERIFY(m_messages.isEmpty());

        // Only the case changed: that is a change.
        w = open();
        // This differs from the stored value only in case, so the comparison is case-sensitive and
        // the settings file is written.
        w->ComboBoxFarbe->setEditText(QStringLiteral("Schwarz"));
        w->BitBtnZurueckClick();
        QCOMPARE(m_fx->settings.FarbeStandardeinstellung, QStringLiteral("Schwarz"));
        QVERIFY(ini().contains(QStringLiteral("Farbe=Schwarz")));

        // Delete empties the box and its list; OK stores an empty default colour.
        w = open();
        QVERIFY(w->ComboBoxFarbe->count() > 0);
        w->ComboBoxFarbe->lineEdit()->setFocus();
        QTest::keyClick(w->ComboBoxFarbe->lineEdit(), Qt::Key_Delete);
        QCOMPARE(w->ComboBoxFarbe->count(), 0);
        w->BitBtnZurueckClick();
        QVERIFY(m_fx->settings.FarbeStandardeinstellung.isEmpty());
    }

    void clubDataAloneAreSavedWithoutTheQuestion() {
        TAnwenderdaten* w = open();
        Table& club = w->TableZusatz();
        club.edit();
        // Only a field of the club table changes; the own-data fields keep the values set in
        // initTestCase.
        club.fieldByName(QStringLiteral("Verein")).setAsString(QStringLiteral("Retriever-Club"));
        w->BitBtnZurueckClick();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT Verein FROM zusatz")).toString(),
                 QStringLiteral("Retriever-Club"));
    }

    void noToTheQuestionKeepsTheWindowAndTheStoredData() {
        // QPointer becomes null when the window is deleted, which the last check relies on.
        QPointer<TAnwenderdaten> w = open();
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("DBEditName"));
        QVERIFY(name);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Brandt"));
        m_answer = MessageService::No;
        w->BitBtnZurueckClick();
        // Exactly one message is shown, with number 33; answering No brings no second message.
        QCOMPARE(m_messages, QList<int>{33});
        QVERIFY(w && w->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Ahrens"));
        QCOMPARE(value(QStringLiteral("SELECT Name FROM eigen")).toString(), QStringLiteral("Ahrens"));
        // A further OK closes it.
        w->BitBtnZurueckClick();
        // QTRY_VERIFY keeps processing events until the pointer is null, so a deletion carried out
        // later by the event loop is still seen.
        QTRY_VERIFY(!w);
    }
};

QV_QTEST(AnwenderdatenTest)
#include "AnwenderdatenTest.moc"
