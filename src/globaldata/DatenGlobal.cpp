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
    ItemTitel = 1,
    ItemFarbe = 2,
    ItemAugenfarbe = 3,
    ItemZuchtbuchnr1 = 4,
    ItemZuchtbuchnr2 = 5,
    ItemZuchtbuchnr3 = 6,
    ItemGeburtsdatum = 7,
    ItemZuechter = 8,
    ItemBesitzer = 9,
    ItemFarbcode = 10,
    ItemRasse = 11,
    ItemRassecode = 12,
    ItemShowerfolge = 13,
    ItemRfCode = 14,
    ItemBlutgruppe = 15,
    ItemTests = 16,
    ItemChipnummer = 17,
    ItemGestorben = 18,
    ItemIkAvk = 19,
    ItemMerkmale = 20,
    ItemTaetoNr = 21,
    ItemFellart = 22,
    ItemGekauft = 101,
    ItemVerkauft = 102,
};

int bedeutung(int typ, int item) {
    if (typ != TDatenGlobal::ArtVerpaarung || item < 19) return item;
    switch (item) {
    case 19:
        return ItemGekauft;
    case 20:
        return ItemVerkauft;
    case 21:
        return ItemMerkmale;
    case 22:
        return ItemTaetoNr;
    case 23:
        return ItemFellart;
    }
    return 0;
}

QList<int> ordnungFuer(int typ, const tsysteminfo& info) {
    QList<int> liste;
    auto kopieren = [&liste](const auto& feld) {
        for (quint8 v : feld)
            liste << int(v);
    };
    if (typ == TDatenGlobal::ArtVerpaarung)
        kopieren(info.verpaarungAnzeigeArray);
    else if (typ == TDatenGlobal::ArtDruck || typ == TDatenGlobal::ArtHtml)
        kopieren(info.StammbaumDruckenArray);
    else
        kopieren(info.stammbaumAnzeigeArray);
    return liste;
}

bool istDruck(int typ) {
    return typ == TDatenGlobal::ArtDruck || typ == TDatenGlobal::ArtHtml;
}

// How many item lines an HTML pedigree shows for an ancestor of a generation: all near the
// proband, fewer in generation 4 depending on the page's depth, none further out.
int htmlZeilenErlaubt(int generation, int seitenGenerationen) {
    if (generation >= 5) return 0;
    if (generation == 4) {
        switch (seitenGenerationen) {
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

int monatslaenge(int monat, int jahr) {
    switch (monat) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(jahr) ? 29 : 28;
    default:
        return 31;
    }
}

} // namespace

TDatenGlobal::TDatenGlobal(qv::Database& db, tsysteminfo& info, Anbindung anbindung, QObject* parent)
    : QObject(parent), dbKatze(db, qv::tables::catstamm), dbKatzeTitel(db, qv::tables::catstamm),
      dbTitel(db, qv::tables::titel), dbFarbe(db, qv::tables::farbe), dbRasse(db, qv::tables::rasse),
      dbAugen(db, qv::tables::augen), dbBewertung(db, qv::tables::bewert),
      dbKatzeMerkmal(db, qv::tables::katzemerkmal), dbMerkmale(db, qv::tables::merkmale),
      dbAdrDat(db, qv::tables::adr_dat), dbGekVerk(db, qv::tables::verkauft),
      TableFellart(db, qv::tables::fellart), dbTitelName(db, qv::tables::titelbez),
      dbTitelHund(db, qv::tables::titelhund), DBBild(db, qv::tables::bilder),
      DBFarbeGen(db, qv::tables::farbegen), dbTMP(db, qv::tables::rasseergaenzen), m_db(db), m_info(info),
      m_anbindung(std::move(anbindung)) {
    for (qv::Table* t : {&dbKatze, &dbKatzeTitel, &dbTitel, &dbFarbe, &dbRasse, &dbAugen, &dbBewertung,
                         &dbKatzeMerkmal, &dbMerkmale, &dbAdrDat, &dbGekVerk, &TableFellart, &dbTitelName,
                         &dbTitelHund, &DBBild, &DBFarbeGen, &dbTMP})
        t->setReadOnly(true);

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
    dbAdrDat.onCalcFields = [this](qv::Table& t) { dbAdrDatCalcFields(t); };

    // Title order is the title number (index HundTitel), which is what the composed title shows.
    dbTitelHund.setIndexName(QStringLiteral("HundTitel"));
    dbTitelHund.setMasterSource(&dbKatzeTitel, QStringLiteral("LaufendeNummer"), QStringLiteral("Hund"));
    dbTitelHund.addLookupField(QStringLiteral("Kuerzel"), QStringLiteral("Titel"), QStringLiteral("titelbez"),
                               QStringLiteral("LaufendeNummer"), QStringLiteral("Kuerzel"));

    DBBild.setIndexName(QStringLiteral("IndexKatzeNr"));
    DBBild.setMasterSource(&dbKatze, QStringLiteral("LaufendeNummer"), QStringLiteral("KatzeNr"));

    Dateienoeffnen();
}

TDatenGlobal::~TDatenGlobal() {
    Dateienschliessen();
}

// ---------------------------------------------------------------------------------------------
// tables

void TDatenGlobal::tabelleOeffnen(qv::Table& table) {
    auto melden = [this, &table](const std::exception& e) {
        const qv::TableDef* def = qv::catalogue::find(table.tableName());
        const QString datei = def ? def->fileName : table.tableName();
        if (m_anbindung.fehlerMelden)
            m_anbindung.fehlerMelden(e, datei);
        else
            qWarning("%s: %s", qPrintable(datei), e.what());
    };
    try {
        table.open();
    } catch (const qv::StorageError& e) {
        bool repariert = false;
        if (m_anbindung.oeffnenFehlgeschlagen) {
            try {
                repariert = m_anbindung.oeffnenFehlgeschlagen(*this, table, e);
            } catch (const qv::StorageError& e2) {
                melden(e2);
                return;
            }
        }
        if (!repariert || !table.isOpen()) {
            melden(e);
            return;
        }
    }
    if (m_anbindung.nachOeffnen) {
        try {
            m_anbindung.nachOeffnen(*this, table);
        } catch (const qv::StorageError& e) {
            melden(e);
        }
    }
}

void TDatenGlobal::Dateienoeffnen() {
    // The order of the upgrade steps: animals, titles' animals, colours, breeds, eye colours,
    // pictures, judgings, purchases, traits of animals, traits, addresses, coat types, title names,
    // titles of animals; then the tables no upgrade step touches.
    for (qv::Table* t : {&dbKatze, &dbKatzeTitel, &dbFarbe, &dbRasse, &dbAugen, &DBBild, &dbBewertung,
                         &dbGekVerk, &dbKatzeMerkmal, &dbMerkmale, &dbAdrDat, &TableFellart, &dbTitelName,
                         &dbTitelHund, &dbTitel, &DBFarbeGen})
        if (!t->isOpen()) tabelleOeffnen(*t);
}

void TDatenGlobal::Dateienschliessen() {
    // Details before their masters, so no detail re-reads for a closing master.
    for (qv::Table* t : {&dbTMP, &DBFarbeGen, &DBBild, &dbTitelHund, &dbTitelName, &TableFellart, &dbGekVerk,
                         &dbAdrDat, &dbMerkmale, &dbKatzeMerkmal, &dbBewertung, &dbAugen, &dbRasse, &dbFarbe,
                         &dbTitel, &dbKatzeTitel, &dbKatze}) {
        try {
            t->close();
        } catch (const qv::StorageError& e) {
            qWarning("%s: %s", qPrintable(t->tableName()), e.what());
        }
    }
}

void TDatenGlobal::HaarartErgaenzen() {
    if (m_anbindung.haarartErgaenzen) m_anbindung.haarartErgaenzen(*this);
}

// ---------------------------------------------------------------------------------------------
// small helpers

QString TDatenGlobal::text(int nummer) const {
    return m_anbindung.sprachText ? m_anbindung.sprachText(nummer) : qv::SprachText(nummer);
}

bool TDatenGlobal::englisch() const {
    return m_info.Sprache == TSprache::Englisch;
}

QString TDatenGlobal::Anzeige(const QString& vorname, const QString& name) {
    return vorname.isEmpty() ? name : vorname + QLatin1Char(' ') + name;
}

void TDatenGlobal::dbAdrDatCalcFields(qv::Table& table) {
    table.fieldByName(QStringLiteral("Anzeige"))
        .setValue(Anzeige(table.fieldByName(QStringLiteral("Vorname")).asString(),
                          table.fieldByName(QStringLiteral("Name")).asString()));
}

QString TDatenGlobal::htmlFarbe(int farbe) {
    const int rot = farbe & 0xFF, gruen = (farbe >> 8) & 0xFF, blau = (farbe >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(rot, 2, 16, QLatin1Char('0'))
        .arg(gruen, 2, 16, QLatin1Char('0'))
        .arg(blau, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString TDatenGlobal::feld(const char* name) {
    qv::Field* f = dbKatze.findField(QString::fromUtf8(name));
    return f ? f->asString() : QString();
}

QString TDatenGlobal::datum(const char* name) {
    qv::Field* f = dbKatze.findField(QString::fromUtf8(name));
    return f && !f->isNull() ? f->asString() : QString();
}

// ---------------------------------------------------------------------------------------------
// titles

void TDatenGlobal::GetTitel(int tier, QString& text) {
    text.clear();
    if (!dbKatzeTitel.isOpen() || !dbTitelHund.isOpen() || tier == 0) return;
    if (!dbKatzeTitel.findKey({tier})) return;
    QStringList teile;
    for (dbTitelHund.first(); !dbTitelHund.eof(); dbTitelHund.next()) {
        const QString k = dbTitelHund.fieldByName(QStringLiteral("Kuerzel")).asString();
        if (!k.isEmpty()) teile << k;
    }
    text = teile.join(QLatin1Char('/'));
}

QString TDatenGlobal::GetTitel(int tier) {
    QString t;
    GetTitel(tier, t);
    return t;
}

// ---------------------------------------------------------------------------------------------
// age

QString TDatenGlobal::alterText(int art, const QDate& tod, const QDate& bisIn, const QDate& von,
                                const std::function<QString(int)>& wort) {
    QDate bis = bisIn;
    if (tod.isValid() && bis.isValid() && tod < bis) bis = tod;
    if (!von.isValid() || !bis.isValid()) return {};

    int jahre = 0, monate = 0, wochen = 0, tage = 0;
    if (von < bis) {
        int y1 = von.year(), m1 = von.month();
        const int d1 = von.day();
        const int y2 = bis.year(), m2 = bis.month(), d2 = bis.day();
        if (d2 < d1) {
            // Borrow the rest of the start month; the start moves on by one month.
            tage = monatslaenge(m1, y1) - d1 + d2;
            if (++m1 > 12) {
                m1 = 1;
                ++y1;
            }
        } else {
            tage = d2 - d1;
        }
        if (m2 < m1) {
            monate = m2 - m1 + 12;
            ++y1;
        } else {
            monate = m2 - m1;
        }
        jahre = y2 - y1;
        if (monate != 0 && art != 0) {
            wochen = 0;
        } else {
            wochen = tage / 7;
            tage = tage % 7;
        }
    }

    auto n = [](int v) { return QString::number(v); };
    auto w = [&wort](int nummer) { return wort ? wort(nummer) : QString(); };
    const QChar b = QLatin1Char(' ');
    if (art == 3) {
        QStringList teile;
        if (jahre != 0) teile << n(jahre) + QLatin1Char('J');
        if (monate != 0) teile << n(monate) + QLatin1Char('M');
        return teile.join(b);
    }
    if (jahre != 0) return n(jahre) + b + w(1485) + b + n(monate) + b + w(1486);
    if (monate == 0) return n(wochen) + b + w(1488) + b + n(tage) + b + w(1487);
    if (art != 0) return n(monate) + b + w(1486) + b + n(tage) + b + w(1487);
    return n(monate) + b + w(1486) + b + n(wochen) + b + w(1488);
}

void TDatenGlobal::alterBerechnen(int art, QString& text, const QDate& tod, const QDate& bis,
                                  const QDate& von) {
    text = alterText(art, tod, bis, von, [this](int nummer) { return this->text(nummer); });
}

QString TDatenGlobal::alterBerechnen(int art, const QDate& tod, const QDate& bis, const QDate& von) {
    QString t;
    alterBerechnen(art, t, tod, bis, von);
    return t;
}

// ---------------------------------------------------------------------------------------------
// animal description

QString TDatenGlobal::adresse(const QVariant& nummer) {
    if (!dbAdrDat.isOpen() || nummer.isNull() || nummer.toInt() == 0) return {};
    if (!dbAdrDat.findKey({nummer.toInt()})) return {};
    return dbAdrDat.fieldByName(QStringLiteral("Anzeige")).asString();
}

QString TDatenGlobal::besitzer() {
    if (feld("Status").toInt() != 1) return adresse(dbKatze.fieldByName(QStringLiteral("Besitzer")).value());
    QPair<QString, QString> eigen;
    if (m_anbindung.eigenerName) {
        eigen = m_anbindung.eigenerName();
    } else {
        try {
            const qv::OwnData own = qv::readOwnData(m_db);
            eigen = {own.name, own.firstName};
        } catch (const qv::StorageError& e) {
            qWarning("EIGEN.DB: %s", e.what());
        }
    }
    if (eigen.second.isEmpty()) return eigen.first;
    return eigen.first + QStringLiteral(", ") + eigen.second;
}

QString TDatenGlobal::merkmale() {
    if (!dbKatzeMerkmal.isOpen()) return {};
    QStringList teile;
    for (dbKatzeMerkmal.first(); !dbKatzeMerkmal.eof(); dbKatzeMerkmal.next()) {
        const QString k = dbKatzeMerkmal.fieldByName(QStringLiteral("Kuerzel")).asString();
        // "Stb" marks animals entered from a pedigree; it says nothing about the animal itself.
        if (!k.isEmpty() && k != QLatin1String("Stb")) teile << k;
    }
    return teile.join(QStringLiteral(" / "));
}

QString TDatenGlobal::farbcode(const QString& fellfarbe) {
    if (fellfarbe.isEmpty() || !dbFarbe.isOpen()) return {};
    if (!dbFarbe.findKey({fellfarbe})) return {};
    return dbFarbe.fieldByName(QStringLiteral("Farbnummer")).asString();
}

QString TDatenGlobal::rfCode(const QString& fellfarbe) {
    if (fellfarbe.isEmpty() || !dbFarbe.isOpen()) return {};
    bool gefunden = false;
    const qsizetype zu = fellfarbe.indexOf(QLatin1Char(')'));
    if (fellfarbe.startsWith(QLatin1Char('(')) && zu > 0) {
        // "(info) name": a colour kept apart per breed information.
        const QString info = fellfarbe.mid(1, zu - 1);
        const QString name = fellfarbe.mid(zu + 2);
        gefunden = dbFarbe.locate(QStringLiteral("Farbname;Rasseinfo"), {name, info});
    } else if (rasseOK) {
        gefunden = dbFarbe.findKey({fellfarbe});
    }
    if (!gefunden) return {};
    const QString nummer = dbFarbe.fieldByName(QStringLiteral("Farbnummer")).asString();
    if (nummer.isEmpty()) return {};
    return m_rKurzname.isEmpty() ? nummer : m_rKurzname + QLatin1Char(' ') + nummer;
}

QString TDatenGlobal::augenfarbe(bool ChangeSprache) {
    const QString farbe = feld("Augenfarbe");
    if (farbe.isEmpty() || !ChangeSprache || !dbAugen.isOpen()) return farbe;
    if (dbAugen.findKey({farbe})) {
        const QString eng = dbAugen.fieldByName(QStringLiteral("AugenfarbeEng")).asString();
        if (!eng.isEmpty()) return eng;
    }
    return farbe;
}

QString TDatenGlobal::itemText(int typ, int item, int Generation, bool ChangeSprache,
                               bool rassecodeGewaehlt) {
    // Kinds 4 and 5 put a blank after a label's colon, the screen kinds do not.
    auto label = [this, typ](const char* de, const char* en) {
        QString l = QString::fromUtf8(englisch() ? en : de).trimmed();
        if (istDruck(typ)) l += QLatin1Char(' ');
        return l;
    };
    auto mit = [](const QString& l, const QString& wert) { return wert.isEmpty() ? QString() : l + wert; };

    switch (item) {
    case ItemFarbe: {
        const QString farbe = feld("FellFarbe");
        if (farbe.isEmpty()) return {};
        if (istDruck(typ) && Generation >= 3 && rassecodeGewaehlt && !m_rKurzname.isEmpty())
            return m_rKurzname + QLatin1Char(' ') + farbe;
        return farbe;
    }
    case ItemAugenfarbe:
        if (typ == ArtVerpaarung)
            return mit(QString::fromUtf8(englisch() ? "Eye:" : "A.:"), feld("Augenfarbe"));
        return mit(label("Augen:", "Eye-Colour:"),
                   istDruck(typ) ? augenfarbe(ChangeSprache) : feld("Augenfarbe"));
    case ItemZuchtbuchnr1:
        return feld("Zuchtbuchnummer1");
    case ItemZuchtbuchnr2:
        return feld("Zuchtbuchnummer2");
    case ItemZuchtbuchnr3:
        return feld("Zuchtbuchnummer3");
    case ItemGeburtsdatum:
        return mit(label("gew.: ", "Born:"), datum("GebDatum"));
    case ItemZuechter: {
        const QString l = typ == ArtVerpaarung ? QString::fromUtf8(englisch() ? "B.: " : "Z.: ")
                                               : label("Züchter:", "Breeder:");
        return mit(l, adresse(dbKatze.fieldByName(QStringLiteral("Züchter")).value()));
    }
    case ItemBesitzer: {
        const QString l = typ == ArtVerpaarung ? QString::fromUtf8(englisch() ? "O.: " : "B.: ")
                                               : label("Besitzer:", "Owner:");
        return mit(l, besitzer());
    }
    case ItemFarbcode:
        return mit(label("Farb-Code:", "Colour-Code:"), farbcode(feld("FellFarbe")));
    case ItemRasse:
        if (!rasseOK) return {};
        if (istDruck(typ)) return Generation <= 2 ? mit(label("Rasse: ", "Breed: "), m_rName) : QString();
        return m_rName;
    case ItemRassecode:
        return rasseOK && !istDruck(typ) ? m_rKurzname : QString();
    case ItemShowerfolge:
        if (!dbBewertung.isOpen()) return {};
        dbBewertung.first();
        return dbBewertung.eof() ? QString()
                                 : dbBewertung.fieldByName(QStringLiteral("Bewertung")).asString();
    case ItemRfCode:
        return rfCode(feld("FellFarbe"));
    case ItemBlutgruppe:
        return mit(label("Blutgruppe:", "Blood group:"), feld("Blutgruppe"));
    case ItemTests:
        return feld("Tests");
    case ItemChipnummer:
        return mit(label("Chip-Nr.:", "Chip-No.:"), feld("ChipNr"));
    case ItemGestorben:
        return mit(label("gest.: ", "died: "), datum("Toddatum"));
    case ItemMerkmale:
        return merkmale();
    case ItemTaetoNr:
        return mit(label("Täto-Nr.: ", "Tattoo-No.: "), feld("TaetoNr"));
    case ItemFellart:
        return mit(label("Haarart: ", "Type of coat: "), feld("FellartAnzeige"));
    case ItemGekauft:
        return datum("gekauft");
    case ItemVerkauft:
        return datum("verkauft");
    default: // Titel stands before the name; the inbreeding figures are added by the pedigree windows
        return {};
    }
}

void TDatenGlobal::bildWaehlen(bool gefunden) {
    bild.clear();
    // Without the animal the picture cursor still stands on the previous animal's pictures.
    if (!gefunden || !DBBild.isOpen()) return;
    const int feld2 = dbKatze.fieldByName(QStringLiteral("Feld2")).asInteger();
    QString erste, gewaehlt;
    int position = 0;
    for (DBBild.first(); !DBBild.eof(); DBBild.next()) {
        ++position;
        const QString pfad = DBBild.fieldByName(QStringLiteral("Bildpfad")).asString();
        if (erste.isEmpty() && !pfad.isEmpty() && QFileInfo::exists(pfad)) erste = pfad;
        if (position == feld2) gewaehlt = pfad;
    }
    bild = gewaehlt.isEmpty() ? erste : gewaehlt;
}

void TDatenGlobal::Katzendaten(int typ, int KatzeNr, quint8& TitelNr, bool ChangeSprache, int Generation,
                               bool& TitelVorh, const QString& Zusatz) {
    daten.clear();
    rasseOK = false;
    TitelVorh = false;
    TitelNr = 0;
    m_rName.clear();
    m_rKurzname.clear();

    const bool gefunden = dbKatze.isOpen() && KatzeNr != 0 && dbKatze.findKey({KatzeNr});
    if (gefunden) {
        // Breed.
        const int rasse = dbKatze.fieldByName(QStringLiteral("Rasse")).asInteger();
        if (rasse != 0 && dbRasse.isOpen() && dbRasse.findKey({rasse})) {
            rasseOK = true;
            m_rName = dbRasse.fieldByName(QStringLiteral("RName")).asString();
            m_rKurzname = dbRasse.fieldByName(QStringLiteral("RKurzname")).asString();
        }

        const QList<int> ordnung = ordnungFuer(typ, m_info);
        QString titel;
        if (ordnung.contains(ItemTitel) && !feld("Geschlecht").isEmpty()) {
            const QString t = GetTitel(KatzeNr);
            TitelVorh = !t.isEmpty();
            if (TitelVorh) titel = t + QLatin1Char(' ');
        }

        // Title grade of the cat edition.
        for (const char* f : {"TitelGer1", "TitelUSA1", "TitelUSA3"}) {
            const QString v = feld(f);
            if (!v.isEmpty()) {
                TitelNr = quint8(v.toInt());
                break;
            }
        }

        const QString name = feld("Name");
        const bool gen1 = Generation == 1;
        switch (typ) {
        case ArtDruck:
            if (Generation == 6)
                daten << name + QStringLiteral("   ") + feld("FellFarbe");
            else
                daten << titel + name;
            break;
        case ArtHtml: {
            const int farbe = TitelVorh && m_info.TitelRot ? 0x0000FF : HTMLSchriftfarbe;
            QString zeile = QStringLiteral("<font color=\"%1\">").arg(htmlFarbe(farbe));
            zeile += TitelVorh ? QStringLiteral(" <strong>") + titel : QStringLiteral("<strong>");
            zeile +=
                name + QStringLiteral("</strong>") + (gen1 ? QStringLiteral("</P>") : QStringLiteral("<BR>"));
            daten << zeile;
            break;
        }
        case ArtVerpaarung:
            daten << titel + name;
            break;
        default:
            daten << titel + name + QStringLiteral(" {") + feld("LaufendeNummer") + QLatin1Char('}');
            break;
        }
        if (typ == ArtDruck && (Generation == 1 || Generation == 2)) daten << QStringLiteral(" ");

        const bool rassecodeGewaehlt = ordnung.contains(ItemRassecode);
        const int htmlErlaubt = typ == ArtHtml ? htmlZeilenErlaubt(Generation, HTMLGenerationen) : INT_MAX;
        int htmlZeilen = 0;
        for (int eintrag : ordnung) {
            const int item = bedeutung(typ, eintrag);
            if (item == 0 || item == ItemTitel) continue;
            const QString t = itemText(typ, item, Generation, ChangeSprache, rassecodeGewaehlt);
            if (t.isEmpty()) continue;
            const bool absatz = gen1 && (item == ItemFarbe || item == ItemZuchtbuchnr1);
            if (typ == ArtHtml) {
                if (htmlZeilen >= htmlErlaubt) break;
                daten << t + (absatz ? QStringLiteral("</P>") : QStringLiteral("<BR>"));
                ++htmlZeilen;
            } else if (typ == ArtVerpaarung) {
                daten << QStringLiteral(",  ") + t;
            } else {
                daten << t;
                if (typ == ArtDruck && absatz) daten << QStringLiteral(" ");
            }
        }

        if (typ == ArtStammbaumPopup)
            for (int i = 0; i < daten.size() && i < 8; ++i)
                daten[i] = Zusatz + daten[i];
    }
    bildWaehlen(gefunden);
}

void TDatenGlobal::KatzendatenVerp(int KatzeNr, const QString& Zusatz, bool& TitelVorh) {
    quint8 titelNr = 0;
    Katzendaten(ArtVerpaarung, KatzeNr, titelNr, false, 1, TitelVorh, Zusatz);
}
