#pragma once
// Setting up a home folder: the data folder with an empty register, the program's folders and
// pictures, and a default settings file. Used by the command line and by the program's first start.

#include "platform/Paths.h"

#include <QString>

namespace qv {

class HomeFolder {
public:
    enum class Kind { Missing, Empty, Ours, Foreign };

    // Missing: the folder does not exist; Empty: exists with nothing in it; Ours: holds a data folder;
    // Foreign: holds other things (never written into).
    static Kind inspect(const QString& homeDir);
    static bool hasDatabase(const Paths& paths);

    // Creates home folder, data folder and settings file. Throws qv::DatabaseError with a clear
    // message when the data folder already holds a database or the folder is foreign; an existing
    // settings file is kept as it is.
    static void create(const Paths& paths);

    // The program's own pictures and help pages, copied into the home folder (the program loads them
    // from there).
    static void installPictures(const QString& homeDir);
};

} // namespace qv
