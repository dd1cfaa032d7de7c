#pragma once
// Setting up a new data folder: the database with every table of the catalogue and the reference
// data a breeder expects to find ready (status names, breeds, colours, titles and the fixed records
// the program relies on), read from the seed files shipped with the program.

#include <QString>
#include <functional>

namespace qv {

class Database;

class DataFolder {
public:
    // Creates the database for dataDir with every catalogued table and loads every seed file, all in
    // one transaction; then complete (when given) adds what else the new register needs. The
    // register is built in partialDir(dataDir), marked unfinished until complete has run, and only
    // then moved to dataDir, so that an interrupted set-up leaves no data folder behind, only the
    // partial folder, which the next set-up clears. Refuses with a DatabaseError when the folder
    // already holds a database, so existing data is never touched.
    static void create(const QString& dataDir, const std::function<void(Database&)>& complete = {});
    // Where a new register is built before it is moved into place ("Daten.partial" beside "Daten").
    static QString partialDir(const QString& dataDir);

    // Loads one seed file into a table of an open database and returns the number of records added.
    // The file is UTF-8 text, tab-separated, its first line naming the fields (spelled as the
    // catalogue spells them, in any case), then one line per record; an empty line is an empty record
    // of a one-field table. An empty cell stores no value, except in a required text
    // field, which gets an empty text so that placeholder records (the own-data record) can exist.
    // Text longer than the field's declared size, a number that is not one or an unknown field is a
    // DatabaseError naming file and line; nothing is cut silently. Runs inside the caller's
    // transaction when there is one.
    static int loadSeedFile(Database& db, const QString& table, const QString& path);

    // The folder holding the seed files: $QV_DATA_DIR/seed, else the program's own data folder.
    static QString seedDir();
    // The seed file of a table ("<seedDir>/<canonical table name>.tsv"), whether it exists or not.
    static QString seedFile(const QString& table);
};

} // namespace qv
