#include "AddressTabs.h"
#include "storage/TableNames.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

namespace qv {

QStringList adrTabTexte(const QStringList& statusGruppen) {
    QStringList t{QStringLiteral("ABC"), QStringLiteral("DEF"), QStringLiteral("GHI"),
                  QStringLiteral("JKL"), QStringLiteral("MNO"), QStringLiteral("PQR"),
                  QStringLiteral("STU"), QStringLiteral("V-Z"), QStringLiteral("Suche"),
                  QStringLiteral("Neu"), QStringLiteral("A-Z")};
    t += statusGruppen.mid(0, adrtab::MaxStatusGruppen);
    return t;
}

AdrTab adrTab(int index, const QStringList& statusGruppen) {
    AdrTab tab;
    const QStringList texte = adrTabTexte(statusGruppen);
    tab.text = texte.value(index);
    tab.index = QStringLiteral("AdrName");
    if (index >= adrtab::ABC && index < adrtab::VZ) {
        // A letter tab runs from its first letter to the next tab's first letter, both as one-letter
        // keys compared over the whole name: "D" itself is in "ABC" and "DEF", "Dachs" only in "DEF".
        tab.art = AdrTab::Art::Bereich;
        tab.von = {QString(QChar(u'A' + 3 * index))};
        tab.bis = {QString(QChar(u'D' + 3 * index))};
    } else if (index == adrtab::VZ) {
        // The last letter tab has no next tab: its end lies behind every name beginning with "Z"
        // (a bare "Z" as the end would leave "Zander" out of every letter tab).
        tab.art = AdrTab::Art::Bereich;
        tab.von = {QStringLiteral("V")};
        tab.bis = {QStringLiteral("Z") + QChar(0xFFFF)};
    } else if (index == adrtab::Suche) {
        tab.art = AdrTab::Art::Suche;
    } else if (index == adrtab::Neu) {
        tab.art = AdrTab::Art::Neu;
    } else if (index >= adrtab::ErsterStatus && index < texte.size()) {
        tab.art = AdrTab::Art::Status;
        tab.index = QStringLiteral("AdrStatusName");
        tab.von = {tab.text};
        tab.bis = {tab.text};
    } else {
        tab.art = AdrTab::Art::Alle;
    }
    return tab;
}

void adrTabAnwenden(Table& adressen, const AdrTab& tab) {
    switch (tab.art) {
    case AdrTab::Art::Bereich:
    case AdrTab::Art::Status:
        if (adressen.indexName() != tab.index) adressen.setIndexName(tab.index);
        adressen.setRange(tab.von, tab.bis);
        break;
    case AdrTab::Art::Alle:
        adressen.cancelRange();
        if (adressen.indexName() != tab.index) adressen.setIndexName(tab.index);
        break;
    case AdrTab::Art::Suche:
    case AdrTab::Art::Neu:
        break; // the window's own steps
    }
}

QStringList statusGruppenLesen(Database& db) {
    Table t(db, qv::tables::statusadressen);
    t.setReadOnly(true);
    t.open();
    QStringList gruppen;
    for (t.first(); !t.eof(); t.next()) {
        const QString s = t.fieldByName(QStringLiteral("Status")).asString();
        if (!s.isEmpty()) gruppen << s;
    }
    t.close();
    return gruppen;
}

AdrTierEntscheidung adrFuerTier(AdressAbsicht absicht, qint64 adresse, int tierStatus) {
    AdrTierEntscheidung e;
    if (absicht == AdressAbsicht::Besitzer && tierStatus == 1)
        return e; // an own animal's owner is the user: whole list, no positioning
    if (adresse > 0)
        e.positionieren = adresse;
    else
        e.tab = adrtab::Neu;
    return e;
}

qint64 adresseGleichenNamens(Database& db, const QString& name, const QString& vorname) {
    Table t(db, qv::tables::adr_dat);
    t.setReadOnly(true);
    t.open();
    t.setIndexName(QStringLiteral("AdrName"));
    const bool found = t.findKey({name, vorname.isEmpty() ? QVariant() : QVariant(vorname)});
    const qint64 nr = found ? t.fieldByName(QStringLiteral("LaufendeNr")).asLargeInt() : 0;
    t.close();
    return nr;
}

} // namespace qv
