#pragma once
// The ancestors of one animal over eight generations as the pedigree window shows them, without a
// screen: where each field and picture of the chart stands, the filling of the chart from the parents'
// record numbers (each animal read once, however often it occurs in a line-bred pedigree), the text of a
// field and the record number read back from it, and the one step back to the previous animal.
//
// Generation N (1 = parents) has 2^N positions K (1-based); the father of position K of generation N is
// position 2K - 1 of generation N + 1, its mother position 2K.

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace qv {

class Database;

// What the chart needs of one animal.
struct ChartAnimal {
    int number = 0;
    int father = 0;
    int mother = 0;
    QString name;
    QString titles;       // abbreviations joined by "/", empty without titles
    QStringList pictures; // stored picture paths in picture order (read only when asked for)
    int printPicture = 0; // Feld2: position of the chosen picture, 0 for none
};

// Reads animals for the chart. Numbers that no animal has are left out of the answer.
class ChartAnimalSource {
public:
    virtual ~ChartAnimalSource() = default;
    virtual QHash<int, ChartAnimal> read(const QVector<int>& numbers, bool withPictures) = 0;
};

// The register as the chart reads it: a few statements per generation, whatever the number of animals.
class RegisterChartSource : public ChartAnimalSource {
public:
    explicit RegisterChartSource(Database& db) : m_db(db) {}
    QHash<int, ChartAnimal> read(const QVector<int>& numbers, bool withPictures) override;
    // The first picture of an animal (stored path), empty when it has none.
    QString firstPicture(int number);

private:
    Database& m_db;
};

// One field of the chart after filling.
struct ChartField {
    int number = 0;  // 0: empty field
    QString text;    // " titles name{number}", empty for an empty field
    QString picture; // resolved path of the picture to show (generations 1 to 5), empty for none
};

class EightGenerations {
public:
    static constexpr int Generations = 8;
    static constexpr int PictureGenerations = 5;
    static constexpr int FieldCount = 510; // 2 + 4 + ... + 256
    static constexpr int ChartHeight = 3840;
    static constexpr int ChartWidth = 1204 + 300;
    static constexpr int FieldWidth = 300;
    static constexpr int StartY = 1678; // where the view starts when the window opens
    static constexpr QRect ProbandPicture{14, 1703, 95, 95};
    static constexpr QRect ProbandMemo{2, 1802, 259, 240};

    static int positions(int generation) { return 1 << generation; }
    // Index of a field in generation order (0 for generation 1, position 1).
    static int index(int generation, int position) { return (1 << generation) - 2 + position - 1; }
    static QRect fieldRect(int generation, int position);
    // The frame of the picture of a field; empty from generation 6 on.
    static QRect pictureRect(int generation, int position);
    // Where a caption stands above a field, and its text number; 0 where there is none.
    static int captionText(int generation, int position);
    static QRect captionRect(int generation, int position);

    // " titles name{number}".
    static QString chartText(const QString& titles, const QString& name, int number);
    // The record number between "{" and "}"; nothing without "{" or without a number.
    static std::optional<int> numberInText(const QString& text);
    // Which of `count` pictures an animal shows for `printPicture` (Feld2): that one, the last when the
    // number is larger than the count, the first when it is 0; -1 without pictures.
    static int pictureIndex(int count, int printPicture);
    // The pop-up panel at a field: 6 pixels up and left of the field, shifted left or up so that it
    // stays inside the visible area.
    static QPoint popupPosition(const QRect& field, const QSize& popup, const QRect& visible);

    enum class Result { Filled, OutOfMemory };

    // Fills the chart from the proband's parents. With `pictures` the fields of generations 1 to 5 get
    // the path of their animal's picture when its file exists (`resolve` turns a stored path into a file
    // path). Missing parents (0 or numbers no animal has) leave their branch empty.
    Result fill(int father, int mother, ChartAnimalSource& source, bool pictures,
                const std::function<QString(const QString&)>& resolve);
    void clear();

    const ChartField& field(int generation, int position) const {
        return m_fields[index(generation, position)];
    }
    // Animals read by the last fill (each number once).
    int animalsRead() const { return m_read; }
    // Test seam: a fill that runs out of memory after this many fields (-1: never).
    void failAfterFields(int count) { m_failAfter = count; }

private:
    QVector<ChartField> m_fields = QVector<ChartField>(FieldCount);
    int m_read = 0;
    int m_failAfter = -1;
};

// The proband and the one previous proband the window can step back to.
class ProbandMemory {
public:
    int current() const { return m_current; }
    bool canGoBack() const { return m_saved.has_value(); }
    // A new proband from the animal search: the remembered one stays.
    void show(int number) { m_current = number; }
    // An ancestor becomes the proband: the current one is remembered, replacing any earlier one.
    void remember() { m_saved = m_current; }
    // Back to the remembered proband, which is then forgotten; false when none is remembered.
    bool goBack();
    void forget() { m_saved.reset(); }

private:
    int m_current = 0;
    std::optional<int> m_saved;
};

} // namespace qv
