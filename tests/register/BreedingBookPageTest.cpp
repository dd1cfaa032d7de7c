// The breeding book page of the animal window on a fresh register with a dam, a sire and two puppies:
// the view follows the sex, the mating book takes the female chosen in the search, weighings of a litter
// without birth day are refused, new weighings get keys of their own and reach the curve, the puppies
// of a litter are listed with their summary line, the heat calendar counts in date order, and deleting
// the last litter hides the puppies.

#include "register/BreedingBookPage.h"
#include "ServicesFixture.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "language/MessageService.h"
#include "register/AnimalDetail.h"
#include "register/LitterTab.h"
#include "register/WeightCurveView.h"
#include "storage/Catalogue.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

class BreedingBookPageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    std::unique_ptr<Table> m_animals;
    DataSource* m_ds = nullptr;
    QList<int> m_messages;
    int m_answer = MessageService::Yes;
    qint64 m_dam = 0, m_sire = 0;

    QVariant value(const QString& sql, qint64 key = 0) {
        Query q(*m_db, sql);
        if (key) q.bindValue(QStringLiteral("k"), key);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    void exec(const QString& sql, const QVariantList& values) {
        Query q(*m_db, sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(QStringLiteral("v%1").arg(i), values[i]);
        q.exec();
    }
    qint64 addAnimal(const QString& name, const QString& sex, qint64 mother = 0, const QString& born = {},
                     const QString& colour = {}) {
        exec(QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Mutter, GebDatum, FellFarbe) "
                            "VALUES (:v0, :v1, :v2, :v3, :v4)"),
             {name, sex, mother ? QVariant(mother) : QVariant(), born.isEmpty() ? QVariant() : QVariant(born),
              colour});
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
        m_dam = addAnimal(QStringLiteral("Aika vom Lindenhain"), QStringLiteral("2"));
        m_sire = addAnimal(QStringLiteral("Bruno"), QStringLiteral("1"));
        addAnimal(QStringLiteral("Cora"), QStringLiteral("2"), m_dam, QStringLiteral("2024-03-01"),
                  QStringLiteral("schwarz"));
        addAnimal(QStringLiteral("Carlo"), QStringLiteral("1"), m_dam, QStringLiteral("2024-03-01"),
                  QStringLiteral("gelb"));
        addAnimal(QStringLiteral("Dino"), QStringLiteral("1"), m_dam, QStringLiteral("2022-05-05"));
        m_animals = std::make_unique<Table>(*m_db, QStringLiteral("catstamm"));
        m_animals->open();
        m_ds = new DataSource(m_animals.get(), this);
        m_fx->usePickers();
    }
    void cleanupTestCase() { MessageService::setPresenter({}); }
    void init() {
        m_messages.clear();
        m_answer = MessageService::Yes;
        m_fx->settings.speichern = true;
        m_fx->settings.TageTraechtigkeit = 63;
    }

    // A sire shows his matings; the female chosen in the search (restricted to females) is stored with
    // the mating, whose expected birth counts the true calendar.
    void sireKeepsHisMatings() {
        show(m_sire);
        BreedingBookPage page(m_fx->services, m_ds);
        QCOMPARE(page.view(), BreedingBookPage::MaleView);
        AnimalSearchRequest asked;
        m_fx->pickers.animal = [&](const AnimalSearchRequest& r) {
            asked = r;
            return std::optional<AnimalChoice>(
                AnimalChoice{int(m_dam), QStringLiteral("Aika vom Lindenhain")});
        };
        page.matingAdd();
        page.matings().table().fieldByName(QStringLiteral("Decktermin")).setAsDate(QDate(2023, 12, 28));
        page.chooseMatedFemale();
        QCOMPARE(asked.mode, quint8(2));
        QCOMPARE(asked.activeControl, QStringLiteral("DeckbuchSuche"));
        QVERIFY(page.postPending());
        m_fx->pickers.animal = {};
        QCOMPARE(value(QStringLiteral("SELECT Katze FROM deckbuch WHERE Kater = :k"), m_sire).toLongLong(),
                 m_dam);
        QCOMPARE(page.matings().table().fieldByName(QStringLiteral("Wurftermin")).asDate(),
                 QDate(2024, 2, 29));
        QCOMPARE(page.matings().table().fieldByName(QStringLiteral("KatzeName")).asString(),
                 QStringLiteral("Aika vom Lindenhain"));

        // A second mating read by the grid leaves the fields showing the current one.
        page.matingAdd();
        page.matings().table().fieldByName(QStringLiteral("Decktermin")).setAsDate(QDate(2024, 6, 1));
        QVERIFY(page.postPending());
        Table& m = page.matings().table();
        m.first();
        const QDate first = m.fieldByName(QStringLiteral("Wurftermin")).asDate();
        for (qint64 id : m.orderedIds())
            m.readRecord(id);
        auto* expected = page.findChild<QLineEdit*>(QStringLiteral("DBEditWurftermin"));
        QVERIFY(expected);
        QCOMPARE(expected->text(), Field::dateText(first));

        show(m_dam);
        QCOMPARE(page.view(), BreedingBookPage::FemaleView);
        QVERIFY(page.matings().table().isEmpty());
    }

    // Weighings of a litter without birth day are refused with message 30; once the birth day is there
    // two new rows get keys of their own, their age, and reach the curve.
    void weighingsNeedTheBirthDay() {
        show(m_dam);
        BreedingBookPage page(m_fx->services, m_ds);
        LitterTab& litters = *page.litterTab();
        litters.litterAdd();
        litters.litters().table().fieldByName(QStringLiteral("Decktermin")).setAsDate(QDate(2023, 12, 28));
        litters.litters().table().fieldByName(QStringLiteral("Decktermin2")).setAsDate(QDate(2023, 12, 30));
        QVERIFY(litters.postPending());
        QCOMPARE(litters.litters().table().fieldByName(QStringLiteral("Wurftermin")).asDate(),
                 QDate(2024, 2, 29));

        litters.weighingAdd();
        QCOMPARE(m_messages, QList<int>{30});
        QCOMPARE(litters.weighings().table().state(), Table::State::Browse);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM jungtier")).toInt(), 0);

        // Without a birth day the litter has no puppies: their additions take no input.
        QVERIFY(!litters.additions().dataSource()->autoEdit());
        m_messages.clear();
        qv::Table& w = litters.litters().table();
        w.edit();
        w.fieldByName(QStringLiteral("Wurftag")).setAsDate(QDate(2024, 3, 1));
        QVERIFY(litters.postPending());
        QCOMPARE(w.fieldByName(QStringLiteral("Traechtigkeit")).asInteger(), 62); // from the second mating
        const QStringList weights{QStringLiteral("400"), QStringLiteral("0,7 kg")};
        for (int i = 0; i < 2; ++i) {
            litters.weighingAdd();
            qv::Table& j = litters.weighings().table();
            j.fieldByName(QStringLiteral("Wiegedatum")).setAsDate(QDate(2024, 3, 1).addDays(7 * i));
            j.fieldByName(QStringLiteral("Katze1")).setAsString(weights[i]);
            QVERIFY(litters.postPending());
        }
        QCOMPARE(m_messages, QList<int>());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(DISTINCT LaufendeNummer) FROM jungtier "
                                      "WHERE Mutterkatze = :k AND Wurfdatum = '2024-03-01'"),
                       m_dam)
                     .toInt(),
                 2);
        QCOMPARE(litters.weighings().table().recordCount(), 2);
        const auto& curve = litters.curve()->data();
        QCOMPARE(curve.puppies[0].size(), 2);
        QCOMPARE(curve.puppies[0][1].day, 7);
        QCOMPARE(curve.puppies[0][1].grams, 700.0);

        // The puppies of this litter: same mother and birth day, an older one is not among them.
        QCOMPARE(litters.puppies().recordCount(), 2);
        QVERIFY(litters.additions().dataSource()->autoEdit());
        QVERIFY(!litters.DBGridJungtiere->isHidden());
        litters.setTextWidth([](const QString& s) { return int(s.size()); });
        QCOMPARE(litters.summaryOf(0, QStringLiteral("schwarz"), QStringLiteral("frech")),
                 QStringLiteral("schwarz, frech"));
    }

    // Heats entered out of order: each row's days count from the heat before it in time, and the
    // forecast follows the dates; the typed mating date gives birth and hand-over, a non-date clears them.
    void heatCalendarInDateOrder() {
        m_fx->settings.TagebisOvulation = 12;
        m_fx->settings.TagebisAbgabetermin = 56;
        show(m_dam);
        BreedingBookPage page(m_fx->services, m_ds);
        for (const QDate& day : {QDate(2024, 3, 20), QDate(2024, 5, 1), QDate(2024, 3, 1)}) {
            page.heatAdd();
            page.heats().table().fieldByName(QStringLiteral("Datum")).setAsDate(day);
            QVERIFY(page.postPending());
        }
        // A row without a date goes silently.
        page.heatAdd();
        QVERIFY(page.postPending());
        QCOMPARE(page.heats().table().recordCount(), 3);
        QCOMPARE(page.LabelDurchschnitt->text(), QStringLiteral("30"));
        QCOMPARE(page.LabelNaechste->text(), Field::dateText(QDate(2024, 5, 31)));
        QCOMPARE(page.EditDecktermin->text(), Field::dateText(QDate(2024, 6, 12)));
        QList<int> days;
        Table& h = page.heats().table();
        for (h.first(); !h.eof(); h.next())
            days << (h.fieldByName(QStringLiteral("Tage")).isNull()
                         ? -1
                         : h.fieldByName(QStringLiteral("Tage")).asInteger());
        QCOMPARE(days, (QList<int>{19, 42, -1}));

        page.EditDecktermin->setText(Field::dateText(QDate(2023, 12, 28)));
        page.matingDateEdited();
        QVERIFY(page.LabelWurftermin->text().isEmpty());
        page.matingDateLeft();
        QCOMPARE(page.LabelWurftermin->text(), Field::dateText(QDate(2024, 2, 29)));
        QCOMPARE(page.LabelAbgabetermin->text(), Field::dateText(QDate(2024, 4, 25)));
        page.EditDecktermin->setText(QStringLiteral("bald"));
        page.matingDateLeft();
        QVERIFY(page.LabelWurftermin->text().isEmpty());
        QVERIFY(page.LabelAbgabetermin->text().isEmpty());

        // The day counts changed for the run recompute the forecast.
        m_fx->answerWith<LitterBookSettingsDialog>([](LitterBookSettingsDialog& d) {
            d.ovulation->setValue(10);
            return int(QDialog::Accepted);
        });
        page.openSettings();
        m_fx->answer = {};
        QCOMPARE(m_fx->settings.TagebisOvulation, 10);
        QCOMPARE(page.EditDecktermin->text(), Field::dateText(QDate(2024, 6, 10)));

        // The program's options dialog, once there, is asked for its page instead.
        struct Options : OptionsDialog {
            QString page;
            bool showOptions(const QString& p, QWidget*) override {
                page = p;
                return true;
            }
        } options;
        m_fx->services.setOptionsDialog(&options);
        const int shown = m_fx->shown;
        page.openSettings();
        m_fx->services.setOptionsDialog(nullptr);
        QCOMPARE(options.page, QStringLiteral("Wurfbuch"));
        QCOMPARE(m_fx->shown, shown);
    }

    // With the save question on, No drops the new litter and disables undo.
    void aLitterRefusedAtTheSaveQuestionIsDropped() {
        m_fx->settings.speichern = false;
        m_answer = MessageService::No;
        show(m_dam);
        BreedingBookPage page(m_fx->services, m_ds);
        LitterTab& litters = *page.litterTab();
        const int before = litters.litters().table().recordCount();
        litters.litterAdd();
        QVERIFY(litters.BitBtnWurfRueckgaengig->isEnabled());
        litters.litters()
            .table()
            .fieldByName(QStringLiteral("Wurfbez"))
            .setAsString(QStringLiteral("X-Wurf"));
        QVERIFY(litters.postPending());
        QCOMPARE(m_messages, QList<int>{29});
        QVERIFY(!litters.BitBtnWurfRueckgaengig->isEnabled());
        QCOMPARE(litters.litters().table().recordCount(), before);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM wurfbuch WHERE Wurfbez = 'X-Wurf'")).toInt(), 0);
    }

    // Deleting the last litter (message 28, Yes) hides the puppies; No keeps it.
    void deletingTheLastLitterHidesThePuppies() {
        show(m_dam);
        BreedingBookPage page(m_fx->services, m_ds);
        LitterTab& litters = *page.litterTab();
        QCOMPARE(litters.litters().table().recordCount(), 1);
        QVERIFY(!litters.DBGridJungtiere->isHidden());
        m_answer = MessageService::No;
        litters.litterDelete();
        QCOMPARE(litters.litters().table().recordCount(), 1);
        QVERIFY(!litters.DBGridJungtiere->isHidden());
        m_answer = MessageService::Yes;
        litters.litterDelete();
        QCOMPARE(m_messages, (QList<int>{28, 28}));
        QVERIFY(litters.litters().table().isEmpty());
        QVERIFY(litters.DBGridJungtiere->isHidden());
        QVERIFY(litters.PanelJungtier->isHidden());
    }
    // A heat table that exists but cannot be opened (an older layout) is reported and kept as it is,
    // never created anew over the breeder's rows.
    void aHeatTableThatFailsIsReportedNotReplaced() {
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/Daten");
        DataFolder::create(data);
        Database db;
        db.open(data);
        test::ServicesFixture fx(db);
        TableDef old = *catalogue::find(QStringLiteral("laeufigkeit"));
        old.fields.removeAt(old.fieldIndex(QStringLiteral("Datum")));
        db.dropTable(QStringLiteral("laeufigkeit"));
        db.createTable(old);
        Query(db, QStringLiteral("INSERT INTO laeufigkeit (Katze) VALUES (1)")).exec();
        Table animals(db, QStringLiteral("catstamm"));
        animals.open();
        DataSource ds(&animals);
        {
            BreedingBookPage page(fx.services, &ds);
            QVERIFY(!page.heats().isOpen());
        }
        QVERIFY(fx.shown > 0);
        QVERIFY(!db.physicalLayout(QStringLiteral("laeufigkeit")).field(QStringLiteral("Datum")));
        Query rows(db, QStringLiteral("SELECT COUNT(*) FROM laeufigkeit"));
        rows.open();
        QCOMPARE(rows.value(0).toInt(), 1);
    }
};

QV_QTEST(BreedingBookPageTest)
#include "BreedingBookPageTest.moc"
