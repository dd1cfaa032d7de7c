#pragma once
// The address search behind TSuchenAdrDlg, without a screen: criteria in, statement and addresses out.
// Every criterion is bound as a parameter; the statement itself is made of fixed pieces only, so a
// quote or a percent sign in what the user typed never changes the query.

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace qv {

class Database;

// What the user typed into the criteria boxes, as typed.
struct AddressSearchCriteria {
    QString name;      // EName
    QString kennel;    // EZwinger
    QString firstName; // Evorname
    QString phone;     // ETelefon
    QString breed;     // ERasse: start of a breed name
    QString postcode;  // EPLZ
    QString city;      // EOrt
    QString land;      // ELand
    QString status;    // ComboBoxStatus

    bool isEmpty() const;
};

// One address as the search result, the reports and the callers of the dialog read it.
struct AddressHit {
    qint64 serialNumber = 0;
    QString name, firstName, kennel, street, postcode, city, phone, fax, land, status, email, homepage, handy,
        salutation, remark;
    QDate birthday;
    qint64 breed = 0;
    QString breedName;
    QString display; // Name + ", " + Vorname (Name alone without a first name), at most 50 characters

    // A value by the field name of the result ("Anzeige", "Strasse", "RasseName", ...); null when unknown.
    QVariant value(const QString& field) const;
};

struct AddressSearchStatement {
    QString sql;
    QVector<QPair<QString, QVariant>> params;
};

class AddressSearch {
public:
    explicit AddressSearch(Database& db);

    // The statement for the criteria. The breed criterion is turned into the codes of every breed
    // whose name begins with it (read here); no such breed gives a condition that matches nothing.
    AddressSearchStatement prepare(const AddressSearchCriteria& criteria) const;
    // Builds and runs the search; returns the number of addresses found. The first is current.
    int run(const AddressSearchCriteria& criteria);
    void close();
    bool isOpen() const { return m_open; }
    // The last run was stopped through the runner; the result is closed.
    bool cancelled() const { return m_cancelled; }

    // Where the search's statement runs: given the work for a database connection, runs it and returns
    // false when it was stopped before its end (a window runs it off its own thread and lets the user
    // stop it). Unset: on the search's own database, here.
    std::function<bool(const std::function<void(Database&)>& work)> runner;

    const QVector<AddressHit>& hits() const { return m_hits; }
    int count() const { return int(m_hits.size()); }
    int current() const { return m_current; } // -1 without a row
    void setCurrent(int row);
    const AddressHit* currentHit() const;
    const AddressSearchStatement& statement() const { return m_statement; }

    // Codes of the breeds whose name begins with the text, in name order.
    QVector<qint64> breedCodes(const QString& breedText) const;
    // One address by its number; nullopt-like empty hit (serialNumber 0) when it does not exist.
    static AddressHit readOne(Database& db, qint64 serialNumber);

    // The LIKE pattern of a criterion: a prefix match. "*" and "%" stand for any text, "?" and "_"
    // for one character; everything else, "\" included, is matched as it stands.
    static QString prefixPattern(const QString& criterion);
    static QString display(const QString& name, const QString& firstName);

private:
    static QVector<AddressHit> read(Database& db, const AddressSearchStatement& st);

    Database& m_db;
    AddressSearchStatement m_statement;
    QVector<AddressHit> m_hits;
    int m_current = -1;
    bool m_open = false;
    bool m_cancelled = false;
};

} // namespace qv
