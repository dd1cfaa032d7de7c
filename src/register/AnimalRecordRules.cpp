#include "AnimalRecordRules.h"

#include "globaldata/DatenGlobal.h"

namespace qv::animalrules {

AlterAnzeige alterAnzeige(const QDate& gebDatum, const QDate& todDatum, int status, const QDate& heute,
                          const WortNachNummer& wort) {
    AlterAnzeige a;
    if (!gebDatum.isValid()) return a;
    // A deceased animal without a death date has no end date and so no age.
    QDate bis;
    if (todDatum.isValid())
        bis = todDatum;
    else if (status != 4)
        bis = heute;
    const QString text = TDatenGlobal::alterText(0, todDatum, bis, gebDatum, wort);
    const int jahre = jahreAus(text, wort ? wort(1485) : QString());
    if (!todDatum.isValid() && status != 4 && jahre <= HoechstalterJahre) {
        a.alterAkt = text;
        return a;
    }
    a.todZeigen = true;
    if (todDatum.isValid()) a.alter = text;
    return a;
}

int jahreAus(const QString& alterText, const QString& wortJahre) {
    const QString marke = QLatin1Char(' ') + wortJahre;
    const int pos = wortJahre.isEmpty() ? -1 : alterText.indexOf(marke);
    if (pos <= 0) return 0;
    bool ok = false;
    const int jahre = alterText.left(pos).trimmed().toInt(&ok);
    return ok ? jahre : 0;
}

QString fensterTitel(const QString& name, const QString& gebDatumText, const QString& farbe) {
    QString t = name;
    if (!gebDatumText.isEmpty()) t += QStringLiteral(", ") + gebDatumText;
    if (!farbe.isEmpty()) t += QStringLiteral(", ") + farbe;
    return t;
}

const QStringList& duplizierFelder() {
    static const QStringList felder{
        QStringLiteral("Geschlecht"), QStringLiteral("GebDatum"), QStringLiteral("FellFarbe"),
        QStringLiteral("Augenfarbe"), QStringLiteral("Vater"),    QStringLiteral("Mutter"),
        QStringLiteral("Züchter"),    QStringLiteral("Besitzer"), QStringLiteral("Name"),
        QStringLiteral("Zwinger"),    QStringLiteral("Rasse"),    QStringLiteral("Status"),
        QStringLiteral("Wurfzahl"),   QStringLiteral("TaetoNr"),  QStringLiteral("Fellart"),
        QStringLiteral("Rute"),
    };
    return felder;
}

QString kopieName(const QString& name, int sprachBasis) {
    return name + (sprachBasis == 0 ? QStringLiteral(" Kopie") : QStringLiteral(" Copy"));
}

PostSchritt postPruefung(const PostEingabe& e) {
    if (e.neu && e.name.trimmed().isEmpty())
        return e.neuausStb ? PostSchritt::OhneNameVorfahre : PostSchritt::OhneName;
    if (e.geschlecht.trimmed().isEmpty()) return PostSchritt::OhneGeschlecht;
    if (!e.speichern) return PostSchritt::Rueckfrage;
    return PostSchritt::Posten;
}

int meldungsNummer(PostSchritt s) {
    switch (s) {
    case PostSchritt::OhneNameVorfahre:
        return 217;
    case PostSchritt::OhneName:
        return 148;
    case PostSchritt::OhneGeschlecht:
        return 169;
    case PostSchritt::Rueckfrage:
        return 29;
    case PostSchritt::Posten:
        break;
    }
    return 0;
}

QString nameVorname(const QString& name, const QString& vorname) {
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

QStringList adressBlock(const Adresse& a) {
    QStringList zeilen;
    auto zeile = [&zeilen](const QString& z) {
        if (!z.trimmed().isEmpty()) zeilen << z;
    };
    zeile(a.name);
    zeile(a.strasse);
    QString ort = a.plz.isEmpty() ? a.ort : a.plz + QLatin1Char(' ') + a.ort;
    const int landLaenge = int(a.land.trimmed().size());
    if (landLaenge >= 1 && landLaenge <= 3) ort = a.land.trimmed() + QLatin1Char('-') + ort;
    zeile(ort);
    zeile(a.telefon);
    if (landLaenge > 3) zeile(a.land);
    return zeilen;
}

QString bemerkungVorschau(const QString& bemerkung) {
    if (bemerkung.trimmed().isEmpty()) return {};
    QString rest = bemerkung;
    QString vorschau;
    for (int stueck = 0; stueck < 6 && !rest.isEmpty(); ++stueck) {
        const int blank = int(rest.indexOf(QLatin1Char(' ')));
        if (blank < 0) {
            vorschau += rest.left(20);
            rest.clear();
            break;
        }
        vorschau += rest.left(blank + 1);
        rest = rest.mid(blank + 1);
    }
    vorschau = vorschau.trimmed();
    if (vorschau.size() < bemerkung.trimmed().size()) vorschau += QStringLiteral(" ...");
    return vorschau;
}

Markierung markierung(const QList<Merkmal>& merkmale, std::optional<int> topFarbe, bool merkmalVorTop) {
    Markierung m;
    QStringList kuerzel;
    for (int i = 0; i < merkmale.size(); ++i) {
        if (i == 0 && merkmale[i].farbe != 0) m.farbe = merkmale[i].farbe;
        if (!merkmale[i].kuerzel.isEmpty()) kuerzel << merkmale[i].kuerzel;
    }
    m.text = kuerzel.join(QStringLiteral(" / "));
    if (!m.text.isEmpty() && merkmalVorTop) return m;
    if (topFarbe) m.farbe = topFarbe;
    return m;
}

} // namespace qv::animalrules
