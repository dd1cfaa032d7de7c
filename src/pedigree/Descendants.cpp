/*
 * Register queries and text helpers for descendant views. The parent's sex code chooses between
 * the Vater and Mutter columns through sires. The tree uses offspringOf and animalOf, encodes each
 * entry as "Name {number}" and decodes it with entryNumber. offspringRows builds the
 * direct-offspring window with one row query and one trait query that is merged by animal number.
 * memoLines combines TDatenGlobal description lines with the parents' names from one joined query.
 */
#include "Descendants.h"

#include "globaldata/DatenGlobal.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QHash>

namespace qv::descendants {

bool sires(const QString& sex) {
    return sex == QLatin1String("1") || sex == QLatin1String("3");
}

QVector<Child> offspringOf(Database& db, int parent, const QString& parentSex) {
    // Two fixed statements, one per parent field: the field name is never built from data.
    Query q(db, sires(parentSex) ? QStringLiteral("SELECT LaufendeNummer, Name, Geschlecht FROM catstamm "
                                                  "WHERE Vater = :p ORDER BY GebDatum, Name")
                                 : QStringLiteral("SELECT LaufendeNummer, Name, Geschlecht FROM catstamm "
                                                  "WHERE Mutter = :p ORDER BY GebDatum, Name"));
    // The parent number is bound, never spliced into the SQL.
    q.bindValue(QStringLiteral("p"), parent);
    q.open();
    QVector<Child> children;
    children.reserve(q.recordCount());
    for (const auto& r : q.rows())
        children.append(Child{r[0].toInt(), r[1].toString(), r[2].toString().trimmed()});
    return children;
}

std::optional<Child> animalOf(Database& db, int number) {
    Query q(db, QStringLiteral("SELECT Name, Geschlecht FROM catstamm WHERE LaufendeNummer = :n"));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    // The number comes from the argument; the query only confirms that it exists.
    return Child{number, q.value(0).toString(), q.value(1).toString().trimmed()};
}

QString entryText(const QString& name, int number) {
    // Worked example: "Tom", 42 gives "Tom {42}".
    return name + QStringLiteral(" {") + QString::number(number) + QLatin1Char('}');
}

std::optional<int> entryNumber(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    if (open < 0) return std::nullopt;
    bool ok = false;
    // Worked example: for "Tom {42}", open is 4 and the length is 8 − 4 − 2 = 2, which gives "42".
    // A text after the closing brace would not convert, so the result is nothing.
    const int number = text.mid(open + 1, text.size() - open - 2).toInt(&ok);
    if (!ok) return std::nullopt;
    return number;
}

Icon iconFor(const QString& sex) {
    // Through sires, both "1" and "3" count as male.
    if (sires(sex)) return IconMale;
    if (sex == QLatin1String("2") || sex == QLatin1String("4")) return IconFemale;
    return IconUnknown;
}

TreeTexts treeTexts(bool english) {
    if (english)
        return {QStringLiteral("No descendats available"), QStringLiteral("Sire: "), QStringLiteral("Dam: ")};
    return {QStringLiteral("Keine Nachkommen vorhanden"), QStringLiteral("Vater: "),
            QStringLiteral("Mutter: ")};
}

QStringList memoLines(Database& db, TDatenGlobal& global, int number, const TreeTexts& texts) {
    quint8 titleNumber = 0;
    bool titled = false;
    // Fills global.daten, which the next line copies. titleNumber and titled are outputs this
    // function does not use.
    global.Katzendaten(TDatenGlobal::KindPedigreeBox, number, titleNumber, false, 1, titled);
    const QStringList lines = global.daten;
    QStringList memo;
    // Without description lines nothing is queried and the memo stays empty.
    if (lines.isEmpty()) return memo;
    memo << lines.first();
    // The "<> 0" join conditions turn a parent number of 0 into NULL, so a missing parent gives no
    // line instead of an empty name.
    Query q(db, QStringLiteral(
                    "SELECT m.Name, v.Name FROM catstamm c LEFT JOIN catstamm m ON m.LaufendeNummer = "
                    "c.Mutter AND c.Mutter <> 0 LEFT JOIN catstamm v ON v.LaufendeNummer = c.Vater AND "
                    "c.Vater <> 0 WHERE c.LaufendeNummer = :n"));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    if (!q.isEmpty()) {
        // The mother's line comes before the father's.
        if (!q.value(0).isNull()) memo << texts.Mutter + q.value(0).toString();
        if (!q.value(1).isNull()) memo << texts.Vater + q.value(1).toString();
    }
    memo << lines.mid(1);
    return memo;
}

QString sexAbbreviation(const QString& code, Language language) {
    // Dutch gets no abbreviation for any code.
    if (language == Language::Dutch) return {};
    const bool english = language == Language::English;
    if (code == QLatin1String("1")) return QStringLiteral("m");
    if (code == QLatin1String("2")) return english ? QStringLiteral("f") : QStringLiteral("w");
    if (code == QLatin1String("3")) return QStringLiteral("m/k");
    if (code == QLatin1String("4")) return english ? QStringLiteral("f/k") : QStringLiteral("w/k");
    return {};
}

QString breedAndColour(const QString& breed, const QString& colour) {
    // Worked example: "Perser", "blau" gives "Perser / blau". An empty breed gives "blau".
    return breed.isEmpty() ? colour : breed + QStringLiteral(" / ") + colour;
}

QString addressDisplay(const QString& name, const QString& firstName) {
    return firstName.isEmpty() ? name : name + QStringLiteral(", ") + firstName;
}

QVector<OffspringRow> offspringRows(Database& db, int parent, const QString& parentSex, Language language) {
    const bool sire = sires(parentSex);
    // The other parent is the mother in a sire's list, the father in a dam's.
    const QString sql = QStringLiteral(
        "SELECT c.LaufendeNummer, c.Name, c.GebDatum, c.Geschlecht, c.FellFarbe, r.RName, b.Name, b.Vorname, "
        "z.Name, z.Vorname, o.Name FROM catstamm c "
        "LEFT JOIN rasse r ON r.RCode = c.Rasse "
        "LEFT JOIN adr_dat b ON b.LaufendeNr = c.Besitzer "
        "LEFT JOIN adr_dat z ON z.LaufendeNr = c.\"Züchter\" "
        "LEFT JOIN catstamm o ON o.LaufendeNummer = %1 "
        "WHERE %2 = :p ORDER BY c.GebDatum, c.Name");
    // %1 is the other parent and %2 the filtered parent. For a sire, the row joins the mother and
    // filters on c.Vater.
    Query q(db, sire ? sql.arg(QStringLiteral("c.Mutter"), QStringLiteral("c.Vater"))
                     : sql.arg(QStringLiteral("c.Vater"), QStringLiteral("c.Mutter")));
    q.bindValue(QStringLiteral("p"), parent);
    q.open();
    QVector<OffspringRow> rows;
    QHash<int, int> byNumber;
    const auto s = [](const QVariant& v) { return v.toString().trimmed(); };
    for (const auto& r : q.rows()) {
        OffspringRow o;
        o.number = r[0].toInt();
        o.Name = s(r[1]);
        o.GebDatum = r[2].toDate();
        o.Geschl = sexAbbreviation(s(r[3]), language);
        o.FellFarbe = s(r[4]);
        o.RasseAnzeige = s(r[5]);
        o.RasseFarbe = breedAndColour(o.RasseAnzeige, o.FellFarbe);
        o.BesitzerAnzeige = addressDisplay(s(r[6]), s(r[7]));
        o.ZuechterAnzeige = addressDisplay(s(r[8]), s(r[9]));
        o.VaterMutter = s(r[10]);
        // The row index is recorded before append, so the value is the row's position in rows.
        byNumber.insert(o.number, int(rows.size()));
        rows.append(o);
    }
    // Traits of all offspring at once, in the links' table order.
    Query t(db, QStringLiteral(
                    "SELECT k.Katze, m.Kuerzel FROM katzemerkmal k JOIN merkmale m ON m.LaufendeNummer = "
                    "k.Merkmal JOIN catstamm c ON c.LaufendeNummer = k.Katze WHERE %1 = :p "
                    "ORDER BY k.LaufendeNummer")
                    .arg(sire ? QStringLiteral("c.Vater") : QStringLiteral("c.Mutter")));
    // The trait query filters on the same parent column, so its links belong to these offspring
    // only.
    t.bindValue(QStringLiteral("p"), parent);
    t.open();
    for (const auto& r : t.rows()) {
        const auto it = byNumber.constFind(r[0].toInt());
        // Links of an animal not found in the row query are skipped.
        if (it == byNumber.cend()) continue;
        QString& traits = rows[*it].Merkmale;
        // Worked example: traits "A" then "B" give "A/B".
        if (!traits.isEmpty()) traits += QLatin1Char('/');
        traits += r[1].toString().trimmed();
    }
    return rows;
}

} // namespace qv::descendants
