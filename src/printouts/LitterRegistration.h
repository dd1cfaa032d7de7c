#pragma once
// The litter registration ("Wurfmeldung und Antrag auf Ahnentafel") without a window: the values of the
// form for a female and one of her litters, read from the register. The window shows them in its edit
// boxes (where the user may still change them) and the printed forms lay them out.

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace qv {

class Database;

// One parent as the form shows it. Dates are texts in the default date format.
struct RegistrationParent {
    qint64 number = 0;
    QString name; // with the title in front
    QString breed, colour, studBook, born, chip;
    // The owner from the fields of the address: "Name, Vorname", street, postcode and town, telephone,
    // fax. A part that is empty stays empty and never moves the others.
    QString owner, street, town, phone, fax;
    QString kennelNumber, memberNumber; // typed by the user
};

struct RegistrationPuppy {
    QString name;
    QString sex; // "männlich" / "weiblich" (English "male" / "female")
    QString breed, eyes, colour;
};

struct LitterRegistration {
    qint64 litter = 0; // the litter book row; 0 without a litter
    QString mating, birth;
    RegistrationParent father, mother;
    QVector<RegistrationPuppy> puppies; // every puppy of the litter, in the order of sex
    QString count;                      // "Jungtiere m./w.": males "/" females
    QString membership, kennel;         // the user's membership number and kennel name
};

struct LitterRegistrationOptions {
    bool english = false; // the puppies' sex texts
    // The composed title of an animal (the global title text); none: the mother's name stands alone.
    std::function<QString(qint64 animal)> composedTitle;
};

// The title text of a male from his cat title grades ("1" to "6"): for sex "1" the entire grades WCF
// `TitelGer1` and TICA `TitelUSA1`, for any other sex the neutered ones `TitelGer2` and `TitelUSA2`.
// Two grades are joined with "/" ("/ " for sex "1"); empty without a grade.
QString catGradeTitle(const QString& sex, const QString& titelGer1, const QString& titelUsa1,
                      const QString& titelGer2, const QString& titelUsa2);

// "m/w": the males (sex "1" or "3") and the females (every other sex, none included) among the sexes.
QString puppyCount(const QStringList& sexes);

// The form for the female's litter book row `litter` (0: her latest litter in mating order). Without a
// litter the parents' data of the mother and the user's data are filled and the rest stays empty; a
// litter without birth date lists no puppies. Nothing when the female is not in the register. Storage
// errors propagate.
std::optional<LitterRegistration> readLitterRegistration(Database& db, qint64 female, qint64 litter,
                                                         const LitterRegistrationOptions& options);

} // namespace qv
