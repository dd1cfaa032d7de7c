/*
 * Writes the register's CSV export files into a folder and reports what was written as JSON.
 * exportJson checks the mode and the folder, then builds the ExportOptions from the own data and
 * the interface language. It then asks one CsvExport for the lines of each export step and writes
 * each step to its own file. Mode 1 runs only the animal step into "Tiere.csv". Mode 2 runs eight
 * steps, each named by the step's online prefix plus the customer number. The litter file is
 * written but gets no entry of its own; its line count is added to the mating entry.
 */
#include "ExportCommand.h"

#include "globaldata/OwnData.h"
#include "maintenance/CsvExport.h"
#include "settings/SystemInfo.h"
#include "storage/Field.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <stdexcept>

namespace qv {

QString exportJson(Database& db, const tsysteminfo& settings, int mode, const QString& outDir) {
    // The mode is checked before the folder is made, so a wrong mode leaves no new folder behind.
    if (mode != 1 && mode != 2)
        throw std::invalid_argument("--mode is 1 (CSV export) or 2 (the online database's files)");
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be created
    // is refused.
    if (!QDir().mkpath(outDir)) throw std::invalid_argument("the folder given with --out cannot be made");
    const OwnData own = readOwnData(db);
    ExportOptions options;
    options.mode = mode == 1 ? ExportMode::Csv : ExportMode::Online;
    options.language = settings.Sprache == TSprache::Englisch       ? ExportLanguage::English
                       : settings.Sprache == TSprache::Hollaendisch ? ExportLanguage::Dutch
                                                                    : ExportLanguage::German;
    // The CSV export has neither the picture nor the litter book option.
    options.pictures = options.studBook = mode == 2;
    options.ownFirstName = own.firstName;
    options.ownName = own.name;
    if (mode == 2) {
        // The callback holds the database by reference; it is only used by the exporter, which
        // lives inside this call.
        options.uploaded = [&db](const QString& name, qint64 size, const QDateTime& t) {
            return CsvExport::pictureUploaded(db, name, size, t);
        };
        // The customer number names every file in mode 2, so it is checked before any file is
        // written; mode 1 uses a fixed name and skips the check.
        if (!CsvExport::validCustomerNumber(own.customerNumber))
            throw std::invalid_argument(
                "the customer number of the own data may hold only letters and digits "
                "(at most 20)");
    }
    // Dates as the program writes them: where the machine has no locale, in the interface language's form.
    if (QLocale::system().language() == QLocale::C) {
        const bool english = options.language == ExportLanguage::English;
        // setDefault changes the default locale for the rest of the process, not just for this
        // export.
        QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                    : QLocale(QLocale::German, QLocale::Germany));
        Field::setDateFormat(english ? QString() : QStringLiteral("dd.MM.yyyy"));
    }
    CsvExport exporter(db, options);
    using S = ExportStep;
    // Litters come before Matings, so the litter line count is already stored when the mating
    // entry is built.
    const QList<S> steps =
        mode == 1 ? QList<S>{S::Animals} : QList<S>{S::Animals, S::Addresses,    S::Breeds,  S::Colours,
                                                    S::Traits,  S::AnimalTraits, S::Litters, S::Matings};
    QJsonArray files;
    QJsonObject litters;
    for (S step : steps) {
        const QString name =
            mode == 1 ? QStringLiteral("Tiere.csv")
                      : CsvExport::onlinePrefix(step) + own.customerNumber + QStringLiteral(".csv");
        const QString path = QDir(outDir).filePath(name);
        const QStringList lines = exporter.lines(step);
        QString error;
        if (!CsvExport::writeFile(path, lines, step == S::Matings, &error))
            throw std::invalid_argument(QStringLiteral("%1: %2").arg(path, error).toStdString());
        // Example: 5 litter lines and 12 mating lines give the litter file no entry and the mating
        // entry "lines": 17.
        if (step == S::Litters) {
            litters.insert(QStringLiteral("lines"), int(lines.size()));
            continue;
        }
        QJsonObject f;
        f.insert(QStringLiteral("file"), path);
        f.insert(QStringLiteral("lines"),
                 int(lines.size()) +
                     (step == S::Matings ? litters.value(QStringLiteral("lines")).toInt() : 0));
        files.append(f);
    }
    QJsonObject o;
    o.insert(QStringLiteral("mode"), mode);
    o.insert(QStringLiteral("files"), files);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

} // namespace qv
