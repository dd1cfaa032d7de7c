// The index reconstruction window, driven as the user drives it.

#include "IndexFixture.h"
#include "QtTestMain.h"
#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "controls/DBError.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "maintenance/FormIndexrekonstruktion.h"
#include "storage/IndexRebuild.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace {

using Messages = test::RecordedMessages;

} // namespace

// Drives TFormIndexrekonstruktion by its buttons. ServicesFixture answers dialogs and
// RecordedMessages collects messages instead of showing them. s.ended stays 0 after a run with no
// box checked and is 1 after a run with groups.
class IndexReconstructionTest : public QObject {
    Q_OBJECT

private slots:
    // Resets the global language after each test, since one test switches to English while the
    // others expect German texts.
    void cleanup() { SprachBasis = BaseGerman; }

    void windowControls() {
        test::IndexFixture f;
        test::ServicesFixture s(*f.db);
        TFormIndexrekonstruktion w(s.services);
        // The window lives on the stack, so deleting itself on close would destroy it a second
        // time.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The colour and gene code group has a box but it stays hidden, while every group from
        // indexGroups() has a box.
        QVERIFY(w.checkBox(QStringLiteral("Farb-/Gencode"))->isHidden());
        QVERIFY(!w.checkBox(QStringLiteral("Titel"))->isHidden());
        for (const IndexGroup& g : indexGroups())
            QVERIFY2(w.checkBox(g.name), qPrintable(g.name));
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
        // Equal minimum and maximum size means the window cannot be resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Puts the buttons in their running state by hand; the cancel click must give them back
        // their idle state.
        w.BitBtnAbbruch->setEnabled(true);
        w.BitBtnStart->setEnabled(false);
        w.BitBtnAbbruch->click();
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
    }

    void startWithoutCheckedBoxKeepsTheProgramRunning() {
        test::IndexFixture f;
        Messages messages;
        test::ServicesFixture s(*f.db);
        TFormIndexrekonstruktion w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.BitBtnStart->click();
        // With no box checked the run still ends with the closing information message and leaves
        // the buttons ready for another start.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Indexrekonstruktion beendet!")});
        QCOMPARE(messages.shown.first().kind, MessageService::Kind::Information);
        QCOMPARE(s.ended, 0);
        QVERIFY(w.BitBtnStart->isEnabled());
        QVERIFY(!w.BitBtnAbbruch->isEnabled());
    }

    void startWithColourRebuildsAndEnds() {
        test::IndexFixture f;
        // Deleting this index first lets the check after the run show that the rebuild added it
        // again.
        f.db->deleteIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex"));
        Messages messages;
        test::ServicesFixture s(*f.db);
        TFormIndexrekonstruktion w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.checkBox(QStringLiteral("Farbe"))->setChecked(true);
        w.BitBtnStart->click();
        QCOMPARE(s.ended, 1);
        QVERIFY(f.hasIndex(QStringLiteral("farbe"), QStringLiteral("FarbnameIndex")));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Indexrekonstruktion beendet!")});
        QVERIFY(w.Animate->isHidden());
    }

    // An index that cannot be added goes to the error dialog under its table, and the closing
    // message reports the failed group.
    void failingGroupIsShownInTheErrorDialogAndTheMessage() {
        // English, so the closing message checked below is the English text.
        SprachBasis = BaseEnglish;
        test::IndexFixture f;
        // Rebuilds merkmale from its catalogue definition with Bezeichnung replaced by Name and no
        // indexes. The test expects adding the catalogue's indexes to fail on it.
        TableDef old = *catalogue::find(QStringLiteral("merkmale"));
        old.fields.removeAt(old.fieldIndex(QStringLiteral("Bezeichnung")));
        old.fields.push_back({QStringLiteral("Name"), FieldType::String, 30, true});
        old.indexes.clear();
        f.db->dropTable(QStringLiteral("merkmale"));
        f.db->createTable(old);
        Messages messages;
        test::ServicesFixture s(*f.db);
        QStringList files;
        // Records the Dateiname of each error dialog and accepts it, so the run continues past the
        // failure.
        s.answerWith<TDBError>([&](TDBError& d) {
            files << d.Dateiname;
            return int(QDialog::Accepted);
        });
        TFormIndexrekonstruktion w(s.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.checkBox(QStringLiteral("Merkmale"))->setChecked(true);
        w.checkBox(QStringLiteral("Status"))->setChecked(true);
        w.BitBtnStart->click();
        // Only merkmale reaches the error dialog; Status, checked alongside it, is rebuilt without
        // error and missing from the message.
        QCOMPARE(files, QStringList{QStringLiteral("merkmale")});
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Index reconstruction not possible! There are still files open!\n"
                                            "Not rebuilt: Merkmale")});
        QCOMPARE(s.ended, 1);
    }
};

QV_QTEST(IndexReconstructionTest)

#include "IndexReconstructionTest.moc"
