// The printing object as the print menu drives it on a small register: the checks' messages, the printed
// pedigree in the preview in both languages and saved as PDF from there, the refusal while an ancestor is
// being entered, the colour table made when missing, the picture print's one job per copy; and the
// command line writing a pedigree PDF and refusing what it cannot print.

#include "CliCommands.h"
#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "globaldata/DatenGlobal.h"
#include "printouts/DruckenKatzen.h"
#include "reports/ReportPreview.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

// Drives the printing object the way the print menu does, over a register of four animals built in
// a temporary data folder, and checks what each call leaves behind. Register owns the folder,
// database, service fixture, global data and printing object; its constructor fills catstamm first
// and then builds each service on the one before, ending with the printing object. Its
// RecordedMessages member collects the messages shown, and numbers() reduces them to their numbers
// in display order. Each window-side test builds its own Register, picks the current animal,
// answers dialogs through the fixture and calls druck, printPedigree or printPictureJobs. The last
// test runs the command-line tool against a folder it initialises itself and checks exit codes and
// written PDF files.
struct Register {
    QTemporaryDir dir;
    // Initialised from dir, which works only because dir is declared above it; moving this member
    // up would read the path of a directory not yet created.
    QString daten = dir.path() + QStringLiteral("/Daten");
    Database db;
    std::unique_ptr<test::ServicesFixture> fx;
    std::unique_ptr<TDatenGlobal> global;
    test::RecordedMessages messages;
    std::unique_ptr<TDruckenKatzen> printing;

    Register() {
        DataFolder::create(daten);
        db.open(daten);
        // Emma (5) has Dino (4) as father and Cora (3) as mother, and Dino has Bello (2) and Cora,
        // so Emma's pedigree reaches two generations of stored animals.
        add(2, "Bello", "1", 0, 0);
        add(3, "Cora", "2", 0, 0);
        add(4, "Dino", "1", 2, 3);
        add(5, "Emma", "2", 4, 3);
        // The fixture is made only after the rows are in, and the global data is registered with
        // the services before TDruckenKatzen is constructed from them.
        fx = std::make_unique<test::ServicesFixture>(db);
        fx->useHost();
        fx->settings.StammbaumSortierungDrucken();
        global = std::make_unique<TDatenGlobal>(db, fx->settings);
        fx->services.setGlobalData(global.get());
        printing = std::make_unique<TDruckenKatzen>(fx->services, nullptr);
    }
    // Inserts one catstamm row with a fixed coat colour; father and mother are row numbers, 0
    // standing for none in this register, and the sex is the stored code text.
    void add(int number, const char* name, const char* sex, int father, int mother) {
        Query q(db, QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, "
                                   "FellFarbe) VALUES (:nr, :name, :g, :v, :m, 'schwarz')"));
        q.bindValue(QStringLiteral("nr"), number);
        q.bindValue(QStringLiteral("name"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral("g"), QString::fromLatin1(sex));
        q.bindValue(QStringLiteral("v"), father);
        q.bindValue(QStringLiteral("m"), mother);
        q.exec();
    }
    QList<int> numbers() const {
        QList<int> out;
        for (const auto& r : messages.shown)
            out << r.number;
        return out;
    }
};

// True only when the file opens and begins with the five bytes that start every PDF file; a
// missing file gives false.
bool isPdf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

// Puts a program name in front, in argv[0]'s place, so callers pass only the command and its
// options.
int runCli(QStringList args) {
    args.prepend(QStringLiteral("quenvora-cli"));
    return cli::run(args);
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void checksSayWhyNothingIsPrinted() {
        Register r;
        r.fx->useAnimalWindow(4); // Dino, male, no entries
        r.printing->druck(3);     // litter registration: females only
        r.printing->druck(13);
        r.printing->druck(15); // mating book: none
        r.printing->druck(7);  // show results: none
        r.printing->druck(1);  // a printout that is still to come says so
        r.printing->druck(12); // nothing at all
        r.printing->druck(2);  // no picture chosen: nothing
        // Seven calls give five messages, in call order from forms 3, 13, 15, 7 and 1; forms 12
        // and 2 add none, and no preview dialog opens.
        QCOMPARE(r.numbers(), (QList<int>{195, 195, 220, 73, 480}));
        for (const auto& m : r.messages.shown)
            QCOMPARE(m.kind, MessageService::Kind::Information);
        QCOMPARE(r.fx->shown, 0);
        // A printout that is part of the program is started with the form and the animal.
        QList<int> started;
        // Once form 1 has a registered printout, druck(1) calls it with the form number and the
        // current animal, 4 from the animal window.
        r.printing->setPrintout(1, [&](int form, int animal) { started << form << animal; });
        r.printing->druck(1);
        QCOMPARE(started, (QList<int>{1, 4}));
    }

    void pedigreeInThePreviewAndSavedAsPdf() {
        Register r;
        r.fx->useAnimalWindow(5);
        // Dropping the colour table makes the pedigree print create it again, as the last check
        // confirms.
        Query(r.db, QStringLiteral("DROP TABLE stbfarbe")).exec();
        QStringList titles, captions;
        QString proposed;
        const QString pdf = r.dir.filePath(QStringLiteral("out"));
        // The file dialog's suggested start path is kept; the answer has no ending, and the saved
        // file is expected at that path plus .pdf.
        r.fx->fileAnswer = [&](const FileRequest& request) {
            proposed = request.start;
            return pdf; // the ending is added
        };
        // Each preview records its title and the first page's caption1 text, saves the PDF and
        // closes as accepted; proposed and the file are overwritten by the second call, so only
        // the English name is checked.
        r.fx->answerWith<ReportPreviewDialog>([&](ReportPreviewDialog& d) {
            titles << d.document().title;
            captions << d.document().pages.first().find(QStringLiteral("caption1"))->text;
            d.savePdf();
            return int(QDialog::Accepted);
        });
        const TSprache before = r.fx->settings.Sprache;
        // false prints German and true English, as the two titles and captions show in that order.
        r.printing->printPedigree(false);
        r.printing->printPedigree(true);
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("Emma - Stammbaum"), QStringLiteral("Emma - Pedigree")}));
        QCOMPARE(captions, (QStringList{QStringLiteral("Eltern"), QStringLiteral("Parents")}));
        QVERIFY(proposed.endsWith(QStringLiteral("/Emma - Pedigree.pdf")));
        QVERIFY(isPdf(pdf + QStringLiteral(".pdf")));
        QCOMPARE(r.fx->settings.Sprache, before); // the language is restored
        QVERIFY(r.db.tableExists(QStringLiteral("stbfarbe")));
        QVERIFY(r.messages.shown.isEmpty());
    }

    void refusedWhileAnAncestorIsEntered() {
        Register r;
        r.fx->useAnimalWindow(5);
        // With this flag set the pedigree is refused with one message before any preview opens.
        r.global->NeuausStb = true;
        r.printing->printPedigree(false);
        QCOMPARE(r.messages.shown.size(), 1);
        QCOMPARE(r.fx->shown, 0); // no preview
    }

    void picturePrintOneJobPerCopy() {
        QTemporaryDir dir;
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QStringList names;
        // The callback gets the job numbers 0, 1 and 2 before each job and points the printer at
        // its own file, so three copies give three PDFs and the return value counts the jobs.
        const int jobs = TDruckenKatzen::printPictureJobs(
            printer, QStringLiteral("Emma"), picture, 3, false,
            [&](int job) { printer.setOutputFileName(dir.filePath(QStringLiteral("job%1.pdf").arg(job))); });
        QCOMPARE(jobs, 3);
        for (int job = 0; job < 3; ++job)
            QVERIFY(isPdf(dir.filePath(QStringLiteral("job%1.pdf").arg(job))));
        QCOMPARE(printer.docName(), QStringLiteral("Emma - Picture"));
        // Here true gives the German document name, after false gave the English one.
        TDruckenKatzen::printPictureJobs(printer, QStringLiteral("Emma"), picture, 1, true, [&](int) {
            printer.setOutputFileName(dir.filePath(QStringLiteral("de.pdf")));
        });
        QCOMPARE(printer.docName(), QStringLiteral("Emma - Bild"));
    }

    void commandLineWritesAndRefuses() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")),
                      config = tmp.filePath(QStringLiteral("cfg"));
        const QStringList at{QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        // init creates the data folder under home; the block below adds Rex (1, male) and Ida (2,
        // female, father 1) and closes its Database when it ends, before the tool opens the
        // folder.
        QCOMPARE(runCli(QStringList{QStringLiteral("init")} + at), 0);
        {
            Database db;
            db.open(home + QStringLiteral("/Daten"));
            Query(db, QStringLiteral(
                          "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Rex', '1')"))
                .exec();
            Query(db, QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater) VALUES "
                                     "(2, 'Ida', '2', 1)"))
                .exec();
        }
        const QString pdf = tmp.filePath(QStringLiteral("Ida.pdf"));
        auto print = [&](const QStringList& args) {
            return runCli(QStringList{QStringLiteral("print")} + at + args);
        };
        const QString two = QStringLiteral("2");
        // Exit code 0 and a PDF for Ida's English pedigree over five generations.
        QCOMPARE(print({QStringLiteral("--animal"), two, QStringLiteral("--pedigree"), QStringLiteral("en"),
                        QStringLiteral("--generations"), QStringLiteral("5"), QStringLiteral("--pdf"), pdf}),
                 0);
        QVERIFY(isPdf(pdf));
        // The litter book page of a female (an empty form without a litter) and a sire's matings overview.
        const QString book = tmp.filePath(QStringLiteral("book.pdf")),
                      matings = tmp.filePath(QStringLiteral("m.pdf"));
        QCOMPARE(print({QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("6"),
                        QStringLiteral("--pdf"), book}),
                 0);
        QVERIFY(isPdf(book));
        QCOMPARE(print({QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--matings"),
                        QStringLiteral("--pdf"), matings}),
                 0);
        QVERIFY(isPdf(matings));
        const QString other = tmp.filePath(QStringLiteral("x.pdf"));
        // Each case is refused: a male for form 3, a female for form 15, an unknown side, the
        // picture and the empty forms, a variant without a form, animal 9 which does not exist,
        // language fr, seven generations, a form together with a pedigree, a litter form without a
        // litter, matings of a missing animal and matings with a form.
        const QList<QStringList> refused = {
            {QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--form"),
             QStringLiteral("3")},                                                             // male
            {QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("15")}, // female
            {QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("4"),
             QStringLiteral("--side"), QStringLiteral("inside")},
            {QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("2")},  // the picture
            {QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("12")}, // nothing
            {QStringLiteral("--animal"), two, QStringLiteral("--pedigree"), QStringLiteral("de"),
             QStringLiteral("--variant"), QStringLiteral("1")}, // a form's choice without a form
            {QStringLiteral("--animal"), QStringLiteral("9"), QStringLiteral("--pedigree"),
             QStringLiteral("de")},
            {QStringLiteral("--animal"), two, QStringLiteral("--pedigree"), QStringLiteral("fr")},
            {QStringLiteral("--animal"), two, QStringLiteral("--pedigree"), QStringLiteral("de"),
             QStringLiteral("--generations"), QStringLiteral("7")},
            {QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("1"),
             QStringLiteral("--pedigree"), QStringLiteral("de")},
            {QStringLiteral("--animal"), two, QStringLiteral("--form"), QStringLiteral("13")}, // no litter
            {QStringLiteral("--animal"), QStringLiteral("9"), QStringLiteral("--matings")},
            {QStringLiteral("--animal"), two, QStringLiteral("--matings"), QStringLiteral("--form"),
             QStringLiteral("6")},
        };
        // All cases share one output path, so each must exit with 2 and leave no file; the joined
        // arguments name the failing case.
        for (const QStringList& args : refused) {
            QCOMPARE(print(args + QStringList{QStringLiteral("--pdf"), other}), 2);
            QVERIFY2(!QFile::exists(other), qPrintable(args.join(u' ')));
        }
        // A folder that is not there.
        QCOMPARE(print({QStringLiteral("--animal"), two, QStringLiteral("--pedigree"), QStringLiteral("de"),
                        QStringLiteral("--pdf"), tmp.filePath(QStringLiteral("no/such/x.pdf"))}),
                 2);
    }
};

QV_QTEST(PrintingTest)
#include "PrintingTest.moc"
