#pragma once
// Golden files: a test compares a text (usually a report's page model, see reports/PageModelDump.h)
// with a checked-in file tests/<folder>/golden/<name>.txt. The folder's CMakeLists.txt points the test
// at its golden folder:
//
//     target_compile_definitions(<test> PRIVATE QV_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
//     set_tests_properties(<test> PROPERTIES LABELS golden)
//
// With QV_REGENERATE_GOLDEN=1 in the environment the file is written instead and the check passes.
// `scripts/regenerate-golden.sh` builds, regenerates every golden file (tests labelled "golden") and
// runs them once more to show the new files are stable; review the change with `git diff`.
//
// Page models depend on font metrics (wrapping, cutting to a column). Tests that lay out reports call
// prepareGoldenLayout() first: it sets the application font to DejaVu Sans (fonts-dejavu-core) and
// reports when a family the reports ask for is missing, since a fallback font would change the layout.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#ifndef QV_GOLDEN_DIR
#error "QV_GOLDEN_DIR must name the test folder's golden directory (see GoldenFile.h)"
#endif

namespace qv::test {

inline QString goldenPath(const QString& name) {
    return QDir(QStringLiteral(QV_GOLDEN_DIR)).filePath(name + QStringLiteral(".txt"));
}

inline bool regeneratingGolden() {
    return qEnvironmentVariable("QV_REGENERATE_GOLDEN") == QLatin1String("1");
}

// Empty when `actual` matches the golden file `name` (or the file was regenerated); otherwise a
// message with the first differing line and the file's path.
inline QString compareWithGolden(const QString& actual, const QString& name) {
    const QString path = goldenPath(name);
    const QString hint = QStringLiteral("\n  file: %1\n  regenerate with scripts/regenerate-golden.sh "
                                        "(or QV_REGENERATE_GOLDEN=1) and review the diff")
                             .arg(path);
    if (regeneratingGolden()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual.toUtf8()) < 0 || !out.commit())
            return QStringLiteral("cannot write golden file %1: %2").arg(path, out.errorString());
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("golden file missing") + hint;
    // Line ends as a checkout may have turned them.
    QString expected = QString::fromUtf8(in.readAll());
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (expected == actual) return {};

    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want.at(line) == got.at(line))
        ++line;
    auto at = [](const QStringList& l, qsizetype i) {
        return i < l.size() ? l.at(i) : QStringLiteral("<end of text>");
    };
    return QStringLiteral("differs from the golden file at line %1\n  expected: %2\n  actual:   %3")
               .arg(line + 1)
               .arg(at(want, line), at(got, line)) +
           hint;
}

// Fixes what a page model may depend on besides its data: the application font (DejaVu Sans, for
// items that take the default) and the default locale (German, for dates and numbers). Returns a
// message when one of `families` is not installed, empty otherwise.
inline QString prepareGoldenLayout(const QStringList& families = {QStringLiteral("DejaVu Sans")}) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QFont app(QStringLiteral("DejaVu Sans"));
    app.setPointSizeF(9.0);
    QGuiApplication::setFont(app);
    QStringList missing;
    for (const QString& family : families) {
        QFont f(family);
        if (QFontInfo(f).family() != family) missing << family;
    }
    if (missing.isEmpty()) return {};
    return QStringLiteral("font family not installed: %1 (Debian package fonts-dejavu-core); the page "
                          "model would be laid out with a fallback font")
        .arg(missing.join(QStringLiteral(", ")));
}

} // namespace qv::test

// Qt Test: fails the test function with the message of compareWithGolden.
#define QV_COMPARE_GOLDEN(actual, name)                                                                      \
    do {                                                                                                     \
        const QString qvGoldenMessage = ::qv::test::compareWithGolden((actual), (name));                     \
        if (!qvGoldenMessage.isEmpty()) QFAIL(qPrintable(qvGoldenMessage));                                  \
    } while (false)
