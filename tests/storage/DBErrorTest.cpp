// The storage error dialog and the index reconstruction window, driven as the user drives them.

#include "storage/DBError.h"
#include "IndexFixture.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "storage/IndexRebuild.h"
#include "storage/IndexReconstructionWindow.h"
#include "storage/StorageError.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace {

// Records the message boxes instead of showing them.
struct Messages {
    // Installs its presenter on construction and removes it on destruction. Each request is
    // recorded and answered with Ok, so no box waits for a user.
    QVector<MessageService::Request> shown;
    Messages() {
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            shown << r;
            return int(MessageService::Ok);
        });
    }
    ~Messages() { MessageService::setPresenter({}); }
    QStringList texts() const {
        QStringList out;
        for (const auto& r : shown)
            out << r.text;
        return out;
    }
};

// Answers the error dialog: inspects it through `inspect`, which may click its buttons.
struct DialogAnswer {
    int shown = 0;
    std::function<void(TDBError&)> inspect;
    // Replaces the modal showing of the dialog with a callback that counts each showing. inspect
    // runs at the moment the dialog would be on screen, so it sees the state the user would see.
    DialogAnswer() {
        TDBError::setModalSeam([this](TDBError& d) {
            ++shown;
            if (inspect) inspect(d);
        });
    }
    ~DialogAnswer() { TDBError::setModalSeam({}); }
};

// Each code gives one entry with its code, the code divided by 256 (for example, 9729 gives 38)
// and a text made from the code. All entries share the same native value.
EngineError engineError(QVector<int> codes, int native = 0) {
    QVector<EngineErrorEntry> entries;
    for (int c : codes)
        entries.push_back(
            {c, c / 256, native, QStringLiteral("Fehler %1").arg(c), QStringLiteral("native %1").arg(c)});
    return EngineError(entries);
}

} // namespace

// A Qt Test object: each private slot is one test. A slot ending in _data supplies rows, and the
// slot of the same name runs once per row.
class DBErrorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test and puts the language back to German, since some tests switch it.
    void cleanup() { SprachBasis = BasisDeutsch; }

    // Whether the repair is offered depends on both the code and the table. The file name is
    // stored as the part before its first dot in lower case, for example "IMPFUNG.DB" gives
    // "impfung".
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
        // The state is captured while the dialog is being shown, because the same dialog object is
        // reused and may change afterwards.
        answer.inspect = [&](TDBError& d) {
            repairShown = !d.RepBtn->isHidden();
            repairEnabled = d.RepBtn->isEnabled();
            moreX = d.NatBtn->x();
        };
        TDBError dialog;
        dialog.HandleException(engineError({code}), file);
        QCOMPARE(answer.shown, 1);
        QCOMPARE(dialog.Dateiname, file.section(u'.', 0, 0).toLower());
        QCOMPARE(dialog.ErrorNr, code);
        QCOMPARE(repairShown, offered);
        QCOMPARE(repairEnabled, offered);
        // "Mehr Informationen" moves to the right of "Reparieren" only when the repair is offered.
        QCOMPARE(moreX > dialog.RepBtn->x() + dialog.RepBtn->width() - 1, offered);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("EDBEngine-Fehler entdeckt"));
        QCOMPARE(dialog.LDateiname->text(), QStringLiteral("Datei: ") + dialog.Dateiname);
    }

    void databaseErrorKeinIndexOffersRepair() {
        DialogAnswer answer;
        bool repairShown = false, moreShown = true;
        answer.inspect = [&](TDBError& d) {
            repairShown = !d.RepBtn->isHidden();
            moreShown = !d.NatBtn->isHidden();
        };
        TDBError dialog;
        // A database error whose text starts with "Kein Index für" is given ErrorNr 9729 and the
        // repair offer, and its single line gets a full stop appended.
        dialog.HandleException(DatabaseError(QStringLiteral("Kein Index für Nameidx")),
                               QStringLiteral("catstamm.db"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("EDatabase-Fehler entdeckt"));
        QCOMPARE(dialog.ErrorNr, 9729);
        QVERIFY(repairShown);
        QVERIFY(!moreShown);
        QCOMPARE(dialog.Error1->text(), QStringLiteral("Kein Index für Nameidx."));
        QCOMPARE(dialog.Panel->height(), 40);
        QCOMPARE(dialog.height(), 105);

        // Another database error on the same table offers nothing.
        dialog.HandleException(DatabaseError(QStringLiteral("Feld 'X' nicht gefunden")),
                               QStringLiteral("catstamm.db"));
        QCOMPARE(dialog.ErrorNr, 0);
        QVERIFY(!repairShown);
    }

    // The panel grows with the number of lines: 40 high for one line, 73 for three and 90 for
    // four. The dialog is 65 higher than its panel, and both are sized to the widest line plus
    // fixed margins.
    void threeEntriesSizing() {
        DialogAnswer answer;
        QVector<bool> visible;
        answer.inspect = [&](TDBError& d) {
            for (int n = 1; n <= 4; ++n)
                visible << !d.errorLine(n)->isHidden();
        };
        TDBError dialog;
        dialog.HandleException(engineError({9729, 10024, 8449}), QStringLiteral("Bilder.db"));
        QCOMPARE(visible, (QVector<bool>{true, true, true, false}));
        QCOMPARE(dialog.Panel->height(), 73);
        QCOMPARE(dialog.height(), 73 + 65);
        QCOMPARE(dialog.Error1->text(), QStringLiteral("Eintrag: 0, Fehlernummer: 9729,  Fehler 9729"));
        QCOMPARE(dialog.Error2->text(), QStringLiteral("Eintrag: 1,  Fehlernummer: 10024,  Fehler 10024"));
        int widest = 0;
        for (int n = 1; n <= 3; ++n)
            widest = std::max(
                widest, dialog.errorLine(n)->fontMetrics().horizontalAdvance(dialog.errorLine(n)->text()));
        QCOMPARE(dialog.Panel->width(), widest + 16);
        QCOMPARE(dialog.width(), widest + 16 + 14);
        QCOMPARE(dialog.DoneBtn->y(), dialog.height() - 56);
        QCOMPARE(dialog.RepBtn->y(), dialog.height() - 56);

        // Five entries show four lines.
        visible.clear();
        // Five entries still show only four lines, the fourth being the last line the dialog has.
        dialog.HandleException(engineError({9729, 9729, 9729, 9729, 9729}), QStringLiteral("Bilder.db"));
        QCOMPARE(visible, (QVector<bool>{true, true, true, true}));
        QCOMPARE(dialog.Panel->height(), 90);
    }

    // "Mehr Informationen" stays disabled while every native code is 0. Once clicked it reveals
    // the native panel below the buttons, makes the dialog 43 higher and disables itself, so the
    // dialog cannot grow twice.
    void moreInformationShowsNativeCodes() {
        DialogAnswer answer;
        TDBError dialog;
        dialog.HandleException(engineError({12034}), QStringLiteral("Apotheke.db"));
        QVERIFY(!dialog.NatBtn->isEnabled()); // no native code
        dialog.HandleException(engineError({12034, 9729}, 779), QStringLiteral("Apotheke.db"));
        QVERIFY(dialog.NatBtn->isEnabled());
        QCOMPARE(dialog.Nativecode->text(),
                 QStringLiteral("Fehlerursache: Code(s)   779, native 12034  779, native 9729"));
        const int before = dialog.height();
        QVERIFY(dialog.NativePanel->isHidden());
        dialog.NatBtn->click();
        QVERIFY(!dialog.NatBtn->isEnabled());
        QVERIFY(!dialog.NativePanel->isHidden());
        QCOMPARE(dialog.height(), before + 43);
        QCOMPARE(dialog.NativePanel->width(), dialog.Panel->width());
        QVERIFY(dialog.NativePanel->y() > dialog.DoneBtn->y());
    }

    // An exception that is not a storage error goes to standardMessage and never shows the dialog.
    void otherExceptionGoesToTheStandardMessage() {
        DialogAnswer answer;
        TDBError dialog;
        QString text;
        dialog.standardMessage = [&](const QString& t) { text = t; };
        dialog.HandleException(std::runtime_error("kaputt"), QStringLiteral("catstamm.db"));
        QCOMPARE(text, QStringLiteral("kaputt"));
        QCOMPARE(answer.shown, 0);
    }

    void repairEndsTheProgramEvenWhenItFails_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("message");
        // One row per language. The Dutch row expects no message box at all.
        QTest::newRow("German") << BasisDeutsch << "Reparatur nicht möglich!";
        QTest::newRow("English") << BasisEnglisch << "Repair not possible!";
        QTest::newRow("Dutch") << BasisHollaendisch << "";
    }
    void repairEndsTheProgramEvenWhenItFails() {
        QFETCH(int, base);
        QFETCH(QString, message);
        SprachBasis = base;
        test::IndexFixture f;
        // With the table dropped, the repair has nothing to rebuild and fails. onRepaired must
        // still be called once, and the repair button must end up disabled.
        f.db->dropTable(QStringLiteral("bilder")); // nothing to rebuild: the repair fails
        Messages messages;
        DialogAnswer answer;
        answer.inspect = [](TDBError& d) { d.RepBtn->click(); };
        int ended = 0;
        TDBError dialog;
        dialog.setDatabase(f.db.get());
        dialog.onRepaired = [&] { ++ended; };
        dialog.HandleException(engineError({9729}), QStringLiteral("Bilder.db"));
        QCOMPARE(ended, 1);
        QVERIFY(!dialog.RepBtn->isEnabled());
        if (message.isEmpty()) {
            QVERIFY(messages.shown.isEmpty());
        } else {
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(messages.shown.first().kind, MessageService::Kind::Error);
        }
    }

    // The whole way: a damaged index is found, the dialog offers the repair, the repair mends it.
    void damagedIndexIsRepairedEndToEnd() {
        test::IndexFixture f;
        f.damageCatstamm();
        Messages messages;
        DialogAnswer answer;
        bool offered = false;
        answer.inspect = [&](TDBError& d) {
            offered = !d.RepBtn->isHidden() && d.RepBtn->isEnabled();
            if (offered) d.RepBtn->click();
        };
        int ended = 0;
        TDBError dialog;
        dialog.setDatabase(f.db.get());
        dialog.onRepaired = [&] { ++ended; };
        try {
            // The integrity check throws, and the exception is passed on as a std::exception.
            // HandleException has to recognise its kind itself, here as code 12034.
            checkTableIntegrity(*f.db, QStringLiteral("catstamm"));
            QFAIL("the damage was not found");
        } catch (const std::exception& e) {
            dialog.HandleException(e, QStringLiteral("catstamm.db"));
        }
        QVERIFY(offered);
        QCOMPARE(dialog.ErrorNr, 12034);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Reparatur erfolgreich!")});
        QCOMPARE(messages.shown.first().kind, MessageService::Kind::Information);
        QCOMPARE(ended, 1);
        QVERIFY(f.db->isOpen());
        QCOMPARE(integrityProblems(*f.db, QStringLiteral("catstamm")), QStringList());
        // All eight records are still there after the repair.
        QCOMPARE(f.count(QStringLiteral("catstamm")), 8);
    }

    void windowControls() {
        test::IndexFixture f;
        TFormIndexrekonstruktion w(*f.db);
        // The window lives on the stack, so it must not delete itself when closed.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(w.checkBox(QStringLiteral("Farb-/Gencode"))->isHidden());
        QVERIFY(!w.checkBox(QStringLiteral("Titel"))->isHidden());
        for (const IndexGroup& g : indexGroups())
            QVERIFY2(w.checkBox(g.name), qPrintable(g.name));
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
        QCOMPARE(w.minimumSize(), w.maximumSize());
        w.BitBtnAbbruch->setEnabled(true);
        w.BitBtnStart->setEnabled(false);
        // Cancelling restores the idle state: start enabled and cancel disabled.
        w.BitBtnAbbruch->click();
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
        bool guarded = false;
        w.guard = [&](QWidget* form, const QString& mode) {
            guarded = form == &w && mode == QLatin1String("bringtofront");
            return true;
        };
        // Activating the window asks the guard to bring this form to the front.
        w.FormActivate();
        QVERIFY(guarded);
    }

    void startWithoutCheckedBoxKeepsTheProgramRunning() {
        test::IndexFixture f;
        Messages messages;
        TFormIndexrekonstruktion w(*f.db);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        int ended = 0;
        w.onRebuilt = [&] { ++ended; };
        // With no box checked, the rebuild still ends with its closing message, but onRebuilt is
        // not called and the buttons return to their idle state.
        w.BitBtnStart->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Indexrekonstruktion beendet!")});
        QCOMPARE(messages.shown.first().kind, MessageService::Kind::Information);
        QCOMPARE(ended, 0);
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
    }

    void startWithFarbeRebuildsAndEnds() {
        test::IndexFixture f;
        f.db->deleteIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex"));
        Messages messages;
        TFormIndexrekonstruktion w(*f.db);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        int ended = 0;
        w.onRebuilt = [&] { ++ended; };
        w.checkBox(QStringLiteral("Farbe"))->setChecked(true);
        w.BitBtnStart->click();
        QCOMPARE(ended, 1);
        QVERIFY(f.hasIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex")));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Indexrekonstruktion beendet!")});
        // The restored index is really there again, and the busy animation is hidden once the run
        // ends.
        QVERIFY(w.Animate->isHidden());
    }

    // An index that cannot be added goes to the error dialog under its table, and the closing
    // message reports the failed group.
    void failingGroupIsShownInTheErrorDialogAndTheMessage() {
        SprachBasis = BasisEnglisch;
        test::IndexFixture f;
        TableDef old = *catalogue::find(QStringLiteral("merkmale"));
        // merkmale is recreated with an older layout that lacks Bezeichnung and has no indexes, so
        // its indexes cannot be added. Status is checked as well and rebuilds normally.
        old.fields.removeAt(old.fieldIndex(QStringLiteral("Bezeichnung")));
        old.fields.push_back({QStringLiteral("Name"), FieldType::String, 30, true});
        old.indexes.clear();
        f.db->dropTable(QStringLiteral("merkmale"));
        f.db->createTable(old);
        Messages messages;
        DialogAnswer answer;
        QStringList files;
        answer.inspect = [&](TDBError& d) { files << d.Dateiname; };
        TFormIndexrekonstruktion w(*f.db);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        int ended = 0;
        w.onRebuilt = [&] { ++ended; };
        w.checkBox(QStringLiteral("Merkmale"))->setChecked(true);
        w.checkBox(QStringLiteral("Status"))->setChecked(true);
        w.BitBtnStart->click();
        // Only the failing table reaches the error dialog, under its lower-case name.
        QCOMPARE(files, QStringList{QStringLiteral("merkmale")});
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Index reconstruction not possible! There are still files open!\n"
                                            "Not rebuilt: Merkmale")});
        QCOMPARE(ended, 1);
    }
};

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already set, so the widget tests run without a
    // display. QApplication must exist before any widget is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DBErrorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DBErrorTest.moc"
