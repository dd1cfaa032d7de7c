/*
 * Writes the HTML pedigree page of one animal into an existing folder and reports it as JSON.
 * htmlPageJson reads the page settings from "HTMLQuenvora.ini" in the configuration folder and
 * picks the page language from them. It then builds a text source that looks texts up in that
 * language and reads the animal's page data. Finally it writes the page and counts the ancestors
 * that were found.
 */
#include "HtmlCommand.h"

#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "pedigree/HtmlPedigree.h"
#include "settings/IniFile.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace qv {

QString htmlPageJson(Database& db, const tsysteminfo& settings, const HtmlRequest& request) {
    // The folder is checked first, so nothing else is opened or read when it is missing.
    if (!QFileInfo(request.outDir).isDir()) throw std::invalid_argument("--out must name an existing folder");
    // The language service is opened on this database before any text is looked up through the
    // text source.
    LanguageService::instance().open(db);

    html::THTMLINI page;
    const bool englishInterface = settings.Sprache == TSprache::Englisch;
    page.load(IniFile(QDir(request.configDir).filePath(QStringLiteral("HTMLQuenvora.ini"))),
              englishInterface);
    // A requested count of 0 keeps the number from the ini file.
    if (request.generations != 0) page.AnzahlGenerationen = request.generations;
    const QString pageLanguage = page.englishPage() ? QStringLiteral("englisch") : QStringLiteral("deutsch");
    const html::TextSource text = [&pageLanguage](int number) {
        return SprachTextFuer(number, pageLanguage);
    };

    // TDatenGlobal gets a local copy of the settings, not the caller's object.
    tsysteminfo info = settings;
    TDatenGlobal global(db, info);
    // true when the page is written in a different language from the interface, e.g. an English
    // page with a German interface.
    const bool changeLanguage = page.englishPage() != englishInterface;
    const QString prefix = text(1459);
    const QString inbreeding =
        html::inbreedingValue(db, request.animal, settings.InzuchtStdgenerationen, text);
    const html::HtmlPageData data = html::readPageData(db, global, request.animal, page, changeLanguage,
                                                       settings.TitelRot, text, prefix, inbreeding);
    // An empty name is how a missing animal shows up in the page data.
    if (data.name.isEmpty()) throw std::invalid_argument("no animal with this number");

    const QString path = html::proposedPath(QDir(request.outDir).absolutePath(), {}, data.name);
    html::PageOptions options;
    options.customColourPrefix = prefix;
    options.makerSite = settings.MakerPage;
    const html::PageResult result = html::writePage(path, page, data, text, options);
    // Every outcome other than Written is an error; the message carries the path and the error
    // code.
    if (result.outcome != html::PageResult::Written)
        throw std::runtime_error(
            QStringLiteral("%1 could not be written (%2)").arg(path).arg(result.errorCode).toStdString());
    // Only ancestors flagged as found count toward "ancestors".
    int found = 0;
    for (const html::HtmlAncestor& a : data.ancestors)
        if (a.found) ++found;
    QJsonObject o;
    o.insert(QStringLiteral("file"), path);
    o.insert(QStringLiteral("animal"), request.animal);
    o.insert(QStringLiteral("name"), data.name);
    o.insert(QStringLiteral("generations"), page.AnzahlGenerationen);
    o.insert(QStringLiteral("ancestors"), found);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

} // namespace qv
