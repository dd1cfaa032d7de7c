// Window tests of the navigator bar: enabling rules, jumps, mark, delete confirmation, layout,
// keyboard, repeat and hints.

#include "ControlsFixture.h"
#include "controls/DBNavigatorBar.h"
#include "storage/Database.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QTest>

using namespace qv;

namespace {

// Encodes the enabled state of every navigator button as one character per button in enumeration
// order, '1' for enabled and '0' for disabled. A single comparison then checks all fourteen
// buttons, and the column header in the first test names each position.
QString enabledSet(const TDBNavigatorSpec& nav) {
    QString s;
    for (int i = 0; i < NavButtonCount; ++i)
        s += nav.button(TNavigateBtn(i))->isEnabled() ? u'1' : u'0';
    return s;
}

// An animal table with n records named "Tier 01" ... in name order.
void fill(test::ControlsFixture& fx, int n) {
    // Clears the table first, so the record count afterwards is exactly n; with n of zero the
    // insert is skipped and the table stays empty.
    fx.db->exec(QStringLiteral("DELETE FROM tiere"));
    // The recursive query counts 1..n and printf pads each number to two digits, so text order by
    // Name matches numeric order (Tier 09 before Tier 10) for up to 99 records.
    if (n > 0)
        fx.db->exec(
            QStringLiteral("INSERT INTO tiere (Name) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                           "FROM c WHERE x < %1) SELECT printf('Tier %02d', x) FROM c")
                .arg(n));
}

// Wires a table, a data source and a navigator together. The table is declared first because the
// data source holds its address, and the index on Name makes every move follow the order that fill
// produces. clicks collects every OnClick the navigator emits.
struct Bar {
    Table table;
    DataSource source{&table};
    TDBNavigatorSpec nav;
    QList<TNavigateBtn> clicks;
    explicit Bar(Database& db) : table(db, QStringLiteral("tiere")) {
        table.setIndexFieldNames(QStringLiteral("Name"));
        nav.setDataSource(&source);
        QObject::connect(&nav, &TDBNavigatorSpec::OnClick, [this](TNavigateBtn b) { clicks << b; });
    }
    QString name() { return table.fieldByName(QStringLiteral("Name")).asString(); }
};

} // namespace

class NavigatorTest : public QObject {
    Q_OBJECT
private slots:
    void withoutActiveDataAllButtonsAreDisabledAndClicksStillReport() {
        test::ControlsFixture fx;
        TDBNavigatorSpec lone;
        // A navigator with no data source disables every button, yet BtnClick still emits OnClick
        // for the requested button.
        QCOMPARE(enabledSet(lone), QStringLiteral("00000000000000"));
        QList<TNavigateBtn> clicks;
        connect(&lone, &TDBNavigatorSpec::OnClick, [&](TNavigateBtn b) { clicks << b; });
        lone.BtnClick(nbNext);
        QCOMPARE(clicks, QList<TNavigateBtn>{nbNext});

        // With the table closed the buttons stay disabled, and a delete click is reported without
        // any confirmation message reaching the fixture.
        Bar bar(*fx.db); // table closed
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00000000000000"));
        bar.nav.BtnClick(nbDelete);
        QCOMPARE(bar.clicks, QList<TNavigateBtn>{nbDelete});
        QVERIFY(fx.messages.isEmpty());

        bar.table.open();
        //                                     F R P N F L I D E P C R M G
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00011111100110"));
        // Disabling the whole bar turns every button off whatever the data state; re-enabling it
        // before close lets the last check see the closed-table rule alone.
        bar.nav.setEnabled(false);
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00000000000000"));
        bar.nav.setEnabled(true);
        bar.table.close();
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00000000000000"));
    }

    void enablingFollowsPositionAndState() {
        test::ControlsFixture fx;
        fill(fx, 0);
        Bar bar(*fx.db);
        bar.table.open();
        // Empty: no moving, no delete; insert, refresh and mark stay.
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00000010100110"));

        fill(fx, 3);
        // Refresh rereads the table that fill changed underneath, so the three new records appear
        // and the moving buttons follow.
        bar.nav.BtnClick(nbRefresh);
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00011111100110"));
        bar.nav.BtnClick(nbLast);
        // At the last record the pattern mirrors the first: First, RW and Prior are on; Next, FF
        // and Last are off.
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("11100011100110"));
        bar.nav.BtnClick(nbEdit);
        // In edit state the moves stay enabled, Edit, Mark and Goto go off, and Post and Cancel
        // come on; insert state gives the same tail from Insert onwards.
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("11100011011100"));
        bar.nav.BtnClick(nbCancel);
        bar.nav.BtnClick(nbInsert);
        QCOMPARE(bar.source.state(), DataSource::State::Insert);
        QCOMPARE(enabledSet(bar.nav).mid(6), QStringLiteral("11011100"));

        bar.nav.BtnClick(nbCancel);
        bar.table.close();
        bar.table.setReadOnly(true);
        bar.table.open();
        // Read-only leaves only the moves the position allows, plus Refresh and Mark; Insert,
        // Delete, Edit, Post and Cancel are all off.
        QCOMPARE(enabledSet(bar.nav), QStringLiteral("00011100000110"));
    }

    void jumpsStopAtTheEnds() {
        test::ControlsFixture fx;
        fill(fx, 80);
        Bar bar(*fx.db);
        bar.table.open();
        // Jump defaults to 50 records. From Tier 11, RW would go 39 records before the start, so
        // it stops at Tier 01. FF from Tier 01 reaches Tier 51; a second FF would pass record 80,
        // so it stops at the last record and disables itself. With a jump of 5, RW from Tier 80
        // lands on Tier 75.
        QCOMPARE(bar.nav.Jump(), 50);
        bar.table.moveBy(10);
        QCOMPARE(bar.name(), QStringLiteral("Tier 11"));
        bar.nav.BtnClick(nbRW);
        QCOMPARE(bar.name(), QStringLiteral("Tier 01"));
        bar.nav.BtnClick(nbFF);
        QCOMPARE(bar.name(), QStringLiteral("Tier 51"));
        bar.nav.BtnClick(nbFF);
        QCOMPARE(bar.name(), QStringLiteral("Tier 80"));
        QVERIFY(!bar.nav.button(nbFF)->isEnabled());
        bar.nav.setJump(5);
        bar.nav.BtnClick(nbRW);
        QCOMPARE(bar.name(), QStringLiteral("Tier 75"));
    }

    void markAndGoToMark() {
        test::ControlsFixture fx;
        fill(fx, 5);
        Bar bar(*fx.db);
        bar.table.open();
        QVERIFY(!bar.nav.button(nbGoto)->isEnabled());
        // moveBy(1) from the first record puts the first mark on Tier 02. The second mark at Tier
        // 04 replaces it, so Goto returns to Tier 04 rather than Tier 02.
        bar.table.moveBy(1);
        bar.nav.BtnClick(nbMark);
        QVERIFY(bar.nav.button(nbGoto)->isEnabled());
        bar.table.moveBy(2);
        bar.nav.BtnClick(nbMark); // replaces the first mark
        bar.nav.BtnClick(nbFirst);
        bar.nav.BtnClick(nbGoto);
        QCOMPARE(bar.name(), QStringLiteral("Tier 04"));

        bar.table.edit();
        // While editing, Mark and Goto are both disabled; Cancel brings Goto back because the mark
        // itself is kept.
        QVERIFY(!bar.nav.button(nbGoto)->isEnabled());
        QVERIFY(!bar.nav.button(nbMark)->isEnabled());
        bar.table.cancel();
        QVERIFY(bar.nav.button(nbGoto)->isEnabled());

        // The marked record is deleted: going to the mark stays put and says so.
        bar.nav.setConfirmDelete(false);
        // With confirmation off this delete removes Tier 04, the marked record, without a message.
        // The single message counted below therefore comes from the failed Goto, which still emits
        // OnClick.
        bar.nav.BtnClick(nbDelete);
        bar.nav.BtnClick(nbFirst);
        bar.clicks.clear();
        bar.nav.BtnClick(nbGoto);
        QCOMPARE(bar.name(), QStringLiteral("Tier 01"));
        QCOMPARE(fx.messages.size(), 1);
        QCOMPARE(bar.clicks, QList<TNavigateBtn>{nbGoto});

        // The mark outlives closing the table.
        bar.table.close();
        bar.table.open();
        // Both the mark and the enabled Goto button are back after reopening.
        QVERIFY(bar.nav.hasMark());
        QVERIFY(bar.nav.button(nbGoto)->isEnabled());
    }

    void deleteAsksUnlessConfirmationIsOff() {
        test::ControlsFixture fx;
        fill(fx, 3);
        Bar bar(*fx.db);
        bar.table.open();
        // The fixture's answer decides the confirmation. Cancel keeps all three records but
        // records the "löschen" message, and Ok deletes the current first record, leaving Tier 02
        // current. With confirmation off, the third delete adds no message, so the count stays at
        // the two questions asked before.
        fx.answer = MessageService::Cancel;
        bar.nav.BtnClick(nbDelete);
        QCOMPARE(fx.messages, QStringList{QStringLiteral("löschen")});
        QCOMPARE(bar.table.recordCount(), 3);
        fx.answer = MessageService::Ok;
        bar.nav.BtnClick(nbDelete);
        QCOMPARE(bar.table.recordCount(), 2);
        QCOMPARE(bar.name(), QStringLiteral("Tier 02"));
        bar.nav.setConfirmDelete(false);
        bar.nav.BtnClick(nbDelete);
        QCOMPARE(fx.messages.size(), 2);
        QCOMPARE(bar.table.recordCount(), 1);
    }

    void errorsOfTheDataSetReachTheCaller() {
        test::ControlsFixture fx;
        fill(fx, 2);
        Bar bar(*fx.db);
        bar.table.open();
        bar.nav.BtnClick(nbInsert);
        bar.clicks.clear();
        // Called directly, BtnClick lets the data set's exception propagate, and OnClick is not
        // emitted when the action throws.
        QVERIFY_THROWS_EXCEPTION(EngineError, bar.nav.BtnClick(nbPost)); // required name empty
        QVERIFY(bar.clicks.isEmpty());
        // Clicked on screen, the error goes to the data source's handler.
        QStringList errors;
        // A real mouse click instead routes the exception to the data source's error handler,
        // which receives the table name; the insert stays pending.
        bar.source.setErrorHandler([&](const std::exception& e, const QString& t) { errors << t; });
        bar.nav.show();
        QTest::mouseClick(bar.nav.button(nbPost), Qt::LeftButton);
        QCOMPARE(errors, QStringList{QStringLiteral("tiere")});
        QCOMPARE(bar.source.state(), DataSource::State::Insert);
    }

    // Each row gives a requested width, the aligned flag, and the expected bar width, button lefts
    // and widths for six visible buttons. Unaligned, the buttons are 22 wide on a step of 21,
    // overlapping by one pixel, so six fill 5*21+22 = 127, and a wider request shrinks to that.
    // Aligned at 130, the extra 3 pixels go to every second button, which becomes 23 wide. Below
    // the minimum the buttons stay 20 wide on a step of 19, so the bar becomes 5*19+20 = 115.
    void layoutArithmetic_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("aligned");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("127 px") << 127 << false << 127 << QList<int>{0, 21, 42, 63, 84, 105}
                                << QList<int>{22, 22, 22, 22, 22, 22};
        QTest::newRow("130 px shrinks") << 130 << false << 127 << QList<int>{0, 21, 42, 63, 84, 105}
                                        << QList<int>{22, 22, 22, 22, 22, 22};
        QTest::newRow("130 px aligned")
            << 130 << true << 130 << QList<int>{0, 21, 43, 64, 86, 107} << QList<int>{22, 23, 22, 23, 22, 23};
        QTest::newRow("too narrow") << 60 << false << 115 << QList<int>{0, 19, 38, 57, 76, 95}
                                    << QList<int>{20, 20, 20, 20, 20, 20};
    }
    void layoutArithmetic() {
        QFETCH(int, width);
        QFETCH(bool, aligned);
        QFETCH(int, barWidth);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, widths);
        TDBNavigatorSpec nav;
        // A fresh navigator is 241 by 25. The requested height of 10 is raised to 18, the height
        // every visible button also gets.
        QCOMPARE(nav.size(), QSize(241, 25));
        nav.setAligned(aligned);
        const QList<TNavigateBtn> six{nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto};
        nav.setVisibleButtons(navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto}));
        nav.SetBounds(0, 0, width, 10);
        QCOMPARE(nav.width(), barWidth);
        QCOMPARE(nav.height(), 18);
        QList<int> l, w;
        for (TNavigateBtn b : six) {
            l << nav.button(b)->x();
            w << nav.button(b)->width();
            QCOMPARE(nav.button(b)->height(), 18);
        }
        QCOMPARE(l, lefts);
        QCOMPARE(w, widths);
        QCOMPARE(l.last() + w.last(), barWidth);
        // Hidden buttons are placed to the right of the bar, outside the visible ones.
        QVERIFY(nav.button(nbInsert)->isHidden());
        QVERIFY(nav.button(nbInsert)->x() > barWidth);
    }

    void keyboardMovesTheFocusedButtonAndSpaceClicks() {
        test::ControlsFixture fx;
        fill(fx, 3);
        Bar bar(*fx.db);
        bar.nav.setVisibleButtons(navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto}));
        bar.nav.setTabStop(true);
        bar.table.open();
        bar.nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar.nav));
        // Clicking a button with tab stop on gives the bar focus and makes that button the focused
        // one; Space then clicks it again, moving from Tier 02 to Tier 03.
        QTest::mouseClick(bar.nav.button(nbNext), Qt::LeftButton);
        QCOMPARE(bar.nav.FocusedButton, nbNext);
        QVERIFY(bar.nav.hasFocus());
        QCOMPARE(bar.name(), QStringLiteral("Tier 02"));
        QTest::keyClick(&bar.nav, Qt::Key_Space);
        QCOMPARE(bar.name(), QStringLiteral("Tier 03"));
        // Left skips the hidden RW button: from Next it goes to Prior, then First, and the third
        // press stays on First.
        QTest::keyClick(&bar.nav, Qt::Key_Left);
        QTest::keyClick(&bar.nav, Qt::Key_Left);
        QTest::keyClick(&bar.nav, Qt::Key_Left);
        QCOMPARE(bar.nav.FocusedButton, nbFirst); // hidden buttons skipped, never beyond the first
        QTest::keyClick(&bar.nav, Qt::Key_Space);
        QCOMPARE(bar.name(), QStringLiteral("Tier 01"));
        QTest::keyClick(&bar.nav, Qt::Key_Space); // disabled at the start: nothing happens
        // Three clicks were emitted: the mouse click, Space on Next and Space on First. Space on
        // the disabled First button added none.
        QCOMPARE(bar.clicks.size(), 3);
        // Eight Right presses are more than the five steps from First to Goto, so focus stops at
        // the last visible button.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(&bar.nav, Qt::Key_Right);
        QCOMPARE(bar.nav.FocusedButton, nbGoto);
    }

    void heldButtonRepeats() {
        test::ControlsFixture fx;
        fill(fx, 10);
        Bar bar(*fx.db);
        bar.table.open();
        bar.nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar.nav));
        TNavButton* next = bar.nav.button(nbNext);
        // Only buttons with nsAllowTimer repeat: Next has it and Last does not.
        QVERIFY(next->NavStyle & nsAllowTimer);
        QVERIFY(!(bar.nav.button(nbLast)->NavStyle & nsAllowTimer));
        // Pressing starts the repeat timer at 400 ms, and the first expiry shortens it to 100 ms.
        // After the press and two expiries the table has moved two records, from Tier 01 to Tier
        // 03.
        QTest::mousePress(next, Qt::LeftButton);
        QVERIFY(next->repeatTimer()->isActive());
        QCOMPARE(next->repeatTimer()->interval(), 400);
        next->TimerExpired();
        QCOMPARE(next->repeatTimer()->interval(), 100);
        next->TimerExpired();
        QCOMPARE(bar.name(), QStringLiteral("Tier 03"));
        QTest::mouseRelease(next, Qt::LeftButton);
        QVERIFY(!next->repeatTimer()->isActive());
        QCOMPARE(bar.name(), QStringLiteral("Tier 04")); // the release is the ordinary click

        // Pressing Last starts no timer; the release still clicks it.
        QTest::mousePress(bar.nav.button(nbLast), Qt::LeftButton);
        QVERIFY(!bar.nav.button(nbLast)->repeatTimer()->isActive());
        QTest::mouseRelease(bar.nav.button(nbLast), Qt::LeftButton);
    }

    void hints() {
        TDBNavigatorSpec nav;
        // Default hints are the navigator's built-in texts. setHints assigns by button position:
        // an empty entry clears that button's hint, and buttons beyond the end of the list get no
        // hint. programHints supplies the program's German texts.
        QCOMPARE(nav.button(nbFirst)->toolTip(), QStringLiteral("Beggining of file"));
        QCOMPARE(nav.button(nbGoto)->toolTip(), QStringLiteral("Goto Bookmark"));
        nav.setHints({QStringLiteral("Dateianfang"), QString(), QStringLiteral("vorheriger Datensatz")});
        QCOMPARE(nav.button(nbFirst)->toolTip(), QStringLiteral("Dateianfang"));
        QCOMPARE(nav.button(nbRW)->toolTip(), QString());
        QCOMPARE(nav.button(nbPrior)->toolTip(), QStringLiteral("vorheriger Datensatz"));
        QCOMPARE(nav.button(nbNext)->toolTip(), QString());
        QCOMPARE(nav.button(nbGoto)->toolTip(), QString());
        nav.setHints(TDBNavigatorSpec::programHints());
        QCOMPARE(nav.button(nbMark)->toolTip(), QStringLiteral("setze Marke"));
    }
};

QV_QTEST(NavigatorTest)

#include "NavigatorTest.moc"
