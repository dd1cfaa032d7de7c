// Window tests of the data-aware widgets on a small animal table.

#include "ControlsFixture.h"
#include "controls/DBCheckBox.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBImage.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DBRadioGroup.h"
#include "controls/DBText.h"
#include "storage/Database.h"

#include "QtTestMain.h"
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace qv;

namespace {

// A small record form built the way the program's record windows are built.
struct Form {
    // `window` is declared first and every widget below is added to its layout, so the window owns
    // and deletes them.
    QWidget window;
    Table table;
    Table breeds;
    // The sources are declared after their tables, so each table exists when its source takes its
    // address.
    DataSource source{&table};
    DataSource breedSource{&breeds};
    DBEdit* name = new DBEdit;
    DBEdit* born = new DBEdit;
    DBCheckBox* active = new DBCheckBox(QStringLiteral("Aktiv"));
    DBRadioGroup* sex = new DBRadioGroup(QStringLiteral("Geschlecht"));
    DBLookupComboBox* breed = new DBLookupComboBox;
    DBComboBox* colour = new DBComboBox;
    DBMemo* remark = new DBMemo;
    DBText* number = new DBText;
    TDBNavigatorSpec* nav = new TDBNavigatorSpec;
    QStringList errors; // table name + message of every reported storage error

    explicit Form(Database& db) : table(db, QStringLiteral("tiere")), breeds(db, QStringLiteral("rassen")) {
        // Errors are collected as "table:text" instead of shown in a box;
        // failedPostKeepsTheInputOnScreen later removes the handler to reach the box.
        source.setErrorHandler([this](const std::exception& e, const QString& tableName) {
            errors << tableName + u':' + DataSource::errorText(e);
        });
        auto* lay = new QFormLayout(&window);
        lay->addRow(nav);
        lay->addRow(QStringLiteral("Nr"), number);
        lay->addRow(QStringLiteral("Name"), name);
        lay->addRow(QStringLiteral("Geboren"), born);
        lay->addRow(QString(), active);
        lay->addRow(sex);
        lay->addRow(QStringLiteral("Rasse"), breed);
        lay->addRow(QStringLiteral("Farbe"), colour);
        lay->addRow(QStringLiteral("Bemerkung"), remark);
        number->setDataField(QStringLiteral("Nr"));
        name->setDataField(QStringLiteral("Name"));
        born->setDataField(QStringLiteral("GebDatum"));
        active->setDataField(QStringLiteral("Aktiv"));
        // Items are the labels shown and values the stored codes, matched by position. Anton's '1'
        // selects index 0, and Berta's '2' selects index 1.
        sex->setItems(
            {QStringLiteral("m"), QStringLiteral("w"), QStringLiteral("m/k"), QStringLiteral("w/k")});
        sex->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        sex->setColumns(2);
        sex->setDataField(QStringLiteral("Geschlecht"));
        // The list comes from rassen, showing Rasse and keyed by RCode; the chosen key is written
        // into tiere's Rasse field.
        breed->setListSource(&breedSource);
        breed->setKeyField(QStringLiteral("RCode"));
        breed->setListField(QStringLiteral("Rasse"));
        breed->setDataField(QStringLiteral("Rasse"));
        // An editable combo accepts free text such as "grau" as well as its three items.
        colour->setEditable(true);
        colour->setItems({QStringLiteral("rot"), QStringLiteral("schwarz"), QStringLiteral("weiß")});
        colour->setDataField(QStringLiteral("Farbe"));
        remark->setDataField(QStringLiteral("Bemerkung"));
        remark->setFixedHeight(60);
        number->setDataSource(&source);
        name->setDataSource(&source);
        born->setDataSource(&source);
        active->setDataSource(&source);
        sex->setDataSource(&source);
        breed->setDataSource(&source);
        colour->setDataSource(&source);
        remark->setDataSource(&source);
        nav->setVisibleButtons(
            navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto, nbPost, nbCancel}));
        nav->setDataSource(&source);
        // Ordering by Name gives Anton, Berta, Cäsar as the order that next() walks.
        table.setIndexFieldNames(QStringLiteral("Name"));
        breeds.open();
        // Everything is bound before the table opens, so the first checks already see Anton in
        // every widget.
        table.open();
        window.resize(420, 420);
        window.show();
        // Making the window active lets setFocus and the simulated keys reach the widgets.
        QApplication::setActiveWindow(&window);
    }
};

// A click on the box itself (the widget is wider than its text).
void clickBox(QWidget* box) {
    // The click lands at x = 6, halfway down, which falls on the indicator at the widget's left
    // edge.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class DataWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    // The German locale makes dates show as dd.MM.yyyy, so 2021-04-03 shows as 03.04.2021 and
    // typed 1.2.24 reads as 1 Feb 2024.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void widgetsShowTheCurrentRecordAndFollowMoves() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        QCOMPARE(f.name->text(), QStringLiteral("Anton"));
        QCOMPARE(f.born->text(), QStringLiteral("03.04.2021"));
        QVERIFY(f.active->isChecked());
        QCOMPARE(f.sex->itemIndex(), 0);
        QCOMPARE(f.breed->currentText(), QStringLiteral("Collie"));
        QCOMPARE(f.colour->currentText(), QStringLiteral("rot"));
        QCOMPARE(f.remark->toPlainText(), QStringLiteral("ruhig"));
        // The edit takes its limit from the field size of 20 in animalsDef.
        QCOMPARE(f.name->maxLength(), 20);

        f.table.next();
        QCOMPARE(f.name->text(), QStringLiteral("Berta"));
        QCOMPARE(f.born->text(), QStringLiteral("24.12.2019"));
        QVERIFY(!f.active->isChecked());
        QVERIFY(f.sex->button(1)->isChecked());
        QCOMPARE(f.breed->currentText(), QStringLiteral("Beagle"));
        QCOMPARE(f.remark->toPlainText(), QString());

        f.table.next(); // Cäsar: empty fields must clear what the last record showed
        QCOMPARE(f.born->text(), QString());
        QCOMPARE(f.colour->currentText(), QString());

        f.table.close();
        QCOMPARE(f.name->text(), QString());
        // After close, the test accepts either a read-only edit or one without a field.
        QVERIFY(f.name->isReadOnly() || !f.name->field());
    }

    void typingEditsAndPostWritesEveryWidget() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        QCOMPARE(f.source.state(), DataSource::State::Browse);
        f.name->setFocus();
        // end(false) moves the cursor to the end without selecting, so "o" is appended and gives
        // "Antono" instead of replacing the name.
        f.name->end(false);
        QTest::keyClicks(f.name, QStringLiteral("o"));
        // The first keystroke switches the source to Edit and writes straight into the field,
        // before any post.
        QCOMPARE(f.source.state(), DataSource::State::Edit);
        QCOMPARE(f.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Antono"));
        QVERIFY(f.nav->button(nbPost)->isEnabled());
        // While editing, Post is enabled and Mark is disabled.
        QVERIFY(!f.nav->button(nbMark)->isEnabled());

        f.born->setText(QString());
        f.born->setFocus();
        QTest::keyClicks(f.born, QStringLiteral("1.2.24"));
        f.remark->setFocus(); // leaving the date shows it in its full form
        QCOMPARE(f.born->text(), QStringLiteral("01.02.2024"));
        f.remark->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.remark, QStringLiteral(" und lieb"));
        // Anton was active, so the click clears it. Button 3 is "w/k" with value "4", and Down
        // moves the breed from Collie (2) to Dackel (3).
        clickBox(f.active);
        clickBox(f.sex->button(3));
        f.breed->setFocus();
        QTest::keyClick(f.breed, Qt::Key_Down); // Collie -> Dackel
        f.colour->setFocus();
        // Selecting all lets the typed "weiß" replace "rot" instead of being appended to it.
        f.colour->lineEdit()->selectAll();
        QTest::keyClicks(f.colour, QStringLiteral("weiß"));

        QVERIFY(f.source.post());
        QCOMPARE(f.source.state(), DataSource::State::Browse);
        // The record is read back from storage by key; its positions follow animalsDef: 0 Nr, 1
        // Name, 2 GebDatum, up to 7 Bemerkung.
        const QVector<QVariant> rec = f.table.readRecord(f.table.currentId());
        QCOMPARE(rec[1].toString(), QStringLiteral("Antono"));
        QCOMPARE(rec[2].toDate(), QDate(2024, 2, 1));
        QCOMPARE(rec[3].toBool(), false);
        QCOMPARE(rec[4].toString(), QStringLiteral("4"));
        QCOMPARE(rec[5].toInt(), 3);
        QCOMPARE(rec[6].toString(), QStringLiteral("weiß"));
        QCOMPARE(rec[7].toString(), QStringLiteral("ruhig und lieb"));
        QVERIFY(fx.messages.isEmpty() && f.errors.isEmpty());
    }

    void typingIntoAnEmptyTableStartsARecordAndKeepsTheKey() {
        test::ControlsFixture fx;
        fx.db->exec(QStringLiteral("DELETE FROM tiere"));
        Form f(*fx.db);
        f.name->setFocus();
        QTest::keyClicks(f.name, QStringLiteral("Dora"));
        // Typing into an empty table starts a new record, so the state is Insert, not Edit.
        QCOMPARE(f.source.state(), DataSource::State::Insert);
        QCOMPARE(f.name->text(), QStringLiteral("Dora"));
        QVERIFY(f.source.post());
        QCOMPARE(f.table.recordCount(), 1);
        // After the post, the Nr widget shows the key the new row received.
        QCOMPARE(f.number->text(), QStringLiteral("%1").arg(f.table.currentId()));
    }

    void failedPostKeepsTheInputOnScreen() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        f.table.insert();
        QCOMPARE(f.name->text(), QString()); // the new record cleared the form
        f.colour->setFocus();
        QTest::keyClicks(f.colour, QStringLiteral("grau"));
        f.born->setFocus();
        // 31 February does not exist, so the text cannot be written to the field and stays pending
        // in the edit.
        QTest::keyClicks(f.born, QStringLiteral("31.02.2024")); // no such day: cannot be written
        QVERIFY(f.born->hasPendingInput());

        // The failed post reports one error under "tiere", stays in Insert and leaves the wrong
        // date visible for correction.
        QVERIFY(!f.source.post());
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].startsWith(QStringLiteral("tiere:")));
        QCOMPARE(f.source.state(), DataSource::State::Insert);
        QCOMPARE(f.born->text(), QStringLiteral("31.02.2024"));

        f.born->selectAll();
        QTest::keyClicks(f.born, QStringLiteral("28.02.2024"));
        // The date is valid now, but Name is required in animalsDef and still empty, so the error
        // text names that field.
        QVERIFY(!f.source.post()); // the required name is still empty
        QCOMPARE(f.errors.size(), 2);
        QVERIFY(f.errors[1].contains(QStringLiteral("Name")));
        QCOMPARE(f.source.state(), DataSource::State::Insert);
        QCOMPARE(f.colour->currentText(), QStringLiteral("grau"));
        QCOMPARE(f.born->text(), QStringLiteral("28.02.2024"));

        // Without a handler of its own the source shows the error in a message box.
        f.source.setErrorHandler({});
        // With no handler, the error goes through MessageService and is captured by the fixture's
        // list.
        QVERIFY(!f.source.post());
        QCOMPARE(fx.messages.size(), 1);

        f.name->setFocus();
        QTest::keyClicks(f.name, QStringLiteral("Emil"));
        QVERIFY(f.source.post());
        // The three seeded rows plus Emil make 4.
        QCOMPARE(f.table.recordCount(), 4);
    }

    void readOnlyWidgetsAndTablesDoNotEdit() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        f.name->setReadOnly(true);
        f.name->setFocus();
        // A read-only edit ignores the keys, so the source stays in Browse and the text is
        // unchanged.
        QTest::keyClicks(f.name, QStringLiteral("x"));
        QCOMPARE(f.source.state(), DataSource::State::Browse);
        QCOMPARE(f.name->text(), QStringLiteral("Anton"));
        clickBox(f.active);
        QCOMPARE(f.source.state(), DataSource::State::Edit); // the check box itself is writable
        f.source.cancel();
        // cancel brings back Anton's stored active flag.
        QVERIFY(f.active->isChecked());

        f.table.close();
        // The table is closed, made read-only and reopened; after that, neither the check box nor
        // a radio button starts editing or changes.
        f.table.setReadOnly(true);
        f.table.open();
        clickBox(f.active);
        clickBox(f.sex->button(1));
        QCOMPARE(f.source.state(), DataSource::State::Browse);
        QVERIFY(f.active->isChecked());
        QVERIFY(f.sex->button(0)->isChecked());
    }

    void lookupComboShowsAndSetsByKey() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        // The list holds the three breeds, and Anton's key 2 is selected.
        QCOMPARE(f.breed->count(), 3);
        QCOMPARE(f.breed->keyValue().toInt(), 2);

        f.breed->setFocus();
        // Up goes from Collie to Beagle and writes key 1; End then jumps to the last entry,
        // Dackel, with key 3.
        QTest::keyClick(f.breed, Qt::Key_Up); // Collie -> Beagle
        QCOMPARE(f.source.state(), DataSource::State::Edit);
        QCOMPARE(f.table.fieldByName(QStringLiteral("Rasse")).asInteger(), 1);
        QCOMPARE(f.breed->currentText(), QStringLiteral("Beagle"));
        QTest::keyClick(f.breed, Qt::Key_End);
        QCOMPARE(f.table.fieldByName(QStringLiteral("Rasse")).asInteger(), 3);
        f.source.cancel();
        // cancel restores key 2, so the combo shows Collie again.
        QCOMPARE(f.breed->currentText(), QStringLiteral("Collie"));

        // A key without a list entry shows nothing.
        f.table.edit();
        // Key 9 is not in the list, so no entry is selected and the index is -1.
        f.table.fieldByName(QStringLiteral("Rasse")).setAsInteger(9);
        QCOMPARE(f.breed->currentIndex(), -1);
        f.table.cancel();

        // The list is read again when the breed table changes, through its own cursor or another.
        const int reads = f.breed->listReads();
        f.breeds.append();
        f.breeds.fieldByName(QStringLiteral("RCode")).setAsInteger(9);
        f.breeds.fieldByName(QStringLiteral("Rasse")).setAsString(QStringLiteral("Akita"));
        f.breeds.post();
        QCOMPARE(f.breed->count(), 4);
        // `afterPost` is taken after this move, so the check shows that the post caused a read and
        // the move added nothing to the comparison.
        f.breeds.next(); // moving the breed cursor does not re-read
        const int afterPost = f.breed->listReads();
        QVERIFY(afterPost > reads);
        // A second cursor on rassen posts key 10. setKeyValue(10) then succeeds and the count
        // reaches 5, so the combo picked up a row written elsewhere.
        Table other(*fx.db, QStringLiteral("rassen"));
        other.open();
        other.append();
        other.fieldByName(QStringLiteral("RCode")).setAsInteger(10);
        other.fieldByName(QStringLiteral("Rasse")).setAsString(QStringLiteral("Boxer"));
        other.post();
        QVERIFY(f.breed->setKeyValue(10));
        QCOMPARE(f.breed->currentText(), QStringLiteral("Boxer"));
        QCOMPARE(f.breed->count(), 5);
    }

    void imageShowsPictureFromPath() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = fx.dir.path() + QStringLiteral("/bild.png");
        QVERIFY(img.save(path));
        DBImage image;
        image.resize(20, 20);
        image.setDataSource(&f.source);
        image.setDataField(QStringLiteral("Bemerkung")); // "ruhig": no such file, no picture
        QVERIFY(!image.hasPicture());
        f.table.edit();
        f.table.fieldByName(QStringLiteral("Bemerkung")).setAsString(path);
        QVERIFY(image.hasPicture());
        // Setting the field to the path while editing shows the picture at once. The 40×20 picture
        // fits 20×20 as 20×10; with stretch on, it fills 20×20.
        QCOMPARE(image.pixmap().size(), QSize(20, 10)); // scaled, proportions kept
        image.setStretch(true);
        QCOMPARE(image.pixmap().size(), QSize(20, 20));
        f.table.cancel();
        // cancel puts "ruhig" back, which names no file, so the picture disappears.
        QVERIFY(!image.hasPicture());
    }

    void gridReadsOnlyVisibleRowsOfALargeTable() {
        test::TestDataFolder folder;
        TableDef d = test::animalsDef();
        d.name = QStringLiteral("gross");
        folder.db->createTable(d);
        // The recursive query inserts 100000 rows named "Tier 000001" to "Tier 100000", with Rasse
        // x % 7, so every seventh row has breed 0.
        folder.db->exec(QStringLiteral(
            "INSERT INTO gross (Name, Rasse) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
            "WHERE x < 100000) SELECT printf('Tier %06d', x), x % 7 FROM c"));
        Table table(*folder.db, QStringLiteral("gross"));
        DataSource source(&table);
        DBGrid grid;
        // Each entry gives field, title, width and a flag. An empty title shows the field name,
        // and the flag true makes the column not editable, as the editable-grid test checks for
        // Nr.
        grid.setColumns({{QStringLiteral("Nr"), QStringLiteral("Nummer"), 60, true},
                         {QStringLiteral("Name"), QString(), 140},
                         {QStringLiteral("Rasse"), QStringLiteral("Rasse"), 50}});
        grid.setCellStyleCallback([](const DBGridRow& row, const DBGridColumn& col, DBGridCellStyle& s) {
            if (col.field == QLatin1String("Name") && row.value(QStringLiteral("Rasse")).toInt() == 0)
                s.background = QColor(255, 255, 0);
        });
        grid.setDataSource(&source);
        table.open();
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QApplication::processEvents();

        DBGridModel* m = grid.gridModel();
        QCOMPARE(m->rowCount(), 100000);
        // Only rows near the viewport are read: fewer than 60 out of 100000.
        QVERIFY2(m->recordsRead() < 60, qPrintable(QString::number(m->recordsRead())));
        QCOMPARE(grid.horizontalHeader()->sectionSize(1), 140);
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nummer"));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));

        m->resetReadCount();
        table.last();
        QApplication::processEvents();
        QCOMPARE(grid.currentIndex().row(), 99999);
        // The current row's vertical header shows the marker character, and jumping to the end
        // again reads fewer than 60 records.
        QCOMPARE(m->headerData(99999, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("\u25B6"));
        QVERIFY2(m->recordsRead() < 60, qPrintable(QString::number(m->recordsRead())));

        // Moving in the grid moves the table.
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Up);
        // Up from row 99999 goes to row 99998, which is x = 99999. Ctrl+Home returns to the first
        // row.
        QCOMPARE(table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Tier 099999"));
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Tier 000001"));

        // Colouring: row 7 (x = 7) has breed 0.
        QCOMPARE(m->data(m->index(6, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        QVERIFY(!m->data(m->index(5, 1), Qt::BackgroundRole).isValid());
        QVERIFY(!m->data(m->index(6, 0), Qt::BackgroundRole).isValid());

        QString clicked;
        int clickedCol = -1;
        connect(&grid, &DBGrid::titleClick,
                [&](const QString& field, int col) { clicked = field, clickedCol = col; });
        const QHeaderView* h = grid.horizontalHeader();
        // A click 10 px into the third header section emits titleClick with that column's field
        // and its index 2.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 10, 5));
        QCOMPARE(clicked, QStringLiteral("Rasse"));
        QCOMPARE(clickedCol, 2);
    }

    void editableGridWritesAndPostsWhenLeavingTheRow() {
        test::ControlsFixture fx;
        Table table(*fx.db, QStringLiteral("tiere"));
        DataSource source(&table);
        QStringList errors;
        source.setErrorHandler(
            [&](const std::exception& e, const QString&) { errors << DataSource::errorText(e); });
        DBGrid grid;
        grid.setColumns(
            {{QStringLiteral("Name")}, {QStringLiteral("Farbe")}, {QStringLiteral("Nr"), {}, 0, true}});
        grid.setDataSource(&source);
        table.open();
        grid.resize(300, 200);
        grid.show();
        DBGridModel* m = grid.gridModel();
        // Nr carries the flag true, so its cells are not editable.
        QVERIFY(!(m->flags(m->index(0, 2)) & Qt::ItemIsEditable));
        // setData on row 1 moves the table to Berta and starts Edit; that row's vertical header
        // then shows "I".
        QVERIFY(m->setData(m->index(1, 1), QStringLiteral("grau"), Qt::EditRole));
        QCOMPARE(table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Berta"));
        QCOMPARE(source.state(), DataSource::State::Edit);
        QCOMPARE(m->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("I"));
        grid.setFocus();
        // Leaving the row with Up posts it, so the state is Browse on Anton and row 1 keeps
        // "grau".
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(source.state(), DataSource::State::Browse);
        QCOMPARE(table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Anton"));
        QCOMPARE(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("grau"));

        // A new row without its required name cannot be left; Escape drops it.
        QTest::keyClick(&grid, Qt::Key_Insert);
        QCOMPARE(source.state(), DataSource::State::Insert);
        QCOMPARE(m->rowCount(), 4);
        QVERIFY(m->setData(m->index(3, 1), QStringLiteral("blau"), Qt::EditRole));
        // The new row lacks its required name, so Up cannot leave it. One error is reported, the
        // state stays Insert and the cursor stays on row 3; Escape then cancels, and the row count
        // returns to 3.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(source.state(), DataSource::State::Insert);
        QCOMPARE(grid.currentIndex().row(), 3);
        QTest::keyClick(&grid, Qt::Key_Escape);
        QCOMPARE(source.state(), DataSource::State::Browse);
        QCOMPARE(m->rowCount(), 3);

        grid.setReadOnly(true);
        // A read-only grid makes every cell non-editable.
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
    }

    void screenshotOfARecordForm() {
        test::ControlsFixture fx;
        Form f(*fx.db);
        f.window.setWindowTitle(QStringLiteral("Tiere"));
        DBGrid* grid = new DBGrid;
        grid->setColumns(
            {{QStringLiteral("Name"), {}, 120}, {QStringLiteral("GebDatum"), QStringLiteral("Geboren"), 90}});
        // The callback reads Geschlecht, which is not a column of this grid, and turns Berta's row
        // ("2") dark red.
        grid->setCellStyleCallback([](const DBGridRow& row, const DBGridColumn&, DBGridCellStyle& s) {
            if (row.value(QStringLiteral("Geschlecht")).toString() == QLatin1String("2"))
                s.foreground = Qt::darkRed;
        });
        grid->setFixedHeight(110);
        grid->setDataSource(&f.source);
        // Adding the grid to the form's layout gives the window ownership of the grid.
        static_cast<QFormLayout*>(f.window.layout())->addRow(grid);
        f.window.resize(420, 520);
        f.table.next();
        QApplication::processEvents();
        // The picture is written to a fixed path under /tmp, and the test only checks that saving
        // succeeds.
        const QString file = QStringLiteral("/tmp/quenvora_controls_form.png");
        QVERIFY(f.window.grab().save(file));
    }
};

QV_QTEST(DataWidgetsTest)

#include "DataWidgetsTest.moc"
