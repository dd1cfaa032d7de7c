/*
 * Runs PedigreeCheck on a register and turns its findings into one indented JSON object. Integrity
 * problems become a list of texts, the other findings become objects with their animals and
 * English text, and every finding is counted per kind.
 */
#include "CheckCommand.h"

#include "maintenance/PedigreeCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

QString checkJson(Database& db) {
    PedigreeCheck check(db);
    const std::vector<CheckFinding> findings = check.run();
    QJsonArray integrity, list;
    QJsonObject counts;
    const auto name = [&check](int n) { return check.animalName(n); };
    for (const CheckFinding& f : findings) {
        const QString kind = checkKindName(f.kind);
        // A kind not yet counted reads as 0, so its first finding stores 1; integrity findings are
        // counted too before they leave the loop.
        counts.insert(kind, counts.value(kind).toInt() + 1);
        if (f.kind == CheckFinding::Kind::Integrity) {
            integrity.append(f.detail);
            continue;
        }
        QJsonObject o;
        o.insert(QStringLiteral("kind"), kind);
        o.insert(QStringLiteral("animal"), f.animal);
        o.insert(QStringLiteral("name"), check.animalName(f.animal));
        QJsonArray animals;
        for (int n : f.animals)
            animals.append(n);
        o.insert(QStringLiteral("animals"), animals);
        o.insert(QStringLiteral("text"), describeFinding(f, CheckLanguage::English, name));
        list.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("integrity"),
             integrity.isEmpty() ? QJsonValue(QStringLiteral("ok")) : QJsonValue(integrity));
    o.insert(QStringLiteral("findings"), list);
    o.insert(QStringLiteral("counts"), counts);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

} // namespace qv
