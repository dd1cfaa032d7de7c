// The show entry window and its two printed sides: what it shows when it opens, the fee key filter, the
// competitions and their total, the "Daten übernehmen" buttons, printing the side shown, the page models of
// both sides in both variants (golden files, long values kept inside their boxes) and the command line.

#include "CliCommands.h"
#include "GoldenFile.h"
#include "PrintoutChecks.h"
#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "printouts/FormMeldeformularHund.h"
#include "printouts/ReportMeldeHund.h"
#include "reports/PageModelDump.h"
#include "reports/ReportMetrics.h"
#include "reports/ReportPreview.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using qv::test::checkTextsStayInside;
using qv::test::pdfText;
using namespace qv::showentry;

namespace {

// Tests the show entry window and the page models of its two printed sides. Register builds a data
// folder whose own data, breed 900 and address 900 every animal points to, with a dog, a bitch,
// their son Arko and an animal without sex; open() selects the animal and then constructs the
// window, which fills itself from it. The window tests click its buttons and type into its fields,
// answering preview dialogs through the fixture and printing to PDF files read back with pdfText.
// The page-model tests lay out fullForm() with fixed options and compare with golden files after
// checking that each text stays inside its box. The last test prints both sides through the
// command-line tool.
struct Register {
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<test::ServicesFixture> fx;

    Register() {
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db.open(dir.path() + QStringLiteral("/Daten"));
        // The own-data table is emptied first so the single row inserted below is the one the
        // window reads.
        Query(db, QStringLiteral("DELETE FROM eigen")).exec();
        Query(db, QStringLiteral("INSERT INTO eigen (Name, Vorname, Strasse, PLZ, Ort, Telefon) VALUES "
                                 "('Ebert', 'Jana', 'Heideweg 1', '54321', 'Heidestadt', '0123 4567')"))
            .exec();
        Query(db, QStringLiteral("INSERT INTO rasse (RCode, RName) VALUES (900, 'Dackel')")).exec();
        Query(db, QStringLiteral("INSERT INTO adr_dat (LaufendeNr, Name, Vorname, Strasse, Plz, Ort) VALUES "
                                 "(900, 'Lindner', 'Maria', 'Am Forst 2', '12345', 'Waldheim')"))
            .exec();
        // Every animal gets breed 900, coat code 2, breeder 900, kennel vom Forst and colour rot;
        // only number, name, sex and parents differ.
        add(1, "Bruno vom Forst", "1", 0, 0);
        add(2, "Cora vom Forst", "2", 0, 0);
        add(3, "Arko vom Forst", "3", 1, 2);
        add(4, "Ohne Geschlecht", "", 0, 0);
        fx = std::make_unique<test::ServicesFixture>(db);
    }
    void add(int number, const char* name, const char* sex, int father, int mother) {
        Query q(db, QStringLiteral(
                        "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, Rasse, "
                        "Fellart, \"Züchter\", Zwinger, FellFarbe) "
                        "VALUES (:nr, :name, :g, :v, :m, 900, 2, 900, 'vom Forst', 'rot')"));
        q.bindValue(QStringLiteral("nr"), number);
        q.bindValue(QStringLiteral("name"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("g"), QString::fromLatin1(sex));
        q.bindValue(QStringLiteral("v"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.exec();
    }
    // useAnimalWindow must come first: the window fills its fields from the current animal when it
    // is constructed.
    std::unique_ptr<TFormMeldeformularHund> open(int animal) {
        fx->useAnimalWindow(animal);
        return std::make_unique<TFormMeldeformularHund>(fx->services);
    }
};

// Longer than any name box, so the layout must shrink and cut it.
const QString kLong =
    QStringLiteral("Aurelia Filomena Henriette vom sehr langen Namen des Hauses am Waldrand "
                   "hinter der großen Heide und dem alten Forsthaus");

// A form with every field filled, some far too long for their boxes.
Form fullForm() {
    Form f;
    f.name = kLong;
    f.studBook = QStringLiteral("VDH 12/345");
    f.born = QStringLiteral("06.05.2024");
    f.titles = QStringLiteral("Int.Ch/VDH-Ch/DE-Ch/LU-Ch/NL-Ch/BE-Ch/FR-Ch/AT-Ch/CH-Ch/Weltsieger 2025");
    f.father = QStringLiteral("Ch Bruno vom Forst");
    f.mother = QStringLiteral("Cora vom Forst");
    f.breeder = QStringLiteral("Oberhausen-Lindenberg, Maria-Theresia Konstanze");
    f.owner = QStringLiteral("Jana Ebert");
    f.street = QStringLiteral("Am alten Forsthaus hinter der Kirche und dem Dorfbrunnen 12a");
    f.residence = QStringLiteral("54321 Heidestadt");
    f.phone = QStringLiteral("0123 4567");
    f.country = QStringLiteral("Deutschland");
    f.fax = Yes;
    f.breed = QStringLiteral("Dackel");
    f.colour = QStringLiteral("schwarz-loh");
    f.coat = 1;
    f.sex = Dog;
    f.size = 4;
    f.deadline1 = QStringLiteral("01.03.2027");
    f.deadline2 = QStringLiteral("15.03.2027");
    // The competition fees 25 and 995 belong to the ticked competitions 0 and 3, so the total
    // 1020,- matches them.
    f.fees = {"40", "50", "35", "45"};
    f.competitions = {true, false, false, true, false};
    f.competitionFees = {"25", "0", "0", "995", "0"};
    f.total = QStringLiteral("1020,-");
    f.date = QStringLiteral("13.12.2026");
    f.place = QStringLiteral("Heidestadt");
    // Classes 2 and 6 are printed as XOffeneklasse and XVeteranenklasse in pageModels.
    f.classes[2] = f.classes[6] = true;
    f.showDate = QStringLiteral("20.03.2027");
    f.showPlace = QStringLiteral("Dortmund");
    f.club = QStringLiteral("Dackelclub Nord");
    f.ears = f.medical = true;
    f.groupBreed = f.progenyBreed = f.braceBreed = f.juniorBreed = f.breed;
    f.groupBreeder = f.breeder;
    f.groupKennel = QStringLiteral("vom Forst");
    f.progenyParent = f.braceDog = f.juniorDog = kLong;
    f.progenyDogs =
        QStringLiteral("Anton, Berta, Caesar, Dora, Emil, Friedrich, Gustav, Heinrich, Ida, Julius");
    f.juniorName = QStringLiteral("Lena Ebert");
    f.juniorSex = Dog;
    f.juniorRegistered = No;
    f.juniorDate = f.date;
    f.juniorPlace = f.place;
    return f;
}

// Fixed margins and maker site so the laid-out pages match the golden files.
ShowEntryReportOptions options() {
    ShowEntryReportOptions o;
    o.drucklinks = 12.0;
    o.druckoben = 8.0;
    o.makerSite = QStringLiteral("www.example.org");
    return o;
}

// Counts form feeds in the text from pdfText; the checks below expect one per page.
int pdfPages(const QString& text) {
    return int(text.count(u'\f'));
}

} // namespace

class ShowEntryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A problem preparing the golden layout with these fonts fails the whole test case, since
        // each golden comparison depends on it.
        const QString problem =
            test::prepareGoldenLayout({QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Set once for all tests, so the date field shows today's date in this form.
        Field::setDateFormat(QStringLiteral("dd.MM.yyyy"));
    }

    void opensFilledFromTheAnimal() {
        Register r;
        auto w = r.open(3);
        QCOMPARE(w->windowTitle(), QStringLiteral("Anmeldeformular"));
        QCOMPARE(w->EditName->text(), QStringLiteral("Arko vom Forst"));
        QVERIFY(w->EditName->isReadOnly());
        QVERIFY(w->EditEigentuemer->isReadOnly());
        QCOMPARE(w->Geschlecht.choice(), Dog); // code 3
        QCOMPARE(w->Haarart.choice(), 1);      // "langh./long"
        QVERIFY(w->Haarart.buttons->button(1)->isChecked());
        // The father's line here is his name alone.
        QCOMPARE(w->EditVater->text(), QStringLiteral("Bruno vom Forst"));
        QCOMPARE(w->EditZuechter->text(), QStringLiteral("Lindner, Maria"));
        QCOMPARE(w->EditEigentuemer->text(), QStringLiteral("Jana Ebert"));
        QCOMPARE(w->EditWohnort->text(), QStringLiteral("54321 Heidestadt"));
        QCOMPARE(w->EditOrt->text(), QStringLiteral("Heidestadt"));
        // The date is today's, so this check compares with Field::dateText of the current date
        // rather than a fixed text.
        QCOMPARE(w->Datum->text(), Field::dateText(QDate::currentDate()));
        QCOMPARE(w->EditVerband->text(), QStringLiteral("VDH"));
        QCOMPARE(w->LabelInsgesamt->text(), QStringLiteral("0"));
        for (QLineEdit* fee : w->EditGebuehr)
            QCOMPARE(fee->text(), QStringLiteral("0"));
        QCOMPARE(w->perfax.choice(), NoChoice);
        QCOMPARE(w->Groesse.choice(), NoChoice);
        QCOMPARE(w->PageControl->count(), 2);

        // An empty sex field: no choice, and the printed front marks "Hündin".
        auto none = r.open(4);
        QCOMPARE(none->Geschlecht.choice(), NoChoice);
        // Animal 4 has an empty sex; in the laid-out front the mark items exist only for ticked
        // boxes, so XHuendin is there and XRuede is not.
        const ReportDocument doc = none->document(1);
        QVERIFY(doc.pages.first().find(QStringLiteral("XHuendin")));
        QVERIFY(!doc.pages.first().find(QStringLiteral("XRuede")));
    }

    void feeKeysAndTheCompetitionTotal() {
        Register r;
        auto w = r.open(3);
        // Shown and exposed so the key clicks go through focus and the key filter like typed keys.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QLineEdit* fee = w->EditWettbewerb[3];
        fee->setText(QStringLiteral("99"));
        fee->setFocus();
        // Puts the cursor after 99, so the 5 lands at the end and gives 995.
        fee->end(false);
        QTest::keyClick(fee, Qt::Key_5);
        QCOMPARE(fee->text(), QStringLiteral("995"));
        // The 1, the A and even Backspace all leave the text at 995.
        QTest::keyClick(fee, Qt::Key_1);
        QTest::keyClick(fee, Qt::Key_A);
        QTest::keyClick(fee, Qt::Key_Backspace);
        QCOMPARE(fee->text(), QStringLiteral("995"));
        // Only the competition fees count: 995 alone gives 995,-.
        QCOMPARE(w->LabelInsgesamt->text(), QStringLiteral("995,-"));
        QLineEdit* entry = w->EditGebuehr[0];
        entry->setText(QStringLiteral("4"));
        // setText leaves the cursor at the end; x and the comma are refused, so only the 0 is
        // added.
        QTest::keyClicks(entry, QStringLiteral("x0,"));
        QCOMPARE(entry->text(), QStringLiteral("40"));

        // Ticking moves to the fee; emptying the fee gives "0" and a new total; unticking resets it.
        w->Wettbewerb[0]->click();
        // QTRY retries until the fee has the focus, which need not be at once after the click.
        QTRY_VERIFY(w->EditWettbewerb[0]->hasFocus());
        w->EditWettbewerb[0]->setText(QStringLiteral("25"));
        // 995 + 25 = 1020,-: the entry fee of 40 typed above is not in the total.
        QCOMPARE(w->LabelInsgesamt->text(), QStringLiteral("1020,-"));
        fee->selectAll();
        QTest::keyClick(fee, Qt::Key_Delete);
        // Deleting the whole fee puts 0 back in, and the total drops to the 25 of competition 0.
        QCOMPARE(fee->text(), QStringLiteral("0"));
        QCOMPARE(w->LabelInsgesamt->text(), QStringLiteral("25,-"));
        // The second click unticks competition 0, resetting its fee to 0 and the total to 0,-.
        w->Wettbewerb[0]->click();
        QCOMPARE(w->EditWettbewerb[0]->text(), QStringLiteral("0"));
        QCOMPARE(w->LabelInsgesamt->text(), QStringLiteral("0,-"));
    }

    void takeOverButtonsFillTheBackSide() {
        Register r;
        auto w = r.open(3);
        // The breeder group takes the breed from this edited front field, not the register's
        // Dackel.
        w->RasseEdit->setText(QStringLiteral("Rauhaardackel")); // the front page's breed, as changed
        w->BitBtnDatenZuchtgruppe->click();
        QCOMPARE(w->ZRasse->text(), QStringLiteral("Rauhaardackel"));
        QCOMPARE(w->ZZuechter->text(), QStringLiteral("Lindner, Maria"));
        QCOMPARE(w->ZZwinger->text(), QStringLiteral("vom Forst"));
        QCOMPARE(w->ZStrasse->text(), QStringLiteral("Am Forst 2"));
        QCOMPARE(w->ZOrt->text(), QStringLiteral("12345 Waldheim"));
        // Text typed into the progeny dogs field beforehand survives the take-over.
        w->NHunde->setText(QStringLiteral("Anton, Berta"));
        w->BitBtnDatenNachzucht->click();
        QCOMPARE(w->NElterntier->text(), QStringLiteral("Arko vom Forst"));
        QCOMPARE(w->NHunde->text(), QStringLiteral("Anton, Berta"));
        QCOMPARE(w->NEigentuemer->text(), QStringLiteral("Jana Ebert"));
        // With no sex chosen the brace button fills the bitch's field and leaves the dog's empty.
        w->Geschlecht.setChoice(NoChoice);
        w->BitBtnDatenPaarKlassen->click();
        QCOMPARE(w->PHuendin->text(), QStringLiteral("Arko vom Forst"));
        QVERIFY(w->PRuede->text().isEmpty());
        w->Geschlecht.setChoice(Dog);
        w->BitBtnDatenJugendliche->click();
        QCOMPARE(w->JHund->text(), QStringLiteral("Arko vom Forst"));
        QCOMPARE(w->JGeschlecht.choice(), Dog);
        QCOMPARE(w->JOrt->text(), QStringLiteral("Heidestadt"));
        // Nothing else on the front page moved.
        QCOMPARE(w->RasseEdit->text(), QStringLiteral("Rauhaardackel"));
        QCOMPARE(w->LabelInsgesamt->text(), QStringLiteral("0"));
    }

    void printsTheSideShown() {
        Register r;
        auto w = r.open(3);
        w->EditVerband->setText(QStringLiteral("Dackelclub Nord"));
        QList<ReportDocument> previewed;
        // Each preview's document is kept and the dialog rejected, so nothing is printed from it.
        r.fx->answerWith<ReportPreviewDialog>([&](ReportPreviewDialog& d) {
            previewed << d.document();
            return int(QDialog::Rejected);
        });
        // BitBtnPreviewMelde previews the front; after switching to page 1, BitBtn5 previews the
        // back.
        w->BitBtnPreviewMelde->click();
        w->PageControl->setCurrentIndex(1);
        w->BitBtn5->click();
        QCOMPARE(previewed.size(), 2);
        QCOMPARE(previewed[0].pageCount(), 1);
        const QString front = previewed[0].allTexts().join(u' ');
        // The front carries the typed club and no VDH logo; the back has both logos, no LKlassen
        // item and an empty Verband text.
        QVERIFY(front.contains(QStringLiteral("Dackelclub Nord")));
        QVERIFY(!previewed[0].pages.first().find(QStringLiteral("LogoVDH")));
        QCOMPARE(previewed[1].pageCount(), 1);
        const ReportPage& back = previewed[1].pages.first();
        QVERIFY(back.find(QStringLiteral("Rueckseite")));
        QVERIFY(!back.find(QStringLiteral("LKlassen")));
        QVERIFY(back.find(QStringLiteral("LogoVDH")));
        QVERIFY(back.find(QStringLiteral("LogoFCI")));
        QVERIFY(back.find(QStringLiteral("Verband"))->text.isEmpty());

        // "&Drucken" on the back page sends the back side alone to the printer.
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("printed.pdf"));
        // The services' printer writes a PDF, so the printed side can be read back as text.
        r.fx->services.printer().setOutputFormat(QPrinter::PdfFormat);
        r.fx->services.printer().setOutputFileName(file);
        w->BitBtnOKMelde->click();
        const QString text = pdfText(file);
        // One page with the back's heading and without the front's Jüngstenklasse text shows only
        // the back side was sent.
        QCOMPARE(pdfPages(text), 1);
        QVERIFY(text.contains(QStringLiteral("-Rückseite-")));
        QVERIFY(!text.contains(QStringLiteral("Jüngstenklasse")));

        // A printer that cannot start says so.
        test::RecordedMessages messages;
        // A file in a folder that does not exist keeps the print from starting, which is reported
        // with one message, number 535.
        r.fx->services.printer().setOutputFileName(tmp.filePath(QStringLiteral("missing/printed.pdf")));
        w->BitBtn6->click();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().number, 535);
    }

    void declarationsNameTheTypedClub() {
        // A memo's lines joined again.
        auto memo = [](const ReportDocument& doc, const char* name) {
            QStringList lines;
            for (const PlacedItem& it : doc.pages.first().items)
                if (it.name == QLatin1String(name)) lines << it.text;
            return lines.join(u' ');
        };
        // Variant 1, the neutral form, writes the club from fullForm into the declarations and the
        // Verband field.
        const ReportDocument neutral = reportMeldeHund(fullForm(), 1, options()).layout();
        const QString german = memo(neutral, "ErklaerungD");
        QVERIFY2(german.contains(QStringLiteral("Zuchtschau-Bestimmungen des Dackelclub Nord zu kennen(siehe "
                                                "Programmheft) und diese zu beachten.")),
                 qPrintable(german));
        // The French one ends with the club, without a full stop.
        const QString french = memo(neutral, "ErklaerungF");
        QVERIFY2(french.endsWith(QStringLiteral("de la Dackelclub Nord")), qPrintable(french));
        QCOMPARE(neutral.pages.first().find(QStringLiteral("Verband"))->text,
                 QStringLiteral("Dackelclub Nord"));
        // In variant 2 the club appears nowhere on the page, and the German declaration names VDH.
        const ReportDocument national = reportMeldeHund(fullForm(), 2, options()).layout();
        QVERIFY(!national.allTexts().join(u' ').contains(QStringLiteral("Dackelclub Nord")));
        QVERIFY(memo(national, "ErklaerungD").contains(QStringLiteral("des VDH zu kennen")));
    }

    // Four rows: each side in variants 1 and 2, each compared with its own golden file.
    void pageModels_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("variant");
        QTest::newRow("front-1") << QStringLiteral("front") << 1;
        QTest::newRow("front-2") << QStringLiteral("front") << 2;
        QTest::newRow("back-1") << QStringLiteral("back") << 1;
        QTest::newRow("back-2") << QStringLiteral("back") << 2;
    }
    void pageModels() {
        QFETCH(QString, side);
        QFETCH(int, variant);
        const ReportDocument doc = showEntryDocument(fullForm(), side, variant, options());
        // Every combination must fit one page with each text inside its box, even with fullForm's
        // long values.
        QCOMPARE(doc.pageCount(), 1);
        checkTextsStayInside(doc);
        const ReportPage& page = doc.pages.first();
        if (side == QLatin1String("front")) {
            // These marks follow fullForm: classes 2 and 6, competitions 0 and 3, ears, medical,
            // Dog, fax Yes, coat 1 and size 4; the absent ones are unticked boxes.
            for (const char* ticked :
                 {"XOffeneklasse", "XVeteranenklasse", "XWettbewerb1", "XWettbewerb4", "XOhren", "XMedizin",
                  "XRuede", "XFaxJa", "XLangh", "XKaninchenteckel"})
                QVERIFY2(page.find(QLatin1String(ticked)), ticked);
            for (const char* empty : {"XHuendin", "XFaxNein", "XRute", "XJagd", "XChampionklasse"})
                QVERIFY2(!page.find(QLatin1String(empty)), empty);
            // Place and date are joined with " / " into one text.
            QCOMPARE(page.find(QStringLiteral("OrtDatum"))->text, QStringLiteral("Heidestadt / 13.12.2026"));
            QCOMPARE(page.find(QStringLiteral("Insgesamt"))->text, QStringLiteral("1020,-"));
        } else {
            // juniorSex Dog and juniorRegistered No give these two marks.
            QVERIFY(page.find(QStringLiteral("XJRuede")));
            QVERIFY(page.find(QStringLiteral("XJNein")));
            QCOMPARE(page.find(QStringLiteral("JOrtDatum"))->text, QStringLiteral("Heidestadt / 13.12.2026"));
        }
        // The long name is set smaller and cut, never beyond its box.
        if (const PlacedItem* name =
                page.find(side == QLatin1String("front") ? QStringLiteral("Name") : QStringLiteral("PRuede")))
            QVERIFY(name->font.pointSizeF() < 9.0);
        // The golden file name is built from side and variant, for example showentry-back-2.
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("showentry-%1-%2").arg(side).arg(variant));
    }

    void logosFromTheDataFolderOrDrawn() {
        QTemporaryDir tmp;
        // With no logo file in the folder the logo is drawn at four times the given size: 113 × 4
        // = 452 and 69 × 4 = 276.
        const QImage drawn = showEntryLogo(tmp.path(), QStringLiteral("vdh"), {113, 69});
        QCOMPARE(drawn.size(), QSize(452, 276));
        QImage own(20, 10, QImage::Format_RGB32);
        own.fill(Qt::red);
        QVERIFY(own.save(tmp.filePath(QStringLiteral("fci.png"))));
        // A fci.png in the folder is used as it is, at its own 20 × 10, whatever size is asked.
        QCOMPARE(showEntryLogo(tmp.path(), QStringLiteral("fci"), {71, 71}).size(), QSize(20, 10));
    }

    void commandLineWritesBothSides() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        auto run = [](QStringList args) {
            args.prepend(QStringLiteral("quenvora-cli"));
            return cli::run(args);
        };
        // init makes the data folder; the inner block adds Rex (1, male) and closes its Database
        // before the tool prints.
        QCOMPARE(run(QStringList{QStringLiteral("init")} + at), 0);
        {
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            Query(db, QStringLiteral(
                          "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Rex', '1')"))
                .exec();
        }
        // Each call prints form 4 for animal 1 into the given file, with the extra options
        // appended.
        auto print = [&](const QString& file, const QStringList& more) {
            return run(QStringList{QStringLiteral("print")} + at +
                       QStringList{QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
                                   QStringLiteral("4"), QStringLiteral("--pdf"), tmp.filePath(file)} +
                       more);
        };
        // Without --side both sides are written: two pages, the front with Rex and the back with
        // its heading.
        QCOMPARE(print(QStringLiteral("both.pdf"), {}), 0);
        const QString both = pdfText(tmp.filePath(QStringLiteral("both.pdf")));
        QCOMPARE(pdfPages(both), 2);
        QVERIFY(both.contains(QStringLiteral("Rex")));
        QVERIFY(both.contains(QStringLiteral("-Rückseite-")));
        // --side back with variant 2 writes only the back page.
        QCOMPARE(print(QStringLiteral("back.pdf"), {QStringLiteral("--side"), QStringLiteral("back"),
                                                    QStringLiteral("--variant"), QStringLiteral("2")}),
                 0);
        const QString back = pdfText(tmp.filePath(QStringLiteral("back.pdf")));
        QCOMPARE(pdfPages(back), 1);
        QVERIFY(back.contains(QStringLiteral("-Rückseite-")));
        // An unknown side gives a non-zero exit code.
        QVERIFY(print(QStringLiteral("bad.pdf"), {QStringLiteral("--side"), QStringLiteral("middle")}) != 0);
    }
};

QV_QTEST(ShowEntryWindowTest)
#include "ShowEntryWindowTest.moc"
