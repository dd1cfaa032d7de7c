/*
 * Keeps the cash book's money as whole ten-thousandths. parseAmount turns typed text into an
 * Amount; cents, formatAmount and plainAmount round it back to two decimals; periodFor builds the
 * month ranges the evaluations filter on. Bookkeeping::post and deletePosting each change postings
 * and account balances inside one database transaction, which is rolled back and rethrown on any
 * exception, and noteChange is called only after a commit. checkBalances and recomputeBalances
 * compare each stored balance with computedBalance, and both evaluations read their postings
 * through the shared rows query. The CSV helpers write the header row first, then one row per
 * posting through csvRow.
 */
#include "Bookkeeping.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/TableNames.h"

#include <QIODevice>
#include <QStringConverter>
#include <QTextStream>
#include <limits>

namespace qv::books {

namespace {

// Four decimals match UnitsPerCurrency of 10000, so a typed fraction padded to four digits is
// already a count of ten-thousandths.
constexpr int MaxDecimals = 4;
// The largest accepted whole part, 99999999999999, times 10000 plus 9999 stays under 10^18, below
// the qint64 maximum of about 9.22 × 10^18.
constexpr int MaxWholeDigits = 14; // far beyond any cash book, far below the 64-bit limit

// An empty string counts as not all digits, so an empty whole part or thousands group is refused
// by every caller.
bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// Whole part written with thousands separators: "1.234.567" (first group 1-3 digits, then groups of 3).
std::optional<QString> ungroup(const QString& whole, QChar sep) {
    // "1.234.567" split on '.' gives "1", "234" and "567", which join to "1234567". "12.34" fails
    // on its two-digit second group, and ".234" fails on its empty first group. A string without
    // the separator passes through when it is all digits.
    const QStringList groups = whole.split(sep);
    if (groups.size() == 1) return allDigits(whole) ? std::optional<QString>(whole) : std::nullopt;
    if (groups.first().size() > 3 || !allDigits(groups.first())) return std::nullopt;
    for (int i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3 || !allDigits(groups[i])) return std::nullopt;
    return groups.join(QString());
}

// The decimal comma flag also picks the date form, so one file holds either German dates with
// comma amounts or ISO dates with point amounts.
QString dateText(const QDate& d, bool german) {
    return d.toString(german ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy-MM-dd"));
}

// Only a field holding the separator, a quote or a line break is quoted, with inner quotes
// doubled: a"b becomes "a""b".
QString csvField(const QString& s) {
    if (!s.contains(u';') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r')) return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Every row ends with CR LF, whatever the platform.
void csvRow(QTextStream& ts, const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    ts << out.join(u';') << "\r\n";
}

// The kind text fills the first column, and date and amount follow the decimalComma choice.
// Amounts are written as stored, so expenses come out negative.
void csvPostings(QTextStream& ts, const QVector<PostingRow>& rows, const QString& kind, const CsvOptions& o) {
    const QChar point = o.decimalComma ? u',' : u'.';
    for (const PostingRow& r : rows)
        csvRow(ts, {kind, QString::number(r.number), dateText(r.date, o.decimalComma), r.accountName,
                    r.category, plainAmount(r.amount, point), r.description});
}

// Sets UTF-8 with a byte order mark and writes the header before any posting row, so both writeCsv
// overloads call it first.
QTextStream& openCsv(QTextStream& ts, const CsvOptions& o) {
    ts.setEncoding(QStringConverter::Utf8);
    ts.setGenerateByteOrderMark(true);
    csvRow(ts, o.header);
    return ts;
}

// Throws the engine's required-field error naming the field; post uses it before touching the
// database.
[[noreturn]] void required(const QString& field) {
    throw EngineError(EngineCode::RequiredField,
                      QStringLiteral("Feld '%1' muss einen Wert haben").arg(field));
}

// A NULL column reads as 0, so a missing balance or amount counts as zero in every sum and
// comparison.
qint64 intValue(const QVariant& v) {
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

std::optional<Amount> parseAmount(const QString& text, QChar decimalPoint) {
    // The euro sign and plain, no-break and narrow no-break spaces are removed anywhere in the
    // text, so "50 €" reads as "50".
    QString s = text.trimmed();
    s.remove(QChar(0x20AC)); // €
    s.remove(u' ');
    s.remove(QChar(0x00A0));
    s.remove(QChar(0x202F));
    if (s.isEmpty()) return std::nullopt;
    // One leading '-', '+' or U+2212 minus sets the sign; a lone sign leaves nothing and is
    // refused. Example: "-50 €" becomes "50", which is 500000 and is returned as -500000.
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+') || s.startsWith(QChar(0x2212))) {
        negative = s.front() != u'+';
        s.remove(0, 1);
    }
    if (s.isEmpty()) return std::nullopt;

    const int lastDot = s.lastIndexOf(u'.');
    const int lastComma = s.lastIndexOf(u',');
    QString whole = s, fraction;
    // With both separators the later one is decimal. In "1.234,56" the comma comes last, giving
    // fraction "56" and whole ungroup("1.234") = "1234", so 12345600 ten-thousandths; "1,234.56"
    // works the other way round.
    if (lastDot >= 0 && lastComma >= 0) {
        // Both kinds: the last one is the decimal separator, the other groups thousands.
        const bool commaDecimal = lastComma > lastDot;
        const int at = commaDecimal ? lastComma : lastDot;
        fraction = s.mid(at + 1);
        const auto w = ungroup(s.left(at), commaDecimal ? u'.' : u',');
        if (!w) return std::nullopt;
        whole = *w;
    } else if (lastDot >= 0 || lastComma >= 0) {
        const QChar sep = lastDot >= 0 ? u'.' : u',';
        const int at = lastDot >= 0 ? lastDot : lastComma;
        const bool repeated = s.indexOf(sep) != at;
        const int after = int(s.size()) - at - 1;
        const bool grouping = repeated || (sep != decimalPoint && after == 3);
        if (grouping) {
            const auto w = ungroup(s, sep);
            if (!w) return std::nullopt;
            whole = *w;
        } else {
            whole = s.left(at);
            fraction = s.mid(at + 1);
            if (whole.isEmpty()) whole = QStringLiteral("0");
        }
    }
    // The fraction may be empty, as in "12,". Leading zeros are dropped before the length check,
    // so "000012" is accepted as 12.
    if (!allDigits(whole)) return std::nullopt;
    if (!fraction.isEmpty() && !allDigits(fraction)) return std::nullopt;
    if (fraction.size() > MaxDecimals) return std::nullopt;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.size() > MaxWholeDigits) return std::nullopt;
    Amount value = whole.toLongLong() * UnitsPerCurrency;
    // A short fraction is padded on the right: "1,5" gives 1 × 10000 + 5000 = 15000.
    if (!fraction.isEmpty()) value += fraction.leftJustified(MaxDecimals, u'0').toLongLong();
    return negative ? -value : value;
}

namespace {
// Whole currency units and cents, rounded half away from zero.
std::pair<qint64, int> cents(Amount value) {
    // Works on the magnitude and leaves the sign to the caller. 12345 (1.2345) becomes (12345 +
    // 50) / 100 = 123 cents, split into 1 and 23; 12350 becomes 124 cents, so halves round away
    // from zero for either sign.
    const qint64 magnitude = value < 0 ? -value : value;
    const qint64 c = (magnitude + 50) / 100;
    return {c / 100, int(c % 100)};
}
} // namespace

// Whole units get the locale's grouping and decimal point. The minus sign is added only when the
// rounded value is not zero, so -49 shows as zero without a sign.
QString formatAmount(Amount value, const QLocale& locale) {
    const auto [whole, cent] = cents(value);
    QString s = locale.toString(whole) + locale.decimalPoint() +
                QStringLiteral("%1").arg(qlonglong(cent), 2, 10, QChar(u'0'));
    if (value < 0 && (whole != 0 || cent != 0)) s.prepend(locale.negativeSign());
    return s;
}

// Same rounding and sign rule as formatAmount, but with no grouping and the given decimal
// separator.
QString plainAmount(Amount value, QChar decimalPoint) {
    const auto [whole, cent] = cents(value);
    QString s =
        QString::number(whole) + decimalPoint + QStringLiteral("%1").arg(qlonglong(cent), 2, 10, QChar(u'0'));
    if (value < 0 && (whole != 0 || cent != 0)) s.prepend(u'-');
    return s;
}

// The end date is the last day of the end month in that year: months 1 to 2 of 2024 give
// 2024-01-01 to 2024-02-29. An end month before the start month, such as 5 to 3, gives nothing.
std::optional<Period> periodFor(int fromMonth, int toMonth, int year) {
    if (fromMonth < 1 || fromMonth > 12 || toMonth < 1 || toMonth > 12 || year < 1 || year > 9999)
        return std::nullopt;
    Period p;
    p.from = QDate(year, fromMonth, 1);
    const QDate last(year, toMonth, 1);
    p.to = QDate(year, toMonth, last.daysInMonth());
    if (p.to < p.from) return std::nullopt;
    return p;
}

std::optional<Account> Bookkeeping::account(int number) const {
    Query q(m_db, QStringLiteral("SELECT LaufendeNummer, Kontoart, Name, Eroeffnungssaldo, Zum, Kontostand "
                                 "FROM %1 WHERE LaufendeNummer = :n")
                      .arg(tables::konten));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    // No row with that number gives nothing. Zum is read as ISO date text, and NULL opening
    // balance or balance as zero.
    if (q.isEmpty()) return std::nullopt;
    Account a;
    a.number = q.value(0).toInt();
    a.kind = Kind(q.value(1).toInt());
    a.name = q.value(2).toString();
    a.opening = intValue(q.value(3));
    a.openedOn = QDate::fromString(q.value(4).toString(), Qt::ISODate);
    a.balance = intValue(q.value(5));
    return a;
}

PostResult Bookkeeping::post(const PostingInput& in) {
    // The three required-field checks run in this order before any query, so a posting missing
    // both date and amount reports the date.
    if (!in.date.isValid()) required(QStringLiteral("Buchungsdatum"));
    if (in.category.trimmed().isEmpty()) required(QStringLiteral("Kategorie"));
    if (!in.amount) required(QStringLiteral("Betrag"));
    const std::optional<Account> own = account(in.account);
    // The account must exist and must not be a Kontoart 0 (category) row; a category number is
    // refused like a missing account.
    if (!own || own->kind == Kind::Category)
        throw DatabaseError(QStringLiteral("Konto %1 nicht gefunden").arg(in.account));

    // The category by name among all rows (categories and accounts alike), the first in name order.
    Query find(m_db, QStringLiteral("SELECT LaufendeNummer, Kontoart, EinAus FROM %1 WHERE Name = :n "
                                    "ORDER BY LaufendeNummer")
                         .arg(tables::konten));
    find.bindValue(QStringLiteral("n"), in.category);
    find.open();
    // Only the row with the lowest LaufendeNummer of that name counts. A row with Kontoart above 0
    // is an account, so the posting becomes a transfer and keeps its sign. A category whose EinAus
    // is the expense word stores the amount negated, and an unknown name is stored as typed with
    // no transfer. Example: 100,00 on an expense category stores -1000000.
    int other = 0;
    Amount amount = *in.amount;
    if (!find.isEmpty()) {
        if (intValue(find.value(1)) > 0)
            other = find.value(0).toInt();
        else if (find.value(2).toString() == Expense)
            amount = -amount;
    }
    // Without a transfer, other stays 0. A transfer onto the posting's own account is refused
    // here, before the transaction starts.
    if (other == in.account)
        throw DatabaseError(
            QStringLiteral("Eine Umbuchung braucht ein anderes Konto als '%1'").arg(own->name));

    PostResult result;
    result.stored = amount;
    // Everything up to the commit runs in one transaction. stepHook is called inside it, so an
    // exception from the hook rolls back every step done so far.
    m_db.begin();
    try {
        Query ins(m_db,
                  QStringLiteral("INSERT INTO %1 (Kontoname, Buchungsdatum, Kategorie, Betrag, Beschreibung, "
                                 "Gegenbuchung) VALUES (:k, :d, :c, :b, :t, 0)")
                      .arg(tables::buchung));
        ins.bindValue(QStringLiteral("k"), in.account);
        ins.bindValue(QStringLiteral("d"), in.date.toString(Qt::ISODate));
        // The category is cut to 30 characters when stored, while the lookup above used the full
        // text. An empty description is stored as NULL.
        ins.bindValue(QStringLiteral("c"), in.category.left(30));
        ins.bindValue(QStringLiteral("b"), amount);
        ins.bindValue(QStringLiteral("t"), in.description.isEmpty() ? QVariant() : QVariant(in.description));
        ins.exec();
        result.number = ins.lastInsertId();
        step(1);

        // COALESCE turns a NULL balance into 0 before the amount is added.
        Query bal(m_db, QStringLiteral("UPDATE %1 SET Kontostand = COALESCE(Kontostand, 0) + :b "
                                       "WHERE LaufendeNummer = :k")
                            .arg(tables::konten));
        bal.bindValue(QStringLiteral("b"), amount);
        bal.bindValue(QStringLiteral("k"), in.account);
        bal.exec();
        step(2);

        // The counter posting goes to the other account with the opposite amount and the own
        // account's name as its category. Example: 50,00 posted on account 1 with account 2 as
        // category gives account 1 +500000 and account 2 -500000.
        if (other) {
            Query counter(m_db, QStringLiteral("INSERT INTO %1 (Kontoname, Buchungsdatum, Kategorie, Betrag, "
                                               "Gegenbuchung) VALUES (:k, :d, :c, :b, :g)")
                                    .arg(tables::buchung));
            counter.bindValue(QStringLiteral("k"), other);
            counter.bindValue(QStringLiteral("d"), in.date.toString(Qt::ISODate));
            counter.bindValue(QStringLiteral("c"), own->name);
            counter.bindValue(QStringLiteral("b"), -amount);
            // The counter posting points back at the first posting at once. The first posting was
            // written with 0 and gets the counter's number only in the link update below.
            counter.bindValue(QStringLiteral("g"), result.number);
            counter.exec();
            result.counterNumber = counter.lastInsertId();
            step(3);

            // The balance update is reused for the other account, with fresh bindings.
            bal.clearBindings();
            bal.bindValue(QStringLiteral("b"), -amount);
            bal.bindValue(QStringLiteral("k"), other);
            bal.exec();
            step(4);

            Query link(
                m_db,
                QStringLiteral("UPDATE %1 SET Gegenbuchung = :g WHERE BuchungsNr = :n").arg(tables::buchung));
            link.bindValue(QStringLiteral("g"), result.counterNumber);
            link.bindValue(QStringLiteral("n"), result.number);
            link.exec();
        }
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    m_db.noteChange();
    return result;
}

void Bookkeeping::deletePosting(qint64 number) {
    // Gives the posting's account and stored amount, or nothing when the number is unknown.
    const auto read = [this](qint64 n) -> std::optional<std::pair<int, Amount>> {
        Query q(m_db, QStringLiteral("SELECT Kontoname, Betrag, Gegenbuchung FROM %1 WHERE BuchungsNr = :n")
                          .arg(tables::buchung));
        q.bindValue(QStringLiteral("n"), n);
        q.open();
        if (q.isEmpty()) return std::nullopt;
        return std::make_pair(q.value(0).toInt(), Amount(intValue(q.value(1))));
    };
    // Subtracts the stored amount from the account's balance before deleting the row, reversing
    // what post added.
    const auto remove = [this](qint64 n, int account, Amount amount) {
        Query bal(m_db, QStringLiteral("UPDATE %1 SET Kontostand = COALESCE(Kontostand, 0) - :b "
                                       "WHERE LaufendeNummer = :k")
                            .arg(tables::konten));
        bal.bindValue(QStringLiteral("b"), amount);
        bal.bindValue(QStringLiteral("k"), account);
        bal.exec();
        Query del(m_db, QStringLiteral("DELETE FROM %1 WHERE BuchungsNr = :n").arg(tables::buchung));
        del.bindValue(QStringLiteral("n"), n);
        del.exec();
    };

    Query q(m_db, QStringLiteral("SELECT Gegenbuchung FROM %1 WHERE BuchungsNr = :n").arg(tables::buchung));
    q.bindValue(QStringLiteral("n"), number);
    q.open();
    // An unknown number returns without opening a transaction and without a change notice.
    if (q.isEmpty()) return;
    const qint64 counterNumber = intValue(q.value(0));
    const auto own = read(number);
    m_db.begin();
    try {
        // Both halves of a transfer point at each other, so deleting either one also removes the
        // other and corrects both balances. A counter posting that is already gone is skipped.
        if (counterNumber > 0 && counterNumber != number)
            if (const auto counter = read(counterNumber))
                remove(counterNumber, counter->first, counter->second);
        remove(number, own->first, own->second);
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    m_db.noteChange();
}

Amount Bookkeeping::computedBalance(int account, Amount opening) const {
    // Starts from the given opening balance and adds every posting of the account, whatever its
    // date; NULL amounts count as 0.
    Query q(m_db, QStringLiteral("SELECT Betrag FROM %1 WHERE Kontoname = :k").arg(tables::buchung));
    q.bindValue(QStringLiteral("k"), account);
    q.open();
    Amount sum = opening;
    for (const auto& row : q.rows())
        sum += intValue(row[0]);
    return sum;
}

QVector<BalanceCheck> Bookkeeping::checkBalances() const {
    // Only rows with Kontoart above 0 are checked.
    Query q(m_db, QStringLiteral("SELECT LaufendeNummer, Name, Eroeffnungssaldo, Kontostand FROM %1 "
                                 "WHERE Kontoart > 0 ORDER BY LaufendeNummer")
                      .arg(tables::konten));
    q.open();
    QVector<BalanceCheck> wrong;
    for (const auto& row : q.rows()) {
        BalanceCheck c;
        c.account = row[0].toInt();
        c.name = row[1].toString();
        c.stored = intValue(row[3]);
        c.computed = computedBalance(c.account, intValue(row[2]));
        // A NULL stored balance reads as 0 and could match a computed 0, so it is listed
        // explicitly.
        if (c.stored != c.computed || row[3].isNull()) wrong << c;
    }
    return wrong;
}

int Bookkeeping::recomputeBalances() {
    const QVector<BalanceCheck> wrong = checkBalances();
    // Only the listed accounts are rewritten, in one transaction. With none listed, no transaction
    // is opened and 0 is returned.
    if (wrong.isEmpty()) return 0;
    m_db.begin();
    try {
        Query up(
            m_db,
            QStringLiteral("UPDATE %1 SET Kontostand = :b WHERE LaufendeNummer = :k").arg(tables::konten));
        for (const BalanceCheck& c : wrong) {
            up.clearBindings();
            up.bindValue(QStringLiteral("b"), c.computed);
            up.bindValue(QStringLiteral("k"), c.account);
            up.exec();
        }
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    m_db.noteChange();
    return int(wrong.size());
}

QVector<PostingRow> Bookkeeping::rows(const QString& where, const QVariantMap& params) const {
    // where is pasted into the statement as SQL text, and params are bound by name. The LEFT JOIN
    // keeps postings whose account row is gone, with an empty account name. Dates are stored as
    // ISO text, so text order is date order.
    Query q(m_db, QStringLiteral("SELECT b.BuchungsNr, b.Buchungsdatum, b.Kontoname, a.Name, b.Kategorie, "
                                 "b.Betrag, b.Beschreibung FROM %1 b LEFT JOIN %2 a ON a.LaufendeNummer = "
                                 "b.Kontoname WHERE %3 ORDER BY b.Buchungsdatum, a.Name, b.BuchungsNr")
                      .arg(tables::buchung, tables::konten, where));
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bindValue(it.key(), it.value());
    q.open();
    QVector<PostingRow> out;
    out.reserve(q.recordCount());
    for (const auto& r : q.rows()) {
        PostingRow p;
        p.number = r[0].toLongLong();
        p.date = QDate::fromString(r[1].toString(), Qt::ISODate);
        p.account = r[2].toInt();
        p.accountName = r[3].toString();
        p.category = r[4].toString();
        p.amount = intValue(r[5]);
        p.description = r[6].toString();
        out << p;
    }
    return out;
}

CategoryEvaluation Bookkeeping::categoryEvaluation(const QString& category, const Period& period) const {
    CategoryEvaluation e;
    // Matches the category name exactly and includes both period ends; the ISO date strings
    // compare in calendar order. The total keeps the stored signs, so an expense category totals
    // negative.
    e.rows = rows(QStringLiteral("b.Kategorie = :c AND b.Buchungsdatum >= :f AND b.Buchungsdatum <= :t"),
                  {{QStringLiteral("c"), category},
                   {QStringLiteral("f"), period.from.toString(Qt::ISODate)},
                   {QStringLiteral("t"), period.to.toString(Qt::ISODate)}});
    for (const PostingRow& r : e.rows)
        e.total += r.amount;
    return e;
}

ProfitAndLoss Bookkeeping::profitAndLoss(const Period& period, int account) const {
    const auto list = [&](const QString& direction) {
        // Keeps postings whose category names a Kontoart 0 row with the given EinAus word.
        // Postings whose category is only an account's name, as both halves of a transfer have,
        // are left out.
        QString where = QStringLiteral("b.Kategorie IN (SELECT c.Name FROM %1 c WHERE c.Kontoart = 0 AND "
                                       "c.EinAus = :e) AND b.Buchungsdatum >= :f AND b.Buchungsdatum <= :t")
                            .arg(tables::konten);
        QVariantMap p{{QStringLiteral("e"), direction},
                      {QStringLiteral("f"), period.from.toString(Qt::ISODate)},
                      {QStringLiteral("t"), period.to.toString(Qt::ISODate)}};
        // An account of 0 means all accounts; any other number keeps that account's postings only.
        if (account) {
            where += QStringLiteral(" AND b.Kontoname = :k");
            p.insert(QStringLiteral("k"), account);
        }
        return rows(where, p);
    };
    ProfitAndLoss r;
    r.income = list(Income);
    r.expenses = list(Expense);
    for (const PostingRow& p : r.income)
        r.incomeTotal += p.amount;
    // Expenses are stored negative, so subtracting makes the total positive: -30 and -20 give 50,
    // and balance() is income minus 50.
    for (const PostingRow& p : r.expenses)
        r.expenseTotal -= p.amount;
    return r;
}

void writeCsv(QIODevice& out, const ProfitAndLoss& result, const CsvOptions& options) {
    QTextStream ts(&out);
    openCsv(ts, options);
    // Income rows come before expense rows, each tagged with the option's kind text. The stream
    // flushes to the device when it is destroyed at the end.
    csvPostings(ts, result.income, options.incomeText, options);
    csvPostings(ts, result.expenses, options.expenseText, options);
}

void writeCsv(QIODevice& out, const CategoryEvaluation& result, const QString& category,
              const CsvOptions& options) {
    QTextStream ts(&out);
    openCsv(ts, options);
    // The category name fills the kind column of every row.
    csvPostings(ts, result.rows, category, options);
}

} // namespace qv::books
