// The matings and litters window on a small register: opening on the current animal, the pages of the
// node kinds with their figures and colours, an animal without matings, loading another animal, the
// options page and the page model of the report for the part selected.

#include "pedigree/FormVerpaarung.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "reports/PageModelDump.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

struct Register {
    qv::test::TestDataFolder folder;
    qv::test::ServicesFixture fx{*folder.db};

    Register() {
        qv::Database& db = *folder.db;
        for (const char* t : {"catstamm", "rasse", "adr_dat", "verkauft"})
            db.createTable(QString::fromLatin1(t));
        db.exec(QStringLiteral("INSERT INTO rasse (RCode, RName) VALUES (1, 'Beagle')"));
        const QVariant none;
        animal(1, "Aron", "1", none, none, none, 1, "rot");
        animal(2, "Bella", "2", none, none, none);
        animal(3, "Bella", "2", none, none, none);
        animal(4, "Cora", "4", none, none, none);
        animal(10, "Anton", "1", 1, 2, QDate(2020, 3, 1));
        animal(11, "Cäsar", "3", 1, 2, QDate(2020, 3, 1));
        animal(12, "Emil", "1", 1, 3, QDate(2020, 3, 1));
        animal(13, "Jo", "", 1, 4, none);
        animal(20, "Solo", "2", none, none, none);
        fx.usePickers();
    }

    void animal(int nr, const char* name, const char* sex, const QVariant& father, const QVariant& mother,
                const QVariant& born, const QVariant& breed = {}, const char* colour = "") {
        qv::Query q(*folder.db,
                    QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, "
                                   "Mutter, GebDatum, Rasse, FellFarbe) "
                                   "VALUES (:nr, :name, :sex, :v, :m, :geb, :rasse, :farbe)"));
        q.bindValue(QStringLiteral("nr"), nr);
        q.bindValue(QStringLiteral("name"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("sex"), QString::fromLatin1(sex));
        q.bindValue(QStringLiteral("v"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.bindValue(QStringLiteral("geb"), born);
        q.bindValue(QStringLiteral("rasse"), breed);
        q.bindValue(QStringLiteral("farbe"), QString::fromUtf8(colour));
        q.exec();
    }

    std::unique_ptr<TFormVerpaarung> open(int current) {
        fx.useAnimalWindow(current);
        auto w = std::make_unique<TFormVerpaarung>(fx.services);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
};

struct Options : qv::OptionsDialog {
    QStringList pages;
    bool showOptions(const QString& page, QWidget*) override {
        pages << page;
        return true;
    }
};

QColor panelColour(QFrame* panel) {
    return panel->palette().color(QPalette::Window);
}

QTreeWidgetItem* node(TFormVerpaarung& w, std::initializer_list<int> path) {
    QTreeWidgetItem* item = w.TreeView->topLevelItem(0);
    for (int i : path)
        item = item->child(i);
    return item;
}

void select(TFormVerpaarung& w, std::initializer_list<int> path) {
    w.TreeView->setCurrentItem(node(w, path));
}

QString dump(TFormVerpaarung& w) {
    return qv::dumpPageModel(qv::matingsReport(w.reportData(), w.reportOptions()).layout());
}

} // namespace

class FormVerpaarungTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentAnimal() {
        Register r;
        auto w = r.open(1);
        QCOMPARE(w->tiernummer, 1);
        QVERIFY(w->maennlich);
        QCOMPARE(w->anzahl, 4);
        QCOMPARE(w->LabelKopf->text(), QStringLiteral("Aron, Beagle, rot"));
        // Partners by record: the two dams named Bella are two nodes.
        QTreeWidgetItem* root = node(*w, {});
        QCOMPARE(root->childCount(), 3);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("Bella"));
        QCOMPARE(root->child(1)->text(0), QStringLiteral("Bella"));
        QCOMPARE(root->child(0)->child(0)->childCount(), 2);
        QCOMPARE(w->art, int(TFormVerpaarung::ArtTier));
        QCOMPARE(w->Pages->currentWidget(), w->PanelTier);
        QCOMPARE(w->LKWuerfe->text(), QStringLiteral("  3"));
        QCOMPARE(w->LKJunge->text(), QStringLiteral("  4"));
        QCOMPARE(w->LKWurfgrmin->text(), QStringLiteral("  1"));
        QCOMPARE(w->LKWurfgrmax->text(), QStringLiteral("  2"));
        QCOMPARE(w->LKMaennl->text(), QStringLiteral("  3")); // Anton, Cäsar (code 3), Emil
        QCOMPARE(w->LKWeibl->text(), QStringLiteral("  1"));  // Jo, without a sex code
        QCOMPARE(w->MemoSummary->toPlainText(),
                 QStringLiteral("  1  Wurf   mit  Bella\n  1  Wurf   mit  Bella\n"
                                "  1  Wurf   mit  Cora"));
        QCOMPARE(panelColour(w->PanelTier), TFormVerpaarung::sexColour(QStringLiteral("1")));
    }

    void eachNodeKindShowsItsPage() {
        Register r;
        auto w = r.open(1);
        select(*w, {0});
        QCOMPARE(w->art, int(TFormVerpaarung::ArtPartner));
        QCOMPARE(w->Pages->currentWidget(), w->PanelPartner);
        QCOMPARE(w->LPWuerfe->text(), QStringLiteral("  1"));
        QCOMPARE(w->LPJunge->text(), QStringLiteral("  2"));
        QCOMPARE(w->LPJungeD->text(), QStringLiteral("  ") + QLocale().toString(2.0, 'f', 1));
        QCOMPARE(panelColour(w->PanelPartner), QColor(0xff, 0xfb, 0xf0)); // cream

        select(*w, {2, 0}); // Cora's litter without a birth date
        QCOMPARE(w->art, int(TFormVerpaarung::ArtWurf));
        QCOMPARE(w->Pages->currentWidget(), w->PanelWurf);
        QCOMPARE(w->LWDatum->text(), QStringLiteral("  "));
        QCOMPARE(w->LWlebend->text(), QStringLiteral("  1"));

        select(*w, {0, 0, 1}); // Cäsar, sex code 3
        QCOMPARE(w->art, int(TFormVerpaarung::ArtJungtier));
        QCOMPARE(w->LJungtier->text(), QStringLiteral("  Cäsar"));
        QCOMPARE(panelColour(w->PanelJungtier), QColor(0xa6, 0xca, 0xf0)); // sky blue
        select(*w, {2, 0, 0});                                             // Jo, no sex code
        QCOMPARE(panelColour(w->PanelJungtier), QColor(Qt::black));

        select(*w, {});
        QCOMPARE(w->Pages->currentWidget(), w->PanelTier);
    }

    void anAnimalWithoutMatingsShowsTheNoneNode() {
        Register r;
        auto w = r.open(20);
        QTreeWidgetItem* root = node(*w, {});
        QCOMPARE(root->childCount(), 1);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("Keine Verpaarungen vorhanden!"));
        QCOMPARE(w->LKDurchschnitt->text(), QStringLiteral("  0"));
        select(*w, {0});
        QCOMPARE(w->art, int(TFormVerpaarung::ArtKeine));
        QCOMPARE(w->Pages->currentIndex(), int(TFormVerpaarung::ArtKeine));
        const QString d = dump(*w);
        QVERIFY2(d.contains(QStringLiteral("Für dieses Tier sind keine Verpaarungen vorhanden!")),
                 qPrintable(d));
    }

    void loadingAnotherAnimal() {
        Register r;
        auto w = r.open(1);
        // A missing animal changes nothing.
        QVERIFY(!w->KatzeLaden(999));
        QCOMPARE(w->tiernummer, 1);
        QCOMPARE(w->LabelKopf->text(), QStringLiteral("Aron, Beagle, rot"));
        // "Katze laden" loads the animal chosen in the search; a dam's partner is the father.
        r.fx.pickers.animal = [](const qv::AnimalSearchRequest&) {
            return std::optional<qv::AnimalChoice>(qv::AnimalChoice{2, QStringLiteral("Bella")});
        };
        w->BitBtnLaden->click();
        QCOMPARE(w->tiernummer, 2);
        QVERIFY(!w->maennlich);
        QCOMPARE(node(*w, {0})->text(0), QStringLiteral("Aron"));
        QCOMPARE(w->LKJunge->text(), QStringLiteral("  2"));
        // An animal without a sex code keeps the previous query direction.
        r.animal(30, "Neutrum", "", QVariant(), QVariant(), QVariant());
        QVERIFY(w->KatzeLaden(30));
        QVERIFY(!w->maennlich);
    }

    void optionsOpenTheMatingsPage() {
        Register r;
        Options options;
        r.fx.services.setOptionsDialog(&options);
        auto w = r.open(1);
        w->BitBtnSystem->click();
        QCOMPARE(options.pages, QStringList{QStringLiteral("Verpaarung")});
        QCOMPARE(w->tiernummer, 1);
    }

    void theReportPrintsTheSelectedPart() {
        Register r;
        auto w = r.open(1);
        // The animal: every node after the root; offspring marked by sex.
        QString d = dump(*w);
        QVERIFY2(d.contains(QStringLiteral("1/0   Anton")), qPrintable(d));
        QVERIFY(d.contains(QStringLiteral("1/0   Cäsar")));
        QVERIFY(d.contains(QStringLiteral("0/1   Jo")));
        QVERIFY(d.contains(QStringLiteral("1  Wurf   mit  Cora")));
        QVERIFY(!d.contains(QStringLiteral("keine Verpaarungen")));
        qv::MatingsReportData all = w->reportData();
        QCOMPARE(all.lines.size(), 3 + 3 + 4);

        // A litter: its line and its offspring only, and the litter in the title.
        select(*w, {0, 0});
        const qv::MatingsReportData litter = w->reportData();
        QCOMPARE(litter.lines.size(), 3);
        QCOMPARE(litter.lines[0].level, int(qv::MatingsReportLine::Litter));
        QVERIFY(
            litter.title.startsWith(QStringLiteral("Wurf von\n     Aron\n     mit Bella\n     geboren am ")));
        d = dump(*w);
        QVERIFY(!d.contains(QStringLiteral("Emil")));

        // An offspring: its parents in the title, its data without the leading blanks.
        select(*w, {1, 0, 0});
        const qv::MatingsReportData young = w->reportData();
        QCOMPARE(young.lines.size(), 1);
        QVERIFY2(young.title.contains(QStringLiteral("\n Aron x Bella geboren am")), qPrintable(young.title));
        QCOMPARE(young.figures.front().second, QStringLiteral(""));
    }

    void thePdfOfAnAnimal() {
        Register r;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("matings.pdf"));
        QVERIFY(!qv::saveMatingsPdf(r.fx.services, 999, file));
        QVERIFY(!QFile::exists(file));
        QVERIFY(qv::saveMatingsPdf(r.fx.services, 1, file));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

QV_QTEST(FormVerpaarungTest)
#include "FormVerpaarungTest.moc"
