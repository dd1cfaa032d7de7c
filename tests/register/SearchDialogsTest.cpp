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

class SearchDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<qv::Database> m_db;
    std::unique_ptr<qv::test::ServicesFixture> m_fx;
    std::unique_ptr<TKalenderDlg> m_kalender;
    std::unique_ptr<TSuchenDlg> m_dlg;
    // The scripts that act while each dialog is shown.
    std::function<int(TSuchenDlg&)> m_suchSkript;
    std::function<int(TKalenderDlg&)> m_kalenderSkript;
    std::function<int(TFormKatzegefunden&)> m_gefundenSkript;
    QList<int> m_meldungen; // message numbers shown, in order
    qint64 m_arko = 0, m_bella = 0, m_anka = 0;

    qint64 tier(const QString& name, const QString& zwinger, const QString& geschlecht,
                const QVariant& status, const QString& geb = {}) {
        qv::Query q(*m_db,
                    QStringLiteral("INSERT INTO catstamm (Name, Zwinger, Geschlecht, Status, GebDatum, Rasse)"
                                   " VALUES (:n, :z, :g, :s, :d, 2)"));
        q.bindValue("n", name);
        q.bindValue("z", zwinger.isEmpty() ? QVariant() : QVariant(zwinger));
        q.bindValue("g", geschlecht);
        q.bindValue("s", status);
        q.bindValue("d", geb.isEmpty() ? QVariant() : QVariant(geb));
        q.exec();
        qv::Query n(*m_db, QStringLiteral("SELECT max(LaufendeNummer) FROM catstamm"));
        n.open();
        return n.value(0, 0).toLongLong();
    }

    // Runs the dialog the way a caller does; the script acts while it is shown.
    std::optional<qv::AnimalHit> suchen(quint8 modus, const qv::SuchAufruf& von,
                                        const std::function<int(TSuchenDlg&)>& script) {
        m_suchSkript = script;
        auto r = m_dlg->suchen(modus, von);
        m_suchSkript = nullptr;
        return r;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_dir.isValid());
        qv::DataFolder::create(m_dir.path());
        m_db = std::make_unique<qv::Database>();
        m_db->open(m_dir.path());
        m_arko = tier("Arko", "vom Bach", "1", 1, "2015-04-01");
        m_bella = tier("Bella", "vom Bach", "2", 2, "2016-05-02");
        m_anka = tier("Müller's Anka", "Ährenfeld", "2", 3, "2020-03-12");
        tier("MÜHLE", "Zauberwald", "4", 4);
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_meldungen << r.number;
            return int(MessageService::Ok);
        });
        m_fx = std::make_unique<qv::test::ServicesFixture>(*m_db);
        m_fx->answer = [this](QDialog& d) {
            if (auto* s = qobject_cast<TSuchenDlg*>(&d); s && m_suchSkript) return m_suchSkript(*s);
            if (auto* k = qobject_cast<TKalenderDlg*>(&d); k && m_kalenderSkript) return m_kalenderSkript(*k);
            if (auto* g = qobject_cast<TFormKatzegefunden*>(&d); g && m_gefundenSkript)
                return m_gefundenSkript(*g);
            return int(QDialog::Rejected);
        };
        m_kalender = std::make_unique<TKalenderDlg>(m_fx->services);
        m_fx->services.setDatePicker(m_kalender.get());
        m_dlg = std::make_unique<TSuchenDlg>(m_fx->services);
    }
    void init() { m_meldungen.clear(); }
    void cleanupTestCase() {
        m_dlg.reset();
        m_kalender.reset();
        m_fx.reset();
        MessageService::setPresenter({});
    }

    void statusBoxListsTheStatusTexts() {
        QStringList texte;
        for (int i = 0; i < m_dlg->EStatus->count(); ++i)
            texte << m_dlg->EStatus->itemText(i);
        QCOMPARE(texte, (QStringList{"Eigene", "Neu", "Verkauft", "Verstorben", "Fremd", "Deckrüde extern"}));
        QVERIFY(m_dlg->EStatus->isEditable());
    }

    void singleHitFillsTheBoxesAndOkReturnsIt() {
        QPoint position;
        QSize groesse;
        bool gridGezeigt = true;
        auto r = suchen(0, {}, [&](TSuchenDlg& d) {
            position = d.pos();
            groesse = d.size();
            d.EName->setText("mü");
            d.EZwinger->setText("ähr");
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            gridGezeigt = d.ergebnisSichtbar();
            [&] {
                QCOMPARE(d.LabelAnzahl->text(), QString("1"));
                QCOMPARE(d.EName->text(), QString("Müller's Anka"));
                QCOMPARE(d.EZwinger->text(), QString("Ährenfeld"));
                QCOMPARE(d.EStatus->currentText(), QString("Verkauft"));
                QCOMPARE(d.EDatum->text(), QString("12.03.2020"));
                QVERIFY(!d.ERasse->text().isEmpty());
            }();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Rejected); // not used: OK closed the dialog
        });
        QVERIFY(!gridGezeigt);
        QCOMPARE(position, QPoint(343, 243));
        QCOMPARE(groesse, QSize(401, 255));
        QVERIFY(r.has_value());
        QCOMPARE(r->laufendeNummer, m_anka);
        QCOMPARE(m_dlg->Query1LaufendeNummer(), m_anka);
        QCOMPARE(m_dlg->Query1Name(), QString("Müller's Anka"));
        QVERIFY(m_meldungen.isEmpty());
    }

    void resultGridSortsAndDoubleClickChoosesARow() {
        auto r = suchen(0, {}, [&](TSuchenDlg& d) {
            QTest::mouseClick(d.Suchen, Qt::LeftButton); // no criterion: the whole register
            [&] {
                QVERIFY(d.ergebnisSichtbar());
                QCOMPARE(d.size(), QSize(780, 480));
                QCOMPARE(d.pos(), QPoint(193, 243));
                QCOMPARE(d.LabelAnzahl->text(), QString("4"));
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
                const QRect zelle = d.DBGrid1->visualRect(m->index(1, 0));
                QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, zelle.center());
                QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, zelle.center());
                QVERIFY(!d.ergebnisSichtbar());
                QCOMPARE(d.size(), QSize(401, 255));
                QCOMPARE(d.pos(), QPoint(343, 243));
                QCOMPARE(d.EName->text(), QString("Bella"));
                QCOMPARE(d.EZwinger->text(), QString("vom Bach"));
            }();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QVERIFY(r.has_value());
        QCOMPARE(r->laufendeNummer, m_bella);
        QVERIFY(m_meldungen.isEmpty());
    }

    void secondSearchPressLeavesTheResult() {
        suchen(0, {}, [&](TSuchenDlg& d) {
            d.EZwinger->setText("vom");
            d.EStatus->setEditText("");
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            [&] {
                QVERIFY(d.ergebnisSichtbar());
                QTest::mouseClick(d.Suchen, Qt::LeftButton);
                QVERIFY(!d.ergebnisSichtbar());
                QCOMPARE(d.size(), QSize(401, 255));
                QCOMPARE(d.pos(), QPoint(343, 243));
            }();
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QVERIFY(m_meldungen.isEmpty());
    }

    void statusColumnOnlyWithAStatusCriterion() {
        suchen(0, {}, [&](TSuchenDlg& d) {
            d.EStatus->setEditText("ver"); // "Verkauft" and "Verstorben"
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            [&] {
                QVERIFY(d.ergebnisSichtbar());
                QCOMPARE(d.LabelAnzahl->text(), QString("2"));
                const int status = d.DBGrid1->model()->columnCount() - 1;
                QVERIFY(!d.DBGrid1->isColumnHidden(status));
                QCOMPARE(d.DBGrid1->model()->index(1, status).data().toString(), QString("Verstorben"));
            }();
            return int(QDialog::Rejected);
        });
        // Leaving the dialog put it back to its small size.
        QCOMPARE(m_dlg->size(), QSize(401, 255));
        QVERIFY(!m_dlg->ergebnisSichtbar());
    }

    void nothingFoundShowsMessage50() {
        struct Fall {
            const char* name;
            const char* zuechter;
            const char* rasse;
        } faelle[] = {
            {"xyz", "", ""},       // no animal
            {"a", "Niemand", ""},  // no breeder address: the query is not run
            {"a", "", "Xylophon"}, // no breed: selects nothing, no query error
        };
        for (const Fall& f : faelle) {
            m_meldungen.clear();
            auto r = suchen(0, {}, [&](TSuchenDlg& d) {
                d.EName->setText(f.name);
                d.EZuechter->setText(QString::fromUtf8(f.zuechter));
                d.ERasse->setText(QString::fromUtf8(f.rasse));
                QTest::mouseClick(d.Suchen, Qt::LeftButton);
                [&] { QVERIFY(!d.ergebnisSichtbar()); }();
                QTest::mouseClick(d.OKBtn, Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            QCOMPARE(m_meldungen, QList<int>{50});
            QVERIFY(!r.has_value());
        }
    }

    void parentSearchOffersOnlyTheSexAskedFor() {
        qv::SuchAufruf von;
        von.aktiveSteuerung = "Suchew";
        von.tierNummer = m_bella;
        von.tierName = "Bella";
        auto r = suchen(3, von, [&](TSuchenDlg& d) {
            d.EZwinger->setText("vom Bach"); // Arko is male, Bella is the animal itself
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QCOMPARE(m_meldungen, QList<int>{50});
        QVERIFY(!r.has_value());
    }

    void newAncestorTypedWithWildcardSearchesAtOnce() {
        qv::SuchAufruf von;
        von.neuerVorfahre = true;
        von.vmZeiger = 'V';
        von.tierName = "Ar%";
        QString name;
        auto r = suchen(0, von, [&](TSuchenDlg& d) {
            name = d.EName->text();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QCOMPARE(name, QString("Arko"));
        QVERIFY(r.has_value());
        QCOMPARE(r->laufendeNummer, m_arko);

        // A mother sought under a name of a male finds nothing, and says nothing while an ancestor is
        // being entered.
        von.vmZeiger = 'M';
        r = suchen(0, von, [&](TSuchenDlg& d) { return int(QDialog::Rejected); });
        QVERIFY(m_meldungen.isEmpty());
        QVERIFY(!r.has_value());
    }

    void calendarButtonFillsTheBirthDate() {
        m_kalenderSkript = [](TKalenderDlg& k) {
            k.setDatum(QDate(2016, 5, 2));
            k.MonatVorClick();
            k.JahrZurueckClick();
            [&] { QCOMPARE(k.LabelDatum->text(), QString("Datum  :  02.06.2015")); }();
            k.MonatZurueckClick();
            k.JahrVorClick();
            QTest::mouseClick(k.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        auto r = suchen(0, {}, [&](TSuchenDlg& d) {
            d.KalenderClick();
            [&] { QCOMPARE(d.EDatum->text(), QString("02.05.2016")); }();
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QVERIFY(r.has_value());
        QCOMPARE(r->laufendeNummer, m_bella);
        // The calendar keeps its date; Abbruch leaves the box alone.
        QCOMPARE(m_kalender->Datum(), QDate(2016, 5, 2));
        m_kalenderSkript = [](TKalenderDlg& k) {
            k.MonatVorClick();
            return int(QDialog::Rejected);
        };
        suchen(0, {}, [&](TSuchenDlg& d) {
            d.KalenderClick();
            [&] { QCOMPARE(d.EDatum->text(), QString()); }();
            return int(QDialog::Rejected);
        });
        m_kalenderSkript = nullptr;
    }

    void animalFoundDialogLabelsItsCancelButton() {
        TFormKatzegefunden f(m_fx->services);
        QCOMPARE(f.windowTitle(), QString(" Katze gefunden"));
        QStringList beschriftungen;
        m_gefundenSkript = [&](TFormKatzegefunden& d) {
            beschriftungen << d.BtnAbbrechen->text();
            QTest::mouseClick(beschriftungen.size() == 1 ? d.BtnNeu : d.BtnAbbrechen, Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        QCOMPARE(f.zeigen(false), int(QDialog::Accepted));
        QCOMPARE(f.zeigen(true), int(QDialog::Rejected));
        qv::SprachBasis = qv::BasisEnglisch;
        f.zeigen(true);
        f.zeigen(false);
        qv::SprachBasis = qv::BasisDeutsch;
        m_gefundenSkript = nullptr;
        QCOMPARE(beschriftungen, (QStringList{"&Abbrechen", "Tier laden", "Load Animal", "&Cancel"}));
    }

    // The dialogs with every column at work; their pictures are written for a look at the layout when
    // QV_SCREENSHOT_DIR names a folder.
    void screenshot() {
        const QString ziel = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        const auto speichern = [&](QWidget& w, const char* datei) {
            if (!ziel.isEmpty()) QVERIFY(w.grab().save(QDir(ziel).filePath(QString::fromLatin1(datei))));
        };
        // A few animals with everything filled in, so the picture shows every column at work.
        qv::Query(*m_db, "INSERT INTO adr_dat (Name, Vorname) VALUES ('Hofmann', 'Ute'), ('Kranz', 'Jörg')")
            .exec();
        const char* tiere[] = {
            "'Asta vom Lindenhof', 'vom Lindenhof', 'Asta', '2', '2019-06-14', 'schwarz-loh', 'VDH 19/0815', "
            "2, 2",
            "'Bruno vom Lindenhof', 'vom Lindenhof', 'Bruno', '1', '2019-06-14', 'schwarz-loh', 'VDH "
            "19/0816', 2, 2",
            "'Cora vom Lindenhof', 'vom Lindenhof', 'Cora', '4', '2021-02-03', 'rot', 'VDH 21/0102', 1, 0",
            "'Dago vom Lindenhof', 'vom Lindenhof', 'Dago', '3', '2021-02-03', 'sable', 'VDH 21/0103', 4, 2",
        };
        for (const char* t : tiere) {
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
        qv::Query(*m_db,
                  "UPDATE catstamm SET Besitzer = (SELECT LaufendeNr FROM adr_dat WHERE Name = 'Kranz')"
                  " WHERE Besitzer = 2")
            .exec();
        suchen(0, {}, [&](TSuchenDlg& d) {
            d.EStatus->setEditText("e"); // "Eigene": the status column as well
            d.EStatus->setEditText("");
            QTest::mouseClick(d.Suchen, Qt::LeftButton);
            [&] {
                QVERIFY(d.ergebnisSichtbar());
                QCOMPARE(d.LabelAnzahl->text(), QString("8"));
            }();
            speichern(d, "suchendlg_ergebnis.png");
            const QPoint zelle = d.DBGrid1->visualRect(d.DBGrid1->model()->index(4, 0)).center();
            QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, zelle);
            QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, zelle);
            [&] {
                QVERIFY(!d.ergebnisSichtbar());
                QVERIFY(!d.EName->text().isEmpty());
                QVERIFY(!d.EBesitzer->text().isEmpty());
            }();
            speichern(d, "suchendlg.png");
            return int(QDialog::Rejected);
        });
        TKalenderDlg k(m_fx->services);
        k.setDatum(QDate(2020, 3, 12));
        k.show();
        QCOMPARE(k.LabelDatum->text(), QString("Datum  :  12.03.2020"));
        speichern(k, "kalenderdlg.png");
        TFormKatzegefunden f(m_fx->services);
        f.show();
        QCOMPARE(f.BtnNeu->isVisible(), true);
        speichern(f, "katzegefunden.png");
    }
};

QV_QTEST(SearchDialogsTest)
#include "SearchDialogsTest.moc"
