// The address book windows driven as the user drives them, on a temporary data folder: opening for an
// animal and choosing, the search dialog, the duplicate dialog, group e-mail, links, the status window
// and the two printouts' page models.

#include "ServicesFixture.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "language/MessageService.h"
#include "office/AddressReports.h"
#include "office/Adressenverwaltung.h"
#include "office/FormAdressegefunden.h"
#include "office/FormStatusAdressen.h"
#include "office/SuchenAdrDlg.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace qv;

class AddressWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    QList<MessageService::Request> m_meldungen;
    int m_antwort = MessageService::Yes;
    std::unique_ptr<test::ServicesFixture> m_fx;
    QList<QUrl>& m_geoeffnet() { return m_fx->openedUrls; }
    QVector<ReportDocument> m_vorschau;
    // The scripts that act while each dialog is shown.
    std::function<int(TSuchenAdrDlg&)> m_suchSkript;
    std::function<int(TFormAdressegefunden&)> m_gefundenSkript;
    TSuchenAdrDlg* m_letzteSuche = nullptr;
    std::unique_ptr<TFormAdressegefunden> m_gefunden;
    qint64 m_meier = 0, m_mueller = 0;

    qint64 add(const QString& name, const QString& vorname, const QString& email = {},
               const QString& status = QStringLiteral("Züchter")) {
        Table t(*m_db, QStringLiteral("adr_dat"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("Name")).setAsString(name);
        t.fieldByName(QStringLiteral("Vorname")).setAsString(vorname);
        t.fieldByName(QStringLiteral("Status")).setAsString(status);
        if (!email.isEmpty()) t.fieldByName(QStringLiteral("email")).setAsString(email);
        t.fieldByName(QStringLiteral("Strasse")).setAsString(QStringLiteral("Am Deich 4"));
        t.fieldByName(QStringLiteral("Plz")).setAsString(QStringLiteral("28195"));
        t.fieldByName(QStringLiteral("Ort")).setAsString(QStringLiteral("Bremen"));
        t.post();
        const qint64 nr = t.fieldByName(QStringLiteral("LaufendeNr")).asLargeInt();
        t.close();
        return nr;
    }
    QString aktuellerName(Tadressenverwaltung& w) {
        return w.TableAdressen().fieldByName(QStringLiteral("Name")).asString();
    }
    // Types text as key presses; QTest::keyClicks takes Latin-1 letters only.
    static void tippen(QWidget* w, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    QStringList meldungsTexte() const {
        QStringList r;
        for (const auto& m : m_meldungen)
            r << (m.number ? QString::number(m.number) : m.text);
        return r;
    }

private slots:
    void initTestCase() {
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        tsysteminfo& info = m_fx->settings;
        info.speichern = true;
        info.SuchebeiNeuaufnahmeAdresse = true;
        info.Anzeigen = false;
        m_fx->answer = [this](QDialog& d) {
            if (auto* s = qobject_cast<TSuchenAdrDlg*>(&d)) {
                m_letzteSuche = s;
                return m_suchSkript ? m_suchSkript(*s) : int(QDialog::Rejected);
            }
            if (auto* g = qobject_cast<TFormAdressegefunden*>(&d); g && m_gefundenSkript)
                return m_gefundenSkript(*g);
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) m_vorschau << v->document();
            return int(QDialog::Rejected);
        };
        m_gefunden = std::make_unique<TFormAdressegefunden>(m_fx->services);
        m_fx->services.setAddressNameFound(m_gefunden.get());
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_meldungen << r;
            return r.buttons & MessageService::Yes ? m_antwort : int(MessageService::Ok);
        });
        m_db->exec(QStringLiteral("UPDATE eigen SET Name = 'Brandt', Vorname = 'Jörg'"));

        m_meier = add(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hans@meier.de"));
        add(QStringLiteral("MEIER"), QStringLiteral("Anna"));
        m_mueller =
            add(QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("mueller@example.org"));
        add(QStringLiteral("Zander"), QStringLiteral("Ute"), {}, QStringLiteral("Käufer"));
    }
    void init() {
        m_meldungen.clear();
        m_geoeffnet().clear();
        m_vorschau.clear();
        m_antwort = MessageService::Yes;
        m_suchSkript = nullptr;
        m_gefundenSkript = nullptr;
    }

    void openingForTheAnimalWindowAndChoosing() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        QCOMPARE(w->tabIndex(), int(adrtab::AZ));

        // Breeder known: positioned on it.
        QCOMPARE(w->fuerTierOeffnen(AdressAbsicht::Zuechter, m_mueller, 2), m_mueller);
        QCOMPARE(aktuellerName(*w), QStringLiteral("Müller"));
        // Owner of an own animal: the whole list, no positioning.
        QCOMPARE(w->fuerTierOeffnen(AdressAbsicht::Besitzer, m_meier, 1), qint64(0));
        QCOMPARE(w->tabIndex(), int(adrtab::AZ));
        // No owner yet: a new address, announced once it is posted.
        QSignalSpy gewaehlt(w, &Tadressenverwaltung::adresseFuerTier);
        QCOMPARE(w->fuerTierOeffnen(AdressAbsicht::Besitzer, 0, 2), qint64(0));
        QCOMPARE(w->tabIndex(), int(adrtab::Neu));
        QVERIFY(w->TableAdressen().state() == Table::State::Insert);
        QVERIFY(w->BitBtnSpeichern->isEnabled());
        QCOMPARE(w->TableAdressen().fieldByName(QStringLiteral("Status")).asString(),
                 QStringLiteral("Züchter"));
        w->DBEditName->setFocus();
        tippen(w->DBEditName, QStringLiteral("Neumann"));
        w->BitBtnSpeichernClick();
        QCOMPARE(gewaehlt.count(), 1);
        const qint64 neu = gewaehlt.first().at(1).toLongLong();
        QVERIFY(neu > 0);
        QCOMPARE(w->aktuelleAdresse(), neu);
        QCOMPARE(w->tabIndex(), int(adrtab::AZ));
        QVERIFY(!w->BitBtnSpeichern->isEnabled());

        // The letter tabs: "V-Z" shows Zander; a status tab shows its group.
        w->TabSet1->setCurrentIndex(adrtab::VZ);
        QCOMPARE(w->TableAdressen().recordCount(), 1);
        QCOMPARE(aktuellerName(*w), QStringLiteral("Zander"));
        w->TabSet1->setCurrentIndex(adrtab::ErsterStatus +
                                    w->statusGruppen().indexOf(QStringLiteral("Käufer")));
        QCOMPARE(w->TableAdressen().recordCount(), 1);

        // Tab "Suche": the dialog's choice becomes current and the tab returns to "A-Z".
        m_suchSkript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("mei"));
            d.BitBtnSuchenClick();
            d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(1, 0));
            return int(QDialog::Accepted);
        };
        w->TabSet1->setCurrentIndex(adrtab::Suche);
        QCOMPARE(w->tabIndex(), int(adrtab::AZ));
        QCOMPARE(aktuellerName(*w), QStringLiteral("Meier"));
        QCOMPARE(w->TableAdressen().fieldByName(QStringLiteral("Vorname")).asString(),
                 QStringLiteral("Hans"));

        const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            w->resize(1000, 560);
            QTest::qWait(50);
            w->grab().save(shots + QStringLiteral("/adressenverwaltung.png"));
            w->PageControl1->setCurrentIndex(1);
            w->grab().save(shots + QStringLiteral("/adressenverwaltung_tabelle.png"));
            w->PageControl1->setCurrentIndex(0);
        }
        w->close();
    }

    void searchDialogPicksAndReportsNoHit() {
        TSuchenAdrDlg dlg(m_fx->services);
        m_suchSkript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("mei"));
            d.BitBtnSuchenClick();
            return int(QDialog::Accepted);
        };
        auto treffer = dlg.adresseWaehlen();
        QVERIFY(treffer.has_value());
        QCOMPARE(dlg.LabelAnzSaetze->text(), QStringLiteral("2"));
        QVERIFY(dlg.Query1().hits().at(0).name.compare(QStringLiteral("meier"), Qt::CaseInsensitive) == 0);
        QVERIFY(dlg.Query1().hits().at(1).name.compare(QStringLiteral("meier"), Qt::CaseInsensitive) == 0);

        m_suchSkript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("Müller"));
            d.BitBtnSuchenClick(); // one hit: criteria take its values
            [&] { QCOMPARE(d.Evorname->text(), QStringLiteral("Hans")); }();
            return int(QDialog::Accepted);
        };
        treffer = dlg.adresseWaehlen();
        QVERIFY(treffer && treffer->laufendeNr == m_mueller);
        QVERIFY(!dlg.ergebnisSichtbar());

        m_suchSkript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("Xaver"));
            d.BitBtnSuchenClick();
            return int(QDialog::Accepted);
        };
        QVERIFY2(!dlg.adresseWaehlen().has_value(), "OK after a search without hits gives no address");
        QCOMPARE(meldungsTexte(), QStringList{"49"});
    }

    void duplicateNameOffersTheExistingAddress() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        m_gefundenSkript = [](TFormAdressegefunden& d) {
            [&] { QCOMPARE(d.Label1->text(), QStringLiteral("Eintrag mit gleichem Namen gefunden !")); }();
            return int(QDialog::Rejected); // "Abbrechen"
        };
        w->BitBtnHinzufuegenClick();
        w->DBEditName->setFocus();
        tippen(w->DBEditName, QStringLiteral("Müller"));
        w->DBEditVorname->setFocus(); // leaving the name: first name still empty, no duplicate
        QVERIFY(w->TableAdressen().state() == Table::State::Insert);
        tippen(w->DBEditVorname, QStringLiteral("Hans"));
        w->NameExit();
        QVERIFY(w->TableAdressen().state() == Table::State::Browse);
        QCOMPARE(w->aktuelleAdresse(), m_mueller);
        QCOMPARE(w->tabIndex(), int(adrtab::AZ));
        QVERIFY(!w->BitBtnAbbruch->isEnabled());

        // "Neuaufnehmen" keeps the new record.
        m_gefundenSkript = [](TFormAdressegefunden&) { return int(QDialog::Accepted); };
        w->BitBtnHinzufuegenClick();
        w->TableAdressen().fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Müller"));
        w->TableAdressen().fieldByName(QStringLiteral("Vorname")).setAsString(QStringLiteral("Hans"));
        w->NameExit();
        QVERIFY(w->TableAdressen().state() == Table::State::Insert);
        w->BitBtnAbbruchClick();
        QCOMPARE(w->tabIndex(), int(adrtab::AZ));

        // An empty name is refused; "Yes" drops the input.
        w->BitBtnHinzufuegenClick();
        w->TableAdressen().fieldByName(QStringLiteral("Ort")).setAsString(QStringLiteral("Kiel"));
        w->BitBtnSpeichernClick();
        QVERIFY(meldungsTexte().contains(QStringLiteral("Name fehlt! Eingabe abbrechen")));
        QVERIFY(w->TableAdressen().state() == Table::State::Browse);
        w->close();
    }

    void groupMailAndLinks() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        m_suchSkript = [](TSuchenAdrDlg& d) {
            [&] { QVERIFY(d.PanelMarkieren->isVisibleTo(&d)); }();
            d.BitBtnSuchenClick(); // every address
            d.BitBtnAlleMarkierenClick();
            return int(QDialog::Accepted);
        };
        w->BitBtnzipClick();
        QCOMPARE(m_geoeffnet().size(), 1);
        const QString url = QString::fromLatin1(m_geoeffnet().first().toEncoded());
        QVERIFY2(url.startsWith(QStringLiteral("mailto:hans@meier.de;mueller@example.org?subject=%20&body=")),
                 qPrintable(url));
        QVERIFY(url.endsWith(QStringLiteral("J%C3%B6rg%20Brandt")));
        QVERIFY(meldungsTexte().contains(QStringLiteral("Keine eMail hinterlegt bei: MEIER, Anna")));
        QVERIFY(m_letzteSuche && !m_letzteSuche->mehrfachauswahl());

        // Nothing marked: message 161.
        m_meldungen.clear();
        m_geoeffnet().clear();
        m_suchSkript = [](TSuchenAdrDlg& d) {
            d.BitBtnSuchenClick();
            return int(QDialog::Accepted);
        };
        w->BitBtnzipClick();
        QCOMPARE(meldungsTexte(), QStringList{"161"});
        QVERIFY(m_geoeffnet().isEmpty());

        // Homepage link: web addresses only.
        m_meldungen.clear();
        w->TableAdressen().edit();
        w->TableAdressen()
            .fieldByName(QStringLiteral("Homepage"))
            .setAsString(QStringLiteral("file:///usr/bin/xterm"));
        w->Label1Click();
        QVERIFY(m_geoeffnet().isEmpty());
        QCOMPARE(m_meldungen.size(), 1);
        w->TableAdressen()
            .fieldByName(QStringLiteral("Homepage"))
            .setAsString(QStringLiteral("www.zwinger-am-deich.de"));
        w->Label1Click();
        QCOMPARE(m_geoeffnet().value(0), QUrl(QStringLiteral("http://www.zwinger-am-deich.de")));
        w->TableAdressen()
            .fieldByName(QStringLiteral("email"))
            .setAsString(QStringLiteral("x@y.de?cc=z@evil.de"));
        w->BitBtnEMailClick();
        QVERIFY(!m_geoeffnet().value(1).hasQuery());
        w->BitBtnAbbruchClick();
        w->close();
    }

    void statusListHoldsTenGroups() {
        auto* f = new TFormStatusAdressen(m_fx->services);
        f->show();
        Table& t = f->TableStatus();
        int n = t.recordCount();
        QVERIFY(n < TFormStatusAdressen::MaxGruppen);
        while (n < TFormStatusAdressen::MaxGruppen) {
            f->BitBtnHinzufuegenClick();
            QVERIFY(t.state() == Table::State::Insert);
            QVERIFY(f->BitBtnRueckgaengig->isEnabled());
            t.fieldByName(QStringLiteral("Status")).setAsString(QStringLiteral("Gruppe %1").arg(n));
            t.post();
            QVERIFY(!f->BitBtnRueckgaengig->isEnabled());
            ++n;
        }
        m_meldungen.clear();
        f->BitBtnHinzufuegenClick();
        QVERIFY(t.state() == Table::State::Browse);
        QCOMPARE(t.recordCount(), TFormStatusAdressen::MaxGruppen);
        QCOMPARE(m_meldungen.size(), 1);
        QCOMPARE(m_meldungen.first().text, TFormStatusAdressen::listeVollText());
        f->close();

        // The address book now has eleven fixed tabs and ten status tabs.
        auto* w = new Tadressenverwaltung(m_fx->services);
        QCOMPARE(w->TabSet1->count(), adrtab::ErsterStatus + adrtab::MaxStatusGruppen);
        w->close();
    }

    void printoutsPageModels() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        w->fuerTierOeffnen(AdressAbsicht::Zuechter, m_meier, 2);
        w->TableAdressen().edit();
        w->TableAdressen()
            .fieldByName(QStringLiteral("Bemerkung"))
            .setAsString(QStringLiteral(
                             "Züchtet seit 1998 Retriever. Ruft abends an; Welpenanfragen bitte per E-Mail. ")
                             .repeated(3));
        w->TableAdressen()
            .fieldByName(QStringLiteral("Telefon"))
            .setAsString(QStringLiteral("0421 55 66 77"));
        w->TableAdressen()
            .fieldByName(QStringLiteral("Homepage"))
            .setAsString(QStringLiteral("www.vom-deich.de"));
        w->TableAdressen().fieldByName(QStringLiteral("Geburtstag")).setAsDate(QDate(1961, 4, 12));
        m_fx->settings.Herstellerseite = QStringLiteral("www.example.org");
        w->BitBtnDruckenSatz->click(); // posts first, then the preview
        QCOMPARE(m_vorschau.size(), 1);
        const ReportDocument& satz = m_vorschau.first();
        QCOMPARE(satz.pageCount(), 1);
        QCOMPARE(satz.orientation, QPageLayout::Portrait);
        const ReportPage& p = satz.pages.first();
        QCOMPARE(p.find(QStringLiteral("NameVorname"))->text, QStringLiteral("Meier, Hans"));
        QCOMPARE(p.find(QStringLiteral("NameVorname"))->font.pointSizeF(), 16.0);
        QCOMPARE(p.find(QStringLiteral("Geburtstag"))->text, QStringLiteral("12.04.1961"));
        QVERIFY(p.hasText(QStringLiteral("Bemerkung:")));
        QVERIFY2(p.findAll(QStringLiteral("Bemerkung")).size() >= 2, "the remark wraps and the block grows");
        const PlacedItem* rahmen = p.find(QStringLiteral("Rahmen"));
        QVERIFY(rahmen &&
                rahmen->rectMm.bottom() >= p.findAll(QStringLiteral("Bemerkung")).last()->rectMm.bottom());
        QVERIFY(p.find(QStringLiteral("FooterSite"))->text.contains(QStringLiteral("www.example.org")));
        QCOMPARE(p.find(QStringLiteral("Strasse"))->rectMm.left(), m_fx->settings.Drucklinks + 42.0);

        QVector<AdrTreffer> viele;
        for (int i = 0; i < 70; ++i) {
            AdrTreffer a;
            a.name = QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0'));
            a.vorname = QStringLiteral("Vorname");
            a.anzeige = AdrSuche::anzeige(a.name, a.vorname);
            a.ort = QStringLiteral("Ort");
            a.email = QStringLiteral("eine.sehr.lange.adresse.die.nicht.passt@beispiel-zwinger.de");
            viele << a;
        }
        const ReportDocument liste = w->berichtListe(viele);
        QCOMPARE(liste.orientation, QPageLayout::Landscape);
        QVERIFY(liste.pageCount() >= 2);
        for (const ReportPage& seite : liste.pages) {
            QVERIFY2(seite.hasText(QStringLiteral("Straße")), "column header on every page");
            QVERIFY(seite.hasText(QStringLiteral("Seite %1").arg(seite.number)));
        }
        QVERIFY(liste.pages.first().hasText(QStringLiteral(" Adressenliste vom ")));
        QVERIFY2(!liste.pages.at(1).hasText(QStringLiteral(" Adressenliste vom ")),
                 "title on the first page only");
        // A long value wraps inside its column and stays whole; columns nobody filled shrink to their
        // caption, so the e-mail column is wider than its caption.
        const QVector<const PlacedItem*> mail = liste.pages.first().findAll(QStringLiteral("email"));
        QVERIFY(!mail.isEmpty());
        QString ersteMail;
        for (const PlacedItem* m : mail)
            if (m->rectMm.top() < mail.first()->rectMm.top() + 4.0) ersteMail += m->text;
        QCOMPARE(ersteMail.remove(u' '),
                 QStringLiteral("eine.sehr.lange.adresse.die.nicht.passt@beispiel-zwinger.de"));
        QCOMPARE(mail.first()->font.pointSizeF(), 8.0);
        const PlacedItem* fax = liste.pages.first().find(QStringLiteral("KTelefax"));
        QVERIFY(fax && mail.first()->rectMm.width() > 2 * fax->rectMm.width());
        for (const PlacedItem* m : mail)
            QVERIFY(m->rectMm.right() <=
                    liste.pages.first().find(QStringLiteral("KHomepage"))->rectMm.left() + 0.6);
        QCOMPARE(liste.pages.first().find(QStringLiteral("Anzeige"))->font.pointSizeF(), 9.0);
        int zeilen = 0;
        for (const ReportPage& seite : liste.pages)
            zeilen += seite.findAll(QStringLiteral("Anzeige")).size();
        QCOMPARE(zeilen, 70);

        // The list from the search dialog, and the PDF of both.
        m_suchSkript = [](TSuchenAdrDlg& d) {
            d.BitBtnSuchenClick();
            return int(QDialog::Accepted);
        };
        m_vorschau.clear();
        w->BitBtnDruckenliste->click();
        QCOMPARE(m_vorschau.size(), 1);
        QVERIFY(m_vorschau.first().pages.first().hasText(QStringLiteral("Meier, Hans")));
        QTemporaryDir out;
        const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        const QString ziel = shots.isEmpty() ? out.path() : shots;
        m_fx->fileAnswer = [ziel](const FileRequest& r) {
            [&] { QCOMPARE(int(r.kind), int(FileRequest::Kind::Save)); }();
            return ziel + QStringLiteral("/adresse.pdf");
        };
        w->BitBtnDruckenSatz->menu()->actions().at(1)->trigger();
        QVERIFY(QFileInfo(ziel + QStringLiteral("/adresse.pdf")).size() > 1000);
        QVERIFY(ReportRenderer::writePdf(m_vorschau.first(), ziel + QStringLiteral("/adressenliste.pdf")));
        m_fx->fileAnswer = nullptr;
        w->close();
    }
};

QV_QTEST(AddressWindowTest)
#include "AddressWindowTest.moc"
