/*
 * Reads the command line of quenvora-cli and runs one command on a home folder. run picks the
 * command by its second argument and answers help requests from the kCommands table. It then hands
 * the remaining arguments to a command function, which parses them with Options against its own
 * lists of value options and switches and checks ranges with number. Most commands then go through
 * runOnRegister, which loads the settings, opens the register with openRegister and maps
 * exceptions to exit statuses. Exit status 2 means the command line was refused, 1 that the work
 * failed, 0 success; messages go to stderr and results to stdout.
 */
#include "CliCommands.h"

#include "BackupCommand.h"
#include "CheckCommand.h"
#include "ExportCommand.h"
#include "HtmlCommand.h"
#include "PrintCommand.h"

#include "InbreedingCommand.h"
#include "SampleRegister.h"
#include "app/HomeFolder.h"
#include "language/LanguageService.h"
#include "maintenance/CsvImport.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/StorageError.h"
#include "storage/TableNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <climits>
#include <cstdio>
#include <functional>
#include <vector>

namespace qv::cli {

namespace {

// Every error line carries the program's prefix and goes to stderr as UTF-8, so stdout keeps only
// results such as the JSON.
void err(const QString& text) {
    std::fprintf(stderr, "quenvora-cli: %s\n", text.toUtf8().constData());
}
// Results go to stdout as UTF-8 with one added newline; callers passing JSON trim it first, so the
// output ends in exactly one line break.
void out(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
}

// The commands and their options, from which both "--help" texts are written.
struct OptionHelp {
    const char* name;
    const char* value; // empty for a switch
    const char* text;
};

// One row per command: name is matched against the command word, synopsis and options make up the
// first part of its help, summary is its line in the general usage, and details is the closing
// paragraph.
struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* summary;
    std::vector<OptionHelp> options;
    const char* details;
};

// Rows shared by the options several commands take, so their help text is written once.
const OptionHelp kHomeOption{"--home", "DIR",
                             "the home folder; its data folder Daten/ holds the register quenvora.sqlite"};
const OptionHelp kConfigOption{"--config", "DIR",
                               "the folder of the settings file Quenvora.ini (default: $QUENVORA_CONFIG, "
                               "else $XDG_CONFIG_HOME/Quenvora, else ~/.config/Quenvora)"};
const OptionHelp kHelpOption{"--help", "", "show this help and exit"};

// The table is the only list of command names: findCommand accepts a word only if it has a row
// here, and usage lists the rows in this order. A new command needs both a row here and a dispatch
// line in run, or run hands it to commandInbreeding.
const CommandHelp kCommands[] = {
    {"init",
     "init --home DIR [--config DIR]",
     "create a new home folder with an empty register",
     {kHomeOption, kConfigOption, kHelpOption},
     "The register gets the shipped reference and language tables, the settings file its defaults and the\n"
     "home folder the help pages. A home folder that already holds a register is left as it is (exit 1);\n"
     "an interrupted set-up is made again."},
    {"sample",
     "sample --home DIR [--config DIR] [--animals N]",
     "create a new home folder with a fictional sample kennel",
     {kHomeOption,
      kConfigOption,
      {"--animals", "N", "N animals (1 to 5000000) of the same kind instead of the sample kennel"},
      kHelpOption},
     "As init, and the register is filled with fictional dogs over several generations with their\n"
     "breeders and owners; meant for trying the program."},
    {"inbreeding",
     "inbreeding --home DIR [--config DIR] (--animal N | --father N --mother N) --generations G [--full] "
     "[--exact]",
     "inbreeding figures of an animal or a planned mating as one JSON object",
     {kHomeOption,
      kConfigOption,
      {"--animal", "N", "the animal with number N; its own parents are used"},
      {"--father", "N", "the father of a planned mating (animal number N, male)"},
      {"--mother", "N", "the mother of a planned mating (animal number N, female)"},
      {"--generations", "G", "how many generations of ancestors are searched (1 to 255)"},
      {"--full", "",
       "add the inbreeding paths, every ancestor with its count, the top animals and the "
       "pedigree slots"},
      {"--exact", "", "add Wright's coefficient over all known generations"},
      kHelpOption},
     "The register is only read. The settings file gives the order of traits and top animals\n"
     "(MerkmalVorTop), whether ancestors are listed (mitVorfahren) and the language of the texts.\n"
     "With --exact, \"exact\" is Wright's coefficient over all known generations with the ancestors'\n"
     "own inbreeding (null, with the \"loops\" of parent links, when the data run in a circle)."},
    {"mates",
     "mates --home DIR [--config DIR] --animal N [--breed] [--status S] [--alive] [--min-age Y] [--max-age "
     "Y] "
     "[--limit K]",
     "possible partners of an animal ranked by the inbreeding of their offspring, as JSON",
     {kHomeOption,
      kConfigOption,
      {"--animal", "N", "the animal with number N; partners are of the other sex"},
      {"--breed", "", "only partners of the animal's breed"},
      {"--status", "S", "only partners with the status number S"},
      {"--alive", "", "only living partners"},
      {"--min-age", "Y", "only partners at least Y years old"},
      {"--max-age", "Y", "only partners at most Y years old"},
      {"--limit", "K", "the first K partners (default 20; 0 for all)"},
      kHelpOption},
     "Each entry gives candidate, name, exact (Wright's coefficient of the offspring over all known\n"
     "generations) and coefficient (the quick figure over the standard generations of the settings).\n"
     "The lowest exact figure comes first."},
    {"check",
     "check --home DIR [--config DIR]",
     "check the register and its pedigrees, as JSON",
     {kHomeOption, kConfigOption, kHelpOption},
     "The register is only read. First SQLite's integrity check of the file (with the program's German\n"
     "order registered), then: animals that are their own ancestor (with the chain), a sire entered as\n"
     "female or a dam as male, a parent born after the child or implausibly young or old at the birth,\n"
     "parent records that do not exist, stud book numbers on several animals and probable duplicates.\n"
     "Each finding gives kind, animal, name, animals and text."},
    {"html",
     "html --home DIR [--config DIR] --animal N [--generations G] --out DIR",
     "write the HTML pedigree page of an animal into a folder, as JSON",
     {kHomeOption,
      kConfigOption,
      {"--animal", "N", "the animal with number N"},
      {"--generations", "G", "generations of ancestors, 3 to 12 (default: the page settings)"},
      {"--out", "DIR", "the existing folder the page is written into"},
      kHelpOption},
     "The page settings are read from HTMLQuenvora.ini in the config folder. The page is named after the\n"
     "animal with \".htm\"; pictures are referred to by their file names in that folder. The result gives\n"
     "file, animal, name, generations and ancestors (the number found)."},
    {"import",
     "import --home DIR [--config DIR] --csv FILE [--mapping FILE] [--encoding E] [--add-breeds] [--dry-run]",
     "bring animals in from a CSV file, all or nothing, with a JSON report",
     {kHomeOption,
      kConfigOption,
      {"--csv", "FILE", "the CSV file: a header row, comma or semicolon separated"},
      {"--mapping", "FILE",
       "lines field=column title (fields: name, kennel, sex, born, breed, colour, studBook, "
       "chip, breeder, owner, sire, dam); without it the titles are recognised"},
      {"--encoding", "E", "utf-8 or windows-1252 (default: detected)"},
      {"--add-breeds", "", "add breeds that are not in the breed list instead of refusing their rows"},
      {"--dry-run", "", "check and count everything, write nothing"},
      kHelpOption},
     "Parents (sire, dam) are matched by stud book number, else by name and breed, else created as\n"
     "ancestors. Animals already in the register (same stud book number, or same name, breed and birth\n"
     "date) are matched and not created again. Refused rows are listed with their line number. The\n"
     "desktop program must not be open on the home folder. Exit status 1 when nothing was written."},
    {"export",
     "export --home DIR [--config DIR] --mode N --out DIR",
     "write the register as the program's CSV files, with a JSON list of them",
     {kHomeOption,
      kConfigOption,
      {"--mode", "N",
       "1: the animals as the CSV export writes them (Tiere.csv); 2: the online database's files"},
      {"--out", "DIR", "the folder the files are written to (made when missing)"},
      kHelpOption},
     "Semicolon separated, no header row, Windows-1252, lines ended by CR LF, dates in the short date\n"
     "format. Mode 2 writes the files named after the customer number of the own data and sends\n"
     "nothing; the program's online upload sends them. The register is only read."},
    {"print",
     "print --home DIR [--config DIR] --animal N (--form N | --pedigree de|en [--generations G] | --matings) "
     "--pdf FILE",
     "write a printout about one animal as a PDF file",
     {kHomeOption,
      kConfigOption,
      {"--animal", "N", "the animal's record number"},
      {"--form", "N",
       "a form number of the print menu: 1 data sheet, 3 litter registration, 4 show entry, 6 litter "
       "book, 7/8/11 show results, 9 animal list (of the register, not of the animal), 10 CFA entry, 13 "
       "litter data, 15 mating book, 16 mating certificate"},
      {"--pedigree", "de|en", "the printed pedigree in German or English"},
      {"--generations", "G", "generations of the pedigree, 3 to 6 (default: the settings')"},
      {"--matings", "", "the matings and litters overview: partners, litters and offspring with figures"},
      {"--pdf", "FILE", "the PDF file to write"},
      {"--variant", "N", "with --form: the form's variant (the club's form), 1 the first"},
      {"--side", "front|back", "with --form: one side of a two-sided form (default: both)"},
      {"--entry", "N", "with --form: the record the form is about (a mating, a litter; default: the latest)"},
      {"--name", "TEXT", "with --form 9: list the animals whose names begin with TEXT (default: all)"},
      kHelpOption},
     "The printout is laid out as the program prints it, with the settings of the settings file; a form\n"
     "that has a window is filled as its window is filled when it opens. Exit status 2 for the picture\n"
     "(it needs the window), an animal of the other sex, an animal without the entries the form prints,\n"
     "or a printout that is not available yet."},
    {"population",
     "population --home DIR [--config DIR]",
     "mean inbreeding and mean kinship per birth year and breed, as JSON",
     {kHomeOption, kConfigOption, kHelpOption},
     "Each entry gives year, breed, breedName, animals, meanInbreeding (Wright's coefficient over all\n"
     "known generations) and meanKinship (between distinct animals of that year and breed)."},
    {"backup",
     "backup --home DIR [--config DIR] --to FILE",
     "back up the register, the other files of the data folder and the settings into one archive",
     {kHomeOption,
      kConfigOption,
      {"--to", "FILE", "the new archive; a folder gets a dated name in it"},
      kHelpOption},
     "The register is copied consistently even while the program is open. An existing file is never\n"
     "overwritten. Every file keeps its modification time; the archive holds a SHA-256 sum per file."},
    {"restore",
     "restore --home DIR [--config DIR] --from FILE",
     "restore an archive written by backup",
     {kHomeOption, kConfigOption, {"--from", "FILE", "the archive"}, kHelpOption},
     "The archive is checked completely before anything is changed. The data before the restore are\n"
     "first saved and checked in Datensik/Sicherheitskopie.qvb, and put back if the restore fails.\n"
     "Refused while the program is open on the home folder."},
};

// Linear search by exact, case-sensitive name; returns nullptr for an unknown word, which run
// reports with exit status 2.
const CommandHelp* findCommand(const QString& name) {
    for (const CommandHelp& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// Writes the general help. A negative field width in arg left-aligns the name in 12 columns, so
// "init" is followed by eight spaces before its summary. The help entry is added by hand because
// it has no row in kCommands.
QString usage() {
    QString text = QStringLiteral("usage: quenvora-cli COMMAND [OPTIONS]\n"
                                  "       quenvora-cli COMMAND --help\n\n"
                                  "Works on a home folder of the breeder's register without windows.\n\n"
                                  "commands:\n");
    for (const CommandHelp& c : kCommands)
        text += QStringLiteral("  %1%2\n").arg(QLatin1String(c.name), -12).arg(QLatin1String(c.summary));
    text += QStringLiteral("  %1%2\n\n")
                .arg(QStringLiteral("help"), -12)
                .arg(QStringLiteral("show this help, or with a command its help"));
    text += QStringLiteral(
        "Exit status: 0 done, 1 the work failed (the message says why), 2 the command line is wrong.\n"
        "Environment: QUENVORA_CONFIG stands in for a missing --config; QV_DATA_DIR names the\n"
        "program's data folder (default: share/quenvora beside the program's bin folder).\n");
    return text;
}

// An option's line: its name in the first column, its text wrapped into the second.
QString optionLines(const OptionHelp& o) {
    // Wraps words greedily at 100 columns behind a first column 20 wide. Example: "  --home DIR"
    // is 12 characters, so it is padded to column 20 before the first word; later words are joined
    // with a space until the next one would pass column 100, and then the line is flushed and the
    // next one starts with 20 blanks.
    constexpr int Indent = 20, Width = 100;
    QString line = QStringLiteral("  ") + QLatin1String(o.name);
    // A switch has an empty value text, so testing its first character leaves the value out of the
    // line.
    if (*o.value) line += QLatin1Char(' ') + QLatin1String(o.value);
    QString text;
    for (const QString& word : QString::fromUtf8(o.text).split(u' ')) {
        // Wrapping is only considered once the first column is filled, so the first word of each
        // line always stays on it, however long it is.
        if (line.size() >= Indent && line.size() + 1 + word.size() > Width) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        // A line shorter than the first column is either a fresh continuation line or the name
        // alone; padding it to 20 aligns the text under the column above.
        if (line.size() < Indent)
            line = line.leftJustified(Indent);
        else
            line += QLatin1Char(' ');
        line += word;
    }
    // The last partial line is added here, so every option's text ends in a newline.
    return text + line + QLatin1Char('\n');
}

// Builds one command's help: the summary gets a capital first letter and a full stop, followed by
// the option lines and the details. Example: "create a new home folder with an empty register"
// becomes "Create a new home folder with an empty register."
QString commandUsage(const CommandHelp& c) {
    QString summary = QString::fromUtf8(c.summary);
    summary[0] = summary[0].toUpper();
    QString text =
        QStringLiteral("usage: quenvora-cli %1\n\n%2.\n\noptions:\n").arg(QLatin1String(c.synopsis), summary);
    for (const OptionHelp& o : c.options)
        text += optionLines(o);
    text += QStringLiteral("\n%1\n").arg(QLatin1String(c.details));
    return text;
}

// Any argument equal to --help or -h counts, wherever it stands, even in the place of an option's
// value. run checks this before any option is parsed, so help is shown even when the other options
// would be refused.
bool wantsHelp(const QStringList& args) {
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

// Options of one command: "--name value" pairs and "--flag" switches, all named in advance.
struct Options {
    // A repeated option keeps its last value, since QHash::insert replaces the earlier one.
    QHash<QString, QString> values;
    // A repeated switch changes nothing.
    QSet<QString> flags;
    // Accepts "--name value" and "--name=value" for value options, and bare switches. Any other
    // argument, including one without leading dashes, gets a message and false, which the commands
    // turn into exit status 2. Example: with --home as a value name and --full as a switch,
    // ["--home=/h", "--full"] stores /h and the switch.
    bool parse(const QStringList& args, const QStringList& valueNames, const QStringList& flagNames) {
        for (int i = 0; i < args.size(); ++i) {
            QString a = args[i];
            QString value;
            const int eq = a.indexOf(u'=');
            // The = form applies only to arguments that start with -- and have = after the first
            // character; "--full=1" is refused as unknown because switches take no value.
            if (a.startsWith(QLatin1String("--")) && eq > 0) {
                value = a.mid(eq + 1);
                a = a.left(eq);
                if (!valueNames.contains(a)) {
                    err(QStringLiteral("unknown option %1").arg(a));
                    return false;
                }
                if (!take(a, value)) return false;
                continue;
            }
            if (valueNames.contains(a)) {
                // A next argument that starts with -- counts as a missing value, so "--home
                // --config x" is refused instead of taking --config as the home folder; a value
                // therefore cannot itself begin with --.
                if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) {
                    err(QStringLiteral("option %1 needs a value").arg(a));
                    return false;
                }
                // ++i consumes the value, so the loop does not read it again as an option.
                if (!take(a, args[++i])) return false;
            } else if (flagNames.contains(a)) {
                flags.insert(a);
            } else {
                err(QStringLiteral("unknown option %1").arg(a));
                return false;
            }
        }
        return true;
    }
    // An empty value is refused: an empty --home or --config would quietly mean the default folder.
    bool take(const QString& name, const QString& value) {
        // Whitespace-only values count as empty too, as in "--home=" or "--home ' '"; a value that
        // passes is kept untrimmed.
        if (value.trimmed().isEmpty()) {
            err(QStringLiteral("option %1 needs a value that is not empty").arg(name));
            return false;
        }
        values.insert(name, value);
        return true;
    }
    // Returns an empty string for an option that was not given, which callers receive for an
    // absent --config, --side or --name.
    QString value(const char* name) const { return values.value(QLatin1String(name)); }
    // True for value options and switches alike, as long as they were given on the line.
    bool has(const char* name) const {
        return values.contains(QLatin1String(name)) || flags.contains(QLatin1String(name));
    }
};

// An absent --config reaches Paths::resolve as an empty string; take ensures that an empty one can
// only mean absent.
Paths pathsFor(const Options& o) {
    return Paths::resolve(o.value("--home"), o.value("--config"));
}

// Serves both init and sample; sample only adds the --animals option and the fill step.
int commandInit(const QStringList& args, bool sample) {
    Options o;
    QStringList valueNames{QStringLiteral("--home"), QStringLiteral("--config")};
    if (sample) valueNames << QStringLiteral("--animals");
    // No switches are accepted here; --help never arrives because run answers it first.
    if (!o.parse(args, valueNames, {})) return 2;
    if (!o.has("--home")) {
        err(QStringLiteral("--home DIR is required"));
        return 2;
    }
    int animals = 0;
    if (o.has("--animals")) {
        bool ok = false;
        animals = o.value("--animals").toInt(&ok);
        // toInt fails on non-digits and on values beyond int, so "abc" and "99999999999" are
        // refused just like 0 or 5000001.
        if (!ok || animals < 1 || animals > 5000000) {
            err(QStringLiteral("--animals needs a number from 1 to 5000000"));
            return 2;
        }
    }
    // The shipped data are checked before any folder is touched, so a broken installation leaves
    // no half-made home folder. This is exit 1, because the work cannot go on while the command
    // line itself is right.
    const QString missing = Paths::missingShippedData();
    if (!missing.isEmpty()) {
        err(QStringLiteral(
                "the program's data folder %1 is missing or incomplete (%2 not found); install the "
                "program again or name the data folder in QV_DATA_DIR")
                .arg(QDir::toNativeSeparators(Paths::shippedDataDir()), QDir::toNativeSeparators(missing)));
        return 1;
    }
    const Paths paths = pathsFor(o);
    try {
        // The sample animals go into the new register before it is moved into place: a sample killed
        // half-way leaves an unfinished set-up, never an empty register that looks complete.
        QElapsedTimer timer;
        timer.start();
        SampleResult r;
        std::function<void(Database&)> fill;
        // r is captured by reference and filled while create runs the fill, so the sample counts
        // are read only after create returns. For init, fill stays empty.
        if (sample) fill = [&r, animals](Database& db) { r = SampleRegister::fill(db, animals); };
        // The note is printed before create runs, while the folder still shows the interrupted
        // set-up.
        if (HomeFolder::inspect(paths.homeDir()) == HomeFolder::Kind::Unfinished)
            out(QStringLiteral("%1: an interrupted set-up was found; it is made again").arg(paths.homeDir()));
        HomeFolder::create(paths, fill);
        // The time covers the whole set-up, fill included; 2345 elapsed milliseconds print as 2.3
        // s.
        if (sample)
            out(QStringLiteral("sample register: %1 animals over %2 generations, %3 addresses (%4 s)")
                    .arg(r.animals)
                    .arg(r.generations)
                    .arg(r.addresses)
                    .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        out(QStringLiteral("home folder %1 ready (data folder %2, settings %3)")
                .arg(paths.homeDir(), paths.dataDir(), paths.settingsFile()));
        return 0;
    } catch (const StorageError& e) {
        err(e.message());
        return 1;
    }
}

// Parses an option as a whole int within min to max inclusive. An absent option reads as empty and
// fails, so callers test has() first when the option is optional. value is written even when
// refused, and the message names the range, e.g. "--generations needs a number from 1 to 255".
bool number(const Options& o, const char* name, int& value, int min, int max) {
    bool ok = false;
    value = o.value(name).toInt(&ok);
    if (!ok || value < min || value > max) {
        err(QStringLiteral("%1 needs a number from %2 to %3").arg(QLatin1String(name)).arg(min).arg(max));
        return false;
    }
    return true;
}

// Opens the register of an existing home folder for reading; a missing, busy, foreign or damaged one
// is an error that says which.
bool openRegister(const Paths& paths, Database& db) {
    // The checks go from the folder to the file to the table, so the message names the first thing
    // missing: an interrupted set-up, a folder without a register, a register whose status is not
    // ready, and then an opened register without the animal table.
    const HomeFolder::Kind kind = HomeFolder::inspect(paths.homeDir());
    if (kind == HomeFolder::Kind::Unfinished) {
        err(QStringLiteral("%1: its set-up was interrupted (run init or sample again)").arg(paths.homeDir()));
        return false;
    }
    if (kind != HomeFolder::Kind::Ours || !HomeFolder::hasDatabase(paths)) {
        err(QStringLiteral("%1 holds no register (create one with init or sample)").arg(paths.homeDir()));
        return false;
    }
    const RegisterStatus status = Database::inspect(paths.dataDir());
    if (!status.isReady()) {
        err(status.text(RegisterStatus::Language::English));
        return false;
    }
    // Opened read-only, so commands that run through here never write; import opens a second
    // connection of its own for writing.
    db.open(paths.dataDir(), false, Database::OpenMode::ReadOnly);
    if (!db.tableExists(qv::tables::catstamm)) {
        err(QStringLiteral("%1 holds no animal table").arg(paths.dataDir()));
        return false;
    }
    return true;
}

// Takes either one animal or a planned mating of two, searched over G generations; --full and
// --exact only add parts to the JSON.
int commandInbreeding(const QStringList& args) {
    Options o;
    if (!o.parse(args,
                 {QStringLiteral("--home"), QStringLiteral("--config"), QStringLiteral("--animal"),
                  QStringLiteral("--father"), QStringLiteral("--mother"), QStringLiteral("--generations")},
                 {QStringLiteral("--full"), QStringLiteral("--exact")}))
        return 2;
    InbreedingRequest r;
    r.full = o.has("--full");
    r.exact = o.has("--exact");
    if (!o.has("--home")) {
        err(QStringLiteral("--home DIR is required"));
        return 2;
    }
    const bool byAnimal = o.has("--animal");
    const bool byParents = o.has("--father") || o.has("--mother");
    // Giving both forms or neither is refused, and a mating needs both parents: "--father 5" alone
    // makes byParents true but lacks --mother.
    if (byAnimal == byParents || (byParents && !(o.has("--father") && o.has("--mother")))) {
        err(QStringLiteral("give either --animal N or both --father N and --mother N"));
        return 2;
    }
    if (!o.has("--generations")) {
        err(QStringLiteral("--generations G is required"));
        return 2;
    }
    // Only the ranges are checked here, each in turn, so the first bad number is the one reported.
    if (!number(o, "--generations", r.generations, 1, 255)) return 2;
    if (byAnimal && !number(o, "--animal", r.animal, 1, INT_MAX)) return 2;
    if (byParents &&
        (!number(o, "--father", r.father, 1, INT_MAX) || !number(o, "--mother", r.mother, 1, INT_MAX)))
        return 2;
    // Equal numbers are refused before any settings are read or the register is opened.
    if (byParents && r.father == r.mother) {
        err(QStringLiteral("--father and --mother name the same animal %1; an animal cannot be mated with "
                           "itself")
                .arg(r.father));
        return 2;
    }
    const Paths paths = pathsFor(o);
    // The settings the inbreeding dialog applies (MerkmalVorTop, withAncestors) and its language.
    tsysteminfo settings(paths.configDir());
    settings.loadFile(QRect());
    // Warnings about the settings file go to stderr, and the command goes on with whatever
    // loadFile set.
    for (const QString& w : settings.Warnungen)
        err(w);
    r.traitBeforeTop = settings.MerkmalvorTop;
    r.withAncestors = settings.InzuchtmitVorfahren;
    // Sets the program-wide SprachBasis from the settings before the register work starts.
    SprachBasis = settings.languageBase();
    try {
        Database db;
        if (!openRegister(paths, db)) return 1;
        out(inbreedingJson(db, r).trimmed());
        return 0;
    } catch (const RefusedMating& e) {
        err(QString::fromStdString(e.what()));
        return 2;
    } catch (const StorageError& e) {
        err(e.message());
        return 1;
    } catch (const std::exception& e) {
        err(QString::fromStdString(e.what()));
        return 1;
    }
}

// Runs a command on an existing register, writes its result line (JSON or what it wrote) and maps its
// failures to the exit status.
int runOnRegister(const Options& o, const std::function<QString(Database&, tsysteminfo&)>& work) {
    const Paths paths = pathsFor(o);
    // Each command run here loads its own settings from the config folder and passes them on to
    // the work.
    tsysteminfo settings(paths.configDir());
    settings.loadFile(QRect());
    for (const QString& w : settings.Warnungen)
        err(w);
    SprachBasis = settings.languageBase();
    try {
        Database db;
        if (!openRegister(paths, db)) return 1;
        // work runs inside the try, so its exceptions are mapped below; its text is trimmed before
        // it is printed.
        out(work(db, settings).trimmed());
        return 0;
    } catch (const StorageError& e) {
        err(e.message());
        return 1;
    } catch (const std::invalid_argument& e) {
        err(QString::fromStdString(e.what()));
        return 2;
    } catch (const std::exception& e) {
        err(QString::fromStdString(e.what()));
        return 1;
    }
}

int commandMates(const QStringList& args) {
    Options o;
    if (!o.parse(args,
                 {QStringLiteral("--home"), QStringLiteral("--config"), QStringLiteral("--animal"),
                  QStringLiteral("--status"), QStringLiteral("--min-age"), QStringLiteral("--max-age"),
                  QStringLiteral("--limit")},
                 {QStringLiteral("--breed"), QStringLiteral("--alive")}))
        return 2;
    if (!o.has("--home") || !o.has("--animal")) {
        err(QStringLiteral("--home DIR and --animal N are required"));
        return 2;
    }
    MatesRequest r;
    // One scratch int serves the three optional filters, each range-checked before it is stored.
    int value = 0;
    if (!number(o, "--animal", r.animal, 1, INT_MAX)) return 2;
    r.sameBreed = o.has("--breed");
    r.aliveOnly = o.has("--alive");
    // Status and the age limits are set in the request only when given.
    if (o.has("--status")) {
        if (!number(o, "--status", value, 0, INT_MAX)) return 2;
        r.status = value;
    }
    if (o.has("--min-age")) {
        if (!number(o, "--min-age", value, 0, 100)) return 2;
        r.minAge = value;
    }
    if (o.has("--max-age")) {
        if (!number(o, "--max-age", value, 0, 100)) return 2;
        r.maxAge = value;
    }
    // --limit 0 passes the range check; the help text gives it the meaning "all".
    if (o.has("--limit") && !number(o, "--limit", r.limit, 0, INT_MAX)) return 2;
    // The generations come from the settings, which runOnRegister loads only now, so they are set
    // inside the work.
    return runOnRegister(o, [&r](Database& db, const tsysteminfo& settings) {
        r.generations = settings.InzuchtStdgenerationen;
        return matesJson(db, r);
    });
}

// Needs one animal, exactly one of three printouts and the PDF path; the other options each belong
// to one of the printouts and are refused without it.
int commandPrint(const QStringList& args) {
    Options o;
    if (!o.parse(args,
                 {QStringLiteral("--home"), QStringLiteral("--config"), QStringLiteral("--animal"),
                  QStringLiteral("--form"), QStringLiteral("--pedigree"), QStringLiteral("--generations"),
                  QStringLiteral("--pdf"), QStringLiteral("--variant"), QStringLiteral("--side"),
                  QStringLiteral("--entry"), QStringLiteral("--name")},
                 {QStringLiteral("--matings")}))
        return 2;
    if (!o.has("--home") || !o.has("--animal") || !o.has("--pdf")) {
        err(QStringLiteral("--home DIR, --animal N and --pdf FILE are required"));
        return 2;
    }
    // Counts the choices given: --form 1 together with --matings sums to 2 and is refused.
    if (int(o.has("--form")) + int(o.has("--pedigree")) + int(o.has("--matings")) != 1) {
        err(QStringLiteral("give one of --form N, --pedigree de|en and --matings"));
        return 2;
    }
    PrintRequest r;
    if (!number(o, "--animal", r.animal, 1, INT_MAX)) return 2;
    if (o.has("--form") && !number(o, "--form", r.form, 0, 255)) return 2;
    if (o.has("--generations")) {
        if (!o.has("--pedigree")) {
            err(QStringLiteral("--generations belongs to --pedigree"));
            return 2;
        }
        if (!number(o, "--generations", r.generations, 3, 6)) return 2;
    }
    // Options that only a form uses are refused without --form, so they are never ignored without
    // a word.
    for (const char* formOption : {"--variant", "--side", "--entry", "--name"}) {
        if (o.has(formOption) && !o.has("--form")) {
            err(QStringLiteral("%1 belongs to --form").arg(QLatin1String(formOption)));
            return 2;
        }
    }
    if (o.has("--variant") && !number(o, "--variant", r.variant, 1, 9)) return 2;
    // entry is stored only when given; without it r.entry keeps the request's own default.
    if (o.has("--entry")) {
        int entry = 0;
        if (!number(o, "--entry", entry, 1, INT_MAX)) return 2;
        r.entry = entry;
    }
    r.side = o.value("--side");
    // An absent --side reads as empty and is not tested, because the test applies only when the
    // option was given.
    if (o.has("--side") && r.side != QLatin1String("front") && r.side != QLatin1String("back")) {
        err(QStringLiteral("--side needs front or back"));
        return 2;
    }
    r.name = o.value("--name");
    r.pedigree = o.value("--pedigree");
    r.matings = o.has("--matings");
    r.pdf = o.value("--pdf");
    // Everything checked so far needs no register; runOnRegister opens it only now.
    return runOnRegister(o, [&r](Database& db, tsysteminfo& settings) { return printPdf(db, settings, r); });
}

int commandCheck(const QStringList& args) {
    Options o;
    if (!o.parse(args, {QStringLiteral("--home"), QStringLiteral("--config")}, {})) return 2;
    if (!o.has("--home")) {
        err(QStringLiteral("--home DIR is required"));
        return 2;
    }
    // Only the home and config folders are options; the JSON comes from checkJson.
    return runOnRegister(o, [](Database& db, const tsysteminfo&) { return checkJson(db); });
}

int commandHtml(const QStringList& args) {
    Options o;
    if (!o.parse(args,
                 {QStringLiteral("--home"), QStringLiteral("--config"), QStringLiteral("--animal"),
                  QStringLiteral("--generations"), QStringLiteral("--out")},
                 {}))
        return 2;
    if (!o.has("--home") || !o.has("--animal") || !o.has("--out")) {
        err(QStringLiteral("--home DIR, --animal N and --out DIR are required"));
        return 2;
    }
    HtmlRequest r;
    if (!number(o, "--animal", r.animal, 1, INT_MAX)) return 2;
    // Without --generations the request keeps its default, which the help describes as the page
    // settings.
    if (o.has("--generations") && !number(o, "--generations", r.generations, 3, 12)) return 2;
    r.outDir = o.value("--out");
    // The config folder is resolved here as well, because the page settings are read from their
    // own file there and not from the settings that runOnRegister loads.
    r.configDir = pathsFor(o).configDir();
    return runOnRegister(
        o, [&r](Database& db, const tsysteminfo& settings) { return htmlPageJson(db, settings, r); });
}

int commandExport(const QStringList& args) {
    Options o;
    if (!o.parse(args,
                 {QStringLiteral("--home"), QStringLiteral("--config"), QStringLiteral("--mode"),
                  QStringLiteral("--out")},
                 {}))
        return 2;
    if (!o.has("--home") || !o.has("--mode") || !o.has("--out")) {
        err(QStringLiteral("--home DIR, --mode N and --out DIR are required"));
        return 2;
    }
    int mode = 0;
    // Only modes 1 and 2 exist; the output folder is passed on as given.
    if (!number(o, "--mode", mode, 1, 2)) return 2;
    const QString outDir = o.value("--out");
    // mode and outDir are captured by reference; the lambda runs before this function returns, so
    // both are still alive when it uses them.
    return runOnRegister(
        o, [&](Database& db, const tsysteminfo& settings) { return exportJson(db, settings, mode, outDir); });
}

int commandImport(const QStringList& args) {
    Options o;
    if (!o.parse(args,
                 {QStringLiteral("--home"), QStringLiteral("--config"), QStringLiteral("--csv"),
                  QStringLiteral("--mapping"), QStringLiteral("--encoding")},
                 {QStringLiteral("--dry-run"), QStringLiteral("--add-breeds")}))
        return 2;
    if (!o.has("--home") || !o.has("--csv")) {
        err(QStringLiteral("--home DIR and --csv FILE are required"));
        return 2;
    }
    ImportOptions options;
    options.dryRun = o.has("--dry-run");
    options.addUnknownBreeds = o.has("--add-breeds");
    // Encoding names are compared in lower case, and the spellings utf8 and cp1252 are accepted as
    // well; an unknown name ends with exit 2.
    if (o.has("--encoding")) {
        const QString e = o.value("--encoding").toLower();
        if (e == QLatin1String("utf-8") || e == QLatin1String("utf8"))
            options.encoding = ImportOptions::Encoding::Utf8;
        else if (e == QLatin1String("windows-1252") || e == QLatin1String("cp1252"))
            options.encoding = ImportOptions::Encoding::Windows1252;
        else {
            err(QStringLiteral("--encoding is utf-8 or windows-1252"));
            return 2;
        }
    }
    // The files are opened before any lock is taken or register opened, so an unreadable CSV or
    // mapping ends with exit 1 and changes nothing.
    QFile csv(o.value("--csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("%1: %2").arg(o.value("--csv"), csv.errorString()));
        return 1;
    }
    if (o.has("--mapping")) {
        QFile m(o.value("--mapping"));
        if (!m.open(QIODevice::ReadOnly)) {
            err(QStringLiteral("%1: %2").arg(o.value("--mapping"), m.errorString()));
            return 1;
        }
        QString error;
        // The mapping file is read as UTF-8. A mapping error counts as wrong input with exit 2,
        // unlike an unreadable file, which gives 1.
        options.mapping = CsvImport::readMapping(QString::fromUtf8(m.readAll()), &error);
        if (!error.isEmpty()) {
            err(error);
            return 2;
        }
    }
    const Paths paths = pathsFor(o);
    // Writing beside the running program would mix two writers' views of the register.
    SingleInstance lock(paths.homeDir());
    // The lock object is made in every case, but only a writing run must get the lock, so a dry
    // run can work beside the open program. The object lives until the function returns, through
    // the whole import.
    if (!options.dryRun && !lock.tryAcquire()) {
        err(QStringLiteral("%1 is in use by the program; close it first").arg(paths.homeDir()));
        return 1;
    }
    try {
        Database db;
        {
            // The probe runs openRegister's checks on a read-only connection and is closed at the
            // end of this block, before db opens the file in the mode this run needs.
            Database probe;
            if (!openRegister(paths, probe)) return 1;
        }
        db.open(paths.dataDir(), false,
                options.dryRun ? Database::OpenMode::ReadOnly : Database::OpenMode::ReadWrite);
        CsvImport import(db, options);
        // The whole CSV is read into memory and handed over at once.
        const ImportReport r = import.run(csv.readAll());
        QJsonObject j;
        j.insert(QStringLiteral("ok"), r.ok);
        if (!r.error.isEmpty()) j.insert(QStringLiteral("error"), r.error);
        j.insert(QStringLiteral("dryRun"), options.dryRun);
        j.insert(QStringLiteral("encoding"), r.encoding);
        // separator is a single character, turned into a string for the JSON.
        j.insert(QStringLiteral("separator"), QString(r.separator));
        j.insert(QStringLiteral("rows"), r.rows);
        j.insert(QStringLiteral("created"), r.created);
        j.insert(QStringLiteral("matched"), r.matched);
        j.insert(QStringLiteral("ancestors"), r.ancestors);
        j.insert(QStringLiteral("breedsAdded"), r.breedsAdded);
        j.insert(QStringLiteral("refused"), QJsonArray::fromStringList(r.refused));
        j.insert(QStringLiteral("notes"), QJsonArray::fromStringList(r.notes));
        QJsonObject columns;
        for (auto it = r.columns.cbegin(); it != r.columns.cend(); ++it)
            columns.insert(it.key(), it.value());
        j.insert(QStringLiteral("columns"), columns);
        // The report is printed even when the import failed, so the refused rows and notes can be
        // seen; the error then also goes to stderr and the exit status is 1.
        out(QString::fromUtf8(QJsonDocument(j).toJson(QJsonDocument::Indented)).trimmed());
        if (!r.ok) err(r.error);
        return r.ok ? 0 : 1;
    } catch (const StorageError& e) {
        err(e.message());
        return 1;
    }
}

// Takes only the folders; the JSON comes from populationJson.
int commandPopulation(const QStringList& args) {
    Options o;
    if (!o.parse(args, {QStringLiteral("--home"), QStringLiteral("--config")}, {})) return 2;
    if (!o.has("--home")) {
        err(QStringLiteral("--home DIR is required"));
        return 2;
    }
    return runOnRegister(o, [](Database& db, const tsysteminfo&) { return populationJson(db); });
}

// Backup and restore differ only in the name of their file option, --to or --from.
int commandBackupRestore(const QStringList& args, bool backup) {
    const QString file = backup ? QStringLiteral("--to") : QStringLiteral("--from");
    Options o;
    if (!o.parse(args, {QStringLiteral("--home"), QStringLiteral("--config"), file}, {})) return 2;
    // values.contains is used because the option name is a QString here, while has takes a C
    // string; backupHome and restoreHome write their own messages and exit status.
    if (!o.has("--home") || !o.values.contains(file)) {
        err(QStringLiteral("--home DIR and %1 FILE are required").arg(file));
        return 2;
    }
    return backup ? backupHome(pathsFor(o), o.values.value(file))
                  : restoreHome(pathsFor(o), o.values.value(file));
}

} // namespace

int run(const QStringList& arguments) {
    // The first argument is skipped and the command is the second; without a command word the
    // usage goes to stderr with exit 2.
    if (arguments.size() < 2) {
        std::fputs(usage().toUtf8().constData(), stderr);
        return 2;
    }
    const QString command = arguments[1];
    const QStringList rest = arguments.mid(2);
    // help, --help or -h as the command prints the general usage when it stands alone, or a
    // command's own help when followed by its name; either way the text goes to stdout with exit
    // 0.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        if (rest.isEmpty()) {
            out(usage().trimmed());
            return 0;
        }
        const CommandHelp* c = findCommand(rest.first());
        if (!c) {
            err(QStringLiteral("unknown command %1").arg(rest.first()));
            return 2;
        }
        out(commandUsage(*c).trimmed());
        return 0;
    }
    const CommandHelp* c = findCommand(command);
    // An unknown command prints the usage to stderr after the message, with exit 2.
    if (!c) {
        err(QStringLiteral("unknown command %1").arg(command));
        std::fputs(usage().toUtf8().constData(), stderr);
        return 2;
    }
    // Help is answered before any option parsing, whatever else the line holds.
    if (wantsHelp(rest)) {
        out(commandUsage(*c).trimmed());
        return 0;
    }
    // Every name in kCommands except inbreeding is matched here. findCommand has already refused
    // other words, so the last line is reached only by inbreeding.
    if (command == QLatin1String("init")) return commandInit(rest, false);
    if (command == QLatin1String("sample")) return commandInit(rest, true);
    if (command == QLatin1String("mates")) return commandMates(rest);
    if (command == QLatin1String("population")) return commandPopulation(rest);
    if (command == QLatin1String("check")) return commandCheck(rest);
    if (command == QLatin1String("print")) return commandPrint(rest);
    if (command == QLatin1String("import")) return commandImport(rest);
    if (command == QLatin1String("html")) return commandHtml(rest);
    if (command == QLatin1String("backup")) return commandBackupRestore(rest, true);
    if (command == QLatin1String("restore")) return commandBackupRestore(rest, false);
    if (command == QLatin1String("export")) return commandExport(rest);
    return commandInbreeding(rest);
}

} // namespace qv::cli
