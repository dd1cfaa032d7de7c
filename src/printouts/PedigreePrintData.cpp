/*
 * Gathers everything a printed pedigree shows into a PedigreePrintData: page settings and picture
 * files from tsysteminfo, the breeder's own data, the proband's lines and picture, and one box per
 * ancestor position read through EightGenerations. The lines come from TDatenGlobal::Katzendaten
 * while a LanguageSwitch holds the requested language. Repeated ancestors are coloured last, from
 * the StbFarbe palette. No page is built here.
 */
#include "printouts/PedigreePrintData.h"

#include "globaldata/DatenGlobal.h"
#include "pedigree/EightGenerations.h"
#include "register/AnimalPictures.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QFileInfo>
#include <QHash>

namespace qv {

// Example: 8 gives 6, and 0 gives 3.
int printableGenerations(int generations) {
    return qBound(3, generations, 6);
}

// Colours go by first appearance in box order: with two palette colours and three repeated
// animals, the third animal reuses the second colour.
void markRepeatedAncestors(QVector<PedigreePrintBox>& boxes, const QVector<int>& palette) {
    // Every box is reset first, so an old colouring is cleared even when the palette is empty.
    for (PedigreePrintBox& b : boxes)
        b.repeatColour = -1;
    if (palette.isEmpty()) return;
    QHash<int, int> count;
    // Unknown ancestors (0) are never counted or coloured.
    for (const PedigreePrintBox& b : boxes)
        if (b.animal > 0) ++count[b.animal];
    QHash<int, int> colourOf;
    int next = 0;
    for (PedigreePrintBox& b : boxes) {
        if (b.animal <= 0 || count.value(b.animal) < 2) continue;
        auto it = colourOf.constFind(b.animal);
        if (it == colourOf.constEnd()) {
            it = colourOf.insert(b.animal, palette[qMin(next, int(palette.size()) - 1)]);
            ++next;
        }
        b.repeatColour = *it;
    }
}

QVector<int> repeatPalette(Database& db) {
    QVector<int> colours;
    if (!db.tableExists(tables::stbfarbe)) return colours;
    Query q(db, QStringLiteral("SELECT Farbe FROM %1 WHERE Farbe IS NOT NULL ORDER BY LaufendeNummer")
                    .arg(tables::stbfarbe));
    q.open();
    for (q.first(); !q.eof(); q.next())
        colours << q.value(0).toInt();
    return colours;
}

namespace {

// Switches the settings' interface language for the lines and restores it.
class LanguageSwitch {
public:
    // Asking for English changes only a German setting; asking for German replaces any other
    // language. The destructor restores the saved value.
    LanguageSwitch(tsysteminfo& info, bool english) : m_info(info), m_saved(info.Sprache) {
        if (english && info.Sprache == TSprache::Deutsch) info.Sprache = TSprache::Englisch;
        if (!english && info.Sprache != TSprache::Deutsch) info.Sprache = TSprache::Deutsch;
    }
    ~LanguageSwitch() { m_info.Sprache = m_saved; }

private:
    tsysteminfo& m_info;
    TSprache m_saved;
};

// A blank name, or a path that is not an existing file, gives an empty string, which means no
// picture.
QString existingFile(const QString& stored, const QString& dataDir) {
    if (stored.trimmed().isEmpty()) return {};
    const QString path = pictures::resolvedPath(stored, dataDir);
    return QFileInfo(path).isFile() ? path : QString();
}

void describe(TDatenGlobal& data, PedigreePrintBox& box, bool english, int generation) {
    quint8 titleNumber = 0;
    bool hasTitle = false;
    // Katzendaten leaves its result in data.daten, so the lines are copied right away, before the
    // next box's call overwrites them.
    data.Katzendaten(TDatenGlobal::KindPrint, box.animal, titleNumber, english, generation, hasTitle);
    box.lines = data.daten;
    box.hasTitle = hasTitle;
    // Trailing blank lines only push the box's text apart.
    while (!box.lines.isEmpty() && box.lines.last().trimmed().isEmpty())
        box.lines.removeLast();
}

} // namespace

PedigreePrintData collectPedigreePrint(Database& db, TDatenGlobal& data, tsysteminfo& info, int animal,
                                       bool english, int generations) {
    PedigreePrintData d;
    // A count of 0 or below takes the setting instead; either value is then clamped to 3..6.
    d.generations = printableGenerations(generations > 0 ? generations : info.StammbaumGeneration);
    d.english = english;
    d.redTitles = info.TitelRot;
    d.leftMargin = info.StammbaumLinkerRand;
    d.rightMargin = info.StammbaumRechterRand;
    d.topMargin = info.StammbaumObererRand;
    d.bottomMargin = info.StammbaumUntererRand;
    d.pictureWidth = info.StammbaumBildhorizontal;
    d.pictureHeight = info.StammbaumBildvertikal;
    d.ancestorPictureWidth = info.StammbaumGenBildhorizontal;
    d.ancestorPictureHeight = info.StammbaumGenBildvertikal;
    d.logoWidth = info.StammbaumLogoBildhorizontal;
    d.logoHeight = info.StammbaumLogoBildvertikal;
    const QString dataDir = db.dataDir();
    d.logo = existingFile(info.Stammbaumlogo, dataDir);
    d.background = existingFile(info.StammbaumHintergrundbild, dataDir);
    d.breeder = readOwnData(db);

    // The switch is held to the end of the function, including the early return below.
    LanguageSwitch language(info, english);
    RegisterChartSource source(db);
    const QHash<int, ChartAnimal> probandRead = source.read({animal}, info.StammbaumBild);
    const auto proband = probandRead.constFind(animal);
    // An animal the register does not return leaves the settings filled but no proband lines and
    // no boxes.
    if (proband == probandRead.constEnd()) return d;

    d.proband.animal = animal;
    describe(data, d.proband, english, 1);
    if (info.StammbaumBild) {
        QVector<bool> exists;
        QStringList files;
        // Paths and existence flags stay index-aligned; a negative chosen index means no picture.
        for (const QString& stored : proband->pictures) {
            files << pictures::resolvedPath(stored, dataDir);
            exists << QFileInfo(files.last()).isFile();
        }
        const int i = pictures::printPictureIndex(exists, proband->printPicture);
        if (i >= 0) d.proband.picture = files[i];
    }

    EightGenerations chart;
    const bool ancestorPictures = info.StammbaumGenBild;
    chart.fill(proband->father, proband->mother, source, ancestorPictures,
               [&dataDir](const QString& stored) { return pictures::resolvedPath(stored, dataDir); });
    for (int g = 1; g <= d.generations; ++g) {
        // Appending in this order gives box(g, k) the index 2^g - 2 + k - 1: generation 1 fills 0
        // and 1, and generation 2 fills 2 to 5. Unknown ancestors still get a box so that this
        // indexing holds.
        for (int k = 1; k <= (1 << g); ++k) {
            PedigreePrintBox b;
            b.generation = g;
            b.position = k;
            const ChartField& f = chart.field(g, k);
            b.animal = f.number;
            if (b.animal > 0) {
                describe(data, b, english, g);
                // Only parents and grandparents get pictures.
                if (ancestorPictures && g <= 2) b.picture = f.picture;
            }
            d.boxes << b;
        }
    }
    if (info.StbDoppelteFarbig) markRepeatedAncestors(d.boxes, repeatPalette(db));
    return d;
}

} // namespace qv
