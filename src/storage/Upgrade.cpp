/*
 * Brings the stored tables up to the layout the program expects at start and opens them for the
 * windows that use them. runStart walks the main-window tables, then the own data, and only when
 * that succeeds the global data tables, the animal-window tables and the reference refresh. Each
 * step tries to open a table; on a storage error the stored layout decides whether the table is
 * missing (created, sometimes seeded), older (fields added, indexes rebuilt) or broken (reported).
 * All outcomes collect in m_result, while tables the caller does not supply are made and owned
 * here.
 */
#include "Upgrade.h"

#include "Catalogue.h"
#include "Database.h"
#include "Query.h"
#include "StorageError.h"
#include "Table.h"

namespace qv {

namespace {

// Colour values written as plain integers into the colour fields of seeded rows.
constexpr int White = 16777215;
constexpr int Blue = 16711680; // red sits in the low byte
constexpr int Red = 255;

// Order counts and names compare without case: [Name;GebDatum] differs from [GebDatum;Name], while
// [gebdatum] equals [GebDatum].
bool sameFields(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// Runs body inside one transaction; a failure leaves the folder as it was, so the step runs again
// at the next start.
template <typename F> void atomically(Database& db, F&& body) {
    db.begin();
    try {
        body();
        db.commit();
    } catch (...) {
        db.rollback();
        db.noteSchemaChange(); // cached layouts may describe what was rolled back
        throw;
    }
}

} // namespace

Upgrade::Upgrade(Database& db, ErrorReporter reporter, MessageCallback message)
    : m_db(db), m_reporter(std::move(reporter)), m_message(std::move(message)) {}

Upgrade::~Upgrade() = default;

// ---------------------------------------------------------------------------------------------
// helpers

QString Upgrade::fileName(const QString& table) const {
    // Uses the catalogue's spelling for a declared table; otherwise the canonical name plus ".db",
    // so an undeclared "Foo" gives "foo.db".
    if (const TableDef* def = catalogue::find(table)) return def->fileName;
    return canonicalTableName(table) + QStringLiteral(".db");
}

Table& Upgrade::view(Table* given, const QString& table) {
    // A supplied Table keeps any name it already has, and only an unnamed one is pointed at the
    // table. Otherwise a new Table is owned in m_own for this Upgrade's lifetime; when m_own grows
    // the pointers move but the Tables do not, so references handed out earlier stay valid.
    if (given) {
        if (given->tableName().isEmpty()) given->setTableName(table);
        return *given;
    }
    m_own.push_back(std::make_unique<Table>(m_db, table));
    return *m_own.back();
}

void Upgrade::report(const std::exception& e, const QString& table) {
    const QString file = fileName(table);
    // The file, not the canonical name, goes into the failed list; the reporter is optional.
    m_result.failed << file;
    if (m_reporter) m_reporter(e, file);
}

void Upgrade::message(int number) {
    m_result.messages << number;
    if (m_message) m_message(number);
}

void Upgrade::note(const QString& change) {
    m_result.changes << change;
}

// Catches any std::exception, not only storage errors, so one table that fails to open never stops
// the rest of the start.
bool Upgrade::tryOpen(Table& t) {
    try {
        t.open();
        m_result.opened << fileName(t.tableName());
        return true;
    } catch (const std::exception& e) {
        report(e, t.tableName());
        return false;
    }
}

// True only for a table that exists and has the field: a missing table is not an older layout.
// Opens a table; when that fails because an older layout lacks the marker field, adds the fields with
// the statement and opens it again with reporting. Any other failure is reported.
void Upgrade::openOrAddFields(Table& t, const QString& name, const QString& marker, const QString& alterSql,
                              const QString& change) {
    try {
        t.open();
        m_result.opened << fileName(name);
    } catch (const StorageError& e) {
        // Only an existing table that lacks the marker counts as an older layout. A missing table,
        // or one that has the marker but still fails, is reported with the original error.
        if (m_db.tableExists(name) && !hasField(name, marker)) {
            try {
                alter(alterSql, change);
            } catch (const std::exception& e2) {
                report(e2, name);
                return;
            }
            // The second open goes through tryOpen, so a failure after the fields were added is
            // reported once and not retried.
            tryOpen(t);
        } else {
            report(e, name);
        }
    }
}

bool Upgrade::hasField(const QString& table, const QString& field) const {
    // Reads the layout of the stored table rather than the catalogue, which is what shows the
    // fields an older file really has.
    return m_db.tableExists(table) && m_db.physicalLayout(table).field(field) != nullptr;
}

void Upgrade::alter(const QString& sql, const QString& what) {
    // note runs only after exec returns, so a statement that throws leaves no change recorded.
    Query q(m_db, sql);
    q.exec();
    note(what);
}

bool Upgrade::ensureIndex(const QString& table, const QString& name, const QString& fields) {
    // For a table no caller holds, a fresh unopened Table just carries the name; wasOpen is then
    // false and nothing is reopened afterwards.
    Table closed(m_db, table);
    return ensureIndex(closed, name, fields);
}

bool Upgrade::ensureIndex(Table& table, const QString& name, const QString& fields) {
    const QString tableName = table.tableName();
    const QStringList wanted = splitFieldList(fields);
    try {
        const TableDef stored = m_db.physicalLayout(tableName);
        // Any stored index, primary or secondary, with the same fields in the same order satisfies
        // the request whatever its name, so a second start adds nothing.
        if (sameFields(stored.primaryKey, wanted)) return true;
        for (const IndexDef& ix : stored.indexes)
            if (sameFields(ix.fields, wanted)) return true;
    } catch (const std::exception& e) {
        report(e, tableName);
        return false;
    }
    const bool wasOpen = table.isOpen();
    bool added = false;
    try {
        // The caller's view is closed first because addIndex needs the table opened exclusively.
        // The layout check is off because an older table may still lack fields the catalogue
        // declares.
        table.close();
        Table exclusive(m_db, tableName);
        exclusive.setLayoutCheck(false);
        exclusive.setExclusive(true);
        exclusive.open();
        exclusive.addIndex(name, fields);
        exclusive.close();
        added = true;
        note(QStringLiteral("%1: Index %2 (%3) angelegt").arg(fileName(tableName), name, fields));
    } catch (const std::exception& e) {
        report(e, tableName);
    }
    // Only a view that was open before is reopened. A failed reopen is reported, yet the result
    // still tells whether the index was added.
    if (wasOpen) {
        try {
            table.open();
        } catch (const std::exception& e) {
            report(e, tableName);
        }
    }
    return added;
}

// ---------------------------------------------------------------------------------------------
// main window

void Upgrade::openMainWindowTables() {
    openMainWindowTables(MainTables());
}

void Upgrade::openMainWindowTables(const MainTables& tables) {
    // The language refresh runs before Sprmel is opened; its failure is reported under Sprmel.db
    // and the start goes on.
    if (m_languageRefresh) {
        try {
            m_languageRefresh(m_db);
        } catch (const std::exception& e) {
            report(e, QStringLiteral("Sprmel.db"));
        }
    }
    tryOpen(view(tables.sprmel, QStringLiteral("Sprmel.db")));    // M1
    tryOpen(view(tables.language, QStringLiteral("Sprache.DB"))); // M2
    openTopAnimal(view(tables.topAnimal, QStringLiteral("TopKatze.db")));
    openTraits(view(tables.merkmale, QStringLiteral("Merkmale.db")));
    openAnimalTrait(view(tables.animalTrait, QStringLiteral("KatzeMerkmal.db")));
    Table& animals = view(tables.animalList, QStringLiteral("catstamm.db"));
    // Both indexes are added before openAnimalList runs, so the table it opens already has them.
    ensureIndex(animals, QStringLiteral("GebDatum"), QStringLiteral("GebDatum;Name")); // M6
    ensureIndex(animals, QStringLiteral("Farbe"), QStringLiteral("FellFarbe;Name"));   // M7
    openAnimalList(animals);
    openExtra(view(tables.zusatz, QStringLiteral("zusatz.db")));
}

// M3: five empty top-animal slots, all white, when the table is missing.
void Upgrade::openTopAnimal(Table& t) {
    const QString name = QStringLiteral("topkatze");
    if (!m_db.tableExists(name)) {
        try {
            // Creating the table and writing the five rows share one transaction. A failure rolls
            // the creation back too, so the table is still missing and this step runs again at the
            // next start.
            atomically(m_db, [&] {
                m_db.createTable(name);
                Table seed(m_db, name);
                seed.open();
                for (int i = 0; i < 5; ++i) {
                    seed.append();
                    seed.fieldByName(QStringLiteral("Farbe")).setValue(White);
                    seed.post();
                }
                seed.close();
            });
            note(QStringLiteral("TopKatze.db angelegt, 5 Plätze"));
        } catch (const std::exception& e) {
            report(e, name);
            return;
        }
    }
    tryOpen(t);
}

// M4: the trait table with its short names, and the two traits the inbreeding computation needs.
void Upgrade::openTraits(Table& t) {
    const QString name = QStringLiteral("merkmale");
    if (!m_db.tableExists(name)) {
        try {
            m_db.createTable(name);
            note(QStringLiteral("Merkmale.db angelegt"));
        } catch (const std::exception& e) {
            report(e, name);
            return;
        }
    }
    bool open = false;
    try {
        t.open();
        m_result.opened << fileName(name);
        open = true;
    } catch (const StorageError& e) {
        // A table that already has Kuerzel but fails to open is only reported. One without it gets
        // the field and the Bezeichnung index, then a second open.
        if (!hasField(name, QStringLiteral("Kuerzel"))) {
            try {
                alter(QStringLiteral("ALTER TABLE \"Merkmale.db\" ADD Kuerzel CHAR(10)"),
                      QStringLiteral("Merkmale.db: Feld Kuerzel ergänzt"));
            } catch (const std::exception& e2) {
                report(e2, name);
                return;
            }
            ensureIndex(name, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
            open = tryOpen(t);
        } else {
            report(e, name);
        }
    }
    // Seeding happens only on an open, empty table. The view is closed so the seed Table can write
    // alone inside its transaction, and afterwards the view reopens read-only; only this path
    // switches it to read-only.
    if (!open || !t.isEmpty()) return;
    try {
        t.close();
        atomically(m_db, [&] {
            Table seed(m_db, name);
            seed.open();
            const struct {
                const char* abbreviation;
                const char* designation;
                int colour;
            } traits[] = {{"Klon", "Klon", Blue}, {"Fd", "Foundation", Red}};
            for (const auto& tr : traits) {
                seed.append();
                seed.fieldByName(QStringLiteral("Kuerzel")).setAsString(QString::fromUtf8(tr.abbreviation));
                seed.fieldByName(QStringLiteral("Bezeichnung"))
                    .setAsString(QString::fromUtf8(tr.designation));
                seed.fieldByName(QStringLiteral("farbe")).setValue(tr.colour);
                seed.post();
            }
            seed.close();
        });
        note(QStringLiteral("Merkmale.db: Klon und Foundation angelegt"));
    } catch (const std::exception& e) {
        report(e, name);
    }
    t.setReadOnly(true);
    try {
        t.open();
    } catch (const std::exception& e) {
        report(e, name);
    }
}

// M5
void Upgrade::openAnimalTrait(Table& t) {
    openOrAddFields(t, QStringLiteral("katzemerkmal"), QStringLiteral("Kennzeichen"),
                    QStringLiteral("ALTER TABLE \"KatzeMerkmal.db\" ADD Kennzeichen BOOLEAN"),
                    QStringLiteral("KatzeMerkmal.db: Feld Kennzeichen ergänzt"));
}

// M8
void Upgrade::openAnimalList(Table& t) {
    openOrAddFields(t, QStringLiteral("catstamm"), QStringLiteral("zzlDatum"),
                    QStringLiteral("ALTER TABLE \"catstamm.db\" ADD zzlDatum DATE, ADD Groesse CHAR(10), "
                                   "ADD Gewicht CHAR(10)"),
                    QStringLiteral("catstamm.db: Felder zzlDatum, Groesse, Gewicht ergänzt"));
}

// M9: the club data; only a missing table is created.
void Upgrade::openExtra(Table& t) {
    const QString name = QStringLiteral("zusatz");
    try {
        t.open();
        m_result.opened << fileName(name);
        return;
    } catch (const StorageError&) {
        // An existing zusatz that fails to open gets message 9 and is left as it is; only a
        // missing one goes on to be created.
        if (m_db.tableExists(name)) {
            message(9);
            return;
        }
    }
    try {
        m_db.createTable(name);
        note(QStringLiteral("zusatz.db angelegt"));
        t.open();
        m_result.opened << fileName(name);
    } catch (const StorageError&) {
        // Message 9 also ends a failed creation or a failed open of the new table.
        message(9);
    }
}

// ---------------------------------------------------------------------------------------------
// own data

bool Upgrade::openOwnData(Table* given) {
    const QString name = QStringLiteral("eigen");
    Table& t = view(given, QStringLiteral("EIGEN.DB"));
    // A failing path records its message number and marks the own data as failed; the false it
    // returns makes runStart skip all later steps.
    auto fail = [&](int number) {
        message(number);
        m_result.ownDataFailed = true;
        return false;
    };
    try {
        t.open();
    } catch (const EngineError&) {
        return fail(6);
    } catch (const StorageError&) {
        // Without Update the result is message 7. With Land already present the added fields
        // cannot be the cause, so the result is message 8. Only Update without Land is the older
        // layout that gets Land and EMail.
        if (!hasField(name, QStringLiteral("Update"))) return fail(7);
        if (hasField(name, QStringLiteral("Land"))) return fail(8);
        try {
            alter(QStringLiteral("ALTER TABLE \"eigen.db\" ADD Land CHAR(30), ADD EMail CHAR(40)"),
                  QStringLiteral("EIGEN.DB: Felder Land, EMail ergänzt"));
        } catch (const std::exception& e) {
            // Without its current layout the own data cannot be used.
            report(e, name);
            m_result.ownDataFailed = true;
            return false;
        }
        try {
            t.open();
        } catch (const StorageError&) {
            // The program goes on without its own data in this one case.
            message(7);
            return true;
        }
    }
    m_result.opened << fileName(name);
    // An own-data table of this width belongs to a program generation whose data cannot be used.
    if (t.fieldByName(QStringLiteral("Update")).size() == 15) return fail(7);
    return true;
}

// ---------------------------------------------------------------------------------------------
// global data module

void Upgrade::openGlobalDataTables() {
    openGlobalDataTables(GlobalTables());
}

void Upgrade::openGlobalDataTables(const GlobalTables& g) {
    const struct {
        Table* given;
        const char* table;
    } order[] = {
        {g.animals, "catstamm.db"},   {g.animalTitles, "catstamm.db"}, {g.colour, "Farbe.db"},
        {g.breed, "rasse.db"},        {g.eyeColours, "augen.db"},      {g.bilder, "Bilder.db"},
        {g.bewert, "Bewert.db"},      {g.verkauft, "Verkauft.db"},     {g.animalTrait, "KatzeMerkmal.db"},
        {g.merkmale, "Merkmale.db"},  {g.addresses, "adr_dat.db"},     {g.coat, "Fellart.db"},
        {g.titleName, "TitelBez.db"}, {g.titleDog, "TitelHund.db"},
    };
    // Two entries name catstamm.db. With no supplied Table each gets its own owned view, so the
    // two are opened separately.
    for (const auto& entry : order) {
        Table& t = view(entry.given, QString::fromUtf8(entry.table));
        const QString name = canonicalTableName(QString::fromUtf8(entry.table));
        if (name == QLatin1String("rasse")) {
            openBreed(t);
        } else if (name == QLatin1String("bewert")) {
            openRating(t);
        } else if (tryOpen(t) && name == QLatin1String("farbe")) {
            ensureIndex(t, QStringLiteral("FarbnummerLaufendeNummer"),
                        QStringLiteral("Farbnummer;LaufendeNummer"));
        }
    }
}

// G2: the judgings table is created when missing, never when it exists but fails.
void Upgrade::openRating(Table& t) {
    const QString name = QStringLiteral("bewert");
    try {
        t.open();
        m_result.opened << fileName(name);
        return;
    } catch (const StorageError& e) {
        if (m_db.tableExists(name)) {
            report(e, name);
            return;
        }
    }
    try {
        m_db.createTable(name);
        note(QStringLiteral("Bewert.db angelegt"));
    } catch (const std::exception& e) {
        report(e, name);
        return;
    }
    // The open after creation goes through tryOpen, so its failure is reported like any other.
    tryOpen(t);
}

// G1 and G3 for the breeds table.
void Upgrade::openBreed(Table& t) {
    const QString name = QStringLiteral("rasse");
    bool open = false;
    try {
        t.open();
        m_result.opened << fileName(name);
        open = true;
    } catch (const StorageError& e) {
        if (m_db.tableExists(name) && !hasField(name, QStringLiteral("Haarart"))) {
            // The read-only flag is saved because the fill must write: the view opens writable for
            // HaarartErgaenzen and, if it was read-only, is closed and reopened read-only
            // afterwards. On failure the flag is restored, and open records whether the view got
            // open before the error.
            const bool readOnly = t.isReadOnly();
            try {
                alter(QStringLiteral("ALTER TABLE \"rasse.db\" ADD Haarart CHAR(1), ADD Haarlos CHAR(1), "
                                     "ADD Faltohr CHAR(1)"),
                      QStringLiteral("rasse.db: Felder Haarart, Haarlos, Faltohr ergänzt"));
                t.setReadOnly(false);
                t.open();
                m_result.opened << fileName(name);
                open = true;
                const int filled = HaarartErgaenzen(t);
                note(QStringLiteral("rasse.db: Haarart bei %1 Rassen eingetragen").arg(filled));
                if (readOnly) {
                    t.close();
                    t.setReadOnly(true);
                    t.open();
                }
            } catch (const std::exception& e2) {
                t.setReadOnly(readOnly);
                report(e2, name);
                open = t.isOpen();
            }
        } else {
            report(e, name);
        }
    }
    // The breed index is ensured only on an open view, after any reopening above.
    if (open) ensureIndex(t, QStringLiteral("RKurznameRCode"), QStringLiteral("RKurzname;Rcode"));
}

int Upgrade::HaarartErgaenzen(Table& breeds) {
    std::unique_ptr<Table> reference;
    // The reference table is optional. If it is absent or fails to open, every breed falls back to
    // the words in its own name.
    if (m_db.tableExists(QStringLiteral("rasseergaenzen"))) {
        reference = std::make_unique<Table>(m_db, QStringLiteral("RasseErgaenzen.db"));
        reference->setReadOnly(true);
        reference->setIndexName(QStringLiteral("RasseName"));
        try {
            reference->open();
        } catch (const std::exception& e) {
            report(e, QStringLiteral("rasseergaenzen"));
            reference.reset();
        }
    }
    // Matching uses the lower-cased name, so "Persian Longhair" yields "1". Long words are tested
    // first, so a name holding both kinds yields "1". A name with neither is left alone and not
    // counted.
    static const char* const longWords[] = {"langhaar", "longhair", "long-hair"};
    static const char* const shortWords[] = {"kurzhaar", "shorthair", "short-hair"};
    auto containsAny = [](const QString& text, const char* const* words) {
        // The bound of 3 matches the size of both word arrays.
        for (int i = 0; i < 3; ++i)
            if (text.contains(QLatin1String(words[i]))) return true;
        return false;
    };
    const QStringList hairFields{QStringLiteral("Haarart"), QStringLiteral("Haarlos"),
                                 QStringLiteral("Faltohr")};
    int changed = 0;
    for (breeds.first(); !breeds.eof(); breeds.next()) {
        const QString breed = breeds.fieldByName(QStringLiteral("RName")).asString();
        // findKey searches the reference's RasseName index for the breed name. A hit copies all
        // three hair fields and skips the word test.
        if (reference && reference->findKey({breed})) {
            breeds.edit();
            for (const QString& f : hairFields)
                breeds.fieldByName(f).setValue(reference->fieldByName(f).value());
            breeds.post();
            ++changed;
            continue;
        }
        const QString lower = breed.toLower();
        QString kind;
        if (containsAny(lower, longWords))
            kind = QStringLiteral("1");
        else if (containsAny(lower, shortWords))
            kind = QStringLiteral("2");
        if (kind.isEmpty()) continue;
        breeds.edit();
        breeds.fieldByName(QStringLiteral("Haarart")).setAsString(kind);
        breeds.post();
        ++changed;
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// animal window

void Upgrade::openAnimalWindowTables() {
    openAnimalWindowTables(AnimalWindowTables());
}

void Upgrade::openAnimalWindowTables(const AnimalWindowTables& tables) {
    openLitterBook(view(tables.wurfbuch, QStringLiteral("wurfbuch.db")));
    openMatingBook(view(tables.deckbuch, QStringLiteral("deckbuch.db")));
}

// The older litter book had other indexes; they are all replaced before the new fields come.
void Upgrade::rebuildLitterBookIndexes() {
    const QString name = QStringLiteral("wurfbuch");
    // Runs inside openLitterBook's transaction. The primary key is replaced by a unique one on
    // LaufendeNummer and three secondary indexes are added, all through an exclusive open without
    // the layout check, because the old layout lacks the new fields.
    Table exclusive(m_db, name);
    exclusive.setLayoutCheck(false);
    exclusive.setExclusive(true);
    exclusive.open();
    m_db.deletePrimaryIndex(name);
    m_db.addIndex(name, IndexDef{QString(), {QStringLiteral("LaufendeNummer")}, true, true});
    exclusive.addIndex(QStringLiteral("KatzeIdx"), QStringLiteral("Katze;Decktermin;LaufendeNummer"));
    exclusive.addIndex(QStringLiteral("KatzeKaterWurftag"), QStringLiteral("Katze;Kater;Wurftag"));
    exclusive.addIndex(QStringLiteral("KaterKatzeWurftag"), QStringLiteral("Kater;Katze;Wurftag"));
    exclusive.close();
}

// W1
void Upgrade::openLitterBook(Table& t) {
    const QString name = QStringLiteral("wurfbuch");
    try {
        t.open();
        m_result.opened << fileName(name);
        return;
    } catch (const StorageError& e) {
        // A missing litter book is reported and never created; only an existing one without
        // Wurfstaerke goes on to the rebuild.
        if (!m_db.tableExists(name)) {
            report(e, name);
            return;
        }
        if (hasField(name, QStringLiteral("Wurfstaerke")))
            return; // a litter book of the current layout that fails is left to the animal window
    }
    try {
        // The index rebuild and the added fields share one transaction. alter records its note
        // inside the body, before commit, so the catch removes that note when the transaction did
        // not hold.
        atomically(m_db, [&] {
            rebuildLitterBookIndexes();
            alter(QStringLiteral(
                      "ALTER TABLE \"wurfbuch.db\" ADD Wurfstaerke CHAR(5), ADD Totgeboren CHAR(5), "
                      "ADD Verendet CHAR(5), ADD Ammenaufzucht CHAR(5), ADD Endabnahme CHAR(5), "
                      "ADD Verfassung BLOB(240,1), ADD Besichtam  DATE,  ADD Besichtvon CHAR(40), "
                      "ADD Abnahmeam DATE, ADD Abnahmevon CHAR(40),  ADD Decktermin2 DATE, ADD Wurfbez "
                      "CHAR(10), "
                      "ADD Kennzeichen BOOLEAN,  ADD Verblieben CHAR(5), ADD Eingeschlaefert CHAR(5)"),
                  QStringLiteral("wurfbuch.db: Indexe neu angelegt, Felder Wurfstaerke bis Eingeschlaefert "
                                 "ergänzt"));
        });
    } catch (const std::exception& e) {
        // The note of a rolled-back change must not stay.
        if (!m_result.changes.isEmpty() && m_result.changes.last().startsWith(QLatin1String("wurfbuch.db")))
            m_result.changes.removeLast();
        report(e, name);
        return;
    }
    tryOpen(t);
}

// W2
void Upgrade::openMatingBook(Table& t) {
    openOrAddFields(t, QStringLiteral("deckbuch"), QStringLiteral("Wurftag"),
                    QStringLiteral("ALTER TABLE \"deckbuch.db\" ADD Wurftag DATE"),
                    QStringLiteral("deckbuch.db: Feld Wurftag ergänzt"));
}

// ---------------------------------------------------------------------------------------------

void Upgrade::refreshReferenceData() {
    if (!m_referenceRefresh) return;
    try {
        m_referenceRefresh(m_db);
    } catch (const std::exception& e) {
        // Concerns many tables; the error itself names the file.
        m_result.failed << QString();
        if (m_reporter) m_reporter(e, QString());
    }
}

UpgradeResult Upgrade::runStart() {
    openMainWindowTables();
    // The own data gates everything after it; without it the global and animal-window tables are
    // never opened.
    if (openOwnData()) {
        openGlobalDataTables();
        openAnimalWindowTables();
        refreshReferenceData();
    }
    // m_result is never cleared, so a second runStart on the same Upgrade adds to the first run's
    // lists.
    return m_result;
}

} // namespace qv
