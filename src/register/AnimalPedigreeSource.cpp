#include "AnimalPedigreeSource.h"

#include "storage/Database.h"
#include "storage/Query.h"

namespace qv {

AnimalPedigreeSource::AnimalPedigreeSource(Database& db) : m_db(db) {}

AnimalPedigreeSource::~AnimalPedigreeSource() = default;

void AnimalPedigreeSource::abgleichen() {
    if (m_stand == m_db.changeCount()) return;
    leeren();
    m_stand = m_db.changeCount();
}

void AnimalPedigreeSource::leeren() {
    m_tiere.clear();
    m_farben.clear();
    m_top.reset();
}

const PedigreeAnimal* AnimalPedigreeSource::animal(int nummer) const {
    if (nummer <= 0) return nullptr;
    if (auto it = m_tiere.find(nummer); it != m_tiere.end()) return it->second.get();
    if (!m_tier) {
        m_tier = std::make_unique<Query>(
            m_db,
            QStringLiteral("SELECT Name, Vater, Mutter, Geschlecht FROM catstamm WHERE LaufendeNummer = :n"));
        m_merkmale = std::make_unique<Query>(
            m_db,
            QStringLiteral("SELECT Merkmal FROM katzemerkmal WHERE Katze = :n ORDER BY LaufendeNummer"));
    }
    ++m_gelesen;
    m_tier->bindValue(QStringLiteral("n"), nummer);
    m_tier->open();
    std::unique_ptr<PedigreeAnimal> a;
    if (!m_tier->isEmpty()) {
        a = std::make_unique<PedigreeAnimal>();
        a->nummer = nummer;
        a->name = m_tier->value(0).toString();
        a->vater = m_tier->value(1).toInt();
        a->mutter = m_tier->value(2).toInt();
        a->geschlecht = m_tier->value(3).toString();
        m_merkmale->bindValue(QStringLiteral("n"), nummer);
        m_merkmale->open();
        for (const auto& z : m_merkmale->rows())
            a->merkmale << z.value(0).toInt();
        m_merkmale->close();
    }
    m_tier->close();
    return m_tiere.emplace(nummer, std::move(a)).first->second.get();
}

std::optional<int> AnimalPedigreeSource::merkmalFarbe(int merkmal) const {
    if (auto it = m_farben.find(merkmal); it != m_farben.end()) return it->second;
    Query q(m_db, QStringLiteral("SELECT farbe FROM merkmale WHERE LaufendeNummer = :n"));
    q.bindValue(QStringLiteral("n"), merkmal);
    q.open();
    std::optional<int> farbe;
    if (!q.isEmpty() && !q.value(0).isNull()) farbe = q.value(0).toInt();
    m_farben.emplace(merkmal, farbe);
    return farbe;
}

std::array<TopKatzeSlot, 5> AnimalPedigreeSource::topKatzen() const {
    if (!m_top) {
        std::array<TopKatzeSlot, 5> top{};
        Query q(m_db, QStringLiteral("SELECT Katze, Farbe FROM topkatze ORDER BY LaufendeNummer"));
        q.open();
        for (int i = 0; i < q.recordCount() && i < 5; ++i) {
            top[i].katze = q.value(i, 0).toInt();
            if (!q.value(i, 1).isNull()) top[i].farbe = q.value(i, 1).toInt();
        }
        m_top = top;
    }
    return *m_top;
}

} // namespace qv
