#include "AddressTabs.h"
#include "storage/TableNames.h"

#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

namespace qv {

QStringList addressTabTexts(const QStringList& statusGroups) {
    QStringList t{QStringLiteral("ABC"), QStringLiteral("DEF"), QStringLiteral("GHI"),
                  QStringLiteral("JKL"), QStringLiteral("MNO"), QStringLiteral("PQR"),
                  QStringLiteral("STU"), QStringLiteral("V-Z"), QStringLiteral("Suche"),
                  QStringLiteral("Neu"), QStringLiteral("A-Z")};
    t += statusGroups.mid(0, addresstab::MaxStatusGroups);
    return t;
}

AdrTab adrTab(int index, const QStringList& statusGroups) {
    AdrTab tab;
    const QStringList texts = addressTabTexts(statusGroups);
    tab.text = texts.value(index);
    tab.index = QStringLiteral("AdrName");
    if (index >= addresstab::ABC && index < addresstab::VZ) {
        // A letter tab runs from its first letter to the next tab's first letter, both as one-letter
        // keys compared over the whole name: "D" itself is in "ABC" and "DEF", "Dachs" only in "DEF".
        tab.art = AdrTab::Art::Bereich;
        tab.von = {QString(QChar(u'A' + 3 * index))};
        tab.bis = {QString(QChar(u'D' + 3 * index))};
    } else if (index == addresstab::VZ) {
        // The last letter tab has no next tab: its end lies behind every name beginning with "Z"
        // (a bare "Z" as the end would leave "Zander" out of every letter tab).
        tab.art = AdrTab::Art::Bereich;
        tab.von = {QStringLiteral("V")};
        tab.bis = {QStringLiteral("Z") + QChar(0xFFFF)};
    } else if (index == addresstab::Search) {
        tab.art = AdrTab::Art::Search;
    } else if (index == addresstab::New) {
        tab.art = AdrTab::Art::New;
    } else if (index >= addresstab::FirstStatus && index < texts.size()) {
        tab.art = AdrTab::Art::Status;
        tab.index = QStringLiteral("AdrStatusName");
        tab.von = {tab.text};
        tab.bis = {tab.text};
    } else {
        tab.art = AdrTab::Art::All;
    }
    return tab;
}

void applyAddressTab(Table& addresses, const AdrTab& tab) {
    switch (tab.art) {
    case AdrTab::Art::Bereich:
    case AdrTab::Art::Status:
        if (addresses.indexName() != tab.index) addresses.setIndexName(tab.index);
        addresses.setRange(tab.von, tab.bis);
        break;
    case AdrTab::Art::All:
        addresses.cancelRange();
        if (addresses.indexName() != tab.index) addresses.setIndexName(tab.index);
        break;
    case AdrTab::Art::Search:
    case AdrTab::Art::New:
        break; // the window's own steps
    }
}

QStringList readStatusGroups(Database& db) {
    Table t(db, qv::tables::statusadressen);
    t.setReadOnly(true);
    t.open();
    QStringList groups;
    for (t.first(); !t.eof(); t.next()) {
        const QString s = t.fieldByName(QStringLiteral("Status")).asString();
        if (!s.isEmpty()) groups << s;
    }
    t.close();
    return groups;
}

AddressAnimalDecision addressForAnimal(AddressPurpose purpose, qint64 address, int animalStatus) {
    AddressAnimalDecision e;
    if (purpose == AddressPurpose::Besitzer && animalStatus == 1)
        return e; // an own animal's owner is the user: whole list, no positioning
    if (address > 0)
        e.position = address;
    else
        e.tab = addresstab::New;
    return e;
}

qint64 addressWithSameName(Database& db, const QString& name, const QString& firstName) {
    Table t(db, qv::tables::adr_dat);
    t.setReadOnly(true);
    t.open();
    t.setIndexName(QStringLiteral("AdrName"));
    const bool found = t.findKey({name, firstName.isEmpty() ? QVariant() : QVariant(firstName)});
    const qint64 num = found ? t.fieldByName(QStringLiteral("LaufendeNr")).asLargeInt() : 0;
    t.close();
    return num;
}

} // namespace qv
