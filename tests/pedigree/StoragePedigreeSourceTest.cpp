/*
 * Builds a three-animal register in an empty temporary database and loads it through
 * StoragePedigreeSource. It checks the animals, traits and top-animal rows the source exposes. It
 * then runs TFormInzuchtberechnung on that source, so the engine's texts depend on the rows
 * inserted here.
 */
#include "pedigree/StoragePedigreeSource.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "storage/Database.h"
#include "storage/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

TEST(StoragePedigreeSource, LoadsTheRegisterTablesForTheEngine) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    Database db;
    db.open(tmp.path(), true);
    // Only the four tables the source reads are created.
    for (const char* t : {"catstamm", "katzemerkmal", "merkmale", "topkatze"})
        db.createTable(QString::fromLatin1(t));
    // Binds each map entry by its key, which matches a placeholder name without its colon, then
    // runs the statement.
    auto execute = [&](const QString& sql, const QVariantMap& values) {
        Query q(db, sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.exec();
    };
    const QString tier =
        QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter) "
                       "VALUES (:nr, :name, :g, :v, :m)");
    // The check below expects this NULL father to load as 0, meaning none.
    execute(tier, {{"nr", 1}, {"name", "Stammvater"}, {"g", "1"}, {"v", QVariant()}, {"m", QVariant()}});
    execute(tier, {{"nr", 2}, {"name", "Dame"}, {"g", "2"}, {"v", 0}, {"m", 0}});
    // The daughter of animals 1 and 2 gives the engine one known generation to work with.
    execute(tier, {{"nr", 3}, {"name", "Tochter"}, {"g", "2"}, {"v", 1}, {"m", 2}});
    execute(QStringLiteral("INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe) VALUES (:nr, :b, :f)"),
            {{"nr", 1}, {"b", "Klon"}, {"f", 255}});
    execute(QStringLiteral("INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe) VALUES (:nr, :b, :f)"),
            {{"nr", 2}, {"b", "Foundation"}, {"f", 65280}});
    const QString link = QStringLiteral("INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (:k, :m)");
    // Animal 2 is linked to trait 2, which the checks expect back as TraitFoundation; animal 1
    // carries trait 1, whose colour is 255.
    execute(link, {{"k", 2}, {"m", 2}});
    execute(link, {{"k", 1}, {"m", 1}});
    const QString top =
        QStringLiteral("INSERT INTO topkatze (LaufendeNummer, Katze, Farbe) VALUES (:nr, :k, :f)");
    // Five top-animal rows: only the first names animal 1 and a colour; the others have animal 0
    // and a NULL colour, which must load as an empty optional.
    for (int i = 1; i <= 5; ++i)
        execute(top, {{"nr", i}, {"k", i == 1 ? 1 : 0}, {"f", i == 1 ? QVariant(16777215) : QVariant()}});

    StoragePedigreeSource s(db);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s.animal(3)->name, "Tochter");
    EXPECT_EQ(s.animal(3)->father, 1);
    EXPECT_EQ(s.animal(1)->father, 0); // empty reads as none
    EXPECT_EQ(s.animal(2)->merkmale, QList<int>{TraitFoundation});
    EXPECT_EQ(s.traitColour(1), 255);
    EXPECT_EQ(s.topAnimals()[0].animal, 1);
    EXPECT_EQ(s.topAnimals()[0].colour, 16777215);
    EXPECT_FALSE(s.topAnimals()[1].colour.has_value());

    // The message-text function returns just the number, so any message the engine inserts appears
    // as its bare number; the C locale fixes the decimal point of the coefficient text.
    TFormInzuchtberechnung e(
        s, [](int n) { return QString::number(n); }, QLocale::c());
    ASSERT_TRUE(e.Berechne(0, 1, 3, 3, true));
    // The coefficient is written with five decimals and again as a percentage.
    EXPECT_EQ(e.Inzuchtkoeffizient, " 0.25000 = 25.00%");
    EXPECT_EQ(e.Clon, QStringList{"33.33 %/Stammvater"});
    EXPECT_EQ(e.Info, (QStringList{"2 39Stammvater 40", "2 39Stammvater 41", "3 39Dame 107"}));
}
