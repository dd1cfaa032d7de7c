#pragma once
// The inbreeding computation done the plain way: build the full occurrence tree node by node and walk
// it with the processed and visit marks, one comparison pass per node. Quadratic in the tree, so only
// for small pedigrees; the engine's results are checked against it. Paths follow Wright's rule: no
// animal other than the common ancestor on both branches.

#include "pedigree/Binaerbaum.h"
#include "pedigree/PedigreeSource.h"

#include <QMap>
#include <QStringList>
#include <vector>

struct LiteralPfad {
    int satz = 0;
    int a = 0;
    int b = 0;
    double wert = 0;
};

struct LiteralErgebnis {
    bool ok = false;
    double F = 0;
    std::vector<LiteralPfad> pfade;
    long long P = 0, D = 0, Z = 0;
    bool komplett = true;
    QStringList info;                       // remarks, texts by number as "<n>"
    QList<QPair<long long, QString>> klone; // count, name
    QMap<int, long long> vorfahren;         // ancestor list: number -> occurrences
    std::array<QString, 2> g1;
    std::array<QString, 4> g2;
    std::array<QString, 8> g3;
    std::array<QString, 16> g4;
    std::array<long long, 5> top{};
};

LiteralErgebnis literalBerechnen(const qv::PedigreeSource& src, int tier, int vater, int mutter, int G,
                                 bool voll, bool mitListe);
