#pragma once
// A fictional sample kennel for a first look at the program, and large registers of the same kind
// for trying it at scale. Every name in it is made up.

#include <QString>

namespace qv {

class Database;

struct SampleResult {
    int animals = 0;
    int addresses = 0;
    int generations = 0;
};

class SampleRegister {
public:
    // Fills a freshly set-up register. With animals = 0 the sample kennel (a few hundred dogs over
    // a dozen generations with some line breeding); otherwise that many animals of the same kind.
    static SampleResult fill(Database& db, int animals = 0, quint32 seed = 1979);
};

} // namespace qv
