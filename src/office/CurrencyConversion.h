#pragma once
// The conversion of every amount of the cash book and of the purchase and sale prices into a new
// currency: each amount is divided by a factor and rounded to the register's resolution of a
// ten-thousandth.
//
// Opening balances are always converted, postings and prices only up to a cut-off date (the older
// ones were made in the old currency). An account's balance is then its new opening balance plus
// every posting of the account as it stands after the conversion. The whole conversion is one
// transaction: a failure leaves every amount as it was.

#include "office/Bookkeeping.h"

#include <QDate>
#include <QString>
#include <functional>

namespace qv {

class Database;

namespace books {

// An amount divided by the factor, rounded half away from zero.
Amount convertAmount(Amount value, double factor);

struct ConversionResult {
    int accounts = 0; // bank accounts and cash boxes converted
    int postings = 0; // postings whose amount was divided
    int prices = 0;   // purchase and sale prices divided
};

class CurrencyConversion {
public:
    explicit CurrencyConversion(Database& db) : m_db(db) {}

    // Converts with factor (> 0) every opening balance, and the postings and prices dated on or before
    // upTo. Postings of an account that does not exist stay as they are. progress gets the accounts
    // done and their count after each account. Storage errors are thrown after the rollback; table()
    // then names the table that failed.
    ConversionResult run(double factor, const QDate& upTo,
                         const std::function<void(int, int)>& progress = {});
    const QString& table() const { return m_table; }

private:
    Database& m_db;
    QString m_table;
};

} // namespace books
} // namespace qv
