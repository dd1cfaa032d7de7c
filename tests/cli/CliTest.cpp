// The headless commands: set-up of home folders and the sample register.

#include "CliCommands.h"
#include "platform/SingleInstance.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace qv;

namespace {

// Adds a program name as the first argument, then hands the whole list to cli::run and returns its
// exit code.
int run(QStringList args) {
    args.prepend(QStringLiteral("quenvora-cli"));
    return cli::run(args);
}

// Opens the register in dataDir, runs sql and returns the first column of the first row as an int.
// For a count(*) query this is the number of rows. The Database is local, so it is closed again
// before the next command runs.
int count(const QString& dataDir, const QString& sql) {
    Database db;
    db.open(dataDir);
    Query q(db, sql);
    q.open();
    return q.value(0).toInt();
}

} // namespace

// init must build a complete home folder: the register, the settings file and the help pages. A
// second init or sample on a home that already holds data must return 1 and leave the data alone.
TEST(Cli, InitCreatesHomeAndRefusesToTouchExistingData) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("cfg"));
    ASSERT_EQ(
        run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}), 0);
    const QString data = home + QStringLiteral("/Daten");
    // The catstamm.db table file must exist in Daten after init.
    EXPECT_TRUE(Database::dataFolderHasTable(data, QStringLiteral("catstamm.db")));
    EXPECT_TRUE(QFile::exists(config + QStringLiteral("/Quenvora.ini")));
    EXPECT_TRUE(
        QFile::exists(home + QStringLiteral("/Help/index.html"))); // no "help missing" at the first start
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM catstamm")), 0);
    // The animal table starts empty, but init already fills five topkatze rows.
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM topkatze")), 5);
    // A second init and a sample on the same home change nothing.
    {
        Database db;
        db.open(data);
        // One animal is added by hand. If a later init or sample rebuilt the register, the final
        // count would no longer be 1.
        Query(db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES ('Bleibt', '1')")).exec();
    }
    // init on a home folder that is already set up is refused with 1.
    EXPECT_EQ(
        run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}), 1);
    EXPECT_EQ(
        run({QStringLiteral("sample"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}),
        1);
    // The hand-entered animal is still the only one, so neither refused command wrote anything.
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM catstamm")), 1);
}

// A table of cases, each an argument list and its expected exit code. Usage errors give 2: no
// command, an unknown command, a missing --home, --home without a value, an unknown option, and an
// --animals value that is not a number or is 0. The foreign folder gives 1.
TEST(Cli, BadArgumentsAndForeignFoldersAreRefused) {
    QTemporaryDir tmp;
    const QString config = tmp.filePath(QStringLiteral("cfg"));
    // A folder with other things in it is not ours.
    const QString foreign = tmp.filePath(QStringLiteral("fotos"));
    // The folder holds an unrelated .jpg, so it is neither empty nor a home folder made by init.
    QDir().mkpath(foreign);
    QFile f(foreign + QStringLiteral("/urlaub.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{QStringLiteral("zaubern")}, 2},
        {{QStringLiteral("init")}, 2},
        {{QStringLiteral("init"), QStringLiteral("--home")}, 2},
        {{QStringLiteral("init"), QStringLiteral("--home"), tmp.filePath(QStringLiteral("x")),
          QStringLiteral("--gross")},
         2},
        {{QStringLiteral("sample"), QStringLiteral("--home"), tmp.filePath(QStringLiteral("y")),
          QStringLiteral("--animals"), QStringLiteral("viele")},
         2},
        {{QStringLiteral("sample"), QStringLiteral("--home"), tmp.filePath(QStringLiteral("y")),
          QStringLiteral("--animals"), QStringLiteral("0")},
         2},
        {{QStringLiteral("init"), QStringLiteral("--home"), foreign, QStringLiteral("--config"), config}, 1},
    };
    // Each case's arguments are joined into the failure message, so a failing case can be
    // recognised.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.args), c.code) << c.args.join(u' ').toStdString();
    // No refused run may create folders. The argument errors stop before x or y is made, and the
    // foreign folder gets no Daten.
    EXPECT_FALSE(QDir(foreign + QStringLiteral("/Daten")).exists());
    EXPECT_FALSE(QDir(tmp.filePath(QStringLiteral("x"))).exists());
    EXPECT_FALSE(QDir(tmp.filePath(QStringLiteral("y"))).exists());
}

// Each case must exit with its code and print its line. A help flag wins over the command's other
// options, even when --home is given.
TEST(Cli, HelpIsShownForTheProgramAndEachCommandWithoutDoingTheWork) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    struct Case {
        QStringList args;
        int code;
        // The padding is part of the text to find, so the option or command must appear in its
        // help column.
        const char* shows; // a line the help must hold
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "  inbreeding  "},
        {{QStringLiteral("help")}, 0, "  sample      "},
        {{QStringLiteral("help"), QStringLiteral("sample")}, 0, "  --animals N "},
        {{QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--help")},
         0,
         "  --config DIR "},
        {{QStringLiteral("sample"), QStringLiteral("-h"), QStringLiteral("--home"), home},
         0,
         "  --animals N "},
        {{QStringLiteral("inbreeding"), QStringLiteral("--help")}, 0, "  --generations G "},
        {{QStringLiteral("help"), QStringLiteral("zaubern")}, 2, ""},
    };
    // An empty shows string is found at position 0, so for the "help zaubern" case only the exit
    // code is really checked.
    for (const Case& c : cases) {
        // CaptureStdout redirects standard output until GetCapturedStdout returns the captured
        // text.
        testing::internal::CaptureStdout();
        const int code = run(c.args);
        const std::string shown = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_NE(shown.find(c.shows), std::string::npos) << c.args.join(u' ').toStdString() << "\n" << shown;
    }
    // Help must not do the command's work, so none of these runs may create the home folder.
    EXPECT_FALSE(QFileInfo::exists(home));
}

// With no --animals, sample must still make at least 300 animals, a pedigree at least ten
// generations deep, inbred animals and filled side tables.
TEST(Cli, SampleKennelHasGenerationsAndLineBreeding) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    ASSERT_EQ(run({QStringLiteral("sample"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                   tmp.filePath(QStringLiteral("cfg"))}),
              0);
    const QString data = home + QStringLiteral("/Daten");
    EXPECT_GE(count(data, QStringLiteral("SELECT count(*) FROM catstamm")), 300);
    // Depth of the deepest pedigree, following mothers and fathers.
    const int depth = count(data, QStringLiteral("WITH RECURSIVE anc(id, d) AS (SELECT LaufendeNummer, 0 "
                                                 "FROM catstamm WHERE Vater IS NULL AND Mutter IS NULL "
                                                 "UNION SELECT c.LaufendeNummer, a.d + 1 FROM catstamm c "
                                                 "JOIN anc a ON c.Vater = a.id OR c.Mutter = a.id) "
                                                 "SELECT max(d) FROM anc"));
    EXPECT_GE(depth, 10);
    // Line breeding: some animal has a grandparent on both its father's and its mother's side.
    EXPECT_GT(count(data, QStringLiteral(
                              "SELECT count(*) FROM catstamm c JOIN catstamm v ON v.LaufendeNummer = c.Vater "
                              "JOIN catstamm m ON m.LaufendeNummer = c.Mutter WHERE v.Vater = m.Vater OR "
                              "v.Mutter = m.Mutter "
                              "OR v.Vater = m.Mutter OR v.Mutter = m.Vater")),
              0);
    // The address, title and trait tables are filled too, and at least one animal has Status 1.
    EXPECT_GT(count(data, QStringLiteral("SELECT count(*) FROM adr_dat")), 10);
    EXPECT_GT(count(data, QStringLiteral("SELECT count(*) FROM titelhund")), 10);
    EXPECT_GT(count(data, QStringLiteral("SELECT count(*) FROM katzemerkmal")), 10);
    EXPECT_GT(count(data, QStringLiteral("SELECT count(*) FROM catstamm WHERE Status = 1")), 0);
}

// An explicit --animals must give exactly that many animals. The animal table must also carry its
// 14 indexes, counted in sqlite_master.
TEST(Cli, LargeRegisterHasTheAskedSizeAndItsIndexes) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    ASSERT_EQ(run({QStringLiteral("sample"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                   tmp.filePath(QStringLiteral("cfg")), QStringLiteral("--animals"), QStringLiteral("3000")}),
              0);
    const QString data = home + QStringLiteral("/Daten");
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM catstamm")), 3000);
    EXPECT_EQ(
        count(data, QStringLiteral(
                        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'catstamm'")),
        14);
}

namespace {

// Holds what a command printed to standard output, and its exit code.
struct Captured {
    QString out;
    int code = 0;
};

// Runs a command and captures what it writes to standard output.
Captured capture(QStringList args) {
    // The program name goes first, as in run.
    args.prepend(QStringLiteral("quenvora-cli"));
    // Output still buffered from earlier must be written before the redirect, or it would end up
    // in this capture.
    fflush(stdout);
    char buffer[1 << 16] = {};
    // The redirect works on file descriptor 1 itself: the real stdout is saved with dup, then dup2
    // points descriptor 1 at a temporary file. Anything the command writes to that descriptor is
    // captured, whichever stream writes it.
    FILE* tmp = tmpfile();
    int saved = dup(fileno(stdout));
    dup2(fileno(tmp), fileno(stdout));
    Captured c;
    c.code = cli::run(args);
    // The command's buffered output is flushed into the temporary file before descriptor 1 is set
    // back, otherwise it would go to the real stdout.
    fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    rewind(tmp);
    // At most 65535 bytes are read, which leaves the buffer's last byte at zero. Longer output is
    // cut off.
    size_t n = fread(buffer, 1, sizeof buffer - 1, tmp);
    fclose(tmp);
    c.out = QString::fromUtf8(buffer, int(n));
    return c;
}

} // namespace

// Animals 3 and 4 are full siblings and 5 is their offspring. Two paths run from 5's parents to a
// common ancestor, one through 1 and one through 2, and each spans three parent links. That gives
// 2 × (1/2)^3 = 0.25.
TEST(Cli, InbreedingOfAFullSiblingMating) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    ASSERT_EQ(run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                   tmp.filePath(QStringLiteral("cfg"))}),
              0);
    {
        Database db;
        db.open(home + QStringLiteral("/Daten"));
        // 1 x 2 give the siblings 3 and 4; their mating gives 5.
        for (const char* sql :
             {"INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Vater', '1')",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (2, 'Mutter', '2')",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES (3, 'Bruder', "
              "'1', 1, 2)",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES (4, "
              "'Schwester', '2', 1, 2)",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES (5, 'Welpe', "
              "'2', 3, 4)"})
            Query(db, QString::fromLatin1(sql)).exec();
    }
    Captured c = capture({QStringLiteral("inbreeding"), QStringLiteral("--home"), home,
                          QStringLiteral("--animal"), QStringLiteral("5"), QStringLiteral("--generations"),
                          QStringLiteral("3"), QStringLiteral("--full")});
    ASSERT_EQ(c.code, 0);
    QJsonParseError pe;
    QJsonObject o = QJsonDocument::fromJson(c.out.toUtf8(), &pe).object();
    ASSERT_EQ(pe.error, QJsonParseError::NoError) << c.out.toStdString();
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("coefficient")).toDouble(), 0.25);
    // With three generations counted, the ancestors are the two parents and four grandparents: 6
    // possible and all 6 present. Animals 1 and 2 each appear twice, which gives 2 repeated, and
    // one path runs through each of them.
    EXPECT_EQ(o.value(QStringLiteral("possible")).toInt(), 6);
    EXPECT_EQ(o.value(QStringLiteral("present")).toInt(), 6);
    EXPECT_EQ(o.value(QStringLiteral("repeated")).toInt(), 2);
    EXPECT_EQ(o.value(QStringLiteral("paths")).toArray().size(), 2);
    EXPECT_EQ(o.value(QStringLiteral("slots")).toArray().size(), 4);
    // The same as a planned mating of the two siblings.
    Captured p = capture({QStringLiteral("inbreeding"), QStringLiteral("--home"), home,
                          QStringLiteral("--father"), QStringLiteral("3"), QStringLiteral("--mother"),
                          QStringLiteral("4"), QStringLiteral("--generations"), QStringLiteral("3")});
    ASSERT_EQ(p.code, 0);
    EXPECT_DOUBLE_EQ(
        QJsonDocument::fromJson(p.out.toUtf8()).object().value(QStringLiteral("coefficient")).toDouble(),
        0.25);
    // Errors: an animal without parents, a parent not in the register, a missing register, bad arguments.
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("--animal"), QStringLiteral("1"), QStringLiteral("--generations"),
          QStringLiteral("5")},
         1},
        {{QStringLiteral("--father"), QStringLiteral("3"), QStringLiteral("--mother"), QStringLiteral("99"),
          QStringLiteral("--generations"), QStringLiteral("5")},
         1},
        {{QStringLiteral("--animal"), QStringLiteral("5")}, 2},
        {{QStringLiteral("--animal"), QStringLiteral("5"), QStringLiteral("--father"), QStringLiteral("3"),
          QStringLiteral("--generations"), QStringLiteral("5")},
         2},
        {{QStringLiteral("--father"), QStringLiteral("3"), QStringLiteral("--generations"),
          QStringLiteral("5")},
         2},
        {{QStringLiteral("--animal"), QStringLiteral("5"), QStringLiteral("--generations"),
          QStringLiteral("256")},
         2},
    };
    for (const Case& cs : cases) {
        // Each case gets the command word and the home folder in front.
        QStringList args{QStringLiteral("inbreeding"), QStringLiteral("--home"), home};
        EXPECT_EQ(capture(args + cs.args).code, cs.code) << cs.args.join(u' ').toStdString();
    }
    // A home folder that does not exist gives 1, and reading from it must not create it.
    EXPECT_EQ(capture({QStringLiteral("inbreeding"), QStringLiteral("--home"),
                       tmp.filePath(QStringLiteral("leer")), QStringLiteral("--animal"), QStringLiteral("5"),
                       QStringLiteral("--generations"), QStringLiteral("5")})
                  .code,
              1);
    EXPECT_FALSE(QDir(tmp.filePath(QStringLiteral("leer"))).exists());
}

namespace {

// A register of a full-sibling mating (1 x 2 give 3 and 4, whose mating gave 5), the trait 7 on the
// grandsire 1, who is also top animal 1 in another colour; and a settings folder.
struct SiblingRegister {
    // Members are initialised in declaration order, so tmp exists before home and config take
    // their paths inside it.
    QTemporaryDir tmp;
    QString home = tmp.filePath(QStringLiteral("home"));
    QString config = tmp.filePath(QStringLiteral("cfg"));
    // The constructor runs init, then writes the five-animal pedigree. It gives trait 7, with
    // colour 222, to animal 1 and points topkatze row 1 at animal 1 with colour 111. The two
    // colours let a test tell whose colour an ancestor is shown in.
    SiblingRegister() {
        EXPECT_EQ(
            run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}),
            0);
        Database db;
        db.open(home + QStringLiteral("/Daten"));
        for (const char* sql :
             {"INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (1, 'Vater', '1')",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES (2, 'Mutter', '2')",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES (3, 'Bruder', "
              "'1', 1, 2)",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES (4, "
              "'Schwester', '2', 1, 2)",
              "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES (5, 'Welpe', "
              "'2', 3, 4)",
              "INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe) VALUES (7, 'Champion', 222)",
              "INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (1, 7)",
              "UPDATE topkatze SET Katze = 1, Farbe = 111 WHERE LaufendeNummer = 1"})
            Query(db, QString::fromLatin1(sql)).exec();
    }
    // WriteOnly truncates the file, so each call replaces all earlier settings instead of adding
    // to them. The file is closed, and so written, when f goes out of scope.
    void settings(const QByteArray& ini) const {
        QFile f(config + QStringLiteral("/Quenvora.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    // Runs inbreeding on this register's home and config folders with the given arguments.
    Captured inbreeding(const QStringList& args) const {
        return capture(QStringList{QStringLiteral("inbreeding"), QStringLiteral("--home"), home,
                                   QStringLiteral("--config"), config} +
                       args);
    }
};

// EXPECT_EQ is used instead of ASSERT_EQ, so on a parse error the caller still goes on, with an
// empty object.
QJsonObject json(const Captured& c) {
    QJsonParseError pe;
    const QJsonObject o = QJsonDocument::fromJson(c.out.toUtf8(), &pe).object();
    EXPECT_EQ(pe.error, QJsonParseError::NoError) << c.out.toStdString();
    return o;
}

// Returns the first entry in "ancestors" whose "number" matches. It returns an empty object if
// none does, and the fields of that object then read as 0.
QJsonObject ancestor(const QJsonObject& o, int number) {
    for (const QJsonValue& a : o.value(QStringLiteral("ancestors")).toArray())
        if (a.toObject().value(QStringLiteral("number")).toInt() == number) return a.toObject();
    return {};
}

} // namespace

// The same animal as both parents returns 2. The female 4 given as father returns 2, and so does
// the male 3 given as mother. The father 1 with his daughter 4 has the right sexes and returns 0.
TEST(Cli, InbreedingRefusesSelfMatingSwappedSexesAndEmptyFolders) {
    SiblingRegister r;
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("--father"), QStringLiteral("3"), QStringLiteral("--mother"), QStringLiteral("3"),
          QStringLiteral("--generations"), QStringLiteral("4")},
         2},
        {{QStringLiteral("--father"), QStringLiteral("4"), QStringLiteral("--mother"), QStringLiteral("3"),
          QStringLiteral("--generations"), QStringLiteral("4")},
         2},
        {{QStringLiteral("--father"), QStringLiteral("1"), QStringLiteral("--mother"), QStringLiteral("3"),
          QStringLiteral("--generations"), QStringLiteral("4")},
         2},
        {{QStringLiteral("--father"), QStringLiteral("1"), QStringLiteral("--mother"), QStringLiteral("4"),
          QStringLiteral("--generations"), QStringLiteral("4")},
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.inbreeding(c.args).code, c.code) << c.args.join(u' ').toStdString();
    // An empty home or config folder would quietly mean the default folders.
    const QStringList animal{QStringLiteral("--animal"), QStringLiteral("5"), QStringLiteral("--generations"),
                             QStringLiteral("3")};
    // Three ways to give an empty folder: --home followed by an empty string, --home= with nothing
    // after it, and --config given as a single space. Each must return 2.
    for (const QStringList& folders :
         {QStringList{QStringLiteral("--home"), QString()}, QStringList{QStringLiteral("--home=")},
          QStringList{QStringLiteral("--home"), r.home, QStringLiteral("--config"), QStringLiteral(" ")}})
        EXPECT_EQ(capture(QStringList{QStringLiteral("inbreeding")} + folders + animal).code, 2)
            << folders.join(u'|').toStdString();
    // init refuses an empty --home in the same way.
    EXPECT_EQ(run({QStringLiteral("init"), QStringLiteral("--home"), QString()}), 2);
}

// The same query is run under three settings files, to see that colour, language and the ancestor
// lists follow the settings.
TEST(Cli, InbreedingAppliesTheSettingsAndWritesCountsAsNumbers) {
    SiblingRegister r;
    const QStringList args{QStringLiteral("--animal"), QStringLiteral("5"), QStringLiteral("--generations"),
                           QStringLiteral("4"), QStringLiteral("--full")};
    // Defaults: ancestors and paths listed, the trait's colour before the top animal's.
    QJsonObject o = json(r.inbreeding(args));
    EXPECT_EQ(o.value(QStringLiteral("paths")).toArray().size(), 2);
    const QJsonObject grandsire = ancestor(o, 1);
    // count must be written as a JSON number. Qt reports any JSON number with isDouble.
    EXPECT_TRUE(grandsire.value(QStringLiteral("count")).isDouble());
    EXPECT_EQ(grandsire.value(QStringLiteral("count")).toInt(), 2);
    // By default the trait's colour 222 wins over the top animal's 111.
    EXPECT_EQ(grandsire.value(QStringLiteral("colour")).toInt(), 222);
    EXPECT_TRUE(
        o.value(QStringLiteral("info")).toArray().first().toString().contains(QStringLiteral("Vater fehlt")));

    // With MerkmalVorTop=0 the top animal's colour 111 is used. With Sprache=Englisch the first
    // info line is in English.
    r.settings("[System]\nMerkmalVorTop=0\nSprache=Englisch\n");
    o = json(r.inbreeding(args));
    EXPECT_EQ(ancestor(o, 1).value(QStringLiteral("colour")).toInt(), 111);
    EXPECT_TRUE(o.value(QStringLiteral("info"))
                    .toArray()
                    .first()
                    .toString()
                    .contains(QStringLiteral("father missing")));

    // This write replaces the whole file, so the System keys above are gone again. mitVorfahren=0
    // keeps the coefficient but empties the paths, ancestors and info lists.
    r.settings("[Inzucht]\nmitVorfahren=0\n");
    o = json(r.inbreeding(args));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("coefficient")).toDouble(), 0.25);
    EXPECT_TRUE(o.value(QStringLiteral("paths")).toArray().isEmpty());
    EXPECT_TRUE(o.value(QStringLiteral("ancestors")).toArray().isEmpty());
    EXPECT_TRUE(o.value(QStringLiteral("info")).toArray().isEmpty());
}

TEST(Cli, ExactInbreedingPartnerRankingAndBreedFigures) {
    SiblingRegister r;
    // Over all generations the sibling mating is 0.25 as well; the quick figure stays as it is.
    QJsonObject o =
        json(r.inbreeding({QStringLiteral("--animal"), QStringLiteral("5"), QStringLiteral("--generations"),
                           QStringLiteral("3"), QStringLiteral("--exact")}));
    // With --exact an "exact" field is added next to the coefficient, and both are 0.25 here.
    // Without --exact the field is absent.
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("exact")).toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("coefficient")).toDouble(), 0.25);
    EXPECT_FALSE(json(r.inbreeding({QStringLiteral("--animal"), QStringLiteral("5"),
                                    QStringLiteral("--generations"), QStringLiteral("3")}))
                     .contains(QStringLiteral("exact")));

    // Runs mates on the sibling register with the given arguments.
    const auto mates = [&r](QStringList args) {
        return capture(QStringList{QStringLiteral("mates"), QStringLiteral("--home"), r.home,
                                   QStringLiteral("--config"), r.config} +
                       args);
    };
    // The brother's partners: mother and sister at 0.25, his daughter at 0.375.
    Captured c = mates({QStringLiteral("--animal"), QStringLiteral("3")});
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(c.out.toUtf8()).array();
    ASSERT_EQ(list.size(), 3);
    QStringList names;
    for (const QJsonValue& v : list)
        names << v.toObject().value(QStringLiteral("name")).toString();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Mutter"), QStringLiteral("Schwester"), QStringLiteral("Welpe")}));
    // The third entry is the daughter, and candidate holds her number, 5.
    EXPECT_DOUBLE_EQ(list[2].toObject().value(QStringLiteral("exact")).toDouble(), 0.375);
    EXPECT_EQ(list[2].toObject().value(QStringLiteral("candidate")).toInt(), 5);
    EXPECT_TRUE(list[1].toObject().value(QStringLiteral("coefficient")).isDouble());
    // --limit 1 cuts the list down to one partner.
    EXPECT_EQ(QJsonDocument::fromJson(mates({QStringLiteral("--animal"), QStringLiteral("3"),
                                             QStringLiteral("--limit"), QStringLiteral("1")})
                                          .out.toUtf8())
                  .array()
                  .size(),
              1);
    // Here an unknown animal is an argument error with 2, while inbreeding gives 1 for a parent
    // that is not in the register.
    EXPECT_EQ(mates({QStringLiteral("--animal"), QStringLiteral("99")}).code, 2);
    // A missing --animal, and an --max-age that is not a number, return 2 as well.
    EXPECT_EQ(mates({}).code, 2);
    EXPECT_EQ(mates({QStringLiteral("--animal"), QStringLiteral("3"), QStringLiteral("--max-age"),
                     QStringLiteral("x")})
                  .code,
              2);

    {
        // Only 3 and 4 get a birth date, both in 2020. So population reports one year with two
        // animals, and animals without a date fall into no year.
        Database db;
        db.open(r.home + QStringLiteral("/Daten"));
        Query(db,
              QStringLiteral("UPDATE catstamm SET GebDatum = '2020-04-01' WHERE LaufendeNummer IN (3, 4)"))
            .exec();
    }
    c = capture({QStringLiteral("population"), QStringLiteral("--home"), r.home, QStringLiteral("--config"),
                 r.config});
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    const QJsonArray years = QJsonDocument::fromJson(c.out.toUtf8()).array();
    ASSERT_EQ(years.size(), 1);
    EXPECT_EQ(years[0].toObject().value(QStringLiteral("year")).toInt(), 2020);
    EXPECT_EQ(years[0].toObject().value(QStringLiteral("animals")).toInt(), 2);
    // 0.25 is the kinship of the full siblings 3 and 4: ½ (kinship(1, 4) + kinship(2, 4)) = ½
    // (0.25 + 0.25).
    EXPECT_DOUBLE_EQ(years[0].toObject().value(QStringLiteral("meanKinship")).toDouble(), 0.25);
}

// A correct register gives integrity "ok" and no findings. After a loop is entered, the counts and
// the finding text must name it.
TEST(Cli, CheckNamesTheFaultsOfTheRegisterAsJson) {
    SiblingRegister r;
    const auto check = [&r] {
        return capture({QStringLiteral("check"), QStringLiteral("--home"), r.home, QStringLiteral("--config"),
                        r.config});
    };
    Captured c = check();
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    QJsonObject o = QJsonDocument::fromJson(c.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("integrity")).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(o.value(QStringLiteral("findings")).toArray().isEmpty());
    {
        Database db;
        db.open(r.home + QStringLiteral("/Daten"));
        // Animal 5 becomes the father of 1, which makes 1 its own ancestor along two ways, through
        // 5's father 3 and through 5's mother 4. Hence loop 2. And 5 is female, so sireFemale is
        // 1.
        Query(db, QStringLiteral("UPDATE catstamm SET Vater = 5 WHERE LaufendeNummer = 1")).exec();
    }
    // The grandsire entered as the son of his grandchild: through its father and through its mother.
    o = QJsonDocument::fromJson(check().out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("counts")).toObject().value(QStringLiteral("loop")).toInt(), 2);
    EXPECT_EQ(o.value(QStringLiteral("counts")).toObject().value(QStringLiteral("sireFemale")).toInt(), 1);
    bool loopText = false;
    for (const QJsonValue& f : o.value(QStringLiteral("findings")).toArray())
        loopText =
            loopText ||
            f.toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("own ancestor"));
    EXPECT_TRUE(loopText);
    // Without --home, check returns 2.
    EXPECT_EQ(capture({QStringLiteral("check")}).code, 2);
}

TEST(Cli, ImportReportsAndRefusesBesideTheRunningProgram) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("cfg"));
    ASSERT_EQ(
        run({QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}), 0);
    QFile csv(tmp.filePath(QStringLiteral("hunde.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Hund;Geschl.\nArko;m\nBella;w\nCora;?\n");
    csv.close();
    QFile mapping(tmp.filePath(QStringLiteral("map.txt")));
    ASSERT_TRUE(mapping.open(QIODevice::WriteOnly));
    mapping.write("name=Hund\nsex=Geschl.\n");
    mapping.close();
    const QStringList args{QStringLiteral("import"),
                           QStringLiteral("--home"),
                           home,
                           QStringLiteral("--config"),
                           config,
                           QStringLiteral("--csv"),
                           csv.fileName(),
                           QStringLiteral("--mapping"),
                           mapping.fileName()};
    Captured c = capture(args);
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    QJsonObject o = QJsonDocument::fromJson(c.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("created")).toInt(), 2);
    EXPECT_EQ(o.value(QStringLiteral("refused")).toArray().first().toString(),
              QStringLiteral("line 4: the sex \"?\" is neither male nor female"));
    EXPECT_EQ(count(home + QStringLiteral("/Daten"), QStringLiteral("SELECT count(*) FROM catstamm")), 2);
    // Without the mapping the titles are not known: nothing is written, exit 1.
    EXPECT_EQ(capture(args.mid(0, 7)).code, 1);
    // While the program holds the home folder, the import waits for it to close.
    SingleInstance program(home);
    // With this lock held on the home folder, the import returns 1 and the count stays at 2.
    ASSERT_TRUE(program.tryAcquire());
    EXPECT_EQ(capture(args).code, 1);
    EXPECT_EQ(count(home + QStringLiteral("/Daten"), QStringLiteral("SELECT count(*) FROM catstamm")), 2);
}

// html writes a pedigree page named after the animal, Welpe.htm, into an existing folder. A folder
// that does not exist, or an unknown animal, returns 2.
TEST(Cli, HtmlWritesThePedigreePageIntoTheFolder) {
    SiblingRegister r;
    const QString out = r.tmp.filePath(QStringLiteral("seiten"));
    const auto html = [&](const QString& animal, const QString& folder) {
        return capture({QStringLiteral("html"), QStringLiteral("--home"), r.home, QStringLiteral("--config"),
                        r.config, QStringLiteral("--animal"), animal, QStringLiteral("--generations"),
                        QStringLiteral("3"), QStringLiteral("--out"), folder});
    };
    EXPECT_EQ(html(QStringLiteral("5"), out).code, 2); // the folder must exist
    ASSERT_TRUE(QDir().mkpath(out));
    const Captured c = html(QStringLiteral("5"), out);
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(c.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("file")).toString(), out + QStringLiteral("/Welpe.htm"));
    // Three generations give 2 parents and 4 grandparents, with 1 and 2 each counted twice.
    EXPECT_EQ(o.value(QStringLiteral("ancestors")).toInt(), 6); // parents and the two grandparents twice
    QFile page(out + QStringLiteral("/Welpe.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    EXPECT_TRUE(text.contains("Bruder") && text.contains("Schwester") && text.contains("Mutter"));
    // Either decimal separator is accepted, since the page may format the percentage with a comma
    // or a point.
    EXPECT_TRUE(text.contains("25,00%") || text.contains("25.00%")); // the full siblings' offspring
    EXPECT_EQ(html(QStringLiteral("99"), out).code, 2);              // no such animal
}

// An exported sample is imported into a second home. The animal count and the number of animals
// with both parents must match the original, and a second import of the same file must create
// nothing.
TEST(Cli, ExportedSampleImportsBackAndTwiceAddsNothing) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("cfg")),
                  out = tmp.filePath(QStringLiteral("out"));
    ASSERT_EQ(
        run({QStringLiteral("sample"), QStringLiteral("--home"), home, QStringLiteral("--config"), config}),
        0);
    const auto exportMode = [&](const char* mode) {
        return capture({QStringLiteral("export"), QStringLiteral("--home"), home, QStringLiteral("--config"),
                        config, QStringLiteral("--mode"), QLatin1String(mode), QStringLiteral("--out"), out});
    };
    // Mode 1 writes one file, with as many lines as the register has animals.
    Captured c = exportMode("1");
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    const int animals =
        count(home + QStringLiteral("/Daten"), QStringLiteral("SELECT count(*) FROM catstamm"));
    const QJsonArray files =
        QJsonDocument::fromJson(c.out.toUtf8()).object().value(QStringLiteral("files")).toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first().toObject().value(QStringLiteral("lines")).toInt(), animals);
    // The online files are named after the customer number; a mode that writes nothing is refused.
    c = exportMode("2");
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    EXPECT_EQ(
        QJsonDocument::fromJson(c.out.toUtf8()).object().value(QStringLiteral("files")).toArray().size(), 7);
    EXPECT_EQ(exportMode("3").code, 2);

    const QString other = tmp.filePath(QStringLiteral("other")),
                  otherConfig = tmp.filePath(QStringLiteral("cfg2"));
    ASSERT_EQ(run({QStringLiteral("init"), QStringLiteral("--home"), other, QStringLiteral("--config"),
                   otherConfig}),
              0);
    // --add-breeds is given so the import can add breeds that the fresh second home does not have
    // yet.
    const QStringList import{QStringLiteral("import"),
                             QStringLiteral("--home"),
                             other,
                             QStringLiteral("--config"),
                             otherConfig,
                             QStringLiteral("--csv"),
                             out + QStringLiteral("/Tiere.csv"),
                             QStringLiteral("--add-breeds")};
    c = capture(import);
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(c.out.toUtf8()).object().value(QStringLiteral("created")).toInt(),
              animals);
    const QString parents = QStringLiteral("SELECT count(*) FROM catstamm WHERE Vater > 0 AND Mutter > 0");
    // Parents are linked again after the import: the number of animals with both parents set
    // matches the source.
    EXPECT_EQ(count(other + QStringLiteral("/Daten"), parents),
              count(home + QStringLiteral("/Daten"), parents));
    // The same file a second time creates 0 animals, and the total stays equal to the source
    // count.
    c = capture(import);
    ASSERT_EQ(c.code, 0) << c.out.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(c.out.toUtf8()).object().value(QStringLiteral("created")).toInt(), 0);
    EXPECT_EQ(count(other + QStringLiteral("/Daten"), QStringLiteral("SELECT count(*) FROM catstamm")),
              animals);
}
