/*
 * Fills a freshly set-up database with a fictional dog register: addresses, founder dogs and then
 * generation after generation of litters with pedigree links, titles and traits. For the small
 * sample it also adds a current litter, breeding records, photos and kennels. SampleRegister::fill
 * drives an internal Builder, which holds the reused insert statements, one seeded random
 * generator and the in-memory list of every dog inserted so far. Each new generation draws its
 * parents from that list. Random choices follow the seed, but birth, death and litter dates are
 * placed relative to today's date. Everything runs in one transaction that is rolled back and
 * rethrown on any exception.
 */
#include "SampleRegister.h"

#include "SampleKennels.h"
#include "SamplePicture.h"
#include "SampleRecords.h"
#include "SampleStatement.h"

#include <QDir>
#include <QFile>

#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/SqlValue.h"
#include "storage/StorageError.h"
#include "storage/TableNames.h"

#include <QDate>
#include <QRandomGenerator>
#include <QVector>
#include <sqlite3.h>

namespace qv {

namespace {

// Name pools for the random picks. Index 0 of kKennels is the own kennel: it is used for the eigen
// row, own litters and photos, while indexes 1 to 11 are the other kennels.
const char* kMaleNames[] = {"Arko",   "Bruno", "Cäsar", "Dino",   "Enzo",  "Falko", "Gero",  "Hasso",
                            "Ingo",   "Jago",  "Kuno",  "Lümmel", "Max",   "Nero",  "Odin",  "Paco",
                            "Quirin", "Rex",   "Sam",   "Timo",   "Uwe",   "Vito",  "Wotan", "Xaver",
                            "Yukon",  "Zorro", "Amigo", "Benno",  "Carlo", "Django"};
const char* kFemaleNames[] = {"Aika",   "Bella", "Cora",  "Daisy", "Elli",  "Fee",   "Gina",  "Hanna",
                              "Ilka",   "Jule",  "Kira",  "Luna",  "Mia",   "Nala",  "Olga",  "Paula",
                              "Quenny", "Rika",  "Senta", "Tessa", "Uma",   "Viola", "Wanda", "Xena",
                              "Yara",   "Zita",  "Anka",  "Biene", "Cilly", "Dörte"};
const char* kKennels[] = {"vom Lindenhain",    "von der Mühlenau",  "aus dem Silberfeld",
                          "vom Eichengrund",   "von der Heidekate", "vom Birkenbruch",
                          "aus dem Wiesental", "vom Hohen Moor",    "von der Wolfsschlucht",
                          "vom Sonnenhügel",   "aus Brückenau",     "vom Fuchsbau"};
const char* kSurnames[] = {"Ahrens",  "Brinkmann", "Conrad",    "Dietrich", "Ebeling",  "Fuhrmann",
                           "Gebauer", "Hollmann",  "Iske",      "Jürgens",  "Kramer",   "Lüdtke",
                           "Mahnke",  "Nolte",     "Osterkamp", "Pohlmann", "Quast",    "Rehberg",
                           "Siemers", "Tiedemann", "Ulrichs",   "Vogt",     "Wendland", "Zander"};
const char* kFirstNames[] = {"Anna",  "Bernd",  "Claudia", "Dieter", "Elke",   "Frank",  "Gisela",
                             "Heiko", "Ines",   "Jörg",    "Karin",  "Lothar", "Monika", "Norbert",
                             "Petra", "Rainer", "Sabine",  "Thomas", "Ute",    "Volker", "Wiebke"};
const char* kTowns[] = {"Lindenhain", "Mühlenau",  "Eichenfeld", "Heidekate",  "Birkenbruch",
                        "Wiesental",  "Hohenmoor", "Brückenau",  "Sonnenberg", "Fuchshagen"};
const char* kColours[] = {"schwarz",     "braun", "gelb",  "rot",        "dreifarbig",
                          "schwarz-loh", "blond", "creme", "dunkelgold", "hellgold"};

// N is deduced from the array, so bounded(N) yields an index from 0 to N-1 and every entry is
// equally likely.
template <size_t N> QString pick(QRandomGenerator& rng, const char* const (&list)[N]) {
    return QString::fromUtf8(list[rng.bounded(int(N))]);
}

using Stmt = SampleStatement;

// Returns the first column of the first row, or 0 when nothing matches, so callers read 0 as not
// found. The SQL must name its parameter :v.
int lookupInt(Database& db, const QString& sql, const QString& value) {
    Query q(db, sql);
    q.bindValue(QStringLiteral("v"), value);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

// The part of a catstamm row needed for breeding. id is the inserted row id, father and mother are
// 0 for founders, and founders are generation 0.
struct Dog {
    qint64 id;
    bool male;
    QDate born;
    int generation;
    qint64 father, mother;
};

// Holds the prepared statements bound and run once per row, where run returns the new id. Before
// addDog is called, addresses should have run, and breeds, titles, traits and coat should be
// filled, because addDog reads them all.
class Builder {
public:
    Builder(Database& db, quint32 seed)
        : db(db), rng(seed),
          insertDog(db,
                    "INSERT INTO catstamm (Name, Zwinger, Rufname, Rasse, Geschlecht, GebDatum, FellFarbe, "
                    "Augenfarbe, Zuchtbuchnummer1, Vater, Mutter, Status, \"Züchter\", Besitzer, ChipNr, "
                    "Toddatum, Fellart, Wurfzahl, Groesse, Gewicht) VALUES "
                    "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)"),
          insertTitle(db, "INSERT INTO titelhund (Hund, Titel) VALUES (?1, ?2)"),
          insertTrait(db, "INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (?1, ?2)"),
          insertLitter(db, "INSERT INTO wurfbuch (Katze, Kater, Decktermin, Wurftag, Wurfstaerke, Wurfbez) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)") {}

    // Surnames cycle through the 24 entries, so with 200 addresses they repeat. Only the first 12
    // addresses get a kennel name, that of kKennels[i], and the status at index 0 of status.
    // addDog relies on this by taking kennel k's breeder from address k.
    void addresses(int count) {
        Stmt ins(db,
                 "INSERT INTO adr_dat (Name, Vorname, Zwinger, Strasse, Plz, Ort, Telefon, email, Status, "
                 "Land, Rasse) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
        const char* status[] = {"Züchter", "Besitzer", "Käufer", "Tierarzt", "Verein"};
        for (int i = 0; i < count; ++i) {
            const QString surname = QString::fromUtf8(kSurnames[i % std::size(kSurnames)]);
            const QString first = pick(rng, kFirstNames);
            const QString kennel = i < int(std::size(kKennels)) ? QString::fromUtf8(kKennels[i]) : QString();
            ins.bind(1, surname)
                .bind(2, first)
                .bind(3, kennel)
                .bind(4, QStringLiteral("%1weg %2").arg(pick(rng, kTowns)).arg(1 + rng.bounded(80)))
                .bind(5, QStringLiteral("%1").arg(10000 + rng.bounded(89999)))
                .bind(6, pick(rng, kTowns))
                .bind(7,
                      QStringLiteral("0%1 %2").arg(4000 + rng.bounded(999)).arg(100000 + rng.bounded(899999)))
                .bind(8, QStringLiteral("%1.%2@example.org").arg(first.toLower(), surname.toLower()))
                .bind(9, QString::fromUtf8(status[i < 12 ? 0 : rng.bounded(5)]))
                .bind(10, QStringLiteral("Deutschland"))
                .bind(11, breeds.value(0));
            addressIds << ins.run();
        }
    }

    qint64 addDog(const QString& name, int kennel, bool male, const QDate& born, qint64 father, qint64 mother,
                  int generation, int breed, const QString& litterSize) {
        const QDate today = QDate::currentDate();
        QDate death;
        int status = 5;
        if (born.addYears(13) < today || rng.bounded(40) == 0)
            death = born.addYears(9).addDays(rng.bounded(1500));
        if (death.isValid() && death > today) death = QDate();
        // Status 4 marks dead dogs and 1 living own-kennel dogs younger than ten years; every
        // other dog keeps 5.
        if (death.isValid())
            status = 4;
        else if (kennel == 0 && born.addYears(10) > today)
            status = 1;
        // Sex is stored as "1" or "2". The stud book number uses the two-digit birth year, so a
        // dog born in 2005 gets "ZB 05/" plus four digits. A zero father or mother is bound as
        // NULL. qMax(1, …) keeps the modulo and bounded away from zero when there are no
        // addresses, in which case value() yields 0.
        const qint64 id =
            insertDog.bind(1, name)
                .bind(2, QString::fromUtf8(kKennels[kennel]))
                .bind(3, name.section(u' ', 0, 0))
                .bind(4, breed)
                .bind(5, male ? QStringLiteral("1") : QStringLiteral("2"))
                .bind(6, born.toString(Qt::ISODate))
                .bind(7, pick(rng, kColours))
                .bind(8, rng.bounded(5) ? QStringLiteral("braun") : QStringLiteral("dunkelbraun"))
                .bind(9, QStringLiteral("ZB %1/%2")
                             .arg(born.year() % 100, 2, 10, QChar(u'0'))
                             .arg(1000 + rng.bounded(9000)))
                .bind(10, father ? QVariant(father) : QVariant())
                .bind(11, mother ? QVariant(mother) : QVariant())
                .bind(12, status)
                .bind(13, addressIds.value(kennel % qMax(1, int(addressIds.size()))))
                .bind(14, addressIds.value(rng.bounded(qMax(1, int(addressIds.size())))))
                .bind(15, QStringLiteral("276098%1").arg(100000000 + rng.bounded(899999999)))
                .bind(16, death.isValid() ? QVariant(death.toString(Qt::ISODate)) : QVariant())
                .bind(17, coat)
                .bind(18, litterSize)
                .bind(19, male ? QStringLiteral("%1 cm").arg(62 + rng.bounded(8))
                               : QStringLiteral("%1 cm").arg(56 + rng.bounded(8)))
                .bind(20, male ? QStringLiteral("%1 kg").arg(34 + rng.bounded(10))
                               : QStringLiteral("%1 kg").arg(28 + rng.bounded(8)))
                .run();
        // Recorded so that later generations can choose this dog as a parent.
        dogs.push_back({id, male, born, generation, father, mother});
        // About one dog in seven gets a random title and one in six a trait. When a list is empty,
        // the short-circuit skips the draw, which changes all later random numbers.
        if (titles.size() && rng.bounded(7) == 0)
            insertTitle.bind(1, id).bind(2, titles[rng.bounded(int(titles.size()))]).run();
        if (traits.size() && rng.bounded(6) == 0)
            insertTrait.bind(1, id).bind(2, traits[rng.bounded(int(traits.size()))]).run();
        return id;
    }

    // A litter of a mating; line breeding happens because sires are reused across generations.
    // Without a birth day the litter lies at least two months back.
    void litter(const Dog& sire, const Dog& dam, int kennel, int generation, int breed, int size,
                QChar letter, QDate born = {}) {
        // The birth is placed up to 699 days after the 14-month mark and pulled back if it falls
        // within the last 60 days. Example: if the mark was 30 days ago, qMax keeps the mark,
        // which still lies after the limit, so the birth is clamped to 60 days ago even though the
        // parents are then younger than 14 months.
        if (!born.isValid()) {
            // Both parents are grown at the birth: fourteen months at least.
            const QDate earliest = qMax(dam.born, sire.born).addMonths(14);
            born = earliest.addDays(rng.bounded(700));
            const QDate limit = QDate::currentDate().addDays(-60);
            if (born > limit) born = qMax(earliest, limit.addDays(-rng.bounded(300)));
            if (born > limit) born = limit;
        }
        // The mating date is the birth minus 63 days. The litter is named after its letter, for
        // example "C-Wurf", and its size is stored as text.
        insertLitter.bind(1, dam.id)
            .bind(2, sire.id)
            .bind(3, born.addDays(-63).toString(Qt::ISODate))
            .bind(4, born.toString(Qt::ISODate))
            .bind(5, QString::number(size))
            .bind(6, QString(letter) + QStringLiteral("-Wurf"))
            .run();
        // A repeated call name gets the puppy's 1-based position appended: a third puppy drawing
        // an already used "Bero" becomes "Bero3".
        QSet<QString> used;
        for (int p = 0; p < size; ++p) {
            const bool male = rng.bounded(2) == 0;
            // Litter names share the litter's letter, as breeders name them.
            static const char* const vowels[] = {"a", "e", "i", "o", "u", "a", "e"};
            static const char* const maleEnds[] = {"nno", "ro",  "ko", "ndo",  "rus",
                                                   "x",   "mir", "lf", "ttis", "ron"};
            static const char* const femaleEnds[] = {"lla", "ra",  "na",  "ssa", "nja",
                                                     "ika", "lie", "nda", "ya",  "tta"};
            // Vowel letters take no extra vowel: 'E' with "nno" gives "Enno", while 'B' with 'e'
            // and "lla" gives "Bella".
            const bool vowelLetter = QStringLiteral("AEIOU").contains(letter);
            QString call =
                QString(letter) + (vowelLetter ? QString() : QString::fromLatin1(vowels[rng.bounded(7)])) +
                QString::fromLatin1(male ? maleEnds[rng.bounded(10)] : femaleEnds[rng.bounded(10)]);
            if (used.contains(call)) call += QString::number(p + 1);
            used.insert(call);
            // The full name is the call name plus the kennel name, and addDog takes its first word
            // back as the call name. The litter size becomes each puppy's Wurfzahl.
            addDog(call + u' ' + QString::fromUtf8(kKennels[kennel]), kennel, male, born, sire.id, dam.id,
                   generation, breed, QString::number(size));
        }
    }

    Database& db;
    // The single generator. fill also draws from it directly, so the order of all calls decides
    // the output for a given seed.
    QRandomGenerator rng;
    Stmt insertDog, insertTitle, insertTrait, insertLitter;
    QVector<qint64> addressIds;
    QVector<int> breeds, titles, traits;
    // The Fellart id bound on every dog, or 0 if "Langhaar" was not found.
    int coat = 0;
    // Every inserted dog in insertion order. Because a push may reallocate the vector, pointers
    // and references into it do not survive a call to addDog.
    std::vector<Dog> dogs;
};

} // namespace

namespace {

// The kennel's own young dogs get a few photos in the data folder, the last one chosen for printing.
void addSamplePictures(Database& db) {
    // Returns silently when the folder cannot be created. The query takes the six highest-numbered
    // own-kennel dogs, which in the small sample are the six puppies of the current litter.
    const QString folder = QDir(db.dataDir()).filePath(QStringLiteral("Bilder"));
    if (!QDir().mkpath(folder)) return;
    Query dogs(db,
               QStringLiteral(
                   "SELECT LaufendeNummer FROM %1 WHERE Zwinger = :k ORDER BY LaufendeNummer DESC LIMIT 6")
                   .arg(tables::catstamm));
    dogs.bindValue(QStringLiteral("k"), QString::fromUtf8(kKennels[0]));
    dogs.open();
    for (int i = 0; i < dogs.recordCount(); ++i) {
        const qint64 dog = dogs.value(i, 0).toLongLong();
        // Dogs get 1, 2, 3, 1, 2 and 3 pictures in turn.
        const int count = 1 + i % 3;
        for (int p = 0; p < count; ++p) {
            const QString name = QStringLiteral("hund-%1-%2.bmp").arg(dog).arg(p + 1);
            QFile file(QDir(folder).filePath(name));
            // Any failure to open or write ends the whole function, leaving earlier files and rows
            // in place.
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(sampleDogPicture(320, 240, int(dog) + p, 40 * p)) < 0)
                return;
            file.close();
            Query ins(db, QStringLiteral("INSERT INTO %1 (KatzeNr, Bildpfad, BildMemo1) VALUES (:k, :p, :m)")
                              .arg(tables::bilder));
            ins.bindValue(QStringLiteral("k"), dog);
            ins.bindValue(QStringLiteral("p"), QStringLiteral("Bilder/") + name);
            ins.bindValue(QStringLiteral("m"),
                          p == 0 ? QStringLiteral("Im Garten") : QStringLiteral("Auf der Wiese"));
            ins.exec();
        }
        // Feld2 receives the picture count.
        Query print(
            db, QStringLiteral("UPDATE %1 SET Feld2 = :n WHERE LaufendeNummer = :k").arg(tables::catstamm));
        print.bindValue(QStringLiteral("n"), count);
        print.bindValue(QStringLiteral("k"), dog);
        print.exec();
    }
}
} // namespace

SampleResult SampleRegister::fill(Database& db, int animals, quint32 seed) {
    SampleResult result;
    // Everything up to the commit, including records, pictures and kennels, belongs to this one
    // transaction.
    db.begin();
    try {
        Builder b(db, seed);
        for (const char* name : {"Berner Sennenhund", "Golden Retriever", "Deutscher Schäferhund"}) {
            int code =
                lookupInt(db, QStringLiteral("SELECT RCode FROM %1 WHERE RName = :v").arg(tables::rasse),
                          QString::fromUtf8(name));
            if (code) b.breeds << code;
        }
        if (b.breeds.isEmpty()) b.breeds << 0;
        {
            Query q(
                db,
                QStringLiteral("SELECT LaufendeNummer FROM %1 ORDER BY Sortierung").arg(tables::titelbez));
            q.open();
            // At most the first 25 titles in Sortierung order.
            for (int i = 0; i < q.recordCount() && i < 25; ++i)
                b.titles << q.value(i, 0).toInt();
        }
        // Two traits a breeder records, beside the fixed "Klon" and "Foundation".
        Stmt trait(db, "INSERT INTO merkmale (Bezeichnung, farbe, Kuerzel) VALUES (?1, ?2, ?3)");
        // The returned row ids of the two new traits become the pool addDog draws from.
        b.traits << int(
            trait.bind(1, QStringLiteral("HD-frei")).bind(2, 32768).bind(3, QStringLiteral("HD A")).run());
        b.traits << int(trait.bind(1, QStringLiteral("Augen untersucht"))
                            .bind(2, 8421376)
                            .bind(3, QStringLiteral("Aug"))
                            .run());
        b.coat = lookupInt(
            db, QStringLiteral("SELECT LaufendeNummer FROM %1 WHERE Bezeichnung = :v").arg(tables::fellart),
            QStringLiteral("Langhaar"));
        // A large register gets 200 addresses and the sample 24. Both are at least the 12 kennel
        // addresses.
        b.addresses(animals > 0 ? 200 : 24);
        result.addresses = int(b.addressIds.size());

        // The owner record takes the own kennel's name, matching the breeder address 0.
        Stmt own(db,
                 "UPDATE eigen SET Name = ?1, Vorname = ?2, Zwinger = ?3, Strasse = ?4, PLZ = ?5, Ort = ?6");
        own.bind(1, QStringLiteral("Ahrens"))
            .bind(2, QStringLiteral("Anna"))
            .bind(3, QString::fromUtf8(kKennels[0]))
            .bind(4, QStringLiteral("Lindenweg 3"))
            .bind(5, QStringLiteral("12345"))
            .bind(6, QStringLiteral("Lindenhain"))
            .run();

        const bool large = animals > 0;
        // A large register loads far faster into a table without indexes; they are built at the end.
        if (large) db.deletePrimaryIndex(QStringLiteral("catstamm"));
        // The sample kennel keeps six places for a litter still in the whelping box.
        const int currentLitter = large ? 0 : 6;
        // The sample reaches 354 through the loop; the current litter then adds 6, for 360.
        const int target = large ? animals : 360 - currentLitter;
        // In a large register the founders number one in fifty animals, clamped to 20–400: 10000
        // animals give 200 founders and 500 give 20.
        const int founders = large ? qMin(400, qMax(20, animals / 50)) : 16;
        Stmt foundation(db, "INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (?1, 2)");
        // Founders alternate male and female, are spread over kennels 1 to 11, and are born
        // 1997–1999. Days stop at 28 so that every month gives a valid date.
        for (int i = 0; i < founders && int(b.dogs.size()) < target; ++i) {
            const bool male = i % 2 == 0;
            QString name = (male ? pick(b.rng, kMaleNames) : pick(b.rng, kFemaleNames)) + u' ' +
                           QString::fromUtf8(kKennels[1 + i % 11]);
            QDate born(1997 + b.rng.bounded(3), 1 + b.rng.bounded(12), 1 + b.rng.bounded(28));
            qint64 id =
                b.addDog(name, 1 + i % 11, male, born, 0, 0, 0, b.breeds[i % b.breeds.size()], QString());
            // Only the first four founders get trait 2.
            if (i < 4) foundation.bind(1, id).run();
        }
        // Generation by generation: each new generation's parents come from the last two, so sires
        // appear on both sides of later pedigrees (line breeding).
        int generation = 0;
        char letter = 'A';
        // Generation g takes its parents from generations g-2 to g-1, and for early generations
        // founders count as generation 0. The loop stops when either sex is missing. Otherwise
        // each litter adds at least one dog, so the target is always reached.
        while (int(b.dogs.size()) < target) {
            ++generation;
            std::vector<Dog> males, females;
            for (const Dog& d : b.dogs)
                if (d.generation >= generation - 2) (d.male ? males : females).push_back(d);
            if (males.empty() || females.empty()) break;
            // The sample has six litters per generation. A large register has half the candidate
            // females, clamped to 4–2000.
            const int litters = large ? qMax(4, qMin(2000, int(females.size()) / 2)) : 6;
            for (int l = 0; l < litters && int(b.dogs.size()) < target; ++l) {
                const Dog& dam = females[b.rng.bounded(int(females.size()))];
                // A popular sire: the first males of a generation are used far more often.
                const int span = int(males.size());
                // In one draw in three the sire comes from all candidate males, otherwise from the
                // first three in insertion order. With 40 males the first three sire roughly 70
                // percent of the litters.
                const Dog& sire = males[b.rng.bounded(qMax(1, b.rng.bounded(3) == 0 ? span : qMin(span, 3)))];
                // Litters have 3 to 7 puppies, cut down to exactly fill the remaining target.
                const int size = qMin(3 + int(b.rng.bounded(5)), target - int(b.dogs.size()));
                // In the sample the first three litters of each generation stay in the own kennel;
                // in a large register litters go to any of the 12 kennels.
                const int kennel = large ? b.rng.bounded(12) : (l < 3 ? 0 : 1 + b.rng.bounded(11));
                const int breed = b.breeds[large ? b.rng.bounded(int(b.breeds.size())) : 0];
                b.litter(sire, dam, kennel, generation, breed, size, QChar(u'A' + (letter - 'A')));
                letter = letter == 'Z' ? 'A' : char(letter + 1);
            }
        }
        if (currentLitter) {
            // A litter born three weeks ago to the youngest own dam, by the best used sire of the last
            // generation: the breeder weighs these puppies every day.
            const Dog* dam = nullptr;
            const Dog* sire = nullptr;
            for (const Dog& d : b.dogs) {
                // The dam is the youngest female of the last two generations who is over two years
                // old. The sire is the oldest male of the last three generations whose mother
                // differs from hers.
                if (d.generation < generation - 1) continue;
                if (!d.male && d.born.addYears(2) < QDate::currentDate() && (!dam || d.born > dam->born))
                    dam = &d;
            }
            for (const Dog& d : b.dogs)
                if (d.male && dam && d.generation >= generation - 2 && d.mother != dam->mother &&
                    (!sire || d.born < sire->born))
                    sire = &d;
            if (dam && sire) {
                // Copies are needed because litter appends to b.dogs, which would invalidate dam
                // and sire.
                const Dog damCopy = *dam, sireCopy = *sire;
                b.litter(sireCopy, damCopy, 0, generation + 1, b.breeds[0], currentLitter, QChar(u'F'),
                         QDate::currentDate().addDays(-20));
            }
        }
        // Records come after all dogs exist, and only in the sample.
        if (!large) addSampleRecords(db, seed, QString::fromUtf8(kKennels[0]));
        // Two marked top animals: the most used sires.
        if (b.dogs.size() > 20) {
            Stmt top(db, "UPDATE topkatze SET Katze = ?1, Farbe = ?2 WHERE LaufendeNummer = ?3");
            top.bind(1, b.dogs[0].id).bind(2, 11206570).bind(3, 1).run();
            top.bind(1, b.dogs[2].id).bind(2, 15132390).bind(3, 2).run();
        }
        // Rebuilds every catalogue index of catstamm after the bulk load.
        if (large)
            for (const IndexDef& ix : catalogue::find(QStringLiteral("catstamm"))->indexes)
                db.addIndex(QStringLiteral("catstamm"), ix);
        result.animals = int(b.dogs.size());
        // Counts from founder generation 0 through the last loop generation.
        result.generations = generation + 1;
        if (!large) {
            addSamplePictures(db);
            addSampleKennels(db);
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    // Runs only after a successful commit.
    db.noteChange();
    return result;
}

} // namespace qv
