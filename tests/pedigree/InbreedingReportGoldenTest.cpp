// The printed inbreeding result against its golden page model (tests/pedigree/golden): all three print
// options on, fixed figures and a fixed date, and the same document written once as PDF.

#include "GoldenFile.h"
#include "pedigree/ReportInzucht.h"
#include "reports/PageModelDump.h"
#include "reports/ReportRenderer.h"

#include "QtTestMain.h"
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds one fixed InbreedingReportData with all three print options on, a fixed date and
// preformatted German figures. The test lays it out through TReportInzucht, dumps the page model
// and compares it with the golden file "inbreeding-report". It then writes the same document once
// as a PDF. initTestCase first prepares the golden layout with the two DejaVu fonts and fails with
// the returned problem text if it is not empty, so every later comparison runs on the same fonts.
InbreedingReportData example() {
    InbreedingReportData d;
    d.withInbreeding = d.withAncestors = d.withClonesTopAnimals = true;
    d.Datum = QDate(2024, 3, 15);
    d.Katze = QStringLiteral("Emil vom Mühlbach");
    d.Vater = QStringLiteral("Cäsar vom Weserdeich");
    d.Mutter = QStringLiteral("Dora aus dem Königsforst");
    d.Generation = 5;
    // The figures are given as finished texts with decimal commas, so the report prints them as
    // they stand.
    d.Coefficient = QStringLiteral(" 0,09375 = 9,38%");
    d.Inzucht = {QStringLiteral("Aron vom Mühlbach : 1 : 2 = 0,06250"),
                 QStringLiteral("Bella vom Mühlbach : 2 : 2 = 0,01563"),
                 QStringLiteral("Fanny von der langen Heide am Rand des großen Moores : 2 : 3 = 0,01563")};
    d.Ahnenverlust = {QStringLiteral("Mögliche Vorfahren in 5 Generationen: 62"),
                      QStringLiteral("Vorhandene Vorfahren: 58"),
                      QStringLiteral("Verschiedene Vorfahren: 51"), QString(),
                      QStringLiteral("Ahnenverlustkoeffizient: 12,07%")};
    d.TopAnimals =
        topAnimalsMemo({{1, {QStringLiteral("Aron vom Mühlbach"), QStringLiteral("3 x (4,84%)")}},
                        {2, {QStringLiteral("Bella vom Mühlbach"), QStringLiteral("2 x (3,23%)")}},
                        {3, {QStringLiteral("Fanny von der langen Heide"), QStringLiteral("2 x (3,23%)")}}});
    // The three clone shares pair with the three clone names by position.
    d.CloneShares = {QStringLiteral("37,50%"), QStringLiteral("25,00%"), QStringLiteral("12,50%")};
    d.CloneNames = {QStringLiteral("Aron vom Mühlbach"), QStringLiteral("Bella vom Mühlbach"),
                    QStringLiteral("Fanny von der langen Heide am Rand des großen Moores")};
    const QStringList ancestors = {QStringLiteral("Aron vom Mühlbach"), QStringLiteral("Bella vom Mühlbach"),
                                   QStringLiteral("Cäsar vom Weserdeich"),
                                   QStringLiteral("Dora aus dem Königsforst"),
                                   QStringLiteral("Fanny von der langen Heide am Rand des großen Moores und "
                                                  "noch viel weiter")};
    // Numbering starts at 1; Anzahl is 4 - 1 = 3 and 4 - 2 = 2 for the first two ancestors and 1
    // for the other three.
    int number = 0;
    for (const QString& name : ancestors) {
        TFormInzuchtberechnung::AncestorRow z;
        z.Nummer = ++number;
        z.Name = name;
        z.Anzahl = number <= 2 ? 4 - number : 1;
        d.Ancestors << z;
    }
    return d;
}

} // namespace

class InbreedingReportGoldenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QString problem = qv::test::prepareGoldenLayout(
            {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void allOptions() {
        TReportInzucht report(12.0, 8.0, QStringLiteral("www.example.org"));
        report.fill(example());
        const qv::ReportDocument doc = report.layout();
        const QString dump = qv::dumpPageModel(doc);
        // A second layout of the same filled report must dump identically, so the golden
        // comparison does not depend on how often layout runs.
        QCOMPARE(qv::dumpPageModel(report.layout()), dump);
        QV_COMPARE_GOLDEN(dump, QStringLiteral("inbreeding-report"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("inbreeding-report.pdf"));
        QVERIFY(qv::ReportRenderer::writePdf(doc, pdf));
        // Only a size above 1000 bytes is checked, not the PDF's content; on failure the path is
        // printed.
        QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(pdf));
    }
};

QV_QTEST(InbreedingReportGoldenTest)
#include "InbreedingReportGoldenTest.moc"
