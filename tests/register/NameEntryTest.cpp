// The animal window's checks of a typed name, kennel name and stud book number: the kennel name and
// breeder filled in, the same-name question with its answers (keep the new record, take the animal
// found, refusals for a parent being entered from the pedigree) and the stud book number question.
// Messages are answered by a script, the same-name dialog through the services' seam.

#include "register/CatStamm.h"
#include "register/FormKatzegefunden.h"
#include "register/MasterDataPage.h"
#include "register/NameEntryWatch.h"

#include "ServicesFixture.h"
#include "controls/DBEdit.h"
#include "controls/DBError.h"
#include "controls/DataSource.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using qv::MessageService;
using State = qv::Table::State;

// One database in a temporary folder and one animal window serve every test; init undoes any edit,
// clears the recordings and answers and shows Bella in browse state, so each test starts from the
// same window state.
class NameEntryTest : public QObject {
    Q_OBJECT

private:
    // Declared first, so it is destroyed last, after everything that works on the data folder
    // inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<qv::Database> m_db;
    std::unique_ptr<qv::test::ServicesFixture> m_fx;
    // Holds NeuausStb, VMZeiger and CatNr, which put the window into parent entry from the
    // pedigree (see enterParent); init resets all three.
    std::unique_ptr<TDatenGlobal> m_global;
    // The same-name dialog handed to the services; its answers come from answerFound through the
    // fixture, never from a user.
    std::unique_ptr<TFormKatzegefunden> m_found;
    std::unique_ptr<TCatStamm> m_w;
    QList<int> m_messages; // numbers of the messages shown (0 for a given text)
    QStringList m_texts;
    QList<int> m_answers; // answers in order; Ok when used up
    // Address numbers: Brandt runs the kennel Sonnenhof, Kowalski has no kennel.
    int m_brandt = 0, m_kowalski = 0;
    // Animal numbers: Aramis and Bella have kennel Sonnenhof and breeder Brandt, Kiras Sohn has
    // Kira as mother, Asta and Bruno hold stud book numbers VDH 1 and VDH 2, and Dino has breeder
    // Kowalski but no kennel.
    int m_aramis = 0, m_bella = 0, m_kira = 0, m_kirasSon = 0, m_asta = 0, m_bruno = 0, m_dino = 0;

    // Builds one named placeholder per value and binds the values in the same order, then returns
    // the new row's id; three values give VALUES (:v0,:v1,:v2). Table and column names are pasted
    // in as they are, so a name such as "Züchter" must already be quoted.
    int insert(const QString& table, const QString& columns, const QVariantList& values) {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral(":v%1").arg(i);
        qv::Query q(*m_db,
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(u',')));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(QStringLiteral("v%1").arg(i), values[i]);
        q.exec();
        return int(q.lastInsertId());
    }
    // Name and Geschlecht always come first; further columns are appended after a comma only when
    // given, and more must match them in count and order, e.g. columns "Mutter" with more
    // {m_kira}.
    int animal(const QString& name, const QString& sex, const QVariantList& more = {},
               const QString& columns = {}) {
        return insert("catstamm", "Name, Geschlecht" + (columns.isEmpty() ? QString() : ", " + columns),
                      QVariantList{name, sex} + more);
    }
    // Counts every row of catstamm, to prove that a dropped new record left nothing saved.
    int count() {
        qv::Query q(*m_db, "SELECT count(*) FROM catstamm");
        q.open();
        return q.value(0, 0).toInt();
    }
    // Short paths to the window's animal table, its master-data page and the watch that reacts
    // when the name or stud book field is left.
    qv::Table& t() { return *m_w->DBCatStamm(); }
    MasterDataPage& s() { return *m_w->masterDataPage(); }
    NameEntryWatch& watch() { return *m_w->nameEntry(); }
    // Reads a column of the current record from the table, not from the widget showing it.
    QString field(const char* name) { return t().fieldByName(QString::fromUtf8(name)).asString(); }
    // Starts a new record through the window and sets the name in the table directly; a failing
    // QCOMPARE here returns only from this helper, not from the calling test.
    void newRecordNamed(const QString& name) {
        m_w->KatzeNew();
        QCOMPARE(t().state(), State::Insert);
        t().fieldByName("Name").setAsString(name);
    }
    // The same-name dialog answered: true keeps the new record; its cancel caption is kept.
    QString m_cancelCaption;
    // Registers the answer for the next same-name dialog: it records the cancel button's caption,
    // which the tests expect to differ between plain entry and pedigree entry, and returns
    // Accepted (keep new) or Rejected (take the animal found).
    void answerFound(bool keepNew) {
        m_fx->answerWith<TFormKatzegefunden>([this, keepNew](TFormKatzegefunden& d) {
            m_cancelCaption = d.ButtonCancel->text();
            return keepNew ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // vm is 'V' for a father or 'M' for a mother; child is the animal that gets the parent.
    void enterParent(QChar vm, int child) {
        m_global->NeuausStb = true;
        m_global->VMZeiger = vm;
        m_global->CatNr = child;
    }

private slots:
    void initTestCase() {
        // The expected captions and texts below are German, such as "&Abbrechen" and "Tier laden".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_dir.isValid());
        const QString daten = m_dir.path() + "/Daten";
        qv::DataFolder::create(daten);
        m_db = std::make_unique<qv::Database>();
        m_db->open(daten);
        qv::LanguageData::load(*m_db);
        qv::LanguageService::instance().open(*m_db);
        m_fx = std::make_unique<qv::test::ServicesFixture>(*m_db);
        m_fx->useHost();

        // Brandt's address carries the kennel Sonnenhof, from which names ending in "vom
        // Sonnenhof" get their breeder in the tests below.
        m_brandt = insert("adr_dat", "Name, Vorname, Strasse, Plz, Ort, Zwinger",
                          {"Brandt", "Helga", "Am Deich 4", "25980", "Sylt", "Sonnenhof"});
        m_kowalski = insert("adr_dat", "Name, Vorname, Ort", {"Kowalski", "Jan", "Wien"});
        m_aramis = animal("Aramis vom Sonnenhof", "1", {"Sonnenhof", m_brandt}, "Zwinger, \"Züchter\"");
        m_bella = animal("Bella vom Sonnenhof", "2", {"Sonnenhof", m_brandt}, "Zwinger, \"Züchter\"");
        m_kira = animal("Kira", "2");
        m_kirasSon = animal("Kiras Sohn", "1", {m_kira}, "Mutter");
        m_asta = animal("Asta", "2", {"VDH 1"}, "Zuchtbuchnummer1");
        m_bruno = animal("Bruno", "1", {"VDH 2"}, "Zuchtbuchnummer1");
        // Dino has the kennel word in his name but Kowalski as breeder, to show that an existing
        // breeder is kept when the kennel is derived.
        m_dino = animal("Dino vom Sonnenhof", "1", {m_kowalski}, "\"Züchter\"");

        // Every message goes through this presenter: it records the number and the text and
        // answers from m_answers in order, with Ok once the list is empty, so no message ever
        // waits for input.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            m_texts << r.text;
            return m_answers.isEmpty() ? int(MessageService::Ok) : m_answers.takeFirst();
        });
        // The global data and the same-name dialog are handed to the services before the window is
        // built; cleanupTestCase undoes this in reverse order.
        m_global = std::make_unique<TDatenGlobal>(*m_db, m_fx->settings);
        m_fx->services.setGlobalData(m_global.get());
        m_found = std::make_unique<TFormKatzegefunden>(m_fx->services);
        m_fx->services.setAnimalNameFound(m_found.get());
        m_w = std::make_unique<TCatStamm>(m_fx->services);
        m_w->resize(1180, 640);
        // Shown and exposed so that real focus changes work, which leavingTheNameByFocus and
        // studBookNumber rely on.
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    // Each test starts with the same-name search on, the kennel connector dropped, saving on, no
    // parent entry pending and nothing recorded or queued.
    void init() {
        m_messages.clear();
        m_texts.clear();
        m_answers.clear();
        m_fx->answer = {};
        m_fx->shown = 0;
        m_fx->host.listPositions.clear();
        m_fx->settings.speichern = true;
        m_fx->settings.SuchebeiNeuaufnahme = true;
        m_fx->settings.ZusatzBeiZwinger = false;
        m_global->NeuausStb = false;
        m_global->VMZeiger = QLatin1Char(' ');
        m_global->CatNr = 0;
        // Undo first, so that an insert or edit left by the previous test is dropped before
        // positioning on Bella.
        m_w->BitBtnRueckgaengigClick();
        m_w->TabbedNotebook1->setCurrentIndex(0);
        QVERIFY(m_w->position(m_bella));
        QCOMPARE(t().state(), State::Browse);
    }
    // Also runs after a test that failed midway, so no insert or edit carries over.
    void cleanup() { m_w->BitBtnRueckgaengigClick(); }
    // Tears down in the reverse order of initTestCase: the window before the dialog and the global
    // data it was given, and the global data only after the services stop pointing at it.
    void cleanupTestCase() {
        m_w.reset();
        m_found.reset();
        m_fx->services.setGlobalData(nullptr);
        m_global.reset();
        m_fx.reset();
        MessageService::setPresenter({});
    }

    // With the connector dropped, "Cäsar vom Sonnenhof" yields the kennel "Sonnenhof", which
    // matches Brandt's kennel, so Brandt becomes breeder; with it kept the kennel is "vom
    // Sonnenhof", which matches no address, so the breeder stays 0.
    void kennelAndBreederFromANewName_data() {
        QTest::addColumn<bool>("keepConnector");
        QTest::addColumn<QString>("kennel");
        QTest::addColumn<int>("breeder");
        QTest::newRow("connector dropped") << false << "Sonnenhof" << 1;
        QTest::newRow("connector kept") << true << "vom Sonnenhof" << 0;
    }
    void kennelAndBreederFromANewName() {
        QFETCH(bool, keepConnector);
        QFETCH(QString, kennel);
        QFETCH(int, breeder);
        m_fx->settings.ZusatzBeiZwinger = keepConnector;
        newRecordNamed("Cäsar vom Sonnenhof");
        // A leftover address text, to prove it is cleared rather than kept when no breeder is
        // found.
        s().AdresseZuechter->setPlainText("stale");
        watch().nameLeft();
        QCOMPARE(field("Name"), QString("Cäsar vom Sonnenhof"));
        QCOMPARE(field("Zwinger"), kennel);
        QCOMPARE(t().fieldByName("Züchter").asInteger(), breeder ? m_brandt : 0);
        QCOMPARE(s().AdresseZuechter->toPlainText().startsWith("Brandt, Helga"), breeder != 0);
        if (!breeder) QVERIFY(s().AdresseZuechter->toPlainText().isEmpty());
        QCOMPARE(t().state(), State::Insert);
        QCOMPARE(m_fx->shown, 0); // no animal of that name: no question
    }

    // Real keys and focus moves instead of a direct nameLeft call, to check which focus target
    // starts the derivation.
    void leavingTheNameByFocus() {
        newRecordNamed(QString());
        s().DBName->setFocus();
        QTest::keyClicks(s().DBName, "Ella vom Sonnenhof");
        // Towards the undo button nothing is derived; towards another field the kennel is.
        m_w->ButtonUndo->setFocus();
        QVERIFY(field("Zwinger").isEmpty());
        // Back into the name and out towards the call name field: only now are the kennel and
        // Brandt as breeder derived.
        s().DBName->setFocus();
        s().DBRufname->setFocus();
        QCOMPARE(field("Zwinger"), QString("Sonnenhof"));
        QCOMPARE(t().fieldByName("Züchter").asInteger(), m_brandt);
    }

    void existingRecords() {
        // A set kennel name is never examined.
        newRecordNamed("Ella van den Berg");
        t().fieldByName("Zwinger").setAsString("Eigenes");
        watch().nameLeft();
        QCOMPARE(field("Zwinger"), QString("Eigenes"));
        // Undo drops this new record before the move to Dino.
        m_w->BitBtnRueckgaengigClick();

        // An existing animal: the kennel is derived, its breeder kept, and a name that another animal
        // has starts no search.
        QVERIFY(m_w->position(m_dino));
        // Dino is renamed to Aramis's name in edit state: no same-name question comes (shown stays
        // 0) and the window stays on Dino.
        t().edit();
        t().fieldByName("Name").setAsString("Aramis vom Sonnenhof");
        watch().nameLeft();
        QCOMPARE(m_fx->shown, 0);
        QCOMPARE(m_w->currentNumber(), m_dino);
        QCOMPARE(field("Zwinger"), QString("Sonnenhof"));
        QCOMPARE(t().fieldByName("Züchter").asInteger(), m_kowalski);
        QVERIFY(s().AdresseZuechter->toPlainText().startsWith("Kowalski, Jan"));
    }

    void breederOnRedisplay() {
        // An animal with a kennel name but no breeder gets the kennel's breeder when it is shown.
        const int ella = animal("Ella", "2", {"Sonnenhof"}, "Zwinger");
        QVERIFY(m_w->position(ella));
        // Positioning alone puts the table into edit with the derived breeder, which is why saving
        // is enabled without any input.
        QCOMPARE(t().state(), State::Edit);
        QCOMPARE(t().fieldByName("Züchter").asInteger(), m_brandt);
        QVERIFY(m_w->Speichern->isEnabled());
        m_w->SpeichernClick();
        // Read back from the database to prove that the breeder was stored, not just shown.
        qv::Query q(*m_db, "SELECT \"Züchter\" FROM catstamm WHERE LaufendeNummer = :n");
        q.bindValue("n", ella);
        q.open();
        QCOMPARE(q.value(0, 0).toInt(), m_brandt);
    }

    void sameNameKeptOrTaken() {
        // Row count before the test, to show that taking the found animal saved nothing.
        const int before = count();
        // "Neuaufnehmen": the new record stays and the kennel is derived.
        answerFound(true);
        // The case differs from the stored "Bella vom Sonnenhof", yet the question comes, so the
        // match ignores case; the kennel keeps the typed case, "sonnenhof".
        newRecordNamed("bella VOM sonnenhof");
        watch().nameLeft();
        QCOMPARE(m_fx->shown, 1);
        // The caption that plain entry gives the dialog's cancel button.
        QCOMPARE(m_cancelCaption, QString("&Abbrechen"));
        QCOMPARE(t().state(), State::Insert);
        QCOMPARE(field("Zwinger"), QString("sonnenhof"));
        m_w->BitBtnRueckgaengigClick();

        // "Abbrechen": the new record goes and the animal found is shown.
        answerFound(false);
        newRecordNamed("Aramis vom Sonnenhof");
        watch().nameLeft();
        QCOMPARE(t().state(), State::Browse);
        QCOMPARE(m_w->currentNumber(), m_aramis);
        // The found animal is also selected in the host's list, exactly once.
        QCOMPARE(m_fx->host.listPositions, QList<int>{m_aramis});
        QCOMPARE(s().DBName->text(), QString("Aramis vom Sonnenhof"));
        // Browse state with nothing changed, so saving is off.
        QVERIFY(!m_w->Speichern->isEnabled());
        QCOMPARE(count(), before);
        // The dialog's answer alone decides; no message box is involved.
        QVERIFY(m_messages.isEmpty());

        // With the search off no question comes.
        m_fx->settings.SuchebeiNeuaufnahme = false;
        // Reset, as the earlier parts of this test already showed the dialog twice.
        m_fx->shown = 0;
        newRecordNamed("Aramis vom Sonnenhof");
        watch().nameLeft();
        QCOMPARE(m_fx->shown, 0);
        QCOMPARE(t().state(), State::Insert);
    }

    // Kira is the child in every row. Bella is female and is taken as mother, Aramis is male and
    // is taken as father; Aramis as mother is refused with 218; Kira herself and her son are
    // refused with 225.
    void parentFromThePedigree_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("message"); // 0: taken
        QTest::newRow("mother taken") << "M"
                                      << "Bella vom Sonnenhof" << 0;
        QTest::newRow("father taken") << "V"
                                      << "Aramis vom Sonnenhof" << 0;
        QTest::newRow("wrong sex") << "M"
                                   << "Aramis vom Sonnenhof" << 218;
        QTest::newRow("the child itself") << "M"
                                          << "Kira" << 225;
        QTest::newRow("a descendant of the child") << "V"
                                                   << "Kiras Sohn" << 225;
    }
    void parentFromThePedigree() {
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QFETCH(int, message);
        // Rejecting the dialog means taking the found animal; in pedigree entry its cancel caption
        // reads "Tier laden".
        answerFound(false);
        newRecordNamed(name);
        // The entry state is set after the new record exists and before the name is left, the same
        // order as a click on a new-entry box.
        enterParent(parent.at(0), m_kira);
        watch().nameLeft();
        QCOMPARE(m_cancelCaption, QString("Tier laden"));
        // Taken: the existing animal is shown in browse state, yet saving and undo stay enabled
        // and the entry stays pending until the link is saved.
        if (message == 0) {
            QCOMPARE(t().state(), State::Browse);
            QCOMPARE(field("Name"), name);
            // The link is confirmed by saving.
            QVERIFY(m_w->Speichern->isEnabled());
            QVERIFY(m_w->ButtonUndo->isEnabled());
            QVERIFY(m_messages.isEmpty());
            QVERIFY(m_global->NeuausStb);
            return;
        }
        // Refused: the window stays on the new record, with the name cleared in both the table and
        // the widget.
        QCOMPARE(t().state(), State::Insert);
        QVERIFY(field("Name").isEmpty());
        QVERIFY(s().DBName->text().isEmpty());
        QVERIFY(field("Zwinger").isEmpty()); // nothing derived from the refused name
        if (message == 218) {
            QCOMPARE(m_messages, QList<int>{218});
        } else {
            // The descendant refusal is checked by its text, which is messages 225 and 226 joined
            // by a space.
            QCOMPARE(m_texts, QStringList{qv::MeldungHolen(225) + " " + qv::MeldungHolen(226)});
        }
    }

    void percentOpensTheAnimalSearch() {
        // Only the increase of the host's search counter matters, since earlier tests may already
        // have counted searches.
        const int searches = m_fx->host.animalSearches;
        newRecordNamed("Ar%");
        watch().nameLeft(); // not entering an ancestor: only the kennel
        // Without parent entry, a % in the name opens no search.
        QCOMPARE(m_fx->host.animalSearches, searches);
        m_w->BitBtnRueckgaengigClick();
        newRecordNamed("Ar% Sonnenhof");
        enterParent(QLatin1Char('V'), m_kira);
        watch().nameLeft();
        // In parent entry the same % opens one animal search, and no kennel is derived from
        // "Sonnenhof".
        QCOMPARE(m_fx->host.animalSearches, searches + 1);
        QVERIFY(field("Zwinger").isEmpty());
    }

    // Bruno holds VDH 2 and Asta holds VDH 1. Asta's number, also typed as "vdh 1", asks message
    // 143: Yes moves to Asta, No clears the input on Bruno. Bruno's own number, an empty field and
    // the unused VDH 3 ask nothing and keep the input.
    void studBookNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("another animal's, go there") << "VDH 1" << int(MessageService::Yes) << true;
        QTest::newRow("another animal's, keep") << "vdh 1" << int(MessageService::No) << true;
        QTest::newRow("its own") << "VDH 2" << 0 << false;
        QTest::newRow("cleared") << "" << 0 << false;
        QTest::newRow("unused") << "VDH 3" << 0 << false;
    }
    void studBookNumber() {
        QFETCH(QString, number);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QVERIFY(m_w->position(m_bruno));
        // One queued answer; where no question comes it stays unused and init clears it.
        m_answers << answer;
        // Typed into the field and left towards another one.
        s().DBZuchtbuchNr->setFocus();
        // Selecting everything makes the typed text or Delete replace Bruno's "VDH 2" completely.
        s().DBZuchtbuchNr->selectAll();
        if (number.isEmpty())
            QTest::keyClick(s().DBZuchtbuchNr, Qt::Key_Delete);
        else
            QTest::keyClicks(s().DBZuchtbuchNr, number);
        // Leaving towards the call name field starts the check.
        s().DBRufname->setFocus();
        QCOMPARE(m_messages, asked ? QList<int>{143} : QList<int>{});
        if (!asked) {
            QCOMPARE(m_w->currentNumber(), m_bruno);
            QCOMPARE(field("Zuchtbuchnummer1"), number);
        } else if (answer == MessageService::Yes) {
            QCOMPARE(m_w->currentNumber(), m_asta);
            QCOMPARE(m_fx->host.listPositions, QList<int>{m_asta});
            QCOMPARE(t().state(), State::Browse);
            QCOMPARE(field("Zuchtbuchnummer1"), QString("VDH 1"));
        } else {
            QCOMPARE(m_w->currentNumber(), m_bruno);
            // Answered No: the duplicate is removed from both the field and the widget.
            QVERIFY(field("Zuchtbuchnummer1").isEmpty());
            QVERIFY(s().DBZuchtbuchNr->text().isEmpty());
        }
    }

    void studBookNumberOfANewRecord() {
        newRecordNamed("Cora");
        // A new record given Bruno's number; answering Yes drops it, moves to Bruno in browse
        // state, and tagTmpNeueKatze reads 0 afterwards.
        t().fieldByName("Zuchtbuchnummer1").setAsString("VDH 2");
        m_answers << int(MessageService::Yes);
        watch().studBookNumberLeft();
        QCOMPARE(m_messages, QList<int>{143});
        QCOMPARE(m_w->currentNumber(), m_bruno);
        QCOMPARE(t().state(), State::Browse);
        QCOMPARE(m_w->tagTmpNeueKatze, quint8(0));
    }

    void studBookNumberCheckFailing() {
        // A register that cannot answer: the error goes to the error dialog of the animal table, no
        // question is asked and the input stays.
        QVERIFY(m_w->position(m_bruno));
        t().edit();
        t().fieldByName("Zuchtbuchnummer1").setAsString("VDH 1");
        QString table;
        // Records the table name that the error dialog is given and closes it as accepted.
        m_fx->answerWith<qv::TDBError>([&table](qv::TDBError& d) {
            table = d.Dateiname;
            return int(QDialog::Accepted);
        });
        // A table of the same name that hides the animals' columns.
        qv::Query(*m_db, "CREATE TEMP TABLE catstamm (LaufendeNummer INTEGER)").exec();
        watch().studBookNumberLeft();
        // Dropped right after the call, so the window and later tests see the real columns again.
        qv::Query(*m_db, "DROP TABLE temp.catstamm").exec();
        // The error names the table whose columns were hidden.
        QCOMPARE(table, QString("catstamm"));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_w->currentNumber(), m_bruno);
        QCOMPARE(field("Zuchtbuchnummer1"), QString("VDH 1"));
    }
};

QV_QTEST(NameEntryTest)
#include "NameEntryTest.moc"
