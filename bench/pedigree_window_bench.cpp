// Opening the pedigree window over eight generations (reading the ancestors, filling the chart, showing
// and painting it), against the animal window's move to the next animal on the same register. First on a
// line bred over 40 generations (every animal a child of the two before it, each with a large photo), where
// the 510 fields hold only a few dozen animals many times; then on the sample register (100,000 animals
// unless a count is given), for its youngest animals. Prints milliseconds and the ratio.

#include "SampleRegister.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "pedigree/FormStammbaum.h"
#include "register/CatStamm.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The line: each animal a child of the two before it; every one with the same large photo.
QList<int> buildLine(qv::Database& db, const QString& photo) {
    QList<int> line;
    db.begin();
    qv::Query ins(db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht, Vater, Mutter, Feld2) "
                                     "VALUES (:n, :g, :v, :m, 1)"));
    qv::Query pic(db, QStringLiteral("INSERT INTO bilder (KatzeNr, Bildpfad) VALUES (:k, :p)"));
    auto add = [&](const QString& name, int sex, int v, int m) {
        ins.bindValue(QStringLiteral("n"), name);
        ins.bindValue(QStringLiteral("g"), QString::number(sex));
        ins.bindValue(QStringLiteral("v"), v ? QVariant(v) : QVariant());
        ins.bindValue(QStringLiteral("m"), m ? QVariant(m) : QVariant());
        ins.exec();
        const int id = int(ins.lastInsertId());
        pic.bindValue(QStringLiteral("k"), id);
        pic.bindValue(QStringLiteral("p"), photo);
        pic.exec();
        return id;
    };
    int a = add(QStringLiteral("Linie 00"), 1, 0, 0);
    int b = add(QStringLiteral("Linie 01"), 2, 0, 0);
    for (int g = 2; g < 42; ++g) {
        const int c = add(QStringLiteral("Linie %1").arg(g, 2, 10, QChar(u'0')), g % 2 ? 2 : 1, g % 2 ? a : b,
                          g % 2 ? b : a);
        line << c;
        a = b;
        b = c;
    }
    db.commit();
    return line;
}

struct Run {
    double open = 0;
    double move = 0;
    int read = 0;
};

// Opens the pedigree window on each animal (shown and painted) and moves the animal window to each.
Run measure(qv::Database& db, tsysteminfo& info, const QList<int>& animals) {
    qv::ProgramServices services(db, info);
    TDatenGlobal global(db, info);
    services.setGlobalData(&global);
    TCatStamm animalWindow(services);
    animalWindow.resize(1100, 700);
    animalWindow.show();
    services.setAnimalWindow(&animalWindow);
    QApplication::processEvents();

    Run r;
    QElapsedTimer t;
    // One round first so that both sides run with warm statements and caches.
    for (int round = 0; round < 2; ++round) {
        t.restart();
        for (int num : animals) {
            animalWindow.position(num);
            QApplication::processEvents();
        }
        r.move = ms(t) / double(animals.size());
        t.restart();
        for (int num : animals) {
            animalWindow.position(num);
            auto* w = new TFormStammbaum(services);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->show();
            QApplication::processEvents();
            r.read = w->generations().animalsRead();
            delete w;
        }
        r.open = ms(t) / double(animals.size()) - r.move;
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int sampleAnimals = argc > 1 ? atoi(argv[1]) : 100000;
    qv::MessageService::setPresenter(
        [](const qv::MessageService::Request&, QWidget*) { return int(qv::MessageService::Ok); });

    {
        QTemporaryDir dir;
        const QString daten = dir.path() + QStringLiteral("/Daten");
        qv::DataFolder::create(daten);
        qv::Database db;
        db.open(daten);
        qv::LanguageData::load(db);
        qv::LanguageService::instance().open(db);
        tsysteminfo info(dir.path());
        QDir(daten).mkpath(QStringLiteral("Bilder"));
        QImage photo(2400, 1800, QImage::Format_RGB32);
        photo.fill(QColor(90, 140, 60));
        photo.save(daten + QStringLiteral("/Bilder/foto.jpg"), "JPG", 90);
        const QList<int> line = buildLine(db, QStringLiteral("Bilder/foto.jpg"));
        const QList<int> last(line.end() - 10, line.end());
        const Run r = measure(db, info, last);
        std::printf("line bred over 40 generations, pictures on (%d animals read for 510 fields):\n", r.read);
        std::printf("  open pedigree window %8.2f ms   animal window move %8.2f ms   ratio %.2f\n", r.open,
                    r.move, r.open / r.move);
    }
    if (sampleAnimals > 0) {
        QTemporaryDir dir;
        const QString daten = dir.path() + QStringLiteral("/Daten");
        qv::DataFolder::create(
            daten, [sampleAnimals](qv::Database& db) { qv::SampleRegister::fill(db, sampleAnimals); });
        qv::Database db;
        db.open(daten);
        tsysteminfo info(dir.path());
        qv::Query q(
            db, QStringLiteral("SELECT LaufendeNummer FROM catstamm ORDER BY LaufendeNummer DESC LIMIT 10"));
        q.open();
        QList<int> youngest;
        for (const auto& row : q.rows())
            youngest << row[0].toInt();
        const Run r = measure(db, info, youngest);
        std::printf("sample register of %d animals, youngest animals (%d animals read for 510 fields):\n",
                    sampleAnimals, r.read);
        std::printf("  open pedigree window %8.2f ms   animal window move %8.2f ms   ratio %.2f\n", r.open,
                    r.move, r.open / r.move);
    }
    return 0;
}
