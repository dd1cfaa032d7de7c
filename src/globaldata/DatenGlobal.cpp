/*
 * Sets up the global data module's table views at construction (read-only, linked by lookup fields
 * and master–detail sources) and then opens them, sending open failures through the optional
 * hooks. Katzendaten is the main path: it positions dbKatze on one animal and loads its breed. It
 * then walks the settings' order array for the output kind and turns each entry, through meaning
 * and itemText, into one line of daten, and finally chooses bild. Detail tables (titles, traits,
 * judgings, pictures) follow their master's cursor, so the helpers that read them rely on dbKatze
 * or dbKatzeTitel having just been positioned. Age texts and HTML colours are computed without any
 * table.
 */
#include "DatenGlobal.h"
#include "storage/TableNames.h"

#include "OwnData.h"

#include "language/LanguageService.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"

#include <QFileInfo>
#include <QtDebug>
#include <climits>

namespace {

// Meaning of an entry of an order array. The pedigree kinds and the matings window number their
// last items differently; both are mapped onto these.
enum Item {
    ItemTitles = 1,
    ItemColour = 2,
    ItemEyeColour = 3,
    ItemStudBook1 = 4,
    ItemStudBook2 = 5,
    ItemStudBook3 = 6,
    ItemBirthDate = 7,
    ItemBreeder = 8,
    ItemOwner = 9,
    ItemColourCode = 10,
    ItemBreed = 11,
    ItemBreedCode = 12,
    ItemShowResults = 13,
    ItemRfCode = 14,
    ItemBloodGroup = 15,
    ItemTests = 16,
    ItemChipNumber = 17,
    ItemDied = 18,
    ItemIkAvk = 19,
    ItemTraits = 20,
    ItemTattoo = 21,
    ItemCoat = 22,
    ItemBought = 101,
    ItemSold = 102,
};

// Maps a raw order-array entry to an Item. Other kinds pass the entry through unchanged, so 0
// stays 0. The matings kind keeps entries below 19 and renumbers 19–23, for example 19 becomes
// ItemBought. Any higher entry gives 0, which the caller skips.
int meaning(int typ, int item) {
    if (typ != TDatenGlobal::KindMating || item < 19) return item;
    switch (item) {
    case 19:
        return ItemBought;
    case 20:
        return ItemSold;
    case 21:
        return ItemTraits;
    case 22:
        return ItemTattoo;
    case 23:
        return ItemCoat;
    }
    return 0;
}

// Copies the order array that the settings hold for the kind. Printed and HTML pedigrees share one
// array, and the three screen pedigree kinds share another.
QList<int> orderFor(int typ, const tsysteminfo& info) {
    QList<int> list;
    auto copyFields = [&list](const auto& feld) {
        for (quint8 v : feld)
            list << int(v);
    };
    if (typ == TDatenGlobal::KindMating)
        copyFields(info.verpaarungAnzeigeArray);
    else if (typ == TDatenGlobal::KindPrint || typ == TDatenGlobal::KindHtml)
        copyFields(info.StammbaumDruckenArray);
    else
        copyFields(info.stammbaumAnzeigeArray);
    return list;
}

bool isPrint(int typ) {
    return typ == TDatenGlobal::KindPrint || typ == TDatenGlobal::KindHtml;
}

// How many item lines an HTML pedigree shows for an ancestor of a generation: all near the
// proband, fewer in generation 4 depending on the page's depth, none further out.
int htmlLinesAllowed(int generation, int pageGenerations) {
    // Generations 1 to 3 get INT_MAX, which means no limit. Generation 4 on a 5-generation page
    // gets 2 lines. Generation 5 and beyond gets 0, so the item loop stops before its first line.
    if (generation >= 5) return 0;
    if (generation == 4) {
        switch (pageGenerations) {
        case 4:
            return 1;
        case 5:
            return 2;
        case 6:
            return 3;
        default:
            return 0;
        }
    }
    return INT_MAX;
}

// Day count of a month, used by alterText when it borrows days. February checks the leap year of
// the year passed in, so February 2020 gives 29.
int monthLength(int month, int year) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

} // namespace

// Each table is a separate cursor. dbKatze and dbKatzeTitel both read catstamm, so positioning
// dbKatzeTitel for titles does not move the dbKatze record that Katzendaten is reading from.
TDatenGlobal::TDatenGlobal(qv::Database& db, tsysteminfo& info, Hooks hooks, QObject* parent)
    : QObject(parent), dbKatze(db, qv::tables::catstamm), dbKatzeTitel(db, qv::tables::catstamm),
      dbTitel(db, qv::tables::titel), dbFarbe(db, qv::tables::farbe), dbRasse(db, qv::tables::rasse),
      dbAugen(db, qv::tables::augen), dbBewertung(db, qv::tables::bewert),
      dbKatzeMerkmal(db, qv::tables::katzemerkmal), dbMerkmale(db, qv::tables::merkmale),
      dbAdrDat(db, qv::tables::adr_dat), dbGekVerk(db, qv::tables::verkauft),
      TableFellart(db, qv::tables::fellart), dbTitelName(db, qv::tables::titelbez),
      dbTitelHund(db, qv::tables::titelhund), DBBild(db, qv::tables::bilder),
      DBFarbeGen(db, qv::tables::farbegen), dbTMP(db, qv::tables::rasseergaenzen), m_db(db), m_info(info),
      m_hooks(std::move(hooks)) {
    // Every view is set read-only before any table is opened.
    for (qv::Table* t : {&dbKatze, &dbKatzeTitel, &dbTitel, &dbFarbe, &dbRasse, &dbAugen, &dbBewertung,
                         &dbKatzeMerkmal, &dbMerkmale, &dbAdrDat, &dbGekVerk, &TableFellart, &dbTitelName,
                         &dbTitelHund, &DBBild, &DBFarbeGen, &dbTMP})
        t->setReadOnly(true);

    // The lookup fields let dbKatze records carry the coat-type name and the bought and sold dates
    // from other tables. itemText reads them through feld and datum.
    dbKatze.addLookupField(QStringLiteral("FellartAnzeige"), QStringLiteral("Fellart"),
                           QStringLiteral("fellart"), QStringLiteral("LaufendeNummer"),
                           QStringLiteral("Bezeichnung"));
    dbKatze.addLookupField(QStringLiteral("gekauft"), QStringLiteral("LaufendeNummer"),
                           QStringLiteral("verkauft"), QStringLiteral("Katze"), QStringLiteral("Gekauftam"));
    dbKatze.addLookupField(QStringLiteral("verkauft"), QStringLiteral("LaufendeNummer"),
                           QStringLiteral("verkauft"), QStringLiteral("Katze"), QStringLiteral("Verkauftam"));

    dbFarbe.setIndexName(QStringLiteral("FarbnameIndex"));
    dbAugen.setIndexName(QStringLiteral("Augenfarbeidx"));
    dbMerkmale.setIndexName(QStringLiteral("Bezeichnung"));

    dbBewertung.setIndexName(QStringLiteral("KatzeIDX"));
    // Sets dbBewertung as a detail of dbKatze: it shows only the judgings whose Katze matches the
    // current animal's LaufendeNummer. That is why ItemShowResults can just take its first record.
    dbBewertung.setMasterSource(&dbKatze, QStringLiteral("LaufendeNummer"), QStringLiteral("Katze"));

    dbKatzeMerkmal.setIndexName(QStringLiteral("Katze"));
    dbKatzeMerkmal.setMasterSource(&dbKatze, QStringLiteral("LaufendeNummer"), QStringLiteral("Katze"));
    dbKatzeMerkmal.addLookupField(QStringLiteral("Farbe"), QStringLiteral("Merkmal"),
                                  QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                  QStringLiteral("farbe"));
    dbKatzeMerkmal.addLookupField(QStringLiteral("Kuerzel"), QStringLiteral("Merkmal"),
                                  QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                  QStringLiteral("Kuerzel"));

    dbAdrDat.addCalculatedField(QStringLiteral("Anzeige"), qv::FieldType::String, 81);
    // The callback captures this. It is safe only because dbAdrDat is a member and so lives no
    // longer than the module.
    dbAdrDat.onCalcFields = [this](qv::Table& t) { dbAdrDatCalcFields(t); };

    // Title order is the title number (index HundTitel), which is what the composed title shows.
    dbTitelHund.setIndexName(QStringLiteral("HundTitel"));
    // Sets dbTitelHund as a detail of dbKatzeTitel, so GetTitel only has to position dbKatzeTitel
    // before walking this table.
    dbTitelHund.setMasterSource(&dbKatzeTitel, QStringLiteral("LaufendeNummer"), QStringLiteral("Hund"));
    dbTitelHund.addLookupField(QStringLiteral("Kuerzel"), QStringLiteral("Titel"), QStringLiteral("titelbez"),
                               QStringLiteral("LaufendeNummer"), QStringLiteral("Kuerzel"));

    DBBild.setIndexName(QStringLiteral("IndexKatzeNr"));
    DBBild.setMasterSource(&dbKatze, QStringLiteral("LaufendeNummer"), QStringLiteral("KatzeNr"));

    // Called last, so the lookups, indexes and master links are all configured before any table
    // opens.
    Dateienoeffnen();
}

TDatenGlobal::~TDatenGlobal() {
    closeFiles();
}

// ---------------------------------------------------------------------------------------------
// tables

void TDatenGlobal::openTable(qv::Table& table) {
    // Reports the catalogue's file name when the table is listed there, otherwise the table name.
    // With no reportError hook the message goes to qWarning.
    auto report = [this, &table](const std::exception& e) {
        const qv::TableDef* def = qv::catalogue::find(table.tableName());
        const QString file = def ? def->fileName : table.tableName();
        if (m_hooks.reportError)
            m_hooks.reportError(e, file);
        else
            qWarning("%s: %s", qPrintable(file), e.what());
    };
    try {
        // On a StorageError, the openFailed hook may repair the table. If the hook itself throws,
        // that second error is reported instead and afterOpen is skipped.
        table.open();
    } catch (const qv::StorageError& e) {
        bool repaired = false;
        if (m_hooks.openFailed) {
            try {
                repaired = m_hooks.openFailed(*this, table, e);
            } catch (const qv::StorageError& e2) {
                report(e2);
                return;
            }
        }
        // The first error is reported unless the hook says it repaired the table and the table
        // really is open now.
        if (!repaired || !table.isOpen()) {
            report(e);
            return;
        }
    }
    // Runs both after a plain successful open and after a repair. A failure here is reported, but
    // the table stays open.
    if (m_hooks.afterOpen) {
        try {
            m_hooks.afterOpen(*this, table);
        } catch (const qv::StorageError& e) {
            report(e);
        }
    }
}

// Tables that are already open are skipped, so calling this again only retries the ones that
// failed.
void TDatenGlobal::Dateienoeffnen() {
    // The order of the upgrade steps: animals, titles' animals, colours, breeds, eye colours,
    // pictures, judgings, purchases, traits of animals, traits, addresses, coat types, title names,
    // titles of animals; then the tables no upgrade step touches.
    for (qv::Table* t : {&dbKatze, &dbKatzeTitel, &dbFarbe, &dbRasse, &dbAugen, &DBBild, &dbBewertung,
                         &dbGekVerk, &dbKatzeMerkmal, &dbMerkmale, &dbAdrDat, &TableFellart, &dbTitelName,
                         &dbTitelHund, &dbTitel, &DBFarbeGen})
        if (!t->isOpen()) openTable(*t);
}

void TDatenGlobal::closeFiles() {
    // Details before their masters, so no detail re-reads for a closing master.
    for (qv::Table* t : {&dbTMP, &DBFarbeGen, &DBBild, &dbTitelHund, &dbTitelName, &TableFellart, &dbGekVerk,
                         &dbAdrDat, &dbMerkmale, &dbKatzeMerkmal, &dbBewertung, &dbAugen, &dbRasse, &dbFarbe,
                         &dbTitel, &dbKatzeTitel, &dbKatze}) {
        // Each close is wrapped on its own, so a failing table is logged and the rest still close.
        try {
            t->close();
        } catch (const qv::StorageError& e) {
            qWarning("%s: %s", qPrintable(t->tableName()), e.what());
        }
    }
}

void TDatenGlobal::HaarartErgaenzen() {
    if (m_hooks.completeCoat) m_hooks.completeCoat(*this);
}

// ---------------------------------------------------------------------------------------------
// small helpers

QString TDatenGlobal::text(int number) const {
    // Falls back to the run's language service when no languageText hook is given.
    return m_hooks.languageText ? m_hooks.languageText(number) : qv::SprachText(number);
}

bool TDatenGlobal::english() const {
    return m_info.Sprache == TSprache::Englisch;
}

QString TDatenGlobal::Anzeige(const QString& firstName, const QString& name) {
    // For example, first name "Jo" and name "Smith" give "Jo Smith", and an empty first name gives
    // just "Smith".
    return firstName.isEmpty() ? name : firstName + QLatin1Char(' ') + name;
}

void TDatenGlobal::dbAdrDatCalcFields(qv::Table& table) {
    table.fieldByName(QStringLiteral("Anzeige"))
        .setValue(Anzeige(table.fieldByName(QStringLiteral("Vorname")).asString(),
                          table.fieldByName(QStringLiteral("Name")).asString()));
}

QString TDatenGlobal::htmlColour(int colour) {
    // Red sits in the low byte, so 0x0000FF gives "#FF0000" and the default 0 gives "#000000".
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString TDatenGlobal::feld(const char* name) {
    // Reads from the current dbKatze record. A field that does not exist gives an empty string.
    qv::Field* f = dbKatze.findField(QString::fromUtf8(name));
    return f ? f->asString() : QString();
}

QString TDatenGlobal::datum(const char* name) {
    qv::Field* f = dbKatze.findField(QString::fromUtf8(name));
    // Unlike feld, a null value (an unset date) also gives an empty string, so mit drops the line.
    return f && !f->isNull() ? f->asString() : QString();
}

// ---------------------------------------------------------------------------------------------
// titles

void TDatenGlobal::GetTitel(int tier, QString& text) {
    text.clear();
    // Leaves the text empty when a table is closed, for animal 0, and when the animal is not
    // found.
    if (!dbKatzeTitel.isOpen() || !dbTitelHund.isOpen() || tier == 0) return;
    if (!dbKatzeTitel.findKey({tier})) return;
    QStringList parts;
    // Walks the titles of the positioned animal in HundTitel order, skipping empty abbreviations.
    // For example, "CH" and "GC" give "CH/GC".
    for (dbTitelHund.first(); !dbTitelHund.eof(); dbTitelHund.next()) {
        const QString k = dbTitelHund.fieldByName(QStringLiteral("Kuerzel")).asString();
        if (!k.isEmpty()) parts << k;
    }
    text = parts.join(QLatin1Char('/'));
}

QString TDatenGlobal::GetTitel(int tier) {
    QString t;
    GetTitel(tier, t);
    return t;
}

// ---------------------------------------------------------------------------------------------
// age

QString TDatenGlobal::alterText(int art, const QDate& tod, const QDate& until, const QDate& von,
                                const std::function<QString(int)>& word) {
    QDate bis = until;
    // The age ends at the date of death only when that date comes before bis. Either bound missing
    // gives an empty text.
    if (tod.isValid() && bis.isValid() && tod < bis) bis = tod;
    if (!von.isValid() || !bis.isValid()) return {};

    int years = 0, months = 0, weeks = 0, days = 0;
    if (von < bis) {
        int y1 = von.year(), m1 = von.month();
        const int d1 = von.day();
        const int y2 = bis.year(), m2 = bis.month(), d2 = bis.day();
        // Example: von 2019-11-20, bis 2021-02-10. Since 10 < 20, days = 30 − 20 + 10 = 20 and the
        // start moves on to December. Since 2 < 12, months = 2 and the start year moves on to
        // 2020, so years = 1.
        if (d2 < d1) {
            // Borrow the rest of the start month; the start moves on by one month.
            days = monthLength(m1, y1) - d1 + d2;
            if (++m1 > 12) {
                m1 = 1;
                ++y1;
            }
        } else {
            days = d2 - d1;
        }
        // When the end month lies before the start month, 12 months are borrowed and the start
        // year moves forward by one.
        if (m2 < m1) {
            months = m2 - m1 + 12;
            ++y1;
        } else {
            months = m2 - m1;
        }
        years = y2 - y1;
        // For young animals (art ≠ 0) that have months, the days are kept whole. Otherwise the
        // days split into weeks and a remainder, for example 20 days give 2 weeks and 6 days.
        if (months != 0 && art != 0) {
            weeks = 0;
        } else {
            weeks = days / 7;
            days = days % 7;
        }
    }

    auto n = [](int v) { return QString::number(v); };
    auto w = [&word](int number) { return word ? word(number) : QString(); };
    const QChar b = QLatin1Char(' ');
    // The short form lists only the non-zero parts, so the example above gives "1J 2M", and an age
    // under a month gives an empty text.
    if (art == 3) {
        QStringList parts;
        if (years != 0) parts << n(years) + QLatin1Char('J');
        if (months != 0) parts << n(months) + QLatin1Char('M');
        return parts.join(b);
    }
    // With years present, only years and months are shown, and the weeks and days are dropped. The
    // words come from the numbers 1485–1488 through the word callback, and are empty without one.
    if (years != 0) return n(years) + b + w(1485) + b + n(months) + b + w(1486);
    if (months == 0) return n(weeks) + b + w(1488) + b + n(days) + b + w(1487);
    if (art != 0) return n(months) + b + w(1486) + b + n(days) + b + w(1487);
    // Adults with months show months and weeks; the leftover days are not shown.
    return n(months) + b + w(1486) + b + n(weeks) + b + w(1488);
}

void TDatenGlobal::alterBerechnen(int art, QString& text, const QDate& tod, const QDate& bis,
                                  const QDate& von) {
    text = alterText(art, tod, bis, von, [this](int number) { return this->text(number); });
}

QString TDatenGlobal::alterBerechnen(int art, const QDate& tod, const QDate& bis, const QDate& von) {
    QString t;
    alterBerechnen(art, t, tod, bis, von);
    return t;
}

// ---------------------------------------------------------------------------------------------
// animal description

QString TDatenGlobal::address(const QVariant& number) {
    // A null or zero address number gives empty. Otherwise the text is the calculated Anzeige
    // field filled by dbAdrDatCalcFields.
    if (!dbAdrDat.isOpen() || number.isNull() || number.toInt() == 0) return {};
    if (!dbAdrDat.findKey({number.toInt()})) return {};
    return dbAdrDat.fieldByName(QStringLiteral("Anzeige")).asString();
}

QString TDatenGlobal::owner() {
    // A Status other than 1 uses the animal's owner address. Status 1 uses the user's own name
    // instead.
    if (feld("Status").toInt() != 1) return address(dbKatze.fieldByName(QStringLiteral("Besitzer")).value());
    QPair<QString, QString> ownAddress;
    // The hook takes precedence. Otherwise the own-data table is read, and a storage error is only
    // logged, which leaves the owner empty.
    if (m_hooks.ownNameSource) {
        ownAddress = m_hooks.ownNameSource();
    } else {
        try {
            const qv::OwnData own = qv::readOwnData(m_db);
            ownAddress = {own.name, own.firstName};
        } catch (const qv::StorageError& e) {
            qWarning("EIGEN.DB: %s", e.what());
        }
    }
    // The name comes first, then ", " and the first name when there is one.
    if (ownAddress.second.isEmpty()) return ownAddress.first;
    return ownAddress.first + QStringLiteral(", ") + ownAddress.second;
}

QString TDatenGlobal::merkmale() {
    if (!dbKatzeMerkmal.isOpen()) return {};
    QStringList parts;
    // Walks the traits of the current animal through the detail link to dbKatze and joins their
    // abbreviations with " / ".
    for (dbKatzeMerkmal.first(); !dbKatzeMerkmal.eof(); dbKatzeMerkmal.next()) {
        const QString k = dbKatzeMerkmal.fieldByName(QStringLiteral("Kuerzel")).asString();
        // "Stb" marks animals entered from a pedigree; it says nothing about the animal itself.
        if (!k.isEmpty() && k != QLatin1String("Stb")) parts << k;
    }
    return parts.join(QStringLiteral(" / "));
}

QString TDatenGlobal::colourCode(const QString& coatColour) {
    if (coatColour.isEmpty() || !dbFarbe.isOpen()) return {};
    // Looks up the colour by name on FarbnameIndex. An unknown colour gives an empty text, and so
    // no line.
    if (!dbFarbe.findKey({coatColour})) return {};
    return dbFarbe.fieldByName(QStringLiteral("Farbnummer")).asString();
}

QString TDatenGlobal::rfCode(const QString& coatColour) {
    if (coatColour.isEmpty() || !dbFarbe.isOpen()) return {};
    bool gefunden = false;
    const qsizetype closing = coatColour.indexOf(QLatin1Char(')'));
    // A colour stored as "(info) name" is located by name and breed information together. For
    // example, "(X) red" gives info "X" and name "red", because mid(closing + 2) skips ") ".
    if (coatColour.startsWith(QLatin1Char('(')) && closing > 0) {
        // "(info) name": a colour kept apart per breed information.
        const QString info = coatColour.mid(1, closing - 1);
        const QString name = coatColour.mid(closing + 2);
        gefunden = dbFarbe.locate(QStringLiteral("Farbname;Rasseinfo"), {name, info});
    } else if (rasseOK) {
        gefunden = dbFarbe.findKey({coatColour});
    }
    if (!gefunden) return {};
    const QString number = dbFarbe.fieldByName(QStringLiteral("Farbnummer")).asString();
    if (number.isEmpty()) return {};
    // The number is prefixed by the breed's short name when the breed has one.
    return m_rShortName.isEmpty() ? number : m_rShortName + QLatin1Char(' ') + number;
}

QString TDatenGlobal::eyeColour(bool ChangeSprache) {
    const QString colour = feld("Augenfarbe");
    if (colour.isEmpty() || !ChangeSprache || !dbAugen.isOpen()) return colour;
    // With ChangeSprache set, the English name from augen.db is used when the colour is listed and
    // its English name is not empty. Otherwise the stored colour is returned.
    if (dbAugen.findKey({colour})) {
        const QString eng = dbAugen.fieldByName(QStringLiteral("AugenfarbeEng")).asString();
        if (!eng.isEmpty()) return eng;
    }
    return colour;
}

QString TDatenGlobal::itemText(int typ, int item, int Generation, bool ChangeSprache, bool breedCodeChosen) {
    // Kinds 4 and 5 put a blank after a label's colon, the screen kinds do not.
    auto label = [this, typ](const char* de, const char* en) {
        // Trimming removes the blanks the German labels carry. For example, "gew.: " becomes
        // "gew.:" on screen and "gew.: " again on print.
        QString l = QString::fromUtf8(english() ? en : de).trimmed();
        if (isPrint(typ)) l += QLatin1Char(' ');
        return l;
    };
    // Returns empty when the value is empty, so the caller drops the whole line, label included.
    auto mit = [](const QString& l, const QString& value) { return value.isEmpty() ? QString() : l + value; };

    switch (item) {
    case ItemColour: {
        const QString colour = feld("FellFarbe");
        if (colour.isEmpty()) return {};
        // From generation 3 outward, print kinds put the breed's short name before the colour, but
        // only if breed codes are part of the order.
        if (isPrint(typ) && Generation >= 3 && breedCodeChosen && !m_rShortName.isEmpty())
            return m_rShortName + QLatin1Char(' ') + colour;
        return colour;
    }
    case ItemEyeColour:
        if (typ == KindMating) return mit(QString::fromUtf8(english() ? "Eye:" : "A.:"), feld("Augenfarbe"));
        return mit(label("Augen:", "Eye-Colour:"),
                   isPrint(typ) ? eyeColour(ChangeSprache) : feld("Augenfarbe"));
    case ItemStudBook1:
        return feld("Zuchtbuchnummer1");
    case ItemStudBook2:
        return feld("Zuchtbuchnummer2");
    case ItemStudBook3:
        return feld("Zuchtbuchnummer3");
    case ItemBirthDate:
        return mit(label("gew.: ", "Born:"), datum("GebDatum"));
    case ItemBreeder: {
        const QString l = typ == KindMating ? QString::fromUtf8(english() ? "B.: " : "Z.: ")
                                            : label("Züchter:", "Breeder:");
        return mit(l, address(dbKatze.fieldByName(QStringLiteral("Züchter")).value()));
    }
    case ItemOwner: {
        const QString l =
            typ == KindMating ? QString::fromUtf8(english() ? "O.: " : "B.: ") : label("Besitzer:", "Owner:");
        return mit(l, owner());
    }
    case ItemColourCode:
        return mit(label("Farb-Code:", "Colour-Code:"), colourCode(feld("FellFarbe")));
    case ItemBreed:
        if (!rasseOK) return {};
        // Printed pedigrees show the breed only for generations 1 and 2.
        if (isPrint(typ)) return Generation <= 2 ? mit(label("Rasse: ", "Breed: "), m_rName) : QString();
        return m_rName;
    case ItemBreedCode:
        return rasseOK && !isPrint(typ) ? m_rShortName : QString();
    case ItemShowResults:
        if (!dbBewertung.isOpen()) return {};
        // Shows only the first judging of the animal, in KatzeIDX order.
        dbBewertung.first();
        return dbBewertung.eof() ? QString()
                                 : dbBewertung.fieldByName(QStringLiteral("Bewertung")).asString();
    case ItemRfCode:
        return rfCode(feld("FellFarbe"));
    case ItemBloodGroup:
        return mit(label("Blutgruppe:", "Blood group:"), feld("Blutgruppe"));
    case ItemTests:
        return feld("Tests");
    case ItemChipNumber:
        return mit(label("Chip-Nr.:", "Chip-No.:"), feld("ChipNr"));
    case ItemDied:
        return mit(label("gest.: ", "died: "), datum("Toddatum"));
    case ItemTraits:
        return merkmale();
    case ItemTattoo:
        return mit(label("Täto-Nr.: ", "Tattoo-No.: "), feld("TaetoNr"));
    case ItemCoat:
        return mit(label("Haarart: ", "Type of coat: "), feld("FellartAnzeige"));
    case ItemBought:
        return datum("gekauft");
    case ItemSold:
        return datum("verkauft");
    // Covers ItemTitles and ItemIkAvk too; Katzendaten handles titles before it asks for items.
    default: // Titel stands before the name; the inbreeding figures are added by the pedigree windows
        return {};
    }
}

void TDatenGlobal::choosePicture(bool gefunden) {
    // bild is cleared first, so an animal without pictures gets an empty path.
    bild.clear();
    // Without the animal the picture cursor still stands on the previous animal's pictures.
    if (!gefunden || !DBBild.isOpen()) return;
    // Feld2 is the 1-based position of the chosen picture among the animal's pictures. A path at
    // that position is taken even if its file is missing.
    const int field2 = dbKatze.fieldByName(QStringLiteral("Feld2")).asInteger();
    QString first, chosen;
    int position = 0;
    for (DBBild.first(); !DBBild.eof(); DBBild.next()) {
        ++position;
        const QString path = DBBild.fieldByName(QStringLiteral("Bildpfad")).asString();
        // Keeps the first path whose file exists, to use when Feld2 gives no path (for example
        // when it is 0).
        if (first.isEmpty() && !path.isEmpty() && QFileInfo::exists(path)) first = path;
        if (position == field2) chosen = path;
    }
    bild = chosen.isEmpty() ? first : chosen;
}

void TDatenGlobal::Katzendaten(int typ, int KatzeNr, quint8& TitelNr, bool ChangeSprache, int Generation,
                               bool& TitelVorh, const QString& Zusatz) {
    // All output state is reset first, so an unknown animal leaves daten empty, rasseOK false and
    // TitelNr 0.
    daten.clear();
    rasseOK = false;
    TitelVorh = false;
    TitelNr = 0;
    m_rName.clear();
    m_rShortName.clear();

    const bool gefunden = dbKatze.isOpen() && KatzeNr != 0 && dbKatze.findKey({KatzeNr});
    if (gefunden) {
        // Breed.
        const int breed = dbKatze.fieldByName(QStringLiteral("Rasse")).asInteger();
        // The breed is loaded before any item because itemText and rfCode read rasseOK and the
        // breed names.
        if (breed != 0 && dbRasse.isOpen() && dbRasse.findKey({breed})) {
            rasseOK = true;
            m_rName = dbRasse.fieldByName(QStringLiteral("RName")).asString();
            m_rShortName = dbRasse.fieldByName(QStringLiteral("RKurzname")).asString();
        }

        const QList<int> order = orderFor(typ, m_info);
        QString title;
        // Titles are looked up only when the order shows them and the animal has a sex entered.
        if (order.contains(ItemTitles) && !feld("Geschlecht").isEmpty()) {
            const QString t = GetTitel(KatzeNr);
            TitelVorh = !t.isEmpty();
            if (TitelVorh) title = t + QLatin1Char(' ');
        }

        // Title grade of the cat edition.
        for (const char* f : {"TitelGer1", "TitelUSA1", "TitelUSA3"}) {
            // The first non-empty field of the three gives TitelNr. quint8 keeps only the low
            // byte, so 300 would become 44, and text that is not a number gives 0.
            const QString v = feld(f);
            if (!v.isEmpty()) {
                TitelNr = quint8(v.toInt());
                break;
            }
        }

        const QString name = feld("Name");
        const bool gen1 = Generation == 1;
        switch (typ) {
        case KindPrint:
            // Generation 6 prints the name and coat colour on one line without a title.
            if (Generation == 6)
                daten << name + QStringLiteral("   ") + feld("FellFarbe");
            else
                daten << title + name;
            break;
        case KindHtml: {
            // With TitelRot set, animals with titles take 0x0000FF, which htmlColour turns into
            // red. Other animals use the window's font colour.
            const int colour = TitelVorh && m_info.TitelRot ? 0x0000FF : HtmlFontColour;
            QString row = QStringLiteral("<font color=\"%1\">").arg(htmlColour(colour));
            // The lines are markup: the animal's own texts are escaped.
            row +=
                TitelVorh ? QStringLiteral(" <strong>") + title.toHtmlEscaped() : QStringLiteral("<strong>");
            row += name.toHtmlEscaped() + QStringLiteral("</strong>") +
                   (gen1 ? QStringLiteral("</P>") : QStringLiteral("<BR>"));
            daten << row;
            break;
        }
        case KindMating:
            daten << title + name;
            break;
        default:
            // The screen pedigree kinds add the animal's number in braces.
            daten << title + name + QStringLiteral(" {") + feld("LaufendeNummer") + QLatin1Char('}');
            break;
        }
        // Generations 1 and 2 of the printed pedigree get a blank line after the name.
        if (typ == KindPrint && (Generation == 1 || Generation == 2)) daten << QStringLiteral(" ");

        const bool breedCodeChosen = order.contains(ItemBreedCode);
        // Gives the HTML line cap; the other kinds have no cap.
        const int htmlAllowed = typ == KindHtml ? htmlLinesAllowed(Generation, HtmlGenerations) : INT_MAX;
        int htmlLines = 0;
        for (int listEntry : order) {
            const int item = meaning(typ, listEntry);
            // Entries that map to nothing, and the title (which is already in the name line), are
            // skipped.
            if (item == 0 || item == ItemTitles) continue;
            const QString t = itemText(typ, item, Generation, ChangeSprache, breedCodeChosen);
            if (t.isEmpty()) continue;
            // Only for the proband do the colour and first stud-book lines end a paragraph, or add
            // a blank line on print.
            const bool lineBreak = gen1 && (item == ItemColour || item == ItemStudBook1);
            if (typ == KindHtml) {
                // Stops at the cap from htmlLinesAllowed. Only lines that are actually written
                // count toward it.
                if (htmlLines >= htmlAllowed) break;
                daten << t.toHtmlEscaped() + (lineBreak ? QStringLiteral("</P>") : QStringLiteral("<BR>"));
                ++htmlLines;
            } else if (typ == KindMating) {
                // The matings kind makes each item a comma-led fragment for the caller to join
                // after the name.
                daten << QStringLiteral(",  ") + t;
            } else {
                daten << t;
                if (typ == KindPrint && lineBreak) daten << QStringLiteral(" ");
            }
        }

        // Only the first 8 lines get the prefix.
        if (typ == KindPedigreePopup)
            for (int i = 0; i < daten.size() && i < 8; ++i)
                daten[i] = Zusatz + daten[i];
    }
    // Called even when the animal is not found, so bild is cleared.
    choosePicture(gefunden);
}

void TDatenGlobal::KatzendatenVerp(int KatzeNr, const QString& Zusatz, bool& TitelVorh) {
    quint8 titleNumber = 0;
    // Uses generation 1 and the German eye colour. The title grade is thrown away.
    Katzendaten(KindMating, KatzeNr, titleNumber, false, 1, TitelVorh, Zusatz);
}
