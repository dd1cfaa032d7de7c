// The printed profit and loss against its golden page model: one list of sixty expenses over two pages,
// with the sum after the last row and the page number in every footer.

#include "GoldenFile.h"
#include "office/BookkeepingEvaluationPage.h"
#include "office/BookkeepingTags.h"
#include "reports/PageModelDump.h"
#include "reports/ReportRenderer.h"

#include "QtTestMain.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using namespace qv::books;

class BookkeepingReportGoldenTest : public QObject {
    Q_OBJECT

private slots:
    // The German locale makes formatAmount and the layout use the point for thousands and the
    // comma for decimals. A non-empty problem from prepareGoldenLayout fails the whole test case.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void expensesOverTwoPages() {
        const QStringList categories = {QStringLiteral("Futter"), QStringLiteral("Tierarzt"),
                                        QStringLiteral("Ausstellungsgebühren und Meldegelder")};
        QVector<PostingRow> rows;
        Amount sum = 0;
        // Dates run every three days from 1 January 2024 to 26 June for i = 59, and the categories
        // repeat in threes.
        for (int i = 0; i < 60; ++i) {
            PostingRow r;
            r.number = i + 1;
            r.date = QDate(2024, 1, 1).addDays(i * 3);
            r.category = categories.at(i % 3);
            // i = 59 gives -7284563 ten-thousandths, shown as -728,46. The sixty rows sum to
            // -218554890, shown as -21.855,49.
            r.amount = -(Amount(i) * 123457 + 600); // up to a few thousand, with odd cents
            sum += r.amount;
            rows << r;
        }
        const ReportDefinition report =
            BookkeepingEvaluationPage::listReport(QStringLiteral("Ausgaben"), TagReportExpenses,
                                                  QStringLiteral("01.01.2024 - 31.12.2024"), rows, sum);
        const ReportDocument doc = report.layout();
        QCOMPARE(doc.pageCount(), 2);
        // The balance label is checked both ways: it is on the last page and absent from the
        // first.
        QVERIFY(doc.pages.last().hasText(QStringLiteral("Saldo:")));
        QVERIFY(doc.pages.last().hasText(formatAmount(sum)));
        QVERIFY(!doc.pages.first().hasText(QStringLiteral("Saldo:")));
        QV_COMPARE_GOLDEN(dumpPageModel(doc), QStringLiteral("bookkeeping-expenses"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("expenses.pdf"));
        // Only checks that a PDF can be written from the same document; its content is not
        // compared.
        QVERIFY(ReportRenderer::writePdf(doc, pdf));
    }
};

QV_QTEST(BookkeepingReportGoldenTest)
#include "BookkeepingReportGoldenTest.moc"
