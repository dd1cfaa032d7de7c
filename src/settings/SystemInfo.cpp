#include "SystemInfo.h"

#include "platform/Paths.h"
#include "platform/ProgramStarter.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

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

const Key<int> kIntKeys[] = {
    {kStammdaten, "Rasse", &tsysteminfo::RasseStandardeinstellung},
    {kStammdaten, "Haarart", &tsysteminfo::HaarartStandardeinstellung},
    {kStammdaten, "BerechnungGebtermin", &tsysteminfo::TageTraechtigkeit},
    {kWurfbuch, "BerechnungRolligkeit", &tsysteminfo::TageNaechsteRolligkeit},
    {kWurfbuch, "BerechnungAbgabetermin", &tsysteminfo::TagebisAbgabetermin},
    {kWurfbuch, "BerechnungOvulation", &tsysteminfo::TagebisOvulation},
    {kStammbaum, "Generation", &tsysteminfo::StammbaumGeneration},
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
    {kInzucht, "Generationen", &tsysteminfo::Inzuchtgenerationen},
    {kInzucht, "StbGenerationen", &tsysteminfo::InzuchtStdgenerationen},
    {kInzucht, "Fenster", &tsysteminfo::InzuchtFenster},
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

struct DecimalKey {
    const char* key;
    double tsysteminfo::*field;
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

void tsysteminfo::loadFile(const QRect& workArea) {
    const tsysteminfo defaults(m_configDir);
    *this = defaults;
    const qv::IniFile ini = settingsFile();

    for (const auto& k : kBoolKeys)
        this->*k.field = ini.readBool(k.section, k.name(), defaults.*k.field);
    for (const auto& k : kIntKeys)
        this->*k.field = ini.readInteger(k.section, k.name(), defaults.*k.field);
    for (const auto& k : kTextKeys)
        this->*k.field = ini.readString(k.section, k.name(), defaults.*k.field);
    for (const auto& k : kInstallKeys)
        this->*k.field = ini.readString(k.section, k.name(), defaults.*k.field);

    // A byte in the settings object: the value wraps as it always has.
    TageNRplusMinus =
        quint8(ini.readInteger(kWurfbuch, QStringLiteral("BerechnungPlusMinus"), defaults.TageNRplusMinus));

    Aufloesung = ini.readString(kSystem, QStringLiteral("Aufloesung"), aufloesungStandard(workArea));

    const QString sprache = ini.readString(kSystem, QStringLiteral("Sprache"), kSpracheDeutsch);
    if (sprache == kSpracheEnglisch)
        Sprache = TSprache::Englisch;
    else if (sprache == kSpracheHollaendisch)
        Sprache = TSprache::Hollaendisch;
    else
        Sprache = TSprache::Deutsch;
    SpracheGeaendert = sprache != kSpracheDeutsch;

    faktoram = ini.readFloat(kSystem, QStringLiteral("WaehrungsumrechnungFaktor"), defaults.faktoram);
    Umrechnungam = ini.readDate(kSystem, QStringLiteral("WaehrungsumrechnungAm"));

    // An unreadable margin used to stop the start; now it is reported and the default is used.
    const bool german = Sprache == TSprache::Deutsch;
    for (const auto& k : kDruckKeys) {
        const QString key = QString::fromLatin1(k.key);
        const QString text = ini.readString(kDruck, key);
        this->*k.field = defaults.*k.field;
        if (text.isEmpty()) continue;
        if (const auto value = qv::IniFile::parseDecimal(text)) {
            this->*k.field = *value;
            continue;
        }
        const QString def = qv::IniFile::formatDecimal(defaults.*k.field);
        Warnungen << (german ? QStringLiteral("Ungültiger Wert \"%1\" für %2 in [Druck] der Datei %3, "
                                              "Standardwert %4 wird verwendet.")
                             : QStringLiteral("Invalid value \"%1\" for %2 in [Druck] of the file %3, "
                                              "the default value %4 is used."))
                         .arg(text, key, QDir::toNativeSeparators(ini.path()), def);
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
