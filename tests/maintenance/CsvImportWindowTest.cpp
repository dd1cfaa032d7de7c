// The import window as a breeder goes through it: a file chosen, the columns taken from the titles, the
// preview's trial run saying what will happen, and the import writing it.
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "maintenance/FormCsvImport.h"
#include "storage/Query.h"

#include "QtTestMain.h"
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class CsvImportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void chooseMapPreviewImport() {
        qv::test::TestDataFolder folder;
        for (const char* t : {"catstamm", "rasse", "adr_dat"})
            folder.db->createTable(QString::fromLatin1(t));
        qv::test::ServicesFixture fx(*folder.db);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hunde.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Hund;Geschlecht;Vater\nArko;m;Gero\nBella;w;\nCora;?;\n");
        f.close();
        fx.fileAnswer = [&path](const qv::FileRequest&) { return path; };

        TFormCsvImport w(fx.services);
        w.BitBtnFileClick();
        QCOMPARE(w.step(), 1);
        // "Hund" is not a known title: the name column is chosen by hand.
        auto* nameBox = qobject_cast<QComboBox*>(w.GridColumns->cellWidget(0, 1));
        QVERIFY(nameBox);
        QCOMPARE(nameBox->currentIndex(), 0);
        QCOMPARE(qobject_cast<QComboBox*>(w.GridColumns->cellWidget(2, 1))->currentText(),
                 QStringLiteral("Geschlecht"));
        nameBox->setCurrentIndex(1);
        w.BitBtnNextClick();
        QCOMPARE(w.step(), 2);
        QCOMPARE(w.GridPreview->rowCount(), 3);
        QVERIFY(w.MemoReport->toPlainText().contains(QStringLiteral("2 neu, 0 vorhanden, 1 Vorfahren neu")));
        QVERIFY(w.MemoReport->toPlainText().contains(
            QStringLiteral("Zeile 4: das Geschlecht „?“ ist weder Rüde noch Hündin")));
        QVERIFY(w.BitBtnImport->isEnabled());
        qv::Query before(*folder.db, QStringLiteral("SELECT count(*) FROM catstamm"));
        before.open();
        QCOMPARE(before.value(0).toInt(), 0); // the preview wrote nothing
        w.BitBtnImportClick();
        qv::Query after(*folder.db, QStringLiteral("SELECT count(*) FROM catstamm"));
        after.open();
        QCOMPARE(after.value(0).toInt(), 3);
    }
};

QV_QTEST(CsvImportWindowTest)
#include "CsvImportWindowTest.moc"
