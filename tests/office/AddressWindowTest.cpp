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

// One data folder serves the whole class. Addresses added in initTestCase or by an earlier slot
// stay for later slots, while init resets only the recorded messages, opened URLs, previews and
// scripts.
class AddressWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    // Every message request is recorded instead of shown. m_answer is the reply given to requests
    // that offer Yes.
    QList<MessageService::Request> m_messages;
    int m_answer = MessageService::Yes;
    std::unique_ptr<test::ServicesFixture> m_fx;
    QList<QUrl>& m_opened() { return m_fx->openedUrls; }
    // The document of each preview dialog, captured by the dialog hook before that dialog is
    // rejected.
    QVector<ReportDocument> m_preview;
    // The scripts that act while each dialog is shown.
    std::function<int(TSuchenAdrDlg&)> m_searchScript;
    std::function<int(TFormAdressegefunden&)> m_foundScript;
    // Set by the dialog hook whenever a search dialog is answered, so a test can inspect the last
    // one afterwards.
    TSuchenAdrDlg* m_lastSearch = nullptr;
    // The duplicate-name dialog, registered with the services in initTestCase before any window
    // opens.
    std::unique_ptr<TFormAdressegefunden> m_found;
    // Serial numbers of "Meier, Hans" and "Müller, Hans", used to position windows and to check
    // the current address.
    qint64 m_meier = 0, m_mueller = 0;

    // Every address gets the same street, postcode and city. The e-mail is written only when it is
    // given, so those rows stay without one.
    qint64 add(const QString& name, const QString& firstName, const QString& email = {},
               const QString& status = QStringLiteral("Züchter")) {
        Table t(*m_db, QStringLiteral("adr_dat"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("Name")).setAsString(name);
        t.fieldByName(QStringLiteral("Vorname")).setAsString(firstName);
        t.fieldByName(QStringLiteral("Status")).setAsString(status);
        if (!email.isEmpty()) t.fieldByName(QStringLiteral("email")).setAsString(email);
        t.fieldByName(QStringLiteral("Strasse")).setAsString(QStringLiteral("Am Deich 4"));
        t.fieldByName(QStringLiteral("Plz")).setAsString(QStringLiteral("28195"));
        t.fieldByName(QStringLiteral("Ort")).setAsString(QStringLiteral("Bremen"));
        t.post();
        const qint64 num = t.fieldByName(QStringLiteral("LaufendeNr")).asLargeInt();
        t.close();
        return num;
    }
    QString currentName(Tadressenverwaltung& w) {
        return w.TableAddresses().fieldByName(QStringLiteral("Name")).asString();
    }
    // Types text as key presses; QTest::keyClicks takes Latin-1 letters only.
    static void type(QWidget* w, const QString& text) {
        for (QChar c : text) {
            // Each character is sent as its own press and release with Key_unknown and the
            // character as text, so the widget handles it as typed text rather than as a key code.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    // Numbered messages appear as their number and the others as their text, which lets checks
    // compare with "49", "161" or a full sentence.
    QStringList messageTexts() const {
        QStringList r;
        for (const auto& m : m_messages)
            r << (m.number ? QString::number(m.number) : m.text);
        return r;
    }

private slots:
    void initTestCase() {
        // The database lives in a "Daten" folder inside the temporary directory. The settings set
        // below stay for every slot.
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        tsysteminfo& info = m_fx->settings;
        info.speichern = true;
        info.SuchebeiNeuaufnahmeAdresse = true;
        info.Anzeigen = false;
        // A search dialog runs the current script, or is rejected when none is set. A found dialog
        // runs its script only when one is set, and otherwise falls through to rejection. A
        // preview's document is captured before rejection.
        m_fx->answer = [this](QDialog& d) {
            if (auto* s = qobject_cast<TSuchenAdrDlg*>(&d)) {
                m_lastSearch = s;
                return m_searchScript ? m_searchScript(*s) : int(QDialog::Rejected);
            }
            if (auto* g = qobject_cast<TFormAdressegefunden*>(&d); g && m_foundScript)
                return m_foundScript(*g);
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) m_preview << v->document();
            return int(QDialog::Rejected);
        };
        m_found = std::make_unique<TFormAdressegefunden>(m_fx->services);
        m_fx->services.setAddressNameFound(m_found.get());
        // Requests that offer Yes get m_answer, and every other request gets Ok.
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r;
            return r.buttons & MessageService::Yes ? m_answer : int(MessageService::Ok);
        });
        // The user's own first and last name, which group e-mail puts at the end of the body.
        m_db->exec(QStringLiteral("UPDATE eigen SET Name = 'Brandt', Vorname = 'Jörg'"));

        // Two Meier spellings and a Müller with the same first name as Meier. Only Meier and
        // Müller have e-mail, and Zander is the only buyer.
        m_meier = add(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hans@meier.de"));
        add(QStringLiteral("MEIER"), QStringLiteral("Anna"));
        m_mueller =
            add(QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("mueller@example.org"));
        add(QStringLiteral("Zander"), QStringLiteral("Ute"), {}, QStringLiteral("Käufer"));
    }
    void init() {
        m_messages.clear();
        m_opened().clear();
        m_preview.clear();
        m_answer = MessageService::Yes;
        m_searchScript = nullptr;
        m_foundScript = nullptr;
    }

    void openingForTheAnimalWindowAndChoosing() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        QCOMPARE(w->tabIndex(), int(addresstab::AZ));

        // Breeder known: positioned on it.
        QCOMPARE(w->openForAnimalAs(AddressPurpose::Breeder, m_mueller, 2), m_mueller);
        QCOMPARE(currentName(*w), QStringLiteral("Müller"));
        // Owner of an own animal: the whole list, no positioning.
        QCOMPARE(w->openForAnimalAs(AddressPurpose::Besitzer, m_meier, 1), qint64(0));
        QCOMPARE(w->tabIndex(), int(addresstab::AZ));
        // No owner yet: a new address, announced once it is posted.
        QSignalSpy chosen(w, &Tadressenverwaltung::addressForAnimalPosted);
        // With no owner yet, the window inserts a new record on the New tab. It returns 0 because
        // there is nothing to position on, the save button is enabled, and the status is preset to
        // breeder.
        QCOMPARE(w->openForAnimalAs(AddressPurpose::Besitzer, 0, 2), qint64(0));
        QCOMPARE(w->tabIndex(), int(addresstab::New));
        QVERIFY(w->TableAddresses().state() == Table::State::Insert);
        QVERIFY(w->BitBtnSpeichern->isEnabled());
        QCOMPARE(w->TableAddresses().fieldByName(QStringLiteral("Status")).asString(),
                 QStringLiteral("Züchter"));
        w->DBEditName->setFocus();
        type(w->DBEditName, QStringLiteral("Neumann"));
        // Saving emits addressForAnimalPosted once, whose second argument carries the new serial
        // number. It then makes that record current, returns to A-Z and disables the save button.
        w->ButtonSaveClick();
        QCOMPARE(chosen.count(), 1);
        const qint64 neu = chosen.first().at(1).toLongLong();
        QVERIFY(neu > 0);
        QCOMPARE(w->currentAddress(), neu);
        QCOMPARE(w->tabIndex(), int(addresstab::AZ));
        QVERIFY(!w->BitBtnSpeichern->isEnabled());

        // The letter tabs: "V-Z" shows Zander; a status tab shows its group.
        w->TabSet1->setCurrentIndex(addresstab::VZ);
        QCOMPARE(w->TableAddresses().recordCount(), 1);
        QCOMPARE(currentName(*w), QStringLiteral("Zander"));
        // The status tab's index is FirstStatus plus the group's position in statusGroups. Zander
        // is the only buyer.
        w->TabSet1->setCurrentIndex(addresstab::FirstStatus +
                                    w->statusGroups().indexOf(QStringLiteral("Käufer")));
        QCOMPARE(w->TableAddresses().recordCount(), 1);

        // Tab "Suche": the dialog's choice becomes current and the tab returns to "A-Z".
        m_searchScript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("mei"));
            d.ButtonSearchClick();
            d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(1, 0));
            return int(QDialog::Accepted);
        };
        // Choosing the search tab opens the dialog through the hook. After acceptance the chosen
        // address is current and the tab switches back to A-Z.
        w->TabSet1->setCurrentIndex(addresstab::Search);
        QCOMPARE(w->tabIndex(), int(addresstab::AZ));
        QCOMPARE(currentName(*w), QStringLiteral("Meier"));
        QCOMPARE(w->TableAddresses().fieldByName(QStringLiteral("Vorname")).asString(),
                 QStringLiteral("Hans"));

        // Screenshots are taken only when the variable names a folder. Both pages of PageControl1
        // are grabbed, then page 0 is restored.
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
        m_searchScript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("mei"));
            d.ButtonSearchClick();
            return int(QDialog::Accepted);
        };
        // An accepted dialog with hits yields an address. The label shows the hit count, and both
        // hits match "meier" ignoring case.
        auto hits = dlg.chooseAddress();
        QVERIFY(hits.has_value());
        QCOMPARE(dlg.LabelAnzSaetze->text(), QStringLiteral("2"));
        QVERIFY(dlg.Query1().hits().at(0).name.compare(QStringLiteral("meier"), Qt::CaseInsensitive) == 0);
        QVERIFY(dlg.Query1().hits().at(1).name.compare(QStringLiteral("meier"), Qt::CaseInsensitive) == 0);

        m_searchScript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("Müller"));
            d.ButtonSearchClick(); // one hit: criteria take its values
            // The immediately invoked lambda gives QCOMPARE a void function to return from on
            // failure, because the script itself must return an int.
            [&] { QCOMPARE(d.Evorname->text(), QStringLiteral("Hans")); }();
            return int(QDialog::Accepted);
        };
        hits = dlg.chooseAddress();
        // The single hit is the one returned, and the result list is hidden afterwards.
        QVERIFY(hits && hits->serialNumber == m_mueller);
        QVERIFY(!dlg.resultVisible());

        m_searchScript = [](TSuchenAdrDlg& d) {
            d.EName->setText(QStringLiteral("Xaver"));
            d.ButtonSearchClick();
            return int(QDialog::Accepted);
        };
        // Accepting after an empty search yields no address. Message 49 must be the only message
        // recorded.
        QVERIFY2(!dlg.chooseAddress().has_value(), "OK after a search without hits gives no address");
        QCOMPARE(messageTexts(), QStringList{"49"});
    }

    void duplicateNameOffersTheExistingAddress() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        m_foundScript = [](TFormAdressegefunden& d) {
            [&] { QCOMPARE(d.Label1->text(), QStringLiteral("Eintrag mit gleichem Namen gefunden !")); }();
            return int(QDialog::Rejected); // "Abbrechen"
        };
        // Moving from the name to the first name while the first name is still empty must not
        // trigger the duplicate check, so the record stays in Insert.
        w->ButtonAddClick();
        w->DBEditName->setFocus();
        type(w->DBEditName, QStringLiteral("Müller"));
        w->DBEditFirstName->setFocus(); // leaving the name: first name still empty, no duplicate
        QVERIFY(w->TableAddresses().state() == Table::State::Insert);
        type(w->DBEditFirstName, QStringLiteral("Hans"));
        // With both names set, leaving the name finds the existing Müller. Rejecting the dialog
        // returns to browsing on that address in A-Z, with the cancel button disabled.
        w->NameExit();
        QVERIFY(w->TableAddresses().state() == Table::State::Browse);
        QCOMPARE(w->currentAddress(), m_mueller);
        QCOMPARE(w->tabIndex(), int(addresstab::AZ));
        QVERIFY(!w->BitBtnAbbruch->isEnabled());

        // "Neuaufnehmen" keeps the new record.
        m_foundScript = [](TFormAdressegefunden&) { return int(QDialog::Accepted); };
        w->ButtonAddClick();
        w->TableAddresses().fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Müller"));
        w->TableAddresses().fieldByName(QStringLiteral("Vorname")).setAsString(QStringLiteral("Hans"));
        w->NameExit();
        QVERIFY(w->TableAddresses().state() == Table::State::Insert);
        w->BitBtnAbbruchClick();
        QCOMPARE(w->tabIndex(), int(addresstab::AZ));

        // An empty name is refused; "Yes" drops the input.
        w->ButtonAddClick();
        w->TableAddresses().fieldByName(QStringLiteral("Ort")).setAsString(QStringLiteral("Kiel"));
        w->ButtonSaveClick();
        QVERIFY(messageTexts().contains(QStringLiteral("Name fehlt! Eingabe abbrechen")));
        QVERIFY(w->TableAddresses().state() == Table::State::Browse);
        w->close();
    }

    void groupMailAndLinks() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        // The mark panel must be visible when the dialog is opened for group e-mail. A search with
        // no criteria lists every address, and all are marked.
        m_searchScript = [](TSuchenAdrDlg& d) {
            [&] { QVERIFY(d.PanelMark->isVisibleTo(&d)); }();
            d.ButtonSearchClick(); // every address
            d.ButtonMarkAllClick();
            return int(QDialog::Accepted);
        };
        w->ButtonZipClick();
        QCOMPARE(m_opened().size(), 1);
        const QString url = QString::fromLatin1(m_opened().first().toEncoded());
        // Only the two addresses with e-mail appear, joined by ';'. MEIER, Anna is reported as
        // having none.
        QVERIFY2(url.startsWith(QStringLiteral("mailto:hans@meier.de;mueller@example.org?subject=%20&body=")),
                 qPrintable(url));
        QVERIFY(url.endsWith(QStringLiteral("J%C3%B6rg%20Brandt")));
        QVERIFY(messageTexts().contains(QStringLiteral("Keine eMail hinterlegt bei: MEIER, Anna")));
        // After the dialog closes, it no longer allows multiple selection.
        QVERIFY(m_lastSearch && !m_lastSearch->multipleSelection());

        // Nothing marked: message 161.
        m_messages.clear();
        m_opened().clear();
        m_searchScript = [](TSuchenAdrDlg& d) {
            d.ButtonSearchClick();
            return int(QDialog::Accepted);
        };
        // A search with nothing marked yields message 161, and no URL is opened.
        w->ButtonZipClick();
        QCOMPARE(messageTexts(), QStringList{"161"});
        QVERIFY(m_opened().isEmpty());

        // Homepage link: web addresses only.
        m_messages.clear();
        w->TableAddresses().edit();
        w->TableAddresses()
            .fieldByName(QStringLiteral("Homepage"))
            .setAsString(QStringLiteral("file:///usr/bin/xterm"));
        w->Label1Click();
        QVERIFY(m_opened().isEmpty());
        QCOMPARE(m_messages.size(), 1);
        w->TableAddresses()
            .fieldByName(QStringLiteral("Homepage"))
            .setAsString(QStringLiteral("www.zwinger-am-deich.de"));
        w->Label1Click();
        QCOMPARE(m_opened().value(0), QUrl(QStringLiteral("http://www.zwinger-am-deich.de")));
        w->TableAddresses()
            .fieldByName(QStringLiteral("email"))
            .setAsString(QStringLiteral("x@y.de?cc=z@evil.de"));
        // This is the second URL opened in the slot, after the homepage. The query text stored in
        // the address must not reach it.
        w->BitBtnEMailClick();
        QVERIFY(!m_opened().value(1).hasQuery());
        w->BitBtnAbbruchClick();
        w->close();
    }

    void statusListHoldsTenGroups() {
        auto* f = new TFormStatusAdressen(m_fx->services);
        f->show();
        Table& t = f->TableStatus();
        // Adds groups until the limit, checking that each insert enables undo and each post
        // disables it again.
        int n = t.recordCount();
        QVERIFY(n < TFormStatusAdressen::MaxGroups);
        while (n < TFormStatusAdressen::MaxGroups) {
            f->ButtonAddClick();
            QVERIFY(t.state() == Table::State::Insert);
            QVERIFY(f->BitBtnRueckgaengig->isEnabled());
            t.fieldByName(QStringLiteral("Status")).setAsString(QStringLiteral("Gruppe %1").arg(n));
            t.post();
            QVERIFY(!f->BitBtnRueckgaengig->isEnabled());
            ++n;
        }
        m_messages.clear();
        // One more add at the limit stays in Browse, leaves the count at MaxGroups, and shows
        // exactly one message with listFullText.
        f->ButtonAddClick();
        QVERIFY(t.state() == Table::State::Browse);
        QCOMPARE(t.recordCount(), TFormStatusAdressen::MaxGroups);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().text, TFormStatusAdressen::listFullText());
        f->close();

        // The address book now has eleven fixed tabs and ten status tabs.
        auto* w = new Tadressenverwaltung(m_fx->services);
        // The groups added above stay in the data folder, so every status tab is in use.
        QCOMPARE(w->TabSet1->count(), addresstab::FirstStatus + addresstab::MaxStatusGroups);
        w->close();
    }

    void printoutsPageModels() {
        auto* w = new Tadressenverwaltung(m_fx->services);
        w->show();
        w->FormActivate();
        // Positions the window on Meier and edits the remark, phone, homepage and birthday, so the
        // record page gets a wrapping remark and a full contact block.
        w->openForAnimalAs(AddressPurpose::Breeder, m_meier, 2);
        w->TableAddresses().edit();
        w->TableAddresses()
            .fieldByName(QStringLiteral("Bemerkung"))
            .setAsString(QStringLiteral(
                             "Züchtet seit 1998 Retriever. Ruft abends an; Welpenanfragen bitte per E-Mail. ")
                             .repeated(3));
        w->TableAddresses()
            .fieldByName(QStringLiteral("Telefon"))
            .setAsString(QStringLiteral("0421 55 66 77"));
        w->TableAddresses()
            .fieldByName(QStringLiteral("Homepage"))
            .setAsString(QStringLiteral("www.vom-deich.de"));
        w->TableAddresses().fieldByName(QStringLiteral("Geburtstag")).setAsDate(QDate(1961, 4, 12));
        m_fx->settings.MakerPage = QStringLiteral("www.example.org");
        // The preview hook captures the record page as one portrait page.
        w->BitBtnDruckenSatz->click(); // posts first, then the preview
        QCOMPARE(m_preview.size(), 1);
        const ReportDocument& satz = m_preview.first();
        QCOMPARE(satz.pageCount(), 1);
        QCOMPARE(satz.orientation, QPageLayout::Portrait);
        const ReportPage& p = satz.pages.first();
        // The name is printed as "Name, Vorname" at 16 pt and the birthday as dd.MM.yyyy. The
        // remark spans several items, and the frame's bottom reaches below the last of them.
        QCOMPARE(p.find(QStringLiteral("NameVorname"))->text, QStringLiteral("Meier, Hans"));
        QCOMPARE(p.find(QStringLiteral("NameVorname"))->font.pointSizeF(), 16.0);
        QCOMPARE(p.find(QStringLiteral("Geburtstag"))->text, QStringLiteral("12.04.1961"));
        QVERIFY(p.hasText(QStringLiteral("Bemerkung:")));
        QVERIFY2(p.findAll(QStringLiteral("Bemerkung")).size() >= 2, "the remark wraps and the block grows");
        const PlacedItem* frame = p.find(QStringLiteral("Rahmen"));
        QVERIFY(frame &&
                frame->rectMm.bottom() >= p.findAll(QStringLiteral("Bemerkung")).last()->rectMm.bottom());
        QVERIFY(p.find(QStringLiteral("FooterSite"))->text.contains(QStringLiteral("www.example.org")));
        // The street column starts 42 mm right of the left print margin taken from the settings.
        QCOMPARE(p.find(QStringLiteral("Strasse"))->rectMm.left(), m_fx->settings.Drucklinks + 42.0);

        QVector<AddressHit> many;
        // Seventy rows named Name00 to Name69, each with the same long e-mail and only name, city
        // and e-mail set, so the other columns stay empty.
        for (int i = 0; i < 70; ++i) {
            AddressHit a;
            a.name = QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0'));
            a.firstName = QStringLiteral("Vorname");
            a.display = AddressSearch::display(a.name, a.firstName);
            a.city = QStringLiteral("Ort");
            a.email = QStringLiteral("eine.sehr.lange.adresse.die.nicht.passt@beispiel-zwinger.de");
            many << a;
        }
        // The list is landscape and runs to at least two pages. Every page repeats the column
        // header and its own page number, while only the first page carries the title.
        const ReportDocument list = w->reportList(many);
        QCOMPARE(list.orientation, QPageLayout::Landscape);
        QVERIFY(list.pageCount() >= 2);
        for (const ReportPage& page : list.pages) {
            QVERIFY2(page.hasText(QStringLiteral("Straße")), "column header on every page");
            QVERIFY(page.hasText(QStringLiteral("Seite %1").arg(page.number)));
        }
        QVERIFY(list.pages.first().hasText(QStringLiteral(" Adressenliste vom ")));
        QVERIFY2(!list.pages.at(1).hasText(QStringLiteral(" Adressenliste vom ")),
                 "title on the first page only");
        // A long value wraps inside its column and stays whole; columns nobody filled shrink to their
        // caption, so the e-mail column is wider than its caption.
        const QVector<const PlacedItem*> mail = list.pages.first().findAll(QStringLiteral("email"));
        QVERIFY(!mail.isEmpty());
        QString firstMail;
        for (const PlacedItem* m : mail)
            if (m->rectMm.top() < mail.first()->rectMm.top() + 4.0) firstMail += m->text;
        QCOMPARE(firstMail.remove(u' '),
                 QStringLiteral("eine.sehr.lange.adresse.die.nicht.passt@beispiel-zwinger.de"));
        QCOMPARE(mail.first()->font.pointSizeF(), 8.0);
        const PlacedItem* fax = list.pages.first().find(QStringLiteral("KTelefax"));
        // The e-mail column must be more than twice as wide as the empty fax column. No piece of
        // it may end more than 0.6 mm past the start of the homepage column.
        QVERIFY(fax && mail.first()->rectMm.width() > 2 * fax->rectMm.width());
        for (const PlacedItem* m : mail)
            QVERIFY(m->rectMm.right() <=
                    list.pages.first().find(QStringLiteral("KHomepage"))->rectMm.left() + 0.6);
        QCOMPARE(list.pages.first().find(QStringLiteral("Anzeige"))->font.pointSizeF(), 9.0);
        int rows = 0;
        // Counting Anzeige items over all pages must give 70, so no row is lost or repeated at a
        // page break.
        for (const ReportPage& page : list.pages)
            rows += page.findAll(QStringLiteral("Anzeige")).size();
        QCOMPARE(rows, 70);

        // The list from the search dialog, and the PDF of both.
        m_searchScript = [](TSuchenAdrDlg& d) {
            d.ButtonSearchClick();
            return int(QDialog::Accepted);
        };
        m_preview.clear();
        // A search with no criteria makes the list printout cover every address, and its first
        // page includes Meier.
        w->BitBtnDruckenliste->click();
        QCOMPARE(m_preview.size(), 1);
        QVERIFY(m_preview.first().pages.first().hasText(QStringLiteral("Meier, Hans")));
        QTemporaryDir out;
        const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        const QString target = shots.isEmpty() ? out.path() : shots;
        // The file hook checks that a save was requested and returns a path in the screenshot
        // folder, or in a temporary folder when none is set.
        m_fx->fileAnswer = [target](const FileRequest& r) {
            [&] { QCOMPARE(int(r.kind), int(FileRequest::Kind::Save)); }();
            return target + QStringLiteral("/adresse.pdf");
        };
        // The second action of the record print menu saves the record as a PDF. The list PDF is
        // written straight from the captured preview.
        w->BitBtnDruckenSatz->menu()->actions().at(1)->trigger();
        QVERIFY(QFileInfo(target + QStringLiteral("/adresse.pdf")).size() > 1000);
        QVERIFY(ReportRenderer::writePdf(m_preview.first(), target + QStringLiteral("/adressenliste.pdf")));
        // The file hook is cleared, so later dialogs do not reuse this path.
        m_fx->fileAnswer = nullptr;
        w->close();
    }
};

QV_QTEST(AddressWindowTest)
#include "AddressWindowTest.moc"
