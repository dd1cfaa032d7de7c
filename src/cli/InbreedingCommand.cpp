#include "InbreedingCommand.h"

#include "language/LanguageService.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/StoragePedigreeSource.h"
#include "storage/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <stdexcept>

namespace qv {

namespace {

// Counts may exceed what a JSON double holds exactly; they are written as plain digits.
QString placeholder(const char* name) {
    return QStringLiteral("@@%1@@").arg(QLatin1String(name));
}

QJsonArray lines(const QStringList& list) {
    QJsonArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

QString animalName(const PedigreeSource& src, int nr) {
    const PedigreeAnimal* a = src.animal(nr);
    return a ? a->name : QString();
}

} // namespace

QString inbreedingJson(Database& db, const InbreedingRequest& r) {
    LanguageService::instance().open(db);
    StoragePedigreeSource source(db);
    int father = r.father, mother = r.mother;
    if (r.animal) {
        const PedigreeAnimal* a = source.animal(r.animal);
        if (!a)
            throw std::invalid_argument(
                QStringLiteral("animal %1 is not in the register").arg(r.animal).toStdString());
        father = a->vater;
        mother = a->mutter;
        if (!father || !source.animal(father))
            throw std::invalid_argument(
                QStringLiteral("animal %1 has no father in the register").arg(r.animal).toStdString());
        if (!mother || !source.animal(mother))
            throw std::invalid_argument(
                QStringLiteral("animal %1 has no mother in the register").arg(r.animal).toStdString());
    } else {
        if (!source.animal(father))
            throw std::invalid_argument(
                QStringLiteral("father %1 is not in the register").arg(father).toStdString());
        if (!source.animal(mother))
            throw std::invalid_argument(
                QStringLiteral("mother %1 is not in the register").arg(mother).toStdString());
    }
    QStringList messages;
    TFormInzuchtberechnung engine(
        source, [](int nr) { return MeldungHolen(nr); }, QLocale());
    engine.meldung = [&](MeldungArt, const QString& text) { messages << text; };
    if (!engine.Berechne(r.animal, father, mother, r.generations, r.full))
        throw std::runtime_error(
            (messages.isEmpty() ? QStringLiteral("the computation was refused") : messages.join(u' '))
                .toStdString());
    QJsonObject o;
    o.insert(QStringLiteral("coefficient"), engine.koeffizient());
    o.insert(QStringLiteral("coefficientText"), engine.Inzuchtkoeffizient);
    o.insert(QStringLiteral("coefficientShortText"), engine.Inzuchtkoeffizientkurz);
    o.insert(QStringLiteral("ancestorLossText"), engine.Ahnenverlustkoeffizient);
    o.insert(QStringLiteral("possible"), placeholder("possible"));
    o.insert(QStringLiteral("present"), placeholder("present"));
    o.insert(QStringLiteral("distinct"), placeholder("distinct"));
    o.insert(QStringLiteral("repeated"), placeholder("repeated"));
    o.insert(QStringLiteral("complete"), engine.komplett());
    if (r.full) {
        QJsonArray paths;
        tListeInzucht& list = engine.ketteInzucht;
        list.geheAnfang();
        for (tKetteInzucht* k = list.Kette; k; k = k->Next) {
            QJsonObject p;
            p.insert(QStringLiteral("ancestor"), k->satz);
            p.insert(QStringLiteral("name"), animalName(source, k->satz));
            p.insert(QStringLiteral("a"), int(k->GenerationLinks));
            p.insert(QStringLiteral("b"), int(k->GenerationRechts));
            p.insert(QStringLiteral("value"), k->berechnung);
            paths.append(p);
        }
        o.insert(QStringLiteral("paths"), paths);
        QJsonArray ancestors;
        for (const auto& v : engine.Vorfahrenliste) {
            QJsonObject a;
            a.insert(QStringLiteral("number"), v.Nummer);
            a.insert(QStringLiteral("name"), v.Name);
            a.insert(QStringLiteral("count"), anzahlText(v.Anzahl));
            a.insert(QStringLiteral("colour"), v.Farbe ? QJsonValue(*v.Farbe) : QJsonValue());
            ancestors.append(a);
        }
        o.insert(QStringLiteral("ancestors"), ancestors);
        o.insert(QStringLiteral("clones"), lines(engine.Clon));
        QJsonArray tops;
        for (const auto& t : engine.TopKatzen) {
            QJsonObject a;
            a.insert(QStringLiteral("slot"), t.LaufendeNummer);
            a.insert(QStringLiteral("animal"), t.Katze);
            a.insert(QStringLiteral("name"), t.Name);
            a.insert(QStringLiteral("share"), t.Anzahl);
            tops.append(a);
        }
        o.insert(QStringLiteral("topAnimals"), tops);
        o.insert(QStringLiteral("info"), lines(engine.Info));
        QJsonArray slotLists;
        auto add = [&](const auto& arr) {
            QJsonArray a;
            for (const QString& s : arr)
                a.append(s);
            slotLists.append(a);
        };
        add(engine.g1);
        add(engine.g2);
        add(engine.g3);
        add(engine.g4);
        o.insert(QStringLiteral("slots"), slotLists);
    }
    QString json = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    json.replace(u'"' + placeholder("possible") + u'"',
                 engine.moeglicheVorfahrenText().remove(u'.').remove(u','));
    json.replace(u'"' + placeholder("present") + u'"', anzahlText(engine.vorhandeneVorfahren()));
    json.replace(u'"' + placeholder("distinct") + u'"', anzahlText(engine.verschiedeneVorfahren()));
    json.replace(u'"' + placeholder("repeated") + u'"', anzahlText(engine.doppelte()));
    return json;
}

} // namespace qv
