/*
 * Holds a register in hashes and an array so the inbreeding engine can run without a database.
 * Animals are keyed by number, and the pointers animal() and editable() return point into
 * m_animals. Trait colours are stored only for traits that have one, and the top-animal slots are
 * fixed at five.
 */
#include "PedigreeSource.h"

namespace qv {

const PedigreeAnimal* MemoryPedigreeSource::animal(int number) const {
    // Number 0 is never found, even if it was added.
    if (number == 0) return nullptr;
    auto it = m_animals.constFind(number);
    return it == m_animals.constEnd() ? nullptr : &it.value();
}

std::optional<int> MemoryPedigreeSource::traitColour(int trait) const {
    auto it = m_traitColours.constFind(trait);
    if (it == m_traitColours.constEnd()) return std::nullopt;
    return it.value();
}

PedigreeAnimal* MemoryPedigreeSource::editable(int number) {
    auto it = m_animals.find(number);
    return it == m_animals.end() ? nullptr : &it.value();
}

PedigreeAnimal& MemoryPedigreeSource::add(int number, const QString& name, int father, int mother,
                                          const QString& sex, const QList<int>& merkmale) {
    // operator[] creates the entry or reuses it, and every field is then overwritten.
    PedigreeAnimal& a = m_animals[number];
    a.number = number;
    a.name = name;
    a.father = father;
    a.mother = mother;
    a.sex = sex;
    a.merkmale = merkmale;
    return a;
}

void MemoryPedigreeSource::setTraitColour(int trait, std::optional<int> colour) {
    // An empty colour removes the entry, so traitColour reports none for that trait.
    if (colour)
        m_traitColours.insert(trait, *colour);
    else
        m_traitColours.remove(trait);
}

void MemoryPedigreeSource::setTopAnimal(int position, int animal, std::optional<int> colour) {
    // Positions outside 1 to 5 are ignored without notice.
    if (position < 1 || position > 5) return;
    m_top[position - 1] = TopAnimalSlot{animal, colour};
}

void MemoryPedigreeSource::clear() {
    m_animals.clear();
    m_traitColours.clear();
    // Resets all five slots to an empty animal with no colour.
    m_top = {};
}

} // namespace qv
