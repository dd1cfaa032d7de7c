// The partner choice and the breed figures driven as a breeder drives them on a small register: a sire's
// partners ranked with both figures, the filters, a new animal chosen through the search; the breed's
// years, its living animals by mean kinship and the CSV export.

#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "pedigree/FormBreedFigures.h"
#include "pedigree/FormMateRanking.h"

#include "QtTestMain.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 1 x 2 give the brother 3 and the sister 4 (2019); 5 is their daughter (2022); 6 an unrelated bitch of the
// same breed, 7 one of another breed, 8 a dead half-sister of 3.
struct Register {
    qv::test::TestDataFolder folder;
    qv::test::ServicesFixture fx{*folder.db};
    int chosen = 0;
    Register() {
        qv::Database& db = *folder.db;
        for (const char* t : {"catstamm", "rasse", "katzemerkmal", "merkmale", "topkatze", "status"})
            db.createTable(QString::fromLatin1(t));
        db.exec(QStringLiteral(
            "INSERT INTO rasse (RCode, RName) VALUES (1, 'Berner Sennenhund'), (2, 'Golden Retriever');"
            "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, Rasse, GebDatum, "
            "Toddatum) VALUES "
            "(1, 'Vater', '1', NULL, NULL, 1, '2015-01-01', '2024-01-01'),"
            "(2, 'Mutter', '2', NULL, NULL, 1, '2015-01-01', NULL),"
            "(3, 'Bruder', '1', 1, 2, 1, '2019-05-01', NULL),"
            "(4, 'Schwester', '2', 1, 2, 1, '2019-05-01', NULL),"
            "(5, 'Tochter', '2', 3, 4, 1, '2022-05-01', NULL),"
            "(6, 'Fremde', '2', NULL, NULL, 1, '2020-05-01', NULL),"
            "(7, 'Goldie', '2', NULL, NULL, 2, '2020-05-01', NULL),"
            "(8, 'Halbschwester', '2', 1, NULL, 1, '2018-05-01', '2025-01-01');"
            "UPDATE catstamm SET Status = 2 WHERE LaufendeNummer IN (6, 7);"
            "INSERT INTO status (Nummer, Status) VALUES (1, 'Eigene'), (2, 'Fremdtier')"));
        fx.usePickers();
        fx.pickers.animal = [this](const qv::AnimalSearchRequest&) {
            return chosen ? std::optional<qv::AnimalChoice>(qv::AnimalChoice{chosen, {}}) : std::nullopt;
        };
    }
};

QStringList column(QTableWidget* grid, int c) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->item(r, c)->text();
    return cells;
}

} // namespace

class KinshipWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void partnersOfASireRankedAndFiltered() {
        Register reg;
        reg.chosen = 3;
        TFormMateRanking w(reg.fx.services);
        w.BitBtnChooseClick();
        QCOMPARE(w.EditAnimal->text(), QStringLiteral("Bruder"));
        // Defaults: same breed, living, one to ten years (the mother is eleven).
        w.BitBtnRankClick();
        QCOMPARE(column(w.Grid, 1), (QStringList{QStringLiteral("Fremde"), QStringLiteral("Schwester"),
                                                 QStringLiteral("Tochter")}));
        QCOMPARE(column(w.Grid, 3),
                 (QStringList{QStringLiteral("0,00%"), QStringLiteral("25,00%"), QStringLiteral("37,50%")}));
        QCOMPARE(w.Grid->item(2, 4)->text(),
                 QStringLiteral("37,50%")); // the quick figure sees the same paths
        QVERIFY(w.LabelResult->text().startsWith(QStringLiteral("3 ")));
        // Without the filters the mother, the other breed and the dead half-sister come in.
        w.CheckBreed->setChecked(false);
        w.CheckAlive->setChecked(false);
        w.SpinMaxAge->setValue(0);
        w.SpinLimit->setValue(2);
        w.BitBtnRankClick();
        QCOMPARE(column(w.Grid, 1), (QStringList{QStringLiteral("Fremde"), QStringLiteral("Goldie")}));
        QVERIFY(w.LabelResult->text().startsWith(QStringLiteral("6 ")));
        // Only the animals of another kennel.
        w.ComboStatus->setCurrentIndex(w.ComboStatus->findText(QStringLiteral("Fremdtier")));
        w.SpinLimit->setValue(0);
        w.BitBtnRankClick();
        QCOMPARE(column(w.Grid, 1), (QStringList{QStringLiteral("Fremde"), QStringLiteral("Goldie")}));
    }

    void breedYearsLivingAnimalsAndCsv() {
        Register reg;
        TFormBreedFigures w(reg.fx.services);
        w.BitBtnComputeClick();
        QCOMPARE(w.ComboBreed->count(), 2);
        QCOMPARE(w.ComboBreed->currentText(), QStringLiteral("Berner Sennenhund"));
        QCOMPARE(column(w.GridYears, 0),
                 (QStringList{QStringLiteral("2015"), QStringLiteral("2018"), QStringLiteral("2019"),
                              QStringLiteral("2020"), QStringLiteral("2022")}));
        QCOMPARE(w.GridYears->item(2, 3)->text(), QStringLiteral("25,00 %")); // the full siblings of 2019
        QCOMPARE(w.GridYears->item(4, 2)->text(), QStringLiteral("25,00 %")); // their daughter is inbred
        // Living animals of the breed, the least related first: the unrelated bitch.
        QCOMPARE(w.GridAnimals->rowCount(), 5);
        QCOMPARE(w.GridAnimals->item(0, 0)->text(), QStringLiteral("Fremde"));
        w.ComboBreed->setCurrentIndex(1);
        QCOMPARE(w.GridYears->rowCount(), 1);
        QVERIFY(!w.LabelResult->text().contains(QStringLiteral("→")));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("zucht.csv"));
        reg.fx.fileAnswer = [&file](const qv::FileRequest&) { return file; };
        w.ComboBreed->setCurrentIndex(0);
        w.BitBtnCsvClick();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(f.readAll());
        QVERIFY(csv.startsWith(QStringLiteral("Jahr;Rasse;Tiere;")));
        QVERIFY(csv.contains(QStringLiteral("2019;Berner Sennenhund;2;0,0000;25,0000")));

        // A bitch entered as her own grandmother: the loop is named and its animals left out.
        reg.folder.db->exec(QStringLiteral("UPDATE catstamm SET Mutter = 5 WHERE LaufendeNummer = 2"));
        w.BitBtnComputeClick();
        QVERIFY2(w.LabelResult->text().contains(QStringLiteral("Schleife: ")),
                 qPrintable(w.LabelResult->text()));
        QVERIFY(w.LabelResult->text().contains(QStringLiteral("Tochter")));
    }
};

QV_QTEST(KinshipWindowsTest)
#include "KinshipWindowsTest.moc"
