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
    int nummer = 0;      // LaufendeNummer
    QString name;        // Name as the engine shows it
    int vater = 0;       // 0 = none
    int mutter = 0;      // 0 = none
    QString geschlecht;  // "1".."4"
    QList<int> merkmale; // trait numbers of the animal's trait links, in the order of the index on Katze
};

// One row of TopKatze (positions 1 to 5).
struct TopKatzeSlot {
    int katze = 0;
    std::optional<int> farbe; // colour number, red in the low byte
};

inline constexpr int MerkmalKlon = 1;
inline constexpr int MerkmalFoundation = 2;

class PedigreeSource {
public:
    virtual ~PedigreeSource() = default;
    // The animal with that number, or nullptr when none exists (0 never exists). The pointer stays
    // valid until the source changes.
    virtual const PedigreeAnimal* animal(int nummer) const = 0;
    // The colour of a trait of Merkmale, empty when the trait has none or does not exist.
    virtual std::optional<int> merkmalFarbe(int merkmal) const = 0;
    // The five rows of TopKatze in order of their numbers 1 to 5.
    virtual std::array<TopKatzeSlot, 5> topKatzen() const = 0;

    bool exists(int nummer) const { return animal(nummer) != nullptr; }
};

// A register held in memory: for tests, benchmarks and callers that loaded the data themselves.
class MemoryPedigreeSource : public PedigreeSource {
public:
    const PedigreeAnimal* animal(int nummer) const override;
    std::optional<int> merkmalFarbe(int merkmal) const override;
    std::array<TopKatzeSlot, 5> topKatzen() const override { return m_top; }

    // Adds or replaces an animal.
    PedigreeAnimal& add(int nummer, const QString& name, int vater = 0, int mutter = 0,
                        const QString& geschlecht = {}, const QList<int>& merkmale = {});
    void remove(int nummer) { m_animals.remove(nummer); }
    PedigreeAnimal* bearbeiten(int nummer); // nullptr when none
    void setMerkmalFarbe(int merkmal, std::optional<int> farbe);
    void setTopKatze(int position, int katze, std::optional<int> farbe = {}); // position 1..5
    void clear();
    int size() const { return int(m_animals.size()); }

private:
    QHash<int, PedigreeAnimal> m_animals;
    QHash<int, int> m_merkmalFarben;
    std::array<TopKatzeSlot, 5> m_top{};
};

} // namespace qv
