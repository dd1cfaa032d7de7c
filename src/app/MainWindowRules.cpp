/*
 * Holds the main window's rules that need no screen, as static tables and pure functions. It
 * covers the exclusive windows with the guard numbers and lookups both ways, the name lists used
 * to fit windows to the client area, the print codes of menu captions, the five-slot
 * recent-animals list and the missing-register text. Each table is built once, on its first call,
 * and handed out by reference.
 */
#include "MainWindowRules.h"

#include <QHash>

namespace qv {

const QVector<ExclusiveWindow>& exclusiveWindows() {
    // The order matters: exclusiveResult returns the number of the last open window in this list.
    static const QVector<ExclusiveWindow> list = {
        {QStringLiteral("Adressenverwaltung"), 138},
        {QStringLiteral("FormKatzennamen"), 5},
        {QStringLiteral("FormVereine"), 3},
        {QStringLiteral("FormZwingerregisterPrivat"), 193},
        {QStringLiteral("FormOnlineDBInterface"), 194},
        {QStringLiteral("FormZwingerregister"), 1},
        {QStringLiteral("FormAusstellungstermine"), 4},
        {QStringLiteral("FormBuchfuehrung"), 2},
        {QStringLiteral("FormStammbaum"), 118},
        {QStringLiteral("FormStatistikMerkmaleDatei"), 122},
    };
    return list;
}

int exclusiveResult(const std::function<bool(const QString&)>& isOpen, const QString& mode) {
    int result = 0;
    // Each open window other than mode overwrites result, so the last one in the list wins. With
    // FormBuchfuehrung and FormStammbaum open and mode empty, the result is 118.
    for (const ExclusiveWindow& f : exclusiveWindows())
        if (f.name != mode && isOpen(f.name)) result = f.number;
    return result;
}

QString exclusiveWindowName(int number) {
    // Each number occurs once in the list, so the first match is the only one; an unknown number
    // gives an empty name.
    for (const ExclusiveWindow& f : exclusiveWindows())
        if (f.number == number) return f.name;
    return {};
}

// fitWidthAndHeight and fitHeightOnly are disjoint subsets of this list; the other names here are
// created but sized by neither group.
const QStringList& fittableWindows() {
    static const QStringList names = {
        QStringLiteral("FormMerkmale"),
        QStringLiteral("FormTopKatzen"),
        QStringLiteral("FormStatistikMerkmaleStammbaum"),
        QStringLiteral("FormApotheke"),
        QStringLiteral("FormInzuchtgrad"),
        QStringLiteral("FormHTMLStammbaum"),
        QStringLiteral("StbFarbeForm"),
        QStringLiteral("FormNachkommen"),
        QStringLiteral("FormListeNachkommen"),
        QStringLiteral("FormVerpaarung"),
        QStringLiteral("FormIndexrekonstruktion"),
        QStringLiteral("FormStatusAdressen"),
        QStringLiteral("AugenfarbeForm"),
        QStringLiteral("AboutBox"),
        QStringLiteral("FOptionen"),
        QStringLiteral("Rassen"),
        QStringLiteral("Anwenderdaten"),
        QStringLiteral("StatusForm"),
        QStringLiteral("FarbeForm"),
        QStringLiteral("FellartForm"),
        QStringLiteral("TitelHundForm"),
        QStringLiteral("FormDatensicherung"),
        QStringLiteral("FormDatenruecksicherung"),
    };
    return names;
}

const QStringList& fitWidthAndHeight() {
    static const QStringList names = {
        QStringLiteral("Rassen"),
        QStringLiteral("FarbeForm"),
        QStringLiteral("FOptionen"),
        QStringLiteral("FormDatenruecksicherung"),
        QStringLiteral("FormDatensicherung"),
        QStringLiteral("FormApotheke"),
        QStringLiteral("FormInzuchtgrad"),
        QStringLiteral("FormVerpaarung"),
        QStringLiteral("FormHTMLStammbaum"),
        QStringLiteral("FormListeNachkommen"),
        QStringLiteral("FormNachkommen"),
        QStringLiteral("FormStatistikMerkmaleStammbaum"),
    };
    return names;
}

const QStringList& fitHeightOnly() {
    static const QStringList names = {QStringLiteral("AugenfarbeForm"), QStringLiteral("TitelHundForm"),
                                      QStringLiteral("StbFarbeForm"), QStringLiteral("FormMerkmale")};
    return names;
}

int printCodeFor(const QString& itemCaption) {
    static const QHash<QString, int> codes = {
        {QStringLiteral("Katzendaten"), 1},
        {QStringLiteral("Wurfmeldung"), 3},
        {QStringLiteral("Ausstellungsanmeldung"), 4},
        {QStringLiteral("Gewichtstabelle"), 6},
        {QStringLiteral("Trad. Richten"), 7},
        {QStringLiteral("Ausstellungen"), 7},
        {QStringLiteral("TICA-Richten"), 8},
        {QStringLiteral("Katzendaten - Liste"), 9},
        {QStringLiteral("Ausstellungsanmeldung CFA"), 10},
        {QStringLiteral("CFA-Richten"), 11},
        {QStringLiteral("Jungtierliste"), 12},
        {QStringLiteral("Wurfdaten"), 13},
        {QStringLiteral("Deckbuch"), 15},
        {QStringLiteral("Deckschein"), 16},
    };
    QString plain = itemCaption;
    // Accelerator ampersands are stripped first, so "&Deckbuch" finds 15. "Trad. Richten" and
    // "Ausstellungen" share code 7.
    plain.remove(QLatin1Char('&'));
    return codes.value(plain, -1);
}

namespace RecentAnimals {

QString listEntry(const QString& name, int number) {
    // "Asta" with 12 gives "Asta {12}", the form numberFrom reads back.
    return name + QStringLiteral(" {") + QString::number(number) + QLatin1Char('}');
}

int numberFrom(const QString& entry) {
    const int open = entry.lastIndexOf(QLatin1Char('{'));
    // The empty slot "{}" passes this test but gives an empty number text, which fails toInt and
    // yields 0.
    if (open < 0 || !entry.endsWith(QLatin1Char('}'))) return 0;
    bool ok = false;
    // The length leaves out both braces. For "Asta {12}" (size 9, open 5) the call is mid(6, 2),
    // which gives "12". Using the last "{" keeps braces inside a name harmless.
    const int n = entry.mid(open + 1, entry.size() - open - 2).toInt(&ok);
    return ok ? n : 0;
}

bool contains(const LastAnimals& list, int number) {
    // Numbers of 0 or less are never listed, so they never match the 0 that numberFrom returns for
    // empty slots.
    if (number <= 0) return false;
    for (const QString& e : list)
        if (numberFrom(e) == number) return true;
    return false;
}

bool add(LastAnimals& list, const QString& name, int number) {
    if (number <= 0 || contains(list, number)) return false;
    // Copying runs from the end, so slot 4 is lost and each other entry moves down one. With "{}"
    // in slot 0 nothing moves and only that slot is overwritten.
    if (list[0] != QLatin1String("{}"))
        for (int i = int(list.size()) - 1; i > 0; --i)
            list[i] = list[i - 1];
    list[0] = listEntry(name, number);
    return true;
}

} // namespace RecentAnimals

QString missingDatabaseText(const QString& programPath) {
    // German text, a blank line, then English, with programPath inserted into both.
    return QStringLiteral("Die Programmversion, welche Sie aus dem Verzeichnis ") + programPath +
           QStringLiteral(" starten, ist nicht lauffähig, da keine Tierdatenbank vorhanden ist.") +
           QStringLiteral(
               " Erscheint diese Meldung nach einer Updateinstallation, so wurde das Update in ein "
               "falsches Verzeichnis eingespielt.") +
           QStringLiteral(" Bitte Updateinstallation wiederholen, in korrektes Programmverzeichnis!") +
           QStringLiteral("\n\n") +
           QStringLiteral("The programm version, which you start from the directory ") + programPath +
           QStringLiteral(" , is not executable, because the animal database does not exists. ") +
           QStringLiteral(
               " If this message appears after the installation of a program update, the update was "
               "installed in a false directory.") +
           QStringLiteral(" Please, repeat the update installation in the correct directory!");
}

} // namespace qv
