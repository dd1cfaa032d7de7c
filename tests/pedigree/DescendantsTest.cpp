// The offspring lists and the descendant tree on a small register: the order of offspring, the computed
// texts of the direct-offspring rows, the lazy tree with its placeholders, the memo beside it, the jump to
// an offspring and the printed list.

#include "pedigree/Descendants.h"
#include "ServicesFixture.h"
#include "globaldata/DatenGlobal.h"
#include "pedigree/FormListeNachkommen.h"
#include "pedigree/FormNachkommen.h"
#include "reports/PageModelDump.h"
#include "reports/ReportDefinition.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace qv::descendants;

namespace {

// Each test builds its own Register with a fresh data folder, a global-data object handed to the
// services, and the animals below. Ids come from lastInsertId, so tests refer to animals only
// through these fields.
struct Register {
    QTemporaryDir dir;
    qv::Database db;
    std::unique_ptr<qv::test::ServicesFixture> fx;
    std::unique_ptr<TDatenGlobal> global;
    int sire = 0, dam = 0, orphan = 0, loop = 0;
    int anna = 0, bruno = 0, carla = 0, enkel = 0;

    // Parents are bound as 0 when absent, and the tests treat 0 as no parent: Anna's mother is 0
    // and her row names none. An empty birth date is bound as NULL. Every animal gets the colour
    // 'rot'.
    int add(const QString& name, const QString& sex, int father = 0, int mother = 0, const QString& born = {},
            int breed = 0, int owner = 0) {
        qv::Query q(db,
                    QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter, GebDatum, Rasse, "
                                   "Besitzer, FellFarbe) VALUES (:n, :s, :v, :m, :g, :r, :b, 'rot')"));
        q.bindValue(QStringLiteral("n"), name);
        q.bindValue(QStringLiteral("s"), sex);
        q.bindValue(QStringLiteral("v"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.bindValue(QStringLiteral("g"), born.isEmpty() ? QVariant() : QVariant(born));
        q.bindValue(QStringLiteral("r"), breed);
        q.bindValue(QStringLiteral("b"), owner);
        q.exec();
        return int(q.lastInsertId());
    }

    Register() {
        const QString daten = dir.path() + QStringLiteral("/Daten");
        qv::DataFolder::create(daten);
        db.open(daten);
        fx = std::make_unique<qv::test::ServicesFixture>(db);
        // The global data must be set on the services before any window is built from them.
        global = std::make_unique<TDatenGlobal>(db, fx->settings);
        fx->services.setGlobalData(global.get());
        // Breed 9007 gives Bruno "Hovawart / rot". Owner 9004 has an empty first name, so Carla's
        // owner shows "Meier" with no comma.
        db.exec(QStringLiteral("INSERT INTO rasse (RCode, RName) VALUES (9007, 'Hovawart')"));
        db.exec(
            QStringLiteral("INSERT INTO adr_dat (LaufendeNr, Name, Vorname) VALUES (9003, 'Huber', 'Eva'), "
                           "(9004, 'Meier', '')"));
        sire = add(QStringLiteral("Sultan"), QStringLiteral("3")); // neutered, still a sire
        dam = add(QStringLiteral("Dora"), QStringLiteral("2"));
        // Two born on the same day come by name; the earlier birth first.
        carla = add(QStringLiteral("Carla"), QStringLiteral("2"), sire, dam, QStringLiteral("2020-03-01"), 0,
                    9004);
        bruno = add(QStringLiteral("Bruno"), QStringLiteral("1"), sire, dam, QStringLiteral("2020-03-01"),
                    9007, 9003);
        // Anna has sex code "4" and no mother, so she is the sire's offspring only.
        anna = add(QStringLiteral("Anna"), QStringLiteral("4"), sire, 0, QStringLiteral("2019-01-01"), 9007);
        enkel = add(QStringLiteral("Enkel"), QStringLiteral("1"), bruno, 0, QStringLiteral("2022-01-01"));
        orphan = add(QStringLiteral("Einzeln"), QStringLiteral("1"));
        // A record that is its own father: the tree goes only as deep as it is opened.
        loop = add(QStringLiteral("Kreis"), QStringLiteral("1"));
        db.exec(QStringLiteral("UPDATE catstamm SET Vater = LaufendeNummer WHERE Name = 'Kreis'"));
        // ED (9002) is linked to Bruno before HD (9001). "ED/HD" in his row therefore follows the
        // link rows, not the trait ids.
        db.exec(QStringLiteral("INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe, Kuerzel) VALUES "
                               "(9001, 'HD frei', 0, 'HD'), (9002, 'ED frei', 0, 'ED')"));
        qv::Query t(
            db, QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (:k, 9002), (:k, 9001)"));
        t.bindValue(QStringLiteral("k"), bruno);
        t.exec();
    }
};

// Collects column 0 of the item's direct children only.
QStringList childTexts(QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

} // namespace

class DescendantsTest : public QObject {
    Q_OBJECT
private slots:
    // Offspring are looked up by parent id and that parent's sex code. The sire gets three, the
    // dam two because Anna has no mother, and the lone animal none.
    void offspringComeInBirthThenNameOrder() {
        Register r;
        QStringList names;
        for (const Child& c : offspringOf(r.db, r.sire, QStringLiteral("3")))
            names << c.name;
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla")}));
        names.clear();
        for (const Child& c : offspringOf(r.db, r.dam, QStringLiteral("2")))
            names << c.name;
        QCOMPARE(names, (QStringList{QStringLiteral("Bruno"), QStringLiteral("Carla")}));
        QVERIFY(offspringOf(r.db, r.orphan, QStringLiteral("1")).isEmpty());
    }

    void offspringRowsCarryTheirComputedTexts() {
        Register r;
        const QVector<OffspringRow> rows = offspringRows(r.db, r.sire, QStringLiteral("3"), Language::German);
        QCOMPARE(rows.size(), 3);
        // Sorted by birth, index 1 is Bruno.
        const OffspringRow& bruno = rows[1];
        QCOMPARE(bruno.Geschl, QStringLiteral("m"));
        QCOMPARE(bruno.RasseFarbe, QStringLiteral("Hovawart / rot"));
        QCOMPARE(bruno.BesitzerAnzeige, QStringLiteral("Huber, Eva"));
        QCOMPARE(bruno.VaterMutter, QStringLiteral("Dora")); // a sire's list names the mothers
        QCOMPARE(bruno.Merkmale, QStringLiteral("ED/HD"));   // table order, no blanks
        QCOMPARE(rows[2].RasseFarbe, QStringLiteral("rot")); // no breed: the colour alone
        QCOMPARE(rows[2].BesitzerAnzeige, QStringLiteral("Meier"));
        QCOMPARE(rows[0].VaterMutter, QString()); // no mother recorded
        // A dam's list names the fathers.
        QCOMPARE(offspringRows(r.db, r.dam, QStringLiteral("2"), Language::German)[0].VaterMutter,
                 QStringLiteral("Sultan"));

        // Sex codes "2" and "4" turn into "w" and "w/k" in German and "f" and "f/k" in English. A
        // Dutch "1" and the unknown code "9" both give an empty text.
        const struct {
            const char* code;
            Language language;
            const char* text;
        } sexes[] = {{"2", Language::German, "w"},    {"4", Language::German, "w/k"},
                     {"2", Language::English, "f"},   {"4", Language::English, "f/k"},
                     {"3", Language::English, "m/k"}, {"1", Language::Dutch, ""},
                     {"9", Language::German, ""}};
        for (const auto& s : sexes)
            QCOMPARE(sexAbbreviation(QString::fromLatin1(s.code), s.language), QString::fromLatin1(s.text));
    }

    void entryNumbersAreReadFromTheBraces() {
        QCOMPARE(entryText(QStringLiteral("Rex"), 12), QStringLiteral("Rex {12}"));
        QCOMPARE(entryNumber(QStringLiteral("Rex {12}")), std::optional<int>(12));
        // Only the first brace is read. It holds "b", which is no number, so the later "{7}" is
        // never tried.
        QCOMPARE(entryNumber(QStringLiteral("A {b} {7}")), std::nullopt); // from the first brace
        QCOMPARE(entryNumber(QStringLiteral("neu")), std::nullopt);
        QCOMPARE(entryNumber(QStringLiteral("Keine Nachkommen vorhanden")), std::nullopt);
    }

    void treeOpensEntriesOnceAndLazily() {
        // The window opens on the animal window's current animal, Sultan. Building the root and
        // its three children, each with a "neu" placeholder, costs exactly one query.
        Register r;
        r.fx->useAnimalWindow(r.sire);
        TFormListeNachkommen w(r.fx->services);
        QTreeWidget* tree = w.tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Sultan {%1}").arg(r.sire));
        QCOMPARE(tree->currentItem(), root);
        QCOMPARE(childTexts(root), (QStringList{QStringLiteral("Anna {%1}").arg(r.anna),
                                                QStringLiteral("Bruno {%1}").arg(r.bruno),
                                                QStringLiteral("Carla {%1}").arg(r.carla)}));
        for (int i = 0; i < root->childCount(); ++i)
            QCOMPARE(childTexts(root->child(i)), QStringList{QStringLiteral("neu")});
        QCOMPARE(w.queriesRun(), 1);

        // Bruno has one offspring: it takes over the placeholder and gets its own.
        QTreeWidgetItem* bruno = root->child(1);
        // Expanding Bruno runs one query, replaces his placeholder with Enkel (who gets his own
        // placeholder), and makes Bruno current.
        bruno->setExpanded(true);
        QCOMPARE(childTexts(bruno), QStringList{QStringLiteral("Enkel {%1}").arg(r.enkel)});
        QCOMPARE(childTexts(bruno->child(0)), QStringList{QStringLiteral("neu")});
        QCOMPARE(tree->currentItem(), bruno);
        // Anna has none: the placeholder says so; opening again changes nothing and reads nothing.
        QTreeWidgetItem* anna = root->child(0);
        // Anna's expansion is the third query. Once expanded, collapsing and re-expanding keeps
        // the no-offspring entry and reads nothing.
        anna->setExpanded(true);
        QCOMPARE(childTexts(anna), QStringList{QStringLiteral("Keine Nachkommen vorhanden")});
        QCOMPARE(w.queriesRun(), 3);
        anna->setExpanded(false);
        anna->setExpanded(true);
        QCOMPARE(childTexts(anna), QStringList{QStringLiteral("Keine Nachkommen vorhanden")});
        QCOMPARE(w.queriesRun(), 3);
        // Selecting the placeholder clears the memo.
        tree->setCurrentItem(anna->child(0));
        QVERIFY(w.memo()->toPlainText().isEmpty());
    }

    void treeWithoutOffspringSaysSoInTheInterfaceLanguage() {
        // A fresh register is made for each language. An animal without offspring gets a second
        // top-level entry whose text follows the interface language.
        for (const bool english : {false, true}) {
            Register r;
            r.fx->settings.Sprache = english ? TSprache::Englisch : TSprache::Deutsch;
            r.fx->useAnimalWindow(r.orphan);
            TFormListeNachkommen w(r.fx->services);
            QCOMPARE(w.tree()->topLevelItemCount(), 2);
            QCOMPARE(w.tree()->topLevelItem(1)->text(0), english
                                                             ? QStringLiteral("No descendats available")
                                                             : QStringLiteral("Keine Nachkommen vorhanden"));
        }
    }

    // Each expansion finds Kreis again as its own child. One query builds the tree, and each of
    // the five expansions adds one more, giving six.
    void aRecordThatIsItsOwnDescendantOpensOnlyAsDeepAsAsked() {
        Register r;
        r.fx->useAnimalWindow(r.loop);
        TFormListeNachkommen w(r.fx->services);
        QTreeWidgetItem* item = w.tree()->topLevelItem(0)->child(0);
        for (int depth = 0; depth < 5; ++depth) {
            QCOMPARE(item->text(0), QStringLiteral("Kreis {%1}").arg(r.loop));
            item->setExpanded(true);
            item = item->child(0);
        }
        QCOMPARE(w.queriesRun(), 6);
    }

    // The memo's first line names the current animal, then the mother, then the father. Announcing
    // another current animal rewrites it, and a missing mother leaves out her line entirely.
    void memoListsMotherBeforeFatherAndFollowsTheCurrentAnimal() {
        Register r;
        r.fx->useAnimalWindow(r.carla);
        TFormListeNachkommen w(r.fx->services);
        QStringList lines = w.memo()->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 3);
        QVERIFY(lines[0].startsWith(QStringLiteral("Carla")));
        QCOMPARE(lines[1], QStringLiteral("Mutter: Dora"));
        QCOMPARE(lines[2], QStringLiteral("Vater: Sultan"));
        // Anna has no mother: no line for her.
        r.fx->services.announceCurrentAnimal(r.anna);
        lines = w.memo()->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(lines[0].startsWith(QStringLiteral("Anna")));
        QCOMPARE(lines[1], QStringLiteral("Vater: Sultan"));
        QVERIFY(!lines.join(QLatin1Char('|')).contains(QStringLiteral("Mutter")));
    }

    void directOffspringWindowJumpsAndPrints() {
        Register r;
        r.fx->useAnimalWindow(r.sire);
        // The window is made with new because a double click closes and deletes it. The guard
        // turns null once that happens.
        auto* w = new TFormNachkommen(r.fx->services);
        QPointer<TFormNachkommen> guard(w);
        QCOMPARE(w->rows().size(), 3);
        QVERIFY(w->panel(2));
        // With three offspring there are panels 0 to 2, each of the fixed height PanelHoehe.
        QCOMPARE(w->panel(0)->height(), TFormNachkommen::PanelHoehe);

        // The layout for a male heads the other-parent column "Mutter". After the language changes
        // to Dutch, a new layout heads it "Vater/Mutter".
        const QString page = qv::dumpPageModel(w->report().layout());
        QVERIFY(page.contains(QStringLiteral("Nachkommen von :")));
        QVERIFY(page.contains(QStringLiteral("Mutter"))); // a male's list heads the other parent "Mutter"
        QVERIFY(page.contains(QStringLiteral("ED/HD")));
        // A PDF is written only when QV_SCREENSHOT_DIR is set and not empty.
        if (const QString target = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !target.isEmpty())
            r.fx->services.savePdf(w->report().layout(), target + QStringLiteral("/offspring-list.pdf"));
        r.fx->settings.Sprache = TSprache::Hollaendisch;
        QVERIFY(qv::dumpPageModel(w->report().layout()).contains(QStringLiteral("Vater/Mutter")));

        // A double click on a panel's text moves the animal window there and closes the window.
        w->show();
        // Panel 1 is Bruno's. A double click on its label moves the animal window to him and
        // closes this window.
        QTest::mouseDClick(w->panel(1)->findChildren<QLabel*>().first(), Qt::LeftButton);
        QCOMPARE(r.fx->animalWindow.current, r.bruno);
        QTRY_VERIFY(guard.isNull());
    }

    // Without offspring there are no rows and panel(0) returns null.
    void directOffspringWindowOfAnAnimalWithoutOffspringIsEmpty() {
        Register r;
        r.fx->useAnimalWindow(r.orphan);
        TFormNachkommen w(r.fx->services);
        QVERIFY(w.rows().isEmpty());
        QVERIFY(!w.panel(0));
    }
};

QV_QTEST(DescendantsTest)
#include "DescendantsTest.moc"
