/*
 * Rewrites the stored amounts of the cash book and the price table inside one transaction. run
 * walks the accounts in number order. For each one it converts the opening balance and the
 * account's postings dated up to the cut-off, then stores a balance recomputed from them.
 * Afterwards it converts purchase and sale prices in two passes. m_table is set before each stage
 * and cleared only on success, so after a thrown error table() still names the table that was
 * being worked on.
 */
#include "CurrencyConversion.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QVector>
#include <cmath>

namespace qv::books {

namespace {

// Null amounts count as zero, so a missing opening balance converts to 0 and a null posting adds
// nothing to the balance.
Amount amountOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

// llround rounds halves away from zero: with factor 2, 5 becomes 3, -5 becomes -3 and 4 becomes 2.
Amount convertAmount(Amount value, double factor) {
    return Amount(std::llround(double(value) / factor));
}

ConversionResult CurrencyConversion::run(double factor, const QDate& upTo,
                                         const std::function<void(int, int)>& progress) {
    ConversionResult result;
    const QString cutOff = upTo.toString(Qt::ISODate);
    m_db.begin();
    try {
        m_table = tables::konten;
        // Only rows whose Kontoart is set and non-zero are converted; a NULL Kontoart counts as 0,
        // so such a row is left untouched. total comes from this result and is passed to the
        // progress callback.
        Query accounts(m_db, QStringLiteral("SELECT LaufendeNummer, Eroeffnungssaldo FROM %1 "
                                            "WHERE COALESCE(Kontoart, 0) <> 0 ORDER BY LaufendeNummer")
                                 .arg(tables::konten));
        accounts.open();
        const int total = accounts.recordCount();
        for (const QVector<QVariant>& row : accounts.rows()) {
            const int account = row[0].toInt();
            const Amount opening = convertAmount(amountOf(row[1]), factor);

            m_table = tables::buchung;
            Query postings(m_db, QStringLiteral("SELECT BuchungsNr, Buchungsdatum, Betrag FROM %1 "
                                                "WHERE Kontoname = :k ORDER BY BuchungsNr")
                                     .arg(tables::buchung));
            postings.bindValue(QStringLiteral("k"), account);
            postings.open();
            Query update(
                m_db, QStringLiteral("UPDATE %1 SET Betrag = :b WHERE BuchungsNr = :n").arg(tables::buchung));
            // The running balance starts from the opening balance already converted, so the stored
            // balance is in the new currency for every posting converted below.
            Amount balance = opening;
            for (const QVector<QVariant>& p : postings.rows()) {
                Amount amount = amountOf(p[2]);
                // Dates are stored as ISO text, which orders as the dates do.
                if (!p[1].isNull() && p[1].toString() <= cutOff) {
                    amount = convertAmount(amount, factor);
                    update.bindValue(QStringLiteral("b"), amount);
                    update.bindValue(QStringLiteral("n"), p[0]);
                    update.exec();
                    ++result.postings;
                }
                balance += amount;
            }

            m_table = tables::konten;
            Query store(m_db, QStringLiteral("UPDATE %1 SET Eroeffnungssaldo = :o, Kontostand = :s "
                                             "WHERE LaufendeNummer = :k")
                                  .arg(tables::konten));
            store.bindValue(QStringLiteral("o"), opening);
            store.bindValue(QStringLiteral("s"), balance);
            store.bindValue(QStringLiteral("k"), account);
            store.exec();
            ++result.accounts;
            // Called after the account's row is updated, with the number of accounts done so far
            // and the number selected.
            if (progress) progress(result.accounts, total);
        }

        m_table = tables::verkauft;
        // Purchase prices are filtered by their purchase date and sale prices by their sale date.
        // A row can therefore have one price converted and the other not, and a price without its
        // date stays as it is.
        for (const auto& [date, price] :
             {std::pair{QStringLiteral("Gekauftam"), QStringLiteral("Preisgekauft")},
              std::pair{QStringLiteral("Verkauftam"), QStringLiteral("Preisverkauft")}}) {
            Query rows(m_db,
                       QStringLiteral("SELECT LaufendeNummer, %2 FROM %1 WHERE %3 IS NOT NULL AND %3 <= :d "
                                      "AND %2 IS NOT NULL")
                           .arg(tables::verkauft, price, date));
            rows.bindValue(QStringLiteral("d"), cutOff);
            rows.open();
            Query update(m_db, QStringLiteral("UPDATE %1 SET %2 = :p WHERE LaufendeNummer = :n")
                                   .arg(tables::verkauft, price));
            for (const QVector<QVariant>& r : rows.rows()) {
                update.bindValue(QStringLiteral("p"), convertAmount(amountOf(r[1]), factor));
                update.bindValue(QStringLiteral("n"), r[0]);
                update.exec();
                ++result.prices;
            }
        }
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    m_table.clear();
    return result;
}

} // namespace qv::books
