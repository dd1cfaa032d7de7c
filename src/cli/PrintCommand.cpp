/*
 * Writes one printout about an animal to a PDF file along one of three paths chosen in printPdf.
 * The matings overview is written by saveMatingsPdf itself. The printed pedigree is built by
 * collectPedigreePrint. A print-menu form is first checked by decidePrint against the animal's
 * facts and then built by formDocument from that form's reader and report. The pedigree and form
 * paths end in ReportRenderer::writePdf. While the overview or a form is made, the default QLocale
 * is German; a scope guard restores it even when a step throws. For forms, the language table is
 * opened only if it was closed, and only then closed again afterwards.
 */
#include "PrintCommand.h"

#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "globaldata/OwnData.h"
#include "language/LanguageService.h"
#include "pedigree/MatingsReport.h"
#include "printouts/AnimalLists.h"
#include "printouts/CfaEntryReport.h"
#include "printouts/LitterRegistrationReport.h"
#include "printouts/MatingPrintouts.h"
#include "printouts/PedigreePrintData.h"
#include "printouts/PrintDispatch.h"
#include "printouts/PrintedPedigree.h"
#include "printouts/ReportMeldeHund.h"
#include "printouts/ReportStammdaten.h"
#include "register/LitterPrintouts.h"
#include "reports/ReportRenderer.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace qv {

namespace {

// Every refusal of the command goes through here as std::invalid_argument; [[noreturn]] lets the
// refusing cases of the switch in printPdf end without a break.
[[noreturn]] void refuse(const QString& text) {
    throw std::invalid_argument(text.toStdString());
}

// The litter book page and the litter data sheet of the female's last litter.
std::optional<ReportDocument> litterDocument(Database& db, tsysteminfo& settings, int form, int animal) {
    // data must outlive readLitterPrint, because the age lambda below captures it by reference and
    // is called from there.
    TDatenGlobal data(db, settings);
    LitterReadOptions read;
    read.gestation = settings.TageTraechtigkeit;
    read.age = [&data](const QDate& weighed, const QDate& born) {
        return data.alterBerechnen(3, {}, weighed, born);
    };
    const std::optional<LitterPrint> litter = readLitterPrint(db, animal, 0, read);
    // No litter gives no document, which printPdf turns into its "not available yet" refusal.
    if (!litter) return std::nullopt;
    LitterReportOptions report;
    report.drucklinks = settings.Drucklinks;
    report.druckoben = settings.Druckoben;
    report.makerSite = settings.MakerPage;
    // Both reports are built from the same LitterPrint; any form other than LitterData, that is
    // LitterBook, gets the litter book page.
    return (form == forms::LitterData ? litterDataReport(*litter, report) : litterBookReport(*litter, report))
        .layout();
}

// The stud's mating certificate for the mating `entry` (0: his latest) and his mating book. A declaration
// text that cannot be read is said on the error output; the certificate prints without it.
std::optional<ReportDocument> matingDocument(Database& db, tsysteminfo& settings, const PrintRequest& r) {
    MatingReportOptions report;
    report.drucklinks = settings.Drucklinks;
    report.druckoben = settings.Druckoben;
    report.makerSite = settings.MakerPage;
    // The mating book needs only the gestation days, so it returns before the global data and the
    // declaration file are set up for the certificate.
    if (r.form == forms::MatingBook) {
        const std::optional<MatingBook> book = readMatingBook(db, r.animal, settings.TageTraechtigkeit);
        if (!book) return std::nullopt;
        return matingBookReport(*book, report).layout();
    }
    TDatenGlobal data(db, settings);
    MatingReadOptions read;
    read.titles = [&data](qint64 animal) { return data.GetTitel(int(animal)); };
    read.declarationFile = declarationFile(db.dataDir());
    // A missing certificate is refused at once with the requested entry number, instead of
    // returning none and getting the generic refusal.
    const std::optional<MatingCertificate> certificate = readMatingCertificate(db, r.animal, r.entry, read);
    if (!certificate)
        refuse(QStringLiteral("animal %1 has no mating book entry %2").arg(r.animal).arg(r.entry));
    // A declaration file that fails to read only causes a warning on stderr; the certificate is
    // still laid out.
    if (!certificate->freeTextError.isEmpty())
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QStringLiteral("%1 cannot be read (%2); the certificate is printed without it")
                           .arg(QDir::toNativeSeparators(read.declarationFile), certificate->freeTextError)));
    return matingCertificateReport(*certificate, report).layout();
}

// The CFA show entry as its window opens for the animal.
std::optional<ReportDocument> cfaEntryDocument(Database& db, tsysteminfo& settings, int animal) {
    TDatenGlobal data(db, settings);
    CfaReadOptions read;
    read.titles = [&data](int number) { return data.GetTitel(number); };
    const std::optional<CfaEntry> entry = readCfaEntry(db, animal, read);
    if (!entry) return std::nullopt;
    return cfaEntryReport(*entry, cfaReportOptions(settings, 0)).layout();
}

// The show entry form as its window opens it: one side or both, neutral (1) or the national club's (2).
ReportDocument showEntryPrint(Database& db, tsysteminfo& settings, const PrintRequest& r) {
    // Variant 0 (none given) and 1 both pick the neutral form, and 2 the club's; for example
    // --variant 3 is refused here before anything is read.
    if (r.variant != 0 && r.variant != 1 && r.variant != 2) refuse(QStringLiteral("--variant takes 1 or 2"));
    TDatenGlobal data(db, settings);
    const showentry::Form form = showentry::readForm(db, r.animal, readOwnData(db),
                                                     [&data](int animal) { return data.GetTitel(animal); });
    ShowEntryReportOptions o;
    o.drucklinks = settings.Drucklinks;
    o.druckoben = settings.Druckoben;
    o.makerSite = settings.MakerPage;
    o.logoFolder = db.dataDir();
    return showEntryDocument(form, r.side, r.variant == 2 ? 2 : 1, o);
}

// The report of a form printed from the command line, filled as its window fills it when it opens;
// none while the form's printout is not part of the program.
std::optional<ReportDocument> formDocument(Database& db, tsysteminfo& settings, const PrintRequest& r) {
    switch (r.form) {
    case forms::AnimalData:
        return dataSheetDocument(db, settings, r.animal);
    case forms::LitterBook:
    case forms::LitterData:
        return litterDocument(db, settings, r.form, r.animal);
    case forms::LitterRegistration:
        // Variants 0 to 3 pass, 0 being the form's first.
        if (r.variant < 0 || r.variant > 3) refuse(QStringLiteral("--variant takes 1, 2 or 3 for form 3"));
        return litterRegistrationDocument(db, settings, r.animal, r.entry, r.variant);
    case forms::ShowEntry:
        return showEntryPrint(db, settings, r);
    case forms::CfaShowEntry:
        return cfaEntryDocument(db, settings, r.animal);
    case forms::MatingBook:
    case forms::MatingCertificate:
        return matingDocument(db, settings, r);
    case forms::AnimalList:
        // The list selects animals by r.name; r.animal only served the existence check in
        // printPdf.
        return animalListReport(animalsByName(db, r.name), {}, listOptions(settings)).layout();
    case forms::ShowResults:
    case forms::TicaResults:
    case forms::CfaResults:
        // showSystemOfForm gives the show system of each of the three result forms; an animal
        // without results in that system gives no document.
        if (auto list = readShowResults(db, r.animal, *showSystemOfForm(r.form)))
            return showResultsReport(*list, listOptions(settings)).layout();
        return std::nullopt;
    // Forms without a printout here give none, which printPdf refuses as not available yet.
    default:
        return std::nullopt;
    }
}

// Turns decidePrint's message codes into the refusal text. NotForMales means the form was asked
// for a male, so the text says it is for females only. Unknown codes keep their number in the
// text.
QString refusal(int form, int message) {
    switch (message) {
    case printmessages::NotForMales:
        return QStringLiteral("form %1 is for female animals only").arg(form);
    case printmessages::NotForFemales:
        return QStringLiteral("form %1 is for male animals only").arg(form);
    case printmessages::NoShowResults:
        return QStringLiteral("form %1: the animal has no show results").arg(form);
    case printmessages::NoLitterEntries:
        return QStringLiteral("form %1: the animal has no litter book entries").arg(form);
    case printmessages::NoMatingEntries:
        return QStringLiteral("form %1: the animal has no mating book entries").arg(form);
    default:
        return QStringLiteral("form %1 cannot be printed (message %2)").arg(form).arg(message);
    }
}

} // namespace

QString printPdf(Database& db, tsysteminfo& settings, const PrintRequest& r) {
    const QFileInfo target(r.pdf);
    // An empty path or an existing folder is refused before any database work.
    if (r.pdf.isEmpty() || target.isDir()) refuse(QStringLiteral("--pdf must name a file"));
    // Only the parent folder has to exist; the file itself need not.
    if (!target.absoluteDir().exists())
        refuse(QStringLiteral("--pdf: the folder %1 does not exist").arg(target.absolutePath()));

    ReportDocument doc;
    // This path returns its own line and never reaches writePdf, because saveMatingsPdf writes
    // r.pdf itself.
    if (r.matings) {
        // The overview as the matings window prints it for the whole animal.
        if (readPrintFacts(db, r.animal, forms::AnimalData).animal == 0)
            refuse(QStringLiteral("no animal %1 in the register").arg(r.animal));
        // Changes the caller's settings object before the global data below reads it; the pedigree
        // path does the same.
        settings.StammbaumSortierungDrucken();
        TDatenGlobal data(db, settings);
        // services keeps a pointer to data, which is declared first and so is destroyed after
        // services.
        ProgramServices services(db, settings);
        services.setGlobalData(&data);
        // Dates and figures as the German program shows them.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Restores the previous default locale on return and also when the runtime_error below is
        // thrown.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        if (!saveMatingsPdf(services, r.animal, r.pdf))
            throw std::runtime_error(QStringLiteral("cannot write %1").arg(r.pdf).toStdString());
        return QStringLiteral("%1: the matings and litters of animal %2").arg(r.pdf).arg(r.animal);
    }
    if (!r.pedigree.isEmpty()) {
        // Any other language code is refused before the animal is looked up.
        if (r.pedigree != QLatin1String("de") && r.pedigree != QLatin1String("en"))
            refuse(QStringLiteral("--pedigree takes de or en"));
        if (readPrintFacts(db, r.animal, forms::AnimalData).animal == 0)
            refuse(QStringLiteral("no animal %1 in the register").arg(r.animal));
        settings.StammbaumSortierungDrucken(); // the items of the lines, as the program's start orders them
        TDatenGlobal data(db, settings);
        doc = PrintedPedigree::layout(collectPedigreePrint(db, data, settings, r.animal,
                                                           r.pedigree == QLatin1String("en"), r.generations));
    } else {
        const int form = r.form;
        const PrintFacts facts = readPrintFacts(db, r.animal, form);
        if (facts.animal == 0) refuse(QStringLiteral("no animal %1 in the register").arg(r.animal));
        // Only Action::Printout goes on. The other actions refuse, the picture among them because
        // it needs the animal window.
        const PrintDecision decision = decidePrint(form, facts);
        switch (decision.action) {
        case PrintDecision::Action::Nothing:
            refuse(QStringLiteral("form %1 prints nothing").arg(form));
        case PrintDecision::Action::Message:
            refuse(refusal(form, decision.message));
        case PrintDecision::Action::Picture:
            refuse(
                QStringLiteral("form %1 prints the picture chosen in the animal window; it needs the window")
                    .arg(form));
        case PrintDecision::Action::Printout:
            break;
        }
        // The forms as the German program prints them: the captions from the register's language
        // table (the dog edition's words), dates in the German format.
        LanguageService& language = LanguageService::instance();
        // opened is true only when this call opens the table, so the guard below never closes a
        // table the caller already had open.
        const bool opened = !language.isLanguageOpen();
        if (opened) {
            try {
                // A failed open is swallowed and the form still prints.
                language.openLanguage(db);
            } catch (const std::exception&) {
                // Without the table the captions stay as designed.
            }
        }
        const auto close = qScopeGuard([&language, opened] {
            if (opened) language.closeLanguage();
        });
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Guards run in reverse order: the locale is restored first, then the language table is
        // closed.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        std::optional<ReportDocument> made = formDocument(db, settings, r);
        if (!made) refuse(QStringLiteral("the printout of form %1 is not available yet").arg(form));
        doc = *made;
    }
    if (!ReportRenderer::writePdf(doc, r.pdf))
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(r.pdf).toStdString());
    // Example: "out.pdf: 2 page(s), " followed by the document's title.
    return QStringLiteral("%1: %2 page(s), %3").arg(r.pdf).arg(doc.pageCount()).arg(doc.title);
}

} // namespace qv
