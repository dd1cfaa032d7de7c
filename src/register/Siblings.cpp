/*
 * Reads an animal's siblings from catstamm in one of three modes. `condition` binds the mode's
 * values to a query and returns the matching WHERE fragment. `select` and `rows` both use it, so
 * the two return the same siblings in the same order. `rows` also runs two small queries per
 * sibling, one for titles and one for traits. `copyLitterSize` writes in a single transaction, and
 * `printPicturePath` picks one picture file of an animal.
 */
#include "Siblings.h"

#include "AnimalPictures.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QFileInfo>

namespace qv::siblings {

namespace {

// The condition of the mode on catstamm (alias s) with its bound values.
QString condition(Mode mode, const Animal& a, Query& q) {
    // `self` is bound in every mode because both statements exclude the animal itself with
    // `:self`.
    q.bindValue(QStringLiteral("self"), a.number);
    switch (mode) {
    case Mode::Littermates:
        q.bindValue(QStringLiteral("mother"), a.mother);
        q.bindValue(QStringLiteral("father"), a.father);
        // The birth date is compared as ISO text, "yyyy-MM-dd".
        q.bindValue(QStringLiteral("born"), a.born.toString(Qt::ISODate));
        return QStringLiteral("s.Mutter = :mother AND s.GebDatum = :born AND s.Vater = :father");
    case Mode::FatherSide:
        q.bindValue(QStringLiteral("father"), a.father);
        return QStringLiteral("s.Vater = :father");
    case Mode::MotherSide:
        q.bindValue(QStringLiteral("mother"), a.mother);
        return QStringLiteral("s.Mutter = :mother");
    }
    return {};
}

// `LaufendeNummer` breaks ties between siblings with the same date and name, so the order is
// stable.
const QString order = QStringLiteral(" ORDER BY s.GebDatum, s.Name, s.LaufendeNummer");

// Binds the animal as `:n`, drops empty or blank values and joins the rest; for example "Ch.", " "
// and "JCh." become "Ch./JCh.".
QString joined(Database& db, const QString& sql, qint64 animal, const QString& separator) {
    Query q(db, sql);
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    QStringList parts;
    for (const auto& r : q.rows())
        if (const QString s = r.value(0).toString().trimmed(); !s.isEmpty()) parts << s;
    return parts.join(separator);
}

} // namespace

bool hasParentsFor(Mode mode, const Animal& a) {
    switch (mode) {
    case Mode::Littermates:
        // A parent number of 0 or less counts as no parent.
        return a.father > 0 && a.mother > 0 && a.born.isValid();
    case Mode::FatherSide:
        return a.father > 0;
    case Mode::MotherSide:
        return a.mother > 0;
    }
    return false;
}

QVector<qint64> select(Database& db, Mode mode, const Animal& animal) {
    QVector<qint64> out;
    // Without the needed parents the result is empty and no query runs.
    if (!hasParentsFor(mode, animal)) return out;
    Query q(db);
    const QString where = condition(mode, animal, q);
    q.setSql(QStringLiteral("SELECT s.LaufendeNummer FROM %1 s WHERE %2 AND s.LaufendeNummer <> :self")
                 .arg(tables::catstamm, where) +
             order);
    q.open();
    for (const auto& r : q.rows())
        out << r.value(0).toLongLong();
    return out;
}

QString sexDisplay(const QString& code, bool english) {
    const QString c = code.trimmed();
    // Codes are trimmed first; a code other than 1 to 4 gives an empty text.
    if (c == QLatin1String("1")) return QStringLiteral("m");
    if (c == QLatin1String("2")) return english ? QStringLiteral("f") : QStringLiteral("w");
    if (c == QLatin1String("3")) return QStringLiteral("m/k");
    if (c == QLatin1String("4")) return english ? QStringLiteral("f/k") : QStringLiteral("w/k");
    return {};
}

QVector<Row> rows(Database& db, Mode mode, const Animal& animal, bool english) {
    QVector<Row> out;
    if (!hasParentsFor(mode, animal)) return out;
    Query q(db);
    const QString where = condition(mode, animal, q);
    // The LEFT JOINs keep a sibling whose breed or parent record is missing; those names then come
    // back empty.
    q.setSql(QStringLiteral("SELECT s.LaufendeNummer, s.Name, s.Geschlecht, r.RName, s.FellFarbe, v.Name, "
                            "m.Name, s.GebDatum, s.Wurfzahl, s.Feld2 FROM %1 s "
                            "LEFT JOIN %2 r ON r.RCode = s.Rasse "
                            "LEFT JOIN %1 v ON v.LaufendeNummer = s.Vater "
                            "LEFT JOIN %1 m ON m.LaufendeNummer = s.Mutter "
                            "WHERE %3 AND s.LaufendeNummer <> :self")
                 .arg(tables::catstamm, tables::rasse, where) +
             order);
    q.open();
    const QString titleSql =
        QStringLiteral("SELECT b.Kuerzel FROM %1 h JOIN %2 b ON b.LaufendeNummer = h.Titel "
                       "WHERE h.Hund = :n ORDER BY h.Titel, h.LaufendeNummer")
            .arg(tables::titelhund, tables::titelbez);
    const QString traitSql =
        QStringLiteral("SELECT m.Kuerzel FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                       "WHERE k.Katze = :n ORDER BY k.LaufendeNummer")
            .arg(tables::katzemerkmal, tables::merkmale);
    for (const auto& r : q.rows()) {
        Row row;
        row.number = r.value(0).toLongLong();
        row.name = r.value(1).toString();
        // These are per-row queries, so a list of n siblings issues 2n more statements.
        const QString titles = joined(db, titleSql, row.number, QStringLiteral("/"));
        row.nameTitle = titles.isEmpty() ? row.name : titles + QLatin1Char(' ') + row.name;
        row.sex = sexDisplay(r.value(2).toString(), english);
        row.breed = r.value(3).toString();
        row.colour = r.value(4).toString();
        row.traits = joined(db, traitSql, row.number, QStringLiteral("/"));
        row.fatherName = r.value(5).toString();
        row.motherName = r.value(6).toString();
        // Only the first ten characters are parsed, so anything after the date, such as a time, is
        // ignored.
        row.born = QDate::fromString(r.value(7).toString().left(10), Qt::ISODate);
        row.litterSize = r.value(8).toString();
        row.printPicture = r.value(9).toInt();
        out << row;
    }
    return out;
}

int copyLitterSize(Database& db, const QVector<qint64>& littermates, const QString& litterSize) {
    // An empty list returns 0 without opening a transaction.
    if (littermates.isEmpty()) return 0;
    int changed = 0;
    db.begin();
    try {
        Query q(
            db,
            QStringLiteral("UPDATE %1 SET Wurfzahl = :w WHERE LaufendeNummer = :n").arg(tables::catstamm));
        for (qint64 n : littermates) {
            // One statement is reused for every record, so its bindings are cleared before each
            // record is bound again.
            q.clearBindings();
            q.bindValue(QStringLiteral("w"),
                        litterSize.trimmed().isEmpty() ? QVariant() : QVariant(litterSize));
            q.bindValue(QStringLiteral("n"), n);
            changed += q.exec();
        }
        db.commit();
    } catch (...) {
        // The rollback comes before rethrowing, and `noteChange` is reached only after a commit.
        db.rollback();
        throw;
    }
    db.noteChange();
    return changed;
}

QString printPicturePath(Database& db, qint64 animal, int printPicture) {
    // A number of 0 or less returns an empty path without a query.
    if (animal <= 0) return {};
    Query q(
        db,
        QStringLiteral("SELECT Bildpfad FROM %1 WHERE KatzeNr = :n ORDER BY LaufendeNr").arg(tables::bilder));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    QStringList paths;
    QVector<bool> exists;
    for (const auto& r : q.rows()) {
        // Each stored path is resolved against the data directory; `exists` stays parallel to
        // `paths`, index for index.
        paths << pictures::resolvedPath(r.value(0).toString(), db.dataDir());
        exists << QFileInfo(paths.last()).isFile();
    }
    const int index = pictures::printPictureIndex(exists, printPicture);
    // `printPictureIndex` chooses a position in these lists; a negative result means no picture,
    // so the path is empty.
    return index >= 0 ? paths[index] : QString();
}

} // namespace qv::siblings
