/*
 * Reads what the mating certificate and the mating book print need from the register and returns
 * plain structs with no layout in them. readMatingCertificate reads the stud through readAnimal,
 * picks one mating book row (the one given, or else the latest by date), reads the mated female
 * the same way and adds the declaration text file. readAnimal reads the animal row with its breed
 * name, its first rating and an owner address: the user's own data when the status is 1, otherwise
 * an address row. readMatingBook reads the stud's name and then every mating row in date order.
 * Storage errors are not caught here.
 */
#include "printouts/MatingPrintData.h"

#include "globaldata/OwnData.h"
#include "register/BreedingDates.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace qv {

namespace {

// Only the first ten characters are parsed as yyyy-MM-dd, so any time part after them is ignored.
// An empty or malformed value gives a null QDate, which the printouts show as empty text.
QDate dateOf(const QVariant& stored) {
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unused codes stay as they are.
QString fromWindows1252(const QByteArray& bytes) {
    // The table is indexed by the byte minus 0x80. Bytes below 0x80 and from 0xA0 upward become
    // the code point of the same value, as in Latin-1.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    // Each byte becomes exactly one QChar, so the final size is known in advance.
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return out;
}

// The decoder is stateless and works on the whole buffer at once. A single invalid UTF-8 sequence
// sets hasError, and the whole buffer is then decoded again as Windows-1252, so one file is never
// a mix of both encodings.
QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = fromWindows1252(bytes);
    // A byte order mark survives decoding as U+FEFF and would otherwise print as the first
    // character of the first line. It is removed after either decoding.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// Status 1 uses the user's own data and ignores `owner`. Any other status looks the owner number
// up in the address table. The result is empty when there is no own data, when the owner number is
// not positive, or when no address row matches.
QString ownerText(Database& db, int status, qint64 owner) {
    if (status == 1) {
        const OwnData own = readOwnData(db);
        if (!own.present) return {};
        return ownerAddressText({own.firstName, own.name, own.street, own.zip, own.city, own.phone});
    }
    if (owner <= 0) return {};
    Query q(db,
            QStringLiteral("SELECT Vorname, Name, Strasse, Plz, Ort, Telefon FROM %1 WHERE LaufendeNr = :n")
                .arg(tables::adr_dat));
    q.bindValue(QStringLiteral("n"), owner);
    q.open();
    if (q.isEmpty()) return {};
    return ownerAddressText({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
}

// Returns the rating of the animal's rating row with the lowest LaufendeNr, or empty when the
// animal has no rating.
QString ratingOf(Database& db, qint64 animal) {
    Query q(db, QStringLiteral("SELECT Bewertung FROM %1 WHERE Katze = :n ORDER BY LaufendeNr LIMIT 1")
                    .arg(tables::bewert));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

// Returns a default MatingAnimal (present false, every field empty) when the number is not
// positive or no row matches. The left join keeps an animal whose breed code has no breed row; its
// breed is then empty.
MatingAnimal readAnimal(Database& db, qint64 number, const MatingReadOptions& o) {
    MatingAnimal a;
    if (number <= 0) return a;
    Query q(db, QStringLiteral("SELECT c.Name, r.RName, c.Zuchtbuchnummer1, c.TaetoNr, c.ChipNr, c.GebDatum, "
                               "c.FellFarbe, c.zzlDatum, c.Status, c.Besitzer FROM %1 c "
                               "LEFT JOIN %2 r ON r.RCode = c.Rasse WHERE c.LaufendeNummer = :n")
                    .arg(tables::catstamm, tables::rasse));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (q.isEmpty()) return a;
    // `present` is set only once the row exists. readMatingCertificate checks it to reject a
    // missing stud.
    a.present = true;
    a.number = number;
    a.name = q.value(0).toString();
    a.breed = q.value(1).toString();
    a.studBook = q.value(2).toString();
    a.tattoo = q.value(3).toString();
    a.chip = q.value(4).toString();
    a.born = dateOf(q.value(5));
    a.colour = q.value(6).toString();
    a.approved = dateOf(q.value(7));
    const int status = q.value(8).toInt();
    const qint64 owner = q.value(9).toLongLong();
    // Without a titles callback only the rating is printed, if there is one.
    a.titles = titlesAndRating(o.titles ? o.titles(number) : QString(), ratingOf(db, number));
    a.owner = ownerText(db, status, owner);
    return a;
}

} // namespace

// With every field given, firstName "F", name "N", street "S", zip "Z", town "T" and phone "P"
// give "F N\nS, Z T\nTel.: P". Without a street, the ", Z T" part follows the name on the same
// line.
QString ownerAddressText(const OwnerAddress& a) {
    QString text = a.firstName.isEmpty() ? a.name : a.firstName + u' ' + a.name;
    if (!a.street.isEmpty()) text += u'\n' + a.street;
    if (!a.zip.isEmpty() || !a.town.isEmpty()) text += QStringLiteral(", ") + a.zip + u' ' + a.town;
    if (!a.phone.isEmpty()) text += QStringLiteral("\nTel.: ") + a.phone;
    return text;
}

// For example, "X" and "Y" give "X / Y", "" and "Y" give "Y", and "X" and "" give "X".
QString titlesAndRating(const QString& titles, const QString& rating) {
    if (rating.isEmpty()) return titles;
    return titles.isEmpty() ? rating : titles + QStringLiteral(" / ") + rating;
}

QString declarationFile(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("deckschein.txt"));
}

// An empty path or a missing file returns empty lines and an empty error. A failure to open or to
// read fills `error` and leaves the lines empty.
DeclarationText readDeclarationText(const QString& file) {
    DeclarationText t;
    if (file.isEmpty() || !QFileInfo::exists(file)) return t;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        t.error = in.errorString();
        return t;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        t.error = in.errorString();
        return t;
    }
    QString text = decodeText(bytes);
    // CRLF is turned into LF first so that split leaves no '\r' at line ends. One trailing line
    // break is chopped so it adds no empty last line. An empty text gives no lines rather than one
    // empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n')) text.chop(1);
    if (!text.isEmpty()) t.lines = text.split(u'\n');
    return t;
}

// The stud is read first; without the stud there is no certificate, whatever `entry` is.
std::optional<MatingCertificate> readMatingCertificate(Database& db, qint64 stud, qint64 entry,
                                                       const MatingReadOptions& o) {
    MatingCertificate c;
    c.stud = readAnimal(db, stud, o);
    if (!c.stud.present) return std::nullopt;

    Query q(db);
    // A given entry must also belong to this stud, so an entry of another stud yields none.
    // Without an entry, dated rows sort before undated ones: a row without a date is picked only
    // when the stud has no dated row, and on equal dates the highest row number wins.
    if (entry > 0) {
        q.setSql(QStringLiteral("SELECT LaufendeNummer, Decktermin, Katze FROM %1 "
                                "WHERE Kater = :s AND LaufendeNummer = :e")
                     .arg(tables::deckbuch));
        q.bindValue(QStringLiteral("e"), entry);
    } else {
        // Rows without a date count as the oldest, as they sort first in the mating book.
        q.setSql(QStringLiteral("SELECT LaufendeNummer, Decktermin, Katze FROM %1 WHERE Kater = :s "
                                "ORDER BY CASE WHEN Decktermin IS NULL THEN 0 ELSE 1 END DESC, "
                                "Decktermin DESC, LaufendeNummer DESC LIMIT 1")
                     .arg(tables::deckbuch));
    }
    // Both statements use :s, so it is bound after either SQL text is set.
    q.bindValue(QStringLiteral("s"), stud);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    c.entry = q.value(0).toLongLong();
    c.mating = dateOf(q.value(1));
    // A female missing from the register gives an animal with present false, not a missing
    // certificate.
    c.female = readAnimal(db, q.value(2).toLongLong(), o);

    // The declaration file is read for every certificate. A read failure travels back in
    // freeTextError instead of being thrown.
    const DeclarationText text = readDeclarationText(o.declarationFile);
    c.freeText = text.lines;
    c.freeTextError = text.error;
    return c;
}

std::optional<MatingBook> readMatingBook(Database& db, qint64 stud, int gestation) {
    MatingBook b;
    b.stud = stud;
    {
        // This first query sits in its own scope, so it is gone before the second query reuses the
        // name `q`.
        Query q(db, QStringLiteral("SELECT Name FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
        q.bindValue(QStringLiteral("n"), stud);
        q.open();
        if (q.isEmpty()) return std::nullopt;
        b.studName = q.value(0).toString();
    }
    // The left join keeps matings whose female is gone; her name is then empty. Undated rows sort
    // first (CASE gives 0 for them), then come dated rows by date, then by row number.
    Query q(db,
            QStringLiteral("SELECT d.LaufendeNummer, d.Decktermin, k.Name, d.Wurftag, d.Erfolge, d.Bemerkung "
                           "FROM %1 d LEFT JOIN %2 k ON k.LaufendeNummer = d.Katze WHERE d.Kater = :s "
                           "ORDER BY CASE WHEN d.Decktermin IS NULL THEN 0 ELSE 1 END, d.Decktermin, "
                           "d.LaufendeNummer")
                .arg(tables::deckbuch, tables::catstamm));
    q.bindValue(QStringLiteral("s"), stud);
    q.open();
    for (const auto& row : q.rows()) {
        MatingBookRow r;
        r.entry = row.value(0).toLongLong();
        r.mating = dateOf(row.value(1));
        r.female = row.value(2).toString();
        r.expected = breeding::expectedBirth(r.mating, gestation);
        r.birth = dateOf(row.value(3));
        r.result = row.value(4).toString();
        r.remark = row.value(5).toString();
        b.rows << r;
    }
    // A stud without matings gives a book with no rows, not none.
    return b;
}

} // namespace qv
