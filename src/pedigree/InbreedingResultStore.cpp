#include "InbreedingResultStore.h"

#include "InbreedingTables.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <algorithm>

namespace qv {

QString generationKorrigiert(const QString& eingabe) {
    bool ok = false;
    const int wert = eingabe.trimmed().toInt(&ok);
    // The count is held in one byte: only its lowest 8 bits decide.
    if (!ok || (wert & 0xFF) < 3) return QStringLiteral("3");
    return eingabe;
}

QString vorgeschlagenerName(const QString& vater, const QString& mutter) {
    return vater + QLatin1Char('_') + mutter;
}

QPair<QString, QString> cloneZellen(const QString& eintrag) {
    const qsizetype p = eintrag.indexOf(QLatin1Char('/'));
    if (p < 0) return {eintrag, QString()};
    return {eintrag.left(p), eintrag.mid(p + 1)};
}

double cloneProzent(const QString& zelle, const QLocale& locale) {
    const QString zahl = zelle.left(zelle.size() - 1).trimmed();
    bool ok = false;
    double wert = locale.toDouble(zahl, &ok);
    if (!ok) wert = QLocale::c().toDouble(zahl, &ok);
    return ok ? wert : 0.0;
}

QString cloneZelle(double prozent, const QLocale& locale) {
    return locale.toString(prozent, 'g', 15) + QStringLiteral(" %");
}

void vorfahrenSortieren(QList<TFormInzuchtberechnung::VorfahrenZeile>& liste, VorfahrenOrdnung ordnung) {
    using Z = TFormInzuchtberechnung::VorfahrenZeile;
    auto nachName = [](const Z& a, const Z& b) {
        const int c = germanCompare(a.Name, b.Name);
        return c != 0 ? c < 0 : a.Nummer < b.Nummer;
    };
    switch (ordnung) {
    case VorfahrenOrdnung::Nummer:
        std::stable_sort(liste.begin(), liste.end(),
                         [](const Z& a, const Z& b) { return a.Nummer < b.Nummer; });
        break;
    case VorfahrenOrdnung::Name:
        std::stable_sort(liste.begin(), liste.end(), nachName);
        break;
    case VorfahrenOrdnung::Anzahl:
        std::stable_sort(liste.begin(), liste.end(), [&](const Z& a, const Z& b) {
            if (a.Anzahl != b.Anzahl) return a.Anzahl > b.Anzahl;
            return nachName(b, a);
        });
        break;
    }
}

namespace {

QString zeilen(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}

QStringList zeilen(const QVariant& v) {
    if (v.isNull()) return {};
    QString s = v.toString();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.split(QLatin1Char('\n'));
}

QVariant oderLeer(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

int zahl(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

void InbreedingResultStore::tabellenAnlegen() {
    inbreeding::tabellenAnlegen(m_db);
}

bool InbreedingResultStore::leer() const {
    if (!m_db.tableExists(QStringLiteral("inzuchtgrad"))) return true;
    Query q(m_db, QStringLiteral("SELECT 1 FROM Inzuchtgrad LIMIT 1"));
    q.open();
    return q.isEmpty();
}

QList<GespeichertesErgebnis> InbreedingResultStore::liste() const {
    QList<GespeichertesErgebnis> l;
    Query q(m_db, QStringLiteral("SELECT LaufendeNummer, Name, Generation FROM Inzuchtgrad "
                                 "ORDER BY Name, Generation, LaufendeNummer"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        l.append({zahl(q.value(0)), q.value(1).toString(), zahl(q.value(2))});
    return l;
}

int InbreedingResultStore::finden(const QString& name, int generation) const {
    Query q(m_db, QStringLiteral("SELECT LaufendeNummer FROM Inzuchtgrad WHERE Name = :n AND Generation = :g "
                                 "ORDER BY LaufendeNummer LIMIT 1"));
    q.bindValue(QStringLiteral("n"), name);
    q.bindValue(QStringLiteral("g"), generation);
    q.open();
    return q.isEmpty() ? 0 : zahl(q.value(0));
}

int InbreedingResultStore::speichern(const InzuchtErgebnis& e, bool mitTop,
                                     const std::function<bool()>& ueberschreiben) {
    int id = finden(e.Name, e.Generation);
    if (id != 0 && ueberschreiben && !ueberschreiben()) return 0;

    m_db.begin();
    try {
        auto ausfuehren = [&](const QString& sql, const QList<QPair<QString, QVariant>>& werte) {
            Query q(m_db, sql);
            for (const auto& [n, v] : werte)
                q.bindValue(n, v);
            q.exec();
            return q.lastInsertId();
        };
        const QList<QPair<QString, QVariant>> kopf{
            {"Art", e.Art},
            {"Name", e.Name.left(70)},
            {"Nummer", e.Nummer},
            {"Vater", e.Vater.left(50)},
            {"VaterNr", e.VaterNr},
            {"Mutter", e.Mutter.left(50)},
            {"MutterNr", e.MutterNr},
            {"Generation", e.Generation},
            {"Inzucht", zeilen(e.Inzucht)},
            {"Prozent", e.Prozent.left(50)},
            {"Ahnenverlust", zeilen(e.Ahnenverlust)},
            {"Stammbaumkomplett", e.Stammbaumkomplett.left(50)},
            {"Info", zeilen(e.Info)},
        };
        if (id != 0) {
            ausfuehren(QStringLiteral("DELETE FROM InzuchtgradVorf WHERE Nummer = :id"), {{"id", id}});
            ausfuehren(QStringLiteral("DELETE FROM InzuchtSpeicherClone WHERE Katze = :id"), {{"id", id}});
            if (mitTop)
                ausfuehren(QStringLiteral("DELETE FROM InzuchtgradSpeicherungTopKatzen WHERE Katze = :id"),
                           {{"id", id}});
            QStringList set;
            for (const auto& [n, v] : kopf)
                set << n + QStringLiteral(" = :") + n;
            auto werte = kopf;
            werte.append({"id", id});
            ausfuehren(QStringLiteral("UPDATE Inzuchtgrad SET ") + set.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE LaufendeNummer = :id"),
                       werte);
        } else {
            QStringList namen, platz;
            for (const auto& [n, v] : kopf) {
                namen << n;
                platz << QLatin1Char(':') + n;
            }
            id = int(ausfuehren(QStringLiteral("INSERT INTO Inzuchtgrad (") +
                                    namen.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                    platz.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                kopf));
        }
        if (mitTop)
            for (const InzuchtTopZeile& t : e.top)
                ausfuehren(
                    QStringLiteral("INSERT INTO InzuchtgradSpeicherungTopKatzen (Katze, Nummern, Name, "
                                   "Anzahl) VALUES (:k, :n, :name, :a)"),
                    {{"k", id}, {"n", t.Nummern}, {"name", t.Name.left(50)}, {"a", t.Anzahl.left(20)}});
        for (const auto& [anteil, name] : e.clone)
            ausfuehren(
                QStringLiteral("INSERT INTO InzuchtSpeicherClone (Katze, Prozent, Name) VALUES (:k, :p, :n)"),
                {{"k", id}, {"p", cloneProzent(anteil)}, {"n", name.left(50)}});
        for (const TFormInzuchtberechnung::VorfahrenZeile& v : e.vorfahren)
            ausfuehren(QStringLiteral("INSERT INTO InzuchtgradVorf (Nummer, Katze, Name, Anzahl, Farbe) "
                                      "VALUES (:id, :k, :n, :a, :f)"),
                       {{"id", id},
                        {"k", v.Nummer},
                        {"n", v.Name.left(50)},
                        {"a", qint64(v.Anzahl)},
                        {"f", oderLeer(v.Farbe)}});
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    m_db.noteChange();
    return id;
}

InzuchtErgebnis InbreedingResultStore::laden(int laufendeNummer) const {
    InzuchtErgebnis e;
    Query q(m_db, QStringLiteral("SELECT Art, Name, Nummer, Vater, VaterNr, Mutter, MutterNr, Generation, "
                                 "Inzucht, Prozent, Ahnenverlust, Stammbaumkomplett, Info FROM Inzuchtgrad "
                                 "WHERE LaufendeNummer = :id"));
    q.bindValue(QStringLiteral("id"), laufendeNummer);
    q.open();
    if (q.isEmpty()) return e;
    e.Art = zahl(q.value(0));
    e.Name = q.value(1).toString();
    e.Nummer = zahl(q.value(2));
    e.Vater = q.value(3).toString();
    e.VaterNr = zahl(q.value(4));
    e.Mutter = q.value(5).toString();
    e.MutterNr = zahl(q.value(6));
    e.Generation = zahl(q.value(7));
    e.Inzucht = zeilen(q.value(8));
    e.Prozent = q.value(9).toString();
    e.Ahnenverlust = zeilen(q.value(10));
    e.Stammbaumkomplett = q.value(11).toString();
    e.Info = zeilen(q.value(12));

    Query t(m_db, QStringLiteral("SELECT Nummern, Name, Anzahl FROM InzuchtgradSpeicherungTopKatzen "
                                 "WHERE Katze = :id ORDER BY Nummern, LaufendeNummer"));
    t.bindValue(QStringLiteral("id"), laufendeNummer);
    t.open();
    for (t.first(); !t.eof(); t.next())
        e.top.append({zahl(t.value(0)), t.value(1).toString(), t.value(2).toString()});

    Query c(m_db, QStringLiteral("SELECT Prozent, Name FROM InzuchtSpeicherClone WHERE Katze = :id "
                                 "ORDER BY LaufendeNummer LIMIT 255"));
    c.bindValue(QStringLiteral("id"), laufendeNummer);
    c.open();
    for (c.first(); !c.eof(); c.next())
        e.clone.append({cloneZelle(c.value(0).toDouble()), c.value(1).toString()});

    Query v(m_db, QStringLiteral("SELECT Katze, Name, Anzahl, Farbe FROM InzuchtgradVorf WHERE Nummer = :id "
                                 "ORDER BY LaufendeNummer"));
    v.bindValue(QStringLiteral("id"), laufendeNummer);
    v.open();
    for (v.first(); !v.eof(); v.next()) {
        TFormInzuchtberechnung::VorfahrenZeile z;
        z.Nummer = zahl(v.value(0));
        z.Name = v.value(1).toString();
        z.Anzahl = qv::Anzahl(v.value(2).toLongLong());
        if (!v.value(3).isNull()) z.Farbe = v.value(3).toInt();
        e.vorfahren.append(z);
    }
    vorfahrenSortieren(e.vorfahren, VorfahrenOrdnung::Name);
    return e;
}

} // namespace qv
