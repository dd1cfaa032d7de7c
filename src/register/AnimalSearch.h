#pragma once
// The animal search behind TSuchenDlg, without a screen: criteria in, the statement and the animals
// found out. The statement is put together from fixed pieces only; every criterion the user typed is
// bound as a parameter, so quotes, percent signs or anything else in a name never change the query.

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace qv {

class Database;

// What the user typed into the criteria boxes, as typed.
struct AnimalSearchCriteria {
    QString name;           // EName: catstamm.Name
    QString kennel;         // EZwinger: catstamm.Zwinger
    QString callName;       // Erufname: catstamm.Rufname
    QString breed;          // ERasse: start of a breed name
    QString colour;         // EFarbe: catstamm.FellFarbe
    QString breeder;        // EZuechter: start of the breeder's surname
    QString owner;          // EBesitzer: start of the owner's surname
    QString studBookNumber; // EZbNr: catstamm.Zuchtbuchnummer1
    QString status;         // EStatus: start of a status text
    QString datum;          // EDatum: birth date in the short date format (ISO accepted too)

    bool isEmpty() const;
};

// Restrictions that come from the window the search was opened from, not from the criteria.
struct AnimalSearchFilter {
    enum class Geschlecht { All, Male, Female };
    Geschlecht sex = Geschlecht::All;
    // The animal whose parent is sought: left out by its record number (0: none). Leaving it out by
    // name would hide every namesake as well, and a namesake is a perfectly good parent.
    qint64 withoutAnimal = 0;
};

// Where the search was opened from, as the dialog learns it from its caller.
struct SearchCall {
    // The caller's active control: "SucheVater"/"SucheMutter" (inbreeding dialog, mode 1),
    // "WurfbuchSuche"/"DeckbuchSuche" (animal window, mode 2), "Suchem"/"Suchew" (animal window, mode 3).
    QString activeControl;
    qint64 animalNumber = 0;            // the animal window's current animal (mode 3 and new ancestors)
    QString animalName;                 // its current name
    bool newAncestor = false;           // an ancestor is being entered from the pedigree (NeuausStb)
    QChar vmPointer = QLatin1Char(' '); // "V" father, "M" mother sought for that ancestor
};

// The restriction a mode and its caller ask for: mode 1 by the inbreeding dialog's parent buttons,
// mode 2 by the litter-book (male) and mating-book (female) buttons, mode 3 by the parent buttons
// (also leaving out the animal itself), mode 0 only while a new ancestor is being entered.
AnimalSearchFilter filterFor(quint8 formular, const SearchCall& call);

// One animal found, with the looked-up and computed fields of the result.
struct AnimalHit {
    qint64 serialNumber = 0;
    QString name, kennel, callName, coatColour, studBook1, sex;
    QString bloodGroup, chipNumber; // Blutgruppe, ChipNr (the animal list prints them)
    QDate birthDate;
    qint64 breed = 0, status = 0, breeder = 0, owner = 0, father = 0, mother = 0;

    QString display;    // Name + " / " + Rufname
    QString sexDisplay; // m, w, m/k, w/k
    QString breed1;     // breed name
    QString fatherDisplay, motherDisplay;
    QString breederDisplay; // "Name, Vorname" or the name alone
    QString ownerDisplay;   // own name for status 1, else the owner's
    QString statusDisplay;

    // A field by its name in the result ("Name", "GeschlAnzeige", "Rasse1", ...); null when unknown.
    QVariant value(const QString& field) const;
};

} // namespace qv

// A hit is moved as a block of bytes when the result grows (tens of thousands of rows).
Q_DECLARE_TYPEINFO(qv::AnimalHit, Q_RELOCATABLE_TYPE);

namespace qv {

// The statement of one search.
struct AnimalSearchStatement {
    QString select;  // SELECT ... FROM and the conditions, without the order
    QString orderBy; // the last line, "ORDER BY Zwinger,Name" at first
    QVector<QPair<QString, QVariant>> params;
    // A breeder or owner criterion matched no address: the statement must not run (message 50).
    bool failed = false;
    // A status criterion was given (a list over the result names the status in its heading).
    bool statusCriterion = false;
    // The statement as it runs: the order line, then the record number for animals that agree on
    // every field of the order (the order of the kennel-and-name index, where ties stand by number).
    QString sql() const { return select + QLatin1Char('\n') + orderBy + QStringLiteral(",LaufendeNummer"); }
};

class AnimalSearch {
public:
    explicit AnimalSearch(Database& db);

    // Builds the statement for the criteria and the caller's restriction (reads breeds, addresses
    // and status texts to turn the criteria into numbers).
    AnimalSearchStatement prepare(const AnimalSearchCriteria& criteria,
                                  const AnimalSearchFilter& filter) const;

    // Builds and runs. Returns false, with the result closed, when the statement is marked failed.
    bool run(const AnimalSearchCriteria& criteria, const AnimalSearchFilter& filter = {});
    // Runs a prepared statement (with an order line of the caller's) as run() does.
    bool runStatement(const AnimalSearchStatement& statement);
    // Re-sorts an open result by a grid column, keeping the current animal. False for a column that
    // does not sort (the result is left as it is).
    bool resort(const QString& column);
    void close();
    bool isOpen() const { return m_open; }
    // The last run or re-sort was stopped through the runner; the result is closed.
    bool cancelled() const { return m_cancelled; }

    // Where the search's statements run: given the work for a database connection, runs it and
    // returns false when it was stopped before its end (a window runs it off its own thread and lets
    // the user stop it). Unset: on the search's own database, here.
    std::function<bool(const std::function<void(Database&)>& work)> runner;

    // Runs a prepared statement on a connection and reads the animals with their looked-up texts; the
    // owner of own animals (status 1) is left as stored.
    static QVector<AnimalHit> fetch(Database& db, const AnimalSearchStatement& statement);

    const AnimalSearchStatement& statement() const { return m_statement; }
    const QVector<AnimalHit>& hits() const { return m_hits; }
    int count() const { return int(m_hits.size()); }
    int current() const { return m_current; } // -1 without a row
    void setCurrent(int row);
    const AnimalHit* currentHit() const;

    // The user's own name and first name, shown as owner of own animals (status 1). Unset: the first
    // record of the own-data table EIGEN.
    std::function<QPair<QString, QString>()> ownNameSource;

    // The LIKE pattern of a text criterion: a prefix match in which the user's own "*" and "?" stand
    // for any text and any one character; "%", "_" and "\" typed by the user are matched as they are.
    static QString prefixPattern(const QString& criterion);
    // The ORDER BY line for a grid column; empty for a column that does not sort.
    static QString orderClause(const QString& column);
    static QString sexDisplay(const QString& sex);

private:
    void execute();
    // Whether an address's surname begins with the criterion.
    bool anyAddress(const QString& criterion) const;
    QPair<QString, QString> ownName() const;

    Database& m_db;
    AnimalSearchStatement m_statement;
    QVector<AnimalHit> m_hits;
    int m_current = -1;
    bool m_open = false;
    bool m_cancelled = false;
};

} // namespace qv
