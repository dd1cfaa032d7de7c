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

struct LiteralPath {
    int satz = 0;
    int a = 0;
    int b = 0;
    double value = 0;
};

struct LiteralResult {
    bool ok = false;
    double F = 0;
    std::vector<LiteralPath> paths;
    long long P = 0, D = 0, Z = 0;
    bool komplett = true;
    QStringList info;                        // remarks, texts by number as "<n>"
    QList<QPair<long long, QString>> clones; // count, name
    QMap<int, long long> ancestors;          // ancestor list: number -> occurrences
    std::array<QString, 2> g1;
    std::array<QString, 4> g2;
    std::array<QString, 8> g3;
    std::array<QString, 16> g4;
    std::array<long long, 5> top{};
};

LiteralResult computeLiterally(const qv::PedigreeSource& src, int tier, int father, int mother, int G,
                               bool full, bool withList);
