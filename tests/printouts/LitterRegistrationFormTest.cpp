// The litter registration window and its printed forms: the boxes filled from the register when the
// window opens, the date labels moving the focus, the buttons reaching the preview and the printer with
// what the boxes hold, the three layouts against golden page models, long values kept inside their
// boxes and a long puppy list going on over the next page, and the command line writing the form.

#include "CliCommands.h"
#include "GoldenFile.h"
#include "PrintoutChecks.h"
#include "ServicesFixture.h"
#include "printouts/FormWurfmeldung.h"
#include "printouts/LitterRegistrationReport.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include "TestDataFolder.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using qv::test::checkTextsStayInside;

namespace {

// Long enough to overflow names, owners, addresses, breeds, puppy fields and the club heading.
const QString kLong =
    QStringLiteral("Aurelia Filomena Henriette vom sehr langen Namen des Hauses am Waldrand");

// Fixed options shared by every layout in this test.
LitterReportOptions reportOptions() {
    LitterReportOptions o;
    o.drucklinks = 12.0;
    o.druckoben = 8.0;
    o.makerSite = QStringLiteral("www.example.org");
    return o;
}

// With QV_SCREENSHOT_DIR set, the page is also written there as PDF to be looked at.
void keepPdf(const ReportDocument& doc, const QString& name) {
    // Without the variable nothing is written; with it, the PDF goes into that folder under the
    // given name.
    if (qEnvironmentVariableIsSet("QV_SCREENSHOT_DIR"))
        ReportRenderer::writePdf(doc, QDir(qEnvironmentVariable("QV_SCREENSHOT_DIR")).filePath(name));
}

// All texts of all pages in one string, so a contains check finds a value on any page.
QString pageTexts(const ReportDocument& doc) {
    return doc.allTexts().join(u'\n');
}

} // namespace

// The register is built once by initTestCase; m_dam and m_litter keep the ids of the dam and her
// litter.
class LitterRegistrationFormTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The database on the temporary data folder, shared by all slots.
    std::unique_ptr<Database> m_db;
    // Set by fillRegister; zero until initTestCase runs.
    qint64 m_dam = 0, m_litter = 0;

    qint64 exec(const QString& sql, const QVariantMap& values = {}) {
        return test::execBound(*m_db, sql, values);
    }

    // Twelve puppies, the owners with long names and addresses.
    static void fillRegister(Database& db, qint64& dam, qint64& litter) {
        // Binds each named value and returns lastInsertId, the id of the row just inserted, which
        // the later inserts use as a key.
        auto run = [&db](const QString& sql, const QVariantMap& values = {}) {
            Query q(db, sql);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                q.bindValue(it.key(), it.value());
            q.exec();
            return q.lastInsertId();
        };
        // One breed shared by sire, dam and puppies.
        const qint64 breed = run(QStringLiteral("INSERT INTO rasse (RName) VALUES ('Britisch Kurzhaar')"));
        // eigen is emptied first so the own name, kennel and address below are the only row; the
        // window expects them for the mother's owner and kennel.
        run(QStringLiteral("DELETE FROM eigen"));
        run(QStringLiteral(
            "INSERT INTO eigen (Name, Vorname, Zwinger, Strasse, PLZ, Ort, Telefon) VALUES "
            "('Ebert', 'Jana', 'von der Eigenheide', 'Heideweg 1', '54321', 'Heidestadt', '0111')"));
        // zusatz is emptied so its single row gives the club "Katzenfreunde Nord" for the general
        // form's heading and member number M-4711.
        run(QStringLiteral("DELETE FROM zusatz"));
        run(QStringLiteral(
            "INSERT INTO zusatz (Verein, Mitgliedsnummer) VALUES ('Katzenfreunde Nord', 'M-4711')"));
        // The father's owner, with a long street and town and both phone and fax.
        const qint64 owner =
            run(QStringLiteral(
                    "INSERT INTO adr_dat (Name, Vorname, Strasse, Plz, Ort, Telefon, Telefax) VALUES "
                    "('Oberhausen-Lindenberg', 'Maria-Theresia', :s, '12345', :o, '0222 12345', '0223')"),
                {{QStringLiteral("s"), QStringLiteral("Am alten Forsthaus hinter der Mühle am Bach 12")},
                 {QStringLiteral("o"), QStringLiteral("Lindenberg im Allgäu an der Oberen Argen")}});
        // The window expects "Int.Ch./ CH Arko vom Lindenberg" as father's name from these title
        // fields.
        const qint64 sire =
            run(QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Status, Besitzer, Rasse, "
                               "FellFarbe, TitelGer1, TitelUSA1, GebDatum) VALUES "
                               "('Arko vom Lindenberg', '1', 2, :b, :r, 'blau', '2', '1', "
                               "'2020-05-05')"),
                {{QStringLiteral("b"), owner}, {QStringLiteral("r"), breed}});
        // The dam has the long name and no Besitzer, so the mother's owner comes from the eigen
        // row: "Ebert, Jana", shown read-only.
        dam = run(QStringLiteral(
                      "INSERT INTO catstamm (Name, Geschlecht, Status, Rasse, FellFarbe, Zuchtbuchnummer1, "
                      "ChipNr, GebDatum) VALUES (:n, '2', 1, :r, 'lilac', 'ZB 4711', '276098100', "
                      "'2022-04-01')"),
                  {{QStringLiteral("n"), kLong}, {QStringLiteral("r"), breed}});
        // Wurftag 2026-03-02 is the date the command line test expects as 02.03.2026.
        litter = run(QStringLiteral("INSERT INTO wurfbuch (Katze, Decktermin, Wurftag, Kater) VALUES "
                                    "(:k, '2026-01-01', '2026-03-02', :m)"),
                     {{QStringLiteral("k"), dam}, {QStringLiteral("m"), sire}});
        // Twelve puppies with the dam as Mutter and born on Wurftag; i % 3 == 0 gives "2" for
        // puppies 3, 6, 9 and 12 and "1" for the other eight, the "8/4" in EditAnzahl; puppy 12
        // has a long colour.
        for (int i = 1; i <= 12; ++i)
            run(QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Mutter, GebDatum, Rasse, Augenfarbe, "
                               "FellFarbe) VALUES (:n, :g, :m, '2026-03-02', :r, 'kupfer', :f)"),
                {{QStringLiteral("n"), QStringLiteral("Welpe %1 vom Lindenberg").arg(i)},
                 {QStringLiteral("g"), i % 3 == 0 ? QStringLiteral("2") : QStringLiteral("1")},
                 {QStringLiteral("m"), dam},
                 {QStringLiteral("r"), breed},
                 {QStringLiteral("f"), i == 12 ? QStringLiteral("blue tortie and white with tabby markings "
                                                                "and a long description of the pattern")
                                               : QStringLiteral("blau")}});
    }

    // Dereferenced without a check: the register must hold the dam of m_dam and her litter.
    LitterRegistration read() { return *readLitterRegistration(*m_db, m_dam, 0, {}); }

private slots:
    // Builds the shared register once in a fresh data folder, after the golden layout settings are
    // ready.
    void initTestCase() {
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        fillRegister(*m_db, m_dam, m_litter);
    }

    // The three layouts of the twelve-puppy litter with long owner names: page models as in the golden
    // files, the club in the heading, every text inside its box.
    void layoutsMatchTheGoldenFiles_data() {
        // Each row gives a form layout and the heading its Verein item must show.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("heading");
        // The general form takes the club name from ownClubName, here the zusatz row; the other
        // two headings are expected as fixed texts.
        QTest::newRow("general") << registrationforms::General << QStringLiteral("Katzenfreunde Nord");
        QTest::newRow("dekzv") << registrationforms::Dekzv << QStringLiteral("1. DEKZV");
        QTest::newRow("dru") << registrationforms::Dru << QStringLiteral("D.R.U.");
    }
    void layoutsMatchTheGoldenFiles() {
        QFETCH(int, form);
        QFETCH(QString, heading);
        const ReportDocument doc =
            litterRegistrationReport(read(), form, ownClubName(*m_db), reportOptions()).layout();
        QCOMPARE(doc.pages.first().find(QStringLiteral("Verein"))->text, heading);
        // Texts of every page, so the checks below pass wherever the layout puts them.
        const QString texts = pageTexts(doc);
        QVERIFY(texts.contains(QStringLiteral("Welpe 12 vom Lindenberg")));
        QVERIFY(texts.contains(QStringLiteral("Seite 1")));
        QVERIFY(texts.contains(QStringLiteral("www.example.org")));
        checkTextsStayInside(doc);
        keepPdf(doc, QStringLiteral("litterreg-%1.pdf").arg(QTest::currentDataTag()));
        // compareWithGolden returns an empty text when the page model matches, and otherwise a
        // text describing the difference.
        const QString problem = test::compareWithGolden(
            dumpPageModel(doc), QStringLiteral("litterreg-%1").arg(QTest::currentDataTag()));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Values far longer than their boxes shrink and are cut, never run out; forty puppies go on over the
    // next page, every one of them listed once.
    void longValuesStayInsideAndTheListGoesOn() {
        // A copy read from the register; the fields below are overwritten only in memory.
        LitterRegistration r = read();
        // Both parents get the same overlong name, owner, address, breed and chip.
        for (RegistrationParent* p : {&r.father, &r.mother}) {
            p->name = kLong + u' ' + kLong;
            p->owner = kLong;
            p->street = kLong;
            p->town = kLong;
            p->breed = kLong;
            p->chip = QStringLiteral("276098100123456789012345678901234567890");
        }
        // The kennel and the club name passed below are overlong too.
        r.kennel = kLong + u' ' + kLong;
        r.puppies.clear();
        // Each puppy's name starts with "Puppy n ", so the count below finds puppy rows and not
        // the parents' names, which start with kLong.
        for (int i = 1; i <= 40; ++i)
            r.puppies << RegistrationPuppy{QStringLiteral("Puppy%1 ").arg(i) + kLong,
                                           QStringLiteral("weiblich"), kLong, kLong, kLong};
        // The same checks for all three layouts.
        for (const int form :
             {registrationforms::General, registrationforms::Dekzv, registrationforms::Dru}) {
            const ReportDocument doc = litterRegistrationReport(r, form, kLong, reportOptions()).layout();
            // Forty puppy rows do not fit on one page.
            QVERIFY(doc.pageCount() >= 2);
            checkTextsStayInside(doc);
            keepPdf(doc, QStringLiteral("litterreg-long-%1.pdf").arg(form));
            // A count of exactly 40 means no puppy is lost or printed twice at the page break.
            int listed = 0;
            for (const ReportPage& page : doc.pages)
                for (const PlacedItem& it : page.items)
                    if (it.name == QLatin1String("Name") && it.text.startsWith(QStringLiteral("Puppy")))
                        ++listed;
            QCOMPARE(listed, 40);
            // The column heading comes again on the next page.
            QVERIFY(doc.pages.last().find(QStringLiteral("KFellfarbe")));
        }
    }

    // The window fills its boxes as the form reads the register, every puppy in the grid; the date
    // labels move the focus; the buttons preview and print what the boxes hold.
    void windowFillsAndPrints() {
        // useAnimalWindow with the dam's id makes the window read her and her litter.
        test::ServicesFixture fx(*m_db);
        fx.useAnimalWindow(int(m_dam));
        QVector<ReportDocument> previews;
        // Every dialog is rejected; previews keep the document of each preview dialog.
        fx.answer = [&](QDialog& d) {
            if (auto* v = qobject_cast<ReportPreviewDialog*>(&d)) previews << v->document();
            return int(QDialog::Rejected);
        };
        // WA_DeleteOnClose is switched off so ButtonZurueck does not delete the window, and
        // isVisible can still be asked at 658; the unique_ptr deletes it at the end.
        auto* window = new TformWurfmeldung(fx.services);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<TformWurfmeldung> owner(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Wurfmeldung"));
        QVERIFY(window->isModal());
        // "8/4" is the count of puppies with Geschlecht "1" and "2" from fillRegister.
        QCOMPARE(window->edit(QStringLiteral("EditAnzahl"))->text(), QStringLiteral("8/4"));
        QCOMPARE(window->edit(QStringLiteral("EditMitgliedsnummer"))->text(), QStringLiteral("M-4711"));
        QCOMPARE(window->edit(QStringLiteral("EditZwingername"))->text(),
                 QStringLiteral("von der Eigenheide"));
        QCOMPARE(window->edit(QStringLiteral("EditVaterName"))->text(),
                 QStringLiteral("Int.Ch./ CH Arko vom Lindenberg"));
        QCOMPARE(window->edit(QStringLiteral("EditVaterBesitzer"))->text(),
                 QStringLiteral("Oberhausen-Lindenberg, Maria-Theresia"));
        QCOMPARE(window->edit(QStringLiteral("EditMutterBesitzer"))->text(), QStringLiteral("Ebert, Jana"));
        // The mother's owner comes from the own-name row and cannot be edited.
        QVERIFY(window->edit(QStringLiteral("EditMutterBesitzer"))->isReadOnly());
        QCOMPARE(window->edit(QStringLiteral("EditMutterPlzOrt"))->text(),
                 QStringLiteral("54321 Heidestadt"));
        // One grid row per puppy; the last row's first cell is filled too.
        QCOMPARE(window->GridJungtiere->rowCount(), 12);
        QCOMPARE(window->GridJungtiere->item(11, 0)->text().isEmpty(), false);

        window->show();
        // The window has to be on screen before it is grabbed and before the label clicks below
        // can move the focus.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (qEnvironmentVariableIsSet("QV_SCREENSHOT_DIR"))
            window->grab().save(
                QDir(qEnvironmentVariable("QV_SCREENSHOT_DIR")).filePath(QStringLiteral("litterreg.png")));
        // Clicking a date label must put the focus on the label's buddy.
        for (QLabel* label : {window->LabelGeburtsdatum, window->LabelDeckdatum}) {
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(window->focusWidget(), label->buddy());
        }

        // A box changed by the user is what the forms print.
        window->edit(QStringLiteral("EditVaterZwingerNr"))->setText(QStringLiteral("ZN-9"));
        // Each preview button with the heading its form must show.
        const std::pair<QPushButton*, QString> previewButtons[] = {
            {window->ButtonDruckvorschau, QStringLiteral("Katzenfreunde Nord")},
            {window->ButtonDruckvorschauDEKZV, QStringLiteral("1. DEKZV")},
            {window->ButtonDruckvorschauDRU, QStringLiteral("D.R.U.")}};
        for (const auto& [button, heading] : previewButtons) {
            previews.clear();
            // Each click must open one preview showing the edited "ZN-9", so the forms print the
            // boxes and not the register.
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(previews.size(), 1);
            QCOMPARE(previews[0].pages.first().find(QStringLiteral("Verein"))->text, heading);
            QVERIFY(pageTexts(previews[0]).contains(QStringLiteral("ZN-9")));
        }
        QTemporaryDir out;
        int n = 0;
        for (QPushButton* button :
             {window->ButtonDrucken, window->ButtonDruckenDEKZV, window->ButtonDruckenDRU}) {
            const QString file = out.filePath(QStringLiteral("print%1.pdf").arg(++n));
            // Each print button writes to its own PDF file through the services' printer.
            fx.services.printer().setOutputFormat(QPrinter::PdfFormat);
            fx.services.printer().setOutputFileName(file);
            previews.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            // Printing opens no preview dialog.
            QVERIFY(previews.isEmpty());
            QFile pdf(file);
            // A written PDF begins with "%PDF-".
            QVERIFY2(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-", qPrintable(file));
        }
        // ButtonZurueck must hide the window.
        QTest::mouseClick(window->ButtonZurueck, Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

    // The command line: the three forms of the latest litter or of a litter named by --entry.
    void commandLineWritesTheForms() {
        // A separate home for the command line, filled by the same fillRegister.
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        QCOMPARE(cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("init")} + at), 0);
        qint64 dam = 0, litter = 0;
        {
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            fillRegister(db, dam, litter);
        }
        // Empty when pdftotext is not found; the text checks are then skipped at 690 and only the
        // PDF header is checked.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const struct {
            const char* variant;
            const char* heading;
        } cases[] = {{"1", "Katzenfreunde Nord"}, {"2", "1. DEKZV"}, {"3", "D.R.U."}};
        for (const auto& c : cases) {
            const QString pdf = tmp.filePath(QStringLiteral("form%1.pdf").arg(QLatin1String(c.variant)));
            // Form 3 with a variant and the litter named by --entry must end with exit code 0.
            QCOMPARE(cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("print")} + at +
                              QStringList{QStringLiteral("--animal"), QString::number(dam),
                                          QStringLiteral("--form"), QStringLiteral("3"),
                                          QStringLiteral("--variant"), QLatin1String(c.variant),
                                          QStringLiteral("--entry"), QString::number(litter),
                                          QStringLiteral("--pdf"), pdf}),
                     0);
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-");
            if (pdftotext.isEmpty()) continue;
            QProcess p;
            p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            // Waits at most 30 seconds for pdftotext.
            QVERIFY(p.waitForFinished(30000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(text.contains(QLatin1String(c.heading)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Wurfmeldung und Antrag auf Ahnentafel")));
            QVERIFY(text.contains(QStringLiteral("Welpe 12 vom Lindenberg")));
            QVERIFY(text.contains(QStringLiteral("8/4")));
            QVERIFY(text.contains(QStringLiteral("02.03.2026"))); // German dates
        }
        // A variant the form does not have.
        const QString other = tmp.filePath(QStringLiteral("x.pdf"));
        QVERIFY(
            cli::run(QStringList{QStringLiteral("quenvora-cli"), QStringLiteral("print")} + at +
                     QStringList{QStringLiteral("--animal"), QString::number(dam), QStringLiteral("--form"),
                                 QStringLiteral("3"), QStringLiteral("--variant"), QStringLiteral("4"),
                                 QStringLiteral("--pdf"), other}) != 0);
        QVERIFY(!QFile::exists(other));
    }
};

QV_QTEST(LitterRegistrationFormTest)
#include "LitterRegistrationFormTest.moc"
