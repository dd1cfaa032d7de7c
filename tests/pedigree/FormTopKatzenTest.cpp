// The top-animal window driven as the user drives it, on a small register: the slots as stored, choosing
// an animal and a colour, taking a change back, the save question when working on another slot and when
// closing, and the order of saving and announcing the new colours to the main window.

#include "pedigree/FormTopKatzen.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "controls/Colours.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QColorDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using qv::MessageService;

namespace {

constexpr int Rot = 0x0000ff; // red in the low byte
constexpr int Weiss = 16777215;

// Three animals; slot 1 holds Aron in red, slot 3 an animal that was deleted since, the others are empty.
struct Register {
    qv::test::TestDataFolder folder;
    qv::test::ServicesFixture fx{*folder.db};
    QList<qv::AnimalSearchRequest> searches;
    int chosen = 0; // what the animal search answers; 0 cancels

    explicit Register(int rows = TFormTopKatzen::Plaetze) {
        qv::Database& db = *folder.db;
        for (const char* t : {"catstamm", "topkatze"})
            db.createTable(QString::fromLatin1(t));
        db.exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES "
                               "(1, 'Aron vom Mühlbach', '1'), (2, 'Bella', '2'), (3, 'Cäsar', '1')"));
        for (int i = 1; i <= rows; ++i) {
            qv::Query q(db, QStringLiteral(
                                "INSERT INTO topkatze (LaufendeNummer, Katze, Farbe) VALUES (:nr, :k, :f)"));
            q.bindValue(QStringLiteral("nr"), i);
            q.bindValue(QStringLiteral("k"), i == 1 ? QVariant(1) : i == 3 ? QVariant(9) : QVariant());
            q.bindValue(QStringLiteral("f"), i == 1 ? Rot : Weiss);
            q.exec();
        }
        fx.useHost();
        fx.usePickers();
        fx.pickers.animal = [this](const qv::AnimalSearchRequest& r) {
            searches << r;
            return chosen ? std::optional<qv::AnimalChoice>(qv::AnimalChoice{chosen, {}}) : std::nullopt;
        };
    }

    // The stored row of a slot as "animal:colour".
    QString stored(int slot) {
        qv::Query q(*folder.db,
                    QStringLiteral("SELECT Katze, Farbe FROM topkatze WHERE LaufendeNummer = :nr"));
        q.bindValue(QStringLiteral("nr"), slot);
        q.open();
        return QStringLiteral("%1:%2").arg(q.value(0).toString(), q.value(1).toString());
    }

    // The colour dialog answers with this colour.
    void chooseColour(const QColor& colour) {
        fx.answerWith<QColorDialog>([colour](QColorDialog& d) {
            d.setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
    }

    QPointer<TFormTopKatzen> window() {
        auto* w = new TFormTopKatzen(fx.services);
        w->show();
        return w;
    }
};

// Answers the message boxes in turn and records their numbers.
struct Messages {
    QList<int> numbers;
    QList<int> answers;
    Messages() {
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            numbers << r.number;
            return answers.isEmpty() ? int(MessageService::Ok) : answers.takeFirst();
        });
    }
    ~Messages() { MessageService::setPresenter({}); }
};

QColor pixelOf(QWidget* w) {
    return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
}

// Closes the window and lets a closed window be deleted.
void closeAndSettle(QPointer<TFormTopKatzen>& w) {
    w->BitBtnZurueck->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FormTopKatzenTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoredSlots();
    void showsOnlyTheStoredRows();
    void closingSavesAsTheSettingSays_data();
    void closingSavesAsTheSettingSays();
    void undoRestoresTheStoredColour();
    void anotherSlotIsSavedFirst();
    void screenshots();
};

void FormTopKatzenTest::showsTheStoredSlots() {
    Register r;
    QPointer<TFormTopKatzen> w = r.window();
    QCOMPARE(w->objectName(), QStringLiteral("FormTopKatzen"));
    QCOMPARE(qv::tagOf(w), 5700);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(w->minimumSize() == w->maximumSize()); // fixed size
    QCOMPARE(w->slotCount(), 5);
    const QStringList names{QStringLiteral("Aron vom Mühlbach"), {}, {}, {}, {}};
    for (int i = 0; i < 5; ++i) {
        const TFormTopKatzen::Slot& s = w->slot(i);
        QCOMPARE(s.panel->height(), TFormTopKatzen::PanelHoehe);
        QCOMPARE(s.number->text(), QString::number(i + 1));
        // Slot 3's animal no longer exists: no name.
        QCOMPARE(s.name->text(), names[i]);
        QCOMPARE(w->swatchColour(i), qv::colourFromNumber(i == 0 ? Rot : Weiss));
    }
    QCOMPARE(pixelOf(w->slot(0).swatch), QColor(Qt::red));
    QVERIFY(!w->BitBtnRueckgaengig->isEnabled());
    QVERIFY(w->BitBtnZurueck->isDefault());
    closeAndSettle(w);
}

void FormTopKatzenTest::showsOnlyTheStoredRows() {
    {
        Register r(3);
        QPointer<TFormTopKatzen> w = r.window();
        QCOMPARE(w->slotCount(), 3);
        closeAndSettle(w);
    }
    // Without the table the window reports the storage error and shows no slot.
    qv::test::TestDataFolder folder;
    qv::test::ServicesFixture fx(*folder.db);
    TFormTopKatzen w(fx.services);
    QCOMPARE(w.slotCount(), 0);
    QCOMPARE(fx.dialogClasses, QStringList{QStringLiteral("qv::TDBError")});
}

void FormTopKatzenTest::closingSavesAsTheSettingSays_data() {
    QTest::addColumn<bool>("speichern");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("saved without asking") << true << QList<int>{} << QList<int>{} << "2:16777215";
    QTest::newRow("asked, yes") << false << QList<int>{MessageService::Yes} << QList<int>{29} << "2:16777215";
    QTest::newRow("asked, no") << false << QList<int>{MessageService::No} << QList<int>{29} << ":16777215";
}

void FormTopKatzenTest::closingSavesAsTheSettingSays() {
    QFETCH(bool, speichern);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, asked);
    QFETCH(QString, storedAfter);
    Register r;
    Messages m;
    m.answers = answers;
    r.fx.settings.speichern = speichern;
    QPointer<TFormTopKatzen> w = r.window();

    r.chosen = 2;
    w->slot(1).katzeLaden->click();
    QCOMPARE(r.searches.size(), 1);
    QCOMPARE(int(r.searches[0].mode), 0);
    QCOMPARE(w->slot(1).name->text(), QStringLiteral("Bella")); // the name follows the choice
    QVERIFY(w->BitBtnRueckgaengig->isEnabled());
    QCOMPARE(r.stored(2), QStringLiteral(":16777215")); // nothing written before the post

    closeAndSettle(w);
    QCOMPARE(m.numbers, asked);
    QCOMPARE(r.stored(2), storedAfter);
    if (storedAfter.startsWith(u'2')) {
        QVERIFY(!w);
        // The main window was told after the row was written, so it reads the new slot.
        QCOMPARE(r.fx.host.topAnimalsSeen.size(), 1);
        QVERIFY(r.fx.host.topAnimalsSeen[0].contains(QStringLiteral("2:2:16777215")));
        return;
    }
    // No: the change is dropped, the window stays, and the main window is not told.
    QVERIFY(w && w->isVisible());
    QVERIFY(r.fx.host.topAnimalsSeen.isEmpty());
    QVERIFY(!w->BitBtnRueckgaengig->isEnabled());
    QCOMPARE(w->slot(1).name->text(), QString());
    // Closing again closes without a question.
    closeAndSettle(w);
    QVERIFY(!w);
    QCOMPARE(m.numbers, asked);
    QCOMPARE(r.fx.host.topAnimalsSeen.size(), 1);
}

void FormTopKatzenTest::undoRestoresTheStoredColour() {
    Register r;
    Messages m;
    r.fx.settings.speichern = false;
    QPointer<TFormTopKatzen> w = r.window();

    // Cancelled dialogs change nothing.
    w->slot(0).farbeLaden->click();
    w->slot(0).katzeLaden->click();
    QCOMPARE(r.fx.dialogClasses, QStringList{QStringLiteral("QColorDialog")});
    QCOMPARE(r.searches.size(), 1);
    QVERIFY(!w->BitBtnRueckgaengig->isEnabled());

    const QColor blau(0, 128, 255);
    r.chooseColour(blau);
    w->slot(0).farbeLaden->click();
    QCOMPARE(pixelOf(w->slot(0).swatch), blau);
    QVERIFY(w->BitBtnRueckgaengig->isEnabled());

    QTest::keyClick(w, Qt::Key_Escape); // the undo button's key
    QCOMPARE(pixelOf(w->slot(0).swatch), QColor(Qt::red));
    QCOMPARE(w->slot(0).name->text(), QStringLiteral("Aron vom Mühlbach"));
    QVERIFY(!w->BitBtnRueckgaengig->isEnabled());
    QCOMPARE(r.stored(1), QStringLiteral("1:%1").arg(Rot));

    QTest::keyClick(w, Qt::Key_Return); // the default button closes; nothing to save, no question
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(m.numbers.isEmpty());
}

void FormTopKatzenTest::anotherSlotIsSavedFirst() {
    Register r;
    Messages m;
    r.fx.settings.speichern = false;
    QPointer<TFormTopKatzen> w = r.window();
    const QColor gruen(0, 160, 0);
    r.chooseColour(gruen);

    // Yes: slot 1 is written before slot 3 takes the same animal (allowed).
    w->slot(0).farbeLaden->click();
    m.answers = {MessageService::Yes};
    r.chosen = 1;
    w->slot(2).katzeLaden->click();
    QCOMPARE(m.numbers, QList<int>{29});
    QCOMPARE(r.stored(1), QStringLiteral("1:%1").arg(qv::numberFromColour(gruen)));
    QCOMPARE(w->slot(2).name->text(), QStringLiteral("Aron vom Mühlbach"));
    QVERIFY(w->BitBtnRueckgaengig->isEnabled());

    // No: slot 3's change is dropped and the click on slot 4 does nothing more.
    m.answers = {MessageService::No};
    w->slot(3).farbeLaden->click();
    QCOMPARE(m.numbers, (QList<int>{29, 29}));
    QCOMPARE(r.stored(3), QStringLiteral("9:%1").arg(Weiss));
    QCOMPARE(w->slot(2).name->text(), QString());
    QCOMPARE(r.fx.dialogClasses.size(), 1); // only the first colour dialog
    QVERIFY(!w->BitBtnRueckgaengig->isEnabled());
    QVERIFY(w->swatchColour(3) == QColor(Qt::white));

    closeAndSettle(w);
    QVERIFY(!w);
    QCOMPARE(m.numbers.size(), 2);
}

// Writes the window in German, English and Dutch to QV_SCREENSHOT_DIR when it is set.
void FormTopKatzenTest::screenshots() {
    const QString target = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (target.isEmpty()) QSKIP("QV_SCREENSHOT_DIR not set");
    QDir().mkpath(target);
    QTemporaryDir dir;
    const QString daten = dir.path() + QStringLiteral("/Daten");
    qv::DataFolder::create(daten);
    qv::Database db;
    db.open(daten);
    qv::LanguageData::load(db);
    qv::LanguageService::instance().open(db);
    db.exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES "
                           "(1, 'Aron vom Mühlbach', '1'), (2, 'Bella von der langen Heide am Deich', '2')"));
    db.exec(QStringLiteral("UPDATE topkatze SET Katze = 1, Farbe = 255 WHERE LaufendeNummer = 1"));
    db.exec(QStringLiteral("UPDATE topkatze SET Katze = 2, Farbe = 16744576 WHERE LaufendeNummer = 2"));
    qv::test::ServicesFixture fx(db);
    {
        TFormTopKatzen w(fx.services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        for (const auto& [base, name] : {std::pair{qv::BaseGerman, "de"}, std::pair{qv::BaseEnglish, "en"},
                                         std::pair{qv::BaseDutch, "nl"}}) {
            qv::FormularUebersetzen(&w, base);
            QTest::qWait(30);
            QVERIFY(w.grab().save(QStringLiteral("%1/topkatzen_%2.png").arg(target, QLatin1String(name))));
        }
        qv::FormularUebersetzen(&w, qv::BaseGerman);
    }
    qv::LanguageService::instance().close();
}

QV_QTEST(FormTopKatzenTest)
#include "FormTopKatzenTest.moc"
