#pragma once
// The shipped texts of the language and message tables. They live as UTF-8 text files
// (data/language/sprache.tsv and sprmel.tsv: tab-separated, a header line naming the fields, then one
// line per row for all three languages) and are written into a data folder when it is created or
// upgraded, so that a program update brings its new and corrected texts along.

#include <QString>
#include <QVector>

namespace qv {

class Database;

class LanguageData {
public:
    struct Result {
        int added = 0;   // rows the tables did not hold
        int updated = 0; // rows whose text differed from the shipped one
    };

    // One row of a shipped file: Nummer and the texts in the order of the file's header fields.
    struct Row {
        int number = 0;
        QStringList texts;
        int line = 0;
    };

    // The folder with the shipped files: $QV_DATA_DIR/language, else the program's own data folder.
    static QString languageDir();

    // Adds the shipped rows missing in sprache and sprmel and brings differing rows to the shipped
    // text; rows the files do not name are left alone. One transaction (the caller's when there is
    // one); a missing table is created. A file that cannot be read, a text longer than its field, a
    // number given twice or a line with the wrong number of cells is a DatabaseError naming file and
    // line, and nothing is changed. An open language service is refreshed afterwards.
    static Result load(Database& db);
    static Result load(Database& db, const QString& dir);

    // Reads one shipped file for the table ("sprache" or "sprmel"); the texts follow the catalogue's
    // field order after Nummer. Throws DatabaseError as above.
    static QVector<Row> readFile(const QString& table, const QString& path);
};

} // namespace qv
