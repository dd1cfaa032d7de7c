/*
 * Fills the shared and the private kennel register with fixed sample rows. Each register first
 * gets its kennels, whose new row numbers are collected in array order. Then it gets its entries,
 * which name a kennel by its position in the same register's array and are stored with that
 * kennel's row number. Both registers go through the one template, so their kennel tables and
 * their entry tables must share the same columns.
 */
#include "SampleKennels.h"

#include "SamplePicture.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QByteArray>
#include <QString>

namespace qv {

namespace {

// One row of a kennel table; an empty string here is written as NULL.
struct SampleKennel {
    const char* kennel;
    const char* breed;
    const char* breeder;
    const char* street;
    const char* postcode;
    const char* city;
    const char* club;
    const char* colours;
    const char* email;
    const char* homepage;
};

const SampleKennel kShared[] = {
    {"vom Auenwald", "Berner Sennenhund", "Meier, Hans", "Lindenweg 4", "29303", "Bergen", "SSV",
     "dreifarbig", "auenwald@example.org", "www.auenwald.example.org"},
    {"von der Roggenmühle", "Golden Retriever", "Roggenkamp, Ilse", "Mühlenstraße 12", "49401", "Damme",
     "DRC", "hellgold, gold", "", ""},
    {"aus dem Moorland", "Deutscher Schäferhund", "Mertens, Ole", "Am Moor 7", "27711", "Osterholz", "SV",
     "schwarz-braun", "info@moorland.example.org", ""},
    {"de Kleine Weide", "Golden Retriever", "Van Dijk, Anneke", "Weideweg 3", "7511", "Enschede", "GRCN",
     "gold, creme", "", "www.kleineweide.example.org"},
    {"vom Heidehof", "Berner Sennenhund", "meisner, karl", "Heideweg 1", "29614", "Soltau", "SSV",
     "dreifarbig", "", ""},
    {"Silbertanne", "Deutscher Schäferhund", "Tannert", "Waldrand 2", "37444", "St. Andreasberg", "SV",
     "grau", "", ""},
};

const SampleKennel kPrivate[] = {
    {"vom Lindenhain", "Berner Sennenhund", "Ahrens, Claudia", "Dorfstraße 9", "21271", "Hanstedt", "SSV",
     "dreifarbig", "lindenhain@example.org", ""},
    {"vom Eichengrund", "Golden Retriever", "Brinkmann, Bernd", "Eichenallee 5", "31535", "Neustadt", "DRC",
     "gold", "", ""},
};

// kennel is an index into the same register's kennel array, not a row number; addRegister maps it
// through the collected insert ids.
struct SampleEntry {
    int kennel; // position in its list
    int category;
    const char* name;
    const char* note;
    bool picture;
};

// Example: an entry with kennel 1 belongs to the second shared kennel; kennels that no entry names
// stay without entries.
const SampleEntry kSharedEntries[] = {
    {0, 1, "Arko vom Auenwald", "Deckrüde seit 2024, HD A", true},
    {0, 1, "Bruno vom Auenwald", "", false},
    {0, 2, "Cora vom Auenwald", "Zuchthündin, zwei Würfe", true},
    {0, 3, "D-Wurf", "geboren im Frühjahr", false},
    {1, 2, "Bella von der Roggenmühle", "", true},
    {3, 1, "Kees de Kleine Weide", "", false},
};

const SampleEntry kPrivateEntries[] = {
    {0, 1, "Hasso vom Lindenhain", "", true},
    {0, 3, "E-Wurf", "sechs Welpen", true},
};

// K and E are deduced from the arrays, so a row added to an array needs no other change.
template <std::size_t K, std::size_t E>
void addRegister(Database& db, const QString& kennelTable, const QString& entryTable,
                 const SampleKennel (&kennels)[K], const SampleEntry (&entries)[E]) {
    // numbers[i] holds the row number of kennels[i].
    QVector<qint64> numbers;
    for (const SampleKennel& k : kennels) {
        Query q(db, QStringLiteral(
                        "INSERT INTO %1 (Zwinger, Rasse, Züchter, Strasse, PLZ, Ort, Land, Zuchtfarbe, "
                        "Verein, EMail, Homepage) VALUES (:zwinger, :rasse, :zuechter, :strasse, :plz, "
                        ":ort, :land, :farbe, :verein, :email, :homepage)")
                        .arg(kennelTable));
        // Empty C strings bind as NULL rather than as empty text.
        const auto text = [](const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        q.bindValue(QStringLiteral("zwinger"), text(k.kennel));
        q.bindValue(QStringLiteral("rasse"), text(k.breed));
        q.bindValue(QStringLiteral("zuechter"), text(k.breeder));
        q.bindValue(QStringLiteral("strasse"), text(k.street));
        q.bindValue(QStringLiteral("plz"), text(k.postcode));
        q.bindValue(QStringLiteral("ort"), text(k.city));
        // The country follows the postcode length: a four-character code such as "7511" gives
        // Niederlande, a five-character one such as "29303" gives Deutschland.
        q.bindValue(QStringLiteral("land"),
                    QString::fromUtf8(QByteArray(k.postcode).size() == 4 ? "Niederlande" : "Deutschland"));
        q.bindValue(QStringLiteral("farbe"), text(k.colours));
        q.bindValue(QStringLiteral("verein"), text(k.club));
        q.bindValue(QStringLiteral("email"), text(k.email));
        q.bindValue(QStringLiteral("homepage"), text(k.homepage));
        q.exec();
        numbers << q.lastInsertId();
    }
    // seed counts the pictures written so far. The first picture gets coat 0 with shift 0, the
    // second coat 1 with shift 10, the third coat 2 with shift 20, and the fourth coat 3 with
    // shift 0 again.
    int seed = 0;
    for (const SampleEntry& e : entries) {
        Query q(db, QStringLiteral("INSERT INTO %1 (Zwinger, KatzeArt, Name, Memo1, Bild) "
                                   "VALUES (:zwinger, :art, :name, :memo, :bild)")
                        .arg(entryTable));
        // QVector::value gives 0 for a position outside the kennel list.
        q.bindValue(QStringLiteral("zwinger"), numbers.value(e.kennel));
        q.bindValue(QStringLiteral("art"), e.category);
        q.bindValue(QStringLiteral("name"), QString::fromUtf8(e.name));
        q.bindValue(QStringLiteral("memo"), *e.note ? QVariant(QString::fromUtf8(e.note)) : QVariant());
        q.bindValue(QStringLiteral("bild"),
                    e.picture ? QVariant(sampleDogPicture(160, 120, seed, 10 * (seed % 3))) : QVariant());
        if (e.picture) ++seed;
        q.exec();
    }
}

} // namespace

// The shared register comes first, then the private one; seed starts again at 0 for each, so their
// first pictures look alike.
void addSampleKennels(Database& db) {
    addRegister(db, tables::zwingreg, tables::zwinginf, kShared, kSharedEntries);
    addRegister(db, tables::zwingregprivat, tables::zwinginfprivat, kPrivate, kPrivateEntries);
}

} // namespace qv
