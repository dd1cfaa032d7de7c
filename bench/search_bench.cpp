// The animal and address searches on a large register, beside plain SQLite running the same work.
// Usage: search_bench DATA_DIR   (the "Daten" folder of a home made by
//        "quenvora-cli sample --home DIR --animals 100000").
// For each search it prints the search's own time (statement, look-ups and result rows), the plain
// SQLite statement with the same text and parameters ("sqlite"), the statement the way the search ran
// it before ("scan": the LIKE as it was, folding its pattern for every row, over every row without an
// index range, and for the animals the looked-up texts as sub-selects of every row), and whether all
// three found the same rows in the same order.

#include "office/AddressSearch.h"
#include "register/AnimalSearch.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

using namespace qv;

namespace {

double ms(const std::function<void()>& f, int repeat = 3) {
    // Best of a few runs: the machine is shared and noisy.
    double best = 1e100;
    for (int r = 0; r < repeat; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// A second connection on the same file, driven through the C interface only.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& file) {
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        registerGermanCollation(db); // the same text order and LIKE, to read the same indexes
        sqlite3_exec(db, "PRAGMA cache_size=-32000; PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    }
    ~Plain() { sqlite3_close(db); }

    // The query plan of a statement, one line per step.
    QString plan(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        const QByteArray u = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) return {};
        QString out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out += QStringLiteral("    ") +
                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) +
                   QLatin1Char('\n');
        sqlite3_finalize(st);
        return out;
    }

    // Runs a statement, reading every column of every row; returns the first column of each row.
    QVector<qint64> run(const QString& sql, const QVector<QPair<QString, QVariant>>& params) {
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
            std::printf("prepare failed: %s\n", sqlite3_errmsg(db));
            return {};
        }
        QList<QByteArray> keep;
        for (const auto& [name, value] : params) {
            const int i = sqlite3_bind_parameter_index(st, (QStringLiteral(":") + name).toUtf8().constData());
            if (i == 0) continue;
            if (value.typeId() == QMetaType::QString) {
                keep << value.toString().toUtf8();
                sqlite3_bind_text(st, i, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_int64(st, i, value.toLongLong());
            }
        }
        QVector<qint64> ids;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ids << sqlite3_column_int64(st, 0);
            for (int c = 1; c < n; ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) sqlite3_column_text(st, c);
        }
        sqlite3_finalize(st);
        return ids;
    }
};

// The LIKE as it was before: the pattern folded anew for every row.
bool likeAsBefore(const QString& pattern, const QString& text, QChar escape) {
    const QString t = germanFold(text);
    struct Tok {
        enum Kind { Lit, Any, One } kind;
        QString lit;
    };
    QVector<Tok> toks;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            toks.push_back({Tok::Lit, germanFold(pattern.mid(++i, 1))});
        else if (c == u'%')
            toks.push_back({Tok::Any, {}});
        else if (c == u'_')
            toks.push_back({Tok::One, {}});
        else
            toks.push_back({Tok::Lit, germanFold(QString(c))});
    }
    QVector<Tok> flat;
    for (const Tok& k : toks) {
        if (k.kind != Tok::Lit) {
            flat.push_back(k);
            continue;
        }
        for (QChar ch : k.lit)
            flat.push_back({Tok::Lit, QString(ch)});
    }
    int ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < flat.size() &&
            (flat[pi].kind == Tok::One || (flat[pi].kind == Tok::Lit && flat[pi].lit.at(0) == t.at(ti)))) {
            ++ti;
            ++pi;
        } else if (pi < flat.size() && flat[pi].kind == Tok::Any) {
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < flat.size() && flat[pi].kind == Tok::Any)
        ++pi;
    return pi == flat.size();
}

QString argText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void likeAsBeforeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString e = argc == 3 ? argText(argv[2]) : QString();
    sqlite3_result_int(ctx,
                       likeAsBefore(argText(argv[0]), argText(argv[1]), e.isEmpty() ? QChar() : e.at(0)));
}

// The statement without its index ranges: the LIKE alone decides on every row.
QString withoutRanges(QString sql) {
    static const QRegularExpression range(QStringLiteral("\\S+ (>=|<) :\\w+_(from|to) AND "));
    return sql.remove(range);
}

// The animal search's statement as it ran before: the LIKE over every row, the looked-up texts as
// sub-selects of every row, the order line alone.
QString asBefore(const AnimalSearchStatement& st) {
    QString select = withoutRanges(st.select);
    select.replace(
        QStringLiteral(" FROM catstamm c"),
        QStringLiteral(
            ", (SELECT r.RName FROM rasse r WHERE r.RCode = c.Rasse) AS Rasse1,"
            " (SELECT v.Name FROM catstamm v WHERE v.LaufendeNummer = c.Vater) AS VaterAnzeige,"
            " (SELECT m.Name FROM catstamm m WHERE m.LaufendeNummer = c.Mutter) AS MutterAnzeige,"
            " (SELECT a.Name FROM adr_dat a WHERE a.LaufendeNr = c.\"Züchter\") AS ZuechterName,"
            " (SELECT a.Vorname FROM adr_dat a WHERE a.LaufendeNr = c.\"Züchter\") AS ZuechterVorname,"
            " (SELECT a.Name FROM adr_dat a WHERE a.LaufendeNr = c.Besitzer) AS BesitzerName,"
            " (SELECT a.Vorname FROM adr_dat a WHERE a.LaufendeNr = c.Besitzer) AS BesitzerVorname,"
            " (SELECT s.Status FROM status s WHERE s.Nummer = c.Status) AS StatusAnzeige"
            " FROM catstamm c"));
    return select + QLatin1Char('\n') + st.orderBy;
}

struct Line {
    QString what;
    double ours, plain, scan;
    int rows;
    bool same;
    double goal;
};

void print(const Line& l) {
    std::printf("%-44s rows %6d  ours %8.2f ms  sqlite %8.2f ms  scan %8.2f ms  ours/sqlite %5.2f  "
                "scan/ours %6.1f  same rows %s  %s\n",
                qPrintable(l.what), l.rows, l.ours, l.plain, l.scan, l.ours / l.plain, l.scan / l.ours,
                l.same ? "yes" : "NO", l.goal > 0 ? (l.ours < l.goal ? "(within goal)" : "(OVER GOAL)") : "");
    std::fflush(stdout);
}

AnimalSearchCriteria crit(std::initializer_list<std::pair<QString AnimalSearchCriteria::*, const char*>> c) {
    AnimalSearchCriteria out;
    for (const auto& [field, value] : c)
        out.*field = QString::fromUtf8(value);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::printf("usage: search_bench DATA_DIR\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const bool plans = argc > 2 && QByteArray(argv[2]) == "--plans"; // also print each statement's plan
    Database db;
    db.open(data);
    Plain plain(Database::filePathFor(data));
    // The connection for the statements as they ran before, with the LIKE as it was before.
    Plain before(Database::filePathFor(data));
    for (int args : {2, 3})
        sqlite3_create_function(before.db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                likeAsBeforeFunction, nullptr, nullptr);
    {
        Query n(db, QStringLiteral("SELECT (SELECT count(*) FROM catstamm), (SELECT count(*) FROM adr_dat)"));
        n.open();
        std::printf("register of %lld animals, %lld addresses\n", n.value(0, 0).toLongLong(),
                    n.value(0, 1).toLongLong());
    }
    // Some of the register's own texts as criteria, so that every search finds something.
    Query some(
        db, QStringLiteral("SELECT substr(Name, 1, 3), substr(Zwinger, 1, 4), substr(FellFarbe, 1, 3),"
                           " (SELECT substr(a.Name, 1, 3) FROM adr_dat a WHERE a.LaufendeNr = c.\"Züchter\"),"
                           " (SELECT substr(r.RName, 1, 4) FROM rasse r WHERE r.RCode = c.Rasse),"
                           " substr(Rufname, 1, 2)"
                           " FROM catstamm c WHERE Zwinger IS NOT NULL AND FellFarbe IS NOT NULL"
                           " AND \"Züchter\" IS NOT NULL AND Rasse IS NOT NULL LIMIT 1 OFFSET 777"));
    some.open();
    auto v = [&](int c) { return some.value(0, c).toString().toUtf8(); };
    const QByteArray name = v(0), kennel = v(1), colour = v(2), breeder = v(3), breed = v(4), callName = v(5);
    const QByteArray name1 = name.left(1);

    using C = AnimalSearchCriteria;
    struct Case {
        QString what;
        AnimalSearchCriteria c;
        double goal;
    } cases[] = {
        {QStringLiteral("name prefix '%1'").arg(QString::fromUtf8(name)), crit({{&C::name, name}}), 100},
        {QStringLiteral("name prefix '%1' (one letter)").arg(QString::fromUtf8(name1)),
         crit({{&C::name, name1}}), 300},
        {QStringLiteral("kennel prefix '%1'").arg(QString::fromUtf8(kennel)), crit({{&C::kennel, kennel}}),
         300},
        {QStringLiteral("colour prefix '%1'").arg(QString::fromUtf8(colour)), crit({{&C::colour, colour}}),
         300},
        {QStringLiteral("call name prefix '%1'").arg(QString::fromUtf8(callName)),
         crit({{&C::callName, callName}}), 300},
        {QStringLiteral("breed '%1'").arg(QString::fromUtf8(breed)), crit({{&C::breed, breed}}), 300},
        {QStringLiteral("breeder '%1'").arg(QString::fromUtf8(breeder)), crit({{&C::breeder, breeder}}), 300},
        {QStringLiteral("name + kennel"), crit({{&C::name, name1}, {&C::kennel, kennel}}), 300},
        {QStringLiteral("name + breed + colour"),
         crit({{&C::name, name1}, {&C::breed, breed}, {&C::colour, colour}}), 300},
        {QStringLiteral("kennel + breeder"), crit({{&C::kennel, kennel}, {&C::breeder, breeder}}), 300},
        {QStringLiteral("name + breeder + owner"),
         crit({{&C::name, name1}, {&C::breeder, breeder}, {&C::owner, breeder}}), 300},
        {QStringLiteral("name wildcard '*%1'").arg(QString::fromUtf8(name.mid(1))),
         crit({{&C::name, "*" + name.mid(1)}}), 0},
        {QStringLiteral("no criterion (whole register)"), C{}, 0},
    };

    std::printf("\nanimal search (goal: a name prefix under 100 ms, other combinations under 300 ms)\n");
    for (const Case& k : cases) {
        AnimalSearch s(db);
        const AnimalSearchStatement st = s.prepare(k.c, {});
        if (st.failed) {
            std::printf("%-44s (no matching address)\n", qPrintable(k.what));
            continue;
        }
        QVector<qint64> mine, viaSqlite, viaScan;
        Line l{k.what, 0, 0, 0, 0, false, k.goal};
        l.ours = ms([&] { s.run(k.c, {}); });
        for (const AnimalHit& h : s.hits())
            mine << h.serialNumber;
        l.plain = ms([&] { viaSqlite = plain.run(st.sql(), st.params); });
        l.scan = ms([&] { viaScan = before.run(asBefore(st), st.params); }, 1);
        l.rows = int(mine.size());
        l.same = mine == viaSqlite && mine == viaScan;
        print(l);
        if (plans)
            std::printf("  ours:\n%s  scan:\n%s", qPrintable(plain.plan(st.sql())),
                        qPrintable(plain.plan(asBefore(st))));
    }

    std::printf("\naddress search\n");
    Query one(db, QStringLiteral("SELECT substr(Name, 1, 2), substr(Ort, 1, 2) FROM adr_dat "
                                 "WHERE Name IS NOT NULL AND Ort IS NOT NULL LIMIT 1 OFFSET 17"));
    one.open();
    struct AdrCase {
        QString what;
        AddressSearchCriteria k;
    };
    AddressSearchCriteria byName, byPlace, longText;
    byName.name = one.value(0, 0).toString();
    byPlace.city = one.value(0, 1).toString();
    longText.name = QString(32767, u'ü'); // as much as an unlimited text box takes
    AddressSearchCriteria manyBreeds;
    manyBreeds.breed = QStringLiteral("*");
    for (const AdrCase& k : {AdrCase{QStringLiteral("name prefix '%1'").arg(byName.name), byName},
                             AdrCase{QStringLiteral("place prefix '%1'").arg(byPlace.city), byPlace},
                             AdrCase{QStringLiteral("32,767 characters of name"), longText},
                             AdrCase{QStringLiteral("breed '*' (every breed)"), manyBreeds}}) {
        AddressSearch s(db);
        const AddressSearchStatement st = s.prepare(k.k);
        QVector<qint64> mine, viaSqlite, viaScan;
        Line l{k.what, 0, 0, 0, 0, false, 0};
        l.ours = ms([&] { s.run(k.k); });
        for (const AddressHit& h : s.hits())
            mine << h.serialNumber;
        l.plain = ms([&] { viaSqlite = plain.run(st.sql, st.params); });
        l.scan = ms([&] { viaScan = before.run(withoutRanges(st.sql), st.params); }, 1);
        l.rows = int(mine.size());
        l.same = mine == viaSqlite && mine == viaScan;
        print(l);
    }

    // The LIKE with a very long pattern over every address: folded once per statement now, for every
    // row before.
    {
        QVector<QPair<QString, QVariant>> params{{QStringLiteral("p"), QString(32767, u'ü') + u'%'}};
        const QString sql = QStringLiteral("SELECT LaufendeNr FROM adr_dat WHERE Name LIKE :p");
        int rows = 0, rowsBefore = 0;
        const double now = ms([&] { rows = int(plain.run(sql, params).size()); });
        const double then = ms([&] { rowsBefore = int(before.run(sql, params).size()); }, 1);
        std::printf("%-44s rows %6d  now %8.2f ms  before %8.2f ms  before/now %6.1f  same rows %s\n",
                    "LIKE, 32,767-character pattern, every address", rows, now, then, then / now,
                    rows == rowsBefore ? "yes" : "NO");
    }
    return 0;
}
