// Window tests of the animal search dialog, the calendar and the "animal found" dialog, driven
// through their modal seams with a scripted message presenter.

#include "register/FormKatzegefunden.h"
#include "register/KalenderDlg.h"
#include "register/SuchenDlg.h"

#include "ServicesFixture.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::MessageService;

// One search dialog and one calendar are shared by all tests, and the calendar is installed as the
// services' date picker. Every modal exec goes through the fixture's answer hook, which hands the
// dialog to the script set for its type. Each test drives the shown dialog from a lambda and then
// checks what searchFor returned.
class SearchDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<qv::Database> m_db;
    std::unique_ptr<qv::test::ServicesFixture> m_fx;
    std::unique_ptr<TKalenderDlg> m_calendar;
    std::unique_ptr<TSuchenDlg> m_dlg;
    // The scripts that act while each dialog is shown.
    std::function<int(TSuchenDlg&)> m_searchScript;
    std::function<int(TKalenderDlg&)> m_calendarScript;
    std::function<int(TFormKatzegefunden&)> m_foundScript;
    QList<int> m_messages; // message numbers shown, in order
    // Serial numbers of the animals inserted in initTestCase.
    qint64 m_arko = 0, m_bella = 0, m_anka = 0;

    // Inserts one animal of breed 2. An empty kennel or birth date is bound as NULL, not as an
    // empty string. The highest LaufendeNummer after the insert is returned as the new animal's
    // number.
    qint64 tier(const QString& name, const QString& kennel, const QString& sex, const QVariant& status,
                const QString& born = {}) {
        qv::Query q(*m_db,
                    QStringLiteral("INSERT INTO catstamm (Name, Zwinger, Geschlecht, Status, GebDatum, Rasse)"
                                   " VALUES (:n, :z, :g, :s, :d, 2)"));
        q.bindValue("n", name);
        q.bindValue("z", kennel.isEmpty() ? QVariant() : QVariant(kennel));
        q.bindValue("g", sex);
        q.bindValue("s", status);
        q.bindValue("d", born.isEmpty() ? QVariant() : QVariant(born));
        q.exec();
        qv::Query n(*m_db, QStringLiteral("SELECT max(LaufendeNummer) FROM catstamm"));
        n.open();
        return n.value(0, 0).toLongLong();
    }

    // Runs the dialog the way a caller does; the script acts while it is shown.
    std::optional<qv::AnimalHit> searchFor(quint8 mode, const qv::SearchCall& von,
                                           const std::function<int(TSuchenDlg&)>& script) {
        // The script is cleared afterwards, so a search dialog opened outside searchFor falls
        // through to Rejected.
        m_searchScript = script;
        auto r = m_dlg->searchFor(mode, von);
        m_searchScript = nullptr;
        return r;
    }

private slots:
    void initTestCase() {
        // The date checks below expect German formatting, for example "12.03.2020" for 2020-03-12.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_dir.isValid());
        qv::DataFolder::create(m_dir.path());
        m_db = std::make_unique<qv::Database>();
        m_db->open(m_dir.path());
        // The searches below depend on these exact values: two animals share kennel "vom Bach",
        // names contain umlauts and an apostrophe, and "MÜHLE" has sex "4" and no birth date.
        m_arko = tier("Arko", "vom Bach", "1", 1, "2015-04-01");
        m_bella = tier("Bella", "vom Bach", "2", 2, "2016-05-02");
        m_anka = tier("Müller's Anka", "Ährenfeld", "2", 3, "2020-03-12");
        tier("MÜHLE", "Zauberwald", "4", 4);
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            return int(MessageService::Ok);
        });
        m_fx = std::make_unique<qv::test::ServicesFixture>(*m_db);
        m_fx->answer = [this](QDialog& d) {
            // The cast is checked first. Only a dialog of the matching type that also has a script
            // set runs it, and the script's return value stands in for exec().
            if (auto* s = qobject_cast<TSuchenDlg*>(&d); s && m_searchScript) return m_searchScript(*s);
            if (auto* k = qobject_cast<TKalenderDlg*>(&d); k && m_calendarScript) return m_calendarScript(*k);
            if (auto* g = qobject_cast<TFormKatzegefunden*>(&d); g && m_foundScript) return m_foundScript(*g);
            return int(QDialog::Rejected);
        };
        // As the installed date picker, KalenderClick on the search dialog opens this one
        // instance, so its date carries over between calls.
        m_calendar = std::make_unique<TKalenderDlg>(m_fx->services);
        m_fx->services.setDatePicker(m_calendar.get());
        m_dlg = std::make_unique<TSuchenDlg>(m_fx->services);
    }
    void init() { m_messages.clear(); }
    void cleanupTestCase() {
        // Torn down in reverse order of construction: the dialogs before the fixture they use, and
        // the presenter last.
        m_dlg.reset();
        m_calendar.reset();
        m_fx.reset();
        MessageService::setPresenter({});
    }

    // Six status texts in this order. The combo is editable, so partial text such as "ver" can be
    // typed as a criterion.
    void statusBoxListsTheStatusTexts() {
        QStringList texts;
        for (int i = 0; i < m_dlg->EStatus->count(); ++i)
            texts << m_dlg->EStatus->itemText(i);
        QCOMPARE(texts, (QStringList{"Eigene", "Neu", "Verkauft", "Verstorben", "Fremd", "Deckrüde extern"}));
        QVERIFY(m_dlg->EStatus->isEditable());
    }

    void singleHitFillsTheBoxesAndOkReturnsIt() {
        QPoint position;
        QSize size;
        bool gridShown = true;
        // "mü" and "ähr" must match "Müller's Anka" of kennel "Ährenfeld" regardless of case and
        // umlauts. A single hit fills the boxes directly, with no grid, and the dialog keeps its
        // small size at 343,243.
        auto r = searchFor(0, {}, [&](TSuchenDlg& d) {
            position = d.pos();
            size = d.size();
            d.EName->setText("mü");
            d.EZwinger->setText("ähr");
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            gridShown = d.resultVisible();
            // An immediately invoked lambda lets QCOMPARE return early from that lambda alone. A
            // failed check is recorded, but the script still reaches its click and its int return.
            [&] {
                QCOMPARE(d.LabelCount->text(), QString("1"));
                QCOMPARE(d.EName->text(), QString("Müller's Anka"));
                QCOMPARE(d.EZwinger->text(), QString("Ährenfeld"));
                QCOMPARE(d.EStatus->currentText(), QString("Verkauft"));
                QCOMPARE(d.EDatum->text(), QString("12.03.2020"));
                QVERIFY(!d.ERasse->text().isEmpty());
            }();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Rejected); // not used: OK closed the dialog
        });
        QVERIFY(!gridShown);
        QCOMPARE(position, QPoint(343, 243));
        QCOMPARE(size, QSize(401, 255));
        QVERIFY(r.has_value());
        QCOMPARE(r->serialNumber, m_anka);
        // The Query1 accessors still hold the chosen row after the dialog has closed.
        QCOMPARE(m_dlg->Query1LaufendeNummer(), m_anka);
        QCOMPARE(m_dlg->Query1Name(), QString("Müller's Anka"));
        QVERIFY(m_messages.isEmpty());
    }

    void resultGridSortsAndDoubleClickChoosesARow() {
        // With no criteria all four animals are found. Showing the grid must enlarge the dialog to
        // 780x480 and move it to 193,243. Choosing a row must restore 401x255 at 343,243.
        auto r = searchFor(0, {}, [&](TSuchenDlg& d) {
            QTest::mouseClick(d.Suchen, Qt::LeftButton); // no criterion: the whole register
            [&] {
                QVERIFY(d.resultVisible());
                QCOMPARE(d.size(), QSize(780, 480));
                QCOMPARE(d.pos(), QPoint(193, 243));
                QCOMPARE(d.LabelCount->text(), QString("4"));
                QVERIFY(
                    d.DBGrid1->isColumnHidden(d.DBGrid1->model()->columnCount() - 1)); // no status criterion
                auto* m = d.DBGrid1->model();
                QCOMPARE(m->index(0, 0).data().toString(),
                         QString("Müller's Anka")); // kennel Ährenfeld first
                QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Zwinger/Cattery"));

                // Title "Name" sorts by name; "Mutter/Dam" does not sort.
                d.DBGrid1->horizontalHeader()->sectionClicked(0);
                QCOMPARE(m->index(0, 0).data().toString(), QString("Arko"));
                QCOMPARE(m->index(3, 0).data().toString(), QString("Müller's Anka"));
                d.DBGrid1->horizontalHeader()->sectionClicked(5);
                QCOMPARE(m->index(0, 0).data().toString(), QString("Arko"));

                // Double-click on "Bella" (row 1 in name order).
                const QRect cell = d.DBGrid1->visualRect(m->index(1, 0));
                QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                QVERIFY(!d.resultVisible());
                QCOMPARE(d.size(), QSize(401, 255));
                QCOMPARE(d.pos(), QPoint(343, 243));
                QCOMPARE(d.EName->text(), QString("Bella"));
                QCOMPARE(d.EZwinger->text(), QString("vom Bach"));
            }();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QVERIFY(r.has_value());
        QCOMPARE(r->serialNumber, m_bella);
        QVERIFY(m_messages.isEmpty());
    }

    // With the grid showing, pressing Suchen again must hide it and bring back the small size and
    // position.
    void secondSearchPressLeavesTheResult() {
        searchFor(0, {}, [&](TSuchenDlg& d) {
            d.EZwinger->setText("vom");
            d.EStatus->setEditText("");
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            [&] {
                QVERIFY(d.resultVisible());
                QTest::mouseClick(d.Suchen, Qt::LeftButton);
                QVERIFY(!d.resultVisible());
                QCOMPARE(d.size(), QSize(401, 255));
                QCOMPARE(d.pos(), QPoint(343, 243));
            }();
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QVERIFY(m_messages.isEmpty());
    }

    void statusColumnOnlyWithAStatusCriterion() {
        searchFor(0, {}, [&](TSuchenDlg& d) {
            // "ver" matches two statuses, so two hits. The visible status column shows
            // "Verstorben" in row 1.
            d.EStatus->setEditText("ver"); // "Verkauft" and "Verstorben"
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            [&] {
                QVERIFY(d.resultVisible());
                QCOMPARE(d.LabelCount->text(), QString("2"));
                const int status = d.DBGrid1->model()->columnCount() - 1;
                QVERIFY(!d.DBGrid1->isColumnHidden(status));
                QCOMPARE(d.DBGrid1->model()->index(1, status).data().toString(), QString("Verstorben"));
            }();
            return int(QDialog::Rejected);
        });
        // Leaving the dialog put it back to its small size.
        QCOMPARE(m_dlg->size(), QSize(401, 255));
        QVERIFY(!m_dlg->resultVisible());
    }

    // Each of three ways to find nothing must produce exactly message 50 and no result, even
    // though the script clicks OK afterwards.
    void nothingFoundShowsMessage50() {
        struct Case {
            const char* name;
            const char* breeder;
            const char* breed;
        } cases[] = {
            {"xyz", "", ""},       // no animal
            {"a", "Niemand", ""},  // no breeder address: the query is not run
            {"a", "", "Xylophon"}, // no breed: selects nothing, no query error
        };
        for (const Case& f : cases) {
            m_messages.clear();
            auto r = searchFor(0, {}, [&](TSuchenDlg& d) {
                d.EName->setText(f.name);
                d.EZuechter->setText(QString::fromUtf8(f.breeder));
                d.ERasse->setText(QString::fromUtf8(f.breed));
                QTest::mouseClick(d.Suchen, Qt::LeftButton);
                [&] { QVERIFY(!d.resultVisible()); }();
                QTest::mouseClick(d.OKBtn, Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            QCOMPARE(m_messages, QList<int>{50});
            QVERIFY(!r.has_value());
        }
    }

    // Mode 3 searches from the Suchew control for Bella. In kennel "vom Bach" only the male Arko
    // and Bella herself exist, so nobody qualifies and message 50 appears.
    void parentSearchOffersOnlyTheSexAskedFor() {
        qv::SearchCall von;
        von.activeControl = "Suchew";
        von.animalNumber = m_bella;
        von.animalName = "Bella";
        auto r = searchFor(3, von, [&](TSuchenDlg& d) {
            d.EZwinger->setText("vom Bach"); // Arko is male, Bella is the animal itself
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QCOMPARE(m_messages, QList<int>{50});
        QVERIFY(!r.has_value());
    }

    // A new ancestor's name containing "%" is searched as soon as the dialog opens. "Ar%" with
    // vmPointer 'V' puts "Arko" in EName before the script runs.
    void newAncestorTypedWithWildcardSearchesAtOnce() {
        qv::SearchCall von;
        von.newAncestor = true;
        von.vmPointer = 'V';
        von.animalName = "Ar%";
        QString name;
        auto r = searchFor(0, von, [&](TSuchenDlg& d) {
            name = d.EName->text();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QCOMPARE(name, QString("Arko"));
        QVERIFY(r.has_value());
        QCOMPARE(r->serialNumber, m_arko);

        // A mother sought under a name of a male finds nothing, and says nothing while an ancestor is
        // being entered.
        von.vmPointer = 'M';
        r = searchFor(0, von, [&](TSuchenDlg& d) { return int(QDialog::Rejected); });
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!r.has_value());
    }

    void calendarButtonFillsTheBirthDate() {
        // From 02.05.2016, next month and then previous year give 02.06.2015. Previous month and
        // next year return to 02.05.2016, and OK writes that into EDatum. The search by that date
        // finds Bella, born 2016-05-02.
        m_calendarScript = [](TKalenderDlg& k) {
            k.setDatum(QDate(2016, 5, 2));
            k.ButtonNextMonthClick();
            k.ButtonPreviousYearClick();
            [&] { QCOMPARE(k.LabelDatum->text(), QString("Datum  :  02.06.2015")); }();
            k.ButtonPreviousMonthClick();
            k.ButtonNextYearClick();
            QTest::mouseClick(k.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        auto r = searchFor(0, {}, [&](TSuchenDlg& d) {
            d.KalenderClick();
            [&] { QCOMPARE(d.EDatum->text(), QString("02.05.2016")); }();
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QVERIFY(r.has_value());
        QCOMPARE(r->serialNumber, m_bella);
        // The calendar keeps its date; Abbruch leaves the box alone.
        QCOMPARE(m_calendar->Datum(), QDate(2016, 5, 2));
        // A rejected calendar must leave EDatum empty, even though it moved a month, while the
        // shared calendar keeps the date checked above.
        m_calendarScript = [](TKalenderDlg& k) {
            k.ButtonNextMonthClick();
            return int(QDialog::Rejected);
        };
        searchFor(0, {}, [&](TSuchenDlg& d) {
            d.KalenderClick();
            [&] { QCOMPARE(d.EDatum->text(), QString()); }();
            return int(QDialog::Rejected);
        });
        m_calendarScript = nullptr;
    }

    // The script clicks ButtonNew on the first showing and ButtonCancel after that, so the click
    // decides the result, not the Rejected the script returns. The cancel caption depends on the
    // present() flag and on the language base.
    void animalFoundDialogLabelsItsCancelButton() {
        TFormKatzegefunden f(m_fx->services);
        QCOMPARE(f.windowTitle(), QString(" Katze gefunden"));
        QStringList captions;
        m_foundScript = [&](TFormKatzegefunden& d) {
            captions << d.ButtonCancel->text();
            QTest::mouseClick(captions.size() == 1 ? d.ButtonNew : d.ButtonCancel, Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        QCOMPARE(f.present(false), int(QDialog::Accepted));
        QCOMPARE(f.present(true), int(QDialog::Rejected));
        // SprachBasis is global. It is set back to German before the comparison, so a failure here
        // cannot leave English texts for later tests.
        qv::SprachBasis = qv::BaseEnglish;
        f.present(true);
        f.present(false);
        qv::SprachBasis = qv::BaseGerman;
        m_foundScript = nullptr;
        QCOMPARE(captions, (QStringList{"&Abbrechen", "Tier laden", "Load Animal", "&Cancel"}));
    }

    // The dialogs with every column at work; their pictures are written for a look at the layout when
    // QV_SCREENSHOT_DIR names a folder.
    void screenshot() {
        // When QV_SCREENSHOT_DIR is unset, speichern writes nothing, but the dialogs are still
        // driven and checked.
        const QString target = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        const auto speichern = [&](QWidget& w, const char* file) {
            if (!target.isEmpty()) QVERIFY(w.grab().save(QDir(target).filePath(QString::fromLatin1(file))));
        };
        // A few animals with everything filled in, so the picture shows every column at work.
        qv::Query(*m_db, "INSERT INTO adr_dat (Name, Vorname) VALUES ('Hofmann', 'Ute'), ('Kranz', 'Jörg')")
            .exec();
        // Each string supplies the first nine columns, up to Status and Besitzer. The SELECT adds
        // breed 1, Arko and Bella as parents, and Hofmann as breeder.
        const char* animals[] = {
            "'Asta vom Lindenhof', 'vom Lindenhof', 'Asta', '2', '2019-06-14', 'schwarz-loh', 'VDH 19/0815', "
            "2, 2",
            "'Bruno vom Lindenhof', 'vom Lindenhof', 'Bruno', '1', '2019-06-14', 'schwarz-loh', 'VDH "
            "19/0816', 2, 2",
            "'Cora vom Lindenhof', 'vom Lindenhof', 'Cora', '4', '2021-02-03', 'rot', 'VDH 21/0102', 1, 0",
            "'Dago vom Lindenhof', 'vom Lindenhof', 'Dago', '3', '2021-02-03', 'sable', 'VDH 21/0103', 4, 2",
        };
        for (const char* t : animals) {
            qv::Query q(
                *m_db,
                QStringLiteral("INSERT INTO catstamm (Name, Zwinger, Rufname, Geschlecht, GebDatum, "
                               "FellFarbe, Zuchtbuchnummer1,"
                               " Status, Besitzer, Rasse, Vater, Mutter, \"Züchter\") SELECT %1, 1, :v, :m,"
                               " (SELECT LaufendeNr FROM adr_dat WHERE Name = 'Hofmann')")
                    .arg(QString::fromUtf8(t)));
            q.bindValue("v", m_arko);
            q.bindValue("m", m_bella);
            q.exec();
        }
        // Rows whose Besitzer is 2 are pointed at Kranz's address.
        qv::Query(*m_db,
                  "UPDATE catstamm SET Besitzer = (SELECT LaufendeNr FROM adr_dat WHERE Name = 'Kranz')"
                  " WHERE Besitzer = 2")
            .exec();
        searchFor(0, {}, [&](TSuchenDlg& d) {
            d.EStatus->setEditText("e"); // "Eigene": the status column as well
            d.EStatus->setEditText("");
            // With no criteria, the search finds the four animals from initTestCase plus these
            // four.
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            [&] {
                QVERIFY(d.resultVisible());
                QCOMPARE(d.LabelCount->text(), QString("8"));
            }();
            speichern(d, "suchendlg_ergebnis.png");
            // Double-clicking row 4 must fill the boxes, including the owner, from that row.
            const QPoint cell = d.DBGrid1->visualRect(d.DBGrid1->model()->index(4, 0)).center();
            QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
            [&] {
                QVERIFY(!d.resultVisible());
                QVERIFY(!d.EName->text().isEmpty());
                QVERIFY(!d.EBesitzer->text().isEmpty());
            }();
            speichern(d, "suchendlg.png");
            return int(QDialog::Rejected);
        });
        // The calendar and the found dialog are shown on their own just for their pictures.
        TKalenderDlg k(m_fx->services);
        k.setDatum(QDate(2020, 3, 12));
        k.show();
        QCOMPARE(k.LabelDatum->text(), QString("Datum  :  12.03.2020"));
        speichern(k, "kalenderdlg.png");
        TFormKatzegefunden f(m_fx->services);
        f.show();
        QCOMPARE(f.ButtonNew->isVisible(), true);
        speichern(f, "katzegefunden.png");
    }
};

QV_QTEST(SearchDialogsTest)
#include "SearchDialogsTest.moc"
