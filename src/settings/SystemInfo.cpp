/*
 * Reads the program's settings profile into a tsysteminfo object, checks each value, writes values
 * back, and derives window and list-order data from them. Tables pair a section, a key name and a
 * member pointer, so loadFile and saveAll walk the same lists and each tabled key is read and
 * written the same way. loadFile resets every field to a fresh object's values and then reads the
 * whole file once through an IniSnapshot. A bad value falls back to the default and adds a warning
 * in the chosen interface language. applyWithoutWindow turns the text settings loadFile fills into
 * numeric order arrays. One object for the run is kept by runInstance.
 */
#include "SystemInfo.h"

#include "platform/Paths.h"
#include "platform/ProgramStarter.h"

#include "storage/Catalogue.h"
#include "storage/TableNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>
#include <utility>

namespace {

// Section names as the settings file spells them; IniFile matches them without regard to case, so
// "[system]" in the file still finds kSystem.
const QString kSelectionWindow = QStringLiteral("Auswahlfenster");
const QString kMasterData = QStringLiteral("Stammdaten");
const QString kLitterBook = QStringLiteral("Wurfbuch");
const QString kPedigree = QStringLiteral("Stammbaum");
const QString kPrint = QStringLiteral("Druck");
const QString kSystem = QStringLiteral("System");
const QString kWarning = QStringLiteral("Warnung");
const QString kPrinting = QStringLiteral("Drucken");
const QString kAddresses = QStringLiteral("Adressen");
const QString kMating = QStringLiteral("Verpaarung");
const QString kInbreeding = QStringLiteral("Inzucht");
const QString kStatistics = QStringLiteral("Statistiken");
const QString kLastCats = QStringLiteral("LASTCATS");

// The section is held by reference to one of the constants above, so each table entry needs no
// copy of it. The member pointer lets one loop read and write every key of a type.
template <typename T> struct Key {
    const QString& section;
    const char* key; // UTF-8
    T tsysteminfo::*field;
    QString name() const { return QString::fromUtf8(key); }
};

// Keys read and written one to one. Keys with a derived value, a decimal, a byte or a default
// that depends on the screen are handled in place.
const Key<bool> kBoolKeys[] = {
    {kSelectionWindow, "Anzeigen", &tsysteminfo::Anzeigen},
    {kMasterData, "ZusatzBeiZwinger", &tsysteminfo::ZusatzBeiZwinger},
    {kMasterData, "SuchebeiNeuaufnahme", &tsysteminfo::SuchebeiNeuaufnahme},
    {kMasterData, "BildAnpassen", &tsysteminfo::BildAnpassen},
    {kMasterData, "Titel", &tsysteminfo::alleTitel},
    {kPedigree, "Besitzer", &tsysteminfo::stammbaumBesitzer},
    {kPedigree, "LangBild", &tsysteminfo::StammbaumlangBild},
    {kPedigree, "Bild", &tsysteminfo::StammbaumBild},
    {kPedigree, "GenBild", &tsysteminfo::StammbaumGenBild},
    {kSystem, "Speichern", &tsysteminfo::speichern},
    {kSystem, "Hilfe", &tsysteminfo::hilfe},
    {kSystem, "Fenster", &tsysteminfo::Fenstergroesse},
    {kSystem, "MerkmalVorTop", &tsysteminfo::MerkmalvorTop},
    {kWarning, "Verfallsdatum", &tsysteminfo::WarnungVerfallsdatum},
    {kWarning, "Termine", &tsysteminfo::WarnungTermine},
    {kWarning, "Impfung", &tsysteminfo::WarnungImpfung},
    {kWarning, "Wurmkur", &tsysteminfo::WarnungWurmkur},
    {kPrinting, "TitelRot", &tsysteminfo::TitelRot},
    {kPrinting, "StbDoppelteFarbig", &tsysteminfo::StbDoppelteFarbig},
    {kAddresses, "SuchebeiNeuaufnahme", &tsysteminfo::SuchebeiNeuaufnahmeAdresse},
    {kInbreeding, "BerechnungAuto", &tsysteminfo::InzuchtBerechnungAuto},
    {kInbreeding, "mitVorfahren", &tsysteminfo::InzuchtmitVorfahren},
};

// Whole-number keys; a value outside [min, max] is refused like text that is not a number.
struct IntKey {
    // Held by reference like Key::section, so it must name a constant that outlives the table.
    const QString& section;
    const char* key; // UTF-8
    int tsysteminfo::*field;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    QString name() const { return QString::fromUtf8(key); }
};

// Entries without min and max accept any int; only a text that does not convert with toInt is
// refused.
const IntKey kIntKeys[] = {
    {kMasterData, "Rasse", &tsysteminfo::RasseStandardeinstellung},
    {kMasterData, "Haarart", &tsysteminfo::HaarartStandardeinstellung},
    {kMasterData, "BerechnungGebtermin", &tsysteminfo::TageTraechtigkeit},
    {kLitterBook, "BerechnungRolligkeit", &tsysteminfo::TageNaechsteRolligkeit},
    {kLitterBook, "BerechnungAbgabetermin", &tsysteminfo::TagebisAbgabetermin},
    {kLitterBook, "BerechnungOvulation", &tsysteminfo::TagebisOvulation},
    {kPedigree, "Generation", &tsysteminfo::StammbaumGeneration, 3, 6},
    {kPedigree, "LogoBildHorizontal", &tsysteminfo::StammbaumLogoBildhorizontal},
    {kPedigree, "LogoBildVertikal", &tsysteminfo::StammbaumLogoBildvertikal},
    {kPedigree, "linkerRand", &tsysteminfo::StammbaumLinkerRand},
    {kPedigree, "rechterRand", &tsysteminfo::StammbaumRechterRand},
    {kPedigree, "untererRand", &tsysteminfo::StammbaumUntererRand},
    {kPedigree, "obererRand", &tsysteminfo::StammbaumObererRand},
    {kPedigree, "BildHorizontal", &tsysteminfo::StammbaumBildhorizontal},
    {kPedigree, "BildVertikal", &tsysteminfo::StammbaumBildvertikal},
    {kPedigree, "GenBildHorizontal", &tsysteminfo::StammbaumGenBildhorizontal},
    {kPedigree, "GenBildVertikal", &tsysteminfo::StammbaumGenBildvertikal},
    {kPrinting, "Schriftgroese", &tsysteminfo::Schriftgroesse},
    {kPrinting, "Bildauflösung", &tsysteminfo::BildAufloesung},
    // Counts of 1 and 2 are raised to 3 when the settings are applied; G is held in one byte.
    {kInbreeding, "Generationen", &tsysteminfo::Inzuchtgenerationen, 1,
     tsysteminfo::InbreedingGenerationsMax},
    {kInbreeding, "StbGenerationen", &tsysteminfo::InzuchtStdgenerationen, 1,
     tsysteminfo::InbreedingGenerationsMax},
    // The pages of the inbreeding window, 0 to 5.
    {kInbreeding, "Fenster", &tsysteminfo::InzuchtFenster, 0, 5},
    {kStatistics, "MaxAnzGenerationen", &tsysteminfo::StatistikGenerationen},
};

// Text keys have no checks of their own here; Sortierung and Status are checked after the loop in
// loadFile.
const Key<QString> kTextKeys[] = {
    {kSelectionWindow, "Sortierung", &tsysteminfo::index},
    {kSelectionWindow, "Status", &tsysteminfo::Status},
    {kMasterData, "Sortierung", &tsysteminfo::indexStammdaten},
    {kMasterData, "Farbe", &tsysteminfo::FarbeStandardeinstellung},
    {kPedigree, "Anzeige", &tsysteminfo::stammbaumAnzeige},
    {kPedigree, "Druck", &tsysteminfo::stammbaumDrucken},
    {kPedigree, "Logo", &tsysteminfo::Stammbaumlogo},
    {kPedigree, "Hintergrundbild", &tsysteminfo::StammbaumHintergrundbild},
    {kSystem, "Textverarbeitung", &tsysteminfo::Textverarbeitung},
    {kPrinting, "Schriftart", &tsysteminfo::Schriftart},
    {kMating, "Anzeige", &tsysteminfo::verpaarungAnzeige},
};

// Keys the installation provides; the options dialog has no control for them and never writes them.
const Key<QString> kInstallKeys[] = {
    {kSystem, "Tabellenpasswort", &tsysteminfo::TablePassword},
    {kSystem, "Herstellerseite", &tsysteminfo::MakerPage},
    {kSystem, "Supportadresse", &tsysteminfo::SupportAddress},
    {kSystem, "Rassenliste", &tsysteminfo::BreedList},
};

// Print offsets in millimetres: beyond 100 mm little of an A4 sheet would be left to print on.
struct DecimalKey {
    // Decimal keys all live in the print section, so only the key name is stored. Keys are plain
    // ASCII and are converted with fromLatin1.
    const char* key;
    double tsysteminfo::*field;
    double min = 0;
    double max = 100;
};
// Each value must parse and lie within [min, max]. For example "12,5" gives 12.5 and is kept,
// while "150" is refused.
const DecimalKey kPrintKeys[] = {
    {"ObereRand", &tsysteminfo::Druckoben},
    {"LinkerRand", &tsysteminfo::Drucklinks},
};

// The texts stored under Sprache. "Holländisch" is not ASCII and reads correctly only because the
// file is UTF-8.
const QString kLanguageGerman = QStringLiteral("Deutsch");
const QString kLanguageEnglish = QStringLiteral("Englisch");
const QString kLanguageDutch = QStringLiteral("Holländisch");

// A function-local static, created on the first call, so the run object's holder needs no global
// constructor order.
std::unique_ptr<tsysteminfo>& runInstance() {
    static std::unique_ptr<tsysteminfo> info;
    return info;
}

// Keys are numbered from 1: index 0 gives "Cat1".
QString lastCatKey(int i) {
    return QStringLiteral("Cat%1").arg(i + 1);
}

} // namespace

// Only the directory is set here; all other fields keep the values the class gives a new object.
// loadFile relies on this as its set of defaults.
tsysteminfo::tsysteminfo(const QString& configDir) : m_configDir(configDir) {}

// --- the object of the run -----------------------------------------------------------------------------

tsysteminfo& tsysteminfo::load(const QRect& workArea) {
    // The directory is taken anew on every load, so a reload follows a changed config directory.
    const QString dir = qv::Paths::current().configDir();
    auto& info = runInstance();
    // Reloading keeps the object's address: windows hold references to it.
    if (info)
        *info = tsysteminfo(dir);
    else
        info = std::make_unique<tsysteminfo>(dir);
    // The file is read after the object exists, so a reload fills the same object that windows
    // already refer to.
    info->loadFile(workArea);
    return *info;
}

tsysteminfo& tsysteminfo::instance() {
    // The first use without a load runs one with an empty work area. Its width 0 makes the
    // resolution default "800x600".
    if (!runInstance()) return load(QRect());
    return *runInstance();
}

void tsysteminfo::setInstance(std::unique_ptr<tsysteminfo> info) {
    // Unlike load, this replaces the object itself, so its address changes.
    runInstance() = std::move(info);
}

// --- files -------------------------------------------------------------------------------------------

QString tsysteminfo::settingsFilePath() const {
    // The settings file lies directly in the config directory given at construction.
    return QDir(m_configDir).filePath(QString::fromLatin1(qv::Paths::SettingsFileName));
}

QString tsysteminfo::updateFilePath() const {
    return QDir(m_configDir).filePath(QString::fromLatin1(qv::Paths::UpdateFileName));
}

bool tsysteminfo::settingsFileExists() const {
    return QFileInfo(settingsFilePath()).isFile();
}

// Only exact, case-sensitive matches pick English or Dutch; "deutsch", "English" or any other text
// gives German.
TSprache tsysteminfo::languageFrom(const QString& text) {
    if (text == kLanguageEnglish) return TSprache::Englisch;
    if (text == kLanguageDutch) return TSprache::Hollaendisch;
    return TSprache::Deutsch;
}

// Each language maps to its own base constant; German is reached both by its case and by the
// fallback return.
int tsysteminfo::languageBase() const {
    switch (Sprache) {
    case TSprache::Englisch:
        return LanguageBaseEnglish;
    case TSprache::Hollaendisch:
        return LanguageBaseDutch;
    case TSprache::Deutsch:
        break;
    }
    return LanguageBaseGerman;
}

// A temporary object reads only the Sprache key, without loadFile, so no other key is checked and
// no warning is made.
int tsysteminfo::readLanguageBase(const QString& configDir) {
    tsysteminfo info(configDir);
    const QString text = info.settingsFile().readString(kSystem, QStringLiteral("Sprache"), kLanguageGerman);
    info.Sprache = languageFrom(text);
    return info.languageBase();
}

// "Maximized", or an optional "Angepasst " followed by width, "x" and height. Both numbers must
// lie within [ResolutionMin, ResolutionMax]. At most six digits each keeps toInt from overflowing.
bool tsysteminfo::resolutionValid(const QString& text) {
    if (text == QLatin1String("Maximized")) return true;
    static const QRegularExpression form(QStringLiteral("^(?:Angepasst )?([0-9]{1,6})x([0-9]{1,6})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    return w >= ResolutionMin && w <= ResolutionMax && h >= ResolutionMin && h <= ResolutionMax;
}

// "alle" or a non-empty run of ASCII digits; "12" passes, while "1 2" and "" do not.
bool tsysteminfo::statusValid(const QString& text) {
    if (text == QLatin1String("alle")) return true;
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Built once on the first call from the catalogue's index names of the animal table. If the table
// is not in the catalogue the list stays empty, and indexValid then refuses every name.
const QStringList& tsysteminfo::animalIndexes() {
    static const QStringList names = [] {
        QStringList list;
        if (const qv::TableDef* def = qv::catalogue::find(qv::tables::catstamm))
            for (const qv::IndexDef& ix : def->indexes)
                list << ix.name;
        return list;
    }();
    return names;
}

// Case-insensitive, so "rufnaidx" matches an index called "RufnaIdx".
bool tsysteminfo::indexValid(const QString& name, const QStringList& known) {
    if (name.isEmpty()) return false;
    return known.contains(name, Qt::CaseInsensitive);
}

namespace {

// What a key allows, for the warning, in the three interface languages.
struct Allowed {
    // One text per interface language for the "allowed" part of a warning.
    QString de, en, nl;
    // Any language other than English or Dutch gets the German text.
    QString in(TSprache s) const {
        return s == TSprache::Englisch ? en : s == TSprache::Hollaendisch ? nl : de;
    }
};

// Numbers read the same in every language, so all three texts are the same.
Allowed range(double min, double max) {
    const QString text =
        QStringLiteral("%1 … %2").arg(qv::IniFile::formatDecimal(min), qv::IniFile::formatDecimal(max));
    return {text, text, text};
}

// The full int range means "no bounds", so the warning says "a whole number" instead of listing
// both limits.
Allowed integer(int min, int max) {
    if (min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max())
        return {QStringLiteral("eine ganze Zahl"), QStringLiteral("a whole number"),
                QStringLiteral("een geheel getal")};
    return range(min, max);
}

} // namespace

// Assigning a freshly built object first resets every field, warnings included, so a key missing
// from the file keeps its default. Nothing from an earlier load is left.
void tsysteminfo::loadFile(const QRect& workArea) {
    const tsysteminfo defaults(m_configDir);
    *this = defaults;
    // One read of the file for all keys: a huge line must not be read again for every key.
    const qv::IniSnapshot ini = settingsFile().snapshot();

    // The language first: the warnings below are in it, and the start sets the language base from it
    // before any text of the language table is read.
    const QString language = ini.readString(kSystem, QStringLiteral("Sprache"), kLanguageGerman);
    // Set before the first warn call, because warn picks its language from Sprache.
    Sprache = languageFrom(language);
    // Any text other than exactly "Deutsch" counts as a changed language, including an unknown
    // text that languageFrom maps to German.
    SpracheGeaendert = language != kLanguageGerman;

    // The file path as the platform shows it, for the warning texts.
    const QString file = QDir::toNativeSeparators(ini.path());
    const auto warn = [&](const QString& section, const QString& key, const QString& text,
                          const QString& standard, const Allowed& allowed) {
        // The placeholders are: 1 the raw text, 2 the key, 3 the section, 4 the file, 5 the
        // allowed values, 6 the default used.
        const QString e = allowed.in(Sprache);
        switch (Sprache) {
        case TSprache::Englisch:
            Warnungen << QStringLiteral("Invalid value \"%1\" for %2 in [%3] of the file %4 (allowed: %5), "
                                        "the default value %6 is used.")
                             .arg(text, key, section, file, e, standard);
            break;
        case TSprache::Hollaendisch:
            Warnungen << QStringLiteral("Ongeldige waarde \"%1\" voor %2 in [%3] van het bestand %4 "
                                        "(toegestaan: %5), de standaardwaarde %6 wordt gebruikt.")
                             .arg(text, key, section, file, e, standard);
            break;
        case TSprache::Deutsch:
            Warnungen << QStringLiteral("Ungültiger Wert \"%1\" für %2 in [%3] der Datei %4 (erlaubt: %5), "
                                        "Standardwert %6 wird verwendet.")
                             .arg(text, key, section, file, e, standard);
            break;
        }
    };
    // A whole number within [min, max], else the default with a warning; a missing key is no fault.
    const auto integral = [&](const QString& section, const QString& key, int def, int min, int max) {
        // Example: Generation "7" with range 3 to 6 gives a warning and the default. "4" is
        // returned as it is. "abc" fails toInt and gives a warning.
        QString text;
        if (!ini.find(section, key, &text)) return def;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok && value >= min && value <= max) return value;
        warn(section, key, text, QString::number(def), integer(min, max));
        return def;
    };
    // Bool keys are reported with 0 and 1 as allowed, though readBool takes any whole number other
    // than 0 as true.
    const Allowed zeroOne{QStringLiteral("0, 1"), QStringLiteral("0, 1"), QStringLiteral("0, 1")};

    for (const auto& k : kBoolKeys) {
        // The check only warns; readBool below decides the value. "2" reads as true with no
        // warning, "yes" gives a warning and the default.
        const bool def = defaults.*k.field;
        QString text;
        bool ok = true;
        // ok stays true when the key is missing, so an absent key gives no warning.
        if (ini.find(k.section, k.name(), &text)) text.toInt(&ok);
        if (!ok) warn(k.section, k.name(), text, def ? QStringLiteral("1") : QStringLiteral("0"), zeroOne);
        this->*k.field = ini.readBool(k.section, k.name(), def);
    }
    for (const auto& k : kIntKeys)
        this->*k.field = integral(k.section, k.name(), defaults.*k.field, k.min, k.max);
    for (const auto& k : kTextKeys)
        this->*k.field = ini.readString(k.section, k.name(), defaults.*k.field);
    for (const auto& k : kInstallKeys)
        this->*k.field = ini.readString(k.section, k.name(), defaults.*k.field);

    // Both list orders are index names of the animal table; an unknown name would leave the list
    // without an order (or stop it opening).
    const Allowed indexes{animalIndexes().join(QStringLiteral(", ")),
                          animalIndexes().join(QStringLiteral(", ")),
                          animalIndexes().join(QStringLiteral(", "))};
    // Both order keys are named Sortierung in different sections; each pair gives the section and
    // the field to check.
    for (const auto& [section, field] : {std::pair{&kSelectionWindow, &tsysteminfo::index},
                                         std::pair{&kMasterData, &tsysteminfo::indexStammdaten}}) {
        // This runs after the text loop, so it checks the value read from the file. A failing
        // value is replaced by the default without any check of the default itself.
        if (indexValid(this->*field, animalIndexes())) continue;
        warn(*section, QStringLiteral("Sortierung"), this->*field, defaults.*field, indexes);
        this->*field = defaults.*field;
    }
    // An empty Status fails, so an empty key gives a warning as well.
    if (!statusValid(Status)) {
        warn(kSelectionWindow, QStringLiteral("Status"), Status, defaults.Status,
             {QStringLiteral("\"alle\" oder Statusziffern wie 12"),
              QStringLiteral("\"alle\" or status digits such as 12"),
              QStringLiteral("\"alle\" of statuscijfers zoals 12")});
        // Status goes back to the default after the warning, as Sortierung does.
        Status = defaults.Status;
    }

    // A byte in the settings object: the value wraps as it always has.
    TageNRplusMinus =
        quint8(integral(kLitterBook, QStringLiteral("BerechnungPlusMinus"), defaults.TageNRplusMinus,
                        std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));

    // The default depends on the screen: a 1280x1024 work area gives "1152x864".
    const QString resolutionDefault = resolutionStandard(workArea);
    // The text is checked only after it is read, so a bad value is first stored and then replaced
    // by the default.
    Aufloesung = ini.readString(kSystem, QStringLiteral("Aufloesung"), resolutionDefault);
    if (!resolutionValid(Aufloesung)) {
        // The same bounds as resolutionValid, shown to the user in the warning.
        const QString b = QStringLiteral("%1 … %2").arg(ResolutionMin).arg(ResolutionMax);
        warn(kSystem, QStringLiteral("Aufloesung"), Aufloesung, resolutionDefault,
             {QStringLiteral("Maximized oder [Angepasst ]BreitexHöhe, je %1").arg(b),
              QStringLiteral("Maximized or [Angepasst ]widthxheight, each %1").arg(b),
              QStringLiteral("Maximized of [Angepasst ]breedtexhoogte, elk %1").arg(b)});
        // The default is not checked, since resolutionStandard only gives fixed sizes.
        Aufloesung = resolutionDefault;
    }

    const Allowed number{QStringLiteral("eine Zahl"), QStringLiteral("a number"),
                         QStringLiteral("een getal")};
    // A missing or empty factor keeps ok true and takes the default silently; only text that is
    // not a number gives a warning.
    bool ok = true;
    faktoram = ini.readFloat(kSystem, QStringLiteral("WaehrungsumrechnungFaktor"), defaults.faktoram, &ok);
    if (!ok)
        warn(kSystem, QStringLiteral("WaehrungsumrechnungFaktor"),
             ini.readString(kSystem, QStringLiteral("WaehrungsumrechnungFaktor")),
             qv::IniFile::formatDecimal(defaults.faktoram), number);
    // The raw text is kept so that an unparsable date can be told apart from an absent one.
    const QString onDate = ini.readString(kSystem, QStringLiteral("WaehrungsumrechnungAm"));
    // No default is passed, so a missing or bad date leaves an invalid QDate.
    Umrechnungam = ini.readDate(kSystem, QStringLiteral("WaehrungsumrechnungAm"));
    // Only a non-empty text that is not a date warns. The default shown is empty because the
    // fallback is "no date".
    if (!onDate.isEmpty() && !Umrechnungam.isValid())
        warn(kSystem, QStringLiteral("WaehrungsumrechnungAm"), onDate, QString(),
             {QStringLiteral("ein Datum"), QStringLiteral("a date"), QStringLiteral("een datum")});

    // An unreadable or impossible margin used to stop the start; now it is reported and the default
    // is used.
    for (const auto& k : kPrintKeys) {
        // Reading from the print section, whose name kPrint differs from kPrinting.
        const QString key = QString::fromLatin1(k.key);
        const QString text = ini.readString(kPrint, key);
        // The default is set first, so every path through the loop leaves a value.
        this->*k.field = defaults.*k.field;
        // An empty or missing value takes the default with no warning.
        if (text.isEmpty()) continue;
        const auto value = qv::IniFile::parseDecimal(text);
        if (value && *value >= k.min && *value <= k.max) {
            this->*k.field = *value;
            continue;
        }
        // Reached when the text does not parse or lies outside [min, max].
        warn(kPrint, key, text, qv::IniFile::formatDecimal(defaults.*k.field), range(k.min, k.max));
    }

    // The count comes from LastCats' size; each slot i reads key lastCatKey(i).
    for (int i = 0; i < int(LastCats.size()); ++i)
        LastCats[i] = ini.readString(kLastCats, lastCatKey(i), defaults.LastCats[i]);
}

// Returns the update commands it tried, in order, whether or not each one started.
QStringList tsysteminfo::loadUpdate() const {
    // The update file is read through IniFile directly, one open and close per read.
    const qv::IniFile upd(updateFilePath());
    // Only the first five characters of the version count.
    const QString version = upd.readString(QStringLiteral("Version"), QStringLiteral("Nummer")).left(5);
    // No version, or exactly "7.0", means nothing to run.
    if (version.isEmpty() || version == QLatin1String("7.0")) return {};
    QStringList tried;
    // Up to three commands, Update1 to Update3. A gap is skipped, so Update1 and Update3 run even
    // without Update2.
    for (int n = 1; n <= 3; ++n) {
        const QString command =
            upd.readString(QStringLiteral("Programme"), QStringLiteral("Update%1").arg(n));
        if (command.isEmpty()) continue;
        tried << command;
        // A program that does not start is skipped; the start goes on.
        qv::ProgramStarter::start(command, qv::ProgramStarter::Mode::Wait);
    }
    // Commands are listed even when their start fails.
    return tried;
}

// --- writers ---------------------------------------------------------------------------------------------

bool tsysteminfo::saveAll() const {
    // Everything goes into one list so the file is opened and written once. The install keys,
    // currency keys and last animals are left out; other writers or the installation handle them.
    QList<qv::IniFile::Entry> entries;
    // Booleans are written as "1" and "0", which readBool reads back as true and false.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const auto& k : kBoolKeys)
        entries.append({k.section, k.name(), flag(this->*k.field)});
    for (const auto& k : kIntKeys)
        entries.append({k.section, k.name(), QString::number(this->*k.field)});
    for (const auto& k : kTextKeys)
        entries.append({k.section, k.name(), this->*k.field});
    for (const auto& k : kPrintKeys)
        entries.append({kPrint, QString::fromLatin1(k.key), qv::IniFile::formatDecimal(this->*k.field)});
    // The byte is written as its number, 0 to 255.
    entries.append({kLitterBook, QStringLiteral("BerechnungPlusMinus"), QString::number(TageNRplusMinus)});
    // Written as stored, which after loadFile is either a valid value or the default.
    entries.append({kSystem, QStringLiteral("Aufloesung"), Aufloesung});
    // The options dialog offers German and English; a Dutch setting stays as the file has it.
    if (Sprache == TSprache::Deutsch)
        entries.append({kSystem, QStringLiteral("Sprache"), kLanguageGerman});
    else if (Sprache == TSprache::Englisch)
        entries.append({kSystem, QStringLiteral("Sprache"), kLanguageEnglish});
    // Keys not in the list, and other sections, are left as the file has them.
    return settingsFile().write(entries);
}

// Writes the "Angepasst WxH" form that resolutionValid accepts and windowPlacement reads back. For
// example 1280, 1024 gives "Angepasst 1280x1024".
bool tsysteminfo::AufloesungSpeichern(int width, int height) {
    Aufloesung = QStringLiteral("Angepasst %1x%2").arg(width).arg(height);
    return settingsFile().writeString(kSystem, QStringLiteral("Aufloesung"), Aufloesung);
}

// Every slot is written, empty ones too, so earlier names do not linger in the file.
bool tsysteminfo::saveLastAnimals() const {
    QList<qv::IniFile::Entry> entries;
    for (int i = 0; i < int(LastCats.size()); ++i)
        entries.append({kLastCats, lastCatKey(i), LastCats[i]});
    return settingsFile().write(entries);
}

// Font name and size go into one write so the file keeps them together.
bool tsysteminfo::saveFont() const {
    return settingsFile().write(
        {{kPrinting, QStringLiteral("Schriftart"), Schriftart},
         {kPrinting, QStringLiteral("Schriftgroese"), QString::number(Schriftgroesse)}});
}

// Only this key is written; other settings in the file stay untouched.
bool tsysteminfo::saveDefaultBreed() const {
    return settingsFile().writeInteger(kMasterData, QStringLiteral("Rasse"), RasseStandardeinstellung);
}

// Like saveDefaultBreed, a single key is written on its own.
bool tsysteminfo::saveDefaultColour() const {
    return settingsFile().writeString(kMasterData, QStringLiteral("Farbe"), FarbeStandardeinstellung);
}

// Only the factor and start date are kept in the object; the end date goes only to the file.
bool tsysteminfo::saveCurrencyConversion(double factor, const QDate& onDate, const QDate& bis) {
    faktoram = factor;
    Umrechnungam = onDate;
    // An invalid date is written as an empty value. loadFile reads that back as "no date" without
    // a warning.
    const auto date = [](const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
    return settingsFile().write({
        {kSystem, QStringLiteral("WaehrungsumrechnungFaktor"), qv::IniFile::formatDecimal(factor)},
        {kSystem, QStringLiteral("WaehrungsumrechnungAm"), date(onDate)},
        {kSystem, QStringLiteral("Umrechnung bis"), date(bis)},
    });
}

// --- applying --------------------------------------------------------------------------------------------

void tsysteminfo::applyWithoutWindow() {
    // Turns the three order texts into arrays and raises the generation counts. It works on fields
    // that loadFile fills.
    StammbaumSortierungAnzeige();
    StammbaumSortierungDrucken();
    VerpaarungSortierungAnzeige();
    raiseInbreedingGenerations();
}

namespace {
// Zeroes the whole array and then copies at most N entries, so a shorter order leaves 0s at the
// end.
template <std::size_t N> void fill(std::array<quint8, N>& target, const QList<quint8>& order) {
    target.fill(0);
    for (int i = 0; i < order.size() && i < int(N); ++i)
        target[i] = order[i];
}
} // namespace

void tsysteminfo::StammbaumSortierungAnzeige() {
    // Item numbers count from 1 in pedigreeItems; 0 marks an unused slot.
    fill(stammbaumAnzeigeArray, order(stammbaumAnzeige, pedigreeItems()));
}

void tsysteminfo::StammbaumSortierungDrucken() {
    fill(StammbaumDruckenArray, order(stammbaumDrucken, pedigreeItems()));
}

void tsysteminfo::VerpaarungSortierungAnzeige() {
    // Uses matingItems, so the same name can carry a different number than in the pedigree arrays:
    // "Merkmale" is 20 there and 21 here.
    fill(verpaarungAnzeigeArray, order(verpaarungAnzeige, matingItems()));
}

void tsysteminfo::raiseInbreedingGenerations() {
    // For example 1 or 2 becomes 3, and 5 stays 5.
    Inzuchtgenerationen = std::max(Inzuchtgenerationen, 3);
    InzuchtStdgenerationen = std::max(InzuchtStdgenerationen, 3);
}

// For example "12" gives "Status=1 OR Status=2". "alle" gives an empty filter, and so does an
// empty status.
QString tsysteminfo::statusFilter(const QString& status) {
    if (status == QLatin1String("alle")) return {};
    QStringList parts;
    for (const QChar c : status)
        parts << QStringLiteral("Status=") + c;
    return parts.join(QLatin1String(" OR "));
}

// An exact, case-sensitive comparison, unlike indexValid.
bool tsysteminfo::listShowsCallName(const QString& index) {
    return index == QLatin1String("RufnaIdx");
}

qv::WindowPlacement tsysteminfo::windowPlacement(const QString& resolution, const QRect& workArea) {
    // Fields left unset keep the values WindowPlacement gives a new object.
    qv::WindowPlacement p;
    const int workW = workArea.width();
    const int workH = workArea.height();
    // "Maximized" fills the work area and skips the parsing below.
    if (resolution == QLatin1String("Maximized")) {
        p.maximized = true;
        p.resize = true;
        p.size = QSize(workW, workH);
        return p;
    }
    // Digits before the first "x" are the width, digits after it the height; all else is skipped.
    qint64 w = 0, h = 0;
    bool afterX = false;
    for (const QChar c : resolution) {
        if (!afterX && c == QLatin1Char('x')) {
            afterX = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        qint64& n = afterX ? h : w;
        // Each number is capped at INT_MAX, so a long run of digits cannot overflow.
        n = std::min<qint64>(n * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    // For example "Angepasst 1280x1024" on a 1920x1040 work area gives w 1280 and h 1024. Neither
    // is capped, so the window is centred at (320, 8).
    const int fitW = int(std::min<qint64>(w, workW));
    const int fitH = int(std::min<qint64>(h, workH));
    // A size that reaches the work area's width or height is placed at its top-left corner instead
    // of being centred.
    if (h >= workH || w >= workW) {
        p.movePosition = true;
        p.position = workArea.topLeft();
    } else if (fitW > 0 && fitH > 0) {
        p.movePosition = true;
        p.position = QPoint((workW - fitW) / 2, (workH - fitH) / 2);
    }
    // A size with no digits on either side keeps the window's size as it is.
    if (fitW > 0 && fitH > 0) {
        p.resize = true;
        p.size = QSize(fitW, fitH);
    }
    return p;
}

// Picks the largest standard size below the work area: 1280x1024 gives "1152x864", and exactly
// 1024x768 gives "1024x768".
QString tsysteminfo::resolutionStandard(const QRect& workArea) {
    const int w = workArea.width();
    const int h = workArea.height();
    if (w > 1024 && h > 768) return QStringLiteral("1152x864");
    if (w > 800 && h > 600) return QStringLiteral("1024x768");
    return QStringLiteral("800x600");
}

const QStringList& tsysteminfo::pedigreeItems() {
    // The position in this list plus one is the number stored in the order arrays.
    static const QStringList items = {
        QStringLiteral("Titel"),        QStringLiteral("Farbe"),        QStringLiteral("Augenfarbe"),
        QStringLiteral("Zuchtbuchnr1"), QStringLiteral("Zuchtbuchnr2"), QStringLiteral("Zuchtbuchnr3"),
        QStringLiteral("Geburtsdatum"), QStringLiteral("Züchter"),      QStringLiteral("Besitzer"),
        QStringLiteral("Farbcode"),     QStringLiteral("Rasse"),        QStringLiteral("Rassecode"),
        QStringLiteral("Showerfolge"),  QStringLiteral("RF-Code"),      QStringLiteral("Blutgruppe"),
        QStringLiteral("Tests"),        QStringLiteral("Chipnummer"),   QStringLiteral("Gestorben"),
        QStringLiteral("IK - AVK"),     QStringLiteral("Merkmale"),     QStringLiteral("Täto-Nr."),
        QStringLiteral("Fellart"),
    };
    return items;
}

const QStringList& tsysteminfo::matingItems() {
    static const QStringList items = [] {
        // The first 18 pedigree items, "Titel" through "Gestorben", followed by five mating items:
        // 23 in all.
        QStringList list = pedigreeItems().mid(0, 18);
        list << QStringLiteral("Gekauft") << QStringLiteral("Verkauft") << QStringLiteral("Merkmale")
             << QStringLiteral("Täto-Nr.") << QStringLiteral("Fellart");
        return list;
    }();
    return items;
}

QList<quint8> tsysteminfo::order(const QString& text, const QStringList& items) {
    constexpr int Absent = std::numeric_limits<int>::max();
    // Each item's first position in the text, or Absent when the text lacks it.
    QList<int> position(items.size(), Absent);
    for (int i = 0; i < items.size(); ++i) {
        // Case-sensitive, and an item is found inside another's name ("Rasse" in "Rassecode").
        const int at = text.indexOf(items[i]);
        if (at >= 0) position[i] = at;
    }
    // Items are picked by rising position, and each number is item index plus one. Example: "Farbe
    // Titel Rasse" gives 2, 1, 11 and then 0s.
    QList<quint8> order(items.size(), 0);
    for (int slot = 0; slot < items.size(); ++slot) {
        int best = -1;
        for (int i = 0; i < items.size(); ++i)
            if (position[i] != Absent && (best < 0 || position[i] < position[best])) best = i;
        // When no item is left, the remaining slots stay 0.
        if (best < 0) break;
        order[slot] = quint8(best + 1);
        // Marking the chosen item Absent keeps it from being picked twice.
        position[best] = Absent;
    }
    return order;
}
