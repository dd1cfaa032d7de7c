/*
 * Holds the fixed choice lists for the jaw, hernia and testicle defects and maps their texts to
 * short codes. Each list is built once as a function-local static, and the public functions return
 * copies. Each code table is also built once, on the first call. A lookup trims the text first,
 * and an unknown or empty text yields an empty code.
 */
#include "DefectCodes.h"

#include <QHash>

namespace qv::defects {

namespace {

const QStringList& jaw() {
    // Index 0 is the empty entry, meaning no defect; the three cleft entries after it have no key
    // in jawCode.
    static const QStringList list{QString(),
                                  QStringLiteral("Hasenscharte"),
                                  QStringLiteral("Wolfsrachen"),
                                  QStringLiteral("HS mit WR"),
                                  QStringLiteral("Vorbiss"),
                                  QStringLiteral("Rückbiss"),
                                  QStringLiteral("Zangengebiss"),
                                  QStringLiteral("Kreuzbiss")};
    return list;
}

const QStringList& hernia() {
    static const QStringList list{QString(),
                                  QStringLiteral("Nabelbruch Verdacht"),
                                  QStringLiteral("Nabelbruch leicht"),
                                  QStringLiteral("Nabelbruch mittel"),
                                  QStringLiteral("Nabelbruch schwer"),
                                  QStringLiteral("Leistenbruch Verdacht"),
                                  QStringLiteral("Leistenbruch leicht"),
                                  QStringLiteral("Leistenbruch mittel"),
                                  QStringLiteral("Leistenbruch schwer")};
    return list;
}

const QStringList& testicles() {
    static const QStringList list{QString(), QStringLiteral("nur ein Hoden im Skrotum"),
                                  QStringLiteral("kein Hoden im Skrotum")};
    return list;
}

QString lookup(const QHash<QString, QString>& codes, const QString& text) {
    // value() returns an empty string for a missing key, which is how unknown texts get no code.
    return codes.value(text.trimmed());
}

} // namespace

QStringList jawChoices() {
    return jaw();
}

QStringList herniaChoices() {
    return hernia();
}

QStringList testicleChoices() {
    return testicles();
}

QString jawCode(const QString& text) {
    static const QHash<QString, QString> codes{{QStringLiteral("Vorbiss"), QStringLiteral("1")},
                                               {QStringLiteral("Rückbiss"), QStringLiteral("2")},
                                               {QStringLiteral("Zangengebiss"), QStringLiteral("3")},
                                               {QStringLiteral("Kreuzbiss"), QStringLiteral("4")}};
    return lookup(codes, text);
}

QString herniaCode(const QString& text) {
    // Built on the first call by pairing each grade index with a number: with i = 2, "mittel"
    // gives "Nabelbruch mittel" N3 and "Leistenbruch mittel" L3. These keys must match the
    // hernia() texts exactly.
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> h;
        const QString grades[] = {QStringLiteral("Verdacht"), QStringLiteral("leicht"),
                                  QStringLiteral("mittel"), QStringLiteral("schwer")};
        for (int i = 0; i < 4; ++i) {
            h.insert(QStringLiteral("Nabelbruch ") + grades[i], QStringLiteral("N%1").arg(i + 1));
            h.insert(QStringLiteral("Leistenbruch ") + grades[i], QStringLiteral("L%1").arg(i + 1));
        }
        return h;
    }();
    return lookup(codes, text);
}

QString testicleCode(const QString& text) {
    // The keys are taken from the list itself, so a list text and its key cannot differ; the empty
    // entry 0 has no key.
    static const QHash<QString, QString> codes{{testicles()[1], QStringLiteral("1")},
                                               {testicles()[2], QStringLiteral("2")}};
    return lookup(codes, text);
}

} // namespace qv::defects
