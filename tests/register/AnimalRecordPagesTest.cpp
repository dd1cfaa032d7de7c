// The medical, show and breeding value pages of the animal window, each on its own on a fresh register
// with a female and a male: rows belong to the animal shown, the save question keeps or drops input,
// new rows get keys of their own, the pregnancy tab follows the sex, and the points add up.

#include "ServicesFixture.h"
#include "controls/DBEdit.h"
#include "controls/DBMemo.h"
#include "controls/DataSource.h"
#include "language/MessageService.h"
#include "register/AnimalDetail.h"
#include "register/BreedingValuePage.h"
#include "register/MedicalPage.h"
#include "register/OwnNotesPanel.h"
#include "register/ShowPage.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

class AnimalRecordPagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    std::unique_ptr<Table> m_animals;
    DataSource* m_ds = nullptr;
    QList<int> m_messages;
    int m_answer = MessageService::Yes;
    qint64 m_female = 0, m_male = 0;

    // The first value a query gives; :k is bound to the animal when one is given.
    QVariant value(const QString& sql, qint64 animal = 0) {
        Query q(*m_db, sql);
        if (animal) q.bindValue(QStringLiteral("k"), animal);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    qint64 addAnimal(const QString& name, const QString& sex) {
        Query q(*m_db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES (:n, :s)"));
        q.bindValue(QStringLiteral("n"), name);
        q.bindValue(QStringLiteral("s"), sex);
        q.exec();
        return value(QStringLiteral("SELECT MAX(LaufendeNummer) FROM catstamm")).toLongLong();
    }
    void show(qint64 animal) { QVERIFY(m_animals->locate(QStringLiteral("LaufendeNummer"), {animal})); }

private slots:
    void initTestCase() {
        const QString data = m_dir.path() + QStringLiteral("/Daten");
        DataFolder::create(data);
        m_db = std::make_unique<Database>();
        m_db->open(data);
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            return r.buttons & MessageService::Yes ? m_answer : int(MessageService::Ok);
        });
        m_female = addAnimal(QStringLiteral("Aika"), QStringLiteral("2"));
        m_male = addAnimal(QStringLiteral("Bruno"), QStringLiteral("1"));
        m_animals = std::make_unique<Table>(*m_db, QStringLiteral("catstamm"));
        m_animals->open();
        m_ds = new DataSource(m_animals.get(), this);
    }
    void cleanupTestCase() { MessageService::setPresenter({}); }
    void init() {
        m_messages.clear();
        m_answer = MessageService::Yes;
        m_fx->settings.speichern = true;
        m_fx->shown = 0;
    }

    // Rows of another animal stay out of sight; new rows carry the animal shown; two new vet visits
    // (a key the page numbers itself) and two new health-sheet pages never share a key.
    void rowsBelongToTheAnimalShown() {
        Query other(*m_db, QStringLiteral("INSERT INTO impfung (Katze, Impfung) VALUES (:k, 'Tollwut')"));
        other.bindValue(QStringLiteral("k"), m_male);
        other.exec();
        show(m_female);
        MedicalPage page(m_fx->services, m_ds);
        QVERIFY(page.vaccinations().table().isEmpty());

        for (int i = 0; i < 2; ++i) {
            page.vetVisitAdd();
            QVERIFY(page.BitBtnArztRueckgaengig->isEnabled());
            page.vetVisits()
                .table()
                .fieldByName(QStringLiteral("Arzt"))
                .setAsString(QStringLiteral("Dr. %1").arg(i));
            QVERIFY(page.postPending());
            QVERIFY(!page.BitBtnArztRueckgaengig->isEnabled());
            page.sheetNewPage();
            page.healthSheet()
                .table()
                .fieldByName(QStringLiteral("Text1"))
                .setAsString(QStringLiteral("Husten"));
            QVERIFY(page.postPending());
        }
        QCOMPARE(value(QStringLiteral("SELECT COUNT(DISTINCT LaufendeNummer) FROM arztbes")).toInt(), 2);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(DISTINCT LaufendeNr) FROM krblatt")).toInt(), 2);
        for (const char* table : {"arztbes", "krblatt"})
            QCOMPARE(
                value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Katze = :k").arg(QLatin1String(table)),
                      m_female)
                    .toInt(),
                2);
        QCOMPARE(page.vetVisits().table().recordCount(), 2);

        show(m_male);
        QCOMPARE(page.vaccinations().table().recordCount(), 1);
        QCOMPARE(page.vetVisits().table().recordCount(), 0);
        // A new animal not yet saved takes no rows: nothing is added, typing edits nothing, and a row
        // forced in anyway is not stored.
        m_animals->append();
        page.vetVisitAdd();
        QCOMPARE(page.vetVisits().table().state(), Table::State::Browse);
        QVERIFY(!page.vaccinations().dataSource()->autoEdit());
        page.vaccinations().table().append();
        page.vaccinations()
            .table()
            .fieldByName(QStringLiteral("Impfung"))
            .setAsString(QStringLiteral("Leerlauf"));
        QVERIFY(page.postPending());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM impfung WHERE Impfung = 'Leerlauf'")).toInt(), 0);
        m_animals->cancel();
        QVERIFY(page.vaccinations().dataSource()->autoEdit());
        QCOMPARE(m_messages, QList<int>());
    }

    // With saving without asking off, a changed vaccination asks message 29 when it is left: No restores
    // the stored values, Yes keeps the input; either way nothing stays pending. Deleting a vet visit asks
    // message 28 first.
    void saveQuestionAndDeleteQuestion() {
        show(m_female);
        MedicalPage page(m_fx->services, m_ds);
        Table& vaccinations = page.vaccinations().table();
        vaccinations.append();
        vaccinations.fieldByName(QStringLiteral("Impfung")).setAsString(QStringLiteral("Staupe"));
        QVERIFY(page.postPending());
        m_fx->settings.speichern = false;

        for (int answer : {int(MessageService::No), int(MessageService::Yes)}) {
            m_messages.clear();
            m_answer = answer;
            vaccinations.edit();
            vaccinations.fieldByName(QStringLiteral("Impfung")).setAsString(QStringLiteral("Parvovirose"));
            QVERIFY(page.postPending());
            QCOMPARE(m_messages, QList<int>{29});
            QCOMPARE(vaccinations.state(), Table::State::Browse);
            QCOMPARE(
                value(QStringLiteral("SELECT Impfung FROM impfung WHERE Katze = :k"), m_female).toString(),
                answer == MessageService::Yes ? QStringLiteral("Parvovirose") : QStringLiteral("Staupe"));
        }

        // A new visit refused by the answer goes, and the undo button with it.
        m_answer = MessageService::No;
        page.vetVisitAdd();
        page.vetVisits().table().fieldByName(QStringLiteral("Arzt")).setAsString(QStringLiteral("Dr. X"));
        QVERIFY(page.postPending());
        QCOMPARE(page.vetVisits().table().state(), Table::State::Browse);
        QVERIFY(!page.BitBtnArztRueckgaengig->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM arztbes WHERE Arzt = 'Dr. X'")).toInt(), 0);

        const int before = page.vetVisits().table().recordCount();
        QVERIFY(before > 0);
        m_messages.clear();
        page.vetVisitDelete(); // answered No
        QCOMPARE(m_messages, QList<int>{28});
        QCOMPARE(page.vetVisits().table().recordCount(), before);
        m_answer = MessageService::Yes;
        page.vetVisitDelete();
        QCOMPARE(page.vetVisits().table().recordCount(), before - 1);
    }

    void pregnancyTabFollowsTheSex() {
        const qint64 neuteredFemale = addAnimal(QStringLiteral("Cora"), QStringLiteral("4"));
        const qint64 neuteredMale = addAnimal(QStringLiteral("Dino"), QStringLiteral("3"));
        m_animals->refresh();
        show(m_female);
        MedicalPage page(m_fx->services, m_ds);
        QVERIFY(page.TabSetMed->isTabVisible(MedicalPage::TabPregnancy));
        page.TabSetMed->setCurrentIndex(MedicalPage::TabPregnancy);
        const QList<std::pair<qint64, bool>> cases = {
            {m_male, false}, {neuteredFemale, true}, {neuteredMale, false}, {m_female, true}};
        for (const auto& [animal, shown] : cases) {
            show(animal);
            QCOMPARE(page.TabSetMed->isTabVisible(MedicalPage::TabPregnancy), shown);
            if (!shown) QCOMPARE(page.TabSetMed->currentIndex(), int(MedicalPage::TabVaccination));
        }
        page.pregnancyAdd();
        page.pregnancies().table().fieldByName(QStringLiteral("Text1")).setAsString(QStringLiteral("keine"));
        QVERIFY(page.postPending());
        QCOMPARE(value(QStringLiteral("SELECT Katze FROM schwang")).toLongLong(), m_female);
    }

    // Two shows added in the grid's way get keys of their own; typing the assessment makes the animal's
    // assessment row.
    void showsAndAssessment() {
        show(m_male);
        ShowPage page(m_fx->services, m_ds);
        Table& shows = page.shows().table();
        for (const QString& place : {QStringLiteral("Dortmund"), QStringLiteral("Leipzig")}) {
            shows.append();
            shows.fieldByName(QStringLiteral("Ausstellungsort")).setAsString(place);
        }
        QVERIFY(page.postPending());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(DISTINCT LaufendeNummer) FROM kausstel WHERE Katze = :k"),
                       m_male)
                     .toInt(),
                 2);
        page.show();
        page.DBMemoBewertung->setFocus();
        QTest::keyClicks(page.DBMemoBewertung, QStringLiteral("V1"));
        QVERIFY(page.postPending());
        QCOMPARE(value(QStringLiteral("SELECT Bewertung FROM bewert WHERE Katze = :k"), m_male).toString(),
                 QStringLiteral("V1"));
        show(m_female);
        QVERIFY(page.shows().table().isEmpty());
        QVERIFY(page.DBMemoBewertung->toPlainText().isEmpty());
    }

    // A register from before the own notes gets their table; the notes typed belong to the animal shown.
    void ownNotes() {
        m_animals->releaseStatements();
        m_db->exec(QStringLiteral("DROP TABLE eigeneinfo"));
        show(m_male);
        OwnNotesPanel panel(m_fx->services, m_ds);
        QVERIFY(panel.notes().isOpen());
        panel.show();
        panel.DBMemoEigeneInfo->setFocus();
        QTest::keyClicks(panel.DBMemoEigeneInfo, QStringLiteral("scheu"));
        QVERIFY(panel.postPending());
        QCOMPARE(value(QStringLiteral("SELECT Info FROM eigeneinfo WHERE Katze = :k"), m_male).toString(),
                 QStringLiteral("scheu"));
        show(m_female);
        QVERIFY(panel.DBMemoEigeneInfo->toPlainText().isEmpty());
    }

    // Points 12, 8, 15 and 3 give 38, shown while typing and computed for the stored record; a letter
    // is refused and "Weiteres" takes one digit only.
    void breedingValueSum() {
        show(m_female);
        BreedingValuePage page(m_fx->services, m_ds);
        page.show();
        const QList<std::pair<DBEdit*, QString>> typed = {{page.DBEditWesenPunkte, QStringLiteral("12")},
                                                          {page.DBEditGesundheitPunkte, QStringLiteral("8x")},
                                                          {page.DBEditExterieurPunkte, QStringLiteral("a15")},
                                                          {page.DBEditWeiteresPunkte, QStringLiteral("34")}};
        for (const auto& [edit, keys] : typed) {
            edit->setFocus();
            QTest::keyClicks(edit, keys);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QCOMPARE(page.DBEditWeiteresPunkte->text(), QStringLiteral("3"));
        QCOMPARE(page.LabelSummeWert->text(), QStringLiteral("38"));
        QVERIFY(page.postPending());
        QCOMPARE(page.values().table().fieldByName(QStringLiteral("Summe")).asInteger(), 38);
        QCOMPARE(
            value(QStringLiteral("SELECT ExterieurPunkte FROM zuchtwert WHERE Hund = :k"), m_female).toInt(),
            15);
        show(m_male);
        QCOMPARE(page.LabelSummeWert->text(), QString());
    }

    // A register without the breeding value table gets it; one that has a table it cannot open keeps it
    // and the error is shown.
    void breedingValueTableCreatedButNeverReplaced() {
        m_animals->releaseStatements();
        m_db->exec(QStringLiteral("DROP TABLE zuchtwert"));
        {
            BreedingValuePage page(m_fx->services, m_ds);
            QVERIFY(page.values().isOpen());
        }
        QVERIFY(m_db->tableExists(QStringLiteral("zuchtwert")));
        QCOMPARE(m_fx->shown, 0);
        m_animals->releaseStatements();
        m_db->exec(QStringLiteral("DROP TABLE zuchtwert"));
        m_db->exec(QStringLiteral("CREATE TABLE zuchtwert (Alt INTEGER)"));
        m_db->exec(QStringLiteral("INSERT INTO zuchtwert VALUES (7)"));
        {
            BreedingValuePage page(m_fx->services, m_ds);
            QVERIFY(!page.values().isOpen());
        }
        QVERIFY(m_fx->shown > 0);
        QCOMPARE(value(QStringLiteral("SELECT Alt FROM zuchtwert")).toInt(), 7);
    }
};

QV_QTEST(AnimalRecordPagesTest)
#include "AnimalRecordPagesTest.moc"
