/*
 * Reads a CSV file of animals and adds them to the register, either as a preview or as a full
 * import. Both `preview` and `run` first strip a UTF-8 byte order mark and decode the bytes as
 * UTF-8 or Windows-1252. They then pick the separator, split the text into records, and give the
 * program's own header-less export a header row. `run` goes on to map header titles (or a user
 * mapping) to fields and loads the register's breeds, animals and addresses into hashes keyed by
 * `key()`. It turns each row into an `Animal`, or refuses it, or counts it as already present. It
 * then links sire and dam to new animals, register animals or newly made ancestors, rejects parent
 * loops, and writes everything in one transaction. The progress callback gets percentages; when it
 * returns false the import stops, and nothing is written.
 */
#include "CsvImport.h"

#include "pedigree/ExactInbreeding.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>
#include <map>
#include <optional>

namespace qv {

namespace {

// A text of the import in the language asked for: English, German, Dutch.
QString say(CheckLanguage language, const char* english, const char* german, const char* dutch) {
    // Any language other than German or Dutch gets the English text; the literals are read as
    // UTF-8, so umlauts and the typographic quotes survive.
    return QString::fromUtf8(language == CheckLanguage::German  ? german
                             : language == CheckLanguage::Dutch ? dutch
                                                                : english);
}

// --- reading the file
// ---------------------------------------------------------------------------------------

// The offset of the first byte that is not valid UTF-8, or -1.
qsizetype firstInvalidUtf8(const QByteArray& d) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData());
    const qsizetype n = d.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        // The lead byte sets the sequence length: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is
        // 3, 11110xxx is 4. A stray continuation byte or a byte from 0xF8 up gives 0 and stops
        // here; for example 0xC3 >> 5 is 6, so it starts a 2-byte sequence.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the data is reported at its lead byte.
        if (!len || i + len > n) return i;
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return i;
        // Lead bytes 0xC0 and 0xC1 could only encode characters below 0x80, so they are rejected
        // even with a valid continuation byte.
        if (len == 2 && c < 0xC2) return i; // overlong
        i += len;
    }
    return -1;
}

QString fromWindows1252(const QByteArray& d) {
    // 0x80..0x9F differ from Latin-1; the rest is the same.
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    s.reserve(d.size());
    for (char ch : d) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes below 0x80 and from 0xA0 up map to the same code point, as in Latin-1; only
        // 0x80..0x9F go through the table, at index c - 0x80 (byte 0x85 reads high[5]).
        s += c >= 0x80 && c < 0xA0 ? QChar(high[c - 0x80]) : QChar(c);
    }
    return s;
}

int lineOfOffset(const QByteArray& d, qsizetype offset) {
    return int(d.left(offset).count('\n')) + 1;
}

// One parsed row: `line` is the physical line where it starts (0 for the header that
// adoptOwnExport inserts); cells have their quotes removed but are not trimmed.
struct Record {
    int line;
    QStringList cells;
};

// Splits the text into records; quoted cells may hold the separator, doubled quotes and line breaks.
std::vector<Record> parseCsv(const QString& text, QChar sep) {
    std::vector<Record> records;
    Record current{1, {}};
    QString cell;
    // `any` marks that the record has content even when the current cell is still empty. Because
    // of it, a line of only separators or "" still gives a record, while a truly blank line gives
    // none.
    bool quoted = false, any = false;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside a quoted cell still advance the line count, so the records
                // that follow report their real file line.
                if (c == u'\n') ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens quoting even in the middle of a cell, so a"b"c reads as abc.
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == sep) {
            // A trailing separator leaves an empty last cell: "x;y;" gives three cells, x, y and
            // "", which is the form adoptOwnExport checks for.
            current.cells << cell;
            cell.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is consumed as one line end; a lone CR also ends the record.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            if (any || !cell.isEmpty()) {
                current.cells << cell;
                records.push_back(current);
            }
            ++line;
            current = {line, {}};
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    // The last record is kept even when the text does not end in a line break.
    if (any || !cell.isEmpty()) {
        current.cells << cell;
        records.push_back(current);
    }
    return records;
}

QChar detectSeparator(const QString& text) {
    const QString header = text.section(u'\n', 0, 0);
    // Only the first line is looked at, and ";" wins when it occurs at least as often as ",".
    // "a;b,c" gives ";", and a line without ";" (or empty text) gives ",".
    return header.count(u';') >= header.count(u',') && header.contains(u';') ? u';' : u',';
}

// The program's own CSV export has no header row: 34 values, each followed by the separator, the sex third
// and the birth date fourth in the short date format. Such a file gets the titles of its columns in front,
// and its dates are read in the format they were written in.
bool adoptOwnExport(std::vector<Record>& records, QChar sep) {
    static const char* const titles[] = {"Name",
                                         "Zwinger",
                                         "Geschlecht",
                                         "GebDatum",
                                         "Rufname",
                                         "Rasse",
                                         "FellFarbe",
                                         "Augenfarbe",
                                         "Zuchtbuchnummer1",
                                         "Zuchtbuchnummer2",
                                         "Zuchtbuchnummer3",
                                         "Vater",
                                         "Mutter",
                                         "Züchter",
                                         "Besitzer",
                                         "Titel",
                                         "ChipNr",
                                         "Merkmale",
                                         "Blutgruppe",
                                         "Toddatum",
                                         "Wurfzahl",
                                         "TaetoNr",
                                         "Fellart",
                                         "Rute",
                                         "",
                                         "Gencode",
                                         "",
                                         "",
                                         "Tests",
                                         "Bemerkung",
                                         "Bild",
                                         "zzlDatum",
                                         "Gewicht",
                                         "Groesse",
                                         ""};
    // The 35 titles match 34 values plus the empty cell after the final separator. Names such as
    // Name, Geschlecht, GebDatum, Rasse, FellFarbe, Zuchtbuchnummer1, Vater and Mutter are ones
    // fieldForTitle recognises, so the columns map automatically.
    constexpr int columns = int(std::size(titles));
    if (sep != u';' || records.empty()) return false;
    static const QStringList sexes{QString(),
                                   QStringLiteral("m"),
                                   QStringLiteral("w"),
                                   QStringLiteral("f"),
                                   QStringLiteral("m/k"),
                                   QStringLiteral("w/k"),
                                   QStringLiteral("f/k")};
    // The short date format of this machine, else the forms another machine's export may carry.
    const QStringList formats{Field::dateFormat(), QStringLiteral("dd.MM.yyyy"),
                              QStringLiteral("yyyy-MM-dd")};
    const auto date = [&formats](const QString& text) {
        for (const QString& f : formats)
            if (const QDate d = QDate::fromString(text, f); d.isValid()) return d;
        return QDate();
    };
    for (const Record& r : records) {
        // Every record must fit, or the records are left untouched: exactly 35 cells, an empty
        // last cell, and a sex value from the list (the empty sex is allowed). Validation finishes
        // before any cell is changed.
        if (r.cells.size() != columns || !r.cells.last().isEmpty() || !sexes.contains(r.cells[2]))
            return false;
        if (!r.cells[3].isEmpty() && !date(r.cells[3]).isValid()) return false;
    }
    for (Record& r : records)
        if (!r.cells[3].isEmpty()) r.cells[3] = date(r.cells[3]).toString(Qt::ISODate);
    Record header{0, {}};
    for (const char* t : titles)
        header.cells << QString::fromUtf8(t);
    records.insert(records.begin(), header);
    return true;
}

// --- values
// ---------------------------------------------------------------------------------------------------

QString key(const QString& text) {
    // Matching key for names, titles and numbers: inner runs of whitespace become one blank, the
    // ends are trimmed and case is folded, so "  Max   Von " and "max von" are equal.
    return text.simplified().toCaseFolded();
}

std::optional<QDate> parseDate(const QString& text, bool* bad) {
    *bad = false;
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression german(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{2}|\d{4})$)"));
    // The ISO form may carry a time after "T" or a blank; only the date part is used.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ].*)?$)"));
    static const QRegularExpression slash(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    int y = 0, m = 0, d = 0;
    if (const auto g = german.match(t); g.hasMatch()) {
        d = g.captured(1).toInt();
        m = g.captured(2).toInt();
        y = g.captured(3).toInt();
        // A two-digit year greater than the current year's last two digits is put in the 1900s;
        // one at or below it goes to the 2000s.
        if (g.captured(3).size() == 2) y += y > QDate::currentDate().year() % 100 ? 1900 : 2000;
    } else if (const auto i = iso.match(t); i.hasMatch()) {
        y = i.captured(1).toInt();
        m = i.captured(2).toInt();
        d = i.captured(3).toInt();
    } else if (const auto s = slash.match(t); s.hasMatch()) {
        d = s.captured(1).toInt();
        m = s.captured(2).toInt();
        y = s.captured(3).toInt();
    }
    // Text matching none of the three forms leaves y, m and d at 0, which makes an invalid date
    // and so a bad one. Future dates and years before 1800 are refused too.
    const QDate date(y, m, d);
    if (!date.isValid() || date > QDate::currentDate() || y < 1800) {
        *bad = true;
        return std::nullopt;
    }
    return date;
}

// "1", "2", "m", "w", "f", "Rüde", "Hündin", "male", "female", ... -> "1" or "2"; empty when unknown.
QString parseSex(const QString& text) {
    // The key is case-folded, so "Rüde", "RÜDE" and "rüde" all match.
    const QString t = key(text);
    static const QStringList male{
        QStringLiteral("1"),         QStringLiteral("m"),         QStringLiteral("r"),
        QStringLiteral("rüde"),      QStringLiteral("ruede"),     QStringLiteral("male"),
        QStringLiteral("männlich"),  QStringLiteral("maennlich"), QStringLiteral("reu"),
        QStringLiteral("mannelijk"), QStringLiteral("dog")};
    static const QStringList female{
        QStringLiteral("2"),          QStringLiteral("w"),        QStringLiteral("f"),
        QStringLiteral("h"),          QStringLiteral("hündin"),   QStringLiteral("huendin"),
        QStringLiteral("female"),     QStringLiteral("weiblich"), QStringLiteral("teef"),
        QStringLiteral("vrouwelijk"), QStringLiteral("bitch")};
    // Codes 1 and 2 are male and female; 3 and 4 are the castrated male and female forms. An empty
    // result makes run refuse the row.
    if (male.contains(t)) return QStringLiteral("1");
    if (female.contains(t)) return QStringLiteral("2");
    // The castrated forms the program's own export writes.
    if (t == QLatin1String("m/k")) return QStringLiteral("3");
    if (t == QLatin1String("w/k") || t == QLatin1String("f/k")) return QStringLiteral("4");
    return {};
}

// An animal of the file, or an ancestor made for a parent that was not found.
struct Animal {
    int line = 0; // 0 for a made ancestor
    QString name, kennel, sex, colour, studBook, chip, sireRef, damRef;
    QDate born;
    int breed = 0;
    int breeder = 0, owner = 0;
    int existing = 0;        // record number when matched
    // Example of the encoding: -1 means no parent, 4 means animals[4], and register animal 5 is
    // stored as -7; the writing step decodes it as -ref - 2.
    int sire = -1, dam = -1; // positions in the list of new animals, or -(number + 2) for a register animal
};

} // namespace

QStringList CsvImport::fields() {
    // These names are the keys of the mapping and of run's column table; run requires name and
    // sex.
    return {QStringLiteral("name"),     QStringLiteral("kennel"), QStringLiteral("sex"),
            QStringLiteral("born"),     QStringLiteral("breed"),  QStringLiteral("colour"),
            QStringLiteral("studBook"), QStringLiteral("chip"),   QStringLiteral("breeder"),
            QStringLiteral("owner"),    QStringLiteral("sire"),   QStringLiteral("dam")};
}

// Returns the field whose list holds the normalised title, or an empty string for a title it does
// not know.
QString CsvImport::fieldForTitle(const QString& title) {
    static const std::map<QString, QStringList> titles{
        {QStringLiteral("name"),
         {QStringLiteral("name"), QStringLiteral("hundename"), QStringLiteral("naam")}},
        {QStringLiteral("kennel"),
         {QStringLiteral("zwinger"), QStringLiteral("kennel"), QStringLiteral("kennelnaam")}},
        {QStringLiteral("sex"),
         {QStringLiteral("geschlecht"), QStringLiteral("sex"), QStringLiteral("gender"),
          QStringLiteral("geslacht")}},
        {QStringLiteral("born"),
         {QStringLiteral("gebdatum"), QStringLiteral("geburtsdatum"), QStringLiteral("geboren"),
          QStringLiteral("wurftag"), QStringLiteral("birthdate"), QStringLiteral("dateofbirth"),
          QStringLiteral("born"), QStringLiteral("geboortedatum")}},
        {QStringLiteral("breed"), {QStringLiteral("rasse"), QStringLiteral("breed"), QStringLiteral("ras")}},
        {QStringLiteral("colour"),
         {QStringLiteral("farbe"), QStringLiteral("fellfarbe"), QStringLiteral("colour"),
          QStringLiteral("color"), QStringLiteral("kleur")}},
        {QStringLiteral("studBook"),
         {QStringLiteral("zuchtbuchnummer"), QStringLiteral("zuchtbuchnr"), QStringLiteral("zbnr"),
          QStringLiteral("zuchtbuchnummer1"), QStringLiteral("studbook"), QStringLiteral("studbooknumber"),
          QStringLiteral("registration"), QStringLiteral("stamboomnummer"),
          QStringLiteral("stamboeknummer")}},
        {QStringLiteral("chip"),
         {QStringLiteral("chip"), QStringLiteral("chipnr"), QStringLiteral("chipnummer"),
          QStringLiteral("microchip")}},
        {QStringLiteral("breeder"),
         {QStringLiteral("züchter"), QStringLiteral("zuechter"), QStringLiteral("breeder"),
          QStringLiteral("fokker")}},
        {QStringLiteral("owner"),
         {QStringLiteral("besitzer"), QStringLiteral("eigentümer"), QStringLiteral("owner"),
          QStringLiteral("eigenaar")}},
        {QStringLiteral("sire"),
         {QStringLiteral("vater"), QStringLiteral("sire"), QStringLiteral("father"), QStringLiteral("vader"),
          QStringLiteral("rüde")}},
        {QStringLiteral("dam"),
         {QStringLiteral("mutter"), QStringLiteral("dam"), QStringLiteral("mother"), QStringLiteral("moeder"),
          QStringLiteral("hündin")}},
    };
    QString t = title.toCaseFolded();
    // Everything but letters and digits is removed after case folding, so "Geb.-Datum" becomes
    // "gebdatum" and "Date of Birth" becomes "dateofbirth".
    t.remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]")));
    for (const auto& [field, names] : titles)
        if (names.contains(t)) return field;
    return {};
}

QHash<QString, QString> CsvImport::readMapping(const QString& text, QString* error) {
    QHash<QString, QString> mapping;
    int line = 0;
    for (const QString& raw : text.split(u'\n')) {
        ++line;
        // "#" starts a comment, and lines that are blank after removing it are skipped.
        const QString l = raw.section(u'#', 0, 0).trimmed();
        if (l.isEmpty()) continue;
        // The column is everything after the first "=", so it may itself contain "=". "born = Geb.
        // Datum  # x" maps born to "Geb. Datum".
        const QString field = l.section(u'=', 0, 0).trimmed(), column = l.section(u'=', 1).trimmed();
        if (!l.contains(u'=') || !fields().contains(field) || column.isEmpty()) {
            if (error)
                *error = QStringLiteral("mapping line %1: \"%2\" is not field=column (fields: %3)")
                             .arg(line)
                             .arg(l, fields().join(QStringLiteral(", ")));
            // The first bad line discards the whole mapping. An empty mapping makes run fall back
            // to matching header titles.
            return {};
        }
        // A field named twice keeps the column of its last line.
        mapping.insert(field, column);
    }
    return mapping;
}

CsvPreview CsvImport::preview(const QByteArray& raw, const ImportOptions& options, int rows) {
    CsvPreview p;
    QByteArray data = raw;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    const qsizetype invalid = firstInvalidUtf8(data);
    using E = ImportOptions::Encoding;
    // Only an explicit UTF-8 choice fails on an invalid byte; Detect switches to Windows-1252
    // instead.
    if (options.encoding == E::Utf8 && invalid >= 0) {
        p.error = say(options.language, "line %1: the file is not UTF-8 (try Windows-1252)",
                      "Zeile %1: die Datei ist nicht UTF-8 (Windows-1252 versuchen)",
                      "regel %1: het bestand is geen UTF-8 (Windows-1252 proberen)")
                      .arg(lineOfOffset(data, invalid));
        return p;
    }
    const bool cp1252 = options.encoding == E::Windows1252 || (options.encoding == E::Detect && invalid >= 0);
    const QString text = cp1252 ? fromWindows1252(data) : QString::fromUtf8(data);
    p.encoding = cp1252 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8");
    p.separator = options.separator.isNull() ? detectSeparator(text) : options.separator;
    std::vector<Record> records = parseCsv(text, p.separator);
    // The own export is given its header here too, so the preview shows the same titles run will
    // map.
    adoptOwnExport(records, p.separator);
    if (records.empty()) {
        p.error =
            say(options.language, "line 1: the file is empty; a header row with the column titles is needed",
                "Zeile 1: die Datei ist leer; eine Kopfzeile mit den Spaltentiteln fehlt",
                "regel 1: het bestand is leeg; een kopregel met de kolomtitels ontbreekt");
        return p;
    }
    p.header = records.front().cells;
    // `rows` counts data rows after the header: rows = 5 shows records 1 to 5.
    for (size_t i = 1; i < records.size() && int(i) <= rows; ++i)
        p.rows << records[i].cells;
    return p;
}

ImportReport CsvImport::run(const QByteArray& raw, const std::function<bool(int)>& progress) {
    ImportReport r;
    // Without a callback every step continues; with one, false means stop.
    const auto step = [&progress](int p) { return !progress || progress(p); };
    QByteArray data = raw;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);

    // Encoding.
    const qsizetype invalid = firstInvalidUtf8(data);
    QString text;
    using E = ImportOptions::Encoding;
    if (m_options.encoding == E::Utf8 && invalid >= 0) {
        r.error = say(m_options.language, "line %1: the file is not UTF-8 (try Windows-1252)",
                      "Zeile %1: die Datei ist nicht UTF-8 (Windows-1252 versuchen)",
                      "regel %1: het bestand is geen UTF-8 (Windows-1252 proberen)")
                      .arg(lineOfOffset(data, invalid));
        return r;
    }
    if (m_options.encoding == E::Windows1252 || (m_options.encoding == E::Detect && invalid >= 0)) {
        text = fromWindows1252(data);
        r.encoding = QStringLiteral("Windows-1252");
    } else {
        text = QString::fromUtf8(data);
        r.encoding = QStringLiteral("UTF-8");
    }
    r.separator = m_options.separator.isNull() ? detectSeparator(text) : m_options.separator;
    std::vector<Record> records = parseCsv(text, r.separator);
    adoptOwnExport(records, r.separator);
    if (records.empty()) {
        r.error = say(m_options.language,
                      "line 1: the file is empty; a header row with the column titles is needed",
                      "Zeile 1: die Datei ist leer; eine Kopfzeile mit den Spaltentiteln fehlt",
                      "regel 1: het bestand is leeg; een kopregel met de kolomtitels ontbreekt");
        return r;
    }

    // Columns.
    const QStringList header = records.front().cells;
    QHash<QString, int> column;
    // Automatic mapping: for each field, the first column whose title fieldForTitle recognises
    // wins, and later columns with the same field are ignored.
    if (m_options.mapping.isEmpty()) {
        for (int c = 0; c < header.size(); ++c) {
            const QString f = fieldForTitle(header[c]);
            if (!f.isEmpty() && !column.contains(f)) column.insert(f, c);
        }
    } else {
        // With an explicit mapping only the mapped fields are used; titles are compared by key,
        // and the last matching column wins.
        for (auto it = m_options.mapping.cbegin(); it != m_options.mapping.cend(); ++it) {
            int found = -1;
            for (int c = 0; c < header.size(); ++c)
                if (key(header[c]) == key(it.value())) found = c;
            if (found < 0) {
                r.error = say(m_options.language, "line 1: the column \"%1\" (for %2) is not in the header",
                              "Zeile 1: die Spalte „%1“ (für %2) fehlt in der Kopfzeile",
                              "regel 1: de kolom „%1“ (voor %2) ontbreekt in de kopregel")
                              .arg(it.value(), it.key());
                return r;
            }
            column.insert(it.key(), found);
        }
    }
    for (const char* required : {"name", "sex"})
        if (!column.contains(QLatin1String(required))) {
            r.error = say(m_options.language, "line 1: no column for %1 (found: %2)",
                          "Zeile 1: keine Spalte für %1 (gefunden: %2)",
                          "regel 1: geen kolom voor %1 (gevonden: %2)")
                          .arg(QLatin1String(required), header.join(QStringLiteral(", ")));
            return r;
        }
    // The report lists, for each field used, the header title of its column.
    for (auto it = column.cbegin(); it != column.cend(); ++it)
        r.columns.insert(it.key(), header[it.value()]);
    const auto cell = [&column](const Record& rec, const char* field) {
        const int c = column.value(QLatin1String(field), -1);
        // A missing column or a row too short for it yields an empty value; values are trimmed.
        return c >= 0 && c < rec.cells.size() ? rec.cells[c].trimmed() : QString();
    };

    // What the register holds.
    QHash<QString, int> breeds, byStudBook, byNameBreedBorn, addresses;
    QMultiHash<QString, int> byNameBreed;
    QHash<int, QString> sexOf;
    {
        Query q(m_db, QStringLiteral("SELECT RCode, RName FROM %1").arg(tables::rasse));
        q.open();
        for (const auto& row : q.rows())
            breeds.insert(key(row[1].toString()), row[0].toInt());
        Query a(m_db,
                QStringLiteral(
                    "SELECT LaufendeNummer, Name, Rasse, GebDatum, Zuchtbuchnummer1, Geschlecht FROM %1")
                    .arg(tables::catstamm));
        a.open();
        for (const auto& row : a.rows()) {
            const int n = row[0].toInt();
            // An animal without breed is breed 0, as the rows of the file are.
            const QString nb = key(row[1].toString()) + u'|' + QString::number(row[2].toInt());
            byNameBreed.insert(nb, n);
            byNameBreed.insert(key(row[1].toString()), n);
            if (!row[3].toString().isEmpty())
                byNameBreedBorn.insert(nb + u'|' + row[3].toString().left(10), n);
            // When several register animals share a stud book number, the later row is the one
            // kept.
            if (!key(row[4].toString()).isEmpty()) byStudBook.insert(key(row[4].toString()), n);
            sexOf.insert(n, row[5].toString());
        }
        Query ad(m_db, QStringLiteral("SELECT LaufendeNr, Name, Vorname FROM %1").arg(tables::adr_dat));
        ad.open();
        for (const auto& row : ad.rows()) {
            // Addresses are found by surname alone and by "first name surname"; when several share
            // a key, the later row wins.
            addresses.insert(key(row[1].toString()), row[0].toInt());
            addresses.insert(key(row[2].toString() + u' ' + row[1].toString()), row[0].toInt());
        }
    }
    if (!step(10)) return r;

    // The rows.
    std::vector<Animal> animals;
    QHash<QString, int> newByStudBook, newByNameBreed, newByName;
    QHash<QString, int> newBreeds;
    for (size_t i = 1; i < records.size(); ++i) {
        const Record& rec = records[i];
        ++r.rows;
        // Every 500 rows progress moves through 10..50 in proportion to the rows read; a false
        // answer ends the import before anything is written.
        if (i % 500 == 0 && !step(10 + int(40 * i / records.size()))) return r;
        Animal a;
        a.line = rec.line;
        a.name = cell(rec, "name");
        // Refused rows are listed with their file line, and the loop moves on to the next row.
        const auto refuse = [this, &r, &rec](const QString& why) {
            r.refused << say(m_options.language, "line %1: %2", "Zeile %1: %2", "regel %1: %2")
                             .arg(rec.line)
                             .arg(why);
        };
        if (a.name.isEmpty()) {
            refuse(say(m_options.language, "no name", "kein Name", "geen naam"));
            continue;
        }
        if (a.name.size() > 70) {
            refuse(say(m_options.language, "the name is longer than 70 characters",
                       "der Name ist länger als 70 Zeichen", "de naam is langer dan 70 tekens"));
            continue;
        }
        a.sex = parseSex(cell(rec, "sex"));
        if (a.sex.isEmpty()) {
            refuse(say(m_options.language, "the sex \"%1\" is neither male nor female",
                       "das Geschlecht „%1“ ist weder Rüde noch Hündin", "het geslacht „%1“ is reu noch teef")
                       .arg(cell(rec, "sex")));
            continue;
        }
        bool badDate = false;
        const auto born = parseDate(cell(rec, "born"), &badDate);
        if (badDate) {
            refuse(say(m_options.language, "the birth date \"%1\" is not a possible date",
                       "das Geburtsdatum „%1“ ist kein mögliches Datum",
                       "de geboortedatum „%1“ is geen mogelijke datum")
                       .arg(cell(rec, "born")));
            continue;
        }
        a.born = born.value_or(QDate());
        const QString breedName = cell(rec, "breed");
        if (!breedName.isEmpty()) {
            a.breed = breeds.value(key(breedName));
            // An unknown breed is refused, or, when adding is allowed, given a placeholder code.
            // The first new breed gets -2 and the next -3.
            if (!a.breed) {
                if (!m_options.addUnknownBreeds) {
                    refuse(say(m_options.language, "the breed \"%1\" is not in the breed list",
                               "die Rasse „%1“ steht nicht in der Rassenliste",
                               "het ras „%1“ staat niet in de rassenlijst")
                               .arg(breedName));
                    continue;
                }
                newBreeds.insert(key(breedName), 0);
                a.breed = -1 - int(newBreeds.size()); // resolved when written
                // Putting the placeholder into `breeds` lets later rows with the same breed reuse
                // it instead of making another.
                breeds.insert(key(breedName), a.breed);
            }
        }
        // Texts are cut to 40, 60, 30 and 40 characters for kennel, colour, stud book and chip.
        a.kennel = cell(rec, "kennel").left(40);
        a.colour = cell(rec, "colour").left(60);
        a.studBook = cell(rec, "studBook").left(30);
        a.chip = cell(rec, "chip").left(40);
        a.breeder = addresses.value(key(cell(rec, "breeder")));
        a.owner = addresses.value(key(cell(rec, "owner")));
        // A breeder or owner not in the address book is left empty and said so.
        for (const auto& [field, found] : {std::pair{"breeder", a.breeder}, std::pair{"owner", a.owner}})
            if (!found && !cell(rec, field).isEmpty())
                r.notes << say(m_options.language, "line %1: \"%2\" is not in the address book",
                               "Zeile %1: „%2“ steht nicht im Adressbuch",
                               "regel %1: „%2“ staat niet in het adresboek")
                               .arg(rec.line)
                               .arg(cell(rec, field));
        a.sireRef = cell(rec, "sire");
        a.damRef = cell(rec, "dam");
        const QString nb = key(a.name) + u'|' + QString::number(a.breed);
        // Already there: by stud book number, else by name, breed and birth date.
        a.existing = !key(a.studBook).isEmpty() ? byStudBook.value(key(a.studBook)) : 0;
        if (!a.existing && a.born.isValid())
            a.existing = byNameBreedBorn.value(nb + u'|' + a.born.toString(Qt::ISODate));
        // Without stud book number and birth date, name and breed are all there is to go by.
        if (!a.existing && !a.born.isValid() && key(a.studBook).isEmpty()) a.existing = byNameBreed.value(nb);
        // A matched row is counted but not written, and the existing record is not changed.
        if (a.existing) {
            ++r.matched;
            continue;
        }
        // A stud book number used twice within the file refuses the later row and names the
        // earlier row's line.
        if (!key(a.studBook).isEmpty() && newByStudBook.contains(key(a.studBook))) {
            refuse(say(m_options.language, "the stud book number %1 is already on line %2",
                       "die Zuchtbuchnummer %1 steht schon in Zeile %2",
                       "het stamboeknummer %1 staat al in regel %2")
                       .arg(a.studBook)
                       .arg(animals[newByStudBook.value(key(a.studBook))].line));
            continue;
        }
        const int index = int(animals.size());
        if (!key(a.studBook).isEmpty()) newByStudBook.insert(key(a.studBook), index);
        // New animals with the same name and breed, or the same name, overwrite each other's
        // entry, so parent references find the last such row.
        newByNameBreed.insert(nb, index);
        newByName.insert(key(a.name), index);
        animals.push_back(a);
    }
    // `created` counts file rows only; ancestors made below are counted separately in `ancestors`.
    r.created = int(animals.size());
    if (!step(55)) return r;

    // Parents: stud book number, else name and breed (the file first, then the register), else an ancestor.
    const int rows = int(animals.size());
    QHash<QString, int> madeAncestors;
    // Resolution order is: stud book number in the file, then in the register; name and breed in
    // the file, then in the register; name alone in the file, then in the register; an ancestor
    // already made; and finally a new ancestor.
    const auto resolve = [&](const QString& ref, int breed, const QString& sex) -> int {
        if (ref.isEmpty()) return -1;
        const QString k = key(ref);
        if (newByStudBook.contains(k)) return newByStudBook.value(k);
        if (byStudBook.contains(k)) return -(byStudBook.value(k) + 2);
        const QString nb = k + u'|' + QString::number(breed);
        if (newByNameBreed.contains(nb)) return newByNameBreed.value(nb);
        if (byNameBreed.contains(nb)) return -(byNameBreed.value(nb) + 2);
        if (newByName.contains(k)) return newByName.value(k);
        if (byNameBreed.contains(k)) return -(byNameBreed.value(k) + 2);
        // Made ancestors are shared by "name|breed", so a missing sire named by many rows is
        // created once, with the child's breed and the sex given here.
        if (madeAncestors.contains(nb)) return madeAncestors.value(nb);
        Animal a;
        a.name = ref.left(70);
        a.sex = sex;
        a.breed = breed;
        madeAncestors.insert(nb, int(animals.size()));
        animals.push_back(a);
        ++r.ancestors;
        return int(animals.size()) - 1;
    };
    for (int i = 0; i < rows; ++i) {
        animals[i].sire = resolve(animals[i].sireRef, animals[i].breed, QStringLiteral("1"));
        animals[i].dam = resolve(animals[i].damRef, animals[i].breed, QStringLiteral("2"));
        // Only a parent resolved to the row's own index counts here; a longer loop through other
        // new animals is caught by the check below.
        if (animals[i].sire == i || animals[i].dam == i) {
            r.error = say(m_options.language, "line %1: %2 is named as its own parent",
                          "Zeile %1: %2 ist als sein eigenes Elterntier genannt",
                          "regel %1: %2 is als zijn eigen ouder genoemd")
                          .arg(animals[i].line)
                          .arg(animals[i].name);
            return r;
        }
    }
    // A parent chain through the new animals that comes back to one of them would make it its own ancestor.
    {
        std::vector<ParentLinks> links;
        for (int i = 0; i < int(animals.size()); ++i) {
            const auto id = [](int ref) {
                return ref >= 0 ? ref + 1 : 0;
            }; // new animals only; the register is sound or checked apart
            // IDs are 1-based, and 0 means "no link among the new animals", so a register parent
            // ends a chain. A sire at index 4 becomes ID 5.
            links.push_back({i + 1, id(animals[i].sire), id(animals[i].dam)});
        }
        const PedigreeOrder order(links);
        if (!order.loops().empty()) {
            QStringList lines;
            for (int id : order.loops().front())
                lines << (animals[id - 1].line
                              ? say(m_options.language, "line %1 (%2)", "Zeile %1 (%2)", "regel %1 (%2)")
                                    .arg(animals[id - 1].line)
                                    .arg(animals[id - 1].name)
                              : animals[id - 1].name);
            r.error = say(m_options.language, "the parents would make an animal its own ancestor: %1",
                          "die Eltern machten ein Tier zu seinem eigenen Vorfahren: %1",
                          "de ouders zouden een dier zijn eigen voorouder maken: %1")
                          .arg(lines.join(QStringLiteral(" → ")));
            return r;
        }
    }
    if (!step(65)) return r;
    // A dry run reports the counts and the breeds that would be added, and writes nothing.
    if (m_options.dryRun) {
        r.ok = true;
        r.breedsAdded = int(newBreeds.size());
        return r;
    }

    // Writing, all or nothing.
    m_db.begin();
    try {
        QHash<int, int> breedCode; // the placeholder codes of new breeds
        for (auto it = newBreeds.cbegin(); it != newBreeds.cend(); ++it) {
            Query ins(m_db, QStringLiteral("INSERT INTO %1 (RName) VALUES (:n)").arg(tables::rasse));
            // The breed's name as the first row that used it wrote it.
            QString name = it.key();
            for (size_t i = 1; i < records.size(); ++i)
                if (key(cell(records[i], "breed")) == it.key()) {
                    name = cell(records[i], "breed").left(30);
                    break;
                }
            ins.bindValue(QStringLiteral("n"), name);
            ins.exec();
            // The placeholder is looked up through the breed's key and mapped to the breed code
            // that was just assigned.
            breedCode.insert(breeds.value(it.key()), int(ins.lastInsertId()));
            ++r.breedsAdded;
        }
        const auto realBreed = [&breedCode](int b) { return b < 0 ? breedCode.value(b) : b; };
        std::vector<qint64> number(animals.size());
        Query ins(m_db,
                  QStringLiteral("INSERT INTO %1 (Name, Zwinger, Geschlecht, GebDatum, Rasse, FellFarbe, "
                                 "Zuchtbuchnummer1, ChipNr, \"Züchter\", Besitzer) VALUES (:name, :kennel, "
                                 ":sex, :born, :breed, :colour, :book, :chip, :breeder, :owner)")
                      .arg(tables::catstamm));
        // Empty texts are stored as NULL rather than as empty strings.
        const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // Animals are inserted first and linked in a second pass, because a parent may come later
        // in the list than its child and has no record number until then.
        for (size_t i = 0; i < animals.size(); ++i) {
            const Animal& a = animals[i];
            ins.bindValue(QStringLiteral("name"), a.name);
            ins.bindValue(QStringLiteral("kennel"), orNull(a.kennel));
            ins.bindValue(QStringLiteral("sex"), a.sex);
            ins.bindValue(QStringLiteral("born"),
                          a.born.isValid() ? QVariant(a.born.toString(Qt::ISODate)) : QVariant());
            ins.bindValue(QStringLiteral("breed"), a.breed ? QVariant(realBreed(a.breed)) : QVariant());
            ins.bindValue(QStringLiteral("colour"), orNull(a.colour));
            ins.bindValue(QStringLiteral("book"), orNull(a.studBook));
            ins.bindValue(QStringLiteral("chip"), orNull(a.chip));
            ins.bindValue(QStringLiteral("breeder"), a.breeder ? QVariant(a.breeder) : QVariant());
            ins.bindValue(QStringLiteral("owner"), a.owner ? QVariant(a.owner) : QVariant());
            ins.exec();
            number[i] = ins.lastInsertId();
            // Progress moves through 65..90 every 500 animals. Cancelling here throws, so the
            // catch rolls everything back.
            if (i % 500 == 0 && !step(65 + int(25 * i / animals.size())))
                throw std::runtime_error("cancelled");
        }
        Query link(m_db, QStringLiteral("UPDATE %1 SET Vater = :s, Mutter = :d WHERE LaufendeNummer = :n")
                             .arg(tables::catstamm));
        const auto parent = [&number](int ref) -> QVariant {
            if (ref == -1) return {};
            // New animals become the record numbers just assigned; register references decode as
            // -ref - 2, so -7 becomes record 5.
            return ref >= 0 ? QVariant(number[ref]) : QVariant(-ref - 2);
        };
        for (size_t i = 0; i < animals.size(); ++i) {
            // Animals without any parent need no update.
            if (animals[i].sire == -1 && animals[i].dam == -1) continue;
            link.bindValue(QStringLiteral("s"), parent(animals[i].sire));
            link.bindValue(QStringLiteral("d"), parent(animals[i].dam));
            link.bindValue(QStringLiteral("n"), number[i]);
            link.exec();
        }
        if (!step(99)) throw std::runtime_error("cancelled");
        m_db.commit();
        m_db.noteChange();
    } catch (const std::exception& e) {
        m_db.rollback();
        r.error = QString::fromUtf8(e.what()) == QLatin1String("cancelled")
                      ? say(m_options.language, "cancelled: nothing was written",
                            "abgebrochen: nichts wurde geschrieben", "afgebroken: er is niets geschreven")
                      : say(m_options.language, "nothing was written: %1", "nichts wurde geschrieben: %1",
                            "er is niets geschreven: %1")
                            .arg(QString::fromUtf8(e.what()));
        return r;
    }
    // The answer to the final step is ignored, because the data is already committed.
    step(100);
    r.ok = true;
    return r;
}

} // namespace qv
