#pragma once
// The kennel search behind TZwinSuchDlg, without a screen. Each criterion is a prefix match that keeps
// to letter case ("Mei" finds "Meier", "mei" does not); "%" and "_" in a criterion stand for any text
// and for one character. Criteria are bound as parameters: a quote or a percent sign never changes
// the statement. The register's own text comparison ignores case, so the statement only narrows the
// rows by the criterion's text before its first wildcard, and the exact, case-keeping match is
// decided here on what it returns.

#include "office/KennelRegister.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

namespace qv {

class Database;

struct KennelSearchCriteria {
    QString breeder;  // EZuechter
    QString kennel;   // EZwinger
    QString postcode; // EPLZ
    QString city;     // EOrt
    QString breed;    // ERasse
    int category = 0; // Katzenauswahl: 0 all, else one of kennel::Category

    bool isEmpty() const;
};

struct KennelHit {
    qint64 number = 0; // LaufendeNummer
    QString kennel, breeder, postcode, city, land, breed, club, street, colours;
    int category = 0; // with a category criterion: the category found
};

struct KennelSearchStatement {
    QString sql;
    QVector<QPair<QString, QVariant>> params;
};

class KennelSearch {
public:
    explicit KennelSearch(Database& db);

    // The statement for the criteria on a register's tables (one piece per line).
    static KennelSearchStatement prepare(const KennelSearchCriteria& criteria,
                                         const kennel::RegisterTables& register_);
    // Runs the search; returns the number of rows found. The first is current.
    int run(const KennelSearchCriteria& criteria, const kennel::RegisterTables& register_);
    void close();
    bool isOpen() const { return m_open; }

    const QVector<KennelHit>& hits() const { return m_hits; }
    int count() const { return int(m_hits.size()); }
    int current() const { return m_current; }
    void setCurrent(int row);
    const KennelHit* currentHit() const;

    // LIKE with "%" (any text) and "_" (one character) that keeps to letter case.
    static bool likeWithCase(const QString& pattern, const QString& text);
    // Whether a value matches a criterion: empty criteria match everything; otherwise the value (a
    // missing value never matches) begins with the criterion.
    static bool matches(const QString& criterion, const QVariant& value);

private:
    Database& m_db;
    QVector<KennelHit> m_hits;
    int m_current = -1;
    bool m_open = false;
};

} // namespace qv
