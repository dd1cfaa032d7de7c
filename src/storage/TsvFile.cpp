/*
 * Reads a whole tab-separated UTF-8 file into memory and checks that each kept line has exactly as
 * many cells as the header. The first fault stops the read as a DatabaseError that names the file
 * and the 1-based line.
 */
#include "TsvFile.h"

#include "StorageError.h"

#include <QDir>
#include <QFile>

namespace qv {

void TsvFile::fail(const QString& path, int line, const QString& what) {
    throw DatabaseError(
        QStringLiteral("%1, Zeile %2: %3").arg(QDir::toNativeSeparators(path)).arg(line).arg(what));
}

TsvFile TsvFile::read(const QString& path, bool skipEmptyLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    text.remove(u'\r');
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    // Drops only the empty piece left by a final newline: "a\nb\n" splits into three pieces and
    // keeps two. A file holding just "\n" keeps one empty header line and fails below.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty() || lines.first().trimmed().isEmpty())
        fail(path, 1, QStringLiteral("Die erste Zeile muss die Feldnamen nennen"));

    TsvFile tsv;
    tsv.path = path;
    for (const QString& name : lines.first().split(u'\t'))
        tsv.header << name.trimmed();
    for (int i = 1; i < lines.size(); ++i) {
        if (skipEmptyLines && lines[i].isEmpty()) continue;
        const QStringList cells = lines[i].split(u'\t');
        if (cells.size() != tsv.header.size())
            fail(path, i + 1, QStringLiteral("%1 Spalten statt %2").arg(cells.size()).arg(tsv.header.size()));
        // Each record stores i + 1, its own line in the file, so later checks can name the same
        // line the column check would.
        tsv.records.push_back({i + 1, cells});
    }
    return tsv;
}

} // namespace qv
