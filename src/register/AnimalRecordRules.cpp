/*
 * Free functions that turn plain values into what the animal record window shows or asks, with no
 * shared state; duplicateFields alone keeps a static list, built on its first call. ageDisplay
 * builds one age text through TDatenGlobal::alterText and reads its year count back through
 * yearsFrom to apply the age limit. postCheck picks the first question due before a post, and
 * messageNumber maps that step to its message.
 */
#include "AnimalRecordRules.h"

#include "globaldata/DatenGlobal.h"

namespace qv::animalrules {

AgeDisplay ageDisplay(const QDate& birthDate, const QDate& todDatum, int status, const QDate& today,
                      const WordByNumber& word) {
    AgeDisplay a;
    if (!birthDate.isValid()) return a;
    // A deceased animal without a death date has no end date and so no age.
    QDate bis;
    if (todDatum.isValid())
        bis = todDatum;
    else if (status != 4)
        bis = today;
    const QString text = TDatenGlobal::alterText(0, todDatum, bis, birthDate, word);
    // Without a word function the years word is empty, so yearsFrom gives 0 and any age counts as
    // within the limit.
    const int years = yearsFrom(text, word ? word(1485) : QString());
    // For a text that begins "27 " and then the years word, years is 27, above MaxAgeYears, so a
    // living animal falls through to the death display with alter left empty.
    if (!todDatum.isValid() && status != 4 && years <= MaxAgeYears) {
        a.currentAge = text;
        return a;
    }
    a.showDeath = true;
    if (todDatum.isValid()) a.alter = text;
    return a;
}

int yearsFrom(const QString& alterText, const QString& yearsWord) {
    const QString mark = QLatin1Char(' ') + yearsWord;
    const int pos = yearsWord.isEmpty() ? -1 : alterText.indexOf(mark);
    // A mark at position 0 has no number in front of it, so it counts as not found, as -1 does.
    if (pos <= 0) return 0;
    bool ok = false;
    const int years = alterText.left(pos).trimmed().toInt(&ok);
    return ok ? years : 0;
}

QString windowTitle(const QString& name, const QString& birthDateText, const QString& colour) {
    QString t = name;
    if (!birthDateText.isEmpty()) t += QStringLiteral(", ") + birthDateText;
    if (!colour.isEmpty()) t += QStringLiteral(", ") + colour;
    return t;
}

const QStringList& duplicateFields() {
    static const QStringList fields{
        QStringLiteral("Geschlecht"), QStringLiteral("GebDatum"), QStringLiteral("FellFarbe"),
        QStringLiteral("Augenfarbe"), QStringLiteral("Vater"),    QStringLiteral("Mutter"),
        QStringLiteral("Züchter"),    QStringLiteral("Besitzer"), QStringLiteral("Name"),
        QStringLiteral("Zwinger"),    QStringLiteral("Rasse"),    QStringLiteral("Status"),
        QStringLiteral("Wurfzahl"),   QStringLiteral("TaetoNr"),  QStringLiteral("Fellart"),
        QStringLiteral("Rute"),
    };
    return fields;
}

QString copyName(const QString& name, int languageBase) {
    return name + (languageBase == 0 ? QStringLiteral(" Kopie") : QStringLiteral(" Copy"));
}

PostStep postCheck(const PostInput& e) {
    // The name is checked only on insert; an existing record with an empty name goes straight on
    // to the sex check.
    if (e.neu && e.name.trimmed().isEmpty()) return e.neuausStb ? PostStep::NoNameAncestor : PostStep::NoName;
    if (e.sex.trimmed().isEmpty()) return PostStep::NoSex;
    if (!e.speichern) return PostStep::Confirm;
    return PostStep::Post;
}

int messageNumber(PostStep s) {
    switch (s) {
    case PostStep::NoNameAncestor:
        return 217;
    case PostStep::NoName:
        return 148;
    case PostStep::NoSex:
        return 169;
    case PostStep::Confirm:
        return 29;
    case PostStep::Post:
        break;
    }
    // Post reaches this line and gives 0, meaning no message is shown.
    return 0;
}

QString nameFirstName(const QString& name, const QString& firstName) {
    return firstName.isEmpty() ? name : name + QStringLiteral(", ") + firstName;
}

QString titledName(const QString& titles, const QString& name, const QString& sex) {
    if (sex.trimmed().isEmpty() || titles.trimmed().isEmpty()) return name;
    return titles + u' ' + name;
}

QStringList addressBlock(const AddressBlock& a) {
    QStringList rows;
    auto addLine = [&rows](const QString& z) {
        if (!z.trimmed().isEmpty()) rows << z;
    };
    addLine(a.name);
    addLine(a.street);
    QString city = a.postcode.isEmpty() ? a.city : a.postcode + QLatin1Char(' ') + a.city;
    const int countryLength = int(a.land.trimmed().size());
    // The country is trimmed before its length is taken, so a country of blanks only adds nothing
    // to the town line or after it.
    if (countryLength >= 1 && countryLength <= 3) city = a.land.trimmed() + QLatin1Char('-') + city;
    addLine(city);
    addLine(a.phone);
    if (countryLength > 3) addLine(a.land);
    return rows;
}

QString remarkPreview(const QString& remark) {
    if (remark.trimmed().isEmpty()) return {};
    QString rest = remark;
    QString preview;
    // For "a b c" the pieces are "a " and "b ", then "c" has no blank and is cut to 20 characters.
    // Only that blank-less remainder is cut; a long word followed by a blank is kept whole.
    for (int piece = 0; piece < 6 && !rest.isEmpty(); ++piece) {
        const int blank = int(rest.indexOf(QLatin1Char(' ')));
        if (blank < 0) {
            preview += rest.left(20);
            rest.clear();
            break;
        }
        preview += rest.left(blank + 1);
        rest = rest.mid(blank + 1);
    }
    preview = preview.trimmed();
    // Both sides are trimmed, so trailing blanks alone never add " ...".
    if (preview.size() < remark.trimmed().size()) preview += QStringLiteral(" ...");
    return preview;
}

Mark marking(const QList<Merkmal>& merkmale, std::optional<int> topColour, bool traitBeforeTop) {
    Mark m;
    QStringList abbreviation;
    for (int i = 0; i < merkmale.size(); ++i) {
        // Only the first trait gives a colour; when its colour is 0, a later trait's colour is not
        // used.
        if (i == 0 && merkmale[i].colour != 0) m.colour = merkmale[i].colour;
        if (!merkmale[i].abbreviation.isEmpty()) abbreviation << merkmale[i].abbreviation;
    }
    m.text = abbreviation.join(QStringLiteral(" / "));
    // A trait without an abbreviation leaves the text empty, so the top-animal colour still wins
    // when it is given.
    if (!m.text.isEmpty() && traitBeforeTop) return m;
    if (topColour) m.colour = topColour;
    return m;
}

} // namespace qv::animalrules
