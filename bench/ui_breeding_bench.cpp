// The weighings of a big litter on the breeding book page: 60 weighing days of ten puppies, the grid
// repainted while it scrolls from top to bottom, against a plain table of the same texts in the same
// size. Prints milliseconds per repaint, the ratio, and how many records the grid read (each once, not
// once per repaint); then the weight curve's drawing time.

#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "register/BreedingBookPage.h"
#include "register/LitterTab.h"
#include "register/WeightCurveView.h"
#include "settings/SystemInfo.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString daten = dir.path() + QStringLiteral("/Daten");
    // The data folder is created before opening, so the run starts from a new, empty register.
    qv::DataFolder::create(daten);
    qv::Database db;
    db.open(daten);
    tsysteminfo info(dir.path());
    // Every message is answered with Ok at once, so no dialog can block the offscreen run.
    qv::MessageService::setPresenter(
        [](const qv::MessageService::Request&, QWidget*) { return int(qv::MessageService::Ok); });

    const QDate birth(2024, 3, 1);
    constexpr int Days = 60;
    QVector<QStringList> texts;
    {
        db.begin();
        // This is the first animal in the new register. The litter and the weighings below refer
        // to it by number 1.
        qv::Query(db, QStringLiteral("INSERT INTO catstamm (Name, Geschlecht) VALUES ('Aika', '2')")).exec();
        qv::Query litter(db, QStringLiteral("INSERT INTO wurfbuch (Katze, Wurftag) VALUES (1, :d)"));
        litter.bindValue(QStringLiteral("d"), birth.toString(Qt::ISODate));
        litter.exec();
        QStringList columns;
        for (int c = 1; c <= 10; ++c)
            columns << QStringLiteral("Katze%1").arg(c);
        // With columns Katze1..Katze10 this expands to "Katze1,...,Katze10" in the column list and
        // ":Katze1, :Katze2, ..." in the value list. The template supplies the first colon.
        qv::Query ins(db, QStringLiteral("INSERT INTO jungtier (LaufendeNummer, Mutterkatze, Wurfdatum, "
                                         "Wiegedatum, %1) VALUES (:n, 1, :b, :w, :%2)")
                              .arg(columns.join(u','), columns.join(QStringLiteral(", :"))));
        for (int d = 0; d < Days; ++d) {
            ins.bindValue(QStringLiteral("n"), d + 1);
            ins.bindValue(QStringLiteral("b"), birth.toString(Qt::ISODate));
            ins.bindValue(QStringLiteral("w"), birth.addDays(d).toString(Qt::ISODate));
            // Each expected row has the date in dd.MM.yyyy, ten weights and one empty cell. That
            // makes 12 texts, matching the 12 columns of the plain table.
            QStringList row{birth.addDays(d).toString(QStringLiteral("dd.MM.yyyy"))};
            for (int c = 1; c <= 10; ++c) {
                // Weights grow linearly with the day. For example d=0, c=1 gives 387 g, and d=59,
                // c=10 gives 380+3245+70 = 3695 g.
                const QString g = QStringLiteral("%1 g").arg(380 + d * (45 + c) + c * 7);
                ins.bindValue(QStringLiteral("Katze%1").arg(c), g);
                row << g;
            }
            row << QString();
            texts << row;
            ins.exec();
        }
        db.commit();
    }

    qv::ProgramServices services(db, info);
    qv::Table animals(db, QStringLiteral("catstamm"));
    animals.open();
    qv::DataSource source(&animals);
    BreedingBookPage page(services, &source);
    page.resize(1100, 700);
    page.show();
    LitterTab& litters = *page.litterTab();
    litters.TabSetWurf->setCurrentIndex(LitterTab::TabWeights);
    // Processing events lets the page lay out and paint once before anything is timed.
    QApplication::processEvents();

    // Moves the scroll bar alternately to the bottom and the top, repaints synchronously each
    // time, and returns the mean milliseconds per repaint over 100 rounds.
    auto repaints = [](QTableView* grid) {
        constexpr int Rounds = 100;
        QScrollBar* bar = grid->verticalScrollBar();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < Rounds; ++i) {
            bar->setValue(i % 2 ? bar->maximum() : bar->minimum());
            grid->viewport()->repaint();
        }
        return t.nsecsElapsed() / 1e6 / Rounds;
    };
    qv::DBGrid* grid = litters.DBGridGewichte;
    repaints(grid); // rows read once
    // The read count is reset after the warm-up pass, so recordsRead covers only the measured
    // pass.
    grid->gridModel()->resetReadCount();
    const double page_ms = repaints(grid);
    const int reads = grid->gridModel()->recordsRead();

    // The plain table gets the grid's size and column widths, so both paint the same area with the
    // same texts.
    QTableWidget plain(Days, 12);
    plain.resize(grid->size());
    for (int r = 0; r < Days; ++r)
        for (int c = 0; c < 12; ++c)
            plain.setItem(r, c, new QTableWidgetItem(texts[r].value(c)));
    for (int c = 0; c < 12; ++c)
        plain.setColumnWidth(c, grid->columnWidth(c));
    plain.show();
    QApplication::processEvents();
    // This is a warm-up pass, matching the one done for the grid.
    repaints(&plain);
    const double plain_ms = repaints(&plain);

    std::printf("weighings of a litter: %d days x 10 puppies, grid %dx%d\n", Days, grid->width(),
                grid->height());
    std::printf("repaint while scrolling: page grid %.3f ms   plain table %.3f ms   ratio %.2f\n", page_ms,
                plain_ms, page_ms / plain_ms);
    // The literal 100 must stay equal to Rounds inside the repaints lambda.
    std::printf("records read during %d repaints after the first pass: %d\n", 100, reads);

    QImage image(800, 300, QImage::Format_ARGB32);
    WeightCurveTexts curveTexts;
    QElapsedTimer t;
    t.start();
    constexpr int Curves = 100;
    for (int i = 0; i < Curves; ++i) {
        image.fill(Qt::white);
        // The painter lives only for one iteration, so painting on the image ends before the next
        // fill.
        QPainter p(&image);
        // This draws the data the litter tab's curve currently holds, which comes from the
        // weighings inserted above.
        paintWeightCurve(p, QRectF(0, 0, 800, 300), litters.curve()->data(), curveTexts);
    }
    std::printf("weight curve, %d series of %d points: %.3f ms per drawing\n", 10, Days,
                t.nsecsElapsed() / 1e6 / Curves);
    return 0;
}
