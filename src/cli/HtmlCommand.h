#pragma once
// "quenvora-cli html": the HTML pedigree page of one animal, written into a folder.

#include <QString>

class tsysteminfo;

namespace qv {

class Database;

struct HtmlRequest {
    int animal = 0;
    int generations = 0; // 0: the page settings' number
    QString outDir;      // the folder the page is written into; it must exist
    QString configDir;   // where the page settings "HTMLQuenvora.ini" are read from
};

// Writes the page and returns a JSON object with the file written and the number of ancestors found.
// A missing animal or folder throws std::invalid_argument; a file that cannot be written
// std::runtime_error.
QString htmlPageJson(Database& db, const tsysteminfo& settings, const HtmlRequest& request);

} // namespace qv
