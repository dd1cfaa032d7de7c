/*
 * Checks three things against a plain in-memory SQLite connection: the German comparison and LIKE
 * functions directly, the LIKE rewritten as an index range (which must find exactly what a plain
 * LIKE finds), and the query plan of that range. The fixture registers the collation and creates
 * one indexed text column. Each test fills that column through insert() and reads results back
 * through column(), which binds named parameters the way germanLikeCondition returns them. The
 * last test joins a table of patterns to check that a pattern that changes from row to row is
 * matched anew for each row.
 */
#include "storage/Collation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace qv;

TEST(Collation, GermanDictionaryOrderWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"Mühle", "MÜHLE", 0},  {"mühle", "Muhle", 0},  {"Straße", "STRASSE", 0}, {"Äpfel", "Apfel", 0},
        {"apfel", "Birne", -1}, {"Zander", "Äsche", 1}, {"Müller", "Mueller", 1}, {"Ohm", "Öl", -1},
        {"", "a", -1},          {"Ab", "abc", -1},      {"Ærø", "aero", 0},       {"Łódź", "lodz", 0},
    };
    // Only the sign is compared, because germanCompare may return any magnitude.
    for (const Case& c : cases) {
        int r = germanCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // (r > 0) - (r < 0) maps any result to -1, 0 or 1. For example, a result of 7 gives 1.
        EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(Collation, LikeFoldsGermanLettersAndCase) {
    EXPECT_TRUE(germanLike(QStringLiteral("mü%"), QStringLiteral("MÜHLE")));
    EXPECT_TRUE(germanLike(QStringLiteral("MU%"), QStringLiteral("Mühlenbach")));
    EXPECT_TRUE(germanLike(QStringLiteral("%strasse%"), QStringLiteral("Lange Straße 5")));
    EXPECT_TRUE(germanLike(QStringLiteral("M_ier"), QStringLiteral("MEIER")));
    EXPECT_FALSE(germanLike(QStringLiteral("mei%"), QStringLiteral("Maier")));
    // The third argument names the escape character, so "\%" matches a literal percent sign and
    // does not act as a wildcard.
    EXPECT_TRUE(germanLike(QStringLiteral("100\\%"), QStringLiteral("100%"), u'\\'));
    EXPECT_FALSE(germanLike(QStringLiteral("100\\%"), QStringLiteral("1000"), u'\\'));
}

namespace {

// An in-memory connection with the collation and one indexed text column.
class LikeRangeTest : public ::testing::Test {
protected:
    sqlite3* db = nullptr;

    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Must come before the table is created, because its column declares COLLATE GERMAN.
        registerGermanCollation(db);
        exec("CREATE TABLE t (x VARCHAR(70) COLLATE GERMAN)");
        exec("CREATE INDEX tx ON t (x)");
    }
    void TearDown() override { sqlite3_close(db); }

    void exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    void insert(const QString& text) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1)", -1, &st, nullptr);
        const QByteArray u = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since u is destroyed when this method
        // returns.
        sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    // The first column of every row of a statement with named parameters bound.
    QStringList column(const QString& sql, const QVector<QPair<QString, QVariant>>& params) {
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr), SQLITE_OK)
            << u.constData();
        // Holds the UTF-8 buffers until the statement is finalised, since they are bound with
        // SQLITE_STATIC. A QByteArray's data does not move when the list grows.
        QList<QByteArray> keep;
        for (const auto& [name, value] : params) {
            keep << value.toString().toUtf8();
            const int i = sqlite3_bind_parameter_index(st, (QStringLiteral(":") + name).toUtf8().constData());
            sqlite3_bind_text(st, i, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
        }
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
};

} // namespace

// The two results come from the rewritten condition and from a plain LIKE with the index switched
// off by NOT INDEXED. They must be identical, in an order made stable by rowid.
TEST_F(LikeRangeTest, IndexRangeFindsExactlyWhatTheLikeFinds) {
    // Texts on both sides of every bound: case, umlauts, expansions, neighbours of the last letter.
    for (const char* s : {"Mu",        "mu",     "Mü",     "MÜHLE",
                          "Muhle",     "Mv",     "MU{",    "Mt",
                          "Muß",       "Muss",   "Musz",   "Mut",
                          "Mus",       "Ærø",    "Aero",   "aerö",
                          "Af",        "ad",     "Straße", "STRASSE",
                          "Strasse 5", "Strast", "Stras",  "100% Mühle",
                          "1000",      "100_",   "@home",  "Ahome",
                          "ahome",     "[x]",    "`y",     "{z",
                          "Ø",         "Óscar",  "oscar",  "Łódź",
                          "lodz",      "Þór",    "thor",   "Øresund",
                          "z",         "zz",     "Zürich", "\xF0\x9F\x90\x95 Hund",
                          "\\Pfad"})
        insert(QString::fromUtf8(s));
    const char* patterns[] = {"mü%",     "MU%", "mus%", "muß%", "straß%", "Strasse%", "ae%",  "æ%", "100\\%%",
                              "100\\_%", "@%",  "a%",   "[%",   "`%",     "{%",       "ø%",   "ó%", "th%",
                              "þ%",      "z%",  "m_h%", "%ss%", "ło%",    "zz%",      "\\\\%"};
    for (const char* p : patterns) {
        const QString pattern = QString::fromUtf8(p);
        QVector<QPair<QString, QVariant>> params;
        // Returns the SQL text and appends to params the values its placeholders need, derived
        // from the parameter name "p".
        const QString cond = germanLikeCondition(QStringLiteral("x"), QStringLiteral("p"), pattern, params);
        const QStringList ranged =
            column(QStringLiteral("SELECT x FROM t WHERE %1 ORDER BY x, rowid").arg(cond), params);
        const QStringList plain = column(
            QStringLiteral("SELECT x FROM t NOT INDEXED WHERE x LIKE :p ESCAPE '\\' ORDER BY x, rowid"),
            {{QStringLiteral("p"), pattern}});
        EXPECT_EQ(ranged, plain) << p;
        // A pattern that finds nothing would match trivially on both sides and prove nothing about
        // the range.
        EXPECT_FALSE(plain.isEmpty()) << p << ": every pattern finds something, so that the comparison shows";
    }
}

TEST_F(LikeRangeTest, PrefixCriteriaSearchTheIndex) {
    QVector<QPair<QString, QVariant>> params;
    const QString cond =
        germanLikeCondition(QStringLiteral("x"), QStringLiteral("p"), QStringLiteral("mü%"), params);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("EXPLAIN QUERY PLAN SELECT x FROM t WHERE %1").arg(cond).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr), SQLITE_OK);
    QString detail;
    while (sqlite3_step(st) == SQLITE_ROW)
        detail += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    EXPECT_TRUE(detail.contains(QStringLiteral("SEARCH t USING COVERING INDEX tx (x>? AND x<?)")))
        << detail.toStdString();

    // A pattern that starts with a wildcard has no range: the LIKE alone, over every row.
    params.clear();
    // With no fixed prefix, the condition is the LIKE alone and no range parameters are added.
    EXPECT_EQ(germanLikeCondition(QStringLiteral("x"), QStringLiteral("p"), QStringLiteral("%mü"), params),
              QStringLiteral("x LIKE :p ESCAPE '\\'"));
    // A leading _ also leaves no fixed prefix, so no range is returned.
    EXPECT_FALSE(germanLikeRange(QStringLiteral("_a%")).has_value());
}

TEST_F(LikeRangeTest, ThePatternKeptBetweenRowsFollowsAPatternThatChanges) {
    // The LIKE keeps its folded pattern for the rows of one statement; a pattern taken from each row
    // must still be matched as that row's own.
    for (const char* s : {"Mühle", "Meier", "Straße"})
        insert(QString::fromUtf8(s));
    exec("CREATE TABLE p (pat TEXT)");
    exec("INSERT INTO p VALUES ('mu%'), ('MEI%'), ('%asse'), ('x%')");
    // Each row of p supplies its own pattern to the LIKE. 'x%' matches nothing and so adds no
    // pair.
    const QStringList pairs =
        column(QStringLiteral("SELECT p.pat || '=' || t.x FROM p JOIN t ON t.x LIKE p.pat "
                              "ORDER BY p.rowid, t.x"),
               {});
    EXPECT_EQ(pairs, (QStringList{"mu%=Mühle", "MEI%=Meier", "%asse=Straße"}));
}
