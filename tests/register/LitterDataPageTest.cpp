// The litter data page, the purchase and sale panel and the cat edition's show grids, each on its own
// on a fresh register: a litter of three by one father, a puppy born the same day to another father,
// and a half-sibling of an earlier litter.

#include "register/LitterDataPage.h"
#include "ServicesFixture.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "language/MessageService.h"
#include "register/AnimalDetail.h"
#include "register/PurchaseSalePanel.h"
#include "register/ShowPage.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using siblings::Mode;

// One register in a temporary folder serves every test: initTestCase inserts seven animals and
// opens catstamm behind one DataSource shared by all pages, and each test moves that table's
// cursor with show before it builds the page it checks.
class LitterDataPageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so m_animals and m_fx go before the database they
    // were built on.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    std::unique_ptr<Table> m_animals;
    // Every page and panel in these tests reads the current animal through this one source over
    // m_animals.
    DataSource* m_ds = nullptr;
    // Holds the number of each message the presenter was asked to show, in order; init clears it
    // before every test.
    QList<int> m_messages;
    // Returned by the presenter for any request that offers Yes, so a test sets No to decline a
    // question.
    int m_answer = MessageService::Yes;
    // Keys come from lastInsertId in initTestCase; zero means not yet inserted.
    qint64 m_father = 0, m_mother = 0, m_anka = 0, m_bello = 0, m_cleo = 0, m_donar = 0, m_emma = 0;
    // Anka, Bello, Cleo and Donar share this birth date; Emma is born in 2023 and so belongs to an
    // earlier litter.
    const QDate m_born{2024, 5, 1};

    // Returns the first column of the first row, or an invalid QVariant when no row comes back, so
    // isNull checks pass both for a missing row and for a NULL value; animal 0 binds nothing, for
    // SQL without :k.
    QVariant value(const QString& sql, qint64 animal = 0) {
        Query q(*m_db, sql);
        if (animal) q.bindValue(QStringLiteral("k"), animal);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // A zero parent or an invalid date is stored as NULL; a valid date is stored as ISO text, for
    // example 2024-05-01.
    qint64 addAnimal(const QString& name, const QString& sex, qint64 father = 0, qint64 mother = 0,
                     const QDate& born = {}) {
        Query q(*m_db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter, GebDatum) "
                                      "VALUES (:n, :s, :f, :m, :b)"));
        q.bindValue(QStringLiteral("n"), name);
        q.bindValue(QStringLiteral("s"), sex);
        q.bindValue(QStringLiteral("f"), father ? QVariant(father) : QVariant());
        q.bindValue(QStringLiteral("m"), mother ? QVariant(mother) : QVariant());
        q.bindValue(QStringLiteral("b"), born.isValid() ? QVariant(born.toString(Qt::ISODate)) : QVariant());
        q.exec();
        return q.lastInsertId();
    }
    // QVERIFY inside a helper returns only from the helper, so an animal that is not found fails
    // the test but the caller keeps running.
    void show(qint64 animal) { QVERIFY(m_animals->locate(QStringLiteral("LaufendeNummer"), {animal})); }
    // Reads column 0 of every sibling grid row in row order, so the expected lists also fix the
    // grid's order.
    QStringList names(const LitterDataPage& page) {
        QStringList out;
        for (int r = 0; r < page.DBGridGeschwister->rowCount(); ++r)
            out << page.DBGridGeschwister->item(r, 0)->text();
        return out;
    }

private slots:
    void initTestCase() {
        const QString data = m_dir.path() + QStringLiteral("/Daten");
        DataFolder::create(data);
        m_db = std::make_unique<Database>();
        m_db->open(data);
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        // A Yes/No request returns m_answer; a request with only Ok returns Ok, whatever m_answer
        // holds.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            return r.buttons & MessageService::Yes ? m_answer : int(MessageService::Ok);
        });
        // Sex codes follow the parent roles: "1" for both fathers, "2" for the mother.
        m_father = addAnimal(QStringLiteral("Arko"), QStringLiteral("1"));
        const qint64 otherFather = addAnimal(QStringLiteral("Bodo"), QStringLiteral("1"));
        m_mother = addAnimal(QStringLiteral("Cora"), QStringLiteral("2"));
        // Anka, Bello and Cleo form the litter; Donar shares mother and date but not father, and
        // Emma shares both parents but not the date.
        m_anka = addAnimal(QStringLiteral("Anka"), QStringLiteral("2"), m_father, m_mother, m_born);
        m_bello = addAnimal(QStringLiteral("Bello"), QStringLiteral("1"), m_father, m_mother, m_born);
        m_cleo = addAnimal(QStringLiteral("Cleo"), QStringLiteral("2"), m_father, m_mother, m_born);
        m_donar = addAnimal(QStringLiteral("Donar"), QStringLiteral("1"), otherFather, m_mother, m_born);
        m_emma =
            addAnimal(QStringLiteral("Emma"), QStringLiteral("2"), m_father, m_mother, QDate(2023, 3, 1));
        // Opened after the inserts, so the table holds all seven animals.
        m_animals = std::make_unique<Table>(*m_db, QStringLiteral("catstamm"));
        m_animals->open();
        m_ds = new DataSource(m_animals.get(), this);
    }
    // The presenter captures this, so it is cleared before the test object goes away.
    void cleanupTestCase() { MessageService::setPresenter({}); }
    // Runs before each test and undoes what an earlier test changed: recorded messages, a No
    // answer, or saving without asking turned off.
    void init() {
        m_messages.clear();
        m_answer = MessageService::Yes;
        m_fx->settings.speichern = true;
    }

    // Each button shows its siblings with the columns it needs, marks itself bold and names the grid;
    // another animal starts with the littermates again.
    void siblingModes() {
        show(m_anka);
        LitterDataPage page(m_fx->services, m_ds);
        page.show();
        // Expected results per button, checked in this order: father siblings drop Donar, mother
        // siblings keep him, littermates also drop Emma by date, and only littermates allow the
        // transfer.
        const struct {
            QPushButton* button;
            QStringList names;
            bool fatherShown, motherShown, bornShown, transfer;
        } modes[] = {
            {page.BitBtnGeschwVater, {"Emma", "Bello", "Cleo"}, false, true, true, false},
            {page.BitBtnGeschwMutter, {"Emma", "Bello", "Cleo", "Donar"}, true, false, true, false},
            {page.BitBtnWurfgeschwister, {"Bello", "Cleo"}, false, false, false, true},
        };
        // Each click must also take the bold font off the button clicked before it.
        for (const auto& m : modes) {
            m.button->click();
            QCOMPARE(names(page), m.names);
            QVERIFY(m.button->font().bold());
            QCOMPARE(page.DBGridGeschwister->horizontalHeaderItem(0)->text(), m.button->text());
            // Column 3 holds the father, 4 the mother and 2 the birth date; the shared parent's
            // column is hidden, and littermates hide all three.
            QCOMPARE(!page.DBGridGeschwister->isColumnHidden(3), m.fatherShown);
            QCOMPARE(!page.DBGridGeschwister->isColumnHidden(4), m.motherShown);
            QCOMPARE(!page.DBGridGeschwister->isColumnHidden(2), m.bornShown);
            QCOMPARE(page.BitBtnUebernahme->isEnabled(), m.transfer);
            for (QPushButton* other :
                 {page.BitBtnWurfgeschwister, page.BitBtnGeschwVater, page.BitBtnGeschwMutter})
                if (other != m.button) QVERIFY(!other->font().bold());
        }
        QCOMPARE(page.ImageGeschwister->text(), QStringLiteral("Bild nicht gefunden"));

        // Mother mode is chosen first so the check after moving to Donar proves the mode falls
        // back to littermates.
        page.BitBtnGeschwMutter->click();
        show(m_donar);
        QCOMPARE(page.mode(), Mode::Littermates);
        // Donar has no littermates: Anka, Bello and Cleo have another father and Emma another
        // birth date.
        QVERIFY(names(page).isEmpty()); // born the same day to another father
        // A new record of the litter lists every puppy of it.
        m_animals->append();
        m_animals->fieldByName(QStringLiteral("Vater")).setAsInteger(int(m_father));
        m_animals->fieldByName(QStringLiteral("Mutter")).setAsInteger(int(m_mother));
        m_animals->fieldByName(QStringLiteral("GebDatum")).setAsDate(m_born);
        // Field edits on the appended record are followed by an explicit reload before the grid is
        // read.
        page.reloadSiblings();
        QCOMPARE(names(page), (QStringList{"Anka", "Bello", "Cleo"}));
        // Cancelling drops the appended record, so the register keeps its seven animals for the
        // later tests.
        m_animals->cancel();
    }

    // The copy asks first unless saving without asking is set; the animal's pending litter size is
    // saved and goes to the littermates, not to the puppy of the other father nor the earlier litter.
    void transferLitterSize() {
        show(m_anka);
        LitterDataPage page(m_fx->services, m_ds);
        page.show();
        // With saving without asking off, the copy must ask message 29 before it writes anything.
        m_fx->settings.speichern = false;
        page.DBEditWurfzahl->setFocus();
        // Typing into the litter size puts the shared source into editing, so the value is still
        // unsaved.
        QTest::keyClicks(page.DBEditWurfzahl, QStringLiteral("5"));
        QVERIFY(m_ds->isEditing());
        // Declining leaves Bello's litter size NULL; nothing is copied.
        m_answer = MessageService::No;
        page.BitBtnUebernahme->click();
        QCOMPARE(m_messages, QList<int>{29});
        QVERIFY(value(QStringLiteral("SELECT Wurfzahl FROM catstamm WHERE LaufendeNummer = :k"), m_bello)
                    .isNull());

        // Accepting yields exactly one message: the pending edit of Anka is posted without a
        // second question.
        m_messages.clear();
        m_answer = MessageService::Yes;
        page.BitBtnUebernahme->click();
        QCOMPARE(m_messages, QList<int>{29}); // one question; the animal is saved without another
        QVERIFY(!m_ds->isEditing());
        // Anka gets the typed 5 through her own post, Bello and Cleo through the copy.
        for (qint64 n : {m_anka, m_bello, m_cleo})
            QCOMPARE(value(QStringLiteral("SELECT Wurfzahl FROM catstamm WHERE LaufendeNummer = :k"), n)
                         .toString(),
                     QStringLiteral("5"));
        for (qint64 n : {m_donar, m_emma})
            QVERIFY(
                value(QStringLiteral("SELECT Wurfzahl FROM catstamm WHERE LaufendeNummer = :k"), n).isNull());
    }

    // A register without the weight table gets it; the age is counted from the animal's birth date.
    // The additions are one row per animal, made by the first input.
    void weightsAndAdditions() {
        // The weight table is dropped so the page has to create it again when it is built.
        m_animals->releaseStatements();
        m_db->exec(QStringLiteral("DROP TABLE IF EXISTS gewicht"));
        show(m_anka);
        LitterDataPage page(m_fx->services, m_ds);
        // The weight table is open as soon as the page exists, before it is shown.
        QVERIFY(page.weights().isOpen());
        Table& weights = page.weights().table();
        weights.append();
        // Born 2024-05-01 and weighed 2024-06-15: May 1 to June 1 is one month and June 1 to June
        // 15 is 14 days, hence an age starting "1 " and containing " 14".
        weights.fieldByName(QStringLiteral("Datum")).setAsDate(QDate(2024, 6, 15));
        weights.fieldByName(QStringLiteral("Gewicht")).setAsString(QStringLiteral("2450"));
        QVERIFY(page.postPending());
        // The new weight row is tied to the current animal, Anka.
        QCOMPARE(value(QStringLiteral("SELECT Katze FROM gewicht")).toLongLong(), m_anka);
        const QString age = weights.fieldByName(QStringLiteral("Alter")).asString();
        QVERIFY2(age.startsWith(QStringLiteral("1 ")) && age.contains(QStringLiteral(" 14")),
                 qPrintable(age));

        page.show();
        page.DBEditGebgewicht->setFocus();
        QTest::keyClicks(page.DBEditGebgewicht, QStringLiteral("410"));
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand; index 2
        // stands for "Nabelbruch leicht".
        page.DBComboBoxBruch->setCurrentIndex(2);
        emit page.DBComboBoxBruch->activated(2);
        QVERIFY(page.postPending());
        // The second input after a post updates the row made by the first, so stammzusatz still
        // has one row for Anka.
        page.DBEditAbggewicht->setFocus();
        QTest::keyClicks(page.DBEditAbggewicht, QStringLiteral("3100"));
        QVERIFY(page.postPending());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM stammzusatz WHERE Tier = :k"), m_anka).toInt(),
                 1);
        QCOMPARE(value(QStringLiteral("SELECT Bruch FROM stammzusatz WHERE Tier = :k"), m_anka).toString(),
                 QStringLiteral("Nabelbruch leicht"));
        QCOMPARE(
            value(QStringLiteral("SELECT Abggewicht FROM stammzusatz WHERE Tier = :k"), m_anka).toDouble(),
            3100.0);
        QVERIFY(page.defectCounts().isOpen());
        QVERIFY(page.PanelStammzusatz1->isHidden());
    }

    // Prices typed in the locale are stored to the cent and shown with two decimals; the page's undo
    // drops purchase and sale input and is enabled only while there is some.
    void purchaseAndSale() {
        // German locale: comma for decimals, dot for thousands; the C locale is set back at the
        // end.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        show(m_bello);
        PurchaseSalePanel panel(m_fx->services, m_ds);
        QPushButton undo;
        // The panel enables the undo button on input and disables it when nothing is pending.
        undo.setEnabled(false);
        panel.setUndoButton(&undo);
        panel.show();
        panel.DBEditPreisgekauft->setFocus();
        QTest::keyClicks(panel.DBEditPreisgekauft, QStringLiteral("1234,56"));
        QVERIFY(undo.isEnabled());
        // Undo drops the typed price, so the following post writes no row to verkauft.
        undo.click();
        QVERIFY(!undo.isEnabled());
        QVERIFY(panel.postPending());
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM verkauft")).toInt() == 0);

        QTest::keyClicks(panel.DBEditPreisgekauft, QStringLiteral("1234,56"));
        panel.DBEditPreisverkauft->setFocus();
        QTest::keyClicks(panel.DBEditPreisverkauft, QStringLiteral("0,29"));
        panel.DBEditVerkauftam->edit()->setFocus();
        QTest::keyClicks(panel.DBEditVerkauftam->edit(), QStringLiteral("01.08.2024"));
        QVERIFY(panel.postPending());
        QVERIFY(!undo.isEnabled());
        // Ten-thousandths of the currency unit, exact.
        QCOMPARE(
            value(QStringLiteral("SELECT Preisgekauft FROM verkauft WHERE Katze = :k"), m_bello).toLongLong(),
            12345600);
        QCOMPARE(value(QStringLiteral("SELECT Preisverkauft FROM verkauft WHERE Katze = :k"), m_bello)
                     .toLongLong(),
                 2900);
        QCOMPARE(
            value(QStringLiteral("SELECT Verkauftam FROM verkauft WHERE Katze = :k"), m_bello).toString(),
            QStringLiteral("2024-08-01"));
        // Cleo has no purchase row, so the field is empty; back on Bello the stored price is shown
        // with grouping as 1.234,56.
        show(m_cleo);
        QVERIFY(panel.DBEditPreisgekauft->text().isEmpty());
        show(m_bello);
        QCOMPARE(panel.DBEditPreisgekauft->text(), QStringLiteral("1.234,56"));
        QCOMPARE(panel.DBEditPreisverkauft->text(), QStringLiteral("0,29"));
        QLocale::setDefault(QLocale::c());
    }

    // The cat edition shows its show systems under tabs; the TICA grid sums the points of each row.
    // The dog edition shows the traditional judging alone.
    void catEditionShowGrids() {
        show(m_anka);
        ShowPage page(m_fx->services, m_ds);
        // The cat layout shows the tab bar and tabs 1 and 2.
        page.dogLayout(false);
        QVERIFY(!page.TabSetAusstellung->tabBar()->isHidden());
        QVERIFY(page.TabSetAusstellung->isTabVisible(1) && page.TabSetAusstellung->isTabVisible(2));
        Table& tica = page.ticaShows().table();
        tica.append();
        tica.fieldByName(QStringLiteral("BOC")).setAsInteger(3);
        tica.fieldByName(QStringLiteral("BOD")).setAsInteger(4);
        tica.fieldByName(QStringLiteral("Finale")).setAsInteger(5);
        // The second append posts the first row, postPending the second: 3 + 4 + 5 = 12, and 7
        // alone with BOD and Finale empty.
        tica.append(); // posts the first row
        tica.fieldByName(QStringLiteral("BOC")).setAsInteger(7);
        QVERIFY(page.postPending());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM cfatica WHERE Katze = :k"), m_anka).toInt(), 2);
        QList<int> sums;
        for (tica.first(); !tica.eof(); tica.next())
            sums << tica.fieldByName(QStringLiteral("Summe")).asInteger();
        // Sorted because the order of the TICA rows is not checked.
        std::sort(sums.begin(), sums.end());
        QCOMPARE(sums, (QList<int>{7, 12})); // empty points count as none
        // The CFA points show two decimals.
        Table& cfa = page.cfaShows().table();
        cfa.append();
        cfa.fieldByName(QStringLiteral("GrandPunkte")).setAsFloat(12.5);
        QVERIFY(page.postPending());
        // Column 7 holds the CFA points, which the delegate shows as 12.50 for 12.5 in the C
        // locale.
        const QModelIndex points = page.DBGridCFA->model()->index(0, 7);
        auto* delegate = qobject_cast<QStyledItemDelegate*>(page.DBGridCFA->itemDelegateForColumn(7));
        QVERIFY(delegate);
        QCOMPARE(delegate->displayText(points.data(), QLocale::c()), QStringLiteral("12.50"));

        // The dog layout hides the tab bar and tabs 1 and 2 and returns to tab 0.
        page.dogLayout(true);
        QVERIFY(page.TabSetAusstellung->tabBar()->isHidden());
        QCOMPARE(page.TabSetAusstellung->currentIndex(), 0);
        QVERIFY(!page.TabSetAusstellung->isTabVisible(1) && !page.TabSetAusstellung->isTabVisible(2));
    }
};

QV_QTEST(LitterDataPageTest)
#include "LitterDataPageTest.moc"
