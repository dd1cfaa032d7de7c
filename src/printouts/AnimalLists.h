#pragma once
// The lists of the print menu: the animal list over the result of an animal search
// (TReportKatzenListe, "Katzendaten - Liste") and the show results of the current animal, one list per
// show system (TReportTradRichtenListe, TReportTICAListe, TReportCFAListe). All are A4 landscape with a
// heading, the date at the right, a column header on every page and the footer with "Seite" and the
// maker's web site.
//
// Reading and laying out are apart: the animal list takes the hits of an AnimalSearch as they are (the
// search dialog's result in the program, a name search on the command line), readShowResults() reads
// the show table of one animal, and the *Report() functions build the reports from them.

#include "register/AnimalSearch.h"
#include "reports/ReportDefinition.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>

class QWidget;
class tsysteminfo;

namespace qv {

class Database;
class ProgramServices;

struct ListOptions {
    double drucklinks = 10.0; // left margin (mm), setting Drucklinks
    double druckoben = 10.0;  // top margin (mm), setting Druckoben
    QString makerSite;        // setting MakerPage, named in the footer
    int languageBase = 0;     // the labels' language; nothing is translated while the table is closed
    QDate date;               // printed at the right of the heading; invalid: today
};

ListOptions listOptions(const tsysteminfo& settings, int languageBase = 0);
ListOptions listOptions(ProgramServices& services);

// --- the animal list ---------------------------------------------------------------------------------

// The list of `hits` in their order, two lines per animal. A non-empty `statusName` follows the
// heading after "  mit Status: " (the search had a status criterion).
ReportDefinition animalListReport(QVector<AnimalHit> hits, const QString& statusName, const ListOptions& o);

// The animals whose names begin with `namePrefix` (every animal when it is empty), in name order, as
// the search finds them.
QVector<AnimalHit> animalsByName(Database& db, const QString& namePrefix);

// The search dialog (`search` shows it in mode 0 with the focus on its name and returns the search on OK,
// nothing on Abbruch); then the preview of the list over its whole result. False when the search was
// cancelled or found nothing and nothing was shown.
bool previewAnimalList(ProgramServices& services, QWidget* parent,
                       const std::function<const AnimalSearch*()>& search);

// --- the show results --------------------------------------------------------------------------------

enum class ShowSystem { Traditional, Tica, Cfa };

// The show system of a print form (7, 8 or 11); nothing for any other form.
std::optional<ShowSystem> showSystemOfForm(int form);

struct ShowResultList {
    ShowSystem system = ShowSystem::Traditional;
    qint64 animal = 0;
    QString animalName;
    // The table's fields by their names, in the order of the animal's rows (by date); the TICA rows
    // carry the sum "Summe" of their points as well.
    QVector<QVariantMap> rows;
};

// The show rows of an animal; nothing when the animal does not exist. Storage errors propagate.
std::optional<ShowResultList> readShowResults(Database& db, qint64 animal, ShowSystem system);

ReportDefinition showResultsReport(const ShowResultList& list, const ListOptions& o);

// The preview of the show results of the current animal (its pending input posted first). The caller
// has refused an animal without results; false when there is no current animal and nothing was shown.
bool previewShowResults(ProgramServices& services, QWidget* parent, ShowSystem system);

} // namespace qv
