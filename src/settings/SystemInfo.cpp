#include "SystemInfo.h"

#include "platform/Paths.h"
#include "platform/ProgramStarter.h"

#include "storage/Catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>
#include <utility>

namespace {

const QString kAuswahlfenster = QStringLiteral("Auswahlfenster");
const QString kStammdaten = QStringLiteral("Stammdaten");
const QString kWurfbuch = QStringLiteral("Wurfbuch");
const QString kStammbaum = QStringLiteral("Stammbaum");
const QString kDruck = QStringLiteral("Druck");
const QString kSystem = QStringLiteral("System");
const QString kWarnung = QStringLiteral("Warnung");
const QString kDrucken = QStringLiteral("Drucken");
const QString kAdressen = QStringLiteral("Adressen");
const QString kVerpaarung = QStringLiteral("Verpaarung");
const QString kInzucht = QStringLiteral("Inzucht");
const QString kStatistiken = QStringLiteral("Statistiken");
const QString kLastCats = QStringLiteral("LASTCATS");

template <typename T> struct Key {
    const QString& section;
    const char* key; // UTF-8
    T tsysteminfo::*field;
    QString name() const { return QString::fromUtf8(key); }
};

// Keys read and written one to one. Keys with a derived value, a decimal, a byte or a default
// that depends on the screen are handled in place.
const Key<bool> kBoolKeys[] = {
    {kAuswahlfenster, "Anzeigen", &tsysteminfo::Anzeigen},
    {kStammdaten, "ZusatzBeiZwinger", &tsysteminfo::ZusatzBeiZwinger},
    {kStammdaten, "SuchebeiNeuaufnahme", &tsysteminfo::SuchebeiNeuaufnahme},
    {kStammdaten, "BildAnpassen", &tsysteminfo::BildAnpassen},
    {kStammdaten, "Titel", &tsysteminfo::alleTitel},
    {kStammbaum, "Besitzer", &tsysteminfo::stammbaumBesitzer},
    {kStammbaum, "LangBild", &tsysteminfo::StammbaumlangBild},
    {kStammbaum, "Bild", &tsysteminfo::StammbaumBild},
    {kStammbaum, "GenBild", &tsysteminfo::StammbaumGenBild},
    {kSystem, "Speichern", &tsysteminfo::speichern},
    {kSystem, "Hilfe", &tsysteminfo::hilfe},
    {kSystem, "Fenster", &tsysteminfo::Fenstergroesse},
    {kSystem, "MerkmalVorTop", &tsysteminfo::MerkmalvorTop},
    {kWarnung, "Verfallsdatum", &tsysteminfo::WarnungVerfallsdatum},
    {kWarnung, "Termine", &tsysteminfo::WarnungTermine},
    {kWarnung, "Impfung", &tsysteminfo::WarnungImpfung},
    {kWarnung, "Wurmkur", &tsysteminfo::WarnungWurmkur},
    {kDrucken, "TitelRot", &tsysteminfo::TitelRot},
    {kDrucken, "StbDoppelteFarbig", &tsysteminfo::StbDoppelteFarbig},
    {kAdressen, "SuchebeiNeuaufnahme", &tsysteminfo::SuchebeiNeuaufnahmeAdresse},
    {kInzucht, "BerechnungAuto", &tsysteminfo::InzuchtBerechnungAuto},
    {kInzucht, "mitVorfahren", &tsysteminfo::InzuchtmitVorfahren},
};

// Whole-number keys; a value outside [min, max] is refused like text that is not a number.
struct IntKey {
    const QString& section;
    const char* key; // UTF-8
    int tsysteminfo::*field;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    QString name() const { return QString::fromUtf8(key); }
};

const IntKey kIntKeys[] = {
    {kStammdaten, "Rasse", &tsysteminfo::RasseStandardeinstellung},
    {kStammdaten, "Haarart", &tsysteminfo::HaarartStandardeinstellung},
    {kStammdaten, "BerechnungGebtermin", &tsysteminfo::TageTraechtigkeit},
    {kWurfbuch, "BerechnungRolligkeit", &tsysteminfo::TageNaechsteRolligkeit},
    {kWurfbuch, "BerechnungAbgabetermin", &tsysteminfo::TagebisAbgabetermin},
    {kWurfbuch, "BerechnungOvulation", &tsysteminfo::TagebisOvulation},
    {kStammbaum, "Generation", &tsysteminfo::StammbaumGeneration, 3, 6},
    {kStammbaum, "LogoBildHorizontal", &tsysteminfo::StammbaumLogoBildhorizontal},
    {kStammbaum, "LogoBildVertikal", &tsysteminfo::StammbaumLogoBildvertikal},
    {kStammbaum, "linkerRand", &tsysteminfo::StammbaumLinkerRand},
    {kStammbaum, "rechterRand", &tsysteminfo::StammbaumRechterRand},
    {kStammbaum, "untererRand", &tsysteminfo::StammbaumUntererRand},
    {kStammbaum, "obererRand", &tsysteminfo::StammbaumObererRand},
    {kStammbaum, "BildHorizontal", &tsysteminfo::StammbaumBildhorizontal},
    {kStammbaum, "BildVertikal", &tsysteminfo::StammbaumBildvertikal},
    {kStammbaum, "GenBildHorizontal", &tsysteminfo::StammbaumGenBildhorizontal},
    {kStammbaum, "GenBildVertikal", &tsysteminfo::StammbaumGenBildvertikal},
    {kDrucken, "Schriftgroese", &tsysteminfo::Schriftgroesse},
    {kDrucken, "Bildauflösung", &tsysteminfo::BildAufloesung},
    // Counts of 1 and 2 are raised to 3 when the settings are applied; G is held in one byte.
    {kInzucht, "Generationen", &tsysteminfo::Inzuchtgenerationen, 1, tsysteminfo::InzuchtGenerationenMax},
    {kInzucht, "StbGenerationen", &tsysteminfo::InzuchtStdgenerationen, 1,
     tsysteminfo::InzuchtGenerationenMax},
    // The pages of the inbreeding window, 0 to 5.
    {kInzucht, "Fenster", &tsysteminfo::InzuchtFenster, 0, 5},
    {kStatistiken, "MaxAnzGenerationen", &tsysteminfo::StatistikGenerationen},
};

const Key<QString> kTextKeys[] = {
    {kAuswahlfenster, "Sortierung", &tsysteminfo::index},
    {kAuswahlfenster, "Status", &tsysteminfo::Status},
    {kStammdaten, "Sortierung", &tsysteminfo::indexStammdaten},
    {kStammdaten, "Farbe", &tsysteminfo::FarbeStandardeinstellung},
    {kStammbaum, "Anzeige", &tsysteminfo::stammbaumAnzeige},
    {kStammbaum, "Druck", &tsysteminfo::stammbaumDrucken},
    {kStammbaum, "Logo", &tsysteminfo::Stammbaumlogo},
    {kStammbaum, "Hintergrundbild", &tsysteminfo::StammbaumHintergrundbild},
    {kSystem, "Textverarbeitung", &tsysteminfo::Textverarbeitung},
    {kDrucken, "Schriftart", &tsysteminfo::Schriftart},
    {kVerpaarung, "Anzeige", &tsysteminfo::verpaarungAnzeige},
};

// Keys the installation provides; the options dialog has no control for them and never writes them.
const Key<QString> kInstallKeys[] = {
    {kSystem, "Tabellenpasswort", &tsysteminfo::Tabellenpasswort},
    {kSystem, "Herstellerseite", &tsysteminfo::Herstellerseite},
    {kSystem, "Supportadresse", &tsysteminfo::Supportadresse},
    {kSystem, "Rassenliste", &tsysteminfo::Rassenliste},
};

// Print offsets in millimetres: beyond 100 mm little of an A4 sheet would be left to print on.
struct DecimalKey {
    const char* key;
    double tsysteminfo::*field;
    double min = 0;
    double max = 100;
};
const DecimalKey kDruckKeys[] = {
    {"ObereRand", &tsysteminfo::Druckoben},
    {"LinkerRand", &tsysteminfo::Drucklinks},
};

const QString kSpracheDeutsch = QStringLiteral("Deutsch");
const QString kSpracheEnglisch = QStringLiteral("Englisch");
const QString kSpracheHollaendisch = QStringLiteral("Holländisch");

std::unique_ptr<tsysteminfo>& runInstance() {
    static std::unique_ptr<tsysteminfo> info;
    return info;
}

QString lastCatKey(int i) {
    return QStringLiteral("Cat%1").arg(i + 1);
}

} // namespace

tsysteminfo::tsysteminfo(const QString& configDir) : m_configDir(configDir) {}

// --- the object of the run -----------------------------------------------------------------------------

tsysteminfo& tsysteminfo::load(const QRect& workArea) {
    const QString dir = qv::Paths::current().configDir();
    auto& info = runInstance();
    // Reloading keeps the object's address: windows hold references to it.
    if (info)
        *info = tsysteminfo(dir);
    else
        info = std::make_unique<tsysteminfo>(dir);
    info->loadFile(workArea);
    return *info;
}

tsysteminfo& tsysteminfo::instance() {
    if (!runInstance()) return load(QRect());
    return *runInstance();
}

void tsysteminfo::setInstance(std::unique_ptr<tsysteminfo> info) {
    runInstance() = std::move(info);
}

// --- files -------------------------------------------------------------------------------------------

QString tsysteminfo::settingsFilePath() const {
    return QDir(m_configDir).filePath(QString::fromLatin1(qv::Paths::SettingsFileName));
}

QString tsysteminfo::updateFilePath() const {
    return QDir(m_configDir).filePath(QString::fromLatin1(qv::Paths::UpdateFileName));
}

bool tsysteminfo::settingsFileExists() const {
    return QFileInfo(settingsFilePath()).isFile();
}

TSprache tsysteminfo::spracheAus(const QString& text) {
    if (text == kSpracheEnglisch) return TSprache::Englisch;
    if (text == kSpracheHollaendisch) return TSprache::Hollaendisch;
    return TSprache::Deutsch;
}

int tsysteminfo::sprachBasis() const {
    switch (Sprache) {
    case TSprache::Englisch:
        return SprachBasisEnglisch;
    case TSprache::Hollaendisch:
        return SprachBasisHollaendisch;
    case TSprache::Deutsch:
        break;
    }
    return SprachBasisDeutsch;
}

int tsysteminfo::sprachBasisLesen(const QString& configDir) {
    tsysteminfo info(configDir);
    const QString text = info.settingsFile().readString(kSystem, QStringLiteral("Sprache"), kSpracheDeutsch);
    info.Sprache = spracheAus(text);
    return info.sprachBasis();
}

bool tsysteminfo::aufloesungGueltig(const QString& text) {
    if (text == QLatin1String("Maximized")) return true;
    static const QRegularExpression form(QStringLiteral("^(?:Angepasst )?([0-9]{1,6})x([0-9]{1,6})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    return w >= AufloesungMin && w <= AufloesungMax && h >= AufloesungMin && h <= AufloesungMax;
}

bool tsysteminfo::statusGueltig(const QString& text) {
    if (text == QLatin1String("alle")) return true;
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

const QStringList& tsysteminfo::katzenIndexe() {
    static const QStringList names = [] {
        QStringList list;
        if (const qv::TableDef* def = qv::catalogue::find(QStringLiteral("catstamm")))
            for (const qv::IndexDef& ix : def->indexes)
                list << ix.name;
        return list;
    }();
    return names;
}

bool tsysteminfo::indexGueltig(const QString& name, const QStringList& bekannt) {
    if (name.isEmpty()) return false;
    return bekannt.contains(name, Qt::CaseInsensitive);
}

namespace {

// What a key allows, for the warning, in the three interface languages.
struct Erlaubt {
    QString de, en, nl;
    QString in(TSprache s) const {
        return s == TSprache::Englisch ? en : s == TSprache::Hollaendisch ? nl : de;
    }
};

Erlaubt bereich(double min, double max) {
    const QString text =
        QStringLiteral("%1 … %2").arg(qv::IniFile::formatDecimal(min), qv::IniFile::formatDecimal(max));
    return {text, text, text};
}

Erlaubt ganzeZahl(int min, int max) {
    if (min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max())
        return {QStringLiteral("eine ganze Zahl"), QStringLiteral("a whole number"),
                QStringLiteral("een geheel getal")};
    return bereich(min, max);
}

} // namespace

void tsysteminfo::loadFile(const QRect& workArea) {
    const tsysteminfo defaults(m_configDir);
    *this = defaults;
    // One read of the file for all keys: a huge line must not be read again for every key.
    const qv::IniSnapshot ini = settingsFile().snapshot();

    // The language first: the warnings below are in it, and the start sets the language base from it
    // before any text of the language table is read.
    const QString sprache = ini.readString(kSystem, QStringLiteral("Sprache"), kSpracheDeutsch);
    Sprache = spracheAus(sprache);
    SpracheGeaendert = sprache != kSpracheDeutsch;

    const QString datei = QDir::toNativeSeparators(ini.path());
    const auto warnen = [&](const QString& section, const QString& key, const QString& text,
                            const QString& standard, const Erlaubt& erlaubt) {
        const QString e = erlaubt.in(Sprache);
        switch (Sprache) {
        case TSprache::Englisch:
            Warnungen << QStringLiteral("Invalid value \"%1\" for %2 in [%3] of the file %4 (allowed: %5), "
                                        "the default value %6 is used.")
                             .arg(text, key, section, datei, e, standard);
            break;
        case TSprache::Hollaendisch:
            Warnungen << QStringLiteral("Ongeldige waarde \"%1\" voor %2 in [%3] van het bestand %4 "
                                        "(toegestaan: %5), de standaardwaarde %6 wordt gebruikt.")
                             .arg(text, key, section, datei, e, standard);
            break;
        case TSprache::Deutsch:
            Warnungen << QStringLiteral("Ungültiger Wert \"%1\" für %2 in [%3] der Datei %4 (erlaubt: %5), "
                                        "Standardwert %6 wird verwendet.")
                             .arg(text, key, section, datei, e, standard);
            break;
        }
    };
    // A whole number within [min, max], else the default with a warning; a missing key is no fault.
    const auto ganz = [&](const QString& section, const QString& key, int def, int min, int max) {
        QString text;
        if (!ini.find(section, key, &text)) return def;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok && value >= min && value <= max) return value;
        warnen(section, key, text, QString::number(def), ganzeZahl(min, max));
        return def;
    };
    const Erlaubt nullEins{QStringLiteral("0, 1"), QStringLiteral("0, 1"), QStringLiteral("0, 1")};

    for (const auto& k : kBoolKeys) {
        const bool def = defaults.*k.field;
        QString text;
        bool ok = true;
        if (ini.find(k.section, k.name(), &text)) text.toInt(&ok);
        if (!ok) warnen(k.section, k.name(), text, def ? QStringLiteral("1") : QStringLiteral("0"), nullEins);
        this->*k.field = ini.readBool(k.section, k.name(), def);
    }
    for (const auto& k : kIntKeys)
        this->*k.field = ganz(k.section, k.name(), defaults.*k.field, k.min, k.max);
    for (const auto& k : kTextKeys)
        this->*k.field = ini.readString(k.section, k.name(), defaults.*k.field);
    for (const auto& k : kInstallKeys)
        this->*k.field = ini.readString(k.section, k.name(), defaults.*k.field);

    // Both list orders are index names of the animal table; an unknown name would leave the list
    // without an order (or stop it opening).
    const Erlaubt indexe{katzenIndexe().join(QStringLiteral(", ")), katzenIndexe().join(QStringLiteral(", ")),
                         katzenIndexe().join(QStringLiteral(", "))};
    for (const auto& [section, field] : {std::pair{&kAuswahlfenster, &tsysteminfo::index},
                                         std::pair{&kStammdaten, &tsysteminfo::indexStammdaten}}) {
        if (indexGueltig(this->*field, katzenIndexe())) continue;
        warnen(*section, QStringLiteral("Sortierung"), this->*field, defaults.*field, indexe);
        this->*field = defaults.*field;
    }
    if (!statusGueltig(Status)) {
        warnen(kAuswahlfenster, QStringLiteral("Status"), Status, defaults.Status,
               {QStringLiteral("\"alle\" oder Statusziffern wie 12"),
                QStringLiteral("\"alle\" or status digits such as 12"),
                QStringLiteral("\"alle\" of statuscijfers zoals 12")});
        Status = defaults.Status;
    }

    // A byte in the settings object: the value wraps as it always has.
    TageNRplusMinus = quint8(ganz(kWurfbuch, QStringLiteral("BerechnungPlusMinus"), defaults.TageNRplusMinus,
                                  std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));

    const QString aufloesungDefault = aufloesungStandard(workArea);
    Aufloesung = ini.readString(kSystem, QStringLiteral("Aufloesung"), aufloesungDefault);
    if (!aufloesungGueltig(Aufloesung)) {
        const QString b = QStringLiteral("%1 … %2").arg(AufloesungMin).arg(AufloesungMax);
        warnen(kSystem, QStringLiteral("Aufloesung"), Aufloesung, aufloesungDefault,
               {QStringLiteral("Maximized oder [Angepasst ]BreitexHöhe, je %1").arg(b),
                QStringLiteral("Maximized or [Angepasst ]widthxheight, each %1").arg(b),
                QStringLiteral("Maximized of [Angepasst ]breedtexhoogte, elk %1").arg(b)});
        Aufloesung = aufloesungDefault;
    }

    const Erlaubt zahl{QStringLiteral("eine Zahl"), QStringLiteral("a number"), QStringLiteral("een getal")};
    bool ok = true;
    faktoram = ini.readFloat(kSystem, QStringLiteral("WaehrungsumrechnungFaktor"), defaults.faktoram, &ok);
    if (!ok)
        warnen(kSystem, QStringLiteral("WaehrungsumrechnungFaktor"),
               ini.readString(kSystem, QStringLiteral("WaehrungsumrechnungFaktor")),
               qv::IniFile::formatDecimal(defaults.faktoram), zahl);
    const QString am = ini.readString(kSystem, QStringLiteral("WaehrungsumrechnungAm"));
    Umrechnungam = ini.readDate(kSystem, QStringLiteral("WaehrungsumrechnungAm"));
    if (!am.isEmpty() && !Umrechnungam.isValid())
        warnen(kSystem, QStringLiteral("WaehrungsumrechnungAm"), am, QString(),
               {QStringLiteral("ein Datum"), QStringLiteral("a date"), QStringLiteral("een datum")});

    // An unreadable or impossible margin used to stop the start; now it is reported and the default
    // is used.
    for (const auto& k : kDruckKeys) {
        const QString key = QString::fromLatin1(k.key);
        const QString text = ini.readString(kDruck, key);
        this->*k.field = defaults.*k.field;
        if (text.isEmpty()) continue;
        const auto value = qv::IniFile::parseDecimal(text);
        if (value && *value >= k.min && *value <= k.max) {
            this->*k.field = *value;
            continue;
        }
        warnen(kDruck, key, text, qv::IniFile::formatDecimal(defaults.*k.field), bereich(k.min, k.max));
    }

    for (int i = 0; i < int(LastCats.size()); ++i)
        LastCats[i] = ini.readString(kLastCats, lastCatKey(i), defaults.LastCats[i]);
}

QStringList tsysteminfo::loadUpdate() const {
    const qv::IniFile upd(updateFilePath());
    const QString version = upd.readString(QStringLiteral("Version"), QStringLiteral("Nummer")).left(5);
    if (version.isEmpty() || version == QLatin1String("7.0")) return {};
    QStringList tried;
    for (int n = 1; n <= 3; ++n) {
        const QString command =
            upd.readString(QStringLiteral("Programme"), QStringLiteral("Update%1").arg(n));
        if (command.isEmpty()) continue;
        tried << command;
        // A program that does not start is skipped; the start goes on.
        qv::ProgramStarter::start(command, qv::ProgramStarter::Mode::Wait);
    }
    return tried;
}

// --- writers ---------------------------------------------------------------------------------------------

bool tsysteminfo::speichernAlle() const {
    QList<qv::IniFile::Entry> entries;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const auto& k : kBoolKeys)
        entries.append({k.section, k.name(), flag(this->*k.field)});
    for (const auto& k : kIntKeys)
        entries.append({k.section, k.name(), QString::number(this->*k.field)});
    for (const auto& k : kTextKeys)
        entries.append({k.section, k.name(), this->*k.field});
    for (const auto& k : kDruckKeys)
        entries.append({kDruck, QString::fromLatin1(k.key), qv::IniFile::formatDecimal(this->*k.field)});
    entries.append({kWurfbuch, QStringLiteral("BerechnungPlusMinus"), QString::number(TageNRplusMinus)});
    entries.append({kSystem, QStringLiteral("Aufloesung"), Aufloesung});
    // The options dialog offers German and English; a Dutch setting stays as the file has it.
    if (Sprache == TSprache::Deutsch)
        entries.append({kSystem, QStringLiteral("Sprache"), kSpracheDeutsch});
    else if (Sprache == TSprache::Englisch)
        entries.append({kSystem, QStringLiteral("Sprache"), kSpracheEnglisch});
    return settingsFile().write(entries);
}

bool tsysteminfo::AufloesungSpeichern(int width, int height) {
    Aufloesung = QStringLiteral("Angepasst %1x%2").arg(width).arg(height);
    return settingsFile().writeString(kSystem, QStringLiteral("Aufloesung"), Aufloesung);
}

bool tsysteminfo::LastCatsSpeichern() const {
    QList<qv::IniFile::Entry> entries;
    for (int i = 0; i < int(LastCats.size()); ++i)
        entries.append({kLastCats, lastCatKey(i), LastCats[i]});
    return settingsFile().write(entries);
}

bool tsysteminfo::SchriftSpeichern() const {
    return settingsFile().write(
        {{kDrucken, QStringLiteral("Schriftart"), Schriftart},
         {kDrucken, QStringLiteral("Schriftgroese"), QString::number(Schriftgroesse)}});
}

bool tsysteminfo::RasseStandardSpeichern() const {
    return settingsFile().writeInteger(kStammdaten, QStringLiteral("Rasse"), RasseStandardeinstellung);
}

bool tsysteminfo::FarbeStandardSpeichern() const {
    return settingsFile().writeString(kStammdaten, QStringLiteral("Farbe"), FarbeStandardeinstellung);
}

bool tsysteminfo::WaehrungsumrechnungSpeichern(double faktor, const QDate& am, const QDate& bis) {
    faktoram = faktor;
    Umrechnungam = am;
    const auto date = [](const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
    return settingsFile().write({
        {kSystem, QStringLiteral("WaehrungsumrechnungFaktor"), qv::IniFile::formatDecimal(faktor)},
        {kSystem, QStringLiteral("WaehrungsumrechnungAm"), date(am)},
        {kSystem, QStringLiteral("Umrechnung bis"), date(bis)},
    });
}

// --- applying --------------------------------------------------------------------------------------------

void tsysteminfo::setzenOhneFenster() {
    StammbaumSortierungAnzeige();
    StammbaumSortierungDrucken();
    VerpaarungSortierungAnzeige();
    InzuchtgenerationenAnheben();
}

namespace {
template <std::size_t N> void fill(std::array<quint8, N>& target, const QList<quint8>& order) {
    target.fill(0);
    for (int i = 0; i < order.size() && i < int(N); ++i)
        target[i] = order[i];
}
} // namespace

void tsysteminfo::StammbaumSortierungAnzeige() {
    fill(stammbaumAnzeigeArray, ordnung(stammbaumAnzeige, stammbaumItems()));
}

void tsysteminfo::StammbaumSortierungDrucken() {
    fill(StammbaumDruckenArray, ordnung(stammbaumDrucken, stammbaumItems()));
}

void tsysteminfo::VerpaarungSortierungAnzeige() {
    fill(verpaarungAnzeigeArray, ordnung(verpaarungAnzeige, verpaarungItems()));
}

void tsysteminfo::InzuchtgenerationenAnheben() {
    Inzuchtgenerationen = std::max(Inzuchtgenerationen, 3);
    InzuchtStdgenerationen = std::max(InzuchtStdgenerationen, 3);
}

QString tsysteminfo::statusFilter(const QString& status) {
    if (status == QLatin1String("alle")) return {};
    QStringList parts;
    for (const QChar c : status)
        parts << QStringLiteral("Status=") + c;
    return parts.join(QLatin1String(" OR "));
}

bool tsysteminfo::listeZeigtRufname(const QString& index) {
    return index == QLatin1String("RufnaIdx");
}

qv::WindowPlacement tsysteminfo::fensterPlatzierung(const QString& aufloesung, const QRect& workArea) {
    qv::WindowPlacement p;
    const int workW = workArea.width();
    const int workH = workArea.height();
    if (aufloesung == QLatin1String("Maximized")) {
        p.maximized = true;
        p.resize = true;
        p.size = QSize(workW, workH);
        return p;
    }
    // Digits before the first "x" are the width, digits after it the height; all else is skipped.
    qint64 w = 0, h = 0;
    bool afterX = false;
    for (const QChar c : aufloesung) {
        if (!afterX && c == QLatin1Char('x')) {
            afterX = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        qint64& n = afterX ? h : w;
        n = std::min<qint64>(n * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    const int fitW = int(std::min<qint64>(w, workW));
    const int fitH = int(std::min<qint64>(h, workH));
    if (h >= workH || w >= workW) {
        p.movePosition = true;
        p.position = workArea.topLeft();
    } else if (fitW > 0 && fitH > 0) {
        p.movePosition = true;
        p.position = QPoint((workW - fitW) / 2, (workH - fitH) / 2);
    }
    if (fitW > 0 && fitH > 0) {
        p.resize = true;
        p.size = QSize(fitW, fitH);
    }
    return p;
}

QString tsysteminfo::aufloesungStandard(const QRect& workArea) {
    const int w = workArea.width();
    const int h = workArea.height();
    if (w > 1024 && h > 768) return QStringLiteral("1152x864");
    if (w > 800 && h > 600) return QStringLiteral("1024x768");
    return QStringLiteral("800x600");
}

const QStringList& tsysteminfo::stammbaumItems() {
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

const QStringList& tsysteminfo::verpaarungItems() {
    static const QStringList items = [] {
        QStringList list = stammbaumItems().mid(0, 18);
        list << QStringLiteral("Gekauft") << QStringLiteral("Verkauft") << QStringLiteral("Merkmale")
             << QStringLiteral("Täto-Nr.") << QStringLiteral("Fellart");
        return list;
    }();
    return items;
}

QList<quint8> tsysteminfo::ordnung(const QString& text, const QStringList& items) {
    constexpr int Absent = std::numeric_limits<int>::max();
    QList<int> position(items.size(), Absent);
    for (int i = 0; i < items.size(); ++i) {
        // Case-sensitive, and an item is found inside another's name ("Rasse" in "Rassecode").
        const int at = text.indexOf(items[i]);
        if (at >= 0) position[i] = at;
    }
    QList<quint8> order(items.size(), 0);
    for (int slot = 0; slot < items.size(); ++slot) {
        int best = -1;
        for (int i = 0; i < items.size(); ++i)
            if (position[i] != Absent && (best < 0 || position[i] < position[best])) best = i;
        if (best < 0) break;
        order[slot] = quint8(best + 1);
        position[best] = Absent;
    }
    return order;
}
