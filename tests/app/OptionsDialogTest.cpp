// The options dialog on a small register: saving writes the settings file and the running settings,
// a bad field stops the save before anything is taken, the one-page modes, the checks on leaving a
// field, the item-order editor and the currency conversion from its page.

#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "app/FOptionen.h"
#include "app/OptionsOrderEditor.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

// Every test function gets a new ServicesFixture from init and loses it in cleanup, so the running
// settings start over each time; the data folder and database are made once in initTestCase and
// shared, which is why rows a test adds are deleted at its end.
class OptionsDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;

    tsysteminfo& settings() { return m_fx->settings; }
    // Whether the settings file exists tells whether a save reached the disk or stayed in the
    // running settings.
    bool fileWritten() const { return QFile::exists(m_fx->settings.settingsFilePath()); }
    // A second settings object loaded from the same folder, so checks on it see the file rather
    // than the fixture's copy in memory.
    tsysteminfo reread() {
        tsysteminfo s(m_fx->settings.configDir());
        s.loadFile(QRect(0, 0, 1280, 1024));
        return s;
    }

private slots:
    void initTestCase() {
        // German locale, so decimals typed with a comma, such as 7,5, are read as 7.5.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString data = m_dir.path() + QStringLiteral("/Daten");
        DataFolder::create(data);
        m_db = std::make_unique<Database>();
        m_db->open(data);
        LanguageData::load(*m_db);
        LanguageService::instance().open(*m_db);
        // Exactly three statuses, so the dialog shows three of its status boxes and hides the
        // rest.
        m_db->exec(QStringLiteral("DELETE FROM status"));
        m_db->exec(QStringLiteral("INSERT INTO status (Nummer, Status) VALUES (1, 'eigen'), (2, 'verkauft'), "
                                  "(3, 'Deckrüde')"));
    }
    void init() {
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->useHost();
    }
    void cleanup() { m_fx.reset(); }
    void cleanupTestCase() { LanguageService::instance().close(); }

    // An untouched dialog has twelve pages, and saving it writes the defaults, such as Status
    // "alle" and BerechnungRolligkeit 165, calls applySettings once and shows no message.
    void saveWithoutChangesWritesEveryKey() {
        test::RecordedMessages messages;
        TFOptionen w(m_fx->services);
        QCOMPARE(w.Pages->count(), 12);
        int applied = 0;
        w.applySettings = [&applied] { ++applied; };
        QVERIFY(!fileWritten());
        QVERIFY(w.SpeichernClick());
        QCOMPARE(applied, 1);
        QVERIFY(messages.shown.isEmpty());
        const IniFile file = settings().settingsFile();
        QCOMPARE(file.readString(QStringLiteral("Auswahlfenster"), QStringLiteral("Status")),
                 QStringLiteral("alle"));
        QCOMPARE(file.readInteger(QStringLiteral("Wurfbuch"), QStringLiteral("BerechnungRolligkeit"), 0),
                 165);
        QCOMPARE(file.readString(QStringLiteral("Stammbaum"), QStringLiteral("Anzeige")),
                 QStringLiteral("TitelFarbe"));
        QCOMPARE(file.readString(QStringLiteral("Druck"), QStringLiteral("ObereRand")), QStringLiteral("7"));
        QCOMPARE(file.readString(QStringLiteral("System"), QStringLiteral("Sprache")),
                 QStringLiteral("Deutsch"));
        // The language was not changed, so the flag that marks a language change stays off.
        QVERIFY(!settings().SpracheGeaendert);
    }

    void changesReachTheRunningSettingsAndTheFile() {
        TFOptionen w(m_fx->services);
        // Nine boxes exist; with three statuses only the first three show, labelled from the
        // status table.
        QCOMPARE(w.StatusBoxes.size(), 9);
        QVERIFY(!w.StatusBoxes[2]->isHidden());
        QVERIFY(w.StatusBoxes[3]->isHidden()); // only three statuses
        QCOMPARE(w.StatusBoxes[2]->text(), QStringLiteral("Deckrüde"));
        w.StatusAll->setChecked(false);
        w.StatusBoxes[0]->setChecked(true);
        w.StatusBoxes[2]->setChecked(true);
        w.GestationDays->setText(QStringLiteral("63"));
        w.PrintTop->setText(QStringLiteral("7,5"));
        w.InbreedingPedigreeGenerations->setText(QStringLiteral("12"));
        w.AnimalSort->button(2)->setChecked(true);
        w.Language->setCurrentIndex(1);
        w.findChild<QCheckBox*>(QStringLiteral("CheckBoxWurmkur"))->setChecked(false);
        QVERIFY(w.SpeichernClick());

        // Boxes 0 and 2 stand for statuses 1 and 3, stored as the digits "13".
        QCOMPARE(settings().Status, QStringLiteral("13"));
        QCOMPARE(settings().TageTraechtigkeit, 63);
        QCOMPARE(settings().Druckoben, 7.5);
        // 12 generations were typed but 10 are kept, the highest value taken.
        QCOMPARE(settings().InzuchtStdgenerationen, 10);
        // Button 2 of AnimalSort chooses the ZwinName index.
        QCOMPARE(settings().indexStammdaten, QStringLiteral("ZwinName"));
        // Language index 1 is English and sets the change flag.
        QCOMPARE(settings().Sprache, TSprache::Englisch);
        QVERIFY(settings().SpracheGeaendert);
        QVERIFY(!settings().WarnungWurmkur);
        // The same values come back from the file, with no warnings left over from loading.
        const tsysteminfo again = reread();
        QCOMPARE(again.Status, QStringLiteral("13"));
        QCOMPARE(again.TageTraechtigkeit, 63);
        QCOMPARE(again.Druckoben, 7.5);
        QCOMPARE(again.Sprache, TSprache::Englisch);
        QVERIFY(!again.WarnungWurmkur);
        QVERIFY(again.Warnungen.isEmpty());
    }

    // Each row names a line edit by object name, a text it must refuse, and the tab that must be
    // current after the refusal.
    void aBadFieldStopsTheSave_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("page");
        QTest::newRow("days not a number") << "EditTraechtigkeit"
                                           << "abc"
                                           << "Wurfbuch";
        // 300 does not fit in a byte, which holds 0 to 255.
        QTest::newRow("tolerance beyond a byte") << "EditPlusMinus"
                                                 << "300"
                                                 << "Wurfbuch";
        QTest::newRow("decimal") << "EditDruckOben"
                                 << "1,2,3"
                                 << "Druck";
        QTest::newRow("generations 10 above 6") << "EditGenerationen"
                                                << "10"
                                                << "Druck-Stammbaum";
        QTest::newRow("margin in a group") << "EditRechterRand"
                                           << ""
                                           << "Druck-Stammbaum";
    }
    // The dialog is left on page 0 before saving, so the jump to the bad field's page is done by
    // the save itself.
    void aBadFieldStopsTheSave() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, page);
        test::RecordedMessages messages;
        TFOptionen w(m_fx->services);
        int applied = 0;
        w.applySettings = [&applied] { ++applied; };
        // A good change on an earlier page must not be taken either.
        w.WarnExpiry->setChecked(false);
        auto* bad = w.findChild<QLineEdit*>(edit);
        QVERIFY(bad);
        bad->setText(text);
        w.Pages->setCurrentIndex(0);
        // The save refuses, applySettings never runs, nothing is written and the earlier
        // WarnExpiry change is not applied either.
        QVERIFY(!w.SpeichernClick());
        QCOMPARE(applied, 0);
        QVERIFY(!fileWritten());
        QVERIFY(settings().WarnungVerfallsdatum);
        QCOMPARE(messages.shown.size(), 1);
        // Each edit has a label named after it plus "Label"; the single message must quote that
        // label's text.
        const QString label = w.findChild<QLabel*>(edit + QStringLiteral("Label"))->text();
        QVERIFY2(messages.shown[0].text.contains(label), qPrintable(messages.shown[0].text));
        // Focus is put on the refused field.
        QCOMPARE(w.focusWidget(), bad);
        QCOMPARE(w.Pages->tabText(w.Pages->currentIndex()), page);
    }

    void onePageModesShowAndTakeOnlyTheirPage() {
        {
            // With a page name only that page is built; widgets of the other pages stay null.
            TFOptionen w(m_fx->services, QStringLiteral("Wurfbuch"));
            QCOMPARE(w.Pages->count(), 1);
            QCOMPARE(w.Pages->tabText(0), QStringLiteral("Wurfbuch"));
            QVERIFY(!w.StatusAll && !w.MatingOrder);
            w.NextHeatDays->setText(QStringLiteral("170"));
            // The fixture's answer runs instead of a real modal loop: it saves the dialog under
            // test and returns its result, which must then be Accepted, so a successful save
            // accepts the dialog.
            m_fx->answer = [&w](QDialog& d) {
                if (&d == &w) w.SpeichernClick();
                return d.result();
            };
            QCOMPARE(m_fx->services.exec(w), int(QDialog::Accepted));
            QCOMPARE(settings().TageNaechsteRolligkeit, 170);
        }
        {
            TFOptionen w(m_fx->services, QStringLiteral("Verpaarung"));
            QCOMPARE(w.Pages->count(), 1);
            QCOMPARE(w.Pages->tabText(0), QStringLiteral("Verpaarung"));
            // The mating order starts as Titel, Farbe; removing the first item leaves Farbe alone.
            QCOMPARE(w.MatingOrder->chosenKeys(), (QStringList{"Titel", "Farbe"}));
            w.MatingOrder->chosen->item(0)->setSelected(true);
            w.MatingOrder->removeSelected();
            QVERIFY(w.SpeichernClick());
            QCOMPARE(settings().verpaarungAnzeige, QStringLiteral("Farbe"));
        }
        // Kept for the run only: the settings file is not written.
        QVERIFY(!fileWritten());
    }

    void fieldsAreCheckedWhenLeft() {
        test::RecordedMessages messages;
        TFOptionen w(m_fx->services);
        // Leaving the field with 7 replaces it by 4 and shows message 400.
        w.PrintGenerations->setText(QStringLiteral("7"));
        w.printGenerationsLeft();
        QCOMPARE(w.PrintGenerations->text(), QStringLiteral("4"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].number, 400);
        w.PrintGenerations->setText(QStringLiteral("5"));
        w.printGenerationsLeft();
        // 5 is accepted and remembered; leaving with "x" puts that remembered 5 back.
        w.PrintGenerations->setText(QStringLiteral("x"));
        w.printGenerationsLeft();
        QCOMPARE(w.PrintGenerations->text(), QStringLiteral("5")); // the value taken last comes back
        w.InbreedingPedigreeGenerations->setText(QStringLiteral("12"));
        // 12 is cut to 10, and a non-number in the other inbreeding field becomes 3.
        w.pedigreeInbreedingGenerationsLeft();
        QCOMPARE(w.InbreedingPedigreeGenerations->text(), QStringLiteral("10"));
        w.InbreedingGenerations->setText(QStringLiteral("abc"));
        w.inbreedingGenerationsLeft();
        QCOMPARE(w.InbreedingGenerations->text(), QStringLiteral("3"));
    }

    // With StatusAll checked the single boxes are disabled; checking it again clears any box
    // ticked meanwhile.
    void statusAllAndListDisplay() {
        TFOptionen w(m_fx->services);
        QVERIFY(w.StatusAll->isChecked());
        QVERIFY(!w.StatusBoxes[0]->isEnabled());
        w.StatusAll->setChecked(false);
        QVERIFY(w.StatusBoxes[0]->isEnabled());
        w.StatusBoxes[1]->setChecked(true);
        w.StatusAll->setChecked(true);
        QVERIFY(!w.StatusBoxes[1]->isChecked());
        // Turning the list off disables its sort, its status group and StatusAll together.
        w.ShowList->setChecked(false);
        QVERIFY(!w.ListSortBox->isEnabled() && !w.StatusBox->isEnabled() && !w.StatusAll->isEnabled());
    }

    void picturesAndDefaultChoices() {
        const QString logo = m_dir.path() + QStringLiteral("/logo.jpg");
        // Any 40 x 20 picture serves; all that matters is that the file loads.
        QImage(40, 20, QImage::Format_RGB32).save(logo);
        // The fake file dialog hands back the logo only for a request whose filter offers *.jpg,
        // and an empty name otherwise.
        m_fx->fileAnswer = [&logo](const FileRequest& r) {
            return r.filter.contains(QStringLiteral("*.jpg")) ? logo : QString();
        };
        TFOptionen w(m_fx->services);
        w.findChild<QPushButton*>(QStringLiteral("ButtonLogoLaden"))->click();
        QCOMPARE(w.LogoPath->text(), logo);
        QVERIFY(!w.LogoPreview->pixmap().isNull());
        w.findChild<QPushButton*>(QStringLiteral("ButtonHintergrundLaden"))->click();
        // Delete empties both the path and the preview, and the save then stores an empty
        // background.
        w.findChild<QPushButton*>(QStringLiteral("ButtonHintergrundLoeschen"))->click();
        QVERIFY(w.BackgroundPath->text().isEmpty() && w.BackgroundPreview->pixmap().isNull());
        // Delete clears a default choice.
        QVERIFY(w.DefaultCoat->count() > 1);
        w.DefaultCoat->setCurrentIndex(1);
        // The save stores the data of the chosen entry, not its index.
        const int coat = w.DefaultCoat->currentData().toInt();
        QVERIFY(w.SpeichernClick());
        QCOMPARE(settings().Stammbaumlogo, logo);
        QVERIFY(settings().StammbaumHintergrundbild.isEmpty());
        QCOMPARE(settings().HaarartStandardeinstellung, coat);
        TFOptionen again(m_fx->services);
        // A new dialog shows the saved choice again, and the Delete key resets it to the first
        // entry.
        QCOMPARE(again.DefaultCoat->currentIndex(), 1);
        QTest::keyClick(again.DefaultCoat, Qt::Key_Delete);
        QCOMPARE(again.DefaultCoat->currentIndex(), 0);
    }

    void pedigreeOrdersForDisplayAndPrint() {
        TFOptionen w(m_fx->services);
        // One editor serves both tabs: it shows the order of the current pedigree tab and keeps
        // the other tab's order.
        qv::options::OrderEditor& e = *w.PedigreeOrder;
        // The list of items that can be added stays hidden until showAvailable is clicked.
        QVERIFY(e.available->isHidden());
        e.showAvailable->click();
        QVERIFY(!e.available->isHidden());
        // Add "Geburtsdatum" and "Züchter" to the display order.
        for (int i = 0; i < e.available->count(); ++i) {
            // Items carry their key in UserRole, so selection goes by key, not by the text shown.
            const QString key = e.available->item(i)->data(Qt::UserRole).toString();
            e.available->item(i)->setSelected(key == QStringLiteral("Geburtsdatum") ||
                                              key == QStringLiteral("Züchter"));
        }
        e.add->click();
        QCOMPARE(e.chosenKeys(), (QStringList{"Titel", "Farbe", "Geburtsdatum", "Züchter"}));
        // The print order is shown in its turn; the display order is kept.
        w.PedigreeTabs->setCurrentIndex(1);
        QCOMPARE(e.chosenKeys(), (QStringList{"Titel", "Farbe"}));
        e.chosen->item(1)->setSelected(true);
        e.remove->click();
        w.PedigreeTabs->setCurrentIndex(0);
        QCOMPARE(e.chosenKeys(), (QStringList{"Titel", "Farbe", "Geburtsdatum", "Züchter"}));
        QVERIFY(w.SpeichernClick());
        // Orders are stored as their keys run together in order.
        QCOMPARE(settings().stammbaumAnzeige, QStringLiteral("TitelFarbeGeburtsdatumZüchter"));
        QCOMPARE(settings().stammbaumDrucken, QStringLiteral("Titel"));
        QCOMPARE(settings().stammbaumAnzeigeArray[2], quint8(7));
    }

    // The account opens at 20000 and stands at 30000; with factor 2 up to 31.12.2001 these become
    // 10000 and 15000.
    void currencyConversionFromThePage() {
        m_db->exec(QStringLiteral("INSERT INTO konten (Kontoart, Name, Eroeffnungssaldo, Kontostand) "
                                  "VALUES (1, 'Girokonto', 20000, 30000)"));
        m_db->exec(QStringLiteral("INSERT INTO buchung (Kontoname, Buchungsdatum, Kategorie, Betrag) "
                                  "SELECT LaufendeNummer, '2001-05-01', 'Futter', 10000 FROM konten "
                                  "WHERE Name = 'Girokonto'"));
        test::RecordedMessages messages;
        TFOptionen w(m_fx->services);
        w.lastConversionClick();
        // An empty factor does not open the confirm panel; factor 2 does.
        w.ConversionFactor->setText(QString());
        w.conversionStartClick();
        QVERIFY(w.ConversionPanel->isHidden());
        w.ConversionFactor->setText(QStringLiteral("2"));
        w.conversionStartClick();
        QVERIFY(!w.ConversionPanel->isHidden());
        // Without an end date, confirming fails.
        QVERIFY(!w.conversionConfirmClick()); // no date
        w.ConversionUpTo->setText(QStringLiteral("31.12.2001"));
        QVERIFY(w.conversionConfirmClick());
        QVERIFY(w.ConversionPanel->isHidden());
        QList<int> numbers;
        for (const auto& r : messages.shown)
            numbers << r.number;
        // The first message is recorded with number 0 but carries the text of message 403.
        QCOMPARE(numbers, (QList<int>{0, 88, 114, 89}));
        QCOMPARE(messages.shown[0].text, m_fx->services.messageText(403));

        Query q(*m_db,
                QStringLiteral("SELECT Eroeffnungssaldo, Kontostand FROM konten WHERE Name = 'Girokonto'"));
        q.open();
        QCOMPARE(q.value(0).toLongLong(), 10000);
        QCOMPARE(q.value(1).toLongLong(), 15000);
        QCOMPARE(settings().faktoram, 2.0);
        // Today's date is kept as the conversion day, and the end date goes to the file under
        // System.
        QCOMPARE(settings().Umrechnungam, QDate::currentDate());
        QCOMPARE(
            settings().settingsFile().readDate(QStringLiteral("System"), QStringLiteral("Umrechnung bis")),
            QDate(2001, 12, 31));
        // These rows are removed from the shared database for the tests that follow.
        m_db->exec(QStringLiteral("DELETE FROM buchung"));
        m_db->exec(QStringLiteral("DELETE FROM konten"));
    }
};

QV_QTEST(OptionsDialogTest)
#include "OptionsDialogTest.moc"
