/*
 * Declares the layout of every table of the database as TableDef values, written with the
 * chainable Def builder so that each declaration reads as the table's field list. sharedLayouts
 * lists tables used by more than one part of the program, singleUseLayouts those used by one
 * window or part. A Catalogue built once on first use joins both lists, shared first, remembers
 * where the shared ones end, and maps each table name to its position. find, fileNameOf and
 * sharedTables answer from that single instance, and lookups go through canonicalTableName first.
 */
#include "Catalogue.h"

#include <QHash>

namespace qv::catalogue {

namespace {

// Passed as the last argument of a field call to mark the field required.
constexpr bool Req = true;

// Builds one table layout so that each declaration below reads like the table's field list.
class Def {
public:
    // A layout starts with only its name and file name; fields, key and indexes are added by the
    // calls that follow.
    Def(const QString& name, const QString& fileName) {
        m_t.name = name;
        m_t.fileName = fileName;
    }

    // Each field call fixes one FieldType; only str and memo take a size, and boolean, real, memo
    // and blob fields are never required.
    Def& autoInc(const QString& n, bool req = false) { return add(n, FieldType::AutoInc, 0, req); }
    Def& str(const QString& n, int size, bool req = false) { return add(n, FieldType::String, size, req); }
    Def& integer(const QString& n, bool req = false) { return add(n, FieldType::Integer, 0, req); }
    Def& shortInt(const QString& n, bool req = false) { return add(n, FieldType::Short, 0, req); }
    Def& date(const QString& n, bool req = false) { return add(n, FieldType::Date, 0, req); }
    Def& dateTime(const QString& n, bool req = false) { return add(n, FieldType::DateTime, 0, req); }
    Def& boolean(const QString& n) { return add(n, FieldType::Boolean, 0, false); }
    Def& currency(const QString& n, bool req = false) { return add(n, FieldType::Currency, 0, req); }
    Def& real(const QString& n) { return add(n, FieldType::Float, 0, false); }
    Def& memo(const QString& n, int size = 0) { return add(n, FieldType::Memo, size, false); }
    Def& blob(const QString& n) { return add(n, FieldType::Blob, 0, false); }

    // Numbered fields of one kind: prefix + first .. prefix + last ("Zuchtbuchnummer1" .. "3").
    Def& strRange(const QString& prefix, int first, int last, int size) {
        // Names are prefix plus number: ("TitelUSA", 1, 4, 1) adds TitelUSA1 to TitelUSA4, each
        // one character long.
        for (int i = first; i <= last; ++i)
            str(prefix + QString::number(i), size);
        return *this;
    }
    Def& dateRange(const QString& prefix, int first, int last) {
        // Same pattern for dates: ("Datum", 1, 4) adds Datum1 to Datum4.
        for (int i = first; i <= last; ++i)
            date(prefix + QString::number(i));
        return *this;
    }
    Def& memoRange(const QString& prefix, int first, int last) {
        // Memo fields added this way have size 0.
        for (int i = first; i <= last; ++i)
            memo(prefix + QString::number(i));
        return *this;
    }

    Def& key(const QString& fields) {
        // The key fields are written with semicolons as in the index declarations; a second key
        // call replaces the first.
        m_t.primaryKey = splitFieldList(fields);
        return *this;
    }
    Def& index(const QString& name, const QString& fields) {
        // Indexes keep their declaration order; an index may share its name with a field, as
        // NameDB and Zuchtbuchnummer1 do in catstamm.
        IndexDef ix;
        ix.name = name;
        ix.fields = splitFieldList(fields);
        m_t.indexes.push_back(ix);
        return *this;
    }
    Def& uniqueIndex(const QString& name, const QString& fields) {
        // Reuses index and then flags the entry just appended, which is always the last one.
        index(name, fields);
        m_t.indexes.back().unique = true;
        return *this;
    }
    // A second table with this one's fields and indexes (the private kennel register).
    TableDef copyAs(const QString& name, const QString& fileName) const {
        // Fields, key and indexes are copied unchanged; only the table name and file name differ.
        TableDef t = m_t;
        t.name = name;
        t.fileName = fileName;
        return t;
    }

    // Lets a finished chain be appended with t << Def(...) as a TableDef.
    operator TableDef() const { return m_t; }

private:
    Def& add(const QString& n, FieldType type, int size, bool req) {
        // Fields keep call order, so a table's field order is its declaration order, as in
        // farbegen where the key field comes fourth.
        m_t.fields.push_back(FieldDef{n, type, size, req});
        return *this;
    }

    // The layout under construction, handed out whole by the conversion and by copyAs.
    TableDef m_t;
};

// One field per line, as the layouts are written down elsewhere.
// clang-format off

// Tables that two or more parts of the program read or write.
QVector<TableDef> sharedLayouts() {
    // Filled in declaration order; Catalogue counts these entries to tell shared tables from
    // single-use ones.
    QVector<TableDef> t;

    // The animal register: only Name and Geschlecht are required, Geschlecht holds one character,
    // and the three Zuchtbuchnummer fields each have an index of the same name.
    t << Def("catstamm", "catstamm.db")
             .autoInc("LaufendeNummer")
             .str("Name", 70, Req)
             .str("Zwinger", 40)
             .str("Rufname", 15)
             .integer("Rasse")
             .str("Geschlecht", 1, Req)
             .date("GebDatum")
             .str("FellFarbe", 60)
             .str("Augenfarbe", 15)
             .strRange("Zuchtbuchnummer", 1, 3, 30)
             .boolean("AndereRegistrierung")
             .integer("Vater")
             .integer("Mutter")
             .integer("Status")
             .integer("Züchter")
             .integer("Besitzer")
             .memo("Bemerkung", 60)
             .str("TitelGer1", 1)
             .str("TitelGer2", 1)
             .strRange("TitelUSA", 1, 4, 1)
             .str("ChipNr", 40)
             .str("Tests", 100)
             .str("Gencode", 40)
             .boolean("Agouti")
             .boolean("Verduennung")
             .str("Blutgruppe", 20)
             .integer("GenoTyp")
             .str("IDCode", 20)
             .str("NameDB", 70)
             .str("Feld1", 20)
             .integer("Feld2")
             .boolean("Feld3")
             .date("Toddatum")
             .str("TaetoNr", 30)
             .integer("Fellart")
             .str("Rute", 15)
             .str("Wurfzahl", 5)
             .date("zzlDatum") // this and the two below were added by an upgrade
             .str("Groesse", 10)
             .str("Gewicht", 10)
             .key("LaufendeNummer")
             .index("IDXMutterGebDatum", "Mutter;GebDatum;Geschlecht")
             .index("Nameidx", "Name;GebDatum;LaufendeNummer")
             .index("RasseName", "Rasse;Name")
             .index("Rufnaidx", "Rufname;Zwinger")
             .index("StatusName", "Status;Name")
             .index("ZwinName", "Zwinger;Name")
             .index("IdxMutter", "Mutter;GebDatum;Name")
             .index("IdxVater", "Vater;GebDatum;Name")
             .index("NameDB", "NameDB;GebDatum")
             .index("Zuchtbuchnummer1", "Zuchtbuchnummer1")
             .index("Zuchtbuchnummer2", "Zuchtbuchnummer2")
             .index("Zuchtbuchnummer3", "Zuchtbuchnummer3")
             .index("GebDatum", "GebDatum;Name")
             .index("Farbe", "FellFarbe;Name");

    // Breeds, keyed by the auto-increment RCode; the three one-character hair fields come after
    // the names.
    t << Def("rasse", "rasse.db")
             .autoInc("RCode")
             .str("RName", 30)
             .str("RKurzname", 10)
             .str("RNameEng", 30)
             .str("Haarart", 1) // the three hair fields were added by an upgrade
             .str("Haarlos", 1)
             .str("Faltohr", 1)
             .key("RCode")
             .index("RasseName", "RName;RCode")
             .index("RKurznameRCode", "RKurzname;RCode");

    // Coat colours with number and name, each indexed together with the key so equal entries still
    // sort in a fixed order.
    t << Def("farbe", "Farbe.db")
             .autoInc("LaufendeNummer")
             .str("Farbnummer", 15)
             .str("Farbname", 60)
             .str("Rasseinfo", 10)
             .key("LaufendeNummer")
             .index("FarbnameIndex", "Farbname;LaufendeNummer")
             .index("FarbnummerLaufendeNummer", "Farbnummer;LaufendeNummer");

    // The trait list read by loadTraits through LaufendeNummer, Bezeichnung and farbe; all three
    // are required, and Bezeichnung holds at most 30 characters.
    t << Def("merkmale", "Merkmale.db")
             .autoInc("LaufendeNummer", Req)
             .str("Bezeichnung", 30, Req)
             .integer("farbe", Req)
             .str("Kuerzel", 10)
             .key("LaufendeNummer")
             .index("Bezeichnung", "Bezeichnung");

    // One row per link of an animal (Katze) to a trait (Merkmal), both required; the only index is
    // on Katze, so a lookup by trait has no index of its own.
    t << Def("katzemerkmal", "KatzeMerkmal.db")
             .autoInc("LaufendeNummer", Req)
             .integer("Katze", Req)
             .integer("Merkmal", Req)
             .boolean("Kennzeichen")
             .key("LaufendeNummer")
             .index("Katze", "Katze");

    // Addresses, keyed by LaufendeNr rather than LaufendeNummer, with three indexes for name,
    // status and kennel order.
    t << Def("adr_dat", "adr_dat.db")
             .autoInc("LaufendeNr")
             .str("Name", 40)
             .str("Vorname", 40)
             .str("Zwinger", 30)
             .str("Strasse", 40)
             .str("Plz", 8)
             .str("Ort", 40)
             .date("Geburtstag")
             .str("Telefon", 20)
             .str("Telefax", 20)
             .memo("Bemerkung", 240)
             .integer("Rasse")
             .str("Land", 20)
             .str("Status", 30)
             .str("email", 40)
             .str("Homepage", 60)
             .str("Handy", 20)
             .str("Anrede", 15)
             .boolean("Abonnent")
             .date("Eintritt")
             .date("Austritt")
             .date("Gekuendigt")
             .str("MitgliedsNr", 20)
             .str("ZwingerNr", 20)
             .key("LaufendeNr")
             .index("AdrName", "Name;Vorname;Geburtstag")
             .index("AdrStatusName", "Status;Name")
             .index("AdrZwing", "Zwinger;Name");

    // Title names with a short sort number (Sortierung), each of the three columns indexed on its
    // own.
    t << Def("titelbez", "TitelBez.db")
             .autoInc("LaufendeNummer")
             .shortInt("Sortierung")
             .str("Titel", 50)
             .str("Kuerzel", 14)
             .key("LaufendeNummer")
             .index("Sortierung", "Sortierung")
             .index("Titel", "Titel")
             .index("Kuerzel", "Kuerzel");

    // Links an animal (Hund) to a title; the combined index serves lookups by animal and by animal
    // and title.
    t << Def("titelhund", "TitelHund.db")
             .autoInc("LaufendeNummer")
             .integer("Hund")
             .integer("Titel")
             .key("LaufendeNummer")
             .index("HundTitel", "Hund;Titel");

    // One record; no key.
    t << Def("titel", "Titel.db")
             .str("Titel1Name", 10)
             .strRange("Titel1_", 1, 6, 10)
             .str("Titel2Name", 10)
             .strRange("Titel2_", 1, 6, 10)
             .str("Titel3Name", 10)
             .strRange("Titel3_", 1, 6, 10);

    // Pictures of an animal: the path holds up to 150 characters, and the index keeps an animal's
    // pictures in key order.
    t << Def("bilder", "Bilder.db")
             .autoInc("LaufendeNr")
             .integer("KatzeNr")
             .str("Bildpfad", 150)
             .memo("BildMemo1", 240)
             .memo("BildMemo2", 240)
             .key("LaufendeNr")
             .index("IndexKatzeNr", "KatzeNr;LaufendeNr");

    // Free-text ratings of an animal, indexed by animal and then key.
    t << Def("bewert", "Bewert.db")
             .autoInc("LaufendeNr")
             .integer("Katze")
             .memo("Bewertung", 50)
             .key("LaufendeNr")
             .index("KatzeIDX", "Katze;LaufendeNr");

    // A plain list of coat kinds with no index beside its key.
    t << Def("fellart", "Fellart.db")
             .autoInc("LaufendeNummer")
             .str("Bezeichnung", 20)
             .key("LaufendeNummer");

    // Status names keyed by Nummer, indexed by name with the key as tie-breaker.
    t << Def("status", "Status.db")
             .autoInc("Nummer")
             .str("Status", 15)
             .key("Nummer")
             .index("Name", "Status;Nummer");

    // Eye colours with a second, English name column.
    t << Def("augen", "augen.db")
             .autoInc("LaufendeNummer")
             .str("Augenfarbe", 40)
             .str("AugenfarbeEng", 40)
             .key("LaufendeNummer")
             .index("Augenfarbeidx", "Augenfarbe;LaufendeNummer");

    // Colour genetics: the key LaufendeNummer is declared fourth, after the names, and Gen1 to
    // Gen4 hold four characters each; the kater and katze indexes differ only in their second
    // field.
    t << Def("farbegen", "FarbeGen.db")
             .str("Farbcode", 15)
             .str("Farbname", 60)
             .str("Gencode", 40)
             .autoInc("LaufendeNummer")
             .str("Genkatze", 6)
             .str("Genkater", 6)
             .str("GGen", 4)
             .strRange("Gen", 1, 4, 4)
             .key("LaufendeNummer")
             .index("FarbNameIndex", "Farbname;LaufendeNummer")
             .index("Gencode", "Gencode")
             .index("GencodeKater", "Gencode;Genkater;GGen;Gen1")
             .index("GencodeKatze", "Gencode;Genkatze;GGen;Gen1");

    // Purchase and sale dates and prices of an animal, the prices as currency fields.
    t << Def("verkauft", "Verkauft.db")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .date("Gekauftam")
             .currency("Preisgekauft")
             .date("Verkauftam")
             .currency("Preisverkauft")
             .key("LaufendeNummer")
             .index("KatzeIdx", "Katze;LaufendeNummer");

    // Litter records of a female (Katze) with the male (Kater); indexed both ways round with the
    // litter date, and once by female and mating date.
    t << Def("wurfbuch", "wurfbuch.db")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .date("BeginnRollig")
             .date("Decktermin")
             .date("Wurftag")
             .integer("Kater")
             .memo("Bemerkung", 100)
             .str("Wurfstaerke", 5) // from here on added by an upgrade, in its order
             .str("Totgeboren", 5)
             .str("Verendet", 5)
             .str("Ammenaufzucht", 5)
             .str("Endabnahme", 5)
             .memo("Verfassung", 240)
             .date("Besichtam")
             .str("Besichtvon", 40)
             .date("Abnahmeam")
             .str("Abnahmevon", 40)
             .date("Decktermin2")
             .str("Wurfbez", 10)
             .boolean("Kennzeichen")
             .str("Verblieben", 5)
             .str("Eingeschlaefert", 5)
             .key("LaufendeNummer")
             .index("KaterKatzeWurftag", "Kater;Katze;Wurftag")
             .index("KatzeIdx", "Katze;Decktermin;LaufendeNummer")
             .index("KatzeKaterWurftag", "Katze;Kater;Wurftag");

    // Matings, indexed only by male and mating date.
    t << Def("deckbuch", "deckbuch.db")
             .autoInc("LaufendeNummer")
             .integer("Kater")
             .date("Decktermin")
             .integer("Katze")
             .str("Erfolge", 20)
             .memo("Bemerkung", 100)
             .date("Wurftag")
             .key("LaufendeNummer")
             .index("KaterDecktermin", "Kater;Decktermin");

    // Per-animal colour entries, LaufendeNummer required, indexed by animal.
    t << Def("topkatze", "TopKatze.db")
             .autoInc("LaufendeNummer", Req)
             .integer("Katze")
             .integer("Farbe")
             .key("LaufendeNummer")
             .index("Katze", "Katze");

    // The position of a colour in the list is its record number, so the auto-increment is the key.
    t << Def("stbfarbe", "StbFarbe.db")
             .autoInc("LaufendeNummer")
             .integer("Farbe")
             .key("LaufendeNummer");

    // Vaccinations with their next date (NeuAm), indexed by animal and date and by next date for
    // reminders.
    t << Def("impfung", "IMPFUNG.DB")
             .autoInc("LaufendeNr")
             .integer("Katze")
             .date("Datum")
             .str("Impfung", 40)
             .date("NeuAm")
             .key("LaufendeNr")
             .index("ImpfungKatze", "Katze;Datum")
             .index("NeuAmKatzeIdx", "NeuAm;Katze");

    // Worming treatments, indexed by animal and date and by the next date (Naechste).
    t << Def("wurmkur", "wurmkur.db")
             .autoInc("LaufendeNr")
             .integer("Katze")
             .date("Datum")
             .str("Medikament", 40)
             .date("Naechste")
             .key("LaufendeNr")
             .index("KatzeDatum", "Katze;Datum")
             .index("NaechsteKatzeIdx", "Naechste;Katze");

    // Medicine stock, indexed by expiry date, by medicine and by area and illness.
    t << Def("apotheke", "APOTHEKE.DB")
             .autoInc("LaufendeNummer")
             .str("Bereich", 50)
             .str("Krankheit", 100)
             .str("Medikament", 50)
             .date("Verfallsdatum")
             .memo("Info", 100)
             .key("LaufendeNummer")
             .index("VerfallsdatumIdx", "Verfallsdatum;LaufendeNummer")
             .index("Medikament", "Medikament")
             .index("BereichKrankheitIdx", "Bereich;Krankheit");

    // Accounts: Kontonummer and Bankleitzahl are integer fields, and the balances are currency.
    t << Def("konten", "KONTEN.DB")
             .autoInc("LaufendeNummer")
             .integer("Kontoart")
             .str("Name", 30)
             .integer("Kontonummer")
             .integer("Bankleitzahl")
             .str("Bankname", 30)
             .currency("Eroeffnungssaldo")
             .date("Zum")
             .currency("Kontostand")
             .integer("Mwst")
             .str("EinAus", 9)
             .key("LaufendeNummer")
             .index("KontoartName", "Kontoart;Name")
             .index("Nameidx", "Name;LaufendeNummer");

    // A single text column with no key and no index.
    t << Def("statusadressen", "StatusAdressen.DB").str("Status", 30);

    // The file name carries no extension; fileNameOf returns it as declared, since the ".db"
    // fallback applies only to names the catalogue lacks. The memo fields here have size 0.
    t << Def("zuchtwert", "Zuchtwert")
             .autoInc("LaufendeNummer")
             .integer("Hund")
             .memo("Wesen")
             .shortInt("WesenPunkte")
             .memo("Gesundheit")
             .shortInt("GesundheitPunkte")
             .memo("Exterieur")
             .shortInt("ExterieurPunkte")
             .memo("Weiteres")
             .shortInt("WeiteresPunkte")
             .key("LaufendeNummer")
             .index("Hund", "Hund");

    // Extra measurements of an animal (Tier), two of them floating-point weights.
    t << Def("stammzusatz", "Stammzusatz.db")
             .autoInc("LaufendeNummer")
             .integer("Tier")
             .real("Gebgewicht")
             .real("Abggewicht")
             .str("Kieferfehler", 12)
             .str("Bruch", 21)
             .str("Hoden", 24)
             .str("WeitereFehler", 100)
             .key("LaufendeNummer")
             .index("TierIdx", "Tier;LaufendeNummer");

    // One record; no key. Land and EMail were added by an upgrade.
    t << Def("eigen", "EIGEN.DB")
             .str("Name", 40, Req)
             .str("Vorname", 40)
             .str("Zwinger", 30)
             .str("Strasse", 40)
             .str("PLZ", 8)
             .str("Ort", 40)
             .str("Telefon", 20)
             .str("Telefax", 20)
             .str("Update", 20)
             .str("Land", 30)
             .str("EMail", 40);

    // Scratch record holding the breed choice of the options and user-data windows.
    t << Def("tmp", "TMP.DB").integer("Rasse");

    // Uploaded pictures: all four fields are required, and the index over name, size and change
    // time tells whether a file has changed.
    t << Def("bilderupload", "BilderUpload.db")
             .autoInc("LaufendeNummer", Req)
             .str("Name", 100, Req)
             .integer("Filegroesse", Req)
             .dateTime("Aenderungsdatum", Req)
             .key("LaufendeNummer")
             .index("Name", "Name;Filegroesse;Aenderungsdatum");

    // Interface texts and messages, keyed by language base + number.
    t << Def("sprache", "Sprache.DB")
             .integer("Nummer")
             .str("FeldName", 40)
             .str("FeldHilfe", 40)
             .key("Nummer");

    // Messages keyed by Nummer, a plain integer and not an auto-increment, so the writer chooses
    // each number.
    t << Def("sprmel", "Sprmel.db")
             .integer("Nummer")
             .str("Meldung", 80)
             .key("Nummer");

    // The user's club data, next to the own-data record.
    t << Def("zusatz", "zusatz.db")
             .str("Verein", 30)
             .str("Mitgliedsnummer", 30)
             .str("Zwingernummer", 30);

    // 33 layouts in all; their positions 0 to 32 make up the shared part.
    return t;
}

// Tables read and written by one window or one part only.
QVector<TableDef> singleUseLayouts() {
    // Appended after the shared list, so these layouts take the positions from sharedCount on.
    QVector<TableDef> t;

    // Medical and show records of an animal.
    t << Def("arztbes", "ARZTBES.DB")
             .integer("LaufendeNummer")
             .integer("Katze")
             .date("Datum")
             .str("Arzt", 40)
             .memo("Wegen")
             .memo("Befund")
             .key("LaufendeNummer")
             .index("KatzeDatum", "Katze;Datum");

    // Sickness sheets: Datum1 to Datum4 with Text1 to Text4, indexed by animal and the first date
    // only.
    t << Def("krblatt", "KRBLATT.DB")
             .autoInc("LaufendeNr")
             .integer("Katze")
             .dateRange("Datum", 1, 4)
             .memoRange("Text", 1, 4)
             .key("LaufendeNr")
             .index("Krankenblatt", "Katze;Datum1");

    // Pregnancy notes with two memo texts, indexed by animal and date.
    t << Def("schwang", "SCHWANG.DB")
             .autoInc("LaufendeNr")
             .integer("Katze")
             .date("Datum")
             .memo("Text1")
             .memo("Text2")
             .key("LaufendeNr")
             .index("KatzeDatum", "Katze;Datum");

    // Show entries keyed by a plain integer LaufendeNummer, so the writer assigns the number.
    t << Def("kausstel", "KAUSSTEL.DB")
             .integer("LaufendeNummer")
             .integer("Katze")
             .date("Datum")
             .str("Ausstellungsort", 30)
             .str("Verein", 30)
             .str("Richter", 20)
             .str("Bewertung", 40)
             .key("LaufendeNummer")
             .index("KatzeDatum", "Katze;Datum");

    // The breeder's own notes on an animal.
    t << Def("eigeneinfo", "EigeneInfo")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .memo("Info")
             .key("LaufendeNummer")
             .index("KatzeIdx", "Katze;LaufendeNummer");

    // Breeding records of the animal window.
    t << Def("jungtier", "JUNGTIER.DB")
             .integer("LaufendeNummer")
             .integer("Mutterkatze")
             .date("Wurfdatum")
             .date("Wiegedatum")
             .strRange("Katze", 1, 10, 20)
             .key("LaufendeNummer")
             .index("MutterkatzeDatum", "Mutterkatze;Wurfdatum;Wiegedatum");

    // Heat dates kept as date and time, indexed by animal and key.
    t << Def("laeufigkeit", "Laeufigkeit.db")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .dateTime("Datum")
             .key("LaufendeNummer")
             .index("Katze", "Katze;LaufendeNummer");

    // Weight and size as floating-point values, indexed by animal and date.
    t << Def("gewicht", "Gewicht.db")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .date("Datum")
             .real("Gewicht")
             .real("Grösse")
             .key("LaufendeNummer")
             .index("KatzeDatum", "Katze;Datum");

    // Four short integer fields per animal (Hund), indexed by animal.
    t << Def("stammzusatz1", "Stammzusatz1.db")
             .autoInc("LaufendeNr")
             .integer("Hund")
             .shortInt("HF")
             .shortInt("W")
             .shortInt("HS")
             .shortInt("WR")
             .key("LaufendeNr")
             .index("Hund", "Hund");

    // Show results under the cat edition's show systems.
    t << Def("cfatica", "CFATICA.db")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .date("Datum")
             .str("Vereinsname", 40)
             .str("Richter", 30)
             .str("ABorSP", 2)
             .str("CatEntryNr", 6)
             .shortInt("BOC")
             .shortInt("BOD")
             .shortInt("Finale")
             .key("LaufendeNummer")
             .index("KatzeDatum", "Katze;Datum");

    // Show results with ring and division results as text and the points as floating-point values.
    t << Def("cfa", "CFA.db")
             .autoInc("LaufendeNummer")
             .integer("Katze")
             .date("Datum")
             .str("Vereinsname", 40)
             .str("Richter", 30)
             .str("ABorSP", 2)
             .str("CatEntryNr", 6)
             .str("Ringergebnis", 7)
             .str("DivisionErgebnis", 20)
             .real("GrandPunkte")
             .real("ShowPunkte")
             .str("Anmerkung", 50)
             .key("LaufendeNummer")
             .index("KatzeDatum", "Katze;Datum");

    // Documents of an animal with a path of up to 255 characters, indexed by animal and document
    // date.
    t << Def("dokumente", "Dokumente.db")
             .autoInc("LaufendeNr")
             .integer("KatzeNr")
             .date("DokDatum")
             .str("DokTxt", 200)
             .str("DokPfad", 255)
             .key("LaufendeNr")
             .index("IndexKatzeNr", "KatzeNr;DokDatum");

    // Name ideas for puppies.
    t << Def("katzname", "KATZNAME.DB")
             .integer("Laufendenummer")
             .str("Name", 50)
             .str("Info", 50)
             .key("Laufendenummer")
             .index("NameIdx", "Name;Laufendenummer");

    // Show calendar and clubs.
    t << Def("ausstelt", "AUSSTELT.DB")
             .integer("LaufendeNummer")
             .date("Datum")
             .date("Datum2")
             .str("Verein", 50)
             .str("Strasse", 40)
             .str("Plz", 6)
             .str("Ort", 40)
             .str("Land", 30)
             .memo("Info", 50)
             .key("LaufendeNummer")
             .index("DatumIdx", "Datum;Ort")
             .index("OrtDatum", "Ort;Datum")
             .index("VereinDatum", "Verein;Datum");

    // Clubs keyed by a plain integer, indexed by club name and key.
    t << Def("vereine", "VEREINE.DB")
             .integer("LaufendeNummer")
             .str("Verein", 50)
             .str("Strasse", 50)
             .str("Plz", 5)
             .str("Ort", 50)
             .str("Telefon", 30)
             .str("Telefax", 30)
             .str("Ansprechpartner", 50)
             .str("Land", 30)
             .str("EMail", 40)
             .str("Homepage", 60)
             .key("LaufendeNummer")
             .index("VereinIdx", "Verein;LaufendeNummer");

    // Bookkeeping.
    t << Def("buchung", "BUCHUNG")
             .autoInc("BuchungsNr")
             .integer("Kontoname")
             .date("Buchungsdatum", Req)
             .str("Kategorie", 30, Req)
             .currency("Betrag", Req)
             .memo("Beschreibung", 200)
             .integer("Gegenbuchung")
             .key("BuchungsNr")
             .index("BuchungsdatumKontoname", "Kontoname;Buchungsdatum")
             .index("Kontoname", "Kontoname");

    // VAT rates: Prozent is a required short integer.
    t << Def("mehrwert", "MEHRWERT.DB")
             .autoInc("LaufendeNummer")
             .shortInt("Prozent", Req)
             .key("LaufendeNummer");

    // Only the field names are fixed for the account kinds; the window reads none of the values.
    t << Def("kontoart", "KONTOART.DB")
             .autoInc("LaufendeNummer")
             .str("Kontoart", 30)
             .key("LaufendeNummer")
             .index("KontoartIdx", "Kontoart;LaufendeNummer");

    // Kennel register, shared and private: the same two layouts each.
    const Def kennels = Def("zwingreg", "ZWINGREG.DB")
                            .autoInc("LaufendeNummer", Req)
                            .str("Zwinger", 30)
                            .str("Rasse", 40)
                            .str("Züchter", 40)
                            .str("Strasse", 40)
                            .str("PLZ", 5)
                            .str("Ort", 30)
                            .str("Land", 15)
                            .str("Zuchtfarbe", 255)
                            .str("Verein", 50)
                            .str("Telefon", 25)
                            .str("Telefax", 25)
                            .str("EMail", 40)
                            .str("Homepage", 60)
                            .str("Handy", 20)
                            .key("LaufendeNummer")
                            .index("IDXRasse", "Rasse;Zwinger")
                            .index("IDXZüchter", "Züchter;Zwinger")
                            .index("OrtZwinger", "Ort;Zwinger")
                            .index("PLZZwinger", "PLZ;Zwinger")
                            .index("VereinZwinger", "Verein;Zwinger")
                            .index("ZwingerRasse", "Zwinger;Rasse");
    // Entries of a kennel: Zwinger holds the kennel's number, Name is required and Bild is a blob.
    const Def entries = Def("zwinginf", "ZWINGINF.DB")
                            .autoInc("LaufendeNummer", Req)
                            .integer("Zwinger")
                            .shortInt("KatzeArt")
                            .str("Name", 50, Req)
                            .memo("Memo1", 100)
                            .blob("Bild")
                            .key("LaufendeNummer")
                            .index("ZwingerName", "Zwinger;KatzeArt;Name");
    // Both layouts are appended through the conversion to TableDef; the Def objects stay usable
    // for the copies below.
    t << kennels << entries;
    // The private kennel register gets the same fields, key and index names under its own table
    // and file name.
    t << kennels.copyAs("zwingregprivat", "ZWINGREGPRIVAT.DB");
    // Same for the private kennel entries.
    t << entries.copyAs("zwinginfprivat", "ZWINGINFPRIVAT.DB");

    // Hair kinds of breeds by breed name, read once when an older breeds table gets its hair fields.
    t << Def("rasseergaenzen", "RasseErgaenzen.db")
             .str("RName", 30)
             .str("Haarart", 1)
             .str("Haarlos", 1)
             .str("Faltohr", 1)
             .index("RasseName", "RName");

    // The inbreeding engine's ancestor list of the last full analysis, re-created at each one.
    t << Def("vorfahrenliste", "Vorfahrenliste.db")
             .integer("Nummer", Req)
             .str("Name", 50, Req)
             .integer("Anzahl", Req)
             .integer("Farbe")
             .key("Nummer")
             .uniqueIndex("IndexName", "Name;Nummer")
             .uniqueIndex("IndexAnzahl", "Anzahl;Name;Nummer");

    // The register-wide trait statistics: one row per animal with its traits folded into a number list,
    // re-created at each extended evaluation.
    t << Def("ergebnistmp", "ergebnisTMP.db")
             .str("Name", 50)
             .str("Nummer", 50)
             .str("Geschlecht", 2)
             .date("GebDatum")
             .date("Toddatum")
             .integer("Vater")
             .integer("Mutter")
             .str("Merkmale", 100)
             .str("Text", 200)
             .str("Fellfarbe", 40)
             .integer("MerkmFarbe")
             .integer("LaufendeNummer");

    // Stored results of the inbreeding window: the result, its ancestor, clone and top-animal rows.
    t << Def("inzuchtgrad", "Inzuchtgrad.db")
             .autoInc("LaufendeNummer", Req)
             .integer("Art")
             .str("Name", 70)
             .integer("Nummer")
             .str("Vater", 50)
             .integer("VaterNr")
             .str("Mutter", 50)
             .integer("MutterNr")
             .integer("Generation")
             .memo("Inzucht")
             .str("Prozent", 50)
             .memo("Ahnenverlust")
             .str("Stammbaumkomplett", 50)
             .memo("Info")
             .key("LaufendeNummer")
             .index("NameGen", "Name;Generation");
    // Ancestor rows of a stored result, indexed by Nummer.
    t << Def("inzuchtgradvorf", "InzuchtgradVorf.db")
             .autoInc("LaufendeNummer", Req)
             .integer("Nummer")
             .integer("Katze")
             .str("Name", 50)
             .integer("Anzahl")
             .integer("Farbe")
             .key("LaufendeNummer")
             .index("Nummer", "Nummer");
    // Clone rows of a stored result with a floating-point percentage.
    t << Def("inzuchtspeicherclone", "InzuchtSpeicherClone.db")
             .autoInc("LaufendeNummer", Req)
             .integer("Katze")
             .real("Prozent")
             .str("Name", 50)
             .key("LaufendeNummer")
             .index("Katze", "Katze");
    // Top-animal rows of a stored result; Anzahl is kept as text here.
    t << Def("inzuchtgradspeicherungtopkatzen", "InzuchtgradSpeicherungTopKatzen.db")
             .autoInc("LaufendeNummer", Req)
             .integer("Katze")
             .integer("Nummern")
             .str("Name", 50)
             .str("Anzahl", 20)
             .key("LaufendeNummer")
             .index("Katze", "Katze");

    // 29 layouts, appended after the 33 shared ones.
    return t;
}

// clang-format on

struct Catalogue {
    // Shared layouts first, then single-use ones, in declaration order.
    QVector<TableDef> tables;
    // Entries below this position are the shared tables.
    int sharedCount = 0;
    // Position of each layout by its declared name; were a name listed twice, the later position
    // would win.
    QHash<QString, int> byName;

    Catalogue() {
        tables = sharedLayouts();
        sharedCount = int(tables.size());
        tables += singleUseLayouts();
        // Built after both lists are joined, so the stored positions index the final vector.
        for (int i = 0; i < tables.size(); ++i)
            byName.insert(tables[i].name, i);
    }
};

const Catalogue& instance() {
    // A function-local static: built on the first call and kept for the program's run; concurrent
    // first calls wait for that one initialisation.
    static const Catalogue c;
    return c;
}

} // namespace

const QVector<TableDef>& all() {
    return instance().tables;
}

const TableDef* find(const QString& name) {
    const Catalogue& c = instance();
    // The name is passed through canonicalTableName before lookup; an unknown name gives null.
    auto it = c.byName.constFind(canonicalTableName(name));
    return it == c.byName.constEnd() ? nullptr : &c.tables[*it];
}

QString fileNameOf(const QString& table) {
    const QString name = canonicalTableName(table);
    const TableDef* def = find(name);
    // A table missing from the catalogue still gets a file name: its canonical name with ".db"
    // appended.
    return def ? def->fileName : name + QStringLiteral(".db");
}

QStringList sharedTables() {
    const Catalogue& c = instance();
    QStringList names;
    // Only the first sharedCount entries, in declaration order.
    for (int i = 0; i < c.sharedCount; ++i)
        names << c.tables[i].name;
    return names;
}

} // namespace qv::catalogue
