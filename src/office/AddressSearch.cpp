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
const char* const kOrder = "ORDER BY a.Name, a.Vorname, a.LaufendeNr";

// A criterion cut to the size of the field it is matched against, as its criteria box takes it.
QString fitted(const QString& criterion, const char* table, const char* field) {
    const TableDef* t = catalogue::find(QLatin1String(table));
    const FieldDef* f = t ? t->field(QLatin1String(field)) : nullptr;
    return f && f->size > 0 ? criterion.left(f->size) : criterion;
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool AdrSuchKriterien::isEmpty() const {
    for (const QString* s : {&name, &zwinger, &vorname, &telefon, &rasse, &plz, &ort, &land, &status})
        if (!s->isEmpty()) return false;
    return true;
}

QVariant AdrTreffer::value(const QString& field) const {
    const QString f = field.toLower();
    if (f == u"laufendenr") return laufendeNr;
    if (f == u"anzeige") return anzeige;
    if (f == u"name") return name;
    if (f == u"vorname") return vorname;
    if (f == u"namevorname") return anzeige;
    if (f == u"zwinger") return zwinger;
    if (f == u"strasse") return strasse;
    if (f == u"plz") return plz;
    if (f == u"ort") return ort;
    if (f == u"telefon") return telefon;
    if (f == u"telefax") return telefax;
    if (f == u"land") return land;
    if (f == u"status") return status;
    if (f == u"email") return email;
    if (f == u"homepage") return homepage;
    if (f == u"handy") return handy;
    if (f == u"anrede") return anrede;
    if (f == u"bemerkung") return bemerkung;
    if (f == u"geburtstag") return geburtstag.isValid() ? QVariant(geburtstag) : QVariant();
    if (f == u"rasse") return rasse;
    if (f == u"rassename" || f == u"rname") return rasseName;
    return {};
}

AdrSuche::AdrSuche(Database& db) : m_db(db) {}

QString AdrSuche::prefixPattern(const QString& criterion) {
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

QString AdrSuche::anzeige(const QString& name, const QString& vorname) {
    const QString s = vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
    return s.left(50);
}

QVector<qint64> AdrSuche::rassenCodes(const QString& rasseText) const {
    QVector<QPair<QString, QVariant>> params;
    const QString cond = germanLikeCondition(QStringLiteral("RName"), QStringLiteral("muster"),
                                             prefixPattern(fitted(rasseText, "rasse", "RName")), params);
    Query q(m_db, QStringLiteral("SELECT RCode FROM rasse WHERE %1 ORDER BY RName, RCode").arg(cond));
    for (const auto& [name, value] : params)
        q.bindValue(name, value);
    q.open();
    QVector<qint64> codes;
    for (const auto& row : q.rows())
        codes << row.value(0).toLongLong();
    return codes;
}

AdrSuchAnweisung AdrSuche::prepare(const AdrSuchKriterien& k) const {
    AdrSuchAnweisung st;
    QStringList conds;
    auto like = [&](const QString& criterion, const char* field, const char* param) {
        if (criterion.isEmpty()) return;
        conds << germanLikeCondition(QStringLiteral("a.%1").arg(QLatin1String(field)), QLatin1String(param),
                                     prefixPattern(fitted(criterion, "adr_dat", field)), st.params);
    };
    // The order of the conditions is the order of the criteria boxes.
    like(k.name, "Name", "name");
    like(k.zwinger, "Zwinger", "zwinger");
    like(k.vorname, "Vorname", "vorname");
    like(k.telefon, "Telefon", "telefon");
    like(k.ort, "Ort", "ort");
    like(k.plz, "Plz", "plz");
    if (!k.rasse.isEmpty()) {
        // The codes of every breed whose name begins with the text, looked up inside the statement with
        // the text bound once however many breeds match; none matching leaves the list empty and so
        // matches no address.
        const QString match =
            germanLikeCondition(QStringLiteral("RName"), QStringLiteral("rasse"),
                                prefixPattern(fitted(k.rasse, "rasse", "RName")), st.params);
        conds << QStringLiteral("a.Rasse IN (SELECT RCode FROM rasse WHERE %1)").arg(match);
    }
    like(k.land, "Land", "land");
    like(k.status, "Status", "status");

    st.sql = QString::fromLatin1(kSelect);
    if (!conds.isEmpty()) st.sql += QStringLiteral("\n Where ") + conds.join(QStringLiteral("\n AND "));
    st.sql += QLatin1Char('\n') + QString::fromLatin1(kOrder);
    return st;
}

QVector<AdrTreffer> AdrSuche::read(Database& db, const AdrSuchAnweisung& st) {
    Query q(db, st.sql);
    for (const auto& p : st.params)
        q.bindValue(p.first, p.second);
    q.open();
    QVector<AdrTreffer> hits;
    hits.reserve(q.recordCount());
    for (const auto& r : q.rows()) {
        AdrTreffer t;
        t.laufendeNr = r.value(0).toLongLong();
        t.name = text(r.value(1));
        t.vorname = text(r.value(2));
        t.zwinger = text(r.value(3));
        t.strasse = text(r.value(4));
        t.plz = text(r.value(5));
        t.ort = text(r.value(6));
        t.geburtstag = QDate::fromString(text(r.value(7)).left(10), Qt::ISODate);
        t.telefon = text(r.value(8));
        t.telefax = text(r.value(9));
        t.bemerkung = text(r.value(10));
        t.rasse = r.value(11).toLongLong();
        t.land = text(r.value(12));
        t.status = text(r.value(13));
        t.email = text(r.value(14));
        t.homepage = text(r.value(15));
        t.handy = text(r.value(16));
        t.anrede = text(r.value(17));
        t.rasseName = text(r.value(18));
        t.anzeige = anzeige(t.name, t.vorname);
        hits << t;
    }
    return hits;
}

int AdrSuche::run(const AdrSuchKriterien& kriterien) {
    close();
    m_statement = prepare(kriterien);
    QVector<AdrTreffer> found;
    auto job = [&](Database& db) { found = read(db, m_statement); };
    m_cancelled = false;
    if (runner) {
        if (!runner(job)) {
            m_cancelled = true;
            return 0;
        }
    } else {
        job(m_db);
    }
    m_hits = std::move(found);
    m_open = true;
    m_current = m_hits.isEmpty() ? -1 : 0;
    return count();
}

void AdrSuche::close() {
    m_hits.clear();
    m_current = -1;
    m_open = false;
}

void AdrSuche::setCurrent(int row) {
    if (row >= 0 && row < m_hits.size()) m_current = row;
}

const AdrTreffer* AdrSuche::currentHit() const {
    return m_current >= 0 && m_current < m_hits.size() ? &m_hits[m_current] : nullptr;
}

AdrTreffer AdrSuche::lesen(Database& db, qint64 laufendeNr) {
    AdrSuchAnweisung st;
    st.sql = QString::fromLatin1(kSelect) + QStringLiteral("\nWHERE a.LaufendeNr = :nr");
    st.params.append({QStringLiteral("nr"), laufendeNr});
    const auto hits = read(db, st);
    return hits.isEmpty() ? AdrTreffer{} : hits.first();
}

} // namespace qv
