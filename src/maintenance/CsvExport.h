#pragma once
// The register written as semicolon-separated text files: the animals for a spreadsheet (CSV mode), or the
// eight files the online database takes (animals, addresses, breeds, colours, trait definitions, animal
// traits, litter and mating book). No header line, every value followed by ";", lines ended by CR LF, text
// in Windows-1252. Values are never quoted: a ";" in a text becomes "-" and a double quote a blank.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class Database;

enum class ExportMode { Csv, Online };
enum class ExportLanguage { German, English, Dutch };

struct ExportOptions {
    ExportMode mode = ExportMode::Csv;
    ExportLanguage language = ExportLanguage::German; // of the sex text in CSV mode
    // The options of the panel "Export mit".
    bool pictures = true;
    bool traits = true;
    bool remarks = true;
    bool breederOwner = true;
    bool studBook = true;
    // The user's own name, for the owner of the own animals (status 1).
    QString ownFirstName, ownName;
    // Relative picture paths are taken from here; empty: the data folder, as the animal window does.
    QString pictureBase;
    // Whether a picture with this name, size and time stamp is already on the server (online mode).
    std::function<bool(const QString& name, qint64 size, const QDateTime& modified)> uploaded;
    // Order of the animals: fields of a catstamm index; empty: by number.
    QStringList animalOrder;
};

// The steps of an export, in the order they run. The litter and mating steps share one online file.
enum class ExportStep { Animals = 1, Addresses, Breeds, Colours, Traits, AnimalTraits, Litters, Matings };

// The picture an animal's line names (BilderAnz) and the one to send (BildPfad, empty for none).
struct PictureChoice {
    QString shown;
    QString path;
};

class CsvExport {
public:
    CsvExport(Database& db, ExportOptions options) : m_db(db), m_options(std::move(options)) {}

    // The cleaning of text values: ";" -> "-", '"' -> blank.
    static QString clean(const QString& text);
    // Memo values on one line: CR, LF and character 255 -> blank.
    static QString flatten(const QString& text);
    // Windows-1252; a character it cannot hold becomes "?".
    static QByteArray encode(const QString& text);
    // The shown sex of a sex code: German m, w, m/k, w/k; English m, f, m/k, f/k; none in Dutch.
    static QString sexText(const QString& code, ExportLanguage language);
    // The online file prefix of a step ("ID", "ad", ... "zb").
    static QString onlinePrefix(ExportStep step);
    // Whether a customer number may name a file: letters and digits only, at most 20.
    static bool validCustomerNumber(const QString& number);

    // The bookkeeping of sent pictures (bilderupload): whether this name, size and time stamp were sent, and
    // noting a sent one. Time stamps are kept to the second.
    static bool pictureUploaded(Database& db, const QString& name, qint64 size, const QDateTime& modified);
    static void notePictureUploaded(Database& db, const QString& name, qint64 size,
                                    const QDateTime& modified);

    // The grid's computed fields of an animal: GeschlechtAnz, RasseAnz, VaterAnz, MutterAnz, ZuechterAnz,
    // BesitzerAnz, TitelAnz, MerkmaleAnz, FellartAnz, BewertAnz, BilderAnz.
    QStringList displayFields(qint64 animal);

    // The lines of one step, without line ends. Pictures to send (online mode, picture option) are added to
    // *picturePaths. `progress` gets (done, total).
    QStringList lines(ExportStep step, QStringList* picturePaths = nullptr,
                      const std::function<void(int, int)>& progress = {});

    // Writes (or appends) the lines to a file; false with the reason when it cannot be written.
    static bool writeFile(const QString& path, const QStringList& lines, bool append,
                          QString* error = nullptr);

    // The picture of an animal from its pictures' paths in their order and its preferred position.
    PictureChoice choosePicture(const QStringList& paths, int preferred) const;

private:
    QStringList animalLines(QStringList* picturePaths, const std::function<void(int, int)>& progress);
    QStringList addressLines();
    QStringList simpleLines(ExportStep step);
    QStringList bookLines(bool litters);

    Database& m_db;
    ExportOptions m_options;
};

} // namespace qv
