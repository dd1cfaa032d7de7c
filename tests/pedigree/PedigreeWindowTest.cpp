// The pedigree window and the colour list of repeated animals, driven as the user drives them on a small
// register: the chart as it opens, the proband's data and picture, the pop-up of a clicked ancestor, the
// chart's menu with its one step back, loading an animal through the search, the picture setting, the
// out-of-memory message; adding and changing colours through the colour dialog.

#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "controls/Colours.h"
#include "globaldata/DatenGlobal.h"
#include "pedigree/FormStammbaum.h"
#include "pedigree/PedigreeChart.h"
#include "pedigree/StbFarbeForm.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using qv::EightGenerations;

namespace {

// Emma (5) is the daughter of Dino (4) and Cora (3); Dino is a son of Bello (2) and Cora, so Bello and Cora
// occur twice. Cora and Emma have pictures; Emma's Feld2 (5) is beyond her two pictures. A line of six
// fathers (21 to 26) above Hugo (20) reaches generation 6, where 26 has a picture.
struct Register {
    QTemporaryDir dir;
    QString daten = dir.path() + QStringLiteral("/Daten");
    qv::Database db;
    std::unique_ptr<qv::test::ServicesFixture> fx;
    std::unique_ptr<TDatenGlobal> global;
    qv::test::RecordedMessages messages;
    int chosen = 0; // what the animal search answers; 0 cancels

    explicit Register(bool colourTable = true) {
        qv::DataFolder::create(daten);
        db.open(daten);
        if (!colourTable) db.exec(QStringLiteral("DROP TABLE stbfarbe"));
        QDir(daten).mkpath(QStringLiteral("Bilder"));
        picture(QStringLiteral("rot.png"), Qt::red);
        picture(QStringLiteral("blau.png"), Qt::blue);
        add(1, "Asta", "2", 0, 0);
        add(2, "Bello", "1", 0, 0);
        add(3, "Cora", "2", 2, 1);
        add(4, "Dino", "1", 2, 3);
        add(5, "Emma", "2", 4, 3, 5);
        add(20, "Hugo", "1", 21, 0);
        for (int n = 21; n <= 26; ++n)
            add(n, QStringLiteral("Ahn %1").arg(n).toUtf8().constData(), "1", n < 26 ? n + 1 : 0, 0);
        addPicture(5, QStringLiteral("Bilder/rot.png"));
        addPicture(5, QStringLiteral("Bilder/blau.png"));
        addPicture(3, QStringLiteral("Bilder/rot.png"));
        addPicture(26, QStringLiteral("Bilder/blau.png"));
        const qint64 ch = insertTitle();
        db.exec(QStringLiteral("INSERT INTO titelhund (Hund, Titel) VALUES (1, %1)").arg(ch));

        fx = std::make_unique<qv::test::ServicesFixture>(db);
        fx->useHost();
        fx->usePickers();
        fx->pickers.animal = [this](const qv::AnimalSearchRequest&) {
            return chosen ? std::optional<qv::AnimalChoice>(qv::AnimalChoice{chosen, {}}) : std::nullopt;
        };
        global = std::make_unique<TDatenGlobal>(db, fx->settings);
        fx->services.setGlobalData(global.get());
    }

    void picture(const QString& name, Qt::GlobalColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(daten + QStringLiteral("/Bilder/") + name));
    }
    void add(int number, const char* name, const char* sex, int father, int mother, int feld2 = 0) {
        qv::Query q(db,
                    QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, "
                                   "Feld2) VALUES (:nr, :name, :g, :v, :m, :f)"));
        q.bindValue(QStringLiteral("nr"), number);
        q.bindValue(QStringLiteral("name"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("g"), QString::fromLatin1(sex));
        q.bindValue(QStringLiteral("v"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.bindValue(QStringLiteral("f"), feld2 ? QVariant(feld2) : QVariant());
        q.exec();
    }
    void addPicture(int animal, const QString& path) {
        qv::Query q(db, QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (:k, :p)"));
        q.bindValue(QStringLiteral("k"), animal);
        q.bindValue(QStringLiteral("p"), path);
        q.exec();
    }
    qint64 insertTitle() {
        qv::Query q(db,
                    QStringLiteral("INSERT INTO titelbez (Titel, Kuerzel) VALUES ('Testchampion', 'TCh.')"));
        q.exec();
        return q.lastInsertId();
    }

    QPointer<TFormStammbaum> open(int proband) {
        fx->useAnimalWindow(proband);
        auto* w = new TFormStammbaum(fx->services);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
};

QPoint centreOf(int generation, int position) {
    return EightGenerations::fieldRect(generation, position).center();
}

// Presses a mouse button on a field of the chart (0, 0: on the background left of the proband).
void press(TFormStammbaum& w, int generation, int position, Qt::MouseButton button) {
    const QPoint at = generation ? centreOf(generation, position) : QPoint(5, 5);
    QTest::mousePress(w.chart(), button, {}, at);
    QTest::mouseRelease(w.chart(), button, {}, at);
}

QColor centrePixel(const QLabel* label) {
    const QImage image = label->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class PedigreeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentAnimalWithItsChart() {
        Register r;
        QPointer<TFormStammbaum> w = r.open(5);
        QCOMPARE(w->proband(), 5);
        qv::PedigreeChart* c = w->chart();
        QCOMPARE(c->fieldText(1, 1), QStringLiteral("  Dino{4}"));
        QCOMPARE(c->fieldText(1, 2), QStringLiteral("  Cora{3}"));
        QCOMPARE(c->fieldText(2, 1), QStringLiteral("  Bello{2}"));
        QCOMPARE(c->fieldText(2, 2), QStringLiteral("  Cora{3}"));
        // Cora's parents, once under Dino and once under Emma's mother.
        QCOMPARE(c->fieldText(3, 3), QStringLiteral("  Bello{2}"));
        QCOMPARE(c->fieldText(3, 4), QStringLiteral(" TCh. Asta{1}"));
        QCOMPARE(c->fieldText(2, 4), QStringLiteral(" TCh. Asta{1}"));
        QVERIFY(c->fieldText(3, 1).isEmpty());

        QVERIFY(c->MemoKatze->toPlainText().startsWith(QStringLiteral("Emma {5}")));
        // Feld2 beyond Emma's two pictures: the last (blue) one.
        QVERIFY(c->PanelKatze->isVisible());
        QCOMPARE(centrePixel(c->ImageKatze), QColor(Qt::blue));
        QCOMPARE(w->generations().field(1, 2).picture, r.daten + QStringLiteral("/Bilder/rot.png"));
        QVERIFY(w->generations().field(1, 1).picture.isEmpty());

        // The main window's client area less 7 and 59 pixels, the view at the proband's picture.
        QCOMPARE(w->minimumSize(), QSize(1280 - 7, 800 - 59));
        QCOMPARE(w->maximumSize(), w->minimumSize());
        QTRY_COMPARE(w->ScrollBox1->verticalScrollBar()->value(), EightGenerations::StartY);
        w->close();
        QTRY_VERIFY(w.isNull());
    }

    void withoutPicturesSettingNothingIsShown() {
        Register r;
        r.fx->settings.StammbaumlangBild = false;
        QPointer<TFormStammbaum> w = r.open(5);
        QVERIFY(!w->chart()->PanelKatze->isVisible());
        QVERIFY(w->generations().field(1, 2).picture.isEmpty());
        r.chosen = 20;
        w->BitBtn1->click();
        press(*w, 6, 1, Qt::LeftButton); // generation 6 without its picture and without the indent
        QVERIFY(!w->chart()->ImageStammbaumInfo->isVisible());
        QVERIFY(w->chart()->MemoStammbaumInfo->toPlainText().startsWith(QStringLiteral("Ahn 26 {26}")));
        delete w;
    }

    void clickingAnAncestorShowsItsDataInThePopup() {
        Register r;
        QPointer<TFormStammbaum> w = r.open(5);
        qv::PedigreeChart* c = w->chart();
        press(*w, 1, 1, Qt::LeftButton);
        QVERIFY(c->PanelStammbaumInfo->isVisible());
        QVERIFY(c->MemoStammbaumInfo->toPlainText().startsWith(QStringLiteral("Dino {4}")));
        QVERIFY(!c->ImageStammbaumInfo->isVisible()); // generations 1 to 5 have their picture in the chart

        // The panel stands 6 pixels up and left of a field in view.
        QTRY_COMPARE(w->ScrollBox1->verticalScrollBar()->value(), EightGenerations::StartY);
        press(*w, 4, 8, Qt::LeftButton);
        QCOMPARE(c->PanelStammbaumInfo->pos(), EightGenerations::fieldRect(4, 8).topLeft() - QPoint(6, 6));

        // Clicking the pop-up's lines closes it.
        QTest::mousePress(c->MemoStammbaumInfo->viewport(), Qt::LeftButton);
        QVERIFY(!c->PanelStammbaumInfo->isVisible());

        // An empty field shows an empty pop-up.
        press(*w, 3, 1, Qt::LeftButton);
        QVERIFY(c->PanelStammbaumInfo->isVisible());
        QVERIFY(c->MemoStammbaumInfo->toPlainText().isEmpty());

        // Generation 6: the picture beside lines indented to make room for it.
        r.chosen = 20;
        w->BitBtn1->click();
        QCOMPARE(w->chart()->fieldText(6, 1), QStringLiteral("  Ahn 26{26}"));
        press(*w, 6, 1, Qt::LeftButton);
        QVERIFY(c->ImageStammbaumInfo->isVisible());
        QVERIFY(c->MemoStammbaumInfo->toPlainText().startsWith(QString(38, u' ') +
                                                               QStringLiteral("Ahn 26 {26}")));
        delete w;
    }

    void theMenuLoadsAnAncestorAndStepsBackOnce() {
        Register r;
        QPointer<TFormStammbaum> w = r.open(5);
        press(*w, 0, 0, Qt::RightButton);
        w->PopupMenu1Popup();
        QVERIFY(!w->StammbaumLaden->isEnabled()); // pressed on the background
        QVERIFY(!w->Ruecksprung->isEnabled());

        press(*w, 1, 1, Qt::RightButton); // Dino
        w->PopupMenu1Popup();
        QVERIFY(w->StammbaumLaden->isEnabled());
        w->StammbaumLaden->trigger();
        QCOMPARE(w->proband(), 4);
        QCOMPARE(w->chart()->fieldText(1, 2), QStringLiteral("  Cora{3}"));

        press(*w, 1, 2, Qt::RightButton); // Cora
        w->StammbaumLaden->trigger();
        QCOMPARE(w->proband(), 3);
        // An empty field loads nothing and leaves the step back as it was.
        press(*w, 8, 1, Qt::RightButton);
        w->PopupMenu1Popup();
        QVERIFY(w->StammbaumLaden->isEnabled());
        w->StammbaumLaden->trigger();
        QCOMPARE(w->proband(), 3);
        w->PopupMenu1Popup();
        QVERIFY(w->Ruecksprung->isEnabled());
        w->Ruecksprung->trigger();
        QCOMPARE(w->proband(), 4); // the proband before the second load, not the first one
        QCOMPARE(w->chart()->fieldText(1, 1), QStringLiteral("  Bello{2}"));
        w->PopupMenu1Popup();
        QVERIFY(!w->Ruecksprung->isEnabled());
        delete w;
    }

    void loadingAnAnimalWithoutParentsShowsAnEmptyChart() {
        Register r;
        QPointer<TFormStammbaum> w = r.open(5);
        r.chosen = 0;
        w->BitBtn1->click(); // cancelled: nothing changes
        QCOMPARE(w->proband(), 5);
        r.chosen = 2;
        w->BitBtn1->click();
        QCOMPARE(w->proband(), 2);
        for (int g = 1; g <= EightGenerations::Generations; ++g)
            for (int k = 1; k <= EightGenerations::positions(g); ++k)
                QVERIFY(w->chart()->fieldText(g, k).isEmpty());
        QVERIFY(w->chart()->MemoKatze->toPlainText().startsWith(QStringLiteral("Bello {2}")));
        QVERIFY(!w->chart()->PanelKatze->isVisible());
        QVERIFY(r.messages.shown.isEmpty());
        delete w;
    }

    void runningOutOfMemorySaysSoAndKeepsThePartFilled() {
        Register r;
        QPointer<TFormStammbaum> w = r.open(5);
        w->generations().failAfterFields(3);
        r.chosen = 5;
        w->BitBtn1->click();
        QCOMPARE(r.messages.shown.size(), 1);
        QCOMPARE(r.messages.shown[0].number, 360);
        QCOMPARE(w->chart()->fieldText(2, 1), QStringLiteral("  Bello{2}"));
        QVERIFY(w->chart()->fieldText(2, 2).isEmpty());
        delete w;
    }

    void hitTestingFindsEveryField() {
        for (int g = 1; g <= EightGenerations::Generations; ++g)
            for (int k = 1; k <= EightGenerations::positions(g); ++k) {
                const QRect f = EightGenerations::fieldRect(g, k);
                QCOMPARE(qv::PedigreeChart::fieldAt(f.center()), qMakePair(g, k));
                QCOMPARE(qv::PedigreeChart::fieldAt(f.topLeft()), qMakePair(g, k));
                QCOMPARE(qv::PedigreeChart::fieldAt(f.bottomRight()), qMakePair(g, k));
            }
        QCOMPARE(qv::PedigreeChart::fieldAt(QPoint(5, 5)), qMakePair(0, 0));
        QCOMPARE(qv::PedigreeChart::fieldAt(QPoint(80, 960 + 20)), qMakePair(0, 0));
    }

    void colourListAddsAndChangesColoursThroughTheDialog() {
        Register r(false);
        QVERIFY(!r.db.tableExists(QStringLiteral("stbfarbe")));
        QPointer<TStbFarbeForm> w = new TStbFarbeForm(r.fx->services);
        QVERIFY(r.db.tableExists(QStringLiteral("stbfarbe"))); // created on opening
        QCOMPARE(w->DBGrid1->rowCount(), 0);

        QColor answer = Qt::red;
        r.fx->answerWith<QColorDialog>([&answer](QColorDialog& d) {
            d.setCurrentColor(answer);
            return int(QDialog::Accepted);
        });
        w->BitBtnHinzufuegen->click();
        answer = QColor(0, 128, 255);
        w->BitBtnHinzufuegen->click();
        QCOMPARE(w->DBGrid1->rowCount(), 2);
        QCOMPARE(w->DBGrid1->item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(w->DBGrid1->item(1, 1)->background().color(), answer);

        QColor preset;
        answer = Qt::green;
        r.fx->answerWith<QColorDialog>([&](QColorDialog& d) {
            preset = d.currentColor();
            d.setCurrentColor(answer);
            return int(QDialog::Accepted);
        });
        w->RowClick(0);
        QCOMPARE(preset, QColor(Qt::red)); // the dialog starts at the row's colour
        r.fx->answer = {};                 // cancelled: nothing changes
        w->RowClick(1);

        qv::Query q(r.db,
                    QStringLiteral("SELECT LaufendeNummer, Farbe FROM stbfarbe ORDER BY LaufendeNummer"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.value(0, 1).toInt(), qv::numberFromColour(Qt::green));
        QCOMPARE(q.value(1, 1).toInt(), qv::numberFromColour(QColor(0, 128, 255)));
        w->close();
        QTRY_VERIFY(w.isNull());
    }
};

QV_QTEST(PedigreeWindowTest)
#include "PedigreeWindowTest.moc"
