/*
 * Turns the tables of the animal database into semicolon-separated text lines, one export step at
 * a time, and writes them as Windows-1252 bytes with CR LF endings. lines dispatches each
 * ExportStep to a builder that queries in key order and reads columns by name through Row.
 * animalLines preloads lookup hashes for names, addresses, titles, traits and pictures, so no
 * animal row needs a further query. In online mode, animal lines carry raw numbers instead of
 * looked-up names and add extra columns. choosePicture picks the file to send, and the
 * bilderupload helpers record sent files by name, size and modification time.
 */
#include "CsvExport.h"

#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace qv {

namespace {

// Every value is followed by this character, the last one included, so line turns {a, b} into
// a;b;. clean rewrites it inside values so it never splits a column.
constexpr QChar kSeparator = u';';
// Compared against the picture file's size in online mode; a larger jpg is not eligible.
constexpr qint64 kMaxOnlinePicture = 1000000;

// One row of a query, read by field name.
class Row {
public:
    // Holds a reference to the query, so a Row must not outlive it. A field the query lacks reads
    // as null: empty text, number 0.
    Row(const Query& q, int row) : m_q(q), m_row(row) {}
    QVariant raw(const char* name) const {
        const int c = m_q.fieldIndex(QString::fromUtf8(name));
        return c < 0 ? QVariant() : m_q.value(m_row, c);
    }
    QString text(const char* name) const {
        const QVariant v = raw(name);
        return v.isNull() ? QString() : v.toString();
    }
    QString cleaned(const char* name) const { return CsvExport::clean(text(name)); }
    QString memo(const char* name) const { return CsvExport::flatten(CsvExport::clean(text(name))); }
    qint64 number(const char* name) const { return raw(name).toLongLong(); }
    QString integer(const char* name) const { return QString::number(number(name)); }
    // Only the first ten characters are parsed, so a stored 2020-05-01 12:00:00 yields 1 May 2020;
    // other text gives an invalid date.
    QDate dateValue(const char* name) const { return QDate::fromString(text(name).left(10), Qt::ISODate); }
    QString date(const char* name) const { return Field::dateText(dateValue(name)); }
    // Stored as 0/1; empty stays empty.
    QString boolean(const char* name) const {
        const QVariant v = raw(name);
        if (v.isNull() || v.toString().isEmpty()) return {};
        const QString t = v.toString();
        // Only 0, False and Falsch count as false; any other non-empty text, such as 2 or True,
        // writes 1.
        const bool no =
            t == QLatin1String("0") || t == QLatin1String("False") || t == QLatin1String("Falsch");
        return no ? QStringLiteral("0") : QStringLiteral("1");
    }

private:
    const Query& m_q;
    int m_row;
};

QString line(const QStringList& values) {
    QString s;
    for (const QString& v : values)
        s += v + kSeparator;
    return s;
}

// Primary key order of a catalogue table, as "a, b".
QString orderOf(const QString& table, const QStringList& fields = {}) {
    // Explicit fields win over the catalogue's primary key. Each name is double-quoted, so {Katze,
    // LaufendeNummer} gives "Katze", "LaufendeNummer".
    QStringList f = fields;
    if (f.isEmpty())
        if (const TableDef* def = catalogue::find(table)) f = def->primaryKey;
    QStringList quoted;
    for (const QString& name : f)
        quoted << u'"' + name + u'"';
    return quoted.join(QStringLiteral(", "));
}

// Builds a key-to-text map for a whole table. Rows come in primary-key order and the first row per
// key wins, so for judgements keyed by animal the earliest by key order is kept.
QHash<qint64, QString> mapOf(Database& db, const QString& table, const char* key, const char* value) {
    QHash<qint64, QString> m;
    Query q(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderOf(table)));
    q.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        const Row r(q, i);
        const qint64 k = r.number(key);
        if (!m.contains(k)) m.insert(k, r.text(value));
    }
    return m;
}

} // namespace

// A semicolon becomes - and a double quote a space, so a;b"c becomes a-b c and the line format
// stays intact.
QString CsvExport::clean(const QString& text) {
    QString s = text;
    s.replace(u';', u'-');
    s.replace(u'"', u' ');
    return s;
}

// Keeps a multi-line memo inside one record; each CR and each LF becomes its own space, so a CR LF
// pair leaves two spaces.
QString CsvExport::flatten(const QString& text) {
    QString s = text;
    for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(0xFF)})
        s.replace(c, u' ');
    return s;
}

QByteArray CsvExport::encode(const QString& text) {
    // 0x80..0x9F hold these characters in Windows-1252; 0xA0..0xFF are Latin-1.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // ASCII and 0xA0..0xFF pass through as the same byte value, so é (U+00E9) becomes 0xE9;
        // U+0080..U+009F are not passed through.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        // Anything the table does not match is written as ?; zero entries are skipped, so no
        // character maps to those bytes.
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (high[k] && high[k] == c) byte = char(0x80 + k);
        // A character outside the basic plane is one "?", not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out += byte;
    }
    return out;
}

QString CsvExport::sexText(const QString& code, ExportLanguage language) {
    // Dutch exports get an empty sex value. Codes are trimmed first, so " 2" gives w, or f for
    // English; codes other than 1 to 4 give empty.
    if (language == ExportLanguage::Dutch) return {};
    const bool en = language == ExportLanguage::English;
    const QString c = code.trimmed();
    if (c == QLatin1String("1")) return QStringLiteral("m");
    if (c == QLatin1String("2")) return en ? QStringLiteral("f") : QStringLiteral("w");
    if (c == QLatin1String("3")) return QStringLiteral("m/k");
    if (c == QLatin1String("4")) return en ? QStringLiteral("f/k") : QStringLiteral("w/k");
    return {};
}

QString CsvExport::onlinePrefix(ExportStep step) {
    // Litters and Matings share one prefix; a step outside the listed cases returns empty.
    switch (step) {
    case ExportStep::Animals:
        return QStringLiteral("ID");
    case ExportStep::Addresses:
        return QStringLiteral("ad");
    case ExportStep::Breeds:
        return QStringLiteral("ra");
    case ExportStep::Colours:
        return QStringLiteral("fa");
    case ExportStep::Traits:
        return QStringLiteral("me");
    case ExportStep::AnimalTraits:
        return QStringLiteral("mk");
    case ExportStep::Litters:
    case ExportStep::Matings:
        return QStringLiteral("zb");
    }
    return {};
}

bool CsvExport::validCustomerNumber(const QString& number) {
    // Accepts up to 20 ASCII letters or digits, the empty string included; spaces, umlauts or a
    // 21st character fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{0,20}$"));
    return pattern.match(number).hasMatch();
}

// Each line is encoded and ended with CR LF. On the first failure, error receives the file's error
// text when given and false is returned; lines already written stay in the file.
bool CsvExport::writeFile(const QString& path, const QStringList& lines, bool append, QString* error) {
    QFile f(path);
    if (!f.open(append ? QIODevice::WriteOnly | QIODevice::Append
                       : QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = f.errorString();
        return false;
    }
    for (const QString& l : lines)
        if (f.write(encode(l) + "\r\n") < 0) {
            if (error) *error = f.errorString();
            return false;
        }
    if (!f.flush()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

namespace {
QString stamp(const QDateTime& t) {
    // Local time without zone, to the second; both upload helpers format through here, so a stored
    // stamp compares equal as text.
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
} // namespace

bool CsvExport::pictureUploaded(Database& db, const QString& name, qint64 size, const QDateTime& modified) {
    // Without the upload table, nothing counts as uploaded.
    if (!db.tableExists(tables::bilderupload)) return false;
    Query q(db,
            QStringLiteral("SELECT 1 FROM %1 WHERE Name = :n AND Filegroesse = :s AND Aenderungsdatum = :t")
                .arg(tables::bilderupload));
    q.bindValue(QStringLiteral("n"), name);
    q.bindValue(QStringLiteral("s"), size);
    q.bindValue(QStringLiteral("t"), stamp(modified));
    q.open();
    return !q.isEmpty();
}

void CsvExport::notePictureUploaded(Database& db, const QString& name, qint64 size,
                                    const QDateTime& modified) {
    Query q(db, QStringLiteral("INSERT INTO %1 (Name, Filegroesse, Aenderungsdatum) VALUES (:n, :s, :t)")
                    .arg(tables::bilderupload));
    q.bindValue(QStringLiteral("n"), name.left(100));
    q.bindValue(QStringLiteral("s"), size);
    q.bindValue(QStringLiteral("t"), stamp(modified));
    q.exec();
}

// preferred is a 1-based position in paths; 0 or less takes the first eligible picture. Example,
// online with paths [a.png, b.jpg] and preferred 0: a.png fails the jpg test, so the loop goes on
// to b.jpg, which becomes both path and shown. With preferred 2, index 1 is examined last and sets
// shown even when it is not eligible, while path keeps an earlier eligible picture, if any.
PictureChoice CsvExport::choosePicture(const QStringList& paths, int preferred) const {
    const bool online = m_options.mode == ExportMode::Online;
    PictureChoice choice;
    int candidate = -1;
    // Sets the shown name and says whether the picture may be sent.
    const auto examine = [&](int i) {
        QFileInfo fi(paths[i]);
        // Relative paths resolve against pictureBase, or the data folder when pictureBase is
        // empty.
        if (fi.isRelative())
            fi = QFileInfo(QDir(m_options.pictureBase.isEmpty() ? m_db.dataDir() : m_options.pictureBase)
                               .filePath(paths[i]));
        bool fits = fi.isFile();
        if (fits && online)
            fits = fi.suffix().toLower() == QLatin1String("jpg") && fi.size() <= kMaxOnlinePicture;
        choice.shown = fits ? fi.fileName() : QString();
        // A picture already uploaded keeps its shown name but does not become the path, so it is
        // listed without being sent again.
        const bool eligible = fits && !(online && m_options.uploaded &&
                                        m_options.uploaded(fi.fileName(), fi.size(), fi.lastModified()));
        if (eligible) {
            candidate = i;
            choice.path = fi.absoluteFilePath();
        }
        return eligible;
    };
    if (paths.isEmpty()) return choice;
    examine(0);
    for (int pos = 1; pos <= paths.size(); ++pos) {
        if (preferred <= 0 && candidate >= 0) break;
        if (pos == preferred) {
            examine(pos - 1);
            break;
        }
        if (candidate < 0) examine(pos - 1);
    }
    if (candidate < 0) choice.path.clear();
    return choice;
}

// Returns eleven values for one animal: sex, breed, father, mother, breeder, owner, titles,
// traits, coat, judgement and picture name. An unknown animal number gives an empty list. Each
// value is queried on its own here, unlike the preloaded hashes in animalLines.
QStringList CsvExport::displayFields(qint64 animal) {
    Query q(m_db, QStringLiteral("SELECT * FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    if (q.isEmpty()) return {};
    const Row r(q, 0);
    // The first value of a one-column query, or empty.
    const auto one = [this](const QString& sql, const QVariant& key) {
        Query v(m_db, sql);
        v.bindValue(QStringLiteral("k"), key);
        v.open();
        // Only the first row counts; for the judgement query ordered by LaufendeNr, that is the
        // earliest entry.
        return v.isEmpty() ? QString() : v.value(0).toString();
    };
    const auto list = [this](const QString& sql, qint64 key) {
        Query v(m_db, sql);
        v.bindValue(QStringLiteral("k"), key);
        v.open();
        QStringList out;
        for (const auto& row : v.rows())
            out << row[0].toString();
        return out;
    };
    const auto address = [&](qint64 n) {
        Query a(m_db,
                QStringLiteral("SELECT Vorname, Name FROM %1 WHERE LaufendeNr = :k").arg(tables::adr_dat));
        a.bindValue(QStringLiteral("k"), n);
        a.open();
        if (a.isEmpty()) return QString();
        const QString first = a.value(0).toString(), name = a.value(1).toString();
        // A missing first name gives just the surname, without a leading space.
        return first.isEmpty() ? name : first + u' ' + name;
    };
    const QString nameOf =
        QStringLiteral("SELECT Name FROM %1 WHERE LaufendeNummer = :k").arg(tables::catstamm);
    QStringList traits =
        list(QStringLiteral("SELECT m.Kuerzel FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                            "WHERE k.Katze = :k ORDER BY k.LaufendeNummer")
                 .arg(tables::katzemerkmal, tables::merkmale),
             animal);
    // The trait Stb is left out, as it is in animalLines.
    traits.removeAll(QStringLiteral("Stb"));
    const QStringList titles = list(
        QStringLiteral("SELECT t.Kuerzel FROM %1 h JOIN %2 t ON t.LaufendeNummer = h.Titel WHERE h.Hund = :k "
                       "AND t.Kuerzel <> '' ORDER BY h.Titel, h.LaufendeNummer")
            .arg(tables::titelhund, tables::titelbez),
        animal);
    const QStringList pictures = list(
        QStringLiteral("SELECT Bildpfad FROM %1 WHERE KatzeNr = :k ORDER BY LaufendeNr").arg(tables::bilder),
        animal);
    // For Status 1 the owner is the own name from the options, not an address lookup.
    return {sexText(r.text("Geschlecht"), m_options.language),
            one(QStringLiteral("SELECT RName FROM %1 WHERE RCode = :k").arg(tables::rasse), r.raw("Rasse")),
            one(nameOf, r.raw("Vater")),
            one(nameOf, r.raw("Mutter")),
            address(r.number("Züchter")),
            r.number("Status") == 1 ? m_options.ownFirstName + u' ' + m_options.ownName
                                    : address(r.number("Besitzer")),
            titles.join(u'/'),
            traits.join(QStringLiteral(" / ")),
            one(QStringLiteral("SELECT Bezeichnung FROM %1 WHERE LaufendeNummer = :k").arg(tables::fellart),
                r.raw("Fellart")),
            one(QStringLiteral("SELECT Bewertung FROM %1 WHERE Katze = :k ORDER BY LaufendeNr")
                    .arg(tables::bewert),
                animal),
            choosePicture(pictures, int(r.number("Feld2"))).shown};
}

QStringList CsvExport::lines(ExportStep step, QStringList* picturePaths,
                             const std::function<void(int, int)>& progress) {
    // progress and picturePaths are used only by the Animals step; Breeds, Colours, Traits and
    // AnimalTraits fall to simpleLines.
    switch (step) {
    case ExportStep::Animals:
        return animalLines(picturePaths, progress);
    case ExportStep::Addresses:
        return addressLines();
    case ExportStep::Litters:
        return bookLines(true);
    case ExportStep::Matings:
        return bookLines(false);
    default:
        return simpleLines(step);
    }
}

QStringList CsvExport::animalLines(QStringList* picturePaths, const std::function<void(int, int)>& progress) {
    const bool online = m_options.mode == ExportMode::Online;
    // Loaded once for the whole export, so each animal row reads only hashes.
    const QHash<qint64, QString> breeds = mapOf(m_db, tables::rasse, "RCode", "RName");
    const QHash<qint64, QString> names = mapOf(m_db, tables::catstamm, "LaufendeNummer", "Name");
    const QHash<qint64, QString> coats = mapOf(m_db, tables::fellart, "LaufendeNummer", "Bezeichnung");
    const QHash<qint64, QString> judgements = mapOf(m_db, tables::bewert, "Katze", "Bewertung");
    QHash<qint64, QString> addresses;
    {
        Query q(m_db, QStringLiteral("SELECT * FROM %1").arg(tables::adr_dat));
        q.open();
        for (int i = 0; i < q.recordCount(); ++i) {
            const Row r(q, i);
            const QString first = r.text("Vorname"), name = r.text("Name");
            // Unlike mapOf, a later row with the same number replaces an earlier one here.
            addresses.insert(r.number("LaufendeNr"), first.isEmpty() ? name : first + u' ' + name);
        }
    }
    QHash<qint64, QStringList> titles, traits, pictures;
    {
        Query q(m_db,
                QStringLiteral("SELECT h.Hund, t.Kuerzel FROM %1 h JOIN %2 t ON t.LaufendeNummer = h.Titel "
                               "ORDER BY h.Hund, h.Titel, h.LaufendeNummer")
                    .arg(tables::titelhund, tables::titelbez));
        q.open();
        for (const auto& r : q.rows())
            if (!r[1].toString().isEmpty()) titles[r[0].toLongLong()] << r[1].toString();
        Query m(m_db, QStringLiteral(
                          "SELECT k.Katze, m.Kuerzel FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                          "ORDER BY k.Katze, k.LaufendeNummer")
                          .arg(tables::katzemerkmal, tables::merkmale));
        m.open();
        for (const auto& r : m.rows())
            if (r[1].toString() != QLatin1String("Stb")) traits[r[0].toLongLong()] << r[1].toString();
        Query b(m_db, QStringLiteral("SELECT KatzeNr, Bildpfad FROM %1 ORDER BY KatzeNr, LaufendeNr")
                          .arg(tables::bilder));
        b.open();
        for (const auto& r : b.rows())
            pictures[r[0].toLongLong()] << r[1].toString();
    }

    // A chosen animalOrder gets LaufendeNummer appended as the last key, so rows with equal sort
    // values still come out in a fixed order; without one, the primary key is used.
    Query q(m_db,
            QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                .arg(tables::catstamm,
                     orderOf(tables::catstamm,
                             m_options.animalOrder.isEmpty()
                                 ? QStringList()
                                 : m_options.animalOrder + QStringList{QStringLiteral("LaufendeNummer")})));
    q.open();
    QStringList out;
    const int total = q.recordCount();
    for (int i = 0; i < total; ++i) {
        const Row r(q, i);
        const qint64 id = r.number("LaufendeNummer");
        QStringList v;
        // Online lines add the animal number here and IDCode, breeder, owner, breed and judgement
        // below, six columns more than offline. They write raw sex codes and parent numbers where
        // offline lines write looked-up texts.
        if (online) v << r.integer("LaufendeNummer");
        v << r.cleaned("Name") << r.cleaned("Zwinger");
        v << (online ? r.text("Geschlecht") : sexText(r.text("Geschlecht"), m_options.language));
        v << r.date("GebDatum") << r.cleaned("Rufname") << clean(breeds.value(r.number("Rasse")))
          << r.cleaned("FellFarbe") << r.cleaned("Augenfarbe") << r.cleaned("Zuchtbuchnummer1")
          << r.cleaned("Zuchtbuchnummer2") << r.cleaned("Zuchtbuchnummer3");
        if (online)
            v << r.integer("Vater") << r.integer("Mutter");
        else
            v << clean(names.value(r.number("Vater"))) << clean(names.value(r.number("Mutter")));
        if (m_options.breederOwner) {
            const QString owner = r.number("Status") == 1 ? m_options.ownFirstName + u' ' + m_options.ownName
                                                          : addresses.value(r.number("Besitzer"));
            v << clean(addresses.value(r.number("Züchter"))) << clean(owner);
        } else {
            // Disabled options still write empty values, so every later column keeps its position.
            v << QString() << QString();
        }
        v << clean(titles.value(id).join(u'/')) << r.cleaned("ChipNr");
        v << (m_options.traits ? traits.value(id).join(QStringLiteral(" / ")) : QString());
        v << r.cleaned("Blutgruppe");
        const QDate death = r.dateValue("Toddatum");
        // A death date equal to exactly this date is written empty; any other date goes through
        // Field::dateText.
        v << (death == QDate(1899, 12, 30) ? QString() : Field::dateText(death));
        v << r.cleaned("Wurfzahl") << r.cleaned("TaetoNr") << coats.value(r.number("Fellart"))
          << r.text("Rute") << QString() << r.text("Gencode") << QString() << QString();
        if (online) v << r.text("IDCode");
        v << r.cleaned("Tests");
        v << (m_options.remarks ? r.memo("Bemerkung") : QString());
        if (m_options.pictures) {
            const PictureChoice p = choosePicture(pictures.value(id), int(r.number("Feld2")));
            v << p.shown;
            // picturePaths gets only non-empty paths, in animal order; the shown name is written
            // even when there is no path.
            if (!p.path.isEmpty() && picturePaths) picturePaths->append(p.path);
        } else {
            v << QString();
        }
        if (online) {
            v << r.integer("Züchter") << r.integer("Besitzer") << r.integer("Rasse");
            QString judgement = clean(judgements.value(id));
            // Leading spaces are stripped, and CR, LF and 0xFF are removed outright rather than
            // turned into spaces as flatten does.
            judgement.remove(QRegularExpression(QStringLiteral("^ +")));
            for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(0xFF)})
                judgement.remove(c);
            v << flatten(judgement);
        }
        v << r.date("zzlDatum") << r.cleaned("Gewicht") << r.cleaned("Groesse");
        out << line(v);
        // Reported after each row, so the last call is (total, total); an empty table reports
        // nothing.
        if (progress) progress(i + 1, total);
    }
    return out;
}

QStringList CsvExport::addressLines() {
    Query q(m_db,
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tables::adr_dat, orderOf(tables::adr_dat)));
    q.open();
    QStringList out;
    for (int i = 0; i < q.recordCount(); ++i) {
        const Row r(q, i);
        // Columns: number, twelve cleaned text fields, then birthday, flattened remark and the
        // membership fields; Abonnent is written as 0 or 1 through Row::boolean.
        QStringList v{r.integer("LaufendeNr")};
        for (const char* f : {"Name", "Vorname", "Strasse", "Plz", "Ort", "Land", "Telefon", "Telefax",
                              "Handy", "email", "Homepage", "Zwinger"})
            v << r.cleaned(f);
        v << r.date("Geburtstag") << r.memo("Bemerkung") << r.cleaned("Anrede") << r.cleaned("Status")
          << r.integer("Rasse") << r.boolean("Abonnent") << r.date("Eintritt") << r.date("Austritt")
          << r.date("Gekuendigt") << r.cleaned("MitgliedsNr") << r.cleaned("ZwingerNr");
        out << line(v);
    }
    return out;
}

QStringList CsvExport::simpleLines(ExportStep step) {
    // Any step other than Breeds, Colours and Traits reads the animal-trait table.
    const QString table = step == ExportStep::Breeds    ? tables::rasse
                          : step == ExportStep::Colours ? tables::farbe
                          : step == ExportStep::Traits  ? tables::merkmale
                                                        : tables::katzemerkmal;
    // Animal traits are ordered by animal, then entry number, instead of by the table's primary
    // key.
    const QStringList order = step == ExportStep::AnimalTraits
                                  ? QStringList{QStringLiteral("Katze"), QStringLiteral("LaufendeNummer")}
                                  : QStringList();
    Query q(m_db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderOf(table, order)));
    q.open();
    QStringList out;
    for (int i = 0; i < q.recordCount(); ++i) {
        const Row r(q, i);
        QStringList v;
        switch (step) {
        case ExportStep::Breeds:
            v << r.integer("RCode") << r.cleaned("RName") << r.cleaned("RKurzname") << r.cleaned("RNameEng");
            break;
        case ExportStep::Colours:
            v << r.integer("LaufendeNummer") << r.cleaned("Farbnummer") << r.cleaned("Farbname")
              << r.cleaned("Rasseinfo");
            break;
        case ExportStep::Traits:
            v << r.integer("LaufendeNummer") << r.cleaned("Bezeichnung") << r.text("farbe")
              << r.cleaned("Kuerzel");
            break;
        default:
            v << r.integer("LaufendeNummer") << r.cleaned("Katze") << r.cleaned("Merkmal");
            break;
        }
        out << line(v);
    }
    return out;
}

QStringList CsvExport::bookLines(bool litters) {
    const QString table = litters ? tables::wurfbuch : tables::deckbuch;
    Query q(m_db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderOf(table)));
    q.open();
    QStringList out;
    for (int i = 0; i < q.recordCount(); ++i) {
        const Row r(q, i);
        QStringList v{r.integer("LaufendeNummer"), r.cleaned("Katze")};
        if (litters) {
            v << r.date("BeginnRollig") << r.date("Decktermin") << r.date("Wurftag") << r.integer("Kater")
              << r.memo("Bemerkung");
            for (const char* f : {"Wurfstaerke", "Totgeboren", "Verendet", "Ammenaufzucht", "Endabnahme"})
                v << r.cleaned(f);
            v << r.memo("Verfassung") << r.date("Besichtam") << r.cleaned("Besichtvon") << r.date("Abnahmeam")
              << r.cleaned("Abnahmevon") << r.date("Decktermin2") << r.cleaned("Wurfbez")
              << r.boolean("Kennzeichen") << r.cleaned("Verblieben") << r.cleaned("Eingeschlaefert");
        } else {
            // Matings fill the litter-only columns with empty values so both books have 22
            // columns: Erfolge sits where litters hold Verfassung, and the nine values after it
            // stay empty.
            v << QString() << r.date("Decktermin") << r.date("Wurftag") << r.integer("Kater")
              << r.memo("Bemerkung");
            for (int k = 0; k < 5; ++k)
                v << QString();
            v << r.cleaned("Erfolge");
            for (int k = 0; k < 9; ++k)
                v << QString();
        }
        out << line(v);
    }
    return out;
}

} // namespace qv
