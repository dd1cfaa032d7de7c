// The storage error dialog and the index reconstruction window, driven as the user drives them.

#include "controls/DBError.h"
#include "IndexFixture.h"
#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "storage/IndexRebuild.h"
#include "storage/StorageError.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace {

using Messages = test::RecordedMessages;

// A services object whose error dialogs are answered by `inspect`, which may click their buttons.
struct DialogAnswer {
    // Declared before `fixture` because members are built in declaration order, and the default
    // fixture is built from `*folder.db`.
    test::TestDataFolder folder;
    test::ServicesFixture fixture{*folder.db};
    int shown = 0;
    std::function<void(TDBError&)> inspect;
    // When a database is passed, the services run on it and the folder's own database stays
    // unused; otherwise the folder's database is used.
    explicit DialogAnswer(Database* db = nullptr) : fixture(db ? *db : *folder.db) {
        // Every TDBError that the fixture would show comes here instead. The lambda counts it,
        // lets `inspect` read or click its widgets while it is up, and reports Accepted as the
        // result.
        fixture.answerWith<TDBError>([this](TDBError& d) {
            ++shown;
            if (inspect) inspect(d);
            return int(QDialog::Accepted);
        });
    }
    ProgramServices& services() { return fixture.services; }
};

// Builds one entry per code, each with the same native code. For example, 9729 gives the second
// value 9729 / 256 = 38, the message "Fehler 9729" and the native text "native 9729".
EngineError engineError(QVector<int> codes, int native = 0) {
    QVector<EngineErrorEntry> entries;
    for (int c : codes)
        entries.push_back(
            {c, c / 256, native, QStringLiteral("Fehler %1").arg(c), QStringLiteral("native %1").arg(c)});
    return EngineError(entries);
}

} // namespace

class DBErrorTest : public QObject {
    Q_OBJECT

private slots:
    // Some rows switch SprachBasis; resetting it after each test function keeps the texts of later
    // tests German.
    void cleanup() { SprachBasis = BaseGerman; }

    // The file takes part in the decision as well as the code: 9729 is offered for Bilder.db but
    // not for Apotheke.db, and 12034 is offered with or without the ".db" ending.
    void repairOffer_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("offered");
        QTest::newRow("9729 Bilder.db") << 9729 << "Bilder.db" << true;
        QTest::newRow("9729 Apotheke.db") << 9729 << "Apotheke.db" << false;
        QTest::newRow("9997 IMPFUNG.DB") << 9997 << "IMPFUNG.DB" << true;
        QTest::newRow("12034 catstamm") << 12034 << "catstamm" << true;
        QTest::newRow("12034 Sprmel.db") << 12034 << "Sprmel.db" << true;
        QTest::newRow("8449 catstamm.db") << 8449 << "catstamm.db" << false;
        QTest::newRow("10243 KatzeMerkmal.db") << 10243 << "KatzeMerkmal.db" << false;
    }
    void repairOffer() {
        QFETCH(int, code);
        QFETCH(QString, file);
        QFETCH(bool, offered);
        DialogAnswer answer;
        bool repairShown = false, repairEnabled = false;
        int moreX = -1;
        // The buttons are read while the dialog is being shown, since that is the state the user
        // sees.
        answer.inspect = [&](TDBError& d) {
            repairShown = !d.RepBtn->isHidden();
            repairEnabled = d.RepBtn->isEnabled();
            moreX = d.NatBtn->x();
        };
        TDBError dialog(answer.services());
        dialog.HandleException(engineError({code}), file);
        QCOMPARE(answer.shown, 1);
        // Dateiname keeps what comes before the first dot, in lower case: "IMPFUNG.DB" gives
        // "impfung", and "catstamm" stays "catstamm".
        QCOMPARE(dialog.Dateiname, file.section(u'.', 0, 0).toLower());
        QCOMPARE(dialog.ErrorNr, code);
        QCOMPARE(repairShown, offered);
        QCOMPARE(repairEnabled, offered);
        // "Mehr Informationen" moves to the right of "Reparieren" only when the repair is offered.
        QCOMPARE(moreX > dialog.RepBtn->x() + dialog.RepBtn->width() - 1, offered);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("EDBEngine-Fehler entdeckt"));
        QCOMPARE(dialog.LDateiname->text(), QStringLiteral("Datei: ") + dialog.Dateiname);
    }

    void databaseErrorNoIndexOffersRepair() {
        DialogAnswer answer;
        bool repairShown = false, moreShown = true;
        answer.inspect = [&](TDBError& d) {
            repairShown = !d.RepBtn->isHidden();
            moreShown = !d.NatBtn->isHidden();
        };
        TDBError dialog(answer.services());
        // A DatabaseError whose text reports a missing index is handled like engine code 9729. The
        // repair is offered, and the "more" button stays hidden.
        dialog.HandleException(DatabaseError(QStringLiteral("Kein Index für Nameidx")),
                               QStringLiteral("catstamm.db"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("EDatabase-Fehler entdeckt"));
        QCOMPARE(dialog.ErrorNr, 9729);
        QVERIFY(repairShown);
        QVERIFY(!moreShown);
        // The dialog adds a full stop to the message text.
        QCOMPARE(dialog.Error1->text(), QStringLiteral("Kein Index für Nameidx."));
        // With one line, the panel is 40 high and the dialog 105, that is 65 more.
        // threeEntriesSizing checks the same 65 with 73 + 65.
        QCOMPARE(dialog.Panel->height(), 40);
        QCOMPARE(dialog.height(), 105);

        // Another database error on the same table offers nothing.
        dialog.HandleException(DatabaseError(QStringLiteral("Feld 'X' nicht gefunden")),
                               QStringLiteral("catstamm.db"));
        // Showing the dialog again resets the number to 0 and hides the repair button, so nothing
        // carries over from the previous error.
        QCOMPARE(dialog.ErrorNr, 0);
        QVERIFY(!repairShown);
    }

    void threeEntriesSizing() {
        DialogAnswer answer;
        QVector<bool> visible;
        // `visible` collects four flags for each showing, which is why it is cleared before the
        // second call.
        answer.inspect = [&](TDBError& d) {
            for (int n = 1; n <= 4; ++n)
                visible << !d.errorLine(n)->isHidden();
        };
        TDBError dialog(answer.services());
        dialog.HandleException(engineError({9729, 10024, 8449}), QStringLiteral("Bilder.db"));
        QCOMPARE(visible, (QVector<bool>{true, true, true, false}));
        // Three lines make the panel 73 high; the five-entry case below reaches 90 with four
        // lines.
        QCOMPARE(dialog.Panel->height(), 73);
        QCOMPARE(dialog.height(), 73 + 65);
        // The expected first line has a single space before "Fehlernummer", while later lines have
        // two; both texts are pinned exactly.
        QCOMPARE(dialog.Error1->text(), QStringLiteral("Eintrag: 0, Fehlernummer: 9729,  Fehler 9729"));
        QCOMPARE(dialog.Error2->text(), QStringLiteral("Eintrag: 1,  Fehlernummer: 10024,  Fehler 10024"));
        int widest = 0;
        for (int n = 1; n <= 3; ++n)
            widest = std::max(
                widest, dialog.errorLine(n)->fontMetrics().horizontalAdvance(dialog.errorLine(n)->text()));
        // As wide as the widest line, and never narrower than the caption and the three buttons.
        QVERIFY(dialog.Panel->width() >= widest + 16);
        // The dialog is always 14 wider than its panel.
        QCOMPARE(dialog.width(), dialog.Panel->width() + 14);
        QVERIFY(dialog.DoneBtn->x() >= dialog.NatBtn->x() + dialog.NatBtn->width());
        QVERIFY(dialog.width() >= dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
        // Both buttons sit 56 above the dialog's bottom edge, so they move down as lines are
        // added.
        QCOMPARE(dialog.DoneBtn->y(), dialog.height() - 56);
        QCOMPARE(dialog.RepBtn->y(), dialog.height() - 56);

        // Five entries show four lines.
        visible.clear();
        // Only four lines exist, so a fifth entry adds no line and the panel stops at 90.
        dialog.HandleException(engineError({9729, 9729, 9729, 9729, 9729}), QStringLiteral("Bilder.db"));
        QCOMPARE(visible, (QVector<bool>{true, true, true, true}));
        QCOMPARE(dialog.Panel->height(), 90);
    }

    void moreInformationShowsNativeCodes() {
        DialogAnswer answer;
        TDBError dialog(answer.services());
        dialog.HandleException(engineError({12034}), QStringLiteral("Apotheke.db"));
        // Every entry here has native code 0, and then the "more" button is disabled.
        QVERIFY(!dialog.NatBtn->isEnabled()); // no native code
        dialog.HandleException(engineError({12034, 9729}, 779), QStringLiteral("Apotheke.db"));
        QVERIFY(dialog.NatBtn->isEnabled());
        // Each entry adds its native code and its native text; here both entries share 779.
        QCOMPARE(dialog.Nativecode->text(),
                 QStringLiteral("Fehlerursache: Code(s)   779, native 12034  779, native 9729"));
        const int before = dialog.height();
        QVERIFY(dialog.NativePanel->isHidden());
        // One click opens the native panel below the buttons, as wide as the main panel, grows the
        // dialog by 43 and disables the button.
        dialog.NatBtn->click();
        QVERIFY(!dialog.NatBtn->isEnabled());
        QVERIFY(!dialog.NativePanel->isHidden());
        QCOMPARE(dialog.height(), before + 43);
        QCOMPARE(dialog.NativePanel->width(), dialog.Panel->width());
        QVERIFY(dialog.NativePanel->y() > dialog.DoneBtn->y());
    }

    void otherExceptionGoesToTheStandardMessage() {
        Messages messages;
        DialogAnswer answer;
        TDBError dialog(answer.services());
        // A plain std::runtime_error skips this dialog and goes to the standard message with its
        // what() text, so `shown` stays 0.
        dialog.HandleException(std::runtime_error("kaputt"), QStringLiteral("catstamm.db"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("kaputt")});
        QCOMPARE(answer.shown, 0);
    }

    void repairEndsTheProgramEvenWhenItFails_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("message");
        QTest::newRow("German") << BaseGerman << "Reparatur nicht möglich!";
        QTest::newRow("English") << BaseEnglish << "Repair not possible!";
        // Dutch users get the English text rather than nothing.
        QTest::newRow("Dutch") << BaseDutch << "Repair not possible!";
    }
    void repairEndsTheProgramEvenWhenItFails() {
        QFETCH(int, base);
        QFETCH(QString, message);
        SprachBasis = base;
        test::IndexFixture f;
        // Without the bilder table there is nothing to rebuild, which drives the repair down its
        // failing path.
        f.db->dropTable(QStringLiteral("bilder")); // nothing to rebuild: the repair fails
        Messages messages;
        DialogAnswer answer(f.db.get());
        bool enabledAfter = true;
        answer.inspect = [&](TDBError& d) {
            // Clicking repair from inside the shown dialog leaves the button disabled afterwards.
            d.RepBtn->click();
            enabledAfter = d.RepBtn->isEnabled();
        };
        // Through the services, the one way windows report errors, the repair ends the program.
        answer.services().storageError(engineError({9729}), QStringLiteral("Bilder.db"));
        QCOMPARE(answer.shown, 1);
        QVERIFY(!enabledAfter);
        // `ended` counts program ends in the fixture; it is 1 even though the repair failed.
        QCOMPARE(answer.fixture.ended, 1);
        QCOMPARE(messages.texts(), QStringList{message});
        // The failure message is of kind Error, and its text follows SprachBasis.
        QCOMPARE(messages.shown.first().kind, MessageService::Kind::Error);
    }

    // The whole way: a damaged index is found, the dialog offers the repair, the repair mends it.
    void damagedIndexIsRepairedEndToEnd() {
        test::IndexFixture f;
        f.damageCatstamm();
        Messages messages;
        DialogAnswer answer(f.db.get());
        bool offered = false;
        int code = 0;
        answer.inspect = [&](TDBError& d) {
            offered = !d.RepBtn->isHidden() && d.RepBtn->isEnabled();
            code = d.ErrorNr;
            if (offered) d.RepBtn->click();
        };
        try {
            // checkTableIntegrity must throw on the damage; otherwise QFAIL stops the test. The
            // exception is passed to the same storageError entry used above.
            checkTableIntegrity(*f.db, QStringLiteral("catstamm"));
            QFAIL("the damage was not found");
        } catch (const std::exception& e) {
            answer.services().storageError(e, QStringLiteral("catstamm.db"));
        }
        QVERIFY(offered);
        // The damage arrives as code 12034, which the repairOffer rows also list as offered for
        // catstamm.
        QCOMPARE(code, 12034);
        const int ended = answer.fixture.ended;
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Reparatur erfolgreich!")});
        QCOMPARE(messages.shown.first().kind, MessageService::Kind::Information);
        QCOMPARE(ended, 1);
        // After a successful repair, the database is open again, catstamm reports no problems and
        // still has 8 rows, and the success message is of kind Information.
        QVERIFY(f.db->isOpen());
        QCOMPARE(integrityProblems(*f.db, QStringLiteral("catstamm")), QStringList());
        QCOMPARE(f.count(QStringLiteral("catstamm")), 8);
    }
};

QV_QTEST(DBErrorTest)

#include "DBErrorTest.moc"
