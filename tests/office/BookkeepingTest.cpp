// The cash book on a small register: exact amounts, postings and transfers with their balances, refused and
// interrupted postings (also a process killed inside the transaction), the evaluations of a fixture year,
// and the CSV for the tax adviser.

#include "office/Bookkeeping.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::books;

namespace {

// Converts a currency value to ten-thousandths, adding half away from zero before the cast
// truncates. units(12.34) gives 123400 even if the product lands just below it, and units(-234.56)
// gives -2345600.
constexpr Amount units(double currency) {
    return Amount(currency * 10000 + (currency < 0 ? -0.5 : 0.5));
}

// The opening amount fills both the opening balance and the current balance, so a new row starts
// consistent. An empty direction is stored as NULL, and the new row's id is returned.
int addRow(Database& db, int kind, const QString& name, Amount opening = 0, const QString& direction = {}) {
    Query q(db, QStringLiteral("INSERT INTO konten (Kontoart, Name, Eroeffnungssaldo, Kontostand, EinAus) "
                               "VALUES (:k, :n, :o, :o, :e)"));
    q.bindValue(QStringLiteral("k"), kind);
    q.bindValue(QStringLiteral("n"), name);
    q.bindValue(QStringLiteral("o"), opening);
    q.bindValue(QStringLiteral("e"), direction.isEmpty() ? QVariant() : QVariant(direction));
    q.exec();
    return int(q.lastInsertId());
}

// Builds a fresh data folder with a bank account of 1000.00, an empty cash account and three
// category rows of kind 0, one for income and two for expenses.
struct Register {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    int bank = 0, cash = 0;

    Register() {
        DataFolder::create(dataDir());
        db = std::make_unique<Database>();
        db->open(dataDir());
        bank = addRow(*db, 1, QStringLiteral("Girokonto"), units(1000));
        cash = addRow(*db, 2, QStringLiteral("Kasse"));
        addRow(*db, 0, QStringLiteral("Welpenverkauf"), 0, Income);
        addRow(*db, 0, QStringLiteral("Futter"), 0, Expense);
        addRow(*db, 0, QStringLiteral("Tierarzt"), 0, Expense);
    }
    QString dataDir() const { return dir.path() + QStringLiteral("/Daten"); }
    // Reads through a fresh Bookkeeping; the account must exist because the lookup result is
    // dereferenced.
    Amount balance(int account) const { return Bookkeeping(*db).account(account)->balance; }
    int postings() const {
        Query q(*db, QStringLiteral("SELECT COUNT(*) FROM buchung"));
        q.open();
        return q.value(0).toInt();
    }
};

PostingInput input(int account, const QDate& date, const QString& category, Amount amount) {
    PostingInput in;
    in.account = account;
    in.date = date;
    in.category = category;
    in.amount = amount;
    return in;
}

} // namespace

TEST(BookkeepingAmounts, ParsesGermanAndEnglishInputExactly) {
    struct Case {
        const char* text;
        char point;
        std::optional<Amount> expected;
    };
    // Results are in ten-thousandths, and the second field is the decimal separator of the input.
    // "1.234.567,8" gives 1234567.8 × 10000 = 12345678000, while "1.234" gives 12340000 with a
    // comma separator but 12340 with a point.
    const Case cases[] = {
        {"1.234,56", ',', 12345600},
        {"1234.56", ',', 12345600}, // a point before two digits is a decimal point even in German
        {"1,234.56", '.', 12345600},
        {"1234,56", '.', 12345600},
        {"1.234", ',', 12340000},
        {"1.234", '.', 12340},
        {"1,234", '.', 12340000},
        {"1.234.567,8", ',', 12345678000},
        {"-50", ',', -500000},
        {"+0,06", ',', 600},
        {",5", ',', 5000},
        {"0.1", '.', 1000}, // no binary rounding: 0.1 is exactly 1000 ten-thousandths
        {"12,3456", ',', 123456},
        {" 50 € ", ',', 500000},
        {"12,34567", ',', std::nullopt}, // finer than the register keeps
        {"1.23,45", ',', std::nullopt},  // thousands groups of three only
        {"12a", ',', std::nullopt},
        {"", ',', std::nullopt},
        {"-", ',', std::nullopt},
        {"1,2,3", '.', std::nullopt},
        {"999999999999999", ',', std::nullopt}, // beyond what is kept
    };
    // Streaming c.text names the failing input in the report.
    for (const Case& c : cases)
        EXPECT_EQ(parseAmount(QString::fromUtf8(c.text), QChar::fromLatin1(c.point)), c.expected) << c.text;
}

TEST(BookkeepingAmounts, FormatsWithTwoDecimalsRoundedHalfAwayFromZero) {
    const QLocale de(QLocale::German, QLocale::Germany), en(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatAmount(12345600, de), QStringLiteral("1.234,56"));
    EXPECT_EQ(formatAmount(12345600, en), QStringLiteral("1,234.56"));
    // -2345650 is -234.565, so the half rounds away from zero to -234,57. -49 is -0.0049 and shows
    // as 0,00 without a sign.
    EXPECT_EQ(formatAmount(-2345650, de), QStringLiteral("-234,57"));
    EXPECT_EQ(formatAmount(-49, de), QStringLiteral("0,00"));
    // plainAmount leaves out the thousands grouping and uses the separator it is given.
    EXPECT_EQ(plainAmount(-12345600, u','), QStringLiteral("-1234,56"));
}

TEST(BookkeepingPeriods, MonthRangeEndsOnTheLastDayOfTheEndMonth) {
    // The arguments are start month, end month and year. February ends on the 29th in 2024 and the
    // 28th in 2026. Month 0, month 13, or a start after the end give no period.
    EXPECT_EQ(periodFor(2, 2, 2024)->to, QDate(2024, 2, 29));
    EXPECT_EQ(periodFor(2, 2, 2026)->to, QDate(2026, 2, 28));
    EXPECT_EQ(periodFor(1, 4, 2026)->to, QDate(2026, 4, 30));
    EXPECT_EQ(periodFor(3, 12, 2026)->from, QDate(2026, 3, 1));
    EXPECT_FALSE(periodFor(0, 2, 2026));
    EXPECT_FALSE(periodFor(1, 13, 2026));
    EXPECT_FALSE(periodFor(5, 4, 2026));
}

TEST(BookkeepingPosting, ExpenseIsStoredNegatedAndIncomeAsTyped) {
    Register r;
    Bookkeeping b(*r.db);
    // Futter is an expense row, so the typed 50 is stored as -50 and the bank goes from 1000 to
    // 950. The income posting then brings it back.
    EXPECT_EQ(b.post(input(r.bank, QDate(2026, 3, 1), QStringLiteral("Futter"), units(50))).stored,
              units(-50));
    EXPECT_EQ(r.balance(r.bank), units(950));
    EXPECT_EQ(b.post(input(r.bank, QDate(2026, 3, 2), QStringLiteral("Welpenverkauf"), units(50))).stored,
              units(50));
    EXPECT_EQ(r.balance(r.bank), units(1000));
    EXPECT_TRUE(b.checkBalances().isEmpty());
}

TEST(BookkeepingPosting, TransferMakesAPairAndDeletingEitherSideRemovesBoth) {
    // Each side is tried on its own fresh register, since deleting either must remove the pair and
    // restore both balances.
    for (bool deleteCounter : {false, true}) {
        Register r;
        Bookkeeping b(*r.db);
        // A category naming another account makes a transfer: -100 leaves the bank and a counter
        // posting of +100 lands on Kasse.
        const PostResult p = b.post(input(r.bank, QDate(2026, 5, 1), QStringLiteral("Kasse"), units(-100)));
        ASSERT_GT(p.counterNumber, 0);
        EXPECT_EQ(r.balance(r.bank), units(900));
        EXPECT_EQ(r.balance(r.cash), units(100));
        Query q(*r.db,
                QStringLiteral("SELECT BuchungsNr, Kontoname, Kategorie, Betrag, Gegenbuchung FROM buchung "
                               "ORDER BY BuchungsNr"));
        q.open();
        ASSERT_EQ(q.recordCount(), 2);
        // Each side's Gegenbuchung holds the other's number, and the counter row carries the
        // bank's name as its category.
        EXPECT_EQ(q.value(0, 4).toLongLong(), p.counterNumber);
        EXPECT_EQ(q.value(1, 1).toInt(), r.cash);
        EXPECT_EQ(q.value(1, 2).toString(), QStringLiteral("Girokonto"));
        EXPECT_EQ(q.value(1, 3).toLongLong(), units(100));
        EXPECT_EQ(q.value(1, 4).toLongLong(), p.number);

        b.deletePosting(deleteCounter ? p.counterNumber : p.number);
        EXPECT_EQ(r.postings(), 0);
        EXPECT_EQ(r.balance(r.bank), units(1000));
        EXPECT_EQ(r.balance(r.cash), 0);
    }
}

TEST(BookkeepingPosting, RefusedPostingChangesNothing) {
    Register r;
    Bookkeeping b(*r.db);
    PostingInput noAmount = input(r.bank, QDate(2026, 1, 1), QStringLiteral("Futter"), 0);
    noAmount.amount.reset();
    // Each refused input breaks one rule: no date, no category, no amount, a transfer onto the
    // posting's own account, or an unknown account number.
    const PostingInput refused[] = {
        input(r.bank, QDate(), QStringLiteral("Futter"), units(5)),
        input(r.bank, QDate(2026, 1, 1), QString(), units(5)),
        noAmount,
        input(r.bank, QDate(2026, 1, 1), QStringLiteral("Girokonto"), units(5)), // onto itself
        input(4711, QDate(2026, 1, 1), QStringLiteral("Futter"), units(5)),
    };
    for (const PostingInput& in : refused)
        EXPECT_THROW(b.post(in), StorageError);
    EXPECT_EQ(r.postings(), 0);
    EXPECT_EQ(r.balance(r.bank), units(1000));
}

TEST(BookkeepingPosting, FailureInsideTheTransactionRollsEverythingBack) {
    for (int failAt : {1, 2, 3, 4}) {
        Register r;
        Bookkeeping b(*r.db);
        // Throwing at each of the four steps in turn shows that no partial state survives at any
        // point and that the transaction is closed afterwards.
        b.stepHook = [failAt](int step) {
            if (step == failAt) throw EngineError(EngineCode::DiskFull, QStringLiteral("Datenträger voll"));
        };
        EXPECT_THROW(b.post(input(r.bank, QDate(2026, 5, 1), QStringLiteral("Kasse"), units(-100))),
                     EngineError);
        EXPECT_EQ(r.postings(), 0) << failAt;
        EXPECT_EQ(r.balance(r.bank), units(1000)) << failAt;
        EXPECT_EQ(r.balance(r.cash), 0) << failAt;
        EXPECT_FALSE(r.db->inTransaction());
    }
}

TEST(BookkeepingBalances, CheckFindsAWrongBalanceAndRecomputeMendsIt) {
    Register r;
    Bookkeeping b(*r.db);
    b.post(input(r.bank, QDate(2026, 5, 1), QStringLiteral("Kasse"), units(-100)));
    // Cash gets 100 from the transfer and loses 12.34, so the recomputed balance is 87.66 while
    // the stored one was zeroed.
    b.post(input(r.cash, QDate(2026, 5, 2), QStringLiteral("Futter"), units(12.34)));
    r.db->exec(QStringLiteral("UPDATE konten SET Kontostand = 0 WHERE Name = 'Kasse'"));
    const QVector<BalanceCheck> wrong = b.checkBalances();
    ASSERT_EQ(wrong.size(), 1);
    EXPECT_EQ(wrong.first().account, r.cash);
    EXPECT_EQ(wrong.first().computed, units(87.66));
    // Returns how many balances it corrected: one now, none on a second run.
    EXPECT_EQ(b.recomputeBalances(), 1);
    EXPECT_TRUE(b.checkBalances().isEmpty());
    EXPECT_EQ(r.balance(r.cash), units(87.66));
    EXPECT_EQ(b.recomputeBalances(), 0);
}

// A helper process posts inside a transaction and is killed there (or while posting in a loop): afterwards
// every stored balance equals the recomputation from the postings, and transfers are whole pairs.
TEST(BookkeepingBalances, KilledProcessNeverLeavesAChangedBalance) {
    for (const char* mode : {"pause", "loop"}) {
        Register r;
        // The helper opens the same data folder, so this connection is closed first and reopened
        // after the kill.
        r.db->close();
        QProcess helper;
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(QStringLiteral(QV_BOOKS_HELPER), {r.dataDir(), QString::fromLatin1(mode)});
        ASSERT_TRUE(helper.waitForStarted(10000));
        QByteArray seen;
        // Stops at the mode's marker or when 20 seconds pass without output; the assertion below
        // only requires that something was read.
        while (!seen.contains(std::strcmp(mode, "pause") == 0 ? "inside" : "posted 20") &&
               helper.waitForReadyRead(20000))
            seen += helper.readAllStandardOutput();
        ASSERT_FALSE(seen.isEmpty()) << mode;
        helper.kill(); // SIGKILL: no cleanup of any kind
        ASSERT_TRUE(helper.waitForFinished(10000));

        r.db = std::make_unique<Database>();
        r.db->open(r.dataDir());
        Bookkeeping b(*r.db);
        EXPECT_TRUE(b.checkBalances().isEmpty()) << mode;
        // Counts transfer rows whose counterpart is missing, does not point back, or does not
        // carry the negated amount.
        Query pairs(*r.db,
                    QStringLiteral("SELECT COUNT(*) FROM buchung a WHERE a.Gegenbuchung > 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM buchung c WHERE c.BuchungsNr = a.Gegenbuchung AND "
                                   "c.Gegenbuchung = a.BuchungsNr AND c.Betrag = -a.Betrag)"));
        pairs.open();
        EXPECT_EQ(pairs.value(0).toInt(), 0) << mode;
        // Killed inside the transaction, the single transfer left no rows; in the loop, at least
        // the twenty reported postings survive.
        if (std::strcmp(mode, "pause") == 0)
            EXPECT_EQ(r.postings(), 0);
        else
            EXPECT_GE(r.postings(), 20);
    }
}

namespace {
// A fixture year: income, expenses on both accounts, a transfer and one posting outside the period.
struct Year : Register {
    // Posting order differs from date order: the cash Futter of 10 February is posted after the
    // bank Futter of 29 February. The Tierarzt posting of 1 March lies outside January to
    // February.
    Year() {
        Bookkeeping b(*db);
        b.post(input(bank, QDate(2024, 1, 15), QStringLiteral("Welpenverkauf"), units(1234.56)));
        b.post(input(bank, QDate(2024, 2, 29), QStringLiteral("Futter"), units(234.50)));
        b.post(input(cash, QDate(2024, 2, 10), QStringLiteral("Futter"), units(0.06)));
        b.post(input(bank, QDate(2024, 2, 1), QStringLiteral("Kasse"), units(-100)));
        b.post(input(bank, QDate(2024, 3, 1), QStringLiteral("Tierarzt"), units(80)));
    }
};
} // namespace

TEST(BookkeepingEvaluations, CategoryEvaluationIncludesTheLeapDay) {
    Year y;
    Bookkeeping b(*y.db);
    const CategoryEvaluation feb = b.categoryEvaluation(QStringLiteral("Futter"), *periodFor(2, 2, 2024));
    // Only the two Futter rows of February count, and the earlier-dated cash row comes first:
    // -234.50 - 0.06 = -234.56.
    ASSERT_EQ(feb.rows.size(), 2);
    EXPECT_EQ(feb.rows[0].accountName, QStringLiteral("Kasse"));
    EXPECT_EQ(feb.rows[1].date, QDate(2024, 2, 29));
    EXPECT_EQ(feb.total, units(-234.56));
    EXPECT_TRUE(b.categoryEvaluation(QStringLiteral("Futter"), *periodFor(3, 12, 2024)).rows.isEmpty());
}

TEST(BookkeepingEvaluations, ProfitAndLossSumsExactlyAndLeavesTransfersOut) {
    Year y;
    Bookkeeping b(*y.db);
    const ProfitAndLoss all = b.profitAndLoss(*periodFor(1, 2, 2024));
    // For January to February the transfer and the March Tierarzt posting stay out. Income is
    // 1234.56, expenses are 234.50 + 0.06 = 234.56 as a positive total, and the balance is
    // 1000.00.
    EXPECT_EQ(all.income.size(), 1);
    EXPECT_EQ(all.expenses.size(), 2);
    EXPECT_EQ(all.incomeTotal, units(1234.56));
    EXPECT_EQ(all.expenseTotal, units(234.56));
    EXPECT_EQ(all.balance(), units(1000));
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatAmount(all.expenseTotal, en), QStringLiteral("234.56"));
    EXPECT_EQ(formatAmount(all.balance(), en), QStringLiteral("1,000.00"));

    // On the cash account alone the incoming transfer is not income, and only the 0.06 Futter
    // remains over the whole year.
    const ProfitAndLoss cashOnly = b.profitAndLoss(*periodFor(1, 12, 2024), y.cash);
    EXPECT_TRUE(cashOnly.income.isEmpty());
    ASSERT_EQ(cashOnly.expenses.size(), 1);
    EXPECT_EQ(cashOnly.expenseTotal, units(0.06));
}

TEST(BookkeepingExport, CsvHasHeaderSemicolonsAndTheChosenDecimalSeparator) {
    Year y;
    Bookkeeping b(*y.db);
    const ProfitAndLoss pl = b.profitAndLoss(*periodFor(1, 2, 2024));
    for (bool comma : {true, false}) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        CsvOptions o;
        o.decimalComma = comma;
        writeCsv(buf, pl, o);
        const QByteArray data = buf.data();
        ASSERT_TRUE(data.startsWith("\xEF\xBB\xBF")) << "UTF-8 byte order mark";
        const QStringList lines =
            QString::fromUtf8(data.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The output holds a header, one income row and two expense rows, each ending in CRLF; the
        // empty description leaves a trailing semicolon.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], QStringLiteral("Art;Buchungs Nr.;Datum;Kontoname;Kategorie;Betrag;Beschreibung"));
        // The decimal comma also switches the date from ISO form to day.month.year.
        EXPECT_EQ(lines[1], comma ? QStringLiteral("Einnahme;1;15.01.2024;Girokonto;Welpenverkauf;1234,56;")
                                  : QStringLiteral("Einnahme;1;2024-01-15;Girokonto;Welpenverkauf;1234.56;"));
        EXPECT_TRUE(lines[3].endsWith(comma ? QStringLiteral(";Futter;-234,50;")
                                            : QStringLiteral(";Futter;-234.50;")))
            << lines[3].toStdString();
    }
    // A description with the separator, quotes and a line break stays one field.
    ProfitAndLoss one;
    // The description holds a pair of quotes, the separator and a line break. The expected field
    // is quoted, with inner quotes doubled and the break kept, and default options write a decimal
    // comma.
    one.income << PostingRow{7,
                             QDate(2024, 1, 1),
                             1,
                             QStringLiteral("Girokonto"),
                             QStringLiteral("Welpenverkauf"),
                             units(1),
                             QStringLiteral("Welpe \"Aika\"; bar\nbezahlt")};
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    writeCsv(buf, one);
    EXPECT_TRUE(QString::fromUtf8(buf.data())
                    .endsWith(QStringLiteral(";1,00;\"Welpe \"\"Aika\"\"; bar\nbezahlt\"\r\n")));
}
