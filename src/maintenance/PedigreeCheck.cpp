/*
 * Checks the animal register for damaged files and implausible pedigrees, and turns each finding
 * into a sentence in German, English or Dutch. PedigreeCheck::run first collects integrity
 * problems of every catalogued table. It then loads all animals once into Row values in number
 * order and builds a number-to-index map plus the name map m_names. On these it runs the loop
 * search, the parent checks of sex, birth order and age against m_limits, and the two duplicate
 * searches. Progress is reported at fixed percentages, and a false answer from the callback
 * returns the findings gathered so far. describeFinding reads the first listed animal as the child
 * and the second as the parent.
 */
#include "PedigreeCheck.h"

#include "pedigree/ExactInbreeding.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/IndexRebuild.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QMap>
#include <algorithm>

namespace qv {

namespace {

struct Row {
    int number;
    QString name;
    QString sex;
    QDate born;
    int father, mother, breed;
    QString studBook;
};

// '1' and '3' count as male, '2' and '4' as female. Any other value is neither, so it never raises
// a sex finding.
bool isMale(const QString& sex) {
    return sex == u'1' || sex == u'3';
}
bool isFemale(const QString& sex) {
    return sex == u'2' || sex == u'4';
}

// A month counts only once its day is reached. For example, 2020-01-31 to 2020-03-30 gives 2,
// minus 1 because 30 < 31, which is 1.
int monthsBetween(const QDate& from, const QDate& to) {
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    if (to.day() < from.day()) --months;
    return months;
}

// Names and numbers compared as a breeder would: without regard to case and to repeated blanks.
QString comparable(const QString& text) {
    // For example, "  Max   vom Hof" and "max vom hof" compare equal.
    return text.simplified().toCaseFolded();
}

} // namespace

QString checkKindName(CheckFinding::Kind kind) {
    switch (kind) {
    case CheckFinding::Kind::Integrity:
        return QStringLiteral("integrity");
    case CheckFinding::Kind::Loop:
        return QStringLiteral("loop");
    case CheckFinding::Kind::SireFemale:
        return QStringLiteral("sireFemale");
    case CheckFinding::Kind::DamMale:
        return QStringLiteral("damMale");
    case CheckFinding::Kind::ParentBornAfter:
        return QStringLiteral("parentBornAfter");
    case CheckFinding::Kind::ParentTooYoung:
        return QStringLiteral("parentTooYoung");
    case CheckFinding::Kind::ParentTooOld:
        return QStringLiteral("parentTooOld");
    case CheckFinding::Kind::MissingParent:
        return QStringLiteral("missingParent");
    case CheckFinding::Kind::DuplicateStudBook:
        return QStringLiteral("duplicateStudBook");
    case CheckFinding::Kind::ProbableDuplicate:
        return QStringLiteral("probableDuplicate");
    }
    return {};
}

QString describeFinding(const CheckFinding& f, CheckLanguage language,
                        const std::function<QString(int)>& name) {
    // Any language other than German and English falls back to Dutch.
    const auto pick = [language](const char* de, const char* en, const char* nl) {
        return QString::fromUtf8(language == CheckLanguage::German    ? de
                                 : language == CheckLanguage::English ? en
                                                                      : nl);
    };
    // Without a name callback, or when it returns an empty name, only "#n" is shown; otherwise
    // "Name (#n)".
    const auto who = [&name](int n) {
        const QString text = name ? name(n) : QString();
        return text.isEmpty() ? QStringLiteral("#%1").arg(n) : QStringLiteral("%1 (#%2)").arg(text).arg(n);
    };
    // The child is the first listed animal, or f.animal when the list is empty. The parent is the
    // second listed animal, and empty for findings that list fewer.
    const int child = f.animals.empty() ? f.animal : f.animals.front();
    const QString parent = f.animals.size() > 1 ? who(f.animals[1]) : QString();
    QStringList all;
    for (int n : f.animals)
        all << who(n);
    switch (f.kind) {
    case CheckFinding::Kind::Integrity:
        return pick("Registerdatei beschädigt: %1", "Register file damaged: %1",
                    "Registerbestand beschadigd: %1")
            .arg(f.detail);
    case CheckFinding::Kind::Loop:
        return pick("%1 ist sein eigener Vorfahr: %2", "%1 is its own ancestor: %2",
                    "%1 is zijn eigen voorouder: %2")
            .arg(who(child), all.join(QStringLiteral(" → ")));
    case CheckFinding::Kind::SireFemale:
        return pick("Vater von %1 ist als Hündin eingetragen: %2", "The sire of %1 is entered as female: %2",
                    "Vader van %1 is als teef ingevoerd: %2")
            .arg(who(child), parent);
    case CheckFinding::Kind::DamMale:
        return pick("Mutter von %1 ist als Rüde eingetragen: %2", "The dam of %1 is entered as male: %2",
                    "Moeder van %1 is als reu ingevoerd: %2")
            .arg(who(child), parent);
    case CheckFinding::Kind::ParentBornAfter:
        return pick("%2 ist nicht vor seinem Nachkommen %1 geboren",
                    "%2 was not born before its offspring %1", "%2 is niet voor zijn nakomeling %1 geboren")
            .arg(who(child), parent);
    case CheckFinding::Kind::ParentTooYoung:
        return pick("%2 war bei der Geburt von %1 erst %3 Monate alt",
                    "%2 was only %3 months old at the birth of %1",
                    "%2 was bij de geboorte van %1 pas %3 maanden oud")
            .arg(who(child), parent, f.detail);
    case CheckFinding::Kind::ParentTooOld:
        return pick("%2 war bei der Geburt von %1 schon %3 Jahre alt",
                    "%2 was already %3 years old at the birth of %1",
                    "%2 was bij de geboorte van %1 al %3 jaar oud")
            .arg(who(child), parent, f.detail);
    case CheckFinding::Kind::MissingParent:
        return pick("Elterntier #%2 von %1 fehlt im Register", "Parent #%2 of %1 is not in the register",
                    "Ouderdier #%2 van %1 ontbreekt in het register")
            .arg(who(child), f.detail);
    case CheckFinding::Kind::DuplicateStudBook:
        return pick("Zuchtbuchnummer %1 mehrfach: %2", "Stud book number %1 more than once: %2",
                    "Stamboeknummer %1 meermaals: %2")
            .arg(f.detail, all.join(QStringLiteral(", ")));
    case CheckFinding::Kind::ProbableDuplicate:
        return pick("Wahrscheinlich doppelt erfasst: %1", "Probably entered twice: %1",
                    "Waarschijnlijk dubbel ingevoerd: %1")
            .arg(all.join(QStringLiteral(", ")));
    }
    return {};
}

std::vector<CheckFinding> PedigreeCheck::run(const std::function<bool(int)>& progress) {
    std::vector<CheckFinding> found;
    // A missing callback means carry on.
    const auto step = [&progress](int percent) { return !progress || progress(percent); };

    // The file first: a damaged register makes every later finding doubtful.
    const QList<TableDef> tables = catalogue::all();
    int done = 0;
    for (const TableDef& t : tables) {
        // The integrity checks take the first 40 percent, spread over the tables. With 8 tables,
        // for example, they report 0, 5, …, 35. qMax keeps an empty catalogue from dividing by
        // zero.
        if (!step(40 * done++ / qMax<int>(1, int(tables.size())))) return found;
        // Tables that do not exist in this database are skipped without a finding.
        if (!m_db.tableExists(t.name)) continue;
        for (const QString& problem : integrityProblems(m_db, t.name))
            found.push_back(
                {CheckFinding::Kind::Integrity, 0, {}, QStringLiteral("%1: %2").arg(t.fileName, problem)});
    }

    std::vector<Row> rows;
    {
        // Only the first ten characters of the birth date are parsed as ISO, so a stored date-time
        // still reads. Anything else gives an invalid date, which later skips the age checks.
        Query q(m_db,
                QStringLiteral("SELECT LaufendeNummer, Name, Geschlecht, GebDatum, Vater, Mutter, Rasse, "
                               "Zuchtbuchnummer1 FROM %1 ORDER BY LaufendeNummer")
                    .arg(tables::catstamm));
        q.open();
        rows.reserve(q.recordCount());
        for (const auto& r : q.rows())
            rows.push_back({r[0].toInt(), r[1].toString(), r[2].toString(),
                            QDate::fromString(r[3].toString().left(10), Qt::ISODate), r[4].toInt(),
                            r[5].toInt(), r[6].toInt(), r[7].toString()});
    }
    if (!step(50)) return found;
    // at maps an animal number to its index in rows. A number stored twice keeps its last index.
    QHash<int, int> at;
    m_names.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        at.insert(rows[i].number, i);
        m_names.insert(rows[i].number, rows[i].name);
    }

    // Loops of parent links.
    {
        // Each loop the order reports becomes one finding, and the first number of its chain
        // becomes the finding's animal.
        std::vector<ParentLinks> links;
        links.reserve(rows.size());
        for (const Row& r : rows)
            links.push_back({r.number, r.father, r.mother});
        const PedigreeOrder order(links);
        for (const std::vector<int>& chain : order.loops())
            found.push_back({CheckFinding::Kind::Loop, chain.front(), chain, {}});
    }
    if (!step(70)) return found;

    // Each animal against its parents.
    for (const Row& child : rows) {
        for (const bool sire : {true, false}) {
            const int parentNumber = sire ? child.father : child.mother;
            // Zero or less means no parent has been entered.
            if (parentNumber <= 0) continue;
            const int p = at.value(parentNumber, -1);
            // A link to a number without a record is reported once, with the number as detail.
            // Nothing else is checked for that link.
            if (p < 0) {
                found.push_back({CheckFinding::Kind::MissingParent,
                                 child.number,
                                 {child.number},
                                 QString::number(parentNumber)});
                continue;
            }
            const Row& parent = rows[p];
            if (parentNumber == child.number) continue; // a loop of one, reported above
            if (sire && isFemale(parent.sex))
                found.push_back(
                    {CheckFinding::Kind::SireFemale, child.number, {child.number, parent.number}, {}});
            if (!sire && isMale(parent.sex))
                found.push_back(
                    {CheckFinding::Kind::DamMale, child.number, {child.number, parent.number}, {}});
            // Both birth dates are needed from here on. An undated parent has still had its sex
            // checked above.
            if (!child.born.isValid() || !parent.born.isValid()) continue;
            // A parent born on the same day counts as born after, so a parent must be strictly
            // older. Such a link gets no age check.
            if (parent.born >= child.born) {
                found.push_back(
                    {CheckFinding::Kind::ParentBornAfter, child.number, {child.number, parent.number}, {}});
                continue;
            }
            // For example, a parent born 2018-03-15 and a child born 2019-02-10 give 10 months.
            // Age in years is months / 12 rounded down, and it is compared with the sire or dam
            // limit.
            const int months = monthsBetween(parent.born, child.born);
            if (months < m_limits.youngestParentMonths)
                found.push_back({CheckFinding::Kind::ParentTooYoung,
                                 child.number,
                                 {child.number, parent.number},
                                 QString::number(months)});
            else if (months / 12 > (sire ? m_limits.oldestSireYears : m_limits.oldestDamYears))
                found.push_back({CheckFinding::Kind::ParentTooOld,
                                 child.number,
                                 {child.number, parent.number},
                                 QString::number(months / 12)});
        }
    }
    if (!step(85)) return found;

    // One stud book number on several animals; one name, breed and birth day on several records.
    QMap<QString, std::vector<int>> studBooks, lookAlikes;
    for (const Row& r : rows) {
        // Stud book numbers are compared folded, so "AB 12" and "ab  12" collide. Empty ones are
        // ignored.
        const QString book = comparable(r.studBook);
        if (!book.isEmpty()) studBooks[book].push_back(r.number);
        // Records without a name or a valid birth date are never counted as look-alikes. The key
        // joins the folded name, the breed number and the ISO birth date.
        if (!r.name.trimmed().isEmpty() && r.born.isValid())
            lookAlikes[QStringLiteral("%1|%2|%3")
                           .arg(comparable(r.name))
                           .arg(r.breed)
                           .arg(r.born.toString(Qt::ISODate))]
                .push_back(r.number);
    }
    for (auto it = studBooks.cbegin(); it != studBooks.cend(); ++it)
        if (it.value().size() > 1)
            found.push_back({CheckFinding::Kind::DuplicateStudBook, it.value().front(), it.value(),
                             rows[at.value(it.value().front())].studBook.simplified()});
    for (auto it = lookAlikes.cbegin(); it != lookAlikes.cend(); ++it)
        if (it.value().size() > 1)
            found.push_back({CheckFinding::Kind::ProbableDuplicate, it.value().front(), it.value(), {}});
    // The last progress answer is ignored, since all checks are done.
    step(100);
    return found;
}

} // namespace qv
