/*
 * Replaces the ancestor-list table in one transaction: drop it if present, create it, insert every
 * row through one prepared statement, commit. Any exception rolls back and is rethrown.
 */
#include "Vorfahrenliste.h"
#include "storage/TableNames.h"

#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <climits>

namespace qv {

void writeAncestorList(Database& db, const QList<TFormInzuchtberechnung::AncestorRow>& rows) {
    db.begin();
    try {
        if (db.tableExists(qv::tables::vorfahrenliste)) db.dropTable(qv::tables::vorfahrenliste);
        db.createTable(qv::tables::vorfahrenliste);
        Query ins(db, QStringLiteral("INSERT INTO %1 (Nummer, Name, Anzahl, Farbe) "
                                     "VALUES (:nummer, :name, :anzahl, :farbe)")
                          .arg(tables::vorfahrenliste));
        for (const auto& z : rows) {
            ins.bindValue(QStringLiteral("nummer"), z.Nummer);
            // The name is required; an ancestor without one is listed by its number.
            ins.bindValue(QStringLiteral("name"),
                          z.Name.isEmpty() ? QStringLiteral("{%1}").arg(z.Nummer) : z.Name.left(50));
            // Counts above int's range are clamped, e.g. 3000000000 is stored as 2147483647. Names
            // are cut to 50 characters, and a missing colour is bound as null.
            ins.bindValue(QStringLiteral("anzahl"), z.Anzahl > Anzahl(INT_MAX) ? INT_MAX : int(z.Anzahl));
            ins.bindValue(QStringLiteral("farbe"), z.Farbe ? QVariant(*z.Farbe) : QVariant());
            ins.exec();
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace qv
