/*
 * Generates the own kennel's day-to-day records from a seeded random generator. RecordBuilder
 * first reads the own dogs and the litters born into the kennel. It then writes litter data,
 * mating book, weighings, birth extras and sales, followed by heats, health entries, shows and
 * growth weights. All steps draw from one QRandomGenerator, so a seed gives the same records for
 * the same register and day only while the steps and their draws keep their order. Every date is
 * counted from the current date.
 */
#include "SampleRecords.h"

#include "SampleStatement.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QVector>

#include "storage/Query.h"
#include "storage/TableNames.h"

#include <cmath>

namespace qv {

namespace {

// Dates are written in ISO form, yyyy-MM-dd.
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// row is the wurfbuch row number; puppies are the catstamm rows of the dam born on the litter's
// day.
struct Litter {
    qint64 row;
    qint64 dam, sire;
    QDate mated, born;
    QVector<qint64> puppies;
};

// alive is true when the animal has no date of death.
struct OwnDog {
    qint64 id;
    bool male;
    QDate born;
    bool alive;
};

// Weight in grams on day `day` of life: the steady, slightly accelerating gain of a large breed.
int puppyWeight(int birthWeight, int dailyGain, int day) {
    // Example: birth weight 400 and daily gain 40 give 400 + 400 + 110 = 910 grams on day 10, and
    // 3449.6, rounded to 3450, on day 56.
    return int(std::lround(birthWeight + dailyGain * day + 1.1 * day * day));
}

class RecordBuilder {
public:
    RecordBuilder(Database& db, quint32 seed, const QString& ownKennel)
        : db(db), rng(seed), kennel(ownKennel) {}

    // readOwnKennel has to come first, because every later step only loops over dogs and
    // ownLitters.
    void run() {
        readOwnKennel();
        litters();
        heats();
        health();
        shows();
        growth();
    }

private:
    void readOwnKennel() {
        Query q(db, QStringLiteral("SELECT LaufendeNummer, Geschlecht, GebDatum, Toddatum FROM %1 "
                                   "WHERE Zwinger = :k ORDER BY LaufendeNummer")
                        .arg(tables::catstamm));
        q.bindValue(QStringLiteral("k"), kennel);
        q.open();
        // Geschlecht "1" counts as male, any other value as female.
        for (const auto& r : q.rows())
            dogs.push_back({r[0].toLongLong(), r[1].toString() == QLatin1String("1"),
                            QDate::fromString(r[2].toString(), Qt::ISODate), r[3].isNull()});
        // The litters whose puppies carry the own kennel name, oldest first.
        Query l(db, QStringLiteral("SELECT w.LaufendeNummer, w.Katze, w.Kater, w.Decktermin, w.Wurftag "
                                   "FROM %1 w WHERE EXISTS (SELECT 1 FROM %2 c WHERE c.Mutter = w.Katze "
                                   "AND c.GebDatum = w.Wurftag AND c.Zwinger = :k) ORDER BY w.Wurftag")
                        .arg(tables::wurfbuch, tables::catstamm));
        l.bindValue(QStringLiteral("k"), kennel);
        l.open();
        // The puppy query does not filter by kennel, so it collects every animal of that dam born
        // on that day.
        Query p(db, QStringLiteral("SELECT LaufendeNummer FROM %1 WHERE Mutter = :m AND GebDatum = :d "
                                   "ORDER BY LaufendeNummer")
                        .arg(tables::catstamm));
        for (const auto& r : l.rows()) {
            Litter lt{r[0].toLongLong(),
                      r[1].toLongLong(),
                      r[2].toLongLong(),
                      QDate::fromString(r[3].toString(), Qt::ISODate),
                      QDate::fromString(r[4].toString(), Qt::ISODate),
                      {}};
            p.bindValue(QStringLiteral("m"), lt.dam);
            // Binds the Wurftag value as read from the litter row, not the parsed date.
            p.bindValue(QStringLiteral("d"), r[4]);
            p.open();
            for (const auto& pr : p.rows())
                lt.puppies << pr[0].toLongLong();
            ownLitters.push_back(lt);
        }
    }

    // Litter data, the sire's mating book, weighings every day for two weeks and every other day up
    // to eight weeks, the puppies' birth and hand-over weights, and the sales of the puppies.
    void litters() {
        SampleStatement litterData(
            db, "UPDATE wurfbuch SET BeginnRollig = ?2, Totgeboren = ?3, Verendet = '0', Endabnahme = ?4, "
                "Verblieben = ?5, Verfassung = ?6, Besichtam = ?7, Besichtvon = ?8, Abnahmeam = ?9, "
                "Abnahmevon = ?8, Bemerkung = ?10 WHERE LaufendeNummer = ?1");
        SampleStatement mating(db,
                               "INSERT INTO deckbuch (Kater, Decktermin, Katze, Erfolge, Bemerkung, Wurftag) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        SampleStatement weighing(
            db, "INSERT INTO jungtier (LaufendeNummer, Mutterkatze, Wurfdatum, Wiegedatum, Katze1, Katze2, "
                "Katze3, Katze4, Katze5, Katze6, Katze7, Katze8, Katze9, Katze10) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
        SampleStatement addition(db, "INSERT INTO stammzusatz (Tier, Gebgewicht, Abggewicht, Kieferfehler, "
                                     "Bruch, Hoden, WeitereFehler) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        SampleStatement sale(db,
                             "INSERT INTO verkauft (Katze, Verkauftam, Preisverkauft) VALUES (?1, ?2, ?3)");
        const QDate today = QDate::currentDate();
        const QString inspectors[] = {QStringLiteral("H. Brinkmann"), QStringLiteral("G. Siemers"),
                                      QStringLiteral("R. Vogt")};
        qint64 key = 0;
        for (const Litter& lt : ownLitters) {
            // current means born less than 56 days ago. Such a litter gets no final inspection, no
            // hand-over weights and no sales, and its weighings stop at today.
            const bool current = lt.born.daysTo(today) < 56;
            const QString inspector = inspectors[rng.bounded(3)];
            const int size = int(lt.puppies.size());
            // The heat start lies 11 days before the mating, the same date heats() adds for the
            // litter; one litter in four draws a stillborn puppy.
            litterData.bind(1, lt.row)
                .bind(2, iso(lt.mated.addDays(-11)))
                .bind(3, QString::number(rng.bounded(4) == 0 ? 1 : 0))
                .bind(4, current ? QVariant() : QVariant(QString::number(size)))
                .bind(5, current ? QVariant() : QVariant(QStringLiteral("1")))
                .bind(6, QStringLiteral("Mutterhündin in guter Verfassung, versorgt die Welpen gut."))
                .bind(7, iso(lt.born.addDays(current ? 10 : 21)))
                .bind(8, inspector)
                .bind(9, current ? QVariant() : QVariant(iso(lt.born.addDays(56))))
                .bind(10, current ? QStringLiteral("Welpen kräftig, alle trinken gut.")
                                  : QStringLiteral("Problemlose Geburt."))
                .run();
            mating.bind(1, lt.sire)
                .bind(2, iso(lt.mated))
                .bind(3, lt.dam)
                .bind(4, QStringLiteral("tragend"))
                .bind(5, QStringLiteral("Deckakt ohne Besonderheiten"))
                .bind(6, iso(lt.born))
                .run();
            QVector<int> birth, gain;
            for (int i = 0; i < size; ++i) {
                birth << 380 + rng.bounded(170);
                gain << 38 + rng.bounded(22);
            }
            const int lastDay = qMin(56, int(lt.born.daysTo(today)));
            // Daily from day 0 to 14, then every other day up to 56: 15 + 21 = 36 weighing rows
            // for a past litter.
            for (int day = 0; day <= lastDay; day += day < 14 ? 1 : 2) {
                // key numbers the weighing rows across all litters, from 1.
                weighing.bind(1, ++key)
                    .bind(2, lt.dam)
                    .bind(3, iso(lt.born))
                    .bind(4, iso(lt.born.addDays(day)));
                // There are ten puppy columns: puppies after the tenth get no weights, and unused
                // columns are bound NULL.
                for (int i = 0; i < 10; ++i)
                    weighing.bind(5 + i, i < size
                                             ? QVariant(QString::number(puppyWeight(birth[i], gain[i], day)))
                                             : QVariant());
                weighing.run();
            }
            // In past litters the first puppy by row number stays. The others are sold between day
            // 63 and 72, at 1500 to 2200 in steps of 50, stored multiplied by 10000.
            for (int i = 0; i < size; ++i) {
                // Draws 0 to 11; 0, 1 and 2 each give one defect, so about one puppy in four has
                // one.
                const int defect = rng.bounded(12);
                addition.bind(1, lt.puppies[i])
                    .bind(2, double(birth[i]))
                    .bind(3, current ? QVariant() : QVariant(double(puppyWeight(birth[i], gain[i], 56))))
                    .bind(4, defect == 0 ? QVariant(QStringLiteral("Vorbiss")) : QVariant())
                    .bind(5, defect == 1 ? QVariant(QStringLiteral("Nabelbruch leicht")) : QVariant())
                    .bind(6, QVariant())
                    .bind(7, defect == 2 ? QVariant(QStringLiteral("kleiner weißer Brustfleck")) : QVariant())
                    .run();
                // All but one puppy of a litter leave the kennel at nine weeks.
                if (!current && i > 0)
                    sale.bind(1, lt.puppies[i])
                        .bind(2, iso(lt.born.addDays(63 + rng.bounded(10))))
                        .bind(3, qint64(1500 + 50 * rng.bounded(15)) * 10000)
                        .run();
            }
        }
    }

    // Every own bitch comes into heat about twice a year from her first birthday on; the heats of her
    // litters lie eleven days before the mating.
    void heats() {
        SampleStatement heat(db, "INSERT INTO laeufigkeit (Katze, Datum) VALUES (?1, ?2)");
        const QDate today = QDate::currentDate();
        for (const OwnDog& d : dogs) {
            // Males, dead bitches and bitches born more than ten years ago get no heats.
            if (d.male || !d.alive || d.born.addYears(10) < today) continue;
            QVector<QDate> dates;
            for (const Litter& lt : ownLitters)
                if (lt.dam == d.id) dates << lt.mated.addDays(-11);
            // First heat 300 to 389 days after birth, then every 170 to 199 days until today.
            QDate next = d.born.addDays(300 + rng.bounded(90));
            while (next <= today) {
                bool nearLitter = false;
                for (const QDate& h : dates)
                    nearLitter = nearLitter || qAbs(h.daysTo(next)) < 120;
                if (!nearLitter) dates << next;
                next = next.addDays(170 + rng.bounded(30));
            }
            // Litter heats were added first, so the list is sorted before it is written.
            std::sort(dates.begin(), dates.end());
            for (const QDate& h : dates)
                heat.bind(1, d.id).bind(2, QDateTime(h, QTime(0, 0)).toString(Qt::ISODate)).run();
        }
    }

    // Yearly vaccinations and quarterly dewormings of the living own dogs (some of them due in the
    // coming weeks, for the reminders at start), a few vet visits, and pregnancy notes of the dams.
    void health() {
        SampleStatement vaccination(
            db, "INSERT INTO impfung (Katze, Datum, Impfung, NeuAm) VALUES (?1, ?2, ?3, ?4)");
        SampleStatement deworming(
            db, "INSERT INTO wurmkur (Katze, Datum, Medikament, Naechste) VALUES (?1, ?2, ?3, ?4)");
        SampleStatement visit(db, "INSERT INTO arztbes (LaufendeNummer, Katze, Datum, Arzt, Wegen, Befund) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        SampleStatement pregnancy(db,
                                  "INSERT INTO schwang (Katze, Datum, Text1, Text2) VALUES (?1, ?2, ?3, ?4)");
        const QDate today = QDate::currentDate();
        qint64 visitKey = 0;
        const char* const reasons[][2] = {
            {"Lahmheit vorne links", "Zerrung, zwei Wochen Schonung"},
            {"Ohrenentzündung", "Ohrentropfen, nach einer Woche abgeheilt"},
            {"Röntgen HD/ED", "HD A, ED 0"},
            {"Augenuntersuchung", "frei von erblichen Augenerkrankungen"},
            {"Zahnstein", "Zahnsteinentfernung unter Narkose"},
        };
        for (const OwnDog& d : dogs) {
            if (!d.alive) continue;
            // Puppies get their first vaccination at eight weeks.
            for (QDate v = d.born.addDays(56); v <= today; v = v.addYears(1)) {
                // Vaccinations run yearly from day 56 until today; only the first is the puppy
                // vaccine.
                const bool first = v == d.born.addDays(56);
                QDate due = v.addYears(1);
                // The sample keeps a few vaccinations due in the next weeks.
                if (due > today && rng.bounded(4) == 0) due = today.addDays(3 + rng.bounded(20));
                // Only a due date already in the future can be moved, that is the latest
                // vaccination's; one in four of these is due 3 to 22 days from today.
                vaccination.bind(1, d.id)
                    .bind(2, iso(v))
                    .bind(3, first ? QStringLiteral("SHPPi") : QStringLiteral("SHPPi + L4 + T"))
                    .bind(4, iso(due))
                    .run();
            }
            QDate w = d.born.addDays(14);
            // Puppies every two weeks until twelve weeks, then four times a year; only the last year is kept.
            while (w <= today) {
                // Before day 84 every 14 days (days 14, 28, …, 70, 84), after that every three
                // months.
                const QDate nextDate = w < d.born.addDays(84) ? w.addDays(14) : w.addMonths(3);
                // Dogs over a year old keep only the past year's dewormings; younger dogs keep all
                // of them.
                if (w > today.addYears(-1) || d.born > today.addYears(-1))
                    deworming.bind(1, d.id)
                        .bind(2, iso(w))
                        .bind(3, w < d.born.addDays(84) ? QStringLiteral("Welpen-Wurmkur Paste")
                                                        : QStringLiteral("Breitband-Wurmtablette"))
                        .bind(4, iso(nextDate))
                        .run();
                w = nextDate;
            }
            // Dogs older than 400 days have an even chance of one to three vet visits, each on a
            // random day between day 400 and today.
            if (d.born.daysTo(today) > 400 && rng.bounded(2) == 0) {
                const int n = 1 + rng.bounded(3);
                for (int i = 0; i < n; ++i) {
                    const auto& r = reasons[rng.bounded(5)];
                    visit.bind(1, ++visitKey)
                        .bind(2, d.id)
                        .bind(3, iso(d.born.addDays(400 +
                                                    rng.bounded(qMax(1, int(d.born.daysTo(today)) - 400)))))
                        .bind(4, QStringLiteral("Dr. Wendland"))
                        .bind(5, QString::fromUtf8(r[0]))
                        .bind(6, QString::fromUtf8(r[1]))
                        .run();
                }
            }
        }
        for (const Litter& lt : ownLitters) {
            // One note per litter, 28 days after the mating, giving the puppy count as the number
            // of foetuses.
            pregnancy.bind(1, lt.dam)
                .bind(2, iso(lt.mated.addDays(28)))
                .bind(3, QStringLiteral("Ultraschall: tragend, %1 Fruchtanlagen").arg(lt.puppies.size()))
                .bind(4, QStringLiteral("Futter ab der fünften Woche erhöht"))
                .run();
        }
    }

    // Shows of the grown own dogs, with the assessment printed on pedigrees for some of them.
    void shows() {
        SampleStatement show(db,
                             "INSERT INTO kausstel (LaufendeNummer, Katze, Datum, Ausstellungsort, Verein, "
                             "Richter, Bewertung) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        SampleStatement assessment(db, "INSERT INTO bewert (Katze, Bewertung) VALUES (?1, ?2)");
        const char* const places[] = {"Dortmund", "Leipzig", "Hannover", "Kassel", "Erfurt", "Bremen"};
        const char* const judges[] = {"M. Ebeling", "K. Fuhrmann", "T. Osterkamp", "U. Rehberg"};
        const char* const grades[] = {"V1 CAC BOB", "V1 CAC", "V2 Res.-CAC", "V3", "SG1", "V1 Jugendbester"};
        const QDate today = QDate::currentDate();
        qint64 key = 0;
        for (const OwnDog& d : dogs) {
            // Living dogs at least 300 days old, two in three of them, draw one to five shows.
            if (!d.alive || d.born.daysTo(today) < 300 || rng.bounded(3) == 0) continue;
            const int n = 1 + rng.bounded(5);
            // First show 280 to 339 days after birth, each next one 60 to 259 days later; shows
            // that would fall after today are not written.
            QDate date = d.born.addDays(280 + rng.bounded(60));
            for (int i = 0; i < n && date <= today; ++i) {
                show.bind(1, ++key)
                    .bind(2, d.id)
                    .bind(3, iso(date))
                    .bind(4, QString::fromUtf8(places[rng.bounded(6)]))
                    .bind(5, QStringLiteral("VDH"))
                    .bind(6, QString::fromUtf8(judges[rng.bounded(4)]))
                    .bind(7, QString::fromUtf8(grades[rng.bounded(6)]))
                    .run();
                date = date.addDays(60 + rng.bounded(200));
            }
            // The assessment depends on the drawn count n, so a dog with three drawn shows gets it
            // even when later shows fell after today.
            if (n >= 3)
                assessment.bind(1, d.id)
                    .bind(2, QStringLiteral("Kräftig, harmonisch, typvoll; raumgreifendes Gangwerk"))
                    .run();
        }
    }

    // The weight table of the living own dogs while they grew: every month up to a year and a half.
    void growth() {
        SampleStatement weight(
            db, "INSERT INTO gewicht (Katze, Datum, Gewicht, \"Grösse\") VALUES (?1, ?2, ?3, ?4)");
        const QDate today = QDate::currentDate();
        for (const OwnDog& d : dogs) {
            // Same ten-year cut as in heats().
            if (!d.alive || d.born.addYears(10) < today) continue;
            const double adult = d.male ? 45.0 : 38.0;
            const double height = d.male ? 66.0 : 61.0;
            for (int month = 2; month <= 18; ++month) {
                const QDate date = d.born.addMonths(month);
                if (date > today) break;
                // share approaches 1 with age. Example for a male at month 6: weight 45 × 0.736 =
                // 33.1, height 66 × 0.901 = 59.5, rounded to 59.
                const double share = 1.0 - std::exp(-month / 4.5);
                weight.bind(1, d.id)
                    .bind(2, iso(date))
                    .bind(3, std::round(adult * share * 10.0) / 10.0)
                    .bind(4, std::round(height * (0.45 + 0.55 * (1.0 - std::exp(-month / 3.5)))))
                    .run();
            }
        }
    }

    Database& db;
    QRandomGenerator rng;
    QString kennel;
    // Filled once by readOwnKennel and only read by the later steps.
    QVector<OwnDog> dogs;
    QVector<Litter> ownLitters;
};

} // namespace

void addSampleRecords(Database& db, quint32 seed, const QString& ownKennel) {
    // The seed is combined with a fixed constant, so the records still depend only on the seed
    // given.
    RecordBuilder(db, seed ^ 0x5eed, ownKennel).run();
}

} // namespace qv
