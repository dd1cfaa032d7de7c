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

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

struct Litter {
    qint64 row;
    qint64 dam, sire;
    QDate mated, born;
    QVector<qint64> puppies;
};

struct OwnDog {
    qint64 id;
    bool male;
    QDate born;
    bool alive;
};

// Weight in grams on day `day` of life: the steady, slightly accelerating gain of a large breed.
int puppyWeight(int birthWeight, int dailyGain, int day) {
    return int(std::lround(birthWeight + dailyGain * day + 1.1 * day * day));
}

class RecordBuilder {
public:
    RecordBuilder(Database& db, quint32 seed, const QString& ownKennel)
        : db(db), rng(seed), kennel(ownKennel) {}

    void run() {
        readOwnKennel();
        litters();
        heats();
        health();
        shows();
        growth();
        bookkeeping();
    }

private:
    void readOwnKennel() {
        Query q(db, QStringLiteral("SELECT LaufendeNummer, Geschlecht, GebDatum, Toddatum FROM %1 "
                                   "WHERE Zwinger = :k ORDER BY LaufendeNummer")
                        .arg(tables::catstamm));
        q.bindValue(QStringLiteral("k"), kennel);
        q.open();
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
            const bool current = lt.born.daysTo(today) < 56;
            const QString inspector = inspectors[rng.bounded(3)];
            const int size = int(lt.puppies.size());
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
            for (int day = 0; day <= lastDay; day += day < 14 ? 1 : 2) {
                weighing.bind(1, ++key)
                    .bind(2, lt.dam)
                    .bind(3, iso(lt.born))
                    .bind(4, iso(lt.born.addDays(day)));
                for (int i = 0; i < 10; ++i)
                    weighing.bind(5 + i, i < size
                                             ? QVariant(QString::number(puppyWeight(birth[i], gain[i], day)))
                                             : QVariant());
                weighing.run();
            }
            for (int i = 0; i < size; ++i) {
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
            if (d.male || !d.alive || d.born.addYears(10) < today) continue;
            QVector<QDate> dates;
            for (const Litter& lt : ownLitters)
                if (lt.dam == d.id) dates << lt.mated.addDays(-11);
            QDate next = d.born.addDays(300 + rng.bounded(90));
            while (next <= today) {
                bool nearLitter = false;
                for (const QDate& h : dates)
                    nearLitter = nearLitter || qAbs(h.daysTo(next)) < 120;
                if (!nearLitter) dates << next;
                next = next.addDays(170 + rng.bounded(30));
            }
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
                const bool first = v == d.born.addDays(56);
                QDate due = v.addYears(1);
                // The sample keeps a few vaccinations due in the next weeks.
                if (due > today && rng.bounded(4) == 0) due = today.addDays(3 + rng.bounded(20));
                vaccination.bind(1, d.id)
                    .bind(2, iso(v))
                    .bind(3, first ? QStringLiteral("SHPPi") : QStringLiteral("SHPPi + L4 + T"))
                    .bind(4, iso(due))
                    .run();
            }
            QDate w = d.born.addDays(14);
            // Puppies every two weeks until twelve weeks, then four times a year; only the last year is kept.
            while (w <= today) {
                const QDate nextDate = w < d.born.addDays(84) ? w.addDays(14) : w.addMonths(3);
                if (w > today.addYears(-1) || d.born > today.addYears(-1))
                    deworming.bind(1, d.id)
                        .bind(2, iso(w))
                        .bind(3, w < d.born.addDays(84) ? QStringLiteral("Welpen-Wurmkur Paste")
                                                        : QStringLiteral("Breitband-Wurmtablette"))
                        .bind(4, iso(nextDate))
                        .run();
                w = nextDate;
            }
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
            if (!d.alive || d.born.daysTo(today) < 300 || rng.bounded(3) == 0) continue;
            const int n = 1 + rng.bounded(5);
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
            if (!d.alive || d.born.addYears(10) < today) continue;
            const double adult = d.male ? 45.0 : 38.0;
            const double height = d.male ? 66.0 : 61.0;
            for (int month = 2; month <= 18; ++month) {
                const QDate date = d.born.addMonths(month);
                if (date > today) break;
                const double share = 1.0 - std::exp(-month / 4.5);
                weight.bind(1, d.id)
                    .bind(2, iso(date))
                    .bind(3, std::round(adult * share * 10.0) / 10.0)
                    .bind(4, std::round(height * (0.45 + 0.55 * (1.0 - std::exp(-month / 3.5)))))
                    .run();
            }
        }
    }

    // A year of the kennel's cash book: a bank account and a cash box, income and expense categories, the
    // monthly food, the vet's bills, club fee and show entries, the puppies sold and a transfer into the
    // cash box every quarter. The balances are the opening balances plus the postings.
    void bookkeeping() {
        const auto vat = [this](int percent) {
            Query q(db,
                    QStringLiteral("SELECT LaufendeNummer FROM %1 WHERE Prozent = :p").arg(tables::mehrwert));
            q.bindValue(QStringLiteral("p"), percent);
            q.open();
            return q.isEmpty() ? QVariant() : q.value(0);
        };
        SampleStatement account(db,
                                "INSERT INTO konten (Kontoart, Name, Kontonummer, Bankleitzahl, Bankname, "
                                "Eroeffnungssaldo, Zum, Kontostand, Mwst, EinAus) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?6, ?8, ?9)");
        const QDate today = QDate::currentDate();
        const QDate start(today.year() - 1, 1, 1);
        const qint64 bank = account.bind(1, 1)
                                .bind(2, QStringLiteral("Girokonto"))
                                .bind(3, 4711081)
                                .bind(4, 10050000)
                                .bind(5, QStringLiteral("Sparkasse Lindenhain"))
                                .bind(6, qint64(2500) * 10000)
                                .bind(7, iso(start))
                                .bind(8, QVariant())
                                .bind(9, QVariant())
                                .run();
        const qint64 cash = account.bind(1, 2)
                                .bind(2, QStringLiteral("Kasse"))
                                .bind(3, QVariant())
                                .bind(4, QVariant())
                                .bind(5, QVariant())
                                .bind(6, qint64(150) * 10000)
                                .bind(7, iso(start))
                                .run();
        const struct {
            const char* name;
            const char* direction;
            int percent;
        } categories[] = {{"Welpenverkauf", "Einnahme", 0}, {"Deckgebühren", "Einnahme", 19},
                          {"Futter", "Ausgabe", 7},         {"Tierarzt", "Ausgabe", 19},
                          {"Zuchtverein", "Ausgabe", 0},    {"Ausstellungen", "Ausgabe", 19},
                          {"Zubehör", "Ausgabe", 19}};
        for (const auto& c : categories)
            account.bind(1, 0)
                .bind(2, QString::fromUtf8(c.name))
                .bind(3, QVariant())
                .bind(4, QVariant())
                .bind(5, QVariant())
                .bind(6, 0)
                .bind(7, QVariant())
                .bind(8, vat(c.percent))
                .bind(9, QString::fromLatin1(c.direction))
                .run();

        SampleStatement posting(
            db, "INSERT INTO buchung (Kontoname, Buchungsdatum, Kategorie, Betrag, Beschreibung, "
                "Gegenbuchung) VALUES (?1, ?2, ?3, ?4, ?5, 0)");
        SampleStatement pair(db, "UPDATE buchung SET Gegenbuchung = ?2 WHERE BuchungsNr = ?1");
        QHash<qint64, qint64> balance{{bank, qint64(2500) * 10000}, {cash, qint64(150) * 10000}};
        const auto post = [&](qint64 on, const QDate& date, const QString& category, qint64 cents,
                              const QString& text) {
            balance[on] += cents * 100;
            return posting.bind(1, on)
                .bind(2, iso(date))
                .bind(3, category)
                .bind(4, cents * 100)
                .bind(5, text)
                .run();
        };
        for (QDate month = start; month <= today; month = month.addMonths(1)) {
            post(bank, month.addDays(4), QStringLiteral("Futter"), -(8500 + rng.bounded(5500)),
                 QStringLiteral("Futterlieferung"));
            if (month.month() == 1)
                post(bank, month.addDays(14), QStringLiteral("Zuchtverein"), -9500,
                     QStringLiteral("Jahresbeitrag"));
            if (month.month() % 3 == 2)
                post(bank, month.addDays(20), QStringLiteral("Deckgebühren"), 90000,
                     QStringLiteral("Decktaxe für einen Deckakt"));
            if (month.month() % 3 == 1 && month.addDays(9) <= today) {
                const qint64 out = post(bank, month.addDays(9), QStringLiteral("Kasse"), -20000,
                                        QStringLiteral("Bargeld für die Kasse"));
                const qint64 in = post(cash, month.addDays(9), QStringLiteral("Girokonto"), 20000,
                                       QStringLiteral("Bargeld für die Kasse"));
                pair.bind(1, out).bind(2, in).run();
                pair.bind(1, in).bind(2, out).run();
                post(cash, month.addDays(12 + rng.bounded(10)), QStringLiteral("Zubehör"),
                     -(1200 + rng.bounded(4000)), QStringLiteral("Leinen, Spielzeug, Decken"));
            }
        }
        Query visits(db, QStringLiteral("SELECT Datum, Wegen FROM %1 WHERE Datum >= :d ORDER BY Datum")
                             .arg(tables::arztbes));
        visits.bindValue(QStringLiteral("d"), iso(start));
        visits.open();
        for (const auto& r : visits.rows())
            post(bank, QDate::fromString(r[0].toString(), Qt::ISODate), QStringLiteral("Tierarzt"),
                 -(4500 + rng.bounded(28000)), r[1].toString());
        Query shows(db,
                    QStringLiteral("SELECT Datum, Ausstellungsort FROM %1 WHERE Datum >= :d ORDER BY Datum")
                        .arg(tables::kausstel));
        shows.bindValue(QStringLiteral("d"), iso(start));
        shows.open();
        for (const auto& r : shows.rows())
            post(cash, QDate::fromString(r[0].toString(), Qt::ISODate), QStringLiteral("Ausstellungen"),
                 -4500, QStringLiteral("Meldegeld ") + r[1].toString());
        Query sales(db, QStringLiteral("SELECT Verkauftam, Preisverkauft FROM %1 WHERE Verkauftam >= :d "
                                       "ORDER BY Verkauftam")
                            .arg(tables::verkauft));
        sales.bindValue(QStringLiteral("d"), iso(start));
        sales.open();
        for (const auto& r : sales.rows())
            post(bank, QDate::fromString(r[0].toString(), Qt::ISODate), QStringLiteral("Welpenverkauf"),
                 r[1].toLongLong() / 100, QStringLiteral("Welpe verkauft"));
        SampleStatement stand(db, "UPDATE konten SET Kontostand = ?2 WHERE LaufendeNummer = ?1");
        for (auto it = balance.cbegin(); it != balance.cend(); ++it)
            stand.bind(1, it.key()).bind(2, it.value()).run();
    }

    Database& db;
    QRandomGenerator rng;
    QString kennel;
    QVector<OwnDog> dogs;
    QVector<Litter> ownLitters;
};

} // namespace

void addSampleRecords(Database& db, quint32 seed, const QString& ownKennel) {
    RecordBuilder(db, seed ^ 0x5eed, ownKennel).run();
}

} // namespace qv
