/*
 * Counts the animals that use an entry of a reference list, builds colour entry texts, checks
 * title abbreviations and maps the status slots onto rows of the status table. The private helpers
 * `count` and `animalsWhere` run one-value COUNT queries, and `statusNumbers` reads the status
 * rows in `Nummer` order. Slot positions mean the same rows everywhere because `statusesBeyond`
 * and `saveStatuses` both use that same order. Callers first trim the slots, then use
 * `statusesBeyond` and `animalsWithStatus` to see which animals would lose their status, and only
 * then call `saveStatuses`.
 */
#include "ReferenceRules.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv::reference {
namespace {

int count(Database& db, const QString& sql, const QString& name, const QVariant& value) {
    Query q(db, sql);
    q.bindValue(name, value);
    q.open();
    // An empty result gives 0, so no missing row is ever read.
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

int animalsWhere(Database& db, const QString& field, const QVariant& value) {
    // The field name is one of the catalogue's, never a text from outside.
    return count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v").arg(tables::catstamm, field),
                 QStringLiteral("v"), value);
}

QList<qint64> statusNumbers(Database& db) {
    Query q(db, QStringLiteral("SELECT Nummer FROM %1 ORDER BY Nummer").arg(tables::status));
    q.open();
    QList<qint64> out;
    for (const auto& row : q.rows())
        out << row[0].toLongLong();
    return out;
}

} // namespace

int animalsWithBreed(Database& db, qint64 code) {
    return animalsWhere(db, QStringLiteral("Rasse"), code);
}

int animalsWithColour(Database& db, const QString& entry) {
    // Blank text counts as unused without a query.
    if (entry.trimmed().isEmpty()) return 0;
    return animalsWhere(db, QStringLiteral("FellFarbe"), entry);
}

int animalsWithEyeColour(Database& db, const QString& eye) {
    if (eye.trimmed().isEmpty()) return 0;
    return animalsWhere(db, QStringLiteral("Augenfarbe"), eye);
}

int animalsWithCoatType(Database& db, qint64 number) {
    return animalsWhere(db, QStringLiteral("Fellart"), number);
}

// An empty list returns 0 before any SQL is built.
int animalsWithStatus(Database& db, const QList<qint64>& numbers) {
    if (numbers.isEmpty()) return 0;
    QStringList list;
    for (qint64 n : numbers)
        list << QString::number(n);
    // All numbers travel as one bound JSON array text, which json_each expands for the IN test;
    // for example {4, 7} is bound as "[4,7]", so any count of numbers needs a single parameter.
    return count(
        db,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Status IN (SELECT value FROM json_each(:numbers))")
            .arg(tables::catstamm),
        QStringLiteral("numbers"), QStringLiteral("[%1]").arg(list.join(QLatin1Char(','))));
}

int animalsWithTrait(Database& db, qint64 number) {
    // DISTINCT counts an animal once even when it carries the same trait in several katzemerkmal
    // rows.
    return count(
        db,
        QStringLiteral("SELECT COUNT(DISTINCT Katze) FROM %1 WHERE Merkmal = :m").arg(tables::katzemerkmal),
        QStringLiteral("m"), number);
}

QString colourEntryText(const QString& name, const QString& breedInfo) {
    // The breed information is tested untrimmed, so a value of spaces alone still gives a
    // bracketed prefix.
    return breedInfo.isEmpty() ? name : QStringLiteral("(%1) %2").arg(breedInfo, name);
}

QStringList colourEntries(Database& db) {
    Query q(db, QStringLiteral("SELECT Farbname, Rasseinfo FROM %1 ORDER BY Farbname, LaufendeNummer")
                    .arg(tables::farbe));
    q.open();
    QStringList out;
    for (const auto& r : q.rows())
        out << colourEntryText(r[0].toString(), r[1].toString());
    return out;
}

bool abbreviationTaken(Database& db, const QString& abbreviation, qint64 exceptNumber) {
    // A blank abbreviation never clashes; any other is compared trimmed, and `exceptNumber` leaves
    // out the title being edited so that it does not clash with itself.
    if (abbreviation.trimmed().isEmpty()) return false;
    Query q(db, QStringLiteral("SELECT 1 FROM %1 WHERE Kuerzel = :k AND LaufendeNummer <> :n LIMIT 1")
                    .arg(tables::titelbez));
    q.bindValue(QStringLiteral("k"), abbreviation.trimmed());
    q.bindValue(QStringLiteral("n"), exceptNumber);
    q.open();
    return !q.isEmpty();
}

QVector<StatusSlot> statusSlots(Database& db) {
    // All nine slots start hidden and empty; rows beyond the ninth are ignored, and with fewer
    // rows the remaining slots stay hidden.
    QVector<StatusSlot> slotList(StatusSlotCount);
    Query q(db, QStringLiteral("SELECT Status FROM %1 ORDER BY Nummer").arg(tables::status));
    q.open();
    for (int i = 0; i < q.recordCount() && i < StatusSlotCount; ++i)
        slotList[i] = {true, q.value(i, 0).toString()};
    return slotList;
}

QStringList trimStatusSlots(QVector<StatusSlot>& slotList) {
    // Walks from the last slot down, skipping hidden ones and hiding empty visible ones until the
    // first text. Example: five visible slots "A", "", "B", "", "" hide slots 5 and 4 and stop at
    // "B", returning "A", "", "B".
    for (int i = int(slotList.size()) - 1; i >= 0; --i) {
        if (!slotList[i].visible) continue;
        if (!slotList[i].text.trimmed().isEmpty()) break;
        slotList[i].visible = false;
    }
    QStringList texts;
    for (const StatusSlot& s : slotList)
        if (s.visible) texts << s.text;
    return texts;
}

QList<qint64> statusesBeyond(Database& db, int count) {
    // `mid` returns an empty list when `count` reaches the number of rows, so nothing would be
    // removed.
    return statusNumbers(db).mid(count);
}

// Rows are matched by position in `Nummer` order and an empty text is stored as NULL. Example:
// five rows and three texts update rows 1 to 3 and delete rows 4 and 5; seven texts update all
// five rows and insert two.
void saveStatuses(Database& db, const QStringList& texts) {
    db.begin();
    try {
        const QList<qint64> numbers = statusNumbers(db);
        for (int i = 0; i < texts.size(); ++i) {
            const QVariant text = texts[i].isEmpty() ? QVariant() : QVariant(texts[i]);
            if (i < numbers.size()) {
                Query u(db,
                        QStringLiteral("UPDATE %1 SET Status = :s WHERE Nummer = :n").arg(tables::status));
                u.bindValue(QStringLiteral("s"), text);
                u.bindValue(QStringLiteral("n"), numbers[i]);
                u.exec();
            } else {
                Query ins(db, QStringLiteral("INSERT INTO %1 (Status) VALUES (:s)").arg(tables::status));
                ins.bindValue(QStringLiteral("s"), text);
                ins.exec();
            }
        }
        for (int i = int(texts.size()); i < numbers.size(); ++i) {
            Query d(db, QStringLiteral("DELETE FROM %1 WHERE Nummer = :n").arg(tables::status));
            d.bindValue(QStringLiteral("n"), numbers[i]);
            d.exec();
        }
        db.commit();
    } catch (...) {
        // The rollback undoes every partial write before the error goes on to the caller, and
        // `noteChange` is reached only after a commit.
        db.rollback();
        throw;
    }
    db.noteChange();
}

} // namespace qv::reference
