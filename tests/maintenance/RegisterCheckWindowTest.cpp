// The register check window: a register with a loop and a parent of the wrong sex lists both findings in
// the interface language, and a double click shows the finding's animal; a sound register says so.
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "maintenance/FormRegisterCheck.h"

#include "QtTestMain.h"
#include <QLabel>
#include <QTableWidget>
#include <QTest>

class RegisterCheckWindowTest : public QObject {
    Q_OBJECT
private slots:
    void findingsLeadToTheirAnimals() {
        qv::test::TestDataFolder folder;
        for (const char* t : {"catstamm", "rasse"})
            folder.db->createTable(QString::fromLatin1(t));
        qv::test::ServicesFixture fx(*folder.db);
        fx.useAnimalWindow(0);
        TFormRegisterCheck w(fx.services);
        w.BitBtnCheckClick();
        QCOMPARE(w.Grid->rowCount(), 0);
        QVERIFY(w.LabelResult->text().contains(QStringLiteral("Keine Befunde")));

        folder.db->exec(
            QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) VALUES "
                           "(1, 'Arko', '1', 2, NULL), (2, 'Bodo', '1', 1, NULL),"
                           "(3, 'Cora', '2', NULL, NULL), (4, 'Dina', '2', 3, NULL)"));
        w.BitBtnCheckClick();
        QCOMPARE(w.Grid->rowCount(), 2);
        QCOMPARE(w.Grid->item(0, 0)->text(), QStringLiteral("Schleife"));
        QVERIFY(w.Grid->item(0, 2)->text().contains(QStringLiteral("eigener Vorfahr")));
        QCOMPARE(w.Grid->item(1, 0)->text(), QStringLiteral("Vater weiblich"));
        QCOMPARE(w.Grid->item(1, 1)->text(), QStringLiteral("Dina"));
        emit w.Grid->cellDoubleClicked(1, 2);
        QCOMPARE(fx.animalWindow.current, 4);
    }
};

QV_QTEST(RegisterCheckWindowTest)
#include "RegisterCheckWindowTest.moc"
