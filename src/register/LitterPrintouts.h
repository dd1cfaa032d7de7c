#pragma once
// The two printouts of a female's litter: the litter book page ("Wurfbuch", A4 landscape) with the
// mating and birth data, the weighing table and the weight curve of the puppies, and the litter data
// sheet ("Wurfdaten", A4 portrait) with the breeder, the counts by sex, inspection and acceptance, three
// generations of ancestors of both parents and the list of puppies.
//
// Reading and laying out are apart: readLitterPrint() collects everything from the register,
// litterBookReport() and litterDataReport() build the reports from it, and previewLitterBook() and
// previewLitterData() do both for the animal window's female and litter and show the preview.

#include "PuppySummary.h"
#include "WeightCurveView.h"
#include "reports/ReportDefinition.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace qv {

class Database;
class ProgramServices;

// One litter count field ("3/2": three males, two females) split into the males and the females.
// Both are "0" unless the text names them; "/4" names only females, "5" only males.
std::pair<QString, QString> splitLitterCount(const QString& text);

// The ancestor positions of the litter data sheet, named by their path from the puppies' point of view
// (V father, M mother), in the order the generations are printed.
inline constexpr std::array<const char*, 14> AncestorPaths{"V",   "M",   "VV",  "VM",  "MV",  "MM",  "VVV",
                                                           "VVM", "VMV", "VMM", "MVV", "MVM", "MMV", "MMM"};

struct LitterAncestor {
    bool present = false;
    QString name;
    QString studBook; // Zuchtbuchnummer1
    QString colour;
    QString traits; // abbreviations joined with " / "
};

struct LitterWeighing {
    QDate date;
    QStringList weights; // the ten puppy columns
    QString age;
};

struct LitterPuppy {
    qint64 number = 0;
    QString name;
    QString sex; // m, w (f), m/k, w/k (f/k); empty without sex
    QString studBook;
    QString summary; // colour, traits and remarks as the puppy list shows them
};

struct LitterPrint {
    // The female.
    qint64 female = 0;
    QString femaleName;
    QString femaleSex;

    // The litter; everything below stays empty when she has none.
    bool hasLitter = false;
    qint64 litter = 0;
    QDate heatStart, mating, mating2, birth, expected, expected2;
    qint64 male = 0;
    QString maleName;
    QString remark, designation, condition;
    QString born, stillborn, putDown, died, fostered, remaining, finalCount; // the counts as typed
    QDate inspectedOn, acceptedOn;
    QString inspectedBy, acceptedBy;

    // The breeder: the kennel as heading, then name, street and postcode with town.
    QString kennel, breederName, street, zip, town;

    QVector<LitterWeighing> weighings;
    std::array<LitterAncestor, AncestorPaths.size()> ancestors;
    QVector<LitterPuppy> puppies;

    const LitterAncestor& ancestor(const QString& path) const;
};

// How readLitterPrint() words and measures what depends on the program's language and display.
struct LitterReadOptions {
    bool english = false; // the sex display
    QString unknownBreeder = QStringLiteral("unbekannt");
    int gestation = 63;        // TageTraechtigkeit, for the expected birth dates
    breeding::TextWidth width; // the display font, for the puppies' summary line
    std::function<QString(const QDate& weighed, const QDate& born)> age; // default: the short age form
};

// The litter `litter` of the female (0: her last litter in mating order). The female must exist;
// storage errors propagate.
std::optional<LitterPrint> readLitterPrint(Database& db, qint64 female, qint64 litter,
                                           const LitterReadOptions& options);

struct LitterReportOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 7.0;   // top margin (mm), setting Druckoben
    QString makerSite;        // setting Herstellerseite, named in the footer
    int languageBase = 0;     // the labels' language; nothing is translated while the table is closed
    WeightCurveTexts curveTexts;
};

ReportDefinition litterBookReport(const LitterPrint& data, const LitterReportOptions& options);
ReportDefinition litterDataReport(const LitterPrint& data, const LitterReportOptions& options);

// The litter selected on the animal window's breeding page; 0 when none is shown.
qint64 shownLitter(ProgramServices& services);
LitterReadOptions litterReadOptions(ProgramServices& services);
LitterReportOptions litterReportOptions(ProgramServices& services);

// Preview of the printout for the current animal and its shown litter (`litter` 0: the shown one, or
// without an animal window her last). The caller has refused males and, for the data sheet, a female
// without litter; false when there is no current animal, or for the data sheet no litter, and nothing
// was shown. Storage errors go to the error dialog.
bool previewLitterBook(ProgramServices& services, QWidget* parent, qint64 litter = 0);
bool previewLitterData(ProgramServices& services, QWidget* parent, qint64 litter = 0);

} // namespace qv
