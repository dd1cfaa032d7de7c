/*
 * Writes a standalone HTML pedigree page for one animal and keeps the page's settings. THTMLINI
 * loads and saves the layout from the sections HTML and HTMLKopf. readPageData fills an
 * HtmlPageData from the database: the 18 head values, name, titles, picture and, on request, the
 * ancestors by heap position. headLines orders and filters the head fields. writePage checks the
 * folder, opens a THTMLController and runs PageWriter, whose steps emit the page in a fixed order.
 * Free then closes the file with "</HTML>". Colour helpers turn named or custom entries into RGB,
 * and every line is written as Latin-1 with numeric references for other characters.
 */
#include "HtmlPedigree.h"

#include "FormInzuchtberechnung.h"
#include "PedigreeSource.h"
#include "globaldata/DatenGlobal.h"
#include "settings/IniFile.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>

namespace qv::html {

namespace {

// Page settings live under HTML and the head-field layout under HTMLKopf; load and save use the
// same section and key names, so a saved file reads back unchanged.
const QString kSection = QStringLiteral("HTML");
const QString kHeadSection = QStringLiteral("HTMLKopf");

// Label text numbers of the head fields 1 to 18.
constexpr int kLabels[kHeadFields] = {758, 1427, 761, 757,  1428, 762, 1433, 766,  765,
                                      837, 835,  836, 1432, 1435, 944, 1436, 1437, 1438};

// Builds keys from the 1-based field number, e.g. fieldKey(3, "Pos") gives "feld3Pos", matching
// the loops in load and save.
QString fieldKey(int i, const char* what) {
    return QStringLiteral("feld%1%2").arg(i).arg(QLatin1String(what));
}

} // namespace

// --- colours and sizes ---------------------------------------------------------------------------------

const std::array<NamedColour, 22>& namedColours() {
    // Each entry holds an English name, a German name, the RGB value as 0xRRGGBB and a text
    // number; colourValue matches either name. Some values appear twice (silver and ltgray, gray
    // and dkgray), so a value does not map back to a single name.
    static const std::array<NamedColour, 22> colours{{
        {"black", "Schwarz", 0x000000, 1461},      {"maroon", "Dunkelrot", 0x800000, 1462},
        {"green", "Grün", 0x008000, 1463},         {"olive", "Olivgrün", 0x808000, 1464},
        {"navy", "Marineblau", 0x000080, 1465},    {"purple", "Purpur", 0x800080, 1466},
        {"teal", "Blaugrün", 0x008080, 1467},      {"gray", "Grau", 0x808080, 1468},
        {"silver", "Silber", 0xC0C0C0, 1469},      {"red", "Rot", 0xFF0000, 1470},
        {"lime", "Gelbgrün", 0x00FF00, 1471},      {"yellow", "Gelb", 0xFFFF00, 1472},
        {"blue", "Blau", 0x0000FF, 1473},          {"fuchsia", "Violett", 0xFF00FF, 1474},
        {"aqua", "Aquamarin", 0x00FFFF, 1475},     {"white", "Weiß", 0xFFFFFF, 1476},
        {"skyblue", "Himmelblau", 0xA6CAF0, 1477}, {"moneygreen", "Minzgrün", 0xC0DCC0, 1478},
        {"medgray", "Mittelgrau", 0xA0A0A4, 1479}, {"ltgray", "Hellgrau", 0xC0C0C0, 1480},
        {"dkgray", "Dunkelgrau", 0x808080, 1481},  {"cream", "Creme", 0xFFFBF0, 1482},
    }};
    // A function-local static, built on first use, so the returned reference stays valid for the
    // rest of the program.
    return colours;
}

// Resolution order: a named colour in either language, ignoring case; then the custom form
// "<prefix> <number>"; anything else gives white.
int colourValue(const QString& entry, const QString& customPrefix) {
    const QString e = entry.trimmed();
    for (const NamedColour& c : namedColours())
        if (e.compare(QLatin1String(c.english), Qt::CaseInsensitive) == 0 ||
            e.compare(QString::fromUtf8(c.german), Qt::CaseInsensitive) == 0)
            return c.rgb;
    // The custom form needs a non-empty prefix followed by exactly one space; the rest is trimmed
    // and parsed as an integer.
    if (!customPrefix.isEmpty() && e.startsWith(customPrefix + QLatin1Char(' '))) {
        bool ok = false;
        const qlonglong number = e.mid(customPrefix.size() + 1).trimmed().toLongLong(&ok);
        // Numbers outside 0..0xFFFFFF, or text that does not parse, fall through to white.
        if (ok && number >= 0 && number <= 0xFFFFFF) {
            const int n = int(number);
            // Custom numbers keep red in the low byte (0x00BBGGRR), so red and blue are swapped;
            // stored 255 (0x0000FF) becomes 0xFF0000, i.e. red.
            return ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
        }
    }
    // Unknown or empty entries resolve to white (0xFFFFFF).
    return 0xFFFFFF;
}

// Masks to 24 bits and pads to six upper-case hex digits, e.g. 0xA6CAF0 gives "#A6CAF0" and
// 0x0000FF gives "#0000FF".
QString colourHex(int rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The inverse of the custom branch in colourValue: 0xFF0000 becomes number 255 and the entry
// "<prefix> 255", which colourValue turns back into 0xFF0000.
QString customColourEntry(int rgb, const QString& customPrefix) {
    const int number = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return customPrefix + QLatin1Char(' ') + QString::number(number);
}

// Maps a point size to HTML font sizes 1 to 7 by upper bounds, e.g. 12 pt gives 3, 20 pt gives 5,
// 40 pt gives 7. The result carries its quotes, e.g. "\"3\"", ready to follow SIZE=.
QString fontSize(int points) {
    const int size = points <= 9    ? 1
                     : points <= 11 ? 2
                     : points <= 13 ? 3
                     : points <= 17 ? 4
                     : points <= 23 ? 5
                     : points <= 35 ? 6
                                    : 7;
    return QStringLiteral("\"%1\"").arg(size);
}

// --- text rules ----------------------------------------------------------------------------------------

QString escaped(const QString& text) {
    // Replaces &, <, > and the double quote with entities, so text can go into element content and
    // quoted attributes.
    return text.toHtmlEscaped();
}

// The page declares iso-8859-1, so code points up to 0xFF become one byte each and all others
// become a decimal character reference, e.g. the euro sign U+20AC becomes "&#8364;".
QByteArray latin1Line(const QString& line) {
    QByteArray bytes;
    bytes.reserve(line.size());
    for (auto it = line.cbegin(); it != line.cend(); ++it) {
        char32_t code = it->unicode();
        // A valid surrogate pair is combined first, so U+1F600 becomes one reference, "&#128512;",
        // rather than two. A lone surrogate is written as a reference of its own.
        if (it->isHighSurrogate() && it + 1 != line.cend() && (it + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (code <= 0xFF)
            bytes.append(char(code));
        else
            bytes.append("&#" + QByteArray::number(quint32(code)) + ';');
    }
    return bytes;
}

// Reduces a path to a bare file name that the page can refer to in its own folder. It splits at
// either slash, drops control characters and : * ? " < > |, trims, and strips leading dots; e.g.
// "C:\Bilder\..x?.jpg" becomes "x.jpg". An empty result means no picture to callers.
QString safePictureName(const QString& path) {
    QString name = path;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) name = name.mid(cut + 1);
    QString safe;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && !QStringLiteral(":*?\"<>|").contains(c)) safe += c;
    safe = safe.trimmed();
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return safe;
}

// Only '/' separates folder from file. The folder keeps colons and backslashes (drive letters),
// while the file name also loses them, e.g. "C:/a/b:c.htm" becomes "C:/a/bc.htm".
QString cleanPath(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    QString folder = cut >= 0 ? path.left(cut + 1) : QString();
    QString file = cut >= 0 ? path.mid(cut + 1) : path;
    for (const QChar c : QStringLiteral("*?\"<>|")) {
        folder.remove(c);
        file.remove(c);
    }
    file.remove(QLatin1Char(':'));
    file.remove(QLatin1Char('\\'));
    return folder + file;
}

// Slashes are removed from the animal name so that it cannot add folder levels. An empty folder or
// "LEER" falls back to the picture folder, e.g. folder "C:/web" and name "Anna/B" give
// "C:/web/AnnaB.htm".
QString proposedPath(const QString& lastFolder, const QString& pictureFolder, const QString& animalName) {
    QString name = animalName;
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    QString folder = lastFolder == QLatin1String("LEER") || lastFolder.isEmpty() ? pictureFolder : lastFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return cleanPath(folder + name + QStringLiteral(".htm"));
}

// Reads only the first 64 KiB and takes the size from the header without decoding the image. PNG
// stores big-endian width and height at 16 and 20, GIF stores 16-bit little-endian values at 6 and
// 8, and BMP stores signed 32-bit values at 18 and 22. A BMP height is negative for top-down
// images, hence abs. An unreadable file or unknown format gives an invalid QSize.
QSize pictureSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = f.read(64 * 1024);
    const auto u8 = [&head](int i) { return quint8(head.at(i)); };
    if (head.startsWith("\x89PNG") && head.size() >= 24)
        return QSize(int(qFromBigEndian<quint32>(head.constData() + 16)),
                     int(qFromBigEndian<quint32>(head.constData() + 20)));
    if ((head.startsWith("GIF87a") || head.startsWith("GIF89a")) && head.size() >= 10)
        return QSize(int(qFromLittleEndian<quint16>(head.constData() + 6)),
                     int(qFromLittleEndian<quint16>(head.constData() + 8)));
    if (head.startsWith("BM") && head.size() >= 26)
        return QSize(int(qFromLittleEndian<qint32>(head.constData() + 18)),
                     std::abs(int(qFromLittleEndian<qint32>(head.constData() + 22))));
    // JPEG is walked segment by segment after the FFD8 start marker. Each segment is 0xFF, a
    // marker, then a big-endian length that counts itself. A start-of-frame marker (C0 to CF
    // except C4, C8 and CC) holds the height at +5 and the width at +7.
    if (head.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
        int i = 2;
        // Keeps bytes i to i+8 inside the buffer; a segment chain that runs past the bytes read
        // ends the loop with an invalid size.
        while (i + 9 < head.size()) {
            // Anything other than 0xFF where a segment should start means the data is not followed
            // further.
            if (u8(i) != 0xFF) return {};
            const int marker = u8(i + 1);
            const int length = (u8(i + 2) << 8) | u8(i + 3);
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return QSize((u8(i + 7) << 8) | u8(i + 8), (u8(i + 5) << 8) | u8(i + 6));
            // Skips the two marker bytes plus the segment length, which already includes the two
            // length bytes.
            i += 2 + length;
        }
    }
    return {};
}

// An unknown size keeps the whole box; otherwise the picture is scaled to fit with its aspect
// ratio kept, e.g. 800x600 into 200x200 gives 200x150.
QSize fitInto(const QSize& picture, const QSize& box) {
    if (picture.width() <= 0 || picture.height() <= 0) return box;
    return picture.scaled(box, Qt::KeepAspectRatio);
}

// --- settings ------------------------------------------------------------------------------------------

std::array<HeadField, kHeadFields> THTMLINI::defaultFields() {
    // By default fields 1 to 7, 13 and 15 go to column 1 and the rest to column 2, and pos equals
    // the field number, so fields appear in their numbered order.
    std::array<HeadField, kHeadFields> fields;
    for (int i = 1; i <= kHeadFields; ++i) {
        HeadField& f = fields[i - 1];
        f.column = i <= 7 || i == 13 || i == 15 ? 1 : 2;
        f.pos = i;
    }
    return fields;
}

// Only "english" or "englisch", ignoring case, make the page English; any other value, including
// empty, gives German words.
bool THTMLINI::englishPage() const {
    return Sprache.compare(QLatin1String("english"), Qt::CaseInsensitive) == 0 ||
           Sprache.compare(QLatin1String("englisch"), Qt::CaseInsensitive) == 0;
}

// Every key falls back to the matching member of a default-constructed THTMLINI, so a missing key
// keeps the built-in default rather than the current value.
void THTMLINI::load(const IniFile& file, bool englishInterface) {
    const IniSnapshot ini = file.snapshot();
    const auto s = [&ini](const char* key, const QString& def) {
        return ini.readString(kSection, QLatin1String(key), def);
    };
    const auto n = [&ini](const char* key, int def) {
        return ini.readInteger(kSection, QLatin1String(key), def);
    };
    const auto b = [&ini](const char* key, bool def) {
        return ini.readBool(kSection, QLatin1String(key), def);
    };
    const THTMLINI d;
    Seitenbreite = n("Seitenbreite", d.Seitenbreite);
    Autohoehe = b("Autohoehe", d.Autohoehe);
    Seitenhoehe = n("Seitenhoehe", d.Seitenhoehe);
    Position = n("Position", d.Position);
    Rahmenfarbe = s("Rahmenfarbe", d.Rahmenfarbe);
    Hintergrundart = n("Hintergrundart", d.Hintergrundart);
    Hintergrundfarbe = s("Hintergrundfarbe", d.Hintergrundfarbe);
    // The picture paths default to empty instead of the defaults object's values.
    HintergrundBild = s("HintergrundBild", {});
    StbArt = n("StbArt", d.StbArt);
    Stbfarbe = s("Stbfarbe", d.Stbfarbe);
    StbBild = s("StbBild", {});
    StbTransparenz = s("StbTransparenz", d.StbTransparenz);
    // Clamped on reading so that a file value cannot push the generation count outside the range
    // the page and the ancestor array are sized for.
    AnzahlGenerationen =
        std::clamp(n("AnzahlGenerationen", d.AnzahlGenerationen), kMinGenerations, kMaxGenerations);
    SchriftNameFont = s("SchriftNameFont", d.SchriftNameFont);
    SchriftNameSize = n("SchriftNameSize", d.SchriftNameSize);
    SchriftNameColor = s("SchriftNameColor", d.SchriftNameColor);
    SchriftKatzeFont = s("SchriftKatzeFont", d.SchriftKatzeFont);
    SchriftKatzeSize = n("SchriftKatzeSize", d.SchriftKatzeSize);
    SchriftKatzeColor = s("SchriftKatzeColor", d.SchriftKatzeColor);
    SchriftStbFont = s("SchriftStbFont", d.SchriftStbFont);
    SchriftStbSize = n("SchriftStbSize", d.SchriftStbSize);
    SchriftStbColor = s("SchriftStbColor", d.SchriftStbColor);
    // The page language defaults to the interface language when the key is missing.
    Sprache = s("Sprache", englishInterface ? QStringLiteral("english") : QStringLiteral("deutsch"));
    BildWeite = n("BildWeite", d.BildWeite);
    BildHoehe = n("BildHoehe", d.BildHoehe);
    // A missing BildPos reads as 4. A value outside PictureLeft..PictureNone is replaced by the
    // boolean key Bild: true places the picture above, false means no picture.
    BildPos = n("BildPos", 4);
    if (BildPos < PictureLeft || BildPos > PictureNone)
        BildPos = b("Bild", false) ? PictureAbove : PictureNone;
    BildGen = b("BildGen", d.BildGen);
    BildGenWeite = n("BildGenWeite", d.BildGenWeite);
    BildGenHoehe = n("BildGenHoehe", d.BildGenHoehe);
    HTMLPfad = s("HTMLPfad", d.HTMLPfad);
    // For each field, a column outside 1..3 reverts to the default and pos is taken unchecked.
    // Only mitBez equal to 1 sets withoutLabel. weglassen defaults to 1, so empty fields are
    // output unless the file holds 0.
    for (int i = 1; i <= kHeadFields; ++i) {
        HeadField& f = fields[i - 1];
        const HeadField def = defaultFields()[i - 1];
        f.column = ini.readInteger(kHeadSection, fieldKey(i, "Spalte"), def.column);
        if (f.column < 1 || f.column > 3) f.column = def.column;
        f.pos = ini.readInteger(kHeadSection, fieldKey(i, "Pos"), def.pos);
        f.withoutLabel = ini.readInteger(kHeadSection, fieldKey(i, "mitBez"), 0) == 1;
        f.outputEmpty = ini.readInteger(kHeadSection, fieldKey(i, "weglassen"), 1) != 0;
    }
}

// Collects every entry first and hands them to one write call, whose result is returned. Booleans
// are stored as 1 or 0, and key names match load.
bool THTMLINI::save(IniFile& file) const {
    QList<IniFile::Entry> e;
    const auto s = [&e](const char* key, const QString& value) {
        e.append({kSection, QLatin1String(key), value});
    };
    // Integers go through the string writer, so every value is stored as text.
    const auto n = [&s](const char* key, int value) { s(key, QString::number(value)); };
    n("Seitenbreite", Seitenbreite);
    n("Autohoehe", Autohoehe ? 1 : 0);
    n("Seitenhoehe", Seitenhoehe);
    n("Position", Position);
    s("Rahmenfarbe", Rahmenfarbe);
    n("Hintergrundart", Hintergrundart);
    s("Hintergrundfarbe", Hintergrundfarbe);
    s("HintergrundBild", HintergrundBild);
    n("StbArt", StbArt);
    s("Stbfarbe", Stbfarbe);
    s("StbBild", StbBild);
    s("StbTransparenz", StbTransparenz);
    n("AnzahlGenerationen", AnzahlGenerationen);
    s("SchriftNameFont", SchriftNameFont);
    n("SchriftNameSize", SchriftNameSize);
    s("SchriftNameColor", SchriftNameColor);
    s("SchriftKatzeFont", SchriftKatzeFont);
    n("SchriftKatzeSize", SchriftKatzeSize);
    s("SchriftKatzeColor", SchriftKatzeColor);
    s("SchriftStbFont", SchriftStbFont);
    n("SchriftStbSize", SchriftStbSize);
    s("SchriftStbColor", SchriftStbColor);
    s("Sprache", Sprache);
    n("BildWeite", BildWeite);
    n("BildHoehe", BildHoehe);
    n("BildPos", BildPos);
    n("BildGen", BildGen ? 1 : 0);
    n("BildGenWeite", BildGenWeite);
    n("BildGenHoehe", BildGenHoehe);
    s("HTMLPfad", HTMLPfad);
    for (int i = 1; i <= kHeadFields; ++i) {
        const HeadField& f = fields[i - 1];
        e.append({kHeadSection, fieldKey(i, "Spalte"), QString::number(f.column)});
        e.append({kHeadSection, fieldKey(i, "Pos"), QString::number(f.pos)});
        e.append({kHeadSection, fieldKey(i, "mitBez"), QString::number(f.withoutLabel ? 1 : 0)});
        e.append({kHeadSection, fieldKey(i, "weglassen"), QString::number(f.outputEmpty ? 1 : 0)});
    }
    return file.write(e);
}

// --- the page's data -----------------------------------------------------------------------------------

namespace {

// Trims each part and drops empty ones before joining, e.g. {" A1 ", "", "B2"} with " / " gives
// "A1 / B2".
QString joinedPresent(const QStringList& parts, const QString& separator) {
    QStringList present;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) present << p.trimmed();
    return present.join(separator);
}

// Codes 1 and 2 map to texts 1429 and 1430, and codes 3 and 4 put text 1431 before those same
// words. Any other code gives an empty value, which headLines then prints as a bare label or
// skips.
QString sexText(const QString& code, const TextSource& text) {
    if (code == QLatin1String("1")) return text(1429);
    if (code == QLatin1String("2")) return text(1430);
    if (code == QLatin1String("3")) return text(1431) + QLatin1Char(' ') + text(1429);
    if (code == QLatin1String("4")) return text(1431) + QLatin1Char(' ') + text(1430);
    return {};
}

// Returns the first column of the first row, or an empty string when no row matches. The key is
// bound as :k, so every statement passed in must use that name.
QString lookup(Database& db, const QString& sql, const QVariant& key) {
    Query q(db, sql);
    q.bindValue(QStringLiteral("k"), key);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

} // namespace

// Fills the page data for one animal. The generation count and pedigree font colour are stored in
// global first, because every Katzendaten call below runs after them. An unknown animal still
// updates global but returns empty data.
HtmlPageData readPageData(Database& db, TDatenGlobal& global, int animal, const THTMLINI& settings,
                          bool changeLanguage, bool titleRed, const TextSource& text,
                          const QString& customColourPrefix, const QString& inbreeding, bool withAncestors) {
    HtmlPageData data;
    const int generations = std::clamp(settings.AnzahlGenerationen, kMinGenerations, kMaxGenerations);
    const int pedigreeColour = colourValue(settings.SchriftStbColor, customColourPrefix);
    global.HtmlGenerations = generations;
    // The module keeps colour numbers with red in the low byte.
    global.HtmlFontColour =
        ((pedigreeColour & 0xFF) << 16) | (pedigreeColour & 0xFF00) | ((pedigreeColour >> 16) & 0xFF);

    Query q(db, QStringLiteral("SELECT * FROM catstamm WHERE LaufendeNummer = :n"));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    // Unknown animal: name, values, picture and ancestors all stay empty.
    if (q.isEmpty()) return data;
    const auto v = [&q](const char* field) { return q.value(QLatin1String(field)).toString().trimmed(); };
    data.name = v("Name");
    // Titles are only fetched when a sex is recorded.
    if (!v("Geschlecht").isEmpty()) data.titles = global.GetTitel(animal);
    data.titleRed = titleRed && !data.titles.isEmpty();

    // Indices 0 to 17 are head fields 1 to 18, in the same order as kLabels and the settings'
    // fields.
    auto& f = data.values;
    f[0] = joinedPresent({v("Zuchtbuchnummer1"), v("Zuchtbuchnummer2"), v("Zuchtbuchnummer3")},
                         QStringLiteral(" / "));
    const QDate born = q.value(QStringLiteral("GebDatum")).toDate();
    // An invalid or null birth date leaves the field empty instead of printing a placeholder.
    f[1] = born.isValid() ? born.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    f[2] = v("FellFarbe");
    f[3] = lookup(db, QStringLiteral("SELECT RName FROM rasse WHERE RCode = :k"),
                  q.value(QStringLiteral("Rasse")));
    f[4] = sexText(v("Geschlecht"), text);
    f[5] = v("Augenfarbe");
    f[6] = v("Zwinger");
    // Formats a person from the address table with TDatenGlobal::Anzeige; a number without a row
    // gives an empty value.
    const auto address = [&db](const QVariant& number) {
        Query a(db, QStringLiteral("SELECT Vorname, Name FROM adr_dat WHERE LaufendeNr = :k"));
        a.bindValue(QStringLiteral("k"), number);
        a.open();
        return a.isEmpty()
                   ? QString()
                   : TDatenGlobal::Anzeige(a.value(0).toString().trimmed(), a.value(1).toString().trimmed());
    };
    f[7] = address(q.value(QStringLiteral("Züchter")));
    f[8] = address(q.value(QStringLiteral("Besitzer")));
    f[9] = v("Tests");
    f[10] = v("ChipNr");
    f[11] = v("Blutgruppe");
    f[12] = inbreeding;
    // Several evaluations may exist; ordering by LaufendeNr makes lookup return the first one.
    f[13] = lookup(db, QStringLiteral("SELECT Bewertung FROM bewert WHERE Katze = :k ORDER BY LaufendeNr"),
                   animal)
                .trimmed();
    {
        // All trait abbreviations of the animal, in link order, joined with " / " after dropping
        // empty ones.
        Query t(db,
                QStringLiteral("SELECT m.Kuerzel FROM katzemerkmal k JOIN merkmale m ON m.LaufendeNummer = "
                               "k.Merkmal WHERE k.Katze = :k ORDER BY k.LaufendeNummer"));
        t.bindValue(QStringLiteral("k"), animal);
        t.open();
        QStringList traits;
        for (t.first(); !t.eof(); t.next())
            traits << t.value(0).toString();
        f[14] = joinedPresent(traits, QStringLiteral(" / "));
    }
    f[15] = lookup(db, QStringLiteral("SELECT Bezeichnung FROM fellart WHERE LaufendeNummer = :k"),
                   q.value(QStringLiteral("Fellart")));
    f[16] = v("TaetoNr");
    f[17] = v("Rute");

    // The print picture: the module's representative picture of the animal.
    quint8 titleNumber = 0;
    bool titled = false;
    // Called for the animal itself with generation 1; the picture is then taken from global.bild.
    // titleNumber and titled only receive results and are reused below.
    global.Katzendaten(TDatenGlobal::KindHtml, animal, titleNumber, changeLanguage, 1, titled);
    data.picture = global.bild;
    // Without ancestors the list stays empty, and ancestorCell then prints "unknown" in every
    // cell.
    if (!withAncestors) return data;

    // Ancestors by position; parents read once per ancestor.
    const int count = 1 << (generations + 1);
    QVector<int> number(count, 0);
    data.ancestors.resize(count);
    number[1] = animal;
    Query parents(db, QStringLiteral("SELECT Vater, Mutter FROM catstamm WHERE LaufendeNummer = :n"));
    // Only positions below count/2 get their parents read, so the last generation shown is filled
    // but its own parents are never queried.
    for (int i = 1; i < count / 2; ++i) {
        // Unknown parents stay 0, and so does the whole subtree above them.
        if (number[i] == 0) continue;
        parents.bindValue(QStringLiteral("n"), number[i]);
        parents.open();
        if (parents.isEmpty()) continue;
        number[2 * i] = parents.value(0).toInt();
        number[2 * i + 1] = parents.value(1).toInt();
    }
    for (int i = 2; i < count; ++i) {
        if (number[i] == 0) continue;
        // The generation is the number of halvings down to 1, i.e. floor(log2 i): position 5 is
        // generation 2 (a grandparent) and position 16 is generation 4.
        int generation = 0;
        for (int k = i; k > 1; k >>= 1)
            ++generation;
        global.Katzendaten(TDatenGlobal::KindHtml, number[i], titleNumber, changeLanguage, generation,
                           titled);
        HtmlAncestor& a = data.ancestors[i];
        // An ancestor counts as found only when Katzendaten produced lines; its picture is only
        // taken in that case.
        a.found = !global.daten.isEmpty();
        a.lines = global.daten;
        a.picture = a.found ? global.bild : QString();
    }
    return data;
}

// Collects the ancestors breadth-first into a memory source, then runs the inbreeding engine. The
// seen set reads an ancestor that appears several times only once. Parents are queued while depth
// <= generations, so one level beyond the generation count is loaded. The result is "<short
// coefficient> / <text 1439> <ancestor loss>", or empty when the animal or a parent is missing, or
// when the computation fails or throws.
QString inbreedingValue(Database& db, int animal, int generations, const TextSource& text) {
    // The animal's ancestors over the generations, read once each into a source of their own.
    MemoryPedigreeSource source;
    Query q(db,
            QStringLiteral("SELECT Name, Vater, Mutter, Geschlecht FROM catstamm WHERE LaufendeNummer = :n"));
    QList<QPair<int, int>> open{{animal, 0}};
    QSet<int> seen;
    while (!open.isEmpty()) {
        const auto [number, depth] = open.takeFirst();
        // Numbers of 0 or below stand for unknown parents and are skipped.
        if (number <= 0 || seen.contains(number)) continue;
        seen.insert(number);
        q.bindValue(QStringLiteral("n"), number);
        q.open();
        if (q.isEmpty()) continue;
        const int father = q.value(1).toInt(), mother = q.value(2).toInt();
        source.add(number, q.value(0).toString(), father, mother, q.value(3).toString());
        if (depth <= generations) {
            open.append({father, depth + 1});
            open.append({mother, depth + 1});
        }
    }
    const PedigreeAnimal* self = source.animal(animal);
    // Both parents must have been loaded, otherwise there is nothing to compute and the value
    // stays empty.
    if (!self || !source.exists(self->father) || !source.exists(self->mother)) return {};
    // The engine's text source returns empty strings for every number.
    TFormInzuchtberechnung engine(source, [](int) { return QString(); });
    try {
        if (!engine.Berechne(animal, self->father, self->mother, generations, false)) return {};
    } catch (const std::exception&) {
        return {};
    }
    return engine.Inzuchtkoeffizientkurz.trimmed() + QStringLiteral(" / ") + text(1439) + QLatin1Char(' ') +
           engine.Ahnenverlustkoeffizient.trimmed();
}

// Sorts field indices by pos; stable_sort keeps equal positions in field order. Column 2 only
// prints when the picture is not at the side, since a side picture takes that column. Fields set
// to column 3 are never printed here. The lines are escaped here, so the writer inserts them as
// they are.
HeadLines headLines(const THTMLINI& settings, const HtmlPageData& data, const TextSource& text) {
    HeadLines lines;
    QVector<int> order;
    for (int i = 0; i < kHeadFields; ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&settings](int a, int b) { return settings.fields[a].pos < settings.fields[b].pos; });
    const bool twoColumns = settings.BildPos != PictureLeft && settings.BildPos != PictureRight;
    for (const int i : order) {
        const HeadField& f = settings.fields[i];
        if (f.column != 1 && !(f.column == 2 && twoColumns)) continue;
        const QString value = data.values[i];
        if (value.isEmpty() && !f.outputEmpty) continue;
        // Label-less fields show only the value; an empty value with a label prints the label
        // alone, and a filled one prints "label value".
        const QString line = f.withoutLabel    ? value
                             : value.isEmpty() ? text(kLabels[i])
                                               : text(kLabels[i]) + QLatin1Char(' ') + value;
        (f.column == 1 ? lines.column1 : lines.column2) << escaped(line);
    }
    return lines;
}

// --- the writer ----------------------------------------------------------------------------------------

THTMLController::~THTMLController() {
    // Closing through Free writes "</HTML>" even when the caller never called Free.
    Free();
}

// Closes any earlier file first, resets the error and writes "<HTML>" as the first line. If
// opening fails, nothing stays open and later writes are ignored.
bool THTMLController::Create(const QString& path) {
    Free();
    m_error = 0;
    m_file = new QFile(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete m_file;
        m_file = nullptr;
        return false;
    }
    SetHTMLSyntax(QStringLiteral("<HTML>"));
    return true;
}

void THTMLController::SetHTMLSyntax(const QString& line) {
    // After the first error every further line is dropped; empty lines are never written.
    if (!m_file || m_error != 0 || line.isEmpty()) return;
    const QByteArray bytes = latin1Line(line) + '\n';
    // A short write records the file's error code, or -1 when the file reports none, so a nonzero
    // error always means failure.
    if (m_file->write(bytes) != bytes.size()) SetError(int(m_file->error()) ? int(m_file->error()) : -1);
}

void THTMLController::SetError(int code) {
    // Keeps only the first error, so the reported code names the original cause.
    if (m_error == 0) m_error = code;
}

// Writes the closing tag, records a flush failure unless an error is already set, and then closes.
// A second call returns at once because m_file is null.
void THTMLController::Free() {
    if (!m_file) return;
    SetHTMLSyntax(QStringLiteral("</HTML>"));
    if (!m_file->flush() && m_error == 0) SetError(int(m_file->error()) ? int(m_file->error()) : -1);
    m_file->close();
    delete m_file;
    m_file = nullptr;
}

namespace {

// The page, step by step; every line goes through the controller.
class PageWriter {
public:
    // Precomputes the frame colour, the content width (page width minus 30) and the clamped
    // generation count. The picture name is only set when a picture position is chosen.
    PageWriter(THTMLController& out, const THTMLINI& s, const HtmlPageData& d, const TextSource& text,
               const PageOptions& o, const QString& folder)
        : w(out), s(s), d(d), text(text), o(o), folder(folder) {
        frame = colourHex(colourValue(s.Rahmenfarbe, o.customColourPrefix));
        width = QString::number(s.Seitenbreite - 30);
        generations = std::clamp(s.AnzahlGenerationen, kMinGenerations, kMaxGenerations);
        pictureName = s.BildPos != PictureNone ? safePictureName(d.picture) : QString();
    }

    // The order matters. header opens head and a style comment that styles closes. body opens divs
    // and tables that nameLine, background and footer close again.
    void write() {
        header();
        styles();
        body();
        nameLine();
        picture();
        headFields();
        pedigree();
        background();
        footer();
    }

private:
    void line(const QString& l) { w.SetHTMLSyntax(l); }

    QString colour(const QString& entry) const { return colourHex(colourValue(entry, o.customColourPrefix)); }

    // The title is cut to 255 characters before escaping, so the escaped text can be longer.
    void header() {
        line(QStringLiteral(" <head>"));
        line(
            QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"));
        line(QStringLiteral("  <meta name=\"GENERATOR\" content=\"%1\">").arg(escaped(o.generator)));
        const QString title = (QStringLiteral("Stammbaum für ") + d.name).left(255);
        line(QStringLiteral("  <title>") + escaped(title) + QStringLiteral("</title>"));
        line(QStringLiteral("  <style type=\"text/css\">"));
        line(QStringLiteral("  <!-- "));
    }

    void styles() {
        // Position 1 uses one left-aligned container. Any other value centres an inner container
        // inside a full-width one, and footer closes the extra div for that case.
        if (s.Position == 1) {
            line(QStringLiteral("  #container {"));
            line(QStringLiteral("  margin: left;"));
            line(QStringLiteral("  width: ") + width + QLatin1Char(';'));
            line(QStringLiteral("  }"));
        } else {
            line(QStringLiteral("  #container1 {"));
            line(QStringLiteral(" text-align:center;"));
            line(QStringLiteral(" margin: auto;"));
            line(QStringLiteral(" width: 100%;"));
            line(QStringLiteral(" }"));
            line(QStringLiteral(" #container2 {"));
            line(QStringLiteral(" text-align:left;"));
            line(QStringLiteral(" margin: auto;"));
            line(QStringLiteral(" width: ") + width + QLatin1Char(';'));
            line(QStringLiteral(" }"));
        }
        line(QStringLiteral("  #d1, #d2{"));
        line(QStringLiteral("  float:left;"));
        line(QStringLiteral("  overflow:auto;"));
        line(QStringLiteral("  position:absolute;"));
        line(QStringLiteral("  top:10;"));
        line(QStringLiteral("  width:") + width + QLatin1Char(';'));
        line(QStringLiteral("  }"));
        line(QStringLiteral("  #d3{"));
        line(QStringLiteral("  position:absolute;"));
        line(QStringLiteral("  width:") + width + QLatin1Char(';'));
        line(QStringLiteral("  }"));
        line(QStringLiteral("-->"));
        line(QStringLiteral("</style>"));
        line(QStringLiteral(" </head>"));
    }

    // Hintergrundart 1 uses a background picture by bare file name in the page's folder; any other
    // value uses the background colour.
    void body() {
        if (s.Hintergrundart == 1)
            line(QStringLiteral("<body link=\"#0000FF\" vlink=\"#800080\"  background=\"%1\">")
                     .arg(escaped(safePictureName(s.HintergrundBild))));
        else
            line(QStringLiteral("<body link=\"#0000FF\" vlink=\"#800080\"  bgcolor=\"%1\">")
                     .arg(colour(s.Hintergrundfarbe)));
        if (s.Position == 1) {
            line(QStringLiteral("<div id=\"container\" >"));
        } else {
            line(QStringLiteral("<div id=\"container1\" >"));
            line(QStringLiteral("<div id=\"container2\" >"));
        }
        // With Autohoehe the content block takes its height from its content; otherwise it is
        // fixed at Seitenhoehe.
        if (s.Autohoehe)
            line(QStringLiteral("<div id=\"d1\" style=\"z-index:2;\">"));
        else
            line(QStringLiteral("<div id=\"d1\" style=\"z-index:2;height:%1;\">").arg(s.Seitenhoehe));
        const QString border = QStringLiteral("border-color:%1;border-width:%2px;border-style:solid;");
        // The outer table has a 3 px frame and the inner ones 1 px. The outer table stays open
        // until background writes its closing tag.
        line(QStringLiteral("<table style=\"%1\" width=\"100%\" >").arg(border.arg(frame).arg(3)));
        line(QStringLiteral(" <tr>"));
        line(QStringLiteral(" <th width=\"100%\" style=\"%1\">").arg(border.arg(frame).arg(1)));
        line(QStringLiteral(" <table style=\"%1\" width=\"100%\">").arg(border.arg(frame).arg(1)));
        line(QStringLiteral(" <tr><th width=\"100%\" style=\"%1\">").arg(border.arg(frame).arg(1)));
    }

    void nameLine() {
        line(QStringLiteral("  <B><FONT FACE=\"%1\" SIZE=%2>")
                 .arg(escaped(s.SchriftNameFont), fontSize(s.SchriftNameSize)));
        // Titled animals can be shown in pure red instead of the configured name colour; titles
        // precede the name with one space.
        const QString nameColour = d.titleRed ? colourHex(0xFF0000) : colour(s.SchriftNameColor);
        const QString titles = d.titles.isEmpty() ? QString() : d.titles + QLatin1Char(' ');
        line(QStringLiteral("<font color=\"%1\">").arg(nameColour));
        line(escaped(titles + d.name));
        line(QStringLiteral("</font>"));
        line(QStringLiteral("</FONT></B><BR>"));
        line(QStringLiteral("</th> </tr> </table> "));
        line(QStringLiteral(" </br> "));
    }

    // The displayed size of a picture: scaled into the box when its file lies in the page's folder.
    QSize displayed(const QString& name, const QSize& box) const {
        // A file missing from the page's folder keeps the configured box size unchanged.
        const QString inFolder = QDir(folder).filePath(name);
        if (!QFileInfo::exists(inFolder)) return box;
        return fitInto(pictureSize(inFolder), box);
    }

    // Only the "above" position is written here; side pictures are placed in headFields.
    void picture() {
        if (s.BildPos != PictureAbove || pictureName.isEmpty()) return;
        const QSize size = displayed(pictureName, QSize(s.BildWeite, s.BildHoehe));
        const QString n = escaped(pictureName);
        // The img tag spans two output lines; the alt text is the file name followed by "not
        // found".
        line(QStringLiteral("<a style=\"\" href=\"%1\">  <img src=\"%1\" alt=\"%1 not found").arg(n));
        line(QStringLiteral("\" width=\"%1\" height=\"%2\" style=\"border:none;\"></a>")
                 .arg(size.width())
                 .arg(size.height()));
        line(QStringLiteral(" <BR> "));
    }

    void headFields() {
        const HeadLines head = headLines(s, d, text);
        line(QStringLiteral(" <table border=\"0\" cellpadding=\"0\" cellspacing=\"3\" width=\"100%\">"));
        line(QStringLiteral(" <COL width=50%><COL width=50%>"));
        const QString cell = QStringLiteral("<TD><font face=\"%1\" size=%2 color=\"%3\">%4</FONT></TD>");
        const QString font = escaped(s.SchriftKatzeFont), size = fontSize(s.SchriftKatzeSize),
                      fontColour = colour(s.SchriftKatzeColor);
        const auto cellOf = [&](const QStringList& column, int k) {
            return k < column.size() ? cell.arg(font, size, fontColour, column[k])
                                     : QStringLiteral("<TD></TD>");
        };
        // A side picture needs both a left or right position and a usable file name; otherwise
        // both text columns are used.
        const bool side = (s.BildPos == PictureLeft || s.BildPos == PictureRight) && !pictureName.isEmpty();
        QString pictureCell;
        if (side) {
            const QSize sz = displayed(pictureName, QSize(s.BildWeite, s.BildHoehe));
            const QString n = escaped(pictureName);
            // The picture cell spans all column-1 rows, so it appears only in the first row.
            pictureCell =
                QStringLiteral("<TD rowspan=\"%1\"> <a href=\"%2\">  <img src=\"%2\" alt=\"%2 not found")
                    .arg(head.column1.size())
                    .arg(n);
            pictureCell +=
                QStringLiteral("\" width=\"%1\" height=\"%2\"  ></TD>").arg(sz.width()).arg(sz.height());
        }
        // With a side picture only column 1 sets the row count; otherwise the longer column does,
        // and the shorter one is padded with empty cells.
        const int rows =
            side ? int(head.column1.size()) : int(std::max(head.column1.size(), head.column2.size()));
        for (int k = 0; k < rows; ++k) {
            QString row = QStringLiteral("<tr> ");
            if (side && k == 0 && s.BildPos == PictureLeft) row += pictureCell;
            row += cellOf(head.column1, k);
            if (side && k == 0 && s.BildPos == PictureRight) row += pictureCell;
            if (!side) row += cellOf(head.column2, k);
            line(row);
            line(QStringLiteral("</tr> "));
        }
        line(QStringLiteral(" </table> "));
        line(QStringLiteral(" <HR Align=\"Left\" Size=2 width=\"100%\"Color=\"%1\">").arg(frame));
    }

    // Generations 1 to 4 have their own text numbers; later ones read as "5. " plus text 1483.
    QString heading(int g) const {
        switch (g) {
        case 1:
            return text(413);
        case 2:
            return text(1273);
        case 3:
            return text(1274);
        case 4:
            return text(1484);
        default:
            return QString::number(g) + QStringLiteral(". ") + text(1483);
        }
    }

    void headingRow() {
        line(QStringLiteral("   <tr>"));
        for (int g = 1; g <= generations; ++g) {
            line(QStringLiteral("    <td style=\"border-color:%1;border-width:1px;border-style:solid;\">")
                     .arg(frame));
            line(QStringLiteral("<font face=\"%1\" size=%2color=\"%3\">")
                     .arg(escaped(s.SchriftStbFont), fontSize(s.SchriftStbSize), colour(s.SchriftStbColor)));
            line(escaped(heading(g)));
            line(QStringLiteral("</font>"));
            line(QStringLiteral("    </td>"));
        }
        line(QStringLiteral("  </tr>"));
    }

    // A cell spans 2^(generations - generation) rows, e.g. with 4 generations a parent spans 8
    // rows and a great-great-grandparent 1. The width is 100/generations percent in whole numbers:
    // 25% for 4 and 33% for 3.
    void ancestorCell(int position, int generation) {
        const int span = 1 << (generations - generation);
        line(QStringLiteral("    <td style=\"border-color:%1;border-width:1px;border-style:solid;\"")
                 .arg(frame));
        line(QStringLiteral("     valign=\"middle\" rowspan=\"%1\" width=\"%2%\" height=\"0\">")
                 .arg(span)
                 .arg(100 / generations));
        // Positions beyond the data, e.g. when no ancestors were read, count as unknown.
        const HtmlAncestor* a = position < d.ancestors.size() ? &d.ancestors[position] : nullptr;
        QString content;
        if (a && a->found)
            content = a->lines.join(QString());
        else
            content = QStringLiteral("<font color=\"%1\">%2")
                          .arg(colour(s.SchriftStbColor),
                               s.englishPage() ? QStringLiteral("unknown") : QStringLiteral("unbekannt"));
        line(QStringLiteral("     <font face=\"%1\" size=%2>")
                 .arg(escaped(s.SchriftStbFont), fontSize(s.SchriftStbSize)) +
             content + QStringLiteral("</font>"));
        // Ancestor pictures appear only for parents and grandparents, only when BildGen is set,
        // and only for found ancestors.
        if (a && a->found && s.BildGen && generation <= 2) {
            const QString name = safePictureName(a->picture);
            if (!name.isEmpty()) {
                QSize size(s.BildGenWeite, s.BildGenHoehe);
                QSize picture = pictureSize(a->picture);
                // The size comes from the stored path first; if that cannot be read, the copy in
                // the page's folder is tried.
                if (!picture.isValid()) picture = pictureSize(QDir(folder).filePath(name));
                size = fitInto(picture, size);
                const QString n = escaped(name);
                line(QStringLiteral("<BR><a href=\"%1\"> <img src=\"%1\" alt=\"%1 not found").arg(n));
                line(QStringLiteral("\" width=\"%1\" height=\"%2\"   align=\"right\"></a><BR>")
                         .arg(size.width())
                         .arg(size.height()));
            }
        }
        line(QStringLiteral("    </td>"));
    }

    // The table has 2^generations rows. Row r gets the cell of generation g only when r is a
    // multiple of its span, at position 2^g + r/span. With 3 generations, row 0 holds positions 2,
    // 4 and 8, row 1 holds 9, row 2 holds 5 and 10, and row 4 holds 3, 6 and 12. The heading row
    // is written above and below.
    void pedigree() {
        line(QStringLiteral("  <table  style=\"border-color:%1;border-width:%2px;border-style:solid;\"")
                 .arg(frame)
                 .arg(3));
        line(QStringLiteral("         cellpadding=\"%1\"").arg(1));
        line(QStringLiteral("         cellspacing=\"%1\"").arg(1));
        line(QStringLiteral("         width=\"100%\">"));
        headingRow();
        const int rows = 1 << generations;
        for (int r = 0; r < rows; ++r) {
            line(QStringLiteral("   <tr>"));
            for (int g = 1; g <= generations; ++g) {
                const int span = 1 << (generations - g);
                if (r % span != 0) continue;
                ancestorCell((1 << g) + r / span, g);
            }
            line(QStringLiteral("   </tr>"));
        }
        headingRow();
        line(QStringLiteral("  </table>"));
    }

    // Closes the outer frame table and the content block d1, then writes the background layer d2.
    // The transparency percentage is clamped to 0..100 and becomes opacity 100 - t; unparsable
    // text counts as 0, i.e. fully opaque without opacity styles.
    void background() {
        line(QStringLiteral("</table>"));
        line(QStringLiteral("</div>"));
        bool ok = false;
        const int t = std::clamp(s.StbTransparenz.trimmed().toInt(&ok), 0, 100);
        const int opacity = 100 - (ok ? t : 0);
        QString l = QStringLiteral("<div id=\"d2\" style=\"z-index:1;");
        if (s.StbArt == 1)
            l += QStringLiteral(" background-image:url(%1);").arg(escaped(safePictureName(s.StbBild)));
        else
            l += QStringLiteral(" background-color:%1;").arg(colour(s.Stbfarbe));
        if (opacity > 99)
            l += QStringLiteral("\">");
        else
            l += QStringLiteral("-moz-opacity:0.%1; opacity:0.%1; filter:alpha(opacity=%2);\">")
                     .arg(opacity, 2, 10, QLatin1Char('0'))
                     .arg(opacity);
        line(l);
        line(QStringLiteral("</div>"));
    }

    // The credit block d3 is positioned by the script just below d1, and d2 gets d1's height, so
    // the background layer spans the content. The container divs are closed here, with one more
    // when Position is not 1.
    void footer() {
        line(QStringLiteral("<div id=\"d3\" >"));
        line(QStringLiteral("<table border=\"0\" width=\"100%\">"));
        const QString product = escaped(o.product);
        const QString site = o.makerSite.trimmed();
        const QString credit =
            site.isEmpty() ? product : QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped(site), product);
        line(QStringLiteral(" <th font size=\"2\" > Created by ") + credit + QStringLiteral("</th>"));
        line(QStringLiteral("</table>"));
        line(QStringLiteral("</div>"));
        line(QStringLiteral("</div>"));
        if (s.Position != 1) line(QStringLiteral("</div>"));
        line(QStringLiteral("<script language=\"JavaScript\">"));
        line(QStringLiteral("<!--"));
        line(QStringLiteral(
            "document.getElementById('d2').style.height = document.getElementById('d1').offsetHeight;"));
        line(QStringLiteral(
            "document.getElementById('d3').style.top = document.getElementById('d1').offsetHeight+10;"));
        line(QStringLiteral("//-->"));
        line(QStringLiteral("</script> "));
        line(QStringLiteral("</body>"));
    }

    THTMLController& w;
    const THTMLINI& s;
    const HtmlPageData& d;
    const TextSource& text;
    const PageOptions& o;
    QString folder;
    QString frame;
    QString width;
    int generations = 4;
    QString pictureName;
};

} // namespace

// A missing target folder and a file that cannot be created are reported before anything is
// written. Free is called explicitly so that errors from the closing tag and flush are in error()
// before the result is built; otherwise the result keeps its default outcome.
PageResult writePage(const QString& path, const THTMLINI& settings, const HtmlPageData& data,
                     const TextSource& text, const PageOptions& options) {
    PageResult result;
    const QFileInfo info(path);
    if (!info.dir().exists()) {
        result.outcome = PageResult::MissingFolder;
        return result;
    }
    THTMLController out;
    if (!out.Create(path)) {
        result.outcome = PageResult::CannotCreate;
        return result;
    }
    PageWriter(out, settings, data, text, options, info.absolutePath()).write();
    out.Free();
    if (out.error() != 0) {
        result.outcome = PageResult::WriteError;
        result.errorCode = out.error();
    }
    return result;
}

} // namespace qv::html
