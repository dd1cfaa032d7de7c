/*
 * Computes inbreeding figures for the command line and returns them as JSON. inbreedingJson works
 * on one animal or on a planned mating. It resolves and checks the parents, runs
 * TFormInzuchtberechnung, and can add Wright's exact value and, when full output is asked for, the
 * paths, ancestors and slot lists. Large counts are stored as string placeholders in a Counts
 * object and are swapped for bare digits by fillIn after serialising. matesJson ranks possible
 * mates through RegisterKinship and gives each shown candidate the quick coefficient;
 * populationJson lists the figures for each year and breed.
 */
#include "InbreedingCommand.h"

#include "language/LanguageService.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/RegisterKinship.h"
#include "pedigree/StoragePedigreeSource.h"
#include "storage/Database.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUuid>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

// Counts may exceed what a JSON double holds exactly; they are written as plain digits in place of
// placeholders. A placeholder carries a token made for this call, so no text of the register can
// pass for one.
class Counts {
public:
    // The key is the call's token plus the name, e.g. "<token>present". Once serialised, the value
    // appears as "\"@@<token>present@@\"", which fillIn turns into an unquoted number.
    QString placeholder(const QString& name, const QString& digits) {
        const QString key = m_token + name;
        m_digits.insert(key, digits);
        return QStringLiteral("@@%1@@").arg(key);
    }
    const QHash<QString, QString>& digits() const { return m_digits; }

private:
    // A new UUID is made for each Counts object, so keys from different calls never match.
    QString m_token = QUuid::createUuid().toString(QUuid::WithoutBraces) + u':';
    QHash<QString, QString> m_digits;
};

// Replaces every quoted placeholder by its digits, in one pass over the text.
QString fillIn(const QString& json, const QHash<QString, QString>& digits) {
    QString result;
    result.reserve(json.size());
    const QString open = QStringLiteral("\"@@");
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = json.indexOf(open, from);
        // The closing mark is searched for only after the opening mark; when either is missing,
        // the rest of the text is copied unchanged.
        const qsizetype end = at < 0 ? -1 : json.indexOf(QStringLiteral("@@\""), at + open.size());
        if (at < 0 || end < 0) break;
        const QString name = json.mid(at + open.size(), end - at - open.size());
        const auto it = digits.constFind(name);
        // An unknown name means ordinary string content. Only the opening mark is copied and
        // skipped, so a real placeholder that starts inside that string is still found.
        if (it == digits.constEnd()) { // a text of the register, not a placeholder
            result += QStringView(json).mid(from, at + open.size() - from);
            from = at + open.size();
            continue;
        }
        // The text before the opening quote is copied, then the digits, so both quotes disappear
        // and the value becomes a JSON number.
        result += QStringView(json).mid(from, at - from);
        result += it.value();
        // 3 is the length of the closing "@@\"".
        from = end + 3;
    }
    result += QStringView(json).mid(from);
    return result;
}

QJsonArray lines(const QStringList& list) {
    QJsonArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

// Wright's coefficient over all known generations; null, with the loops named, when the parent links of
// the animal or its parents run in a circle.
void insertExact(QJsonObject& o, Database& db, int animal, int father, int mother) {
    RegisterKinship kin(db);
    // With an animal number, its own inbreeding is computed; without one (0), the kinship of the
    // two parents is used.
    const double f = animal ? kin.engine().inbreeding(animal) : kin.engine().kinship(father, mother);
    o.insert(QStringLiteral("exact"), std::isnan(f) ? QJsonValue() : QJsonValue(f));
    if (std::isnan(f)) {
        QJsonArray loops;
        // Each loop becomes an array of the animal numbers in its chain.
        for (const std::vector<int>& chain : kin.order().loops()) {
            QJsonArray c;
            for (int n : chain)
                c.append(n);
            loops.append(c);
        }
        o.insert(QStringLiteral("loops"), loops);
    }
}

// Returns an empty name when the number is not in the source.
QString animalName(const PedigreeSource& src, int num) {
    const PedigreeAnimal* a = src.animal(num);
    return a ? a->name : QString();
}

} // namespace

QString inbreedingJson(Database& db, const InbreedingRequest& r) {
    LanguageService::instance().open(db);
    StoragePedigreeSource source(db);
    int father = r.father, mother = r.mother;
    // With an animal given, its registered parents are used and the requested father and mother
    // are ignored; both parents must be set and present in the register.
    if (r.animal) {
        const PedigreeAnimal* a = source.animal(r.animal);
        if (!a)
            throw std::invalid_argument(
                QStringLiteral("animal %1 is not in the register").arg(r.animal).toStdString());
        father = a->father;
        mother = a->mother;
        if (!father || !source.animal(father))
            throw std::invalid_argument(
                QStringLiteral("animal %1 has no father in the register").arg(r.animal).toStdString());
        if (!mother || !source.animal(mother))
            throw std::invalid_argument(
                QStringLiteral("animal %1 has no mother in the register").arg(r.animal).toStdString());
    } else {
        const PedigreeAnimal* v = source.animal(father);
        const PedigreeAnimal* m = source.animal(mother);
        if (!v)
            throw std::invalid_argument(
                QStringLiteral("father %1 is not in the register").arg(father).toStdString());
        if (!m)
            throw std::invalid_argument(
                QStringLiteral("mother %1 is not in the register").arg(mother).toStdString());
        // Geschlecht 1 and 3 are male, 2 and 4 female; an animal without one is taken as given.
        const auto female = [](const QString& g) { return g == u'2' || g == u'4'; };
        const auto maennlich = [](const QString& g) { return g == u'1' || g == u'3'; };
        // Only a sex that is clearly the opposite one is refused; empty or other values pass.
        if (female(v->sex))
            throw RefusedMating(QStringLiteral("father %1 (%2) is female; give the male as --father and the "
                                               "female as --mother")
                                    .arg(father)
                                    .arg(v->name)
                                    .toStdString());
        if (maennlich(m->sex))
            throw RefusedMating(QStringLiteral("mother %1 (%2) is male; give the male as --father and the "
                                               "female as --mother")
                                    .arg(mother)
                                    .arg(m->name)
                                    .toStdString());
    }
    // The engine's messages are collected so they can serve as the error text if the computation
    // is refused.
    QStringList messages;
    TFormInzuchtberechnung engine(
        source, [](int num) { return MeldungHolen(num); }, QLocale());
    engine.message = [&](MessageKind, const QString& text) { messages << text; };
    engine.MerkmalvorTop = r.traitBeforeTop;
    engine.InzuchtmitVorfahren = r.withAncestors;
    if (!engine.Berechne(r.animal, father, mother, r.generations, r.full))
        throw std::runtime_error(
            (messages.isEmpty() ? QStringLiteral("the computation was refused") : messages.join(u' '))
                .toStdString());
    Counts counts;
    QJsonObject o;
    o.insert(QStringLiteral("coefficient"), engine.coefficient());
    o.insert(QStringLiteral("coefficientText"), engine.Inzuchtkoeffizient);
    o.insert(QStringLiteral("coefficientShortText"), engine.Inzuchtkoeffizientkurz);
    o.insert(QStringLiteral("ancestorLossText"), engine.Ahnenverlustkoeffizient);
    // Dots and commas are removed so that only digits remain, e.g. "1.048.576" becomes "1048576".
    o.insert(QStringLiteral("possible"),
             counts.placeholder(QStringLiteral("possible"),
                                engine.possibleAncestorsText().remove(u'.').remove(u',')));
    o.insert(QStringLiteral("present"),
             counts.placeholder(QStringLiteral("present"), countText(engine.existingAncestors())));
    o.insert(QStringLiteral("distinct"),
             counts.placeholder(QStringLiteral("distinct"), countText(engine.distinctAncestors())));
    o.insert(QStringLiteral("repeated"),
             counts.placeholder(QStringLiteral("repeated"), countText(engine.duplicates())));
    o.insert(QStringLiteral("complete"), engine.komplett());
    if (r.exact) insertExact(o, db, r.animal, father, mother);
    if (r.full) {
        QJsonArray paths;
        tListeInzucht& list = engine.ketteInzucht;
        // The list is reset with geheAnfang before its chain is walked from Kette along Next.
        list.geheAnfang();
        for (tKetteInzucht* k = list.Kette; k; k = k->Next) {
            QJsonObject p;
            p.insert(QStringLiteral("ancestor"), k->satz);
            p.insert(QStringLiteral("name"), animalName(source, k->satz));
            p.insert(QStringLiteral("a"), int(k->GenerationLinks));
            p.insert(QStringLiteral("b"), int(k->GenerationRechts));
            p.insert(QStringLiteral("value"), k->berechnung);
            paths.append(p);
        }
        o.insert(QStringLiteral("paths"), paths);
        QJsonArray ancestors;
        for (const auto& v : engine.Vorfahrenliste) {
            QJsonObject a;
            a.insert(QStringLiteral("number"), v.Nummer);
            a.insert(QStringLiteral("name"), v.Name);
            a.insert(
                QStringLiteral("count"),
                counts.placeholder(QStringLiteral("count%1").arg(ancestors.size()), countText(v.Anzahl)));
            // An ancestor without a colour gets null.
            a.insert(QStringLiteral("colour"), v.Farbe ? QJsonValue(*v.Farbe) : QJsonValue());
            ancestors.append(a);
        }
        o.insert(QStringLiteral("ancestors"), ancestors);
        o.insert(QStringLiteral("clones"), lines(engine.Clon));
        QJsonArray tops;
        for (const auto& t : engine.TopAnimals) {
            QJsonObject a;
            a.insert(QStringLiteral("slot"), t.LaufendeNummer);
            a.insert(QStringLiteral("animal"), t.Katze);
            a.insert(QStringLiteral("name"), t.Name);
            a.insert(QStringLiteral("share"), t.Anzahl);
            tops.append(a);
        }
        o.insert(QStringLiteral("topAnimals"), tops);
        o.insert(QStringLiteral("info"), lines(engine.Info));
        QJsonArray slotLists;
        // The four slot lists are appended in the order g1 to g4, so their position in "slots"
        // tells which one it is.
        auto add = [&](const auto& arr) {
            QJsonArray a;
            for (const QString& s : arr)
                a.append(s);
            slotLists.append(a);
        };
        add(engine.g1);
        add(engine.g2);
        add(engine.g3);
        add(engine.g4);
        o.insert(QStringLiteral("slots"), slotLists);
    }
    QString json = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    // This must run after serialising, because the placeholders exist only as JSON strings.
    json = fillIn(json, counts.digits());
    return json;
}

QString matesJson(Database& db, const MatesRequest& r) {
    LanguageService::instance().open(db);
    RegisterKinship kin(db);
    MateFilter filter;
    filter.sameBreed = r.sameBreed;
    filter.status = r.status;
    filter.aliveOnly = r.aliveOnly;
    filter.minAge = r.minAge;
    filter.maxAge = r.maxAge;
    const std::vector<MateCandidate> ranked = kin.rankMates(r.animal, filter);
    // The animal's sex decides which side of each planned mating it takes.
    const KinshipAnimal* self = kin.animal(r.animal);
    // The quick figure over the standard generations, for the candidates shown.
    StoragePedigreeSource source(db);
    TFormInzuchtberechnung engine(
        source, [](int num) { return MeldungHolen(num); }, QLocale());
    // Messages are discarded here; a refused computation just leaves the coefficient null.
    engine.message = [](MessageKind, const QString&) {};
    QJsonArray list;
    for (const MateCandidate& c : ranked) {
        // A limit of 0 or less shows every ranked candidate.
        if (r.limit > 0 && list.size() >= r.limit) break;
        const int father = self->male() ? r.animal : c.number;
        const int mother = self->male() ? c.number : r.animal;
        QJsonObject o;
        o.insert(QStringLiteral("candidate"), c.number);
        o.insert(QStringLiteral("name"), c.name);
        o.insert(QStringLiteral("exact"), c.exact);
        // Each candidate is computed as a planned mating (animal 0) over the requested
        // generations, without the full output.
        o.insert(QStringLiteral("coefficient"), engine.Berechne(0, father, mother, r.generations, false)
                                                    ? QJsonValue(engine.coefficient())
                                                    : QJsonValue());
        list.append(o);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

// One object per YearFigures entry, in the order the population figures return them.
QString populationJson(Database& db) {
    RegisterKinship kin(db);
    QJsonArray list;
    for (const YearFigures& y : kin.population()) {
        QJsonObject o;
        o.insert(QStringLiteral("year"), y.year);
        o.insert(QStringLiteral("breed"), y.breed);
        o.insert(QStringLiteral("breedName"), y.breedName);
        o.insert(QStringLiteral("animals"), y.animals);
        o.insert(QStringLiteral("meanInbreeding"), y.meanInbreeding);
        o.insert(QStringLiteral("meanKinship"), y.meanKinship);
        list.append(o);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

} // namespace qv
