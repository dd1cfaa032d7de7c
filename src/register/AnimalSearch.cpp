#include "AnimalSearch.h"
#include "storage/TableNames.h"

#include "storage/Catalogue.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/SqlValue.h"
#include "storage/StorageError.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace qv {

namespace {

// Every text condition escapes with this character; the patterns built below escape it as well.
const QLatin1Char kEscape('\\'); // the escape character of germanLikeCondition

// The result: the animals' own fields. The names they refer to (breed, parents, breeder, owner,
// status) are looked up afterwards, once for each number that occurs, not once for every row.
const char* const kSelect =
    "SELECT LaufendeNummer, Name, Zwinger, Rufname, Rasse, Geschlecht, GebDatum, FellFarbe,"
    " Zuchtbuchnummer1, Vater, Mutter, Status, \"Züchter\", Besitzer, Blutgruppe, ChipNr"
    " FROM %1 c";

// A condition that is never true. Selecting nothing with a number one past the highest breed or
// status used to select the animals of a breed or status added later; this selects none, ever.
const char* const kNothing = "1 = 0";

const char* const kMale = "(Geschlecht = '1' OR Geschlecht = '3')";
const char* const kFemale = "(Geschlecht = '2' OR Geschlecht = '4')";

QString escaped(QChar c) {
    if (c == u'%' || c == u'_' || c == kEscape) return QString(kEscape) + c;
    return QString(c);
}

// The criterion matched as typed at the start of a text (no wildcards of the user's).
QString literalPrefix(const QString& criterion) {
    QString p;
    for (QChar c : criterion)
        p += escaped(c);
    return p + u'%';
}

// A criterion cut to the size of the field it is matched against, as its criteria box takes it.
QString fitted(const QString& criterion, const char* table, const char* field) {
    const TableDef* t = catalogue::find(QLatin1String(table));
    const FieldDef* f = t ? t->field(QString::fromUtf8(field)) : nullptr;
    return f && f->size > 0 ? criterion.left(f->size) : criterion;
}

QString joinedName(const QString& name, const QString& firstName) {
    if (firstName.isEmpty()) return name;
    return name + QStringLiteral(", ") + firstName;
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// One prepared statement, stepped row by row: a result of tens of thousands of animals is read
// straight into its hits instead of through a copy of every value.
class Rows {
public:
    Rows(Database& db, const QString& sql, const QVector<QPair<QString, QVariant>>& params) : m_db(db) {
        const QByteArray u = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db.handle(), u.constData(), int(u.size()), &m_st, nullptr);
        if (rc != SQLITE_OK) db.raise(rc, QStringLiteral("SQL"));
        for (const auto& [name, value] : params) {
            const int i = sqlite3_bind_parameter_index(m_st, (QLatin1Char(':') + name).toUtf8().constData());
            if (i > 0) bindSqlValue(m_st, i, value);
        }
    }
    ~Rows() { sqlite3_finalize(m_st); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    bool next() {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) m_db.raise(rc, QStringLiteral("SQL"));
        return false;
    }
    bool isNull(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    qint64 number(int c) const { return sqlite3_column_int64(m_st, c); }
    QString text(int c) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, c)) : QString();
    }
    // The sex as stored; the usual codes "1" to "4" share one text each instead of one for every row.
    QString sexCode(int c) const {
        static const QString codes[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4")};
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        if (t && sqlite3_column_bytes(m_st, c) == 1 && t[0] >= '1' && t[0] <= '4') return codes[t[0] - '1'];
        return text(c);
    }
    // An ISO date "YYYY-MM-DD..." as stored; invalid for anything else.
    QDate date(int c) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        if (!t || sqlite3_column_bytes(m_st, c) < 10) return {};
        return QDate::fromString(QLatin1String(t, 10), Qt::ISODate);
    }

private:
    Database& m_db;
    sqlite3_stmt* m_st = nullptr;
};

// The texts of the numbers that occur in a result, looked up once each: "SELECT key, text FROM table
// WHERE key IN (SELECT value FROM json_each(:numbers))", the numbers bound as one list. For addresses
// the statement reads name and first name, shown as "Name, Vorname" (or the name alone).
enum class Texts { One, NameAndFirstName };

QHash<qint64, QString> lookup(Database& db, const QString& sql, const QSet<qint64>& numbers,
                              Texts texts = Texts::One) {
    QHash<qint64, QString> out;
    if (numbers.isEmpty()) return out;
    QByteArray list = "[";
    for (qint64 n : numbers) {
        if (list.size() > 1) list += ',';
        list += QByteArray::number(n);
    }
    list += ']';
    Rows r(db, sql, {{QStringLiteral("numbers"), QString::fromLatin1(list)}});
    out.reserve(numbers.size());
    while (r.next())
        out.insert(r.number(0),
                   texts == Texts::NameAndFirstName ? joinedName(r.text(1), r.text(2)) : r.text(1));
    return out;
}

} // namespace

bool AnimalSearchCriteria::isEmpty() const {
    return name.isEmpty() && kennel.isEmpty() && callName.isEmpty() && breed.isEmpty() && colour.isEmpty() &&
           breeder.isEmpty() && owner.isEmpty() && studBookNumber.isEmpty() && status.isEmpty() &&
           datum.isEmpty();
}

AnimalSearchFilter filterFor(quint8 formular, const SearchCall& call) {
    using G = AnimalSearchFilter::Geschlecht;
    AnimalSearchFilter f;
    const QString& s = call.activeControl;
    switch (formular) {
    case 1:
        if (s == QLatin1String("SucheVater"))
            f.sex = G::Male;
        else if (s == QLatin1String("SucheMutter"))
            f.sex = G::Female;
        break;
    case 2:
        // The litter book seeks the male partner of a litter, the mating book the female of a mating.
        if (s == QLatin1String("WurfbuchSuche"))
            f.sex = G::Male;
        else if (s == QLatin1String("DeckbuchSuche"))
            f.sex = G::Female;
        break;
    case 3:
        if (s == QLatin1String("Suchem"))
            f.sex = G::Male;
        else if (s == QLatin1String("Suchew"))
            f.sex = G::Female;
        if (f.sex != G::All) f.withoutAnimal = call.animalNumber;
        break;
    case 0:
        if (call.newAncestor) {
            if (call.vmPointer == u'M')
                f.sex = G::Female;
            else if (call.vmPointer == u'V')
                f.sex = G::Male;
        }
        break;
    default:
        break;
    }
    return f;
}

QVariant AnimalHit::value(const QString& field) const {
    const QString f = field.toLower();
    if (f == QLatin1String("laufendenummer")) return serialNumber;
    if (f == QLatin1String("name")) return name;
    if (f == QLatin1String("zwinger")) return kennel;
    if (f == QLatin1String("rufname")) return callName;
    if (f == QLatin1String("fellfarbe")) return coatColour;
    if (f == QLatin1String("zuchtbuchnummer1")) return studBook1;
    if (f == QLatin1String("blutgruppe")) return bloodGroup;
    if (f == QLatin1String("chipnr")) return chipNumber;
    if (f == QLatin1String("geschlecht")) return sex;
    if (f == QLatin1String("gebdatum")) return birthDate;
    if (f == QLatin1String("rasse")) return breed;
    if (f == QLatin1String("status")) return status;
    if (f == QStringLiteral("züchter")) return breeder;
    if (f == QLatin1String("besitzer")) return owner;
    if (f == QLatin1String("vater")) return father;
    if (f == QLatin1String("mutter")) return mother;
    if (f == QLatin1String("anzeige")) return display;
    if (f == QLatin1String("geschlanzeige")) return sexDisplay;
    if (f == QLatin1String("rasse1")) return breed1;
    if (f == QLatin1String("vateranzeige")) return fatherDisplay;
    if (f == QLatin1String("mutteranzeige")) return motherDisplay;
    if (f == QLatin1String("zuechteranzeige")) return breederDisplay;
    if (f == QLatin1String("besitzeranzeige")) return ownerDisplay;
    if (f == QLatin1String("statusanzeige")) return statusDisplay;
    return {};
}

AnimalSearch::AnimalSearch(Database& db) : m_db(db) {}

QString AnimalSearch::prefixPattern(const QString& criterion) {
    QString p;
    for (QChar c : criterion) {
        if (c == u'*')
            p += u'%';
        else if (c == u'?')
            p += u'_';
        else
            p += escaped(c);
    }
    return p + u'%';
}

QString AnimalSearch::orderClause(const QString& column) {
    static const QHash<QString, QString> orders{
        {QStringLiteral("name"), QStringLiteral("ORDER BY Name")},
        {QStringLiteral("zwinger"), QStringLiteral("ORDER BY Zwinger,Name")},
        {QStringLiteral("rufname"), QStringLiteral("ORDER BY Rufname")},
        {QStringLiteral("geschlanzeige"), QStringLiteral("ORDER BY Geschlecht,Zwinger,Name")},
        {QStringLiteral("fellfarbe"), QStringLiteral("ORDER BY Fellfarbe,Zwinger,Name")},
        {QStringLiteral("gebdatum"), QStringLiteral("ORDER BY GebDatum,Zwinger,Name")},
        {QStringLiteral("rasse1"), QStringLiteral("ORDER BY Rasse,Zwinger,Name")},
    };
    return orders.value(column.toLower());
}

QString AnimalSearch::sexDisplay(const QString& g) {
    if (g == QLatin1String("1")) return QStringLiteral("m");
    if (g == QLatin1String("2")) return QStringLiteral("w");
    if (g == QLatin1String("3")) return QStringLiteral("m/k");
    if (g == QLatin1String("4")) return QStringLiteral("w/k");
    return {};
}

bool AnimalSearch::anyAddress(const QString& criterion) const {
    QVector<QPair<QString, QVariant>> params;
    const QString cond = germanLikeCondition(QStringLiteral("Name"), QStringLiteral("muster"),
                                             literalPrefix(fitted(criterion, "adr_dat", "Name")), params);
    Query q(m_db, QStringLiteral("SELECT 1 FROM adr_dat WHERE %1 LIMIT 1").arg(cond));
    for (const auto& [name, value] : params)
        q.bindValue(name, value);
    q.open();
    return !q.isEmpty();
}

AnimalSearchStatement AnimalSearch::prepare(const AnimalSearchCriteria& c,
                                            const AnimalSearchFilter& filter) const {
    AnimalSearchStatement st;
    QStringList conds;
    auto like = [&](const QString& criterion, const char* field, const char* param) {
        if (criterion.isEmpty()) return;
        conds << germanLikeCondition(QString::fromUtf8(field), QLatin1String(param),
                                     prefixPattern(fitted(criterion, "catstamm", field)), st.params);
    };
    // "F IN (SELECT key FROM table WHERE text LIKE :p)": the numbers whose text begins with the
    // criterion, looked up inside the statement with the criterion bound once, however many match.
    auto anyOf = [&](const QString& criterion, const char* field, const char* table, const char* key,
                     const char* textField, const char* param) {
        const QString match =
            germanLikeCondition(QString::fromUtf8(textField), QLatin1String(param),
                                literalPrefix(fitted(criterion, table, textField)), st.params);
        conds << QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)")
                     .arg(QString::fromUtf8(field), QLatin1String(key), QLatin1String(table), match);
    };

    like(c.name, "Name", "name");
    like(c.kennel, "Zwinger", "zwinger");
    like(c.callName, "Rufname", "rufname");
    // A breed or status text that begins no name selects no animal: the IN list is then empty.
    if (!c.breed.isEmpty()) anyOf(c.breed, "Rasse", "rasse", "RCode", "RName", "rasse");
    like(c.colour, "FellFarbe", "farbe");
    auto address = [&](const QString& criterion, const char* field, const char* param) {
        if (criterion.isEmpty()) return;
        if (!anyAddress(criterion))
            st.failed = true; // no condition; the search is not run at all
        else
            anyOf(criterion, field, "adr_dat", "LaufendeNr", "Name", param);
    };
    address(c.breeder, "\"Züchter\"", "zuechter");
    address(c.owner, "Besitzer", "besitzer");
    like(c.studBookNumber, "Zuchtbuchnummer1", "zbnr");
    st.statusCriterion = !c.status.isEmpty();
    if (!c.status.isEmpty()) anyOf(c.status, "Status", "status", "Nummer", "Status", "status");
    if (!c.datum.isEmpty()) {
        // Typed as the short date; stored as an ISO date. A text that is no date matches no animal.
        QVariant iso;
        try {
            iso = Field::toStorage(FieldType::Date, 0, c.datum);
        } catch (const DatabaseError&) {
        }
        if (iso.isNull()) {
            conds << QLatin1String(kNothing);
        } else {
            conds << QStringLiteral("GebDatum = :datum");
            st.params.append({QStringLiteral("datum"), iso});
        }
    }

    using G = AnimalSearchFilter::Geschlecht;
    if (filter.sex != G::All) {
        QString mode = QLatin1String(filter.sex == G::Male ? kMale : kFemale);
        if (filter.withoutAnimal != 0) {
            mode += QStringLiteral(" AND LaufendeNummer <> :ohnetier");
            st.params.append({QStringLiteral("ohnetier"), filter.withoutAnimal});
        }
        conds << mode;
    }

    st.select = QString::fromUtf8(kSelect).arg(tables::catstamm);
    if (!conds.isEmpty()) st.select += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    st.orderBy = QStringLiteral("ORDER BY Zwinger,Name");
    return st;
}

bool AnimalSearch::run(const AnimalSearchCriteria& criteria, const AnimalSearchFilter& filter) {
    close();
    m_statement = prepare(criteria, filter);
    if (m_statement.failed) return false;
    execute();
    return true;
}

bool AnimalSearch::runStatement(const AnimalSearchStatement& statement) {
    close();
    m_statement = statement;
    if (m_statement.failed) return false;
    execute();
    return true;
}

bool AnimalSearch::resort(const QString& column) {
    const QString order = orderClause(column);
    if (order.isEmpty() || !m_open) return false;
    m_statement.orderBy = order;
    execute();
    return true;
}

void AnimalSearch::close() {
    m_hits.clear();
    m_current = -1;
    m_open = false;
}

void AnimalSearch::setCurrent(int row) {
    if (row >= 0 && row < m_hits.size()) m_current = row;
}

const AnimalHit* AnimalSearch::currentHit() const {
    return m_current >= 0 && m_current < m_hits.size() ? &m_hits[m_current] : nullptr;
}

QPair<QString, QString> AnimalSearch::ownName() const {
    if (ownNameSource) return ownNameSource();
    Query q(m_db, QStringLiteral("SELECT Name, Vorname FROM %1 LIMIT 1").arg(tables::eigen));
    q.open();
    if (q.isEmpty()) return {};
    return {text(q.value(0, 0)), text(q.value(0, 1))};
}

QVector<AnimalHit> AnimalSearch::fetch(Database& db, const AnimalSearchStatement& st) {
    enum {
        Number,
        Name,
        Zwinger,
        Rufname,
        Rasse,
        Geschl,
        BirthDate,
        Farbe,
        StudBookNumber,
        Vater,
        Mutter,
        Status,
        Breeder,
        Besitzer,
        BloodGroup,
        Chip
    };
    QVector<AnimalHit> hits;
    QSet<qint64> breeds, animals, addresses, statuses;
    {
        Rows r(db, st.sql(), st.params);
        // A number that is not stored reads as 0; 0 is no record's number (they count from 1), so it
        // finds no text, as an empty reference never did.
        auto number = [&r](int c, QSet<qint64>& seen) {
            const qint64 n = r.isNull(c) ? 0 : r.number(c);
            if (n != 0) seen.insert(n);
            return n;
        };
        while (r.next()) {
            AnimalHit h;
            h.serialNumber = r.number(Number);
            h.name = r.text(Name);
            h.kennel = r.text(Zwinger);
            h.callName = r.text(Rufname);
            h.breed = number(Rasse, breeds);
            h.sex = r.sexCode(Geschl);
            h.birthDate = r.date(BirthDate);
            h.coatColour = r.text(Farbe);
            h.studBook1 = r.text(StudBookNumber);
            h.father = number(Vater, animals);
            h.mother = number(Mutter, animals);
            h.status = number(Status, statuses);
            h.breeder = number(Breeder, addresses);
            h.owner = number(Besitzer, addresses);
            h.bloodGroup = r.text(BloodGroup);
            h.chipNumber = r.text(Chip);
            h.display = h.name + QStringLiteral(" / ") + h.callName;
            h.sexDisplay = sexDisplay(h.sex);
            hits.push_back(std::move(h));
        }
    }

    const auto breedNames = lookup(
        db,
        QStringLiteral("SELECT RCode, RName FROM %1 WHERE RCode IN (SELECT value FROM json_each(:numbers))")
            .arg(tables::rasse),
        breeds);
    const auto animalNames =
        lookup(db,
               QStringLiteral("SELECT LaufendeNummer, Name FROM %1"
                              " WHERE LaufendeNummer IN (SELECT value FROM json_each(:numbers))")
                   .arg(tables::catstamm),
               animals);
    const auto addressNames =
        lookup(db,
               QStringLiteral("SELECT LaufendeNr, Name, Vorname FROM %1"
                              " WHERE LaufendeNr IN (SELECT value FROM json_each(:numbers))")
                   .arg(tables::adr_dat),
               addresses, Texts::NameAndFirstName);
    const auto statusTexts =
        lookup(db,
               QStringLiteral(
                   "SELECT Nummer, Status FROM %1 WHERE Nummer IN (SELECT value FROM json_each(:numbers))")
                   .arg(tables::status),
               statuses);
    for (AnimalHit& h : hits) {
        h.breed1 = breedNames.value(h.breed);
        h.fatherDisplay = animalNames.value(h.father);
        h.motherDisplay = animalNames.value(h.mother);
        h.breederDisplay = addressNames.value(h.breeder);
        h.ownerDisplay = addressNames.value(h.owner);
        h.statusDisplay = statusTexts.value(h.status);
    }
    return hits;
}

void AnimalSearch::execute() {
    QVector<AnimalHit> found;
    auto job = [&](Database& db) { found = fetch(db, m_statement); };
    m_cancelled = false;
    if (runner) {
        if (!runner(job)) {
            close();
            m_cancelled = true;
            return;
        }
    } else {
        job(m_db);
    }
    // Own animals (status 1) name the user as owner.
    bool ownKnown = false;
    QPair<QString, QString> own;
    for (AnimalHit& h : found) {
        if (h.status != 1) continue;
        if (!ownKnown) {
            own = ownName();
            ownKnown = true;
        }
        h.ownerDisplay = joinedName(own.first, own.second);
    }
    m_hits = std::move(found);
    m_open = true;
    m_current = m_hits.isEmpty() ? -1 : 0;
}

} // namespace qv
