#pragma once
// Bringing an existing register in from a CSV file (a spreadsheet's export): UTF-8 or Windows-1252
// (detected, or as chosen), comma or semicolon, a header row. Columns are mapped to the register's fields
// (by their titles in German or English, or by a mapping); birth dates in the common German and ISO forms;
// parents are matched by stud book number, else by name and breed, else created as ancestors. An animal
// already in the register (same stud book number, or same name, breed and birth date) is matched, not
// created again, so a file imported twice adds nothing. Rows that cannot be taken are refused with their
// line number and the reason; everything else is written in one transaction, or nothing at all.

#include "PedigreeCheck.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class Database;

struct ImportOptions {
    enum class Encoding { Detect, Utf8, Windows1252 };
    Encoding encoding = Encoding::Detect;
    QChar separator;                 // null: detected from the header row
    QHash<QString, QString> mapping; // field (see CsvImport::fields) -> column title; empty: by the titles
    bool dryRun = false;             // everything is checked and counted, nothing is written
    bool addUnknownBreeds = false;   // else a row of an unknown breed is refused
    CheckLanguage language = CheckLanguage::English; // of the refusals and errors
};

struct ImportReport {
    bool ok = false;  // false: nothing was written (error says why)
    QString error;    // with the line number where one applies
    QString encoding; // "UTF-8" or "Windows-1252"
    QChar separator;
    int rows = 0;      // data rows read
    int created = 0;   // animals of the rows
    int matched = 0;   // rows already in the register
    int ancestors = 0; // parents created because they were not found
    int breedsAdded = 0;
    QStringList refused;             // "line N: reason"
    QStringList notes;               // taken, but something left empty: "line N: what"
    QHash<QString, QString> columns; // field -> the column it was read from
};

// The head of a file as it would be read: for a preview before anything is written.
struct CsvPreview {
    QString error; // as ImportReport::error
    QString encoding;
    QChar separator;
    QStringList header;
    QList<QStringList> rows; // the first data rows
};

class CsvImport {
public:
    CsvImport(Database& db, ImportOptions options) : m_db(db), m_options(std::move(options)) {}

    // The register fields a column can be mapped to.
    static QStringList fields();
    // The field a column title stands for ("Geb.-Datum" -> "born"), empty when none.
    static QString fieldForTitle(const QString& title);
    // Reads a mapping file: one "field=column title" per line; # starts a comment.
    static QHash<QString, QString> readMapping(const QString& text, QString* error = nullptr);

    // The header and the first `rows` data rows with the options' encoding and separator.
    static CsvPreview preview(const QByteArray& data, const ImportOptions& options, int rows = 10);

    // `progress` (0..100) may return false to cancel: then nothing is written.
    ImportReport run(const QByteArray& data, const std::function<bool(int)>& progress = {});

private:
    Database& m_db;
    ImportOptions m_options;
};

} // namespace qv
