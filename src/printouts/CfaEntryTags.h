#pragma once
// The numbers of the CFA show entry's texts in the language table, shared by its window and its
// printout (the printout's labels carry the window's numbers where the text is the same).

namespace qv::cfatags {

enum Tag {
    Form = 7300, // caption "Anmeldeformular"
    Heading,     // "Anmeldeformular - Katzenausstellung CFA"
    ShowDate,
    ShowPlace,
    Club,
    Exhibitor,
    Phone,
    Fax,
    Street,
    Zip,
    City,
    Country,
    CatName,
    BirthDate,
    Breed,
    Registration,
    Colour,
    ColourClass,
    Breeder,
    EyeColour,
    Sex,
    Father,
    Mother,
    Agent,
    Classes,
    NonChampionship,
    Championship,
    Premiership,
    FirstClass,                   // the class boxes: six, four and four; Open and Novice are shared
    ForSale = FirstClass + 12,    // group, then "Ja", "Nein"
    ExtraCage = ForSale + 3,      // group, then "Ja", "Nein"
    CarePlace = ExtraCage + 3,    // group, then "Ja", "Nein"
    CageNext = CarePlace + 3,     // "Käfig neben:"
    Region,                       // group, then the nine regions
    MembershipLine = Region + 10, // "Ich bin Vereinsmitglied beim"
    Member,                       // group, then "Ja", "Nein"
    IdNumber = Member + 3,        // "Idnr.:"
    Preview,
    Print,
    Help,
    Back,
    ShowGroup,      // "Ausstellung"
    ExhibitorGroup, // "Aussteller"
    CatGroup,       // "Katze"
    AgentGroup,     // "Vertreter"
    ChoicesGroup,   // "Angaben"
    MembershipGroup,
    Signature, // printout: "Datum, Unterschrift:"
    Page,      // printout: "Seite"
    Yes,       // printout: "Ja"
    No,        // printout: "Nein"
};

// The class boxes' numbers by column and row: Open and Novice of the premiership share the
// championship's.
constexpr int classTag(int column, int row) {
    if (column == 0) return FirstClass + row;
    if (column == 1) return FirstClass + 6 + row;
    if (row == 0) return FirstClass + 6;     // Open
    if (row == 3) return FirstClass + 6 + 3; // Novice
    return FirstClass + 10 + (row - 1);      // Premior, Grand Premior
}

} // namespace qv::cfatags
