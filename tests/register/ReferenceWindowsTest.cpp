// The reference windows and the title catalogue driven as the breeder drives them, on a fresh register:
// the save question, deleting an entry animals use, the fixed traits and their colour, the unique title
// abbreviation, the status slots, name ideas, the notice to the animal window on closing, and the
// printed trait list (its page model against the golden file, and a PDF).

#include "GoldenFile.h"
#include "ServicesFixture.h"
#include "controls/Colours.h"
#include "controls/DBGrid.h"
#include "controls/DBRadioGroup.h"
#include "language/MessageService.h"
#include "register/FarbeForm.h"
#include "register/FellartForm.h"
#include "register/FormKatzennamen.h"
#include "register/FormMerkmale.h"
#include "register/Rassen.h"
#include "register/StatusForm.h"
#include "register/TitelHundForm.h"
#include "register/TraitListReport.h"
#include "reports/PageModelDump.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

class ReferenceWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    QList<MessageService::Request> m_messages;
    int m_answer = MessageService::Yes;
    QVector<ReportDocument> m_previews;
    QColor m_colour; // what the colour dialog answers; invalid: cancelled

    QList<int> numbers() const {
        QList<int> out;
        for (const auto& m : m_messages)
            out << m.number;
        return out;
    }
    QVariant value(const QString& sql) {
        Query q(*m_db, sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    static void setText(QWidget* editor, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    template <class W> W* open() {
        auto* w = new W(m_fx->services);
        w->show();
        return w;
    }

private slots:
    void initTestCase() {
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->answer = [this](QDialog& d) {
            if (auto* c = qobject_cast<QColorDialog*>(&d)) {
                if (!m_colour.isValid()) return int(QDialog::Rejected);
                c->setCurrentColor(m_colour);
                return int(QDialog::Accepted);
            }
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) m_previews << v->document();
            return int(QDialog::Rejected);
        };
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r;
            return r.buttons & MessageService::Yes ? m_answer : int(MessageService::Ok);
        });
    }
    void cleanupTestCase() { MessageService::setPresenter({}); }
    void init() {
        m_messages.clear();
        m_previews.clear();
        m_answer = MessageService::Yes;
        m_colour = QColor();
        m_fx->settings.speichern = false;
    }

    // Runs the add, type and add sequence twice, first answering No and then Yes to message 29,
    // which the second add click raises because it posts the typed row first. Afterwards the table
    // must hold exactly one more row than before, the one kept by Yes.
    void theSaveQuestionDecidesWhetherInputIsKept() {
        auto* w = open<TFellartForm>();
        const int before = value(QStringLiteral("SELECT COUNT(*) FROM fellart")).toInt();
        for (int answer : {int(MessageService::No), int(MessageService::Yes)}) {
            m_messages.clear();
            m_answer = answer;
            // Opens a new row. An enabled undo button shows the window is now editing unsaved
            // input.
            w->BitBtnHinzufuegenClick();
            QVERIFY(w->BitBtnRueckgaengig->isEnabled());
            setText(w->editorOf(QStringLiteral("Bezeichnung")), QStringLiteral("Drahthaar"));
            w->BitBtnHinzufuegenClick(); // the next new row posts this one first
            // value(0) instead of first() keeps the comparison from crashing when no message was
            // shown at all.
            QCOMPARE(numbers().value(0), 29);
            // Discards the empty row that the second add click opened, so the next round starts
            // from browsing and only the posted row can reach the table.
            w->BitBtnRueckgaengigClick();
        }
        // No dropped the first, Yes kept the second.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM fellart")).toInt(), before + 1);
        w->close();
    }

    // Two animals of breed 5 are inserted first, so deleting breed 5 must raise message 300, whose
    // text ends with the number of animals using it, here "2". These rows stay in the shared
    // database for the later slots.
    void deletingAnEntryAnimalsUseSaysHowMany() {
        m_db->exec(
            QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Rasse, Status) VALUES ('Aron', 1, 5, 2), "
                           "('Bella', 2, 5, 2)"));
        auto* w = open<TRassen>();
        // locate() makes RCode 5 the current row, and the delete button acts on the current row.
        QVERIFY(w->table().locate(QStringLiteral("RCode"), {5}));
        // No to message 300 must keep the breed, which the locate after the delete confirms.
        m_answer = MessageService::No;
        w->BitBtnLoeschenClick();
        QCOMPARE(numbers(), QList<int>{300});
        QCOMPARE(m_messages.first().text.trimmed().right(1), QStringLiteral("2"));
        QVERIFY(w->table().locate(QStringLiteral("RCode"), {5})); // still there
        // An entry nobody uses asks the plain question.
        m_messages.clear();
        // Breed 6 is expected to have no animals, so the delete asks the plain message 28 instead.
        // Yes removes it, and the check goes straight to the database rather than through the
        // window.
        QVERIFY(w->table().locate(QStringLiteral("RCode"), {6}));
        m_answer = MessageService::Yes;
        w->BitBtnLoeschenClick();
        QCOMPARE(numbers(), QList<int>{28});
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM rasse WHERE RCode = 6")).toInt() == 0);
        w->close();
    }

    // With speichern on, clicking radio button 1 and posting stores Haarlos as "2". Delete on that
    // focused button then clears the choice, the next post writes NULL, and the Haarart group is
    // expected to be hidden.
    void theDeleteKeyClearsTheHairlessChoice() {
        auto* w = open<TRassen>();
        m_fx->settings.speichern = true;
        QVERIFY(w->table().locate(QStringLiteral("RCode"), {7}));
        w->DBRadioGroupHaarlos->button(1)->click();
        QVERIFY(w->dataSource()->post());
        QCOMPARE(value(QStringLiteral("SELECT Haarlos FROM rasse WHERE RCode = 7")).toString(),
                 QStringLiteral("2"));
        w->DBRadioGroupHaarlos->button(1)->setFocus();
        QTest::keyClick(w->DBRadioGroupHaarlos->button(1), Qt::Key_Delete);
        QVERIFY(w->dataSource()->post());
        QVERIFY(value(QStringLiteral("SELECT Haarlos FROM rasse WHERE RCode = 7")).isNull());
        QVERIFY(w->DBRadioGroupHaarart->isHidden());
        w->close();
    }

    // Trait 2 is a fixed entry. Renaming it, loading a colour and deleting it must each be
    // refused, giving messages 90, 90 and 94 in that order. The stored name and colour must still
    // equal the values read before any attempt.
    void fixedTraitsStayAsTheyAre() {
        auto* w = open<TFormMerkmale>();
        QVERIFY(w->table().locate(QStringLiteral("LaufendeNummer"), {2}));
        const QString name = w->table().fieldByName(QStringLiteral("Bezeichnung")).asString();
        const int colour = w->table().fieldByName(QStringLiteral("farbe")).asInteger();
        setText(w->editorOf(QStringLiteral("Bezeichnung")), QStringLiteral("Anders"));
        // The post result is not checked here. Instead, isModified() being false shows the edit
        // was dropped rather than left pending.
        w->dataSource()->post(); // refused: the input is dropped
        QVERIFY(!w->isModified());
        // A valid colour makes the colour dialog accept, so the refusal that follows comes from
        // the window and not from a cancelled dialog.
        m_colour = Qt::green;
        w->FarbeLadenClick();
        w->BitBtnLoeschenClick();
        QCOMPARE(numbers(), (QList<int>{90, 90, 94}));
        QCOMPARE(
            value(QStringLiteral("SELECT Bezeichnung FROM merkmale WHERE LaufendeNummer = 2")).toString(),
            name);
        QCOMPARE(value(QStringLiteral("SELECT farbe FROM merkmale WHERE LaufendeNummer = 2")).toInt(),
                 colour);

        // Trait 3 takes a new colour through the colour dialog and shows it in the grid.
        m_messages.clear();
        // A newly added trait is expected to get serial number 3, the next after the fixed rows.
        w->BitBtnHinzufuegenClick();
        setText(w->editorOf(QStringLiteral("Bezeichnung")), QStringLiteral("HD-frei"));
        QVERIFY(w->dataSource()->post());
        const qint64 third = w->table().fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt();
        QCOMPARE(third, qint64(3));
        // After posting, the stored farbe must equal numberFromColour of this colour. The
        // ShapeFarbe swatch must show the same colour as its Window palette colour.
        m_colour = QColor(0x12, 0x34, 0x56);
        w->FarbeLadenClick();
        QVERIFY(w->dataSource()->post());
        QCOMPARE(value(QStringLiteral("SELECT farbe FROM merkmale WHERE LaufendeNummer = 3")).toInt(),
                 numberFromColour(m_colour));
        QCOMPARE(w->ShapeFarbe->palette().color(QPalette::Window), m_colour);

        // The printed list: one row per trait with its colour square.
        w->BitBtnDruckenClick();
        QCOMPARE(m_previews.size(), 1);
        QVERIFY(m_previews.first().allTexts().contains(QStringLiteral("HD-frei")));
        w->close();
    }

    // A new title reuses the abbreviation of the first existing title. The post must fail with
    // message 301 and leave the input pending.
    void titleAbbreviationsMustBeUnique() {
        auto* w = open<TTitelHundForm>();
        // Ordering by LaufendeNummer picks the same existing abbreviation on every run.
        const QString taken =
            value(QStringLiteral("SELECT Kuerzel FROM titelbez ORDER BY LaufendeNummer LIMIT 1")).toString();
        const int before = value(QStringLiteral("SELECT COUNT(*) FROM titelbez")).toInt();
        w->BitBtnHinzufuegenClick();
        setText(w->editorOf(QStringLiteral("Titel")), QStringLiteral("Doppelter Titel"));
        setText(w->editorOf(QStringLiteral("Kuerzel")), taken);
        QVERIFY(!w->dataSource()->post());
        QCOMPARE(numbers(), QList<int>{301});
        // The input stays for the breeder to mend, and the window does not close over it.
        QVERIFY(w->isModified());
        // close() returns false while the invalid input is pending, and the window stays open.
        QVERIFY(!w->close());
        setText(w->editorOf(QStringLiteral("Kuerzel")), QStringLiteral("D.T."));
        // The spy is created after the refused close, so the count of 1 below counts only the
        // successful close.
        QSignalSpy saved(&m_fx->services, &ProgramServices::referenceTableSaved);
        // This close saves the mended row. Any save question gets Yes, because init() reset
        // m_answer to Yes.
        QVERIFY(w->close());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM titelbez")).toInt(), before + 1);
        // The new title must hold the highest Sortierung in the table, so no existing title sorts
        // after it.
        QCOMPARE(value(QStringLiteral("SELECT MAX(Sortierung) FROM titelbez WHERE Kuerzel = 'D.T.'")).toInt(),
                 value(QStringLiteral("SELECT MAX(Sortierung) FROM titelbez")).toInt());
        // Closing tells the animal window to build its title boxes again.
        QCOMPARE(saved.count(), 1);
        // The first argument of the first emission is the table name.
        QCOMPARE(saved.first().first().toString(), QStringLiteral("titelbez"));
    }

    // Cora holds status 4, so that status slot is in use and must not be removed.
    void statusSlotsSaveByPosition() {
        m_db->exec(QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Status) VALUES ('Cora', 2, 4)"));
        auto* w = open<TStatusForm>();
        const int count = value(QStringLiteral("SELECT COUNT(*) FROM status")).toInt();
        QVERIFY(count >= 4);
        // The save button stays disabled until a slot is edited.
        QVERIFY(!w->BitBtnSpeichern->isEnabled());
        // Clearing every slot from the fourth on would remove status 4, which Cora has.
        for (int i = 3; i < count; ++i)
            setText(w->Edits[i], {});
        QVERIFY(w->BitBtnSpeichern->isEnabled());
        m_answer = MessageService::No;
        // Answering No to message 302 gives Refused. The unchanged row count shows nothing was
        // deleted.
        QCOMPARE(w->BitBtnSpeichernClick(), TStatusForm::SaveResult::Refused);
        QCOMPARE(numbers(), QList<int>{302});
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM status")).toInt(), count);
        // Undo brings the stored texts back; a new slot then adds a status.
        w->BitBtnRueckgaengigClick();
        QCOMPARE(w->Edits[3]->text(),
                 value(QStringLiteral("SELECT Status FROM status WHERE Nummer = 4")).toString());
        // The added slot sits at index count, one past the stored ones, and must become visible
        // before text is typed into it.
        w->BitBtnHinzufuegenClick();
        QVERIFY(!w->Edits[count]->isHidden());
        QTest::keyClicks(w->Edits[count], QStringLiteral("Leihe"));
        m_messages.clear();
        m_answer = MessageService::Yes;
        // Closing asks message 29, the save question, and Yes saves. The status with the highest
        // Nummer must then be the typed text.
        QVERIFY(w->close()); // saves on closing, with the save question
        QCOMPARE(numbers(), QList<int>{29});
        QCOMPARE(value(QStringLiteral("SELECT Status FROM status ORDER BY Nummer DESC LIMIT 1")).toString(),
                 QStringLiteral("Leihe"));
    }

    // Two names are added in order with speichern on. The second must get the first's
    // Laufendenummer plus one.
    void nameIdeasNumberThemselves() {
        auto* w = open<TFormKatzennamen>();
        m_fx->settings.speichern = true;
        for (const char* name : {"Amsel", "Birke"}) {
            w->BitBtnHinzufuegenClick();
            QVERIFY(w->grid()->hasFocus() || w->grid()->isVisible());
            // Setting the field directly instead of typing keeps this test on posting and
            // numbering only.
            w->table().fieldByName(QStringLiteral("Name")).setAsString(QString::fromLatin1(name));
            QVERIFY(w->dataSource()->post());
        }
        QCOMPARE(value(QStringLiteral("SELECT Laufendenummer FROM katzname WHERE Name = 'Birke'")).toInt(),
                 value(QStringLiteral("SELECT Laufendenummer FROM katzname WHERE Name = 'Amsel'")).toInt() +
                     1);
        w->close();
    }

    // The Rasseinfo editor is hidden on the colour list. Closing after no edits still emits
    // referenceTableSaved once, with "farbe" as the table name.
    void colourListClosingNoticesTheAnimalWindow() {
        auto* w = open<TFarbeForm>();
        QVERIFY(w->editorOf(QStringLiteral("Rasseinfo"))->isHidden());
        QSignalSpy saved(&m_fx->services, &ProgramServices::referenceTableSaved);
        QVERIFY(w->close());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("farbe"));
    }

    // Forty trait rows with fixed margins and site text give a layout that is the same on every
    // run. It must fill two pages and match the "trait-list" golden dump.
    void traitListPageModel() {
        QVector<TraitRow> traits;
        const char* names[] = {"Klon", "Foundation", "HD-frei",
                               "Augen untersucht (ECVO) ohne Befund, Nachuntersuchung "
                               "im Alter von drei Jahren empfohlen"};
        const int colours[] = {0xFF0000, 0x0000FF, 0x00FF00, 0x80C0FF};
        // i % 4 picks name and colour together. Row 1 is "Klon" in 0xFF0000, row 2 "Foundation" in
        // 0x0000FF, row 4 the long name in 0x80C0FF, and row 5 "Klon" again. Codes run from M1 to
        // M40.
        for (int i = 0; i < 40; ++i)
            traits << TraitRow{i + 1, QString::fromUtf8(names[i % 4]), QStringLiteral("M%1").arg(i + 1),
                               colours[i % 4]};
        TraitReportOptions o;
        o.drucklinks = 12.0;
        o.druckoben = 8.0;
        o.makerSite = QStringLiteral("www.example.org");
        const ReportDefinition report = traitListReport(traits, o);
        const ReportDocument doc = report.layout();
        QCOMPARE(doc.pageCount(), 2);
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("trait-list"));
        // The PDF goes into a temporary folder that is removed when the test ends, unless
        // QV_SCREENSHOT_DIR names a folder to keep it in. Only whether writing succeeded is
        // checked.
        QTemporaryDir pdf;
        const QString folder = qEnvironmentVariableIsSet("QV_SCREENSHOT_DIR")
                                   ? qEnvironmentVariable("QV_SCREENSHOT_DIR")
                                   : pdf.path();
        QVERIFY(ReportRenderer::writePdf(doc, QDir(folder).filePath(QStringLiteral("trait-list.pdf"))));
    }
};

QV_QTEST(ReferenceWindowsTest)
#include "ReferenceWindowsTest.moc"
