/*
 * Reads the title catalogue and the titles one animal holds through parameterised queries, and
 * writes an animal's title links as a difference against what it holds now. save reads the held
 * set inside its own transaction, then inserts or deletes only the shown titles whose box
 * disagrees with that set. Any failure rolls back and rethrows, and the change is announced only
 * after a commit.
 */
#include "AnimalTitles.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv::titles {

QVector<CatalogueTitle> catalogue(Database& db) {
    Query q(db, QStringLiteral(
                    "SELECT LaufendeNummer, Kuerzel, Titel FROM %1 ORDER BY Sortierung, LaufendeNummer")
                    .arg(tables::titelbez));
    q.open();
    QVector<CatalogueTitle> out;
    // recordCount is reserved up front so the vector takes every row without growing again.
    out.reserve(q.recordCount());
    for (const auto& r : q.rows())
        out << CatalogueTitle{r[0].toLongLong(), r[1].toString(), r[2].toString()};
    return out;
}

QSet<qint64> titlesOf(Database& db, qint64 animal) {
    Query q(db, QStringLiteral("SELECT Titel FROM %1 WHERE Hund = :h").arg(tables::titelhund));
    q.bindValue(QStringLiteral("h"), animal);
    q.open();
    QSet<qint64> out;
    for (const auto& r : q.rows())
        out.insert(r[0].toLongLong());
    return out;
}

void save(Database& db, qint64 animal, const QSet<qint64>& shown, const QSet<qint64>& ticked) {
    // A non-positive animal number writes nothing, opens no transaction and announces no change.
    if (animal <= 0) return;
    db.begin();
    try {
        // Example: held {3,5}, shown {3,5,7}, ticked {5,7} deletes the link to 3, inserts one for
        // 7 and leaves 5 alone; a held title outside shown is never looked at.
        const QSet<qint64> held = titlesOf(db, animal);
        for (qint64 title : shown) {
            const bool want = ticked.contains(title);
            if (want && !held.contains(title)) {
                Query ins(
                    db,
                    QStringLiteral("INSERT INTO %1 (Hund, Titel) VALUES (:h, :t)").arg(tables::titelhund));
                ins.bindValue(QStringLiteral("h"), animal);
                ins.bindValue(QStringLiteral("t"), title);
                ins.exec();
            } else if (!want && held.contains(title)) {
                Query del(
                    db,
                    QStringLiteral("DELETE FROM %1 WHERE Hund = :h AND Titel = :t").arg(tables::titelhund));
                del.bindValue(QStringLiteral("h"), animal);
                del.bindValue(QStringLiteral("t"), title);
                del.exec();
            }
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    db.noteChange();
}

} // namespace qv::titles
