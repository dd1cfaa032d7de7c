#pragma once
// The cash book without a screen: exact amounts, postings and transfers with their balances, the
// recomputation and check of the balances, the two evaluations and their CSV export.
//
// Amounts are counted in ten-thousandths (the register's currency type), never in binary floating
// point. A posting, its counter posting and both balances change in one transaction: a refused or
// interrupted posting leaves every balance as it was.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QIODevice;

namespace qv {

class Database;

namespace books {

// Ten-thousandths of the currency unit.
using Amount = qint64;
constexpr Amount UnitsPerCurrency = 10000;

// Kontoart of a `konten` row.
enum class Kind { Category = 0, Bank = 1, Cash = 2 };

inline const QString Income = QStringLiteral("Einnahme");
inline const QString Expense = QStringLiteral("Ausgabe");

// Reads an amount as users type it: "1.234,56", "1234,56", "1,234.56", "1234.56", "-50", "50 €". With
// only one kind of separator, `decimalPoint` (the locale's) decides, except that a separator followed
// by exactly three digits elsewhere groups thousands. At most four decimals; nothing for no amount.
std::optional<Amount> parseAmount(const QString& text, QChar decimalPoint = QLocale().decimalPoint().at(0));
// The amount with two decimals (rounded half away from zero) in the locale's currency-less format.
QString formatAmount(Amount value, const QLocale& locale = QLocale());
// Two decimals without thousands separators, with the given decimal separator (files for other programs).
QString plainAmount(Amount value, QChar decimalPoint);

// A month range of one year: the first day of the start month to the last day of the end month.
struct Period {
    QDate from, to;
    bool contains(const QDate& d) const { return d >= from && d <= to; }
};
// Nothing for a month outside 1..12, a year outside 1..9999 or an end before the start.
std::optional<Period> periodFor(int fromMonth, int toMonth, int year);

struct PostingInput {
    int account = 0; // LaufendeNummer of the bank account or cash box
    QDate date;
    QString category; // a category's name, or another account's for a transfer
    std::optional<Amount> amount;
    QString description;
};

struct PostResult {
    qint64 number = 0;        // BuchungsNr of the new posting
    qint64 counterNumber = 0; // of the counter posting of a transfer, else 0
    Amount stored = 0;        // the amount as stored (expenses negated)
};

struct PostingRow {
    qint64 number = 0;
    QDate date;
    int account = 0;
    QString accountName;
    QString category;
    Amount amount = 0;
    QString description;
};

struct CategoryEvaluation {
    QVector<PostingRow> rows; // by date and account name
    Amount total = 0;
};

struct ProfitAndLoss {
    QVector<PostingRow> income, expenses; // by date
    Amount incomeTotal = 0;
    Amount expenseTotal = 0; // positive: the expenses with the sign reversed
    Amount balance() const { return incomeTotal - expenseTotal; }
};

struct BalanceCheck {
    int account = 0;
    QString name;
    Amount stored = 0;
    Amount computed = 0; // opening balance plus every posting of the account
};

struct Account {
    int number = 0;
    Kind kind = Kind::Bank;
    QString name;
    Amount opening = 0;
    QDate openedOn;
    Amount balance = 0;
};

class Bookkeeping {
public:
    explicit Bookkeeping(Database& db) : m_db(db) {}

    // Saves a posting on an account. A category that names another account makes a transfer: the
    // counter posting with the opposite amount goes to that account and both point at each other. An
    // expense category stores the amount negated. Missing date, category or amount is refused with the
    // engine's required-field error; a transfer onto the same account is refused too.
    PostResult post(const PostingInput& input);
    // Deletes a posting and, for a transfer, its counter posting; both balances are corrected.
    void deletePosting(qint64 number);

    // Accounts whose stored balance differs from opening balance plus postings (empty: all agree).
    QVector<BalanceCheck> checkBalances() const;
    // Sets every account's balance to opening balance plus postings; returns how many changed.
    int recomputeBalances();
    // Opening balance plus the account's postings (for an account being saved).
    Amount computedBalance(int account, Amount opening) const;

    std::optional<Account> account(int number) const;

    CategoryEvaluation categoryEvaluation(const QString& category, const Period& period) const;
    // account 0: all accounts.
    ProfitAndLoss profitAndLoss(const Period& period, int account = 0) const;

    // Called inside the posting's transaction after each step (1: posting written, 2: balance changed,
    // 3: counter posting written, 4: other balance changed); lets a test stop there.
    std::function<void(int step)> stepHook;

private:
    void step(int n) {
        if (stepHook) stepHook(n);
    }
    QVector<PostingRow> rows(const QString& where, const QVariantMap& params) const;

    Database& m_db;
};

// The CSV for the tax adviser: UTF-8 with a byte order mark, semicolon separated, a header row, dates as
// dd.MM.yyyy with a decimal comma and as yyyy-MM-dd with a decimal point.
struct CsvOptions {
    bool decimalComma = true;
    // Column titles: kind, number, date, account, category, amount, description.
    QStringList header = {QStringLiteral("Art"),         QStringLiteral("Buchungs Nr."),
                          QStringLiteral("Datum"),       QStringLiteral("Kontoname"),
                          QStringLiteral("Kategorie"),   QStringLiteral("Betrag"),
                          QStringLiteral("Beschreibung")};
    QString incomeText = Income;
    QString expenseText = Expense;
};
// Income rows then expense rows, amounts as stored (expenses negative).
void writeCsv(QIODevice& out, const ProfitAndLoss& result, const CsvOptions& options = {});
// The postings of one category (the kind column holds the category).
void writeCsv(QIODevice& out, const CategoryEvaluation& result, const QString& category,
              const CsvOptions& options = {});

} // namespace books
} // namespace qv
