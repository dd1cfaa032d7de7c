// The animal window's rules without a screen: age display, caption, duplicate fields, post checks,
// address block, remarks preview and trait marking.

#include "register/AnimalRecordRules.h"

#include <gtest/gtest.h>

using namespace qv::animalrules;

namespace {

QString wort(int n) {
    switch (n) {
    case 1485:
        return QStringLiteral("Jahre");
    case 1486:
        return QStringLiteral("Monate");
    case 1487:
        return QStringLiteral("Tage");
    case 1488:
        return QStringLiteral("Wochen");
    }
    return {};
}

const QDate heute(2024, 6, 15);

struct AlterFall {
    const char* was;
    QDate geb, tod;
    int status;
    QString alterAkt, alter;
    bool todZeigen;
};

} // namespace

TEST(CatStammAlter, AnzeigeNachRegel) {
    const AlterFall faelle[] = {
        {"ohne Geburtsdatum", {}, {}, 2, "", "", false},
        {"ohne Geburtsdatum, Todesdatum", {}, QDate(2020, 1, 1), 4, "", "", false},
        {"lebend", QDate(2020, 3, 15), {}, 2, "4 Jahre 3 Monate", "", false},
        {"junges Tier", QDate(2024, 5, 1), {}, 1, "", "", false}, // filled below: weeks form
        {"genau 25 Jahre", QDate(1999, 6, 15), {}, 2, "25 Jahre 0 Monate", "", false},
        {"26 Jahre ohne Todesdatum", QDate(1998, 6, 1), {}, 2, "", "", true},
        {"Todesdatum", QDate(2010, 1, 10), QDate(2022, 4, 10), 2, "", "12 Jahre 3 Monate", true},
        {"Status 4 ohne Todesdatum", QDate(2010, 1, 10), {}, 4, "", "", true},
        {"Status 4 mit Todesdatum", QDate(2010, 1, 10), QDate(2020, 1, 10), 4, "", "10 Jahre 0 Monate", true},
    };
    for (const AlterFall& f : faelle) {
        SCOPED_TRACE(f.was);
        const AlterAnzeige a = alterAnzeige(f.geb, f.tod, f.status, heute, wort);
        if (QLatin1String(f.was) == QLatin1String("junges Tier")) {
            EXPECT_EQ(a.alterAkt, QStringLiteral("1 Monate 2 Wochen"));
        } else {
            EXPECT_EQ(a.alterAkt, f.alterAkt);
        }
        EXPECT_EQ(a.alter, f.alter);
        EXPECT_EQ(a.todZeigen, f.todZeigen);
    }
}

TEST(CatStammAlter, JahreAusText) {
    EXPECT_EQ(jahreAus(QStringLiteral("26 Jahre 2 Monate"), QStringLiteral("Jahre")), 26);
    EXPECT_EQ(jahreAus(QStringLiteral("3 Monate 1 Wochen"), QStringLiteral("Jahre")), 0);
    EXPECT_EQ(jahreAus(QString(), QStringLiteral("Jahre")), 0);
    EXPECT_EQ(jahreAus(QStringLiteral("7 years 1 months"), QStringLiteral("years")), 7);
}

TEST(CatStammTitel, NameDatumFarbe) {
    EXPECT_EQ(fensterTitel("Asta", "01.02.2020", "schwarz"), QStringLiteral("Asta, 01.02.2020, schwarz"));
    EXPECT_EQ(fensterTitel("Asta", "", "schwarz"), QStringLiteral("Asta, schwarz"));
    EXPECT_EQ(fensterTitel("Asta", "01.02.2020", ""), QStringLiteral("Asta, 01.02.2020"));
    EXPECT_EQ(fensterTitel("Asta", "", ""), QStringLiteral("Asta"));
}

TEST(CatStammDuplizieren, FelderUndName) {
    EXPECT_EQ(duplizierFelder(), (QStringList{"Geschlecht", "GebDatum", "FellFarbe", "Augenfarbe", "Vater",
                                              "Mutter", "Züchter", "Besitzer", "Name", "Zwinger", "Rasse",
                                              "Status", "Wurfzahl", "TaetoNr", "Fellart", "Rute"}));
    EXPECT_EQ(kopieName("Asta", 0), QStringLiteral("Asta Kopie"));
    EXPECT_EQ(kopieName("Asta", 10000), QStringLiteral("Asta Copy"));
    EXPECT_EQ(kopieName("Asta", 20000), QStringLiteral("Asta Copy"));
}

TEST(CatStammPost, ReihenfolgeDerPruefungen) {
    struct Fall {
        const char* was;
        PostEingabe e;
        PostSchritt s;
        int nummer;
    };
    const Fall faelle[] = {
        {"neu ohne Namen", {true, "", "1", false, true}, PostSchritt::OhneName, 148},
        {"neu ohne Namen, nur Leerzeichen", {true, "  ", "1", false, true}, PostSchritt::OhneName, 148},
        {"Vorfahre ohne Namen", {true, "", "1", true, false}, PostSchritt::OhneNameVorfahre, 217},
        {"neu ohne Namen und Geschlecht", {true, "", "", false, false}, PostSchritt::OhneName, 148},
        {"ohne Geschlecht", {true, "Asta", "", false, true}, PostSchritt::OhneGeschlecht, 169},
        {"Bearbeiten ohne Geschlecht", {false, "Asta", "", false, true}, PostSchritt::OhneGeschlecht, 169},
        {"Rückfrage", {false, "Asta", "2", false, false}, PostSchritt::Rueckfrage, 29},
        {"ohne Rückfrage", {true, "Asta", "2", false, true}, PostSchritt::Posten, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(postPruefung(f.e), f.s);
        EXPECT_EQ(meldungsNummer(postPruefung(f.e)), f.nummer);
    }
}

TEST(CatStammAdresse, Block) {
    EXPECT_EQ(adressBlock({"Meier, Hans", "Weg 1", "12345", "Town", "D", "0301"}),
              (QStringList{"Meier, Hans", "Weg 1", "D-12345 Town", "0301"}));
    EXPECT_EQ(adressBlock({"Meier", "", "", "Town", "NL", ""}), (QStringList{"Meier", "NL-Town"}));
    EXPECT_EQ(adressBlock({"Meier", "Weg 1", "1010", "Wien", "Österreich", ""}),
              (QStringList{"Meier", "Weg 1", "1010 Wien", "Österreich"}));
    EXPECT_TRUE(adressBlock({}).isEmpty());
    EXPECT_EQ(nameVorname("Meier", "Hans"), QStringLiteral("Meier, Hans"));
    EXPECT_EQ(nameVorname("Meier", ""), QStringLiteral("Meier"));
}

TEST(CatStammBemerkung, Vorschau) {
    EXPECT_EQ(bemerkungVorschau(""), QString());
    EXPECT_EQ(bemerkungVorschau("ruhig"), QStringLiteral("ruhig"));
    EXPECT_EQ(bemerkungVorschau("sehr ruhig und lieb"), QStringLiteral("sehr ruhig und lieb"));
    EXPECT_EQ(bemerkungVorschau("eins zwei drei vier fünf sechs sieben"),
              QStringLiteral("eins zwei drei vier fünf sechs ..."));
    EXPECT_EQ(bemerkungVorschau("Donaudampfschifffahrtsgesellschaft"),
              QStringLiteral("Donaudampfschifffahr ..."));
    EXPECT_EQ(bemerkungVorschau("kurz Donaudampfschifffahrtsgesellschaft"),
              QStringLiteral("kurz Donaudampfschifffahr ..."));
}

TEST(CatStammMerkmale, FarbeUndText) {
    const QList<Merkmal> zwei{{0x0000FF, "HD"}, {0x00FF00, "ED"}};
    Markierung m = markierung(zwei, std::nullopt, true);
    EXPECT_EQ(m.farbe, 0x0000FF);
    EXPECT_EQ(m.text, QStringLiteral("HD / ED"));
    // A top animal's colour wins unless the traits come first.
    EXPECT_EQ(markierung(zwei, 0x123456, true).farbe, 0x0000FF);
    EXPECT_EQ(markierung(zwei, 0x123456, false).farbe, 0x123456);
    EXPECT_EQ(markierung({}, 0x123456, true).farbe, 0x123456);
    // A first trait without colour leaves the colour to later rules only.
    m = markierung({{0, "A"}, {0x00FF00, "B"}}, std::nullopt, true);
    EXPECT_FALSE(m.farbe.has_value());
    EXPECT_EQ(m.text, QStringLiteral("A / B"));
    EXPECT_FALSE(markierung({}, std::nullopt, false).farbe.has_value());
}
