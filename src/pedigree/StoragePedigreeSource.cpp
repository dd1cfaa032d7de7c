#include "StoragePedigreeSource.h"

#include "storage/Database.h"
#include "storage/Query.h"

namespace qv {

namespace {

QVector<QVector<QVariant>> lesen(Database& db, const QString& sql) {
    Query q(db, sql);
    q.open();
    return q.rows();
}

} // namespace

void StoragePedigreeSource::laden(Database& db) {
    MemoryPedigreeSource neu;
    const auto tiere =
        lesen(db, QStringLiteral("SELECT LaufendeNummer, Name, Vater, Mutter, Geschlecht FROM catstamm"));
    for (const auto& z : tiere)
        neu.add(z.value(0).toInt(), z.value(1).toString(), z.value(2).toInt(), z.value(3).toInt(),
                z.value(4).toString());
    // Ties of the index on Katze follow the record number.
    const auto links = lesen(db, QStringLiteral("SELECT Katze, Merkmal FROM katzemerkmal "
                                                "ORDER BY Katze, LaufendeNummer"));
    for (const auto& z : links) {
        if (PedigreeAnimal* a = neu.bearbeiten(z.value(0).toInt())) a->merkmale.append(z.value(1).toInt());
    }
    for (const auto& z : lesen(db, QStringLiteral("SELECT LaufendeNummer, farbe FROM merkmale")))
        if (!z.value(1).isNull()) neu.setMerkmalFarbe(z.value(0).toInt(), z.value(1).toInt());
    const auto top = lesen(db, QStringLiteral("SELECT LaufendeNummer, Katze, Farbe FROM topkatze "
                                              "ORDER BY LaufendeNummer"));
    for (int i = 0; i < top.size() && i < 5; ++i) {
        const auto& z = top[i];
        neu.setTopKatze(i + 1, z.value(1).toInt(),
                        z.value(2).isNull() ? std::nullopt : std::optional<int>(z.value(2).toInt()));
    }
    m_daten = std::move(neu);
}

} // namespace qv
