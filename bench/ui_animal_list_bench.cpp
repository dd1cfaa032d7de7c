// The animal list over a whole large register: the search that reads it (the baseline), the layout of
// the list's pages, and the PDF written from them.
// Usage: ui_animal_list_bench DATA_DIR [PDF]   (the "Daten" folder of a home made by
//        "quenvora-cli sample --home DIR --animals 100000"; PDF: also write the file and time it).
// Prints the time of each step, the layout's and the PDF's time as ratios to the search's, and the
// number of pages and placed items.

#include "printouts/AnimalLists.h"
#include "reports/ReportRenderer.h"
#include "storage/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace qv;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_animal_list_bench DATA_DIR [PDF]\n");
        return 2;
    }
    Database db;
    db.open(QString::fromLocal8Bit(argv[1]));

    QElapsedTimer t;
    t.start();
    const QVector<AnimalHit> hits = animalsByName(db, {});
    const double search = t.nsecsElapsed() / 1e6;

    ListOptions o;
    o.date = QDate(2026, 1, 1);
    t.restart();
    const ReportDefinition report = animalListReport(hits, {}, o);
    const ReportDocument doc = report.layout();
    const double layout = t.nsecsElapsed() / 1e6;
    qsizetype items = 0;
    for (const ReportPage& page : doc.pages)
        items += page.items.size();

    std::printf("animals %lld, pages %d, placed items %lld\n", (long long)hits.size(), doc.pageCount(),
                (long long)items);
    std::printf("search  %9.0f ms (baseline)\n", search);
    std::printf("layout  %9.0f ms  ratio %.2f\n", layout, layout / search);
    if (argc > 2) {
        t.restart();
        const bool ok = ReportRenderer::writePdf(doc, QString::fromLocal8Bit(argv[2]));
        const double pdf = t.nsecsElapsed() / 1e6;
        std::printf("pdf     %9.0f ms  ratio %.2f%s\n", pdf, pdf / search, ok ? "" : "  (not written)");
    }
    return 0;
}
