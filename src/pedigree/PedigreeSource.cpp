#include "PedigreeSource.h"

namespace qv {

const PedigreeAnimal* MemoryPedigreeSource::animal(int nummer) const {
    if (nummer == 0) return nullptr;
    auto it = m_animals.constFind(nummer);
    return it == m_animals.constEnd() ? nullptr : &it.value();
}

std::optional<int> MemoryPedigreeSource::merkmalFarbe(int merkmal) const {
    auto it = m_merkmalFarben.constFind(merkmal);
    if (it == m_merkmalFarben.constEnd()) return std::nullopt;
    return it.value();
}

PedigreeAnimal* MemoryPedigreeSource::bearbeiten(int nummer) {
    auto it = m_animals.find(nummer);
    return it == m_animals.end() ? nullptr : &it.value();
}

PedigreeAnimal& MemoryPedigreeSource::add(int nummer, const QString& name, int vater, int mutter,
                                          const QString& geschlecht, const QList<int>& merkmale) {
    PedigreeAnimal& a = m_animals[nummer];
    a.nummer = nummer;
    a.name = name;
    a.vater = vater;
    a.mutter = mutter;
    a.geschlecht = geschlecht;
    a.merkmale = merkmale;
    return a;
}

void MemoryPedigreeSource::setMerkmalFarbe(int merkmal, std::optional<int> farbe) {
    if (farbe)
        m_merkmalFarben.insert(merkmal, *farbe);
    else
        m_merkmalFarben.remove(merkmal);
}

void MemoryPedigreeSource::setTopKatze(int position, int katze, std::optional<int> farbe) {
    if (position < 1 || position > 5) return;
    m_top[position - 1] = TopKatzeSlot{katze, farbe};
}

void MemoryPedigreeSource::clear() {
    m_animals.clear();
    m_merkmalFarben.clear();
    m_top = {};
}

} // namespace qv
