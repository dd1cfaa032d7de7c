#pragma once
// The register check: what is wrong in a register, each finding with the animal it concerns and nothing
// changed. First the file itself (SQLite's integrity check with the program's German order registered,
// which stock SQLite tools lack), then the pedigree: an animal that is its own ancestor (with the chain of
// parent links), a sire entered as female or a dam as male, a parent born after the child or implausibly
// young or old at the birth, a parent record that does not exist, two animals with one stud book number,
// and probable duplicates (same name, breed and birth date).

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv {

class Database;

struct CheckLimits {
    int youngestParentMonths = 6; // younger at the birth: implausible
    int oldestDamYears = 12;
    int oldestSireYears = 16;
};

struct CheckFinding {
    enum class Kind {
        Integrity,         // detail: the table's file and SQLite's words
        Loop,              // animals: the chain, back to the first
        SireFemale,        // animals: child, father
        DamMale,           // animals: child, mother
        ParentBornAfter,   // animals: child, parent
        ParentTooYoung,    // animals: child, parent; detail: age in months
        ParentTooOld,      // animals: child, parent; detail: age in years
        MissingParent,     // animals: child; detail: the missing record number
        DuplicateStudBook, // animals: every animal with it; detail: the number
        ProbableDuplicate, // animals: the look-alikes
    };
    Kind kind = Kind::Integrity;
    int animal = 0; // the animal the finding leads to (0 for the file)
    std::vector<int> animals;
    QString detail;
};

enum class CheckLanguage { German, English, Dutch };

// The kind as the command line writes it ("loop", "sireFemale", ...).
QString checkKindName(CheckFinding::Kind kind);
// The finding in words; `name` gives an animal's name by its number.
QString describeFinding(const CheckFinding& finding, CheckLanguage language,
                        const std::function<QString(int)>& name);

class PedigreeCheck {
public:
    explicit PedigreeCheck(Database& db, CheckLimits limits = {}) : m_db(db), m_limits(limits) {}

    // Runs every check; `progress` (0..100) may return false to stop early (what was found is kept).
    std::vector<CheckFinding> run(const std::function<bool(int)>& progress = {});
    QString animalName(int number) const { return m_names.value(number); }

private:
    Database& m_db;
    CheckLimits m_limits;
    QHash<int, QString> m_names;
};

} // namespace qv
