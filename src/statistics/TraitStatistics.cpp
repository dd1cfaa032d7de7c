/*
 * Builds the folded trait table of the extended statistics and runs the statistics statements.
 * loadTraits gives the trait list in which buildResultTable, evaluate and countsPerValue look up
 * names and colours. buildResultTable turns each run of rows of one animal into one ergebnistmp
 * row inside one transaction. evaluate refuses a text holding a second statement, runs the bound
 * statement, and gives each row its parents' names and, when both parents are found, its
 * inbreeding figures, checking progress.cancel between rows. evaluateInBackground runs evaluate on
 * a BackgroundReader's own connection, and countsPerValue tallies the finished rows for the chart.
 */
#include "TraitStatistics.h"

#include "language/LanguageService.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/StoragePedigreeSource.h"
#include "storage/BackgroundReader.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QMap>
#include <algorithm>

namespace qv::statistics {

namespace {

// A null value gives an invalid QDate. A text value keeps only its first ten characters, so
// "2015-03-07 00:00:00" reads as 7 March 2015; text that is not an ISO date also gives an invalid
// date.
QDate dateOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Reads a folded number list: ",3,17," splits into "3" and "17" (empty parts skipped) and gives
// [3, 17]. Parts that are not whole numbers are dropped without an error.
QList<int> numbersOf(const QString& list) {
    QList<int> numbers;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok) numbers << n;
    }
    return numbers;
}

// Linear search of the trait list; a number the list does not hold gives an empty name.
QString traitName(const QList<TraitDef>& traits, int number) {
    for (const TraitDef& t : traits)
        if (t.number == number) return t.name;
    return {};
}

// Same search as traitName; an unknown number gives 0, which StatisticsRow treats as no paint
// colour.
int traitColour(const QList<TraitDef>& traits, int number) {
    for (const TraitDef& t : traits)
        if (t.number == number) return t.colour;
    return 0;
}

} // namespace

QList<TraitDef> loadTraits(Database& db) {
    // Sorting by Bezeichnung gives the name order that countsPerValue keeps in its output.
    Query q(db, QStringLiteral("SELECT LaufendeNummer, Bezeichnung, farbe FROM %1 ORDER BY Bezeichnung")
                    .arg(tables::merkmale));
    q.open();
    QList<TraitDef> traits;
    for (const auto& r : q.rows())
        traits.append({r[0].toInt(), r[1].toString(), r[2].toInt()});
    return traits;
}

int buildResultTable(Database& db, const QString& criteria, const QList<TraitDef>& traits,
                     const QString& password) {
    // The source rows come back as positional columns: 0 animal number, 1 name, 2 father, 3
    // mother, 4 trait (null for an animal without links), 5 coat colour, 6 sex, 7 born, 8 died.
    const Statement source = extendedSourceStatement(criteria);
    Query read(db, source.sql);
    read.open();

    // The table is dropped and created again, so rows of an earlier evaluation never mix with this
    // one.
    if (db.tableExists(tables::ergebnistmp)) db.dropTable(tables::ergebnistmp);
    db.createTable(tables::ergebnistmp);
    {
        Table t(db, tables::ergebnistmp);
        // The table is opened exclusively just to set its password, then closed before the inserts
        // run.
        t.setExclusive(true);
        t.open();
        db.setMasterPassword(t, password);
        t.close();
    }

    Query insert(db, QStringLiteral("INSERT INTO %1 (Name, Nummer, Geschlecht, GebDatum, Toddatum, Vater, "
                                    "Mutter, Text, Fellfarbe, MerkmFarbe, LaufendeNummer) VALUES (:name, "
                                    ":nummer, :sex, :born, :died, :father, :mother, :text, :colour, "
                                    ":traitColour, :number)")
                         .arg(tables::ergebnistmp));
    // Counts animals, not trait links: an animal with three links still adds one.
    int written = 0;
    // All inserts share one transaction; on any error the catch below rolls back and rethrows, and
    // noteChange is reached only after a commit.
    db.begin();
    try {
        const auto& rows = read.rows();
        // No increment here: the inner loop moves i past every row of the current animal, and it
        // runs at least once because rows[i] starts the run.
        for (int i = 0; i < rows.size();) {
            const QVector<QVariant>& first = rows[i];
            const int number = first[0].toInt();
            // The list starts and ends with a comma so that a pattern such as ",3," matches one
            // whole number. Links 3 and 17 give ",3,17,"; an animal without links keeps "," and an
            // empty text.
            QString list = QStringLiteral(",");
            QString text;
            int colour = 0;
            bool firstTrait = true;
            // Consecutive rows of one animal are that animal's trait links.
            for (; i < rows.size() && rows[i][0].toInt() == number; ++i) {
                if (rows[i][4].isNull()) continue;
                const int trait = rows[i][4].toInt();
                list += QString::number(trait) + QLatin1Char(',');
                text += QStringLiteral("- ") + traitName(traits, trait) + QStringLiteral(" -");
                // The row's paint colour is that of its first non-null trait link; without links
                // it stays 0.
                if (firstTrait) colour = traitColour(traits, trait);
                firstTrait = false;
            }
            insert.clearBindings();
            // Name, Nummer, Text and Fellfarbe are cut to 50, 50, 200 and 40 characters, the sizes
            // of those fields in the ergebnistmp layout.
            insert.bindValue(QStringLiteral("name"), first[1].toString().left(50));
            insert.bindValue(QStringLiteral("nummer"), list.left(50));
            insert.bindValue(QStringLiteral("sex"), first[6]);
            insert.bindValue(QStringLiteral("born"), first[7]);
            insert.bindValue(QStringLiteral("died"), first[8]);
            insert.bindValue(QStringLiteral("father"), first[2]);
            insert.bindValue(QStringLiteral("mother"), first[3]);
            insert.bindValue(QStringLiteral("text"), text.left(200));
            insert.bindValue(QStringLiteral("colour"), first[5].toString().left(40));
            insert.bindValue(QStringLiteral("traitColour"), colour);
            insert.bindValue(QStringLiteral("number"), number);
            insert.exec();
            ++written;
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    db.noteChange();
    return written;
}

// Scans outside quotes and comments: "SELECT 1; -- note" gives false, while "SELECT 1; DELETE ..."
// and even "SELECT 1;;" give true, since anything after the first semicolon but blanks and
// comments counts.
bool holdsFurtherStatement(const QString& sql) {
    QChar quote;
    bool ended = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        // Inside a quote only the matching quote character ends it; a doubled quote closes and
        // reopens, so it stays inside.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'-' && next == u'-') {
            // A line comment runs to its newline; the loop's ++i then steps past it, and a comment
            // without a newline ends the text.
            i = sql.indexOf(u'\n', i);
            if (i < 0) break;
            continue;
        }
        if (c == u'/' && next == u'*') {
            i = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0) break;
            ++i;
            continue;
        }
        if (c.isSpace()) continue;
        if (ended) return true;
        if (c == u';')
            ended = true;
        else if (c == u'\'' || c == u'"')
            quote = c;
    }
    return false;
}

EvaluationResult evaluate(Database& db, StatisticsKind kind, const Statement& statement,
                          const QList<TraitDef>& traits, int generations, RunProgress& progress,
                          const FiguresFunction& figures) {
    EvaluationResult result;
    // The engine would run the first statement and drop the rest without a word.
    if (holdsFurtherStatement(statement.sql))
        throw EngineError(EngineCode::ReadOnly, QStringLiteral("Only one statement that reads may run"));
    Query q(db, statement.sql);
    for (const auto& v : statement.values)
        q.bindValue(v.first, v.second);
    q.open();
    // A stop during the read gives an empty, cancelled result before any figures are computed.
    if (progress.cancel) {
        result.cancelled = true;
        return result;
    }

    const StoragePedigreeSource source(db);
    std::unique_ptr<TFormInzuchtberechnung> engine;
    FiguresFunction compute = figures;
    // The engine is built only when no figures function was passed; its messages are discarded and
    // its progress hook presses its abort button once progress.cancel is set.
    if (!compute) {
        engine = std::make_unique<TFormInzuchtberechnung>(
            source, [](int n) { return MeldungHolen(n); }, QLocale());
        engine->message = [](MessageKind, const QString&) {};
        engine->progressHook = [&progress, e = engine.get()](int, double, double) {
            if (progress.cancel) e->BitBtnAbbruchClick();
        };
        compute = [&engine, generations](int animal, int father, int mother) -> std::optional<Figures> {
            // A failed or aborted Berechne yields nothing; the loop below tells a stop from a
            // plain failure by progress.cancel.
            if (!engine->Berechne(animal, father, mother, generations, false)) return std::nullopt;
            return Figures{engine->Inzuchtkoeffizientkurz, engine->Ahnenverlustkoeffizient};
        };
    }

    // Columns are found by name, so one loop serves all three statement kinds; a column the
    // statement lacks gives -1, and at() then returns a null value, read as 0, an empty text or an
    // invalid date.
    const auto col = [&q](const char* name) { return q.fieldIndex(QLatin1String(name)); };
    const int cNumber = col("LaufendeNummer"), cName = col("Name"), cFather = col("Vater"),
              cMother = col("Mutter"), cColour = q.fieldIndex(QStringLiteral("FellFarbe")),
              cSex = col("Geschlecht"), cBorn = col("GebDatum"), cDied = col("Toddatum"),
              cTrait = col("Merkmal"), cTraitColour = col("Farbe"), cList = col("Nummer"),
              cText = col("Text"), cPaint = col("MerkmFarbe");
    const auto at = [&q](int row, int column) { return column < 0 ? QVariant() : q.value(row, column); };

    progress.total = q.recordCount();
    progress.done = 0;
    result.rows.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r) {
        if (progress.cancel) {
            result.cancelled = true;
            break;
        }
        StatisticsRow row;
        row.number = at(r, cNumber).toInt();
        row.name = at(r, cName).toString();
        row.father = at(r, cFather).toInt();
        row.mother = at(r, cMother).toInt();
        row.colour = at(r, cColour).toString();
        row.sex = at(r, cSex).toString();
        row.born = dateOf(at(r, cBorn));
        row.died = dateOf(at(r, cDied));
        if (kind == StatisticsKind::Simple) {
            const int trait = at(r, cTrait).toInt();
            row.traitNumbers = {trait};
            row.trait = traitName(traits, trait);
            row.paintColour = at(r, cTraitColour).toInt();
        } else if (kind == StatisticsKind::Extended) {
            row.traitNumbers = numbersOf(at(r, cList).toString());
            row.trait = at(r, cText).toString();
            row.paintColour = at(r, cPaint).toInt();
        }
        const PedigreeAnimal* father = source.animal(row.father);
        const PedigreeAnimal* mother = source.animal(row.mother);
        if (father) row.fatherName = father->name;
        if (mother) row.motherName = mother->name;
        // Figures are computed only when both parents are found in the pedigree source; otherwise
        // ik and avk stay empty.
        if (father && mother) {
            if (const auto f = compute(row.number, row.father, row.mother)) {
                row.ik = f->ik;
                row.avk = f->avk;
            } else if (progress.cancel) {
                result.cancelled = true;
                break;
            }
        }
        result.rows.append(std::move(row));
        // done counts appended rows, so after a stop it equals the number of rows in the result.
        progress.done = r + 1;
    }
    return result;
}

EvaluationResult evaluateInBackground(BackgroundReader& reader, const Database& source, StatisticsKind kind,
                                      const Statement& statement, const QList<TraitDef>& traits,
                                      int generations, RunProgress& progress,
                                      const FiguresFunction& figures) {
    EvaluationResult result;
    const bool finished = reader.run(source, [&](Database& own) {
        result = evaluate(own, kind, statement, traits, generations, progress, figures);
    });
    // run gives false when stopped or when another run is still going; rows evaluate returned
    // before a stop are kept but marked cancelled.
    if (!finished || progress.cancel) result.cancelled = true;
    return result;
}

bool writeRefused(const std::exception& error) {
    // Only an EngineError with the ReadOnly code counts; any other error, including EngineError
    // with another code, gives false.
    const auto* e = dynamic_cast<const EngineError*>(&error);
    return e && e->code() == EngineCode::ReadOnly;
}

QList<QPair<QString, int>> countsPerValue(const QVector<StatisticsRow>& rows, const QList<TraitDef>& traits) {
    QHash<int, int> perTrait;
    QMap<QString, int> perColour;
    for (const StatisticsRow& r : rows) {
        // Rows without traits are counted by their trimmed coat colour instead.
        if (r.traitNumbers.isEmpty()) {
            ++perColour[r.colour.trimmed()];
            continue;
        }
        // A trait counts once per row, even when an animal's list names it twice.
        QList<int> seen;
        for (int t : r.traitNumbers) {
            if (seen.contains(t)) continue;
            seen << t;
            ++perTrait[t];
        }
    }
    QList<QPair<QString, int>> out;
    // Traits appear in the order of the given list and only with a count above zero; numbers
    // absent from the list are not shown. Rows [3,3,5], [5] and a traitless " black" give 3:1,
    // 5:2, then black:1.
    for (const TraitDef& t : traits)
        if (perTrait.value(t.number) > 0) out.append({t.name, perTrait.value(t.number)});
    for (auto it = perColour.cbegin(); it != perColour.cend(); ++it)
        out.append({it.key().isEmpty() ? QStringLiteral("–") : it.key(), it.value()});
    return out;
}

} // namespace qv::statistics
