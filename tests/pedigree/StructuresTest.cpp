/*
 * Exercises the four pedigree containers directly: the tree TBinaerbaum with its node limit and
 * messages, the linked lists tListeInzucht and tListe, and the branch tree TBinaerbaumTemp. Each
 * test drives the cursor field of its structure and reads nodes through it. Every step therefore
 * depends on where the previous call left the cursor.
 */
#include "pedigree/Binaerbaum.h"
#include "pedigree/BinaerbaumTemp.h"
#include "pedigree/Liste.h"
#include "pedigree/ListeInzucht.h"

#include <gtest/gtest.h>

TEST(Binaerbaum, RootOnlyAndDirections) {
    TBinaerbaum b;
    // The first node is the root: one node counted, one generation.
    ASSERT_TRUE(b.Anlegen(0));
    EXPECT_EQ(b.zaehler, 1);
    EXPECT_EQ(b.Generationen, 1);
    EXPECT_EQ(b.Wechsel(richtung::zurueck, b.Zeigeranfang), nullptr);
    ASSERT_TRUE(b.Anlegen(1));
    // Kept to compare against the mother's parent link and the backward move.
    Satz* father = b.ZeigerAktuell;
    ASSERT_TRUE(b.Anlegen(2)); // the father's mother
    EXPECT_EQ(b.ZeigerAktuell->Generation, 3);
    // The mother hangs on her child's Rechts link, one generation below him.
    EXPECT_EQ(father->Rechts, b.ZeigerAktuell);
    EXPECT_EQ(b.Wechsel(richtung::zurueck, b.ZeigerAktuell), father);
    // Going to the root ignores the pointer argument, and the check after it expects the root's
    // vergleich flag set.
    EXPECT_EQ(b.Wechsel(richtung::root, nullptr), b.Zeigeranfang);
    EXPECT_TRUE(b.ZeigerAktuell->vergleich);
    EXPECT_EQ(b.zaehler, 3);
    EXPECT_EQ(b.Generationen, 3);
    // destroy frees the nodes and clears both the root and the cursor.
    b.destroy();
    EXPECT_EQ(b.Zeigeranfang, nullptr);
    EXPECT_EQ(b.ZeigerAktuell, nullptr);
}

TEST(Binaerbaum, OutOfMemoryKeepsTreeAndShowsMessages126And127) {
    TBinaerbaum b;
    QString shown;
    // Message texts are replaced by their numbers, so the check reads which messages were shown.
    b.messageText = [](int n) { return QString::number(n); };
    b.message = [&](qv::MessageKind, const QString& t) { shown = t; };
    // Only two nodes fit: the root and the father succeed, and the third insert fails.
    b.maxNodes = 2;
    ASSERT_TRUE(b.Anlegen(0));
    ASSERT_TRUE(b.Anlegen(1));
    Satz* cursor = b.ZeigerAktuell;
    EXPECT_FALSE(b.Anlegen(2));
    EXPECT_EQ(shown, QStringLiteral("126\n127"));
    // A failed insert leaves the cursor and the node count as they were.
    EXPECT_EQ(b.ZeigerAktuell, cursor);
    EXPECT_EQ(b.zaehler, 2);
}

TEST(ListeInzucht, CursorStaysAtEnds) {
    tListeInzucht l;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(l.anhaengen());
        l.Kette->satz = i;
    }
    // next on the last node stays there.
    l.next();
    EXPECT_EQ(l.Kette->satz, 3);
    // Repeated first calls end on the first node and stay there.
    l.first();
    l.first();
    l.first();
    EXPECT_EQ(l.Kette->satz, 1);
    l.geheEnde();
    EXPECT_EQ(l.Kette->satz, 3);
    l.freigeben();
    EXPECT_EQ(l.Kette, nullptr);
}

TEST(Liste, InsertBeforeFirstAndAfterLastKeepsOrder) {
    tListe l;
    // A new tListe already holds one node, so Kette can be written at once.
    l.Kette->Gen = 5;
    // Inserting before the current node moves the cursor onto the new node, so the next Gen goes
    // to it.
    ASSERT_TRUE(l.anlegen(art::vor));
    l.Kette->Gen = 3;
    ASSERT_TRUE(l.anlegen(art::vor));
    l.Kette->Gen = 1;
    // Back to the head, then along to the tail to append after it.
    l.geheAnfang();
    while (l.Kette->Next)
        l.next();
    ASSERT_TRUE(l.anlegen(art::hinter));
    l.Kette->Gen = 9;
    // first moves one node back, here from 9 to 5.
    l.first();
    ASSERT_TRUE(l.anlegen(art::hinter)); // between 5 and 9
    l.Kette->Gen = 7;
    l.geheAnfang();
    std::vector<int> gens;
    for (tKette* k = l.Kette; k; k = k->Next)
        gens.push_back(k->Gen);
    EXPECT_EQ(gens, (std::vector<int>{1, 3, 5, 7, 9}));
    l.next(); // on 3
    // Removing a middle node moves the cursor to its successor.
    l.entf_akt();
    EXPECT_EQ(l.Kette->Gen, 5);
    while (l.Kette->Next)
        l.next();
    l.entf_akt(); // last: cursor to the preceding one
    EXPECT_EQ(l.Kette->Gen, 7);
    l.destroy();
    EXPECT_EQ(l.Kette, nullptr);
    l.destroy(); // on an empty list: nothing
}

TEST(BinaerbaumTemp, BranchGrowsAndShrinks) {
    TBinaerbaumTemp t;
    // The constructor already creates a root with Gen 0.
    ASSERT_NE(t.Zeiger, nullptr);
    EXPECT_EQ(t.Zeiger->Gen, 0);
    ASSERT_TRUE(t.Anlegen(1));
    ASSERT_TRUE(t.Anlegen(2));
    EXPECT_EQ(t.Zeiger->Gen, 2);
    t.entf_akt(); // back from the mother's node, freeing it
    EXPECT_EQ(t.Zeiger->Gen, 1);
    // Removing the mother's node clears her child's Mutter link.
    EXPECT_EQ(t.Zeiger->Mutter, nullptr);
    t.zurueck();
    EXPECT_EQ(t.Zeiger->Gen, 0);
    t.zurueck(); // on the root: stays
    EXPECT_EQ(t.Zeiger->Gen, 0);
    t.Zeiger = t.Zeiger->Vater; // back up to the father's node, which destroy frees on its way down
    t.destroy();
    EXPECT_EQ(t.Zeiger, nullptr);
    t.entf_akt(); // empty: nothing
    TBinaerbaumTemp rootOnly;
    // On a tree holding only its root, entf_akt frees the root and leaves Zeiger null.
    rootOnly.entf_akt();
    EXPECT_EQ(rootOnly.Zeiger, nullptr);
}
