// The services object: the one modal seam, the program's printer with its page setup, and the end of
// the program after a storage repair.

#include "QtTestMain.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "controls/DBError.h"
#include "language/MessageService.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPreview.h"
#include "storage/StorageError.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

ReportDocument onePage() {
    ReportDefinition def;
    def.title = QStringLiteral("Probe");
    def.titleBand.heightMm = 20.0;
    def.titleBand.addLabel(0, 0, 80, 10, QStringLiteral("Probeseite"));
    return def.layout();
}

// The size of the first page of a PDF in points, from its MediaBox.
QSizeF pdfPageSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    const auto m = box.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

class ProgramServicesTest : public QObject {
    Q_OBJECT

private slots:
    // The answer sees the dialog shown; a button it clicks decides, otherwise the code it returns.
    void modalSeamAnswersLikeAUser() {
        test::TestDataFolder folder;
        test::ServicesFixture fx(*folder.db);
        QDialog dialog;
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        bool visible = false;
        fx.answer = [&](QDialog& d) {
            visible = d.isVisible();
            ok->click();
            return int(QDialog::Rejected);
        };
        QCOMPARE(fx.services.exec(dialog), int(QDialog::Accepted));
        QVERIFY(visible);
        QVERIFY(!dialog.isVisible());
        fx.answer = [](QDialog&) { return 7; };
        QCOMPARE(fx.services.exec(dialog), 7);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fx.shown, 2);
    }

    // Page setup changes the program's one printer; the preview and the PDF then use its paper.
    void pageSetupReachesPreviewAndPdf() {
        test::TestDataFolder folder;
        test::ServicesFixture fx(*folder.db);
        const ReportDocument doc = onePage();
        QTemporaryDir out;

        QVERIFY(fx.services.savePdf(doc, out.filePath("a4.pdf")));
        const QSizeF a4 = pdfPageSize(out.filePath("a4.pdf"));
        QVERIFY(qAbs(a4.width() - 595) < 2 && qAbs(a4.height() - 842) < 2);

        // The user picks US Letter in the page setup.
        fx.answer = [](QDialog& d) {
            auto* setup = qobject_cast<QPageSetupDialog*>(&d);
            if (!setup) return int(QDialog::Rejected);
            setup->printer()->setPageSize(QPageSize(QPageSize::Letter));
            return int(QDialog::Accepted);
        };
        QVERIFY(fx.services.pageSetup(nullptr));
        QCOMPARE(fx.services.printer().pageLayout().pageSize().id(), QPageSize::Letter);

        QPageSize previewPaper;
        fx.answer = [&](QDialog& d) {
            if (auto* preview = qobject_cast<ReportPreviewDialog*>(&d))
                previewPaper = preview->targetPrinter().pageLayout().pageSize();
            return int(QDialog::Rejected);
        };
        fx.services.preview(doc, nullptr);
        QCOMPARE(previewPaper.id(), QPageSize::Letter);

        QVERIFY(fx.services.savePdf(doc, out.filePath("letter.pdf")));
        const QSizeF letter = pdfPageSize(out.filePath("letter.pdf"));
        QVERIFY2(qAbs(letter.width() - 612) < 2 && qAbs(letter.height() - 792) < 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(letter.width()).arg(letter.height())));

        // A cancelled page setup changes nothing.
        fx.answer = [](QDialog& d) {
            if (auto* setup = qobject_cast<QPageSetupDialog*>(&d))
                setup->printer()->setPageSize(QPageSize(QPageSize::A5));
            return int(QDialog::Rejected);
        };
        QVERIFY(!fx.services.pageSetup(nullptr));
    }

    // A repair in the error dialog ends the program through the main window, whoever reported the error;
    // a quiet stop shows nothing.
    void repairEndsTheProgramThroughTheHost() {
        test::TestDataFolder folder;
        test::ServicesFixture fx(*folder.db);
        fx.useHost();
        MessageService::setPresenter(
            [](const MessageService::Request&, QWidget*) { return int(MessageService::Ok); });
        fx.answerWith<TDBError>([](TDBError& d) {
            d.RepBtn->click();
            return int(QDialog::Accepted);
        });
        fx.services.storageError(Abort(), QStringLiteral("catstamm"));
        QCOMPARE(fx.shown, 0);
        fx.services.storageError(EngineError({{9729, 38, 0, QStringLiteral("Index"), {}}}),
                                 QStringLiteral("Bilder.db"));
        QCOMPARE(fx.shown, 1);
        QCOMPARE(fx.ended, 1);
        QCOMPARE(fx.host.endRequests, 1);
        QVERIFY(fx.services.repairEnded());
        MessageService::setPresenter({});
    }
};

QV_QTEST(ProgramServicesTest)

#include "ProgramServicesTest.moc"
