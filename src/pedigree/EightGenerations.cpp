/*
 * Fills and lays out an eight-generation chart for a pair whose father and mother occupy the two
 * fields of generation 1. fill goes through the chart one generation at a time. It asks a
 * ChartAnimalSource once per generation for numbers not read before, writes each field's text and
 * picture path, and passes each animal's parents to the two fields above it. RegisterChartSource
 * answers from the register database in chunks, together with titles and picture paths. The layout
 * functions give field, picture and caption rectangles from generation and position, and the text
 * helpers build and parse "titles name{number}". ProbandMemory holds one saved proband for goBack.
 */
#include "EightGenerations.h"

#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <new>

namespace qv {

namespace {

// Indexed by generation − 1; generations beyond PictureGenerations have no picture frame.
struct GenerationLayout {
    int left;        // left edge of the fields
    int pictureLeft; // left edge of the picture frame, 0 for none
    int pictureSize;
};

// Generations 1 to 8.
constexpr GenerationLayout Layout[EightGenerations::Generations] = {
    {72, 13, 90},   {155, 47, 90}, {255, 151, 90}, {365, 262, 90},
    {468, 375, 80}, {586, 0, 0},   {894, 0, 0},    {1204, 0, 0},
};

// Caption text number of generation 1, position 1. captionText adds offsets to it.
constexpr int FirstCaption = 1126;

// Statements read at most this many animals at once.
constexpr int Chunk = 400;

// ":p0, :p1, ..." for a chunk of numbers, bound to the query.
QString bindNumbers(Query& q, const QVector<int>& numbers, int from, int count) {
    // Worked example: count 3 binds numbers[from] through numbers[from+2] and returns
    // ":p0,:p1,:p2".
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("p%1").arg(i);
        names << QLatin1Char(':') + name;
        q.bindValue(name, numbers[from + i]);
    }
    return names.join(QLatin1Char(','));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// the register

QHash<int, ChartAnimal> RegisterChartSource::read(const QVector<int>& numbers, bool withPictures) {
    QHash<int, ChartAnimal> found;
    // Worked example: 1000 numbers are read as chunks of 400, 400 and 200.
    for (int from = 0; from < numbers.size(); from += Chunk) {
        const int count = std::min(Chunk, int(numbers.size()) - from);
        {
            Query q(m_db);
            const QString list = bindNumbers(q, numbers, from, count);
            q.setSql(QStringLiteral("SELECT LaufendeNummer, Vater, Mutter, Name, Feld2 FROM %1 "
                                    "WHERE LaufendeNummer IN (%2)")
                         .arg(tables::catstamm, list));
            q.open();
            for (const QVector<QVariant>& r : q.rows()) {
                ChartAnimal a;
                a.number = r[0].toInt();
                a.father = r[1].toInt();
                a.mother = r[2].toInt();
                a.name = r[3].toString();
                // Feld2 is the 1-based choice of picture that pictureIndex resolves.
                a.printPicture = r[4].toInt();
                found.insert(a.number, a);
            }
        }
        {
            // The titles in the order of the animal's title list (by title number).
            Query q(m_db);
            const QString list = bindNumbers(q, numbers, from, count);
            q.setSql(QStringLiteral(
                         "SELECT th.Hund, tb.Kuerzel FROM %1 th JOIN %2 tb ON tb.LaufendeNummer = th.Titel "
                         "WHERE th.Hund IN (%3) ORDER BY th.Hund, th.Titel, th.LaufendeNummer")
                         .arg(tables::titelhund, tables::titelbez, list));
            q.open();
            for (const QVector<QVariant>& r : q.rows()) {
                // A title of a number missing from the first query, or one without an
                // abbreviation, is skipped. The remaining titles are joined with "/".
                auto it = found.find(r[0].toInt());
                const QString k = r[1].toString();
                if (it == found.end() || k.isEmpty()) continue;
                if (!it->titles.isEmpty()) it->titles += QLatin1Char('/');
                it->titles += k;
            }
        }
        if (withPictures) {
            Query q(m_db);
            const QString list = bindNumbers(q, numbers, from, count);
            q.setSql(QStringLiteral("SELECT KatzeNr, Bildpfad FROM %1 WHERE KatzeNr IN (%2) "
                                    "ORDER BY KatzeNr, LaufendeNr")
                         .arg(tables::bilder, list));
            q.open();
            for (const QVector<QVariant>& r : q.rows()) {
                auto it = found.find(r[0].toInt());
                // Picture paths are kept in LaufendeNr order, which is what printPicture counts
                // through.
                if (it != found.end()) it->pictures << r[1].toString();
            }
        }
    }
    return found;
}

QString RegisterChartSource::firstPicture(int number) {
    // The earliest picture by LaufendeNr; an empty string when there is none.
    Query q(m_db, QStringLiteral("SELECT Bildpfad FROM %1 WHERE KatzeNr = :n ORDER BY LaufendeNr LIMIT 1")
                      .arg(tables::bilder));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

// ---------------------------------------------------------------------------------------------------
// layout

QRect EightGenerations::fieldRect(int generation, int position) {
    // Each generation halves the band. Position p starts at (p − 1) × band, and the field is
    // centred in it. Worked example: for a band of 40 and height 15, the field starts 12 below the
    // band's top.
    const int band = ChartHeight >> generation;
    const int height = generation == Generations ? 13 : 15;
    return QRect(Layout[generation - 1].left, (position - 1) * band + (band - height) / 2, FieldWidth,
                 height);
}

QRect EightGenerations::pictureRect(int generation, int position) {
    // Generations above PictureGenerations give an empty rectangle.
    if (generation > PictureGenerations) return {};
    const GenerationLayout& g = Layout[generation - 1];
    const QRect field = fieldRect(generation, position);
    // Generation 1 puts the picture above the field and its 13-pixel caption. Other generations
    // centre it vertically on the field.
    if (generation == 1)
        return QRect(g.pictureLeft, field.top() - 13 - g.pictureSize, g.pictureSize, g.pictureSize);
    const int centre = field.top() + field.height() / 2;
    return QRect(g.pictureLeft, centre - g.pictureSize / 2, g.pictureSize, g.pictureSize);
}

int EightGenerations::captionText(int generation, int position) {
    // Positions in the first half of a generation are on the father's side.
    const bool fathersHalf = position <= positions(generation) / 2;
    switch (generation) {
    case 1:
        return FirstCaption + position - 1;
    case 2:
    case 3:
    case 4:
    case 5:
        // Two texts per generation, one for each half. Worked example: generation 2 uses +2 and
        // +3, and generation 5 uses +8 and +9.
        return FirstCaption + 2 * (generation - 1) + (fathersHalf ? 0 : 1);
    case 6:
        // Only positions 1, 5, 9 and so on get a caption; 0 means no caption.
        return (position - 1) % 4 == 0 ? FirstCaption + 10 + (fathersHalf ? 0 : 1) : 0;
    case 7:
        return position == 1 ? FirstCaption + 12 : position == 65 ? FirstCaption + 13 : 0;
    default:
        return 0;
    }
}

QRect EightGenerations::captionRect(int generation, int position) {
    const QRect field = fieldRect(generation, position);
    // The caption is a 13-pixel strip directly above the field.
    return QRect(field.left(), field.top() - 13, FieldWidth, 13);
}

// ---------------------------------------------------------------------------------------------------
// texts

QString EightGenerations::chartText(const QString& titles, const QString& name, int number) {
    // Worked example: "CH", "Tom", 42 gives " CH Tom{42}".
    return QLatin1Char(' ') + titles + QLatin1Char(' ') + name + QLatin1Char('{') + QString::number(number) +
           QLatin1Char('}');
}

std::optional<int> EightGenerations::numberInText(const QString& text) {
    // The last "{" is taken, so a brace in titles or name does not hide the number. Numbers of 0
    // or less are refused.
    const int open = text.lastIndexOf(QLatin1Char('{'));
    if (open < 0) return std::nullopt;
    const int close = text.indexOf(QLatin1Char('}'), open + 1);
    bool ok = false;
    const int n = text.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return n;
}

int EightGenerations::pictureIndex(int count, int printPicture) {
    if (count <= 0) return -1;
    if (printPicture <= 0) return 0;
    // Worked example: count 3 with printPicture 5 gives index 2, printPicture 0 gives 0, and count
    // 0 gives −1 (no picture).
    return std::min(printPicture, count) - 1;
}

QPoint EightGenerations::popupPosition(const QRect& field, const QSize& popup, const QRect& visible) {
    // Worked example: field (100,50), popup 200×100, visible (0,0,250,120). x 94 + 200 overflows,
    // so x becomes 50; y 44 + 100 overflows, so y becomes 20. The result is (50,20).
    int x = field.left() - 6;
    int y = field.top() - 6;
    if (x + popup.width() > visible.right() + 1) x = visible.right() + 1 - popup.width();
    if (y + popup.height() > visible.bottom() + 1) y = visible.bottom() + 1 - popup.height();
    return QPoint(std::max(x, visible.left()), std::max(y, visible.top()));
}

// ---------------------------------------------------------------------------------------------------
// filling

void EightGenerations::clear() {
    // m_read is reset along with the fields.
    for (ChartField& f : m_fields)
        f = ChartField{};
    m_read = 0;
}

EightGenerations::Result EightGenerations::fill(int father, int mother, ChartAnimalSource& source,
                                                bool pictures,
                                                const std::function<QString(const QString&)>& resolve) {
    clear();
    try {
        // Indexed like m_fields. A 0 means the field has no animal, and neither do its parents.
        QVector<int> numbers(FieldCount, 0); // the record numbers handed down by the children
        numbers[index(1, 1)] = father;
        numbers[index(1, 2)] = mother;
        // Kept across generations, so an ancestor that occurs several times is read once, and a
        // number not found is never asked for again.
        QHash<int, ChartAnimal> known;
        QSet<int> missing;
        // Each path is checked on disk only once per fill.
        QHash<QString, bool> fileExists;
        int written = 0;
        for (int generation = 1; generation <= Generations; ++generation) {
            const bool withPictures = pictures && generation <= PictureGenerations;
            // Everyone of this generation not read before, in one go.
            QVector<int> wanted;
            QSet<int> asked;
            for (int k = 1; k <= positions(generation); ++k) {
                const int n = numbers[index(generation, k)];
                // asked removes duplicates within this generation's request.
                if (n > 0 && !known.contains(n) && !missing.contains(n) && !asked.contains(n)) {
                    asked.insert(n);
                    wanted << n;
                }
            }
            if (!wanted.isEmpty()) {
                const QHash<int, ChartAnimal> got = source.read(wanted, withPictures);
                // Counts the records the source returned, not the fields filled.
                m_read += int(got.size());
                for (int n : wanted) {
                    auto it = got.constFind(n);
                    if (it == got.constEnd())
                        missing.insert(n);
                    else
                        known.insert(n, *it);
                }
            }
            for (int k = 1; k <= positions(generation); ++k) {
                const int n = numbers[index(generation, k)];
                auto it = known.constFind(n);
                if (n <= 0 || it == known.constEnd()) continue; // the branch above stays empty
                // With m_failAfter at 0 or more, fill stops as out of memory once that many fields
                // are written.
                if (m_failAfter >= 0 && written >= m_failAfter) throw std::bad_alloc();
                ++written;
                const ChartAnimal& a = *it;
                ChartField& f = m_fields[index(generation, k)];
                f.number = n;
                f.text = chartText(a.titles, a.name, n);
                if (withPictures) {
                    const int i = pictureIndex(int(a.pictures.size()), a.printPicture);
                    if (i >= 0) {
                        // resolve maps a stored path to the one that is checked and shown.
                        const QString path = resolve ? resolve(a.pictures[i]) : a.pictures[i];
                        auto e = fileExists.constFind(path);
                        if (e == fileExists.constEnd())
                            e = fileExists.insert(path, !path.isEmpty() && QFileInfo(path).isFile());
                        if (*e) f.picture = path;
                    }
                }
                // Worked example: position 3 passes its parents to positions 5 and 6 of the next
                // generation.
                if (generation < Generations) {
                    numbers[index(generation + 1, 2 * k - 1)] = a.father;
                    numbers[index(generation + 1, 2 * k)] = a.mother;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        // Fields written before the failure stay filled.
        return Result::OutOfMemory;
    }
    return Result::Filled;
}

// ---------------------------------------------------------------------------------------------------
// back memory

bool ProbandMemory::goBack() {
    if (!m_saved) return false;
    m_current = *m_saved;
    // Only one step back: a second call returns false until another proband is saved.
    m_saved.reset();
    return true;
}

} // namespace qv
