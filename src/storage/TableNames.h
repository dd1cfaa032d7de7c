/*
 * Gives one shared QString constant per register table, each already in canonical form: lower
 * case, with no directory and no ".db" suffix. Because canonicalTableName only trims, cuts the
 * directory, drops a trailing ".db" and lowers case, it returns each of these unchanged. Code that
 * opens a table passes one of these identifiers instead of a literal. A misspelled table name then
 * fails to compile rather than naming a table that does not exist.
 */
#pragma once
// The names of the register's tables, one constant per table, as the code opens them. The catalogue
// (Catalogue.h) declares each table's layout under the same name; names are matched without regard to
// case and without ".db", so these are the one spelling the code uses.

#include <QString>

namespace qv::tables {

// An inline const variable has a single definition shared by every file that includes this header,
// so including it in many files defines no duplicate symbols; QStringLiteral builds the text at
// compile time.
inline const QString catstamm = QStringLiteral("catstamm");
inline const QString rasse = QStringLiteral("rasse");
inline const QString farbe = QStringLiteral("farbe");
inline const QString merkmale = QStringLiteral("merkmale");
inline const QString katzemerkmal = QStringLiteral("katzemerkmal");
// The underscore is kept: "ADR_DAT.DB" and "adr_dat" both canonicalise to this value, because only
// case, surrounding space, directory and the ".db" suffix are normalised.
inline const QString adr_dat = QStringLiteral("adr_dat");
inline const QString titelbez = QStringLiteral("titelbez");
inline const QString titelhund = QStringLiteral("titelhund");
inline const QString titel = QStringLiteral("titel");
inline const QString bilder = QStringLiteral("bilder");
inline const QString bewert = QStringLiteral("bewert");
inline const QString fellart = QStringLiteral("fellart");
inline const QString status = QStringLiteral("status");
inline const QString augen = QStringLiteral("augen");
inline const QString farbegen = QStringLiteral("farbegen");
inline const QString verkauft = QStringLiteral("verkauft");
inline const QString wurfbuch = QStringLiteral("wurfbuch");
inline const QString deckbuch = QStringLiteral("deckbuch");
inline const QString topkatze = QStringLiteral("topkatze");
inline const QString stbfarbe = QStringLiteral("stbfarbe");
inline const QString impfung = QStringLiteral("impfung");
inline const QString wurmkur = QStringLiteral("wurmkur");
inline const QString apotheke = QStringLiteral("apotheke");
inline const QString konten = QStringLiteral("konten");
inline const QString statusadressen = QStringLiteral("statusadressen");
inline const QString zuchtwert = QStringLiteral("zuchtwert");
inline const QString stammzusatz = QStringLiteral("stammzusatz");
inline const QString eigen = QStringLiteral("eigen");
inline const QString tmp = QStringLiteral("tmp");
inline const QString bilderupload = QStringLiteral("bilderupload");
inline const QString sprache = QStringLiteral("sprache");
inline const QString sprmel = QStringLiteral("sprmel");
inline const QString zusatz = QStringLiteral("zusatz");
inline const QString arztbes = QStringLiteral("arztbes");
inline const QString krblatt = QStringLiteral("krblatt");
inline const QString schwang = QStringLiteral("schwang");
inline const QString kausstel = QStringLiteral("kausstel");
inline const QString eigeneinfo = QStringLiteral("eigeneinfo");
inline const QString jungtier = QStringLiteral("jungtier");
inline const QString laeufigkeit = QStringLiteral("laeufigkeit");
inline const QString gewicht = QStringLiteral("gewicht");
// This and stammzusatz are two separate tables; digits survive canonicalTableName, so the two
// names never collapse into one.
inline const QString stammzusatz1 = QStringLiteral("stammzusatz1");
inline const QString cfatica = QStringLiteral("cfatica");
inline const QString cfa = QStringLiteral("cfa");
inline const QString dokumente = QStringLiteral("dokumente");
inline const QString katzname = QStringLiteral("katzname");
inline const QString ausstelt = QStringLiteral("ausstelt");
inline const QString vereine = QStringLiteral("vereine");
inline const QString buchung = QStringLiteral("buchung");
inline const QString mehrwert = QStringLiteral("mehrwert");
inline const QString kontoart = QStringLiteral("kontoart");
inline const QString zwingreg = QStringLiteral("zwingreg");
inline const QString zwinginf = QStringLiteral("zwinginf");
inline const QString rasseergaenzen = QStringLiteral("rasseergaenzen");
inline const QString vorfahrenliste = QStringLiteral("vorfahrenliste");
inline const QString inzuchtgrad = QStringLiteral("inzuchtgrad");
inline const QString inzuchtgradvorf = QStringLiteral("inzuchtgradvorf");
inline const QString inzuchtspeicherclone = QStringLiteral("inzuchtspeicherclone");
// Length does not matter to the normaliser, so this longest name is compared like any other,
// case-insensitively and without ".db".
inline const QString inzuchtgradspeicherungtopkatzen = QStringLiteral("inzuchtgradspeicherungtopkatzen");
inline const QString zwingregprivat = QStringLiteral("zwingregprivat");
inline const QString zwinginfprivat = QStringLiteral("zwinginfprivat");
inline const QString ergebnistmp = QStringLiteral("ergebnistmp");

} // namespace qv::tables
