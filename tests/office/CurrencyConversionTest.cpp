// The currency conversion of the cash book and the purchase and sale prices on a small register: which
// amounts a cut-off date converts, the balances afterwards, postings of a missing account, rounding, and
// a failure that leaves everything as it was.

#include "office/CurrencyConversion.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::books;

namespace {

// These are storage units per currency unit. 100 * U at rate 1.95583 gives 511292, so amounts are
// kept to four decimal places.
constexpr Amount U = UnitsPerCurrency;

// Each test builds its own fresh data folder with the same accounts, postings and sales, so no
// test sees another's conversion.
struct Register {
    QTemporaryDir dir;
    Database db;
    // These are the row ids returned by account, and postings use them as Kontoname.
    int bank = 0, cash = 0, category = 0, empty = 0;

    Register() {
        DataFolder::create(dir.path() + QStringLiteral("/Daten"));
        db.open(dir.path() + QStringLiteral("/Daten"));
        bank = account(1, QStringLiteral("Girokonto"), 1000 * U);
        cash = account(2, QStringLiteral("Kasse"), 100 * U);
        // This category row has an opening balance that the conversion leaves unchanged. Sparbuch
        // has no postings.
        category = account(0, QStringLiteral("Futter"), 50 * U);
        empty = account(1, QStringLiteral("Sparbuch"), 300 * U);
        // Bank: two postings before the cut-off, one after; cash: one after.
        posting(bank, QDate(2001, 12, 1), 200 * U);
        posting(bank, QDate(2001, 12, 31), -100 * U);
        posting(bank, QDate(2002, 1, 2), -50 * U);
        posting(cash, QDate(2002, 2, 1), 30 * U);
        posting(99, QDate(2001, 1, 1), 80 * U); // an account that does not exist
        // Bought in 2001 and sold in 2002. The second sale has no purchase date and a sale price
        // of 0.
        sale(QDate(2001, 6, 1), 400 * U, QDate(2002, 3, 1), 900 * U);
        sale({}, 100 * U, QDate(2001, 7, 1), 0);
    }
    // Opening balance and balance start equal, as for an account without postings.
    int account(int kind, const QString& name, Amount opening) {
        Query q(db, QStringLiteral("INSERT INTO konten (Kontoart, Name, Eroeffnungssaldo, Kontostand) "
                                   "VALUES (:k, :n, :o, :o)"));
        q.bindValue(QStringLiteral("k"), kind);
        q.bindValue(QStringLiteral("n"), name);
        q.bindValue(QStringLiteral("o"), opening);
        q.exec();
        return int(q.lastInsertId());
    }
    void posting(int account, const QDate& date, Amount amount) {
        Query q(db, QStringLiteral("INSERT INTO buchung (Kontoname, Buchungsdatum, Kategorie, Betrag) "
                                   "VALUES (:k, :d, 'Futter', :b)"));
        q.bindValue(QStringLiteral("k"), account);
        q.bindValue(QStringLiteral("d"), date.toString(Qt::ISODate));
        q.bindValue(QStringLiteral("b"), amount);
        q.exec();
    }
    void sale(const QDate& bought, Amount price, const QDate& sold, Amount salePrice) {
        Query q(db, QStringLiteral("INSERT INTO verkauft (Katze, Gekauftam, Preisgekauft, Verkauftam, "
                                   "Preisverkauft) VALUES (1, :g, :pg, :v, :pv)"));
        // An invalid purchase date is stored as NULL.
        q.bindValue(QStringLiteral("g"),
                    bought.isValid() ? QVariant(bought.toString(Qt::ISODate)) : QVariant());
        q.bindValue(QStringLiteral("pg"), price);
        q.bindValue(QStringLiteral("v"), sold.toString(Qt::ISODate));
        q.bindValue(QStringLiteral("pv"), salePrice);
        q.exec();
    }
    QList<qint64> column(const QString& sql) {
        Query q(db, sql);
        q.open();
        QList<qint64> values;
        for (const auto& r : q.rows())
            values << r[0].toLongLong();
        return values;
    }
    QList<qint64> openings() {
        return column(QStringLiteral("SELECT Eroeffnungssaldo FROM konten ORDER BY LaufendeNummer"));
    }
    QList<qint64> balances() {
        return column(QStringLiteral("SELECT Kontostand FROM konten ORDER BY LaufendeNummer"));
    }
    QList<qint64> amounts() {
        return column(QStringLiteral("SELECT Betrag FROM buchung ORDER BY BuchungsNr"));
    }
    // Returns both purchase prices followed by both sale prices.
    QList<qint64> prices() {
        return column(QStringLiteral("SELECT Preisgekauft FROM verkauft UNION ALL SELECT Preisverkauft FROM "
                                     "verkauft"));
    }
};

} // namespace

// With the cut-off before everything, only the three non-category accounts count, and each opening
// balance is divided by 2.0. Bank balance is 500 + 200 - 100 - 50 = 550, cash 50 + 30 = 80.
TEST(CurrencyConversion, ACutOffBeforeEveryPostingConvertsOnlyTheOpeningBalances) {
    Register r;
    const ConversionResult done = CurrencyConversion(r.db).run(2.0, QDate(2000, 1, 1));
    EXPECT_EQ(done.accounts, 3);
    EXPECT_EQ(done.postings, 0);
    EXPECT_EQ(done.prices, 0);
    // The category keeps its figures; every other account's opening balance is halved.
    EXPECT_EQ(r.openings(), (QList<qint64>{500 * U, 50 * U, 50 * U, 150 * U}));
    EXPECT_EQ(r.amounts(), (QList<qint64>{200 * U, -100 * U, -50 * U, 30 * U, 80 * U}));
    // Balance = new opening balance + the postings as they stand.
    EXPECT_EQ(r.balances(), (QList<qint64>{550 * U, 80 * U, 50 * U, 150 * U}));
}

// The cut-off day itself is included: the postings of 1 and 31 December become 100 and -50, while
// the one of 2 January stays. Progress reports steps 1, 2 and 3 of 3.
TEST(CurrencyConversion, PostingsAndPricesUpToTheCutOffAreConverted) {
    Register r;
    int calls = 0;
    const ConversionResult done =
        CurrencyConversion(r.db).run(2.0, QDate(2001, 12, 31), [&calls](int d, int total) {
            ++calls;
            EXPECT_EQ(total, 3);
            EXPECT_EQ(d, calls);
        });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(done.postings, 2);
    // The posting of the missing account stays as it was.
    EXPECT_EQ(r.amounts(), (QList<qint64>{100 * U, -50 * U, -50 * U, 30 * U, 80 * U}));
    // The bank balance is recomputed from the new opening balance of 500 plus the postings as they
    // now stand.
    EXPECT_EQ(r.balances(), (QList<qint64>{500 * U + 100 * U - 50 * U - 50 * U, 80 * U, 50 * U, 150 * U}));
    // Bought 2001 converted, sold 2002 not; the sale of 2001 converted, the purchase without a date not.
    EXPECT_EQ(r.prices(), (QList<qint64>{200 * U, 100 * U, 900 * U, 0}));
    EXPECT_EQ(done.prices, 2);
}

TEST(CurrencyConversion, AmountsAreRoundedToTheRegistersResolution) {
    EXPECT_EQ(convertAmount(100 * U, 1.95583), 511292); // 51.12918... -> 51.1292
    EXPECT_EQ(convertAmount(-100 * U, 1.95583), -511292);
    EXPECT_EQ(convertAmount(1, 2.0), 1); // half a unit rounds away from zero
    EXPECT_EQ(convertAmount(0, 1.95583), 0);
}

// The trigger makes every update of a sale price fail. run throws, table names verkauft as the
// failing table, and no opening balance or posting amount is left changed.
TEST(CurrencyConversion, AFailureLeavesEveryAmountAsItWas) {
    Register r;
    const QList<qint64> before = r.openings();
    r.db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Preisverkauft ON verkauft "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CurrencyConversion conversion(r.db);
    EXPECT_ANY_THROW(conversion.run(2.0, QDate(2010, 1, 1)));
    EXPECT_EQ(conversion.table(), QStringLiteral("verkauft"));
    EXPECT_EQ(r.openings(), before);
    EXPECT_EQ(r.amounts(), (QList<qint64>{200 * U, -100 * U, -50 * U, 30 * U, 80 * U}));
}
