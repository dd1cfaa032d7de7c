// The search and replace dialog on a grid: the modes by grid and column, a search to its end messages,
// replace-all with its count, and a click into another column.

#include "QtTestMain.h"
#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "maintenance/FormSuchen_Ersetzen.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace {

// Members are built in declaration order: folder, then table on its database, then the data
// source, then the grid. The table is opened only after the rows exist. The current cell starts on
// row 0 in the Name column.
struct GridFixture {
    test::TestDataFolder folder;
    Table table{*folder.db, QStringLiteral("catstamm")};
    DataSource source{&table};
    DBGrid grid;
    GridFixture() {
        folder.db->createTable(QStringLiteral("catstamm"));
        folder.db->exec(QStringLiteral("INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht) VALUES "
                                       "(1, 'Max', '1'), (2, 'Maximus', '1'), (3, 'Maxi Max', '1'), "
                                       "(4, 'Bruno', '1'), (5, 'Max und Max', '1')"));
        grid.setColumns({{QStringLiteral("LaufendeNummer"), QStringLiteral("Nr")}, {QStringLiteral("Name")}});
        grid.setDataSource(&source);
        table.open();
        grid.setCurrentIndex(grid.model()->index(0, 1));
    }
    // Reads the names back in number order with a new query, so the checks see what is stored in
    // the table and not what the grid shows.
    QStringList names() {
        Query q(*folder.db, QStringLiteral("SELECT Name FROM catstamm ORDER BY LaufendeNummer"));
        q.open();
        QStringList out;
        for (const auto& r : q.rows())
            out << r[0].toString();
        return out;
    }
};

} // namespace

class SearchReplaceDialogTest : public QObject {
    Q_OBJECT

private slots:
    void modesFollowTheGridAndTheColumn() {
        GridFixture f;
        test::ServicesFixture s(*f.folder.db);
        TFormSuchen_Ersetzen d(s.services);
        // Replace is allowed and the current column is Name, which can be written, so the mode is
        // 2 and the replace button is shown.
        d.start(&f.grid, TFormSuchen_Ersetzen::ReplaceAllowed);
        QCOMPARE(d.field(), QStringLiteral("Name"));
        QCOMPARE(d.mode(), 2);
        QVERIFY(!d.BitBtnErsetzen->isHidden());
        QVERIFY(d.PanelHinweis->isHidden());
        QCOMPARE(d.LabelSpalte->text(), QStringLiteral("Ersetzen in Spalte:"));

        // The number column cannot be written: only searching is offered.
        f.grid.setCurrentIndex(f.grid.model()->index(0, 0));
        QCOMPARE(d.field(), QStringLiteral("Name")); // only a click sets the dialog up anew
        // The grid's `pressed` signal is what makes the dialog take the new column.
        emit f.grid.pressed(f.grid.currentIndex());
        QCOMPARE(d.field(), QStringLiteral("LaufendeNummer"));
        QCOMPARE(d.mode(), 1);
        QVERIFY(d.BitBtnErsetzen->isHidden());
        QVERIFY(!d.PanelHinweis->isHidden());
        QVERIFY(d.LabelHinweis->text().contains(QStringLiteral("schreibgeschützt")));

        // SearchOnly gives mode 1 for any column, with a different hint text.
        d.start(&f.grid, TFormSuchen_Ersetzen::SearchOnly);
        QCOMPARE(d.mode(), 1);
        QVERIFY(d.LabelHinweis->text().contains(QStringLiteral("nicht editierbar")));
        QCOMPARE(d.LabelSpalte->text(), QStringLiteral("Suchen in Spalte:"));
    }

    void searchReplaceAndTheEndMessages() {
        GridFixture f;
        test::RecordedMessages messages;
        test::ServicesFixture s(*f.folder.db);
        TFormSuchen_Ersetzen d(s.services);
        d.start(&f.grid, TFormSuchen_Ersetzen::ReplaceAllowed);

        // With no search text, 204 is shown; then a text that no row contains gives 200.
        d.BitBtnSuchen->click();
        QCOMPARE(messages.shown.last().number, 204);
        d.EditSuchen->setText(QStringLiteral("Xaver"));
        d.BitBtnSuchen->click();
        QCOMPARE(messages.shown.last().number, 200);

        d.EditSuchen->setText(QStringLiteral("Max"));
        d.EditErsetzen->setText(QStringLiteral("Maximus"));
        // Whole words only: "Maximus" in row 2 does not match "Max".
        d.CheckBoxWort->setChecked(true);
        d.BitBtnSuchen->click();
        // The first match is row 1, "Max".
        QCOMPARE(f.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Max"));
        QCOMPARE(d.BitBtnSuchen->text(), QStringLiteral("Weitersuchen"));
        QVERIFY(d.BitBtnErsetzen->isEnabled());
        d.BitBtnErsetzen->click();
        // After one replacement the button stays disabled until the next match is found.
        QVERIFY(!d.BitBtnErsetzen->isEnabled());
        d.BitBtnSuchen->click(); // "Maxi Max": the second occurrence is a whole word
        QCOMPARE(f.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Maxi Max"));
        // Replace-all turns row 3 into "Maxi Maximus" and row 5 into "Maximus und Maximus". The
        // count is 2 changed records, not the 3 occurrences.
        d.BitBtnAlleErsetzen->click();
        QCOMPARE(messages.shown.last().number, 201);
        QVERIFY(messages.shown.last().text.contains(QStringLiteral(" 2 ")));
        QCOMPARE(f.names(), (QStringList{QStringLiteral("Maximus"), QStringLiteral("Maximus"),
                                         QStringLiteral("Maxi Maximus"), QStringLiteral("Bruno"),
                                         QStringLiteral("Maximus und Maximus")}));
        // After replace-all the search button shows its starting caption again.
        QCOMPARE(d.BitBtnSuchen->text(), QStringLiteral("Suchen"));

        d.EditSuchen->setText(QStringLiteral("Bruno"));
        d.EditErsetzen->clear();
        d.BitBtnSuchen->click();
        // The first click finds Bruno and the second finds no further match, which gives 203.
        d.BitBtnSuchen->click();
        QCOMPARE(messages.shown.last().number, 203);
    }
};

QV_QTEST(SearchReplaceDialogTest)
#include "SearchReplaceDialogTest.moc"
