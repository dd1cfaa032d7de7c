#include "AnimalSearch.h"

#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QHash>

namespace qv {

namespace {

// Every text condition escapes with this character; the patterns built below escape it as well.
const QLatin1Char kEscape('\\');

// The result: catstamm with the looked-up names as sub-selects, so that only catstamm is in the FROM
// list and the ORDER BY lines can name its fields without a table prefix.
const char* const kSelect =
    "SELECT LaufendeNummer, Name, Zwinger, Rufname, Rasse, Geschlecht, GebDatum, FellFarbe,"
    " Zuchtbuchnummer1, Vater, Mutter, Status, \"Züchter\", Besitzer,"
    " (SELECT r.RName FROM rasse r WHERE r.RCode = c.Rasse) AS Rasse1,"
    " (SELECT v.Name FROM catstamm v WHERE v.LaufendeNummer = c.Vater) AS VaterAnzeige,"
    " (SELECT m.Name FROM catstamm m WHERE m.LaufendeNummer = c.Mutter) AS MutterAnzeige,"
    " (SELECT a.Name FROM adr_dat a WHERE a.LaufendeNr = c.\"Züchter\") AS ZuechterName,"
    " (SELECT a.Vorname FROM adr_dat a WHERE a.LaufendeNr = c.\"Züchter\") AS ZuechterVorname,"
    " (SELECT a.Name FROM adr_dat a WHERE a.LaufendeNr = c.Besitzer) AS BesitzerName,"
    " (SELECT a.Vorname FROM adr_dat a WHERE a.LaufendeNr = c.Besitzer) AS BesitzerVorname,"
    " (SELECT s.Status FROM status s WHERE s.Nummer = c.Status) AS StatusAnzeige"
    " FROM catstamm c";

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

QString joinedName(const QString& name, const QString& vorname) {
    if (vorname.isEmpty()) return name;
    return name + QStringLiteral(", ") + vorname;
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool AnimalSearchCriteria::isEmpty() const {
    return name.isEmpty() && zwinger.isEmpty() && rufname.isEmpty() && rasse.isEmpty() && farbe.isEmpty() &&
           zuechter.isEmpty() && besitzer.isEmpty() && zbNr.isEmpty() && status.isEmpty() && datum.isEmpty();
}

AnimalSearchFilter filterFuer(quint8 formular, const SuchAufruf& aufruf) {
    using G = AnimalSearchFilter::Geschlecht;
    AnimalSearchFilter f;
    const QString& s = aufruf.aktiveSteuerung;
    switch (formular) {
    case 1:
        if (s == QLatin1String("SucheVater"))
            f.geschlecht = G::Maennlich;
        else if (s == QLatin1String("SucheMutter"))
            f.geschlecht = G::Weiblich;
        break;
    case 2:
        // The litter book seeks the male partner of a litter, the mating book the female of a mating.
        if (s == QLatin1String("WurfbuchSuche"))
            f.geschlecht = G::Maennlich;
        else if (s == QLatin1String("DeckbuchSuche"))
            f.geschlecht = G::Weiblich;
        break;
    case 3:
        if (s == QLatin1String("Suchem"))
            f.geschlecht = G::Maennlich;
        else if (s == QLatin1String("Suchew"))
            f.geschlecht = G::Weiblich;
        if (f.geschlecht != G::Alle) f.ohneTier = aufruf.tierNummer;
        break;
    case 0:
        if (aufruf.neuerVorfahre) {
            if (aufruf.vmZeiger == u'M')
                f.geschlecht = G::Weiblich;
            else if (aufruf.vmZeiger == u'V')
                f.geschlecht = G::Maennlich;
        }
        break;
    default:
        break;
    }
    return f;
}

QVariant AnimalHit::value(const QString& field) const {
    const QString f = field.toLower();
    if (f == QLatin1String("laufendenummer")) return laufendeNummer;
    if (f == QLatin1String("name")) return name;
    if (f == QLatin1String("zwinger")) return zwinger;
    if (f == QLatin1String("rufname")) return rufname;
    if (f == QLatin1String("fellfarbe")) return fellFarbe;
    if (f == QLatin1String("zuchtbuchnummer1")) return zuchtbuchnummer1;
    if (f == QLatin1String("geschlecht")) return geschlecht;
    if (f == QLatin1String("gebdatum")) return gebDatum;
    if (f == QLatin1String("rasse")) return rasse;
    if (f == QLatin1String("status")) return status;
    if (f == QStringLiteral("züchter")) return zuechter;
    if (f == QLatin1String("besitzer")) return besitzer;
    if (f == QLatin1String("vater")) return vater;
    if (f == QLatin1String("mutter")) return mutter;
    if (f == QLatin1String("anzeige")) return anzeige;
    if (f == QLatin1String("geschlanzeige")) return geschlAnzeige;
    if (f == QLatin1String("rasse1")) return rasse1;
    if (f == QLatin1String("vateranzeige")) return vaterAnzeige;
    if (f == QLatin1String("mutteranzeige")) return mutterAnzeige;
    if (f == QLatin1String("zuechteranzeige")) return zuechterAnzeige;
    if (f == QLatin1String("besitzeranzeige")) return besitzerAnzeige;
    if (f == QLatin1String("statusanzeige")) return statusAnzeige;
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

QString AnimalSearch::geschlAnzeige(const QString& g) {
    if (g == QLatin1String("1")) return QStringLiteral("m");
    if (g == QLatin1String("2")) return QStringLiteral("w");
    if (g == QLatin1String("3")) return QStringLiteral("m/k");
    if (g == QLatin1String("4")) return QStringLiteral("w/k");
    return {};
}

QVector<qint64> AnimalSearch::numbers(const QString& sql, const QString& criterion) const {
    Query q(m_db, sql);
    q.bindValue(QStringLiteral("muster"), literalPrefix(criterion));
    q.open();
    QVector<qint64> out;
    for (const auto& row : q.rows())
        if (!row.isEmpty() && !row[0].isNull()) out << row[0].toLongLong();
    return out;
}

AnimalSearchStatement AnimalSearch::prepare(const AnimalSearchCriteria& c,
                                            const AnimalSearchFilter& filter) const {
    AnimalSearchStatement st;
    QStringList conds;
    auto like = [&](const QString& criterion, const char* field, const char* param) {
        if (criterion.isEmpty()) return;
        conds
            << QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(QString::fromUtf8(field), QLatin1String(param));
        st.params.append({QLatin1String(param), prefixPattern(criterion)});
    };
    // Conditions "(F = :p0 OR F = :p1 ...)" for numbers found; the names are numbered, not typed.
    auto anyOf = [&](const QVector<qint64>& nums, const char* field, const char* param) {
        QStringList parts;
        for (int i = 0; i < nums.size(); ++i) {
            const QString p = QStringLiteral("%1%2").arg(QLatin1String(param)).arg(i);
            parts << QStringLiteral("%1 = :%2").arg(QString::fromUtf8(field), p);
            st.params.append({p, nums[i]});
        }
        conds << QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };

    like(c.name, "Name", "name");
    like(c.zwinger, "Zwinger", "zwinger");
    like(c.rufname, "Rufname", "rufname");
    if (!c.rasse.isEmpty()) {
        const auto nums =
            numbers(QStringLiteral("SELECT RCode FROM rasse WHERE RName LIKE :muster ESCAPE '\\'"
                                   " ORDER BY RName"),
                    c.rasse);
        if (nums.isEmpty())
            conds << QLatin1String(kNothing);
        else
            anyOf(nums, "Rasse", "rasse");
    }
    like(c.farbe, "FellFarbe", "farbe");
    auto address = [&](const QString& criterion, const char* field, const char* param) {
        if (criterion.isEmpty()) return;
        const auto nums = numbers(QStringLiteral("SELECT LaufendeNr FROM adr_dat WHERE Name LIKE :muster"
                                                 " ESCAPE '\\' ORDER BY Name"),
                                  criterion);
        if (nums.isEmpty())
            st.failed = true; // no condition; the search is not run at all
        else
            anyOf(nums, field, param);
    };
    address(c.zuechter, "\"Züchter\"", "zuechter");
    address(c.besitzer, "Besitzer", "besitzer");
    like(c.zbNr, "Zuchtbuchnummer1", "zbnr");
    if (!c.status.isEmpty()) {
        const auto nums = numbers(QStringLiteral("SELECT Nummer FROM status WHERE Status LIKE :muster"
                                                 " ESCAPE '\\' ORDER BY Status"),
                                  c.status);
        if (nums.isEmpty())
            conds << QLatin1String(kNothing);
        else
            anyOf(nums, "Status", "status");
    }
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
    if (filter.geschlecht != G::Alle) {
        QString mode = QLatin1String(filter.geschlecht == G::Maennlich ? kMale : kFemale);
        if (filter.ohneTier != 0) {
            mode += QStringLiteral(" AND LaufendeNummer <> :ohnetier");
            st.params.append({QStringLiteral("ohnetier"), filter.ohneTier});
        }
        conds << mode;
    }

    st.select = QString::fromUtf8(kSelect);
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
    if (eigenerName) return eigenerName();
    Query q(m_db, QStringLiteral("SELECT Name, Vorname FROM eigen LIMIT 1"));
    q.open();
    if (q.isEmpty()) return {};
    return {text(q.value(0, 0)), text(q.value(0, 1))};
}

void AnimalSearch::execute() {
    Query q(m_db, m_statement.sql());
    for (const auto& [name, value] : m_statement.params)
        q.bindValue(name, value);
    q.open();

    m_hits.clear();
    m_hits.reserve(q.recordCount());
    const auto col = [&](const char* n) { return q.fieldIndex(QString::fromUtf8(n)); };
    const int iNr = col("LaufendeNummer"), iName = col("Name"), iZw = col("Zwinger"), iRuf = col("Rufname"),
              iRasse = col("Rasse"), iG = col("Geschlecht"), iGeb = col("GebDatum"),
              iFarbe = col("FellFarbe"), iZb = col("Zuchtbuchnummer1"), iV = col("Vater"), iM = col("Mutter"),
              iSt = col("Status"), iZue = col("Züchter"), iBes = col("Besitzer"), iR1 = col("Rasse1"),
              iVA = col("VaterAnzeige"), iMA = col("MutterAnzeige"), iZN = col("ZuechterName"),
              iZV = col("ZuechterVorname"), iBN = col("BesitzerName"), iBV = col("BesitzerVorname"),
              iSA = col("StatusAnzeige");

    bool ownKnown = false;
    QPair<QString, QString> own;
    for (const auto& r : q.rows()) {
        AnimalHit h;
        h.laufendeNummer = r[iNr].toLongLong();
        h.name = text(r[iName]);
        h.zwinger = text(r[iZw]);
        h.rufname = text(r[iRuf]);
        h.rasse = r[iRasse].toLongLong();
        h.geschlecht = text(r[iG]);
        h.gebDatum = QDate::fromString(text(r[iGeb]).left(10), Qt::ISODate);
        h.fellFarbe = text(r[iFarbe]);
        h.zuchtbuchnummer1 = text(r[iZb]);
        h.vater = r[iV].toLongLong();
        h.mutter = r[iM].toLongLong();
        h.status = r[iSt].toLongLong();
        h.zuechter = r[iZue].toLongLong();
        h.besitzer = r[iBes].toLongLong();

        h.anzeige = h.name + QStringLiteral(" / ") + h.rufname;
        h.geschlAnzeige = geschlAnzeige(h.geschlecht);
        h.rasse1 = text(r[iR1]);
        h.vaterAnzeige = text(r[iVA]);
        h.mutterAnzeige = text(r[iMA]);
        h.zuechterAnzeige = joinedName(text(r[iZN]), text(r[iZV]));
        if (h.status == 1) {
            if (!ownKnown) {
                own = ownName();
                ownKnown = true;
            }
            h.besitzerAnzeige = joinedName(own.first, own.second);
        } else {
            h.besitzerAnzeige = joinedName(text(r[iBN]), text(r[iBV]));
        }
        h.statusAnzeige = text(r[iSA]);
        m_hits.push_back(std::move(h));
    }
    m_open = true;
    m_current = m_hits.isEmpty() ? -1 : 0;
}

} // namespace qv
