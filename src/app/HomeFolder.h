#pragma once
// Setting up a home folder: the data folder with an empty register, the program's folders and
// pictures, and a default settings file. Used by the command line and by the program's first start.

#include "platform/Paths.h"

#include <QString>
#include <functional>

namespace qv {

class Database;

class HomeFolder {
public:
    enum class Kind { Missing, Empty, Ours, Foreign, Unfinished };

    // Missing: the folder does not exist; Empty: exists with nothing in it; Ours: holds a data folder;
    // Unfinished: holds what a set-up that was interrupted left (no data folder yet), and can be set
    // up again; Foreign: holds other things (never written into).
    static Kind inspect(const QString& homeDir);
    static bool hasDatabase(const Paths& paths);

    // Creates home folder, settings file, the program's folders and pictures, and last the data
    // folder with its register; fill (when given) adds to the new register before it is moved into
    // place. An unfinished home folder is set up again. Throws qv::DatabaseError with a clear message
    // when the data folder already holds a database, the folder is foreign, or a file cannot be
    // written; an existing settings file is kept as it is. Returns whether an interrupted set-up
    // was found and made again.
    static bool create(const Paths& paths, const std::function<void(Database&)>& fill = {});

    // Why the program cannot write into the home folder (its lock file, its data), in German,
    // English and Dutch; empty when it can.
    static QString writeProblem(const QString& homeDir);

    // The program's own pictures and help pages, copied into the home folder (the program loads them
    // from there).
    static void installPictures(const QString& homeDir);
};

} // namespace qv
