// Window tests of the animal window's pedigree page and the new-ancestor flow: the boxes with their
// markers and repeat colours, the fifth generation, hints and the info panel, loading an ancestor and
// jumping back, entering a parent from a new-entry box (save, undo, leaving the page, refusals while
// pending), taking an existing animal, the own-ancestor guard in both places, a failed link, and the
// parent info panels of the master-data page.

#include "register/PedigreePage.h"
#include "register/CatStamm.h"
#include "register/MasterDataPage.h"

#include "ServicesFixture.h"
#include "controls/DBEdit.h"
#include "controls/DBRadioGroup.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using qv::MessageService;

namespace {
// The main window's part with one top animal.
struct TopHost : qv::test::RecordingHost {
    int top = 0;
    int colour = 0;
    // Only the number in top gets a colour and every other number gets nullopt, so in these tests
    // Arko alone carries a top marker.
    std::optional<int> topAnimalColour(int number) override {
        return number == top ? std::optional<int>(colour) : std::nullopt;
    }
};
} // namespace

// One window and one database serve all tests; tests that link a parent in the database clear that
// link at their end, so later tests still find Lotte and Bella without those parents.
class PedigreePageTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<qv::Database> m_db;
    std::unique_ptr<qv::test::ServicesFixture> m_fx;
    std::unique_ptr<TDatenGlobal> m_global;
    // Declared before m_w, so it is destroyed after the window that was given a pointer to it.
    TopHost m_host;
    std::unique_ptr<TCatStamm> m_w;
    QList<int> m_messages; // numbers of the messages shown (0 for a composed text)
    QStringList m_texts;
    QList<int> m_answers;
    // Animal numbers: Urahn (m_ahn) and Gerda are Arko's parents, and Urahn is also Bella's
    // father; Arko and Bella are Asta's parents; Pia is Asta's daughter and Quirin is Pia's son;
    // Lotte (m_lone) has no parents.
    int m_ahn = 0, m_gm = 0, m_arko = 0, m_bella = 0, m_asta = 0, m_lone = 0, m_puppy = 0, m_grand = 0;
    // The first colour of stbfarbe by LaufendeNummer, which the first repeated ancestor is
    // expected to get.
    int m_firstColour = 0;

    // Runs the insert and returns the highest LaufendeNummer, which is the new row as long as
    // nothing else inserts in between.
    int insert(const QString& values) {
        m_db->exec(QStringLiteral("INSERT INTO catstamm ") + values);
        qv::Query q(*m_db, QStringLiteral("SELECT max(LaufendeNummer) FROM catstamm"));
        q.open();
        return q.value(0, 0).toInt();
    }
    // Reads one column of one animal straight from the database; an unknown number gives a null
    // QVariant instead of failing, and the quoting lets a name like Züchter through.
    QVariant value(int number, const QString& feld) {
        qv::Query q(*m_db, QStringLiteral("SELECT \"%1\" FROM catstamm WHERE LaufendeNummer = :n").arg(feld));
        q.bindValue("n", number);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }
    PedigreePage& page() { return *m_w->pedigreePage(); }
    MasterDataPage& s() { return *m_w->masterDataPage(); }
    qv::Table& t() { return *m_w->DBCatStamm(); }
    // All lines of a box joined by newlines; a new-entry box holds a single marker line such as
    // NEUAUFNAHME{M5}, M for mother followed by the child's number.
    QString boxText(int n) { return page().box(n)->lines.join('\n'); }
    // Positions first, then switches to the pedigree page; the QCOMPARE confirms the switch was
    // not refused.
    void showPedigreeOf(int number) {
        QVERIFY(m_w->position(number));
        m_w->TabbedNotebook1->setCurrentIndex(1);
        QCOMPARE(m_w->TabbedNotebook1->currentIndex(), 1);
    }
    // Focus, select all, then real keystrokes, so the text replaces any old content as user input
    // would.
    void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // True when any recorded text contains the given message's text, which also matches messages
    // composed with others.
    bool textShown(int number) const {
        for (const QString& t : m_texts)
            if (t.contains(qv::MeldungHolen(number))) return true;
        return false;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_dir.isValid());
        const QString daten = m_dir.path() + "/Daten";
        qv::DataFolder::create(daten);
        m_db = std::make_unique<qv::Database>();
        m_db->open(daten);
        qv::LanguageData::load(*m_db);
        qv::LanguageService::instance().open(*m_db);
        m_fx = std::make_unique<qv::test::ServicesFixture>(*m_db);
        m_fx->services.setHost(&m_host);
        m_fx->usePickers();
        m_global = std::make_unique<TDatenGlobal>(*m_db, m_fx->settings);
        m_fx->services.setGlobalData(m_global.get());

        // Arko's Züchter value 1 refers to this address, the first one in the new folder;
        // parentInfoPanels expects it as his breeder.
        m_db->exec("INSERT INTO adr_dat (Name, Vorname) VALUES ('Brandt', 'Helga')");
        // A trait with colour 65280, attached to Arko below, which gives his box exactly one trait
        // colour.
        m_db->exec("INSERT INTO merkmale (Bezeichnung, farbe, Kuerzel) VALUES ('HD frei', 65280, 'HD-A')");
        // The grandfather appears on both sides of Asta's pedigree (boxes 3 and 5).
        m_ahn = insert("(Name, Geschlecht) VALUES ('Urahn vom Deich', '1')");
        m_gm = insert("(Name, Geschlecht) VALUES ('Gerda vom Deich', '2')");
        m_arko = insert(QStringLiteral("(Name, Geschlecht, Vater, Mutter, \"Züchter\", ChipNr) VALUES "
                                       "('Arko vom Deich', '1', %1, %2, 1, '276001')")
                            .arg(m_ahn)
                            .arg(m_gm));
        m_bella = insert(
            QStringLiteral("(Name, Geschlecht, Vater) VALUES ('Bella vom Deich', '2', %1)").arg(m_ahn));
        m_asta =
            insert(QStringLiteral("(Name, Geschlecht, Vater, Mutter) VALUES ('Asta vom Deich', '2', %1, %2)")
                       .arg(m_arko)
                       .arg(m_bella));
        m_lone = insert("(Name, Geschlecht) VALUES ('Lotte allein', '2')");
        m_puppy = insert(
            QStringLiteral("(Name, Geschlecht, Mutter) VALUES ('Pia vom Deich', '2', %1)").arg(m_asta));
        m_grand = insert(
            QStringLiteral("(Name, Geschlecht, Mutter) VALUES ('Quirin vom Deich', '1', %1)").arg(m_puppy));
        m_db->exec(QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) SELECT %1, LaufendeNummer FROM "
                                  "merkmale WHERE Kuerzel = 'HD-A'")
                       .arg(m_arko));
        // Needs at least one row in the repeat colour table.
        qv::Query c(*m_db, "SELECT Farbe FROM stbfarbe ORDER BY LaufendeNummer");
        c.open();
        QVERIFY(!c.isEmpty());
        m_firstColour = c.value(0, 0).toInt();
        // Arko is the host's top animal, with colour 0x0000FF.
        m_host.top = m_arko;
        m_host.colour = 0x0000FF;

        // Records the number and text of every message and answers from m_answers in order, with
        // Ok once the list is empty.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            m_texts << r.text;
            return m_answers.isEmpty() ? int(MessageService::Ok) : m_answers.takeFirst();
        });
        m_w = std::make_unique<TCatStamm>(m_fx->services);
        m_w->resize(1180, 760);
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    // Asserts that no parent entry is pending, which cleanup ensures; each test then starts on
    // Asta on page 0 with saving switched on.
    void init() {
        m_fx->settings.speichern = true;
        QVERIFY(!m_global->NeuausStb);
        m_w->TabbedNotebook1->setCurrentIndex(0);
        QVERIFY(m_w->position(m_asta));
        // Cleared after the move to Asta, so messages caused by that move are not seen by the
        // test.
        m_messages.clear();
        m_texts.clear();
        m_answers.clear();
        m_host.listPositions.clear();
    }
    void cleanup() {
        // A test that failed while pending leaves the window idle for the next.
        if (m_global->NeuausStb) m_w->BitBtnRueckgaengigClick();
    }
    void cleanupTestCase() {
        m_w.reset();
        m_global.reset();
        m_fx.reset();
        MessageService::setPresenter({});
    }

    void boxesMarkersAndRepeats() {
        showPedigreeOf(m_asta);
        QVERIFY(boxText(1).startsWith(QString("Arko vom Deich {%1}").arg(m_arko)));
        QVERIFY(boxText(2).startsWith("Bella vom Deich"));
        QVERIFY(boxText(3).startsWith("Urahn vom Deich"));
        QVERIFY(boxText(4).startsWith("Gerda vom Deich"));
        QVERIFY(boxText(5).startsWith("Urahn vom Deich"));
        // Bella has only a father, so box 6 (her mother) offers a new entry with Bella as child;
        // Urahn has no parents, so boxes 7 and 8 offer both of his.
        QCOMPARE(boxText(6), QString("NEUAUFNAHME{M%1}").arg(m_bella));
        QCOMPARE(boxText(7), QString("NEUAUFNAHME{V%1}").arg(m_ahn));
        QCOMPARE(boxText(8), QString("NEUAUFNAHME{M%1}").arg(m_ahn));
        QVERIFY(page().box(6)->newEntry);
        // Box 15 is the father of box 7, which holds a new entry, so nothing is offered there.
        QVERIFY(boxText(15).isEmpty());
        // The grandfather on both sides shares the first repeat colour; the others stay white.
        QCOMPARE(page().box(3)->boxColour(), std::optional<int>(m_firstColour));
        QCOMPARE(page().box(5)->boxColour(), std::optional<int>(m_firstColour));
        QCOMPARE(page().box(1)->boxColour(), std::nullopt);
        // Markers: Arko is a top animal with one trait; Bella has none.
        QCOMPARE(page().box(1)->topWidth, 22);
        QCOMPARE(page().box(1)->topColour, std::optional<int>(0x0000FF));
        QCOMPARE(page().box(1)->traitColours, QVector<int>{65280});
        QCOMPARE(page().box(2)->topWidth, 3);
        QVERIFY(page().box(2)->traitColours.isEmpty());
        // The repeat warning once per animal: not again when the page is built anew.
        QCOMPARE(m_messages.count(0), 1);
        QCOMPARE(m_texts.value(0), qv::MeldungHolen(170) + "\n" + qv::MeldungHolen(178));
        m_w->TabbedNotebook1->setCurrentIndex(2);
        m_w->TabbedNotebook1->setCurrentIndex(1);
        QCOMPARE(m_messages.size(), 1);
        // Shown again for the next animal.
        QVERIFY(m_w->position(m_lone));
        QVERIFY(m_w->position(m_asta));
        QCOMPARE(m_messages.size(), 2);
    }

    void animalWithoutParentsHasTwoNewEntryBoxes() {
        showPedigreeOf(m_lone);
        QCOMPARE(boxText(1), QString("NEUAUFNAHME{V%1}").arg(m_lone));
        QCOMPARE(boxText(2), QString("NEUAUFNAHME{M%1}").arg(m_lone));
        // Every box from 3 to 62 is empty and offers nothing.
        for (int n = 3; n <= 62; ++n)
            QVERIFY2(boxText(n).isEmpty() && !page().box(n)->newEntry, qPrintable(QString::number(n)));
        // No repeated ancestor, so no warning.
        QVERIFY(m_messages.isEmpty());
    }

    // At height 479 the fifth generation, boxes 31 to 62, is hidden while box 30 still fits
    // inside; at 480 they show. The earlier size is restored for later tests.
    void fifthGenerationNeedsHeight() {
        showPedigreeOf(m_asta);
        const QSize size = page().size();
        page().resize(size.width(), 479);
        QVERIFY(!page().box(31)->isVisible());
        QVERIFY(!page().box(62)->isVisible());
        QVERIFY(page().box(30)->isVisible());
        QVERIFY(page().box(30)->geometry().bottom() < 479);
        page().resize(size.width(), 480);
        QVERIFY(page().box(31)->isVisible());
        QVERIFY(page().box(62)->isVisible());
        page().resize(size);
    }

    void hintsAndInfoPanel() {
        showPedigreeOf(m_asta);
        // Hovering sets a box's hint: new-entry boxes and animal boxes get different texts.
        page().StammbaumMouseMove(6);
        QCOMPARE(page().box(6)->toolTip(), QString("Tier neu aufnehmen/suchen"));
        page().StammbaumMouseMove(1);
        QCOMPARE(page().box(1)->toolTip(), QString("alle Tierdaten laden"));
        // A click on an animal box stores its number in MemoNr and shows its text in the info
        // panel, which lies inside the page and at least 20 pixels above its bottom; a click on
        // the panel hides it.
        QTest::mouseClick(page().box(1), Qt::LeftButton);
        QCOMPARE(page().MemoNr, 1);
        QVERIFY(page().PanelStammbaumInfo->isVisible());
        QCOMPARE(page().PanelStammbaumInfo->text(), boxText(1));
        const QRect r = page().PanelStammbaumInfo->geometry();
        QVERIFY(r.right() < page().width() && r.bottom() <= page().height() - 20);
        QTest::mouseClick(page().PanelStammbaumInfo, Qt::LeftButton);
        QVERIFY(!page().PanelStammbaumInfo->isVisible());
    }

    void loadAncestorAndJumpBack() {
        showPedigreeOf(m_asta);
        // Before any load there is nothing to jump back to.
        page().PopupMenu1Popup();
        QVERIFY(!page().Ruecksprung->isEnabled());
        // Box 1 selected, then Laden: Arko becomes current, and his pedigree starts with his
        // father Urahn.
        page().StammbaumMouseDown(1);
        page().LadenClick();
        QCOMPARE(m_w->currentNumber(), m_arko);
        QVERIFY(m_host.listPositions.contains(m_arko));
        QVERIFY(boxText(1).startsWith("Urahn vom Deich"));
        page().PopupMenu1Popup();
        QVERIFY(page().Ruecksprung->isEnabled());
        // Jumping back returns to Asta, selects her in the host's list and disables the entry
        // again after this single step.
        page().RuecksprungClick();
        QCOMPARE(m_w->currentNumber(), m_asta);
        QCOMPARE(m_host.listPositions.last(), m_asta);
        QVERIFY(boxText(1).startsWith("Arko vom Deich"));
        page().PopupMenu1Popup();
        QVERIFY(!page().Ruecksprung->isEnabled());
        // A new-entry box holds no animal to load.
        page().StammbaumMouseDown(6);
        page().LadenClick();
        QCOMPARE(m_w->currentNumber(), m_asta);
    }

    void motherFromBoxTwoIsSavedAndLinked() {
        m_fx->settings.speichern = false; // the new record asks once; the link asks nothing
        showPedigreeOf(m_lone);
        // Clicking Lotte's mother box starts the entry: M and Lotte are stored, a new female
        // record opens on page 0, the save caption announces the return, and the pedigree image is
        // hidden.
        QTest::mouseClick(page().box(2), Qt::LeftButton);
        QVERIFY(m_global->NeuausStb);
        QCOMPARE(m_global->VMZeiger, QChar('M'));
        QCOMPARE(m_global->CatNr, m_lone);
        QCOMPARE(t().state(), qv::Table::State::Insert);
        QCOMPARE(m_w->TabbedNotebook1->currentIndex(), 0);
        QCOMPARE(t().fieldByName("Geschlecht").asString(), QString("2"));
        QCOMPARE(m_w->Speichern->text(), QString("&Speichern->Zurück Stammbaum"));
        QVERIFY(!s().ImageStammdaten->isVisible());

        // Refused while pending: new, duplicate, delete, loading a pedigree, a second new-entry box.
        m_w->KatzeNew();
        m_w->Katzekopieren1Click();
        m_w->loeschenClick();
        page().StammbaumMouseDown(1);
        page().LadenClick();
        // Each of the four refused actions shows the composed 223/224 text.
        QCOMPARE(m_texts.count(qv::MeldungHolen(223) + " " + qv::MeldungHolen(224)), 4);
        // A second new-entry box shows the 221/222 text instead, and the new record stays in
        // insert.
        page().StammbaumClick(1);
        QCOMPARE(m_texts.last(), qv::MeldungHolen(221) + " " + qv::MeldungHolen(222));
        QCOMPARE(t().state(), qv::Table::State::Insert);
        // Cleared so that the save below is checked against its own messages only.
        m_messages.clear();
        m_texts.clear();

        type(s().DBName, "Mona vom See");
        // Yes answers the record's own save question, message 29, which is asked because speichern
        // is off.
        m_answers << MessageService::Yes;
        m_w->SpeichernClick();
        QCOMPARE(m_messages, QList<int>{29}); // the record's own question only
        qv::Query q(*m_db, "SELECT LaufendeNummer FROM catstamm WHERE Name = 'Mona vom See'");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        const int mona = q.value(0, 0).toInt();
        QCOMPARE(value(mona, "Geschlecht").toString(), QString("2"));
        QCOMPARE(value(m_lone, "Mutter").toInt(), mona);
        // Only the mother link is set; the father stays empty, as null or 0.
        QVERIFY(value(m_lone, "Vater").isNull() || value(m_lone, "Vater").toInt() == 0);
        // Back on the child's pedigree with the new mother in box 2, idle again.
        QVERIFY(!m_global->NeuausStb);
        QCOMPARE(m_global->VMZeiger, QChar(' '));
        QCOMPARE(m_w->currentNumber(), m_lone);
        QCOMPARE(m_w->TabbedNotebook1->currentIndex(), 1);
        QVERIFY(boxText(2).startsWith("Mona vom See"));
        QCOMPARE(boxText(5), QString("NEUAUFNAHME{V%1}").arg(mona));
        // Focus goes to box 1 of the rebuilt pedigree.
        QCOMPARE(QApplication::focusWidget(), page().box(1));
        QCOMPARE(m_w->Speichern->text(), QString("Speichern"));
        QVERIFY(m_host.listPositions.contains(m_lone));
        // Removes the link so that later tests find Lotte without a mother.
        m_db->exec(QStringLiteral("UPDATE catstamm SET Mutter = NULL WHERE LaufendeNummer = %1").arg(m_lone));
    }

    void undoReturnsToIdleWithoutLink() {
        showPedigreeOf(m_lone);
        // Box 1 is Lotte's father box, so the new record is male.
        page().StammbaumClick(1);
        QVERIFY(m_global->NeuausStb);
        QCOMPARE(t().fieldByName("Geschlecht").asString(), QString("1"));
        type(s().DBName, "Nie gespeichert");
        // Undo ends the entry: nothing is linked, and the window is back on Lotte's pedigree with
        // the usual caption.
        m_w->BitBtnRueckgaengigClick();
        QVERIFY(!m_global->NeuausStb);
        QCOMPARE(m_global->VMZeiger, QChar(' '));
        QCOMPARE(m_w->currentNumber(), m_lone);
        QCOMPARE(m_w->TabbedNotebook1->currentIndex(), 1);
        QCOMPARE(m_w->Speichern->text(), QString("Speichern"));
        // isVisibleTo is used because the master-data page itself is hidden while page 1 is
        // current.
        QVERIFY(s().ImageStammdaten->isVisibleTo(&s()));
        QVERIFY(value(m_lone, "Vater").isNull() || value(m_lone, "Vater").toInt() == 0);
        QCOMPARE(boxText(1), QString("NEUAUFNAHME{V%1}").arg(m_lone));
    }

    void leavingTheFirstPageLinksTheNewAncestor() {
        showPedigreeOf(m_lone);
        page().StammbaumClick(1);
        type(s().DBName, "Odin vom See");
        // Switching to page 2 from the pending record saves it and links it as Lotte's father in
        // one step, and the window then shows the new animal.
        m_w->TabbedNotebook1->setCurrentIndex(2);
        QVERIFY(!m_global->NeuausStb);
        const int odin = m_w->currentNumber();
        QCOMPARE(value(odin, "Name").toString(), QString("Odin vom See"));
        QCOMPARE(value(m_lone, "Vater").toInt(), odin);
        // Removes the link for later tests.
        m_db->exec(QStringLiteral("UPDATE catstamm SET Vater = NULL WHERE LaufendeNummer = %1").arg(m_lone));
    }

    void savedAncestorIsLinkedAfterMovingOn() {
        showPedigreeOf(m_lone);
        page().StammbaumClick(1);
        type(s().DBName, "Rex vom See");
        // Moving to Asta saves the new record, but the link waits for Speichern.
        QVERIFY(m_w->position(m_asta)); // saved by the move, not linked yet
        QVERIFY(m_global->NeuausStb);
        // Speichern while Asta is shown links the remembered new animal, not Asta, and returns to
        // Lotte.
        m_w->SpeichernClick();
        QVERIFY(!m_global->NeuausStb);
        const int rex = value(m_lone, "Vater").toInt();
        QCOMPARE(value(rex, "Name").toString(), QString("Rex vom See")); // the new animal, not the one shown
        QCOMPARE(m_w->currentNumber(), m_lone);
        // Removes the link for later tests.
        m_db->exec(QStringLiteral("UPDATE catstamm SET Vater = NULL WHERE LaufendeNummer = %1").arg(m_lone));
    }

    void ancestorWithoutNameIsRefused() {
        showPedigreeOf(m_lone);
        page().StammbaumClick(2);
        // Saving without a name is refused with 217, and the entry stays pending in insert on page
        // 0.
        m_w->SpeichernClick();
        QCOMPARE(m_messages, QList<int>{217});
        QVERIFY(m_global->NeuausStb);
        QCOMPARE(t().state(), qv::Table::State::Insert);
        QCOMPARE(m_w->TabbedNotebook1->currentIndex(), 0);
    }

    void existingAnimalTakenAndOwnAncestorRefused() {
        showPedigreeOf(m_asta);
        page().StammbaumClick(6); // Bella's mother
        QCOMPARE(m_global->CatNr, m_bella);
        // Bella's granddaughter and Bella herself cannot become her mother.
        for (int own : {m_puppy, m_bella}) {
            // Pia is Bella's granddaughter through Asta; both Pia and Bella herself are refused
            // with 365, and the new record stays open.
            QVERIFY(!m_w->takeExistingAsAncestor(own));
            QCOMPARE(m_messages.last(), 365);
        }
        QVERIFY(m_global->NeuausStb);
        QCOMPARE(t().state(), qv::Table::State::Insert);
        // An unrelated animal is taken, then linked by "Speichern".
        QVERIFY(m_w->takeExistingAsAncestor(m_lone));
        QCOMPARE(m_w->currentNumber(), m_lone);
        QVERIFY(m_w->Speichern->isEnabled());
        QVERIFY(m_w->ButtonUndo->isEnabled());
        m_w->SpeichernClick();
        QVERIFY(!m_global->NeuausStb);
        QCOMPARE(value(m_bella, "Mutter").toInt(), m_lone);
        QCOMPARE(m_w->currentNumber(), m_asta);
        QCOMPARE(boxText(6).section(" {", 0, 0), QString("Lotte allein"));
        // Removes the link for later tests.
        m_db->exec(
            QStringLiteral("UPDATE catstamm SET Mutter = NULL WHERE LaufendeNummer = %1").arg(m_bella));
    }

    void masterPageRefusesADescendantAsParent() {
        QVERIFY(m_w->position(m_asta));
        // Quirin (Asta's grandson) and Asta herself are both refused with 365, and Arko stays as
        // father.
        for (int own : {m_grand, m_asta}) {
            // The picker answers with the given number; SucheClick(true) sets the father here, as
            // the checks on Vater show.
            m_fx->pickers.animal = [own](const qv::AnimalSearchRequest&) {
                return std::optional<qv::AnimalChoice>(qv::AnimalChoice{own});
            };
            m_w->SucheClick(true);
            QCOMPARE(m_messages.last(), 365);
            QCOMPARE(t().fieldByName("Vater").asInteger(), m_arko);
        }
        QCOMPARE(t().state(), qv::Table::State::Browse);
        // An ancestor's own relative that is no descendant is accepted.
        m_fx->pickers.animal = [this](const qv::AnimalSearchRequest&) {
            return std::optional<qv::AnimalChoice>(qv::AnimalChoice{m_ahn});
        };
        m_w->SucheClick(true);
        QCOMPARE(t().fieldByName("Vater").asInteger(), m_ahn);
        m_w->BitBtnRueckgaengigClick();
        // Reset so that later tests get no answer from the picker.
        m_fx->pickers.animal = {};
    }

    void failedLinkIsReported() {
        showPedigreeOf(m_lone);
        page().StammbaumClick(1);
        m_global->CatNr = 999999; // the child is gone
        type(s().DBName, "Fido ohne Kind");
        // Saving with a child number that does not exist reports 366.
        m_w->SpeichernClick();
        QCOMPARE(m_messages.last(), 366);
        QVERIFY(m_global->NeuausStb); // still pending: saved but not linked, and the user knows
        // Undo is what ends the pending entry after the failed link.
        m_w->BitBtnRueckgaengigClick();
        QVERIFY(!m_global->NeuausStb);
    }

    void parentInfoPanels() {
        QVERIFY(m_w->position(m_asta));
        // The father panel starts with Arko's name and includes his breeder and chip number lines.
        m_w->DBVaterClick();
        QVERIFY(m_w->PanelParentInfo->isVisible());
        const QStringList lines = m_w->MemoParentInfo->toPlainText().split('\n');
        QCOMPARE(lines.value(0), QString("Arko vom Deich"));
        QVERIFY(lines.contains("Züchter: Brandt, Helga"));
        QVERIFY(lines.contains("Chip-Nr.: 276001"));
        // A click on the text hides the panel.
        QTest::mouseClick(m_w->MemoParentInfo->viewport(), Qt::LeftButton);
        QVERIFY(!m_w->PanelParentInfo->isVisible());
        // Bella has no further data, so her panel holds her name alone.
        m_w->DBMutterClick();
        QCOMPARE(m_w->MemoParentInfo->toPlainText(), QString("Bella vom Deich"));
    }
};

QV_QTEST(PedigreePageTest)
#include "PedigreePageTest.moc"
