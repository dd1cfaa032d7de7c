/*
 * Classifies a register file without writing to it and turns the result into user messages and
 * engine codes. inspect goes from cheap checks to costly ones: existence and size, the SQLite
 * header against the file length, a read-only URI open with a busy timeout, a retry as immutable
 * when that open fails in a folder that cannot be written, then the table list, the application
 * mark, the unfinished marker and the requested table. Each early stop returns through found,
 * which keeps the file name and sets kind and detail. RegisterStatus::text picks one of three
 * languages per kind, and RegisterError carries a status with its German text and engine code.
 */
#include "RegisterCheck.h"

#include "Catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <sqlite3.h>
#include <unistd.h>

namespace qv {

namespace {

// Reads bytes most significant first, as the SQLite header stores its numbers; bytes 0x10 0x00 at
// offset 16 give 4096. The caller reads only after checking the header holds 100 bytes.
quint32 bigEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// Asks the operating system for write permission through access(); nothing is opened or created.
bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// Closes the handle on every return from inspect, the early ones included; sqlite3_close accepts a
// null handle.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }
};

// Runs a statement and collects its first column; returns SQLite's result code.
int collect(sqlite3* db, const char* sql, QStringList& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // A NULL value is kept as a null QString, so the list has one entry per row.
        out << (p ? QString::fromUtf8(p) : QString());
    }
    sqlite3_finalize(st);
    // A statement that ran to completion reports SQLITE_OK; a step error is returned as is, after
    // the statement is finalized.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Takes the status by value, so the file name set earlier carries over and only kind and detail
// change.
RegisterStatus found(RegisterStatus st, RegisterStatus::Kind kind, const QString& detail = {}) {
    st.kind = kind;
    st.detail = detail;
    return st;
}

} // namespace

QString RegisterStatus::text(Language language) const {
    const int l = int(language);
    // Index 0 is German, 1 English, any other value Dutch.
    auto pick = [l](const char* de, const char* en, const char* nl) {
        return QString::fromUtf8(l == 0 ? de : l == 1 ? en : nl);
    };
    QString t;
    switch (kind) {
    case Kind::Ready:
        // A writable ready register has nothing to report, so the text is empty.
        if (!readOnly) return {};
        t = pick("Die Tierdatenbank %1 ist schreibgeschützt und wird nur zum Lesen geöffnet; Änderungen "
                 "können nicht gespeichert werden.",
                 "The animal database %1 is read-only and is opened for reading only; changes cannot be "
                 "saved.",
                 "De dierendatabase %1 is alleen-lezen en wordt alleen geopend om te lezen; wijzigingen "
                 "kunnen niet worden opgeslagen.");
        break;
    case Kind::Missing:
        t = pick("Im Datenverzeichnis gibt es keine Tierdatenbank (%1).",
                 "The data folder holds no animal database (%1).",
                 "De gegevensmap bevat geen dierendatabase (%1).");
        break;
    case Kind::Busy:
        t = pick("Die Tierdatenbank %1 wird gerade von einem anderen Programm benutzt. Bitte das andere "
                 "Programm beenden und es dann erneut versuchen.",
                 "The animal database %1 is in use by another program. Please close the other program "
                 "and try again.",
                 "De dierendatabase %1 wordt door een ander programma gebruikt. Sluit het andere "
                 "programma en probeer het opnieuw.");
        break;
    case Kind::Damaged:
        t = pick("Die Tierdatenbank %1 ist beschädigt und kann nicht geöffnet werden. Bitte die letzte "
                 "Datensicherung zurückspielen.",
                 "The animal database %1 is damaged and cannot be opened. Please restore the latest "
                 "backup.",
                 "De dierendatabase %1 is beschadigd en kan niet worden geopend. Zet de laatste back-up "
                 "terug.");
        break;
    case Kind::Foreign:
        t = pick("Die Datei %1 ist keine Quenvora-Tierdatenbank und bleibt unverändert. Bitte die letzte "
                 "Datensicherung zurückspielen.",
                 "The file %1 is not a Quenvora animal database and is left as it is. Please restore the "
                 "latest backup.",
                 "Het bestand %1 is geen Quenvora-dierendatabase en blijft ongewijzigd. Zet de laatste "
                 "back-up terug.");
        break;
    case Kind::Unfinished:
        t = pick("Die Tierdatenbank %1 wurde nicht fertig angelegt, das Anlegen wurde unterbrochen. Bitte "
                 "das Anlegen wiederholen oder die letzte Datensicherung zurückspielen.",
                 "The animal database %1 was not finished: its set-up was interrupted. Please set it up "
                 "again or restore the latest backup.",
                 "De dierendatabase %1 is niet voltooid: het aanmaken werd onderbroken. Maak haar "
                 "opnieuw aan of zet de laatste back-up terug.");
        break;
    }
    // %1 receives the file path; a detail follows in parentheses, so a damaged register with
    // detail "0 Byte" ends in " (0 Byte)".
    t = t.arg(file);
    if (!detail.isEmpty()) t += QStringLiteral(" (%1)").arg(detail);
    return t;
}

QString RegisterStatus::textInAllLanguages() const {
    QStringList parts;
    for (Language l : {Language::German, Language::English, Language::Dutch})
        parts << text(l);
    // Empty texts are dropped, so a writable ready register gives an empty string rather than bare
    // separators.
    parts.removeAll(QString());
    return parts.join(QStringLiteral("\n\n"));
}

int RegisterStatus::engineCode() const {
    switch (kind) {
    case Kind::Ready:
        return 0;
    case Kind::Missing:
        return EngineCode::TableNotFound;
    case Kind::Busy:
        return EngineCode::TableBusy;
    case Kind::Damaged:
    case Kind::Foreign:
    case Kind::Unfinished:
        return EngineCode::FileCorrupt;
    }
    // Reached only for a kind value outside the enumerators.
    return EngineCode::General;
}

// The exception's message is the German text; other languages come from status().
RegisterError::RegisterError(const RegisterStatus& status)
    : EngineError(status.engineCode(), status.text(RegisterStatus::Language::German)), m_status(status) {}

namespace registerfile {

RegisterStatus inspect(const QString& file, const QString& table, int busyTimeoutMs) {
    using Kind = RegisterStatus::Kind;
    RegisterStatus st;
    st.file = file;
    const QFileInfo info(file);
    if (!info.exists()) return found(st, Kind::Missing);
    // A path that exists but is not a regular file counts as foreign; an empty file counts as
    // damaged.
    if (!info.isFile()) return found(st, Kind::Foreign, QStringLiteral("keine Datei"));
    if (info.size() == 0) return found(st, Kind::Damaged, QStringLiteral("0 Byte"));

    // The header tells a database from anything else, and a cut-off file from a whole one, before
    // SQLite is asked to read it.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return found(st, Kind::Damaged, f.errorString());
    const QByteArray head = f.read(100);
    f.close();
    // Fewer than 100 bytes or a wrong 16-byte magic string means the file is not an SQLite
    // database.
    if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return found(st, Kind::Damaged, QStringLiteral("kein Datenbankformat"));
    // A stored page size of 1 stands for 65536, which two bytes cannot hold.
    const quint32 rawPageSize = bigEndian(head, 16, 2);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    // The page count at offset 28 is trusted only when the number at offset 92 equals the change
    // counter at offset 24; otherwise, or when it is 0, the length test is skipped. Example: 10
    // pages of 4096 bytes expect 40960 bytes, so a 32768-byte file is reported as cut off.
    const bool countValid = bigEndian(head, 92, 4) == bigEndian(head, 24, 4);
    const qint64 expected = qint64(bigEndian(head, 28, 4)) * pageSize;
    if (countValid && expected > 0 && info.size() < expected)
        return found(st, Kind::Damaged,
                     QStringLiteral("gekürzt: %1 von %2 Byte").arg(info.size()).arg(expected));

    // The file is opened through a URI with mode=ro, so SQLite opens it read-only; the path is
    // made absolute for the file URL.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=ro"));
    Connection c;
    int rc =
        sqlite3_open_v2(url.toEncoded().constData(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    QStringList tables;
    if (rc == SQLITE_OK) {
        // With extended result codes on, later tests mask rc with 0xFF to get the primary code.
        sqlite3_extended_result_codes(c.db, 1);
        sqlite3_busy_timeout(c.db, busyTimeoutMs);
        // Listing the tables is the first read of the file content, so locks and damage show up in
        // this result code.
        rc = collect(c.db, "SELECT name FROM sqlite_master WHERE type='table'", tables);
    }
    // Retries only when the open failed with CANTOPEN and the folder is not writable; the first
    // connection is closed and the list emptied so nothing from the failed try remains.
    if ((rc & 0xFF) == SQLITE_CANTOPEN && !writable(info.absolutePath())) {
        // A register in a folder that cannot be written: nobody can be changing it either.
        url.setQuery(QStringLiteral("mode=ro&immutable=1"));
        sqlite3_close(c.db);
        c.db = nullptr;
        tables.clear();
        rc = sqlite3_open_v2(url.toEncoded().constData(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        if (rc == SQLITE_OK) rc = collect(c.db, "SELECT name FROM sqlite_master WHERE type='table'", tables);
    }
    // BUSY and LOCKED become Busy with SQLite's message; any other failure, a second failed open
    // included, becomes Damaged.
    switch (rc & 0xFF) {
    case SQLITE_OK:
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return found(st, Kind::Busy, c.error());
    default:
        return found(st, Kind::Damaged, c.error());
    }

    QStringList id;
    collect(c.db, "PRAGMA application_id", id);
    const bool ours = id.value(0).toInt() == ApplicationId;
    bool known = false;
    bool hasState = false;
    // Without a table to look for, the table test passes from the start.
    bool hasTable = table.isEmpty();
    for (const QString& t : tables) {
        const QString name = t.toLower();
        // A register counts as known when any of its tables appears in the program's catalogue.
        known = known || catalogue::find(name) != nullptr;
        hasState = hasState || name == QLatin1String(StateTable);
        hasTable = hasTable || name == canonicalTableName(table);
    }
    // Registers made before the header carried the program's mark are known by their tables.
    if (!ours && !known) return found(st, Kind::Foreign);
    // Foreign is decided before the state table is read, so a foreign file is never reported as
    // unfinished.
    if (hasState) {
        QStringList unfinished;
        // Any row with key 'unfinished' marks an interrupted set-up, whatever its value.
        collect(c.db, "SELECT value FROM qv_state WHERE key='unfinished'", unfinished);
        if (!unfinished.isEmpty()) return found(st, Kind::Unfinished);
    }
    // A sound register without the requested table is Missing, with the table name as detail.
    if (!hasTable) return found(st, Kind::Missing, table);
    st.kind = Kind::Ready;
    // Ready but read-only when either the file itself or its folder cannot be written.
    st.readOnly = !writable(file) || !writable(info.absolutePath());
    return st;
}

} // namespace registerfile

} // namespace qv
