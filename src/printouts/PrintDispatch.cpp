/*
 * Turns a print form number and facts about the current animal into one PrintDecision.
 * readPrintFacts loads the sex and only the one count that the form checks. decidePrint then
 * applies its checks in a fixed order: known form, current animal, sex, entry count.
 */
#include "printouts/PrintDispatch.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv {

namespace {

// Message decisions carry the message number; printout decisions carry 0.
PrintDecision message(int form, int number) {
    return {PrintDecision::Action::Message, number, form};
}

PrintDecision printout(int form) {
    return {PrintDecision::Action::Printout, 0, form};
}

} // namespace

PrintDecision decidePrint(int form, const PrintFacts& f) {
    using namespace forms;
    switch (form) {
    case AnimalData:
    case ShowEntry:
    case AnimalList:
    case CfaShowEntry:
        break;
    case Picture:
    case LitterRegistration:
    case LitterBook:
    case ShowResults:
    case TicaResults:
    case CfaResults:
    case LitterData:
    case MatingBook:
    case MatingCertificate:
        break;
    default: // 0, 5, 12, 14 and everything above 16
        return {PrintDecision::Action::Nothing, 0, form};
    }
    // The list starts from a search, not from the current animal.
    if (form == AnimalList) return printout(form);
    // Every remaining form needs a current animal, the picture print included.
    if (f.animal <= 0) return message(form, printmessages::NoAnimal);
    switch (form) {
    case Picture:
        return {PrintDecision::Action::Picture, 0, form};
    case LitterRegistration:
    case LitterBook:
        if (isMaleCode(f.sex)) return message(form, printmessages::NotForMales);
        return printout(form);
    case LitterData:
        // The sex is checked before the entry count, so a male with litter entries still gets
        // NotForMales.
        if (isMaleCode(f.sex)) return message(form, printmessages::NotForMales);
        if (f.litterEntries <= 0) return message(form, printmessages::NoLitterEntries);
        return printout(form);
    case ShowResults:
    case TicaResults:
    case CfaResults:
        if (f.showResults <= 0) return message(form, printmessages::NoShowResults);
        return printout(form);
    case MatingBook:
    case MatingCertificate:
        // Studs only: a female is refused even when she has mating entries, and a male without any
        // gets NoMatingEntries.
        if (isFemaleCode(f.sex)) return message(form, printmessages::NotForFemales);
        if (f.matingEntries <= 0) return message(form, printmessages::NoMatingEntries);
        return printout(form);
    default:
        // Animal data and both show entries need only the animal.
        return printout(form);
    }
}

namespace {

int countRows(Database& db, const QString& table, const QString& field, int animal) {
    // A missing table counts as no rows.
    if (!db.tableExists(table)) return 0;
    // Table and field names are the catalogue's; only the animal is a value.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :animal").arg(table, field));
    q.bindValue(QStringLiteral("animal"), animal);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

} // namespace

PrintFacts readPrintFacts(Database& db, int animal, int form) {
    PrintFacts f;
    // No animal, or one not found below, returns facts with animal 0, which decidePrint answers
    // with NoAnimal.
    if (animal <= 0) return f;
    Query q(db, QStringLiteral("SELECT Geschlecht FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    if (q.isEmpty()) return f;
    f.animal = animal;
    f.sex = q.value(0).toString();
    // Only the form's own count is read; the others stay 0, and decidePrint reads each count only
    // for its own forms.
    switch (form) {
    case forms::ShowResults:
        f.showResults = countRows(db, tables::kausstel, QStringLiteral("Katze"), animal);
        break;
    case forms::TicaResults:
        f.showResults = countRows(db, tables::cfatica, QStringLiteral("Katze"), animal);
        break;
    case forms::CfaResults:
        f.showResults = countRows(db, tables::cfa, QStringLiteral("Katze"), animal);
        break;
    case forms::LitterData:
        f.litterEntries = countRows(db, tables::wurfbuch, QStringLiteral("Katze"), animal);
        break;
    case forms::MatingBook:
    case forms::MatingCertificate:
        // Mating entries are counted by the stud's column Kater; the others are counted by Katze.
        f.matingEntries = countRows(db, tables::deckbuch, QStringLiteral("Kater"), animal);
        break;
    default:
        break;
    }
    return f;
}

} // namespace qv
