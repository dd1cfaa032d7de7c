#pragma once
// What the printed pedigree shows, without a page: the proband and its ancestors over 3 to 6 generations
// with their lines for printed pedigrees (TDatenGlobal::Katzendaten kind 4, items in the order of
// StammbaumDruckenArray), whether a title leads the name line, the pictures the settings ask for, the
// colours of repeated ancestors from StbFarbe.db, and the breeder's own data. The layout
// (PrintedPedigree) turns it into pages.

#include "globaldata/OwnData.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TDatenGlobal;
class tsysteminfo;

namespace qv {

class Database;

struct PedigreePrintBox {
    int generation = 0; // 0: the proband, 1: the parents, ...
    int position = 0;   // 1-based within the generation; the father of K is 2K-1 one generation up
    int animal = 0;     // 0: unknown ancestor
    QStringList lines;  // the name line first; blank lines separate groups
    bool hasTitle = false;
    QString picture;       // file of the picture to print, empty for none
    int repeatColour = -1; // colour number (red in the low byte) of a repeated ancestor, -1 for none
};

struct PedigreePrintData {
    int generations = 4;
    bool english = false;
    bool redTitles = true;
    PedigreePrintBox proband;
    QVector<PedigreePrintBox> boxes; // generation by generation, positions in order
    OwnData breeder;
    QString logo;       // file of the logo, empty for none
    QString background; // file of the background picture, empty for none
    // Settings of the page: margins and picture sizes in tenths of a millimetre.
    int leftMargin = 10, rightMargin = 125, topMargin = 0, bottomMargin = 40;
    int pictureWidth = 250, pictureHeight = 250;
    int ancestorPictureWidth = 200, ancestorPictureHeight = 200;
    int logoWidth = 250, logoHeight = 250;

    const PedigreePrintBox& box(int generation, int position) const {
        return boxes[(1 << generation) - 2 + position - 1];
    }
};

// Clamps a generation count to the printable 3 to 6.
int printableGenerations(int generations);

// Colours of repeated ancestors: every animal that stands in more than one box gets one colour, taken
// from `palette` in the order the boxes are read (generation by generation); after the palette's last
// colour the last one is kept. Without a palette no box is coloured.
void markRepeatedAncestors(QVector<PedigreePrintBox>& boxes, const QVector<int>& palette);

// The colours of StbFarbe.db in table order; empty when the table is missing.
QVector<int> repeatPalette(Database& db);

// Collects the pedigree of `animal` in the language asked for (`english`): the settings' language is
// switched for the lines and restored afterwards. `generations` 0 takes the settings' generations.
PedigreePrintData collectPedigreePrint(Database& db, TDatenGlobal& data, tsysteminfo& info, int animal,
                                       bool english, int generations = 0);

} // namespace qv
