// The inbreeding dialog's entry rules and the storing and loading of its results.

#include "pedigree/InbreedingResultStore.h"
#include "pedigree/InbreedingTables.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using Zeile = TFormInzuchtberechnung::VorfahrenZeile;

TEST(InzuchtgradRegeln, GenerationEntryIsCorrectedByItsLowestByte) {
    const QList<QPair<QString, QString>> faelle{
        {"258", "3"}, {"256", "3"}, {"2", "3"},     {"0", "3"},     {"abc", "3"}, {"", "3"}, {"3.5", "3"},
        {"3", "3"},   {"5", "5"},   {"255", "255"}, {"259", "259"}, {"-1", "-1"}, // its lowest byte is 255
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(generationKorrigiert(ein), aus) << ein.toStdString();
}

TEST(InzuchtgradRegeln, ProposedNameAndCloneCells) {
    EXPECT_EQ(vorgeschlagenerName("Aron vom Hof", "Bella"), "Aron vom Hof_Bella");
    EXPECT_EQ(cloneZellen("12,50 %/Kora/II"), (QPair<QString, QString>{"12,50 %", "Kora/II"}));
    EXPECT_EQ(cloneZellen("0 %"), (QPair<QString, QString>{"0 %", ""}));
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(cloneProzent("12,50 %", de), 12.5);
    EXPECT_DOUBLE_EQ(cloneProzent("0", de), 0.0); // the empty first row: nothing left after the cut
    EXPECT_EQ(cloneZelle(12.5, de), "12,5 %");
    EXPECT_DOUBLE_EQ(cloneProzent(cloneZelle(33.33, de), de), 33.33);
}

TEST(InzuchtgradRegeln, AncestorOrdersByNameAndByCountDescending) {
    QList<Zeile> l{{4, "Zorro", 1, {}}, {2, "Ärger", 3, {}}, {3, "anton", 3, {}}, {1, "Berta", 2, {}}};
    vorfahrenSortieren(l, VorfahrenOrdnung::Name);
    QStringList namen;
    for (const Zeile& z : l)
        namen << z.Name;
    EXPECT_EQ(namen, (QStringList{"anton", "Ärger", "Berta", "Zorro"})); // ä with a, no regard to case
    vorfahrenSortieren(l, VorfahrenOrdnung::Anzahl);
    namen.clear();
    for (const Zeile& z : l)
        namen << z.Name;
    // The whole key descends: most frequent first, equal counts by name from the end.
    EXPECT_EQ(namen, (QStringList{"Ärger", "anton", "Berta", "Zorro"}));
}

namespace {

struct Ablage : ::testing::Test {
    QTemporaryDir tmp;
    Database db;
    void SetUp() override {
        db.open(tmp.path(), true);
        InbreedingResultStore(db).tabellenAnlegen();
    }
    static InzuchtErgebnis ergebnis(const QString& name, int g, QList<Zeile> vorfahren = {}) {
        InzuchtErgebnis e;
        e.Art = 1;
        e.Name = name;
        e.Vater = "Aron";
        e.VaterNr = 1;
        e.Mutter = "Bella";
        e.MutterNr = 2;
        e.Generation = g;
        e.Inzucht = QStringList{"Cäsar : 0 : 1 = 0.25000"};
        e.Prozent = " 0.25000 = 25.00%";
        e.Ahnenverlust = QStringList{"", "Mögliche Vorfahren 6"};
        e.Stammbaumkomplett = "Stammbaum ist vollständig";
        e.Info = QStringList{"2 Vater fehlt"};
        e.top = {{1, "Cäsar", "16,67 %"}, {2, "", " 0 %"}};
        e.clone = {{cloneZelle(33.33), "Cäsar"}}; // share cells are written in the system locale
        e.vorfahren = vorfahren;
        return e;
    }
    int anzahl(const char* tabelle) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabelle)));
        q.open();
        return q.value(0).toInt();
    }
};

} // namespace

TEST_F(Ablage, TablesAreCreatedOnceWithTheirIndexes) {
    EXPECT_EQ(inbreeding::tabellenAnlegen(db), 0);
    for (const TableDef& t : inbreeding::ergebnisTabellen())
        EXPECT_TRUE(db.tableExists(t.name)) << t.name.toStdString();
    const TableDef stored = db.physicalLayout("Inzuchtgrad");
    ASSERT_NE(stored.index("NameGen"), nullptr);
    EXPECT_EQ(stored.index("NameGen")->fields, (QStringList{"Name", "Generation"}));
    EXPECT_TRUE(InbreedingResultStore(db).leer());
}

TEST_F(Ablage, SameNameWithOtherGenerationIsASeparateResult) {
    InbreedingResultStore s(db);
    int gefragt = 0;
    auto frage = [&] {
        ++gefragt;
        return true;
    };
    const int a = s.speichern(ergebnis("Aron_Bella", 5), true, frage);
    const int b = s.speichern(ergebnis("Aron_Bella", 6), true, frage);
    const int c = s.speichern(ergebnis("Adam_Eva", 6), true, frage);
    EXPECT_EQ(gefragt, 0);
    EXPECT_NE(a, b);
    EXPECT_FALSE(s.leer());
    const QList<GespeichertesErgebnis> l = s.liste();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].LaufendeNummer, c); // NameGen order
    EXPECT_EQ(l[1].Generation, 5);
    EXPECT_EQ(l[2].Generation, 6);
    EXPECT_EQ(s.finden("Aron_Bella", 6), b);
    EXPECT_EQ(s.finden("Aron_Bella", 7), 0);
}

TEST_F(Ablage, OverwritingAsksAndReplacesTheDetailRows) {
    InbreedingResultStore s(db);
    const int id =
        s.speichern(ergebnis("Aron_Bella", 5, {{7, "Cäsar", 2, 255}, {8, "Dora", 1, {}}}), true, {});
    ASSERT_GT(id, 0);

    int gefragt = 0;
    EXPECT_EQ(s.speichern(ergebnis("Aron_Bella", 5), true,
                          [&] {
                              ++gefragt;
                              return false;
                          }),
              0);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(anzahl("InzuchtgradVorf"), 2); // declined: untouched

    // Replaced while the panel shows stored top rows: the top rows of the result stay as they were.
    InzuchtErgebnis neu = ergebnis("Aron_Bella", 5, {{9, "Emil", 4, {}}});
    neu.Prozent = " 0%";
    neu.top.clear();
    EXPECT_EQ(s.speichern(neu, false,
                          [&] {
                              ++gefragt;
                              return true;
                          }),
              id);
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(anzahl("Inzuchtgrad"), 1);
    EXPECT_EQ(anzahl("InzuchtgradVorf"), 1);
    EXPECT_EQ(anzahl("InzuchtSpeicherClone"), 1);
    EXPECT_EQ(anzahl("InzuchtgradSpeicherungTopKatzen"), 2);
    const InzuchtErgebnis geladen = s.laden(id);
    EXPECT_EQ(geladen.Prozent, " 0%");
    ASSERT_EQ(geladen.vorfahren.size(), 1);
    EXPECT_EQ(geladen.vorfahren[0].Name, "Emil");
    EXPECT_EQ(geladen.top.size(), 2);
}

TEST_F(Ablage, LoadGivesEveryFieldBackWithAncestorsByName) {
    InbreedingResultStore s(db);
    const int id = s.speichern(
        ergebnis("Aron_Bella", 5, {{7, "Zenta", 2, 255}, {3, "Ärger", 1, {}}, {9, "Bodo", 5, 65280}}), true,
        {});
    const InzuchtErgebnis e = s.laden(id);
    EXPECT_EQ(e.Art, 1);
    EXPECT_EQ(e.Name, "Aron_Bella");
    EXPECT_EQ(e.Vater, "Aron");
    EXPECT_EQ(e.VaterNr, 1);
    EXPECT_EQ(e.MutterNr, 2);
    EXPECT_EQ(e.Generation, 5);
    EXPECT_EQ(e.Inzucht, QStringList{"Cäsar : 0 : 1 = 0.25000"});
    EXPECT_EQ(e.Ahnenverlust, (QStringList{"", "Mögliche Vorfahren 6"}));
    EXPECT_EQ(e.Info, QStringList{"2 Vater fehlt"});
    EXPECT_EQ(e.Stammbaumkomplett, "Stammbaum ist vollständig");
    ASSERT_EQ(e.top.size(), 2);
    EXPECT_EQ(e.top[0].Nummern, 1);
    EXPECT_EQ(e.top[0].Anzahl, "16,67 %");
    ASSERT_EQ(e.clone.size(), 1);
    EXPECT_EQ(e.clone[0].second, "Cäsar");
    EXPECT_DOUBLE_EQ(cloneProzent(e.clone[0].first), 33.33);
    ASSERT_EQ(e.vorfahren.size(), 3);
    EXPECT_EQ(e.vorfahren[0].Name, "Ärger");
    EXPECT_FALSE(e.vorfahren[0].Farbe.has_value());
    EXPECT_EQ(e.vorfahren[1].Name, "Bodo");
    EXPECT_EQ(e.vorfahren[1].Farbe, 65280);
    EXPECT_EQ(int(e.vorfahren[1].Anzahl), 5);
    EXPECT_EQ(e.vorfahren[2].Nummer, 7);
}
