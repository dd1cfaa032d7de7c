#pragma once
// "quenvora-cli backup" and "quenvora-cli restore": the data folder and the settings into one archive and
// back. Both return the exit status (0 done, 1 failed) and write their messages themselves.

#include <QString>

namespace qv {

class Paths;

// Writes a new archive; to may name a folder, which then gets a dated archive name.
int backupHome(const Paths& paths, const QString& to);
// Restores an archive into the home folder; refused while the program holds the folder.
int restoreHome(const Paths& paths, const QString& from);

} // namespace qv
