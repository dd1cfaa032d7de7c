// The inbreeding dialog driven as the user drives it, on a small register in a temporary data folder,
// and the page model of its report with each print option.

#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "language/MessageService.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/FormInzuchtgrad.h"
#include "pedigree/InbreedingPages.h"
#include "pedigree/ReportInzucht.h"
#include "pedigree/StoragePedigreeSource.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "settings/SystemInfo.h"
#include "storage/Query.h"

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
#include <memory>

namespace {

// Aron × Bella give the full siblings Cäsar and Dora; their son Emil is inbred (F = 0.25 over G = 3).
struct Register {
    qv::test::TestDataFolder folder;
    QTemporaryDir config;
    qv::StoragePedigreeSource quelle;
    std::unique_ptr<TFormInzuchtberechnung> engine;
    qv::test::ServicesFixture fx{*folder.db};
    tsysteminfo* settings = &fx.settings;
    int gesucht = 0;
    QList<bool>& laufFlag = fx.host.runningFlags;

    Register() {
        qv::Database& db = *folder.db;
        for (const char* t : {"catstamm", "katzemerkmal", "merkmale", "topkatze"})
            db.createTable(QString::fromLatin1(t));
        const QList<std::tuple<int, QString, QString, int, int>> tiere{{1, "Aron vom Mühlbach", "1", 0, 0},
                                                                       {2, "Bella", "2", 0, 0},
                                                                       {3, "Cäsar", "1", 1, 2},
                                                                       {4, "Dora", "2", 1, 2},
                                                                       {5, "Emil", "1", 3, 4},
                                                                       {6, "Fanny", "2", 0, 0}};
        for (const auto& [nr, name, g, v, m] : tiere) {
            qv::Query q(db, "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) "
                            "VALUES (:nr, :name, :g, :v, :m)");
            q.bindValue("nr", nr);
            q.bindValue("name", name);
            q.bindValue("g", g);
            q.bindValue("v", v);
            q.bindValue("m", m);
            q.exec();
        }
        for (int i = 1; i <= 5; ++i) {
            qv::Query q(db, "INSERT INTO topkatze (LaufendeNummer, Katze, Farbe) VALUES (:nr, :k, :f)");
            q.bindValue("nr", i);
            q.bindValue("k", i == 1 ? 1 : 0);
            q.bindValue("f", i == 1 ? QVariant(0x80e0ff) : QVariant());
            q.exec();
        }
        quelle.laden(db);
        engine = std::make_unique<TFormInzuchtberechnung>(quelle,
                                                          [](int n) { return QStringLiteral("M%1").arg(n); });
        fx.useHost();
        fx.useAnimalWindow(5);
        fx.usePickers();
        fx.pickers.animal = [this](const qv::AnimalSearchRequest&) {
            return gesucht ? std::optional<qv::AnimalChoice>(qv::AnimalChoice{gesucht, {}}) : std::nullopt;
        };
        fx.answer = [this](QDialog& d) {
            if (auto* v = qobject_cast<qv::ReportPreviewDialog*>(&d)) vorschauen << v->document();
            return int(QDialog::Rejected);
        };
        fx.services.setInbreedingEngine(engine.get(), &quelle);
        settings->InzuchtBerechnungAuto = false;
        settings->Inzuchtgenerationen = 3;
        settings->InzuchtFenster = 0;
        settings->InzuchtmitVorfahren = true;
    }

    QVector<qv::ReportDocument> vorschauen;

    std::unique_ptr<TFormInzuchtgrad> fenster() {
        auto f = std::make_unique<TFormInzuchtgrad>(fx.services);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }
};

// Answers the message boxes from a script and records their numbers.
struct Meldungen {
    QList<int> nummern;
    QList<int> antworten;
    Meldungen() {
        qv::MessageService::setPresenter([this](const qv::MessageService::Request& r, QWidget*) {
            nummern << r.number;
            return antworten.isEmpty() ? int(qv::MessageService::Ok) : antworten.takeFirst();
        });
    }
    ~Meldungen() { qv::MessageService::setPresenter({}); }
};

QStringList namen(const InbreedingAncestorModel* m) {
    QStringList l;
    for (const auto& z : m->zeilen())
        l << z.Name;
    return l;
}

int anzahlGespeichert(qv::Database& db) {
    qv::Query q(db, "SELECT COUNT(*) FROM Inzuchtgrad");
    q.open();
    return q.value(0).toInt();
}

} // namespace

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
};

void InzuchtgradDialogTest::opensOnTheCurrentAnimalWithItsParents() {
    Register r;
    r.settings->InzuchtFenster = 4;
    auto f = r.fenster();
    QCOMPARE(f->Katzename->text(), QStringLiteral("Emil"));
    QCOMPARE(f->SatznummerKatze, 5);
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->Vatername->text(), QStringLiteral("Cäsar"));
    QCOMPARE(f->Muttername->text(), QStringLiteral("Dora"));
    QCOMPARE(f->Generation->text(), QStringLiteral("3"));
    QCOMPARE(f->PageControl1->currentIndex(), 4);
    QCOMPARE(f->StringGridClone->rowCount(), 1);
    QCOMPARE(f->StringGridClone->item(0, 0)->text(), QStringLiteral("0"));
    QVERIFY(f->sucheKatze->isEnabled());
    QVERIFY(!f->SucheVater->isEnabled());
    r.fx.host.running = true;
    QVERIFY(!TFormInzuchtgrad::oeffnen(r.fx.services)); // refused while the engine runs
}

void InzuchtgradDialogTest::switchingToParentsKeepsTheParents() {
    Register r;
    auto f = r.fenster();
    f->BitBtnBerechnungClick();
    QVERIFY(!f->Edit1->text().isEmpty());
    f->RadioEltern->click();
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

    f->RadioKatze->click();
    QCOMPARE(f->SatznummerVater, 0);
    QCOMPARE(f->SatznummerMutter, 0);
    QVERIFY(f->Vatername->text().isEmpty() && f->Muttername->text().isEmpty());
}

void InzuchtgradDialogTest::generationEntryIsCorrected() {
    Register r;
    auto f = r.fenster();
    f->BitBtnBerechnungClick();
    QVERIFY(!f->Edit1->text().isEmpty());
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
    auto f = r.fenster();
    f->BitBtnBerechnungClick();
    QVERIFY(f->Edit1->text().contains(QStringLiteral("25.00")));
    QVERIFY(f->Memo3->toPlainText().contains(QStringLiteral("Aron vom Mühlbach")));
    QVERIFY(!f->Memo1->toPlainText().isEmpty());
    QVERIFY(!f->LabelStammbaumkomplett->text().isEmpty());
    QCOMPARE(namen(f->vorfahren()), (QStringList{"Aron vom Mühlbach", "Bella", "Cäsar", "Dora"}));
    // Title "Anzahl": most frequent first; "Name" again: back to names; other titles do nothing.
    f->DBGrid1TitleClick(1);
    QCOMPARE(f->vorfahren()->zeilen().first().Anzahl, qv::Anzahl(2));
    QCOMPARE(f->vorfahren()->zeilen().last().Anzahl, qv::Anzahl(1));
    f->DBGrid1TitleClick(0);
    QCOMPARE(namen(f->vorfahren()).first(), QStringLiteral("Aron vom Mühlbach"));
    // Aron is top animal 1 with a colour: his row is painted in it.
    const QModelIndex aron = f->vorfahren()->index(0, 0);
    QCOMPARE(f->vorfahren()->data(aron, Qt::BackgroundRole).value<QColor>(), inzuchtFarbe(0x80e0ff));
    QCOMPARE(f->topZustand(), TFormInzuchtgrad::TopZustand::Live);
    QCOMPARE(f->TopKatzenGrid->item(0, 1)->text(), QStringLiteral("Aron vom Mühlbach"));
    QCOMPARE(f->StringGridClone->item(0, 0)->text(), QStringLiteral("0 %"));
    QCOMPARE(f->stammbaum()->label(1, 1)->text(), QStringLiteral("Cäsar"));
    QCOMPARE(f->stammbaum()->label(1, 2)->text(), QStringLiteral("Dora"));
    QCOMPARE(f->stammbaum()->label(2, 4)->text(), QStringLiteral("Bella"));
    QVERIFY(f->stammbaum()->label(3, 1)->text().isEmpty()); // beyond G = 3
    QVERIFY(!f->fortschrittPanel()->isVisible());

    // Without the ancestor list setting the path and Info pages stay empty and the grid disconnected.
    r.settings->InzuchtmitVorfahren = false;
    f->BitBtnBerechnungClick();
    QVERIFY(!f->Edit1->text().isEmpty());
    QVERIFY(f->Memo3->toPlainText().isEmpty());
    QVERIFY(f->Memo2->toPlainText().isEmpty());
    QVERIFY(!f->vorfahren()->verbunden());
}

void InzuchtgradDialogTest::cancelDuringTheComputationLeavesThePagesEmpty() {
    Register r;
    auto f = r.fenster();
    f->show();
    bool panelSichtbar = false;
    // Runs inside the computation, from the events the progress lets through.
    QTimer::singleShot(0, f.get(), [&] {
        panelSichtbar = f->fortschrittPanel()->isVisible();
        f->BitBtnAbbruch->click();
    });
    f->BitBtnBerechnungClick();
    QVERIFY(panelSichtbar);
    QVERIFY(f->Edit1->text().isEmpty());
    QVERIFY(!f->fortschrittPanel()->isVisible());
    QVERIFY(f->BitBtnBerechnung->isEnabled() && f->BitBtnBerechnung->isVisibleTo(f.get()));
    QVERIFY(!r.laufFlag.isEmpty() && !r.laufFlag.last());
}

void InzuchtgradDialogTest::searchesSetProbandOrParent() {
    Register r;
    auto f = r.fenster();
    r.gesucht = 4;
    f->SucheClick(f->sucheKatze);
    QCOMPARE(f->SatznummerKatze, 4);
    QCOMPARE(f->Katzename->text(), QStringLiteral("Dora"));
    QCOMPARE(f->Vatername->text(), QStringLiteral("Aron vom Mühlbach"));
    f->RadioEltern->click();
    r.gesucht = 6;
    f->SucheClick(f->SucheMutter);
    QCOMPARE(f->SatznummerMutter, 6);
    QCOMPARE(f->Muttername->text(), QStringLiteral("Fanny"));
    r.gesucht = 0; // cancelled: nothing changes
    f->SucheClick(f->SucheVater);
    QCOMPARE(f->SatznummerVater, 1);
}

void InzuchtgradDialogTest::storingAParentsResultProposesFatherMother() {
    Register r;
    Meldungen m;
    auto f = r.fenster();
    f->RadioEltern->click();
    f->BitBtnBerechnungClick();
    f->SpeichernLadenClick(true);
    QVERIFY(f->namePanel()->isVisibleTo(f.get()));
    QCOMPARE(f->EditName->text(), QStringLiteral("Cäsar_Dora"));
    f->EditName->clear();
    f->Button1Click();
    QCOMPARE(m.nummern, QList<int>{86});
    QVERIFY(f->namePanel()->isVisibleTo(f.get()));
    f->EditName->setText(QStringLiteral("Cäsar_Dora"));
    f->Button1Click();
    QVERIFY(!f->namePanel()->isVisibleTo(f.get()));
    QCOMPARE(m.nummern, (QList<int>{86, 87}));
    QCOMPARE(anzahlGespeichert(*r.folder.db), 1);

    // The same name and G again: message 85; No keeps the stored result, Yes replaces it.
    m.antworten = {qv::MessageService::No};
    f->SpeichernLadenClick(true);
    f->Button1Click();
    QCOMPARE(m.nummern, (QList<int>{86, 87, 85}));
    m.antworten = {qv::MessageService::Yes};
    f->SpeichernLadenClick(true);
    f->Button1Click();
    QCOMPARE(m.nummern, (QList<int>{86, 87, 85, 85, 87}));
    QCOMPARE(anzahlGespeichert(*r.folder.db), 1);
    // Abbruch closes the panel without storing.
    f->SpeichernLadenClick(true);
    f->Button2Click();
    QVERIFY(!f->namePanel()->isVisibleTo(f.get()));
    QCOMPARE(m.nummern.size(), 5);
}

void InzuchtgradDialogTest::sameNameOtherGenerationIsStoredSeparately() {
    Register r;
    Meldungen m;
    auto f = r.fenster();
    f->BitBtnBerechnungClick();
    f->SpeichernLadenClick(true); // mode "Katze": under the proband's name, without a panel
    QVERIFY(!f->namePanel()->isVisibleTo(f.get()));
    f->Generation->setText(QStringLiteral("4"));
    f->BitBtnBerechnungClick();
    f->SpeichernLadenClick(true);
    QCOMPARE(m.nummern, (QList<int>{87, 87}));
    qv::Query q(*r.folder.db, "SELECT Name, Generation, Art, Nummer FROM Inzuchtgrad ORDER BY Generation");
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.value(0, 0).toString(), QStringLiteral("Emil"));
    QCOMPARE(q.value(1, 1).toInt(), 4);
    QCOMPARE(q.value(0, 2).toInt(), 0);
    QCOMPARE(q.value(0, 3).toInt(), 5);
}

void InzuchtgradDialogTest::loadShowsStoredRowsByNameAndNoPedigree() {
    Register r;
    Meldungen m;
    auto f = r.fenster();
    f->RadioEltern->click();
    f->BitBtnBerechnungClick();
    f->DBGrid1TitleClick(1); // stored in the grid's current order, loaded by name
    const QString koeffizient = f->Edit1->text();
    f->SpeichernLadenClick(true);
    f->Button1Click();

    f->RadioKatze->click();
    r.gesucht = 6;
    f->SucheClick(f->sucheKatze);
    f->SpeichernLadenClick(false);
    QVERIFY(f->ladePanel()->isVisibleTo(f.get()));
    QCOMPARE(f->DBGridLaden->model()->rowCount(), 1);
    QCOMPARE(f->DBGridLaden->model()->index(0, 0).data().toString(), QStringLiteral("Cäsar_Dora"));
    f->BitBtn5Click();
    QVERIFY(!f->ladePanel()->isVisibleTo(f.get()));
    QCOMPARE(f->Berechnungsart(), 1);
    QCOMPARE(f->Katzename->text(), QStringLiteral("Cäsar_Dora"));
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->Muttername->text(), QStringLiteral("Dora"));
    QCOMPARE(f->Generation->text(), QStringLiteral("3"));
    QCOMPARE(f->Edit1->text(), koeffizient);
    QVERIFY(!f->Memo3->toPlainText().isEmpty());
    QCOMPARE(namen(f->vorfahren()), (QStringList{"Aron vom Mühlbach", "Bella", "Cäsar", "Dora"}));
    QCOMPARE(r.engine->Vorfahrenliste.size(), 4);
    QCOMPARE(f->topZustand(), TFormInzuchtgrad::TopZustand::Gespeichert);
    QCOMPARE(f->TopKatzenGrid->item(0, 1)->text(), QStringLiteral("Aron vom Mühlbach"));
    QCOMPARE(f->StringGridClone->item(0, 0)->text().trimmed(), QStringLiteral("0 %"));
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= (1 << n); ++k)
            QVERIFY(f->stammbaum()->label(n, k)->text().isEmpty());
    // A change of input switches the panel back to the engine's rows.
    f->Generation->setText(QStringLiteral("4"));
    QCOMPARE(f->topZustand(), TFormInzuchtgrad::TopZustand::Getrennt);
}

void InzuchtgradDialogTest::loadWithNothingStoredShows84() {
    Register r;
    Meldungen m;
    auto f = r.fenster();
    f->SpeichernLadenClick(false);
    QCOMPARE(m.nummern, QList<int>{84});
    QVERIFY(!f->ladePanel()->isVisibleTo(f.get()));
    QVERIFY(r.folder.db->tableExists("InzuchtgradSpeicherungTopKatzen")); // created on the way
}

void InzuchtgradDialogTest::followsTheCurrentAnimal() {
    Register r;
    auto f = r.fenster();
    f->aktuellesTierGeaendert(4); // mode "Katze": proband, and the computation starts
    QCOMPARE(f->Katzename->text(), QStringLiteral("Dora"));
    QCOMPARE(f->SatznummerVater, 1);
    QVERIFY(!f->Edit1->text().isEmpty());
    f->RadioEltern->click();
    f->aktuellesTierGeaendert(3); // a male becomes the father
    QCOMPARE(f->SatznummerVater, 3);
    QCOMPARE(f->Vatername->text(), QStringLiteral("Cäsar"));
    f->aktuellesTierGeaendert(6); // any other animal the mother
    QCOMPARE(f->SatznummerMutter, 6);
    QCOMPARE(f->Muttername->text(), QStringLiteral("Fanny"));
    QCOMPARE(f->SatznummerVater, 3);
    QVERIFY(f->Edit1->text().isEmpty());
}

void InzuchtgradDialogTest::automaticStartAndTheMainWindowsFlag() {
    Register r;
    r.settings->InzuchtBerechnungAuto = true;
    auto f = r.fenster();
    QCOMPARE(r.laufFlag.value(0), true); // set at creation from InzuchtBerechnungAuto
    QVERIFY(f->Edit1->text().isEmpty());
    f->show();
    QTRY_VERIFY(!f->Edit1->text().isEmpty());
    QCOMPARE(r.laufFlag.last(), false);
    QVERIFY(!f->berechneStart);
}

void InzuchtgradDialogTest::reportPageModelFollowsTheOptions() {
    Register r;
    auto f = r.fenster();
    r.settings->Drucklinks = 15;
    f->BitBtnBerechnungClick();
    f->DruckenClick();
    QVERIFY(f->druckPanel()->isVisibleTo(f.get()));
    QVERIFY(!f->CheckBoxInzucht->isChecked() && !f->CheckBoxVorfahren->isChecked());

    struct Fall {
        bool inzucht, vorfahren, top;
    };
    for (const Fall fall : {Fall{false, false, false}, Fall{true, false, false}, Fall{false, true, false},
                            Fall{false, false, true}, Fall{true, true, true}}) {
        f->CheckBoxInzucht->setChecked(fall.inzucht);
        f->CheckBoxVorfahren->setChecked(fall.vorfahren);
        f->CheckBoxCloneTopKatzen->setChecked(fall.top);
        const qv::ReportDocument doc = f->reportErstellen()->layout();
        QCOMPARE(doc.pageCount(), 1);
        const qv::ReportPage& p = doc.pages[0];
        QVERIFY(p.hasText(QStringLiteral("Emil")));
        QVERIFY(p.hasText(QStringLiteral("Cäsar")) && p.hasText(QStringLiteral("Dora")));
        QVERIFY(p.hasText(QStringLiteral("Der Inzuchtkoeffizient beträgt")));
        QCOMPARE(p.find(QStringLiteral("QRLabelKoeffizient"))->text.trimmed(), f->Edit1->text().trimmed());
        QVERIFY(p.hasText(QStringLiteral("Ahnenverlust des Tieres")));
        QVERIFY(p.hasText(QStringLiteral("Seite 1")));
        QCOMPARE(p.hasText(QStringLiteral("Auflistung aller Katzen mit Inzucht")), fall.inzucht);
        QCOMPARE(p.find(QStringLiteral("QRMemoInzucht")) != nullptr, fall.inzucht);
        QCOMPARE(p.hasText(QStringLiteral("TopKatzen")), fall.top);
        QCOMPARE(p.hasText(QStringLiteral("Klonanalyse")), fall.top);
        QCOMPARE(p.hasText(QStringLiteral("1 - Aron vom Mühlbach")), fall.top);
        QCOMPARE(p.hasText(QStringLiteral("Name des Vorfahren")), fall.vorfahren);
        QCOMPARE(p.findAll(QStringLiteral("QRDBTextName")).size(), fall.vorfahren ? 4 : 0);
        QCOMPARE(p.find(QStringLiteral("QRLabelInzuchtVon"))->rectMm.left(), 15.0 + 3.0);
        if (fall.vorfahren)
            QCOMPARE(p.find(QStringLiteral("QRDBTextName"))->text, QStringLiteral("Aron vom Mühlbach"));
    }
    // The report is previewed, then the panel closes.
    f->BitBtn1Click();
    QCOMPARE(r.vorschauen.size(), 1);
    QVERIFY(!f->druckPanel()->isVisibleTo(f.get()));

    // Without the ancestor list setting only the clone and top-animal option is offered.
    r.settings->InzuchtmitVorfahren = false;
    f->DruckenClick();
    QVERIFY(!f->CheckBoxInzucht->isVisibleTo(f.get()) && !f->CheckBoxVorfahren->isVisibleTo(f.get()));
    QVERIFY(f->CheckBoxCloneTopKatzen->isVisibleTo(f.get()));
}

// Pictures of every page and of the report for a look by eye: QV_SCREENSHOT_DIR=<folder>.
void InzuchtgradDialogTest::screenshots() {
    const QString ziel = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (ziel.isEmpty()) QSKIP("QV_SCREENSHOT_DIR not set");
    QDir().mkpath(ziel);
    Register r;
    Meldungen m;
    auto f = r.fenster();
    f->resize(1000, 680);
    f->show();
    f->Generation->setText(QStringLiteral("4"));
    f->BitBtnBerechnungClick();
    for (int i = 0; i < f->PageControl1->count(); ++i) {
        f->PageControl1->setCurrentIndex(i);
        QTest::qWait(30);
        f->grab().save(QStringLiteral("%1/seite%2.png").arg(ziel).arg(i + 1));
    }
    f->DBGrid1TitleClick(1);
    f->PageControl1->setCurrentIndex(2);
    QTest::qWait(30);
    f->grab().save(ziel + "/seite3_anzahl.png");
    f->DruckenClick();
    QTest::qWait(30);
    f->grab().save(ziel + "/druckoptionen.png");
    f->CheckBoxInzucht->setChecked(true);
    f->CheckBoxVorfahren->setChecked(true);
    f->CheckBoxCloneTopKatzen->setChecked(true);
    QVERIFY(qv::ReportRenderer::writePdf(f->reportErstellen()->layout(), ziel + "/report.pdf"));
    f->BitBtnZurueckClick();
    f->RadioEltern->click();
    f->SpeichernLadenClick(true);
    QTest::qWait(30);
    f->grab().save(ziel + "/speichern.png");
    f->Button1Click();
    f->SpeichernLadenClick(false);
    QTest::qWait(30);
    f->grab().save(ziel + "/laden.png");
    f->BitBtn4Click();
    // The progress panel as it shows during a run.
    QTimer::singleShot(0, f.get(), [&] {
        f->grab().save(ziel + "/fortschritt.png");
        f->BitBtnAbbruch->click();
    });
    f->BitBtnBerechnungClick();
}

QV_QTEST(InzuchtgradDialogTest)
#include "InzuchtgradDialogTest.moc"
