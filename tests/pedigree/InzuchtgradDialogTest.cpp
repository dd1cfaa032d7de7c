// The inbreeding dialog driven as the user drives it, on a small register in a temporary data folder,
// and the page model of its report with each print option.

#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "controls/DBError.h"
#include "language/MessageService.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/FormInzuchtgrad.h"
#include "pedigree/InbreedingPages.h"
#include "pedigree/ReportInzucht.h"
#include "pedigree/StoragePedigreeSource.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

// Aron × Bella give the full siblings Cäsar and Dora; their son Emil is inbred (F = 0.25 over G = 3).
struct Register {
    // Declared before fx because members are built in declaration order, and fx is built from
    // *folder.db, so the folder's database must exist first.
    qv::test::TestDataFolder folder;
    QTemporaryDir config;
    // Declared before engine and fx, so it is destroyed after both of them. Each of them holds it
    // by reference or pointer.
    qv::StoragePedigreeSource source;
    std::unique_ptr<TFormInzuchtberechnung> engine;
    qv::test::ServicesFixture fx{*folder.db};
    tsysteminfo* settings = &fx.settings;
    // Record number that the animal picker hands back. A value of 0 makes the picker return no
    // choice, which the dialog treats as a cancelled search.
    int searched = 0;
    // Reference into the host fixture's list of running flags. The tests read its last entry to
    // see the state a run leaves behind.
    QList<bool>& runFlag = fx.host.runningFlags;

    Register() {
        qv::Database& db = *folder.db;
        // All four tables must exist before the animals and top animals are inserted, and before
        // source.laden reads the register.
        for (const char* t : {"catstamm", "katzemerkmal", "merkmale", "topkatze"})
            db.createTable(QString::fromLatin1(t));
        // Each tuple is record number, name, sex, father and mother, where 0 means no parent;
        // followsTheCurrentAnimal relies on sex "1" for animal 3 becoming the father. Emil's F
        // traced: Cäsar and Dora share Aron and Bella, and each path runs Cäsar–ancestor–Dora,
        // giving (1/2)^(1+1+1) = 0.125 per ancestor and 0.25 in all.
        const QList<std::tuple<int, QString, QString, int, int>> animals{{1, "Aron vom Mühlbach", "1", 0, 0},
                                                                         {2, "Bella", "2", 0, 0},
                                                                         {3, "Cäsar", "1", 1, 2},
                                                                         {4, "Dora", "2", 1, 2},
                                                                         {5, "Emil", "1", 3, 4},
                                                                         {6, "Fanny", "2", 0, 0}};
        for (const auto& [num, name, g, v, m] : animals) {
            qv::Query q(db, "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) "
                            "VALUES (:nr, :name, :g, :v, :m)");
            q.bindValue("nr", num);
            q.bindValue("name", name);
            q.bindValue("g", g);
            q.bindValue("v", v);
            q.bindValue("m", m);
            q.exec();
        }
        // Five top-animal slots. Only slot 1 holds an animal (Aron) and a colour; the others hold
        // 0 and a null colour, so Aron is the only top animal the pages and the report can show.
        for (int i = 1; i <= 5; ++i) {
            qv::Query q(db, "INSERT INTO topkatze (LaufendeNummer, Katze, Farbe) VALUES (:nr, :k, :f)");
            q.bindValue("nr", i);
            q.bindValue("k", i == 1 ? 1 : 0);
            q.bindValue("f", i == 1 ? QVariant(0x80e0ff) : QVariant());
            q.exec();
        }
        // Read only after the inserts, so the source sees all six animals. The engine below is
        // built on it.
        source.laden(db);
        // The second argument turns an integer into "M" followed by its digits, e.g. 7 gives "M7".
        engine = std::make_unique<TFormInzuchtberechnung>(source,
                                                          [](int n) { return QStringLiteral("M%1").arg(n); });
        fx.useHost();
        // Makes animal 5, Emil, the current animal, so every new window opens on him.
        fx.useAnimalWindow(5);
        fx.usePickers();
        // Called for each search button. It returns the animal in searched, or nothing when
        // searched is 0.
        fx.pickers.animal = [this](const qv::AnimalSearchRequest&) {
            return searched ? std::optional<qv::AnimalChoice>(qv::AnimalChoice{searched, {}}) : std::nullopt;
        };
        // Every dialog shown through the fixture is rejected at once, so no modal loop blocks a
        // test. The documents of report previews are kept in previews first.
        fx.answer = [this](QDialog& d) {
            if (auto* v = qobject_cast<qv::ReportPreviewDialog*>(&d)) previews << v->document();
            return int(QDialog::Rejected);
        };
        // The raw engine pointer stays valid for the whole test, because fx is declared after
        // engine and so is destroyed first.
        fx.services.setInbreedingEngine(engine.get(), &source);
        // Defaults that each test may override before calling window(): no computation on opening,
        // three generations, the first page, and the ancestor list pages filled.
        settings->InzuchtBerechnungAuto = false;
        settings->Inzuchtgenerationen = 3;
        settings->InzuchtFenster = 0;
        settings->InzuchtmitVorfahren = true;
    }

    // Documents of the report previews that the answer hook saw, in the order they came.
    QVector<qv::ReportDocument> previews;

    std::unique_ptr<TFormInzuchtgrad> window() {
        auto f = std::make_unique<TFormInzuchtgrad>(fx.services);
        // With delete-on-close off, closing the dialog leaves deletion to the returned unique_ptr
        // alone.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }
};

// Answers the message boxes from a script and records their numbers.
struct Messages {
    // Message numbers of every request, in the order they came.
    QList<int> numbers;
    // Scripted replies, taken one per message from the front. Once the list is empty, each message
    // gets Ok.
    QList<int> answers;
    Messages() {
        qv::MessageService::setPresenter([this](const qv::MessageService::Request& r, QWidget*) {
            numbers << r.number;
            return answers.isEmpty() ? int(qv::MessageService::Ok) : answers.takeFirst();
        });
    }
    // Removes the presenter, whose lambda holds this, before the object is gone.
    ~Messages() { qv::MessageService::setPresenter({}); }
};

// Ancestor names in the model's current row order, so a change of sort shows in the result.
QStringList names(const InbreedingAncestorModel* m) {
    QStringList l;
    for (const auto& z : m->rows())
        l << z.Name;
    return l;
}

// Number of stored inbreeding results, whatever their name or generation.
int storedCount(qv::Database& db) {
    qv::Query q(db, "SELECT COUNT(*) FROM Inzuchtgrad");
    q.open();
    return q.value(0).toInt();
}

// Gives the trait links' animal column a sort order this program does not know, as a register whose
// indexes were built by another build: reading the links in order fails with an index error.
void giveTraitLinksAForeignOrder(const qv::Database& db) {
    // Opens a second, raw connection to the register's file. The collation registered on it is
    // unknown to the program's own connection.
    sqlite3* raw = nullptr;
    QVERIFY(sqlite3_open_v2(db.filePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK);
    // When the program's connection holds a lock, waits up to 5000 ms instead of failing at once.
    sqlite3_busy_timeout(raw, 5000);
    // Compares bytes as memcmp does over the shared length, then puts the shorter value first. For
    // example, "ab" against "abc" is equal on two bytes and gives 2 - 3 = -1.
    sqlite3_create_collation(raw, "FOREIGN_ORDER", SQLITE_UTF8, nullptr,
                             [](void*, int la, const void* a, int lb, const void* b) {
                                 const int c = memcmp(a, b, size_t(std::min(la, lb)));
                                 return c != 0 ? c : la - lb;
                             });
    // The table is recreated empty with the same three columns; only the Katze column gains the
    // collation.
    const char* sql = "DROP TABLE katzemerkmal;"
                      "CREATE TABLE katzemerkmal (LaufendeNummer INTEGER PRIMARY KEY, "
                      "Katze INTEGER COLLATE FOREIGN_ORDER, Merkmal INTEGER);";
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    // Closed before the result is checked, since a failed QCOMPARE returns from the function and
    // would otherwise leave the connection open.
    sqlite3_close(raw);
    QCOMPARE(rc, SQLITE_OK);
}

} // namespace

// Each private slot is one test, run by QtTest in declaration order. Each builds its own Register,
// so no data passes from one test to the next.
class InzuchtgradDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentAnimalWithItsParents();
    void switchingToParentsKeepsTheParents();
    void generationEntryIsCorrected();
    void computationFillsEveryPage();
    void cancelDuringTheComputationLeavesThePagesEmpty();
    void searchesSetProbandOrParent();
    void storingAParentsResultProposesFatherMother();
    void sameNameOtherGenerationIsStoredSeparately();
    void loadShowsStoredRowsByNameAndNoPedigree();
    void loadWithNothingStoredShows84();
    void followsTheCurrentAnimal();
    void automaticStartAndTheMainWindowsFlag();
    void reportPageModelFollowsTheOptions();
    void screenshots();
    void repairFromTheInbreedingWindowEndsTheProgram();
};

void InzuchtgradDialogTest::opensOnTheCurrentAnimalWithItsParents() {
    Register r;
    // InzuchtFenster picks the page the window opens on, which is checked as index 4 below.
    r.settings->InzuchtFenster = 4;
    auto f = r.window();
    QCOMPARE(f->Katzename->text(), QStringLiteral("Emil"));
    QCOMPARE(f->SatznummerKatze, 5);
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->Vatername->text(), QStringLiteral("Cäsar"));
    QCOMPARE(f->Muttername->text(), QStringLiteral("Dora"));
    QCOMPARE(f->Generation->text(), QStringLiteral("3"));
    QCOMPARE(f->PageControl1->currentIndex(), 4);
    // Before any computation the clone grid has one row reading "0". After a run,
    // computationFillsEveryPage sees "0 %" there.
    QCOMPARE(f->StringGridClone->rowCount(), 1);
    QCOMPARE(f->StringGridClone->item(0, 0)->text(), QStringLiteral("0"));
    QVERIFY(f->sucheKatze->isEnabled());
    QVERIFY(!f->SucheVater->isEnabled());
    r.fx.host.running = true;
    QVERIFY(!TFormInzuchtgrad::openDialog(r.fx.services)); // refused while the engine runs
}

void InzuchtgradDialogTest::switchingToParentsKeepsTheParents() {
    Register r;
    auto f = r.window();
    // Computes first, so that the clearing of Edit1 on the mode switch can be seen.
    f->BitBtnBerechnungClick();
    QVERIFY(!f->Edit1->text().isEmpty());
    f->RadioParents->click();
    QCOMPARE(f->Berechnungsart(), 1);
    QCOMPARE(f->SatznummerKatze, 0);
    QVERIFY(f->Katzename->text().isEmpty());
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->SatznummerMutter, 4);
    QCOMPARE(f->Vatername->text(), QStringLiteral("Cäsar"));
    QCOMPARE(f->Muttername->text(), QStringLiteral("Dora"));
    QVERIFY(f->Edit1->text().isEmpty()); // results cleared
    QVERIFY(f->SucheVater->isEnabled() && f->SucheMutter->isEnabled() && !f->sucheKatze->isEnabled());
    // The offspring of the same two parents has the same coefficient as Emil.
    f->BitBtnBerechnungClick();
    QVERIFY(f->Edit1->text().contains(QStringLiteral("0.25000")));

    // Back in animal mode both parents are cleared, just as the proband was cleared by the switch
    // to parents.
    f->RadioAnimal->click();
    QCOMPARE(f->SatznummerVater, 0);
    QCOMPARE(f->SatznummerMutter, 0);
    QVERIFY(f->Vatername->text().isEmpty() && f->Muttername->text().isEmpty());
}

void InzuchtgradDialogTest::generationEntryIsCorrected() {
    Register r;
    auto f = r.window();
    f->BitBtnBerechnungClick();
    QVERIFY(!f->Edit1->text().isEmpty());
    // 258 is rejected on leaving the field, like the non-number "x" below. Both fall back to "3",
    // which is also Inzuchtgenerationen here, while 6 is kept.
    f->Generation->setText(QStringLiteral("258"));
    QVERIFY(f->Edit1->text().isEmpty()); // any change clears
    f->GenerationExit();
    QCOMPARE(f->Generation->text(), QStringLiteral("3"));
    f->Generation->setText(QStringLiteral("x"));
    f->GenerationExit();
    QCOMPARE(f->Generation->text(), QStringLiteral("3"));
    f->Generation->setText(QStringLiteral("6"));
    f->GenerationExit();
    QCOMPARE(f->Generation->text(), QStringLiteral("6"));
}

void InzuchtgradDialogTest::computationFillsEveryPage() {
    Register r;
    auto f = r.window();
    f->BitBtnBerechnungClick();
    QVERIFY(f->Edit1->text().contains(QStringLiteral("25.00")));
    QVERIFY(f->Memo3->toPlainText().contains(QStringLiteral("Aron vom Mühlbach")));
    QVERIFY(!f->Memo1->toPlainText().isEmpty());
    QVERIFY(!f->LabelStammbaumkomplett->text().isEmpty());
    // After a run the ancestors come in name order: Emil's four distinct ancestors, without Emil
    // himself.
    QCOMPARE(names(f->ancestors()), (QStringList{"Aron vom Mühlbach", "Bella", "Cäsar", "Dora"}));
    // Title "Anzahl": most frequent first; "Name" again: back to names; other titles do nothing.
    f->DBGrid1TitleClick(1);
    // Aron and Bella each appear twice in Emil's pedigree, once through Cäsar and once through
    // Dora, so count 2 leads. Cäsar and Dora appear once each.
    QCOMPARE(f->ancestors()->rows().first().Anzahl, qv::Anzahl(2));
    QCOMPARE(f->ancestors()->rows().last().Anzahl, qv::Anzahl(1));
    f->DBGrid1TitleClick(0);
    QCOMPARE(names(f->ancestors()).first(), QStringLiteral("Aron vom Mühlbach"));
    // Aron is top animal 1 with a colour: his row is painted in it.
    const QModelIndex aron = f->ancestors()->index(0, 0);
    // Row 0 is Aron again after sorting back by name. His top-animal colour is turned into the row
    // background by inbreedingColour.
    QCOMPARE(f->ancestors()->data(aron, Qt::BackgroundRole).value<QColor>(), inbreedingColour(0x80e0ff));
    QCOMPARE(f->topState(), TFormInzuchtgrad::TopState::Live);
    QCOMPARE(f->TopAnimalsGrid->item(0, 1)->text(), QStringLiteral("Aron vom Mühlbach"));
    QCOMPARE(f->StringGridClone->item(0, 0)->text(), QStringLiteral("0 %"));
    // label(n, k) is generation n, place k from the left. Generation 2 reads Aron, Bella, Aron,
    // Bella, so place 4 is Dora's mother, Bella.
    QCOMPARE(f->pedigree()->label(1, 1)->text(), QStringLiteral("Cäsar"));
    QCOMPARE(f->pedigree()->label(1, 2)->text(), QStringLiteral("Dora"));
    QCOMPARE(f->pedigree()->label(2, 4)->text(), QStringLiteral("Bella"));
    QVERIFY(f->pedigree()->label(3, 1)->text().isEmpty()); // beyond G = 3
    QVERIFY(!f->progressPanel()->isVisible());

    // Without the ancestor list setting the path and Info pages stay empty and the grid disconnected.
    r.settings->InzuchtmitVorfahren = false;
    // The coefficient is still computed; only the ancestor pages are left out.
    f->BitBtnBerechnungClick();
    QVERIFY(!f->Edit1->text().isEmpty());
    QVERIFY(f->Memo3->toPlainText().isEmpty());
    QVERIFY(f->Memo2->toPlainText().isEmpty());
    QVERIFY(!f->ancestors()->attached());
}

void InzuchtgradDialogTest::cancelDuringTheComputationLeavesThePagesEmpty() {
    Register r;
    auto f = r.window();
    // The window is shown so that the progress panel can report itself visible during the run.
    f->show();
    bool panelVisible = false;
    // Runs inside the computation, from the events the progress lets through.
    QTimer::singleShot(0, f.get(), [&] {
        panelVisible = f->progressPanel()->isVisible();
        f->BitBtnAbbruch->click();
    });
    f->BitBtnBerechnungClick();
    QVERIFY(panelVisible);
    QVERIFY(f->Edit1->text().isEmpty());
    // After the cancel, the run ends without a coefficient, the calculate button is usable again
    // and the host's last running flag is false.
    QVERIFY(!f->progressPanel()->isVisible());
    QVERIFY(f->ButtonCalculate->isEnabled() && f->ButtonCalculate->isVisibleTo(f.get()));
    QVERIFY(!r.runFlag.isEmpty() && !r.runFlag.last());
}

void InzuchtgradDialogTest::searchesSetProbandOrParent() {
    Register r;
    auto f = r.window();
    // The next search returns Dora. As proband she brings her own parents, Aron and Bella.
    r.searched = 4;
    f->SucheClick(f->sucheKatze);
    QCOMPARE(f->SatznummerKatze, 4);
    QCOMPARE(f->Katzename->text(), QStringLiteral("Dora"));
    QCOMPARE(f->Vatername->text(), QStringLiteral("Aron vom Mühlbach"));
    // The switch to parents mode keeps Dora's parents, records 1 and 2, before the mother is
    // replaced.
    f->RadioParents->click();
    r.searched = 6;
    f->SucheClick(f->SucheMutter);
    QCOMPARE(f->SatznummerMutter, 6);
    QCOMPARE(f->Muttername->text(), QStringLiteral("Fanny"));
    r.searched = 0; // cancelled: nothing changes
    f->SucheClick(f->SucheVater);
    // The father stays Aron, record 1, taken from Dora's pedigree.
    QCOMPARE(f->SatznummerVater, 1);
}

void InzuchtgradDialogTest::storingAParentsResultProposesFatherMother() {
    Register r;
    Messages m;
    auto f = r.window();
    f->RadioParents->click();
    f->BitBtnBerechnungClick();
    // Storing from parents mode opens the name panel, with father name, underscore and mother name
    // proposed.
    f->SaveLoadClick(true);
    QVERIFY(f->namePanel()->isVisibleTo(f.get()));
    QCOMPARE(f->EditName->text(), QStringLiteral("Cäsar_Dora"));
    f->EditName->clear();
    // An empty name gives message 86 and keeps the panel open.
    f->Button1Click();
    QCOMPARE(m.numbers, QList<int>{86});
    QVERIFY(f->namePanel()->isVisibleTo(f.get()));
    f->EditName->setText(QStringLiteral("Cäsar_Dora"));
    f->Button1Click();
    QVERIFY(!f->namePanel()->isVisibleTo(f.get()));
    // Message 87 follows a successful store, and the panel closes.
    QCOMPARE(m.numbers, (QList<int>{86, 87}));
    QCOMPARE(storedCount(*r.folder.db), 1);

    // The same name and G again: message 85; No keeps the stored result, Yes replaces it.
    m.answers = {qv::MessageService::No};
    f->SaveLoadClick(true);
    f->Button1Click();
    QCOMPARE(m.numbers, (QList<int>{86, 87, 85}));
    m.answers = {qv::MessageService::Yes};
    f->SaveLoadClick(true);
    f->Button1Click();
    // No gave only 85. Yes gave 85 then 87 while the count stays 1, so the old row was replaced
    // rather than a second one added.
    QCOMPARE(m.numbers, (QList<int>{86, 87, 85, 85, 87}));
    QCOMPARE(storedCount(*r.folder.db), 1);
    // Abbruch closes the panel without storing.
    f->SaveLoadClick(true);
    f->Button2Click();
    QVERIFY(!f->namePanel()->isVisibleTo(f.get()));
    // Cancel adds no message.
    QCOMPARE(m.numbers.size(), 5);
}

void InzuchtgradDialogTest::sameNameOtherGenerationIsStoredSeparately() {
    Register r;
    Messages m;
    auto f = r.window();
    f->BitBtnBerechnungClick();
    f->SaveLoadClick(true); // mode "Katze": under the proband's name, without a panel
    QVERIFY(!f->namePanel()->isVisibleTo(f.get()));
    // The new G clears the result, so it is computed again before the second store.
    f->Generation->setText(QStringLiteral("4"));
    f->BitBtnBerechnungClick();
    f->SaveLoadClick(true);
    // Animal mode has no panel, so each store goes straight to message 87.
    QCOMPARE(m.numbers, (QList<int>{87, 87}));
    qv::Query q(*r.folder.db, "SELECT Name, Generation, Art, Nummer FROM Inzuchtgrad ORDER BY Generation");
    q.open();
    QCOMPARE(q.recordCount(), 2);
    // q.value(row, column): row 0 is G 3, stored under Emil with Art 0 and Nummer 5, Emil's
    // record; row 1 is G 4.
    QCOMPARE(q.value(0, 0).toString(), QStringLiteral("Emil"));
    QCOMPARE(q.value(1, 1).toInt(), 4);
    QCOMPARE(q.value(0, 2).toInt(), 0);
    QCOMPARE(q.value(0, 3).toInt(), 5);
}

void InzuchtgradDialogTest::loadShowsStoredRowsByNameAndNoPedigree() {
    Register r;
    Messages m;
    auto f = r.window();
    f->RadioParents->click();
    f->BitBtnBerechnungClick();
    f->DBGrid1TitleClick(1); // stored in the grid's current order, loaded by name
    // Kept to compare with the coefficient read back from storage.
    const QString coefficient = f->Edit1->text();
    f->SaveLoadClick(true);
    f->Button1Click();

    f->RadioAnimal->click();
    r.searched = 6;
    // Another proband, Fanny, so the loaded values can be told apart from the current input.
    f->SucheClick(f->sucheKatze);
    f->SaveLoadClick(false);
    QVERIFY(f->ladePanel()->isVisibleTo(f.get()));
    // The load panel lists the single stored result by its name.
    QCOMPARE(f->DBGridLaden->model()->rowCount(), 1);
    QCOMPARE(f->DBGridLaden->model()->index(0, 0).data().toString(), QStringLiteral("Cäsar_Dora"));
    // Loading restores the mode, the stored name in the proband field, both parents, G and the
    // coefficient.
    f->BitBtn5Click();
    QVERIFY(!f->ladePanel()->isVisibleTo(f.get()));
    QCOMPARE(f->Berechnungsart(), 1);
    QCOMPARE(f->Katzename->text(), QStringLiteral("Cäsar_Dora"));
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->Muttername->text(), QStringLiteral("Dora"));
    QCOMPARE(f->Generation->text(), QStringLiteral("3"));
    QCOMPARE(f->Edit1->text(), coefficient);
    QVERIFY(!f->Memo3->toPlainText().isEmpty());
    // Although the rows were stored in count order, the loaded ancestor rows come back in name
    // order.
    QCOMPARE(names(f->ancestors()), (QStringList{"Aron vom Mühlbach", "Bella", "Cäsar", "Dora"}));
    QCOMPARE(r.engine->Vorfahrenliste.size(), 4);
    QCOMPARE(f->topState(), TFormInzuchtgrad::TopState::Stored);
    QCOMPARE(f->TopAnimalsGrid->item(0, 1)->text(), QStringLiteral("Aron vom Mühlbach"));
    QCOMPARE(f->StringGridClone->item(0, 0)->text().trimmed(), QStringLiteral("0 %"));
    // A loaded result carries no pedigree: all labels of generations 1 to 4, 2 + 4 + 8 + 16 = 30
    // of them, stay empty.
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            QVERIFY(f->pedigree()->label(n, k)->text().isEmpty());
    // A change of input switches the panel back to the engine's rows.
    f->Generation->setText(QStringLiteral("4"));
    QCOMPARE(f->topState(), TFormInzuchtgrad::TopState::Detached);
}

void InzuchtgradDialogTest::loadWithNothingStoredShows84() {
    Register r;
    Messages m;
    auto f = r.window();
    // With no stored result, message 84 is shown instead of the panel.
    f->SaveLoadClick(false);
    QCOMPARE(m.numbers, QList<int>{84});
    QVERIFY(!f->ladePanel()->isVisibleTo(f.get()));
    QVERIFY(r.folder.db->tableExists("InzuchtgradSpeicherungTopKatzen")); // created on the way
}

void InzuchtgradDialogTest::followsTheCurrentAnimal() {
    Register r;
    auto f = r.window();
    f->currentAnimalChanged(4); // mode "Katze": proband, and the computation starts
    QCOMPARE(f->Katzename->text(), QStringLiteral("Dora"));
    QCOMPARE(f->SatznummerVater, 1);
    QVERIFY(!f->Edit1->text().isEmpty());
    f->RadioParents->click();
    f->currentAnimalChanged(3); // a male becomes the father
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->Vatername->text(), QStringLiteral("Cäsar"));
    f->currentAnimalChanged(6); // any other animal the mother
    QCOMPARE(f->SatznummerMutter, 6);
    QCOMPARE(f->Muttername->text(), QStringLiteral("Fanny"));
    QCOMPARE(f->SatznummerVater, 3);
    // Following a parent starts no computation, unlike following a proband, so Edit1 stays empty.
    QVERIFY(f->Edit1->text().isEmpty());
}

void InzuchtgradDialogTest::automaticStartAndTheMainWindowsFlag() {
    Register r;
    r.settings->InzuchtBerechnungAuto = true;
    auto f = r.window();
    QCOMPARE(r.runFlag.value(0), true); // set at creation from InzuchtBerechnungAuto
    QVERIFY(f->Edit1->text().isEmpty());
    f->show();
    // QTRY_VERIFY processes events until the result appears or its timeout passes. The run only
    // begins once the window is shown.
    QTRY_VERIFY(!f->Edit1->text().isEmpty());
    QCOMPARE(r.runFlag.last(), false);
    // The start request is cleared once the automatic run has been used.
    QVERIFY(!f->berechneStart);
}

void InzuchtgradDialogTest::reportPageModelFollowsTheOptions() {
    Register r;
    auto f = r.window();
    // A left margin of 15 mm, checked below as 15 + 3 = 18 mm for the position of
    // QRLabelInzuchtVon.
    r.settings->Drucklinks = 15;
    f->BitBtnBerechnungClick();
    f->DruckenClick();
    QVERIFY(f->printPanel()->isVisibleTo(f.get()));
    // The print panel opens with both the inbreeding and the ancestor options unchecked.
    QVERIFY(!f->CheckBoxInzucht->isChecked() && !f->CheckBoxVorfahren->isChecked());

    struct Case {
        bool inbreeding, ancestors, top;
    };
    // Five of the eight combinations: none, each option alone, and all three.
    for (const Case testCase : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                                Case{false, false, true}, Case{true, true, true}}) {
        f->CheckBoxInzucht->setChecked(testCase.inbreeding);
        f->CheckBoxVorfahren->setChecked(testCase.ancestors);
        f->CheckBoxCloneTopKatzen->setChecked(testCase.top);
        const qv::ReportDocument doc = f->createReport()->layout();
        // Every combination fits on one page with this small register.
        QCOMPARE(doc.pageCount(), 1);
        const qv::ReportPage& p = doc.pages[0];
        QVERIFY(p.hasText(QStringLiteral("Emil")));
        QVERIFY(p.hasText(QStringLiteral("Cäsar")) && p.hasText(QStringLiteral("Dora")));
        QVERIFY(p.hasText(QStringLiteral("Der Inzuchtkoeffizient beträgt")));
        QCOMPARE(p.find(QStringLiteral("QRLabelKoeffizient"))->text.trimmed(), f->Edit1->text().trimmed());
        QVERIFY(p.hasText(QStringLiteral("Ahnenverlust des Tieres")));
        QVERIFY(p.hasText(QStringLiteral("Seite 1")));
        QCOMPARE(p.hasText(QStringLiteral("Auflistung aller Katzen mit Inzucht")), testCase.inbreeding);
        QCOMPARE(p.find(QStringLiteral("QRMemoInzucht")) != nullptr, testCase.inbreeding);
        QCOMPARE(p.hasText(QStringLiteral("TopKatzen")), testCase.top);
        QCOMPARE(p.hasText(QStringLiteral("Klonanalyse")), testCase.top);
        QCOMPARE(p.hasText(QStringLiteral("1 - Aron vom Mühlbach")), testCase.top);
        QCOMPARE(p.hasText(QStringLiteral("Name des Vorfahren")), testCase.ancestors);
        // One name field per ancestor, four for Emil, and none without the option.
        QCOMPARE(p.findAll(QStringLiteral("QRDBTextName")).size(), testCase.ancestors ? 4 : 0);
        QCOMPARE(p.find(QStringLiteral("QRLabelInzuchtVon"))->rectMm.left(), 15.0 + 3.0);
        if (testCase.ancestors)
            QCOMPARE(p.find(QStringLiteral("QRDBTextName"))->text, QStringLiteral("Aron vom Mühlbach"));
    }
    // The report is previewed, then the panel closes.
    f->BitBtn1Click();
    QCOMPARE(r.previews.size(), 1);
    QVERIFY(!f->printPanel()->isVisibleTo(f.get()));

    // Without the ancestor list setting only the clone and top-animal option is offered.
    r.settings->InzuchtmitVorfahren = false;
    f->DruckenClick();
    QVERIFY(!f->CheckBoxInzucht->isVisibleTo(f.get()) && !f->CheckBoxVorfahren->isVisibleTo(f.get()));
    QVERIFY(f->CheckBoxCloneTopKatzen->isVisibleTo(f.get()));
}

// Pictures of every page and of the report for a look by eye: QV_SCREENSHOT_DIR=<folder>.
void InzuchtgradDialogTest::screenshots() {
    const QString target = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (target.isEmpty()) QSKIP("QV_SCREENSHOT_DIR not set");
    QDir().mkpath(target);
    Register r;
    Messages m;
    auto f = r.window();
    f->resize(1000, 680);
    f->show();
    f->Generation->setText(QStringLiteral("4"));
    f->BitBtnBerechnungClick();
    // One picture per tab, named from seite1.png upward.
    for (int i = 0; i < f->PageControl1->count(); ++i) {
        f->PageControl1->setCurrentIndex(i);
        // A short wait lets the window paint before it is grabbed.
        QTest::qWait(30);
        f->grab().save(QStringLiteral("%1/seite%2.png").arg(target).arg(i + 1));
    }
    f->DBGrid1TitleClick(1);
    f->PageControl1->setCurrentIndex(2);
    QTest::qWait(30);
    f->grab().save(target + "/seite3_anzahl.png");
    f->DruckenClick();
    QTest::qWait(30);
    f->grab().save(target + "/druckoptionen.png");
    f->CheckBoxInzucht->setChecked(true);
    f->CheckBoxVorfahren->setChecked(true);
    f->CheckBoxCloneTopKatzen->setChecked(true);
    QVERIFY(qv::ReportRenderer::writePdf(f->createReport()->layout(), target + "/report.pdf"));
    f->ButtonBackClick();
    f->RadioParents->click();
    f->SaveLoadClick(true);
    QTest::qWait(30);
    f->grab().save(target + "/speichern.png");
    f->Button1Click();
    f->SaveLoadClick(false);
    QTest::qWait(30);
    f->grab().save(target + "/laden.png");
    f->BitBtn4Click();
    // The progress panel as it shows during a run.
    QTimer::singleShot(0, f.get(), [&] {
        f->grab().save(target + "/fortschritt.png");
        f->BitBtnAbbruch->click();
    });
    // The run is cancelled from the timer, as in cancelDuringTheComputationLeavesThePagesEmpty.
    f->BitBtnBerechnungClick();
}

// Last: an index error while the register is read for a computation offers the repair in the error
// dialog; the repair ends the program after its notice.
void InzuchtgradDialogTest::repairFromTheInbreedingWindowEndsTheProgram() {
    Register r;
    QStringList notices;
    // Collects the text of each notice and answers every message with Ok.
    qv::MessageService::setPresenter([&notices](const qv::MessageService::Request& q, QWidget*) {
        notices << q.text;
        return int(qv::MessageService::Ok);
    });
    auto f = r.window();
    // Applied after the window has opened, so the computation meets the damage, not the opening.
    giveTraitLinksAForeignOrder(*r.folder.db);
    int errorCode = 0;
    bool offered = false;
    // The error dialog records its code and whether a repair is offered, then clicks the repair
    // button.
    r.fx.answerWith<qv::TDBError>([&](qv::TDBError& d) {
        errorCode = d.ErrorNr;
        offered = d.repairOffered();
        d.RepBtn->click();
        return int(QDialog::Accepted);
    });
    f->BitBtnBerechnungClick();
    // The presenter is removed before the checks, since a failed check returns at once and the
    // lambda captures the local notices.
    qv::MessageService::setPresenter({});
    QCOMPARE(errorCode, qv::EngineCode::IndexDamaged);
    QVERIFY(offered);
    QCOMPARE(notices.size(), 1); // the repair's notice before the end
    // The fixture and the host each count the end once.
    QCOMPARE(r.fx.ended, 1);
    QCOMPARE(r.fx.host.endRequests, 1);
    QVERIFY(r.engine->Vorfahrenliste.isEmpty()); // nothing was computed
}

QV_QTEST(InzuchtgradDialogTest)
#include "InzuchtgradDialogTest.moc"
