#pragma once
// The shipped data files (seed tables, language texts) are tab-separated text in UTF-8: a header line
// naming the fields, then one record per line with as many cells as the header. This reads one such
// file; every fault is a DatabaseError naming the file and the line.

#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

struct TsvFile {
    struct Record {
        int line = 0; // line number in the file, from 1 (the header is line 1)
        QStringList cells;
    };
    QString path;
    QStringList header; // field names, trimmed
    QVector<Record> records;

    // Reads the file. Carriage returns and a byte-order mark are dropped; the line end after the last
    // record is optional. skipEmptyLines drops empty lines; otherwise an empty line is a record (an empty
    // value of a one-field table, a column-count error elsewhere).
    static TsvFile read(const QString& path, bool skipEmptyLines);

    // Throws a DatabaseError "<file>, Zeile <line>: <what>".
    [[noreturn]] static void fail(const QString& path, int line, const QString& what);
};

} // namespace qv
