// The two kennel register windows on a fresh register: the shared one read-only without the start
// parameter and editable with it, the private one making its tables on first use and naming a table it
// cannot open, the category buttons and picture markers, the gallery's entries, the search dialog with
// its none / one / several results, the sort order whose index a register lacks, and the copy of a
// kennel into the address book.

#include "ServicesFixture.h"
#include "controls/DBGrid.h"
#include "controls/DBImage.h"
#include "controls/DataSource.h"
#include "language/MessageService.h"
#include "office/FormZwingerregister.h"
#include "office/KennelGallery.h"
#include "office/ZwinSuchDlg.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

namespace {
// Start parameters that include "Dateneingabe" give an editable window: the shared register is
// writable and the editing buttons show. kNormal lacks that entry, so the window built with it
// stays read-only.
const QStringList kDataEntry{QStringLiteral("quenvora"), QStringLiteral("Dateneingabe")};
const QStringList kNormal{QStringLiteral("quenvora")};
} // namespace

// All slots share one temporary data folder and one database. Rows seeded in initTestCase stay
// there for every later slot. The gallery slot adds one stud-male entry and deletes it again, so
// zwinginf ends with the seeded rows.
class KennelRegisterWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The fixture is built on *m_db. cleanupTestCase resets the fixture before the database, so
    // the fixture never outlives the database it was given.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    // These are filled by the presenter installed in initTestCase and emptied by init before each
    // slot. A slot can therefore compare the exact list of message numbers it caused.
    QList<int> m_messages;      // numbers of the messages shown
    QStringList m_messageTexts; // their texts
    // The presenter returns this answer for every message. init puts it back to Yes, and a slot
    // sets No to take the other branch of a question.
    int m_answer = MessageService::Yes;
    // These ids come from lastInsertId of the seeded kennels. moveTo and the zwinginf rows use
    // them to refer to the kennels.
    qint64 m_auenwald = 0, m_heidehof = 0;

    // Inserts one kennel into the named table and returns its new row id. The breed is optional:
    // Heidehof passes none, so its Rasse column is bound as NULL rather than as an empty string.
    qint64 addKennel(const QString& table, const char* name, const char* breeder, const char* club,
                     const char* breed = "") {
        Query q(*m_db,
                QStringLiteral("INSERT INTO %1 (Zwinger, Züchter, Rasse, Verein) VALUES (:z, :b, :r, :v)")
                    .arg(table));
        q.bindValue(QStringLiteral("z"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("b"), QString::fromUtf8(breeder));
        // Testing the first character is enough to tell an empty C string, which gives a null
        // QVariant, from a real breed.
        q.bindValue(QStringLiteral("r"), *breed ? QVariant(QString::fromUtf8(breed)) : QVariant());
        q.bindValue(QStringLiteral("v"), QString::fromUtf8(club));
        q.exec();
        return q.lastInsertId();
    }
    // Runs the statement and returns column 0 of the first row as an int. It is used only with
    // COUNT(*) queries, which always yield one row.
    int count(const QString& sql) {
        Query q(*m_db, sql);
        q.open();
        return q.value(0).toInt();
    }
    // Reads the given field of the kennel table's current record as text. The search and sort
    // slots use it to see where the window's cursor ended up.
    static QString current(TFormZwingerregister& w, const char* field) {
        return w.TableZwinger().fieldByName(QString::fromUtf8(field)).asString();
    }
    // QVERIFY in a helper only returns from the helper on failure. The failure is recorded, but
    // the calling slot goes on.
    void moveTo(TFormZwingerregister& w, qint64 kennel) { QVERIFY(w.moveToKennel(kennel)); }

private slots:
    void initTestCase() {
        // The data folder must exist before the database is opened on it.
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->settings.speichern = true;
        // Every message box is routed here instead of being shown. Its number and text are
        // recorded, and it is answered with m_answer, so no dialog blocks the test.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            m_messageTexts << r.text;
            return m_answer;
        });
        // The three kennels are shaped so each order differs. By name they run aus dem Moor, vom
        // Auenwald, vom Heidehof. By club (A, B, C) they run Moor, Auenwald, Heidehof. The
        // breeders "Meier" and "meisner" differ in case for the search slot.
        m_auenwald =
            addKennel(tables::zwingreg, "vom Auenwald", "Meier, Hans", "Club B", "Berner Sennenhund");
        m_heidehof = addKennel(tables::zwingreg, "vom Heidehof", "meisner, karl", "Club C");
        addKennel(tables::zwingreg, "aus dem Moor", "Mertens, Ole", "Club A");
        // These info rows all belong to Auenwald. Two have KatzeArt 1, which the gallery slot
        // treats as the stud-male category, and only Bruno has a picture. 'A-Wurf' is the lone
        // KatzeArt 3 row, which is what enables the young-animal button while its marker stays
        // hidden.
        Query q(*m_db,
                QStringLiteral("INSERT INTO zwinginf (Zwinger, KatzeArt, Name, Bild) VALUES "
                               "(:k, 1, 'Arko', NULL), (:k, 1, 'Bruno', :bild), (:k, 3, 'A-Wurf', NULL)"));
        q.bindValue(QStringLiteral("k"), m_auenwald);
        q.bindValue(QStringLiteral("bild"), QByteArray("BM-picture"));
        q.exec();
    }
    void cleanupTestCase() {
        // The presenter is cleared first, so nothing raised while the fixture and database are
        // torn down lands in this object's lists.
        MessageService::setPresenter({});
        m_fx.reset();
        m_db.reset();
    }
    void init() {
        m_messages.clear();
        m_messageTexts.clear();
        m_answer = MessageService::Yes;
        // Any dialog answer a previous slot left in the fixture is dropped as well.
        m_fx->answer = {};
    }

    // With kNormal the window must hide every editing and gallery-entry button. The data source
    // must also refuse to enter edit mode, and it must do so without raising a message.
    void sharedRegisterIsReadOnlyWithoutDataEntry() {
        TFormZwingerregister w(m_fx->services, kNormal);
        // Each window in these slots lives on the stack. With WA_DeleteOnClose set, Qt would
        // delete it when it closes, and the stack object would then be destroyed a second time.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(!w.dataEntry());
        QVERIFY(w.TableZwinger().isReadOnly());
        QVERIFY(w.TableInfo().isReadOnly());
        for (QPushButton* b :
             {w.BitBtnHinzufuegen, w.BitBtnRueckgaengig, w.BitBtnLoeschen, w.gallery()->BitBtnBildladen,
              w.gallery()->BitBtnBildloeschen, w.gallery()->BitBtnLoeschenInfo})
            QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
        // The sort combo offers six orders and starts on the kennel name.
        QCOMPARE(w.ComboBox1->count(), 6);
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Zwinger"));

        // Two stud males, one with a picture, and young animals; no breeding females.
        moveTo(w, m_auenwald);
        QVERIFY(w.ButtonDeckkater->isEnabled());
        QVERIFY(!w.ButtonZuchtkatze->isEnabled());
        QVERIFY(w.ButtonJungtiere->isEnabled());
        QVERIFY(!w.MarkerDeckkater->isHidden());
        QVERIFY(w.MarkerJungtiere->isHidden());
        // A kennel without entries: nothing to open.
        moveTo(w, m_heidehof);
        for (QPushButton* b : {w.ButtonDeckkater, w.ButtonZuchtkatze, w.ButtonJungtiere})
            QVERIFY(!b->isEnabled());
        QVERIFY(w.MarkerDeckkater->isHidden());

        // The table page's calculated columns.
        const QAbstractItemModel* m = w.DBGrid1->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringLiteral("%1:%2:%3")
                        .arg(m->index(r, 0).data().toString(), m->index(r, 8).data().toString(),
                             m->index(r, 9).data().toString());
        QCOMPARE(rows,
                 (QStringList{QStringLiteral("aus dem Moor:nein:nein"), QStringLiteral("vom Auenwald:ja:ja"),
                              QStringLiteral("vom Heidehof:nein:nein")}));

        // Typing changes nothing in the register.
        w.TableZwinger().first();
        // On the read-only register, edit() returns false and nothing changes.
        QVERIFY(!w.dataSource()->edit());
        QVERIFY(m_messages.isEmpty());
    }

    void galleryShowsAndKeepsNamedEntriesOnly() {
        TFormZwingerregister w(m_fx->services, kDataEntry);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(w.dataEntry());
        QVERIFY(!w.TableZwinger().isReadOnly());
        QVERIFY(!w.BitBtnHinzufuegen->isHidden());
        moveTo(w, m_auenwald);
        // Opening a category switches to the gallery, filtered to this kennel and category, and
        // locks the sort combo while the gallery is open.
        w.CategoryClick(kennel::StudMale);
        QVERIFY(w.galleryOpen());
        QVERIFY(!w.ComboBox1->isEnabled());
        KennelGallery& g = *w.gallery();
        QCOMPARE(g.category(), int(kennel::StudMale));
        QCOMPARE(w.TableInfo().recordCount(), 2);

        // A new entry without a name is dropped silently; with a name it belongs to kennel and category.
        w.TableInfo().append();
        g.DataSourceEntries->post();
        QVERIFY(!g.DataSourceEntries->isEditing());
        QCOMPARE(w.TableInfo().recordCount(), 2);
        QCOMPARE(g.DBGridInfo->model()->rowCount(), 2);
        // Only Name is set by hand. The check afterwards shows the window filled in the kennel id
        // and KatzeArt 1 from the open gallery.
        w.TableInfo().append();
        w.TableInfo().fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Cäsar"));
        QVERIFY(g.DataSourceEntries->post());
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM zwinginf WHERE Name = 'Cäsar' AND KatzeArt = 1 AND "
                                 "Zwinger = %1")
                      .arg(m_auenwald)),
            1);

        // A picture file is stored in the entry; a file that is no picture is refused with message 340.
        QVERIFY(w.TableInfo().locate(QStringLiteral("Name"), {QStringLiteral("Cäsar")}));
        const QString bmp = m_dir.filePath(QStringLiteral("caesar.bmp"));
        // A real 8×6 image saved as BMP, next to a text file that only carries a .bmp name. Both
        // pass the file dialog's filter, but only the first is an image.
        QImage photo(8, 6, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(bmp, "BMP"));
        const QString text = m_dir.filePath(QStringLiteral("notes.bmp"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture");
        f.close();
        const QString picture =
            QStringLiteral("SELECT COUNT(*) FROM zwinginf WHERE Name = 'Cäsar' AND Bild IS NOT NULL");
        // The answered file dialog returns the BMP path only when its filter offers "*.bmp", and
        // an empty path otherwise.
        m_fx->fileAnswer = [&](const FileRequest& r) {
            return r.filter.contains(QStringLiteral("*.bmp")) ? bmp : QString();
        };
        // Loading puts the entry in edit mode, and the post stores the picture. Both the database
        // count and the image control must then see it.
        g.BitBtnBildladenClick();
        QVERIFY(g.DataSourceEntries->post());
        QCOMPARE(count(picture), 1);
        QVERIFY(g.DBImageBild->hasPicture());
        m_fx->fileAnswer = [&](const FileRequest&) { return text; };
        // The text file is refused with message 340, and the entry is left out of edit mode.
        g.BitBtnBildladenClick();
        QCOMPARE(m_messages, QList<int>{340});
        QVERIFY(!g.DataSourceEntries->isEditing());
        g.BitBtnBildloeschenClick();
        QVERIFY(g.DataSourceEntries->post());
        QCOMPARE(count(picture), 0);
        m_fx->fileAnswer = {};
        m_messages.clear();

        // "Katze Löschen" asks message 31; No keeps the entry, Yes deletes it.
        m_answer = MessageService::No;
        g.BitBtnLoeschenInfoClick();
        QCOMPARE(w.TableInfo().recordCount(), 3);
        m_answer = MessageService::Yes;
        g.BitBtnLoeschenInfoClick();
        QCOMPARE(w.TableInfo().recordCount(), 2);
        QCOMPARE(m_messages, (QList<int>{31, 31}));

        // Going back closes the gallery and unlocks the sort combo again.
        w.BitBtnZurueckGalerieClick();
        QVERIFY(!w.galleryOpen());
        QVERIFY(w.ComboBox1->isEnabled());
    }

    // Both private tables are dropped, so the private window has to create them itself. It must do
    // so without any message, and both tables must then be open and editable.
    void privateRegisterMakesItsTablesOrNamesTheOneItCannotOpen() {
        m_db->dropTable(tables::zwingregprivat);
        m_db->dropTable(tables::zwinginfprivat);
        {
            TFormZwingerregisterPrivat w(m_fx->services);
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(m_messages.isEmpty());
            QVERIFY(w.TableZwinger().isOpen());
            QVERIFY(w.TableInfo().isOpen());
            QVERIFY(m_db->tableExists(tables::zwingregprivat));
            QVERIFY(m_db->tableExists(tables::zwinginfprivat));
            QVERIFY(w.dataEntry());
            // Editing buttons now; the entry buttons only with the gallery.
            QVERIFY(!w.BitBtnHinzufuegen->isHidden());
            QVERIFY(w.gallery()->BitBtnBildladen->isHidden());
            // A kennel is added and posted. After the window goes out of scope at the end of the
            // block, the table holds exactly that one row.
            w.BitBtnHinzufuegenClick();
            w.TableZwinger()
                .fieldByName(QStringLiteral("Zwinger"))
                .setAsString(QStringLiteral("vom Lindenhain"));
            QVERIFY(w.dataSource()->post());
            // While the gallery is open, the entry buttons show and the kennel editing buttons
            // hide. Going back swaps them again.
            w.CategoryClick(kennel::BreedingFemale);
            QVERIFY(!w.gallery()->BitBtnBildladen->isHidden());
            QVERIFY(w.BitBtnHinzufuegen->isHidden());
            w.BitBtnZurueckGalerieClick();
            QVERIFY(!w.BitBtnHinzufuegen->isHidden());
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM zwingregprivat")), 1);

        // A kennel table of an older layout cannot be opened: message 11 names its file.
        m_db->dropTable(tables::zwingregprivat);
        TableDef old;
        old.name = tables::zwingregprivat;
        old.fileName = QStringLiteral("ZWINGREGPRIVAT.DB");
        old.fields = {FieldDef{QStringLiteral("Zwinger"), FieldType::String, 30, false}};
        m_db->createTable(old);
        m_db->noteSchemaChange();
        {
            TFormZwingerregisterPrivat w(m_fx->services);
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            // Exactly one message, 11, is raised, and its text ends with the table's file name.
            // The kennel table stays closed while the info table still opens.
            QCOMPARE(m_messages, QList<int>{11});
            QVERIFY(m_messageTexts.value(0).endsWith(QStringLiteral(" ZWINGREGPRIVAT.DB")));
            QVERIFY(!w.TableZwinger().isOpen());
            QVERIFY(w.TableInfo().isOpen());
        }
        // The table is recreated from its standard definition so the register is usable again
        // after this slot.
        m_db->dropTable(tables::zwingregprivat);
        m_db->createTable(tables::zwingregprivat);
        m_db->noteSchemaChange();
    }

    void searchFindsNoneOneOrSeveral() {
        TFormZwingerregister w(m_fx->services, kNormal);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.TableZwinger().first();
        QStringList seen;
        // Instead of running the search dialog, the fixture calls this function with it and takes
        // the returned int as the dialog's result.
        m_fx->answerWith<TZwinSuchDlg>([&](TZwinSuchDlg& d) {
            // Nothing for "mei" as a kennel; then breeder "Mei" is Meier alone (case kept).
            d.EZwinger->setText(QStringLiteral("mei"));
            d.BitBtnSuchen->click();
            seen << QStringLiteral("none:%1").arg(d.resultVisible());
            d.EZwinger->clear();
            // "Mei" as breeder matches Meier but not "meisner, karl". With a single hit the dialog
            // copies that kennel's name into the kennel field and still shows no grid.
            d.EZuechter->setText(QStringLiteral("Mei"));
            d.BitBtnSuchen->click();
            seen << QStringLiteral("one:%1:%2").arg(d.EZwinger->text()).arg(d.resultVisible());
            return int(QDialog::Accepted);
        });
        w.BitBtnSucheClick();
        QCOMPARE(seen, (QStringList{QStringLiteral("none:0"), QStringLiteral("one:vom Auenwald:0")}));
        // Across both searches exactly one message is raised, and it is number 79.
        QCOMPARE(m_messages, QList<int>{79});
        // Accepting the dialog moves the window to the kennel found last.
        QCOMPARE(current(w, "Zwinger"), QStringLiteral("vom Auenwald"));

        // Several: the grid widens the dialog; a double click takes the row back into the criteria.
        seen.clear();
        // "vom" matches Auenwald and Heidehof but not "aus dem Moor", so two hits show the grid.
        // The dialog is first placed at x 150, and after the search its x is expected to be 1.
        m_fx->answerWith<TZwinSuchDlg>([&](TZwinSuchDlg& d) {
            d.move(150, 100);
            d.EZwinger->setText(QStringLiteral("vom"));
            d.BitBtnSuchen->click();
            seen << QStringLiteral("several:%1:%2:%3")
                        .arg(d.resultVisible())
                        .arg(d.search().count())
                        .arg(d.x());
            // Row 1 is Heidehof. The double click copies its breeder into the criteria and hides
            // the grid again, and OK then moves the window to Heidehof.
            d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(1, 0));
            d.DBGrid1DblClick();
            seen << QStringLiteral("taken:%1:%2").arg(d.EZuechter->text()).arg(d.resultVisible());
            d.BitBtnOK->click();
            return int(QDialog::Accepted);
        });
        w.BitBtnSucheClick();
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("several:1:2:1"), QStringLiteral("taken:meisner, karl:0")}));
        QCOMPARE(current(w, "Zwinger"), QStringLiteral("vom Heidehof"));
    }

    void sortByClubMakesTheMissingIndex() {
        // With the index dropped, sortBy(3) has to create it. The database name is the table name,
        // two underscores, then the index name the table reports.
        m_db->exec(QStringLiteral("DROP INDEX IF EXISTS \"zwingreg__VereinZwinger\""));
        m_db->noteSchemaChange();
        TFormZwingerregister w(m_fx->services, kNormal);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.sortBy(3);
        QCOMPARE(w.TableZwinger().indexName(), QStringLiteral("VereinZwinger"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                      "name = 'zwingreg__VereinZwinger'")),
                 1);
        // Club A's kennel comes first and Club B's second, which proves the table now follows the
        // club order.
        w.TableZwinger().first();
        // By club: "Club A" before "Club B".
        QCOMPARE(current(w, "Zwinger"), QStringLiteral("aus dem Moor"));
        w.TableZwinger().next();
        QCOMPARE(current(w, "Zwinger"), QStringLiteral("vom Auenwald"));
        QVERIFY(m_messages.isEmpty());
    }

    void copyToAddressBookAsksForAKnownBreeder() {
        TFormZwingerregister w(m_fx->services, kNormal);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        moveTo(w, m_auenwald);
        // Counting relative to "before" keeps the slot independent of addresses already in
        // adr_dat. The breeder text "Meier, Hans" is expected to arrive split into Name and
        // Vorname.
        const QString meier =
            QStringLiteral("SELECT COUNT(*) FROM adr_dat WHERE Name = 'Meier' AND Vorname = 'Hans'");
        const int before = count(meier);
        // The first copy adds the address. Later, with Meier present, each click first shows 173:
        // No stops there, while Yes copies again. Message 172 follows each copy that is made,
        // giving 172, 173, 173, 172.
        w.ButtonUebernahmeAdresseClick();
        QCOMPARE(count(meier), before + 1);
        m_answer = MessageService::No;
        w.ButtonUebernahmeAdresseClick();
        QCOMPARE(count(meier), before + 1);
        m_answer = MessageService::Yes;
        w.ButtonUebernahmeAdresseClick();
        QCOMPARE(count(meier), before + 2);
        QCOMPARE(m_messages, (QList<int>{172, 173, 173, 172}));
    }
};

QV_QTEST(KennelRegisterWindowTest)
#include "KennelRegisterWindowTest.moc"
