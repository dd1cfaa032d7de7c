// Window tests of the animal record window: the record lifecycle (new, duplicate, save checks, undo,
// delete, refused posts), the age display, the quick inbreeding figures and a picture of the
// master-data page. Messages are answered by a script.

#include "register/CatStamm.h"
#include "register/AnimalPedigreeSource.h"
#include "register/LitterDataPage.h"
#include "register/MasterDataPage.h"
#include "register/TraitsPanel.h"

#include "ServicesFixture.h"
#include "controls/DBCheckBox.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBError.h"
#include "controls/DBGrid.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DBRadioGroup.h"
#include "controls/DBText.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using qv::MessageService;

// One window, database and fixture serve every slot; Qt Test runs the private slots in declaration
// order, and some slots rely on what earlier ones stored, such as the call name "Asti2" written by
// editPostedOnMove and read back in screenshotOfTheMasterPage.
class CatStammTest : public QObject {
    Q_OBJECT

private:
    // Holds the data folder for the whole run; the folder and the database files in it go away
    // with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<qv::Database> m_db;
    // Declared after m_db, so it is destroyed first; it is built on *m_db and must not outlive it.
    std::unique_ptr<qv::test::ServicesFixture> m_fx;
    // Not owned: it points into the fixture's settings and is valid only while m_fx lives, so
    // slots change settings through it.
    tsysteminfo* m_info = nullptr;
    // Declared last, so it is destroyed before the fixture and the database it uses.
    std::unique_ptr<TCatStamm> m_w;
    // init clears these three lists before each slot, so a slot sees only the messages its own
    // actions raised.
    QList<int> m_messages; // numbers of the messages shown (0 for a given text)
    QStringList m_texts;   // their texts
    QList<int> m_answers;  // answers, in order; Ok when the script is used up
    // Record numbers filled in initTestCase; every later slot addresses the sample animals by
    // them, not by name.
    qint64 m_bella = 0, m_arko = 0, m_asta = 0, m_old = 0;

    // Reads one column of one animal straight from storage, not from the window's table, so a
    // check shows what was really posted; with no such row it returns an invalid QVariant, which
    // isNull() reports as null.
    QVariant value(qint64 number, const QString& feld) {
        // The column name goes into the SQL inside double quotes, so names such as "Züchter" can
        // be read.
        qv::Query q(*m_db, QStringLiteral("SELECT \"%1\" FROM catstamm WHERE LaufendeNummer = :n").arg(feld));
        q.bindValue("n", number);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }
    // Counts every animal; slots compare with a count taken before their action because earlier
    // slots add and remove animals.
    int anzahl() {
        qv::Query q(*m_db, QStringLiteral("SELECT count(*) FROM catstamm"));
        q.open();
        return q.value(0, 0).toInt();
    }
    // Takes a "(columns) VALUES (...)" clause, runs the insert and returns the highest
    // LaufendeNummer as the new animal's number.
    qint64 insert(const QString& values) {
        m_db->exec(QStringLiteral("INSERT INTO catstamm ") + values);
        qv::Query q(*m_db, QStringLiteral("SELECT max(LaufendeNummer) FROM catstamm"));
        q.open();
        return q.value(0, 0).toLongLong();
    }
    // The window's table holds the unposted state: its state() tells Insert, Edit or Browse, and
    // its fields hold typed values before any save.
    qv::Table& t() { return *m_w->DBCatStamm(); }
    MasterDataPage& s() { return *m_w->masterDataPage(); }
    // The current field value as text from the window's table, which may differ from value() until
    // the record is posted.
    QString feld(const char* name) { return t().fieldByName(QString::fromUtf8(name)).asString(); }
    // Focus, select all, then key clicks: the typed text replaces the old content and arrives
    // through the editor's normal input path, which is what puts the table in Edit in
    // editPostedOnMove.
    void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

private slots:
    void initTestCase() {
        // German locale first, so date and age texts such as "10.01.2024" and "3 Jahre 2 Monate"
        // come out in the form the slots compare.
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
        m_fx->usePickers();
        m_info = &m_fx->settings;

        // In the fresh data folder these are addresses 1 and 2; Asta refers to them as breeder 1
        // and owner 2, and the address picker below returns 2. The country "D" shows as a prefix
        // to the postcode, the other country on a line of its own.
        m_db->exec("INSERT INTO adr_dat (Name, Vorname, Strasse, Plz, Ort, Land, Telefon) VALUES "
                   "('Brandt', 'Helga', 'Am Deich 4', '25980', 'Sylt', 'D', '04651 1234'),"
                   "('Kowalski', 'Jan', 'Lindenweg 12', '1010', 'Wien', 'Österreich', '')");
        // The own address; it stands in the owner box when an animal has status 1, as
        // ownAnimalShowsOwnAddress shows.
        m_db->exec(
            "UPDATE eigen SET Name = 'Hansen', Vorname = 'Inga', Strasse = 'Feldweg 2', PLZ = '24103', "
            "Ort = 'Kiel', Land = 'D'");
        // The only trait; linked to Arko below, it appears after his name as "Arko vom Deich --
        // HD-A".
        m_db->exec("INSERT INTO merkmale (Bezeichnung, farbe, Kuerzel) VALUES ('HD frei', 65280, 'HD-A')");
        // Grandparents with a common ancestor, so that the sample animal is inbred.
        const qint64 ahn = insert("(Name, Geschlecht) VALUES ('Urahn vom Deich', '1')");
        const qint64 gm1 = insert("(Name, Geschlecht) VALUES ('Gerda vom Deich', '2')");
        const qint64 gm2 = insert("(Name, Geschlecht) VALUES ('Greta vom Deich', '2')");
        // Arko and Bella both have ahn as father, so their daughter Asta has the same ancestor on
        // both sides and the quick inbreeding figures are not empty.
        m_arko = insert(QStringLiteral("(Name, Geschlecht, Vater, Mutter, GebDatum, Status) VALUES "
                                       "('Arko vom Deich', '1', %1, %2, '2015-04-01', 3)")
                            .arg(ahn)
                            .arg(gm1));
        m_bella = insert(QStringLiteral("(Name, Geschlecht, Vater, Mutter, GebDatum, Status) VALUES "
                                        "('Bella vom Deich', '2', %1, %2, '2016-05-02', 3)")
                             .arg(ahn)
                             .arg(gm2));
        m_db->exec(QStringLiteral(
                       "INSERT INTO katzemerkmal (Katze, Merkmal) SELECT %1, LaufendeNummer FROM merkmale "
                       "WHERE Kuerzel = 'HD-A'")
                       .arg(m_arko));
        // Asta fills nearly every column, so the master page and the duplicate slot can check each
        // field; a birth date three years and two months back yields the age text "3 Jahre 2
        // Monate".
        m_asta = insert(
            QStringLiteral(
                "(Name, Zwinger, Rufname, Rasse, Geschlecht, GebDatum, FellFarbe, Augenfarbe, "
                "Zuchtbuchnummer1, "
                "Zuchtbuchnummer2, AndereRegistrierung, Vater, Mutter, Status, \"Züchter\", Besitzer, "
                "Bemerkung, "
                "ChipNr, Tests, TaetoNr, Fellart, Rute, Wurfzahl, zzlDatum, Groesse, Gewicht, Blutgruppe) "
                "VALUES "
                "('Asta vom Deich', 'vom Deich', 'Asti', 2, '2', '%1', 'schwarz-lohfarben', 'braun', 'VDH "
                "12345/21', "
                "'ÖKV 7788', 1, %2, %3, 2, 1, 2, 'Sehr ruhige Hündin, liebt Wasser und lange Spaziergänge am "
                "Strand', "
                "'276098106543210', 'HD-A, ED-0, PRA frei', 'DE-T 4711', 1, 'Säbelrute', '6', '2024-01-10', "
                "'52 cm', '24 kg', 'DEA 1.1')")
                .arg(QDate::currentDate().addYears(-3).addMonths(-2).toString(Qt::ISODate))
                .arg(m_arko)
                .arg(m_bella));
        // Born 26 years ago with no death date: the age display treats this animal as deceased.
        m_old = insert(
            QStringLiteral("(Name, Geschlecht, GebDatum, Status) VALUES ('Zeus der Alte', '1', '%1', 2)")
                .arg(QDate::currentDate().addYears(-26).toString(Qt::ISODate)));

        // Records number and text of each message and takes the next scripted answer from the
        // front; with the script used up it answers Ok.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            m_texts << r.text;
            return m_answers.isEmpty() ? int(MessageService::Ok) : m_answers.takeFirst();
        });
        // Each address search picks address 2, whatever it is asked.
        m_fx->pickers.address = [] {
            return std::optional<qv::AddressChoice>(
                qv::AddressChoice{2, "Kowalski", "Jan", "Lindenweg 12", "1010", "Wien", "Österreich", ""});
        };
        // Built only after the presenter and pickers are set, so messages and searches during
        // construction already go to the script.
        m_w = std::make_unique<TCatStamm>(m_fx->services);
        m_w->resize(1180, 640);
        m_w->show();
        // Waiting for exposure makes isVisible() checks meaningful; a child of an unshown window
        // always reports false.
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    // Before each slot: no recorded messages or answers, no host notifications, saving without a
    // question (speichern on), the pedigree engine idle, and Asta on screen.
    void init() {
        m_messages.clear();
        m_texts.clear();
        m_answers.clear();
        m_fx->host.listPositions.clear();
        m_fx->host.counts.clear();
        m_info->speichern = true;
        m_fx->host.running = false;
        QVERIFY(m_w->position(int(m_asta)));
    }
    // Window first, then fixture; the presenter is cleared so no later message calls into this
    // destroyed object.
    void cleanupTestCase() {
        m_w.reset();
        m_fx.reset();
        MessageService::setPresenter({});
    }

    // The dog layout: ten pages, genetics and RF code hidden, inbreeding, tattoo and zzlDatum
    // shown, sex buttons in two columns.
    void tenPagesAndDogLayout() {
        QCOMPARE(m_w->TabbedNotebook1->count(), 10);
        QCOMPARE(m_w->TabbedNotebook1->tabText(0), QString("&Stammdaten"));
        QCOMPARE(m_w->TabbedNotebook1->tabText(9), QString("Zuchtwert"));
        QVERIFY(!s().GroupBoxGenetics->isVisible());
        QVERIFY(!s().RFCodeEdit->isVisible());
        QVERIFY(s().GroupBoxInbreeding->isVisible());
        QVERIFY(s().DBTattoo->isVisible());
        QVERIFY(s().DBzzlDatum->isVisible());
        QCOMPARE(s().Geschlecht->columns(), 2);
    }

    // Shown after init positioned on Asta: the father with his trait, both addresses, the remark
    // shortened with "..." on the info button, and an entry "name {number}" in the host's recent
    // list; with nothing changed, Speichern is off.
    void showsTheAnimal() {
        QCOMPARE(s().DBName->text(), QString("Asta vom Deich"));
        QVERIFY(m_w->caption().startsWith("Asta vom Deich, "));
        QVERIFY(m_w->caption().endsWith(", schwarz-lohfarben"));
        QCOMPARE(s().DBVater->text(), QString("Arko vom Deich -- HD-A"));
        QCOMPARE(s().DBMutter->text(), QString("Bella vom Deich"));
        QCOMPARE(s().AdresseZuechter->toPlainText(),
                 QString("Brandt, Helga\nAm Deich 4\nD-25980 Sylt\n04651 1234"));
        QCOMPARE(s().AdresseBesitzer->toPlainText(),
                 QString("Kowalski, Jan\nLindenweg 12\n1010 Wien\nÖsterreich"));
        QCOMPARE(s().DBLookupComboBoxRasse->currentText(), QString("Afghanischer Windhund"));
        QCOMPARE(s().DBLookupComboStatus->currentText(), QString("Neu"));
        QCOMPARE(s().ButtonInfo->text(), QString("Sehr ruhige Hündin, liebt Wasser und ..."));
        QCOMPARE(s().LabelCurrentAge->text(), QString("3 Jahre 2 Monate"));
        QVERIFY(!s().LabelDeathMark->isVisible());
        // Parents share a grandfather: quick figures through the engine.
        QVERIFY(!s().InzuchtAnz->text().isEmpty());
        QVERIFY(!s().AhnenverlustAnz->text().isEmpty());
        QVERIFY(m_fx->host.recent.contains(QString("Asta vom Deich {%1}").arg(m_asta)));
        QVERIFY(!m_w->Speichern->isEnabled());
    }

    // Status 1 makes Bella an own animal, so the owner box shows the own address; status 3 is
    // restored so later slots see Bella as before.
    void ownAnimalShowsOwnAddress() {
        m_db->exec(QStringLiteral("UPDATE catstamm SET Status = 1 WHERE LaufendeNummer = %1").arg(m_bella));
        QVERIFY(m_w->position(int(m_bella)));
        QCOMPARE(s().AdresseBesitzer->toPlainText(), QString("Hansen, Inga\nFeldweg 2\nD-24103 Kiel"));
        m_db->exec(QStringLiteral("UPDATE catstamm SET Status = 3 WHERE LaufendeNummer = %1").arg(m_bella));
    }

    // The deceased mark replaces the current age for the 26-year-old animal.
    void ageDisplay() {
        QVERIFY(m_w->position(int(m_old)));
        // Older than 25 years without a death date: shown as deceased, no current age.
        QVERIFY(s().LabelDeathMark->isVisible());
        QVERIFY(!s().LabelCurrentAge->isVisible());
        QVERIFY(m_w->Alter->text().isEmpty());
        // A death date gives the age reached.
        t().edit();
        // Death date = birth + 12 years 3 months; the age field follows the edit at once, before
        // any post, and undo empties it again.
        t().fieldByName("Toddatum").setAsDate(t().fieldByName("GebDatum").asDate().addYears(12).addMonths(3));
        QCOMPARE(m_w->Alter->text(), QString("12 Jahre 3 Monate"));
        QVERIFY(s().LabelDeathMark->isVisible());
        m_w->BitBtnRueckgaengigClick();
        QVERIFY(m_w->Alter->text().isEmpty());
    }

    // New records take colour, breed and coat type from the settings defaults; they are reset at
    // the end so the KatzeNew calls in later slots start without them.
    void newSaveFindsItInTheList() {
        m_info->FarbeStandardeinstellung = "rot";
        m_info->RasseStandardeinstellung = 5;
        m_info->HaarartStandardeinstellung = 2;
        const int previous = anzahl();
        m_w->KatzeNew();
        QCOMPARE(t().state(), qv::Table::State::Insert);
        QCOMPARE(m_w->caption(), qv::MeldungHolen(14));
        // The animal shown before the new record, here Asta from init; undo returns to it.
        QCOMPARE(m_w->tmpTiervorNeuaufnahme, int(m_asta));
        QCOMPARE(feld("Status"), QString("2"));
        QCOMPARE(feld("FellFarbe"), QString("rot"));
        QCOMPARE(feld("Rasse"), QString("5"));
        QCOMPARE(feld("Fellart"), QString("2"));
        QVERIFY(!t().fieldByName("AndereRegistrierung").asBoolean());
        QVERIFY(s().AdresseZuechter->toPlainText().isEmpty());
        QVERIFY(s().InzuchtAnz->text().isEmpty());
        QVERIFY(m_w->ButtonUndo->isEnabled());
        type(s().DBName, "Cito vom Deich");
        // Button 0 stores sex "1" (checked below); button 1 stores "2", the sex Asta shows in the
        // master-page check.
        s().Geschlecht->button(0)->click();
        m_w->SpeichernClick();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(t().state(), qv::Table::State::Browse);
        const int num = m_w->currentNumber();
        QVERIFY(num > 0);
        QCOMPARE(value(num, "Name").toString(), QString("Cito vom Deich"));
        QCOMPARE(value(num, "Geschlecht").toString(), QString("1"));
        QCOMPARE(value(num, "Status").toInt(), 2);
        QCOMPARE(anzahl(), previous + 1);
        // The host hears of the save once, with the new number, and gets the new total.
        QCOMPARE(m_fx->host.listPositions, QList<int>{num});
        QCOMPARE(m_fx->host.counts.last(), previous + 1);
        QCOMPARE(m_w->tagTmpNeueKatze, quint8(0));
        QVERIFY(m_w->HundGespeichert);
        QCOMPARE(m_w->caption(), QString("Cito vom Deich, rot"));
        m_info->FarbeStandardeinstellung.clear();
        m_info->RasseStandardeinstellung = 0;
        m_info->HaarartStandardeinstellung = 0;
    }

    // Duplicate: name plus " Kopie", parents still shown, the fields listed below copied and the
    // others left empty; AndereRegistrierung becomes 0 although Asta has 1.
    void duplicateCopiesExactlyTheListedFields() {
        m_w->Katzekopieren1Click();
        QCOMPARE(t().state(), qv::Table::State::Insert);
        QCOMPARE(s().DBName->text(), QString("Asta vom Deich Kopie"));
        QCOMPARE(m_w->caption(), qv::MeldungHolen(14));
        QCOMPARE(s().DBVater->text(), QString("Arko vom Deich -- HD-A"));
        m_w->SpeichernClick();
        const int copy = m_w->currentNumber();
        QVERIFY(copy > 0 && copy != m_asta);
        const QStringList copied{"Geschlecht", "GebDatum", "FellFarbe", "Augenfarbe", "Vater",
                                 "Mutter",     "Züchter",  "Besitzer",  "Zwinger",    "Rasse",
                                 "Status",     "Wurfzahl", "TaetoNr",   "Fellart",    "Rute"};
        for (const QString& f : copied)
            QVERIFY2(value(copy, f) == value(m_asta, f) && !value(m_asta, f).isNull(), qPrintable(f));
        QCOMPARE(value(copy, "Name").toString(), QString("Asta vom Deich Kopie"));
        for (const char* f : {"Rufname", "Zuchtbuchnummer1", "Zuchtbuchnummer2", "ChipNr", "Tests",
                              "Bemerkung", "zzlDatum", "Groesse", "Gewicht", "Blutgruppe"})
            QVERIFY2(value(copy, f).isNull(), f);
        QCOMPARE(value(copy, "AndereRegistrierung").toInt(), 0);
    }

    // Rows: no name asks message 148, no sex asks 169, and with speichern off a complete record
    // asks 29. On 148 or 169, No keeps the input and Yes discards it; on 29, No discards and Yes
    // stores.
    void saveChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withSex");
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("staysNew");
        QTest::addColumn<bool>("stored");
        const int yes = MessageService::Yes, no = MessageService::No;
        QTest::newRow("ohne Namen, Nein") << "" << true << true << no << 148 << true << false;
        QTest::newRow("ohne Namen, Ja verwirft") << "" << true << true << yes << 148 << false << false;
        QTest::newRow("ohne Geschlecht, Nein") << "Dora" << false << true << no << 169 << true << false;
        QTest::newRow("ohne Geschlecht, Ja verwirft")
            << "Dora" << false << true << yes << 169 << false << false;
        QTest::newRow("Rückfrage, Nein verwirft") << "Dora" << true << false << no << 29 << false << false;
        QTest::newRow("Rückfrage, Ja speichert") << "Dora" << true << false << yes << 29 << false << true;
    }
    // Each row opens a new record, types what the row gives, answers one message and then checks
    // what was stored and where the window stands.
    void saveChecks() {
        QFETCH(QString, name);
        QFETCH(bool, withSex);
        QFETCH(bool, speichern);
        QFETCH(int, answer);
        QFETCH(int, message);
        QFETCH(bool, staysNew);
        QFETCH(bool, stored);
        m_info->speichern = speichern;
        const int previous = anzahl();
        m_w->KatzeNew();
        if (!name.isEmpty()) type(s().DBName, name);
        if (withSex) s().Geschlecht->button(1)->click();
        // Exactly one answer: a second message in the same save would receive Ok and show up in
        // m_messages.
        m_answers = {answer};
        m_w->SpeichernClick();
        QCOMPARE(m_messages, QList<int>{message});
        QCOMPARE(t().state() == qv::Table::State::Insert, staysNew);
        QCOMPARE(anzahl(), previous + (stored ? 1 : 0));
        if (staysNew) {
            // The input stays on screen; undo returns to the animal shown before.
            QCOMPARE(s().DBName->text(), name);
            QVERIFY(m_w->Speichern->isEnabled());
            // Undo ends the kept insert; without it the next slot would begin in Insert state.
            m_w->BitBtnRueckgaengigClick();
        } else if (!stored) {
            QVERIFY(!m_w->Speichern->isEnabled());
            QVERIFY(!m_w->ButtonUndo->isEnabled());
        }
        // Every row that stores nothing ends back on the animal shown before the new record.
        if (!stored) QCOMPARE(m_w->currentNumber(), int(m_asta));
    }

    // The sex check also guards edits: with sex cleared, "No" keeps the edit open and storage
    // still holds "2"; undo puts "2" back in the table.
    void editWithoutSexIsNeverSaved() {
        t().edit();
        t().fieldByName("Geschlecht").clear();
        m_answers = {MessageService::No};
        QVERIFY(!m_w->saveInput());
        QCOMPARE(m_messages, QList<int>{169});
        QCOMPARE(value(m_asta, "Geschlecht").toString(), QString("2"));
        m_w->BitBtnRueckgaengigClick();
        QCOMPARE(feld("Geschlecht"), QString("2"));
    }

    // Moving with the navigator posts the new record first; the missing sex raises 169, "No" keeps
    // the insert and the move does not happen.
    void refusedPostKeepsAnimalWhenMoving() {
        m_w->KatzeNew();
        type(s().DBName, "Emil");
        m_answers = {MessageService::No};
        m_w->DBNavigatorSpec1->button(nbNext)->click();
        QCOMPARE(m_messages, QList<int>{169});
        QCOMPARE(t().state(), qv::Table::State::Insert);
        QCOMPARE(s().DBName->text(), QString("Emil"));
        // Choosing another page posts as well; refused, the master-data page stays.
        m_answers = {MessageService::No};
        // Changing the page also posts; refused, the notebook returns to page 0.
        m_w->TabbedNotebook1->setCurrentIndex(3);
        QCOMPARE(m_w->TabbedNotebook1->currentIndex(), 0);
        QCOMPARE(t().state(), qv::Table::State::Insert);
        m_w->BitBtnRueckgaengigClick();
        QCOMPARE(m_w->currentNumber(), int(m_asta));
    }

    // With speichern on, an edit is posted on moving without a question, and Speichern turns off
    // on the next animal.
    void editPostedOnMove() {
        type(s().DBRufname, "Asti2");
        QCOMPARE(t().state(), qv::Table::State::Edit);
        QVERIFY(m_w->Speichern->isEnabled());
        m_w->DBNavigatorSpec1->button(nbNext)->click();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(value(m_asta, "Rufname").toString(), QString("Asti2"));
        QVERIFY(m_w->currentNumber() != int(m_asta));
        QVERIFY(!m_w->Speichern->isEnabled());
    }

    void parentSearchAndAddress() {
        // The checks sit in an immediately called inner lambda because QCOMPARE leaves its
        // function with a plain return on failure, which the outer lambda returning an optional
        // cannot do.
        m_fx->pickers.animal = [this](const qv::AnimalSearchRequest& r) {
            [&] {
                QCOMPARE(int(r.mode), 3);
                QCOMPARE(r.activeControl, QString("Suchew"));
                QCOMPARE(r.animalNumber, int(m_asta));
                QCOMPARE(r.animalName, QString("Asta vom Deich"));
            }();
            return std::optional<qv::AnimalChoice>(qv::AnimalChoice{int(m_bella), "Bella vom Deich"});
        };
        // SucheClick(false) fills the mother from the picker and puts the record in Edit.
        m_w->SucheClick(false);
        QCOMPARE(t().state(), qv::Table::State::Edit);
        QCOMPARE(feld("Mutter"), QString::number(m_bella));
        QCOMPARE(s().DBMutter->text(), QString("Bella vom Deich"));
        // AdrSucheClick(true) sets the breeder to the picked address 2; undo restores breeder 1,
        // and the animal picker is cleared for later slots.
        m_w->AdrSucheClick(true);
        QCOMPARE(feld("Züchter"), QString("2"));
        QCOMPARE(s().AdresseZuechter->toPlainText(),
                 QString("Kowalski, Jan\nLindenweg 12\n1010 Wien\nÖsterreich"));
        m_w->BitBtnRueckgaengigClick();
        QCOMPARE(feld("Züchter"), QString("1"));
        m_fx->pickers.animal = nullptr;
    }

    // While the host reports the engine running, a refresh skips the quick figures and does not
    // count a run; once idle, the same refresh fills them.
    void inbreedingSkippedWhileEngineBusy() {
        m_fx->host.running = true;
        const int runs = m_w->inbreedingRuns();
        m_w->TitelKatzeNeu(false);
        QVERIFY(s().InzuchtAnz->text().isEmpty());
        QCOMPARE(m_w->inbreedingRuns(), runs);
        m_fx->host.running = false;
        m_w->TitelKatzeNeu(false);
        QVERIFY(!s().InzuchtAnz->text().isEmpty());
    }

    // A long line of descent with quick figures over 40 generations: the figures must still come
    // out for the youngest animal.
    void quickFiguresReadOnlyTheAncestors() {
        // 40 generations of one line, each animal a child of the two before it.
        qint64 a = insert("(Name, Geschlecht) VALUES ('Linie 0', '1')");
        qint64 b = insert("(Name, Geschlecht) VALUES ('Linie 1', '2')");
        // g runs from 2 to 41, adding 40 animals; a and b slide along, so each new animal's
        // parents are the two before it and b ends as the youngest.
        for (int g = 2; g < 42; ++g) {
            const qint64 c =
                insert(QStringLiteral("(Name, Geschlecht, Vater, Mutter) VALUES ('Linie %1', '%2', %3, %4)")
                           .arg(g)
                           .arg(g % 2 ? "2" : "1")
                           .arg(g % 2 ? a : b)
                           .arg(g % 2 ? b : a));
            a = b;
            b = c;
        }
        // Restored to 5 at the end of the slot.
        m_info->InzuchtStdgenerationen = 40;
        qv::AnimalPedigreeSource source(*m_db);
        QVERIFY(source.animal(int(b)) != nullptr);
        QVERIFY(m_w->position(int(b)));
        QVERIFY(!s().InzuchtAnz->text().isEmpty());
        QVERIFY(!s().AhnenverlustAnz->text().isEmpty());
        m_info->InzuchtStdgenerationen = 5;
    }

    // Delete asks with the name in << >> before message 15: "No" keeps the animal, "Yes" removes
    // it, reports the new total and one list position, and leaves the window on another animal.
    void deleteAsksAndRemoves() {
        const qint64 weg = insert("(Name, Geschlecht) VALUES ('Weg damit', '1')");
        QVERIFY(m_w->position(int(weg)));
        const int previous = anzahl();
        m_answers = {MessageService::No};
        m_w->loeschenClick();
        QCOMPARE(anzahl(), previous);
        QCOMPARE(m_texts.value(0), QString("<<Weg damit>>\n") + qv::MeldungHolen(15));
        m_answers = {MessageService::Yes};
        m_w->loeschenClick();
        QCOMPARE(anzahl(), previous - 1);
        QVERIFY(value(weg, "Name").isNull());
        QCOMPARE(m_fx->host.counts.last(), previous - 1);
        QCOMPARE(m_fx->host.listPositions.size(), 1);
        QVERIFY(m_w->currentNumber() != int(weg));
    }

    // Field values of Asta as the page shows them; the call name is "Asti2" because
    // editPostedOnMove stored it.
    void screenshotOfTheMasterPage() {
        QVERIFY(m_w->position(int(m_asta)));
        QTest::qWait(50);
        // The picture for a look at the layout, when QV_SCREENSHOT_DIR names a folder.
        if (const QString target = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !target.isEmpty())
            QVERIFY(m_w->grab().save(target + "/catstamm_stammdaten.png"));
        // Every field of the sample animal is on the page.
        QCOMPARE(s().DBzwinger->text(), QString("vom Deich"));
        QCOMPARE(s().DBRufname->text(), QString("Asti2"));
        QCOMPARE(s().DBZuchtbuchNr->text(), QString("VDH 12345/21"));
        QVERIFY(s().DBAndereRegistrierung->isChecked());
        QVERIFY(s().Geschlecht->button(1)->isChecked());
        QCOMPARE(s().DBComboBoxFarbe->currentText(), QString("schwarz-lohfarben"));
        QCOMPARE(s().DBComboBoxAugenfarbe->currentText(), QString("braun"));
        QVERIFY(!s().DBLookupComboBoxFellart->currentText().isEmpty());
        QCOMPARE(s().DBRute->text(), QString("Säbelrute"));
        QCOMPARE(s().DBTattoo->text(), QString("DE-T 4711"));
        QCOMPARE(s().DBChipNumber->text(), QString("276098106543210"));
        QCOMPARE(s().DBTests->text(), QString("HD-A, ED-0, PRA frei"));
        QCOMPARE(s().DBSize->text(), QString("52 cm"));
        QCOMPARE(s().DBWeight->text(), QString("24 kg"));
        QCOMPARE(s().DBzzlDatum->text(), QString("10.01.2024"));
        QVERIFY(!s().DBGebDatum->text().isEmpty());
    }

    // Last: a repair of the indexes from the animal window ends the program after the restart notice.
    void dogTitles() {
        // Title numbers stored for an animal, sorted so the comparison does not depend on the
        // order of ticking.
        auto stored = [this](qint64 animal) {
            qv::Query q(*m_db, QStringLiteral("SELECT Titel FROM titelhund WHERE Hund = :h ORDER BY Titel"));
            q.bindValue("h", animal);
            q.open();
            QList<qint64> out;
            for (const auto& r : q.rows())
                out << r[0].toLongLong();
            return out;
        };
        // Each box carries its catalogue title number in the dynamic property titleNumber.
        auto number = [](QCheckBox* box) { return box->property("titleNumber").toLongLong(); };
        qv::Query n(*m_db, QStringLiteral("SELECT COUNT(*) FROM titelbez"));
        n.open();
        QList<QCheckBox*> boxes = m_w->titleBoxes();
        // One box per catalogue title, and the window's counter agrees.
        QCOMPARE(boxes.size(), n.value(0, 0).toInt());
        QCOMPARE(m_w->zaehlerTitel, boxes.size());
        // Two boxes per row: five titles take three rows.
        auto* grid = qobject_cast<QGridLayout*>(s().TitleBoxHost->layout());
        // Box k sits at row k / 2, column k % 2, e.g. box 4 at row 2, column 0; the loop needs at
        // least five titles in the catalogue.
        for (int k = 0; k < 5; ++k) {
            int row = 0, column = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(boxes[k]), &row, &column, &rs, &cs);
            QCOMPARE(row, k / 2);
            QCOMPARE(column, k % 2);
        }
        QVERIFY(std::none_of(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isChecked(); }));

        // Ticked and left with "No": nothing stored, and back on the animal the boxes show the truth.
        m_info->speichern = false;
        boxes[0]->click();
        boxes[2]->click();
        QVERIFY(m_w->Speichern->isEnabled());
        m_answers = {MessageService::No};
        QVERIFY(m_w->position(int(m_arko)));
        QCOMPARE(m_messages, QList<int>{29});
        QVERIFY(stored(m_asta).isEmpty());
        QVERIFY(m_w->position(int(m_asta)));
        QVERIFY(!boxes[0]->isChecked() && !boxes[2]->isChecked());

        // "Speichern" with only titles changed asks once.
        m_messages.clear();
        boxes[0]->click();
        m_answers = {MessageService::Yes};
        m_w->SpeichernClick();
        QCOMPARE(m_messages, QList<int>{29});
        QCOMPARE(stored(m_asta), QList<qint64>{number(boxes[0])});
        QVERIFY(boxes[0]->isChecked());

        // Record and titles changed together: one question for the one save.
        m_messages.clear();
        type(s().DBRufname, "Astilein");
        boxes[1]->click();
        // Two answers are scripted but only one message may appear: the record and its titles go
        // in one save with one question.
        m_answers = {MessageService::Yes, MessageService::No};
        m_w->SpeichernClick();
        QCOMPARE(m_messages, QList<int>{29});
        QCOMPARE(value(m_asta, "Rufname").toString(), QString("Astilein"));
        QList<qint64> both{number(boxes[0]), number(boxes[1])};
        std::sort(both.begin(), both.end());
        QCOMPARE(stored(m_asta), both);

        // With `speichern` on, an untick is stored on moving without a question.
        m_info->speichern = true;
        m_messages.clear();
        boxes[0]->click();
        QVERIFY(m_w->position(int(m_arko)));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(stored(m_asta), QList<qint64>{number(boxes[1])});

        // A new catalogue title gets a box in its place; the animal's titles stay ticked.
        m_db->exec("INSERT INTO titelbez (Sortierung, Titel, Kuerzel) VALUES (0, 'Neuer Titel', 'N.T.')");
        QVERIFY(m_w->position(int(m_asta)));
        // The rebuild reads the catalogue again; the new title, sorted 0, comes first, and ticks
        // follow what is stored. n was not reopened, so it still holds the old count.
        m_w->titleCatalogueChanged();
        boxes = m_w->titleBoxes();
        QCOMPARE(boxes.first()->text(), QString("N.T."));
        QCOMPARE(boxes.size(), n.value(0, 0).toInt() + 1);
        for (QCheckBox* b : boxes)
            QCOMPARE(b->isChecked(), stored(m_asta).contains(number(b)));
        // Removes the titles and the added catalogue entry, then rebuilds the boxes, so later
        // slots see the original catalogue.
        m_db->exec("DELETE FROM titelhund");
        m_db->exec("DELETE FROM titelbez WHERE Kuerzel = 'N.T.'");
        m_w->titleCatalogueChanged();
    }

    // The traits panel on page 3 follows the animal shown: Arko's one trait, none for Bella.
    void traitsOnTheAdditionalInfoPage() {
        TraitsPanel& p = *m_w->traitsPanel();
        // The animal's trait is shown with its name in the chooser.
        m_w->TabbedNotebook1->setCurrentIndex(3);
        QVERIFY(m_w->position(int(m_arko)));
        QCOMPARE(p.DBLookupComboBoxMerkmal->currentText(), QString("HD frei"));
        QCOMPARE(p.DBGridMerkmale->model()->rowCount(), 1);
        // Another animal without traits: the grid follows it and shows none.
        QVERIFY(m_w->position(int(m_bella)));
        QCOMPARE(p.DBGridMerkmale->model()->rowCount(), 0);
        m_w->TabbedNotebook1->setCurrentIndex(0);
        QVERIFY(m_w->position(int(m_asta)));
        auto count = [this] {
            qv::Query q(*m_db,
                        QStringLiteral("SELECT COUNT(*) FROM katzemerkmal WHERE Katze = %1").arg(m_asta));
            q.open();
            return q.value(0, 0).toInt();
        };
        const int before = count();
        // A row saved without a trait goes without a word.
        p.BitBtnMerkmalNeuClick();
        QVERIFY(p.BitBtnMerkmalRueckgaengig->isEnabled());
        QVERIFY(p.postPending());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(count(), before);
        // With `speichern` off the save asks; "No" drops the row, "Yes" keeps it and recolours the list.
        m_info->speichern = false;
        // First pass "No", second "Yes": each opens a row with trait 1 and asks 29; only the
        // second stores, and the list positions cleared per pass end up holding Asta alone.
        for (int answer : {int(MessageService::No), int(MessageService::Yes)}) {
            m_messages.clear();
            m_fx->host.listPositions.clear();
            p.BitBtnMerkmalNeuClick();
            p.dataSource()->table()->fieldByName(QStringLiteral("Merkmal")).setAsInteger(1);
            m_answers = {answer};
            QVERIFY(p.postPending());
            QCOMPARE(m_messages, QList<int>{29});
        }
        QCOMPARE(count(), before + 1);
        QCOMPARE(m_fx->host.listPositions, QList<int>{int(m_asta)});
        QVERIFY(!p.BitBtnMerkmalRueckgaengig->isEnabled());
        // Deleting asks message 28.
        m_messages.clear();
        // The stored row must be current before deleting, which asks message 28.
        QVERIFY(p.dataSource()->table()->locate(QStringLiteral("Merkmal"), {1}));
        m_answers = {MessageService::Yes};
        p.BitBtnMerkmalLoeschenClick();
        QCOMPARE(m_messages, QList<int>{28});
        QCOMPARE(count(), before);
    }

    // The litter data page follows the animal: another animal or a duplicate shows the littermates again.
    // Copying the litter size asks once; the animal's typed litter size is saved without a second question.
    void litterPageInTheWindow() {
        // Same parents and birth date as Asta, so Anton is her littermate.
        const qint64 anton =
            insert(QStringLiteral("(Name, Geschlecht, Vater, Mutter, GebDatum, Status) VALUES "
                                  "('Anton vom Deich', '1', %1, %2, '%3', 2)")
                       .arg(m_arko)
                       .arg(m_bella)
                       .arg(value(m_asta, QStringLiteral("GebDatum")).toString()));
        LitterDataPage& p = *m_w->litterDataPage();
        m_w->TabbedNotebook1->setCurrentIndex(4);
        // After the mother's-side button the page shows littermates again once another animal
        // comes up.
        p.BitBtnGeschwMutterClick();
        QVERIFY(m_w->position(int(m_arko)));
        QCOMPARE(p.mode(), qv::siblings::Mode::Littermates);
        QVERIFY(m_w->position(int(m_asta)));
        // Earlier tests may have saved copies of Asta, littermates as well.
        QVERIFY(std::any_of(p.siblingRows().begin(), p.siblingRows().end(),
                            [anton](const qv::siblings::Row& r) { return r.number == anton; }));

        // With speichern off, copying the typed litter size 7 asks once and then saves it for Asta
        // and her littermate; Asta's own typed value needs no second question.
        m_info->speichern = false;
        type(p.DBEditWurfzahl, QStringLiteral("7"));
        m_answers = {MessageService::Yes};
        p.BitBtnUebernahmeClick();
        QCOMPARE(m_messages, QList<int>{29});
        QCOMPARE(value(m_asta, QStringLiteral("Wurfzahl")).toString(), QStringLiteral("7"));
        QCOMPARE(value(anton, QStringLiteral("Wurfzahl")).toString(), QStringLiteral("7"));

        // A duplicate brings the page back to littermates; afterwards Anton goes and Asta's litter
        // size returns to "6" from initTestCase.
        p.BitBtnGeschwVaterClick();
        m_w->Katzekopieren1Click();
        QCOMPARE(p.mode(), qv::siblings::Mode::Littermates);
        m_w->BitBtnRueckgaengigClick();
        m_db->exec(QStringLiteral("DELETE FROM catstamm WHERE LaufendeNummer = %1").arg(anton));
        m_db->exec(
            QStringLiteral("UPDATE catstamm SET Wurfzahl = '6' WHERE LaufendeNummer = %1").arg(m_asta));
    }

    // The Delete key in the coat-type chooser empties the field, and the save stores NULL; coat
    // type 1 is restored afterwards.
    void deleteKeyClearsTheCoatType() {
        QVERIFY(!value(m_asta, "Fellart").isNull());
        s().DBLookupComboBoxFellart->setFocus();
        QTest::keyClick(s().DBLookupComboBoxFellart, Qt::Key_Delete);
        m_w->SpeichernClick();
        QVERIFY(value(m_asta, "Fellart").isNull());
        m_db->exec(QStringLiteral("UPDATE catstamm SET Fellart = 1 WHERE LaufendeNummer = %1").arg(m_asta));
    }

    // A picture row for Asta: moving away and back reloads the page, which then shows the image.
    void printPictureOnTheMasterPage() {
        QTemporaryDir dir;
        QImage image(QSize(90, 60), QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.filePath("asta.png");
        QVERIFY(image.save(path));
        qv::Query ins(*m_db, QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (:k, :p)"));
        ins.bindValue("k", m_asta);
        ins.bindValue("p", path);
        ins.exec();
        QVERIFY(m_w->position(int(m_arko)));
        QVERIFY(m_w->position(int(m_asta)));
        QVERIFY(!s().ImageStammdaten->pixmap().isNull());
        // The file is gone: the page says so instead of showing an error.
        QFile::remove(path);
        m_messages.clear();
        QVERIFY(m_w->position(int(m_arko)));
        QVERIFY(m_w->position(int(m_asta)));
        QVERIFY(s().ImageStammdaten->pixmap().isNull());
        QCOMPARE(s().ImageStammdaten->text(), QString("kein Bild -      no picture"));
        QVERIFY(m_messages.isEmpty());
        m_db->exec(QStringLiteral("DELETE FROM bilder"));
    }

    // Title grades stay hidden in the dog layout but are still loaded; clearing them and saving
    // leaves both columns NULL.
    void catTitleGradesStayHiddenAndClear() {
        QVERIFY(!s().PageControlTitel->isVisible());
        m_db->exec(
            QStringLiteral("UPDATE catstamm SET TitelGer1 = '2', TitelUSA4 = '1' WHERE LaufendeNummer = %1")
                .arg(m_asta));
        QVERIFY(m_w->position(int(m_arko)));
        QVERIFY(m_w->position(int(m_asta)));
        QCOMPARE(s().TitleGrades[0]->value(), QString("2"));
        m_w->clearCatTitles();
        m_w->SpeichernClick();
        QVERIFY(value(m_asta, "TitelGer1").isNull());
        QVERIFY(value(m_asta, "TitelUSA4").isNull());
    }

    void repairFromTheAnimalWindowEndsTheProgram() {
        // Clicks the repair button in the error dialog and accepts it; the reported error must
        // then end the program once, through the fixture and the host.
        m_fx->answerWith<qv::TDBError>([](qv::TDBError& d) {
            d.RepBtn->click();
            return int(QDialog::Accepted);
        });
        m_w->reportError(qv::EngineError({{9729, 38, 0, QStringLiteral("Index"), {}}}),
                         QStringLiteral("Bilder.db"));
        // The dialog handler is cleared so no later dialog gets this scripted repair.
        m_fx->answer = nullptr;
        QCOMPARE(m_fx->ended, 1);
        QCOMPARE(m_fx->host.endRequests, 1);
    }
};

// The generated moc file is included after the class because Q_OBJECT is declared in this source
// file.
QV_QTEST(CatStammTest)
#include "CatStammTest.moc"
