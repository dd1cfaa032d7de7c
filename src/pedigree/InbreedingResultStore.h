#pragma once
// The screen-free part of the inbreeding dialog: the rules for its entries (generation count, the
// name proposed for a planned mating, the clone cells, the two orders of the ancestor list) and the
// storing and loading of results in the four result tables.

#include "FormInzuchtberechnung.h"

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class Database;

// --- entry rules -------------------------------------------------------------------------------------

// The generation entry after leaving the field: an entry that is not a whole number, or whose lowest
// 8 bits give less than 3, becomes "3" (so 258 becomes "3"); anything else stays as typed.
QString correctedGeneration(const QString& input);
// The name proposed for storing a planned mating: father's name, "_", mother's name.
QString proposedName(const QString& father, const QString& mother);
// A clone list entry split into its two grid cells: "12,50 %/Name" -> ("12,50 %", "Name"); an entry
// without "/" goes whole into the share cell.
QPair<QString, QString> cloneCells(const QString& listEntry);
// The share cell as stored: without its last character (the "%"), read as a number.
double cloneShare(const QString& cell, const QLocale& locale = QLocale());
// The share cell of a stored clone row: the number followed by " %".
QString cloneCell(double percent, const QLocale& locale = QLocale());

// The two orders of the ancestor grid: IndexName (Name;Nummer ascending) and IndexAnzahl
// (Anzahl;Name;Nummer, the whole key descending: most frequent first).
enum class AncestorOrder { Nummer, Name, Anzahl };
void sortAncestors(QList<TFormInzuchtberechnung::AncestorRow>& list, AncestorOrder order);

// --- stored results ----------------------------------------------------------------------------------

struct InbreedingTopRow {
    int Nummern = 0; // row number 1..5
    QString Name;
    QString Anzahl; // the share text
};

struct InbreedingResult {
    int Art = 0; // 0 animal, 1 parents
    QString Name;
    int Nummer = 0;
    QString Vater;
    int VaterNr = 0;
    QString Mutter;
    int MutterNr = 0;
    int Generation = 0;
    QStringList Inzucht;
    QString Prozent;
    QStringList Ahnenverlust;
    QString Stammbaumkomplett;
    QStringList Info;
    QList<InbreedingTopRow> top;          // empty: none stored
    QList<QPair<QString, QString>> clone; // share cell, name cell
    QList<TFormInzuchtberechnung::AncestorRow> ancestors;
};

struct StoredResult {
    int LaufendeNummer = 0;
    QString Name;
    int Generation = 0;
};

class InbreedingResultStore {
public:
    explicit InbreedingResultStore(Database& db) : m_db(db) {}

    // Creates the result tables that are missing.
    void createTables();
    bool leer() const;
    // The stored results in the order of NameGen (name in dictionary order, then G).
    QList<StoredResult> list() const;
    // The stored result with this name and G, 0 when none.
    int find(const QString& name, int generation) const;

    // Stores under e.Name and e.Generation. An existing result of the same name and G is replaced
    // only when ueberschreiben() agrees; its ancestor and clone rows are replaced, its top-animal
    // rows only when withTop is set (the panel shows the engine's live rows). Returns the stored
    // result's LaufendeNummer, 0 when the user declined.
    int speichern(const InbreedingResult& e, bool withTop, const std::function<bool()>& overwrite);
    // A stored result with its detail rows (ancestors in the order of IndexName, clones in stored order
    // at most 255, top-animal rows by Nummern).
    InbreedingResult laden(int serialNumber) const;

private:
    Database& m_db;
};

} // namespace qv
