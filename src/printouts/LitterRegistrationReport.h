#pragma once
// The three printed litter registrations, each on A4 portrait: the general form "Wurfmeldung und Antrag
// auf Ahnentafel" with the user's club in the heading, and the forms of the clubs "1. DEKZV" and
// "D.R.U.". All show the litter's dates and counts, the user's membership number and kennel, father and
// mother with their owners, and every puppy (the list goes on over the next page when it is long).

#include "LitterRegistration.h"
#include "register/LitterPrintouts.h"
#include "reports/ReportDefinition.h"

#include <optional>

class tsysteminfo;

namespace qv {

class Database;

// Numbers of the texts of the window and the printed forms in the language table.
namespace registrationtags {
enum : int {
    TagCaption = 7400, // the window's caption "Wurfmeldung"
    TagTitle,          // "Wurfmeldung und Antrag auf Ahnentafel"
    TagMating,
    TagBirth,
    TagCount,
    TagMembership,
    TagKennel,
    TagFather,
    TagMother,
    TagName,
    TagBreed,
    TagColour,
    TagStudBook,
    TagBorn,
    TagChip,
    TagOwner,
    TagStreet,
    TagTown,
    TagPhone,
    TagFax,
    TagKennelNumber,
    TagMemberNumber,
    TagPuppies,
    TagPuppyName, // the window's column "Name max 24 Zeichen"
    TagSex,
    TagEyes,
    TagCoat,
    TagPrint, // the window's buttons
    TagPreview,
    TagPreviewDekzv,
    TagPrintDekzv,
    TagPrintDru,
    TagPreviewDru,
    TagClose,
    TagHelp,
    TagPage, // the printed forms only
    TagNumber,
    TagPlaceDate,
    TagBreederSignature,
    TagStudOwnerSignature,
};
} // namespace registrationtags

namespace registrationforms {
constexpr int General = 1;
constexpr int Dekzv = 2; // "1. DEKZV"
constexpr int Dru = 3;   // "D.R.U."
} // namespace registrationforms

// The club named in the general form's heading (the user's club of the club data); empty without one.
QString ownClubName(Database& db);

// `form` one of registrationforms (anything else: the general form). `club` heads the general form.
ReportDefinition litterRegistrationReport(const LitterRegistration& data, int form, const QString& club,
                                          const LitterReportOptions& options);

// The form for the female and her litter book row `litter` (0: her latest) in German, as the window
// fills it when it opens; nothing when the female is not in the register.
std::optional<ReportDocument> litterRegistrationDocument(Database& db, tsysteminfo& settings, qint64 female,
                                                         qint64 litter, int form);

} // namespace qv
