/*
 * Reads the offspring of one animal with a single query and groups them into partners and litters.
 * The query joins each offspring to its other parent, its breed, its owner and its breeder, and
 * takes the first purchase and sale record. The constructor only groups neighbouring rows, so it
 * depends on the query's order: partner first, then birth date. Every figure method folds litters
 * through addLitter. Litters hold row positions, and those positions stay meaningful only while
 * m_rows is unchanged.
 */
#include "MatingsTree.h"

#include "globaldata/DatenGlobal.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <algorithm>
#include <climits>

namespace qv {
namespace {

// Accepts a null value, a date, a date-time, or text whose first ten characters are an ISO date;
// for example "2019-04-12 08:00" is read as 2019-04-12. Text that does not parse gives an invalid
// date.
QDate dateOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

QString MatingFigures::average(const QLocale& locale) const {
    // Without litters the division is skipped. Example: 7 offspring in 2 litters gives 3.5, which
    // a German locale prints as "3,5".
    if (litters == 0) return QStringLiteral("0");
    return locale.toString(double(offspring) / litters, 'f', 1);
}

QVector<MatingRow> MatingsTree::readRows(Database& db, int animal, bool male) {
    // a is the offspring, b the partner: the other parent of each offspring of the animal.
    const QString own = male ? QStringLiteral("a.Vater") : QStringLiteral("a.Mutter");
    const QString other = male ? QStringLiteral("a.Mutter") : QStringLiteral("a.Vater");
    // The six arguments fill %1 to %6 in one pass: table names first, then the two parent columns.
    const QString sql =
        QStringLiteral(
            "SELECT b.Name, b.LaufendeNummer, b.Geschlecht, b.Bemerkung, a.GebDatum, a.Name, a.Geschlecht, "
            "a.LaufendeNummer, a.FellFarbe, r.RName, o.Vorname, o.Name, z.Vorname, z.Name, "
            "(SELECT v.Gekauftam FROM %4 v WHERE v.Katze = a.LaufendeNummer ORDER BY v.LaufendeNummer LIMIT "
            "1), "
            "(SELECT v.Verkauftam FROM %4 v WHERE v.Katze = a.LaufendeNummer ORDER BY v.LaufendeNummer LIMIT "
            "1), "
            "a.Toddatum, a.Bemerkung "
            "FROM %1 a JOIN %1 b ON b.LaufendeNummer = %5 "
            "LEFT JOIN %2 r ON r.RCode = a.Rasse "
            "LEFT JOIN %3 o ON o.LaufendeNr = a.Besitzer "
            "LEFT JOIN %3 z ON z.LaufendeNr = a.\"Züchter\" "
            "WHERE %6 = :animal "
            "ORDER BY b.Name, b.LaufendeNummer, a.GebDatum DESC, a.Name, a.LaufendeNummer")
            .arg(tables::catstamm, tables::rasse, tables::adr_dat, tables::verkauft, other, own);
    Query q(db, sql);
    q.bindValue(QStringLiteral("animal"), animal);
    q.open();
    QVector<MatingRow> out;
    // Only reserves capacity; the rows are appended one at a time below.
    out.reserve(q.recordCount());
    for (const QVector<QVariant>& r : q.rows()) {
        MatingRow m;
        m.partnerName = r[0].toString();
        m.partner = r[1].toInt();
        m.partnerSex = r[2].toString();
        m.partnerRemark = r[3].toString();
        m.born = dateOf(r[4]);
        m.name = r[5].toString();
        m.sex = r[6].toString();
        m.offspring = r[7].toInt();
        m.colour = r[8].toString();
        m.breedName = r[9].toString();
        // Owner and breeder are built only when the surname column of the LEFT JOIN is not null,
        // meaning an address row was found; otherwise they stay empty.
        m.owner = r[11].isNull() ? QString() : TDatenGlobal::Anzeige(r[10].toString(), r[11].toString());
        m.breeder = r[13].isNull() ? QString() : TDatenGlobal::Anzeige(r[12].toString(), r[13].toString());
        m.bought = dateOf(r[14]);
        m.sold = dateOf(r[15]);
        m.died = dateOf(r[16]);
        m.remark = r[17].toString();
        out << m;
    }
    return out;
}

// Groups rows that arrive one after another. Example: partner 5 born 2020-03-01 twice, partner 5
// born 2019-05-02, then partner 8 gives partner 5 with litters of 2 and 1, then partner 8.
// Neighbouring rows with no birth date compare equal (both null) and so form one litter.
MatingsTree::MatingsTree(QVector<MatingRow> rows) : m_rows(std::move(rows)) {
    for (int i = 0; i < m_rows.size(); ++i) {
        const MatingRow& r = m_rows[i];
        // A partner is its record: two partners of one name stay apart.
        if (m_partners.isEmpty() || m_partners.back().number != r.partner)
            m_partners << MatingPartner{r.partner, r.partnerName, r.partnerSex, {}};
        // The reference points into the partner that is last at this moment, which may be the one
        // just appended.
        QVector<MatingLitter>& litters = m_partners.back().litters;
        if (litters.isEmpty() || litters.back().born != r.born) litters << MatingLitter{r.born, {}};
        // Stores the row's position, not a copy of the row.
        litters.back().rows << i;
    }
}

void MatingsTree::addLitter(MatingFigures& f, const MatingLitter& litter) const {
    const int size = int(litter.rows.size());
    f.largest = std::max(f.largest, size);
    // The first litter sets the smallest size directly, so the starting 0 is never kept as the
    // minimum. Example: sizes 3 then 5 give largest 5, smallest 3, 2 litters, 8 offspring.
    f.smallest = f.litters == 0 ? size : std::min(f.smallest, size);
    ++f.litters;
    f.offspring += size;
    // Every offspring whose code isMaleCode rejects is counted among the females.
    for (int row : litter.rows)
        ++(isMaleCode(m_rows[row].sex) ? f.males : f.females);
}

MatingFigures MatingsTree::animalFigures() const {
    MatingFigures f;
    for (const MatingPartner& p : m_partners)
        for (const MatingLitter& l : p.litters)
            addLitter(f, l);
    return f;
}

MatingFigures MatingsTree::partnerFigures(int partner) const {
    MatingFigures f;
    // An index out of range gives zeroed figures rather than failing.
    if (partner < 0 || partner >= m_partners.size()) return f;
    for (const MatingLitter& l : m_partners[partner].litters)
        addLitter(f, l);
    return f;
}

MatingFigures MatingsTree::litterFigures(int partner, int litter) const {
    MatingFigures f;
    if (partner < 0 || partner >= m_partners.size()) return f;
    const QVector<MatingLitter>& litters = m_partners[partner].litters;
    if (litter < 0 || litter >= litters.size()) return f;
    addLitter(f, litters[litter]);
    return f;
}

// The words must carry their own spaces. Example: 2 litters with partner "Mia" gives "  2" +
// manyLitters + "Mia".
QStringList MatingsTree::litterSummary(const QString& oneLitter, const QString& manyLitters) const {
    QStringList lines;
    for (const MatingPartner& p : m_partners) {
        const int n = int(p.litters.size());
        lines << QStringLiteral("  ") + QString::number(n) + (n == 1 ? oneLitter : manyLitters) + p.name;
    }
    return lines;
}

} // namespace qv
