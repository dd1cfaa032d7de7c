#pragma once
// What the inbreeding engine reads about the register, independent of how it is stored: the animals
// with their parent links, names and traits, the colours of the traits and the five top animals.

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace qv {

// One animal as the engine needs it (catstamm and its trait links).
struct PedigreeAnimal {
    int number = 0;      // LaufendeNummer
    QString name;        // Name as the engine shows it
    int father = 0;      // 0 = none
    int mother = 0;      // 0 = none
    QString sex;         // "1".."4"
    QList<int> merkmale; // trait numbers of the animal's trait links, in the order of the index on Katze
};

// One row of TopKatze (positions 1 to 5).
struct TopAnimalSlot {
    int animal = 0;
    std::optional<int> colour; // colour number, red in the low byte
};

inline constexpr int TraitClone = 1;
inline constexpr int TraitFoundation = 2;

class PedigreeSource {
public:
    virtual ~PedigreeSource() = default;
    // The animal with that number, or nullptr when none exists (0 never exists). The pointer stays
    // valid until the source changes.
    virtual const PedigreeAnimal* animal(int number) const = 0;
    // The colour of a trait of Merkmale, empty when the trait has none or does not exist.
    virtual std::optional<int> traitColour(int trait) const = 0;
    // The five rows of TopKatze in order of their numbers 1 to 5.
    virtual std::array<TopAnimalSlot, 5> topAnimals() const = 0;

    bool exists(int number) const { return animal(number) != nullptr; }
};

// A register held in memory: for tests, benchmarks and callers that loaded the data themselves.
class MemoryPedigreeSource : public PedigreeSource {
public:
    const PedigreeAnimal* animal(int number) const override;
    std::optional<int> traitColour(int trait) const override;
    std::array<TopAnimalSlot, 5> topAnimals() const override { return m_top; }

    // Adds or replaces an animal.
    PedigreeAnimal& add(int number, const QString& name, int father = 0, int mother = 0,
                        const QString& sex = {}, const QList<int>& merkmale = {});
    void remove(int number) { m_animals.remove(number); }
    PedigreeAnimal* editable(int number); // nullptr when none
    void setTraitColour(int trait, std::optional<int> colour);
    void setTopAnimal(int position, int animal, std::optional<int> colour = {}); // position 1..5
    void clear();
    int size() const { return int(m_animals.size()); }

private:
    QHash<int, PedigreeAnimal> m_animals;
    QHash<int, int> m_traitColours;
    std::array<TopAnimalSlot, 5> m_top{};
};

} // namespace qv
