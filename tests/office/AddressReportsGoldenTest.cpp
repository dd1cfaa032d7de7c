// The address book's two printouts against their golden page models (tests/office/golden), each from a
// fixed sample with a fixed date, and each written once as PDF.

#include "GoldenFile.h"
#include "office/AddressReports.h"
#include "reports/PageModelDump.h"
#include "reports/ReportRenderer.h"

#include "QtTestMain.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

namespace {

// Margins, maker page and date are all fixed so that repeated runs lay out identical pages. A date
// that changed from run to run could alter the dump and fail the golden comparison.
AddressReportOptions options() {
    AddressReportOptions o;
    o.printLeft = 12.0;
    o.printTop = 8.0;
    o.makerPage = QStringLiteral("www.example.org");
    o.datum = QDate(2024, 3, 15);
    return o;
}

// Fills only the serial number and the names. The display text is built through
// AddressSearch::display, so these hits carry the same display form as hits from a real search.
AddressHit address(int num, const QString& name, const QString& firstName) {
    AddressHit a;
    a.serialNumber = num;
    a.name = name;
    a.firstName = firstName;
    a.display = AddressSearch::display(name, firstName);
    return a;
}

// One fully filled record with long, hyphenated and umlaut values, and a remark holding a line
// break that is repeated twice. This makes the single-record layout wrap and grow.
AddressHit singleAddress() {
    AddressHit a = address(7, QStringLiteral("Meier-Lüdenscheidt"), QStringLiteral("Hans-Jürgen"));
    a.kennel = QStringLiteral("vom Weserdeich");
    a.street = QStringLiteral("Am Deich 4");
    a.postcode = QStringLiteral("28195");
    a.city = QStringLiteral("Bremen");
    a.land = QStringLiteral("Deutschland");
    a.phone = QStringLiteral("0421 55 66 77");
    a.fax = QStringLiteral("0421 55 66 78");
    a.handy = QStringLiteral("0171 2345678");
    a.status = QStringLiteral("Züchter");
    a.email = QStringLiteral("hans-juergen.meier-luedenscheidt@vom-weserdeich-retriever.example");
    a.homepage = QStringLiteral("www.vom-weserdeich.example");
    a.birthday = QDate(1961, 4, 12);
    a.breedName = QStringLiteral("Flat Coated Retriever");
    a.remark = QStringLiteral("Züchtet seit 1998 Retriever. Ruft abends an; Welpenanfragen bitte per "
                              "E-Mail.\nDeckrüde: Aron vom Mühlbach (HD A1, ED 0/0). ")
                   .repeated(2);
    return a;
}

// Forty rows, enough for two landscape pages, with a long e-mail address, umlauts and empty fields.
QVector<AddressHit> list() {
    // Each row takes one of six patterns through k = i % 6. For example, i = 9 gives k = 3: name
    // "van Dijk 10" (zero-padded to two digits), postcode "3511 AB", land "NL", no fax because k
    // is odd, and kennel "vom Dijkhof", since section(' ', -1) takes the last word.
    const QStringList names = {QStringLiteral("Becker"),  QStringLiteral("Müller"),
                               QStringLiteral("Schäfer"), QStringLiteral("van Dijk"),
                               QStringLiteral("Öztürk"),  QStringLiteral("Weiß")};
    const QStringList firstNames = {QStringLiteral("Anna"),   QStringLiteral("Jörg"), QStringLiteral("Lena"),
                                    QStringLiteral("Pieter"), QStringLiteral("Ayşe"), QStringLiteral("Uwe")};
    const QStringList cities = {QStringLiteral("Bremen"), QStringLiteral("Garmisch-Partenkirchen"),
                                QStringLiteral("Köln"),   QStringLiteral("Utrecht"),
                                QStringLiteral("Kiel"),   QStringLiteral("Hamburg")};
    QVector<AddressHit> out;
    for (int i = 0; i < 40; ++i) {
        const int k = i % 6;
        AddressHit a =
            address(100 + i, QStringLiteral("%1 %2").arg(names.at(k)).arg(i + 1, 2, 10, QLatin1Char('0')),
                    firstNames.at(k));
        a.street = QStringLiteral("Lindenstraße %1").arg(i + 1);
        a.postcode = k == 3 ? QStringLiteral("3511 AB") : QStringLiteral("%1").arg(20000 + 137 * i);
        a.city = cities.at(k);
        a.land = k == 3 ? QStringLiteral("NL") : QStringLiteral("D");
        a.phone = QStringLiteral("0%1 %2").arg(400 + i).arg(100000 + 7 * i);
        // Only even k rows get a fax, so the fax column has empty cells.
        if (k % 2 == 0) a.fax = QStringLiteral("0%1 %2").arg(400 + i).arg(200000 + 7 * i);
        a.status = k == 1 ? QStringLiteral("Deckrüdenbesitzer") : QStringLiteral("Züchter");
        if (k != 5) a.kennel = QStringLiteral("vom %1hof").arg(names.at(k).section(' ', -1));
        // Rows with k == 4 (i = 4, 10, 16, ...) get an invalid QDate, which leaves the birthday
        // empty. Every other date is valid because the month stays in 1..12 and the day in 1..28.
        a.birthday = k == 4 ? QDate() : QDate(1950 + i, 1 + i % 12, 1 + i % 28);
        // Only row index 1 carries the long address, so exactly one cell in the e-mail column must
        // wrap.
        a.email = i == 1 ? QStringLiteral("eine.sehr.lange.adresse.die.nicht.passt@beispiel-zwinger.de")
                         : QStringLiteral("%1@example.org").arg(firstNames.at(k).toLower());
        if (k == 0) a.homepage = QStringLiteral("www.becker-retriever.example");
        out << a;
    }
    return out;
}

} // namespace

class AddressReportsGoldenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_pdf;

    // The golden comparison, the same dump from a second layout, and a written PDF.
    void check(const ReportDefinition& report, const QString& name) {
        // Lays out twice and compares both dumps, which catches any layout that differs between
        // calls. The first layout is then compared with the golden file and written as a PDF into
        // the temporary folder. The 1000-byte floor only shows that a non-trivial file came out.
        const ReportDocument doc = report.layout();
        const QString dump = dumpPageModel(doc);
        QCOMPARE(dumpPageModel(report.layout()), dump);
        QV_COMPARE_GOLDEN(dump, name);
        const QString pdf = m_pdf.filePath(name + QStringLiteral(".pdf"));
        QVERIFY(ReportRenderer::writePdf(doc, pdf));
        QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(pdf));
    }

private slots:
    void initTestCase() {
        // A non-empty text describes why golden layout cannot run, and it stops the test case with
        // that text as the message.
        const QString problem = test::prepareGoldenLayout();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(m_pdf.isValid());
    }

    void addressRecord() {
        check(TReportAdresse(singleAddress(), options()), QStringLiteral("address-record"));
    }

    void addressList() {
        const ReportDefinition report = TReportAdressenListe(list(), options());
        // The page count is checked before the golden comparison, so a change in pagination shows
        // up as its own failure.
        QCOMPARE(report.layout().pageCount(), 2);
        check(report, QStringLiteral("address-list"));
    }
};

QV_QTEST(AddressReportsGoldenTest)
#include "AddressReportsGoldenTest.moc"
