/*
 * laden() builds a fresh MemoryPedigreeSource from four bulk queries and moves it in only at the
 * end, so a throwing query leaves the previous data untouched. Animals are read first, because
 * trait links attach only to animals already added; links naming an unknown number are dropped.
 */
#include "StoragePedigreeSource.h"
#include "storage/TableNames.h"

#include "storage/Database.h"
#include "storage/Query.h"

namespace qv {

namespace {

// Runs one query and returns all its rows, with columns in SELECT order.
QVector<QVector<QVariant>> readOne(Database& db, const QString& sql) {
    Query q(db, sql);
    q.open();
    return q.rows();
}

} // namespace

void StoragePedigreeSource::laden(Database& db) {
    MemoryPedigreeSource neu;
    const auto animals =
        readOne(db, QStringLiteral("SELECT LaufendeNummer, Name, Vater, Mutter, Geschlecht FROM %1")
                        .arg(tables::catstamm));
    for (const auto& z : animals)
        neu.add(z.value(0).toInt(), z.value(1).toString(), z.value(2).toInt(), z.value(3).toInt(),
                z.value(4).toString());
    // Ties of the index on Katze follow the record number.
    const auto links = readOne(db, QStringLiteral("SELECT Katze, Merkmal FROM %1 "
                                                  "ORDER BY Katze, LaufendeNummer")
                                       .arg(tables::katzemerkmal));
    for (const auto& z : links) {
        if (PedigreeAnimal* a = neu.editable(z.value(0).toInt())) a->merkmale.append(z.value(1).toInt());
    }
    for (const auto& z :
         readOne(db, QStringLiteral("SELECT LaufendeNummer, farbe FROM %1").arg(tables::merkmale)))
        if (!z.value(1).isNull()) neu.setTraitColour(z.value(0).toInt(), z.value(1).toInt());
    const auto top = readOne(db, QStringLiteral("SELECT LaufendeNummer, Katze, Farbe FROM %1 "
                                                "ORDER BY LaufendeNummer")
                                     .arg(tables::topkatze));
    // Only the first five topkatze rows by record number fill slots 1 to 5, and further rows are
    // ignored. A null colour becomes an empty optional.
    for (int i = 0; i < top.size() && i < 5; ++i) {
        const auto& z = top[i];
        neu.setTopAnimal(i + 1, z.value(1).toInt(),
                         z.value(2).isNull() ? std::nullopt : std::optional<int>(z.value(2).toInt()));
    }
    m_data = std::move(neu);
}

} // namespace qv
