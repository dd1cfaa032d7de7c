/*
 * Finds address-book records by typed prefix criteria and keeps the result list together with a
 * current row. prepare builds one SELECT from a fixed column list, adding one condition per
 * non-empty criterion whose text is bound as named parameters. read executes any such statement
 * and converts its rows into AddressHit values by column position. run chains prepare and read,
 * optionally through a runner callback that can cancel, and AddressHit::value exposes a hit's
 * fields by column name for the reports.
 */
#include "AddressSearch.h"

#include "storage/Catalogue.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Query.h"

namespace qv {
namespace {

// The columns of a result row, the breed name joined in. Fixed text: nothing typed ends up here.
const char* const kSelect =
    "SELECT a.LaufendeNr, a.Name, a.Vorname, a.Zwinger, a.Strasse, a.Plz, a.Ort, a.Geburtstag, "
    "a.Telefon, a.Telefax, a.Bemerkung, a.Rasse, a.Land, a.Status, a.email, a.Homepage, a.Handy, "
    "a.Anrede, r.RName AS RasseName\n"
    "FROM adr_dat a LEFT JOIN rasse r ON r.RCode = a.Rasse";
// Sorting by the serial number last gives records with the same name and first name a fixed order.
const char* const kOrder = "ORDER BY a.Name, a.Vorname, a.LaufendeNr";

// A criterion cut to the size of the field it is matched against, as its criteria box takes it.
QString fitted(const QString& criterion, const char* table, const char* field) {
    // The field size comes from the catalogue. An unknown table or field, or a size of 0, leaves
    // the criterion uncut; with a size of 30, a 40-character text keeps its first 30 characters.
    const TableDef* t = catalogue::find(QLatin1String(table));
    const FieldDef* f = t ? t->field(QLatin1String(field)) : nullptr;
    return f && f->size > 0 ? criterion.left(f->size) : criterion;
}

// A null column gives an empty string rather than whatever toString makes of a null value.
QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool AddressSearchCriteria::isEmpty() const {
    // True only when all nine criteria are empty.
    for (const QString* s : {&name, &kennel, &firstName, &phone, &breed, &postcode, &city, &land, &status})
        if (!s->isEmpty()) return false;
    return true;
}

QVariant AddressHit::value(const QString& field) const {
    // Names are lowercased before comparing, so "Plz", "plz" and "PLZ" give the same value. An
    // unknown name returns an invalid QVariant.
    const QString f = field.toLower();
    if (f == u"laufendenr") return serialNumber;
    if (f == u"anzeige") return display;
    if (f == u"name") return name;
    if (f == u"vorname") return firstName;
    if (f == u"namevorname") return display;
    if (f == u"zwinger") return kennel;
    if (f == u"strasse") return street;
    if (f == u"plz") return postcode;
    if (f == u"ort") return city;
    if (f == u"telefon") return phone;
    if (f == u"telefax") return fax;
    if (f == u"land") return land;
    if (f == u"status") return status;
    if (f == u"email") return email;
    if (f == u"homepage") return homepage;
    if (f == u"handy") return handy;
    if (f == u"anrede") return salutation;
    if (f == u"bemerkung") return remark;
    // An invalid birthday comes back as a null variant, so the report's date format prints
    // nothing.
    if (f == u"geburtstag") return birthday.isValid() ? QVariant(birthday) : QVariant();
    if (f == u"rasse") return breed;
    if (f == u"rassename" || f == u"rname") return breedName;
    return {};
}

AddressSearch::AddressSearch(Database& db) : m_db(db) {}

// Both wildcard styles are accepted: "*" and "%" become "%", "?" and "_" become "_", and
// backslashes are doubled. A trailing "%" is then added so the text matches as a prefix; for
// example, "Mü*er" becomes "Mü%er%".
QString AddressSearch::prefixPattern(const QString& criterion) {
    QString p;
    p.reserve(criterion.size() + 1);
    for (QChar c : criterion) {
        if (c == u'*' || c == u'%')
            p += u'%';
        else if (c == u'?' || c == u'_')
            p += u'_';
        else if (c == u'\\')
            p += QStringLiteral("\\\\");
        else
            p += c;
    }
    return p + u'%';
}

QString AddressSearch::display(const QString& name, const QString& firstName) {
    // The result is "Name, Vorname", or the name alone when there is no first name, cut to 50
    // characters.
    const QString s = firstName.isEmpty() ? name : name + QStringLiteral(", ") + firstName;
    return s.left(50);
}

QVector<qint64> AddressSearch::breedCodes(const QString& breedText) const {
    QVector<QPair<QString, QVariant>> params;
    // germanLikeCondition adds the bound parameters to params. The query text itself contains only
    // the condition it returns, never the typed breed text.
    const QString cond = germanLikeCondition(QStringLiteral("RName"), QStringLiteral("muster"),
                                             prefixPattern(fitted(breedText, "rasse", "RName")), params);
    Query q(m_db, QStringLiteral("SELECT RCode FROM rasse WHERE %1 ORDER BY RName, RCode").arg(cond));
    for (const auto& [name, value] : params)
        q.bindValue(name, value);
    q.open();
    QVector<qint64> codes;
    for (const auto& row : q.rows())
        codes << row.value(0).toLongLong();
    return codes;
}

AddressSearchStatement AddressSearch::prepare(const AddressSearchCriteria& k) const {
    AddressSearchStatement st;
    QStringList conds;
    auto like = [&](const QString& criterion, const char* field, const char* param) {
        // An empty criterion adds neither a condition nor a parameter.
        if (criterion.isEmpty()) return;
        conds << germanLikeCondition(QStringLiteral("a.%1").arg(QLatin1String(field)), QLatin1String(param),
                                     prefixPattern(fitted(criterion, "adr_dat", field)), st.params);
    };
    // The order of the conditions is the order of the criteria boxes.
    like(k.name, "Name", "name");
    like(k.kennel, "Zwinger", "zwinger");
    like(k.firstName, "Vorname", "vorname");
    like(k.phone, "Telefon", "telefon");
    like(k.city, "Ort", "ort");
    like(k.postcode, "Plz", "plz");
    if (!k.breed.isEmpty()) {
        // The codes of every breed whose name begins with the text, looked up inside the statement with
        // the text bound once however many breeds match; none matching leaves the list empty and so
        // matches no address.
        const QString match =
            germanLikeCondition(QStringLiteral("RName"), QStringLiteral("rasse"),
                                prefixPattern(fitted(k.breed, "rasse", "RName")), st.params);
        conds << QStringLiteral("a.Rasse IN (SELECT RCode FROM rasse WHERE %1)").arg(match);
    }
    like(k.land, "Land", "land");
    like(k.status, "Status", "status");

    st.sql = QString::fromLatin1(kSelect);
    // Conditions are joined with AND, so every filled criterion must match. With no criteria,
    // every address is returned.
    if (!conds.isEmpty()) st.sql += QStringLiteral("\n Where ") + conds.join(QStringLiteral("\n AND "));
    st.sql += QLatin1Char('\n') + QString::fromLatin1(kOrder);
    return st;
}

QVector<AddressHit> AddressSearch::read(Database& db, const AddressSearchStatement& st) {
    // The column indexes below follow the column order of kSelect, so changing that list means
    // changing these indexes too.
    Query q(db, st.sql);
    for (const auto& p : st.params)
        q.bindValue(p.first, p.second);
    q.open();
    QVector<AddressHit> hits;
    hits.reserve(q.recordCount());
    for (const auto& r : q.rows()) {
        AddressHit t;
        t.serialNumber = r.value(0).toLongLong();
        t.name = text(r.value(1));
        t.firstName = text(r.value(2));
        t.kennel = text(r.value(3));
        t.street = text(r.value(4));
        t.postcode = text(r.value(5));
        t.city = text(r.value(6));
        // Only the first ten characters are read, as an ISO date. Anything that is not in that
        // form leaves the birthday invalid.
        t.birthday = QDate::fromString(text(r.value(7)).left(10), Qt::ISODate);
        t.phone = text(r.value(8));
        t.fax = text(r.value(9));
        t.remark = text(r.value(10));
        // A null breed code becomes 0.
        t.breed = r.value(11).toLongLong();
        t.land = text(r.value(12));
        t.status = text(r.value(13));
        t.email = text(r.value(14));
        t.homepage = text(r.value(15));
        t.handy = text(r.value(16));
        t.salutation = text(r.value(17));
        t.breedName = text(r.value(18));
        t.display = display(t.name, t.firstName);
        hits << t;
    }
    return hits;
}

int AddressSearch::run(const AddressSearchCriteria& criteria) {
    // Closing first means a cancelled or failed run leaves no hits from the previous search
    // behind.
    close();
    m_statement = prepare(criteria);
    QVector<AddressHit> found;
    // The job writes into found, a local captured by reference. So the runner must call it before
    // it returns, and the hits are only taken over after a successful return.
    auto job = [&](Database& db) { found = read(db, m_statement); };
    m_cancelled = false;
    if (runner) {
        // A runner that returns false marks the search cancelled. It returns 0 with the search
        // still closed.
        if (!runner(job)) {
            m_cancelled = true;
            return 0;
        }
    } else {
        job(m_db);
    }
    m_hits = std::move(found);
    m_open = true;
    // The first hit becomes current, or there is no current row (-1) when nothing was found.
    m_current = m_hits.isEmpty() ? -1 : 0;
    return count();
}

void AddressSearch::close() {
    m_hits.clear();
    m_current = -1;
    m_open = false;
}

void AddressSearch::setCurrent(int row) {
    // A row outside the hits is ignored, and the current row stays as it was.
    if (row >= 0 && row < m_hits.size()) m_current = row;
}

const AddressHit* AddressSearch::currentHit() const {
    // Null when there is no current row, for example after close or after a search that found
    // nothing.
    return m_current >= 0 && m_current < m_hits.size() ? &m_hits[m_current] : nullptr;
}

AddressHit AddressSearch::readOne(Database& db, qint64 serialNumber) {
    AddressSearchStatement st;
    // The record is selected by its serial number alone, with the same columns as a search, so
    // read can convert the row.
    st.sql = QString::fromLatin1(kSelect) + QStringLiteral("\nWHERE a.LaufendeNr = :nr");
    st.params.append({QStringLiteral("nr"), serialNumber});
    const auto hits = read(db, st);
    // A default AddressHit is returned when no record has this number.
    return hits.isEmpty() ? AddressHit{} : hits.first();
}

} // namespace qv
