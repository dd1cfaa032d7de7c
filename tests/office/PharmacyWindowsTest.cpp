// The pharmacy and the reminder window: the pharmacy's orders (an index a register lacks is made once),
// and the reminder window's "OK" from panel to panel until it closes.

#include "ServicesFixture.h"
#include "language/MessageService.h"
#include "office/FormApotheke.h"
#include "office/FormWarnungen.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace qv;

// Every slot uses one database seeded with two medicines in different groups and with different
// expiry dates. That way each order can be told apart by the first row.
class PharmacyWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;

private slots:
    void initTestCase() {
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->settings.speichern = true;
        // Every message is answered Yes without showing a dialog.
        MessageService::setPresenter(
            [](const MessageService::Request&, QWidget*) { return int(MessageService::Yes); });
        // Darm/Tabletten sorts first by group and also expires first, while Haut/Salbe wins the
        // second order. So the first row flips from Tabletten to Salbe and back.
        m_db->exec(QStringLiteral(
            "INSERT INTO apotheke (Bereich, Krankheit, Medikament, Verfallsdatum) VALUES "
            "('Haut', 'Ekzem', 'Salbe', '2027-01-01'), ('Darm', 'Würmer', 'Tabletten', '2026-05-01')"));
    }
    void cleanupTestCase() { MessageService::setPresenter({}); }

    void pharmacyOrders() {
        // With the expiry index dropped, sortBy(2) must create it before the table can report
        // VerfallsdatumIdx.
        m_db->exec(QStringLiteral("DROP INDEX IF EXISTS \"apotheke__VerfallsdatumIdx\""));
        m_db->noteSchemaChange();
        TFormApotheke w(m_fx->services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(w.ComboBoxSortierung);
        QCOMPARE(w.ComboBoxSortierung->count(), 3);
        w.table().first();
        QCOMPARE(w.table().fieldByName(QStringLiteral("Medikament")).asString(),
                 QStringLiteral("Tabletten")); // group "Darm"
        w.sortBy(1);
        w.table().first();
        QCOMPARE(w.table().fieldByName(QStringLiteral("Medikament")).asString(), QStringLiteral("Salbe"));
        w.sortBy(2);
        QCOMPARE(w.table().indexName(), QStringLiteral("VerfallsdatumIdx"));
        w.table().first();
        QCOMPARE(w.table().fieldByName(QStringLiteral("Medikament")).asString(), QStringLiteral("Tabletten"));
    }

    void reminderWindowGoesFromPanelToPanel() {
        // There is one expired medicine and one deworming but no vaccination, so the window opens
        // on the expiry panel and the first OK skips straight to the dewormings.
        Reminders due;
        due.expired << ReminderRow{QDate(2026, 1, 1), QStringLiteral("Salbe")};
        due.dewormings << ReminderRow{QDate(2026, 12, 15), QStringLiteral("Aika")};
        // This window is made with new and removes itself after the last OK. QPointer turns null
        // once it is deleted, and QTRY_VERIFY waits for that deferred deletion.
        QPointer<TFormWarnungen> w = new TFormWarnungen(m_fx->services, due);
        QVERIFY(w->FensterZeigen());
        QCOMPARE(w->panel(), Reminders::Panel::Expiry);
        QCOMPARE(w->ListExpired->topLevelItemCount(), 1);
        w->BitBtnOKClick();
        QCOMPARE(w->panel(), Reminders::Panel::Dewormings);
        QCOMPARE(w->ListDewormings->topLevelItem(0)->text(1), QStringLiteral("Aika"));
        w->BitBtnOKClick();
        QTRY_VERIFY(!w);
        // Nothing due: the window is not shown.
        TFormWarnungen none(m_fx->services, Reminders{});
        none.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(!none.FensterZeigen());
        QVERIFY(!none.isVisible());
    }
};

QV_QTEST(PharmacyWindowsTest)
#include "PharmacyWindowsTest.moc"
