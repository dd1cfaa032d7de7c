// Filter expressions: what each form selects, what is refused, and that values never become SQL text.

#include "storage/FilterParser.h"
#include "SqlFixture.h"
#include "storage/Table.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

TableDef dogs() {
    TableDef t;
    t.name = QStringLiteral("hunde");
    t.fileName = QStringLiteral("Hunde.db");
    t.fields = {{QStringLiteral("Name"), FieldType::String, 20},
                {QStringLiteral("Status"), FieldType::Integer},
                {QStringLiteral("GebDatum"), FieldType::Date}};
    return t;
}

struct FilterParserTest : ::testing::Test {
    test::SqlTable table{dogs()};
    void SetUp() override {
        table.insert({QStringLiteral("Anka"), 1, QStringLiteral("2020-01-05")});
        table.insert({QStringLiteral("Bello"), 2, QVariant()});
        table.insert({QStringLiteral("O'Neil"), 3, QStringLiteral("2021-07-01")});
        table.insert({QStringLiteral("Mühle"), 1, QStringLiteral("2019-03-10")});
        table.insert({QStringLiteral("B_x%"), QVariant(), QVariant()});
    }
    QStringList matching(const QString& filter) {
        QVariantList params;
        const QString sql = FilterParser::parse(filter, table.def, params);
        return table.select(QStringLiteral("Name"), sql, params);
    }
};

} // namespace

TEST_F(FilterParserTest, SelectsTheRecordsTheExpressionNames) {
    const struct {
        const char* filter;
        QStringList names;
    } cases[] = {
        {"Status=1", {"Anka", "Mühle"}},
        {"status = 1 or STATUS = 2", {"Anka", "Bello", "Mühle"}},
        {"Status<>1", {"Bello", "O'Neil"}}, // an empty field is neither equal nor unequal
        {"Status >= 2 AND Status < 3", {"Bello"}},
        {"NOT (Status=1 OR Status=2)", {"O'Neil"}},
        {"Status=1 AND (Name='Anka' OR Name='Bello')", {"Anka"}},
        {"Name = 'O''Neil'", {"O'Neil"}},
        {"Name = \"O'Neil\"", {"O'Neil"}},
        {"Name = 'MÜHLE'", {"Mühle"}},      // German order ignores case
        {"Name = 'b*'", {"Bello", "B_x%"}}, // a trailing '*' compares the beginning
        {"Name <> 'b*'", {"Anka", "O'Neil", "Mühle"}},
        {"Name = 'B_*'", {"B_x%"}}, // '_' and '%' in a prefix are plain characters
        {"Status = NULL", {"B_x%"}},
        {"Status <> ''", {"Anka", "Bello", "O'Neil", "Mühle"}},
        {"GebDatum = ''", {"Bello", "B_x%"}},
        {"GebDatum > 2020-01-01", {"Anka", "O'Neil"}},
        {"[Name]='Anka' OR \"Status\"=3", {"Anka", "O'Neil"}},
        {"Name = 'x'' OR 1=1 --'", {}}, // quotes inside a value stay in the value
    };
    for (const auto& c : cases)
        EXPECT_EQ(matching(QString::fromUtf8(c.filter)), c.names) << c.filter;
}

TEST_F(FilterParserTest, RefusesMalformedExpressionsWithTheReason) {
    const struct {
        const char* filter;
        const char* reason;
    } cases[] = {
        {"Farbe = 1", "Feld 'Farbe' nicht gefunden"},
        {"Status = 1; DROP TABLE hunde", "'1;' ist keine gültige Zahl"},
        {"Status = 1 ; DROP TABLE hunde", "unerwartetes Zeichen"},
        {"Status 1", "Vergleich fehlt"},
        {"Name = 'abc", "Text nicht abgeschlossen"},
        {"(Status = 1", "')' fehlt"},
        {"Status = 1)", "unerwartetes Zeichen"},
        {"Status <", "Wert fehlt"},
        {"Status < ''", "leerer Wert"},
        {"[Name = 1", "Feldname nicht abgeschlossen"},
        {"= 1", "Feldname erwartet"},
    };
    for (const auto& c : cases) {
        QVariantList params;
        try {
            FilterParser::parse(QString::fromUtf8(c.filter), table.def, params);
            ADD_FAILURE() << c.filter << " was accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << c.filter << ": " << e.what();
        }
        EXPECT_TRUE(params.isEmpty()) << c.filter; // a refused filter adds no values
    }
}

TEST_F(FilterParserTest, NestingIsLimitedInsteadOfOverflowingTheStack) {
    // The worst shape for SQLite's parser: every level opens a parenthesis and an OR.
    auto nested = [](int depth) {
        return QStringLiteral("(Status=3 OR ").repeated(depth) + QStringLiteral("Status=1") +
               QStringLiteral(")").repeated(depth);
    };
    // The deepest accepted filter works in a table with a range and while moving (more conditions
    // around it); one level more, and far deeper input, are refused with the reason.
    Table t(*table.folder.db, QStringLiteral("hunde"));
    t.open();
    t.setIndexFieldNames(QStringLiteral("Name"));
    t.setFilter(nested(FilterParser::MaxDepth));
    t.setFiltered(true);
    t.setRange({QStringLiteral("A")}, {QStringLiteral("Z")});
    QStringList names;
    for (t.first(); !t.eof(); t.next())
        names << t.fieldByName(QStringLiteral("Name")).asString();
    EXPECT_EQ(names, (QStringList{"Anka", "Mühle", "O'Neil"}));
    EXPECT_EQ(matching(QStringLiteral("(").repeated(FilterParser::MaxDepth) + QStringLiteral("Status=1") +
                       QStringLiteral(")").repeated(FilterParser::MaxDepth)),
              (QStringList{"Anka", "Mühle"}));
    for (const QString& filter :
         {nested(FilterParser::MaxDepth + 1), QStringLiteral("(").repeated(10000), nested(100000),
          QStringLiteral("NOT ").repeated(50000) + QStringLiteral("Status=1"),
          QStringLiteral("NOT (").repeated(20000)}) {
        QVariantList params;
        try {
            FilterParser::parse(filter, table.def, params);
            ADD_FAILURE() << "nesting of " << filter.size() << " characters accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("zu tief geschachtelt"))) << e.what();
            EXPECT_LT(e.message().size(), 400); // the message does not repeat the whole input
        }
    }
}
