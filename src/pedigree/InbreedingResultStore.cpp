/*
 * Holds the inbreeding dialog's entry rules and the storage of its results. The free functions
 * check the generation entry, build the proposed name, split, read and rebuild the clone share
 * cells, and sort ancestor rows. The anonymous helpers convert multi-line text and nullable values
 * between QVariant and the result fields. InbreedingResultStore writes one header row plus detail
 * rows in three tables, all keyed by the header's LaufendeNummer and written in one transaction,
 * and laden reads them back in a fixed order.
 */
#include "InbreedingResultStore.h"

#include "InbreedingTables.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <algorithm>

namespace qv {

QString correctedGeneration(const QString& input) {
    bool ok = false;
    // Example: 259 has lowest byte 3 and is kept as typed, while 513 (lowest byte 1) or "abc"
    // become "3".
    const int value = input.trimmed().toInt(&ok);
    // The count is held in one byte: only its lowest 8 bits decide.
    if (!ok || (value & 0xFF) < 3) return QStringLiteral("3");
    return input;
}

QString proposedName(const QString& father, const QString& mother) {
    return father + QLatin1Char('_') + mother;
}

QPair<QString, QString> cloneCells(const QString& listEntry) {
    const qsizetype p = listEntry.indexOf(QLatin1Char('/'));
    if (p < 0) return {listEntry, QString()};
    return {listEntry.left(p), listEntry.mid(p + 1)};
}

double cloneShare(const QString& cell, const QLocale& locale) {
    // The last character is dropped, so the cell must end in the sign. The C locale fallback lets
    // "12.5 %" parse under a comma locale too, and text that neither locale reads gives 0.
    const QString number = cell.left(cell.size() - 1).trimmed();
    bool ok = false;
    double value = locale.toDouble(number, &ok);
    if (!ok) value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0.0;
}

QString cloneCell(double percent, const QLocale& locale) {
    // The number gets at most 15 significant digits, written in the given locale's form.
    return locale.toString(percent, 'g', 15) + QStringLiteral(" %");
}

void sortAncestors(QList<TFormInzuchtberechnung::AncestorRow>& list, AncestorOrder order) {
    using Z = TFormInzuchtberechnung::AncestorRow;
    // Equal names fall back to Nummer, so std::stable_sort keeps the input order only for rows
    // where both values are equal.
    auto byName = [](const Z& a, const Z& b) {
        const int c = germanCompare(a.Name, b.Name);
        return c != 0 ? c < 0 : a.Nummer < b.Nummer;
    };
    switch (order) {
    case AncestorOrder::Nummer:
        std::stable_sort(list.begin(), list.end(),
                         [](const Z& a, const Z& b) { return a.Nummer < b.Nummer; });
        break;
    case AncestorOrder::Name:
        std::stable_sort(list.begin(), list.end(), byName);
        break;
    case AncestorOrder::Anzahl:
        std::stable_sort(list.begin(), list.end(), [&](const Z& a, const Z& b) {
            if (a.Anzahl != b.Anzahl) return a.Anzahl > b.Anzahl;
            // The arguments are swapped, so among equal counts the names also run descending.
            // Example: two rows with Anzahl 3, "Anna" and "Bella", come out with Bella first.
            return byName(b, a);
        });
        break;
    }
}

namespace {

QString rows(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}

QStringList rows(const QVariant& v) {
    if (v.isNull()) return {};
    QString s = v.toString();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A NULL column gives no lines, while an empty text gives one empty line, since split keeps
    // empty parts.
    return s.split(QLatin1Char('\n'));
}

QVariant oderLeer(const std::optional<int>& v) {
    // An animal without a colour is stored as NULL, which laden reads back as an unset Farbe.
    return v ? QVariant(*v) : QVariant();
}

int number(const QVariant& v) {
    // NULL becomes 0, the same value the struct fields default to.
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

void InbreedingResultStore::createTables() {
    inbreeding::createTables(m_db);
}

bool InbreedingResultStore::leer() const {
    // A missing table counts as empty without running a query.
    if (!m_db.tableExists(tables::inzuchtgrad)) return true;
    Query q(m_db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tables::inzuchtgrad));
    q.open();
    return q.isEmpty();
}

QList<StoredResult> InbreedingResultStore::list() const {
    QList<StoredResult> l;
    Query q(m_db, QStringLiteral("SELECT LaufendeNummer, Name, Generation FROM %1 "
                                 "ORDER BY Name, Generation, LaufendeNummer")
                      .arg(tables::inzuchtgrad));
    q.open();
    for (q.first(); !q.eof(); q.next())
        l.append({number(q.value(0)), q.value(1).toString(), number(q.value(2))});
    return l;
}

int InbreedingResultStore::find(const QString& name, int generation) const {
    Query q(m_db, QStringLiteral("SELECT LaufendeNummer FROM %1 WHERE Name = :n AND Generation = :g "
                                 "ORDER BY LaufendeNummer LIMIT 1")
                      .arg(tables::inzuchtgrad));
    q.bindValue(QStringLiteral("n"), name);
    q.bindValue(QStringLiteral("g"), generation);
    q.open();
    // When several rows share the same name and G, the lowest LaufendeNummer is returned.
    return q.isEmpty() ? 0 : number(q.value(0));
}

int InbreedingResultStore::speichern(const InbreedingResult& e, bool withTop,
                                     const std::function<bool()>& overwrite) {
    int id = find(e.Name, e.Generation);
    // The callback is asked only when a result already exists. An empty callback replaces the
    // result without asking, and a refusal returns 0 before the transaction starts.
    if (id != 0 && overwrite && !overwrite()) return 0;

    // Everything up to the commit runs in one transaction. Any exception rolls it back and is
    // rethrown, so a failed store changes none of the stored rows.
    m_db.begin();
    try {
        auto execute = [&](const QString& sql, const QList<QPair<QString, QVariant>>& values) {
            Query q(m_db, sql);
            for (const auto& [n, v] : values)
                q.bindValue(n, v);
            q.exec();
            return q.lastInsertId();
        };
        // Texts are cut to 70 characters for the name and 50 for the others, and each list field
        // is stored as one newline-joined text.
        const QList<QPair<QString, QVariant>> header{
            {"Art", e.Art},
            {"Name", e.Name.left(70)},
            {"Nummer", e.Nummer},
            {"Vater", e.Vater.left(50)},
            {"VaterNr", e.VaterNr},
            {"Mutter", e.Mutter.left(50)},
            {"MutterNr", e.MutterNr},
            {"Generation", e.Generation},
            {"Inzucht", rows(e.Inzucht)},
            {"Prozent", e.Prozent.left(50)},
            {"Ahnenverlust", rows(e.Ahnenverlust)},
            {"Stammbaumkomplett", e.Stammbaumkomplett.left(50)},
            {"Info", rows(e.Info)},
        };
        // Replacing keeps the LaufendeNummer: the old detail rows are deleted and the header row
        // is updated in place, so the returned id is the existing one.
        if (id != 0) {
            execute(QStringLiteral("DELETE FROM %1 WHERE Nummer = :id").arg(tables::inzuchtgradvorf),
                    {{"id", id}});
            execute(QStringLiteral("DELETE FROM %1 WHERE Katze = :id").arg(tables::inzuchtspeicherclone),
                    {{"id", id}});
            // Without withTop the old top-animal rows are neither deleted nor replaced, since the
            // insert below is skipped as well.
            if (withTop)
                execute(QStringLiteral("DELETE FROM %1 WHERE Katze = :id")
                            .arg(tables::inzuchtgradspeicherungtopkatzen),
                        {{"id", id}});
            QStringList set;
            for (const auto& [n, v] : header)
                set << n + QStringLiteral(" = :") + n;
            auto values = header;
            values.append({"id", id});
            execute(QStringLiteral("UPDATE %1 SET ").arg(tables::inzuchtgrad) +
                        set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE LaufendeNummer = :id"),
                    values);
        } else {
            QStringList names, place;
            for (const auto& [n, v] : header) {
                names << n;
                place << QLatin1Char(':') + n;
            }
            // The new row's generated key becomes the id that every detail row below refers to.
            id = int(execute(QStringLiteral("INSERT INTO %1 (").arg(tables::inzuchtgrad) +
                                 names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                 place.join(QStringLiteral(", ")) + QLatin1Char(')'),
                             header));
        }
        if (withTop)
            for (const InbreedingTopRow& t : e.top)
                execute(QStringLiteral("INSERT INTO %1 (Katze, Nummern, Name, "
                                       "Anzahl) VALUES (:k, :n, :name, :a)")
                            .arg(tables::inzuchtgradspeicherungtopkatzen),
                        {{"k", id}, {"n", t.Nummern}, {"name", t.Name.left(50)}, {"a", t.Anzahl.left(20)}});
        for (const auto& [share, name] : e.clone)
            execute(QStringLiteral("INSERT INTO %1 (Katze, Prozent, Name) VALUES (:k, :p, :n)")
                        .arg(tables::inzuchtspeicherclone),
                    {{"k", id}, {"p", cloneShare(share)}, {"n", name.left(50)}});
        // In this table Nummer holds the result's id and Katze the animal's Nummer. The count goes
        // in as a 64-bit integer.
        for (const TFormInzuchtberechnung::AncestorRow& v : e.ancestors)
            execute(QStringLiteral("INSERT INTO %1 (Nummer, Katze, Name, Anzahl, Farbe) "
                                   "VALUES (:id, :k, :n, :a, :f)")
                        .arg(tables::inzuchtgradvorf),
                    {{"id", id},
                     {"k", v.Nummer},
                     {"n", v.Name.left(50)},
                     {"a", qint64(v.Anzahl)},
                     {"f", oderLeer(v.Farbe)}});
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    // The change is announced only after a successful commit.
    m_db.noteChange();
    return id;
}

InbreedingResult InbreedingResultStore::laden(int serialNumber) const {
    InbreedingResult e;
    Query q(m_db, QStringLiteral("SELECT Art, Name, Nummer, Vater, VaterNr, Mutter, MutterNr, Generation, "
                                 "Inzucht, Prozent, Ahnenverlust, Stammbaumkomplett, Info FROM %1 "
                                 "WHERE LaufendeNummer = :id")
                      .arg(tables::inzuchtgrad));
    q.bindValue(QStringLiteral("id"), serialNumber);
    q.open();
    // An unknown number yields a default result: empty Name, Generation 0 and no detail rows.
    if (q.isEmpty()) return e;
    e.Art = number(q.value(0));
    e.Name = q.value(1).toString();
    e.Nummer = number(q.value(2));
    e.Vater = q.value(3).toString();
    e.VaterNr = number(q.value(4));
    e.Mutter = q.value(5).toString();
    e.MutterNr = number(q.value(6));
    e.Generation = number(q.value(7));
    e.Inzucht = rows(q.value(8));
    e.Prozent = q.value(9).toString();
    e.Ahnenverlust = rows(q.value(10));
    e.Stammbaumkomplett = q.value(11).toString();
    e.Info = rows(q.value(12));

    Query t(m_db, QStringLiteral("SELECT Nummern, Name, Anzahl FROM %1 "
                                 "WHERE Katze = :id ORDER BY Nummern, LaufendeNummer")
                      .arg(tables::inzuchtgradspeicherungtopkatzen));
    t.bindValue(QStringLiteral("id"), serialNumber);
    t.open();
    for (t.first(); !t.eof(); t.next())
        e.top.append({number(t.value(0)), t.value(1).toString(), t.value(2).toString()});

    Query c(m_db, QStringLiteral("SELECT Prozent, Name FROM %1 WHERE Katze = :id "
                                 "ORDER BY LaufendeNummer LIMIT 255")
                      .arg(tables::inzuchtspeicherclone));
    c.bindValue(QStringLiteral("id"), serialNumber);
    c.open();
    // The share cell is rebuilt from the stored number through cloneCell, not kept as the text
    // that was entered.
    for (c.first(); !c.eof(); c.next())
        e.clone.append({cloneCell(c.value(0).toDouble()), c.value(1).toString()});

    Query v(m_db, QStringLiteral("SELECT Katze, Name, Anzahl, Farbe FROM %1 WHERE Nummer = :id "
                                 "ORDER BY LaufendeNummer")
                      .arg(tables::inzuchtgradvorf));
    v.bindValue(QStringLiteral("id"), serialNumber);
    v.open();
    for (v.first(); !v.eof(); v.next()) {
        TFormInzuchtberechnung::AncestorRow z;
        z.Nummer = number(v.value(0));
        z.Name = v.value(1).toString();
        z.Anzahl = qv::Anzahl(v.value(2).toLongLong());
        if (!v.value(3).isNull()) z.Farbe = v.value(3).toInt();
        e.ancestors.append(z);
    }
    // The rows come back in insertion order and are re-sorted into the grid's default Name order.
    sortAncestors(e.ancestors, AncestorOrder::Name);
    return e;
}

} // namespace qv
