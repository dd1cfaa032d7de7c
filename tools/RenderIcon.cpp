// Renders the program's SVG icon into the PNG sizes of the desktop's icon theme:
//   qv_render_icon SVG OUTDIR NAME SIZE...
// writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each size and OUTDIR/scalable/apps/NAME.svg.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Selects the offscreen platform only when none is set, so the tool runs without a display. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Needs SVG, OUTDIR, NAME and at least one SIZE after the program name. Usage faults exit with
    // 2, file faults with 1.
    if (args.size() < 5) {
        std::fputs("usage: qv_render_icon SVG OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    const QString svg = args[1], outDir = args[2], name = args[3];
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "qv_render_icon: %s is not a readable SVG file\n", qPrintable(svg));
        return 1;
    }
    const QString scalable = outDir + QStringLiteral("/scalable/apps");
    QDir().mkpath(scalable);
    const QString svgCopy = scalable + QLatin1Char('/') + name + QStringLiteral(".svg");
    // QFile::copy does not overwrite an existing file, so an older copy is removed first.
    QFile::remove(svgCopy);
    if (!QFile::copy(svg, svgCopy)) {
        std::fprintf(stderr, "qv_render_icon: cannot write %s\n", qPrintable(svgCopy));
        return 1;
    }
    for (int i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        // Accepts sizes from 8 to 1024. A bad size exits with 2, and the PNGs for sizes before it
        // stay written.
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "qv_render_icon: %s is not an icon size\n", qPrintable(args[i]));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // Filled transparent because a new QImage's memory is not initialised.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        // For example, OUTDIR "out" with size 48 gives out/48x48/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        QDir().mkpath(dir);
        const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "qv_render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
